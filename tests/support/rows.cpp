/*
 * Reads and stores table rows for tests through the db helpers. StoredRow holds each field as
 * text, looked up by name with case ignored. storedRow and storedRows turn each record read into a
 * StoredRow via rowOf. storeRow builds one INSERT that names every column the table has.
 */
#include "support/rows.h"
#include "platform/db/database.h"
#include <QSqlRecord>

namespace orv::test {

QString StoredRow::value(const QString& field) const
{
    // An exact key is tried first; otherwise the first key in map order that matches with case
    // ignored wins.
    const auto exact = constFind(field);
    if (exact != constEnd()) return *exact;
    for (auto it = constBegin(); it != constEnd(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return *it;
    return {};
}

bool StoredRow::contains(const QString& field) const
{
    for (auto it = constBegin(); it != constEnd(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {
StoredRow rowOf(const QSqlRecord& r)
{
    StoredRow row;
    for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i), r.value(i).toString());
    return row;
}
} // namespace

StoredRow storedRow(DataFile file, const QString& table, const QString& whereField, const QVariant& value)
{
    // ORDER BY rowid with LIMIT 1 picks the earliest stored match.
    db::Query q(file, QString("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY rowid LIMIT 1").arg(table, whereField));
    q.bind(value).exec();
    if (!q.next()) return {};
    return rowOf(q.raw().record());
}

QList<StoredRow> storedRows(DataFile file, const QString& sql)
{
    db::Query q(file, sql);
    q.exec();
    QList<StoredRow> rows;
    while (q.next()) rows << rowOf(q.raw().record());
    return rows;
}

qint64 rowCount(DataFile file, const QString& table)
{
    return db::scalar(file, QString("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
}

void storeRow(DataFile file, const QString& table, const QMap<QString, QVariant>& given,
              const std::function<QVariant(const ColumnToFill&)>& other)
{
    QStringList names;
    QVariantList values;
    for (const db::Column& c : db::columns(file, table)) {
        QVariant v;
        bool isGiven = false;
        // When several given keys match a column with case ignored, the last in map order wins.
        for (auto i = given.begin(); i != given.end(); ++i)
            if (i.key().compare(c.name, Qt::CaseInsensitive) == 0) {
                v = i.value();
                isGiven = true;
            }
        // The place is the number of columns already listed; the third column gets 2.
        if (!isGiven) v = other({c.name, c.type, int(names.size())});
        names << '"' + c.name + '"';
        values << v;
    }
    // There is one placeholder per column; three columns give "?, ?, ?".
    db::execute(file,
                QString("INSERT INTO \"%1\" (%2) VALUES (?%3)")
                    .arg(table, names.join(", "), QString(", ?").repeated(names.size() - 1)),
                values);
}

} // namespace orv::test
