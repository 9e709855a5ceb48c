/*
 * Tests the member register Frmmembros through its toolbar keys. The keys cover numbering and
 * stored defaults on Salvar, derivation of niver, changes and deletes by number, and lookups from
 * sorted lists. They also cover congregation fill-in, date masks, keys disabled when their screens
 * are absent, the online grid, the access check and grid paging. The tests use the MembrosTest
 * fixture directly. `prompter` records each message and feeds queued answers to questions, and
 * `modal` runs a registered handler while a dialog is up.
 */
#include "members/membros.h"
#include "membrostest.h"
#include "platform/os/ptbr.h"
#include "shell/usersfile.h"
#include "common/shared.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QDateTimeEdit>
#include <QTableView>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {
// The message shown when the database refuses the new member row.
const QString kRecusa = "MEMBRO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente "
                        "ou se preferir cancele a operação";

// Every text field the insert writes from a box, and the date fields.
const QStringList kTextos = {
    "IGREJA",     "nome",   "endereco",       "civil",       "n",           "fone",     "bairro", "cidade",
    "uf",         "uf2",    "nascidade",      "filiação",    "filiacaomae", "conjugue", "filhos", "maiores",
    "menores",    "grau",   "profissao",      "firma",       "endfirma",    "rg",       "cic",    "titulo",
    "zona",       "secao",  "consagrado",     "ondefoi",     "qual",        "dia",      "mes",    "ano",
    "local1",     "local2", "admitidopor",    "jafoimembro", "obs",         "codcong",  "setor",  "SETORNOME",
    "cidadecong", "ufcong", "ID_departamento"};
// After an empty insert, each of these columns is expected to hold the blank mask __/__/____.
const QStringList kDatas = {"nascido", "niver", "datacas", "datacons", "batismo2", "em", "dataadmissao", "validade"};
} // namespace

TEST_F(MembrosTest, SalvarNumbersOneOnAnEmptyTableAndLargestPlusOneAfterwards)
{
    abrir();
    // The typed 999 is ignored. Salvar takes its number from the table, so it uses 1 on an empty
    // one.
    setBox("txtficha", "999");
    press("Salvar");
    EXPECT_EQ(prompter.texts().value(0), "Confirma Inclusão dos dados da Ficha 1 ?");
    EXPECT_EQ(prompter.calls.at(0).title, "VovedOzarev");
    EXPECT_EQ(membro("1")["Sistema"], "1");
    EXPECT_TRUE(membro("999").isEmpty());

    // Numbers 2..40 were deleted; the largest decides, not the count.
    addMembro(41, "JOÃO");
    prompter.clear();
    press("Salvar");
    EXPECT_EQ(prompter.texts().value(0), "Confirma Inclusão dos dados da Ficha 42 ?");
    // nr_Ficha mirrors the chosen number.
    EXPECT_EQ(membro("42")["nr_Ficha"], "42");
}

TEST_F(MembrosTest, AnEmptyInsertStoresTheDefaultsTheStampAndTheConstants)
{
    ScreenRegistry::instance().overrideFactory("frmexportar", {}); // a program without the transfer dialog
    abrir();
    press("Novo");
    // Moved back one second because an ISO date text carries no fraction of a second. A stamp
    // written in the same second must still count as after the start.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    press("Salvar");
    const auto row = membro("1");
    ASSERT_FALSE(row.isEmpty());
    for (const QString& f : kTextos) EXPECT_EQ(row[f], ".") << f.toStdString();
    for (const QString& f : kDatas) EXPECT_EQ(row[f], "__/__/____") << f.toStdString();
    EXPECT_EQ(row["registro"], "."); // "Novo" empties the register kind
    // The postal code defaults to zeros here, unlike the health-plan screen, which stores the
    // blank mask.
    EXPECT_EQ(row["cep"], "00000-000");
    EXPECT_EQ(row["Ficha"], "1");
    EXPECT_EQ(row["Sistema"], "1");
    EXPECT_EQ(row["nr_Ficha"], "1");
    EXPECT_EQ(row["usuario"], "Usuário Local: maria");
    const QDateTime quando = QDateTime::fromString(row["datausuario"], Qt::ISODate);
    EXPECT_TRUE(quando >= antes && quando <= QDateTime::currentDateTime()) << row["datausuario"].toStdString();
    // Phone numbers, value and occurrence are written as constants, not read from boxes.
    EXPECT_EQ(row["tel_res"], "0");
    EXPECT_EQ(row["tel_COM"], "0");
    EXPECT_EQ(row["data"], "01/01/1001");
    EXPECT_EQ(row["Valor"], "0");
    EXPECT_EQ(row["OCORRENCIA"], ".");
    // The department code stays "" rather than ".".
    EXPECT_EQ(row["coddepto"], "");
    // Without a transfer dialog in the program the screen is cleared for the next member.
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(box("txtficha"), "");
    EXPECT_EQ(box("txtnascido"), "__/__/____");
    EXPECT_EQ(box("TXTREGISTRO"), "");
}

TEST_F(MembrosTest, TheRegisterKindStartsAsMembro)
{
    abrir();
    EXPECT_EQ(box("TXTREGISTRO"), "MEMBRO");
    press("Salvar");
    EXPECT_EQ(membro("1")["registro"], "MEMBRO");
}

TEST_F(MembrosTest, NiverIsTheBirthDateMonthFirstOrTheTextAsTyped)
{
    const QList<QPair<QString, QString>> casos = {
        {"05/03/1980", "03/05/1980"}, {"25/12/1970", "12/25/1970"}, {"31/02/1980", "31/02/1980"},
        {"__/__/____", "__/__/____"}, {"12/0_/____", "12/0_/____"}, {"29/02/2000", "02/29/2000"},
    };
    // niver swaps day and month only for a real date. 31/02/1980, the blank mask and a half-typed
    // mask are kept as typed, while 29/02/2000 is a valid leap day and is swapped.
    for (const auto& [nascido, niver] : casos) EXPECT_EQ(members::niver(nascido), niver) << nascido.toStdString();

    abrir();
    setBox("txtnascido", "05/03/1980");
    press("Salvar");
    EXPECT_EQ(membro("1")["nascido"], "05/03/1980");
    EXPECT_EQ(membro("1")["niver"], "03/05/1980");
}

TEST_F(MembrosTest, NoToTheInsertQuestionAddsNothingButKeepsTheNumber)
{
    addMembro(6, "ANA");
    abrir();
    prompter.answers = {AnswerNo};
    press("Salvar");
    // The No answer yields the question and then the cancel notice, in that order.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 7 ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(total(), 1);
    // The proposed number stays in the box, so a second Salvar would offer 7 again.
    EXPECT_EQ(box("txtficha"), "7");
}

TEST_F(MembrosTest, TheTransferDialogIsShownWhileTheScreenStillHoldsTheSavedMember)
{
    ScreenRegistry::instance().overrideFactory("frmexportar", [] { return new QWidget; });
    QString ficha, nome;
    // The handler reads the register while the transfer dialog is up. The saved member's number
    // and name are still in the boxes then, and they are cleared only after the dialog closes.
    modal.on("frmexportar", [&](QWidget*) {
        ficha = screenBoxText("Frmmembros", "txtficha");
        nome = screenBoxText("Frmmembros", "TXTNOME");
    });
    addMembro(3, "ANA");
    abrir();
    setBox("TXTNOME", "José d'Ávila");
    press("Salvar");
    EXPECT_EQ(modal.shown, QStringList{"frmexportar"});
    EXPECT_EQ(ficha, "4");
    EXPECT_EQ(nome, "José d'Ávila");
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_EQ(membro("4")["nome"], "José d'Ávila");
}

TEST_F(MembrosTest, SalvarOnALoadedMemberAddsASecondCardAndLeavesTheFirst)
{
    addMembro(7, "PEDRO", {{"endereco", "RUA A"}});
    abrir();
    escolher(tela->txtficha, "7");
    setBox("txtendereco", "RUA B");
    press("Salvar");
    // Saving a loaded member stores a new card, 8, with the edited address. Card 7 keeps "RUA A".
    EXPECT_EQ(membro("7")["endereco"], "RUA A");
    EXPECT_EQ(membro("8")["nome"], "PEDRO");
    EXPECT_EQ(membro("8")["endereco"], "RUA B");
}

TEST_F(MembrosTest, ARefusedRowShowsTheMessageAndEmptiesTheName)
{
    // Every insert into the members table fails, so the refusal path runs.
    refuseInserts(DataFile::Main, "membros");
    abrir();
    setBox("TXTNOME", "ANA");
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), kRecusa);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_EQ(total(), 0);
}

TEST_F(MembrosTest, LoadByNumberAndByNameFromTheSortedLists)
{
    for (int n : {1, 2, 10, 11}) addMembro(n, QString("membro %1").arg(n), {{"endereco", QString("RUA %1").arg(n)}});
    addMembro(12, "Ângela O'Hara", {{"nascido", "05/03/1980"}, {"filiação", "PAI"}});
    abrir();
    tela->txtficha->dropDown();
    QStringList fichas;
    for (int i = 0; i < tela->txtficha->count(); ++i) fichas << tela->txtficha->itemText(i);
    // The number list sorts as text: "10", "11" and "12" come before "2".
    EXPECT_EQ(fichas, (QStringList{"1", "10", "11", "12", "2"}));

    escolher(tela->txtficha, "10");
    EXPECT_EQ(box("TXTNOME"), "membro 10");
    EXPECT_EQ(box("txtendereco"), "RUA 10");

    escolher(tela->TXTNOME, "Ângela O'Hara");
    EXPECT_EQ(box("txtficha"), "12");
    EXPECT_EQ(box("txtnascido"), "05/03/1980");
    EXPECT_EQ(box("txtfiliacao"), "PAI");
    EXPECT_EQ(box("txtendereco"), ""); // null reads as empty
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(MembrosTest, TheNameListIgnoresCaseAndAccentsAndBreaksTiesByTheText)
{
    const QStringList nomes = {"ana",   "Élida", "Ωmega",  "Ana", "elias", "ÉLIDA", "Zé",
                               "Josef", "José",  "Eliana", "ANA", "Bruno", "élida", QString("Jose\u0301")};
    for (int i = 0; i < nomes.size(); ++i) addMembro(i + 1, nomes[i]);
    abrir();
    tela->TXTNOME->dropDown();
    QStringList lista;
    for (int i = 0; i < tela->TXTNOME->count(); ++i) lista << tela->TXTNOME->itemText(i);
    // Case and accents are ignored first, and ties are broken by the text itself, so "ANA", "Ana",
    // "ana" keep that order. The decomposed "Jose" plus combining accent sorts before the
    // precomposed "José", and the Greek letter sorts last.
    EXPECT_EQ(lista, (QStringList{"ANA", "Ana", "ana", "Bruno", "Eliana", "elias", "ÉLIDA", "Élida", "élida",
                                  QString("Jose\u0301"), "José", "Josef", "Zé", "Ωmega"}));
}

TEST_F(MembrosTest, AChoiceOfANumberDeletedMeanwhileReportsIt)
{
    addMembro(1, "ANA");
    abrir();
    tela->txtficha->dropDown();
    db::execute(DataFile::Main, "DELETE FROM membros");
    // The number was listed when the list dropped down, so choosing it succeeds. The row is gone
    // by then, and the register reports that.
    ASSERT_TRUE(tela->txtficha->choose("1"));
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
}

TEST_F(MembrosTest, ChoosingACongregationFillsItsCodeSectorCityAndState)
{
    db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES ('NORTE')");
    db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, cidade, uf, setor, SETORNOME) "
                                "VALUES (5, '5', 'Vila Nova', 'Recife', 'PE', 1, 'NORTE')");
    abrir();
    escolher(tela->txtigreja, "Vila Nova");
    // A chosen congregation fills its code, its sector number and name, its city and its state
    // from the congregation row.
    EXPECT_EQ(box("txtcodcong"), "5");
    EXPECT_EQ(box("txtsetor"), "1");
    EXPECT_EQ(box("txtsetornome"), "NORTE");
    EXPECT_EQ(box("txtcidadecong"), "Recife");
    EXPECT_EQ(box("txtufcong"), "PE");
    press("Salvar");
    const auto row = membro("1");
    EXPECT_EQ(row["IGREJA"], "Vila Nova");
    EXPECT_EQ(row["codcong"], "5");
    EXPECT_EQ(row["setor"], "1");
    EXPECT_EQ(row["ID_departamento"], "1");
}

TEST_F(MembrosTest, LookupListsKeepTheTableOrderAndAChoiceReadsTheValueBack)
{
    abrir();
    tela->txtmes->dropDown();
    ASSERT_EQ(tela->txtmes->count(), 12);
    // Months come in table order, from January to December, not alphabetically.
    EXPECT_EQ(tela->txtmes->itemText(0), "JANEIRO");
    EXPECT_EQ(tela->txtmes->itemText(11), "DEZEMBRO");
    tela->txtdia->dropDown();
    EXPECT_EQ(tela->txtdia->itemText(0), "01");
    EXPECT_EQ(tela->txtdia->count(), 31);
    escolher(tela->txtano, "1985");
    escolher(tela->txtadmitido, "BATISMO");
    EXPECT_EQ(box("txtano"), "1985");
    EXPECT_EQ(box("txtadmitido"), "BATISMO");
}

TEST_F(MembrosTest, AlterarWritesTheBoxesAsTheyStandAndKeepsTheNumber)
{
    addMembro(7, "PEDRO", {{"endereco", "RUA A"}, {"cep", "50000-000"}, {"tel_res", "9"}});
    loginAs("jose");
    abrir();
    escolher(tela->txtficha, "7");
    // The address is cleared on purpose. A change stores it as "", unlike an insert, which stores
    // ".".
    setBox("txtendereco", "");
    setBox("TXTNOME", "Pedro d'Arc");
    setBox("txtnascido", "25/12/1970");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  7  ?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto row = membro("7");
    EXPECT_EQ(row["Sistema"], "7");
    EXPECT_EQ(row["nome"], "Pedro d'Arc");
    EXPECT_EQ(row["endereco"], "");
    // The postal code loaded with the member is written back as it stands.
    EXPECT_EQ(row["cep"], "50000-000");
    EXPECT_EQ(row["bairro"], ""); // no "." on a change
    // niver is recomputed from the new birth date, so 25/12/1970 becomes 12/25/1970.
    EXPECT_EQ(row["niver"], "12/25/1970");
    EXPECT_EQ(row["usuario"], "Usuário Local: jose");
    // The phone is stored as 9 but rewritten as "0", and the user stamp becomes the current login.
    EXPECT_EQ(row["tel_res"], "0");
    EXPECT_EQ(row["OCORRENCIA"], ".");
    EXPECT_EQ(total(), 1);
}

TEST_F(MembrosTest, AlterarAnUnknownNumberDoesNothingAndSaysSo)
{
    addMembro(7, "PEDRO");
    abrir();
    // None of these names a stored member: a missing number, letters, text with a quote and SQL
    // words, and an empty box. Each is quoted back in its message, and the empty box gets its own
    // wording.
    for (const QString& n : {"8", "abc", "7'; DROP TABLE membros; --", ""}) {
        setBox("txtficha", n);
        setBox("TXTNOME", "OUTRO");
        press("Alterar");
    }
    EXPECT_EQ(prompter.texts(), (QStringList{"A ficha 8 não está gravada: nada foi alterado.",
                                             "A ficha abc não está gravada: nada foi alterado.",
                                             "A ficha 7'; DROP TABLE membros; -- não está gravada: nada foi alterado.",
                                             "Numero de Ficha está em branco: nada foi alterado."}));
    // Every attempt also set the name to "OUTRO", yet member 7 keeps its name.
    EXPECT_EQ(membro("7")["nome"], "PEDRO");
}

TEST_F(MembrosTest, ExcluirAnUnknownNumberBeepsAndSaysNotRegistered)
{
    addMembro(7, "PEDRO");
    abrir();
    // "7.5" and a text with a quote are not taken as number 7.
    for (const QString& n : {"8", "7.5", "x'y"}) {
        prompter.clear();
        setBox("txtficha", n);
        press("Excluir");
        EXPECT_EQ(prompter.texts(), QStringList{"MEMBRO NÃO CADASTRADO(A)"}) << n.toStdString();
        EXPECT_EQ(prompter.last().title, "ORVELA");
    }
    EXPECT_EQ(total(), 1);
}

TEST_F(MembrosTest, ExcluirDeletesAfterYesAndSetsTheRegisterKindToMembro)
{
    addMembro(7, "PEDRO");
    addMembro(8, "PAULO");
    abrir();
    escolher(tela->txtficha, "7");
    // Only the first question is answered No. The second is not refused, and member 7 is removed.
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(total(), 2);
    press("Excluir");
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Confirma a Exclusão do Registro !!!", "Confirma a Exclusão do Registro !!!"}));
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_TRUE(membro("7").isEmpty());
    EXPECT_FALSE(membro("8").isEmpty());
    // After the delete the boxes are emptied and the rank box goes back to "MEMBRO".
    EXPECT_EQ(box("TXTREGISTRO"), "MEMBRO");
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_EQ(box("txtficha"), "");
}

TEST_F(MembrosTest, BrowseStartsUnshownAndStaysAtBothEnds)
{
    addMembro(1, "ANA");
    addMembro(2, "BIA");
    addMembro(3, "CAIO");
    abrir();
    // The register opens showing no member.
    EXPECT_EQ(box("TXTNOME"), "");
    press("Proximo");
    // From that unshown start, the first "Proximo" already lands on the second member.
    EXPECT_EQ(box("TXTNOME"), "BIA");
    press("Proximo");
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "CAIO");
    press("Anterior");
    press("Anterior");
    press("Anterior");
    // Three presses of "Anterior" from the last member stop at the first and go no further.
    EXPECT_EQ(box("TXTNOME"), "ANA");
    EXPECT_EQ(box("txtficha"), "1");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(MembrosTest, BrowseOnAnEmptyTableShowsAndReportsNothing)
{
    abrir();
    press("Proximo");
    press("Anterior");
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(MembrosTest, LongTextsAndQuotesAreStoredAsTyped)
{
    // A 2000-character text goes into a free-text box and an upper-cased copy into another.
    const QString longo = QString("Observação ").repeated(200).left(2000);
    abrir();
    setBox("txtobs", longo);
    setBox("txtfiliacao", longo.toUpper());
    setBox("TXTNOME", "Ana \"Nina\" d'Souza");
    // "%" and "_" are stored literally.
    setBox("txtendereco", "Rua %_ 1");
    setBox("txtnascido", "29/02/1980");
    press("Salvar");
    const auto row = membro("1");
    EXPECT_EQ(row["obs"], longo);
    EXPECT_EQ(row["filiação"], longo.toUpper());
    EXPECT_EQ(row["nome"], "Ana \"Nina\" d'Souza");
    EXPECT_EQ(row["endereco"], "Rua %_ 1");
    EXPECT_EQ(row["nascido"], "29/02/1980");
    // Choosing the name reloads the whole text, showing that nothing was cut on the way to the
    // table and back.
    escolher(tela->TXTNOME, "Ana \"Nina\" d'Souza");
    EXPECT_EQ(box("txtobs"), longo);
    EXPECT_EQ(box("txtnascido"), "29/02/1980");
}

TEST_F(MembrosTest, AnImpossibleOrIncompleteDateIsRefusedAsADateOnSalvarAndAlterar)
{
    addMembro(1, "PEDRO", {{"nascido", "05/03/1980"}});
    abrir();
    // Clears the box, focuses it and puts the cursor at the start, so the typed digits fill the
    // mask from the left.
    const auto digita = [this](const QString& caixa, const QString& digitos) {
        auto* b = qobject_cast<QLineEdit*>(findBox(tela, caixa));
        b->clear();
        b->setFocus();
        b->home(false);
        QTest::keyClicks(b, digitos);
    };
    const struct {
        const char* caixa;
        const char* digitos;
        const char* texto;
    } casos[] = {{"txtnascido", "31022024", "31/02/2024"},
                 {"txtdatacas", "99999999", "99/99/9999"},
                 {"txtvalidade", "1205", "12/05/____"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        press("Novo");
        setBox("TXTNOME", "Ana");
        digita(c.caixa, c.digitos);
        EXPECT_EQ(box(c.caixa), c.texto);
        prompter.clear();
        press("Salvar");
        EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "Advertência");
        // Focus is left on the offending box.
        EXPECT_EQ(tela->focusWidget(), findBox(tela, c.caixa));
        // The refused Salvar stores no new row and keeps the typed name.
        EXPECT_EQ(total(), 1);
        EXPECT_EQ(box("TXTNOME"), "Ana");

        escolher(tela->txtficha, "1");
        digita(c.caixa, c.digitos);
        prompter.clear();
        press("Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
        // The refused Alterar leaves the stored birth date as it was.
        EXPECT_EQ(membro("1")["nascido"], "05/03/1980");
    }
    // An untouched date box is an empty one, and is stored as such.
    press("Novo");
    prompter.clear();
    press("Salvar");
    EXPECT_EQ(prompter.texts().value(0), "Confirma Inclusão dos dados da Ficha 2 ?");
    EXPECT_EQ(membro("2")["nascido"], "__/__/____");
}

TEST_F(MembrosTest, AStoredDateOutOfTheMaskIsReadAsTheDateItIsOrKeptUntilEdited)
{
    addMembro(8, "PEDRO",
              {{"nascido", "1960-02-01"},
               {"datacas", "1/2/1980"},
               {"cep", "50000100"},
               {"datacons", "fev/1960"},
               {"validade", "."}});
    abrir();
    escolher(tela->txtficha, "8");
    // A stored ISO date and a date without leading zeros are both shown as dd/mm/yyyy.
    EXPECT_EQ(box("txtnascido"), "01/02/1960");
    EXPECT_EQ(box("txtdatacas"), "01/02/1980");
    EXPECT_EQ(box("txtCep"), "50000100"); // a plain box here: the text as it is
    // Text that reads as no date is shown as stored.
    EXPECT_EQ(box("txtdatacons"), "fev/1960");
    EXPECT_EQ(box("txtvalidade"), ".");
    auto* fone = qobject_cast<QLineEdit*>(findBox(tela, "txtfone"));
    fone->setFocus();
    QTest::keyClicks(fone, "5555");
    press("Alterar");
    auto row = membro("8");
    EXPECT_EQ(row["fone"], "5555");
    // Alterar writes the shown forms of the dates, so the stored texts are rewritten as 01/02/1960
    // and 01/02/1980. The unreadable ones are kept.
    EXPECT_EQ(row["nascido"], "01/02/1960");
    EXPECT_EQ(row["datacas"], "01/02/1980");
    EXPECT_EQ(row["cep"], "50000100");
    EXPECT_EQ(row["datacons"], "fev/1960");
    EXPECT_EQ(row["validade"], ".");

    // Typing into such a box starts it afresh under its mask.
    auto* datacons = qobject_cast<QLineEdit*>(findBox(tela, "txtdatacons"));
    datacons->setFocus();
    datacons->end(false);
    QTest::keyClicks(datacons, "01031961");
    // "01031961" typed at the end yields 01/03/1961, not text appended to "fev/1960".
    EXPECT_EQ(box("txtdatacons"), "01/03/1961");
    press("Alterar");
    row = membro("8");
    EXPECT_EQ(row["datacons"], "01/03/1961");
    EXPECT_EQ(row["validade"], ".");
}

TEST_F(MembrosTest, KeysOfScreensTheProgramLacksAreDisabled)
{
    const QStringList teclas = {"Carteira", "Carteira2", "Carta", "Certificado", "Historico", "Relatorio", "Exportar"};
    // Removing the factories for these screens disables the seven keys that lead to them. The
    // register's own keys stay enabled.
    for (const char* n : {"frmlogin2", "frmlogin5", "frmlogin3", "frmcarta", "frmcertificado", "frmhistoricomembros",
                          "frmrelmembros", "frmcredencial", "frmexportar2", "frmidentidade"})
        ScreenRegistry::instance().overrideFactory(n, {});
    abrir();
    for (const QString& k : teclas) EXPECT_FALSE(tela->Toolbar1->action(k)->isEnabled()) << k.toStdString();
    for (const QString& k : {"Novo", "Proximo", "Anterior", "Localiza", "Salvar", "Excluir", "Alterar", "Fechar"})
        EXPECT_TRUE(tela->Toolbar1->action(k)->isEnabled()) << k.toStdString();
    tela->close();

    // A dialog without the screen it leads to is not enough.
    for (const char* n : {"frmlogin2", "frmlogin5", "frmlogin3", "frmcarta", "frmcertificado", "frmhistoricomembros",
                          "frmrelmembros", "frmcredencial", "frmexportar2"})
        ScreenRegistry::instance().overrideFactory(n, [] { return new QWidget; });
    abrir();
    // With every screen present except the card, "Carteira" stays disabled.
    EXPECT_FALSE(tela->Toolbar1->action("Carteira")->isEnabled());
    ScreenRegistry::instance().overrideFactory("frmidentidade", [] { return new QWidget; });
    // Once the card screen is registered, the keys are re-read here and all seven become enabled.
    tela->atualizarTeclas();
    for (const QString& k : teclas) EXPECT_TRUE(tela->Toolbar1->action(k)->isEnabled()) << k.toStdString();

    const QStringList telas = {"frmlogin2",           "frmlogin5",     "frmcarta", "frmcertificado",
                               "frmhistoricomembros", "frmrelmembros", "frmlogin3"};
    // Each key shows only its first dialog, in the order listed. Carteira and Exportar open a
    // login screen, and the others open their own screen.
    for (const QString& k : teclas) press(k);
    EXPECT_EQ(modal.shown, telas);
}

TEST_F(MembrosTest, TheOnlineGridListsEverySaveByAnyUserInNumberOrder)
{
    addMembro(2, "BIA", {{"IGREJA", "SEDE"}, {"SETORNOME", "NORTE"}});
    addMembro(1, "ANA");
    // A row stored straight into the table with only a user. It is not among the grid's two rows.
    db::execute(DataFile::Main, "INSERT INTO membros (Sistema, Ficha, usuario) VALUES (3, '3', 'outro')");
    abrir();
    QAbstractItemModel* m = tela->DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList cabecalho;
    for (int c = 0; c < m->columnCount(); ++c) cabecalho << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(cabecalho, (QStringList{"FICHA", "IGREJA", "USUARIO", "SETOR", "DATA HORA"}));
    // Rows are in number order: 1 comes first though it was added second.
    EXPECT_EQ(m->index(0, 0).data().toString(), "1");
    EXPECT_EQ(m->index(1, 1).data().toString(), "SEDE");
    EXPECT_EQ(m->index(1, 2).data().toString(), "Usuário Local: MARIA");
    EXPECT_EQ(m->index(1, 4).data().toString(), "05/03/2024 10:20:30");
    // The search box starts on the USUARIO column.
    EXPECT_EQ(box("TXTLOCALIZA"), "USUARIO");
}

TEST_F(MembrosTest, OpensOnlyForAUserWithTheInsertRightFromEveryEntry)
{
    addUser("jose", "senha", {"Select"});
    // Entry, mode: as the main window opens the register after reading the right afresh.
    const QList<QPair<QString, ShowMode>> entradas = {{"Secretaria > Membros", ShowMode::Modeless},
                                                      {"toolbar Membros", ShowMode::Modal},
                                                      {"Picture9", ShowMode::Modal},
                                                      {"CMDMEMBROS", ShowMode::Modal}};
    // Reads the Insert right afresh for the current user on each entry. Without the right, a
    // warning is shown and the register is not opened.
    const auto entrar = [&](ShowMode modo) {
        if (!shell::readRight(UsuarioAtual(), "Insert")) {
            MsgBox("Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.",
                   Buttons::Ok, Icon::Warning, "VovedOzarev");
            return;
        }
        ScreenRegistry::instance().show("Frmmembros", modo);
    };
    for (const auto& [entrada, modo] : entradas) {
        loginAs("jose");
        entrar(modo);
        // A user holding only Select never gets the register loaded.
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("Frmmembros")) << entrada.toStdString();
        loginAs("maria");
        modal.shown.clear();
        entrar(modo);
        auto* w = ScreenRegistry::instance().loaded("Frmmembros");
        ASSERT_NE(w, nullptr) << entrada.toStdString();
        EXPECT_TRUE(w->isVisible());
        // A modal entry shows exactly one modal dialog, and a modeless one shows none.
        EXPECT_EQ(modal.shown.size(), modo == ShowMode::Modal ? 1 : 0) << entrada.toStdString();
        // The user box is filled with the user who opened the screen.
        EXPECT_EQ(screenBoxText("Frmmembros", "txtusuario"), "maria");
        w->close();
    }
}

TEST_F(MembrosTest, EnterMovesToTheNextBox)
{
    abrir();
    tela->show();
    tela->activateWindow();
    QWidget* nome = findBox(tela, "txtendereco");
    nome->setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in the address box moves focus to the civil-status box.
    QApplication::sendEvent(nome, &enter);
    EXPECT_EQ(QApplication::focusWidget(), findBox(tela, "txtcivil"));
}

TEST_F(MembrosTest, TheGridReadsAPageAtATimeAndHoldsNoReadWhileOthersWrite)
{
    // The 300 inserts share one transaction, committed before the register opens.
    db::Transaction t(DataFile::Main);
    for (int n = 1; n <= 300; ++n) addMembro(n, "M");
    t.commit();
    abrir();
    QAbstractItemModel* m = tela->DBGrid1->model();
    // The grid reads 256 rows first. A single fetchMore brings in the remaining 44, and then no
    // more can be fetched.
    EXPECT_EQ(m->rowCount(), 256);
    ASSERT_TRUE(m->canFetchMore({}));
    m->fetchMore({});
    EXPECT_EQ(m->rowCount(), 300);
    EXPECT_EQ(m->index(299, 0).data().toString(), "300");
    EXPECT_FALSE(m->canFetchMore({}));

    // Another workstation writes while the register is open; this one still saves.
    {
        // Scoped so the other connection and its query are destroyed before removeDatabase. Qt
        // warns about removing a connection that is still in use.
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
        ASSERT_TRUE(outra.isOpen());
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec(db::portable(outra, "INSERT INTO orvela_info (chave, valor) VALUES ('outra', '1')")))
            << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("outra");
    press("Salvar");
    // The save after the other connection's write gets number 301.
    EXPECT_EQ(membro("301")["Sistema"], "301");
}
