#pragma once
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QAbstractItemView;
class QScrollBar;

namespace orv {

// The rows of a query on one table read a page at a time as a grid scrolls, in the order of a
// unique key, or of a column and then the key (keyset paging: a page starts after the last row
// read, or ends before the first, whatever was written meanwhile, and the index that gives the
// order finds where). Each page is a statement of its own that is finished at once, so a grid left
// open holds no read on the data file while other workstations write.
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
    // Ordered by an SQL expression of the table's columns (from code, never null), then the key.
    void setOrderExpression(const QString& sql, bool descending);
    // What a failed read does (the rows read so far stay, and the grid is not taken as whole: what failed
    // is read again at the user's next step, a key, a click or the wheel, and canFetchMore() waits for
    // it); by default nothing is said. A page read while the grid paints says it once the paint is over.
    void setOnError(std::function<void(const Error&)> handler) { m_onError = std::move(handler); }
    // A search: each page first finds its keys, from an index that holds the order and what the condition
    // tests (no row is read from the table to be tested), then reads those rows; and it is planned for the
    // values searched for (see db::readPlanned).
    void setKeysFirst(bool on) { m_keysFirst = on; }

    // How many rows the grid holds.
    enum class Length {
        // The rows read so far: a page more each time the view reaches the last of them.
        AsRead,
        // Every row of the query, counted when it is made; a page is read when it is shown: after the
        // page above it or before the page below it, the last page from the end up, and a page the
        // scroll bar is dropped on in the middle counted from the nearer end.
        Counted,
        // The first page, and every row (as Counted) once the view first reaches its last row: a
        // search whose count reads every match pays for it only when scrolled.
        CountedWhenScrolled,
    };
    void setLength(Length length) { m_length = length; }
    // Whatever its length, a grid's end is one step away: Ctrl+End in a view of this model, or the view's
    // scroll bar dragged to its end and let go, first counts the rows not counted yet, so that the view
    // goes to the last row (and its last page is read from the end up), not to the last row read. End
    // alone keeps the table's meaning: the last cell of the row. After a read that failed, either step
    // reads on.
    // The same count on the program's behalf (a grid listed again where the user had scrolled it to).
    void countEveryRow() { readOn(true); }

    // Reads the rows that match the condition (SQL from code, values bound): the first page, or with
    // Length::Counted their count.
    void query(const QString& condition, const QVariantList& values);
    // The same query again, as the rows stand now (a row deleted meanwhile leaves the grid).
    void requery();
    // The same once the click or key at work is over (a grid is not reset under its own event); calls made
    // meanwhile make one.
    void requeryLater();
    bool requeryPending() const { return m_requeryPending; }
    // The same rows selected in another form (SQL from code, the same values) for the pages read from a
    // row read or an end along the order, not yet read: another plan for the server or SQLite to choose.
    void setAlongOrder(const QString& condition) { m_along = condition; }
    // Reads one listed row again by its key, so that it shows what was just written to it; it
    // stays listed even when it no longer matches the condition.
    void reread(int row);

    // A row's key and values (read first when its page was not); invalid for a row deleted meanwhile.
    QVariant keyAt(int row) const { return rowAt(row).value(0); }
    QVariant valueAt(int row, int column) const { return rowAt(row).value(column + m_skip); }
    // The row as listed: a field for each shown column, named as the column (a column shown twice
    // once), for a write to compare with the row as it is then (db::confirmUnchanged).
    QSqlRecord listedRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

protected:
    // The text a stored value shows in a column; the value itself by default.
    virtual QVariant shown(int column, const QVariant& value) const;

private:
    using Row = QVariantList; // key, order value, shown columns; empty for a row deleted meanwhile
    // The key, the order's value and the shown columns, as a select list.
    QStringList selectList() const;
    // The order as the engine sorts it (see pagedquery.cpp).
    QString orderTerm() const;
    const Row& rowAt(int row) const;
    // The rows of page p, found from the rows read nearest to it or an end; failures are orv::Error.
    QList<Row> readPage(int page) const;
    QList<Row> read(const QString& sql, const QVariantList& values) const;
    int count() const;
    // A read that failed while the grid painted: said once the paint is over.
    void failed(const Error& e) const;
    // Says that a read failed. The grid stays unfinished: what failed is read again at the user's next
    // step (a key, a click, the wheel), not before. A read the server did not answer in time (`unanswered`)
    // is the step's one wait for it.
    void failedRead(const Error& e, bool unanswered = false);
    bool waitsForTheUser() const;
    // The next page, or with `counting` every row counted (a grid with its rows counted reads nothing).
    void readOn(bool counting);
    // The grid's scroll bar dragged to its end and let go goes to the last row.
    void followScrollBar(QAbstractItemView* grid);
    // The user's step (a key, a click, the wheel) to `to`: on a grid of this model that a read left
    // unfinished, what it needs is read.
    void userStepped(QObject* to, QEvent* input);
    QAbstractItemView* gridHolding(QObject* o) const;
    // The rows of a page read again after its read failed: the view is told they changed, once it has painted.
    void announce(int page) const;

    DataFile m_file;
    QString m_table, m_key, m_order, m_orderTerm;
    bool m_desc = false;
    QList<Column> m_columns;
    int m_page;
    int m_skip = 1; // key (and order value) before the shown columns
    QString m_condition, m_along;
    QVariantList m_values;
    Length m_length = Length::AsRead;
    mutable QHash<int, QList<Row>> m_pages;
    int m_rows = 0;      // the grid's rows: read so far, or counted
    bool m_more = false; // the view may ask for more rows (Length::AsRead, CountedWhenScrolled)
    bool m_counted = false;
    mutable QSet<int> m_unread;                // pages shown blank because their read failed
    mutable std::optional<quint64> m_failedAt; // the user's inputs when a read last failed
    bool m_telling = false;                    // a failed read is being said
    std::function<void(const Error&)> m_onError;
    bool m_orderIsExpression = false;
    bool m_keysFirst = false;
    QList<QPointer<QScrollBar>> m_bars; // the scroll bars followed
    bool m_draggedToTheEnd = false;     // the handle, dragged, was last moved to the bar's end
    int m_rowsAtPress = 0;              // the grid's rows when the handle was pressed
    bool m_requeryPending = false;
};

} // namespace orv
