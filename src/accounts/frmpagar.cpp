// The payables screen: its form and boxes, the choices that fill them, and the cheque block shown or hidden.
// Its lists, search and grid, and its writes and cheque, are in the files beside it.
#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "accounts/pagarcomum.h"
#include "common/extenso.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/entradarecibo.h"
#include "platform/os/ptbr.h"
#include "platform/ui/formatada.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace orv {

// The "frmpagar" screen is built through the default constructor below, so it always opens with a
// default Config.
ORVELA_SCREEN("frmpagar", FrmPagar);

using telapagar::colunasDaGrade;
using telapagar::kAdvertencia;
using telapagar::kCheque;
using telapagar::kPreenchimento;

namespace {
// The text colour corDoPagamento gives the payment date once the row is marked paid.
const QColor kAzulEscuro(0, 0, 128);

// Builds a combo that takes its entries from one field of a table in the main data file. By
// default the entries are sorted and read again on each drop-down. Any read error goes to
// TrataErro rather than stopping the screen.
SortedCombo* lista(QWidget* parent, const char* name, const QString& tabela, const QString& campo, bool sorted = true,
                   int refill = SortedCombo::OnDropDown)
{
    auto* c = new SortedCombo(parent);
    c->setObjectName(name);
    c->setSorted(sorted);
    c->setSource({DataFile::Main, tabela, campo}, refill);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

// A hidden box that carries a value set by the choices, such as txtpago's number or txtformacod's
// code, so that it is never typed or shown.
QLineEdit* oculta(QWidget* parent, const char* name)
{
    auto* b = named<QLineEdit>(name, parent);
    b->hide();
    return b;
}

// The number at the start of a text as the old Val() read it: digits with "." as the decimal
// point, reading stops at the first other character ("1.000,00" reads 1).
double valInicial(const QString& texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    // One leading sign is kept. A sign with no digits after it ("+") converts to 0.
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool ponto = false;
    // A second "." ends the number: "1.2.3" reads 1.2, and "-12.5abc" reads -12.5.
    while (i < t.size() && (t[i].isDigit() || (t[i] == '.' && !ponto))) {
        if (t[i] == '.') ponto = true;
        ++i;
    }
    return t.left(i).toDouble();
}
} // namespace

// The default Config is used when the screen is opened by name.
FrmPagar::FrmPagar() : FrmPagar(Config{}) {}

// m_config chooses between the payables layout (pagar set: payee lists, cheque block, "Balanço")
// and the other one. The report screen, the captions, the grid's columns and the amount's format
// are also taken from it.
FrmPagar::FrmPagar(const Config& config) : Screen(config.nome, config.titulo), m_config(config)
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    // "Balanço" is only added when pagar is set. The later calls on action("Balanço") are guarded
    // by the same test.
    for (const char* k :
         {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Imprimir", "Balanço", "Fechar"})
        if (m_config.pagar || QString::fromUtf8(k) != QStringLiteral("Balanço"))
            Toolbar1->addKey(QString::fromUtf8(k), QString::fromUtf8(k));
    Toolbar1->action("Proximo")->setToolTip("Proxima ");
    // Next and previous start disabled. tecla has no branch for either key.
    Toolbar1->action("Proximo")->setEnabled(false);
    Toolbar1->action("Anterior")->setEnabled(false);
    // "Imprimir" is enabled only when the screen named by m_config.relatorio is registered.
    // Otherwise pressing it would ask the registry for a missing screen.
    Toolbar1->action("Imprimir")->setEnabled(ScreenRegistry::instance().has(m_config.relatorio));
    if (m_config.pagar) Toolbar1->action("Balanço")->setEnabled(ScreenRegistry::instance().has("frmbalanco"));
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmPagar::tecla);
    outer->addWidget(Toolbar1);

    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    txtvencimento = named<MaskedBox>("txtvencimento", "##/##/####", frame);
    txtdescricao = named<QLineEdit>("txtdescricao", frame);
    txtvalor = named<Formatada<QLineEdit>>("txtvalor", m_config.formaDoValor, frame);
    txtdoc = named<QLineEdit>("txtdoc", frame);
    txtpagamento = named<MaskedBox>("txtpagamento", "##/##/####", frame);
    // These combos read their list again both when dropped down and when they gain focus.
    const int focoOuLista = SortedCombo::OnDropDown | SortedCombo::OnFocus;
    // Unsorted, so the options keep their stored order. A choice puts the option's number into the
    // hidden txtpago through escolherPago.
    txtpagotexto = lista(frame, "txtpagotexto", "pago", "opcao", false, focoOuLista);
    txtpago = oculta(frame, "txtpago");
    txtfone = named<QLineEdit>("txtfone", frame);
    txtcod = lista(frame, "txtcod", "PlanoContas", "CODTEXTO");
    txtdescricao2 = lista(frame, "txtdescricao2", "contas", "Descricao");
    txttipo = lista(frame, "txttipo", "tipo", "tipo", false, focoOuLista);
    txttipoID = oculta(frame, "txttipoID");
    txtforma = lista(frame, "txtforma", "forma", "FORMA", false);
    txtformacod = oculta(frame, "txtformacod");
    // For payables, one ListasDeFavorecidos owns the four payee lists. The nomes array is copied
    // into its configuration in the order obreiro, congregation, member, supplier. Its escolhido
    // signal is connected to favorecido further down.
    if (m_config.pagar) {
        income::ConfiguracaoDasListas listas;
        const char* nomes[4] = {"txtobreiro", "txtnomecomp", "txtnome", "txtforn"};
        std::copy(std::begin(nomes), std::end(nomes), std::begin(listas.nomes));
        listas.esvaziaAsOutras = false;
        listas.numeroDoFornecedor = "CODTEXTO";
        m_favorecidos = new income::ListasDeFavorecidos(frame, listas);
        txtobreiro = m_favorecidos->lista(income::Credor::Obreiro);
        txtnomecomp = m_favorecidos->lista(income::Credor::Congregacao);
        txtnome = m_favorecidos->lista(income::Credor::Membro);
        txtforn = m_favorecidos->lista(income::Credor::Fornecedor);
    } else {
        // Here there are no member or supplier lists. txtnome and txtforn stay null, which is why
        // limpar tests txtforn and the rows place them only for payables.
        m_favorecidos = nullptr;
        txtnome = txtforn = nullptr;
        txtobreiro = lista(frame, "txtobreiro", "subsidio", "nome");
        txtnomecomp = lista(frame, "txtnomecomp", "congregacao", "congregacao");
        // A data file without the subsidy register has no minister to offer.
        if (!accounts::existeLista("subsidio")) {
            txtobreiro->setSource({}, SortedCombo::Never);
            txtobreiro->setEnabled(false);
        }
    }
    txtficha = oculta(frame, "txtficha");
    txtfichamem = oculta(frame, "txtfichamem");
    txts2006 = named<QLineEdit>("txts2006", frame);
    // The minister's subsidy as his register holds it: shown, never stored with the row.
    txts2006->setReadOnly(true);
    txtcredor = named<QLineEdit>("txtcredor", frame);
    txtcodcredor = oculta(frame, "txtcodcredor");
    txtcodpg = oculta(frame, "txtcodpg");
    txtbanco = lista(frame, "txtbanco", "banco", "banco", false);
    txtchequen = named<QLineEdit>("txtchequen", frame);
    txtportador = named<QLineEdit>("txtportador", frame);
    // txtdtcheque takes the cheque's place text. A mouse press fills it in through eventFilter.
    txtdtcheque = named<QLineEdit>("txtdtcheque", frame);
    txtdia = lista(frame, "txtdia", "dia", "dia", false);
    txtmes = lista(frame, "txtmes", "mes", "mes", false);
    txtano = lista(frame, "txtano", "ano", "ano", false);
    // The cheque-date lookups may be missing from a data file: their lists then stay empty.
    for (SortedCombo* c : {txtdia, txtmes, txtano})
        if (!accounts::existeLista(c->objectName().mid(3))) c->setSource({}, SortedCombo::Never);
    Text2 = named<QLineEdit>("Text2", frame);
    // The cheque's words are its amount's, made on entering the box and again by every save.
    Text2->setReadOnly(true);
    txtvalor2 = named<QLineEdit>("txtvalor2", frame);
    txtvalor2->setReadOnly(true);
    // It belongs to the cheque block, which the receivables have not: unplaced, it would cover
    // the first caption.
    if (!m_config.pagar) txtvalor2->hide();
    cmdcheque = named<QPushButton>("cmdcheque", "     IMPRIMIR            CHEQUE", frame);
    txtusuario = oculta(frame, "txtusuario");
    txtlimite = oculta(frame, "txtlimite");
    txtaviso = oculta(frame, "txtaviso");
    txtlimitereal = oculta(frame, "txtlimitereal");
    txtsaida = oculta(frame, "txtsaida");
    // txtsaida carries the configured tipo for the whole session. limpar never clears it.
    txtsaida->setText(m_config.tipo);
    // The hidden time stamp is set once at opening. Command6 is a hidden button whose click looks
    // up the code in txtcod.
    txtdatahora = named<QDateTimeEdit>("txtdatahora", frame);
    txtdatahora->hide();
    Command6 = named<QPushButton>("Command6", frame);
    Command6->hide();

    auto rotulo = [frame](const char* name, const char* texto) {
        return named<QLabel>(name, QString::fromUtf8(texto), frame);
    };
    QLabel* lblbanco = rotulo("lblbanco", "Banco.....:");
    QLabel* lblchequen = rotulo("lblchequen", "Cheque Nº.:");
    QLabel* lblportador = rotulo("lblportador", "Nominal.....:");
    QLabel* lbldtcheque = rotulo("lbldtcheque", "Data Cheque....:");
    QLabel* lblextenso = rotulo("lblextenso", "Extenso.....:");
    // These 14 widgets are shown and hidden together by mostrarCheque. chequeVisivel reads their
    // state from txtbanco alone.
    m_bloco = {txtbanco, txtchequen, txtportador, txtdtcheque, txtdia,      txtmes,      txtano,
               Text2,    cmdcheque,  lblbanco,    lblchequen,  lblportador, lbldtcheque, lblextenso};

    Rows rows(frame);
    // {txttipo} is placed without a caption, right after the account it follows.
    rows.pairs({{"Vencimento :", txtvencimento}, {"Descrição :", txtdescricao}, {"Valor :", txtvalor}})
        .pairs(
            {{"Nº Documento :", txtdoc}, {m_config.rotuloPagamento, txtpagamento}, {m_config.rotuloPago, txtpagotexto}})
        .pairs({{"Codigo......:", txtcod}, {"Conta........:", txtdescricao2}, {txttipo}})
        .pairs({{m_config.rotuloForma, txtforma}, {"Telefone :", txtfone}})
        .pairs({{"Obreiro :", txtobreiro}, {"Subsidio : ", txts2006}, {"Congregação :", txtnomecomp}});
    if (m_config.pagar) rows.pairs({{"Membro :", txtnome}, {"Fornecedor..............", txtforn}});
    rows.pairs({{"Obreiro / Congregação :", txtcredor}});
    // The payees' and accounts' names show whole.
    for (QWidget* w : std::initializer_list<QWidget*>{txtdescricao2, txtobreiro, txtnomecomp, txtcredor, txtportador})
        setContent(w, Content::Name);
    if (m_config.pagar) {
        // The cheque's lines run across the form, each box as wide as what it shows: a payee's
        // name, a bank's, a month's, the largest amount and its words.
        for (QWidget* w : std::initializer_list<QWidget*>{lblbanco, lblchequen, lblportador, lbldtcheque, lblextenso,
                                                          cmdcheque, txtchequen, txtdia, txtano})
            w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        txtbanco->setMinimumContentsLength(24);
        setContent(txtmes, Content::Month);
        setContent(txtvalor2, Content::Amount);
        setContent(Text2, Content::Words, Extenso(kLargestAmount));
        rows.wide({{lblbanco}, {txtbanco}, {lblchequen}, {txtchequen}, {lblportador}, {txtportador}})
            .wide({{lbldtcheque}, {txtdtcheque}, {txtdia}, {txtmes}, {txtano}, {txtvalor2}})
            .wide({{lblextenso}, {Text2}, {cmdcheque}});
    }
    rows.finish();
    // The boxes share the form's width.
    for (int c : {1, 3, 5}) rows.grid()->setColumnStretch(c, 1);
    // The cheque's boxes show for a cheque only; their place stays, so nothing moves.
    if (m_config.pagar) keepPlaceWhenHidden(m_bloco);

    // Only the first m_config.colunas shared columns are used. The third column's title becomes
    // m_config.destino, so colunas must hold at least three columns.
    QList<accounts::GradePagar::Coluna> colunas = colunasDaGrade().mid(0, m_config.colunas);
    colunas[2].titulo = m_config.destino;
    m_grade = new accounts::GradePagar(colunas, this);
    DBGrid1 = named<QTableView>("DBGrid1", this);
    DBGrid1->setModel(m_grade);
    fitColumnsToValues(DBGrid1);
    // The grid is read-only and selects one whole row at a time, because a row is what carregar
    // loads.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    outer->addWidget(DBGrid1, 1);

    // A search by date range. Command3 runs localizar and Command2 ("Limpar") lists everything
    // again through listar.
    auto* localizarBox = named<QGroupBox>("Frame1", "Localizar", this);
    dtinicial = named<Formatada<MaskedBox>>("dtinicial", &dataCurta, "##/##/####", localizarBox);
    dtfinal = named<Formatada<MaskedBox>>("dtfinal", &dataCurta, "##/##/####", localizarBox);
    Command3 = named<QPushButton>("Command3", "OK", localizarBox);
    Command2 = named<QPushButton>("Command2", "Limpar", localizarBox);
    Rows loc(localizarBox);
    loc.pairs({{"DE:", dtinicial}, {"ATE:", dtfinal}, {Command3}, {Command2}});
    loc.finish();
    outer->addWidget(localizarBox);
    resize(1000, 720);
    // What a save stores: the boxes the user fills, not those that look rows up.
    m_duvida.watch([this, localizarBox] { return shownOn(this, {}, {localizarBox}); });
    m_duvida.watchBoxes(this);

    // Choices.
    connect(txtcod, &QComboBox::activated, this, [this] { escolherCodigo(txtcod->currentText()); });
    connect(Command6, &QPushButton::clicked, this, [this] { escolherCodigo(txtcod->currentText()); });
    // Choosing an account group also brings its limits and may raise the limit warning.
    connect(txtdescricao2, &QComboBox::activated, this, [this] { escolherGrupo(txtdescricao2->currentText()); });
    connect(txttipo, &QComboBox::activated, this, [this] { escolherTipo(txttipo->currentText()); });
    connect(txtpagotexto, &QComboBox::activated, this, [this] { escolherPago(txtpagotexto->currentText()); });
    connect(txtforma, &QComboBox::activated, this, [this] { escolherForma(txtforma->currentText()); });
    // After a bank is chosen, focus moves straight to the cheque number.
    connect(txtbanco, &QComboBox::activated, this, [this] { txtchequen->setFocus(); });
    for (SortedCombo* c : {txtdia, txtmes, txtano})
        connect(c, &QComboBox::activated, this, [c] {
            Guarded([c] {
                const auto v = accounts::valorDaLista(c->objectName().mid(3), c->currentText());
                if (!v) throw Error::noCurrentRecord();
                c->setEditText(*v);
            });
        });
    if (m_favorecidos) {
        connect(m_favorecidos, &income::ListasDeFavorecidos::escolhido, this, &FrmPagar::favorecido);
    } else {
        connect(txtobreiro, &QComboBox::activated, this,
                [this](int i) { escolherSubsidiado(txtobreiro->itemText(i)); });
        connect(txtnomecomp, &QComboBox::activated, this,
                [this](int i) { escolherCongregacao(txtnomecomp->itemText(i)); });
        // Entering the account list upper-cases the description and reads the list again.
        txtdescricao2->setSource({DataFile::Main, "contas", "Descricao"},
                                 SortedCombo::OnDropDown | SortedCombo::OnFocus);
        connect(txtdescricao2, &SortedCombo::focusGained, this,
                [this] { txtdescricao->setText(txtdescricao->text().toUpper()); });
    }
    // txtvalor2 mirrors every change of the amount. The cheque's shown value and the words built
    // from it therefore always follow the typed amount.
    connect(txtvalor, &QLineEdit::textChanged, txtvalor2, &QLineEdit::setText);
    income::aceitaSoValor(txtvalor);
    Text2->installEventFilter(this);
    txtdtcheque->installEventFilter(this);
    connect(cmdcheque, &QPushButton::clicked, this, &FrmPagar::imprimirCheque);

    // The list.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { carregar(i.row()); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) carregar(i.row());
    });
    connect(Command3, &QPushButton::clicked, this, &FrmPagar::localizar);
    connect(Command2, &QPushButton::clicked, this, &FrmPagar::listar);

    // Enter as Tab; Enter in the code box looks the code up.
    installEnterAsTab(this);
    income::botaoPadrao(Command6, txtcod, txtvencimento);
    for (QWidget* w : std::initializer_list<QWidget*>{txtdescricao, txtvalor, txtdescricao2, txtobreiro, dtinicial})
        income::botaoPadrao(Command6, txtcod, w);

    // Opening.
    listar();
    txtusuario->setText(UsuarioLogado::atual().nome());
    txtdatahora->setDateTime(QDateTime::currentDateTime());
    mostrarCheque(false, true);
    if (m_config.pagar)
        for (QWidget* w : std::initializer_list<QWidget*>{txtdia, txtmes, txtano}) w->show();
}

bool FrmPagar::eventFilter(QObject* o, QEvent* e)
{
    // The words are built from the absolute amount, so "-150,00" would give the words for 150. An
    // amount that does not parse gives the words for zero. kPreenchimento is appended after the
    // words.
    if (o == Text2 && e->type() == QEvent::FocusIn) {
        bool ok = false;
        const double v = ptbr::parseAmount(txtvalor2->text(), &ok);
        Text2->setText(Extenso(ok ? std::fabs(v) : 0.0) + kPreenchimento);
    } else if (o == txtdtcheque && e->type() == QEvent::MouseButtonPress) {
        // A click always overwrites the place with this fixed text, even text the user has typed.
        txtdtcheque->setText(QStringLiteral("São Paulo"));
    }
    // Both cases only act and then hand the event on, so no event is ever consumed here.
    return Screen::eventFilter(o, e);
}

// The toolbar's key names are dispatched as plain strings. "Proximo" and "Anterior" match no
// branch and do nothing.
void FrmPagar::tecla(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Salvar") salvar();
    else if (key == "Excluir") excluir();
    else if (key == "Alterar") alterar();
    else if (key == "Imprimir") ScreenRegistry::instance().show(m_config.relatorio, ShowMode::Modeless);
    else if (key == QStringLiteral("Balanço")) ScreenRegistry::instance().show("frmbalanco", ShowMode::Modeless);
    else if (key == "Fechar") close();
}

// With esvaziar false the cheque's boxes keep their contents. That lets chequeDaForma show a
// loaded row's cheque without wiping it.
void FrmPagar::mostrarCheque(bool mostrar, bool esvaziar)
{
    for (QWidget* w : m_bloco) w->setVisible(mostrar);
    if (!esvaziar) return;
    for (QLineEdit* b : {txtchequen, txtportador, txtdtcheque, Text2}) b->clear();
    for (SortedCombo* c : {txtbanco, txtdia, txtmes, txtano}) c->setEditText({});
}

// isHidden reflects the block's own flag, so the answer holds even while the form itself is not
// shown.
bool FrmPagar::chequeVisivel() const { return !txtbanco->isHidden(); }

void FrmPagar::corDoPagamento(bool pago)
{
    QPalette p = txtpagamento->palette();
    // When the row is unpaid, the date's text takes the background colour and cannot be read.
    p.setColor(QPalette::Text, pago ? kAzulEscuro : p.color(QPalette::Base));
    txtpagamento->setPalette(p);
}

void FrmPagar::limpar()
{
    // The pending save question is dropped along with the boxes.
    m_duvida.forget();
    txtvencimento->setMaskedText(ptbr::kEmptyDate);
    txtpagamento->setMaskedText(ptbr::kEmptyDate);
    for (QLineEdit* b : {txtdescricao, txtcredor, txtdoc, txtvalor, txtvalor2, txtpago, txtfone, txttipoID, txtformacod,
                         txtcodcredor, txtcodpg, txts2006, txtficha})
        b->clear();
    for (SortedCombo* c : {txtpagotexto, txtdescricao2, txtcod, txttipo, txtforma, txtobreiro, txtnomecomp})
        setBoxText(c, {});
    mostrarCheque(false, true);
    if (txtforn) {
        txtforn->setEditText({});
        // The supplier list is emptied as well as its text, so it offers nothing until it is
        // filled again.
        txtforn->setEntries({});
    }
    // No row counts as loaded after clearing.
    m_carregado.reset();
}

void FrmPagar::novo()
{
    limpar();
    txtvencimento->setFocus();
}

void FrmPagar::escolherCodigo(const QString& codigo)
{
    // An unknown code throws noCurrentRecord inside Guarded. The boxes filled before that point
    // stay as they were.
    Guarded([&] {
        const auto c = income::contaPorCodigo(codigo);
        if (!c) throw Error::noCurrentRecord();
        txtdescricao2->setEditText(c->descricao);
        txttipo->setEditText(c->tipo);
        txttipoID->setText(c->tipoid);
    });
}

void FrmPagar::escolherGrupo(const QString& nome)
{
    Guarded([&] {
        const auto g = accounts::grupoPorNome(nome);
        if (!g) throw Error::noCurrentRecord();
        txtcod->setEditText(g->codtexto);
        txttipo->setEditText(g->tipo);
        txttipoID->setText(g->tipoid);
        // The three limit values are kept in hidden boxes only so that avisoDeLimite can read
        // them.
        txtlimite->setText(g->limite.toString());
        txtaviso->setText(g->aviso.toString());
        txtlimitereal->setText(g->limitereal.toString());
        avisoDeLimite(nome);
    });
}

void FrmPagar::avisoDeLimite(const QString& conta)
{
    // A group without limits (no screen writes them) has nothing to warn about.
    if (txtlimite->text().trimmed().isEmpty() || txtaviso->text().trimmed().isEmpty()) return;
    bool ok = false;
    const double limite = ptbr::parseAmount(txtlimite->text(), &ok);
    // The limit is parsed as an amount, but the warning threshold is read with valInicial. With a
    // limit of 800, an aviso of "950" warns and "750" does not. A limit that fails to parse never
    // warns.
    if (!ok || valInicial(txtaviso->text()) < limite) return;
    // The message shows the raw texts of txtlimite and txtlimitereal, not the parsed numbers.
    MsgBox("A Conta - " + conta + " esta com R$ " + txtlimite->text() + " Reais de seu Limite de R$ " +
               txtlimitereal->text() + " - Solicite um novo Limite!",
           Buttons::Ok, Icon::Warning, kAdvertencia);
}

void FrmPagar::escolherTipo(const QString& tipo)
{
    Guarded([&] {
        const auto id = accounts::tipoIdDoTipo(tipo);
        if (!id) throw Error::noCurrentRecord();
        txttipoID->setText(*id);
    });
}

// txtpago gets the option's number in all cases. Only payables colour the date, and only for the
// exact options "Sim" and "Não"; any other option leaves the colour unchanged.
void FrmPagar::escolherPago(const QString& opcao)
{
    Guarded([&] {
        const auto n = accounts::numeroDoPago(opcao);
        if (!n) throw Error::noCurrentRecord();
        txtpago->setText(*n);
        if (!m_config.pagar) return;
        if (opcao == QStringLiteral("Sim")) corDoPagamento(true);
        else if (opcao == QStringLiteral("Não")) corDoPagamento(false);
    });
}

// The form's code is always stored. For payables, "Dinheiro" and "Em Aguardo" hide and empty the
// cheque block, and kCheque shows it empty with focus on the bank. Any other form leaves the block
// as it stands.
void FrmPagar::escolherForma(const QString& forma)
{
    Guarded([&] {
        const auto cod = income::codigoDaForma(forma);
        if (!cod) throw Error::noCurrentRecord();
        txtformacod->setText(*cod);
        if (!m_config.pagar) return;
        if (forma == "Dinheiro" || forma == "Em Aguardo") {
            mostrarCheque(false, true);
        } else if (forma == kCheque) {
            mostrarCheque(true, true);
            txtbanco->setFocus();
        }
    });
}

void FrmPagar::favorecido(const income::FavorecidoEscolhido& f)
{
    // f.ficha2 becomes the payee's number for every type. It is also copied to txtficha for a
    // minister or txtfichamem for a member.
    txtcredor->setText(f.nome);
    txtcodcredor->setText(f.ficha2);
    txtcodpg->setText(f.codpg);
    if (f.tipo == income::Credor::Obreiro) {
        txtficha->setText(f.ficha2);
        bool ok = false;
        // The subsidy is reformatted when it parses as an amount; otherwise its stored text is
        // shown as it is.
        const double s = ptbr::parseAmount(f.linha.value("SUBSIDIO").toString(), &ok);
        txts2006->setText(ok ? ptbr::formatAmount(s) : f.linha.value("SUBSIDIO").toString());
    } else if (f.tipo == income::Credor::Membro) {
        txtfichamem->setText(f.ficha2);
    }
}

void FrmPagar::escolherSubsidiado(const QString& nome)
{
    // The minister's record fills both his own boxes and the payee boxes, with his ficha used as
    // the payee's number.
    Guarded([&] {
        const auto s = accounts::subsidiadoPorNome(nome);
        if (!s) throw Error::noCurrentRecord();
        txtficha->setText(s->ficha);
        txtobreiro->setEditText(s->nome);
        txtcodcredor->setText(s->ficha);
        txtcredor->setText(s->nome);
        bool ok = false;
        // The subsidy gets the same treatment as in favorecido: reformatted if it parses, raw text
        // otherwise.
        const double v = ptbr::parseAmount(s->c2006, &ok);
        txts2006->setText(ok ? ptbr::formatAmount(v) : s->c2006);
    });
}

void FrmPagar::escolherCongregacao(const QString& nome)
{
    Guarded([&] {
        // The congregation's cod2 becomes the payee's number. Its stored name replaces the typed
        // one in both boxes.
        const auto r = income::favorecido(income::Credor::Congregacao, nome);
        if (!r) throw Error::noCurrentRecord();
        txtcodcredor->setText(r->value("cod2").toString());
        txtnomecomp->setEditText(r->value("congregacao").toString());
        txtcredor->setText(r->value("congregacao").toString());
    });
}

// The same rule as escolherForma, but the block keeps its contents and focus stays where it is.
// The form is read from the combo's current text rather than from a choice.
void FrmPagar::chequeDaForma()
{
    const QString forma = txtforma->currentText();
    if (forma == "Dinheiro" || forma == "Em Aguardo") mostrarCheque(false, false);
    else if (forma == kCheque) mostrarCheque(true, false);
}

} // namespace orv
