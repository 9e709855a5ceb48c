/*
 * generateMembers writes `count` member cards straight into membros through one prepared QSqlQuery
 * inside one Main transaction. It returns the count, the number of congregations and the elapsed
 * seconds. When congregacao is empty, it first creates 40 sectors and 400 congregations. The
 * column list is built from the Inserted fields of members::campos() followed by the computed
 * fields, and each row binds in that same order. It draws from its own QRandomGenerator seeded
 * with `seed`, so the Generator's sequence is left untouched.
 */
#include "generator_members.h"
#include "members/membros.h"
#include "platform/db/database.h"
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orv::bench {

namespace {

// The name, place and status pools that the lambdas at 627 to 633 pick from.
const QStringList kPrimeiros = {"Maria", "José", "Ana", "João", "Antônio", "Francisca", "Carlos", "Paulo",
                                "Adriana", "Lucas", "Juliana", "Márcia", "Pedro", "Sebastião", "Luíza", "Tiago",
                                "Conceição", "Raimundo", "Fábio", "Aline", "Cícero", "Patrícia", "André", "Sônia"};
const QStringList kSobrenomes = {"da Silva", "dos Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves",
                                 "Pereira", "Lima", "Gomes", "Ribeiro", "Carvalho", "de Araújo", "Martins",
                                 "Rocha", "Conceição", "Simões", "Leão", "Magalhães", "Nóbrega", "D'Ávila"};
const QStringList kCidades = {"Recife", "Olinda", "Jaboatão dos Guararapes", "Paulista", "Caruaru", "São Paulo",
                              "Petrolina", "Camaragibe"};
const QStringList kProfissoes = {"Professora", "Pedreiro", "Comerciante", "Do lar", "Motorista", "Enfermeira",
                                 "Estudante", "Aposentado", "Eletricista", "Costureira"};
const QStringList kCivil = {"Solteiro(a)", "Casado(a)", "Viúvo(a)", "Divorciado(a)"};
const QStringList kAdmitido = {"BATISMO", "CARTA DE MUDANÇA", "ACLAMAÇÃO", "RECONCILIAÇÃO"};
const QStringList kMeses = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO",
                            "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const QStringList kUsuarios = {"MARIA", "JOSE", "SECRETARIA1", "SECRETARIA2", "ANA", "PAULO"};

// One congregation's columns, with COD as text.
struct Cong {
    QString cod, nome, setor, setornome, cidade, uf;
};

// Does nothing if any congregation exists. Otherwise congregations are placed ten to a sector, so
// c = 1 to 10 fall in sector 1 and c = 400 in sector 40.
void ensureCongregations()
{
    if (db::scalar(DataFile::Main, "SELECT COUNT(*) FROM congregacao").toLongLong() > 0) return;
    db::Transaction t(DataFile::Main);
    for (int s = 1; s <= 40; ++s)
        db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES (?)", {QString("SETOR %1").arg(s)});
    QSqlQuery q(db::open(DataFile::Main));
    q.prepare("INSERT INTO congregacao (COD, cod2, congregacao, cidade, uf, setor, SETORNOME) "
              "VALUES (?, ?, ?, ?, 'PE', ?, ?)");
    for (int c = 1; c <= 400; ++c) {
        const int s = (c - 1) / 10 + 1;
        q.addBindValue(c);
        q.addBindValue(QString::number(c));
        q.addBindValue(QString("Congregação %1 - Vila %2").arg(c).arg(kSobrenomes[c % kSobrenomes.size()]));
        q.addBindValue(kCidades[c % kCidades.size()]);
        q.addBindValue(s);
        q.addBindValue(QString("SETOR %1").arg(s));
        // A failed insert becomes an exception, which leaves this function before the commit.
        if (!q.exec()) throw db::errorFrom(q.lastError());
    }
    t.commit();
}

QList<Cong> congregations()
{
    QList<Cong> out;
    db::Query q(DataFile::Main, "SELECT COD, congregacao, setor, SETORNOME, cidade, uf FROM congregacao");
    q.exec();
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString()});
    return out;
}

} // namespace

MembersStats generateMembers(int count, quint32 seed)
{
    QElapsedTimer timer;
    timer.start();
    ensureCongregations();
    const QList<Cong> congs = congregations();
    QRandomGenerator rnd(seed);
    // The pick is uniform over the list, which must be non-empty.
    auto pick = [&](const QStringList& l) { return l[int(rnd.bounded(quint32(l.size())))]; };
    // Both year bounds are included, since bounded's upper limit is exclusive and toYear + 1 is
    // passed. The day stops at 28 so that every month is valid.
    auto date = [&](int fromYear, int toYear) {
        const QDate d(int(rnd.bounded(quint32(fromYear), quint32(toYear + 1))), int(rnd.bounded(1u, 13u)),
                      int(rnd.bounded(1u, 29u)));
        return d.toString("dd/MM/yyyy");
    };
    auto name = [&] { return pick(kPrimeiros) + " " + pick(kPrimeiros) + " " + pick(kSobrenomes) + " " + pick(kSobrenomes); };

    // Every field the member screen writes, in its order, plus the computed ones.
    QStringList cols;
    for (const FieldSpec& f : members::campos())
        if (f.use & Inserted) cols << '"' + f.field + '"';
    for (const auto& [field, value] : members::camposCalculados({}, {}, {})) cols << '"' + field + '"';
    // This gives one mark per column. For example, 3 columns give "?, ?, ?".
    const QString marks = QString("?, ").repeated(cols.size() - 1) + "?";

    const qint64 first = db::nextNumber(DataFile::Main, "membros", "Sistema");
    db::Transaction t(DataFile::Main);
    QSqlQuery q(db::open(DataFile::Main));
    q.prepare("INSERT INTO membros (" + cols.join(", ") + ") VALUES (" + marks + ")");
    for (int i = 0; i < count; ++i) {
        const qint64 n = first + i;
        // congs is never empty here, because ensureCongregations has either found rows or written
        // 400.
        const Cong& c = congs[int(rnd.bounded(quint32(congs.size())))];
        const QString nascido = date(1930, 2015);
        // Keyed by the screen's box names, not by column names. Any box missing here is bound as
        // "." at 675.
        QHash<QString, QString> box = {
            {"TXTREGISTRO", "MEMBRO"}, {"txtficha", QString::number(n)}, {"txtigreja", c.nome},
            {"TXTNOME", name()}, {"txtendereco", "Rua " + pick(kSobrenomes)}, {"txtcivil", pick(kCivil)},
            {"txtn", QString::number(rnd.bounded(1, 3000))},
            {"txtfone", QString("(81) 9%1-%2").arg(rnd.bounded(1000, 9999)).arg(rnd.bounded(1000, 9999))},
            {"txtBairro", "Bairro " + pick(kSobrenomes)},
            {"txtCep", QString("%1-%2").arg(rnd.bounded(50000, 56999)).arg(rnd.bounded(100, 999))},
            {"txtCidade", pick(kCidades)}, {"txtUf", "PE"}, {"txtuf2", "PE"}, {"txtnascido", nascido},
            {"txtnascidade", pick(kCidades)}, {"txtfiliacao", name()}, {"txtfiliacaomae", name()},
            {"txtconjugue", rnd.bounded(2) ? name() : "."}, {"txtdatacas", date(1950, 2023)},
            {"txtfilhos", QString::number(rnd.bounded(0, 6))}, {"txtmaiores", "0"}, {"txtmenores", "0"},
            {"txtgrau", "Médio"}, {"txtprofissao", pick(kProfissoes)}, {"txtfirma", "."}, {"txtend", "."},
            {"txtrg", QString::number(rnd.bounded(1000000, 9999999))},
            {"txtcic", QString("%1.%2.%3-%4").arg(rnd.bounded(100, 999)).arg(rnd.bounded(100, 999)).arg(rnd.bounded(100, 999)).arg(rnd.bounded(10, 99))},
            {"txttitulo", QString::number(rnd.bounded(100000000, 999999999))},
            {"txtzona", QString::number(rnd.bounded(1, 200))}, {"txtsecao", QString::number(rnd.bounded(1, 500))},
            {"txtconsagrado", "Não"}, {"txtondefoi", "."}, {"txtdatacons", date(1960, 2023)}, {"txtqual", "."},
            {"txtdia", QString("%1").arg(rnd.bounded(1, 29), 2, 10, QChar('0'))}, {"txtmes", pick(kMeses)},
            {"txtano", QString::number(rnd.bounded(1960, 2024))}, {"txtbatismo2", "__/__/____"},
            {"txtlocal1", "Sede"}, {"txtlocal2", "."}, {"txtadmitido", pick(kAdmitido)},
            {"txtem", date(1960, 2023)}, {"txtjafoimembro", "Não"}, {"txtobs", "."},
            {"txtdataadmissao", date(1960, 2023)}, {"txtvalidade", date(2024, 2030)}, {"txtcodcong", c.cod},
            {"txtsetor", c.setor}, {"txtsetornome", c.setornome}, {"txtcidadecong", c.cidade}, {"txtufcong", c.uf},
        };
        // This loop repeats the filter at 637, so the values line up with the column list.
        for (const FieldSpec& f : members::campos())
            if (f.use & Inserted) q.addBindValue(box.value(f.box, "."));
        // A time on some day from 2020-01-01 onward (up to 1799 days later), on the hour from 8 to
        // 17.
        const QDateTime quando(QDate(2020, 1, 1).addDays(rnd.bounded(0, 1800)), QTime(rnd.bounded(8, 18), 0));
        // This relies on camposCalculados yielding its fields in the same order as the call at 639
        // did with empty arguments.
        for (const auto& [field, value] : members::camposCalculados(nascido, pick(kUsuarios), quando))
            q.addBindValue(value);
        if (!q.exec()) throw db::errorFrom(q.lastError());
    }
    q.finish();
    t.commit();
    // The elapsed milliseconds are divided by 1000 to report seconds.
    return {count, qint64(congs.size()), timer.elapsed() / 1000.0};
}

} // namespace orv::bench
