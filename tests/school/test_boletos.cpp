/*
 * Tests the bank-slip path of the registration desk: a filled desk, a press on the first or second
 * instalment button, the Yes/No question, and the payer rows in TBSAC and slip rows in tbdados
 * that follow. It also covers the helpers that shape the payer's postcode and tax number, the
 * warnings given before any question, and the rollback of the payer row when the slip insert
 * fails. The last test records a cheque through the printer screen, and a payroll cheque through
 * the same writer. Before each test the fixture configures the issuer and the church name, and
 * preparar fills every field the slip reads.
 */
#include "income/cheques.h"
#include "income/frmimpressao5.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "school/boletos.h"
#include "cupomtest.h"
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {

// The desk of a registration paid by bank slip, the issuer configured.
class BoletoTest : public CupomTest {
protected:
    // The base SetUp runs first so the data files and settings exist before the issuer is
    // configured. The church name is set here because the stored nomeced is expected as its
    // upper-cased form, "IGREJA SEDE".
    void SetUp() override
    {
        CupomTest::SetUp();
        cedenteConfigurado();
        Settings::instance().set("church_name", "Igreja Sede");
    }
    // Fills the desk as a slip needs it. The 250,00 balance with two payment dates is what the
    // first test reads back as 125,00 in txtvrbo1.
    BlocoInscricao* preparar()
    {
        BlocoInscricao* b = abrir();
        // This number is stored as both CODSAC and NUMDOC.
        b->txtorcamento->setText("42");
        b->txtnome->setEditText("Zé D'Ávila");
        b->txtendereco->setText("Rua A, 1");
        // Eleven digits. The stored CGCCPFSAC pads them to fourteen with leading zeros:
        // "00012345678901".
        b->txtcpf->setText("12345678901");
        b->txtbairro->setText("Centro");
        b->txtcep->setText("01310100");
        b->txtcidade->setText("São Paulo");
        b->TXTUF->setText("SP");
        // This date becomes datadoc "05032007", and txt1pag becomes datavenc "10032007", without
        // slashes.
        b->Label12->setText("05/03/2007");
        escolher(b->txtpagamento, "Boleto");
        b->txtsaldo->setText("250,00");
        b->txt1pag->setMaskedText("10/03/2007");
        b->txt2pag->setMaskedText("10/04/2007");
        return b;
    }
    // Payers live in the Altera file and slips in the Dados file, so each count reads its own
    // file.
    static qint64 pagadores() { return rowCount(DataFile::Altera, "TBSAC"); }
    static qint64 boletos() { return rowCount(DataFile::Dados, "tbdados"); }
};

} // namespace

TEST_F(BoletoTest, TheFirstSlipWritesThePayerAndTheSlip)
{
    BlocoInscricao* b = preparar();
    EXPECT_TRUE(b->txtnumeroreg->isReadOnly());
    EXPECT_EQ(b->txtvrbo1->text(), "125,00");
    // Answering No still asks the question but writes nothing, as the two zero counts show.
    prompter.answers = {AnswerNo};
    b->cmd1parc->click();
    EXPECT_EQ(prompter.last().text, "SALVAR BOLETO DE 10/03/2007 ?");
    EXPECT_EQ(prompter.last().title, "BOLETO ZEB");
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(pagadores(), 0);
    EXPECT_EQ(boletos(), 0);

    // Yes assigns the next registration number, "00001" on an empty table, and writes one payer
    // row and one slip row.
    prompter.answers = {AnswerYes};
    b->cmd1parc->click();
    EXPECT_EQ(b->txtnumeroreg->text(), "00001");
    const StoredRow p = storedRow(DataFile::Altera, "TBSAC", "CODSAC", "42");
    const StoredRow s = storedRow(DataFile::Dados, "tbdados", "numeroreg", "00001");
    // The payer fields are expected identical in the payer row and in the slip row. TIPOSAC is "F"
    // for this eleven-digit number.
    const QMap<QString, QString> sacado{
        {"CODSAC", "42"},        {"NOMESAC", "Zé D'Ávila"}, {"ENDSAC", "Rua A, 1"},     {"CGCCPFSAC", "00012345678901"},
        {"BAIRROSAC", "Centro"}, {"CEPSAC", "01310100"},    {"cidadeSAC", "São Paulo"}, {"ESTADOSAC", "SP"},
        {"TIPOSAC", "F"}};
    for (auto it = sacado.cbegin(); it != sacado.cend(); ++it) {
        // The key is streamed so a failure names the field.
        EXPECT_EQ(p[it.key()], it.value()) << it.key().toStdString();
        EXPECT_EQ(s[it.key()], it.value()) << it.key().toStdString();
    }
    // The slip's own fields: dates without slashes, the issuer name in capitals, the issuer's
    // agency, account and DAC, and the value of the first instalment.
    QMap<QString, QString> boleto{{"datavenc", "10032007"},
                                  {"datadoc", "05032007"},
                                  {"nomeced", "IGREJA SEDE"},
                                  {"AGENCIA", "1234"},
                                  {"conta", "12345"},
                                  {"DAC", "6"},
                                  {"Carteira", "109"},
                                  {"NUMDOC", "42"},
                                  {"NOSNUM", "00000000"},
                                  {"DACNOSNUM", "0"},
                                  {"ESPECIE", "05"},
                                  {"SIGLA", "RC"},
                                  {"VALORDOC", "125,00"},
                                  {"INSTRUCAO2", "BOLETO REFERENTE A 4ªZEB 2006"},
                                  {"Layout", "0"},
                                  {"DATAMORA", "00000000"},
                                  {"CGCCPFAVALSAC", "00000000000000"},
                                  {"VALORMULTA", "0"}};
    // Unused numeric fields are stored as "0".
    for (const char* f : {"VALORIOF", "VALORDESC", "VALORABAT", "VALORMORA", "MORAMES", "MULTA", "DESCDIA", "DESCFIXO"})
        boleto.insert(f, "0");
    // Unused text fields are stored as ".".
    for (const char* f : {"PRAZO", "parcela", "PLANO", "INSTRUCAO1", "AVALISTASAC", "TIPOAVALSAC", "GRUPOSAC"})
        boleto.insert(f, ".");
    // CODINSTR1 to 9 are all ".". INSTRUCAO3 to 9 are ".", INSTRUCAO1 comes from the list above,
    // and INSTRUCAO2 carries the reference text.
    for (int i = 1; i <= 9; ++i) {
        boleto.insert(QString("CODINSTR%1").arg(i), ".");
        if (i >= 3) boleto.insert(QString("INSTRUCAO%1").arg(i), ".");
    }
    for (auto it = boleto.cbegin(); it != boleto.cend(); ++it)
        EXPECT_EQ(s[it.key()], it.value()) << it.key().toStdString();

    // A second recording: a second payer row for the same registration, the next number.
    b->cmd1parc->click();
    // Each save adds a payer row even for the same CODSAC, and the registration number counts on.
    EXPECT_EQ(b->txtnumeroreg->text(), "00002");
    EXPECT_EQ(pagadores(), 2);
    // Ordering by rowid gives the insertion order.
    EXPECT_EQ(firstColumn(DataFile::Dados, "SELECT numeroreg FROM tbdados ORDER BY rowid"),
              (QStringList{"00001", "00002"}));

    // The second slip: its own date and value.
    b->txtvrbo2->setText("99,50");
    // The second button takes txt2pag's date and txtvrbo2's value, and its slip takes the next
    // number, 00003.
    b->cmd2parc->click();
    EXPECT_EQ(prompter.last().text, "SALVAR BOLETO DE 10/04/2007 ?");
    const StoredRow segunda = storedRow(DataFile::Dados, "tbdados", "numeroreg", "00003");
    EXPECT_EQ(segunda["datavenc"], "10042007");
    EXPECT_EQ(segunda["VALORDOC"], "99,50");
}

TEST_F(BoletoTest, ThePayersNumbersAsTheBankSlipProgramReadsThem)
{
    const struct {
        const char* cep;
        const char* cepsac; // "" when refused
    } ceps[] = {{"01310100", "01310100"}, {"1310100", "01310100"}, {"01310-100", ""}, {"", ""}, {"abc", ""}};
    for (const auto& c : ceps) {
        // A code counts as accepted exactly when the expected postcode is non-empty.
        EXPECT_EQ(escola::cepAceito(c.cep), QString(c.cepsac).size() > 0) << c.cep;
        if (escola::cepAceito(c.cep)) EXPECT_EQ(escola::cepDoSacado(c.cep), c.cepsac);
    }
    EXPECT_EQ(escola::cgcCpfDoSacado("12345678901"), "00012345678901");
    // A formatted number is not padded; it is returned as it stands.
    EXPECT_EQ(escola::cgcCpfDoSacado("123.456.789-01"), "123.456.789-01");

    // On the desk a refused code is said, takes the focus and writes nothing; a click only says it.
    BlocoInscricao* b = preparar();
    for (const char* cep : {"01310-100", "", "abc"}) {
        prompter.clear();
        b->txtcep->setText(cep);
        b->cmd1parc->click();
        // ASSERT stops the loop before last() could be read on an empty call list.
        ASSERT_EQ(prompter.calls.size(), 1u) << cep;
        EXPECT_EQ(prompter.last().text, "O Campo CEP não Pode Haver ( - )");
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
    }
    prompter.clear();
    // A mouse press on the postcode box gives the same warning, still with nothing written.
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(b->txtcep, &clique);
    EXPECT_EQ(prompter.lastText(), "O Campo CEP não Pode Haver ( - )");
    EXPECT_EQ(pagadores(), 0);
    EXPECT_EQ(boletos(), 0);
}

TEST_F(BoletoTest, WhatIsRefusedBeforeTheQuestion)
{
    BlocoInscricao* b = preparar();
    // An empty name: silently nothing.
    b->txtnome->setEditText("");
    // An empty name stops the press before any warning or question.
    b->cmd1parc->click();
    EXPECT_TRUE(prompter.calls.empty());
    b->txtnome->setEditText("Ana");

    const struct {
        const char* data;
        const char* valor;
        const char* mensagem;
    } casos[] = {{"", "125,00", "Digite uma data válida."},
                 {"10/0", "125,00", "Digite uma data válida."},
                 {"31/02/2007", "125,00", "Digite uma data válida."},
                 {"10/03/2007", "", "Valor inválido."},
                 {"10/03/2007", "abc", "Valor inválido."},
                 {"10/03/2007", "0,00", "Valor inválido."}};
    for (const auto& c : casos) {
        b->txt1pag->setMaskedText(c.data);
        b->txtvrbo1->setText(c.valor);
        prompter.clear();
        b->cmd1parc->click();
        // Each case gives exactly one warning, before the save question.
        ASSERT_EQ(prompter.calls.size(), 1u) << c.data << c.valor;
        EXPECT_EQ(prompter.last().text, c.mensagem);
        EXPECT_EQ(prompter.last().title, "BOLETO ZEB");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
    }

    // An issuer not configured.
    Settings::instance().set("boleto_dac", "");
    b->txt1pag->setMaskedText("10/03/2007");
    b->txtvrbo1->setText("10,00");
    prompter.clear();
    b->cmd1parc->click();
    EXPECT_EQ(prompter.lastText(), "Configure os dados do cedente do boleto (agência, conta e DAC).");
    EXPECT_EQ(prompter.last().title, "BOLETO ZEB");
    EXPECT_EQ(pagadores(), 0);
    EXPECT_EQ(boletos(), 0);
}

TEST_F(BoletoTest, AFailureOnTheSlipLeavesNoPayer)
{
    // Inserts into tbdados fail. The payer row written in the same save must not remain.
    refuseInserts(DataFile::Dados, "tbdados");
    BlocoInscricao* b = preparar();
    prompter.answers = {AnswerYes};
    b->cmd1parc->click();
    // Two prompts: the question, then one more after the failed insert.
    EXPECT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(pagadores(), 0);
    // No registration number is assigned when the slip is not stored.
    EXPECT_TRUE(b->txtnumeroreg->text().isEmpty());
}

TEST_F(BoletoTest, TheChequeIsRecordedWithItsReceiptAndUser)
{
    // A receipt row whose Ficha matches the "17" put in the receipt screen; the cheque row later
    // stores it as recibo.
    db::execute(DataFile::Main, "INSERT INTO Recibos (Sistema, Ficha, vencimentodt) VALUES (17, '17', '05/03/2007')");
    // The cheque block copies these boxes from the receipt screen when the desk opens.
    setScreenBoxText("frmrecibos", "txtficha", "17");
    setScreenBoxText("frmrecibos", "txtncheque", "a12");
    setScreenBoxText("frmrecibos", "txtvencimento", "05/03/2007");
    setScreenBoxText("frmrecibos", "Text1", "1.234,56");
    setScreenBoxText("frmrecibos", "TXTNOME", "Fulano");
    abrir();
    BlocoCheque* c = tela->cheque;
    ASSERT_TRUE(c->Command5->isEnabled());
    // Command5 only opens the printer screen; the row is written when it prints.
    c->Command5->click();
    // The printer records the cheque once it prints it.
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    auto* impressora = screenAs<FrmImpressao5>("frmIMPRESSAO5");
    ASSERT_TRUE(impressora && impressora->isVisible());
    // Printing sends one job and records the cheque.
    impressora->cmdImpressao->click();
    EXPECT_EQ(shares.jobs.size(), 1u);
    const StoredRow r = storedRow(DataFile::Main, "CHEQUE", "recibo", "17");
    // The cheque number is stored upper-cased, the value in parentheses, the due date in ISO form
    // (read back through fromIso), and Text3 as day, month name and year spaced out.
    EXPECT_EQ(r["NCHEQUE"], "A12");
    EXPECT_EQ(r["Valor"], "(1.234,56)");
    EXPECT_EQ(ptbr::formatDate(ptbr::fromIso(r["VENCIMENTO"])), "05/03/2007");
    EXPECT_EQ(r["Text2"], "SAO PAULO");
    EXPECT_EQ(r["Text3"], "05    março      2007");
    EXPECT_EQ(r["usuario"], "ANA");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5")); // it closes once it has printed
    EXPECT_TRUE(tela->isVisible());

    // A date that is no date records nothing and opens no printer.
    for (const char* data : {"", "10/0", "31/02/2007"}) {
        c->txtvencimento->setMaskedText(data);
        prompter.clear();
        c->Command5->click();
        ASSERT_EQ(prompter.calls.size(), 1u) << data;
        EXPECT_EQ(prompter.last().text, "Digite uma data válida.");
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5")) << data;
    }
    // The bad dates added no row to the first one.
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 1);

    // The payroll's cheque goes through the same writer, beside the panel's.
    income::Cheque folha{"9", "06/03/2007", "10,00", "DEZ REAIS", "Beltrano", "", "", "", "", "ANA"};
    income::gravarCheque(folha, income::FormaCheque::Folha);
    const StoredRow f = storedRow(DataFile::Main, "CHEQUE", "NCHEQUE", "9");
    EXPECT_EQ(f["recibo"], "FOLHA");
    EXPECT_EQ(f["usuario"], "");
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 2);
}
