#include "support/rows.h"
#include "platform/db/database.h"
#include <QSqlRecord>

namespace orv::test {

QMap<QString, QString> storedRow(DataFile file, const QString& table, const QString& whereField, const QVariant& value)
{
    db::Query q(file, QString("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY rowid LIMIT 1").arg(table, whereField));
    q.bind(value).exec();
    QMap<QString, QString> row;
    if (!q.next()) return row;
    const QSqlRecord r = q.raw().record();
    for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i), r.value(i).toString());
    return row;
}

qint64 rowCount(DataFile file, const QString& table)
{
    return db::scalar(file, QString("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
}

} // namespace orv::test
