/*
 * Draws text as a Code 39 barcode into a label and onto the clipboard. code39Pattern maps a
 * character code to its pattern, built once from a fixed table. DesenhaCodigoBarras frames the
 * upper-cased text with the start and stop codes 1 and 2, turns each pattern into black runs
 * scaled to the label's height, and paints them above the caption.
 */
#include "common/barcode.h"
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>

namespace orv {

QString code39Pattern(int code)
{
    // Built by the lambda on the first call only; the C++ static rule makes that one-time build
    // happen once even across threads.
    static const QHash<int, QString> table = [] {
        static const struct {
            char c;
            const char* pattern;
        } entries[] = {
            {'0', "11 221"},   {'1', "21 112"},   {'2', "12 112"},   {'3', "22 111"}, {'4', "11 212"},
            {'5', "21 211"},   {'6', "12 211"},   {'7', "11 122"},   {'8', "21 121"}, {'9', "12 121"},
            {'A', "211 12"},   {'B', "121 12"},   {'C', "221 11"},   {'D', "112 12"}, {'E', "212 11"},
            {'F', "122 11"},   {'G', "111 22"},   {'H', "211 21"},   {'I', "121 21"}, {'J', "112 21"},
            {'K', "2111 2"},   {'L', "1211 2"},   {'M', "2211 1"},   {'N', "1121 2"}, {'O', "2121 1"},
            {'P', "1221 1"},   {'Q', "1112 2"},   {'R', "2112 1"},   {'S', "1212 1"}, {'T', "1122 1"},
            {'U', "2 1112"},   {'V', "1 2112"},   {'W', "2 2111"},   {'X', "1 1212"}, {'Y', "2 1211"},
            {'Z', "1 2211"},   {' ', "1 2121"},   {'-', "1 1122"},   {'.', "2 1121"}, {'$', "1 1 1 11"},
            {'/', "1 1 11 1"}, {'+', "1 11 1 1"}, {'%', "11 1 1 1"}, {1, "1 1221"},   {2, "1 1221"}, // start and stop
        };
        QHash<int, QString> h;
        // Each char key is stored as an int; the codes 1 and 2 both get the start/stop pattern, so
        // the same call serves both ends.
        for (const auto& e : entries) h.insert(e.c, QString::fromLatin1(e.pattern));
        return h;
    }();
    // A code with no entry, 0 included, gives an empty string, so the drawing loop adds nothing
    // for it.
    return table.value(code);
}

void DesenhaCodigoBarras(const QString& texto, QLabel* pic)
{
    const QString text = texto.toUpper();
    pic->clear();
    const int inner = pic->contentsRect().height();
    // The narrow unit is a fortieth of the box height, at least 1 pixel: an inner height of 80
    // gives 2, one of 30 gives 1.
    const int dw = qMax(1, qRound(inner / 40.0));
    const QFontMetrics fm(pic->font());
    const int th = fm.height();
    const int tw = fm.horizontalAdvance(text);
    // The bars stop 1.5 text heights above the bottom to leave room for the caption: inner 80 and
    // text height 16 give 56.
    const int y2 = qMax(1, qRound(inner - 1.5 * th));

    // Black runs (x, width) along the drawing, from the framed text.
    QList<QPair<int, int>> bars;
    int x = 0;
    // Code 1 in front and code 2 behind select the start and stop pattern around the text.
    const QString framed = QChar(1) + text + QChar(2);
    for (QChar c : framed) {
        // Anything above 90 maps to 0 and so draws nothing; the upper-casing above keeps ordinary
        // letters within range.
        const int code = c.unicode() > 90 ? 0 : c.unicode();
        for (QChar symbol : code39Pattern(code)) {
            // With dw 2, a "2" symbol moves x by 2 for its space and then lays a bar 4 wide; a
            // blank only moves x by 2.
            x += dw; // the space before the bar, or one more narrow space for a blank
            if (symbol == ' ') continue;
            const int w = symbol == '2' ? 2 * dw : dw;
            bars.append({x, w});
            x += w;
        }
    }
    const int width = x + dw; // one more narrow space closes the drawing

    QImage img(width, qMax(1, inner), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (const auto& [bx, bw] : bars) p.fillRect(bx, 0, bw, y2, Qt::black);
    p.setFont(pic->font());
    p.setPen(Qt::black);
    // Centred horizontally; the baseline sits a quarter of a text height below the bars, plus the
    // ascent.
    p.drawText(QPointF((width - tw) / 2.0, y2 + 0.25 * th + fm.ascent()), text);
    p.end();

    // The label's frame (its width minus its contents width) is added so the contents area is
    // exactly as wide as the drawing.
    pic->setFixedWidth(width + pic->width() - pic->contentsRect().width());
    pic->setPixmap(QPixmap::fromImage(img));
    QClipboard* clip = QGuiApplication::clipboard();
    // Cleared first so the clipboard holds only this image afterwards.
    clip->clear();
    clip->setImage(img);
}

} // namespace orv
