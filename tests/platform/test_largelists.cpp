#include "platform/db/database.h"
#include "platform/ui/asstored.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

QStringList items(const QComboBox& c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
}

// Members' names as a large headquarters has them: the same name in other cases and accents, and
// cards without a name. On the data server the member list drops down with its first rows and reads
// the others a step at a time while the user works; on SQLite it reads them at once. Either way the
// list ends the same, in the same order.
class LargeList : public OrvelaTest {
protected:
    static constexpr int kMembers = 12000;
    virtual QStringList firstNames() const
    {
        return {"JOSÉ", "José", "MARIA", "Maria", "ÁLVARO", "alvaro", "ZÉLIA", "Ângela", "ANA"};
    }
    void SetUp() override
    {
        OrvelaTest::SetUp();
        const QStringList first = firstNames();
        const QStringList last = {"SILVA", "Silva", "SOUZA", "CONCEIÇÃO", "conceicao", "ARAÚJO", "LIMA"};
        db::Transaction t(DataFile::Main);
        QStringList rows;
        QVariantList values;
        const auto write = [&] {
            db::execute(DataFile::Main, "INSERT INTO membros (Ficha, Sistema, nome) VALUES " + rows.join(", "), values);
            rows.clear();
            values.clear();
        };
        for (int i = 1; i <= kMembers; ++i) {
            // Every 997th card has no name.
            const QString nome = i % 997 == 0 ? QString()
                                              : first[i % first.size()] + ' ' + last[(i / 7) % last.size()] + ' ' +
                                                    QString::number(i % 1500);
            names << nome;
            rows << "(?, ?, ?)";
            values << QString::number(i) << i << (nome.isNull() ? QVariant() : QVariant(nome));
            if (rows.size() == 500) write();
        }
        if (!rows.isEmpty()) write();
        t.commit();
        for (int i = 0; i < names.size(); ++i) expected.push_back({names[i], qint64(i + 1)});
        sortEntries(expected);

        window.resize(500, 400);
        list = new SortedCombo(&window, false);
        list->setGeometry(10, 10, 300, 25);
        list->setSource({DataFile::Main, "membros", "nome"}, SortedCombo::OnDropDown);
        window.show();
    }
    // The list dropped down as a user drops it.
    void dropDown()
    {
        QComboBox* box = list;
        box->showPopup();
    }
    void waitForEveryRow()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->filling(); }, 60000));
    }
    void expectEveryRow()
    {
        ASSERT_EQ(list->count(), expected.size());
        for (int i = 0; i < list->count(); ++i) {
            ASSERT_EQ(list->itemText(i), expected[i].text) << "row " << i;
            ASSERT_EQ(list->keyAt(i).toLongLong(), expected[i].key.toLongLong()) << "row " << i;
        }
    }
    int firstStartingWith(const QString& letter) const
    {
        for (int i = 0; i < expected.size(); ++i)
            if (expected[i].text.startsWith(letter, Qt::CaseInsensitive)) return i;
        return -1;
    }
    QStringList names;
    QList<LookupEntry> expected;
    QWidget window;
    SortedCombo* list = nullptr;
};

} // namespace

TEST_F(LargeList, DropsDownWithItsFirstRowsAndAClickWhileTheRestIsReadChoosesTheEntryClicked)
{
    QSignalSpy chosen(list, &QComboBox::activated);
    dropDown();
    QAbstractItemView* v = list->view();
    ASSERT_TRUE(v->isVisible());
    if (onPostgres()) {
        EXPECT_TRUE(list->filling());
        EXPECT_LT(list->count(), kMembers) << "the server's list waited for every row";
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list->itemText(i), expected[i].text) << "row " << i;

    const QRect fifth = v->visualRect(v->model()->index(5, 0));
    QTest::mouseMove(v->viewport(), fifth.center());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, fifth.center());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(list->currentText(), expected[5].text);
    EXPECT_EQ(list->keyAt(list->currentIndex()).toLongLong(), expected[5].key.toLongLong());

    waitForEveryRow();
    expectEveryRow();
    EXPECT_EQ(list->currentText(), expected[5].text) << "the choice moved while the rest was read";
    EXPECT_EQ(list->reads(), 1);
}

TEST_F(LargeList, EndAndALetterWhileTheRestIsReadGoToTheirEntriesInTheWholeList)
{
    dropDown();
    QAbstractItemView* v = list->view();
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_FALSE(list->filling());
    EXPECT_EQ(v->currentIndex().row(), kMembers - 1);
    EXPECT_EQ(v->currentIndex().data().toString(), expected.last().text);
    list->hidePopup();

    // The table changed meanwhile: the list is read again, and a letter finds its first name.
    otherWorkstationExec(DataFile::Main, "UPDATE membros SET nome = 'ZENAIDE' WHERE Sistema = 3");
    names[2] = "ZENAIDE";
    expected.clear();
    for (int i = 0; i < names.size(); ++i) expected.push_back({names[i], qint64(i + 1)});
    sortEntries(expected);
    dropDown();
    QTest::keyClick(v, Qt::Key_Z);
    EXPECT_FALSE(list->filling());
    EXPECT_EQ(v->currentIndex().row(), firstStartingWith("Z"));
    EXPECT_EQ(v->currentIndex().data().toString(), expected[firstStartingWith("Z")].text);
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(list->currentText(), expected[firstStartingWith("Z")].text);
    expectEveryRow();
    EXPECT_EQ(list->reads(), 2);
}

TEST_F(LargeList, AChangeElsewhereWhileTheRowsAreReadIsReadAtTheNextDropDownAndNoChangeReadsNothing)
{
    dropDown();
    otherWorkstationExec(DataFile::Main, "INSERT INTO membros (Ficha, Sistema, nome) VALUES ('99999', 99999, 'ÁUREA')");
    waitForEveryRow();
    list->hidePopup();
    names << "ÁUREA";
    expected.clear();
    for (int i = 0; i < names.size(); ++i) expected.push_back({names[i], qint64(i + 1)});
    sortEntries(expected);

    list->dropDown();
    expectEveryRow();
    EXPECT_EQ(list->reads(), 2);
    dropDown();
    list->hidePopup();
    list->dropDown();
    EXPECT_EQ(list->reads(), 2) << "an unchanged table was read again";
}

// While the rest is read the user drops down another list, and this one again: each shows at once,
// the other with its rows and this one with the rows read so far, and the list still ends whole and in
// order, read once.
TEST_F(LargeList, OtherDropDownsWhileTheRestIsReadLeaveItWholeAndInOrder)
{
    db::execute(DataFile::Main, "CREATE TABLE cargo (nome TEXT COLLATE PTBR)");
    for (const char* n : {"Pastor", "Diácono", "Presbítero"})
        db::execute(DataFile::Main, "INSERT INTO cargo (nome) VALUES (?)", {n});
    auto* other = new SortedCombo(&window, false);
    other->setGeometry(10, 50, 300, 25);
    other->setSource({DataFile::Main, "cargo", "nome"}, SortedCombo::OnDropDown);
    other->show();
    dropDown();
    list->hidePopup();
    QApplication::processEvents();
    const bool stillReading = list->filling();

    QComboBox* box = other;
    box->showPopup();
    EXPECT_TRUE(other->view()->isVisible());
    EXPECT_EQ(items(*other), (QStringList{"Diácono", "Pastor", "Presbítero"}));
    if (onPostgres()) {
        EXPECT_TRUE(stillReading);
        EXPECT_EQ(list->filling(), stillReading) << "the other list waited for the rest";
    }
    QTest::keyClick(other->view(), Qt::Key_Down);
    QApplication::processEvents();
    other->hidePopup();

    dropDown();
    EXPECT_TRUE(list->view()->isVisible());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list->itemText(i), expected[i].text) << "row " << i;
    list->hidePopup();
    waitForEveryRow();
    expectEveryRow();
    EXPECT_EQ(list->reads(), 1);
}

// A list in table order (as the cash book's member list) is read by rowid a step at a time.
TEST_F(LargeList, AListInTableOrderComesInTheOrderStored)
{
    list->setSorted(false);
    dropDown();
    waitForEveryRow();
    ASSERT_EQ(list->count(), kMembers);
    for (int i = 0; i < kMembers; ++i) ASSERT_EQ(list->itemText(i), names[i]) << "row " << i;
    EXPECT_EQ(list->keyAt(kMembers - 1).toLongLong(), kMembers);
}

// A name the server's accent folding reads otherwise than the program's ("Æ" is "ae" there, "æ"
// here) may show at the server's place while the rows are read; once they are all there the list
// is in the program's order, as on SQLite, and the entry chosen meanwhile stays chosen.
class LargeListOfOtherLetters : public LargeList {
protected:
    QStringList firstNames() const override { return {"Æsir", "AFONSO", "Adão", "ZULMIRA", "Øystein", "ANA"}; }
};

TEST_F(LargeListOfOtherLetters, EndsInTheProgramsOrderWithTheChosenEntryKept)
{
    dropDown();
    QAbstractItemView* v = list->view();
    const QModelIndex third = v->model()->index(3, 0);
    const QString chosen = third.data().toString();
    const QRect at = v->visualRect(third);
    QTest::mouseMove(v->viewport(), at.center());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(list->currentText(), chosen);
    waitForEveryRow();
    expectEveryRow();
    EXPECT_EQ(list->currentText(), chosen);
    EXPECT_EQ(list->itemText(list->currentIndex()), chosen);
}

namespace {

QList<int> rowsOf(const QModelIndexList& found)
{
    QList<int> r;
    for (const QModelIndex& i : found) r << i.row();
    return r;
}

// A text looked up in the list, as the box matches what is typed and a print reads the list's own spelling of a
// stored entry (case ignored or heeded, or exactly), finds the row a search row by row finds: among names alike
// but for case and accents, with blanks around, and names the list lacks; as filled, and after rows put in where
// they sort, put in anywhere by hand, or renamed. The list's spelling of a stored text follows.
void expectLookUpsAsRowByRow(SortedCombo* list, const QStringList& names)
{
    QStringList probes = {"", " ", "ZZZ", "Jose", "josé silva", "ÁLVARO LIMA 1", "alvaro lima 1", "Æsir", "æsir"};
    for (int i = 0; i < names.size(); i += 397)
        probes << names[i] << names[i].toLower() << names[i].toUpper() << " " + names[i] + " " << names[i] + "X";
    QAbstractItemModel* m = list->model();
    const auto same = [&](const char* state) {
        SCOPED_TRACE(state);
        for (const QString& p : std::as_const(probes)) {
            for (const Qt::MatchFlags flags :
                 {Qt::MatchFlags(Qt::MatchFixedString), Qt::MatchFixedString | Qt::MatchCaseSensitive,
                  Qt::MatchFlags(Qt::MatchExactly)}) {
                const QModelIndex start = m->index(0, 0);
                const QModelIndexList byRows = m->QAbstractItemModel::match(start, Qt::DisplayRole, p, 1, flags);
                ASSERT_EQ(rowsOf(m->match(start, Qt::DisplayRole, p, 1, flags)), rowsOf(byRows))
                    << p.toStdString() << " " << flags.toInt();
            }
            const int i =
                m->QAbstractItemModel::match(m->index(0, 0), Qt::DisplayRole, p.trimmed(), 1, Qt::MatchFixedString)
                    .value(0)
                    .row();
            EXPECT_EQ(inListSpelling(list, p), i < 0 ? p : list->itemText(i)) << p.toStdString();
        }
    };
    same("as filled");
    list->addSorted("maria silva 5", 99999);
    list->addSorted("Æsir Lima 7", 99998);
    same("rows put in where they sort");
    list->insertItem(0, "ZÉLIA LIMA 3");
    list->addItem("ana silva 1");
    same("rows put in out of order by hand");
    list->dropDown();
    same("read again");
    list->setItemText(list->count() / 2, "AAA");
    same("a row renamed");
}

} // namespace

TEST_F(LargeList, ATextLookedUpFindsTheRowASearchRowByRowFinds)
{
    dropDown();
    waitForEveryRow();
    list->hidePopup();
    expectLookUpsAsRowByRow(list, names);
}

TEST_F(LargeListOfOtherLetters, ATextLookedUpFindsTheRowASearchRowByRowFinds)
{
    dropDown();
    waitForEveryRow();
    list->hidePopup();
    expectLookUpsAsRowByRow(list, names);
}
