#pragma once
#include "platform/report/definition.h"
#include "platform/report/formula.h"
#include <QSqlQuery>
#include <QVariantList>

namespace orv::report {

// A report ready to read: its definition checked against the source's fields, the selection
// compiled, and the statement that streams its rows in report order.
class Prepared {
public:
    // dataFile: the legacy data file a run names ("c:\orvela\orvela.mdb"); empty for the definition's.
    static Prepared make(const Definition& def, const QString& formula, const QString& dataFile = {});

    const Definition& definition() const { return m_def; }
    const Selection& selection() const { return m_sel; }
    // The selection in the words of the screen that ran the report.
    void setSelectionWords(const QString& words) { m_sel.words = words; }
    DataFile dataFile() const { return m_file; }
    // Fields read per row, in the order of the row's values.
    const QStringList& fields() const { return m_fields; }
    qint64 count() const;
    // The largest size (the value without its sign) of an amount field among the selected rows; 0 when none.
    double largest(const QString& field) const;
    // The same among the sums of the field over each group of the given fields.
    double largestSum(const QString& field, const QStringList& groupFields) const;

private:
    friend class Rows;
    Definition m_def;
    Selection m_sel;
    DataFile m_file = DataFile::Main;
    QStringList m_fields;
    QString m_select; // without the paging clause
};

// The rows of a prepared report, streamed forward from a given row number.
class Rows {
public:
    Rows(const Prepared& p, qint64 from = 0);
    bool next();
    QVariant value(int i) const { return m_q.value(i); }
    qint64 index() const { return m_index; } // number of the current row, from 0

private:
    QSqlQuery m_q;
    qint64 m_index;
};

// A value as a column's format shows it.
QString formatValue(const QVariant& v, const QString& format);
// A value as a number for sums (amount text "1.234,56" included).
double numericValue(const QVariant& v);

} // namespace orv::report
