/*
 * Reads and writes the event receipts of the main data file: the next number, the first stored
 * line of a participant, and the save. The save writes each desk line as its own itens2 row
 * carrying the same participant fields. It then writes or rewrites the pedido1 header and moves
 * the stock, all inside one transaction on the main file. For a held receipt, the stored lines the
 * desk removed go first, and its existing header gets the total of the lines that remain instead
 * of a second header.
 */
#include "school/eventos.h"
#include "common/linhas.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <QSqlRecord>

namespace orv::eventos {

qint64 proximoRecibo() { return db::scalar(DataFile::Main, "SELECT MAX(orcamento) FROM itens2").toLongLong() + 1; }

std::optional<QMap<QString, QString>> reciboPorNome(const QString& nome)
{
    const std::optional<QSqlRecord> achada = linhaPorTexto(DataFile::Main, "itens2", "cliente", nome);
    if (!achada) return std::nullopt;
    QMap<QString, QString> campos;
    for (int i = 0; i < achada->count(); ++i)
        campos.insert(achada->fieldName(i).toLower(), achada->value(i).toString());
    // Stored dates are ISO and are shown as "dd/mm/yyyy"; a text that does not parse as an ISO
    // date is left as stored.
    const QDate data = QDate::fromString(campos.value("data"), Qt::ISODate);
    if (data.isValid()) campos["data"] = ptbr::formatDate(data);
    return campos;
}

qint64 salvarRecibo(const NovoRecibo& recibo)
{
    db::Transaction t(DataFile::Main);
    // A new receipt's number is taken inside the transaction, so two workstations saving at once
    // cannot get the same number.
    const qint64 numero =
        recibo.numeroExistente ? *recibo.numeroExistente : db::nextNumber(DataFile::Main, "itens2", "orcamento");
    QStringList colunas;
    QVariantList comuns;
    // Each call adds a column and its value together, so the column list and the bound values keep
    // the same order.
    const auto por = [&](const QString& campo, const QVariant& v) {
        colunas << campo;
        comuns << v;
    };
    por("norcamento", QString::number(numero));
    // norcamento holds the number as text and orcamento as an integer, so "7" and 7 are written
    // for receipt 7.
    por("orcamento", numero);
    por("data", ptbr::toIso(recibo.data));
    for (const auto& [campo, valor] : recibo.campos) por(campo, valor);
    // The line columns follow the shared ones; the bind order in the loop below must match this
    // list exactly.
    colunas << QStringList{"qtde", "descricaoitem", "valortotal", "preco", "produtoid"};
    const QString insert = QString("INSERT INTO itens2 (%1) VALUES (%2)")
                               .arg(colunas.join(", "), QStringList(colunas.size(), "?").join(", "));
    // With no lines no itens2 row is written, but the header and the stock still are.
    for (const LinhaDoRecibo& l : recibo.linhas) {
        db::Query q(DataFile::Main, insert);
        for (const QVariant& v : comuns) q.bind(v);
        for (const QString& v : {l.qtde, l.descricaoitem, l.valortotal, l.preco, l.produtoid}) q.bind(v);
        q.exec();
    }
    // Removal comes before the total below, so a removed line no longer counts in the header's
    // Valor.
    if (recibo.retido) escola::removerLinhasGuardadas(DataFile::Main, numero, recibo.removidas);
    const auto data = [](const Pedido& p) {
        // A header without a date binds a null string rather than an empty one.
        return p.data.isValid() ? QVariant(ptbr::toIso(p.data)) : QVariant(QMetaType(QMetaType::QString));
    };
    // A held receipt's header, when it has one, is the receipt's: rewritten with the total of its stored lines.
    const bool comCabecalho =
        recibo.retido &&
        db::scalar(DataFile::Main, "SELECT COUNT(*) FROM pedido1 WHERE orcamento = ?", {numero}).toLongLong() > 0;
    if (comCabecalho) {
        double total = 0;
        db::Query linhas(DataFile::Main, "SELECT valortotal FROM itens2 WHERE orcamento = ?");
        linhas.bind(numero).exec();
        while (linhas.next()) total += escola::lerQuantia(linhas.value(0).toString());
        db::execute(DataFile::Main, "UPDATE pedido1 SET Valor = ? WHERE orcamento = ?",
                    {ptbr::formatAmount(total), numero});
        // With a header given, only its name and date are rewritten; valorpago, condicoes and
        // troco keep what was stored.
        if (const auto& p = recibo.pedido)
            db::execute(DataFile::Main, "UPDATE pedido1 SET nome = ?, data = ? WHERE orcamento = ?",
                        {p->nome, data(*p), numero});
    } else if (const auto& p = recibo.pedido) {
        // A header is inserted only when no held header exists, so a receipt never gets two
        // pedido1 rows from this save.
        db::execute(
            DataFile::Main,
            "INSERT INTO pedido1 (norcamento, orcamento, nome, data, Valor, valorpago, condicoes, troco) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {QString::number(numero), numero, p->nome, data(*p), p->valor, p->valorpago, p->condicoes, p->troco});
    }
    // The stock moves last, in the same transaction as the lines that take it.
    escola::moverEstoque(DataFile::Main, recibo.estoque);
    db::noteSaving(QString::number(numero));
    t.commit();
    return numero;
}

} // namespace orv::eventos
