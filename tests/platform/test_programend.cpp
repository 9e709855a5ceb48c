// The program itself, on the test's data (its SQLite folder or its database on the test server),
// used as a user uses it through the probe (tests/probe), ends with status 0 however it is left.
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

const char* kUsuario = "FIM";
const char* kSenha = "senha-fim";

struct Fim {
    int status = -1;
    QProcess::ExitStatus como = QProcess::CrashExit;
    QString saida, erros;
    qint64 msDepoisDoMeio = -1; // from the end of the test's part in the middle to the program's end
};

// A connection of the test's own to the data server, with the settings' user and database.
QSqlDatabase administracao(const QString& nome)
{
    const Settings& s = Settings::instance();
    QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", nome);
    admin.setHostName(s.value("pg_host"));
    if (!s.value("pg_port").isEmpty()) admin.setPort(s.value("pg_port").toInt());
    admin.setUserName(s.value("pg_user"));
    admin.setDatabaseName(s.value("pg_database"));
    EXPECT_TRUE(admin.open());
    return admin;
}

// The server processes of the program's sessions stop answering, as a server that hangs, until the end
// of the scope.
class ServidorParado {
public:
    ServidorParado()
    {
        db::closeAll(); // the test's own sessions are not the program's
        {
            QSqlDatabase admin = administracao("orvela-test-parado");
            QSqlQuery q(admin);
            EXPECT_TRUE(q.exec("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
                               "application_name = 'orvela'"));
            while (q.next()) m_pids << pid_t(q.value(0).toLongLong());
        }
        QSqlDatabase::removeDatabase("orvela-test-parado");
        EXPECT_FALSE(m_pids.isEmpty());
        for (pid_t p : std::as_const(m_pids)) ::kill(p, SIGSTOP);
    }
    ~ServidorParado()
    {
        for (pid_t p : std::as_const(m_pids)) ::kill(p, SIGCONT);
    }
    ServidorParado(const ServidorParado&) = delete;
    ServidorParado& operator=(const ServidorParado&) = delete;

private:
    QList<pid_t> m_pids;
};

class FimDoPrograma : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (qEnvironmentVariable("ORVELA_PROGRAM").isEmpty()) GTEST_SKIP() << "run through CTest";
        shell::createUser(kUsuario, "USUARIO DO FIM", kSenha, kSenha, shell::rightNames());
        db::execute(DataFile::Main, "INSERT INTO membros (Ficha, Sistema, nome) VALUES ('1', 1, 'ANA DE SOUZA')");
    }

    // Runs the program with the probe's steps; `meio` runs when the probe waits (step "wait").
    Fim rodar(const QString& passos, const std::function<void()>& meio = {})
    {
        QTemporaryDir config;
        const Settings& s = Settings::instance();
        QDir().mkpath(config.filePath("orvela"));
        QFile ini(config.filePath("orvela/orvela.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        QStringList linhas{"data_root=" + s.value("data_root"), "print_to_pdf=true"};
        for (const char* k : {"database", "pg_host", "pg_port", "pg_user", "pg_database", "pg_timeout"})
            if (!s.value(k).isEmpty()) linhas << QString(k) + "=" + s.value(k);
        ini.write((linhas.join('\n') + '\n').toUtf8());
        ini.close();
        const QString sinal = config.filePath("continua");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("QT_PLUGIN_PATH", qEnvironmentVariable("ORVELA_PROBE_PATH"));
        env.insert("QT_QPA_GENERIC_PLUGINS", "orvelauser");
        env.insert("ORVELA_PROBE_USER", kUsuario);
        env.insert("ORVELA_PROBE_PASSWORD", kSenha);
        env.insert("ORVELA_PROBE_STEPS", QString(passos).replace("wait", "wait:" + sinal));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("ORVELA_PROGRAM"), {});
        Fim fim;
        if (!p.waitForStarted(10000)) return fim;
        QString lido;
        while (p.state() == QProcess::Running && !lido.contains("WAITING") && passos.contains("wait")) {
            p.waitForReadyRead(200);
            lido += QString::fromUtf8(p.readAllStandardOutput());
        }
        QElapsedTimer relogio;
        if (passos.contains("wait")) {
            if (meio) meio();
            QFile(sinal).open(QIODevice::WriteOnly);
        }
        relogio.start();
        if (!p.waitForFinished(60000)) p.kill();
        else fim.msDepoisDoMeio = relogio.elapsed();
        p.waitForFinished(5000);
        fim.status = p.exitCode();
        fim.como = p.exitStatus();
        fim.saida = lido + QString::fromUtf8(p.readAllStandardOutput());
        fim.erros = QString::fromUtf8(p.readAllStandardError());
        return fim;
    }
};

} // namespace

// Cadastro de Membros, its name list dropped down, Fechar, then each way out of the program: Sair and
// its question, the main window's close box, and Sair after the server ended the program's sessions.
TEST_F(FimDoPrograma, EndsWithStatusZeroByEveryWayOutAfterAListWasDroppedDown)
{
    const QString membros = "login;menu:Secretaria>Membros;drop:Frmmembros/TXTNOME;press:Frmmembros/Fechar;";
    const struct {
        const char* caso;
        QString passos;
        bool servidorPerdido;
    } casos[] = {
        {"Sair, Sim", membros + "menu:Sair;answer:Sim", false},
        {"a caixa de fechar da janela principal", membros + "close:MDIPrincipal2", false},
        {"servidor perdido, depois Sair", membros + "wait;menu:Sair;answer:Sim", true},
    };
    for (const auto& c : casos) {
        if (c.servidorPerdido && !onPostgres()) continue;
        SCOPED_TRACE(c.caso);
        const Fim fim = rodar(c.passos, [] {
            // Every session of the program ends, as when the server restarts under it.
            db::closeAll();
            {
                QSqlDatabase admin = administracao("orvela-test-fim");
                QSqlQuery q(admin);
                EXPECT_TRUE(q.exec("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                                   "datname = current_database() AND application_name = 'orvela'") &&
                            q.next() && q.value(0).toInt() > 0);
            }
            QSqlDatabase::removeDatabase("orvela-test-fim");
        });
        EXPECT_TRUE(fim.saida.contains("DONE")) << fim.saida.toStdString() << fim.erros.toStdString();
        EXPECT_EQ(fim.como, QProcess::NormalExit) << fim.erros.toStdString();
        EXPECT_EQ(fim.status, 0) << fim.erros.toStdString();
        EXPECT_FALSE(fim.erros.contains("malloc")) << fim.erros.toStdString();
    }
}

// The server hangs while the program is open, a list dropped down before: Sair and its question, or the
// main window's close box, end the program with status 0 within the time limit of one call to the
// server, not when the server answers again.
TEST_F(FimDoPrograma, EndsWithinTheTimeLimitWhenTheServerHangs)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    Settings::instance().set("pg_timeout", "2");
    const QString membros = "login;menu:Secretaria>Membros;drop:Frmmembros/TXTNOME;press:Frmmembros/Fechar;wait;";
    const struct {
        const char* caso;
        QString passos;
    } casos[] = {
        {"Sair, Sim", membros + "menu:Sair;answer:Sim"},
        {"a caixa de fechar da janela principal", membros + "close:MDIPrincipal2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::optional<ServidorParado> parado;
        const Fim fim = rodar(c.passos, [&parado] { parado.emplace(); });
        parado.reset();
        EXPECT_TRUE(fim.saida.contains("DONE")) << fim.saida.toStdString() << fim.erros.toStdString();
        EXPECT_EQ(fim.como, QProcess::NormalExit) << fim.erros.toStdString();
        EXPECT_EQ(fim.status, 0) << fim.erros.toStdString();
        EXPECT_GE(fim.msDepoisDoMeio, 0);
        EXPECT_LT(fim.msDepoisDoMeio, 3000);
    }
}
