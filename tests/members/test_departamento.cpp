/*
 * Tests the departments screen. It keeps numbered rows (COD, CODTEXTO, Descricao) in the
 * departamentos table beside the letters' rows, which use other columns and carry no number. The
 * fixture opens the screen into depto, stores rows directly with addDepto, and digitar types a
 * code and a name into the editable combo box. Each test clicks the screen's buttons and checks
 * the prompter's messages, the rows found by CODTEXTO and what the boxes still hold. A last test
 * checks how the main window opens the screen.
 */
#include "members/frmdepartamento.h"
#include "membrostest.h"
#include "shell/dispatch.h"
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// One text serves both for a number and for a name already held, compared whole.
const QString kRecusa = "DEPARTAMENTO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente "
                        "novamente ou se preferir cancele a operação";

class DepartamentoTest : public MembrosTest {
protected:
    FrmDepartamento* abrirDepto() { return depto = screenAs<FrmDepartamento>("frmdepartamento"); }
    // Stores the code both as the number COD and as the text CODTEXTO that depRow searches.
    void addDepto(qint64 cod, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO departamentos (COD, CODTEXTO, Descricao) VALUES (?, ?, ?)",
                    {cod, QString::number(cod), nome});
    }
    StoredRow depRow(const QString& codtexto)
    {
        return storedRow(DataFile::Main, "departamentos", "CODTEXTO", codtexto);
    }
    qint64 deptos() { return rowCount(DataFile::Main, "departamentos"); }
    // The name goes through setEditText because txtdescricao is an editable combo box, read back
    // with currentText.
    void digitar(const QString& cod, const QString& nome)
    {
        depto->txtcod->setText(cod);
        depto->txtdescricao->setEditText(nome);
    }
    FrmDepartamento* depto = nullptr;
};
} // namespace

// Novo proposes the largest COD plus one: "1" on an empty table, "8" after 3 and 7. Free numbers
// such as 4 are not reused.
TEST_F(DepartamentoTest, NovoProposesTheLargestNumberPlusOne)
{
    abrirDepto();
    EXPECT_EQ(depto->txtcod->text(), "");
    depto->cmdnovo->click();
    EXPECT_EQ(depto->txtcod->text(), "1");

    // Free lower numbers are not reused; the letters' rows carry no number.
    addDepto(3, "JOVENS");
    addDepto(7, "SENHORAS");
    // Carries numnum 40 but no COD, so it does not change the proposal; counted, it would have
    // given 41.
    db::execute(DataFile::Main, "INSERT INTO departamentos (numnum, nome) VALUES (40, 'ANA')");
    depto->txtdescricao->setEditText("X");
    // Novo also empties the typed name and asks nothing.
    depto->cmdnovo->click();
    EXPECT_EQ(depto->txtcod->text(), "8");
    EXPECT_EQ(depto->txtdescricao->currentText(), "");
    EXPECT_TRUE(prompter.calls.empty());
}

// The cases' order shows the code is checked first: an empty code wins over an empty name. A
// non-numeric code is refused only after the name passes.
TEST_F(DepartamentoTest, SalvarChecksTheCodeThenTheNameAndStoresNothingOnBadInput)
{
    const struct {
        QString cod, nome, mensagem;
        QString foco;
    } casos[] = {
        {"", "", "Cod. Obrigatório, Clique no Botão OK.", "txtcod"},
        {"", "JOVENS", "Cod. Obrigatório, Clique no Botão OK.", "txtcod"},
        {"4", "", "O Campo Descrição não pode estar em Branco", "txtdescricao"},
        {"4A", "JOVENS", "O Código do Departamento deve ser um número.", "txtcod"},
    };
    abrirDepto();
    for (const auto& c : casos) {
        prompter.clear();
        digitar(c.cod, c.nome);
        depto->cmdsalvar->click();
        // Stops on a wrong count so that last() is not read from the wrong call; the streamed text
        // names the case.
        ASSERT_EQ(prompter.calls.size(), 1u) << c.mensagem.toStdString();
        EXPECT_EQ(prompter.last().text, c.mensagem);
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        // Nothing typed is lost.
        EXPECT_EQ(depto->txtcod->text(), c.cod);
        EXPECT_EQ(depto->txtdescricao->currentText(), c.nome);
    }
    EXPECT_EQ(deptos(), 0);
}

TEST_F(DepartamentoTest, SalvarStoresTheNameUpperCasedUnderItsNumber)
{
    abrirDepto();
    // Novo proposes 1, and the lower-case name is stored upper-cased under it.
    depto->cmdnovo->click();
    depto->txtdescricao->setEditText("jovens da sede");
    depto->cmdsalvar->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Confirma Inclusão do Departamento - JOVENS DA SEDE ?");
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto row = depRow("1");
    EXPECT_EQ(row["COD"], "1");
    EXPECT_EQ(row["Descricao"], "JOVENS DA SEDE");
    // The letters' fields stay empty.
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM departamentos WHERE numnum IS NULL AND nome IS NULL "
                                         "AND Ficha IS NULL AND vencidas IS NULL")
                  .toInt(),
              1);
    // A save empties both boxes.
    EXPECT_EQ(depto->txtcod->text(), "");
    EXPECT_EQ(depto->txtdescricao->currentText(), "");
    // No new number is proposed after a save.
    depto->txtdescricao->setEditText("senhoras");
    // A code typed by hand after a save is stored as given, since nothing is proposed again.
    depto->txtcod->setText("9");
    depto->cmdsalvar->click();
    EXPECT_EQ(depRow("9")["Descricao"], "SENHORAS");
}

TEST_F(DepartamentoTest, SalvarAnsweredNoKeepsTheBoxesAndARefusalEmptiesTheName)
{
    addDepto(3, "JOVENS");
    abrirDepto();
    digitar("4", "Mocidade");
    prompter.answers = {AnswerNo};
    depto->cmdsalvar->click();
    // Answering No shows "Inclusão cancelada", keeps the code and leaves the name upper-cased in
    // the box.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão do Departamento - MOCIDADE ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(depto->txtcod->text(), "4");
    EXPECT_EQ(depto->txtdescricao->currentText(), "MOCIDADE");
    EXPECT_EQ(deptos(), 1);

    // A number or a name already held.
    for (const auto& [cod, nome] : {std::pair<QString, QString>{"3", "MOCIDADE"}, {"5", "jovens"}}) {
        prompter.clear();
        digitar(cod, nome);
        depto->cmdsalvar->click();
        ASSERT_EQ(prompter.calls.size(), 2u);
        EXPECT_EQ(prompter.last().text, kRecusa);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(depto->txtdescricao->currentText(), "");
        EXPECT_EQ(depto->txtcod->text(), cod);
    }
    EXPECT_EQ(deptos(), 1);
    EXPECT_EQ(depRow("3")["Descricao"], "JOVENS");
}

TEST_F(DepartamentoTest, AlterarRenamesTheNumberedRowOnly)
{
    addDepto(3, "JOVENS");
    abrirDepto();
    digitar("8", "NOVO NOME");
    // A code with no row changes nothing and asks nothing.
    depto->cmdalterar->click();
    EXPECT_TRUE(prompter.calls.empty());

    // The rename is stored upper-cased and the boxes keep the upper-cased name.
    digitar("3", "mocidade");
    depto->cmdalterar->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Confirma a Alteração do Departamento  -  MOCIDADE  ?");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto row = depRow("3");
    EXPECT_EQ(row["Descricao"], "MOCIDADE");
    EXPECT_EQ(row["COD"], "3");
    EXPECT_EQ(depto->txtcod->text(), "3");
    EXPECT_EQ(depto->txtdescricao->currentText(), "MOCIDADE");

    prompter.clear();
    prompter.answers = {AnswerNo};
    digitar("3", "OUTRO");
    depto->cmdalterar->click();
    // Answering No leaves the stored name as it was.
    EXPECT_EQ(depRow("3")["Descricao"], "MOCIDADE");
}

TEST_F(DepartamentoTest, ExcluirFindsTheNameAndSaysWhenItIsNotThere)
{
    addDepto(3, "JOVENS");
    addDepto(4, "SENHORAS");
    abrirDepto();
    // Excluir looks up by name, not by code: code 3 with an unknown name reports that it is not
    // registered.
    digitar("3", "CRIANÇAS");
    depto->cmdexcluir->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text, QString("DEPARTAMENTO NÃO CADASTRADO"));
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(deptos(), 2);

    prompter.clear();
    prompter.answers = {AnswerNo};
    // An empty code is enough when the name exists, and No keeps both rows.
    digitar("", "JOVENS");
    depto->cmdexcluir->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão deste Departamento !!!"});
    EXPECT_EQ(deptos(), 2);

    prompter.clear();
    // A second press deletes the named row and empties the name box.
    depto->cmdexcluir->click();
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(deptos(), 1);
    EXPECT_TRUE(depRow("3").isEmpty());
    EXPECT_EQ(depto->txtdescricao->currentText(), "");
}

TEST_F(DepartamentoTest, ANameChosenFromTheListGivesItsNumber)
{
    // Inserted out of order, so the list must come sorted by name rather than by code or
    // insertion.
    addDepto(12, "SENHORAS");
    addDepto(3, "JOVENS");
    abrirDepto();
    depto->txtdescricao->dropDown();
    QStringList lista;
    for (int i = 0; i < depto->txtdescricao->count(); ++i) lista << depto->txtdescricao->itemText(i);
    EXPECT_EQ(lista, (QStringList{"JOVENS", "SENHORAS"}));
    // Choosing a name fills in its code.
    ASSERT_TRUE(depto->txtdescricao->choose("SENHORAS"));
    EXPECT_EQ(depto->txtcod->text(), "12");
}

TEST_F(DepartamentoTest, TheMainWindowOpensItWithoutARightAndModeless)
{
    // Looks up how the main window binds this screen: no access right, modeless, and registered.
    const shell::Binding* b = entrada("frmdepartamento");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->right.isEmpty());
    EXPECT_EQ(b->mode, ShowMode::Modeless);
    EXPECT_TRUE(ScreenRegistry::instance().has("frmdepartamento"));
}
