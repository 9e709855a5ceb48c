#include "platform/db/pgsql.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <optional>

// What became of a write whose COMMIT got no answer.
namespace orv::db::pg {

namespace {

// The server's answer, in the statement below, for a transaction id it has not given yet ("transaction ID
// ... is in the future", in the server's language): its only invalid value.
bool unknownToServer(const QSqlError& e) { return e.nativeErrorCode() == "22023"; }

std::function<void(const QString&)>& lookUpHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

std::optional<int>& budgetForTests()
{
    static std::optional<int> ms;
    return ms;
}

// Whether the save's own mark is stored, read in a statement of its own.
std::optional<bool> markStored(const QSqlDatabase& db, const Save& save)
{
    QSqlQuery q(db);
    const Deadline limit(db);
    q.prepare("SELECT EXISTS (SELECT 1 FROM orvela.gravacoes WHERE sessao = CAST(? AS uuid) AND marca = CAST(? AS "
              "uuid))");
    q.addBindValue(save.session);
    q.addBindValue(save.mark);
    if (q.exec() && q.next()) return q.value(0).toBool();
    return std::nullopt;
}

} // namespace

void beforeLookUp(std::function<void(const QString&)> f) { lookUpHook() = std::move(f); }

void lookUpBudget(std::optional<int> ms) { budgetForTests() = ms; }

Fate fateOf(const Save& save)
{
    if (lookUpHook()) lookUpHook()(save.xid);
    // Asked on a connection of its own: the one that lost the answer is gone, and the screen's next
    // connection must not begin as a side effect of asking. The server is asked again until it says,
    // for up to three times the limit of one statement: long enough for a server that stopped for a
    // moment to come back and finish what it was doing, short enough not to keep the window frozen.
    const QString name = QStringLiteral("orvela-desfecho");
    const int budget = budgetForTests().value_or(3 * timeLimitMs(Patience::Interactive));
    QElapsedTimer clock;
    clock.start();
    Fate fate = Fate::Unknown;
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase("QPSQL", name);
        configure(db);
        bool terminated = false;
        while (fate == Fate::Unknown) {
            if (db.isOpen() || db.open()) {
                QSqlQuery q(db);
                const Deadline limit(db);
                q.prepare("SELECT pg_xact_status(CAST(? AS xid8)), (SELECT state FROM pg_stat_activity WHERE pid = "
                          "?), EXISTS (SELECT 1 FROM orvela.gravacoes WHERE sessao = CAST(? AS uuid) AND marca = "
                          "CAST(? AS uuid))");
                q.addBindValue(save.xid);
                q.addBindValue(save.backend);
                q.addBindValue(save.session);
                q.addBindValue(save.mark);
                if (q.exec() && q.next()) {
                    const QString status = q.value(0).toString(), state = q.value(1).toString();
                    if (q.value(2).toBool()) fate = Fate::Committed;
                    else if (status == "aborted") fate = Fate::RolledBack;
                    else if (status == "committed") {
                        // Done, but without the save's mark: after a crash the id went to another
                        // transaction. The mark is read again once the save's process has left its COMMIT,
                        // whose end a statement begun meanwhile may not have seen yet.
                        if (state != "active") {
                            const std::optional<bool> stored = markStored(db, save);
                            if (stored) fate = *stored ? Fate::Committed : Fate::RolledBack;
                        }
                    } else if (status != "in progress") break; // too old to be known: cannot happen in practice
                    // In progress with the save's process gone: the id is another transaction's (a crash).
                    else if (state.isEmpty()) fate = Fate::RolledBack;
                    // Still open and idle: the COMMIT never reached it, and never will; ending that
                    // session settles it. A session still running the COMMIT is left to finish it.
                    else if (!terminated && state.startsWith("idle in transaction")) {
                        QSqlQuery end(db);
                        end.prepare("SELECT pg_terminate_backend(?)");
                        end.addBindValue(save.backend);
                        terminated = end.exec();
                    }
                } else if (unknownToServer(q.lastError())) {
                    // A server that restarted after a crash has lost every transaction it had not
                    // stored, and counts their ids again from its last stored one: an id past that
                    // count was never stored (and may soon be given to another transaction).
                    fate = Fate::RolledBack;
                } else {
                    db.close();
                }
            }
            if (fate != Fate::Unknown || clock.elapsed() >= budget) break;
            QThread::msleep(100);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return fate;
}

Error outcomeUnknown(const QString& detail)
{
    return Error(Error::kConnectionLost,
                 QString("O servidor de dados (%1) não respondeu a tempo, e não foi possível saber se a gravação "
                         "foi concluída. Quando ele voltar a responder, confira se ela foi gravada antes de gravar "
                         "de novo.")
                     .arg(serverName()))
        .withDetail(detail);
}

} // namespace orv::db::pg
