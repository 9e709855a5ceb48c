/*
 * Drives the supplier screen through its toolbar and checks the fornecedor rows and the prompts
 * shown. FornecedoresTest keeps the opened screen in tela, and box, setBox, press and escolher all
 * read it, so abrir must come first. The tests cover numbering on Novo and at write time, the
 * substitutes stored for empty boxes, the refusal of a bad state, and change and delete by the
 * chosen name.
 */
#include "estruturatest.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "structure/frmfornecedores.h"
#include <QPlainTextEdit>

using namespace orv;
using namespace orv::test;

namespace {
// Shown for an existing or empty supplier; a state refusal shows the same text.
const QString kRecusa = "Fornecedor já cadastrado ou em branco, por gentileza altere o Fornecedor escolhido e tente "
                        "novamente ou se preferir cancele a operação";

class FornecedoresTest : public EstruturaTest {
protected:
    FrmFornecedores* abrir() { return tela = screenAs<FrmFornecedores>("frmfornecedores"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    void escolher(const QString& nome)
    {
        tela->txtnome->dropDown();
        ASSERT_TRUE(tela->txtnome->choose(nome)) << nome.toStdString();
    }
    StoredRow fornecedor(const QString& nome) { return storedRow(DataFile::Main, "fornecedor", "nome", nome); }
    FrmFornecedores* tela = nullptr;
};
} // namespace

TEST_F(FornecedoresTest, NovoNumbersFromOneAndSalvarPutsTheSubstitutesIntoEmptyBoxes)
{
    abrir();
    EXPECT_EQ(tela->windowTitle(), " Cadastro de Fornecedores");
    press("Novo");
    EXPECT_EQ(box("txtcod"), "1");
    setBox("txtnome", "Papelaria Luz");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão do Fornecedor  PAPELARIA LUZ ?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto row = fornecedor("Papelaria Luz");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["COD"], "1");
    EXPECT_EQ(row["CODTEXTO"], "1");
    // Each empty box checked here is stored as "0" or "." according to its column, not as an empty
    // string.
    for (const char* f : {"contato", "CPF", "ie", "endereco", "celular", "fax", "email", "obs"})
        EXPECT_EQ(row[f], "0") << f;
    for (const char* f : {"bairro", "municipio", "uf", "cep", "telefone"}) EXPECT_EQ(row[f], ".") << f;
    // Cleared, with the following number proposed.
    EXPECT_EQ(box("txtnome"), "");
    EXPECT_EQ(box("txtcontato"), "");
    // The next proposal is one past the number just written.
    EXPECT_EQ(box("txtcod"), "2");
}

TEST_F(FornecedoresTest, TheNumberIsTakenWhenTheRowIsWritten)
{
    abrir();
    press("Novo");
    // Another workstation took number 1 meanwhile.
    db::execute(DataFile::Main, "INSERT INTO fornecedor (COD, CODTEXTO, nome) VALUES (1, '1', 'Outro')");
    setBox("txtnome", "Luz");
    // The multi-line notes must be stored with their line break intact.
    setBox("txtobs", "linha 1\nlinha 2");
    press("Salvar");
    // The number is taken again at write time, giving 2 instead of the proposed 1. The following
    // proposal then becomes 3.
    EXPECT_EQ(fornecedor("Luz")["COD"], "2");
    EXPECT_EQ(fornecedor("Luz")["CODTEXTO"], "2");
    EXPECT_EQ(fornecedor("Luz")["obs"], "linha 1\nlinha 2");
    EXPECT_EQ(box("txtcod"), "3");
}

TEST_F(FornecedoresTest, NoClearsTheScreenAndAnEmptyNameCloses)
{
    abrir()->show();
    press("Novo");
    setBox("txtnome", "Luz");
    setBox("txtcontato", "Rui");
    prompter.answers = {AnswerNo};
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    // Declining clears every box and leaves the proposed number at 1.
    EXPECT_EQ(box("txtnome"), "");
    EXPECT_EQ(box("txtcontato"), "");
    EXPECT_EQ(box("txtcod"), "1");
    EXPECT_EQ(count("fornecedor"), 0);
    prompter.clear();
    // The name is now empty, so Salvar prompts nothing and unloads the screen.
    press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmfornecedores"));
}

TEST_F(FornecedoresTest, AStateOfMoreThanTwoCharactersIsRefusedAndTheNameEmptied)
{
    abrir();
    press("Novo");
    setBox("txtnome", "Luz");
    setBox("txtuf", "PER");
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), kRecusa);
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    // A three-letter state refuses the whole addition. Only the name is emptied; the state box
    // keeps "PER".
    EXPECT_EQ(box("txtnome"), "");
    EXPECT_EQ(box("txtuf"), "PER");
    EXPECT_EQ(count("fornecedor"), 0);
}

TEST_F(FornecedoresTest, AChoiceShowsTheSupplierAndAlterarWritesTheDetailsAsTheyStand)
{
    db::execute(DataFile::Main, "INSERT INTO fornecedor (COD, CODTEXTO, nome, contato, uf, obs) "
                                "VALUES (4, '4', 'Luz', 'Rui', 'PE', 'nota')");
    abrir();
    press("Novo");
    escolher("Luz");
    EXPECT_EQ(box("txtcontato"), "Rui");
    EXPECT_EQ(box("txtobs"), "nota");
    EXPECT_EQ(box("txtcod"), "5"); // kept from Novo
    // Alterar writes the boxes as they stand, so the emptied contact is stored empty, with no
    // substitute, and the code stays 4.
    setBox("txtcontato", "");
    setBox("txtuf", "SP");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Fornecedor ?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    const auto row = fornecedor("Luz");
    EXPECT_EQ(row["contato"], "");
    EXPECT_EQ(row["uf"], "SP");
    EXPECT_EQ(row["COD"], "4");
    EXPECT_EQ(box("txtnome"), "");

    prompter.clear();
    // A name with no stored supplier makes Alterar do nothing.
    setBox("txtnome", "Ninguém");
    press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(FornecedoresTest, ExcluirDeletesTheNamedSupplierOrSaysItIsNotRegistered)
{
    db::execute(DataFile::Main, "INSERT INTO fornecedor (COD, CODTEXTO, nome) VALUES (4, '4', 'Luz')");
    abrir();
    setBox("txtnome", "Sombra");
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Fornecedor NÃO CADASTRADO"});
    EXPECT_EQ(prompter.last().title, "ORVELA");
    prompter.clear();
    press("Novo");
    escolher("Luz");
    // Deleting also clears both the code and the name boxes.
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Fornecedor !!!"});
    EXPECT_EQ(count("fornecedor"), 0);
    EXPECT_EQ(box("txtcod"), "");
    EXPECT_EQ(box("txtnome"), "");
}
