/*
 * Drives FrmContas1, the sub-account screen, as a user would. A group code typed into
 * txtdescricaogrupo and confirmed with Enter looks the group up, shows its name in Label8 and lets
 * Novo propose a code and the group's type. Salvar validates and asks before inserting into
 * PlanoContas. Choosing a name from txtdescricao loads that row for Alterar and Excluir, and
 * cmdgrade opens a grid that grows the window. SubcontasTest keeps the screen in tela, so abrir
 * must run before grupo or any check.
 */
#include "planotest.h"
#include "platform/os/ptbr.h"
#include "platform/ui/placement.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

using namespace orv;
using namespace orv::test;

namespace {
class SubcontasTest : public PlanoTest {
protected:
    FrmContas1* abrir() { return tela = screenAs<FrmContas1>("frmcontas1"); }
    // The group code typed and confirmed with Enter, as the user does.
    void grupo(const QString& cod)
    {
        // Shown, active and focused so the Return key event is handled as a real keypress in the
        // group box; processEvents lets activation and focus settle first.
        tela->show();
        tela->activateWindow();
        tela->txtdescricaogrupo->setFocus();
        QApplication::processEvents();
        tela->txtdescricaogrupo->setEditText(cod);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The event goes to the combo's line edit, where typed keys arrive.
        QApplication::sendEvent(tela->txtdescricaogrupo->lineEdit(), &enter);
    }
    FrmContas1* tela = nullptr;
};
} // namespace

TEST_F(SubcontasTest, NovoContinuesTheGroupsHighestCode)
{
    addGrupo("0101", "RECEITAS");
    addGrupo("0102", "OFERTAS");
    addGrupo("0103", "MISSOES", "Saida", 0);
    addSubconta("010111", "DIZIMOS MEMBROS", "0101", "RECEITAS");
    addSubconta("010112", "DIZIMOS OBREIROS", "0101", "RECEITAS");
    addSubconta("010299", "OFERTA ESPECIAL", "0102", "OFERTAS");
    abrir();
    const struct {
        QString grupo, codigo, tipo;
    } casos[] = {{"0101", "010113", "Entrada"}, {"0102", "010300", "Entrada"}, {"0103", "000001", "Saida"}};
    for (const auto& c : casos) {
        grupo(c.grupo);
        tela->txtdescricao->setEditText("X");
        tela->cmdnovo->click();
        EXPECT_EQ(tela->txtcod->text(), c.codigo) << c.grupo.toStdString();
        EXPECT_EQ(tela->txttipo->currentText(), c.tipo);
        EXPECT_EQ(tela->txtdescricao->currentText(), "");
    }
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(tela->Label8->text(), "MISSOES");
}

TEST_F(SubcontasTest, NovoAndSalvarCheckTheGroupAndItsLookUp)
{
    addGrupo("0101", "RECEITAS");
    abrir();
    // Without a group Novo refuses. With a group typed but not confirmed by Enter it gives a
    // different warning and proposes no code.
    tela->cmdnovo->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Escolha o GRUPO da Conta"});
    prompter.clear();
    tela->txtdescricaogrupo->setEditText("0101");
    tela->cmdnovo->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Escolha o GRUPO da Conta e Tecle ENTER"});
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(tela->txtcod->text(), "");

    // Salvar checks in this order and stops at the first failure: code, description, group, then
    // whether the group was confirmed with Enter. Each case shows one warning and stores nothing.
    const struct {
        QString cod, nome, grupo, mensagem;
    } casos[] = {
        {"", "X", "0101", "Cod. Obrigatório, Clique no Botão OK."},
        {"010101", "", "0101", "O Campo Descrição não pode estar em Branco"},
        {"010101", "X", "", "Escolha o GRUPO da Conta"},
        {"010101", "X", "0101", "Escolha o GRUPO da Conta e Tecle ENTER"},
    };
    for (const auto& c : casos) {
        prompter.clear();
        tela->txtcod->setText(c.cod);
        tela->txtdescricao->setEditText(c.nome);
        tela->txtdescricaogrupo->setEditText(c.grupo);
        tela->cmdsalvar->click();
        EXPECT_EQ(prompter.texts(), QStringList{c.mensagem});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
    }
    EXPECT_EQ(rowCount(DataFile::Main, "PlanoContas"), 0);
}

TEST_F(SubcontasTest, AnUnknownGroupGivesRegistroNaoExisteAndKeepsTheLabel)
{
    addGrupo("0101", "RECEITAS");
    abrir();
    grupo("0101");
    EXPECT_EQ(tela->Label8->text(), "RECEITAS");
    EXPECT_TRUE(prompter.calls.empty());
    grupo("0999");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(tela->Label8->text(), "RECEITAS");
    // The group box no longer has the focus: Enter elsewhere looks nothing up.
    tela->txtcod->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(tela->Command1->isDefault());
}

TEST_F(SubcontasTest, SalvarStoresTheSubAccountWithItsGroupUserAndStamp)
{
    addGrupo("0101", "RECEITAS");
    abrir();
    grupo("0101");
    tela->cmdnovo->click();
    // The stamp is read after Novo fills txtdatahora and must equal the stored datahora in ptbr's
    // format.
    const QString carimbo = ptbr::formatDateTime(tela->txtdatahora->dateTime());
    tela->txtdescricao->setEditText("dízimos obreiros");
    // A No answer cancels with "Inclusão cancelada" and stores nothing; the question already shows
    // the name upper-cased.
    prompter.answers = {AnswerNo};
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão da Conta - DÍZIMOS OBREIROS ?", "Inclusão cancelada"}));
    EXPECT_EQ(rowCount(DataFile::Main, "PlanoContas"), 0);
    prompter.clear();
    // With no queued answer this save goes through, as the stored row shows. COD holds the numeric
    // form of the code 000001.
    tela->cmdsalvar->click();
    const StoredRow r = storedRow(DataFile::Main, "PlanoContas", "CODTEXTO", "000001");
    EXPECT_EQ(r["COD"], "1");
    EXPECT_EQ(r["Descricao"], "DÍZIMOS OBREIROS");
    EXPECT_EQ(r["tipo"], "Entrada");
    EXPECT_EQ(r["TIPOID"], "1");
    EXPECT_EQ(r["CODgrupo"], "0101");
    EXPECT_EQ(r["codgrupotexto"], "0101");
    EXPECT_EQ(r["DescricaoGRUPO"], "RECEITAS");
    EXPECT_EQ(r["usuario"], "ANA");
    EXPECT_EQ(r["datahora"], carimbo);
    // After saving, the group box and Label8 are cleared while the user stays, so the next
    // inclusion must confirm a group again, as grupo below does.
    EXPECT_EQ(tela->txtdescricaogrupo->currentText(), "");
    EXPECT_EQ(tela->Label8->text(), "");
    EXPECT_EQ(tela->txtusuario->text(), "ANA");

    // A code already stored is said to be taken, before the question; the name stays.
    grupo("0101");
    tela->txtcod->setText("000001");
    tela->txtdescricao->setEditText("OUTRA");
    prompter.clear();
    tela->cmdsalvar->click();
    // The duplicate-code check comes before the confirmation question. It names the account
    // holding the code, keeps the typed description, puts the focus on txtcod and stores nothing.
    EXPECT_EQ(prompter.texts(), QStringList{"O Código 000001 já é da conta DÍZIMOS OBREIROS: digite outro Código."});
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(tela->txtdescricao->currentText(), "OUTRA");
    EXPECT_EQ(tela->focusWidget(), tela->txtcod);
    EXPECT_EQ(rowCount(DataFile::Main, "PlanoContas"), 1);
}

TEST_F(SubcontasTest, InTheSecondGroupNovoProposesAFreeCode)
{
    addGrupo("0101", "RECEITAS");
    addGrupo("0102", "DESPESAS", "Saida", 0);
    abrir();
    grupo("0101");
    tela->cmdnovo->click();
    EXPECT_EQ(tela->txtcod->text(), "000001");
    typeText(tela->txtdescricao, "DIZIMOS");
    tela->cmdsalvar->click();
    ASSERT_EQ(rowCount(DataFile::Main, "PlanoContas"), 1);

    // The second group has no sub-account yet; 000001 is the first group's.
    grupo("0102");
    tela->cmdnovo->click();
    // 000001 is taken in group 0101, and the proposal for an empty group skips codes taken in any
    // group, so 0102 gets 000002.
    EXPECT_EQ(tela->txtcod->text(), "000002");
    typeText(tela->txtdescricao, "ALUGUEL");
    prompter.clear();
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão da Conta - ALUGUEL ?"});
    const StoredRow r = storedRow(DataFile::Main, "PlanoContas", "CODTEXTO", "000002");
    EXPECT_EQ(r["Descricao"], "ALUGUEL");
    EXPECT_EQ(r["codgrupotexto"], "0102");
    EXPECT_EQ(r["tipo"], "Saida");

    // Codes taken further on are passed over too.
    addSubconta("000003", "LUZ", "0101", "RECEITAS");
    // With 000003 also taken, the next free code after the stored 000002 is 000004.
    grupo("0102");
    tela->cmdnovo->click();
    EXPECT_EQ(tela->txtcod->text(), "000004");
}

TEST_F(SubcontasTest, TheNameLoadsTheRowAlterarAndExcluirAndTheGrid)
{
    addGrupo("0101", "RECEITAS");
    addSubconta("010111", "DIZIMOS MEMBROS", "0101", "RECEITAS");
    addSubconta("010112", "DIZIMOS OBREIROS", "0101", "RECEITAS");
    addSubconta("020101", "LUZ", "0201", "DESPESAS", "Saida", 0);
    abrir();
    tela->txtdescricao->dropDown();
    // Choosing a name from the list loads its code, group code and group name.
    ASSERT_TRUE(tela->txtdescricao->choose("DIZIMOS OBREIROS"));
    EXPECT_EQ(tela->txtcod->text(), "010112");
    EXPECT_EQ(tela->txtdescricaogrupo->currentText(), "0101");
    EXPECT_EQ(tela->Label8->text(), "RECEITAS");

    tela->show();
    // The grid stays hidden until cmdgrade, then lists only the chosen group's sub-accounts,
    // highest code first.
    EXPECT_FALSE(tela->DBGrid1->isVisible());
    tela->cmdgrade->click();
    EXPECT_TRUE(tela->DBGrid1->isVisible());
    EXPECT_TRUE(tela->Frame1->isVisible());
    EXPECT_EQ(coluna(tela->DBGrid1, 2), (QStringList{"010112", "010111"}));
    // With no group chosen the grid lists every sub-account.
    tela->txtdescricaogrupo->setEditText({});
    tela->cmdgrade->click();
    // Still highest code first: 020101, 010112, 010111.
    EXPECT_EQ(coluna(tela->DBGrid1, 2), (QStringList{"020101", "010112", "010111"}));
    tela->txtdescricaogrupo->setEditText("0101");

    tela->txtdescricao->setEditText("DIZIMOS DE OBREIROS");
    tela->txttipo->setEditText("Saida");
    tela->txttipoID->setText("0");
    // Alterar rewrites the shown row, keyed by its code 010112, with the new description and type.
    tela->cmdalterar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Conta  -  DIZIMOS DE OBREIROS  ?"});
    const StoredRow r = storedRow(DataFile::Main, "PlanoContas", "CODTEXTO", "010112");
    EXPECT_EQ(r["Descricao"], "DIZIMOS DE OBREIROS");
    EXPECT_EQ(r["tipo"], "Saida");
    EXPECT_EQ(r["codgrupotexto"], "0101");

    // Another code over the one shown changes no other sub-account: said.
    prompter.clear();
    tela->txtcod->setText("999999");
    tela->cmdalterar->click();
    EXPECT_EQ(prompter.texts(),
              QStringList{"O código da conta não se altera: a alteração é da conta mostrada (010112). "
                          "Volte o código a 010112, ou escolha na lista a conta que quer alterar."});

    prompter.clear();
    tela->txtdescricao->setEditText("LUZ");
    // One of the three rows is deleted; the code box is cleared while the group stays.
    tela->cmdexcluir->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão desta Conta !!!"});
    EXPECT_EQ(rowCount(DataFile::Main, "PlanoContas"), 2);
    EXPECT_EQ(tela->txtcod->text(), "");
    EXPECT_EQ(tela->txtdescricaogrupo->currentText(), "0101");
}

TEST_F(SubcontasTest, OpeningTheGridKeepsTheGrownWindowOnTheScreen)
{
    addGrupo("0101", "RECEITAS");
    addSubconta("010111", "DIZIMOS MEMBROS", "0101", "RECEITAS");
    // A fixed available area of 1366 by 728 gives the placement check a known screen. It is reset
    // at the end so later tests get the normal area.
    const QRect area(0, 0, 1366, 728);
    setAvailableArea(area);
    ScreenRegistry::instance().show("frmcontas1", ShowMode::Modeless);
    abrir();
    // Where the user left it, low on the screen.
    tela->move(tela->x(), 311);
    QApplication::processEvents();
    const int altura = tela->height();
    grupo("0101");

    tela->cmdgrade->click();
    QApplication::processEvents();
    EXPECT_TRUE(tela->DBGrid1->isVisible());
    EXPECT_GT(tela->height(), altura);
    // Grown from y 311, the window must still fit wholly inside the available area.
    EXPECT_TRUE(area.contains(tela->frameGeometry()));
    EXPECT_EQ(coluna(tela->DBGrid1, 2), QStringList{"010111"});
    setAvailableArea({});
}
