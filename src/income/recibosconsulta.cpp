#include "income/recibosconsulta.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::income {

namespace {
const QList<PagedQuery::Column> kColunas = {{"", "''"},
                                            {"RECIBO", "\"Sistema\""},
                                            {"NOME", "\"nome\""},
                                            {"DATA", "\"VENCIMENTO\""},
                                            {"REFERENTE", "\"referente\""},
                                            {"VALOR", "\"Text1\""}};
// The names whose folded form begins with the folded text (what LIKE 'text%' selects): one range of
// the index on the folded name and the number, closed by a character no name holds. A page dropped in
// the middle finds its numbers there without reading a receipt.
const char* const kNaFaixa =
    "sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND sort_key(nome) < sort_key(CAST(? AS TEXT))";
// The same range for SQLite's planner walking the receipts in number order ("+" keeps it off the
// name index): a beginning many names share finds a page's receipts at once that way.
const char* const kPercorrendo =
    "+sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND +sort_key(nome) < sort_key(CAST(? AS TEXT))";
} // namespace

GradeRecibos::GradeRecibos(QObject* parent)
    : PagedQuery(DataFile::Main, "Recibos", "Sistema", kColunas, kPagina, parent)
{
    setOrder(QString(), true);
    setLength(Length::Counted);
    setOnError([](const Error& e) { TrataErro(e); });
}

void GradeRecibos::listar(const QString& inicioDoNome)
{
    // A page's numbers come first from the index on the folded name and the number (no receipt read for
    // them), then their receipts.
    setKeysFirst(!inicioDoNome.isEmpty());
    if (inicioDoNome.isEmpty()) query("nome IS NOT NULL", {});
    else query(kNaFaixa, {inicioDoNome, inicioDoNome + QString::fromUcs4(U"\U0010FFFF", 1)});
    // SQLite's planner needs the hint; the server's keys come from the index on the folded name and
    // the number, whatever their count.
    if (!inicioDoNome.isEmpty() && rowCount() >= kMuitosNomes && db::engine() == db::Engine::Sqlite)
        setAlongOrder(kPercorrendo);
}

QVariant GradeRecibos::shown(int column, const QVariant& value) const
{
    if (column != 5 || value.isNull()) return value;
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
