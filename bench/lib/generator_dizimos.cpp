/*
 * Builds two kinds of rows from the ministers in obreiros, which are read in rowid order. Yearly
 * tithe cards go into dizimoob. Tithe entries go into the ministers' entries table, and each one
 * is mirrored by a paid pagar row. Both methods return without writing when obreiros is empty, so
 * ministers() must run first. Each method writes inside one Main transaction.
 */
#include "generator.h"
#include "income/lancamentos.h"
#include "platform/db/database.h"

namespace orv::bench {
namespace {

// The columns of one obreiros row, all as strings.
struct Obreiro {
    QString ficha, nome, registro, igreja, status, numstatus, codcong, setor, setornome, cidade, uf;
};

QList<Obreiro> obreiros()
{
    QList<Obreiro> out;
    db::Query q(DataFile::Main, "SELECT Ficha, nome, registro, IGREJA, Status, NUMSTATUS, codcong, setor, SETORNOME, "
                                "cidadecong, ufcong FROM obreiros ORDER BY rowid");
    q.exec();
    while (q.next()) {
        Obreiro o;
        // The pointers follow the SELECT's column order, and the count of 11 at 261 must match
        // both the pointers and the query.
        QString* campos[] = {&o.ficha,   &o.nome,  &o.registro,  &o.igreja, &o.status, &o.numstatus,
                             &o.codcong, &o.setor, &o.setornome, &o.cidade, &o.uf};
        for (int i = 0; i < 11; ++i) *campos[i] = q.value(i).toString();
        out << o;
    }
    return out;
}

} // namespace

void Generator::ministerCards(int n)
{
    const QList<Obreiro> os = obreiros();
    if (os.isEmpty()) return;
    // September is quoted so it is read as a column name. The second set at 277 strips the quotes,
    // which gives "Set1".
    const char* meses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "\"Set\"", "out", "nov", "dez"};
    // There are 36 columns: six head fields, twelve monthly amounts, Total, twelve monthly dates
    // (jan1 to dez1) and five status and report fields. The values built at 289 to 299 follow the
    // same order.
    QStringList campos = {"Sistema", "registro", "Ficha", "nome", "congregacao", "ano"};
    for (const char* m : meses) campos << m;
    campos << "Total";
    for (const char* m : meses) campos << QString(m).remove('"') + "1";
    campos << "Status"
           << "NUMSTATUS"
           << "NUMSTATUSTXT"
           << "Relatorio"
           << "CODRelatorio";
    const QString sql = QString("INSERT INTO dizimoob (%1) VALUES (%2)")
                            .arg(campos.join(", "), QStringList(campos.size(), "?").join(", "));
    db::Transaction t(DataFile::Main);
    for (int i = 0; i < n; ++i) {
        // The loop walks the ministers in turn, and the year moves on once each has had a card.
        // With 500 ministers, i = 0 to 499 gets 2007 and i = 500 gets 2008, so a minister has one
        // card per year.
        const Obreiro& o = os[i % os.size()];
        const int ano = 2007 + i / os.size();
        QVariantList v = {o.ficha.toLongLong(), o.registro, o.ficha, o.nome, o.igreja, QString::number(ano)};
        // The total is summed in cents before any formatting, so Total always equals the sum of
        // the twelve amounts.
        int total = 0;
        for (int m = 0; m < 12; ++m) {
            const int centavos = number(0, 50000);
            total += centavos;
            v << ptbrAmount(centavos);
        }
        v << ptbrAmount(total);
        for (int m = 0; m < 12; ++m) v << date(ano, ano);
        const int grupo = number(1, 20);
        // NUMSTATUS is written twice, once for NUMSTATUS and once for NUMSTATUSTXT. The report
        // group g appears as "GRUPO g" and as g.
        v << o.status << o.numstatus << o.numstatus << QString("GRUPO %1").arg(grupo) << QString::number(grupo);
        db::execute(DataFile::Main, sql, v);
    }
    t.commit();
}

void Generator::titheEntries(int n)
{
    const QList<Obreiro> os = obreiros();
    if (os.isEmpty()) return;
    db::Transaction t(DataFile::Main);
    // Entry numbers run consecutively from the next free Sistema, primeiro + i.
    const qint64 primeiro = db::nextNumber(DataFile::Main, income::kLancamentosOB, "Sistema");
    for (int i = 0; i < n; ++i) {
        // The minister is chosen at random, so one may get several entries and another none.
        const Obreiro& o = os[number(0, os.size() - 1)];
        const QString valor = QString::number(number(10, 5000));
        const QString dia = date(2024, 2026);
        // The ficha is padded to eight digits after "11", so ficha 37 gives "1100000037".
        const QString codpg = "11" + o.ficha.rightJustified(8, '0');
        const income::Campos c = {{"nome", o.nome},       {"cic", cpf()},         {"rg", "."},
                                  {"dia", "."},           {"mes", "."},           {"ano", "."},
                                  {"Text1", "0"},         {"Text2", "."},         {"referente", dia.mid(3)},
                                  {"tipo", "Entrada"},    {"TIPOID", "1"},        {"tipoidtexto", "1"},
                                  {"COD", "010113"},      {"CODTEXTO", "010113"}, {"descricao2", "DIZIMOS OBREIROS"},
                                  {"FORMA", "Dinheiro"},  {"formacod", "1"},      {"formacodtexto", "1"},
                                  {"VENCIMENTO", dia},    {"vencimentodt", dia},  {"vencimentotexto", dia},
                                  {"ficha2", o.ficha},    {"fone", phone()},      {"Text3", valor},
                                  {"codcredorpg", codpg}, {"setor", o.setor},     {"SETORNOME", o.setornome},
                                  {"IGREJA", o.igreja},   {"codcong", o.codcong}, {"cidadecong", o.cidade},
                                  {"ufcong", o.uf}};
        const QDate d = QDate::fromString(dia, "dd/MM/yyyy");
        const qint64 numero = primeiro + i;
        income::incluirLancamento(income::kLancamentosOB, numero, c);
        accounts::LinhaPagar p = income::espelhoDeLancamento({.data = d,
                                                              .referente = ".",
                                                              .credor = o.nome,
                                                              .conta = "DIZIMOS OBREIROS",
                                                              .cod = "010113",
                                                              .tipo = "Entrada",
                                                              .tipoid = "1",
                                                              .forma = "Dinheiro",
                                                              .formacod = "1",
                                                              .usuario = "ANA",
                                                              .datahora = d,
                                                              .ficha2 = o.ficha,
                                                              .codpg = codpg,
                                                              .valor = valor});
        // The mirror's document is set from the entry number, which ties the pagar row to its
        // entry.
        p.doc = income::fichaLancamento(numero);
        accounts::incluirPagar(p);
    }
    t.commit();
}

} // namespace orv::bench
