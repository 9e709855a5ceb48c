#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

struct sqlite3;

namespace orv::db {

// The open connection to a data file, created from schema/<file>/ when new and
// upgraded when older. Throws orv::Error when the file cannot be opened.
// With the setting database=postgresql each data file is one schema of one PostgreSQL
// database instead (see the README, "Several workstations in one office").
QSqlDatabase open(DataFile f);
void closeAll();
// Called with true just before the opening of a data file first brings it up to date (its schema files
// applied, the server's own indexes and change counters made, or another workstation waited for while it
// does so), and with false once that opening is over, whether it went through or not: the program shows
// meanwhile that the file is being brought up to date, as it may take seconds on a large file. A file
// that is current calls nothing. The data layer shows nothing itself; the program sets it once.
using UpgradeNotice = std::function<void(DataFile f, bool underway)>;
void setUpgradeNotice(UpgradeNotice notice);
// How far the upgrade under way has gone: `done` of the `total` statements of the schema files it applies, called
// with 0 before the first runs and after each one, so that the notice shows it moving. On an SQLite file a statement
// that runs long calls it again every fifth of a second or so with the same counts, from inside the statement: the
// program may draw its notice then, and must run nothing on the data file. Called only while the notice is on.
using UpgradeProgress = std::function<void(DataFile f, int done, int total)>;
void setUpgradeProgress(UpgradeProgress progress);
// What bringing a data file up to date has to tell someone who can act on it (a stored value it could not read
// and left as it was): a schema file leaves its lines in a table orvela_notas (column texto) of its own
// making, which the upgrade reads and drops once the file is applied, and hands over here all at once, in the
// order the file wrote them, once the file is stored. The program writes them where the user can read them.
using UpgradeLog = std::function<void(DataFile f, const QString& schemaFile, const QStringList& lines)>;
void setUpgradeLog(UpgradeLog log);
// A connection of its own to a data file, for a read that stays open while the user works (the
// rows of a report's preview): it holds up no write of this program nor of another workstation.
// Closed by closeReader with its name, or by closeAll.
QSqlDatabase openReader(DataFile f);
// The SQLite handle of a connection; null for a connection to the data server.
sqlite3* sqliteHandle(const QSqlDatabase& db);
// Takes the planner's statistics of a data file again, as opening it does (a file filled after it
// was opened); nothing on the server, which keeps its own.
void refreshStatistics(DataFile f);
void closeReader(const QString& connectionName);
QString schemaFolder(DataFile f);
// The schema files of a data file in the order they are applied (on SQLite without the server's
// own *.pg.sql files), and one file's text.
QStringList schemaFiles(DataFile f);
QString readSchemaFile(const QString& path);
// Schema files from another folder (tests of the upgrade); an empty folder restores the built-in one.
void overrideSchemaFolder(DataFile f, const QString& folder);
// Test runs: an SQLite data file not there yet, whose schema files are the built-in ones, is made as a copy of the
// file of its name in `folder` (made once by those same files) instead of by applying them one by one; an empty
// folder makes new files by applying them again.
void copyNewFilesFrom(const QString& folder);
// A schema file that could not be applied; the data stay as they were.
Error migrationError(const QString& file, const QString& detail);

enum class Engine { Sqlite, Postgres };
// The engine the setting `database` chooses.
Engine engine();

// The PostgreSQL server the settings name, for messages: "servidor de dados (serviço orvela)".
QString serverInWords();

// Case- and accent-blind text form used by the collation and LIKE ("Usuário" -> "usuario").
QString fold(const QString& s);
// Escapes % and _ (and the escape character \) for LIKE ... ESCAPE '\'.
QString likeEscape(const QString& s);

Error errorFrom(const QSqlError& e);
// An SQLite failure of the data file itself (result code, primary or extended): its disk full, the file read only,
// a disk error, the file damaged or not a data file, the file or the files beside it not to be opened, access denied.
// Said in Portuguese, naming the file at `path` (none when empty): what is wrong, that nothing was stored (for a
// `reading`, that the data could not be read) and what to do; its fileTrouble() says the same for a save stored in
// part. The engine's own words (`detail`) go to the log only. Nothing for any other code.
std::optional<Error> fileTroubleError(int code, const QString& path, const QString& detail, bool reading = false);
// The error of a read (a list, a page, a report's rows): a connection that broke changed nothing, and the
// read is simply asked for again.
Error readError(const QSqlError& e);

// The statement in the words of the connection's engine (PostgreSQL's when it is the server).
QString portable(const QSqlDatabase& db, const QString& sql);
struct Column {
    QString name;
    QString type; // declared type, upper case: INTEGER, TEXT, REAL, BLOB, NUMERIC ("" for some view columns)
};
// The columns of a table or view in their order; empty when there is none of that name.
QList<Column> columns(DataFile f, const QString& table);
bool isTable(DataFile f, const QString& name);
// The legacy refusals of decision 8, with the engine's own text after them.
Error duplicateError(const QString& detail);
Error emptyFieldError(const QString& detail);
Error wrongTypeError(const QString& detail);

// A prepared statement with positional values; every failure is an orv::Error.
class Query {
public:
    Query(DataFile f, const QString& sql);
    Query(const QSqlDatabase& db, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Query& bind(const QVariant& v);
    Query& exec();
    bool next() { return m_q.next(); }
    bool first() { return m_q.first(); }
    // Field of the current row by name (case ignored); 3021 when there is no current row.
    QVariant field(const QString& name) const;
    QVariant value(int i) const { return m_q.value(i); }
    QString text(const QString& name) const { return field(name).toString(); }
    int rowsAffected() const { return m_q.numRowsAffected(); }
    // The rowid the INSERT gave its row.
    QVariant lastInsertId() const;
    QSqlQuery& raw() { return m_q; }
    // Statements prepared on a server connection that broke are dropped there, not on the next one.
    static void forgetStatements(const QString& connection);

private:
    Query(const QSqlDatabase& db, const QString& sql, std::optional<DataFile> f);
    [[noreturn]] void fail(const QSqlError& e, bool cut = false);
    void prepare();
    QSqlDatabase m_db;
    QSqlQuery m_q;
    QString m_sql;
    bool m_prepared = false;
    bool m_pg = false;
    bool m_returning = false;
    bool m_direct = false;
    bool m_write = false; // INSERT, UPDATE or DELETE (server only)
    bool m_reads = false; // SELECT, WITH or VALUES: a query that only reads
    QStringList m_after;  // run after the statement (server only)
    std::optional<DataFile> m_file;
    int m_session = 0;     // which opening of the server connection it was prepared on
    QVariantList m_values; // bound since the last exec, given to the statement as it runs
    QVariant m_lastId;
};

// While held, every statement a Query (or executeBound) runs is noted, as it was sent to its engine (the
// server's words on the server) with its values, the innermost log taking it: what a bench shows the plans of.
class StatementLog {
public:
    struct Entry {
        QString connection;
        QString sql;
        QVariantList values;
    };
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    const QList<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }
    // Notes a statement in the log held, if any.
    static void note(const QSqlDatabase& db, const QString& sql, const QVariantList& values);

private:
    QList<Entry> m_entries;
    StatementLog* m_outer;
};

// On the data server: runs a statement its driver cannot prepare (DECLARE ... CURSOR), its values bound on
// the server, on the data file's connection under the screens' time limit; failures as for Query.
void executeBound(DataFile f, const QString& sql, const QVariantList& values);

// Runs a prepared statement of a report (a long reading): on a server its answer is awaited up to the
// long time limit, and a server that stops answering is reported as such. Failures are orv::Error.
void execLong(const QSqlDatabase& db, QSqlQuery& q);

// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(DataFile f, const QString& sql, const QVariantList& values = {});
void execute(DataFile f, const QString& sql, const QVariantList& values = {});
// Largest value of a whole-number column plus one; 1 on an empty table. Call inside the write's
// transaction: on a server it also locks the table against other writers until the transaction ends.
qint64 nextNumber(DataFile f, const QString& table, const QString& column);

// A change never overwrites another workstation's change unseen. Inside the write's transaction:
// reads again the first row (in table order) whose keyField equals the key, holding it against
// other writers until the transaction ends, and compares the columns (every field of `loaded` when
// none are named) with the row as the screen loaded it. Throws Error::changedElsewhere() when one
// differs and Error::deletedElsewhere() when the row is gone; nothing is checked when `loaded` is
// empty (the screen showed no row). Returns the row as it is now.
QSqlRecord confirmUnchanged(DataFile f, const QString& table, const QString& keyField, const QVariant& key,
                            const QSqlRecord& loaded, const QStringList& columns = {}, bool deleting = false);

// Inside the write's transaction: keeps other writers off the rows whose keyField equals the key
// until it ends (on SQLite the write's transaction already keeps them off the whole file).
void holdRows(DataFile f, const QString& table, const QString& keyField, const QVariant& key);

// Held while a screen opens, which reads several lists: once the server has not answered in time (or
// could not be reached), each later read fails at once with that error, marked as said (Error::said),
// instead of waiting for the server again, so that one opening gives one message.
class OneWaitForServer {
public:
    OneWaitForServer();
    ~OneWaitForServer();
    OneWaitForServer(const OneWaitForServer&) = delete;
    OneWaitForServer& operator=(const OneWaitForServer&) = delete;
    // The server's failure to answer met within the scopes held now, if any.
    static std::optional<Error> unanswered();
    // The rest of the user's step (the key or the click at work, until endOfStep(): the caller's event loop
    // turning, or the next input) once a read of it met the server not answering and the user was told: each
    // later read fails at once with that error, marked as said, as within the scope, so that one step gives
    // one wait and one message (a grid's rows counted for Ctrl+End, then the row the key made current, which
    // the screen reads).
    static void restOfTheStep(const Error& unanswered);
    static void endOfStep();
    // Held while a modal window opened meanwhile is in use: what the user does there meets the server
    // afresh.
    class Paused {
    public:
        Paused();
        ~Paused();
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        int m_depth;
        std::optional<Error> m_unanswered;
    };
};

// Held while a list or a grid's page is read for the user on its own (a drop-down, a page scrolled to): a
// connection found broken, or cut by the time limit, meanwhile is said in a read's words (nothing was being
// saved), whatever statements the read runs (a cursor declared and fetched, a plan asked for). Any query that
// only reads (a look-up) is said so too, outside a write's transaction, whatever ended it.
class ReadForUser {
public:
    ReadForUser();
    ~ReadForUser();
    ReadForUser(const ReadForUser&) = delete;
    ReadForUser& operator=(const ReadForUser&) = delete;
};

// Held while a save, a change or a delete the user asked for runs: what it reads before its transaction (the
// number it asks about, the row it checks) is part of the write, and a connection found broken, or cut by the
// time limit, meanwhile is said in a write's words. A read for the user on its own within it (ReadForUser, a
// report's rows) keeps a read's.
class WriteForUser {
public:
    WriteForUser();
    ~WriteForUser();
    WriteForUser(const WriteForUser&) = delete;
    WriteForUser& operator=(const WriteForUser&) = delete;
};

// Writes that belong together; rolled back unless commit() is reached.
// On a server, a COMMIT whose answer does not come (the connection broke, or the server did not answer
// in time) is looked up on a new connection before commit() returns: done after all, commit() returns
// as after any commit (and takeLateCommit() tells so once); not done, or not known, it throws, with a
// message that says which.
//
// Over several data files (Transaction({DataFile::School, DataFile::Main})) a save is stored whole or not
// at all where the engine can. On the server the files are schemas of one database, and the transaction is
// one, on the first file's connection: while it lasts, every statement of the other files (Query, scalar,
// execute, nextNumber, confirmUnchanged, holdRows) runs there, with its file's schema first in the search path
// for it; its mark and the look-up of a lost COMMIT are those of any transaction. Two SQLite files cannot
// commit as one: each gets its transaction, all begun (their locks taken) before the first write, and they
// are committed back to back in the order given; when a later one fails after earlier ones were stored,
// commit() throws PartlyStored, which says which files were stored and which not.
class Transaction {
public:
    explicit Transaction(DataFile f);
    explicit Transaction(std::initializer_list<DataFile> files);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    friend class Query;
    explicit Transaction(const QSqlDatabase& db);
    void begin();
    void end();
    QList<QSqlDatabase> m_dbs; // one on the server (or a single file); one per file on SQLite
    QList<DataFile> m_files;
    bool m_done = false;
};

// A data file in the words of the program's messages: "o arquivo de dados principal" (on the server "os dados
// principais").
QString fileInWords(DataFile f);

// The save over several SQLite files stored only in part: the files whose transactions were committed, and
// those that were not (the first of them refused its commit; the engine's words are in the detail). A refusal
// for the file's own trouble (its disk full...) is said after it, and kept as its fileTrouble().
class PartlyStored : public Error {
public:
    PartlyStored(const QList<DataFile>& stored, const QList<DataFile>& notStored, const Error& cause);
    QList<DataFile> stored, notStored;
};

// True once after a write whose COMMIT lost its answer and was then found done on the server: the
// screen, which saw its save go through as usual, tells the user the save was confirmed. Each write's
// transaction begins without it.
bool takeLateCommit();

// A save whose COMMIT got no answer and whose fate the server did not tell in time: the user was told that
// it is not known whether it was stored. The screen that ran it keeps it, so that its next save first asks
// what became of it instead of storing the same thing a second time.
struct UnsettledSave {
    QString xid, session, mark;
    qint64 backend = 0;
    QVariant saved; // what the save gave its row (the number it took), as noteSaving() left it
    // The rows the save stored, as its transaction left them (noteSavedRows), by the name it gave them.
    QHash<QString, QList<QSqlRecord>> rows = {};
};
// Inside a write's transaction: what the save gives its row (the number it took), kept with the save should
// its outcome not be known.
void noteSaving(const QVariant& what);
// Inside a write's transaction: the rows `sql` reads (its values bound) are read again as the transaction
// commits, before its COMMIT, and kept under `name` with the save should the outcome of that COMMIT not be
// known (UnsettledSave::rows). A screen that then finds the save stored holds those rows as that save stored
// them: its change compares with them, so a change another workstation made since is never overwritten
// unseen. Only on a server (a data file's commit always answers).
void noteSavedRows(DataFile f, const QString& name, const QString& sql, const QVariantList& values = {});
// Once, after a commit that threw because its outcome was not known: that save; none otherwise. Each write's
// transaction begins without it.
std::optional<UnsettledSave> takeUnsettledSave();
// A write of its own whose result is the row it gives (its number or rowid): run in a transaction of the file,
// the result noted (noteSaving) so that a screen holds the row should the commit's outcome not be known.
qint64 savingNoted(DataFile f, const std::function<qint64()>& write);
enum class SaveFate { Stored, NotStored, Unknown };
// What became of that save, asked of the server on a connection of its own (for up to a few time limits):
// stored only when its own mark is there.
SaveFate fateOf(const UnsettledSave& save);

} // namespace orv::db
