#pragma once
#include "platform/report/definition.h"
#include "platform/report/formula.h"
#include "platform/db/serverrows.h"
#include <QSqlQuery>
#include <QVariantList>
#include <deque>
#include <memory>
#include <optional>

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
    // The statement that reads the rows in report order (SQLite's words; the selection's values bound in order).
    const QString& statement() const { return m_select; }
    // Fields read per row, in the order of the row's values.
    const QStringList& fields() const { return m_fields; }
    qint64 count() const;
    // The largest size (the value without its sign) of an amount field among the selected rows; 0 when none.
    double largest(const QString& field) const;
    // The same among the sums of the field over each group of the given fields.
    double largestSum(const QString& field, const QStringList& groupFields) const;
    // With the definition's name-undated: the rows no date comparison of the selection can place (see
    // Selection::undated), in report order, each as its fields' values; none otherwise.
    QList<QVariantList> undatedRows() const;

private:
    friend class Rows;
    friend class RowWindow;
    Definition m_def;
    Selection m_sel;
    DataFile m_file = DataFile::Main;
    QStringList m_fields;
    QString m_select;  // without the paging clause
    QString m_undated; // the rows of undatedRows(); empty when none are named
};

class RowWindow;

// The rows of a prepared report, streamed forward from a given row number: through a statement of
// their own (on the data server a read of its own, each wait under the long time limit: a whole
// print), or through a window kept open over the report.
class Rows {
public:
    Rows(const Prepared& p, qint64 from = 0);
    Rows(RowWindow& window, qint64 from);
    bool next();
    QVariant value(int i) const { return m_window ? m_row->value(i) : m_server ? m_server->value(i) : m_q.value(i); }
    qint64 index() const { return m_index; } // number of the current row, from 0

private:
    QSqlQuery m_q;
    std::unique_ptr<db::ServerRows> m_server;
    RowWindow* m_window = nullptr;
    const QVariantList* m_row = nullptr;
    qint64 m_index;
};

// The rows of a report for a window that turns its pages: one statement read forward on a
// connection of its own, so that the next page reads only its own rows and the last page reads
// each row once, and the rows read last kept, so that turning back a few pages reads none. A row
// further back starts the statement again a little before it. On the data server the read's start
// waits as long as a report's statement may, each page turned after it the screens' time limit, past
// which the server is reported as not answering and the next page asked for starts the read again.
class RowWindow {
public:
    explicit RowWindow(const Prepared& p);
    ~RowWindow();
    RowWindow(const RowWindow&) = delete;
    RowWindow& operator=(const RowWindow&) = delete;
    // Row i (from 0); null past the last one.
    const QVariantList* row(qint64 i);
    // How many times the statement was run (once, unless rows were asked for further back).
    int runs() const { return m_runs; }

private:
    void start(qint64 from);
    void close();

    bool readOne(); // the next row of the statement into m_kept; false at its end

    const Prepared& m_report;
    QString m_connection;
    std::unique_ptr<QSqlQuery> m_q;
    std::unique_ptr<db::ServerRows> m_server;
    std::deque<QVariantList> m_kept; // the rows from m_first on
    qint64 m_first = 0;
    qint64 m_keptBytes = 0;
    bool m_end = false;
    bool m_broken = false;    // the read failed: the next row asked for starts it again
    bool m_wideCache = false; // the connection's page cache widened for a long read
    int m_runs = 0;
};

// A value as a column's format shows it.
QString formatValue(const QVariant& v, const QString& format);
// A value as a number for sums (amount text "1.234,56" included).
double numericValue(const QVariant& v);
// A value as a total adds it: a number or an amount; 0 for nothing and for the forms an empty box
// is stored as ("", ".", "-", "__/__/____"); no value for any other text, which a total leaves out.
std::optional<double> summand(const QVariant& v);

} // namespace orv::report
