/*
 * Three screens over the congregation reports stored in Lanc. FrmLancamentos enters a report: a
 * congregation chosen by code or name fills its sector and codes, and the amounts are typed. The
 * eventFilter works out the balance, total, difference and percentage as their boxes are reached,
 * and checks whether the month is already on file as the year box is entered. salvar checks the
 * report, works every result out again, asks for confirmation and stores the report with its
 * posting under m_duvida. FRMDUPLI warns of a month already on file, and its X clears the entry
 * screen. FrmExcluirLanc lists reports by period and deletes the selected ones, then relists its
 * own grid and the entry screen's.
 */
#include "accounts/frmlancamentos.h"
#include "accounts/lanc.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/room.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmlancamentos", FrmLancamentos);
ORVELA_SCREEN("FRMDUPLI", FrmDupli);
ORVELA_SCREEN("frmexcluirLanc", FrmExcluirLanc);

namespace {
// Every report is stored under this account and name; the constructor shows them in txtconta and
// txtnomeconta.
const QString kContaDosRelatorios = QStringLiteral("010201");
const QString kNomeDaContaDosRelatorios = QStringLiteral("ENTRADAS DE RELATORIOS DE CONGREGAÇÕES");
// What the month box's masked text reads when nothing is typed.
const QString kMesVazio = QStringLiteral("__/____");
const QString kZero = QStringLiteral("0,00");

// The proposed year is read from settings each time, so limpar always proposes the value currently
// set.
QString anoPadrao() { return Settings::instance().value("ledger_year"); }

// With an empty table name the list gets no source; txtano is built this way and is filled by code
// only.
SortedCombo* lista(QWidget* parent, const char* name, const QString& tabela, const QString& campo)
{
    auto* c = new SortedCombo(parent);
    c->setObjectName(name);
    c->setSorted(false);
    if (!tabela.isEmpty()) c->setSource({DataFile::Main, tabela, campo}, SortedCombo::OnDropDown);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

// A focus change that comes from a window or a list opening, not from the user moving on.
bool deFora(QEvent* e)
{
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

double valor(const QLineEdit* b) { return ptbr::parseAmount(b->text()); }

// A blank box counts as "0,00", and shows it.
void zeroSeVazia(std::initializer_list<QLineEdit*> caixas)
{
    for (QLineEdit* b : caixas)
        if (b->text().trimmed().isEmpty()) b->setText(kZero);
}

// Both the entry screen and the delete screen use this grid, named "DBGrid1", with whole-row
// selection.
QTableView* gradeDeLancs(QWidget* parent, QAbstractItemModel* modelo)
{
    auto* g = named<QTableView>("DBGrid1", parent);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setDefaultSectionSize(90);
    return g;
}

} // namespace

FrmLancamentos::FrmLancamentos() : Screen("frmlancamentos", " Lançamentos")
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    const std::pair<const char*, const char*> chaves[] = {{"Novo", "Novo"},
                                                          {"Salvar", "Salvar Cadastro"},
                                                          {"Excluir", "Excluir"},
                                                          {"Relatorio", "Relatorio de Pastores"},
                                                          {"Fechar", "Fechar Cadastro"}};
    for (const auto& [k, dica] : chaves) Toolbar1->addKey(k, dica);
    // The report key is enabled only when the "frmrellanc" screen is registered.
    Toolbar1->action("Relatorio")->setEnabled(ScreenRegistry::instance().has("frmrellanc"));
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmLancamentos::tecla);
    outer->addWidget(Toolbar1);

    auto* frame = new QWidget(this);
    outer->addWidget(frame);
    txtnumlanc = lista(frame, "txtnumlanc", "Lanc", "NumLanc");
    txtcod2 = lista(frame, "txtcod2", "congregacao", "cod2");
    txtnomecomp = lista(frame, "txtnomecomp", "congregacao", "congregacao");
    txtcod = named<QLineEdit>("txtcod", frame);
    txtsetor = named<QLineEdit>("txtsetor", frame);
    txtsetornome = named<QLineEdit>("txtsetornome", frame);
    for (QWidget* nome : std::initializer_list<QWidget*>{txtnomecomp, txtsetornome}) setContent(nome, Content::Name);
    txtcodpg = named<QLineEdit>("txtcodpg", frame);
    txtcodpg->hide();
    txtdatalan = named<MaskedBox>("txtdatalan", "##/##/####", frame);
    txtreferente = named<MaskedBox>("txtreferente", "##/####", frame);
    txtano = lista(frame, "txtano", {}, {});
    const auto caixa = [frame](const char* nome) { return named<QLineEdit>(nome, frame); };
    TXTENTRADA = caixa("TXTENTRADA");
    TXTSAIDA = caixa("TXTSAIDA");
    txtretiro = caixa("txtretiro");
    txtapropriacao = caixa("txtapropriacao");
    txtsede = caixa("txtsede");
    txtsaldo = caixa("txtsaldo");
    txtconta = caixa("txtconta");
    txtnomeconta = caixa("txtnomeconta");
    auto* forma = new QGroupBox("Forma de Recebimento", frame);
    txtforma = lista(forma, "txtforma", "forma", "FORMA");
    txtformacod = named<QLineEdit>("txtformacod", forma);
    txtbanco = lista(forma, "txtbanco", "banco", "banco");
    txtchequen = named<QLineEdit>("txtchequen", forma);
    txtportador = named<QLineEdit>("txtportador", forma);
    txtdtcheque = named<MaskedBox>("txtdtcheque", "##/##/####", forma);
    lblbanco = new QLabel("Banco :", forma);
    lblchequen = new QLabel("Cheque Nº :", forma);
    lblportador = new QLabel("Emitente :", forma);
    lbldtcheque = new QLabel("Data Cheque.:", forma);
    txtdin = caixa("txtdin");
    txtcheque = caixa("txtcheque");
    txtpre = caixa("txtpre");
    txtvales = caixa("txtvales");
    txtdep = caixa("txtdep");
    TXTTOTAL = caixa("TXTTOTAL");
    txtdiferenca = caixa("txtdiferenca");
    txtmedia = caixa("txtmedia");
    txtdesc1 = caixa("txtdesc1");
    txtdesc2 = caixa("txtdesc2");
    txtreferente2 = caixa("txtreferente2");
    TXTREFERENTE3 = caixa("TXTREFERENTE3");
    txtnome = caixa("txtnome");
    txtnome->hide();
    cmdOK = named<QPushButton>("cmdOK", "OK", frame);
    cmdDuplicidade = named<QPushButton>("cmdDuplicidade", "DUPLICIDADE", frame);
    cmdEtiqueta = named<QPushButton>("cmdEtiqueta", "ETIQUETA", frame);
    cmdEtiqueta->setEnabled(false);
    // None of the three buttons becomes default when it takes the focus; cmdOK becomes default
    // only through padrao.
    for (QPushButton* b : {cmdOK, cmdDuplicidade, cmdEtiqueta}) b->setAutoDefault(false);
    m_grade = new accounts::GradeLanc(accounts::colunasDaGradeLanc(), true, this);
    DBGrid1 = gradeDeLancs(this, m_grade);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);

    // The form's name and the account's name need the room their texts take.
    txtforma->setMinimumWidth(150);
    txtconta->setMaximumWidth(120);
    Rows f(forma);
    f.pairs({{txtforma}, {txtformacod}})
        .pairs({{lblbanco}, {txtbanco}, {lblchequen}, {txtchequen}})
        .pairs({{lblportador}, {txtportador}, {lbldtcheque}, {txtdtcheque}});
    Rows rows(frame);
    rows.pairs({{"Lançamento Nº :", txtnumlanc}, {"Codigo Cong. :", txtcod2}, {"Congregação :", txtnomecomp}})
        .pairs({{txtcod}, {txtsetor}, {txtsetornome}})
        .pairs({{"Data Lanc.:", txtdatalan}, {"Mes Referente", txtreferente}, {"ANO :", txtano}})
        .pairs({{"Entrada :", TXTENTRADA}, {"Saida :", TXTSAIDA}, {"Retiro Construção :", txtretiro}})
        .pairs({{"Apropriação :", txtapropriacao}, {"Da Sede Para Congrecação :", txtsede}, {"Saldo :", txtsaldo}})
        .wide({{txtconta}, {txtnomeconta}});
    rows.wide({{forma}});
    rows.pairs({{"Dinheiro =", txtdin}, {"Cheques =", txtcheque}, {"Cheque pré =", txtpre}})
        .pairs({{"Vales =", txtvales}, {"Depósito =", txtdep}, {"TOTAL =", TXTTOTAL}})
        .pairs({{"Diferença =", txtdiferenca}, {"Média Percentual =", txtmedia}})
        .pairs({{"Descrição :", txtdesc1}, {"Descrição :", txtdesc2}})
        .pairs({{txtreferente2}, {TXTREFERENTE3}, {cmdDuplicidade}})
        .pairs({{cmdOK}, {cmdEtiqueta}});
    rows.finish();
    // Computed when reached: the user reads them, never types in them. So are the report's key, made of its
    // congregation and month, and the key found on file.
    for (QLineEdit* b : {txtsaldo, TXTTOTAL, txtdiferenca, txtmedia, txtreferente2, TXTREFERENTE3})
        b->setReadOnly(true);
    for (QLineEdit* b : {TXTENTRADA, TXTSAIDA, txtretiro, txtapropriacao, txtsede, txtsaldo, txtdin, txtcheque, txtpre,
                         txtvales, txtdep, TXTTOTAL, txtdiferenca})
        setContent(b, Content::Amount);
    outer->addWidget(DBGrid1, 1);
    resize(1000, 720);

    // Each choice first takes default status from cmdOK, so the Enter that picks from a list
    // cannot save.
    connect(txtcod2, &QComboBox::activated, this, [this] {
        padrao(false);
        congregacaoPorCodigo();
    });
    connect(txtnomecomp, &QComboBox::activated, this, [this] {
        padrao(false);
        congregacaoPorNome();
    });
    connect(txtnumlanc, &QComboBox::activated, this, [this] {
        padrao(false);
        // A number picked from the list is loaded by the "numlanc2" field; a number typed and left
        // is loaded by "numlanctxt".
        carregar("numlanc2", txtnumlanc->currentText());
    });
    connect(txtforma, &QComboBox::activated, this, &FrmLancamentos::escolherForma);
    connect(txtbanco, &QComboBox::activated, this, [this] { txtchequen->setFocus(); });
    // Typing in the date, income or expense box also takes default status from cmdOK.
    for (QLineEdit* b : {static_cast<QLineEdit*>(txtdatalan), TXTENTRADA, TXTSAIDA})
        connect(b, &QLineEdit::textEdited, this, [this] { padrao(false); });
    connect(cmdOK, &QPushButton::clicked, this, &FrmLancamentos::salvar);
    connect(cmdDuplicidade, &QPushButton::clicked, this, &FrmLancamentos::listarDuplicidade);

    for (QWidget* w : std::initializer_list<QWidget*>{txtano,       txtcod2,   txtnumlanc,     txtsaldo,     TXTTOTAL,
                                                      txtdiferenca, txtmedia,  txtbanco,       txtchequen,   txtdin,
                                                      txtcheque,    txtpre,    txtvales,       txtreferente, TXTENTRADA,
                                                      TXTSAIDA,     txtretiro, txtapropriacao, txtsede,      txtdep})
        w->installEventFilter(this);

    installEnterAsTab(this);
    // The year the screen proposes gives way to the year the user types.
    typingReplaces(txtano, {anoPadrao()});
    txtnome->setText(UsuarioLogado::atual().nome());
    // The account is fixed for every report and is set once, not by limpar.
    txtconta->setText(kContaDosRelatorios);
    txtnomeconta->setText(kNomeDaContaDosRelatorios);
    // What a report stores: every box the user fills.
    m_duvida.watch([this] { return shownOn(this); });
    // The screen starts cleared without moving the focus, and the grid lists every report.
    limpar(true);
    m_grade->listarTodos();
}

bool FrmLancamentos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && !deFora(e)) {
        // A worked-out box is worked out from amounts only: a refused one takes the focus back, and
        // the box entered keeps what it showed.
        if (o == txtano) verificarDuplicidade();
        else if (o == txtsaldo) {
            padrao(false);
            if (!valoresLidos({TXTENTRADA, TXTSAIDA, txtretiro, txtapropriacao, txtsede})) return true;
            calcularSaldo();
        } else if (o == TXTTOTAL) {
            if (!valoresLidos({txtdin, txtcheque, txtpre, txtvales, txtdep})) return true;
            calcularTotal();
        } else if (o == txtdiferenca) calcularDiferenca();
        else if (o == txtmedia) {
            if (!valoresLidos({TXTENTRADA})) return true;
            calcularMedia();
            // The percentage is the last worked-out box, so after it cmdOK becomes the default
            // button.
            padrao(true);
        } else if (o == txtbanco || o == txtchequen || o == txtdin || o == txtcheque || o == txtpre || o == txtvales ||
                   o == txtreferente)
            padrao(false);
    } else if (e->type() == QEvent::FocusOut && !deFora(e)) {
        // Leaving the year box lists the congregation's reports and shows the key, without the
        // duplicate warning.
        if (o == txtano) listarDuplicidade();
        else if (o == txtcod2 && !txtcod2->currentText().trimmed().isEmpty()) congregacaoPorCodigo();
        else if (o == txtnumlanc && !txtnumlanc->currentText().trimmed().isEmpty())
            carregar("numlanctxt", txtnumlanc->currentText());
        else if (auto* b = qobject_cast<QLineEdit*>(o); b && b != txtreferente && b != txtchequen) {
            // An amount shows in the boxes' form once left: "1.000,00", a worked-out negative
            // "(150,00)"; a typed minus stays as typed, for the save to refuse.
            bool ok = false;
            const double v = ptbr::parseAmount(b->text(), &ok);
            // The percentage keeps the form formatAmount gave it. A negative amount is reformatted
            // only in a read-only box; a minus typed in an editable box stays as typed.
            if (ok && b != txtmedia && (v >= 0 || b->isReadOnly())) b->setText(accounts::valorDoLanc(v));
        }
    }
    return Screen::eventFilter(o, e);
}

void FrmLancamentos::tecla(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Salvar") salvar();
    else if (key == "Excluir") ScreenRegistry::instance().show("frmexcluirLanc", ShowMode::Modal);
    else if (key == "Relatorio") ScreenRegistry::instance().show("frmrellanc", ShowMode::Modal);
    else if (key == "Fechar") close();
}

void FrmLancamentos::padrao(bool ok) { cmdOK->setDefault(ok); }

// The cheque details are cleared whether they are shown or hidden, so switching the form of
// payment never keeps an earlier cheque.
void FrmLancamentos::chequeVisivel(bool visivel)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtbanco, txtchequen, txtportador, txtdtcheque, lblbanco,
                                                      lblchequen, lblportador, lbldtcheque})
        w->setVisible(visivel);
    txtbanco->setEditText({});
    txtchequen->clear();
    txtportador->clear();
    txtdtcheque->setMaskedText({});
}

// With manterFoco, the focus stays where it is and TXTREFERENTE3 keeps the key found on file.
// Either way the code box ends holding "1", and m_mostrado is cleared because no report is shown.
void FrmLancamentos::limpar(bool manterFoco)
{
    m_duvida.forget();
    for (SortedCombo* c : {txtcod2, txtnomecomp, txtforma, txtbanco}) c->setEditText({});
    for (QLineEdit* b :
         {txtcod,         txtsetor,  txtsetornome, txtcodpg, txtreferente2, TXTENTRADA,  TXTSAIDA,     txtretiro,
          txtapropriacao, txtsede,   txtsaldo,     txtdesc1, txtdesc2,      txtformacod, txtchequen,   txtportador,
          txtdin,         txtcheque, txtpre,       txtvales, txtdep,        TXTTOTAL,    txtdiferenca, txtmedia})
        b->clear();
    if (!manterFoco) TXTREFERENTE3->clear();
    txtdatalan->setMaskedText({});
    txtreferente->setMaskedText({});
    txtdtcheque->setMaskedText({});
    txtano->setEditText(anoPadrao());
    m_mostrado.clear();
    if (!manterFoco) txtcod2->setFocus();
    txtcod2->setEditText("1");
}

void FrmLancamentos::novo() { limpar(false); }

void FrmLancamentos::congregacaoPorCodigo()
{
    congregacao([this] { return accounts::congregacaoPorCodigo(txtcod2->currentText().trimmed()); });
}

void FrmLancamentos::congregacaoPorNome()
{
    congregacao([this] { return accounts::congregacaoPorNome(txtnomecomp->currentText()); });
}

// Both lookups end here: a congregation not found throws before any box changes. When found, the
// code boxes, name, sector and txtcodpg all come from that one record.
void FrmLancamentos::congregacao(const std::function<std::optional<accounts::CongregacaoDoLanc>()>& busca)
{
    Guarded([&] {
        const auto c = busca();
        if (!c) throw Error::noCurrentRecord();
        txtcod2->setEditText(c->cod2);
        txtcod->setText(QString::number(c->cod));
        txtnomecomp->setEditText(c->nome);
        txtsetor->setText(c->setor);
        txtsetornome->setText(c->setornome);
        txtcodpg->setText(accounts::codigoPgCongregacao(c->cod2));
    });
}

void FrmLancamentos::carregar(const QString& campo, const QString& numero)
{
    Guarded([&] {
        const auto l = accounts::lancPorNumero(campo, numero);
        if (!l) {
            // The number box shows again the report the boxes show. A number the list shows was deleted since (on
            // another screen or workstation): it leaves the list.
            const int listado = txtnumlanc->findText(numero.trimmed());
            if (listado >= 0) txtnumlanc->removeItem(listado);
            txtnumlanc->setEditText(m_mostrado);
            throw listado >= 0 ? Error::goneFromList() : Error::noCurrentRecord();
        }
        // Set only after the report is found, so a failed load can put the previous number back in
        // the box.
        m_mostrado = numero;
        txtcod2->setEditText(l->codcon);
        // A loaded report fills txtcod from its stored congregation code, not from a new
        // congregation lookup.
        txtcod->setText(l->codcon);
        txtnomecomp->setEditText(l->cong);
        txtreferente->setMaskedText(l->referente);
        txtdatalan->setStoredText(l->datalancGravada);
        TXTENTRADA->setText(l->entrada);
        TXTSAIDA->setText(l->saida);
        txtretiro->setText(l->retiro);
        txtapropriacao->setText(l->apropriacao);
        txtsede->setText(l->sede);
        txtsaldo->setText(l->saldo);
        txtano->setEditText(l->ano);
        txtsetor->setText(l->setor);
        txtsetornome->setText(l->setornome);
    });
}

void FrmLancamentos::verificarDuplicidade()
{
    const QString codigo = txtcod2->currentText();
    m_grade->listarCongregacao(codigo, true);
    // The key is the congregation code followed directly by the month's masked text, with no
    // separator. The first row listed for that key is compared with it, and an equal key opens
    // FRMDUPLI.
    const QString chave = codigo + txtreferente->maskedText();
    txtreferente2->setText(chave);
    m_grade->listarChave(chave);
    TXTREFERENTE3->setText(m_grade->rowCount() > 0 ? m_grade->texto(0, "referente2") : QString());
    if (TXTREFERENTE3->text() == chave) ScreenRegistry::instance().show("FRMDUPLI", ShowMode::Modal);
}

void FrmLancamentos::listarDuplicidade()
{
    const QString codigo = txtcod2->currentText();
    m_grade->listarCongregacao(codigo, false);
    txtreferente2->setText(codigo + txtreferente->maskedText());
}

void FrmLancamentos::escolherForma()
{
    // The code is looked up for every form. Only "Dinheiro" hides the cheque details and makes
    // cmdOK the default; only "Cheque" shows them and moves to the bank. Any other form leaves the
    // cheque area as it was.
    const QString forma = txtforma->currentText();
    Guarded([&] {
        const auto cod = accounts::codigoDaFormaDoLanc(forma);
        if (!cod) throw Error::noCurrentRecord();
        txtformacod->setText(*cod);
    });
    if (forma == "Dinheiro") {
        chequeVisivel(false);
        padrao(true);
    } else if (forma == "Cheque") {
        chequeVisivel(true);
        txtbanco->setFocus();
    }
}

// Blank boxes count as zero. Example: income 1.000,00 less 200,00 out, 50,00 retreat, 100,00
// appropriation and 0,00 to the headquarters gives 650,00.
void FrmLancamentos::calcularSaldo()
{
    zeroSeVazia({TXTENTRADA, TXTSAIDA, txtretiro, txtapropriacao, txtsede});
    txtsaldo->setText(ptbr::formatAmount(valor(TXTENTRADA) - valor(TXTSAIDA) - valor(txtretiro) -
                                         valor(txtapropriacao) - valor(txtsede)));
}

void FrmLancamentos::calcularTotal()
{
    zeroSeVazia({txtdin, txtcheque, txtpre, txtvales, txtdep});
    TXTTOTAL->setText(
        ptbr::formatAmount(valor(txtdin) + valor(txtcheque) + valor(txtpre) + valor(txtvales) + valor(txtdep)));
}

// Uses the balance and total as the boxes show them; salvar works both out again just before this.
void FrmLancamentos::calcularDiferenca()
{
    zeroSeVazia({txtsaldo, TXTTOTAL});
    txtdiferenca->setText(ptbr::formatAmount(valor(txtsaldo) - valor(TXTTOTAL)));
}

void FrmLancamentos::calcularMedia()
{
    zeroSeVazia({TXTENTRADA, txtsaldo});
    // No income, nothing to divide by: the percentage is zero.
    const double entrada = valor(TXTENTRADA);
    // Example: a balance of 650,00 on an income of 1.000,00 gives 65,00.
    txtmedia->setText(ptbr::formatAmount(entrada == 0 ? 0 : valor(txtsaldo) / entrada * 100));
}

// The ten typed amounts; the worked-out boxes are not checked here.
bool FrmLancamentos::valoresLidos()
{
    return valoresLidos(
        {TXTENTRADA, TXTSAIDA, txtretiro, txtapropriacao, txtsede, txtdin, txtcheque, txtpre, txtvales, txtdep});
}

bool FrmLancamentos::valoresLidos(std::initializer_list<QLineEdit*> caixas)
{
    for (QLineEdit* b : caixas)
        if (!holdsAmount(b, true)) return false;
    return true;
}

void FrmLancamentos::salvar()
{
    // A report whose outcome was not known is asked about first: stored, the screen goes on as after it. With
    // something changed since, the screen keeps it under the stored report's number: a report is never changed
    // here, so what was changed is stored in its place by deleting it and saving again.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!m_duvida.mayStore([this](const QString& numero) { gravado(numero); },
                           {[this](const QString& numero) {
                                m_mostrado = numero;
                                txtnumlanc->setEditText(numero);
                                m_grade->listarTodos();
                            },
                            "esta tela não altera um lançamento gravado; para gravar o que está na tela no lugar "
                            "dele, exclua-o (Excluir) e clique em Salvar.",
                            true}))
        return;
    qint64 esperado = 0;
    // The number the report is expected to get is shown before any check, and stays shown if a
    // check fails.
    if (!Guarded([&] { esperado = accounts::proximoLanc(); })) return;
    txtnumlanc->setEditText(QString::number(esperado));
    const QString nome = txtnomecomp->currentText();
    if (nome.trimmed().isEmpty()) {
        MsgBox("Escolha a Congregação", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        txtnomecomp->setFocus();
        return;
    }
    const QDate data = ptbr::parseDate(txtdatalan->maskedText());
    if (!data.isValid()) {
        MsgBox("Digite uma data válida.", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        txtdatalan->setFocus();
        return;
    }
    // The cheque's date is stored as typed: a real date or none.
    if (!txtdtcheque->isEmpty() && !holdsRealDate(txtdtcheque)) return;
    if (!valoresLidos()) return;
    // The balance and its breakdown as the amounts stand now, whichever boxes were entered.
    calcularSaldo();
    calcularTotal();
    calcularDiferenca();
    calcularMedia();
    // A No clears the whole screen through novo, not just the confirmation.
    if (MsgBox("Confirma Inclusão dos dados da Congregação " + nome.toUpper() + " ?", Buttons::YesNo, Icon::None,
               titulo::kOrvela) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kOrvela);
        novo();
        return;
    }
    // Each amount is stored in the form valorDoLanc gives its parsed value, whatever the box
    // showed.
    const auto mostrado = [](const QLineEdit* b) { return accounts::valorDoLanc(valor(b)); };
    const QString codigo = txtcod2->currentText();
    // The key follows the code and month the report is saved with.
    const QString mes = txtreferente->maskedText();
    // With no month typed, the key comes from txtreferente2, or orDot's text when that box is
    // empty.
    const QString chave = mes == kMesVazio ? ptbr::orDot(txtreferente2->text()) : codigo + mes;
    accounts::Lancamento l;
    l.codcon = codigo;
    l.cong = nome;
    l.datalanc = data;
    l.referente = mes;
    l.ano = txtano->currentText();
    l.entrada = mostrado(TXTENTRADA);
    l.saida = mostrado(TXTSAIDA);
    l.retiro = mostrado(txtretiro);
    l.apropriacao = mostrado(txtapropriacao);
    l.sede = mostrado(txtsede);
    l.saldo = mostrado(txtsaldo);
    l.setor = txtsetor->text();
    l.setornome = txtsetornome->text();
    l.usuario = txtnome->text();
    l.forma = ptbr::orDot(txtforma->currentText());
    // A form with no code is stored with code "0".
    l.formacod = txtformacod->text().isEmpty() ? QStringLiteral("0") : txtformacod->text();
    l.banco = ptbr::orDot(txtbanco->currentText());
    l.chequen = ptbr::orDot(txtchequen->text());
    l.portador = ptbr::orDot(txtportador->text());
    l.dtcheque = txtdtcheque->maskedText();
    l.din = mostrado(txtdin);
    l.cheque = mostrado(txtcheque);
    l.pre = mostrado(txtpre);
    l.vales = mostrado(txtvales);
    l.dep = mostrado(txtdep);
    l.conta = txtconta->text();
    l.nomeconta = txtnomeconta->text();
    l.desc1 = ptbr::orDot(txtdesc1->text());
    l.desc2 = ptbr::orDot(txtdesc2->text());
    l.media = txtmedia->text();
    l.referente2 = chave;

    // The posting is built from the finished report and the congregation number in txtcod.
    const accounts::LinhaPagar p = accounts::postagemDoLanc(l, txtcod->text());

    qint64 numero = 0;
    // If the store fails, the screen keeps everything for another try; only success clears it.
    if (!Guarded([&] { m_duvida.store([&] { numero = accounts::salvarLanc(l, p); }); })) return;
    gravado(QString::number(numero));
}

// Also run when a report in doubt turns out to be stored: the screen clears, shows that report's
// number and relists every report.
void FrmLancamentos::gravado(const QString& numero)
{
    novo();
    txtnumlanc->setEditText(numero);
    m_grade->listarTodos();
}

// A window with no title: the warning text and an X label that closes it.
FrmDupli::FrmDupli() : Screen("FRMDUPLI", {})
{
    auto* outer = new QVBoxLayout(this);
    lblX = named<ClickLabel>("lblX", "X", this);
    lblX->setAlignment(Qt::AlignRight);
    outer->addWidget(lblX);
    auto* texto = new QLabel("MES REFERÊNTE JÁ CADASTRADO", this);
    QFont f = texto->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    texto->setFont(f);
    outer->addWidget(texto);
    connect(lblX, &ClickLabel::clicked, this, [this] {
        // If the entry screen is open, it is cleared without moving its focus, so the duplicate
        // month is not saved by accident.
        if (auto* tela = ScreenRegistry::instance().get<FrmLancamentos>("frmlancamentos")) tela->limpar(true);
        close();
    });
}

FrmExcluirLanc::FrmExcluirLanc() : Screen("frmexcluirLanc", " Excluir Lançamentos")
{
    auto* outer = new QVBoxLayout(this);
    auto* periodo = new QGroupBox("Consultar Periodo", this);
    dtinicial = named<MaskedBox>("dtinicial", "##/##/####", periodo);
    dtfinal = named<MaskedBox>("dtfinal", "##/##/####", periodo);
    cmdOK = named<QPushButton>("cmdOK", "OK", periodo);
    Rows rows(periodo);
    rows.pairs({{"DE:", dtinicial}, {"ATE:", dtfinal}, {cmdOK}});
    rows.finish();
    outer->addWidget(periodo);
    m_grade = new accounts::GradeLanc(accounts::colunasDaExclusaoLanc(), false, this);
    DBGrid1 = gradeDeLancs(this, m_grade);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->installEventFilter(this);
    outer->addWidget(DBGrid1, 1);
    resize(900, 500);
    connect(cmdOK, &QPushButton::clicked, this, &FrmExcluirLanc::ok);
    m_grade->listarTodos();
}

bool FrmExcluirLanc::eventFilter(QObject* o, QEvent* e)
{
    // Delete on the grid deletes the selected rows and is consumed, so the grid does not handle
    // the key itself.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        excluirSelecionados();
        return true;
    }
    return Screen::eventFilter(o, e);
}

void FrmExcluirLanc::ok()
{
    const std::pair<MaskedBox*, const char*> caixas[] = {{dtinicial, "Digite a data inicial."},
                                                         {dtfinal, "Digite a data final."}};
    // The start date is checked before the end date; the first invalid one gets its warning and
    // the focus, and nothing is listed.
    for (const auto& [caixa, aviso] : caixas) {
        if (ptbr::isValidDate(caixa->maskedText())) continue;
        MsgBox(aviso, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        caixa->setFocus();
        return;
    }
    m_grade->listarPeriodo(ptbr::parseDate(dtinicial->maskedText()), ptbr::parseDate(dtfinal->maskedText()));
}

void FrmExcluirLanc::excluirSelecionados()
{
    // The rows are taken as they were listed, so the delete can compare them with what is on file
    // now.
    QList<QSqlRecord> listados;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) listados << m_grade->linhaListada(i.row());
    if (listados.isEmpty()) return;
    // The question says first what becomes of each report's posting, as the daily cash's delete does.
    QList<std::pair<QString, accounts::PostagemDoLancamento>> postagens;
    if (!Guarded([&] { postagens = accounts::postagensDosLancs(listados); })) return;
    // With a single report, its name is cleared from the pair before the question is built.
    if (listados.size() == 1)
        for (auto& [relatorio, p] : postagens) relatorio.clear();
    const auto comAlteradas = accounts::perguntarExclusao(postagens);
    // No answer means the user cancelled; the answer says whether postings that have changed are
    // included.
    if (!comAlteradas) return;
    QList<accounts::PostagemDoLancamento> vistas;
    for (const auto& [relatorio, p] : std::as_const(postagens)) vistas << p;
    // Compared with the rows as listed: none is deleted when another workstation changed or deleted one
    // meanwhile, and the listing then shows them as they are now.
    bool outraEstacao = false;
    const bool excluidos = Guarded([&] { accounts::excluirLancs(listados, vistas, *comAlteradas); }, outraEstacao);
    // The listing is refreshed after a delete, and also when another workstation's change blocked
    // it, so the grid shows the rows as they are now.
    if (!excluidos && !outraEstacao) return;
    m_grade->relistar();
    // The report screen's grid no longer lists what went.
    if (auto* tela = qobject_cast<FrmLancamentos*>(ScreenRegistry::instance().loaded("frmlancamentos")))
        tela->grade()->relistar();
}

} // namespace orv
