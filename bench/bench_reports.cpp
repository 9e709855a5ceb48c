// Report engine against a bare SQLite read of the same rows:
//   bench_reports            runs every case, each in child processes, and prints a table
//   bench_reports --keep DIR leaves the data and PDFs in DIR
// A case alone: bench_reports --case list|layout|image|preview ROWS DIR
//   list: the whole report to a PDF; layout: pages laid out without painting; image: every page
//   painted on a screen image; preview: the preview window up to its first page shown.
#include "lib/benchkit.h"
#include "lib/lancamentos.h"
#include "lib/measure.h"
#include "platform/db/database.h"
#include "platform/os/machine.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/report/layout.h"
#include <QPainter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QAction>
#include <QMap>
#include <QProcess>
#include <QSqlDriver>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#ifdef ORVELA_BENCH_CAIRO
#include <cairo-pdf.h>
#include <cairo.h>
#endif

using namespace orv;

namespace {

long maxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QString bareSql(int limit)
{
    return QString("SELECT numlanc, codcon, datalanc, historico, valor FROM bench_lanc ORDER BY datalanc, rowid%1")
        .arg(limit > 0 ? " LIMIT " + QString::number(limit) : QString());
}

// The same rows stepped straight on the SQLite handle, every value's text taken.
double bareSqlite(int limit)
{
    QElapsedTimer timer;
    timer.start();
    const QVariant h = db::open(DataFile::Main).driver()->handle();
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, bareSql(limit).toUtf8().constData(), -1, &st, nullptr);
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 5; ++i) {
            (void)sqlite3_column_text(st, i);
            bytes += sqlite3_column_bytes(st, i);
        }
    sqlite3_finalize(st);
    if (bytes == 0) std::fprintf(stderr, "no rows\n");
    return timer.nsecsElapsed() / 1e6;
}

// The same rows as the report reads them through Qt SQL, every value taken as text.
double bareRead(int limit)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(db::open(DataFile::Main));
    q.setForwardOnly(true);
    q.exec(bareSql(limit));
    qint64 chars = 0;
    while (q.next())
        for (int i = 0; i < 5; ++i) chars += q.value(i).toString().size();
    if (chars == 0) std::fprintf(stderr, "no rows\n");
    return timer.nsecsElapsed() / 1e6;
}

#ifdef ORVELA_BENCH_CAIRO
// A reference PDF writer for the list case: the rows read and formatted as the report does, each
// cell placed as the report's layout places it (right-aligned cells measured), 58 rows a page
// under a title and over a page number, the font embedded and the content compressed, through
// cairo's PDF surface. It shows what writing the same pages costs outside Qt's PDF writer. Its
// text goes through cairo's simple text call, cell by cell (cairo_show_text, which looks each
// character up again), or with fastText through cairo's fast text path: each character's glyph and
// advance looked up once, every row drawn as one run of glyphs (cairo_show_glyphs), as the report's
// layout draws a row through Qt; the texts are not shaped, as there.
int cairoPdf(const report::Prepared& report, const QString& path, bool fastText)
{
    const report::Definition& def = report.definition();
    const double pageW = 11906 / 20.0, pageH = 16838 / 20.0, margin = 36, pad = 3, line = 12.6;
    double total = 0;
    for (const report::Column& c : def.columns) total += c.width;
    QList<double> colX, colW;
    QList<int> index;
    double x = margin;
    for (const report::Column& c : def.columns) {
        colX << x;
        colW << (pageW - 2 * margin) * c.width / total;
        x += colW.last();
        index << int(report.fields().indexOf(c.field));
    }
    cairo_surface_t* surface = cairo_pdf_surface_create(path.toUtf8().constData(), pageW, pageH);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    struct Glyph {
        unsigned long index;
        double advance;
    };
    QHash<char32_t, Glyph> known;
    const auto glyphOf = [&](char32_t c) {
        const auto it = known.constFind(c);
        if (it != known.cend()) return *it;
        const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
        cairo_glyph_t* g = nullptr;
        int n = 0;
        Glyph out{0, 0};
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.constData(), int(utf8.size()), &g, &n, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS &&
            n > 0) {
            cairo_text_extents_t e;
            cairo_scaled_font_glyph_extents(font, g, 1, &e);
            out = {g[0].index, e.x_advance};
        }
        cairo_glyph_free(g);
        known.insert(c, out);
        return out;
    };
    std::vector<cairo_glyph_t> run;
    // A text at (x, y): drawn at once, or added to the run of glyphs drawn by flush().
    const auto text = [&](const QString& t, double tx, double y) {
        if (!fastText) {
            cairo_move_to(cr, tx, y);
            cairo_show_text(cr, t.toUtf8().constData());
            return;
        }
        for (char32_t c : t.toUcs4()) {
            const Glyph g = glyphOf(c);
            run.push_back({g.index, tx, y});
            tx += g.advance;
        }
    };
    const auto flush = [&] {
        if (!run.empty()) cairo_show_glyphs(cr, run.data(), int(run.size()));
        run.clear();
    };
    const auto width = [&](const QString& t) {
        if (fastText) {
            double w = 0;
            for (char32_t c : t.toUcs4()) w += glyphOf(c).advance;
            return w;
        }
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.toUtf8().constData(), &e);
        return e.x_advance;
    };
    report::Rows rows(report);
    int pages = 0, row = 0;
    auto pageTop = [&] {
        ++pages;
        text(def.title, margin, margin + 12);
        text(QString("Página %1").arg(pages), pageW - margin - 40, pageH - margin);
        flush();
    };
    while (rows.next()) {
        if (row % 58 == 0) {
            if (row) cairo_show_page(cr);
            pageTop();
        }
        const double y = margin + 60 + (row % 58) * line;
        for (int i = 0; i < def.columns.size(); ++i) {
            const QString t = report::formatValue(rows.value(index[i]), def.columns[i].format);
            text(t, def.columns[i].alignRight ? colX[i] + colW[i] - pad - width(t) : colX[i] + pad, y);
        }
        flush();
        ++row;
    }
    if (row == 0) pageTop();
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return pages;
}
#endif

// Pages turned in the preview window as a user turns them: the window shown and its first page
// painted, "Próxima" pressed 15 times, "Última", then "Anterior" 15 times from there; each press
// timed until the page image is painted. Gives the medians and worst of "Próxima" and "Anterior"
// and the other two once.
struct Paging {
    double shown = 0, next = 0, nextWorst = 0, last = 0, previous = 0, previousWorst = 0;
    int pages = 0;
};

Paging pageThrough(const report::Prepared& report)
{
    Paging out;
    // The process's first window and fonts are set up once, as in the program before any report.
    {
        report::Preview warm(report, "Lançamentos");
        warm.resize(1200, 900);
        bench::PaintWatch shown;
        warm.installEventFilter(&shown);
        warm.show();
        while (!shown.painted) QCoreApplication::processEvents();
    }
    QElapsedTimer timer;
    timer.start();
    auto* preview = new report::Preview(report, "Lançamentos");
    preview->resize(1200, 900);
    bench::PaintWatch shown;
    preview->installEventFilter(&shown);
    preview->show();
    while (!shown.painted) QCoreApplication::processEvents();
    out.shown = timer.nsecsElapsed() / 1e6;
    QLabel* image = nullptr;
    for (QLabel* l : preview->findChildren<QLabel*>())
        if (!l->pixmap().isNull()) image = l;
    QHash<QString, QAction*> keys;
    for (QAction* a : preview->findChildren<QAction*>()) keys.insert(a->text(), a);
    // A key pressed until its page is painted; a key that turns no page (past either end) is not timed.
    const auto press = [&](const QString& key, std::vector<double>& into) {
        bench::PaintWatch painted;
        painted.anyWidget = true;
        image->installEventFilter(&painted);
        const int before = preview->currentPage();
        const double ms = bench::timeOnce([&] {
            keys.value(key)->trigger();
            if (preview->currentPage() == before) return;
            QElapsedTimer waited;
            waited.start();
            while (!painted.painted && waited.elapsed() < 2000) QCoreApplication::processEvents();
        });
        image->removeEventFilter(&painted);
        if (preview->currentPage() != before) into.push_back(ms);
    };
    std::vector<double> next, previous, last;
    for (int i = 0; i < 15; ++i) press("Próxima", next);
    press("Última", last);
    out.last = last.empty() ? 0 : last.front();
    out.pages = preview->pageCount();
    for (int i = 0; i < 15; ++i) press("Anterior", previous);
    const bench::Timing n = bench::timingOf(next), p = bench::timingOf(previous);
    out.next = n.median, out.nextWorst = n.worst, out.previous = p.median, out.previousWorst = p.worst;
    delete preview;
    return out;
}

int runCase(const QString& kind, int rows, const QString& dir)
{
    Settings::instance().load(QDir(dir).filePath("orvela.ini"));
    Settings::instance().set("data_root", dir);
    Settings::instance().set("print_to_pdf", "true");
    bench::makeLancamentos(rows);
    db::closeAll();
    const long rssBefore = maxRssKb();
    const report::Prepared report =
        report::Prepared::make(report::Definition::parse(bench::kLancamentos, "Rellanc"), "");
    QElapsedTimer timer;
    double bare = 0, engine = 0;
    int pages = 0;
    const double direct = bareSqlite(kind == "preview" || kind == "paging" ? 60 : 0);
    db::closeAll();
    if (kind == "layout") { // the rows laid out on pages, nothing painted
        bare = bareRead(0);
        timer.start();
        report::Layout layout(report, QSizeF(11906, 16838), "X");
        report::Layout::State st;
        report::Rows r(report);
        for (bool more = true; more; ++pages) more = layout.paintPage(nullptr, r, st);
        engine = timer.nsecsElapsed() / 1e6;
    } else if (kind == "image") { // every page painted on a screen image
        bare = bareRead(0);
        timer.start();
        report::Layout layout(report, QSizeF(11906, 16838), "X");
        report::Layout::State st;
        report::Rows r(report);
        QImage img(794, 1123, QImage::Format_RGB32);
        for (bool more = true; more; ++pages) {
            QPainter p(&img);
            p.scale(96 / 1440.0, 96 / 1440.0);
            more = layout.paintPage(&p, r, st);
        }
        engine = timer.nsecsElapsed() / 1e6;
    } else if (kind == "list") {
        bare = bareRead(0);
        timer.start();
        const QString path = QDir(dir).filePath(QString("lista-%1.pdf").arg(rows));
        report::writePdf(report, path, "Lançamentos");
        engine = timer.nsecsElapsed() / 1e6;
        QProcess info;
        info.start("pdfinfo", {path});
        info.waitForFinished();
        for (const QString& l : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
            if (l.startsWith("Pages:")) pages = l.mid(6).trimmed().toInt();
#ifdef ORVELA_BENCH_CAIRO
    } else if (kind == "cairo") { // the same rows and texts on the same pages through cairo's PDF writer
        bare = bareRead(0);
        timer.start();
        pages = cairoPdf(report, QDir(dir).filePath(QString("cairo-%1.pdf").arg(rows)), false);
        engine = timer.nsecsElapsed() / 1e6;
    } else if (kind == "glyphs") { // the same through cairo's fast text path
        bare = bareRead(0);
        timer.start();
        pages = cairoPdf(report, QDir(dir).filePath(QString("glyphs-%1.pdf").arg(rows)), true);
        engine = timer.nsecsElapsed() / 1e6;
#endif
    } else if (kind == "paging") { // pages turned in the preview window, as a user turns them
        const Paging p = pageThrough(report);
        const double all = bareSqlite(0);
        std::printf("paging %d %.1f %.1f %.1f %.1f %.1f %.1f %.1f %d %.1f %ld\n", rows, direct, p.shown, p.next,
                    p.nextWorst, p.last, p.previous, p.previousWorst, p.pages, all, maxRssKb() - rssBefore);
        return 0;
    } else {
        bare = bareRead(60); // about one page of rows
        timer.start();
        report::Preview preview(report, "Lançamentos");
        engine = timer.nsecsElapsed() / 1e6;
        pages = 1;
        preview.renderPage(1, 96).save(QDir(dir).filePath(QString("previa-%1.png").arg(rows)));
    }
    std::printf("%s %d %.1f %.1f %d %ld %.1f\n", qPrintable(kind), rows, bare, engine, pages, maxRssKb() - rssBefore,
                direct);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    orv::keepFreedMemory(); // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == "--case") return runCase(args[2], args[3].toInt(), args[4]);

    QTemporaryDir tmp;
    const QString dir = args.size() == 3 && args[1] == "--keep" ? args[2] : tmp.path();
    QDir().mkpath(dir);
    std::printf(
        "| case | rows | bare read, SQLite (ms) | bare read, Qt SQL (ms) | report (ms) | pages | report / Qt SQL "
        "read | ms per page | peak memory growth (MB) |\n|---|---|---|---|---|---|---|---|---|\n");
    // Each case three times, each in a fresh process; the medians are shown.
    const struct {
        const char* kind;
        int rows;
    } cases[] = {{"list", 10000},     {"list", 100000},  {"layout", 10000}, {"image", 10000},  {"preview", 10000},
                 {"preview", 100000},
#ifdef ORVELA_BENCH_CAIRO
                 {"cairo", 10000},    {"cairo", 100000}, {"glyphs", 10000}, {"glyphs", 100000}
#endif
    };
    struct Result {
        double direct, bare, engine;
        int pages;
    };
    QMap<QString, Result> results;
    for (const auto& c : cases) {
        QList<double> direct, bare, engine;
        int pages = 0;
        double memory = 0;
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            child.start(args[0], {"--case", c.kind, QString::number(c.rows),
                                  QDir(dir).filePath(QString("%1-%2").arg(c.kind).arg(c.rows))});
            child.waitForFinished(-1);
            const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
            if (f.size() < 7) {
                std::printf("| %s | %d | failed: %s |\n", c.kind, c.rows, child.readAllStandardError().constData());
                break;
            }
            bare << f[2].toDouble();
            engine << f[3].toDouble();
            pages = f[4].toInt();
            memory = qMax(memory, f[5].toDouble() / 1024.0);
            direct << f[6].toDouble();
        }
        if (bare.size() < 3) continue;
        std::sort(direct.begin(), direct.end());
        std::sort(bare.begin(), bare.end());
        std::sort(engine.begin(), engine.end());
        std::printf("| %s | %d | %.1f | %.1f | %.1f | %d | %.1f | %.2f | %.1f |\n", c.kind, c.rows, direct[1], bare[1],
                    engine[1], pages, engine[1] / bare[1], engine[1] / qMax(1, pages), memory);
        std::fflush(stdout);
        results[QString("%1-%2").arg(c.kind).arg(c.rows)] = {direct[1], bare[1], engine[1], pages};
    }

    bench::Table t;
    for (int rows : {10000, 100000}) {
        const auto key = QString("list-%1").arg(rows);
        if (!results.contains(key)) continue;
        const Result r = results[key];
        t.add(QString("%1 rows to PDF, ms per page (%2 pages)").arg(rows).arg(r.pages), r.engine / r.pages,
              r.direct / r.pages, "at most 1.5 ms", r.engine / r.pages <= 1.5);
        if (rows == 10000)
            t.add("10000 rows to PDF, whole report", r.engine, r.direct, "about 250 ms", r.engine <= 260);
    }
    for (int rows : {10000, 100000}) {
        const auto key = QString("preview-%1").arg(rows);
        if (!results.contains(key)) continue;
        const Result r = results[key];
        t.add(QString("preview of %1 rows, first page shown").arg(rows), r.engine, r.direct, "under 100 ms",
              r.engine < 100);
    }
    for (int rows : {10000, 100000}) {
        const auto qt = QString("list-%1").arg(rows), ref = QString("cairo-%1").arg(rows);
        if (!results.contains(qt) || !results.contains(ref)) continue;
        const Result q = results[qt], c = results[ref];
        t.add(QString("%1 rows to PDF, ms per page, beside cairo's PDF writer").arg(rows), q.engine / q.pages,
              c.engine / c.pages, "(reference writer)", true);
    }
    for (int rows : {10000, 100000}) {
        const auto qt = QString("list-%1").arg(rows), ref = QString("glyphs-%1").arg(rows);
        if (!results.contains(qt) || !results.contains(ref)) continue;
        const Result q = results[qt], c = results[ref];
        t.add(QString("%1 rows to PDF, ms per page, beside cairo's fast text path").arg(rows), q.engine / q.pages,
              c.engine / c.pages, "(reference writer)", true);
    }
    if (results.contains("image-10000")) {
        const Result r = results["image-10000"];
        t.add("10000 rows painted on screen images, ms per page", r.engine / r.pages, r.direct / r.pages, "", true);
    }
    t.print("The report goals", "the bare read of the same rows straight on SQLite (all rows; the preview: 60)");

    // Pages turned in the preview window, each size three times in fresh processes (medians).
    bench::Table paging;
    for (int rows : {1000, 10000, 100000}) {
        QList<QList<double>> runs;
        int pages = 0;
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            child.start(args[0], {"--case", "paging", QString::number(rows),
                                  QDir(dir).filePath(QString("paging-%1").arg(rows))});
            child.waitForFinished(-1);
            const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
            if (f.size() < 12) {
                std::printf("paging %d failed: %s\n", rows, child.readAllStandardError().constData());
                break;
            }
            QList<double> v;
            for (int i = 2; i < 12; ++i) v << f[i].toDouble();
            pages = f[9].toInt();
            runs << v;
        }
        if (runs.size() < 3) continue;
        const auto med = [&runs](int i) {
            QList<double> x{runs[0][i], runs[1][i], runs[2][i]};
            std::sort(x.begin(), x.end());
            return x[1];
        };
        // v: 0 one page read bare, 1 shown, 2 next, 3 next worst, 4 last, 5 previous, 6 previous worst,
        // 7 pages, 8 every row read bare, 9 memory
        const QString n = QString::number(rows);
        paging.add("preview of " + n + " rows: window shown, first page painted", med(1), med(0), "under 300 ms",
                   med(1) < 300);
        paging.add("  \"Próxima\" (median of 15; worst " + QString::number(med(3), 'f', 1) + ")", med(2), med(0),
                   "under 100 ms", med(3) < 100);
        paging.add("  \"Última\" (" + QString::number(pages) + " pages)", med(4), med(8),
                   rows >= 100000 ? "under 1 s" : "under 300 ms", med(4) < (rows >= 100000 ? 1000 : 300));
        paging.add("  \"Anterior\" from the last (median of 15; worst " + QString::number(med(6), 'f', 1) + ")", med(5),
                   med(0), "under 100 ms", med(6) < 100);
        paging.add("  peak memory growth (MB)", med(9) / 1024.0, 0, "flat", true);
    }
    paging.print("Turning the preview's pages",
                 "the bare read straight on SQLite of one page of rows (60); for \"Última\", of every row");
    return 0;
}
