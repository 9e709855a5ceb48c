// A registration whose save's outcome the server did not tell, the desk changed since, then found stored: the desk
// holds it, and ALTERA, the step the notice advises, stores the desk whole (each line added, changed or removed,
// its stock moved once, the total the sum of the stored lines, the balance and the instalments that follow).
// SALVAR pressed instead stores no second registration: it says the registration is stored and points to ALTERA.
// After ALTERA the stored rows are, field by field, those a plain SALVAR of the same desk stores.
#include "cupomtest.h"
#include <QTest>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kNome = QStringLiteral("Zé D'Ávila");

// A package line: the package and its quantity.
struct Linha {
    QString pacote, quantidade;
};

// A change of the desk after the message that the save's outcome is not known, the lines it then shows, and whether
// SALVAR is pressed again before ALTERA.
struct Mudanca {
    const char* nome;
    std::function<void(BlocoInscricao*)> mudar;
    QList<Linha> linhas;
    bool salvarAntes = false;
};

class RetidaTest : public CupomTest {
public:
    // The desk's lines before the save: 1 and 3 of CAMISETA (100,00).
    static QList<Linha> antes() { return {{"CAMISETA", "1"}, {"CAMISETA", "3"}}; }

protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server: a file's commit always answers";
        Settings::instance().set("pg_timeout", "0.5");
        pacote("CAMISETA", "25,00", 20, "10,00", 7);
        pacote("BONE", "15,00", 10, "5,00", 8);
        ScreenRegistry::instance().overrideFactory("frmimpressao1", [] { return new QWidget; });
    }
    // The desk opened and typed as the clerk types it: the participant, the lines, 2 instalments from 10/03/2027.
    BlocoInscricao* digitar(const QList<Linha>& linhas)
    {
        BlocoInscricao* b = abrir();
        typeText(b->txtnome, kNome);
        for (const Linha& l : linhas) escolherEConfirmar(l.pacote, l.quantidade);
        retypeText(b->txtdatacon, "10032027");
        chooseAsUser(b->txtnumeroparcelas, "2");
        return b;
    }
    void escolherEConfirmar(const QString& pacote, const QString& quantidade)
    {
        chooseAsUser(mesa()->txtdescricao, pacote);
        mesa()->txtquantidade->selectAll();
        QTest::keyClicks(mesa()->txtquantidade, quantidade);
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
    }
    void clicar(QPushButton* b)
    {
        prompter.clear();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // SALVAR whose COMMIT's answer is lost (the user reads that it is not known whether it was stored), the desk
    // changed meanwhile, and the COMMIT then done.
    void salvarSemResposta(BlocoInscricao* b, const std::function<void(BlocoInscricao*)>& mudar)
    {
        HeldCommit retida(DataFile::School, "itens1");
        clicar(b->Command3);
        ASSERT_EQ(prompter.texts().size(), 2);
        EXPECT_EQ(prompter.texts()[0], "Fechar Cupom Nº 1 ?");
        EXPECT_TRUE(prompter.texts()[1].contains("não foi possível saber se a gravação foi concluída"))
            << prompter.texts()[1].toStdString();
        mudar(b);
        retida.release();
    }
};

class Retida : public RetidaTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<Mudanca> mudancas();
};

std::vector<Mudanca> Retida::mudancas()
{
    // A line of the grid (0-based) picked with a click, its package (when given) and quantity changed, "OK".
    const auto mudarLinha = [](int linha, const QString& pacote, const QString& quantidade) {
        return [=](BlocoInscricao* b) {
            QTableWidget* g = b->mesa->grdItens;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
            if (!pacote.isEmpty()) chooseAsUser(b->mesa->txtdescricao, pacote);
            b->mesa->txtquantidade->selectAll();
            QTest::keyClicks(b->mesa->txtquantidade, quantidade);
            QTest::mouseClick(b->mesa->cmdCadItem, Qt::LeftButton);
        };
    };
    // A line picked and removed with F4 ("Exclui este ítem?", Sim).
    const auto excluirLinha = [](int linha) {
        return [=](BlocoInscricao* b) {
            b->mesa->escolherLinha(linha);
            QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            QApplication::sendEvent(b->txtnome, &f4);
        };
    };
    const auto incluirLinha = [](const QString& pacote, const QString& quantidade) {
        return [=](BlocoInscricao* b) {
            chooseAsUser(b->mesa->txtdescricao, pacote);
            b->mesa->txtquantidade->selectAll();
            QTest::keyClicks(b->mesa->txtquantidade, quantidade);
            QTest::mouseClick(b->mesa->cmdCadItem, Qt::LeftButton);
        };
    };
    const auto tudoJunto = [=](BlocoInscricao* b) {
        mudarLinha(0, {}, "2")(b);
        excluirLinha(1)(b);
        incluirLinha("BONE", "1")(b);
    };
    return {
        {"LinhaIncluida", incluirLinha("BONE", "2"), {{"CAMISETA", "1"}, {"CAMISETA", "3"}, {"BONE", "2"}}},
        // The case: CAMISETA 1 made 3.
        {"QuantidadeMudada", mudarLinha(0, {}, "3"), {{"CAMISETA", "3"}, {"CAMISETA", "3"}}},
        {"PacoteMudado", mudarLinha(1, "BONE", "3"), {{"CAMISETA", "1"}, {"BONE", "3"}}},
        {"LinhaExcluida", excluirLinha(0), {{"CAMISETA", "3"}}},
        {"TudoJunto", tudoJunto, {{"CAMISETA", "2"}, {"BONE", "1"}}},
        {"QuantidadeMudadaSalvarAntes", mudarLinha(0, {}, "3"), {{"CAMISETA", "3"}, {"CAMISETA", "3"}}, true},
        {"TudoJuntoSalvarAntes", tudoJunto, {{"CAMISETA", "2"}, {"BONE", "1"}}, true},
    };
}

} // namespace

TEST_P(Retida, TheAdvisedAlteraStoresTheDeskWholeAndSalvarStoresNoSecondRegistration)
{
    const Mudanca m = mudancas().at(GetParam());
    BlocoInscricao* b = digitar(antes());
    salvarSemResposta(b, m.mudar);
    const QStringList salva = inscricaoGuardada(1);
    ASSERT_EQ(salva.size(), 2 + 2 + 2) << salva.join('\n').toStdString();

    // The press that finds it stored: said, nothing stored again, the change kept on the desk.
    clicar(b->Command3);
    EXPECT_EQ(
        prompter.texts(),
        QStringList{"A gravação anterior foi concluída: esta inscrição foi salva como Cupom Nº 1, sem o que foi "
                    "mudado na tela depois. O que foi mudado continua na tela: para gravá-lo, clique em ALTERA."});
    EXPECT_EQ(inscricaoGuardada(1), salva);
    EXPECT_EQ(b->txtorcamento->text(), "1");
    EXPECT_EQ(mesa()->linhas(), m.linhas.size());
    if (m.salvarAntes) {
        // SALVAR again instead of ALTERA: no second registration, no instalment posted again.
        clicar(b->Command3);
        EXPECT_EQ(prompter.texts(), QStringList{"A inscrição Nº 1 já está gravada. Para gravar nela o que foi mudado "
                                                "na tela, clique em ALTERA; para uma nova inscrição, clique em NOVO."});
        EXPECT_EQ(inscricaoGuardada(1), salva);
        EXPECT_EQ(rowCount(DataFile::School, "itens1"), 2);
        EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 2);
    }
    clicar(b->Command4);
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Inscrição  -  " + kNome + "  ?"});
    const QStringList alterada = inscricaoGuardada(1);
    // The desk shows what is stored: its total the sum of the stored lines, the balance stored.
    EXPECT_EQ(b->mesa->txtTotal->text(), storedRow(DataFile::School, "itens1", "orcamento", 1)["totalcupom"]);
    EXPECT_EQ(b->txtsaldo->text(), storedRow(DataFile::School, "itens1", "orcamento", 1)["saldo"]);
    // ALTERA again, nothing changed: nothing moves.
    clicar(b->Command4);
    EXPECT_EQ(inscricaoGuardada(1), alterada);

    // The same desk saved plainly, from the same data.
    assentar();
    ScreenRegistry::instance().reset();
    ScreenRegistry::instance().overrideFactory("frmimpressao1", [] { return new QWidget; });
    assentar();
    db::execute(DataFile::School, "DELETE FROM itens1");
    db::execute(DataFile::Main, "DELETE FROM pagar");
    db::execute(DataFile::School, "UPDATE produto SET estoque = 20, preco = '25,00' WHERE nome = 'CAMISETA'");
    db::execute(DataFile::School, "UPDATE produto SET estoque = 10, preco = '15,00' WHERE nome = 'BONE'");
    b = digitar(m.linhas);
    clicar(b->Command3);
    EXPECT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
    const QStringList plana = inscricaoGuardada(1);
    EXPECT_EQ(alterada, plana) << "alterada:\n"
                               << alterada.join('\n').toStdString() << "\nsalva de uma vez:\n"
                               << plana.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesa, Retida, ::testing::Range(0, int(Retida::mudancas().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return Retida::mudancas().at(i.param).nome; });

// Another workstation changes the registration after the save was stored and before the desk learnt it: the
// registration the desk holds is the one its save stored, so ALTERA refuses as any change of a row changed elsewhere
// does, and the other workstation's change stays.
TEST_F(RetidaTest, AlteraOfAHeldRegistrationChangedElsewhereMeanwhileIsRefused)
{
    BlocoInscricao* b = digitar(antes());
    salvarSemResposta(b, [](BlocoInscricao* b) { typeText(b->txtcidade, "Campinas"); });
    otherWorkstationExec(DataFile::School, "UPDATE itens1 SET congregacao = 'VILA NOVA' WHERE orcamento = 1");
    const QStringList antesDaMudanca = inscricaoGuardada(1);
    clicar(b->Command3);
    EXPECT_EQ(
        prompter.texts(),
        QStringList{"A gravação anterior foi concluída: esta inscrição foi salva como Cupom Nº 1, sem o que foi "
                    "mudado na tela depois. O que foi mudado continua na tela: para gravá-lo, clique em ALTERA."});
    clicar(b->Command4);
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Inscrição  -  " + kNome + "  ?",
                                             Error::changedElsewhere().description()}));
    EXPECT_EQ(inscricaoGuardada(1), antesDaMudanca);
}
