#include "income/recibosconsulta.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::income {

namespace {
constexpr int kPagina = 200;
}

GradeRecibos::GradeRecibos(QObject* parent)
    : PagedQuery(DataFile::Main, "Recibos", "Sistema",
                 {{"", "''"},
                  {"RECIBO", "\"Sistema\""},
                  {"NOME", "\"nome\""},
                  {"DATA", "\"VENCIMENTO\""},
                  {"REFERENTE", "\"referente\""},
                  {"VALOR", "\"Text1\""}},
                 kPagina, parent)
{
    setOrder({}, true);
    setOnError([](const Error& e) { TrataErro(e); });
}

void GradeRecibos::listar(const QString& inicioDoNome)
{
    if (inicioDoNome.isEmpty()) {
        query("nome IS NOT NULL", {});
        return;
    }
    // The names whose folded form begins with the folded text (what LIKE 'text%' selects): one
    // range of the index on the folded name, closed by a character no name holds.
    const QVariantList faixa{inicioDoNome, inicioDoNome + QString::fromUcs4(U"\U0010FFFF", 1)};
    const QString naFaixa =
        "sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND sort_key(nome) < sort_key(CAST(? AS TEXT))";
    // The grid shows the newest first. A beginning that few names share is read from the range and
    // sorted; one that many share ("M", "MARIA") would be read whole before its first page, so the
    // receipts are walked newest first instead and the first page comes at once. SQLite's planner
    // needs the hint (the "+" keeps it off the name index); the server's statistics choose alone.
    if (db::engine() == db::Engine::Sqlite) {
        const int comuns =
            db::scalar(DataFile::Main, "SELECT count(*) FROM (SELECT 1 FROM Recibos WHERE " + naFaixa + " LIMIT ?)",
                       {faixa[0], faixa[1], kMuitosNomes})
                .toInt();
        if (comuns >= kMuitosNomes) {
            query("+sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND +sort_key(nome) < sort_key(CAST(? AS TEXT))",
                  faixa);
            return;
        }
    }
    query(naFaixa, faixa);
}

QVariant GradeRecibos::shown(int column, const QVariant& value) const
{
    if (column != 5) return value;
    bool ok = false;
    const double v = ptbr::parseAmount(value.toString(), &ok);
    return ok ? ptbr::formatAmount(v) : value;
}

qint64 ultimoRecibo()
{
    const QVariant v = db::scalar(DataFile::Main, "SELECT MAX(Sistema) FROM Recibos");
    return v.isNull() ? 1 : v.toLongLong();
}

QString moeda(double valor) { return "R$ " + ptbr::formatAmount(valor); }

QList<ResumoVale> resumoDosVales(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT nome, SomaDetext1 FROM RecibosValeConsulta WHERE nome = ? ORDER BY nome");
    q.bind(nome).exec();
    QList<ResumoVale> out;
    while (q.next()) out.append({q.value(0).toString(), moeda(q.value(1).toDouble())});
    return out;
}

QList<Vale> valesDe(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT vencimento, referente, text1 FROM RecibosVale WHERE nome = ? ORDER BY rowid");
    q.bind(nome).exec();
    QList<Vale> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), moeda(ptbr::parseAmount(q.value(2).toString()))});
    return out;
}

} // namespace orv::income
