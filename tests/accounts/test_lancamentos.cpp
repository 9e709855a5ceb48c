/*
 * Drives the congregation-report screen and its deletion screen as a user would. The tests check
 * the worked-out boxes, what a save stores in Lanc, the paid income it posts to pagar, and how
 * deleting a report takes that posting with it. The fixture logs in a user holding the lancamento
 * right, adds two congregations and opens the report screen. digitar fills a report for typed
 * congregation code 12, and salvar queues one answer before pressing Salvar. Focus handlers are
 * triggered with synthetic focus events, while ativar makes the window active for tests that check
 * real focus. Some tests set rows directly, including changes made from another workstation.
 */
#include "accounts/frmbalanco.h"
#include "accounts/frmlancamentos.h"
#include "accounts/lanc.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/report/engine.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "shell/mdiprincipal2.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/user.h"
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace orv;
using namespace orv::test;

namespace {

// Delivers a focus event straight to the widget, so its focus-in or focus-out handler runs even
// though real focus does not move and the window need not be active.
void foco(QWidget* w, QEvent::Type t)
{
    QFocusEvent e(t, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
void entrar(QWidget* w) { foco(w, QEvent::FocusIn); }
void sair(QWidget* w) { foco(w, QEvent::FocusOut); }

class LancTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"lancamento"});
        loginAs("ANA");
        // Typed codes 12 and 15 are what txtcod2 looks up; 7 and 8 are the COD values the screen
        // then shows in txtcod.
        addCongregacao(7, "12", "CENTRAL", 5, "NORTE");
        addCongregacao(8, "15", "VILA D'OURO", 6, "SUL");
        tela = screenAs<FrmLancamentos>("frmlancamentos");
        tela->show();
    }
    static void addCongregacao(qint64 cod, const QString& cod2, const QString& nome, qint64 setor,
                               const QString& setornome)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (?, ?, ?, ?, ?)",
                    {cod, cod2, nome, setor, setornome});
    }
    // A report stored straight into the table, with the posting its save makes.
    static void addLanc(const QString& codcon, const QString& data, const QString& referente2,
                        const QString& entrada = "100,00")
    {
        db::execute(DataFile::Main,
                    "INSERT INTO Lanc (codcon, codcontxt, cong, datalanc, entrada, saldo, REFERENTE2, conta, contacod) "
                    "VALUES (?, ?, 'X', ?, ?, ?, ?, '010201', '010201')",
                    {codcon, codcon, data, entrada, entrada, referente2});
        // The posting mirrors what a save writes: the amount goes through parse and format, and
        // codcredorpg is worked out from the congregation code, so the deletion screen finds it as
        // the report's posting.
        db::execute(
            DataFile::Main,
            "INSERT INTO pagar (vencimento, pagamento, descricao, credor, valor, pago, codtexto, Tipo, tipoID, "
            "codcredorpg) VALUES (?, ?, 'Lançamentos', 'X', ?, 1, '010201', 'Entrada', 1, ?)",
            {data, data, ptbr::formatAmount(ptbr::parseAmount(entrada)), accounts::codigoPgCongregacao(codcon)});
    }
    // The congregation typed by code, the dates and the amounts of the report.
    void digitar(const QString& entrada, const QString& saida, const QString& retiro = {},
                 const QString& apropriacao = {}, const QString& mes = "05/2010")
    {
        tela->txtcod2->setEditText("12");
        // Leaving the code box runs the lookup that fills in congregation 12's name, COD, sector
        // and pg code.
        sair(tela->txtcod2);
        tela->txtdatalan->setMaskedText("10/06/2010");
        tela->txtreferente->setMaskedText(mes);
        tela->TXTENTRADA->setText(entrada);
        tela->TXTSAIDA->setText(saida);
        tela->txtretiro->setText(retiro);
        tela->txtapropriacao->setText(apropriacao);
    }
    void salvar(int resposta = AnswerYes)
    {
        // One answer is queued for the confirmation question, Yes by default.
        prompter.answers = {resposta};
        tela->Toolbar1->press("Salvar");
    }
    static StoredRow lanc(qint64 numero) { return storedRow(DataFile::Main, "Lanc", "NumLanc", numero); }
    static StoredRow pagar(const QString& credor) { return storedRow(DataFile::Main, "pagar", "credor", credor); }
    // The screen as the active window, so that focus moves as the user sees it.
    void ativar()
    {
        // Both activation calls plus event processing are needed before setFocus and focusWidget
        // reflect what the user would see.
        tela->activateWindow();
        QApplication::setActiveWindow(tela);
        QApplication::processEvents();
    }
    FrmLancamentos* tela = nullptr;
};

} // namespace

TEST_F(LancTest, TheComputedBoxesWorkOutBalanceTotalDifferenceAndPercentage)
{
    // Worked, first row: balance is 1.000 − 200 − 50 − 100 = 650, total is din + cheque = 500 +
    // 150 = 650, difference is balance − total = 0, and media is balance ÷ income × 100 = 65.
    // Third row: 100 − 250 = −150, difference −160. Fourth row: sede counts against the balance,
    // 2000 − 500 − 1000 = 500, so media is 25.
    const struct {
        const char *entrada, *saida, *retiro, *apropriacao, *sede, *din, *cheque;
        const char *saldo, *total, *diferenca, *media;
    } casos[] = {
        {"1.000,00", "200,00", "50,00", "100,00", "", "500,00", "150,00", "650,00", "650,00", "0,00", "65,00"},
        {"", "", "", "", "", "", "", "0,00", "0,00", "0,00", "0,00"},
        {"100", "250", "", "", "", "", "10", "-150,00", "10,00", "-160,00", "-150,00"},
        {"2000", "500,00", "0", "0", "1.000,00", "", "", "500,00", "0,00", "500,00", "25,00"},
    };
    for (const auto& c : casos) {
        // novo empties the boxes between cases.
        tela->novo();
        tela->TXTENTRADA->setText(c.entrada);
        tela->TXTSAIDA->setText(c.saida);
        tela->txtretiro->setText(c.retiro);
        tela->txtapropriacao->setText(c.apropriacao);
        tela->txtsede->setText(c.sede);
        tela->txtdin->setText(c.din);
        tela->txtcheque->setText(c.cheque);
        // Each computed box works out its value when entered.
        for (QLineEdit* b : {tela->txtsaldo, tela->TXTTOTAL, tela->txtdiferenca, tela->txtmedia}) entrar(b);
        EXPECT_EQ(tela->txtsaldo->text(), c.saldo) << c.entrada;
        EXPECT_EQ(tela->TXTTOTAL->text(), c.total) << c.entrada;
        EXPECT_EQ(tela->txtdiferenca->text(), c.diferenca) << c.entrada;
        EXPECT_EQ(tela->txtmedia->text(), c.media) << c.entrada;
        // Blanks count as "0,00" and show it.
        EXPECT_EQ(tela->txtsede->text().isEmpty(), false);
        // Once the computed boxes are worked out, Enter presses OK.
        EXPECT_TRUE(tela->cmdOK->isDefault());
    }
    // An amount shows in the boxes' form once left.
    tela->TXTENTRADA->setText("1000");
    // Leaving the income box reformats 1000 as 1.000,00, and a negative balance shows in
    // parentheses.
    sair(tela->TXTENTRADA);
    EXPECT_EQ(tela->TXTENTRADA->text(), "1.000,00");
    tela->txtsaldo->setText("-150");
    sair(tela->txtsaldo);
    EXPECT_EQ(tela->txtsaldo->text(), "(150,00)");
}

// Every typed amount is a sum taken in, spent or handed over: a minus typed into one (or its
// parentheses) stays as typed, is refused as the balance or the total is worked out from it, and the
// balance it would have raised is not shown.
TEST_F(LancTest, ASumTypedBelowZeroNeverTurnsIntoItsOppositeNorRaisesTheBalance)
{
    // Made active so that the focus checks below are real.
    ativar();
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        QLineEdit* calculada;
    } casos[] = {{tela->TXTSAIDA, "-100", tela->txtsaldo},
                 {tela->txtretiro, "(100,00)", tela->txtsaldo},
                 {tela->txtdep, "-50", tela->TXTTOTAL},
                 {tela->TXTENTRADA, "-100", tela->txtmedia}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa->objectName().toStdString());
        tela->novo();
        // Preset values, so that any change to a computed box would show.
        tela->TXTENTRADA->setText("1.000,00");
        tela->txtsaldo->setText("900,00");
        tela->TXTTOTAL->setText("900,00");
        tela->txtmedia->setText("90,00");
        c.caixa->setFocus();
        retypeText(c.caixa, c.digitado);
        // Tab leaves the box; the minus is kept as typed, neither flipped nor refused yet.
        userKey(tela, Qt::Key_Tab);
        EXPECT_EQ(c.caixa->text(), c.digitado);
        prompter.clear();
        // The refusal comes when the computed box that would use the value is entered. Focus goes
        // back to the offending box, and the computed box keeps its preset value.
        c.calculada->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
        EXPECT_EQ(QApplication::focusWidget(), c.caixa);
        EXPECT_EQ(c.caixa->text(), c.digitado);
        EXPECT_EQ(c.calculada->text(), c.calculada == tela->txtmedia ? "90,00" : "900,00");
    }
    // Saved so: nothing stored, nothing posted.
    tela->novo();
    // A negative expense at save time gives the same refusal, and neither the report nor its
    // posting is stored.
    digitar("3.500,00", "-100");
    prompter.clear();
    salvar();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
    EXPECT_EQ(tela->TXTSAIDA->text(), "-100");
}

TEST_F(LancTest, ASaveStoresTheReportAndPostsItsBalanceAsAPaidIncome)
{
    // Defaults of a fresh screen: congregation code 1, year 2010 and the income account.
    EXPECT_EQ(tela->txtcod2->currentText(), "1");
    EXPECT_EQ(tela->txtano->currentText(), "2010");
    EXPECT_EQ(tela->txtconta->text(), "010201");
    digitar("1.000,00", "200,00", "50,00", "100,00");
    EXPECT_EQ(tela->txtnomecomp->currentText(), "CENTRAL");
    EXPECT_EQ(tela->txtcod->text(), "7");
    EXPECT_EQ(tela->txtsetor->text(), "5");
    EXPECT_EQ(tela->txtsetornome->text(), "NORTE");
    // The pg code follows the typed congregation code: 12 gives 1200000012.
    EXPECT_EQ(tela->txtcodpg->text(), "1200000012");
    // Entering the year with no report for that month on file shows no duplicate warning.
    entrar(tela->txtano);
    EXPECT_TRUE(modal.shown.isEmpty());
    salvar();
    // Only the confirmation is shown; a successful save adds no message.
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].text, "Confirma Inclusão dos dados da Congregação CENTRAL ?");
    EXPECT_EQ(prompter.calls[0].title, "Orvela");
    EXPECT_EQ(prompter.calls[0].buttons, Buttons::YesNo);

    ASSERT_EQ(rowCount(DataFile::Main, "Lanc"), 1);
    const qint64 numero = db::scalar(DataFile::Main, "SELECT NumLanc FROM Lanc").toLongLong();
    EXPECT_EQ(tela->txtnumlanc->currentText(), QString::number(numero));
    const auto r = lanc(numero);
    // Blank amounts are stored as 0,00 and unused text fields as a dot. REFERENTE2 joins
    // congregation code and month: 12 and 05/2010 give 1205/2010.
    const std::pair<const char*, const char*> esperados[] = {
        {"numlanc2", "1"},
        {"numlanctxt", "1"},
        {"codcon", "12"},
        {"codcontxt", "12"},
        {"cong", "CENTRAL"},
        {"datalanc", "2010-06-10"},
        {"referente", "05/2010"},
        {"ano", "2010"},
        {"entrada", "1.000,00"},
        {"saida", "200,00"},
        {"retiro", "50,00"},
        {"apropriacao", "100,00"},
        {"sede", "0,00"},
        {"saldo", "650,00"},
        {"setor", "5"},
        {"SETORNOME", "NORTE"},
        {"usuario", "ANA"},
        {"FORMA", "."},
        {"formacod", "0"},
        {"banco", "."},
        {"chequen", "."},
        {"portador", "."},
        {"dtcheque", "__/__/____"},
        {"din", "0,00"},
        {"cheque", "0,00"},
        {"pre", "0,00"},
        {"vales", "0,00"},
        {"dep", "0,00"},
        {"conta", "010201"},
        {"contacod", "010201"},
        {"nomeconta", "ENTRADAS DE RELATORIOS DE CONGREGAÇÕES"},
        {"desc1", "."},
        {"desc2", "."},
        {"media", "65,00"},
        {"REFERENTE2", "1205/2010"},
    };
    for (const auto& [campo, valor] : esperados) EXPECT_EQ(r[campo], QString::fromUtf8(valor)) << campo;

    // Found by credor, the congregation name. The posting's valor and valorentrada are the
    // balance, 650,00, and it is stored already paid.
    const auto p = pagar("CENTRAL");
    const std::pair<const char*, const char*> postagem[] = {
        {"vencimento", "2010-06-10"},
        {"descricao", "Lançamentos"},
        {"doc", "7"},
        {"valor", "650,00"},
        {"pagamento", "2010-06-10"},
        {"pago", "1"},
        {"vencimentorel", "2010-06-10"},
        {"fone", "."},
        {"pagotexto", "Sim"},
        {"banco", "."},
        {"campo11", "."},
        {"campo12", "."},
        {"conta", "ENTRADAS DE RELATORIOS DE CONGREGAÇÕES"},
        {"COD", "10201"},
        {"codtexto", "010201"},
        {"Tipo", "Entrada"},
        {"tipoID", "1"},
        {"campo18", ""},
        {"forma", "."},
        {"formacod", "0"},
        {"formacodtexto", "0"},
        {"usuario", "ANA"},
        {"datahora", "2010-06-10"},
        {"codcredor", "7"},
        {"codcredortexto", "7"},
        {"chequen", "."},
        {"dtcheque", "__/__/____"},
        {"text2", "."},
        {"portador", "."},
        {"valor2", ""},
        {"valorentrada", "650,00"},
        {"valorsaida", ""},
        {"codcredorpg", "1200000012"},
        {"origem", ""},
    };
    for (const auto& [campo, valor] : postagem) EXPECT_EQ(p[campo], QString::fromUtf8(valor)) << campo;

    // The screen is cleared for the next report.
    EXPECT_EQ(tela->txtcod2->currentText(), "1");
    EXPECT_EQ(tela->txtnomecomp->currentText(), "");
    EXPECT_EQ(tela->TXTENTRADA->text(), "");
    EXPECT_EQ(tela->txtdatalan->maskedText(), "__/__/____");
    EXPECT_EQ(tela->txtreferente->maskedText(), "__/____");

    // Loaded again by its number: chosen from the list (numlanc2) or typed and left (numlanctxt).
    tela->txtnumlanc->dropDown();
    ASSERT_TRUE(tela->txtnumlanc->choose("1"));
    EXPECT_EQ(tela->txtnomecomp->currentText(), "CENTRAL");
    EXPECT_EQ(tela->txtsaldo->text(), "650,00");
    EXPECT_EQ(tela->txtdatalan->maskedText(), "10/06/2010");
    tela->novo();
    tela->txtnumlanc->setEditText("1");
    sair(tela->txtnumlanc);
    EXPECT_EQ(tela->txtreferente->maskedText(), "05/2010");
    EXPECT_EQ(tela->TXTENTRADA->text(), "1.000,00");
    // An unknown number gives the not-exist message.
    tela->txtnumlanc->setEditText("99");
    sair(tela->txtnumlanc);
    EXPECT_EQ(prompter.lastText(), "Registro não existe !!!");
}

TEST_F(LancTest, TheBalanceStoredFollowsTheAmountsAsTheyStandAtTheSave)
{
    // Income changed after the balance was shown.
    digitar("1.000,00", "200,00");
    entrar(tela->txtsaldo);
    EXPECT_EQ(tela->txtsaldo->text(), "800,00");
    // Income changed after the balance box showed 800,00. The save recomputes: 2.000 − 200 =
    // 1.800, and media = 1.800 ÷ 2.000 × 100 = 90.
    tela->TXTENTRADA->setText("2.000,00");
    salvar();
    EXPECT_EQ(lanc(1)["saldo"], "1.800,00");
    EXPECT_EQ(lanc(1)["media"], "90,00");
    EXPECT_EQ(pagar("CENTRAL")["valor"], "1.800,00");

    // Expenses above income, the balance box never entered.
    digitar("100,00", "250,00");
    // The balance box is never entered, yet the save still works it out: 100 − 250 = −150. Lanc
    // stores it as (150,00), the posting as -150,00, and ptbr_num reads the stored form back as
    // −150.
    salvar();
    EXPECT_EQ(lanc(2)["saldo"], "(150,00)");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT valor FROM pagar WHERE rowid = (SELECT MAX(rowid) FROM pagar)"),
              "-150,00");
    EXPECT_DOUBLE_EQ(db::scalar(DataFile::Main, "SELECT ptbr_num(saldo) FROM Lanc WHERE NumLanc = 2").toDouble(),
                     -150.0);
}

TEST_F(LancTest, AMonthOnFileIsWarnedOnEnteringTheYearAndStillSaved)
{
    // Two reports of congregation 12, one of them for the month about to be typed, and one report
    // of congregation 15.
    addLanc("12", "2010-04-10", "1204/2010");
    addLanc("12", "2010-06-10", "1205/2010");
    addLanc("15", "2010-06-11", "1505/2010");
    QStringList aviso;
    // The handler records the warning screen's labels and clicks its X label, which closes it.
    modal.on("FRMDUPLI", [&](QWidget* w) {
        for (QLabel* l : w->findChildren<QLabel*>()) aviso << l->text();
        static_cast<FrmDupli*>(w)->lblX->click();
    });
    digitar("500,00", "");
    tela->txtdesc1->setText("guardado?");
    // Focus is put on the year and a focus-in is then sent, which triggers the duplicate check.
    tela->txtano->setFocus();
    entrar(tela->txtano);
    EXPECT_EQ(modal.shown, QStringList{"FRMDUPLI"});
    EXPECT_TRUE(aviso.contains("MES REFERÊNTE JÁ CADASTRADO"));
    EXPECT_TRUE(aviso.contains("X"));
    // "X" cleared the report but kept the key found and the focus.
    EXPECT_EQ(tela->TXTREFERENTE3->text(), "1205/2010");
    EXPECT_EQ(tela->focusWidget(), tela->txtano);
    EXPECT_EQ(tela->txtnomecomp->currentText(), "");
    EXPECT_EQ(tela->txtdesc1->text(), "");
    EXPECT_EQ(tela->txtcod2->currentText(), "1");
    // The warning screen is unloaded once closed.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("FRMDUPLI"));

    // Leaving the year lists the congregation's reports without a warning.
    modal.shown.clear();
    // Handlers removed, so the next warning is only recorded as shown.
    modal.handlers.clear();
    digitar("500,00", "");
    sair(tela->txtano);
    EXPECT_TRUE(modal.shown.isEmpty());
    // Only congregation 12's two reports are listed.
    EXPECT_EQ(tela->grade()->rowCount(), 2);
    EXPECT_EQ(tela->txtreferente2->text(), "1205/2010");
    // Entering it again lists them newest first, then warns; the duplicate can still be saved.
    entrar(tela->txtano);
    EXPECT_EQ(modal.shown, QStringList{"FRMDUPLI"});
    // The duplicate saves as a new row: NumLanc 4, after the three added.
    salvar();
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT NumLanc FROM Lanc WHERE REFERENTE2 = '1205/2010' ORDER BY 1"),
              (QStringList{"2", "4"}));

    // A month typed in part is kept as the box shows it.
    digitar("500,00", "", {}, {}, "07/____");
    sair(tela->txtano);
    salvar();
    // The fifth row stores the partly typed month mask exactly as the box shows it.
    EXPECT_EQ(lanc(5)["referente"], "07/____");
}

TEST_F(LancTest, RefusalsAndFailuresStoreNothing)
{
    // No: the question's answer clears the report.
    digitar("500,00", "");
    salvar(AnswerNo);
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "Orvela");
    EXPECT_EQ(tela->TXTENTRADA->text(), "");
    EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), 0);

    // Without a congregation nothing is asked and every box stays.
    prompter.clear();
    tela->TXTENTRADA->setText("500,00");
    tela->txtdatalan->setMaskedText("10/06/2010");
    // This check runs before any question: only the warning is shown, and the screen stays open
    // with its boxes.
    salvar();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].text, "Escolha a Congregação");
    EXPECT_EQ(prompter.calls[0].icon, Icon::Warning);
    EXPECT_EQ(prompter.calls[0].title, "Advertência");
    EXPECT_EQ(tela->TXTENTRADA->text(), "500,00");
    EXPECT_TRUE(tela->isVisible());

    // A date that is no date, then an amount that is no amount.
    const struct {
        const char *data, *entrada, *mensagem;
        QWidget* caixa;
    } casos[] = {
        {"__/__/____", "500", "Digite uma data válida.", tela->txtdatalan},
        {"31/02/2010", "500", "Digite uma data válida.", tela->txtdatalan},
        {"10/06/2010", "quinhentos", "Este Campo só aceita NUMEROS", tela->TXTENTRADA},
    };
    ativar();
    for (const auto& c : casos) {
        digitar(c.entrada, "");
        tela->txtdatalan->setMaskedText(c.data);
        prompter.clear();
        salvar();
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.data << c.entrada;
        EXPECT_EQ(tela->TXTENTRADA->text(), c.entrada);
        EXPECT_TRUE(c.caixa->hasFocus()) << c.mensagem;
    }
    EXPECT_EQ(prompter.last().title, "ORVELA");

    // A posting refused leaves neither row and the report on the screen.
    refuseInserts(DataFile::Main, "pagar");
    digitar("500,00", "");
    salvar();
    EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
    EXPECT_NE(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(tela->txtnomecomp->currentText(), "CENTRAL");
    EXPECT_EQ(tela->TXTENTRADA->text(), "500,00");
}

TEST_F(LancTest, CongregationLookUpsByCodeAndName)
{
    tela->txtnomecomp->dropDown();
    // Choosing a name fills in the typed code, COD, sector name and pg code.
    ASSERT_TRUE(tela->txtnomecomp->choose("VILA D'OURO"));
    EXPECT_EQ(tela->txtcod2->currentText(), "15");
    EXPECT_EQ(tela->txtcod->text(), "8");
    EXPECT_EQ(tela->txtsetornome->text(), "SUL");
    EXPECT_EQ(tela->txtcodpg->text(), "1200000015");
    tela->txtcod2->dropDown();
    ASSERT_TRUE(tela->txtcod2->choose("12"));
    EXPECT_EQ(tela->txtnomecomp->currentText(), "CENTRAL");
    prompter.clear();
    // An unknown typed code gives the not-exist message and leaves the previous congregation
    // shown.
    tela->txtcod2->setEditText("99");
    sair(tela->txtcod2);
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(tela->txtnomecomp->currentText(), "CENTRAL");
}

TEST_F(LancTest, ThePaymentFormShowsOrHidesTheChequeBoxesAndSetsTheDefaultButton)
{
    ativar();
    tela->txtforma->dropDown();
    // Cheque sets form code 2, shows the cheque boxes, moves focus to the bank and stops OK being
    // the default button.
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    EXPECT_EQ(tela->txtformacod->text(), "2");
    EXPECT_TRUE(tela->txtbanco->isVisible());
    EXPECT_TRUE(tela->txtbanco->hasFocus());
    EXPECT_FALSE(tela->cmdOK->isDefault());
    tela->txtbanco->dropDown();
    ASSERT_TRUE(tela->txtbanco->choose("Itaú"));
    // Choosing a bank moves focus to the cheque number.
    EXPECT_TRUE(tela->txtchequen->hasFocus());
    tela->txtchequen->setText("123");
    tela->txtportador->setText("FULANO");
    tela->txtdtcheque->setMaskedText("01/06/2010");

    tela->txtforma->dropDown();
    // Dinheiro sets code 1, hides and empties every cheque box along with its labels, and makes OK
    // the default again.
    ASSERT_TRUE(tela->txtforma->choose("Dinheiro"));
    EXPECT_EQ(tela->txtformacod->text(), "1");
    for (QWidget* w : std::initializer_list<QWidget*>{tela->txtbanco, tela->txtchequen, tela->txtportador,
                                                      tela->txtdtcheque, tela->lblbanco, tela->lbldtcheque})
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(tela->txtbanco->currentText(), "");
    EXPECT_EQ(tela->txtchequen->text(), "");
    EXPECT_EQ(tela->txtportador->text(), "");
    EXPECT_EQ(tela->txtdtcheque->maskedText(), "__/__/____");
    EXPECT_TRUE(tela->cmdOK->isDefault());
    // Entering a breakdown box gives Enter back to moving on; "Cheque" shows the emptied boxes again.
    entrar(tela->txtdin);
    EXPECT_FALSE(tela->cmdOK->isDefault());
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    EXPECT_TRUE(tela->txtchequen->isVisible());
    EXPECT_EQ(tela->txtchequen->text(), "");
}

TEST_F(LancTest, TheGridWritesACellWhenLeftAndRefusesAValueItsColumnCannotHoldOrTheReportMakes)
{
    addLanc("12", "2010-06-10", "1205/2010");
    tela->grade()->listarTodos();
    auto* g = tela->grade();
    const auto coluna = [&](const char* titulo) {
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo) return c;
        return -1;
    };
    // The grid has 36 columns, and NumLanc is not editable.
    ASSERT_EQ(g->columnCount(), 36);
    EXPECT_FALSE(g->flags(g->index(0, coluna("NumLanc"))) & Qt::ItemIsEditable);
    // datalanc is shown as day/month/year although stored in ISO form.
    EXPECT_EQ(g->data(g->index(0, coluna("DTLANC.")), Qt::DisplayRole), "10/06/2010");

    // What the report's save works out or posts with it is not typed here.
    for (const char* titulo : {"ENTRADA", "SALDO", "DTLANC.", "CONG.", "MES/REF", "DUPLI"})
        EXPECT_FALSE(g->flags(g->index(0, coluna(titulo))) & Qt::ItemIsEditable) << titulo;
    // Each accepted edit is written to the row at once, and amounts are reformatted: 1234,5 gives
    // 1.234,50.
    EXPECT_TRUE(g->setData(g->index(0, coluna("din")), "1234,5", Qt::EditRole));
    EXPECT_TRUE(g->setData(g->index(0, coluna("dtcheque")), "11/06/2010", Qt::EditRole));
    EXPECT_TRUE(g->setData(g->index(0, coluna("desc1")), "corrigido", Qt::EditRole));
    EXPECT_EQ(lanc(1)["din"], "1.234,50");
    EXPECT_EQ(lanc(1)["dtcheque"], "11/06/2010");
    EXPECT_EQ(lanc(1)["desc1"], "corrigido");
    EXPECT_EQ(g->data(g->index(0, coluna("din")), Qt::DisplayRole), "1.234,50");

    prompter.clear();
    // A non-amount and an impossible date are refused with one message each; the stored and shown
    // date keep the earlier value.
    EXPECT_FALSE(g->setData(g->index(0, coluna("cheque")), "muito", Qt::EditRole));
    EXPECT_FALSE(g->setData(g->index(0, coluna("dtcheque")), "31/02/2010", Qt::EditRole));
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_TRUE(prompter.calls[0].text.startsWith("13-"));
    EXPECT_EQ(lanc(1)["dtcheque"], "11/06/2010");
    EXPECT_EQ(g->data(g->index(0, coluna("dtcheque")), Qt::DisplayRole), "11/06/2010");

    // A sum typed in place takes no minus, as in its box.
    prompter.clear();
    EXPECT_FALSE(g->setData(g->index(0, coluna("din")), "-100", Qt::EditRole));
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(lanc(1)["din"], "1.234,50");
}

TEST_F(LancTest, TheDeletionScreenListsAPeriodAndDeletesTheSelectedReportsAfterTheQuestion)
{
    // Five reports around a one-month period, the last with a negative income; the pagar row added
    // after them belongs to no report.
    addLanc("12", "2010-02-28", "a");
    addLanc("12", "2010-03-01", "b");
    addLanc("15", "2010-03-15", "c");
    addLanc("12", "2010-03-31", "d");
    addLanc("15", "2010-04-01", "e", "(150,00)");
    db::execute(DataFile::Main, "INSERT INTO pagar (descricao) VALUES ('Lançamentos')");
    auto* ex = screenAs<FrmExcluirLanc>("frmexcluirLanc");
    ex->show();
    const auto datas = [&] {
        QStringList out;
        for (int r = 0; r < ex->grade()->rowCount(); ++r) out << ex->grade()->texto(r, "DataLanc");
        return out;
    };
    // The grid has 16 columns. Amounts are shown in currency form, and a negative one with a
    // leading minus.
    EXPECT_EQ(ex->grade()->columnCount(), 16);
    EXPECT_EQ(datas().size(), 5);
    // Amounts in the currency format.
    EXPECT_EQ(ex->grade()->texto(0, "Entrada"), "R$ 100,00");
    EXPECT_EQ(ex->grade()->texto(4, "Saldo"), "-R$ 150,00");

    const struct {
        const char *de, *ate, *mensagem;
    } ruins[] = {{"__/__/____", "31/03/2010", "Digite a data inicial."},
                 {"01/03/2010", "", "Digite a data final."},
                 {"01/13/2010", "31/03/2010", "Digite a data inicial."}};
    // The initial date is checked first, and an impossible month counts as no date; the list keeps
    // its five rows.
    for (const auto& c : ruins) {
        prompter.clear();
        ex->dtinicial->setMaskedText(c.de);
        ex->dtfinal->setMaskedText(c.ate);
        ex->cmdOK->click();
        EXPECT_EQ(prompter.texts(), QStringList{c.mensagem});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(datas().size(), 5);
    }
    ex->dtinicial->setMaskedText("01/03/2010");
    ex->dtfinal->setMaskedText("31/03/2010");
    ex->cmdOK->click();
    // Both bounds are inclusive and the list is newest first; the days before and after the period
    // drop out.
    EXPECT_EQ(datas(), (QStringList{"31/03/2010", "15/03/2010", "01/03/2010"}));

    // Rows 0 and 2 are the last and first reports of the period, d and b.
    ex->DBGrid1->selectionModel()->select(ex->grade()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ex->DBGrid1->selectionModel()->select(ex->grade()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    prompter.clear();
    // Answered No: nothing is deleted.
    prompter.answers = {AnswerNo};
    QApplication::sendEvent(ex->DBGrid1, &del);
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), 5);
    prompter.answers = {AnswerYes};
    QApplication::sendEvent(ex->DBGrid1, &del);
    // Sim deletes b and d, and the list reloads with the one report of the period that is left.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT REFERENTE2 FROM Lanc ORDER BY NumLanc"),
              (QStringList{"a", "c", "e"}));
    EXPECT_EQ(datas(), QStringList{"15/03/2010"});
    // Their postings went with them; the others' stay, and so does a posting of no report.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT vencimento FROM pagar ORDER BY rowid"),
              (QStringList{"2010-02-28", "2010-03-15", "2010-04-01", ""}));
}

// The reports selected for deletion are compared with the rows as the list shows them: when another workstation
// changed what the list shows of one, or deleted one, since it was listed, none is deleted and the list shows
// them as they are now. A field the list does not show is no obstacle.
TEST_F(LancTest, TheDeletionScreenDeletesNothingOverAnotherWorkstationsChange)
{
    const QString kAlterado = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo "
                              "para ver a alteração antes de excluir.";
    const QString kExcluido = "Este registro foi excluído em outra estação depois que foi aberto aqui; ele não existe "
                              "mais.";
    // outra runs as another workstation after listing; textos are the messages after the question;
    // ficam are the reports left.
    const struct {
        const char* outra;
        QStringList textos;
        QStringList ficam;
        QStringList listadas; // their incomes as the list then shows them
    } casos[] = {
        {"UPDATE Lanc SET entrada = '1.234,56' WHERE REFERENTE2 = 'b'",
         {kAlterado},
         {"a", "b", "c"},
         {"R$ 100,00", "R$ 1.234,56", "R$ 100,00"}},
        {"UPDATE Lanc SET cong = 'MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA' WHERE REFERENTE2 = 'a'",
         {kAlterado},
         {"a", "b", "c"},
         {"R$ 100,00", "R$ 100,00", "R$ 100,00"}},
        {"DELETE FROM Lanc WHERE REFERENTE2 = 'a'", {kExcluido}, {"b", "c"}, {"R$ 100,00", "R$ 100,00"}},
        {"UPDATE Lanc SET desc1 = 'corrigido' WHERE REFERENTE2 = 'b'", {}, {"c"}, {"R$ 100,00"}},
    };
    auto* ex = screenAs<FrmExcluirLanc>("frmexcluirLanc");
    ex->show();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outra);
        db::execute(DataFile::Main, "DELETE FROM Lanc");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        addLanc("12", "2010-03-01", "a");
        addLanc("12", "2010-03-02", "b");
        addLanc("15", "2010-03-03", "c");
        // Listed, then a and b are selected before the other workstation acts.
        ex->grade()->listarTodos();
        ex->DBGrid1->clearSelection();
        for (int r : {0, 1})
            ex->DBGrid1->selectionModel()->select(ex->grade()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        otherWorkstationExec(DataFile::Main, c.outra);
        prompter.clear();
        prompter.answers = {AnswerYes};
        QApplication::sendEvent(ex->DBGrid1, &del);
        // The question comes first. A change to a shown field, even the congregation name alone,
        // or a deletion adds its message; nothing is deleted and the list reloads. A change only
        // to desc1, which the list does not show, lets both go.
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"} + c.textos);
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT REFERENTE2 FROM Lanc ORDER BY NumLanc"), c.ficam);
        QStringList listadas;
        for (int r = 0; r < ex->grade()->rowCount(); ++r) listadas << ex->grade()->texto(r, "Entrada");
        EXPECT_EQ(listadas, c.listadas);
    }

    // Listed again, the changed report is deleted as it now stands.
    db::execute(DataFile::Main, "DELETE FROM Lanc");
    db::execute(DataFile::Main, "DELETE FROM pagar");
    addLanc("12", "2010-03-01", "a");
    ex->grade()->listarTodos();
    otherWorkstationExec(DataFile::Main, "UPDATE Lanc SET entrada = '1.234,56'");
    ex->DBGrid1->selectRow(0);
    prompter.answers = {AnswerYes};
    // The first attempt meets the change, deletes nothing and reloads; the second, on the fresh
    // list, deletes the report.
    QApplication::sendEvent(ex->DBGrid1, &del);
    ASSERT_EQ(rowCount(DataFile::Main, "Lanc"), 1);
    ex->DBGrid1->selectRow(0);
    prompter.clear();
    prompter.answers = {AnswerYes};
    QApplication::sendEvent(ex->DBGrid1, &del);
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), 0);
}

// A report deleted takes with it the posting its save made, so that the balance sheets no longer count it.
TEST_F(LancTest, ADeletedReportTakesItsPostingOutOfTheBalanceSheet)
{
    addCongregacao(9, "31", "VILA NOVA", 5, "NORTE");
    // An unrelated paid income that the balance sheet must keep counting.
    db::execute(DataFile::Main, "INSERT INTO pagar (vencimento, pagamento, pago, Tipo, tipoID, conta, descricao, "
                                "credor, valor) VALUES ('2026-12-03', '2026-12-03', 1, 'Entrada', 1, 'DIZIMOS', "
                                "'dizimo', 'X', '1.770,00')");
    // Two reports keyed as the treasurer keys them, each confirmed with OK and Sim.
    tela->hide();
    // Opened modeless as from the menu, then made active so that real clicks and keys reach it.
    ScreenRegistry::instance().show("frmlancamentos", ShowMode::Modeless);
    ativar();
    const auto relatorio = [&](const QString& nome, const QString& data, const QString& entrada, const QString& saida) {
        tela->txtnomecomp->dropDown();
        ASSERT_TRUE(tela->txtnomecomp->choose(nome));
        for (const auto& [caixa, teclas] : {std::pair<QWidget*, QString>{tela->txtdatalan, data},
                                            {tela->txtreferente, "122026"},
                                            {tela->TXTENTRADA, entrada},
                                            {tela->TXTSAIDA, saida}}) {
            userClick(caixa);
            userTypes(tela, teclas);
        }
        prompter.clear();
        prompter.answers = {AnswerYes};
        userClick(tela->cmdOK);
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Congregação " + nome + " ?"});
    };
    relatorio("VILA NOVA", "01122026", "3500", "500");
    relatorio("CENTRAL", "02122026", "1700", "");
    // Vila Nova's posting is its balance: 3.500 − 500 = 3.000.
    ASSERT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar WHERE descricao = 'Lançamentos' AND "
                                          "codcredorpg = '1200000031'"),
              QStringList{"3.000,00"});

    // Excluir: the period's reports, the Vila Nova one selected and deleted.
    modal.on("frmexcluirLanc", [&](QWidget* w) {
        auto* ex = static_cast<FrmExcluirLanc*>(w);
        for (const auto& [caixa, teclas] :
             {std::pair<QWidget*, QString>{ex->dtinicial, "01122026"}, {ex->dtfinal, "31122026"}}) {
            userClick(caixa);
            userTypes(ex, teclas);
        }
        userClick(ex->cmdOK);
        // Two reports in the period, Vila Nova's second.
        ASSERT_EQ(ex->grade()->rowCount(), 2);
        ASSERT_EQ(ex->grade()->texto(1, "Cong"), "VILA NOVA");
        userClick(ex->DBGrid1->viewport());
        ex->DBGrid1->selectRow(1);
        prompter.clear();
        prompter.answers = {AnswerYes};
        userKey(ex, Qt::Key_Delete);
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
        ex->close();
    });
    tela->Toolbar1->press("Excluir");
    // Only Central's report and its posting remain.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT cong FROM Lanc"), QStringList{"CENTRAL"});
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT credor FROM pagar WHERE descricao = 'Lançamentos'"),
              QStringList{"CENTRAL"});

    // The synthetic balance sheet of December.
    auto* balanco = screenAs<FrmBalanco>("frmbalanco");
    balanco->show();
    QApplication::setActiveWindow(balanco);
    for (const auto& [caixa, teclas] :
         {std::pair<QWidget*, QString>{balanco->txtdatade2, "01122026"}, {balanco->txtdataate2, "31122026"}}) {
        userClick(caixa);
        userTypes(balanco, teclas);
    }
    reports.runs.clear();
    userClick(balanco->CommandButton1);
    ASSERT_EQ(reports.runs.size(), 1u);
    const auto& run = reports.runs.back();
    // Only the postings left are counted: 1.770 + 1.700 = 3.470 under Entrada.
    EXPECT_EQ(
        report::shownLines(report::Prepared::make(report::Definition::load(run.reportFile), run.selectionFormula)),
        (QStringList{"Tipo: Entrada", "DIZIMOS | 1.770,00", "ENTRADAS DE RELATORIOS DE CONGREGAÇÕES | 1.700,00",
                     "Subtotal Tipo Entrada | 3.470,00", "Total geral | 3.470,00"}));
}

// A posting is the report's when it holds what the report's save wrote: account, congregation, "Lançamentos",
// date and balance. Where that does not tell which posting it is, the question says so before anything is
// deleted, naming the screen the posting lives on; on Sim the report goes and no posting is deleted for it.
TEST_F(LancTest, APostingThatCannotBeToldApartIsNamedAndLeft)
{
    const QString kPergunta = "Confirma a Exclusão do Registro !!!";
    // Shown when no posting matches the report; %1 is the balance looked for.
    const QString kAusente = kPergunta +
                             "\n\nNenhuma conta \"Lançamentos\" de CENTRAL, 10/06/2010, em Contas a Receber é mais a "
                             "deste lançamento (%1): foi excluída ou mudada lá. Se ainda existir, exclua-a em Contas a "
                             "Receber.";
    QStringList nomes;
    // Every posting column, quoted, so that a posting can be copied whole.
    for (const QString& n : accounts::colunasPagar()) nomes << '"' + n + '"';
    const QString colunas = nomes.join(", ");
    const struct {
        const char* caso;
        // relatorios saves of the same report, then outra, then the first listed report is deleted
        // with Sim.
        int relatorios;     // the same report saved that many times
        QString outra;      // what happened since
        int postagensFicam; // after the first report is deleted
        QString pergunta;
    } casos[] = {
        {"saved twice: either posting is the other's too", 2, "", 1, kPergunta},
        {"its posting deleted by hand", 1, "DELETE FROM pagar", 0, kAusente.arg("800,00")},
        {"an equal posting added by hand", 1, "INSERT INTO pagar (" + colunas + ") SELECT " + colunas + " FROM pagar",
         2,
         kPergunta +
             "\n\nHá 2 contas \"Lançamentos\" de CENTRAL, 10/06/2010, em Contas a Receber que podem ser a "
             "deste lançamento (800,00), e não se sabe qual é: o lançamento é excluído sem elas; exclua lá a que "
             "for dele."},
        {"its balance changed by hand", 1, "UPDATE Lanc SET saldo = '900,00'", 1, kAusente.arg("900,00")},
        {"another congregation's posting of that day and amount", 1, "UPDATE pagar SET codcredorpg = '1200000015'", 1,
         kAusente.arg("800,00")},
    };
    auto* ex = screenAs<FrmExcluirLanc>("frmexcluirLanc");
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db::execute(DataFile::Main, "DELETE FROM Lanc");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        for (int i = 0; i < c.relatorios; ++i) {
            // Each save posts 1.000 − 200 = 800.
            digitar("1.000,00", "200,00");
            salvar();
        }
        ASSERT_EQ(rowCount(DataFile::Main, "pagar"), c.relatorios);
        if (!c.outra.isEmpty()) db::execute(DataFile::Main, c.outra);
        ex->show();
        ex->grade()->listarTodos();
        ex->DBGrid1->selectRow(0);
        prompter.clear();
        prompter.answers = {AnswerYes};
        QApplication::sendEvent(ex->DBGrid1, &del);
        EXPECT_EQ(prompter.texts(), QStringList{c.pergunta});
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        // Sim removes the report in each case. With two identical saves one posting goes. A copy
        // added by hand keeps both postings, and a changed balance or congregation keeps the
        // posting.
        EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), c.relatorios - 1);
        EXPECT_EQ(rowCount(DataFile::Main, "pagar"), c.postagensFicam);
    }
}

// Several reports deleted together: one question, which names each report whose posting is not found as posted;
// Não deletes the reports and the postings found, and leaves the changed one; Sim takes it too.
TEST_F(LancTest, SeveralReportsDeletedTogetherAreNamedInOneQuestion)
{
    const QString kPergunta = "Confirma a Exclusão do Registro !!!\n\nNº 1, CENTRAL, 10/06/2010, saldo 800,00: a sua "
                              "conta foi alterada em Contas a Receber (Doc 7, 900,00).\n\nSim exclui os lançamentos e "
                              "as contas alteradas; Não, só os lançamentos.";
    const struct {
        int resposta;
        // Postings expected to remain, as credor and value: No keeps only the changed one, Sim
        // removes it too, Cancel deletes nothing.
        QStringList postagensFicam;
    } casos[] = {
        {AnswerNo, {"CENTRAL 900,00"}}, {AnswerYes, {}}, {AnswerCancel, {"CENTRAL 900,00", "VILA D'OURO 800,00"}}};
    auto* ex = screenAs<FrmExcluirLanc>("frmexcluirLanc");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        db::execute(DataFile::Main, "DELETE FROM Lanc");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        // Two reports of 800 each, for codes 12 and 15.
        digitar("1.000,00", "200,00");
        salvar();
        digitar("1.000,00", "200,00");
        tela->txtcod2->setEditText("15");
        sair(tela->txtcod2);
        salvar();
        // Contas a Receber changed the first one's amount.
        db::execute(DataFile::Main, "UPDATE pagar SET valor = '900,00' WHERE credor = 'CENTRAL'");
        ex->show();
        ex->grade()->listarTodos();
        ex->DBGrid1->selectAll();
        prompter.clear();
        prompter.answers = {c.resposta};
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(ex->DBGrid1, &del);
        EXPECT_EQ(prompter.texts(), QStringList{kPergunta});
        EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), c.resposta == AnswerCancel ? 2 : 0);
        QStringList ficam;
        db::Query q(DataFile::Main, "SELECT credor, valor FROM pagar ORDER BY credor");
        q.exec();
        while (q.next()) ficam << q.value(0).toString() + " " + q.value(1).toString();
        EXPECT_EQ(ficam, c.postagensFicam);
    }

    // Seven reports whose postings were deleted by hand: five are named, the others counted, and the question
    // stays within the screen.
    db::execute(DataFile::Main, "DELETE FROM Lanc");
    // Seven reports, whose postings are then all deleted.
    for (int dia = 1; dia <= 7; ++dia) addLanc("12", QString("2010-03-0%1").arg(dia), "x");
    db::execute(DataFile::Main, "DELETE FROM pagar");
    ex->grade()->listarTodos();
    ex->DBGrid1->selectAll();
    QStringList linhas;
    // Expected lines for the first five, each with its NumLanc read from the grid; the remaining
    // two are only counted.
    for (int n = 1; n <= 5; ++n)
        linhas << QString("Nº %1, X, 0%2/03/2010, saldo 100,00: nenhuma conta em Contas a Receber é mais a sua "
                          "(100,00); se ainda existir, exclua-a lá.")
                      .arg(ex->grade()->numeroAt(n - 1))
                      .arg(n);
    prompter.clear();
    prompter.answers = {AnswerYes};
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(ex->DBGrid1, &del);
    EXPECT_EQ(prompter.texts(),
              QStringList{"Confirma a Exclusão do Registro !!!\n\n" + linhas.join('\n') + "\n... e mais 2."});
    EXPECT_EQ(rowCount(DataFile::Main, "Lanc"), 0);
}

TEST_F(LancTest, TheChartFormulasSelectTheReportsOfThePeriodAndOfTheCongregationCode)
{
    // Congregation 7 is typed once as 07; one report is of code 12, and one of code 7 falls a day
    // past the period.
    addLanc("7", "2010-03-05", "a", "100,00");
    addLanc("07", "2010-04-20", "b", "300,00");
    addLanc("12", "2010-04-01", "c", "50,00");
    addLanc("7", "2010-04-21", "d", "1,00");
    const QString periodo = "{lanc.datalanc} >= Date(2010,3,5) and {lanc.datalanc} <= Date(2010,4,20)";
    const auto linhas = [](const QString& arquivo, const QString& formula) {
        const auto def = report::Definition::load(arquivo);
        QStringList out;
        for (const QStringList& l : report::shownRows(report::Prepared::make(def, formula)))
            out << l.mid(1, 2).join(' ');
        return out;
    };
    // The congregation formula matches 07 as 7, and the 21st falls outside the period.
    EXPECT_EQ(linhas("C:\\orvelarel\\RelGrafico.rpt", periodo + "and {lanc.CODcon}=7"),
              (QStringList{"05/03/2010 100,00", "20/04/2010 300,00"}));
    // The all-congregations chart adds code 12's report, in date order.
    EXPECT_EQ(linhas("C:\\orvelarel\\RelGraficoTODOS.rpt", periodo),
              (QStringList{"05/03/2010 100,00", "01/04/2010 50,00", "20/04/2010 300,00"}));
}

TEST_F(LancTest, TheFourEntriesOpenTheScreenOnlyWithTheRightLancamento)
{
    // Closed so that each entry starts from an unloaded screen.
    tela->close();
    addUser("jose", "senha", {});
    auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
    QAction* menu = principal->menuEntry("&Tesouraria > &Lançamentos");
    QAction* tool = principal->toolbarButton("Lancamentos");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tool, nullptr);
    // Each entry is paired with whether it opens the screen modally; the picture opens it
    // modeless.
    const std::vector<std::pair<std::function<void()>, bool>> entradas = {
        {[&] { menu->trigger(); }, true},
        {[&] { tool->trigger(); }, true},
        {[&] { static_cast<QPushButton*>(principal->control("CommandButton4"))->click(); }, true},
        {[&] { static_cast<ClickLabel*>(principal->control("Picture7"))->click(); }, false},
    };
    for (const auto& [entrar, modalmente] : entradas) {
        loginAs("jose");
        prompter.clear();
        // A user without the right gets the access message, and the screen is not loaded.
        entrar();
        EXPECT_EQ(prompter.texts(), QStringList{"Você não tem direitos de acesso a esta tela, por favor contate o "
                                                "administrador do sistema."});
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmlancamentos"));

        loginAs("ANA");
        modal.shown.clear();
        entrar();
        EXPECT_EQ(modal.shown, modalmente ? QStringList{"frmlancamentos"} : QStringList{});
        ASSERT_TRUE(ScreenRegistry::instance().isLoaded("frmlancamentos"));
        EXPECT_EQ(ScreenRegistry::instance().loaded("frmlancamentos")->windowTitle(), " Lançamentos");
        // Unloaded so that the next entry loads it afresh.
        ScreenRegistry::instance().unload("frmlancamentos");
    }
}

TEST_F(LancTest, DinheiroMovesNoBoxAndTheComputedBoxesTakeNoTyping)
{
    // Opened from the menu, as the user opens it.
    tela->hide();
    ScreenRegistry::instance().show("frmlancamentos", ShowMode::Modeless);
    ativar();
    // Widget positions recorded before the payment form changes.
    const auto lugares = placesOf(tela);
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Dinheiro"));
    QApplication::processEvents();
    EXPECT_FALSE(tela->txtbanco->isVisible());
    // Hiding the cheque boxes moves no other widget.
    EXPECT_EQ(movedSince(tela, lugares), QStringList{});

    digitar("1.700,00", "");
    tela->txtdin->setFocus();
    typeText(tela->txtdin, "1.700,00");
    // Typed into a worked-out box, the keys change nothing.
    for (QLineEdit* b : {tela->txtsaldo, tela->TXTTOTAL, tela->txtdiferenca, tela->txtmedia}) {
        b->setFocus();
        entrar(b);
        const QString calculado = b->text();
        typeText(b, "1700,00");
        EXPECT_EQ(b->text(), calculado) << b->objectName().toStdString();
    }
    // A balance of 1.700 less 1.700 in cash gives 0,00.
    EXPECT_EQ(tela->txtdiferenca->text(), "0,00");
    EXPECT_EQ(tela->txtdin->text(), "1.700,00");
}

// The year the screen proposes is replaced by the year the user types, whether he clicks or tabs in.
TEST_F(LancTest, TheYearTypedReplacesTheOneProposed)
{
    EXPECT_EQ(tela->txtano->currentText(), "2010");
    QApplication::setActiveWindow(tela);
    // The click selects the proposed year, so the typed digits replace it.
    userClick(tela->txtano);
    userTypes(tela, "2026");
    EXPECT_EQ(tela->txtano->currentText(), "2026");
    // A year the user typed is his to edit.
    userKey(tela, Qt::Key_Backspace);
    userTypes(tela, "5");
    EXPECT_EQ(tela->txtano->currentText(), "2025");
}
