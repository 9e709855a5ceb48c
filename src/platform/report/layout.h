#pragma once
#include "platform/report/source.h"
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QSizeF>
#include <array>
#include <deque>

namespace orv::report {

// Lays a report out page by page in twips: the church's identification, the title and the
// selection in words at the top of each page, then the rows (a line each, or a block each in
// the record layout) with group headings and totals, and the date and page number at the foot.
// Rows are streamed: a page holds only what it shows, and a page can be painted again from
// the state saved at its start.
class Layout {
public:
    struct Totals {
        qint64 count = 0;
        QList<double> sums; // in the order of the definition's sum fields
        int leftOut = 0;    // values the sums left out: texts that are no amount
        // The rows those values stand in, named with them ("Ficha 1 - JOÃO: Valor 2008 = abc"), at
        // the level that names them: the innermost group's, else the grand total.
        QStringList leftRows;
    };
    struct Item {
        // A document's start (a new page), one of its parts (level: the part's index), the
        // headings of its table of rows, and a line under a total that names what it left out
        // (level: its indent).
        enum Kind {
            GroupHeader,
            GroupFooter,
            Row,
            GrandTotal,
            NoRows,
            DocumentStart,
            Part,
            TableHeader,
            Note
        } kind = Row;
        int level = 0;
        QVariantList values; // the row, or the group's value
        Totals totals;
    };
    // Where a page starts; copy it to paint that page again later.
    struct State {
        qint64 nextRow = 0; // rows taken from the source so far
        int page = 0;       // pages painted so far
        bool rowsDone = false;
        bool finished = false;
        bool anyRow = false;
        QVariantList groupKeys;
        QList<Totals> groupTotals;
        Totals grand;
        QVariantList lastRow; // the row taken last: a document's closing parts show its values
        std::deque<Item> pending;
    };

    Layout(const Prepared& report, QSizeF pageTwips, const QString& churchName,
           const QDateTime& printedAt = QDateTime::currentDateTime());

    // Paints the next page (origin at the paper's corner), taking rows from rows, which must
    // stand at state.nextRow. Returns whether another page follows. Without a painter it only
    // lays the page out, to find where the next one starts.
    bool paintPage(QPainter* p, Rows& rows, State& state) const;

    static constexpr double kMargin = 720; // half an inch
    // A text that does not fit its place is drawn smaller, down to this part of its size; a
    // number, a date or a heading as small as it takes, a plain text cut with an ellipsis.
    static constexpr double kSmallest = 0.75;

    // A text drawn cut, or (when it had to be whole) smaller than kSmallest allowed.
    struct Cut {
        QString text;
        bool whole = false; // a number, a date or a heading
    };
    // What the pages painted so far cut.
    const QList<Cut>& cuts() const { return m_cuts; }
    // The colour of the bars of a bar column.
    static constexpr QRgb kBarColor = 0xff1f4e99;

    // The length in twips of the bar a value of a bar column draws: the value against the largest
    // one the report prints, in the part of the cell its text leaves free.
    double barLength(int column, double value) const;
    // Every line the report prints, as text: a row's cells, a group heading, a subtotal or total
    // with its sums, joined by " | " (rows read from the start).
    QStringList lines(Rows& rows) const;
    // Where an image column of the record layout is drawn: a 3 x 4 cm photo.
    static constexpr QSizeF kPhoto{1701, 2268};

private:
    // Each column's width in twips on a line of that width.
    QList<double> columnWidths(double width) const;
    bool fill(Rows& rows, State& st) const;
    // Fills until a line is pending; false when nothing is left.
    bool ready(Rows& rows, State& st) const;
    void add(Totals& t, const QList<double>& values, int leftOut, const QString& leftRow) const;
    // After a total, the lines that say which values its sums left out.
    void addNotes(State& st, const Totals& t) const;
    // After the rows, the lines that name the rows the selection could not place by their date.
    void addUndated(State& st) const;
    // A row as a note names it: its first field not summed and the first text after it, else its number.
    QString rowName(const QVariantList& row, qint64 number) const;
    double noteHeight(const Item& it) const;
    double height(const Item& it) const;
    double paintHeader(QPainter* p) const;
    void paintFooter(QPainter& p, int page) const;
    double paintItem(QPainter& p, const Item& it, double y) const;
    // Draws a text in its place; whole: a heading, which is never cut (nor is a number or a date).
    void cell(QPainter& p, const QFont& f, const QFontMetricsF& m, double x, double w, double y, const QString& text,
              bool right, bool whole = false) const;
    // Whether the text fits its place at the font's own size.
    bool fits(const QFontMetricsF& m, double w, const QString& text) const;
    double paintColumnHeadings(QPainter* p, double y) const;
    // A document's part with the values of its row: the text and where the values stand in it.
    QString filled(const QString& text, const QVariantList& row, QList<QPair<int, int>>* values = nullptr) const;
    double partHeight(const Item& it) const;
    double paintPart(QPainter& p, const Item& it, double y) const;
    // The height of a paragraph of a document, painting it when p is given.
    double paragraph(QPainter* p, const QString& text, const QList<QPair<int, int>>& values, Qt::Alignment align,
                     double y) const;
    // "Caption: value" lines of a record, painting them when p is given; returns their height.
    double recordLines(QPainter* p, const QVariantList& row, double y) const;
    bool document() const { return m_def.layout == Definition::Layout::Document; }
    // A document's table of rows: a document per value of the outer group, its rows in a list.
    bool documentTable() const { return document() && !m_def.groups.isEmpty(); }
    // A text centred in its place, made smaller when wider than it.
    void centred(QPainter& p, const QFont& f, const QFontMetricsF& m, double x, double w, double y,
                 const QString& text) const;
    // Whether a total's label stands on a line of its own, above its sums.
    bool totalOnOwnLine(const Item& it) const;
    void addParts(State& st, const QVariantList& row, bool afterColumns) const;
    // Sets the font only when it is not the one set last on this page.
    void use(QPainter& p, const QFont& f) const;
    double widthOf(const QString& text, const QFontMetricsF& m) const;
    // Draws the bar of a bar column's value in its cell of the line at y.
    void paintBar(QPainter& p, int column, double value, double y) const;
    // The height an image value takes: the photo's place, or one line when it holds no image.
    double imageHeight(const QVariant& bytes) const;
    QString totalLabel(const Item& it) const;
    // A group line of a summary (detail: no): the innermost group's footer, printed as one line.
    bool summaryLine(const Item& it) const;
    // The labels layout: a sheet of labels, a line per column, without frame or totals.
    bool paintLabels(QPainter* p, Rows& rows, State& st) const;

    const Prepared& m_report;
    const Definition& m_def;
    QSizeF m_page;
    QString m_church;
    QString m_place;   // the church's city, for documents
    QString m_address; // the head office's address, for documents
    QDate m_printedOn;
    QString m_printedAt;
    QFont m_body, m_bold, m_church_font, m_title, m_small, m_docFont, m_docTitle;
    QFontMetricsF m_bodyM, m_boldM, m_smallM, m_docM;
    double m_line;
    QList<double> m_colX, m_colW;
    QList<int> m_colIndex;     // value index of each column in a row
    QList<int> m_groupIndex;   // value index of each group field
    QStringList m_groupFormat; // the format of its column, when the group field is also shown
    QList<int> m_sumColumn;    // column of each sum field
    QList<int> m_keyColumns;   // the columns that name a row in a note
    QList<double> m_barMax;    // of each column: the largest value a bar column prints (0 for others)
    QList<double> m_barTextW;  // of each column: the width its text takes beside the bar
    QList<int> m_barSum;       // of each bar column: the sum of its field a summary's line draws (-1: none)
    double m_captionW = 0;     // record layout
    // Advances of the first 256 characters in the body and bold fonts (text is not shaped, so a
    // width is their sum); negative until measured.
    mutable std::array<double, 256> m_bodyAdvance, m_boldAdvance;
    // A row of the list is drawn as one run of glyphs in the body font (text is not shaped).
    QRawFont m_bodyRaw;
    mutable const QFont* m_fontSet = nullptr;
    mutable std::vector<quint32> m_glyphs;
    mutable std::vector<QPointF> m_positions, m_advances;
    mutable QList<Cut> m_cuts;
};

} // namespace orv::report
