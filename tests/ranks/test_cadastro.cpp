/*
 * Tests the four rank register screens end to end through PostosTest. The checks cover the
 * configuration each screen shows, the keys that open other screens, saving a new card with its
 * defaults, and the refusal of bad numbers, incomplete dates and database errors. They also cover
 * look-ups by number and by name, browsing, altering and deleting. Screens absent from the program
 * are simulated by overriding their factories in ScreenRegistry, either with none or with a bare
 * QWidget. What the screen asks or opens is read back from the fixture's prompter and modal
 * records, and stored results are checked directly in the table rows.
 */
#include "ministers/obreiros.h"
#include "postostest.h"
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
// The screen names of the four ranks, in the order the tests walk them; TheKeysLeadToTheirScreens
// builds its expected list in this same order.
const QStringList kTelas = {"frmcadpresbiteros", "frmcadevangelista", "frmcaddiacono", "frmcadcooperador"};
const QString kCodigo = ministers::kCodigoRecusado;

// The box the Enter key (as Tab) moves to from the given one.
QString depoisDoEnter(FrmCadPosto* tela, const QString& caixa)
{
    // Walks the focus chain from the box, skipping widgets with no name, hidden ones and those
    // that take no Tab focus. It returns an empty name if the chain reaches null.
    QWidget* atual = findBox(tela, caixa)->nextInFocusChain();
    while (atual && (atual->objectName().isEmpty() || atual->isHidden() || !(atual->focusPolicy() & Qt::TabFocus)))
        atual = atual->nextInFocusChain();
    return atual ? atual->objectName() : QString();
}

// Every field the card stores, with its box.
QList<FieldSpec> escritos(const ranks::Posto& p)
{
    QList<FieldSpec> out;
    // Keeps only the fields marked Inserted, the ones an insert writes, so the defaults test can
    // check each of them in the stored row.
    for (const FieldSpec& f : ranks::campos(p))
        if (f.use & Inserted) out << f;
    return out;
}
} // namespace

TEST_F(PostosTest, TheConfigurationTableScreenByScreen)
{
    // As if the program lacked the credential screens.
    for (const char* s : {"frmcredencialpresbitero", "frmcredencialevangelista", "frmcredencialdiacono"})
        ScreenRegistry::instance().overrideFactory(s, {});
    // convencao marks the ranks whose screen carries the RUMEL and TORVESAN boxes. aposFicha is
    // the box Enter reaches from txtficha, which differs only for cooperators. The leading spaces
    // in two titles are compared as they stand.
    const struct {
        QString tela;
        QString titulo;
        QString tabela;
        QString entrada;
        bool convencao;
        QString pai;
        QString aposFicha;
        QString naoCadastrado;
    } casos[] = {
        {"frmcadpresbiteros", "Cadastro de Presbiteros", "presbitero", "PRESBITERO", true, "Filiação PAI :", "TXTNOME",
         "OBREIRO NÃO CADASTRADO"},
        {"frmcadevangelista", "Cadastro de Evangelista", "evangelista", "EVANGELISTA", true,
         "Filiação PAI :", "TXTNOME", "OBREIRO NÃO CADASTRADO"},
        {"frmcaddiacono", " Cadastro de Diáconos", "diacono", "DIÁCONO", false, "Filiação PAI :", "TXTNOME",
         "MEMBRO NÃO CADASTRADO"},
        {"frmcadcooperador", " Cadastro de Cooperadores", "cooperador", "COOPERADOR", false,
         "Filiação PAI:", "txtendereco", "MEMBRO NÃO CADASTRADO"},
    };
    // As if the program lacked the promotion and export screens.
    for (const QString& t : kTelas) ScreenRegistry::instance().overrideFactory(posto(t).exportado, {});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        // show() is needed because the visibility checks on the toolbar keys only hold once the
        // window is shown.
        abrir(c.tela)->show();
        EXPECT_EQ(tela->windowTitle(), c.titulo);
        EXPECT_EQ(tela->form().table(), c.tabela);
        EXPECT_EQ(items("TXTREGISTRO"), QStringList{c.entrada});
        EXPECT_EQ(box("TXTREGISTRO"), "");
        // A lacking box must come back as null, which is how the absence of the convention boxes
        // is checked.
        EXPECT_EQ(w("txtrumel") != nullptr, c.convencao);
        EXPECT_EQ(w("txttorvesan") != nullptr, c.convencao);
        if (c.convencao) {
            EXPECT_EQ(tela->findChild<QLabel*>("Label26")->text(), "RUMEL:");
            EXPECT_EQ(tela->findChild<QLabel*>("Label41")->text(), "TORVESAN :");
        }
        EXPECT_EQ(tela->findChild<QLabel*>("Label15")->text(), c.pai);
        EXPECT_EQ(depoisDoEnter(tela, "txtficha"), c.aposFicha);
        EXPECT_EQ(depoisDoEnter(tela, "txtvalidade"), "txtsistema");
        // The keys, all in sight; "Salvar" waits for a writer.
        for (const QString& k : {"Novo", "Proximo", "Anterior", "Total", "Salvar", "Excluir", "Alterar", "Carteira",
                                 "Relatorio", "Exportar", "Fechar"}) {
            ASSERT_NE(tela->Toolbar1->button(k), nullptr) << k.toStdString();
            EXPECT_TRUE(tela->Toolbar1->button(k)->isVisible()) << k.toStdString();
            EXPECT_FALSE(tela->Toolbar1->action(k)->icon().isNull()) << k.toStdString();
        }
        EXPECT_FALSE(enabled("Salvar"));
        EXPECT_TRUE(enabled("Total"));
        EXPECT_TRUE(enabled("Relatorio"));
        // The credential and promotion screens are not in the program yet; the cooperators' password
        // dialog leads to no screen, so their "Carteira" is on from the start, as it asks the password.
        const bool cooperadores = c.tela == "frmcadcooperador";
        EXPECT_EQ(enabled("Carteira"), cooperadores);
        if (cooperadores) {
            press("Carteira");
            // modal.shown records opened screens in order, so its last entry is what Carteira just
            // opened. value() yields an empty string on an empty list, so the check fails instead
            // of reading out of range.
            EXPECT_EQ(modal.shown.value(modal.shown.size() - 1), "frmlogincooperador");
        }
        EXPECT_FALSE(enabled("Exportar"));
        // Number 77 has no card in the empty table, so Excluir must report the rank's
        // not-registered text instead of asking to delete.
        setBox("txtficha", "77");
        press("Excluir");
        EXPECT_EQ(prompter.lastText(), c.naoCadastrado);
        tela->close();
    }
}

TEST_F(PostosTest, TheKeysLeadToTheirScreens)
{
    // Every linked screen a rank names gets a bare QWidget factory, so a key press opens something
    // that is recorded in modal.shown; an empty name means the rank has no such screen.
    for (const QString& t : kTelas) {
        const ranks::Posto& p = posto(t);
        for (const QString& s : {p.carteira, p.credencial, p.exportar, p.exportado})
            if (!s.isEmpty()) ScreenRegistry::instance().overrideFactory(s, [] { return new QWidget; });
    }
    QStringList esperado;
    for (const QString& t : kTelas) {
        SCOPED_TRACE(t.toStdString());
        const ranks::Posto& p = posto(t);
        abrir(t)->show();
        EXPECT_TRUE(enabled("Carteira"));
        EXPECT_TRUE(enabled("Exportar"));
        for (const QString& k : {"Carteira", "Relatorio", "Total", "Exportar"})
            if (enabled(k)) press(k);
        esperado << p.relatorio << p.total << p.exportar;
        // The keys are pressed in the order Carteira, Relatorio, Total, Exportar, so the carteira
        // screen goes in front of the three names just appended. After the second rank's three
        // names follow the first rank's four, the size is 7 and carteira goes at index 4.
        if (!p.carteira.isEmpty()) esperado.insert(esperado.size() - 3, p.carteira);
        tela->close();
    }
    EXPECT_EQ(modal.shown, esperado);
}

TEST_F(PostosTest, SalvarStoresTheWrittenCardUnderItsNumberWithTheDefaults)
{
    for (const QString& t : kTelas) {
        SCOPED_TRACE(t.toStdString());
        const ranks::Posto& p = posto(t);
        abrir(t)->show();
        escrever("120", "JOSÉ D'ÁVILA", p.palavra);
        EXPECT_TRUE(enabled("Salvar"));
        press("Salvar");
        EXPECT_EQ(prompter.lastText(), "Confirma Inclusão dos dados da Ficha 120 ?");
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_EQ(prompter.last().icon, Icon::None);
        const auto row = card(p, "120");
        ASSERT_FALSE(row.isEmpty());
        QStringList colunas = row.keys();
        colunas.removeIf([](const QString& c) { return c.compare("rowid", Qt::CaseInsensitive) == 0; });
        // Any rowid column is dropped first, so the count is of the table's own columns: 46 for
        // the convention ranks and 44 for the others.
        EXPECT_EQ(colunas.size(), p.convencao ? 46 : 44);
        const QMap<QString, QString> especiais = {
            {"Sistema", "120"}, {"Ficha", "120"}, {"nome", "JOSÉ D'ÁVILA"}, {"registro", p.palavra}};
        // Each written field not given a value must hold the insert default: __/__/____ for a date
        // box such as nascimento, and a single dot for any other.
        for (const FieldSpec& f : escritos(p)) {
            const QString esperado = especiais.contains(f.field) ? especiais[f.field]
                                     : f.kind == BoxKind::Date   ? "__/__/____"
                                                                 : ".";
            EXPECT_EQ(row[f.field], esperado) << f.field.toStdString();
        }
        EXPECT_EQ(row["cep"], ".");
        // Cleared and "Salvar" off again.
        EXPECT_EQ(box("txtficha"), "");
        EXPECT_EQ(box("TXTNOME"), "");
        EXPECT_EQ(box("txtnascimento"), "__/__/____");
        EXPECT_FALSE(enabled("Salvar"));
        tela->close();
    }
}

TEST_F(PostosTest, TypedValuesAreStoredAsTypedAndAnIncompleteDateIsRefused)
{
    const ranks::Posto& p = posto("frmcadpresbiteros");
    abrir(p.tela);
    escrever("5", "O'NEIL", "Presbítero");
    setBox("txtCep", "5000000");
    // Typing 120 into the date mask fills the day 12 and one month digit, leaving the date
    // incomplete for Salvar to refuse.
    digitar("txtnascimento", "120");
    EXPECT_EQ(box("txtnascimento"), "12/0_/____");
    // A 2000-character note checks that obs is stored whole, not cut to some box length.
    const QString longo(2000, QChar('x'));
    tela->txtobs->setPlainText(longo);
    press("Salvar");
    // Only the date message is shown, because the refusal stops Salvar before its confirmation and
    // puts the focus back on the date box.
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(tela->focusWidget(), w("txtnascimento"));
    EXPECT_TRUE(card(p, "5").isEmpty());
    // Eight digits fill the whole mask, giving 12/02/1980, after which Salvar stores the card.
    digitar("txtnascimento", "12021980");
    press("Salvar");
    const auto row = card(p, "5");
    EXPECT_EQ(row["registro"], "Presbítero");
    EXPECT_EQ(row["cep"], "5000000");
    EXPECT_EQ(row["nascimento"], "12/02/1980");
    EXPECT_EQ(row["obs"], longo);
    EXPECT_EQ(row["nome"], "O'NEIL");
}

TEST_F(PostosTest, ADeaconFromAWriterKeepsTheRankWordAsWritten)
{
    const ranks::Posto& p = posto("frmcaddiacono");
    abrir(p.tela);
    // The writer's DIACONO, without the accent of the list's entry, must be stored unchanged.
    escrever("8", "ANA", "DIACONO");
    press("Salvar");
    EXPECT_EQ(card(p, "8")["registro"], "DIACONO");
    EXPECT_EQ(card(p, "8")["filiacaomae"], ".");
}

TEST_F(PostosTest, AnsweringNoKeepsTheCardAndSalvar)
{
    const ranks::Posto& p = posto("frmcadevangelista");
    abrir(p.tela);
    escrever("9", "MARIA", p.palavra);
    prompter.answers = {AnswerNo};
    // No to the confirmation stores nothing. The boxes keep what was typed, and Salvar stays on
    // for another try.
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(count(p), 0);
    EXPECT_EQ(box("txtficha"), "9");
    EXPECT_EQ(box("txtfone"), "");
    EXPECT_TRUE(enabled("Salvar"));
}

TEST_F(PostosTest, ARefusedNumberEmptiesItAndKeepsTheCard)
{
    const ranks::Posto& p = posto("frmcadpresbiteros");
    // Card 3 already exists, so 3 collides. The others fail as numbers: a letter, a leading space,
    // a minus sign, and 25 digits, more than the 19 a qint64 can hold.
    addCard(p, 3, "JOÃO");
    // Taken, or not a number a card can carry.
    for (const QString& n : {"3", "12a", " 12", "-3", "1234567890123456789012345"}) {
        SCOPED_TRACE(n.toStdString());
        abrir(p.tela);
        escrever(n, "PEDRO", p.palavra);
        // Cleared so that the checks below see only what this press asked.
        prompter.clear();
        press("Salvar");
        EXPECT_EQ(prompter.lastText(), kCodigo);
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_EQ(box("txtficha"), "");
        // The focus may rest on the combo's line edit, its focus proxy, so either counts as the
        // number box.
        EXPECT_TRUE(QApplication::focusWidget() == tela->txtficha ||
                    QApplication::focusWidget() == tela->txtficha->focusProxy());
        EXPECT_EQ(box("txtfone"), "");
        EXPECT_EQ(box("txtnascimento"), "__/__/____");
        EXPECT_TRUE(enabled("Salvar"));
        EXPECT_EQ(count(p), 1);
    }
}

TEST_F(PostosTest, ARowTheDatabaseRefusesGivesTheSameMessage)
{
    const ranks::Posto& p = posto("frmcaddiacono");
    // The table rejects inserts, so the failure comes from the database, not from the number
    // check, yet the same message is expected.
    refuseInserts(DataFile::Main, p.tabela);
    abrir(p.tela);
    escrever("4", "PEDRO", p.palavra);
    press("Salvar");
    EXPECT_EQ(prompter.lastText(), kCodigo);
    EXPECT_EQ(box("txtficha"), "");
    EXPECT_TRUE(enabled("Salvar"));
}

TEST_F(PostosTest, AnEmptyNumberClosesOnlyAnEmptyScreen)
{
    const ranks::Posto& p = posto("frmcadcooperador");
    abrir(p.tela)->show();
    // With every box empty, pressing Salvar closes the screen without any prompt.
    tela->habilitarSalvar();
    press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded(p.tela));

    abrir(p.tela)->show();
    // A name and half a date with no number: the empty number is refused instead of closing the
    // screen, and the typed boxes survive.
    escrever("", "MARIA", p.palavra);
    setBox("txtnascimento", "12/__/____");
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{kCodigo});
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded(p.tela));
    EXPECT_EQ(box("TXTNOME"), "MARIA");
    EXPECT_EQ(box("txtnascimento"), "12/__/____");
    EXPECT_EQ(count(p), 0);
}

TEST_F(PostosTest, SalvarStaysOffWithoutAWriter)
{
    const ranks::Posto& p = posto("frmcadcooperador");
    addCard(p, 1, "A");
    addCard(p, 2, "B");
    abrir(p.tela);
    // Typing a number, browsing and choosing from the list each fill boxes without a writer, and
    // Salvar must still be off after limpaCampos.
    setBox("txtficha", "9");
    press("Proximo");
    choose("txtficha", "1");
    tela->limpaCampos();
    EXPECT_FALSE(enabled("Salvar"));
}

TEST_F(PostosTest, LookUpsFillTheCardButNotTheBrowseNumber)
{
    const ranks::Posto& p = posto("frmcaddiacono");
    addCard(p, 1, "ANA", {{"filiacao", "PAI A"}, {"filiacaomae", "MÃE A"}, {"nascimento", "01/02/1990"}});
    addCard(p, 10, "BETO", {{"filiacaomae", "MÃE B"}});
    // Cards 10 and 9 share the name BETO, and the number list is in text order: 1, 10, 9.
    addCard(p, 9, "BETO", {{"filiacaomae", "MÃE C"}});
    abrir(p.tela);
    combo("txtficha")->dropDown();
    EXPECT_EQ(items("txtficha"), (QStringList{"1", "10", "9"}));
    // The browse starts on the first card, so with cards stored as 1, 10, 9 the first Proximo
    // shows 10.
    press("Proximo");
    EXPECT_EQ(box("txtsistema"), "10");
    ASSERT_TRUE(choose("txtficha", "1"));
    EXPECT_EQ(box("TXTNOME"), "ANA");
    EXPECT_EQ(box("txtfiliacao"), "PAI A");
    EXPECT_EQ(box("txtfiliacaomae"), "MÃE A");
    EXPECT_EQ(box("txtnascimento"), "01/02/1990");
    // Choosing by number fills the card but leaves txtsistema, the browse position, at 10.
    EXPECT_EQ(box("txtsistema"), "10");
    // Two equal names: the first card.
    ASSERT_TRUE(choose("TXTNOME", "BETO"));
    EXPECT_EQ(box("txtficha"), "10");
    EXPECT_EQ(box("txtfiliacaomae"), "MÃE B");
    // The browse goes on from where it stood.
    press("Proximo");
    EXPECT_EQ(box("txtsistema"), "9");
    EXPECT_EQ(box("txtfiliacaomae"), "MÃE C");
}

TEST_F(PostosTest, ANumberGoneSinceTheListWasFilledIsReported)
{
    const ranks::Posto& p = posto("frmcadpresbiteros");
    addCard(p, 1, "ANA");
    abrir(p.tela);
    combo("txtficha")->dropDown();
    // The row goes after the list was filled, so the list still offers 1 but escolherFicha finds
    // no row.
    db::execute(DataFile::Main, "DELETE FROM presbitero");
    const int i = combo("txtficha")->findText("1");
    // The list index is passed directly, as choosing that row in the list would pass it.
    tela->escolherFicha(i);
    EXPECT_EQ(prompter.lastText(), "Registro não existe !!!");
}

TEST_F(PostosTest, ACardJustSavedIsListedAtTheNextDropDown)
{
    const ranks::Posto& p = posto("frmcadevangelista");
    abrir(p.tela);
    combo("TXTNOME")->dropDown();
    EXPECT_TRUE(items("TXTNOME").isEmpty());
    escrever("4", "CARLOS", p.palavra);
    press("Salvar");
    combo("TXTNOME")->dropDown();
    combo("txtficha")->dropDown();
    EXPECT_EQ(items("TXTNOME"), QStringList{"CARLOS"});
    EXPECT_EQ(items("txtficha"), QStringList{"4"});
}

TEST_F(PostosTest, TheBrowse)
{
    const ranks::Posto& p = posto("frmcadpresbiteros");
    abrir(p.tela);
    press("Proximo");
    press("Anterior");
    // On an empty table both browse keys do nothing: no message and no position.
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(box("txtsistema"), "");
    tela->close();

    addCard(p, 5, "UM", {{"filiacao", "PAI"}, {"filiacaomae", "MÃE"}});
    abrir(p.tela);
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "UM");
    EXPECT_EQ(box("txtsistema"), "5");
    EXPECT_EQ(box("txtfiliacao"), "PAI");
    EXPECT_EQ(box("txtfiliacaomae"), "MÃE");
    tela->close();

    // With cards 5, 6 and 7, the first Proximo shows 6 and further presses stop on the last card,
    // 7.
    addCard(p, 6, "DOIS");
    addCard(p, 7, "TRES");
    abrir(p.tela);
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "DOIS");
    press("Proximo");
    press("Proximo");
    EXPECT_EQ(box("TXTNOME"), "TRES");
    db::execute(DataFile::Main, "DELETE FROM presbitero WHERE Sistema = 6");
    // With card 6 gone, Anterior from TRES goes to UM, and a second Anterior stays on the first
    // card.
    press("Anterior");
    EXPECT_EQ(box("TXTNOME"), "UM");
    press("Anterior");
    EXPECT_EQ(box("TXTNOME"), "UM");
}

TEST_F(PostosTest, AlterarWritesEveryBoxButTheNumbers)
{
    const ranks::Posto& p = posto("frmcaddiacono");
    addCard(p, 2, "ANA", {{"cidade", "RECIFE"}, {"filiacaomae", "MÃE"}});
    abrir(p.tela);
    press("Proximo");
    setBox("txtCidade", "");
    setBox("txtfiliacaomae", "NOVA MÃE");
    // txtsistema is set to 99 to check that Alterar leaves Sistema and Ficha as stored. The
    // emptied city must be written as empty, not as the insert's dot.
    setBox("txtsistema", "99");
    press("Alterar");
    // The doubled spaces and the dash are compared as they stand.
    EXPECT_EQ(prompter.lastText(), "Confirma a Alteração da Ficha  -  2  ?");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto row = card(p, "2");
    EXPECT_EQ(row["cidade"], "");
    EXPECT_EQ(row["filiacaomae"], "NOVA MÃE");
    EXPECT_EQ(row["Sistema"], "2");
    EXPECT_EQ(row["Ficha"], "2");
    // The new mother's name, by number, by name and by browsing.
    tela->close();
    abrir(p.tela);
    ASSERT_TRUE(choose("txtficha", "2"));
    EXPECT_EQ(box("txtfiliacaomae"), "NOVA MÃE");
    tela->limpaCampos();
    ASSERT_TRUE(choose("TXTNOME", "ANA"));
    EXPECT_EQ(box("txtfiliacaomae"), "NOVA MÃE");
    tela->limpaCampos();
    press("Anterior");
    EXPECT_EQ(box("txtfiliacaomae"), "NOVA MÃE");

    prompter.clear();
    // A number with no stored card: Alterar must change nothing and tell how to get back to card
    // 2, which is still on screen.
    setBox("txtficha", "404");
    press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"A ficha 404 não está gravada: nada foi alterado. Ponha 2 de volta em "
                                            "Numero de Ficha para alterar a ficha 2."});
    // Read by Sistema, since the Ficha box now reads 404.
    EXPECT_EQ(storedRow(DataFile::Main, p.tabela, "Sistema", 2)["filiacaomae"], "NOVA MÃE");
}

TEST_F(PostosTest, Excluir)
{
    const ranks::Posto& p = posto("frmcadevangelista");
    addCard(p, 2, "ANA");
    abrir(p.tela);
    ASSERT_TRUE(choose("txtficha", "2"));
    // No to the first confirmation keeps the card and the boxes; the second press goes through,
    // deleting the card and emptying the boxes.
    prompter.answers = {AnswerNo};
    press("Excluir");
    EXPECT_EQ(prompter.lastText(), "Confirma a Exclusão do Registro !!!");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(count(p), 1);
    EXPECT_EQ(box("TXTNOME"), "ANA");
    press("Excluir");
    EXPECT_EQ(count(p), 0);
    EXPECT_EQ(box("TXTNOME"), "");
    EXPECT_EQ(box("txtficha"), "");
}

TEST_F(PostosTest, AFailedDeleteIsRolledBack)
{
    const ranks::Posto& p = posto("frmcadcooperador");
    addCard(p, 2, "ANA");
    abrir(p.tela);
    ASSERT_TRUE(choose("txtficha", "2"));
    // The row goes, then the statement fails: the transaction must give it back.
    if (onPostgres()) {
        db::execute(DataFile::Main, "CREATE OR REPLACE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
        db::execute(DataFile::Main,
                    "CREATE TRIGGER recusa AFTER DELETE ON cooperador FOR EACH ROW EXECUTE FUNCTION recusa()");
    } else {
        db::execute(DataFile::Main,
                    "CREATE TRIGGER recusa AFTER DELETE ON cooperador BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    press("Excluir");
    EXPECT_EQ(count(p), 1);
    EXPECT_EQ(box("TXTNOME"), "ANA");
    // Exactly two prompts, counting the confirmation.
    EXPECT_EQ(prompter.calls.size(), 2u);
    // A later insert still works after the failed delete.
    addCard(p, 3, "BIA");
    EXPECT_EQ(count(p), 2);
}

TEST_F(PostosTest, NovoShowsTheMemberScreenAndStoresNothing)
{
    const ranks::Posto& p = posto("frmcadpresbiteros");
    // Frmmembros gets a bare QWidget so that Novo has a screen to open; the rank screen must close
    // with no prompt and no stored card.
    ScreenRegistry::instance().overrideFactory("Frmmembros", [] { return new QWidget; });
    abrir(p.tela)->show();
    escrever("3", "ANA", p.palavra);
    press("Novo");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded(p.tela));
    EXPECT_EQ(modal.shown, QStringList{"Frmmembros"});
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(count(p), 0);
}

TEST_F(PostosTest, TheBaptismListsKeepTheTableOrderAndThePickedText)
{
    abrir("frmcaddiacono");
    combo("txtmes")->dropDown();
    // Months come in table order, not sorted; sorted, FEVEREIRO would come before JANEIRO.
    EXPECT_EQ(items("txtmes").mid(0, 3), (QStringList{"JANEIRO", "FEVEREIRO", "MARÇO"}));
    for (const auto& [lista, item] :
         {std::pair{"txtdia", "09"}, std::pair{"txtmes", "MARÇO"}, std::pair{"txtano", "1985"}}) {
        ASSERT_TRUE(choose(lista, item)) << lista;
        // Each box must show exactly the picked text, so 09 keeps its leading zero.
        EXPECT_EQ(box(lista), item);
    }
    EXPECT_TRUE(prompter.calls.empty());
}
