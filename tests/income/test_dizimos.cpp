/*
 * Tests for the tithe card screen FrmDizimos, which keeps one card per number in the dizimo table.
 * The fixture logs in a user holding the DIZIMO right, opens the screen through the screen
 * registry, and inserts cards straight into the table. Each test drives the toolbar keys, the sum
 * button or the number, name and year lists, queues the answer to the save question in the
 * prompter, and then checks the recorded messages, the boxes and the stored rows. The last two
 * tests cover the report screen and the main window's ways of opening this screen.
 */
#include "dizimostest.h"
#include "income/frmdizimos.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "shell/dispatch.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

using namespace orv;
using namespace orv::test;

namespace {

// Month suffixes of the amount boxes; index 0 is January. mes() builds the box name from one of
// them, so mes(3) finds "txtabr".
const char* const kMeses[12] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
// The screen's whole refusal text for a duplicated or unusable number; it is compared against the
// last message in full.
const QString kRecusado = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente "
                          "novamente ou se preferir cancele a operação";

class DizimosTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // DIZIMO is also the right the main window's bindings require, as the last test checks.
        addUser("ANA", "segredo", {"DIZIMO"});
        loginAs("ANA");
    }
    FrmDizimos* abrir()
    {
        // Every helper below reads tela, so abrir must run before any of them.
        tela = screenAs<FrmDizimos>("frmdizimos");
        tela->show();
        return tela;
    }
    void addCartao(qint64 n, const QString& nome, const QString& ano = "2026", const QString& jan = "10")
    {
        // Sistema takes the number, Ficha its text, and Total the January amount, so a card added
        // with jan "10" has a total of "10".
        db::execute(DataFile::Main,
                    "INSERT INTO dizimo (Sistema, Ficha, nome, ano, jan, Total) VALUES (?, ?, ?, ?, ?, ?)",
                    {n, QString::number(n), nome, ano, jan, jan});
    }
    QLineEdit* mes(int m, const QString& sufixo = {})
    {
        return tela->findChild<QLineEdit*>("txt" + QLatin1String(kMeses[m]) + sufixo);
    }
    QString box(const QString& n) { return tela->form().text(n); }
    // Queues one answer, which the confirmation question consumes; the default confirms.
    void salvar(int resposta = AnswerYes)
    {
        prompter.answers = {resposta};
        tela->Toolbar1->press("Salvar");
    }
    // Reads the stored row whose Ficha equals the given text.
    StoredRow cartao(const QString& ficha) { return storedRow(DataFile::Main, "dizimo", "Ficha", ficha); }
    FrmDizimos* tela = nullptr;
};

} // namespace

// The proposal follows the largest number, not the count: cards 3 and 41 give 42, where the count
// plus one would be 3.
TEST_F(DizimosTest, NovoProposesTheLargestNumberPlusOne)
{
    abrir();
    tela->Toolbar1->press("Novo");
    EXPECT_EQ(tela->txtficha->currentText(), "1");
    addCartao(3, "A");
    addCartao(41, "B");
    tela->Toolbar1->press("Novo");
    EXPECT_EQ(tela->txtficha->currentText(), "42");
}

TEST_F(DizimosTest, AnEmptyCardIsStoredInItsDefaultFormsAndTheScreenIsEmptied)
{
    abrir();
    tela->txtficha->setEditText("1");
    // With No answered, the screen confirms the cancellation and keeps the typed number.
    salvar(AnswerNo);
    EXPECT_EQ(prompter.calls.at(0).text, "Confirma Inclusão dos dados do Cadastro 1 ?");
    EXPECT_EQ(prompter.calls.at(0).title, "VovedOzarev");
    EXPECT_EQ(prompter.calls.at(1).text, "Inclusão cancelada");
    EXPECT_EQ(prompter.calls.at(1).icon, Icon::Information);
    EXPECT_EQ(rowCount(DataFile::Main, "dizimo"), 0);
    EXPECT_EQ(box("txtjan"), ""); // a cancelled save puts nothing into the boxes
    EXPECT_EQ(tela->txtficha->currentText(), "1");

    prompter.clear();
    // The second save is confirmed, and each empty box is stored in its default form.
    salvar();
    const StoredRow r = cartao("1");
    EXPECT_EQ(r["Sistema"], "1");
    for (const char* f : {"registro", "nome", "congregacao", "ano"}) EXPECT_EQ(r[f], ".") << f;
    for (const char* f : {"jan", "Set", "dez"}) EXPECT_EQ(r[f], "0,00") << f;
    for (const char* f : {"jan1", "Set1", "dez1"}) EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["Total"], "0");
    EXPECT_EQ(tela->txtficha->currentText(), "");
    EXPECT_EQ(box("txtnome"), "");
}

TEST_F(DizimosTest, TheSumAndTheStoredTotalFollowTheMonths)
{
    abrir();
    // Amounts use a dot for thousands and a comma for decimals, so "1.000,25" plus "0,75" gives
    // 1001, and "10,5" plus "20" gives "30,5".
    const struct {
        QStringList meses;
        QString total;
    } casos[] = {{QStringList(12, "50"), "600"}, {{"10,5", "20"}, "30,5"}, {{}, "0"}, {{"1.000,25", "0,75"}, "1001"}};
    for (const auto& c : casos) {
        for (int m = 0; m < 12; ++m) mes(m)->setText(c.meses.value(m));
        tela->cmdsoma->click();
        EXPECT_EQ(tela->txttotal->text(), c.total) << c.meses.join(" ").toStdString();
    }
    // After the last case, month 11 was empty, and the sum rewrote it.
    EXPECT_EQ(mes(11)->text(), "0,00"); // empty months become 0,00

    // Salvar computes the total from the months, whatever the box showed.
    tela->txtficha->setEditText("7");
    for (int m = 0; m < 12; ++m) mes(m)->setText("50");
    // The total box is set to a stale value on purpose.
    tela->txttotal->setText("0,00");
    salvar();
    EXPECT_EQ(cartao("7")["Total"], "600");
    EXPECT_EQ(cartao("7")["jan"], "50");

    // And Alterar too.
    prompter.clear();
    prompter.answers = {AnswerYes};
    // Card 7 is shown before Alterar; raising January from 50 to 100 turns 600 into 650.
    tela->form().showFirstWhere("Ficha", "7");
    mes(0)->setText("100");
    tela->Toolbar1->press("Alterar");
    // The question has two spaces on each side of the dash.
    EXPECT_EQ(prompter.calls.at(0).text, "Confirma a Alteração da Ficha  -  7  ?");
    EXPECT_EQ(cartao("7")["Total"], "650");
    EXPECT_EQ(cartao("7")["jan"], "100");
}

TEST_F(DizimosTest, AMonthThatIsNotAnAmountIsRefused)
{
    abrir();
    tela->txtficha->setEditText("1");
    // Index 3 is the April box.
    mes(3)->setText("abc");
    tela->cmdsoma->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    prompter.clear();
    salvar();
    // Salvar asks first and refuses the month only after Yes, storing nothing and leaving the bad
    // text in its box.
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Confirma Inclusão dos dados do Cadastro 1 ?", "Este Campo só aceita NUMEROS"}));
    EXPECT_EQ(rowCount(DataFile::Main, "dizimo"), 0);
    EXPECT_EQ(mes(3)->text(), "abc");
}

TEST_F(DizimosTest, AnEmptyNumberKeepsTheCardTyped)
{
    abrir();
    tela->form().setText("txtnome", "MARIA");
    mes(0)->setText("10");
    salvar();
    // A missing number stops the save before the question, so only the warning is recorded.
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].text, "Numero de Cadastro Obrigatório, Clique no Botão Novo.");
    EXPECT_EQ(prompter.calls[0].icon, Icon::Warning);
    EXPECT_EQ(prompter.calls[0].title, "Advertência");
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(box("txtnome"), "MARIA");
    EXPECT_EQ(mes(0)->text(), "10");
    EXPECT_EQ(rowCount(DataFile::Main, "dizimo"), 0);
}

TEST_F(DizimosTest, DuplicateOrLetteredNumbersAreRefused)
{
    addCartao(5, "A");
    abrir();
    // "5" is already stored and "abc" holds letters; both are refused, and the number box is
    // emptied each time.
    for (const QString& n : {QString("5"), QString("abc")}) {
        prompter.clear();
        tela->txtficha->setEditText(n);
        salvar();
        EXPECT_EQ(prompter.lastText(), kRecusado) << n.toStdString();
        EXPECT_EQ(tela->txtficha->currentText(), "");
    }
    EXPECT_EQ(rowCount(DataFile::Main, "dizimo"), 1);
}

TEST_F(DizimosTest, BrowseFindAndYear)
{
    addCartao(1, "JOAO", "2025", "1");
    addCartao(2, "JOAO", "2026", "2");
    addCartao(3, "MARIA", "2026", "3");
    abrir();
    EXPECT_EQ(tela->txtficha->currentText(), ""); // nothing shown on opening
    // The cursor starts on card 1, so the first Proximo shows card 2.
    tela->Toolbar1->press("Proximo");             // the cursor stood on the first card
    EXPECT_EQ(box("txtsistema"), "2");
    tela->Toolbar1->press("Proximo");
    tela->Toolbar1->press("Proximo");
    tela->Toolbar1->press("Proximo");
    // Proximo past the last card stays on it.
    EXPECT_EQ(tela->txtficha->currentText(), "3"); // the last again
    addCartao(4, "NOVO");                          // saved since the opening
    tela->Toolbar1->press("Proximo");
    // Proximo reaches a card inserted after the screen was opened.
    EXPECT_EQ(tela->txtficha->currentText(), "4");
    for (int i = 0; i < 5; ++i) tela->Toolbar1->press("Anterior");
    // Five Anterior presses from card 4 stop at card 1, the first.
    EXPECT_EQ(tela->txtficha->currentText(), "1");
    EXPECT_EQ(box("txtjan"), "1");

    // A name several cards bear shows the first.
    tela->txtnome->setEditText("JOAO");
    // Cards 1 and 2 both bear JOAO; card 1 is shown, with its year 2025.
    emit tela->txtnome->activated(0);
    EXPECT_EQ(tela->txtficha->currentText(), "1");
    EXPECT_EQ(box("txtano"), "2025");
    // A number shows its card; the year list loads nothing.
    tela->txtficha->setEditText("3");
    emit tela->txtficha->activated(0);
    EXPECT_EQ(box("txtnome"), "MARIA");
    tela->txtano->setEditText("2025");
    emit tela->txtano->activated(0);
    // Picking a year changes no box and shows no message.
    EXPECT_EQ(box("txtnome"), "MARIA");
    EXPECT_EQ(box("txtjan"), "3");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(DizimosTest, ASingleCardIsShownByBothBrowseKeys)
{
    addCartao(9, "UNICO");
    abrir();
    // With one card, every press of either key shows it.
    for (const char* k : {"Proximo", "Anterior", "Proximo"}) {
        tela->Toolbar1->press(k);
        EXPECT_EQ(tela->txtficha->currentText(), "9") << k;
    }
}

TEST_F(DizimosTest, UnknownNumbersChangeAndDeleteNothing)
{
    addCartao(1, "A");
    abrir();
    tela->txtficha->setEditText("99");
    tela->Toolbar1->press("Alterar");
    // Alterar on an unknown number is silent, while Excluir says so.
    EXPECT_TRUE(prompter.texts().isEmpty());
    tela->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"DIZIMO NÃO CADASTRADO"});
    prompter.clear();
    tela->txtficha->setEditText("1");
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(rowCount(DataFile::Main, "dizimo"), 0);
    EXPECT_EQ(tela->txtficha->currentText(), "");
}

TEST_F(DizimosTest, TheReportOptionsRunAtOnce)
{
    abrir();
    auto* rel = screenAs<FrmRelDizimo>("frmrelDizimo");
    rel->show();
    // Opening the report screen runs nothing.
    EXPECT_TRUE(reports.runs.empty());
    opcoesRodamNaHora(rel, reports, {});
    // Both definitions read their table.
    addCartao(1, "JOAO DIZIMISTA");
    definicoesListam(prompter, {"Reldizimosemvalor", "Reldizimovalor"}, "JOAO DIZIMISTA");
}

TEST_F(DizimosTest, TheMainWindowOpensItModallyAfterTheRight)
{
    // All four entry points must resolve to the same screen, right and modal mode.
    for (const auto& [place, entry] :
         {std::pair{shell::Place::Menu, QString("&Tesouraria > &Dizimos")},
          std::pair{shell::Place::Toolbar, QString("Dizimo")}, std::pair{shell::Place::Picture, QString("Picture6")},
          std::pair{shell::Place::Button, QString("CommandButton5")}}) {
        const shell::Binding* b = shell::findBinding(place, entry);
        ASSERT_NE(b, nullptr) << entry.toStdString();
        EXPECT_EQ(b->screen, "frmdizimos");
        EXPECT_EQ(b->right, "DIZIMO");
        EXPECT_EQ(b->mode, ShowMode::Modal);
    }
    EXPECT_TRUE(ScreenRegistry::instance().has("frmdizimos"));
}
