#include "cupomtest.h"
#include "platform/ui/clicklabel.h"
#include "school/frmcupom2.h"
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The registration desk's lines take their stock with the stored registration, and only then.
class EstoqueDaMesaTest : public CupomTest {
protected:
    // Two packages as the stock file holds them before the registration.
    static void estoqueInicial()
    {
        db::execute(DataFile::School, "DELETE FROM produto");
        pacote("CAMISETA ZEB", "25,00", 3, "10,00", 1);
        pacote("BONÉ ZEB", "15,00", 10, "5,00", 2);
    }
    void clicarLinhaDaGrade(int linha)
    {
        QTableWidget* g = mesa()->grdItens;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualItemRect(g->item(linha, MesaDeLinhas::ColDescricao)).center());
    }
    // A package clicked in its list, its quantity typed key by key over the "1" it shows, and "OK" clicked.
    void linhaDigitada(const QString& pacote, const QString& quantidade)
    {
        chooseAsUser(mesa()->txtdescricao, pacote);
        mesa()->txtquantidade->setFocus();
        mesa()->txtquantidade->selectAll();
        QTest::keyClicks(mesa()->txtquantidade, quantidade);
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
    }
    // The registration: 5 shirts of a stock of 3 (stock -2), and 2 caps changed to 4 by a pick.
    BlocoInscricao* inscricaoNaMesa()
    {
        BlocoInscricao* b = abrir();
        b->txtnome->setFocus();
        QTest::keyClicks(b->txtnome, "TESTE QUANTIDADE");
        linhaDigitada("CAMISETA ZEB", "5");
        linhaDigitada("BONÉ ZEB", "2");
        EXPECT_EQ(mesa()->linhas(), 2);
        clicarLinhaDaGrade(1);
        EXPECT_EQ(mesa()->txtestoque1->text(), "8");
        EXPECT_EQ(mesa()->modo(), 2);
        mesa()->txtquantidade->setFocus();
        mesa()->txtquantidade->selectAll();
        QTest::keyClicks(mesa()->txtquantidade, "4");
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
        EXPECT_EQ(linhaDaGrade(1)[1], "4");
        // Nothing is written before the save: the desk shows the stock as its lines will leave it.
        EXPECT_EQ(estoqueMostrado("CAMISETA ZEB"), "-2");
        EXPECT_EQ(estoqueMostrado("BONÉ ZEB"), "6");
        EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
        EXPECT_EQ(estoque("BONÉ ZEB"), 10);
        return b;
    }
    static void assentar()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(EstoqueDaMesaTest, ALineNotStoredGivesItsStockBackHoweverTheDeskLetsItGo)
{
    BlocoInscricao* b = nullptr;
    struct Rota {
        const char* nome;
        std::function<void()> fazer;
        bool fechaAMesa;
    };
    const auto removerTodas = [this](auto remover) {
        while (mesa()->linhas() > 0) {
            clicarLinhaDaGrade(0);
            prompter.answers = {AnswerYes};
            remover();
        }
    };
    const Rota rotas[] = {
        {"F4 on each line",
         [&] {
             removerTodas([this] { QTest::keyClick(mesa()->grdItens, Qt::Key_F4); });
             EXPECT_EQ(prompter.last().text, "Exclui este ítem?");
         },
         false},
        {"the picture on each line",
         [&] {
             removerTodas([this] { mesa()->Image3->click(); });
             EXPECT_EQ(prompter.last().text, "Você tem certeza que deseja EXCLUIR este ítem?");
         },
         false},
        {"NOVO", [&] { QTest::mouseClick(b->Command8, Qt::LeftButton); }, false},
        {"FECHAR", [&] { QTest::mouseClick(tela->Command15, Qt::LeftButton); }, true},
        {"Esc", [&] { QTest::keyClick(b->txtobs, Qt::Key_Escape); }, true},
        {"the window closed", [&] { tela->close(); }, true},
    };
    for (const Rota& r : rotas) {
        SCOPED_TRACE(r.nome);
        estoqueInicial();
        b = inscricaoNaMesa();
        r.fazer();
        assentar();
        EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
        EXPECT_EQ(estoque("BONÉ ZEB"), 10);
        EXPECT_EQ(rowCount(DataFile::School, "itens1"), 0);
        EXPECT_EQ(ScreenRegistry::instance().isLoaded("frmcupom"), !r.fechaAMesa);
        if (auto* aberta = qobject_cast<FrmCupom*>(ScreenRegistry::instance().loaded("frmcupom"))) {
            // What is left on the desk (nothing) gives nothing more back.
            EXPECT_EQ(aberta->inscricao->mesa->linhas(), 0);
            aberta->close();
            assentar();
            EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
            EXPECT_EQ(estoque("BONÉ ZEB"), 10);
        }
    }
}

TEST_F(EstoqueDaMesaTest, ASavedRegistrationKeepsTheStockItTook)
{
    estoqueInicial();
    BlocoInscricao* b = inscricaoNaMesa();
    prompter.answers = {AnswerYes};
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_EQ(prompter.calls.front().text, "Fechar Cupom Nº 1 ?");
    assentar();
    // The slip window took the number and closed the desk; the stored lines keep their stock.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom"));
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT cliente || '|' || Qtde || '|' || Descricao FROM itens1 ORDER BY "
                                            "orcamentoid"),
              (QStringList{"TESTE QUANTIDADE|5|CAMISETA ZEB", "TESTE QUANTIDADE|4|BONÉ ZEB"}));
    EXPECT_EQ(estoque("CAMISETA ZEB"), -2);
    EXPECT_EQ(estoque("BONÉ ZEB"), 6);

    // Answered No, the save stores nothing and the lines stay unstored: closing then gives their stock back.
    estoqueInicial();
    b = inscricaoNaMesa();
    prompter.answers = {AnswerNo};
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    QTest::mouseClick(tela->Command15, Qt::LeftButton);
    assentar();
    EXPECT_EQ(rowCount(DataFile::School, "itens1"), 2);
    EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
    EXPECT_EQ(estoque("BONÉ ZEB"), 10);
}

// ALTERA changes the package or the quantity of the stored line shown: its stock follows, in the same write.
TEST_F(EstoqueDaMesaTest, AlteraMovesTheStockOfTheLineItChanges)
{
    estoqueInicial();
    BlocoInscricao* b = abrir();
    b->txtnome->setFocus();
    QTest::keyClicks(b->txtnome, "JOÃO");
    linhaDigitada("BONÉ ZEB", "2");
    prompter.answers = {AnswerYes};
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    assentar();
    ASSERT_EQ(estoque("BONÉ ZEB"), 8);

    b = abrir();
    chooseAsUser(b->txtnome, "JOÃO");
    EXPECT_EQ(mesa()->txtquantidade->text(), "2");
    const struct {
        const char* mudanca;
        std::function<void()> digitar;
        int resposta;
        const char* linha; // Descricao|Qtde stored
        qint64 camisetas, bones;
    } casos[] = {
        {"nothing changed", [] {}, AnswerYes, "BONÉ ZEB|2", 3, 8},
        {"the quantity 5, answered No", [this] { retypeText(mesa()->txtquantidade, "5"); }, AnswerNo, "BONÉ ZEB|2", 3,
         8},
        {"the quantity 5", [] {}, AnswerYes, "BONÉ ZEB|5", 3, 5},
        {"the package CAMISETA ZEB, 4 of it",
         [this] {
             chooseAsUser(mesa()->txtdescricao, "CAMISETA ZEB");
             retypeText(mesa()->txtquantidade, "4");
         },
         AnswerYes, "CAMISETA ZEB|4", -1, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        c.digitar();
        prompter.answers = {c.resposta};
        QTest::mouseClick(b->Command4, Qt::LeftButton);
        EXPECT_EQ(prompter.last().text, "Confirma a Alteração da Inscrição  -  JOÃO  ?");
        EXPECT_EQ(firstColumn(DataFile::School, "SELECT Descricao || '|' || Qtde FROM itens1"), QStringList{c.linha});
        EXPECT_EQ(estoque("CAMISETA ZEB"), c.camisetas);
        EXPECT_EQ(estoque("BONÉ ZEB"), c.bones);
    }
}

// Both desks' stock boxes show the package's stored stock less the desk's own lines not yet stored, at every step
// the clerk takes: a package chosen, a line confirmed, a line picked, F4, the picture, the save, the desk cleared.
TEST_F(EstoqueDaMesaTest, BothStockBoxesShowTheStoredStockLessTheDesksLines)
{
    struct Balcao {
        const char* nome;
        DataFile arquivo;
        std::function<MesaDeLinhas*()> abrir;
        std::function<void()> salvar; // its save answered "Sim"
        std::function<void()> limpar; // its lines dropped unstored
    };
    MesaDeLinhas* m = nullptr;
    const auto desk = [this](const QString& nome) { return ScreenRegistry::instance().loaded(nome); };
    const Balcao balcoes[] = {
        {"Bible-school desk", DataFile::School, [this] { return abrir()->mesa; },
         [&] {
             // Read before the slip window it opens closes the desk.
             prompter.answers = {AnswerYes};
             screenAs<FrmCupom>("frmcupom")->inscricao->Command3->click();
         },
         // NOVO: the desk opens afresh.
         [&] {
             QTest::mouseClick(screenAs<FrmCupom>("frmcupom")->inscricao->Command8, Qt::LeftButton);
             assentar();
             m = screenAs<FrmCupom>("frmcupom")->inscricao->mesa;
         }},
        {"event desk", DataFile::Main,
         [] {
             ScreenRegistry::instance().show("frmcupom2", ShowMode::Modeless);
             return screenAs<FrmCupom2>("frmcupom2")->mesa;
         },
         [&] {
             prompter.answers = {AnswerYes};
             tecla(m->grdItens, Qt::Key_F3);
         },
         // The coupon's picture, its save answered "Não": the desk cleared for a new receipt.
         [&] {
             prompter.answers = {AnswerNo, AnswerOk};
             QTest::mouseClick(screenAs<FrmCupom2>("frmcupom2")->Image2, Qt::LeftButton);
         }},
    };
    const auto linha = [&](const QString& quantidade) {
        chooseAsUser(m->txtdescricao, "PACOTE COMPLETO");
        retypeText(m->txtquantidade, quantidade);
        QTest::mouseClick(m->cmdCadItem, Qt::LeftButton);
    };
    const auto escolherLinha = [&](int r) {
        QTableWidget* g = m->grdItens;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualItemRect(g->item(r, MesaDeLinhas::ColDescricao)).center());
    };
    const struct {
        const char* passo;
        std::function<void(const Balcao&)> fazer;
        const char* caixas; // txtestoque1|txtestoque
    } passos[] = {
        {"the package chosen", [&](const Balcao&) { chooseAsUser(m->txtdescricao, "PACOTE COMPLETO"); }, "12|12"},
        {"a line of 2 confirmed", [&](const Balcao&) { linha("2"); }, "10|10"},
        {"a line of 3 confirmed", [&](const Balcao&) { linha("3"); }, "7|7"},
        {"the line of 2 picked", [&](const Balcao&) { escolherLinha(0); }, "7|7"},
        {"F4 on it",
         [&](const Balcao&) {
             prompter.answers = {AnswerYes};
             QTest::keyClick(m->grdItens, Qt::Key_F4);
         },
         "9|9"},
        {"a line of 1 confirmed", [&](const Balcao&) { linha("1"); }, "8|8"},
        {"the line of 3 picked", [&](const Balcao&) { escolherLinha(0); }, "8|8"},
        {"the picture on it",
         [&](const Balcao&) {
             prompter.answers = {AnswerYes};
             QTest::mouseClick(m->Image3, Qt::LeftButton);
         },
         "11|11"},
        {"the save", [&](const Balcao& b) { b.salvar(); }, "11|11"},
        {"the desk again, a line of 4 confirmed",
         [&](const Balcao& b) {
             assentar();
             m = b.abrir();
             linha("4");
         },
         "7|7"},
        {"the desk cleared", [&](const Balcao& b) { b.limpar(); }, ""},
        {"the package chosen again", [&](const Balcao&) { chooseAsUser(m->txtdescricao, "PACOTE COMPLETO"); }, "11|11"},
    };
    for (const Balcao& b : balcoes) {
        SCOPED_TRACE(b.nome);
        db::execute(b.arquivo, "DELETE FROM produto");
        db::execute(b.arquivo,
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (1, 'PACOTE "
                    "COMPLETO', '150,00', 12, '40,00', 'O curso inteiro')");
        m = b.abrir();
        for (const auto& p : passos) {
            SCOPED_TRACE(p.passo);
            p.fazer(b);
            // Cleared: the Bible-school desk opens afresh with nothing shown, the event desk shows the stored stock.
            const QString esperado =
                *p.caixas ? QString(p.caixas) : (b.arquivo == DataFile::School ? QString("|") : QString("11|11"));
            EXPECT_EQ(m->txtestoque1->text() + "|" + m->txtestoque->text(), esperado);
        }
        EXPECT_EQ(db::scalar(b.arquivo, "SELECT estoque FROM produto").toLongLong(), 11);
        for (const char* t : {"frmcupom", "frmcupom2", "frmimpressao1", "frmimpressao3"})
            if (QWidget* w = desk(t)) w->close();
        assentar();
    }
}

} // namespace
