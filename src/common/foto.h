#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

class QLabel;

namespace orv {

// A photo file as the registers store it: decoded (whatever its name says), refused above the
// limits of the settings `photo_max_file_mb` and `photo_max_side`, scaled down to
// `photo_stored_side` and written as JPEG. Empty when the file is not such a picture.
QByteArray lerFoto(const QString& arquivo);
// The photo (`foto`) of the table's row with that rowid; empty when it has none.
QByteArray fotoDaLinha(const QString& tabela, const QVariant& rowid);
// Stores the photo in that row only. The photo the screen showed (`mostrada`, empty for none) must still be
// the stored one: another workstation's photo is not replaced unseen (Error::changedElsewhere), and a row
// deleted since says so (Error::deletedElsewhere). The table comes from code.
void gravarFoto(const QString& tabela, const QVariant& rowid, const QByteArray& foto, const QByteArray& mostrada);

// The open-file box of "Inserir Foto": in the user's Pictures folder (home without one), listing
// the picture files. The chosen path; empty when the user cancels.
QString escolherArquivoDeFoto();
// "Inserir Foto": the open-file box until a file is a photo as lerFoto takes it
// ("Arquivo inválido." otherwise, and the box again); its name must also end as a picture's does
// ("bmp gif jpg tif"). Empty when the user cancels.
QByteArray pedirFoto();
// The photo in the box, scaled to fit with its proportions kept; bytes that are no picture (an
// older data file's object) leave the box empty.
void mostrarFoto(QLabel* caixa, const QByteArray& foto);

} // namespace orv
