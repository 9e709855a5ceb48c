#pragma once
#include "platform/db/pgsql.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace orv::db {

// The rows of a long read on the data server (a report's), a batch at a time through a cursor of the
// server, in a transaction that writes nothing on a connection of its own: the server plans for the
// first rows and sends them as soon as it has them, the rest waits on the server until asked for, no
// other statement of the program waits behind the read, and every wait for the server is under a time
// limit, past which the connection is cut and the server reported as not answering: the statement's
// start and its first batch under the long one, as any statement of a report, the batches after it under
// the patience given (a page turned in a preview: the screens' limit).
class ServerRows {
public:
    ServerRows(DataFile f, pg::Patience patience);
    ~ServerRows();
    ServerRows(const ServerRows&) = delete;
    ServerRows& operator=(const ServerRows&) = delete;

    // Runs the statement (in SQLite's words, its values bound on the server) from its first row; the
    // read of an earlier statement ends.
    void start(const QString& sql, const QVariantList& values);
    // The next row; false past the last one. Failures are orv::Error.
    bool next();
    QVariant value(int i) const { return m_batch.value(i); }

private:
    void fetch();
    void run(const QString& sql);
    [[noreturn]] void fail(const QSqlError& e, bool cut);
    void end();

    DataFile m_file;
    pg::Patience m_patience;
    QString m_connection;
    QSqlQuery m_batch;
    int m_batchSize = 0;
    bool m_open = false;    // a cursor is open in the transaction
    bool m_drained = false; // the last batch came short: no row is left
};

// The rows of a statement that reads a few (a grid's page), planned for the values it is given: on the data
// server the planner then knows the text searched for (a rare one found through its trigrams, a common one
// read in the grid's order), where a statement prepared once is planned for any value. On SQLite, as Query
// reads it. Each row's values in the order of the select list; failures are orv::Error.
QList<QVariantList> readPlanned(DataFile f, const QString& sql, const QVariantList& values);

} // namespace orv::db
