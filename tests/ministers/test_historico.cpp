/*
 * Tests the pastors' history screen, which lists the ministers' rows from a paged query, narrows
 * them by a typed part of the name, shows the chosen row in four labels, stores a photo on the
 * chosen card and prints two sheets. The fixture opens the screen through the registry, keeps it
 * in h and reads its query, labels and picture box. Helpers write picture and text files under the
 * data root, and the file dialog is fed those paths through the prompter's queued inputs, an empty
 * input acting as a cancel. Each test adds its rows before opening the screen.
 */
#include "ministers/frmhistoricopastor.h"
#include "obreirostest.h"
#include "platform/os/settings.h"
#include "platform/ui/pagedquery.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace orv::test {

namespace {

// Every helper reads h, which stays null until abrirHist has run, so each test opens the screen
// before using any of them.
class HistoricoTest : public ObreirosTest {
protected:
    // The photo test calls this again after closing the screen, to see what a fresh opening shows.
    FrmHistoricoPastor* abrirHist()
    {
        h = screenAs<FrmHistoricoPastor>("frmhistoricopastor");
        h->show();
        return h;
    }
    QStringList nomes()
    {
        QStringList out;
        while (h->consulta->canFetchMore({})) h->consulta->fetchMore({});
        // Column 3 holds the name here, as the first test's expected lists show.
        for (int r = 0; r < h->consulta->rowCount(); ++r) out << h->consulta->valueAt(r, 3).toString();
        return out;
    }
    void buscar(const QString& texto)
    {
        h->txtlocaliza->setText(texto);
        h->cmdok->click();
    }
    QStringList rotulos()
    {
        // The labels come in the order registration, card number, name, notes, so rotulos()[2] is
        // always the name.
        return {h->txtregistro->text(), h->txtficha->text(), h->txtnome->text(), h->txtobs->text()};
    }
    // A photo counts as shown only when the picture box holds a non-null pixmap.
    bool temFoto() { return !h->OLE1->pixmap().isNull(); }
    // A picture file of that size.
    QString imagem(const QString& nome, int largura, int altura, const char* formato = "JPG")
    {
        // Only the size and the written format matter to the photo checks, so a plain fill will
        // do.
        QImage i(largura, altura, QImage::Format_RGB32);
        i.fill(Qt::darkGreen);
        const QString caminho = dataRoot() + "/" + nome;
        // With formato given, QImage::save writes that format whatever the extension, so a file's
        // name and contents can be set apart.
        EXPECT_TRUE(i.save(caminho, formato));
        return caminho;
    }
    QString texto(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = dataRoot() + "/" + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Raw bytes under a picture name make the screen judge the file by its contents; an empty
        // conteudo gives an empty file.
        f.write(conteudo);
        return caminho;
    }
    QByteArray fotoDe(const QString& ficha)
    {
        // A NULL foto comes back as an empty array, which the tests read as no photo.
        return db::scalar(DataFile::Main, "SELECT foto FROM obreiros WHERE Ficha = ?", {ficha}).toByteArray();
    }
    FrmHistoricoPastor* h = nullptr;
};

} // namespace

TEST_F(HistoricoTest, OpeningListsEveryRowInStoredOrderAndTheSearchesFindByPartOfTheName)
{
    addObreiro(3, "JOSE SILVA", {{"registro", "PASTOR"}, {"obs", "Consagrado em 1990"}});
    addObreiro(1, "Ana Silva");
    addObreiro(2, "PEDRO SÍLVA");
    addObreiro(4, "BRUNO SOUZA");
    addObreiro(5, "");
    // A row with an empty name and one inserted with only its keys must both still be listed.
    db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha) VALUES (6, '6')");
    abrirHist();
    EXPECT_EQ(h->windowTitle(), " Histórico de Pastores");
    ASSERT_EQ(h->consulta->columnCount(), 46);
    EXPECT_EQ(h->consulta->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "sistema");
    EXPECT_EQ(h->consulta->headerData(40, Qt::Horizontal, Qt::DisplayRole).toString(), "obs");
    EXPECT_EQ(h->consulta->headerData(45, Qt::Horizontal, Qt::DisplayRole).toString(), "torvesan");
    // Insertion order (3, 1, 2, 4, 5, 6) is kept, not card or name order.
    EXPECT_EQ(nomes(), (QStringList{"JOSE SILVA", "Ana Silva", "PEDRO SÍLVA", "BRUNO SOUZA", "", ""}));
    EXPECT_EQ(rotulos(), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(temFoto());
    EXPECT_EQ(h->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Lower-case "silva" also finds "Ana Silva" and "PEDRO SÍLVA", so case and accents do not stop
    // a match.
    buscar("silva");
    EXPECT_EQ(nomes(), (QStringList{"JOSE SILVA", "Ana Silva", "PEDRO SÍLVA"}));
    EXPECT_EQ(h->focusWidget(), h->DBGrid1);

    h->DBGrid1->setCurrentIndex(h->consulta->index(0, 0));
    EXPECT_EQ(rotulos(), (QStringList{"PASTOR", "3", "JOSE SILVA", "Consagrado em 1990"}));

    h->txtlocaliza->setText("souza");
    // The new search clears the box and relists only the named rows, sorted by name, unlike the
    // opening list.
    h->cmdnovo->click();
    EXPECT_EQ(h->txtlocaliza->text(), "");
    EXPECT_EQ(nomes(), (QStringList{"Ana Silva", "BRUNO SOUZA", "JOSE SILVA", "PEDRO SÍLVA"}));
    EXPECT_EQ(h->focusWidget(), h->txtlocaliza);
    // The labels keep the last chosen row.
    EXPECT_EQ(rotulos()[2], "JOSE SILVA");
}

// The search caption reads in the screen's own font, as the buttons beside it do; only the labels
// of the chosen row are Arial. The search box takes a whole name, and "Nova Pesquisa" stands after it.
TEST_F(HistoricoTest, TheSearchCaptionIsInTheScreensFontAndItsBoxTakesAWholeName)
{
    abrirHist();
    auto* legenda = h->findChild<QLabel*>("Label1");
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->text(), "Digite Nome e Tecle ENTER");
    EXPECT_EQ(legenda->font(), h->font());
    EXPECT_EQ(legenda->font(), h->cmdnovo->font());
    for (QLabel* dado : {h->txtregistro, h->txtficha, h->txtnome, h->txtobs}) EXPECT_EQ(dado->font().family(), "Arial");

    const QString nome = "MARIA APARECIDA DE JESUS CONCEIÇÃO";
    // The box must be at least 8 pixels wider than the long name's drawn width.
    EXPECT_GE(h->txtlocaliza->width(), h->txtlocaliza->fontMetrics().horizontalAdvance(nome) + 8);
    EXPECT_GT(h->cmdnovo->x(), h->txtlocaliza->geometry().right());
}

TEST_F(HistoricoTest, SearchTextsAreTakenAsTyped)
{
    addObreiro(1, "D'ÁVILA");
    addObreiro(2, "50% NETO");
    addObreiro(3, "A_B");
    addObreiro(4, "AXB 500");
    abrirHist();
    const struct {
        QString texto;
        QStringList achados;
    } casos[] = {
        {"d'avila", {"D'ÁVILA"}}, {"'", {"D'ÁVILA"}}, {"%", {"50% NETO"}},
        {"_", {"A_B"}},           {"*", {}},          {"", {"D'ÁVILA", "50% NETO", "A_B", "AXB 500"}},
        {QString(2000, 'x'), {}},
    };
    // Quote, % and _ must match only themselves, "*" finds nothing, the empty text finds every
    // row, and 2000 characters find nothing.
    for (const auto& c : casos) {
        buscar(c.texto);
        // Only the first 10 characters name a failing case, which keeps the long one readable.
        EXPECT_EQ(nomes(), c.achados) << c.texto.left(10).toStdString();
    }
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(HistoricoTest, ThePhotoGoesIntoTheChosenRowOnlyAndOnlyAsAPicture)
{
    // Files with a side over 3000 are refused and accepted ones fit 400 on the longer side:
    // 1600x1200 is stored as 400x300 below, while 40x30 stays as it is.
    Settings::instance().set("photo_max_side", "3000");
    Settings::instance().set("photo_stored_side", "400");
    addObreiro(1, "PRIMEIRO");
    addObreiro(42, "ESCOLHIDO");
    abrirHist();
    // With no row chosen, only the warning appears and no file dialog opens.
    h->AbreFoto();
    EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Ficha."});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    prompter.clear();

    h->DBGrid1->setCurrentIndex(h->consulta->index(1, 0));
    ASSERT_EQ(h->txtficha->text(), "42");
    const QString bom = imagem("foto.JPG", 1600, 1200);
    // Each file is refused for its own reason: a .jpeg name, text under .jpg, an empty file, a
    // cut-off picture, no extension, a 3200-pixel side, a missing path.
    const QStringList ruins = {
        imagem("foto.jpeg", 40, 30),
        texto("texto.jpg", "isto não é uma foto"),
        texto("vazio.gif", ""),
        texto("cortada.jpg",
              [&] {
                  QFile f(bom);
                  f.open(QIODevice::ReadOnly);
                  // The first 600 bytes of the good picture make a file that starts right but ends
                  // short.
                  return f.read(600);
              }()),
        imagem("semextensao", 40, 30),
        imagem("grande.jpg", 3200, 10),
        dataRoot() + "/naoexiste.jpg",
    };
    for (const QString& ruim : ruins) {
        SCOPED_TRACE(ruim.toStdString());
        prompter.clear();
        // The bad path answers the first dialog and the empty answer cancels the second, so a
        // refusal must reopen the dialog rather than end.
        prompter.inputs = {ruim, ""};
        h->Command1->click();
        ASSERT_EQ(prompter.calls.size(), 3u);
        EXPECT_EQ(prompter.calls[0].kind, "open");
        EXPECT_EQ(prompter.calls[0].title, "Abrir Arquivo de Foto");
        EXPECT_EQ(prompter.calls[1].text, "Arquivo inválido.");
        EXPECT_EQ(prompter.calls[1].icon, Icon::Information);
        EXPECT_EQ(prompter.calls[2].kind, "open");
        EXPECT_TRUE(fotoDe("42").isEmpty());
    }

    prompter.clear();
    // A single input: the good file is taken at the first dialog, which is then not reopened.
    prompter.inputs = {bom};
    h->Command1->click();
    EXPECT_EQ(prompter.calls.size(), 1u);
    const QImage guardada = QImage::fromData(fotoDe("42"));
    ASSERT_FALSE(guardada.isNull());
    EXPECT_EQ(guardada.size(), QSize(400, 300));
    // The photo goes to the chosen card only.
    EXPECT_TRUE(fotoDe("1").isEmpty());
    EXPECT_TRUE(temFoto());

    // A cancel keeps the photo.
    prompter.inputs = {""};
    h->Command1->click();
    EXPECT_EQ(QImage::fromData(fotoDe("42")).size(), QSize(400, 300));
    // The other picture kinds the name allows, stored as they are when small.
    for (const char* formato : {"BMP", "TIF"}) {
        prompter.inputs = {imagem(QString("outra.") + formato, 40, 30, formato)};
        h->Command1->click();
        EXPECT_EQ(QImage::fromData(fotoDe("42")).size(), QSize(40, 30)) << formato;
        // Moving to another row and back makes the screen reread the card, so the box must drop a
        // photo cleared in the table.
        db::execute(DataFile::Main, "UPDATE obreiros SET foto = NULL WHERE Sistema = 42");
        // Cleared behind the screen: chosen again, the card shows it has none.
        h->DBGrid1->setCurrentIndex(h->consulta->index(0, 0));
        h->DBGrid1->setCurrentIndex(h->consulta->index(1, 0));
        EXPECT_FALSE(temFoto());
    }
    prompter.inputs = {bom};
    h->Command1->click();

    h->close();
    abrirHist();
    // A fresh opening shows no photo until a row is chosen.
    EXPECT_FALSE(temFoto());
    h->DBGrid1->setCurrentIndex(h->consulta->index(1, 0));
    EXPECT_TRUE(temFoto());
    // An older file's object that is no picture leaves the box empty.
    db::execute(DataFile::Main, "UPDATE obreiros SET foto = ? WHERE Sistema = 1", {QByteArray("OLE\x01\x02objeto")});
    h->DBGrid1->setCurrentIndex(h->consulta->index(0, 0));
    EXPECT_FALSE(temFoto());
}

// A photo another workstation stored on the card after this screen showed it is not replaced unseen: refused,
// the box then shows it, and a second try stores the new one.
TEST_F(HistoricoTest, AnotherWorkstationsPhotoIsNotReplacedUnseen)
{
    addObreiro(42, "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    QFile arquivoDela(imagem("dela.png", 40, 30, "PNG"));
    ASSERT_TRUE(arquivoDela.open(QIODevice::ReadOnly));
    const QByteArray dela = arquivoDela.readAll();
    addObreiro(7, "OUTRA");
    // Card 7 holds the PNG bytes so the other workstation's update can copy them onto card 42 by a
    // subquery.
    db::execute(DataFile::Main, "UPDATE obreiros SET foto = ? WHERE Sistema = 7", {dela});
    abrirHist();
    h->DBGrid1->setCurrentIndex(h->consulta->index(0, 0));
    ASSERT_EQ(h->txtficha->text(), "42");
    ASSERT_FALSE(temFoto());
    otherWorkstationExec(DataFile::Main,
                         "UPDATE obreiros SET foto = (SELECT foto FROM obreiros WHERE Sistema = 7) WHERE Sistema = 42");
    const QString nossa = imagem("nossa.jpg", 40, 30);
    const QString kAlterado = "Este registro foi alterado em outra estação depois que foi aberto aqui. Abra-o de novo "
                              "para ver a alteração antes de alterar.";
    // The same file is tried twice: the first try is refused and the box shows her photo; the
    // second, made after the screen has seen it, stores ours with no message.
    for (const QStringList& textos : {QStringList{kAlterado}, QStringList{}}) {
        prompter.clear();
        prompter.inputs = {nossa};
        h->Command1->click();
        EXPECT_EQ(prompter.texts(), textos);
        EXPECT_TRUE(temFoto());
        if (!textos.isEmpty()) EXPECT_EQ(fotoDe("42"), dela);
    }
    EXPECT_NE(fotoDe("42"), dela);
    EXPECT_FALSE(QImage::fromData(fotoDe("42")).isNull());
}

// A card that keeps no number (nothing, the stand-in ".") chosen: its sheets are that minister's, never every one's.
TEST_F(HistoricoTest, AChosenCardThatKeepsNoNumberPrintsItsOwnSheets)
{
    addObreiro(7, "A");
    addObreiro(42, "B");
    // The prints must select by sistema 42, so an empty or "." card number cannot widen them to
    // every card.
    for (const char* ficha : {"", "."}) {
        SCOPED_TRACE(ficha);
        db::execute(DataFile::Main, "UPDATE obreiros SET Ficha = ? WHERE Sistema = 42", {ficha});
        abrirHist();
        h->DBGrid1->setCurrentIndex(h->consulta->index(1, 0));
        ASSERT_EQ(rotulos()[2], "B");
        reports.runs.clear();
        prompter.clear();
        h->cmdimprimir->click();
        h->Command2->click();
        ASSERT_EQ(reports.runs.size(), 2u);
        EXPECT_EQ(reports.runs[0].selectionFormula, "{obreiros.sistema}=42");
        EXPECT_EQ(reports.runs[1].selectionFormula, "{obreiros.sistema}=42");
        EXPECT_EQ(prompter.texts(), QStringList{});
        h->close();
    }
}

TEST_F(HistoricoTest, TheSheetsSelectTheChosenCardOrEveryCard)
{
    addObreiro(7, "A");
    addObreiro(42, "B");
    abrirHist();
    // Before any row is chosen, both sheets run with an empty selection formula.
    h->cmdimprimir->click();
    h->Command2->click();
    h->DBGrid1->setCurrentIndex(h->consulta->index(1, 0));
    h->cmdimprimir->click();
    h->Command2->click();
    ASSERT_EQ(reports.runs.size(), 4u);
    const QString arquivos[] = {"C:\\orvelarel\\Relhistorico.rpt", "C:\\orvelarel\\Relhistoricocand.rpt"};
    for (int i = 0; i < 4; ++i) {
        // Runs alternate between the two report files, i % 2 picking which.
        EXPECT_EQ(reports.runs[i].reportFile, arquivos[i % 2]);
        EXPECT_EQ(reports.runs[i].selectionFormula, i < 2 ? "" : "{obreiros.sistema}=42");
        EXPECT_EQ(reports.runs[i].destination, 0);
    }
}

} // namespace orv::test
