/*
 * Tests the TORVESAN report, record-sheet, total, label and receipt screens by pressing their
 * buttons and checking what reaches the fixture's recorders: report runs with their file, formula,
 * title and destination, prompter messages, modal shows and label share jobs. Each test logs in as
 * a newly added user. Helpers insert torvesan rows, pick combo entries through a drop-down,
 * simulate leaving a box, and render a definition with a formula into text that is compared with
 * expected files. Screens come from the registry and keep their state between lookups, so a case
 * that needs a fresh screen unloads it first. Recorded runs and prompts build up until a test
 * clears them.
 */
#include "convention/frmreltorvesan.h"
#include "convention/frmrelficha.h"
#include "convention/frmtorvesan.h"
#include "convention/frmtotaltorvesan.h"
#include "platform/db/database.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "platform/os/settings.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/totalsgrid.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {

// Fixture for every test below; fetching a screen through rel() or cadastro() returns the
// registry's instance, loading it on first use.
class RelatoriosTorvesanTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // The login needs an existing user, so the user is added before loginAs.
        addUser("maria", "senha");
        loginAs("maria");
    }
    FrmRelTorvesan* rel() { return screenAs<FrmRelTorvesan>("frmreltorvesan"); }
    FrmTorvesan* cadastro() { return screenAs<FrmTorvesan>("frmtorvesan"); }
    // Inserts one torvesan row with Sistema, Ficha and nome, plus any extra columns given in
    // outros; columns not named keep their table defaults.
    static void addRegistro(qint64 sistema, const QString& nome, const QVariantMap& outros = {})
    {
        QStringList campos{"Sistema", "Ficha", "nome"};
        // Ficha holds the Sistema number as text, so sistema 7 stores Ficha "7".
        QVariantList valores{sistema, QString::number(sistema), nome};
        // QVariantMap iterates in key order, so extra columns are appended sorted by name; names
        // and values stay paired because both lists grow together.
        for (auto it = outros.begin(); it != outros.end(); ++it) {
            campos << it.key();
            valores << it.value();
        }
        // One placeholder per column keeps values bound rather than spliced into the SQL: three
        // base fields plus two extras give "?, ?, ?, ?, ?".
        db::execute(DataFile::Main,
                    "INSERT INTO torvesan (" + campos.join(", ") + ") VALUES (" +
                        QStringList(campos.size(), "?").join(", ") + ")",
                    valores);
    }
    static void escolher(SortedCombo* c, const QString& texto)
    {
        // Dropping down first fills the list, since some boxes fill only on drop-down; choose then
        // fails the test if the text is not among the items.
        c->dropDown();
        ASSERT_TRUE(c->choose(texto)) << texto.toStdString();
    }
    static void sair(QWidget* w)
    {
        // A tab focus-out is the event on which the screens match typed text to a code.
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    static QStringList itens(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // A report's rows as text, one line per row, cells separated by " | ".
    static QString linhas(const QString& arquivo, const QString& formula)
    {
        QStringList out;
        // Loads the definition by file name, applies the selection formula, and joins each shown
        // row's cells, so an empty formula renders every row.
        const auto p = report::Prepared::make(report::Definition::load(arquivo), formula);
        for (const QStringList& r : report::shownRows(p)) out << r.join(" | ");
        return out.join('\n') + '\n';
    }
    // A document's lines as it prints them, the day of printing as "<hoje>".
    static QString documento(const QString& arquivo, const QString& formula)
    {
        const auto p = report::Prepared::make(report::Definition::load(arquivo), formula);
        // The current date is formatted the same way the document prints it, so it can be replaced
        // by a placeholder and the expected files stay valid on any day.
        const QString hoje = report::formatValue(QDate::currentDate(), "longdate");
        return report::shownLines(p).join('\n').replace(hoje, "<hoje>") + '\n';
    }
    static QString esperado(const QString& nome)
    {
        // ORVELA_SOURCE_DIR must point at the source tree; if the file cannot be opened the test
        // fails and the empty text read also fails the comparison.
        QFile f(qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/tests/convention/esperado/" + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    const ReportRun& ultima()
    {
        // A static default run gives a reference that stays valid when no run was recorded, so
        // checks on it fail instead of reading past the end.
        static const ReportRun nenhuma;
        return reports.runs.empty() ? nenhuma : reports.runs.back();
    }
};

// The rank and payment lists show the table rows in table order, keeping the duplicates added
// here; a pick copies the row's code into the matching code box.
TEST_F(RelatoriosTorvesanTest, TheListsFillInTableOrderWithDuplicatesAndPicksTakeTheirCodes)
{
    // Adds a second PASTOR rank with code 9 and a second "Sim" state with number 7, so the lists
    // below end with these duplicates.
    db::execute(DataFile::Main, "INSERT INTO registro (registro, COD) VALUES (?, ?)", {"PASTOR", 9});
    db::execute(DataFile::Main, "INSERT INTO pago (opcao, numero) VALUES (?, ?)", {"Sim", 7});
    FrmRelTorvesan* t = rel();
    EXPECT_EQ(t->windowTitle(), " Relatório  TORVESAN");
    // The rank list, the 2005 states and the statuses also fill on getting the focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    for (QComboBox* c : {static_cast<QComboBox*>(t->txtregistro), static_cast<QComboBox*>(t->txtpagotexto),
                         static_cast<QComboBox*>(t->txtstatus)})
        QApplication::sendEvent(c, &in);
    EXPECT_EQ(itens(t->txtregistro),
              (QStringList{"PASTOR", "EVANGELISTA", "PRESBITERO", "DIÁCONO", "COOPERADOR", "OBREIRA", "PASTOR"}));
    EXPECT_EQ(itens(t->txtpagotexto), (QStringList{"Sim", "Não", "Sim"}));
    EXPECT_EQ(itens(t->txtstatus), (QStringList{"ATIVO", "INATIVO"}));
    QApplication::sendEvent(t->txtpagotexto2006, &in);
    // Unlike the other state boxes, the 2006 box ignores focus and fills only when dropped down.
    EXPECT_EQ(t->txtpagotexto2006->count(), 0); // on drop-down only
    t->txtpagotexto2006->dropDown();
    EXPECT_EQ(itens(t->txtpagotexto2006), (QStringList{"Sim", "Não", "Sim"}));

    escolher(t->txtregistro, "PRESBITERO");
    // PRESBITERO takes code 3, the number used by the year formulas in the next test.
    EXPECT_EQ(t->txtregnum->text(), "3");
    escolher(t->txtpagotexto2007, "Não");
    // Each year has its own code box: a pick in the 2007 list leaves the 2005 code empty.
    EXPECT_EQ(t->txtpago2007->currentText(), "0");
    EXPECT_EQ(t->txtpago->currentText(), "");
    escolher(t->txtstatus, "INATIVO");
    EXPECT_EQ(t->txtnumstatus->text(), "2");
    // Refilling the list clears the code chosen before, and focus-in refills it again, wiping a
    // code typed by hand.
    t->txtstatus->dropDown(); // the fill empties the code
    EXPECT_EQ(t->txtnumstatus->text(), "");
    t->txtnumstatus->setText("1");
    QApplication::sendEvent(t->txtstatus, &in);
    EXPECT_EQ(t->txtnumstatus->text(), "");
    EXPECT_TRUE(prompter.calls.empty());

    // Rows gone since the lists were filled: the rank says nothing, a state says so; both keep their codes.
    db::execute(DataFile::Main, "DELETE FROM registro WHERE registro = ?", {"COOPERADOR"});
    db::execute(DataFile::Main, "DELETE FROM pago WHERE opcao = ?", {"Não"});
    t->txtregistro->choose("COOPERADOR");
    // The deleted rank is still listed; choosing it silently keeps the code from the last valid
    // pick, 3.
    EXPECT_EQ(t->txtregnum->text(), "3");
    EXPECT_TRUE(prompter.calls.empty());
    t->txtpagotexto2007->choose("Não");
    // The deleted state still shows but reports the missing row once; its code stays at the 0 from
    // the earlier pick.
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(t->txtpago2007->currentText(), "0");

    // A typed text counts on leaving the box: a name takes its code, any other text empties it.
    t->txtregistro->setEditText("evangelista");
    sair(t->txtregistro);
    EXPECT_EQ(t->txtregnum->text(), "2");
    t->txtregistro->setEditText("BISPO");
    sair(t->txtregistro);
    EXPECT_EQ(t->txtregnum->text(), "");
    t->txtpagotexto2009->setEditText("Sim");
    sair(t->txtpagotexto2009);
    EXPECT_EQ(t->txtpago2009->currentText(), "1");
    t->txtstatus->setEditText("FALECIDO");
    t->txtnumstatus->setText("1");
    sair(t->txtstatus);
    EXPECT_EQ(t->txtnumstatus->text(), "");
    // The only message is the one for the deleted state; an unknown typed text empties the code
    // without a prompt.
    EXPECT_EQ(prompter.calls.size(), 1u);
}

// Each year's Visualizar checks the rank first and then that year's payment state, moving focus to
// the missing box, and runs only once both are chosen.
TEST_F(RelatoriosTorvesanTest, VisualizarRunsTheYearsStatementOrSaysWhatIsMissing)
{
    const struct {
        int ano;
        const char* situacao;
        const char* botao;
        QString formula;
        QString arquivo;
    } casos[] = {
        {2005, "txtpagotexto", "Command2", "{torvesan.regnum}=3 and {torvesan.pagonum}=1",
         "C:\\orvelarel\\RelextratotorvesanCARGO.rpt"},
        {2006, "txtpagotexto2006", "Command3", "{torvesan.regnum}=3 and {torvesan.pagonum2006}=1",
         "C:\\orvelarel\\RelextratotorvesanCARGO2006.rpt"},
        {2007, "txtpagotexto2007", "Command5", "{torvesan.regnum}=3 and {torvesan.pagonum2007}=1",
         "C:\\orvelarel\\RelextratotorvesanCARGO2007.rpt"},
        {2009, "txtpagotexto2009", "Command9", "{torvesan.regnum}=3 and {torvesan.pagonum2009}=1",
         "C:\\orvelarel\\RelextratotorvesanCARGO2009.rpt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ano);
        // Unloading gives each year a fresh screen, so choices and prompts from the previous case
        // do not carry over.
        ScreenRegistry::instance().unload("frmreltorvesan");
        reports.runs.clear();
        prompter.clear();
        FrmRelTorvesan* t = rel();
        t->show();
        auto* botao = t->findChild<QPushButton*>(c.botao);
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), "Visualizar");
        botao->click();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, "Escolha Um Cargo.");
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        // Focus moves to the rank box, so the user can pick the missing value at once.
        EXPECT_EQ(t->focusWidget(), t->txtregistro);
        escolher(t->txtregistro, "PRESBITERO");
        botao->click();
        ASSERT_EQ(prompter.calls.size(), 2u);
        EXPECT_EQ(prompter.last().text, "Escolha um tipo de Pagamento.");
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(t->focusWidget()->objectName(), c.situacao);
        EXPECT_TRUE(reports.runs.empty());
        escolher(t->findChild<SortedCombo*>(c.situacao), "Sim");
        botao->click();
        // With PRESBITERO (code 3) and "Sim" (code 1) the formula reads regnum 3 and that year's
        // pagonum 1.
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(ultima().reportFile, c.arquivo);
        EXPECT_EQ(ultima().selectionFormula, c.formula);
        EXPECT_EQ(ultima().windowTitle, "Extrato TORVESAN");
        EXPECT_EQ(ultima().destination, 0);
    }
    // 2008 has no action.
    FrmRelTorvesan* t = rel();
    // The 2008 combos and buttons exist but are disabled, so no 2008 statement can be run from
    // here.
    for (const char* n : {"Combo1", "Combo3", "Command8", "Command10"})
        EXPECT_FALSE(t->findChild<QWidget*>(n)->isEnabled()) << n;
}

// The general statements run without any choice; only the status list needs a status and warns
// first, with focus on the status box.
TEST_F(RelatoriosTorvesanTest, GeneralStatementsAndTheStatusListRunTheirFilesAndFormulas)
{
    FrmRelTorvesan* t = rel();
    t->show();
    t->findChild<QPushButton*>("Command7")->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Escolha Um Status."});
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(t->focusWidget(), t->txtstatus);
    EXPECT_TRUE(reports.runs.empty());
    // INATIVO takes code 2, which appears in the Command7 formula below.
    escolher(t->txtstatus, "INATIVO");

    const struct {
        const char* botao;
        QString legenda;
        QString arquivo;
        QString titulo;
        QString formula;
    } casos[] = {
        {"Command1", "EXTRATO GERAL 2005", "C:\\orvelarel\\Relextratotorvesan.rpt", "Extrato TORVESAN", ""},
        {"Command4", "EXTRATO GERAL 2006", "C:\\orvelarel\\Relextratotorvesan2006.rpt", "Extrato TORVESAN", ""},
        {"Command6", "EXTRATO GERAL 2007", "C:\\orvelarel\\Relextratotorvesan2007.rpt", "Extrato TORVESAN",
         "{torvesan.PAGONUM2007}=1 and {torvesan.PAGONUM2007}=1"},
        {"Command11", "EXTRATO GERAL 2009", "C:\\orvelarel\\Relextratotorvesan2009.rpt", "Extrato TORVESAN",
         "{torvesan.PAGONUM2009}=1 and {torvesan.PAGONUM2009}=1"},
        {"Command12", "EXTRATO 2005 à 2009", "C:\\orvelarel\\RelTorvextgeralordemnome.rpt", "Extrato TORVESAN", ""},
        {"Command7", "Cadastrado OK", "C:\\orvelarel\\relcadastradostorvesan2007.rpt", "TORVESAN",
         "{torvesan.numSTATUS}=2 and {torvesan.numstatus}=2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        auto* b = t->findChild<QPushButton*>(c.botao);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), c.legenda);
        // Counting before and after each click checks that every press adds exactly one run.
        const auto antes = reports.runs.size();
        b->click();
        ASSERT_EQ(reports.runs.size(), antes + 1);
        EXPECT_EQ(ultima().reportFile, c.arquivo);
        EXPECT_EQ(ultima().windowTitle, c.titulo);
        EXPECT_EQ(ultima().selectionFormula, c.formula);
        EXPECT_EQ(ultima().destination, 0);
    }
    EXPECT_EQ(t->findChild<QPushButton*>("Command10")->text(), "EXTRATO GERAL 2008");
    // Only the warning from the first Command7 press was shown; none of the later presses prompt.
    EXPECT_EQ(prompter.calls.size(), 1u);
}

// The record-sheet buttons read the registration screen's number box at the press; an empty box
// runs with no formula, so every registration is selected.
TEST_F(RelatoriosTorvesanTest, RecordSheetsFollowTheNumberShownOrSelectEveryRegistration)
{
    addRegistro(7, "JOÃO DA SILVA");
    auto* f = screenAs<FrmRelFicha>("frmrelficha");
    EXPECT_EQ(f->windowTitle(), " Ficha da TORVESAN");
    EXPECT_EQ(f->Command1->text(), "VISUALIZAR");
    EXPECT_EQ(f->Command2->text(), "FICHA EM BRANCO");
    EXPECT_EQ(f->Command3->text(), "VISUALIZAR RUMEL");
    // Each button must be wider than its caption's pixel width, so no caption is clipped.
    for (QPushButton* b : {f->Command1, f->Command2, f->Command3}) // each caption readable whole
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
    // The registration screen closed: reading it loads it hidden, its box empty.
    f->Command1->click();
    EXPECT_FALSE(ScreenRegistry::instance().loaded("frmtorvesan")->isVisible());
    setBoxText(findBox(cadastro(), "txtficha"), "7");
    // With "7" shown, RUMEL filters on SISTEMA=7 while the blank sheet takes no formula; the runs
    // follow the click order 1, 3, 2, 1.
    f->Command3->click();
    f->Command2->click();
    setBoxText(findBox(cadastro(), "txtficha"), "");
    f->Command1->click();
    ASSERT_EQ(reports.runs.size(), 4u);
    const QStringList arquivos{"C:\\orvelarel\\RelFormTorvesan.rpt", "C:\\orvelarel\\RelRUMEL.rpt",
                               "C:\\orvelarel\\RelFormTorvesanBRANCO.rpt", "C:\\orvelarel\\RelFormTorvesan.rpt"};
    const QStringList formulas{"", "{TORVESAN.SISTEMA}=7", "", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reports.runs[i].reportFile, arquivos[i]);
        EXPECT_EQ(reports.runs[i].selectionFormula, formulas[i]);
        EXPECT_EQ(reports.runs[i].destination, 0);
    }

    // A number that is none runs nothing: the user is told; nothing reaches the formula or SQL as text.
    ReportRunner::install(nullptr);
    // "7A" is not a number, so the press warns with the text quoted and no report runs.
    setBoxText(findBox(cadastro(), "txtficha"), "7A");
    f->Command3->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.lastText(), "\"7A\" não é um número válido.");
    EXPECT_EQ(prompter.last().title, "Advertência");
    // The table still holds its one row after the bad number.
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
}

// A registration saved with its postal codes and dates left empty: its record sheet prints nothing
// for them, not the empty masks the boxes were stored as.
TEST_F(RelatoriosTorvesanTest, TheRecordSheetPrintsNothingForMaskedBoxesLeftEmpty)
{
    // Saving through the toolbar stores the masked boxes as their masks, as the check on cep
    // shows; the record sheet must still print blanks for them.
    FrmTorvesan* t = cadastro();
    t->form().setText("txtnome", "JOÃO DA SILVA");
    escolher(t->txtregistro, "PASTOR");
    // The save asks a question; the queued Yes answer lets it go on.
    prompter.answers = {AnswerYes};
    ASSERT_TRUE(t->Toolbar1->press("Salvar"));
    const StoredRow r = storedRow(DataFile::Main, "torvesan", "Sistema", 1);
    ASSERT_EQ(r["cep"], "_____-___");
    setBoxText(findBox(t, "txtficha"), "1");
    screenAs<FrmRelFicha>("frmrelficha")->Command1->click();
    const QStringList folha = report::shownLines(
        report::Prepared::make(report::Definition::load(ultima().reportFile), ultima().selectionFormula));
    EXPECT_TRUE(folha.join('\n').contains("JOÃO DA SILVA"));
    // Any line with two underscores would be mask text that leaked into the sheet.
    for (const QString& l : folha) EXPECT_FALSE(l.contains("__")) << l.toStdString();
}

// The total screen shows the registration count in a one-row grid; opened from the registration
// toolbar it is shown modally and counts the rows present at that time.
TEST_F(RelatoriosTorvesanTest, TheTotalCountsTheRegistrationsInAModalScreen)
{
    auto* t = screenAs<FrmTotalTorvesan>("frmtotaltorvesan");
    EXPECT_EQ(t->windowTitle(), "");
    EXPECT_EQ(t->Grade2->model()->headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_EQ(t->Grade2->model()->headerData(1, Qt::Horizontal).toString(), "Total TORVESAN");
    // The column width is 2500 / 15, which is 166 by integer division.
    EXPECT_EQ(t->Grade2->columnWidth(1), 2500 / 15);
    ASSERT_EQ(t->Grade2->rowCount(), 1);
    EXPECT_EQ(t->Grade2->item(0, 1)->text(), "0");
    EXPECT_FALSE(t->txtnorcamento->isVisibleTo(t));
    // Unloading lets the next lookup build a new screen that counts the three rows added below.
    ScreenRegistry::instance().unload("frmtotaltorvesan");
    for (int i = 1; i <= 3; ++i) addRegistro(i, "R");

    FrmTorvesan* c = cadastro();
    c->show();
    ASSERT_TRUE(c->Toolbar1->press("Total"));
    EXPECT_EQ(modal.shown, QStringList{"frmtotaltorvesan"});
    t = screenAs<FrmTotalTorvesan>("frmtotaltorvesan");
    ASSERT_EQ(t->Grade2->rowCount(), 1);
    EXPECT_EQ(t->Grade2->item(0, 1)->text(), "3");
    EXPECT_EQ(t->Grade2->currentRow(), 0);
    t->txtnorcamento->setText("4");
    // Typing into the hidden box clears the grid's rows.
    EXPECT_EQ(t->Grade2->rowCount(), 0);
}

// Label output that fails every delivery with error 482, to check how the label press reports a
// failure.
class FalhaShare : public RawOutput {
public:
    void deliver(const QString&, const QByteArray&) override { throw Error(482, "Impressora ETIQUETA inacessível"); }
};

// The label is nine lines of CR LF: three margins, the name after eight spaces, a fixed line, then
// four margins, with the name neither trimmed nor cut.
TEST_F(RelatoriosTorvesanTest, TheLabelWritesNineLinesWithTheNameAsItStands)
{
    FrmTorvesan* c = cadastro();
    c->show();
    const QByteArray margem = QByteArray(40, ' ') + "\r\n";
    const auto rotulo = [&](const QByteArray& nome) {
        // The expected name bytes use one byte per accented character, so the label is not written
        // as UTF-8.
        return margem + margem + margem + QByteArray(8, ' ') + nome + "\r\n" + "\x02\x02\r\n" + margem + margem +
               margem + margem;
    };
    c->txtnome->setEditText("JOÃO DA SILVA");
    ASSERT_TRUE(c->Toolbar1->press("Etiqueta"));
    c->txtnome->setEditText("");
    // An empty name still produces the name line, holding just the eight spaces.
    ASSERT_TRUE(c->Toolbar1->press("Etiqueta"));
    // A 2000-character name with an apostrophe checks that the text is written whole, quote
    // included.
    const QString longo = "D'" + QString(1998, QChar(u'Ç'));
    c->txtnome->setEditText(longo);
    ASSERT_TRUE(c->Toolbar1->press("Etiqueta"));
    ASSERT_EQ(shares.jobs.size(), 3u);
    EXPECT_EQ(shares.jobs[0].share, "ETIQUETA");
    EXPECT_EQ(shares.jobs[0].data, rotulo("JO\xC3O DA SILVA"));
    EXPECT_EQ(shares.jobs[1].data, rotulo(""));
    EXPECT_EQ(shares.jobs[2].data, rotulo("D'" + QByteArray(1998, '\xC7')));
    EXPECT_TRUE(prompter.calls.empty());

    FalhaShare falha;
    RawOutput::install(&falha);
    // The press still counts as handled, shows the error as code, hyphen and text, and leaves the
    // registration screen open.
    EXPECT_TRUE(c->Toolbar1->press("Etiqueta"));
    // Putting back the recording output keeps later tests' labels recorded.
    RawOutput::install(&shares);
    EXPECT_EQ(prompter.texts(), QStringList{"482-Impressora ETIQUETA inacessível"});
    EXPECT_TRUE(c->isVisible());
}

// Every receipt button reads the registration number at the moment of the press: 7 and 8 each
// filter on sistema, and an empty box runs with no formula.
TEST_F(RelatoriosTorvesanTest, EachReceiptButtonRunsItsFileForTheNumberShownAtThePress)
{
    const struct {
        const char* tela;
        QString titulo;
        const char* botao;
        QString legenda;
        QString arquivo;
    } casos[] = {
        {"frmrecibo2005", " Recibo Torvesan 2005", "Command1", "VISUALIZAR 01 VIA", "Relrectorvesan2005"},
        {"frmrecibo2005", " Recibo Torvesan 2005", "Command2", "VISUALIZAR 02 VIA", "Relrectorvesan20052via"},
        {"frmrecibo2006", " Recibo Torvesan 2006", "Command1", "VISUALIZAR 01 VIA", "Relrectorvesan2006"},
        {"frmrecibo2006", " Recibo Torvesan 2006", "Command2", "VISUALIZAR 02 VIA", "Relrectorvesan20062via"},
        {"frmrecibo2007", "Recibo Torvesan 2007", "Command1", "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO",
         "Relrectorvesan2007"},
        {"frmrecibo2007", "Recibo Torvesan 2007", "Command2", "VISUALIZAR 02 VIAS MATRICULA", "Relrectorvesan20072via"},
        {"frmrecibo2007", "Recibo Torvesan 2007", "Command3", "VISUALIZAR 02 VIAS INSCRIÇÃO",
         "Relrectorvesan20072VIAMAT"},
        {"frmrecibo2008", " RECIBO 2008", "Command1", "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO", "Relrectorvesan2008"},
        {"frmrecibo2008", " RECIBO 2008", "Command2", "VISUALIZAR 02 VIAS MATRICULA", "Relrectorvesan20082via"},
        {"frmrecibo2008", " RECIBO 2008", "Command3", "VISUALIZAR 02 VIAS INSCRIÇÃO", "Relrectorvesan20082VIAMAT"},
        {"frmrecibo2009", " Recibo 2009", "Command1", "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO", "Relrectorvesan2009"},
        {"frmrecibo2009", " Recibo 2009", "Command2", "VISUALIZAR 02 VIAS MATRICULA", "Relrectorvesan20092via"},
        {"frmrecibo2009", " Recibo 2009", "Command3", "VISUALIZAR 02 VIAS ANUIDADE", "Relrectorvesan20092VIAMAT"},
        {"frmrecibo2009", " Recibo 2009", "Command4", "VISUALIZAR 02 VIAS CONVENÇÃO", "Relrectorvesan20092VIAMATC"},
        {"frmrecibo2010", " Recibo 2010", "Command1", "VISUALIZAR 02 VIAS ANUIDADE E MATRICULA", "Relrectorvesan2010"},
        {"frmrecibo2010", " Recibo 2010", "Command2", "VISUALIZAR 02 VIAS MATRICULA", "Relrectorvesan20102via"},
        {"frmrecibo2010", " Recibo 2010", "Command3", "VISUALIZAR 02 VIAS ANUIDADE", "Relrectorvesan20102VIAMAT"},
    };
    // The box is fetched once; the buttons read its current text on each press, so changing it
    // between clicks changes the formula.
    QWidget* ficha = findBox(cadastro(), "txtficha");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " " + c.botao);
        QWidget* tela = ScreenRegistry::instance().screen(c.tela);
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->windowTitle(), c.titulo);
        auto* b = tela->findChild<QPushButton*>(c.botao);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), c.legenda);
        reports.runs.clear();
        for (const char* numero : {"7", "8", ""}) {
            setBoxText(ficha, numero);
            b->click();
        }
        ASSERT_EQ(reports.runs.size(), 3u);
        const QStringList formulas{"{torvesan.sistema}=7", "{torvesan.sistema}=8", ""};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(reports.runs[i].reportFile, "C:\\orvelarel\\" + c.arquivo + ".rpt");
            EXPECT_EQ(reports.runs[i].selectionFormula, formulas[i]);
            EXPECT_EQ(reports.runs[i].destination, 0);
        }
    }
    auto* convencao = ScreenRegistry::instance().screen("frmrecibo2010")->findChild<QPushButton*>("Command4");
    EXPECT_EQ(convencao->text(), "VISUALIZAR 02 VIAS CONVENÇÃO");
    // The 2010 convention button exists with its caption but is disabled.
    EXPECT_FALSE(convencao->isEnabled());

    // The dues screen's buttons open their year's screen, not modal.
    QWidget* dues = ScreenRegistry::instance().screen("frmtorvesan2008");
    dues->show();
    auto* recibo = dues->findChild<QPushButton*>("Command4");
    ASSERT_TRUE(recibo->isEnabled());
    recibo->click();
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmrecibo2008")->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
}

// Renders the stored rows through the receipts, a year statement and the blank sheet and compares
// them with the expected files, so values print as stored, masks and all.
TEST_F(RelatoriosTorvesanTest, ReceiptStatementAndBlankSheetRowsAreAsStored)
{
    QVariantMap r7{{"registro", "PRESBITERO"},
                   {"regnum", 3},
                   {"IGREJA", "SEDE"},
                   {"VENCIMENTO", "10/01/2005"},
                   {"Descricao", "Mensalidade de Janeiro a Dezembro de 2005"},
                   {"Valor", "1234,5"},
                   {"extenso2005", "um mil, duzentos e trinta e quatro reais e cinquenta centavos"},
                   {"pagotexto", "Sim"},
                   {"pagamento2006", "__/__/____"},
                   {"Descricao2006", "Mensalidade de Janeiro a Dezembro de 2006"},
                   {"Valor2006", "120,00"},
                   {"pagotexto2006", "Sim"},
                   {"pagonum2006", 1},
                   {"pagamento2007", "05/02/2007"},
                   {"Descricao2007", "Anuidade de Janeiro a Dezembro de 2007"},
                   {"Valor2007", "1.500,00"},
                   {"Extenso2007", "um mil e quinhentos reais"},
                   {"pagotexto2007", "Não"},
                   {"MATpagamento2007", "06/02/2007"},
                   {"MATDescricao2007", "Inscrição TORVESAN 2007"},
                   {"MATValor2007", "50"},
                   {"MATExtenso2007", "cinquenta reais"},
                   {"MATpagotexto2007", "Sim"}};
    // Rows 8 and 9 fail the 2006 statement's formula, 8 on pagonum2006 0 and 9 on regnum 1, so
    // only row 7 meets regnum 3 and pagonum2006 1.
    addRegistro(8, "ANA D'ÁVILA", {{"regnum", 3}, {"pagonum2006", 0}, {"pagotexto2006", "Não"}});
    addRegistro(7, "JOÃO DA SILVA", r7);
    addRegistro(9, "BETO", {{"regnum", 1}, {"pagonum2006", 1}, {"pagotexto2006", "Sim"}});
    Settings::instance().set("church_cidade", "São Paulo");
    EXPECT_EQ(documento("C:\\orvelarel\\Relrectorvesan2005.rpt", "{torvesan.sistema}=7"),
              esperado("Relrectorvesan2005_7.txt"));
    EXPECT_EQ(documento("C:\\orvelarel\\Relrectorvesan2007.rpt", "{torvesan.sistema}=7"),
              esperado("Relrectorvesan2007_7.txt"));
    EXPECT_EQ(
        linhas("C:\\orvelarel\\RelextratotorvesanCARGO2006.rpt", "{torvesan.regnum}=3 and {torvesan.pagonum2006}=1"),
        esperado("RelextratotorvesanCARGO2006.txt"));
    EXPECT_EQ(linhas("C:\\orvelarel\\RelFormTorvesanBRANCO.rpt", ""), esperado("RelFormTorvesanBRANCO.txt"));
    // The blank sheet has the record sheet's captions.
    QStringList ficha, branco;
    // Definitions also load by base name without path or extension; the blank sheet must list the
    // same column captions in the same order.
    for (const auto& c : report::Definition::load("RelFormTorvesan").columns) ficha << c.caption;
    for (const auto& c : report::Definition::load("RelFormTorvesanBRANCO").columns) branco << c.caption;
    EXPECT_EQ(branco, ficha);
}

// Loads each statement, sheet and receipt definition against the schema with one row present, so a
// column the table lacks would throw.
TEST_F(RelatoriosTorvesanTest, EveryDefinitionRunsAgainstTheSchema)
{
    addRegistro(1, "ANA");
    QStringList nomes{"RelextratotorvesanCARGO",
                      "RelextratotorvesanCARGO2006",
                      "RelextratotorvesanCARGO2007",
                      "RelextratotorvesanCARGO2009",
                      "Relextratotorvesan",
                      "Relextratotorvesan2006",
                      "Relextratotorvesan2007",
                      "Relextratotorvesan2009",
                      "RelTorvextgeralordemnome",
                      "relcadastradostorvesan2007",
                      "RelFormTorvesan",
                      "RelFormTorvesanBRANCO",
                      "RelRUMEL"};
    for (const auto& c : FrmRecibo::telas())
        for (const auto& b : c.botoes)
            if (*b.arquivo) nomes << report::Definition::baseName(b.arquivo);
    ASSERT_EQ(nomes.size(), 30);
    for (const QString& n : nomes) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_NO_THROW(report::shownRows(report::Prepared::make(report::Definition::load(n), "")));
        // The blank sheet is only run with no formula, as its button does.
        if (n == "RelFormTorvesanBRANCO") continue; // run with no formula
        EXPECT_NO_THROW(report::shownRows(report::Prepared::make(report::Definition::load(n), "{torvesan.sistema}=1")));
    }
}

} // namespace

// A code typed instead of chosen reaches the formula only as a number: any other text is a
// missing choice, with the screen's own message, and nothing runs.
TEST_F(RelatoriosTorvesanTest, ATypedCodeThatIsNoNumberIsAMissingChoiceAndNothingRuns)
{
    // Each text is typed straight into a code box after a valid pick; the screen must treat it as
    // no choice at all.
    for (const QString& hostil : {QStringLiteral("'; DROP TABLE membros; --"),
                                  QStringLiteral("1 or {torvesan.regnum}>0"), QStringLiteral("3\" or \"1\"=\"1")}) {
        SCOPED_TRACE(hostil.toStdString());
        ScreenRegistry::instance().unload("frmreltorvesan");
        prompter.clear();
        FrmRelTorvesan* t = rel();
        t->show();
        auto* visualizar = t->findChild<QPushButton*>("Command2");
        escolher(t->txtregistro, "PRESBITERO");
        escolher(t->txtpagotexto, "Sim");
        // The code box is emptied before typing so the hostile text replaces the code 3 from the
        // pick rather than being appended to it.
        t->txtregnum->clear();
        typeText(t->txtregnum, hostil);
        visualizar->click();
        // Picking the rank again restores its code, so the second press fails only on the payment
        // code typed next.
        escolher(t->txtregistro, "PRESBITERO");
        t->txtpago->setEditText(QString());
        typeText(t->txtpago, hostil);
        visualizar->click();
        escolher(t->txtstatus, "INATIVO");
        t->txtnumstatus->clear();
        typeText(t->txtnumstatus, hostil);
        t->findChild<QPushButton*>("Command7")->click();
        // Each press gives its own missing-choice message, in press order, and no report is run
        // for any of the three texts.
        EXPECT_EQ(prompter.texts(),
                  (QStringList{"Escolha Um Cargo.", "Escolha um tipo de Pagamento.", "Escolha Um Status."}));
        EXPECT_TRUE(reports.runs.empty());
    }
}
