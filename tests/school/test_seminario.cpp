/*
 * Tests for the seminario register screen, run through its boxes, lists and toolbar keys against
 * the seminario table. The fixture logs in as a user holding the seminario right and can write
 * students straight into the table with every column filled. It reads stored rows back by number
 * and compares them with what the boxes show. The tests cover opening from the main window, the
 * toolbar and lists, saving with its confirmations and refusals, browsing, list look-ups,
 * changing, deleting and the Enter key order.
 */
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "school/frmseminario.h"
#include "shell/mdiprincipal2.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
// The same refusal is used for an empty number, which is refused before any confirmation, and for
// a number the table already holds, which is refused after it.
const QString kRecusa = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                        "ou se preferir cancele a operação";

// Every column in the order of the table.
const QStringList kColunas = {"sistema",     "registro",    "ficha",  "nome",       "endereco",     "cidade",
                              "uf",          "cep",         "fone",   "titulo",     "zona",         "secao",
                              "cic",         "rg",          "grau",   "nascimento", "ufnascimento", "filiacao",
                              "filiacaomae", "estadocivil", "igreja", "profissao",  "nomefirma",    "endfirma",
                              "salario",     "consagrado",  "funcao", "pagamento",  "valor"};

// The box of each column but sistema and ficha (shown by their own rules), and a text that fits it.
const QList<QPair<QString, QString>> kCaixas = {{"registro", "txtregistro"},
                                                {"nome", "txtnome"},
                                                {"endereco", "txtendereco"},
                                                {"cidade", "txtcidade"},
                                                {"uf", "txtuf"},
                                                {"cep", "txtcep"},
                                                {"fone", "txtfone"},
                                                {"titulo", "txttitulo"},
                                                {"zona", "txtzona"},
                                                {"secao", "txtsecao"},
                                                {"cic", "txtcic"},
                                                {"rg", "txtrg"},
                                                {"grau", "txtgrau"},
                                                {"nascimento", "txtnascimento"},
                                                {"ufnascimento", "txtufnascimento"},
                                                {"filiacao", "txtfiliacao"},
                                                {"filiacaomae", "txtfiliacaomae"},
                                                {"estadocivil", "txtestadocivil"},
                                                {"igreja", "txtigreja"},
                                                {"profissao", "txtprofissao"},
                                                {"nomefirma", "txtnomefirma"},
                                                {"endfirma", "txtendfirma"},
                                                {"salario", "txtsalario"},
                                                {"consagrado", "txtconsagrado"},
                                                {"funcao", "txtfuncao"},
                                                {"pagamento", "txtpagamento"},
                                                {"valor", "txtvalor"}};

// A value for a column of a student: the date column holds a date, the others "<column> <nome>".
QString valor(const QString& coluna, const QString& nome)
{
    // The amount as typed, which the register keeps so ("400", not "400,00").
    if (coluna == "valor") return QString::number(nome.size() * 100);
    // The other columns hold the column name and the student's name, so each stored value shows
    // both its column and its row; valor("cidade", "ANA") gives "cidade ANA".
    return coluna == "nascimento" ? QString("07/09/1960") : coluna + " " + nome;
}

// tela is set by abrir, and every box helper reads from that screen, so abrir must come first in
// each test.
class SeminarioTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // Only users holding the seminario right may open the screen; the main-window test logs in
        // as a user without it to see the refusal.
        addUser("maria", "senha", {"seminario"});
        loginAs("maria");
    }
    // A student written straight into the table, every column filled (sistema "s" + number).
    void addAluno(const QString& ficha, const QString& nome)
    {
        // One "?" per column, so all 29 values are bound as parameters in the same order as
        // kColunas.
        QStringList marks;
        QVariantList values;
        for (const QString& c : kColunas) {
            marks << "?";
            // Student "1" named "A" gets sistema "s1", ficha "1", nome "A", cidade "cidade A" and
            // valor "100". Screen saves instead copy the number into sistema.
            values << (c == "ficha" ? ficha : c == "sistema" ? "s" + ficha : c == "nome" ? nome : valor(c, nome));
        }
        db::execute(DataFile::Main,
                    "INSERT INTO seminario (" + kColunas.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
    }
    // The stored row by its number; field names in lower case, whatever case the engine reports.
    QMap<QString, QString> aluno(const QString& ficha)
    {
        QMap<QString, QString> out;
        const auto row = storedRow(DataFile::Main, "seminario", "ficha", ficha);
        for (auto it = row.begin(); it != row.end(); ++it) out[it.key().toLower()] = it.value();
        return out;
    }
    // Counting rows shows whether a save or delete stored anything, whatever the screen displays.
    qint64 total() { return rowCount(DataFile::Main, "seminario"); }

    // After ScreenRegistry::reset, calling this again builds a fresh screen, which reads the table
    // again.
    FrmSeminario* abrir() { return tela = screenAs<FrmSeminario>("frmseminario"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    // ASSERT here ends only this helper, but it still fails the test when a key is greyed or
    // unknown.
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    // The list is dropped down before the choice because the lists are read again on each
    // drop-down, so only rows present at that moment can be picked.
    void escolher(SortedCombo* lista, const QString& texto)
    {
        lista->dropDown();
        ASSERT_TRUE(lista->choose(texto)) << texto.toStdString();
    }
    // The boxes as they stand, every box of a column.
    QMap<QString, QString> caixas()
    {
        QMap<QString, QString> out;
        // kCaixas leaves out the number and record boxes, so they are added by hand below.
        for (const auto& [coluna, caixa] : kCaixas) out[caixa] = box(caixa);
        out["txtficha"] = box("txtficha");
        out["txtsistema"] = box("txtsistema");
        return out;
    }
    // Every box empty, the date showing its mask.
    void expectCleared()
    {
        // The date box has an input mask, so when empty it shows "__/__/____" rather than "".
        for (const auto& [caixa, texto] : caixas().asKeyValueRange())
            EXPECT_EQ(texto, caixa == "txtnascimento" ? "__/__/____" : "") << caixa.toStdString();
    }
    // The boxes show the student written by addAluno.
    void expectShows(const QString& ficha, const QString& nome)
    {
        // The record box is not checked, because loading a student by pick leaves it unchanged.
        EXPECT_EQ(box("txtficha"), ficha);
        for (const auto& [coluna, caixa] : kCaixas)
            EXPECT_EQ(box(caixa), coluna == "nome" ? nome : valor(coluna, nome)) << caixa.toStdString();
    }

    FrmSeminario* tela = nullptr;
};
} // namespace

// Both the menu entry and the toolbar button are tried by each user in turn. The user without the
// right gets a warning and no screen. The user with it gets the screen modally, with no message,
// and closing it unloads it.
TEST_F(SeminarioTest, TheMainWindowOpensTheRegisterModallyOnlyWithTheRightSeminario)
{
    addUser("jose", "senha", {"Insert"});
    auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
    const auto entradas = {principal->menuEntry("&Kovel > Seminario"), principal->toolbarButton("Seminario")};
    for (QAction* entrada : entradas) {
        ASSERT_NE(entrada, nullptr);
        EXPECT_TRUE(entrada->isEnabled());
        // The login is switched inside the loop, so each entry is checked first refused and then
        // allowed.
        loginAs("jose");
        prompter.clear();
        entrada->trigger();
        EXPECT_EQ(prompter.texts(), QStringList{"Você não tem direitos de acesso a esta tela, por favor contate o "
                                                "administrador do sistema."});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmseminario"));

        loginAs("maria");
        prompter.clear();
        modal.shown.clear();
        entrada->trigger();
        EXPECT_TRUE(prompter.calls.empty());
        EXPECT_EQ(modal.shown, QStringList{"frmseminario"});
        auto* w = ScreenRegistry::instance().loaded("frmseminario");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), " Cadastro do Seminário");
        w->close();
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmseminario"));
    }
}

// A student is stored first, so the screen is seen to open empty even though the table has rows.
TEST_F(SeminarioTest, OpensEmptyWithTheToolbarTheListsAndTotalAndRelatorioGreyed)
{
    addAluno("1", "ANA");
    abrir();
    expectCleared();
    const QList<QPair<QString, QString>> teclas = {{"Novo", "Novo"},
                                                   {"Proximo", "Proxima "},
                                                   {"Anterior", "Anterior"},
                                                   {"Total", "Total"},
                                                   {"Salvar", "Salvar Cadastro"},
                                                   {"Excluir", "Excluir Cadastro"},
                                                   {"Alterar", "Alterar Cadastro"},
                                                   {"Relatorio", "Relatorio de Pastores"},
                                                   {"Fechar", "Fechar Cadastro"}};
    for (const auto& [tecla, dica] : teclas) {
        QAction* a = tela->Toolbar1->action(tecla);
        ASSERT_NE(a, nullptr) << tecla.toStdString();
        EXPECT_EQ(a->toolTip(), dica);
        EXPECT_EQ(a->isEnabled(), tecla != "Total" && tecla != "Relatorio") << tecla.toStdString();
    }
    // Total and Relatorio are greyed: the toolbar refuses the press, and calling the handler
    // directly changes nothing and says nothing.
    EXPECT_FALSE(tela->Toolbar1->press("Total"));
    EXPECT_FALSE(tela->Toolbar1->press("Relatorio"));
    tela->toolbar("Total");
    tela->toolbar("Relatorio");
    expectCleared();
    EXPECT_TRUE(prompter.calls.empty());

    QStringList cargos, parcelas, esperadas;
    for (int i = 0; i < tela->txtregistro->count(); ++i) cargos << tela->txtregistro->itemText(i);
    EXPECT_EQ(cargos, (QStringList{"Pastor", "Evangelista", "Presbitero", "Diácono", "Cooperador", "Membro"}));
    for (int i = 0; i < tela->txtpagamento->count(); ++i) parcelas << tela->txtpagamento->itemText(i);
    // The instalment list holds "1x" to "30x", 30 entries in numeric order.
    for (int i = 1; i <= 30; ++i) esperadas << QString("%1x").arg(i);
    EXPECT_EQ(parcelas, esperadas);

    press("Fechar");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmseminario"));
}

// The number typed "a7" appears as "A7" in the question but is stored as "a7". sistema gets the
// same text, and each empty box is stored as "."; the empty date is stored as its mask. The screen
// then clears and focus goes to the cargo list.
TEST_F(SeminarioTest, SalvarAsksWithTheNumberUpperCasedAndStoresItAsTypedWithDotsElsewhere)
{
    abrir();
    setBox("txtficha", "a7");
    setBox("txtnome", "Ana Luz");
    press("Salvar");
    ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha A7 ?"});
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    // No answer is queued here, yet the row is stored, so the confirmation was accepted.
    const auto row = aluno("a7");
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row["sistema"], "a7");
    EXPECT_EQ(row["ficha"], "a7");
    EXPECT_EQ(row["nome"], "Ana Luz");
    for (const auto& [coluna, caixa] : kCaixas)
        if (coluna != "nome")
            EXPECT_EQ(row[coluna], coluna == "nascimento" ? "__/__/____" : ".") << coluna.toStdString();
    expectCleared();
    EXPECT_EQ(tela->focusWidget(), tela->txtregistro);
}

// Answering No stores nothing, leaves every box as typed and puts no "." into the empty ones.
TEST_F(SeminarioTest, AnsweringNoShowsInclusaoCanceladaAndKeepsTheBoxes)
{
    abrir();
    setBox("txtficha", "8");
    setBox("txtnome", "BIA");
    prompter.answers = {AnswerNo};
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(box("txtficha"), "8");
    EXPECT_EQ(box("txtnome"), "BIA");
    EXPECT_EQ(box("txtendereco"), "");
}

TEST_F(SeminarioTest, AnEmptyNumberIsRefusedAtOnceAndTheScreenKeepsWhatWasTyped)
{
    abrir()->show();
    // A number of spaces alone is refused the same way as an empty one, before the confirmation is
    // asked.
    for (const char* numero : {"", "   "}) {
        prompter.clear();
        setBox("txtficha", numero);
        setBox("txtnome", "CARLOS");
        setBox("txtnascimento", "12/03/1990");
        press("Salvar");
        EXPECT_EQ(prompter.texts(), QStringList{kRecusa}) << numero;
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmseminario"));
        EXPECT_EQ(box("txtnome"), "CARLOS");
        EXPECT_EQ(box("txtnascimento"), "12/03/1990");
        EXPECT_EQ(box("txtendereco"), ""); // no dot put in
        EXPECT_EQ(tela->focusWidget(), tela->txtficha);
    }
    EXPECT_EQ(total(), 0);
}

// The table already holds "a7", and "A7" is refused. The screen asks first, then reports the
// table's refusal, clears only the number box, focuses it, and keeps the other boxes and the
// stored row.
TEST_F(SeminarioTest, ANumberAlreadyStoredInAnyCaseIsRefusedByTheTable)
{
    addAluno("a7", "ANA");
    abrir();
    setBox("txtficha", "A7");
    setBox("txtnome", "OUTRA");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha A7 ?", kRecusa}));
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(box("txtficha"), "");
    EXPECT_EQ(tela->focusWidget(), tela->txtficha);
    EXPECT_EQ(box("txtnome"), "OUTRA");
    EXPECT_EQ(total(), 1);
    EXPECT_EQ(aluno("a7")["nome"], "ANA");
}

// With the table dropped the insert fails with an error other than the duplicate one, so the
// second message is not kRecusa.
TEST_F(SeminarioTest, AnyOtherFailedSaveIsReportedAndTheBoxesKeepTheirTexts)
{
    abrir();
    db::execute(DataFile::Main, "DROP TABLE seminario");
    setBox("txtficha", "3");
    setBox("txtnome", "DORA");
    press("Salvar");
    // Two messages: the confirmation, then the error with an Ok button.
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_NE(prompter.lastText(), kRecusa);
    EXPECT_FALSE(prompter.lastText().isEmpty());
    EXPECT_EQ(prompter.last().buttons, Buttons::Ok);
    EXPECT_EQ(box("txtficha"), "3");
    EXPECT_EQ(box("txtnome"), "DORA");
    EXPECT_EQ(box("txtendereco"), ""); // no stand-in left in an empty box
}

// The cases cover a number with a leading space, a number 2000 characters long, and one holding
// quotes and semicolons. They also cover names with an apostrophe, accents and double quotes, and
// a partly typed date. A cargo and an instalment that are not in their lists are included, and so
// are empty ones.
TEST_F(SeminarioTest, OddNumbersNamesDatesAndTypedListTextsAreStoredAndFoundAsTyped)
{
    const QString longo(2000, QChar('9'));
    const struct {
        QString ficha, nome, nascimento, cargo, pagamento;
    } casos[] = {
        {" 7", "Zé d'Ávila", "12/0_/____", "Bispo", "45x"},
        {longo, "ANA", "__/__/____", "Diácono", "3x"},
        {"7'; DROP TABLE seminario; --", "O'Hara \"Zeca\"", "31/12/1999", "", ""},
    };
    abrir();
    for (const auto& c : casos) {
        prompter.clear();
        setBox("txtficha", c.ficha);
        setBox("txtnome", c.nome);
        setBox("txtnascimento", c.nascimento);
        setBox("txtregistro", c.cargo);
        setBox("txtpagamento", c.pagamento);
        press("Salvar");
        // Only the question upper-cases the number; the row keeps it exactly as typed.
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha " + c.ficha.toUpper() + " ?"});
        const auto row = aluno(c.ficha);
        ASSERT_FALSE(row.isEmpty()) << c.nome.toStdString();
        EXPECT_EQ(row["ficha"], c.ficha);
        EXPECT_EQ(row["sistema"], c.ficha);
        EXPECT_EQ(row["nome"], c.nome);
        EXPECT_EQ(row["nascimento"], c.nascimento);
        // An empty list text is stored as "." like any empty box, while a text outside the list is
        // stored as typed.
        EXPECT_EQ(row["registro"], c.cargo.isEmpty() ? "." : c.cargo);
        EXPECT_EQ(row["pagamento"], c.pagamento.isEmpty() ? "." : c.pagamento);
    }
    EXPECT_EQ(total(), 3);
    for (const auto& c : casos) {
        prompter.clear();
        // Novo between look-ups clears the screen, so what is shown comes from the pick alone and
        // not from the previous case.
        press("Novo");
        escolher(tela->txtficha, c.ficha);
        EXPECT_EQ(box("txtnome"), c.nome);
        EXPECT_EQ(box("txtnascimento"), c.nascimento);
        press("Novo");
        escolher(tela->txtnome, c.nome);
        EXPECT_EQ(box("txtficha"), c.ficha);
        EXPECT_EQ(box("txtregistro"), c.cargo.isEmpty() ? "." : c.cargo);
        EXPECT_TRUE(prompter.calls.empty());
    }
}

// The cursor starts on the first row without showing it, so the first Proximo shows the second
// row. The cursor stops at either end and shows the same row again.
TEST_F(SeminarioTest, BrowseStartsOnTheFirstRowUnshownShowsEveryColumnAndRestsAtTheEnds)
{
    abrir();
    // On an empty table both keys show nothing and raise no message.
    press("Proximo"); // an empty table: nothing shown, nothing said
    press("Anterior");
    expectCleared();
    addAluno("1", "A");
    addAluno("2", "B");
    addAluno("3", "C");
    // The screen is reopened so it reads the three rows just written straight into the table.
    ScreenRegistry::instance().reset();
    abrir();
    const struct {
        const char* tecla;
        const char* nome;
    } passos[] = {{"Proximo", "B"},  {"Proximo", "C"},  {"Proximo", "C"},
                  {"Anterior", "B"}, {"Anterior", "A"}, {"Anterior", "A"}};
    for (const auto& p : passos) {
        press(p.tecla);
        EXPECT_EQ(box("txtnome"), p.nome) << p.tecla;
    }
    expectShows("1", "A");
    EXPECT_EQ(box("txtsistema"), "s1");
    // Saves, changes and deletes leave the cursor where it stands.
    press("Proximo");
    // Alterar on row "2" and Salvar of number "9" each ask once, which makes the 2 messages
    // counted below. Anterior then still reaches "A", so neither moved the cursor.
    press("Alterar");
    press("Novo");
    setBox("txtficha", "9");
    press("Salvar");
    press("Anterior");
    EXPECT_EQ(box("txtnome"), "A");
    EXPECT_EQ(prompter.calls.size(), 2u);

    // With one row left, the first Proximo rests on that row and shows it.
    db::execute(DataFile::Main, "DELETE FROM seminario WHERE nome <> 'B'");
    ScreenRegistry::instance().reset();
    abrir();
    press("Proximo");
    expectShows("2", "B");
}

// Numbers saved as 2, 10 and 1 come back in text order 1, 10, 2, not in numeric order.
TEST_F(SeminarioTest, NumberAndNameListsAreReadOnEveryDropDownAndSortedAsText)
{
    abrir();
    for (const char* n : {"2", "10", "1"}) {
        setBox("txtficha", n);
        setBox("txtnome", QString("Nome %1").arg(n));
        press("Salvar");
    }
    tela->txtficha->dropDown();
    QStringList numeros, nomes;
    for (int i = 0; i < tela->txtficha->count(); ++i) numeros << tela->txtficha->itemText(i);
    EXPECT_EQ(numeros, (QStringList{"1", "10", "2"}));
    // This student is written after the number list was read. It still appears in the name list,
    // so that list is read again on its own drop-down.
    addAluno("05", "álvaro");
    tela->txtnome->dropDown();
    for (int i = 0; i < tela->txtnome->count(); ++i) nomes << tela->txtnome->itemText(i);
    EXPECT_EQ(nomes, (QStringList{"álvaro", "Nome 1", "Nome 10", "Nome 2"}));
}

// Picking a student fills every box but the record box. A Proximo fills that box, here with "s2"
// as it moves from the unshown first row. A later pick leaves it unchanged, and Novo empties it.
TEST_F(SeminarioTest, LoadsLeaveTheRecordBoxWhichOnlyABrowseStepFills)
{
    addAluno("1", "ANA");
    addAluno("2", "BIA");
    abrir();
    escolher(tela->txtficha, "2");
    expectShows("2", "BIA");
    EXPECT_EQ(box("txtsistema"), "");
    press("Proximo");
    EXPECT_EQ(box("txtsistema"), "s2");
    escolher(tela->txtnome, "ANA");
    expectShows("1", "ANA");
    EXPECT_EQ(box("txtsistema"), "s2");
    press("Novo");
    EXPECT_EQ(box("txtsistema"), "");
    EXPECT_EQ(tela->focusWidget(), tela->txtregistro);
    EXPECT_TRUE(prompter.calls.empty());
}

// The name look-up matches the exact text, so "JOÃO SILVA" and "JOAO SILVA" find different rows.
TEST_F(SeminarioTest, ANamePickedFindsThatExactTextAndAGoneRowIsReported)
{
    addAluno("1", "JOÃO SILVA");
    addAluno("2", "JOAO SILVA");
    abrir();
    escolher(tela->txtnome, "JOAO SILVA");
    EXPECT_EQ(box("txtficha"), "2");
    escolher(tela->txtnome, "JOÃO SILVA");
    EXPECT_EQ(box("txtficha"), "1");

    press("Novo");
    tela->txtficha->dropDown();
    // The row is deleted after the list was read, so "2" can still be picked. The screen then
    // reports it with a Critical icon under the title "Orvela".
    db::execute(DataFile::Main, "DELETE FROM seminario WHERE ficha = '2'");
    ASSERT_TRUE(tela->txtficha->choose("2"));
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(prompter.last().icon, Icon::Critical);
    EXPECT_EQ(prompter.last().title, "Orvela");
}

// A number with no stored row makes Alterar do nothing and say nothing.
TEST_F(SeminarioTest, AlterarWritesTheTwentySevenColumnsAsTheBoxesStandAndNeverTheNumber)
{
    addAluno("a7", "ANA");
    abrir();
    press("Proximo");
    setBox("txtficha", "9"); // no such number: nothing done, nothing said
    press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());

    // "A7" finds the row stored as "a7", so the look-up here ignores case.
    setBox("txtficha", "A7");
    // valor("nome", "NOVA") gives "nome NOVA", which is the name checked at the end.
    for (const auto& [coluna, caixa] : kCaixas) setBox(caixa, valor(coluna, "NOVA"));
    setBox("txtendereco", "");
    // The record box is changed too, but the stored sistema stays "sa7": Alterar never writes the
    // number or the record columns.
    setBox("txtsistema", "outro");
    prompter.answers = {AnswerNo};
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  A7  ?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(aluno("a7")["nome"], "ANA");

    // Yes writes the 27 columns of kCaixas as the boxes stand. Unlike Salvar, the emptied address
    // is stored as "" and not ".".
    press("Alterar");
    const auto row = aluno("a7");
    for (const auto& [coluna, caixa] : kCaixas)
        EXPECT_EQ(row[coluna], coluna == "endereco" ? "" : valor(coluna, "NOVA")) << coluna.toStdString();
    EXPECT_EQ(row["ficha"], "a7");
    EXPECT_EQ(row["sistema"], "sa7");
    EXPECT_EQ(box("txtficha"), "A7");
    EXPECT_EQ(box("txtnome"), "nome NOVA");
}

TEST_F(SeminarioTest, ExcluirAsksDeletesTheStudentAndClearsTheScreen)
{
    addAluno("4", "ANA");
    abrir();
    setBox("txtficha", "77");
    // A number with no stored row gets "ALUNO NÃO CADASTRADO" under the title "ORVELA", with no
    // question asked.
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"ALUNO NÃO CADASTRADO"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().buttons, Buttons::Ok);
    EXPECT_EQ(prompter.last().title, "ORVELA");

    escolher(tela->txtficha, "4");
    prompter.clear();
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(total(), 1);
    expectShows("4", "ANA");

    // Yes deletes the row, clears every box and puts focus on the cargo list.
    press("Excluir");
    EXPECT_EQ(total(), 0);
    expectCleared();
    EXPECT_EQ(tela->focusWidget(), tela->txtregistro);
}

TEST_F(SeminarioTest, EnterMovesAlongTheTabOrderFromCargo)
{
    // The window is shown and activated, and events are processed, so that the application has a
    // focus widget for the Enter presses to move.
    abrir()->show();
    tela->activateWindow();
    tela->txtregistro->setFocus();
    QApplication::processEvents();
    // Each Enter moves focus to the next box in this order, starting from the cargo list.
    const QStringList ordem = {"txtficha", "txtnome", "txtfiliacao", "txtfiliacaomae", "txtnascimento"};
    for (const QString& proxima : ordem) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        EXPECT_EQ(QApplication::focusWidget(), findBox(tela, proxima)) << proxima.toStdString();
    }
    EXPECT_TRUE(prompter.calls.empty());
}
