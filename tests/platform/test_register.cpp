/*
 * Exercises the pieces register screens are built from. These are the sorted lookup combo and its
 * folding order, a browse cursor that tracks rows changed under it, and RegisterForm's insert,
 * change and delete flows with their questions and messages. The tests share the fixture's
 * scripted prompter, which records every message and supplies answers. They also share the screen
 * registry, whose factory overrides decide which screens exist. A small register, Ficha, over a
 * two-column table drives the form and toolbar tests.
 */
#include "platform/db/database.h"
#include "platform/ui/browsecursor.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>

using namespace orv;
using namespace orv::test;

namespace {
// The six inserts get rowids 1 to 6 in order: b, Á, a, 10, 2, 1. The cursor test's deletes rely on
// these numbers.
class RegisterPieces : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        db::execute(DataFile::Main, "CREATE TABLE lista (nome TEXT) STRICT");
        for (const char* n : {"b", "Á", "a", "10", "2", "1"})
            db::execute(DataFile::Main, "INSERT INTO lista VALUES (?)", {n});
    }
};

// Item texts in list order, for whole-list comparison.
QStringList items(const QComboBox& c)
{
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
}
} // namespace

// Sorting is by text, not number, so "10" precedes "2". Case and accents fold, so "a" and "Á" sit
// together before "b". Typed text survives the drop-down, and no key is shown until an item is
// chosen.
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
    // "B2" comes after "b" because it starts with it and is longer.
    c.addSorted("B2", 99);
    EXPECT_EQ(items(c).last(), "B2");
    // Editing the text after a choice drops the key, even when the new text starts with the chosen
    // item.
    c.setEditText("Á outro");
    EXPECT_FALSE(c.shownKey().isValid());
}

TEST_F(RegisterPieces, TheBrowseCursorMeetsRowsAddedAndSkipsRowsDeletedMeanwhile)
{
    BrowseCursor cur(DataFile::Main, "lista");
    cur.open();
    auto nome = [](const std::optional<QSqlRecord>& r) { return r ? r->value("nome").toString() : QString("-"); };
    db::execute(DataFile::Main, "DELETE FROM lista WHERE rowid = 2");
    // next skips the row deleted after open (rowid 2) and lands on "a", rowid 3.
    EXPECT_EQ(nome(cur.next()), "a");
    db::execute(DataFile::Main, "DELETE FROM lista WHERE rowid >= 5");
    // Rowids 5 and 6 are gone, so after rowid 3 comes "10" at rowid 4. At the last row a second
    // next stays there instead of returning nothing.
    EXPECT_EQ(nome(cur.next()), "10");
    EXPECT_EQ(nome(cur.next()), "10");
    db::execute(DataFile::Main, "INSERT INTO lista VALUES ('novo')");
    // A row inserted after open is still met, so the cursor reads the live table rather than a
    // snapshot taken at open.
    EXPECT_EQ(nome(cur.next()), "novo");
    EXPECT_EQ(nome(cur.previous()), "10");
    db::execute(DataFile::Main, "DELETE FROM lista");
    // With every row deleted, previous gives no record.
    EXPECT_EQ(nome(cur.previous()), "-");
}

// Accents and case fold together, ß falls beside ss, and letters outside the basic Latin alphabet
// sort after z. Among folded equals, STRASSE comes before Straße.
TEST(SortedOrder, FollowsTheDatabaseFoldingForAccentsCaseAndOtherScripts)
{
    QList<LookupEntry> e;
    for (const char* t : {"évora", "Straße", "Eva", "ábaco", "STRASSE", "Abelha", "Ωmega", "Øre", "zebra"})
        e.push_back({QString::fromUtf8(t), {}});
    sortEntries(e);
    QStringList order;
    for (const auto& x : e) order << x.text;
    EXPECT_EQ(order, (QStringList{"ábaco", "Abelha", "Eva", "évora", "STRASSE", "Straße", "zebra", "Øre", "Ωmega"}));
    // sortsBefore is the same comparison for one pair: Ábaco precedes abelha, and b does not
    // precede A.
    EXPECT_TRUE(sortsBefore("Ábaco", "abelha"));
    EXPECT_FALSE(sortsBefore("b", "A"));
}

namespace {
// A register of a tiny table: number and name, both required, the number unique.
class Ficha : public RegisterScreen {
public:
    // Each column lists its field, its box, then an insert default. Here nome's default is "."
    // (the test at the refused insert shows an empty nome stored as "."), and num has none.
    Ficha()
        : RegisterScreen("frmficha", "Fichas", DataFile::Main, "ficha",
                         {{"num", "txtnum", {}, {}, Stored}, {"nome", "txtnome", {}, ".", Stored}})
    {
        // Proximo and Fechar have no handler, so they keep their default action. Anterior's
        // handler replaces its default. Leva needs frmfalta, which no test registers, so it stays
        // disabled.
        setKeys({{.key = "Proximo"},
                 {.key = "Anterior", .run = [this] { ++anteriores; }},
                 {.key = "Conta", .run = [this] { ++contas; }},
                 {.key = "Abre", .opens = "frmoutra"},
                 {.key = "Leva", .opens = "frmoutra", .needs = {"frmfalta"}},
                 {.key = "Fechar"}});
        form().createBoxes(this);
    }
    // Press counters read by the keys test.
    int contas = 0;
    int anteriores = 0;
};

// A prompter that does something while a question is up, as another workstation might.
class Interrupting : public ScriptedPrompter {
public:
    std::function<void()> during;
    // Runs the hook only for a yes/no question, then answers as scripted. This lets a test change
    // the table between the question and the write.
    int message(const QString& text, Buttons b, Icon i, const QString& title) override
    {
        if (b == Buttons::YesNo && during) during();
        return ScriptedPrompter::message(text, b, i, title);
    }
};

class RegisterFormTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // UNIQUE on num and NOT NULL on both columns are what make the insert cases below get
        // refused.
        db::execute(DataFile::Main, "CREATE TABLE ficha (num INTEGER NOT NULL UNIQUE, nome TEXT NOT NULL) STRICT");
        ScreenRegistry::instance().overrideFactory("frmficha", [] { return new Ficha; });
    }
    // Loaded on first use: its browse opens on the rows there are then.
    Ficha* abrir()
    {
        // Built on first call only, so rows added before that call are in its browse. The cast
        // holds because SetUp overrides the factory for frmficha.
        if (!tela) tela = static_cast<Ficha*>(ScreenRegistry::instance().screen("frmficha"));
        return tela;
    }
    void addFicha(int num, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO ficha VALUES (?, ?)", {num, nome});
    }
    RegisterForm& form() { return abrir()->form(); }
    InsertSteps inclusao() const
    {
        // A refusal shows "Recusado" titled "R" and empties txtnum.
        return {
            .question = "Inclui?", .title = "T", .refused = "Recusado", .refusedBox = "txtnum", .refusedTitle = "R"};
    }
    Ficha* tela = nullptr;
};
} // namespace

TEST_F(RegisterFormTest, ARefusedInsertSaysSoEmptiesTheGivenBoxAndAddsNothing)
{
    addFicha(1, "ANA");
    abrir()->show();
    const struct {
        const char* num;
        const char* nome;
    } casos[] = {{"1", "BIA"}, {"x", "BIA"}, {"", "BIA"}};
    for (const auto& c : casos) {
        prompter.clear();
        form().setText("txtnum", c.num);
        form().setText("txtnome", c.nome);
        EXPECT_EQ(form().insertRow(inclusao()), Outcome::Refused) << c.num;
        // Two messages per case: the question first, then the refusal.
        ASSERT_EQ(prompter.calls.size(), 2u);
        EXPECT_EQ(prompter.last().text, "Recusado");
        EXPECT_EQ(prompter.last().title, "R");
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(form().text("txtnum"), "");
        EXPECT_EQ(form().text("txtnome"), "BIA");
    }
    EXPECT_EQ(rowCount(DataFile::Main, "ficha"), 1);

    // The insert defaults are put in before the write.
    form().setText("txtnum", "2");
    form().setText("txtnome", "");
    EXPECT_EQ(form().insertRow(inclusao()), Outcome::Done);
    // The empty nome was given its insert default "." before the write.
    EXPECT_EQ(storedRow(DataFile::Main, "ficha", "num", 2)["nome"], ".");
}

TEST_F(RegisterFormTest, ACancelledInsertSaysInclusaoCanceladaAndLeavesBoxesAndTableAlone)
{
    form().setText("txtnum", "3");
    prompter.answers = {AnswerNo};
    // A No answer writes nothing and reports Cancelled.
    EXPECT_EQ(form().insertRow(inclusao()), Outcome::Cancelled);
    EXPECT_EQ(prompter.texts(), (QStringList{"Inclui?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.last().title, "T"); // the question's title when none is given
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(form().text("txtnome"), ""); // no insert default either
    EXPECT_EQ(rowCount(DataFile::Main, "ficha"), 0);
}

TEST_F(RegisterFormTest, ANumberNotFoundChangesNothingAndADeleteSaysSo)
{
    addFicha(1, "ANA");
    form().setText("txtnome", "OUTRA");
    // A missing row makes changeRow return NotFound with no message at all.
    EXPECT_EQ(form().changeRow("num", 9, {.question = "Altera?", .title = "T"}), Outcome::NotFound);
    EXPECT_TRUE(prompter.calls.empty());
    // deleteRow, unlike changeRow, shows its notFound text, with no icon.
    EXPECT_EQ(form().deleteRow("num", 9, {.question = "Exclui?", .title = "T", .notFound = "Não há"}),
              Outcome::NotFound);
    EXPECT_EQ(prompter.texts(), QStringList{"Não há"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(storedRow(DataFile::Main, "ficha", "num", 1)["nome"], "ANA");
    try {
        // showFirstWhere on a missing key throws kNoCurrentRecord instead of returning.
        form().showFirstWhere("num", 9);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::kNoCurrentRecord);
    }
}

TEST_F(RegisterFormTest, ARowGoneWhileTheQuestionIsUpIsNeitherChangedNorRecreated)
{
    addFicha(1, "ANA");
    Interrupting p;
    // The hook empties the table while the question is up.
    p.during = [] { db::execute(DataFile::Main, "DELETE FROM ficha"); };
    Prompter::install(&p);
    form().setText("txtnum", "1");
    form().setText("txtnome", "BIA");
    // The change finds its row gone and throws instead of inserting it again, as the row count
    // after it shows.
    try {
        form().changeRow("num", 1, {.question = "Altera?", .title = "T"});
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), Error::kNoCurrentRecord);
    }
    EXPECT_EQ(rowCount(DataFile::Main, "ficha"), 0);

    addFicha(1, "ANA");
    // The delete's own question already removed the row, yet the result is Done with nothing left.
    EXPECT_EQ(form().deleteRow("num", 1, {.question = "Exclui?", .title = "T", .notFound = "Não há"}), Outcome::Done);
    EXPECT_EQ(rowCount(DataFile::Main, "ficha"), 0);
    // The fixture's prompter goes back in before the local p goes out of scope.
    Prompter::install(&prompter);
}

TEST_F(RegisterFormTest, KeysRunTheirHandlerOpenTheirScreenOrTheDefault)
{
    addFicha(1, "ANA");
    addFicha(2, "BIA");
    abrir()->show();
    // Proximo browses by default; a handler replaces the default of Anterior.
    ASSERT_TRUE(tela->Toolbar1->press("Proximo"));
    // The browse opened on ANA, and Proximo's default moved it to BIA.
    EXPECT_EQ(form().text("txtnome"), "BIA");
    ASSERT_TRUE(tela->Toolbar1->press("Anterior"));
    // Anterior ran its handler instead of browsing back, so BIA stays.
    EXPECT_EQ(form().text("txtnome"), "BIA");
    EXPECT_EQ(tela->anteriores, 1);
    ASSERT_TRUE(tela->Toolbar1->press("Conta"));
    EXPECT_EQ(tela->contas, 1);

    // A key to a screen the program lacks is disabled; with the screen it opens it modally.
    EXPECT_FALSE(tela->Toolbar1->action("Abre")->isEnabled());
    ScreenRegistry::instance().overrideFactory("frmoutra", [] { return new QWidget; });
    // atualizarTeclas re-checks which screens exist. Abre becomes enabled, but Leva stays off
    // because frmfalta is still missing.
    tela->atualizarTeclas();
    EXPECT_TRUE(tela->Toolbar1->action("Abre")->isEnabled());
    EXPECT_FALSE(tela->Toolbar1->action("Leva")->isEnabled());
    ASSERT_TRUE(tela->Toolbar1->press("Abre"));
    // modal.shown records that Abre opened frmoutra modally.
    EXPECT_EQ(modal.shown, QStringList{"frmoutra"});

    ASSERT_TRUE(tela->Toolbar1->press("Fechar"));
    // Fechar unloads the screen without asking anything.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmficha"));
    EXPECT_TRUE(prompter.calls.empty());
}

// An amount box stores only an amount, in its stored form, and shows what it stored; a text kept as
// the shown row gave it, and a box out of sight, pass as they are; the screen's own check runs with
// them, before the question.
TEST_F(RegisterFormTest, AnAmountBoxStoresOnlyAnAmountInItsStoredForm)
{
    db::execute(DataFile::Main, "CREATE TABLE conta (num INTEGER NOT NULL, valor TEXT) STRICT");
    QWidget tela;
    RegisterForm f(&tela, DataFile::Main, "conta",
                   {{"num", "txtnum", {}, {}, Stored}, {"valor", "txtvalor", {}, "0,00", Stored | StoresAmount}});
    f.createBoxes();
    tela.show();
    const InsertSteps inclui{.question = "Inclui?", .title = "T", .refused = "Recusado"};
    const struct {
        const char* digitado;
        Outcome saida;
        const char* guardado;
    } casos[] = {{"abc", Outcome::Stopped, nullptr},
                 {"12abc", Outcome::Stopped, nullptr},
                 {"2500", Outcome::Done, "2.500,00"},
                 {"1.234,5", Outcome::Done, "1.234,50"},
                 {"-300", Outcome::Done, "-300,00"},
                 {"", Outcome::Done, "0,00"},
                 {"99999999999999999", Outcome::Stopped, nullptr}};
    // Each case uses a fresh num, so a refused case can check by num that no row was written.
    int num = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        prompter.clear();
        prompter.answers = {AnswerYes};
        f.setText("txtnum", QString::number(++num));
        f.setText("txtvalor", c.digitado);
        EXPECT_EQ(f.insertRow(inclui), c.saida);
        // Refused input shows the numbers-only message, leaves the box as typed and writes
        // nothing. The seventeen nines are refused like letters.
        if (!c.guardado) {
            EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
            EXPECT_EQ(f.text("txtvalor"), c.digitado);
            EXPECT_TRUE(storedRow(DataFile::Main, "conta", "num", num).isEmpty());
            continue;
        }
        // A read amount is stored, and shown back, in formatted form: "2500" becomes "2.500,00",
        // and empty takes the default "0,00".
        EXPECT_EQ(storedRow(DataFile::Main, "conta", "num", num)["valor"], c.guardado);
        EXPECT_EQ(f.text("txtvalor"), c.guardado);
    }

    // A row stored with letters is changed without mending them; typed letters are refused.
    db::execute(DataFile::Main, "INSERT INTO conta VALUES (50, 'abc')");
    // Showing row 50 loads "abc" into the box. Text left as the shown row gave it passes
    // unchecked, so the change below keeps "abc".
    f.showFirstWhere("num", 50);
    prompter.clear();
    prompter.answers = {AnswerYes};
    EXPECT_EQ(f.changeRow("num", 50, {.question = "Altera?", .title = "T"}), Outcome::Done);
    EXPECT_EQ(storedRow(DataFile::Main, "conta", "num", 50)["valor"], "abc");
    f.setText("txtvalor", "xyz");
    prompter.clear();
    // Letters typed over it are checked and refused.
    EXPECT_EQ(f.changeRow("num", 50, {.question = "Altera?", .title = "T"}), Outcome::Stopped);
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    // Out of sight, the box passes as it is: the user could not mend it.
    f.box("txtvalor")->hide();
    prompter.clear();
    prompter.answers = {AnswerYes};
    // Hidden, the box passes "xyz" as it is.
    EXPECT_EQ(f.changeRow("num", 50, {.question = "Altera?", .title = "T"}), Outcome::Done);
    EXPECT_EQ(storedRow(DataFile::Main, "conta", "num", 50)["valor"], "xyz");

    // The screen's own check stops the write before the question.
    f.setBoxCheck([] {
        MsgBox("Não");
        return false;
    });
    prompter.clear();
    // The check's false return stops both the change and the insert before their questions. The
    // prompter saw only the two "Não" messages.
    EXPECT_EQ(f.changeRow("num", 50, {.question = "Altera?", .title = "T"}), Outcome::Stopped);
    f.setText("txtnum", "60");
    EXPECT_EQ(f.insertRow(inclui), Outcome::Stopped);
    EXPECT_EQ(prompter.texts(), (QStringList{"Não", "Não"}));
}
