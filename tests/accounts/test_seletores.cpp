/*
 * Exercises FrmPlanoDeContas under several screen names: the plain picker with its search and
 * order buttons, the picker F4 opens from the receipt, the code-prefix pickers, and the income and
 * outflow pickers. SetUp registers Diario as the factory for both daily cash screen names. A
 * picker that writes into one of those screens therefore fills Diario's named boxes, which the
 * tests read back through caixa.
 */
#include "income/frmrecibos.h"
#include "planotest.h"
#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>

using namespace orv;
using namespace orv::test;

namespace {
// The daily cash screens as the pickers see them: the four account boxes, Option1 and txtforma.
class Diario : public Screen {
public:
    explicit Diario(const QString& nome) : Screen(nome, nome)
    {
        for (const char* n : {"txtcod", "txtdescricao2", "txttipo", "txttipoid", "txtforma"}) named<QLineEdit>(n, this);
        named<QRadioButton>("Option1", this);
    }
    // findBox takes a non-const widget, hence the const_cast.
    QString caixa(const char* n) const { return boxText(findBox(const_cast<Diario*>(this), n)); }
};

class SeletoresTest : public PlanoTest {
protected:
    void SetUp() override
    {
        PlanoTest::SetUp();
        // Both names must be overridden before any picker writes, otherwise diario()'s
        // dynamic_cast finds no Diario and returns null.
        for (const char* n : {"frmlancamentosdiarios", "frmlancamentosdiariosob"})
            ScreenRegistry::instance().overrideFactory(n, [n] { return new Diario(n); });
        // Inserted out of code order, so the grids' ordering by code shows. LUZ is the only
        // outflow (Saida, type id 0); the checks below expect the others to hold Entrada and type
        // id 1.
        addSubconta("020101", "LUZ", "0201", "DESPESAS", "Saida", 0);
        addSubconta("010113", "DIZIMOS OBREIROS", "0101", "RECEITAS");
        addSubconta("010111", "OFERTAS", "0101", "RECEITAS");
        addSubconta("030100", "100% FIEL", "0301", "CAMPANHAS");
    }
    FrmPlanoDeContas* seletor(const QString& nome) { return screenAs<FrmPlanoDeContas>(nome); }
    Diario* diario(const QString& nome) { return dynamic_cast<Diario*>(ScreenRegistry::instance().screen(nome)); }
};
} // namespace

TEST_F(SeletoresTest, TheModelPickerListsSearchesAndOrders)
{
    FrmPlanoDeContas* p = seletor("frmplanodecontas");
    EXPECT_EQ(p->windowTitle(), "Plano de Contas");
    QStringList titulos;
    for (int c = 0; c < 6; ++c) titulos << p->Grid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"", "COD.CONTA", "DESCRIÇAO DA CONTA", "TIPO DA CONTA", "FAMILIA", "ID"}));
    // Ordered by code: the rows inserted as 020101, 010113, 010111, 030100 come back as 010111,
    // 010113, 020101, 030100, with the first row current.
    EXPECT_EQ(coluna(p->Grid1, 1), (QStringList{"010111", "010113", "020101", "030100"}));
    EXPECT_EQ(p->Grid1->currentRow(), 0);
    EXPECT_EQ(p->txtdirigente->text(), "");

    const struct {
        QString chave;
        QStringList codigos;
    } casos[] = {{"dizimo", {"010113"}}, {"nada disso", {}}, {"%", {"030100"}}, {"_", {}}, {"'", {}}};
    for (const auto& c : casos) {
        p->txtgerente->setText(c.chave);
        p->cmdpesquisar->click();
        EXPECT_EQ(coluna(p->Grid1, 1), c.codigos) << c.chave.toStdString();
    }
    EXPECT_EQ(coluna(p->Grid1, 1), QStringList{});
    p->cmdordemdescricao->click();
    EXPECT_EQ(coluna(p->Grid1, 2), (QStringList{"100% FIEL", "DIZIMOS OBREIROS", "LUZ", "OFERTAS"}));
    p->cmdordemfamilia->click();
    EXPECT_EQ(coluna(p->Grid1, 4), (QStringList{"CAMPANHAS", "DESPESAS", "RECEITAS", "RECEITAS"}));
    // The hidden ID column holds the type id, 0 only for the outflow LUZ.
    EXPECT_EQ(coluna(p->Grid1, 5), (QStringList{"1", "0", "1", "1"}));
    EXPECT_TRUE(p->Grid1->isColumnHidden(5));
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(SeletoresTest, F4OnTheReceiptPicksIntoItsFourBoxesAndCloses)
{
    auto* recibo = screenAs<FrmRecibos>("frmrecibos");
    // The receipt must be shown, active and focused on txtreferente so the F4 key event is handled
    // there and opens the picker.
    recibo->show();
    recibo->activateWindow();
    recibo->txtreferente->setFocus();
    QApplication::processEvents();
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(recibo->txtreferente, &f4);
    auto* p = qobject_cast<FrmPlanoDeContas*>(ScreenRegistry::instance().loaded("frmplanodecontas"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    // opener() records the receipt, which is where escolher then writes the four fields.
    EXPECT_EQ(p->opener(), recibo);
    p->txtgerente->setText("luz");
    p->cmdpesquisar->click();
    p->escolher(p->Grid1->currentRow());
    EXPECT_EQ(recibo->txtcod->currentText(), "020101");
    EXPECT_EQ(recibo->txtdescricao2->text(), "LUZ");
    EXPECT_EQ(recibo->txttipo->text(), "Saida");
    EXPECT_EQ(recibo->txttipoid->text(), "0");
    // Choosing unloads the picker, so the second F4 builds a new one whose grid shows all four
    // rows rather than the "luz" search.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmplanodecontas"));
    // Opened again, it starts afresh.
    QApplication::sendEvent(recibo->txtreferente, &f4);
    p = qobject_cast<FrmPlanoDeContas*>(ScreenRegistry::instance().loaded("frmplanodecontas"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Grid1->rowCount(), 4);
}

TEST_F(SeletoresTest, ThePrefixPickersListByCodeAndWriteIntoTheirScreen)
{
    // Each spelling writes into its own daily cash screen (see alvo).
    for (const char* nome : {"frmplanodecontas2", "FRMPLANODECONTAS3"}) {
        FrmPlanoDeContas* p = seletor(nome);
        EXPECT_EQ(coluna(p->Grid1, 1), (QStringList{"010111", "010113", "020101", "030100"})) << nome;
        EXPECT_EQ(p->txtdirigente->text(), "");
        // Typing alone filters by code prefix, without the search button; "0_" below matches
        // nothing, so _ is literal here too.
        p->txtdirigente->setText("01");
        EXPECT_EQ(coluna(p->Grid1, 1), (QStringList{"010111", "010113"}));
        p->txtdirigente->setText("0_");
        EXPECT_EQ(coluna(p->Grid1, 1), QStringList{});
        p->txtdirigente->clear();
        EXPECT_EQ(p->Grid1->rowCount(), 4);
        p->escolher(1);
        const QString alvo = QString(nome) == "frmplanodecontas2" ? "frmlancamentosdiarios" : "frmlancamentosdiariosob";
        Diario* d = diario(alvo);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caixa("txtcod"), "010113");
        EXPECT_EQ(d->caixa("txtdescricao2"), "DIZIMOS OBREIROS");
        EXPECT_EQ(d->caixa("txttipo"), "Entrada");
        EXPECT_EQ(d->caixa("txttipoid"), "1");
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded(nome));
    }
    // Only the upper-case picker is application-modal.
    EXPECT_EQ(seletor("FRMPLANODECONTAS3")->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(seletor("frmplanodecontas2")->windowModality(), Qt::NonModal);
}

TEST_F(SeletoresTest, TheIncomeAndExpensePickersListTheirTypeAndMoveTheFocusToTheForm)
{
    const struct {
        const char* nome;
        QString titulo;
        QStringList codigos;
    } casos[] = {{"FRMGRADEENTRADA", " CONTAS DE ENTRADA", {"010111", "010113", "030100"}},
                 {"FRMGRADESAIDA", " CONTAS DE SAIDA", {"020101"}}};
    for (const auto& c : casos) {
        Diario* d = diario("frmlancamentosdiarios");
        d->show();
        FrmPlanoDeContas* p = seletor(c.nome);
        EXPECT_EQ(p->windowTitle(), c.titulo);
        EXPECT_EQ(coluna(p->Grid1, 1), c.codigos) << c.nome;
        p->escolher(0);
        EXPECT_EQ(d->caixa("txtcod"), c.codigos[0]);
        // Choosing moves the focus of the shown daily screen to txtforma.
        EXPECT_EQ(d->focusWidget(), findBox(d, "txtforma")) << c.nome;
        d->close();
    }
}

TEST_F(SeletoresTest, ADoubleClickOnAnEmptyListWritesNothing)
{
    Diario* d = diario("frmlancamentosdiarios");
    FrmPlanoDeContas* p = seletor("frmplanodecontas2");
    // No code starts with 9, so the grid is empty and escolher gets whatever currentRow reports on
    // an empty table. It must then write nothing and leave the picker loaded.
    p->txtdirigente->setText("9");
    ASSERT_EQ(p->Grid1->rowCount(), 0);
    p->escolher(p->Grid1->currentRow());
    EXPECT_EQ(d->caixa("txtcod"), "");
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmplanodecontas2"));
}
