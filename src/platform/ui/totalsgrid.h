#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace orv {

// A read-only grid of stored counts: the rows of a view whose `contardeficha` begins with a
// filter, in ascending order of the count.
class TotalsGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Config {
        DataFile file = DataFile::Main;
        QString view;
        // The view's columns shown, one per grid column, and their headings and widths in twips.
        QStringList columns;
        QStringList headings;
        QList<int> widths;
    };
    TotalsGrid(const QString& name, Config config, QWidget* parent = nullptr);
    // Throws on a failed read; the grid is then left empty.
    void fill(const QString& filter);

private:
    Config m_config;
};

} // namespace orv
