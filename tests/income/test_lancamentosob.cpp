/*
 * Tests for the ministers' tithe entry screen, built on the receipt fixture's database, scripted
 * prompter, modal hook and input helpers. Each test opens the screen through ob(), seeds
 * ministers, congregations or sectors, and fills the boxes by calls or simulated keys and clicks.
 * It then saves, changes or deletes through the toolbar, with answers queued for the message
 * boxes. Results are read from the prompter's recorded messages, the boxes, and the stored rows in
 * ReciboslancamentosOB and their mirror rows in pagar. Every other helper dereferences tela3, so
 * ob() must run first in each test.
 */
#include "recibostest.h"
#include "accounts/frmplanodecontas.h"
#include "income/frmlancamentosdiariosob.h"
#include "income/lancamentos.h"
#include "platform/os/ptbr.h"
#include "platform/ui/screenregistry.h"
#include "shell/dispatch.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {

// Exact texts of the congregation and sector checks; the table test compares the prompter's
// recorded messages against them, so any change in the screen's wording must be made here too.
const QString kCong = "O campo CONGREGAÇÃO, NÃO PODEM ESTAR EM BRANCO";
const QString kSetor = "O campo SETOR, NÃO PODEM ESTAR EM BRANCO";

// The ministers' tithe entries over the receipt fixture's accounts and payees.
class LancamentosObTest : public RecibosTest {
protected:
    // Looks up the registered screen, shows it and presets the due date to 12/12/2026 so saves
    // pass the date check; the pointer kept in tela3 is what every other helper uses.
    FrmLancamentosDiariosOb* ob()
    {
        tela3 = screenAs<FrmLancamentosDiariosOb>("frmlancamentosdiariosob");
        tela3->show();
        tela3->txtvencimento->setMaskedText("12/12/2026");
        return tela3;
    }
    // Seeds a minister whose church VILA NOVA, congregation 12, sector 4 SETOR NORTE, OSASCO and
    // SP are the values later tests expect copied onto the screen; Sistema gets the number and
    // Ficha its text, e.g. 57 and '57'.
    void addObreiroOb(qint64 ficha, const QString& nome)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO obreiros (Sistema, Ficha, nome, cic, rg, fone, IGREJA, codcong, setor, SETORNOME, "
                    "cidadecong, ufcong) VALUES (?, ?, ?, 'CIC-O', 'RG-O', '3333', 'VILA NOVA', '12', '4', "
                    "'SETOR NORTE', 'OSASCO', 'SP')",
                    {ficha, QString::number(ficha), nome});
    }
    // ASSERT_TRUE inside a void helper returns only from the helper, so a failed choice is
    // reported but the calling test goes on.
    void escolherObreiro(const QString& nome)
    {
        tela3->txtnome2->dropDown();
        ASSERT_TRUE(tela3->txtnome2->choose(nome));
    }
    // Queues the answers the save's message boxes consume in order; the default single Yes answers
    // the inclusion question, while a test that expects an error box after it passes one more
    // answer.
    void postar(std::deque<int> respostas = {AnswerYes})
    {
        prompter.answers = respostas;
        tela3->Toolbar1->press("Salvar");
    }
    // Sends a Tab-reason FocusIn straight to the widget without moving real focus, so the box's
    // focus check runs as if reached by Tab.
    void foco(QWidget* w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    // Entry row by its Ficha text; tests treat an empty row as none stored.
    StoredRow entrada(const QString& ficha)
    {
        return storedRow(DataFile::Main, "ReciboslancamentosOB", "Ficha", ficha);
    }
    // Mirror row in pagar, whose doc holds the entry's Ficha.
    StoredRow pagarDoc(const QString& doc) { return storedRow(DataFile::Main, "pagar", "doc", doc); }
    FrmLancamentosDiariosOb* tela3 = nullptr;
};

} // namespace

// Which checks run depends on the box entered: txtsetornome runs the congregation check,
// txtmesreferente2 the sector check, txtforma both. Blank, "." and "0" count as no congregation,
// e.g. "."/"5" shows kCong once. For the sector, NORTE with "" or "0" fails but NORTE with "1" or
// "." passes, and name "0" with "." fails.
TEST_F(LancamentosObTest, TheCongregationAndSectorChecksRunOnTheFocus)
{
    ob();
    const struct {
        const char *igreja, *codcong, *setornome, *setor, *caixa;
        QStringList mensagens;
    } casos[] = {
        {"", "", "NORTE", "4", "txtsetornome", {kCong, kCong}},
        {".", "5", "NORTE", "4", "txtsetornome", {kCong}},
        {"0", "5", "NORTE", "4", "txtsetornome", {kCong}},
        {"VILA", "0", "NORTE", "4", "txtsetornome", {kCong}},
        {"VILA", "5", "", "", "txtsetornome", {}},
        {"VILA", "5", "NORTE", "", "txtmesreferente2", {kSetor}},
        {"VILA", "5", "NORTE", "0", "txtmesreferente2", {kSetor}},
        {"VILA", "5", "NORTE", "1", "txtmesreferente2", {}},
        {"VILA", "5", "0", ".", "txtmesreferente2", {kSetor}},
        {"VILA", "5", "NORTE", ".", "txtmesreferente2", {}},
        {"", "", "", "", "txtforma", {kCong, kCong, kSetor, kSetor}},
        {"VILA", "5", "NORTE", "4", "txtforma", {}},
    };
    for (const auto& c : casos) {
        const std::string caso =
            std::string(c.caixa) + " " + c.igreja + "/" + c.codcong + " " + c.setornome + "/" + c.setor;
        prompter.clear();
        tela3->txtigreja->setEditText(c.igreja);
        tela3->TXTCODCONG->setText(c.codcong);
        tela3->txtsetornome->setEditText(c.setornome);
        tela3->TXTSETOR->setText(c.setor);
        tela3->Text3->clear();
        tela3->Text3->setText("5");
        ASSERT_TRUE(tela3->Command4->isDefault()) << caso;
        foco(findBox(tela3, c.caixa));
        EXPECT_EQ(prompter.texts(), c.mensagens) << caso;
        EXPECT_EQ(tela3->Command4->isDefault(), c.mensagens.isEmpty()) << caso;
        // A failed check empties the box it complains about; a passing case leaves the church text
        // as typed.
        if (c.mensagens.contains(kCong)) EXPECT_EQ(tela3->txtigreja->currentText(), "") << caso;
        if (c.mensagens.contains(kSetor)) EXPECT_EQ(tela3->txtsetornome->currentText(), "") << caso;
        if (c.mensagens.isEmpty()) EXPECT_EQ(tela3->txtigreja->currentText(), c.igreja) << caso;
        // The focus a message box hands back runs no check again.
        prompter.clear();
        // A message box returning focus gives the ActiveWindow reason; rerunning the check then
        // would show the message again on every close.
        QFocusEvent devolvido(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(findBox(tela3, c.caixa), &devolvido);
        EXPECT_TRUE(prompter.texts().isEmpty()) << caso;
    }
}

// Every installation's first sector has code 1: a congregation of it goes through the checks as any other,
// and is stored with its sector. Only no sector chosen is missing.
TEST_F(LancamentosObTest, TheFirstSectorPassesTheChecksAndOnlyNoSectorIsMissing)
{
    // Sector 1 must behave as any other code and not be taken for "none" the way "0" is.
    addCongregacao(30, "JARDIM");
    db::execute(DataFile::Main, "INSERT INTO setor (codset, setor) VALUES (1, 'SETOR CENTRO'), (2, 'SETOR SUL')");
    ob();
    // Real activation is needed so simulated keys reach the focused widget and hasFocus reports
    // true.
    tela3->activateWindow();
    QApplication::setActiveWindow(tela3);
    // The ASSERT inside the lambda returns only from the lambda.
    const auto escolher = [](SortedCombo* lista, const QString& texto) {
        userClick(lista);
        lista->dropDown();
        ASSERT_TRUE(lista->choose(texto));
    };
    // Chosen, Tab to the month (the sector's check), on to the payment form (both checks).
    escolher(tela3->txtigreja, "JARDIM");
    // The second pass re-chooses the sector after the first pass's checks ran, proving they left
    // the choice and the code 1 in place.
    for (int vez = 0; vez < 2; ++vez) {
        escolher(tela3->txtsetornome, "SETOR CENTRO");
        EXPECT_EQ(tela3->TXTSETOR->text(), "1");
        userKey(tela3, Qt::Key_Tab);
        userKey(tela3, Qt::Key_Tab);
        ASSERT_TRUE(tela3->txtmesreferente2->hasFocus());
    }
    userTypes(tela3, "122026");
    userKey(tela3, Qt::Key_Tab);
    userKey(tela3, Qt::Key_Tab);
    ASSERT_TRUE(tela3->txtforma->hasFocus());
    userKey(tela3, Qt::Key_Tab);
    userTypes(tela3, "150");
    EXPECT_EQ(tela3->txtsetornome->currentText(), "SETOR CENTRO");
    EXPECT_TRUE(prompter.texts().isEmpty());
    prompter.answers = {AnswerYes};
    userClick(tela3->Toolbar1->button("Salvar"));
    // The first entry on an empty table is numbered 0001.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?"});
    const auto e = entrada("0001");
    EXPECT_EQ(e["IGREJA"], "JARDIM");
    EXPECT_EQ(e["setor"], "1");
    EXPECT_EQ(e["SETORNOME"], "SETOR CENTRO");
    EXPECT_EQ(e["referente"], "12/2026");
    EXPECT_EQ(e["Text3"], "150");

    // No sector chosen: the month's check says so, empties the sector box and goes back to it.
    escolher(tela3->txtigreja, "JARDIM");
    userClick(tela3->txtmesreferente2);
    // The prompter was not cleared after the save, so mid(1) drops the earlier confirmation; the
    // sector message appears twice.
    EXPECT_EQ(prompter.texts().mid(1), (QStringList{kSetor, kSetor}));
    EXPECT_TRUE(tela3->txtsetornome->hasFocus());
}

// The payee box looks up an entry by the name it holds; the "." a row shows for no phone, R.G. or CPF gives way
// to what is typed.
TEST_F(LancamentosObTest, AClickInTheEmptyPayeeBoxLooksNothingUpAndTypingReplacesAStoredBlank)
{
    // Stored "." in cic, rg and fone, the blank marker the boxes must give way to.
    db::execute(DataFile::Main,
                "INSERT INTO obreiros (Sistema, Ficha, nome, cic, rg, fone, IGREJA, codcong, setor, SETORNOME) "
                "VALUES (58, '58', 'PAULO', '.', '.', '.', 'VILA NOVA', '12', '4', 'SETOR NORTE')");
    ob();
    tela3->activateWindow();
    QApplication::setActiveWindow(tela3);
    // A click in the empty name box asks nothing.
    userClick(tela3->txtnome);
    EXPECT_TRUE(prompter.calls.empty());

    escolherObreiro("PAULO");
    ASSERT_EQ(tela3->txtfone->text(), ".");
    // Each box is clicked and typed into; the result must equal the keys alone, with no leftover
    // ".".
    for (const auto& [caixa, teclas] : {std::pair<QLineEdit*, QString>{tela3->txtfone, "(62) 98888-7777"},
                                        {tela3->txtrg, "12.345.678-9"},
                                        {tela3->txtcic, "123.456.789-00"}}) {
        userClick(caixa);
        userTypes(tela3, teclas);
        EXPECT_EQ(caixa->text(), teclas);
    }
    typeText(tela3->Text3, "80");
    postar();
    const auto e = entrada("0001");
    EXPECT_EQ(e["fone"], "(62) 98888-7777");
    EXPECT_EQ(e["rg"], "12.345.678-9");
    EXPECT_EQ(e["cic"], "123.456.789-00");
    // A click in the name box, now holding a name, loads its entry.
    tela3->txtnome->setText("PAULO");
    prompter.clear();
    userClick(tela3->txtnome);
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(tela3->txtficha->currentText(), "0001");
}

// Choosing a minister fills congregation, sector, city and state from his row; choosing a
// congregation afterwards changes only its name and code, e.g. JARDIM gives code 30 while sector 4
// and OSASCO stay.
TEST_F(LancamentosObTest, AMinisterBringsHisCongregationAndAChosenCongregationOnlyItsNameAndCode)
{
    addObreiroOb(57, "JOSÉ D'ÁVILA");
    addCongregacao(30, "JARDIM");
    db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES ('AB9')");
    db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES ('B_')");
    ob();
    escolherObreiro("JOSÉ D'ÁVILA");
    EXPECT_EQ(tela3->txtnome->text(), "JOSÉ D'ÁVILA");
    EXPECT_EQ(tela3->txtcodpg->text(), "1100000057");
    EXPECT_EQ(tela3->txtigreja->currentText(), "VILA NOVA");
    EXPECT_EQ(tela3->TXTCODCONG->text(), "12");
    EXPECT_EQ(tela3->txtsetornome->currentText(), "SETOR NORTE");
    EXPECT_EQ(tela3->TXTSETOR->text(), "4");
    EXPECT_EQ(tela3->TXTCIDADECONG->text(), "OSASCO");
    EXPECT_EQ(tela3->TXTUFCONG->text(), "SP");
    tela3->txtigreja->dropDown();
    ASSERT_TRUE(tela3->txtigreja->choose("JARDIM"));
    EXPECT_EQ(tela3->TXTCODCONG->text(), "30");
    EXPECT_EQ(tela3->txtsetornome->currentText(), "SETOR NORTE");
    EXPECT_EQ(tela3->TXTSETOR->text(), "4");
    EXPECT_EQ(tela3->TXTCIDADECONG->text(), "OSASCO");
    // The sector a text names, "_" matching itself; a text naming none leaves the code.
    const QString sul = firstColumn(DataFile::Main, "SELECT codset FROM setor WHERE setor = 'B_'").value(0);
    tela3->txtsetornome->dropDown();
    ASSERT_TRUE(tela3->txtsetornome->choose("B_"));
    EXPECT_EQ(tela3->TXTSETOR->text(), sul);
    tela3->txtsetornome->setEditText("NENHUM");
    // activated(-1) with a text naming no sector keeps the code of the sector chosen before.
    emit tela3->txtsetornome->activated(-1);
    EXPECT_EQ(tela3->TXTSETOR->text(), sul);
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Cases trace the amount and month: 1500 and 03/2007 store 1500 and mirror 1.500,00; an empty
// amount stores 0 and 0,00; an empty month keeps its mask "__/____" and a partial one "03/2___".
TEST_F(LancamentosObTest, ATitheIsStoredWithItsPaidInflow)
{
    addObreiroOb(57, "JOSÉ D'ÁVILA");
    ob();
    const struct {
        const char *valor, *mes, *text3, *espelho, *referente;
    } casos[] = {{"1500", "03/2007", "1500", "1.500,00", "03/2007"},
                 {"", "", "0", "0,00", "__/____"},
                 {"", "03/2", "0", "0,00", "03/2___"}};
    int n = 0;
    for (const auto& c : casos) {
        // The expected number comes from the same numbering function the screen is checked
        // against, one per saved case.
        const QString ficha = income::fichaLancamento(++n);
        escolherObreiro("JOSÉ D'ÁVILA");
        tela3->txtvencimento->setMaskedText("12/12/2026");
        tela3->txtmesreferente2->setMaskedText(c.mes);
        tela3->Text3->setText(c.valor);
        // Taken before the save, to compare with the mirror's datahora in ISO form.
        const QDate carimbo = tela3->txtdatahora->dateTime().date();
        prompter.clear();
        postar();
        ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha " + ficha + " ?"});
        EXPECT_EQ(prompter.calls.at(0).title, "VovedOzarev");
        const auto e = entrada(ficha);
        ASSERT_FALSE(e.isEmpty()) << ficha.toStdString();
        EXPECT_EQ(e["Sistema"], QString::number(n));
        EXPECT_EQ(e["Text3"], c.text3);
        EXPECT_EQ(e["Text1"], "0");
        EXPECT_EQ(e["referente"], c.referente);
        EXPECT_EQ(e["nome"], "JOSÉ D'ÁVILA");
        EXPECT_EQ(e["codcredorpg"], "1100000057");
        EXPECT_EQ(e["ficha2"], "57");
        EXPECT_EQ(e["CODTEXTO"], "010113");
        EXPECT_EQ(e["descricao2"], "DIZIMOS OBREIROS");
        EXPECT_EQ(e["tipo"], "Entrada");
        EXPECT_EQ(e["TIPOID"], "1");
        EXPECT_EQ(e["vencimentotexto"], "12 de dezembro de 2026");
        // Expected per the shown cases: "0" for the first entry and "." for the two with an empty
        // amount.
        EXPECT_EQ(e["dia"], n == 1 ? "0" : ".");
        EXPECT_EQ(e["mes"], ".");
        EXPECT_EQ(e["IGREJA"], "VILA NOVA");
        EXPECT_EQ(e["codcong"], "12");
        EXPECT_EQ(e["setor"], "4");
        EXPECT_EQ(e["SETORNOME"], "SETOR NORTE");
        EXPECT_EQ(e["cidadecong"], "OSASCO");
        EXPECT_EQ(e["ufcong"], "SP");
        const auto p = pagarDoc(ficha);
        ASSERT_FALSE(p.isEmpty());
        for (const char* f : {"valor", "valor2", "valorentrada"}) EXPECT_EQ(p[f], c.espelho) << f;
        EXPECT_EQ(p["valorsaida"], "");
        EXPECT_EQ(p["conta"], "DIZIMOS OBREIROS");
        EXPECT_EQ(p["COD"], "10113");
        EXPECT_EQ(p["codtexto"], "010113");
        EXPECT_EQ(p["Tipo"], "Entrada");
        EXPECT_EQ(p["tipoID"], "1");
        EXPECT_EQ(p["pagotexto"], "Sim");
        EXPECT_EQ(p["pago"], "1");
        EXPECT_EQ(p["descricao"], ".");
        EXPECT_EQ(p["credor"], "JOSÉ D'ÁVILA");
        EXPECT_EQ(p["codcredorpg"], "1100000057");
        // The mirror stores the due date 12/12/2026 in ISO form.
        EXPECT_EQ(p["pagamento"], "2026-12-12");
        EXPECT_EQ(p["usuario"], "ANA");
        EXPECT_EQ(p["datahora"], ptbr::toIso(carimbo));
        // The screen is cleared, the preset account kept.
        EXPECT_EQ(tela3->txtficha->currentText(), "");
        EXPECT_EQ(tela3->Text3->text(), "");
        EXPECT_EQ(tela3->txtmesreferente2->maskedText(), "__/____");
        EXPECT_EQ(tela3->txtcod->currentText(), "010113");
        EXPECT_EQ(tela3->txtdescricao2->text(), "DIZIMOS OBREIROS");
        // After a save the screen is cleared but keeps the preset account, and the save button is
        // no longer default.
        EXPECT_FALSE(tela3->Command4->isDefault());
    }
}

TEST_F(LancamentosObTest, NumbersRefusalsAndFailures)
{
    // Each step reuses the screen left by the one before, so the counts below accumulate.
    ob();
    // No keeps the number shown and stores nothing.
    tela3->Text3->setText("10");
    // Answering No shows "Inclusão cancelada", keeps number and amount, and stores nothing.
    postar({AnswerNo});
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?", "Inclusão cancelada"}));
    EXPECT_EQ(tela3->txtficha->currentText(), "0001");
    EXPECT_EQ(tela3->Text3->text(), "10");
    EXPECT_EQ(count("ReciboslancamentosOB"), 0);

    // An amount that is not one is refused before anything is asked.
    prompter.clear();
    // A non-number is refused with its own message before the inclusion question.
    tela3->Text3->setText("abc");
    postar();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(count("ReciboslancamentosOB"), 0);

    // Numbering goes on past four digits.
    db::execute(DataFile::Main, "INSERT INTO ReciboslancamentosOB (Sistema, Ficha) VALUES (9999, '9999')");
    tela3->Text3->setText("5");
    postar();
    EXPECT_FALSE(entrada("10000").isEmpty());
    EXPECT_FALSE(pagarDoc("10000").isEmpty());

    // A failure on the mirror row stores neither row.
    refuseInserts(DataFile::Main, "pagar");
    prompter.clear();
    tela3->Text3->setText("7");
    postar();
    EXPECT_EQ(count("ReciboslancamentosOB"), 2);
    EXPECT_EQ(count("pagar"), 1);
    EXPECT_EQ(prompter.calls.size(), 2u);
}

TEST_F(LancamentosObTest, ARefusedTitheLeavesEveryBoxAsTheUserLeftIt)
{
    ob();
    // The entry's own insert fails here, after the user says Yes.
    refuseInserts(DataFile::Main, "ReciboslancamentosOB");
    // No payer, no documents, no month: only the amount typed.
    typeText(tela3->Text3, "1.234,56");
    QMap<QString, QString> antes = boxTexts(tela3);
    // Yes answers the question and Ok the error box that follows.
    postar({AnswerYes, AnswerOk});
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?", income::kNomeRecusado}));
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    // No "." or "0" is left in the empty boxes; the number the question named and the date in
    // words (hidden) are the screen's own.
    antes["txtficha"] = "0001";
    antes["txtvencimentotexto"] = "12 de dezembro de 2026";
    EXPECT_EQ(boxesChanged(antes, tela3), QStringList{});
    // After the refusal focus returns to the name box.
    EXPECT_EQ(tela3->focusWidget(), tela3->txtnome);
    EXPECT_EQ(count("ReciboslancamentosOB"), 0);
    EXPECT_EQ(count("pagar"), 0);
}

TEST_F(LancamentosObTest, AChangeWritesTheAmountTheCongregationAndTheMirrorAndADeleteTakesTheMirror)
{
    // Two entries of the same minister are saved, 0001 with 100 and 0002 with 200.
    addObreiroOb(57, "JOAO");
    ob();
    escolherObreiro("JOAO");
    tela3->Text3->setText("100");
    postar();
    tela3->Text3->setText("200");
    escolherObreiro("JOAO");
    postar();
    // A click in the payee's name loads the first entry of that name.
    tela3->Toolbar1->press("Novo");
    tela3->txtnome->setText("JOAO");
    // A bare release event in the name box is enough to load the first entry of that name.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(tela3->txtnome, &clique);
    EXPECT_EQ(tela3->txtficha->currentText(), "0001");
    EXPECT_EQ(tela3->txtcod->currentText(), "010113");
    tela3->txtficha->setEditText("0002");
    // activated(-1) with the number typed loads entry 0002.
    emit tela3->txtficha->activated(-1);
    EXPECT_EQ(tela3->Text3->text(), "200");

    tela3->txtmesreferente2->setMaskedText("04/2007");
    tela3->Text3->setText("999");
    tela3->txtigreja->setEditText("OUTRA");
    tela3->TXTCODCONG->setText("99");
    prompter.clear();
    prompter.answers = {AnswerYes};
    tela3->Toolbar1->press("Alterar");
    // The change question has two spaces around the dash, compared exactly.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  0002  ?"});
    const auto e = entrada("0002");
    EXPECT_EQ(e["referente"], "04/2007");
    EXPECT_EQ(e["Text3"], "999");
    EXPECT_EQ(e["codcredorpg"], "1100000057");
    EXPECT_EQ(e["IGREJA"], "OUTRA");
    EXPECT_EQ(e["codcong"], "99");
    // A change rewrites the mirror's amounts too, in the 999,00 form.
    EXPECT_EQ(pagarDoc("0002")["valor"], "999,00");
    EXPECT_EQ(pagarDoc("0002")["valorentrada"], "999,00");

    prompter.clear();
    // Deleting a number with no entry shows the not-registered message and asks nothing.
    tela3->txtficha->setEditText("0042");
    tela3->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    tela3->txtficha->setEditText("0002");
    prompter.answers = {AnswerYes};
    tela3->Toolbar1->press("Excluir");
    // Deleting 0002 removes its mirror and leaves 0001's with 100,00.
    EXPECT_EQ(count("ReciboslancamentosOB"), 1);
    EXPECT_EQ(count("pagar"), 1);
    EXPECT_EQ(pagarDoc("0001")["valor"], "100,00");
    EXPECT_EQ(tela3->txtficha->currentText(), "");
}

TEST_F(LancamentosObTest, TheAccountIsPresetAndF4PicksAnother)
{
    addConta("010199", "OFERTAS", "Entrada", 1);
    ob();
    tela3->txtcod->setEditText("X");
    tela3->Toolbar1->press("Novo");
    // Novo keeps the account chosen last instead of restoring the preset.
    EXPECT_EQ(tela3->txtcod->currentText(), "X"); // the account chosen last stays
    // The handler runs when the account picker is shown modally: it filters by 0101 and picks the
    // first row; the chosen code, description, type and type id are copied onto the screen.
    modal.on("FRMPLANODECONTAS3", [](QWidget* w) {
        auto* picker = qobject_cast<FrmPlanoDeContas*>(w);
        ASSERT_NE(picker, nullptr);
        picker->txtdirigente->setText("0101");
        ASSERT_GT(picker->Grid1->rowCount(), 0);
        picker->escolher(0);
    });
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(tela3->Text3, &f4);
    EXPECT_EQ(modal.shown, QStringList{"FRMPLANODECONTAS3"});
    EXPECT_EQ(tela3->txtcod->currentText(), "010199");
    EXPECT_EQ(tela3->txtdescricao2->text(), "OFERTAS");
    EXPECT_EQ(tela3->txttipo->text(), "Entrada");
    EXPECT_EQ(tela3->txttipoid->text(), "1");
}

TEST_F(LancamentosObTest, EnterGoesThroughTheShownFieldsToTheAmountWhereItSaves)
{
    addObreiroOb(57, "JOAO");
    ob();
    escolherObreiro("JOAO");
    tela3->txtforma->setEditText("Dinheiro");
    tela3->txtnome2->setFocus();
    QStringList passou;
    // Ten Enters from txtnome2 walk the shown fields in order and stop at the amount; the next
    // Enter there saves.
    for (int i = 0; i < 10; ++i) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(tela3->focusWidget(), &enter);
        passou << tela3->focusWidget()->objectName();
    }
    EXPECT_EQ(passou, (QStringList{"txtrg", "txtcic", "txtfone", "txtigreja", "txtsetornome", "TXTCIDADECONG",
                                   "txtmesreferente2", "txtvencimento", "txtforma", "Text3"}));
    tela3->Text3->setText("50");
    prompter.answers = {AnswerYes};
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tela3->Text3, &enter);
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 0001 ?"});
    EXPECT_EQ(entrada("0001")["Text3"], "50");
}

TEST_F(LancamentosObTest, ScreensShownWithoutWaitingAreItsChildWindows)
{
    ob();
    // With the screen application-modal, screens it shows without waiting must be its child
    // windows; modal.shown stays empty because neither goes through the modal path.
    tela3->setWindowModality(Qt::ApplicationModal);
    tela3->Toolbar1->press("Relatorio");
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(tela3->Text3, &f9);
    for (const char* nome : {"frmrelreciboZervo", "frmIMPRESSAO5"}) {
        QWidget* w = ScreenRegistry::instance().loaded(nome);
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible()) << nome;
        EXPECT_EQ(w->parentWidget(), tela3) << nome;
        EXPECT_TRUE(w->isWindow()) << nome;
    }
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(LancamentosObTest, BothEntriesNeedTheirRights)
{
    // The menu entry opens this screen modally and requires the DIZ right.
    const shell::Binding* b = shell::findBinding(shell::Place::Menu, "&Tesouraria > Dizimos de Dirigentes");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->screen, "frmlancamentosdiariosob");
    EXPECT_EQ(b->right, "DIZ");
    EXPECT_EQ(b->mode, ShowMode::Modal);
    EXPECT_TRUE(ScreenRegistry::instance().has("frmlancamentosdiariosob"));
}

// A tithe is a sum received: a minus typed into it is refused before anything is numbered, the box as
// typed, and neither the entry nor its mirror is stored below zero.
TEST_F(LancamentosObTest, ATitheBelowZeroIsRefusedAndStoresNothing)
{
    addObreiroOb(57, "JOAO");
    ob();
    escolherObreiro("JOAO");
    // The box accepts the minus as typed; the save refuses it before asking, keeps the text and
    // stores neither row.
    QTest::keyClicks(tela3->Text3, "-150");
    EXPECT_EQ(tela3->Text3->text(), "-150");
    prompter.clear();
    postar();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(tela3->Text3->text(), "-150");
    EXPECT_EQ(count("ReciboslancamentosOB"), 0);
    EXPECT_EQ(count("pagar"), 0);
}

TEST_F(LancamentosObTest, ADateThatIsNoDateIsRefusedOnSaveAndChange)
{
    addObreiroOb(57, "JOAO");
    ob();
    escolherObreiro("JOAO");
    tela3->Text3->setText("100");
    postar();
    // For both save and change, an empty date and 31/02/2026 are each refused with one message,
    // and the stored entry keeps its original due date.
    for (const char* tecla : {"Salvar", "Alterar"})
        for (const char* data : {"", "31/02/2026"}) {
            tela3->txtficha->setEditText("0001");
            tela3->Text3->setText("100");
            tela3->txtvencimento->setMaskedText(data);
            prompter.clear();
            prompter.answers = {AnswerYes};
            tela3->Toolbar1->press(tecla);
            EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."}) << tecla << data;
        }
    EXPECT_EQ(count("ReciboslancamentosOB"), 1);
    EXPECT_EQ(count("pagar"), 1);
    EXPECT_EQ(entrada("0001")["VENCIMENTO"], "12/12/2026");
    EXPECT_EQ(entrada("0001")["vencimentotexto"], "12 de dezembro de 2026");
}

TEST_F(LancamentosObTest, TheDateAndMonthShowTheirFormsWithoutTheFocusAndAreStoredAsTyped)
{
    addObreiroOb(57, "JOAO");
    ob();
    escolherObreiro("JOAO");
    auto* data = dynamic_cast<Formatada<MaskedBox>*>(tela3->txtvencimento);
    auto* mes = dynamic_cast<Formatada<MaskedBox>*>(tela3->txtmesreferente2);
    ASSERT_TRUE(data && mes);
    // Without focus the boxes show their display forms; the stored values are the masked texts,
    // and the mirror's due date is in ISO form.
    tela3->txtmesreferente2->setMaskedText("03/2007");
    EXPECT_EQ(data->textoMostrado(), "12     dezembro     2026");
    EXPECT_EQ(mes->textoMostrado(), "03-2007");
    tela3->Text3->setText("10");
    postar();
    const auto e = entrada("0001");
    EXPECT_EQ((QStringList{e["referente"], e["VENCIMENTO"], e["vencimentodt"]}),
              (QStringList{"03/2007", "12/12/2026", "12/12/2026"}));
    EXPECT_EQ(pagarDoc("0001")["vencimento"], "2026-12-12");
}
