// Report engine against a bare SQLite read of the same rows:
//   bench_reports            runs every case, each in child processes, and prints a table
//   bench_reports --keep DIR leaves the data and PDFs in DIR
// A case alone: bench_reports --case list|layout|image|preview ROWS DIR
//   list: the whole report to a PDF; layout: pages laid out without painting; image: every page
//   painted on a screen image; preview: the preview window up to its first page shown.
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/report/layout.h"
#include <QPainter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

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

// The same rows as the report reads them, every value taken as text.
double bareRead(int limit)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(db::open(DataFile::Main));
    q.setForwardOnly(true);
    q.exec(QString("SELECT numlanc, codcon, datalanc, historico, valor FROM bench_lanc ORDER BY datalanc, rowid%1")
               .arg(limit > 0 ? " LIMIT " + QString::number(limit) : QString()));
    qint64 chars = 0;
    while (q.next())
        for (int i = 0; i < 5; ++i) chars += q.value(i).toString().size();
    if (chars == 0) std::fprintf(stderr, "no rows\n");
    return timer.nsecsElapsed() / 1e6;
}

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
    } else {
        bare = bareRead(60); // about one page of rows
        timer.start();
        report::Preview preview(report, "Lançamentos");
        engine = timer.nsecsElapsed() / 1e6;
        pages = 1;
        preview.renderPage(1, 96).save(QDir(dir).filePath(QString("previa-%1.png").arg(rows)));
    }
    std::printf("%s %d %.1f %.1f %d %ld\n", qPrintable(kind), rows, bare, engine, pages, maxRssKb() - rssBefore);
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
    std::printf("| case | rows | bare SQLite read (ms) | report (ms) | pages | report / bare | "
                "(report - 3 x bare) per page (ms) | peak memory growth (MB) |\n|---|---|---|---|---|---|---|---|\n");
    // Each case three times, each in a fresh process; the medians are shown.
    const struct { const char* kind; int rows; } cases[] = {{"list", 10000}, {"list", 100000}, {"layout", 10000},
                                                            {"image", 10000}, {"preview", 10000}, {"preview", 100000}};
    for (const auto& c : cases) {
        QList<double> bare, engine;
        int pages = 0;
        double memory = 0;
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            child.start(args[0], {"--case", c.kind, QString::number(c.rows),
                                  QDir(dir).filePath(QString("%1-%2").arg(c.kind).arg(c.rows))});
            child.waitForFinished(-1);
            const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
            if (f.size() < 6) {
                std::printf("| %s | %d | failed: %s |\n", c.kind, c.rows, child.readAllStandardError().constData());
                break;
            }
            bare << f[2].toDouble();
            engine << f[3].toDouble();
            pages = f[4].toInt();
            memory = qMax(memory, f[5].toDouble() / 1024.0);
        }
        if (bare.size() < 3) continue;
        std::sort(bare.begin(), bare.end());
        std::sort(engine.begin(), engine.end());
        std::printf("| %s | %d | %.1f | %.1f | %d | %.1f | %.2f | %.1f |\n", c.kind, c.rows, bare[1], engine[1], pages,
                    engine[1] / bare[1], (engine[1] - 3 * bare[1]) / qMax(1, pages), memory);
        std::fflush(stdout);
    }
    return 0;
}
