#pragma once
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace orv {

// One frame of an animated picture: its image, how long it stays (milliseconds) and where the
// file places it.
struct QuadroGif {
    QImage imagem;
    int atraso = 0;
    QPoint deslocamento;
};

// Splits a GIF file into its frames at each graphic control extension, in memory. On a missing
// file, a file that is not a GIF or a frame that cannot be read it says so and returns false;
// *quadros is then left as it was.
bool CarregaGifAnimado(const QString& caminho, QList<QuadroGif>* quadros);

// The frames of GIF bytes, without messages (empty when the bytes are not a GIF with frames).
QList<QuadroGif> quadrosGif(const QByteArray& dados);

} // namespace orv
