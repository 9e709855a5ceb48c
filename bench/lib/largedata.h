#pragma once
#include "benchkit.h"
#include "generator.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/screen.h"
#include "server.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

// The data of a large headquarters for a bench, on SQLite data files or, with ORVELA_BENCH_PGHOST, on a database
// of that server made for the run: generated (ORVELA_BENCH_SCALE=<fraction> of the sizes, a quick trial) unless
// kept from an earlier run. ORVELA_BENCH_SQLITEDIR=<folder> keeps the SQLite files there (generated when the
// folder has none); ORVELA_BENCH_KEEP=1 keeps the server's database at the end, ORVELA_BENCH_PGDATABASE=<name>
// uses a kept one as it is. A database made here is dropped at the end.
namespace orv::bench {

class LargeData {
public:
    // What a bench generates on the 30 sectors and 600 congregations made first; `sized` gives a full size
    // at the scale of the run.
    using Generate = std::function<void(Generator& g, const std::function<int(int full)>& sized)>;
    // `probe`: a table the generation fills, empty in a folder that holds no data yet.
    LargeData(const Generate& tables, const QString& probe)
        : m_server(!qEnvironmentVariable("ORVELA_BENCH_PGHOST").isEmpty())
    {
        const auto generate = [&tables] {
            bool ok = false;
            const double given = qEnvironmentVariable("ORVELA_BENCH_SCALE").toDouble(&ok);
            const double scale = ok && given > 0 ? given : 1.0;
            QElapsedTimer took;
            took.start();
            // Generating and analysing take longer than a screen's statement may.
            Settings::instance().set("pg_timeout", "600");
            Generator g;
            g.sectors(30);
            g.congregations(600);
            tables(g, [scale](int full) { return std::max(1, int(full * scale)); });
            settle(); // as the server's autovacuum would soon: its index-only reads need the visibility map
            Settings::instance().set("pg_timeout", "");
            std::printf("generated at scale %g in %.0f s\n", scale, took.nsecsElapsed() / 1e9);
        };
        if (!m_server) {
            std::printf("no ORVELA_BENCH_PGHOST: the steps on SQLite data files\n");
            const QString kept = qEnvironmentVariable("ORVELA_BENCH_SQLITEDIR");
            if (!kept.isEmpty()) {
                db::closeAll();
                Settings::instance().set("data_root", kept);
            }
            setScreenBoxText("frmlogin", "TXTNOME", "BENCH");
            if (kept.isEmpty() || db::scalar(DataFile::Main, "SELECT count(*) FROM " + probe).toInt() == 0) generate();
            else std::printf("the data of %s, as they are\n", qPrintable(kept));
            db::refreshStatistics(DataFile::Main); // as the next start of the program does
            m_ready = true;
            return;
        }
        m_kept = qEnvironmentVariable("ORVELA_BENCH_PGDATABASE");
        m_database = m_kept.isEmpty() ? QString("orvela_bench_%1").arg(QCoreApplication::applicationPid()) : m_kept;
        if (m_kept.isEmpty() && !adminExec("CREATE DATABASE " + m_database +
                                           " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"))
            return;
        m_ready = true;
        useServerDatabase(m_database);
        setScreenBoxText("frmlogin", "TXTNOME", "BENCH");
        if (m_kept.isEmpty()) generate();
        else std::printf("the data of database %s, as they are\n", qPrintable(m_database));
        // A database of an older program gets its server's helpers and indexes here, once.
        QElapsedTimer opened;
        opened.start();
        db::open(DataFile::Main);
        std::printf("data opened in %.1f s\n", opened.nsecsElapsed() / 1e9);
    }
    ~LargeData()
    {
        unloadAll();
        if (!m_server || !m_ready) return;
        db::closeAll();
        if (!m_kept.isEmpty()) return;
        if (qEnvironmentVariable("ORVELA_BENCH_KEEP").isEmpty())
            adminExec("DROP DATABASE " + m_database + " WITH (FORCE)");
        else
            std::printf("kept the database %s (ORVELA_BENCH_PGDATABASE=%s uses it again)\n", qPrintable(m_database),
                        qPrintable(m_database));
    }
    LargeData(const LargeData&) = delete;
    LargeData& operator=(const LargeData&) = delete;

    bool server() const { return m_server; }
    // False when the server's database could not be made (said on stderr).
    bool ready() const { return m_ready; }

private:
    bool m_server;
    bool m_ready = false;
    QString m_kept, m_database;
};

} // namespace orv::bench
