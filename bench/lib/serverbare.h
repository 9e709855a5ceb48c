#pragma once
#include "platform/db/pgsql.h"
#include "server.h"
#include "platform/os/settings.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// Statements replayed on the data server through libpq alone, on a connection of their own, every
// value of every row read: the baseline of a step of a bench on the server (what the program's own
// statements cost the server and the socket, without the program). libpq is the one the Qt driver
// loads, reached at run time as the program reaches it.
namespace orv::bench {

// The server numbers a statement's values: each ? outside a quoted text becomes $1, $2, ...
inline QString numberedValues(const QString& sql)
{
    int n = 0;
    QString numbered;
    bool quoted = false;
    for (QChar c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) numbered += "$" + QString::number(++n);
        else numbered += c;
    }
    return numbered;
}

class ServerBare {
public:
    // The server of ORVELA_BENCH_PGHOST / _PGPORT / _PGUSER, the database named, the data file's schema.
    explicit ServerBare(const QString& database, const QString& schema = "main")
    {
        load();
        QString info = "dbname=" + database + " application_name=bench";
        if (!qEnvironmentVariable("ORVELA_BENCH_PGHOST").isEmpty())
            info += " host=" + qEnvironmentVariable("ORVELA_BENCH_PGHOST");
        if (!qEnvironmentVariable("ORVELA_BENCH_PGPORT").isEmpty())
            info += " port=" + qEnvironmentVariable("ORVELA_BENCH_PGPORT");
        if (!qEnvironmentVariable("ORVELA_BENCH_PGUSER").isEmpty())
            info += " user=" + qEnvironmentVariable("ORVELA_BENCH_PGUSER");
        m_conn = m_pq.connectdb(info.toUtf8().constData());
        if (m_pq.status(m_conn) != 0) fail("connection");
        // As the program's connections: its schema first, generic plans.
        run(QString("SET search_path = \"%1\", orvela, pg_catalog").arg(schema));
        run("SET plan_cache_mode = force_generic_plan");
    }
    ~ServerBare() { m_pq.finish(m_conn); }
    ServerBare(const ServerBare&) = delete;
    ServerBare& operator=(const ServerBare&) = delete;

    // Runs a statement written as the program writes it (SQLite's words, ? for each value, which
    // are given as text); returns the rows read.
    int run(const QString& sql, const QList<QByteArray>& values = {})
    {
        const QByteArray text = numberedValues(db::pg::translate(sql)).toUtf8();
        std::vector<const char*> v;
        for (const QByteArray& b : values) v.push_back(b.constData());
        void* r = m_pq.execParams(m_conn, text.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        const int status = m_pq.resultStatus(r);
        if (status != 1 && status != 2) { // PGRES_COMMAND_OK, PGRES_TUPLES_OK
            std::fprintf(stderr, "%s\n", text.constData());
            m_pq.clear(r);
            fail("statement");
        }
        const int rows = m_pq.ntuples(r), cols = m_pq.nfields(r);
        volatile size_t bytes = 0;
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) bytes = bytes + m_pq.getlength(r, i, c) + *m_pq.getvalue(r, i, c);
        m_pq.clear(r);
        return rows;
    }

    // Statements as they stand, several in one round trip (no values; each its own transaction unless
    // the text says BEGIN ... COMMIT).
    void script(const QString& sql)
    {
        void* r = m_pq.exec(m_conn, sql.toUtf8().constData());
        const int status = m_pq.resultStatus(r);
        m_pq.clear(r);
        if (status != 1 && status != 2) fail("script");
    }

    // A statement outside any database (to make or drop one): on the server's "postgres" database.
    static void admin(const QString& sql)
    {
        const QString database = "postgres";
        ServerBare a(database, "public");
        a.run(sql);
    }

private:
    struct Pq {
        void* (*connectdb)(const char*) = nullptr;
        int (*status)(const void*) = nullptr;
        void* (*execParams)(void*, const char*, int, const unsigned*, const char* const*, const int*, const int*,
                            int) = nullptr;
        void* (*exec)(void*, const char*) = nullptr;
        int (*resultStatus)(const void*) = nullptr;
        int (*ntuples)(const void*) = nullptr;
        int (*nfields)(const void*) = nullptr;
        char* (*getvalue)(const void*, int, int) = nullptr;
        int (*getlength)(const void*, int, int) = nullptr;
        void (*clear)(void*) = nullptr;
        char* (*errorMessage)(const void*) = nullptr;
        void (*finish)(void*) = nullptr;
    };
    void load()
    {
        void* lib = dlopen("libpq.so.5", RTLD_LAZY);
        if (!lib) {
            std::fprintf(stderr, "libpq.so.5 is not installed\n");
            std::exit(1);
        }
        const auto get = [lib](auto& f, const char* name) {
            f = reinterpret_cast<std::decay_t<decltype(f)>>(dlsym(lib, name));
        };
        get(m_pq.connectdb, "PQconnectdb");
        get(m_pq.status, "PQstatus");
        get(m_pq.execParams, "PQexecParams");
        get(m_pq.exec, "PQexec");
        get(m_pq.resultStatus, "PQresultStatus");
        get(m_pq.ntuples, "PQntuples");
        get(m_pq.nfields, "PQnfields");
        get(m_pq.getvalue, "PQgetvalue");
        get(m_pq.getlength, "PQgetlength");
        get(m_pq.clear, "PQclear");
        get(m_pq.errorMessage, "PQerrorMessage");
        get(m_pq.finish, "PQfinish");
    }
    [[noreturn]] void fail(const char* what)
    {
        std::fprintf(stderr, "server %s: %s\n", what, m_pq.errorMessage(m_conn));
        std::exit(1);
    }
    Pq m_pq;
    void* m_conn = nullptr;
};

} // namespace orv::bench
