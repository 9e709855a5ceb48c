/*
 * Reads the register rows a card prints and reads and writes rows of a layout table, all in the
 * main data file. A person is found by name, preferring an exact match; layout rows are found by
 * rowid, their numbers shown as pt-BR text and stored back as numbers. gravarLinhaDoLayout takes
 * the record the screen showed, which linhaDoLayout can return, and returns it with the stored
 * values, ready for the next save.
 */
#include "credentials/credenciaisdados.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <cmath>

namespace orv::credenciais {

namespace {
constexpr int kNaoNumero = 13; // type mismatch
QString quoted(const QString& name) { return '"' + name + '"'; }
} // namespace

LookupSource fonteDeNomes(const QString& tabela)
{
    // Names from the main file keyed by rowid, with rows of empty name left out.
    return {.file = DataFile::Main, .table = tabela, .field = "nome", .key = "rowid", .skipEmpty = true};
}

std::optional<QHash<QString, QString>> pessoaPorNome(const QString& tabela, const QStringList& campos,
                                                     const QString& nome)
{
    QStringList cols;
    for (const QString& c : campos) cols << quoted(c);
    db::Query q(
        DataFile::Main,
        QString("SELECT \"nome\", %1 FROM %2 WHERE \"nome\" = ? ORDER BY rowid").arg(cols.join(", "), quoted(tabela)));
    q.bind(nome).exec();
    std::optional<QHash<QString, QString>> primeira;
    while (q.next()) {
        const bool exata = q.value(0).toString() == nome;
        // The database may count names as equal that differ in text; the first exact match is
        // returned at once, else the first row in rowid order is kept.
        if (!exata && primeira) continue;
        QHash<QString, QString> linha;
        // Values start at column 1 after "nome"; keys are lowered, as caixasDaLinha looks them up.
        for (int i = 0; i < campos.size(); ++i) linha.insert(campos[i].toLower(), q.value(i + 1).toString());
        if (exata) return linha;
        primeira = std::move(linha);
    }
    return primeira;
}

QList<qint64> linhasDoLayout(const QString& tabela)
{
    QList<qint64> ids;
    db::Query q(DataFile::Main, QString("SELECT rowid FROM %1 ORDER BY rowid").arg(quoted(tabela)));
    q.exec();
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

QString numeroDoLayout(double v)
{
    // Whole numbers print without decimals (1440.0 gives "1440"); others use 15 significant digits
    // and a comma (12.5 gives "12,5").
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15).replace('.', ',');
}

bool valorDoLayoutAceito(const QString& texto)
{
    bool ok = false;
    ptbr::parseAmount(texto, &ok);
    // A blank text is accepted: it is stored as a null.
    return texto.trimmed().isEmpty() || ok;
}

QHash<QString, QString> linhaDoLayout(const QString& tabela, qint64 rowid, const QStringList& campos, QSqlRecord* lida)
{
    QStringList cols;
    for (const QString& c : campos) cols << quoted(c);
    db::Query q(DataFile::Main, QString("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(", "), quoted(tabela)));
    q.bind(rowid).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    if (lida) *lida = q.raw().record();
    QHash<QString, QString> linha;
    for (int i = 0; i < campos.size(); ++i) {
        const QVariant v = q.value(i);
        // A null column shows as an empty box rather than "0".
        linha.insert(campos[i], v.isNull() ? QString() : numeroDoLayout(v.toDouble()));
    }
    return linha;
}

QSqlRecord gravarLinhaDoLayout(const QString& tabela, qint64 rowid, const QList<QPair<QString, QString>>& textos,
                               const QSqlRecord& mostrada)
{
    QStringList sets, campos;
    QVariantList valores;
    for (const auto& [campo, texto] : textos) {
        sets << quoted(campo) + " = ?";
        campos << campo;
        if (texto.trimmed().isEmpty()) {
            // A blank box stores a null double, so the column is cleared rather than set to 0.
            valores << QVariant(QMetaType::fromType<double>());
            continue;
        }
        // The column holds numbers only; the screen names the box of a text that is none before it stores.
        if (!valorDoLayoutAceito(texto))
            throw Error(kNaoNumero,
                        QString("O valor \"%1\" de %2 não é um número; a posição não foi gravada.").arg(texto, campo));
        valores << ptbr::parseAmount(texto);
    }
    // No fields given: nothing is written, and the shown record comes back as it was.
    if (sets.isEmpty()) return mostrada;
    db::Transaction t(DataFile::Main);
    // Inside the transaction, the row is checked against the shown record for these fields before
    // anything is written.
    db::confirmUnchanged(DataFile::Main, quoted(tabela), "rowid", rowid, mostrada, campos);
    QSqlRecord gravada = mostrada;
    for (int i = 0; i < campos.size(); ++i)
        if (gravada.contains(campos[i])) gravada.setValue(campos[i], valores[i]);
    // The rowid goes last, for the placeholder of the WHERE clause.
    valores << rowid;
    db::execute(DataFile::Main, QString("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(tabela), sets.join(", ")),
                valores);
    t.commit();
    return gravada;
}

} // namespace orv::credenciais
