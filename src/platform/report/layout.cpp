#include "platform/report/layout.h"
#include "platform/db/database.h"
#include "platform/print/printtarget.h"
#include <QGlyphRun>
#include <QImage>

namespace orv::report {
namespace {

constexpr double kPad = 60;
const QString kFont = QStringLiteral("Arial");

int indexOf(const QStringList& fields, const QString& f)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(f, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Group values compare as the report's order sorts them: text without case or accents.
QString groupKey(const QVariant& v) { return v.isNull() ? QString() : db::fold(v.toString()); }

QString plural(qint64 n) { return QString::number(n) + (n == 1 ? " registro" : " registros"); }

} // namespace

Layout::Layout(const Prepared& report, QSizeF pageTwips, const QString& churchName, const QDateTime& printedAt)
    : m_report(report), m_def(report.definition()), m_page(pageTwips), m_church(churchName),
      m_printedAt(printedAt.toString("dd/MM/yyyy HH:mm")), m_body(twipsFont(kFont, 9)),
      m_bold(twipsFont(kFont, 9, true)), m_church_font(twipsFont(kFont, 12, true)), m_title(twipsFont(kFont, 11, true)),
      m_small(twipsFont(kFont, 7.5)), m_bodyM(m_body), m_boldM(m_bold), m_smallM(m_small)
{
    m_line = m_bodyM.height() + 40;
    m_bodyRaw = QRawFont::fromFont(m_body);
    m_bodyAdvance.fill(-1);
    m_boldAdvance.fill(-1);
    const QStringList& fields = report.fields();
    const double width = m_page.width() - 2 * kMargin;
    double total = 0;
    for (const Column& c : m_def.columns) total += c.width;
    double x = kMargin;
    for (const Column& c : m_def.columns) {
        const double w = width * c.width / total;
        m_colX << x;
        m_colW << w;
        m_colIndex << indexOf(fields, c.field);
        x += w;
        m_captionW = qMax(m_captionW, m_boldM.horizontalAdvance(c.caption + ":") + 2 * kPad);
    }
    m_captionW = qMin(m_captionW, width * 0.4);
    for (const Group& g : m_def.groups) {
        m_groupIndex << indexOf(fields, g.field);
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
        m_barMax << largest;
        m_barTextW << (c.format == "bar" ? m_bodyM.horizontalAdvance(formatValue(-largest, "bar")) : 0);
    }
    for (const QString& s : m_def.sumFields)
        for (int i = 0; i < m_def.columns.size(); ++i)
            if (m_def.columns[i].field.compare(s, Qt::CaseInsensitive) == 0) {
                m_sumColumn << i;
                break;
            }
    for (const Column& c : m_def.columns) {
        int sum = -1;
        for (int k = 0; k < m_def.sumFields.size() && sum < 0; ++k)
            if (c.format == "bar" && m_def.sumFields[k].compare(c.field, Qt::CaseInsensitive) == 0) sum = k;
        m_barSum << sum;
    }
}

bool Layout::summaryLine(const Item& it) const
{
    return !m_def.detail && it.kind == Item::GroupFooter && it.level == m_def.groups.size() - 1;
}

void Layout::add(Totals& t, const QVariantList& row) const
{
    ++t.count;
    while (t.sums.size() < m_sumColumn.size()) t.sums << 0.0;
    for (int i = 0; i < m_sumColumn.size(); ++i) t.sums[i] += numericValue(row.value(m_colIndex[m_sumColumn[i]]));
}

bool Layout::ready(Rows& rows, State& st) const
{
    // A summary's row may bring no line of its own.
    while (st.pending.empty())
        if (!fill(rows, st)) return false;
    return true;
}

// Takes the next row (with the group footers and headers it brings) or, after the last row,
// the closing totals. Returns false when nothing is left.
bool Layout::fill(Rows& rows, State& st) const
{
    if (st.rowsDone) return false;
    if (m_def.blank) {
        st.rowsDone = st.anyRow = true;
        QVariantList empty;
        for (int i = 0; i < m_report.fields().size(); ++i) empty << QVariant();
        st.pending.push_back({Item::Row, 0, empty});
        return true;
    }
    const int levels = m_groupIndex.size();
    if (!rows.next()) {
        st.rowsDone = true;
        if (st.anyRow)
            for (int l = levels - 1; l >= 0; --l)
                st.pending.push_back({Item::GroupFooter, l, {st.groupKeys.value(l)}, st.groupTotals.value(l)});
        if (!st.anyRow) st.pending.push_back({Item::NoRows});
        else if (m_def.countTotal || !m_sumColumn.isEmpty()) st.pending.push_back({Item::GrandTotal, 0, {}, st.grand});
        return !st.pending.empty();
    }
    ++st.nextRow;
    QVariantList row;
    row.reserve(m_report.fields().size());
    for (int i = 0; i < m_report.fields().size(); ++i) row << rows.value(i);
    int from = 0;
    if (st.anyRow) {
        from = levels;
        for (int l = 0; l < levels; ++l) {
            const QVariant& value = row.value(m_groupIndex[l]);
            // The same text is the same group without folding it (most rows).
            if (value != st.groupKeys.value(l) && groupKey(value) != groupKey(st.groupKeys.value(l))) {
                from = l;
                break;
            }
        }
        for (int l = levels - 1; l >= from; --l)
            st.pending.push_back({Item::GroupFooter, l, {st.groupKeys.value(l)}, st.groupTotals.value(l)});
    }
    st.anyRow = true;
    while (st.groupKeys.size() < levels) st.groupKeys << QVariant();
    while (st.groupTotals.size() < levels) st.groupTotals << Totals();
    for (int l = from; l < levels; ++l) {
        st.groupKeys[l] = row.value(m_groupIndex[l]);
        st.groupTotals[l] = Totals();
        if (m_def.detail || l < levels - 1) st.pending.push_back({Item::GroupHeader, l, {st.groupKeys[l]}});
    }
    for (int l = 0; l < levels; ++l) add(st.groupTotals[l], row);
    add(st.grand, row);
    if (m_def.detail) st.pending.push_back({Item::Row, 0, row});
    return true;
}

double Layout::recordHeight(const QVariantList& row) const
{
    const double valueW = m_page.width() - 2 * kMargin - m_captionW;
    double h = 0;
    for (int i = 0; i < m_def.columns.size(); ++i) {
        if (m_def.columns[i].format == "image") {
            h += imageHeight(row.value(m_colIndex[i])) + 40;
            continue;
        }
        const QString v = formatValue(row.value(m_colIndex[i]), m_def.columns[i].format);
        const double th =
            v.isEmpty() ? 0 : m_bodyM.boundingRect(QRectF(0, 0, valueW - kPad, 1e7), Qt::TextWordWrap, v).height();
        h += qMax(th, m_bodyM.height()) + 40;
    }
    return h + m_line / 2;
}

double Layout::imageHeight(const QVariant& bytes) const
{
    const QByteArray b = bytes.toByteArray();
    if (b.isEmpty() || QImage::fromData(b).isNull()) return m_bodyM.height();
    return kPhoto.height();
}

QString Layout::totalLabel(const Item& it) const
{
    QString label = it.kind == Item::GrandTotal ? QStringLiteral("Total geral")
                                                : "Subtotal " + m_def.groups[it.level].caption + " " +
                                                      formatValue(it.values.value(0), m_groupFormat[it.level]);
    if (m_def.countTotal) label += ": " + plural(it.totals.count);
    return label;
}

double Layout::height(const Item& it) const
{
    const bool list = m_def.layout == Definition::Layout::List;
    switch (it.kind) {
    case Item::Row: return list ? m_line : recordHeight(it.values);
    case Item::GroupHeader: return m_line * 1.5;
    case Item::GroupFooter:
    case Item::GrandTotal:
        if (summaryLine(it)) return m_line;
        if (!m_def.countTotal && m_sumColumn.isEmpty()) return 0;
        if (!list) return m_line / 2 + m_line * (1 + m_sumColumn.size());
        return m_line / 2 + m_line * (m_sumColumn.contains(0) ? 2 : 1);
    case Item::NoRows: return m_line * 2;
    }
    return m_line;
}

double Layout::widthOf(const QString& text, const QFontMetricsF& m) const
{
    std::array<double, 256>* table = &m == &m_bodyM ? &m_bodyAdvance : &m == &m_boldM ? &m_boldAdvance : nullptr;
    if (!table) return m.horizontalAdvance(text);
    double w = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 255) return m.horizontalAdvance(text);
        double& a = (*table)[u];
        if (a < 0) a = m.horizontalAdvance(c);
        w += a;
    }
    return w;
}

QString Layout::fitted(const QFontMetricsF& m, double x, double w, const QString& text, bool right, double* tx) const
{
    // Cut only when it does not fit (most cells fit).
    QString shown = text;
    double width = widthOf(text, m);
    if (width > w - 2 * kPad) {
        shown = m.elidedText(text, Qt::ElideRight, w - 2 * kPad);
        width = m.horizontalAdvance(shown);
    }
    *tx = right ? x + w - kPad - width : x + kPad;
    return shown;
}

void Layout::use(QPainter& p, const QFont& f) const
{
    if (m_fontSet == &f) return;
    p.setFont(f);
    m_fontSet = &f;
}

void Layout::cell(QPainter& p, const QFont& f, const QFontMetricsF& m, double x, double w, double y,
                  const QString& text, bool right) const
{
    double tx = 0;
    const QString shown = fitted(m, x, w, text, right, &tx);
    use(p, f);
    p.drawText(QPointF(tx, y + m.ascent()), shown);
}

double Layout::paintHeader(QPainter* p) const
{
    const double width = m_page.width() - 2 * kMargin;
    double y = kMargin;
    const QFontMetricsF cm(m_church_font), tm(m_title);
    if (p) {
        const QString church = cm.elidedText(m_church, Qt::ElideRight, width);
        use(*p, m_church_font);
        p->drawText(QPointF(kMargin + (width - cm.horizontalAdvance(church)) / 2, y + cm.ascent()), church);
    }
    y += cm.height() + 60;
    if (p) {
        const QString title = tm.elidedText(m_def.title, Qt::ElideRight, width);
        use(*p, m_title);
        p->drawText(QPointF(kMargin + (width - tm.horizontalAdvance(title)) / 2, y + tm.ascent()), title);
    }
    y += tm.height() + 60;
    if (!m_report.selection().words.isEmpty()) {
        if (p) {
            use(*p, m_small);
            p->drawText(QPointF(kMargin, y + m_smallM.ascent()),
                        m_smallM.elidedText("Seleção: " + m_report.selection().words, Qt::ElideRight, width));
        }
        y += m_smallM.height() + 40;
    }
    y += 40;
    if (p) p->drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
    y += 60;
    if (m_def.layout == Definition::Layout::List) {
        if (p)
            for (int i = 0; i < m_def.columns.size(); ++i)
                cell(*p, m_bold, m_boldM, m_colX[i], m_colW[i], y, m_def.columns[i].caption,
                     m_def.columns[i].alignRight);
        y += m_line;
        if (p) p->drawLine(QPointF(kMargin, y), QPointF(kMargin + width, y));
        y += 60;
    }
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

double Layout::paintItem(QPainter& p, const Item& it, double y) const
{
    const double width = m_page.width() - 2 * kMargin;
    const bool list = m_def.layout == Definition::Layout::List;
    switch (it.kind) {
    case Item::Row:
        if (list) {
            // Every cell of the row in one run of glyphs: one text call instead of one per cell.
            m_glyphs.clear();
            m_positions.clear();
            const double base = y + m_bodyM.ascent();
            for (int i = 0; i < m_def.columns.size(); ++i) {
                const Column& c = m_def.columns[i];
                double tx = 0;
                const QString shown = fitted(m_bodyM, m_colX[i], m_colW[i],
                                             formatValue(it.values.value(m_colIndex[i]), c.format), c.alignRight, &tx);
                int n = int(shown.size());
                const size_t at = m_glyphs.size();
                m_glyphs.resize(at + n);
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
                p.drawGlyphRun(QPointF(0, 0), run);
            }
            for (int i = 0; i < m_def.columns.size(); ++i)
                if (m_barMax[i] > 0) paintBar(p, i, numericValue(it.values.value(m_colIndex[i])), y);
            return y + m_line;
        } else {
            const double valueW = width - m_captionW;
            double yy = y;
            for (int i = 0; i < m_def.columns.size(); ++i) {
                const Column& c = m_def.columns[i];
                cell(p, m_bold, m_boldM, kMargin, m_captionW, yy, c.caption + ":", false);
                if (c.format == "image") {
                    const QVariant& bytes = it.values.value(m_colIndex[i]);
                    const double ih = imageHeight(bytes);
                    const QImage img = ih > m_bodyM.height() ? QImage::fromData(bytes.toByteArray()) : QImage();
                    if (!img.isNull()) {
                        const QSizeF s = QSizeF(img.size()).scaled(kPhoto, Qt::KeepAspectRatio);
                        p.drawImage(QRectF(QPointF(kMargin + m_captionW + kPad, yy), s), img);
                    }
                    yy += ih + 40;
                    continue;
                }
                const QString v = formatValue(it.values.value(m_colIndex[i]), c.format);
                const QRectF box(kMargin + m_captionW + kPad, yy, valueW - kPad, 1e7);
                const double th = v.isEmpty() ? 0 : m_bodyM.boundingRect(box, Qt::TextWordWrap, v).height();
                use(p, m_body);
                if (!v.isEmpty()) p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, v);
                yy += qMax(th, m_bodyM.height()) + 40;
            }
            yy += m_line / 4;
            p.drawLine(QPointF(kMargin, yy), QPointF(kMargin + width, yy));
            return yy + m_line / 4;
        }
    case Item::GroupHeader: {
        const Group& g = m_def.groups[it.level];
        const double indent = it.level * 240;
        cell(p, m_bold, m_boldM, kMargin + indent, width - indent, y + m_line / 2,
             g.caption + ": " + formatValue(it.values.value(0), m_groupFormat[it.level]), false);
        return y + m_line * 1.5;
    }
    case Item::GroupFooter:
    case Item::GrandTotal: {
        if (summaryLine(it)) {
            // A summary's line: the group's value, its sums in their columns and its bars.
            const double labelEnd = m_sumColumn.isEmpty() ? kMargin + width : m_colX[m_sumColumn.first()];
            QString label = formatValue(it.values.value(0), m_groupFormat[it.level]);
            if (m_def.countTotal) label += " (" + plural(it.totals.count) + ")";
            cell(p, m_body, m_bodyM, kMargin, labelEnd - kMargin, y, label, false);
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
        if (!m_def.countTotal && m_sumColumn.isEmpty()) return y;
        double yy = y + m_line / 4;
        p.drawLine(QPointF(kMargin, yy), QPointF(kMargin + width, yy));
        yy += m_line / 4;
        const QString label = totalLabel(it);
        const bool ownLine = !m_sumColumn.isEmpty() && (m_sumColumn.contains(0) || !list);
        if (ownLine || m_sumColumn.isEmpty()) {
            cell(p, m_bold, m_boldM, kMargin, width, yy, label, false);
            if (m_sumColumn.isEmpty()) return yy + m_line;
            yy += m_line;
        } else {
            cell(p, m_bold, m_boldM, kMargin, m_colX[m_sumColumn.first()] - kMargin, yy, label, false);
        }
        for (int i = 0; i < m_sumColumn.size(); ++i) {
            const Column& c = m_def.columns[m_sumColumn[i]];
            const QString v =
                formatValue(it.totals.sums.value(i), c.format == "amount" ? c.format : QStringLiteral("integer"));
            if (list) cell(p, m_bold, m_boldM, m_colX[m_sumColumn[i]], m_colW[m_sumColumn[i]], yy, v, true);
            else cell(p, m_bold, m_boldM, kMargin, width, yy + i * m_line, c.caption + ": " + v, false);
        }
        return yy + m_line * (list ? 1 : m_sumColumn.size());
    }
    case Item::NoRows:
        cell(p, m_body, m_bodyM, kMargin, width, y + m_line / 2, QStringLiteral("Nenhum registro selecionado."), false);
        return y + m_line * 2;
    }
    return y;
}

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
            if (!summaryLine(it) && !m_def.countTotal && m_sumColumn.isEmpty()) continue;
            cells << (summaryLine(it) ? formatValue(it.values.value(0), m_groupFormat[it.level]) : totalLabel(it));
            for (int i = 0; i < m_sumColumn.size(); ++i)
                cells << formatValue(it.totals.sums.value(i), m_def.columns[m_sumColumn[i]].format == "amount"
                                                                  ? QStringLiteral("amount")
                                                                  : QStringLiteral("integer"));
            break;
        case Item::NoRows: cells << QStringLiteral("Nenhum registro selecionado."); break;
        }
        out << cells.join(" | ");
    }
    return out;
}

double Layout::barLength(int column, double value) const
{
    const double largest = m_barMax.value(column);
    if (largest <= 0) return 0;
    const double room = m_colW[column] - 3 * kPad - m_barTextW[column];
    return qMax(0.0, room) * qMin(1.0, qAbs(value) / largest);
}

void Layout::paintBar(QPainter& p, int column, double value, double y) const
{
    const double length = barLength(column, value);
    if (length <= 0) return;
    const double h = m_bodyM.height() * 0.7;
    p.fillRect(QRectF(m_colX[column] + kPad, y + (m_bodyM.height() - h) / 2, length, h), QColor::fromRgb(kBarColor));
}

bool Layout::paintPage(QPainter* p, Rows& rows, State& st) const
{
    if (m_def.layout == Definition::Layout::Labels) return paintLabels(p, rows, st);
    ++st.page;
    m_fontSet = nullptr; // a new page may have a new painter
    if (p) p->setPen(QPen(Qt::black, 10));
    double y = paintHeader(p);
    const double bottom = m_page.height() - kMargin - m_smallM.height() - 120;
    int drawn = 0, records = 0;
    for (;;) {
        if (!ready(rows, st)) break;
        const Item& it = st.pending.front();
        if (it.kind == Item::Row && m_def.pagePerRecord && records > 0) break;
        double h = height(it);
        // A group heading stays with its first row.
        if (it.kind == Item::GroupHeader) h += m_line;
        if (drawn > 0 && y + h > bottom) break;
        y = p ? paintItem(*p, it, y) : y + height(it);
        ++drawn;
        records += it.kind == Item::Row;
        st.pending.pop_front();
    }
    if (p) paintFooter(*p, st.page);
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
        if (it.kind == Item::NoRows && p)
            cell(*p, m_body, m_bodyM, kMargin, m_page.width() - 2 * kMargin, kMargin,
                 QStringLiteral("Nenhum registro selecionado."), false);
        if (it.kind != Item::Row) continue;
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
