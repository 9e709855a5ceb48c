/*
 * Checks the payables table "pagar" in the main data file: its fixed column order, the text format
 * of signed amounts, the record writer and reader, and the paged grid. The fixture tests, run
 * under the RegistroPagar alias of OrvelaTest, insert rows through incluirPagar built by the local
 * exemplo helper. They then read them back raw through storedRow, as records through lerPagar, or
 * as grid rows through GradePagar. The amount-format test needs no fixture.
 */
#include "pagartest.h"

using namespace orv;
using namespace orv::test;
using accounts::LinhaPagar;

using RegistroPagar = OrvelaTest;

TEST_F(RegistroPagar, TheFortyColumnsStayInTheirPositions)
{
    const QStringList esperadas{"vencimento",     "descricao",     "credor",        "doc",        "valor",
                                "pagamento",      "pago",          "vencimentorel", "fone",       "pagotexto",
                                "banco",          "campo11",       "campo12",       "conta",      "COD",
                                "codtexto",       "Tipo",          "tipoID",        "campo18",    "forma",
                                "formacod",       "formacodtexto", "usuario",       "datahora",   "codcredor",
                                "codcredortexto", "chequen",       "dtcheque",      "text2",      "portador",
                                "valor2",         "dia",           "mes",           "ano",        "valorentrada",
                                "valorsaida",     "codcredorpg",   "origem",        "indicador1", "indicador2"};
    QStringList nomes;
    // Collects the stored column names in table order; the loop below ignores case, while
    // colunasPagar must match the expected list exactly, case included.
    for (const db::Column& c : db::columns(DataFile::Main, "pagar")) nomes << c.name;
    ASSERT_EQ(nomes.size(), 40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(nomes[i].toLower(), esperadas[i].toLower()) << i;
    EXPECT_EQ(accounts::colunasPagar(), esperadas);
}

TEST(ValoresDoPagar, AnOutflowCarriesOneMinusAndAnInflowItsOwnSign)
{
    // Each case holds one amount and its three expected texts in Brazilian format: dot thousands,
    // comma decimals, two places, so 1234567.891 becomes "1.234.567,89".
    const struct {
        double valor;
        const char *saida, *entrada, *semSinal;
    } casos[] = {{1500, "-1.500,00", "1.500,00", "1.500,00"},
                 {-150, "-150,00", "-150,00", "150,00"},
                 {-25, "-25,00", "-25,00", "25,00"},
                 {0, "-0,00", "0,00", "0,00"},
                 {1234567.891, "-1.234.567,89", "1.234.567,89", "1.234.567,89"}};
    for (const auto& c : casos) {
        // An outflow gets exactly one minus: -150 stays "-150,00" rather than doubling, and 0
        // becomes "-0,00".
        EXPECT_EQ(accounts::valorDeSaida(c.valor), QString(c.saida)) << c.valor;
        EXPECT_EQ(accounts::valorDeEntrada(c.valor), QString(c.entrada)) << c.valor;
        EXPECT_EQ(accounts::valorSemSinal(c.valor), QString(c.semSinal)) << c.valor;
    }
}

namespace {
// Builds an unpaid outflow of -10,00 due on venc, with vencimento and vencimentorel equal and
// pagamento set to the kNaoPago marker.
LinhaPagar exemplo(const QString& descricao, const QDate& venc)
{
    LinhaPagar l;
    l.vencimento = l.vencimentorel = venc;
    l.descricao = descricao;
    l.valor = l.valorsaida = "-10,00";
    l.pagamento = accounts::kNaoPago;
    l.pago = 0;
    l.pagotexto = "Não";
    l.cod = 10201;
    l.codtexto = "010201";
    l.tipo = "Saida";
    l.tipoID = 0;
    l.datahora = QDate(2026, 12, 13);
    l.codcredorpg = "1300000057";
    l.campo18 = "0";
    l.indicador2 = "1";
    return l;
}
} // namespace

TEST_F(RegistroPagar, TheWriterStoresEveryPositionAndChangesOnlyThoseNamed)
{
    // The two rows differ only in due date, so distinct ids show each insert makes its own row.
    const qint64 a = accounts::incluirPagar(exemplo("ALUGUEL", {2026, 12, 20}));
    const qint64 b = accounts::incluirPagar(exemplo("ALUGUEL", {2026, 12, 21}));
    ASSERT_NE(a, b);
    // Raw stored text: dates as ISO strings, kNaoPago as "1000-01-01", numbers as plain digits and
    // unset text fields as empty strings.
    auto r = storedRow(DataFile::Main, "pagar", "vencimento", "2026-12-20");
    EXPECT_EQ(r["vencimentorel"], "2026-12-20");
    EXPECT_EQ(r["pagamento"], "1000-01-01");
    EXPECT_EQ(r["datahora"], "2026-12-13");
    EXPECT_EQ(r["COD"], "10201");
    EXPECT_EQ(r["codtexto"], "010201");
    EXPECT_EQ(r["tipoID"], "0");
    EXPECT_EQ(r["campo18"], "0");
    EXPECT_EQ(r["valorentrada"], "");
    EXPECT_EQ(r["indicador1"], "");

    // Only positions 5, 6, 9 change, and only on the row named (the two rows share a description).
    LinhaPagar baixa;
    baixa.pagamento = {2026, 12, 22};
    baixa.pago = 1;
    baixa.pagotexto = "Sim";
    // posicoes turns the inclusive ranges into positions 5, 6 and 9, which are pagamento, pago and
    // pagotexto in the zero-based column list.
    ASSERT_TRUE(accounts::alterarPagar(a, baixa, accounts::posicoes({{5, 6}, {9, 9}})));
    const auto la = accounts::lerPagar(a), lb = accounts::lerPagar(b);
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(la->pagamento, QDate(2026, 12, 22));
    EXPECT_EQ(la->pago, 1);
    EXPECT_EQ(la->pagotexto, "Sim");
    EXPECT_EQ(la->descricao, "ALUGUEL");
    EXPECT_EQ(la->valor, "-10,00");
    EXPECT_EQ(la->codcredorpg, "1300000057");
    EXPECT_EQ(lb->pagamento, accounts::kNaoPago);
    EXPECT_EQ(lb->pago, 0);

    // Unset numbers are stored as NULL and read back unset.
    LinhaPagar vazia;
    // Positions 6 and 14 are pago and COD; both are unset in vazia.
    ASSERT_TRUE(accounts::alterarPagar(b, vazia, accounts::posicoes({{6, 6}, {14, 14}})));
    EXPECT_FALSE(accounts::lerPagar(b)->pago.has_value());
    EXPECT_FALSE(accounts::lerPagar(b)->cod.has_value());

    ASSERT_TRUE(accounts::excluirPagar(a));
    EXPECT_FALSE(accounts::lerPagar(a));
    EXPECT_TRUE(accounts::lerPagar(b));
    // Once a row is deleted, a second delete and an update on its id both report failure.
    EXPECT_FALSE(accounts::excluirPagar(a));
    EXPECT_FALSE(accounts::alterarPagar(a, baixa, accounts::posicoes({{5, 5}})));
}

TEST_F(RegistroPagar, TheGridReadsPagesInDueDateOrderAndThePeriodIncludesBothEnds)
{
    // 450 payables over 45 days (ten a day) and a receivable each day.
    {
        // A single transaction wraps all 495 inserts, which only become visible at commit.
        db::Transaction t(DataFile::Main);
        // i % 45 spreads the rows over 1 January to 14 February, ten per day.
        for (int i = 0; i < 450; ++i)
            accounts::incluirPagar(exemplo(QString("P%1").arg(i), QDate(2026, 1, 1).addDays(i % 45)));
        for (int d = 0; d < 45; ++d) {
            LinhaPagar e = exemplo(QString("R%1").arg(d), QDate(2026, 1, 1).addDays(d));
            e.tipo = "Entrada";
            e.tipoID = 1;
            accounts::incluirPagar(e);
        }
        t.commit();
    }
    accounts::GradePagar g({{"Vencimento", "vencimento"}, {"Descricao", "descricao"}, {"Tipo", "Tipo"}});
    g.listarTipo("Saida");
    // The first listing loads only one page; fetchMore is repeated until canFetchMore reports
    // nothing left.
    EXPECT_EQ(g.rowCount(), accounts::GradePagar::kPagina);
    while (g.canFetchMore({})) g.fetchMore({});
    ASSERT_EQ(g.rowCount(), 450);
    QSet<qint64> vistos;
    for (int r = 0; r < g.rowCount(); ++r) {
        vistos.insert(g.rowidAt(r));
        EXPECT_EQ(g.texto(r, "Tipo"), "Saida");
        if (r == 0) continue;
        const QDate antes = ptbr::parseDate(g.texto(r - 1, "vencimento")),
                    agora = ptbr::parseDate(g.texto(r, "vencimento"));
        // The grid runs by due date descending, with ties broken by rowid descending.
        ASSERT_TRUE(antes > agora || (antes == agora && g.rowidAt(r - 1) > g.rowidAt(r))) << r;
    }
    EXPECT_EQ(vistos.size(), 450);
    EXPECT_EQ(g.texto(0, "vencimento"), "14/02/2026");

    // Type 0 from 10 to 12 January inclusive gives 3 days × 10 rows = 30, listed from the earliest
    // date.
    g.listarPeriodo(0, {2026, 1, 10}, {2026, 1, 12});
    ASSERT_EQ(g.rowCount(), 30);
    EXPECT_EQ(g.texto(0, "vencimento"), "10/01/2026");
    EXPECT_EQ(g.texto(29, "vencimento"), "12/01/2026");
    // Type 1 on 10 January alone gives the single receivable R9, since 1 January plus 9 days is
    // the 10th.
    g.listarPeriodo(1, {2026, 1, 10}, {2026, 1, 10});
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.texto(0, "descricao"), "R9");
}
