/*
 * Database helpers shared by the convention screens. They turn a picked list text into its table
 * row, write a set of column values to one torvesan row inside a transaction with a
 * changed-elsewhere check, and reject non-integer text for INTEGER columns before any write. They
 * also supply the head-office box values and the amount-in-words value. The only state kept is the
 * set of INTEGER column names, cached on first use.
 */
#include "convention/convencaodados.h"
#include "common/extenso.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace orv::convention {

QSqlRecord linhaEscolhida(const QString& tabela, const QString& campo, const QString& texto)
{
    // The equality test may return rows whose text is not exactly the picked text, so the loop
    // below compares again; rowid order makes "first" the oldest row returned.
    db::Query q(DataFile::Main, QString("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY rowid").arg(tabela, campo));
    q.bind(texto).exec();
    std::optional<QSqlRecord> primeira;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        // An exact match wins at once; otherwise the first row seen is kept as the fallback.
        // Example: if rows "Pastor" (rowid 3) and "PASTOR" (rowid 7) both come back for "PASTOR",
        // rowid 7 is returned.
        if (r.value(campo).toString() == texto) return r;
        if (!primeira) primeira = r;
    }
    // No row at all is an error, never an empty record.
    if (!primeira) throw Error::noCurrentRecord();
    return *primeira;
}

void gravaRegistro(const QVariant& rowid, const QList<QPair<QString, QVariant>>& valores, const QSqlRecord& carregado)
{
    QStringList sets, escritos;
    for (const auto& p : valores) {
        // Values are bound later in this same list order, so each SET placeholder lines up with
        // its value, and the rowid is bound last for the WHERE clause.
        sets << '"' + p.first + "\" = ?";
        escritos << p.first;
    }
    db::Transaction t(DataFile::Main);
    // Checked inside the transaction, before the UPDATE and only for the columns being written, so
    // a change elsewhere to other columns does not refuse this write.
    db::confirmUnchanged(DataFile::Main, "torvesan", "rowid", rowid, carregado, escritos);
    db::Query q(DataFile::Main, "UPDATE torvesan SET " + sets.join(", ") + " WHERE rowid = ?");
    for (const auto& p : valores) q.bind(p.second);
    q.bind(rowid).exec();
    // Zero rows affected means the rowid no longer exists; throwing here skips the commit.
    if (q.rowsAffected() == 0) throw Error::noCurrentRecord();
    t.commit();
}

void confereNumeros(const QList<QPair<QString, QVariant>>& valores)
{
    // Built once, on the first call, from the table's column types, and lowercased so the lookup
    // below ignores the case of the column name.
    static const QSet<QString> numeros = [] {
        QSet<QString> s;
        for (const db::Column& c : db::columns(DataFile::Main, "torvesan"))
            if (c.type == "INTEGER") s.insert(c.name.toLower());
        return s;
    }();
    static const QRegularExpression inteiro("^-?[0-9]+$");
    // Example: {"numstatus", "12"} and {"numstatus", "-3"} pass, while {"numstatus", ""} or
    // {"numstatus", "1.5"} throw if numstatus is an INTEGER column; columns of any other type are
    // never checked.
    for (const auto& [coluna, valor] : valores)
        if (numeros.contains(coluna.toLower()) && !inteiro.match(valor.toString()).hasMatch())
            throw Error(Error::kWrongType, "Tipo de dados incompatível. (" + coluna + ")");
}

QList<QPair<QString, QString>> matriz()
{
    // Each key is the fixed prefix plus the suffix, so s("ddd") reads the setting
    // torvesan_matriz_ddd.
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
    // The current text is kept only when the amount yields no words and that text is "" or "0".
    // Example: atual "0" stays "0", but a non-empty old text becomes empty when the new amount has
    // no words.
    return palavras.isEmpty() && (atual.isEmpty() || atual == QLatin1String("0")) ? atual : palavras;
}

} // namespace orv::convention
