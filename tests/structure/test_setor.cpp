/*
 * Tests the sector screen: how its list orders the names, what Salvar and Enter add, what Excluir
 * deletes, and the prompt each action gives. nomes() reads the setor table back in code order, and
 * lista() reads the list as shown. abrir shows the screen so that its closing can be observed.
 */
#include "estruturatest.h"
#include "structure/frmsetor.h"
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
class SetorTest : public EstruturaTest {
protected:
    FrmSetor* abrir()
    {
        tela = screenAs<FrmSetor>("frmsetor");
        tela->show();
        return tela;
    }
    QStringList lista() const
    {
        QStringList l;
        // Reads the items in list order, not in table order.
        for (int i = 0; i < tela->lstsetor->count(); ++i) l << tela->lstsetor->item(i)->text();
        return l;
    }
    void escolher(int row) { tela->lstsetor->setCurrentRow(row); }
    QStringList nomes() const
    {
        QStringList l;
        db::Query q(DataFile::Main, "SELECT setor FROM setor ORDER BY codset");
        q.exec();
        while (q.next()) l << q.value(0).toString();
        return l;
    }
    FrmSetor* tela = nullptr;
};
} // namespace

TEST_F(SetorTest, TheListShowsEveryNameInTextOrderIgnoringCase)
{
    for (const char* n : {"norte", "10", "Centro", "2", "1"}) addSetor(n);
    abrir();
    // The order is plain text ignoring case, so "10" sorts before "2" and "Centro" before "norte".
    EXPECT_EQ(lista(), (QStringList{"1", "10", "2", "Centro", "norte"}));
}

TEST_F(SetorTest, ANewSectorIsAskedAboutUpperCasedButStoredAsTyped)
{
    addSetor("Sul");
    abrir();
    tela->txtsetor->setText("Norte");
    tela->Salvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão do Setor NORTE ?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    // The name is stored as typed, after Sul by code, although the prompt above showed it
    // upper-cased and the list sorts it first.
    EXPECT_EQ(nomes(), (QStringList{"Sul", "Norte"}));
    EXPECT_EQ(lista(), (QStringList{"Norte", "Sul"}));
    EXPECT_EQ(tela->txtsetor->text(), "");

    prompter.clear();
    // Answering No writes nothing and tells the user the inclusion was cancelled.
    prompter.answers = {AnswerNo};
    tela->txtsetor->setText("Leste");
    tela->Salvar->click();
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(nomes().size(), 2);
}

TEST_F(SetorTest, SalvarWithAnEmptyNameClosesTheScreen)
{
    abrir();
    tela->Salvar->click();
    EXPECT_TRUE(prompter.calls.empty());
    // An empty name saves nothing and closes the screen without a prompt.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmsetor"));
}

TEST_F(SetorTest, EnterAfterChoosingANameAddsItAgain)
{
    addSetor("Oeste");
    abrir();
    escolher(0);
    EXPECT_EQ(tela->txtsetor->text(), "Oeste");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tela->lstsetor, &enter);
    // Enter on the list saves the chosen name again, so the table holds it twice.
    EXPECT_EQ(nomes(), (QStringList{"Oeste", "Oeste"}));
}

TEST_F(SetorTest, ExcluirDeletesOnlyTheChosenEntry)
{
    addSetor("Leste");
    addSetor("Leste");
    addSetor("Centro");
    abrir();
    // Nothing is chosen yet, so Excluir only shows a warning.
    tela->excluirr->click();
    EXPECT_EQ(prompter.texts(), QStringList{"SETOR NÃO CADASTRADO"});
    EXPECT_EQ(prompter.last().title, "ORVELA");

    prompter.clear();
    // The list reads Centro, Leste, Leste, so row 2 is one of the two equal names. Only that one
    // entry is deleted.
    escolher(2);
    tela->excluirr->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Setor !!!"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(nomes(), (QStringList{"Leste", "Centro"}));
    EXPECT_EQ(lista(), (QStringList{"Centro", "Leste"}));
    EXPECT_EQ(tela->txtsetor->text(), "");
}

TEST_F(SetorTest, ChoosingANameDeletedElsewhereSaysSetorExcluido)
{
    addSetor("Norte");
    abrir();
    db::execute(DataFile::Main, "DELETE FROM setor");
    // The list still shows Norte after the table was emptied. Choosing it gives a warning and
    // leaves the box empty.
    escolher(0);
    EXPECT_EQ(prompter.texts(), QStringList{"SETOR EXCLUÍDO"});
    EXPECT_EQ(tela->txtsetor->text(), "");
}
