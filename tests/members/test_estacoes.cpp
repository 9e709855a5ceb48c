// Two workstations on one set of data: two program processes save members through the register at once.
#include "membrostest.h"
#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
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
