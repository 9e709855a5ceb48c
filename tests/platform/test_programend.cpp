// The program itself, on the test's data (its SQLite folder or its database on the test server),
// used as a user uses it through the probe (tests/probe), ends with status 0 however it is left.
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const char* kUsuario = "FIM";
const char* kSenha = "senha-fim";

struct Fim {
    int status = -1;
    QProcess::ExitStatus como = QProcess::CrashExit;
    QString saida, erros;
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
        for (const char* k : {"database", "pg_host", "pg_port", "pg_user", "pg_database"})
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
        if (passos.contains("wait")) {
            if (meio) meio();
            QFile(sinal).open(QIODevice::WriteOnly);
        }
        if (!p.waitForFinished(60000)) p.kill();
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
            const Settings& s = Settings::instance();
            db::closeAll();
            {
                QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "orvela-test-fim");
                admin.setHostName(s.value("pg_host"));
                if (!s.value("pg_port").isEmpty()) admin.setPort(s.value("pg_port").toInt());
                admin.setUserName(s.value("pg_user"));
                admin.setDatabaseName(s.value("pg_database"));
                EXPECT_TRUE(admin.open());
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
