// A registration stored on SQLite without its instalments (the main file refused them at its COMMIT): the desk holds
// it as stored and still takes a line, a removal, a quantity or a down payment; the press that completes the save
// (SALVAR, or ALTERA after its question) stores the desk whole (each line added, changed or removed, its stock moved
// once, the total the sum of the stored lines, the down payment and the balance) and posts the instalments from what
// is stored, field by field as a plain SALVAR of the same desk stores them, and says which of these it did.
// "Vr. Mensal" shows the instalment the balance it is posted from gives, whatever changed that balance.
#include "cupomtest.h"
#include <QTest>
#include <deque>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kNome = QStringLiteral("Zé D'Ávila");
const QString kParcial = "A inscrição Nº 1 e o estoque dos seus pacotes foram gravados, mas as parcelas dela não foram "
                         "lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a inscrição não será "
                         "gravada outra vez.";

struct Linha {
    QString pacote, quantidade;
};

// The packages: name, price, stock, cost, code.
const struct {
    const char *nome, *preco;
    qint64 estoque;
    const char* custo;
    qint64 codigo;
} kPacotes[] = {
    {"CAMISETA", "25,00", 20, "10,00", 7}, {"BONE", "15,00", 10, "5,00", 8}, {"APOSTILA", "10,00", 30, "3,00", 9}};

class ConclusaoTest : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        for (const auto& p : kPacotes) pacote(p.nome, p.preco, p.estoque, p.custo, p.codigo);
    }
    // The desk as the clerk types it: the participant, the lines, the down payment (none when empty) left with Tab,
    // `parcelas` instalments from 10/03/2027.
    BlocoInscricao* digitar(const QList<Linha>& linhas, const QString& sinal, const QString& parcelas = "2")
    {
        BlocoInscricao* b = abrir();
        typeText(b->txtnome, kNome);
        for (const Linha& l : linhas) incluir(l);
        if (!sinal.isEmpty()) digitarSinal(b, sinal);
        retypeText(b->txtdatacon, "10032027");
        chooseAsUser(b->txtnumeroparcelas, parcelas);
        return b;
    }
    void incluir(const Linha& l)
    {
        chooseAsUser(mesa()->txtdescricao, l.pacote);
        retypeText(mesa()->txtquantidade, l.quantidade);
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
    }
    static void digitarSinal(BlocoInscricao* b, const QString& sinal)
    {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason), sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(b->txtsinal, &entra);
        QTest::keyClicks(b->txtsinal, sinal);
        QApplication::sendEvent(b->txtsinal, &sai);
    }
    // A line of the grid (0-based) picked with a click.
    void escolherLinha(int linha)
    {
        QTableWidget* g = mesa()->grdItens;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
    }
    void clicar(QPushButton* b, const std::deque<int>& respostas = {})
    {
        prompter.clear();
        prompter.answers = respostas;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QStringList valoresDasParcelas()
    {
        return firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY vencimento");
    }
    // Every registration, instalment and package's stock gone back to what the fixture made.
    static void recomecar()
    {
        assentar();
        ScreenRegistry::instance().reset();
        assentar();
        db::execute(DataFile::School, "DELETE FROM itens1");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        for (const auto& p : kPacotes)
            db::execute(DataFile::School, "UPDATE produto SET estoque = ?, preco = ? WHERE nome = ?",
                        {p.estoque, p.preco, p.nome});
    }
    static bool mesaAberta()
    {
        assentar();
        return ScreenRegistry::instance().isLoaded("frmcupom");
    }
};

// The desk before the save: 4 CAMISETA and 1 BONE (115,00), a down payment of 10,00, 2 instalments of 52,50.
const QList<Linha> kAntes{{"CAMISETA", "4"}, {"BONE", "1"}};

class Conclusao;
// A change after the partial store, what the desk then holds, and what the completing press says.
struct Mudanca {
    const char* nome;
    std::function<void(Conclusao*, BlocoInscricao*)> mudar;
    QList<Linha> linhas;
    QString sinal;
    QString aviso;
};

class Conclusao : public ConclusaoTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
public:
    static std::vector<Mudanca> mudancas();
};

std::vector<Mudanca> Conclusao::mudancas()
{
    const auto mudou = [](const char* total, const char* sinal, const char* saldo) {
        return QString("O que foi mudado na tela foi gravado na inscrição Nº 1 (total %1, sinal de entrada %2, saldo a "
                       "receber %3), e as 2 parcelas dela foram lançadas em Contas a Receber.")
            .arg(total, sinal, saldo);
    };
    return {
        {"LinhaIncluida",
         [](Conclusao* t, BlocoInscricao*) {
             t->incluir({"APOSTILA", "1"});
         },
         {{"CAMISETA", "4"}, {"BONE", "1"}, {"APOSTILA", "1"}},
         "10",
         mudou("125,00", "10,00", "115,00")},
        {"LinhaExcluida",
         [](Conclusao* t, BlocoInscricao* b) {
             t->escolherLinha(1);
             t->prompter.answers = {AnswerYes};
             t->tecla(b->txtnome, Qt::Key_F4);
         },
         {{"CAMISETA", "4"}},
         "10",
         mudou("100,00", "10,00", "90,00")},
        {"QuantidadeMudada",
         [](Conclusao* t, BlocoInscricao*) {
             t->escolherLinha(0);
             retypeText(t->mesa()->txtquantidade, "3");
             QTest::mouseClick(t->mesa()->cmdCadItem, Qt::LeftButton);
         },
         {{"CAMISETA", "3"}, {"BONE", "1"}},
         "10",
         mudou("90,00", "10,00", "80,00")},
        {"SinalMudado", [](Conclusao*, BlocoInscricao* b) { digitarSinal(b, "20"); }, kAntes, "20",
         mudou("115,00", "20,00", "95,00")},
        {"NadaMudado", [](Conclusao*, BlocoInscricao*) {}, kAntes, "10",
         "As 2 parcelas da inscrição Nº 1 foram lançadas em Contas a Receber; a inscrição e o estoque dos seus pacotes "
         "já estavam gravados."},
    };
}

} // namespace

TEST_P(Conclusao, TheCompletingPressStoresTheDeskWholeAsAPlainSaveDoes)
{
    ORVELA_SQLITE_ONLY();
    const Mudanca m = mudancas().at(std::get<0>(GetParam()));
    const bool altera = std::get<1>(GetParam());
    BlocoInscricao* b = digitar(kAntes, "10");
    EXPECT_EQ(b->txtvrmensal->text(), "52,50");
    refuseCommits(DataFile::Main, "pagar");
    clicar(b->Command3, {AnswerYes});
    acceptCommits(DataFile::Main, "pagar");
    ASSERT_EQ(prompter.texts(), (QStringList{"Fechar Cupom Nº 1 ?", kParcial}));
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);

    prompter.clear();
    m.mudar(this, b);
    clicar(altera ? b->Command4 : b->Command3, {AnswerYes});
    const QStringList perguntas =
        altera ? QStringList{"Confirma a Alteração da Inscrição  -  " + kNome + "  ?"} : QStringList{};
    EXPECT_EQ(prompter.texts(), perguntas + QStringList{m.aviso});
    EXPECT_EQ(prompter.last().title, "Zeb");
    // The save complete, the desk goes as after it (the slip screen, which closes it), without a question.
    EXPECT_FALSE(mesaAberta());
    if (QWidget* talao = ScreenRegistry::instance().loaded("frmimpressao1")) talao->close();
    EXPECT_EQ(prompter.texts().size(), perguntas.size() + 1);
    const QStringList concluida = inscricaoGuardada(1);

    // The same desk saved plainly, from the same data.
    recomecar();
    b = digitar(m.linhas, m.sinal);
    clicar(b->Command3, {AnswerYes});
    EXPECT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
    const QStringList plana = inscricaoGuardada(1);
    EXPECT_EQ(concluida, plana) << "concluída:\n"
                                << concluida.join('\n').toStdString() << "\nsalva de uma vez:\n"
                                << plana.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesa, Conclusao,
                         ::testing::Combine(::testing::Range(0, int(Conclusao::mudancas().size())), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& i) {
                             return std::string(Conclusao::mudancas().at(std::get<0>(i.param)).nome) +
                                    (std::get<1>(i.param) ? "Altera" : "Salvar");
                         });

// The completing press refused again (the main file's COMMIT still refused) after the desk changed: what it stored is
// the desk, the instalments still owed are those of what is stored, and the next SALVAR posts them once.
TEST_F(ConclusaoTest, ACompletionRefusedAgainKeepsWhatItStoredAndOwesTheInstalmentsOfIt)
{
    ORVELA_SQLITE_ONLY();
    BlocoInscricao* b = digitar(kAntes, "10");
    refuseCommits(DataFile::Main, "pagar");
    clicar(b->Command3, {AnswerYes});
    ASSERT_EQ(prompter.texts(), (QStringList{"Fechar Cupom Nº 1 ?", kParcial}));
    incluir({"APOSTILA", "1"});
    clicar(b->Command3);
    EXPECT_EQ(prompter.texts(),
              QStringList{"A inscrição Nº 1 e o estoque dos seus pacotes estão gravados, mas as parcelas dela ainda "
                          "não foram lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a "
                          "inscrição não será gravada outra vez."});
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT Descricao || '|' || Qtde || '|' || totalcupom || '|' || saldo FROM "
                                            "itens1 ORDER BY orcamentoid"),
              (QStringList{"CAMISETA|4|125,00|115,00", "BONE|1|125,00|115,00", "APOSTILA|1|125,00|115,00"}));
    EXPECT_EQ(estoque("APOSTILA"), 29);
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
    EXPECT_EQ(b->mesa->txtTotal->text(), "125,00");
    EXPECT_EQ(b->txtsaldo->text(), "115,00");
    EXPECT_EQ(b->txtvrmensal->text(), "57,50");

    // Leaving now names the instalments of what is stored.
    prompter.answers = {AnswerNo};
    tela->close();
    EXPECT_EQ(prompter.lastText(),
              "As 2 parcelas da inscrição Nº 1 ainda não foram lançadas em Contas a Receber; a inscrição e o estoque "
              "dos seus pacotes estão gravados. Para lançá-las agora, clique em Não e depois em SALVAR. Sair sem "
              "lançá-las?");
    ASSERT_TRUE(mesaAberta());

    acceptCommits(DataFile::Main, "pagar");
    clicar(b->Command3);
    EXPECT_EQ(prompter.texts(), QStringList{"As 2 parcelas da inscrição Nº 1 foram lançadas em Contas a Receber; a "
                                            "inscrição e o estoque dos seus pacotes já estavam gravados."});
    EXPECT_EQ(valoresDasParcelas(), (QStringList{"57,50", "57,50"}));
    EXPECT_EQ(estoque("APOSTILA"), 29);
    EXPECT_EQ(estoque("CAMISETA"), 16);
    EXPECT_FALSE(mesaAberta());
}

// "Vr. Mensal" after the count was picked follows the balance whichever way it changes, and shows the first instalment
// SALVAR then posts.
TEST_F(ConclusaoTest, TheMonthlyValueFollowsTheBalanceItIsPostedFrom)
{
    const struct Caso {
        const char* rota;
        std::function<void(BlocoInscricao*)> mudar;
        QString mensal;
        QStringList parcelas;
    } casos[] = {
        {"SINAL typed, Tab", [](BlocoInscricao* b) { digitarSinal(b, "10"); }, "35,00", {"35,00", "35,00", "35,00"}},
        {"a line added",
         [this](BlocoInscricao*) {
             incluir({"APOSTILA", "1"});
         },
         "41,67",
         {"41,67", "41,67", "41,66"}},
        {"a line removed",
         [this](BlocoInscricao* b) {
             escolherLinha(1);
             prompter.answers = {AnswerYes};
             tecla(b->txtnome, Qt::Key_F4);
         },
         "33,33",
         {"33,33", "33,33", "33,34"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rota);
        recomecar();
        BlocoInscricao* b = digitar(kAntes, {}, "3");
        EXPECT_EQ(b->txtvrmensal->text(), "38,33");
        c.mudar(b);
        EXPECT_EQ(b->txtvrmensal->text(), c.mensal);
        clicar(b->Command3, {AnswerYes});
        EXPECT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
        EXPECT_EQ(valoresDasParcelas(), c.parcelas);
    }
}
