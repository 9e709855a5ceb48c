#pragma once
#include "common/reportrun.h"
#include "platform/print/printer.h"
#include "platform/print/rawprinter.h"
#include "platform/os/legacypaths.h"
#include <QSqlDatabase>
#include <QProcessEnvironment>
#include "support/doubles.h"
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <ostream>
#include <thread>

// Failed comparisons of texts show the texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orv::test {

// A fresh data root with data files created from schema/, the prompter and modal
// doubles installed, a clean screen registry, and a record of program ends.
class OrvelaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user to the users file; returns its funcid.
    qint64 addUser(const QString& name, const QString& password, const QStringList& rights = {},
                   const QString& authPassword = "tobilesk");
    // Logs the given user in, as a successful login does (UsuarioLogado and the login screen's boxes).
    void loginAs(const QString& name);
    QString dataRoot() const { return m_dir.path(); }
    // The report preview on view printed with its "Imprimir", as the user prints it (to a PDF file
    // here), and closed; the PDF's path, empty when no preview is on view.
    QString printThePreview();

    ScriptedPrompter prompter;
    ModalDouble modal;
    RecordingReportRunner reports;
    RecordingPrinter printer;  // Printer::current()
    CapturingRawOutput shares; // raw text sent to printer shares
    int programEnds = 0;

private:
    QTemporaryDir m_dir;
};

// True when this run's data live on the PostgreSQL server of the test run
// (ORVELA_TEST_DATABASE=postgresql); every test then starts on fresh, empty schemas.
bool onPostgres();
// A test of the upgrade starts the data file from nothing, made by the schema files of `folder` (older ones, say)
// when next opened; the built-in ones are back at the end of the test.
void startFromSchemaFolder(DataFile f, const QString& folder);
// A second connection to a data file, as another workstation has it (remove it by name when done).
QSqlDatabase otherWorkstation(DataFile f, const QString& connectionName);

// Another workstation runs a statement (in the program's words) and commits it. On the server through a
// connection of its own; an SQLite file serves one PC, where another program's commit is this one's.
void otherWorkstationExec(DataFile f, const QString& sql);

// The private server restarts under the running program: every connection of the program is gone.
void serverRestarts();

// The first column of every row a statement reads, as text.
QStringList firstColumn(DataFile f, const QString& sql, const QVariantList& values = {});

// The environment of a second program process that works on this test's data (another workstation).
QProcessEnvironment sharedDataEnvironment();

// Makes the table refuse every new row, as the engine refuses a row that breaks a rule.
void refuseInserts(DataFile f, const QString& table);

// The COMMIT of a transaction that added rows to the table is refused, on either engine (a deferred rule the
// rows break: on the server a deferred trigger, on SQLite a deferred foreign key); the statements themselves
// go through. acceptCommits lifts it.
void refuseCommits(DataFile f, const QString& table);
void acceptCommits(DataFile f, const QString& table);

// On the server: the COMMIT of a transaction that added or changed rows of the table takes `seconds`
// more (a deferred trigger sleeps at the commit), then stores them or, with `refuse`, refuses them.
void slowCommit(DataFile f, const QString& table, double seconds, bool refuse = false);

// On the server: from its making until release(), the COMMIT of a program's transaction that added or changed
// rows of the table waits (a deferred trigger waits for a lock another workstation holds): the program gets no
// answer, and while it waits nobody can tell whether it will be stored. release() lets it go on, storing the
// rows or, with `refuse`, refusing them, and returns once it has ended; the trigger goes with it. The
// destructor releases it when the test did not.
class HeldCommit {
public:
    HeldCommit(DataFile f, const QString& table, bool refuse = false);
    ~HeldCommit();
    void release();
    HeldCommit(const HeldCommit&) = delete;
    HeldCommit& operator=(const HeldCommit&) = delete;

private:
    QSqlDatabase m_db;
    QString m_table;
    bool m_held = false;
};

// A data server that takes connections and never answers, as a server machine that stopped does from
// the network's side: the settings point the program at it until the end of the scope.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    int m_socket = -1;
};

// The server stops answering in the middle of a save: from a thread of its own, waits for the program's
// server process to sleep in a slow COMMIT (slowCommit), stops that process for `seconds`, then lets
// it go on; or, with Crash, kills it as a crash does (the server then restarts every session of its
// cluster: only on an OwnServer). The destructor waits for the end.
class FrozenCommit {
public:
    // Terminate ends that server process alone, as pg_terminate_backend does (the rest of the server goes on).
    enum Way { Stop, Crash, Terminate };
    explicit FrozenCommit(double seconds, Way way = Stop);
    ~FrozenCommit();
    // Whether a COMMIT was found and stopped.
    bool froze() const { return m_froze; }
    // A stopped process is then ended as it is let go (as pg_terminate_backend ends it): the COMMIT never ends.
    void endWhenLetGo() { m_end = true; }
    FrozenCommit(const FrozenCommit&) = delete;
    FrozenCommit& operator=(const FrozenCommit&) = delete;

private:
    std::thread m_thread;
    std::atomic<bool> m_froze{false};
    std::atomic<bool> m_end{false};
};

// The workstation's side of the program's connection to the server fails while its COMMIT waits (slowCommit):
// from a thread of its own, once the program's server process sleeps in the COMMIT, the connection's socket is
// replaced by one that fails the given way and its own is shut, as a network cuts a connection; the server
// process then finishes the COMMIT with nobody to answer. Nothing leaves the machine. The destructor waits for
// the end. Made `Now`, the connection is cut at once, while the program is idle (as `ss -K` cuts every socket
// of an idle workstation): its next statement meets the failure.
class CutConnection {
public:
    // What reading the socket then gives: its end (shut down), or the error of a connection reset, aborted
    // on the workstation (as `ss -K` aborts it), timed out or refused, or of a socket never connected.
    enum Way { Shutdown, Reset, Aborted, TimedOut, Refused, NotConnected };
    enum When { AtCommit, Now };
    // The connection cut is the data file's (a save over several files runs on its first file's).
    explicit CutConnection(Way way, When when = AtCommit, DataFile f = DataFile::Main);
    ~CutConnection();
    // Whether that failure could be made here (an abort needs the right to destroy a socket, which only an
    // administrator of the machine has).
    bool possible() const { return m_possible; }
    // Whether a COMMIT was found sleeping and its connection cut.
    bool cut() const { return m_cut; }
    CutConnection(const CutConnection&) = delete;
    CutConnection& operator=(const CutConnection&) = delete;

private:
    void cutSocket(int socket);
    std::thread m_thread;
    std::atomic<bool> m_cut{false};
    bool m_possible = true;
    int m_failing = -1;
};

// On the server: another workstation holds the table in a long write (an exclusive lock in a transaction of
// its own connection), so that no statement of the program that reads it gets an answer until the end of the
// scope.
class TableHeldElsewhere {
public:
    explicit TableHeldElsewhere(const QString& table, DataFile f = DataFile::Main);
    ~TableHeldElsewhere();
    TableHeldElsewhere(const TableHeldElsewhere&) = delete;
    TableHeldElsewhere& operator=(const TableHeldElsewhere&) = delete;

private:
    QSqlDatabase m_db;
};

// A data server of the test's own, for what would disturb the run's shared one: a cluster made in a
// temporary folder, listening only on a socket there, with the server settings given ("name=value"). The
// settings point the program at it (its database "postgres") until the end of the scope, when it is
// removed. started() is false where no server can be made (no PostgreSQL installed).
class OwnServer {
public:
    explicit OwnServer(const QStringList& serverSettings = {});
    ~OwnServer();
    bool started() const { return m_started; }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

private:
    bool run(const QStringList& command) const;
    QString m_dir, m_bin;
    QStringList m_owner;
    QMap<QString, QString> m_before;
    bool m_started = false;
};

// The messages Qt and its drivers log (warnings such as the server driver's "Unable to free statement")
// while it is held; they are still passed on to the handler before it.
class LoggedMessages {
public:
    LoggedMessages();
    ~LoggedMessages();
    LoggedMessages(const LoggedMessages&) = delete;
    LoggedMessages& operator=(const LoggedMessages&) = delete;
    // Those whose text contains the words (case ignored).
    QStringList containing(const QString& words) const;

private:
    QtMessageHandler m_before;
};

// For the few tests about SQLite's own files.
#define ORVELA_SQLITE_ONLY()                                                                                           \
    do {                                                                                                               \
        if (::orv::test::onPostgres()) GTEST_SKIP() << "about the SQLite file";                                        \
    } while (0)

// Types the text into the box key by key, as a user does (an editable combo box takes it in its text).
void typeText(QWidget* box, const QString& text);
// Empties the text box and types into it from its start, key by key, as a user does after
// clicking in it (a masked box fills its places in order).
void retypeText(QWidget* box, const QString& keys);

// What every named box of the window reads (line, masked, combo and memo boxes), by name: the
// form as the user sees it.
QMap<QString, QString> boxTexts(QWidget* window);
// The boxes that read otherwise than in `before` (as boxTexts gave it), each as
// "name: before -> now"; empty when the form is as it was.
QStringList boxesChanged(const QMap<QString, QString>& before, QWidget* window);

// The text of a PDF as pdftotext -layout reads it (empty when it cannot be read).
QString pdfText(const QString& path);
// The words of a PDF, each with its box in points as pdftotext -bbox gives it: the box's height
// follows the size the word is printed at.
struct PdfWord {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
    double height() const { return bottom - top; }
};
QList<PdfWord> pdfWords(const QString& path);

// A screen of the registry, cast; fails the test when missing.
template <class T> T* screenAs(const QString& name)
{
    auto* w = ScreenRegistry::instance().get<T>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// A box of the screen, else of another window the screen showed (the dues grid of a registration).
QWidget* boxOnScreenOrShown(QWidget* screen, const QString& name);
// A pick in a list as the user makes it: a list of fixed choices is chosen, a sorted list drops down
// and its entry is clicked.
void chooseAsUser(QWidget* list, const QString& text);
// The screen by name, shown as the user opens it, its window the active one; none (and a failure) when the program
// lacks it.
QWidget* openScreen(const QString& name);
// A key of the screen's toolbar (a register's keys, or an action of a plain tool bar), else the screen's button of
// that name, clicked as the user clicks it, its window brought up first; a key out of sight or disabled fails.
void clickKey(QWidget* screen, const QString& key);

} // namespace orv::test
