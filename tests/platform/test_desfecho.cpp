// A write whose answer the data server lost: the data layer finds out what became of it before it
// answers, and says that only when it knows.
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include "support/fixture.h"
#include <QElapsedTimer>
#include <QSqlQuery>

using namespace orv;
using namespace orv::test;

namespace {

class Desfecho : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server";
        Settings::instance().set("pg_timeout", "1");
        db::execute(DataFile::Main, "CREATE TABLE gravado (n INTEGER, nome TEXT)");
    }
    qint64 linhas() { return db::scalar(DataFile::Main, "SELECT COUNT(*) FROM gravado").toLongLong(); }
    QString servidor() const { return "servidor " + Settings::instance().value("pg_host"); }
};

} // namespace

// The COMMIT of a save runs long and the server stops answering meanwhile: after the time limit the
// program asks, on a new connection, what became of it. Done after all, the save returns as saved (and
// says once that it was late); refused, it says nothing was written; still not known after a few
// limits, it says just that.
TEST_F(Desfecho, ASaveWhoseCommitGotNoAnswerIsLookedUpBeforeTheUserIsTold)
{
    const QString naoRespondeu = "O servidor de dados (" + servidor() +
                                 ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede; o que "
                                 "não foi confirmado como salvo não foi gravado.";
    const QString naoSeSabe = "O servidor de dados (" + servidor() +
                              ") não respondeu a tempo, e não foi possível saber se a gravação foi concluída. Quando "
                              "ele voltar a responder, confira se ela foi gravada antes de gravar de novo.";
    const struct {
        const char* caso;
        double parado; // seconds the server process stays stopped in the COMMIT
        bool recusa;   // the COMMIT then refuses the row
        bool sozinha;  // one statement outside any transaction
        QString disse; // the error's text; empty when the save returns as done
        qint64 linhas; // stored once the server is back
        int ateMs;     // the answer came within
    } casos[] = {
        {"gravada depois", 2, false, false, "", 1, 3500},
        {"recusada depois", 2, true, false, naoRespondeu, 0, 3500},
        {"uma escrita só, gravada depois", 2, false, true, "", 1, 3500},
        {"sem resposta por mais que três limites", 6, false, false, naoSeSabe, 1, 5500},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db::execute(DataFile::Main, "DROP TRIGGER IF EXISTS lenta_gravado ON gravado");
        db::execute(DataFile::Main, "DELETE FROM gravado");
        slowCommit(DataFile::Main, "gravado", 1, c.recusa);
        QString disse;
        bool tarde = false;
        QElapsedTimer relogio;
        {
            FrozenCommit parado(c.parado);
            relogio.start();
            try {
                if (c.sozinha) {
                    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
                } else {
                    db::Transaction t(DataFile::Main);
                    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
                    t.commit();
                }
                tarde = db::takeLateCommit();
            } catch (const Error& e) {
                disse = e.description();
            }
            EXPECT_LT(relogio.elapsed(), c.ateMs);
            EXPECT_TRUE(parado.froze());
        }
        EXPECT_EQ(disse, c.disse);
        EXPECT_EQ(tarde, c.disse.isEmpty());
        EXPECT_FALSE(db::takeLateCommit()); // told once
        EXPECT_EQ(linhas(), c.linhas);
    }
    // The next save goes through on a new connection, with nothing to tell.
    db::execute(DataFile::Main, "DROP TRIGGER lenta_gravado ON gravado");
    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (2, 'ANA')");
    EXPECT_FALSE(db::takeLateCommit());
    EXPECT_EQ(linhas(), 2);
}

namespace {
class Reconexao : public OrvelaTest {};
} // namespace

// Connecting to a server that does not answer is given up after pg_timeout, as any statement is, and
// said in Portuguese.
TEST_F(Reconexao, ConnectingToAServerThatDoesNotAnswerWaitsNoLongerThanTheTimeLimit)
{
    db::closeAll();
    const SilentServer calado;
    Settings::instance().set("pg_timeout", "2");
    QElapsedTimer relogio;
    relogio.start();
    QString disse;
    try {
        db::open(DataFile::Main);
    } catch (const Error& e) {
        disse = e.description();
    }
    EXPECT_LT(relogio.elapsed(), 3500);
    // It did wait: libpq counts its limit in whole seconds of the clock, so two seconds end after one to two.
    EXPECT_GE(relogio.elapsed(), 900);
    EXPECT_EQ(disse, "O servidor de dados (servidor 127.0.0.1) não respondeu. Verifique se ele está ligado e acessível "
                     "pela rede.");
}

// What the server is asked about a transaction whose COMMIT got no answer: done or rolled back as it
// says; still open and idle (the COMMIT never reached it), it is ended, and so rolled back.
TEST_F(Desfecho, TheFateOfATransactionIsWhatTheServerSaysAndAnIdleOneIsEnded)
{
    QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
    QSqlQuery q(outra);
    const auto transacao = [&q](bool fim) {
        EXPECT_TRUE(q.exec("BEGIN"));
        EXPECT_TRUE(q.exec("INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')"));
        EXPECT_TRUE(q.exec("SELECT pg_current_xact_id()::text, pg_backend_pid()") && q.next());
        const std::pair<QString, qint64> id{q.value(0).toString(), q.value(1).toLongLong()};
        if (fim) EXPECT_TRUE(q.exec("COMMIT"));
        return id;
    };
    const auto gravada = transacao(true);
    EXPECT_EQ(db::pg::fateOf(gravada.first, gravada.second), db::pg::Fate::Committed);
    EXPECT_EQ(linhas(), 1);
    QElapsedTimer relogio;
    relogio.start();
    const auto aberta = transacao(false);
    EXPECT_EQ(db::pg::fateOf(aberta.first, aberta.second), db::pg::Fate::RolledBack);
    EXPECT_LT(relogio.elapsed(), 1500);
    EXPECT_EQ(linhas(), 1);
    EXPECT_FALSE(q.exec("SELECT 1")); // that session was ended
    q = QSqlQuery();
    outra.close();
    QSqlDatabase::removeDatabase("outra");
}

// A server process killed during a save's COMMIT (the server restarts every session, losing what it had not
// stored): the transaction's id is then one the restarted server has not given yet, and the save is said
// to be not stored at once, not after asking for three time limits.
TEST_F(Desfecho, ASaveCutByACrashOfTheServerIsSaidNotStoredAtOnce)
{
    // The crash would restart the sessions of every test on the run's server: this one has its own. Its
    // log writer waits, so that the crash loses the transaction's records as a crash of a busy server does.
    const OwnServer proprio({"fsync=off", "wal_writer_delay=10000", "wal_writer_flush_after=0"});
    ASSERT_TRUE(proprio.started());
    Settings::instance().set("pg_timeout", "3");
    db::execute(DataFile::Main, "CREATE TABLE gravado (n INTEGER, nome TEXT)");
    slowCommit(DataFile::Main, "gravado", 5);
    QString disse;
    QElapsedTimer relogio;
    {
        FrozenCommit caiu(0, FrozenCommit::Crash);
        relogio.start();
        try {
            db::Transaction t(DataFile::Main);
            db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
            t.commit();
        } catch (const Error& e) {
            disse = e.description();
        }
        EXPECT_TRUE(caiu.froze());
    }
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_EQ(disse, "A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não foi "
                     "gravado. Tente novamente.");
    EXPECT_FALSE(db::takeLateCommit());
    EXPECT_EQ(linhas(), 0);
    // Saved again, it is stored once.
    db::execute(DataFile::Main, "DROP TRIGGER lenta_gravado ON gravado");
    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
    EXPECT_EQ(linhas(), 1);
}
