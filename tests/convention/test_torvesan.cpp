/*
 * Tests the TORVESAN registration screen, FrmTorvesan, and its column table. The table lists the
 * torvesan table's columns, the flags for who writes each one, their boxes, defaults and load
 * slots. Further tests cover opening the screen from the main window's picture or menu, its
 * toolbar and the screens it opens, and lists refilled on each drop-down. Mark boxes act as
 * groups, and text written by name before showing waits for the screen. The dues boxes sit on a
 * separate screen, kValores, which the form reaches through ScreenRegistry. Screens are replaced
 * through overrideFactory, and unload forces the next open to load afresh. Each test logs in as a
 * user with no rights.
 */
#include "convention/frmtorvesan.h"
#include "convention/torvesan.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/placement.h"
#include "platform/ui/screenregistry.h"
#include "shell/dispatch.h"
#include "shell/mdiprincipal2.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace orv;
using namespace orv::test;
using namespace orv::convention;

namespace {

class TorvesanTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("maria", "senha"); // no right at all
        loginAs("maria");
    }
    // Reads the loaded screen from the registry into tela. Call it again after any unload, since
    // tela then points at the old screen.
    FrmTorvesan* abrir() { return tela = screenAs<FrmTorvesan>("frmtorvesan"); }
    QString box(const QString& name) { return boxText(findBox(tela, name)); }
    void setBox(const QString& name, const QString& text) { setBoxText(findBox(tela, name), text); }
    // dropDown refills the list first. choose fails the test when the text is not among the items.
    void escolher(SortedCombo* combo, const QString& text)
    {
        combo->dropDown();
        ASSERT_TRUE(combo->choose(text)) << text.toStdString();
    }
    QStringList itens(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    void addRegistro(qint64 sistema, const QString& nome)
    {
        // Ficha holds the same number as Sistema, as text.
        db::execute(DataFile::Main, "INSERT INTO torvesan (Sistema, Ficha, nome) VALUES (?, ?, ?)",
                    {sistema, QString::number(sistema), nome});
    }
    void addIgreja(qint64 cod, const QString& nome)
    {
        // Every church gets the same sector, sector name, city and state; the pick test reads
        // these back.
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME, cidade, uf) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {cod, QString::number(cod), nome, 7, "SETOR SETE", "SANTOS", "SP"});
    }
    void clicar(const QString& name, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QWidget* w = findBox(tela, name);
        // A left-button event at local point (2, 2). The default type is a press; pass
        // MouseButtonDblClick for a double click.
        QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void enter(QWidget* w)
    {
        // Return with "\r" as its text, as a real keyboard sends it.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(w, &e);
    }
    void pressPicture11()
    {
        auto* main = screenAs<MDIPrincipal2>("MDIPrincipal2");
        // Picture11 is a ClickLabel on the main window; click runs the same binding a mouse press
        // would.
        static_cast<ClickLabel*>(main->control("Picture11"))->click();
    }

    FrmTorvesan* tela = nullptr;
};

// The 163 columns of the insert, in its order, then the two the edits alone write.
TEST_F(TorvesanTest, TheTableHasTheInsertsColumnsInOrderAndRefusesTextInItsNumbers)
{
    QStringList esperadas, tabela;
    for (const Coluna& c : colunas()) esperadas << c.coluna;
    for (const db::Column& c : db::columns(DataFile::Main, "torvesan")) tabela << c.name;
    // 163 inserted columns plus pacote and numpacote make 165.
    ASSERT_EQ(esperadas.size(), 165);
    // Compared in lower case, because the names in the table and in the list may differ in case
    // only.
    EXPECT_EQ(tabela.join(",").toLower(), esperadas.join(",").toLower());
    // indexOf counts from zero: DTATUA at 71 is the 72nd insert column, matching insercao 72
    // below. bairro at 162 is the 163rd and last.
    EXPECT_EQ(esperadas.indexOf("DTATUA"), 71);
    EXPECT_EQ(esperadas.indexOf("bairro"), 162);

    for (const char* numero : {"Sistema", "regnum", "NUMSTATUS", "pagonum", "MATpagonum2010", "pagonum2009C"}) {
        // Sistema is inserted alone as the key; every other number column goes in beside Sistema
        // 1.
        const QString sql = numero == QString("Sistema")
                                ? "INSERT INTO torvesan (Sistema) VALUES (?)"
                                : QString("INSERT INTO torvesan (Sistema, %1) VALUES (1, ?)").arg(numero);
        EXPECT_THROW(db::execute(DataFile::Main, sql, {"7A"}), Error) << numero;
    }
    // None of the refused inserts left a row behind.
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 0);
    // One number, one registration; one name, two registrations.
    addRegistro(1, "JOÃO");
    addRegistro(2, "JOÃO");
    EXPECT_THROW(addRegistro(2, "PEDRO"), Error);
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 2);
}

TEST_F(TorvesanTest, TheColumnTableMarksWritersDefaultsAndCopyPlaces)
{
    // Counts the inserted columns that carry each of the four flag bits.
    int inseridas = 0, registro = 0, inteira = 0, ministros = 0;
    QSet<int> carga, valores, mostra;
    for (const Coluna& c : colunas()) {
        if (!c.insercao) continue; // pacote, numpacote
        inseridas += (c.escrita & I) != 0;
        registro += (c.escrita & A) != 0;
        inteira += (c.escrita & V) != 0;
        ministros += (c.escrita & U) != 0;
        const bool numero = QString(c.coluna) == "Sistema" || QString(c.coluna) == "Ficha";
        // Every inserted column except Sistema and Ficha carries V, hence 161 = 163 − 2.
        EXPECT_EQ((c.escrita & V) == 0, numero) << c.coluna;
        // Zero means the column takes no part in that load. The sets count distinct non-zero
        // slots.
        if (c.carga) carga << c.carga;
        if (c.valores) valores << c.valores;
        if (c.mostra) mostra << c.mostra;
    }
    EXPECT_EQ(inseridas, 163);
    EXPECT_EQ(registro, 94);
    EXPECT_EQ(inteira, 161);
    EXPECT_EQ(ministros, 52);
    // The load by number fills 156 controls (Ficha twice), the dues load 116, the browse 52.
    EXPECT_EQ(carga.size(), 156);
    EXPECT_EQ(valores.size(), 116);
    EXPECT_EQ(mostra.size(), 52);

    // Expected place of a column: its box name (empty when it has none), its Tela value, its
    // default (nullptr when none) and its 1-based insert position.
    struct Caso {
        const char* coluna;
        const char* caixa;
        Tela tela;
        const char* padrao;
        int insercao;
    };
    const Caso casos[] = {
        {"Sistema", "txtficha", R, nullptr, 1},
        {"registro", "txtregistro", R, ".", 2},
        {"cep", "txtcep", R, ".", 8},
        {"torvesan", "txttorvesan", R, nullptr, 46},
        {"regnum", "TXTREGNUM", R, nullptr, 52},
        {"usuario", "txtusuario", R, "NULO", 53},
        {"VENCIMENTO", "txtvencimento", D, "01/01/1001", 54},
        {"pagonum", "txtpago", D, "0", 58},
        {"pagamento2006", "txtpagamento2006", D, "0", 59},
        {"extenso2005", "txtextenso2005", D, "0", 65},
        {"DTATUA", "TXTDTATUA", R, nullptr, 72},
        {"MATDescricao2008", "", D, "Inscrição TORVESAN 2008", 86},
        {"Valor2009", "txtvalor2009", D, "0,00", 93},
        {"Descricao2009NUMC", "txtdescricao2009NUMc", D, "0", 105},
        {"pagotexto2010", "txtpagotexto2010", D, ".", 113},
        {"Status", "txtstatus", R, "-", 122},
        {"NUMSTATUS", "txtnumstatus", R, "0", 123},
        {"corresp", "txtcorresp", R, ".", 149},
        {"ESPOSA", "txtesposa", R, ".", 152},
        {"bairro", "txtbairro", R, ".", 163},
    };
    for (const Caso& k : casos) {
        const auto it = std::find_if(colunas().begin(), colunas().end(),
                                     [&](const Coluna& c) { return QString(c.coluna) == k.coluna; });
        ASSERT_NE(it, colunas().end()) << k.coluna;
        EXPECT_STREQ(it->caixa, k.caixa) << k.coluna;
        EXPECT_EQ(it->tela, k.tela) << k.coluna;
        EXPECT_EQ(QString(it->padrao ? it->padrao : "<none>"), QString(k.padrao ? k.padrao : "<none>")) << k.coluna;
        EXPECT_EQ(it->insercao, k.insercao) << k.coluna;
    }
    // The register form finds the dues boxes on the dues screen, by name.
    QMap<QString, QString> telas;
    // QMap::value gives an empty string both for a box with no screen recorded and for a name not
    // in the list.
    for (const FieldSpec& f : campos()) telas.insert(f.box, f.screen);
    // std::count runs over the map's values, so this counts the boxes placed on the dues screen.
    EXPECT_EQ(std::count(telas.begin(), telas.end(), kValores), 63);
    EXPECT_EQ(telas.value("txtvencimento"), kValores);
    EXPECT_EQ(telas.value("txtmatvalor2009"), kValores);
    EXPECT_EQ(telas.value("txtmatriztorv"), QString());
    EXPECT_EQ(telas.value("txtsistema"), QString());
}

TEST_F(TorvesanTest, Picture11OpensTheScreenWithoutAnyRightAndASecondPressBringsTheSameScreen)
{
    // The picture and the menu entry bind to the same screen, open it modeless and need no right,
    // so a user without rights can open it.
    for (const shell::Binding* b : {shell::findBinding(shell::Place::Picture, "Picture11"),
                                    shell::findBinding(shell::Place::Menu, "&Eventos > TORVESAN")}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->screen, "frmtorvesan");
        EXPECT_EQ(b->right, "");
        EXPECT_EQ(b->mode, ShowMode::Modeless);
    }

    pressPicture11();
    abrir();
    ASSERT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->windowTitle(), " CADASTRO TORVESAN");
    EXPECT_EQ(box("txtusuario"), "maria");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_TRUE(modal.shown.isEmpty());
    // Empty date boxes and the CEP box show their input mask with blanks.
    for (const char* data : {"txtnascimento", "txtes", "txtaprovado", "txtdatacivil", "txtdataconversao",
                             "txtdataadmissao", "txtvalidade"})
        EXPECT_EQ(box(data), "__/__/____") << data;
    EXPECT_EQ(box("txtcep"), "_____-___");

    // Text typed before the second press shows the same window came forward instead of a fresh
    // load.
    setBox("txtnome", "TYPED");
    pressPicture11();
    EXPECT_EQ(screenAs<FrmTorvesan>("frmtorvesan"), tela);
    EXPECT_EQ(box("txtnome"), "TYPED");
}

TEST_F(TorvesanTest, TheToolbarHasItsKeysTipsAndOpensTheScreensTheProgramHas)
{
    // As if the program lacked them.
    for (const char* nome :
         {"frmhistoricopastor", "frmtotaltorvesan", "frmreltorvesan", "frmrelficha", "FRMIDENTIDADEC"})
        ScreenRegistry::instance().overrideFactory(nome, {});
    abrir();
    QStringList keys, tips;
    for (QAction* a : tela->Toolbar1->actions()) {
        keys << a->text();
        tips << a->toolTip();
    }
    EXPECT_EQ(keys, (QStringList{"Novo", "Proximo", "Anterior", "Total", "Salvar", "Excluir", "Alterar", "Historico",
                                 "Relatorio", "Ficha", "Etiqueta", "Valores", "Carteira", "Fechar"}));
    // The tips differ from the key texts, including a trailing space in "Proxima ".
    EXPECT_EQ(tips, (QStringList{"Novo", "Proxima ", "Anterior", "Total", "Salvar Cadastro", "Excluir Cadastro",
                                 "Alterar Cadastro", "Historico", "Extrato da TORVESAN", "Ficha", "Etiqueta", "Valores",
                                 "Carteira", "Fechar Cadastro"}));
    for (const char* key : {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Fechar"})
        EXPECT_FALSE(tela->Toolbar1->action(key)->icon().isNull()) << key;
    // Nothing to reach yet: the keys are grey.
    for (const char* key : {"Total", "Historico", "Relatorio", "Ficha", "Carteira"})
        EXPECT_FALSE(tela->Toolbar1->action(key)->isEnabled()) << key;
    for (const char* key : {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Valores", "Etiqueta"})
        EXPECT_TRUE(tela->Toolbar1->action(key)->isEnabled()) << key;

    // Stand-ins for the screens of the other registers.
    for (const char* nome :
         {"frmtotaltorvesan", "frmhistoricopastor", "FRMIDENTIDADEC", "frmreltorvesan", "frmrelficha"}) {
        const QString n = nome;
        ScreenRegistry::instance().overrideFactory(n, [n] { return new Screen(n, n); });
    }
    ScreenRegistry::instance().unload("frmtorvesan");
    abrir();
    tela->show();
    for (const char* key : {"Total", "Historico", "Carteira", "Relatorio", "Ficha"})
        EXPECT_TRUE(tela->Toolbar1->press(key)) << key;
    // Total, Historico and Carteira open modally, so only they are recorded in modal.shown.
    // Relatorio and Ficha open modeless and are checked as visible.
    EXPECT_EQ(modal.shown, (QStringList{"frmtotaltorvesan", "frmhistoricopastor", "FRMIDENTIDADEC"}));
    EXPECT_TRUE(prompter.calls.empty()); // no password for the cards
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmreltorvesan")->isVisible());
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmrelficha")->isVisible());
}

// The dues boxes live on the dues screen: the register form reaches them there by name.
TEST_F(TorvesanTest, TheDuesBoxesAreFoundOnTheDuesScreen)
{
    ScreenRegistry::instance().overrideFactory(kValores, {}); // a program without the dues screen
    abrir();
    EXPECT_EQ(tela->form().box("txtvalor"), nullptr); // no dues screen in the program yet
    EXPECT_EQ(tela->form().text("txtvalor"), "");
    ScreenRegistry::instance().unload("frmtorvesan");

    ScreenRegistry::instance().overrideFactory(kValores, [] {
        auto* s = new Screen(kValores, "GRADE  DA TORVESAN DE 2005 A 2010");
        for (const char* b : {"txtvalor", "txtpago"}) named<QLineEdit>(b, s);
        return s;
    });
    abrir();
    EXPECT_EQ(findBox(tela, "txtvalor"), nullptr); // not made here
    // Loads the dues screen hidden and writes each column's default into its empty boxes, here
    // 0,00 and 0.
    tela->form().putInsertDefaults();
    QWidget* dues = ScreenRegistry::instance().loaded(kValores);
    ASSERT_NE(dues, nullptr);
    EXPECT_FALSE(dues->isVisible());
    EXPECT_EQ(boxText(findBox(dues, "txtvalor")), "0,00");
    EXPECT_EQ(boxText(findBox(dues, "txtpago")), "0");
    EXPECT_EQ(box("txtusuario"), "maria"); // not empty, so no default
    // clear empties the boxes on the dues screen too.
    tela->form().clear();
    EXPECT_EQ(boxText(findBox(dues, "txtvalor")), "");

    ScreenRegistry::instance().unload(kValores);
    tela->show();
    // After the dues screen was unloaded, Valores loads it again and shows it modeless.
    ASSERT_TRUE(tela->Toolbar1->press("Valores"));
    EXPECT_TRUE(ScreenRegistry::instance().loaded(kValores)->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(TorvesanTest, ListsAreRefilledOnDropDownSortedAsTheirKindSays)
{
    // Four rows are inserted out of order.
    for (qint64 n : {2, 100, 1, 10}) addRegistro(n, n == 10 ? "ANA" : "ZÉ");
    abrir();
    EXPECT_EQ(tela->txtficha->count(), 0);
    tela->txtficha->dropDown();
    // Sorted as text, so "100" comes before "2". A second drop-down gives the same list, without
    // duplicates.
    EXPECT_EQ(itens(tela->txtficha), (QStringList{"1", "10", "100", "2"}));
    tela->txtficha->dropDown();
    EXPECT_EQ(itens(tela->txtficha), (QStringList{"1", "10", "100", "2"}));
    tela->txtnome->dropDown();
    // Names are sorted alphabetically and keep one item per registration, repeats included.
    EXPECT_EQ(itens(tela->txtnome), (QStringList{"ANA", "ZÉ", "ZÉ", "ZÉ"}));
    addRegistro(3, "BETO");
    tela->txtnome->dropDown();
    // Each drop-down reads the table again, so the row added after the first fill appears.
    EXPECT_EQ(itens(tela->txtnome), (QStringList{"ANA", "BETO", "ZÉ", "ZÉ", "ZÉ"}));
    // The rank list keeps the table's order.
    tela->txtregistro->dropDown();
    EXPECT_EQ(itens(tela->txtregistro),
              (QStringList{"PASTOR", "EVANGELISTA", "PRESBITERO", "DIÁCONO", "COOPERADOR", "OBREIRA"}));
    // Typed text stays across a refill and loads nothing.
    tela->txtficha->setEditText("2");
    tela->txtficha->dropDown();
    EXPECT_EQ(tela->txtficha->currentText(), "2");
    EXPECT_EQ(box("txtnome"), "");
}

TEST_F(TorvesanTest, PicksFillTheirBoxesAndTypingFillsNothing)
{
    addIgreja(12, "SANTA D'ÁGUA");
    abrir();
    escolher(tela->txtregistro, "EVANGELISTA");
    EXPECT_EQ(box("txtregistro"), "EVANGELISTA");
    // Picking a rank writes its code into TXTREGNUM; picking a status writes its code into
    // txtnumstatus.
    EXPECT_EQ(box("TXTREGNUM"), "2");
    escolher(tela->txtstatus, "INATIVO");
    EXPECT_EQ(box("txtnumstatus"), "2");
    // Dropping the status list forgets the code, picked or not.
    tela->txtstatus->dropDown();
    EXPECT_EQ(box("txtnumstatus"), "");

    // A name holding a quote is found: it never reaches SQL as text.
    escolher(tela->txtigreja, "SANTA D'ÁGUA");
    // A church pick copies the row's code, sector, sector name, city and state into their boxes.
    EXPECT_EQ(box("txtcodcong"), "12");
    EXPECT_EQ(box("txtigreja"), "SANTA D'ÁGUA");
    EXPECT_EQ(box("txtsetor"), "7");
    EXPECT_EQ(box("txtsetornome"), "SETOR SETE");
    EXPECT_EQ(box("txtcidadecong"), "SANTOS");
    EXPECT_EQ(box("txtufcong"), "SP");

    escolher(tela->txtdia, "07");
    escolher(tela->txtmes, "MARÇO");
    escolher(tela->txtano, "1999");
    EXPECT_EQ(box("txtdia") + box("txtmes") + box("txtano"), "07MARÇO1999");
    EXPECT_TRUE(prompter.calls.empty());

    // Typing then leaving: nothing looked up.
    ScreenRegistry::instance().unload("frmtorvesan");
    abrir();
    tela->show();
    tela->txtigreja->setFocus();
    tela->txtigreja->setEditText("SANTA D'ÁGUA");
    tela->txtregistro->setEditText("PASTOR");
    tela->txtdia->setEditText("45");
    // Enter moves focus off txtigreja. Edited text alone triggers no lookup, and an impossible day
    // stays as typed.
    enter(tela->txtigreja);
    for (const char* b : {"txtcodcong", "txtsetor", "txtsetornome", "txtcidadecong", "txtufcong", "TXTREGNUM"})
        EXPECT_EQ(box(b), "") << b;
    EXPECT_EQ(box("txtdia"), "45");
    EXPECT_TRUE(prompter.calls.empty());
}

// A picked name finds its exact text first, then one equal but for case and accents.
TEST_F(TorvesanTest, APickedChurchIsTheRowWithExactlyThatNameFirst)
{
    addIgreja(5, "SÃO JOÃO");
    addIgreja(6, "SAO JOAO");
    addIgreja(7, "SAO JOAO");
    abrir();
    escolher(tela->txtigreja, "SAO JOAO");
    // Of the two exact matches, the row with code 6 is taken.
    EXPECT_EQ(box("txtcodcong"), "6");
    escolher(tela->txtigreja, "SÃO JOÃO");
    EXPECT_EQ(box("txtcodcong"), "5");
    db::execute(DataFile::Main, "DELETE FROM congregacao WHERE COD = 5");
    // With the exact row gone, the pick falls back to a row equal except for case and accents, and
    // writes that row's name into the box.
    tela->txtigreja->choose("SÃO JOÃO"); // the list still has it
    EXPECT_EQ(box("txtcodcong"), "6");
    EXPECT_EQ(box("txtigreja"), "SAO JOAO");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(TorvesanTest, APickOfARowDeletedSinceTheListWasFilledIsSilentForTheRankOnly)
{
    addIgreja(12, "CENTRAL");
    abrir();
    tela->txtregistro->dropDown();
    tela->txtigreja->dropDown();
    setBox("txtregistro", "TYPED");
    setBox("TXTREGNUM", "9");
    // Both picked rows are deleted after the lists were filled. The rank pick keeps the typed text
    // and the old code silently; the church pick shows the not-found text and leaves the code
    // empty.
    db::execute(DataFile::Main, "DELETE FROM registro WHERE registro = ?", {"PASTOR"});
    db::execute(DataFile::Main, "DELETE FROM congregacao");
    tela->txtregistro->choose("PASTOR");
    EXPECT_EQ(box("TXTREGNUM"), "9");
    EXPECT_TRUE(prompter.calls.empty());
    tela->txtigreja->choose("CENTRAL");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(box("txtcodcong"), "");
}

TEST_F(TorvesanTest, AClickMarksOneBoxOfItsGroupOnly)
{
    abrir();
    setBox("txtpastor", "x");
    // A click writes x into the clicked box and . into the other boxes of its group. Clicking
    // again keeps it marked, and boxes of other groups are left as they were.
    clicar("txtsolteiro");
    clicar("txtcasado");
    EXPECT_EQ(QStringList({box("txtsolteiro"), box("txtcasado"), box("txtviuvo"), box("txtdivorciado")}),
              (QStringList{".", "x", ".", "."}));
    clicar("txtcasado");
    EXPECT_EQ(QStringList({box("txtsolteiro"), box("txtcasado"), box("txtviuvo"), box("txtdivorciado")}),
              (QStringList{".", "x", ".", "."}));
    EXPECT_EQ(box("txtpastor"), "x"); // another group
    EXPECT_EQ(box("txtevangelista"), "");
    clicar("txtendcaixa");
    EXPECT_EQ(box("txtres") + box("txtendcaixa"), ".x");
    // The education group has five boxes; all but the clicked one get a dot.
    clicar("txtsuperior");
    EXPECT_EQ(box("txtprimaria") + box("txt1") + box("txt2") + box("txttecnico") + box("txtsuperior"), "....x");
}

TEST_F(TorvesanTest, TheDoubleClickWritesTheHeadOfficeOverWhatWasTyped)
{
    // Settings give the head office address and president. The double click also writes a fixed
    // city, state and region, and it empties the area code and district even where something was
    // typed.
    Settings::instance().set("torvesan_matriz_endereco", "RUA DA SEDE, 1");
    Settings::instance().set("torvesan_matriz_presidente", "PR. JOSÉ");
    abrir();
    setBox("txtregiao", "NORTE");
    setBox("txtmatrizddd", "99");
    clicar("txtmatriztorv", QEvent::MouseButtonDblClick);
    EXPECT_EQ(box("txtmatriztorv"), "RUA DA SEDE, 1");
    EXPECT_EQ(box("txtmatrizddd"), "");
    EXPECT_EQ(box("txtmatrizbairro"), "");
    EXPECT_EQ(box("txtmatrizcidade"), "SÃO PAULO");
    EXPECT_EQ(box("txtmatrizpresidente"), "PR. JOSÉ");
    EXPECT_EQ(box("txtmatrizestado"), "SP");
    EXPECT_EQ(box("txtregiao"), "SUDESTE");
    // The overrides are dropped, so later tests read the default settings.
    Settings::instance().clearOverrides();
}

TEST_F(TorvesanTest, EnterMovesOnAndStillReachesTheMemo)
{
    abrir();
    tela->show();
    // QApplication::focusWidget reports focus only while the window is active.
    QApplication::setActiveWindow(tela);
    QWidget* nome = findBox(tela, "txtcic");
    nome->setFocus();
    enter(nome);
    // Enter on txtcic moves focus to the next box, txtrg.
    EXPECT_EQ(QApplication::focusWidget(), findBox(tela, "txtrg"));
    tela->txtobs->setFocus();
    tela->txtobs->setPlainText("linha");
    tela->txtobs->moveCursor(QTextCursor::End);
    enter(tela->txtobs);
    // In the memo, Enter still adds its newline before focus moves on.
    EXPECT_EQ(tela->txtobs->toPlainText(), "linha\n");
    EXPECT_NE(QApplication::focusWidget(), tela->txtobs);
}

TEST_F(TorvesanTest, LongTextsQuotesAndPartDatesStayInTheirBoxes)
{
    addRegistro(1, "D'ÁVILA");
    db::execute(DataFile::Main, "INSERT INTO status (Descricao, CODTEXTO) VALUES (?, ?)", {"EM 'ANÁLISE'", "3"});
    abrir();
    tela->txtnome->dropDown();
    EXPECT_EQ(itens(tela->txtnome), QStringList{"D'ÁVILA"});
    escolher(tela->txtstatus, "EM 'ANÁLISE'");
    EXPECT_EQ(box("txtnumstatus"), "3");
    // 2000 single quotes: a long text made only of the quote character.
    const QString longo = QString(2000, QChar(u'\''));
    for (const char* b : {"txtnome", "txtendereco", "txtmatriztorv", "txtobs", "txtigreja", "txtstatus"}) {
        setBox(b, longo);
        EXPECT_EQ(box(b), longo) << b;
    }
    setBox("txtnascimento", "12/0");
    // A partial date fills the mask from the left and keeps the remaining blanks.
    EXPECT_EQ(box("txtnascimento"), "12/0_/____");
    tela->txtstatus->dropDown();
    // Refilling the status list keeps the edit text as it was.
    EXPECT_EQ(tela->txtstatus->currentText(), longo);
    EXPECT_TRUE(prompter.calls.empty());
}

// The ministers' export writes the boxes by name (loading the screen hidden), then shows it modally.
TEST_F(TorvesanTest, AStandInExportPrefillsTheLoadedScreenAndShowsItModally)
{
    // Writing a box of an unloaded screen loads the screen hidden.
    setScreenBoxText("frmtorvesan", "txtnome", "JOÃO DA SILVA");
    abrir();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(box("txtusuario"), "maria"); // set by the load, before the export writes
    setScreenBoxText("frmtorvesan", "txtusuario", "pedro");
    setScreenBoxText("frmtorvesan", "txtregistro", "PASTOR");
    setScreenBoxText("frmtorvesan", "TXTREGNUM", "1");
    setScreenBoxText("frmtorvesan", "txtconsagrado", "01/02/2003");
    setScreenBoxText("frmtorvesan", "txtnascimento", "05/06/1970");
    setScreenBoxText("frmtorvesan", "txtficha", "8");
    setScreenBoxText("frmtorvesan", "txttorvesan", "8");
    // A modal show is recorded in modal.shown; the written boxes keep the export's values over the
    // load's.
    ScreenRegistry::instance().show("frmtorvesan", ShowMode::Modal);
    EXPECT_EQ(modal.shown, QStringList{"frmtorvesan"});
    EXPECT_EQ(box("txtusuario"), "pedro");
    EXPECT_EQ(box("txtnascimento"), "05/06/1970");
    EXPECT_EQ(box("txtficha") + box("txttorvesan"), "88");
    // What the export does not write keeps what it held.
    EXPECT_EQ(box("txtstatus"), "");
    EXPECT_EQ(box("txtregiao"), "");
    EXPECT_EQ(box("txtpastor"), "");
    EXPECT_EQ(box("txtcep"), "_____-___");
    EXPECT_EQ(box("txtdataadmissao"), "__/__/____");
}

TEST_F(TorvesanTest, APrefillNotShownWaitsForTheNextOpeningAndFecharEmptiesTheScreen)
{
    setScreenBoxText("frmtorvesan", "txtnome", "JOÃO DA SILVA");
    // The prefill is written before the screen opens; pressing Picture11 shows that same loaded
    // screen.
    setScreenBoxText("frmtorvesan", "txtusuario", "pedro");
    pressPicture11();
    abrir();
    ASSERT_TRUE(tela->isVisible());
    EXPECT_EQ(box("txtnome"), "JOÃO DA SILVA");
    EXPECT_EQ(box("txtusuario"), "pedro");

    ASSERT_TRUE(tela->Toolbar1->press("Fechar"));
    // Fechar unloads the screen, so the next open starts empty and puts the logged-in user back in
    // txtusuario.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmtorvesan"));
    pressPicture11();
    abrir();
    EXPECT_EQ(box("txtnome"), "");
    EXPECT_EQ(box("txtusuario"), "maria");
}

} // namespace

// On a display of 1366×768 each mark box stands right after its caption, not at the far end of the
// caption's room beside the next one.
TEST_F(TorvesanTest, EachMarkStandsBesideItsCaption)
{
    // Limits the available screen area to 1366×768 before the screen is laid out.
    setAvailableArea({0, 0, 1366, 768});
    ScreenRegistry::instance().show("frmtorvesan", ShowMode::Modeless);
    abrir();
    // Posted layout requests are handled first, so the geometry measured below is final.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    QStringList apart;
    for (const char* marca :
         {"txtpastor", "txtevangelista", "txtsolteiro", "txtcasado", "txtviuvo", "txtdivorciado", "txtbrasileira",
          "txtestrangeira", "txt1ano", "txtbacharel", "txtprimaria", "txtsuperior", "txtres", "txtendcaixa"}) {
        QWidget* caixa = findBox(tela, marca);
        QLabel* rotulo = captionOf(caixa);
        ASSERT_NE(rotulo, nullptr) << marca;
        // The x, in screen coordinates, where the caption's text ends: its contents' left edge
        // plus the width of its text.
        const int letras = rotulo->mapTo(tela, QPoint(rotulo->contentsRect().left(), 0)).x() +
                           rotulo->fontMetrics().horizontalAdvance(rotulo->text());
        const int vao = caixa->mapTo(tela, QPoint()).x() - letras;
        // A gap wider than three spaces in the caption's font counts the box as apart from its
        // caption.
        if (vao > 3 * rotulo->fontMetrics().horizontalAdvance(' '))
            apart << QString("%1 \"%2\": %3 px").arg(marca, rotulo->text()).arg(vao);
    }
    EXPECT_EQ(apart, QStringList{});
    // Restores the default available area for later tests.
    setAvailableArea({});
}
