/*
 * Tests the income cheque functions directly, with no screen. It covers how gravarCheque turns a
 * Cheque into a CHEQUE row for the panel and the payroll forms, and the panel's defaults from
 * comPadroes. It also checks that the period lives in a single Periodoch row and how
 * imprimirCheque lays out its text and sends it to a share. The last test filters the Relcheques
 * report to one month. Rows are read back from the Main database, and printed text is taken from
 * the fixture's shares.
 */
#include "income/cheques.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "support/fixture.h"
#include "support/rows.h"

using namespace orv;
using namespace orv::test;
using income::Cheque;
using income::FormaCheque;

using Cheques = OrvelaTest;

namespace {

// A Cheque with all ten fields set, dated 05/03/2007 and paying document 17. Other tests start
// from it and change single fields.
Cheque chequeCheio()
{
    return {"123a",
            "05/03/2007",
            "(1.234,56)",
            "UM MIL REAIS",
            "Fulano de Tal",
            "X-X",
            "SAO PAULO",
            "05    março      2007",
            "17",
            "ANA"};
}

} // namespace

TEST_F(Cheques, ThePanelRowTakesTheBoxesAndItsDefaults)
{
    // Panel defaults: an empty number becomes "0", an empty amount "0,00" and an empty payee ".".
    // An empty date, the untouched mask and the impossible 31/02/2010 are all stored as no date.
    const struct {
        const char* caso;
        Cheque cheque;
        const char* ncheque;
        const char* vencimento; // stored ISO date, "" for none
        const char* valor;
        const char* nominal;
    } casos[] = {
        {"every box filled", chequeCheio(), "123A", "2007-03-05", "(1.234,56)", "Fulano de Tal"},
        {"empty boxes", Cheque{.recibo = "18", .usuario = "ANA"}, "0", "", "0,00", "."},
        {"untouched mask", Cheque{.vencimento = "__/__/____", .recibo = "19"}, "0", "", "0,00", "."},
        {"not a date", Cheque{.vencimento = "31/02/2010", .recibo = "20"}, "0", "", "0,00", "."},
    };
    for (const auto& c : casos) {
        income::gravarCheque(c.cheque, FormaCheque::Painel);
        // Rows are looked up by document, so each case uses a different recibo.
        const StoredRow r = storedRow(DataFile::Main, "CHEQUE", "recibo", c.cheque.recibo);
        EXPECT_EQ(r["NCHEQUE"], c.ncheque) << c.caso;
        EXPECT_EQ(r["NCHEQUEnum"], c.ncheque) << c.caso;
        EXPECT_EQ(r["VENCIMENTO"], c.vencimento) << c.caso;
        EXPECT_EQ(r["Valor"], c.valor) << c.caso;
        EXPECT_EQ(r["NOMECHEQUE"], c.nominal) << c.caso;
        EXPECT_EQ(r["usuario"], c.cheque.usuario) << c.caso;
    }
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 4);
    const StoredRow vazio = storedRow(DataFile::Main, "CHEQUE", "recibo", "18");
    for (const char* campo : {"Extenso", "Text1", "Text2", "Text3"}) EXPECT_EQ(vazio[campo], ".") << campo;
    // The empty date is the panel's "00/00/0000", which is no date.
    EXPECT_EQ(income::comPadroes({}, FormaCheque::Painel).vencimento, "00/00/0000");
    // Three of the four rows have a NULL VENCIMENTO: the empty date, the mask and 31/02.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT COUNT(*) FROM CHEQUE WHERE VENCIMENTO IS NULL"), QStringList{"3"});
}

TEST_F(Cheques, ThePayrollRowIsFolhaWithNoUser)
{
    Cheque c = chequeCheio();
    // A month and year alone is no full date, so VENCIMENTO stays empty.
    c.vencimento = "03/2010";
    c.dataExtenso = "";
    income::gravarCheque(c, FormaCheque::Folha);
    // The payroll row is found under "FOLHA" although the cheque names document 17, and its user
    // is NULL.
    const StoredRow r = storedRow(DataFile::Main, "CHEQUE", "recibo", "FOLHA");
    EXPECT_EQ(r["NCHEQUE"], "123A");
    EXPECT_EQ(r["usuario"], "");
    EXPECT_EQ(r["VENCIMENTO"], "");
    EXPECT_EQ(r["Text3"], ""); // the payroll's date line is written as it stands
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT COUNT(*) FROM CHEQUE WHERE usuario IS NULL"), QStringList{"1"});
}

TEST_F(Cheques, QuotesAndLongTextsAreRecordedAsTheyStand)
{
    Cheque c = chequeCheio();
    // Quotes and a statement-like fragment come back unchanged, and so do 2000 non-ASCII
    // characters, with no shortening.
    c.nominal = "O'Brien \"; DROP TABLE CHEQUE; --";
    c.extenso = QString(2000, QChar(0x00E7));
    income::gravarCheque(c, FormaCheque::Painel);
    const StoredRow r = storedRow(DataFile::Main, "CHEQUE", "recibo", "17");
    EXPECT_EQ(r["NOMECHEQUE"], c.nominal);
    EXPECT_EQ(r["Extenso"], c.extenso);
}

TEST_F(Cheques, ThePeriodIsOneRowStartingEmpty)
{
    EXPECT_EQ(income::periodoCheques().inicial, "");
    income::gravarPeriodoCheques({"01/01/2010", "31/01/2010"});
    // The second write replaces the first, so one row remains. The final date is kept even when it
    // is not a date.
    income::gravarPeriodoCheques({"01/02/2010", "abc"});
    EXPECT_EQ(income::periodoCheques().inicial, "01/02/2010");
    EXPECT_EQ(income::periodoCheques().final_, "abc");
    EXPECT_EQ(rowCount(DataFile::Main, "Periodoch"), 1);
}

namespace {

QByteArray esperado(const QByteArray& valor, bool linhaInicial, int finais)
{
    // Blank lines are 40 spaces. The amount starts at column 57, the words at 13, the filler and
    // the payee at 8, the city and date at 38. Each line ends in CRLF.
    const QByteArray v(40, ' ');
    QByteArray e;
    if (linhaInicial) e += v + "\r\n";
    e += QByteArray(56, ' ') + valor + "\r\n";
    e += v + "\r\n";
    e += QByteArray(12, ' ') + "UM MIL REAIS\r\n";
    e += QByteArray(7, ' ') + "X-X\r\n";
    e += v + "\r\n";
    e += QByteArray(7, ' ') + "Fulano de Tal\r\n";
    e += QByteArray(37, ' ') + "SAO PAULO  05    mar\xE7o      2007\r\n";
    e += v + "\r\n";
    e += "\x02\x02\r\n";
    for (int i = 0; i < finais; ++i) e += v + "\r\n";
    return e;
}

class FalhaDeShare : public RawOutput {
public:
    void deliver(const QString&, const QByteArray&) override { throw Error(482, "Permissão negada"); }
};

} // namespace

TEST_F(Cheques, ThePrintoutPlacesTheAmountAtColumn57)
{
    // A short and a long amount both start at column 57, so the amount is left-aligned, not
    // right-aligned.
    for (const char* valor : {"(1,00)", "(1.234.567,89)"}) {
        Cheque c = chequeCheio();
        c.valor = valor;
        shares.jobs.clear();
        income::imprimirCheque(income::kShareCheque, c, income::kChequeDoRecibo);
        ASSERT_EQ(shares.jobs.size(), 1u);
        EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
        EXPECT_EQ(shares.jobs[0].data, esperado(valor, true, 8)) << valor;
        // The 18 CRLFs are one leading blank line, nine lines of text and eight closing lines.
        EXPECT_EQ(shares.jobs[0].data.count("\r\n"), 18);
    }
    // The payroll's cheque: no first blank line, nine closing lines.
    shares.jobs.clear();
    Cheque c = chequeCheio();
    c.valor = "1.234,56";
    income::imprimirCheque(income::kShareCheque, c, income::kChequeDaFolha);
    EXPECT_EQ(shares.jobs.at(0).data, esperado("1.234,56", false, 9));
}

TEST_F(Cheques, AShareThatCannotBeWrittenIsAnError)
{
    FalhaDeShare falha;
    RawOutput::install(&falha);
    // The share's Error comes out of imprimirCheque itself.
    EXPECT_THROW(income::imprimirCheque(income::kShareCheque, chequeCheio(), income::kChequeDoRecibo), Error);
    RawOutput::install(&shares);
}

TEST_F(Cheques, TheReportGivesTheMonthsChequesAndTheirSum)
{
    // January 2010 takes the cheques dated 1 and 31 January and the payroll one of the 15th. It
    // leaves out 01/02/2010, 31/12/2009 and the undated cheque, giving three rows.
    income::gravarCheque({"9", "01/01/2010", "(1,00)", "UM REAL", "Ana", "", "", "", "17", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"10", "31/01/2010", "(1.000,50)", "", "Bia", "", "", "", "18", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"11", "01/02/2010", "(5,00)", "", "Cid", "", "", "", "19", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"12", "31/12/2009", "(7,00)", "", "Dan", "", "", "", "20", "ANA"}, FormaCheque::Painel);
    income::gravarCheque({"8", "15/01/2010", "2,00", "", "Eva", "", "", "", "", ""}, FormaCheque::Folha);
    income::gravarCheque({"7", "", "3,00", "", "Fabi", "", "", "", "21", "ANA"}, FormaCheque::Painel);

    const auto rel =
        report::Prepared::make(report::Definition::load("C:\\orvelarel\\Relcheques.rpt"),
                               "{CHEQUE.VENCIMENTO} >= Date(2010,1,1) and {CHEQUE.VENCIMENTO} <= Date(2010,1,31)");
    const QList<QStringList> linhas = report::shownRows(rel);
    ASSERT_EQ(linhas.size(), 3);
    // Each cheque named by the document it pays.
    EXPECT_EQ(linhas[0], (QStringList{"9", "01/01/2010", "Ana", "1,00", "Recibo 17", "ANA"}));
    EXPECT_EQ(linhas[1], (QStringList{"8", "15/01/2010", "Eva", "2,00", "Folha", ""}));
    EXPECT_EQ(linhas[2].value(0), "10");

    const QString pdf = dataRoot() + "/cheques.pdf";
    ASSERT_TRUE(report::writePdf(rel, pdf, "Relatório de Cheques Emitidos"));
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains("Relatório de Cheques Emitidos"));
    // The sum is 1,00 + 1.000,50 + 2,00 = 1.003,50.
    EXPECT_TRUE(texto.simplified().contains("3 registros 1.003,50")) << texto.toStdString();
}
