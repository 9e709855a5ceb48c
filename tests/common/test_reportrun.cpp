/*
 * Runs the report engine end to end through RunReport, using users added by the fixture.
 * Destination 0 opens a preview window and writes nothing. Destination 1 prints; with no printer,
 * it writes one PDF to the output directory, and the prompter tells its path. Failures thrown by a
 * run reach the prompter through Guarded as numbered messages. comparacaoNumero lets a typed value
 * into a selection formula only as a whole number. A run can also print the selection as a line
 * above the list. Each test starts with the engine installed and closes every preview it opened.
 */
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/os/legacypaths.h"
#include "platform/report/preview.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QApplication>
#include <QDir>
#include <QPointer>

using namespace orv;
using namespace orv::test;

namespace {

// Three users with different rights, so the rights columns and the grouped report hold both Sim
// and Não.
class EngineRun : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        ReportRunner::install(nullptr); // the engine itself
        addUser("ANA", "1", {"administracao"});
        addUser("BRUNO", "2", {"fiscal"});
        addUser("CARLA", "3");
    }
    void TearDown() override
    {
        // Previews are gathered through QPointer before any is deleted. If one is already
        // destroyed along with another, its pointer reads null, and deleting null does nothing.
        QList<QPointer<QWidget>> previews;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report::Preview*>(w)) previews << w;
        for (const QPointer<QWidget>& w : previews) delete w.data();
        OrvelaTest::TearDown();
    }
    QString onlyPdf() const
    {
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        // Gives a path only when exactly one PDF exists. With none or several, it gives an empty
        // string, which the callers' assertions reject.
        return pdfs.size() == 1 ? QDir(outputDir()).filePath(pdfs[0]) : QString();
    }
    static report::Preview* preview()
    {
        report::Preview* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::Preview*>(w); p && p->isVisible()) found = p;
        return found;
    }
};

} // namespace

TEST_F(EngineRun, DestinationZeroOpensThePreviewAndWaitsForNothing)
{
    // The folder and the case of the report path do not stop the report from being found; later
    // runs pass other folders, other cases or no folder at all.
    RunReport({"C:\\OrvelaRel\\RELUSUARIOS.rpt", "{func.nomefunc}='bruno'", "Usuários do Sistema", 0, ""});
    report::Preview* p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "Usuários do Sistema");
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_TRUE(prompter.calls.empty());
    // A preview run writes no PDF.
    EXPECT_TRUE(onlyPdf().isEmpty());
}

TEST_F(EngineRun, DestinationOnePrintsAndWithoutPrinterTellsWhereThePdfIs)
{
    RunReport({"c:\\orvelarel\\Relusuarios.rpt", "", "", 1, "c:\\orvela\\vosk.mdb"});
    const QString path = onlyPdf();
    ASSERT_FALSE(path.isEmpty());
    // The PDF name starts with the report name in the case given, then a dash.
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Relusuarios-"));
    EXPECT_EQ(prompter.texts(), QStringList{"Impressão gravada em " + path});
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Relação de Usuários"));
    QStringList rows;
    // Only data rows hold COMPLETO. simplified collapses the PDF's column spacing, so each row
    // compares as single-spaced words.
    for (const QString& l : text.split('\n'))
        if (l.contains("COMPLETO")) rows << l.simplified();
    EXPECT_EQ(rows, QStringList({"1 ANA ANA COMPLETO Sim Não", "2 BRUNO BRUNO COMPLETO Não Sim",
                                 "3 CARLA CARLA COMPLETO Não Não"}));
    EXPECT_TRUE(text.contains("Total geral: 3 registros"));
    // The password hashes never reach a report.
    EXPECT_FALSE(text.contains("argon2"));
}

TEST_F(EngineRun, GroupsAndOneSheetPerRecord)
{
    RunReport({"Relusuariosdireitos.rpt", "", "", 1, ""});
    QString text = pdfText(onlyPdf());
    EXPECT_TRUE(text.contains("Administração: Não"));
    EXPECT_TRUE(text.contains("Subtotal Administração Não: 2 registros"));
    EXPECT_TRUE(text.contains("Subtotal Administração Sim: 1 registro"));
    // Removing the first PDF lets onlyPdf find exactly one file after the second run.
    QFile::remove(onlyPdf());

    // A sheet is a document: one page each, without the selection line or the lists' foot.
    RunReport({"Relfichausuario.rpt", "{func.funcid} >= 2", "", 1, ""});
    text = pdfText(onlyPdf());
    EXPECT_TRUE(text.contains("000002") && text.contains("CARLA COMPLETO"));
    EXPECT_FALSE(text.contains("ANA COMPLETO"));
    // In the extracted text, form feeds count pages. Two records pass funcid >= 2, so there are
    // two sheets.
    EXPECT_EQ(text.count('\f'), 2);
    EXPECT_EQ(text.count("Ficha do Usuário"), 2);
    EXPECT_FALSE(text.contains("Seleção:") || text.contains("Página"));
}

TEST_F(EngineRun, FailuresReachTheErrorReporterAsMessages)
{
    // Each case pairs a run with the last text the prompter must show. nullptr means the run must
    // succeed: a formula on the password field still runs.
    const struct {
        ReportRun run;
        const char* message;
    } cases[] = {
        {{"C:\\orvelarel\\Relsumiu.rpt", "", "", 0, ""}, "20504-Relatório não encontrado: Relsumiu.rpt."},
        {{"Relusuarios.rpt", "{func.senha}<>''", "", 0, ""}, nullptr},
        {{"Relusuarios.rpt", "{func.cargo}=3", "", 0, ""},
         "20515-Campo desconhecido na fórmula de seleção: {func.cargo}."},
        {{"Relusuarios.rpt", "{func.funcid}=", "", 1, ""},
         "20515-Fórmula de seleção inválida (posição 15): falta um valor depois de \"=\". Fórmula: "
         "{func.funcid}="},
    };
    for (const auto& c : cases) {
        prompter.clear();
        // Guarded runs the lambda and gives false when it threw, after the error has reached the
        // prompter.
        const bool ok = Guarded([&] { RunReport(c.run); });
        if (!c.message) {
            EXPECT_TRUE(ok);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(prompter.lastText(), QString::fromUtf8(c.message));
    }
    // No case leaves a PDF: the failing runs stop before writing, and the successful one goes to
    // the preview.
    EXPECT_TRUE(onlyPdf().isEmpty());
}

// A typed value enters a selection formula only as a number: whatever else is typed gives no
// comparison, so that no text can change what the formula selects.
TEST(FormulaComparisons, ANumberFieldTakesAWholeNumberAndNothingElse)
{
    // std::nullopt means no comparison is produced. That covers operators, quotes, a decimal
    // point, empty text and digits outside ASCII. Surrounding spaces are dropped, but leading
    // zeros and a minus sign stay, so " 0102 " gives =0102.
    const struct {
        QString typed;
        std::optional<QString> formula;
    } cases[] = {
        {"7", "{torvesan.regnum}=7"},
        {" 0102 ", "{torvesan.regnum}=0102"},
        {"-3", "{torvesan.regnum}=-3"},
        {"'; DROP TABLE membros; --", std::nullopt},
        {"1 or {torvesan.regnum}>0", std::nullopt},
        {"7\" or \"1\"=\"1", std::nullopt},
        {"7 and {torvesan.pagonum}=1", std::nullopt},
        {"1.234", std::nullopt},
        {"", std::nullopt},
        {QString::fromUtf8("١٢"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(comparacaoNumero("{torvesan.regnum}", c.typed), c.formula);
    }
}

// What a screen's run gives the report: the selection in the screen's words replaces the
// formula's; a formula over fields the report does not show is not put in words.
TEST_F(EngineRun, TheSelectionLineIsTheScreensWordsOrTheFormulaInCaptionsOrNothing)
{
    // Each case gives the formula, the screen's words (the sixth field of the run) and the
    // expected line. An empty line means none is printed. In the first case, {func.funcid} is
    // shown by its caption Código.
    const struct {
        QString formula, words, line;
    } cases[] = {
        {"{func.funcid} >= 2", "", "Seleção: Código >= 2"},
        {"{func.funcid} >= 2", "Usuários a partir do segundo", "Seleção: Usuários a partir do segundo"},
        {"{func.funcid} >= 2 and {func.Insert} = 0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        // The output directory is emptied before each run, so onlyPdf sees only this case's PDF.
        for (const QString& f : QDir(outputDir()).entryList({"*.pdf"})) QDir(outputDir()).remove(f);
        RunReport({"c:\\orvelarel\\Relusuarios.rpt", c.formula, "", 1, "", c.words});
        const QString text = pdfText(onlyPdf());
        EXPECT_TRUE(text.contains("BRUNO")) << text.toStdString();
        QString line;
        for (const QString& l : text.split('\n'))
            if (l.trimmed().startsWith("Seleção:")) line = l.trimmed();
        EXPECT_EQ(line, c.line);
    }
}
