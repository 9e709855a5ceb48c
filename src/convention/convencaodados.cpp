#include "convention/convencaodados.h"
#include "common/extenso.h"
#include "convention/torvesan.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/report/source.h"
#include <QRegularExpression>
#include <QSet>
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

void gravaRegistro(const QVariant& rowid, const QList<QPair<QString, QVariant>>& valores, const QSqlRecord& carregado)
{
    QStringList sets, escritos;
    for (const auto& p : valores) {
        sets << '"' + p.first + "\" = ?";
        escritos << p.first;
    }
    db::Transaction t(DataFile::Main);
    db::confirmUnchanged(DataFile::Main, "torvesan", "rowid", rowid, carregado, escritos);
    db::Query q(DataFile::Main, "UPDATE torvesan SET " + sets.join(", ") + " WHERE rowid = ?");
    for (const auto& p : valores) q.bind(p.second);
    q.bind(rowid).exec();
    if (q.rowsAffected() == 0) throw Error::noCurrentRecord();
    t.commit();
}

void confereNumeros(const QList<QPair<QString, QVariant>>& valores)
{
    static const QSet<QString> numeros = [] {
        QSet<QString> s;
        for (const db::Column& c : db::columns(DataFile::Main, "torvesan"))
            if (c.type == "INTEGER") s.insert(c.name.toLower());
        return s;
    }();
    static const QRegularExpression inteiro("^-?[0-9]+$");
    for (const auto& [coluna, valor] : valores)
        if (numeros.contains(coluna.toLower()) && !inteiro.match(valor.toString()).hasMatch())
            throw Error(Error::kWrongType, "Tipo de dados incompatível. (" + coluna + ")");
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

QString extensoDe(const QString& valor, const QString& atual)
{
    const QString palavras = Extenso(valor);
    return palavras.isEmpty() && (atual.isEmpty() || atual == QLatin1String("0")) ? atual : palavras;
}

QList<QVariant> extensosDasQuantias(const QVariant& sistema)
{
    QStringList campos;
    for (const Quantia& q : quantias()) campos << '"' + QString(q.valor) + '"' << '"' + QString(q.extenso) + '"';
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "SELECT rowid, " + campos.join(", ") + " FROM torvesan" +
                                    (sistema.isNull() ? QString() : QStringLiteral(" WHERE Sistema = ?")));
    if (!sistema.isNull()) q.bind(sistema);
    q.exec();
    struct Troca {
        QVariant rowid;
        QString extenso, palavras, valor, valorLido;
    };
    QList<Troca> trocas;
    while (q.next())
        for (int i = 0; i < int(quantias().size()); ++i) {
            const QString valor = q.value(1 + 2 * i).toString(), atual = q.value(2 + 2 * i).toString();
            const QString palavras = extensoDe(valor, atual);
            if (palavras != atual)
                trocas.push_back({q.value(0), quantias()[i].extenso, palavras, quantias()[i].valor, valor});
        }
    QList<QVariant> escritas;
    for (const Troca& tr : trocas) {
        db::Query u(DataFile::Main,
                    QString("UPDATE torvesan SET \"%1\" = ? WHERE rowid = ? AND COALESCE(\"%2\", '') = ?")
                        .arg(tr.extenso, tr.valor));
        u.bind(tr.palavras).bind(tr.rowid).bind(tr.valorLido).exec();
        if (u.rowsAffected() > 0 && !escritas.contains(tr.rowid)) escritas << tr.rowid;
    }
    t.commit();
    return escritas;
}

QStringList valoresForaDosTotais(const QString& arquivo, const QString& formula)
{
    const report::Definition def = report::Definition::load(arquivo);
    if (def.sumFields.isEmpty() || def.source.compare("torvesan", Qt::CaseInsensitive) != 0) return {};
    QStringList campos;
    for (const QString& c : def.sumFields) campos << '"' + c + '"';
    db::Query q(DataFile::Main,
                "SELECT Sistema, Ficha, nome, " + campos.join(", ") + " FROM torvesan ORDER BY Sistema");
    q.exec();
    QList<QPair<qint64, QString>> ruins; // registration, its line
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < def.sumFields.size(); ++i) {
            const QString v = q.value(3 + i).toString().trimmed();
            bool ok = v.isEmpty() || v == QLatin1String(".") || v == QLatin1String("-");
            if (!ok) ptbr::parseAmount(v, &ok);
            if (!ok) valores << def.captionOf(def.sumFields[i]) + " = " + v;
        }
        if (!valores.isEmpty())
            ruins.push_back({q.value(0).toLongLong(), "Ficha " + q.value(1).toString() + " - " + q.value(2).toString() +
                                                          ": " + valores.join(", ")});
    }
    QStringList linhas;
    for (const auto& [sistema, linha] : ruins) {
        // Only a row the report prints.
        const QString esta = "{torvesan.sistema}=" + QString::number(sistema);
        if (report::Prepared::make(def, formula.trimmed().isEmpty() ? esta : "(" + formula + ") and " + esta).count())
            linhas << linha;
    }
    return linhas;
}

} // namespace orv::convention
