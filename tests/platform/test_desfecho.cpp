// A write whose answer the data server lost: the data layer finds out what became of it before it
// answers, and says that only when it knows.
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include "support/fixture.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <tuple>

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
    // A row saved as a screen saves it, in a transaction or as one statement alone: what the user is then
    // told (nothing when it returns as saved), and whether it was said to be saved late.
    static std::pair<QString, bool> salvar(bool sozinha = false)
    {
        try {
            if (sozinha) {
                db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
            } else {
                db::Transaction t(DataFile::Main);
                db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
                t.commit();
            }
            return {QString(), db::takeLateCommit()};
        } catch (const Error& e) {
            return {e.description(), false};
        }
    }
    static qint64 linhasDe(QSqlQuery& q, const QString& tabela)
    {
        return q.exec("SELECT COUNT(*) FROM " + tabela) && q.next() ? q.value(0).toLongLong() : -1;
    }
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
            std::tie(disse, tarde) = salvar(c.sozinha);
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
        EXPECT_TRUE(
            q.exec("SELECT transacao, chave::text, sinal::text, pg_backend_pid() FROM orvela.marca_gravacao()") &&
            q.next());
        const db::pg::Save s{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toLongLong()};
        if (fim) EXPECT_TRUE(q.exec("COMMIT"));
        return s;
    };
    const db::pg::Save gravada = transacao(true);
    EXPECT_EQ(db::pg::fateOf(gravada), db::pg::Fate::Committed);
    EXPECT_EQ(linhas(), 1);
    QElapsedTimer relogio;
    relogio.start();
    const db::pg::Save aberta = transacao(false);
    EXPECT_EQ(db::pg::fateOf(aberta), db::pg::Fate::RolledBack);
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
    bool tarde = false;
    QElapsedTimer relogio;
    {
        FrozenCommit caiu(0, FrozenCommit::Crash);
        relogio.start();
        std::tie(disse, tarde) = salvar();
        EXPECT_TRUE(caiu.froze());
    }
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_EQ(disse, "A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não foi "
                     "gravado. Tente novamente.");
    EXPECT_FALSE(tarde);
    EXPECT_EQ(linhas(), 0);
    // Saved again, it is stored once.
    db::execute(DataFile::Main, "DROP TRIGGER lenta_gravado ON gravado");
    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
    EXPECT_EQ(linhas(), 1);
}

namespace {
// A connection of another workstation to the test's own server, made as soon as the server takes
// connections again (it refuses them while it recovers from a crash).
QSqlDatabase outraEstacao(const QString& nome)
{
    const Settings& s = Settings::instance();
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", nome);
    db.setHostName(s.value("pg_host"));
    db.setUserName(s.value("pg_user"));
    db.setDatabaseName(s.value("pg_database"));
    for (int i = 0; i < 300 && !db.open(); ++i) QThread::msleep(20);
    QSqlQuery(db).exec(QString("SET search_path = \"%1\", orvela, pg_catalog").arg(db::pg::schemaName(DataFile::Main)));
    return db;
}
} // namespace

// After a crash the server gives the ids of the transactions it lost to the next ones that write. A save
// whose COMMIT the crash cut, looked up only after another workstation wrote (and took its id), is said not
// stored, and nothing of it is; one whose COMMIT reached the disk before the crash is said stored, once.
TEST_F(Desfecho, AfterACrashOfTheServerASaveIsSaidStoredOnlyWhenItsOwnRowsAre)
{
    const OwnServer proprio({"fsync=off", "wal_writer_delay=10000", "wal_writer_flush_after=0", "autovacuum=off"});
    ASSERT_TRUE(proprio.started());
    Settings::instance().set("pg_timeout", "1");
    db::execute(DataFile::Main, "CREATE TABLE gravado (n INTEGER, nome TEXT)");
    db::execute(DataFile::Main, "CREATE TABLE alheio (n INTEGER)");
    const QString perdida = "A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não "
                            "foi gravado. Tente novamente.";
    const struct {
        const char* caso;
        FrozenCommit::Way como;
        double parado;     // seconds the save's server process stays stopped in the COMMIT
        bool gravadaAntes; // the COMMIT ends, and then the server crashes
        QString disse;     // the error's text; empty when the save returns as done
        qint64 linhas;
    } casos[] = {
        {"a queda corta o COMMIT; outra estação toma o id", FrozenCommit::Crash, 0, false, perdida, 0},
        {"o COMMIT chega ao disco; depois a queda", FrozenCommit::Stop, 2.5, true, "", 1},
    };
    for (const auto& c : casos)
        // The server's WAL writer wakes every ten seconds: when it happened to write the lost save's row out
        // before the crash, the id is not handed out again and the case is run once more.
        for (int vez = 1; vez <= 3; ++vez) {
            SCOPED_TRACE(c.caso);
            db::execute(DataFile::Main, "DROP TRIGGER IF EXISTS lenta_gravado ON gravado");
            db::execute(DataFile::Main, "DELETE FROM gravado");
            slowCommit(DataFile::Main, "gravado", c.gravadaAntes ? 0.5 : 5);
            QString tomado, perdido;
            db::pg::beforeLookUp([&](const QString& xid) {
                perdido = xid;
                {
                    QSqlDatabase outra = outraEstacao("orvela-test-queda");
                    QSqlQuery q(outra);
                    if (c.gravadaAntes) {
                        // The stopped COMMIT goes on and ends; then a server process dies, and the server with it.
                        for (int i = 0; i < 100 && linhasDe(q, "gravado") == 0; ++i) QThread::msleep(50);
                        EXPECT_EQ(linhasDe(q, "gravado"), 1);
                        EXPECT_TRUE(q.exec("SELECT pg_backend_pid()") && q.next());
                        ::kill(pid_t(q.value(0).toLongLong()), SIGKILL);
                    }
                }
                QSqlDatabase::removeDatabase("orvela-test-queda");
                // A connection made before the server noticed the crash is ended by its restart: the other
                // workstation connects again, as a loaded machine may take seconds to restart the server.
                QString erro;
                for (int tentativa = 0; tentativa < 20 && tomado.isEmpty(); ++tentativa) {
                    {
                        QSqlDatabase outra = outraEstacao("orvela-test-queda");
                        QSqlQuery q(outra);
                        if (q.exec("INSERT INTO alheio (n) VALUES (1) RETURNING pg_current_xact_id()::text") &&
                            q.next())
                            tomado = q.value(0).toString();
                        else erro = q.lastError().text();
                    }
                    QSqlDatabase::removeDatabase("orvela-test-queda");
                    if (tomado.isEmpty()) QThread::msleep(250);
                }
                EXPECT_FALSE(tomado.isEmpty()) << erro.toStdString();
            });
            QString disse;
            bool tarde = false;
            {
                FrozenCommit parado(c.parado, c.como);
                std::tie(disse, tarde) = salvar();
                EXPECT_TRUE(parado.froze());
            }
            db::pg::beforeLookUp({});
            EXPECT_EQ(disse, c.disse);
            EXPECT_EQ(tarde, c.disse.isEmpty());
            EXPECT_EQ(linhas(), c.linhas);
            // The lost save's id went to the other workstation's write; the stored one's did not.
            if (!c.gravadaAntes && tomado != perdido && vez < 3) continue;
            EXPECT_EQ(tomado == perdido, !c.gravadaAntes) << tomado.toStdString() << " " << perdido.toStdString();
            break;
        }
    // Saved again, it is stored once more.
    db::execute(DataFile::Main, "DROP TRIGGER lenta_gravado ON gravado");
    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (2, 'ANA')");
    EXPECT_EQ(linhas(), 2);
}

// The server ends the program's session in the middle of a save (a restart). The statement that meets it
// says the connection was lost; so does every later step of the same save, the COMMIT included, and none
// of them runs on its own on a new connection: nothing of the save is stored. The next save stores.
TEST_F(Desfecho, AStepOfASaveAfterItsConnectionBrokeIsSaidLostAndStoresNothingAlone)
{
    const QString perdida = "A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não "
                            "foi gravado. Tente novamente.";
    QStringList disse;
    try {
        db::Transaction t(DataFile::Main);
        db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
        serverRestarts();
        for (int n : {2, 3}) {
            try {
                db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (?, 'ANA')", {n});
            } catch (const Error& e) {
                disse << QString("%1-%2").arg(e.number()).arg(e.description());
            }
        }
        t.commit();
    } catch (const Error& e) {
        disse << QString("%1-%2").arg(e.number()).arg(e.description());
    }
    EXPECT_EQ(disse, QStringList(3, "3151-" + perdida));
    EXPECT_EQ(linhas(), 0);
    db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (4, 'LIA')");
    EXPECT_EQ(linhas(), 1);
}

// The workstation's side of a save's connection fails while its COMMIT waits, in each way the system fails a
// socket. The connection is known lost by its state, whatever the system's words for the failure, and the
// save is looked up on a new connection before the user is told: stored, it returns as saved (and says it was
// late); refused, the user reads that nothing was stored, in Portuguese, never libpq's words. The statement a
// screen keeps then saves on the new connection, once, with its own values.
TEST_F(Desfecho, ACommitWhoseSocketFailsIsLookedUpWhateverTheSystemCallsTheFailure)
{
    Settings::instance().set("pg_timeout", "5"); // the cut comes first
    const QString perdida = "3151-A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo "
                            "não foi gravado. Tente novamente.";
    db::Query mantida(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (?, ?)");
    int n = 0;
    const auto salvar = [&](const QString& nome) -> std::pair<QString, bool> {
        try {
            db::Transaction t(DataFile::Main);
            mantida.bind(++n).bind(nome).exec();
            t.commit();
            return {QString(), db::takeLateCommit()};
        } catch (const Error& e) {
            return {QString("%1-%2").arg(e.number()).arg(e.description()), false};
        }
    };
    EXPECT_EQ(salvar("ANA").first, QString()); // prepared on the first connection
    const struct {
        const char* caso;
        CutConnection::Way como;
        bool recusa; // the COMMIT then refuses the row
    } casos[] = {
        {"fechada", CutConnection::Shutdown, true},       {"ECONNRESET", CutConnection::Reset, true},
        {"ECONNABORTED", CutConnection::Aborted, true},   {"ETIMEDOUT", CutConnection::TimedOut, true},
        {"ETIMEDOUT", CutConnection::TimedOut, false},    {"ECONNREFUSED", CutConnection::Refused, true},
        {"ENOTCONN", CutConnection::NotConnected, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caso) + (c.recusa ? ", recusada" : ", gravada"));
        db::execute(DataFile::Main, "DROP TRIGGER IF EXISTS lenta_gravado ON gravado");
        slowCommit(DataFile::Main, "gravado", 1, c.recusa);
        const qint64 antes = linhas();
        std::pair<QString, bool> disse;
        {
            const CutConnection corte(c.como);
            if (!corte.possible()) {
                std::fprintf(stderr, "%s: not made here (it needs the right to destroy a socket)\n", c.caso);
                continue;
            }
            disse = salvar("JOSÉ");
            EXPECT_TRUE(corte.cut());
        }
        EXPECT_EQ(disse.first, c.recusa ? perdida : QString());
        EXPECT_EQ(disse.second, !c.recusa);
        EXPECT_EQ(linhas(), antes + (c.recusa ? 0 : 1));
        db::execute(DataFile::Main, "DROP TRIGGER lenta_gravado ON gravado");
        EXPECT_EQ(salvar("LIA"), std::make_pair(QString(), false));
        EXPECT_EQ(linhas(), antes + (c.recusa ? 1 : 2));
    }
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT DISTINCT nome FROM gravado ORDER BY nome"),
              (QStringList{"ANA", "JOSÉ", "LIA"}));
}

// Every socket of the workstation cut on its side while it is idle (as `ss -K` aborts them, or shut): the next
// statement finds the connection lost. A query that only reads says so in a read's words (nothing was being
// saved), a look-up and a read for the user alike; a write, a query inside a write's transaction and a query of
// a save the user asked for (the number it asks about) say a write's words. The next statement works on a new
// connection.
TEST_F(Desfecho, AConnectionFoundLostSaysAReadsWordsForAReadAndAWritesForAWrite)
{
    const QString leitura = "A conexão com o servidor de dados (" + servidor() +
                            ") foi perdida. Verifique se ele está ligado e acessível pela rede e tente de novo.";
    const QString gravacao = "A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não "
                             "foi gravado. Tente novamente.";
    const auto contar = [] { db::scalar(DataFile::Main, "SELECT COUNT(*) FROM gravado"); };
    const struct {
        const char* caso;
        std::function<void(const std::function<void()>& cortar)> fazer; // cuts the connection when it is idle
        QString disse;
    } casos[] = {
        {"uma consulta",
         [&](const auto& cortar) {
             cortar();
             contar();
         },
         leitura},
        {"uma leitura para o usuário",
         [&](const auto& cortar) {
             cortar();
             const db::ReadForUser lendo;
             contar();
         },
         leitura},
        {"uma leitura para o usuário durante uma gravação pedida",
         [&](const auto& cortar) {
             cortar();
             const db::WriteForUser gravando;
             const db::ReadForUser lendo;
             contar();
         },
         leitura},
        {"uma consulta de uma gravação pedida",
         [&](const auto& cortar) {
             cortar();
             const db::WriteForUser gravando;
             contar();
         },
         gravacao},
        {"uma consulta numa transação",
         [&](const auto& cortar) {
             db::Transaction t(DataFile::Main);
             cortar();
             contar();
         },
         gravacao},
        {"uma gravação",
         [](const auto& cortar) {
             cortar();
             db::execute(DataFile::Main, "INSERT INTO gravado (n, nome) VALUES (1, 'JOSÉ')");
         },
         gravacao},
    };
    for (const auto& c : casos) {
        for (const CutConnection::Way como : {CutConnection::Aborted, CutConnection::Shutdown}) {
            SCOPED_TRACE(std::string(c.caso) + (como == CutConnection::Aborted ? ", abortada" : ", fechada"));
            contar(); // the connection open and idle
            bool cortada = false;
            QString disse;
            try {
                c.fazer([&] { cortada = CutConnection(como, CutConnection::Now).possible(); });
            } catch (const Error& e) {
                disse = e.description();
                EXPECT_EQ(e.number(), Error::kConnectionLost);
            }
            if (!cortada) {
                std::fprintf(stderr, "%s: not made here (it needs the right to destroy a socket)\n", c.caso);
                continue;
            }
            EXPECT_EQ(disse, c.disse);
            EXPECT_EQ(linhas(), 0);
        }
    }
}
