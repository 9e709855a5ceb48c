#include "platform/db/pginternal.h"
#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <dlfcn.h>
#include <poll.h>

// A connection to the server: its settings, its opening and session, and libpq reached through it.
namespace orv::db::pg {

void* libpq(const char* function)
{
    // Loaded by the server driver with the first connection to the server.
    static void* lib = nullptr;
    if (!lib) lib = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
    return lib ? dlsym(lib, function) : nullptr;
}

void* connectionOf(const QSqlDatabase& db)
{
    if (!db.isOpen()) return nullptr;
    const QVariant h = db.driver()->handle();
    // The driver declares libpq's PGconn*, which the metatype system names by its struct.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<void* const*>(h.data());
}

int socketOf(const QSqlDatabase& db)
{
    void* connection = connectionOf(db);
    const auto pqSocket = reinterpret_cast<int (*)(const void*)>(libpq("PQsocket"));
    return connection && pqSocket ? pqSocket(connection) : -1;
}

bool connectionBroken(const QSqlDatabase& db)
{
    if (db.driverName() != "QPSQL") return false;
    // The driver counts a connection open while libpq counts it good: libpq gives up a connection whose
    // socket failed in any of the ways a network fails (closed, reset, aborted, timed out, unreachable).
    if (!db.isOpen()) return true;
    if (!connectionOf(db)) return false; // libpq out of reach: the error's code tells
    const int socket = socketOf(db);
    if (socket < 0) return true;
    // Errors libpq does not count among those leave it good with a socket that can carry nothing: one
    // shut down, failed or never connected hangs up.
    pollfd state{socket, 0, 0};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool transactionFailed(const QSqlDatabase& db)
{
    using Status = int (*)(const void*);
    constexpr int kInError = 3; // PQTRANS_INERROR
    const auto status = reinterpret_cast<Status>(libpq("PQtransactionStatus"));
    void* connection = connectionOf(db);
    return status && connection && status(connection) == kInError;
}

namespace {

// The text a value is sent in, and its type for the server (0: the server infers it from where it stands,
// as it does for a quoted text); whole numbers and fractions are typed, as they are when written out.
struct SentValue {
    QByteArray text;
    unsigned type = 0;
    bool null = false;
    bool binary = false;
};

SentValue sentValue(const QVariant& v)
{
    constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kFloat8 = 701;
    SentValue out;
    if (v.isNull() || !v.isValid() ||
        (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())) {
        out.null = true;
        return out;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out.text = v.toBool() ? "true" : "false";
        out.type = kBool;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.text = v.toByteArray();
        out.type = kInt8;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        out.text = QByteArray::number(v.toDouble(), 'g', 17);
        out.type = kFloat8;
        break;
    case QMetaType::QByteArray:
        out.text = v.toByteArray();
        out.type = kBytea;
        out.binary = true;
        break;
    case QMetaType::QDate: out.text = v.toDate().toString(Qt::ISODate).toUtf8(); break;
    case QMetaType::QDateTime: out.text = v.toDateTime().toString(Qt::ISODate).toUtf8(); break;
    default: out.text = v.toString().toUtf8(); break;
    }
    return out;
}

} // namespace

QSqlError execParams(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    using ExecParams =
        void* (*)(void*, const char*, int, const unsigned*, const char* const*, const int*, const int*, int);
    using Status = int (*)(const void*);
    using Field = char* (*)(const void*, int);
    using Message = char* (*)(const void*);
    using Clear = void (*)(void*);
    const auto exec = reinterpret_cast<ExecParams>(libpq("PQexecParams"));
    const auto status = reinterpret_cast<Status>(libpq("PQresultStatus"));
    const auto field = reinterpret_cast<Field>(libpq("PQresultErrorField"));
    const auto message = reinterpret_cast<Message>(libpq("PQerrorMessage"));
    const auto clear = reinterpret_cast<Clear>(libpq("PQclear"));
    void* connection = connectionOf(db);
    if (!connection || !exec || !status || !field || !message || !clear)
        return QSqlError("QPSQL", "no connection to the server", QSqlError::ConnectionError);

    // "?" in the statement's words are the server's $1, $2, ...
    QString numbered;
    int n = 0;
    for (const Token& tok : tokenize(sql))
        numbered += tok.kind == Token::Punct && tok.text == "?" ? "$" + QString::number(++n) : tok.text;
    std::vector<SentValue> sent;
    for (const QVariant& v : values) sent.push_back(sentValue(v));
    std::vector<unsigned> types;
    std::vector<const char*> texts;
    std::vector<int> lengths, formats;
    for (const SentValue& v : sent) {
        types.push_back(v.type);
        texts.push_back(v.null ? nullptr : v.text.constData());
        lengths.push_back(int(v.text.size()));
        formats.push_back(v.binary ? 1 : 0);
    }
    void* result = exec(connection, numbered.toUtf8().constData(), int(sent.size()), types.data(), texts.data(),
                        lengths.data(), formats.data(), 0);
    constexpr int kCommandOk = 1, kTuplesOk = 2;
    const int st = result ? status(result) : -1;
    QSqlError error;
    if (st != kCommandOk && st != kTuplesOk) {
        const char* code = result ? field(result, 'C') : nullptr;
        error = QSqlError("QPSQL", QString::fromUtf8(message(connection)), QSqlError::StatementError,
                          code ? QString::fromLatin1(code) : QString());
    }
    if (result) clear(result);
    return error;
}

void configure(QSqlDatabase& db)
{
    const Settings& s = Settings::instance();
    // Keepalives find a server that went away while the connection was idle (a pulled cable), within
    // a minute instead of the system's two hours. Connecting waits as long as a statement of a screen
    // (libpq counts whole seconds, two at least).
    const int connectSeconds = std::max(2, (timeLimitMs(Patience::Interactive) + 999) / 1000);
    QStringList options{"connect_timeout=" + QString::number(connectSeconds),
                        "application_name=orvela",
                        "keepalives=1",
                        "keepalives_idle=30",
                        "keepalives_interval=5",
                        "keepalives_count=3"};
    if (!s.value("pg_service").isEmpty()) options << "service=" + s.value("pg_service");
    if (!s.value("pg_host").isEmpty()) db.setHostName(s.value("pg_host"));
    if (!s.value("pg_port").isEmpty()) db.setPort(s.value("pg_port").toInt());
    if (!s.value("pg_database").isEmpty()) db.setDatabaseName(s.value("pg_database"));
    if (!s.value("pg_user").isEmpty()) db.setUserName(s.value("pg_user"));
    db.setConnectOptions(options.join(';'));
}

namespace {

// Connects and sets the session up; `prepare` also makes the schema and its helpers current, which
// another connection to a data file already opened need not do again.
void openConnection(QSqlDatabase& db, DataFile f, bool prepare)
{
    scanSchemaNames(); // before any time limit runs: it reads no more than the program's own files
    configure(db);
    if (!db.open()) throw connectError(db.lastError());
    try {
        QSqlQuery q(db);
        bool current = false;
        {
            // Opening again after a break waits no longer than any statement of a screen.
            const Deadline limit(db);
            // A lock held by another workstation is waited for briefly, then reported. No statement runs
            // on the server longer than the longest wait of the program (the server ends it when this end
            // stopped waiting).
            // Plans that do not depend on the values bound: a filtered page of a large table is then read in
            // its order until the page is full, as SQLite reads it, instead of being sorted whole after a
            // guess that the filter keeps few rows. All sent at once.
            if (!q.exec(QString("SET search_path = \"%1\", orvela, pg_catalog; SET lock_timeout = '1500ms'; "
                                "SET statement_timeout = %2; SET client_min_messages = warning; "
                                "SET plan_cache_mode = force_generic_plan")
                            .arg(schemaName(f))
                            .arg(timeLimitMs(Patience::Long))))
                throw limit.expired() ? notAnswering(q.lastError().text()) : pg::errorFrom(q.lastError());
            current = !prepare || (helpersCurrent(db) && pendingFiles(db, f).isEmpty());
            if (current) loadNames(db);
            if (limit.expired()) throw notAnswering();
        }
        if (!current) {
            // Making or upgrading the schemas, or waiting for the workstation doing it, may take long.
            const Deadline limit(db, Patience::Long);
            ensureHelpers(db);
            loadNames(db);
            migrate(db, f);
        }
        if (prepare) {
            // Indexes the server's planner alone uses, and the tables' change counters: made when missing.
            const Deadline limit(db, Patience::Long);
            ensureServerIndexes(db, f);
            countChanges(db, f);
        }
    } catch (...) {
        db.close();
        throw;
    }
}

} // namespace

void open(QSqlDatabase& db, DataFile f) { openConnection(db, f, true); }

void openAnother(QSqlDatabase& db, DataFile f) { openConnection(db, f, false); }

} // namespace orv::db::pg
