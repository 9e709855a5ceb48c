/*
 * Backs up the program's data and supplies the backup screen's defaults. With the data on the
 * server, copiaServidor copies every schema into one file. Otherwise arquivosDaCopia picks the
 * files and copiaOnline copies them. OperacaoArquivos writes the outcome into PedidoCopia, with
 * one descriptive line per copy. FormataDisquete only explains that formatting must be done by the
 * operating system.
 */
#include "shell/operacaoarquivos.h"
#include "common/trataerro.h"
#include "platform/db/backup.h"
#include "platform/os/drives.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/ui/prompter.h"
#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {
// This order decides the order in which data files are listed and copied.
const DataFile kTodos[] = {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados};

// What a data file holds, in the words of the backup's message.
QString oQueGuarda(DataFile f)
{
    switch (f) {
    case DataFile::Main: return QStringLiteral("dados principais");
    case DataFile::Users: return QStringLiteral("usuários");
    case DataFile::School: return QStringLiteral("Escola Bíblica");
    case DataFile::Altera: return QStringLiteral("sacados dos boletos");
    case DataFile::Dados: return QStringLiteral("boletos");
    }
    return {};
}

// A copy of an SQLite file, named with what its source holds when that is a data file.
QString copiaDe(const QString& origem, const QString& copia)
{
    QString linha = QFileInfo(copia).fileName();
    // A copy whose source is the users file reads "<copy name> - usuários".
    if (isDataFile(origem))
        for (DataFile f : kTodos)
            if (QFileInfo(origem).fileName() == dataFileName(f)) linha += " - " + oQueGuarda(f);
    return linha;
}

// The server's schemas of the program; one out of reach is said by pg_dump's own failure.
QList<DataFile> esquemasPresentes()
{
    try {
        // On failure the list is empty, so the copy still runs and its summary names no schema.
        return db::dadosNoServidorPresentes();
    } catch (const Error&) {
        return {};
    }
}
} // namespace

QStringList arquivosDaCopia(const QString& origem)
{
    const QString caminho = QDir::fromNativeSeparators(origem);
    // A source that is neither a data file nor the data root is copied alone. Naming any data file
    // or the root copies every data file that exists, in kTodos order, and skips absent ones.
    if (!isDataFile(caminho) && !isDataRoot(caminho)) return {caminho};
    QStringList arquivos;
    for (DataFile f : kTodos)
        if (QFileInfo::exists(dataFilePath(f))) arquivos << dataFilePath(f);
    return arquivos;
}

QStringList descricaoDaCopia(const QString& origem)
{
    QStringList linhas;
    for (const QString& a : arquivosDaCopia(origem))
        if (!QFileInfo(a).fileName().isEmpty()) linhas << copiaDe(a, a);
    return linhas;
}

int OperacaoArquivos(PedidoCopia& pedido, const ProgressoCopia& progresso)
{
    const bool servidor = db::dadosNoServidor();
    const QStringList origens = servidor ? QStringList() : arquivosDaCopia(pedido.origem);
    const QList<DataFile> esquemas = servidor ? esquemasPresentes() : QList<DataFile>();
    const db::ResultadoCopia r =
        servidor ? db::copiaServidor(pedido.destino, progresso) : db::copiaOnline(origens, pedido.destino, progresso);
    pedido.abortado = r.cancelada;
    pedido.arquivo = r.arquivo;
    pedido.erro = r.erro;
    pedido.copias.clear();
    if (r.ok && servidor) {
        QStringList partes;
        for (DataFile f : esquemas) partes << oQueGuarda(f);
        pedido.copias << QFileInfo(r.arquivo).fileName() + " - " + partes.join(", ") + " (servidor PostgreSQL)";
    } else if (r.ok) {
        // Copies are paired with their sources by position; a copy past the end of origens gets an
        // empty source and no description.
        for (qsizetype i = 0; i < r.arquivos.size(); ++i) pedido.copias << copiaDe(origens.value(i), r.arquivos[i]);
    }
    // Any detail is logged with code 3000, even when the copy succeeded.
    if (!r.detalhe.isEmpty()) RegistraErro(Error(3000, r.erro).withDetail(r.detalhe));
    // A cancel also returns 0; the caller tells it apart through pedido.abortado.
    return r.ok || r.cancelada ? 0 : 1;
}

bool copiaDoServidor() { return db::dadosNoServidor(); }

QString origemPadraoCopia()
{
    if (db::dadosNoServidor()) return db::descricaoServidor();
    const QString s = Settings::instance().value("backup_source");
    // An empty backup_source falls back to the main data file; a stored path goes through
    // mapLegacyPath.
    return QDir::toNativeSeparators(s.isEmpty() ? dataFilePath(DataFile::Main) : mapLegacyPath(s));
}

QString destinoPadraoCopia()
{
    const QString s = Settings::instance().value("backup_dir");
    // An empty backup_dir means a "backup" folder under the data root.
    return QDir::toNativeSeparators(s.isEmpty() ? QDir(Settings::instance().dataRoot()).filePath("backup") : s);
}

void FormataDisquete(QWidget*, const QString& drive)
{
    // Nothing is ever formatted; for a removable drive "a", the message names "A:".
    if (tipoDrive(drive) == TipoDrive::Removivel) {
        MsgBox("A formatação de discos não está disponível nesta versão; formate o disco " + drive.left(1).toUpper() +
                   ": pelo sistema operacional.",
               Buttons::Ok, Icon::Information, "Formatar Disquete");
        return;
    }
    MsgBox("O drive informado não é um drive de discos removíveis", Buttons::Ok, Icon::Warning, "Formatar Disquete");
}

} // namespace orv
