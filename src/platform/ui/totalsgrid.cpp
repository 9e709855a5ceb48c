/*
 * Builds a read-only grid over a configured view and, on each fill, refills it with the rows that
 * match a filter.
 */
#include "platform/ui/totalsgrid.h"
#include "platform/db/database.h"
#include <QHeaderView>

namespace orv {

TotalsGrid::TotalsGrid(const QString& name, Config config, QWidget* parent)
    : QTableWidget(0, int(config.columns.size()), parent), m_config(std::move(config))
{
    setObjectName(name);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setMinimumSectionSize(1);
    setHorizontalHeaderLabels(m_config.headings);
    // Widths in twips become pixels at 15 twips each, never below 1, so 1440 gives 96; widths past
    // the last column are ignored.
    for (int c = 0; c < m_config.widths.size() && c < columnCount(); ++c)
        setColumnWidth(c, qMax(1, m_config.widths[c] / 15));
}

void TotalsGrid::fill(const QString& filter)
{
    setRowCount(0);
    QStringList shown;
    // An empty column name is selected as '' so that each grid column still gets a value.
    for (const QString& c : m_config.columns) shown << (c.isEmpty() ? QStringLiteral("''") : c);
    // The view and its columns come from the screen's configuration only.
    db::Query q(m_config.file, QString("SELECT %1 FROM %2 WHERE CAST(contardeficha AS TEXT) LIKE ? ESCAPE '\\' "
                                       "ORDER BY contardeficha")
                                   .arg(shown.join(", "), m_config.view));
    // A trailing % makes the escaped filter a prefix match; an empty filter matches every row
    // whose count is not NULL.
    q.bind(db::likeEscape(filter) + "%").exec();
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < columnCount(); ++c) row << q.value(c).toString();
        rows << row;
    }
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columnCount(); ++c) setItem(r, c, new QTableWidgetItem(rows[r][c]));
    if (rowCount() > 0) setCurrentCell(0, columnCount() > 1 ? 1 : 0);
}

} // namespace orv
