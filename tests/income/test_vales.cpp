/*
 * Drives the voucher screen FrmVale against the main data file. It covers numbering, the fields
 * stored in RecibosVale, screen-only lines whose total becomes the amount, and refusals that write
 * nothing. It also covers the slip sent raw to the GENERICO share, with its retry, and the keys
 * and toolbar entries that open other screens. ValesTest reuses the receipt fixture's helpers
 * (salvar, linha, coluna, prompter, shares), whose queued answers are taken in order as the user's
 * replies. ValesAntigos builds the data file only from the schema scripts before 059_vales.sql, to
 * check that older voucher rows survive that script.
 */
#include "accounts/frmplanodecontas.h"
#include "income/frmcupom.h"
#include "income/frmvale.h"
#include "income/frmvalespendentes.h"
#include "income/recibosconsulta.h"
#include "income/vales.h"
#include "platform/os/settings.h"
#include "recibostest.h"
#include "shell/mdiprincipal2.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

using namespace orv;
using namespace orv::test;

namespace {

// A share that refuses the first jobs, as a printer out of paper does.
class ShareRecusada : public RawOutput {
public:
    // How many more deliveries to refuse; each refusal uses one up, so 1 fails exactly the first
    // job.
    int recusas = 0;
    // Where accepted jobs go; it must be set before recusas reaches zero, because deliver calls it
    // directly.
    CapturingRawOutput* depois = nullptr;
    void deliver(const QString& share, const QByteArray& data) override
    {
        // Each refused job throws an Error whose text the screen is expected to quote in its retry
        // question.
        if (recusas > 0) {
            --recusas;
            throw Error(482, "Não foi possível imprimir em GENERICO: sem papel.");
        }
        // Once the refusals are used up the job goes unchanged to the capturing output, so tests
        // read it from there.
        depois->deliver(share, data);
    }
};

// The voucher screen is the receipt screen's design: the receipt helpers type on it alike.
class ValesTest : public RecibosTest {
protected:
    // Loads frmvale as FrmVale but keeps it in tela typed as FrmRecibos, so the receipt fixture's
    // helpers act on the voucher screen.
    FrmRecibos* abrirVale()
    {
        tela = screenAs<FrmVale>("frmvale");
        tela->show();
        return tela;
    }
    // The RecibosVale row with that Ficha, each field compared as text; tests check isEmpty when
    // the row may be missing.
    StoredRow vale(const QString& ficha) { return storedRow(DataFile::Main, "RecibosVale", "Ficha", ficha); }
    // The four account boxes in the order code, name, kind, kind id, matching kContaDoVale.
    QStringList conta() const
    {
        return {tela->txtcod->currentText(), tela->txtdescricao2->text(), tela->txttipo->text(),
                tela->txttipoid->text()};
    }
    // The window is activated and events processed first, so the focus change has taken effect
    // when the key press is sent straight to the box.
    void tecla(QWidget* box, int key)
    {
        tela->activateWindow();
        box->setFocus();
        QApplication::processEvents();
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &k);
    }
};

// The account a new voucher starts with and keeps after a save: code, name, "Saida" and kind id
// "0".
const QStringList kContaDoVale = {"021228", "Vales Pendentes", "Saida", "0"};

} // namespace

TEST_F(ValesTest, NumbersFromOneThenTheLargestPlusOneAndANoStoresNothing)
{
    abrirVale();
    EXPECT_EQ(tela->windowTitle(), " Emissão de Vales");
    tela->txtvencimento->setMaskedText("05/03/2010");
    tela->txtvalor->setText("10,00");
    // Answering no to the inclusion question gives a second notice and stores nothing; the 1
    // offered is the number proposed for an empty table.
    salvar(AnswerNo);
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados do Vale 1 ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.calls.at(0).title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(tela->txtficha->currentText(), "1");
    EXPECT_EQ(count("RecibosVale"), 0);

    // incluirNumerado stores one row; the update then forces both Sistema and Ficha to 41, so the
    // screen's next number must be 41 + 1 = 42.
    income::incluirNumerado(income::kTabelaVales, {{"nome", "ANTIGO"}});
    db::execute(DataFile::Main, "UPDATE RecibosVale SET Sistema = 41, Ficha = '41'");
    prompter.clear();
    salvar();
    EXPECT_EQ(prompter.calls.at(0).text, "Confirma Inclusão dos dados do Vale 42 ?");
    // Sistema holds the same number as Ficha.
    EXPECT_EQ(vale("42")["Sistema"], "42");
}

TEST_F(ValesTest, AVoucherOf35StoresTheInsertFieldsAndNoLine)
{
    addMembro("7", "D'ÁVILA");
    abrirVale();
    tela->txtmembro->dropDown();
    // The payee is member 7, so ficha2 is 7 and codcredorpg is the Membro prefix 13 followed by
    // 00000007.
    ASSERT_TRUE(tela->txtmembro->choose("D'ÁVILA"));
    tela->txtvencimento->setMaskedText("05/03/2010");
    tela->txtreferente->setText("ALMOÇO");
    tela->txtvalor->setText("35,00");
    salvar();
    const auto r = vale("1");
    ASSERT_FALSE(r.isEmpty());
    // The full set of fields the save writes. Dates and fields the screen leaves blank are stored
    // as "0" or ".", while FORMA and its codes stay empty because no form of payment was chosen.
    // vencimentotexto spells the due date out, and Text2 is the amount in words, ending in a
    // space.
    const std::pair<const char*, const char*> campos[] = {{"Sistema", "1"},
                                                          {"Ficha", "1"},
                                                          {"nome", "D'ÁVILA"},
                                                          {"cic", "CIC-M"},
                                                          {"rg", "RG-M"},
                                                          {"dia", "0"},
                                                          {"mes", "."},
                                                          {"ano", "0"},
                                                          {"Text1", "35,00"},
                                                          {"referente", "ALMOÇO"},
                                                          {"tipo", "Saida"},
                                                          {"TIPOID", "0"},
                                                          {"tipoidtexto", "0"},
                                                          {"COD", "021228"},
                                                          {"CODTEXTO", "021228"},
                                                          {"descricao2", "Vales Pendentes"},
                                                          {"VENCIMENTO", "05/03/2010"},
                                                          {"vencimentodt", "05/03/2010"},
                                                          {"vencimentotexto", "05 de março de 2010"},
                                                          {"ficha2", "7"},
                                                          {"fone", "1111"},
                                                          {"codcredorpg", "1300000007"},
                                                          {"conta", "."},
                                                          {"Text2", "TRINTA E CINCO REAIS "},
                                                          {"FORMA", ""},
                                                          {"formacod", ""},
                                                          {"formacodtexto", ""},
                                                          {"banco", "."},
                                                          {"AGENCIA", "."},
                                                          {"NcheQue", "0"}};
    // The field name goes into the failure message, so one mismatch names its column.
    for (const auto& [campo, valor] : campos) EXPECT_EQ(r[campo], QString::fromUtf8(valor)) << campo;
    EXPECT_EQ(count("Itens1"), 0);
    // A voucher writes only RecibosVale: no receipt and no lines.
    EXPECT_EQ(count("Recibos"), 0);
    // Cleared, the account kept.
    EXPECT_EQ(tela->txtficha->currentText(), "");
    EXPECT_EQ(tela->txtvalor->text(), "");
    // Only the account boxes survive the clearing after a save.
    EXPECT_EQ(conta(), kContaDoVale);
}

TEST_F(ValesTest, LinesAreForTheScreenOnlyAndTheirTotalIsTheAmount)
{
    addConta("010101", "OFERTAS");
    abrirVale();
    EXPECT_EQ(conta(), kContaDoVale);
    linha("010101", "Oferta", "100,00");
    linha("010101", "Transporte", "1.234,56");
    // The total is the sum of the lines, 100,00 + 1.234,56 = 1.334,56, written with a dot for
    // thousands and a comma for decimals.
    EXPECT_EQ(tela->Text1->text(), "1.334,56");
    // The account chosen stays the voucher's for its next line.
    EXPECT_EQ(conta(), (QStringList{"010101", "OFERTAS", "Entrada", "1"}));
    salvar();
    // With lines present, the stored amount is their total, COD is the lines' account and the
    // purposes are joined with "; " in the order entered.
    EXPECT_EQ(vale("1")["Text1"], "1.334,56");
    EXPECT_EQ(vale("1")["COD"], "010101");
    EXPECT_EQ(vale("1")["referente"], "Oferta; Transporte");
    // Lines stay on screen: Itens1 gets none.
    EXPECT_EQ(count("Itens1"), 0);
    ASSERT_EQ(shares.jobs.size(), 1u);
    // The slip prints the stored total on its VALOR line.
    EXPECT_TRUE(shares.jobs[0].data.contains("VALOR: \x1b\x0e\x1b"
                                             "E1.334,56\r\n"));
}

// Two lines with the green arrow on the preset account: both are taken, the account stays, and the slip
// prints the voucher as stored, not a line that was refused and left in the boxes.
TEST_F(ValesTest, ThePresetAccountStaysForEveryLineAndTheSlipPrintsWhatWasStored)
{
    abrirVale();
    tela->activateWindow();
    tela->TXTNOME->setEditText("ANA");
    // Types the purpose and the amount into their boxes, each with focus, then clicks the add-line
    // button, as a user would.
    const auto seta = [this](const QString& referente, const QString& valor) {
        tela->txtreferente->setFocus();
        typeText(tela->txtreferente, referente);
        tela->txtvalor->setFocus();
        typeText(tela->txtvalor, valor);
        userClick(tela->cmdcaditem);
    };
    seta("ADIANTAMENTO DE VIAGEM", "100,00");
    EXPECT_EQ(conta(), kContaDoVale);
    seta("PASSAGEM", "50,00");
    // The first two lines raise no question or warning; any messages are joined into the failure
    // text.
    EXPECT_TRUE(prompter.calls.empty()) << prompter.texts().join(" | ").toStdString();
    // Both lines carry the preset account's code.
    EXPECT_EQ(coluna(1), (QStringList{"021228", "021228"}));
    EXPECT_EQ(coluna(3), (QStringList{"ADIANTAMENTO DE VIAGEM", "PASSAGEM"}));
    EXPECT_EQ(tela->Text1->text(), "150,00");
    // A third line without its description is refused and stays in the boxes, its description typed after.
    seta("", "30,00");
    // The refused line's amount stays in its box, and TAXI is typed only afterwards, so the save
    // meets a half-entered line.
    EXPECT_EQ(prompter.texts(), QStringList{"Campos Obrigatórios em Branco"});
    typeText(tela->txtreferente, "TAXI");
    // Saving with lines present takes their total and joined purposes and ignores what is left in
    // the boxes: 100,00 + 50,00 = 150,00.
    salvar();

    const auto r = vale("1");
    EXPECT_EQ(r["Text1"], "150,00");
    EXPECT_EQ(r["referente"], "ADIANTAMENTO DE VIAGEM; PASSAGEM");
    EXPECT_EQ(QStringList({r["COD"], r["descricao2"], r["tipo"], r["TIPOID"]}), kContaDoVale);
    ASSERT_EQ(shares.jobs.size(), 1u);
    // The raw bytes are read as Latin-1 and split on CR LF; index 5 is the name, 6 RG and CPF, 7
    // and 8 the purpose, and 10 the amount.
    const QStringList linhas = QString::fromLatin1(shares.jobs[0].data).split("\r\n");
    ASSERT_GT(linhas.size(), 10);
    EXPECT_EQ(linhas[5], "NOME: ANA");
    // RG and CPF left empty were stored as "."; the slip prints them as nothing.
    EXPECT_EQ(linhas[6], "RG:     CPF: " + QString(40, ' '));
    EXPECT_EQ(linhas[7], "REFERENTE:");
    EXPECT_EQ(linhas[8], "ADIANTAMENTO DE VIAGEM; PASSAGEM");
    EXPECT_EQ(linhas[10], QString("VALOR: ") + QChar(27) + QChar(14) + QChar(27) + QChar(69) + "150,00");
    EXPECT_FALSE(shares.jobs[0].data.contains("TAXI"));
    EXPECT_EQ(conta(), kContaDoVale);

    // Without lines, the amount typed is stored and printed in its stored form.
    shares.jobs.clear();
    tela->txtreferente->setFocus();
    typeText(tela->txtreferente, "ALMOÇO");
    tela->txtvalor->setFocus();
    // "2500" typed without separators is taken as whole reais, so it is stored as 2.500,00.
    typeText(tela->txtvalor, "2500");
    salvar();
    // Numbering goes on from the first voucher, so this one is 2.
    EXPECT_EQ(vale("2")["Text1"], "2.500,00");
    EXPECT_EQ(vale("2")["referente"], "ALMOÇO");
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_TRUE(shares.jobs[0].data.contains("\x1b"
                                             "E2.500,00\r\n"));
}

// The voucher entered as a receipt is: the payee from its list, the amount typed, the green arrow.
TEST_F(ValesTest, AVoucherEnteredAsAReceiptKeepsTheAmountTheScreenShows)
{
    addCongregacao(12, "VILA D'ÁVILA");
    abrirVale();
    tela->activateWindow();
    tela->txtnomecomp->dropDown();
    // Choosing from the congregation list fills the payee's name with the congregation's.
    ASSERT_TRUE(tela->txtnomecomp->choose("VILA D'ÁVILA"));
    typeText(tela->txtreferente, "AJUDA DE CUSTO");
    tela->txtvalor->setFocus();
    typeText(tela->txtvalor, "150,00");
    // The green arrow turns the typed amount into a line: one row, the total and its words from
    // it, and the amount box emptied.
    userClick(tela->cmdcaditem);
    EXPECT_EQ(tela->grdItens->rowCount(), 1);
    EXPECT_EQ(tela->Text1->text(), "150,00");
    EXPECT_EQ(tela->Text2->text().trimmed(), "CENTO E CINQUENTA REAIS");
    EXPECT_EQ(tela->txtvalor->text(), "");
    tela->txtforma->dropDown();
    // Dinheiro is chosen, so no cheque panel is involved.
    ASSERT_TRUE(tela->txtforma->choose("Dinheiro"));
    salvar();
    // Only the inclusion question appears: no warning about a typed line or a missing amount.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Vale 1 ?"});
    EXPECT_EQ(vale("1")["nome"], "VILA D'ÁVILA");
    EXPECT_EQ(vale("1")["Text1"], "150,00");
    ASSERT_EQ(shares.jobs.size(), 1u);
    const QStringList linhas = QString::fromLatin1(shares.jobs[0].data).split("\r\n");
    ASSERT_GT(linhas.size(), 10);
    EXPECT_EQ(linhas[10], QString("VALOR: ") + QChar(27) + QChar(14) + QChar(27) + QChar(69) + "150,00");
}

TEST_F(ValesTest, AVoucherWithoutAnAmountIsRefusedAndNothingIsWritten)
{
    addConta("010101", "OFERTAS");
    abrirVale();
    tela->TXTNOME->setEditText("ANA");
    typeText(tela->txtreferente, "ALMOÇO");
    // A snapshot of every box's text, so the refusal can be shown to change none of them.
    const QMap<QString, QString> antes = boxTexts(tela);
    salvar();
    EXPECT_EQ(prompter.texts(), QStringList{"Vale sem valor: digite o valor antes de salvar."});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    // After the refusal, focus moves to the amount box for the user to type into.
    EXPECT_EQ(tela->focusWidget(), tela->txtvalor);
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
    EXPECT_EQ(count("RecibosVale"), 0);
    EXPECT_TRUE(shares.jobs.empty());
    // A line entered and then removed leaves no amount either.
    linha("010101", "Oferta", "5,00");
    // The queued yes answers the removal question that Command4 asks.
    prompter.answers = {AnswerYes};
    tela->Command4->click();
    prompter.clear();
    salvar();
    // With its only line removed the voucher has no amount again, so the save is refused the same
    // way.
    EXPECT_EQ(prompter.texts(), QStringList{"Vale sem valor: digite o valor antes de salvar."});
    EXPECT_EQ(count("RecibosVale"), 0);
}

TEST_F(ValesTest, NovoKeepsTheAccountAndClearsTheRest)
{
    abrirVale();
    tela->txtcod->setEditText("030303");
    tela->txtdescricao2->setText("OUTRA");
    tela->TXTNOME->setEditText("ANA");
    tela->txtvalor->setText("5");
    tela->Toolbar1->press("Novo");
    // Novo keeps the edited code and name; the kind stays Saida and 0 because only the code and
    // name were changed.
    EXPECT_EQ(conta(), (QStringList{"030303", "OUTRA", "Saida", "0"}));
    EXPECT_EQ(tela->TXTNOME->currentText(), "");
    EXPECT_EQ(tela->txtvalor->text(), "");
}

TEST_F(ValesTest, AlterarStoresTheTotalBoxAndTheBoxesShownAndExcluirAnUnknownNumberSaysSo)
{
    // A stored voucher with an amount of 35,00, to be loaded and changed.
    income::incluirNumerado(
        income::kTabelaVales,
        {{"nome", "ANA"}, {"Text1", "35,00"}, {"referente", "ALMOÇO"}, {"VENCIMENTO", "10/10/2026"}});
    abrirVale();
    tela->txtficha->dropDown();
    ASSERT_TRUE(tela->txtficha->choose("1"));
    // Picking number 1 loads its stored amount into the Text1 total box.
    EXPECT_EQ(tela->Text1->text(), "35,00");
    // An amount left in "R$" is no line of the voucher: said, and nothing stored.
    tela->txtvalor->setText("99,00");
    tela->TXTNOME->setEditText("ANA MARIA");
    tela->Toolbar1->press("Alterar");
    // Alterar refuses while an amount sits in the amount box and stores nothing, so the name stays
    // as it was.
    EXPECT_EQ(prompter.texts(), QStringList{"Há uma linha digitada que não está no vale: inclua-a com a seta verde (o "
                                            "Total passa a contá-la) ou apague o valor e a conta antes de alterar."});
    EXPECT_EQ(vale("1")["nome"], "ANA");
    tela->txtvalor->clear();
    tela->txtreferente->setText("ALMOÇO E JANTAR");
    tela->Toolbar1->press("Alterar");
    // With the amount box empty the change goes through after confirmation; note the two spaces on
    // each side of the dash.
    EXPECT_EQ(prompter.lastText(), "Confirma a Alteração da Ficha  -  1  ?");
    // The total box still shows the loaded 35,00, and that is what is stored.
    EXPECT_EQ(vale("1")["Text1"], "35,00");
    EXPECT_EQ(vale("1")["nome"], "ANA MARIA");
    EXPECT_EQ(vale("1")["referente"], "ALMOÇO E JANTAR");
    // The total typed is stored as an amount, with words made from it.
    tela->Text1->clear();
    typeText(tela->Text1, "40");
    tela->Text2->setText("CEM REAIS");
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(vale("1")["Text1"], "40,00");
    // Typing "40" into the total stores 40,00, and Text2 is rebuilt from that amount, so "CEM
    // REAIS" typed into the words box is discarded.
    EXPECT_EQ(vale("1")["Text2"], "QUARENTA REAIS ");

    prompter.clear();
    tela->txtficha->setEditText("9");
    tela->Toolbar1->press("Excluir");
    // Excluir with unknown number 9 shows this message and deletes nothing.
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    tela->txtficha->setEditText("1");
    tela->Toolbar1->press("Excluir");
    // Deleting number 1 empties the table.
    EXPECT_EQ(count("RecibosVale"), 0);
}

TEST_F(ValesTest, FoundByNumberWithItsChequeAndByNameWithoutTouchingTheLines)
{
    addConta("010101", "OFERTAS");
    income::incluirNumerado(income::kTabelaVales, {{"nome", "ANA"}, {"Text1", "10,00"}, {"VENCIMENTO", "01/02/2026"}});
    // Voucher 2 is paid by cheque 77; vouchers 1 and 3 share a payee name.
    income::incluirNumerado(income::kTabelaVales,
                            {{"nome", "BIA"}, {"Text1", "20,00"}, {"FORMA", "Cheque"}, {"NcheQue", "77"}});
    income::incluirNumerado(income::kTabelaVales, {{"nome", "ANA"}, {"Text1", "30,00"}});
    abrirVale();
    // A line entered before the lookups, to show that loading a voucher leaves the line grid
    // alone.
    linha("010101", "Oferta", "5");
    tela->txtficha->dropDown();
    ASSERT_TRUE(tela->txtficha->choose("2"));
    // A stored FORMA of "Cheque" shows the cheque panel with the stored number.
    EXPECT_TRUE(tela->chequeVisivel());
    EXPECT_EQ(tela->txtncheque->text(), "77");
    EXPECT_EQ(tela->TXTNOME->currentText(), "BIA");
    EXPECT_EQ(coluna(3), QStringList{"Oferta"});

    tela->TXTNOME->dropDown();
    ASSERT_TRUE(tela->TXTNOME->choose("ANA"));
    // Of the two vouchers with that name, number 1 is loaded, with its amount and due date.
    EXPECT_EQ(tela->txtficha->currentText(), "1");
    EXPECT_EQ(tela->Text1->text(), "10,00");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "01/02/2026");
    // Neither lookup shows a message.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(ValesTest, APayeeChoiceMovesNoFocusAndTheNameBoxOpensNoPendingVouchers)
{
    // The pending-vouchers screen is swapped for a bare Screen, so the test only has to see
    // whether it was loaded.
    ScreenRegistry::instance().overrideFactory("FRMVALESPENDENTES",
                                               [] { return new Screen("FRMVALESPENDENTES", "vales"); });
    addMembro("7", "ANA");
    abrirVale();
    tela->activateWindow();
    tela->txtreferente->setFocus();
    QApplication::processEvents();
    tela->txtmembro->dropDown();
    ASSERT_TRUE(tela->txtmembro->choose("ANA"));
    EXPECT_EQ(tela->TXTNOME->currentText(), "ANA");
    // Choosing a member fills the name box and leaves focus where it was, in the purpose box.
    EXPECT_EQ(QApplication::focusWidget(), tela->txtreferente);
    tela->TXTNOME->setFocus();
    QApplication::processEvents();
    // Focusing the name box does not load the pending-vouchers screen.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("FRMVALESPENDENTES"));

    // Enter in the purpose box moves on: the add-line button is no longer the default there.
    tela->txtvalor->setFocus();
    QApplication::processEvents();
    // The add-line button is the default only while the amount box has focus.
    EXPECT_TRUE(tela->cmdcaditem->isDefault());
    tela->txtreferente->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(tela->cmdcaditem->isDefault());
}

TEST_F(ValesTest, TheSlipComesOutAfterTheSaveByteForByte)
{
    abrirVale();
    // A name with an apostrophe and double quotes, and below it a purpose with a CJK character, so
    // the slip's byte encoding is exercised.
    tela->TXTNOME->setEditText("D'ÁVILA \"ZÉ\"");
    tela->txtrg->setText("RG-1");
    tela->txtcic->setText("CIC-1");
    tela->txtvencimento->setMaskedText("05/03/2010");
    tela->txtreferente->setText(QString::fromUtf8("ALMOÇO 中"));
    tela->txtvalor->setText("35,00");
    salvar();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "GENERICO");
    // The expected slip is read from the source tree, found through the ORVELA_SOURCE_DIR
    // environment variable.
    QFile esperado(qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/tests/income/dados/vale.txt");
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QByteArray e = esperado.readAll();
    EXPECT_EQ(shares.jobs[0].data, e);
    // The slip has 25 lines, each ending in CR LF, matching the 25 entries of linhasDoVale.
    EXPECT_EQ(shares.jobs[0].data.count("\r\n"), 25);
    // The row keeps the purpose exactly as typed, CJK character included.
    EXPECT_EQ(vale("1")["referente"], QString::fromUtf8("ALMOÇO 中"));
}

TEST_F(ValesTest, TheChurchNameIsCentredHalvesToEven)
{
    const struct {
        const char* igreja;
        int brancos;
    } casos[] = {{"ABCD", 18}, {"ABCDE", 18}, {"ABCDEFG", 16}, {"ABCDEFGHI", 16}, {"", 20}};
    for (const auto& c : casos) {
        income::ValeImpresso v;
        v.igreja = c.igreja;
        // linhasDoVale builds the 25 slip lines from a ValeImpresso, with the church name on index
        // 1.
        const QStringList l = income::linhasDoVale(v);
        ASSERT_EQ(l.size(), 25);
        EXPECT_EQ(l[1], QString(c.brancos, ' ') + c.igreja) << c.igreja;
    }
    // The screen prints the church_name setting; "SEDE" has four letters, so it gets 18 spaces
    // like "ABCD".
    Settings::instance().set("church_name", "SEDE");
    abrirVale();
    tela->txtvalor->setText("1,00");
    salvar();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_TRUE(shares.jobs[0].data.contains("\r\n" + QByteArray(18, ' ') + "SEDE\r\n"));
    // Clearing the override keeps the church name from reaching later tests.
    Settings::instance().clearOverrides();
}

TEST_F(ValesTest, ASlipThatCannotBePrintedIsSaidAndMayBeTriedAgain)
{
    ShareRecusada recusada;
    recusada.depois = &shares;
    // From here every print goes through the refusing share; the last line puts shares back.
    RawOutput::install(&recusada);
    // The first round answers yes to the retry question, the second answers no.
    for (int resposta : {AnswerYes, AnswerNo}) {
        abrirVale();
        tela->txtvalor->setText("35,00");
        // One refusal: the first attempt fails, and with yes the second attempt reaches shares.
        recusada.recusas = 1;
        shares.jobs.clear();
        prompter.clear();
        // The first answer confirms the inclusion, the second answers the retry question.
        prompter.answers = {AnswerYes, resposta};
        tela->Toolbar1->press("Salvar");
        // The second round stores voucher 2, because the first round's voucher stays.
        const QString numero = resposta == AnswerYes ? "1" : "2";
        ASSERT_EQ(prompter.calls.size(), 2u);
        EXPECT_EQ(prompter.calls[1].text, "Vale " + numero +
                                              " gravado, mas não impresso: Não foi possível imprimir em GENERICO: "
                                              "sem papel. Imprimir de novo?");
        EXPECT_EQ(prompter.calls[1].title, "VovedOzarev");
        EXPECT_EQ(prompter.calls[1].buttons, Buttons::YesNo);
        // Yes prints once more; no leaves no job at all.
        EXPECT_EQ(shares.jobs.size(), resposta == AnswerYes ? 1u : 0u);
        // Stored once, and the screen cleared either way.
        EXPECT_EQ(count("RecibosVale"), numero.toInt());
        EXPECT_EQ(tela->txtficha->currentText(), "");
        EXPECT_EQ(tela->txtvalor->text(), "");
    }
    RawOutput::install(&shares);
}

TEST_F(ValesTest, BadAmountsAndDatesAreRefused)
{
    income::incluirNumerado(income::kTabelaVales, {{"nome", "ANA"}, {"VENCIMENTO", "10/10/2026"}});
    abrirVale();
    tela->txtvalor->setText("abc");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    // Non-numeric text is refused as it is set, and the box is emptied.
    EXPECT_EQ(tela->txtvalor->text(), "");
    // Half typed, the amount is refused by the save.
    tela->txtvalor->setText("35.");
    prompter.clear();
    tela->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    tela->txtvalor->setText("35");
    // Both Salvar and Alterar, with an impossible date and with an empty mask, give the same
    // refusal; Ficha 1 gives Alterar a stored voucher to act on.
    for (const char* tecla : {"Salvar", "Alterar"})
        for (const char* data : {"31/02/2026", "__/__/____"}) {
            tela->txtficha->setEditText("1");
            prompter.clear();
            tela->txtvencimento->setMaskedText(data);
            tela->Toolbar1->press(tecla);
            EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."}) << tecla << data;
        }
    EXPECT_EQ(count("RecibosVale"), 1);
    // The stored voucher keeps its date, no row is added, and no slip is printed.
    EXPECT_EQ(vale("1")["VENCIMENTO"], "10/10/2026");
    EXPECT_TRUE(shares.jobs.empty());
}

TEST_F(ValesTest, LongTextsAreStoredAndPrintedAsTheyStand)
{
    abrirVale();
    // 2000 copies of Á followed by an apostrophe and SQL text.
    const QString longo = QString(2000, QChar(0x00C1)) + "'; DROP TABLE RecibosVale; --";
    tela->TXTNOME->setEditText(longo);
    tela->txtreferente->setText(longo);
    tela->txtvalor->setText("1,00");
    salvar();
    // The name and the purpose come back from the row unchanged, apostrophe included.
    EXPECT_EQ(vale("1")["nome"], longo);
    EXPECT_EQ(vale("1")["referente"], longo);
    ASSERT_EQ(shares.jobs.size(), 1u);
    // Each Á reaches the slip as the single byte 0xC1, and none of the 2000 is cut off.
    EXPECT_TRUE(shares.jobs[0].data.contains("NOME: " + QByteArray(2000, char(0xC1)) + "'; DROP TABLE"));
}

TEST_F(ValesTest, F4WritesThePickIntoTheVoucherAndF9ShowsTheChequePrinter)
{
    addConta("010101", "OFERTAS", "Entrada", 1);
    abrirVale();
    tecla(tela->txtreferente, Qt::Key_F4);
    // F4 in the purpose box opens the account picker as a visible screen.
    auto* picker = qobject_cast<FrmPlanoDeContas*>(ScreenRegistry::instance().loaded("frmplanodecontas"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->Grid1->rowCount(), 1);
    picker->escolher(0);
    // Choosing row 0 writes the picked account into the voucher's boxes, and no receipt screen is
    // loaded for it.
    EXPECT_EQ(conta(), (QStringList{"010101", "OFERTAS", "Entrada", "1"}));
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmrecibos"));

    // F9 opens the cheque printer screen without a modal dialog.
    tecla(tela->txtreferente, Qt::Key_F9);
    QWidget* impressora = ScreenRegistry::instance().loaded("frmIMPRESSAO5");
    ASSERT_NE(impressora, nullptr);
    EXPECT_TRUE(impressora->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(ValesTest, TheChequeKeyShowsThePanelWithTheVouchersBoxes)
{
    abrirVale();
    typeText(tela->TXTNOME, "ANA");
    typeText(tela->txtvalor, "2,00");
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    EXPECT_TRUE(tela->chequeVisivel());
    // Choosing Cheque shows the panel with the cheque counter's next number, 1 on a fresh file.
    EXPECT_EQ(tela->txtncheque->text(), "1");
    QAction* cheque = tela->Toolbar1->action("Cheque");
    // On this screen the Cheque action is labelled Vales.
    EXPECT_EQ(cheque->text(), "Vales");
    EXPECT_EQ(cheque->toolTip(), "Vales");
    // Navigation, totals and history actions are disabled on the voucher screen.
    for (const char* k : {"Localizar", "Proximo", "Anterior", "Total", "Carteira", "Historico"})
        EXPECT_FALSE(tela->Toolbar1->action(k)->isEnabled()) << k;
    // Values the cheque panel is expected to copy: number, amount, name and date.
    tela->txtficha->setEditText("5");
    tela->Text1->setText("2,00");
    tela->TXTNOME->setEditText("ANA");
    tela->txtvencimento->setMaskedText("06/03/2007");
    QApplication::setActiveWindow(tela);
    tela->Toolbar1->press("Cheque");
    auto* painel = qobject_cast<FrmCupom*>(ScreenRegistry::instance().loaded("frmcupom"));
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(painel->cheque->txtrecibo->text(), "5");
    // The panel shows the amount in parentheses and copies the number and the name as they are.
    EXPECT_EQ(painel->cheque->TXTVALOR->text(), "(2,00)");
    EXPECT_EQ(painel->cheque->TXTNOMECHEQUE->text(), "ANA");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmrecibos"));
    // Relatorio opens frmrelreciboZervo as a visible screen, again with no modal dialog.
    tela->Toolbar1->press("Relatorio");
    QWidget* impressao = ScreenRegistry::instance().loaded("frmrelreciboZervo");
    ASSERT_NE(impressao, nullptr);
    EXPECT_TRUE(impressao->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(ValesTest, AVoucherIsCountedAmongThePayeesPendingVouchers)
{
    abrirVale();
    tela->TXTNOME->setEditText("ANA");
    tela->txtreferente->setText("ALMOCO");
    tela->txtvalor->setText("35,00");
    salvar();
    tela->close();

    // abrir reloads tela as the fixture's own screen; typing the same name there gives the
    // pending-vouchers screen a payee to look up.
    abrir();
    tela->TXTNOME->setEditText("ANA");
    ScreenRegistry::instance().show("FRMVALESPENDENTES", ShowMode::Modeless);
    auto* v = screenAs<FrmValesPendentes>("FRMVALESPENDENTES");
    // One row per payee, with the voucher's amount shown as "R$ 35,00".
    ASSERT_EQ(v->DBGrid2->rowCount(), 1);
    EXPECT_EQ(v->DBGrid2->item(0, 0)->text(), "ANA");
    EXPECT_EQ(v->DBGrid2->item(0, 1)->text(), "R$ 35,00");
}

TEST_F(ValesTest, TheMainWindowOpensTheFourEntriesWithoutARight)
{
    auto* main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    ASSERT_NE(main, nullptr);
    // Each entry pairs the menu path, with its & accelerators, with the screen it should load.
    const std::pair<const char*, const char*> entradas[] = {
        {"&Tesouraria > &Vales", "frmvale"},
        {"&Tesouraria > &Lançamentos Contábeis Saída", "frmcontabil"},
        {"&Tesouraria > &Lançamentos Contábeis Entrada", "frmcontabil2"},
        {"&Tesouraria > &Caixa", "frmcaixageral"}};
    for (const auto& [entrada, nome] : entradas) {
        QAction* a = main->menuEntry(QString::fromUtf8(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        // Logged in without any right granted, each entry must still be enabled and open its
        // screen.
        EXPECT_TRUE(a->isEnabled()) << entrada;
        a->trigger();
        QWidget* w = ScreenRegistry::instance().loaded(nome);
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible()) << nome;
        // Each screen is closed before the next entry is triggered.
        w->close();
    }
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_TRUE(prompter.calls.empty());
}

namespace {
class ValesAntigos : public OrvelaTest {
protected:
    // Drops the schema-folder override even when the test fails, so later tests build from the
    // full scripts.
    void TearDown() override
    {
        db::overrideSchemaFolder(DataFile::Main, {});
        OrvelaTest::TearDown();
    }
};
} // namespace

TEST_F(ValesAntigos, VouchersStoredBeforeTheirNumberBecameANumberKeepTheirRows)
{
    // Only the scripts whose file names sort before 059_vales.sql are copied, giving RecibosVale
    // as it stood before that script.
    const QString antes = QDir(dataRoot()).filePath("schema-main");
    QDir().mkpath(antes);
    for (const QString& f : db::schemaFiles(DataFile::Main))
        if (QFileInfo(f).fileName() < "059_vales.sql") QFile::copy(f, QDir(antes).filePath(QFileInfo(f).fileName()));
    startFromSchemaFolder(DataFile::Main, antes);
    // One row has a numeric Sistema and a NULL FORMA; the other has a non-numeric Sistema and is
    // paid by cheque.
    db::execute(DataFile::Main, "INSERT INTO RecibosVale (Sistema, Ficha, nome, Text1, FORMA) VALUES "
                                "('7', '7', 'ANA', '35,00', NULL), ('x', 'x', 'BIA', '1,00', 'Cheque')");
    // With every connection closed and the override gone, the next access opens the same file with
    // the full scripts, running 059 over these rows.
    db::closeAll();
    db::overrideSchemaFolder(DataFile::Main, {});
    // Because || with a NULL gives NULL, these strings show that FORMA, banco and NcheQue now hold
    // empty text, even where FORMA was NULL. COALESCE shows that Sistema "x" became null while "7"
    // was kept.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT COALESCE(CAST(Sistema AS TEXT), '-') || '|' || Ficha || '|' || nome "
                                          "|| '|' || FORMA || '|' || banco || '|' || NcheQue FROM RecibosVale "
                                          "ORDER BY rowid"),
              (QStringList{"7|7|ANA|||", "-|x|BIA|Cheque||"}));
    // resumoDosVales sums a payee's vouchers: 35,00 for the older row.
    EXPECT_EQ(income::resumoDosVales("ANA").value(0).soma, "R$ 35,00");
    // The next number is the largest valid Sistema plus one, 7 + 1 = 8; the row whose number
    // became null does not count.
    EXPECT_EQ(income::proximoNumero(income::kTabelaVales), 8);
}
