/*
 * Checks the main window's bindings for the register screens: each toolbar or menu entry names its
 * screen, the right it needs, and whether it opens modal or modeless. The logged-in user holds
 * only the tesoureiro right, yet every entry is expected to be available, so availability does not
 * hang on the right. openBinding is where the right counts: it opens frmtesoureiro, and it refuses
 * frmjovem without loading it.
 */
#include "estruturatest.h"
#include "shell/dispatch.h"

using namespace orv;
using namespace orv::test;
using shell::Place;

namespace {
class EntradasTest : public EstruturaTest {};
} // namespace

// The main window's entries to these registers: each guarded by its right (suppliers and
// missions by none) and shown in its mode.
TEST_F(EntradasTest, EachEntryOpensItsScreenAfterItsRightInItsMode)
{
    const struct {
        Place place;
        const char* entry;
        const char* screen;
        const char* right;
        ShowMode mode;
    } casos[] = {
        {Place::Toolbar, "Dirigentes", "frmdirigentes", "dirigentes", ShowMode::Modal},
        {Place::Toolbar, "Dirigentessetor", "frmdirigentesetor", "dirigentesetor", ShowMode::Modal},
        {Place::Toolbar, "Tesoureiro", "frmtesoureiro", "tesoureiro", ShowMode::Modal},
        {Place::Toolbar, "Secretario", "frmsecretario", "secretario", ShowMode::Modal},
        {Place::Toolbar, "Circulo", "FRMcirculo", "circulo", ShowMode::Modal},
        {Place::Toolbar, "Jovem", "frmjovem", "jovem", ShowMode::Modal},
        {Place::Toolbar, "Patrimonio", "frmpatrimonio", "patrimonio", ShowMode::Modal},
        {Place::Menu, "&Patrimonio > &Imoveis", "frmpatrimonio", "patrimonio", ShowMode::Modal},
        {Place::Menu, "&Cadastro > Fornecedores", "frmfornecedores", "", ShowMode::Modeless},
        {Place::Menu, "&Cadastro > &Missão", "frmmissao", "", ShowMode::Modal},
    };
    addUser("ANA", "segredo", {"tesoureiro"});
    loginAs("ANA");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entry);
        // Entries are found by place and visible text; menu entries are given as paths with their
        // ampersands and " > " separators.
        const shell::Binding* b = shell::findBinding(c.place, c.entry);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->screen, c.screen);
        EXPECT_EQ(b->right, c.right);
        EXPECT_EQ(b->mode, c.mode);
        EXPECT_TRUE(shell::isAvailable(*b));
    }
    // Cleared so the check below sees only what openBinding shows.
    modal.shown.clear();
    EXPECT_TRUE(shell::openBinding(*shell::findBinding(Place::Toolbar, "Tesoureiro")));
    EXPECT_EQ(modal.shown, QStringList{"frmtesoureiro"});
    EXPECT_FALSE(shell::openBinding(*shell::findBinding(Place::Toolbar, "Jovem")));
    EXPECT_EQ(modal.shown, QStringList{"frmtesoureiro"});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmjovem"));
}
