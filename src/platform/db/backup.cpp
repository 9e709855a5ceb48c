/*
 * Makes backup copies of the data. A SQLite data file is copied while in use through SQLite's
 * online backup API, and server data is dumped by running pg_dump. Both paths first create a
 * temporary file in the destination folder through prepararPasta; its ArquivoTemporario holder
 * deletes it on any early return unless nomear has renamed it to a free name and marked it kept.
 * Outcomes and error texts come back in ResultadoCopia. The Progresso callback gets the work done
 * and the total, and a false return from it cancels the copy.
 */
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <sqlite3.h>

namespace orv::db {

namespace {

// The temporary file that becomes the copy; removed unless kept.
struct ArquivoTemporario {
    // An empty path means there is nothing to remove.
    QString caminho;
    // Set only by nomear, after the rename succeeds.
    bool manter = false;
    ~ArquivoTemporario()
    {
        if (!manter && !caminho.isEmpty()) QFile::remove(caminho);
    }
};

bool prepararPasta(const QString& pasta, ArquivoTemporario* tmp, ResultadoCopia* r)
{
    // A blank folder is refused before mkpath, which creates any missing parents and also succeeds
    // for a folder that already exists.
    if (pasta.trimmed().isEmpty() || !QDir().mkpath(pasta)) {
        r->erro = "Não foi possível abrir a pasta de destino " + pasta + ".";
        return false;
    }
    // The XXXXXX becomes a unique suffix. Creating the file inside the destination folder means
    // the final rename stays within that folder.
    QTemporaryFile f(QDir(pasta).filePath(".orvela-copia-XXXXXX.tmp"));
    // Without this, QTemporaryFile would delete the file when f goes out of scope at the end of
    // this function. Removing it is now the job of ArquivoTemporario.
    f.setAutoRemove(false);
    if (!f.open()) {
        r->erro = "Não foi possível gravar na pasta de destino " + pasta + ".";
        return false;
    }
    tmp->caminho = f.fileName();
    return true;
}

// Gives the finished copy its name; a file already there keeps its own.
bool nomear(ArquivoTemporario* tmp, const QString& pasta, const QString& nome, ResultadoCopia* r)
{
    const QString destino = nomeLivre(pasta, nome);
    // QFile::rename does not overwrite an existing file, which is why nomeLivre picks a free name
    // first.
    if (!QFile::rename(tmp->caminho, destino)) {
        r->erro = "Não foi possível gravar a cópia " + destino + ".";
        return false;
    }
    // Set only on success; if the rename fails, the destructor removes the temporary file.
    tmp->manter = true;
    r->ok = true;
    r->arquivo = destino;
    r->arquivos = {destino};
    return true;
}

// "nome.ext" for the first, then "nome (2).ext", "nome (3).ext", ...
QString numerado(const QString& nome, int n)
{
    // Numbers below 2 keep the name unchanged.
    if (n < 2) return nome;
    const QFileInfo fi(nome);
    const QString ext = fi.suffix().isEmpty() ? QString() : "." + fi.suffix();
    // "dados.db" with 3 gives "dados (3).db", and "a.tar.gz" gives "a.tar (3).gz". A name without
    // a suffix gets none.
    return QString("%1 (%2)%3").arg(fi.completeBaseName()).arg(n).arg(ext);
}

QString aspas(const QString& v)
{
    QString s = v;
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again: O'Brien becomes 'O\'Brien', the quoting a libpq connection string
    // accepts.
    s.replace('\\', "\\\\").replace('\'', "\\'");
    return "'" + s + "'";
}

// pg_dump's English stderr, said as the cause a secretary can act on (the text itself goes to the log).
QString falhaDoPgDump(const QString& saida)
{
    // A connection failure recognised by pg::connectFailure comes first. The substring tests then
    // run in order, the first match wins, and any other output gets the general message.
    if (const QString conexao = pg::connectFailure(saida); !conexao.isEmpty()) return conexao;
    if (saida.contains("version mismatch"))
        return "O pg_dump desta estação é mais antigo que o servidor de dados; instale nela o pg_dump da versão do "
               "servidor.";
    if (saida.contains("permission denied"))
        return "O usuário do servidor de dados não pode ler todas as tabelas; peça ao administrador do servidor essa "
               "permissão.";
    if (saida.contains("No space left")) return "Não há espaço livre na pasta de destino.";
    return "O pg_dump não conseguiu copiar os dados do servidor; o motivo foi anotado no registro de erros.";
}

} // namespace

// The setting is trimmed and lowercased, so " PostgreSQL " also selects the server.
bool dadosNoServidor() { return Settings::instance().value("database").trimmed().toLower() == "postgresql"; }

QString descricaoServidor()
{
    const Settings& s = Settings::instance();
    // A configured service name takes precedence, and host and database are then not shown.
    if (!s.value("pg_service").isEmpty()) return "Servidor PostgreSQL (serviço " + s.value("pg_service") + ")";
    const QString banco = s.value("pg_database").isEmpty() ? QString("padrão") : s.value("pg_database");
    const QString host = s.value("pg_host").isEmpty() ? QString("local") : s.value("pg_host");
    return "Servidor PostgreSQL " + host + " (banco " + banco + ")";
}

QString nomeLivre(const QString& pasta, const QString& nome)
{
    const QDir dir(pasta);
    QString candidato = dir.filePath(nome);
    // Counts up from 2 until a name is free: if "x.db" and "x (2).db" exist, the result is "x
    // (3).db".
    for (int n = 2; QFileInfo::exists(candidato); ++n) candidato = dir.filePath(numerado(nome, n));
    return candidato;
}

namespace {
// Declared here because the copiaOnline overloads call it before its definition further down.
ResultadoCopia copiaComNome(const QString& origem, const QString& pasta, const QString& nome,
                            const Progresso& progresso, int paginasPorPasso);
} // namespace

ResultadoCopia copiaOnline(const QString& origem, const QString& pasta, const Progresso& progresso, int paginasPorPasso)
{
    // The copy takes the source file's own name.
    return copiaComNome(origem, pasta, QFileInfo(origem).fileName(), progresso, paginasPorPasso);
}

ResultadoCopia copiaOnline(const QStringList& origens, const QString& pasta, const Progresso& progresso,
                           int paginasPorPasso)
{
    const QDir dir(pasta);
    int n = 1;
    // Looks for one number n under which none of the numbered names exists yet, so every file of
    // one backup gets the same suffix. If "b (2).db" exists, n = 2 is rejected for all the files.
    const auto livre = [&](int k) {
        for (const QString& o : origens)
            if (QFileInfo::exists(dir.filePath(numerado(QFileInfo(o).fileName(), k)))) return false;
        return true;
    };
    while (!livre(n)) ++n;
    ResultadoCopia todas;
    // Each file counts for 1000 units: with 3 files and the second one half done, the report is
    // 1500 of 3000. The qMax keeps the total above zero for an empty list, which then ends ok with
    // no files.
    const qint64 partes = qMax<qint64>(1, origens.size()) * 1000;
    for (qsizetype i = 0; i < origens.size(); ++i) {
        const auto daParte = [&](qint64 feito, qint64 total) {
            if (!progresso) return true;
            // The callback's return is passed on, so a cancel stops the current file's copy.
            return progresso(total > 0 ? i * 1000 + feito * 1000 / total : i * 1000, partes);
        };
        const ResultadoCopia uma =
            copiaComNome(origens[i], pasta, numerado(QFileInfo(origens[i]).fileName(), n), daParte, paginasPorPasso);
        // A failure, a cancel included, removes the files already made, so a backup ends with all
        // of its files or none.
        if (!uma.ok) {
            for (const QString& feita : std::as_const(todas.arquivos)) QFile::remove(feita);
            ResultadoCopia falha = uma;
            falha.arquivo.clear();
            falha.arquivos.clear();
            return falha;
        }
        todas.arquivos += uma.arquivos;
    }
    todas.ok = true;
    todas.arquivo = todas.arquivos.value(0);
    return todas;
}

namespace {
ResultadoCopia copiaComNome(const QString& origem, const QString& pasta, const QString& nome,
                            const Progresso& progresso, int paginasPorPasso)
{
    ResultadoCopia r;
    // isFile is false for a missing path and for a folder.
    if (!QFileInfo(origem).isFile()) {
        r.erro = "O arquivo de origem " + origem + " não foi encontrado.";
        return r;
    }
    ArquivoTemporario tmp;
    if (!prepararPasta(pasta, &tmp, &r)) return r;

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    const auto fechar = [&] {
        sqlite3_close(src);
        sqlite3_close(dst);
    };
    // SQLite may hand back a handle even when an open fails, so fechar closes both handles on
    // every exit; sqlite3_close ignores a null one.
    if (sqlite3_open_v2(QFile::encodeName(origem).constData(), &src, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(QFile::encodeName(tmp.caminho).constData(), &dst, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
        r.erro = "Não foi possível abrir o arquivo de origem " + origem + ".";
        fechar();
        return r;
    }
    // While another connection holds a lock, calls on src retry for up to 2000 ms before returning
    // SQLITE_BUSY.
    sqlite3_busy_timeout(src, 2000);
    // One read transaction held over the whole copy: every step reads the same snapshot, so other
    // workstations' commits (which go on under the write-ahead log) never make the copy start over.
    if (sqlite3_exec(src, "BEGIN; SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // BEGIN alone takes no read lock; the SELECT takes it at once, and a file that is not a
        // database fails here. The mask with 0xff reduces the extended code to its primary code.
        const int codigo = sqlite3_extended_errcode(src);
        r.erro = (codigo & 0xff) == SQLITE_NOTADB
                     ? "O arquivo " + origem + " não é um arquivo de dados."
                     : "A cópia não pôde começar: " + QString::fromUtf8(sqlite3_errmsg(src));
        fechar();
        return r;
    }
    // Copies the main schema of src into the main schema of dst.
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        r.erro = "A cópia não pôde começar: " + QString::fromUtf8(sqlite3_errmsg(dst));
        fechar();
        return r;
    }
    int rc = SQLITE_OK;
    for (;;) {
        // Each step copies paginasPorPasso pages; a negative number copies all the remaining pages
        // in one step.
        rc = sqlite3_backup_step(b, paginasPorPasso);
        if (rc == SQLITE_DONE) break;
        // SQLITE_BUSY and SQLITE_LOCKED are retried after a 20 ms pause; any other error ends the
        // loop.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        // The counts are refreshed by each step: with 1000 pages and 600 remaining, the report is
        // 400 of 1000.
        const qint64 total = sqlite3_backup_pagecount(b);
        if (progresso && !progresso(total - sqlite3_backup_remaining(b), total)) {
            r.cancelada = true;
            break;
        }
        if (rc != SQLITE_OK) QThread::msleep(20);
    }
    // The backup is finished and the read transaction committed on every path, including a cancel
    // or a failure.
    sqlite3_backup_finish(b);
    sqlite3_exec(src, "COMMIT", nullptr, nullptr, nullptr);
    if (r.cancelada) {
        fechar();
        return r;
    }
    if (rc != SQLITE_DONE) {
        r.erro = rc == SQLITE_NOTADB ? "O arquivo " + origem + " não é um arquivo de dados."
                                     : "A cópia falhou: " + QString::fromUtf8(sqlite3_errstr(rc));
        fechar();
        return r;
    }
    fechar();
    // Reports completion before the rename, which itself sets ok, the file list or the error in r.
    if (progresso) progresso(1, 1);
    nomear(&tmp, pasta, nome, &r);
    return r;
}
} // namespace

QList<DataFile> dadosNoServidorPresentes()
{
    QList<DataFile> presentes;
    // A data file counts as present when its schema exists in pg_namespace.
    for (DataFile f : {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados})
        if (scalar(DataFile::Main, "SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?", {pg::schemaName(f)}).toInt() >
            0)
            presentes << f;
    return presentes;
}

ResultadoCopia copiaServidor(const QString& pasta, const Progresso& progresso)
{
    ResultadoCopia r;
    // Searches PATH; an empty result means pg_dump was not found.
    const QString programa = QStandardPaths::findExecutable("pg_dump");
    if (programa.isEmpty()) {
        r.erro = "O programa pg_dump não foi encontrado nesta estação; a cópia do servidor não foi feita.";
        return r;
    }
    ArquivoTemporario tmp;
    if (!prepararPasta(pasta, &tmp, &r)) return r;

    // The connection as the data layer makes it; the password comes from libpq's password file.
    const Settings& s = Settings::instance();
    // Only settings with a value are added to this libpq keyword/value string, so libpq applies
    // its own defaults for the rest; for example, pg_host "srv" becomes host='srv'.
    QStringList conexao{"connect_timeout=5", "application_name=orvela-backup", "keepalives=1", "keepalives_idle=30"};
    const struct {
        const char* chave;
        const char* parametro;
    } campos[] = {{"pg_service", "service"},
                  {"pg_host", "host"},
                  {"pg_port", "port"},
                  {"pg_database", "dbname"},
                  {"pg_user", "user"}};
    for (const auto& c : campos)
        if (!s.value(c.chave).isEmpty()) conexao << QString(c.parametro) + "=" + aspas(s.value(c.chave));

    QProcess p;
    p.setProgram(programa);
    // With --no-password, pg_dump fails instead of waiting at a prompt that nobody would answer.
    p.setArguments({"--format=custom", "--no-password", "--file=" + tmp.caminho, "--dbname=" + conexao.join(' ')});
    p.start();
    if (!p.waitForStarted(10000)) {
        r.erro = "O programa pg_dump não pôde ser iniciado.";
        return r;
    }
    // Polls every 50 ms so that progresso, called with 0 of 0 because no amount is known, can
    // cancel. A cancel kills pg_dump and waits up to 5 s for it to end.
    while (!p.waitForFinished(50)) {
        // waitForFinished also returns false when the process has already stopped, so the state is
        // checked to leave the loop.
        if (p.state() == QProcess::NotRunning) break;
        if (progresso && !progresso(0, 0)) {
            p.kill();
            p.waitForFinished(5000);
            r.cancelada = true;
            return r;
        }
    }
    // A crash or a nonzero exit keeps pg_dump's stderr in detalhe and turns it into a message the
    // user can act on.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.detalhe = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        r.erro = "A cópia do servidor falhou: " + falhaDoPgDump(r.detalhe);
        return r;
    }
    if (progresso) progresso(1, 1);
    // The name carries the day's date, so later copies made on the same day become "(2)", "(3)"
    // and so on.
    nomear(&tmp, pasta, "orvela-" + QDate::currentDate().toString("yyyy-MM-dd") + ".dump", &r);
    return r;
}

} // namespace orv::db
