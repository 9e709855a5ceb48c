#include "platform/db/database.h"
#include "platform/ui/pagedquery.h"
#include "support/fixture.h"
#include <algorithm>

using namespace orv;
using namespace orv::test;

// A grid read a page at a time: every row once, in key order across pages, with or without a
// condition.
TEST_F(OrvelaTest, APagedGridReadsEveryRowOnceWithOrWithoutACondition)
{
    db::execute(DataFile::Main, "CREATE TABLE linha (n INTEGER PRIMARY KEY, nome TEXT) STRICT");
    for (int n = 1; n <= 7; ++n)
        db::execute(DataFile::Main, "INSERT INTO linha (n, nome) VALUES (?, ?)", {n, "L" + QString::number(n)});
    const auto ler = [](const QString& condicao, const QVariantList& valores) {
        PagedQuery grade(DataFile::Main, "linha", "n", {{"NOME", "nome"}}, 3);
        grade.query(condicao, valores);
        while (grade.canFetchMore({})) grade.fetchMore({});
        QStringList nomes;
        for (int r = 0; r < grade.rowCount(); ++r) nomes << grade.valueAt(r, 0).toString();
        return nomes;
    };
    EXPECT_EQ(ler({}, {}), (QStringList{"L1", "L2", "L3", "L4", "L5", "L6", "L7"}));
    EXPECT_EQ(ler("n > ?", {4}), (QStringList{"L5", "L6", "L7"}));
}

namespace {

// Texts that fold alike ("José", "JOSE", "Jóse") meet at the pages' edges, and texts that differ only in
// punctuation, which the server's collation would place otherwise than the folded text does.
const QStringList kNomes{"José", "JOSE", "jose", "Jóse", "Ana", "ANA", "Ânia", "ania", "A-B", "AB",
                         "a b",  "a~",   "Ação", "acao", "Zé",  "ze",  "",     "b",    "JOSÉ"};

enum class Leitura { Descendo, Subindo, DoMeio, FimEMeio };

// The rows read in the given order of places: the key each place shows.
QList<qint64> lidas(PagedQuery& grade, Leitura leitura)
{
    const int n = grade.rowCount();
    QList<int> lugares;
    switch (leitura) {
    case Leitura::Descendo:
        for (int r = 0; r < n; ++r) lugares << r;
        break;
    case Leitura::Subindo:
        for (int r = n - 1; r >= 0; --r) lugares << r;
        break;
    case Leitura::DoMeio:
        for (int r = n / 2; r < n; ++r) lugares << r;
        for (int r = n / 2 - 1; r >= 0; --r) lugares << r;
        break;
    case Leitura::FimEMeio:
        lugares << n - 1 << n / 2 + 1;
        for (int r = 0; r < n; ++r) lugares << r;
        break;
    }
    QList<qint64> chaves(n, 0);
    for (int r : lugares) chaves[r] = grade.keyAt(r).toLongLong();
    return chaves;
}

} // namespace

// Whatever order its pages are read in (down, up from the end, out from a page dropped on in the middle, the
// end and the middle first), each place of the grid holds the row the whole statement's order puts there:
// the folded text, then the key, descending or not, with a search or without, its keys found first or not.
TEST_F(OrvelaTest, APagedGridKeepsTheOrderAtEveryPageEdgeWhereTextsFoldAlikeReadFromAnyPlace)
{
    db::execute(DataFile::Main, "CREATE TABLE linha (n INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR) STRICT");
    QList<std::pair<QByteArray, qint64>> linhas;
    for (int n = 1; n <= 3 * kNomes.size() + 2; ++n) {
        const QString nome = kNomes[(n * 7) % kNomes.size()];
        db::execute(DataFile::Main, "INSERT INTO linha (n, nome) VALUES (?, ?)", {n, nome});
        linhas.append({db::fold(nome).toUtf8(), n});
    }
    const auto esperado = [&](bool porNome, bool desc, const QString& contendo) {
        QList<std::pair<QByteArray, qint64>> achadas;
        for (const auto& l : linhas)
            if (l.first.contains(contendo.toUtf8())) achadas.append(porNome ? l : std::pair{QByteArray(), l.second});
        std::sort(achadas.begin(), achadas.end());
        if (desc) std::reverse(achadas.begin(), achadas.end());
        QList<qint64> chaves;
        for (const auto& l : achadas) chaves << l.second;
        return chaves;
    };
    const struct {
        bool porNome, desc, chavesPrimeiro;
        QString contendo; // empty: every row
        int pagina;
    } casos[] = {
        {true, true, false, "", 4},     {true, false, false, "", 5}, {true, true, true, "a", 3},
        {true, false, true, "jose", 2}, {false, true, false, "", 4}, {false, false, true, "a", 3},
    };
    for (const auto& c : casos) {
        for (const auto tamanho :
             {PagedQuery::Length::AsRead, PagedQuery::Length::Counted, PagedQuery::Length::CountedWhenScrolled}) {
            for (const auto leitura : {Leitura::Descendo, Leitura::Subindo, Leitura::DoMeio, Leitura::FimEMeio}) {
                if (tamanho == PagedQuery::Length::AsRead && leitura != Leitura::Descendo) continue;
                SCOPED_TRACE(QString("por nome %1, desc %2, chaves %3, contendo \"%4\", página %5, modo %6, leitura %7")
                                 .arg(c.porNome)
                                 .arg(c.desc)
                                 .arg(c.chavesPrimeiro)
                                 .arg(c.contendo)
                                 .arg(c.pagina)
                                 .arg(int(tamanho))
                                 .arg(int(leitura))
                                 .toStdString());
                PagedQuery grade(DataFile::Main, "linha", "n", {{"NOME", "nome"}}, c.pagina);
                grade.setOrder(c.porNome ? "nome" : QString(), c.desc);
                grade.setKeysFirst(c.chavesPrimeiro);
                grade.setLength(tamanho);
                if (c.contendo.isEmpty()) grade.query({}, {});
                else grade.query("nome LIKE ? ESCAPE '\\'", {"%" + c.contendo + "%"});
                const QList<qint64> todas = esperado(c.porNome, c.desc, c.contendo);
                ASSERT_GT(todas.size(), 2 * c.pagina);
                if (tamanho == PagedQuery::Length::Counted) {
                    EXPECT_EQ(grade.rowCount(), todas.size());
                    EXPECT_FALSE(grade.canFetchMore({}));
                } else {
                    // The first page only, until the view reaches its last row.
                    EXPECT_EQ(grade.rowCount(), c.pagina);
                    ASSERT_TRUE(grade.canFetchMore({}));
                    grade.fetchMore({});
                    if (tamanho == PagedQuery::Length::CountedWhenScrolled) {
                        EXPECT_EQ(grade.rowCount(), todas.size());
                        EXPECT_FALSE(grade.canFetchMore({}));
                    }
                    while (grade.canFetchMore({})) grade.fetchMore({});
                }
                EXPECT_EQ(lidas(grade, leitura), todas);
                EXPECT_EQ(grade.valueAt(grade.rowCount() - 1, 0).toString(),
                          db::scalar(DataFile::Main, "SELECT nome FROM linha WHERE n = ?", {todas.last()}).toString());
            }
        }
    }
}

// Rows another workstation deletes after the grid was counted leave their places blank at the end of the
// pages read after it; the grid's length stays the one counted.
TEST_F(OrvelaTest, ACountedGridLeavesThePlacesOfRowsDeletedMeanwhileBlank)
{
    db::execute(DataFile::Main, "CREATE TABLE linha (n INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR) STRICT");
    for (int n = 1; n <= 20; ++n)
        db::execute(DataFile::Main, "INSERT INTO linha (n, nome) VALUES (?, ?)", {n, n % 2 ? "Maria" : "MARÍA"});
    PagedQuery grade(DataFile::Main, "linha", "n", {{"NOME", "nome"}}, 4);
    grade.setOrder("nome", true);
    grade.setLength(PagedQuery::Length::Counted);
    grade.query({}, {});
    ASSERT_EQ(grade.rowCount(), 20);
    otherWorkstationExec(DataFile::Main, "DELETE FROM linha WHERE n IN (2, 3)");
    QList<qint64> chaves;
    for (int r = 0; r < grade.rowCount(); ++r) chaves << grade.keyAt(r).toLongLong();
    EXPECT_EQ(chaves, (QList<qint64>{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 1, 0, 0}));
    EXPECT_EQ(grade.rowCount(), 20);
    EXPECT_FALSE(grade.data(grade.index(19, 0), Qt::DisplayRole).isValid());
}

// A search of many rows dropped on in the middle: the page there holds its rows, and the settings the data
// server's session is given for the count and for that page are its own again afterwards.
TEST_F(OrvelaTest, AManyRowSearchDroppedOnInTheMiddleHoldsItsRowsAndLeavesTheSessionAsItWas)
{
    db::execute(DataFile::Main, "CREATE TABLE linha (n INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR) STRICT");
    db::execute(DataFile::Main,
                "INSERT INTO linha (n, nome) WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < "
                "31000) SELECT i, CASE i % 3 WHEN 0 THEN 'José ' WHEN 1 THEN 'JOSE ' ELSE 'Ana ' END || CAST(i % 50 "
                "AS TEXT) FROM k");
    const auto ajustes = [] {
        if (!onPostgres()) return QStringList();
        return QStringList{db::scalar(DataFile::Main, "SELECT current_setting('plan_cache_mode')").toString(),
                           db::scalar(DataFile::Main, "SELECT current_setting('enable_bitmapscan')").toString()};
    };
    const QStringList antes = ajustes();
    PagedQuery grade(DataFile::Main, "linha", "n", {{"NOME", "nome"}}, 200);
    grade.setOrder("nome", true);
    grade.setKeysFirst(true);
    grade.setLength(PagedQuery::Length::Counted);
    grade.query("nome LIKE ? ESCAPE '\\'", {"%jose%"});
    const QStringList esperado =
        firstColumn(DataFile::Main, "SELECT n FROM linha WHERE nome LIKE '%jose%' ORDER BY nome DESC, n DESC");
    ASSERT_EQ(grade.rowCount(), esperado.size());
    ASSERT_GE(esperado.size(), 20000);
    for (const int r : {int(esperado.size() / 2), int(esperado.size() / 2 - 1), int(esperado.size() / 4 + 3), 0})
        EXPECT_EQ(grade.keyAt(r).toString(), esperado[r]) << r;
    EXPECT_EQ(ajustes(), antes);
}
