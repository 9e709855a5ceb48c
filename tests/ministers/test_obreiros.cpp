/*
 * Tests the worker-card screen "frmcadobreiros" through the CadastroTest fixture. Each test opens
 * the screen with abrir(), drives its boxes and toolbar keys with helpers such as setBox, choose,
 * card and press, and then checks three things: the dialogs recorded by prompter (text, icon,
 * title), the rows in the obreiros table, and the boxes left on the screen. prompter replies from
 * its answers list, and reports and modal record the report runs and screens opened. escritos()
 * narrows ministers::campos() to the entries that name a stored field, so several tests loop over
 * the field table instead of naming each column.
 */
#include "obreirostest.h"
#include "ministers/obreiros.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/os/legacypaths.h"
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QProcess>

using namespace orv;
using namespace orv::test;

namespace {
// Compared verbatim, including its leading and trailing spaces, so any change to the screen's
// wording or spacing fails ACongregationMustBeChosenNotTyped.
const QString kIgreja = " O Campo IGREJA NÃO pode estar em BRANCO. Você deve SELECIONAR uma Congregação! ";
// Shared with the screen code, so tests follow its wording instead of copying it; several tests
// expect it whenever a card number is refused.
const QString kCodigo = ministers::kCodigoRecusado;

// Fixture for every test below: the base fixture's setup plus two congregations, so the church
// list always holds exactly two items in a known order.
class CadastroTest : public ObreirosTest {
protected:
    void SetUp() override
    {
        // The base setup runs first; the congregations below are added on top of what it prepares.
        ObreirosTest::SetUp();
        // Code 7 with city OLINDA; a saved default card shows codcong 7, cidadecong OLINDA, setor
        // 3, SETORNOME NORTE and ufcong PE from this entry.
        addCongregacao(7, "SEDE", "OLINDA");
        // Added without a city, yet choosing it fills RECIFE, so the helper supplies that city.
        // The apostrophe and accent make every list fill and lookup handle quotes and non-ASCII
        // text.
        addCongregacao(9, "VILA D'ÁVILA");
    }
};

// Every field the field table writes, with the box it comes from.
QList<FieldSpec> escritos()
{
    // Keeps the table's order, so loops over it visit fields in the same order as the screen's own
    // table.
    QList<FieldSpec> out;
    // Entries with an empty field name are left out, so tests never look up a column for them.
    for (const FieldSpec& f : ministers::campos())
        if (!f.field.isEmpty()) out << f;
    return out;
}
} // namespace

TEST_F(CadastroTest, NovoOffersOneOnAnEmptyTableAndTheLargestPlusOne)
{
    // The table is empty here, so Novo must offer 1.
    abrir();
    press("Novo");
    EXPECT_EQ(box("txtficha"), "1");
    // The numbers are added out of order: the offer after these is 41 + 1 = 42, not the count plus
    // one (3) and not the last added plus one (4).
    addObreiro(41, "A");
    addObreiro(3, "B");
    press("Novo");
    EXPECT_EQ(box("txtficha"), "42");
}

TEST_F(CadastroTest, NovoClearsEveryBoxToItsEmptyFormAndKeepsTheUser)
{
    abrir();
    // Every box, including the masked date and CEP boxes, gets "12" so a box Novo forgets to clear
    // stands out.
    for (const FieldSpec& f : ministers::campos()) setBox(f.box, "12");
    setBox("txtusuario", "ANA");
    press("Novo");
    for (const FieldSpec& f : ministers::campos()) {
        // txtficha is skipped because Novo fills it with the next number, and txtusuario because
        // Novo keeps the user.
        if (f.box == "txtficha" || f.box == "txtusuario") continue;
        // The empty form depends on the kind: date boxes fall back to their mask "__/__/____", CEP
        // boxes to "_____-___", and the others to "".
        const QString vazio = f.kind == BoxKind::Date ? "__/__/____" : f.kind == BoxKind::Cep ? "_____-___" : "";
        EXPECT_EQ(box(f.box), vazio) << f.box.toStdString();
    }
    EXPECT_EQ(box("txtusuario"), "ANA");
    // Novo also hides the subsidy box, which only the password step shows.
    EXPECT_TRUE(tela->txtsubsidio->isHidden());
}

TEST_F(CadastroTest, ACardWithNumberNameAndCongregationStoresTheDefaults)
{
    abrir();
    press("Novo");
    // card() fills number and name; the stored IGREJA "SEDE" shows it also leaves the first
    // congregation chosen.
    card("1", "JOSÉ D'ÁVILA");
    press("Salvar");
    // Only the confirmation appears: a successful insert shows no success message, unlike Alterar.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::None);
    const auto row = obreiro("1");
    ASSERT_FALSE(row.isEmpty());
    // Fields with a value of their own. Sistema copies Ficha, the congregation fields come from
    // SEDE, and usuario comes from the fixture's user. The code fields hold 0, SUBSIDIO holds 0,00
    // and Status holds "-".
    const QMap<QString, QString> especiais = {
        {"Sistema", "1"},           {"Ficha", "1"},      {"nome", "JOSÉ D'ÁVILA"}, {"IGREJA", "SEDE"},
        {"codcong", "7"},           {"setor", "3"},      {"SETORNOME", "NORTE"},   {"cidadecong", "OLINDA"},
        {"ufcong", "PE"},           {"regnum", ""},      {"usuario", "ANA"},       {"cep", "_____-___"},
        {"SUBSIDIO", "0,00"},       {"Status", "-"},     {"NUMSTATUS", "0"},       {"dirigentenum", "0"},
        {"dirigentesetornum", "0"}, {"quantidade", "0"},
    };
    for (const FieldSpec& f : escritos()) {
        // Any other field is stored as "." when left blank. Date fields instead keep their mask as
        // typed, because the empty date box shows "__/__/____".
        const QString esperado = especiais.contains(f.field) ? especiais[f.field]
                                 : f.kind == BoxKind::Date   ? "__/__/____"
                                                             : ".";
        EXPECT_EQ(row[f.field], esperado) << f.field.toStdString();
    }
    // The photo column is not in the field table; a new card stores it as empty.
    EXPECT_EQ(row["foto"], "");
}

TEST_F(CadastroTest, SalvarWithAnEmptyNumberClosesOnlyAnUntouchedScreen)
{
    // First half: a screen nobody typed in. Salvar with no number closes it without any dialog.
    abrir()->show();
    press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));

    abrir()->show();
    setBox("TXTNOME", "MARIA");
    // A half-typed date counts as a change too, so this screen is not untouched even though its
    // date is incomplete.
    setBox("txtnascimento", "12/__/____");
    press("Salvar");
    // With changes on screen and no number, Salvar refuses with the number message instead of
    // closing. The screen stays loaded, the typed boxes keep their text, and no row is written.
    EXPECT_EQ(prompter.texts(), QStringList{kCodigo});
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
    EXPECT_EQ(box("TXTNOME"), "MARIA");
    EXPECT_EQ(box("txtnascimento"), "12/__/____");
    EXPECT_EQ(count(), 0);
}

TEST_F(CadastroTest, AnsweringNoShowsInclusaoCanceladaAndKeepsTheBoxes)
{
    abrir();
    card("5", "MARIA");
    // The first (and only) question is answered No.
    prompter.answers = {AnswerNo};
    press("Salvar");
    // The refusal is reported with its own message. No row is written, and the number stays in its
    // box.
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(box("txtficha"), "5");
    // Blank boxes are not turned into "." on a cancelled save; that filling happens only in the
    // stored row.
    EXPECT_EQ(box("txtfone"), "");
}

TEST_F(CadastroTest, ACongregationMustBeChosenNotTyped)
{
    abrir()->show();
    setBox("txtficha", "5");
    setBox("TXTNOME", "MARIA");
    setBox("txtigreja", "IGREJA QUE NÃO EXISTE");
    // Leaving the box runs the lookup; the typed name matches no congregation, so no congregation
    // code is set.
    leave("txtigreja");
    press("Salvar");
    // The question comes first and the church check runs after it is answered, so the refusal is
    // the second dialog. Unlike the other refusals, it has no icon and an empty title.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 5 ?", kIgreja}));
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().title, "");
    EXPECT_EQ(tela->focusWidget(), tela->txtigreja);
    EXPECT_EQ(count(), 0);

    // Once a real congregation is chosen, the same card saves.
    choose("txtigreja", "SEDE");
    prompter.clear();
    press("Salvar");
    EXPECT_EQ(count(), 1);
}

TEST_F(CadastroTest, ANumberHeldOrNotAWholeNumberIsRefusedAndTheOtherBoxesStayAsTheyWere)
{
    // Number 5 is taken before the loop, so "5" is refused as already held.
    addObreiro(5, "OUTRO");
    abrir()->show();
    // The refused numbers: held, with letters, negative, with a leading space, 25 digits, 10
    // digits, and with a leading zero. Each must fail the same way.
    for (const QString numero : {"5", "12a", "-3", " 12", "1234567890123456789012345", "1234567890", "05"}) {
        prompter.clear();
        card(numero, "MARIA");
        press("Salvar");
        // Two dialogs per case, the question and then the refusal; ASSERT stops the loop before
        // last() is read on a wrong count.
        ASSERT_EQ(prompter.calls.size(), 2u) << numero.toStdString();
        EXPECT_EQ(prompter.last().text, kCodigo);
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        // Only the number box is emptied and given the focus; the name and the rest stay as typed.
        EXPECT_EQ(box("txtficha"), "");
        EXPECT_EQ(tela->focusWidget(), tela->txtficha);
        EXPECT_EQ(box("TXTNOME"), "MARIA");
        // The other boxes as the user left them: no stand-in in sight.
        EXPECT_EQ(box("txtfone"), "");
        EXPECT_EQ(box("txtquantidade"), "");
        EXPECT_EQ(box("txtstatus"), "");
    }
    // The loop stored nothing: the only row is the one added first.
    EXPECT_EQ(count(), 1);
}

TEST_F(CadastroTest, AnotherRefusalShowsTheNameMessage)
{
    // The database now refuses any insert into obreiros, so a valid number still fails at the
    // write.
    refuseInserts(DataFile::Main, "obreiros");
    abrir()->show();
    card("8", "MARIA");
    press("Salvar");
    // A refused insert that is not about the number is blamed on the name. The name box is cleared
    // and focused, and the number is kept.
    EXPECT_EQ(prompter.lastText(), ministers::kNomeRecusado);
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_EQ(box("txtficha"), "8");
    EXPECT_EQ(tela->focusWidget(), tela->TXTNOME);
}

TEST_F(CadastroTest, ASaveClearsTheScreenAndASecondSaveClosesIt)
{
    abrir()->show();
    press("Novo");
    card("1", "MARIA");
    // 2000 characters, a newline and both kinds of quote check that the note is stored unchanged
    // and not cut or mangled by quoting.
    setBox("txtobs", QString(2000, QChar('x')) + "\n\"aspas\" 'simples'");
    press("Salvar");
    EXPECT_EQ(obreiro("1")["obs"], QString(2000, QChar('x')) + "\n\"aspas\" 'simples'");
    // A successful save clears the card like Novo does, keeps the user, and puts the focus on the
    // rank box.
    EXPECT_EQ(box("txtficha"), "");
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_EQ(box("txtnascimento"), "__/__/____");
    EXPECT_EQ(box("txtusuario"), "ANA");
    EXPECT_EQ(tela->focusWidget(), tela->TXTREGISTRO);
    prompter.clear();
    // The screen is now empty and untouched again, so this Salvar takes the close path of
    // SalvarWithAnEmptyNumber.
    press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
}

TEST_F(CadastroTest, AlterarWritesEveryBoxButTheNumberAndStampsTheUser)
{
    // The stored row starts with another user, a phone and a rank code, so each of these must
    // visibly change.
    addObreiro(4, "PEDRO", {{"usuario", "OUTRO"}, {"fone", "111"}, {"regnum", "3"}});
    abrir();
    choose("txtficha", "4");
    // The lists of fixed choices take one of their items, and the change stores its code with it.
    // The baptism's day, month and year, changed, take a day of the calendar.
    const QMap<QString, QString> escolhas = {{"Status", "FALECIDO"}, {"dirigente", "Sim"}, {"dirigentesetor", "Não"},
                                             {"dia", "09"},          {"mes", "MARÇO"},     {"ano", "1985"}};
    // Expected codes. They are derived from the chosen texts, not from what the loop types into
    // the code boxes.
    const QMap<QString, QString> codigos = {{"NUMSTATUS", "4"}, {"dirigentenum", "1"}, {"dirigentesetornum", "0"}};
    // Expected value of a field: its chosen text if it has one, else its derived code, else "v"
    // plus the field name. For example, NUMSTATUS gives "4" and obs gives "vobs".
    const auto valor = [&](const QString& campo) { return escolhas.value(campo, codigos.value(campo, "v" + campo)); };
    // Number, user, date and CEP boxes are left out; dates get one explicit value below, and CEP
    // keeps the row's value.
    for (const FieldSpec& f : escritos())
        if (f.box != "txtficha" && f.box != "txtusuario" && f.kind != BoxKind::Date && f.kind != BoxKind::Cep)
            setBox(f.box, escolhas.value(f.field, "v" + f.field));
    setBox("txtnascimento", "28/02/1970");
    // An emptied phone must be stored as "", not the "." an insert would write.
    setBox("txtfone", "");
    press("Alterar");
    // The double spaces around the number are part of the message and must match exactly.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  4  ?", "Alterado Com Sucesso!"}));
    EXPECT_EQ(prompter.calls[0].icon, Icon::Question);
    EXPECT_EQ(prompter.calls[0].title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    // The success message carries a title of its own, different from the question's.
    EXPECT_EQ(prompter.last().title, "Obreiros");
    const auto row = obreiro("4");
    for (const FieldSpec& f : escritos()) {
        if (f.field == "Sistema" || f.field == "Ficha" || f.field == "usuario" || f.kind == BoxKind::Date ||
            f.kind == BoxKind::Cep || f.field == "fone")
            continue;
        EXPECT_EQ(row[f.field], valor(f.field)) << f.field.toStdString();
    }
    // Sistema follows the card number, not the "vSistema" a box might hold.
    EXPECT_EQ(row["Sistema"], "4");
    EXPECT_EQ(row["fone"], "");
    EXPECT_EQ(row["nascimento"], "28/02/1970");
    // A date box the row left empty and the user did not type in keeps the field as stored (nothing).
    EXPECT_EQ(row["datacivil"], "");
    // Checked in the database too, because the row helper reads NULL and "" alike; the untouched
    // date stays NULL.
    EXPECT_TRUE(db::scalar(DataFile::Main, "SELECT datacivil FROM obreiros WHERE Ficha = '4'").isNull());
    // Alterar stamps the current user over the stored OUTRO.
    EXPECT_EQ(row["usuario"], "ANA");
}

TEST_F(CadastroTest, AlterarOfANumberWithoutRowStoresNothingAndSaysSo)
{
    addObreiro(4, "PEDRO");
    abrir();
    // An unknown number, an empty box, and a number carrying quotes and SQL words. Each gets a
    // single message with no question. The quoted text is reported back as an unknown card and
    // leaves row 4 alone.
    for (const QString n : {"99", "", "4' OR '1'='1"}) {
        setBox("txtficha", n);
        press("Alterar");
    }
    EXPECT_EQ(prompter.texts(), (QStringList{"A ficha 99 não está gravada: nada foi alterado.",
                                             "Numero de Ficha está em branco: nada foi alterado.",
                                             "A ficha 4' OR '1'='1 não está gravada: nada foi alterado."}));
    EXPECT_EQ(obreiro("4")["nome"], "PEDRO");
}

TEST_F(CadastroTest, TheConventionQuestionComesForPastorAndEvangelistaOnly)
{
    // A factory with a "txtlocrecibo" box stands in the registry for the convention screen, which
    // makes the extra question possible.
    ScreenRegistry::instance().overrideFactory("frmloctorvesan", [] {
        auto* w = new QWidget;
        (new QLineEdit(w))->setObjectName("txtlocrecibo");
        return w;
    });
    addObreiro(4, "PEDRO");
    const struct {
        const char* cargo;
        bool pergunta;
    } casos[] = {{"PASTOR", true}, {"EVANGELISTA", true}, {"Pastor", false}, {"PRESBITERO", false}};
    for (const auto& c : casos) {
        abrir();
        choose("txtficha", "4");
        setBox("TXTREGISTRO", c.cargo);
        prompter.clear();
        // Answers for the question, the success notice, and then No for the convention question;
        // when that question is not asked, the third answer goes unused.
        prompter.answers = {AnswerYes, AnswerOk, AnswerNo};
        press("Alterar");
        const QStringList esperado =
            c.pergunta ? QStringList{"Confirma a Alteração da Ficha  -  4  ?", "Alterado Com Sucesso!",
                                     "Deseja Atualizar Dados da Ficha  -  4  da TORVESAN ?"}
                       : QStringList{"Confirma a Alteração da Ficha  -  4  ?", "Alterado Com Sucesso!"};
        EXPECT_EQ(prompter.texts(), esperado) << c.cargo;
        // Closed so the next abrir() starts from a fresh screen.
        tela->close();
    }
    // Answering No never opened the follow-up screen.
    EXPECT_TRUE(modal.shown.isEmpty());

    abrir();
    choose("txtficha", "4");
    setBox("TXTREGISTRO", "PASTOR");
    // This time Yes opens the convention's login screen modally.
    prompter.answers = {AnswerYes, AnswerOk, AnswerYes};
    press("Alterar");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(modal.shown, QStringList{"frmloginexportarevangelistatorvesan"});
}

TEST_F(CadastroTest, WithoutTheConventionUpdateThereIsNoQuestion)
{
    // An empty factory leaves that screen absent, so Alterar ends after its success message for a
    // PASTOR too.
    ScreenRegistry::instance().overrideFactory("frmloctorvesan", {});
    addObreiro(4, "PEDRO");
    abrir();
    choose("txtficha", "4");
    setBox("TXTREGISTRO", "PASTOR");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  4  ?", "Alterado Com Sucesso!"}));
}

TEST_F(CadastroTest, ExcluirOfAnUnknownNumberAndAnsweringNo)
{
    addObreiro(4, "PEDRO");
    abrir();
    setBox("txtficha", "77");
    press("Excluir");
    // An unknown number is reported at once, with no question and no icon.
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    prompter.clear();
    setBox("txtficha", "4");
    // For a stored number, the question appears; No keeps the row.
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(count(), 1);
}

TEST_F(CadastroTest, ADeleteEmptiesTheCardButKeepsTheSubsidyStatusAndLeaderBoxes)
{
    // The row fills the boxes a delete keeps as well as those it clears, with an apostrophe in the
    // name to exercise lookup by name.
    addObreiro(4, "PEDRO D'ÁVILA",
               {{"cel", "9999"},
                {"SUBSIDIO", "10,00"},
                {"Status", "ATIVO"},
                {"NUMSTATUS", "1"},
                {"dirigente", "Sim"},
                {"dirigentenum", "1"},
                {"dirigentesetor", "Não"},
                {"dirigentesetornum", "0"},
                {"quantidade", "2"},
                {"regnum", "1"},
                {"registro", "PASTOR"},
                {"nascimento", "01/01/1970"},
                {"cep", "50000-000"}});
    abrir()->show();
    // Selecting by name must fill the number, checked before the delete relies on it.
    choose("TXTNOME", "PEDRO D'ÁVILA");
    ASSERT_EQ(box("txtficha"), "4");
    press("Excluir");
    EXPECT_EQ(count(), 0);
    const QMap<QString, QString> mantidos = {
        {"txtcel", "9999"},      {"txtsubsidio", "10,00"}, {"txtstatus", "ATIVO"},       {"txtnumstatus", "1"},
        {"txtdirigente", "Sim"}, {"txtdirigentenum", "1"}, {"txtdirigentesetor", "Não"}, {"txtdirigentesetornum", "0"},
        {"txtquantidade", "2"},  {"TXTREGNUM", "1"},
    };
    // These boxes keep the deleted card's values after the delete.
    for (auto i = mantidos.begin(); i != mantidos.end(); ++i)
        EXPECT_EQ(box(i.key()), i.value()) << i.key().toStdString();
    // The identifying boxes are emptied, and the date and CEP boxes go back to their masks; the
    // user stays.
    for (const char* vazio : {"txtficha", "TXTNOME", "TXTREGISTRO", "txtsistema", "txtigreja"})
        EXPECT_EQ(box(vazio), "") << vazio;
    EXPECT_EQ(box("txtnascimento"), "__/__/____");
    EXPECT_EQ(box("txtCep"), "_____-___");
    EXPECT_EQ(box("txtusuario"), "ANA");
    EXPECT_EQ(tela->focusWidget(), tela->TXTREGISTRO);
}

TEST_F(CadastroTest, ADeleteThatFailsIsRolledBackAndReported)
{
    addObreiro(4, "PEDRO");
    // The trigger makes the database itself reject the delete. PostgreSQL needs a plpgsql
    // function, while SQLite raises inside the trigger body.
    if (onPostgres()) {
        db::execute(DataFile::Main, "CREATE OR REPLACE FUNCTION recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
        db::execute(DataFile::Main, "CREATE TRIGGER recusa_exclusao AFTER DELETE ON obreiros FOR EACH ROW EXECUTE "
                                    "FUNCTION recusa_exclusao()");
    } else {
        db::execute(
            DataFile::Main,
            "CREATE TRIGGER recusa_exclusao AFTER DELETE ON obreiros BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    abrir();
    choose("txtficha", "4");
    press("Excluir");
    // The question and then the failure report; the row and the shown card both survive.
    EXPECT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(box("TXTNOME"), "PEDRO");
    // Nothing is left open: the next write goes through.
    addObreiro(5, "JOAO");
    EXPECT_EQ(count(), 2);
}

TEST_F(CadastroTest, EachListComesFromItsTableInStoredOrder)
{
    // Added with 20 before 3 so stored order (20, 3; ZECA, ABEL) differs from both numeric and
    // alphabetical order.
    addObreiro(20, "ZECA");
    addObreiro(3, "ABEL");
    abrir();
    const struct {
        const char* caixa;
        QStringList itens;
    } casos[] = {
        {"TXTREGISTRO", {"PASTOR", "EVANGELISTA", "PRESBITERO", "DIÁCONO", "COOPERADOR", "OBREIRA"}},
        {"txtficha", {"20", "3"}},
        {"TXTNOME", {"ZECA", "ABEL"}},
        {"txtigreja", {"SEDE", "VILA D'ÁVILA"}},
        {"txtstatus", {"ATIVO", "INATIVO", "JUBILADO", "FALECIDO"}},
        {"txtdirigente", {"Sim", "Não"}},
        {"txtdirigentesetor", {"Sim", "Não"}},
    };
    for (const auto& c : casos) {
        // Lists are read from their tables when dropped down, so each one is opened before its
        // items are compared.
        combo(c.caixa)->dropDown();
        EXPECT_EQ(items(c.caixa), c.itens) << c.caixa;
    }
    for (const char* data : {"txtdia", "txtmes", "txtano"}) {
        combo(data)->dropDown();
        // Day, month and year lists only need to be long, not exact.
        EXPECT_GT(combo(data)->count(), 10) << data;
    }
    EXPECT_EQ(combo("txtmes")->itemText(0), "JANEIRO");
}

TEST_F(CadastroTest, ChoicesFillTheirCodes)
{
    abrir();
    const struct {
        const char* caixa;
        const char* item;
        QMap<QString, QString> codigos;
    } casos[] = {
        {"TXTREGISTRO", "EVANGELISTA", {{"TXTREGNUM", "2"}}},
        {"txtstatus", "JUBILADO", {{"txtnumstatus", "3"}}},
        {"txtdirigente", "Sim", {{"txtdirigentenum", "1"}}},
        {"txtdirigentesetor", "Não", {{"txtdirigentesetornum", "0"}}},
        {"txtigreja",
         "VILA D'ÁVILA",
         {{"txtcodcong", "9"},
          {"txtsetor", "3"},
          {"txtsetornome", "NORTE"},
          {"txtcidadecong", "RECIFE"},
          {"txtufcong", "PE"}}},
    };
    for (const auto& c : casos) {
        // Each choice must also fill the code boxes listed next to it, without any dialog.
        ASSERT_TRUE(choose(c.caixa, c.item)) << c.caixa;
        EXPECT_EQ(box(c.caixa), c.item);
        for (auto i = c.codigos.begin(); i != c.codigos.end(); ++i)
            EXPECT_EQ(box(i.key()), i.value()) << c.caixa << " " << i.key().toStdString();
    }
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CadastroTest, ATypedTextTakesTheCodeOfTheItemItNamesOnLeavingTheBox)
{
    abrir();
    const struct {
        const char* caixa;
        const char* codigo;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"TXTREGISTRO", "TXTREGNUM", "presbitero", "3"},          {"TXTREGISTRO", "TXTREGNUM", "BISPO", ""},
        {"txtstatus", "txtnumstatus", "FALECIDO", "4"},           {"txtstatus", "txtnumstatus", "SUMIDO", ""},
        {"txtdirigente", "txtdirigentenum", "nao", "0"},          {"txtdirigente", "txtdirigentenum", "Talvez", ""},
        {"txtigreja", "txtcidadecong", "vila d'avila", "RECIFE"}, {"txtigreja", "txtcidadecong", "OUTRA", ""},
    };
    for (const auto& c : casos) {
        // The code box is set to "X" first, so an unmatched text visibly empties it instead of
        // leaving an old code.
        setBox(c.codigo, "X");
        setBox(c.caixa, c.texto);
        leave(c.caixa);
        EXPECT_EQ(box(c.codigo), c.esperado) << c.caixa << " " << c.texto;
        // The typed text stays as typed; it is not replaced with the item's spelling.
        EXPECT_EQ(box(c.caixa), c.texto);
    }
}

TEST_F(CadastroTest, ARefillKeepsTheTextAndTheCode)
{
    abrir()->show();
    choose("txtstatus", "INATIVO");
    choose("TXTREGISTRO", "PASTOR");
    // A fifth status is added after the choices, so the next drop-down must reload the list.
    db::execute(DataFile::Main, "INSERT INTO statusOBR (Descricao, CODTEXTO) VALUES ('LICENCIADO', '5')");
    for (const char* c : {"txtstatus", "TXTREGISTRO"}) {
        // Focus then drop-down, as a user would reach the list.
        combo(c)->setFocus();
        combo(c)->dropDown();
    }
    // The list grew to five, but the chosen text and its code (INATIVO gives 2, PASTOR gives 1)
    // survive the refill.
    EXPECT_EQ(combo("txtstatus")->count(), 5);
    EXPECT_EQ(box("txtstatus"), "INATIVO");
    EXPECT_EQ(box("txtnumstatus"), "2");
    EXPECT_EQ(box("TXTREGISTRO"), "PASTOR");
    EXPECT_EQ(box("TXTREGNUM"), "1");
}

TEST_F(CadastroTest, LookUpsByNumberAndNameFillEveryBoxButSistemaAndUsuario)
{
    // Sistema, Ficha and nome are given by addObreiro's own arguments. Every other stored field
    // gets a value of its kind: a date, a CEP, or "v" plus its name.
    QMap<QString, QString> campos;
    for (const FieldSpec& f : escritos())
        if (f.field != "Sistema" && f.field != "Ficha" && f.field != "nome")
            campos[f.field] = f.kind == BoxKind::Date  ? "01/02/1990"
                              : f.kind == BoxKind::Cep ? "50000-123"
                                                       : "v" + f.field;
    campos["usuario"] = "OUTRO";
    addObreiro(6, "O'HARA", campos);
    abrir();
    // A value in txtsistema shows that a lookup clears this box rather than filling it.
    setBox("txtsistema", "sis");
    // The same card is found once by number and once by name, with Novo between so the second
    // lookup starts from an empty card.
    for (const QString& via : {"txtficha", "TXTNOME"}) {
        press("Novo");
        ASSERT_TRUE(choose(via, via == "txtficha" ? "6" : "O'HARA"));
        for (const FieldSpec& f : escritos()) {
            // The subsidy is skipped because the box reformats amounts; usuario and Sistema are
            // checked apart below.
            if (f.field == "usuario" || f.field == "Sistema" || f.field == "SUBSIDIO") continue;
            const QString esperado = f.field == "Ficha" ? "6" : f.field == "nome" ? "O'HARA" : campos[f.field];
            EXPECT_EQ(box(f.box), esperado) << via.toStdString() << " " << f.field.toStdString();
        }
        EXPECT_EQ(box("txtusuario"), "ANA");
        EXPECT_EQ(box("txtsistema"), "");
        // A lookup never shows the hidden subsidy.
        EXPECT_TRUE(tela->txtsubsidio->isHidden());
    }
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CadastroTest, ARowDeletedAfterItsListWasFilledIsReported)
{
    addObreiro(6, "PEDRO");
    abrir();
    // Lists are filled while the rows still exist, and then every source table is emptied under
    // them.
    combo("txtficha")->dropDown();
    combo("txtigreja")->dropDown();
    combo("txtstatus")->dropDown();
    combo("TXTREGISTRO")->dropDown();
    setBox("TXTNOME", "ANTES");
    db::execute(DataFile::Main, "DELETE FROM obreiros");
    db::execute(DataFile::Main, "DELETE FROM congregacao");
    db::execute(DataFile::Main, "DELETE FROM statusOBR");
    db::execute(DataFile::Main, "DELETE FROM registro");
    for (const char* c : {"txtficha", "txtigreja", "txtstatus"}) {
        prompter.clear();
        // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand as a
        // user's pick would. Each list's stale item must be reported as missing.
        combo(c)->setCurrentIndex(0);
        emit combo(c)->activated(0);
        EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"}) << c;
    }
    // The missing rows did not clear what the user had typed.
    EXPECT_EQ(box("TXTNOME"), "ANTES");
    prompter.clear();
    emit combo("TXTREGISTRO")->activated(0); // the rank ends silently
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CadastroTest, TheSubsidyIsHiddenByEveryStepAndShownAfterThePassword)
{
    // The stored amount 1500 is shown formatted as 1.500,00 even while the box is hidden.
    addObreiro(6, "PEDRO", {{"SUBSIDIO", "1500"}});
    abrir()->show();
    EXPECT_TRUE(tela->txtsubsidio->isHidden());
    choose("txtficha", "6");
    EXPECT_TRUE(tela->txtsubsidio->isHidden());
    EXPECT_EQ(box("txtsubsidio"), "1.500,00");

    // First the wrong password, and then the login screen is closed.
    modal.on("frmlogin4", [](QWidget* d) {
        setBoxText(findBox(d, "txtSenha"), "errada");
        qobject_cast<QPushButton*>(findBox(d, "cmdOK"))->click();
        d->close(); // the user gives up
    });
    setBox("txtsubsidio", "1500");
    // Command1 opens the login screen; the box stays hidden, but its text is still reformatted
    // from 1500.
    tela->Command1->click();
    EXPECT_TRUE(tela->txtsubsidio->isHidden());
    EXPECT_EQ(box("txtsubsidio"), "1.500,00");

    // Now the accepted password: the box is shown and receives the focus.
    modal.on("frmlogin4", [](QWidget* d) {
        setBoxText(findBox(d, "txtSenha"), "tobilesk");
        qobject_cast<QPushButton*>(findBox(d, "cmdOK"))->click();
    });
    setBox("txtsubsidio", "1500");
    tela->Command1->click();
    EXPECT_FALSE(tela->txtsubsidio->isHidden());
    EXPECT_EQ(tela->focusWidget(), tela->txtsubsidio);
    EXPECT_EQ(box("txtsubsidio"), "1.500,00");

    for (const char* passo : {"Novo", "Alterar"}) {
        tela->txtsubsidio->show();
        // Alterar needs a stored card, so one is chosen first; the lookup hides the box, so it is
        // shown again before pressing.
        if (QString(passo) == "Alterar") choose("txtficha", "6"), tela->txtsubsidio->show();
        press(passo);
        EXPECT_TRUE(tela->txtsubsidio->isHidden()) << passo;
    }
    tela->txtsubsidio->show();
    press("Novo");
    card("7", "JOAO");
    tela->txtsubsidio->show();
    press("Salvar");
    // Salvar of a new card hides it too, just like Novo and Alterar.
    EXPECT_TRUE(tela->txtsubsidio->isHidden());
}

TEST_F(CadastroTest, TheSubsidyBoxFormatsAmountsOnly)
{
    abrir()->show();
    const struct {
        const char* digitado;
        const char* mostrado;
    } casos[] = {{"1500", "1.500,00"}, {"1500.50", "1.500,50"}, {"abc", "abc"}, {"", ""}, {"1.234,5", "1.234,50"}};
    tela->txtsubsidio->show();
    for (const auto& c : casos) {
        // Focus is moved away first so each case is a new entry into the box.
        tela->TXTNOME->setFocus();
        setBox("txtsubsidio", c.digitado);
        tela->txtsubsidio->setFocus();
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        // The focus-in event is sent directly, because the formatting runs on it and setFocus
        // alone may not deliver it.
        QApplication::sendEvent(tela->txtsubsidio, &e);
        EXPECT_EQ(box("txtsubsidio"), c.mostrado) << c.digitado;
    }
}

TEST_F(CadastroTest, FichaPrintsTheShownNumberAndRefusesAnythingElse)
{
    abrir()->show();
    setBox("txtficha", "42");
    press("Ficha");
    ASSERT_EQ(reports.runs.size(), 1u);
    // The report file, the selection on obreiros.sistema with the shown number, and destination 0
    // are passed through unchanged.
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\Relhistorico.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "{obreiros.sistema}=42");
    EXPECT_EQ(reports.runs[0].destination, 0);
    // Empty, with letters, with SQL words, and negative: each gets the warning and focus, and no
    // report runs.
    for (const QString n : {"", "12a", "4 or 1=1", "-3"}) {
        prompter.clear();
        setBox("txtficha", n);
        press("Ficha");
        EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Ficha."});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(tela->focusWidget(), tela->txtficha);
    }
    // Still only the first run.
    EXPECT_EQ(reports.runs.size(), 1u);
}

TEST_F(CadastroTest, TheToolbarHasItsFifteenKeysAndTheOpenersLightUpWithTheirScreens)
{
    // As if the program lacked them.
    for (const char* s : {"FRMIDENTIDADEO", "frmtotalpastor", "frmrelpastor", "frmestiquetaobreiro",
                          "frmhistoricopastor", "frmexportarevangelista", "frmcredencialpastor"})
        ScreenRegistry::instance().overrideFactory(s, {});
    abrir();
    QStringList keys;
    for (QAction* a : tela->Toolbar1->actions()) keys << a->text();
    EXPECT_EQ(keys, (QStringList{"Novo", "Proximo", "Anterior", "Total", "Salvar", "Excluir", "Alterar", "Carteira",
                                 "Carteira2", "Historico", "Relatorio", "Ficha", "Etiqueta", "Exportar", "Fechar"}));
    EXPECT_EQ(tela->Toolbar1->action("Relatorio")->toolTip(), "Relatorio de Pastores");
    // The two separators are part of the toolbar's layout, along with the 15 keys in this order.
    EXPECT_EQ(tela->Toolbar1->findChildren<QFrame*>("separator").size(), 2);
    // Proximo and Anterior exist but are always disabled and hidden here.
    for (const char* oculto : {"Proximo", "Anterior"}) {
        EXPECT_FALSE(tela->Toolbar1->action(oculto)->isEnabled());
        EXPECT_FALSE(tela->Toolbar1->action(oculto)->isVisible());
    }
    const QStringList abre = {"Total", "Relatorio", "Etiqueta", "Historico", "Carteira", "Carteira2", "Exportar"};
    for (const QString& k : abre) EXPECT_FALSE(tela->Toolbar1->action(k)->isEnabled()) << k.toStdString();
    tela->close();

    auto& reg = ScreenRegistry::instance();
    for (const char* s : {"frmtotalpastor", "frmrelpastor", "frmestiquetaobreiro", "frmhistoricopastor",
                          "frmcredencialpastor", "FRMIDENTIDADEO", "frmexportarevangelista"})
        reg.overrideFactory(s, [] { return new QWidget; });
    abrir();
    for (const QString& k : abre) EXPECT_TRUE(tela->Toolbar1->action(k)->isEnabled()) << k.toStdString();
    press("Total");
    press("Carteira");
    // Total opens its screen directly, while Carteira opens a login screen first.
    EXPECT_EQ(modal.shown, (QStringList{"frmtotalpastor", "frmloginObreiros"}));
}

TEST_F(CadastroTest, TheTabOrderAndTheEnterKey)
{
    abrir()->show();
    QStringList ordem;
    QWidget* atual = tela->TXTREGISTRO;
    // Walks the focus chain from the rank box, skipping unnamed, hidden and non-tab widgets. It
    // stops after 60 steps or on returning to the start, so a chain that loops elsewhere still
    // ends.
    for (int i = 0; i < 60 && atual; ++i) {
        ordem << atual->objectName();
        atual = atual->nextInFocusChain();
        while (atual && (atual->objectName().isEmpty() || atual->isHidden() || !(atual->focusPolicy() & Qt::TabFocus)))
            atual = atual->nextInFocusChain();
        if (atual == tela->TXTREGISTRO) break;
    }
    // The hidden subsidy box is not in the order, while Command1 is.
    const QStringList esperado = {"TXTREGISTRO",
                                  "txtficha",
                                  "TXTNOME",
                                  "txtendereco",
                                  "txtBairro",
                                  "txtCidade",
                                  "txtUf",
                                  "txtCep",
                                  "txtfone",
                                  "txttitulo",
                                  "txtzona",
                                  "txtsecao",
                                  "txtcic",
                                  "txtrg",
                                  "txtprofissional",
                                  "txtgrau",
                                  "txtnascimento",
                                  "txtcidadenascimento",
                                  "txtufnascimento",
                                  "txtfiliacao",
                                  "txtestadocivil",
                                  "txtdatacivil",
                                  "txtfiliacaomae",
                                  "txtfilhos",
                                  "txtpoder",
                                  "txtesposa",
                                  "txtdataconversao",
                                  "txtes",
                                  "txtonde",
                                  "txtdia",
                                  "txtmes",
                                  "txtano",
                                  "txtigreja",
                                  "txtprofissao",
                                  "txtnomefirma",
                                  "txtendfirma",
                                  "txtsalario",
                                  "txtconsagrado",
                                  "txtfuncao",
                                  "txtindicado",
                                  "txtapresentado",
                                  "txtobs",
                                  "txtaprovado",
                                  "txtrumel",
                                  "txttorvesan",
                                  "txtdataadmissao",
                                  "txtvalidade",
                                  "txtstatus",
                                  "txtpc",
                                  "txtec",
                                  "txtpbc",
                                  "txtdc",
                                  "txtcc",
                                  "Command1",
                                  "txtdirigente",
                                  "txtdirigentesetor",
                                  "txtquantidade",
                                  "txtcel"};
    EXPECT_EQ(ordem, esperado);

    tela->txtobs->setFocus();
    tela->txtobs->setPlainText("linha");
    tela->txtobs->moveCursor(QTextCursor::End);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Enter in the note box both adds a newline at the end and moves on to the next box in the
    // order.
    QApplication::sendEvent(tela->txtobs, &enter);
    EXPECT_EQ(tela->txtobs->toPlainText(), "linha\n");
    EXPECT_EQ(tela->focusWidget(), w("txtaprovado"));
}

TEST_F(CadastroTest, ARowThatCannotBeShownWholeLeavesEveryBoxAsItWas)
{
    addObreiro(6, "PEDRO", {{"fone", "222"}});
    abrir();
    setBox("TXTNOME", "ANTES");
    setBox("txtfone", "111");
    // A row lacking a field of the table (here cel) fails before any box changes.
    db::Query q(DataFile::Main, "SELECT Ficha, registro, nome, fone FROM obreiros");
    q.exec();
    ASSERT_TRUE(q.next());
    const QSqlRecord parcial = q.raw().record();
    // showRow checks the whole record before writing any box, so the throw leaves the screen
    // exactly as typed.
    EXPECT_THROW(tela->form().showRow(parcial), Error);
    EXPECT_EQ(box("TXTNOME"), "ANTES");
    EXPECT_EQ(box("txtfone"), "111");
    EXPECT_EQ(box("txtficha"), "");
}

TEST_F(CadastroTest, ASaveThatFailsOtherwiseIsReportedAndKeepsTheCard)
{
    abrir()->show();
    card("8", "MARIA");
    // Dropping a column makes the insert fail with a database error that is neither a refused
    // number nor a refused name.
    db::execute(DataFile::Main, "ALTER TABLE obreiros DROP COLUMN cel");
    press("Salvar");
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(prompter.calls[0].text, "Confirma Inclusão dos dados da Ficha 8 ?");
    // The failure is reported with some message other than the name refusal; nothing is stored and
    // the card is kept.
    EXPECT_NE(prompter.last().text, ministers::kNomeRecusado);
    EXPECT_FALSE(prompter.last().text.isEmpty());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(box("txtficha"), "8");
    EXPECT_EQ(box("TXTNOME"), "MARIA");
}

TEST_F(CadastroTest, TheHistorySheetCarriesThePhotoWhereTheCardHasOne)
{
    addObreiro(1, "PEDRO ALVES");
    addObreiro(2, "PAULO LIMA");
    // A small solid image saved as JPEG becomes the photo of card 2 only.
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    db::execute(DataFile::Main, "UPDATE obreiros SET foto = ? WHERE Sistema = ?", {jpg, 2});

    // The sheet as a PDF; pdfimages lists two heading lines, then a line per picture.
    const auto folha = [&](const QString& formula) {
        // The real report runner is used while the recording one is removed, then reinstalled. Any
        // old output is deleted first, so exactly one PDF must appear.
        ReportRunner::install(nullptr);
        QDir(outputDir()).removeRecursively();
        EXPECT_TRUE(Guarded([&] { RunReport({"C:\\orvelarel\\Relhistorico.rpt", formula, "", 1, ""}); }));
        ReportRunner::install(&reports);
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        // An empty path results when the run left no PDF or more than one.
        return pdfs.size() == 1 ? QDir(outputDir()).filePath(pdfs[0]) : QString();
    };
    const auto imagens = [&](const QString& formula) {
        QProcess p;
        p.start("pdfimages", {"-list", folha(formula)});
        p.waitForFinished();
        // pdfimages -list prints two heading lines and then one line per image, so subtracting 2
        // gives the image count.
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2;
    };
    // Card 2 has a photo and gets one image; card 1 has none and gets none.
    EXPECT_EQ(imagens("{obreiros.sistema}=2"), 1);
    EXPECT_EQ(imagens("{obreiros.sistema}=1"), 0);
    const QString texto = pdfText(folha("{obreiros.sistema}=2"));
    EXPECT_TRUE(texto.contains("PAULO LIMA"));
    EXPECT_TRUE(texto.contains("Foto"));
}

// "Vr. Subsidio" takes only an amount, not below zero, and stores it in its stored form, and "É Dirigente ?" only
// one of its choices (with its code), however "Alterar" or "Salvar" is reached: a click with the
// focus still in the box, or Tab first. A refused value leaves the card as the user left it.
TEST_F(CadastroTest, TheSubsidyAndTheLeaderListStoreOnlyTheirValues)
{
    // Starting values, written back before each case so every case begins from the same stored
    // row.
    addObreiro(4, "PEDRO", {{"SUBSIDIO", "1.500,00"}, {"dirigente", "Não"}, {"dirigentenum", "0"}});
    abrir()->show();
    // The window is activated and events are processed so the simulated user clicks and keys reach
    // a focused window.
    tela->activateWindow();
    QApplication::processEvents();
    // Command1 must show the subsidy box in each case, so the login always succeeds.
    modal.on("frmlogin4", [](QWidget* d) {
        setBoxText(findBox(d, "txtSenha"), "tobilesk");
        qobject_cast<QPushButton*>(findBox(d, "cmdOK"))->click();
    });
    const QString kNumeros = "Este Campo só aceita NUMEROS";
    const QString kNegativos = "Este Campo não aceita valores negativos";
    const QString kTalvez = "\"Talvez\" não é uma das opções da lista: escolha uma delas.";
    // Each case has the box, the typed text, whether Tab is pressed before Alterar, the expected
    // dialogs, and the stored values. An empty message list means the save goes through.
    const struct {
        const char* caixa;
        const char* digitado;
        bool tab;
        QStringList mensagens;
        QMap<QString, QString> guardado;
    } casos[] = {
        {"txtsubsidio", "abc", false, {kNumeros}, {{"SUBSIDIO", "1.500,00"}}},
        {"txtsubsidio", "abc", true, {kNumeros}, {{"SUBSIDIO", "1.500,00"}}},
        {"txtsubsidio", "2500", false, {}, {{"SUBSIDIO", "2.500,00"}}},
        {"txtsubsidio", "2500", true, {}, {{"SUBSIDIO", "2.500,00"}}},
        {"txtsubsidio", "1.234,5", false, {}, {{"SUBSIDIO", "1.234,50"}}},
        {"txtsubsidio", "-1.234,5", false, {kNegativos}, {{"SUBSIDIO", "1.500,00"}}},
        {"txtdirigente", "Talvez", false, {kTalvez}, {{"dirigente", "Não"}, {"dirigentenum", "0"}}},
        {"txtdirigente", "Talvez", true, {kTalvez}, {{"dirigente", "Não"}, {"dirigentenum", "0"}}},
        {"txtdirigente", "sim", false, {}, {{"dirigente", "Sim"}, {"dirigentenum", "1"}}},
        {"txtdirigente", "SIM", true, {}, {{"dirigente", "Sim"}, {"dirigentenum", "1"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado + (c.tab ? " Tab" : ""));
        // Resets the stored row so a value saved by an earlier case cannot leak into this one.
        db::execute(
            DataFile::Main,
            "UPDATE obreiros SET SUBSIDIO = '1.500,00', dirigente = 'Não', dirigentenum = '0' WHERE Ficha = '4'");
        ASSERT_TRUE(choose("txtficha", "4"));
        userClick(tela->Command1);
        ASSERT_FALSE(tela->txtsubsidio->isHidden());
        QWidget* caixa = w(c.caixa);
        userClick(caixa);
        // Selecting all makes the typed text replace the box's current text instead of adding to
        // it.
        if (auto* lista = qobject_cast<QComboBox*>(caixa)) lista->lineEdit()->selectAll();
        else qobject_cast<QLineEdit*>(caixa)->selectAll();
        userTypes(tela, c.digitado);
        if (c.tab) userKey(tela, Qt::Key_Tab);
        prompter.clear();
        // Yes for the confirmation, then OK for the success notice.
        prompter.answers = {AnswerYes, AnswerOk};
        userClick(tela->Toolbar1->button("Alterar"));
        const QStringList esperadas =
            c.mensagens.isEmpty() ? QStringList{"Confirma a Alteração da Ficha  -  4  ?", "Alterado Com Sucesso!"}
                                  : c.mensagens;
        EXPECT_EQ(prompter.texts(), esperadas);
        const auto row = obreiro("4");
        for (auto i = c.guardado.begin(); i != c.guardado.end(); ++i)
            EXPECT_EQ(row[i.key()], i.value()) << i.key().toStdString();
        // A refusal leaves the typed text, puts the focus back in that box, and keeps the subsidy
        // shown.
        if (!c.mensagens.isEmpty()) {
            EXPECT_EQ(box(c.caixa), c.digitado);
            EXPECT_EQ(tela->focusWidget(), caixa);
            EXPECT_FALSE(tela->txtsubsidio->isHidden());
        }
    }

    // A new card: letters refuse the save before its question; the amount typed then is stored.
    userClick(tela->Toolbar1->button("Novo"));
    card("5", "JOAO");
    userClick(tela->Command1);
    // The subsidy box has the focus after Command1, so the letters go into it.
    userTypes(tela, "12abc");
    prompter.clear();
    prompter.answers = {AnswerYes};
    userClick(tela->Toolbar1->button("Salvar"));
    // The letters refuse the save before the inclusion question; the only stored row is still card
    // 4.
    EXPECT_EQ(prompter.texts(), QStringList{kNumeros});
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(box("TXTNOME"), "JOAO");
    EXPECT_EQ(box("txtsubsidio"), "12abc");
    tela->txtsubsidio->selectAll();
    // After the fix, "1234,5" is stored in the formatted form 1.234,50.
    userTypes(tela, "1234,5");
    prompter.clear();
    prompter.answers = {AnswerYes};
    userClick(tela->Toolbar1->button("Salvar"));
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 5 ?"});
    EXPECT_EQ(obreiro("5")["SUBSIDIO"], "1.234,50");
    // The leader list was never touched, so the new card stores the usual "." for it.
    EXPECT_EQ(obreiro("5")["dirigente"], ".");
}
