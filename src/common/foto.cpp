/*
 * Reads, shows and stores the photos kept in a register table's foto column. lerFoto turns a
 * chosen file into JPEG bytes within limits read from settings; pedirFoto keeps asking until a
 * file passes. gravarFoto replaces a row's photo only if the stored one is still what the screen
 * showed, checked and written in one transaction.
 */
#include "common/foto.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/ui/prompter.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSqlField>
#include <QSqlRecord>

namespace orv {

namespace {
int ajuste(const QString& chave, int minimo, int padrao)
{
    bool ok = false;
    const int v = Settings::instance().value(chave).trimmed().toInt(&ok);
    // A setting that is missing, not a number or below the minimum falls back to the default.
    return ok && v >= minimo ? v : padrao;
}
} // namespace

QByteArray lerFoto(const QString& arquivo)
{
    // Megabytes to bytes: the default 30 gives 31457280.
    const qint64 maiorArquivo = qint64(ajuste("photo_max_file_mb", 1, 30)) * 1024 * 1024;
    const int maiorLado = ajuste("photo_max_side", 1, 12000);
    const int ladoGuardado = ajuste("photo_stored_side", 16, 1200);
    // The quality is also capped at 100, which the setting's own check does not do.
    const int qualidade = qBound(1, ajuste("photo_jpeg_quality", 1, 85), 100);

    const QFileInfo info(arquivo);
    // Missing, empty and oversized files are refused before any decoding.
    if (!info.isFile() || info.size() == 0 || info.size() > maiorArquivo) return {};
    QImageReader leitor(arquivo);
    // The format comes from the content, so a misnamed file still decodes; auto-transform applies
    // the picture's stored orientation.
    leitor.setDecideFormatFromContent(true);
    leitor.setAutoTransform(true);
    const QSize tamanho = leitor.size();
    // An invalid size means the header could not be read as a picture.
    if (!tamanho.isValid() || tamanho.width() > maiorLado || tamanho.height() > maiorLado) return {};
    // Decoded straight at the stored size: a large photo never exists whole in memory.
    if (qMax(tamanho.width(), tamanho.height()) > ladoGuardado)
        leitor.setScaledSize(tamanho.scaled(ladoGuardado, ladoGuardado, Qt::KeepAspectRatio));
    QImage imagem = leitor.read();
    if (imagem.isNull()) return {};
    // JPEG has no transparency, so transparent parts are painted onto white first.
    if (imagem.hasAlphaChannel()) {
        QImage fundo(imagem.size(), QImage::Format_RGB32);
        fundo.fill(Qt::white);
        QPainter(&fundo).drawImage(0, 0, imagem);
        imagem = fundo;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imagem.save(&buffer, "JPEG", qualidade)) return {};
    return bytes;
}

QString escolherArquivoDeFoto()
{
    // The names that the photo boxes take, in either case.
    return Prompter::current().openFile("Abrir Arquivo de Foto", picturesDir(),
                                        "Imagens (*.bmp *.gif *.jpg *.tif *.BMP *.GIF *.JPG *.TIF)");
}

QByteArray pedirFoto()
{
    for (;;) {
        const QString arquivo = escolherArquivoDeFoto();
        if (arquivo.isEmpty()) return {};
        // Only the last three characters of the name are checked, case-insensitively.
        const QString fim = arquivo.right(3);
        const QByteArray foto = fim.size() == 3 && QString("bmp gif jpg tif").contains(fim, Qt::CaseInsensitive)
                                    ? lerFoto(arquivo)
                                    : QByteArray();
        if (!foto.isEmpty()) return foto;
        // After the message the loop opens the box again; only a cancel leaves empty.
        MsgBox("Arquivo inválido.", Buttons::Ok, Icon::Information);
    }
}

void mostrarFoto(QLabel* caixa, const QByteArray& foto)
{
    QPixmap p;
    // Empty or undecodable bytes clear the box instead of showing a stale picture.
    if (foto.isEmpty() || !p.loadFromData(foto)) {
        caixa->clear();
        return;
    }
    caixa->setPixmap(p.scaled(caixa->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QByteArray fotoDaLinha(const QString& tabela, const QVariant& rowid)
{
    // The table name is put into the query quoted; the rowid is bound.
    return db::scalar(DataFile::Main, QString("SELECT foto FROM \"%1\" WHERE rowid = ?").arg(tabela), {rowid})
        .toByteArray();
}

void gravarFoto(const QString& tabela, const QVariant& rowid, const QByteArray& foto, const QByteArray& mostrada)
{
    // A one-field record with the shown photo lets confirmUnchanged compare it with the stored one
    // inside the transaction.
    QSqlRecord vista;
    vista.append(QSqlField("foto"));
    vista.setValue(0, mostrada);
    db::Transaction t(DataFile::Main);
    db::confirmUnchanged(DataFile::Main, '"' + tabela + '"', "rowid", rowid, vista, {"foto"});
    db::Query q(DataFile::Main, QString("UPDATE \"%1\" SET foto = ? WHERE rowid = ?").arg(tabela));
    q.bind(foto).bind(rowid).exec();
    // A rowid that matches nothing at update time throws before the commit, so nothing is written.
    if (q.rowsAffected() == 0) throw Error::noCurrentRecord();
    t.commit();
}

} // namespace orv
