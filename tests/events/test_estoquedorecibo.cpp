#include "eventostest.h"
#include "platform/os/settings.h"
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

// The event receipt's lines take their stock when stored, and only then.
class EstoqueDoReciboTest : public EventosTest {
protected:
    void SetUp() override
    {
        EventosTest::SetUp();
        standIn("frmimpressao3");
        Settings::instance().set("cupom_endereco", "RUA B, 2");
        Settings::instance().set("cupom_fone", "5555-1111");
    }
    static void estoqueInicial()
    {
        db::execute(DataFile::Main, "DELETE FROM produto");
        produto("CAMISETA ZEB", "25,00", 3, 1);
        produto("ALMOÇO", "15,00", 10, 2);
    }
    void clicarLinhaDaGrade(int linha)
    {
        QTableWidget* g = mesa()->grdItens;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualItemRect(g->item(linha, MesaDeLinhas::ColDescricao)).center());
    }
    // A product clicked in its list, its quantity typed key by key over the "1" it shows, and "OK" clicked.
    void linhaDigitada(const QString& produto, const QString& quantidade)
    {
        chooseAsUser(mesa()->txtdescricao, produto);
        mesa()->txtquantidade->setFocus();
        mesa()->txtquantidade->selectAll();
        QTest::keyClicks(mesa()->txtquantidade, quantidade);
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
    }
    // 5 shirts of a stock of 3 (stock -2), 2 lunches, and the lunches' line picked and added again.
    FrmCupom2* reciboNoBalcao()
    {
        FrmCupom2* t = abrir();
        t->txtnome->setFocus();
        QTest::keyClicks(t->txtnome, "TESTE QUANTIDADE");
        linhaDigitada("CAMISETA ZEB", "5");
        linhaDigitada("ALMOÇO", "2");
        clicarLinhaDaGrade(1);
        EXPECT_EQ(mesa()->txtquantidade->text(), "2");
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
        EXPECT_EQ(mesa()->linhas(), 3);
        // Nothing is written before the save: the desk shows the stock as its lines will leave it.
        EXPECT_EQ(estoqueMostrado("CAMISETA ZEB"), "-2");
        EXPECT_EQ(estoqueMostrado("ALMOÇO"), "6");
        EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
        EXPECT_EQ(estoque("ALMOÇO"), 10);
        return t;
    }
    static void assentar()
    {
        QApplication::processEvents();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(EstoqueDoReciboTest, ALineNotStoredGivesItsStockBackHoweverTheDeskLetsItGo)
{
    FrmCupom2* d = nullptr;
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
        {"the coupon answered No (the desk cleared for a new receipt)",
         [&] {
             prompter.answers = {AnswerNo};
             d->Image2->click();
             EXPECT_EQ(prompter.last().text, "Cupom não cadastrado");
             EXPECT_EQ(mesa()->linhas(), 0);
         },
         false},
        {"Esc", [&] { QTest::keyClick(d->txtcep, Qt::Key_Escape); }, true},
        {"the window closed", [&] { d->close(); }, true},
        {"F6 (the slip window closes the desk)", [&] { QTest::keyClick(d->txtcep, Qt::Key_F6); }, true},
    };
    for (const Rota& r : rotas) {
        SCOPED_TRACE(r.nome);
        estoqueInicial();
        d = reciboNoBalcao();
        r.fazer();
        assentar();
        EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
        EXPECT_EQ(estoque("ALMOÇO"), 10);
        EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 0);
        EXPECT_EQ(ScreenRegistry::instance().isLoaded("frmcupom2"), !r.fechaAMesa);
        // The slip window F6 left open would show the desk again when it closes.
        ScreenRegistry::instance().unload("frmimpressao4");
        if (auto* aberta = qobject_cast<FrmCupom2*>(ScreenRegistry::instance().loaded("frmcupom2"))) {
            EXPECT_EQ(aberta->mesa->linhas(), 0);
            aberta->close();
            assentar();
            EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
            EXPECT_EQ(estoque("ALMOÇO"), 10);
        }
    }
}

TEST_F(EstoqueDoReciboTest, AStoredReceiptKeepsTheStockItTook)
{
    // F3: the lines stored; the desk closed afterwards gives nothing back.
    estoqueInicial();
    FrmCupom2* d = reciboNoBalcao();
    prompter.answers = {AnswerYes};
    QTest::keyClick(d->txtcep, Qt::Key_F3);
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 3);
    if (ScreenRegistry::instance().isLoaded("frmcupom2")) d->close();
    assentar();
    EXPECT_EQ(estoque("CAMISETA ZEB"), -2);
    EXPECT_EQ(estoque("ALMOÇO"), 6);

    // The coupon answered Yes: stored with its header and printed; the desk cleared keeps that stock taken,
    // while a line added afterwards and left takes none.
    estoqueInicial();
    d = reciboNoBalcao();
    prompter.answers = {AnswerYes};
    d->Image2->click();
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 6);
    EXPECT_EQ(mesa()->linhas(), 0);
    linhaDigitada("ALMOÇO", "1");
    EXPECT_EQ(estoqueMostrado("ALMOÇO"), "5");
    QTest::keyClick(d->txtcep, Qt::Key_Escape);
    assentar();
    EXPECT_EQ(estoque("CAMISETA ZEB"), -2);
    EXPECT_EQ(estoque("ALMOÇO"), 6);
}

// The coupon: after it is stored and the desk cleared, the stock box shows the stock as stored.
TEST_F(EstoqueDoReciboTest, AfterAStoredCouponTheClearedDeskShowsTheStoredStock)
{
    db::execute(DataFile::Main, "DELETE FROM produto");
    produto("CAMISETA", "25,00", 29, 1);
    FrmCupom2* d = abrir();
    EXPECT_EQ(estoqueMostrado("CAMISETA"), "29");
    QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
    ASSERT_EQ(mesa()->linhas(), 1);
    prompter.answers = {AnswerYes};
    QTest::mouseClick(d->Image2, Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), QStringList{"SALVAR RECIBO Nº 1 ?"});
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 1);
    EXPECT_EQ(rowCount(DataFile::Main, "pedido1"), 1);
    EXPECT_EQ(mesa()->linhas(), 0);
    EXPECT_EQ(d->txtorcamento->text(), "2");
    EXPECT_EQ(estoque("CAMISETA"), 28);
    EXPECT_EQ(mesa()->txtestoque1->text(), "28");
}

// Closing the desk writes nothing, so a closing that meets data it cannot write has nothing to say: the desk
// closes at once and the stock stays as stored.
TEST_F(EstoqueDoReciboTest, ADeskClosedWhileItsDataCannotBeWrittenClosesAndSaysNothing)
{
    estoqueInicial();
    {
        // Another workstation holds the products in a long write.
        std::optional<TableHeldElsewhere> noServidor;
        QSqlDatabase outra;
        FrmCupom2* d = reciboNoBalcao();
        if (onPostgres()) {
            noServidor.emplace("produto");
        } else {
            outra = otherWorkstation(DataFile::Main, "orvela-test-segura");
            ASSERT_TRUE(QSqlQuery(outra).exec("BEGIN IMMEDIATE"));
        }
        prompter.clear();
        QTest::keyClick(d->txtcep, Qt::Key_Escape);
        assentar();
        EXPECT_EQ(prompter.texts(), QStringList{});
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom2"));
        if (outra.isValid()) {
            QSqlQuery(outra).exec("ROLLBACK");
            outra.close();
            outra = QSqlDatabase();
            QSqlDatabase::removeDatabase("orvela-test-segura");
        }
    }
    EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
    EXPECT_EQ(estoque("ALMOÇO"), 10);
    if (!onPostgres()) return;

    // On the server: the connection lost while the desk holds its lines.
    FrmCupom2* d = reciboNoBalcao();
    const CutConnection corte(CutConnection::Shutdown, CutConnection::Now);
    prompter.clear();
    QTest::keyClick(d->txtcep, Qt::Key_Escape);
    assentar();
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom2"));
    db::closeAll();
    EXPECT_EQ(estoque("CAMISETA ZEB"), 3);
    EXPECT_EQ(estoque("ALMOÇO"), 10);
}

} // namespace
