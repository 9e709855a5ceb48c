#include "platform/ui/browsecursor.h"
#include "platform/db/database.h"

namespace orv {

void BrowseCursor::open()
{
    const QVariant first = db::scalar(m_file, QString("SELECT MIN(rowid) FROM \"%1\"").arg(m_table));
    m_pos = first.isNull() ? std::nullopt : std::optional<qint64>(first.toLongLong());
}

std::optional<QSqlRecord> BrowseCursor::step(const QString& where, const QString& order, const QString& fallbackOrder)
{
    const QString select = QString("SELECT rowid AS %1, * FROM \"%2\" ").arg(kRowId, m_table);
    for (const QString& sql : {select + where + " ORDER BY rowid " + order + " LIMIT 1",
                               select + "ORDER BY rowid " + fallbackOrder + " LIMIT 1"}) {
        db::Query& q = m_statements(sql);
        if (sql.contains('?')) q.bind(*m_pos);
        q.exec();
        const bool found = q.next();
        QSqlRecord r = found ? q.raw().record() : QSqlRecord();
        // Reset at once, so that no read is left open on the connection.
        q.raw().finish();
        if (found) {
            m_pos = r.value(kRowId).toLongLong();
            return r;
        }
    }
    m_pos.reset();
    return std::nullopt;
}

std::optional<QSqlRecord> BrowseCursor::next()
{
    // With no row to stand on (the table was empty) the first row is the next one.
    if (!m_pos) return step("", "ASC", "ASC");
    return step("WHERE rowid > ?", "ASC", "DESC");
}

std::optional<QSqlRecord> BrowseCursor::previous()
{
    if (!m_pos) return step("", "ASC", "ASC");
    return step("WHERE rowid < ?", "DESC", "ASC");
}

} // namespace orv
