#pragma once
// What the parts of the data layer share among themselves; nothing outside platform/db includes it.
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>

struct sqlite3;

namespace orv::db {

// The connection's name for a data file ("orvela-main").
QString connectionName(DataFile f);

// The table a schema file leaves its notes in for the log (setUpgradeLog), read and dropped by the upgrade.
inline const QString kUpgradeNotes = QStringLiteral("orvela_notas");
// Hands a schema file's notes to the program's log, all at once, once the file is stored.
void logUpgradeNotes(DataFile f, const QString& file, const QStringList& notes);
// A schema file's statement may be worth running only on some data (indexes made anew where a rewrite changes most
// of a table): the comment lines before it then start with "-- se:" and a query, which may go on over the comment
// lines that follow, and the statement runs only when that query gives a row. The query; empty for any other.
QString statementGuard(const QString& statement);
// The upgrade of the file has run `done` of its `total` statements (setUpgradeProgress).
void upgradeProgress(DataFile f, int done, int total);

// How long a write waits for another program's write on an SQLite file before it is reported.
constexpr int kSaveWaitMs = 1500;

// The registries of connections (connections.cpp). They are never destroyed: statements held by objects
// that outlive them (a screen's, a static's) still find them when they go at the end of the run, in
// whatever order that happens.

// Server connections opened so far, by name: a statement prepared on an earlier one is prepared again.
QHash<QString, int>& sessions();
// Within a OneWaitForServer: how many are held, and the server's failure to answer met meanwhile.
extern int g_oneWait;
extern std::optional<Error> g_unanswered;
// The same for the rest of a user's step (OneWaitForServer::restOfTheStep).
extern std::optional<Error> g_unansweredStep;
// A server that did not answer in time, or could not be reached: not waited for again in this opening.
void noteUnanswered(const Error& e);
// Connections inside a Transaction, by name: there nextNumber locks the table on a server.
QSet<QString>& inTransaction();
// Server connections that broke inside a Transaction still under way: the transaction went with its
// session, so nothing more of it runs, on a new session, until it ends (what did would be stored without
// the rest of the write).
QSet<QString>& brokenTransactions();
// Server transactions over several data files, by the connection that holds them (the first file's): the
// files whose statements run there while it lasts, and the file whose schema leads its search path now.
struct Joint {
    QList<DataFile> files;
    DataFile onPath;
};
QHash<QString, Joint>& joints();
// The connection a file's statements run on now: that of a transaction over several files holding it, else
// its own.
QString connectionFor(DataFile f);
// Before a statement of the file runs on a connection that holds a transaction over several files: the
// file's schema first in the connection's search path until the transaction ends (SET LOCAL); nothing
// otherwise. The server plans a prepared statement again when the path changes.
void pathFor(const QSqlDatabase& db, DataFile f);
// Server connections to open afresh before their next use, outside any transaction under way on them:
// another connection to the server was found broken (a restart ends every session at once).
QSet<QString>& staleConnections();
// A server connection found broken: the program's other connections to the server are opened afresh too.
void noteBroken(const QString& connection);
// Whether the connection is to be opened afresh before its next use now (none of its transactions under way).
bool toReopen(const QString& connection);
// Statements dropped inside a server transaction that a failed statement ended, by connection: Qt frees
// a prepared statement on the server as it is dropped, which the server refuses until that transaction
// is rolled back, so they are kept until then.
QHash<QString, QList<QSqlQuery>>& keptStatements();

// Held while a data file is opened: the first step that brings the file up to date calls underway(), which
// gives the notice of the opening held (once); the notice ends with the opening (upgradenotice.cpp).
class UpgradeWatch {
public:
    explicit UpgradeWatch(DataFile f);
    ~UpgradeWatch();
    UpgradeWatch(const UpgradeWatch&) = delete;
    UpgradeWatch& operator=(const UpgradeWatch&) = delete;
    static void underway();

private:
    DataFile m_file;
    UpgradeWatch* m_outer;
    bool m_shown = false;
};

// The connection's SQLite handle with the collation and functions every statement may use (textrules.cpp).
sqlite3* withFunctions(const QSqlDatabase& db);

// What a failed call was: a statement that writes (or cannot be told), a query that only reads (a look-up,
// or a save's first step), a read on its own (a report's rows).
enum class Call { Write, Select, Read };

// A broken server connection is opened afresh by the next action (statements.cpp).
[[noreturn]] void failOn(QSqlDatabase db, const QSqlError& e, bool cut, Call call = Call::Write);

} // namespace orv::db
