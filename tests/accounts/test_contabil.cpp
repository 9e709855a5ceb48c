/*
 * Tests of the accounting entry screens and of the general cash screen. frmcontabil saves into
 * caixacont and frmcontabil2 into caixacont2; the cash screen sums both tables for one day. The
 * fixture opens a screen by name, keeps it in tela and saves through the toolbar with a scripted
 * answer to the confirmation. It can also store entries through the accounts data module, and the
 * checks read stored rows back by codnum. CaixaTest opens the cash screen and reads its three
 * totals; another test runs the CSV import script against planocontascontabil.
 */
#include "accounts/contabil.h"
#include "accounts/frmcaixageral.h"
#include "accounts/frmcontabil.h"
#include "accounts/frmplanodecontas.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

class ContabilTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    // The screen is shown, activated and given an event pass before it is returned, so focus
    // changes and key events sent by the tests reach a visible, active window.
    FrmContabil* abrir(const QString& nome = "frmcontabil")
    {
        tela = screenAs<FrmContabil>(nome);
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        return tela;
    }
    void addConta(const QString& cred, const QString& descricao, const QString& conta, const QString& familia,
                  const QString& codfamilia)
    {
        db::execute(
            DataFile::Main,
            "INSERT INTO planocontascontabil (cred, Descricao, conta, familia, codfamilia) VALUES (?, ?, ?, ?, ?)",
            {cred, descricao, conta, familia, codfamilia});
    }
    // Only one answer is queued, and it goes to the first prompt, the confirmation. Any later
    // prompt in the same save, such as a refusal message, gets no scripted answer.
    void salvar(int resposta = AnswerYes)
    {
        prompter.answers = {resposta};
        tela->Toolbar1->press("Salvar");
    }
    // An entry stored straight through the data module, as another screen stores it.
    void lancar(const QString& tabela, const QDate& dia, const QString& valor)
    {
        accounts::LancamentoContabil l;
        l.data = dia;
        l.valor = valor;
        accounts::salvarLancamentoContabil(tabela, l);
    }
    // Focus is set and events are processed before the key is sent, so the key reaches the box
    // while it holds focus, as a typed key would.
    void tecla(QWidget* box, int key)
    {
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &k);
    }
    // This also holds when a child of w has focus, such as the line edit inside an editable combo.
    static bool temFoco(QWidget* w)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // This is the widget's top edge in window coordinates. Comparing two of these values tells
    // which block sits higher on the screen.
    static int altura(QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); }
    FrmContabil* tela = nullptr;
};

} // namespace

TEST_F(ContabilTest, TheTwoScreensDifferInCaptionTableAndTheBlockOnTop)
{
    const struct {
        const char *nome, *titulo, *tabela, *outra;
        bool creditoEmCima;
    } casos[] = {{"frmcontabil", " Lançamentos Contábeis Saída", "caixacont", "caixacont2", false},
                 {"frmcontabil2", " Lançamentos Contábeis Entrada", "caixacont2", "caixacont", true}};
    // Both cases run in turn on one data file, so the second case sees the row the first one
    // saved.
    for (const auto& c : casos) {
        abrir(c.nome);
        EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(c.titulo));
        // Combo1 sitting above txtconta means the credit block is on top; only frmcontabil2 lays
        // it out that way.
        EXPECT_EQ(altura(tela->Combo1) < altura(tela->txtconta), c.creditoEmCima) << c.nome;
        EXPECT_EQ(tela->txtentrada->text(), "0,00");
        EXPECT_EQ(tela->txtnome->text(), "ANA");
        for (const char* k : {"Proximo", "Anterior", "Excluir", "Alterar", "Imprimir"})
            EXPECT_FALSE(tela->Toolbar1->action(k)->isEnabled()) << k;
        tela->txtData->setDate(QDate(2026, 3, 5));
        tela->txtentrada->setText("150");
        prompter.clear();
        salvar();
        // Each screen numbers its entries in its own table. The second case therefore also gets
        // 00000001, though caixacont already holds a row.
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão do Lançamento 00000001 ?"}) << c.nome;
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_EQ(prompter.last().icon, Icon::None);
        const auto r = storedRow(DataFile::Main, c.tabela, "codnum", 1);
        ASSERT_FALSE(r.isEmpty()) << c.nome;
        // With no account chosen and no history, the save stores "." or "0" in the account and
        // history fields. The typed 150 is stored as credit "150" as typed and as debit "-150,00"
        // in the program's number format.
        const std::pair<const char*, const char*> campos[] = {
            {"COD", "00000001"},       {"data", "2026-03-05"},  {"datarel", "05/03/2026"}, {"valordebito", "-150,00"},
            {"valorcredito", "150"},   {"contadebitored", "."}, {"contacreditored", "0"},  {"contadebitodesc", "."},
            {"contacreditodesc", "."}, {"contadebito", ""},     {"contacredito", ""},      {"familiadebito", ""},
            {"Historico", "."},        {"usuario", "ANA"}};
        for (const auto& [campo, valor] : campos) EXPECT_EQ(r[campo], QString::fromUtf8(valor)) << campo;
        // Only the second case finds a row in its other table: caixacont, filled by the first
        // case.
        EXPECT_EQ(rowCount(DataFile::Main, c.outra), c.creditoEmCima ? 1 : 0);
        tela->close();
    }
}

TEST_F(ContabilTest, TheDebitValueIsTheAmountsSizeWithAMinus)
{
    const struct {
        const char *digitado, *debito, *credito;
    } casos[] = {{"150", "-150,00", "150"}, {"", "-0,00", "0,00"}, {"1.234,5", "-1.234,50", "1.234,5"}};
    abrir();
    qint64 n = 0;
    for (const auto& c : casos) {
        tela->txtentrada->setText(c.digitado);
        salvar();
        // Each successful save empties the boxes and takes the next number, so the rows are read
        // back as codnum 1, 2 and 3.
        const auto r = storedRow(DataFile::Main, "caixacont", "codnum", ++n);
        EXPECT_EQ(r["valordebito"], c.debito) << c.digitado;
        EXPECT_EQ(r["valorcredito"], c.credito) << c.digitado;
    }
}

// So is one below zero: the accounts give the entry its direction, and "-150" would store a credit of
// -150 beside a debit of 150.
TEST_F(ContabilTest, AnAmountThatIsNoneOrBelowZeroIsRefusedAtSave)
{
    abrir();
    // Each refusal happens before the number is given. The typed text stays, the number box stays
    // empty, nothing is stored and the focus goes back to the amount.
    for (const auto& [digitado, mensagem] : {std::pair{"abc", "Este Campo só aceita NUMEROS"},
                                             std::pair{"-150", "Este Campo não aceita valores negativos"}}) {
        prompter.clear();
        tela->txtentrada->setText(digitado);
        salvar();
        EXPECT_EQ(prompter.texts(), QStringList{mensagem});
        EXPECT_TRUE(temFoco(tela->txtentrada));
        EXPECT_EQ(tela->txtentrada->text(), digitado);
        EXPECT_EQ(tela->txtnlanc->text(), "");
        EXPECT_EQ(rowCount(DataFile::Main, "caixacont"), 0);
    }
}

TEST_F(ContabilTest, NoKeepsTheNumberAndTheBoxesAndTheClearKeepsTheDate)
{
    abrir();
    tela->txtData->setDate(QDate(2026, 3, 5));
    tela->txthistorico->setText("X");
    tela->txtentrada->setText("10");
    // A "No" answer keeps the number already shown and every box, so the next save reuses
    // 00000001.
    salvar(AnswerNo);
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(tela->txtnlanc->text(), "00000001");
    EXPECT_EQ(tela->txthistorico->text(), "X");
    EXPECT_EQ(tela->txtentrada->text(), "10");
    EXPECT_EQ(rowCount(DataFile::Main, "caixacont"), 0);

    // After a stored entry, everything but the date is cleared and the focus goes to the first
    // account box, ready for the next entry on the same day.
    salvar();
    EXPECT_EQ(rowCount(DataFile::Main, "caixacont"), 1);
    EXPECT_EQ(tela->txtnlanc->text(), "");
    EXPECT_EQ(tela->txthistorico->text(), "");
    EXPECT_EQ(tela->txtentrada->text(), "");
    EXPECT_EQ(tela->txtData->date(), QDate(2026, 3, 5));
    EXPECT_TRUE(temFoco(tela->txtconta));
}

TEST_F(ContabilTest, AChosenAccountFillsItsPartnerAndLabelsAndIsStored)
{
    addConta("1.1", "CAIXA", "111", "ATIVO", "1");
    addConta("2.1", "FORNECEDORES", "211", "PASSIVO", "2");
    abrir();
    // Each box loads its list from planocontascontabil when it drops down, so both chart rows
    // appear.
    tela->txtconta->dropDown();
    EXPECT_EQ(tela->txtconta->count(), 2);
    // Choosing by code in txtconta fills its description box and the labels for conta, familia and
    // codfamilia. Choosing by description in Combo2 fills the code in Combo1 in the same way.
    ASSERT_TRUE(tela->txtconta->choose("1.1"));
    EXPECT_EQ(tela->txtdescricao2->currentText(), "CAIXA");
    EXPECT_EQ(tela->Label10->text(), "111");
    EXPECT_EQ(tela->Label14->text(), "ATIVO");
    EXPECT_EQ(tela->Label8->text(), "1");
    tela->Combo2->dropDown();
    ASSERT_TRUE(tela->Combo2->choose("FORNECEDORES"));
    EXPECT_EQ(tela->Combo1->currentText(), "2.1");
    EXPECT_EQ(tela->Label11->text(), "211");
    EXPECT_EQ(tela->Label3->text(), "PASSIVO");
    EXPECT_EQ(tela->Label9->text(), "2");
    EXPECT_TRUE(prompter.calls.empty());
    // A history of 2000 accented characters followed by a quote and SQL keywords must come back
    // unchanged from the Historico column.
    const QString historico = QString(2000, QChar(0x00C1)) + "'; DROP TABLE caixacont; --";
    tela->txthistorico->setText(historico);
    tela->txtentrada->setText("5");
    salvar();
    const auto r = storedRow(DataFile::Main, "caixacont", "codnum", 1);
    EXPECT_EQ(r["Historico"], historico);
    // The txtconta side fills the debit fields and the Combo1 side fills the credit fields, each
    // with code, description, short code, family and family code.
    const std::pair<const char*, const char*> campos[] = {
        {"contadebito", "111"},       {"contadebitonum", "111"},
        {"contadebitodesc", "CAIXA"}, {"contadebitored", "1.1"},
        {"familiadebito", "ATIVO"},   {"codfamiliadebito", "1"},
        {"contacredito", "211"},      {"contacreditodesc", "FORNECEDORES"},
        {"contacreditored", "2.1"},   {"familiacredito", "PASSIVO"},
        {"codfamiliacredito", "2"}};
    for (const auto& [campo, valor] : campos) EXPECT_EQ(r[campo], valor) << campo;
}

TEST_F(ContabilTest, ATypedAccountTheChartLacksIsSaid)
{
    addConta("1.1", "CAIXA", "111", "ATIVO", "1");
    abrir();
    // The lookup runs when the box loses focus. Moving the focus to the history box after typing
    // is what brings out the message for a value not in the chart.
    for (SortedCombo* box : {tela->txtconta, tela->Combo2}) {
        prompter.clear();
        box->setFocus();
        QApplication::processEvents();
        box->setEditText("NADA");
        tela->txthistorico->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"}) << box->objectName().toStdString();
    }
    // A typed code of the chart counts as choosing it.
    prompter.clear();
    // Combo1 is matched against the chart's cred codes, so typing "1.1" fills Combo2 with CAIXA
    // without any message.
    tela->Combo1->setFocus();
    QApplication::processEvents();
    tela->Combo1->setEditText("1.1");
    tela->txthistorico->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(tela->Combo2->currentText(), "CAIXA");
}

TEST_F(ContabilTest, F3SavesAndF4sPickWritesNothingHere)
{
    ScreenRegistry::instance().overrideFactory("frmrecibos", {});
    db::execute(DataFile::Main,
                "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (10101, '010101', 'OFERTAS', "
                "'Entrada', 1)");
    addConta("1.1", "CAIXA", "111", "ATIVO", "1");
    abrir("frmcontabil2");
    tela->txtdescricao2->setEditText("CAIXA");
    // F4 from the history box opens the frmplanodecontas picker. It lists the PlanoContas rows,
    // here the single one inserted above.
    tecla(tela->txthistorico, Qt::Key_F4);
    auto* picker = qobject_cast<FrmPlanoDeContas*>(ScreenRegistry::instance().loaded("frmplanodecontas"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->Grid1->rowCount(), 1);
    // Picking a row hides the picker and leaves the description box of this screen as it was.
    picker->escolher(0);
    EXPECT_EQ(tela->txtdescricao2->currentText(), "CAIXA");
    EXPECT_FALSE(picker->isVisible());

    prompter.answers = {AnswerYes};
    // F3 saves in the same way the toolbar does. The confirmation comes first, then the row goes
    // into caixacont2 because this is frmcontabil2.
    tecla(tela->txthistorico, Qt::Key_F3);
    EXPECT_EQ(prompter.calls.at(0).text, "Confirma Inclusão do Lançamento 00000001 ?");
    EXPECT_EQ(rowCount(DataFile::Main, "caixacont2"), 1);
    // Saving from this screen shows no modal window.
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(ContabilTest, ARefusedRowSaysSoAndEmptiesTheNumber)
{
    // Inserts into caixacont fail from here on. The save then shows the confirmation followed by a
    // refusal message, which makes two prompts.
    refuseInserts(DataFile::Main, "caixacont");
    abrir();
    tela->txthistorico->setText("X");
    // Saved with F3 from an empty account box: the "." the save puts there is not looked up, and
    // is taken back.
    prompter.answers = {AnswerYes};
    tecla(tela->Combo2, Qt::Key_F3);
    // F3 from an empty Combo2 makes the save put "." in it. After the refusal the box is emptied
    // again.
    EXPECT_EQ(tela->Combo2->currentText(), "");
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(prompter.last().text, "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e "
                                    "tente novamente ou se preferir cancele a operação");
    EXPECT_EQ(prompter.last().title, "Orvela");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(tela->txtnlanc->text(), "");
    EXPECT_EQ(tela->txthistorico->text(), "X");
    // After a refusal the number box is emptied and takes the focus, while the history keeps the
    // typed text.
    EXPECT_TRUE(temFoco(tela->txtnlanc));
}

TEST_F(ContabilTest, ARefusedEntryLeavesEveryBoxAsTheUserLeftIt)
{
    refuseInserts(DataFile::Main, "caixacont");
    abrir();
    // No account, no history and no amount: the save's stand-ins ".", "0" and "0,00" go in.
    tela->txtentrada->clear();
    // These are the texts of every box before the save. After the refused insert, none of them may
    // differ.
    const QMap<QString, QString> antes = boxTexts(tela);
    salvar();
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão do Lançamento 00000001 ?",
                                             "Código já cadastrado ou em branco, por gentileza altere o Código "
                                             "escolhido e tente novamente ou se preferir cancele a operação"}));
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
    EXPECT_EQ(rowCount(DataFile::Main, "caixacont"), 0);
}

TEST_F(ContabilTest, TheImportScriptFillsTheChartFromACsvFile)
{
    // The script is run as a separate python3 process against the SQLite main file, with
    // --substituir so each import replaces the table.
    ORVELA_SQLITE_ONLY();
    db::open(DataFile::Main);
    const QString csv = dataRoot() + "/plano.csv";
    const auto importar = [&](const QByteArray& texto) {
        QFile f(csv);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        QProcess p;
        p.start("python3", {qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/scripts/importa_tabela.py",
                            "planocontascontabil", csv, "--banco", dataFilePath(DataFile::Main), "--substituir"});
        // The script gets up to 30 seconds. Its stderr is printed if the exit code is not 0.
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    // The first file uses semicolons and CRLF line ends and carries a single non-UTF-8 byte. Its
    // description must still read back as CAIXA D'ÁGUA.
    importar(
        "codfamilia;cred;Descricao;conta;familia\r\n1;1.1;CAIXA D'\xC1GUA;111;ATIVO\r\n2;2.1;BANCO;211;PASSIVO\r\n");
    const auto c = accounts::contaContabilPorCodigo("1.1");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->descricao, QString::fromUtf8("CAIXA D'ÁGUA"));
    EXPECT_EQ(c->codfamilia, "1");
    EXPECT_EQ(rowCount(DataFile::Main, "planocontascontabil"), 2);
    // A new file replaces the chart.
    importar("cred,Descricao,conta,familia,codfamilia\n3.1,RECEITAS,311,RECEITA,3\n");
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT cred FROM planocontascontabil"), QStringList{"3.1"});
}

class CaixaTest : public ContabilTest {
protected:
    FrmCaixaGeral* caixa()
    {
        auto* c = screenAs<FrmCaixaGeral>("frmcaixageral");
        c->show();
        c->activateWindow();
        QApplication::processEvents();
        return c;
    }
    // The three values are the day's entradas, saídas and saldo, in that order.
    static QStringList totais(FrmCaixaGeral* c)
    {
        return {c->TXTENTRADA->text(), c->TXTSAIDA->text(), c->TXTSALDO->text()};
    }
};

TEST_F(CaixaTest, ADayWithoutEntriesAndOneWithMoreOutThanIn)
{
    const QDate dia(2026, 3, 5);
    FrmCaixaGeral* c = caixa();
    EXPECT_EQ(c->windowTitle(), " Caixa");
    EXPECT_EQ(totais(c), (QStringList{"0,00", "0,00", "R$0,00"}));
    // The day's entradas are 300 and 200,00 from caixacont2, which sum to 500. The saídas are the
    // 700 from caixacont. The 1.000 dated the next day is left out, so the saldo is 500 − 700 =
    // −200.
    lancar("caixacont2", dia, "300");
    lancar("caixacont2", dia, "200,00");
    lancar("caixacont", dia, "700");
    lancar("caixacont", dia.addDays(1), "1.000");
    c->txtdataentrada->setDate(dia);
    c->Command1->click();
    // The three boxes use different formats: a space after R$ in entradas, a leading minus in
    // saídas, and no space in the saldo.
    EXPECT_EQ(totais(c), (QStringList{"R$ 500,00", "-R$ 700,00", "-R$200,00"}));
    // A day with no entries goes back to the empty-day texts "0,00" and "R$0,00".
    c->txtdataentrada->setDate(dia.addDays(-1));
    c->Command1->click();
    EXPECT_EQ(totais(c), (QStringList{"0,00", "0,00", "R$0,00"}));

    // The balance is computed again when its box gets the focus.
    c->TXTENTRADA->setText("R$ 1.234,56");
    c->TXTSALDO->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(c->TXTSALDO->text(), "R$1.234,56");
}

TEST_F(CaixaTest, AnEntrySavedElsewhereShowsAtTheNextTickAndTheFocusStays)
{
    FrmCaixaGeral* c = caixa();
    // The screen refreshes itself once a second while it is open.
    EXPECT_TRUE(c->Timer1->isActive());
    EXPECT_EQ(c->Timer1->interval(), 1000);
    c->txtdataentrada->setFocus();
    QApplication::processEvents();
    lancar("caixacont2", QDate::currentDate(), "50");
    QElapsedTimer espera;
    espera.start();
    // This polls for up to 3 seconds in 50 ms event passes, which is enough for two or three timer
    // ticks.
    while (c->TXTENTRADA->text() == "0,00" && espera.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(c->TXTENTRADA->text(), "R$ 50,00");
    EXPECT_EQ(c->TXTSALDO->text(), "R$50,00");
    // The refresh must not take the focus from the date box the user is in.
    EXPECT_TRUE(temFoco(c->txtdataentrada));
}

TEST_F(CaixaTest, AFailureIsSaidOnceAndOkTakesUpTheRefreshAgain)
{
    FrmCaixaGeral* c = caixa();
    // This is the view's definition, used below to create it again after it has been dropped. It
    // sums ptbr_num(valorcredito) of caixacont2 by datarel.
    const QString visao = "SELECT datarel, SUM(ptbr_num(valorcredito)) AS SomaDevalorcredito FROM caixacont2 "
                          "GROUP BY datarel";
    db::execute(DataFile::Main, "DROP VIEW caixacontentrada");
    // With the view gone, the refresh fails. It shows one message and stops the timer, so the
    // failure is not repeated every second.
    c->Command1->click();
    EXPECT_EQ(prompter.calls.size(), 1u);
    EXPECT_FALSE(c->Timer1->isActive());

    db::execute(DataFile::Main, "CREATE VIEW caixacontentrada AS " + visao);
    lancar("caixacont2", QDate::currentDate(), "50");
    // A successful Command1 click fills the totals and starts the timer again, with no further
    // message.
    c->Command1->click();
    EXPECT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(c->TXTENTRADA->text(), "R$ 50,00");
    EXPECT_TRUE(c->Timer1->isActive());
}
