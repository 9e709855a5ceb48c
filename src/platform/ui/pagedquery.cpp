#include "platform/ui/pagedquery.h"
#include "platform/db/database.h"
#include "platform/db/serverrows.h"
#include <QSqlField>

namespace orv {

PagedQuery::PagedQuery(DataFile file, QString table, QString key, QList<Column> columns, int page, QObject* parent)
    : QAbstractTableModel(parent), m_file(file), m_table(std::move(table)), m_key(std::move(key)),
      m_columns(std::move(columns)), m_page(page)
{
}

void PagedQuery::setOrder(const QString& column, bool descending)
{
    m_order = column;
    m_desc = descending;
    m_skip = m_order.isEmpty() ? 1 : 2;
    m_orderIsExpression = false;
}

void PagedQuery::query(const QString& condition, const QVariantList& values)
{
    beginResetModel();
    m_condition = condition;
    m_values = values;
    m_rows.clear();
    m_end = false;
    endResetModel();
    fetchMore({});
}

int PagedQuery::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int PagedQuery::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant PagedQuery::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return shown(index.column(), valueAt(index.row(), index.column()));
}

QVariant PagedQuery::shown(int, const QVariant& value) const { return value; }

QVariant PagedQuery::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, o, role);
}

bool PagedQuery::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !m_end; }

QStringList PagedQuery::selectList() const
{
    QStringList cols{'"' + m_key + '"'};
    if (!m_order.isEmpty()) cols << (m_orderIsExpression ? m_order : '"' + m_order + '"');
    for (const Column& c : m_columns) cols << c.expression;
    return cols;
}

QSqlRecord PagedQuery::listedRow(int row) const
{
    QSqlRecord r;
    for (int c = 0; c < m_columns.size(); ++c) {
        QString name = m_columns[c].expression;
        if (name.size() > 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
        if (r.indexOf(name) >= 0) continue;
        QSqlField f(name);
        f.setValue(valueAt(row, c));
        r.append(f);
    }
    return r;
}

void PagedQuery::reread(int row)
{
    if (row < 0 || row >= m_rows.size()) return;
    const QStringList cols = selectList();
    try {
        db::Query q(m_file, QString("SELECT %1 FROM \"%2\" WHERE \"%3\" = ?").arg(cols.join(", "), m_table, m_key));
        q.bind(m_rows[row].value(0)).exec();
        if (!q.next()) return;
        QVariantList values;
        for (int i = 0; i < cols.size(); ++i) values << q.value(i);
        m_rows[row] = values;
    } catch (const Error& e) {
        if (m_onError) m_onError(e);
        return;
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void PagedQuery::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_end) return;
    const QString key = '"' + m_key + '"';
    const QString order = m_order.isEmpty() || m_orderIsExpression ? m_order : '"' + m_order + '"';
    const QStringList cols = selectList();
    // No condition: every row.
    QString where = QString("(%1)").arg(m_condition.trimmed().isEmpty() ? "1 = 1" : m_condition);
    QVariantList values = m_values;
    const char* after = m_desc ? "<" : ">";
    if (!m_rows.isEmpty()) {
        const QVariantList& last = m_rows.last();
        if (order.isEmpty()) {
            where += QString(" AND %1 %2 ?").arg(key, after);
        } else {
            where += QString(" AND (%1, %2) %3 (?, ?)").arg(order, key, after);
            values << last.value(1);
        }
        values << last.value(0);
    }
    const char* dir = m_desc ? " DESC" : "";
    const QString by = order.isEmpty() ? QString(" ORDER BY %1%2").arg(key, dir)
                                       : QString(" ORDER BY %1%3, %2%3").arg(order, key, dir);
    const QString table = '"' + m_table + '"';
    const QString limit = QString(" LIMIT %1").arg(m_page);
    const QString sql = m_keysFirst
                            ? QString("SELECT %1 FROM %2 WHERE %3 IN (SELECT %3 FROM %2 WHERE %4%5%6)%5")
                                  .arg(cols.join(", "), table, key, where, by, limit)
                            : QString("SELECT %1 FROM %2 WHERE %3%4%5").arg(cols.join(", "), table, where, by, limit);
    QList<QVariantList> page;
    try {
        if (m_keysFirst) {
            page = db::readPlanned(m_file, sql, values);
        } else {
            db::Query q(m_file, sql);
            for (const QVariant& v : values) q.bind(v);
            q.exec();
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < cols.size(); ++i) row << q.value(i);
                page << row;
            }
        }
    } catch (const Error& e) {
        // The grid reads on its own as it scrolls: an error ends it there.
        m_end = true;
        if (m_onError) m_onError(e);
        return;
    }
    m_end = page.size() < m_page;
    if (page.isEmpty()) return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}

void PagedQuery::setOrderExpression(const QString& sql, bool descending)
{
    setOrder(sql, descending);
    m_orderIsExpression = !sql.isEmpty();
}

} // namespace orv
