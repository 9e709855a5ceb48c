#include "platform/ui/pagedquery.h"
#include "platform/db/database.h"
#include "platform/db/serverrows.h"
#include "platform/ui/userinput.h"
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QSqlField>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace orv {

namespace {

QString quoted(const QString& name) { return '"' + name + '"'; }

// A setting of the data server's session changed for the statements of one read, and put back after them
// (a connection lost meanwhile starts again with the server's own).
class ServerSetting {
public:
    ServerSetting(DataFile f, const QString& name, const QString& value) : m_file(f), m_name(name), m_db(db::open(f))
    {
        m_kept = db::scalar(f, "SELECT current_setting(?)", {name});
        db::scalar(f, "SELECT set_config(?, ?, false)", {name, value});
    }
    ~ServerSetting()
    {
        // A session cut meanwhile (the server did not answer) went with its setting: nothing to wait for.
        if (!m_db.isOpen()) return;
        try {
            db::scalar(m_file, "SELECT set_config(?, ?, false)", {m_name, m_kept});
        } catch (const Error&) {
        }
    }
    ServerSetting(const ServerSetting&) = delete;
    ServerSetting& operator=(const ServerSetting&) = delete;

private:
    DataFile m_file;
    QString m_name;
    QSqlDatabase m_db;
    QVariant m_kept;
};

// From this many rows a search's page counted from an end is read along the index that gives the order: the
// server's planner, which does not know what folding a text costs, would rather fold and sort every row
// found (a text in one line of eight: 1.4 s where the index gives the page in 0.1 s). Fewer rows it finds
// and sorts quicker than it walks the index to them.
constexpr int kManyRows = 20000;

// A read of the grid at the user's step that failed, and whether the server did not answer it in time (or could not
// be reached): then the rest of the step waits for it no more.
struct Failure {
    Error error;
    bool unanswered;
};
template <class Read> std::optional<Failure> attempt(Read&& read)
{
    const db::OneWaitForServer once;
    try {
        read();
    } catch (const Error& e) {
        return Failure{e, db::OneWaitForServer::unanswered().has_value()};
    }
    return std::nullopt;
}

} // namespace

PagedQuery::PagedQuery(DataFile file, QString table, QString key, QList<Column> columns, int page, QObject* parent)
    : QAbstractTableModel(parent), m_file(file), m_table(std::move(table)), m_key(std::move(key)),
      m_columns(std::move(columns)), m_page(page)
{
    // Watched from now on: a failed read waits for the user's next step, and that step on the grid reads it.
    connect(&UserInput::instance(), &UserInput::stepped, this,
            [this](QObject* to, QEvent* input) { userStepped(to, input); });
}

void PagedQuery::setOrder(const QString& column, bool descending)
{
    m_order = column;
    m_desc = descending;
    m_skip = m_order.isEmpty() ? 1 : 2;
    m_orderIsExpression = false;
}

void PagedQuery::setOrderExpression(const QString& sql, bool descending)
{
    setOrder(sql, descending);
    m_orderIsExpression = !sql.isEmpty();
}

// The data server's statements sort a column under the text rules by its folded key (sort_key, the
// translation's own choice): a page's start is compared with the row read on that key too, so that the
// index giving the order finds it (compared on the column, each page read that index again from its top,
// and the column's collation does not quite keep the key's order). A row then carries the key as its
// order's value. SQLite sorts and compares by the column's own collation.
QString PagedQuery::orderTerm() const
{
    if (m_order.isEmpty() || m_orderIsExpression) return m_order;
    const QString column = quoted(m_order);
    const QSqlDatabase db = db::open(m_file);
    if (db::sqliteHandle(db)) return column;
    const QString probe = db::portable(db, QString("SELECT 1 FROM %1 ORDER BY %2").arg(quoted(m_table), column));
    return probe.contains("sort_key(") ? "sort_key(" + column + ")" : column;
}

void PagedQuery::requery()
{
    const QString along = m_along;
    query(m_condition, m_values);
    m_along = along;
}

void PagedQuery::requeryLater()
{
    if (m_requeryPending) return;
    m_requeryPending = true;
    QTimer::singleShot(0, this, [this] {
        m_requeryPending = false;
        requery();
    });
}

void PagedQuery::query(const QString& condition, const QVariantList& values)
{
    beginResetModel();
    m_condition = condition.trimmed().isEmpty() ? QStringLiteral("1 = 1") : condition; // no condition: every row
    m_values = values;
    m_along.clear();
    m_pages.clear();
    m_rows = 0;
    m_more = false;
    m_counted = false;
    m_failedAt.reset();
    m_unread.clear();
    const std::optional<Failure> failure = attempt([this] {
        m_orderTerm = orderTerm();
        if (m_length == Length::Counted) {
            m_rows = count();
            m_counted = true;
        }
    });
    endResetModel();
    if (failure) {
        // Not counted: the grid is not known to be empty, and counts again at the user's next step.
        m_more = true;
        failedRead(failure->error, failure->unanswered);
        return;
    }
    m_more = m_length != Length::Counted;
    fetchMore({});
}

int PagedQuery::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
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

// After a read that failed, not before the user's next step: the view, laying itself out or scrolled by the
// program, does not read again on its own, nor does a loop that reads as long as there is more.
bool PagedQuery::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more && !waitsForTheUser();
}

QStringList PagedQuery::selectList() const
{
    QStringList cols{quoted(m_key)};
    if (!m_orderTerm.isEmpty()) cols << m_orderTerm;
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
    if (row < 0 || row >= m_rows) return;
    const auto page = m_pages.find(row / m_page);
    if (page == m_pages.end() || row % m_page >= page->size() || page->at(row % m_page).isEmpty()) return;
    const QStringList cols = selectList();
    try {
        db::Query q(m_file,
                    QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols.join(", "), quoted(m_table), quoted(m_key)));
        q.bind(page->at(row % m_page).value(0)).exec();
        if (!q.next()) return;
        Row values;
        for (int i = 0; i < cols.size(); ++i) values << q.value(i);
        (*page)[row % m_page] = values;
    } catch (const Error& e) {
        if (m_onError) m_onError(e);
        return;
    }
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

namespace {
// Ctrl+End in a table goes to its last row (End alone to the row's last cell).
bool toTheLastRow(const QEvent* input)
{
    if (input->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(input);
    return k->key() == Qt::Key_End && (k->modifiers() & Qt::ControlModifier);
}
} // namespace

void PagedQuery::followScrollBar(QAbstractItemView* grid)
{
    QScrollBar* bar = grid->verticalScrollBar();
    if (m_bars.contains(bar)) return;
    m_bars.removeAll(nullptr);
    m_bars << bar;
    connect(bar, &QScrollBar::sliderPressed, this, [this] {
        m_draggedToTheEnd = false;
        m_rowsAtPress = m_rows;
    });
    // Moved before the view reads on at the bar's end (which moves the end further down).
    connect(bar, &QScrollBar::sliderMoved, this, [this, bar](int to) { m_draggedToTheEnd = to == bar->maximum(); });
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar, grid = QPointer<QAbstractItemView>(grid)] {
        const bool atTheEnd = m_draggedToTheEnd || bar->value() == bar->maximum();
        m_draggedToTheEnd = false;
        if (!grid || grid->model() != this || !atTheEnd) return;
        readOn(true);
        // The bar's new end at once, not once the view lays itself out: the rows counted now, or by the view
        // itself when the handle reached the end of the rows read. A count that took a while (a million lines)
        // has the button let go meanwhile, and the release comes before the view's layout: its end would still
        // be the end of the rows read, and the handle would go back up there with the layout.
        if (m_rows != m_rowsAtPress) grid->doItemsLayout();
        bar->setValue(bar->maximum());
    });
}

// The grid that shows this model and holds `o` (the view itself, its rows' area, its scroll bars).
QAbstractItemView* PagedQuery::gridHolding(QObject* o) const
{
    for (; o; o = o->parent()) {
        auto* v = qobject_cast<QAbstractItemView*>(o);
        if (v && v->model() == this && !qobject_cast<QHeaderView*>(v)) return v;
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) return nullptr;
    }
    return nullptr;
}

// The user's step on a grid: Ctrl+End counts its rows before the grid takes it, so that it goes to the last
// one. And on a grid that a cut read left unfinished, what it needs is read before the grid takes the step:
// a grid left empty by its first read, or stopped at the end of the rows read (a click, a key, the wheel or
// the scroll bar there would ask the view for nothing, the view asking only when it scrolls to its end or
// lays itself out); and the pages left blank are painted again, read as they are.
void PagedQuery::userStepped(QObject* to, QEvent* input)
{
    // A step of its own, whatever the one before met.
    db::OneWaitForServer::endOfStep();
    if (waitsForTheUser()) return;
    QAbstractItemView* grid = gridHolding(to);
    if (!grid) return;
    followScrollBar(grid);
    const bool unfinished = m_failedAt && m_more;
    const QSet<int> blank = m_unread;
    for (const int page : blank) {
        const int first = page * m_page;
        const int last = std::min(m_rows, first + m_page) - 1;
        if (last >= first) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    }
    // The key goes to the grid itself (an editor open in it keeps Ctrl+End for its text).
    const bool toTheEnd = to == grid && toTheLastRow(input);
    const QScrollBar* bar = grid->verticalScrollBar();
    if (!toTheEnd && (!unfinished || (m_rows > 0 && bar->value() != bar->maximum()))) return;
    const int before = m_rows;
    if (toTheEnd) readOn(true);
    else fetchMore({});
    if (m_rows == before) return;
    // A key or the wheel goes on into the rows read: laid out at once, not once the step is over. A press of
    // the mouse lands where the user saw it (the scroll bar's handle, say).
    if (input->type() == QEvent::KeyPress || input->type() == QEvent::Wheel) grid->doItemsLayout();
    // End on a grid with no current row would go to its first: from its first row it goes to the last (the
    // step may be the Ctrl of Ctrl+End, pressed first).
    const int key = input->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(input)->key() : 0;
    const bool end = key == Qt::Key_End || key == Qt::Key_Control || key == Qt::Key_Shift;
    if (end && before == 0 && !grid->currentIndex().isValid()) {
        int column = 0;
        if (const auto* table = qobject_cast<QTableView*>(grid))
            while (column + 1 < columnCount() && table->isColumnHidden(column)) ++column;
        grid->setCurrentIndex(index(0, column));
    }
}

bool PagedQuery::waitsForTheUser() const
{
    return m_telling || (m_failedAt && *m_failedAt == UserInput::instance().count());
}

void PagedQuery::failedRead(const Error& e, bool unanswered)
{
    // Known before the user is told (the message's own event loop turns).
    const bool atAStep = UserInput::instance().stepUnderWay();
    // Said once: nothing is read again while the user is told (the view lays itself out and paints
    // meanwhile), nor by what the user does to answer, only at a step after it.
    m_telling = true;
    if (m_onError) m_onError(e);
    m_telling = false;
    m_failedAt = UserInput::instance().count();
    // Nor does the rest of the user's step wait for the server again and say so again: the row the step made
    // current (the last row read, after a Ctrl+End whose count was not answered), which the screen reads. Over
    // once the event loop turns, or at the next input.
    if (unanswered && atAStep) {
        db::OneWaitForServer::restOfTheStep(e);
        QTimer::singleShot(0, QCoreApplication::instance(), [] { db::OneWaitForServer::endOfStep(); });
    }
}

void PagedQuery::fetchMore(const QModelIndex& parent)
{
    // Scrolled past the first page of a search (or not counted yet): from now on the grid holds every row.
    if (!parent.isValid())
        readOn(m_length == Length::Counted || (m_length == Length::CountedWhenScrolled && m_rows > 0));
}

void PagedQuery::readOn(bool counting)
{
    if (!m_more || waitsForTheUser()) return;
    int counted = 0;
    QList<Row> page;
    if (const std::optional<Failure> failure = attempt([&] {
            if (counting) counted = count();
            else page = readPage(m_rows / m_page);
        })) {
        // A read that failed (the server did not answer in time, say) leaves the grid unfinished: the rows
        // read so far stay, and the user's next step towards the others reads them.
        failedRead(failure->error, failure->unanswered);
        return;
    }
    m_failedAt.reset();
    if (counting) {
        m_more = false;
        m_counted = true;
        if (counted <= m_rows) return;
        beginInsertRows({}, m_rows, counted - 1);
        m_rows = counted;
        endInsertRows();
        return;
    }
    m_more = page.size() == m_page;
    m_counted = !m_more;
    if (page.isEmpty()) return;
    beginInsertRows({}, m_rows, int(m_rows + page.size() - 1));
    m_pages.insert(m_rows / m_page, page);
    m_rows += int(page.size());
    endInsertRows();
}

const PagedQuery::Row& PagedQuery::rowAt(int row) const
{
    static const Row none;
    if (row < 0 || row >= m_rows) return none;
    const int number = row / m_page;
    auto page = m_pages.constFind(number);
    // A page the server did not give is read again once the user has done something since.
    if (page != m_pages.cend() && m_unread.contains(number) && !waitsForTheUser()) {
        m_pages.remove(number);
        page = m_pages.cend();
    }
    if (page == m_pages.cend()) {
        QList<Row> rows;
        if (waitsForTheUser()) {
            m_unread.insert(number); // blank until then
        } else {
            const bool again = m_unread.remove(number);
            try {
                rows = readPage(number);
                // Shown blank until now: the view paints again every row of the page, not only the ones it
                // is painting (once it has painted them).
                if (again) announce(number);
            } catch (const Error& e) {
                // Kept blank, not read again at every paint.
                m_unread.insert(number);
                failed(e);
            }
        }
        // Rows deleted meanwhile leave their places blank.
        while (rows.size() < std::min(m_page, m_rows - number * m_page)) rows << Row();
        page = m_pages.insert(number, rows);
    }
    return row % m_page < page->size() ? page->at(row % m_page) : none;
}

void PagedQuery::announce(int page) const
{
    auto* self = const_cast<PagedQuery*>(this);
    QTimer::singleShot(0, self, [self, page] {
        const int first = page * self->m_page;
        const int last = std::min(self->m_rows, first + self->m_page) - 1;
        if (last >= first && self->m_pages.contains(page))
            emit self->dataChanged(self->index(first, 0), self->index(last, self->columnCount() - 1));
    });
}

void PagedQuery::failed(const Error& e) const
{
    auto* self = const_cast<PagedQuery*>(this);
    self->m_failedAt = UserInput::instance().count();
    // Asked while the grid paints: said once it has painted.
    QTimer::singleShot(0, self, [self, e] { self->failedRead(e); });
}

QList<PagedQuery::Row> PagedQuery::readPage(int number) const
{
    const int first = number * m_page;
    const int rows = m_counted ? std::min(m_page, m_rows - first) : m_page;
    if (rows <= 0) return {};
    // The first (last) row of a page read, unless deleted meanwhile.
    const auto edge = [this](int page, bool last) -> const Row* {
        const auto it = m_pages.constFind(page);
        if (it == m_pages.cend() || it->isEmpty()) return nullptr;
        const Row& r = last ? it->last() : it->first();
        return r.isEmpty() ? nullptr : &r;
    };
    QString condition = m_along.isEmpty() ? m_condition : m_along;
    QVariantList values = m_values;
    QString from;         // after (or before) a row read
    bool upwards = false; // read against the grid's order, from below, then turned
    int skip = 0;
    const auto nextTo = [&](const Row& r, bool after) {
        const char* op = after != m_desc ? ">" : "<";
        if (m_orderTerm.isEmpty()) {
            from = QString(" AND %1 %2 ?").arg(quoted(m_key), op);
        } else {
            from = QString(" AND (%1, %2) %3 (?, ?)").arg(m_orderTerm, quoted(m_key), op);
            values << r.value(1);
        }
        values << r.value(0);
    };
    if (const Row* above = edge(number - 1, true)) {
        nextTo(*above, true);
    } else if (const Row* below = m_counted ? edge(number + 1, false) : nullptr) {
        nextTo(*below, false);
        upwards = true;
    } else if (number > 0 && m_counted) {
        // The last page from the end up; one the scroll bar is dropped on in the middle counted from the
        // nearer end, in the query's own form.
        const int below = m_rows - (first + rows);
        upwards = below < first;
        skip = upwards ? below : first;
        if (skip > 0) condition = m_condition;
    } else if (number > 0) {
        return {};
    }
    const char* dir = m_desc != upwards ? " DESC" : "";
    const QString key = quoted(m_key);
    const QString by = m_orderTerm.isEmpty() ? QString(" ORDER BY %1%2").arg(key, dir)
                                             : QString(" ORDER BY %1%3, %2%3").arg(m_orderTerm, key, dir);
    const QString limit = QString(" LIMIT %1").arg(rows) + (skip > 0 ? QString(" OFFSET %1").arg(skip) : QString());
    const QString table = quoted(m_table);
    const QString where = '(' + condition + ')' + from;
    const QString cols = selectList().join(", ");
    std::optional<ServerSetting> alongTheIndex;
    if (skip > 0 && m_keysFirst && m_rows >= kManyRows && db::engine() == db::Engine::Postgres)
        alongTheIndex.emplace(m_file, "enable_bitmapscan", "off");
    // Rows skipped are only counted: their keys alone are read, from the index that gives the order.
    QList<Row> page =
        read(m_keysFirst || skip > 0 ? QString("SELECT %1 FROM %2 WHERE %3 IN (SELECT %3 FROM %2 WHERE %4%5%6)%5")
                                           .arg(cols, table, key, where, by, limit)
                                     : QString("SELECT %1 FROM %2 WHERE %3%4%5").arg(cols, table, where, by, limit),
             values);
    if (upwards) std::reverse(page.begin(), page.end());
    return page;
}

QList<PagedQuery::Row> PagedQuery::read(const QString& sql, const QVariantList& values) const
{
    const db::ReadForUser reading;
    if (m_keysFirst) return db::readPlanned(m_file, sql, values);
    db::Query q(m_file, sql);
    for (const QVariant& v : values) q.bind(v);
    q.exec();
    const int n = q.raw().record().count();
    QList<Row> rows;
    while (q.next()) {
        Row row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << q.value(i);
        rows << row;
    }
    q.raw().finish();
    return rows;
}

// On the data server the rows are counted with a plan made for the values bound, as a search's pages are (a
// text searched for folded once, not at every row), but not through a cursor as a page is: the count of
// hundreds of thousands of rows shares its work among the server's workers, which a cursor's plan never does.
// Nor is the count compiled first: compiling took longer (60 to 250 ms) than it saved.
int PagedQuery::count() const
{
    const db::ReadForUser reading;
    const QString sql = QString("SELECT count(*) FROM %1 WHERE (%2)").arg(quoted(m_table), m_condition);
    std::optional<ServerSetting> planned, compiled;
    if (db::engine() == db::Engine::Postgres) {
        if (!m_values.isEmpty()) planned.emplace(m_file, "plan_cache_mode", "force_custom_plan");
        compiled.emplace(m_file, "jit", "off");
    }
    return db::scalar(m_file, sql, m_values).toInt();
}

} // namespace orv
