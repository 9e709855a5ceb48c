/*
 * Checks the treasury helpers in income against the main data file. It covers the payee code built
 * from a kind and a number, the one-row cheque counter, and receipt numbering and deletion. It
 * also checks that a receipt and its lines are stored together or not at all, and that the lookup
 * tables and Itens1's column order come with the schema. The fixture tests expect the counters to
 * start at 1, so each one begins from a database with no receipts or cheques.
 */
#include "recibostest.h"
#include <QSqlRecord>

using namespace orv;
using namespace orv::test;
using income::Credor;

// Each case pairs a kind and a number text with the expected code: the kind's two-digit prefix,
// then the number padded with zeros to eight digits. For example, Obreiro "57" gives "11" +
// "00000057". Zeros already in the number are not doubled ("0012" gives 00000012). A nine-digit
// number keeps all nine digits, and an empty number gives an empty code.
TEST(CodigoCredor, KindAndNumberInEightDigits)
{
    const struct {
        Credor tipo;
        const char* numero;
        const char* codigo;
    } casos[] = {
        {Credor::Obreiro, "57", "1100000057"},
        {Credor::Congregacao, "15", "1200000015"},
        {Credor::Membro, "7", "1300000007"},
        {Credor::Fornecedor, "123", "1400000123"},
        {Credor::Fornecedor, "0012", "1400000012"},
        {Credor::Escola, "99999999", "1599999999"},
        {Credor::Membro, "123456789", "13123456789"}, // a longer number keeps all its digits
        {Credor::Membro, "", ""},
    };
    // Streaming the number into the failure message names the case that failed.
    for (const auto& c : casos) EXPECT_EQ(income::codigoCredor(c.tipo, c.numero), QString(c.codigo)) << c.numero;
}

using Tesouraria = OrvelaTest;

TEST_F(Tesouraria, TheChequeCounterStoresEachNumberInItsOneRow)
{
    EXPECT_EQ(income::proximoCheque(), 1);
    EXPECT_EQ(income::proximoCheque(), 2);
    // The row holds the last number handed out (2), not the next one.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT numcheque FROM numcheque"), QStringList{"2"});

    // A counter row left at 41 by the earlier program goes on from there.
    db::execute(DataFile::Main, "UPDATE numcheque SET numcheque = 41");
    // The counter goes on from whatever the row holds: 41 stored gives 42.
    EXPECT_EQ(income::proximoCheque(), 42);
    // After the update and a further increment there is still exactly one row, so the counter
    // changes that row in place instead of adding rows.
    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), 1);
}

TEST_F(Tesouraria, ReceiptsAreNumberedFromTheLargestAndNeverReuseALowerNumber)
{
    EXPECT_EQ(income::proximoRecibo(), 1);
    // salvarRecibo returns the number it stored; 41 receipts get 1 to 41 in order.
    for (int i = 1; i <= 41; ++i) EXPECT_EQ(income::salvarRecibo({{"nome", "X"}}, {}), i);
    ASSERT_TRUE(income::excluirRecibo("5"));
    // The gap left at 5 is not filled: the next number is the largest stored plus one, 41 + 1 =
    // 42.
    EXPECT_EQ(income::proximoRecibo(), 42);
    EXPECT_EQ(income::salvarRecibo({{"nome", "Y"}}, {}), 42);
    // Only the deleted last number comes back.
    ASSERT_TRUE(income::excluirRecibo("42"));
    // With 42 gone the largest is 41 again, so 42 is handed out a second time.
    EXPECT_EQ(income::proximoRecibo(), 42);
    // excluirRecibo returns false when the number no longer exists.
    EXPECT_FALSE(income::excluirRecibo("5"));
}

TEST_F(Tesouraria, AFailureWhileStoringTheLinesStoresNeitherRow)
{
    // Inserts into Itens1 now fail, so the Recibos row written for the same receipt must be undone
    // with them.
    refuseInserts(DataFile::Main, "Itens1");
    // The failure surfaces as a thrown Error rather than as a return value.
    EXPECT_THROW(income::salvarRecibo({{"nome", "X"}}, {{"010101", "OFERTAS", "Oferta", "10,00"}}), Error);
    EXPECT_EQ(rowCount(DataFile::Main, "Recibos"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "Itens1"), 0);
}

TEST_F(Tesouraria, LinesAreThoseOfExactlyTheNumberAndGoWithTheReceipt)
{
    // Nineteen receipts numbered 1 to 19, each with one line whose purpose names its receipt.
    for (int i = 1; i <= 19; ++i)
        income::salvarRecibo({{"nome", "X"}}, {{"010101", "OFERTAS", "Linha " + QString::number(i), "1,00"}});
    const auto linhas = income::linhasDoRecibo("1");
    // Receipt 1 gets only its own line, not those of 10 to 19, whose numbers also begin with "1":
    // the match is on the whole number.
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].referente, "Linha 1");
    // Itens1 ties each line to its receipt through norcamento, compared here as text.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM Itens1 WHERE norcamento = '12'"), QStringList{"1,00"});
    income::excluirRecibo("12");
    EXPECT_TRUE(income::linhasDoRecibo("12").isEmpty());
    // Deleting receipt 12 takes its line with it: 19 lines less one leaves 18.
    EXPECT_EQ(rowCount(DataFile::Main, "Itens1"), 18);
}

TEST_F(Tesouraria, TheLookupsComeWithTheDatabase)
{
    // The forma, tipo, pago and banco rows are expected on a fresh data file; nothing in this test
    // inserts them.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT FORMA || '=' || formacod FROM forma ORDER BY formacod"),
              (QStringList{"Dinheiro=1", "Cheque=2", "Em Aguardo=3", "Depósito=4"}));
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT tipo || '=' || TIPOID FROM tipo ORDER BY TIPOID"),
              (QStringList{"Saida=0", "Entrada=1"}));
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT opcao || '=' || numero FROM pago ORDER BY numero"),
              (QStringList{"Não=0", "Sim=1"}));
    // Only the number of banks is checked, not their names.
    EXPECT_EQ(rowCount(DataFile::Main, "banco"), 8);
}

TEST_F(Tesouraria, ItensKeepsItsFourLineFieldsAsTheTwelfthToFifteenthColumns)
{
    // WHERE 1 = 0 returns no rows but still gives the query's record, which lists every column.
    db::Query q(DataFile::Main, "SELECT * FROM Itens1 WHERE 1 = 0");
    q.exec();
    QStringList nomes;
    for (int i = 0; i < q.raw().record().count(); ++i) nomes << q.raw().record().fieldName(i).toLower();
    // rowid is dropped if the driver lists it, so the positions count only the table's own
    // columns.
    nomes.removeAll("rowid");
    // Guards mid() below against a list too short to hold the fifteenth column.
    ASSERT_GE(nomes.size(), 15);
    // Zero-based positions 11 to 14 are the twelfth to fifteenth columns; the test pins both the
    // names and their order.
    EXPECT_EQ(nomes.mid(11, 4), (QStringList{"cod", "referente", "descricao2", "valor"}));
}
