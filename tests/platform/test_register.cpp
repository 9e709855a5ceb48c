#include "platform/db/database.h"
#include "platform/ui/browsecursor.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"

using namespace orv;
using namespace orv::test;

namespace {
class RegisterPieces : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        db::execute(DataFile::Main, "CREATE TABLE lista (nome TEXT) STRICT");
        for (const char* n : {"b", "Á", "a", "10", "2", "1"}) db::execute(DataFile::Main, "INSERT INTO lista VALUES (?)", {n});
    }
};

QStringList items(const QComboBox& c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
}
} // namespace

TEST_F(RegisterPieces, SortedListsIgnoreCaseAndAccentsAndKeepWhatWasTyped)
{
    SortedCombo c;
    c.setSource({DataFile::Main, "lista", "nome"}, SortedCombo::OnDropDown);
    c.setEditText("digitado");
    c.dropDown();
    EXPECT_EQ(items(c), (QStringList{"1", "10", "2", "a", "Á", "b"}));
    EXPECT_EQ(c.currentText(), "digitado");
    EXPECT_FALSE(c.shownKey().isValid());
    ASSERT_TRUE(c.choose("Á"));
    EXPECT_EQ(c.shownKey().toLongLong(), 2); // the rowid of its row
    c.addSorted("B2", 99);
    EXPECT_EQ(items(c).last(), "B2");
    c.setEditText("Á outro");
    EXPECT_FALSE(c.shownKey().isValid());
}

TEST_F(RegisterPieces, TheBrowseCursorMeetsRowsAddedAndSkipsRowsDeletedMeanwhile)
{
    BrowseCursor cur(DataFile::Main, "lista");
    cur.open();
    auto nome = [](const std::optional<QSqlRecord>& r) { return r ? r->value("nome").toString() : QString("-"); };
    db::execute(DataFile::Main, "DELETE FROM lista WHERE rowid = 2");
    EXPECT_EQ(nome(cur.next()), "a");
    db::execute(DataFile::Main, "DELETE FROM lista WHERE rowid >= 5");
    EXPECT_EQ(nome(cur.next()), "10");
    EXPECT_EQ(nome(cur.next()), "10");
    db::execute(DataFile::Main, "INSERT INTO lista VALUES ('novo')");
    EXPECT_EQ(nome(cur.next()), "novo");
    EXPECT_EQ(nome(cur.previous()), "10");
    db::execute(DataFile::Main, "DELETE FROM lista");
    EXPECT_EQ(nome(cur.previous()), "-");
}

TEST(SortedOrder, FollowsTheDatabaseFoldingForAccentsCaseAndOtherScripts)
{
    QList<LookupEntry> e;
    for (const char* t : {"évora", "Straße", "Eva", "ábaco", "STRASSE", "Abelha", "Ωmega", "Øre", "zebra"})
        e.push_back({QString::fromUtf8(t), {}});
    sortEntries(e);
    QStringList order;
    for (const auto& x : e) order << x.text;
    EXPECT_EQ(order, (QStringList{"ábaco", "Abelha", "Eva", "évora", "STRASSE", "Straße", "zebra", "Øre", "Ωmega"}));
    EXPECT_TRUE(sortsBefore("Ábaco", "abelha"));
    EXPECT_FALSE(sortsBefore("b", "A"));
}
