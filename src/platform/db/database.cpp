#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include "platform/db/changes.h"
#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSet>
#include <QHash>
#include <QSqlRecord>
#include <sqlite3.h>
#include <algorithm>
#include <optional>
#include <utility>

namespace orv::db {

namespace {

void runScript(sqlite3* h, const QString& sql, const QString& name)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw Error::inUse();
        // The file's own trouble (not a data file, its disk full...) is said as such, not as a failed update.
        if (auto trouble = fileTroubleError(rc, QString::fromUtf8(sqlite3_db_filename(h, "main")), msg)) throw *trouble;
        throw migrationError(name, msg);
    }
}

// The planner's statistics, taken from a few hundred entries of each index (milliseconds). With
// them a report over a year of a million cash-book lines reads in the report's order through the
// index that gives it, where without them the period's index is taken and every line is sorted
// before the first page. Tables under a thousand rows keep the planner's defaults, so a table
// that is small at the start and grows during the day is not planned as a small one.
void refreshStatistics(sqlite3* h, const QString& name)
{
    try {
        runScript(h,
                  "PRAGMA analysis_limit=400; ANALYZE; "
                  "DELETE FROM sqlite_stat1 WHERE CAST(stat AS INTEGER) < 1000; ANALYZE sqlite_schema;",
                  name);
    } catch (const Error&) {
        // Statistics only speed reads up: a file busy with another program opens without them.
    }
}

// A query of the upgrade that failed: the file's own trouble said as such, anything else as the upgrade's failure.
[[noreturn]] void failedQuery(sqlite3* h, const QSqlError& e, const QString& name)
{
    const QString path = QString::fromUtf8(sqlite3_db_filename(h, "main"));
    if (auto trouble = fileTroubleError(e.nativeErrorCode().toInt(), path, e.databaseText())) throw *trouble;
    throw migrationError(name, e.databaseText());
}

// The schema files applied to the file, by name. A file whose record of them cannot be read (damaged past its first
// page) is said as such: applied again from the first, its files would only fail on the tables it has.
QSet<QString> appliedFiles(const QSqlDatabase& db, sqlite3* h)
{
    QSet<QString> applied;
    QSqlQuery q(db);
    q.exec("SELECT nome FROM orvela_migracao");
    while (q.next()) applied.insert(q.value(0).toString());
    if (const QSqlError e = q.lastError(); e.isValid()) failedQuery(h, e, "orvela_migracao");
    return applied;
}

// The notes the schema file just run left for the log, in the order it wrote them; their table goes with them.
QStringList takeNotes(const QSqlDatabase& db, sqlite3* h, const QString& name)
{
    QStringList notes;
    QSqlQuery q(db);
    if (!q.exec("SELECT texto FROM " + kUpgradeNotes + " ORDER BY rowid")) return notes; // it left none
    while (q.next()) notes << q.value(0).toString();
    q.finish();
    runScript(h, "DROP TABLE " + kUpgradeNotes, name);
    return notes;
}

// A schema file's statements in order, each whole as SQLite reads it (a trigger's body keeps its semicolons).
QStringList scriptStatements(const QString& sql)
{
    QStringList out;
    const QByteArray text = sql.toUtf8();
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == ';' && sqlite3_complete(text.mid(from, i - from + 1).constData())) {
            out << QString::fromUtf8(text.mid(from, i - from + 1)).trimmed();
            from = i + 1;
        }
    if (const QString rest = QString::fromUtf8(text.mid(from)).trimmed(); !rest.isEmpty()) out << rest;
    return out;
}

// Whether a guarded statement of a schema file is to run: its guard's query gives a row.
bool guardHolds(const QSqlDatabase& db, sqlite3* h, const QString& guard, const QString& name)
{
    QSqlQuery q(db);
    if (!q.exec(guard)) failedQuery(h, q.lastError(), name);
    return q.next();
}

// The upgrade's progress for the notice: a step after each statement, and the same count again every fifth of a
// second while one runs long (SQLite's progress handler, called every few thousand of its instructions).
class UpgradeSteps {
public:
    UpgradeSteps(sqlite3* h, DataFile f, int total) : m_h(h), m_file(f), m_total(total)
    {
        upgradeProgress(m_file, 0, m_total);
        m_since.start();
        sqlite3_progress_handler(m_h, 20000, &UpgradeSteps::tick, this);
    }
    ~UpgradeSteps() { sqlite3_progress_handler(m_h, 0, nullptr, nullptr); }
    UpgradeSteps(const UpgradeSteps&) = delete;
    UpgradeSteps& operator=(const UpgradeSteps&) = delete;
    void step(int n = 1)
    {
        m_done += n;
        upgradeProgress(m_file, m_done, m_total);
        m_since.restart();
    }

private:
    static int tick(void* self)
    {
        auto* s = static_cast<UpgradeSteps*>(self);
        if (s->m_since.elapsed() >= 200) {
            upgradeProgress(s->m_file, s->m_done, s->m_total);
            s->m_since.restart();
        }
        return 0; // never interrupts
    }
    sqlite3* m_h;
    DataFile m_file;
    int m_total, m_done = 0;
    QElapsedTimer m_since;
};

// Applies every schema file not applied yet, in name order, each in its own transaction.
// Applied files are recorded by name, so files from separate branches never skip each other.
void migrate(const QSqlDatabase& db, sqlite3* h, DataFile f)
{
    const QStringList files = schemaFiles(f);
    runScript(h, "CREATE TABLE IF NOT EXISTS orvela_migracao (nome TEXT NOT NULL PRIMARY KEY) STRICT", "migracao");
    QSet<QString> applied = appliedFiles(db, h);
    QStringList pending;
    for (const QString& path : files)
        if (!applied.contains(QFileInfo(path).fileName())) pending << path;
    if (pending.isEmpty()) return;
    UpgradeWatch::underway();
    QList<QStringList> statements;
    int total = 0;
    for (const QString& path : std::as_const(pending)) {
        statements << scriptStatements(readSchemaFile(path));
        total += int(statements.last().size());
    }
    UpgradeSteps steps(h, f, total);
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const QString name = QFileInfo(pending[i]).fileName();
        runScript(h, "BEGIN IMMEDIATE", name);
        // Another instance started at the same time may have applied it while this one waited.
        applied = appliedFiles(db, h);
        if (applied.contains(name)) {
            runScript(h, "ROLLBACK", name);
            steps.step(int(statements[i].size()));
            continue;
        }
        QStringList notes;
        try {
            for (const QString& statement : std::as_const(statements[i])) {
                if (const QString guard = statementGuard(statement);
                    guard.isEmpty() || guardHolds(db, h, guard, name)) {
                    StatementLog::note(db, statement, {});
                    runScript(h, statement, name);
                }
                steps.step();
            }
            notes = takeNotes(db, h, name);
            QString quoted = name;
            quoted.replace("'", "''");
            runScript(h, "INSERT INTO orvela_migracao (nome) VALUES ('" + quoted + "'); COMMIT", name);
        } catch (...) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        logUpgradeNotes(f, name, notes);
    }
}

} // namespace

QString statementGuard(const QString& statement)
{
    QString guard;
    bool inGuard = false;
    for (const QString& raw : statement.split('\n')) {
        const QString line = raw.trimmed();
        if (!line.startsWith("--")) break; // the statement itself
        const QString text = line.mid(2).trimmed();
        if (inGuard) guard += ' ' + text;
        else if (text.startsWith("se:")) {
            inGuard = true;
            guard = text.mid(3).trimmed();
        }
    }
    return guard;
}

namespace {
QHash<int, QString>& schemaOverrides()
{
    static QHash<int, QString> folders;
    return folders;
}
} // namespace

QString schemaFolder(DataFile f)
{
    if (const auto it = schemaOverrides().constFind(int(f)); it != schemaOverrides().cend()) return *it;
    static const char* names[] = {"main", "users", "school", "altera", "dados"};
    return QString(":/schema/%1").arg(names[static_cast<int>(f)]);
}

void overrideSchemaFolder(DataFile f, const QString& folder)
{
    if (folder.isEmpty()) schemaOverrides().remove(int(f));
    else schemaOverrides().insert(int(f), folder);
}

namespace {
QString& newFilesFolder()
{
    static QString folder;
    return folder;
}

// The new file as a copy of the one made by the same schema files; written, not copied with its permissions, so
// that it is made as the engine makes a new file.
void copyNewFile(DataFile f, const QString& path)
{
    if (newFilesFolder().isEmpty() || schemaOverrides().contains(int(f))) return;
    QFile from(QDir(newFilesFolder()).filePath(dataFileName(f)));
    QFile to(path);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
    if (to.write(from.readAll()) != from.size()) to.remove();
}
} // namespace

void copyNewFilesFrom(const QString& folder) { newFilesFolder() = folder; }

QStringList schemaFiles(DataFile f)
{
    QStringList files;
    QDirIterator it(schemaFolder(f), {"*.sql"}, QDir::Files);
    // Files named *.pg.sql are for the data server alone (indexes SQLite has no words for).
    const bool server = engine() == Engine::Postgres;
    while (it.hasNext()) {
        const QString path = it.next();
        if (server || !path.endsWith(".pg.sql")) files << path;
    }
    std::sort(files.begin(), files.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    return files;
}

QString readSchemaFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(3000,
                    QString("Não foi possível ler o arquivo de atualização %1 (%2); os dados ficaram como estavam.")
                        .arg(QFileInfo(path).fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

Error migrationError(const QString& file, const QString& detail)
{
    // The engine's own text (English) goes to the log only.
    return Error(3000, QString("Não foi possível atualizar os dados com %1; eles ficaram como estavam.").arg(file))
        .withDetail(detail);
}

Engine engine()
{
    return Settings::instance().value("database").trimmed().compare("postgresql", Qt::CaseInsensitive) == 0
               ? Engine::Postgres
               : Engine::Sqlite;
}

QString serverInWords() { return "servidor de dados (" + pg::serverName() + ")"; }

QString fileInWords(DataFile f)
{
    const bool server = engine() == Engine::Postgres;
    switch (f) {
    case DataFile::Main: return server ? "os dados principais" : "o arquivo de dados principal";
    case DataFile::Users: return server ? "os dados de usuários" : "o arquivo de usuários";
    case DataFile::School: return server ? "os dados da Escola Bíblica" : "o arquivo de dados da Escola Bíblica";
    case DataFile::Altera: return server ? "os dados dos sacados dos boletos" : "o arquivo dos sacados dos boletos";
    case DataFile::Dados: return server ? "os dados dos boletos" : "o arquivo dos boletos";
    }
    return {};
}

QSqlDatabase open(DataFile f)
{
    const UpgradeWatch watch(f);
    const QString name = connectionName(f);
    // A file that a transaction over several files holds has its statements run on that transaction's
    // connection, and on no other until it ends.
    if (const QString holder = connectionFor(f); holder != name) {
        if (brokenTransactions().contains(holder)) throw pg::lostConnection();
        return QSqlDatabase::database(holder, false);
    }
    if (brokenTransactions().contains(name)) throw pg::lostConnection();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // Another connection to the server was found broken (a restart ends every session at once): this one
        // is opened afresh before its next use, unless a transaction is under way on it.
        if (db.isOpen() && !toReopen(name)) return db;
        if (db.driverName() == "QPSQL") {
            staleConnections().remove(name);
            // Gone, whatever found it so (libpq marks a connection whose socket failed), or to be opened
            // afresh. Its statements go now, while no session is open: dropped on the next one, the server
            // would be asked to free statements it never had, which ends the transaction under way there. A
            // write under way went with the session, and none of its rest runs on a new one.
            const bool inWrite = inTransaction().remove(name);
            db.close();
            Query::forgetStatements(name);
            if (inWrite) {
                brokenTransactions().insert(name);
                throw pg::lostConnection();
            }
        }
    }
    if (engine() == Engine::Postgres) {
        if (g_unanswered) throw Error(*g_unanswered).said();
        if (g_unansweredStep) throw Error(*g_unansweredStep).said();
        if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).driverName() != "QPSQL")
            QSqlDatabase::removeDatabase(name);
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase("QPSQL", name);
        try {
            pg::open(db, f);
        } catch (const Error& e) {
            if (e.number() == 3044 || e.number() == Error::kConnectionLost) noteUnanswered(e);
            throw;
        }
        ++sessions()[name];
        watchChanges(db, f);
        return db;
    }
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).driverName() != "QSQLITE")
        QSqlDatabase::removeDatabase(name);
    const QString path = dataFilePath(f);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path)) copyNewFile(f, path);
    QSqlDatabase db =
        QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false) : QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(path);
    // Short, so that a write held up by another workstation is reported before the window looks hung.
    db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(kSaveWaitMs));
    if (!db.open() || !QFileInfo(path).isWritable())
        throw Error(3044, QString("Não foi possível abrir o arquivo de dados '%1'.").arg(path));
    sqlite3* h = withFunctions(db);
    try {
        // Instances started together on a new or older folder wait for the one making or upgrading the
        // file, however long that takes (within the long limit), not the brief wait of a save.
        sqlite3_busy_timeout(h, pg::timeLimitMs(pg::Patience::Long));
        // A page cache of up to 64 MB keeps a large headquarters' lists (hundreds of thousands of names)
        // in memory between drop-downs instead of reading each page from the file again (the default is 2 MB).
        runScript(h, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-65536;", path);
        migrate(db, h, f);
        sqlite3_busy_timeout(h, kSaveWaitMs);
        refreshStatistics(h, path);
    } catch (...) {
        db.close();
        throw;
    }
    watchChanges(db, f);
    return db;
}

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

void refreshStatistics(DataFile f)
{
    if (sqlite3* h = sqliteHandle(open(f))) refreshStatistics(h, dataFilePath(f));
}

QSqlDatabase openReader(DataFile f)
{
    const QSqlDatabase main = open(f); // made and migrated
    static int opened = 0;
    const QString name = QString("orvela-leitura-%1-%2").arg(++opened).arg(dataFileName(f));
    if (main.driverName() == "QPSQL") {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        try {
            pg::openAnother(db, f);
        } catch (...) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(dataFilePath(f));
    // Read only: it never writes, nor folds the log back into the file when it closes.
    db.setConnectOptions(QString("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kSaveWaitMs));
    if (!db.open()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw Error(3044, QString("Não foi possível abrir o arquivo de dados '%1'.").arg(dataFilePath(f)));
    }
    withFunctions(db);
    return db;
}

void closeReader(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName)) return;
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void closeAll()
{
    inTransaction().clear();
    brokenTransactions().clear();
    joints().clear();
    staleConnections().clear();
    QStringList names = QSqlDatabase::connectionNames();
    names.removeIf([](const QString& name) { return !name.startsWith("orvela-"); });
    // Closed before their statements go: a server then frees them with its session, where freeing them
    // one by one would wait for a server that stopped answering (closing sends a goodbye and waits for
    // nothing).
    for (const QString& name : std::as_const(names)) QSqlDatabase::database(name, false).close();
    forgetWatches();
    for (const QString& name : std::as_const(names)) {
        keptStatements().remove(name); // closed: freeing them costs nothing
        QSqlDatabase::removeDatabase(name);
    }
}

QString portable(const QSqlDatabase& db, const QString& sql)
{
    return db.driverName() == "QPSQL" ? pg::translate(sql) : sql;
}

QList<Column> columns(DataFile f, const QString& table)
{
    QList<Column> out;
    if (open(f).driverName() == "QPSQL") {
        Query q(f,
                "SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                "AND lower(table_name) = lower(?) AND column_name <> 'rowid' ORDER BY ordinal_position");
        q.bind(table).exec();
        static const QHash<QString, QString> names{
            {"bigint", "INTEGER"},        {"integer", "INTEGER"}, {"smallint", "INTEGER"}, {"text", "TEXT"},
            {"double precision", "REAL"}, {"bytea", "BLOB"},      {"numeric", "NUMERIC"}};
        while (q.next())
            out.push_back({q.value(0).toString(), names.value(q.value(1).toString(), q.value(1).toString().toUpper())});
        return out;
    }
    QString quoted = table;
    Query q(f, "PRAGMA table_info(\"" + quoted.replace('"', "\"\"") + "\")");
    q.exec();
    while (q.next()) out.push_back({q.value(1).toString(), q.value(2).toString().toUpper()});
    return out;
}

bool isTable(DataFile f, const QString& name)
{
    if (open(f).driverName() == "QPSQL")
        return scalar(f,
                      "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                      "AND lower(table_name) = lower(?) AND table_type = 'BASE TABLE'",
                      {name})
            .isValid();
    return scalar(f, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name}).isValid();
}

} // namespace orv::db
