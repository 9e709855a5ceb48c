/*
 * Lays out a prepared report on pages: lists, record cards, labels, and documents with text
 * paragraphs and signature lines. The constructor measures columns, sum columns and bar scales
 * once. fill() reads the row cursor and queues Items in State.pending (rows, group headers and
 * footers, totals, notes, document parts), and paintPage or paintLabels take items from that queue
 * one page at a time, measuring each with height() and drawing it with paintItem(); lines() drains
 * the same queue into plain text. A null painter measures without drawing. State carries the group
 * keys, totals, page number and queue between calls, so pages are produced in order with one State
 * and one Rows.
 */
#include "platform/report/layout.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/print/printtarget.h"
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>

namespace orv::report {
namespace {

// Horizontal padding on each side of a cell, in the page's units.
constexpr double kPad = 60;
const QString kFont = QStringLiteral("Arial");

// Returns -1 for a field the report does not read; row.value(-1) then gives an empty QVariant, so
// the cell shows empty.
int indexOf(const QStringList& fields, const QString& f)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(f, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Group values compare as the report's order sorts them: text without case or accents.
QString groupKey(const QVariant& v) { return v.isNull() ? QString() : db::fold(v.toString()); }

QString plural(qint64 n) { return QString::number(n) + (n == 1 ? " registro" : " registros"); }

// A number, a date, a code or a document number: digits among signs, no letter. Never cut.
bool numberLike(const QString& t)
{
    bool digit = false;
    for (QChar c : t) {
        if (c.isLetter()) return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

} // namespace

Layout::Layout(const Prepared& report, QSizeF pageTwips, const QString& churchName, const QDateTime& printedAt)
    : m_report(report), m_def(report.definition()), m_page(pageTwips), m_church(churchName),
      m_printedOn(printedAt.date()), m_printedAt(printedAt.toString("dd/MM/yyyy HH:mm")), m_body(twipsFont(kFont, 9)),
      m_bold(twipsFont(kFont, 9, true)), m_church_font(twipsFont(kFont, 12, true)), m_title(twipsFont(kFont, 11, true)),
      m_small(twipsFont(kFont, 7.5)), m_docFont(twipsFont(kFont, 11)), m_docTitle(twipsFont(kFont, 16, true)),
      m_bodyM(m_body), m_boldM(m_bold), m_smallM(m_small), m_docM(m_docFont)
{
    // The place a document is dated at: the church's city, else the one its cheques are dated at.
    m_place = Settings::instance().value("church_cidade").trimmed();
    // Falls back to the cheque city only when the church's city is empty after trimming.
    if (m_place.isEmpty()) m_place = Settings::instance().value("cheque_city").trimmed();
    m_address = Settings::instance().value("church_address").trimmed();
    // One body line plus 40 units of spacing, the step used by most items.
    m_line = m_bodyM.height() + 40;
    m_bodyRaw = QRawFont::fromFont(m_body);
    // -1 marks a character whose width is not yet measured; widthOf fills the tables as characters
    // are met.
    m_bodyAdvance.fill(-1);
    m_boldAdvance.fill(-1);
    const QStringList& fields = report.fields();
    const double width = m_page.width() - 2 * kMargin;
    double x = kMargin;
    const QList<double> larguras = columnWidths(width);
    for (int i = 0; i < m_def.columns.size(); ++i) {
        const Column& c = m_def.columns[i];
        m_colX << x;
        m_colW << larguras[i];
        m_colIndex << indexOf(fields, c.field);
        x += larguras[i];
        // The widest bold caption with its colon and padding, used as the caption column of record
        // cards.
        m_captionW = qMax(m_captionW, m_boldM.horizontalAdvance(c.caption + ":") + 2 * kPad);
    }
    // Capped at 40% of one cell: with a 10000-wide line and 2 fields across, at most 2000.
    m_captionW = qMin(m_captionW, width / qMax(1, m_def.fieldsAcross) * 0.4);
    for (const Group& g : m_def.groups) {
        m_groupIndex << indexOf(fields, g.field);
        // A group field that is no column is formatted as text; otherwise the last column showing
        // it gives the format.
        QString format = "text";
        for (const Column& c : m_def.columns)
            if (c.field.compare(g.field, Qt::CaseInsensitive) == 0) format = c.format;
        m_groupFormat << format;
    }
    QStringList groupFields;
    for (const Group& g : m_def.groups) groupFields << g.field;
    for (const Column& c : m_def.columns) {
        // A summary's bars stand for its group lines' sums.
        const double largest = c.format != "bar"                        ? 0
                               : m_def.detail || m_def.groups.isEmpty() ? report.largest(c.field)
                                                                        : report.largestSum(c.field, groupFields);
        // 0 for a column that is not a bar; a list with detail rows or no groups scales by the
        // largest value, a summary by the largest group sum.
        m_barMax << largest;
        // Measured on the largest value negated, so the room kept holds the widest text with its
        // sign.
        m_barTextW << (c.format == "bar" ? m_bodyM.horizontalAdvance(formatValue(-largest, "bar")) : 0);
    }
    for (const QString& s : m_def.sumFields)
        for (int i = 0; i < m_def.columns.size(); ++i)
            if (m_def.columns[i].field.compare(s, Qt::CaseInsensitive) == 0) {
                // Sum fields are taken in sumFields order, and a sum field with no column adds no
                // entry.
                m_sumColumn << i;
                break;
            }
    // A row is named by its first field that is not summed and the first text after it (a card's
    // number and name, a line's number and description).
    for (int i = 0; i < m_def.columns.size() && m_keyColumns.size() < 2; ++i) {
        const QString& f = m_def.columns[i].format;
        // At most two key columns: the first that is not summed, an image or a bar, then the next
        // such column whose format is text.
        if (!m_sumColumn.contains(i) && f != "image" && f != "bar" && (m_keyColumns.isEmpty() || f == "text"))
            m_keyColumns << i;
    }
    for (const Column& c : m_def.columns) {
        int sum = -1;
        for (int k = 0; k < m_def.sumFields.size() && sum < 0; ++k)
            if (c.format == "bar" && m_def.sumFields[k].compare(c.field, Qt::CaseInsensitive) == 0) sum = k;
        m_barSum << sum;
    }
}

QList<double> Layout::columnWidths(double width) const
{
    const QList<Column>& cols = m_def.columns;
    const int n = int(cols.size());
    // Numbers, dates, codes and yes/no take what their widest value and their heading need; text
    // (names, descriptions) and bars share the rest of the line in their proportions, each at
    // least as wide as its heading. So a name is given the page's free width before it is drawn
    // smaller or cut.
    static const QHash<QString, QString> widest = {
        {"integer", "999999"},  {"amount", "-9.999.999,99"},
        {"date", "28/12/2026"}, {"longdate", "28 de dezembro de 2026"},
        {"yesno", "Não"},
    };
    // A registered format (an amount in words) is a text too.
    const auto flexible = [](const Column& c) {
        return c.format == "text" || c.format == "bar" || namedFormat(c.format);
    };
    QList<double> need(n);
    double fixed = 0, least = 0, weights = 0;
    for (int i = 0; i < n; ++i) {
        const Column& c = cols[i];
        double w = m_boldM.horizontalAdvance(c.caption);
        if (!flexible(c)) {
            // A format starting with "0" is a pattern and is measured as written; a format not in
            // the table is measured from an empty sample, so its heading decides the width.
            const QString sample = widest.value(c.format, c.format.startsWith('0') ? c.format : QString());
            w = qMax(w, m_bodyM.horizontalAdvance(sample));
        }
        need[i] = w + 2 * kPad;
        if (flexible(c)) {
            least += need[i];
            weights += c.width;
        } else {
            fixed += need[i];
        }
    }
    QList<double> out(n);
    // With no text column or not even the least widths fitting, every column takes its share of
    // the width by its weight alone.
    if (weights <= 0 || fixed + least > width) {
        // Too many columns for the line: each takes its part of the width, as the definition gives it.
        double total = 0;
        for (const Column& c : cols) total += c.width;
        for (int i = 0; i < n; ++i) out[i] = width * cols[i].width / total;
        return out;
    }
    // The text columns' share, a column whose part is below its heading taking its heading's width.
    QList<bool> held(n, false);
    double room = width - fixed, share = weights;
    // Repeats until no column changes: a text column whose share falls below its need is held at
    // its need and leaves the shared room. Example: room 6000, weights 1 and 2, needs 2500 and
    // 1000; the first gets 2000, below 2500, so it is held at 2500, and the second gets the
    // remaining 3500.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < n; ++i)
            if (flexible(cols[i]) && !held[i] && room * cols[i].width / share < need[i]) {
                held[i] = true;
                room -= need[i];
                share -= cols[i].width;
                again = true;
            }
    }
    for (int i = 0; i < n; ++i) out[i] = !flexible(cols[i]) || held[i] ? need[i] : room * cols[i].width / share;
    return out;
}

bool Layout::summaryLine(const Item& it) const
{
    // In a summary, with no detail rows, the innermost group's footer is the report's line.
    return !m_def.detail && it.kind == Item::GroupFooter && it.level == m_def.groups.size() - 1;
}

void Layout::add(Totals& t, const QList<double>& values, int leftOut, const QString& leftRow) const
{
    ++t.count;
    while (t.sums.size() < m_sumColumn.size()) t.sums << 0.0;
    for (int i = 0; i < m_sumColumn.size(); ++i) t.sums[i] += values[i];
    t.leftOut += leftOut;
    if (!leftRow.isEmpty()) t.leftRows << leftRow;
}

// A row named by its key columns: a number with its caption and a name alone give "Ficha 12 - "
// followed by the name; with no key value it is "Linha n".
QString Layout::rowName(const QVariantList& row, qint64 number) const
{
    QStringList parts;
    for (int i : m_keyColumns) {
        const QString v = formatValue(row.value(m_colIndex[i]), m_def.columns[i].format).trimmed();
        // A number or a date says what it is by its caption: "Ficha 1", a name by itself.
        if (!v.isEmpty()) parts << (numberLike(v) ? m_def.columns[i].caption + " " + v : v);
    }
    return parts.isEmpty() ? "Linha " + QString::number(number) : parts.join(" - ");
}

// With no rows named, the rows were already named under an inner total; one row is named inline,
// several each on an indented line.
void Layout::addNotes(State& st, const Totals& t) const
{
    if (t.leftOut == 0) return;
    const QString which = t.leftOut == 1 ? QStringLiteral("1 valor que não é número")
                                         : QString::number(t.leftOut) + " valores que não são números";
    const QString head = "Fora do total: " + which;
    if (t.leftRows.isEmpty())
        st.pending.push_back({Item::Note, 0, {head + (t.leftOut == 1 ? ", nomeado acima." : ", nomeados acima.")}});
    else if (t.leftRows.size() == 1) st.pending.push_back({Item::Note, 0, {head + " (" + t.leftRows.first() + ")"}});
    else {
        st.pending.push_back({Item::Note, 0, {head + ":"}});
        for (const QString& r : t.leftRows) st.pending.push_back({Item::Note, 1, {r}});
    }
}

// Rows the date comparisons left out because their date field holds no date. Each row is named
// with its summed values; only when there are several rows does the heading also carry their sums.
void Layout::addUndated(State& st) const
{
    const QList<QVariantList> rows = m_report.undatedRows();
    if (rows.isEmpty()) return;
    QStringList fields;
    for (const QString& f : m_report.selection().undatedFields) {
        const QString caption = m_def.captionOf(f);
        fields << (caption.isEmpty() ? f : caption);
    }
    // Each row by its name and its summed values, which no total holds; their sums on the heading.
    QList<double> sums(m_sumColumn.size(), 0.0);
    QStringList named;
    for (const QVariantList& row : rows) {
        QStringList values;
        for (qsizetype k = 0; k < m_sumColumn.size(); ++k) {
            const Column& c = m_def.columns[m_sumColumn[k]];
            const QVariant& v = row.value(m_colIndex[m_sumColumn[k]]);
            values << c.caption + " = " + formatValue(v, c.format);
            if (const auto x = summand(v)) sums[k] += *x;
        }
        named << rowName(row, named.size() + 1) + (values.isEmpty() ? QString() : ": " + values.join(", "));
    }
    QString head = "Sem " + fields.join(" ou ") + ", fora da seleção e do total: " + plural(rows.size());
    if (rows.size() == 1) {
        st.pending.push_back({Item::Note, 0, {head + " (" + named.first() + ")"}});
        return;
    }
    QStringList total;
    for (qsizetype k = 0; k < m_sumColumn.size(); ++k)
        total << m_def.columns[m_sumColumn[k]].caption + " = " +
                     formatValue(sums[k], m_def.columns[m_sumColumn[k]].format);
    if (!total.isEmpty()) head += ", " + total.join(", ");
    st.pending.push_back({Item::Note, 0, {head + ":"}});
    for (const QString& r : named) st.pending.push_back({Item::Note, 1, {r}});
}

double Layout::noteHeight(const Item& it) const
{
    // Less 240 per indent level; the width must match the rectangle paintItem draws a note in, or
    // the measured height would differ from the drawn one.
    const double w = m_page.width() - 2 * kMargin - 2 * kPad - it.level * 240;
    return m_bodyM.boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap, it.values.value(0).toString()).height() + 40;
}

bool Layout::ready(Rows& rows, State& st) const
{
    // A summary's row may bring no line of its own.
    while (st.pending.empty())
        if (!fill(rows, st)) return false;
    return true;
}

void Layout::addParts(State& st, const QVariantList& row, bool afterColumns) const
{
    for (int i = 0; i < m_def.parts.size(); ++i)
        if (m_def.parts[i].afterColumns == afterColumns) st.pending.push_back({Item::Part, i, row});
}

// Takes the next row (with the group footers and headers it brings) or, after the last row,
// the closing totals. Returns false when nothing is left.
bool Layout::fill(Rows& rows, State& st) const
{
    if (st.rowsDone) return false;
    // In a document table the outermost group opens a document and its rows form the document's
    // table.
    const bool table = documentTable();
    // A document without groups is one row: its parts around its fields.
    const auto wholeDocument = [&](const QVariantList& row) {
        st.pending.push_back({Item::DocumentStart});
        addParts(st, row, false);
        if (!m_def.columns.isEmpty()) st.pending.push_back({Item::Row, 0, row});
        addParts(st, row, true);
    };
    // The end of a group; a document's group closes its document.
    const auto footer = [&](int l) {
        // Each footer carries its group's key and totals by value, since the next row overwrites
        // them.
        st.pending.push_back({Item::GroupFooter, l, {st.groupKeys.value(l)}, st.groupTotals.value(l)});
        addNotes(st, st.groupTotals.value(l));
        // The document's closing parts use the last row, because the current row already belongs
        // to the next document.
        if (table && l == 0) addParts(st, st.lastRow, true);
    };
    // A blank report yields one row of empty values and then stops; filled() prints a line to
    // write on for each empty value.
    if (m_def.blank) {
        st.rowsDone = st.anyRow = true;
        QVariantList empty;
        for (int i = 0; i < m_report.fields().size(); ++i) empty << QVariant();
        if (document()) wholeDocument(empty);
        else st.pending.push_back({Item::Row, 0, empty});
        return true;
    }
    const int levels = m_groupIndex.size();
    if (!rows.next()) {
        st.rowsDone = true;
        // At the end, groups close innermost first, then the grand total follows unless the report
        // is a document, and the undated rows are named last.
        if (st.anyRow)
            for (int l = levels - 1; l >= 0; --l) footer(l);
        if (!st.anyRow) st.pending.push_back({Item::NoRows});
        else if (!document() && (m_def.countTotal || !m_sumColumn.isEmpty())) {
            st.pending.push_back({Item::GrandTotal, 0, {}, st.grand});
            addNotes(st, st.grand);
        }
        addUndated(st);
        return !st.pending.empty();
    }
    // Counts the rows read, for naming a row that has no key value.
    ++st.nextRow;
    QVariantList row;
    row.reserve(m_report.fields().size());
    for (int i = 0; i < m_report.fields().size(); ++i) row << rows.value(i);
    int from = 0;
    if (st.anyRow) {
        from = levels;
        // Finds the outermost level whose value changed; every deeper level closes with it. With
        // levels city then district, a new district alone closes level 1, a new city closes 1 and
        // then 0.
        for (int l = 0; l < levels; ++l) {
            const QVariant& value = row.value(m_groupIndex[l]);
            // The same text is the same group without folding it (most rows).
            if (value != st.groupKeys.value(l) && groupKey(value) != groupKey(st.groupKeys.value(l))) {
                from = l;
                break;
            }
        }
        for (int l = levels - 1; l >= from; --l) footer(l);
    }
    // On the first row from stays 0, so every level opens.
    st.anyRow = true;
    while (st.groupKeys.size() < levels) st.groupKeys << QVariant();
    while (st.groupTotals.size() < levels) st.groupTotals << Totals();
    for (int l = from; l < levels; ++l) {
        st.groupKeys[l] = row.value(m_groupIndex[l]);
        st.groupTotals[l] = Totals();
        // In a document table, level 0 opens a document with its leading parts and a table heading
        // in place of a group header.
        if (table && l == 0) {
            st.pending.push_back({Item::DocumentStart});
            addParts(st, row, false);
            if (!m_def.columns.isEmpty()) st.pending.push_back({Item::TableHeader});
        } else if (m_def.detail || l < levels - 1) st.pending.push_back({Item::GroupHeader, l, {st.groupKeys[l]}});
    }
    // A value that is no amount is left out of the sums, never silently: the row is named under
    // the innermost total, and every total says how many it left out.
    QList<double> values;
    QStringList left;
    for (int i = 0; i < m_sumColumn.size(); ++i) {
        const QVariant& v = row.value(m_colIndex[m_sumColumn[i]]);
        const std::optional<double> n = summand(v);
        // A value that is no amount counts as 0 and is named in left.
        values << n.value_or(0.0);
        if (!n) left << m_def.columns[m_sumColumn[i]].caption + " = " + v.toString().trimmed();
    }
    const QString named = left.isEmpty() ? QString() : rowName(row, st.nextRow) + ": " + left.join(", ");
    for (int l = 0; l < levels; ++l)
        add(st.groupTotals[l], values, int(left.size()), l == levels - 1 ? named : QString());
    add(st.grand, values, int(left.size()), levels == 0 ? named : QString());
    // A document without a table makes each row a whole document.
    if (document() && !table) wholeDocument(row);
    else if (m_def.detail) st.pending.push_back({Item::Row, 0, row});
    st.lastRow = row;
    return true;
}

double Layout::recordLines(QPainter* p, const QVariantList& row, double y) const
{
    // The fields side by side, fieldsAcross of them on each line, each as wide as the page allows.
    const int across = qMax(1, m_def.fieldsAcross);
    // Each cell gets an equal share of the line; the value column takes what remains after the
    // caption and padding.
    const double cellW = (m_page.width() - 2 * kMargin) / across;
    const double valueW = cellW - m_captionW - (across > 1 ? 2 * kPad : kPad);
    double yy = y;
    for (int first = 0; first < m_def.columns.size(); first += across) {
        double lineH = m_bodyM.height();
        for (int i = first; i < first + across && i < m_def.columns.size(); ++i) {
            const Column& c = m_def.columns[i];
            const double x = kMargin + (i - first) * cellW;
            // A long caption wraps in its place, as a long value does in its own.
            const QRectF captionBox(x + kPad, yy, m_captionW - 2 * kPad, 1e7);
            const QString caption = c.caption + ":";
            const double ch = m_boldM.boundingRect(captionBox, Qt::TextWordWrap, caption).height();
            if (p) {
                use(*p, m_bold);
                p->drawText(captionBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, caption);
            }
            lineH = qMax(lineH, ch);
            if (c.format == "image") {
                const QVariant& bytes = row.value(m_colIndex[i]);
                const double ih = imageHeight(bytes);
                // The image is decoded only when painting and when imageHeight found one.
                const QImage img = p && ih > m_bodyM.height() ? QImage::fromData(bytes.toByteArray()) : QImage();
                if (!img.isNull()) {
                    const QSizeF s = QSizeF(img.size()).scaled(kPhoto, Qt::KeepAspectRatio);
                    p->drawImage(QRectF(QPointF(x + m_captionW + kPad, yy), s), img);
                }
                lineH = qMax(lineH, ih);
                continue;
            }
            const QString v = formatValue(row.value(m_colIndex[i]), c.format);
            const QRectF box(x + m_captionW + kPad, yy, valueW, 1e7);
            // An empty value adds nothing to the line's height; its caption still counts.
            if (v.isEmpty()) continue;
            lineH = qMax(lineH, m_bodyM.boundingRect(box, Qt::TextWordWrap, v).height());
            if (p) {
                use(*p, m_body);
                p->drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, v);
            }
        }
        yy += lineH + 40;
    }
    // Returns the height used, which is what a null painter measures.
    return yy - y;
}

double Layout::imageHeight(const QVariant& bytes) const
{
    const QByteArray b = bytes.toByteArray();
    // Anything that does not decode as an image takes one text line.
    if (b.isEmpty() || QImage::fromData(b).isNull()) return m_bodyM.height();
    return kPhoto.height();
}

QString Layout::totalLabel(const Item& it) const
{
    // "Total geral" for the grand total, "Total" for a document table's own total, otherwise
    // "Subtotal" with the group's caption and formatted value.
    QString label = it.kind == Item::GrandTotal        ? QStringLiteral("Total geral")
                    : documentTable() && it.level == 0 ? QStringLiteral("Total")
                                                       : "Subtotal " + m_def.groups[it.level].caption + " " +
                                                             formatValue(it.values.value(0), m_groupFormat[it.level]);
    if (m_def.countTotal) label += ": " + plural(it.totals.count);
    return label;
}

bool Layout::totalOnOwnLine(const Item& it) const
{
    if (m_sumColumn.isEmpty()) return false;
    // A record layout, or a sum in the first column, leaves no room for the label beside the sums.
    if (m_def.layout == Definition::Layout::Record || m_sumColumn.contains(0)) return true;
    // A label longer than the room before the first sum takes a line of its own.
    return !fits(m_boldM, m_colX[m_sumColumn.first()] - kMargin, totalLabel(it));
}

// Must agree with what paintItem advances for each kind, since paintPage breaks pages on it and a
// null painter advances by it alone.
double Layout::height(const Item& it) const
{
    const bool list = m_def.layout == Definition::Layout::List || documentTable();
    switch (it.kind) {
    case Item::Row: return list ? m_line : recordLines(nullptr, it.values, 0) + m_line / 2;
    case Item::GroupHeader: return m_line * 1.5;
    case Item::GroupFooter:
    case Item::GrandTotal:
        if (summaryLine(it)) return m_line;
        if (!m_def.countTotal && m_sumColumn.isEmpty()) return 0;
        // Records draw each sum on a line of its own below the label.
        if (!list) return m_line / 2 + m_line * (1 + m_sumColumn.size());
        // A document's table ends with a blank half line before its closing parts.
        return m_line / 2 + m_line * (totalOnOwnLine(it) ? 2 : 1) + (documentTable() ? m_line / 2 : 0);
    case Item::NoRows: return m_line * 2;
    case Item::DocumentStart: return 0;
    case Item::Part: return partHeight(it);
    case Item::TableHeader: return m_line / 2 + m_line + 60;
    case Item::Note: return noteHeight(it);
    }
    return m_line;
}

double Layout::widthOf(const QString& text, const QFontMetricsF& m) const
{
    // The cache is picked by which metrics object was passed: only the body and bold metrics have
    // one.
    std::array<double, 256>* table = &m == &m_bodyM ? &m_bodyAdvance : &m == &m_boldM ? &m_boldAdvance : nullptr;
    if (!table) return m.horizontalAdvance(text);
    double w = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A character above 255 has no entry, so the whole text is measured at once.
        if (u > 255) return m.horizontalAdvance(text);
        double& a = (*table)[u];
        if (a < 0) a = m.horizontalAdvance(c);
        // The width is the sum of the characters' own advances.
        w += a;
    }
    return w;
}

bool Layout::fits(const QFontMetricsF& m, double w, const QString& text) const
{
    return widthOf(text, m) <= w - 2 * kPad;
}

void Layout::use(QPainter& p, const QFont& f) const
{
    // Skips setFont while the same font object is current; code that changes the painter's font
    // elsewhere clears m_fontSet.
    if (m_fontSet == &f) return;
    p.setFont(f);
    m_fontSet = &f;
}

void Layout::cell(QPainter& p, const QFont& f, const QFontMetricsF& m, double x, double w, double y,
                  const QString& text, bool right, bool whole) const
{
    const double room = w - 2 * kPad;
    const double width = widthOf(text, m);
    if (width <= room) {
        use(p, f);
        p.drawText(QPointF(right ? x + w - kPad - width : x + kPad, y + m.ascent()), text);
        return;
    }
    // Too wide: smaller, on the same base line. A number, a date or a heading as small as it
    // takes; a plain text down to kSmallest, then cut.
    whole = whole || numberLike(text);
    double scale = qMax(0.05, room / width);
    if (scale < kSmallest) {
        m_cuts.append({text, whole});
        if (!whole) scale = kSmallest;
    }
    QFont small = f;
    small.setPixelSize(qMax(1, int(f.pixelSize() * scale)));
    const QFontMetricsF sm(small);
    QString shown = text;
    if (!whole && sm.horizontalAdvance(shown) > room) shown = sm.elidedText(text, Qt::ElideRight, room);
    p.setFont(small);
    // The painter now holds a font use() does not know of.
    m_fontSet = nullptr;
    const double shownW = sm.horizontalAdvance(shown);
    // The original ascent keeps the smaller text on the same base line as its neighbours.
    p.drawText(QPointF(right ? x + w - kPad - shownW : x + kPad, y + m.ascent()), shown);
}

void Layout::centred(QPainter& p, const QFont& f, const QFontMetricsF& m, double x, double w, double y,
                     const QString& text) const
{
    const double width = m.horizontalAdvance(text);
    if (width > w) {
        // The box widens by kPad on both sides, so that cell's padding cancels out and the text
        // gets the full width.
        cell(p, f, m, x - kPad, w + 2 * kPad, y, text, false, true);
        return;
    }
    use(p, f);
    p.drawText(QPointF(x + (w - width) / 2, y + m.ascent()), text);
}

double Layout::paintColumnHeadings(QPainter* p, double y) const
{
    const double width = m_page.width() - 2 * kMargin;
    if (p)
        for (int i = 0; i < m_def.columns.size(); ++i)
            cell(*p, m_bold, m_boldM, m_colX[i], m_colW[i], y, m_def.columns[i].caption, m_def.columns[i].alignRight,
                 true);
    y += m_line;
    if (p) p->drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
    // Leaves 60 units below the rule before the rows.
    return y + 60;
}

// Returns where the body starts; a null painter only measures.
double Layout::paintHeader(QPainter* p) const
{
    const double width = m_page.width() - 2 * kMargin;
    double y = kMargin;
    const QFont& titleFont = document() ? m_docTitle : m_title;
    const QFontMetricsF cm(m_church_font), tm(titleFont);
    if (p) centred(*p, m_church_font, cm, kMargin, width, y, m_church);
    y += cm.height() + 60;
    if (p) centred(*p, titleFont, tm, kMargin, width, y, m_def.title);
    y += tm.height() + 60;
    // A document says what it is by itself; a list says what it selected, in as many lines as it takes.
    if (document()) return y + m_docM.height() * 2;
    if (!m_report.selection().words.isEmpty()) {
        const QString words = "Seleção: " + m_report.selection().words;
        const QRectF box(kMargin, y, width, 1e7);
        if (p) {
            use(*p, m_small);
            p->drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, words);
        }
        y += m_smallM.boundingRect(box, Qt::TextWordWrap, words).height() + 40;
    }
    y += 40;
    if (p) p->drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
    y += 60;
    // A list repeats its column headings under every page's header.
    if (m_def.layout == Definition::Layout::List) y = paintColumnHeadings(p, y);
    return y;
}

void Layout::paintFooter(QPainter& p, int page) const
{
    const double width = m_page.width() - 2 * kMargin;
    const double y = m_page.height() - kMargin - m_smallM.height();
    p.drawLine(QPointF(kMargin, y - 40), QPointF(kMargin + width, y - 40));
    use(p, m_small);
    p.drawText(QPointF(kMargin, y + m_smallM.ascent()), "Emitido em " + m_printedAt);
    const QString n = "Página " + QString::number(page);
    p.drawText(QPointF(kMargin + width - m_smallM.horizontalAdvance(n), y + m_smallM.ascent()), n);
}

// Replaces each mark with its value: names starting with "#" are the installation's own values
// (church, place, address, today), others read the row. When values is given, it receives the
// offset and length of each row value in the output, for bold.
QString Layout::filled(const QString& text, const QVariantList& row, QList<QPair<int, int>>* values) const
{
    QString out;
    int at = 0;
    for (const Mark& m : marksOf(text)) {
        out += text.mid(at, m.from - at);
        at = m.from + m.length;
        const QString field = m.field.toLower();
        QString v;
        if (field == "#igreja") v = m_church;
        else if (field == "#local") v = m_place;
        else if (field == "#sede") v = m_address;
        else if (field == "#hoje") v = formatValue(m_printedOn, m.format.isEmpty() ? "longdate" : m.format);
        else {
            QString format = m.format.isEmpty() ? QStringLiteral("text") : m.format;
            // With no format in the mark, the last column showing the field gives it, image
            // columns excepted.
            if (m.format.isEmpty())
                for (const Column& c : m_def.columns)
                    if (c.field.compare(m.field, Qt::CaseInsensitive) == 0 && c.format != "image") format = c.format;
            v = formatValue(row.value(indexOf(m_report.fields(), m.field)), format).trimmed();
        }
        // An own value the installation left empty prints nothing, nor the separator after it.
        if (field.startsWith('#') && v.isEmpty()) {
            for (const QLatin1String separator : {QLatin1String(", "), QLatin1String(" - ")})
                if (QStringView(text).mid(at).startsWith(separator)) {
                    at += int(separator.size());
                    break;
                }
            continue;
        }
        // A value left empty, or stored as the "." of an empty box, leaves a line to write it in by hand.
        if (v.isEmpty() || v == ".") v = QString(20, QChar('_'));
        // The offset is taken before the value is appended, in the output's coordinates.
        if (values && !field.startsWith('#')) values->append({int(out.size()), int(v.size())});
        out += v;
    }
    return out + text.mid(at);
}

double Layout::paragraph(QPainter* p, const QString& text, const QList<QPair<int, int>>& values, Qt::Alignment align,
                         double y) const
{
    QTextLayout layout(text, m_docFont);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // The person's values stand out in bold.
    QList<QTextLayout::FormatRange> formats;
    for (const auto& v : values) {
        QTextLayout::FormatRange r;
        r.start = v.first;
        r.length = v.second;
        r.format.setFontWeight(QFont::Bold);
        formats << r;
    }
    layout.setFormats(formats);
    const double width = m_page.width() - 2 * kMargin;
    // A line and a half apart, a blank line after the paragraph.
    const double leading = m_docM.height() * 0.5;
    double h = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, h));
        h += line.height() + leading;
    }
    layout.endLayout();
    if (p) {
        layout.draw(p, QPointF(kMargin, y));
        // QTextLayout sets its own fonts while drawing.
        m_fontSet = nullptr;
    }
    return h + m_docM.height() - leading;
}

double Layout::partHeight(const Item& it) const
{
    const Part& part = m_def.parts[it.level];
    if (part.kind == Part::Text) {
        QList<QPair<int, int>> values;
        const QString text = filled(part.text, it.values, &values);
        // A paragraph of own values only, all left empty, takes no room.
        return text.trimmed().isEmpty() ? 0 : paragraph(nullptr, text, values, part.align, 0);
    }
    // Room to sign, the line, the caption under it.
    return m_docM.height() * 4 + 60 + m_bodyM.height() + m_line;
}

double Layout::paintPart(QPainter& p, const Item& it, double y) const
{
    const Part& part = m_def.parts[it.level];
    if (part.kind == Part::Text) {
        QList<QPair<int, int>> values;
        const QString text = filled(part.text, it.values, &values);
        return text.trimmed().isEmpty() ? y : y + paragraph(&p, text, values, part.align, y);
    }
    const double width = m_page.width() - 2 * kMargin;
    // The signature slots share the width evenly; each line is capped and centred in its slot.
    const double slot = width / qMax(1, int(part.captions.size()));
    const double length = qMin(slot * 0.85, 4320.0);
    const double line = y + m_docM.height() * 4;
    for (int i = 0; i < part.captions.size(); ++i) {
        const double x = kMargin + i * slot + (slot - length) / 2;
        p.drawLine(QPointF(x, line), QPointF(x + length, line));
        centred(p, m_body, m_bodyM, x, length, line + 60, filled(part.captions[i], it.values));
    }
    return y + partHeight(it);
}

double Layout::paintItem(QPainter& p, const Item& it, double y) const
{
    const double width = m_page.width() - 2 * kMargin;
    const bool list = m_def.layout == Definition::Layout::List || documentTable();
    switch (it.kind) {
    case Item::Row:
        if (list) {
            // Every cell of the row in one run of glyphs: one text call instead of one per cell.
            // A cell too wide for its place is drawn after, on its own.
            m_glyphs.clear();
            m_positions.clear();
            QList<int> wide;
            const double base = y + m_bodyM.ascent();
            for (int i = 0; i < m_def.columns.size(); ++i) {
                const Column& c = m_def.columns[i];
                const QString shown = formatValue(it.values.value(m_colIndex[i]), c.format);
                if (!fits(m_bodyM, m_colW[i], shown)) {
                    wide << i;
                    continue;
                }
                double tx = c.alignRight ? m_colX[i] + m_colW[i] - kPad - widthOf(shown, m_bodyM) : m_colX[i] + kPad;
                int n = int(shown.size());
                const size_t at = m_glyphs.size();
                m_glyphs.resize(at + n);
                // n comes back as the glyph count; a cell whose glyphs cannot be found adds none.
                if (!m_bodyRaw.glyphIndexesForChars(shown.constData(), n, m_glyphs.data() + at, &n)) n = 0;
                m_glyphs.resize(at + n);
                m_advances.resize(n);
                m_bodyRaw.advancesForGlyphIndexes(m_glyphs.data() + at, m_advances.data(), n);
                for (int g = 0; g < n; ++g) {
                    m_positions.emplace_back(tx, base);
                    tx += m_advances[g].x();
                }
            }
            if (!m_glyphs.empty()) {
                QGlyphRun run;
                run.setRawFont(m_bodyRaw);
                run.setRawData(m_glyphs.data(), m_positions.data(), int(m_glyphs.size()));
                // The positions are absolute, so the run is drawn from the origin.
                p.drawGlyphRun(QPointF(0, 0), run);
            }
            // Wide cells go through cell(), which shrinks or cuts them.
            for (int i : wide)
                cell(p, m_body, m_bodyM, m_colX[i], m_colW[i], y,
                     formatValue(it.values.value(m_colIndex[i]), m_def.columns[i].format), m_def.columns[i].alignRight);
            for (int i = 0; i < m_def.columns.size(); ++i)
                if (m_barMax[i] > 0) paintBar(p, i, numericValue(it.values.value(m_colIndex[i])), y);
            return y + m_line;
        } else {
            // A quarter line above and below the separating rule.
            const double yy = y + recordLines(&p, it.values, y) + m_line / 4;
            if (!document()) p.drawLine(QPointF(kMargin, yy), QPointF(kMargin + width, yy));
            return yy + m_line / 4;
        }
    case Item::GroupHeader: {
        const Group& g = m_def.groups[it.level];
        const double indent = it.level * 240;
        cell(p, m_bold, m_boldM, kMargin + indent, width - indent, y + m_line / 2,
             g.caption + ": " + formatValue(it.values.value(0), m_groupFormat[it.level]), false, true);
        return y + m_line * 1.5;
    }
    case Item::GroupFooter:
    case Item::GrandTotal: {
        if (summaryLine(it)) {
            // A summary's line: the group's value, its sums in their columns and its bars.
            const double labelEnd = m_sumColumn.isEmpty() ? kMargin + width : m_colX[m_sumColumn.first()];
            QString label = formatValue(it.values.value(0), m_groupFormat[it.level]);
            if (m_def.countTotal) label += " (" + plural(it.totals.count) + ")";
            cell(p, m_body, m_bodyM, kMargin, labelEnd - kMargin, y, label, false, true);
            for (int i = 0; i < m_sumColumn.size(); ++i) {
                const Column& c = m_def.columns[m_sumColumn[i]];
                cell(p, m_body, m_bodyM, m_colX[m_sumColumn[i]], m_colW[m_sumColumn[i]], y,
                     formatValue(it.totals.sums.value(i), c.format == "amount" ? c.format : QStringLiteral("integer")),
                     true);
            }
            for (int i = 0; i < m_def.columns.size(); ++i) {
                if (m_barSum[i] < 0) continue;
                const double v = it.totals.sums.value(m_barSum[i]);
                cell(p, m_body, m_bodyM, m_colX[i], m_colW[i], y, formatValue(v, "bar"), true);
                paintBar(p, i, v, y);
            }
            return y + m_line;
        }
        // Draws nothing, matching a height of 0.
        if (!m_def.countTotal && m_sumColumn.isEmpty()) return y;
        double yy = y + m_line / 4;
        p.drawLine(QPointF(kMargin, yy), QPointF(kMargin + width, yy));
        yy += m_line / 4;
        const QString label = totalLabel(it);
        if (totalOnOwnLine(it) || m_sumColumn.isEmpty()) {
            cell(p, m_bold, m_boldM, kMargin, width, yy, label, false, true);
            if (m_sumColumn.isEmpty()) return yy + m_line + (documentTable() ? m_line / 2 : 0);
            yy += m_line;
        } else {
            cell(p, m_bold, m_boldM, kMargin, m_colX[m_sumColumn.first()] - kMargin, yy, label, false, true);
        }
        for (int i = 0; i < m_sumColumn.size(); ++i) {
            const Column& c = m_def.columns[m_sumColumn[i]];
            const QString v =
                formatValue(it.totals.sums.value(i), c.format == "amount" ? c.format : QStringLiteral("integer"));
            if (list) cell(p, m_bold, m_boldM, m_colX[m_sumColumn[i]], m_colW[m_sumColumn[i]], yy, v, true);
            else cell(p, m_bold, m_boldM, kMargin, width, yy + i * m_line, c.caption + ": " + v, false, true);
        }
        // Records take one line per sum after the label line; lists take one line for all of them.
        return yy + m_line * (list ? 1 : m_sumColumn.size()) + (documentTable() ? m_line / 2 : 0);
    }
    case Item::NoRows:
        cell(p, m_body, m_bodyM, kMargin, width, y + m_line / 2, QStringLiteral("Nenhum registro selecionado."), false);
        return y + m_line * 2;
    case Item::DocumentStart: return y;
    case Item::Part: return paintPart(p, it, y);
    case Item::TableHeader: return paintColumnHeadings(&p, y + m_line / 2);
    case Item::Note: {
        const double indent = it.level * 240;
        use(p, m_body);
        p.drawText(QRectF(kMargin + kPad + indent, y, width - 2 * kPad - indent, 1e7),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, it.values.value(0).toString());
        return y + noteHeight(it);
    }
    }
    return y;
}

// Each item becomes one string, its cells joined with " | "; document starts, footers with nothing
// to show and empty text parts yield none.
QStringList Layout::lines(Rows& rows) const
{
    QStringList out;
    State st;
    while (ready(rows, st)) {
        const Item it = st.pending.front();
        st.pending.pop_front();
        QStringList cells;
        switch (it.kind) {
        case Item::Row:
            for (int i = 0; i < m_def.columns.size(); ++i)
                cells << formatValue(it.values.value(m_colIndex[i]), m_def.columns[i].format);
            break;
        case Item::GroupHeader:
            cells << m_def.groups[it.level].caption + ": " + formatValue(it.values.value(0), m_groupFormat[it.level]);
            break;
        case Item::GroupFooter:
        case Item::GrandTotal:
            // Skipped like paintItem, which draws no line for such a footer.
            if (!summaryLine(it) && !m_def.countTotal && m_sumColumn.isEmpty()) continue;
            cells << (summaryLine(it) ? formatValue(it.values.value(0), m_groupFormat[it.level]) : totalLabel(it));
            for (int i = 0; i < m_sumColumn.size(); ++i)
                cells << formatValue(it.totals.sums.value(i), m_def.columns[m_sumColumn[i]].format == "amount"
                                                                  ? QStringLiteral("amount")
                                                                  : QStringLiteral("integer"));
            break;
        case Item::NoRows: cells << QStringLiteral("Nenhum registro selecionado."); break;
        case Item::DocumentStart: continue;
        case Item::Part: {
            const Part& part = m_def.parts[it.level];
            if (part.kind == Part::Text && filled(part.text, it.values).trimmed().isEmpty()) continue;
            if (part.kind == Part::Text) cells << filled(part.text, it.values);
            else
                for (const QString& c : part.captions) cells << filled(c, it.values);
            break;
        }
        case Item::TableHeader:
            for (const Column& c : m_def.columns) cells << c.caption;
            break;
        case Item::Note: cells << it.values.value(0).toString(); break;
        }
        out << cells.join(" | ");
    }
    return out;
}

double Layout::barLength(int column, double value) const
{
    const double largest = m_barMax.value(column);
    if (largest <= 0) return 0;
    // Example: column 3000, kPad 60, value text 600 leave 3000 − 180 − 600 = 2220; a value half
    // the largest gets 1110.
    const double room = m_colW[column] - 3 * kPad - m_barTextW[column];
    // Negative values are measured by size, and anything beyond the largest is capped at full
    // length.
    return qMax(0.0, room) * qMin(1.0, qAbs(value) / largest);
}

void Layout::paintBar(QPainter& p, int column, double value, double y) const
{
    const double length = barLength(column, value);
    if (length <= 0) return;
    const double h = m_bodyM.height() * 0.7;
    p.fillRect(QRectF(m_colX[column] + kPad, y + (m_bodyM.height() - h) / 2, length, h), QColor::fromRgb(kBarColor));
}

// Returns true while another page is needed; call it again with the same State and Rows.
bool Layout::paintPage(QPainter* p, Rows& rows, State& st) const
{
    if (m_def.layout == Definition::Layout::Labels) return paintLabels(p, rows, st);
    ++st.page;
    // Font caching assumes one painter, so it restarts on each page.
    m_fontSet = nullptr; // a new page may have a new painter
    if (p) p->setPen(QPen(Qt::black, 10));
    double y = paintHeader(p);
    // A document has no foot: it is handed out as it is.
    const double bottom = document() ? m_page.height() - kMargin : m_page.height() - kMargin - m_smallM.height() - 120;
    int drawn = 0, records = 0;
    for (;;) {
        if (!ready(rows, st)) break;
        const Item& it = st.pending.front();
        // With a page per record, the second row of a page starts a new page.
        if (it.kind == Item::Row && m_def.pagePerRecord && !document() && records > 0) break;
        // A document start after something drawn draws a dashed line to cut along; while it is
        // first on a page it takes the normal path, with height 0.
        if (it.kind == Item::DocumentStart && drawn > 0) {
            // Each document on a page of its own, or, when they share pages, kept whole under a
            // line to cut along.
            if (m_def.pagePerRecord) break;
            double whole = m_line;
            // Counts only the items already queued up to the next document start.
            for (size_t k = 1; k < st.pending.size() && st.pending[k].kind != Item::DocumentStart; ++k)
                whole += height(st.pending[k]);
            if (y + whole > bottom) break;
            if (p) {
                p->save();
                p->setPen(QPen(Qt::black, 10, Qt::DashLine));
                p->drawLine(QPointF(kMargin, y + m_line / 2), QPointF(m_page.width() - kMargin, y + m_line / 2));
                p->restore();
            }
            y += m_line;
            ++drawn;
            st.pending.pop_front();
            continue;
        }
        double h = height(it);
        // A group heading stays with its first row.
        if (it.kind == Item::GroupHeader) h += m_line;
        // The first item on a page is placed even when too tall, so each page makes progress.
        if (drawn > 0 && y + h > bottom) break;
        // With no painter the page advances by the measured height.
        y = p ? paintItem(*p, it, y) : y + height(it);
        ++drawn;
        records += it.kind == Item::Row;
        st.pending.pop_front();
    }
    if (p && !document()) paintFooter(*p, st.page);
    st.finished = st.rowsDone && st.pending.empty();
    return !st.finished;
}

bool Layout::paintLabels(QPainter* p, Rows& rows, State& st) const
{
    ++st.page;
    m_fontSet = nullptr;
    if (p) p->setPen(QPen(Qt::black, 10));
    const int across = qMax(1, m_def.labelsAcross);
    const int perPage = across * qMax(1, m_def.labelsDown);
    int placed = 0;
    while (placed < perPage) {
        if (!ready(rows, st)) break;
        const Item it = st.pending.front();
        st.pending.pop_front();
        // The "no rows" message is drawn at the page's top margin; other items that are not rows,
        // such as totals and notes, are dropped from labels.
        if (it.kind == Item::NoRows && p)
            cell(*p, m_body, m_bodyM, kMargin, m_page.width() - 2 * kMargin, kMargin,
                 QStringLiteral("Nenhum registro selecionado."), false);
        if (it.kind != Item::Row) continue;
        // Labels fill across first, then down: with 3 across, the fourth label starts the second
        // row.
        const double x = kMargin + (placed % across) * m_def.labelWidth;
        const double y = kMargin + (placed / across) * m_def.labelHeight + kPad;
        if (p)
            for (int i = 0; i < m_def.columns.size(); ++i)
                cell(*p, m_body, m_bodyM, x, m_def.labelWidth, y + i * m_line,
                     formatValue(it.values.value(m_colIndex[i]), m_def.columns[i].format), false);
        ++placed;
    }
    // A full sheet looks ahead, so that the last sheet is not followed by an empty one.
    if (st.pending.empty() && !st.rowsDone) fill(rows, st);
    st.finished = st.rowsDone && st.pending.empty();
    return !st.finished;
}

} // namespace orv::report
