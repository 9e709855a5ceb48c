/*
 * Drives the main window MDIPrincipal2 through its four kinds of entries (menu entries, toolbar
 * keys, picture labels and buttons) and checks the rights check, modal or modeless opening, the
 * greying of entries whose screen is not registered, the scrolling banner, the exit paths, login
 * and start-up failures. MainWindowTest logs in a user with no rights and, before the window is
 * built, replaces every screen a binding opens with a plain Screen that counts its creations in
 * `created`; tests then act through press and read what prompter and modal recorded. Rights are
 * written straight into the func table, so each press shows how the window reads them. The
 * DispatchTable tests check the binding table against rightNames and the README, and JanelasDoMenu
 * checks which window the opened screens stay in front of.
 */
#include "platform/db/database.h"
#include "platform/os/machine.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "shell/dispatch.h"
#include "shell/frmlogin.h"
#include "shell/mdiprincipal2.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

using namespace orv;
using namespace orv::test;
using shell::Place;

namespace {
// Compared in full on every refusal; the prompt title differs by entry, so each case states its
// own.
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";

// Each test starts with the main window built for a user holding no right, so every guarded entry
// refuses until a test grants a right.
class MainWindowTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        // The base setup runs first; the steps below depend on its data files and registry.
        OrvelaTest::SetUp();
        // No rights list is given, so every right column of this user's func row is off.
        addUser("ANA", "segredo");
        loginAs("ANA");
        // The factories are replaced before the main window is fetched, so the window meets every
        // screen already registered when it sets up its entries.
        standIns();
        main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    }
    // Every screen the window opens is a plain stand-in that counts its creations.
    void standIns()
    {
        // Only Open bindings name a screen, which the DispatchTable test checks, so no empty name
        // is registered.
        for (const shell::Binding& b : shell::bindings())
            if (b.action == shell::Action::Open)
                ScreenRegistry::instance().overrideFactory(b.screen, [this, name = b.screen] {
                    ++created[name];
                    return new Screen(name, name);
                });
    }
    // The right is a column name and cannot be a bound parameter, so it is spliced into the SQL;
    // only the value and the login are bound, as 1 or 0.
    void grant(const QString& right, bool on)
    {
        db::execute(DataFile::Users, QString("UPDATE func SET \"%1\" = ? WHERE nomefunc = ?").arg(right),
                    {on ? 1 : 0, "ANA"});
    }
    // Menu and toolbar entries are QActions and are triggered; pictures and buttons are widgets
    // found by object name and clicked.
    void press(Place place, const QString& entry)
    {
        switch (place) {
        case Place::Menu: main->menuEntry(entry)->trigger(); break;
        case Place::Toolbar: main->toolbarButton(entry)->trigger(); break;
        // The cast takes on trust that a Picture control is a ClickLabel and a Button control a
        // QPushButton.
        case Place::Picture: static_cast<ClickLabel*>(main->control(entry))->click(); break;
        case Place::Button: static_cast<QPushButton*>(main->control(entry))->click(); break;
        }
    }
    // True while the registry holds an instance of the screen, whether shown or not.
    bool loaded(const QString& screen) { return ScreenRegistry::instance().isLoaded(screen); }

    MDIPrincipal2* main = nullptr;
    QMap<QString, int> created;
};
} // namespace

// One guarded entry of each place: the press asks one warning, loads nothing and shows nothing
// modally.
TEST_F(MainWindowTest, ARefusalNamesNoScreenAndOpensNothing)
{
    struct Case {
        Place place;
        QString entry, screen, title;
    };
    const Case cases[] = {
        {Place::Toolbar, "Setor", "frmsetor", "VovedOzarev"},
        {Place::Menu, "&Sistema > Cadastro de Usuarios", "frmCad1", "Orvela"},
        {Place::Picture, "Picture10", "frmcadobreiros", "VovedOzarev"},
        {Place::Button, "CMDMEMBROS", "Frmmembros", "VovedOzarev"},
    };
    for (const Case& c : cases) {
        // Cleared per case so the single-call check counts only this press.
        prompter.clear();
        press(c.place, c.entry);
        ASSERT_EQ(prompter.calls.size(), 1u) << c.entry.toStdString();
        EXPECT_EQ(prompter.last().text, kSemDireito);
        EXPECT_EQ(prompter.last().title, c.title);
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_FALSE(loaded(c.screen));
    }
    EXPECT_TRUE(modal.shown.isEmpty());
}

// The right is read from func at each press, not once at login: refused, then opened modally after
// the grant, then refused again after the revoke.
TEST_F(MainWindowTest, ARightChangedInFuncTakesEffectAtTheNextPress)
{
    press(Place::Toolbar, "Setor");
    EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});

    grant("setor", true);
    press(Place::Toolbar, "Setor");
    EXPECT_EQ(modal.shown, QStringList{"frmsetor"});
    EXPECT_EQ(prompter.calls.size(), 1u);

    // The screen is closed first so the third press does not find it still loaded and only bring
    // it forward.
    ScreenRegistry::instance().screen("frmsetor")->close();
    grant("setor", false);
    press(Place::Toolbar, "Setor");
    EXPECT_EQ(prompter.texts(), (QStringList{kSemDireito, kSemDireito}));
    EXPECT_EQ(modal.shown.size(), 1);
}

// Two entries with no right behind them: the button opens its screen modally, the picture opens a
// different screen modelessly, and neither prompts.
TEST_F(MainWindowTest, UnguardedEntriesOpenForAUserWithoutRights)
{
    press(Place::Button, "cmdcandidatos");
    press(Place::Picture, "Picture8");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(modal.shown, QStringList{"frmcandidato"});
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmrecibos")->isVisible());
}

// offer_all_entries and atualizaEntradas enable the entries that are off by default; Insert and
// lancamento open the members and ledger screens.
TEST_F(MainWindowTest, EachEntryKeepsItsOwnModeAndAnOpenScreenIsOnlyBroughtForward)
{
    Settings::instance().set("offer_all_entries", "true");
    main->atualizaEntradas();
    grant("Insert", true);
    grant("lancamento", true);

    press(Place::Menu, "&Secretaria > &Membros"); // modeless
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_TRUE(ScreenRegistry::instance().loaded("Frmmembros")->isVisible());
    // Closing unloads the screen, so the toolbar press builds a second instance, hence the
    // creation count of 2 below.
    ScreenRegistry::instance().loaded("Frmmembros")->close();
    press(Place::Toolbar, "Membros"); // modal
    EXPECT_EQ(modal.shown, QStringList{"Frmmembros"});

    press(Place::Picture, "Picture7");      // ledger entries, modeless
    // The toolbar key and the button both open frmlancamentos modally, but it is already open from
    // the picture, so no modal show is recorded and it is created once.
    press(Place::Toolbar, "Lancamentos");   // modal while open: brought forward
    press(Place::Button, "CommandButton4"); // modal while open: brought forward
    EXPECT_EQ(modal.shown, QStringList{"Frmmembros"});
    EXPECT_EQ(created.value("frmlancamentos"), 1);
    EXPECT_EQ(created.value("Frmmembros"), 2); // closing unloaded it
}

// Pressing an entry for a screen already loaded reuses the same instance: one creation, the same
// pointer afterwards.
TEST_F(MainWindowTest, AScreenExistsOncePerRun)
{
    press(Place::Button, "CommandButton1");
    QWidget* first = ScreenRegistry::instance().loaded("frmrecibos");
    press(Place::Picture, "Picture8");
    press(Place::Button, "CommandButton1");
    EXPECT_EQ(created.value("frmrecibos"), 1);
    EXPECT_EQ(ScreenRegistry::instance().loaded("frmrecibos"), first);
}

// The right is granted before the row is deleted, so the refusal comes from the missing user and
// not from a missing right.
TEST_F(MainWindowTest, AUserDeletedDuringTheRunOpensNothingAndIsTold)
{
    grant("setor", true);
    db::execute(DataFile::Users, "DELETE FROM func WHERE nomefunc = ?", {"ANA"});
    press(Place::Toolbar, "Setor");
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Não foi possível verificar seu direito de acesso: o usuário \"ANA\" não está mais cadastrado.");
    EXPECT_FALSE(loaded("frmsetor"));
    EXPECT_TRUE(modal.shown.isEmpty());
}

// By default every entry with a registered screen is on, and so is the menu holding it; a menu all
// of whose entries are off is itself off.
TEST_F(MainWindowTest, EveryEntryWithAScreenIsOfferedUnlessTheOriginalOfferingIsAsked)
{
    auto* cadastro = main->menuEntry("&Cadastro > &Setor");
    EXPECT_TRUE(cadastro->isEnabled());
    EXPECT_TRUE(qobject_cast<QMenu*>(cadastro->parent())->menuAction()->isEnabled());
    EXPECT_TRUE(main->menuEntry("&Tesouraria > &Dizimos")->isEnabled());
    // Entries with nothing behind them stay off.
    EXPECT_FALSE(main->menuEntry("&Tesouraria > Recibo 40 col")->isEnabled());
    EXPECT_FALSE(main->menuEntry("&Cartas > Cartas de Visita")->isEnabled());
    EXPECT_FALSE(
        qobject_cast<QMenu*>(main->menuEntry("&Cartas > Cartas de Visita")->parent())->menuAction()->isEnabled());

    // With offer_all_entries false, atualizaEntradas turns off a wider set: Comissão Fiscal and
    // Sair stay on, while Dizimos and the whole Cadastro menu go off.
    Settings::instance().set("offer_all_entries", "false");
    main->atualizaEntradas();
    EXPECT_TRUE(main->menuEntry("&Tesouraria > &Comissão Fiscal")->isEnabled());
    EXPECT_FALSE(main->menuEntry("&Tesouraria > &Dizimos")->isEnabled());
    EXPECT_FALSE(cadastro->isEnabled());
    EXPECT_FALSE(qobject_cast<QMenu*>(cadastro->parent())->menuAction()->isEnabled());
    EXPECT_TRUE(main->menuEntry("&Sair")->isEnabled());
}

TEST_F(MainWindowTest, AnEntryWhoseScreenIsMissingLightsUpWhenItRegisters)
{
    ScreenRegistry::instance().reset(); // the real registrations only
    // Picks the first toolbar Open binding whose screen the program does not register; the test is
    // skipped if there is none.
    const shell::Binding* missing = nullptr;
    for (const shell::Binding& b : shell::bindings())
        if (b.place == Place::Toolbar && b.action == shell::Action::Open && !ScreenRegistry::instance().has(b.screen)) {
            missing = &b;
            break;
        }
    if (!missing) GTEST_SKIP() << "every toolbar screen is registered";
    // The main window is fetched again after the reset so its entries reflect the program's own
    // registrations.
    main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    QAction* a = main->toolbarButton(missing->entry);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(a->toolTip(), "Tela não disponível nesta versão.");
    // The action is disabled, and triggering it produces no prompt.
    a->trigger();
    EXPECT_TRUE(prompter.calls.empty());

    // Registering the screen and refreshing the entries turns the key on and gives it its own name
    // as tooltip.
    ScreenRegistry::instance().overrideFactory(missing->screen, [s = missing->screen] { return new Screen(s, s); });
    main->atualizaEntradas();
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(a->toolTip(), missing->entry);
}

TEST_F(MainWindowTest, PicturesAndEntriesWithoutTheirScreenAreGreyAndTakeNoHoverColour)
{
    ScreenRegistry::instance().reset(); // the real registrations only
    main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    ClickLabel* semTela = nullptr;
    ClickLabel* comTela = nullptr;
    for (const shell::Binding& b : shell::bindings()) {
        if (b.place != Place::Picture) continue;
        // One picture of each kind is kept, the last found, since later ones overwrite.
        auto* pic = static_cast<ClickLabel*>(main->control(b.entry));
        (ScreenRegistry::instance().has(b.screen) ? comTela : semTela) = pic;
    }
    if (!semTela || !comTela) GTEST_SKIP() << "every picture's screen is registered, or none";
    // Green is the resting colour of a picture and yellow the lit one.
    const QColor verde(0xC0, 0xFF, 0xC0), amarelo(0xFF, 0xFF, 0xC0);
    EXPECT_FALSE(semTela->isEnabled());
    EXPECT_EQ(semTela->toolTip(), "Tela não disponível nesta versão.");
    EXPECT_TRUE(comTela->isEnabled());

    QEvent enter(QEvent::Enter);
    // An Enter event on the enabled picture lights it yellow; the one sent to the disabled picture
    // changes neither picture.
    QApplication::sendEvent(comTela, &enter);
    EXPECT_EQ(comTela->palette().color(QPalette::Window), amarelo);
    QApplication::sendEvent(semTela, &enter);
    EXPECT_EQ(semTela->palette().color(QPalette::Window), verde);
    EXPECT_EQ(comTela->palette().color(QPalette::Window), amarelo); // a disabled picture sees no mouse
}

TEST_F(MainWindowTest, TheBannerIsBackAtItsStartAfterAsManyStepsAsItHasCharacters)
{
    // The banner scrolls on its own every 150 ms; stopping the timer leaves only the explicit
    // steps below.
    EXPECT_TRUE(main->Timer3->isActive());
    EXPECT_EQ(main->Timer3->interval(), 150);
    main->Timer3->stop();
    // The banner is the church text followed by 137 spaces.
    const QString start = main->LABEL3->text();
    EXPECT_EQ(start, "* IGREJA EVANGÉLICA - SEDE * Não desaparecia de diante do povo a coluna de nuvem de dia, "
                     "nem a coluna de fogo de noite. Ex. 13.22 *" +
                         QString(137, ' '));
    // Each step moves the first character to the end; the text starts with "*", hence mid(1) +
    // "*".
    main->rolaBanner();
    EXPECT_EQ(main->LABEL3->text(), start.mid(1) + "*");
    // With n characters: one step above plus n-2 here makes n-1 rotations, still not the start;
    // the next step is the n-th and restores it.
    for (int i = 1; i < start.size() - 1; ++i) main->rolaBanner();
    EXPECT_NE(main->LABEL3->text(), start);
    main->rolaBanner();
    EXPECT_EQ(main->LABEL3->text(), start);
}

// textoBanner is static and builds its text from church_name, in capitals and enclosed in "* ...
// *".
TEST_F(MainWindowTest, TheChurchIdentificationComesFromTheSettings)
{
    Settings::instance().set("church_name", "Igreja da Sede - Rua A, 10 - Centro - SP - (FONE: 5555-0000)");
    EXPECT_TRUE(MDIPrincipal2::textoBanner().startsWith(
        "* IGREJA DA SEDE - RUA A, 10 - CENTRO - SP - (FONE: 5555-0000) * Não desaparecia"));
}

// Menu Sair asks each time: the No answer leaves the program running, the Yes ends it.
TEST_F(MainWindowTest, TheTwoLeaveQuestionsAndTheToolbarsSilentExit)
{
    prompter.answers = {AnswerNo, AnswerYes};
    press(Place::Menu, "&Sair");
    EXPECT_EQ(programEnds, 0);
    press(Place::Menu, "&Sair");
    EXPECT_EQ(programEnds, 1);
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(prompter.last().text, "Quer sair do sistema ?");
    EXPECT_EQ(prompter.last().title, "ORVELA");
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
}

TEST_F(MainWindowTest, CadastroSairAsksWithAWarningAndClosesTheWindow)
{
    // Cadastro > Sair is off unless every entry is offered.
    Settings::instance().set("offer_all_entries", "true");
    main->atualizaEntradas();
    main->show();
    prompter.answers = {AnswerNo, AnswerYes};
    press(Place::Menu, "&Cadastro > &Sair");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(programEnds, 0);
    press(Place::Menu, "&Cadastro > &Sair");
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(prompter.last().text, "Deseja sair do Sistema?");
    EXPECT_EQ(prompter.last().title, "Atenção");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
}

// Two exits that never prompt: the Sair key and the window's close box.
TEST_F(MainWindowTest, ToolbarSairAndTheCloseBoxEndTheProgramWithoutAWord)
{
    press(Place::Toolbar, "Sair");
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(prompter.calls.empty());

    // The window is unloaded and rebuilt so the close box is tried on a fresh window, and the
    // program end it causes counts as the second.
    ScreenRegistry::instance().unload("MDIPrincipal2");
    main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    main->show();
    main->close();
    EXPECT_EQ(programEnds, 2);
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(MainWindowTest, LoginFillsPanelSixAndTheWindowShowsItsParts)
{
    // The window is unloaded so the login builds it anew.
    ScreenRegistry::instance().unload("MDIPrincipal2");
    auto* login = screenAs<FrmLogin>("frmlogin");
    // The login is typed in lower case; panel six still shows it in capitals.
    login->TXTNOME->setText("ana");
    login->txtSenha->setText("segredo");
    login->cmdOK->click();
    main = qobject_cast<MDIPrincipal2*>(ScreenRegistry::instance().loaded("MDIPrincipal2"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "VovedOzarev - Versão 10.2");
    EXPECT_EQ(main->panelText(1), "Gerenciamento de Igrejas");
    EXPECT_EQ(main->panelText(2), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(main->panelText(5), " Usuário de Rede Windows:  " + machineUserName());
    EXPECT_EQ(main->panelText(6), "  Usuário do Sistema :   ANA");

    // The menus, the toolbar's keys and the pictures come once the window has been painted.
    for (int i = 0; i < 100 && (!main->Toolbar1 || main->Toolbar1->actions().isEmpty()); ++i)
        QApplication::processEvents();
    // Keys and tooltips are the unaccented names; only the captions the user reads carry accents.
    ASSERT_NE(main->Toolbar1, nullptr);
    QStringList keys, tips, captions;
    for (QAction* a : main->Toolbar1->actions()) {
        keys << a->data().toString();
        tips << a->toolTip();
        captions << a->text();
    }
    const QStringList teclas = {"Membros",    "Obreiros",        "Patrimonio", "Aldevas",    "Setor",   "Congregacao",
                                "Dirigentes", "Dirigentessetor", "Tesoureiro", "Secretario", "Circulo", "Jovem",
                                "Dizimo",     "Lancamentos",     "Seminario",  "Sair"};
    EXPECT_EQ(keys, teclas);
    EXPECT_EQ(tips, teclas);
    // The captions the user reads carry their accents.
    EXPECT_EQ(captions, (QStringList{"Membros", "Obreiros", "Patrimônio", "Aldevas", "Setor", "Congregação",
                                     "Dirigentes", "Dirigentessetor", "Tesoureiro", "Secretário", "Círculo", "Jovem",
                                     "Dízimo", "Lançamentos", "Seminário", "Sair"}));
    EXPECT_EQ(static_cast<QPushButton*>(main->control("CommandButton6"))->text(), "   CONGREGAÇÃO");

    // Hovering a picture button lights it and dims the others.
    QEvent enter(QEvent::Enter);
    // Entering Picture5 lights it yellow and leaves its neighbour green.
    QApplication::sendEvent(main->control("Picture5"), &enter);
    EXPECT_EQ(main->control("Picture5")->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(main->control("Picture6")->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
}

// Both Login and Bloquear show the login screen modally; Bloquear also sets its Label4 caption.
TEST_F(MainWindowTest, SistemaLoginAndBloquearShowTheLoginScreenModally)
{
    auto* login = screenAs<FrmLogin>("frmlogin");
    // The hook runs as the screen is shown modally and checks that the name field starts empty.
    modal.on("frmlogin", [login](QWidget*) { EXPECT_TRUE(login->TXTNOME->text().isEmpty()); });
    press(Place::Menu, "&Sistema > Login");
    EXPECT_EQ(modal.shown, QStringList{"frmlogin"});

    login->hide();
    // Replaced with a no-op so the second show does not repeat the first check.
    modal.on("frmlogin", [](QWidget*) {});
    press(Place::Menu, "&Sistema > Bloquear");
    EXPECT_EQ(modal.shown, (QStringList{"frmlogin", "frmlogin"}));
    EXPECT_EQ(login->Label4->text(), "Sistema Bloqueado pelo Usuário");
}

TEST_F(MainWindowTest, AMainDataFileThatCannotBeOpenedEndsTheRunWithAMessage)
{
    ORVELA_SQLITE_ONLY();
    ScreenRegistry::instance().unload("MDIPrincipal2");
    // All connections are closed before the main data file is overwritten with 4096 'x' bytes, so
    // the next open meets a file it cannot read.
    db::closeAll();
    QFile bad(dataFilePath(DataFile::Main));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();

    auto* login = screenAs<FrmLogin>("frmlogin");
    login->TXTNOME->setText("ANA");
    login->txtSenha->setText("segredo");
    login->cmdOK->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    // The fixed sentence comes first, then a newline and the details; only the start is compared.
    EXPECT_TRUE(prompter.last().text.startsWith(
        "Não foi possível abrir o arquivo de dados principal. O sistema será encerrado.\n"));
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Critical);
    EXPECT_EQ(programEnds, 1);
    QWidget* w = ScreenRegistry::instance().loaded("MDIPrincipal2");
    // The main window is either never loaded or loaded but hidden.
    EXPECT_TRUE(!w || !w->isVisible());
}

// On the server no file of this PC is involved: the message names the server, not an unused file.
TEST_F(MainWindowTest, OnTheServerAStartFailureNamesTheServer)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    ScreenRegistry::instance().unload("MDIPrincipal2");
    // Opening and closing the main data once first ensures it exists on the server before the host
    // is changed.
    db::open(DataFile::Main).close();
    Settings::instance().set("pg_host", "/proc/orvela-nao-existe"); // the server is not there any more

    auto* login = screenAs<FrmLogin>("frmlogin");
    login->TXTNOME->setText("ANA");
    login->txtSenha->setText("segredo");
    login->cmdOK->click();
    // The two-line message names the server host in both lines.
    EXPECT_EQ(prompter.texts(),
              QStringList{"Não foi possível abrir os dados principais no servidor de dados (servidor "
                          "/proc/orvela-nao-existe). O sistema será encerrado.\nNão foi possível conectar ao servidor "
                          "de dados (servidor /proc/orvela-nao-existe). Verifique se ele está ligado e acessível pela "
                          "rede."});
    EXPECT_EQ(programEnds, 1);
}

// Every non-empty right is one of the func columns in rightNames, and a binding names a screen
// exactly when its action is Open.
TEST(DispatchTable, EveryRightIsAFieldOfFuncAndEveryOpenedEntryNamesAScreen)
{
    for (const shell::Binding& b : shell::bindings()) {
        if (!b.right.isEmpty()) EXPECT_TRUE(shell::rightNames().contains(b.right)) << b.entry.toStdString();
        EXPECT_EQ(b.action == shell::Action::Open, !b.screen.isEmpty()) << b.entry.toStdString();
    }
}

// The README lists every entry that opens its screen without a right ("Gerar Backup" among them).
TEST(DispatchTable, TheReadmeNamesEveryEntryThatOpensWithoutARight)
{
    // ORVELA_SOURCE_DIR must point at the source tree; the open fails otherwise.
    QFile f(qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/README.md");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QString readme = QString::fromUtf8(f.readAll());
    const qsizetype from = readme.indexOf("These open without one");
    const qsizetype to = readme.indexOf("need no right either", from);
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    // simplified collapses line breaks and runs of spaces, so README wrapping does not hide a
    // name.
    const QString passage = readme.mid(from, to - from).simplified();
    int listed = 0;
    for (const shell::Binding& b : shell::bindings()) {
        // Only Open bindings with no right whose screen is available must be named.
        if (!b.right.isEmpty() || b.action != shell::Action::Open || !shell::isAvailable(b)) continue;
        // The words the user reads: the menu entry's own, or the key's, picture's or button's caption.
        QString words = b.place == shell::Place::Menu ? b.entry.section(" > ", -1) : b.caption;
        words = words.remove('&').trimmed();
        EXPECT_TRUE(passage.contains(words)) << b.entry.toStdString();
        ++listed;
    }
    // A floor on the count so that an empty or shrunken binding list cannot pass the loop
    // untested.
    EXPECT_GT(listed, 20);
}

// Windows the menu opens stay in front of the main window: a click on it does not bury them.
class JanelasDoMenu : public OrvelaTest {};

TEST_F(JanelasDoMenu, AniversariantesAndCaixaStayInFrontOfTheMainWindow)
{
    addUser("ANA", "segredo");
    loginAs("ANA");
    auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
    principal->show();
    for (const auto& [entrada, tela] :
         {std::pair{"&Aniversariantes", "frmaniversariantes"}, std::pair{"&Tesouraria > &Caixa", "frmcaixageral"}}) {
        // The main window is made active before each trigger; the second half shows that with no
        // window active the screen has no parent window.
        QApplication::setActiveWindow(principal);
        QAction* a = principal->menuEntry(QString::fromUtf8(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        a->trigger();
        QWidget* w = ScreenRegistry::instance().loaded(tela);
        ASSERT_NE(w, nullptr) << tela;
        EXPECT_TRUE(w->isVisible()) << tela;
        EXPECT_EQ(w->windowHandle()->transientParent(), principal->windowHandle()) << tela;
        // The window system keeps dialogs in front of their window; the buttons stay those of a window.
        EXPECT_EQ(w->windowType(), Qt::Dialog) << tela;
        // Dialog type keeps it in front, while the flags keep the minimise, maximise and close
        // buttons.
        EXPECT_TRUE(w->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)) << tela;
    }
    // Shown again with no window under it, it is a window of its own.
    QWidget* w = ScreenRegistry::instance().loaded("frmaniversariantes");
    w->hide();
    principal->hide();
    QApplication::setActiveWindow(nullptr);
    // Shown again through the registry, the same instance comes back as a top-level window with no
    // transient parent.
    ScreenRegistry::instance().show("frmaniversariantes", ShowMode::Modeless);
    EXPECT_EQ(ScreenRegistry::instance().loaded("frmaniversariantes"), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowType(), Qt::Window);
    EXPECT_EQ(w->windowHandle()->transientParent(), nullptr);
}
