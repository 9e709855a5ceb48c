// The treasury's screens, the other half of their load routes: a row loaded as the user loads it, each box
// the user can change typed with a new value, the change made, and the stored row compared field by field
// with what the screen showed (or the screen's refusal asserted); and a form typed in full and saved as a new
// row, the stored row compared with the screen.
#include "common/extenso.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableView>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <QTextEdit>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// Fields and what they hold after the write: "campo" of the screen's row, "pagar.campo" of the row's
// posting in the payables.
using Esperado = QList<std::pair<QString, QString>>;

// A box as the user changes it.
struct Mudanca {
    QString caixa;        // the box, or the button clicked (`clique`)
    // An empty `teclas` with no `escolha` and no '+' makes digitar press Backspace over the
    // selected text, so the box ends up empty. "+" alone moves the cursor to the end and types
    // nothing, which only clicks the box.
    QString teclas = {};  // typed key by key over what the box held ("+" first: typed after it)
    QString escolha = {}; // or the entry chosen from its list
    // Keys are lower-cased before the test compares them, so their case need not match the table's
    // columns. Keys prefixed "pagar." are checked against the posting that gravado reads from
    // pagar.
    Esperado campos = {}; // what the write stores from it
    // When set, mudar clicks the key or button named in `caixa` and ignores `teclas` and
    // `escolha`.
    bool clique = false;
};

// Declared ahead so that Passo, and through it Caso, can take the fixture by reference before the
// class is defined.
class AlteracoesTesouraria;
using Passo = std::function<void(AlteracoesTesouraria&)>;

// A screen's write as the user makes it: the row stored and loaded first, the boxes changed, the key that
// writes, and where the row is read back.
struct Caso {
    // The screen's registry name. It also picks one case per screen in umaVezCadaTela and begins
    // each test's generated name.
    QString tela;
    // Follows tela in the test name, so two cases of one screen need different words here.
    // recusasDeOutraChave selects on the exact texts "outro número" and "outro código".
    QString rota; // how the row is reached, in words
    // Runs first in each test. It seeds rows, opens the screen and loads the row, and a fatal
    // failure inside it ends the test before any change is made.
    Passo preparar;
    // Applied in order by mudar. When two entries list the same field, the later one's value is
    // expected, because the test inserts each field into the expected map again and the last
    // insert wins.
    QList<Mudanca> mudancas;
    QString gravar;        // the key or button that writes
    // Compared with the prompter's recorded texts for exact equality, so wording, spacing, count
    // and order all matter.
    QStringList perguntas; // the questions and messages the write shows, in order
    QString tabela;        // where the row is read back
    QString chave;         // by this field
    QString valorDaChave;  // holding this
    QString postagem = {}; // the posting's doc in the payables, when the row posts one
    // What the write is: a change of the row loaded, a save of a new row, or a change the screen refuses
    // (its messages in `perguntas`, the row left as stored).
    enum Tipo { Alteracao, Inclusao, Recusa } tipo = Alteracao;
};

// A parameterised fixture: each Caso becomes one test. Subclasses reuse it for the coverage and
// key-refusal tests, and the ledger test uses it through TEST_F. Every box lookup and key click
// goes through `tela`.
class AlteracoesTesouraria : public OrvelaTest, public ::testing::WithParamInterface<Caso> {
public:
    using OrvelaTest::modal;
    using OrvelaTest::prompter;
    // Every test starts logged in as one user who holds every right listed by shell::rightNames(),
    // so no screen or key is refused for want of a right. The payables and sub-account cases
    // expect that user's name in their `usuario` fields.
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", shell::rightNames());
        loginAs("ANA");
    }
    // Keeps the opened screen in `tela` as well as returning it. caixa, digitar, escolher and
    // clicar all look their boxes up on that window, so a screen must be opened or assigned before
    // any of them runs.
    QWidget* abrir(const QString& nome) { return tela = openScreen(nome); }
    // digitar asserts that the result is not null, so a box name that does not match fails the
    // step at the lookup.
    QWidget* caixa(const QString& nome) const { return boxOnScreenOrShown(tela, nome); }
    // A pick in the list as the user makes it: it drops down and an entry is clicked.
    void escolher(const QString& lista, const QString& texto)
    {
        // Names the list in any failure raised inside the pick, because one case can choose the
        // same entry text in several lists.
        SCOPED_TRACE(lista.toStdString());
        chooseAsUser(caixa(lista), texto);
    }
    // A click in the box and the keys typed: over what it held, selected, or ("+") after it.
    void digitar(const QString& nome, QString teclas)
    {
        // The box is looked up on the current screen. A missing box stops the step with a fatal
        // failure that names it.
        QWidget* c = caixa(nome);
        ASSERT_NE(c, nullptr) << nome.toStdString();
        // Each scroll area above the box scrolls it into view, so the click lands on it even on
        // long screens.
        for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
            if (auto* rolagem = qobject_cast<QScrollArea*>(p)) rolagem->ensureWidgetVisible(c);
        // The box's window is made active before the click, so the click and the keys after it
        // reach this screen rather than a window left active earlier.
        c->window()->activateWindow();
        QApplication::setActiveWindow(c->window());
        // Clicked as a user clicks, so any handler tied to the click or to focus runs before a key
        // is typed.
        userClick(c);
        QLineEdit* linha = qobject_cast<QLineEdit*>(c);
        // A combo's own line edit is the one selected or moved to its end, so editable lists are
        // typed over like plain boxes.
        if (auto* l = qobject_cast<QComboBox*>(c)) linha = l->lineEdit();
        // A leading '+' means "append". It is stripped and the cursor goes to the end instead of
        // selecting. For example, "+ (corrigido)" typed into a box holding "Dízimo de maio" leaves
        // "Dízimo de maio (corrigido)".
        const bool depois = teclas.startsWith('+');
        if (depois) teclas.remove(0, 1);
        if (linha && depois) linha->end(false);
        else if (linha) linha->selectAll();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(c)) memo->selectAll();
        else if (qobject_cast<QAbstractSpinBox*>(c)) {
            // Reached as by Tab, the day is taken first.
            c->clearFocus();
            c->setFocus(Qt::TabFocusReason);
        }
        c->setFocus(Qt::TabFocusReason); // reached as by Tab: the day taken
        // With nothing to type and no '+', Backspace deletes the selection, which clears a line
        // edit or a memo.
        if (teclas.isEmpty() && !depois) userKey(c->window(), Qt::Key_Backspace);
        // Keys are sent to the window, which delivers them to the box that now has focus.
        userTypes(c->window(), teclas);
    }
    // A key of the screen's toolbar, else the button of that name.
    void clicar(const QString& nome) { clickKey(tela, nome); }
    // The checks run in a fixed order: a click wins over a choice, and a choice wins over typing.
    // An entry with neither `clique` nor `escolha` is typed, even when `teclas` is empty.
    void mudar(const Mudanca& m)
    {
        if (m.clique) clicar(m.caixa);
        else if (!m.escolha.isEmpty()) escolher(m.caixa, m.escolha);
        else digitar(m.caixa, m.teclas);
    }
    // Saved through the screen, with Yes to its question.
    void salvar(const QString& tecla = "Salvar")
    {
        // Two answers are queued, Yes for the confirmation and OK for a message after it. The
        // texts shown are recorded for the checks that follow.
        prompter.answers = {AnswerYes, AnswerOk};
        clicar(tecla);
        // Lets the screen finish the work queued by the save before anything reads the result.
        QApplication::processEvents();
    }
    // Saved with Yes to its one question, then the screen cleared for the row to be found again.
    void salvarENovo(const QString& pergunta)
    {
        salvar();
        // Exactly one question must have been shown. A second message, or none, is a fatal
        // failure, which each Passo checks with HasFatalFailure before going on.
        ASSERT_EQ(prompter.texts(), QStringList{pergunta});
        // Cleared so that the test's later check, that nothing was asked before the changes,
        // starts from an empty record.
        prompter.clear();
        // The screen is reset with Novo, so the row is then loaded back through its list, the
        // route the case names.
        clicar("Novo");
    }
    // Null until abrir runs. livroFiscal assigns it directly, because the screen it uses is opened
    // by another dialog's OK.
    QWidget* tela = nullptr;
};

// gtest prints parameters through this in failure output. Only the screen and the route are
// written.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.tela.toStdString() << " (" << c.rota.toStdString() << ")"; }

// Shared by the seeding, the typing and the expectations, so the name typed, chosen and stored is
// one string.
const QString kPedro = QStringLiteral("PEDRO DE SOUZA");
// Bound as a parameter in the supplier's INSERT, so its apostrophe never sits inside the SQL text.
const QString kSantana = QStringLiteral("SANT'ANA MATERIAIS");

// The chart of accounts, a supplier, a member: what the treasury's payee lists and account codes read.
void cadastrosDaTesouraria()
{
    // Three chart accounts: 010101 and 010113 of type Entrada with TIPOID 1, and 020202 of type
    // Saida with TIPOID 0. The codes chosen in lists below are these CODTEXTO values.
    db::execute(DataFile::Main,
                "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (10101, '010101', 'DÍZIMOS', "
                "'Entrada', 1), (20202, '020202', 'ALUGUEL', 'Saida', 0), (10113, '010113', 'DIZIMOS OBREIROS', "
                "'Entrada', 1)");
    // Supplier COD 7. Its CPF, ie and telefone are the values doFornecedor expects the supplier
    // list to copy into the row.
    db::execute(DataFile::Main,
                "INSERT INTO fornecedor (COD, CODTEXTO, nome, CPF, ie, telefone) VALUES (7, '0007', ?, "
                "'123.456.789-00', 'IE-77', '(11) 4444-2222')",
                {kSantana});
}

// What the supplier chosen from its list gives a receipt-style row and its posting.
Esperado doFornecedor(bool postagem)
{
    // The supplier's columns as the row stores them: CPF into cic, ie into rg, telefone into fone
    // and COD 7 into ficha2, besides the name.
    Esperado e{{"nome", kSantana},         {"cic", "123.456.789-00"}, {"rg", "IE-77"},
               {"fone", "(11) 4444-2222"}, {"ficha2", "7"},           {"codcredorpg", "1400000007"}};
    // With a posting, the supplier also fills the pagar row's payee fields; its code 7 appears in
    // both codcredor and codcredortexto.
    if (postagem)
        e += Esperado{{"pagar.credor", kSantana},
                      {"pagar.codcredor", "7"},
                      {"pagar.codcredortexto", "7"},
                      {"pagar.codcredorpg", "1400000007"}};
    return e;
}

// A date typed into the date box: the row's three date fields and, with a posting, its three dates.
Esperado daData(bool postagem)
{
    // The date typed as 10062026 is expected twice as dd/MM/yyyy and once in words.
    Esperado e{
        {"VENCIMENTO", "10/06/2026"}, {"vencimentodt", "10/06/2026"}, {"vencimentotexto", "10 de junho de 2026"}};
    // The posting stores dates as yyyy-MM-dd. Its due, payment and report dates all take the one
    // typed date.
    if (postagem)
        e += Esperado{{"pagar.vencimento", "2026-06-10"},
                      {"pagar.pagamento", "2026-06-10"},
                      {"pagar.vencimentorel", "2026-06-10"}};
    return e;
}

// The rent account chosen by its code, and a name of its own typed beside it.
QList<Mudanca> daConta(bool postagem)
{
    // Choosing 020202 brings in the rent account's type, Saida with TIPOID 0, as seeded in
    // cadastrosDaTesouraria. The code is kept as text on the row.
    Esperado codigo{
        {"COD", "020202"}, {"CODTEXTO", "020202"}, {"tipo", "Saida"}, {"TIPOID", "0"}, {"tipoidtexto", "0"}};
    // The posting keeps the code both as the number 20202 and as the zero-padded text 020202.
    if (postagem)
        codigo += Esperado{
            {"pagar.COD", "20202"}, {"pagar.codtexto", "020202"}, {"pagar.Tipo", "Saida"}, {"pagar.tipoID", "0"}};
    Esperado nome{{"descricao2", "ALUGUEL DO SALÃO"}};
    if (postagem) nome += Esperado{{"pagar.conta", "ALUGUEL DO SALÃO"}};
    // Two changes in this order: the account chosen by its code, then a name of its own typed into
    // txtdescricao2. descricao2 and the posting's conta must hold that typed name.
    return {{"txtcod", {}, "020202", codigo}, {"txtdescricao2", "ALUGUEL DO SALÃO", {}, nome}};
}

// The payment form chosen from its list: Cheque, expected with code 2 on the row and, when there
// is a posting, on the pagar row too.
Mudanca daForma(bool postagem)
{
    Esperado e{{"FORMA", "Cheque"}, {"formacod", "2"}, {"formacodtexto", "2"}};
    if (postagem) e += Esperado{{"pagar.forma", "Cheque"}, {"pagar.formacod", "2"}, {"pagar.formacodtexto", "2"}};
    return {"txtforma", {}, "Cheque", e};
}

// Day, month and year typed over, each expected in the field of the same name exactly as typed;
// the month is stored as its name.
QList<Mudanca> diaMesAno()
{
    return {{"txtdia", "10", {}, {{"dia", "10"}}},
            {"txtmes", "JUNHO", {}, {{"mes", "JUNHO"}}},
            {"txtano", "2026", {}, {{"ano", "2026"}}}};
}

// A daily cash entry as its screen saves it: an inflow of 500 from a payee typed by name, for tithes.
Passo lancamentoDiario(bool saida)
{
    // `saida` picks the outflow account 020202 and the Text1 box; an inflow picks the tithe
    // account 010101 and Text3. The amount is 500 either way.
    return [saida](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        t.abrir("frmlancamentosdiarios");
        t.escolher("txtcod", saida ? "020202" : "010101");
        t.digitar("txtnome", kPedro);
        // Dates are typed as digits only, ddMMyyyy, so 05052026 is 5 May 2026.
        t.digitar("txtvencimento", "05052026");
        t.digitar("txtreferente", "Dízimo de maio");
        t.digitar(saida ? "Text1" : "Text3", "500");
        // The first daily entry is numbered 0001. That is the number kLancamento1 reads the row
        // back by and the doc of its posting.
        t.salvarENovo("Confirma Inclusão dos dados da Ficha 0001 ?");
        // Stops here if the save's question failed, so the reload does not run on a screen left in
        // another state.
        if (::testing::Test::HasFatalFailure()) return;
        // The saved row is loaded back by picking the payee's name in txtnome.
        t.escolher("txtnome", kPedro);
    };
}

// The same entry whose posting was then changed on the payables screen.
Passo lancamentoComContaAlterada()
{
    return [](AlteracoesTesouraria& t) {
        lancamentoDiario(false)(t);
        // Changes only the posting's description, so the entry row in Reciboslancamentos stays as
        // saved while its posting no longer matches it.
        db::execute(DataFile::Main, "UPDATE pagar SET descricao = 'DÍZIMO DE MAIO E JUNHO' WHERE doc = '0001'");
    };
}

// The daily cash entry's boxes changed, with what its row and its posting then hold.
QList<Mudanca> mudancasDoLancamento(bool saida)
{
    // The supplier replaces the typed payee. The posting follows each change, and its expected
    // fields are those of the pagar row with doc 0001.
    QList<Mudanca> m{
        {"txtforn", {}, kSantana, doFornecedor(true)},
        {"txtvencimento", "10062026", {}, daData(true)},
        {"txtreferente",
         "+ (corrigido)",
         {},
         {{"referente", "Dízimo de maio (corrigido)"}, {"pagar.descricao", "Dízimo de maio (corrigido)"}}}};
    // Account, form and the day/month/year boxes come after the date and reference, in the same
    // order as for the other receipt-style screens.
    m += daConta(true);
    m += daForma(true);
    m += diaMesAno();
    // An outflow's 1.234,56 goes into Text1, with Text2 as its words and Text3 expected as "0".
    // The posting stores it negative in valor and valorsaida and positive in valor2.
    if (saida)
        m += Mudanca{"Text1",
                     "1.234,56",
                     {},
                     {{"Text1", "1.234,56"},
                      {"Text2", Extenso("1.234,56")},
                      {"Text3", "0"},
                      {"pagar.valor", "-1.234,56"},
                      {"pagar.valorsaida", "-1.234,56"},
                      {"pagar.valor2", "1.234,56"}}};
    else
        m += Mudanca{"Text3",
                     "600",
                     {},
                     {{"Text3", "600"},
                      {"Text1", "0"},
                      {"pagar.valor", "600,00"},
                      {"pagar.valorentrada", "600,00"},
                      {"pagar.valor2", "600,00"}}};
    // The inflow branch mirrors the outflow: Text3 typed, Text1 expected "0", and the posting's
    // valor, valorentrada and valor2 all "600,00".
    return m;
}

// A receipt or voucher row of the payee typed by name: stored through its screen, then the screen cleared and
// the row loaded again by its payee's name.
Passo vale()
{
    // The same route as the daily entry: the voucher is saved once as number 1, the screen reset,
    // and the row loaded by its payee in TXTNOME.
    return [](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        t.abrir("frmvale");
        t.digitar("TXTNOME", kPedro);
        t.digitar("txtvencimento", "05052026");
        t.digitar("txtreferente", "Adiantamento de viagem");
        t.digitar("txtvalor", "100");
        t.salvarENovo("Confirma Inclusão dos dados do Vale 1 ?");
        if (::testing::Test::HasFatalFailure()) return;
        t.escolher("TXTNOME", kPedro);
    };
}

// One member, Sistema 41, named kPedro. The receipt picks this member from txtmembro, and the
// seeded payables row uses 41 as its payee code.
void umMembro()
{
    db::execute(DataFile::Main,
                "INSERT INTO membros (Sistema, Ficha, nome, cic, rg, fone) VALUES (41, '41', ?, '111.222.333-44', "
                "'RG-41', '(81) 3333-1111')",
                {kPedro});
}

Passo recibo()
{
    // A receipt saved with one line of 500,00 to account 010101. The line is added to the grid by
    // cmdcaditem before the save, so its Itens1 line exists when the row is read back.
    return [](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        umMembro();
        t.abrir("frmrecibos");
        // The receipt's print dialog, shown after the save, is closed.
        t.modal.on("frmrelreciboZervo", [](QWidget* d) { d->close(); });
        // The payee is chosen from the member list here; the reload below goes through TXTNOME
        // instead.
        t.escolher("txtmembro", kPedro);
        t.digitar("txtvencimento", "05052026");
        t.digitar("txtreferente", "Dízimo de maio");
        t.escolher("txtcod", "010101");
        t.digitar("txtvalor", "500");
        // Adds the typed line to the receipt. The refusal cases show that a line left in the boxes
        // without this click stops a change.
        t.clicar("cmdcaditem");
        t.salvarENovo("Confirma Inclusão dos dados da Ficha 1 ?");
        if (::testing::Test::HasFatalFailure()) return;
        // Loaded again by choosing the payee's name in TXTNOME, a different box from the member
        // list used to save it.
        t.escolher("TXTNOME", kPedro);
    };
}

// The boxes a receipt and a voucher share, changed; `antesDoCheque`, the amount a cheque is chosen for.
QList<Mudanca> mudancasComuns(const QList<Mudanca>& antesDoCheque = {})
{
    // The supplier fills rg, cic and fone, and the next three changes type over each of them. The
    // values typed are the ones expected, since later entries override earlier ones.
    QList<Mudanca> m{{"txtforn", {}, kSantana, doFornecedor(false)},
                     {"txtrg", "RG-99", {}, {{"rg", "RG-99"}}},
                     {"txtcic", "999.888.777-66", {}, {{"cic", "999.888.777-66"}}},
                     {"txtfone", "(11) 9999-0000", {}, {{"fone", "(11) 9999-0000"}}},
                     {"txtvencimento", "10062026", {}, daData(false)}};
    m += diaMesAno();
    // `antesDoCheque` sits between the date boxes and the payment form. For a new voucher or
    // receipt, the amount therefore exists when Cheque is chosen.
    m += antesDoCheque;
    m += daForma(false);
    // Bank chosen from its list, then agency and account typed, each stored in its own field as
    // shown.
    m += {{"txtbanco", {}, "Banco do Brasil", {{"banco", "Banco do Brasil"}}},
          {"txtagencia", "0001-9", {}, {{"AGENCIA", "0001-9"}}},
          {"txtconta", "11111-1", {}, {{"conta", "11111-1"}}}};
    return m;
}

// A line typed into the line boxes and added with the green arrow.
QList<Mudanca> linha(const QString& referente, const QString& conta, const QString& valor, const Esperado& depois = {})
{
    // Four changes per line: reference typed, account chosen, amount typed and the add button
    // clicked. Only the click carries expected fields, because the lines and the total are read
    // after it.
    return {
        {"txtreferente", referente}, {"txtcod", {}, conta}, {"txtvalor", valor}, {"cmdcaditem", {}, {}, depois, true}};
}

// A voucher's boxes: a new one takes its amount in "R$", one changed its total.
QList<Mudanca> mudancasDoVale(bool novo)
{
    // A cheque is chosen once the voucher has its amount.
    const Esperado valor{{"Text1", "1.234,56"}, {"Text2", Extenso("1.234,56")}};
    // `novo` decides the amount box: a new voucher types into txtvalor, a changed one into Text1.
    // Both expect Text1 as 1.234,56 and Text2 as its words.
    const Mudanca doValor{novo ? "txtvalor" : "Text1", "1.234,56", {}, valor};
    // A new voucher's amount goes in before the payment form; a changed voucher's is appended
    // later, after the reference.
    QList<Mudanca> m = mudancasComuns(novo ? QList<Mudanca>{doValor} : QList<Mudanca>{});
    m += {{"txtncheque", "3", {}, {{"NcheQue", "3"}}},
          novo ? Mudanca{"txtreferente", "Adiantamento de viagem", {}, {{"referente", "Adiantamento de viagem"}}}
               : Mudanca{"txtreferente", "+ (corrigido)", {}, {{"referente", "Adiantamento de viagem (corrigido)"}}}};
    if (!novo) m += doValor;
    m += daConta(false);
    return m;
}

// A receipt's boxes and its lines: the lines stored are the grid's, the total their sum. One changed keeps its
// line of 500,00 and has one more; a new one has both added.
QList<Mudanca> mudancasDoRecibo(bool novo)
{
    // A new receipt has its lines, and so its amount, before a cheque is chosen.
    QList<Mudanca> linhas;
    // Only a new receipt adds the 500,00 tithe line here; a changed receipt already has it from
    // recibo().
    if (novo) linhas += linha("Dízimo de maio", "010101", "500");
    // gravado builds `linhas` from Itens1: code, description, reference and value joined by '|',
    // and lines joined by "; ". The total expected is 500,00 + 734,56 = 1.234,56, in Text1 and in
    // words in Text2.
    linhas += linha("Oferta", "020202", "734,56",
                    {{"linhas", "010101|DÍZIMOS|Dízimo de maio|500,00; 020202|ALUGUEL|Oferta|734,56"},
                     {"Text1", "1.234,56"},
                     {"Text2", Extenso("1.234,56")}});
    QList<Mudanca> m = mudancasComuns(novo ? linhas : QList<Mudanca>{});
    // The receipt's cheque number is expected in two fields, NcheQue and NCHEQUEnum.
    m += {{"txtncheque", "3", {}, {{"NcheQue", "3"}, {"NCHEQUEnum", "3"}}}};
    // A changed receipt gets its second line only after the cheque boxes, then has its total typed
    // as the lines sum to.
    if (!novo) m += linhas;
    // The total typed as the lines make it.
    if (!novo) m += Mudanca{"Text1", "1.234,56", {}, {{"Text1", "1.234,56"}}};
    // The reference is typed last, after any line's own reference has been typed into the same
    // box.
    m += Mudanca{"txtreferente", "Dízimo e oferta", {}, {{"referente", "Dízimo e oferta"}}};
    return m;
}

// A minister's tithe entry: stored through its screen for a minister of the list, found again by a click
// in the payee box.
void obreirosEIgrejas()
{
    // Three sectors, and two congregations: JARDIM (COD 5, setor 2) and VILA NOVA (COD 6, setor
    // 3). The change cases expect these codes when a congregation is chosen.
    db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES ('NORTE'), ('SUL'), ('LESTE')");
    db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (5, '5', 'JARDIM', 2), "
                                "(6, '6', 'VILA NOVA', 3)");
    // One minister, Sistema 9, of congregation JARDIM. The ministers' lists on the tithe,
    // payables, fiscal and payroll screens offer this row.
    db::execute(DataFile::Main,
                "INSERT INTO obreiros (Sistema, Ficha, nome, cic, rg, fone, IGREJA, codcong, setor, SETORNOME, "
                "cidadecong, ufcong) VALUES (9, '9', 'JOÃO PASTOR', '222.333.444-55', 'RG-9', '(11) 5555-1111', "
                "'JARDIM', '5', '2', 'SUL', 'SÃO PAULO', 'SP')");
}

Passo dizimoDeObreiro()
{
    return [](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        obreirosEIgrejas();
        t.abrir("frmlancamentosdiariosob");
        t.escolher("txtnome2", "JOÃO PASTOR");
        // The month referred to is typed as MMyyyy. The change case types 062026 and expects
        // referente "06/2026".
        t.digitar("txtmesreferente2", "052026");
        t.digitar("txtvencimento", "05052026");
        // Dinheiro is chosen here, so daForma's Cheque is a real change of the stored form.
        t.escolher("txtforma", "Dinheiro");
        t.digitar("Text3", "300");
        t.salvarENovo("Confirma Inclusão dos dados da Ficha 0001 ?");
        if (::testing::Test::HasFatalFailure()) return;
        // The row is found again by typing the name into the plain line edit and clicking it, the
        // route "clique no favorecido". The cast is asserted because typeText needs a QLineEdit.
        auto* nome = qobject_cast<QLineEdit*>(t.caixa("txtnome"));
        ASSERT_NE(nome, nullptr);
        nome->setFocus();
        typeText(nome, "JOÃO PASTOR");
        userClick(nome);
        // Lets whatever the click sets off finish before the changes begin.
        QApplication::processEvents();
    };
}

QList<Mudanca> mudancasDoDizimoDeObreiro()
{
    // Choosing VILA NOVA expects codcong 6, then TXTCODCONG types 66 over it. LESTE expects setor
    // 3, then TXTSETOR types 33. Since later entries win, codcong is checked as 66 and setor as
    // 33.
    QList<Mudanca> m{{"txtnome",
                      "JOÃO DA SILVA PASTOR",
                      {},
                      {{"nome", "JOÃO DA SILVA PASTOR"}, {"pagar.credor", "JOÃO DA SILVA PASTOR"}}},
                     {"txtrg", "RG-99", {}, {{"rg", "RG-99"}}},
                     {"txtcic", "999.888.777-66", {}, {{"cic", "999.888.777-66"}}},
                     {"txtfone", "(11) 9999-0000", {}, {{"fone", "(11) 9999-0000"}}},
                     {"txtigreja", {}, "VILA NOVA", {{"IGREJA", "VILA NOVA"}, {"codcong", "6"}}},
                     {"TXTCODCONG", "66", {}, {{"codcong", "66"}}},
                     {"txtsetornome", {}, "LESTE", {{"SETORNOME", "LESTE"}, {"setor", "3"}}},
                     {"TXTSETOR", "33", {}, {{"setor", "33"}}},
                     {"TXTCIDADECONG", "CAMPINAS", {}, {{"cidadecong", "CAMPINAS"}}},
                     {"TXTUFCONG", "RJ", {}, {{"ufcong", "RJ"}}},
                     {"txtmesreferente2", "062026", {}, {{"referente", "06/2026"}}},
                     {"txtvencimento", "10062026", {}, daData(true)}};
    // The account, form and amount follow the minister's boxes. An amount of 450 typed in Text3 is
    // stored as "450,00" in the posting's three value fields.
    m += daConta(true);
    m += daForma(true);
    m += Mudanca{
        "Text3",
        "450",
        {},
        {{"Text3", "450"}, {"pagar.valor", "450,00"}, {"pagar.valorentrada", "450,00"}, {"pagar.valor2", "450,00"}}};
    return m;
}

// A screen opened on an empty form, with the chart and the payees its lists read.
Passo novaFicha(const QString& tela)
{
    // Seeds everything the treasury screens' lists read, so one step serves every new-row case
    // that brings no preparation of its own.
    return [tela](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        umMembro();
        obreirosEIgrejas();
        t.abrir(tela);
    };
}

// A new daily cash entry typed in full: the payee from the supplier list, an inflow of "1.234,56".
QList<Mudanca> novoLancamento()
{
    // A new entry typed in full. Unlike the changed entry, Text2 is expected as "." for the inflow
    // and the posting as paid, pago 1.
    QList<Mudanca> m{
        {"txtforn", {}, kSantana, doFornecedor(true)},
        {"txtvencimento", "10062026", {}, daData(true)},
        {"txtreferente", "Oferta do mês", {}, {{"referente", "Oferta do mês"}, {"pagar.descricao", "Oferta do mês"}}}};
    m += daConta(true);
    m += daForma(true);
    m += diaMesAno();
    m += Mudanca{"Text3",
                 "1.234,56",
                 {},
                 {{"Text3", "1.234,56"},
                  {"Text1", "0"},
                  {"Text2", "."},
                  {"pagar.valor", "1.234,56"},
                  {"pagar.valorentrada", "1.234,56"},
                  {"pagar.valor2", "1.234,56"},
                  {"pagar.pago", "1"}}};
    return m;
}

QList<Mudanca> novoDizimoDeObreiro()
{
    // The minister is chosen from txtnome2's list, which is expected to fill nome, ficha2 9 and
    // the posting's payee from the row seeded in obreirosEIgrejas.
    QList<Mudanca> m{
        {"txtnome2",
         {},
         "JOÃO PASTOR",
         {{"nome", "JOÃO PASTOR"}, {"ficha2", "9"}, {"codcredorpg", "1100000009"}, {"pagar.credor", "JOÃO PASTOR"}}}};
    // The minister's boxes typed over what his row gave them.
    for (const Mudanca& x : mudancasDoDizimoDeObreiro())
        if (x.caixa != "txtnome") m += x;
    return m;
}

// A tithe card of every month, and the same card with each box changed.
const char* const kMeses[12] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
// Field names are the month abbreviations, except September, whose field is "Set" with a capital
// S. Index 8 is September, so its amount field is "Set" and its date field "Set1".
QString campoDoMes(int m) { return m == 8 ? QStringLiteral("Set") : QString::fromLatin1(kMeses[m]); }

Passo cartaoDeDizimo(const QString& tabela, const QString& tela)
{
    return [tabela, tela](AlteracoesTesouraria& t) {
        // The card's fixed fields, then twelve pairs added below. The column list and the values
        // list must stay the same length and in the same order.
        QStringList campos{"Sistema", "Ficha", "nome", "registro", "congregacao", "ano", "Total"};
        QVariantList valores{1, "1", "ANA PRIMEIRA", "MEMBRO", "SEDE", "2026", "120"};
        for (int m = 0; m < 12; ++m) {
            campos << campoDoMes(m) << campoDoMes(m) + "1";
            // Each month gets an amount and a date field named with '1' appended: index 0 gives
            // jan "10,00" and jan1 "05/01/2026". arg(m + 1, 2, 10, '0') pads the month to two
            // digits.
            valores << "10,00" << QString("05/%1/2026").arg(m + 1, 2, 10, QChar('0'));
        }
        // Only the ministers' table has status and report-group fields. The two report groups are
        // seeded so that TXTRELATORIO's list can offer GRUPO B.
        if (tabela == "dizimoob") {
            campos << "Status"
                   << "NUMSTATUS"
                   << "NUMSTATUSTXT"
                   << "Relatorio"
                   << "CODRelatorio";
            valores << "ATIVO"
                    << "1"
                    << "1"
                    << "GRUPO A"
                    << "1";
            db::execute(DataFile::Main, "INSERT INTO RELATORIO (Descricao, CODTEXTO) VALUES ('GRUPO A', '1'), "
                                        "('GRUPO B', '2')");
        }
        // The statement is built from the lists: names wrapped in double quotes and joined, and
        // one '?' per column, bound in order.
        db::execute(DataFile::Main,
                    QString("INSERT INTO %1 (\"%2\") VALUES (%3)")
                        .arg(tabela, campos.join("\", \""), QStringList(campos.size(), "?").join(", ")),
                    valores);
        t.abrir(tela);
        // The card is loaded by choosing its number 1 in txtficha, the route "número".
        t.escolher("txtficha", "1");
    };
}

QList<Mudanca> mudancasDoCartao(bool obreiro)
{
    // Name, role, congregation and year changed first; the role comes from a list and is stored in
    // `registro`.
    QList<Mudanca> m{{"txtnome", "ANA SEGUNDA", {}, {{"nome", "ANA SEGUNDA"}}},
                     {"txtcargo", {}, "PASTOR", {{"registro", "PASTOR"}}},
                     {"txtcongregacao", "VILA NOVA", {}, {{"congregacao", "VILA NOVA"}}},
                     {"txtano", "2027", {}, {{"ano", "2027"}}}};
    // Every month's amount becomes 150,00 and its date 20/MM/2027, typed into the box "txt" +
    // abbreviation and the one with '1' appended.
    for (int m2 = 0; m2 < 12; ++m2) {
        Esperado valor{{campoDoMes(m2), "150,00"}};
        // Total is expected only with December's change, as 1800, which is 12 × 150. It is checked
        // once, after every change.
        if (m2 == 11) valor.emplaceBack("Total", "1800");
        m += Mudanca{QString("txt") + kMeses[m2], "150,00", {}, valor};
        const QString data = QString("20/%1/2027").arg(m2 + 1, 2, 10, QChar('0'));
        m += Mudanca{QString("txt") + kMeses[m2] + "1", data, {}, {{campoDoMes(m2) + "1", data}}};
    }
    // Status INATIVO is expected with NUMSTATUS 2, and report group GRUPO B with CODRelatorio 2,
    // the CODTEXTO seeded for it.
    if (obreiro)
        m += {{"TXTSTATUS", {}, "INATIVO", {{"Status", "INATIVO"}, {"NUMSTATUS", "2"}, {"NUMSTATUSTXT", "2"}}},
              {"TXTRELATORIO", {}, "GRUPO B", {{"Relatorio", "GRUPO B"}, {"CODRelatorio", "2"}}}};
    return m;
}

// The chart's groups and sub-accounts, a group shown by its name.
void planoDeContas()
{
    // Two groups in contas, 0001 DESPESAS GERAIS (Saida) and 0002 RECEITAS (Entrada), and one
    // sub-account, LUZ 010001, under group 0001.
    db::execute(DataFile::Main, "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (1, '0001', "
                                "'DESPESAS GERAIS', 'Saida', 0), (2, '0002', 'RECEITAS', 'Entrada', 1)");
    db::execute(DataFile::Main,
                "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID, CODgrupo, codgrupotexto, "
                "DescricaoGRUPO, usuario, datahora) VALUES (10001, '010001', 'LUZ', 'Saida', 0, '0001', '0001', "
                "'DESPESAS GERAIS', 'BIA', '01/05/2026 10:00:00')");
}

Passo conta(const QString& tela, const QString& nome)
{
    // The account is picked by its description in txtdescricao, then cmdgrade is clicked, before
    // any box is changed.
    return [tela, nome](AlteracoesTesouraria& t) {
        planoDeContas();
        t.abrir(tela);
        t.escolher("txtdescricao", nome);
        t.clicar("cmdgrade");
    };
}

// A payable (or receivable) as another day left it, loaded by a click on its line of the list.
Passo contaAPagar(const QString& tela, bool saida, bool comLinha = true)
{
    // Without `comLinha` the screen opens empty, for the new-row cases. With it, one pagar row is
    // seeded and loaded by clicking its first line in DBGrid1.
    return [tela, saida, comLinha](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        planoDeContas();
        umMembro();
        obreirosEIgrejas();
        // A subsidy row for minister 9, seeded alongside the other lists these screens read.
        db::execute(DataFile::Main, "INSERT INTO subsidio (Sistema, Ficha, nome, c2006) VALUES (9, '9', 'JOÃO PASTOR', "
                                    "'1.500,00')");
        if (!comLinha) {
            t.abrir(tela);
            return;
        }
        // The sign follows `saida`: a payable stores valor "-500,00" and valorsaida, a receivable
        // "500,00" and valorentrada. The one of the pair that does not apply is bound as an empty
        // string.
        db::execute(
            DataFile::Main,
            "INSERT INTO pagar (vencimento, descricao, credor, doc, valor, pagamento, pago, vencimentorel, fone, "
            "pagotexto, banco, campo11, campo12, conta, COD, codtexto, Tipo, tipoID, forma, formacod, formacodtexto, "
            "usuario, datahora, codcredor, codcredortexto, chequen, dtcheque, text2, portador, valor2, dia, mes, ano, "
            "valorentrada, valorsaida, codcredorpg, origem, indicador1, indicador2) VALUES ('2026-05-05', 'LUZ DE "
            "MAIO', 'PEDRO', '12', ?, '1000-01-01', 0, '2026-05-05', '.', 'Não', '.', '.', '.', 'DESPESAS GERAIS', 1, "
            "'0001', ?, ?, 'Dinheiro', '1', '1', 'ANA', '2026-05-01', '41', '41', '.', '.', '.', '.', '500,00', '.', "
            "'.', '.', ?, ?, '1300000041', 'PROGRAMACAO', '1', '1')",
            {saida ? "-500,00" : "500,00", saida ? "Saida" : "Entrada", saida ? 0 : 1, saida ? "" : "500,00",
             saida ? "-500,00" : ""});
        t.abrir(tela);
        // A model with at least one row is asserted first. The click then goes to the centre of
        // the first row's column 1 on the viewport, as a user clicks.
        auto* grade = qobject_cast<QAbstractItemView*>(t.caixa("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        ASSERT_GT(grade->model()->rowCount(), 0);
        const QRect linha = grade->visualRect(grade->model()->index(0, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha.center());
        QApplication::processEvents();
    };
}

QList<Mudanca> mudancasDaContaAPagar(bool pagar)
{
    // The payables' change stamps the row with the user and the day of the screen, as their save does.
    Esperado vencimento{{"pagar.vencimento", "2026-06-10"}, {"pagar.vencimentorel", "2026-06-10"}};
    // datahora is expected as today's date in ISO form, taken when the cases are built, so the
    // expectation does not depend on which day the test runs.
    if (pagar) vencimento += Esperado{{"pagar.usuario", "ANA"}, {"pagar.datahora", ptbr::toIso(QDate::currentDate())}};
    // Later entries settle shared fields. txtcod sets Entrada and tipoID 1, then txttipo sets the
    // type last, so a payable is checked as Saida with tipoID 0. The payee is the one typed into
    // txtcredor after txtobreiro.
    QList<Mudanca> m{
        {"txtvencimento", "10062026", {}, vencimento},
        {"txtdescricao", "LUZ DE JUNHO", {}, {{"pagar.descricao", "LUZ DE JUNHO"}}},
        {"txtdoc", "13", {}, {{"pagar.doc", "13"}}},
        {"txtpagamento", "15062026", {}, {{"pagar.pagamento", "2026-06-15"}}},
        {"txtpagotexto", {}, "Sim", {{"pagar.pago", "1"}, {"pagar.pagotexto", "Sim"}}},
        {"txtcod",
         {},
         "010101",
         {{"pagar.codtexto", "010101"},
          {"pagar.COD", "10101"},
          {"pagar.conta", "DÍZIMOS"},
          {"pagar.Tipo", "Entrada"},
          {"pagar.tipoID", "1"}}},
        {"txtdescricao2",
         {},
         "RECEITAS",
         {{"pagar.conta", "RECEITAS"}, {"pagar.codtexto", "0002"}, {"pagar.COD", "2"}}},
        {"txttipo",
         {},
         pagar ? "Saida" : "Entrada",
         {{"pagar.Tipo", pagar ? "Saida" : "Entrada"}, {"pagar.tipoID", pagar ? "0" : "1"}}},
        {"txtfone", "(11) 9999-0000", {}, {{"pagar.fone", "(11) 9999-0000"}}},
        {"txtobreiro",
         {},
         "JOÃO PASTOR",
         {{"pagar.credor", "JOÃO PASTOR"}, {"pagar.codcredor", "9"}, {"pagar.codcredortexto", "9"}}},
        {"txtcredor", "JOÃO DA SILVA PASTOR", {}, {{"pagar.credor", "JOÃO DA SILVA PASTOR"}}},
        {"txtvalor",
         "1.234,56",
         {},
         pagar ? Esperado{{"pagar.valor", "-1.234,56"}, {"pagar.valorsaida", "-1.234,56"}, {"pagar.valor2", "1.234,56"}}
               : Esperado{{"pagar.valor", "1.234,56"}}}};
    if (pagar) {
        // m[9] is the txtobreiro entry, the tenth above, which for a payable also fills
        // codcredorpg. The index must move with it if entries are added or reordered.
        m[9].campos.emplaceBack("pagar.codcredorpg", "1100000009");
        m += {{"txtforma",
               {},
               "Cheque",
               {{"pagar.forma", "Cheque"}, {"pagar.formacod", "2"}, {"pagar.formacodtexto", "2"}}},
              {"txtbanco", {}, "Banco do Brasil", {{"pagar.banco", "Banco do Brasil"}}},
              {"txtchequen", "000123", {}, {{"pagar.chequen", "000123"}}},
              {"txtportador", "CIA DE LUZ", {}, {{"pagar.portador", "CIA DE LUZ"}}},
              {"txtdtcheque", "SAO PAULO", {}, {{"pagar.dtcheque", "SAO PAULO"}}},
              {"txtdia", "10", {}, {{"pagar.dia", "10"}}},
              {"txtmes", "JUNHO", {}, {{"pagar.mes", "JUNHO"}}},
              {"txtano", "2026", {}, {{"pagar.ano", "2026"}}},
              // The words are the amount's, made as the box is clicked: it takes no typing.
              {"Text2", "+", {}, {{"pagar.text2", Extenso("1.234,56") + " XXXXXXXXXXXXXXXXXXXXXXXX"}}}};
    } else {
        // A receivable is paid by Depósito, code 4. The payee is chosen from the congregation
        // list, VILA NOVA with code 6, and its name is then typed over.
        m += {{"txtforma",
               {},
               "Depósito",
               {{"pagar.forma", "Depósito"}, {"pagar.formacod", "4"}, {"pagar.formacodtexto", "4"}}},
              {"txtnomecomp",
               {},
               "VILA NOVA",
               {{"pagar.credor", "VILA NOVA"}, {"pagar.codcredor", "6"}, {"pagar.codcredortexto", "6"}}},
              {"txtcredor", "VILA NOVA DO SUL", {}, {{"pagar.credor", "VILA NOVA DO SUL"}}}};
    }
    return m;
}

// The question has two spaces on each side of the dash and before the '?', and it must match the
// recorded text exactly.
QString kPerguntaDaFicha(const QString& ficha) { return "Confirma a Alteração da Ficha  -  " + ficha + "  ?"; }
// The question for number 0001, the numbering of the daily entries and the ministers' tithe
// entries.
const QString kPerguntaDaFicha1 = kPerguntaDaFicha("0001");
// The refusal names the shown row twice. For example, kNumeroNaoSeAltera("1") says the change is
// of row 1 and asks for the number to go back to 1.
QString kNumeroNaoSeAltera(const QString& ficha)
{
    return "O número da ficha não se altera: a alteração é da ficha mostrada (" + ficha + "). Volte o número a " +
           ficha + ", ou escolha na lista a ficha que quer alterar.";
}
QString kCodigoNaoSeAltera(const QString& codigo)
{
    return "O código da conta não se altera: a alteração é da conta mostrada (" + codigo + "). Volte o código a " +
           codigo + ", ou escolha na lista a conta que quer alterar.";
}
// `onde` completes the sentence, as "no vale" or "no recibo".
QString kLinhaPorIncluir(const QString& onde)
{
    return "Há uma linha digitada que não está " + onde +
           ": inclua-a com a seta verde (o Total passa a contá-la) ou apague o valor e a conta antes de alterar.";
}

// A minister's subsidy account, found by its number; or none, the screen at "Novo".
Passo subsidio(bool comConta = true)
{
    // Without an account, the screen is opened and reset with Novo for a new row. With one, a row
    // numbered 1 is seeded and chosen in txtficha.
    return [comConta](AlteracoesTesouraria& t) {
        obreirosEIgrejas();
        // VILA NOVA gets a city, state and sector name, so that choosing it in txtigreja fills all
        // of them, as mudancasDoSubsidio expects.
        db::execute(DataFile::Main, "UPDATE congregacao SET cidade = 'CAMPINAS', uf = 'SP', SETORNOME = 'LESTE' "
                                    "WHERE COD = 6");
        if (!comConta) {
            t.abrir("frmsubsidio");
            t.clicar("Novo");
            return;
        }
        // The fixed fields first, then twelve amount columns added by the loop. Column names and
        // values are paired by position.
        QStringList campos{"Sistema", "Ficha", "nome",      "registro",   "regnum", "IGREJA", "Funcao",
                           "codcong", "setor", "SETORNOME", "cidadecong", "ufcong", "usuario"};
        QVariantList valores{1,   "1", "JOÃO PASTOR", "PASTOR",    "1",  "JARDIM", "DIRIGENTE",
                             "5", "2", "SUL",         "SÃO PAULO", "SP", "BIA"};
        // Four prefixes by three years gives twelve amount fields, CA2006 through cs2008, each
        // seeded as "100,00".
        for (const char* c : {"CA", "c", "d", "cs"})
            for (const char* ano : {"2006", "2007", "2008"}) {
                campos << c + QString(ano);
                valores << "100,00";
            }
        db::execute(DataFile::Main,
                    QString("INSERT INTO subsidio (%1) VALUES (%2)")
                        .arg(campos.join(", "), QStringList(campos.size(), "?").join(", ")),
                    valores);
        t.abrir("frmsubsidio");
        t.escolher("txtficha", "1");
    };
}

QList<Mudanca> mudancasDoSubsidio()
{
    // Choosing PRESBITERO is expected to set regnum 3 and to stamp usuario with the logged-in
    // user.
    QList<Mudanca> m{
        {"TXTREGISTRO", {}, "PRESBITERO", {{"registro", "PRESBITERO"}, {"regnum", "3"}, {"usuario", "ANA"}}},
        {"TXTNOME", "JOÃO SEGUNDO", {}, {{"nome", "JOÃO SEGUNDO"}}},
        {"txtigreja",
         {},
         "VILA NOVA",
         {{"IGREJA", "VILA NOVA"},
          {"codcong", "6"},
          {"setor", "3"},
          {"SETORNOME", "LESTE"},
          {"cidadecong", "CAMPINAS"},
          {"ufcong", "SP"}}},
        {"txtfuncao", "TESOUREIRO", {}, {{"Funcao", "TESOUREIRO"}}}};
    // Each year's amounts, typed as "1500" and stored as amounts.
    for (const char* c : {"CA", "c", "d", "cs"})
        for (const char* ano : {"2006", "2007", "2008"})
            m += Mudanca{"txt" + QString(c).toLower() + ano, "1500", {}, {{c + QString(ano), "1.500,00"}}};
    return m;
}

// An entry of the missions' book, chosen in its list.
Passo missao()
{
    // One missions row, read back by rowid 1, loaded by clicking its first row's column 1 in
    // DBGrid1, here a QTableWidget.
    return [](AlteracoesTesouraria& t) {
        db::execute(DataFile::Main, "INSERT INTO missao (vencimento, descricao, credor, doc, valor) VALUES "
                                    "('2006-05-05', 'OFERTA DE MISSÕES', '77', '500,00', '0,00')");
        t.abrir("frmmissao");
        auto* grade = qobject_cast<QTableWidget*>(t.caixa("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        ASSERT_GT(grade->rowCount(), 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 1)).center());
        QApplication::processEvents();
    };
}

// Typed values and their stored forms: the date 100606 is ddMMyy and is stored as 2006-06-10, and
// "1234,5" typed in doc becomes "1.234,50".
const QList<Mudanca> kMudancasDaMissao = {
    {"txtvencimento", "100606", {}, {{"vencimento", "2006-06-10"}}},
    {"txtdescricao", "OFERTA PARA A AFRICA", {}, {{"descricao", "OFERTA PARA A AFRICA"}}},
    {"txtcredor", "78", {}, {{"credor", "78"}}},
    {"txtdoc", "1234,5", {}, {{"doc", "1.234,50"}}},
    {"txtvalor", "10", {}, {{"valor", "10,00"}}}};

// The chart's groups for a new group or sub-account, the screen at "Novo" (a sub-account under its group).
Passo novaConta(const QString& tela)
{
    // A sub-account's group is chosen before Novo, so frmcontas1 picks group 0002 first. The group
    // screen goes straight to cmdnovo.
    return [tela](AlteracoesTesouraria& t) {
        planoDeContas();
        t.abrir(tela);
        if (tela == "frmcontas1") t.escolher("txtdescricaogrupo", "0002");
        t.clicar("cmdnovo");
    };
}

// A tithe card typed in full at the number "Novo" proposes.
Passo novoCartao(const QString& tela)
{
    // The report groups are seeded for the ministers' card's TXTRELATORIO list, and the
    // congregations and minister for its other lists.
    return [tela](AlteracoesTesouraria& t) {
        db::execute(DataFile::Main, "INSERT INTO RELATORIO (Descricao, CODTEXTO) VALUES ('GRUPO A', '1'), "
                                    "('GRUPO B', '2')");
        obreirosEIgrejas();
        t.abrir(tela);
        // A minister's card takes his number, found by his name.
        if (tela == "frmdizimosOb") t.escolher("TXTNOME2", "JOÃO PASTOR");
        else t.clicar("Novo");
    };
}

// A payroll card of a minister, found by its name.
Passo folha(bool comCartao = true)
{
    // Without `comCartao`, the payroll screen opens with no card loaded, for the new-card case.
    return [comCartao](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        obreirosEIgrejas();
        // A second minister, Sistema 10, so TXTNOME2's list has another entry to choose in the
        // change.
        db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (10, '10', 'JOSÉ MINISTRO')");
        // One payroll card numbered 1 in CODFOLHA, of minister 9. It is read back by CODFOLHA.
        if (comCartao)
            db::execute(DataFile::Main,
                        "INSERT INTO folha (SALARIOBASE, CODFOLHA, CODFOLHANUM, OBREIRO, OBREIRO2, nome, endereco, "
                        "bairro, cidade, uf, CPF, rg, folha, CODFOLHA2, contacontabil, contacontabildesc, banco, "
                        "AGENCIA, conta, SUBSIDIO, CONDUCAO, VALE, DIZIMO, Total, FORMA, CODFORMA, NOMINAL, Extenso, "
                        "Adiantamento) VALUES ('465,00', '1', 1, '9', '1100000009', 'JOÃO PASTOR', 'RUA A, 1', "
                        "'CENTRO', 'SÃO PAULO', 'SP', '111', '222', 'FUNCIONARIOS', '2', '010101', 'DÍZIMOS', "
                        "'Bradesco', '0001', '1111-1', '1.000,00', '100,00', '0,00', '100,00', '600,00', "
                        "'Dinheiro', '1', 'JOÃO PASTOR', 'SEISCENTOS REAIS', '400,00')");
        t.abrir("FRMFOLHA");
        // The card is loaded by choosing the minister's name in TXTNOME, the route "nome".
        if (comCartao) t.escolher("TXTNOME", "JOÃO PASTOR");
        QApplication::processEvents();
    };
}

// The card's boxes changed in the order the pay is worked out in: each amount box typed over what entering
// it worked out.
QList<Mudanca> mudancasDaFolha()
{
    // Choosing the second minister expects OBREIRO 10. The next two entries type over OBREIRO and
    // OBREIRO2, and their values are the ones checked. Whole amounts typed, such as 2000, are
    // expected as "2.000,00"; the typed total 1.220,00 is expected with totalnum 1220.
    return {{"TXTNOME", "JOÃO DA SILVA PASTOR", {}, {{"nome", "JOÃO DA SILVA PASTOR"}}},
            {"TXTNOME2", {}, "JOSÉ MINISTRO", {{"OBREIRO", "10"}, {"OBREIRO2", "1100000010"}}},
            {"TXTOBREIRO", "11", {}, {{"OBREIRO", "11"}}},
            {"TXTOBREIRO2", "1100000011", {}, {{"OBREIRO2", "1100000011"}}},
            {"txtsalariobase", "1.234,56", {}, {{"SALARIOBASE", "1.234,56"}}},
            {"TXTENDERECO", "RUA B, 2", {}, {{"endereco", "RUA B, 2"}}},
            {"TXTBAIRRO", "VILA", {}, {{"bairro", "VILA"}}},
            {"TXTCIDADE", "CAMPINAS", {}, {{"cidade", "CAMPINAS"}}},
            {"TXTUF", "RJ", {}, {{"uf", "RJ"}}},
            {"TXTCPF", "333", {}, {{"CPF", "333"}}},
            {"TXTRG", "444", {}, {{"rg", "444"}}},
            {"TXTFOLHA", {}, "FUNCIONARIOS", {{"folha", "FUNCIONARIOS"}, {"CODFOLHA2", "2"}}},
            {"TXTCODFOLHA2", "22", {}, {{"CODFOLHA2", "22"}}},
            {"TXTCONTACONTABIL", {}, "020202", {{"contacontabil", "020202"}, {"contacontabildesc", "ALUGUEL"}}},
            {"txtcontacontabildesc", {}, "DÍZIMOS", {{"contacontabil", "010101"}, {"contacontabildesc", "DÍZIMOS"}}},
            {"TXTBANCO", {}, "Itaú", {{"banco", "Itaú"}}},
            {"TXTAGENCIA", "0002", {}, {{"AGENCIA", "0002"}}},
            {"TXTCONTA", "2222-2", {}, {{"conta", "2222-2"}}},
            {"TXTSUBSIDIO", "2000", {}, {{"SUBSIDIO", "2.000,00"}}},
            {"TXTCONDUCAO", "150", {}, {{"CONDUCAO", "150,00"}}},
            {"TXTVALE", "50", {}, {{"VALE", "50,00"}}},
            {"TXTDIZIMO", "180,00", {}, {{"DIZIMO", "180,00"}}},
            {"txtadiantamento", "700,00", {}, {{"Adiantamento", "700,00"}}},
            {"TXTTOTAL", "1.220,00", {}, {{"Total", "1.220,00"}, {"totalnum", "1220"}}},
            {"TXTFORMA", {}, "Cheque", {{"FORMA", "Cheque"}, {"CODFORMA", "2"}}},
            {"TXTCODFORMA", "22", {}, {{"CODFORMA", "22"}}},
            {"TXTNOMINAL", "JOÃO DA SILVA", {}, {{"NOMINAL", "JOÃO DA SILVA"}}},
            {"TXTEXTENSO", "HUM MIL DUZENTOS E VINTE REAIS", {}, {{"Extenso", "HUM MIL DUZENTOS E VINTE REAIS"}}}};
}

// A Bible-school registration as the desk stored it another day, found by its name.
Passo inscricao()
{
    // One registration, number 1, in the school's own file, loaded by choosing its client's name
    // in txtnome.
    return [](AlteracoesTesouraria& t) {
        db::execute(
            DataFile::School,
            "INSERT INTO itens1 (orcamento, norcamento, cliente, Descricao, Qtde, preco, valortotal, totalcupom, "
            "fone, endereco, Sexo, nascimento, profissao, cargo, cargoid, CPF, rg, bairro, cep, cidade, email, "
            "IGREJA, dirige, congregacao, caravana, qual, pagamento, sinal, saldo, avista, pag1, pag2, pag3, "
            "obs, caravanacod, materialcod, material, parcelas, datapar, uf) VALUES (1, '1', 'PEDRO', 'PACOTE "
            "COMPLETO', '1', '300,00', '300,00', '300,00', '(11) 1111-1111', 'RUA A, 1', 'MASC', '15/03/1970', "
            "'PEDREIRO', 'Membro', '6', '111', '222', 'CENTRO', '01310100', 'SÃO PAULO', 'p@x.com', 'SEDE', "
            "'NÃO', 'JARDIM', 'NÃO', '.', 'A Receber', '100,00', '200,00', '.', '__/__/____', '__/__/____', "
            "'__/__/____', '.', '0', '0', 'Não', '2', '05/03/2007', 'SP')");
        t.abrir("frmcupom");
        t.escolher("txtnome", "PEDRO");
    };
}

// The registration's boxes, each changed; its package line is the desk's own (its price, amount, total).
QList<Mudanca> mudancasDaInscricao()
{
    // Each entry lists only the field its box writes. valortotal and totalcupom are not listed, so
    // they must keep their stored 300,00 after quantity and price are changed.
    return {{"txtsexo", {}, "Fem", {{"Sexo", "Fem"}}},
            {"txtnascimento", "20041980", {}, {{"nascimento", "20/04/1980"}}},
            {"TXTPROFISSAO", "PINTOR", {}, {{"profissao", "PINTOR"}}},
            {"txtcargo", {}, "Diacono", {{"cargo", "Diacono"}, {"cargoid", "4"}}},
            {"txtregnum", "44", {}, {{"cargoid", "44"}}},
            {"txtcpf", "333", {}, {{"CPF", "333"}}},
            {"txtrg", "444", {}, {{"rg", "444"}}},
            {"txtendereco", "RUA B, 2", {}, {{"endereco", "RUA B, 2"}}},
            {"txtcep", "01310200", {}, {{"cep", "01310200"}}},
            {"txtcidade", "CAMPINAS", {}, {{"cidade", "CAMPINAS"}}},
            {"txtbairro", "VILA", {}, {{"bairro", "VILA"}}},
            {"TXTUF", "RJ", {}, {{"uf", "RJ"}}},
            {"txtemail", "q@x.com", {}, {{"email", "q@x.com"}}},
            {"txttelefone", "(11) 2222-2222", {}, {{"fone", "(11) 2222-2222"}}},
            {"txtigreja", "VILA NOVA", {}, {{"IGREJA", "VILA NOVA"}}},
            {"txtdirige", {}, "SIM", {{"dirige", "SIM"}}},
            {"txtcongregacao", "LESTE", {}, {{"congregacao", "LESTE"}}},
            {"txtcaravana", {}, "SIM", {{"caravana", "SIM"}, {"caravanacod", "1"}}},
            {"txtcaravanacod", "11", {}, {{"caravanacod", "11"}}},
            {"txtqual", "ÔNIBUS DO JOÃO", {}, {{"qual", "ÔNIBUS DO JOÃO"}}},
            {"txtmaterial", "Sim", {}, {{"material", "Sim"}}},
            {"txtmaterialcod", "1", {}, {{"materialcod", "1"}}},
            {"txtobs", "CHEGA NO SÁBADO", {}, {{"obs", "CHEGA NO SÁBADO"}}},
            {"txtquantidade", "2", {}, {{"Qtde", "2"}}},
            {"txtpreco", "150", {}, {{"preco", "150,00"}}},
            {"txtpagamento", {}, "Cheque Pre", {{"pagamento", "Cheque Pre"}}},
            {"txtsinal", "120", {}, {{"sinal", "120,00"}}},
            {"txtsaldo", "180", {}, {{"saldo", "180,00"}}},
            {"txtavista", "10", {}, {{"avista", "10,00"}}},
            {"txtnumeroparcelas", {}, "3", {{"parcelas", "3"}}},
            {"txtdatacon", "10042007", {}, {{"datapar", "10/04/2007"}}},
            {"txt1pag", "10032007", {}, {{"pag1", "10/03/2007"}}},
            {"txt2pag", "10042007", {}, {{"pag2", "10/04/2007"}}}};
}

// The desk at a new registration, with its package on file.
Passo novaInscricao()
{
    return [](AlteracoesTesouraria& t) {
        // The package on file, priced 150,00, which the new registration's line takes.
        db::execute(DataFile::School,
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (1, 'PACOTE "
                    "COMPLETO', '150,00', 50, '4,00', 'O curso inteiro')");
        t.abrir("frmcupom");
        // A click in the empty CEP box is told that an empty code is refused: the code typed once, the message
        // answered; the table types it again.
        t.prompter.answers = {AnswerOk};
        t.digitar("txtcep", "01310200");
        // Cleared so that the test's check that nothing was asked before the changes starts empty.
        t.prompter.clear();
    };
}

// A new registration typed in full: its name, its package line taken by OK, then every box as a change types it.
QList<Mudanca> novaInscricaoDigitada()
{
    // The package line is added by clicking cmdCadItem: quantity 2 × price 150 gives valortotal
    // and totalcupom of 300,00.
    QList<Mudanca> m{{"txtnome", "PEDRO", {}, {{"cliente", "PEDRO"}}},
                     {"txtdescricao", {}, "PACOTE COMPLETO", {{"Descricao", "PACOTE COMPLETO"}}},
                     {"txtquantidade", "2", {}, {{"Qtde", "2"}}},
                     {"txtpreco", "150", {}, {{"preco", "150,00"}}},
                     {"cmdCadItem", {}, {}, {{"valortotal", "300,00"}, {"totalcupom", "300,00"}}, true}};
    for (const Mudanca& d : mudancasDaInscricao())
        if (!QStringList{"txtquantidade", "txtpreco"}.contains(d.caixa)) m += d;
    return m;
}

// A line of the fiscal book, kept for the church chosen on its way in, found by a click on its line.
Passo livroFiscal(bool comLinha = true)
{
    return [comLinha](AlteracoesTesouraria& t) {
        cadastrosDaTesouraria();
        obreirosEIgrejas();
        umMembro();
        // VILA NOVA gets the sector name LESTE, which the change case expects in `setor` when the
        // congregation is chosen.
        db::execute(DataFile::Main, "UPDATE congregacao SET SETORNOME = 'LESTE' WHERE COD = 6");
        t.abrir("frmentidade");
        // The entity chosen is the church name held in Settings, so the case follows whatever name
        // the settings carry.
        t.escolher("txtentidade", Settings::instance().value("church_name"));
        t.escolher("txtsetornome", "NORTE");
        t.clicar("cmdok");
        // The fiscal screen is opened by the entity dialog's OK, not by abrir, so `tela` is taken
        // from the registry and must be showing.
        t.tela = ScreenRegistry::instance().loaded("frmfiscal");
        ASSERT_TRUE(t.tela && t.tela->isVisible());
        // The new-row case stops here, on the empty fiscal screen.
        if (!comLinha) return;
        t.digitar("txtData", "05052026");
        t.escolher("txtconta", "010101");
        t.escolher("txtnomecomp", "JARDIM");
        t.digitar("txthistorico", "DÍZIMOS DE MAIO");
        t.digitar("txtentrada", "500");
        // A line of 500 on 5 May is saved, then loaded back by clicking the first grid row at
        // column 3.
        t.clicar("Salvar");
        auto* grade = qobject_cast<QAbstractItemView*>(t.caixa("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        ASSERT_GT(grade->model()->rowCount(), 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, 3)).center());
        QApplication::processEvents();
    };
}

QList<Mudanca> mudancasDoLivroFiscal()
{
    // txtdescricao2's choice is expected to set conta 010113, and txtconta then chooses the same
    // code. The later entry of 600 supplies the "600,00" that the date's entries expect in June's
    // block, since everything is checked after the last change.
    return {
        {"txtData",
         "10062026",
         {},
         // The line moves from May's block to June's.
         {{"data", "2026-06-10"},
          {"data2", "2026-06-10"},
          {"jun08", "10/06/2026"},
          {"jun08vrent", "600,00"},
          {"jun08vrsaida", "0,00"},
          {"mai08", ""},
          {"mai08vrent", ""},
          {"mai08vrsaida", ""}}},
        {"txtdescricao2",
         {},
         "DIZIMOS OBREIROS",
         {{"conta", "010113"}, {"descricao2", "DIZIMOS OBREIROS"}, {"contanum", "10113"}}},
        {"txtconta", {}, "010113", {{"conta", "010113"}}},
        {"txthistorico", "DÍZIMOS DE JUNHO", {}, {{"historico", "DÍZIMOS DE JUNHO"}}},
        {"txtentrada", "600", {}, {{"entrada", "600,00"}}},
        {"txtnomecomp",
         {},
         "VILA NOVA",
         {{"congregacao", "VILA NOVA"}, {"codcongtxt", "6"}, {"codcong", "6"}, {"codsetor", "3"}, {"setor", "LESTE"}}},
        {"txtnome2", {}, "JOÃO PASTOR", {{"LABEL11", "9"}, {"LABEL12", "1100000009"}}},
        {"label10", "JOÃO DA SILVA", {}, {{"LABEL10", "JOÃO DA SILVA"}}},
        {"txtconferido", {}, "JOÃO PASTOR", {{"conferido", "JOÃO PASTOR"}}},
        {"txtcodconferido", "99", {}, {{"codconferido", "99"}}},
        {"txtdataconf", "15062026", {}, {{"dataconf", "15/06/2026"}}}};
}

// A congregation's monthly report typed in full and saved with its OK.
Passo relatorioMensal()
{
    // The congregation JARDIM gets the sector name SUL before the monthly report screen opens.
    return [](AlteracoesTesouraria& t) {
        obreirosEIgrejas();
        db::execute(DataFile::Main, "UPDATE congregacao SET SETORNOME = 'SUL' WHERE COD = 5");
        t.abrir("frmlancamentos");
    };
}

// txtsede's entry carries the derived values. saldo 3.000,00 is 3.500 − 400 − 50 − 30 − 20, and
// the posting's valor takes that balance.
const QList<Mudanca> kRelatorioMensal = {
    // The congregation by its code: its number, name and sector follow, and go with the report and its posting.
    {"txtcod2", "5", {}, {{"pagar.credor", "JARDIM"}, {"pagar.codcredorpg", "1200000005"}}},
    {"txtcod", "55", {}, {{"pagar.doc", "55"}, {"pagar.codcredor", "55"}, {"pagar.codcredortexto", "55"}}},
    {"txtsetor", "9", {}, {{"setor", "9"}}},
    {"txtsetornome", "NORTE", {}, {{"SETORNOME", "NORTE"}}},
    {"txtconta",
     "010202",
     {},
     {{"conta", "010202"}, {"contacod", "010202"}, {"pagar.codtexto", "010202"}, {"pagar.COD", "10202"}}},
    {"txtnomeconta", "RELATÓRIOS", {}, {{"nomeconta", "RELATÓRIOS"}, {"pagar.conta", "RELATÓRIOS"}}},
    {"txtdatalan",
     "10062010",
     {},
     {{"datalanc", "2010-06-10"},
      {"codcon", "5"},
      {"codcontxt", "5"},
      {"cong", "JARDIM"},
      {"pagar.vencimento", "2010-06-10"}}},
    {"txtreferente", "052010", {}, {{"referente", "05/2010"}, {"REFERENTE2", "505/2010"}}},
    {"txtano", "2010", {}, {{"ano", "2010"}}},
    {"TXTENTRADA", "3500", {}, {{"entrada", "3.500,00"}}},
    {"TXTSAIDA", "400", {}, {{"saida", "400,00"}}},
    {"txtretiro", "50", {}, {{"retiro", "50,00"}}},
    {"txtapropriacao", "30", {}, {{"apropriacao", "30,00"}}},
    {"txtsede", "20", {}, {{"sede", "20,00"}, {"saldo", "3.000,00"}, {"media", "85,71"}, {"pagar.valor", "3.000,00"}}},
    {"txtforma", {}, "Cheque", {{"FORMA", "Cheque"}, {"formacod", "2"}}},
    {"txtformacod", "22", {}, {{"formacod", "22"}}},
    {"txtbanco", {}, "Itaú", {{"banco", "Itaú"}}},
    {"txtchequen", "123", {}, {{"chequen", "123"}}},
    {"txtportador", "FULANO", {}, {{"portador", "FULANO"}}},
    {"txtdtcheque", "10062010", {}, {{"dtcheque", "10/06/2010"}}},
    {"txtdin", "1000", {}, {{"din", "1.000,00"}}},
    {"txtcheque", "1500", {}, {{"cheque", "1.500,00"}}},
    {"txtpre", "200", {}, {{"pre", "200,00"}}},
    {"txtvales", "100", {}, {{"vales", "100,00"}}},
    {"txtdep", "200", {}, {{"dep", "200,00"}}},
    {"txtdesc1", "TUDO CONFERIDO", {}, {{"desc1", "TUDO CONFERIDO"}}},
    {"txtdesc2", "NADA A DECLARAR", {}, {{"desc2", "NADA A DECLARAR"}}}};

// An accounting entry typed in full: both accounts by code, or by name, on the day typed.
Passo lancamentoContabil(const QString& tela)
{
    // Two accounting accounts: 11 CAIXA, account 1.1.1 in family 1, and 21 FORNECEDORES, account
    // 2.1.1 in family 2.
    return [tela](AlteracoesTesouraria& t) {
        db::execute(DataFile::Main,
                    "INSERT INTO planocontascontabil (cred, Descricao, conta, familia, codfamilia) VALUES ('11', "
                    "'CAIXA', '1.1.1', 'DISPONIVEL', '1'), ('21', 'FORNECEDORES', '2.1.1', 'PASSIVO', '2')");
        t.abrir(tela);
    };
}

// The debit side comes from the first pick and the credit side from the second. A value typed as
// 1.234,56 is stored positive as credit and negative as debit.
const QList<Mudanca> kLancamentoContabil = {
    {"txtData", "10062026", {}, {{"data", "2026-06-10"}, {"datarel", "10/06/2026"}}},
    {"txtconta",
     {},
     "11",
     {{"contadebito", "1.1.1"},
      {"contadebitonum", "1.1.1"},
      {"contadebitored", "11"},
      {"contadebitodesc", "CAIXA"},
      {"familiadebito", "DISPONIVEL"},
      {"codfamiliadebito", "1"}}},
    {"txtdescricao2", {}, "CAIXA", {{"contadebitodesc", "CAIXA"}}},
    {"Combo2",
     {},
     "FORNECEDORES",
     {{"contacredito", "2.1.1"},
      {"contacreditonum", "2.1.1"},
      {"contacreditored", "21"},
      {"contacreditodesc", "FORNECEDORES"},
      {"familiacredito", "PASSIVO"},
      {"codfamiliacredito", "2"}}},
    {"Combo1", {}, "21", {{"contacreditored", "21"}}},
    {"txthistorico", "PAGAMENTO DE FORNECEDOR", {}, {{"Historico", "PAGAMENTO DE FORNECEDOR"}}},
    {"txtentrada", "1.234,56", {}, {{"valorcredito", "1.234,56"}, {"valordebito", "-1.234,56"}}}};

// Where a row is read back: its table, the field and value it is found by, and its posting's doc.
struct Onde {
    // `postagem` stays empty when the row posts nothing, and gravado then reads no pagar row.
    QString tabela, chave, valor, postagem = {};
};

// Aggregate-initialises the first six fields, then copies where the row is read back from the
// Onde. `tipo` keeps its default, Alteracao.
Caso alteracao(const QString& tela, const QString& rota, Passo preparar, const QList<Mudanca>& m, const QString& gravar,
               const QStringList& perguntas, const Onde& o)
{
    Caso c{tela, rota, std::move(preparar), m, gravar, perguntas};
    c.tabela = o.tabela;
    c.chave = o.chave;
    c.valorDaChave = o.valor;
    c.postagem = o.postagem;
    return c;
}
// The usual single-question form, wrapped into a one-element list.
Caso alteracao(const QString& tela, const QString& rota, Passo preparar, const QList<Mudanca>& m, const QString& gravar,
               const QString& pergunta, const Onde& o)
{
    return alteracao(tela, rota, std::move(preparar), m, gravar, QStringList{pergunta}, o);
}
// A save with its question (none when empty).
Caso inclusao(const QString& tela, const QList<Mudanca>& m, const QString& pergunta, const Onde& o, Passo preparar = {},
              const QString& gravar = "Salvar")
{
    // Without a preparation of its own, the new-row case uses novaFicha on its screen. Every new
    // row has the route "novo", so a screen can have only one new-row case.
    Caso c = alteracao(tela, "novo", preparar ? std::move(preparar) : novaFicha(tela), m, gravar,
                       pergunta.isEmpty() ? QStringList() : QStringList{pergunta}, o);
    c.tipo = Caso::Inclusao;
    return c;
}
// A change case with tipo Recusa: the test then expects every stored field, and the posting's,
// unchanged.
Caso recusa(const QString& tela, const QString& rota, Passo preparar, const QList<Mudanca>& m, const QString& gravar,
            const QStringList& mensagens, const Onde& o)
{
    Caso c = alteracao(tela, rota, std::move(preparar), m, gravar, mensagens, o);
    c.tipo = Caso::Recusa;
    return c;
}
Caso recusa(const QString& tela, const QString& rota, Passo preparar, const QList<Mudanca>& m, const QString& gravar,
            const QString& mensagem, const Onde& o)
{
    return recusa(tela, rota, std::move(preparar), m, gravar, QStringList{mensagem}, o);
}

// The daily entry and its posting share the number and doc 0001, so gravado reads both rows.
const Onde kLancamento1{"Reciboslancamentos", "Ficha", "0001", "0001"};
const Onde kDizimoDeObreiro1{"ReciboslancamentosOB", "Ficha", "0001", "0001"};
const Onde kVale1{"RecibosVale", "Ficha", "1"};
const Onde kRecibo1{"Recibos", "Ficha", "1"};
const Onde kCartao1{"dizimo", "Ficha", "1"};
const Onde kCartaoDeObreiro1{"dizimoob", "Ficha", "1"};
const Onde kGrupo1{"contas", "CODTEXTO", "0001"};
const Onde kSubconta1{"PlanoContas", "CODTEXTO", "010001"};
// Found by the engine's rowid 1, the only pagar row the cases seed.
const Onde kPagar1{"pagar", "rowid", "1"};
// The question for number 1, shared by vouchers, receipts, cards and subsidies.
const QString kPerguntaDoRecibo = kPerguntaDaFicha("1");

// Changes, refusals and new rows in one array. Each becomes one EveryBoxChanged test, and the
// coverage and key-refusal suites pick their cases from it.
const Caso kCasos[] = {
    alteracao("frmlancamentosdiarios", "entrada, por Favorecido a", lancamentoDiario(false),
              mudancasDoLancamento(false), "Alterar", kPerguntaDaFicha1, kLancamento1),
    alteracao("frmlancamentosdiarios", "saída, por Favorecido a", lancamentoDiario(true), mudancasDoLancamento(true),
              "Alterar", kPerguntaDaFicha1, kLancamento1),
    alteracao("frmlancamentosdiariosob", "clique no favorecido", dizimoDeObreiro(), mudancasDoDizimoDeObreiro(),
              "Alterar", kPerguntaDaFicha1, kDizimoDeObreiro1),
    alteracao("frmvale", "Favorecido a", vale(), mudancasDoVale(false), "Alterar", kPerguntaDoRecibo, kVale1),
    alteracao("frmrecibos", "Favorecido a", recibo(), mudancasDoRecibo(false), "Alterar", kPerguntaDoRecibo, kRecibo1),
    alteracao("frmdizimos", "número", cartaoDeDizimo("dizimo", "frmdizimos"), mudancasDoCartao(false), "Alterar",
              kPerguntaDoRecibo, kCartao1),
    alteracao("frmdizimosOb", "número", cartaoDeDizimo("dizimoob", "frmdizimosOb"), mudancasDoCartao(true), "Alterar",
              kPerguntaDoRecibo, kCartaoDeObreiro1),
    alteracao("frmcontas", "nome", conta("frmcontas", "DESPESAS GERAIS"),
              {{"txtdescricao", "DESPESAS DIVERSAS", {}, {{"Descricao", "DESPESAS DIVERSAS"}}},
               {"txttipo", {}, "Entrada", {{"tipo", "Entrada"}, {"TIPOID", "1"}}}},
              "cmdalterar", "Confirma a Alteração da Conta  -  DESPESAS DIVERSAS  ?", kGrupo1),
    alteracao("frmcontas1", "nome", conta("frmcontas1", "LUZ"),
              {{"txtdescricao", "LUZ E FORÇA", {}, {{"Descricao", "LUZ E FORÇA"}}},
               {"txtdescricaogrupo",
                {},
                "0002",
                {{"CODgrupo", "0002"},
                 {"codgrupotexto", "0002"},
                 {"DescricaoGRUPO", "RECEITAS"},
                 {"tipo", "Entrada"},
                 {"TIPOID", "1"}}},
               {"txttipo", {}, "Saida", {{"tipo", "Saida"}, {"TIPOID", "0"}}}},
              "cmdalterar", "Confirma a Alteração da Conta  -  LUZ E FORÇA  ?", kSubconta1),
    alteracao("frmpagar", "linha da lista", contaAPagar("frmpagar", true), mudancasDaContaAPagar(true), "Alterar",
              "Confirma esta Alteração?", kPagar1),
    alteracao("frmreceber", "linha da lista", contaAPagar("frmreceber", false), mudancasDaContaAPagar(false), "Alterar",
              "Confirma esta Alteração?", kPagar1),
    alteracao("frmsubsidio", "número", subsidio(), mudancasDoSubsidio(), "Alterar", kPerguntaDoRecibo,
              {"subsidio", "Ficha", "1"}),
    alteracao("frmmissao", "linha da lista", missao(), kMudancasDaMissao, "Alterar", "Confirma esta Alteração?",
              {"missao", "rowid", "1"}),
    alteracao("FRMFOLHA", "nome", folha(), mudancasDaFolha(), "cmdalterar",
              {"Confirma a Alteração da Ficha  -  JOÃO DA SILVA PASTOR  ?", "Alterado Com Sucesso!"},
              {"folha", "CODFOLHA", "1"}),
    alteracao("frmcupom", "nome", inscricao(), mudancasDaInscricao(), "Command4",
              "Confirma a Alteração da Inscrição  -  PEDRO  ?", {"escola:itens1", "orcamento", "1"}),
    alteracao("frmfiscal", "linha da lista", livroFiscal(), mudancasDoLivroFiscal(), "Alterar",
              "Confirma esta Alteração?", {"caixa", "cod", "1"}),
    // What a change cannot store, said before anything is written.
    recusa("frmlancamentosdiarios", "outro número", lancamentoDiario(false), {{"txtficha", "0002"}}, "Alterar",
           kNumeroNaoSeAltera("0001"), kLancamento1),
    recusa("frmlancamentosdiarios", "entrada e saída", lancamentoDiario(false), {{"Text1", "100"}}, "Alterar",
           "Um lançamento é de Entrada ou de Saída: deixe em branco um dos dois valores.", kLancamento1),
    // Its posting no longer shows it: said before the question, naming the screen that lists it (an inflow's
    // is in Contas a Receber), nothing written (the posting keeps what that screen gave it).
    recusa("frmlancamentosdiarios", "conta a receber alterada", lancamentoComContaAlterada(), {{"Text3", "600"}},
           "Alterar",
           "O lançamento 0001 não foi alterado: a sua conta em Contas a Receber (Doc 0001, 500,00) foi alterada ou "
           "excluída depois de lançada. Altere-a em Contas a Receber e este lançamento aqui, ou exclua-o e lance-o "
           "de novo.",
           kLancamento1),
    recusa("frmvale", "valor sem linha", vale(), {{"txtvalor", "150"}}, "Alterar", kLinhaPorIncluir("no vale"), kVale1),
    recusa("frmvale", "outro número", vale(), {{"txtficha", "2"}}, "Alterar", kNumeroNaoSeAltera("1"), kVale1),
    recusa("frmrecibos", "linha por incluir", recibo(), {{"txtcod", {}, "020202"}}, "Alterar",
           kLinhaPorIncluir("no recibo"), kRecibo1),
    recusa("frmrecibos", "conta de linha por incluir", recibo(), {{"txtdescricao2", "ALUGUEL"}}, "Alterar",
           kLinhaPorIncluir("no recibo"), kRecibo1),
    recusa("frmrecibos", "outro número", recibo(), {{"txtficha", "2"}}, "Alterar", kNumeroNaoSeAltera("1"), kRecibo1),
    recusa("frmdizimos", "outro número", cartaoDeDizimo("dizimo", "frmdizimos"), {{"txtficha", "2"}}, "Alterar",
           kNumeroNaoSeAltera("1"), kCartao1),
    recusa("frmdizimosOb", "outro número", cartaoDeDizimo("dizimoob", "frmdizimosOb"), {{"txtficha", "2"}}, "Alterar",
           kNumeroNaoSeAltera("1"), kCartaoDeObreiro1),
    recusa("frmcontas", "outro código", conta("frmcontas", "DESPESAS GERAIS"), {{"txtcod", "0002"}}, "cmdalterar",
           kCodigoNaoSeAltera("0001"), kGrupo1),
    recusa("frmcontas1", "outro código", conta("frmcontas1", "LUZ"), {{"txtcod", "010002"}}, "cmdalterar",
           kCodigoNaoSeAltera("010001"), kSubconta1),
    recusa("frmcontas1", "grupo sem Enter", conta("frmcontas1", "LUZ"), {{"txtdescricaogrupo", "0002"}}, "cmdalterar",
           "Escolha o GRUPO da Conta e Tecle ENTER", kSubconta1),
    recusa("FRMFOLHA", "outro código", folha(), {{"TXTCODFOLHA", "2"}}, "cmdalterar",
           "O código da ficha não se altera: a alteração é da ficha mostrada (1). Volte o código a 1, ou escolha na "
           "lista a ficha que quer alterar.",
           {"folha", "CODFOLHA", "1"}),
    recusa("frmcupom", "outro nome", inscricao(), {{"txtnome", "PAULO"}}, "Command4",
           "O nome da inscrição não se altera: a alteração é da inscrição mostrada (PEDRO). Volte o nome a PEDRO, ou "
           "escolha na lista a inscrição que quer alterar.",
           {"escola:itens1", "orcamento", "1"}),
    recusa("frmsubsidio", "outro número", subsidio(), {{"txtficha", "2"}}, "Alterar", kNumeroNaoSeAltera("1"),
           {"subsidio", "Ficha", "1"}),
    // New rows typed in full.
    inclusao("frmlancamentosdiarios", novoLancamento(), "Confirma Inclusão dos dados da Ficha 0001 ?", kLancamento1),
    inclusao("frmlancamentosdiariosob", novoDizimoDeObreiro(), "Confirma Inclusão dos dados da Ficha 0001 ?",
             kDizimoDeObreiro1),
    inclusao("frmvale", mudancasDoVale(true), "Confirma Inclusão dos dados do Vale 1 ?", kVale1),
    inclusao("frmrecibos", mudancasDoRecibo(true), "Confirma Inclusão dos dados da Ficha 1 ?", kRecibo1),
    inclusao("frmdizimos", mudancasDoCartao(false), "Confirma Inclusão dos dados do Cadastro 1 ?", kCartao1,
             novoCartao("frmdizimos")),
    inclusao("frmdizimosOb", mudancasDoCartao(true), "Confirma Inclusão dos dados do Cadastro 9 ?",
             {"dizimoob", "Ficha", "9"}, novoCartao("frmdizimosOb")),
    inclusao("frmcontas",
             {{"txtdescricao", "MISSÕES", {}, {{"Descricao", "MISSÕES"}, {"COD", "3"}}},
              {"txttipo", {}, "Saida", {{"tipo", "Saida"}, {"TIPOID", "0"}}}},
             "Confirma Inclusão da Conta - MISSÕES ?", {"contas", "CODTEXTO", "0003"}, novaConta("frmcontas"),
             "cmdsalvar"),
    inclusao("frmcontas1",
             {{"txtdescricao",
               "DOAÇÕES",
               {},
               {{"Descricao", "DOAÇÕES"},
                {"CODgrupo", "0002"},
                {"codgrupotexto", "0002"},
                {"DescricaoGRUPO", "RECEITAS"},
                {"usuario", "ANA"}}},
              {"txttipo", {}, "Entrada", {{"tipo", "Entrada"}, {"TIPOID", "1"}}}},
             "Confirma Inclusão da Conta - DOAÇÕES ?", {"PlanoContas", "CODTEXTO", "000001"}, novaConta("frmcontas1"),
             "cmdsalvar"),
    inclusao("frmpagar", mudancasDaContaAPagar(true), "Confirma Inclusão deste Lançamento em  RECEITAS ?", kPagar1,
             contaAPagar("frmpagar", true, false)),
    inclusao("frmreceber", mudancasDaContaAPagar(false), {}, kPagar1, contaAPagar("frmreceber", false, false)),
    inclusao("FRMFOLHA", mudancasDaFolha(), "Confirma Inclusão dos dados da Ficha 1 ?", {"folha", "CODFOLHA", "1"},
             folha(false), "cmdsalvar"),
    inclusao("frmfiscal", mudancasDoLivroFiscal(), {}, {"caixa", "cod", "1"}, livroFiscal(false)),
    inclusao("frmlancamentos", kRelatorioMensal, "Confirma Inclusão dos dados da Congregação JARDIM ?",
             {"Lanc", "NumLanc", "1", "55"}, relatorioMensal()),
    inclusao("frmcontabil", kLancamentoContabil, "Confirma Inclusão do Lançamento 00000001 ?",
             {"caixacont", "codnum", "1"}, lancamentoContabil("frmcontabil")),
    inclusao("frmcontabil2", kLancamentoContabil, "Confirma Inclusão do Lançamento 00000001 ?",
             {"caixacont2", "codnum", "1"}, lancamentoContabil("frmcontabil2")),
    inclusao("frmsubsidio", mudancasDoSubsidio(), "Confirma Inclusão dos dados da Ficha 1 ?",
             {"subsidio", "Ficha", "1"}, subsidio(false)),
    inclusao("frmcupom", novaInscricaoDigitada(), "Fechar Cupom Nº 1 ?", {"escola:itens1", "orcamento", "1"},
             novaInscricao(), "Command3"),
    inclusao("frmmissao", kMudancasDaMissao, {}, {"missao", "rowid", "1"},
             [](AlteracoesTesouraria& t) { t.abrir("frmmissao"); }),
};

// The stored row and, when it posts one, its posting: every field as text, the posting's as "pagar.campo".
QMap<QString, QString> gravado(const Caso& c)
{
    // Field names become lower-case keys; the posting's fields are prefixed "pagar.".
    QMap<QString, QString> out;
    // The Bible school's tables are in its own file.
    const bool escola = c.tabela.startsWith("escola:");
    // section(':', -1) drops the "escola:" prefix, leaving the table name in the school's file.
    const StoredRow r =
        storedRow(escola ? DataFile::School : DataFile::Main, c.tabela.section(':', -1), c.chave, c.valorDaChave);
    // When the screen's row is itself in pagar, its fields take the "pagar." prefix so they match
    // the expected keys.
    const QString prefixo = c.tabela == "pagar" ? "pagar." : "";
    for (auto i = r.begin(); i != r.end(); ++i) out.insert(prefixo + i.key().toLower(), i.value());
    // Receipts keep their lines in Itens1 under norcamento. They are joined in rowid order into
    // one `linhas` value, as mudancasDoRecibo expects.
    if (c.tabela == "Recibos") {
        QStringList linhas;
        db::Query q(DataFile::Main,
                    "SELECT COD, descricao2, referente, valor FROM Itens1 WHERE norcamento = ? ORDER BY rowid");
        q.bind(c.valorDaChave).exec();
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString()}
                          .join('|');
        out.insert("linhas", linhas.join("; "));
    }
    if (!c.postagem.isEmpty()) {
        // Exactly one posting with this doc must exist. A missing or duplicated posting is
        // reported without stopping the read.
        EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM pagar WHERE doc = ?", {c.postagem}).toInt(), 1);
        const StoredRow p = storedRow(DataFile::Main, "pagar", "doc", c.postagem);
        for (auto i = p.begin(); i != p.end(); ++i) out.insert("pagar." + i.key().toLower(), i.value());
    }
    return out;
}

TEST_P(AlteracoesTesouraria, EveryBoxChangedIsStoredAsTheScreenShowsIt)
{
    const Caso& c = GetParam();
    // The case's preparation opens the screen and loads or starts the row.
    c.preparar(*this);
    if (HasFatalFailure()) return;
    // The preparation must leave nothing asked or shown.
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
    // A new row has nothing stored before. Change and refusal cases read the row, and its posting,
    // before any change.
    const QMap<QString, QString> antes = c.tipo == Caso::Inclusao ? QMap<QString, QString>() : gravado(c);
    // The two bools must differ, so `antes` is empty exactly when the case is an Inclusao. A
    // change case whose row is missing fails here.
    ASSERT_NE(antes.isEmpty(), c.tipo != Caso::Inclusao);
    for (const Mudanca& m : c.mudancas) {
        SCOPED_TRACE(m.caixa.toStdString());
        mudar(m);
        if (HasFatalFailure()) return;
    }
    // Changing the boxes must not prompt; any message before the write fails the case.
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
    // Three answers are queued for saves that ask twice or show a message after the question.
    prompter.answers = {AnswerYes, AnswerYes, AnswerOk};
    clicar(c.gravar);
    QApplication::processEvents();
    // Exact list equality: a refusal's message is checked here, and a change's single question or
    // question plus message.
    EXPECT_EQ(prompter.texts(), c.perguntas);
    const QMap<QString, QString> depois = gravado(c);
    // Each field a box changed holds what the box showed; every other one is as it was stored.
    QMap<QString, QString> esperado = antes;
    // For a refusal the expectation stays `antes`, so every field must be as stored.
    if (c.tipo != Caso::Recusa)
        for (const Mudanca& m : c.mudancas)
            for (const auto& [campo, valor] : m.campos) esperado.insert(campo.toLower(), valor);
    // Only keys in esperado are checked. For a new row these are just the fields the changes list,
    // and a key missing from `depois` reads as an empty string.
    for (auto i = esperado.begin(); i != esperado.end(); ++i)
        EXPECT_EQ(depois.value(i.key()).toStdString(), i.value().toStdString()) << i.key().toStdString();
}

// The boxes a user can change on the window as it stands: every box that takes typing or a choice.
QStringList caixasMutaveis(QWidget* tela)
{
    QStringList out;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        // Skips widgets of other windows, and hidden or disabled ones, so only boxes a user can
        // reach on this window are listed.
        if (w->window() != tela || !w->isVisibleTo(tela) || !w->isEnabled()) continue;
        bool mutavel = false;
        // A line edit inside a combo or spin box is that box's editor. It is counted through its
        // parent instead, so each box appears once.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            mutavel = !e->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                      !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        else if (qobject_cast<QComboBox*>(w)) mutavel = true;
        else if (auto* d = qobject_cast<QAbstractSpinBox*>(w)) mutavel = !d->isReadOnly();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) mutavel = !t->isReadOnly();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) mutavel = !t->isReadOnly();
        else if (qobject_cast<QCheckBox*>(w)) mutavel = true;
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w))
            mutavel = v->editTriggers() != QAbstractItemView::NoEditTriggers;
        // An unnamed widget is reported by its class name.
        if (mutavel) out << (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName());
    }
    // Sorted without case, so the failure output lists the boxes in a stable order.
    out.sort(Qt::CaseInsensitive);
    return out;
}

// The boxes the table above does not type, each with what it is for (screen.box, lower case).
QMap<QString, QString> semMudanca()
{
    QMap<QString, QString> m;
    // Keys are "screen.box" lower-cased, which is how the coverage test looks them up.
    const auto por = [&](const QString& tela, const QStringList& caixas, const QString& porque) {
        for (const QString& c : caixas) m.insert((tela + "." + c).toLower(), porque);
    };
    // One reason shared by the payee name boxes of the voucher and the daily entry.
    const QString escolhe = "a list that loads a row when an entry is chosen; typed, the name is the payee's";
    por("frmlancamentosdiarios", {"txtnome2", "txtnomecomp", "txtmembro"},
        "a payee list: it fills the payee's boxes, as the supplier list does in the table");
    por("frmrecibos", {"txtnome2", "txtnomecomp", "txtmembro"},
        "a payee list: it fills the payee's boxes, as the supplier list does in the table");
    por("frmvale", {"txtnome2", "txtnomecomp", "txtmembro"},
        "a payee list: it fills the payee's boxes, as the supplier list does in the table");
    por("frmrecibos", {"TXTNOME"},
        "the payee's name: the payee lists fill it; entering it opens the pending "
        "vouchers and moves on, and choosing one of its names loads that receipt");
    por("frmvale", {"TXTNOME"}, escolhe);
    por("frmlancamentosdiarios", {"txtnome"}, escolhe);
    por("frmlancamentosdiarios", {"txtpagotexto"}, "the write-off's paid option (Baixa), never a field of the entry");
    por("frmpagar", {"txtnomecomp", "txtnome", "txtforn"},
        "a payee list: it fills the payee's boxes, as the minister list does in the table");
    for (const char* t : {"frmpagar", "frmreceber"})
        por(t, {"dtinicial", "dtfinal"}, "the period of the list's search");
    por("FRMFOLHA", {"TXTDATAHOJE", "TXTREFERENTE3", "TEXT1", "Text2"},
        "what the cheque prints beside the card (date, city, filler): printed, never stored with the card");
    por("FRMFOLHA", {"txtreferente", "txtreferente2"}, "the payroll's month, kept on its own as it is typed");
    por("FRMFOLHA", {"Text5"}, "the advance worked out: entering it moves the focus on, and the card stores its copy");
    por("FRMFOLHA", {"Check2"}, "prints the Bradesco receipts when clicked: a button, no field");
    por("frmcupom",
        {"Text1", "Text2", "Text3", "TXTEXTENSO", "TXTNCHEQUE", "TXTNOMECHEQUE", "txtrecibo", "TXTVALOR",
         "txtvencimento"},
        "the cheque panel beside the desk: what it records is the cheque's row, not the registration");
    por("frmcupom", {"txtvrbo1", "txtvrbo2", "txtvrbo12", "txtvrmensal"},
        "the bank slips' amounts: the slip buttons store them in the slips' files; the monthly value is shown");
    por("frmcupom", {"txtcustocupom", "txtdescricao"},
        "the package line's cost and package: taken into the grid by OK when a registration is made");
    por("frmcupom", {"txtorcamento"}, "the registration's number: a certificate prints by it; a change keeps it");
    por("frmcupom", {"txtnome"},
        "the registration's name: choosing one loads it; typed over, the change says it does "
        "not change (table of refusals)");
    por("frmfiscal", {"txtmembro", "txtforn"},
        "a payee list: it fills the payee's boxes, as the minister list does in the table");
    por("frmfiscal", {"txtlochistorico", "dtinicial", "dtfinal", "txtvrinicial", "txtvrfinal"},
        "what the list's searches look for");
    por("frmlancamentos", {"txtnomecomp"}, "the congregation found by its name, as by its code in the table");
    por("frmlancamentos", {"txtnumlanc"}, "loads a report into the boxes; a new one takes its number from the save");
    por("frmlancamentos", {"DBGrid1"}, "the reports changed in place, cell by cell: the ledger grid's own test");
    por("frmdizimosOb", {"TXTNOME2"}, "finds a minister and fills the card's boxes from his row, typed in the table");
    return m;
}

// Each screen of the table once, as its first change loads a row.
class CaixasDaTela : public AlteracoesTesouraria {};

std::vector<Caso> umaVezCadaTela()
{
    // A screen with a change is looked at as its change loads a row; one that only saves, as its save starts.
    std::vector<Caso> out;
    // Change cases are searched first, so a screen with both kinds is checked as its change loads
    // a row. Refusal cases are never picked, and each screen appears once.
    for (const Caso::Tipo tipo : {Caso::Alteracao, Caso::Inclusao})
        for (const Caso& c : kCasos)
            if (c.tipo == tipo && std::none_of(out.begin(), out.end(), [&](const Caso& o) { return o.tela == c.tela; }))
                out.push_back(c);
    return out;
}

TEST_P(CaixasDaTela, TheTableTypesEveryBoxAUserCanChange)
{
    const Caso& c = GetParam();
    QStringList tipadas;
    // Boxes typed by every case of the screen count, whether change, refusal or new row.
    for (const Caso& d : kCasos)
        if (d.tela == c.tela)
            for (const Mudanca& m : d.mudancas) tipadas << m.caixa.toLower();
    c.preparar(*this);
    if (HasFatalFailure()) return;
    const QMap<QString, QString> semTabela = semMudanca();
    QStringList faltam;
    // A box fails the check only if no case types it and semMudanca gives no reason for it.
    for (const QString& caixa : caixasMutaveis(tela))
        if (!tipadas.contains(caixa.toLower()) && !semTabela.contains((c.tela + "." + caixa).toLower()))
            faltam << caixa;
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(' ').toStdString();
}

// Named by screen alone, which umaVezCadaTela keeps unique.
INSTANTIATE_TEST_SUITE_P(Telas, CaixasDaTela, ::testing::ValuesIn(umaVezCadaTela()),
                         [](const auto& i) { return i.param.tela.toStdString(); });

INSTANTIATE_TEST_SUITE_P(Telas, AlteracoesTesouraria, ::testing::ValuesIn(kCasos), [](const auto& i) {
    QString nome = i.param.tela + "_" + i.param.rota;
    // Each run of other characters becomes one '_'. "frmlancamentosdiarios" with "entrada, por
    // Favorecido a" gives frmlancamentosdiarios_entrada_por_Favorecido_a.
    nome.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    return nome.toStdString();
});

// A copy of the stored row under another key (and record number), as a second row of the table.
void segundaLinha(const Caso& c, const QString& chave)
{
    // Adds nothing when a row with that key already exists.
    if (db::scalar(DataFile::Main, "SELECT COUNT(*) FROM " + c.tabela + " WHERE " + c.chave + " = ?", {chave}).toInt())
        return; // the table has one already
    db::Query q(DataFile::Main, "SELECT * FROM " + c.tabela + " WHERE " + c.chave + " = ?");
    q.bind(c.valorDaChave).exec();
    // The row the case loaded must exist in the main file.
    ASSERT_TRUE(q.next()) << c.tabela.toStdString();
    const QSqlRecord r = q.raw().record();
    QStringList campos;
    QVariantList valores;
    // The engine's own row number and the totals it works out itself are not written.
    const QStringList deixados = {"rowid", "totalnum"};
    // Numbers of the row that the table keeps unique.
    const QStringList numeros = {"Sistema", "COD", "Código", "CODFOLHANUM"};
    // Every column is copied, with three exceptions. The key is replaced, the numbers kept unique
    // take the key as an integer, and the name gets the key appended. For example, Ficha "2" gives
    // Sistema 2 and a name ending " 2".
    for (int i = 0; i < r.count(); ++i) {
        const QString campo = r.fieldName(i);
        if (deixados.contains(campo, Qt::CaseInsensitive)) continue;
        QVariant v = r.value(i);
        if (campo.compare(c.chave, Qt::CaseInsensitive) == 0) v = chave;
        else if (numeros.contains(campo, Qt::CaseInsensitive)) v = chave.toInt();
        else if (campo.compare("nome", Qt::CaseInsensitive) == 0) v = v.toString() + " " + chave; // one name, one row
        // Column names are double-quoted, one '?' each, and bound in order with their values.
        campos << '"' + campo + '"';
        valores << v;
    }
    db::execute(DataFile::Main,
                QString("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(c.tabela, campos.join(", "), QStringList(campos.size(), "?").join(", ")),
                valores);
}

// A row's number typed over while the row is shown, another row of that number stored: the change is refused
// by the real message box, naming the row shown, and the screen still shows it under the message and after.
class NumeroDigitadoPorCima : public AlteracoesTesouraria {};

// Only single-change refusals of a row number or code, outside the school's file, because
// segundaLinha writes only to the main file.
std::vector<Caso> recusasDeOutraChave()
{
    std::vector<Caso> out;
    for (const Caso& c : kCasos)
        if (c.tipo == Caso::Recusa && c.mudancas.size() == 1 &&
            (c.rota == "outro número" || c.rota == "outro código") && !c.tabela.contains(':'))
            out.push_back(c);
    return out;
}

TEST_P(NumeroDigitadoPorCima, TheRefusalNamesTheRowTheScreenShows)
{
    const Caso& c = GetParam();
    c.preparar(*this);
    if (HasFatalFailure()) return;
    const Mudanca& m = c.mudancas.first();
    // The second row's key is the one the refusal types, so the number typed names a row that
    // exists.
    segundaLinha(c, m.teclas);
    if (HasFatalFailure()) return;
    // The key's list read again, as the user who looked at it sees the second row there.
    if (auto* lista = qobject_cast<SortedCombo*>(caixa(m.caixa))) {
        // The shown text is saved around dropDown and put back, so the drop leaves the loaded
        // number in the box.
        const QString antes = lista->currentText();
        lista->dropDown();
        lista->setEditText(antes);
    }
    mudar(m);
    if (HasFatalFailure()) return;
    // The boxes as they stand once the number is typed over; the message box must leave them so.
    QMap<QString, QString> digitado = boxTexts(tela);
    // The due date in words is written from the date box by the change itself, before anything is checked.
    const auto mostrado = [this] {
        QMap<QString, QString> t = boxTexts(tela);
        t.remove("txtvencimentotexto");
        return t;
    };
    digitado = mostrado();
    QString mensagem;
    QStringList sobAMensagem;
    Prompter::install(nullptr); // the real message box, which takes the focus from the key box
    QTimer leitor;
    // Polls every 10 ms for the modal message box, which the save's click waits on. At first sight
    // it stops polling, reads the text, compares the boxes under the box, and closes it with OK.
    QObject::connect(&leitor, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        leitor.stop();
        QApplication::processEvents();
        mensagem = box->text();
        // Each box whose text changed while the message is up is recorded as "box: typed ->
        // shown".
        for (auto i = digitado.begin(); i != digitado.end(); ++i)
            if (mostrado().value(i.key()) != i.value())
                sobAMensagem << i.key() + ": " + i.value() + " -> " + mostrado().value(i.key());
        box->done(QMessageBox::Ok);
    });
    leitor.start(10);
    clicar(c.gravar);
    QApplication::processEvents();
    leitor.stop();
    // The fixture's prompter is put back for the rest of the test.
    Prompter::install(&prompter);
    // These cases carry exactly one message.
    ASSERT_EQ(c.perguntas.size(), 1);
    EXPECT_EQ(mensagem, c.perguntas.first());
    EXPECT_TRUE(sobAMensagem.isEmpty()) << sobAMensagem.join('\n').toStdString();
    // After the message closes, every box must still show what was typed.
    EXPECT_EQ(mostrado(), digitado);
}

INSTANTIATE_TEST_SUITE_P(Telas, NumeroDigitadoPorCima, ::testing::ValuesIn(recusasDeOutraChave()),
                         [](const auto& i) { return i.param.tela.toStdString(); });

// The monthly ledger has no change command: its grid is changed in place, cell by cell. Each cell it lets be
// typed is stored as typed; those its report's save works out or posts with it take no typing.
TEST_F(AlteracoesTesouraria, TheLedgerGridStoresEveryCellItLetsBeTyped)
{
    // One monthly report row of JARDIM, read back by NumLanc 1 before and after the grid is typed.
    db::execute(DataFile::Main,
                "INSERT INTO Lanc (codcon, codcontxt, cong, datalanc, referente, ano, entrada, saida, retiro, "
                "apropriacao, sede, saldo, setor, SETORNOME, usuario, FORMA, formacod, banco, chequen, portador, "
                "dtcheque, din, cheque, pre, vales, dep, conta, contacod, nomeconta, desc1, desc2, media, REFERENTE2) "
                "VALUES ('5', '5', 'JARDIM', '2010-06-10', '05/2010', '2010', '1.000,00', '0,00', '0,00', '0,00', "
                "'0,00', '1.000,00', '2', 'SUL', 'ANA', 'Dinheiro', '1', '.', '.', '.', '__/__/____', '1.000,00', "
                "'0,00', '0,00', '0,00', '0,00', '010201', '010201', 'RELATORIOS', '.', '.', '100,00', '505/2010')");
    abrir("frmlancamentos");
    auto* grade = qobject_cast<QTableView*>(caixa("DBGrid1"));
    ASSERT_NE(grade, nullptr);
    QAbstractItemModel* m = grade->model();
    ASSERT_GT(m->rowCount(), 0);
    // Per column title: what is typed and what is then stored. Amounts typed whole are stored with
    // decimals, so din "10" becomes "10,00".
    const QMap<QString, std::pair<QString, QString>> digitados{{"ano", {"2011", "2011"}},
                                                               {"Setor", {"9", "9"}},
                                                               {"setornome", {"LESTE", "LESTE"}},
                                                               {"forma", {"Depósito", "Depósito"}},
                                                               {"formacod", {"4", "4"}},
                                                               {"banco", {"Itaú", "Itaú"}},
                                                               {"chequen", {"999", "999"}},
                                                               {"portador", {"BELTRANO", "BELTRANO"}},
                                                               {"dtcheque", {"11/06/2010", "11/06/2010"}},
                                                               {"din", {"10", "10,00"}},
                                                               {"cheque", {"20", "20,00"}},
                                                               {"pre", {"30", "30,00"}},
                                                               {"vales", {"40", "40,00"}},
                                                               {"dep", {"50", "50,00"}},
                                                               {"desc1", {"CONFERIDO", "CONFERIDO"}},
                                                               {"desc2", {"SEM FALTA", "SEM FALTA"}}};
    const StoredRow antes = storedRow(DataFile::Main, "Lanc", "NumLanc", 1);
    QStringList tipadas;
    // Every editable cell of the first row must be in `digitados`; the count check after the loop
    // makes sure each entry was reached.
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QModelIndex i = m->index(0, c);
        if (!(m->flags(i) & Qt::ItemIsEditable)) continue;
        SCOPED_TRACE(titulo.toStdString());
        ASSERT_TRUE(digitados.contains(titulo));
        tipadas << titulo;
        // The cell chosen and typed over, as F2 and Enter do.
        grade->setCurrentIndex(i);
        // edit() opens the cell's editor and focuses it. The focused widget must be a line edit
        // for its text to be selected and typed over.
        grade->edit(i);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        userTypes(tela, digitados.value(titulo).first);
        // Return commits the cell, as the user ends an edit.
        userKey(tela, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(tipadas.size(), digitados.size());
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    const StoredRow depois = storedRow(DataFile::Main, "Lanc", "NumLanc", 1);
    // Titles are matched to fields ignoring case, so "Setor" matches setor. Every field not typed
    // must keep its stored value.
    for (auto i = antes.begin(); i != antes.end(); ++i) {
        QString esperado = i.value();
        for (auto j = digitados.begin(); j != digitados.end(); ++j)
            if (j.key().compare(i.key(), Qt::CaseInsensitive) == 0) esperado = j.value().second;
        EXPECT_EQ(depois[i.key()].toStdString(), esperado.toStdString()) << i.key().toStdString();
    }
}

} // namespace
