/*
 * Checks that windows, dialogs and toolbars fit a fixed available area and keep their own look
 * over painted screens, and that the toolkit's and file dialogs' texts read in Brazilian
 * Portuguese. Each WindowsTest sets the same 1366×728 area before its test and clears it
 * afterwards, so placements can be checked against kArea. Modal dialogs are driven from inside
 * their own loops: a zero-delay or repeating timer callback reads the open dialog, then closes or
 * answers it so the blocking call returns. The test prompter or modal runner is taken out for the
 * real dialog and put back after the call.
 */
#include "common/shared.h"
#include "platform/db/database.h"
#include "platform/os/toolkittexts.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>

using namespace orv;
using namespace orv::test;

namespace {

// The available area of a 1366×768 display with a task bar, for every test here.
class WindowsTest : public OrvelaTest {
protected:
    // The base setup runs first and the area is set after it, so every placement in a test sees
    // the same area; TearDown undoes this in the reverse order.
    void SetUp() override
    {
        OrvelaTest::SetUp();
        setAvailableArea(kArea);
    }
    void TearDown() override
    {
        // An empty rectangle is passed before the base teardown, so the next test does not inherit
        // this area.
        setAvailableArea({});
        OrvelaTest::TearDown();
    }
    // 768 pixels of display height less a 40-pixel task bar give the 728 rows used here.
    static constexpr QRect kArea{0, 0, 1366, 728};
};

// A window whose controls need w × h pixels at least.
QWidget* janelaCom(int w, int h)
{
    // The caller owns the returned window. Its minimum size comes from the label's minimum through
    // the layout, so a window asked to be smaller than that cannot shrink below w × h.
    auto* janela = new QWidget(nullptr, Qt::Window);
    auto* box = new QVBoxLayout(janela);
    auto* conteudo = new QLabel("conteúdo", janela);
    // The object name lets a test find the label again after placement has moved it inside a
    // scroll area.
    conteudo->setObjectName("conteudo");
    conteudo->setMinimumSize(w, h);
    box->addWidget(conteudo);
    return janela;
}

// The list of the file dialog now on view, once it has read at least `linhas` entries (or after 20 s).
QTreeView* listaLida(QFileDialog* dialogo, int linhas)
{
    // If the dialog has no child named "treeView", nullptr is returned and the callers' ASSERT
    // fails.
    auto* lista = dialogo->findChild<QTreeView*>("treeView");
    if (!lista) return nullptr;
    QElapsedTimer relogio;
    relogio.start();
    // The listing fills in while events are processed, so events are pumped in 50 ms slices until
    // the root has `linhas` rows or 20 000 ms pass. The list is returned either way, and a short
    // listing shows up in the callers' comparisons.
    while (lista->model()->rowCount(lista->rootIndex()) < linhas && relogio.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // One more pass applies any updates still queued when the count was reached.
    QApplication::processEvents();
    return lista;
}

} // namespace

TEST_F(WindowsTest, AMessageOverAPaintedScreenKeepsTheNormalDialogColours)
{
    // A screen painted as the member register paints itself: banded background, white labels.
    Screen tela("Frmmembros", "Cadastro de Membros");
    // Labels are styled white here. The message box must not pick up this style, which the checks
    // against the application palette confirm.
    tela.setStyleSheet("QLabel { color: white; } QPushButton { color: white; background: black; }");
    new QLabel("Nome:", &tela);
    tela.resize(808, 610);
    PintaFundo(&tela);
    tela.move(100, 50);
    tela.show();
    // The screen must be the active window, since the message box is expected to be centred on the
    // screen that asked.
    QApplication::setActiveWindow(&tela);
    ASSERT_EQ(QApplication::activeWindow(), &tela);

    Prompter::install(nullptr); // the real message box
    const QPalette normal = QApplication::palette();
    QColor texto, fundo, textoBotao;
    QString padrao;
    QRect lugar;
    bool fundoLiso = false;
    // The zero-delay callback runs once MsgBox's modal loop is running. It reads the box's
    // colours, default button and geometry, then clicks No, which ends the loop so MsgBox returns
    // AnswerNo.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        label->ensurePolished();
        QAbstractButton* sim = box->button(QMessageBox::Yes);
        ASSERT_NE(sim, nullptr);
        sim->ensurePolished();
        texto = label->palette().color(QPalette::WindowText);
        fundo = box->palette().color(QPalette::Window);
        // A null texture image means the window brush is a plain colour, not a painted image
        // carried over from the screen.
        fundoLiso = box->palette().brush(QPalette::Window).textureImage().isNull();
        textoBotao = sim->palette().color(QPalette::ButtonText);
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isDefault()) padrao = b->text();
        lugar = box->geometry();
        box->button(QMessageBox::No)->click();
    });
    const int resposta = MsgBox("Confirma a Exclusão do Registro !!!", Buttons::YesNo, Icon::Question, "VovedOzarev");
    // The test prompter is put back before the checks, so a failed expectation does not leave the
    // real message box installed.
    Prompter::install(&prompter);

    EXPECT_EQ(resposta, AnswerNo);
    EXPECT_EQ(texto, normal.color(QPalette::WindowText));
    EXPECT_NE(texto, QColor(Qt::white));
    EXPECT_EQ(fundo, normal.color(QPalette::Window));
    EXPECT_TRUE(fundoLiso);
    EXPECT_EQ(textoBotao, normal.color(QPalette::ButtonText));
    // The legacy message box's default: its first button.
    EXPECT_EQ(padrao, "Sim");
    // Centred on the screen that asked, within the available area.
    EXPECT_TRUE(kArea.contains(lugar));
    // Centring is checked against the screen's frame centre, within 20 px on each axis.
    EXPECT_LE(qAbs(lugar.center().x() - tela.frameGeometry().center().x()), 20);
    EXPECT_LE(qAbs(lugar.center().y() - tela.frameGeometry().center().y()), 20);
}

TEST_F(WindowsTest, WindowsOpenCentredOnTheirOpenerWithinTheAvailableArea)
{
    // The opener is 600×400 at (300, 100), well inside the 1366×728 area.
    std::unique_ptr<QWidget> abridor(janelaCom(600, 400));
    abridor->resize(600, 400);
    abridor->move(300, 100);
    abridor->show();
    // Placed, then shown where it was placed.
    auto abrir = [](QWidget* w, QWidget* opener) {
        // Placement happens before show, so the frame geometry returned reflects where placeWindow
        // put the window.
        placeWindow(w, opener);
        w->show();
        return w->frameGeometry();
    };

    // Centred on its opener.
    std::unique_ptr<QWidget> pequena(janelaCom(200, 100));
    QRect lugar = abrir(pequena.get(), abridor.get());
    EXPECT_LE(qAbs(lugar.center().x() - abridor->frameGeometry().center().x()), 20);
    EXPECT_LE(qAbs(lugar.center().y() - abridor->frameGeometry().center().y()), 20);
    pequena->hide();

    // An opener at the edge: the window is pushed back inside.
    abridor->move(1200, 650);
    EXPECT_TRUE(kArea.contains(abrir(pequena.get(), abridor.get())));

    // No opener: the middle of the area.
    std::unique_ptr<QWidget> sozinha(janelaCom(300, 200));
    lugar = abrir(sozinha.get(), nullptr);
    EXPECT_LE(qAbs(lugar.center().x() - kArea.center().x()), 20);
    EXPECT_TRUE(kArea.contains(lugar));

    // Asked for more than the area: shrunk, the controls kept whole.
    std::unique_ptr<QWidget> grande(janelaCom(300, 200));
    // 1000 rows exceed the 728 available, but the controls need only 300×200. The window can
    // shrink to fit, so no scroll area is added.
    grande->resize(900, 1000);
    EXPECT_TRUE(kArea.contains(abrir(grande.get(), nullptr)));
    EXPECT_EQ(grande->findChild<QScrollArea*>(), nullptr); // it could shrink: nothing scrolls

    // Controls larger than the area: the window fits and its contents scroll.
    std::unique_ptr<QWidget> enorme(janelaCom(1500, 900));
    // At 1500×900 the controls exceed the area both ways, so the content is wrapped in a scroll
    // area. The scroll widget keeps a minimum width of 1500 or more, so the controls stay whole.
    EXPECT_TRUE(kArea.contains(abrir(enorme.get(), abridor.get())));
    auto* rolagem = enorme->findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    EXPECT_TRUE(rolagem->isAncestorOf(enorme->findChild<QLabel*>("conteudo")));
    EXPECT_GE(rolagem->widget()->minimumSizeHint().width(), 1500);
}

TEST_F(WindowsTest, ScreensShownThroughTheRegistryArePlacedModalOrNot)
{
    auto& registro = ScreenRegistry::instance();
    // Both names get a factory that builds a 1500×900 screen, too large for the area, so placement
    // must fit it and add scrolling.
    for (const char* nome : {"telaSemModo", "telaModal"})
        registro.overrideFactory(nome, [nome] {
            auto* tela = new Screen(nome, nome);
            auto* box = new QVBoxLayout(tela);
            auto* conteudo = new QLabel("conteúdo", tela);
            conteudo->setMinimumSize(1500, 900);
            box->addWidget(conteudo);
            return tela;
        });
    // The modeless show returns at once, so the loaded screen can be checked straight away.
    registro.show("telaSemModo", ShowMode::Modeless);
    QWidget* semModo = registro.loaded("telaSemModo");
    EXPECT_TRUE(kArea.contains(semModo->frameGeometry()));
    EXPECT_NE(semModo->findChild<QScrollArea*>(), nullptr);

    // The modal show blocks until the screen closes. The zero-delay callback measures the screen
    // from inside that loop and closes it, and the test runner is put back afterwards.
    ModalRunner::install(nullptr); // the real modal show, ended from inside its loop
    QRect lugar;
    QTimer::singleShot(0, [&] {
        QWidget* modal = registro.loaded("telaModal");
        lugar = modal->frameGeometry();
        modal->close();
    });
    registro.show("telaModal", ShowMode::Modal);
    ModalRunner::install(&modal);
    // A non-empty rectangle shows the callback ran while the modal screen was up.
    EXPECT_FALSE(lugar.isEmpty());
    EXPECT_TRUE(kArea.contains(lugar));
}

TEST_F(WindowsTest, EveryKeyOfARegisterToolbarStaysInSight)
{
    const QStringList teclas = {"Novo",        "Proximo",   "Anterior",  "Localiza",  "Salvar",
                                "Excluir",     "Alterar",   "Carteira",  "Carteira2", "Carta",
                                "Certificado", "Historico", "Relatorio", "Exportar",  "Fechar"};
    // The widths are the full display, the member register's 808 and a narrow 400, each with all
    // fifteen keys.
    for (int largura : {1366, 808, 400}) {
        SCOPED_TRACE(largura);
        QWidget janela;
        PintaFundo(&janela); // the member register paints its background
        auto* box = new QVBoxLayout(&janela);
        auto* barra = new KeyToolbar(&janela);
        for (const QString& t : teclas) barra->addKey(t);
        barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
        box->addWidget(barra);
        box->addStretch(1);
        janela.resize(largura, 600);
        janela.show();
        QApplication::processEvents();
        // At every width the toolbar fits the window, and each key is visible and lies wholly
        // inside the toolbar's rectangle.
        EXPECT_LE(barra->width(), largura);
        for (const QString& t : teclas) {
            QToolButton* b = barra->button(t);
            ASSERT_NE(b, nullptr) << t.toStdString();
            EXPECT_TRUE(b->isVisible()) << t.toStdString();
            EXPECT_TRUE(barra->rect().contains(b->geometry())) << t.toStdString();
        }
        // press must find and trigger the last key even at the narrowest width.
        EXPECT_TRUE(barra->press("Fechar"));
        // The keys stand on a plain toolbar, not on the painted background.
        EXPECT_TRUE(barra->autoFillBackground());
        // The toolbar fills its own background with the application's window colour and no
        // texture, so the keys do not sit on the painted background.
        EXPECT_EQ(barra->palette().brush(QPalette::Window).color(), QApplication::palette().color(QPalette::Window));
        EXPECT_TRUE(barra->palette().brush(QPalette::Window).textureImage().isNull());
    }
}

TEST(ToolkitTexts, QtsOwnTextsComeOutInBrazilianPortuguese)
{
    // A null translator means the pt_BR file could not be loaded, and the test is skipped rather
    // than failed.
    QTranslator* t = loadToolkitTranslation();
    if (!t) GTEST_SKIP() << "Qt's pt_BR translation is not installed (qt6-translations-l10n)";
    QDialogButtonBox botoes(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    // The '&' mnemonic marker is removed so only the visible words are compared.
    const QString cancelar = botoes.button(QDialogButtonBox::Cancel)->text().remove('&');
    const QString salvar = botoes.button(QDialogButtonBox::Save)->text().remove('&');
    // The translator is removed and deleted before the checks, so later tests see untranslated
    // toolkit texts whatever the result.
    QCoreApplication::removeTranslator(t);
    delete t;
    EXPECT_EQ(cancelar, "Cancelar");
    EXPECT_EQ(salvar, "Salvar");
}

TEST_F(WindowsTest, AWindowThatGrowsStaysWithinTheAvailableArea)
{
    // Placed, then moved low by the user; a part shown below makes it grow.
    std::unique_ptr<QWidget> janela(janelaCom(400, 200));
    // The extra part starts hidden, so placement sizes the window for the 400×200 label alone.
    auto* abaixo = new QLabel("grade", janela.get());
    abaixo->setMinimumSize(400, 300);
    abaixo->hide();
    janela->layout()->addWidget(abaixo);
    placeWindow(janela.get(), nullptr);
    janela->show();
    // The window is moved down to y = 400. Once it grows by at least 300 rows, its bottom would
    // pass 728 unless it is brought back inside.
    janela->move(janela->x(), 400);
    QApplication::processEvents();
    abaixo->show();
    QApplication::processEvents();
    // 200 + 300 for the two labels' minimums give the height of at least 500.
    EXPECT_GE(janela->height(), 500);
    EXPECT_TRUE(kArea.contains(janela->frameGeometry()));
    EXPECT_EQ(janela->findChild<QScrollArea*>(), nullptr);

    // Grown past the area's height: it stays within and its contents scroll.
    abaixo->setMinimumSize(400, 900);
    QApplication::processEvents();
    EXPECT_TRUE(kArea.contains(janela->frameGeometry()));
    auto* rolagem = janela->findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    EXPECT_TRUE(rolagem->isAncestorOf(abaixo));
}

// On a system set to C.UTF-8, as the tests run, the file dialog reads Brazilian: its columns,
// sizes, dates and types (told by the name), its captions and buttons.
TEST_F(WindowsTest, TheFileDialogReadsBrazilianOnASystemSetToC)
{
    // The folder gets a subfolder, a 1536-byte JPG and a 10-byte file without an extension: three
    // entries, hence the wait for three rows.
    const QDir pasta(QDir(dataRoot()).filePath("extratos"));
    ASSERT_TRUE(pasta.mkpath("Fotos"));
    const auto arquivo = [&](const QString& nome, qsizetype tamanho) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'x'));
    };
    arquivo("retrato.jpg", 1536);
    arquivo("leiame", 10);
    const auto quando = [&](const QString& nome) {
        // Dates are formatted the same way as the expected column values, so the check does not
        // depend on when the files were written.
        return QFileInfo(pasta.filePath(nome)).lastModified().toString("dd/MM/yyyy HH:mm");
    };

    Prompter::install(nullptr); // the real dialog
    QMap<QString, QStringList> linhas;
    QStringList cabecalho, textos;
    QString inicio;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        inicio = dialogo->directory().absolutePath();
        auto* arvore = listaLida(dialogo, 3);
        ASSERT_NE(arvore, nullptr);
        QAbstractItemModel* m = arvore->model();
        // Header titles are read for every column. Each row is keyed by its name in column 0 and
        // keeps columns 1 onward as size, type and date.
        for (int c = 0; c < m->columnCount(arvore->rootIndex()); ++c)
            cabecalho << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(arvore->rootIndex()); ++r) {
            QStringList colunas;
            for (int c = 1; c < m->columnCount(arvore->rootIndex()); ++c)
                colunas << m->index(r, c, arvore->rootIndex()).data().toString();
            linhas.insert(m->index(r, 0, arvore->rootIndex()).data().toString(), colunas);
        }
        // Labels, button texts, tooltips, combo items and sidebar entries are gathered in
        // findChildren order. Empty strings are removed before comparing.
        for (QLabel* l : dialogo->findChildren<QLabel*>()) textos << l->text();
        for (QAbstractButton* b : dialogo->findChildren<QAbstractButton*>()) textos << b->text() << b->toolTip();
        for (QComboBox* c : dialogo->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i) textos << c->itemText(i);
        if (auto* lado = dialogo->findChild<QAbstractItemView*>("sidebar"))
            for (int r = 0; r < lado->model()->rowCount(); ++r) textos << lado->model()->index(r, 0).data().toString();
        dialogo->reject();
    });
    Prompter::current().openFile("Extrato Bancário", pasta.path(), "Todos (*)");
    Prompter::install(&prompter);

    EXPECT_EQ(inicio, pasta.path());
    EXPECT_EQ(cabecalho, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
    EXPECT_EQ(linhas.value("Fotos"), (QStringList{"", "Pasta", quando("Fotos")}));
    // 1536 bytes are 1.5 × 1024, shown with a decimal comma as "1,5 kB".
    EXPECT_EQ(linhas.value("retrato.jpg"), (QStringList{"1,5 kB", "Arquivo JPG", quando("retrato.jpg")}));
    EXPECT_EQ(linhas.value("leiame"), (QStringList{"10 bytes", "Arquivo", quando("leiame")}));
    textos.removeAll(QString());
    EXPECT_EQ(textos, (QStringList{"Procurar em:", "&Nome do arquivo:", "Arquivos do tipo:", "Voltar", "Avançar",
                                   "Pasta superior", "Criar nova pasta", "Exibição em lista", "Exibição detalhada",
                                   "&Abrir", "Cancelar", pasta.path(), "Todos (*)", "Computador",
                                   QFileInfo(QDir::homePath()).fileName(), QFileInfo(outputDir()).fileName()}));
}

// "Salvar como PDF" of a user whose home is the root: the output folder with its PDFs, and no
// folder named "/" beside the list.
TEST_F(WindowsTest, TheSaveDialogShowsThePdfsOfTheOutputFolderAndNoFolderNamedSlash)
{
    // Two PDF names differ in the case of their extension, and a text file is added beside them.
    // The "*.pdf" filter must list both PDFs and not the text file.
    const QDir saida(outputDir());
    for (const char* nome : {"RelLanc.pdf", "Caixasoma.PDF", "nota.txt"}) {
        QFile f(saida.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    // HOME is saved, set to the root for the dialog, and restored after the test prompter is put
    // back.
    const QByteArray casa = qgetenv("HOME");
    qputenv("HOME", "/");
    Prompter::install(nullptr); // the real dialog
    QString inicio;
    QStringList arquivos, lugares;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        inicio = dialogo->directory().absolutePath();
        auto* lista = listaLida(dialogo, 2);
        ASSERT_NE(lista, nullptr);
        QAbstractItemModel* m = lista->model();
        for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r)
            arquivos << m->index(r, 0, lista->rootIndex()).data().toString();
        if (auto* lado = dialogo->findChild<QAbstractItemView*>("sidebar"))
            for (int r = 0; r < lado->model()->rowCount(); ++r) lugares << lado->model()->index(r, 0).data().toString();
        dialogo->reject();
    });
    Prompter::current().saveFile("Salvar como PDF", saida.filePath("RelLanc.pdf"), "PDF (*.pdf)");
    Prompter::install(&prompter);
    qputenv("HOME", casa);

    EXPECT_EQ(inicio, saida.absolutePath());
    arquivos.sort();
    EXPECT_EQ(arquivos, (QStringList{"Caixasoma.PDF", "RelLanc.pdf"}));
    // The sidebar lists only "Computador" and the output folder; nothing is named "/" for a home
    // at the root.
    EXPECT_EQ(lugares, (QStringList{"Computador", saida.dirName()}));
}

// A dialog asked to open in the data folder opens in the user's home instead; a data file typed into
// it is refused, and the dialog comes back.
TEST_F(WindowsTest, AFileDialogNeitherStartsInTheDataFolderNorTakesADataFile)
{
    ORVELA_SQLITE_ONLY();
    // The main data file is opened so the dialog must treat it as in use.
    db::open(DataFile::Main); // in use
    const QString dados = dataFilePath(DataFile::Main);
    Prompter::install(nullptr); // the real dialogs
    QStringList inicios, mensagens;
    // A repeating 20 ms timer is used because a dialog, a message box and a second dialog appear
    // in turn. The "visto" property makes each window be handled once.
    QTimer passo;
    QObject::connect(&passo, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || janela->property("visto").toBool()) return;
        janela->setProperty("visto", true);
        if (auto* dialogo = qobject_cast<QFileDialog*>(janela)) {
            inicios << dialogo->directory().absolutePath();
            // The second dialog is rejected, which ends openFile with an empty result.
            if (inicios.size() > 1) return dialogo->reject();
            auto* nome = dialogo->findChild<QLineEdit*>("fileNameEdit");
            nome->setFocus();
            // The data file's full path is typed and Return is pressed. The refusal shows a
            // message box, which is accepted, and the dialog then comes back.
            nome->setText(dados);
            userKey(dialogo, Qt::Key_Return);
        } else if (auto* caixa = qobject_cast<QMessageBox*>(janela)) {
            mensagens << caixa->text();
            caixa->accept();
        }
    });
    passo.start(20);
    const QString escolhido = Prompter::current().openFile("Extrato Bancário", dataRoot(), "Todos (*)");
    Prompter::install(&prompter);

    EXPECT_EQ(escolhido, "");
    // Both dialogs start in the home folder, though the data root was asked for.
    EXPECT_EQ(inicios, (QStringList{QDir::homePath(), QDir::homePath()}));
    EXPECT_EQ(mensagens, QStringList{"O arquivo " + QDir::toNativeSeparators(dados) +
                                     " é um arquivo de dados do programa, em uso, e não pode ser usado aqui. "
                                     "Escolha outro arquivo."});
}
