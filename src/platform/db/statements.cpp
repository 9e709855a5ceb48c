#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include "platform/db/pgsql.h"
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

// The statements and their errors: every failure of a statement becomes an orv::Error in the words of
// what failed (a read, a write) and of the engine's refusals.

namespace orv::db {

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

std::optional<Error> fileTroubleError(int code, const QString& path, const QString& detail, bool reading)
{
    // What is wrong with the file (%1: the file, named) and what to do about it, by the code's primary part.
    static const struct {
        int code;
        const char *what, *remedy;
    } troubles[] = {
        {SQLITE_FULL, "O disco do arquivo de dados%1 está cheio", "libere espaço nesse disco"},
        {SQLITE_READONLY, "O arquivo de dados%1 está só para leitura",
         "confira se esta estação pode gravar nesse arquivo e na pasta dele"},
        {SQLITE_IOERR, "Houve um erro de leitura ou gravação no disco do arquivo de dados%1", "confira esse disco"},
        {SQLITE_CORRUPT, "O arquivo de dados%1 está danificado", "restaure a última cópia de segurança dele"},
        {SQLITE_NOTADB, "O arquivo%1 não é um arquivo de dados ou está danificado",
         "restaure a última cópia de segurança dele"},
        {SQLITE_CANTOPEN, "Não foi possível abrir o arquivo de dados%1 ou os arquivos que o acompanham na pasta dele",
         "confira se a pasta existe e se esta estação pode gravar nela"},
        {SQLITE_PERM, "O sistema não deu acesso ao arquivo de dados%1",
         "confira se esta estação tem permissão de usar esse arquivo e a pasta dele"},
    };
    const auto t = std::find_if(std::begin(troubles), std::end(troubles),
                                [&](const auto& trouble) { return trouble.code == (code & 0xff); });
    if (t == std::end(troubles)) return std::nullopt;
    const QString what =
        QString::fromUtf8(t->what).arg(path.isEmpty() ? QString() : " '" + QDir::toNativeSeparators(path) + "'");
    const QString remedy = QString::fromUtf8(t->remedy);
    const QString outcome = reading ? "os dados não puderam ser lidos" : "nada foi gravado";
    return Error(3000, what + "; " + outcome + ". " + remedy.at(0).toUpper() + remedy.mid(1) + " e tente novamente.")
        .withDetail(QString::number(code) + ": " + detail)
        .withFileTrouble(what + "; " + remedy + " antes de gravar de novo.");
}

namespace {
Error errorOf(const QSqlError& e, pg::Call call, const QString& path = {})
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
    if (auto trouble = fileTroubleError(code, path, text.trimmed(), call == pg::Call::Read)) return *trouble;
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

Query::Query(DataFile f, const QString& sql) : Query(open(f), sql, f) {}

Query::Query(const QSqlDatabase& db, const QString& sql) : Query(db, sql, std::nullopt) {}

Query::Query(const QSqlDatabase& db, const QString& sql, std::optional<DataFile> f)
    : m_db(db), m_q(db), m_sql(sql), m_pg(db.driverName() == "QPSQL"), m_file(f)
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
    // A query that only reads (or a PRAGMA that sets nothing); anything else (a write, BEGIN, COMMIT) fails in a
    // write's words.
    static const QRegularExpression reads("^\\s*((SELECT|WITH|VALUES)\\b|PRAGMA\\b[^=]*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    m_reads = reads.match(m_sql).hasMatch();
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

namespace {
// A read of a step whose one wait for the server is over (a read it did not answer in time, or one that a table
// held on another workstation kept waiting past the lock's limit) fails at once, said already, on a connection
// that is still open as on one opened afresh.
void waitedOnce(const QSqlDatabase& db, bool reads)
{
    if (!reads || db.driverName() != "QPSQL" || inTransaction().contains(db.connectionName())) return;
    if (g_unanswered) throw Error(*g_unanswered).said();
    if (g_unansweredStep) throw Error(*g_unansweredStep).said();
}
} // namespace

void Query::prepare()
{
    if (m_direct) return;
    waitedOnce(m_db, m_reads);
    // Its tables are found in its file's schema.
    if (m_pg && m_file) pathFor(m_db, *m_file);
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
} // namespace

// A broken server connection is opened afresh by the next action.
[[noreturn]] void failOn(QSqlDatabase db, const QSqlError& e, bool cut, Call call)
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
        // Broken, not merely cut by the time limit: the server most likely ended every session (a restart).
        if (!cut) noteBroken(name);
        db.close();
        Query::forgetStatements(name);
        if (cut) {
            const Error late = pg::notAnswering(e.text(), reading ? pg::Call::Read : pg::Call::Write);
            noteUnanswered(late);
            throw late;
        }
        throw pg::errorFrom(e, reading ? pg::Call::Read : pg::Call::Write, true);
    }
    // An SQLite file's own trouble names the file.
    const Error error = errorOf(e, reading ? pg::Call::Read : pg::Call::Write,
                                db.driverName() == "QSQLITE" ? db.databaseName() : QString());
    // A read that a table held elsewhere kept waiting past the lock's limit is the step's one wait, as one the
    // server did not answer in time.
    if (reading && error.number() == Error::kInUse && db.driverName() == "QPSQL") noteUnanswered(error);
    throw error;
}

ReadForUser::ReadForUser() { ++g_readsForUser; }

ReadForUser::~ReadForUser() { --g_readsForUser; }

WriteForUser::WriteForUser() { ++g_writesForUser; }

WriteForUser::~WriteForUser() { --g_writesForUser; }

void Query::fail(const QSqlError& e, bool cut) { failOn(m_db, e, cut, m_reads ? Call::Select : Call::Write); }

namespace {
StatementLog* g_log = nullptr;
} // namespace

StatementLog::StatementLog() : m_outer(g_log) { g_log = this; }

StatementLog::~StatementLog() { g_log = m_outer; }

void StatementLog::note(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    if (g_log) g_log->m_entries.push_back({db.connectionName(), sql, values});
}

void pathFor(const QSqlDatabase& db, DataFile f)
{
    const auto joint = joints().find(db.connectionName());
    if (joint == joints().end() || joint->onPath == f) return;
    QSqlQuery q(db);
    bool done = false, cut = false;
    {
        const pg::Deadline limit(db);
        const QString sql = QString("SET LOCAL search_path = \"%1\", orvela, pg_catalog").arg(pg::schemaName(f));
        StatementLog::note(db, sql, {});
        done = q.exec(sql);
        cut = limit.expired();
    }
    if (!done) failOn(db, q.lastError(), cut);
    joint->onPath = f;
}

void executeBound(DataFile f, const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = open(f);
    pathFor(db, f);
    QSqlError e;
    bool cut = false;
    {
        const pg::Deadline limit(db);
        const QString sent = pg::translate(sql);
        StatementLog::note(db, sent, values);
        e = pg::execParams(db, sent, values);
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
    waitedOnce(m_db, m_reads);
    // Kept by a screen across a broken connection: prepared again on the new one; and on the connection its
    // file's statements run on now (a transaction over several files holds it, or no longer does).
    if (m_pg && m_file &&
        (!m_db.isOpen() || m_session != sessions().value(m_db.connectionName(), -1) ||
         m_db.connectionName() != connectionFor(*m_file) || toReopen(m_db.connectionName()))) {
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
    if (m_pg && m_file) pathFor(m_db, *m_file);
    {
        std::optional<pg::Deadline> limit;
        if (m_pg) limit.emplace(m_db);
        StatementLog::note(m_db, m_sql, values);
        if (!(m_direct ? m_q.exec(m_sql) : m_q.exec())) fail(m_q.lastError(), limit && limit->expired());
        for (const QString& sql : m_after) {
            StatementLog::note(m_db, sql, {});
            if (!m_q.exec(sql)) fail(m_q.lastError(), limit && limit->expired());
        }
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
        Query(f, QString("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table)).exec();
    const QVariant v = scalar(f, QString("SELECT MAX(%1) FROM %2").arg(column, table));
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

} // namespace orv::db
