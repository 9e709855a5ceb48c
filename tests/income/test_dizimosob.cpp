/*
 * Tests for the ministers' tithe card screen FrmDizimosOb, whose cards in dizimoob are told apart
 * by number and year, so one minister can hold one card per year. The fixture logs in with the obr
 * right and seeds two report groups in RELATORIO. Helpers insert ministers into obreiros and cards
 * into dizimoob, and cartao finds a card by number and year through its rowid. The tests start a
 * card by looking up a minister, store status and group text with their codes, check the report
 * pop-up's selection formula and its refusal of a code that is not a whole number, and import
 * report groups from a CSV file by running a Python script.
 */
#include "dizimostest.h"
#include "income/frmdizimosob.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "shell/dispatch.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace orv;
using namespace orv::test;

namespace {

// The same full refusal text as the plain tithe screen, compared whole against the last message.
const QString kRecusado = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente "
                          "novamente ou se preferir cancele a operação";

class DizimosObTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // obr is the right the menu binding requires, as the binding test checks.
        addUser("ANA", "segredo", {"obr"});
        loginAs("ANA");
        // GRUPO A gets code 1 and GRUPO B code 3; the group lists offer these items and fill in
        // these codes.
        for (const auto& [nome, cod] : {std::pair{"GRUPO A", "1"}, std::pair{"GRUPO B", "3"}})
            db::execute(DataFile::Main, "INSERT INTO RELATORIO (Descricao, CODTEXTO) VALUES (?, ?)", {nome, cod});
    }
    FrmDizimosOb* abrir()
    {
        tela = screenAs<FrmDizimosOb>("frmdizimosOb");
        tela->show();
        return tela;
    }
    void addObreiro(qint64 ficha, const QString& nome)
    {
        // Every minister is a PASTOR at SEDE with status JUBILADO and code 3; the lookup test
        // compares the boxes against these values.
        db::execute(DataFile::Main,
                    "INSERT INTO obreiros (Sistema, Ficha, nome, registro, IGREJA, Status, NUMSTATUS) "
                    "VALUES (?, ?, ?, 'PASTOR', 'SEDE', 'JUBILADO', '3')",
                    {ficha, QString::number(ficha), nome});
    }
    void addCartao(qint64 ficha, const QString& nome, const QString& ano, const QString& jan,
                   const QString& codRelatorio = "0")
    {
        // Cards are ATIVO at SEDE, with Total equal to January; the group code defaults to 0.
        db::execute(DataFile::Main,
                    "INSERT INTO dizimoob (Sistema, Ficha, nome, congregacao, ano, jan, Total, Status, CODRelatorio) "
                    "VALUES (?, ?, ?, 'SEDE', ?, ?, ?, 'ATIVO', ?)",
                    {ficha, QString::number(ficha), nome, ano, jan, jan, codRelatorio});
    }
    QString box(const QString& n) { return tela->form().text(n); }
    void salvar(int resposta = AnswerYes)
    {
        prompter.answers = {resposta};
        tela->Toolbar1->press("Salvar");
    }
    StoredRow cartao(const QString& ficha, const QString& ano)
    {
        // One number can have cards in several years, so the rowid of the card for the asked year
        // is taken. When there is none, an empty StoredRow is returned, which the tests check with
        // isEmpty.
        const QStringList id =
            firstColumn(DataFile::Main, "SELECT rowid FROM dizimoob WHERE Ficha = ? AND ano = ?", {ficha, ano});
        if (id.isEmpty()) return {};
        return storedRow(DataFile::Main, "dizimoob", "rowid", id.first().toLongLong());
    }
    void foco(QWidget* w)
    {
        // Sends the focus-in event straight to the widget without moving the real focus, so the
        // screen's focus handling runs as if the user had tabbed in.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    void escolher(SortedCombo* lista, int i)
    {
        // Opens the list, sets the index and then emits activated, in the order a user's pick
        // would produce.
        lista->dropDown();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }
    FrmDizimosOb* tela = nullptr;
};

} // namespace

TEST_F(DizimosObTest, TheMinisterLookUpStartsTheCardOfTheSetYear)
{
    addObreiro(57, "JOSÉ D'ÁVILA");
    addCartao(12, "OUTRO", "2009", "50");
    abrir();
    tela->txtficha->setEditText("12");
    // Activating with the number typed loads card 12 and its year 2009.
    emit tela->txtficha->activated(-1);
    ASSERT_EQ(box("txtano"), "2009");
    tela->TXTNOME2->dropDown();
    // Picking the minister fills in his number and data and sets the year to 2007, replacing the
    // 2009 of the card shown, while the amounts stay.
    ASSERT_TRUE(tela->TXTNOME2->choose("JOSÉ D'ÁVILA"));
    EXPECT_EQ(tela->txtficha->currentText(), "57");
    EXPECT_EQ(box("txtcargo"), "PASTOR");
    EXPECT_EQ(box("txtcongregacao"), "SEDE");
    EXPECT_EQ(box("txtnome"), "JOSÉ D'ÁVILA");
    EXPECT_EQ(box("TXTSTATUS"), "JUBILADO");
    EXPECT_EQ(box("TXTNUMSTATUS"), "3");
    EXPECT_EQ(box("txtano"), "2007");
    EXPECT_EQ(box("txtjan"), "50"); // the amounts of the card shown stay
    EXPECT_EQ(box("txttotal"), "50");

    // Once minister_tithe_year is set, a lookup takes the year from it.
    Settings::instance().set("minister_tithe_year", "2010");
    tela->localizarObreiro("JOSÉ D'ÁVILA");
    EXPECT_EQ(box("txtano"), "2010");
    EXPECT_TRUE(prompter.texts().isEmpty());
    // An unknown name shows a message and changes nothing asserted here.
    tela->localizarObreiro("NINGUÉM");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
}

TEST_F(DizimosObTest, EachCardOfAMinisterIsReachedAsItself)
{
    addObreiro(57, "JOAO");
    abrir();
    for (const auto& [ano, jan] : {std::pair{"2007", "10"}, std::pair{"2008", "20"}}) {
        // Each round looks the minister up again to fill in his number before its year and amount
        // are typed.
        tela->localizarObreiro("JOAO");
        tela->form().setText("txtano", ano);
        tela->form().setText("txtjan", jan);
        salvar();
    }
    ASSERT_EQ(rowCount(DataFile::Main, "dizimoob"), 2);
    // Sistema takes the minister's number, 57.
    EXPECT_EQ(cartao("57", "2008")["Sistema"], "57");
    EXPECT_EQ(cartao("57", "2008")["Total"], "20");

    // Each entry of the number and name lists shows its own card.
    for (SortedCombo* lista : {tela->txtficha, tela->txtnome}) {
        // Both lists hold one entry per card, so index 1 shows the 2008 card and index 0 shows the
        // 2007 card.
        escolher(lista, 1);
        EXPECT_EQ(box("txtano"), "2008");
        escolher(lista, 0);
        EXPECT_EQ(box("txtano"), "2007");
    }
    // Alterar writes the 2008 card shown, Excluir deletes only it.
    escolher(tela->txtficha, 1);
    tela->form().setText("txtjan", "99");
    tela->form().setText("TXTSTATUS", "INATIVO");
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(cartao("57", "2008")["jan"], "99");
    EXPECT_EQ(cartao("57", "2008")["Status"], "INATIVO");
    // The status INATIVO is stored with code 2 in both code columns, and Total is recomputed as 99
    // from January.
    EXPECT_EQ(cartao("57", "2008")["NUMSTATUS"], "2");
    EXPECT_EQ(cartao("57", "2008")["NUMSTATUSTXT"], "2");
    EXPECT_EQ(cartao("57", "2008")["Total"], "99");
    EXPECT_EQ(cartao("57", "2007")["jan"], "10");
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Excluir");
    EXPECT_TRUE(cartao("57", "2008").isEmpty());
    EXPECT_EQ(cartao("57", "2007")["jan"], "10");
    EXPECT_EQ(tela->txtficha->currentText(), "");

    // With no card shown, the number and year typed name the card.
    tela->txtficha->setEditText("57");
    tela->form().setText("txtano", "2008");
    prompter.clear();
    tela->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"dizimoob NÃO CADASTRADO"});
    tela->form().setText("txtano", "2007");
    tela->form().setText("txtjan", "5");
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(cartao("57", "2007")["jan"], "5");

    // A second card of one year, or a number with letters, is refused.
    for (const QString& n : {QString("57"), QString("5A")}) {
        prompter.clear();
        tela->Toolbar1->press("Novo");
        tela->txtficha->setEditText(n);
        tela->form().setText("txtano", "2007");
        salvar();
        EXPECT_EQ(prompter.lastText(), kRecusado) << n.toStdString();
    }
    EXPECT_EQ(rowCount(DataFile::Main, "dizimoob"), 1);
}

TEST_F(DizimosObTest, NovoProposesNoNumberAndSalvarWithoutOneKeepsTheCard)
{
    addCartao(41, "A", "2007", "1");
    abrir();
    tela->form().setText("txtnome", "MARIA");
    tela->form().setText("TXTSTATUS", "ATIVO");
    tela->form().setText("TXTCODRELATORIO", "3");
    // Novo empties both the text and the code box of status and group, and proposes no number.
    tela->Toolbar1->press("Novo");
    EXPECT_EQ(tela->txtficha->currentText(), "");
    for (const char* b : {"txtnome", "TXTSTATUS", "TXTNUMSTATUS", "TXTRELATORIO", "TXTCODRELATORIO"})
        EXPECT_EQ(box(b), "") << b;
    tela->form().setText("txtnome", "MARIA");
    tela->form().setText("txtfev", "10");
    salvar();
    ASSERT_EQ(prompter.calls.size(), 1u);
    // The warning points to the minister lookup, and no question is asked before it.
    EXPECT_EQ(prompter.calls[0].text, "Numero de Cadastro Obrigatório, Localize o Obreiro.");
    EXPECT_EQ(prompter.calls[0].icon, Icon::Warning);
    EXPECT_EQ(prompter.calls[0].title, "Advertência");
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(box("txtnome"), "MARIA");
    EXPECT_EQ(box("txtfev"), "10");
    EXPECT_EQ(rowCount(DataFile::Main, "dizimoob"), 1);
}

TEST_F(DizimosObTest, StatusAndGroupAreStoredWithTheirCodes)
{
    abrir();
    // Each case gives a number, how status and group are filled, and the four values expected in
    // the stored row. With nothing chosen, the texts are stored as "." and the codes as "0".
    const struct {
        const char* ficha;
        std::function<void()> preencher;
        QString status, numstatus, relatorio, codrelatorio;
    } casos[] = {
        {"1", [] {}, ".", "0", ".", "0"},
        {"2",
         [this] {
             tela->TXTSTATUS->dropDown();
             ASSERT_TRUE(tela->TXTSTATUS->choose("JUBILADO"));
             // The status code appears as soon as the item is chosen, before any save.
             EXPECT_EQ(tela->TXTNUMSTATUS->text(), "3");
             tela->TXTRELATORIO->dropDown();
             ASSERT_TRUE(tela->TXTRELATORIO->choose("GRUPO B"));
         },
         "JUBILADO", "3", "GRUPO B", "3"},
        // The focus empties the text and the code.
        {"3",
         [this] {
             tela->TXTSTATUS->dropDown();
             ASSERT_TRUE(tela->TXTSTATUS->choose("ATIVO"));
             tela->TXTRELATORIO->dropDown();
             ASSERT_TRUE(tela->TXTRELATORIO->choose("GRUPO A"));
             foco(tela->TXTSTATUS);
             foco(tela->TXTRELATORIO);
             EXPECT_EQ(tela->TXTSTATUS->currentText(), "");
             EXPECT_EQ(tela->TXTNUMSTATUS->text(), "");
             EXPECT_EQ(tela->TXTCODRELATORIO->text(), "");
         },
         ".", "0", ".", "0"},
        // A typed text naming an item takes its code; one naming none empties it.
        {"4",
         [this] {
             tela->TXTSTATUS->dropDown();
             ASSERT_TRUE(tela->TXTSTATUS->choose("ATIVO"));
             tela->TXTSTATUS->setEditText("INATIVO");
             tela->TXTRELATORIO->dropDown();
             ASSERT_TRUE(tela->TXTRELATORIO->choose("GRUPO A"));
             // The typed group text matches no item, so its code is emptied and stored as "0",
             // while the text is stored as typed.
             tela->TXTRELATORIO->setEditText("D'ÁVILA 100%");
             EXPECT_EQ(tela->TXTCODRELATORIO->text(), "");
         },
         "INATIVO", "2", "D'ÁVILA 100%", "0"},
    };
    for (const auto& c : casos) {
        tela->Toolbar1->press("Novo");
        tela->txtficha->setEditText(c.ficha);
        c.preencher();
        salvar();
        const StoredRow r = storedRow(DataFile::Main, "dizimoob", "Ficha", c.ficha);
        EXPECT_EQ(r["Status"], c.status) << c.ficha;
        EXPECT_EQ(r["NUMSTATUS"], c.numstatus) << c.ficha;
        // NUMSTATUSTXT is expected to equal NUMSTATUS in every case.
        EXPECT_EQ(r["NUMSTATUSTXT"], c.numstatus) << c.ficha;
        EXPECT_EQ(r["Relatorio"], c.relatorio) << c.ficha;
        EXPECT_EQ(r["CODRelatorio"], c.codrelatorio) << c.ficha;
    }
    // A card shown brings its status and group back.
    tela->txtficha->setEditText("2");
    // Reloading card 2 refills both the texts and the codes of its status and group.
    emit tela->txtficha->activated(-1);
    EXPECT_EQ(box("TXTSTATUS"), "JUBILADO");
    EXPECT_EQ(box("TXTNUMSTATUS"), "3");
    EXPECT_EQ(box("TXTRELATORIO"), "GRUPO B");
    EXPECT_EQ(box("TXTCODRELATORIO"), "3");
    EXPECT_TRUE(prompter.texts().filter("Registro").isEmpty());
}

TEST_F(DizimosObTest, TheReportPopUpRunsTheMinistersFilesAndOneGroup)
{
    abrir();
    // Registers a handler for the pop-up's name; modal.shown then records that it was shown.
    modal.on("frmreldizimoob", [](QWidget*) {});
    tela->Toolbar1->press("Relatorio");
    EXPECT_EQ(modal.shown, QStringList{"frmreldizimoob"});
    auto* rel = screenAs<FrmRelDizimoOb>("frmreldizimoob");
    EXPECT_EQ(rel->windowTitle(), " Dizimos de Obreiros");
    opcoesRodamNaHora(rel, reports, "ob");
    // The group report: the chosen group's code, or every card.
    reports.runs.clear();
    rel->TXTRELATORIO->dropDown();
    ASSERT_TRUE(rel->TXTRELATORIO->choose("GRUPO B"));
    rel->Command1->click();
    rel->TXTRELATORIO->setEditText("");
    rel->Command1->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    // Choosing GRUPO B yields a formula on its code 3 with destination 0, and an empty group text
    // yields an empty formula.
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\Reldizimosemvalorobrel.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "{dizimoob.CODRELATORIO}=3");
    EXPECT_EQ(reports.runs[0].destination, 0);
    EXPECT_EQ(reports.runs[1].selectionFormula, "");

    // The definitions read the cards; the group report lists only its group, and a code that is
    // not a whole number stops it with the report engine's message.
    addCartao(57, "JOAO DO GRUPO", "2007", "10", "3");
    addCartao(58, "MARIA DE OUTRO", "2007", "10", "1");
    definicoesListam(prompter, {"Reldizimosemvalorob", "Reldizimovalorob"}, "JOAO DO GRUPO");
    prompter.clear();
    RunReport({"Reldizimosemvalorobrel.rpt", "{dizimoob.CODRELATORIO}=3", "", 1, ""});
    ASSERT_TRUE(prompter.lastText().startsWith("Impressão gravada em ")) << prompter.lastText().toStdString();
    // "Impressão gravada em " is 21 characters long, so mid(21) leaves the path of the written
    // PDF.
    const QString pdf = pdfText(prompter.lastText().mid(21));
    EXPECT_TRUE(pdf.contains("JOAO DO GRUPO"));
    EXPECT_FALSE(pdf.contains("MARIA DE OUTRO"));
    prompter.clear();
    // A group whose code is "abc" gets the engine's refusal, quoted with the code, as the only
    // message; the message carries no query text.
    db::execute(DataFile::Main, "INSERT INTO RELATORIO (Descricao, CODTEXTO) VALUES ('ERRADO', 'abc')");
    rel->TXTRELATORIO->dropDown();
    ASSERT_TRUE(rel->TXTRELATORIO->choose("ERRADO"));
    rel->Command1->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_FALSE(prompter.lastText().contains("SELECT")) << prompter.lastText().toStdString();
    EXPECT_FALSE(prompter.lastText().startsWith("Impressão gravada em ")) << prompter.lastText().toStdString();
    EXPECT_EQ(prompter.lastText(), "\"abc\" não é um número válido.");
    // Whatever else is typed for the code prints nothing either.
    for (const QString& hostil :
         {QStringLiteral("'; DROP TABLE membros; --"), QStringLiteral("1 or {dizimoob.CODRELATORIO}>0"),
          QStringLiteral("3\" or \"1\"=\"1")}) {
        prompter.clear();
        // The box is cleared first so the typed text replaces the previous code instead of adding
        // to it.
        rel->txtcodrelatorio->clear();
        typeText(rel->txtcodrelatorio, hostil);
        rel->Command1->click();
        // Each typed code, with its quotes, braces or statement text, comes back inside one
        // refusal message and nothing else.
        EXPECT_EQ(prompter.texts(), QStringList{"\"" + hostil + "\" não é um número válido."});
    }
}

TEST_F(DizimosObTest, TheMainWindowOpensItModallyAfterTheRight)
{
    const shell::Binding* b = shell::findBinding(shell::Place::Menu, "&Tesouraria > &Dizimos de Obreiros");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->screen, "frmdizimosOb");
    EXPECT_EQ(b->right, "obr");
    EXPECT_EQ(b->mode, ShowMode::Modal);
    EXPECT_TRUE(ScreenRegistry::instance().has("frmdizimosOb"));
}

TEST_F(DizimosObTest, TheReportGroupsAreImportedFromACsvFile)
{
    // The importer refuses a table that already has rows, so the fixture's two groups are removed
    // first.
    db::execute(DataFile::Main, "DELETE FROM RELATORIO");
    const Settings& s = Settings::instance();
    QFile ini(dataRoot() + "/importa.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings file handed to the script repeats the test's own data root and database
    // settings, so the script writes to the database the test reads.
    for (const char* k : {"data_root", "database", "pg_host", "pg_port", "pg_database", "pg_user"})
        ini.write(QString("%1=%2\n").arg(k, s.value(k)).toUtf8());
    ini.close();
    QFile csv(dataRoot() + "/grupos.csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The CSV begins with a UTF-8 byte order mark, separates fields with semicolons and ends lines
    // with CRLF. It has a header row, a name with an accent and an apostrophe, and a quoted field
    // that holds a semicolon.
    csv.write("\xEF\xBB\xBF"
              "Descricao;CODTEXTO\r\nREGIÃO D'ÁVILA;1\r\n\"NORTE; LESTE\";2\r\n");
    csv.close();
    const auto importar = [&] {
        QProcess p;
        // The script is found under ORVELA_SOURCE_DIR; the call waits up to 60 seconds and returns
        // the exit code with stdout and stderr joined, so failures show the script's own words.
        p.start("python3", {qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/scripts/importa_tabela.py", "RELATORIO",
                            csv.fileName(), "--settings", ini.fileName()});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    };
    const auto [codigo, saida] = importar();
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    // Sorted by CODTEXTO, codes 1 and 2 come back in file order, and the quoted field keeps its
    // semicolon.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Descricao FROM RELATORIO ORDER BY CODTEXTO"),
              (QStringList{"REGIÃO D'ÁVILA", "NORTE; LESTE"}));
    // A filled table is left alone.
    const auto [codigo2, saida2] = importar();
    // The second run exits with a non-zero code and the "já tem linhas" message, and the row count
    // stays at 2.
    EXPECT_NE(codigo2, 0);
    EXPECT_TRUE(saida2.contains("já tem linhas")) << saida2.toStdString();
    EXPECT_EQ(rowCount(DataFile::Main, "RELATORIO"), 2);
    // And the lists read them.
    abrir();
    tela->TXTRELATORIO->dropDown();
    ASSERT_TRUE(tela->TXTRELATORIO->choose("REGIÃO D'ÁVILA"));
    // The screen's group list offers the imported name and fills in its code, 1.
    EXPECT_EQ(tela->TXTCODRELATORIO->text(), "1");
}
