#include "common/extenso.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/report/layout.h"
#include "support/fixture.h"
#include <QDirIterator>
#include <QFileInfo>
#include <QPicture>
#include <QRegularExpression>
#include <QSet>

using namespace orv;
using namespace orv::report;
using namespace orv::test;

namespace {

const QString kAmount = QStringLiteral("9.999.999,99");
const QString kDate = QStringLiteral("28/12/2026");
const QString kLongDate = QStringLiteral("28 de dezembro de 2026");
// A name or a description as long as the boxes take them.
const QString kText = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA SILVA");

QList<Definition> everyDefinition()
{
    QList<Definition> out;
    QDirIterator it(":/reports", {"*.rep"}, QDir::Files);
    while (it.hasNext()) out << Definition::load(QFileInfo(it.next()).completeBaseName());
    return out;
}

// What the definitions show as amounts and as dates, by field name (lower case).
struct Shown {
    QSet<QString> amounts, dates;
};

Shown shownKinds(const QList<Definition>& defs)
{
    Shown s;
    for (const Definition& d : defs) {
        for (const Column& c : d.columns) {
            if (c.format == "amount" || c.format == "bar") s.amounts << c.field.toLower();
            if (c.format == "date") s.dates << c.field.toLower();
        }
        for (const QString& f : d.dmyDates) s.dates << f.toLower();
        // A document's amounts and the amounts it writes out in words.
        for (const Part& p : d.parts)
            for (const QString& t : p.kind == Part::Text ? QStringList{p.text} : p.captions)
                for (const Mark& m : marksOf(t))
                    if (m.format == "amount" || m.format == "words") s.amounts << m.field.toLower();
    }
    return s;
}

// The widest value a text field holds, by what its name says it is; a plain text (a name, a
// description) as plainText.
QString widestText(const QString& name, const Shown& shown, const QString& plainText)
{
    const QString n = name.toLower();
    static const QRegularExpression date("^(data|dt|nasc|venc|pagamento|matpagamento|validade|aprovado|consagrado|"
                                         "admiss|dataadmissao|datacivil|dataconversao|datacas|datacons|dirnascimento|"
                                         "nascido|emissao)");
    if (shown.amounts.contains(n)) return kAmount;
    if (n.contains("extenso") || n == "text2") return Extenso(kAmount);
    if (n == "vencimentotexto") return kLongDate;
    if (shown.dates.contains(n) || date.match(n).hasMatch()) return kDate;
    if (n.contains("cic") || n.contains("cpf")) return "999.999.999-99";
    if (n.startsWith("rg")) return "99.999.999-9";
    if (n.contains("cep")) return "99999-999";
    if (n.contains("fone") || n.contains("tel") || n.contains("cel") || n.contains("ddd")) return "(99) 99999-9999";
    if (n == "uf" || n.startsWith("uf") || n.endsWith("uf")) return "SP";
    if (n == "dia" || n == "dia1") return "28";
    if (n == "mes" || n == "mes1") return "SETEMBRO";
    if (n == "ano" || n == "ano1") return "2026";
    if (n == "agencia") return "9999-9";
    if (n == "banco") return "BRADESCO"; // the bank the payroll's receipts and lists of one bank read
    if (n == "conta" || n == "contacorrente" || n == "cc") return "99999999-9";
    if (n == "ficha" || n == "sistema" || n == "n" || n.startsWith("cod") || n.startsWith("num") || n.endsWith("num") ||
        n == "regnum" || n == "ncheque")
        return "999999";
    return plainText;
}

QVariant widest(const db::Column& c, const Shown& shown, const QString& plainText)
{
    if (c.type.contains("INT")) return 999999;
    if (c.type == "REAL" || c.type.contains("NUMERIC") || c.type.contains("DOUBLE")) return 9999999.99;
    if (c.type == "BLOB" || c.type == "BYTEA") return QVariant();
    return widestText(c.name, shown, plainText);
}

QStringList tablesOf(DataFile f)
{
    if (onPostgres())
        return firstColumn(f, "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE' AND table_name <> 'orvela_migracao'");
    return firstColumn(f, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                          "AND name <> 'orvela_migracao'");
}

QString quoted(const QString& name) { return "\"" + name + "\""; }

// Every table of every data file gets one row of the widest values its fields hold; the views
// read them (their keys meet, being all the same number).
void fillWithWidestValues(const Shown& shown, const QString& plainText)
{
    for (DataFile f : {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados}) {
        for (const QString& table : tablesOf(f)) {
            QStringList names, marks;
            QVariantList values;
            // The server's generated columns take no value.
            const QStringList generated =
                onPostgres() ? firstColumn(f,
                                           "SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                           "current_schema() AND table_name = ? AND is_generated = 'ALWAYS'",
                                           {table})
                             : QStringList();
            for (const db::Column& c : db::columns(f, table)) {
                if (generated.contains(c.name)) continue;
                names << quoted(c.name);
                marks << "?";
                values << widest(c, shown, plainText);
            }
            db::execute(f, "DELETE FROM " + quoted(table));
            db::execute(
                f, QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table), names.join(", "), marks.join(", ")),
                values);
        }
    }
}

// Paints every page of every report over the rows the tables hold; what each cut, and the
// documents that took more than a page each.
QStringList faultsOf(const QList<Definition>& defs)
{
    const QSet<QString> wholeTexts = {Extenso(kAmount), kLongDate};
    QStringList faults;
    for (const Definition& def : defs) {
        const Prepared report = Prepared::make(def, {});
        const QSizeF a4(11906, 16838);
        const Layout layout(report, def.landscape ? a4.transposed() : a4, Settings::instance().value("church_name"));
        Layout::State st;
        Rows rows(report);
        QPicture picture;
        QPainter p(&picture);
        int pages = 1;
        while (pages < 50 && layout.paintPage(&p, rows, st)) ++pages;
        // A document handed out is one sheet (each row here is one document, as each group is one row).
        if (def.layout == Definition::Layout::Document && pages > qMax<qint64>(1, report.count()))
            faults << def.name + QString(": %1 páginas").arg(pages);
        for (const Layout::Cut& c : layout.cuts()) {
            bool whole = c.whole;
            for (const QString& w : wholeTexts) whole = whole || c.text.contains(w);
            if (whole && !faults.contains(def.name + ": " + c.text)) faults << def.name + ": " + c.text;
        }
    }
    return faults;
}

} // namespace

// Every report shows the widest values of its fields whole: amounts of 9.999.999,99 and their
// words, full dates, document numbers, headings, with names and descriptions as long as the
// boxes take them. A plain text may be drawn smaller or cut. A document fits its sheet, with
// the same numbers and dates and short texts.
TEST_F(OrvelaTest, EveryReportShowsItsWidestNumbersDatesAndHeadingsWhole)
{
    const QList<Definition> defs = everyDefinition();
    ASSERT_GT(defs.size(), 100);
    const Shown shown = shownKinds(defs);
    Settings::instance().set("church_name", "IGREJA EVANGÉLICA DA SEDE CENTRAL - MINISTÉRIO DO LITORAL");
    fillWithWidestValues(shown, kText);
    QStringList faults;
    for (const QString& f : faultsOf(defs))
        if (!f.endsWith(" páginas")) faults << f;
    fillWithWidestValues(shown, "SIM");
    for (const QString& f : faultsOf(defs))
        if (f.endsWith(" páginas")) faults << f;
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// A list gives a person's name of 45 characters and a sector's name the room to be printed whole,
// taking it from the columns of numbers, dates and codes, which need less than their part, and from
// short texts.
TEST_F(OrvelaTest, EveryListPrintsARealisticNameAndSectorWhole)
{
    const QList<Definition> defs = everyDefinition();
    fillWithWidestValues(shownKinds(defs), "TEXTO CURTO");
    const QMap<QString, QString> realistas = {{"nome", "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS"},
                                              {"setornome", "SETOR 03 - ZONA SUL E LITORAL"}};
    for (DataFile f : {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados})
        for (const QString& table : tablesOf(f))
            for (const db::Column& c : db::columns(f, table))
                if (realistas.contains(c.name.toLower()) && !c.type.contains("INT"))
                    db::execute(f, QString("UPDATE %1 SET %2 = ?").arg(quoted(table), quoted(c.name)),
                                {realistas.value(c.name.toLower())});
    QStringList cortados;
    for (const Definition& def : defs) {
        if (def.layout != Definition::Layout::List) continue;
        const Prepared report = Prepared::make(def, {});
        const QSizeF a4(11906, 16838);
        const Layout layout(report, def.landscape ? a4.transposed() : a4, "IGREJA");
        Layout::State st;
        Rows rows(report);
        QPicture picture;
        QPainter p(&picture);
        layout.paintPage(&p, rows, st);
        for (const Layout::Cut& c : layout.cuts())
            if (realistas.values().contains(c.text) && !cortados.contains(def.name + ": " + c.text))
                cortados << def.name + ": " + c.text;
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join("\n").toStdString();
}
