#include "platform/db/changes.h"
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlError>
#include <QTest>
#include <QSqlQuery>
#include <sqlite3.h>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

QStringList items(const QComboBox& c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
}

// Another workstation: its own connection to the same data, with a collation of its own on the file.
class OtherConnection {
public:
    OtherConnection()
    {
        if (onPostgres()) {
            m_server = otherWorkstation(DataFile::Main, "outra-estacao");
            return;
        }
        sqlite3_open(db::open(DataFile::Main).databaseName().toUtf8().constData(), &m_h);
        sqlite3_busy_timeout(m_h, 5000);
        sqlite3_create_collation(
            m_h, "PTBR", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
                return QString::fromUtf8(static_cast<const char*>(a), n1)
                    .compare(QString::fromUtf8(static_cast<const char*>(b), n2), Qt::CaseInsensitive);
            });
    }
    ~OtherConnection()
    {
        if (m_h) sqlite3_close(m_h);
        if (m_server.isValid()) {
            m_server.close();
            m_server = QSqlDatabase();
            QSqlDatabase::removeDatabase("outra-estacao");
        }
    }
    void exec(const QString& sql)
    {
        if (!m_h) {
            QSqlQuery q(m_server);
            ASSERT_TRUE(q.exec(db::portable(m_server, sql))) << q.lastError().text().toStdString();
            return;
        }
        ASSERT_EQ(sqlite3_exec(m_h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_h);
    }

private:
    sqlite3* m_h = nullptr;
    QSqlDatabase m_server;
};

enum class Who { ThisScreen, AnotherScreen, AnotherConnection };

struct Case {
    const char* name;
    bool indexed; // the list's order comes from an index on the field
    Who who;
    const char* change; // SQL
    QStringList after;
};

class LookupCache : public OrvelaTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR) STRICT");
        db::execute(DataFile::Main, "CREATE TABLE outra (x INTEGER) STRICT");
        if (GetParam().indexed) db::execute(DataFile::Main, "CREATE INDEX pessoa_nome ON pessoa (nome)");
        for (const char* n : {"Bia", "Ana", "Édson", "Carla"})
            db::execute(DataFile::Main, "INSERT INTO pessoa VALUES (?)", {n});
        list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
        other.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    }
    SortedCombo list, other;
};

} // namespace

TEST_P(LookupCache, AChangeShowsAtTheNextDropDownAndAnUnchangedTableIsNotReadAgain)
{
    const Case& c = GetParam();
    list.dropDown();
    ASSERT_EQ(items(list), (QStringList{"Ana", "Bia", "Carla", "Édson"}));
    list.dropDown();
    db::execute(DataFile::Main, "INSERT INTO outra VALUES (1)"); // another table
    list.dropDown();
    EXPECT_EQ(list.reads(), 1);

    switch (c.who) {
    case Who::ThisScreen: db::execute(DataFile::Main, c.change); break;
    case Who::AnotherScreen:
        other.dropDown();
        db::execute(DataFile::Main, c.change);
        other.dropDown();
        EXPECT_EQ(items(other), c.after);
        break;
    case Who::AnotherConnection: OtherConnection().exec(c.change); break;
    }
    list.dropDown();
    EXPECT_EQ(items(list), c.after);
    EXPECT_EQ(list.reads(), 2);
    list.dropDown();
    EXPECT_EQ(list.reads(), 2);
}

static const QStringList kAdded{"Ana", "ana", "Bia", "Carla", "Édson"};
static const QStringList kRenamed{"Ana", "Bia", "Carlos", "Édson"};
static const QStringList kDeleted{"Ana", "Carla", "Édson"};

INSTANTIATE_TEST_SUITE_P(
    Changes, LookupCache,
    ::testing::Values(
        Case{"AddedHereIndexed", true, Who::ThisScreen, "INSERT INTO pessoa VALUES ('ana')", kAdded},
        Case{"RenamedHereIndexed", true, Who::ThisScreen, "UPDATE pessoa SET nome = 'Carlos' WHERE nome = 'Carla'",
             kRenamed},
        Case{"DeletedHereIndexed", true, Who::ThisScreen, "DELETE FROM pessoa WHERE nome = 'Bia'", kDeleted},
        Case{"AddedByAnotherScreen", true, Who::AnotherScreen, "INSERT INTO pessoa VALUES ('ana')", kAdded},
        Case{"RenamedByAnotherScreen", false, Who::AnotherScreen,
             "UPDATE pessoa SET nome = 'Carlos' WHERE nome = 'Carla'", kRenamed},
        Case{"DeletedByAnotherScreen", true, Who::AnotherScreen, "DELETE FROM pessoa WHERE nome = 'Bia'", kDeleted},
        Case{"AddedElsewhere", true, Who::AnotherConnection, "INSERT INTO pessoa VALUES ('ana')", kAdded},
        Case{"RenamedElsewhere", true, Who::AnotherConnection, "UPDATE pessoa SET nome = 'Carlos' WHERE nome = 'Carla'",
             kRenamed},
        Case{"DeletedElsewhereUnindexed", false, Who::AnotherConnection, "DELETE FROM pessoa WHERE nome = 'Bia'",
             kDeleted},
        Case{"EmptiedAtOnce", true, Who::ThisScreen, "DELETE FROM pessoa", {}},
        Case{"AddedHereUnindexed", false, Who::ThisScreen, "INSERT INTO pessoa VALUES ('ana')", kAdded}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST_F(OrvelaTest, ARowShownBeforeItsTransactionRolledBackGoesAtTheNextDropDown)
{
    db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR) STRICT");
    db::execute(DataFile::Main, "INSERT INTO pessoa VALUES ('Ana')");
    SortedCombo list;
    list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    {
        db::Transaction t(DataFile::Main);
        db::execute(DataFile::Main, "INSERT INTO pessoa VALUES ('Bia')");
        list.dropDown();
        EXPECT_EQ(items(list), (QStringList{"Ana", "Bia"}));
    }
    list.dropDown();
    EXPECT_EQ(items(list), QStringList{"Ana"});
}

TEST_F(OrvelaTest, ListsFilledOrChangedByHandAreReadAgainFromTheirSource)
{
    db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR) STRICT");
    db::execute(DataFile::Main, "INSERT INTO pessoa VALUES ('Ana')");
    SortedCombo list;
    list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    list.dropDown();
    list.addSorted("Zé", 9);
    EXPECT_EQ(items(list), (QStringList{"Ana", "Zé"}));
    EXPECT_EQ(list.keyAt(1).toLongLong(), 9);
    list.dropDown();
    EXPECT_EQ(items(list), QStringList{"Ana"});
    list.setEntries({{"X", "chave"}});
    EXPECT_EQ(list.keyAt(0).toString(), "chave");
    list.dropDown();
    EXPECT_EQ(items(list), QStringList{"Ana"});
    list.clear();
    list.dropDown();
    EXPECT_EQ(items(list), QStringList{"Ana"});
    EXPECT_EQ(list.reads(), 4);
}

TEST_F(OrvelaTest, IndexedListsPutTiesInPlainOrderAndKeepTextKeys)
{
    db::execute(DataFile::Main, "CREATE TABLE setor2 (cod TEXT, nome TEXT COLLATE PTBR) STRICT");
    db::execute(DataFile::Main, "CREATE INDEX setor2_nome ON setor2 (nome)");
    for (const char* n : {"b", "Á", "a", "A", "10", "2", "1", "ábaco", "Straße", "STRASSE"})
        db::execute(DataFile::Main, "INSERT INTO setor2 VALUES (?, ?)", {QString("k") + n, QString::fromUtf8(n)});
    SortedCombo list;
    list.setSource({DataFile::Main, "setor2", "nome", "cod"}, SortedCombo::OnDropDown);
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"1", "10", "2", "A", "a", "Á", "ábaco", "b", "STRASSE", "Straße"}));
    EXPECT_EQ(list.keyAt(5).toString(), "kÁ");
}

// The dropped list of a large table is moved through as a list: Home and End reach its first and
// last entries, Return and a click choose, the chosen entry is in sight when it drops again, and
// each entry is one line high.
TEST_F(OrvelaTest, ADroppedListMovesByKeysAndChoosesByClickAsAList)
{
    QWidget window;
    window.resize(400, 300);
    auto* list = new SortedCombo(&window, false);
    list->setGeometry(10, 10, 250, 25);
    QList<LookupEntry> names;
    for (int i = 0; i < 500; ++i) names.push_back({QString("NOME %1").arg(i, 3, 10, QChar('0')), i});
    list->setEntries(names);
    window.show();
    QSignalSpy chosen(list, &QComboBox::activated);
    QComboBox* box = list;
    box->showPopup();
    QAbstractItemView* v = list->view();
    const auto key = [&](int k) {
        QTest::keyClick(v, Qt::Key(k));
        return v->currentIndex().row();
    };
    EXPECT_EQ(key(Qt::Key_End), 499);
    EXPECT_EQ(key(Qt::Key_Home), 0);
    EXPECT_EQ(key(Qt::Key_Down), 1);
    const int page = key(Qt::Key_PageDown); // a page of the twenty entries in sight
    EXPECT_GE(page, 18);
    EXPECT_LE(page, 22);
    const int lineHeight = v->visualRect(v->model()->index(0, 0)).height();
    EXPECT_GE(lineHeight, v->fontMetrics().height());
    EXPECT_LT(lineHeight, 2 * v->fontMetrics().height());
    key(Qt::Key_End);
    key(Qt::Key_Up);
    QTest::keyClick(v, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(list->currentText(), "NOME 498");
    EXPECT_FALSE(v->isVisible());

    box->showPopup();
    QApplication::processEvents();
    const QRect current = v->visualRect(v->model()->index(498, 0));
    EXPECT_TRUE(v->viewport()->rect().contains(current)) << "the chosen entry is out of sight";
    const QRect above = v->visualRect(v->model()->index(495, 0));
    QTest::mouseMove(v->viewport(), above.center());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, above.center());
    EXPECT_EQ(chosen.size(), 2);
    EXPECT_EQ(list->currentText(), "NOME 495");
}

// A list in table order read through the index on its field (a register's rows are wide) still
// shows the rows in the order they were stored, a removed row left out, whether the rowids run
// close together or far apart.
TEST_F(OrvelaTest, ATableOrderListReadThroughItsFieldsIndexKeepsTheStoredOrder)
{
    db::execute(DataFile::Main, "CREATE TABLE pessoas (nome TEXT COLLATE PTBR, obs TEXT)");
    db::execute(DataFile::Main, "CREATE INDEX pessoas_nome ON pessoas (nome)");
    for (const char* n : {"Zélia", "ana", "Bruno", "", "Álvaro", "carla"})
        db::execute(DataFile::Main, "INSERT INTO pessoas VALUES (?, 'x')", {QString::fromUtf8(n)});
    db::execute(DataFile::Main, "DELETE FROM pessoas WHERE nome = 'Bruno'");
    SortedCombo list(nullptr, SortedCombo::Order::Table);
    list.setSource({DataFile::Main, "pessoas", "nome"}, SortedCombo::OnDropDown);
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Zélia", "ana", "", "Álvaro", "carla"}));
    EXPECT_EQ(list.keyAt(3).toLongLong(), 5);

    db::execute(DataFile::Main, "INSERT INTO pessoas (rowid, nome) VALUES (900000, 'Beto')");
    db::execute(DataFile::Main, "UPDATE pessoas SET rowid = 700000 WHERE nome = 'ana'");
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Zélia", "", "Álvaro", "carla", "ana", "Beto"}));
    EXPECT_EQ(list.keyAt(5).toLongLong(), 900000);
}

// A table made on the server by another tool, without the program, counts its changes from the
// program's next start on: its lists are read again when it changes, and only then.
TEST_F(OrvelaTest, ATableMadeOnTheServerByAnotherToolCountsItsChangesFromTheNextStart)
{
    if (!onPostgres()) GTEST_SKIP() << "about the data server";
    db::open(DataFile::Main);
    otherWorkstationExec(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR)");
    otherWorkstationExec(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Bia')");
    db::closeAll();
    SortedCombo list;
    list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    list.dropDown();
    list.dropDown();
    EXPECT_EQ(items(list), QStringList{"Bia"});
    EXPECT_EQ(list.reads(), 1);
    otherWorkstationExec(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Ana')");
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Ana", "Bia"}));
    EXPECT_EQ(list.reads(), 2);
}

// Noting a table's changes keeps no workstation waiting for another: two workstations writing the
// same table at once each go on, as they did before the changes were noted.
TEST_F(OrvelaTest, NotingChangesKeepsNoWorkstationWaitingForAnother)
{
    if (!onPostgres()) GTEST_SKIP() << "about the data server";
    db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR)");
    db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Ana')");
    OtherConnection outra;
    outra.exec("BEGIN");
    outra.exec("INSERT INTO pessoa (nome) VALUES ('Bia')");
    QElapsedTimer took;
    took.start();
    {
        db::Transaction t(DataFile::Main);
        db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Caio')");
        db::execute(DataFile::Main, "UPDATE pessoa SET nome = 'Ana Maria' WHERE nome = 'Ana'");
        t.commit();
    }
    EXPECT_LT(took.elapsed(), 1000);
    SortedCombo list;
    list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Ana Maria", "Caio"}));
    outra.exec("COMMIT");
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Ana Maria", "Bia", "Caio"}));
    EXPECT_EQ(list.reads(), 2);
}

// The changes noted of a table are folded into one row when a data file is opened, with the same
// count and latest change: a list read before is not read again for it.
TEST_F(OrvelaTest, ChangesNotedAreFoldedWithoutALookingLikeAChange)
{
    if (!onPostgres()) GTEST_SKIP() << "about the data server";
    db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR)");
    for (const char* n : {"Ana", "Bia", "Caio"})
        db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES (?)", {n});
    const QString rows = "SELECT count(*) FROM orvela.mudancas WHERE esquema = 'main' AND tabela = 'pessoa'";
    EXPECT_GE(db::scalar(DataFile::Main, rows).toInt(), 3); // one a statement
    SortedCombo list;
    list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    list.dropDown();
    otherWorkstationExec(DataFile::Main, "SELECT orvela.junta_mudancas('main')");
    EXPECT_EQ(db::scalar(DataFile::Main, rows).toInt(), 1);
    list.dropDown();
    EXPECT_EQ(list.reads(), 1);
    otherWorkstationExec(DataFile::Main, "DELETE FROM pessoa WHERE nome = 'Bia'");
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Ana", "Caio"}));
    EXPECT_EQ(list.reads(), 2);
}
