#include "members/frmcarta.h"
#include "membrostest.h"
#include "platform/os/ptbr.h"
#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QDateEdit>

using namespace orv;
using namespace orv::test;

namespace {
const QString kSemIgreja = " O Campo IGREJA NÃO pode estar em BRANCO. Você deve SELECIONAR uma Congregação! ";

class CartaTest : public MembrosTest {
protected:
    void SetUp() override
    {
        MembrosTest::SetUp();
        db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, cidade, uf, setor) VALUES "
                                    "(7, '7', 'VILA NOVA', 'Osasco', 'SP', 1)");
        addMembro(15, "Ana Souza",
                  {{"n", "120"},
                   {"nascido", "15/08/1970"},
                   {"IGREJA", "CENTRAL"},
                   {"cidadecong", "Barueri"},
                   {"codcong", "3"},
                   {"registro", "MEMBRO"}});
        db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha, nome, nascimento, regnum, cidadenascimento) "
                                    "VALUES (30, '30', 'Pr. Paulo', '01/02/1960', '1', 'Recife')");
    }
    FrmCarta* abrirCarta() { return carta = screenAs<FrmCarta>("frmcarta"); }
    QString cbox(const QString& name) { return boxText(findBox(carta, name)); }
    void setCbox(const QString& name, const QString& text) { setBoxText(findBox(carta, name), text); }
    bool salvarAtivo() { return carta->Toolbar1->action("Salvar")->isEnabled(); }
    StoredRow letra(qint64 numnum) { return storedRow(DataFile::Main, "carta", "numnum", numnum); }
    void addRegistro(const QString& ficha, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO departamentos (Ficha, Sistema, nome, registro) VALUES (?, ?, ?, ?)",
                    {ficha, ficha.toLongLong(), nome, "MEMBRO"});
    }
    FrmCarta* carta = nullptr;
};
} // namespace

TEST_F(CartaTest, NumbersLettersFromTheLettersAndStoresTheMonthOfBirth)
{
    abrirCarta();
    EXPECT_FALSE(salvarAtivo());
    carta->Toolbar1->press("Novo");
    EXPECT_TRUE(salvarAtivo());
    EXPECT_EQ(cbox("txtnumnum"), "1");

    escolher(carta->TXTMEMBRO, "Ana Souza");
    EXPECT_EQ(cbox("txtficha"), "15");
    EXPECT_EQ(cbox("txtn"), "120");
    EXPECT_EQ(cbox("txtnascido"), "15/08/1970");
    EXPECT_EQ(cbox("txtigreja2"), "CENTRAL");
    EXPECT_EQ(cbox("txtcidadecong2"), "Barueri");
    EXPECT_EQ(cbox("txtcodcong"), "3");
    EXPECT_EQ(cbox("txtigreja"), "");

    // Without a congregation: nothing is stored, the boxes stay as they were and Salvar stays on.
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), kSemIgreja);
    EXPECT_EQ(prompter.last().title, "ORVELA");
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(cbox("txtcidadecong"), "");
    EXPECT_EQ(cbox("txtstatus"), "");
    EXPECT_EQ(rowCount(DataFile::Main, "carta"), 0);
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_TRUE(salvarAtivo());

    // The chosen congregation replaces the imported code; the letter is stored and printed.
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
    EXPECT_EQ(cbox("txtcodcong"), "7");
    prompter.clear();
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.calls[0].text, "Confirma Inclusão dos dados de ANA SOUZA ?");
    const StoredRow r = letra(1);
    EXPECT_EQ(r["Sistema"], "15");
    EXPECT_EQ(r["Ficha"], "15");
    EXPECT_EQ(r["numnumtxt"], "1");
    EXPECT_EQ(r["niver"], "08");
    EXPECT_EQ(r["niverrel"], "08");
    EXPECT_EQ(r["mesniver"], "AGOSTO");
    EXPECT_EQ(r["IGREJA"], "VILA NOVA");
    EXPECT_EQ(r["cidadecong"], "Osasco");
    EXPECT_EQ(r["IGREJA2"], "CENTRAL");
    EXPECT_EQ(r["numdepto"], "0");
    EXPECT_EQ(r["numadmitido"], "0");
    EXPECT_EQ(r["Sexo"], ".");
    EXPECT_EQ(r["dataadmissao"], "__/__/____");
    EXPECT_EQ(r["dirigente"], "");
    // The letter just stored prints alone, by its own number.
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\relcarta.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "{carta.numnum}=1");
    EXPECT_FALSE(salvarAtivo());

    // The next letter takes the next number.
    carta->Toolbar1->press("Novo");
    EXPECT_EQ(cbox("txtnumnum"), "2");
    EXPECT_TRUE(textoDoRelatorio("C:\\OrvelaRel\\relcarta.rpt", "{carta.sistema}=15").contains("Ana Souza"));
}

// The letter is addressed to the congregation chosen with that congregation's sector and supervisor,
// whatever the person's own sector is, and whichever was chosen before.
TEST_F(CartaTest, TheDestinationCongregationGivesItsSector)
{
    db::execute(DataFile::Main, "INSERT INTO setor (setor, nome) VALUES ('Setor Central', 'Pr. Centro'), "
                                "('Setor D''Oeste', 'Pr. Oeste')");
    db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, cidade, uf, setor, SETORNOME) VALUES "
                                "(8, '8', 'SANT''ANA', 'Carapicuíba', 'SP', 2, 'Setor D''Oeste')");
    addMembro(16, "Bia Lima", {{"IGREJA", "CENTRAL"}, {"setor", "1"}, {"SETORNOME", "Setor Central"}});
    abrirCarta();
    carta->Toolbar1->press("Novo");
    escolher(carta->form().boxAs<SortedCombo>("txtsetornome"), "Setor Central");
    escolher(carta->TXTMEMBRO, "Bia Lima");
    EXPECT_EQ(cbox("txtsetornome"), "Setor Central");
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "SANT'ANA");
    EXPECT_EQ(cbox("txtsetornome"), "Setor D'Oeste");
    EXPECT_EQ(cbox("txtsupervisor"), "Pr. Oeste");
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Salvar");
    const StoredRow r = letra(1);
    EXPECT_EQ((QStringList{r["IGREJA"], r["codcong"], r["SETORNOME"], r["setor"], r["supervisor"]}),
              (QStringList{"SANT'ANA", "8", "Setor D'Oeste", "Setor D'Oeste", "Pr. Oeste"}));
    const QString texto = textoDoRelatorio("C:\\OrvelaRel\\relcarta.rpt", "{carta.sistema}=16");
    EXPECT_TRUE(texto.contains("À Congregação SANT'ANA, Carapicuíba - SP, Setor Setor D'Oeste")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Setor Central")) << texto.toStdString();
}

// A CEP never typed is stored as "00000-000", which is no postal code: the letter leaves it to be written in,
// and prints a typed one as it is.
TEST_F(CartaTest, ACepNeverTypedIsNotPrinted)
{
    addMembro(16, "Bia Lima", {{"cep", "00000-000"}, {"endereco", "Rua A"}, {"cidade", "Osasco"}});
    addMembro(17, "Caio Reis", {{"cep", "06010-000"}, {"endereco", "Rua B"}, {"cidade", "Osasco"}});
    abrirCarta();
    for (const char* nome : {"Bia Lima", "Caio Reis"}) {
        carta->Toolbar1->press("Novo");
        escolher(carta->TXTMEMBRO, nome);
        escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
        prompter.answers = {AnswerYes};
        carta->Toolbar1->press("Salvar");
    }
    EXPECT_EQ(letra(1)["cep"], "00000-000");
    const QString semCep = textoDoRelatorio("C:\\OrvelaRel\\relcarta.rpt", "{carta.sistema}=16");
    EXPECT_TRUE(semCep.contains("Endereço: Rua A")) << semCep.toStdString();
    EXPECT_TRUE(semCep.contains("CEP ____")) << semCep.toStdString();
    EXPECT_FALSE(semCep.contains("00000")) << semCep.toStdString();
    const QString comCep = textoDoRelatorio("C:\\OrvelaRel\\relcarta.rpt", "{carta.sistema}=17");
    EXPECT_TRUE(comCep.contains("CEP 06010-000")) << comCep.toStdString();
}

TEST_F(CartaTest, ALetterWithoutABirthDateStoresNoMonthName)
{
    addMembro(16, "Bia Lima", {{"IGREJA", "CENTRAL"}});
    abrirCarta();
    for (const char* nome : {"Ana Souza", "Bia Lima"}) {
        carta->Toolbar1->press("Novo");
        escolher(carta->TXTMEMBRO, nome);
        escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
        carta->Toolbar1->press("Salvar");
    }
    EXPECT_EQ(letra(1)["mesniver"], "AGOSTO");
    const StoredRow r = letra(2);
    EXPECT_EQ(r["nome"], "Bia Lima");
    EXPECT_EQ(r["nascido"], "__/__/____");
    EXPECT_EQ(r["mesniver"], "");
    EXPECT_EQ(r["niver"], "");
}

TEST_F(CartaTest, AMinisterImportFillsTheRankCodeAndAnEmptyNumberStoresZero)
{
    abrirCarta();
    carta->Toolbar1->press("Novo");
    setCbox("txtn", "9");
    escolher(carta->TXTOBREIRO, "Pr. Paulo");
    EXPECT_EQ(cbox("TXTREGNUM"), "1");
    EXPECT_EQ(cbox("txtnascidade"), "Recife");
    EXPECT_EQ(cbox("txtnascido"), "01/02/1960");
    EXPECT_EQ(cbox("txtn"), "9");

    setCbox("txtficha", "");
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Salvar");
    EXPECT_EQ(letra(1)["Ficha"], "0");
    EXPECT_EQ(letra(1)["Sistema"], "0");
    EXPECT_EQ(letra(1)["mesniver"], "FEVEREIRO");
    // Alone, not with every letter typed without a member.
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].selectionFormula, "{carta.numnum}=1");
}

TEST_F(CartaTest, RefusalsCancelAndPrintWithoutANumber)
{
    abrirCarta();
    carta->Toolbar1->press("Novo");
    setCbox("TXTNOME", "Ana");
    setCbox("txtficha", "12A");
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), "MEMBRO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente "
                                   "novamente ou se preferir cancele a operação");
    EXPECT_EQ(carta->TXTNOME->currentText(), "");
    // A refused save leaves "Salvar" for the corrected letter.
    EXPECT_TRUE(salvarAtivo());
    EXPECT_EQ(rowCount(DataFile::Main, "carta"), 0);

    carta->Toolbar1->press("Novo");
    setCbox("TXTNOME", "Ana");
    prompter.answers = {AnswerNo};
    carta->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_FALSE(salvarAtivo());

    // Print without a number asks for a name and prints nothing.
    setCbox("txtficha", "");
    carta->Toolbar1->press("Impressão");
    EXPECT_EQ(prompter.lastText(), "Selecione um NOME.");
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_TRUE(reports.runs.empty());
    // A typed number that is no number names no letter either.
    for (const QString& hostil : {QStringLiteral("'; DROP TABLE membros; --"), QStringLiteral("1 or {carta.sistema}>0"),
                                  QStringLiteral("15\" or \"1\"=\"1")}) {
        setCbox("txtficha", "");
        typeText(findBox(carta, "txtficha"), hostil);
        carta->Toolbar1->press("Impressão");
        EXPECT_EQ(prompter.lastText(), "Selecione um NOME.");
    }
    EXPECT_TRUE(reports.runs.empty());

    for (const char* nada : {"Proximo", "Anterior", "Localizar"}) carta->Toolbar1->press(nada);
    EXPECT_EQ(carta->TXTNOME->currentText(), "Ana");

    carta->Toolbar1->press("Novo");
    carta->Toolbar1->press("Salvar");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcarta"));
}

// An impossible date refuses the save and leaves "Salvar" usable: the date corrected, the same
// letter is saved without "Novo" emptying it.
TEST_F(CartaTest, AnImpossibleDateLeavesSalvarForTheCorrectedLetter)
{
    abrirCarta()->show();
    carta->activateWindow();
    QApplication::processEvents();
    userClick(carta->Toolbar1->button("Novo"));
    escolher(carta->TXTMEMBRO, "Ana Souza");
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
    QWidget* data = findBox(carta, "data");
    userClick(data);
    userTypes(carta, "31042026");
    userClick(carta->Toolbar1->button("Salvar"));
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(rowCount(DataFile::Main, "carta"), 0);
    EXPECT_TRUE(salvarAtivo());
    EXPECT_EQ(cbox("data"), "31/04/2026");
    EXPECT_EQ(cbox("TXTNOME"), "Ana Souza");
    EXPECT_TRUE(data->hasFocus());

    userKey(carta, Qt::Key_Home);
    userTypes(carta, "30");
    prompter.clear();
    prompter.answers = {AnswerYes};
    userClick(carta->Toolbar1->button("Salvar"));
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados de ANA SOUZA ?"});
    EXPECT_EQ(letra(1)["data"], "30/04/2026");
    EXPECT_EQ(letra(1)["nome"], "Ana Souza");
    EXPECT_FALSE(salvarAtivo());
}

// "Numero de Ficha" lists the letters: a letter chosen by its number is shown whole, and its change changes
// that letter (the person's row of departamentos keeps what it holds). The credential's expiry marks and
// the delete still work on that row.
TEST_F(CartaTest, ALetterChosenByItsNumberIsChangedItselfAndItsCredentialMarked)
{
    addRegistro("15", "Ana Souza");
    abrirCarta();
    carta->Toolbar1->press("Novo");
    escolher(carta->TXTMEMBRO, "Ana Souza");
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
    carta->Toolbar1->press("Salvar");
    ASSERT_EQ(rowCount(DataFile::Main, "carta"), 1);
    carta->close();
    abrirCarta();
    prompter.clear();
    // No letter on view: nothing to change.
    setCbox("TXTNOME", "Nobody");
    carta->Toolbar1->press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());
    carta->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.lastText(), QString("MEMBRO NÃO CADASTRADO(A)"));

    // Equal dates mark nothing.
    carta->txtficha->dropDown();
    EXPECT_EQ(carta->txtficha->count(), 1);
    escolher(carta->txtficha, "15");
    EXPECT_EQ(carta->TXTNOME->currentText(), "Ana Souza");
    EXPECT_EQ(cbox("txtigreja"), "VILA NOVA");
    EXPECT_EQ(cbox("txtigreja2"), "CENTRAL");
    EXPECT_EQ(cbox("txtnumnum"), "1");
    EXPECT_EQ(storedRow(DataFile::Main, "departamentos", "Ficha", "15")["vencidas"], "");
    const struct {
        int dias;
        QString vencidas, texto;
        bool aviso;
    } casos[] = {{-1, "1", "VENCIDA", true}, {1, "0", "NÃO VENCIDA", false}};
    for (const auto& c : casos) {
        prompter.clear();
        carta->txtvalidade2->setDate(QDate::currentDate().addDays(c.dias));
        escolher(carta->txtficha, "15");
        const StoredRow r = storedRow(DataFile::Main, "departamentos", "Ficha", "15");
        EXPECT_EQ(r["vencidas"], c.vencidas);
        EXPECT_EQ(r["vencidasTEXTO"], c.texto);
        EXPECT_EQ(prompter.texts().contains("Credencial Vencida! - Favor Renovar na Secretaria."), c.aviso);
    }

    setCbox("txtnascido", "15/03/1970");
    setCbox("txtendereco", "Rua A");
    prompter.clear();
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Membro  -  Ana Souza  ?"});
    const StoredRow r = letra(1);
    EXPECT_EQ(r["endereco"], "Rua A");
    EXPECT_EQ(r["nascido"], "15/03/1970");
    EXPECT_EQ(r["niver"], "03");
    EXPECT_EQ(r["mesniver"], "MARÇO");
    EXPECT_EQ(r["IGREJA"], "VILA NOVA");
    EXPECT_EQ(r["numnum"], "1");
    EXPECT_EQ(storedRow(DataFile::Main, "departamentos", "Ficha", "15")["endereco"], "");
    EXPECT_TRUE(salvarAtivo());

    setCbox("TXTNOME", "Ana Souza");
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.lastText(), "Confirma a Exclusão do Membro !!!");
    EXPECT_EQ(rowCount(DataFile::Main, "departamentos"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "carta"), 1);
}

// The letter just stored stays on view: a box corrected and "Alterar" change that letter.
TEST_F(CartaTest, TheLetterJustStoredIsTheOneAlterarChanges)
{
    abrirCarta()->show();
    carta->Toolbar1->press("Novo");
    escolher(carta->TXTMEMBRO, "Ana Souza");
    escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
    carta->Toolbar1->press("Salvar");
    auto* endereco = static_cast<QLineEdit*>(findBox(carta, "txtendereco"));
    userClick(endereco);
    endereco->selectAll();
    userTypes(carta, "Rua B, 10");
    prompter.clear();
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Membro  -  Ana Souza  ?"});
    EXPECT_EQ(rowCount(DataFile::Main, "carta"), 1);
    EXPECT_EQ(letra(1)["endereco"], "Rua B, 10");
    EXPECT_EQ(letra(1)["IGREJA"], "VILA NOVA");
}

// A letter loaded by its name is shown whole, over the letter the boxes showed; a box changed and "Alterar":
// the question, and that letter holds the change, its other fields as stored. A change made meanwhile on
// another workstation is not overwritten.
TEST_F(CartaTest, ALetterLoadedByNameKeepsWhatTheUserChanged)
{
    addMembro(16, "Bia Lima", {{"IGREJA", "CENTRAL"}, {"fone", "(11) 4444-2222"}});
    abrirCarta()->show();
    for (const char* nome : {"Ana Souza", "Bia Lima"}) {
        carta->Toolbar1->press("Novo");
        escolher(carta->TXTMEMBRO, nome);
        escolher(carta->form().boxAs<SortedCombo>("txtigreja"), "VILA NOVA");
        carta->Toolbar1->press("Salvar");
    }
    // The boxes still show Bia's letter; Ana's is loaded by name.
    const StoredRow antes = letra(1);
    escolher(carta->TXTNOME, "Ana Souza");
    EXPECT_EQ(cbox("txtficha"), "15");
    EXPECT_EQ(cbox("txtnumnum"), "1");
    EXPECT_EQ(cbox("txtfone"), antes["fone"]);
    QWidget* fone = findBox(carta, "txtfone");
    userClick(fone);
    static_cast<QLineEdit*>(fone)->selectAll();
    userTypes(carta, "(81) 3333-1111");
    prompter.clear();
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Membro  -  Ana Souza  ?"});
    StoredRow r = letra(1);
    EXPECT_EQ(r["fone"], "(81) 3333-1111");
    r.insert("fone", antes["fone"]);
    EXPECT_EQ(r, antes);
    EXPECT_EQ(letra(2)["fone"], "(11) 4444-2222");

    // Another workstation changes the letter's phone after it was loaded here: nothing is written.
    escolher(carta->TXTNOME, "Ana Souza");
    otherWorkstationExec(DataFile::Main, "UPDATE carta SET fone = '(81) 9999-0000' WHERE numnum = 1");
    userClick(fone);
    static_cast<QLineEdit*>(fone)->selectAll();
    userTypes(carta, "(81) 2222-0000");
    prompter.clear();
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts().size(), 2);
    EXPECT_TRUE(prompter.lastText().startsWith("Este registro foi alterado em outra estação"))
        << prompter.lastText().toStdString();
    EXPECT_EQ(letra(1)["fone"], "(81) 9999-0000");
}

namespace {
const char* const kRelCarta = "C:\\OrvelaRel\\relcarta.rpt";

// Letters stored before the screen opens: two of Ana (her number 15) and two typed without a member ("0"), each
// with its date in a form older data keep.
struct Guardada {
    int numnum;
    const char* ficha;
    const char* nome;
    const char* endereco;
    const char* data; // as stored
};
const Guardada kGuardadas[] = {
    {1, "15", "Ana Souza", "RUA VELHA, 1", "05.03.2026"},
    {2, "15", "Ana Souza", "RUA DOIS, 2", "2026-03-06"},
    {3, "0", "PEDRO ALVES", "RUA PEDRO, 3", "07/03/2026"},
    {4, "0", "PAULO NUNES", "RUA PAULO, 4", "8/3/2026"},
};

// How a letter comes on view, and what it is.
struct Rota {
    const char* nome;
    int carta;             // the letter the route shows
    int outra;             // another letter of the same person number
    const char* lista;     // the list the route picks it in (again)
    const char* endereco;  // the letter's, stored
    const char* dataDia;   // its date as the box shows it
    const char* dataLonga; // and as the letter writes that day out
    bool salva = false;    // shown by its own save (Novo, the member imported, Salvar)
};
void PrintTo(const Rota& r, std::ostream* os) { *os << r.nome; }

class CartasGuardadas : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        db::execute(DataFile::Main, "UPDATE membros SET endereco = 'RUA DA ANA, 15' WHERE Sistema = 15");
        for (const Guardada& g : kGuardadas) guardar(g);
    }
    // A letter as its save stores one, every field given.
    void guardar(const Guardada& g)
    {
        const QString n = QString::number(g.numnum);
        const QVariantMap campos = {{"registro", "MEMBRO"},
                                    {"Ficha", g.ficha},
                                    {"Sistema", QString(g.ficha).toLongLong()},
                                    {"IGREJA", "VILA NOVA"},
                                    {"IGREJA2", "CENTRAL"},
                                    {"nome", g.nome},
                                    {"endereco", g.endereco},
                                    {"n", n},
                                    {"fone", "(11) 4444-000" + n},
                                    {"bairro", "CENTRO"},
                                    {"cep", "06010-000"},
                                    {"cidade", "Osasco"},
                                    {"uf", "SP"},
                                    {"nascido", "15/08/1970"},
                                    {"niver", "08"},
                                    {"niverrel", "08"},
                                    {"mesniver", "AGOSTO"},
                                    {"codcong", "7"},
                                    {"setor", "."},
                                    {"SETORNOME", "."},
                                    {"cidadecong", "Osasco"},
                                    {"ufcong", "SP"},
                                    {"cidadecong2", "Barueri"},
                                    {"ufcong2", "SP"},
                                    {"numdepto", "0"},
                                    {"dirigente", "PR. JOSÉ"},
                                    {"supervisor", "PR. CENTRO"},
                                    {"numnum", g.numnum},
                                    {"numnumtxt", n},
                                    {"admitido", "BATISMO"},
                                    {"numadmitido", "1"},
                                    {"civil", "CASADA"},
                                    {"Sexo", "Fem"},
                                    {"dataadmissao", "10/05/1990"},
                                    {"data", g.data},
                                    {"nascidade", "Recife"},
                                    {"uf2", "PE"},
                                    {"dia", "10"},
                                    {"mes", "MAIO"},
                                    {"ano", "1990"}};
        QStringList nomes;
        for (const QString& c : campos.keys()) nomes << '"' + c + '"';
        db::execute(DataFile::Main,
                    "INSERT INTO carta (" + nomes.join(", ") + ") VALUES (" +
                        QStringList(nomes.size(), "?").join(", ") + ")",
                    campos.values());
    }
    // The user's pick of that letter's entry in the list (Numero de Ficha or Nome): one entry per letter, several
    // reading alike when they are one person's.
    void escolherCarta(const QString& lista, int numnum)
    {
        auto* c = qobject_cast<SortedCombo*>(findBox(carta, lista));
        ASSERT_NE(c, nullptr);
        const QVariant rowid = db::scalar(DataFile::Main, "SELECT rowid FROM carta WHERE numnum = ?", {numnum});
        c->dropDown();
        int i = 0;
        while (i < c->count() && c->keyAt(i) != rowid) ++i;
        ASSERT_LT(i, c->count()) << lista.toStdString() << " " << numnum;
        const StoredRow r = letra(numnum);
        ASSERT_EQ(c->itemText(i), lista == "txtficha" ? r["Ficha"] : r["nome"]);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The letter a route shows.
    void mostrar(const Rota& r)
    {
        if (!r.salva) {
            escolherCarta(r.lista, r.carta);
            return;
        }
        carta->Toolbar1->press("Novo");
        chooseAsUser(carta->TXTMEMBRO, "Ana Souza");
        chooseAsUser(findBox(carta, "txtigreja"), "VILA NOVA");
        retypeText(findBox(carta, "data"), "09032026");
        prompter.answers = {AnswerYes};
        carta->Toolbar1->press("Salvar");
        ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados de ANA SOUZA ?"});
        ASSERT_EQ(letra(r.carta)["Ficha"], "15");
    }
    // "Impressão" pressed: what it says, and the text printed by the one run it makes (empty when none).
    QString imprimir(QStringList& ditos)
    {
        prompter.clear();
        reports.runs.clear();
        carta->Toolbar1->press("Impressão");
        ditos = prompter.texts();
        if (reports.runs.empty()) return {};
        EXPECT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, kRelCarta);
        formula = reports.runs[0].selectionFormula;
        return textoDoRelatorio(kRelCarta, formula).simplified();
    }
    // Printed without a word: that letter alone, as stored.
    void imprimeSo(int numnum, const QString& endereco)
    {
        QStringList ditos;
        const QString texto = imprimir(ditos);
        EXPECT_EQ(ditos, QStringList{});
        EXPECT_EQ(formula, "{carta.numnum}=" + QString::number(numnum));
        EXPECT_TRUE(texto.contains("Carta nº " + QString::number(numnum))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Endereço: " + endereco + ",")) << texto.toStdString();
        for (int n = 1; n <= 5; ++n)
            if (n != numnum) EXPECT_FALSE(texto.contains("Carta nº " + QString::number(n))) << texto.toStdString();
    }
    void digitarEndereco(const QString& texto) { retypeText(findBox(carta, "txtendereco"), texto); }
    // The letter as stored before, every field alike; its date the same day, in whatever form.
    static void mesmaCarta(StoredRow agora, const StoredRow& antes)
    {
        EXPECT_EQ(ptbr::storedDate(agora["data"]), ptbr::storedDate(antes["data"]));
        agora.insert("data", antes["data"]);
        EXPECT_EQ(agora, antes);
    }
    QString formula;
};

class CartaNaTela : public CartasGuardadas, public ::testing::WithParamInterface<Rota> {};

const Rota kRotas[] = {
    {"PeloNumero", 1, 2, "txtficha", "RUA VELHA, 1", "05/03/2026", "05 de março de 2026"},
    {"PeloNome", 2, 1, "TXTNOME", "RUA DOIS, 2", "06/03/2026", "06 de março de 2026"},
    {"DepoisDeSalvar", 5, 1, "TXTNOME", "RUA DA ANA, 15", "09/03/2026", "09 de março de 2026", true},
    {"SemMembroPeloNumero", 3, 4, "txtficha", "RUA PEDRO, 3", "07/03/2026", "07 de março de 2026"},
    {"SemMembroPeloNome", 4, 3, "TXTNOME", "RUA PAULO, 4", "08/03/2026", "08 de março de 2026"},
};
} // namespace

// Whichever route put a letter on view (its number, its name, its own save), "Impressão" prints that letter alone
// by its own number, never the other letters of its person's number (nor every letter typed without one), its
// date the day its box shows, whatever form it is stored in; a box typed over is refused with the way to either print;
// picking the same letter again, or another, shows it whole; "Alterar" stores every box shown into that letter and
// empties the screen.
TEST_P(CartaNaTela, TheLetterOnViewIsTheOnePrintedAndChanged)
{
    const Rota& r = GetParam();
    abrirCarta()->show();
    mostrar(r);
    if (HasFatalFailure()) return;
    const QString n = QString::number(r.carta);
    EXPECT_EQ(cbox("txtnumnum"), n);
    EXPECT_EQ(cbox("txtendereco"), r.endereco);
    EXPECT_EQ(cbox("data"), r.dataDia);
    // Its own save printed it, alone.
    if (r.salva) {
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].selectionFormula, "{carta.numnum}=" + n);
    }

    // As stored: that letter alone, dated the day its box shows, written out.
    imprimeSo(r.carta, r.endereco);
    QStringList ditos;
    const QString texto = imprimir(ditos);
    EXPECT_TRUE(texto.contains("SAO PAULO, " + QString(r.dataLonga) + ".")) << texto.toStdString();

    // Its address typed over: refused, nothing printed, the way to either print said.
    const QString recusa = "A carta nº " + n +
                           " na tela não é a gravada: Endereço RUA OUTRA, 99 (gravado: " + r.endereco +
                           "). Clique em Alterar para gravá-la antes de imprimir, ou escolha-a de novo em Numero de "
                           "Ficha para imprimir a gravada.";
    digitarEndereco("RUA OUTRA, 99");
    EXPECT_EQ(imprimir(ditos), "");
    EXPECT_EQ(ditos, QStringList{recusa});
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);

    // The same letter picked again: shown whole as stored, printed as stored.
    escolherCarta(r.lista, r.carta);
    EXPECT_EQ(cbox("txtendereco"), r.endereco);
    imprimeSo(r.carta, r.endereco);

    // Another letter of the same person number picked while this one is shown, typed over: shown whole, and the
    // print is of it.
    digitarEndereco("RUA OUTRA, 99");
    const StoredRow outra = letra(r.outra);
    escolherCarta(QString(r.lista) == "txtficha" ? "TXTNOME" : "txtficha", r.outra);
    EXPECT_EQ(cbox("txtnumnum"), QString::number(r.outra));
    EXPECT_EQ(cbox("txtendereco"), outra["endereco"]);
    EXPECT_EQ(cbox("TXTNOME"), outra["nome"]);
    imprimeSo(r.outra, outra["endereco"]);

    // Back on the letter, its address typed over: "Alterar" stores it there, every other field as it was, and
    // empties the screen; the other letter is as it was.
    escolherCarta(r.lista, r.carta);
    const StoredRow antes = letra(r.carta);
    digitarEndereco("RUA OUTRA, 99");
    prompter.clear();
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Membro  -  " + antes["nome"] + "  ?"});
    StoredRow depois = letra(r.carta);
    EXPECT_EQ(depois["endereco"], "RUA OUTRA, 99");
    depois.insert("endereco", antes["endereco"]);
    mesmaCarta(depois, antes);
    EXPECT_EQ(letra(r.outra), outra);
    EXPECT_EQ(cbox("txtnumnum"), QString::number(carta->form().nextNumber("numnum")));
    EXPECT_EQ(cbox("TXTNOME"), "");
    EXPECT_EQ(cbox("txtendereco"), "");

    // After it no letter is on view: nothing to print, nothing to change.
    EXPECT_EQ(imprimir(ditos), "");
    EXPECT_EQ(ditos, QStringList{"Selecione um NOME."});
    EXPECT_TRUE(reports.runs.empty());
    prompter.clear();
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(letra(r.carta)["endereco"], "RUA OUTRA, 99");

    // Picked again, it prints as now stored.
    escolherCarta(r.lista, r.carta);
    imprimeSo(r.carta, "RUA OUTRA, 99");
}

// A letter picked again with nothing typed and "Alterar": the letter stays exactly as stored, whatever the
// boxes held before the pick.
TEST_P(CartaNaTela, AChangeWithNothingTypedKeepsTheLetterAsStored)
{
    const Rota& r = GetParam();
    abrirCarta()->show();
    mostrar(r);
    if (HasFatalFailure()) return;
    const StoredRow antes = letra(r.carta), outra = letra(r.outra);
    escolherCarta(QString(r.lista) == "txtficha" ? "TXTNOME" : "txtficha", r.outra);
    digitarEndereco("RUA OUTRA, 99");
    escolherCarta(r.lista, r.carta);
    prompter.clear();
    prompter.answers = {AnswerYes};
    carta->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Membro  -  " + antes["nome"] + "  ?"});
    mesmaCarta(letra(r.carta), antes);
    EXPECT_EQ(letra(r.outra), outra);
}

INSTANTIATE_TEST_SUITE_P(Rotas, CartaNaTela, ::testing::ValuesIn(kRotas),
                         [](const ::testing::TestParamInfo<Rota>& i) { return std::string(i.param.nome); });

// With no letter on view the print is of the number typed: every letter of that person number, as it always was
// (every letter typed without a member under "0"); an empty number prints nothing.
TEST_F(CartasGuardadas, WithNoLetterOnViewThePrintIsOfTheNumberTyped)
{
    abrirCarta();
    QStringList ditos;
    EXPECT_EQ(imprimir(ditos), "");
    EXPECT_EQ(ditos, QStringList{"Selecione um NOME."});
    const struct {
        QString numero;
        QStringList impressas, fora;
    } casos[] = {{"0", {"Carta nº 3", "Carta nº 4"}, {"Carta nº 1", "Carta nº 2"}},
                 {"15", {"Carta nº 1", "Carta nº 2"}, {"Carta nº 3", "Carta nº 4"}}};
    for (const auto& c : casos) {
        setCbox("txtficha", "");
        typeText(findBox(carta, "txtficha"), c.numero);
        const QString texto = imprimir(ditos);
        EXPECT_EQ(ditos, QStringList{});
        EXPECT_EQ(formula, "{carta.sistema}=" + c.numero);
        for (const QString& s : c.impressas) EXPECT_TRUE(texto.contains(s)) << texto.toStdString();
        for (const QString& s : c.fora) EXPECT_FALSE(texto.contains(s)) << texto.toStdString();
    }
}
