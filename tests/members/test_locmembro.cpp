/*
 * Tests the member lookup dialog opened by "Localiza" on the register. A known number plus Enter
 * loads that member into the register and closes the dialog. An unknown one gives a message,
 * closes, and leaves the register as it was. `localizar` registers the dialog handler before
 * pressing the key. While the dialog is up, the handler records the total grid's header and
 * values, types the number and sends Enter.
 */
#include "members/frmlocmembro.h"
#include "membrostest.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

using namespace orv;
using namespace orv::test;

namespace {
class LocMembroTest : public MembrosTest {
protected:
    // "Localiza" on the member register on view; the dialog runs the script while it is up.
    void localizar(const QString& numero)
    {
        tela->show();
        // `numero` is captured by value because the handler runs later, during the press. The
        // header and totals are stored on the fixture for the test to check afterwards.
        modal.on("frmlocmembro", [&, numero](QWidget* w) {
            auto* loc = qobject_cast<FrmLocMembro*>(w);
            // An ASSERT here returns from the handler only. The dialog is then left without a
            // number typed.
            ASSERT_NE(loc, nullptr);
            cabecalho = loc->Grade2->horizontalHeaderItem(1)->text();
            for (int r = 0; r < loc->Grade2->rowCount(); ++r) totais << loc->Grade2->item(r, 1)->text();
            loc->txtlocrecibo->setText(numero);
            // Enter is sent straight to the number box, rather than clicking OK.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(loc->txtlocrecibo, &enter);
        });
        press("Localiza");
    }
    QString cabecalho;
    QStringList totais;
};
} // namespace

TEST_F(LocMembroTest, EnterWithAKnownNumberFillsTheRegisterAndCloses)
{
    addMembro(12, "MARIA",
              {{"endereco", "RUA 1"}, {"IGREJA", "SEDE"}, {"registro", "MEMBRO"}, {"nascido", "01/02/1990"}});
    addMembro(13, "JOSÉ");
    abrir();
    localizar("12");
    EXPECT_EQ(modal.shown, QStringList{"frmlocmembro"});
    EXPECT_EQ(box("txtficha"), "12");
    EXPECT_EQ(box("TXTNOME"), "MARIA");
    EXPECT_EQ(box("txtendereco"), "RUA 1");
    EXPECT_EQ(box("txtigreja"), "SEDE");
    EXPECT_EQ(box("txtnascido"), "01/02/1990");
    EXPECT_TRUE(prompter.calls.empty());
    // The dialog is unloaded after a successful lookup, not just hidden.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmlocmembro"));
    // The total grid showed the number of cards under its header.
    EXPECT_EQ(cabecalho, "Total de Membros");
    // Two members are stored, so the single total row reads "2".
    EXPECT_EQ(totais, QStringList{"2"});

    // The register now acts on the member found.
    press("Alterar");
    // The confirmation names ficha 12, which shows the register now acts on the member found.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  12  ?"});
}

TEST_F(LocMembroTest, ANumberNotFoundBeepsSaysSoAndClosesLeavingTheRegisterAsItWas)
{
    addMembro(12, "MARIA");
    abrir();
    setBox("TXTNOME", "digitado");
    // Numbers with surrounding spaces, letters, a quote or nothing at all are not matched to
    // member 12.
    for (const QString& n : {"99", " 12", "12 ", "abc", "1'2", ""}) {
        prompter.clear();
        localizar(n);
        EXPECT_EQ(prompter.texts(), QStringList{"MEMBRO NÃO CADASTRADO"}) << n.toStdString();
        EXPECT_EQ(prompter.last().title, "ORVELA");
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmlocmembro"));
    }
    // The name typed before the lookups survives every failed one.
    EXPECT_EQ(box("TXTNOME"), "digitado");
}

TEST_F(LocMembroTest, TheTotalGridFollowsItsFilterBox)
{
    for (int n = 1; n <= 12; ++n) addMembro(n, "M");
    auto* loc = screenAs<FrmLocMembro>("frmlocmembro");
    ASSERT_EQ(loc->Grade2->rowCount(), 1);
    EXPECT_EQ(loc->Grade2->item(0, 1)->text(), "12");
    EXPECT_EQ(loc->Grade2->currentRow(), 0);
    // Filtering with "2" or "1%" empties the total grid. "1" brings its one row back.
    loc->txtnorcamento->setText("2");
    EXPECT_EQ(loc->Grade2->rowCount(), 0);
    loc->txtnorcamento->setText("1%");
    EXPECT_EQ(loc->Grade2->rowCount(), 0);
    loc->txtnorcamento->setText("1");
    EXPECT_EQ(loc->Grade2->rowCount(), 1);
    EXPECT_EQ(loc->windowTitle(), " Digite o Nº da Credencial.");
    EXPECT_TRUE(loc->cmdOK->isDefault());
}
