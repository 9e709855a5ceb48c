#include "members/frmhistoricomembros.h"
#include "members/listasdados.h"
#include "common/trataerro.h"
#include "membrostest.h"
#include "platform/ui/placement.h"
#include "platform/os/legacypaths.h"
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {
class HistoricoTest : public MembrosTest {
protected:
    void SetUp() override
    {
        MembrosTest::SetUp();
        addMembro(1, "MARIA SILVA", {{"registro", "MEMBRO"}, {"obs", "Veio de outra igreja"}});
        addMembro(2, "ANA DA SILVA");
        addMembro(3, "JOSÉ SANTOS");
    }
    FrmHistoricoMembros* abrirHist() { return hist = screenAs<FrmHistoricoMembros>("frmhistoricomembros"); }
    QStringList nomes() const
    {
        const auto* m = hist->DBGrid1->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 3).data().toString();
        return out;
    }
    // A file in the test's folder.
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString p = QDir(dataRoot()).filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    static QByteArray imagem(const char* formato)
    {
        QImage img(30, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, formato);
        return b;
    }
    QByteArray fotoGuardada(qint64 sistema)
    {
        return db::scalar(DataFile::Main, "SELECT foto FROM membros WHERE Sistema = ?", {sistema}).toByteArray();
    }
    FrmHistoricoMembros* hist = nullptr;
};

// The process holding a lock on the file that a write lock would meet (0: none), asked as another
// program asks before it takes the file over.
qint64 donoDaTrava(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR);
    if (fd < 0) return -1;
    struct flock trava = {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    const int r = ::fcntl(fd, F_GETLK, &trava);
    ::close(fd);
    return r == 0 && trava.l_type != F_UNLCK ? trava.l_pid : 0;
}

// Another program on the data of the test that starts it (see below).
class OutroPrograma : public OrvelaTest {};
} // namespace

// Run only as a child of the test below: says who holds the data files' locks, then stores a member.
TEST_F(OutroPrograma, DISABLED_OlhaAsTravasEGravaUmMembro)
{
    for (const DataFile f : {DataFile::Main, DataFile::Users})
        for (const QString& fim : {"", "-shm"})
            std::printf("%s\t%lld\n", qPrintable(dataFileName(f) + fim), donoDaTrava(dataFilePath(f) + fim));
    db::execute(DataFile::Main, "INSERT INTO membros (Sistema, Ficha, nome) SELECT MAX(Sistema) + 1, MAX(Sistema) + 1, "
                                "'OUTRO PROGRAMA ' || (MAX(Sistema) + 1) FROM membros");
}

TEST_F(HistoricoTest, OpensOnEveryMemberByNameAndSearchesAnywhereInTheName)
{
    abrirHist();
    const auto* m = hist->DBGrid1->model();
    ASSERT_EQ(m->columnCount(), 27);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "sistema");
    EXPECT_EQ(m->headerData(26, Qt::Horizontal).toString(), "validade");
    EXPECT_EQ(nomes(), (QStringList{"ANA DA SILVA", "JOSÉ SANTOS", "MARIA SILVA"}));

    // In stored order; the text is taken literally.
    for (const auto& [texto, esperado] : {std::pair<QString, QStringList>{"silva", {"MARIA SILVA", "ANA DA SILVA"}},
                                          {"jose", {"JOSÉ SANTOS"}},
                                          {"%", {}},
                                          {"A'S", {}}}) {
        hist->txtlocaliza->setText(texto);
        hist->cmdOK->click();
        EXPECT_EQ(nomes(), esperado) << texto.toStdString();
    }
    EXPECT_TRUE(prompter.calls.empty());
    hist->cmdnovo->click();
    EXPECT_EQ(hist->txtlocaliza->text(), "");
    EXPECT_EQ(nomes().size(), 3);
}

TEST_F(HistoricoTest, AChosenMemberFillsTheLabelsAndPrintsItsSheet)
{
    abrirHist();
    // Before any choice the sheet is every member's.
    hist->cmdimprimir->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\RelhistoricoMembros.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "");

    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(2, 0));
    EXPECT_EQ(hist->TXTREGISTRO->text(), "MEMBRO");
    EXPECT_EQ(hist->txtficha->text(), "1");
    EXPECT_EQ(hist->TXTNOME->text(), "MARIA SILVA");
    EXPECT_EQ(hist->txtobs->text(), "Veio de outra igreja");
    hist->cmdimprimir->click();
    EXPECT_EQ(reports.runs[1].selectionFormula, "{membros.sistema}=1");
    hist->Command2->click();
    EXPECT_EQ(reports.runs[2].reportFile, "C:\\orvelarel\\RelhistoricoMembrosBranco.rpt");
    EXPECT_EQ(reports.runs[2].selectionFormula, "");
}

// A member whose card keeps no number (nothing, the stand-in ".") is still the member chosen: the sheet printed is
// that member's, never every member's nor a refusal of the number.
TEST_F(HistoricoTest, AChosenMemberWhoseCardKeepsNoNumberPrintsItsOwnSheet)
{
    for (const char* ficha : {"", "."}) {
        SCOPED_TRACE(ficha);
        db::execute(DataFile::Main, "UPDATE membros SET Ficha = ? WHERE Sistema = 2", {ficha});
        abrirHist();
        hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(0, 0));
        ASSERT_EQ(hist->TXTNOME->text(), "ANA DA SILVA");
        EXPECT_EQ(hist->txtficha->text(), ficha);
        reports.runs.clear();
        prompter.clear();
        hist->cmdimprimir->click();
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].selectionFormula, "{membros.sistema}=2");
        EXPECT_EQ(prompter.texts(), QStringList{});
        hist->close();
    }
}

TEST_F(HistoricoTest, OnlyAPictureFileWithAnAcceptedEndingBecomesThePhoto)
{
    abrirHist();
    // No member chosen: nowhere to put it.
    hist->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Escolha o membro na lista antes de inserir a foto."});
    EXPECT_TRUE(prompter.calls.back().kind == "message");

    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(0, 0)); // ANA DA SILVA, 2
    const QByteArray jpg = imagem("JPG");
    const QString bom = arquivo("foto.JPG", jpg);
    const QString grande = arquivo("grande.bmp", QByteArray(FrmHistoricoMembros::kMaiorFoto + 1, 'x'));
    // Refused in turn, each followed by a new choice; cancelling ends it.
    const QStringList recusados = {arquivo("foto.jpeg", jpg), arquivo("foto.tiff", imagem("TIFF")),
                                   arquivo("texto.gif", "não é uma imagem"), grande};
    prompter.clear();
    for (const QString& r : recusados) prompter.inputs.push_back(r);
    hist->Command1->click();
    QStringList esperado;
    for (int i = 0; i < recusados.size(); ++i) esperado << "Arquivo inválido.";
    EXPECT_EQ(prompter.texts(), esperado);
    ASSERT_EQ(prompter.calls.size(), 2u * recusados.size() + 1);
    EXPECT_EQ(prompter.calls[0].kind, "open");
    EXPECT_EQ(prompter.calls[0].text, "Abrir Arquivo de Foto");
    EXPECT_EQ(prompter.calls[1].icon, Icon::Information);
    EXPECT_TRUE(fotoGuardada(2).isEmpty());
    EXPECT_TRUE(hist->OLE1->pixmap().isNull());

    prompter.clear();
    prompter.inputs = {bom};
    hist->Command1->click();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(fotoGuardada(2), jpg);
    EXPECT_TRUE(fotoGuardada(1).isEmpty());
    EXPECT_FALSE(hist->OLE1->pixmap().isNull());

    // Another member shows its own (no) photo; coming back shows the stored one.
    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(1, 0));
    EXPECT_TRUE(hist->OLE1->pixmap().isNull());
    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(0, 0));
    EXPECT_FALSE(hist->OLE1->pixmap().isNull());

    // The history sheet carries the photo: pdfimages lists one picture for that member, none for another.
    const auto imagens = [&](const QString& formula) {
        const QString pdf = pdfDoRelatorio("C:\\orvelarel\\RelhistoricoMembros.rpt", formula);
        QProcess p;
        p.start("pdfimages", {"-list", pdf});
        p.waitForFinished();
        // Two heading lines, then a line per picture.
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2;
    };
    EXPECT_EQ(imagens("{membros.sistema}=2"), 1);
    EXPECT_EQ(imagens("{membros.sistema}=1"), 0);
    EXPECT_TRUE(
        textoDoRelatorio("C:\\orvelarel\\RelhistoricoMembros.rpt", "{membros.sistema}=2").contains("ANA DA SILVA"));
}

TEST_F(HistoricoTest, ALongNameIsElidedAndTheWindowKeepsItsSizeAndItsButtonsInSight)
{
    const QString longo = "MARIA " + QString(245, QChar(u'Á')); // as long as the register takes
    addMembro(4, longo);
    const QRect area(0, 0, 1366, 728);
    setAvailableArea(area);
    ScreenRegistry::instance().show("frmhistoricomembros", ShowMode::Modeless);
    abrirHist();
    QApplication::processEvents();
    const QRect antes = hist->frameGeometry();

    // The user picks the member with the long name from the list.
    QAbstractItemModel* lista = hist->DBGrid1->model();
    const QModelIndexList achados = lista->match(lista->index(0, 3), Qt::DisplayRole, longo, 1, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    const QModelIndex linha = achados.first();
    const QPointF onde = hist->DBGrid1->visualRect(linha).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clique(t, onde, hist->DBGrid1->viewport()->mapToGlobal(onde), Qt::LeftButton,
                           t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hist->DBGrid1->viewport(), &clique);
    }
    QApplication::processEvents();

    EXPECT_EQ(hist->TXTNOME->text(), longo);
    EXPECT_EQ(hist->frameGeometry(), antes);
    for (QWidget* b : std::initializer_list<QWidget*>{hist->cmdOK, hist->cmdnovo, hist->cmdimprimir, hist->Command2})
        EXPECT_TRUE(hist->rect().contains(QRect(b->mapTo(hist, QPoint()), b->size()))) << b->objectName().toStdString();
    setAvailableArea({});
}

// The photo's file dialog, taken to the data folder, lists its files and tells their types: the
// program keeps its locks on the data files while it is up and after (without them, another program
// takes the files for its own and removes the log under this one), and what another program stores
// meanwhile shows here.
TEST_F(HistoricoTest, ThePhotoDialogOnTheDataFolderLeavesTheDataFilesLocked)
{
    ORVELA_SQLITE_ONLY();
    abrirHist();
    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(0, 0));
    arquivo("foto.jpg", imagem("JPG"));
    const auto outroPrograma = [] {
        QProcess p;
        p.setProcessEnvironment(sharedDataEnvironment());
        p.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=OutroPrograma.DISABLED_OlhaAsTravasEGravaUmMembro"});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QMap<QString, qint64> donos;
        for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
            const QStringList campos = linha.split('\t');
            if (campos.size() == 2 && campos[0].contains(".db")) donos.insert(campos[0], campos[1].toLongLong());
        }
        return donos;
    };
    const qint64 eu = QCoreApplication::applicationPid();
    const QMap<QString, qint64> nossas = {
        {"orvela.db", eu}, {"orvela.db-shm", eu}, {"vosk.db", eu}, {"vosk.db-shm", eu}};

    Prompter::install(nullptr); // the real dialog
    // Twice: the second time after the first was taken to the data folder, which the toolkit keeps
    // as the last folder visited.
    for (const bool vaiAosDados : {true, false}) {
        SCOPED_TRACE(vaiAosDados ? "levada à pasta de dados" : "aberta outra vez");
        QString inicio, tipo;
        QMap<QString, qint64> durante;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            inicio = dialogo->directory().absolutePath();
            auto* modelo = dialogo->findChild<QFileSystemModel*>("qt_filesystem_model");
            ASSERT_NE(modelo, nullptr);
            if (vaiAosDados) {
                bool listada = false;
                QObject::connect(modelo, &QFileSystemModel::directoryLoaded, dialogo,
                                 [&](const QString& pasta) { listada = listada || QDir(pasta) == QDir(dataRoot()); });
                // The user types the data folder into the name box.
                auto* nome = dialogo->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(nome, nullptr);
                nome->setFocus();
                userTypes(dialogo, dataRoot() + "/");
                userKey(dialogo, Qt::Key_Return);
                QElapsedTimer relogio;
                relogio.start();
                while (!listada && relogio.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
                QApplication::processEvents();
                tipo = modelo->index(QDir(dataRoot()).filePath("foto.jpg"), 2).data().toString();
            }
            durante = outroPrograma();
            userKey(dialogo, Qt::Key_Escape);
        });
        hist->Command1->click();
        EXPECT_EQ(inicio, picturesDir());
        EXPECT_EQ(tipo, vaiAosDados ? "Arquivo JPG" : "");
        EXPECT_EQ(durante, nossas);
    }
    Prompter::install(&prompter);

    EXPECT_EQ(outroPrograma(), nossas);
    EXPECT_TRUE(fotoGuardada(2).isEmpty());
    hist->txtlocaliza->setText("outro programa");
    hist->cmdOK->click();
    EXPECT_EQ(nomes(), (QStringList{"OUTRO PROGRAMA 4", "OUTRO PROGRAMA 5", "OUTRO PROGRAMA 6"}));
}

// The history opened from a member being typed, a member chosen there, and the window closed.
TEST_F(HistoricoTest, ClosingTheHistoryLeavesTheMemberScreenAsItWas)
{
    abrir()->show();
    QApplication::setActiveWindow(tela);
    typeText(findBox(tela, "TXTNOME"), "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    typeText(findBox(tela, "txtendereco"), "RUA DAS FLORES, 123");
    typeText(findBox(tela, "txtfone"), "(11) 5555-1234");
    const QMap<QString, QString> antes = boxTexts(tela);
    modal.on("frmhistoricomembros", [](QWidget* w) {
        auto* h = qobject_cast<FrmHistoricoMembros*>(w);
        QApplication::setActiveWindow(h);
        h->DBGrid1->setCurrentIndex(h->DBGrid1->model()->index(1, 0));
        h->close();
    });
    press("Historico");
    EXPECT_EQ(modal.shown, QStringList{"frmhistoricomembros"});
    QApplication::setActiveWindow(tela);
    QApplication::processEvents();
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
}

// The photo the box shows is what the member's row must still hold when a new one is stored: another
// workstation's photo, or its deletion of the member, after this screen showed the member is not written
// over; the box then shows what is stored, and a second try stores it. A change of the member's other
// fields is no obstacle.
TEST_F(HistoricoTest, APhotoIsNotStoredOverAnotherWorkstationsPhotoOrDeletion)
{
    const QByteArray dela = imagem("PNG");
    const QByteArray nossa = imagem("JPG");
    const QString arquivoNosso = arquivo("nossa.jpg", nossa);
    db::execute(DataFile::Main, "UPDATE membros SET foto = ? WHERE Sistema = 3", {dela});
    const QString kAlterado = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo "
                              "para ver a alteração antes de alterar.";
    const QString kExcluido = "Este registro foi excluído em outra estação depois que foi aberto aqui; ele não existe "
                              "mais.";
    const struct {
        const char* outra;
        QStringList textos;
        QByteArray guardada;
    } casos[] = {
        {"UPDATE membros SET foto = (SELECT foto FROM membros WHERE Sistema = 3) WHERE Sistema = 2", {kAlterado}, dela},
        {"UPDATE membros SET nome = 'ANA DA SILVA SOUZA', fone = '1111' WHERE Sistema = 2", {}, nossa},
        {"DELETE FROM membros WHERE Sistema = 2", {kExcluido}, {}},
    };
    abrirHist();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outra);
        db::execute(DataFile::Main, "DELETE FROM membros WHERE Sistema = 2");
        addMembro(2, "ANA DA SILVA");
        hist->cmdnovo->click();
        hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(1, 0));
        hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(0, 0)); // ANA DA SILVA, no photo
        ASSERT_EQ(hist->txtficha->text(), "2");
        otherWorkstationExec(DataFile::Main, c.outra);
        prompter.clear();
        prompter.inputs = {arquivoNosso};
        hist->Command1->click();
        EXPECT_EQ(prompter.texts(), c.textos);
        EXPECT_EQ(fotoGuardada(2), c.guardada);
        EXPECT_EQ(hist->OLE1->pixmap().isNull(), c.guardada.isEmpty());
    }
    EXPECT_EQ(fotoGuardada(3), dela);

    // Shown the other workstation's photo, the user stores over it knowingly.
    db::execute(DataFile::Main, "DELETE FROM membros WHERE Sistema = 2");
    addMembro(2, "ANA DA SILVA");
    hist->cmdnovo->click();
    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(1, 0));
    hist->DBGrid1->setCurrentIndex(hist->DBGrid1->model()->index(0, 0));
    otherWorkstationExec(DataFile::Main,
                         "UPDATE membros SET foto = (SELECT foto FROM membros WHERE Sistema = 3) WHERE Sistema = 2");
    for (const QStringList& textos : {QStringList{kAlterado}, QStringList{}}) {
        prompter.clear();
        prompter.inputs = {arquivoNosso};
        hist->Command1->click();
        EXPECT_EQ(prompter.texts(), textos);
    }
    EXPECT_EQ(fotoGuardada(2), nossa);
}
