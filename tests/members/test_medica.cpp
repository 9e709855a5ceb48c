#include "members/frmmedica.h"
#include "membrostest.h"
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// The message shown when an insert is refused, whether for a bad number or for any other reason.
const QString kRecusa = "NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente ou "
                        "se preferir cancele a operação";

class MedicaTest : public MembrosTest {
protected:
    // Opens the screen and stores it in `med`. The other helpers read `med`, so it must be called
    // first.
    FrmMedica* abrirMedica() { return med = screenAs<FrmMedica>("frmmedica"); }
    QString mbox(const QString& name) { return boxText(findBox(med, name)); }
    void setMbox(const QString& name, const QString& text) { setBoxText(findBox(med, name), text); }
    StoredRow plano(const QString& ficha) { return storedRow(DataFile::Main, "saude", "Ficha", ficha); }
    // Sistema and Ficha hold the same number. codcong defaults to empty, which lets the browse
    // test tell rows apart by congregation.
    void addPlano(qint64 n, const QString& nome, const QString& codcong = {})
    {
        db::execute(DataFile::Main, "INSERT INTO saude (Sistema, Ficha, nome, codcong) VALUES (?, ?, ?, ?)",
                    {n, QString::number(n), nome, codcong});
    }
    FrmMedica* med = nullptr;
};
} // namespace

TEST_F(MedicaTest, NovoProposesTheLargestNumberPlusOne)
{
    abrirMedica();
    // On an empty table "Novo" proposes 1. Once 41 is stored it proposes 42.
    med->Toolbar1->press("Novo");
    EXPECT_EQ(med->txtficha->currentText(), "1");
    addPlano(41, "ANA");
    med->Toolbar1->press("Novo");
    EXPECT_EQ(med->txtficha->currentText(), "42");
    // A new record starts with blank date and postal-code masks. The user box is filled with the
    // logged-in user.
    EXPECT_EQ(mbox("txtnascimento"), "__/__/____");
    EXPECT_EQ(mbox("txtCep"), "_____-___");
    EXPECT_EQ(mbox("txtusuario"), "maria");

    // A transfer screen empties it by name before filling it.
    setMbox("TXTNOME", "X");
    // Called by name through the meta-object system, which succeeds only if limpaCampos is
    // invokable. It empties the name but keeps the user.
    EXPECT_TRUE(QMetaObject::invokeMethod(med, "limpaCampos"));
    EXPECT_EQ(med->TXTNOME->currentText(), "");
    EXPECT_EQ(mbox("txtusuario"), "maria");
}

TEST_F(MedicaTest, SalvarStoresTheBlankMarkersOfEveryEmptyBox)
{
    abrirMedica();
    med->Toolbar1->press("Novo");
    setMbox("TXTNOME", "Carlos Dias");
    setMbox("txtplano", "UNIMED");
    setMbox("txtdependente1", "Lia Dias");
    setMbox("txtnascimento1", "02/03/2010");
    prompter.answers = {AnswerYes};
    med->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.calls[0].text, "Confirma Inclusão dos dados da Ficha 1 ?");
    EXPECT_EQ(prompter.calls[0].title, "VovedOzarev");

    const StoredRow r = plano("1");
    EXPECT_EQ(r["Sistema"], "1");
    EXPECT_EQ(r["nome"], "Carlos Dias");
    EXPECT_EQ(r["PLANO"], "UNIMED");
    // An empty text box is stored as "." and an empty masked box as its mask. codcong is stored as
    // "" rather than ".".
    EXPECT_EQ(r["registro"], ".");
    EXPECT_EQ(r["regnum"], ".");
    EXPECT_EQ(r["usuario"], "maria");
    EXPECT_EQ(r["cep"], "_____-___");
    EXPECT_EQ(r["nascimento"], "__/__/____");
    EXPECT_EQ(r["admissao"], "__/__/____");
    EXPECT_EQ(r["dependente1"], "Lia Dias");
    EXPECT_EQ(r["nascimento1"], "02/03/2010");
    // The second dependent's text fields are all "." and its date is the blank mask, because none
    // were filled.
    for (const char* f : {"cd2", "parentesco2", "dependente2", "sx2", "rg2", "mae2"}) EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["nascimento2"], "__/__/____");
    EXPECT_EQ(r["codcong"], "");
    // The screen is emptied, the user kept.
    EXPECT_EQ(med->TXTNOME->currentText(), "");
    EXPECT_EQ(mbox("txtusuario"), "maria");

    // Without a user the row says so.
    med->txtusuario->clear();
    setMbox("txtficha", "2");
    setMbox("TXTNOME", "Dora");
    prompter.answers = {AnswerYes};
    med->Toolbar1->press("Salvar");
    EXPECT_EQ(plano("2")["usuario"], "NULO");
}

TEST_F(MedicaTest, SalvarRefusesANumberThatIsNotANumberAndStoresNothing)
{
    abrirMedica();
    // "12A" is refused with the generic message. The name is emptied and nothing is stored.
    setMbox("txtficha", "12A");
    setMbox("TXTNOME", "Carlos");
    prompter.answers = {AnswerYes};
    med->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), kRecusa);
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(med->TXTNOME->currentText(), "");
    EXPECT_EQ(rowCount(DataFile::Main, "saude"), 0);

    // No: nothing stored, no markers put in (a refused add takes back those it put in).
    EXPECT_EQ(mbox("txtendereco"), "");
    setMbox("txtficha", "5");
    // Answering No gives "Inclusão cancelada" and no row.
    prompter.answers = {AnswerNo};
    med->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(mbox("txtendereco"), "");
    EXPECT_EQ(rowCount(DataFile::Main, "saude"), 0);

    // An empty number closes the screen.
    setMbox("txtficha", "");
    prompter.clear();
    med->Toolbar1->press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    // The screen is unloaded without any question.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmmedica"));
}

TEST_F(MedicaTest, BrowseLookupChangeAndDelete)
{
    addPlano(3, "ANA", "10");
    addPlano(4, "BIA", "11");
    abrirMedica();
    // "Anterior" from the start shows the first row and does not move past it.
    med->Toolbar1->press("Anterior");
    EXPECT_EQ(med->TXTNOME->currentText(), "ANA");
    EXPECT_EQ(mbox("txtcodcong"), "10");
    // Two presses of "Proximo" stop at the last row.
    med->Toolbar1->press("Proximo");
    med->Toolbar1->press("Proximo");
    EXPECT_EQ(med->TXTNOME->currentText(), "BIA");

    // A lookup leaves the congregation boxes as they were.
    escolher(med->txtficha, "3");
    EXPECT_EQ(med->TXTNOME->currentText(), "ANA");
    // The code still reads 11, left over from the last browsed row, not 10 from the row looked up.
    EXPECT_EQ(mbox("txtcodcong"), "11");

    // The rank's code comes with it.
    escolher(med->TXTREGISTRO, "EVANGELISTA");
    // "EVANGELISTA" carries code 2. That code is written to regnum on the change.
    EXPECT_EQ(mbox("TXTREGNUM"), "2");
    setMbox("txtec", "CASADA");
    prompter.answers = {AnswerYes};
    med->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.lastText(), "Confirma a Alteração da Ficha  -  3  ?");
    EXPECT_EQ(plano("3")["ec"], "CASADA");
    EXPECT_EQ(plano("3")["regnum"], "2");
    EXPECT_EQ(plano("3")["Sistema"], "3");

    prompter.clear();
    setMbox("txtficha", "99");
    med->Toolbar1->press("Alterar");
    // The message names both the typed number and the last loaded one, 3, so the user can put it
    // back.
    EXPECT_EQ(prompter.texts(), QStringList{"A ficha 99 não está gravada: nada foi alterado. Ponha 3 de volta em "
                                            "Numero de Ficha para alterar a ficha 3."});
    med->Toolbar1->press("Excluir");
    // Excluir on the unknown number 99 reports it as not registered.
    EXPECT_EQ(prompter.lastText(), QString("PLANO NÃO CADASTRADO"));

    setMbox("txtficha", "4");
    prompter.answers = {AnswerYes};
    med->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.lastText(), "Confirma a Exclusão do Registro !!!");
    // After Yes, one of the two rows remains and the number box is emptied.
    EXPECT_EQ(rowCount(DataFile::Main, "saude"), 1);
    EXPECT_EQ(med->txtficha->currentText(), "");
}

TEST_F(MedicaTest, TheReportCoversTheNumberShownOrEveryEnrolment)
{
    addPlano(7, "ANA");
    abrirMedica();
    auto* rel = screenAs<FrmRelMedica>("frmrelmedica");
    // The first click, with no number, gives an empty formula covering every enrolment. The
    // second, with 7 typed, selects sistema=7.
    rel->cmdrelmedica->click();
    setMbox("txtficha", "7");
    rel->cmdrelmedica->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\Relmedica.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "");
    EXPECT_EQ(reports.runs[1].selectionFormula, "{saude.sistema}=7");
    EXPECT_TRUE(textoDoRelatorio("C:\\orvelarel\\Relmedica.rpt", "{saude.sistema}=7").contains("ANA"));

    const auto* b = entrada("frmmedica");
    ASSERT_NE(b, nullptr);
    // The screen's entry names the right "aldeva" and opens modal.
    EXPECT_EQ(b->right, "aldeva");
    EXPECT_EQ(b->mode, ShowMode::Modal);
    // "Carteira" is disabled on this screen.
    EXPECT_FALSE(med->Toolbar1->action("Carteira")->isEnabled());
}
