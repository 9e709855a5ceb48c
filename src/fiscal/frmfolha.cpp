/*
 * A payroll card screen: it keys, loads, stores and changes one card per person (name, address,
 * bank, sheet, account and pay), prints its cheque and runs the payroll reports. Amounts are
 * worked in whole centavos. Entering the advance, tithe, total or words box works that figure out,
 * and the m_…De members record which subsidy, parts or total each figure was last worked out from.
 * pagamentoEmDia uses them before a save, a change or a cheque to redo only the stale figures, in
 * the order moving through the boxes would. m_colunas ties each stored column to its box for
 * saving, changing and loading alike, and m_duvida holds a save whose outcome went unanswered
 * until the next save.
 */
#include "fiscal/frmfolha.h"
#include "common/cheques.h"
#include "common/extenso.h"
#include "common/shared.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "fiscal/folhadados.h"
#include "platform/os/legacypaths.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/formatada.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/standins.h"
#include "platform/ui/typedboxes.h"
#include <QCloseEvent>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <tuple>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <optional>

namespace orv {

ORVELA_SCREEN("FRMFOLHA", FrmFolha);

namespace {
// The base salary text put in txtsalariobase on opening; a double click on the subsidy box copies
// it over.
const QString kSalarioBase = QStringLiteral("465,00");
const QString kZero = QStringLiteral("0,00");
const QString kDiretoria = QStringLiteral("DIRETORIA");
const QString kTrava = QStringLiteral("FRMSENHA");
// Said when the store reports a duplicate; the name box is then emptied and focused.
const QString kNomeRecusado = QStringLiteral(
    "NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente ou se preferir "
    "cancele a operação");

// Built once, on first use, and shared by every date written out in words on this screen.
const QLocale& ptBR()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// The amount a box holds, in centavos; empty when it holds none (an empty box included).
std::optional<qint64> centavos(const QString& texto)
{
    // Whatever amountIn cannot read yields no value, so callers tell "no amount" from zero; a read
    // amount of 12.34 becomes 1234.
    const auto v = amountIn(texto);
    if (!v) return std::nullopt;
    return qRound64(*v * 100.0);
}

// Nothing, or the "." a blank box is stored as.
bool vazia(const QLineEdit* b) { return b->text().trimmed().isEmpty() || b->text() == ptbr::kEmptyText; }

// Treats a blank or unreadable box as zero, so sums over the parts never fail.
qint64 centavosDe(const QLineEdit* b) { return centavos(b->text()).value_or(0); }

// Converts back to units for display, e.g. 55000 becomes the formatted text for 550.00.
QString valor(qint64 c) { return ptbr::formatAmount(double(c) / 100.0); }

// c * num / den to the centavo, half a centavo away from zero.
qint64 parte(qint64 c, qint64 num, qint64 den)
{
    // Works on the magnitude so the rounding is symmetric: for c = 125, num = 10, den = 100, a =
    // 1250 and (2500 + 100) / 200 = 13; for c = -125 the result is -13. Adding den before dividing
    // by 2·den rounds halves up.
    const qint64 a = (c < 0 ? -c : c) * num;
    const qint64 r = (2 * a + den) / (2 * den);
    return c < 0 ? -r : r;
}

// Empty boxes take "0,00".
void zerarVazios(std::initializer_list<QLineEdit*> caixas)
{
    // Run before a computation so that sums and later formatting see "0,00" rather than a blank.
    for (QLineEdit* b : caixas)
        if (vazia(b)) b->setText(kZero);
}

// Each amount as "##,##0.00"; an empty box stays empty, and a text that is no amount, or one below
// zero, stays as typed for the user to mend (the save refuses it).
void formatar(std::initializer_list<QLineEdit*> caixas)
{
    // Only a readable, non-negative amount is rewritten; this keeps a refused entry visible for
    // correction.
    for (QLineEdit* b : caixas)
        if (const auto c = centavos(b->text()); c && *c >= 0) b->setText(valor(*c));
}

// Lines close together, so that the whole card and its command row fit a 1366×768 display.
void juntas(QLayout* l)
{
    // Only a grid layout has a vertical spacing to set; any other layout just gets the tighter
    // margins.
    if (auto* g = qobject_cast<QGridLayout*>(l)) g->setVerticalSpacing(2);
    l->setContentsMargins(8, 4, 8, 4);
}

QLineEdit* caixa(QWidget* parent, const char* nome) { return named<QLineEdit>(QString::fromUtf8(nome), parent); }

SortedCombo* lista(QWidget* parent, const char* nome, const QString& tabela, const QString& campo)
{
    // The list is bound to one table and field of the main data file; load errors go through
    // TrataErro rather than being thrown.
    return tableList(parent, QString::fromUtf8(nome), {DataFile::Main, tabela, campo}, false,
                     [](const Error& e) { TrataErro(e); });
}

QPushButton* botao(QWidget* parent, const char* nome, const char* texto, bool ativo = true)
{
    // The object name is kept so the widget can be found by name later, as painelBancos' "Check2"
    // is.
    auto* b = named<QPushButton>(QString::fromUtf8(nome), QString::fromUtf8(texto), parent);
    b->setEnabled(ativo);
    return b;
}

// A listing of the bank panel: no selection, to the preview.
void listagemDeBanco(const QString& relatorio, const QString& titulo)
{
    // Guarded reports a failure to run the report instead of letting it escape the click handler.
    Guarded([&] { RunReport({"C:\\orvelarel\\" + relatorio + ".rpt", {}, titulo, 0, {}}); });
}

} // namespace

// The constructor builds four group boxes (card, payment, reference month, bank panel) and the
// command row, wires every handler, then fills the opening values.
FrmFolha::FrmFolha() : Screen("FRMFOLHA", " Folha de Pagamento")
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    outer->setContentsMargins(6, 6, 6, 6);

    auto* cartao = new QGroupBox(this);
    outer->addWidget(cartao);
    txtsalariobase = caixa(cartao, "txtsalariobase");
    TXTCODFOLHA = caixa(cartao, "TXTCODFOLHA");
    TXTOBREIRO = caixa(cartao, "TXTOBREIRO");
    TXTOBREIRO2 = caixa(cartao, "TXTOBREIRO2");
    TXTNOME = lista(cartao, "TXTNOME", "folha", "nome");
    TXTNOME2 = lista(cartao, "TXTNOME2", "obreiros", "nome");
    // Unlike the other lists, the ministers' list reloads from "obreiros" whenever it drops down
    // or gains the focus.
    TXTNOME2->setSource({DataFile::Main, "obreiros", "nome"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    TXTENDERECO = caixa(cartao, "TXTENDERECO");
    TXTBAIRRO = caixa(cartao, "TXTBAIRRO");
    TXTCIDADE = caixa(cartao, "TXTCIDADE");
    TXTUF = caixa(cartao, "TXTUF");
    TXTCPF = caixa(cartao, "TXTCPF");
    TXTRG = caixa(cartao, "TXTRG");
    TXTFOLHA = lista(cartao, "TXTFOLHA", "FOLHAstatus", "Descricao");
    TXTCODFOLHA2 = caixa(cartao, "TXTCODFOLHA2");
    TXTCONTACONTABIL = lista(cartao, "TXTCONTACONTABIL", "PlanoContas", "CODTEXTO");
    txtcontacontabildesc = lista(cartao, "txtcontacontabildesc", "PlanoContas", "Descricao");
    TXTBANCO = lista(cartao, "TXTBANCO", "banco", "banco");
    TXTAGENCIA = caixa(cartao, "TXTAGENCIA");
    TXTCONTA = caixa(cartao, "TXTCONTA");
    // The issue date shown on the cheque; cheque() resets it to today before printing.
    TXTDATAHOJE = named<QDateEdit>("TXTDATAHOJE", cartao);
    TXTDATAHOJE->setCalendarPopup(true);
    TXTDATAHOJE->setDisplayFormat("dd/MM/yyyy");
    TXTREFERENTE3 = caixa(cartao, "TXTREFERENTE3");

    Rows r1(cartao);
    r1.pairs({{"Salário Base :", txtsalariobase}, {"Código...............:", TXTCODFOLHA}})
        .pairs({{"Código.Membro/Oberiro...........:", TXTOBREIRO}, {TXTOBREIRO2}, {TXTNOME2}})
        .wide({{"Nome.............:", TXTNOME}})
        .pairs({{"Endereço.......:", TXTENDERECO}, {"Bairro.............:", TXTBAIRRO}})
        .pairs({{"Cidade...........:", TXTCIDADE}, {"UF.:", TXTUF}})
        .pairs({{"C.P.F. ...........:", TXTCPF}, {"R.G. ..............:", TXTRG}})
        .pairs({{"Folha  ...........:", TXTFOLHA}, {TXTCODFOLHA2}})
        .pairs({{"Conta Contábil...........:", TXTCONTACONTABIL}, {txtcontacontabildesc}})
        .pairs(
            {{"Banco............:", TXTBANCO}, {"Agência.............:", TXTAGENCIA}, {"Conta............:", TXTCONTA}})
        .pairs({{TXTDATAHOJE}, {TXTREFERENTE3}});
    // Applied after the rows are laid so the tighter spacing covers every row of the card.
    juntas(r1.grid());

    auto* pagamento = new QGroupBox(this);
    outer->addWidget(pagamento);
    TXTSUBSIDIO = caixa(pagamento, "TXTSUBSIDIO");
    TXTCONDUCAO = caixa(pagamento, "TXTCONDUCAO");
    TXTVALE = caixa(pagamento, "TXTVALE");
    Text5 = caixa(pagamento, "Text5");
    txtadiantamento = caixa(pagamento, "txtadiantamento");
    TXTDIZIMO = caixa(pagamento, "TXTDIZIMO");
    TXTTOTAL = caixa(pagamento, "TXTTOTAL");
    TXTFORMA = lista(pagamento, "TXTFORMA", "forma", "FORMA");
    TXTCODFORMA = caixa(pagamento, "TXTCODFORMA");
    TXTNOMINAL = caixa(pagamento, "TXTNOMINAL");
    TXTEXTENSO = caixa(pagamento, "TXTEXTENSO");
    // Every box that holds money is marked as an amount, the derived ones (advance, tithe, total)
    // included.
    for (QLineEdit* b :
         {txtsalariobase, TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, Text5, txtadiantamento, TXTDIZIMO, TXTTOTAL})
        setContent(b, Content::Amount);
    setContent(TXTEXTENSO, Content::Words, Extenso(kLargestAmount));
    txtnumcheque = caixa(pagamento, "txtnumcheque");
    // Never typed into: cheque() writes the number it takes and the one it records, and a loaded
    // card empties it.
    txtnumcheque->setEnabled(false);
    TEXT1 = caixa(pagamento, "TEXT1");
    Text2 = caixa(pagamento, "Text2");

    Rows r2(pagamento);
    r2.pairs({{"Vr. Subsídio...:", TXTSUBSIDIO}, {"Condução............ :", TXTCONDUCAO}})
        .pairs({{"Vales............. :", TXTVALE}, {"Adiantamento.......... :", Text5}, {txtadiantamento}})
        .pairs({{"Dizimo............. :", TXTDIZIMO}, {"Total............. :", TXTTOTAL}})
        .pairs({{"Forma de Pagamento :", TXTFORMA}, {TXTCODFORMA}, {"Nominal............ :", TXTNOMINAL}})
        .wide({{"Extenso............. :", TXTEXTENSO}})
        .pairs({{"Nº do Cheque", txtnumcheque}})
        .pairs({{TEXT1}, {Text2}});
    juntas(r2.grid());

    auto* referencia = new QGroupBox("Folha Referente ao Mês", this);
    outer->addWidget(referencia);
    // The reference month as a masked date; txtreferente2 beside it holds the same date written
    // out in words.
    txtreferente = named<DataLonga>("txtreferente", referencia);
    txtreferente2 = caixa(referencia, "txtreferente2");
    auto* ref = new QHBoxLayout(referencia);
    ref->addWidget(txtreferente);
    ref->addWidget(txtreferente2, 1);
    juntas(ref);

    // The bank panel: each bank's grid, listing and print marks.
    struct Banco {
        // Each entry holds the bank's caption, the object names of its grid button, listing button
        // and two print boxes, the screen its grid button opens, and the report its listing runs.
        const char *nome, *grade, *listagem, *cheque, *recibos, *tela, *relatorio;
    };
    static const Banco bancos[] = {
        {"BRADESCO", "Command2", "COMMAND1", "Check1", "Check2", "FRMFOLHABRADESCO", "RELBRADESCO"},
        {"HSBC", "Command3", "CommandButton1", "Check4", "Check3", "FRMFOLHAHSBC", "RELHSBC"},
        {"NOSSA CAIXA", "Command4", "CommandButton2", "Check5", "Check6", "FRMFOLHANOSSACAIXA", "RELNOSSACAIXA"},
        {"CAIXA ECONOMICA FEDERAL", "Command5", "CommandButton3", "Check8", "Check7", "FRMFOLHACAIXA", "RELCAIXA"},
        {"BANESPA", "Command6", "CommandButton4", "Check9", "Check10", "FRMFOLHABANESPA", "RELBANESPA"},
        {"BANCO DO BRASIL", "Command7", "CommandButton5", "Check12", "Check11", "FRMFOLHABRASIL", "RELBRASIL"},
        {"UNIBANCO", "Command8", "CommandButton6", "Check13", "Check14", "FRMFOLHAUNIBANCO", "RELUNIBANCO"},
        {"ITAU", "Command9", "CommandButton7", "Check16", "Check15", "FRMFOLHAITAU", "RELITAU"}};
    painelBancos = new QGroupBox(this);
    painelBancos->setObjectName("painelBancos");
    outer->addWidget(painelBancos);
    auto* grade = new QGridLayout(painelBancos);
    juntas(grade);
    int coluna = 0;
    // One column per bank, in table order: caption, grid button, listing button, cheque box and
    // receipts box in rows 0 to 4.
    for (const Banco& b : bancos) {
        auto* abre = botao(painelBancos, b.grade, "");
        abre->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        abre->setToolTip(QString::fromUtf8(b.nome));
        const QString tela = QString::fromUtf8(b.tela);
        // The screen name is captured by value, since the Banco entry is only read inside this
        // loop.
        connect(abre, &QPushButton::clicked, this, [tela] { ScreenRegistry::instance().show(tela, ShowMode::Modal); });
        auto* lista = botao(painelBancos, b.listagem, "LISTAGEM");
        const QString relatorio = QString::fromUtf8(b.relatorio);
        connect(lista, &QPushButton::clicked, this, [relatorio] { listagemDeBanco(relatorio, "FOLHA DE PAGAMENTO"); });
        auto* cheque = named<QCheckBox>(QString::fromUtf8(b.cheque), "IMPRIMIR CHEQUE", painelBancos);
        auto* recibos = named<QCheckBox>(QString::fromUtf8(b.recibos), "IMPRIMIR RECIBOS", painelBancos);
        // Every bank's cheque box is disabled, and only the box named "Check2" among the receipts
        // boxes stays enabled.
        cheque->setEnabled(false);
        recibos->setEnabled(QString::fromUtf8(b.recibos) == "Check2");
        grade->addWidget(new QLabel(QString::fromUtf8(b.nome), painelBancos), 0, coluna);
        grade->addWidget(abre, 1, coluna);
        grade->addWidget(lista, 2, coluna);
        grade->addWidget(cheque, 3, coluna);
        grade->addWidget(recibos, 4, coluna);
        ++coluna;
    }
    // Every click on the Bradesco receipts' box, ticking or unticking, runs them.
    connect(painelBancos->findChild<QCheckBox*>("Check2"), &QCheckBox::clicked, this,
            [] { listagemDeBanco("RELRECIBOBRADESCO", "RECIBOS DA FOLHA"); });
    // The general sheet takes the column after the last bank.
    auto* geral = botao(painelBancos, "CommandButton8", "");
    geral->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    connect(geral, &QPushButton::clicked, this, [] { listagemDeBanco("RELFOLHAGERAL", "FOLHA DE PAGAMENTO"); });
    grade->addWidget(geral, 1, coluna);
    grade->addWidget(named<QLabel>("lblfolhageral", "FOLHA GERAL", painelBancos), 2, coluna);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    // The command row, in the order the loop below adds them; EXCLUIR and LISTAGEM are created but
    // given no handler here.
    cmdnovo = botao(this, "cmdnovo", "NOVO");
    cmdsalvar = botao(this, "cmdsalvar", "SALVAR");
    cmdalterar = botao(this, "cmdalterar", "ALTERAR");
    cmdexcluir = botao(this, "cmdexcluir", "EXCLUIR");
    cmdlistagem = botao(this, "cmdlistagem", "LISTAGEM");
    cmdsair = botao(this, "cmdsair", "SAIR");
    Command17 = botao(this, "Command17", "CHEQUE");
    Command15 = botao(this, "Command15", "RECIBOS");
    Command16 = botao(this, "Command16", "FOLHA");
    Command20 = botao(this, "Command20", "GRADE");
    Command19 = botao(this, "Command19", "GRADE");
    for (QPushButton* b : {cmdnovo, cmdsalvar, cmdalterar, cmdexcluir, cmdlistagem, Command17, Command15, Command16,
                           Command20, Command19, cmdsair})
        botoes->addWidget(b);

    // The columns a change rewrites, each from its box; a save writes them too.
    m_colunas = {{"OBREIRO", TXTOBREIRO},
                 {"nome", TXTNOME},
                 {"endereco", TXTENDERECO},
                 {"bairro", TXTBAIRRO},
                 {"cidade", TXTCIDADE},
                 {"uf", TXTUF},
                 {"CPF", TXTCPF},
                 {"rg", TXTRG},
                 {"folha", TXTFOLHA},
                 {"CODFOLHA2", TXTCODFOLHA2},
                 {"contacontabil", TXTCONTACONTABIL},
                 {"contacontabildesc", txtcontacontabildesc},
                 {"banco", TXTBANCO},
                 {"AGENCIA", TXTAGENCIA},
                 {"conta", TXTCONTA},
                 {"SUBSIDIO", TXTSUBSIDIO},
                 {"CONDUCAO", TXTCONDUCAO},
                 {"VALE", TXTVALE},
                 {"DIZIMO", TXTDIZIMO},
                 {"Total", TXTTOTAL},
                 {"FORMA", TXTFORMA},
                 {"CODFORMA", TXTCODFORMA},
                 {"NOMINAL", TXTNOMINAL},
                 {"Extenso", TXTEXTENSO},
                 {"OBREIRO2", TXTOBREIRO2},
                 {"Adiantamento", txtadiantamento}};
    // What a save stores: the card's columns and the base salary.
    m_duvida.watch([this] {
        // The base salary comes first, then each column as "name=value" in m_colunas order; a
        // difference in any of these counts as a change since the save.
        QStringList cartao{txtsalariobase->text()};
        for (const auto& [coluna, valor] : this->cartao()) cartao << coluna + '=' + valor;
        return cartao;
    });
    m_duvida.watchBoxes(this);

    // The pay computation hangs on this order.
    chainTabOrder({TXTNOME,  TXTENDERECO, TXTBAIRRO,       TXTCIDADE,        TXTUF,
                   TXTCPF,   TXTRG,       TXTFOLHA,        TXTCONTACONTABIL, txtcontacontabildesc,
                   TXTBANCO, TXTAGENCIA,  TXTCONTA,        TXTSUBSIDIO,      TXTCONDUCAO,
                   TXTVALE,  Text5,       txtadiantamento, TXTDIZIMO,        TXTTOTAL,
                   TXTFORMA, TXTNOMINAL,  TXTEXTENSO});

    // Each button runs the matching member; CHEQUE prints and records the cheque, RECIBOS and
    // FOLHA run payroll reports filtered by sheet, and the second GRADE exports the cards.
    connect(cmdnovo, &QPushButton::clicked, this, &FrmFolha::novo);
    connect(cmdsalvar, &QPushButton::clicked, this, &FrmFolha::salvar);
    connect(cmdalterar, &QPushButton::clicked, this, &FrmFolha::alterar);
    connect(cmdsair, &QPushButton::clicked, this, &FrmFolha::close);
    connect(Command17, &QPushButton::clicked, this, &FrmFolha::cheque);
    connect(Command15, &QPushButton::clicked, this,
            [this] { listagemDaFolha("C:\\orvelarel\\RelreciboZERVOfolha.rpt"); });
    connect(Command16, &QPushButton::clicked, this, [this] { listagemDaFolha("C:\\orvelarel\\RELFOLHABRADESCO.rpt"); });
    connect(Command20, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmgradefolhacaixa", ShowMode::Modal); });
    connect(Command19, &QPushButton::clicked, this, &FrmFolha::exportar);
    // Picking a name from the list loads that person's card.
    connect(TXTNOME, &QComboBox::activated, this, [this] { carregar(TXTNOME->currentText()); });
    connect(TXTFOLHA, &QComboBox::activated, this, &FrmFolha::escolherFolha);
    // Choosing an account code fills in its description; an unknown code is reported through
    // Guarded and the description stays as it was.
    connect(TXTCONTACONTABIL, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto d = fiscal::descricaoDaConta(TXTCONTACONTABIL->currentText());
            if (!d) throw Error::noCurrentRecord();
            txtcontacontabildesc->setEditText(*d);
        });
    });
    // The reverse lookup: a chosen description fills in its account code.
    connect(txtcontacontabildesc, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto c = fiscal::codigoDaConta(txtcontacontabildesc->currentText());
            if (!c) throw Error::noCurrentRecord();
            TXTCONTACONTABIL->setEditText(*c);
        });
    });
    connect(TXTFORMA, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const auto c = fiscal::codigoDaFormaPagamento(TXTFORMA->currentText());
            if (!c) throw Error::noCurrentRecord();
            TXTCODFORMA->setText(*c);
        });
    });
    // A typed sheet or form of payment counts as chosen (its code taken, no lock); an unknown one empties the code.
    TXTFOLHA->installEventFilter(this);
    TXTFORMA->installEventFilter(this);
    connect(TXTNOME2, &QComboBox::activated, this, &FrmFolha::ministro);
    // Picking a minister and reaching the list both look up the minister's codes.
    connect(TXTNOME2, &SortedCombo::focusGained, this, &FrmFolha::ministro);
    // Each edit of the reference month is stored as soon as its editing ends.
    connect(txtreferente, &QLineEdit::editingFinished, this, &FrmFolha::gravarReferencia);
    // A total typed over stands for the amounts it was typed beside.
    connect(TXTTOTAL, &QLineEdit::textEdited, this, [this] { m_totalDe = parcelas(); });
    // So do an advance and a tithe typed over for the subsidy beside them, and words for the total.
    connect(txtadiantamento, &QLineEdit::textEdited, this, [this] { m_adiantamentoDe = centavosDe(TXTSUBSIDIO); });
    connect(TXTDIZIMO, &QLineEdit::textEdited, this, [this] { m_dizimoDe = centavosDe(TXTSUBSIDIO); });
    connect(TXTEXTENSO, &QLineEdit::textEdited, this, [this] { m_extensoDe = centavosDe(TXTTOTAL); });
    // These boxes trigger computations on focus or double click; TXTNOME2 is filtered for its
    // focus-out refill.
    for (QWidget* w : {static_cast<QWidget*>(Text5), static_cast<QWidget*>(TXTDIZIMO), static_cast<QWidget*>(TXTTOTAL),
                       static_cast<QWidget*>(TXTEXTENSO), static_cast<QWidget*>(TXTSUBSIDIO),
                       static_cast<QWidget*>(TXTNOME2), static_cast<QWidget*>(txtreferente2)})
        w->installEventFilter(this);

    // Opening.
    txtsalariobase->setText(kSalarioBase);
    // The cheque's filler text and city come from the settings and go onto every cheque printed.
    TEXT1->setText(Settings::instance().value("cheque_filler"));
    Text2->setText(Settings::instance().value("cheque_city"));
    const QDate hoje = QDate::currentDate();
    TXTDATAHOJE->setDate(hoje);
    // Today's date in words for the cheque, in the Brazilian Portuguese locale.
    TXTREFERENTE3->setText(ptBR().toString(hoje, "dd    MMMM        yyyy"));
    // The reference month last stored is shown again; a failed read is reported and leaves both
    // boxes empty.
    Guarded([this] {
        const fiscal::Referencia r = fiscal::lerReferencia();
        txtreferente->setMaskedText(r.referente2);
        txtreferente2->setText(r.referente);
    });
    // Taken last, so the figures on the opening screen count as already worked out and nothing is
    // redone at once.
    pagamentoVisto();
    resize(900, 680);
}

// Read from the "payroll_protected_names" setting as a "|"-separated list; blanks between
// separators are dropped, so an unset setting protects no name.
QStringList FrmFolha::nomesProtegidos()
{
    QStringList nomes;
    for (const QString& n : Settings::instance().value("payroll_protected_names").split('|')) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) nomes << t;
    }
    return nomes;
}

bool FrmFolha::eventFilter(QObject* o, QEvent* e)
{
    // Leaving a list box for another control (not for its own opened list), or Enter in it.
    const bool saida = e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason;
    // Both the Return key and the keypad Enter count.
    const bool enter = e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                         static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
    // The boxes whose entry works something out; txtreferente2 writes the reference month in
    // words.
    const bool calcula = o == Text5 || o == TXTDIZIMO || o == TXTTOTAL || o == TXTEXTENSO || o == txtreferente2;
    // Only a FocusIn event carries a focus reason here; every other event gets NoFocusReason, so
    // the tests below do not reject it.
    const Qt::FocusReason r = e->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(e)->reason() : Qt::NoFocusReason;
    // The pay is worked out as the user moves into a box, not as the focus comes back to it from a
    // message or another window: a refused amount stays as typed.
    if (e->type() == QEvent::FocusIn && calcula && !m_devolvendo && r != Qt::ActiveWindowFocusReason &&
        r != Qt::PopupFocusReason) {
        // The box takes the focus first, so that a computation moving it on leaves no cursor behind.
        const bool feito = o->event(e);
        // Exactly one computation runs for each box in the set; txtreferente2 is the remaining
        // case.
        if (o == Text5) entraAdiantamento();
        else if (o == TXTDIZIMO) entraDizimo();
        else if (o == TXTTOTAL) entraTotal();
        else if (o == TXTEXTENSO) entraExtenso();
        else referenteEscrito();
        // The event was already delivered by o->event, so the filter reports it handled and the
        // base filter does not deliver it again.
        return feito;
    } else if (o == TXTFOLHA && !m_folhaDigitada && (saida || enter)) {
        // Leaving the box or Enter takes a typed sheet as chosen (the toolkit's own rule): no lock then.
        m_folhaDigitada = true;
        // While the flag is set, an activation the combo fires during its own handling of the
        // event reaches escolherFolha as typed, so DIRETORIA does not raise the lock.
        const bool feito = o->event(e);
        m_folhaDigitada = false;
        // Enter alone leaves the code as the activation set it; leaving the box looks the typed
        // sheet up, and an unknown one empties the code.
        if (saida) codigoDigitado(TXTFOLHA, TXTCODFOLHA2, fiscal::codigoDaFolha);
        return feito;
    } else if (saida && o == TXTFORMA) {
        codigoDigitado(TXTFORMA, TXTCODFORMA, fiscal::codigoDaFormaPagamento);
    } else if (e->type() == QEvent::FocusOut && o == TXTNOME2) {
        // The list is dropped down again on losing the focus, which also refills it from its
        // source.
        TXTNOME2->dropDown(); // refilled when it loses the focus too
    } else if (e->type() == QEvent::MouseButtonDblClick && o == TXTSUBSIDIO) {
        // A double click on the subsidy copies the base salary in; the figures derived from it are
        // redone on the next entry or check.
        TXTSUBSIDIO->setText(txtsalariobase->text());
    }
    return Screen::eventFilter(o, e);
}

// Entered when the focus reaches Text5: it sets the advance to 40% of the subsidy, e.g. 1000,00
// gives 400,00.
void FrmFolha::entraAdiantamento()
{
    // Worked out only from amounts; a text that is no amount is said and left for the user to mend.
    if (!valoresConferidos({TXTSUBSIDIO})) return;
    zerarVazios({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, txtadiantamento});
    m_text5De = centavosDe(TXTSUBSIDIO);
    // The subsidy it was worked from is stored first, so entraDizimo can pass it on to the stored
    // advance.
    Text5->setText(valor(parte(m_text5De, 40, 100)));
    formatar({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, TXTTOTAL, txtadiantamento, Text5});
    // The words are redone here since formatting may have changed the total's text.
    TXTEXTENSO->setText(Extenso(TXTTOTAL->text()));
    m_extensoDe = centavosDe(TXTTOTAL);
    TXTDIZIMO->setFocus(); // past txtadiantamento
}

// Entered when the focus reaches the tithe: the advance worked out in Text5 becomes the stored
// advance, and the tithe is set to 10% of the subsidy, e.g. 1000,00 gives 100,00.
void FrmFolha::entraDizimo()
{
    if (!valoresConferidos({TXTSUBSIDIO})) return;
    txtadiantamento->setText(Text5->text());
    m_adiantamentoDe = m_text5De;
    zerarVazios({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO});
    m_dizimoDe = centavosDe(TXTSUBSIDIO);
    TXTDIZIMO->setText(valor(parte(m_dizimoDe, 10, 100)));
    formatar({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, TXTTOTAL, txtadiantamento});
}

void FrmFolha::entraTotal()
{
    // Every part is checked, since all five enter the sum.
    if (!valoresConferidos({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, txtadiantamento})) return;
    zerarVazios({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, txtadiantamento});
    TXTTOTAL->setText(valor(totalDasParcelas()));
    formatar({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, TXTTOTAL, txtadiantamento});
    TXTEXTENSO->setText(Extenso(TXTTOTAL->text()));
    // Recording the parts and the total means pagamentoEmDia will not redo either until they
    // change.
    m_totalDe = parcelas();
    m_extensoDe = centavosDe(TXTTOTAL);
}

// The order (subsidy, transport, vouchers, tithe, advance) is what totalDasParcelas indexes into.
QList<qint64> FrmFolha::parcelas() const
{
    QList<qint64> l;
    for (const QLineEdit* b : {TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, txtadiantamento}) l << centavosDe(b);
    return l;
}

qint64 FrmFolha::totalDasParcelas() const
{
    // The advance and the tithe are deducted as rounded.
    const QList<qint64> p = parcelas();
    // Subsidy plus transport, minus vouchers, tithe and advance; e.g. 100000 + 5000 − 0 − 10000 −
    // 40000 = 55000, that is 550,00.
    return p[0] + p[1] - p[2] - p[3] - p[4];
}

void FrmFolha::entraExtenso()
{
    // Entering the words box rewrites them from the total, even over words typed earlier.
    TXTEXTENSO->setText(Extenso(TXTTOTAL->text()));
    m_extensoDe = centavosDe(TXTTOTAL);
}

void FrmFolha::pagamentoVisto()
{
    // Marks every derived figure as worked out from what the boxes hold now; called after opening,
    // clearing, loading and a cheque's total.
    m_text5De = m_adiantamentoDe = m_dizimoDe = centavosDe(TXTSUBSIDIO);
    m_totalDe = parcelas();
    m_extensoDe = centavosDe(TXTTOTAL);
}

// Brings every stale figure up to date before a save, a change or a cheque, and returns false when
// an amount box cannot be read or the resulting total is refused.
bool FrmFolha::pagamentoEmDia()
{
    const std::initializer_list<QLineEdit*> valores = {txtsalariobase, TXTSUBSIDIO, TXTCONDUCAO,    TXTVALE,
                                                       TXTDIZIMO,      TXTTOTAL,    txtadiantamento};
    if (!valoresConferidos(valores)) return false;
    // In the order moving through the boxes works them out: the advance and the tithe from the subsidy,
    // the total from them, the words from the total.
    const qint64 subsidio = centavosDe(TXTSUBSIDIO);
    // A figure is stale when the subsidy differs from the one it was worked from; an advance or
    // tithe typed over set that mark to the subsidy beside it, so it is kept.
    const bool adiantamento = subsidio != m_adiantamentoDe, dizimo = subsidio != m_dizimoDe;
    // Blanks become zeros only when something will be recomputed, so an untouched card is not
    // filled with zeros.
    if (adiantamento || dizimo || parcelas() != m_totalDe)
        zerarVazios({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, txtadiantamento});
    if (adiantamento) {
        m_text5De = m_adiantamentoDe = subsidio;
        Text5->setText(valor(parte(subsidio, 40, 100)));
        // The stored advance follows the worked-out one, as entering the tithe box would do.
        txtadiantamento->setText(Text5->text());
    }
    if (dizimo) {
        m_dizimoDe = subsidio;
        TXTDIZIMO->setText(valor(parte(subsidio, 10, 100)));
    }
    // Tested after the advance and tithe may have changed, so a new advance also brings a new
    // total.
    if (parcelas() != m_totalDe) {
        m_totalDe = parcelas();
        TXTTOTAL->setText(valor(totalDasParcelas()));
    }
    formatar(valores);
    formatar({Text5});
    // The words follow the total whenever it differs from the one they were written for, including
    // a total typed over.
    if (centavosDe(TXTTOTAL) != m_extensoDe) {
        m_extensoDe = centavosDe(TXTTOTAL);
        TXTEXTENSO->setText(Extenso(TXTTOTAL->text()));
    }
    // A net pay below zero is no pay: said as a typed one is.
    return valoresConferidos({TXTTOTAL});
}

void FrmFolha::novo()
{
    // The doubtful save is dropped, so the next save does not ask about a card no longer on
    // screen.
    m_duvida.forget();
    for (QLineEdit* b : {TXTCODFOLHA, TXTOBREIRO,   TXTENDERECO, TXTBAIRRO,  TXTCIDADE,   TXTUF,       TXTCPF,
                         TXTRG,       TXTCODFOLHA2, TXTAGENCIA,  TXTCONTA,   TXTSUBSIDIO, TXTCONDUCAO, TXTVALE,
                         TXTDIZIMO,   TXTTOTAL,     TXTCODFORMA, TXTNOMINAL, TXTEXTENSO,  TXTOBREIRO2})
        b->clear();
    // The advance, worked out and as stored, is the card's own: the next card starts without it.
    for (QLineEdit* b : {Text5, txtadiantamento}) b->clear();
    // The lists are emptied by edit text; their item lists stay.
    for (SortedCombo* c : {TXTNOME, TXTFOLHA, TXTCONTACONTABIL, txtcontacontabildesc, TXTBANCO, TXTFORMA, TXTNOME2})
        c->setEditText({});
    // With every box empty the baselines become zero, so the first entry into a derived box works
    // it out.
    pagamentoVisto();
}

void FrmFolha::salvar()
{
    // A card whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored card for ALTERAR to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    const LaterChanges depois{
        [this](const QString& codigo) {
            // As the save stored it, shown as a load shows it, what was changed since on top;
            // the pay figures stand for what the user worked them out from.
            auto r = m_duvida.storedRow(fiscal::kFolhaGravada);
            if (!r && !Guarded([&] {
                    r = fiscal::folhaPorCodigo(codigo);
                    if (!r) throw Error::noCurrentRecord();
                }))
                return TXTCODFOLHA->setText(codigo);
            // mostrarCartao resets every baseline through pagamentoVisto, so the baselines are
            // saved before and put back after, keeping the user's pending figures stale where they
            // were.
            const auto visto = std::tuple{m_totalDe, m_text5De, m_adiantamentoDe, m_dizimoDe, m_extensoDe};
            mostrarCartao(*r);
            m_duvida.heldAsLoaded();
            std::tie(m_totalDe, m_text5De, m_adiantamentoDe, m_dizimoDe, m_extensoDe) = visto;
        },
        SaveInDoubt::clickToStore("ALTERAR")};
    // When the doubtful save turns out stored with nothing changed, the screen is cleared as after
    // a save; this save then goes no further.
    if (!m_duvida.mayStore([this](const QString&) { novo(); }, depois)) return;
    if (!pagamentoEmDia()) return;
    // The card's code is taken before the question so the user confirms a numbered card; the store
    // may still give another number.
    if (!Guarded([this] { TXTCODFOLHA->setText(QString::number(fiscal::proximaFolha())); })) return;
    if (MsgBox("Confirma Inclusão dos dados da Ficha " + TXTCODFOLHA->text().toUpper() + " ?", Buttons::YesNo,
               Icon::None, titulo::kVoved) != AnswerYes) {
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return;
    }
    // The stand-ins of empty boxes are stored; a save that stores nothing takes them back.
    StandIns vazios;
    vazios.fill({txtsalariobase, TXTENDERECO, TXTBAIRRO, TXTCIDADE, TXTUF, TXTCPF, TXTRG, TXTAGENCIA, TXTCONTA,
                 TXTNOMINAL, TXTEXTENSO, TXTNOME, TXTFOLHA, TXTCONTACONTABIL, txtcontacontabildesc, TXTBANCO, TXTFORMA},
                ptbr::kEmptyText);
    vazios.fill({TXTOBREIRO, TXTCODFOLHA2, TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, TXTTOTAL, TXTCODFORMA,
                 txtadiantamento},
                "0");
    fiscal::CamposFolha campos = cartao();
    // SALARIOBASE is not in m_colunas, so it is added here at the head of the columns.
    campos.prepend({"SALARIOBASE", txtsalariobase->text()});
    // Kept to tell the user when the stored number differs from the one they confirmed.
    const QString perguntado = TXTCODFOLHA->text();
    try {
        // Run through m_duvida so that an unanswered store is remembered and asked about at the
        // next save.
        m_duvida.store([&] { TXTCODFOLHA->setText(QString::number(fiscal::salvarFolha(campos))); });
        vazios.keep();
        sayNumberSaved(perguntado, TXTCODFOLHA->text(), {.row = "este registro"}, titulo::kVoved);
    } catch (const Error& e) {
        // The boxes get back their blanks, so a refused card shows as the user typed it.
        vazios.takeBack();
        // A duplicate is taken as a name already in use or blank, and the name is cleared for
        // another try; any other error goes to TrataErro.
        if (e.number() == Error::kDuplicate) {
            MsgBox(kNomeRecusado, Buttons::Ok, Icon::Information, titulo::kVoved);
            TXTNOME->setEditText({});
            TXTNOME->setFocus();
        } else {
            TrataErro(e);
        }
        return;
    }
    // Reached only after a store that succeeded.
    novo();
}

void FrmFolha::alterar()
{
    Guarded([this] {
        // Without a code there is no card to change, and nothing is said.
        const QString codigo = TXTCODFOLHA->text();
        if (codigo.isEmpty()) return;
        // The code must still be the one of the card loaded; otherwise the user is told and
        // nothing is changed.
        if (!chaveMantida(loadedRow(this).value("CODFOLHA").toString(), codigo, TXTCODFOLHA,
                          QStringLiteral("O código da ficha não se altera: a alteração é da ficha mostrada (%1). Volte "
                                         "o código a %1, ou escolha na lista a ficha que quer alterar.")))
            return;
        // A card no longer found changes nothing; the lookup failure itself is not reported here.
        if (!fiscal::folhaPorCodigo(codigo)) return;
        if (!pagamentoEmDia()) return;
        if (MsgBox("Confirma a Alteração da Ficha  -  " + TXTNOME->currentText() + "  ?", Buttons::YesNo,
                   Icon::Question, titulo::kVoved) != AnswerYes)
            return;
        // Written as the boxes stand: no defaults for blanks.
        fiscal::CamposFolha campos = cartao();
        campos.prepend({"SALARIOBASE", txtsalariobase->text()});
        // Unlike a save, blanks go in as empty, and the row as it was loaded goes along with the
        // new columns.
        fiscal::alterarFolha(codigo, campos, loadedRow(this));
        // The row is read again so a later change compares against what is stored now.
        if (const auto agora = fiscal::folhaPorCodigo(codigo)) setLoadedRow(this, *agora);
        MsgBox("Alterado Com Sucesso!", Buttons::Ok, Icon::Information, titulo::kVoved);
    });
}

bool FrmFolha::valoresConferidos(std::initializer_list<QLineEdit*> caixas)
{
    // While the check may show a message, the flag stops the returning focus from starting a
    // computation in eventFilter.
    const QScopedValueRollback devolvendo(m_devolvendo, true);
    for (QLineEdit* b : caixas)
        if (!vazia(b) && !holdsAmount(b, true)) return false;
    return true;
}

fiscal::CamposFolha FrmFolha::cartao() const
{
    fiscal::CamposFolha campos;
    // One field per m_colunas entry, in that order, from each box's text.
    for (const auto& [coluna, caixa] : m_colunas) campos.append({coluna, boxText(caixa)});
    return campos;
}

// Shows the payroll lock and waits; true once it has closed with the code.
bool FrmFolha::trancar()
{
    ScreenRegistry& reg = ScreenRegistry::instance();
    // A lock screen that cannot be shown lets nothing through.
    if (!reg.show(kTrava, ShowMode::Modal)) return false;
    // The modal show returns once the lock is closed; only when the lock screen is no longer
    // loaded does this count as passed.
    return !reg.isLoaded(kTrava);
}

void FrmFolha::carregar(const QString& nome)
{
    std::optional<QSqlRecord> achado;
    if (!Guarded([&] {
            // No card with that name is reported through Guarded and leaves the screen as it was.
            achado = fiscal::folhaPorNome(nome);
            if (!achado) throw Error::noCurrentRecord();
        }))
        return;
    const QSqlRecord& r = *achado;
    const auto t = [&](const char* f) { return r.value(QString::fromUtf8(f)).toString(); };
    // A protected card stays off the screen until the lock has been passed.
    if (nomesProtegidos().contains(t("nome")) && !trancar()) return;
    mostrarCartao(r);
    // The minister's codes are looked up again as the focus reaches the ministers' list.
    TXTNOME2->setFocus();
}

void FrmFolha::mostrarCartao(const QSqlRecord& r)
{
    const auto t = [&](const char* f) { return r.value(QString::fromUtf8(f)).toString(); };
    // Recorded first so alterar compares the code against this row and passes it to the change.
    setLoadedRow(this, r);
    txtsalariobase->setText(t("SALARIOBASE"));
    TXTCODFOLHA->setText(t("CODFOLHA"));
    // The same columns a save writes and a change rewrites.
    for (const auto& [coluna, caixa] : m_colunas) setBoxText(caixa, r.value(coluna).toString());
    // The advance beside its caption is this card's too, not the one worked out for the card before.
    Text5->setText(txtadiantamento->text());
    // The advance boxes are left as stored; only these five are reformatted.
    formatar({TXTSUBSIDIO, TXTCONDUCAO, TXTVALE, TXTDIZIMO, TXTTOTAL});
    TXTEXTENSO->setText(Extenso(TXTTOTAL->text()));
    // Everything shown counts as worked out, so a stored total or advance is kept until the
    // subsidy or a part changes.
    pagamentoVisto();
    txtnumcheque->clear();
    // The minister list starts on the card's own name.
    TXTNOME2->setEditText(TXTNOME->currentText());
}

void FrmFolha::escolherFolha()
{
    const QString folha = TXTFOLHA->currentText();
    if (!Guarded([&] {
            // An unknown sheet name is reported and stops before any lock.
            const auto c = fiscal::codigoDaFolha(folha);
            if (!c) throw Error::noCurrentRecord();
            TXTCODFOLHA2->setText(*c);
        }))
        return;
    // Only DIRETORIA picked from the list raises the lock; the lock's answer is not used here.
    if (folha == kDiretoria && !m_folhaDigitada) trancar();
}

void FrmFolha::codigoDigitado(SortedCombo* lista, QLineEdit* codigo, std::optional<QString> (*busca)(const QString&))
{
    const QString texto = lista->currentText();
    Guarded([&] {
        // An empty box is not looked up; an empty or unknown text leaves the code box empty.
        const auto c = texto.isEmpty() ? std::nullopt : busca(texto);
        codigo->setText(c.value_or(QString()));
    });
}

void FrmFolha::ministro()
{
    const QString nome = TXTNOME2->currentText();
    // An empty name leaves both minister codes as they were.
    if (nome.isEmpty()) return; // nothing to look up
    Guarded([&] {
        // The minister's card number goes in TXTOBREIRO, and the code found for it in TXTOBREIRO2.
        const auto ficha = fiscal::fichaDoObreiro(nome);
        if (!ficha) throw Error::noCurrentRecord();
        TXTOBREIRO->setText(*ficha);
        TXTOBREIRO2->setText(fiscal::codigoObreiro(*ficha));
    });
}

void FrmFolha::referenteEscrito()
{
    // A date that does not read empties the words box; either way the pair is stored.
    const QDate d = ptbr::parseDate(txtreferente->maskedText());
    txtreferente2->setText(d.isValid() ? ptBR().toString(d, "dd 'de' MMMM 'de' yyyy") : QString());
    gravarReferencia();
}

void FrmFolha::gravarReferencia()
{
    // The masked date and its words are stored together, each time the reference is edited,
    // entered or the screen closes.
    Guarded([this] { fiscal::gravarReferencia({txtreferente->maskedText(), txtreferente2->text()}); });
}

void FrmFolha::closeEvent(QCloseEvent* e)
{
    // Stored before closing, so the next opening shows the same reference month.
    gravarReferencia();
    Screen::closeEvent(e);
}

void FrmFolha::cheque()
{
    // A cheque is recorded under a real reference month (the issued cheques are reported by it), with the
    // amounts a save would take, for the pay the screen shows worked out now and to the card's name;
    // nothing is printed or numbered otherwise.
    if (!holdsRealDate(txtreferente) || !pagamentoEmDia()) return;
    std::optional<double> total;
    {
        const QScopedValueRollback devolvendo(m_devolvendo, true);
        // Run with the focus-return guard, as conferirCheque may show messages.
        total = conferirCheque({TXTTOTAL->text(), TXTNOME->currentText(), TXTTOTAL, TXTNOME});
    }
    if (!total) return;
    // The amount accepted replaces the total, which is then written out again and counts as worked
    // out.
    TXTTOTAL->setText(valor(qRound64(*total * 100.0)));
    TXTEXTENSO->setText(Extenso(TXTTOTAL->text()));
    pagamentoVisto();
    // The next cheque number is taken before printing; a failure leaves the number box as it was.
    Guarded([this] { txtnumcheque->setText(QString::number(chequeSeguinte())); });
    const QDate hoje = QDate::currentDate();
    TXTDATAHOJE->setDate(hoje);
    TXTREFERENTE3->setText(ptBR().toString(hoje, "dd    MMMM     yyyy"));
    // Built twice, for printing and for recording, so both read the same boxes.
    const auto doCartao = [this] {
        return Cheque{txtnumcheque->text(),
                      txtreferente->maskedText(),
                      TXTTOTAL->text(),
                      TXTEXTENSO->text(),
                      TXTNOME->currentText(),
                      TEXT1->text(),
                      Text2->text(),
                      TXTREFERENTE3->text(),
                      {},
                      {}};
    };
    // A share that cannot take the text records nothing: the number stays free.
    if (!Guarded([&] { imprimirCheque(kShareCheque, doCartao(), kChequeDaFolha); })) return;
    // The stand-ins of empty boxes are recorded; a record that fails takes them back.
    StandIns vazios;
    vazios.fill({TXTEXTENSO, TEXT1, Text2}, ptbr::kEmptyText);
    vazios.fill(txtreferente2, "0");
    if (Guarded([&] {
            txtnumcheque->setText(QString::number(fiscal::registrarChequeFolha(TXTCODFOLHA->text(), doCartao())));
        }))
        vazios.keep();
}

void FrmFolha::listagemDaFolha(const QString& relatorio)
{
    // The reference month is written out and stored first, so the report reads the current one.
    referenteEscrito();
    // A code that is no number names no option.
    const auto codigo = comparacaoNumero("{folha.codfolha2}", TXTCODFOLHA2->text());
    if (TXTFOLHA->currentText().isEmpty() || !codigo) {
        MsgBox("Selecione uma Opção.", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        TXTFOLHA->setFocus();
        return;
    }
    // The selection is the comparison joined to itself with "and".
    Guarded([&] { RunReport({relatorio, *codigo + " and " + *codigo, {}, 0, {}}); });
}

void FrmFolha::exportar()
{
    // Offers f.txt in the output folder; cancelling the dialog yields an empty path and nothing is
    // written.
    const QString caminho =
        Prompter::current().saveFile("Exportar Folha", QDir(outputDir()).filePath("f.txt"), "Texto (*.txt)");
    if (caminho.isEmpty()) return;
    // An existing file is overwritten only after a yes.
    if (QFileInfo::exists(caminho) && MsgBox("O arquivo " + caminho + " já existe. Deseja substituí-lo?",
                                             Buttons::YesNo, Icon::Question, titulo::kVoved) != AnswerYes)
        return;
    int total = 0;
    // A failed export is reported through Guarded, and no count is shown.
    if (!Guarded([&] { total = fiscal::exportarFolha(caminho); })) return;
    MsgBox("Total de Registros Exportados : " + QString::number(total));
}

} // namespace orv
