#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orv {

// A copy request of the backup screen: the source file and the destination folder; after the
// copy, whether the user cancelled it, the copy written and, on failure, why.
struct PedidoCopia {
    QString origem;
    QString destino;
    QString titulo = QStringLiteral("Aguarde, realizando copia...");
    bool abortado = false;
    QString arquivo;
    QStringList copias; // each copy written, with what it holds: "vosk.db - usuários"
    QString erro;
};

// Called as the copy advances (total 0 when unknown); false cancels it.
using ProgressoCopia = std::function<bool(qint64 feito, qint64 total)>;

// Copies the data: by SQLite's online backup (consistent while others write) every data file of the
// data root when the source is one of them (the main file, the default) or the data root itself,
// else the source file alone; or the server's database, every schema, by pg_dump when the data live
// on the server. A file of the same name in the destination stays and the copy gets a new name.
// Returns 0 on success or cancellation (abortado tells them apart), another number on failure.
int OperacaoArquivos(PedidoCopia& pedido, const ProgressoCopia& progresso);

// The files a backup of this source copies (see OperacaoArquivos).
QStringList arquivosDaCopia(const QString& origem);

// The same, each as the backup's message names it: "vosk.db - usuários".
QStringList descricaoDaCopia(const QString& origem);

// True when the copy is the server's database (pg_dump) rather than a file.
bool copiaDoServidor();
// The default source and destination of the backup screen, from the settings.
QString origemPadraoCopia();
QString destinoPadraoCopia();

// The main window's "Formatar Disquete": refuses a drive that is not removable.
void FormataDisquete(QWidget* dono, const QString& drive);

} // namespace orv
