#include "convention/convencaodados.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"

namespace orv::convention {

Cargo cargoDaLinha(const QVariant& rowid)
{
    db::Query q(DataFile::Main, "SELECT registro, COD FROM registro WHERE rowid = ?");
    q.bind(rowid).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    return {q.text("registro"), q.text("COD")};
}

QString statusDaLinha(const QVariant& rowid)
{
    db::Query q(DataFile::Main, "SELECT CODTEXTO FROM status WHERE rowid = ?");
    q.bind(rowid).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    return q.text("CODTEXTO");
}

QList<QPair<QString, QString>> matriz()
{
    const auto s = [](const char* key) { return Settings::instance().value(QString("torvesan_matriz_") + key); };
    return {{"txtmatriztorv", s("endereco")},          {"txtmatrizddd", s("ddd")},
            {"txtmatrizbairro", s("bairro")},          {"txtmatrizcidade", QStringLiteral("SÃO PAULO")},
            {"txtmatrizpresidente", s("presidente")},  {"txtmatriztel", s("telefone")},
            {"txtmatrizestado", QStringLiteral("SP")}, {"txtmatrizcep", s("cep")},
            {"txtregiao", QStringLiteral("SUDESTE")}};
}

} // namespace orv::convention
