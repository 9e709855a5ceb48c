#pragma once
#include "benchkit.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <cstdio>

// The baseline of a screen's step: the statements it runs, replayed bare on the engine of the run.
namespace orv::bench {

// A statement replayed on the server as it is, on a plain connection of its own: its values bound,
// every row read.
class Replay {
public:
    Replay() : m_server(db::engine() == db::Engine::Postgres)
    {
        if (!m_server) return;
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "bench-replay");
        const Settings& s = Settings::instance();
        db.setHostName(s.value("pg_host"));
        if (!s.value("pg_port").isEmpty()) db.setPort(s.value("pg_port").toInt());
        db.setUserName(s.value("pg_user"));
        db.setDatabaseName(s.value("pg_database"));
        if (!db.open()) std::fprintf(stderr, "replay: %s\n", qPrintable(db.lastError().text()));
        QSqlQuery(db).exec("SET search_path = main, orvela, pg_catalog");
    }
    ~Replay()
    {
        if (m_server) QSqlDatabase::removeDatabase("bench-replay");
    }
    void operator()(const QString& sql, const QVariantList& values = {}) const
    {
        if (!m_server) {
            // On SQLite straight on the main file's handle.
            stepAll(bound(sql, values));
            return;
        }
        QSqlDatabase db = QSqlDatabase::database("bench-replay", false);
        QSqlQuery q(db);
        q.setForwardOnly(false); // the whole answer at once, as a plain client reads it
        q.prepare(db::portable(db, sql));
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) std::fprintf(stderr, "replay: %s\n", qPrintable(q.lastError().text()));
        int cells = 0;
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i) cells += q.value(i).toString().size() > 0;
        if (cells < 0) std::printf("?");
    }

    // The plan the engine takes for the statement, printed line by line.
    void plan(const QString& sql, const QVariantList& values = {}) const
    {
        std::printf("plan: %s\n", qPrintable(sql.simplified()));
        if (!m_server) {
            sqlite3_stmt* st = bound("EXPLAIN QUERY PLAN " + sql, values);
            while (sqlite3_step(st) == SQLITE_ROW)
                std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
            return;
        }
        // Explained as prepared, so that the plan is the one the session's plan_cache_mode gives: the
        // program's own connections plan generically.
        QSqlDatabase db = QSqlDatabase::database("bench-replay", false);
        QString numbered;
        int n = 0;
        bool quoted = false;
        for (const QChar c : db::portable(db, sql)) {
            if (c == '\'') quoted = !quoted;
            if (c == '?' && !quoted) numbered += "$" + QString::number(++n);
            else numbered += c;
        }
        QStringList literals;
        for (const QVariant& v : values) {
            const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
            literals << (number ? v.toString() : "'" + v.toString().replace("'", "''") + "'");
        }
        QSqlQuery q(db);
        const QString execute =
            "EXPLAIN EXECUTE bench_plano" + (literals.isEmpty() ? "" : "(" + literals.join(", ") + ")");
        if (!q.exec("PREPARE bench_plano AS " + numbered) || !q.exec(execute))
            std::fprintf(stderr, "plan: %s\n", qPrintable(q.lastError().text()));
        while (q.next()) std::printf("  %s\n", qPrintable(q.value(0).toString()));
        QSqlQuery(db).exec("DEALLOCATE bench_plano");
    }

    // A statement as it stands on the server (a setting of the session, as the program makes it for a
    // statement); nothing on SQLite.
    void server(const QString& sql) const
    {
        if (m_server) QSqlQuery(QSqlDatabase::database("bench-replay", false)).exec(sql);
    }

private:
    // The statement prepared on the main file's handle, its values bound: whole numbers as such, the rest as
    // texts.
    static sqlite3_stmt* bound(const QString& sql, const QVariantList& values)
    {
        sqlite3_stmt* st = prepareBare(sql.toUtf8().constData());
        int i = 1;
        for (const QVariant& v : values) {
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i++, v.toLongLong());
            else sqlite3_bind_text(st, i++, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        return st;
    }

    bool m_server;
};

} // namespace orv::bench
