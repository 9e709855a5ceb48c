/*
 * Drives the property screen through its toolbar, checking what each key writes to or deletes from
 * the imoveis table, which row the boxes then show, and which prompts appear. The fixture opens
 * the screen into tela, and its helpers read and fill boxes by object name, press toolbar keys and
 * seed rows. Rows are seeded before abrir so the screen starts with them. imoveis() lists the
 * names in insertion order.
 */
#include "estruturatest.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "structure/frmpatrimonio.h"
#include <QComboBox>

using namespace orv;
using namespace orv::test;

namespace {
class PatrimonioTest : public EstruturaTest {
protected:
    FrmPatrimonio* abrir() { return tela = screenAs<FrmPatrimonio>("frmpatrimonio"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    // Fails the test at once when the toolbar has no key of that name, and prints the name.
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    void addImovel(const QString& nome)
    {
        // Each seeded row gets "Rua " plus its name as its address, which later checks use to tell
        // rows apart, e.g. "Rua C" for C.
        db::execute(DataFile::Main, "INSERT INTO imoveis (imovel, endereco, comodato) VALUES (?, ?, 'Não')",
                    {nome, "Rua " + nome});
    }
    QStringList imoveis() { return firstColumn(DataFile::Main, "SELECT imovel FROM imoveis ORDER BY rowid"); }
    FrmPatrimonio* tela = nullptr;
};
} // namespace

TEST_F(PatrimonioTest, SalvarWritesEveryBoxAsTypedAndAnEmptyAddressCloses)
{
    abrir()->show();
    EXPECT_EQ(tela->windowTitle(), " Cadastro de Patrimonio");
    EXPECT_EQ(box("txtimovel"), "");
    setBox("txtendereco", "Rua A");
    setBox("txtvalor", "10.000,00");
    tela->txtpossuicomodato->setCurrentText("Sim");
    press("Salvar"); // an empty name still asks
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Imóvel  ?"});
    EXPECT_EQ(prompter.last().title, "Orvela");
    // The row is looked up by its address because its name was saved empty.
    const auto row = storedRow(DataFile::Main, "imoveis", "endereco", "Rua A");
    EXPECT_EQ(row["imovel"], "");
    EXPECT_EQ(row["Valor"], "10.000,00");
    EXPECT_EQ(row["comodato"], "Sim");
    EXPECT_EQ(row["voluntariado"], "");
    EXPECT_EQ(row["cartorio"], "");
    // Saving clears the address box, so the next Salvar below runs with an empty address.
    EXPECT_EQ(box("txtendereco"), "");

    prompter.clear();
    setBox("txtimovel", "Sede");
    press("Salvar");
    // With the address empty, Salvar closes the screen without asking and writes nothing, even
    // though a name is typed. The count stays at the one row saved above.
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmpatrimonio"));
    EXPECT_EQ(count("imoveis"), 1);
}

TEST_F(PatrimonioTest, AlterarAndExcluirActOnTheRowShownAndDoNothingWithoutOne)
{
    addImovel("A");
    addImovel("B");
    abrir();
    // Opening shows no row, so Alterar and Excluir neither ask nor write here.
    press("Alterar");
    press("Excluir");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(count("imoveis"), 2);

    // The screen sits on the first row without showing it, so the first Proximo lands on the
    // second row, B.
    press("Proximo");
    EXPECT_EQ(box("txtimovel"), "B");
    tela->txtpossuivoluntariado->setCurrentText("Sim");
    setBox("txtzelador", "Rui");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma alteração do Cadastro? "});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    auto row = storedRow(DataFile::Main, "imoveis", "imovel", "B");
    EXPECT_EQ(row["voluntariado"], "Sim");
    EXPECT_EQ(row["zelador"], "Rui");
    // Only the row shown was changed, so A keeps its empty caretaker.
    EXPECT_EQ(storedRow(DataFile::Main, "imoveis", "imovel", "A")["zelador"], "");

    // After Novo no row is shown: nothing is written into the row last shown.
    prompter.clear();
    press("Novo");
    press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(storedRow(DataFile::Main, "imoveis", "imovel", "B")["zelador"], "Rui");
}

TEST_F(PatrimonioTest, SteppingAnEmptyTableSaysThereIsNoRecordAndTheScreenStaysOpen)
{
    abrir()->show();
    for (const char* key : {"Proximo", "Anterior"}) {
        prompter.clear();
        press(key);
        EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"}) << key;
        EXPECT_EQ(box("txtimovel"), "");
    }
    EXPECT_TRUE(tela->isVisible());
    // Once a property is there, the steps show it.
    addImovel("A");
    prompter.clear();
    press("Proximo");
    EXPECT_EQ(box("txtimovel"), "A");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(PatrimonioTest, APickedPropertyIsTheOneChangedAndStepsGoOnFromIt)
{
    for (const char* n : {"A", "B", "C"}) addImovel(n);
    abrir();
    press("Proximo"); // B
    tela->txtimovel->dropDown();
    // Picking from the list moves the screen to C and fills the boxes from it. Alterar then writes
    // to C, and Anterior steps back from C, not from B.
    ASSERT_TRUE(tela->txtimovel->choose("C"));
    EXPECT_EQ(box("txtendereco"), "Rua C");
    setBox("txtendereco", "Rua Nova");
    press("Alterar");
    EXPECT_EQ(storedRow(DataFile::Main, "imoveis", "imovel", "C")["endereco"], "Rua Nova");
    EXPECT_EQ(storedRow(DataFile::Main, "imoveis", "imovel", "B")["endereco"], "Rua B");
    press("Anterior");
    EXPECT_EQ(box("txtimovel"), "B");
}

TEST_F(PatrimonioTest, ExcluirShowsTheRowBeforeOrAfterTheFirstTheFollowingOne)
{
    for (const char* n : {"A", "B", "C", "D"}) addImovel(n);
    abrir();
    press("Proximo");
    press("Proximo"); // C
    // Deleting C, a middle row, shows the row before it, B.
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Imóvel - C  ? "});
    EXPECT_EQ(prompter.last().title, "Orvela");
    EXPECT_EQ(imoveis(), (QStringList{"A", "B", "D"}));
    EXPECT_EQ(box("txtimovel"), "B");
    press("Anterior"); // A
    // A is the first row, so after deleting it the following row, B, is shown.
    press("Excluir");
    EXPECT_EQ(box("txtimovel"), "B");
    press("Proximo"); // D
    EXPECT_EQ(box("txtimovel"), "D");
    // The No answer is taken by the next prompt only: D is kept, and the two presses after it
    // delete D and then B.
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(imoveis(), (QStringList{"B", "D"}));
    press("Excluir");
    press("Excluir");
    EXPECT_TRUE(imoveis().isEmpty());
    // The last row gone: the boxes are empty and nothing more is deleted.
    EXPECT_EQ(box("txtimovel"), "");
    prompter.clear();
    press("Excluir");
    EXPECT_TRUE(prompter.calls.empty());
}
