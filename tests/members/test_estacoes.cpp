// Two workstations on one set of data: two program processes save members through the register at once.
#include "membrostest.h"
#include "platform/os/settings.h"
#include "platform/ui/screenregistry.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>

using namespace orv;
using namespace orv::test;

namespace {

const QString kEmUso = "3260-O arquivo de dados está em uso por outra estação. Tente novamente.";

// The other workstation: the same register on the data of the test that started it.
class OutraEstacao : public MembrosTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        loginAs("maria");
    }
};

const QString kConexaoPerdida = "3151-A conexão com o servidor de dados foi perdida; o que não foi confirmado como "
                                "salvo não foi gravado. Tente novamente.";
const QString kAlteradoEmOutra = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de "
                                 "novo para ver a alteração antes de alterar.";

} // namespace

// Run only as a child of the test below; prints one line per save: what it stored, or what it said.
TEST_F(OutraEstacao, DISABLED_SalvaMembros)
{
    const QString estacao = qEnvironmentVariable("ORVELA_ESTACAO");
    const int vezes = qEnvironmentVariableIntValue("ORVELA_ESTACAO_VEZES");
    abrir();
    for (int i = 0; i < vezes; ++i) {
        prompter.clear();
        const QString nome = QString("ESTACAO %1 MEMBRO %2").arg(estacao).arg(i);
        setBox("TXTNOME", nome);
        press("Salvar");
        const QVariant n = db::scalar(DataFile::Main, "SELECT Sistema FROM membros WHERE nome = ?", {nome});
        const QString linha =
            n.isValid() ? QString("SALVO\t%1\t%2").arg(n.toString(), nome) : "DISSE\t" + prompter.lastText();
        std::printf("%s\n", linha.toUtf8().constData());
        std::fflush(stdout);
    }
}

TEST_F(MembrosTest, DuasEstacoesSalvamAoMesmoTempoSemRepetirNumeroNemPerderMembro)
{
    abrir(); // the data exist before the other programs start
    constexpr int kVezes = 15;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (const char* nome : {"A", "B"}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = sharedDataEnvironment();
        env.insert("ORVELA_ESTACAO", nome);
        env.insert("ORVELA_ESTACAO_VEZES", QString::number(kVezes));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=OutraEstacao.DISABLED_SalvaMembros"});
        estacoes.push_back(std::move(p));
    }
    QMap<QString, QString> salvos; // Sistema -> nome
    int recusas = 0;
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& linha : QString::fromUtf8(p->readAllStandardOutput()).split('\n')) {
            const QStringList campos = linha.split('\t');
            if (campos.value(0) == "SALVO") {
                EXPECT_FALSE(salvos.contains(campos[1])) << "número " << campos[1].toStdString() << " salvo duas vezes";
                salvos.insert(campos[1], campos[2]);
            } else if (campos.value(0) == "DISSE") {
                // The only thing a workstation may meet is the other one's write, said in Portuguese.
                EXPECT_EQ(campos[1], kEmUso);
                ++recusas;
            }
        }
    }
    EXPECT_EQ(salvos.size() + recusas, 2 * kVezes);
    EXPECT_GT(salvos.size(), kVezes);
    // Everything reported saved is there, once, under its number.
    EXPECT_EQ(total(), salvos.size());
    for (auto it = salvos.begin(); it != salvos.end(); ++it) EXPECT_EQ(membro(it.key())["nome"], it.value());
}

// The other workstation holds a long write: the save says so in Portuguese and stores nothing.
TEST_F(MembrosTest, SalvarDuranteUmaGravacaoLongaDeOutraEstacaoDizQueOArquivoEstaEmUso)
{
    abrir();
    {
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
        QSqlQuery segura(outra);
        ASSERT_TRUE(segura.exec(onPostgres() ? "BEGIN" : "BEGIN IMMEDIATE"));
        if (onPostgres()) ASSERT_TRUE(segura.exec(db::portable(outra, "LOCK TABLE membros IN EXCLUSIVE MODE")));
        setBox("TXTNOME", "ANA");
        press("Salvar");
        EXPECT_EQ(prompter.lastText(), kEmUso);
        segura.exec("ROLLBACK");
    }
    QSqlDatabase::removeDatabase("outra");
    EXPECT_EQ(total(), 0);
    // Once the other workstation is done, the same save goes through.
    prompter.clear();
    setBox("TXTNOME", "ANA");
    press("Salvar");
    EXPECT_EQ(membro("1")["nome"], "ANA");
}

// Two workstations load member 1005; one changes the phone, the other the address: the second change
// does not erase the first, on either engine.
TEST_F(MembrosTest, UmaAlteracaoNuncaApagaSemAvisoOQueOutraEstacaoAlterou)
{
    const QString kConfirma = "Confirma a Alteração da Ficha  -  1005  ?";
    const struct {
        const char* outra; // what the other workstation does meanwhile
        const char* tecla;
        QStringList textos;
        QString fone, endereco; // stored afterwards ("" when the row is gone)
    } casos[] = {
        {"UPDATE membros SET fone = '2222' WHERE Ficha = '1005'",
         "Alterar",
         {kConfirma, kAlteradoEmOutra},
         "2222",
         "RUA A"},
        {"UPDATE membros SET fone = '2222' WHERE Ficha = '1005'",
         "Excluir",
         {"Confirma a Exclusão do Registro !!!",
          "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo para ver a "
          "alteração antes de excluir."},
         "2222",
         "RUA A"},
        {"DELETE FROM membros WHERE Ficha = '1005'",
         "Alterar",
         {"Este registro foi excluído em outra estação depois que foi aberto aqui; ele não existe mais."},
         "",
         ""},
    };
    abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outra);
        db::execute(DataFile::Main, "DELETE FROM membros");
        addMembro(1005, "JOANA", {{"fone", "1111"}, {"endereco", "RUA A"}});
        prompter.clear();
        escolher(tela->txtficha, "1005");
        otherWorkstationExec(DataFile::Main, c.outra);
        setBox("txtendereco", "RUA B");
        press(c.tecla);
        EXPECT_EQ(prompter.texts(), c.textos);
        EXPECT_EQ(membro("1005")["fone"], c.fone);
        EXPECT_EQ(membro("1005")["endereco"], c.endereco);
    }

    // Opened again, the change shows the other workstation's phone and goes through; a second change
    // from this screen compares with what it has just written.
    addMembro(1005, "JOANA", {{"fone", "2222"}, {"endereco", "RUA A"}});
    escolher(tela->txtficha, "1005");
    EXPECT_EQ(box("txtfone"), "2222");
    for (const char* endereco : {"RUA B", "RUA C"}) {
        prompter.clear();
        setBox("txtendereco", endereco);
        press("Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{kConfirma});
        EXPECT_EQ(membro("1005")["endereco"], endereco);
        EXPECT_EQ(membro("1005")["fone"], "2222");
    }
}

// Another workstation saves a member under the number the question showed: the member is saved
// under the next one, and the screen says which.
TEST_F(MembrosTest, QuandoOutraEstacaoTomaONumeroConfirmadoOAvisoDizONumeroDoMembro)
{
    addMembro(1, "ANA");
    abrir();
    prompter.duringNextQuestion = [] {
        otherWorkstationExec(
            DataFile::Main,
            "INSERT INTO membros (Sistema, Ficha, nr_Ficha, nome, usuario) VALUES (2, '2', '2', 'OUTRA ESTACAO', "
            "'Usuário Local: JOSE')");
    };
    setBox("TXTNOME", "BRUNO");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 2 ?",
                                             "A Ficha 2 foi ocupada por outra estação; este membro foi salvo como "
                                             "Ficha 3."}));
    EXPECT_EQ(membro("2")["nome"], "OUTRA ESTACAO");
    EXPECT_EQ(membro("3")["nome"], "BRUNO");
    // Nothing in between: no word about numbers.
    prompter.clear();
    setBox("TXTNOME", "CARLA");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 4 ?"});
}

// The server restarts under the open register, even while a question is up: the press meets the
// broken connection and says so, nothing is half-written, and the next press works.
TEST_F(MembrosTest, DepoisQueOServidorReiniciaARegistroAbertoVoltaASalvarEAlterar)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    addMembro(1, "ANA");
    abrir();
    // The screen's statements are prepared: a save, a look-up, a change.
    setBox("TXTNOME", "BRUNO");
    press("Salvar");
    escolher(tela->txtficha, "1");
    press("Alterar");

    const struct {
        bool duranteAPergunta;
        const char* tecla;
        QStringList primeira; // what the first press says
        QString segunda;      // the question of the next press, which works
    } casos[] = {
        {false, "Alterar", {kConexaoPerdida}, "Confirma a Alteração da Ficha  -  1  ?"},
        {true,
         "Alterar",
         {"Confirma a Alteração da Ficha  -  1  ?", kConexaoPerdida},
         "Confirma a Alteração da Ficha  -  1  ?"},
        {false, "Salvar", {kConexaoPerdida}, "Confirma Inclusão dos dados da Ficha 3 ?"},
        {true,
         "Salvar",
         {"Confirma Inclusão dos dados da Ficha 3 ?", kConexaoPerdida},
         "Confirma Inclusão dos dados da Ficha 3 ?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tecla) + (c.duranteAPergunta ? " durante a pergunta" : ""));
        escolher(tela->txtficha, "1");
        setBox("TXTNOME", "ANA");
        setBox("txtendereco", "RUA B");
        if (c.duranteAPergunta) prompter.duringNextQuestion = serverRestarts;
        else serverRestarts();
        prompter.clear();
        press(c.tecla);
        EXPECT_EQ(prompter.texts(), c.primeira);
        EXPECT_EQ(total(), 2);
        EXPECT_EQ(membro("1")["endereco"], "");

        prompter.clear();
        press(c.tecla);
        EXPECT_EQ(prompter.texts().value(0), c.segunda);
        if (QString(c.tecla) == "Salvar") {
            EXPECT_EQ(membro("3")["nome"], "ANA");
            db::execute(DataFile::Main, "DELETE FROM membros WHERE Sistema = 3");
        } else {
            EXPECT_EQ(membro("1")["endereco"], "RUA B");
            db::execute(DataFile::Main, "UPDATE membros SET endereco = '' WHERE Sistema = 1");
        }
    }
}

// A server that stops answering while the question is up: within seconds the user is told, nothing
// is written, and once it answers again the same press works.
TEST_F(MembrosTest, UmServidorQueParaDeResponderDaAvisoEmSegundosSemGravarNada)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    Settings::instance().set("pg_timeout", "1");
    addMembro(1, "ANA");
    abrir();
    const auto processo = db::scalar(DataFile::Main, "SELECT pg_backend_pid()").toLongLong();
    prompter.duringNextQuestion = [processo] { ::kill(pid_t(processo), SIGSTOP); };
    setBox("TXTNOME", "BRUNO");
    QElapsedTimer relogio;
    relogio.start();
    press("Salvar");
    const qint64 esperou = relogio.elapsed();
    ::kill(pid_t(processo), SIGCONT);
    EXPECT_LT(esperou, 4000);
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Confirma Inclusão dos dados da Ficha 2 ?",
                           "3151-O servidor de dados (servidor " + Settings::instance().value("pg_host") +
                               ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede; o que "
                               "não foi confirmado como salvo não foi gravado."}));
    EXPECT_EQ(total(), 1);

    prompter.clear();
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 2 ?"});
    EXPECT_EQ(membro("2")["nome"], "BRUNO");
}

// The register's writes on a server that stops answering at their COMMIT: the user is told what the
// server then says, never that a stored member was not saved, and the member is never stored twice.
TEST_F(MembrosTest, UmaGravacaoCujaRespostaSePerdeDizOQueOServidorFezSemGravarDuasVezes)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    Settings::instance().set("pg_timeout", "1");
    const QString servidor = "O servidor de dados (servidor " + Settings::instance().value("pg_host") + ")";
    const struct {
        const char* tecla;
        bool recusa;
        QStringList textos;
        qint64 membros;    // stored after the press
        QString endereco;  // of member 1 after the press
        QString fichaNova; // the number box after the press
    } casos[] = {
        {"Salvar",
         false,
         {"Confirma Inclusão dos dados da Ficha 2 ?",
          servidor + " demorou a responder, mas a gravação foi confirmada: este membro foi salvo como Ficha 2."},
         2,
         "",
         ""},
        {"Salvar",
         true,
         {"Confirma Inclusão dos dados da Ficha 2 ?",
          "3151-" + servidor +
              " não respondeu a tempo. Verifique se ele está ligado e acessível pela rede; o que não foi confirmado "
              "como salvo não foi gravado."},
         1,
         "",
         "2"},
        {"Alterar",
         false,
         {"Confirma a Alteração da Ficha  -  1  ?", servidor + " demorou a responder, mas a gravação foi confirmada."},
         1,
         "RUA B",
         "1"},
    };
    abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tecla) + (c.recusa ? " recusado" : ""));
        db::execute(DataFile::Main, "DELETE FROM membros");
        addMembro(1, "ANA");
        if (QString(c.tecla) == "Alterar") escolher(tela->txtficha, "1");
        else setBox("TXTNOME", "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
        setBox("txtendereco", "RUA B");
        slowCommit(DataFile::Main, "membros", 1, c.recusa);
        prompter.clear();
        {
            FrozenCommit parado(2);
            press(c.tecla);
            EXPECT_TRUE(parado.froze());
        }
        db::execute(DataFile::Main, "DROP TRIGGER lenta_membros ON membros");
        EXPECT_EQ(prompter.texts(), c.textos);
        EXPECT_EQ(total(), c.membros);
        EXPECT_EQ(membro("1")["endereco"], c.endereco);
        EXPECT_EQ(tela->txtficha->currentText(), c.fichaNova);
        if (!c.recusa) continue;
        // What was not saved is still on the screen, and is saved once.
        prompter.clear();
        press("Salvar");
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 2 ?"});
        EXPECT_EQ(total(), 2);
        EXPECT_EQ(membro("2")["nome"], QString("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA"));
    }
}

// The workstation's side of the connection fails while a member's COMMIT waits (the network times the
// connection out: the system's words for it are none the program knows). The user reads what the server did
// with the member, and the same screen, left open, saves the next members, each once and said so: the
// statements it keeps go with the connection that was cut, and a save that failed leaves no values behind.
TEST_F(MembrosTest, DepoisDeUmaConexaoCortadaNoCommitAMesmaTelaSalvaOsProximosMembros)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    const QString servidor = "O servidor de dados (servidor " + Settings::instance().value("pg_host") + ")";
    const auto pergunta = [this] { return QString("Confirma Inclusão dos dados da Ficha %1 ?").arg(total() + 1); };
    abrir();
    setBox("TXTNOME", "ANA"); // the screen's statements are prepared on the first connection
    press("Salvar");
    for (const bool recusa : {false, true}) {
        SCOPED_TRACE(recusa ? "recusado" : "gravado");
        press("Novo");
        setBox("TXTNOME", "AMB MEMBRO GUI3");
        slowCommit(DataFile::Main, "membros", 1, recusa);
        const QString ficha = QString::number(total() + 1);
        const QStringList textos{pergunta(), recusa ? kConexaoPerdida
                                                    : servidor +
                                                          " demorou a responder, mas a gravação foi confirmada: "
                                                          "este membro foi salvo como Ficha " +
                                                          ficha + "."};
        prompter.clear();
        {
            const CutConnection corte(CutConnection::TimedOut);
            press("Salvar");
            EXPECT_TRUE(corte.cut());
        }
        db::execute(DataFile::Main, "DROP TRIGGER lenta_membros ON membros");
        EXPECT_EQ(prompter.texts(), textos);
        EXPECT_EQ(membro(ficha)["nome"], recusa ? QString() : QString("AMB MEMBRO GUI3"));
        // What was not stored is still on the screen, and is stored once.
        if (recusa) {
            prompter.clear();
            press("Salvar");
            EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha " + ficha + " ?"});
            EXPECT_EQ(membro(ficha)["nome"], "AMB MEMBRO GUI3");
        }
        for (const QString nome : {"GUI4 MEMBRO", "GUI5 MEMBRO"}) {
            press("Novo");
            setBox("TXTNOME", nome);
            const QString seguinte = QString::number(total() + 1);
            prompter.clear();
            press("Salvar");
            EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha " + seguinte + " ?"});
            EXPECT_EQ(membro(seguinte)["nome"], nome);
        }
    }
    EXPECT_EQ(total(), 7);
}

// The register opened while the server does not answer (its connection stopped, and a new one not
// answered): within the time limit, one message, not one per list read on opening, in a read's words.
TEST_F(MembrosTest, AbrirOCadastroComOServidorParadoDaUmAvisoSo)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    Settings::instance().set("pg_timeout", "1");
    addMembro(1, "ANA");
    const auto processo = pid_t(db::scalar(DataFile::Main, "SELECT pg_backend_pid()").toLongLong());
    const SilentServer parado;
    ::kill(processo, SIGSTOP);
    QElapsedTimer relogio;
    relogio.start();
    ScreenRegistry::instance().show("Frmmembros", ShowMode::Modeless);
    const qint64 esperou = relogio.elapsed();
    ::kill(processo, SIGCONT);
    EXPECT_LT(esperou, 2500);
    EXPECT_EQ(prompter.texts(),
              QStringList{"3151-O servidor de dados (servidor 127.0.0.1) não respondeu a tempo. Verifique se ele está "
                          "ligado e acessível pela rede e tente de novo quando ele voltar a responder."});
}

// The server ended the program's sessions (a restart) while the register was open: the name list dropped
// down says the connection was lost in a read's words (nothing was being saved), and the next drop-down
// reads it on a new connection.
TEST_F(MembrosTest, ADropDownThatMeetsALostConnectionSaysSoInAReadsWords)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    db::execute(DataFile::Main, "INSERT INTO membros (Ficha, Sistema, nome) VALUES ('1', 1, 'ANA DE SOUZA')");
    abrir();
    auto* lista = tela->findChild<QComboBox*>("TXTNOME");
    ASSERT_TRUE(lista);
    serverRestarts();
    prompter.clear();
    lista->showPopup();
    QCoreApplication::processEvents();
    lista->hidePopup();
    EXPECT_EQ(prompter.texts(),
              QStringList{"3151-A conexão com o servidor de dados (servidor " + Settings::instance().value("pg_host") +
                          ") foi perdida. Verifique se ele está ligado e acessível pela rede e tente de novo."});
    prompter.clear();
    lista->showPopup();
    QCoreApplication::processEvents();
    lista->hidePopup();
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(lista->findText("ANA DE SOUZA"), 0);
}
