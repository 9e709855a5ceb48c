/*
 * Drives the payables screen through its own widgets and checks two things: what it shows, and the
 * row it writes to the "pagar" table of the main data file. Every test starts from the fixture
 * below, which adds two account groups and one sub-account and then opens the screen. Input
 * arrives the way a user gives it: set text, list choices, key clicks, mouse and focus events, and
 * toolbar presses. The prompter records each question and warning and hands back the scripted
 * answers, and reports records each report run. Stored rows are read back by description or by a
 * column value, so assertions compare the text the table holds: ISO dates, and amounts grouped
 * with points and a decimal comma.
 */
#include "pagartest.h"
#include "platform/ui/room.h"
#include "support/user.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {
// Payables fixture: one group of each kind plus a sub-account, stored before the screen opens.
class FrmPagarTest : public PagarTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so the groups are added to its data; abrir comes last so the
        // screen opens on them.
        PagarTest::SetUp();
        // No kind is given here; the first save test shows rows under this group stored as "Saida"
        // with kind number 0.
        addGrupo("0001", "DESPESAS GERAIS");
        // The one group of kind "Entrada", kind number 1; the payables list leaves its rows out.
        addGrupo("0002", "OFERTAS", "Entrada", 1);
        // Its code "010201" is what the sub-account test chooses from txtcod.
        addSubconta("010201", "ALUGUEL");
        abrir();
    }
    // Types the digits into a date box from its start, as the user does.
    static void digita(MaskedBox* caixa, const QString& digitos)
    {
        // Mask cleared, focus set and cursor sent home, so keyClicks types the digits in order
        // from the first place; an empty string leaves the box with nothing typed.
        caixa->clearMask();
        caixa->setFocus();
        caixa->home(false);
        QTest::keyClicks(caixa, digitos);
    }
};
} // namespace

// One save under a "Saida" group: exactly one Yes/No question naming the group, then the stored
// row checked field by field and the screen reset.
TEST_F(FrmPagarTest, ASaveUnderAGroupStoresTheScheduledPayable)
{
    // agendar leaves one call in the prompter, so the count below proves the save asked once and
    // warned about nothing.
    agendar("20/12/2026", "ALUGUEL DEZEMBRO", "1500");
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].text, "Confirma Inclusão deste Lançamento em  DESPESAS GERAIS ?");
    EXPECT_EQ(prompter.calls[0].title, "VovedOzarev");
    EXPECT_EQ(prompter.calls[0].buttons, Buttons::YesNo);
    const auto r = pagar("ALUGUEL DEZEMBRO");
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["vencimento"], "2026-12-20");
    EXPECT_EQ(r["vencimentorel"], "2026-12-20");
    // The amount typed as 1500 is stored negative and formatted, while valor2, the cheque's
    // amount, keeps it positive.
    EXPECT_EQ(r["valor"], "-1.500,00");
    EXPECT_EQ(r["valorsaida"], "-1.500,00");
    EXPECT_EQ(r["valor2"], "1.500,00");
    // An unpaid row stores 1000-01-01 as its payment date, and the screens show that day as no
    // date.
    EXPECT_EQ(r["pagamento"], "1000-01-01");
    EXPECT_EQ(r["pago"], "0");
    EXPECT_EQ(r["pagotexto"], "Não");
    EXPECT_EQ(r["conta"], "DESPESAS GERAIS");
    EXPECT_EQ(r["COD"], "1");
    EXPECT_EQ(r["codtexto"], "0001");
    EXPECT_EQ(r["Tipo"], "Saida");
    EXPECT_EQ(r["tipoID"], "0");
    // Text fields nobody filled are stored as "." rather than empty.
    for (const char* f : {"campo11", "campo12", "credor", "doc", "fone", "banco", "forma", "chequen", "portador"})
        EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["origem"], "PROGRAMACAO");
    EXPECT_EQ(r["indicador1"], "1");
    EXPECT_EQ(r["indicador2"], "1");
    // These two stay empty, unlike the "." fields above.
    EXPECT_EQ(r["campo18"], "");
    EXPECT_EQ(r["valorentrada"], "");
    EXPECT_EQ(r["codcredorpg"], "0");
    EXPECT_EQ(r["usuario"], "ANA");
    // The stamp is the save's date, so this assertion can fail if the test crosses midnight.
    EXPECT_EQ(r["datahora"], QDate::currentDate().toString(Qt::ISODate));
    // The boxes are empty again and the payable tops the list.
    EXPECT_EQ(tela->txtdescricao->text(), "");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "__/__/____");
    EXPECT_EQ(tela->txtdescricao2->currentText(), "");
    // The new payable is the first grid row; the list runs latest due date first.
    EXPECT_EQ(listaDescricoes().value(0), "ALUGUEL DEZEMBRO");
    EXPECT_EQ(tela->grade()->texto(0, "valor"), "-1.500,00");
    EXPECT_EQ(tela->grade()->texto(0, "vencimento"), "20/12/2026");
}

// Two saves with little typed: first only a due date and a group, then "Sim" with no payment date.
TEST_F(FrmPagarTest, AnEmptySaveStoresTheDefaultsAndSimWithoutADateStaysUndated)
{
    tela->txtvencimento->setMaskedText("01/12/2026");
    escolher(tela->txtdescricao2, "DESPESAS GERAIS");
    salvar();
    auto r = storedRow(DataFile::Main, "pagar", "vencimento", "2026-12-01");
    // An empty amount still takes the minus: "-0,00", with "0,00" for the cheque's amount.
    EXPECT_EQ(r["valor"], "-0,00");
    EXPECT_EQ(r["valorsaida"], "-0,00");
    EXPECT_EQ(r["valor2"], "0,00");
    // An empty description is stored as ".".
    EXPECT_EQ(r["descricao"], ".");
    EXPECT_EQ(r["pago"], "0");
    EXPECT_EQ(r["codcredorpg"], "0");

    tela->txtvencimento->setMaskedText("02/12/2026");
    tela->txtdescricao->setText("PAGO SEM DATA");
    escolher(tela->txtdescricao2, "DESPESAS GERAIS");
    escolher(tela->txtpagotexto, "Sim");
    // Choosing "Sim" sets the hidden paid flag box to "1" at once, before any save.
    EXPECT_EQ(tela->txtpago->text(), "1");
    // A paid row shows its payment date in navy text.
    EXPECT_EQ(tela->txtpagamento->palette().color(QPalette::Text), QColor(0, 0, 128));
    salvar();
    r = pagar("PAGO SEM DATA");
    EXPECT_EQ(r["pago"], "1");
    EXPECT_EQ(r["pagotexto"], "Sim");
    // "Sim" without a date is stored paid, but its date stays the unpaid day.
    EXPECT_EQ(r["pagamento"], "1000-01-01");

    escolher(tela->txtpagotexto, "Não");
    // Back to "Não", the date's text colour equals the background, so the box reads as blank.
    EXPECT_EQ(tela->txtpagamento->palette().color(QPalette::Text), tela->txtpagamento->palette().color(QPalette::Base));
}

// An "Entrada" group chosen on the payables screen: the row keeps that kind but still takes the
// minus, and this screen's list leaves it out.
TEST_F(FrmPagarTest, APayableUnderAnEntradaAccountIsStoredNegativeOfKindOneAndNotListed)
{
    agendar("05/12/2026", "ERRO DE CONTA", "80", "OFERTAS");
    const auto r = pagar("ERRO DE CONTA");
    EXPECT_EQ(r["Tipo"], "Entrada");
    EXPECT_EQ(r["tipoID"], "1");
    EXPECT_EQ(r["valor"], "-80,00");
    EXPECT_FALSE(listaDescricoes().contains("ERRO DE CONTA"));
}

// Choosing a sub-account code fills the account, the kind and the kind number.
TEST_F(FrmPagarTest, TheSubAccountCodeFillsTheAccountAndKind)
{
    tela->txtcod->dropDown();
    ASSERT_TRUE(tela->txtcod->choose("010201"));
    EXPECT_EQ(tela->txtdescricao2->currentText(), "ALUGUEL");
    EXPECT_EQ(tela->txttipo->currentText(), "Saida");
    EXPECT_EQ(tela->txttipoID->text(), "0");
    // An unknown code typed and confirmed with Enter (the hidden default button) is reported.
    tela->txtcod->setEditText("999999");
    tela->Command6->click();
    EXPECT_EQ(prompter.lastText(), "Registro não existe !!!");
}

// Two payee lists feed one payee name and code: the later choice overwrites both, yet the earlier
// list keeps showing its own pick.
TEST_F(FrmPagarTest, TheLastPayeeChosenWinsAndTheListsKeepTheirChoices)
{
    addObreiro("57", "PR. JOSE", "1500");
    addFornecedor(12, "0012", "PAPELARIA LUZ");
    escolher(tela->txtobreiro, "PR. JOSE");
    EXPECT_EQ(tela->txtcredor->text(), "PR. JOSE");
    // The payee code is built from the minister's record.
    EXPECT_EQ(tela->txtcodpg->text(), "1100000057");
    EXPECT_EQ(tela->txts2006->text(), "1.500,00");
    escolher(tela->txtforn, "PAPELARIA LUZ");
    EXPECT_EQ(tela->txtobreiro->currentText(), "PR. JOSE");
    EXPECT_EQ(tela->txtcredor->text(), "PAPELARIA LUZ");
    EXPECT_EQ(tela->txtcodcredor->text(), "0012");
    // After the supplier choice the payee code comes from the supplier instead; the save stores
    // this last one.
    EXPECT_EQ(tela->txtcodpg->text(), "1400000012");
    tela->txtvencimento->setMaskedText("03/12/2026");
    tela->txtdescricao->setText("PAPEL");
    escolher(tela->txtdescricao2, "DESPESAS GERAIS");
    salvar();
    const auto r = pagar("PAPEL");
    EXPECT_EQ(r["credor"], "PAPELARIA LUZ");
    EXPECT_EQ(r["codcredor"], "0012");
    EXPECT_EQ(r["codcredortexto"], "0012");
    EXPECT_EQ(r["codcredorpg"], "1400000012");
}

// Choosing "Cheque" shows the cheque block; saving hides it again; loading a stored cheque row
// shows it filled; choosing "Cheque" anew empties it.
TEST_F(FrmPagarTest, TheChequeBlockEmptiesOnChequeAndALoadedChequeRowShowsItsData)
{
    EXPECT_FALSE(tela->chequeVisivel());
    tela->txtvencimento->setMaskedText("04/12/2026");
    tela->txtdescricao->setText("CHEQUE LUZ");
    tela->txtvalor->setText("150");
    // The cheque's amount follows the amount as typed, unformatted.
    EXPECT_EQ(tela->txtvalor2->text(), "150");
    escolher(tela->txtdescricao2, "DESPESAS GERAIS");
    escolher(tela->txtforma, "Cheque");
    EXPECT_TRUE(tela->chequeVisivel());
    // Choosing "Cheque" also sets the form's code to "2".
    EXPECT_EQ(tela->txtformacod->text(), "2");
    escolher(tela->txtbanco, "Itaú");
    tela->txtchequen->setText("000123");
    tela->txtportador->setText("LUZ E FORÇA");
    tela->txtdtcheque->setText("Campinas");
    // A press on the place box replaces what was typed with a fixed place name.
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(tela->txtdtcheque, &clique);
    EXPECT_EQ(tela->txtdtcheque->text(), "São Paulo");
    // Focus entering Text2 fills it with the amount in words, padded out with X characters.
    QFocusEvent foco(QEvent::FocusIn);
    QApplication::sendEvent(tela->Text2, &foco);
    EXPECT_EQ(tela->Text2->text(), "CENTO E CINQUENTA REAIS  XXXXXXXXXXXXXXXXXXXXXXXX");
    salvar();
    auto r = pagar("CHEQUE LUZ");
    EXPECT_EQ(r["forma"], "Cheque");
    EXPECT_EQ(r["formacod"], "2");
    EXPECT_EQ(r["formacodtexto"], "2");
    EXPECT_EQ(r["banco"], "Itaú");
    EXPECT_EQ(r["chequen"], "000123");
    EXPECT_EQ(r["dtcheque"], "São Paulo");
    EXPECT_EQ(r["valor2"], "150,00");
    // After the save the form is reset and the cheque block hidden.
    EXPECT_FALSE(tela->chequeVisivel());

    selecionar("CHEQUE LUZ");
    EXPECT_TRUE(tela->chequeVisivel());
    EXPECT_EQ(tela->txtbanco->currentText(), "Itaú");
    EXPECT_EQ(tela->txtchequen->text(), "000123");
    // A loaded row shows its stored amount, minus included.
    EXPECT_EQ(tela->txtvalor->text(), "-150,00");
    EXPECT_EQ(tela->txtvalor2->text(), "150,00");
    // Choosing "Cheque" again on a loaded cheque row empties its bank and number.
    escolher(tela->txtforma, "Cheque");
    EXPECT_EQ(tela->txtbanco->currentText(), "");
    EXPECT_EQ(tela->txtchequen->text(), "");
    // Any other form hides the block.
    escolher(tela->txtforma, "Dinheiro");
    EXPECT_FALSE(tela->chequeVisivel());

    // The cheque report runs for the payable loaded (its amount and payee checked: see RotasCheque); with none
    // loaded, a payable typed and not saved included, nothing runs and the user is told why. A click on its row
    // shows it again as stored, its cheque back in the boxes the form emptied.
    const int linha = int(listaDescricoes().indexOf("CHEQUE LUZ"));
    // A click on column 1 of the row's cell loads it, the same as a user click on the grid.
    QTest::mouseClick(tela->DBGrid1->viewport(), Qt::LeftButton, {},
                      tela->DBGrid1->visualRect(tela->grade()->index(linha, 1)).center());
    ASSERT_EQ(tela->txtportador->text(), "LUZ E FORÇA");
    tela->cmdcheque->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\relCHEQUE.rpt");
    // The report is limited to the stored row through that row's line number, which the form keeps
    // while a row is loaded.
    EXPECT_EQ(reports.runs[0].selectionFormula, QString("{Pagar.linha}=%1").arg(*tela->carregado()));
    const QString salveAntes = "O cheque é impresso da conta gravada: salve a conta (ou escolha-a na lista) antes de "
                               "imprimir o cheque.";
    // "Novo" leaves nothing loaded, so the next two clicks must each give the same warning and no
    // run.
    tela->Toolbar1->press("Novo");
    prompter.clear();
    tela->cmdcheque->click();
    tela->txtvalor->setText("150");
    escolher(tela->txtforma, "Cheque");
    tela->txtportador->setText("LUZ E FORÇA");
    tela->cmdcheque->click();
    // A cheque typed but never saved does not count as loaded: still only the first run.
    EXPECT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(prompter.texts(), (QStringList{salveAntes, salveAntes}));
    EXPECT_EQ(prompter.last().title, "Advertência");
}

// Each case adds a group and chooses it. A warning comes only when the warning figure is present
// and at least the limit: 1000 warns at 1000 and at 1500.5, not at 999, and never when a value is
// missing.
TEST_F(FrmPagarTest, TheLimitWarningShowsWhenTheWarningReachesTheLimit)
{
    const struct {
        QVariant limite, aviso, limitereal;
        bool avisa;
    } casos[] = {
        {"1000", "1000", "0", true}, {"1000", "1500.5", "0", true}, {"1000", "999", "0", false},
        {{}, {}, {}, false},         {"1000", {}, "0", false},
    };
    int i = 0;
    for (const auto& c : casos) {
        const QString nome = QString("GRUPO %1").arg(++i);
        // Codes run "0101" up to "0105", the case number padded to two digits.
        addGrupo(QString("01%1").arg(i, 2, 10, QChar('0')), nome, "Saida", 0, c.limite, c.aviso, c.limitereal);
        prompter.clear();
        escolher(tela->txtdescricao2, nome);
        EXPECT_EQ(tela->txtcod->currentText(), QString("01%1").arg(i, 2, 10, QChar('0'))) << i;
        if (!c.avisa) {
            EXPECT_TRUE(prompter.calls.empty()) << i;
            continue;
        }
        ASSERT_EQ(prompter.calls.size(), 1u) << i;
        // The first figure is the group's limit, even for the 1500.5 case, and the second is its
        // real limit, 0 here.
        EXPECT_EQ(prompter.last().text, "A Conta - " + nome +
                                            " esta com R$ 1000 Reais de seu Limite de R$ 0 - "
                                            "Solicite um novo Limite!");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "Advertência");
    }
}

// "Alterar" writes only the loaded row, keeps the amount's minus and clears the load afterwards.
TEST_F(FrmPagarTest, AlterarKeepsTheMinusAndWritesOnlyTheLoadedRow)
{
    agendar("10/12/2026", "LUZ", "150");
    agendar("11/12/2026", "LUZ", "200");
    // Without a loaded row "Alterar" does nothing.
    prompter.clear();
    tela->Toolbar1->press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());

    // Row 1 is the 10/12 payable, since the grid runs latest due date first.
    tela->DBGrid1->setCurrentIndex(tela->grade()->index(1, 0)); // the 10/12 row (latest first)
    EXPECT_EQ(tela->txtvencimento->maskedText(), "10/12/2026");
    // Unpaid, so the payment date is drawn in the background colour.
    EXPECT_EQ(tela->txtpagamento->palette().color(QPalette::Text), tela->txtpagamento->palette().color(QPalette::Base));
    // A minus typed on the payables screen is accepted and stored as typed.
    tela->txtvalor->setText("-175");
    tela->txtpagamento->setMaskedText("12/12/2026");
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.last().text, "Confirma esta Alteração?");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    auto r = storedRow(DataFile::Main, "pagar", "vencimento", "2026-12-10");
    EXPECT_EQ(r["valor"], "-175,00");
    EXPECT_EQ(r["valorsaida"], "-175,00");
    EXPECT_EQ(r["valor2"], "175,00"); // the cheque's amount follows
    EXPECT_EQ(r["pagamento"], "2026-12-12");
    EXPECT_EQ(r["origem"], "PROGRAMACAO");
    // The other payable with the same description is untouched.
    EXPECT_EQ(storedRow(DataFile::Main, "pagar", "vencimento", "2026-12-11")["valor"], "-200,00");
    // After the change nothing is loaded, so a second "Alterar" would ask nothing.
    EXPECT_FALSE(tela->carregado());

    // A loaded amount kept as loaded stays negative; an emptied payment date is stored as not paid.
    tela->DBGrid1->setCurrentIndex(tela->grade()->index(1, 0));
    // Reloaded now with a payment date, so the date shows in navy.
    EXPECT_EQ(tela->txtpagamento->palette().color(QPalette::Text), QColor(0, 0, 128));
    // Emptying the date back to its mask stores the row as unpaid.
    tela->txtpagamento->setMaskedText("__/__/____");
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Alterar");
    r = storedRow(DataFile::Main, "pagar", "vencimento", "2026-12-10");
    EXPECT_EQ(r["valor"], "-175,00");
    EXPECT_EQ(r["pagamento"], "1000-01-01");
}

// Nothing is deleted unless a row is loaded and the question gets Yes.
TEST_F(FrmPagarTest, ExcluirDeletesOnlyTheLoadedRow)
{
    agendar("10/12/2026", "AGUA", "50");
    agendar("11/12/2026", "AGUA", "60");
    prompter.clear();
    tela->Toolbar1->press("Excluir");
    // With nothing loaded, a plain message with no icon, and both rows remain.
    EXPECT_EQ(prompter.texts(), QStringList{"CONTA NÃO CADASTRADA"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 2);

    // Row 0 is the 11/12 payable, the later one.
    tela->DBGrid1->setCurrentIndex(tela->grade()->index(0, 0)); // 11/12
    prompter.answers = {AnswerNo};
    tela->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.last().text, "Deseja Excluir esta Conta!!!");
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 2);
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Excluir");
    // Yes deletes that one row only; the 10/12 one remains and the boxes are emptied.
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 1);
    EXPECT_EQ(storedRow(DataFile::Main, "pagar", "descricao", "AGUA")["vencimento"], "2026-12-10");
    EXPECT_EQ(listaDescricoes(), QStringList{"AGUA"});
    EXPECT_EQ(tela->txtdescricao->text(), "");
}

// The period search keeps rows due on either end date, sorts them earliest first and excludes the
// "Entrada" row due inside the period.
TEST_F(FrmPagarTest, ThePeriodSearchIncludesBothEndsEarliestFirst)
{
    agendar("09/12/2026", "ANTES", "1");
    agendar("10/12/2026", "INICIO", "1");
    agendar("12/12/2026", "FIM", "1");
    agendar("11/12/2026", "MEIO", "1");
    agendar("13/12/2026", "DEPOIS", "1");
    agendar("11/12/2026", "RECEITA", "1", "OFERTAS");
    // After "Novo" the kind number is empty: payables are searched.
    tela->Toolbar1->press("Novo");
    tela->dtinicial->setMaskedText("10/12/2026");
    tela->dtfinal->setMaskedText("12/12/2026");
    // Command3 runs the search; both ends are included and, among payables, only rows due from the
    // 10th to the 12th show.
    tela->Command3->click();
    EXPECT_EQ(listaDescricoes(), (QStringList{"INICIO", "MEIO", "FIM"}));
    // The search empties the start date box once it has run.
    EXPECT_EQ(tela->dtinicial->maskedText(), "__/__/____");
    // Command2 goes back to the full list, latest first, still without the "Entrada" row.
    tela->Command2->click();
    EXPECT_EQ(listaDescricoes(), (QStringList{"DEPOIS", "FIM", "MEIO", "INICIO", "ANTES"}));

    const struct {
        const char *de, *ate, *mensagem;
    } erros[] = {{"", "12122026", "Digite a data inicial."},
                 {"31022026", "12122026", "Digite uma data válida."},
                 {"10122026", "", "Digite a data final."},
                 {"10122026", "1212", "Digite uma data válida."}};
    // Each bad pair gives exactly one warning: an empty start, 31/02 which is no date, an empty
    // end, and "1212" left half typed.
    for (const auto& e : erros) {
        prompter.clear();
        digita(tela->dtinicial, e.de);
        digita(tela->dtfinal, e.ate);
        tela->Command3->click();
        EXPECT_EQ(prompter.texts(), QStringList{e.mensagem}) << e.de << " " << e.ate;
        EXPECT_EQ(prompter.last().title, "Advertência");
    }
}

// The grid shows an unpaid row's payment date and paid flag as empty, where a paid row shows its
// date and "1".
TEST_F(FrmPagarTest, TheGridShowsAnUnpaidRowsPaymentDateAndFlagEmpty)
{
    // An amount typed already grouped, with its comma, is accepted.
    agendar("10/12/2026", "A PAGAR", "1.234,56");
    tela->txtvencimento->setMaskedText("11/12/2026");
    tela->txtdescricao->setText("PAGO");
    tela->txtvalor->setText("10");
    escolher(tela->txtdescricao2, "DESPESAS GERAIS");
    escolher(tela->txtpagotexto, "Sim");
    tela->txtpagamento->setMaskedText("11/12/2026");
    salvar();
    ASSERT_EQ(pagar("A PAGAR")["pagamento"], "1000-01-01");
    const auto* g = tela->DBGrid1->model();
    // Finds the row by its description in the list, so the check does not depend on sort order.
    const auto celula = [&](const QString& descricao, int coluna) {
        return g->index(int(listaDescricoes().indexOf(descricao)), coluna).data().toString();
    };
    // Columns 5 and 6: "Pagamento" and "Pago"; column 9 the paid flag as a word.
    EXPECT_EQ((QStringList{celula("A PAGAR", 5), celula("A PAGAR", 6), celula("A PAGAR", 9)}),
              (QStringList{"", "", "Não"}));
    EXPECT_EQ((QStringList{celula("PAGO", 5), celula("PAGO", 6), celula("PAGO", 9)}),
              (QStringList{"11/12/2026", "1", "Sim"}));
}

// Every refusal keeps what was typed and stores no row.
TEST_F(FrmPagarTest, BadInputIsRefusedAndKeepsTheBoxes)
{
    // No account: a warning, the boxes kept, the screen open.
    tela->txtvencimento->setMaskedText("10/12/2026");
    tela->txtdescricao->setText("SEM CONTA");
    salvar();
    // A save with no account gives a single warning and nothing else.
    EXPECT_EQ(prompter.texts(), QStringList{"Escolha a Conta"});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(tela->txtdescricao->text(), "SEM CONTA");
    EXPECT_TRUE(tela->isVisible());

    // A due date left as the mask or not a date.
    escolher(tela->txtdescricao2, "DESPESAS GERAIS");
    // A due date left empty, or typed but impossible: never taken for an empty one.
    const struct {
        const char *digitado, *mensagem;
    } vencimentos[] = {{"", "Digite a data de vencimento."},
                       {"32122026", "Digite uma data válida."},
                       {"31022026", "Digite uma data válida."}};
    // Each due date is refused by its own message, and no row is stored.
    for (const auto& [digitado, mensagem] : vencimentos) {
        prompter.clear();
        digita(tela->txtvencimento, digitado);
        salvar();
        EXPECT_EQ(prompter.texts(), QStringList{mensagem}) << digitado;
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
    }
    // An amount that is not a number.
    prompter.clear();
    // A letter in the amount is refused as soon as it is set, and the box is emptied.
    tela->txtvalor->setText("12abc");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(tela->txtvalor->text(), "");
    // The thousands point typed a key at a time is no refusal; left half typed, the save refuses it.
    tela->txtvencimento->setMaskedText("10/12/2026");
    prompter.clear();
    // "1." is a thousands point on the way to a number, so no warning while typing.
    QTest::keyClicks(tela->txtvalor, "1.");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(tela->txtvalor->text(), "1.");
    // Saved half typed, it is refused with the same message as letters.
    salvar();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    // Typing on completes the number; the prompter still holds only the one refusal.
    QTest::keyClicks(tela->txtvalor, "234,56");
    EXPECT_EQ(tela->txtvalor->text(), "1.234,56");
    EXPECT_EQ(prompter.calls.size(), 1u);
    // A refused question stores nothing.
    tela->txtvencimento->setMaskedText("10/12/2026");
    prompter.clear();
    // Answering No gives a second message, stores nothing and keeps the boxes, down to the
    // description typed at the start of this test.
    salvar(AnswerNo);
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Confirma Inclusão deste Lançamento em  DESPESAS GERAIS ?", "Inclusão cancelada"}));
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
    EXPECT_EQ(tela->txtdescricao->text(), "SEM CONTA");
}

// Out of focus, the amount and the period dates show a formatted form, while text() and
// maskedText() keep what was typed, and the save stores the amount formatted.
TEST_F(FrmPagarTest, TheAmountAndThePeriodShowTheirFormsWithoutTheFocusAndAreStoredAsTyped)
{
    auto* valor = dynamic_cast<Formatada<QLineEdit>*>(tela->txtvalor);
    ASSERT_TRUE(valor);
    const std::pair<const char*, const char*> valores[] = {
        {"1500", "-1.500,00"}, {"-150,00", "-150,00"}, {"", ""}, {"1.", "1."}};
    for (const auto& [digitado, mostrado] : valores) {
        tela->txtvalor->setText(digitado);
        EXPECT_EQ(valor->textoMostrado(), mostrado) << digitado;
        EXPECT_EQ(tela->txtvalor->text(), digitado);
    }
    for (MaskedBox* b : {tela->dtinicial, tela->dtfinal}) {
        auto* f = dynamic_cast<Formatada<MaskedBox>*>(b);
        ASSERT_TRUE(f);
        b->setMaskedText("05/03/2026");
        // The period dates show a two-digit year out of focus.
        EXPECT_EQ(f->textoMostrado(), "05/03/26");
        EXPECT_EQ(b->maskedText(), "05/03/2026");
    }
    agendar("10/12/2026", "LUZ", "1500");
    const StoredRow r = storedRow(DataFile::Main, "pagar", "descricao", "LUZ");
    EXPECT_EQ((QStringList{r["valor"], r["valorsaida"], r["valor2"]}),
              (QStringList{"-1.500,00", "-1.500,00", "1.500,00"}));
}

TEST_F(FrmPagarTest, TheEntriesOpenTheScreenModelessOnlyWithTheRightCpg)
{
    // The fixture's screen is closed first, so each entry opens the screen afresh.
    tela->close();
    // Added with no rights, so this user has no right for this screen.
    addUser("jose", "senha", {});
    entradasAbrem(
        "&Tesouraria > &Contas a Pagar", "Picture4", "CommandButton3", "frmpagar", "jose", "ANA", [](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), " Contas a Pagar");
            // The report and balance keys wait for their screens.
            auto* keys = static_cast<FrmPagar*>(w)->Toolbar1;
            // The report and balance keys are enabled only when their screens are registered.
            EXPECT_EQ(keys->action("Imprimir")->isEnabled(), ScreenRegistry::instance().has("frmrelatoriopagar"));
            EXPECT_EQ(keys->action("Balanço")->isEnabled(), ScreenRegistry::instance().has("frmbalanco"));
            EXPECT_FALSE(keys->action("Proximo")->isEnabled());
        });
}

// Showing the cheque block must change neither the window's size nor any widget's place, and every
// cheque box must fit its text.
TEST_F(FrmPagarTest, AChequeMovesNothingAndEachOfItsBoxesShowsItsWholeText)
{
    // Pending layout events run first, so the sizes and places saved are the settled ones.
    QApplication::processEvents();
    const QSize tamanho = tela->size();
    const auto lugares = placesOf(tela);
    tela->txtdescricao->setText("ALUGUEL DEZEMBRO");
    tela->txtvalor->setText("1.500,00");
    escolher(tela->txtforma, "Cheque");
    QApplication::processEvents();
    EXPECT_EQ(tela->size(), tamanho);
    EXPECT_EQ(movedSince(tela, lugares), QStringList{});

    escolher(tela->txtbanco, "Caixa Econômica Federal");
    tela->txtchequen->setText("000123");
    tela->txtportador->setText("IGREJA EVANGÉLICA CONGREGAÇÃO CENTRAL");
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(tela->txtdtcheque, &clique);
    escolher(tela->txtdia, "12");
    escolher(tela->txtmes, "FEVEREIRO");
    escolher(tela->txtano, "2026");
    QFocusEvent foco(QEvent::FocusIn);
    QApplication::sendEvent(tela->Text2, &foco);
    ASSERT_EQ(tela->Text2->text(), "UM MIL QUINHENTOS REAIS  XXXXXXXXXXXXXXXXXXXXXXXX");
    // Each box's text, drawn in its font, must be no wider than the room inside the box.
    for (QWidget* caixa : std::initializer_list<QWidget*>{tela->txtvalor, tela->txtvalor2, tela->txtbanco,
                                                          tela->txtchequen, tela->txtportador, tela->txtdtcheque,
                                                          tela->txtdia, tela->txtmes, tela->txtano, tela->Text2}) {
        const QString texto = boxText(caixa);
        EXPECT_LE(caixa->fontMetrics().horizontalAdvance(texto), textRoom(caixa)) << texto.toStdString();
    }
    // The largest amount and its words too.
    tela->txtvalor->setText("9.999.999,99");
    QApplication::sendEvent(tela->Text2, &foco);
    for (QWidget* caixa : std::initializer_list<QWidget*>{tela->txtvalor, tela->txtvalor2, tela->Text2}) {
        // The X padding only fills space, so it is removed before measuring.
        const QString texto = boxText(caixa).remove('X').trimmed();
        EXPECT_LE(caixa->fontMetrics().horizontalAdvance(texto), textRoom(caixa)) << texto.toStdString();
    }
}
