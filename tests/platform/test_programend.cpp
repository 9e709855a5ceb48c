// The program's end. A screen that asks before it goes (what the user typed and did not store, what a document
// still owes) is asked on every way the program ends, and its answer is obeyed. The program itself, on the test's
// data (its SQLite folder or its database on the test server), used as a user uses it through the probe
// (tests/probe), ends with status 0 however it is left.
#include "credentials/frmconfig.h"
#include "fiscal/folhadados.h"
#include "fiscal/frmfolha.h"
#include "accounts/frmpagar.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "school/cupomtest.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/authorization/frmsenha.h"
#include "shell/frmlogin.h"
#include "shell/mdiprincipal2.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>
#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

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

// The payroll open with a reference month typed, the card layout with a position that is no number, then Sistema >
// Bloquear and three wrong passwords: the next press of OK, the right password typed, ends the program with status
// 0 after the limit's message and one naming the position not stored; the payroll stores its reference month as it
// closes.
TEST_F(FimDoPrograma, TheLimitOfWrongPasswordsAtTheLockEndsTheProgramWithWhatTheScreensStore)
{
    QString passos = "login;menu:Tesouraria>Folha;type:FRMFOLHA/txtreferente=01/03/2027;"
                     "menu:Sistema>Configurar Cheque;type:frmconfig/txtnomey3=ABC;menu:Sistema>Bloquear;";
    for (int i = 0; i < 3; ++i) passos += "type:frmlogin/txtSenha=errada;press:frmlogin/OK;answer:OK;";
    passos += QString("type:frmlogin/txtSenha=%1;press:frmlogin/OK;answer:OK;answer:OK").arg(kSenha);
    const Fim fim = rodar(passos);
    EXPECT_TRUE(fim.saida.contains("DONE")) << fim.saida.toStdString() << fim.erros.toStdString();
    EXPECT_EQ(fim.como, QProcess::NormalExit) << fim.erros.toStdString();
    EXPECT_EQ(fim.status, 0) << fim.erros.toStdString();
    QStringList ditos;
    for (const QString& l : fim.saida.split('\n'))
        if (l.startsWith("MESSAGE ")) ditos << l.mid(8);
    const QString errada = "Nome do usuário ou senha incorreta, caso não saiba contate o Administrador do Sistema";
    EXPECT_EQ(ditos, (QStringList{errada, errada, errada, "Número máximo de tentativas Exedida!",
                                  "O sistema será encerrado sem gravar tudo o que estava nas telas abertas. O valor "
                                  "\"ABC\" de Config, 03, Nome, Linha não é um número e não foi gravado. Ao abrir o "
                                  "sistema de novo, digite ali um número."}));
    db::closeAll();
    EXPECT_EQ(fiscal::lerReferencia().referente2, "01/03/2027");
    EXPECT_TRUE(db::scalar(DataFile::Main, "SELECT nomey3 FROM configcredencial").isNull());
}

namespace {

const QString kPacoteDoFim = QStringLiteral("PACOTE ZEB");

// The main window on view, as after a login, and the screens that ask before they go.
class FimPerguntado : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        Settings::instance().set("offer_all_entries", "true");
        pacote(kPacoteDoFim, "200,00", 20, "40,00", 1);
        janelaPrincipal();
    }
    // A main window afresh on view, and a login screen that has counted no failure yet.
    void janelaPrincipal()
    {
        for (const char* t : {"MDIPrincipal2", "frmlogin"}) ScreenRegistry::instance().unload(t);
        assentar();
        loginAs("ANA");
        principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
        principal->show();
    }

    // The Bible-school desk owing its instalments: a registration of 1 package of 200,00, 50,00 down and the
    // balance in 2 slips from 15/01/2027, stored by SALVAR and "Sim" on SQLite while the main file refused
    // the instalments.
    QWidget* mesaDevendo()
    {
        db::execute(DataFile::School, "DELETE FROM itens1");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        BlocoInscricao* b = abrir();
        typeText(b->txtnome, "Zé D'Ávila");
        retypeText(b->txtendereco, "Rua A, 1");
        retypeText(b->txtcep, "01310100");
        typeText(b->txtcidade, "São Paulo");
        chooseAsUser(mesa()->txtdescricao, kPacoteDoFim);
        retypeText(mesa()->txtquantidade, "1");
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
        retypeText(b->txtsinal, "50");
        // The payment form clicked: the balance follows the down payment.
        QFocusEvent sai(QEvent::FocusOut, Qt::MouseFocusReason), entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(b->txtsinal, &sai);
        QApplication::sendEvent(b->txtpagamento, &entra);
        chooseAsUser(b->txtpagamento, "Boleto");
        chooseAsUser(b->txtnumeroparcelas, "2");
        retypeText(b->txtdatacon, "15012027");
        refuseCommits(DataFile::Main, "pagar");
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->Command3, Qt::LeftButton);
        acceptCommits(DataFile::Main, "pagar");
        EXPECT_TRUE(prompter.texts().size() == 2 && prompter.texts()[1].contains("não foram lançadas"))
            << prompter.lastText().toStdString();
        EXPECT_EQ(b->txtsaldo->text(), "150,00");
        if (QWidget* w = ScreenRegistry::instance().loaded("frmimpressao1")) w->close();
        assentar();
        prompter.clear();
        return tela;
    }
    // The card layout with a value its table refuses typed in a box, not stored.
    QWidget* layoutRecusado()
    {
        principal->menuEntry("&Sistema > Configurar Cheque")->trigger();
        auto* layout = screenAs<FrmConfig>("frmconfig");
        layout->caixa("nomey3")->setText("abc");
        prompter.clear();
        return layout;
    }
    // Contas a Pagar holding a change it said it keeps: a payable of 1500 saved while the server's answer to its
    // COMMIT was lost, its amount made 1800, the save pressed again and the first save found stored.
    QWidget* pagarRetido()
    {
        Settings::instance().set("pg_timeout", "1");
        db::execute(DataFile::Main, "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (1, '0001', "
                                    "'DESPESAS GERAIS', 'Saida', 0)");
        ScreenRegistry::instance().show("frmpagar", ShowMode::Modeless);
        auto* pagar = screenAs<FrmPagar>("frmpagar");
        pagar->txtvencimento->setMaskedText("20/12/2026");
        pagar->txtdescricao->setText("ALUGUEL");
        pagar->txtvalor->setText("1500");
        chooseAsUser(pagar->txtdescricao2, "DESPESAS GERAIS");
        HeldCommit retida(DataFile::Main, "pagar");
        prompter.answers = {AnswerYes};
        EXPECT_TRUE(pagar->findChild<KeyToolbar*>()->press("Salvar"));
        pagar->txtvalor->setText("1800");
        retida.release();
        prompter.clear();
        EXPECT_TRUE(pagar->findChild<KeyToolbar*>()->press("Salvar"));
        EXPECT_EQ(prompter.texts(),
                  QStringList{"A gravação anterior foi concluída, sem o que foi mudado na tela depois. "
                              "O que foi mudado continua na tela: para gravá-lo, clique em Alterar."});
        EXPECT_EQ(valorAPagar(), "-1.500,00");
        prompter.clear();
        return pagar;
    }
    static QString valorAPagar() { return db::scalar(DataFile::Main, "SELECT MAX(valor) FROM pagar").toString(); }

    // A window shown modally over everything (the login or lock screen, the payroll's lock) and what the user does
    // in it; whether it is still on view once that is done (until it is left, by a login or otherwise).
    bool modalmente(const QString& nome, const std::function<void()>& mostrar,
                    const std::function<void(QWidget*)>& nele)
    {
        QPointer<QWidget> janela;
        bool ficou = false;
        modal.on(nome, [&](QWidget* w) {
            janela = w;
            nele(w);
            ficou = w->isVisible();
        });
        mostrar();
        modal.handlers.remove(nome.toLower());
        if (janela) janela->hide();
        return ficou;
    }
    bool naTelaDeLogin(const QString& entrada, const std::function<void(FrmLogin*)>& nele)
    {
        return modalmente(
            "frmlogin", [&] { principal->menuEntry(entrada)->trigger(); },
            [&](QWidget* w) { nele(static_cast<FrmLogin*>(w)); });
    }
    // Three wrong passwords (their messages forgotten), then OK with the right one.
    void ateOLimite(QLineEdit* senha, QAbstractButton* ok, const std::function<int()>& falhas)
    {
        const std::deque<int> respostas = std::exchange(prompter.answers, {});
        senha->setText("errada");
        while (falhas() < 3) ok->click();
        prompter.clear();
        prompter.answers = respostas;
        senha->setText("segredo");
        ok->click();
    }

    static QVariant nomeY3() { return db::scalar(DataFile::Main, "SELECT nomey3 FROM configcredencial"); }

    MDIPrincipal2* principal = nullptr;
};

const QString kDevendo = "As 2 parcelas da inscrição Nº 1 ainda não foram lançadas em Contas a Receber; a inscrição "
                         "e o estoque dos seus pacotes estão gravados. Para lançá-las agora, clique em Não e depois em "
                         "SALVAR. Sair sem lançá-las?";
const QString kOnde = "As parcelas da inscrição Nº 1 não foram lançadas. Lance-as em Contas a Receber, na conta 010506 "
                      "(Taxa de Inscrição - EBD – Obreiros), em nome de Zé D'Ávila: 01 Parcela, vencimento 15/01/2027, "
                      "75,00; 02 Parcela, vencimento 15/02/2027, 75,00.";
const QString kRecusado = "O valor \"abc\" de Config, 03, Nome, Linha não é um número; a posição não foi gravada.";
const QString kRetido = "O que foi mudado na tela depois que a gravação anterior foi concluída ainda não foi gravado. "
                        "Para gravá-lo agora, clique em Não e depois em Alterar. Sair sem gravá-lo?";
const QString kLimite = "Número máximo de tentativas Exedida!";
const QString kFim = "O sistema será encerrado sem gravar tudo o que estava nas telas abertas. ";

// The screens that hold what must not go without a word: the Bible-school desk owing the instalments of a registration
// it stored in part (only where the two files are stored apart), the card layout holding a value its table refuses,
// and Contas a Pagar holding a change it said it keeps (only on the server, where a save's outcome can be unknown).
enum class Tela { Mesa, Layout, Retida };
QList<Tela> telasQuePedem()
{
    if (onPostgres()) return {Tela::Layout, Tela::Retida};
    return {Tela::Mesa, Tela::Layout};
}
const char* nomeDa(Tela t)
{
    return t == Tela::Mesa ? "the desk owing its instalments" : t == Tela::Layout ? "the layout" : "the change kept";
}

} // namespace

// Each way the program ends with a way back, with a screen on view that asks before it goes. The screen's own
// question comes after the way's (if it has one). "Não" (or the refusal) keeps the program running: the main window
// and that screen on view with every box as it was, and the window the way was taken from (a login, a lock) still
// there. Then the same way again, the instalments or the change let go (or a number typed in the box), ends it.
// The change kept is then asked about as its screen alone closes, until Alterar stores it.
TEST_F(FimPerguntado, EveryWayTheProgramEndsAsksTheScreensAndANoKeepsItRunning)
{
    using Sair = std::function<bool()>; // whether the window it was taken from is still on view
    const struct Saida {
        const char* nome;
        QStringList antes; // what the way says first (its question, answered Sim)
        Sair sair;
    } saidas[] = {
        {"the main window's close box",
         {},
         [this] {
             principal->windowHandle()->close();
             return true;
         }},
        {"Sair, its question answered Sim",
         {"Quer sair do sistema ?"},
         [this] {
             principal->menuEntry("&Sair")->trigger();
             return true;
         }},
        {"Cadastro > Sair, its question answered Sim",
         {"Deseja sair do Sistema?"},
         [this] {
             principal->menuEntry("&Cadastro > &Sair")->trigger();
             return true;
         }},
        {"the toolbar's Sair",
         {},
         [this] {
             principal->toolbarButton("Sair")->trigger();
             return true;
         }},
        {"SAIR of the login screen at Sistema > Login",
         {},
         [this] { return naTelaDeLogin("&Sistema > Login", [](FrmLogin* l) { userClick(l->Image2); }); }},
        {"Cancelar of the login screen at Sistema > Login",
         {},
         [this] { return naTelaDeLogin("&Sistema > Login", [](FrmLogin* l) { l->cmdCanc->click(); }); }},
        {"SAIR of the lock screen",
         {},
         [this] { return naTelaDeLogin("&Sistema > Bloquear", [](FrmLogin* l) { userClick(l->Image2); }); }},
        {"the window system's close of the lock screen (Alt+F4)",
         {},
         [this] { return naTelaDeLogin("&Sistema > Bloquear", [](FrmLogin* l) { l->windowHandle()->close(); }); }},
    };
    QPointer<QWidget> retida;
    for (Tela qual : telasQuePedem()) {
        const QString nomeDaTela = qual == Tela::Mesa ? "frmcupom" : qual == Tela::Layout ? "frmconfig" : "frmpagar";
        const QString pergunta = qual == Tela::Mesa ? kDevendo : qual == Tela::Layout ? kRecusado : kRetido;
        for (const Saida& s : saidas) {
            SCOPED_TRACE(std::string(nomeDa(qual)) + ", " + s.nome);
            janelaPrincipal();
            // The change kept stays on its screen from one way to the next: nothing lets it go.
            if (qual == Tela::Retida && !retida) retida = pagarRetido();
            QWidget* pede = qual == Tela::Mesa     ? mesaDevendo()
                            : qual == Tela::Layout ? layoutRecusado()
                                                   : retida.data();
            ASSERT_TRUE(pede && pede->isVisible());
            const QMap<QString, QString> caixas = boxTexts(pede);

            // "Não" (or the refusal): nothing ends, nothing goes.
            prompter.answers.assign(s.antes.size(), AnswerYes);
            if (qual != Tela::Layout) prompter.answers.push_back(AnswerNo);
            EXPECT_TRUE(s.sair());
            assentar();
            EXPECT_EQ(prompter.texts(), s.antes + QStringList{pergunta});
            EXPECT_EQ(programEnds, 0);
            EXPECT_TRUE(principal->isVisible());
            EXPECT_EQ(ScreenRegistry::instance().loaded(nomeDaTela), pede);
            EXPECT_TRUE(pede->isVisible());
            EXPECT_EQ(boxesChanged(caixas, pede), QStringList{});
            if (qual == Tela::Layout) EXPECT_TRUE(nomeY3().isNull());

            // Let go: the program ends.
            prompter.clear();
            prompter.answers.assign(s.antes.size(), AnswerYes);
            QStringList ditos = s.antes;
            if (qual == Tela::Mesa) {
                prompter.answers.push_back(AnswerYes);
                ditos << kDevendo << kOnde;
            } else if (qual == Tela::Retida) {
                prompter.answers.push_back(AnswerYes);
                ditos << kRetido;
            } else {
                static_cast<FrmConfig*>(pede)->caixa("nomey3")->setText("300");
            }
            s.sair();
            assentar();
            EXPECT_EQ(prompter.texts(), ditos);
            EXPECT_EQ(programEnds, 1);
            if (qual == Tela::Layout) EXPECT_EQ(nomeY3().toDouble(), 300);
            if (qual == Tela::Retida) EXPECT_EQ(valorAPagar(), "-1.500,00");

            programEnds = 0;
            prompter.clear();
            if (qual == Tela::Retida) continue;
            if (QWidget* w = ScreenRegistry::instance().loaded(nomeDaTela)) w->close();
            assentar();
            EXPECT_FALSE(ScreenRegistry::instance().isLoaded(nomeDaTela));
            EXPECT_EQ(prompter.texts(), QStringList{});
            if (qual == Tela::Layout) db::execute(DataFile::Main, "UPDATE configcredencial SET nomey3 = NULL");
        }
    }
    // The change kept is asked about when its screen alone is closed too, "Não" keeping it with the change; once
    // Alterar stored it, the screen closes without a question.
    if (!retida) return;
    auto* pagar = static_cast<FrmPagar*>(retida.data());
    prompter.answers = {AnswerNo};
    pagar->windowHandle()->close();
    assentar();
    EXPECT_EQ(prompter.texts(), QStringList{kRetido});
    ASSERT_EQ(ScreenRegistry::instance().loaded("frmpagar"), pagar);
    EXPECT_TRUE(pagar->isVisible());
    EXPECT_EQ(pagar->txtvalor->text(), "1800");
    prompter.clear();
    prompter.answers = {AnswerYes};
    EXPECT_TRUE(pagar->findChild<KeyToolbar*>()->press("Alterar"));
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
    EXPECT_EQ(valorAPagar(), "-1.800,00");
    prompter.clear();
    pagar->close();
    assentar();
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmpagar"));
}

// Each way the program ends with no way back: the fourth press of OK after three wrong passwords (the right one typed)
// at the lock screen, at the login screen of Sistema > Login and in an authorization dialog, and SAIR of the payroll's
// lock, where a screen that asked could be neither reached nor answered. Nothing is asked: the layout stores the
// positions its table takes; what a screen could not store (the position that is no number, the instalments the desk
// owes, the change kept) is named in one message with what to do, after the limit's message; and the program ends.
TEST_F(FimPerguntado, WithNoWayBackTheProgramEndsStoringWhatItCanAndNamingTheRestInOneMessage)
{
    const struct Saida {
        const char* nome;
        QStringList antes;
        std::function<void()> sair;
    } saidas[] = {
        {"the lock screen",
         {kLimite},
         [this] {
             naTelaDeLogin("&Sistema > Bloquear",
                           [this](FrmLogin* l) { ateOLimite(l->txtSenha, l->cmdOK, [l] { return l->falhas(); }); });
         }},
        {"the login screen at Sistema > Login",
         {kLimite},
         [this] {
             naTelaDeLogin("&Sistema > Login", [this](FrmLogin* l) {
                 l->TXTNOME->setText("ANA");
                 ateOLimite(l->txtSenha, l->cmdOK, [l] { return l->falhas(); });
             });
         }},
        {"an authorization dialog",
         {kLimite},
         [this] {
             FrmAutorizacao::zerarContadores();
             modalmente(
                 "frmlogin2", [] { ScreenRegistry::instance().show("frmlogin2", ShowMode::Modal); },
                 [this](QWidget* w) {
                     auto* d = static_cast<FrmAutorizacao*>(w);
                     ateOLimite(d->txtSenha, d->cmdOK, [] { return FrmAutorizacao::falhas("frmlogin2"); });
                 });
         }},
        {"SAIR of the payroll's lock",
         {},
         [this] {
             modalmente(
                 "FRMSENHA", [] { ScreenRegistry::instance().show("FRMSENHA", ShowMode::Modal); },
                 [](QWidget* w) { userClick(static_cast<FrmSenha*>(w)->Command2); });
         }},
    };
    const QString recusado = "O valor \"abc\" de Config, 03, Nome, Linha não é um número e não foi gravado; as outras "
                             "posições mudadas foram gravadas. Ao abrir o sistema de novo, digite ali um número.";
    const QString retido = "O que foi mudado em Contas a Pagar depois que a gravação anterior foi concluída não foi "
                           "gravado; ao abrir o sistema de novo, faça essa mudança outra vez.";
    std::optional<Tela> nenhuma;
    QList<std::optional<Tela>> telas{nenhuma};
    for (Tela t : telasQuePedem()) telas << t;
    QPointer<QWidget> retida;
    for (const std::optional<Tela>& qual : telas) {
        for (const Saida& s : saidas) {
            SCOPED_TRACE(std::string(qual ? nomeDa(*qual) : "no screen that asks") + ", " + s.nome);
            janelaPrincipal();
            if (qual == Tela::Mesa) mesaDevendo();
            if (qual == Tela::Layout) static_cast<FrmConfig*>(layoutRecusado())->caixa("nomex3")->setText("25");
            if (qual == Tela::Retida && !retida) retida = pagarRetido();
            prompter.clear();
            s.sair();
            assentar();
            QStringList ditos = s.antes;
            if (qual == Tela::Mesa) ditos << kFim + kOnde;
            if (qual == Tela::Layout) ditos << kFim + recusado;
            if (qual == Tela::Retida) ditos << kFim + retido;
            EXPECT_EQ(prompter.texts(), ditos);
            EXPECT_EQ(programEnds, 1);
            if (qual == Tela::Layout) {
                EXPECT_TRUE(nomeY3().isNull());
                EXPECT_EQ(db::scalar(DataFile::Main, "SELECT nomex3 FROM configcredencial").toDouble(), 25);
                db::execute(DataFile::Main, "UPDATE configcredencial SET nomex3 = NULL");
                ScreenRegistry::instance().unload("frmconfig");
            }
            if (qual == Tela::Mesa) {
                // What the desk owed was named: it goes now without a question.
                prompter.clear();
                ScreenRegistry::instance().loaded("frmcupom")->close();
                assentar();
                EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom"));
                EXPECT_EQ(prompter.texts(), QStringList{});
            }
            programEnds = 0;
        }
    }
}

// Sistema > Login and Bloquear, each followed by a login: no screen closes, and the desk is as it was and still owes
// its instalments.
TEST_F(FimPerguntado, ALoginAgainOrAnUnlockLeavesTheDeskAsItWas)
{
    ORVELA_SQLITE_ONLY();
    QWidget* devendo = mesaDevendo();
    const QMap<QString, QString> caixas = boxTexts(devendo);
    for (const char* entrada : {"&Sistema > Login", "&Sistema > Bloquear"}) {
        SCOPED_TRACE(entrada);
        EXPECT_FALSE(naTelaDeLogin(entrada, [](FrmLogin* l) {
            l->TXTNOME->setText("ANA");
            l->txtSenha->setText("segredo");
            l->cmdOK->click();
        }));
        assentar();
        EXPECT_EQ(prompter.texts(), QStringList{});
        EXPECT_EQ(ScreenRegistry::instance().loaded("frmcupom"), devendo);
        EXPECT_TRUE(devendo->isVisible());
        EXPECT_EQ(boxesChanged(caixas, devendo), QStringList{});
    }
    prompter.answers = {AnswerNo};
    principal->toolbarButton("Sair")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{kDevendo});
    EXPECT_EQ(programEnds, 0);
}

// The payroll's lock stays on view when the program ends; the windows after it close all the same, the payroll
// storing its reference month as it goes.
TEST_F(FimPerguntado, AWindowThatStaysDoesNotKeepTheOthersFromClosing)
{
    auto& reg = ScreenRegistry::instance();
    ASSERT_TRUE(reg.show("frmfolha", ShowMode::Modeless));
    auto* folha = reg.get<FrmFolha>("frmfolha");
    folha->txtreferente->setMaskedText("01/03/2027");
    std::vector<std::unique_ptr<QWidget>> outras;
    for (int i = 0; i < 6; ++i) {
        outras.push_back(std::make_unique<QWidget>());
        outras.back()->show();
    }
    ASSERT_TRUE(reg.show("FRMSENHA", ShowMode::Modeless));
    closeEveryWindow();
    EXPECT_TRUE(reg.loaded("FRMSENHA")->isVisible());
    EXPECT_FALSE(folha->isVisible());
    for (const auto& w : outras) EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fiscal::lerReferencia().referente2, "01/03/2027");
}
