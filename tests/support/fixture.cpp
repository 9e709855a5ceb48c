/*
 * Gives each test a fresh set of data files, either copies of SQLite files made once from the
 * schema files or a PostgreSQL database cloned from a template database made once per process,
 * while a background thread already makes the next test's clone. OrvelaTest::SetUp points the
 * process-wide Settings at that data and installs the test doubles, and TearDown removes them
 * again. The other helpers stand in for a user (typing, clicking, choosing), for another
 * workstation (second connections, held locks and commits, ended server processes), for a failing
 * network (sockets that fail in a chosen way), for a private server, and read back logged messages
 * and PDF output.
 */
#include "support/fixture.h"
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/os/password.h"
#include "platform/os/settings.h"
#include "platform/report/preview.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/usersfile.h"
#include "common/reportrun.h"
#include "common/usuarioatual.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace orv::test {

namespace {

// The databases of this test process (ctest runs several at once): "orvela_t<pid>_modelo", which the schema files
// make once, and a copy of it for each test, "orvela_t<pid>_<n>".
QString processDatabase(const QString& suffix)
{
    // The process id keeps the databases of processes running at once apart: with pid 4321,
    // "modelo" gives "orvela_t4321_modelo" and "3" gives "orvela_t4321_3".
    return QString("orvela_t%1_%2").arg(QCoreApplication::applicationPid()).arg(suffix);
}
// Zero until the first test; freshServerData raises it before each test, so the first test runs on
// copy 1.
int g_testCopy = 0; // the running test's copy
QString testDatabase() { return processDatabase(QString::number(g_testCopy)); }

// Points the settings at the server named by the test environment and at the running test's copy;
// a variable that is not set gives an empty setting.
void serverSettings(Settings& s)
{
    s.set("database", "postgresql");
    s.set("pg_host", qEnvironmentVariable("ORVELA_TEST_PGHOST"));
    s.set("pg_port", qEnvironmentVariable("ORVELA_TEST_PGPORT"));
    s.set("pg_user", qEnvironmentVariable("ORVELA_TEST_PGUSER"));
    s.set("pg_database", testDatabase());
}

// A connection to the test run's server, on one of its databases.
void pointAtTestServer(QSqlDatabase& db, const QString& database)
{
    db.setHostName(qEnvironmentVariable("ORVELA_TEST_PGHOST"));
    // With no port in the environment the driver's default port is used.
    if (!qEnvironmentVariable("ORVELA_TEST_PGPORT").isEmpty())
        db.setPort(qEnvironmentVariable("ORVELA_TEST_PGPORT").toInt());
    db.setUserName(qEnvironmentVariable("ORVELA_TEST_PGUSER"));
    db.setDatabaseName(database);
}

// Runs the statements on one named connection kept for the whole run; each failing statement adds
// a test failure and the rest still run.
void adminExec(const QString& database, const QStringList& statements)
{
    const QString name = "orvela-test-admin";
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase("QPSQL", name);
        // An open connection cannot move to another database, so it is closed here and opened
        // again on the new one below.
        if (db.databaseName() != database) db.close();
        pointAtTestServer(db, database);
        if (!db.isOpen() && !db.open()) {
            ADD_FAILURE() << "test server: " << db.lastError().text().toStdString();
            return;
        }
        QSqlQuery q(db);
        // Keeps the server's notices, such as those of DROP ... IF EXISTS on a missing database,
        // out of the output.
        q.exec("SET client_min_messages = warning");
        for (const QString& sql : statements)
            if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

// The database the schema files fill once per process; every test's copy is cloned from it.
QString templateDatabase() { return processDatabase("modelo"); }

// The five data files a fresh installation has; makeEveryFile opens them all and TearDown clears
// each one's schema folder override.
const DataFile kEveryFile[] = {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados};

// Every data file made through the schema files, as a fresh installation has them, then closed.
void makeEveryFile()
{
    // Opening a data file makes it from its schema files; the first failure ends the loop, leaving
    // the later files unmade.
    try {
        for (DataFile f : kEveryFile) db::open(f);
    } catch (const Error& e) {
        ADD_FAILURE() << "fresh data files: " << e.description().toStdString() << " " << e.detail().toStdString();
    }
    // Closed even after a failure: a database is only cloned while no other session is connected
    // to it.
    db::closeAll();
}

// The next test's copy is made while this one runs, and the last test's dropped, so that no test waits for them: by
// a thread of its own on a connection it keeps (a server process costs more to start than a copy to make).
class NextCopy {
public:
    // Queues the job that drops copy-2 and makes copy; the worker thread starts on the first call.
    // For example start(3), while test 2 runs on copy 2, drops copy 1 and makes copy 3. The job is
    // overwritten, so ready() must have returned before the next start().
    void start(int copy)
    {
        QStringList statements;
        if (copy > 1)
            statements << "DROP DATABASE IF EXISTS " + processDatabase(QString::number(copy - 2)) + " WITH (FORCE)";
        // FILE_COPY clones the template by copying its files rather than writing every block
        // through the write-ahead log.
        statements << "CREATE DATABASE " + processDatabase(QString::number(copy)) + " TEMPLATE " + templateDatabase() +
                          " STRATEGY FILE_COPY";
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
        m_job = statements;
        // m_busy stays set from here until the worker has run this job; ready() waits for it to
        // clear.
        m_busy = true;
        m_wake.notify_all();
    }
    // Waits for the copy; false (the test failed) when it could not be made.
    bool ready()
    {
        // Returns at once when no job is pending; a failure is reported once and then cleared, so
        // the next call returns true.
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_busy; });
        if (m_failure.isEmpty()) return true;
        ADD_FAILURE() << m_failure.toStdString();
        m_failure.clear();
        return false;
    }
    // The worker runs a job still pending before it ends, as it leaves only when stopped and not
    // busy; when the thread never started only the flag is set.
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
        }
        if (m_thread.joinable()) m_thread.join();
    }

private:
    // The connection is made on the worker thread itself, as a Qt SQL connection is used only by
    // the thread that made it, and on the "postgres" database, since a database being cloned or
    // dropped must have no session of its own on it.
    void work()
    {
        const QString name = "teste-copia-seguinte";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
            pointAtTestServer(db, "postgres");
            for (;;) {
                QStringList job;
                {
                    std::unique_lock lock(m_mutex);
                    // The job is copied under the lock so that start() cannot change it while it
                    // runs.
                    m_wake.wait(lock, [this] { return m_stop || m_busy; });
                    if (m_stop && !m_busy) break;
                    job = m_job;
                }
                QString failure;
                // A connection that a test's server restart ended is made again, once.
                for (int attempt = 0; attempt < 2; ++attempt) {
                    failure.clear();
                    bool cut = false;
                    if (!db.isOpen() && !db.open()) failure = "test server: " + db.lastError().text();
                    QSqlQuery q(db);
                    for (const QString& sql : std::as_const(job)) {
                        // After the first failure the rest of the job is skipped, so a failed DROP
                        // also leaves the CREATE unrun.
                        if (!failure.isEmpty() || q.exec(sql)) continue;
                        failure = sql + ": " + q.lastError().text();
                        cut = db::pg::connectionBroken(db);
                    }
                    if (!cut) break;
                    db.close();
                }
                // Each job's result replaces the last one's, and waiters in ready() are woken.
                std::lock_guard lock(m_mutex);
                m_failure = failure;
                m_busy = false;
                m_wake.notify_all();
            }
            db.close();
        }
        // Removed only after the block, once the connection handle it made has been destroyed.
        QSqlDatabase::removeDatabase(name);
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QStringList m_job;
    // Guarded by m_mutex, as are m_job and m_failure; m_wake carries both the new job and its end.
    bool m_busy = false, m_stop = false;
    QString m_failure;
};

// A googletest environment: its TearDown runs once, after every test of the process.
class ServerDatabase : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!created) return;
        // Waits for the copy in progress so that its CREATE does not race the drops below, then
        // ends the worker.
        next.ready();
        next.stop();
        db::closeAll();
        QStringList drops;
        // The copies left are the last test's neighbours; older ones the worker has dropped
        // already. After test 5, copies 4, 5 and 6 are listed, and IF EXISTS passes over copy 4,
        // which start(6) dropped.
        for (int n : {g_testCopy - 1, g_testCopy, g_testCopy + 1})
            if (n >= 0) drops << "DROP DATABASE IF EXISTS " + processDatabase(QString::number(n)) + " WITH (FORCE)";
        drops << "DROP DATABASE IF EXISTS " + templateDatabase() + " WITH (FORCE)";
        adminExec("postgres", drops);
        QSqlDatabase::removeDatabase("orvela-test-admin");
    }
    bool created = false;
    NextCopy next;
};
// googletest takes ownership of the environment; the pointer stays usable for the whole run.
ServerDatabase* const g_server = static_cast<ServerDatabase*>(::testing::AddGlobalTestEnvironment(new ServerDatabase));

// The test's database, a copy of the one the schema files made once for this process. Each process has its own
// (ctest runs several at once), so no copy is taken while another process makes or uses it.
void freshServerData()
{
    // The first call makes the template from template0 with UTF8 and the C locale, fills it and
    // queues copy 1. Each call then waits for the queued copy, moves on to it and queues the next:
    // the first test waits for copy 1 and queues copy 2, the second waits for copy 2 and queues
    // copy 3, dropping copy 1.
    if (!g_server->created) {
        g_server->created = true;
        adminExec("postgres", {"DROP DATABASE IF EXISTS " + templateDatabase() + " WITH (FORCE)",
                               "CREATE DATABASE " + templateDatabase() +
                                   " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"});
        // The schema files write into the template itself, so each copy starts as a fresh
        // installation.
        Settings::instance().set("pg_database", templateDatabase());
        makeEveryFile();
        g_server->next.start(1);
    }
    // A copy that could not be made is reported by ready() as a test failure.
    g_server->next.ready();
    ++g_testCopy;
    g_server->next.start(g_testCopy + 1);
    Settings::instance().set("pg_database", testDatabase());
}

// The SQLite files of a fresh installation, made by the schema files once for this process; a test's data files
// are copies of them, made as each is first opened.
QString freshFilesFolder()
{
    // Static, so the folder and its files last until the process ends and are made only by the
    // first call.
    static QTemporaryDir folder;
    static bool made = false;
    if (!made) {
        made = true;
        // makeEveryFile writes where data_root points; SetUp points data_root at the test's own
        // folder right after this.
        Settings::instance().set("data_root", folder.path());
        makeEveryFile();
    }
    return folder.path();
}

} // namespace

// Values bind to the statement's placeholders in order; the first column of each row comes back as
// text, an empty list when there are no rows.
QStringList firstColumn(DataFile f, const QString& sql, const QVariantList& values)
{
    db::Query q(f, sql);
    for (const auto& v : values) q.bind(v);
    q.exec();
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// For a second program a test starts: SetUp in that process reads these variables and works on
// this test's data folder and database instead of making its own.
QProcessEnvironment sharedDataEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVELA_TEST_SHARED_ROOT", Settings::instance().value("data_root"));
    if (onPostgres()) env.insert("ORVELA_TEST_SHARED_DB", Settings::instance().value("pg_database"));
    return env;
}

// Sends key presses only, straight to the box and not through its window, so a modal window does
// not keep them out; an editable combo's text goes to its line edit.
void typeText(QWidget* box, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) box = combo->lineEdit();
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
}

// The box must be a QLineEdit. It is emptied, given focus and its cursor put at the start, then
// the keys are sent as press and release pairs.
void retypeText(QWidget* box, const QString& keys)
{
    auto* e = qobject_cast<QLineEdit*>(box);
    e->clear();
    e->setFocus();
    e->home(false);
    QTest::keyClicks(e, keys);
}

// Keyed by object name; unnamed widgets and those of other top-level windows inside this one are
// skipped, and a combo's own line edit is left out so the combo counts once. When two boxes share
// a name, the later one found wins.
QMap<QString, QString> boxTexts(QWidget* window)
{
    QMap<QString, QString> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->window() != window) continue;
        const bool box = (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (box) out.insert(w->objectName(), boxText(w));
    }
    return out;
}

// A box missing from the snapshot compares with an empty text; a box gone since is not listed. A
// name box filled in gives, for example, txtnome: "" -> "ANA".
QStringList boxesChanged(const QMap<QString, QString>& before, QWidget* window)
{
    QStringList out;
    const QMap<QString, QString> now = boxTexts(window);
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (before.value(it.key()) != it.value())
            out << it.key() + ": \"" + before.value(it.key()) + "\" -> \"" + it.value() + "\"";
    return out;
}

// Any other value, or none, means the tests run on SQLite files.
bool onPostgres() { return qEnvironmentVariable("ORVELA_TEST_DATABASE") == "postgresql"; }

// SQLite aborts the insert from the trigger itself; PostgreSQL needs a trigger function, whose
// check_violation code makes the refusal a constraint error. The table name goes into the SQL as
// given.
void refuseInserts(DataFile f, const QString& table)
{
    if (!onPostgres()) {
        db::execute(f,
                    QString("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                        .arg(table));
        return;
    }
    db::execute(f, "CREATE OR REPLACE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
                   "$$ BEGIN RAISE EXCEPTION 'recusado' USING ERRCODE = 'check_violation'; END $$");
    db::execute(
        f, QString("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION recusa()").arg(table));
}

// The refusal comes at COMMIT, not at the insert. On PostgreSQL a deferred constraint trigger
// raises then; on SQLite each insert adds a row pointing at a parent id -1 that does not exist,
// and the deferred foreign key fails at COMMIT when foreign keys are enforced.
void refuseCommits(DataFile f, const QString& table)
{
    if (onPostgres()) {
        db::execute(f, "CREATE OR REPLACE FUNCTION recusa_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "RAISE EXCEPTION 'recusado' USING ERRCODE = 'check_violation'; END $$");
        db::execute(f, QString("CREATE CONSTRAINT TRIGGER recusa_commit_%1 AFTER INSERT ON %1 DEFERRABLE INITIALLY "
                               "DEFERRED FOR EACH ROW EXECUTE FUNCTION recusa_commit()")
                           .arg(table));
        return;
    }
    db::execute(f, "CREATE TABLE IF NOT EXISTS recusa_pai (id INTEGER PRIMARY KEY)");
    db::execute(f, "CREATE TABLE IF NOT EXISTS recusa_filho (pai INTEGER REFERENCES recusa_pai (id) DEFERRABLE "
                   "INITIALLY DEFERRED)");
    db::execute(f, QString("CREATE TRIGGER recusa_commit_%1 AFTER INSERT ON %1 BEGIN INSERT INTO recusa_filho (pai) "
                           "VALUES (-1); END")
                       .arg(table));
}

// PostgreSQL needs the table in DROP TRIGGER and SQLite refuses it: for table "aluno", "DROP
// TRIGGER recusa_commit_aluno ON aluno" on PostgreSQL. The helper tables and function stay.
void acceptCommits(DataFile f, const QString& table)
{
    db::execute(f, QString("DROP TRIGGER recusa_commit_%1%2").arg(table, onPostgres() ? " ON " + table : QString()));
}

// PostgreSQL only. Each inserted or updated row sleeps at COMMIT, so three rows sleep three times;
// with refuse the error follows the first sleep. The sleep shows as the PgSleep wait that
// sleepingCommit looks for.
void slowCommit(DataFile f, const QString& table, double seconds, bool refuse)
{
    db::execute(f, QString("CREATE OR REPLACE FUNCTION lenta_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "PERFORM pg_sleep(%2); %3 RETURN NULL; END $$")
                       .arg(table)
                       .arg(seconds)
                       .arg(refuse ? "RAISE EXCEPTION 'recusado' USING ERRCODE = 'check_violation';" : ""));
    db::execute(f,
                QString("CREATE CONSTRAINT TRIGGER lenta_%1 AFTER INSERT OR UPDATE ON %1 DEFERRABLE INITIALLY DEFERRED "
                        "FOR EACH ROW EXECUTE FUNCTION lenta_%1()")
                    .arg(table));
}

// Port zero, from the zeroed address, lets the kernel pick a free port, read back by getsockname.
// The kernel completes connections into the listen queue, so the program connects but is never
// answered; pg_service is emptied so only host and port apply.
SilentServer::SilentServer() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    // Connections wait in the queue, accepted by the system and never by a server.
    EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&a), size), 0);
    EXPECT_EQ(::listen(m_socket, 64), 0);
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &size);
    Settings::instance().set("database", "postgresql");
    Settings::instance().set("pg_service", "");
    Settings::instance().set("pg_host", "127.0.0.1");
    Settings::instance().set("pg_port", QString::number(ntohs(a.sin_port)));
}

// Closing the listener ends the connections still waiting in its queue.
SilentServer::~SilentServer() { ::close(m_socket); }

namespace {

// The program's server connection to the main data file, as a connection of another thread makes it.
struct ServerOf {
    // Plain copies of the connection's parameters, so another thread can open a connection of its
    // own.
    QString host, user, database;
    int port = -1;
};
ServerOf mainServer()
{
    // Runs on the thread that calls it, before any worker thread starts, as the lambda captures
    // take its result.
    const QSqlDatabase mine = db::open(DataFile::Main);
    return {mine.hostName(), mine.userName(), mine.databaseName(), mine.port()};
}

// Waits, on a connection of its own, for the program's server process to sleep in a slow COMMIT
// (slowCommit); its process id, or 0 when none did within 15 seconds.
qint64 sleepingCommit(const ServerOf& server)
{
    // Polls every 10 ms, up to 1500 times, for a session of the program on this database waiting
    // in pg_sleep; when several match, the first row is taken. A connection that cannot open gives
    // 0 at once.
    const QString name = "orvela-test-congela";
    qint64 pid = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setDatabaseName(server.database);
        if (db.open()) {
            QSqlQuery q(db);
            for (int i = 0; i < 1500 && !pid; ++i) {
                if (q.exec("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
                           "application_name = 'orvela' AND wait_event = 'PgSleep'") &&
                    q.next())
                    pid = q.value(0).toLongLong();
                else QThread::msleep(10);
            }
        }
    }
    // Removed after the block, once the connection handle is gone.
    QSqlDatabase::removeDatabase(name);
    return pid;
}

} // namespace

FrozenCommit::FrozenCommit(double seconds, Way way)
{
    // The thread waits for the program's slow COMMIT. Crash kills that server process outright,
    // the other non-Stop way ends it with SIGTERM; Stop freezes it for the given seconds,
    // optionally ends it, then lets it go on. m_froze is set only when a process was found and
    // signalled; signalling it needs the server's user or root.
    m_thread = std::thread([this, seconds, way, server = mainServer()] {
        const auto pid = pid_t(sleepingCommit(server));
        if (!pid) return;
        if (way != Stop) {
            ::kill(pid, way == Crash ? SIGKILL : SIGTERM);
            m_froze = true;
            return;
        }
        ::kill(pid, SIGSTOP);
        m_froze = true;
        QThread::msleep(int(seconds * 1000));
        // Pending while it is stopped, the end comes before anything else it does.
        if (m_end) ::kill(pid, SIGTERM);
        ::kill(pid, SIGCONT);
    });
}

// Joining waits out the whole search and freeze: up to about 15 seconds, plus the freeze.
FrozenCommit::~FrozenCommit() { m_thread.join(); }

namespace {

// Port zero, so a bind picks a free port.
sockaddr_in loopback()
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A socket listening on a free port of the loopback interface, and its address.
int listening(sockaddr_in* address, int backlog)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    *address = loopback();
    socklen_t size = sizeof *address;
    ::bind(s, reinterpret_cast<sockaddr*>(address), size);
    ::listen(s, backlog);
    ::getsockname(s, reinterpret_cast<sockaddr*>(address), &size);
    return s;
}

// Starts connecting a socket to the address without waiting for the answer.
int connecting(const sockaddr_in& address, int userTimeoutMs = 0)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (userTimeoutMs) ::setsockopt(s, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
    ::fcntl(s, F_SETFL, O_NONBLOCK);
    ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return s;
}

// Waits (up to 5 seconds) for the socket to hold an error, which its next read gives.
bool holdsError(int s)
{
    // No events are asked for, since poll reports POLLERR regardless: 500 rounds of 10 ms make the
    // 5 seconds.
    pollfd p{s, 0, 0};
    for (int i = 0; i < 500; ++i)
        if (::poll(&p, 1, 10) > 0 && (p.revents & POLLERR)) return true;
    return false;
}

// Aborts a connected socket of this machine as `ss -K` does (the kernel's socket destroy, which needs the
// right to administer the network); false when it may not.
bool destroyed(int s)
{
    sockaddr_in local{}, peer{};
    socklen_t size = sizeof local;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &size);
    size = sizeof peer;
    ::getpeername(s, reinterpret_cast<sockaddr*>(&peer), &size);
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DESTROY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK;
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = local.sin_port;
    message.request.id.idiag_dport = peer.sin_port;
    message.request.id.idiag_src[0] = local.sin_addr.s_addr;
    message.request.id.idiag_dst[0] = peer.sin_addr.s_addr;
    message.request.id.idiag_cookie[0] = message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    const int link = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (link < 0) return false;
    struct {
        nlmsghdr header;
        nlmsgerr error;
    } answer{};
    const bool done = ::send(link, &message, sizeof message, 0) == ssize_t(sizeof message) &&
                      ::recv(link, &answer, sizeof answer, 0) >= ssize_t(sizeof answer) &&
                      answer.header.nlmsg_type == NLMSG_ERROR && answer.error.error == 0;
    ::close(link);
    return done;
}

// A socket whose next read fails the way given (-1 when this machine cannot make it fail so).
int failingSocket(CutConnection::Way way)
{
    sockaddr_in address{};
    switch (way) {
    case CutConnection::Shutdown: return -1;
    case CutConnection::NotConnected: return ::socket(AF_INET, SOCK_STREAM, 0);
    case CutConnection::Refused: {
        // A port nobody listens on any more.
        ::close(listening(&address, 1));
        const int s = connecting(address);
        return holdsError(s) ? s : (::close(s), -1);
    }
    case CutConnection::TimedOut: {
        // A listener whose queue is full drops the connection's first packet, which is sent again after a
        // second; the socket gives up then, as its time limit has passed.
        const int server = listening(&address, 0);
        const int waiting = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // The blocking connect of the waiting socket fills the queue first, so this one, with a 1
        // ms user timeout, is the one whose request is dropped.
        const int s = connecting(address, 1);
        const bool failed = holdsError(s);
        ::close(waiting);
        ::close(server);
        return failed ? s : (::close(s), -1);
    }
    case CutConnection::Reset:
    case CutConnection::Aborted: {
        const int server = listening(&address, 1);
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // Both ends are connected before the server end is closed or destroyed; the listener
        // itself is no longer needed.
        const int accepted = ::accept(server, nullptr, nullptr);
        ::close(server);
        bool failed = false;
        if (way == CutConnection::Reset) {
            // Closed with nothing lingering: the other end is sent a reset.
            const linger now{1, 0};
            ::setsockopt(accepted, SOL_SOCKET, SO_LINGER, &now, sizeof now);
            ::close(accepted);
            failed = holdsError(s);
        } else {
            // The kernel's destroy gives the socket the aborted error; the accepted end is closed
            // only afterwards, so its close is not what fails the socket.
            failed = destroyed(s);
            ::close(accepted);
        }
        return failed ? s : (::close(s), -1);
    }
    }
    // Reached only by a value outside the listed ways.
    return -1;
}

} // namespace

CutConnection::CutConnection(Way way, When when, DataFile f) : m_failing(failingSocket(way))
{
    // With no failing socket the helper does nothing and m_possible says so, letting a test skip a
    // way this machine cannot make.
    m_possible = way == Shutdown || m_failing >= 0;
    if (!m_possible) return;
    const int socket = db::pg::socketOf(db::open(f));
    EXPECT_GE(socket, 0);
    if (socket < 0) return;
    // Otherwise a thread waits for the program to sleep in a slow COMMIT (slowCommit must be in
    // place) and cuts the socket only when it does; m_cut tells which happened.
    if (when == Now) {
        cutSocket(socket);
        return;
    }
    m_thread = std::thread([this, socket, server = mainServer()] {
        if (sleepingCommit(server)) cutSocket(socket);
    });
}

void CutConnection::cutSocket(int socket)
{
    // Read from now on, the connection's socket fails; its own, shut, wakes the program, and its server
    // process is left with nobody to answer.
    const int own = ::dup(socket);
    // dup2 puts the failing socket under the descriptor number the driver reads from, so its next
    // read gets that socket's error; the failing socket's own number is then closed, as the socket
    // lives on under the driver's number.
    if (m_failing >= 0) {
        ::dup2(m_failing, socket);
        ::close(std::exchange(m_failing, -1));
    }
    ::shutdown(own, SHUT_RDWR);
    ::close(own);
    m_cut = true;
}

// Joins the waiting thread, which may take the whole search, and closes a failing socket never
// used.
CutConnection::~CutConnection()
{
    if (m_thread.joinable()) m_thread.join();
    if (m_failing >= 0) ::close(m_failing);
}

OwnServer::OwnServer(const QStringList& serverSettings)
{
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted by number, so that "9" comes before "16" and the newest installed major version is
    // taken last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (versions.isEmpty()) return;
    m_bin = "/usr/lib/postgresql/" + versions.last() + "/bin/";
    char folder[] = "/tmp/orvela-own-pg.XXXXXX";
    if (!::mkdtemp(folder)) return;
    m_dir = folder;
    // The server refuses to run as root.
    if (::geteuid() == 0) {
        QProcess::execute("chown", {"postgres", m_dir});
        m_owner = {"runuser", "-u", "postgres", "--"};
    }
    // The server listens only on a Unix socket in the temporary folder, with no TCP address.
    QString options = "-k " + m_dir + " -c listen_addresses=''";
    for (const QString& setting : serverSettings) options += " -c " + setting;
    // initdb makes a cluster with trust authentication; pg_ctl -w starts the server and returns
    // once it accepts connections. Either failing leaves the settings as they were.
    m_started =
        run({m_bin + "initdb", "-D", m_dir + "/data", "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C"}) &&
        run({m_bin + "pg_ctl", "-D", m_dir + "/data", "-l", m_dir + "/server.log", "-w", "-o", options, "start"});
    if (!m_started) return;
    db::closeAll();
    Settings& s = Settings::instance();
    // A host that is a folder is where libpq looks for the Unix socket; the port stays empty, as
    // the server uses the default one too. The previous values are kept for the destructor.
    const QMap<QString, QString> mine{{"database", "postgresql"}, {"pg_service", ""},
                                      {"pg_host", m_dir},         {"pg_port", ""},
                                      {"pg_user", "postgres"},    {"pg_database", "postgres"}};
    for (auto it = mine.begin(); it != mine.end(); ++it) {
        m_before.insert(it.key(), s.value(it.key()));
        s.set(it.key(), it.value());
    }
}

// Settings are given back before the server stops; the immediate stop skips the shutdown
// checkpoint, as the folder is removed anyway, even when the start failed.
OwnServer::~OwnServer()
{
    if (m_started) {
        db::closeAll();
        for (auto it = m_before.begin(); it != m_before.end(); ++it) Settings::instance().set(it.key(), it.value());
        run({m_bin + "pg_ctl", "-D", m_dir + "/data", "-m", "immediate", "stop"});
    }
    if (!m_dir.isEmpty()) QDir(m_dir).removeRecursively();
}

// As root the command runs as the postgres user; each run may take two minutes, and its merged
// output goes into the failure.
bool OwnServer::run(const QStringList& command) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList whole = m_owner + command;
    p.start(whole.first(), whole.mid(1));
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << "own server: " << whole.join(' ').toStdString() << "\n" << p.readAll().toStdString();
    return ok;
}

namespace {
// Global, as the handler Qt takes is a plain function: the lambda has no captures so that it
// converts to one.
QStringList g_logged;
QtMessageHandler g_loggedBefore = nullptr;
} // namespace

LoggedMessages::LoggedMessages()
{
    g_logged.clear();
    // The earlier handler still gets every message, so output stays as it was; the list starts
    // empty for each instance.
    m_before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        g_logged << text;
        if (g_loggedBefore) g_loggedBefore(type, context, text);
    });
    g_loggedBefore = m_before;
}

LoggedMessages::~LoggedMessages()
{
    // Puts back the handler found when this instance was made.
    qInstallMessageHandler(m_before);
    g_loggedBefore = nullptr;
}

// Every logged message containing the words, case ignored, in the order logged.
QStringList LoggedMessages::containing(const QString& words) const
{
    QStringList out;
    for (const QString& m : std::as_const(g_logged))
        if (m.contains(words, Qt::CaseInsensitive)) out << m;
    return out;
}

QSqlDatabase otherWorkstation(DataFile f, const QString& connectionName)
{
    // Opening it first makes and migrates the file or schema, so the second connection finds it in
    // place.
    db::open(f); // made and migrated
    if (!onPostgres()) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connectionName);
        db.setDatabaseName(dataFilePath(f));
        db.open();
        return db;
    }
    // A second PostgreSQL session on the program's server and database; its search path puts the
    // data file's schema first, so unqualified table names reach the same tables as the program's.
    // An open that fails returns the connection unopened.
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connectionName);
    const QSqlDatabase mine = db::open(f);
    db.setHostName(mine.hostName());
    db.setPort(mine.port());
    db.setUserName(mine.userName());
    db.setDatabaseName(mine.databaseName());
    if (db.open())
        QSqlQuery(db).exec(QString("SET search_path = \"%1\", orvela, pg_catalog").arg(db::pg::schemaName(f)));
    return db;
}

namespace {
const char* const kHolder = "orvela-test-trava";
} // namespace

// The transaction stays open until the destructor, keeping the table locked against every other
// session, the program's included.
TableHeldElsewhere::TableHeldElsewhere(const QString& table, DataFile f) : m_db(otherWorkstation(f, kHolder))
{
    QSqlQuery q(m_db);
    EXPECT_TRUE(q.exec("BEGIN") && q.exec("LOCK TABLE " + table + " IN ACCESS EXCLUSIVE MODE"))
        << q.lastError().text().toStdString();
}

TableHeldElsewhere::~TableHeldElsewhere()
{
    QSqlQuery(m_db).exec("ROLLBACK");
    m_db.close();
    // The handle is dropped before removeDatabase so no copy of the connection is still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kHolder);
}

namespace {
const char* const kHeldCommit = "orvela-test-retida";
// The advisory lock key this connection and the trigger function below share.
constexpr qint64 kHeldCommitLock = 95095;
} // namespace

// The session lock taken here is what the trigger function waits for at the program's COMMIT, as
// it asks for the same key as a transaction lock; lock_timeout is set to 0 inside it so the
// program's own lock limit does not end the wait. With refuse, the COMMIT fails once the lock is
// granted.
HeldCommit::HeldCommit(DataFile f, const QString& table, bool refuse)
    : m_db(otherWorkstation(f, kHeldCommit)), m_table(table)
{
    QSqlQuery q(m_db);
    const auto run = [&](const QString& sql) {
        EXPECT_TRUE(q.exec(db::portable(m_db, sql))) << q.lastError().text().toStdString();
    };
    // Never a test that hangs: a wait for the lock past half a minute fails. The program's own wait for a lock
    // is short (a write held elsewhere is said to be in use): its COMMIT waits without that limit.
    run("SET lock_timeout = '30s'");
    run(QString("SELECT pg_advisory_lock(%1)").arg(kHeldCommitLock));
    m_held = true;
    // Only this thread lets the COMMIT go, and not while the program looks up its fate: one question says it.
    db::pg::lookUpBudget(0);
    const QString name = "retida_" + table.toLower();
    run(QString("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
                "set_config('lock_timeout', '0', true); PERFORM pg_advisory_xact_lock(%2); %3 RETURN NULL; END $$")
            .arg(name)
            .arg(kHeldCommitLock)
            .arg(refuse ? "RAISE EXCEPTION 'recusado' USING ERRCODE = 'check_violation';" : ""));
    run(QString("CREATE CONSTRAINT TRIGGER %1 AFTER INSERT OR UPDATE ON %2 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                "EXECUTE FUNCTION %1()")
            .arg(name, table));
}

// Runs once; later calls return at once. The lock lookup budget is put back before the COMMIT is
// let go.
void HeldCommit::release()
{
    if (!m_held) return;
    m_held = false;
    db::pg::lookUpBudget(std::nullopt);
    QSqlQuery q(m_db);
    const auto run = [&](const QString& sql) {
        EXPECT_TRUE(q.exec(db::portable(m_db, sql))) << q.lastError().text().toStdString();
    };
    // Let go, then taken again: granted once the program's transaction, which waited for it, has ended.
    const QString lock = QString::number(kHeldCommitLock);
    // Re-taking the lock blocks until the program's transaction, which got it, ends; so when
    // release() returns that COMMIT is finished and the trigger can be dropped.
    run("SELECT pg_advisory_unlock(" + lock + ")");
    run("SELECT pg_advisory_lock(" + lock + ")");
    run("SELECT pg_advisory_unlock(" + lock + ")");
    run(QString("DROP TRIGGER retida_%1 ON %2").arg(m_table.toLower(), m_table));
}

HeldCommit::~HeldCommit()
{
    release();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kHeldCommit);
}

// SQLite runs the statement on the program's own connection; PostgreSQL on a short-lived second
// session, each statement committed on its own.
void otherWorkstationExec(DataFile f, const QString& sql)
{
    if (!onPostgres()) {
        db::execute(f, sql);
        return;
    }
    {
        QSqlDatabase outra = otherWorkstation(f, "orvela-test-outra");
        QSqlQuery q(outra);
        EXPECT_TRUE(q.exec(db::portable(outra, sql))) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("orvela-test-outra");
}

// Ends every server process of the program's sessions on this database, as a server restart would,
// then waits up to 100 × 50 ms = 5 seconds for them to be gone.
void serverRestarts()
{
    {
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "orvela-test-reinicio");
        QSqlQuery q(outra);
        const QString deste = "datname = current_database() AND application_name = 'orvela'";
        EXPECT_TRUE(q.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE " + deste));
        for (int i = 0; i < 100; ++i) {
            q.exec("SELECT COUNT(*) FROM pg_stat_activity WHERE " + deste);
            if (q.next() && q.value(0).toInt() == 0) break;
            QThread::msleep(50);
        }
    }
    QSqlDatabase::removeDatabase("orvela-test-reinicio");
}

// Each test starts from a new settings file in its own temporary folder, with every connection
// closed.
void OrvelaTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    db::closeAll();
    Settings::instance().load(m_dir.filePath("orvela.ini"));
    Settings::instance().clearOverrides();
    // A second program started by a test works on that test's data (see sharedDataEnvironment()).
    const QString sharedRoot = qEnvironmentVariable("ORVELA_TEST_SHARED_ROOT");
    // Only a SQLite test not started by another test gets copies of the fresh files;
    // freshFilesFolder is called before data_root is set, as it points data_root at its own folder
    // while it makes them.
    db::copyNewFilesFrom(!onPostgres() && sharedRoot.isEmpty() ? freshFilesFolder() : QString());
    Settings::instance().set("data_root", sharedRoot.isEmpty() ? m_dir.path() : sharedRoot);
    Settings::instance().set("print_to_pdf", "true");
    if (onPostgres()) {
        serverSettings(Settings::instance());
        // A program started by a test reuses that test's database and makes no copy of its own.
        if (qEnvironmentVariable("ORVELA_TEST_SHARED_DB").isEmpty()) freshServerData();
        else Settings::instance().set("pg_database", qEnvironmentVariable("ORVELA_TEST_SHARED_DB"));
    }
    setFastPasswordHashing(true);
    Prompter::install(&prompter);
    ModalRunner::install(&modal);
    ReportRunner::install(&reports);
    Printer::install(&printer);
    RawOutput::install(&shares);
    // The program's end is counted instead of ending the test process.
    installProgramEnd([this] { ++programEnds; });
    ScreenRegistry::instance().reset();
    UsuarioLogado::atual().sair();
    FrmAutorizacao::zerarContadores(); // the dialogs' counters last a whole run
}

// Screens are reset and objects deleted later are destroyed now, while this test's doubles are
// still installed; the doubles are removed after that.
void OrvelaTest::TearDown()
{
    ScreenRegistry::instance().reset();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    installProgramEnd({});
    ModalRunner::install(nullptr);
    ReportRunner::install(nullptr);
    Printer::install(nullptr);
    RawOutput::install(nullptr);
    Prompter::install(nullptr);
    db::closeAll();
    // Undoes startFromSchemaFolder for the next test.
    for (DataFile f : kEveryFile) db::overrideSchemaFolder(f, {});
    Settings::instance().clearOverrides();
}

// Removes the file's data, the PostgreSQL schema or the SQLite file with its WAL, shared memory
// and journal files, so the next open makes it again from the given folder; connections are closed
// first so none holds it.
void startFromSchemaFolder(DataFile f, const QString& folder)
{
    db::closeAll();
    if (onPostgres()) adminExec(testDatabase(), {"DROP SCHEMA IF EXISTS \"" + db::pg::schemaName(f) + "\" CASCADE"});
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) QFile::remove(dataFilePath(f) + companion);
    db::overrideSchemaFolder(f, folder);
}

// The full name is the name with " COMPLETO" added: "ANA" gives "ANA COMPLETO".
qint64 OrvelaTest::addUser(const QString& name, const QString& password, const QStringList& rights,
                           const QString& authPassword)
{
    return shell::createUser(name, name + " COMPLETO", password, authPassword, rights);
}

// A user not found gets an empty code, both on the login screen and in the logged user.
void OrvelaTest::loginAs(const QString& name)
{
    const auto row = shell::findUser(name);
    const QString codigo = row ? QString::number(row->funcid) : QString();
    setScreenBoxText("frmlogin", "TXTNOME", name);
    setScreenBoxText("frmlogin", "txtcoduser", codigo);
    UsuarioLogado::atual().entrar(name, codigo);
}

// Prints from the first visible preview and closes it; the path is what follows the prompter's
// last message, so "Impressão gravada em /tmp/a.pdf" gives "/tmp/a.pdf". Any other message, or no
// preview, gives an empty path.
QString OrvelaTest::printThePreview()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* preview = qobject_cast<report::Preview*>(w);
        if (!preview || !preview->isVisible()) continue;
        for (QToolButton* b : preview->findChildren<QToolButton*>())
            if (b->text() == "Imprimir") userClick(b);
        preview->close();
        const QString aviso = QStringLiteral("Impressão gravada em ");
        const QString texto = prompter.lastText();
        return texto.startsWith(aviso) ? texto.mid(aviso.size()) : QString();
    }
    return {};
}

// pdftotext -bbox writes each word as an element with its box; the five captures are the four
// coordinates and the text, whose escaped characters are turned back. When pdftotext does not
// finish within 30 seconds the list is empty.
QList<PdfWord> pdfWords(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(30000)) return {};
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> out;
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        QString texto = m.captured(5);
        texto.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&apos;", "'");
        out.push_back({texto, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// -layout keeps the page's columns in place with spaces; a run past 30 seconds gives an empty
// text.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The screen first, then every other visible top-level window, such as a dialog shown over it.
QWidget* boxOnScreenOrShown(QWidget* screen, const QString& name)
{
    if (QWidget* c = findBox(screen, name)) return c;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != screen && w->isVisible())
            if (QWidget* c = findBox(w, name)) return c;
    return nullptr;
}

void chooseAsUser(QWidget* list, const QString& text)
{
    const std::string name = list ? list->objectName().toStdString() : std::string("?");
    // A plain combo emits activated only for user choices, so it is emitted here after the index
    // changes; a SortedCombo is dropped down and chosen from as a user does. A failed assertion
    // returns from this function only.
    if (auto* fixa = qobject_cast<QComboBox*>(list); fixa && !qobject_cast<SortedCombo*>(fixa)) {
        const int i = fixa->findText(text);
        ASSERT_GE(i, 0) << name << " " << text.toStdString();
        fixa->setCurrentIndex(i);
        emit fixa->activated(i);
        return;
    }
    auto* l = qobject_cast<SortedCombo*>(list);
    ASSERT_NE(l, nullptr) << name;
    l->dropDown();
    ASSERT_TRUE(l->choose(text)) << name << " " << text.toStdString();
}

QWidget* openScreen(const QString& name)
{
    // Events are processed so that the screen's show and activation are handled before the test
    // goes on.
    QWidget* screen = ScreenRegistry::instance().screen(name);
    EXPECT_NE(screen, nullptr) << name.toStdString();
    if (!screen) return nullptr;
    screen->show();
    screen->activateWindow();
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
    return screen;
}

void clickKey(QWidget* screen, const QString& key)
{
    // The key is looked for on the key toolbar, then among toolbar actions by text, then as a
    // button by name on the screen or a shown window; each is clicked through its window, so a
    // modal window blocks it as it blocks the user.
    screen->activateWindow();
    QApplication::setActiveWindow(screen);
    if (auto* keys = screen->findChild<KeyToolbar*>())
        if (QToolButton* b = keys->button(key)) {
            // A hidden or disabled key fails the test, as a user could not click it.
            ASSERT_TRUE(b->isVisible() && b->isEnabled()) << key.toStdString();
            userClick(b);
            return;
        }
    for (QToolBar* bar : screen->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (a->text() == key) {
                userClick(bar->widgetForAction(a));
                return;
            }
    auto* b = qobject_cast<QAbstractButton*>(boxOnScreenOrShown(screen, key));
    ASSERT_NE(b, nullptr) << key.toStdString();
    userClick(b);
}

} // namespace orv::test
