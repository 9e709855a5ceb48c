/*
 * Exercises the payroll screen FrmFolha through the test fixture. The fixture captures raw print
 * jobs in shares.jobs, report runs in reports.runs, messages in prompter and modal screens in
 * modal. Each test drives the screen's boxes and buttons as a user would, then checks those
 * captures and the rows in the main data file. Folha2Test opens the screen logged in as a user,
 * and its helpers either write cards straight into the folha table or fill the boxes of a loaded
 * card. PagaSemSairTest runs each case twice, once leaving the typed box and once not, and
 * requires both snapshots to be identical.
 */
#include "common/cheques.h"
#include "common/extenso.h"
#include "fiscal/frmfolha.h"
#include "fiscal/frmfolhabanco.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "common/trataerro.h"
#include "platform/print/rawprinter.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

namespace orv::test {
namespace {

// A share that refuses every job.
class ShareRecusa : public RawOutput {
public:
    // Throws as soon as delivery starts, so nothing reaches the capture. The screen is expected to
    // show this as "482-" followed by the text, and to record neither a cheque nor a number.
    void deliver(const QString&, const QByteArray&) override { throw Error(482, "Não foi possível imprimir: offline"); }
};
// A share that takes the job while another screen takes the next cheque number.
class ShareConcorrente : public CapturingRawOutput {
public:
    // Takes a cheque number through proximoCheque before passing the job on. A number is thus
    // consumed between the screen's print and its record, and the test expects the record to take
    // the number after it.
    void deliver(const QString& share, const QByteArray& data) override
    {
        proximoCheque();
        CapturingRawOutput::deliver(share, data);
    }
};

// Each test starts logged in as ANA, who holds only the folha right, with FRMFOLHA shown and
// active. Pending events are processed first, so simulated clicks, keys and focus moves behave as
// they would for a user.
class Folha2Test : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"folha"});
        loginAs("ANA");
        tela = screenAs<FrmFolha>("FRMFOLHA");
        tela->show();
        tela->activateWindow();
        // Lets the show and the activation take effect before the first simulated click or key.
        QApplication::processEvents();
    }
    // A card: number, name, sheet code, bank, account, amounts as text.
    void cartao(qint64 n, const QString& nome, const QString& codfolha2, const QVariant& banco, const QVariant& conta,
                const QString& subsidio, const QString& conducao, const QString& vale, const QString& dizimo,
                const QString& adiantamento, const QString& total)
    {
        // Writes a card straight into the table, bypassing the screen. CODFOLHA is the number as
        // text and CODFOLHANUM the number itself. AGENCIA and the sheet are fixed, and numcheque
        // starts at 77 so a later check can tell that no cheque touched the card.
        // contacontabildesc is null when conta is null, and otherwise "SALARIOS, GERAIS", whose
        // comma the export test relies on.
        db::execute(DataFile::Main,
                    "INSERT INTO folha (CODFOLHA, CODFOLHANUM, nome, folha, CODFOLHA2, banco, AGENCIA, conta, "
                    "contacontabil, contacontabildesc, SUBSIDIO, CONDUCAO, VALE, DIZIMO, Adiantamento, Total, "
                    "numcheque) VALUES (?, ?, ?, 'FUNCIONARIOS', ?, ?, '0001', '123-4', ?, ?, ?, ?, ?, ?, ?, ?, 77)",
                    {QString::number(n), n, nome, codfolha2, banco, conta,
                     conta.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant("SALARIOS, GERAIS"), subsidio,
                     conducao, vale, dizimo, adiantamento, total});
    }
    // The boxes of a loaded card of 530,00 for "JOÃO DA SILVA", reference 05/03/2010.
    void cartaoNaTela(const QString& total = "530,00")
    {
        // Sets the boxes directly, with no focus changes, so none of the pay working-out runs. The
        // words are given as plain text, not derived from the total.
        tela->TXTCODFOLHA->setText("1");
        tela->TXTNOME->setEditText("JOÃO DA SILVA");
        tela->TXTTOTAL->setText(total);
        tela->TXTEXTENSO->setText("QUINHENTOS E TRINTA REAIS ");
        tela->txtreferente->setMaskedText("05/03/2010");
    }
    static QString hojePorExtenso()
    {
        // The pattern keeps runs of spaces between the day, the month name and the year. Both the
        // cheque's city line and TXTREFERENTE3 are expected to hold this same string.
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), "dd    MMMM     yyyy");
    }
    // Reads the CHEQUE row whose NCHEQUE equals the given number.
    StoredRow cheque(const QString& numero) { return storedRow(DataFile::Main, "CHEQUE", "NCHEQUE", numero); }
    static void escolherNaLista(SortedCombo* lista, const QString& texto)
    {
        // Opens the list before choosing, so the pick goes through the same path as a user's. An
        // entry that is not in the list fails the calling test.
        lista->dropDown();
        ASSERT_TRUE(lista->choose(texto)) << texto.toStdString();
    }
    FrmFolha* tela = nullptr;
};

TEST_F(Folha2Test, TheChequeIsPrintedInThePayrollsLayout)
{
    // TEXT1 holds "X-X" followed by 26 repeats of "-X", so 3 + 52 = 55 characters; it is printed
    // on the cheque's fourth line.
    EXPECT_EQ(tela->TEXT1->text(), QString("X-X").repeated(1) + QString("-X").repeated(26));
    EXPECT_EQ(tela->TEXT1->text().size(), 55);
    EXPECT_EQ(tela->Text2->text(), "SAO PAULO");
    cartaoNaTela();
    tela->Command17->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
    // Forty spaces make up each blank line of the layout.
    const QString b40(40, ' ');
    // The expected job, line by line: the amount after 56 spaces; a blank line; the words after 12
    // spaces; TEXT1 after 7; a blank line; the payee's name in Latin-1 after 7; the city after 37
    // spaces, then two spaces and today's date; a blank line; a line of two control bytes; and
    // finally nine blank lines.
    QByteArray esperado = QByteArray(56, ' ') + "530,00\r\n" + b40.toLatin1() + "\r\n" + QByteArray(12, ' ') +
                          "QUINHENTOS E TRINTA REAIS \r\n" + QByteArray(7, ' ') + tela->TEXT1->text().toLatin1() +
                          "\r\n" + b40.toLatin1() + "\r\n" + QByteArray(7, ' ') + "JO\xC3O DA SILVA\r\n" +
                          QByteArray(37, ' ') + "SAO PAULO  " + hojePorExtenso().toLatin1() + "\r\n" + b40.toLatin1() +
                          "\r\n\x02\x02\r\n";
    for (int i = 0; i < 9; ++i) esperado += b40.toLatin1() + "\r\n";
    EXPECT_EQ(shares.jobs[0].data, esperado);
    // Eight lines before the control line, the control line itself, and nine blank lines make 18
    // line ends.
    EXPECT_EQ(shares.jobs[0].data.count("\r\n"), 18);
    EXPECT_EQ(tela->TXTREFERENTE3->text(), hojePorExtenso());
    EXPECT_EQ(tela->TXTDATAHOJE->date(), QDate::currentDate());

    // The cheque printer's layout of the same values: a blank line first and eight last.
    const Cheque c{"1", "", "530,00", "X", "JOÃO", "F", "SAO PAULO", "hoje", {}, {}};
    // Drop the payroll layout's last line and put a blank line in front, and you get the receipt
    // layout. Both therefore print the same number of lines, with the receipt's content one row
    // lower.
    QStringList folha = linhasDoCheque(c, kChequeDaFolha);
    const QStringList recibo = linhasDoCheque(c, kChequeDoRecibo);
    folha.removeLast();
    EXPECT_EQ(recibo, QStringList{b40} + folha);

    // The amount starts at column 57 whatever its length.
    for (const QString v : {"5,00", "530,00", "1.234.567,89"}) {
        // Each press is checked on its own. Only the first line, up to its first CRLF, is
        // compared, so the unchanged words in TXTEXTENSO play no part here.
        shares.jobs.clear();
        tela->TXTTOTAL->setText(v);
        tela->Command17->click();
        ASSERT_EQ(shares.jobs.size(), 1u);
        const QByteArray l1 = shares.jobs[0].data.left(shares.jobs[0].data.indexOf("\r\n"));
        EXPECT_EQ(l1, QByteArray(56, ' ') + v.toLatin1());
    }
}

// A new installation: a fresh data root, no receipt ever issued, so the cheque-number counter is
// empty; the card filled, saved and loaded again as the treasurer does it.
TEST_F(Folha2Test, TheFirstChequeOfANewInstallationTakesNumberOneIsPrintedAndRecorded)
{
    // Both tables start empty, so the number the screen takes comes from an empty counter.
    ASSERT_EQ(rowCount(DataFile::Main, "numcheque"), 0);
    ASSERT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    userClick(tela->TXTNOME);
    userTypes(tela, "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    escolherNaLista(tela->TXTFOLHA, "FUNCIONARIOS");
    escolherNaLista(tela->TXTBANCO, "Bradesco");
    userClick(tela->TXTSUBSIDIO);
    userTypes(tela, "1.000,00");
    userClick(tela->Text5); // the pay is worked out as the focus moves on
    userClick(tela->TXTTOTAL);
    // On leaving the subsidy box the pay is worked out: 1.000,00 less the 40 % advance (400,00)
    // and the 10 % tithe (100,00), with no conveyance or vouchers, gives 500,00.
    ASSERT_EQ(tela->TXTTOTAL->text(), "500,00");
    userClick(tela->txtreferente); // Folha Referente ao Mês
    // Typed into the masked date box as day, month and year, giving 05/12/2026. The cheque's
    // VENCIMENTO later holds it as 2026-12-05.
    userTypes(tela, "05122026");
    userClick(tela->cmdsalvar);
    // Saving asks one question that names the card number, 1 for the first card, and then stores
    // the row.
    ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    ASSERT_EQ(rowCount(DataFile::Main, "folha"), 1);

    // Loaded from Nome: she is not in the ministers' register, which the look-up of her minister's
    // codes says as the card is shown; the cheque is another matter.
    prompter.clear();
    // Picking the name loads the card. The missing-minister look-up is the only message this
    // raises.
    escolherNaLista(tela->TXTNOME, "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    prompter.clear();
    userClick(tela->Command17); // CHEQUE
    // Printing the cheque itself raises no message at all.
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(tela->txtnumcheque->text(), "1");
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
    EXPECT_TRUE(shares.jobs[0].data.startsWith(QByteArray(56, ' ') + "500,00\r\n"));
    EXPECT_TRUE(shares.jobs[0].data.contains("MARIA APARECIDA DE JESUS CONCEI\xC7\xC3O DOS SANTOS FERREIRA"));
    // The counter table now holds exactly one number, the 1 that the cheque took.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT numcheque FROM numcheque"), QStringList{"1"});
    const StoredRow c = cheque("1");
    EXPECT_EQ(c["Valor"], "500,00");
    EXPECT_EQ(c["NOMECHEQUE"], QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA"));
    EXPECT_EQ(c["recibo"], "FOLHA");
    EXPECT_EQ(c["VENCIMENTO"], "2026-12-05");
    // The card keeps the number of the cheque printed for it.
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "1");
}

TEST_F(Folha2Test, EachChequeIsRecordedWithTheNextNumber)
{
    cartao(1, "JOÃO DA SILVA", "2", "Bradesco", "020101", "500,00", "50,00", "20,00", "50,00", "0,00", "530,00");
    cartaoNaTela();
    tela->Command17->click();
    // The first number from an empty counter is 1. It is shown on the screen, stored as the
    // largest value in numcheque, and copied onto the card.
    EXPECT_EQ(tela->txtnumcheque->text(), "1");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT MAX(numcheque) FROM numcheque").toLongLong(), 1);
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "1");
    StoredRow r = cheque("1");
    EXPECT_EQ(r["NCHEQUEnum"], "1");
    EXPECT_EQ(r["recibo"], "FOLHA");
    // The record takes the reference 05/03/2010 as 2010-03-05, Text2's city, today's date in
    // words, FOLHA as its source and an empty usuario.
    EXPECT_EQ(r["usuario"], "");
    EXPECT_EQ(r["VENCIMENTO"], "2010-03-05");
    EXPECT_EQ(r["Valor"], "530,00");
    EXPECT_EQ(r["NOMECHEQUE"], "JOÃO DA SILVA");
    EXPECT_EQ(r["Text2"], "SAO PAULO");
    EXPECT_EQ(r["Text3"], hojePorExtenso());
    EXPECT_TRUE(prompter.calls.empty());

    // A second press prints and records a second cheque.
    tela->Command17->click();
    // The second press takes number 2. The card then holds the latest number, and two CHEQUE rows
    // exist.
    EXPECT_EQ(tela->txtnumcheque->text(), "2");
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 2);
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "2");

    // A number taken elsewhere while the cheque prints: the record takes the next one.
    ShareConcorrente concorrente;
    // Installed for this one press only. The fixture's capture is put back straight afterwards, so
    // later checks read shares again.
    RawOutput::install(&concorrente);
    tela->Command17->click();
    RawOutput::install(&shares);
    // proximoCheque took number 3 during delivery, so the record and the box take 4, and row 3
    // carries no FOLHA source.
    EXPECT_EQ(tela->txtnumcheque->text(), "4");
    EXPECT_EQ(cheque("4")["recibo"], "FOLHA");
    EXPECT_EQ(cheque("3")["recibo"], "");
}

TEST_F(Folha2Test, AFailingShareOrAClearedScreenMakesNoCheque)
{
    // A card of 1,00 for ANA is stored, but the screen's boxes come from cartaoNaTela: 530,00 for
    // JOÃO DA SILVA.
    cartao(1, "ANA", "2", "HSBC", "020101", "1,00", "", "", "", "", "1,00");
    cartaoNaTela();
    ShareRecusa recusa;
    RawOutput::install(&recusa);
    tela->Command17->click();
    RawOutput::install(&shares);
    // The error's number and its text are joined by a hyphen into a single message.
    EXPECT_EQ(prompter.texts(), QStringList{"482-Não foi possível imprimir: offline"});
    // A failure at delivery leaves no cheque row, uses no number, and leaves the amount box as it
    // was.
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), 0);
    EXPECT_EQ(tela->TXTTOTAL->text(), "530,00");

    // Cleared but for the payroll's month, which clearing keeps: no amount, no payee, no cheque.
    tela->novo();
    // The shown number is kept so the loop can check that no refused press moves it.
    const QString numero = tela->txtnumcheque->text();
    // Empty and zero amounts are refused for the value. A valid 1,00 is then refused for the
    // payee, because the cleared name box is empty, so the amount is checked before the payee.
    for (const auto& [total, mensagem] :
         {std::pair{"", "Informe o valor do cheque."}, std::pair{"0,00", "Informe o valor do cheque."},
          std::pair{"1,00", "Informe o favorecido do cheque."}}) {
        prompter.clear();
        tela->TXTTOTAL->setText(total);
        tela->Command17->click();
        EXPECT_EQ(prompter.texts(), QStringList{mensagem}) << total;
        // Each refusal is a warning titled Advertência.
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(tela->TXTNOME->currentText(), "");
        EXPECT_EQ(tela->txtnumcheque->text(), numero);
    }
    EXPECT_TRUE(shares.jobs.empty());
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), 0);
    // The card keeps the 77 that cartao wrote, because no cheque stamped it.
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "77");
}

TEST_F(Folha2Test, AChequeThatCannotBeRecordedLeavesTheBoxesAsTheUserLeftThem)
{
    // From here every insert into CHEQUE fails, while printing still works.
    refuseInserts(DataFile::Main, "CHEQUE");
    // A card typed but for its words, its city emptied: the cheque prints, its record fails.
    tela->txtreferente->setMaskedText("05/03/2010");
    userClick(tela->TXTNOME);
    userTypes(tela, "PEDRO");
    tela->Text2->clear();
    userClick(tela->TXTTOTAL); // the total worked out, then typed over
    tela->TXTTOTAL->selectAll();
    userTypes(tela, "1.234,56");
    // Snapshots every box's text before the press. Afterwards only the three entries set below may
    // differ.
    QMap<QString, QString> antes = boxTexts(tela);
    userClick(tela->Command17); // CHEQUE
    // One message is shown and one job is printed, yet no CHEQUE row exists.
    EXPECT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    // No "." is left in the empty box; the cheque's number, date and words are the screen's own.
    antes["txtnumcheque"] = "1";
    antes["TXTREFERENTE3"] = hojePorExtenso();
    // The words are worked out again from the typed 1.234,56 by Extenso, replacing whatever the
    // earlier working-out had left.
    antes["TXTEXTENSO"] = Extenso("1.234,56");
    // Any other box that differs from the snapshot, including the emptied Text2, is listed and
    // fails the test.
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
}

TEST_F(Folha2Test, TheListingsOfTheSheetAndOfTheBanks)
{
    // With no sheet code typed, both listing buttons warn, send focus to TXTFOLHA, and run no
    // report.
    for (QPushButton* b : {tela->Command15, tela->Command16}) {
        prompter.clear();
        b->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Opção."});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_TRUE(tela->TXTFOLHA->hasFocus());
    }
    EXPECT_TRUE(reports.runs.empty());
    // A code that is no number names no option: the same message, nothing printed.
    tela->TXTFOLHA->setEditText("FUNCIONARIOS");
    // A TXTCODFOLHA2 entry that is not a plain number gets the same warning and runs nothing, so
    // its text never reaches a selection formula.
    for (const QString& hostil : {QStringLiteral("'; DROP TABLE membros; --"),
                                  QStringLiteral("1 or {folha.codfolha2}>0"), QStringLiteral("3\" or \"1\"=\"1")}) {
        prompter.clear();
        tela->TXTCODFOLHA2->clear();
        typeText(tela->TXTCODFOLHA2, hostil);
        tela->Command15->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Opção."});
    }
    EXPECT_TRUE(reports.runs.empty());
    // With code 3 and reference 05/03/2010, both buttons run. The date is written in words into
    // txtreferente2, and each report gets the same codfolha2 test, written twice and joined by
    // and.
    tela->TXTCODFOLHA2->setText("3");
    tela->txtreferente->setMaskedText("05/03/2010");
    tela->Command15->click();
    tela->Command16->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(tela->txtreferente2->text(), "05 de março de 2010");
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\RelreciboZERVOfolha.rpt");
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\orvelarel\\RELFOLHABRADESCO.rpt");
    for (const ReportRun& r : reports.runs) {
        EXPECT_EQ(r.selectionFormula, "{folha.codfolha2}=3 and {folha.codfolha2}=3");
        EXPECT_EQ(r.windowTitle, "");
        EXPECT_EQ(r.destination, 0);
    }

    reports.runs.clear();
    // Each bank button runs its own report from the C:\orvelarel folder, titled FOLHA DE
    // PAGAMENTO, with no formula, to destination 0.
    const std::pair<const char*, const char*> listagens[] = {
        {"COMMAND1", "RELBRADESCO"},       {"CommandButton1", "RELHSBC"},    {"CommandButton2", "RELNOSSACAIXA"},
        {"CommandButton3", "RELCAIXA"},    {"CommandButton4", "RELBANESPA"}, {"CommandButton5", "RELBRASIL"},
        {"CommandButton6", "RELUNIBANCO"}, {"CommandButton7", "RELITAU"},    {"CommandButton8", "RELFOLHAGERAL"}};
    for (const auto& [botao, relatorio] : listagens) {
        auto* b = qobject_cast<QPushButton*>(findBox(tela, botao));
        ASSERT_NE(b, nullptr) << botao;
        b->click();
        ASSERT_FALSE(reports.runs.empty());
        EXPECT_EQ(reports.runs.back().reportFile, "C:\\orvelarel\\" + QString(relatorio) + ".rpt");
        EXPECT_EQ(reports.runs.back().windowTitle, "FOLHA DE PAGAMENTO");
        EXPECT_EQ(reports.runs.back().selectionFormula, "");
        EXPECT_EQ(reports.runs.back().destination, 0);
    }
    // Nine buttons give nine runs: each click adds exactly one.
    EXPECT_EQ(reports.runs.size(), 9u);
    reports.runs.clear();
    auto* check2 = qobject_cast<QCheckBox*>(findBox(tela, "Check2"));
    // Two clicks run two reports and leave the box unchecked. The second run is the Bradesco
    // receipts, titled RECIBOS DA FOLHA.
    check2->click();
    check2->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_FALSE(check2->isChecked());
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\orvelarel\\RELRECIBOBRADESCO.rpt");
    EXPECT_EQ(reports.runs[1].windowTitle, "RECIBOS DA FOLHA");
    // Of Check1 to Check16, only Check2 is enabled.
    for (int i = 1; i <= 16; ++i)
        if (i != 2) EXPECT_FALSE(findBox(tela, QString("Check%1").arg(i))->isEnabled()) << i;
    // The upper "GRADE": the empty grid screen, modal.
    tela->Command20->click();
    EXPECT_EQ(modal.shown, QStringList{"frmgradefolhacaixa"});
    // The grid screen opens with its export button disabled.
    auto* g = screenAs<FrmGradeFolhaCaixa>("frmgradefolhacaixa");
    EXPECT_EQ(g->windowTitle(), "Grade Livro Caixa");
    EXPECT_FALSE(g->Command1->isEnabled());
    EXPECT_EQ(g->Command1->text(), "EXPORTAR PARA LANÇAMENTO");
}

TEST_F(Folha2Test, TheBankViewsAndGrids)
{
    // Three cards on sheet 2, each with a different bank. The lower-case "bradesco" still puts ANA
    // in the Bradesco view.
    cartao(1, "ANA", "2", "bradesco", "020101", "1.000,00", "50,50", "20,00", "100,00", "300,00", "530,00");
    cartao(2, "BIA", "2", "HSBC", "020101", "10,00", "", "", "", "", "10,00");
    cartao(3, "CIA", "2", "Itaú", "020101", "1,00", "", "", "", "", "1,00");
    const std::pair<const char*, QStringList> visoes[] = {{"folhabancos", {"ANA", "BIA", "CIA"}},
                                                          {"folhaBRADESCOCHEQUE", {"ANA"}},
                                                          {"FOLHAHSBC", {"BIA"}},
                                                          {"FOLHAITAU", {"CIA"}},
                                                          {"FOLHABANESPA", {}},
                                                          {"FOLHACAIXA", {}}};
    // Each view lists the names for its bank, ordered by CODID. A bank with no card gives an empty
    // list.
    for (const auto& [visao, nomes] : visoes)
        EXPECT_EQ(firstColumn(DataFile::Main, QString("SELECT NOME FROM %1 ORDER BY CODID").arg(visao)), nomes)
            << visao;
    // ANA's figures: BRUTO is 1.000,00 + 50,50 = 1050,5; TOTALDESCONTOS is 20 + 100 + 300 = 420;
    // LIQUIDO is 530; the account 020101 reads as the number 20101; INSS is 0.
    db::Query ana(DataFile::Main, "SELECT BRUTO, TOTALDESCONTOS, LIQUIDO, CONTACONTABILORDEM, INSS FROM folhabancos "
                                  "WHERE CODID = 1");
    ana.exec();
    ASSERT_TRUE(ana.next());
    EXPECT_EQ(ana.value(0).toDouble(), 1050.5);
    EXPECT_EQ(ana.value(1).toDouble(), 420.0);
    EXPECT_EQ(ana.value(2).toDouble(), 530.0);
    EXPECT_EQ(ana.value(3).toDouble(), 20101.0);
    EXPECT_EQ(ana.value(4).toDouble(), 0.0);

    // Lets the Bradesco screen open as a modal without blocking the test.
    modal.on("FRMFOLHABRADESCO", [](QWidget*) {});
    findBox(tela, "Command2")->metaObject();
    qobject_cast<QPushButton*>(findBox(tela, "Command2"))->click();
    EXPECT_EQ(modal.shown, QStringList{"FRMFOLHABRADESCO"});
    // The Bradesco grid shows the view's 19 columns for ANA alone, with amounts in R$ currency
    // form, and allows no editing.
    auto* b = screenAs<FrmFolhaBanco>("FRMFOLHABRADESCO");
    EXPECT_EQ(b->windowTitle(), " FOLHA BRADESCO");
    QAbstractItemModel* m = b->DBGrid1->model();
    ASSERT_EQ(m->columnCount(), 19);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->headerData(15, Qt::Horizontal).toString(), "C/CeC/P");
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "CODID");
    EXPECT_EQ(m->index(0, 3).data().toString(), "ANA");
    EXPECT_EQ(m->index(0, 7).data().toString(), "R$ 1.050,50");
    EXPECT_EQ(m->index(0, 12).data().toString(), "R$ 530,00");
    EXPECT_EQ(b->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    const std::pair<const char*, const char*> titulos[] = {{"FRMFOLHAHSBC", " FOLHA HSBC"},
                                                           {"FRMFOLHANOSSACAIXA", " FOLHA NOSSA CAIXA"},
                                                           {"FRMFOLHACAIXA", " FOLHA CAIXA ECONOMICA FEDERAL"},
                                                           {"FRMFOLHABANESPA", " FOLHA BANESPA"},
                                                           {"FRMFOLHABRASIL", " FOLHA BANCO DO BRASIL"},
                                                           {"FRMFOLHAUNIBANCO", " FOLHA UNIBANCO"},
                                                           {"FRMFOLHAITAU", " FOLHA ITAU"}};
    // Each bank screen has its own title, which starts with a space. The Itaú grid shows only CIA.
    for (const auto& [nome, titulo] : titulos) EXPECT_EQ(screenAs<FrmFolhaBanco>(nome)->windowTitle(), titulo);
    EXPECT_EQ(screenAs<FrmFolhaBanco>("FRMFOLHAITAU")->DBGrid1->model()->rowCount(), 1);
}

TEST_F(Folha2Test, EveryPayrollReportGivesItsCards)
{
    // ANA and CIA are on sheet 3 and BIA on sheet 2. folharef's referente supplies the reference
    // text that receipts quote.
    cartao(1, "ANA", "3", "bradesco", "020101", "1.000,00", "50,50", "20,00", "100,00", "300,00", "530,00");
    cartao(2, "BIA", "2", "HSBC", "020101", "10,00", "", "", "", "", "10,00");
    cartao(3, "CIA", "3", "Itaú", "020101", "1,00", "", "", "", "", "1,00");
    db::execute(DataFile::Main, "UPDATE folharef SET referente = ?", {"05 de março de 2010"});
    const QString folha3 = "{folha.codfolha2}=3 and {folha.codfolha2}=3";
    // Each case gives a report file, its selection formula (none when empty), and the names it
    // must show, in order.
    const struct {
        const char* arquivo;
        QString formula;
        QStringList nomes;
    } casos[] = {{"RelreciboZERVOfolha", folha3, {"ANA", "CIA"}},
                 {"RELFOLHABRADESCO", folha3, {"ANA", "CIA"}},
                 {"RELRECIBOBRADESCO", {}, {"ANA"}},
                 {"RELBRADESCO", {}, {"ANA"}},
                 {"RELHSBC", {}, {"BIA"}},
                 {"RELNOSSACAIXA", {}, {}},
                 {"RELCAIXA", {}, {}},
                 {"RELBANESPA", {}, {}},
                 {"RELBRASIL", {}, {}},
                 {"RELUNIBANCO", {}, {}},
                 {"RELITAU", {}, {"CIA"}},
                 {"RELFOLHAGERAL", {}, {"ANA", "BIA", "CIA"}}};
    for (const auto& c : casos) {
        QStringList nomes;
        QList<QStringList> linhas;
        QStringList documento;
        // Guarded returns whether loading and running completed without throwing. On failure, its
        // message is left in the prompter and printed with the assertion.
        const bool ok = Guarded([&] {
            const auto p = report::Prepared::make(
                report::Definition::load("C:\\orvelarel\\" + QString(c.arquivo) + ".rpt"), c.formula);
            linhas = report::shownRows(p);
            documento = report::shownLines(p);
        });
        ASSERT_TRUE(ok) << c.arquivo << " " << prompter.lastText().toStdString();
        // A receipt says whose it is ("Eu, ANA, CPF ..."); a list has the name first.
        const bool recibo = QString(c.arquivo).contains("RECIBO", Qt::CaseInsensitive);
        if (recibo) {
            for (const QString& l : documento)
                if (l.startsWith("Eu, ")) nomes << l.mid(4).section(',', 0, 0);
        } else {
            // A list's names are the first column of each shown row.
            for (const QStringList& l : linhas) nomes << l.value(0);
        }
        EXPECT_EQ(nomes, c.nomes) << c.arquivo;
        // The Bradesco list row: name, sheet, agency, account, gross 1.050,50, deductions 420,00,
        // net 530,00.
        if (QString(c.arquivo) == "RELBRADESCO")
            EXPECT_EQ(linhas.value(0),
                      (QStringList{"ANA", "FUNCIONARIOS", "0001", "123-4", "1.050,50", "420,00", "530,00"}));
        // The sheet receipt spells the net in words and quotes the referente set above. Its first
        // row lists subsidy, conveyance, vouchers, tithe, advance and net as stored.
        if (QString(c.arquivo) == "RelreciboZERVOfolha") {
            EXPECT_TRUE(documento.contains("Eu, ANA, CPF ____________________, RG ____________________, recebi de "
                                           "IGREJA EVANGÉLICA - SEDE a importância líquida de R$ 530,00 "
                                           "(QUINHENTOS E TRINTA REAIS), referente a 05 de março de 2010, conforme "
                                           "discriminado abaixo."))
                << documento.join('\n').toStdString();
            EXPECT_EQ(linhas.value(0), (QStringList{"1.000,00", "50,50", "20,00", "100,00", "300,00", "530,00"}));
        }
    }
}

// A card saved with its account boxes empty stores "." in them; the export writes them empty, as it
// writes a field that holds nothing.
TEST_F(Folha2Test, TheExportWritesNothingForBoxesSavedEmpty)
{
    // A new card with only a name and a total; the queued Yes confirms the save.
    tela->TXTNOME->setEditText("MARIA");
    tela->TXTTOTAL->setText("530,00");
    prompter.answers = {AnswerYes};
    tela->cmdsalvar->click();
    ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    // The empty account box is stored as ".".
    ASSERT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["contacontabil"], ".");
    const QString arquivo = QDir(outputDir()).filePath("f.txt");
    prompter.clear();
    // The queued input is the file name that the save dialog returns.
    prompter.inputs = {arquivo};
    tela->Command19->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Total de Registros Exportados : 1"});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line holds the name, two empty account fields in place of the stored ".", the total with
    // a dot decimal and two places, a trailing empty field, and CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("MARIA,,,530.00,\r\n"));
}

TEST_F(Folha2Test, TheExportWritesTheCardsIntoTheChosenFile)
{
    const QString arquivo = QDir(outputDir()).filePath("f.txt");
    // An empty table: an empty file.
    prompter.inputs = {arquivo};
    // With no cards, the export still creates the file, empty, and reports 0 with no icon.
    tela->Command19->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Total de Registros Exportados : 0"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    QFile f(arquivo);
    ASSERT_TRUE(f.exists());
    EXPECT_EQ(f.size(), 0);

    // Cards with a comma in the name, a line break in the name, a total with one decimal place,
    // and finally a null account with an empty total.
    cartao(1, "SILVA, JOSÉ", "2", "HSBC", "020101", "", "", "", "", "", "530,00");
    cartao(2, "JOÃO\nPEDRO", "2", "HSBC", "020102", "", "", "", "", "", "1.234,5");
    cartao(3, "SEM CONTA", "2", "HSBC", QVariant(QMetaType::fromType<QString>()), "", "", "", "", "", "");
    // Cancel; then No keeps the file; Yes replaces it.
    prompter.clear();
    // An empty name from the save dialog cancels the export: only the dialog is asked, and no
    // message follows.
    prompter.inputs = {QString()};
    tela->Command19->click();
    EXPECT_TRUE(prompter.calls.size() == 1 && prompter.calls[0].kind == "save");
    prompter.clear();
    prompter.inputs = {arquivo};
    prompter.answers = {AnswerNo};
    tela->Command19->click();
    // An existing file brings a Yes/No question that quotes its path. Answering No leaves it at 0
    // bytes.
    EXPECT_EQ(prompter.texts(), QStringList{"O arquivo " + arquivo + " já existe. Deseja substituí-lo?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
    prompter.clear();
    prompter.inputs = {arquivo};
    prompter.answers = {AnswerYes};
    tela->Command19->click();
    EXPECT_EQ(prompter.lastText(), "Total de Registros Exportados : 3");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Commas and line breaks inside fields become spaces, so "SILVA, JOSÉ" ends up with two spaces
    // between its words. 1.234,5 is written as 1234.50 and the empty total as 0.00. Each accented
    // letter takes one byte, and the null account gives empty fields.
    EXPECT_EQ(f.readAll(), QByteArray("SILVA  JOS\xC9,020101,SALARIOS  GERAIS,530.00,\r\n"
                                      "JO\xC3O PEDRO,020102,SALARIOS  GERAIS,1234.50,\r\n"
                                      "SEM CONTA,,,0.00,\r\n"));
    f.close();
    // The cards are read from the main data file, and a change after the export still writes there.
    tela->carregar("SEM CONTA");
    // A card loaded after the export, changed and confirmed through ALTERAR, stores its new CPF in
    // row 3 of the main file.
    tela->TXTCPF->setText("999");
    prompter.answers = {AnswerYes};
    tela->cmdalterar->click();
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "3")["CPF"], "999");

    // A folder that cannot be written: reported, no file left.
    prompter.clear();
    // A path whose folders don't exist gives a single error message numbered 75 and leaves no
    // file.
    const QString semPasta = QDir(dataRoot()).filePath("nao/existe/f.txt");
    prompter.inputs = {semPasta};
    tela->Command19->click();
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith("75-"));
    EXPECT_FALSE(QFile::exists(semPasta));
}

// The pay a command takes with an amount box typed and not left: each amount box of a loaded card typed
// over, then CHEQUE, SALVAR (under a new name) or ALTERAR at once; and the cards of the payroll's own
// examples. The command shows, prints and stores the pay that leaving the box first gives (Tab on
// through the pay; a click on to the total for a typed advance, which Tab through the tithe would put
// back), and a card worked out stores gross less deductions equal to its net.
struct PagaSemSair {
    // Labels the case in the failure trace.
    QString rota;
    int cartao;        // loaded card: 0 none (a new card typed), 1 the standard card, 2 and 3 the examples'
    const char* caixa; // the box typed and not left
    // The keys typed over the box's selected text.
    QString teclas;
    const char* comando; // "Command17" (CHEQUE), "cmdsalvar", "cmdalterar"
    // The pay then: subsidy, conveyance, vouchers, advance, tithe, net.
    QStringList paga;
    // The base salary expected on the stored card. Only typing into txtsalariobase changes it.
    QString salarioBase = "465,00";
};

// Each case is run on freshly reset tables, and the two runs, leaving and not leaving, are
// compared through retrato.
class PagaSemSairTest : public Folha2Test {
protected:
    // The cards loaded by the table: the standard one (1.000,00 less 40 % and 10 %), and two of the
    // examples, whose advance and tithe are their own.
    void cartoes(int qual)
    {
        // Empties cards, cheques and the counter, so each run numbers from 1 and finds at most one
        // card.
        db::execute(DataFile::Main, "DELETE FROM folha");
        db::execute(DataFile::Main, "DELETE FROM CHEQUE");
        db::execute(DataFile::Main, "DELETE FROM numcheque");
        // Card 1: 1.000,00 + 50,00 − 20,00 − 400,00 advance − 100,00 tithe = 530,00. Card 2:
        // 2.500,00 − 1.050,00 − 50,00 − 100,00 = 1.300,00. Card 3: 1.500,50 − 30,00 − 150,05 −
        // 600,20 = 720,25.
        if (qual == 1)
            cartao(1, "JOÃO DA SILVA", "2", "Bradesco", "020101", "1.000,00", "50,00", "20,00", "100,00", "400,00",
                   "530,00");
        else if (qual == 2)
            cartao(1, "JOÃO DA SILVA", "2", "Bradesco", "020101", "2.500,00", "0,00", "1.050,00", "50,00", "100,00",
                   "1.300,00");
        else if (qual == 3)
            cartao(1, "JOÃO DA SILVA", "2", "Bradesco", "020101", "1.500,50", "0,00", "30,00", "150,05", "600,20",
                   "720,25");
        // Any loaded card stores a base salary of 465,00, matching the screen's box.
        if (qual) db::execute(DataFile::Main, "UPDATE folha SET SALARIOBASE = '465,00'");
    }
    QLineEdit* caixa(const char* nome) { return tela->findChild<QLineEdit*>(nome); }
    void digitar(QWidget* caixa, const QString& teclas)
    {
        // Selecting the box's text first makes the typed keys replace it rather than add to it.
        userClick(caixa);
        if (auto* l = qobject_cast<QLineEdit*>(caixa)) l->selectAll();
        if (auto* l = qobject_cast<QComboBox*>(caixa)) l->lineEdit()->selectAll();
        userTypes(tela, teclas);
    }
    // The card brought to the screen as the user does, the box typed, left or not, and the command.
    void rodar(const PagaSemSair& c, bool saindo)
    {
        cartoes(c.cartao);
        shares.jobs.clear();
        tela->novo();
        tela->txtsalariobase->setText("465,00"); // as the screen opens: NOVO keeps it
        // A loaded card is picked by name; for a save it is renamed, so the save makes a new row
        // under the new name. A new card is given a name, a sheet and a bank instead.
        if (c.cartao) {
            escolherNaLista(tela->TXTNOME, "JOÃO DA SILVA");
            if (QString(c.comando) == "cmdsalvar") digitar(tela->TXTNOME, "JOÃO DA SILVA FILHO");
        } else {
            digitar(tela->TXTNOME, "CARLA REGINA DA SILVA");
            escolherNaLista(tela->TXTFOLHA, "FUNCIONARIOS");
            escolherNaLista(tela->TXTBANCO, "Bradesco");
        }
        tela->txtreferente->clear();
        // The reference 15/12/2026 is typed into the cleared masked box.
        digitar(tela->txtreferente, "15122026");
        QLineEdit* b = caixa(c.caixa);
        digitar(b, c.teclas);
        // When leaving, the advance is left by a click straight on TXTTOTAL. Other boxes are
        // tabbed out of until focus reaches TXTTOTAL, at most six presses, and one more Tab leaves
        // the total too. For txtsalariobase the loop never runs, so a single Tab leaves it.
        if (saindo && b == tela->txtadiantamento) {
            userClick(tela->TXTTOTAL);
        } else if (saindo) {
            for (int i = 0; i < 6 && QApplication::focusWidget() != tela->TXTTOTAL && b != tela->txtsalariobase; ++i)
                userKey(tela, Qt::Key_Tab);
            userKey(tela, Qt::Key_Tab);
        }
        prompter.clear();
        // Messages are cleared so only the command's remain. Yes answers its question and Ok its
        // success note.
        prompter.answers = {AnswerYes, AnswerOk};
        userClick(tela->findChild<QPushButton*>(c.comando));
    }
    // What the screen shows, the card stores, the cheque prints and records, and the general listing prints.
    QStringList retrato(const PagaSemSair& c)
    {
        // The snapshot holds the command's messages, each pay box as name=text, the card's stored
        // fields, each printed job as Latin-1 text, each CHEQUE value|words, and each
        // general-listing row joined by bars.
        QStringList r = prompter.texts();
        for (QLineEdit* b : {tela->txtsalariobase, tela->TXTSUBSIDIO, tela->TXTCONDUCAO, tela->TXTVALE,
                             tela->txtadiantamento, tela->TXTDIZIMO, tela->TXTTOTAL, tela->TXTEXTENSO})
            r << b->objectName() + "=" + b->text();
        // The card is found under the name that nome gives for the case.
        const StoredRow f = storedRow(DataFile::Main, "folha", "nome", nome(c));
        for (const char* campo :
             {"SALARIOBASE", "SUBSIDIO", "CONDUCAO", "VALE", "Adiantamento", "DIZIMO", "Total", "Extenso"})
            r << QString("folha.") + campo + "=" + f[campo];
        for (const auto& j : shares.jobs) r << QString::fromLatin1(j.data);
        for (const QString& v : firstColumn(DataFile::Main, "SELECT Valor || '|' || Extenso FROM CHEQUE")) r << v;
        for (const QStringList& l : geral()) r << l.join('|');
        return r;
    }
    static QString nome(const PagaSemSair& c)
    {
        // A new card is CARLA's, a save renames the card to the FILHO name, and any other command
        // keeps the loaded JOÃO DA SILVA.
        return !c.cartao                           ? "CARLA REGINA DA SILVA"
               : QString(c.comando) == "cmdsalvar" ? "JOÃO DA SILVA FILHO"
                                                   : "JOÃO DA SILVA";
    }
    QList<QStringList> geral()
    {
        QList<QStringList> linhas;
        // A report that fails to load or run fails the calling test and yields no rows.
        EXPECT_TRUE(Guarded([&] {
            linhas = report::shownRows(
                report::Prepared::make(report::Definition::load("C:\\orvelarel\\RELFOLHAGERAL.rpt"), QString()));
        }));
        return linhas;
    }
};

TEST_F(PagaSemSairTest, ACommandTakesThePayAsLeavingTheTypedBoxWorksItOut)
{
    // The standard card, each amount box typed over: the pay it then comes to.
    const struct {
        const char* caixa;
        QString teclas;
        // Typing 2000 into the subsidy redoes the 40 % and 10 % as 800,00 and 200,00: 2.000 + 50 −
        // 20 − 800 − 200 = 1.030,00. Conveyance, vouchers, advance and tithe change only
        // themselves and the net; for example a tithe of 80 gives 1.000 + 50 − 20 − 400 − 80 =
        // 550,00.
        QStringList paga;
        // Only the txtsalariobase row expects 1.600,00; its typed 1600 changes no pay.
        QString salarioBase = "465,00";
    } caixas[] = {
        {"TXTSUBSIDIO", "2000", {"2.000,00", "50,00", "20,00", "800,00", "200,00", "1.030,00"}},
        {"TXTCONDUCAO", "150", {"1.000,00", "150,00", "20,00", "400,00", "100,00", "630,00"}},
        {"TXTVALE", "120", {"1.000,00", "50,00", "120,00", "400,00", "100,00", "430,00"}},
        {"txtadiantamento", "300", {"1.000,00", "50,00", "20,00", "300,00", "100,00", "630,00"}},
        {"TXTDIZIMO", "80", {"1.000,00", "50,00", "20,00", "400,00", "80,00", "550,00"}},
        // A net typed over the one worked out is the user's, as Tab leaves it.
        {"TXTTOTAL", "500", {"1.000,00", "50,00", "20,00", "400,00", "100,00", "500,00"}},
        {"txtsalariobase", "1600", {"1.000,00", "50,00", "20,00", "400,00", "100,00", "530,00"}, "1.600,00"},
    };
    // Every box with every command makes 7 × 3 = 21 cases, followed by the four examples.
    QList<PagaSemSair> casos;
    for (const char* comando : {"Command17", "cmdsalvar", "cmdalterar"})
        for (const auto& c : caixas)
            casos.push_back({QString(c.caixa) + " " + comando, 1, c.caixa, c.teclas, comando, c.paga, c.salarioBase});
    // The examples met in use: a new card's cheque and save, a loaded card's cheque and change.
    casos.push_back({"nova, CHEQUE",
                     0,
                     "TXTSUBSIDIO",
                     "2000",
                     "Command17",
                     {"2.000,00", "0,00", "0,00", "800,00", "200,00", "1.000,00"}});
    // A new card with 2000 and no conveyance or vouchers gives 2.000 − 800 − 200 = 1.000,00, for
    // both the cheque and the save.
    casos.push_back({"nova, SALVAR",
                     0,
                     "TXTSUBSIDIO",
                     "2000",
                     "cmdsalvar",
                     {"2.000,00", "0,00", "0,00", "800,00", "200,00", "1.000,00"}});
    // Card 2 with 3000: the advance becomes 1.200,00 and the tithe 300,00, while the vouchers stay
    // at 1.050,00, so 3.000 − 1.050 − 1.200 − 300 = 450,00.
    casos.push_back({"2.500,00 com adiantamento 100,00, CHEQUE",
                     2,
                     "TXTSUBSIDIO",
                     "3000",
                     "Command17",
                     {"3.000,00", "0,00", "1.050,00", "1.200,00", "300,00", "450,00"}});
    // Card 3 with 1600: 640,00 and 160,00, so 1.600 − 30 − 640 − 160 = 770,00.
    casos.push_back({"1.500,50, ALTERAR",
                     3,
                     "TXTSUBSIDIO",
                     "1600",
                     "cmdalterar",
                     {"1.600,00", "0,00", "30,00", "640,00", "160,00", "770,00"}});

    // Each case runs first leaving the box, then from the same start without leaving. Every line
    // of the two snapshots must match.
    for (const PagaSemSair& c : casos) {
        SCOPED_TRACE(c.rota.toStdString());
        rodar(c, true);
        const QStringList saindo = retrato(c);
        rodar(c, false);
        const QStringList semSair = retrato(c);
        EXPECT_EQ(semSair, saindo);

        // Only the CHEQUE button prints. Save and change are checked through the stored card
        // instead.
        const QString cheque = c.comando == QString("Command17") ? "Command17" : "";
        const QString total = c.paga[5];
        const bool salvar = QString(c.comando) == "cmdsalvar";
        // Shown: the card stays on the screen but for a save, which clears it.
        if (!salvar) {
            EXPECT_EQ(QStringList({tela->TXTSUBSIDIO->text(), tela->TXTCONDUCAO->text(), tela->TXTVALE->text(),
                                   tela->txtadiantamento->text(), tela->TXTDIZIMO->text(), tela->TXTTOTAL->text()}),
                      c.paga);
            EXPECT_EQ(tela->TXTEXTENSO->text(), Extenso(total));
        }
        const StoredRow f = storedRow(DataFile::Main, "folha", "nome", nome(c));
        if (!cheque.isEmpty()) {
            // Printed and recorded for the pay shown, in its own words.
            EXPECT_EQ(prompter.texts(), QStringList{});
            ASSERT_EQ(shares.jobs.size(), 1u);
            // Lines split at LF still end in CR. The first holds the net at column 57, the third
            // its words.
            const QList<QByteArray> linhas = shares.jobs[0].data.split('\n');
            EXPECT_EQ(linhas.value(0), QByteArray(56, ' ') + total.toLatin1() + "\r");
            EXPECT_EQ(linhas.value(2), QByteArray(12, ' ') + Extenso(total).toLatin1() + "\r");
            EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Valor FROM CHEQUE"), QStringList{total});
            EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Extenso FROM CHEQUE"), QStringList{Extenso(total)});
        } else {
            // The question, and for a change its success.
            EXPECT_EQ(prompter.texts().size(), salvar ? 1 : 2) << prompter.texts().join('\n').toStdString();
            if (!salvar) EXPECT_EQ(prompter.lastText(), "Alterado Com Sucesso!");
            // Stored in the stored form, the words those of the net.
            EXPECT_EQ(
                QStringList({f["SUBSIDIO"], f["CONDUCAO"], f["VALE"], f["Adiantamento"], f["DIZIMO"], f["Total"]}),
                c.paga);
            EXPECT_EQ(f["Extenso"], Extenso(total));
            // The base salary is stored as typed in the txtsalariobase case, and as 465,00
            // otherwise.
            EXPECT_EQ(f["SALARIOBASE"], c.salarioBase);
        }
        // The listings print the stored card: gross less deductions is the net, but for a net typed over.
        const auto centavos = [](QString v) { return qRound64(v.remove('.').replace(',', '.').toDouble() * 100); };
        // Adds the cents of the chosen pay fields and formats the sum back. For the standard card
        // with 2000, gross is 2.000,00 + 50,00 = 2.050,00 and deductions are 20,00 + 800,00 +
        // 200,00 = 1.020,00.
        const auto soma = [&](std::initializer_list<int> quais) {
            qint64 t = 0;
            for (int i : quais) t += centavos(c.paga[i]);
            return ptbr::formatAmount(double(t) / 100.0);
        };
        for (const QStringList& l : geral()) {
            // Only the row for this case's card is checked.
            if (l.value(0) != nome(c)) continue;
            // For commands that store the card, columns 4 to 6 must be gross, deductions and net.
            if (cheque.isEmpty()) EXPECT_EQ(l.mid(4), QStringList({soma({0, 1}), soma({2, 3, 4}), total}));
            // A typed-over net breaks the sum: 1.050,00 − 520,00 gives 530,00, not the typed
            // 500,00, so that case is skipped.
            if (QString(c.caixa) != "TXTTOTAL")
                EXPECT_EQ(centavos(l.value(4)) - centavos(l.value(5)), centavos(l.value(6)))
                    << l.join(' ').toStdString();
        }
    }
}

} // namespace
} // namespace orv::test
