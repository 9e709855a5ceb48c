/*
 * Holds the registries the data layer's parts share, each keyed by connection name: session
 * counts, connections inside a transaction, broken transactions, joints that put several data
 * files on one connection, connections to reopen, and kept statements. A depth counter lets nested
 * OneWaitForServer scopes keep the first server error, so later opens can fail at once instead of
 * waiting again.
 */
#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include <utility>

// The registries of connections, transactions and statements that the data layer's parts share.

namespace orv::db {

QString connectionName(DataFile f) { return "orvela-" + dataFileName(f); }

QHash<QString, int>& sessions()
{
    static auto* opened = new QHash<QString, int>;
    return *opened;
}

// Depth of nested OneWaitForServer scopes; the first error noted while it is above zero stays
// until the outermost scope ends.
int g_oneWait = 0;
std::optional<Error> g_unanswered;
std::optional<Error> g_unansweredStep;

void noteUnanswered(const Error& e)
{
    if (g_oneWait > 0 && !g_unanswered) g_unanswered = e;
}

QSet<QString>& inTransaction()
{
    static auto* names = new QSet<QString>;
    return *names;
}

QSet<QString>& brokenTransactions()
{
    static auto* names = new QSet<QString>;
    return *names;
}

QHash<QString, Joint>& joints()
{
    static auto* held = new QHash<QString, Joint>;
    return *held;
}

QString connectionFor(DataFile f)
{
    // The first joint listing f wins; otherwise f uses its own connection.
    for (auto it = joints().cbegin(); it != joints().cend(); ++it)
        if (it->files.contains(f)) return it.key();
    return connectionName(f);
}

QSet<QString>& staleConnections()
{
    static auto* names = new QSet<QString>;
    return *names;
}

void noteBroken(const QString& connection)
{
    // Every other connection with a session becomes stale, and so is reopened before its next use;
    // the broken one itself is cleared.
    for (auto it = sessions().cbegin(); it != sessions().cend(); ++it)
        if (it.key() != connection) staleConnections().insert(it.key());
    staleConnections().remove(connection);
}

bool toReopen(const QString& connection)
{
    return staleConnections().contains(connection) && !inTransaction().contains(connection);
}

QHash<QString, QList<QSqlQuery>>& keptStatements()
{
    static auto* kept = new QHash<QString, QList<QSqlQuery>>;
    return *kept;
}

OneWaitForServer::OneWaitForServer() { ++g_oneWait; }

OneWaitForServer::~OneWaitForServer()
{
    if (--g_oneWait == 0) g_unanswered.reset();
}

std::optional<Error> OneWaitForServer::unanswered() { return g_unanswered; }

void OneWaitForServer::restOfTheStep(const Error& unanswered) { g_unansweredStep = unanswered; }

void OneWaitForServer::endOfStep() { g_unansweredStep.reset(); }

// Depth drops to zero and the kept error is set aside, so calls inside wait anew; the destructor
// puts both back.
OneWaitForServer::Paused::Paused() : m_depth(std::exchange(g_oneWait, 0)), m_unanswered(std::move(g_unanswered))
{
    g_unanswered.reset();
}

OneWaitForServer::Paused::~Paused()
{
    g_oneWait = m_depth;
    g_unanswered = std::move(m_unanswered);
}

} // namespace orv::db
