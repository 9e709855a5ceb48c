#include "common/gifanimado.h"
#include "platform/ui/prompter.h"
#include "common/titulos.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace orv {

namespace {

const QByteArray kMarca("\x00\x21\xF9", 3);

int palavra(const QByteArray& b, int i) { return quint8(b[i]) | (quint8(b[i + 1]) << 8); }

// The file's header followed by one frame's piece, closed with the trailer so that it reads
// as a GIF of its own.
bool lerQuadro(const QByteArray& cabecalho, const QByteArray& pedaco, QuadroGif* q)
{
    if (pedaco.size() < 16) return false;
    QByteArray arquivo = cabecalho + pedaco;
    arquivo.append(char(0x3B));
    QBuffer buf(&arquivo);
    buf.open(QIODevice::ReadOnly);
    QImageReader leitor(&buf, "gif");
    q->imagem = leitor.read();
    if (q->imagem.isNull()) return false;
    // Bytes 4-5 of the piece: the delay in hundredths; 9-12: the frame's left and top offset.
    q->atraso = palavra(pedaco, 3) * 10;
    q->deslocamento = QPoint(palavra(pedaco, 8), palavra(pedaco, 10));
    return true;
}

// Where the first frame's marker starts. A marker is a block's end followed by a graphic control
// extension; the first extension may follow the colour table directly, whose last byte is any
// colour, so the search starts at the table's end.
int primeiraMarca(const QByteArray& d)
{
    if (d.size() < 13 || !d.startsWith("GIF")) return -1;
    const int tabela = (quint8(d[10]) & 0x80) ? 3 * (1 << ((quint8(d[10]) & 0x07) + 1)) : 0;
    const int inicio = 13 + tabela;
    if (inicio + 1 < d.size() && quint8(d[inicio]) == 0x21 && quint8(d[inicio + 1]) == 0xF9) return inicio - 1;
    return d.indexOf(kMarca, inicio - 1);
}

} // namespace

QList<QuadroGif> quadrosGif(const QByteArray& dados)
{
    const int primeira = primeiraMarca(dados);
    if (primeira < 0) return {};
    // Up to and including the marker's 0x21: the piece then starts with its 0xF9.
    const QByteArray cabecalho = dados.left(primeira + 2);
    QList<QuadroGif> quadros;
    int pos = primeira + 2;
    for (;;) {
        const int proxima = dados.indexOf(kMarca, pos);
        // Each piece ends with its image's block terminator (the marker's 0x00); the last one
        // runs to the trailer, which is left out.
        const int fim = proxima >= 0 ? proxima + 1 : int(dados.size()) - (dados.endsWith(char(0x3B)) ? 1 : 0);
        if (fim <= pos) break;
        QuadroGif q;
        if (!lerQuadro(cabecalho, dados.mid(pos, fim - pos), &q)) return {};
        quadros << q;
        if (proxima < 0) break;
        pos = proxima + 2;
    }
    return quadros;
}

bool CarregaGifAnimado(const QString& caminho, QList<QuadroGif>* quadros)
{
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        MsgBox("Arquivo " + caminho + " não encontrado", Buttons::Ok, Icon::Critical, titulo::kORVELA);
        return false;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox(QString("Erro Nº. %1 enquanto lia o arquivo").arg(int(f.error())), Buttons::Ok, Icon::Critical,
               titulo::kORVELA);
        return false;
    }
    const QByteArray dados = f.readAll();
    if (primeiraMarca(dados) < 0) {
        MsgBox("Este arq. não é um .gif arquivo", Buttons::Ok, Icon::Critical, titulo::kORVELA);
        return false;
    }
    QList<QuadroGif> lidos = quadrosGif(dados);
    if (lidos.isEmpty()) {
        // A frame that the reader refuses: a damaged file.
        MsgBox("Erro Nº. 481 enquanto lia o arquivo", Buttons::Ok, Icon::Critical, titulo::kORVELA);
        return false;
    }
    *quadros = std::move(lidos);
    return true;
}

} // namespace orv
