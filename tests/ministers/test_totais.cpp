/*
 * Checks the totals screen for the ministers' register, with the register filled through
 * addObreiro and the screen reached through screenAs. Grade3 lists one row per rank code with its
 * card count and rank word, and Grade2 holds a single grand total. The hidden txtnorcamento box
 * filters both grids by the text their counts begin with. The second test covers an empty register
 * and a dropped totalPastores view, which is reported through the prompter while Grade3 still
 * fills.
 */
#include "ministers/frmtotalpastor.h"
#include "obreirostest.h"
#include "platform/ui/totalsgrid.h"

namespace orv::test {

using TotaisTest = ObreirosTest;

namespace {
// Reads every cell row by row, putting an empty string where a cell has no item, so expectations
// include the blank first column of each grid.
QList<QStringList> linhas(QTableWidget* g)
{
    QList<QStringList> out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < g->columnCount(); ++c) linha << (g->item(r, c) ? g->item(r, c)->text() : QString());
        out << linha;
    }
    return out;
}
// Requires a header item on every column; each header text is read as it stands.
QStringList cabecalhos(QTableWidget* g)
{
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c) out << g->horizontalHeaderItem(c)->text();
    return out;
}
} // namespace

TEST_F(TotaisTest, TheRankViewCountsEachCodeOnceAndTheCardsWithoutOneTogether)
{
    // Code 3 is PRESBITERO in the rank table; 13 is unknown there, so the cards' own word shows.
    addObreiro(1, "A", {{"regnum", "3"}, {"registro", "X"}});
    addObreiro(2, "B", {{"regnum", "3"}});
    addObreiro(3, "C", {{"regnum", "13"}, {"registro", "BISPO"}});
    addObreiro(4, "D", {{"regnum", ""}, {"registro", "PASTOR"}});
    addObreiro(5, "E");
    addObreiro(6, "F", {{"regnum", "3"}});
    const QString sql = "SELECT %1 FROM totalpr ORDER BY regnum";
    // Traced: the cards with code "3" (1, 2 and 6) give 3, the card with code 13 gives 1, and the
    // card with an empty code plus the one with no code give 2. Ordering regnum as text puts ""
    // before "13" before "3".
    EXPECT_EQ(firstColumn(DataFile::Main, sql.arg("contardeficha")), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(firstColumn(DataFile::Main, sql.arg("regnum")), (QStringList{"", "13", "3"}));
    // The empty-code group shows no word even though one of its cards says PASTOR, and code 3
    // takes the rank table's word over the card's own "X".
    EXPECT_EQ(firstColumn(DataFile::Main, sql.arg("registro")), (QStringList{"", "BISPO", "PRESBITERO"}));

    auto* t = screenAs<FrmTotalPastor>("frmtotalpastor");
    EXPECT_EQ(t->windowTitle(), " ");
    EXPECT_EQ(cabecalhos(t->Grade3), (QStringList{"", "Total de Obreiros", "Cargo"}));
    // The grid lists the rows by count, 1, 2, 3, not in the view's regnum order.
    EXPECT_EQ(linhas(t->Grade3), (QList<QStringList>{{"", "1", "BISPO"}, {"", "2", ""}, {"", "3", "PRESBITERO"}}));
    EXPECT_EQ(t->Grade3->currentRow(), 0);
    EXPECT_EQ(cabecalhos(t->Grade2), (QStringList{"", "Total de Obreiros"}));
    // Grand total of all six cards, whatever their code.
    EXPECT_EQ(linhas(t->Grade2), (QList<QStringList>{{"", "6"}}));
    EXPECT_EQ(t->Grade2->currentRow(), 0);
    EXPECT_TRUE(t->txtnorcamento->isHidden());
    EXPECT_EQ(t->txtnorcamento->text(), "");

    // The filter keeps the counts that begin with it, taken as typed.
    t->txtnorcamento->setText("3");
    EXPECT_EQ(linhas(t->Grade3), (QList<QStringList>{{"", "3", "PRESBITERO"}}));
    // Grade2's only count, "6", does not begin with "3", so the grand-total grid empties too.
    EXPECT_TRUE(linhas(t->Grade2).isEmpty());
    t->txtnorcamento->setText("_");
    // No count contains an underscore, so nothing matches; it is not read as a single-character
    // wildcard.
    EXPECT_TRUE(linhas(t->Grade3).isEmpty());
}

TEST_F(TotaisTest, AnEmptyRegisterShowsOnlyTheHeadingsAndAMissingViewIsReported)
{
    auto* t = screenAs<FrmTotalPastor>("frmtotalpastor");
    EXPECT_EQ(t->Grade3->rowCount(), 0);
    // An empty register still gives one grand-total row, with 0, while the rank grid has no rows.
    EXPECT_EQ(linhas(t->Grade2), (QList<QStringList>{{"", "0"}}));
    t->close();

    addObreiro(1, "A", {{"regnum", "1"}});
    // Grade2 depends on this view; removing it makes the next opening warn exactly once and leave
    // Grade2 empty.
    db::execute(DataFile::Main, "DROP VIEW totalPastores");
    t = screenAs<FrmTotalPastor>("frmtotalpastor");
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(t->Grade2->rowCount(), 0);
    // Grade3 does not use the dropped view, so code 1 still shows its rank word from the rank
    // table.
    EXPECT_EQ(linhas(t->Grade3), (QList<QStringList>{{"", "1", "PASTOR"}}));
}

} // namespace orv::test
