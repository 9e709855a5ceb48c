#include "accounts/frmpagar.h"
#include "accounts/pagar.h"
#include "common/cheques.h"
#include "common/extenso.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/entradarecibo.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/formatada.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace orv {

ORVELA_SCREEN("frmpagar", FrmPagar);

namespace {
const QString kCheque = QStringLiteral("Cheque");
const QString kAdvertencia = QStringLiteral("Advertência");
const QString kPreenchimento = QStringLiteral(" XXXXXXXXXXXXXXXXXXXXXXXX");
const QString kSalveAntes = QStringLiteral(
    "O cheque é impresso da conta gravada: salve a conta (ou escolha-a na lista) antes de imprimir o cheque.");
const QColor kAzulEscuro(0, 0, 128);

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
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool ponto = false;
    while (i < t.size() && (t[i].isDigit() || (t[i] == '.' && !ponto))) {
        if (t[i] == '.') ponto = true;
        ++i;
    }
    return t.left(i).toDouble();
}

QString ouPonto(const QString& t) { return ptbr::orDot(t); }

// The cheque's words as a save stores them: made from the cheque's amount, the filler closing the line.
// Words the user never asked for (the box empty) stay as the box holds them.
QString extensoGravado(const QString& valor2, const QString& caixa)
{
    const QString t = caixa.trimmed();
    if (t.isEmpty() || t == ptbr::kEmptyText) return caixa;
    const QString palavras = extensoDoCheque(valor2);
    return palavras.isEmpty() ? QString() : palavras + kPreenchimento;
}

const QList<accounts::GradePagar::Coluna>& colunasDaGrade()
{
    static const QList<accounts::GradePagar::Coluna> c{{"Vencimento", "vencimento"},
                                                       {"Descricao", "descricao"},
                                                       {"Destino", "credor"},
                                                       {"Doc", "doc"},
                                                       {"Valor R$", "valor"},
                                                       {"Pagamento", "pagamento"},
                                                       {"Pago", "pago"},
                                                       {"vencimentorel", "vencimentorel"},
                                                       {"Fone", "fone"},
                                                       {"Pago", "pagotexto"},
                                                       {"Conta", "conta"},
                                                       {"Cod", "codtexto"},
                                                       {"Tipo", "Tipo"},
                                                       {"ID", "tipoID"},
                                                       {"Banco", "banco"},
                                                       {"chequen", "chequen"},
                                                       {"dtcheque", "dtcheque"},
                                                       {"text2", "text2"},
                                                       {"portador", "portador"},
                                                       {"codcredortexto", "codcredortexto"},
                                                       {"forma", "forma"},
                                                       {"formacod", "formacod"},
                                                       {"valor2", "valor2"},
                                                       {"dia", "dia"},
                                                       {"mes", "mes"},
                                                       {"ano", "ano"},
                                                       {"codcredorpg", "codcredorpg"}};
    return c;
}

// The date a box holds. Without one: the message for an empty box, or "Digite uma data válida." for
// a date typed wrong ("31/02/2026"), with the focus to go back to the box.
std::optional<BoxRefusal> recusaDeData(MaskedBox* caixa, const QString& seVazia, QDate& data)
{
    data = ptbr::parseDate(caixa->maskedText());
    if (data.isValid()) return std::nullopt;
    return BoxRefusal{caixa, caixa->isEmpty() ? seVazia : kValidDate, Icon::Warning, kAdvertencia};
}

std::optional<QDate> dataDigitada(MaskedBox* caixa, const QString& seVazia)
{
    QDate d;
    if (!saidRefusal(recusaDeData(caixa, seVazia, d))) return std::nullopt;
    return d;
}
} // namespace

FrmPagar::FrmPagar() : FrmPagar(Config{}) {}

FrmPagar::FrmPagar(const Config& config) : Screen(config.nome, config.titulo), m_config(config)
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    for (const char* k :
         {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Imprimir", "Balanço", "Fechar"})
        if (m_config.pagar || QString::fromUtf8(k) != QStringLiteral("Balanço"))
            Toolbar1->addKey(QString::fromUtf8(k), QString::fromUtf8(k));
    Toolbar1->action("Proximo")->setToolTip("Proxima ");
    Toolbar1->action("Proximo")->setEnabled(false);
    Toolbar1->action("Anterior")->setEnabled(false);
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
    const int focoOuLista = SortedCombo::OnDropDown | SortedCombo::OnFocus;
    txtpagotexto = lista(frame, "txtpagotexto", "pago", "opcao", false, focoOuLista);
    txtpago = oculta(frame, "txtpago");
    txtfone = named<QLineEdit>("txtfone", frame);
    txtcod = lista(frame, "txtcod", "PlanoContas", "CODTEXTO");
    txtdescricao2 = lista(frame, "txtdescricao2", "contas", "Descricao");
    txttipo = lista(frame, "txttipo", "tipo", "tipo", false, focoOuLista);
    txttipoID = oculta(frame, "txttipoID");
    txtforma = lista(frame, "txtforma", "forma", "FORMA", false);
    txtformacod = oculta(frame, "txtformacod");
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
    txtsaida->setText(m_config.tipo);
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
    m_bloco = {txtbanco, txtchequen, txtportador, txtdtcheque, txtdia,      txtmes,      txtano,
               Text2,    cmdcheque,  lblbanco,    lblchequen,  lblportador, lbldtcheque, lblextenso};

    Rows rows(frame);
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

    QList<accounts::GradePagar::Coluna> colunas = colunasDaGrade().mid(0, m_config.colunas);
    colunas[2].titulo = m_config.destino;
    m_grade = new accounts::GradePagar(colunas, this);
    DBGrid1 = named<QTableView>("DBGrid1", this);
    DBGrid1->setModel(m_grade);
    fitColumnsToValues(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    outer->addWidget(DBGrid1, 1);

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
    connect(txtdescricao2, &QComboBox::activated, this, [this] { escolherGrupo(txtdescricao2->currentText()); });
    connect(txttipo, &QComboBox::activated, this, [this] { escolherTipo(txttipo->currentText()); });
    connect(txtpagotexto, &QComboBox::activated, this, [this] { escolherPago(txtpagotexto->currentText()); });
    connect(txtforma, &QComboBox::activated, this, [this] { escolherForma(txtforma->currentText()); });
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
    if (o == Text2 && e->type() == QEvent::FocusIn) {
        bool ok = false;
        const double v = ptbr::parseAmount(txtvalor2->text(), &ok);
        Text2->setText(Extenso(ok ? std::fabs(v) : 0.0) + kPreenchimento);
    } else if (o == txtdtcheque && e->type() == QEvent::MouseButtonPress) {
        txtdtcheque->setText(QStringLiteral("São Paulo"));
    }
    return Screen::eventFilter(o, e);
}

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

void FrmPagar::listar() { m_grade->listarTipo(txtsaida->text()); }

void FrmPagar::mostrarCheque(bool mostrar, bool esvaziar)
{
    for (QWidget* w : m_bloco) w->setVisible(mostrar);
    if (!esvaziar) return;
    for (QLineEdit* b : {txtchequen, txtportador, txtdtcheque, Text2}) b->clear();
    for (SortedCombo* c : {txtbanco, txtdia, txtmes, txtano}) c->setEditText({});
}

bool FrmPagar::chequeVisivel() const { return !txtbanco->isHidden(); }

void FrmPagar::corDoPagamento(bool pago)
{
    QPalette p = txtpagamento->palette();
    p.setColor(QPalette::Text, pago ? kAzulEscuro : p.color(QPalette::Base));
    txtpagamento->setPalette(p);
}

void FrmPagar::limpar()
{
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
        txtforn->setEntries({});
    }
    m_carregado.reset();
}

void FrmPagar::novo()
{
    limpar();
    txtvencimento->setFocus();
}

void FrmPagar::escolherCodigo(const QString& codigo)
{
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
    if (!ok || valInicial(txtaviso->text()) < limite) return;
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
    txtcredor->setText(f.nome);
    txtcodcredor->setText(f.ficha2);
    txtcodpg->setText(f.codpg);
    if (f.tipo == income::Credor::Obreiro) {
        txtficha->setText(f.ficha2);
        bool ok = false;
        const double s = ptbr::parseAmount(f.linha.value("SUBSIDIO").toString(), &ok);
        txts2006->setText(ok ? ptbr::formatAmount(s) : f.linha.value("SUBSIDIO").toString());
    } else if (f.tipo == income::Credor::Membro) {
        txtfichamem->setText(f.ficha2);
    }
}

void FrmPagar::escolherSubsidiado(const QString& nome)
{
    Guarded([&] {
        const auto s = accounts::subsidiadoPorNome(nome);
        if (!s) throw Error::noCurrentRecord();
        txtficha->setText(s->ficha);
        txtobreiro->setEditText(s->nome);
        txtcodcredor->setText(s->ficha);
        txtcredor->setText(s->nome);
        bool ok = false;
        const double v = ptbr::parseAmount(s->c2006, &ok);
        txts2006->setText(ok ? ptbr::formatAmount(v) : s->c2006);
    });
}

void FrmPagar::escolherCongregacao(const QString& nome)
{
    Guarded([&] {
        const auto r = income::favorecido(income::Credor::Congregacao, nome);
        if (!r) throw Error::noCurrentRecord();
        txtcodcredor->setText(r->value("cod2").toString());
        txtnomecomp->setEditText(r->value("congregacao").toString());
        txtcredor->setText(r->value("congregacao").toString());
    });
}

void FrmPagar::carregar(int row)
{
    if (row < 0 || row >= m_grade->rowCount()) return;
    const qint64 rowid = m_grade->rowidAt(row);
    std::optional<accounts::LinhaPagar> l;
    QSqlRecord lido;
    if (m_grade->requeryPending()) return;
    // The boxes show the row highlighted or none: what they showed before goes first. A row that could not be
    // read (the server busy or away, said once for the step) shows none and is not highlighted.
    if (!Guarded([&] { l = m_grade->lerDeNovo(row, &lido); })) {
        limpar();
        // Once the key or click at work has highlighted the row it reached, unless a row was shown meanwhile.
        QTimer::singleShot(0, DBGrid1, [this] {
            if (!m_carregado) DBGrid1->clearSelection();
        });
        return;
    }
    // Deleted since it was listed (on another workstation, or by the daily cash screen).
    if (!l) return sumiu(true, true);
    // The row the boxes show is the one highlighted, however it became current (the list taking the focus
    // makes its first row current).
    if (!DBGrid1->selectionModel()->isRowSelected(row, {})) DBGrid1->selectRow(row);
    mostrarLinha(l, lido, rowid);
}

void FrmPagar::mostrarLinha(const std::optional<accounts::LinhaPagar>& l, const QSqlRecord& lido, qint64 rowid)
{
    setLoadedRow(this, lido);
    const auto data = [](const QDate& d) { return d.isValid() ? ptbr::formatDate(d) : ptbr::kEmptyDate; };
    // A payment date left empty reads as not paid, and the day that stands for it shows as no date (a change
    // writes the empty box back as that day).
    const QDate pagamento = l->pagamento.isValid() ? l->pagamento : accounts::kNaoPago;
    const bool pago = pagamento > accounts::kNaoPago;
    if (m_config.pagar) corDoPagamento(pago);
    txtpagamento->setMaskedText(pago ? ptbr::formatDate(pagamento) : ptbr::kEmptyDate);
    // A due date read in any form it is kept in; a text that names no day shows as it is stored.
    const QString vencimento = lido.value("vencimento").toString();
    if (ptbr::readStoredDate(vencimento).kind == ptbr::StoredDate::Unreadable) txtvencimento->setStoredText(vencimento);
    else txtvencimento->setMaskedText(data(l->vencimento));
    txtdescricao->setText(l->descricao);
    txtcredor->setText(l->credor);
    txtdoc->setText(l->doc);
    txtvalor->setText(l->valor);
    txtpago->setText(l->pago ? QString::number(*l->pago) : QString());
    txtfone->setText(l->fone);
    txtpagotexto->setEditText(l->pagotexto);
    txtdescricao2->setEditText(l->conta);
    txtcod->setEditText(l->codtexto);
    txttipo->setEditText(l->tipo);
    txttipoID->setText(l->tipoID ? QString::number(*l->tipoID) : QString());
    m_carregado = rowid;
    // The form and the payer's number, which a change writes back.
    txtforma->setEditText(l->forma);
    txtformacod->setText(l->formacod);
    txtcodcredor->setText(l->codcredortexto);
    if (!m_config.pagar) return;
    txtbanco->setEditText(l->banco);
    txtchequen->setText(l->chequen);
    txtdtcheque->setText(l->dtcheque);
    Text2->setText(l->text2);
    txtportador->setText(l->portador);
    txtvalor2->setText(l->valor2);
    txtdia->setEditText(l->dia);
    txtmes->setEditText(l->mes);
    txtano->setEditText(l->ano);
    txtcodpg->setText(l->codcredorpg);
    if (l->forma == "Dinheiro" || l->forma == "Em Aguardo") mostrarCheque(false, true);
    else if (l->forma == kCheque) mostrarCheque(true, false);
}

void FrmPagar::chequeDaForma()
{
    const QString forma = txtforma->currentText();
    if (forma == "Dinheiro" || forma == "Em Aguardo") mostrarCheque(false, false);
    else if (forma == kCheque) mostrarCheque(true, false);
}

std::optional<BoxRefusal> FrmPagar::recusaDasDatas(QDate& vencimento, QDate& pagamento, bool alteracao) const
{
    if (!(alteracao && vencimentoComoGravado()))
        if (auto r = recusaDeData(txtvencimento, QStringLiteral("Digite a data de vencimento."), vencimento)) return r;
    const QString p = txtpagamento->maskedText();
    pagamento = p == ptbr::kEmptyDate ? accounts::kNaoPago : ptbr::parseDate(p);
    if (!pagamento.isValid()) return BoxRefusal{txtpagamento, m_config.dataInvalida, Icon::Warning, kAdvertencia};
    // A payable is stored with its minus whatever the sign typed; a receivable takes none, except
    // that a change keeps the minus of a payable its search loaded, left as shown.
    const bool comoCarregado =
        alteracao && m_carregado && txtvalor->text() == loadedRow(this).value("valor").toString();
    if (const QString r = amountRefusal(txtvalor->text(), !m_config.pagar && !comoCarregado); !r.isEmpty())
        return BoxRefusal{txtvalor, r};
    if (!m_config.pagar) return std::nullopt;
    return dayMonthYearRefusal(txtdia, txtmes, txtano);
}

bool FrmPagar::vencimentoComoGravado() const
{
    return m_carregado.has_value() && !txtvencimento->isModified() &&
           ptbr::readStoredDate(loadedRow(this).value("vencimento").toString()).kind == ptbr::StoredDate::Unreadable;
}

bool FrmPagar::datasValidas(QDate& vencimento, QDate& pagamento, bool alteracao)
{
    return saidRefusal(recusaDasDatas(vencimento, pagamento, alteracao));
}

QStringList FrmPagar::diferencasDoCheque(const accounts::LinhaPagar& gravada, const QString& vencimento) const
{
    // What the cheque shows, each box as a change writes it.
    // Each with its box: a list's own spelling of an entry is that entry.
    const std::tuple<const char*, QString, QString, Reading, const QWidget*> impressos[] = {
        {"Vencimento", txtvencimento->maskedText(), vencimento, Reading::Date, txtvencimento},
        {"Descrição", txtdescricao->text(), gravada.descricao, Reading::Text, txtdescricao},
        {"Obreiro / Congregação", txtcredor->text(), gravada.credor, Reading::Text, txtcredor},
        {"Banco", txtbanco->currentText(), gravada.banco, Reading::Text, txtbanco},
        {"Cheque Nº", txtchequen->text(), gravada.chequen, Reading::Text, txtchequen},
        {"Nominal", txtportador->text(), gravada.portador, Reading::Text, txtportador},
        {"Valor do Cheque", txtvalor2->text(), gravada.valor2, Reading::Amount, txtvalor2},
        {"Data Cheque", txtdtcheque->text(), gravada.dtcheque, Reading::Text, txtdtcheque},
        {"Data Cheque (dia)", txtdia->currentText(), gravada.dia, Reading::Text, txtdia},
        {"Data Cheque (mês)", txtmes->currentText(), gravada.mes, Reading::Text, txtmes},
        {"Data Cheque (ano)", txtano->currentText(), gravada.ano, Reading::Text, txtano},
    };
    QStringList diferencas;
    for (const auto& [rotulo, tela, gravado, leitura, caixa] : impressos) {
        // A cheque's amount is read as a cheque reads it: without its sign.
        if (leitura == Reading::Amount && mesmoValorDeCheque(tela, gravado)) continue;
        if (const QString d = differenceSaid(QString::fromUtf8(rotulo), tela, gravado, leitura, caixa); !d.isEmpty())
            diferencas << d;
    }
    return diferencas;
}

namespace {
// The row of the boxes; `padrao` gives blank boxes the stored forms of a new row.
struct Caixas {
    QDate vencimento, pagamento, datahora;
    QString descricao, credor, doc, valor, pago, fone, pagotexto, banco, conta, cod, tipo, tipoid, forma, formacod,
        usuario, codcredor, chequen, dtcheque, text2, portador, valor2, dia, mes, ano, codpg;
};

std::optional<qint64> numero(const QString& t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (ok) return n;
    return std::nullopt;
}

Caixas caixas(const FrmPagar& f, const QDate& vencimento, const QDate& pagamento)
{
    return Caixas{vencimento,
                  pagamento,
                  f.txtdatahora->date(),
                  f.txtdescricao->text(),
                  f.txtcredor->text(),
                  f.txtdoc->text(),
                  f.txtvalor->text(),
                  f.txtpago->text(),
                  f.txtfone->text(),
                  f.txtpagotexto->currentText(),
                  f.txtbanco->currentText(),
                  f.txtdescricao2->currentText(),
                  f.txtcod->currentText(),
                  f.txttipo->currentText(),
                  f.txttipoID->text(),
                  f.txtforma->currentText(),
                  f.txtformacod->text(),
                  f.txtusuario->text(),
                  f.txtcodcredor->text(),
                  f.txtchequen->text(),
                  f.txtdtcheque->text(),
                  f.Text2->text(),
                  f.txtportador->text(),
                  f.txtvalor2->text(),
                  f.txtdia->currentText(),
                  f.txtmes->currentText(),
                  f.txtano->currentText(),
                  f.txtcodpg->text()};
}

// `valorDe` gives the amount its stored form and sign.
accounts::LinhaPagar linhaDe(const Caixas& c, bool padrao, QString (*valorDe)(double) = accounts::valorDeSaida)
{
    const auto t = [padrao](const QString& s) { return padrao ? ouPonto(s) : s; };
    accounts::LinhaPagar l;
    l.vencimento = c.vencimento;
    l.descricao = t(c.descricao);
    l.credor = t(c.credor);
    l.doc = t(c.doc);
    const QString valor = c.valor.isEmpty() && padrao ? QStringLiteral("0") : c.valor;
    l.valor = valor.isEmpty() ? QString() : valorDe(ptbr::parseAmount(valor));
    l.pagamento = c.pagamento;
    l.pago = numero(c.pago.isEmpty() && padrao ? QStringLiteral("0") : c.pago);
    l.vencimentorel = c.vencimento;
    l.fone = t(c.fone);
    l.pagotexto = c.pagotexto.isEmpty() && padrao ? QStringLiteral("Não") : c.pagotexto;
    l.banco = t(c.banco);
    l.campo11 = l.campo12 = ptbr::kEmptyText;
    l.conta = c.conta.isEmpty() && padrao ? QStringLiteral("NULO") : c.conta;
    const QString cod = c.cod.isEmpty() && padrao ? QStringLiteral("0") : c.cod;
    l.cod = numero(cod);
    l.codtexto = cod;
    l.tipo = c.tipo;
    l.tipoID = numero(c.tipoid);
    l.forma = t(c.forma);
    l.formacod = l.formacodtexto = t(c.formacod);
    l.usuario = c.usuario;
    l.datahora = c.datahora;
    l.codcredor = l.codcredortexto = t(c.codcredor);
    l.chequen = t(c.chequen);
    l.dtcheque = t(c.dtcheque);
    l.text2 = t(c.text2);
    l.portador = t(c.portador);
    const QString valor2 = c.valor2.isEmpty() ? QStringLiteral("0") : c.valor2;
    l.valor2 = accounts::valorSemSinal(ptbr::parseAmount(valor2));
    l.dia = t(c.dia);
    l.mes = t(c.mes);
    l.ano = t(c.ano);
    l.valorsaida = l.valor;
    l.codcredorpg = c.codpg.isEmpty() && padrao ? QStringLiteral("0") : c.codpg;
    l.origem = QStringLiteral("PROGRAMACAO");
    l.indicador1 = l.indicador2 = QStringLiteral("1");
    return l;
}
} // namespace

void FrmPagar::salvar()
{
    // A save whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored row for Alterar to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!m_duvida.mayStore([this](const QString&) { gravado(); },
                           {[this](const QString& rowid) {
                                // As the save stored it, shown as a load shows it; what was changed since on top.
                                QSqlRecord lido;
                                if (const auto gravada = m_duvida.storedRow(accounts::kPagarGravado)) lido = *gravada;
                                else if (!Guarded([&] {
                                             if (!accounts::lerPagar(rowid.toLongLong(), &lido))
                                                 throw Error::noCurrentRecord();
                                         }))
                                    return;
                                mostrarLinha(accounts::linhaLida(lido), lido, rowid.toLongLong());
                                m_duvida.heldAsLoaded();
                                chequeDaForma();
                            },
                            SaveInDoubt::clickToStore("Alterar")}))
        return;
    txtdescricao->setFocus();
    if (m_config.pagar && txtdescricao2->currentText().trimmed().isEmpty()) {
        MsgBox("Escolha a Conta", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtdescricao2->setFocus();
        return;
    }
    QDate vencimento, pagamento;
    if (!datasValidas(vencimento, pagamento, false)) return;
    if (m_config.pagar &&
        MsgBox("Confirma Inclusão deste Lançamento em  " + txtdescricao2->currentText().toUpper() + " ?",
               Buttons::YesNo, Icon::None, titulo::kVoved) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return;
    }
    const Caixas c = caixas(*this, vencimento, pagamento);
    accounts::LinhaPagar linha;
    if (m_config.pagar) {
        linha = linhaDe(c, true);
        linha.text2 = ouPonto(extensoGravado(linha.valor2, linha.text2));
    } else {
        // A receivable keeps the sign typed and has no cheque, payee code or origin.
        linha =
            accounts::soPosicoes(linhaDe(c, true, accounts::valorDeEntrada), accounts::posicoes({{0, 17}, {19, 25}}));
        linha.banco = ptbr::kEmptyText;
    }
    if (!Guarded([&] { m_duvida.store([&] { accounts::salvarPagar(linha); }); })) return;
    gravado();
}

void FrmPagar::gravado()
{
    limpar();
    listar();
    txtvencimento->setFocus();
}

void FrmPagar::alterar()
{
    if (!m_carregado) return;
    txtdescricao->setFocus();
    std::optional<accounts::LinhaPagar> atual;
    if (!Guarded([&] { atual = accounts::lerPagar(*m_carregado); })) return;
    if (!atual) return sumiu(true, false); // gone on another workstation
    QDate vencimento, pagamento;
    if (!datasValidas(vencimento, pagamento, true)) return;
    if (MsgBox("Confirma esta Alteração?", Buttons::YesNo, Icon::Question, titulo::kVoved) != AnswerYes) return;
    const Caixas c = caixas(*this, vencimento, pagamento);
    const qint64 rowid = *m_carregado;
    accounts::LinhaPagar linha;
    accounts::PosicoesPagar quais;
    if (m_config.pagar) {
        // The cheque's amount follows the amount, as on the screen.
        linha = linhaDe(c, false);
        linha.text2 = extensoGravado(linha.valor2, linha.text2);
        quais = accounts::posicoes({{0, 17}, {19, 33}, {35, 36}});
    } else {
        // The row keeps its sign: a payable found by the search stays an outflow. Its form and payer are
        // written as the save writes them; the user and the time it was saved stay.
        const bool saida = atual->valor.trimmed().startsWith('-');
        linha = linhaDe(c, false, saida ? accounts::valorDeSaida : accounts::valorSemSinal);
        linha.banco = ptbr::kEmptyText;
        quais = accounts::posicoes({{0, 17}, {19, 21}, {24, 25}});
    }
    // A due date that names no day, left as loaded, stays as stored (and the reports' copy of it).
    if (vencimentoComoGravado()) quais.reset(0).reset(7);
    if (!Guarded([&] { accounts::alterarPagar(rowid, linha, quais, loadedRow(this)); })) return;
    limpar();
    listar();
}

void FrmPagar::excluir()
{
    if (!m_carregado) {
        QApplication::beep();
        MsgBox(QStringLiteral("CONTA NÃO CADASTRADA"));
        return;
    }
    if (MsgBox("Deseja Excluir esta Conta!!!", Buttons::YesNo, Icon::Question, titulo::kVoved) == AnswerYes) {
        const qint64 rowid = *m_carregado;
        bool outraEstacao = false;
        if (!Guarded([&] { accounts::excluirPagar(rowid, loadedRow(this)); }, outraEstacao)) {
            std::optional<accounts::LinhaPagar> ainda;
            if (outraEstacao && Guarded([&] { ainda = accounts::lerPagar(rowid); }) && !ainda) sumiu(false, false);
            return;
        }
        limpar();
        txtdescricao->setFocus();
    }
    listar();
    raise();
}

void FrmPagar::sumiu(bool dizer, bool depois)
{
    // The form is left empty, as by Novo: nothing in the list is current until the user picks a row.
    limpar();
    txtvencimento->setFocus();
    if (depois) m_grade->requeryLater();
    else m_grade->requery();
    if (dizer) TrataErro(Error::goneFromList());
}

void FrmPagar::localizar()
{
    const auto de = dataDigitada(dtinicial, QStringLiteral("Digite a data inicial."));
    if (!de) return;
    const auto ate = dataDigitada(dtfinal, QStringLiteral("Digite a data final."));
    if (!ate) return;
    // After "Novo" the kind number is empty: the search is of this screen's kind. The receivables
    // search lists every kind.
    const auto id = numero(txttipoID->text());
    if (!m_config.pagar) m_grade->listarPeriodo(QVariant(), *de, *ate);
    else m_grade->listarPeriodo(id ? *id : (m_config.tipo == "Entrada" ? 1 : 0), *de, *ate);
    dtinicial->setMaskedText(ptbr::kEmptyDate);
    dtfinal->setMaskedText(ptbr::kEmptyDate);
    txtdescricao->setFocus();
}

void FrmPagar::imprimirCheque()
{
    // The report prints the payable loaded as stored, its words made from its amount: a payable not saved
    // has no cheque yet, and one the screen shows otherwise in what the cheque shows is saved first, so that
    // the cheque is the one the screen shows. None is printed without its amount or its payee ("Nominal").
    if (!m_carregado) {
        MsgBox(kSalveAntes, Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    }
    std::optional<accounts::LinhaPagar> linha;
    QSqlRecord lida;
    if (!Guarded([&] { linha = accounts::lerPagar(*m_carregado, &lida); })) return;
    if (!linha) return sumiu(true, false);
    if (const QStringList diferencas = diferencasDoCheque(*linha, lida.value("vencimento").toString());
        !diferencas.isEmpty()) {
        QDate vencimento, pagamento;
        const auto recusa = recusaDasDatas(vencimento, pagamento, true);
        MsgBox(notAsStored({"a conta", true, "escolha-a de novo na lista"}, diferencas,
                           recusa ? recusa->text : QString(),
                           changedSinceLoaded(DataFile::Main, "pagar", loadedRow(this), lida)),
               Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    }
    if (!conferirCheque({linha->valor2, linha->portador})) return;
    Guarded([this] {
        RunReport({.reportFile = "C:\\OrvelaRel\\relCHEQUE.rpt",
                   .selectionFormula = QString("{Pagar.linha}=%1").arg(*m_carregado),
                   .windowTitle = "CHEQUE",
                   .destination = 0});
    });
}

} // namespace orv
