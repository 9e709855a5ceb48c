/*
 * Tests for the receipt screen and the two daily-entry screens. Each test drives a screen the way
 * a user would: abrir() opens the receipt screen, linha() and digitarLinha() add lines, and
 * salvar() or a toolbar press stores the receipt. The prompter records each message box by text,
 * title and icon, and answers questions from its queued answers. The modal object runs a handler
 * when a named modal screen appears, and records which ones appeared. Results are read back from
 * the data file through recibo(), count(), storedRow() and firstColumn(), and from the grid
 * through coluna().
 */
#include "recibostest.h"
#include "income/frmlancamentosdiarios.h"
#include "income/frmlancamentosdiariosob.h"
#include "income/frmrelrecibozervo.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/room.h"
#include "platform/ui/placement.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/clicklabel.h"
#include "platform/os/settings.h"
#include "shell/mdiprincipal2.h"
#include "support/user.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>

using namespace orv;
using namespace orv::test;

namespace {
// Amounts in words as the screen writes them; a whole amount ends with a space after REAIS, as
// "DEZ REAIS " does in the Enter test.
const QString kCem = "CEM REAIS ";
const QString kCentoECinquenta = "CENTO E CINQUENTA REAIS E CINQUENTA CENTAVOS";
} // namespace

// A save with only a due date still writes every header field. Text fields get ".", numeric fields
// get "0", and the account fields are left empty.
TEST_F(RecibosTest, AnEmptySaveStoresTheDefaultForms)
{
    abrir();
    // The due date is the one box filled, because a save with an empty or impossible date is
    // refused (see ABadDateIsRefusedAtSaveAndAtChange).
    tela->txtvencimento->setMaskedText("12/12/2026");
    salvar();
    // The first question names the number the receipt is about to take, 1 on an empty table.
    EXPECT_EQ(prompter.calls.at(0).text, "Confirma Inclusão dos dados da Ficha 1 ?");
    EXPECT_EQ(prompter.calls.at(0).title, "VovedOzarev");
    EXPECT_EQ(prompter.calls.at(0).icon, Icon::None);
    // ASSERT rather than EXPECT: on an empty map every field check below would fail for the same
    // reason.
    const auto r = recibo("1");
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["Sistema"], "1");
    for (const char* f : {"nome", "cic", "rg", "mes", "Text2", "referente", "fone", "banco", "AGENCIA", "conta"})
        EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["dia"], "0"); // the day and year lists open on "0"
    EXPECT_EQ(r["ano"], "0");
    EXPECT_EQ(r["Text1"], "0");
    EXPECT_EQ(r["NcheQue"], "0");
    EXPECT_EQ(r["VENCIMENTO"], "12/12/2026");
    EXPECT_EQ(r["vencimentodt"], "12/12/2026");
    // The date in words is built from the typed date, with "de" between its parts.
    EXPECT_EQ(r["vencimentotexto"], "12 de dezembro de 2026");
    EXPECT_EQ(r["usuario"], "ANA");
    for (const char* f : {"tipo", "TIPOID", "tipoidtexto", "COD", "CODTEXTO", "descricao2"}) EXPECT_EQ(r[f], "") << f;
    // The screen is blank again.
    EXPECT_EQ(tela->txtficha->currentText(), "");
    // The running total returns to 0 after the save, so the next receipt's lines do not add onto
    // this one's sum.
    EXPECT_EQ(tela->totalCorrente(), 0);
}

TEST_F(RecibosTest, ARefusedQuestionStoresNothingAndKeepsTheNumber)
{
    abrir();
    // The No answer goes to the confirmation question; the next message reports the cancel.
    salvar(AnswerNo);
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(count("Recibos"), 0);
    // The number stays in the box, so a second try offers the same number 1.
    EXPECT_EQ(tela->txtficha->currentText(), "1");
}

TEST_F(RecibosTest, LinesTotalAndWords)
{
    addConta("010101", "OFERTAS");
    abrir();
    // addConta registered 010101 above, so the line takes that account's name "OFERTAS" as its
    // description.
    linha("010101", "Oferta", "100,00");
    // "50,5" is completed to "50,50" in the grid, and 100,00 + 50,50 gives the total 150,50.
    linha("010101", "Culto", "50,5");
    EXPECT_EQ(coluna(4), (QStringList{"100,00", "50,50"}));
    EXPECT_EQ(coluna(2), (QStringList{"OFERTAS", "OFERTAS"}));
    EXPECT_EQ(tela->Text1->text(), "150,50");
    EXPECT_EQ(tela->Text2->text(), kCentoECinquenta);
    // The entry boxes are emptied after each line, ready for the next one.
    EXPECT_EQ(tela->txtreferente->text(), "");
    EXPECT_EQ(tela->txtvalor->text(), "");

    salvar();
    const auto r = recibo("1");
    EXPECT_EQ(r["Text1"], "150,50");
    EXPECT_EQ(r["Text2"], kCentoECinquenta);
    // Lines live in Itens1, keyed by norcamento = the receipt number. ORDER BY rowid keeps the
    // order in which they were typed.
    EXPECT_EQ(firstColumn(DataFile::Main,
                          "SELECT COD || '|' || descricao2 || '|' || referente || '|' || valor || '|' || "
                          "orcamento FROM Itens1 WHERE norcamento = '1' ORDER BY rowid"),
              (QStringList{"010101|OFERTAS|Oferta|100,00|1", "010101|OFERTAS|Culto|50,50|1"}));
}

// Removing takes the removed line's own value off the total, whether or not it was picked.
TEST_F(RecibosTest, RemovingALineTakesItsOwnValueOffTheTotal)
{
    addConta("010101", "OFERTAS");
    // Runs twice, with the second line picked by a click and without a pick. Each pass reopens the
    // screen with abrir().
    for (bool escolhida : {true, false}) {
        abrir();
        linha("010101", "Oferta", "100,00");
        linha("010101", "Culto", "50,5");
        if (escolhida) {
            // A click on row 1 loads that line's amount and purpose into the entry boxes.
            emit tela->grdItens->cellClicked(1, 0);
            EXPECT_EQ(tela->txtvalor->text(), "50,50");
            EXPECT_EQ(tela->txtreferente->text(), "Culto");
        }
        // Cleared so that lastText() and last() refer to the removal question.
        prompter.clear();
        // No answer is queued and the line still goes, so the prompter's default reply accepts the
        // question.
        tela->Command4->click();
        EXPECT_EQ(prompter.lastText(), "Você tem certeza que deseja EXCLUIR este ítem?");
        EXPECT_EQ(prompter.last().title, "Atenção");
        // In both passes the line left is 100,00: unpicked, the removal takes the second line, the
        // one added last.
        EXPECT_EQ(coluna(4), QStringList{"100,00"}) << escolhida;
        EXPECT_EQ(tela->Text1->text(), "100,00") << escolhida;
        // 100,00 in words is kCem, so the words follow the new total.
        EXPECT_EQ(tela->Text2->text(), kCem) << escolhida;
        // Closed so the next pass's abrir() starts from an empty grid.
        tela->close();
    }
}

TEST_F(RecibosTest, RemovalKeepsTheOtherNumbersAndAnEmptyGridDoesNothing)
{
    addConta("010101", "OFERTAS");
    abrir();
    // With an empty grid the remove button asks nothing.
    tela->Command4->click();
    EXPECT_TRUE(prompter.calls.empty());
    // The numbers in column 0 are 1, 2 and 3, one per line added.
    for (const char* v : {"1", "2", "3"}) linha("010101", "L", v);
    emit tela->grdItens->cellClicked(1, 0);
    tela->Command4->click();
    // After row 1 (value 2) goes, the kept numbers are not renumbered and the new line takes the
    // line count, 3. The total is 1 + 3 + 4 = 8,00.
    linha("010101", "L", "4");
    EXPECT_EQ(coluna(0), (QStringList{"1", "3", "3"}));
    EXPECT_EQ(tela->Text1->text(), "8,00");

    // Refused: nothing changes.
    prompter.answers = {AnswerNo};
    tela->Command4->click();
    EXPECT_EQ(coluna(0).size(), 3);
}

TEST_F(RecibosTest, AnIncompleteLineIsRefused)
{
    addConta("010101", "OFERTAS");
    abrir();
    const struct {
        const char *referente, *cod, *valor;
    } casos[] = {{"", "010101", "1"}, {"R", "", "1"}, {"R", "010101", ""}};
    for (const auto& c : casos) {
        prompter.clear();
        // The description box is emptied so a description left from the previous case cannot make
        // a line complete.
        tela->txtdescricao2->clear();
        linha(c.cod, c.referente, c.valor);
        EXPECT_EQ(prompter.lastText(), "Campos Obrigatórios em Branco") << c.referente << c.cod << c.valor;
        EXPECT_EQ(tela->grdItens->rowCount(), 0);
    }
}

TEST_F(RecibosTest, TheValueAndTotalBoxesTakeOnlyAmounts)
{
    abrir();
    // The amount box and the total box share the same amount check.
    for (QLineEdit* box : {tela->txtvalor, tela->Text1}) {
        // Letters and a second comma are refused as soon as they are set: one message, and the box
        // is emptied.
        for (const char* ruim : {"abc", "1,2,3"}) {
            prompter.clear();
            box->setText(ruim);
            EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"}) << ruim;
            EXPECT_EQ(box->text(), "");
        }
        // A currency prefix, a thousands point and one-digit cents are accepted and kept exactly
        // as typed.
        for (const char* bom : {"R$ 35,00", "1.234,56", "50,5"}) {
            prompter.clear();
            box->setText(bom);
            EXPECT_TRUE(prompter.calls.empty()) << bom;
            EXPECT_EQ(box->text(), bom);
        }
        // Typed a key at a time, with its thousands point.
        for (const char* digitado : {"1.234,56", "-150"}) {
            prompter.clear();
            box->clear();
            // Typed key by key, the text passes through states such as "1." and "-" that must not
            // raise the message midway.
            QTest::keyClicks(box, digitado);
            EXPECT_TRUE(prompter.calls.empty()) << digitado;
            EXPECT_EQ(box->text(), digitado);
        }
    }
    // Left half typed, it is refused when it would be used.
    tela->txtreferente->setText("Oferta");
    tela->txtcod->setEditText("010101");
    tela->txtdescricao2->setText("OFERTAS");
    // "1." is allowed in the box while typing, but the add-line button refuses it when it reads it
    // as an amount.
    tela->txtvalor->setText("1.");
    prompter.clear();
    tela->cmdcaditem->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(tela->grdItens->rowCount(), 0);
    tela->Text1->setText("1.");
    prompter.clear();
    // Salvar refuses the same half-typed total in Text1, and no receipt is stored.
    tela->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(count("Recibos"), 0);
}

TEST_F(RecibosTest, APayeeListEmptiedByAnotherShowsItsNamesAgainAtItsNextDropDown)
{
    addMembro("7", "ANA MEMBRO");
    addMembro("8", "BIA MEMBRO");
    addFornecedor("123", "PAPELARIA");
    abrir();
    // reads() counts how many times the member list read its names.
    tela->txtmembro->dropDown();
    const int leituras = tela->txtmembro->reads();
    // Dropping down the supplier list empties the member list;
    // EveryPayeeListFillsItsBoxesAndThePayeeCode checks this for all four lists.
    tela->txtforn->dropDown();
    EXPECT_EQ(tela->txtmembro->count(), 0);
    tela->txtmembro->dropDown();
    EXPECT_EQ(tela->txtmembro->count(), 2);
    ASSERT_TRUE(tela->txtmembro->choose("BIA MEMBRO"));
    // Choosing a member puts that member's number, 8, into txtficha2.
    EXPECT_EQ(tela->txtficha2->text(), "8");
    // The names were kept, not read again.
    EXPECT_EQ(tela->txtmembro->reads(), leituras);
    // A member added meanwhile is there at the next drop-down.
    tela->txtforn->dropDown();
    // A member is inserted after the list was last filled. The count of 3 at the next drop-down
    // shows the new name is there.
    addMembro("9", "CAIO MEMBRO");
    tela->txtmembro->dropDown();
    EXPECT_EQ(tela->txtmembro->count(), 3);
    EXPECT_TRUE(tela->txtmembro->choose("CAIO MEMBRO"));
}

TEST_F(RecibosTest, ABadDateIsRefusedAtSaveAndAtChange)
{
    // Stored straight through income::salvarRecibo without the screen, so the test starts with
    // receipt 1 already saved.
    income::salvarRecibo({{"nome", "JOSÉ"}, {"VENCIMENTO", "10/10/2026"}, {"vencimentotexto", "10 de outubro de 2026"}},
                         {});
    abrir();
    // Both keys are tried with an impossible date and an empty one: four presses in all.
    for (const char* tecla : {"Salvar", "Alterar"})
        for (const char* data : {"31/02/2026", ""}) {
            // Each pass reloads receipt 1, so Alterar acts on a stored receipt and not on the
            // empty new one.
            tela->carregarPorNumero("1");
            tela->txtvencimento->setMaskedText(data);
            prompter.clear();
            tela->Toolbar1->press(tecla);
            EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."}) << tecla << data;
            EXPECT_EQ(prompter.last().title, "Advertência");
            EXPECT_EQ(prompter.last().icon, Icon::Warning);
        }
    // No press stored a second row, and none changed the stored date or its words.
    EXPECT_EQ(count("Recibos"), 1);
    EXPECT_EQ(recibo("1")["VENCIMENTO"], "10/10/2026");
    EXPECT_EQ(recibo("1")["vencimentotexto"], "10 de outubro de 2026");
}

// The day, month and year boxes keep a date in three parts: each part nothing or one of its choices, and
// together no day its month lacks. Refused as a date box refuses, on Salvar and on Alterar: nothing stored.
// Receipts and daily cash entries alike.
TEST_F(RecibosTest, ADayMonthAndYearThatMakeNoDayOfTheCalendarAreRefused)
{
    // The receipt print is closed as soon as it shows, so a successful save does not wait on it.
    modal.on("frmrelreciboZervo", [](QWidget* w) { w->close(); });
    struct Tela {
        const char* nome;
        const char* tabela;
        // Formats the nth record number: "3" on the receipt screen, "0003" on the daily-entry
        // screen.
        QString (*ficha)(int);
        const char* valor; // the amount a save needs, typed into this box; none: saved without one
    };
    const Tela telas[] = {
        {"frmrecibos", "Recibos", [](int n) { return QString::number(n); }, nullptr},
        {"frmlancamentosdiarios", "Reciboslancamentos", [](int n) { return QString::asprintf("%04d", n); }, "Text3"},
    };
    const struct {
        const char *dia, *mes, *ano;
        // Names the box that should hold the focus after the refusal.
        const char* recusada; // none: stored as typed
    } casos[] = {
        {"31", "02", "2007", "txtdia"}, {"29", "FEVEREIRO", "2007", "txtdia"}, {"30", "FEVEREIRO", "", "txtdia"},
        {"32", "", "", "txtdia"},       {"15", "13", "2026", "txtmes"},        {"15", "MARCOS", "2026", "txtmes"},
        {"10", "05", "20O7", "txtano"}, {"29", "FEVEREIRO", "2008", nullptr},  {"31", "12", "2026", nullptr},
        {"15", "marco", "26", nullptr}, {"", "MARÇO", "2026", nullptr},
    };
    for (const Tela& t : telas) {
        SCOPED_TRACE(t.nome);
        auto* w = screenAs<QWidget>(t.nome);
        w->show();
        // Made active so the simulated clicks and keys reach this window.
        QApplication::setActiveWindow(w);
        auto* toolbar = w->findChild<KeyToolbar*>();
        // On both screens the date boxes and txtficha are SortedCombo lists, so the cast holds for
        // each name used.
        const auto lista = [w](const char* nome) { return static_cast<SortedCombo*>(findBox(w, nome)); };
        // Counts the accepted saves. The nth accepted case takes record number ficha(n), and the
        // table holds salvos rows.
        int salvos = 0;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.dia) + "/" + c.mes + "/" + c.ano);
            // Novo clears the screen between cases, so no earlier date part carries over.
            toolbar->press("Novo");
            // A name, and on the daily-entry screen an amount, are filled so that the date is the
            // one reason left to refuse.
            setBoxText(findBox(w, "txtnome"), "CAIXA GERAL");
            if (t.valor) setBoxText(findBox(w, t.valor), "10,00");
            for (const auto& [caixa, teclas] :
                 {std::pair{"txtdia", c.dia}, std::pair{"txtmes", c.mes}, std::pair{"txtano", c.ano}}) {
                // Clicked, then typed as a user would, so the typing replaces what the list opened
                // with.
                userClick(lista(caixa));
                userTypes(w, QString::fromUtf8(teclas));
            }
            prompter.clear();
            prompter.answers = {AnswerYes};
            toolbar->press("Salvar");
            if (c.recusada) {
                EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
                EXPECT_EQ(prompter.last().title, "Advertência");
                // The refused part gets the focus: txtdia for a day its month lacks, txtmes for a
                // bad month, txtano for a bad year.
                EXPECT_TRUE(lista(c.recusada)->hasFocus());
                // The parts are left as typed for the user to correct, not reset.
                EXPECT_EQ(lista("txtdia")->currentText(), c.dia);
                EXPECT_EQ(lista("txtano")->currentText(), c.ano);
                EXPECT_EQ(count(t.tabela), salvos);
                continue;
            }
            ++salvos;
            // For example, the third accepted daily entry is asked about as "Ficha 0003".
            EXPECT_EQ(prompter.texts().value(0), "Confirma Inclusão dos dados da Ficha " + t.ficha(salvos) + " ?");
            const auto r = storedRow(DataFile::Main, t.tabela, "Ficha", t.ficha(salvos));
            // An empty day is stored as ".", as the empty save stores empty text fields.
            EXPECT_EQ(r["dia"], *c.dia ? c.dia : ".");
            EXPECT_EQ(r["mes"], QString::fromUtf8(c.mes));
            EXPECT_EQ(r["ano"], c.ano);
        }
        // A row changed to a day its month lacks keeps what it stored.
        auto* ficha = lista("txtficha");
        ficha->dropDown();
        ASSERT_TRUE(ficha->choose(t.ficha(1)));
        for (const auto& [caixa, teclas] : {std::pair{"txtdia", "31"}, std::pair{"txtmes", "04"}}) {
            userClick(lista(caixa));
            // Select all first so the typed text replaces the part; 31 with month 04 makes no
            // date.
            lista(caixa)->lineEdit()->selectAll();
            userTypes(w, teclas);
        }
        prompter.clear();
        prompter.answers = {AnswerYes};
        toolbar->press("Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
        const auto r = storedRow(DataFile::Main, t.tabela, "Ficha", t.ficha(1));
        // The stored row keeps its day and month after the refused change.
        EXPECT_EQ(r["dia"], "29");
        EXPECT_EQ(r["mes"], "FEVEREIRO");
        w->close();
    }
}

// A receipt found by name shows nothing of the receipt on the screen before it in the boxes that load does not
// fill; a change leaves their fields as stored, unless the user types in them.
TEST_F(RecibosTest, AReceiptFoundByNameShowsNothingOfTheOneBefore)
{
    // Stores a receipt with every field that the search by name must either clear on screen or
    // keep as stored.
    const auto recibo_ = [](const QString& nome, const QString& fone, const QString& dia, const QString& banco) {
        income::salvarRecibo({{"nome", nome},
                              {"fone", fone},
                              {"dia", dia},
                              {"mes", "MARÇO"},
                              {"ano", "2026"},
                              {"banco", banco},
                              {"AGENCIA", "0001-9"},
                              {"conta", "123-4"},
                              {"NcheQue", "3"},
                              {"FORMA", "Cheque"},
                              {"Text1", "10,00"},
                              {"VENCIMENTO", "01/02/2026"}},
                             {});
    };
    recibo_("ANA PAGA", "1111", "05", "Banco do Brasil");
    recibo_("BETO", "2222", "06", "Itaú");
    abrir();
    QApplication::setActiveWindow(tela);
    tela->txtficha->dropDown();
    ASSERT_TRUE(tela->txtficha->choose("1"));
    // These asserts prove receipt 1's phone and branch were on screen, so the empty boxes checked
    // below were cleared by the search and were never empty to begin with.
    ASSERT_EQ(tela->txtfone->text(), "1111");
    ASSERT_EQ(tela->txtagencia->text(), "0001-9");
    tela->TXTNOME->dropDown();
    // Choosing BETO loads receipt 2, as the number box then shows.
    ASSERT_TRUE(tela->TXTNOME->choose("BETO"));
    EXPECT_EQ(tela->txtficha->currentText(), "2");
    // The phone and the date parts are empty, not receipt 1's 1111, 05, MARÇO and 2026.
    for (QWidget* caixa : std::initializer_list<QWidget*>{tela->txtfone, tela->txtdia, tela->txtmes, tela->txtano})
        EXPECT_EQ(boxText(caixa), "") << caixa->objectName().toStdString();
    // The bank is the receipt's own, as its prints carry it.
    EXPECT_EQ(tela->txtbanco->currentText(), "Itaú");
    EXPECT_EQ(tela->txtagencia->text(), "0001-9");
    EXPECT_EQ(tela->txtconta->text(), "123-4");
    EXPECT_EQ(tela->txtncheque->text(), "3");
    // The cheque boxes show because receipt 2 is paid by Cheque.
    EXPECT_TRUE(tela->chequeVisivel());

    // The stored fields behind the boxes that the search leaves empty or fills with the receipt's
    // own bank data; their values are taken before Alterar.
    const QStringList naoMostrados = {"fone", "dia", "mes", "ano", "banco", "AGENCIA", "conta", "NcheQue"};
    const auto comoGravados = [&] {
        QStringList out;
        for (const QString& f : naoMostrados) out << recibo("2")[f];
        return out;
    };
    const QStringList antes = comoGravados();
    // Yes to the confirmation, Ok to the message that follows it.
    prompter.answers = {AnswerYes, AnswerOk};
    tela->Toolbar1->press("Alterar");
    // The double spaces are part of the message text.
    EXPECT_EQ(prompter.texts().value(0), "Confirma a Alteração da Ficha  -  2  ?");
    // The empty boxes did not overwrite what was stored.
    EXPECT_EQ(comoGravados(), antes);
    // What is typed there is written.
    userClick(tela->txtfone);
    // Only the typed phone is written; the untouched day keeps "06" and the branch keeps its
    // stored value.
    userTypes(tela, "3333");
    prompter.answers = {AnswerYes, AnswerOk};
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(recibo("2")["fone"], "3333");
    EXPECT_EQ(recibo("2")["dia"], "06");
    EXPECT_EQ(recibo("2")["AGENCIA"], "0001-9");
}

// A daily cash or ministers' tithe entry found by name shows nothing of the entry before it in the boxes that
// load does not fill (day, month, year, phone, payee number, inflow); a change leaves their fields as stored.
TEST_F(RecibosTest, AnEntryFoundByNameShowsNothingOfTheOneBefore)
{
    const struct {
        const char* tela;
        const char* tabela;
        // Loads an entry by its number; the tithes screen has no visible number list, so it calls
        // carregarPorNumero.
        void (*porNumero)(QWidget*, const QString&);
        void (*porNome)(QWidget*, const QString&);
    } telas[] = {
        {"frmlancamentosdiarios", "Reciboslancamentos",
         [](QWidget* w, const QString& ficha) {
             auto* l = static_cast<SortedCombo*>(findBox(w, "txtficha"));
             l->dropDown();
             // An ASSERT inside a lambda returns only from the lambda; the test goes on
             // afterwards.
             ASSERT_TRUE(l->choose(ficha));
         },
         [](QWidget* w, const QString& nome) {
             auto* l = static_cast<SortedCombo*>(findBox(w, "txtnome"));
             l->dropDown();
             ASSERT_TRUE(l->choose(nome));
         }},
        // The tithes' number list is out of sight: an entry comes by a click in "Favorecido a".
        {"frmlancamentosdiariosob", "ReciboslancamentosOB",
         [](QWidget* w, const QString& ficha) { static_cast<FrmLancamentosDiariosOb*>(w)->carregarPorNumero(ficha); },
         [](QWidget* w, const QString& nome) {
             // On the tithes screen the name box is a plain line edit. The name is typed over a
             // full selection, and the second click loads the entry.
             auto* b = static_cast<QLineEdit*>(findBox(w, "txtnome"));
             userClick(b);
             b->selectAll();
             userTypes(w, nome);
             userClick(b);
         }},
    };
    // The stored fields compared before and after Alterar.
    const QStringList campos = {"fone", "dia", "mes", "ano", "ficha2", "Text3"};
    // The inflow is shown on every route (its change writes what the screen shows); the rest is the number's.
    const QStringList caixas = {"txtfone", "txtdia", "txtmes", "txtano", "txtficha2"};
    for (const auto& t : telas) {
        SCOPED_TRACE(t.tela);
        int n = 0;
        for (const QString& nome : {QString("ANA PAGA"), QString("BETO")}) {
            ++n;
            const QString ficha = QString::asprintf("%04d", n);
            // Two entries are written straight to the table. n = 1 gives number "0001", phone
            // "1111", day "05", ficha2 "11" and inflow "100". n = 2 gives "0002", "2222", "06",
            // "22" and "200".
            db::execute(DataFile::Main,
                        QString("INSERT INTO %1 (Sistema, Ficha, nome, fone, dia, mes, ano, ficha2, Text1, Text3, "
                                "VENCIMENTO) VALUES (?, ?, ?, ?, ?, 'MARÇO', '2026', ?, '0', ?, '01/02/2026')")
                            .arg(t.tabela),
                        {n, ficha, nome, QString(4, QChar('0' + n)), QString::asprintf("%02d", n + 4),
                         QString::number(n * 11), QString::number(n * 100)});
        }
        auto* w = screenAs<QWidget>(t.tela);
        w->show();
        QApplication::setActiveWindow(w);
        t.porNumero(w, "0001");
        // Loading by number filled the phone and the inflow, so the empty boxes checked later were
        // cleared by the search by name.
        ASSERT_EQ(boxText(findBox(w, "txtfone")), "1111");
        ASSERT_EQ(boxText(findBox(w, "Text3")), "100");
        t.porNome(w, "BETO");
        EXPECT_EQ(boxText(findBox(w, "txtficha")), "0002");
        for (const QString& c : caixas) EXPECT_EQ(boxText(findBox(w, c)), "") << c.toStdString();
        // The inflow shows BETO's 200, the value a change would write back.
        EXPECT_EQ(boxText(findBox(w, "Text3")), "200");

        const auto comoGravados = [&] {
            const auto r = storedRow(DataFile::Main, t.tabela, "Ficha", "0002");
            QStringList out;
            for (const QString& f : campos) out << r[f];
            return out;
        };
        const QStringList antes = comoGravados();
        prompter.answers = {AnswerYes, AnswerOk};
        w->findChild<KeyToolbar*>()->press("Alterar");
        EXPECT_EQ(prompter.texts().value(0), "Confirma a Alteração da Ficha  -  0002  ?");
        // The change kept every stored field, including the inflow it writes from the screen.
        EXPECT_EQ(comoGravados(), antes);
        w->close();
    }
}

TEST_F(RecibosTest, TheDateIsWrittenOutWhileTheFocusIsElsewhereAndStoredAsTyped)
{
    abrir();
    // The due-date box is a formatted masked box that shows its text differently when it does not
    // have the focus.
    auto* data = dynamic_cast<Formatada<MaskedBox>*>(tela->txtvencimento);
    ASSERT_TRUE(data);
    tela->activateWindow();
    tela->txtvencimento->setFocus();
    // processEvents delivers the focus change before the shown text is read.
    QApplication::processEvents();
    tela->txtvencimento->setMaskedText("05/03/2026");
    EXPECT_EQ(data->textoMostrado(), "05/03/2026");
    tela->txtreferente->setFocus();
    QApplication::processEvents();
    // Without the focus a valid date is shown spelled out with spaces, and the stored value stays
    // as typed.
    EXPECT_EQ(data->textoMostrado(), "05     março     2026");
    tela->txtvencimento->setMaskedText("31/02/2026");
    // An impossible date is shown as typed, even without the focus.
    EXPECT_EQ(data->textoMostrado(), "31/02/2026");
    tela->txtvencimento->setMaskedText("05/03/2026");
    salvar();
    EXPECT_EQ(recibo("1")["VENCIMENTO"], "05/03/2026");
    EXPECT_EQ(recibo("1")["vencimentotexto"], "05 de março de 2026");
}

TEST_F(RecibosTest, EveryPayeeListFillsItsBoxesAndThePayeeCode)
{
    // Each name has an apostrophe and accented letters, so every list lookup must keep them
    // exactly.
    addMembro("7", "D'ÁVILA MEMBRO");
    addCongregacao(15, "D'ÁVILA CONGREGAÇÃO");
    addObreiro("57", "D'ÁVILA OBREIRO");
    addFornecedor("123", "D'ÁVILA FORNECEDOR");
    abrir();
    const struct {
        SortedCombo* lista;
        const char *nome, *codpg, *ficha2, *fone;
    } casos[] = {
        {tela->txtmembro, "D'ÁVILA MEMBRO", "1300000007", "7", "1111"},
        {tela->txtnomecomp, "D'ÁVILA CONGREGAÇÃO", "1200000015", "15", "2222"},
        {tela->txtnome2, "D'ÁVILA OBREIRO", "1100000057", "57", "3333"},
        {tela->txtforn, "D'ÁVILA FORNECEDOR", "1400000123", "123", "4444"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(c.lista->isEnabled()) << c.nome;
        c.lista->dropDown();
        // While one list is dropped down, the other three are empty.
        for (const auto& o : casos)
            if (o.lista != c.lista) EXPECT_EQ(o.lista->count(), 0) << c.nome;
        ASSERT_TRUE(c.lista->choose(QString::fromUtf8(c.nome))) << c.nome;
        // Choosing from a list sets the payee name box, the payee code, the payee number and the
        // phone.
        EXPECT_EQ(tela->TXTNOME->currentText(), QString::fromUtf8(c.nome));
        EXPECT_EQ(tela->txtcodpg->text(), c.codpg);
        EXPECT_EQ(tela->txtficha2->text(), c.ficha2);
        EXPECT_EQ(tela->txtfone->text(), c.fone);
    }
    // A congregation fills no identity numbers: the supplier's stay.
    EXPECT_EQ(tela->txtrg->text(), "IE-F");
    EXPECT_EQ(tela->txtcic->text(), "CPF-F");
    EXPECT_TRUE(prompter.calls.empty());

    // The last list chosen, the supplier, is the payee that the save stores.
    salvar();
    const auto r = recibo("1");
    EXPECT_EQ(r["nome"], "D'ÁVILA FORNECEDOR");
    EXPECT_EQ(r["codcredorpg"], "1400000123");
    EXPECT_EQ(r["ficha2"], "123");
    EXPECT_EQ(tela->txtforn->currentText(), ""); // the clear after the save empties the payee lists too
}

TEST_F(RecibosTest, ListsOfRegistersTheDataFileLacksAreDisabled)
{
    // The views over the ministers go first: the server refuses to drop a table a view reads.
    for (const char* visao : {"totalPastores", "totalpr", "etiquetaObreiros", "carteiraobreiros"})
        db::execute(DataFile::Main, QString("DROP VIEW IF EXISTS %1").arg(visao));
    for (const char* tabela : {"obreiros", "fornecedor"})
        db::execute(DataFile::Main, QString("DROP TABLE IF EXISTS %1").arg(tabela));
    abrir();
    // Lists whose table was dropped are disabled, while lists whose table is still there stay
    // enabled.
    EXPECT_FALSE(tela->txtnome2->isEnabled());
    EXPECT_FALSE(tela->txtforn->isEnabled());
    EXPECT_TRUE(tela->txtmembro->isEnabled());
    EXPECT_TRUE(tela->txtnomecomp->isEnabled());
}

TEST_F(RecibosTest, AReceiptIsFoundByNumberAndByName)
{
    // Nineteen receipts, each with one line. Only the first is named D'ÁVILA and paid by cheque.
    for (int i = 1; i <= 19; ++i)
        income::salvarRecibo({{"nome", i == 1 ? "D'ÁVILA" : "OUTRO"},
                              {"Text1", "10,00"},
                              {"FORMA", i == 1 ? "Cheque" : "Dinheiro"},
                              {"NcheQue", "77"},
                              {"VENCIMENTO", "01/02/2026"}},
                             {{"010101", "OFERTAS", "Linha " + QString::number(i), "10"}});
    abrir();
    tela->txtficha->dropDown();
    // "1" must pick receipt 1, not one of 10 to 19, which begin with the same digit; the name
    // check below confirms it.
    ASSERT_TRUE(tela->txtficha->choose("1"));
    EXPECT_EQ(tela->TXTNOME->currentText(), "D'ÁVILA");
    EXPECT_EQ(tela->Text1->text(), "10,00");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "01/02/2026");
    EXPECT_TRUE(tela->chequeVisivel());
    EXPECT_EQ(tela->txtncheque->text(), "77");
    EXPECT_EQ(coluna(3), QStringList{"Linha 1"});
    EXPECT_EQ(coluna(4), QStringList{"10,00"});
    // A loaded line shows no line number in column 0.
    EXPECT_EQ(coluna(0), QStringList{""});

    // After novo, choosing the name finds receipt 1 and asks nothing.
    tela->novo();
    tela->TXTNOME->dropDown();
    ASSERT_TRUE(tela->TXTNOME->choose("D'ÁVILA"));
    EXPECT_EQ(tela->txtficha->currentText(), "1");
    EXPECT_TRUE(prompter.calls.empty());

    // A number with no receipt gives the not-found message.
    tela->carregarPorNumero("99");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
}

TEST_F(RecibosTest, AlterarWritesTheHeaderAsTheBoxesStandWithTheGridsLinesInPlaceOfTheStoredOnes)
{
    income::salvarRecibo({{"nome", "JOSÉ"},
                          {"Text1", "10,00"},
                          {"usuario", "BIA"},
                          {"codcredorpg", "1300000007"},
                          {"VENCIMENTO", "10/10/2026"}},
                         {{"010101", "OFERTAS", "Oferta", "10,00"}});
    // A second receipt with its own line, used to check that Alterar touches only receipt 1's
    // lines.
    income::salvarRecibo({{"nome", "OUTRO"}, {"Text1", "5,00"}}, {{"010101", "OFERTAS", "Outra", "5,00"}});
    abrir();
    tela->carregarPorNumero("1");
    tela->TXTNOME->setEditText("JOSÉ SILVA");
    tela->txtcic->clear();
    prompter.answers = {AnswerYes};
    // With Yes queued and no line picked, the one line is removed and the total drops to 0,00.
    userClick(tela->Command4);
    EXPECT_EQ(tela->Text1->text(), "0,00");
    prompter.clear();
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  1  ?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    const auto r = recibo("1");
    EXPECT_EQ(r["nome"], "JOSÉ SILVA");
    EXPECT_EQ(r["cic"], "");
    EXPECT_EQ(r["Text1"], "0,00");
    // A total of 0,00 has no words stored.
    EXPECT_EQ(r["Text2"], "");
    // The user and payee code are kept as stored; Alterar does not replace them from the session
    // or from an empty box.
    EXPECT_EQ(r["usuario"], "BIA");
    EXPECT_EQ(r["codcredorpg"], "1300000007");
    // The grid had no line left: neither has the receipt. The other receipt keeps its own.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT norcamento || '|' || referente FROM Itens1 ORDER BY rowid"),
              QStringList{"2|Outra"});

    // No such receipt: nothing is asked, and that nothing was changed is said.
    prompter.clear();
    tela->novo();
    // A typed number with no stored receipt: no confirmation is asked, only the message.
    tela->txtficha->setEditText("5");
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"A ficha 5 não está gravada: nada foi alterado."});
}

// Receipt 1 changed as the user changes it: loaded from its list, a line removed with the remove
// button, another added, Alterar. The stored total, its words, the stored lines and the reprint agree.
TEST_F(RecibosTest, AReceiptChangedWithItsLinesIsStoredAndReprintedWithOneTotal)
{
    ReportRunner::install(nullptr);
    // The print opened by Salvar is closed at once; the reprint below is opened from the toolbar
    // instead.
    modal.on("frmrelreciboZervo", [](QWidget* w) { w->close(); });
    addConta("010101", "DÍZIMOS");
    addConta("010102", "OFERTAS");
    abrir();
    tela->TXTNOME->setEditText("JOSÉ DA SILVA");
    digitarLinha("DÍZIMO DE MAIO", "010101", "1.234,56");
    digitarLinha("OFERTA DA FESTA", "010102", "250,00");
    // 1.234,56 + 250,00 = 1.484,56.
    EXPECT_EQ(tela->Text1->text(), "1.484,56");
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Dinheiro"));
    salvar();
    ASSERT_EQ(recibo("1")["Text1"], "1.484,56");

    tela->txtficha->dropDown();
    ASSERT_TRUE(tela->txtficha->choose("1"));
    ASSERT_EQ(coluna(4), (QStringList{"1.234,56", "250,00"}));
    // Picks the second line, 250,00, which the remove button then takes.
    clicarLinha(1);
    EXPECT_EQ(tela->txtvalor->text(), "250,00");
    prompter.clear();
    prompter.answers = {AnswerYes};
    userClick(tela->Command4);
    EXPECT_EQ(prompter.texts(), QStringList{"Você tem certeza que deseja EXCLUIR este ítem?"});
    EXPECT_EQ(tela->Text1->text(), "1.234,56");
    digitarLinha("OFERTA DO CULTO", "010102", "200,00");
    // 1.234,56 + 200,00 = 1.434,56.
    EXPECT_EQ(tela->Text1->text(), "1.434,56");
    prompter.clear();
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  1  ?"});

    const QString palavras = "UM MIL QUATROCENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";
    EXPECT_EQ(recibo("1")["Text1"], "1.434,56");
    EXPECT_EQ(recibo("1")["Text2"], palavras);
    // The stored lines are the grid's lines, each carrying the header's name.
    EXPECT_EQ(firstColumn(DataFile::Main,
                          "SELECT COD || '|' || descricao2 || '|' || referente || '|' || valor || '|' || "
                          "orcamento || '|' || nome FROM Itens1 WHERE norcamento = '1' ORDER BY rowid"),
              (QStringList{"010101|DÍZIMOS|DÍZIMO DE MAIO|1.234,56|1|JOSÉ DA SILVA",
                           "010102|OFERTAS|OFERTA DO CULTO|200,00|1|JOSÉ DA SILVA"}));
    EXPECT_EQ(tela->Text2->text(), palavras);

    // Reprinted from the screen: one total, the sum of the lines, with its words.
    prompter.clear();
    // Relatorio opens the print screen; its Command1 sends the preview that printThePreview
    // captures.
    tela->Toolbar1->press("Relatorio");
    auto* impressao = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
    ASSERT_TRUE(impressao->isVisible());
    userClick(impressao->Command1);
    const QString pdf = printThePreview();
    // An empty path means nothing was printed; the messages shown are joined into the failure
    // text.
    ASSERT_FALSE(pdf.isEmpty()) << prompter.texts().join(" | ").toStdString();
    const QString texto = pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains("R$ 1.434,56")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("(" + palavras + ")")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("OFERTA DO CULTO")) << texto.toStdString();
    // Nothing of the receipt as first saved appears in the print.
    for (const char* velho : {"1.484,56", "250,00", "OFERTA DA FESTA"})
        EXPECT_FALSE(texto.contains(velho)) << velho << ": " << texto.toStdString();
}

// A receipt with lines stores their sum as its total: a total typed otherwise is refused, by "Salvar" and
// by "Alterar", and nothing is written; without lines the typed total is stored in its stored form,
// with words made from it.
TEST_F(RecibosTest, ATotalIsTheSumOfTheLinesAndIsStoredInItsStoredFormWithItsWords)
{
    addConta("010101", "OFERTAS");
    // Receipt 1 has one line of 10,00, so its total must be 10,00.
    income::salvarRecibo({{"nome", "JOSÉ"}, {"Text1", "10,00"}}, {{"010101", "OFERTAS", "Oferta", "10,00"}});
    abrir();
    const QString recusa = "O Total do Recibo não é a soma das linhas (10,00): corrija o total ou as linhas.";
    tela->activateWindow();
    // A total of 12,00 does not match the sum of the lines. Both keys refuse it, give the focus
    // back to the total and keep the typed text.
    for (const char* tecla : {"Alterar", "Salvar"}) {
        tela->carregarPorNumero("1");
        tela->Text1->clear();
        tela->Text1->setFocus();
        typeText(tela->Text1, "12,00");
        prompter.clear();
        tela->Toolbar1->press(tecla);
        EXPECT_EQ(prompter.texts(), QStringList{recusa}) << tecla;
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(tela->focusWidget(), tela->Text1) << tecla;
        EXPECT_EQ(tela->Text1->text(), "12,00");
    }
    // Salvar on the loaded receipt stored no second row either.
    EXPECT_EQ(count("Recibos"), 1);
    EXPECT_EQ(recibo("1")["Text1"], "10,00");
    // A line stored without an amount by an older program makes no sum: said too.
    db::execute(DataFile::Main, "UPDATE Itens1 SET valor = 'dez' WHERE norcamento = '1'");
    tela->carregarPorNumero("1");
    prompter.clear();
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Uma linha do recibo não tem valor: remova-a e inclua-a de novo."});
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM Itens1"), QStringList{"dez"});

    // No line: the total typed, however the user left its words, is stored as an amount with its own words.
    for (const char* tecla : {"Salvar", "Alterar"}) {
        tela->novo();
        if (QString(tecla) == "Alterar") tela->carregarPorNumero("2");
        prompter.answers = {AnswerYes};
        // With an empty grid the remove button does nothing; the Yes queued for it is then
        // replaced.
        userClick(tela->Command4);
        tela->Text1->clear();
        // "2500" is stored as "2.500,00" with words made from the amount, not the "DEZ REAIS"
        // typed into the words box.
        typeText(tela->Text1, "2500");
        tela->Text2->setText("DEZ REAIS");
        prompter.clear();
        prompter.answers = {AnswerYes};
        tela->Toolbar1->press(tecla);
        EXPECT_EQ(recibo("2")["Text1"], "2.500,00") << tecla;
        EXPECT_EQ(recibo("2")["Text2"], "DOIS MIL QUINHENTOS REAIS ") << tecla;
    }
    // The Alterar pass changed receipt 2 and added no third row.
    EXPECT_EQ(count("Recibos"), 2);
}

TEST_F(RecibosTest, ExcluirTakesTheLinesWithTheReceipt)
{
    income::salvarRecibo({{"nome", "JOSÉ"}}, {{"010101", "OFERTAS", "Oferta", "10,00"}});
    abrir();
    // An empty number and a number never stored both get the not-registered message.
    for (const char* numero : {"", "7"}) {
        prompter.clear();
        tela->txtficha->setEditText(numero);
        tela->Toolbar1->press("Excluir");
        EXPECT_EQ(prompter.texts(), QStringList{"RECIBO NÃO CADASTRADO"}) << numero;
    }
    prompter.clear();
    tela->carregarPorNumero("1");
    tela->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.lastText(), "Confirma a Exclusão do Registro !!!");
    // Deleting a receipt also removes its lines from Itens1, and the number box is emptied
    // afterwards.
    EXPECT_EQ(count("Recibos"), 0);
    EXPECT_EQ(count("Itens1"), 0);
    EXPECT_EQ(tela->txtficha->currentText(), "");
}

TEST_F(RecibosTest, ChequeTakesANumberEachTimeAndTheSaveShowsPrintThenPanel)
{
    QStringList ordem;
    // Both screens are replaced by a plain Screen under the same name, so the handlers below only
    // record when they were shown.
    for (const char* nome : {"frmrelreciboZervo", "frmcupom"})
        ScreenRegistry::instance().overrideFactory(nome, [nome] { return new Screen(nome, nome); });
    // Records the receipt number at the moment the print appears.
    modal.on("frmrelreciboZervo", [&](QWidget*) { ordem << "impressão " + tela->txtficha->currentText(); });
    modal.on("frmcupom", [&](QWidget*) { ordem << "cheque " + tela->txtncheque->text(); });
    abrir();
    EXPECT_FALSE(tela->chequeVisivel());
    // A cheque needs its amount and payee before it is given a number.
    typeText(tela->TXTNOME, "FULANO");
    typeText(tela->Text1, "10,00");
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    EXPECT_TRUE(tela->chequeVisivel());
    // Choosing Cheque takes cheque number 1 and sets the payment code to 2.
    EXPECT_EQ(tela->txtncheque->text(), "1");
    EXPECT_EQ(tela->txtformacod->text(), "2");
    // Choosing it again takes the next number, and the numcheque table holds the last one taken,
    // 2.
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    EXPECT_EQ(tela->txtncheque->text(), "2");
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT numcheque FROM numcheque"), QStringList{"2"});

    // Another workstation stores the shown number while the question is up: the receipt takes the next one,
    // and the user is told which before it is printed.
    tela->txtvencimento->setMaskedText("12/12/2026");
    // While the confirmation is up, another save takes receipt number 1.
    prompter.duringNextQuestion = [] { income::salvarRecibo({{"nome", "OUTRO"}}, {}); };
    tela->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 1 ?",
                                             "A Ficha 1 foi ocupada por outra estação; este recibo foi salvo como "
                                             "Ficha 2."}));
    // The receipt is saved as 2, and both the print and the cheque panel see 2. The print comes
    // before the panel.
    EXPECT_EQ(ordem, (QStringList{"impressão 2", "cheque 2"}));
    EXPECT_EQ(modal.shown, (QStringList{"frmrelreciboZervo", "frmcupom"}));
    EXPECT_EQ(recibo("2")["FORMA"], "Cheque");
    EXPECT_EQ(recibo("2")["NcheQue"], "2");
    EXPECT_EQ(recibo("2")["formacod"], "2");
    // The cheque boxes stay visible after the save; the number box is emptied.
    EXPECT_TRUE(tela->chequeVisivel()); // the clear after a save keeps it
    EXPECT_EQ(tela->txtficha->currentText(), "");
}

TEST_F(RecibosTest, KeysWhoseScreensAreMissingAreDisabled)
{
    // The program has these screens now: here they stand for missing ones.
    for (const char* nome : {"frmrelreciboZervo", "frmGradeRecibos", "frmcupom"})
        ScreenRegistry::instance().overrideFactory(nome, {});
    abrir();
    for (const char* k : {"Relatorio", "Localizar", "Cheque"})
        EXPECT_FALSE(tela->Toolbar1->action(k)->isEnabled()) << k;
    // Keys that open no screen stay enabled.
    EXPECT_TRUE(tela->Toolbar1->action("Salvar")->isEnabled());
}

TEST_F(RecibosTest, AFailureWhileStoringTheLinesIsReportedAndStoresNothing)
{
    addConta("010101", "OFERTAS");
    // Inserts into Itens1 fail from here on, so the header saved before the lines must not remain
    // either.
    refuseInserts(DataFile::Main, "Itens1");
    abrir();
    linha("010101", "Oferta", "10");
    salvar();
    EXPECT_EQ(count("Recibos"), 0);
    EXPECT_EQ(count("Itens1"), 0);
    // At least the confirmation and the failure report are shown.
    EXPECT_GE(prompter.calls.size(), 2u);
    // The grid keeps its line, so the user can save again.
    EXPECT_EQ(coluna(4), QStringList{"10,00"}); // nothing lost
}

TEST_F(RecibosTest, ARefusedReceiptLeavesNoStandInInTheBoxes)
{
    addConta("010101", "OFERTAS");
    // Inserts into Recibos fail, so the receipt itself is refused.
    refuseInserts(DataFile::Main, "Recibos");
    abrir();
    tela->TXTNOME->setEditText("ANA");
    linha("010101", "Oferta", "10");
    // A snapshot of every box, compared after the refused save.
    QMap<QString, QString> antes = boxTexts(tela);
    salvar();
    EXPECT_EQ(prompter.lastText(), income::kNomeRecusado);
    EXPECT_EQ(count("Recibos"), 0);
    // The empty boxes stay empty (no "." or "0" put in them); the refused name is emptied.
    antes["TXTNOME"] = "";
    // The only boxes expected to change are the emptied name, the number the question showed and
    // the hidden date in words.
    antes["txtficha"] = "1";                                        // the number the question named
    antes["txtvencimentotexto"] = tela->txtvencimentotexto->text(); // hidden, the date in words
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
    EXPECT_EQ(tela->txtcic->text(), "");
    EXPECT_EQ(tela->txtncheque->text(), "");
}

// The day, month and year lists open with their stand-ins; what the user types takes their place.
TEST_F(RecibosTest, TypingIntoTheDateListsReplacesTheirStandIns)
{
    abrir();
    QApplication::setActiveWindow(tela);
    // The day, month and year lists open on "0", "." and "0".
    EXPECT_EQ((QStringList{tela->txtdia->currentText(), tela->txtmes->currentText(), tela->txtano->currentText()}),
              (QStringList{"0", ".", "0"}));
    const std::pair<SortedCombo*, QString> casos[] = {
        {tela->txtdia, "15"}, {tela->txtmes, "MARÇO"}, {tela->txtano, "2026"}};
    for (const auto& [lista, texto] : casos) {
        userClick(lista);
        userTypes(tela, texto);
        EXPECT_EQ(lista->currentText(), texto);
    }
    // A "0" the user typed is his: the day goes on "05".
    tela->txtdia->setEditText("0");
    userClick(tela->txtdia);
    userTypes(tela, "05");
    // With "0" set in the box, clicking and typing "05" leaves exactly "05".
    EXPECT_EQ(tela->txtdia->currentText(), "05");
    // Untouched, a stand-in is still what a save stores.
    tela->txtdia->setEditText("0");
    // A "0" left untouched in the day is stored as "0".
    salvar();
    EXPECT_EQ(recibo("1")["dia"], "0");
    EXPECT_EQ(recibo("1")["mes"], "MARÇO");
}

TEST_F(RecibosTest, LongTextsAreStoredWhole)
{
    abrir();
    // Two thousand copies of one accented letter, to check that nothing cuts the text short.
    const QString longo(2000, QChar(0x00C1));
    tela->TXTNOME->setEditText(longo);
    // A quote and statement text inside the purpose. The receipt reads back unchanged and the
    // Recibos table can still be read.
    tela->txtreferente->setText(longo + "'; DROP TABLE Recibos; --");
    salvar();
    EXPECT_EQ(recibo("1")["nome"], longo);
    EXPECT_EQ(recibo("1")["referente"], longo + "'; DROP TABLE Recibos; --");
}

TEST_F(RecibosTest, TheScreenIsRegisteredUnderItsEntryName)
{
    EXPECT_TRUE(ScreenRegistry::instance().has("frmrecibos"));
    // The screen opens modeless, so no modal screen is recorded.
    EXPECT_TRUE(ScreenRegistry::instance().show("frmrecibos", ShowMode::Modeless));
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(RecibosTest, EnterFindsTheAccountAndThenAddsTheLine)
{
    // The account is registered with a type name and a type id, which the lookup below puts into
    // boxes.
    addConta("010101", "OFERTAS", "Entrada", 1);
    abrir();
    tela->activateWindow();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    tela->txtreferente->setText("Oferta");
    tela->txtcod->setFocus();
    QApplication::processEvents();
    tela->txtcod->setEditText("010101");
    // Enter in the code box looks up the account, fills its description, type and type id, and
    // moves the focus to the amount.
    QApplication::sendEvent(tela->txtcod, &enter);
    EXPECT_EQ(tela->txtdescricao2->text(), "OFERTAS");
    EXPECT_EQ(tela->txttipo->text(), "Entrada");
    EXPECT_EQ(tela->txttipoid->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), tela->txtvalor);
    // The add-line button becomes the default button, so Enter in the amount adds the line and not
    // Command6's action.
    EXPECT_TRUE(tela->cmdcaditem->isDefault());
    EXPECT_FALSE(tela->Command6->isDefault());

    tela->txtvalor->setText("10");
    QApplication::sendEvent(tela->txtvalor, &enter);
    EXPECT_EQ(coluna(4), QStringList{"10,00"});
    EXPECT_EQ(tela->Text2->text(), "DEZ REAIS ");
    // After the line is added the focus goes back to the purpose box for the next line.
    EXPECT_EQ(QApplication::focusWidget(), tela->txtreferente);

    // An unknown code is reported and nothing else changes.
    tela->txtcod->setFocus();
    QApplication::processEvents();
    tela->txtcod->setEditText("999999");
    QApplication::sendEvent(tela->txtcod, &enter);
    // An unknown code gives the not-found message.
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
}

TEST_F(RecibosTest, KeysAndTheNameBoxOpenTheirScreensNotModally)
{
    for (const char* nome : {"frmplanodecontas", "frmIMPRESSAO5", "FRMVALESPENDENTES"})
        ScreenRegistry::instance().overrideFactory(nome, [nome] { return new Screen(nome, nome); });
    abrir();
    tela->activateWindow();
    tela->txtreferente->setFocus();
    QApplication::processEvents();
    for (const auto& [tecla, nome] :
         {std::pair{Qt::Key_F4, "frmplanodecontas"}, std::pair{Qt::Key_F9, "frmIMPRESSAO5"}}) {
        QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(tela->txtreferente, &k);
        QWidget* w = ScreenRegistry::instance().loaded(nome);
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible()) << nome;
    }
    // The payee name box shows the payee's pending vouchers and passes the focus on.
    tela->activateWindow();
    tela->TXTNOME->setFocus();
    QApplication::processEvents();
    // Giving the focus to the name box opens FRMVALESPENDENTES.
    ASSERT_NE(ScreenRegistry::instance().loaded("FRMVALESPENDENTES"), nullptr);
    EXPECT_TRUE(ScreenRegistry::instance().loaded("FRMVALESPENDENTES")->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(RecibosTest, TheMainWindowOpensItFromItsThreeEntriesWithoutARight)
{
    auto* main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    ASSERT_NE(main, nullptr);
    // The menu entry, the clickable picture and the button are the three ways to open the receipt
    // screen from the main window.
    const auto entradas = {
        std::function<void()>([&] { main->menuEntry("&Tesouraria > Recibos")->trigger(); }),
        std::function<void()>([&] { static_cast<ClickLabel*>(main->control("Picture8"))->click(); }),
        std::function<void()>([&] { static_cast<QPushButton*>(main->control("CommandButton1"))->click(); })};
    for (const auto& entrar : entradas) {
        entrar();
        QWidget* w = ScreenRegistry::instance().loaded("frmrecibos");
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // Closed so the next entry has to open it again.
        w->close();
    }
    EXPECT_TRUE(modal.shown.isEmpty());
    // No message or question was shown on any of the three ways in.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(RecibosTest, ConverteWritesTheTypedTotalInWordsAndLimpaEmptiesBoth)
{
    abrir();
    tela->Text1->setText("1.234,56");
    // Command1 writes the typed total in words; Command2 empties the total and its words.
    tela->Command1->click();
    EXPECT_EQ(tela->Text2->text(), "UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    tela->Command2->click();
    EXPECT_EQ(tela->Text1->text(), "");
    EXPECT_EQ(tela->Text2->text(), "");
    // A typed total does not change the running total: the next line adds to the lines' own sum.
    EXPECT_EQ(tela->totalCorrente(), 0);
}

TEST_F(RecibosTest, ChoosingChequeMovesNothingAndTheLinesShowWholeAmounts)
{
    addConta("010101", "OFERTAS");
    abrir();
    QApplication::processEvents();
    const QSize tamanho = tela->size();
    // Records the size and the widget positions before Cheque is chosen.
    const auto lugares = placesOf(tela);

    typeText(tela->TXTNOME, "FULANO");
    typeText(tela->Text1, "10,00");
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    QApplication::processEvents();
    EXPECT_TRUE(tela->chequeVisivel());
    EXPECT_EQ(tela->size(), tamanho);
    // Showing the cheque boxes changes neither the window's size nor any widget's position.
    EXPECT_EQ(movedSince(tela, lugares), QStringList{});

    // A line of 1.234,56 (and the largest amount) reads on one line of its column.
    linha("010101", "OFERTA", "1.234,56");
    ASSERT_EQ(coluna(4), QStringList{"1.234,56"});
    // Column 4 must be wider than the text "9.999.999,99" in the grid's font.
    const int largura = tela->grdItens->fontMetrics().horizontalAdvance("9.999.999,99");
    EXPECT_GT(tela->grdItens->columnWidth(4), largura);
}

// A receipt paid by cheque opens the cheque panel modally; the slip windows opened from it ("RECIBO
// SORTEIO", F6) take the user's clicks while the panel is up.
TEST_F(RecibosTest, TheSlipWindowsOpenedFromTheModalChequePanelTakeClicks)
{
    // The user closes the receipt's print, and the event desk that a slip window shows again.
    for (const char* nome : {"frmrelreciboZervo", "frmcupom2"}) modal.on(nome, [](QWidget* w) { w->close(); });
    abrir();
    typeText(tela->TXTNOME, "FULANO");
    typeText(tela->Text1, "10,00");
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    tela->txtvencimento->setMaskedText("12/12/2026");
    tela->Toolbar1->press("Salvar");
    auto& registro = ScreenRegistry::instance();
    // Saving a cheque receipt leaves frmcupom open as the active modal widget.
    QWidget* painel = registro.loaded("frmcupom");
    ASSERT_TRUE(painel && painel->isVisible());
    ASSERT_EQ(QApplication::activeModalWidget(), painel);

    for (const char* talao : {"frmimpressao4", "frmimpressao3"}) {
        SCOPED_TRACE(talao);
        prompter.clear();
        // Command6 opens frmimpressao4 and F6 opens frmimpressao3; both are clicked while the
        // panel is modal.
        if (QString(talao) == "frmimpressao4") userClick(painel->findChild<QPushButton*>("Command6"));
        else userKey(painel, Qt::Key_F6);
        QWidget* janela = registro.loaded(talao);
        ASSERT_TRUE(janela && janela->isVisible());
        userClick(janela->findChild<QPushButton*>("cmdImpressao"));
        // The click reached the window: its print button gives the message and the window closes.
        EXPECT_EQ(prompter.texts(), QStringList{"Cupom não cadastrado"});
        EXPECT_FALSE(janela->isVisible());
        QApplication::processEvents();
        // After each window the panel is still the active modal widget.
        ASSERT_EQ(QApplication::activeModalWidget(), painel); // the panel is still up
    }
}

// Another workstation changed the receipt, its header or its lines, after it was opened here: neither
// "Alterar" nor "Excluir" overwrites or deletes its change unseen; opened again, the change goes through.
TEST_F(RecibosTest, AReceiptChangedOnAnotherWorkstationIsNeitherOverwrittenNorDeletedUnseen)
{
    const struct {
        const char* mudanca;
        const char* linha; // the line's description after it
    } casos[] = {{"UPDATE Recibos SET fone = '2222' WHERE Ficha = '1'", "Oferta"},
                 {"UPDATE Itens1 SET referente = 'Oferta do culto' WHERE norcamento = '1'", "Oferta do culto"}};
    const QString alterado = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo "
                             "para ver a alteração antes de ";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mudanca);
        // Both tables are emptied, so each case starts with a single receipt 1.
        db::execute(DataFile::Main, "DELETE FROM Recibos");
        db::execute(DataFile::Main, "DELETE FROM Itens1");
        income::salvarRecibo({{"nome", "JOSÉ"}, {"fone", "1111"}, {"Text1", "10,00"}, {"VENCIMENTO", "10/10/2026"}},
                             {{"010101", "OFERTAS", "Oferta", "10,00"}});
        abrir();
        tela->carregarPorNumero("1");
        // The change is made through another connection after the screen loaded the receipt.
        otherWorkstationExec(DataFile::Main, c.mudanca);
        // The header as it stands after the other station's change, to check that neither press
        // changes it.
        const QStringList depois = firstColumn(DataFile::Main, "SELECT fone || '|' || nome FROM Recibos");
        tela->TXTNOME->setEditText("JOSÉ SILVA");
        prompter.clear();
        tela->Toolbar1->press("Alterar");
        // The question is asked first; the conflict is found after the Yes, and nothing is
        // written.
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  1  ?", alterado + "alterar."}));
        prompter.clear();
        tela->Toolbar1->press("Excluir");
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Exclusão do Registro !!!", alterado + "excluir."}));
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT fone || '|' || nome FROM Recibos"), depois);
        // The line is as the other station left it.
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT referente FROM Itens1"), QStringList{c.linha});

        prompter.clear();
        // Reloaded, the screen shows the other station's line, and Alterar is no longer refused.
        tela->carregarPorNumero("1");
        EXPECT_EQ(coluna(3), QStringList{c.linha});
        // Two changes in a row both go through, so a save's own write does not count as another
        // station's change.
        for (const char* nome : {"JOSÉ SILVA", "JOSÉ DA SILVA"}) {
            tela->TXTNOME->setEditText(nome);
            tela->Toolbar1->press("Alterar");
            EXPECT_EQ(recibo("1")["nome"], nome);
        }
        EXPECT_EQ(prompter.texts(), (QStringList(2, "Confirma a Alteração da Ficha  -  1  ?")));
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT referente FROM Itens1"), QStringList{c.linha});
        tela->close();
    }
}

// The server goes away while a line is added: the user reads that the connection was lost, once, in a
// read's words (only an account was looked up), and not also that fields are blank; the next try adds the line.
TEST_F(RecibosTest, AServerLostWhileALineIsAddedGivesOneMessage)
{
    // Runs only on PostgreSQL, where the server can be restarted under the test.
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    addConta("010101", "OFERTAS");
    abrir();
    serverRestarts();
    linha("010101", "Oferta", "10");
    // One message names the host from the settings; no blank-fields message follows it.
    EXPECT_EQ(prompter.texts(),
              QStringList{"3151-A conexão com o servidor de dados (servidor " + Settings::instance().value("pg_host") +
                          ") foi perdida. Verifique se ele está ligado e acessível pela rede e tente de novo."});
    EXPECT_EQ(tela->grdItens->rowCount(), 0);
    prompter.clear();
    // The second try reconnects and adds the line without any message.
    linha("010101", "Oferta", "10");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(coluna(4), QStringList{"10,00"});
}

// On a 1366×768 display the receipt and voucher screens fit without scrolling; their purpose box shows a
// purpose as long as an account's name, and their bank list the longest bank of its table.
TEST_F(RecibosTest, ThePurposeAndTheBankShowWholeAndBothScreensFitA1366x768Display)
{
    const QRect area(0, 0, 1366, 768);
    // The screens lay out inside a 1366×768 area.
    setAvailableArea(area);
    const QStringList bancos = firstColumn(DataFile::Main, "SELECT banco FROM banco");
    // The fixture's bank table has eight banks, and each one must fit the bank list.
    ASSERT_EQ(bancos.size(), 8);
    for (const char* nome : {"frmrecibos", "frmvale"}) {
        SCOPED_TRACE(nome);
        ScreenRegistry::instance().show(nome, ShowMode::Modeless);
        // frmvale is also a FrmRecibos, so both screens have the same boxes to check.
        auto* t = screenAs<FrmRecibos>(nome);
        QApplication::processEvents();
        // No scrolling widget was added, and the frame fits inside the area.
        EXPECT_EQ(t->findChild<QWidget*>("rolagemJanela"), nullptr);
        EXPECT_TRUE(area.contains(t->frameGeometry())) << t->frameGeometry().width();
        const QString referente = "OFERTA PARA A CONSTRUÇÃO DO TEMPLO";
        // The purpose box has room for the given purpose, and the bank list has room for each
        // bank's name.
        EXPECT_GE(textRoom(t->txtreferente), t->txtreferente->fontMetrics().horizontalAdvance(referente));
        for (const QString& banco : bancos)
            EXPECT_GE(textRoom(t->txtbanco), t->txtbanco->fontMetrics().horizontalAdvance(banco))
                << banco.toStdString();
    }
    // An empty area is set before the test ends so later tests do not lay out within 1366×768;
    // failed EXPECTs above do not skip it.
    setAvailableArea({});
}
