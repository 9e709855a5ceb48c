/*
 * Exercises the account-groups screen through its buttons and boxes, checking what it stores in
 * the contas table and what prompts it raises. Each test opens the screen with abrir, fills the
 * four boxes with digitar, clicks a command, and then compares the prompter's recorded calls and
 * the stored rows. The prompter records every message and hands out queued answers, so tests clear
 * it between steps to read only the messages of the step being checked. Some rows are placed or
 * removed straight in the database to set up cases the screen would not produce itself.
 */
#include "accounts/chartparts.h"
#include "planotest.h"
#include "shell/dispatch.h"

using namespace orv;
using namespace orv::test;

namespace {
// Refusal given for a code with letters. It is compared whole, so any change to its wording must
// also be made here.
const QString kRecusa = "Conta já cadastrada ou em branco, por gentileza altere o Nome escolhido e tente novamente "
                        "ou se preferir cancele a operação";

// Fixture that keeps the screen under test in tela; abrir must run before digitar, which
// dereferences it.
class GruposTest : public PlanoTest {
protected:
    FrmContas* abrir() { return tela = screenAs<FrmContas>("frmcontas"); }
    // Sets code, name, type and type id directly, so the screen's typing handlers do not run; an
    // omitted type or id blanks that box.
    void digitar(const QString& cod, const QString& nome, const QString& tipo = {}, const QString& id = {})
    {
        tela->txtcod->setText(cod);
        tela->txtdescricao->setEditText(nome);
        tela->txttipo->setEditText(tipo);
        tela->txttipoID->setText(id);
    }
    FrmContas* tela = nullptr;
};
} // namespace

TEST_F(GruposTest, NovoProposesTheLargestCodePlusOneAndNeverReusesAGap)
{
    abrir();
    tela->cmdnovo->click();
    // On an empty table the first code proposed is 0001.
    EXPECT_EQ(tela->txtcod->text(), "0001");
    // Seven groups with codes 0001 to 0007, zero-padded to four digits.
    for (int i = 1; i <= 7; ++i) addGrupo(QString("%1").arg(i, 4, 10, QChar('0')), QString("G%1").arg(i));
    // Deleting 0003 leaves a gap, yet Novo must still propose the largest code plus one: 0007 + 1
    // = 0008.
    db::execute(DataFile::Main, "DELETE FROM contas WHERE CODTEXTO = '0003'");
    // A name typed beforehand shows that Novo empties the name box.
    tela->txtdescricao->setEditText("X");
    tela->cmdnovo->click();
    EXPECT_EQ(tela->txtcod->text(), "0008");
    EXPECT_EQ(tela->txtdescricao->currentText(), "");
    // Novo proposes its code without any prompt.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(GruposTest, SalvarChecksCodeNameAndTypeInOrderAndStoresNothing)
{
    // Each case leaves out a required field. The messages show the order of the checks: code
    // before name before type, so a case missing code, name and type gets only the code message.
    const struct {
        QString cod, nome, tipo, mensagem;
    } casos[] = {
        {"", "", "", "Cod. Obrigatório, Clique no Botão OK."},
        {"", "DIZIMOS", "Entrada", "Cod. Obrigatório, Clique no Botão OK."},
        {"0001", "", "Entrada", "O Campo Descrição não pode estar em Branco"},
        {"0001", "DIZIMOS", "", "Escolha o Tipo da Conta"},
    };
    abrir();
    for (const auto& c : casos) {
        // Cleared for each case so that texts() holds only that click's messages.
        prompter.clear();
        digitar(c.cod, c.nome, c.tipo, "1");
        tela->cmdsalvar->click();
        ASSERT_EQ(prompter.texts(), QStringList{c.mensagem});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        // A refused save keeps the typed name.
        EXPECT_EQ(tela->txtdescricao->currentText(), c.nome);
    }
    // None of the refusals stored a row.
    EXPECT_EQ(rowCount(DataFile::Main, "contas"), 0);
}

TEST_F(GruposTest, SalvarAsksStoresUpperCaseAndTheNameLoadsItBack)
{
    abrir();
    digitar("0004", "ofertas", "Entrada", "1");
    // The first save is answered No: the cancellation message follows and nothing is stored.
    prompter.answers = {AnswerNo};
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão da Conta - OFERTAS ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(rowCount(DataFile::Main, "contas"), 0);

    prompter.clear();
    // No answer is queued for this second save, and the save goes through, so the question counts
    // as confirmed here.
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão da Conta - OFERTAS ?"});
    const StoredRow r = storedRow(DataFile::Main, "contas", "CODTEXTO", "0004");
    // COD holds the number of the code text (0004 gives 4), and the name is stored in upper case.
    EXPECT_EQ(r["COD"], "4");
    EXPECT_EQ(r["Descricao"], "OFERTAS");
    EXPECT_EQ(r["tipo"], "Entrada");
    EXPECT_EQ(r["TIPOID"], "1");
    // A successful save empties code and name.
    EXPECT_EQ(tela->txtcod->text(), "");
    EXPECT_EQ(tela->txtdescricao->currentText(), "");

    tela->txtdescricao->dropDown();
    // Picking the stored name from the list loads its code, type and type id back.
    ASSERT_TRUE(tela->txtdescricao->choose("OFERTAS"));
    EXPECT_EQ(tela->txtcod->text(), "0004");
    EXPECT_EQ(tela->txttipo->currentText(), "Entrada");
    EXPECT_EQ(tela->txttipoID->text(), "1");
}

TEST_F(GruposTest, ACodeWithLettersIsRefusedAndTheNameEmptied)
{
    addGrupo("0001", "DIZIMOS");
    abrir();
    digitar("12A", "OFERTAS", "Entrada", "1");
    tela->cmdsalvar->click();
    // The confirmation is asked before the code is refused, and the refusal comes with an
    // information icon, not a warning.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão da Conta - OFERTAS ?", kRecusa}));
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    // The name box is emptied while the bad code stays.
    EXPECT_EQ(tela->txtdescricao->currentText(), "");
    EXPECT_EQ(tela->txtcod->text(), "12A");
    // Only the group added beforehand is stored.
    EXPECT_EQ(rowCount(DataFile::Main, "contas"), 1);
    // Names may repeat.
    prompter.clear();
    digitar("0002", "DIZIMOS", "Saida", "0");
    tela->cmdsalvar->click();
    EXPECT_EQ(rowCount(DataFile::Main, "contas"), 2);
}

TEST_F(GruposTest, ATakenCodeIsSaidToBeTakenAndNovoProposesAFreeOne)
{
    addGrupo("0001", "DIZIMOS");
    // An older file's group whose number stayed behind its code.
    db::execute(DataFile::Main, "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES "
                                "(1, '0002', 'OFERTAS E CONTRIBUIÇÕES MISSIONÁRIAS', 'Entrada', 1)");
    // Shown so that the focus check below sees real focus.
    abrir()->show();
    tela->cmdnovo->click();
    // The second row's COD is 1, yet Novo proposes 0003: the next code follows the largest code
    // text, not the number column.
    EXPECT_EQ(tela->txtcod->text(), "0003");

    // A code typed over the proposed one that a group already has: said before anything is asked,
    // the name kept.
    tela->txtcod->clear();
    // Typed key by key so the screen's handlers run; the name check below shows it upper-cased.
    typeText(tela->txtcod, "0002");
    typeText(tela->txtdescricao, "aluguel");
    tela->txttipo->dropDown();
    ASSERT_TRUE(tela->txttipo->choose("Saida"));
    // A taken code is reported before any confirmation, and the message names the group that owns
    // it.
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"O Código 0002 já é da conta OFERTAS E CONTRIBUIÇÕES MISSIONÁRIAS: "
                                            "digite outro Código."});
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(tela->txtdescricao->currentText(), "ALUGUEL");
    // Focus goes back to the code box so another code can be typed.
    EXPECT_EQ(tela->focusWidget(), tela->txtcod);
    EXPECT_EQ(rowCount(DataFile::Main, "contas"), 2);

    // The code proposed again is free and saves.
    tela->txtcod->clear();
    typeText(tela->txtcod, "0003");
    prompter.clear();
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão da Conta - ALUGUEL ?"});
    EXPECT_EQ(storedRow(DataFile::Main, "contas", "CODTEXTO", "0003")["Descricao"], "ALUGUEL");
}

TEST_F(GruposTest, AlterarByCodeAndExcluirByName)
{
    addGrupo("0001", "DIZIMOS");
    addGrupo("0002", "OFERTAS");
    addSubconta("000101", "DIZIMO MEMBROS", "0001", "DIZIMOS");
    abrir();
    // An unknown code: nothing shown, nothing changed.
    digitar("0009", "OUTRO", "Saida", "0");
    // Alterar with a code that no group has does nothing and asks nothing.
    tela->cmdalterar->click();
    EXPECT_TRUE(prompter.calls.empty());

    digitar("0001", "DIZIMOS GERAIS", "Saida", "0");
    // Alterar finds the group by its code and, once confirmed, overwrites its name and type.
    tela->cmdalterar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Conta  -  DIZIMOS GERAIS  ?"});
    const StoredRow g = storedRow(DataFile::Main, "contas", "CODTEXTO", "0001");
    EXPECT_EQ(g["Descricao"], "DIZIMOS GERAIS");
    EXPECT_EQ(g["tipo"], "Saida");
    // The sub-accounts keep the group name they were saved with.
    EXPECT_EQ(storedRow(DataFile::Main, "PlanoContas", "CODTEXTO", "000101")["DescricaoGRUPO"], "DIZIMOS");

    prompter.clear();
    digitar("", "NINGUEM");
    // No code and a name that no group has: Excluir reports the account as not registered, with no
    // icon.
    tela->cmdexcluir->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Conta não Cadastrada"});
    EXPECT_EQ(prompter.last().icon, Icon::None);

    prompter.clear();
    digitar("0002", "OFERTAS", "Entrada", "1");
    // With a known group filled in, Excluir asks once, removes only that row and empties the
    // screen.
    tela->cmdexcluir->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão desta Conta !!!"});
    EXPECT_EQ(rowCount(DataFile::Main, "contas"), 1);
    EXPECT_EQ(tela->txtcod->text(), "");
}

TEST_F(GruposTest, TwoGroupsOfOneNameExcluirRemovesTheOneShown)
{
    addGrupo("0001", "DIZIMOS");
    addGrupo("0002", "DIZIMOS", "Saida", 0);
    abrir();
    tela->txtdescricao->dropDown();
    // setCurrentIndex does not emit activated, so the signal is sent here by hand to run the
    // screen's loading of the second DIZIMOS.
    tela->txtdescricao->setCurrentIndex(1);
    emit tela->txtdescricao->activated(1);
    EXPECT_EQ(tela->txtcod->text(), "0002");
    // Excluir removes the group whose code is shown, so only 0002 goes although both groups share
    // the name.
    tela->cmdexcluir->click();
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT CODTEXTO FROM contas"), QStringList{"0001"});
}

TEST_F(GruposTest, AbreGradeShowsTheLimitFrameWhichIsNeverStored)
{
    abrir();
    tela->show();
    // The limit frame starts hidden, and only the grade button shows it.
    EXPECT_FALSE(tela->Frame1->isVisible());
    tela->cmdgrade->click();
    EXPECT_TRUE(tela->Frame1->isVisible());
    digitar("0001", "DIZIMOS", "Entrada", "1");
    tela->txtlimite->setText("500,00");
    tela->cmdsalvar->click();
    // The typed limit is not written: the stored limite is empty, while the box keeps its text.
    EXPECT_EQ(storedRow(DataFile::Main, "contas", "CODTEXTO", "0001")["limite"], "");
    EXPECT_EQ(tela->txtlimite->text(), "500,00");
    // Novo hides the frame again and empties the limit box.
    tela->cmdnovo->click();
    EXPECT_FALSE(tela->Frame1->isVisible());
    EXPECT_EQ(tela->txtlimite->text(), "");
}

TEST_F(GruposTest, TheMainWindowEntriesAndTheContasRight)
{
    // Looks up the main window's binding for a screen name, returning nullptr when none is
    // registered.
    const auto entrada = [](const QString& tela) -> const shell::Binding* {
        for (const shell::Binding& b : shell::bindings())
            if (b.screen == tela) return &b;
        return nullptr;
    };
    const shell::Binding* grupos = entrada("frmcontas");
    const shell::Binding* sub = entrada("frmcontas1");
    ASSERT_TRUE(grupos && sub);
    // The groups screen requires the contas right; the sub-account screen requires none.
    EXPECT_EQ(grupos->right, "contas");
    EXPECT_EQ(grupos->mode, ShowMode::Modal);
    EXPECT_TRUE(sub->right.isEmpty());
    EXPECT_EQ(sub->mode, ShowMode::Modal);
    EXPECT_TRUE(shell::isEnabled(*grupos));
    EXPECT_TRUE(shell::isEnabled(*sub));

    // The fixture's own login opens the groups screen. A user added without rights does not: no
    // screen is shown and the access message is given.
    EXPECT_TRUE(shell::openBinding(*grupos));
    EXPECT_EQ(modal.shown, QStringList{"frmcontas"});
    addUser("BETO", "segredo");
    loginAs("BETO");
    modal.shown.clear();
    EXPECT_FALSE(shell::openBinding(*grupos));
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(prompter.lastText(), "Você não tem direitos de acesso a esta tela, por favor contate o administrador do "
                                   "sistema.");
    // The sub-account entry still opens for that user, since it checks no right.
    EXPECT_TRUE(shell::openBinding(*sub));
    EXPECT_EQ(modal.shown, QStringList{"frmcontas1"});
}

TEST_F(GruposTest, EnteringALimitBoxWritesItsAmountWithTwoWholeDigits)
{
    const std::pair<QString, QString> casos[] = {
        {"5", "05,00"}, {"1234,5", "1.234,50"}, {"12", "12,00"}, {"", ""}, {"abc", "abc"}};
    for (const auto& [digitado, mostrado] : casos)
        EXPECT_EQ(accounts::formatoDeLimite(digitado), mostrado) << digitado.toStdString();
}
