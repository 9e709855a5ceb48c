/*
 * Keeps the issued-cheque list's period in the one-row Periodoch table of the main data file. It
 * also lists table CHEQUE through a paged query whose date column is reformatted for display.
 */
#include "income/cheques.h"
#include "common/linhas.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::income {

PeriodoCheques periodoCheques()
{
    const QStringList p = linhaUnica(DataFile::Main, "Periodoch", {"PERIODOINICIAL", "PERIODOFINAL"});
    // Values come back in the order of the field list: PERIODOINICIAL, then PERIODOFINAL.
    return {p[0], p[1]};
}

void gravarPeriodoCheques(const PeriodoCheques& p)
{
    gravarLinhaUnica(DataFile::Main, "Periodoch", {"PERIODOINICIAL", "PERIODOFINAL"}, {p.inicial, p.final_});
}

namespace {
QList<PagedQuery::Column> colunasDaLista()
{
    const std::pair<const char*, const char*> c[] = {
        {"N.CHEQUE", "NCHEQUE"}, {"nchequenum", "NCHEQUEnum"}, {"DATA", "VENCIMENTO"}, {"VALOR", "Valor"},
        {"extenso", "Extenso"},  {"NOMINAL", "NOMECHEQUE"},    {"text1", "Text1"},     {"text2", "Text2"},
        {"text3", "Text3"},      {"N. RECIBO", "recibo"},      {"USUARIO", "usuario"}};
    QList<PagedQuery::Column> l;
    // Each field name is wrapped in double quotes so it is passed as an SQL identifier, with its
    // case as written.
    for (const auto& [titulo, campo] : c) l.append({QString::fromUtf8(titulo), QString("\"%1\"").arg(campo)});
    return l;
}
// Index of the DATA entry in the column list above; shown() reformats only that column.
constexpr int kColunaData = 2;
constexpr int kPaginaCheques = 200;
} // namespace

GradeCheques::GradeCheques(QObject* parent)
    : PagedQuery(DataFile::Main, "CHEQUE", "rowid", colunasDaLista(), kPaginaCheques, parent)
{
    setOrder("numero", true);
}

void GradeCheques::listar() { query("1 = 1", {}); }

QVariant GradeCheques::shown(int column, const QVariant& value) const
{
    if (column != kColunaData) return value;
    const QDate d = ptbr::fromIso(value.toString());
    // An ISO date shows as ptbr::formatDate gives it; a value that does not parse shows blank.
    return d.isValid() ? ptbr::formatDate(d) : QString();
}

} // namespace orv::income
