#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace orv {

// The rows of a query on one table read a page at a time as a grid scrolls, in the order of a
// unique key, or of a column and then the key (keyset paging: a page starts after the last row
// read, whatever was written meanwhile). Each page is a statement of its own that is finished at
// once, so a grid left open holds no read on the data file while other workstations write.
class PagedQuery : public QAbstractTableModel {
public:
    struct Column {
        QString title;
        QString expression; // SQL of the column, from code
    };
    PagedQuery(DataFile file, QString table, QString key, QList<Column> columns, int page, QObject* parent = nullptr);
    // Ordered by the column (a column of the table, from code) and then the key, descending or
    // not; by default by the key alone, ascending.
    void setOrder(const QString& column, bool descending);
    // What a failed page read does (the rows read so far stay); by default nothing is said.
    void setOnError(std::function<void(const Error&)> handler) { m_onError = std::move(handler); }
    // Reads the first page of the rows that match the condition (SQL from code, values bound).
    void query(const QString& condition, const QVariantList& values);
    // Reads one listed row again by its key, so that it shows what was just written to it; it
    // stays listed even when it no longer matches the condition.
    void reread(int row);

    QVariant keyAt(int row) const { return m_rows.value(row).value(0); }
    QVariant valueAt(int row, int column) const { return m_rows.value(row).value(column + m_skip); }
    // The row as listed: a field for each shown column, named as the column (a column shown twice
    // once), for a write to compare with the row as it is then (db::confirmUnchanged).
    QSqlRecord listedRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Ordered by an SQL expression of the table's columns (from code, never null), then the key.
    void setOrderExpression(const QString& sql, bool descending);
    // A search: each page first finds its keys, from an index that holds the order and what the condition
    // tests (no row is read from the table to be tested), then reads those rows; and it is planned for the
    // values searched for (see db::readPlanned).
    void setKeysFirst(bool on) { m_keysFirst = on; }

protected:
    // The text a stored value shows in a column; the value itself by default.
    virtual QVariant shown(int column, const QVariant& value) const;

private:
    // The key, the order column and the shown columns, as a select list.
    QStringList selectList() const;
    DataFile m_file;
    QString m_table, m_key, m_order;
    bool m_desc = false;
    QList<Column> m_columns;
    int m_page;
    int m_skip = 1; // key (and order column) before the shown columns
    QString m_condition;
    QVariantList m_values;
    QList<QVariantList> m_rows;
    bool m_end = true;
    std::function<void(const Error&)> m_onError;
    bool m_orderIsExpression = false;
    bool m_keysFirst = false;
};

} // namespace orv
