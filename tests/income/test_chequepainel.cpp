/*
 * Exercises the cheque panel (FrmCupom with its BlocoCheque), the cheque printer FrmImpressao5 and
 * the issued-cheques list FrmChequesEmitidos against the Main database and the shares, prompts and
 * report runs the fixture records. A test first fills an opener screen's boxes with prepararTela.
 * It then shows the panel, which copies those boxes, and presses the panel's keys or the
 * printer's. A row in CHEQUE appears only once the printer's cmdImpressao prints. The report tests
 * load the run's report file, apply its selection formula and read the rows, totals and lines it
 * shows.
 */
#include "common/extenso.h"
#include "income/cheques.h"
#include "income/frmchequesemitidos.h"
#include "income/frmcupom.h"
#include "income/frmimpressao5.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "shell/mdiprincipal2.h"
#include <QAction>
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace orv;
using namespace orv::test;

namespace {

// The receipt screen's cheque boxes, as the receipt and voucher screens both name them.
void prepararTela(const QString& tela, const QString& ficha, const QString& valor, const QString& data)
{
    // Writes the six boxes the panel copies. The cheque number is always 77 and the amount in
    // words always "HUM MIL", so a test varies only the document number, the amount and the date.
    setScreenBoxText(tela, "txtficha", ficha);
    setScreenBoxText(tela, "txtncheque", "77");
    setScreenBoxText(tela, "txtvencimento", data);
    setScreenBoxText(tela, "Text1", valor);
    setScreenBoxText(tela, "Text2", "HUM MIL");
    setScreenBoxText(tela, "TXTNOME", "Fulano");
}

// The voucher screen where the program does not have it yet: the same box names.
class ValeStandIn : public Screen {
public:
    // Registered under "frmvale", so setScreenBoxText("frmvale", ...) and ScreenRegistry lookups
    // reach these boxes. It uses line edits for the plain boxes and a masked date box, with the
    // receipt screen's names, so prepararTela works unchanged on either screen.
    ValeStandIn() : Screen("frmvale", "vale")
    {
        for (const char* n : {"txtficha", "txtncheque", "Text1", "Text2", "TXTNOME"}) named<QLineEdit>(n, this);
        named<MaskedBox>("txtvencimento", "##/##/####", this);
    }
};

// Sends a focus-in and then a focus-out straight to the widget without moving real focus. Whatever
// the panel does on entering or leaving a box therefore runs once per call.
void foco(QWidget* w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

class ChequePainel : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // ANA holds the "cheques" right and is logged in for every test. The menu test needs a
        // second user without that right.
        addUser("ANA", "segredo", {"cheques"});
        loginAs("ANA");
        // The factory is replaced only when no "frmvale" screen is registered, so a registered
        // voucher screen is used as it is.
        if (!ScreenRegistry::instance().has("frmvale"))
            ScreenRegistry::instance().overrideFactory("frmvale", [] { return new ValeStandIn; });
    }
    // Shows the panel modeless and returns the registry's instance. A panel shown after a close
    // copies the opener's boxes again.
    FrmCupom* painel()
    {
        ScreenRegistry::instance().show("frmcupom", ShowMode::Modeless);
        return screenAs<FrmCupom>("frmcupom");
    }
    void recibo(qint64 n, const QString& vencimentodt)
    {
        // n goes into Sistema and, as text, into Ficha. Only these two columns and the due date
        // are filled.
        db::execute(DataFile::Main, "INSERT INTO Recibos (Sistema, Ficha, vencimentodt) VALUES (?, ?, ?)",
                    {n, QString::number(n), vencimentodt});
    }
};

} // namespace

TEST_F(ChequePainel, CopiesTheReceiptsChequeAndFormatsOnFocus)
{
    // The amount "1.234,56" is copied wrapped in parentheses. The date 05/03/2007 gives Text3 as
    // day, month name and year with fixed spacing.
    prepararTela("frmrecibos", "17", "1.234,56", "05/03/2007");
    BlocoCheque* b = painel()->cheque;
    EXPECT_EQ(b->txtrecibo->text(), "17");
    EXPECT_EQ(b->TXTNCHEQUE->text(), "77");
    EXPECT_EQ(b->TXTVALOR->text(), "(1.234,56)");
    EXPECT_EQ(b->TXTEXTENSO->text(), "HUM MIL");
    EXPECT_EQ(b->TXTNOMECHEQUE->text(), "Fulano");
    EXPECT_EQ(b->Text1->text(), "X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X-X");
    // The filler is "X-" repeated 27 times plus a closing "X": 54 + 1 = 55 characters.
    EXPECT_EQ(b->Text1->text().size(), 55);
    EXPECT_EQ(b->Text2->text(), "SAO PAULO");
    EXPECT_EQ(b->Text3->text(), "05    março      2007");
    EXPECT_EQ(screenAs<FrmCupom>("frmcupom")->windowTitle(), " Zeb");
    // The date box shows the long form without the focus and keeps the typed date.
    EXPECT_EQ(b->txtvencimento->textoMostrado(), "05     março     2007");
    EXPECT_EQ(b->txtvencimento->maskedText(), "05/03/2007");
    // An incomplete date is shown as typed, not in the long form. The complete date is then put
    // back for the focus checks.
    b->txtvencimento->setMaskedText("10/0_/____");
    EXPECT_EQ(b->txtvencimento->textoMostrado(), "10/0_/____");
    b->txtvencimento->setMaskedText("05/03/2007");

    // Two focus passes leave "(1.234,56)" as it was, so formatting on focus does not wrap the
    // amount a second time.
    foco(b->TXTVALOR);
    foco(b->TXTVALOR);
    EXPECT_EQ(b->TXTVALOR->text(), "(1.234,56)");
    // On focus the amount in words is rebuilt from the amount without its dot and parentheses,
    // which replaces the copied "HUM MIL".
    foco(b->TXTEXTENSO);
    EXPECT_EQ(b->TXTEXTENSO->text(), Extenso("1234,56"));
    // Passing focus through the date line changes its spacing, from "05    março      2007" to "05
    // março   2007".
    foco(b->Text3);
    EXPECT_EQ(b->Text3->text(), "05    março   2007");
}

TEST_F(ChequePainel, AnAmountThatIsNoneShowsEmptyAndRecordsNothing)
{
    // An empty amount and a non-number both leave the amount box empty. The press then gives a
    // single warning and never loads the printer.
    for (const char* valor : {"", "abc"}) {
        prepararTela("frmrecibos", "17", valor, "05/03/2007");
        BlocoCheque* b = painel()->cheque;
        EXPECT_EQ(b->TXTVALOR->text(), "") << valor;
        prompter.clear();
        b->Command5->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Informe o valor do cheque."}) << valor;
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(b->TXTVALOR->text(), "");
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5")) << valor;
        // Closed each round so that the next painel() call copies the boxes again.
        screenAs<FrmCupom>("frmcupom")->close();
    }
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
}

TEST_F(ChequePainel, TheVoucherScreenAsOpenerGivesItsOwnBoxes)
{
    // Both screens are filled. The active window decides the source, so the panel takes the
    // voucher's 5 and 2,00, not the receipt's 17 and 1,00.
    prepararTela("frmrecibos", "17", "1,00", "05/03/2007");
    prepararTela("frmvale", "5", "2,00", "06/03/2007");
    QWidget* vale = ScreenRegistry::instance().screen("frmvale");
    vale->show();
    QApplication::setActiveWindow(vale);
    BlocoCheque* b = painel()->cheque;
    EXPECT_EQ(b->txtrecibo->text(), "5");
    EXPECT_EQ(b->TXTVALOR->text(), "(2,00)");
}

TEST_F(ChequePainel, APanelOnScreenKeepsItsCopyAndAHiddenOneCopiesWhenShown)
{
    prepararTela("frmrecibos", "17", "1,00", "05/03/2007");
    BlocoCheque* b = painel()->cheque;
    // A change on the receipt screen while the panel is shown does not reach the panel, which
    // keeps 17.
    setScreenBoxText("frmrecibos", "txtficha", "18");
    EXPECT_EQ(b->txtrecibo->text(), "17");
    screenAs<FrmCupom>("frmcupom")->close();

    // The cheque printer reads the panel's boxes, loading it hidden.
    EXPECT_EQ(screenBoxText("frmcupom", "txtrecibo"), "18");
    // Once closed and shown again, the panel copies the new value 19.
    setScreenBoxText("frmrecibos", "txtficha", "19");
    EXPECT_EQ(painel()->cheque->txtrecibo->text(), "19");
}

// "IMPRIMIR CHEQUE" opens the printer over the panel's cheque, which is recorded once the printer prints it.
TEST_F(ChequePainel, ImprimirChequeOpensThePrinterWhichRecordsTheChequeItPrints)
{
    // The printer prints only for a document it finds, so receipt 17 is inserted first.
    recibo(17, "05/03/2007");
    const struct {
        const char* caso;
        const char* ncheque;
        const char* data;
        const char* mostra; // the number box after the press
        const char* vencimento;
    } casos[] = {
        {"every box filled", "12a", "05/03/2007", "12a", "2007-03-05"},
        {"empty cheque number", "", "05/03/2007", "0", "2007-03-05"},
    };
    // The number of rows expected in CHEQUE. It rises by one only after each cmdImpressao click.
    int linhas = 0;
    for (const auto& c : casos) {
        prepararTela("frmrecibos", "17", "1.234,56", c.data);
        BlocoCheque* b = painel()->cheque;
        // Set after the panel's copy. An empty box reads "0" after the press, and "12a" is stored
        // uppercased as checked below.
        b->TXTNCHEQUE->setText(c.ncheque);
        b->Command5->click();
        EXPECT_EQ(b->TXTNCHEQUE->text(), c.mostra) << c.caso;
        EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), linhas) << c.caso; // nothing printed yet
        auto* p = qobject_cast<FrmImpressao5*>(ScreenRegistry::instance().loaded("frmIMPRESSAO5"));
        ASSERT_TRUE(p && p->isVisible()) << c.caso;
        EXPECT_EQ(p->txtorcamento->currentText(), "17") << c.caso;
        p->cmdImpressao->click();
        ++linhas;
        // Newest row first. The panel's date 05/03/2007 is stored in ISO form, 2007-03-05.
        const QStringList r = firstColumn(DataFile::Main, "SELECT VENCIMENTO FROM CHEQUE ORDER BY rowid DESC");
        EXPECT_EQ(r.value(0), c.vencimento) << c.caso;
        EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), linhas) << c.caso;
        EXPECT_TRUE(b->TXTNCHEQUE->isVisible()); // the panel stays open
        screenAs<FrmCupom>("frmcupom")->close();
    }
    EXPECT_EQ(shares.jobs.size(), 2u);
    // A cheque without a date is refused: no row, no printer.
    prepararTela("frmrecibos", "17", "1.234,56", "");
    painel()->cheque->Command5->click();
    EXPECT_EQ(prompter.lastText(), "Digite uma data válida.");
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), linhas);
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5"));
    screenAs<FrmCupom>("frmcupom")->close();
    // The boxes are restored so that the panel opened next copies a valid date.
    prepararTela("frmrecibos", "17", "1.234,56", "05/03/2007");

    // Looked up by "12A": the typed "12a" is stored uppercased in NCHEQUE and NCHEQUEnum, with the
    // logged-in user and the amount in parentheses.
    const StoredRow r = storedRow(DataFile::Main, "CHEQUE", "NCHEQUE", "12A");
    EXPECT_EQ(r["NCHEQUEnum"], "12A");
    EXPECT_EQ(r["recibo"], "17");
    EXPECT_EQ(r["usuario"], "ANA");
    EXPECT_EQ(r["Valor"], "(1.234,56)");

    // Two presses and one print, one row; "ETIQUETA" and a print record none; a press whose printer is
    // closed without printing records none.
    BlocoCheque* b = painel()->cheque;
    // Presses the printer's button on the instance the registry holds after the latest press.
    const auto imprimir = [] { screenAs<FrmImpressao5>("frmIMPRESSAO5")->cmdImpressao->click(); };
    b->Command5->click();
    // A second press while the printer is open still leads to one print and one row.
    b->Command5->click();
    imprimir();
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), linhas + 1);
    // Command11 ("ETIQUETA") opens the printer too. Its print adds a job but no row.
    b->Command11->click();
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmIMPRESSAO5")->isVisible());
    imprimir();
    b->Command5->click();
    // Closing the printer after a press records nothing. Jobs: two from the loop, plus one print
    // and one label, make 4.
    ScreenRegistry::instance().loaded("frmIMPRESSAO5")->close();
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), linhas + 1);
    EXPECT_EQ(shares.jobs.size(), 4u);
}

TEST_F(ChequePainel, ThePrinterPrintsThePanelsChequeForAnExistingReceipt)
{
    recibo(17, "05/03/2007");
    prepararTela("frmrecibos", "17", "1,00", "05/03/2007");
    painel()->cheque->TXTNOMECHEQUE->setText("José Conceição");
    // Opened directly, the printer reads the panel's boxes: number 17 and the date 05/03/2007.
    ScreenRegistry::instance().show("frmIMPRESSAO5", ShowMode::Modeless);
    auto* p = screenAs<FrmImpressao5>("frmIMPRESSAO5");
    EXPECT_EQ(p->windowTitle(), " CHEQUE");
    EXPECT_EQ(p->txtorcamento->currentText(), "17");
    EXPECT_EQ(p->txtData->text(), "05/03/2007");
    EXPECT_EQ(p->TXT1->currentText(), "R E C I B O");
    p->cmdImpressao->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
    const QList<QByteArray> l = shares.jobs[0].data.split('\n');
    EXPECT_EQ(l.value(1), QByteArray(56, ' ') + "(1,00)\r");
    // The name starts at column 8 after seven spaces and is sent as Latin-1 bytes.
    EXPECT_EQ(l.value(6), QByteArray(7, ' ') + "Jos\xE9 Concei\xE7\xE3o\r");
    // The city and the long date start at column 38.
    EXPECT_EQ(l.value(7), QByteArray(37, ' ') + "SAO PAULO  05    mar\xE7o      2007\r");
    EXPECT_TRUE(prompter.calls.empty());
    // A print that succeeds closes the printer without any prompt.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5"));
}

TEST_F(ChequePainel, ANumberThatIsNoReceiptPrintsNothing)
{
    recibo(17, "05/03/2007");
    // A missing number, an empty one, letters, and digits followed by a letter all fail the lookup
    // alike. Each gives one critical prompt and closes the printer, and no job is sent.
    for (const char* numero : {"99", "", "abc", "12a"}) {
        ScreenRegistry::instance().show("frmIMPRESSAO5", ShowMode::Modeless);
        auto* p = screenAs<FrmImpressao5>("frmIMPRESSAO5");
        p->txtorcamento->setCurrentText(numero);
        prompter.clear();
        p->cmdImpressao->click();
        ASSERT_EQ(prompter.calls.size(), 1u) << numero;
        EXPECT_EQ(prompter.last().text, "Cupom não cadastrado");
        EXPECT_EQ(prompter.last().title, "Mensagem ao usuário");
        EXPECT_EQ(prompter.last().icon, Icon::Critical);
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5")) << numero;
    }
    EXPECT_TRUE(shares.jobs.empty());
}

namespace {
// Its deliver throws an Error with code 482, so the printer's handling of a refused share runs.
class FalhaDeShare : public RawOutput {
public:
    void deliver(const QString&, const QByteArray&) override { throw Error(482, "Impressora indisponível"); }
};
} // namespace

TEST_F(ChequePainel, AShareFailureIsReportedAndThePrinterStaysOpen)
{
    recibo(17, "05/03/2007");
    prepararTela("frmrecibos", "17", "1,00", "05/03/2007");
    // The cheque is the receipt screen's, on view.
    ScreenRegistry::instance().show("frmrecibos", ShowMode::Modeless);
    ScreenRegistry::instance().show("frmIMPRESSAO5", ShowMode::Modeless);
    auto* p = screenAs<FrmImpressao5>("frmIMPRESSAO5");
    FalhaDeShare falha;
    // Installed only for this click. The recording shares are put back right after, so later
    // prints are captured again.
    RawOutput::install(&falha);
    p->cmdImpressao->click();
    RawOutput::install(&shares);
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_TRUE(prompter.lastText().contains("Impressora indisponível")) << prompter.lastText().toStdString();
    // After the failure the printer stays open with its number, so the clerk can press again.
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->txtorcamento->currentText(), "17");
}

TEST_F(ChequePainel, TheBarCodeFollowsTheSizeAndTheNumber)
{
    recibo(17, "05/03/2007");
    recibo(18, "09/09/2009");
    prepararTela("frmrecibos", "17", "1,00", "01/01/2001");
    ScreenRegistry::instance().show("frmIMPRESSAO5", ShowMode::Modeless);
    auto* p = screenAs<FrmImpressao5>("frmIMPRESSAO5");
    const struct {
        int indice;
        int altura;
    } tamanhos[] = {{0, 56}, {1, 96}, {2, 120}};
    for (const auto& t : tamanhos) {
        p->optSize[t.indice]->click();
        // Each round types a different number, since typing is what redraws. Numbers 100 to 102
        // are no receipts, yet the image still redraws.
        p->txtorcamento->setCurrentText(QString::number(100 + t.indice)); // a typed number redraws
        EXPECT_EQ(p->Picture1->pixmap().height(), t.altura) << t.indice;
    }
    EXPECT_EQ(p->txtData->text(), "01/01/2001"); // a typed number leaves the date
    // Choosing an existing receipt from the list, unlike typing, loads that receipt's date: 18
    // gives 09/09/2009.
    EXPECT_TRUE(p->txtorcamento->choose("18"));
    EXPECT_EQ(p->txtData->text(), "09/09/2009");
}

TEST_F(ChequePainel, TheListShowsHighestNumberFirstAndReportsThePeriod)
{
    using income::Cheque;
    using income::FormaCheque;
    // Fields in Cheque order: number, date, amount, words, payee, three lines, document, user. The
    // Folha row names no document and no user.
    income::gravarCheque({"9", "15/01/2010", "(1,00)", "", "", "", "", "", "17", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"10", "31/01/2010", "(1.000,50)", "", "", "", "", "", "18", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"11", "01/02/2010", "(5,00)", "", "", "", "", "", "19", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"8", "01/01/2010", "2,00", "", "", "", "", "", "", ""}, FormaCheque::Folha);

    ScreenRegistry::instance().show("frmchequesemitidos", ShowMode::Modeless);
    auto* t = screenAs<FrmChequesEmitidos>("frmchequesemitidos");
    EXPECT_EQ(t->windowTitle(), " Cheques Emitidos");
    auto* m = t->DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "N.CHEQUE");
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), "USUARIO");
    // The order is numeric and descending: 11, 10, 9, 8. Compared as text, "9" would come before
    // "10".
    EXPECT_EQ(m->index(0, 0).data().toString(), "11");
    EXPECT_EQ(m->index(1, 0).data().toString(), "10");
    EXPECT_EQ(m->index(1, 2).data().toString(), "31/01/2010");
    // Column 9 is the document, "FOLHA" for the payroll row, and column 10 is the user, empty for
    // it.
    EXPECT_EQ(m->index(3, 9).data().toString(), "FOLHA");
    EXPECT_EQ(m->index(3, 10).data().toString(), "");

    const struct {
        const char* de;
        const char* ate;
        const char* mensagem;
    } ruins[] = {{"", "31/01/2010", "Digite a data inicial."},
                 {"abc", "31/01/2010", "Digite a data inicial."},
                 {"01/01/2010", "", "Digite a data final."},
                 {"01/01/2010", "32/01/2010", "Digite a data final."}};
    // Each bad bound gives exactly one warning, with the start date checked before the end date.
    // No report runs.
    for (const auto& r : ruins) {
        t->txtdatade->setText(r.de);
        t->txtdataate->setText(r.ate);
        prompter.clear();
        t->Command1->click();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, r.mensagem);
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
    }
    EXPECT_TRUE(reports.runs.empty());

    t->txtdatade->setText("01/01/2010");
    t->txtdataate->setText("31/01/2010");
    t->Command1->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    // The bounds become Date(year,month,day) with no leading zeros, both ends inclusive.
    EXPECT_EQ(reports.runs[0].selectionFormula,
              "{CHEQUE.VENCIMENTO} >= Date(2010,1,1) and {CHEQUE.VENCIMENTO} <= Date(2010,1,31)");
    EXPECT_EQ(reports.runs[0].windowTitle, "Relatório de Cheques Emitidos");
    EXPECT_EQ(reports.runs[0].destination, 0);
    t->close();

    // The period typed is shown at the next opening.
    ScreenRegistry::instance().show("frmchequesemitidos", ShowMode::Modeless);
    t = screenAs<FrmChequesEmitidos>("frmchequesemitidos");
    EXPECT_EQ(t->txtdatade->text(), "01/01/2010");
    EXPECT_EQ(t->txtdataate->text(), "31/01/2010");
}

// December's report of issued cheques with five recorded: two dated in December, and three payroll
// cheques recorded earlier without their month. The period's rows and total are December's own; the
// three are named under the total with their amounts, never left out without a word.
TEST_F(ChequePainel, TheReportNamesTheChequesItCannotPlaceInAnyPeriod)
{
    using income::FormaCheque;
    // Six cheques: two dated in December, two payroll cheques with no date, one dated 31/02 and
    // one dated in November.
    income::gravarCheque({"20", "05/12/2026", "(1.000,00)", "", "ANA", "", "", "", "31", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"21", "20/12/2026", "500,00", "", "BIA", "", "", "", "", ""}, FormaCheque::Folha);
    income::gravarCheque({"22", "", "1.228,97", "", "CAIO", "", "", "", "", ""}, FormaCheque::Folha);
    income::gravarCheque({"23", "", "1.228,97", "", "DITO", "", "", "", "", ""}, FormaCheque::Folha);
    // 31/02/2026 is not a real date, so this cheque joins the two undated ones.
    income::gravarCheque({"24", "31/02/2026", "1.228,98", "", "EDU", "", "", "", "", ""}, FormaCheque::Folha);
    income::gravarCheque({"25", "05/11/2026", "9,00", "", "FABI", "", "", "", "", ""}, FormaCheque::Folha);

    ScreenRegistry::instance().show("frmchequesemitidos", ShowMode::Modeless);
    auto* t = screenAs<FrmChequesEmitidos>("frmchequesemitidos");
    retypeText(t->txtdatade, "01/12/2026");
    retypeText(t->txtdataate, "31/12/2026");
    userClick(t->Command1); // Visualiza
    ASSERT_EQ(reports.runs.size(), 1u);
    const ReportRun& r = reports.runs[0];
    const auto rel = report::Prepared::make(report::Definition::load(r.reportFile), r.selectionFormula);
    const QStringList linhas = report::shownLines(rel);
    // Returns the lines from the first one that starts with the prefix to the end, or an empty
    // list when none does.
    const auto depois = [&](const QString& inicio) {
        const auto i =
            std::find_if(linhas.begin(), linhas.end(), [&](const QString& l) { return l.startsWith(inicio); });
        return i == linhas.end() ? QStringList{} : linhas.mid(i - linhas.begin());
    };
    const QStringList fim = depois("Total geral");
    ASSERT_FALSE(fim.isEmpty()) << linhas.join('\n').toStdString();
    // The total holds only 1.000,00 + 500,00 = 1.500,00. The undated three add up to 1.228,97 +
    // 1.228,97 + 1.228,98 = 3.686,92.
    EXPECT_EQ(fim, (QStringList{"Total geral: 2 registros | 1.500,00",
                                "Sem Data, fora da seleção e do total: 3 registros, Valor = 3.686,92:",
                                "Cheque 22 - CAIO: Valor = 1.228,97", "Cheque 23 - DITO: Valor = 1.228,97",
                                "Cheque 24 - EDU: Valor = 1.228,98"}));
    // November's cheque is November's: in no line of December's report.
    EXPECT_FALSE(linhas.join('\n').contains("FABI"));

    // A period with no dated cheque still names them.
    const auto vazio = report::Prepared::make(report::Definition::load(r.reportFile),
                                              "{CHEQUE.VENCIMENTO} >= Date(2027,1,1) and {CHEQUE.VENCIMENTO} <= "
                                              "Date(2027,1,31)");
    // No cheque falls in January 2027, yet the undated three are still listed right after the
    // empty-report line.
    EXPECT_EQ(report::shownLines(vazio).mid(0, 2),
              (QStringList{"Nenhum registro selecionado.",
                           "Sem Data, fora da seleção e do total: 3 registros, Valor = 3.686,92:"}));
}

TEST_F(ChequePainel, TheMenuEntryOpensTheListAfterTheRightCheques)
{
    addUser("BETO", "segredo");
    // ANA holds "cheques" and gets the list with no prompt. BETO gets a prompt and no list.
    for (const auto& [usuario, abre] : {std::pair{"ANA", true}, std::pair{"BETO", false}}) {
        loginAs(usuario);
        auto* main = screenAs<MDIPrincipal2>("MDIPrincipal2");
        ASSERT_NE(main, nullptr);
        main->menuEntry("&Tesouraria > &Cheques Emitidos")->trigger();
        QWidget* w = ScreenRegistry::instance().loaded("frmchequesemitidos");
        EXPECT_EQ(w && w->isVisible(), abre) << usuario;
        if (w) w->close();
        EXPECT_EQ(prompter.calls.empty(), abre) << usuario;
        prompter.clear();
    }
    // Neither path opens a modal screen.
    EXPECT_TRUE(modal.shown.isEmpty());
}
