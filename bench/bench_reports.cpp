// Report engine against a bare SQLite read of the same rows:
//   bench_reports            runs every case, each in child processes, and prints a table
//   bench_reports --keep DIR leaves the data and PDFs in DIR
// A case alone: bench_reports --case list|layout|image|preview ROWS DIR
//   list: the whole report to a PDF; layout: pages laid out without painting; image: every page
//   painted on a screen image; preview: the preview window up to its first page shown.
#include "lib/measure.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/report/layout.h"
#include <QPainter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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

const char* kDefinition = R"(
title:   Lançamentos
source:  bench_lanc
sort:    datalanc
column:  numlanc   | Nº          | 8  | integer
column:  codcon    | Congregação | 8  | integer
column:  datalanc  | Data        | 10 | date
column:  historico | Histórico   | 40
column:  valor     | Valor       | 12 | amount
total:   count
total:   sum valor
)";

long maxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void makeRows(int n)
{
    db::execute(DataFile::Main, "DROP TABLE IF EXISTS bench_lanc");
    db::execute(DataFile::Main, "CREATE TABLE bench_lanc (numlanc INTEGER PRIMARY KEY, codcon INTEGER, datalanc TEXT, "
                                "historico TEXT COLLATE PTBR, valor TEXT) STRICT");
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "INSERT INTO bench_lanc VALUES (?, ?, ?, ?, ?)");
    const QDate base(2005, 1, 1);
    for (int i = 1; i <= n; ++i) {
        q.raw().addBindValue(i);
        q.raw().addBindValue(i % 97 + 1);
        q.raw().addBindValue(base.addDays((i * 7919) % 3650).toString(Qt::ISODate));
        q.raw().addBindValue(QString("Lançamento número %1 da congregação %2").arg(i).arg(i % 97 + 1));
        q.raw().addBindValue(QString("%1,%2").arg(i % 5000).arg(i % 100, 2, 10, QChar('0')));
        q.exec();
    }
    t.commit();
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
// cairo's PDF surface. It shows what writing the same pages costs outside Qt's PDF writer.
int cairoPdf(const report::Prepared& report, const QString& path)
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
    report::Rows rows(report);
    int pages = 0, row = 0;
    auto pageTop = [&] {
        ++pages;
        cairo_move_to(cr, margin, margin + 12);
        cairo_show_text(cr, def.title.toUtf8().constData());
        cairo_move_to(cr, pageW - margin - 40, pageH - margin);
        cairo_show_text(cr, QString("Página %1").arg(pages).toUtf8().constData());
    };
    while (rows.next()) {
        if (row % 58 == 0) {
            if (row) cairo_show_page(cr);
            pageTop();
        }
        const double y = margin + 60 + (row % 58) * line;
        for (int i = 0; i < def.columns.size(); ++i) {
            const QByteArray text = report::formatValue(rows.value(index[i]), def.columns[i].format).toUtf8();
            double tx = colX[i] + pad;
            if (def.columns[i].alignRight) {
                cairo_text_extents_t e;
                cairo_text_extents(cr, text.constData(), &e);
                tx = colX[i] + colW[i] - pad - e.x_advance;
            }
            cairo_move_to(cr, tx, y);
            cairo_show_text(cr, text.constData());
        }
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

int runCase(const QString& kind, int rows, const QString& dir)
{
    Settings::instance().load(QDir(dir).filePath("orvela.ini"));
    Settings::instance().set("data_root", dir);
    Settings::instance().set("print_to_pdf", "true");
    makeRows(rows);
    db::closeAll();
    const long rssBefore = maxRssKb();
    const report::Prepared report = report::Prepared::make(report::Definition::parse(kDefinition, "Rellanc"), "");
    QElapsedTimer timer;
    double bare = 0, engine = 0;
    int pages = 0;
    const double direct = bareSqlite(kind == "preview" ? 60 : 0);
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
        pages = cairoPdf(report, QDir(dir).filePath(QString("cairo-%1.pdf").arg(rows)));
        engine = timer.nsecsElapsed() / 1e6;
#endif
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
    } cases[] = {{"list", 10000},  {"list", 100000},   {"layout", 10000},
                 {"image", 10000}, {"preview", 10000}, {"preview", 100000},
#ifdef ORVELA_BENCH_CAIRO
                 {"cairo", 10000}, {"cairo", 100000}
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
    if (results.contains("image-10000")) {
        const Result r = results["image-10000"];
        t.add("10000 rows painted on screen images, ms per page", r.engine / r.pages, r.direct / r.pages, "", true);
    }
    t.print("The report goals", "the bare read of the same rows straight on SQLite (all rows; the preview: 60)");
    return 0;
}
