#include "shell/operacaoarquivos.h"
#include "common/trataerro.h"
#include "platform/db/backup.h"
#include "platform/os/drives.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/ui/prompter.h"
#include <QDir>

namespace orv {

int OperacaoArquivos(PedidoCopia& pedido, const ProgressoCopia& progresso)
{
    const db::ResultadoCopia r = db::dadosNoServidor() ? db::copiaServidor(pedido.destino, progresso)
                                                       : db::copiaOnline(pedido.origem, pedido.destino, progresso);
    pedido.abortado = r.cancelada;
    pedido.arquivo = r.arquivo;
    pedido.erro = r.erro;
    if (!r.detalhe.isEmpty()) RegistraErro(Error(3000, r.erro).withDetail(r.detalhe));
    return r.ok || r.cancelada ? 0 : 1;
}

bool copiaDoServidor() { return db::dadosNoServidor(); }

QString origemPadraoCopia()
{
    if (db::dadosNoServidor()) return db::descricaoServidor();
    const QString s = Settings::instance().value("backup_source");
    return QDir::toNativeSeparators(s.isEmpty() ? dataFilePath(DataFile::Main) : mapLegacyPath(s));
}

QString destinoPadraoCopia()
{
    const QString s = Settings::instance().value("backup_dir");
    return QDir::toNativeSeparators(s.isEmpty() ? QDir(Settings::instance().dataRoot()).filePath("backup") : s);
}

void FormataDisquete(QWidget*, const QString& drive)
{
    if (tipoDrive(drive) == TipoDrive::Removivel) {
        MsgBox("A formatação de discos não está disponível nesta versão; formate o disco " + drive.left(1).toUpper() +
                   ": pelo sistema operacional.",
               Buttons::Ok, Icon::Information, "Formatar Disquete");
        return;
    }
    MsgBox("O drive informado não é um drive de discos removíveis", Buttons::Ok, Icon::Warning, "Formatar Disquete");
}

} // namespace orv
