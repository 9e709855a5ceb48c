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
// On the server a lock it would wait for fails its statement after two seconds instead of hanging.
class OtherConnection {
public:
    explicit OtherConnection(const QString& name = "outra-estacao") : m_name(name)
    {
        if (onPostgres()) {
            m_server = otherWorkstation(DataFile::Main, name);
            QSqlQuery(m_server).exec("SET lock_timeout = '2s'");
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
            QSqlDatabase::removeDatabase(m_name);
        }
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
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
    // The same, timed (milliseconds).
    qint64 timed(const QString& sql)
    {
        QElapsedTimer took;
        took.start();
        exec(sql);
        return took.elapsed();
    }
    // A statement in the server's own words (the server's helpers, as another program version left them).
    void server(const QString& sql)
    {
        QSqlQuery q(m_server);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

private:
    QString m_name;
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

// A list read by this program between writes of one of its transactions shows each write at the next
// drop-down, and after the commit.
TEST_F(OrvelaTest, AListReadBetweenTwoWritesOfOneTransactionShowsBothAfterIt)
{
    db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR)");
    db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Ana')");
    SortedCombo list;
    list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
    list.dropDown();
    {
        db::Transaction t(DataFile::Main);
        db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Bia')");
        list.dropDown();
        EXPECT_EQ(items(list), (QStringList{"Ana", "Bia"}));
        db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Caio')");
        list.dropDown();
        EXPECT_EQ(items(list), (QStringList{"Ana", "Bia", "Caio"}));
        db::execute(DataFile::Main, "DELETE FROM pessoa WHERE nome = 'Ana'");
        t.commit();
    }
    list.dropDown();
    EXPECT_EQ(items(list), (QStringList{"Bia", "Caio"}));
    const int reads = list.reads();
    list.dropDown();
    EXPECT_EQ(list.reads(), reads);
}

namespace {

// What the check of a table's changes reads on the server: its rows, its count and its latest number.
struct Noted {
    qint64 rows = 0, count = 0, latest = 0;
};
Noted noted(const QString& table)
{
    db::Query q(DataFile::Main,
                "SELECT count(*), sum(n), max(versao) FROM orvela.mudancas WHERE esquema = 'main' AND tabela = ?");
    q.bind(table).exec();
    EXPECT_TRUE(q.next());
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

class ServerChanges : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the data server";
        db::execute(DataFile::Main, "CREATE TABLE pessoa (nome TEXT COLLATE PTBR)");
        db::execute(DataFile::Main, "INSERT INTO pessoa (nome) VALUES ('Ana')");
        list.setSource({DataFile::Main, "pessoa", "nome"}, SortedCombo::OnDropDown);
        list.dropDown();
    }
    QStringList dropped()
    {
        list.dropDown();
        return items(list);
    }
    SortedCombo list;
};

} // namespace

// An office whose programs stay open all day: however many writes another workstation makes, one at a
// time or many in one transaction, the table's changes stay one row, counted once a transaction, and
// each change shows at the next drop-down.
TEST_F(ServerChanges, ManyWritesElsewhereKeepTheCheckToOneRowAndEachShows)
{
    const Noted before = noted("pessoa");
    OtherConnection outra;
    for (int i = 0; i < 2000; ++i) outra.exec("UPDATE pessoa SET nome = 'Ana' WHERE nome = 'Ana'");
    outra.exec("BEGIN");
    for (int i = 0; i < 500; ++i) outra.exec("INSERT INTO pessoa (nome) VALUES ('Bia')");
    outra.exec("COMMIT");
    const Noted after = noted("pessoa");
    EXPECT_EQ(after.rows, 1);
    EXPECT_EQ(after.count, before.count + 2001);
    EXPECT_GT(after.latest, before.latest);
    EXPECT_EQ(dropped().size(), 501);
    EXPECT_EQ(list.reads(), 2);
    EXPECT_EQ(dropped().size(), 501);
    EXPECT_EQ(list.reads(), 2);
    outra.exec("DELETE FROM pessoa WHERE nome = 'Bia'");
    EXPECT_EQ(dropped(), QStringList{"Ana"});
    EXPECT_EQ(list.reads(), 3);
    EXPECT_EQ(noted("pessoa").rows, 1);
}

// Two workstations writing a table at once each note their change on a row of their own, neither
// waiting; the one that took its number first and commits last is still seen. A rollback, even of a
// transaction that folded the table's rows, is no change.
TEST_F(ServerChanges, ALateCommitWithAnOlderNumberShowsAndARollbackIsNoChange)
{
    OtherConnection a("estacao-a"), b("estacao-b");
    a.exec("BEGIN");
    a.exec("INSERT INTO pessoa (nome) VALUES ('Bia')");
    b.exec("BEGIN");
    EXPECT_LT(b.timed("INSERT INTO pessoa (nome) VALUES ('Caio')"), 1000);
    EXPECT_EQ(dropped(), QStringList{"Ana"});
    b.exec("COMMIT");
    EXPECT_EQ(dropped(), (QStringList{"Ana", "Caio"}));
    a.exec("COMMIT");
    EXPECT_EQ(dropped(), (QStringList{"Ana", "Bia", "Caio"}));
    EXPECT_EQ(list.reads(), 3);
    EXPECT_EQ(noted("pessoa").rows, 2);

    const Noted before = noted("pessoa");
    a.exec("BEGIN");
    a.exec("SELECT orvela.junta_mudancas('main')");
    a.exec("DELETE FROM pessoa");
    EXPECT_EQ(dropped().size(), 3);
    a.exec("ROLLBACK");
    EXPECT_EQ(dropped().size(), 3);
    EXPECT_EQ(list.reads(), 3);
    const Noted after = noted("pessoa");
    EXPECT_EQ(after.count, before.count);
    EXPECT_EQ(after.latest, before.latest);
    b.exec("INSERT INTO pessoa (nome) VALUES ('Dora')");
    EXPECT_EQ(dropped(), (QStringList{"Ana", "Bia", "Caio", "Dora"}));
    EXPECT_EQ(list.reads(), 4);
}

// Workstations opening the data file fold a table's rows of changes into one while others write it:
// two folding at once, and a writer meanwhile, wait for none, and no change is lost or counted twice;
// the folded rows are no change to a list.
TEST_F(ServerChanges, TwoWorkstationsFoldingAtOnceLoseNoCountAndKeepNoWriterWaiting)
{
    OtherConnection w1("escritora-1"), w2("escritora-2"), w3("escritora-3");
    for (OtherConnection* w : {&w1, &w2, &w3}) {
        w->exec("BEGIN");
        w->exec("INSERT INTO pessoa (nome) VALUES ('Bia')");
    }
    for (OtherConnection* w : {&w1, &w2, &w3}) w->exec("COMMIT");
    const Noted written = noted("pessoa");
    EXPECT_EQ(written.rows, 3); // one a writer at once
    EXPECT_EQ(dropped().size(), 4);
    const int reads = list.reads();

    OtherConnection f1("dobra-1"), f2("dobra-2");
    f1.exec("BEGIN");
    f1.exec("SELECT orvela.junta_mudancas('main')");
    f2.exec("BEGIN");
    EXPECT_LT(f2.timed("SELECT orvela.junta_mudancas('main')"), 1000);
    EXPECT_LT(w1.timed("INSERT INTO pessoa (nome) VALUES ('Caio')"), 1000);
    EXPECT_EQ(dropped().size(), 5);
    f2.exec("COMMIT");
    f1.exec("COMMIT");
    const Noted folded = noted("pessoa");
    EXPECT_EQ(folded.count, written.count + 1);
    EXPECT_LE(folded.rows, 2);
    EXPECT_EQ(dropped().size(), 5);
    EXPECT_EQ(list.reads(), reads + 1);

    // Each opening folds what is left.
    db::closeAll();
    db::open(DataFile::Main);
    const Noted opened = noted("pessoa");
    EXPECT_EQ(opened.rows, 1);
    EXPECT_EQ(opened.count, folded.count);
    EXPECT_EQ(opened.latest, folded.latest);
}

// A server whose helpers an earlier version made, noting one row a statement (thousands of them unfolded)
// is brought up to date by the next opening: its rows folded into one with the same count and latest
// number, and from then on a write leaves it one row.
TEST_F(ServerChanges, AnOlderServerNotingARowAStatementIsUpgradedAndItsRowsFolded)
{
    OtherConnection outra;
    outra.server(R"(CREATE OR REPLACE FUNCTION orvela.conta_mudanca() RETURNS trigger LANGUAGE plpgsql AS $f$
                    BEGIN
                      INSERT INTO orvela.mudancas (esquema, tabela, versao)
                        VALUES (TG_TABLE_SCHEMA, lower(TG_TABLE_NAME), nextval('orvela.mudanca_versao'));
                      RETURN NULL;
                    END $f$)");
    outra.server("CREATE OR REPLACE FUNCTION orvela.helpers_version() RETURNS integer LANGUAGE sql IMMUTABLE RETURN 7");
    outra.server("INSERT INTO orvela.mudancas (esquema, tabela, versao) SELECT 'main', 'pessoa', "
                 "nextval('orvela.mudanca_versao') FROM generate_series(1, 5000)");
    for (int i = 0; i < 3; ++i) outra.exec("INSERT INTO pessoa (nome) VALUES ('Bia')");
    const Noted old = noted("pessoa");
    EXPECT_GE(old.rows, 5003);

    db::closeAll();
    EXPECT_GT(db::scalar(DataFile::Main, "SELECT orvela.helpers_version()").toInt(), 7);
    const Noted upgraded = noted("pessoa");
    EXPECT_EQ(upgraded.rows, 1);
    EXPECT_EQ(upgraded.count, old.count);
    EXPECT_EQ(upgraded.latest, old.latest);
    outra.exec("INSERT INTO pessoa (nome) VALUES ('Caio')");
    const Noted written = noted("pessoa");
    EXPECT_EQ(written.rows, 1);
    EXPECT_EQ(written.count, old.count + 1);
    EXPECT_EQ(dropped().size(), 5);
}
