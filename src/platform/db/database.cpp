#include "platform/db/database.h"
#include "platform/db/changes.h"
#include "platform/os/ptbr.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSet>
#include <QSqlRecord>
#include <sqlite3.h>
#include <algorithm>

namespace orv::db {

namespace {

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    if (isAscii(a) && isAscii(b)) return a.compare(b, Qt::CaseInsensitive);
    return fold(a).compare(fold(b));
}

// LIKE with % and _, an optional ESCAPE character, blind to case and accents.
bool likeMatch(const QString& pattern, int pi, const QString& text, int ti, QChar esc)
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
            for (int k = ti; k <= text.size(); ++k)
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

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = fold(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
    const QString text = fold(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1]))));
    QChar esc;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, esc) ? 1 : 0);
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
    const double v = ptbr::parseAmount(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))), &ok);
    sqlite3_result_double(ctx, ok ? v : 0.0);
}

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.data());
    return nullptr;
}

QString connectionName(DataFile f) { return "orvela-" + dataFileName(f); }

void runScript(sqlite3* h, const QString& sql, const QString& name)
{
    char* err = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw Error(3000, QString("Erro ao preparar o arquivo de dados (%1): %2").arg(name, msg));
    }
}

// Applies every schema file not applied yet, in name order, each in its own transaction.
// Applied files are recorded by name, so files from separate branches never skip each other.
void migrate(const QSqlDatabase& db, sqlite3* h, DataFile f)
{
    QStringList files;
    QDirIterator it(schemaFolder(f), {"*.sql"}, QDir::Files);
    while (it.hasNext()) files << it.next();
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    runScript(h, "CREATE TABLE IF NOT EXISTS orvela_migracao (nome TEXT NOT NULL PRIMARY KEY) STRICT", "migracao");
    QSet<QString> applied;
    {
        QSqlQuery q(db);
        q.exec("SELECT nome FROM orvela_migracao");
        while (q.next()) applied.insert(q.value(0).toString());
    }
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        if (applied.contains(name)) continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QString sql = QString::fromUtf8(file.readAll());
        runScript(h, "BEGIN IMMEDIATE", name);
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

} // namespace

QString schemaFolder(DataFile f)
{
    static const char* names[] = {"main", "users", "school", "altera", "dados"};
    return QString(":/schema/%1").arg(names[static_cast<int>(f)]);
}

QString fold(const QString& s)
{
    if (isAscii(s)) return s.toLower();
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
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
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) return db;
    }
    const QString path = dataFilePath(f);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(path);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open() || !QFileInfo(path).isWritable())
        throw Error(3044, QString("Não foi possível abrir o arquivo de dados '%1'.").arg(path));
    sqlite3* h = handleOf(db);
    if (!h) throw Error(3044, "O driver SQLite não está disponível.");
    sqlite3_extended_result_codes(h, 1);
    sqlite3_create_collation(h, "PTBR", SQLITE_UTF8, nullptr, collate);
    for (int args : {2, 3})
        sqlite3_create_function(h, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                nullptr, nullptr);
    sqlite3_create_function(h, "ptbr_num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, amountFunction,
                            nullptr, nullptr);
    try {
        runScript(h, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;", path);
        migrate(db, h, f);
    } catch (...) {
        db.close();
        throw;
    }
    watchChanges(db, f);
    return db;
}

void closeAll()
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith("orvela-")) continue;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

Error errorFrom(const QSqlError& e)
{
    const int code = e.nativeErrorCode().toInt();
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Error(Error::kDuplicate,
                     "As alterações solicitadas na tabela não foram bem-sucedidas, pois criariam valores "
                     "duplicados no índice, chave primária ou relacionamento. (" + text + ")",
                     true);
    case SQLITE_CONSTRAINT_NOTNULL:
    case SQLITE_CONSTRAINT_CHECK:
        return Error(Error::kEmptyField, "O campo não pode ficar em branco. (" + text + ")", true);
    case 3091: // SQLITE_CONSTRAINT_DATATYPE: a STRICT column refused the value
        return Error(Error::kWrongType, "Tipo de dados incompatível. (" + text + ")", true);
    default: break;
    }
    if ((code & 0xff) == SQLITE_CONSTRAINT) return Error(Error::kEmptyField, text, true);
    return Error(code ? code : 3000, text);
}

Query::Query(DataFile f, const QString& sql) : Query(open(f), sql) {}

Query::Query(const QSqlDatabase& db, const QString& sql) : m_q(db), m_sql(sql)
{
    m_q.setForwardOnly(false);
    if (!m_q.prepare(sql)) throw errorFrom(m_q.lastError());
    m_prepared = true;
}

Query& Query::bind(const QVariant& v)
{
    m_q.addBindValue(v);
    return *this;
}

Query& Query::exec()
{
    if (!m_q.exec()) throw errorFrom(m_q.lastError());
    return *this;
}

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
    const QVariant v = scalar(f, QString("SELECT MAX(%1) FROM %2").arg(column, table));
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

Transaction::Transaction(DataFile f) : m_db(open(f))
{
    QSqlQuery q(m_db);
    if (!q.exec("BEGIN IMMEDIATE")) throw errorFrom(q.lastError());
}

Transaction::~Transaction()
{
    if (!m_done) QSqlQuery(m_db).exec("ROLLBACK");
}

void Transaction::commit()
{
    QSqlQuery q(m_db);
    if (!q.exec("COMMIT")) throw errorFrom(q.lastError());
    m_done = true;
}

} // namespace orv::db
