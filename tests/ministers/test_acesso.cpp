/*
 * Checks that the ministers' register opens only for a user holding the pastores right, from the
 * main window's entries and from the congregations screen. It also checks that writing a screen
 * box by name loads that screen hidden. semDireito switches to a user holding only congregacao,
 * after which each entry must prompt kSemDireito and open nothing.
 */
#include "obreirostest.h"
#include "shell/dispatch.h"
#include "structure/frmcongregacao.h"

using namespace orv;
using namespace orv::test;

namespace {
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";

class AcessoTest : public ObreirosTest {
protected:
    void semDireito()
    {
        addUser("BIA", "segredo", {"congregacao"});
        loginAs("BIA");
    }
};
} // namespace

TEST_F(AcessoTest, TheMainWindowEntriesTestPastoresAndOpenTheRegisterModally)
{
    // The picture and the button both open the register; each is closed after opening so the next
    // one starts from an unloaded screen.
    for (const auto& [place, entry] :
         {std::pair{shell::Place::Picture, "Picture10"}, std::pair{shell::Place::Button, "CMDOBREIROS"}}) {
        const shell::Binding* b = shell::findBinding(place, entry);
        ASSERT_TRUE(b) << entry;
        EXPECT_TRUE(shell::isAvailable(*b)) << entry;
        EXPECT_EQ(b->right, "pastores");
        modal.shown.clear();
        EXPECT_TRUE(shell::openBinding(*b));
        EXPECT_EQ(modal.shown, QStringList{"frmcadobreiros"});
        ScreenRegistry::instance().screen("frmcadobreiros")->close();
    }
    semDireito();
    modal.shown.clear();
    EXPECT_FALSE(shell::openBinding(*shell::findBinding(shell::Place::Picture, "Picture10")));
    EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(AcessoTest, TheCongregationsLocalizarTestsTheRightFirst)
{
    auto* cong = screenAs<FrmCongregacao>("frmcongregacao");
    // While ANA is logged in, Command1 opens the register modally with no prompt.
    cong->Command1->click();
    EXPECT_EQ(modal.shown, QStringList{"frmcadobreiros"});
    EXPECT_TRUE(prompter.calls.empty());
    ScreenRegistry::instance().screen("frmcadobreiros")->close();

    // Without the right the warning comes first and the register is never loaded.
    semDireito();
    modal.shown.clear();
    cong->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
}

TEST_F(AcessoTest, ABoxWrittenWhileTheScreenIsNotLoadedLoadsItHidden)
{
    // Writing a box loads the screen without showing it and runs its load step, which fills the
    // user box with the logged-in name.
    EXPECT_TRUE(setScreenBoxText("frmcadobreiros", "TXTNOME", "JOSE"));
    auto* tela = qobject_cast<FrmCadObreiros*>(ScreenRegistry::instance().loaded("frmcadobreiros"));
    ASSERT_TRUE(tela);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->txtusuario->text(), "ANA"); // its load step ran
    EXPECT_EQ(screenBoxText("frmcadobreiros", "TXTNOME"), "JOSE");
    for (const char* b : {"txtficha", "TXTREGISTRO", "txtsubsidio", "txtigreja", "txtcodcong", "txtnascimento",
                          "txtCep", "TXTREGNUM", "txtusuario", "txtsistema"})
        EXPECT_TRUE(findBox(tela, b)) << b;
}
