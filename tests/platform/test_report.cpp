/*
 * Tests the report engine against a small ledger table: selection formulas become row filters,
 * definitions are parsed and checked, and PDFs carry headers, rows and totals. They also cover
 * page-by-page preview, cancelled or stalled prints, and how the preview behaves as a window. The
 * fixture rebuilds the same six seeded rows before each test, and helpers build a Prepared report
 * from the kLedger definition plus a formula. A Prepared is read either through
 * shownRows/shownLines or through writePdf/Preview. Progress objects and prompter inputs or
 * answers are installed or queued before the call that uses them, and Progress is uninstalled
 * right after it.
 */
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "support/fixture.h"
#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QWindow>
#include "platform/ui/placement.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>

using namespace orv;
using namespace orv::report;
using namespace orv::test;

namespace {

// Ledger lines: dates as ISO text (one with a time of day), a date kept as "DD/MM/YYYY" text,
// amounts as pt-BR text and a sector code held as text.
const char* kLedger = R"(
title:     Lançamentos do Período
source:    teste_lanc
tables:    lanc
dmy-dates: vencimento
sort:      datalanc
column:    numlanc   | Nº          | 6  | integer
column:    CODcon    | Congregação | 8  | integer
column:    datalanc  | Data        | 10 | date
column:    historico | Histórico   | 30
column:    valor     | Valor       | 12 | amount
total:     count
total:     sum valor
)";

// Each test starts from the same teste_lanc table, whose six rows hold their values as text in
// deliberately uneven forms. Examples are a timestamp with a time of day, amounts "1.234,56",
// "500" and "80,5", sectors "3" and "03", and a row 6 with an empty date and a masked "__/__/____"
// due date.
class ReportTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        db::execute(DataFile::Main,
                    "CREATE TABLE teste_lanc (numlanc INTEGER PRIMARY KEY, CODcon INTEGER, datalanc TEXT, "
                    "historico TEXT COLLATE PTBR, valor TEXT, setor TEXT, vencimento TEXT) STRICT");
        // Column order matches the CREATE TABLE. The amounts add to 1234,56 + 10 + 500 + 80,5 +
        // 0,44 + 0 = 1.825,50, and congregation 12 alone to 1.735,00; the totals tests expect
        // these figures.
        const QVariantList rows[] = {
            {1, 12, "2010-03-05", "Dízimo março", "1.234,56", "3", "05/03/2010"},
            {2, 7, "2010-03-04", "Oferta", "10,00", "03", "04/03/2010"},
            {3, 12, "2010-04-20 15:30:00", "Aluguel", "500", "4", "20/04/2010"},
            {4, 7, "2010-04-21", "Luz", "80,5", "4", "21/04/2010"},
            {5, 12, "2010-02-28", "Água", "0,44", "3", "28/02/2010"},
            {6, 9, "", "Sem data", "0", "9", "__/__/____"},
        };
        // Bound parameters keep the accented and punctuated texts exactly as written, so the
        // engine's own parsing is what gets tested.
        for (const QVariantList& r : rows)
            db::execute(DataFile::Main, "INSERT INTO teste_lanc VALUES (?, ?, ?, ?, ?, ?, ?)", r);
    }

    // Plain lines numbered from..to, dated 2012-01-01, in one transaction.
    static void addLines(int from, int to)
    {
        // A single transaction for the whole range keeps thousands of inserts fast; the rows are
        // visible only after the explicit commit.
        db::Transaction t(DataFile::Main);
        // Only numlanc and datalanc are set, so every other column of these lines is NULL. Sorted
        // by datalanc, they come after all six seeded rows.
        for (int i = from; i <= to; ++i)
            db::execute(DataFile::Main, "INSERT INTO teste_lanc (numlanc, datalanc) VALUES (?, '2012-01-01')", {i});
        t.commit();
    }

    static Prepared ledger(const QString& formula)
    {
        // Parses kLedger under the report name "Rellanc" and prepares it with the formula. A bad
        // formula or definition surfaces as a thrown Error, which errorOf catches.
        return Prepared::make(Definition::parse(kLedger, "Rellanc"), formula);
    }

    // Returns the numlanc column of each shown row, in report order. With an empty formula that is
    // 6, 5, 2, 1, 3, 4: the row with no date first, then by datalanc from 2010-02-28 to
    // 2010-04-21.
    static QStringList numbers(const QString& formula)
    {
        QStringList out;
        for (const QStringList& row : shownRows(ledger(formula))) out << row[0];
        return out;
    }

    // Catches only Error; any other exception still propagates. When f does not throw, the
    // placeholder Error(0, ...) lets the number and message checks fail with a readable value
    // instead of aborting.
    static Error errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return e;
        }
        return Error(0, "nenhum erro");
    }
};

} // namespace

TEST_F(ReportTest, AFormulaSelectsItsRows)
{
    // Each case pairs a formula with the numlanc values it must keep, in report order. In
    // "{LANC.codcon}=0012", table and field names match regardless of case, and 0012 compares as
    // the integer 12, giving rows 5, 1, 3.
    const struct {
        const char* formula;
        QStringList rows;
    } cases[] = {
        {"", {"6", "5", "2", "1", "3", "4"}},
        {"   ", {"6", "5", "2", "1", "3", "4"}},
        {"{lanc.CODcon}=12", {"5", "1", "3"}},
        {"{LANC.codcon}=0012", {"5", "1", "3"}},
        // Both ends included, the last one although its row carries a time of day.
        {"{lanc.datalanc} >= Date(2010,3,5) and {lanc.datalanc} <= Date(2010,4,20)", {"1", "3"}},
        {"{lanc.datalanc} >= Date(2010,3,5) and {lanc.datalanc} <= Date(2010,4,20)and {lanc.CODcon}=7", {}},
        {"{lanc.datalanc} = Date(2010,4,20)", {"3"}},
        {"Date(2010,4,21) <= {lanc.datalanc}", {"4"}},
        // A missing date satisfies no date comparison.
        {"{lanc.datalanc} < Date(2010,3,1) or {lanc.vencimento} < Date(2010,3,1)", {"5"}},
        {"{lanc.vencimento} > Date(2010,4,20)", {"4"}},
        {"not ({lanc.datalanc} >= Date(2010,3,5))", {"5", "2"}},
        {"not ({lanc.datalanc} <> Date(2010,4,20)) or {lanc.CODcon}=9 and {lanc.datalanc} > Date(2000,1,1)", {"3"}},
        {"{lanc.vencimento} >= Date(2010,3,5) and {lanc.vencimento} <= Date(2010,4,20)", {"1", "3"}},
        // and binds tighter than or; not and parentheses as written.
        {"{lanc.CODcon}=7 or {lanc.CODcon}=12 and {lanc.valor}='500'", {"2", "3", "4"}},
        {"({lanc.CODcon}=7 or {lanc.CODcon}=12) and {lanc.valor}='500'", {"3"}},
        {"not ({lanc.CODcon}=12)", {"6", "2", "4"}},
        {"{lanc.CODcon}<>12 and {lanc.numlanc}>2", {"6", "4"}},
        // Texts compare without case or accents; digits held as text compare as numbers.
        {"{lanc.historico}=\"dizimo MARÇO\"", {"1"}},
        {"{lanc.historico}='agua'", {"5"}},
        {"{lanc.setor}=3", {"5", "2", "1"}},
        {"{lanc.historico}=\"x' OR '1'='1\"", {}},
    };
    // The formula goes into the failure message so a broken case is identified directly.
    for (const auto& c : cases) EXPECT_EQ(numbers(c.formula), c.rows) << c.formula;
}

TEST_F(ReportTest, ABadFormulaIsAClearMessageWithoutSql)
{
    // Every case must throw error 20515 with this exact text. Positions are 1-based character
    // offsets: "{lanc.CODcon}" spans 13 characters and "=" is the 14th, so the missing value is
    // reported at 15, just past the end.
    const struct {
        const char* formula;
        const char* message;
    } cases[] = {
        {"{lanc.naoexiste}=1", "Campo desconhecido na fórmula de seleção: {lanc.naoexiste}."},
        {"{membros.sistema}=1", "Tabela desconhecida na fórmula de seleção: {membros.sistema} (o relatório lê lanc)."},
        {"{lanc.CODcon}=",
         "Fórmula de seleção inválida (posição 15): falta um valor depois de \"=\". Fórmula: {lanc.CODcon}="},
        {"{lanc.CODcon}=12 and",
         "Fórmula de seleção inválida (posição 21): falta uma condição. Fórmula: {lanc.CODcon}=12 and"},
        {"({lanc.CODcon}=12", "Fórmula de seleção inválida (posição 1): falta o \")\" que fecha o \"(\" desta posição. "
                              "Fórmula: ({lanc.CODcon}=12"},
        {"{lanc.datalanc} >= Date(2010,2,30)",
         "Fórmula de seleção inválida (posição 20): a data Date(2010,2,30) não existe. Fórmula: {lanc.datalanc} >= "
         "Date(2010,2,30)"},
        {"{lanc.CODcon}=12; DROP TABLE teste_lanc",
         "Fórmula de seleção inválida (posição 17): caractere \";\" inesperado. Fórmula: {lanc.CODcon}=12; DROP TABLE "
         "teste_lanc"},
        {"{lanc.historico}='abc", "Fórmula de seleção inválida (posição 18): falta a aspa que fecha o texto que começa "
                                  "aqui. Fórmula: {lanc.historico}='abc"},
        {"{lanc.CODcon} 12", "Fórmula de seleção inválida (posição 15): falta um operador de comparação (=, <>, <, <=, "
                             ">, >=) antes de \"12\". Fórmula: {lanc.CODcon} 12"},
        {"{lanc.CODcon}=12 12", "Fórmula de seleção inválida (posição 18): sobra \"12\" depois do fim da condição. "
                                "Fórmula: {lanc.CODcon}=12 12"},
    };
    // 5000 nested parentheses must be refused with a nesting message, instead of being parsed to
    // any depth.
    const QString deep = QString(5000, '(') + "{lanc.CODcon}=1" + QString(5000, ')');
    EXPECT_TRUE(errorOf([&] { ledger(deep); }).description().contains("aninha condições demais"));
    // 300 comparisons joined by "or" must be refused as too many comparisons.
    QStringList many(300, "{lanc.CODcon}=1");
    EXPECT_TRUE(errorOf([&] { ledger(many.join(" or ")); }).description().contains("comparações demais"));
    for (const auto& c : cases) {
        const Error e = errorOf([&] { ledger(c.formula); });
        EXPECT_EQ(e.number(), 20515) << c.formula;
        EXPECT_EQ(e.description(), QString::fromUtf8(c.message));
    }
    // The table still holds all six rows, so the "; DROP TABLE" case never reached the database as
    // SQL.
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM teste_lanc").toInt(), 6);
}

TEST_F(ReportTest, AnUnknownReportOrDefinitionFieldIsAClearMessage)
{
    // A missing report file gives error 20504, and the message names only the file name, not the
    // path.
    Error e = errorOf([] { Definition::load("C:\\orvelarel\\Relnaoexiste.rpt"); });
    EXPECT_EQ(e.number(), 20504);
    EXPECT_EQ(e.description(), "Relatório não encontrado: Relnaoexiste.rpt.");

    // An unknown field is reported once the definition is prepared against the data. An unknown
    // format is caught by parsing alone, with its definition line number.
    e = errorOf([] { Prepared::make(Definition::parse("source: teste_lanc\ncolumn: semcampo", "Relx"), ""); });
    EXPECT_EQ(e.description(), "Definição do relatório Relx inválida: o campo semcampo não existe em teste_lanc.");
    e = errorOf([] { Definition::parse("source: teste_lanc\ncolumn: valor | Valor | 10 | moeda", "Relx"); });
    EXPECT_EQ(e.description(), "Definição do relatório Relx inválida (linha 2): formato \"moeda\" desconhecido.");
    e = errorOf([] { Prepared::make(Definition::parse("source: naoexiste\ncolumn: a", "Relx"), ""); });
    EXPECT_EQ(e.description(), "Relatório Relx: a tabela ou consulta naoexiste não existe no arquivo de dados.");
}

TEST_F(ReportTest, ThePdfHoldsHeaderSelectionRowsAndTotals)
{
    // The church name stored in settings is what the PDF header is expected to show.
    Settings::instance().set("church_name", "IGREJA TESTE - SEDE");
    const QString path = QDir(dataRoot()).filePath("lanc.pdf");
    // The selection is printed in the header using the column title, "Congregação = 12", rather
    // than the raw formula.
    ASSERT_TRUE(writePdf(ledger("{lanc.CODcon}=12"), path, "Lançamentos"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("IGREJA TESTE - SEDE"));
    EXPECT_TRUE(text.contains("Lançamentos do Período"));
    EXPECT_TRUE(text.contains("Seleção: Congregação = 12"));
    const QStringList lines = text.split('\n');
    // Returns the first text line containing the given text, with spaces simplified, or an empty
    // string when there is none.
    auto lineWith = [&](const QString& what) {
        for (const QString& l : lines)
            if (l.contains(what)) return l.simplified();
        return QString();
    };
    // Dates print as DD/MM/YYYY, and amounts in pt-BR with two decimals: "500" becomes "500,00"
    // and the time on row 3 is not shown. The grand total is 1234,56 + 500 + 0,44 = 1.735,00.
    EXPECT_EQ(lineWith("Dízimo"), "1 12 05/03/2010 Dízimo março 1.234,56");
    EXPECT_EQ(lineWith("Aluguel"), "3 12 20/04/2010 Aluguel 500,00");
    EXPECT_EQ(lineWith("Água"), "5 12 28/02/2010 Água 0,44");
    EXPECT_EQ(lineWith("Total geral"), "Total geral: 3 registros 1.735,00");
    EXPECT_FALSE(text.contains("Oferta"));
    EXPECT_FALSE(text.contains("Fora do total")); // every value an amount
    EXPECT_TRUE(text.contains("Página 1"));
}

// A total adds amounts: a value that is no amount is left out of it, and the printed report says so
// under that total, naming the row; the outer totals count it. The forms an empty box is stored as
// are nothing to add and nothing to name.
TEST_F(ReportTest, ATotalNamesTheValuesItLeavesOut)
{
    // The same ledger, grouped by congregation, so subtotals appear before the grand total.
    const Definition grupos = Definition::parse(QString(kLedger) + "group: CODcon | Congregação\n", "Rellanc");
    // Collects the non-blank lines of a PDF's text, with spaces simplified, so lines can be
    // compared exactly.
    const auto linhas = [](const QString& pdf) {
        QStringList out;
        for (const QString& l : pdfText(pdf).split('\n'))
            if (!l.simplified().isEmpty()) out << l.simplified();
        return out;
    };
    // Returns the n lines that follow an exact line. When that line is missing, it returns a
    // marker naming it, so the failure shows which total was absent.
    const auto depois = [](const QStringList& l, const QString& linha, int n) {
        const qsizetype i = l.indexOf(linha);
        return i < 0 ? QStringList{"<sem " + linha + ">"} : l.mid(i + 1, n);
    };
    // Each empty form is stored in row 6's value in turn. None of them may be named as left out,
    // and the grand total stays at 1.825,50 over 6 rows.
    for (const QVariant& vazio : {QVariant(""), QVariant("."), QVariant("-"), QVariant("__/__/____"), QVariant(" "),
                                  QVariant("0"), QVariant()}) {
        db::execute(DataFile::Main, "UPDATE teste_lanc SET valor = ? WHERE numlanc = 6", {vazio});
        const QStringList l = shownLines(Prepared::make(grupos, ""));
        EXPECT_EQ(l.filter("Fora do total"), QStringList()) << vazio.toString().toStdString();
        // shownLines keeps a " | " separator between the label and the amount, which the PDF text
        // does not have.
        EXPECT_TRUE(l.contains(QString("Total geral: 6 registros | 1.825,50"))) << l.join('\n').toStdString();
    }

    // One value that is no amount: named under its subtotal, counted under the grand total.
    db::execute(DataFile::Main, "UPDATE teste_lanc SET valor = 'abc' WHERE numlanc = 4");
    const QString path = QDir(dataRoot()).filePath("fora.pdf");
    // With row 4 set to "abc", congregation 7 adds only row 2 (10,00), and the grand total falls
    // by 80,50 to 1.745,00, while still counting 6 rows.
    ASSERT_TRUE(writePdf(Prepared::make(grupos, ""), path, "Fora"));
    QStringList l = linhas(path);
    EXPECT_TRUE(l.contains(QString("4 7 21/04/2010 Luz abc"))) << l.join('\n').toStdString();
    EXPECT_EQ(depois(l, "Subtotal Congregação 7: 2 registros 10,00", 1),
              QStringList{"Fora do total: 1 valor que não é número (Nº 4 - Luz: Valor = abc)"});
    EXPECT_EQ(depois(l, "Subtotal Congregação 12: 3 registros 1.735,00", 1).filter("Fora"), QStringList());
    EXPECT_EQ(depois(l, "Total geral: 6 registros 1.745,00", 1),
              QStringList{"Fora do total: 1 valor que não é número, nomeado acima."});

    // Two in one group: each named on a line of its own. Without groups the grand total names them.
    db::execute(DataFile::Main, "UPDATE teste_lanc SET valor = 'dez reais' WHERE numlanc = 2");
    // With rows 2 and 4 both not amounts, congregation 7 totals 0,00 and names both on separate
    // lines. The grand total becomes 1.825,50 − 10 − 80,50 = 1.735,00.
    ASSERT_TRUE(writePdf(Prepared::make(grupos, ""), path, "Fora"));
    l = linhas(path);
    EXPECT_EQ(depois(l, "Subtotal Congregação 7: 2 registros 0,00", 3),
              (QStringList{"Fora do total: 2 valores que não são números:", "Nº 2 - Oferta: Valor = dez reais",
                           "Nº 4 - Luz: Valor = abc"}));
    EXPECT_EQ(depois(l, "Total geral: 6 registros 1.735,00", 1),
              QStringList{"Fora do total: 2 valores que não são números, nomeados acima."});
    // Ungrouped, there is no subtotal above, so the grand total itself lists the rows it left out.
    ASSERT_TRUE(writePdf(ledger(""), path, "Fora"));
    l = linhas(path);
    EXPECT_EQ(depois(l, "Total geral: 6 registros 1.735,00", 3),
              (QStringList{"Fora do total: 2 valores que não são números:", "Nº 2 - Oferta: Valor = dez reais",
                           "Nº 4 - Luz: Valor = abc"}));
}

TEST_F(ReportTest, GroupsCarryTheirSubtotalsAndLongReportsRunOverPages)
{
    {
        db::Transaction t(DataFile::Main);
        // Adds 194 rows at 1,00: odd numbers go to congregation 12 and even ones to 7. From 8 to
        // 200 there are 97 even lines, and from 7 to 199 there are 97 odd ones.
        for (int i = 7; i <= 200; ++i)
            db::execute(DataFile::Main, "INSERT INTO teste_lanc VALUES (?, ?, '2011-01-01', ?, '1,00', '9', '')",
                        {i, i % 2 ? 12 : 7, QString("Linha %1").arg(i)});
        t.commit();
    }
    const Definition def = Definition::parse(QString(kLedger) + "group: CODcon | Congregação\n", "Rellanc");
    const QString path = QDir(dataRoot()).filePath("grupos.pdf");
    ASSERT_TRUE(writePdf(Prepared::make(def, ""), path, "Grupos"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Congregação: 7"));
    // Congregation 7: rows 2 and 4 and the 97 even lines from 8 to 200 at 1,00; 12 the odd ones.
    QString sub7, sub12, grand;
    for (const QString& l : text.split('\n')) {
        if (l.contains("Subtotal Congregação 7")) sub7 = l.simplified();
        if (l.contains("Subtotal Congregação 12")) sub12 = l.simplified();
        if (l.contains("Total geral")) grand = l.simplified();
    }
    // Congregation 7 has rows 2 and 4 plus 97 lines, 99 in all: 10 + 80,5 + 97 = 187,50.
    // Congregation 12 has 3 + 97 = 100 rows and 1735 + 97 = 1.832,00.
    EXPECT_EQ(sub7, "Subtotal Congregação 7: 99 registros 187,50");
    EXPECT_EQ(sub12, "Subtotal Congregação 12: 100 registros 1.832,00");
    // The grand total also counts row 6, of congregation 9: 200 rows and 1.825,50 + 194 =
    // 2.019,50.
    EXPECT_EQ(grand, "Total geral: 200 registros 2.019,50");
    EXPECT_TRUE(text.contains("Linha 7") && text.contains("Linha 200") && text.contains("Página 4"));
}

namespace {
// A Progress that records the row count given to start and asks to stop on its second advance.
class CancelAt : public Progress {
public:
    qint64 total = -1;
    int calls = 0;
    void start(const QString&, qint64 rows) override { total = rows; }
    // The first call makes calls 1 and returns true; the second makes it 2 and returns false,
    // which cancels the print.
    bool advance(qint64) override { return ++calls < 2; }
    void finish() override {}
};
} // namespace

TEST_F(ReportTest, ACancelledPrintLeavesNoFile)
{
    // 6 seeded rows plus 294 added lines make the 300 that start must report.
    addLines(7, 300);
    CancelAt cancel;
    Progress::install(&cancel);
    const QString path = QDir(dataRoot()).filePath("cancelado.pdf");
    // The cancelled write must report failure and leave no file at the path.
    EXPECT_FALSE(writePdf(ledger(""), path, "Lançamentos"));
    // Uninstalled before the checks, so later tests run without the cancelling progress.
    Progress::install(nullptr);
    EXPECT_EQ(cancel.total, 300);
    EXPECT_EQ(cancel.calls, 2);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportTest, ThePreviewShowsPageByPage)
{
    // 200 rows, which the later checks expect to fill exactly 4 pages.
    addLines(7, 200);
    Preview preview(ledger(""), "Lançamentos");
    EXPECT_EQ(preview.windowTitle(), "Lançamentos");
    EXPECT_EQ(preview.currentPage(), 1);
    // Pages are counted only once the end has been read, so the count stays 0 until lastPage.
    EXPECT_EQ(preview.pageCount(), 0); // the end is not read until asked for
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.lastPage();
    EXPECT_EQ(preview.pageCount(), 4);
    EXPECT_EQ(preview.currentPage(), 4);
    // Past the last page, nextPage keeps the current page at 4.
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 4);
    preview.firstPage();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(preview.renderPage(3, 50).isNull());
    // Rendering a page beyond the fourth gives a null image.
    EXPECT_TRUE(preview.renderPage(5, 50).isNull());

    // The queued input is the file name without an extension; saving adds ".pdf" and reports the
    // full path.
    prompter.inputs.push_back(QDir(dataRoot()).filePath("copia"));
    preview.savePdf();
    EXPECT_EQ(prompter.lastText(), "Impressão gravada em " + QDir(dataRoot()).filePath("copia.pdf"));
    EXPECT_TRUE(pdfText(QDir(dataRoot()).filePath("copia.pdf")).contains("Dízimo março"));

    // A file already there is replaced only after a Yes, asked once the extension is added.
    const QString copia = QDir(dataRoot()).filePath("copia.pdf");
    const QString pergunta = "O arquivo " + copia + " já existe. Deseja substituí-lo?";
    const auto conteudo = [&copia] {
        QFile f(copia);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The overwrite question comes after ".pdf" is added to the name typed. Answering No leaves
    // the old content in place.
    prompter.inputs.push_back(QDir(dataRoot()).filePath("copia"));
    prompter.answers.push_back(AnswerNo);
    preview.savePdf();
    EXPECT_EQ(prompter.lastText(), pergunta);
    EXPECT_EQ(conteudo(), "anterior");
    // Typing the name with its extension asks the same question; after Yes, the file is replaced
    // by the report.
    prompter.inputs.push_back(copia);
    prompter.answers.push_back(AnswerYes);
    preview.savePdf();
    EXPECT_EQ(prompter.lastText(), "Impressão gravada em " + copia);
    EXPECT_TRUE(pdfText(copia).contains("Dízimo março"));
}

TEST_F(ReportTest, PagesReadOnFromTheOpenReadAreThePagesReadByTheirPlace)
{
    // Some hundred pages: more than the rows kept behind the read, so that turning far back
    // starts it again.
    addLines(7, 6000);
    const Prepared report = ledger("");
    // The layout is given a fixed date and time so every painting of a page is identical and
    // images can be compared.
    const Layout layout(report, QSizeF(11906, 16838), "Igreja", QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
    // Holds the layout state at the start of each page, beginning with the default state. Painting
    // with a null painter only advances the state through the rows.
    std::vector<Layout::State> starts{Layout::State()};
    {
        Rows rows(report);
        Layout::State st;
        while (layout.paintPage(nullptr, rows, st)) starts.push_back(st);
    }
    const int pages = int(starts.size());
    ASSERT_GT(pages, 90);
    const auto image = [&](Rows& rows, Layout::State st) {
        QImage img(249, 351, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.scale(30 / 1440.0, 30 / 1440.0);
        layout.paintPage(&p, rows, st);
        return img;
    };
    // One RowWindow is shared by every read below, so its number of runs shows whether a page turn
    // started a new statement.
    RowWindow window(report);
    // "Próxima" to the end reads on with one statement.
    for (int n = 0; n < pages; ++n) {
        // Each page is painted both from the shared window and from a Rows positioned directly at
        // the page's first row; the two images must match pixel for pixel.
        Rows read(window, starts[n].nextRow);
        Rows placed(report, starts[n].nextRow);
        ASSERT_EQ(image(read, starts[n]), image(placed, starts[n])) << "page " << n + 1;
    }
    // Reading every page in order, forward, must have used a single run of the window.
    EXPECT_EQ(window.runs(), 1);
    // "Anterior" from the last page to the first, then pages far apart.
    std::vector<int> turns;
    // Walking back from the last page, then jumping between far-apart pages, takes the window
    // behind the rows it keeps. The pages must still match the directly placed reads.
    for (int n = pages - 1; n >= 0; --n) turns.push_back(n);
    for (int n : {pages / 2, 3, pages - 2, 10, pages / 3, pages - 1}) turns.push_back(n);
    for (int n : turns) {
        Rows read(window, starts[n].nextRow);
        Rows placed(report, starts[n].nextRow);
        ASSERT_EQ(image(read, starts[n]), image(placed, starts[n])) << "page " << n + 1;
    }
}

TEST_F(ReportTest, APreviewLeftOpenHoldsUpNoWrite)
{
    // 600 rows, so that after one nextPage the preview's read stands in the middle of the data.
    addLines(7, 600);
    Preview preview(ledger(""), "Lançamentos");
    preview.nextPage();
    // The preview's read stands in the middle of the rows while the user saves elsewhere.
    db::execute(DataFile::Main, "INSERT INTO teste_lanc (numlanc, datalanc) VALUES (9001, '2013-01-01')");
    {
        // A second connection, standing in for another workstation, must see the row written while
        // the preview's read is open, and must be able to write one of its own.
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra-estacao");
        ASSERT_TRUE(outra.isOpen()) << outra.lastError().text().toStdString();
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec(db::portable(outra, "SELECT COUNT(*) FROM teste_lanc WHERE numlanc = 9001")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1); // another workstation sees the row at once
        EXPECT_TRUE(
            q.exec(db::portable(outra, "INSERT INTO teste_lanc (numlanc, datalanc) VALUES (9002, '2013-01-01')")))
            << q.lastError().text().toStdString();
    }
    // The named connection is removed once its handle and query are out of scope.
    QSqlDatabase::removeDatabase("outra-estacao");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM teste_lanc WHERE numlanc > 9000").toInt(), 2);
    // And the preview reads on.
    preview.nextPage();
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), preview.pageCount());
    EXPECT_GT(preview.pageCount(), 3);
    // Neither write nor further page turns may have shown a message.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(ReportTest, APreviewOpenedOverAModalWindowTakesInputAndFillsTheAvailableArea)
{
    addLines(7, 200);
    const QRect area(0, 0, 1366, 768);
    setAvailableArea(area);
    // An application-modal window is the one the preview opens over.
    QWidget opener; // a modal window, as the congregation report chooser over its register
    opener.setWindowModality(Qt::ApplicationModal);
    opener.resize(400, 300);
    opener.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &opener);

    // Whether the window system would let input reach the preview.
    struct Blocking : QObject {
        bool blocked = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::WindowBlocked) blocked = true;
            if (e->type() == QEvent::WindowUnblocked) blocked = false;
            return false;
        }
    } blocking;
    QPointer<Preview> preview = new Preview(ledger(""), "Lançamentos");
    // winId creates the native window, so windowHandle is non-null when the filter is installed.
    preview->winId();
    preview->windowHandle()->installEventFilter(&blocking);
    preview->open();
    QApplication::processEvents();
    // Opened over the modal window, the preview must not be blocked from input and must become the
    // active modal widget itself.
    EXPECT_FALSE(blocking.blocked);
    EXPECT_EQ(QApplication::activeModalWidget(), preview.data());
    EXPECT_TRUE(area.contains(preview->frameGeometry()))
        << preview->frameGeometry().x() << "," << preview->frameGeometry().y() << " "
        << preview->frameGeometry().width() << "x" << preview->frameGeometry().height();

    // The preview must be sized close to the whole available area, with only small margins
    // allowed.
    EXPECT_GE(preview->width(), area.width() - 10);
    EXPECT_GE(preview->height(), area.height() - 40);

    // "Salvar PDF" and the page keys answer.
    QToolButton* salvar = nullptr;
    QToolButton* proxima = nullptr;
    for (QToolButton* b : preview->findChildren<QToolButton*>()) {
        if (b->text() == "Salvar PDF") salvar = b;
        if (b->text() == "Próxima") proxima = b;
    }
    ASSERT_TRUE(salvar && proxima);
    proxima->click();
    EXPECT_EQ(preview->currentPage(), 2);
    prompter.inputs.push_back(QDir(dataRoot()).filePath("sobre_modal"));
    salvar->click();
    EXPECT_TRUE(QFile::exists(QDir(dataRoot()).filePath("sobre_modal.pdf")));

    // After close and the deferred deletes, the QPointer must be null (the preview deleted
    // itself), and the opener must be modal again.
    preview->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), &opener);
    // Clears the available area set for this test.
    setAvailableArea({});
}

namespace {

// The backend on the server of the newest connection of this test's data that holds a read open between
// two batches of rows (a preview's or a print's).
pid_t newestReader()
{
    // Looks up PostgreSQL backends of this database other than the current connection that are
    // idle inside a transaction, newest first. The result is 0 when there is none.
    return pid_t(
        db::scalar(DataFile::Main,
                   "SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
                   "pg_backend_pid() AND state LIKE 'idle in transaction%' ORDER BY backend_start DESC LIMIT 1")
            .toLongLong());
}

QToolButton* key(QWidget* preview, const QString& text)
{
    // Returns the preview's tool button with this label. When there is none, it records a test
    // failure and returns null.
    for (QToolButton* b : preview->findChildren<QToolButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no key " << text.toStdString();
    return nullptr;
}

// A print's progress that stops the server's process reading its rows once the first page is done.
class StopsTheServer : public Progress {
public:
    pid_t stopped = 0;
    void start(const QString&, qint64) override {}
    bool advance(qint64) override
    {
        if (!stopped) ::kill(stopped = newestReader(), SIGSTOP);
        return true;
    }
    void finish() override {}
};

} // namespace

// A server that stops answering while a report's rows are read: turning a page of the preview is given
// up within the screens' limit (pg_timeout), a whole print within the long one (pg_long_timeout), each with
// the message and no file; once the server answers, the same preview turns its pages and prints.
TEST_F(ReportTest, AServerThatStopsAnsweringWhileTheRowsAreReadIsReportedWithinTheLimit)
{
    // Stopping a server process is only possible on PostgreSQL, so other backends skip this test.
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    // The screen limit is set lower than the long one; the elapsed times below are checked against
    // 3000 and 6000 ms.
    Settings::instance().set("pg_timeout", "1");
    Settings::instance().set("pg_long_timeout", "3");
    addLines(7, 3000);
    const QString naoRespondeu = "3151-O servidor de dados (servidor " + Settings::instance().value("pg_host") +
                                 ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e tente "
                                 "de novo quando ele voltar a responder.";
    auto* preview = new Preview(ledger(""), "Lançamentos");
    preview->open();
    QApplication::processEvents();
    ASSERT_EQ(preview->currentPage(), 1);

    // Right after the preview opens, its own open read is the newest backend idle in a
    // transaction.
    const pid_t leitor = newestReader();
    ASSERT_GT(leitor, 0);
    ::kill(leitor, SIGSTOP);
    QElapsedTimer relogio;
    relogio.start();
    // While the reader is stopped, going to the last page must give up within the screen limit. It
    // shows the single "did not answer" message and stays on page 1.
    key(preview, "Última")->click();
    const qint64 pagina = relogio.elapsed();
    ::kill(leitor, SIGCONT);
    EXPECT_LT(pagina, 3000);
    EXPECT_EQ(prompter.texts(), QStringList{naoRespondeu});
    EXPECT_EQ(preview->currentPage(), 1);

    prompter.clear();
    // Once the server answers again, the same preview turns its pages without any message.
    key(preview, "Próxima")->click();
    key(preview, "Próxima")->click();
    EXPECT_EQ(preview->currentPage(), 3);
    EXPECT_TRUE(prompter.calls.empty());

    // "Imprimir" (to a PDF here): the server stops after the first page is printed.
    StopsTheServer parada;
    Progress::install(&parada);
    relogio.restart();
    // The print opens its own read, so the backend stopped here must differ from the preview's
    // reader.
    key(preview, "Imprimir")->click();
    const qint64 impressao = relogio.elapsed();
    // Resumed right away, and only if a backend was actually stopped.
    if (parada.stopped) ::kill(parada.stopped, SIGCONT);
    Progress::install(nullptr);
    EXPECT_GT(parada.stopped, 0);
    EXPECT_NE(parada.stopped, leitor);
    EXPECT_LT(impressao, 6000);
    EXPECT_EQ(prompter.texts(), QStringList{naoRespondeu});
    // The failed print must leave no PDF in the output directory.
    EXPECT_TRUE(QDir(outputDir()).entryList({"*.pdf"}).isEmpty());

    prompter.clear();
    // Retried with the server answering, the print must write one PDF and report where it went.
    key(preview, "Imprimir")->click();
    EXPECT_EQ(QDir(outputDir()).entryList({"*.pdf"}).size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith("Impressão gravada em ")) << prompter.lastText().toStdString();
    key(preview, "Última")->click();
    EXPECT_GT(preview->pageCount(), 40);
    EXPECT_EQ(preview->currentPage(), preview->pageCount());
    // Only the success message from the second print may have been shown since the last clear.
    EXPECT_EQ(prompter.calls.size(), 1u);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A preview turns its pages and closes, and a print reads every row, without a statement left to free on a
// connection that was closed before it (the driver's "Unable to free statement" on the server).
TEST_F(ReportTest, APreviewAndAPrintLeaveNoStatementOnAClosedConnection)
{
    addLines(7, 6000);
    // Static so the capture-less lambda can still reach it; only such a lambda converts to a
    // QtMessageHandler.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            // Keeps only the driver messages about statements or about a connection still in use.
            if (m.contains("statement", Qt::CaseInsensitive) || m.contains("still in use")) warnings << m;
        });
    {
        // The preview is destroyed at the end of this scope, after paging forward, to the end, far
        // back, and printing.
        Preview preview(ledger(""), "Lançamentos");
        preview.nextPage();
        preview.lastPage();
        // Page 2 lies behind the rows the read keeps, so the read starts again from there.
        preview.showPage(2); // far back: the read starts again
        preview.printReport();
    }
    QStringList shown;
    // A fresh read after the preview is gone must still return rows 5991 to 6000, ten in all.
    for (const QStringList& r : shownRows(ledger("{lanc.numlanc} > 5990"))) shown << r[0];
    // The previous handler is restored before the checks, so test output is logged normally again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(shown.size(), 10);
    EXPECT_EQ(warnings, QStringList{});
}
