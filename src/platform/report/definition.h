#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::report {

struct Column {
    QString field;
    QString caption;
    double width = 10; // relative: the columns share the page's width in these proportions
    // text, integer, amount, date, yesno, image, bar (an amount drawn as a bar), or zeros such as "000000"
    QString format = "text";
    bool alignRight = false;
};

struct Group {
    QString field;
    QString caption;
};

struct SortKey {
    QString field;
    bool descending = false;
};

// One report file of the legacy program, as a definition under reports/ (see reports/README.md).
struct Definition {
    enum class Layout { List, Record, Labels };

    QString name; // the legacy file's base name, e.g. "Relcongregacao"
    QString title;
    DataFile dataFile = DataFile::Main;
    QString source;       // table or view
    QStringList tables;   // table names the selection formulas may use; the source when empty
    QStringList dmyDates; // source fields that hold dates as "DD/MM/YYYY" text
    QList<SortKey> sort;
    QList<Group> groups;
    QList<Column> columns;
    bool countTotal = false;
    QStringList sumFields;
    Layout layout = Layout::List;
    bool landscape = false;
    bool pagePerRecord = false;
    bool blank = false; // one record with every value empty (a form filled by hand); no row is read
    // The labels layout: labels across and down a page, and one label's size in twips.
    int labelsAcross = 1;
    int labelsDown = 1;
    double labelWidth = 4000;
    double labelHeight = 1440;
    // With false, only the group lines with their subtotals and the totals are printed (a summary).
    bool detail = true;

    // Every field the definition reads (columns, then groups), each once.
    QStringList selectedFields() const;
    QString captionOf(const QString& field) const;
    QStringList formulaTables() const { return tables.isEmpty() ? QStringList{source} : tables; }

    // Throws orv::Error (20504) with the line at fault.
    static Definition parse(const QString& text, const QString& name);
    // The definition for a legacy report file name ("C:\orvelarel\Relmembroscong.rpt"); case ignored.
    static Definition load(const QString& reportFile);
    // "C:\OrvelaRel\Relcaixamissao.rpt" -> "Relcaixamissao".
    static QString baseName(const QString& reportFile);
};

} // namespace orv::report
