// An event receipt whose save's outcome the server did not tell, the desk changed since, then found stored: the desk
// holds it, and F3, the step the notice advises, stores the desk as it shows it (a line added, a stored line
// removed, their stock moved once); the coupon's picture pressed instead stores the same under the same number, with
// one header. After either, the stored rows are, field by field, those the same press stores from the same desk at
// once.
#include "eventostest.h"
#include "platform/os/settings.h"
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A line of the desk: the product and its quantity.
struct Linha {
    QString produto, quantidade;
};

struct Caso {
    const char* nome;
    std::function<void(FrmCupom2*)> mudar; // after the message that the save's outcome is not known
    QList<Linha> linhas;                   // what the desk then shows
    bool cupom;                            // the coupon's picture pressed instead of F3
};

class Retido : public EventosTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<Caso> casos();

protected:
    void SetUp() override
    {
        EventosTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server: a file's commit always answers";
        Settings::instance().set("pg_timeout", "0.5");
        standIn("frmimpressao3");
        standIn("frmimpressao4");
        produto("A", "10,00", 50, 1);
        produto("B", "2,50", 40, 2);
    }
    FrmCupom2* digitar(const QList<Linha>& linhas)
    {
        FrmCupom2* t = abrir();
        t->txtnome->setEditText("Zé D'Ávila");
        t->txtcargo->setEditText("Pastor");
        t->txtcidade->setText("Campinas");
        for (const Linha& l : linhas) linha(l.produto, l.quantidade);
        return t;
    }
    void gravar(FrmCupom2* t, bool cupom)
    {
        prompter.clear();
        if (cupom) t->Image2->click();
        else tecla(t->txtcidade, Qt::Key_F3);
    }
};

std::vector<Caso> Retido::casos()
{
    const auto incluir = [](FrmCupom2* t) {
        t->mesa->txtdescricao->dropDown();
        EXPECT_TRUE(t->mesa->txtdescricao->choose("B"));
        t->mesa->txtquantidade->setText("3");
        t->mesa->cmdCadItem->click();
    };
    // That line added, and the stored one removed (F4, "Sim").
    const auto trocar = [incluir](FrmCupom2* t) {
        incluir(t);
        t->mesa->escolherLinha(0);
        tecla(t->txtcidade, Qt::Key_F4);
    };
    return {
        {"LinhaIncluidaF3", incluir, {{"A", "2"}, {"B", "3"}}, false},
        {"LinhaTrocadaF3", trocar, {{"B", "3"}}, false},
        {"LinhaIncluidaCupom", incluir, {{"A", "2"}, {"B", "3"}}, true},
        {"LinhaTrocadaCupom", trocar, {{"B", "3"}}, true},
    };
}

} // namespace

TEST_P(Retido, TheAdvisedF3StoresTheDeskAsItShowsItAndTheCouponNoSecondReceipt)
{
    const Caso c = casos().at(GetParam());
    FrmCupom2* t = digitar({{"A", "2"}});
    {
        HeldCommit retida(DataFile::Main, "itens2");
        gravar(t, false);
        ASSERT_EQ(prompter.texts().size(), 2);
        EXPECT_EQ(prompter.texts()[0], "Fechar Recibo Nº 1 ?");
        EXPECT_TRUE(prompter.texts()[1].contains("não foi possível saber se a gravação foi concluída"))
            << prompter.texts()[1].toStdString();
        c.mudar(t);
        retida.release();
    }
    const QStringList salvo = reciboGuardado(1);
    gravar(t, c.cupom);
    EXPECT_EQ(prompter.texts(),
              QStringList{"A gravação anterior foi concluída: este recibo foi salvo como Recibo Nº 1, sem o que foi "
                          "mudado na tela depois. O que foi mudado continua na tela: para gravá-lo, pressione F3."});
    EXPECT_EQ(reciboGuardado(1), salvo);
    EXPECT_EQ(t->txtorcamento->text(), "1");
    gravar(t, c.cupom);
    EXPECT_EQ(prompter.texts().value(0), c.cupom ? "SALVAR RECIBO Nº 1 ?" : "Fechar Recibo Nº 1 ?");
    const QStringList retido = reciboGuardado(1);
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), c.linhas.size());

    // The same desk stored at once by the same press, from the same data.
    QApplication::processEvents();
    ScreenRegistry::instance().reset();
    standIn("frmimpressao3");
    standIn("frmimpressao4");
    db::execute(DataFile::Main, "DELETE FROM itens2");
    db::execute(DataFile::Main, "DELETE FROM pedido1");
    db::execute(DataFile::Main, "UPDATE produto SET estoque = 50 WHERE nome = 'A'");
    db::execute(DataFile::Main, "UPDATE produto SET estoque = 40 WHERE nome = 'B'");
    t = digitar(c.linhas);
    gravar(t, c.cupom);
    const QStringList deUmaVez = reciboGuardado(1);
    EXPECT_EQ(retido, deUmaVez) << "retido:\n"
                                << retido.join('\n').toStdString() << "\nde uma vez:\n"
                                << deUmaVez.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesa, Retido, ::testing::Range(0, int(Retido::casos().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return Retido::casos().at(i.param).nome; });
