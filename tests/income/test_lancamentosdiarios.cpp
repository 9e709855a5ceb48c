/*
 * Drives the daily cash screen through its boxes, toolbar, pickers and period dialog, then checks
 * what lands in the Reciboslancamentos and pagar tables and what the prompter was asked or told.
 * LancamentosTest opens the screen with a fixed due date and a default payee, so each test starts
 * from a screen that can post, and queued prompter answers are taken one per question, in order.
 * Entries are looked up by their Ficha number and their payables by the same number as doc, so a
 * posted entry and its paid payable move together. Payables added directly through incluirPagar
 * feed the listing, write-off and cross-workstation cases without the screen creating them.
 */
#include "recibostest.h"
#include "accounts/frmplanodecontas.h"
#include "accounts/pagar.h"
#include "income/frmlancamentosdiarios.h"
#include "platform/ui/screenregistry.h"
#include "shell/mdiprincipal2.h"
#include <QAction>
#include "platform/os/ptbr.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// The daily cash screen over the receipt fixture's accounts and payees.
class LancamentosTest : public RecibosTest {
protected:
    // Loads the screen through the registry, shows it, sets the due date and types the default
    // payee; stored dates, "12 de dezembro de 2026" and write-off payment dates across these tests
    // all follow from this date.
    FrmLancamentosDiarios* diario()
    {
        // The other helpers read tela2, so diario has to run before favorecido, postar or
        // escolherNaLista touch the screen.
        tela2 = screenAs<FrmLancamentosDiarios>("frmlancamentosdiarios");
        tela2->show();
        // This date becomes the entry's VENCIMENTO and, on a write-off, the payable's pagamento:
        // the write-off test expects 2026-12-12 from it.
        tela2->txtvencimento->setMaskedText("12/12/2026");
        favorecido();
        return tela2;
    }
    // A payee typed in "Favorecido a": an entry needs one.
    void favorecido(const QString& nome = "CAIXA GERAL") { tela2->txtnome->setEditText(nome); }
    // The user's choice from a list: the list opened and the entry clicked.
    static void escolherNaLista(SortedCombo* lista, const QString& texto)
    {
        static_cast<QComboBox*>(lista)->showPopup(); // as a click on its arrow opens it
        QAbstractItemView* v = lista->view();
        // An exact match only; a text not in the list fails the assertion, which returns from this
        // helper and not from the calling test.
        const int linha = lista->findText(texto, Qt::MatchExactly);
        ASSERT_GE(linha, 0) << texto.toStdString();
        const QRect r = v->visualRect(v->model()->index(linha, 0));
        // The entry is clicked at the centre of its row in the popup's viewport, so the combo
        // reacts as to a user's pick and not to an index set directly.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        // Lets the popup close and any queued handlers run before the caller reads the boxes the
        // pick fills.
        QApplication::processEvents();
    }
    // Answers each question in turn and presses "Salvar".
    void postar(std::deque<int> respostas = {AnswerYes})
    {
        // One answer is used per question: a single Yes covers one confirmation, two amounts need
        // two, and a No is followed by an Ok for the cancel notice.
        prompter.answers = respostas;
        tela2->Toolbar1->press("Salvar");
    }
    // An absent Ficha gives an empty row, which the tests check with isEmpty before reading
    // fields.
    StoredRow entrada(const QString& ficha) { return storedRow(DataFile::Main, "Reciboslancamentos", "Ficha", ficha); }
    StoredRow pagarDoc(const QString& doc) { return storedRow(DataFile::Main, "pagar", "doc", doc); }
    // Writes a payable straight to the table and returns its id, which tests pass to lerPagar and
    // put into SQL as the rowid; tipoid 1 marks an "Entrada", 0 a "Saida".
    qint64 addPagar(const QDate& venc, int tipoid, int pago, const QString& valor, const QString& descricao)
    {
        accounts::LinhaPagar l;
        l.vencimento = l.vencimentorel = venc;
        // An unpaid payable carries kNaoPago as its payment date, which the grid shows as an empty
        // cell.
        l.pagamento = pago ? venc : accounts::kNaoPago;
        l.pago = pago;
        l.pagotexto = pago ? "Sim" : "Não";
        l.tipoID = tipoid;
        l.tipo = tipoid ? "Entrada" : "Saida";
        l.valor = valor;
        l.descricao = descricao;
        l.credor = "CREDOR " + descricao;
        // Every payable gets the same account and codes; picking a listed row copies 1400000001
        // into txtcodpg, as the write-off test checks.
        l.conta = "LUZ";
        l.codtexto = "020101";
        l.codcredorpg = "1400000001";
        return accounts::incluirPagar(l);
    }
    // Null until diario runs.
    FrmLancamentosDiarios* tela2 = nullptr;
};

} // namespace

TEST_F(LancamentosTest, AnOutflowIsStoredWithItsPaidPayable)
{
    addConta("020101", "ENERGIA", "Saida", 0);
    addMembro("7", "D'ÁVILA MEMBRO");
    diario();
    tela2->txtcod->setEditText("020101");
    // The account code is typed before the member is chosen, so the stored descricao2 is the
    // account's name, ENERGIA.
    tela2->Command6->click();
    tela2->txtmembro->dropDown();
    ASSERT_TRUE(tela2->txtmembro->choose(QString::fromUtf8("D'ÁVILA MEMBRO")));
    tela2->Text1->setText("1500,5");
    // Taken before posting so the payable's datahora can be compared with the day the screen
    // stamps.
    const QDate carimbo = tela2->txtdatahora->dateTime().date();
    postar();
    // Exactly one question: the confirmation, with no warning before or after it.
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls.at(0).text, "Confirma Inclusão dos dados da Ficha 0001 ?");
    EXPECT_EQ(prompter.calls.at(0).title, "VovedOzarev");
    const auto e = entrada("0001");
    ASSERT_FALSE(e.isEmpty());
    EXPECT_EQ(e["Sistema"], "1");
    EXPECT_EQ(e["Text1"], "1500,5");
    // The empty inflow box is stored as "0", not as an empty text.
    EXPECT_EQ(e["Text3"], "0");
    EXPECT_EQ(e["nome"], QString::fromUtf8("D'ÁVILA MEMBRO"));
    EXPECT_EQ(e["codcredorpg"], "1300000007");
    EXPECT_EQ(e["CODTEXTO"], "020101");
    EXPECT_EQ(e["descricao2"], "ENERGIA");
    EXPECT_EQ(e["vencimentotexto"], "12 de dezembro de 2026");
    const auto p = pagarDoc("0001");
    ASSERT_FALSE(p.isEmpty());
    // The payable gets the outflow negated and formatted with a thousands dot and two decimals
    // (1500,5 becomes -1.500,50), while valor2 keeps the text as typed.
    EXPECT_EQ(p["valor"], "-1.500,50");
    EXPECT_EQ(p["valorsaida"], "-1.500,50");
    EXPECT_EQ(p["valor2"], "1500,5");
    EXPECT_EQ(p["valorentrada"], "");
    EXPECT_EQ(p["pago"], "1");
    EXPECT_EQ(p["pagotexto"], "Sim");
    EXPECT_EQ(p["pagamento"], "2026-12-12");
    EXPECT_EQ(p["vencimento"], "2026-12-12");
    EXPECT_EQ(p["codcredorpg"], "1300000007");
    EXPECT_EQ(p["credor"], QString::fromUtf8("D'ÁVILA MEMBRO"));
    EXPECT_EQ(p["usuario"], "ANA");
    EXPECT_EQ(p["datahora"], ptbr::toIso(carimbo));
    EXPECT_EQ(p["tipoID"], "0");
    // Columns the screen has nothing for are stored as "." rather than left empty.
    for (const char* f :
         {"fone", "banco", "campo11", "campo12", "chequen", "dtcheque", "text2", "portador", "dia", "mes", "ano"})
        EXPECT_EQ(p[f], ".") << f;
    // The screen is cleared for the next entry.
    EXPECT_EQ(tela2->Text1->text(), "");
    EXPECT_EQ(tela2->txtficha->currentText(), "");
}

TEST_F(LancamentosTest, AnInflowIsStoredPositive)
{
    diario();
    tela2->Text3->setText("1500,5");
    postar();
    const auto e = entrada("0001");
    EXPECT_EQ(e["Text3"], "1500,5");
    EXPECT_EQ(e["Text1"], "0");
    const auto p = pagarDoc("0001");
    // An inflow keeps its sign, so valor, valor2 and valorentrada all read 1.500,50 and valorsaida
    // stays empty.
    for (const char* f : {"valor", "valor2", "valorentrada"}) EXPECT_EQ(p[f], "1.500,50") << f;
    EXPECT_EQ(p["valorsaida"], "");
}

// Amounts below 0,01, empty or not read as a number post nothing: ",50" and " 5" are refused,
// while "0,5" and "5" go. Each case runs once in the outflow box and once in the inflow box.
TEST_F(LancamentosTest, OnlyAmountsAtOrAfterTheLowestTextArePosted)
{
    const struct {
        const char* valor;
        bool posta;
    } casos[] = {{"0,00", false}, {"-150,00", false}, {",50", false}, {"", false},   {" 5", false},
                 {"0,01", true},  {"5", true},        {"10", true},   {"0,5", true}, {"150,00", true}};
    diario();
    for (const bool saida : {true, false})
        for (const auto& c : casos) {
            // The count is taken per case so the difference shows only what this one press stored.
            const qint64 antes = count("Reciboslancamentos");
            prompter.calls.clear();
            (saida ? tela2->Text1 : tela2->Text3)->setText(c.valor);
            favorecido();
            postar();
            EXPECT_EQ(count("Reciboslancamentos") - antes, c.posta ? 1 : 0) << c.valor << saida;
            // "Novo" clears the screen so the amount of one case is not posted again with the
            // next.
            tela2->Toolbar1->press("Novo");
        }
    // Every posted entry, outflow or inflow, has exactly one payable.
    EXPECT_EQ(count("Reciboslancamentos"), count("pagar"));
}

// A text that is no amount, or a sum typed below zero (the screen gives an outflow its minus), is
// refused and said; the box keeps it and nothing is stored.
TEST_F(LancamentosTest, AnAmountThatIsNoNumberOrBelowZeroIsRefused)
{
    diario();
    const struct {
        QLineEdit* caixa;
        const char *digitado, *mensagem, *mostra; // letters are refused, and rubbed out, as they are typed
    } casos[] = {{tela2->Text1, "abc", "Este Campo só aceita NUMEROS", ""},
                 {tela2->Text3, "-100", "Este Campo não aceita valores negativos", "-100"},
                 {tela2->Text1, "-100", "Este Campo não aceita valores negativos", "-100"}};
    for (const auto& c : casos) {
        tela2->Toolbar1->press("Novo");
        prompter.clear();
        // Letters are rubbed out as typed, so "abc" leaves an empty box, while "-100" stays in the
        // box to be put right.
        c.caixa->setText(c.digitado);
        postar();
        EXPECT_EQ(prompter.texts(), QStringList{c.mensagem}) << c.digitado;
        EXPECT_EQ(c.caixa->text(), c.mostra);
    }
    // None of the three presses stores anything in either table.
    EXPECT_EQ(count("Reciboslancamentos"), 0);
    EXPECT_EQ(count("pagar"), 0);
}

// Both boxes filled give two entries, one question each, the outflow first and numbered 0001, the
// inflow 0002, and one payable for each.
TEST_F(LancamentosTest, BothAmountsGiveTwoEntries)
{
    diario();
    tela2->Text1->setText("100,00");
    tela2->Text3->setText("40,00");
    postar({AnswerYes, AnswerYes});
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?",
                                             "Confirma Inclusão dos dados da Ficha 0002 ?"}));
    EXPECT_EQ(entrada("0001")["Text1"], "100,00");
    EXPECT_EQ(entrada("0001")["Text3"], "0");
    EXPECT_EQ(entrada("0002")["Text1"], "0");
    EXPECT_EQ(entrada("0002")["Text3"], "40,00");
    EXPECT_EQ(pagarDoc("0001")["valor"], "-100,00");
    EXPECT_EQ(pagarDoc("0002")["valor"], "40,00");
    EXPECT_EQ(count("pagar"), 2);
}

// Answering No to the outflow cancels it ("Inclusão cancelada", answered with Ok) and the inflow
// is still asked; since nothing took 0001, the inflow is stored under 0001.
TEST_F(LancamentosTest, AnOutflowAnsweredNoStillAsksForTheInflow)
{
    diario();
    tela2->Text1->setText("100,00");
    tela2->Text3->setText("40,00");
    postar({AnswerNo, AnswerOk, AnswerYes});
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?", "Inclusão cancelada",
                                             "Confirma Inclusão dos dados da Ficha 0001 ?"}));
    EXPECT_EQ(count("Reciboslancamentos"), 1);
    EXPECT_EQ(entrada("0001")["Text3"], "40,00");
    EXPECT_EQ(pagarDoc("0001")["valorentrada"], "40,00");
}

// The next number follows the inserted Sistema: after 9 it is "0010", after 9999 it is "10000", so
// numbers are padded to four digits and never cut to four.
TEST_F(LancamentosTest, NumbersGoOnPastFourDigits)
{
    diario();
    for (const auto& [ultimo, proximo] : {std::pair{9, "0010"}, std::pair{9999, "10000"}}) {
        db::execute(DataFile::Main, "INSERT INTO Reciboslancamentos (Sistema, Ficha) VALUES (?, ?)",
                    {ultimo, income::fichaLancamento(ultimo)});
        tela2->Text1->setText("5");
        favorecido();
        postar();
        EXPECT_FALSE(entrada(proximo).isEmpty()) << proximo;
        EXPECT_FALSE(pagarDoc(proximo).isEmpty()) << proximo;
    }
}

TEST_F(LancamentosTest, AChangeWritesTheEntryAndItsPayableAndADeleteTakesBoth)
{
    diario();
    tela2->txtcodpg->setText("1300000007");
    tela2->Text1->setText("10");
    tela2->Text3->setText("");
    postar();
    // The entry and its paid payable take what the screen shows; the payee code stays the payee's.
    tela2->carregarPorNumero("0001");
    EXPECT_EQ(tela2->Text1->text(), "10");
    tela2->txtreferente->setText("ALUGUEL");
    tela2->Text1->setText("20");
    prompter.answers = {AnswerYes};
    tela2->Toolbar1->press("Alterar");
    // The change asks its own confirmation, with the Ficha between dashes.
    EXPECT_EQ(prompter.calls.back().text, "Confirma a Alteração da Ficha  -  0001  ?");
    auto e = entrada("0001");
    EXPECT_EQ(e["referente"], "ALUGUEL");
    EXPECT_EQ(e["Text1"], "20");
    EXPECT_EQ(e["Text3"], "0");
    // The payee code typed before posting stays after the change.
    EXPECT_EQ(e["codcredorpg"], "1300000007");
    // The change rewrites the paid payable from the screen too: 20 becomes -20,00 and the
    // reference its description.
    EXPECT_EQ(pagarDoc("0001")["valor"], "-20,00");
    EXPECT_EQ(pagarDoc("0001")["descricao"], "ALUGUEL");

    prompter.calls.clear();
    tela2->txtficha->setEditText("0002");
    tela2->Toolbar1->press("Excluir");
    // Deleting a number that does not exist is refused with this message and removes nothing.
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    tela2->txtficha->setEditText("0001");
    prompter.answers = {AnswerYes};
    tela2->Toolbar1->press("Excluir");
    // Deleting 0001 takes the entry and its payable together.
    EXPECT_EQ(count("Reciboslancamentos"), 0);
    EXPECT_EQ(count("pagar"), 0);
}

TEST_F(LancamentosTest, EntriesAreFoundByNumberAndNameAsTyped)
{
    diario();
    // A name holding a single quote and double quotes is stored and then found by the same text.
    tela2->txtnome->setEditText("O'HARA \"ZE\"");
    tela2->Text1->setText("5");
    postar();
    prompter.calls.clear();
    tela2->carregarPorNome("O'HARA \"ZE\"");
    EXPECT_EQ(tela2->txtficha->currentText(), "0001");
    tela2->carregarPorNumero("0042");
    // A number with no entry is reported and loads nothing.
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
}

TEST_F(LancamentosTest, NewKeepsTheSupplierAndHidesTheGrid)
{
    addFornecedor("1", "LOJA");
    diario();
    tela2->txtforn->dropDown();
    ASSERT_TRUE(tela2->txtforn->choose("LOJA"));
    tela2->listarProgramados(QDate(2026, 1, 1), QDate(2026, 12, 31));
    // Listing payables shows the grid that "Novo" then hides.
    EXPECT_TRUE(tela2->gradeVisivel());
    tela2->Toolbar1->press("Novo");
    // "Novo" keeps the chosen supplier but empties the payee and checks Option1 again.
    EXPECT_EQ(tela2->txtforn->currentText(), "LOJA");
    EXPECT_EQ(tela2->txtnome->currentText(), "");
    EXPECT_FALSE(tela2->gradeVisivel());
    EXPECT_TRUE(tela2->Option1->isChecked());
}

TEST_F(LancamentosTest, ThePeriodListsOnlyUnpaidPayablesInside)
{
    addPagar(QDate(2026, 3, 10), 0, 0, "-30,00", "C");
    // The bounds count: the first and last day of the period are listed.
    addPagar(QDate(2026, 3, 1), 0, 0, "-10,00", "A");  // first day
    addPagar(QDate(2026, 3, 31), 0, 0, "-40,00", "D"); // last day
    addPagar(QDate(2026, 3, 5), 0, 1, "-20,00", "PAGO");
    // An unpaid inflow in the period is left out, as is the paid outflow above.
    addPagar(QDate(2026, 3, 5), 1, 0, "20,00", "RECEBER");
    addPagar(QDate(2026, 4, 1), 0, 0, "-50,00", "FORA");
    diario();
    auto* periodo = screenAs<FrmPeriodo>("FRMPERIODO");
    periodo->dtinicial->setMaskedText("01/03/2026");
    periodo->dtfinal->setMaskedText("31/03/2026");
    // Clicking Command3 on the period dialog lists the period into the screen's grid.
    periodo->Command3->click();
    ASSERT_EQ(tela2->programados()->rowCount(), 3);
    QStringList descricoes;
    for (int r = 0; r < 3; ++r) descricoes << tela2->programados()->texto(r, "descricao");
    // Rows come in due-date order (1st, 10th, 31st), not in the order they were added.
    EXPECT_EQ(descricoes, (QStringList{"A", "C", "D"}));
    EXPECT_TRUE(tela2->gradeVisivel());
}

TEST_F(LancamentosTest, ThePeriodNeedsBothDates)
{
    diario();
    const struct {
        const char *de, *ate, *aviso;
    } casos[] = {{"", "31/03/2026", "Digite a data inicial."},
                 {"31/02/2026", "31/03/2026", "Digite a data inicial."},
                 {"01/03/2026", "", "Digite a data final."}};
    for (const auto& c : casos) {
        prompter.calls.clear();
        auto* periodo = screenAs<FrmPeriodo>("FRMPERIODO");
        periodo->dtinicial->setMaskedText(c.de);
        periodo->dtfinal->setMaskedText(c.ate);
        periodo->Command3->click();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.calls.at(0).text, c.aviso);
        EXPECT_EQ(prompter.calls.at(0).title, "Advertência");
        // A refused period lists nothing, so the grid stays hidden.
        EXPECT_FALSE(tela2->gradeVisivel());
    }
}

TEST_F(LancamentosTest, WriteOffPaysThePickedRowOnly)
{
    const qint64 a = addPagar(QDate(2026, 3, 1), 0, 0, "-150,00", "A");
    const qint64 b = addPagar(QDate(2026, 3, 2), 0, 0, "-30,00", "B");
    diario();
    tela2->listarProgramados(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // No row picked: nothing happens.
    tela2->Toolbar1->press("Baixa");
    EXPECT_TRUE(prompter.calls.empty());

    // Picking a row copies its signed amount, description, payee code and type into the screen's
    // boxes.
    tela2->DBGrid1->setCurrentIndex(tela2->programados()->index(0, 0));
    EXPECT_EQ(tela2->Text1->text(), "-150,00");
    EXPECT_EQ(tela2->txtreferente->text(), "A");
    EXPECT_EQ(tela2->txtcodpg->text(), "1400000001");
    EXPECT_EQ(tela2->txttipo->text(), "saida");
    // The payable's own signed amount posts nothing as a new entry: that is said.
    postar();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(count("Reciboslancamentos"), 0);
    prompter.clear();

    tela2->txtpagotexto->dropDown();
    ASSERT_TRUE(tela2->txtpagotexto->choose("Sim"));
    // Choosing "Sim" sets the hidden paid flag to 1.
    EXPECT_EQ(tela2->txtpago->text(), "1");
    const QDate carimbo = tela2->txtdatahora->dateTime().date();
    prompter.answers = {AnswerYes};
    tela2->Toolbar1->press("Baixa");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
    const auto pa = accounts::lerPagar(a);
    ASSERT_TRUE(pa);
    // The payment date is the screen's due date set by diario, and the amount and description stay
    // as stored.
    EXPECT_EQ(pa->pagamento, QDate(2026, 12, 12));
    EXPECT_EQ(pa->pago, 1);
    EXPECT_EQ(pa->pagotexto, "Sim");
    EXPECT_EQ(pa->usuario, "ANA");
    EXPECT_EQ(pa->datahora, carimbo);
    EXPECT_EQ(pa->valor, "-150,00");
    EXPECT_EQ(pa->descricao, "A");
    // Only the picked payable is paid; the other row keeps pago 0.
    EXPECT_EQ(accounts::lerPagar(b)->pago, 0);
    EXPECT_EQ(count("pagar"), 2);
    // A write-off creates no cash entry.
    EXPECT_EQ(count("Reciboslancamentos"), 0);
    EXPECT_TRUE(tela2->gradeVisivel()); // the list stays in view
    // ... and its row shows what was written to it; the other one is as it was.
    const auto celula = [this](int linha, int coluna) {
        return tela2->DBGrid1->model()->index(linha, coluna).data().toString();
    };
    ASSERT_EQ(tela2->DBGrid1->model()->rowCount(), 2);
    // Columns 1, 5, 6 and 9 of the grid are description, payment date, paid flag and its text.
    EXPECT_EQ((QStringList{celula(0, 1), celula(0, 5), celula(0, 6), celula(0, 9)}),
              (QStringList{"A", "12/12/2026", "1", "Sim"}));
    EXPECT_EQ((QStringList{celula(1, 1), celula(1, 5), celula(1, 6), celula(1, 9)}),
              (QStringList{"B", "", "", "Não"})); // an unpaid row's stand-ins show as nothing
}

// The write-off pays the amount the payable holds. Another amount typed into "Saida" is not dropped
// unseen: the user is told before anything is written, and the typed amount stays to be put right.
TEST_F(LancamentosTest, AWriteOffOfAnotherAmountThanTheStoredOneIsToldFirst)
{
    const QString aviso = "A baixa paga o valor programado desta conta (-1.500,00), não o valor digitado na Saída. "
                          "Para baixá-la, volte a Saída a -1.500,00; para pagar outro valor, altere antes a conta "
                          "a pagar.";
    const struct {
        const char* saida; // typed over the amount the pick copied
        bool paga;
    } casos[] = {{"-700,00", false}, {"", false}, {"-1500", true}, {"-1.500,00", true}};
    diario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.saida);
        // Each case starts from an empty pagar, so row 0 of the list is this case's payable.
        db::execute(DataFile::Main, "DELETE FROM pagar");
        const qint64 conta = addPagar(QDate(2026, 3, 1), 0, 0, "-1.500,00", "Conta de água");
        // PROGRAMADO, the period, and a click on the payable's line.
        tela2->Option4->click();
        auto* periodo = screenAs<FrmPeriodo>("FRMPERIODO");
        periodo->dtinicial->setMaskedText("01/03/2026");
        periodo->dtfinal->setMaskedText("31/03/2026");
        periodo->Command3->click();
        const QModelIndex linha = tela2->programados()->index(0, 1);
        QTest::mouseClick(tela2->DBGrid1->viewport(), Qt::LeftButton, {}, tela2->DBGrid1->visualRect(linha).center());
        ASSERT_EQ(tela2->Text1->text(), "-1.500,00");
        // The amount is replaced with keystrokes, select all, delete and then the typed text, so
        // the box's edit handling runs as for a user.
        tela2->Text1->selectAll();
        QTest::keyClick(tela2->Text1, Qt::Key_Delete);
        QTest::keyClicks(tela2->Text1, c.saida);
        escolherNaLista(tela2->txtpagotexto, "Sim");
        tela2->txtvencimento->setMaskedText("12/03/2026");
        prompter.clear();
        prompter.answers = {AnswerYes};
        tela2->Toolbar1->press("Baixa");
        const auto p = accounts::lerPagar(conta);
        ASSERT_TRUE(p);
        // Paid or refused, the stored amount stays -1.500,00.
        EXPECT_EQ(p->valor, "-1.500,00");
        if (c.paga) {
            EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
            EXPECT_EQ(p->pago, 1);
            // The payment date is the due date typed just before the press.
            EXPECT_EQ(p->pagamento, QDate(2026, 3, 12));
            continue;
        }
        EXPECT_EQ(prompter.texts(), QStringList{aviso});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(p->pago, 0);
        EXPECT_EQ(p->pagotexto, "Não");
        EXPECT_EQ(p->pagamento, accounts::kNaoPago);
        // After the refusal the typed amount and the "Sim" choice stay on the screen to be put
        // right.
        EXPECT_EQ(tela2->Text1->text(), c.saida);
        EXPECT_EQ(tela2->txtpagotexto->currentText(), "Sim");
    }
}

TEST_F(LancamentosTest, ADateThatIsNoDateIsRefusedOnSaveChangeAndWriteOff)
{
    const qint64 programado = addPagar(QDate(2026, 3, 1), 0, 0, "-150,00", "A");
    diario();
    tela2->Text1->setText("10");
    postar();
    ASSERT_FALSE(entrada("0001").isEmpty());
    tela2->listarProgramados(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Each of the three presses is tried with an empty date and with 31/02/2026.
    for (const char* tecla : {"Salvar", "Alterar", "Baixa"})
        for (const char* data : {"", "31/02/2026"}) {
            // Each pass picks the row, chooses "Sim", names 0001 and an amount again, so only the
            // date stands between the press and a write.
            tela2->DBGrid1->setCurrentIndex(tela2->programados()->index(0, 0));
            tela2->txtpagotexto->dropDown();
            ASSERT_TRUE(tela2->txtpagotexto->choose("Sim"));
            tela2->txtficha->setEditText("0001");
            tela2->Text1->setText("10");
            tela2->txtvencimento->setMaskedText(data);
            prompter.clear();
            prompter.answers = {AnswerYes};
            tela2->Toolbar1->press(tecla);
            EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."}) << tecla << data;
            EXPECT_EQ(prompter.last().title, "Advertência");
        }
    EXPECT_EQ(count("Reciboslancamentos"), 1);
    // Two payables: the one posted with entry 0001 and the listed one, neither added to nor paid.
    EXPECT_EQ(count("pagar"), 2);
    // The refused changes leave the entry's date and its words as first stored.
    EXPECT_EQ(entrada("0001")["VENCIMENTO"], "12/12/2026");
    EXPECT_EQ(entrada("0001")["vencimentotexto"], "12 de dezembro de 2026");
    const auto p = accounts::lerPagar(programado);
    EXPECT_EQ(p->pago, 0);
    EXPECT_EQ(p->pagotexto, "Não");
    EXPECT_EQ(p->pagamento, accounts::kNaoPago);
}

TEST_F(LancamentosTest, ChoosingACongregationAlwaysFillsThePayee)
{
    addCongregacao(2, "VILA NOVA");
    addCongregacao(3, "JARDIM");
    diario();
    favorecido("");
    // Chosen from the open list, then again, for the next entry, by its initial.
    const std::function<void()> escolhas[] = {[this] { escolherNaLista(tela2->txtnomecomp, "VILA NOVA"); },
                                              [this] { QTest::keyClicks(tela2->txtnomecomp, "V"); }};
    int n = 0;
    for (const auto& escolher : escolhas) {
        // The number the nth entry of this test takes, starting from 1.
        const QString ficha = income::fichaLancamento(++n);
        escolher();
        EXPECT_EQ(tela2->txtnomecomp->currentText(), "VILA NOVA") << n;
        EXPECT_EQ(tela2->txtnome->currentText(), "VILA NOVA") << n;
        tela2->Text1->setText("80");
        postar();
        const auto e = entrada(ficha);
        // The congregation's name becomes the payee and its number, 2, is stored in ficha2 with
        // the payee code.
        EXPECT_EQ((QStringList{e["nome"], e["ficha2"], e["codcredorpg"]}),
                  (QStringList{"VILA NOVA", "2", "1200000002"}))
            << n;
        const auto p = pagarDoc(ficha);
        // The payable carries the same payee, number and code, with the outflow negated.
        EXPECT_EQ((QStringList{p["credor"], p["codcredor"], p["codcredorpg"], p["valor"]}),
                  (QStringList{"VILA NOVA", "2", "1200000002", "-80,00"}))
            << n;
        // The clear empties the payee lists with the payee.
        EXPECT_EQ(tela2->txtnomecomp->currentText(), "") << n;
        EXPECT_EQ(tela2->txtnome->currentText(), "") << n;
    }
}

TEST_F(LancamentosTest, ARefusedEntryLeavesTheBoxesAsTyped)
{
    diario();
    const struct {
        const char *caso, *favorecido;
        bool recusaBanco;
    } casos[] = {{"sem favorecido", "", false}, {"recusado pelo arquivo", "CAIXA GERAL", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // From the second case on, inserts into pagar are refused.
        if (c.recusaBanco) refuseInserts(DataFile::Main, "pagar");
        favorecido(c.favorecido);
        tela2->Text1->clear();
        tela2->Text3->clear();
        typeText(tela2->Text1, "1.234,56");
        typeText(tela2->Text3, "50");
        tela2->txtreferente->clear();
        // Snapshot of every box before posting; boxesChanged lists the boxes whose text then
        // differs from it.
        QMap<QString, QString> antes = boxTexts(tela2);
        prompter.clear();
        postar({AnswerYes, AnswerOk, AnswerYes, AnswerOk});
        // Both cases say only the confirmation and kNomeRecusado, with nothing stored in either
        // table.
        EXPECT_EQ(prompter.texts(),
                  (QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?", income::kNomeRecusado}));
        // Every box as the user left it (no "." or "0" in the empty ones), but for the number the
        // question named, the date in words (hidden) and the refused payee, emptied for another.
        antes["txtficha"] = "0001";
        antes["txtvencimentotexto"] = "12 de dezembro de 2026";
        antes["txtnome"] = "";
        EXPECT_EQ(boxesChanged(antes, tela2), QStringList{});
        EXPECT_EQ(count("Reciboslancamentos"), 0);
        EXPECT_EQ(count("pagar"), 0);
    }
}

TEST_F(LancamentosTest, DatesAreShownInTheirFormsWithoutTheFocus)
{
    diario();
    auto* data = dynamic_cast<Formatada<MaskedBox>*>(tela2->txtvencimento);
    ASSERT_TRUE(data);
    // Without the focus the due date shows with its month in words.
    EXPECT_EQ(data->textoMostrado(), "12     dezembro     2026");
    auto* periodo = screenAs<FrmPeriodo>("FRMPERIODO");
    for (MaskedBox* b : {periodo->dtinicial, periodo->dtfinal}) {
        auto* f = dynamic_cast<Formatada<MaskedBox>*>(b);
        ASSERT_TRUE(f);
        b->setMaskedText("05/03/2026");
        // The period dates show as day, month and two-digit year without the focus.
        EXPECT_EQ(f->textoMostrado(), "05/03/26");
    }
    tela2->Text1->setText("10");
    postar();
    // The stored date keeps the full dd/MM/yyyy form whatever the box shows.
    EXPECT_EQ(entrada("0001")["VENCIMENTO"], "12/12/2026");
}

TEST_F(LancamentosTest, TheMenuEntryOpensTheScreenModelessWithoutARight)
{
    auto* main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    ASSERT_NE(main, nullptr);
    main->menuEntry("&Tesouraria > Lançamentos Diários")->trigger();
    QWidget* w = ScreenRegistry::instance().loaded("frmlancamentosdiarios");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The screen opens without a modal dialog and without any question or notice.
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(LancamentosTest, ThePickersFillTheAccountBoxes)
{
    addConta("020101", "ENERGIA", "Saida", 0);
    addConta("010101", "OFERTAS", "Entrada", 1);
    diario();
    const struct {
        QRadioButton* opcao;
        const char *tela, *cod, *nome, *tipo, *tipoid;
    } casos[] = {{tela2->Option3, "FRMGRADESAIDA", "020101", "ENERGIA", "Saida", "0"},
                 {tela2->Option2, "FRMGRADEENTRADA", "010101", "OFERTAS", "Entrada", "1"}};
    for (const auto& c : casos) {
        c.opcao->click();
        // Clicking an option opens its picker and leaves Option1 checked again.
        EXPECT_TRUE(tela2->Option1->isChecked()) << c.tela;
        auto* picker = qobject_cast<FrmPlanoDeContas*>(ScreenRegistry::instance().loaded(c.tela));
        ASSERT_NE(picker, nullptr) << c.tela;
        ASSERT_GT(picker->Grid1->rowCount(), 0) << c.tela;
        // Choosing the first row fills code, name, type and type id from the account.
        picker->escolher(0);
        EXPECT_EQ(tela2->txtcod->currentText(), c.cod);
        EXPECT_EQ(tela2->txtdescricao2->text(), c.nome);
        EXPECT_EQ(tela2->txttipo->text(), c.tipo);
        EXPECT_EQ(tela2->txttipoid->text(), c.tipoid);
    }
    // F4 opens the sub-account picker.
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(tela2, &f4);
    ASSERT_NE(ScreenRegistry::instance().loaded("frmplanodecontas2"), nullptr);
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmplanodecontas2")->isVisible());
}

// Two workstations list the same unpaid payable; the other one writes it off on 10/03/2026 (or deletes
// it), then this one, whose list still shows it unpaid, writes it off on 12/03/2026: nothing is written
// over the other's payment, the user is told, and the line shows the payment already made (or, deleted,
// leaves the list).
TEST_F(LancamentosTest, AWriteOffNeverPaysAgainOverAnotherWorkstationsPayment)
{
    const struct {
        const char* outra;
        QString disse;
        QStringList linhas; // Pagamento, Pago, Pago (texto) of each listed line afterwards
        QString usuario;    // stored afterwards ("" when the row is gone)
    } casos[] = {
        {"UPDATE pagar SET pagamento = '2026-03-10', pago = 1, pagotexto = 'Sim', usuario = 'JOSÉ' WHERE rowid = ?",
         "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo para ver a "
         "alteração antes de alterar.",
         {"10/03/2026 1 Sim"},
         "JOSÉ"},
        {"DELETE FROM pagar WHERE rowid = ?",
         "Este registro foi excluído em outra estação depois que foi aberto aqui; ele não existe mais.",
         {},
         ""},
    };
    diario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outra);
        db::execute(DataFile::Main, "DELETE FROM pagar");
        const qint64 conta = addPagar(QDate(2026, 3, 1), 0, 0, "-150,00", "LUZ DE MARÇO");
        tela2->listarProgramados(QDate(2026, 3, 1), QDate(2026, 3, 31));
        tela2->DBGrid1->setCurrentIndex(tela2->programados()->index(0, 0));
        tela2->txtpagotexto->dropDown();
        ASSERT_TRUE(tela2->txtpagotexto->choose("Sim"));
        tela2->txtvencimento->setMaskedText("12/03/2026");
        // The rowid placeholder becomes this payable's id, so the other workstation's statement
        // hits exactly that row.
        otherWorkstationExec(DataFile::Main, QString(c.outra).replace("?", QString::number(conta)));
        prompter.clear();
        prompter.answers = {AnswerYes};
        tela2->Toolbar1->press("Baixa");
        // The confirmation is asked first; the conflict is found when writing and then said.
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma esta Alteração?", c.disse}));
        QStringList linhas;
        for (int r = 0; r < tela2->DBGrid1->model()->rowCount(); ++r) {
            const auto celula = [&](int coluna) { return tela2->DBGrid1->model()->index(r, coluna).data().toString(); };
            // Each grid row read as payment date, paid flag and its text.
            linhas << QStringList{celula(5), celula(6), celula(9)}.join(' ');
        }
        EXPECT_EQ(linhas, c.linhas);
        const auto p = accounts::lerPagar(conta);
        // The row exists only in the update case; an empty usuario marks the deleted one.
        EXPECT_EQ(p.has_value(), !c.usuario.isEmpty());
        if (!p) continue;
        // The other workstation's payment date stays; 12/03/2026 was never written.
        EXPECT_EQ(p->pagamento, QDate(2026, 3, 10));
        EXPECT_EQ(p->usuario, c.usuario);
    }
}

// The account picker and the period dialog work for the daily cash screen: in front of it, gone with it.
TEST_F(LancamentosTest, ThePickerAndThePeriodStayInFrontOfTheScreenAndCloseWithIt)
{
    addConta("010101", "OFERTAS");
    diario();
    QApplication::setActiveWindow(tela2);
    userKey(tela2, Qt::Key_F4);
    QWidget* picker = ScreenRegistry::instance().loaded("frmplanodecontas2");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    // The picker is transient to the screen's window, which keeps it in front of the screen.
    EXPECT_EQ(picker->windowHandle()->transientParent(), tela2->windowHandle());
    // Esc closes the picker, whichever of its controls has the focus.
    QApplication::setActiveWindow(picker);
    userKey(picker, Qt::Key_Escape);
    // Esc unloads the picker and leaves the screen open.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmplanodecontas2"));
    EXPECT_TRUE(tela2->isVisible());

    QApplication::setActiveWindow(tela2);
    userKey(tela2, Qt::Key_F4);
    // The screen is made active again after F4 so the click on Option4 goes to it with the picker
    // open.
    QApplication::setActiveWindow(tela2);
    userClick(tela2->Option4);
    QWidget* periodo = ScreenRegistry::instance().loaded("FRMPERIODO");
    ASSERT_NE(periodo, nullptr);
    EXPECT_TRUE(periodo->isVisible());
    EXPECT_EQ(periodo->windowHandle()->transientParent(), tela2->windowHandle());
    // The picker must still be loaded here, so that it is the screen's close that unloads it.
    ASSERT_TRUE(ScreenRegistry::instance().isLoaded("frmplanodecontas2"));
    tela2->close();
    QApplication::processEvents();
    // Closing the screen unloads both the picker and the period dialog.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmplanodecontas2"));
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("FRMPERIODO"));
}
