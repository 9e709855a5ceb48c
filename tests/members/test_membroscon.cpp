/*
 * Drives the member consultation screen through its toolbar keys and boxes, then checks what
 * reaches the members table, the prompter and the other screens. abrirCon stores the screen in the
 * shared con pointer, which kbox and setKbox read, so it must run before either of them. Prompter
 * answers are queued before a key press because the confirmations consume them in order. Rows are
 * read back with membro and counted with total, and the modal and ScreenRegistry records show
 * which screens opened or closed.
 */
#include "members/frmcertificado.h"
#include "members/frmmembroscon.h"
#include "membrostest.h"
#include <QLabel>
#include <QPushButton>
#include "platform/ui/layout.h"

using namespace orv;
using namespace orv::test;

namespace {
class MembrosConTest : public MembrosTest {
protected:
    // Keeps the opened screen in con as well as returning it. The box helpers below dereference
    // con, so they only work after this has run.
    FrmMembrosCon* abrirCon() { return con = screenAs<FrmMembrosCon>("frmmembroscon"); }
    QString kbox(const QString& name) { return boxText(findBox(con, name)); }
    void setKbox(const QString& name, const QString& text) { setBoxText(findBox(con, name), text); }
    FrmMembrosCon* con = nullptr;
};
} // namespace

// After one Yes to the confirmation, the row holds the typed number in Sistema and the birth date
// as typed. Untouched text fields hold "." and usuario and codcong stay empty. The screen then
// unloads and Frmmembros appears in the modal record.
TEST_F(MembrosConTest, SalvarStoresTheTypedNumberDotsAndTheBirthdayKeyThenOpensTheRegister)
{
    abrirCon();
    setKbox("txtficha", "57");
    setKbox("txtnascido", "25/12/1970");
    prompter.answers = {AnswerYes};
    con->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.calls[0].text, "Confirma Inclusão dos dados da Ficha 57 ?");
    const StoredRow r = membro("57");
    EXPECT_EQ(r["Sistema"], "57");
    EXPECT_EQ(r["nascido"], "25/12/1970");
    // niver swaps day and month of the typed date, so 25/12/1970 becomes 12/25/1970.
    EXPECT_EQ(r["niver"], "12/25/1970");
    for (const char* f : {"registro", "nome", "cep", "datacas", "validade", "filiacaomae", "obs"})
        EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["usuario"], "");
    EXPECT_EQ(r["codcong"], "");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmmembroscon"));
    EXPECT_TRUE(modal.shown.contains("Frmmembros"));
}

// The shared caption "Filiação :" must be visible and lie above both parents' boxes, while each
// box keeps its own caption.
TEST_F(MembrosConTest, TheParentsBoxesStandUnderTheirOwnCaption)
{
    abrirCon()->show();
    QLabel* filiacao = nullptr;
    for (QLabel* l : con->findChildren<QLabel*>())
        if (l->text() == "Filiação :") filiacao = l;
    ASSERT_NE(filiacao, nullptr);
    EXPECT_TRUE(filiacao->isVisible());
    // Maps each widget's top-left corner into the screen's coordinates, so widgets in different
    // nested layouts can be compared by y.
    const auto topo = [this](QWidget* w) { return w->mapTo(con, QPoint(0, 0)).y(); };
    for (const char* caixa : {"txtfiliacao", "txtfiliacaomae"}) {
        QWidget* b = findBox(con, caixa);
        // The gap check below bounds the distance to under two box heights.
        EXPECT_LT(topo(filiacao), topo(b)) << caixa;
        // Right above them: no other line between.
        EXPECT_LT(topo(b) - topo(filiacao), 2 * b->height()) << caixa;
    }
    EXPECT_EQ(captionOf(findBox(con, "txtfiliacao"))->text(), "Filiação PAI:");
    EXPECT_EQ(captionOf(findBox(con, "txtfiliacaomae"))->text(), "Filiação MÃE:");
}

// A stored number is refused with a message, the number box is cleared and no row is added. A
// second Salvar with the number now empty closes the screen with no prompt.
TEST_F(MembrosConTest, ANumberInUseIsRefusedAndAnEmptyNumberCloses)
{
    addMembro(57, "ANA");
    abrirCon();
    setKbox("txtficha", "57");
    prompter.answers = {AnswerYes};
    con->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente "
                                   "novamente ou se preferir cancele a operação");
    EXPECT_EQ(con->txtficha->currentText(), "");
    EXPECT_EQ(total(), 1);

    // Clearing the prompter isolates the second press, so an empty calls list proves that no
    // prompt was raised.
    prompter.clear();
    con->Toolbar1->press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmmembroscon"));
}

// Member 8 has a birth date and niver; changing the date to 03/04/1981 must recompute niver as
// 04/03/1981.
TEST_F(MembrosConTest, ChangeWritesTheMotherAndBirthdayKeyDeleteEmptiesTheCard)
{
    addMembro(8, "BIA", {{"filiacaomae", "Rosa"}, {"nascido", "01/02/1980"}, {"niver", "02/01/1980"}});
    addMembro(9, "CAIO", {{"filiacaomae", "Lurdes"}});
    abrirCon();
    escolher(con->txtficha, "8");
    EXPECT_EQ(kbox("txtfiliacaomae"), "Rosa");
    // Stepping shows each member's own mother.
    con->Toolbar1->press("Proximo");
    con->Toolbar1->press("Proximo");
    EXPECT_EQ(kbox("TXTNOME"), "CAIO");
    EXPECT_EQ(kbox("txtfiliacaomae"), "Lurdes");

    // Choosing by name reloads BIA's card before editing, so Alterar writes ficha 8 and not the
    // CAIO card shown just before.
    escolher(con->TXTNOME, "BIA");
    setKbox("txtnascido", "03/04/1981");
    setKbox("txtfiliacaomae", "Rosa Maria");
    prompter.answers = {AnswerYes};
    con->Toolbar1->press("Alterar");
    // The confirmation text keeps two spaces on each side of the dash.
    EXPECT_EQ(prompter.lastText(), "Confirma a Alteração da Ficha  -  8  ?");
    EXPECT_EQ(membro("8")["niver"], "04/03/1981");
    EXPECT_EQ(membro("8")["filiacaomae"], "Rosa Maria");

    // Excluir removes the shown card, leaving only CAIO, and resets date boxes to their empty mask
    // and text boxes to empty.
    prompter.answers = {AnswerYes};
    con->Toolbar1->press("Excluir");
    EXPECT_EQ(total(), 1);
    for (const char* d : {"txtnascido", "txtem", "txtdatacas", "txtvalidade"}) EXPECT_EQ(kbox(d), "__/__/____") << d;
    EXPECT_EQ(kbox("TXTREGISTRO"), "");
    EXPECT_EQ(kbox("txtfiliacaomae"), "");

    // A number with no stored row is reported rather than deleted.
    setKbox("txtficha", "99");
    con->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.lastText(), QString("MEMBRO NÃO CADASTRADO(A)"));
}

// Export fills the ministers' register screen from this member after clearing what was typed there
// before, and asks for a login through frmlogin2.
TEST_F(MembrosConTest, ExportCopiesIntoTheMinistersRegisterAndTheCertificateTakesThisMember)
{
    addMembro(
        12, "DANI",
        {{"nascido", "05/06/1990"}, {"cep", "06010-000"}, {"batismo2", "."}, {"civil", "CASADA"}, {"local1", "X"}});
    // A card left on the register: the export clears it first, so nothing of it stays beside the member.
    setScreenBoxText("frmcadobreiros", "TXTREGISTRO", "PASTOR");
    setScreenBoxText("frmcadobreiros", "txtesposa", "ANTIGA");
    abrirCon();
    escolher(con->txtficha, "12");
    con->Toolbar1->press("Exportar");
    EXPECT_TRUE(modal.shown.contains("frmlogin2"));
    EXPECT_EQ(screenBoxText("frmcadobreiros", "TXTREGISTRO"), "");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtesposa"), "");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "TXTNOME"), "DANI");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtestadocivil"), "CASADA");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtonde"), "X");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtnascimento"), "05/06/1990");
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtCep"), "06010-000");
    // A "." cannot stand in a date box: it stays empty.
    EXPECT_EQ(screenBoxText("frmcadobreiros", "txtes"), "__/__/____");

    // The register shows another member; the certificate takes the one shown here.
    abrir();
    // setBox acts on the ministers' register opened by abrir, not on this screen. Certificado must
    // still take con's card: name DANI, number 12.
    setBox("TXTNOME", "OUTRO");
    con->Toolbar1->press("Certificado");
    EXPECT_TRUE(modal.shown.contains("frmcertificado"));
    EXPECT_EQ(screenBoxText("frmcertificado", "TXTNOME"), "DANI");
    EXPECT_EQ(screenBoxText("frmcertificado", "txtficha"), "12");
}

// The lookup opens along with the consultation screen. A found number loads the card and unloads
// the lookup, while an unknown number prompts and leaves the shown card as it was.
TEST_F(MembrosConTest, TheLookupFillsTheConsultationScreen)
{
    addMembro(4, "EVA", {{"filiacaomae", "Joana"}});
    abrirCon();
    auto* loc = screenAs<FrmLocMembroCon>("frmlocmembrocon");
    EXPECT_EQ(loc->windowTitle(), " Digite o Nº da Credencial. ");
    loc->txtlocrecibo->setText("4");
    loc->cmdOK->click();
    EXPECT_EQ(kbox("TXTNOME"), "EVA");
    EXPECT_EQ(kbox("txtfiliacaomae"), "Joana");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmlocmembrocon"));

    loc = screenAs<FrmLocMembroCon>("frmlocmembrocon");
    loc->txtlocrecibo->setText("77");
    loc->cmdOK->click();
    EXPECT_EQ(prompter.lastText(), QString("MEMBRO NÃO CADASTRADO"));
    EXPECT_EQ(kbox("TXTNOME"), "EVA");

    // The registry entry for this screen requires no right and opens it modeless.
    const auto* b = entrada("frmmembroscon");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->right, "");
    EXPECT_EQ(b->mode, ShowMode::Modeless);
}
