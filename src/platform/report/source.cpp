#include "platform/report/source.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/os/ptbr.h"
#include <QDate>
#include <QDir>
#include <QHash>
#include <optional>
#include <QSqlError>

namespace orv::report {
namespace {

constexpr int kBadReport = 20504;

QString quoted(const QString& name) { return "\"" + QString(name).replace('"', "\"\"") + "\""; }

DataFile fileNamed(const Definition& def, const QString& legacy)
{
    if (legacy.trimmed().isEmpty()) return def.dataFile;
    const QString path = QDir::cleanPath(mapLegacyPath(legacy));
    for (DataFile f : {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados})
        if (QDir::cleanPath(dataFilePath(f)).compare(path, Qt::CaseInsensitive) == 0) return f;
    throw Error(kBadReport,
                QString("O relatório %1 pede um arquivo de dados desconhecido: %2.").arg(def.name, legacy.trimmed()));
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool forwardOnly = true)
{
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(db::portable(db, sql))) throw db::readError(q.lastError());
    for (const QVariant& v : values) q.addBindValue(v);
    db::execLong(db, q);
    return q;
}

} // namespace

Prepared Prepared::make(const Definition& def, const QString& formula, const QString& dataFile)
{
    Prepared p;
    p.m_def = def;
    p.m_file = fileNamed(def, dataFile);
    const QSqlDatabase db = db::open(p.m_file);

    QHash<QString, SourceField> fields; // by lower-case name
    for (const db::Column& c : db::columns(p.m_file, def.source)) {
        SourceField f{c.name, c.type, false};
        for (const QString& d : def.dmyDates) f.dmyDate = f.dmyDate || d.compare(f.name, Qt::CaseInsensitive) == 0;
        fields.insert(f.name.toLower(), f);
    }
    if (fields.isEmpty())
        throw Error(
            kBadReport,
            QString("Relatório %1: a tabela ou consulta %2 não existe no arquivo de dados.").arg(def.name, def.source));
    auto lookup = [&fields](const QString& name) -> std::optional<SourceField> {
        auto it = fields.find(name.toLower());
        if (it == fields.end()) return std::nullopt;
        return *it;
    };
    auto need = [&](const QString& name) {
        const auto f = lookup(name);
        if (!f)
            throw Error(kBadReport, QString("Definição do relatório %1 inválida: o campo %2 não existe em %3.")
                                        .arg(def.name, name, def.source));
        return *f;
    };

    QStringList select, order;
    for (const QString& f : def.selectedFields()) {
        select << quoted(need(f).name);
        p.m_fields << need(f).name;
    }
    for (const QString& d : def.dmyDates) need(d);
    // The groups' fields, then the sort's, each once: a field already in the order decides nothing again (the
    // report by congregation groups and sorts by its congregation).
    QStringList ordered;
    const auto orderBy = [&](const QString& field, bool descending) {
        const SourceField f = need(field);
        if (ordered.contains(f.name, Qt::CaseInsensitive)) return;
        ordered << f.name;
        order << fieldExpression(f) + (descending ? " DESC" : "");
    };
    for (const Group& g : def.groups) orderBy(g.field, false);
    for (const SortKey& s : def.sort) orderBy(s.field, s.descending);
    const bool isTable = db::isTable(p.m_file, def.source);
    // Ties keep the stored order, so that a page read again shows the same rows.
    if (isTable) order << "rowid";

    // The selection in words names the fields by their captions; a field the report does not
    // show has none the reader would know, and then the words are left out.
    bool unnamed = false;
    p.m_sel = compileFormula(formula, def.formulaTables(), lookup, [&def, &unnamed](const QString& f) {
        const QString caption = def.captionOf(f);
        unnamed = unnamed || caption.isEmpty();
        return caption;
    });
    if (unnamed) p.m_sel.words.clear();
    p.m_select = "SELECT " + select.join(", ") + " FROM " + quoted(def.source);
    if (!p.m_sel.isEmpty()) p.m_select += " WHERE " + p.m_sel.where;
    if (!order.isEmpty()) p.m_select += " ORDER BY " + order.join(", ");
    if (def.nameUndated && !p.m_sel.undated.isEmpty()) {
        p.m_undated = "SELECT " + select.join(", ") + " FROM " + quoted(def.source) + " WHERE " + p.m_sel.undated;
        if (!order.isEmpty()) p.m_undated += " ORDER BY " + order.join(", ");
    }
    return p;
}

QList<QVariantList> Prepared::undatedRows() const
{
    QList<QVariantList> out;
    if (m_undated.isEmpty()) return out;
    QSqlQuery q = run(db::open(m_file), m_undated, {});
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < m_fields.size(); ++i) row << q.value(i);
        out << row;
    }
    return out;
}

qint64 Prepared::count() const
{
    QString sql = "SELECT COUNT(*) FROM " + quoted(m_def.source);
    if (!m_sel.isEmpty()) sql += " WHERE " + m_sel.where;
    QSqlQuery q = run(db::open(m_file), sql, m_sel.values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

double Prepared::largest(const QString& field) const
{
    QString sql = "SELECT MAX(ABS(ptbr_num(" + quoted(field) + "))) FROM " + quoted(m_def.source);
    if (!m_sel.isEmpty()) sql += " WHERE " + m_sel.where;
    QSqlQuery q = run(db::open(m_file), sql, m_sel.values);
    return q.next() ? q.value(0).toDouble() : 0;
}

double Prepared::largestSum(const QString& field, const QStringList& groupFields) const
{
    QStringList by;
    for (const QString& g : groupFields) by << quoted(g);
    QString sql =
        "SELECT MAX(ABS(s)) FROM (SELECT SUM(ptbr_num(" + quoted(field) + ")) AS s FROM " + quoted(m_def.source);
    if (!m_sel.isEmpty()) sql += " WHERE " + m_sel.where;
    if (!by.isEmpty()) sql += " GROUP BY " + by.join(", ");
    sql += ") somas";
    QSqlQuery q = run(db::open(m_file), sql, m_sel.values);
    return q.next() ? q.value(0).toDouble() : 0;
}

namespace {
// The report's statement from a given row on.
QString fromRow(const QString& select, QVariantList* values, qint64 from)
{
    if (from <= 0) return select;
    *values << from;
    return select + " LIMIT -1 OFFSET ?";
}

bool onServer(DataFile f) { return db::open(f).driverName() == "QPSQL"; }
} // namespace

Rows::Rows(const Prepared& p, qint64 from) : m_index(from - 1)
{
    QVariantList values = p.m_sel.values;
    const QString sql = fromRow(p.m_select, &values, from);
    if (onServer(p.m_file)) {
        m_server = std::make_unique<db::ServerRows>(p.m_file, db::pg::Patience::Long);
        m_server->start(sql, values);
        return;
    }
    m_q = run(db::open(p.m_file), sql, values);
}

Rows::Rows(RowWindow& window, qint64 from) : m_window(&window), m_index(from - 1) {}

bool Rows::next()
{
    if (m_window) {
        m_row = m_window->row(m_index + 1);
        if (!m_row) return false;
        ++m_index;
        return true;
    }
    if (m_server) {
        if (!m_server->next()) return false;
    } else if (!m_q.next()) {
        if (m_q.lastError().isValid()) throw db::readError(m_q.lastError());
        return false;
    }
    ++m_index;
    return true;
}

namespace {
// What the window keeps behind the row last read: some forty pages of a list, less when the
// rows are large (photographs).
constexpr qint64 kKeptRows = 2500;
constexpr qint64 kKeptBytes = 32 * 1024 * 1024;

qint64 sizeOf(const QVariantList& row)
{
    qint64 n = 16 * row.size();
    for (const QVariant& v : row) {
        if (v.typeId() == QMetaType::QString) n += 2 * static_cast<const QString*>(v.constData())->size();
        else if (v.typeId() == QMetaType::QByteArray) n += static_cast<const QByteArray*>(v.constData())->size();
    }
    return n;
}
} // namespace

RowWindow::RowWindow(const Prepared& p) : m_report(p) {}

RowWindow::~RowWindow() { close(); }

void RowWindow::close()
{
    // The statement goes before its connection.
    m_q.reset();
    if (!m_connection.isEmpty()) db::closeReader(m_connection);
    m_connection.clear();
}

void RowWindow::start(qint64 from)
{
    QVariantList values = m_report.m_sel.values;
    const QString sql = fromRow(m_report.m_select, &values, from);
    m_broken = true; // until the read has started
    if (m_server || onServer(m_report.m_file)) {
        if (!m_server) m_server = std::make_unique<db::ServerRows>(m_report.m_file, db::pg::Patience::Interactive);
        m_server->start(sql, values);
    } else {
        // A statement left half read on the file is simply dropped, and the connection (whose first
        // statement read the file's schema) serves again.
        m_q.reset();
        if (m_connection.isEmpty() || !QSqlDatabase::contains(m_connection) ||
            !QSqlDatabase::database(m_connection, false).isOpen()) {
            close();
            m_connection = db::openReader(m_report.m_file).connectionName();
            m_wideCache = false;
        }
        m_q = std::make_unique<QSqlQuery>(run(QSqlDatabase::database(m_connection, false), sql, values));
    }
    m_kept.clear();
    m_keptBytes = 0;
    m_first = from;
    m_end = false;
    m_broken = false;
    ++m_runs;
}

bool RowWindow::readOne()
{
    const int n = int(m_report.m_fields.size());
    QVariantList r;
    r.reserve(n);
    if (m_server) {
        if (!m_server->next()) return false;
        for (int k = 0; k < n; ++k) r << m_server->value(k);
    } else {
        if (!m_q->next()) {
            if (m_q->lastError().isValid()) {
                const Error e = db::readError(m_q->lastError());
                m_q.reset();
                throw e;
            }
            return false;
        }
        for (int k = 0; k < n; ++k) r << m_q->value(k);
    }
    m_keptBytes += sizeOf(r);
    m_kept.push_back(std::move(r));
    return true;
}

const QVariantList* RowWindow::row(qint64 i)
{
    if (i < 0) return nullptr;
    if (m_runs == 0 || m_broken || i < m_first) start(qMax<qint64>(0, i - kKeptRows / 2));
    // A long read ("Última") that finds its rows across the table reads each of the table's pages
    // many times: past its first thousands of rows a wide page cache keeps them (a year of a
    // million cash-book lines in 1.1 s instead of 1.6). The first pages keep the small default
    // cache, whose memory is used again at once.
    if (!m_wideCache && i > 2 * kKeptRows && m_q) {
        QSqlQuery(QSqlDatabase::database(m_connection, false)).exec("PRAGMA cache_size=-65536");
        m_wideCache = true;
    }
    while (m_first + qint64(m_kept.size()) <= i) {
        if (m_end) return nullptr;
        bool more = false;
        try {
            more = readOne();
        } catch (...) {
            // A read that failed (a server that stopped answering) starts again at the next row asked for.
            m_broken = true;
            throw;
        }
        if (!more) {
            m_end = true;
            return nullptr;
        }
        // Rows no longer wanted are let go, never the one being asked for.
        while (m_kept.size() > 1 && (qint64(m_kept.size()) > kKeptRows || m_keptBytes > kKeptBytes) && m_first < i) {
            m_keptBytes -= sizeOf(m_kept.front());
            m_kept.pop_front();
            ++m_first;
        }
    }
    return &m_kept[size_t(i - m_first)];
}

namespace {

// The stored amount forms ("1.234,56", "1234,5", "10") read without the general parser, which
// costs more than the rest of a row; anything else goes to it.
std::optional<double> plainAmount(const QString& t)
{
    const int n = t.size();
    int i = t.startsWith('-') ? 1 : 0;
    const int start = i;
    while (i < n && t[i].isDigit()) ++i;
    const int lead = i - start;
    if (lead == 0) return std::nullopt;
    bool grouped = false;
    while (i < n && t[i] == '.') {
        const bool group = lead <= 3 && i + 3 < n && t[i + 1].isDigit() && t[i + 2].isDigit() && t[i + 3].isDigit() &&
                           !(i + 4 < n && t[i + 4].isDigit());
        if (!group) return std::nullopt;
        i += 4;
        grouped = true;
    }
    if (grouped && i == n) return std::nullopt; // "1.234" alone: the general parser decides
    if (i < n && t[i] != ',') return std::nullopt;
    for (int k = i + 1; k < n; ++k)
        if (!t[k].isDigit()) return std::nullopt;
    QString plain = t;
    plain.remove('.');
    plain.replace(',', '.');
    if (plain.endsWith('.')) plain.chop(1);
    return plain.toDouble();
}

} // namespace

double numericValue(const QVariant& v) { return summand(v).value_or(0.0); }

std::optional<double> summand(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool: return v.toDouble();
    default: break;
    }
    const QString t = v.toString();
    if (const auto fast = plainAmount(t)) return *fast;
    bool ok = false;
    const double n = ptbr::parseAmount(t, &ok);
    if (ok) return n;
    // The forms an empty box is stored as count as nothing; any other text is no amount.
    const QString trimmed = t.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("-") || ptbr::isNoDate(trimmed))
        return 0.0;
    return std::nullopt;
}

QString formatValue(const QVariant& v, const QString& format)
{
    if (v.isNull() || format == "image") return {};
    const QString text = v.toString();
    const bool numeric =
        v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
    // A date or postal-code box left untouched, and the day that stands for "not paid", are no value to print.
    if (!numeric && (ptbr::isNoDate(text) || ptbr::isEmptyMask(text))) return {};
    // Nor is the "." an empty box was saved as (the "-" of an empty status, the "00000-000" of an empty postal
    // code) a value to print.
    if (!numeric && (text == QLatin1String(".") || text == QLatin1String("-") || text == ptbr::kEmptyCep)) return {};
    if (format == "text") return text;
    if (const NamedFormat* named = namedFormat(format))
        return (*named)(numeric ? ptbr::formatAmount(v.toDouble()) : text);
    if (format == "longdate") {
        // "12 de dezembro de 2026": the day a stored date names, read as the box that shows it reads it ("05.03.2026",
        // "2026-03-05", "5/3/2026"); no date as nothing; any other text as it is.
        const ptbr::StoredDate stored = ptbr::readStoredDate(text);
        if (stored.kind == ptbr::StoredDate::None) return {};
        if (stored.kind != ptbr::StoredDate::Day) return text;
        const QDate d = stored.date;
        static const char* const months[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                             "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
        return QString("%1 de %2 de %3")
            .arg(d.day(), 2, 10, QChar('0'))
            .arg(QString::fromUtf8(months[d.month() - 1]))
            .arg(d.year());
    }
    if (format == "amount" || format == "bar") {
        if (numeric) return ptbr::formatAmount(v.toDouble());
        if (const auto fast = plainAmount(text)) return ptbr::formatAmount(*fast);
        bool ok = false;
        const double n = ptbr::parseAmount(text, &ok);
        return ok ? ptbr::formatAmount(n) : text;
    }
    if (format == "date") {
        // The day a stored date names, as the box that shows it reads it ("2001-03-04", "10051970", "4/3/2001"),
        // shown DD/MM/YYYY; no date as nothing; any other text (a date typed in part, a free text) as it is.
        auto digits = [&text](int from, int count) {
            for (int k = from; k < from + count; ++k)
                if (!text[k].isDigit()) return false;
            return true;
        };
        // The two forms most rows keep, without reading them further.
        if (text.size() == 10 && digits(0, 4) && text[4] == '-' && digits(5, 2) && text[7] == '-' && digits(8, 2))
            return text.mid(8, 2) + "/" + text.mid(5, 2) + "/" + text.left(4);
        if (text.size() == 10 && digits(0, 2) && text[2] == '/' && digits(3, 2) && text[5] == '/' && digits(6, 4))
            return text;
        const ptbr::StoredDate d = ptbr::readStoredDate(text);
        if (d.kind == ptbr::StoredDate::None) return {};
        return d.kind == ptbr::StoredDate::Day ? ptbr::formatDate(d.date) : text;
    }
    if (format == "yesno") {
        if (numeric) return v.toDouble() != 0 ? "Sim" : "Não";
        const QString t = text.trimmed().toLower();
        if (t == "true" || t == "1" || t == "-1") return "Sim";
        if (t == "false" || t == "0") return "Não";
        return text;
    }
    bool ok = numeric;
    const qlonglong n = numeric ? qRound64(v.toDouble()) : text.trimmed().toLongLong(&ok);
    if (!ok) return text;
    if (format == "integer") return QString::number(n);
    // Zeros: at least that many digits.
    const QString digits = QString::number(qAbs(n)).rightJustified(format.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

} // namespace orv::report
