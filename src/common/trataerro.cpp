#include "common/trataerro.h"
#include "platform/os/iniprofile.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/prompter.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace orv {

QString logFilePath() { return mapLegacyPath("C:\\VERUVEDOVOZ24.LOG"); }

void TrataErro(const Error& e)
{
    if (e.alreadySaid()) {
        RegistraErro(e);
        return;
    }
    switch (e.number()) {
    case 0: return;
    case Error::kNoCurrentRecord: MsgBox("Registro não existe !!!", Buttons::Ok, Icon::Critical, "Orvela"); break;
    case Error::kDuplicate: MsgBox("Registro já existente!!!", Buttons::Ok, Icon::Critical, "Orvela"); break;
    case Error::kEmptyField:
    case Error::kWrongType: MsgBox("Não pode haver campos em branco !!!", Buttons::Ok, Icon::Critical, "Orvela"); break;
    case Error::kChangedElsewhere:
    case Error::kDeletedElsewhere:
    case Error::kPartlyStored: MsgBox(e.description(), Buttons::Ok, Icon::Warning, "Orvela"); break;
    default: MsgBox(QString::number(e.number()) + "-" + e.description(), Buttons::Ok, Icon::None, "ORVELA"); break;
    }
    RegistraErro(e);
}

void RegistraErro(const Error& e)
{
    // Key "DD/MM/YY Hi:MM:SS"; a second entry in the same second gets a suffix instead of
    // replacing the first. A failed write is ignored.
    const QDateTime now = QDateTime::currentDateTime();
    const QString base =
        now.toString("dd/MM/yy") + " " + QString::number(now.time().hour()) + "i:" + now.toString("mm:ss");
    const QString path = logFilePath();
    // Other instances of the program write the same log: the key check and the write happen
    // under one lock, so that no entry replaces another's. Past the wait the entry is written anyway.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + ".lock");
    lock.tryLock(5000);
    QString key = base;
    for (int n = 2; iniHasKey(path, "ERROS", key); ++n) key = base + " #" + QString::number(n);
    iniWrite(path, "ERROS", key, e.detail().isEmpty() ? e.description() : e.description() + " [" + e.detail() + "]");
}

} // namespace orv
