/*
 * Builds the subsidy register's field table and works out the yearly figures. The private helper
 * valor reads an amount from a box, counting a blank box as 0 and returning no value for text that
 * is not an amount. The helper formatar rewrites a text in place when it holds an amount. Both
 * helpers feed figurasSemValor, which scans stored rows for figures that are not amounts, and
 * saldoDoAno, which computes one year's balance. anosDeSubsidio drives the generated table rows,
 * the box names and the report columns, so a year added there brings its stored fields, balance
 * box and report lines together.
 */
#include "ministers/subsidio.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/typedboxes.h"
#include <optional>

namespace orv::ministers {

namespace {
// The insert default of every stored amount field, and the value an empty headquarters credit
// takes in saldoDoAno.
const QString kZero = QStringLiteral("0,00");

// The amount a box holds; an empty box holds 0, a text that is no amount none.
std::optional<double> valor(const QString& texto)
{
    // A blank box counts as 0, so it does not block the balance. The nullopt from amountIn is what
    // marks a text such as "abc" as not an amount.
    if (texto.trimmed().isEmpty()) return 0.0;
    return amountIn(texto);
}

void formatar(QString& texto)
{
    // A blank text stays blank instead of becoming the formatted 0 that valor would give it.
    if (texto.trimmed().isEmpty()) return;
    // A text that is not an amount is left as typed.
    if (const auto v = valor(texto)) texto = ptbr::formatAmount(*v);
}
} // namespace

const QList<int>& anosDeSubsidio()
{
    // The order is the left-to-right column order, and also the order of the generated fields and
    // of the report lines.
    static const QList<int> anos = {2006, 2007, 2008};
    return anos;
}

QStringList caixasDoAno(int ano)
{
    QStringList out;
    // For 2007 this gives "txtca2007", "txtc2007", "txtd2007", "txtcs2007" and "txts2007". The
    // last one, the balance box, is the one camposSubsidio registers.
    for (const char* prefixo : {"txtca", "txtc", "txtd", "txtcs", "txts"}) out << prefixo + QString::number(ano);
    return out;
}

const std::vector<FieldSpec>& camposSubsidio()
{
    // The lambda runs once, on the first call; later calls return the same vector.
    static const std::vector<FieldSpec> campos = [] {
        using K = BoxKind;
        const QString t = ptbr::kEmptyText;
        std::vector<FieldSpec> c = {
            {"Sistema", "txtficha", {}, {}, Inserted, {}, 0, K::List},
            {"registro", "TXTREGISTRO", {}, t, Stored, {}, 0, K::List},
            {"Ficha", "txtficha", {}, {}, Shown | Inserted, {}, 0, K::List},
            {"nome", "TXTNOME", {}, t, Stored, {}, 0, K::List},
            {"IGREJA", "txtigreja", {}, t, Stored, {}, 0, K::List},
            {"Funcao", "txtfuncao", {}, t, Stored},
            {"codcong", "txtcodcong", {}, t, Stored, {}, 0, K::Hidden},
            {"setor", "txtsetor", {}, t, Stored, {}, 0, K::Hidden},
            {"SETORNOME", "txtsetornome", {}, t, Stored, {}, 0, K::Hidden},
            {"cidadecong", "txtcidadecong", {}, t, Stored, {}, 0, K::Hidden},
            {"ufcong", "txtufcong", {}, t, Stored, {}, 0, K::Hidden},
            {"regnum", "TXTREGNUM", {}, {}, Stored, {}, 0, K::Hidden},
            // The user who saved the row; a load leaves the box as it is.
            {"usuario", "txtusuario", {}, "NULO", Inserted | Updated | KeptOnClear, {}, 0, K::Hidden},
        };
        // Field prefixes form the outer loop and years the inner one, which gives CA2006, CA2007,
        // CA2008, c2006 and so on: 12 amount rows after the 13 fixed ones. Lowercasing "CA2006"
        // gives the box "txtca2006", matching the prefix in caixasDoAno.
        for (const char* campo : {"CA", "c", "d", "cs"})
            for (const int ano : anosDeSubsidio()) {
                const QString f = campo + QString::number(ano);
                c.push_back({f, "txt" + f.toLower(), {}, kZero, Stored | StoresAmount | NoNegative, {}, 0, K::Amount});
            }
        // Each balance box gets a row with no field and no uses, so the table knows the box but no
        // save or load touches it.
        for (const int ano : anosDeSubsidio()) c.push_back({.field = {}, .box = caixasDoAno(ano).last(), .use = 0});
        // The browse shows the record number here; nothing saves from it.
        c.push_back({"Sistema", "txtsistema", {}, {}, ShownOnBrowse, {}, 0, K::Hidden});
        return c;
    }();
    return campos;
}

QStringList figurasSemValor(bool comMensal, std::optional<qint64> sistema)
{
    // Filled year by year, in the order CA, c, d, cs. Without comMensal the c figures are skipped,
    // leaving 9 figures instead of 12.
    QList<QPair<QString, QString>> figuras; // field, caption
    for (const int ano : anosDeSubsidio())
        for (const auto& [campo, rotulo] : {std::pair{"CA", "Credito Anual"}, std::pair{"c", "Credito Mensal"},
                                            std::pair{"d", "Debito"}, std::pair{"cs", "Cr.Sede"}})
            if (comMensal || QLatin1String(campo) != QLatin1String("c"))
                figuras.push_back({campo + QString::number(ano), rotulo + QString(" ") + QString::number(ano)});
    // Sistema and nome come first, so figure i is read from column i + 2.
    QStringList campos = {"Sistema", "nome"};
    for (const auto& f : figuras) campos << f.first;
    // With a number given, only that account is read through the bound parameter. ORDER BY Sistema
    // gives the lines in number order.
    db::Query q(DataFile::Main, "SELECT " + campos.join(", ") + " FROM subsidio" +
                                    (sistema ? QStringLiteral(" WHERE Sistema = ?") : QString()) + " ORDER BY Sistema");
    if (sistema) q.bind(*sistema);
    q.exec();
    QStringList out;
    while (q.next())
        for (qsizetype i = 0; i < figuras.size(); ++i) {
            const QString texto = q.value(int(i) + 2).toString();
            // Blank figures and real amounts are skipped; only text that is not an amount is
            // listed.
            if (texto.trimmed().isEmpty() || valor(texto)) continue;
            out << QString("Ficha %1 - %2: %3 \"%4\"")
                       .arg(q.value(0).toString(), q.value(1).toString(), figuras[i].second, texto);
        }
    return out;
}

AnoDeSubsidio saldoDoAno(AnoDeSubsidio a)
{
    // An empty headquarters credit becomes "0,00" before formatting.
    if (a.sede.isEmpty()) a.sede = kZero;
    if (a.saldo.isEmpty()) a.saldo = kZero;
    for (QString* t : {&a.saldo, &a.mensal, &a.debito, &a.sede, &a.anual}) formatar(*t);
    const auto anual = valor(a.anual);
    const auto debito = valor(a.debito);
    const auto sede = valor(a.sede);
    // Example: annual "1000", debit "200", headquarters credit "50" gives the amount 850,
    // formatted. If any of the three is "abc", the balance becomes empty. The monthly credit is
    // never read here.
    a.saldo = anual && debito && sede ? ptbr::formatAmount(*anual - *debito + *sede) : QString();
    return a;
}

} // namespace orv::ministers
