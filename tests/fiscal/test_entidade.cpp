/*
 * Tests for the entity-and-sector chooser screen, built on the shared OrvelaTest fixture, which
 * gives each case a database, settings and a prompter that records every message shown. Each
 * EntidadeTest case stores the church's name and CNPJ in settings and inserts two sectors before
 * loading and showing the screen. Showing the screen on an empty entidades table writes the church
 * row from those settings. Further cases check that opening the cash book loads the chooser hidden
 * without writing anything, and that settings-file values containing commas are stored unchanged.
 */
#include "fiscal/frmentidade.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "shell/mdiprincipal2.h"
#include <QAction>
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace orv::test {
namespace {

class EntidadeTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        Settings::instance().set("church_name", "IGREJA CENTRAL");
        Settings::instance().set("church_cnpj", "12.345.678/0001-90");
        // One name ends with the other, so a lookup that matched by suffix would pick the wrong
        // sector; the sector test depends on both rows existing.
        for (const char* s : {"AB", "B"})
            db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES (?)", {QString(s)});
        // Settings are set first because the church row is built from them when the screen shows
        // on an empty table.
        tela = screenAs<FrmEntidade>("frmentidade");
        tela->show();
        // Lets pending show events run before the tests read the widgets.
        QApplication::processEvents();
    }
    // Reads the code the database assigned to a sector, so tests compare against stored values
    // rather than fixed numbers.
    static QString codigoDe(const QString& nome)
    {
        return db::scalar(DataFile::Main, "SELECT codset FROM setor WHERE setor = ?", {nome}).toString();
    }
    FrmEntidade* tela = nullptr;
};

TEST_F(EntidadeTest, LinhaDaIgrejaVemDasConfiguracoes)
{
    // Exactly one row, coded "1", made by showing the screen in SetUp.
    EXPECT_EQ(rowCount(DataFile::Main, "entidades"), 1);
    const auto r = storedRow(DataFile::Main, "entidades", "codenttxt", "1");
    EXPECT_EQ(r["entidade"], "IGREJA CENTRAL");
    EXPECT_EQ(r["cnpj"], "12.345.678/0001-90");
    EXPECT_EQ(r["endereco"], "");
    tela->txtentidade->dropDown();
    ASSERT_TRUE(tela->txtentidade->choose("IGREJA CENTRAL"));
    EXPECT_EQ(tela->txtcod->text(), "1");
    EXPECT_EQ(tela->txtent->text(), "IGREJA CENTRAL");
    EXPECT_EQ(tela->txtcnpj->text(), "12.345.678/0001-90");
}

TEST_F(EntidadeTest, OkPedeEntidadeDepoisSetor)
{
    // With nothing chosen, ok asks for the entity; once the church is chosen, the second ok asks
    // for the sector and moves focus to the sector name box.
    tela->ok();
    tela->txtentidade->dropDown();
    tela->txtentidade->choose("IGREJA CENTRAL");
    tela->ok();
    ASSERT_EQ(prompter.texts(), (QStringList{"Selecione uma Entidade.", "Selecione seu Setor."}));
    for (const auto& c : prompter.calls) {
        EXPECT_EQ(c.title, "Advertência");
        EXPECT_EQ(c.icon, Icon::Warning);
    }
    EXPECT_EQ(tela->focusWidget(), tela->txtsetornome);
}

TEST_F(EntidadeTest, SetorBAoLadoDeABDaOProprioCodigo)
{
    tela->txtsetornome->dropDown();
    ASSERT_TRUE(tela->txtsetornome->choose("B"));
    EXPECT_EQ(tela->txtsetor->text(), codigoDe("B"));
    EXPECT_NE(codigoDe("B"), codigoDe("AB"));
    // A name of no sector empties the code.
    tela->txtsetornome->setEditText("C");
    EXPECT_EQ(tela->txtsetor->text(), "");
}

TEST_F(EntidadeTest, EntidadesESetoresNaOrdemDaTabela)
{
    // 'A' is inserted after SetUp's sectors, so it is expected last even though it sorts first;
    // the lists follow insertion order.
    db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES ('A')");
    db::execute(DataFile::Main, "INSERT INTO entidades (entidade, codenttxt) VALUES ('ASSOCIAÇÃO', '2')");
    // Opens the list, then collects every item text in the order shown.
    const auto itens = [](SortedCombo* c) {
        c->dropDown();
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(tela->txtentidade), (QStringList{"IGREJA CENTRAL", "ASSOCIAÇÃO"}));
    EXPECT_EQ(itens(tela->txtsetornome), (QStringList{"AB", "B", "A"}));
}

TEST_F(EntidadeTest, SairEscondeEGuardaAEscolha)
{
    tela->txtsetornome->dropDown();
    tela->txtsetornome->choose("AB");
    tela->cmdsair->click();
    EXPECT_FALSE(tela->isVisible());
    // Reading the box through the registry after hiding shows that the screen stays loaded and
    // keeps the chosen code.
    EXPECT_EQ(screenBoxText("frmentidade", "txtsetor"), codigoDe("AB"));
}

TEST_F(EntidadeTest, EntradaDoMenuAbreComODireitoFiscal)
{
    tela->close();
    // Unloading makes the menu entry load the screen anew for each user.
    ScreenRegistry::instance().unload("frmentidade");
    // Only ANA holds the "fiscal" right; JOSE has only "Insert".
    addUser("ANA", "segredo", {"fiscal"});
    addUser("JOSE", "senha", {"Insert"});
    auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
    QAction* entrada = principal->menuEntry("&Tesouraria > &Comissão Fiscal");
    ASSERT_NE(entrada, nullptr);
    // The entry is enabled before anyone logs in; the right is checked only when it is triggered.
    EXPECT_TRUE(entrada->isEnabled());
    loginAs("JOSE");
    entrada->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"Você não tem direitos de acesso a esta tela, por favor contate o "
                                            "administrador do sistema."});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmentidade"));
    loginAs("ANA");
    // Clears JOSE's refusal so that the next check sees only ANA's prompts.
    prompter.clear();
    entrada->trigger();
    EXPECT_TRUE(prompter.calls.empty());
    QWidget* w = ScreenRegistry::instance().loaded("frmentidade");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), " Entidades");
}

// Opening the cash book reads the chooser's boxes (loading it out of sight) and writes nothing; the chooser
// makes the church's row when it first shows on an empty table, and offers it.
class AberturaDoCaixaTest : public OrvelaTest {};

TEST_F(AberturaDoCaixaTest, AbrirOCaixaNaoGravaNadaEAEscolhaAindaOfereceAIgreja)
{
    Settings::instance().set("church_name", "IGREJA CENTRAL");
    // On the file, every row any statement of the program wrote since the data were opened.
    const auto escritas = [] {
        // total_changes is read only on SQLite; on Postgres both reads return 0, so the write
        // check only has force on the file.
        return onPostgres() ? 0 : db::scalar(DataFile::Main, "SELECT total_changes()").toLongLong();
    };
    const qint64 antes = escritas();
    ScreenRegistry::instance().show("frmfiscal", ShowMode::Modeless);
    QApplication::processEvents();
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmentidade"));
    EXPECT_EQ(rowCount(DataFile::Main, "entidades"), 0);
    // Loading the chooser while opening the cash book wrote no row.
    EXPECT_EQ(escritas(), antes);
    auto* escolha = screenAs<FrmEntidade>("frmentidade");
    escolha->show();
    // The show call is what creates the church row.
    EXPECT_EQ(rowCount(DataFile::Main, "entidades"), 1);
    escolha->txtentidade->dropDown();
    EXPECT_TRUE(escolha->txtentidade->choose("IGREJA CENTRAL"));
    EXPECT_EQ(escolha->txtcod->text(), "1");
    EXPECT_TRUE(prompter.calls.empty());
}

// The installer's settings file, with commas in the church's name and address.
class ConfiguracoesDaIgreja : public OrvelaTest {};

TEST_F(ConfiguracoesDaIgreja, TheChurchRowTakesTheSettingsFileAsWritten)
{
    const QString caminho = dataRoot() + "/orvela.ini";
    QFile ini(caminho);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The quotes around the third value are expected to be dropped, and the commas in all three
    // values kept.
    ini.write("church_name=IGREJA EVANGÉLICA, SEDE\n"
              "church_address=Rua das Flores, 123 - Centro\n"
              "church_bairro=\"Centro, Zona Sul\"\n");
    ini.close();
    // Loaded before the screen shows, since the church row is made at that first show.
    Settings::instance().load(caminho);
    auto* tela = screenAs<FrmEntidade>("frmentidade");
    tela->show();
    const auto r = storedRow(DataFile::Main, "entidades", "codenttxt", "1");
    EXPECT_EQ(r["entidade"], "IGREJA EVANGÉLICA, SEDE");
    EXPECT_EQ(r["endereco"], "Rua das Flores, 123 - Centro");
    EXPECT_EQ(r["bairro"], "Centro, Zona Sul");
}

} // namespace
} // namespace orv::test
