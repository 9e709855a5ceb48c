#include "convention/convencaodados.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include <optional>

namespace orv::convention {

QSqlRecord linhaEscolhida(const QString& tabela, const QString& campo, const QString& texto)
{
    db::Query q(DataFile::Main, QString("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY rowid").arg(tabela, campo));
    q.bind(texto).exec();
    std::optional<QSqlRecord> primeira;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        if (r.value(campo).toString() == texto) return r;
        if (!primeira) primeira = r;
    }
    if (!primeira) throw Error::noCurrentRecord();
    return *primeira;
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
