#pragma once
#include "benchkit.h"
#include "platform/os/settings.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

// What a bench on the PostgreSQL server of ORVELA_BENCH_PGHOST needs besides the screens: statements run
// as the server's administrator, and a prompter that shows the messages a step should not have given.
namespace orv::bench {

// Questions answered Yes; any other message is an error of a step, shown on stderr.
class LoudPrompter : public YesPrompter {
public:
    int message(const QString& text, Buttons b, Icon i, const QString& title) override
    {
        if (b == Buttons::Ok) std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return YesPrompter::message(text, b, i, title);
    }
};

// A statement on the server's database "postgres" (CREATE DATABASE, DROP DATABASE); false, said on
// stderr, when it fails.
inline bool adminExec(const QString& sql)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "bench-admin");
        db.setHostName(qEnvironmentVariable("ORVELA_BENCH_PGHOST"));
        if (!qEnvironmentVariable("ORVELA_BENCH_PGPORT").isEmpty())
            db.setPort(qEnvironmentVariable("ORVELA_BENCH_PGPORT").toInt());
        db.setUserName(qEnvironmentVariable("ORVELA_BENCH_PGUSER"));
        db.setDatabaseName("postgres");
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok) std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        } else std::fprintf(stderr, "server: %s\n", qPrintable(db.lastError().text()));
    }
    QSqlDatabase::removeDatabase("bench-admin");
    return ok;
}

// The program's settings pointed at a database of the bench's server.
inline void useServerDatabase(const QString& database)
{
    Settings& s = Settings::instance();
    s.set("database", "postgresql");
    s.set("pg_host", qEnvironmentVariable("ORVELA_BENCH_PGHOST"));
    s.set("pg_port", qEnvironmentVariable("ORVELA_BENCH_PGPORT"));
    s.set("pg_user", qEnvironmentVariable("ORVELA_BENCH_PGUSER"));
    s.set("pg_database", database);
}

} // namespace orv::bench
