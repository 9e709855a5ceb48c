// The person registers on the minister card, run over their three configurations, and what
// the women ministers' and the candidates' registers do differently.
#include "ministers/obreiros.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screenregistry.h"
#include "shell/dispatch.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QToolButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Pairs a screen name with the table it stores into; all three are opened as RegisterScreen.
struct Config {
    const char* tela;
    const char* tabela;
};
// Order matters: Browse is instantiated from the last two entries only.
const Config kConfigs[] = {
    {"frmcadobreiros", "obreiros"}, {"frmcadobreiras", "obreiras"}, {"frmcandidato", "candidato"}};

// Logs in ANA with pastores and stores one congregation, SEDE with code 7 in OLINDA. card picks
// it, and the defaults test expects it copied into codcong, cidadecong and the sector fields.
class Cadastros : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"pastores"});
        loginAs("ANA");
        db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME, cidade, uf) "
                                    "VALUES (7, '7', 'SEDE', 3, 'NORTE', 'OLINDA', 'PE')");
    }
    RegisterScreen* abrir(const QString& nome) { return tela = screenAs<RegisterScreen>(nome); }
    // Writes the first placeholder literally and repeats ", ?" for each further column, so three
    // columns give (?, ?, ?).
    void add(const QString& tabela, qint64 n, const QString& nome, const QMap<QString, QString>& campos = {})
    {
        QStringList nomes{"Sistema", "Ficha", "nome"};
        QVariantList valores{n, QString::number(n), nome};
        for (auto i = campos.begin(); i != campos.end(); ++i) {
            nomes << i.key();
            valores << i.value();
        }
        db::execute(DataFile::Main,
                    QString("INSERT INTO %1 (%2) VALUES (?%3)")
                        .arg(tabela, nomes.join(", "), QString(", ?").repeated(nomes.size() - 1)),
                    valores);
    }
    QWidget* w(const QString& name) { return findBox(tela, name); }
    QString box(const QString& name) { return boxText(w(name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(w(name), text); }
    SortedCombo* combo(const QString& name) { return qobject_cast<SortedCombo*>(w(name)); }
    void press(const QString& key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key.toStdString(); }
    // A key the toolbar lacks gives false here, just as a disabled one does.
    bool enabled(const QString& key)
    {
        QAction* a = tela->Toolbar1->action(key);
        return a && a->isEnabled();
    }
    bool choose(const QString& name, const QString& text)
    {
        combo(name)->dropDown();
        return combo(name)->choose(text);
    }
    void leave(const QString& name)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w(name), &e);
    }
    void card(const QString& numero, const QString& nome)
    {
        setBox("txtficha", numero);
        setBox("TXTNOME", nome);
        choose("txtigreja", "SEDE");
    }
    RegisterScreen* tela = nullptr;
};

class Configs : public Cadastros, public ::testing::WithParamInterface<Config> {};

// The kind of each field, as the minister card gives it.
BoxKind tipo(const QString& campo)
{
    for (const FieldSpec& f : ministers::campos())
        if (f.field.compare(campo, Qt::CaseInsensitive) == 0) return f.kind;
    return BoxKind::Text;
}

} // namespace

// Novo proposes 1 on an empty table, otherwise the largest stored number plus one. With 41 and 3
// stored it gives 42, whatever the insert order.
TEST_P(Configs, NovoNumbersOneThenTheLargestPlusOne)
{
    const Config c = GetParam();
    abrir(c.tela);
    press("Novo");
    EXPECT_EQ(box("txtficha"), "1");
    add(c.tabela, 41, "A");
    add(c.tabela, 3, "B");
    press("Novo");
    EXPECT_EQ(box("txtficha"), "42");
}

// The first Salvar is answered No, which cancels with a second message and stores nothing. On the
// second one no answer is queued, and the stored row shows the confirmation went through.
TEST_P(Configs, ACardWithNumberNameAndCongregationStoresTheTableDefaults)
{
    const Config c = GetParam();
    abrir(c.tela);
    press("Novo");
    card("1", "JOSÉ D'ÁVILA");
    prompter.answers = {AnswerNo};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 1 ?", "Inclusão cancelada"}));
    EXPECT_EQ(rowCount(DataFile::Main, c.tabela), 0);
    prompter.clear();
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    const auto row = storedRow(DataFile::Main, c.tabela, "Ficha", "1");
    ASSERT_FALSE(row.isEmpty());
    const bool obreira = QString(c.tabela) == "obreiras";
    // These are the fields the save fills from the card, the congregation, the login or table
    // defaults. obreiras fixes its rank as OBREIRA with code 12.
    const QMap<QString, QString> especiais = {
        {"Sistema", "1"},
        {"Ficha", "1"},
        {"nome", "JOSÉ D'ÁVILA"},
        {"IGREJA", "SEDE"},
        {"codcong", "7"},
        {"setor", "3"},
        {"SETORNOME", "NORTE"},
        {"cidadecong", "OLINDA"},
        {"ufcong", "PE"},
        {"usuario", "ANA"},
        {"cep", "_____-___"},
        {"SUBSIDIO", "0,00"},
        {"Status", "-"},
        {"NUMSTATUS", "0"},
        {"dirigentenum", "0"},
        {"dirigentesetornum", "0"},
        {"quantidade", "0"},
        {"foto", ""},
        {"registro", obreira ? "OBREIRA" : "."},
        {"regnum", obreira ? "12" : ""},
    };
    // Expected column counts: 54 for candidato, 69 for obreiras, 70 for obreiros.
    const qsizetype esperados = QString(c.tabela) == "candidato" ? 54 : QString(c.tabela) == "obreiras" ? 69 : 70;
    // The server adds its own rowid column.
    EXPECT_EQ(row.size() - (row.contains("rowid") ? 1 : 0), esperados);
    for (auto i = row.begin(); i != row.end(); ++i) {
        if (i.key() == "rowid") continue;
        // Every other column is expected to hold ".". A date field expects the empty mask, and the
        // date check runs last, so it wins even over a special value.
        QString esperado = ".";
        for (auto e = especiais.begin(); e != especiais.end(); ++e)
            if (e.key().compare(i.key(), Qt::CaseInsensitive) == 0) esperado = e.value();
        if (tipo(i.key()) == BoxKind::Date) esperado = "__/__/____";
        EXPECT_EQ(i.value(), esperado) << c.tabela << "." << i.key().toStdString();
    }
}

// Alterar writes an emptied box as an empty string and keeps the other stored values. Excluir on
// an unknown number prompts and deletes nothing; on a stored number it confirms and deletes.
TEST_P(Configs, AlterarStoresAnEmptiedBoxAsEmptyAndExcluirRefusesAnUnknownNumber)
{
    const Config c = GetParam();
    add(c.tabela, 1, "ANA", {{"cidade", "RECIFE"}, {"IGREJA", "SEDE"}});
    abrir(c.tela);
    ASSERT_TRUE(choose("txtficha", "1"));
    EXPECT_EQ(box("txtCidade"), "RECIFE");
    setBox("txtCidade", "");
    press("Alterar");
    EXPECT_EQ(prompter.texts().value(0), "Confirma a Alteração da Ficha  -  1  ?");
    EXPECT_EQ(storedRow(DataFile::Main, c.tabela, "Ficha", "1")["cidade"], "");
    EXPECT_EQ(storedRow(DataFile::Main, c.tabela, "Ficha", "1")["IGREJA"], "SEDE");

    prompter.clear();
    setBox("txtficha", "99");
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    EXPECT_EQ(rowCount(DataFile::Main, c.tabela), 1);
    prompter.clear();
    setBox("txtficha", "1");
    press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    EXPECT_EQ(rowCount(DataFile::Main, c.tabela), 0);
}

// Two rows are named BETO, with numbers 10 and 9. Choosing the name loads number 10, the one
// inserted first, not the lower number.
TEST_P(Configs, LookUpsByNumberAndNameTwoEqualNamesLoadTheFirst)
{
    const Config c = GetParam();
    add(c.tabela, 1, "ANA", {{"filiacaomae", "MÃE A"}});
    add(c.tabela, 10, "BETO", {{"filiacaomae", "MÃE B"}});
    add(c.tabela, 9, "BETO", {{"filiacaomae", "MÃE C"}});
    abrir(c.tela);
    ASSERT_TRUE(choose("txtficha", "1"));
    EXPECT_EQ(box("TXTNOME"), "ANA");
    EXPECT_EQ(box("txtfiliacaomae"), "MÃE A");
    ASSERT_TRUE(choose("TXTNOME", "BETO"));
    EXPECT_EQ(box("txtficha"), "10");
    EXPECT_EQ(box("txtfiliacaomae"), "MÃE B");
}

// Stored values outside the mask are shown reformatted where possible (50000100 as 50000-100,
// 1/2/1980 as 01/02/1980) or else as they are (sem data). Alterar writes the shown text back.
TEST_P(Configs, StoredDatesAndPostalCodesOutOfTheMaskAreReadAsTheyAreAndATypedImpossibleDateIsRefused)
{
    const Config c = GetParam();
    add(c.tabela, 1, "ANA",
        {{"cep", "50000100"},
         {"datacivil", "1/2/1980"},
         {"nascimento", "sem data"},
         {"aprovado", "31/02/1990"},
         {"IGREJA", "SEDE"}});
    abrir(c.tela);
    ASSERT_TRUE(choose("txtficha", "1"));
    EXPECT_EQ(box("txtCep"), "50000-100");
    EXPECT_EQ(box("txtdatacivil"), "01/02/1980");
    EXPECT_EQ(box("txtnascimento"), "sem data");
    auto* fone = qobject_cast<QLineEdit*>(w("txtfone"));
    // Focus is set first so QTest's key clicks reach the phone box as typed input.
    fone->setFocus();
    QTest::keyClicks(fone, "5555");
    press("Alterar");
    EXPECT_EQ(prompter.texts().value(0), "Confirma a Alteração da Ficha  -  1  ?");
    auto row = storedRow(DataFile::Main, c.tabela, "Ficha", "1");
    EXPECT_EQ(row["fone"], "5555");
    EXPECT_EQ(row["cep"], "50000-100");
    EXPECT_EQ(row["datacivil"], "01/02/1980");
    EXPECT_EQ(row["nascimento"], "sem data");
    EXPECT_EQ(row["aprovado"], "31/02/1990"); // as the row held it, untouched

    // A date the user types must be one.
    prompter.clear();
    auto* datacivil = qobject_cast<QLineEdit*>(w("txtdatacivil"));
    datacivil->clear();
    datacivil->setFocus();
    // home puts the cursor at the start, so the eight digits fill the mask from the day. 31022024
    // reads 31/02/2024, which is no date, so Alterar refuses it, returns focus to the box and
    // keeps the stored 01/02/1980.
    datacivil->home(false);
    QTest::keyClicks(datacivil, "31022024");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(tela->focusWidget(), datacivil);
    EXPECT_EQ(storedRow(DataFile::Main, c.tabela, "Ficha", "1")["datacivil"], "01/02/1980");
}

// Each case is named after its table, as in
// TresCadastros/Configs.NovoNumbersOneThenTheLargestPlusOne/obreiros.
INSTANTIATE_TEST_SUITE_P(TresCadastros, Configs, ::testing::ValuesIn(kConfigs),
                         [](const auto& i) { return std::string(i.param.tabela); });

// The browse of the two registers that show it.
class Browse : public Cadastros, public ::testing::WithParamInterface<Config> {};

// On an empty table browsing does nothing and prompts nothing. With a single row, the first
// Proximo on a fresh screen shows it. With three rows, extra presses at either end stay on the
// last or first card.
TEST_P(Browse, StopsAtBothEndsAndDoesNothingOnAnEmptyTable)
{
    const Config c = GetParam();
    abrir(c.tela);
    press("Proximo");
    press("Anterior");
    EXPECT_EQ(box("txtficha"), "");
    EXPECT_TRUE(prompter.calls.empty());
    tela->close();

    add(c.tabela, 1, "ANA");
    abrir(c.tela);
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "ANA");
    EXPECT_EQ(box("txtsistema"), "1");
    tela->close();

    add(c.tabela, 2, "BIA");
    add(c.tabela, 3, "CIDA");
    abrir(c.tela);
    // With three rows, the first Proximo on the reopened screen shows BIA.
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "BIA");
    press("Proximo");
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "CIDA");
    press("Anterior");
    press("Anterior");
    press("Anterior");
    EXPECT_EQ(box("TXTNOME"), "ANA");
    EXPECT_EQ(box("txtsistema"), "1");
}

// Only obreiras and candidato, kConfigs[1] and [2], run this; the end pointer is one past the
// array.
INSTANTIATE_TEST_SUITE_P(DoisCadastros, Browse, ::testing::ValuesIn(&kConfigs[1], &kConfigs[3]),
                         [](const auto& i) { return std::string(i.param.tabela); });

// ---- The women ministers' register.

TEST_F(Cadastros, ObreirasKeepsItsRankThroughSaveDeleteAndNovo)
{
    // The obreiras screen starts with rank OBREIRA and code 12 in its boxes. Salvar, Excluir and
    // Novo keep them, while Salvar clears the name.
    abrir("frmcadobreiras");
    EXPECT_EQ(tela->windowTitle(), " Cadastro de Obreiras");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w("TXTREGISTRO")));
    EXPECT_EQ(box("TXTREGISTRO"), "OBREIRA");
    EXPECT_EQ(box("TXTREGNUM"), "12");
    press("Novo");
    card("1", "MARIA");
    press("Salvar");
    EXPECT_EQ(box("TXTREGISTRO"), "OBREIRA");
    EXPECT_EQ(box("TXTREGNUM"), "12");
    EXPECT_EQ(box("TXTNOME"), "");
    ASSERT_TRUE(choose("txtficha", "1"));
    press("Excluir");
    EXPECT_EQ(rowCount(DataFile::Main, "obreiras"), 0);
    EXPECT_EQ(box("TXTREGISTRO"), "OBREIRA");
    EXPECT_EQ(box("TXTREGNUM"), "12");
    // A loaded rank passes on to the next card.
    add("obreiras", 5, "JOANA", {{"registro", "."}, {"regnum", ""}});
    ASSERT_TRUE(choose("txtficha", "5"));
    press("Novo");
    EXPECT_EQ(box("TXTREGISTRO"), ".");
    EXPECT_EQ(box("TXTREGNUM"), "");
    // Novo numbers from the stored 5, giving 6.
    EXPECT_EQ(box("txtficha"), "6");
}

// Fields whose boxes are hidden on obreiras still load and are written back unchanged on Alterar.
// The exception is SUBSIDIO, which the box shows and stores as 1.500,00 instead of 1500.
TEST_F(Cadastros, ObreirasWritesTheHiddenBoxesBackOnAlterar)
{
    const QMap<QString, QString> ocultos = {
        {"SUBSIDIO", "1500"},       {"dirigente", "SIM"}, {"dirigentenum", "1"}, {"dirigentesetor", "NÃO"},
        {"dirigentesetornum", "2"}, {"quantidade", "3"},  {"pc", "01/01/2000"},  {"ec", "02/02/1990"},
        {"pbc", "03/03/1985"},      {"dc", "04/04/1980"}, {"cc", "05/05/1975"},  {"rumel", "R-9"},
        {"cel", "9999-0000"},       {"Status", "ATIVA"},  {"NUMSTATUS", "1"}};
    add("obreiras", 1, "MARIA", ocultos);
    abrir("frmcadobreiras");
    for (const char* oculta : {"txtsubsidio", "txtpc", "txtrumel", "txtdirigente", "txtquantidade"})
        EXPECT_FALSE(w(oculta)->isVisibleTo(tela)) << oculta;
    // Proximo from the opened screen loads the single row, hidden boxes included.
    press("Proximo");
    EXPECT_EQ(box("txtcel"), "9999-0000");
    EXPECT_EQ(box("txtstatus"), "ATIVA");
    EXPECT_EQ(box("txtpc"), "01/01/2000");
    ASSERT_TRUE(choose("txtficha", "1"));
    EXPECT_EQ(box("txtsubsidio"), "1.500,00");
    setBox("txtfone", "3333");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  1  ?", "Alterado Com Sucesso!"}));
    EXPECT_EQ(prompter.last().title, "obreiras");
    auto row = storedRow(DataFile::Main, "obreiras", "Ficha", "1");
    EXPECT_EQ(row["fone"], "3333");
    EXPECT_EQ(row["SUBSIDIO"], "1.500,00");
    for (auto i = ocultos.begin(); i != ocultos.end(); ++i)
        if (i.key() != "SUBSIDIO") EXPECT_EQ(row[i.key()], i.value()) << i.key().toStdString();
}

// The women ministers' status list stores one of its choices, with its code, or refuses the change.
TEST_F(Cadastros, ObreirasStoresOnlyAStatusOfTheList)
{
    add("obreiras", 1, "MARIA", {{"Status", "ATIVA"}, {"NUMSTATUS", "1"}});
    abrir("frmcadobreiras");
    // Text typed outside the status list is refused with no confirmation and leaves ATIVA and 1. A
    // listed status typed in lower case is stored in the list's case with its code: falecido gives
    // FALECIDO and 4.
    const struct {
        const char* digitado;
        QStringList mensagens;
        const char* status;
        const char* numero;
    } casos[] = {
        {"SUMIDA", {"\"SUMIDA\" não é uma das opções da lista: escolha uma delas."}, "ATIVA", "1"},
        {"falecido", {"Confirma a Alteração da Ficha  -  1  ?", "Alterado Com Sucesso!"}, "FALECIDO", "4"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(choose("txtficha", "1"));
        // The edit text is emptied so that typing replaces the loaded status instead of adding to
        // it.
        combo("txtstatus")->setEditText({});
        typeText(w("txtstatus"), c.digitado);
        prompter.clear();
        // Answers are queued for the confirmation and the success message; the refused case
        // consumes none.
        prompter.answers = {AnswerYes, AnswerOk};
        press("Alterar");
        EXPECT_EQ(prompter.texts(), c.mensagens) << c.digitado;
        const auto row = storedRow(DataFile::Main, "obreiras", "Ficha", "1");
        EXPECT_EQ(row["Status"], c.status);
        EXPECT_EQ(row["NUMSTATUS"], c.numero);
    }
}

// Report, label and export keys exist but stay disabled, Ficha is absent, and pressing a disabled
// key returns false.
TEST_F(Cadastros, ObreirasLabelsAndKeys)
{
    abrir("frmcadobreiras");
    for (const char* k : {"Total", "Carteira2", "Historico", "Relatorio", "Etiqueta", "Exportar"})
        EXPECT_FALSE(enabled(k)) << k;
    for (const char* k : {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Fechar"})
        EXPECT_TRUE(enabled(k)) << k;
    EXPECT_EQ(tela->Toolbar1->action("Ficha"), nullptr);
    EXPECT_FALSE(tela->Toolbar1->press("Total"));
}

// obreiros and obreiras show pictures on the listed keys only, with the caption under them;
// candidato has no pictures and shows text only.
TEST_F(Cadastros, TheMinistersKeysThatHaveAPictureShowIt)
{
    const QStringList comFigura = {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Carteira", "Fechar"};
    for (const char* t : {"frmcadobreiros", "frmcadobreiras", "frmcandidato"}) {
        SCOPED_TRACE(t);
        abrir(t)->show();
        const bool figuras = QString(t) != "frmcandidato";
        for (QAction* a : tela->Toolbar1->actions()) {
            QToolButton* b = tela->Toolbar1->button(a->text());
            ASSERT_NE(b, nullptr) << a->text().toStdString();
            const bool esperada = figuras && comFigura.contains(a->text());
            // On a pictured toolbar, every key outside comFigura has a null icon.
            EXPECT_EQ(!b->icon().isNull(), esperada) << a->text().toStdString();
            // The caption stays under the picture, and alone where there is none.
            EXPECT_EQ(b->toolButtonStyle(), figuras ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly);
            EXPECT_EQ(b->text(), a->text());
        }
        tela->close();
    }
}

// Only an exact "PASTOR" or "EVANGELISTA" asks, and the code stays 12; nothing is asked while
// the program lacks the convention update.
TEST_F(Cadastros, ObreirasRankTextsAndTheConventionQuestion)
{
    add("obreiras", 1, "MARIA", {{"regnum", "12"}});
    abrir("frmcadobreiras");
    // The rank text must match exactly: mixed case, a trailing space or a 2000-character text asks
    // no convention question. Every case stores the text and keeps regnum 12.
    const struct {
        QString cargo;
        bool pergunta;
    } casos[] = {
        {"Pastor", false}, {"PASTOR ", false}, {QString(2000, 'P'), false}, {"EVANGELISTA", true}, {"PASTOR", true}};
    for (const auto& c : casos) {
        ASSERT_TRUE(choose("txtficha", "1"));
        setBox("TXTREGISTRO", c.cargo);
        prompter.clear();
        // The third answer, No, declines the convention question when it is asked and stays unused
        // otherwise.
        prompter.answers = {AnswerYes, AnswerOk, AnswerNo};
        press("Alterar");
        QStringList esperado{"Confirma a Alteração da Ficha  -  1  ?", "Alterado Com Sucesso!"};
        if (c.pergunta) esperado << "Deseja Atualizar Dados da Ficha  -  1  da TORVESAN ?";
        EXPECT_EQ(prompter.texts(), esperado) << c.cargo.left(12).toStdString();
        EXPECT_EQ(storedRow(DataFile::Main, "obreiras", "Ficha", "1")["registro"], c.cargo);
        EXPECT_EQ(storedRow(DataFile::Main, "obreiras", "Ficha", "1")["regnum"], "12");
    }
    // TXTREGISTRO still holds PASTOR from the last case. Answering Yes now opens the export login
    // modally, with the register screen as its opener property.
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerOk, AnswerYes};
    press("Alterar");
    EXPECT_EQ(modal.shown, QStringList{"frmloginexportarevangelistatorvesan"});
    EXPECT_EQ(
        ScreenRegistry::instance().screen("frmloginexportarevangelistatorvesan")->property("opener").value<QWidget*>(),
        tela);

    // With an empty factory for frmloctorvesan, Alterar on the same PASTOR rank shows only the two
    // save messages.
    ScreenRegistry::instance().overrideFactory("frmloctorvesan", {});
    prompter.clear();
    press("Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  1  ?", "Alterado Com Sucesso!"}));
}

// ---- The candidates' register.

TEST_F(Cadastros, CandidatoAltersWithoutAMessageAndKeepsTheCongregationOnFocus)
{
    // The candidate screen has no wife, status, subsidy or mobile boxes. Focusing the congregation
    // combo in and out must not clear the congregation, code and city already loaded.
    add("candidato", 1, "ANA", {{"IGREJA", "SEDE"}, {"codcong", "7"}, {"cidadecong", "OLINDA"}});
    abrir("frmcandidato");
    EXPECT_EQ(tela->windowTitle(), " Candidato ao Ministério");
    for (const char* fora : {"txtesposa", "txtpc", "txtstatus", "txtsubsidio", "txtcel"})
        EXPECT_EQ(w(fora), nullptr) << fora;
    ASSERT_TRUE(choose("txtficha", "1"));
    tela->show();
    w("txtigreja")->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w("txtigreja"), &in);
    leave("txtigreja");
    press("Alterar");
    // Candidato shows only the confirmation, with no success message after it.
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  1  ?"});
    const auto row = storedRow(DataFile::Main, "candidato", "Ficha", "1");
    EXPECT_EQ(row["IGREJA"], "SEDE");
    EXPECT_EQ(row["codcong"], "7");
    EXPECT_EQ(row["cidadecong"], "OLINDA");
}

TEST_F(Cadastros, CandidatoKeys)
{
    // Total and Carteira exist but are disabled, and the label, history and export keys are
    // absent. Relatorio opens frmrelpastor modally once its factory is replaced and
    // atualizarTeclas re-evaluates the keys.
    abrir("frmcandidato");
    EXPECT_FALSE(enabled("Total"));
    EXPECT_FALSE(enabled("Carteira"));
    for (const char* k : {"Carteira2", "Historico", "Ficha", "Etiqueta", "Exportar"})
        EXPECT_EQ(tela->Toolbar1->action(k), nullptr) << k;
    ScreenRegistry::instance().overrideFactory("frmrelpastor", [] { return new QWidget; });
    tela->atualizarTeclas();
    press("Relatorio");
    EXPECT_EQ(modal.shown, QStringList{"frmrelpastor"});
}

// The main window's entries open both registers without a right.
TEST_F(Cadastros, TheMainWindowEntriesOpenTheRegistersWithoutARight)
{
    // BIA holds no rights. Obreiras opens modeless, so it leaves no modal record, while candidato
    // opens modally from both the menu and the button, and neither raises a prompt.
    addUser("BIA", "segredo");
    loginAs("BIA");
    const struct {
        shell::Place lugar;
        const char* entrada;
        const char* tela;
        bool modal;
    } casos[] = {{shell::Place::Menu, "&Secretaria > &Obreiras", "frmcadobreiras", false},
                 {shell::Place::Menu, "&Secretaria > Candidato", "frmcandidato", true},
                 {shell::Place::Button, "cmdcandidatos", "frmcandidato", true}};
    for (const auto& c : casos) {
        const shell::Binding* b = shell::findBinding(c.lugar, c.entrada);
        ASSERT_TRUE(b) << c.entrada;
        EXPECT_TRUE(shell::isAvailable(*b)) << c.entrada;
        modal.shown.clear();
        EXPECT_TRUE(shell::openBinding(*b)) << c.entrada;
        EXPECT_EQ(modal.shown, c.modal ? QStringList{c.tela} : QStringList{}) << c.entrada;
        EXPECT_TRUE(ScreenRegistry::instance().isLoaded(c.tela)) << c.entrada;
        EXPECT_TRUE(prompter.calls.empty()) << c.entrada;
        ScreenRegistry::instance().screen(c.tela)->close();
    }
}
