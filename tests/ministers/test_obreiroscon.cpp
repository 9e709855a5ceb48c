/*
 * Tests the read-only minister lookup screen. The fixture opens the screen through the screen
 * registry and wraps its boxes and toolbar. Each test seeds rows through the shared ObreirosTest
 * helpers and drives the screen by choosing from lists, typing, sending focus-out events or
 * pressing toolbar keys. It then checks what the boxes show, what the prompter was asked and what
 * stayed stored. No test expects this screen to write anything back to the database.
 */
#include "ministers/frmobreiroscon.h"
#include "obreirostest.h"
#include "shell/dispatch.h"
#include <QAction>
#include <QLabel>

using namespace orv;
using namespace orv::test;

namespace {
class ConsultaTest : public ObreirosTest {
protected:
    // Every other helper reads con, so consulta() must run first in each test, and again after the
    // screen is closed, as the browse test does.
    FrmObreirosCon* consulta() { return con = screenAs<FrmObreirosCon>("frmobreiroscon"); }
    QString cbox(const QString& n) { return boxText(findBox(con, n)); }
    void setC(const QString& n, const QString& t) { setBoxText(findBox(con, n), t); }
    SortedCombo* ccombo(const QString& n) { return qobject_cast<SortedCombo*>(findBox(con, n)); }
    // Drops the list down before choosing, as a user would. The caller asserts on the bool that
    // choose returns.
    bool cchoose(const QString& n, const QString& t)
    {
        ccombo(n)->dropDown();
        return ccombo(n)->choose(t);
    }
    // A synthetic FocusOut reaches the box's leave handling without moving the real focus, so the
    // screen need not be shown.
    void cleave(const QString& n)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(findBox(con, n), &e);
    }
    // A key that press rejects fails the test, and the failure names the key.
    void cpress(const QString& k) { ASSERT_TRUE(con->Toolbar1->press(k)) << k.toStdString(); }
    FrmObreirosCon* con = nullptr;
};

// A stored minister with every part of the card filled.
const QMap<QString, QString> kCartao = {{"registro", "PASTOR"}, {"regnum", "1"},      {"endereco", "RUA A"},
                                        {"cidade", "RECIFE"},   {"cep", "_____-___"}, {"nascimento", "01/02/1970"},
                                        {"IGREJA", "SEDE"},     {"codcong", "4"},     {"torvesan", "77"},
                                        {"obs", "nota"},        {"bairro", "CENTRO"}, {"ESPOSA", "MARTA"},
                                        {"pc", "01/01/2001"},   {"Status", "ATIVO"},  {"SUBSIDIO", "1.500,00"},
                                        {"cel", "9999"},        {"usuario", "OUTRO"}};
} // namespace

// The user's pastores right is cleared after the menu entry is found and before it is opened. The
// open is still expected to succeed with no modal, so this screen does not hang on that right.
TEST_F(ConsultaTest, TheToolbarAndTheBoxes)
{
    const shell::Binding* b = shell::findBinding(shell::Place::Menu, "&Consultas > &Obreiros");
    ASSERT_TRUE(b);
    EXPECT_TRUE(shell::isAvailable(*b));
    db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'ANA'");
    EXPECT_TRUE(shell::openBinding(*b));
    EXPECT_TRUE(modal.shown.isEmpty());
    consulta();
    EXPECT_TRUE(con->isVisible());
    EXPECT_EQ(con->windowTitle(), " Consulta de Obreiros");
    QStringList keys;
    for (QAction* a : con->Toolbar1->actions()) keys << a->text();
    EXPECT_EQ(keys, (QStringList{"Novo", "Proximo", "Anterior", "Total", "Salvar", "Excluir", "Alterar", "Carteira",
                                 "Historico", "Relatorio", "Fechar"}));
    // Five separators split the eleven actions into groups.
    EXPECT_EQ(con->Toolbar1->findChildren<QFrame*>("separator").size(), 5);
    // At opening only Proximo, Anterior and Fechar may be enabled.
    for (const QString& k : keys)
        EXPECT_EQ(con->Toolbar1->action(k)->isEnabled(), k == "Proximo" || k == "Anterior" || k == "Fechar")
            << k.toStdString();
    // These boxes must not exist on the lookup screen.
    for (const char* fora :
         {"txtBairro", "txtesposa", "txtpc", "txtcc", "txtstatus", "txtsubsidio", "txtcel", "txtdirigente", "Command1"})
        EXPECT_EQ(findBox(con, fora), nullptr) << fora;
    EXPECT_FALSE(qobject_cast<MaskedBox*>(findBox(con, "txtCep")));
    EXPECT_TRUE(qobject_cast<MaskedBox*>(findBox(con, "txtaprovado")));
    EXPECT_EQ(con->findChild<QLabel*>("Label39")->text(), "Data de Admissão :");
    EXPECT_EQ(con->findChild<QLabel*>("Label40")->text(), "Aprovado :");
    // The user box shows the logged-in user, ANA, not any stored value.
    EXPECT_EQ(cbox("txtusuario"), "ANA");
    cpress("Fechar");
    // Fechar must unload the screen from the registry, not only hide it.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmobreiroscon"));
}

TEST_F(ConsultaTest, AChosenNumberOrNameShowsTheCardAndTypingStoresNothing)
{
    // JOSE carries every card field from kCartao. ESPOSA, bairro, pc, SUBSIDIO and cel have no box
    // here and must not appear anywhere.
    addObreiro(7, "JOSE", kCartao);
    addObreiro(8, "ANA");
    consulta();
    // Set before the lookup, to prove that loading a card leaves txtsistema alone.
    setC("txtsistema", "fica");
    ASSERT_TRUE(cchoose("txtficha", "7"));
    const QMap<QString, QString> visto = {
        {"TXTNOME", "JOSE"},      {"TXTREGISTRO", "PASTOR"}, {"TXTREGNUM", "1"},
        {"txtendereco", "RUA A"}, {"txtCep", "_____-___"},   {"txtnascimento", "01/02/1970"},
        {"txtigreja", "SEDE"},    {"txtcodcong", "4"},       {"txttorvesan", "77"},
        {"txtobs", "nota"},       {"txtsistema", "fica"},    {"txtusuario", "ANA"}};
    // txtusuario stays ANA even though the stored row says OUTRO.
    for (auto i = visto.begin(); i != visto.end(); ++i) EXPECT_EQ(cbox(i.key()), i.value()) << i.key().toStdString();
    // Scans every line edit, so a hidden field leaking into some unnamed box would also fail.
    for (const QString& texto : {QString("MARTA"), QString("CENTRO"), QString("01/01/2001"), QString("1.500,00")}) {
        for (QLineEdit* e : con->findChildren<QLineEdit*>())
            EXPECT_NE(e->text(), texto) << e->objectName().toStdString();
    }
    // Choosing by name fills the number box with that minister's number.
    ASSERT_TRUE(cchoose("TXTNOME", "ANA"));
    EXPECT_EQ(cbox("txtficha"), "8");

    // Typed numbers and names look nothing up; nothing typed is stored.
    const QString endereco = cbox("txtendereco");
    // Typing, even a name with an apostrophe, followed by leaving the box must not reload the
    // card; the address shows the earlier card still.
    setC("txtficha", "7");
    setC("TXTNOME", "O'NEIL");
    cleave("txtficha");
    cleave("TXTNOME");
    EXPECT_EQ(cbox("txtendereco"), endereco);
    setC("txtendereco", "OUTRA RUA");
    // Closing after an edit must leave both stored rows untouched and raise no prompt.
    con->close();
    EXPECT_EQ(obreiro("7")["endereco"], "RUA A");
    EXPECT_EQ(obreiro("7")["nome"], "JOSE");
    EXPECT_EQ(obreiro("8")["nome"], "ANA");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(ConsultaTest, LeavingTheCongregationLooksItUp)
{
    addCongregacao(4, "SEDE");
    addCongregacao(5, "VILA", "OLINDA");
    consulta();
    // Choosing a congregation fills its code: SEDE gives 4.
    ASSERT_TRUE(cchoose("txtigreja", "SEDE"));
    EXPECT_EQ(cbox("txtcodcong"), "4");
    // A typed name is matched on leaving without regard to case, so "vila" finds VILA and fills
    // code 5 and city OLINDA.
    setC("txtigreja", "vila");
    cleave("txtigreja");
    EXPECT_EQ(cbox("txtcodcong"), "5");
    EXPECT_EQ(cbox("txtcidadecong"), "OLINDA");
    EXPECT_TRUE(prompter.calls.empty());
    // An empty text, an unknown name and a quoted name each give one "Registro não existe !!!"
    // prompt. Each leaves the previous code and city in place.
    for (const QString& texto : {QString(""), QString("NENHUMA"), QString("D'ÁGUA")}) {
        prompter.clear();
        setC("txtigreja", texto);
        cleave("txtigreja");
        EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"}) << texto.toStdString();
        EXPECT_EQ(cbox("txtcodcong"), "5");
        EXPECT_EQ(cbox("txtcidadecong"), "OLINDA");
    }
}

TEST_F(ConsultaTest, ACardChangedOnTheRegisterIsSeenAtTheNextLookUp)
{
    addObreiro(7, "JOSE");
    consulta();
    ASSERT_TRUE(cchoose("txtficha", "7"));
    EXPECT_EQ(cbox("TXTNOME"), "JOSE");
    // Changes the name on the register screen while the lookup screen stays open. The next
    // drop-down on the lookup screen must list the new name, not a copy taken when it opened.
    abrir();
    ASSERT_TRUE(choose("txtficha", "7"));
    setBox("TXTNOME", "JOSE II");
    press("Alterar");
    ASSERT_TRUE(cchoose("txtficha", "7"));
    EXPECT_EQ(cbox("TXTNOME"), "JOSE II");
    ASSERT_TRUE(cchoose("TXTNOME", "JOSE II"));
}

TEST_F(ConsultaTest, TheBrowseStopsAtBothEndsAndDoesNothingOnAnEmptyTable)
{
    // On an empty table both browse keys do nothing and raise no prompt.
    consulta();
    cpress("Proximo");
    cpress("Anterior");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(cbox("TXTNOME"), "");
    con->close();

    // Number 3 is inserted before number 1. The first Proximo still shows B with system number 1,
    // so browsing follows that number and not insertion order.
    addObreiro(3, "A");
    addObreiro(1, "B");
    consulta();
    cpress("Proximo");
    EXPECT_EQ(cbox("TXTNOME"), "B");
    EXPECT_EQ(cbox("txtsistema"), "1");
    // At either end a further press keeps the same card and raises no prompt.
    cpress("Proximo");
    EXPECT_EQ(cbox("TXTNOME"), "B");
    cpress("Anterior");
    EXPECT_EQ(cbox("TXTNOME"), "A");
    EXPECT_EQ(cbox("txtsistema"), "3");
    cpress("Anterior");
    EXPECT_EQ(cbox("TXTNOME"), "A");
    EXPECT_TRUE(prompter.calls.empty());
}
