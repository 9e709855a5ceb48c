/*
 * Tests the fiscal module's cash-book save, its export and its sector lookup against the test
 * database. A fixture builds one valid line, and each test saves variants of it through
 * salvarLinhaCaixa. The test then reads back the stored row, the row count or the exported file.
 * The export helper writes into a temporary folder and returns the file's raw bytes, so tests can
 * check separators, line ends and the one-byte-per-character encoding directly. Rejected lines
 * must throw a wrong-type error and leave the caixa table empty.
 */
#include "fiscal/caixadados.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace orv::test {
namespace {

using fiscal::LinhaCaixa;

class CaixaTest : public OrvelaTest {
protected:
    // Builds a line with every field a save needs, dated 15 March 2009. The first test relies on
    // that date filling the mar08 month columns.
    static LinhaCaixa linha()
    {
        LinhaCaixa l;
        l.data = QDate(2009, 3, 15);
        l.conta = "010101";
        l.descricao2 = "DIZIMOS";
        l.codcong = "3";
        l.congregacao = "SEDE";
        l.usuario = "ANA";
        l.datahora = QDate(2009, 3, 16);
        l.dataconf = QDate(2009, 3, 15);
        l.coduser = "1";
        l.entrada = "100,00";
        l.codent = "1";
        l.entidade = "IGREJA CENTRAL";
        l.cnpj = "12.345.678/0001-90";
        return l;
    }
    // Counts the rows of caixa in the main data file. Rejection tests use it to prove that nothing
    // was written.
    static qint64 contar() { return rowCount(DataFile::Main, "caixa"); }
    // Exports into 7.txt in the fixture's temporary folder, reports the exported line count
    // through total when one is given, and returns the whole file. Every call writes the same
    // path, which lets a later export replace an earlier file.
    QByteArray exportar(int* total = nullptr)
    {
        const QString caminho = QDir(dir.path()).filePath("7.txt");
        const int n = fiscal::exportarCaixa(caminho);
        if (total) *total = n;
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Holds the export file for the lifetime of the fixture.
    QTemporaryDir dir;
};

TEST_F(CaixaTest, LinhaDeMarcoGravaDataMesEPadroes)
{
    // The save returns the new row's cod, which is then used to read that row back.
    const qint64 cod = fiscal::salvarLinhaCaixa(linha());
    EXPECT_GT(cod, 0);
    const auto r = storedRow(DataFile::Main, "caixa", "cod", cod);
    EXPECT_EQ(r["data"], "2009-03-15");
    // The date is also stored as dd/MM/yyyy in the month column, and the amounts are mirrored into
    // the month's in and out columns; an empty saida is stored as "0,00".
    EXPECT_EQ(r["mar08"], "15/03/2009");
    EXPECT_EQ(r["entrada"], "100,00");
    EXPECT_EQ(r["mar08vrent"], "100,00");
    EXPECT_EQ(r["saida"], "0,00");
    EXPECT_EQ(r["mar08vrsaida"], "0,00");
    // Fields that linha() leaves unset get fillers: "." for these four text columns and "0" for
    // the other four.
    for (const char* c : {"historico", "LABEL10", "LABEL11", "conferido"}) EXPECT_EQ(r[c], ".") << c;
    for (const char* c : {"LABEL12", "codconferido", "obs", "pago"}) EXPECT_EQ(r[c], "0") << c;
    // contanum holds the account as a number, so "010101" loses its leading zero and becomes
    // "10101".
    EXPECT_EQ(r["contanum"], "10101");
    EXPECT_EQ(r["codent"], "1");
    EXPECT_EQ(r["codenttxt"], "1");
    EXPECT_EQ(r["entidade"], "IGREJA CENTRAL");
    EXPECT_EQ(r["cnpj"], "12.345.678/0001-90");
    // The other eleven months stay empty.
    const QString vazias = "SELECT COUNT(*) FROM caixa WHERE jan08 IS NULL AND fev08vrent IS NULL AND "
                           "abr08 IS NULL AND dez08vrsaida IS NULL";
    // The table holds exactly one row, so a count of 1 means the saved row left these other-month
    // columns null.
    EXPECT_EQ(db::scalar(DataFile::Main, vazias).toInt(), 1);
}

TEST_F(CaixaTest, ValorDigitadoEhGravadoNoFormatoBrasileiro)
{
    auto l = linha();
    // Typed "1234,5" is stored as "1.234,50", with a thousands dot and two decimals added.
    l.entrada = "1234,5";
    // A history with a separator, a newline, quotes and 2000 characters must be stored exactly as
    // given.
    l.historico = "a;b\n\"c\" " + QString(2000, 'x');
    const auto r = storedRow(DataFile::Main, "caixa", "cod", fiscal::salvarLinhaCaixa(l));
    EXPECT_EQ(r["entrada"], "1.234,50");
    EXPECT_EQ(r["historico"], l.historico);
}

TEST_F(CaixaTest, LinhaRecusadaNaoGravaNada)
{
    struct Caso {
        const char* nome;
        void (*muda)(LinhaCaixa&);
    };
    // Each case breaks one field; every case must throw kWrongType.
    const Caso casos[] = {
        {"sem conta", [](LinhaCaixa& l) { l.conta.clear(); }},
        {"entrada abc", [](LinhaCaixa& l) { l.entrada = "abc"; }},
        {"saida 1,2,3", [](LinhaCaixa& l) { l.saida = "1,2,3"; }},
    };
    for (const auto& c : casos) {
        auto l = linha();
        c.muda(l);
        try {
            fiscal::salvarLinhaCaixa(l);
            ADD_FAILURE() << c.nome;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), Error::kWrongType) << c.nome;
        }
        // Checked after the catch, so it holds even when the save threw.
        EXPECT_EQ(contar(), 0) << c.nome;
    }
}

TEST_F(CaixaTest, CodigoDoFavorecido)
{
    // The code is the first argument followed by the second left-padded with zeros to eight
    // digits, giving "11" + "00000007".
    EXPECT_EQ(fiscal::codigoFavorecido("11", "7"), "1100000007");
    EXPECT_EQ(fiscal::codigoFavorecido("13", "1234"), "1300001234");
    EXPECT_EQ(fiscal::codigoFavorecido("14", "25"), "1400000025");
}

TEST_F(CaixaTest, UploadVazioDaArquivoDeZeroBytes)
{
    // total starts at -1 so the test proves the export itself reported 0.
    int total = -1;
    EXPECT_EQ(exportar(&total), QByteArray());
    EXPECT_EQ(total, 0);
}

TEST_F(CaixaTest, UploadByteAByte)
{
    auto a = linha();
    // The history carries a separator and a CRLF; the export turns the ";" into "," and the line
    // break into a space (checked at f[4]).
    a.historico = "OFERTA; MISSÃO\r\nJUNHO";
    fiscal::salvarLinhaCaixa(a);
    auto b = linha();
    b.codent = "2";
    b.entidade = "CONGREGAÇÃO NORTE";
    b.data = QDate(2009, 12, 1);
    fiscal::salvarLinhaCaixa(b);
    // With the CNPJ set to null, the second line ends in an empty last field.
    db::execute(DataFile::Main, "UPDATE caixa SET cnpj = NULL WHERE codent = 2");

    int total = 0;
    const QByteArray bytes = exportar(&total);
    EXPECT_EQ(total, 2);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Drops the final CRLF and splits on LF, so every line except the last keeps its trailing CR.
    const QList<QByteArray> linhas = bytes.left(bytes.size() - 2).split('\n');
    ASSERT_EQ(linhas.size(), 2);
    for (const auto& l : linhas) {
        // 68 separators mean 69 fields per line.
        EXPECT_EQ(l.count(';'), 68);
        EXPECT_TRUE(l.endsWith('\r') || &l == &linhas.last());
    }
    // The export writes one byte per character, so the line is decoded as windows-1252.
    const QString primeira = QStringDecoder("windows-1252").decode(linhas[0]);
    const QStringList f = primeira.chopped(1).split(';');
    ASSERT_EQ(f.size(), 69);
    // Field positions: 1 and 2 hold the date, 13 datahora, 32 dataconf, 33 the amount again and 65
    // codent.
    EXPECT_EQ(f[1], "15/03/2009");
    EXPECT_EQ(f[2], "15/03/2009");
    EXPECT_EQ(f[4], QString("OFERTA, MISSÃO JUNHO"));
    EXPECT_EQ(f[5], "100,00");
    EXPECT_EQ(f[7], "0");
    EXPECT_EQ(f[13], "16/03/2009");
    EXPECT_EQ(f[26], "");
    EXPECT_EQ(f[32], "15/03/2009");
    EXPECT_EQ(f[33], "100,00");
    EXPECT_EQ(f[65], "1");
    // The accented name in one byte a character, and the null CNPJ as an empty last field.
    EXPECT_TRUE(linhas[1].endsWith("CONGREGA\xC7\xC3O NORTE;"));
    // The stored row keeps the history as typed.
    EXPECT_EQ(storedRow(DataFile::Main, "caixa", "codent", 1)["historico"], a.historico);

    // A second export with fewer rows overwrites the longer first file.
    db::execute(DataFile::Main, "DELETE FROM caixa WHERE codent = 1");
    const QByteArray segunda = exportar(&total);
    EXPECT_EQ(total, 1);
    // The file is exactly the remaining line plus CRLF, so no bytes of the longer first file are
    // left over.
    EXPECT_EQ(segunda, linhas[1] + "\r\n");
}

TEST_F(CaixaTest, SetorDoUploadPrecisaExistir)
{
    db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES (?)", {"NORTE"});
    // codset is assigned by the database, so it is read back instead of assumed.
    const QString cod = db::scalar(DataFile::Main, "SELECT codset FROM setor").toString();
    EXPECT_TRUE(fiscal::setorExiste(cod));
    // An empty code, an unknown code, path-like text and the real code with a leading space are
    // all rejected, so only an exact match counts.
    for (const QString& c : {QString(), QString("99"), QString("..\\x"), " " + cod})
        EXPECT_FALSE(fiscal::setorExiste(c)) << c.toStdString();
}

} // namespace
} // namespace orv::test
