#include "platform/db/database.h"
#include "platform/db/changes.h"
#include "platform/db/pgsql.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSet>
#include <QHash>
#include <QSqlRecord>
#include <QRegularExpression>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace orv::db {

namespace {

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The folded form of a UTF-8 text, remembered: a sort compares each text many times.
QString folded(const char* s, int n)
{
    thread_local QHash<QByteArray, QString> seen;
    const auto it = seen.constFind(QByteArray::fromRawData(s, n));
    if (it != seen.cend()) return *it;
    if (seen.size() > 50000) seen.clear();
    const QString f = fold(QString::fromUtf8(s, n));
    seen.insert(QByteArray(s, n), f);
    return f;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    // Texts that differ within an ASCII start (most names and codes) compare byte by byte, ignoring
    // case, as the folded texts would: sorting thousands of rows builds no strings.
    const auto* a8 = static_cast<const unsigned char*>(s1);
    const auto* b8 = static_cast<const unsigned char*>(s2);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    // Against an empty text (a list leaving out empty rows asks this of every row): a text opening
    // with an ASCII character never folds to nothing.
    if (n1 == 0 || n2 == 0) {
        if (n1 == n2) return 0;
        if (n2 == 0 && a8[0] < 0x80) return 1;
        if (n1 == 0 && b8[0] < 0x80) return -1;
    }
    const int common = std::min(n1, n2);
    bool ascii = true;
    for (int k = 0; k < common && ascii; ++k) {
        ascii = a8[k] < 0x80 && b8[k] < 0x80;
        if (ascii && lower(a8[k]) != lower(b8[k])) return lower(a8[k]) - lower(b8[k]);
    }
    const unsigned char* rest = n1 > n2 ? a8 : b8;
    for (int k = common; k < std::max(n1, n2) && ascii; ++k) ascii = rest[k] < 0x80;
    if (ascii) return n1 - n2;
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    if (isAscii(a) && isAscii(b)) return a.compare(b, Qt::CaseInsensitive);
    return folded(static_cast<const char*>(s1), n1).compare(folded(static_cast<const char*>(s2), n2));
}

// LIKE with % and _, an optional ESCAPE character, blind to case and accents.
bool likeMatch(QStringView pattern, qsizetype pi, QStringView text, qsizetype ti, QChar esc)
{
    while (pi < pattern.size()) {
        QChar p = pattern[pi];
        if (!esc.isNull() && p == esc && pi + 1 < pattern.size()) {
            if (ti >= text.size() || text[ti] != pattern[pi + 1]) return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == '%') {
            while (pi < pattern.size() && pattern[pi] == '%') ++pi;
            if (pi == pattern.size()) return true;
            for (qsizetype k = ti; k <= text.size(); ++k)
                if (likeMatch(pattern, pi, text, k, esc)) return true;
            return false;
        }
        if (ti >= text.size()) return false;
        if (p != '_' && p != text[ti]) return false;
        ++pi;
        ++ti;
    }
    return ti == text.size();
}

constexpr char16_t kWhole = 0xFFFF;

// Canonical decomposition, the marks left out, case folded.
QString foldWhole(const QString& s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
}

// Each Latin-1 character folded on its own, as fold() folds it; kWhole where it folds to more than
// one character (ß). A text of such characters folds character by character.
const std::array<char16_t, 256>& latin1Folds()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QString f = foldWhole(QString(QChar(char16_t(c))));
            t[c] = f.size() == 1 ? f[0].unicode() : kWhole;
        }
        return t;
    }();
    return table;
}

// The folded form of UTF-8 text into `out`, with no allocation once `out` has grown: Latin-1 text
// (nearly every name and history) goes through the table; anything else is folded whole.
void foldUtf8(const unsigned char* s, int n, QString& out)
{
    const auto& table = latin1Folds();
    out.resize(n);
    QChar* o = out.data();
    for (int i = 0; i < n;) {
        const unsigned c = s[i];
        char16_t f = kWhole;
        if (c < 0x80) {
            f = table[c];
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < n) { // U+0080 to U+00FF
            f = table[((c & 0x1F) << 6) | (s[i + 1] & 0x3F)];
            i += 2;
        }
        if (f == kWhole) {
            out = fold(QString::fromUtf8(reinterpret_cast<const char*>(s), n));
            return;
        }
        *o++ = QChar(f);
    }
    out.resize(o - out.constData());
}

// The folded pattern and escape character of a LIKE, kept with the statement while they stay the same.
struct LikePattern {
    QString folded;
    QChar esc;
};

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A pattern bound once is folded once per statement, not once per row; the escape argument
    // carries a mark, so that a new escape character reads the pattern again.
    const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    const bool same = kept && (argc < 3 || sqlite3_get_auxdata(ctx, 2));
    LikePattern made;
    if (!same) {
        made.folded = fold(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
        if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
            const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
            if (e.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            made.esc = e[0];
        }
    }
    const LikePattern& pattern = same ? *kept : made;
    thread_local QString text;
    foldUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), text);
    sqlite3_result_int(ctx, likeMatch(pattern.folded, 0, text, 0, pattern.esc) ? 1 : 0);
    // Kept last: SQLite may discard what it is given at once.
    if (!same) {
        if (argc == 3) sqlite3_set_auxdata(ctx, 2, ctx, nullptr);
        sqlite3_set_auxdata(ctx, 0, new LikePattern(std::move(made)),
                            [](void* p) { delete static_cast<LikePattern*>(p); });
    }
}

// ptbr_num('1.234,56') = 1234.56: sums and orders of amounts stored as text.
void amountFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    bool ok = false;
    const double v =
        ptbr::parseAmount(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))), &ok);
    sqlite3_result_double(ctx, ok ? v : 0.0);
}

// sort_key('Joséfa') = the bytes of 'josefa': a text's folded form as UTF-8, so that the texts
// beginning with a folded text are one range of an index on it (the same helper on the server).
// Numbers are their own key.
void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    thread_local QString folded;
    foldUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), folded);
    const QByteArray bytes = folded.toUtf8();
    sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QString connectionName(DataFile f) { return "orvela-" + dataFileName(f); }

// How long a write waits for another program's write on an SQLite file before it is reported.
constexpr int kSaveWaitMs = 1500;

// The registries below are never destroyed: statements held by objects that outlive them (a screen's,
// a static's) still find them when they go at the end of the run, in whatever order that happens.

// Server connections opened so far, by name: a statement prepared on an earlier one is prepared again.
QHash<QString, int>& sessions()
{
    static auto* opened = new QHash<QString, int>;
    return *opened;
}

// Within a OneWaitForServer: how many are held, and the server's failure to answer met meanwhile.
int g_oneWait = 0;
std::optional<Error> g_unanswered;

// A server that did not answer in time, or could not be reached: not waited for again in this opening.
void noteUnanswered(const Error& e)
{
    if (g_oneWait > 0 && !g_unanswered) g_unanswered = e;
}

// Connections inside a Transaction, by name: there nextNumber locks the table on a server.
QSet<QString>& inTransaction()
{
    static auto* names = new QSet<QString>;
    return *names;
}

// Server connections that broke inside a Transaction still under way: the transaction went with its
// session, so nothing more of it runs, on a new session, until it ends (what did would be stored without
// the rest of the write).
QSet<QString>& brokenTransactions()
{
    static auto* names = new QSet<QString>;
    return *names;
}

// Statements dropped inside a server transaction that a failed statement ended, by connection: Qt frees
// a prepared statement on the server as it is dropped, which the server refuses until that transaction
// is rolled back, so they are kept until then.
QHash<QString, QList<QSqlQuery>>& keptStatements()
{
    static auto* kept = new QHash<QString, QList<QSqlQuery>>;
    return *kept;
}

void runScript(sqlite3* h, const QString& sql, const QString& name)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw Error::inUse();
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

// The schema files applied to the file, by name.
QSet<QString> appliedFiles(const QSqlDatabase& db)
{
    QSet<QString> applied;
    QSqlQuery q(db);
    q.exec("SELECT nome FROM orvela_migracao");
    while (q.next()) applied.insert(q.value(0).toString());
    return applied;
}

// Applies every schema file not applied yet, in name order, each in its own transaction.
// Applied files are recorded by name, so files from separate branches never skip each other.
void migrate(const QSqlDatabase& db, sqlite3* h, DataFile f)
{
    const QStringList files = schemaFiles(f);
    runScript(h, "CREATE TABLE IF NOT EXISTS orvela_migracao (nome TEXT NOT NULL PRIMARY KEY) STRICT", "migracao");
    QSet<QString> applied = appliedFiles(db);
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        if (applied.contains(name)) continue;
        const QString sql = readSchemaFile(path);
        runScript(h, "BEGIN IMMEDIATE", name);
        // Another instance started at the same time may have applied it while this one waited.
        applied = appliedFiles(db);
        if (applied.contains(name)) {
            runScript(h, "ROLLBACK", name);
            continue;
        }
        try {
            runScript(h, sql, name);
            QString quoted = name;
            quoted.replace("'", "''");
            runScript(h, "INSERT INTO orvela_migracao (nome) VALUES ('" + quoted + "'); COMMIT", name);
        } catch (...) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

// The connection's SQLite handle with the collation and functions every statement may use.
sqlite3* withFunctions(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h) throw Error(3044, "O driver SQLite não está disponível.");
    sqlite3_extended_result_codes(h, 1);
    sqlite3_create_collation(h, "PTBR", SQLITE_UTF8, nullptr, collate);
    for (int args : {2, 3})
        sqlite3_create_function(h, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                                nullptr);
    sqlite3_create_function(h, "ptbr_num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, amountFunction, nullptr,
                            nullptr);
    sqlite3_create_function(h, "sort_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sortKeyFunction, nullptr,
                            nullptr);
    return h;
}

} // namespace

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

QString fold(const QString& s)
{
    if (isAscii(s)) return s.toLower();
    const auto& table = latin1Folds();
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : s) {
        const char16_t f = c.unicode() < 256 ? table[c.unicode()] : kWhole;
        if (f == kWhole) return foldWhole(s);
        *o++ = QChar(f);
    }
    return out;
}

QString likeEscape(const QString& s)
{
    QString out;
    for (QChar c : s) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

QSqlDatabase open(DataFile f)
{
    const QString name = connectionName(f);
    if (brokenTransactions().contains(name)) throw pg::lostConnection();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) return db;
        if (db.driverName() == "QPSQL") {
            // Gone, whatever found it so (libpq marks a connection whose socket failed). Its statements go
            // now, while no session is open: dropped on the next one, the server would be asked to free
            // statements it never had, which ends the transaction under way there. A write under way went
            // with the session, and none of its rest runs on a new one.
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

Error duplicateError(const QString& detail)
{
    return Error(Error::kDuplicate,
                 "As alterações solicitadas na tabela não foram bem-sucedidas, pois criariam valores "
                 "duplicados no índice, chave primária ou relacionamento. (" +
                     detail + ")",
                 true);
}

Error emptyFieldError(const QString& detail)
{
    return Error(Error::kEmptyField, "O campo não pode ficar em branco. (" + detail + ")", true);
}

Error wrongTypeError(const QString& detail)
{
    return Error(Error::kWrongType, "Tipo de dados incompatível. (" + detail + ")", true);
}

namespace {
Error errorOf(const QSqlError& e, pg::Call call)
{
    // PostgreSQL reports a five-character SQLSTATE; SQLite's extended codes have at most four digits. A
    // failure without one is, on the server, its connection's (libpq's own, or a closed connection's).
    if (e.nativeErrorCode().size() == 5 || (engine() == Engine::Postgres && pg::connectionLost(e)))
        return pg::errorFrom(e, call);
    const int code = e.nativeErrorCode().toInt();
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return duplicateError(text);
    case SQLITE_CONSTRAINT_NOTNULL:
    case SQLITE_CONSTRAINT_CHECK: return emptyFieldError(text);
    case 3091: // SQLITE_CONSTRAINT_DATATYPE: a STRICT column refused the value
        return wrongTypeError(text);
    default: break;
    }
    if ((code & 0xff) == SQLITE_CONSTRAINT) return Error(Error::kEmptyField, text, true);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return Error::inUse();
    return Error(code ? code : 3000, text);
}
} // namespace

Error errorFrom(const QSqlError& e) { return errorOf(e, pg::Call::Write); }

Error readError(const QSqlError& e) { return errorOf(e, pg::Call::Read); }

namespace {
// The server statements alive, so that those of a connection that broke can be dropped with it. Never
// destroyed, as the registries above.
QSet<Query*>& liveStatements()
{
    static auto* all = new QSet<Query*>;
    return *all;
}
} // namespace

Query::Query(DataFile f, const QString& sql) : Query(open(f), sql) { m_file = f; }

Query::Query(const QSqlDatabase& db, const QString& sql)
    : m_db(db), m_q(db), m_sql(sql), m_pg(db.driverName() == "QPSQL")
{
    if (m_pg) {
        m_sql = pg::translate(sql, &m_after).trimmed();
        while (m_sql.endsWith(';')) m_sql.chop(1);
        if (pg::isInsert(m_sql)) {
            m_sql += " RETURNING rowid";
            m_returning = true;
        }
        // Only these can be prepared on the server; the rest (DDL, BEGIN, LOCK) run as they are.
        static const QRegularExpression preparable("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b",
                                                   QRegularExpression::CaseInsensitiveOption);
        m_direct = !preparable.match(m_sql).hasMatch();
        static const QRegularExpression write("^\\s*(INSERT|UPDATE|DELETE)\\b",
                                              QRegularExpression::CaseInsensitiveOption);
        m_write = write.match(m_sql).hasMatch();
        liveStatements().insert(this);
    }
    m_q.setForwardOnly(false);
    m_session = sessions().value(db.connectionName());
    try {
        prepare();
    } catch (...) {
        liveStatements().remove(this); // no destructor follows a constructor that throws
        throw;
    }
}

Query::~Query()
{
    liveStatements().remove(this);
    if (m_pg && m_prepared && pg::transactionFailed(m_db)) keptStatements()[m_db.connectionName()] << m_q;
}

void Query::prepare()
{
    if (m_direct) return;
    std::optional<pg::Deadline> limit;
    if (m_pg) limit.emplace(m_db);
    if (!m_q.prepare(m_sql)) fail(m_q.lastError(), limit && limit->expired());
    m_prepared = true;
}

void Query::forgetStatements(const QString& connection)
{
    // Qt frees a prepared statement on whatever connection its driver holds when the statement is
    // dropped. Dropped later, on the next connection, the statement is unknown there and the failed
    // DEALLOCATE aborts the transaction in progress; dropped now, while no connection is open, it
    // costs nothing. Each is prepared again on the next connection when next run.
    for (Query* q : std::as_const(liveStatements())) {
        if (q->m_db.connectionName() != connection) continue;
        q->m_q = QSqlQuery();
        q->m_prepared = false;
        q->m_session = -1;
    }
    keptStatements().remove(connection);
}

namespace {
// Reads and writes for the user under way (ReadForUser, WriteForUser).
int g_readsForUser = 0;
int g_writesForUser = 0;

// What a failed call was: a statement that writes (or cannot be told), a query that only reads (a look-up,
// or a save's first step), a read on its own (a report's rows).
enum class Call { Write, Select, Read };

// A broken server connection is opened afresh by the next action.
[[noreturn]] void failOn(QSqlDatabase db, const QSqlError& e, bool cut, Call call = Call::Write)
{
    const QString name = db.connectionName();
    // Inside a write's transaction a read belongs to the write, and so does a query of a save the user asked
    // for (its number, the row it checks). A read for the user is one whatever its statements (a cursor
    // declared and fetched, a plan asked for) as long as no write's transaction holds it. Whatever ended it
    // (the time limit, a broken connection, the server's refusal), a read says a read's words.
    const bool onItsOwn = call == Call::Read || g_readsForUser > 0;
    const bool reading =
        (onItsOwn || (call == Call::Select && g_writesForUser == 0)) && !inTransaction().contains(name);
    // Known by the connection's state, not by the words of the failure.
    if (db.driverName() == "QPSQL" && (cut || pg::connectionLost(db, e))) {
        if (inTransaction().remove(name)) brokenTransactions().insert(name);
        db.close();
        Query::forgetStatements(name);
        if (cut) {
            const Error late = pg::notAnswering(e.text(), reading ? pg::Call::Read : pg::Call::Write);
            noteUnanswered(late);
            throw late;
        }
        throw pg::errorFrom(e, reading ? pg::Call::Read : pg::Call::Write, true);
    }
    throw reading ? readError(e) : db::errorFrom(e);
}
} // namespace

ReadForUser::ReadForUser() { ++g_readsForUser; }

ReadForUser::~ReadForUser() { --g_readsForUser; }

WriteForUser::WriteForUser() { ++g_writesForUser; }

WriteForUser::~WriteForUser() { --g_writesForUser; }

void Query::fail(const QSqlError& e, bool cut)
{
    failOn(m_db, e, cut, !m_write && !m_direct ? Call::Select : Call::Write);
}

void executeBound(DataFile f, const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = open(f);
    QSqlError e;
    bool cut = false;
    {
        const pg::Deadline limit(db);
        e = pg::execParams(db, pg::translate(sql), values);
        cut = limit.expired();
    }
    if (e.isValid()) failOn(db, e, cut);
}

void execLong(const QSqlDatabase& db, QSqlQuery& q)
{
    std::optional<pg::Deadline> limit;
    if (db.driverName() == "QPSQL") limit.emplace(db, pg::Patience::Long);
    if (!q.exec()) failOn(db, q.lastError(), limit && limit->expired(), Call::Read);
}

Query& Query::bind(const QVariant& v)
{
    m_values << v;
    return *this;
}

Query& Query::exec()
{
    // The values bound for this run, and only they, whatever became of an earlier run: one that failed
    // before its statement ran leaves none behind for the next.
    const QVariantList values = std::exchange(m_values, {});
    // Kept by a screen across a broken connection: prepared again on the new one.
    if (m_pg && m_file && (!m_db.isOpen() || m_session != sessions().value(m_db.connectionName(), -1))) {
        m_db = open(*m_file);
        m_q = QSqlQuery(m_db);
        m_q.setForwardOnly(false);
        prepare();
        // Only once prepared there: a failed attempt is made again by the next run.
        m_session = sessions().value(m_db.connectionName());
    }
    for (int i = 0; i < values.size(); ++i) m_q.bindValue(i, values[i]);
    // A write on its own gets a transaction of its own on the server, so that an answer lost at its
    // end is looked up as any other commit's is.
    std::unique_ptr<Transaction> own;
    if (m_write && !inTransaction().contains(m_db.connectionName())) own.reset(new Transaction(m_db));
    {
        std::optional<pg::Deadline> limit;
        if (m_pg) limit.emplace(m_db);
        if (!(m_direct ? m_q.exec(m_sql) : m_q.exec())) fail(m_q.lastError(), limit && limit->expired());
        for (const QString& sql : m_after)
            if (!m_q.exec(sql)) fail(m_q.lastError(), limit && limit->expired());
        if (m_returning) {
            m_lastId = m_q.next() ? m_q.value(0) : QVariant();
            m_q.finish();
        }
    }
    if (own) own->commit();
    return *this;
}

QVariant Query::lastInsertId() const { return m_pg ? m_lastId : m_q.lastInsertId(); }

QVariant Query::field(const QString& name) const
{
    if (!m_q.isValid()) throw Error::noCurrentRecord();
    const int i = m_q.record().indexOf(name);
    if (i < 0) throw Error(3265, QString("Item não encontrado nesta coleção. (%1)").arg(name));
    return m_q.value(i);
}

QVariant scalar(DataFile f, const QString& sql, const QVariantList& values)
{
    Query q(f, sql);
    for (const QVariant& v : values) q.bind(v);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

void execute(DataFile f, const QString& sql, const QVariantList& values)
{
    Query q(f, sql);
    for (const QVariant& v : values) q.bind(v);
    q.exec();
}

qint64 nextNumber(DataFile f, const QString& table, const QString& column)
{
    const QSqlDatabase db = open(f);
    if (db.driverName() == "QPSQL" && inTransaction().contains(db.connectionName()))
        Query(db, QString("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table)).exec();
    const QVariant v = scalar(f, QString("SELECT MAX(%1) FROM %2").arg(column, table));
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

namespace {
// Two readings of one field hold the same value: texts, numbers and dates by their text (a null and
// an empty text alike), pictures byte for byte.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}
} // namespace

QSqlRecord confirmUnchanged(DataFile f, const QString& table, const QString& keyField, const QVariant& key,
                            const QSqlRecord& loaded, const QStringList& columns, bool deleting)
{
    if (loaded.isEmpty()) return {};
    const bool server = open(f).driverName() == "QPSQL";
    // On SQLite the write's transaction already keeps every other writer out.
    Query q(f, QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1%3")
                   .arg(table, keyField, server ? " FOR UPDATE" : ""));
    q.bind(key).exec();
    if (!q.next()) throw Error::deletedElsewhere();
    const QSqlRecord now = q.raw().record();
    QStringList names = columns;
    if (names.isEmpty())
        for (int i = 0; i < loaded.count(); ++i) names << loaded.fieldName(i);
    for (const QString& name : std::as_const(names)) {
        const int was = loaded.indexOf(name);
        const int is = now.indexOf(name);
        if (was >= 0 && is >= 0 && !sameValue(loaded.value(was), now.value(is)))
            throw Error::changedElsewhere(deleting).withDetail(QString("%1.%2").arg(table, name));
    }
    return now;
}

void holdRows(DataFile f, const QString& table, const QString& keyField, const QVariant& key)
{
    if (open(f).driverName() != "QPSQL") return;
    Query q(f, QString("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE").arg(table, keyField));
    q.bind(key).exec();
}

namespace {
// Set when a COMMIT whose answer was lost turned out to be done.
bool g_lateCommit = false;
} // namespace

bool takeLateCommit() { return std::exchange(g_lateCommit, false); }

OneWaitForServer::OneWaitForServer() { ++g_oneWait; }

OneWaitForServer::~OneWaitForServer()
{
    if (--g_oneWait == 0) g_unanswered.reset();
}

OneWaitForServer::Paused::Paused() : m_depth(std::exchange(g_oneWait, 0)), m_unanswered(std::move(g_unanswered))
{
    g_unanswered.reset();
}

OneWaitForServer::Paused::~Paused()
{
    g_oneWait = m_depth;
    g_unanswered = std::move(m_unanswered);
}

Transaction::Transaction(DataFile f) : Transaction(open(f)) {}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    const bool pg = m_db.driverName() == "QPSQL";
    Query(m_db, pg ? "BEGIN" : "BEGIN IMMEDIATE").exec();
    inTransaction().insert(m_db.connectionName());
    g_lateCommit = false;
}

Transaction::~Transaction()
{
    inTransaction().remove(m_db.connectionName());
    brokenTransactions().remove(m_db.connectionName());
    if (!m_done && m_db.isOpen()) {
        std::optional<pg::Deadline> limit;
        if (m_db.driverName() == "QPSQL") limit.emplace(m_db);
        QSqlQuery(m_db).exec("ROLLBACK");
    }
    // The transaction is over (or its connection closed): what its failed statement kept is freed now.
    keptStatements().remove(m_db.connectionName());
}

void Transaction::commit()
{
    // On a server the save leaves a mark of its own in its transaction, and its id and process are
    // taken: should the COMMIT's answer not come, the server is asked what became of it before the user
    // is told anything.
    if (brokenTransactions().contains(m_db.connectionName())) throw pg::lostConnection();
    pg::Save save;
    if (m_db.driverName() == "QPSQL") {
        QSqlQuery q(m_db);
        const pg::Deadline limit(m_db);
        if (!q.exec("SELECT transacao, chave::text, sinal::text, pg_backend_pid() FROM orvela.marca_gravacao()"))
            failOn(m_db, q.lastError(), limit.expired());
        q.next();
        save = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()};
    }
    try {
        Query(m_db, "COMMIT").exec();
    } catch (const Error& e) {
        // An answer (a refused row) means nothing was stored. A connection that broke or was cut
        // before the answer came leaves the outcome unknown: the server is asked.
        if (m_db.isOpen() || save.xid.isEmpty()) throw;
        // The transaction is over, whatever became of it: what the screen does next is not part of it.
        m_done = true;
        brokenTransactions().remove(m_db.connectionName());
        switch (pg::fateOf(save)) {
        case pg::Fate::Committed: g_lateCommit = true; return;
        case pg::Fate::RolledBack: throw;
        case pg::Fate::Unknown: throw pg::outcomeUnknown(e.detail());
        }
    }
    m_done = true;
    inTransaction().remove(m_db.connectionName());
}

} // namespace orv::db
