#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Backup copies of the data: SQLite's online backup of a data file, or pg_dump of the server's
// database. Both write under a temporary name in the destination folder and take their final
// name only once complete, so a failed or cancelled copy leaves nothing behind.
namespace orv::db {

// Called as the copy advances (total 0 when unknown); false cancels it.
using Progresso = std::function<bool(qint64 feito, qint64 total)>;

struct ResultadoCopia {
    bool ok = false;
    bool cancelada = false;
    QString arquivo;      // the copy written (the first one, of several)
    QStringList arquivos; // every copy written, in the order of their sources
    QString erro;         // why it failed, in Portuguese
    QString detalhe;      // the tool's own text, for the error log
};

// True when the data live on the PostgreSQL server (setting `database`).
bool dadosNoServidor();
// The server's database in words, for the backup screen's source box.
QString descricaoServidor();

// A name in the folder that no file has yet: "nome.ext", else "nome (2).ext", "nome (3).ext", ...
QString nomeLivre(const QString& pasta, const QString& nome);

// A consistent copy of the SQLite file `origem` into the folder, taken while others may write it.
ResultadoCopia copiaOnline(const QString& origem, const QString& pasta, const Progresso& progresso,
                           int paginasPorPasso = 256);
// The same for several files, each from one snapshot of its own, the progress running over them
// all. The copies take one suffix between them ("orvela (2).db", "vosk (2).db"), so that those of
// one backup are told from an earlier one's; a failed or cancelled copy leaves none of them.
ResultadoCopia copiaOnline(const QStringList& origens, const QString& pasta, const Progresso& progresso,
                           int paginasPorPasso = 256);
// The data files whose schema the server's database holds: a copy of the database carries them.
QList<DataFile> dadosNoServidorPresentes();
// pg_dump of the server's whole database, every schema in it (custom format), into the folder, as
// "orvela-AAAA-MM-DD.dump".
ResultadoCopia copiaServidor(const QString& pasta, const Progresso& progresso);

} // namespace orv::db
