/*
 * Tests that the animated GIF loader splits a file into frames with their delays and offsets, and
 * that it refuses a missing or non-animated file with one critical message while leaving the
 * caller's list alone. They also test that the login screen cycles those frames on a timer. A
 * local builder turns frame descriptions into minimal GIF89a bytes, and GifTest::grava writes them
 * into the fixture's data root. The path then goes to CarregaGifAnimado or
 * FrmLogin::carregaFigura. The login tests call passoQuadro by hand and read quadroAtual and the
 * timer.
 */
#include "common/gifanimado.h"
#include "shell/frmlogin.h"
#include "support/fixture.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

// Position and size in pixels, delay in hundredths of a second (25 is read back as 250 ms), and
// cor as an index 0 to 3 into the four-entry palette.
struct Quadro {
    int esquerda, topo, largura, altura, atraso, cor;
};

// A GIF89a of an 8x8 screen with four colours (0 transparent): one graphic control extension
// and image per frame, or none at all. Each pixel is a literal LZW code after a clear code.
QByteArray gif(const QList<Quadro>& quadros, bool comControle = true)
{
    QByteArray d("GIF89a");
    const auto palavra = [&d](int v) {
        d.append(char(v & 0xFF));
        d.append(char(v >> 8));
    };
    palavra(8);
    palavra(8);
    // 0x81 sets the global colour table flag with size field 1, so the table has 2^(1+1) = 4
    // entries. It is followed by background index 0 and aspect 0.
    d.append(char(0x81)).append(char(0)).append(char(0));
    for (int c : {0x000000, 0xFF0000, 0x00FF00, 0x0000FF})
        d.append(char(c >> 16)).append(char((c >> 8) & 0xFF)).append(char(c & 0xFF));
    for (const Quadro& q : quadros) {
        if (comControle) {
            // Graphic control extension with block size 4. Packed byte 0x09 sets disposal 2 and
            // the transparency flag, so index 0 is transparent.
            d.append("\x21\xF9\x04\x09", 4);
            palavra(q.atraso);
            d.append(char(0)).append(char(0));
        }
        d.append(char(0x2C));
        palavra(q.esquerda);
        palavra(q.topo);
        palavra(q.largura);
        palavra(q.altura);
        // Packed byte 0: no local colour table and no interlace.
        d.append(char(0));
        QByteArray bits;
        quint32 acc = 0;
        int n = 0;
        // Packs 3-bit codes least significant bit first. With minimum code size 2, clear is 4 and
        // end is 5. Sending clear before every pixel keeps the width at 3. Example: codes 4 then 1
        // give acc 12 and n 6. The next 4 makes acc 268 and n 9, so byte 0x0C is emitted and acc
        // 1, n 1 remain.
        const auto codigo = [&](int c) {
            acc |= quint32(c) << n;
            n += 3;
            while (n >= 8) {
                bits.append(char(acc & 0xFF));
                acc >>= 8;
                n -= 8;
            }
        };
        for (int i = 0; i < q.largura * q.altura; ++i) {
            codigo(4);
            codigo(q.cor);
        }
        codigo(5);
        // Flushes the leftover bits of the last partial byte.
        if (n) bits.append(char(acc & 0xFF));
        // LZW minimum code size 2, matching the four colours.
        d.append(char(2));
        // Data is split into sub-blocks of at most 255 bytes, each with a length byte. An 8x8
        // frame needs 387 bits, which fits in one block of 49 bytes.
        for (int i = 0; i < bits.size(); i += 255) {
            const QByteArray bloco = bits.mid(i, 255);
            d.append(char(bloco.size())).append(bloco);
        }
        d.append(char(0));
    }
    d.append(char(0x3B));
    return d;
}

class GifTest : public OrvelaTest {
protected:
    QString grava(const QString& nome, const QByteArray& dados)
    {
        // The open is only checked with EXPECT_TRUE, so the path is returned even if the write
        // fails.
        const QString caminho = QDir(dataRoot()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
        return caminho;
    }
};

} // namespace

TEST_F(GifTest, FramesKeepTheirDelaysAndOffsets)
{
    const QString caminho = grava("dois.gif", gif({{0, 0, 8, 8, 25, 1}, {2, 3, 2, 2, 0, 3}, {0, 0, 8, 8, 7, 2}}));
    QList<QuadroGif> quadros;
    ASSERT_TRUE(CarregaGifAnimado(caminho, &quadros));
    EXPECT_TRUE(prompter.calls.empty());
    ASSERT_EQ(quadros.size(), 3);
    EXPECT_EQ(quadros[0].atraso, 250);
    EXPECT_EQ(quadros[1].atraso, 0);
    EXPECT_EQ(quadros[2].atraso, 70);
    EXPECT_EQ(quadros[1].deslocamento, QPoint(2, 3));
    // Each frame reads as a picture of its own: the second one only at its offset.
    EXPECT_EQ(quadros[0].imagem.pixelColor(7, 7), QColor(Qt::red));
    // The second frame's image is full size with its 2x2 pixels at the offset (2,3), not at the
    // origin.
    EXPECT_EQ(quadros[1].imagem.pixelColor(2, 3), QColor(Qt::blue));
    EXPECT_NE(quadros[1].imagem.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(quadros[2].imagem.pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(GifTest, AFileThatIsMissingOrNotAnAnimatedGifIsRefusedAndNothingChanges)
{
    // The empty path yields a message with two spaces where the name would go.
    const struct {
        QString caminho, mensagem;
    } casos[] = {
        {"", "Arquivo  não encontrado"},
        {QDir(dataRoot()).filePath("nenhum.gif"),
         "Arquivo " + QDir(dataRoot()).filePath("nenhum.gif") + " não encontrado"},
        {grava("texto.gif", "isto não é uma figura"), "Este arq. não é um .gif arquivo"},
        // A GIF without any graphic control extension has no frame marker.
        {grava("sem.gif", gif({{0, 0, 8, 8, 10, 1}}, false)), "Este arq. não é um .gif arquivo"},
        {grava("falso.gif", QByteArray("PNG\x00\x21\xF9 resto", 12)), "Este arq. não é um .gif arquivo"},
    };
    for (const auto& c : casos) {
        prompter.clear();
        // The list starts with one entry so that checking its size afterwards shows a refusal
        // leaves it as it was.
        QList<QuadroGif> quadros{QuadroGif{}};
        EXPECT_FALSE(CarregaGifAnimado(c.caminho, &quadros)) << c.caminho.toStdString();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, c.mensagem);
        EXPECT_EQ(prompter.last().icon, Icon::Critical);
        EXPECT_EQ(quadros.size(), 1);
    }
}

TEST_F(GifTest, TheLoginShowsTheShippedPictureFrameAfterFrameInALoop)
{
    auto* login = screenAs<FrmLogin>("frmlogin");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(prompter.calls.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(login->Text1->text(), QCoreApplication::applicationDirPath() + "/chave.gif");
    ASSERT_EQ(login->quadros().size(), 4);
    ASSERT_NE(login->timerQuadros(), nullptr);
    EXPECT_TRUE(login->timerQuadros()->isActive());
    EXPECT_EQ(login->timerQuadros()->interval(), 150);
    EXPECT_FALSE(login->Image1->pixmap().isNull());
    QList<int> vistos;
    // Frame 0 is shown at load, so five steps wrap past the fourth frame: 1, 2, 3, 0, 1.
    for (int i = 0; i < 5; ++i) {
        login->passoQuadro();
        vistos << login->quadroAtual();
    }
    EXPECT_EQ(vistos, (QList<int>{1, 2, 3, 0, 1}));
}

TEST_F(GifTest, AFrameWithoutDelayStopsTheAnimationAndASingleFrameRepeats)
{
    auto* login = screenAs<FrmLogin>("frmlogin");
    login->carregaFigura(grava("para.gif", gif({{0, 0, 8, 8, 30, 1}, {0, 0, 8, 8, 0, 2}})));
    // Delay 30 hundredths gives a 300 ms interval. Stepping onto the frame with delay 0 stops the
    // timer.
    EXPECT_EQ(login->timerQuadros()->interval(), 300);
    login->passoQuadro();
    EXPECT_EQ(login->quadroAtual(), 1);
    EXPECT_FALSE(login->timerQuadros()->isActive());

    login->carregaFigura(grava("um.gif", gif({{0, 0, 8, 8, 40, 3}})));
    // With one frame the step wraps to 0 and the timer keeps running at that frame's 400 ms.
    login->passoQuadro();
    EXPECT_EQ(login->quadroAtual(), 0);
    EXPECT_TRUE(login->timerQuadros()->isActive());
    EXPECT_EQ(login->timerQuadros()->interval(), 400);
}

TEST_F(GifTest, WithoutThePictureTheLoginKeepsItsLastOneAndStillWorks)
{
    auto* login = screenAs<FrmLogin>("frmlogin");
    const int antes = int(login->quadros().size());
    // A missing file keeps the frames loaded before, and the login afterwards still succeeds.
    login->carregaFigura(QDir(dataRoot()).filePath("sumiu.gif"));
    EXPECT_EQ(prompter.lastText(), "Arquivo " + QDir(dataRoot()).filePath("sumiu.gif") + " não encontrado");
    EXPECT_EQ(int(login->quadros().size()), antes);
    addUser("ANA", "segredo");
    login->TXTNOME->setText("ANA");
    login->txtSenha->setText("segredo");
    login->entrar();
    EXPECT_TRUE(login->isHidden());
}
