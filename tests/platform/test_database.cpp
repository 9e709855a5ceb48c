/*
 * Checks the platform layer: how the main data file compares, types, sums and numbers text; how
 * legacy paths map under the data root; how the ini profile writes keys; how masked boxes show
 * empty slots; and how the screen registry keeps one instance per screen. Database tests begin
 * with table(), since every statement here targets p.
 */
#include "platform/db/database.h"
#include "platform/os/iniprofile.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/screen.h"
#include "support/fixture.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>

using namespace orv;
using namespace orv::test;

namespace {
// STRICT makes the INTEGER column refuse text, and nome compares under PTBR while valor compares
// as plain text.
void table() { db::execute(DataFile::Main, "CREATE TABLE p (n INTEGER, nome TEXT COLLATE PTBR, valor TEXT) STRICT"); }
QStringList column(const QString& sql, const QVariantList& values = {})
{
    return firstColumn(DataFile::Main, sql, values);
}
} // namespace

TEST_F(OrvelaTest, TextComparisonIgnoresCaseAndAccents)
{
    table();
    for (const char* n : {"Usuário Local: ANA", "JOÃO", "joana", "10", "2", "1", "Ação_50%"})
        db::execute(DataFile::Main, "INSERT INTO p (nome) VALUES (?)", {QString::fromUtf8(n)});
    // The collation folds case and accents, so "joão" equals "JOÃO" but not "joana".
    EXPECT_EQ(column("SELECT nome FROM p WHERE nome = ?", {"joão"}), QStringList{"JOÃO"});
    EXPECT_EQ(column("SELECT nome FROM p WHERE nome LIKE ?", {"USUARIO%"}), QStringList{"Usuário Local: ANA"});
    // The leading % stays a wildcard, and the escaped "_50%" must match literally, so only
    // "Ação_50%" ends in it.
    EXPECT_EQ(column("SELECT nome FROM p WHERE nome LIKE ? ESCAPE '\\'", {"%" + db::likeEscape("_50%")}),
              QStringList{"Ação_50%"});
    // Escaped, "jo%" needs that literal text, so neither "JOÃO" nor "joana" matches.
    EXPECT_TRUE(column("SELECT nome FROM p WHERE nome LIKE ? ESCAPE '\\'", {db::likeEscape("jo%")}).isEmpty());
    // Digits order as text: "10" comes before "2".
    EXPECT_EQ(column("SELECT nome FROM p WHERE nome IN ('1','10','2') ORDER BY nome"), (QStringList{"1", "10", "2"}));
    // Against the empty text: a lone accent folds to nothing, any letter to something.
    db::execute(DataFile::Main, "INSERT INTO p (nome) VALUES (''), (?), (?)", {QString(QChar(0x301)), "Ágata"});
    // The empty row and the lone combining accent both fold to the empty text.
    EXPECT_EQ(column("SELECT COUNT(*) FROM p WHERE nome = ''"), QStringList{"2"});
    // 8 counts the seven first names plus "Ágata"; the two rows equal to '' are not greater.
    EXPECT_EQ(column("SELECT COUNT(*) FROM p WHERE '' < nome"), QStringList{"8"});
    // Digits sort before letters, and "Ação" folds below "Ágata".
    EXPECT_EQ(column("SELECT nome FROM p WHERE nome <> '' ORDER BY nome LIMIT 4"),
              (QStringList{"1", "10", "2", QString::fromUtf8("Ação_50%")}));
}

TEST_F(OrvelaTest, StrictTablesRefuseTextInNumbersWithTheLegacyNumber)
{
    table();
    try {
        // "7A" is not an integer, so the insert must throw; reaching FAIL() means it was stored.
        db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (?)", {"7A"});
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::kWrongType);
        EXPECT_EQ(e.adoNumber(), Error::kAdoRefused);
    }
}

TEST_F(OrvelaTest, AmountsStoredAsTextSumAsNumbers)
{
    table();
    for (const char* v : {"1.234,56", "10,00", "0,44"})
        db::execute(DataFile::Main, "INSERT INTO p (valor) VALUES (?)", {v});
    // ptbr_num reads "1.234,56" as 1234.56, and 1234.56 + 10.00 + 0.44 = 1245.
    EXPECT_DOUBLE_EQ(db::scalar(DataFile::Main, "SELECT SUM(ptbr_num(valor)) FROM p").toDouble(), 1245.0);
    // As text, "10,00" would come first in descending order, since '.' sorts below '0'.
    EXPECT_EQ(column("SELECT valor FROM p ORDER BY ptbr_num(valor) DESC").first(), "1.234,56");
}

TEST_F(OrvelaTest, NumberingAndTransactions)
{
    table();
    // An empty table numbers from 1.
    EXPECT_EQ(db::nextNumber(DataFile::Main, "p", "n"), 1);
    {
        // Leaving this scope without a commit rolls back the insert, so the next check sees 1
        // again.
        db::Transaction t(DataFile::Main);
        db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (?)", {db::nextNumber(DataFile::Main, "p", "n")});
        // no commit: rolled back
    }
    EXPECT_EQ(db::nextNumber(DataFile::Main, "p", "n"), 1);
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (7)");
    // 8 follows the stored 7, not the single row's count.
    EXPECT_EQ(db::nextNumber(DataFile::Main, "p", "n"), 8);
    db::Query q(DataFile::Main, "SELECT n FROM p WHERE n = 99");
    q.exec();
    EXPECT_FALSE(q.next());
    try {
        // next() returned false, so no record is current and field() must throw.
        q.field("n");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::kNoCurrentRecord);
    }
}

TEST_F(OrvelaTest, LegacyPathsLandUnderTheDataRoot)
{
    const QDir root(dataRoot());
    EXPECT_EQ(mapLegacyPath("c:\\orvela\\orvela.mdb"), root.filePath("orvela.db"));
    EXPECT_EQ(mapLegacyPath("T:\\ORVELA.MDB"), root.filePath("orvela.db"));
    EXPECT_EQ(mapLegacyPath("c:\\orvela\\vosk.mdb"), root.filePath("vosk.db"));
    EXPECT_EQ(mapLegacyPath("c:\\nuvra\\base\\base.mdb"), root.filePath("base.db"));
    EXPECT_EQ(mapLegacyPath("C:\\VERUVEDOVOZ24.LOG"), root.filePath("VERUVEDOVOZ24.LOG"));
    // The photo folder maps to fotos under the root.
    EXPECT_EQ(mapLegacyPath("c:\\orvelafot\\a.jpg"), root.filePath("fotos/a.jpg"));
    EXPECT_EQ(mapLegacyPath("c:\\orvela\\12.txt"), root.filePath("12.txt"));
    // The drive letter becomes a folder and ".." parts are dropped, so the path stays under the
    // root.
    EXPECT_EQ(mapLegacyPath("x:\\..\\..\\etc\\passwd"), root.filePath("x/etc/passwd"));
}

TEST_F(OrvelaTest, IniProfileKeepsKeysWithSlashesAndReplacesExisting)
{
    const QString f = QDir(dataRoot()).filePath("t.ini");
    ASSERT_TRUE(iniWrite(f, "ERROS", "05/03/08 9i:07:45", "um"));
    ASSERT_TRUE(iniWrite(f, "OUTRA", "a", "b"));
    // A newline in the value is written as a space.
    ASSERT_TRUE(iniWrite(f, "ERROS", "05/03/08 9i:07:46", "dois\nlinhas"));
    // Rewriting a key replaces its value in place, keeping the key order.
    ASSERT_TRUE(iniWrite(f, "ERROS", "05/03/08 9i:07:45", "três"));
    EXPECT_EQ(iniRead(f, "ERROS", "05/03/08 9i:07:45"), "três");
    // Section names match ignoring case.
    EXPECT_EQ(iniRead(f, "erros", "05/03/08 9i:07:46"), "dois linhas");
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is written with CRLF line ends.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "[ERROS]\r\n05/03/08 9i:07:45=três\r\n05/03/08 9i:07:46=dois linhas\r\n[OUTRA]\r\na=b\r\n");
}

TEST_F(OrvelaTest, MaskedDateBoxReadsUnderscoresWhenUntouched)
{
    MaskedBox box("99/99/9999");
    EXPECT_EQ(box.maskedText(), "__/__/____");
    // Typed digits fill the slots, and the mask supplies the slashes.
    box.setMaskedText("05032008");
    EXPECT_EQ(box.maskedText(), "05/03/2008");
    box.setMaskedText("__/__/____");
    EXPECT_EQ(box.maskedText(), "__/__/____");
    MaskedBox cep("99999-999");
    EXPECT_EQ(cep.maskedText(), "_____-___");
}

TEST_F(OrvelaTest, RegistryKeepsOneInstanceAndFindsBoxesIgnoringCase)
{
    int built = 0;
    // Counting builds shows whether the registry reuses the loaded screen.
    ScreenRegistry::instance().overrideFactory("frmTeste", [&] {
        ++built;
        auto* w = new Screen("frmTeste", "Teste");
        auto* e = new QLineEdit(w);
        e->setObjectName("txtNome");
        return static_cast<QWidget*>(w);
    });
    EXPECT_TRUE(setScreenBoxText("FRMTESTE", "TXTNOME", "x")); // loads it hidden
    EXPECT_FALSE(ScreenRegistry::instance().loaded("frmteste")->isVisible());
    ScreenRegistry::instance().show("frmteste", ShowMode::Modeless);
    // The screen is already shown, so Modal brings it forward without building or running it
    // again.
    ScreenRegistry::instance().show("frmteste", ShowMode::Modal);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(screenBoxText("frmteste", "txtnome"), "x");
    EXPECT_TRUE(modal.shown.isEmpty());                     // already shown: brought forward, not run again
    ScreenRegistry::instance().loaded("frmteste")->close(); // closing unloads
    // close() only schedules deletion; delivering DeferredDelete now unloads it, so the next read
    // builds a fresh screen with an empty box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screenBoxText("frmteste", "txtnome"), "");
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(ScreenRegistry::instance().show("naoexiste", ShowMode::Modal));
}
