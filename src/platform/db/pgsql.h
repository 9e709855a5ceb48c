#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <functional>
#include <optional>

// The PostgreSQL side of the data layer: each data file is one schema of one database.
namespace orv::db::pg {

// The schema that holds a data file's tables ("main", "users", ...).
QString schemaName(DataFile f);

// The statement as PostgreSQL takes it: identifiers in lower case (SQLite ignores their case,
// PostgreSQL does not once quoted), COLLATE PTBR on the shared collation, SQLite's column
// types and key generation in PostgreSQL's words, and a rowid column on every created table.
// A created table whose key is SQLite's INTEGER PRIMARY KEY gets, in *after, the statement that keeps
// its key generator past keys written explicitly.
QString translate(const QString& sql, QStringList* after = nullptr);
// A script cut into its statements (quotes, comments and $$ bodies respected).
QStringList statements(const QString& script);
// True when the statement is an INSERT, which gets "RETURNING rowid" for lastInsertId().
bool isInsert(const QString& sql);

// The settings' server, user and connection options on a connection not yet open.
void configure(QSqlDatabase& db);
// Opens the connection of one data file, making its schema and helpers when missing.
void open(QSqlDatabase& db, DataFile f);
// Opens another connection to a data file that open() has made current (a reader's): the session only.
void openAnother(QSqlDatabase& db, DataFile f);
// Applies the schema files not applied yet.
void migrate(const QSqlDatabase& db, DataFile f);

// The server the settings name, in words: "serviço orvela", "servidor 192.168.0.10", "servidor local".
QString serverName();

// The Portuguese error for a failed connection attempt; libpq's own text goes to its detail.
Error connectError(const QSqlError& e);
// The sentence for a connection failure that libpq (or a tool built on it, as pg_dump) reports in
// this text; empty when the text names no known cause.
QString connectFailure(const QString& text);

// How long one statement may keep the window waiting for the server: a few seconds for the screens'
// work (setting pg_timeout), longer for reports and schema upgrades (pg_long_timeout).
enum class Patience { Interactive, Long };
int timeLimitMs(Patience p);
// Held around one blocking call on a server connection: past the time limit the connection is cut,
// so that the call comes back (with a broken connection) instead of freezing the window.
class Deadline {
public:
    explicit Deadline(const QSqlDatabase& db, Patience p = Patience::Interactive);
    ~Deadline();
    // Whether the limit cut the connection during the call.
    bool expired() const;
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    quint64 m_ticket = 0;
};
// A function of libpq, the library the server driver loaded (null before the first connection to a server),
// and a server connection's libpq handle (null for any other).
void* libpq(const char* function);
void* connectionOf(const QSqlDatabase& db);
// The socket of a server connection, libpq's; -1 for any other, or one libpq closed.
int socketOf(const QSqlDatabase& db);
// True when a statement failed inside the connection's transaction, which the server then refuses
// everything but its end (asked of libpq, no round trip).
bool transactionFailed(const QSqlDatabase& db);
// Runs a statement in the server's words ("?" for its values, bound on the server) through libpq itself, for
// the statements the driver cannot prepare (DECLARE ... CURSOR); an invalid error when it succeeded.
QSqlError execParams(const QSqlDatabase& db, const QString& sql, const QVariantList& values);
// The error for a call that the limit cut. A write's words say that what was not confirmed as saved was
// not stored; a read (a report's rows, a page, a list) changed nothing and is simply asked for again.
enum class Call { Write, Read };
Error notAnswering(const QString& detail = {}, Call call = Call::Write);

// A save on its way to its COMMIT: its transaction's id, the mark it left under its session's key
// (orvela.marca_gravacao) and the server process that ran it.
struct Save {
    QString xid, session, mark;
    qint64 backend = 0;
};
// What became of a save whose COMMIT got no answer, asked on a connection of its own for a few time
// limits: stored only when its own mark is there, never on its transaction id's status alone (a server
// that crashed gives the ids it lost to later transactions); Unknown when the server did not say.
enum class Fate { Committed, RolledBack, Unknown };
Fate fateOf(const Save& save);
// For tests: runs, with the transaction's id, when a lost COMMIT is about to be looked up, as another
// workstation that writes in the meantime; none by default.
void beforeLookUp(std::function<void(const QString& xid)> f);
// For tests that hold a COMMIT on their own thread until the look-up has ended: the server is asked once,
// since waiting could not change its answer; nullopt (the default) asks for three times a statement's limit.
void lookUpBudget(std::optional<int> ms);
// The error for a write whose fate the server did not tell: it may or may not have been stored.
Error outcomeUnknown(const QString& detail = {});
// True when the server connection can carry no more statements, asked of libpq and of its socket (no round
// trip): libpq found it broken, or its socket was shut down or failed, whatever words the failure came with.
bool connectionBroken(const QSqlDatabase& db);
// True when the error comes from a connection that is gone: the server's own word that it ends the session
// (SQLSTATE 08..., 57P01-57P03), or a failure that is not the server's at all (no SQLSTATE: libpq's own, which
// only the connection gives, or no word, as a statement on a connection already closed gets). Where the
// connection is at hand its state tells first.
bool connectionLost(const QSqlError& e);
bool connectionLost(const QSqlDatabase& db, const QSqlError& e);
// The error for a connection that broke: a write's words say that what was not confirmed as saved was not
// stored; a read changed nothing and is simply asked for again.
Error lostConnection(const QString& detail = {}, Call call = Call::Write);
// The error in the program's words; `lost` when the connection is known to be gone (by its state), whatever
// the error says. The driver's and libpq's own text goes to the error's detail (the log) only.
Error errorFrom(const QSqlError& e, Call call = Call::Write, bool lost = false);

} // namespace orv::db::pg
