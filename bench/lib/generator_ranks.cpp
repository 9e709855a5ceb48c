/*
 * Fills the first four rank registers with generated cards, each rank under a transaction of its
 * own. Member numbers and congregation names are read from the main file first. Each rank's insert
 * is built from the fields its field list marks as inserted, and every such field is bound from a
 * value chosen by its screen box name.
 */
#include "generator.h"
#include "platform/db/database.h"
#include "ranks/postos.h"
#include <QHash>

namespace orv::bench {

void Generator::ranks(int presbyters, int evangelists, int deacons, int cooperators)
{
    // A rank card carries a member's number: the members' numbers in order, then on past them.
    QList<qint64> numbers;
    {
        db::Query q(DataFile::Main, "SELECT Sistema FROM membros ORDER BY Sistema");
        q.exec();
        while (q.next()) numbers << q.value(0).toLongLong();
    }
    QStringList igrejas;
    {
        db::Query q(DataFile::Main, "SELECT congregacao FROM congregacao");
        q.exec();
        while (q.next()) igrejas << q.value(0).toString();
    }
    // With no congregations in the file, every card names SEDE.
    if (igrejas.isEmpty()) igrejas << "SEDE";
    const int counts[] = {presbyters, evangelists, deacons, cooperators};
    for (int r = 0; r < 4; ++r) {
        // The r-th rank takes counts[r], so the first four entries of postos() line up with the
        // parameters in their order.
        const orv::ranks::Posto& p = orv::ranks::postos()[r];
        QStringList cols, marks, boxes;
        for (const FieldSpec& f : orv::ranks::campos(p))
            if (f.use & Inserted) {
                cols << '"' + f.field + '"';
                marks << "?";
                boxes << f.box;
            }
        db::Transaction t(DataFile::Main);
        db::Query q(DataFile::Main,
                    "INSERT INTO " + p.tabela + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
        // The numbers are sorted, so last() is the largest. next starts again for each rank, so
        // every rank numbers its cards from the first member.
        qint64 next = numbers.isEmpty() ? 1 : numbers.last() + 1;
        for (int i = 0; i < counts[r]; ++i) {
            // With members 10, 20 and 30 and a count of 5, the cards get 10, 20, 30, 31 and 32.
            const qint64 ficha = i < numbers.size() ? numbers[i] : next++;
            const QHash<QString, QString> box = {
                {"TXTREGISTRO", p.palavra},
                {"txtficha", QString::number(ficha)},
                {"TXTNOME", personName()},
                {"txtendereco", street()},
                {"txtCidade", city()},
                {"txtCep", QString("0%1-000").arg(number(1000, 9999))},
                {"txtfone", phone()},
                {"txtcic", cpf()},
                {"txtfiliacao", personName()},
                {"txtfiliacaomae", personName()},
                {"txtigreja", pick(igrejas)},
                {"txtobs", "Recebido por transferência do rol de membros."},
                {"txtdia", QString::number(number(1, 28))},
                {"txtmes", QString::number(number(1, 12))},
                {"txtano", QString::number(number(1960, 2020))},
            };
            for (qsizetype c = 0; c < cols.size(); ++c) {
                const QString& b = boxes[c];
                // Values are bound in the order of cols, which boxes follows entry by entry. The
                // lookup is case-sensitive, so a box spelt differently from the hash's key falls
                // through to the date test or to '.'.
                if (box.contains(b)) q.bind(box[b]);
                else if (b.startsWith("txtdata") || b == "txtnascimento" || b == "txtes" || b == "txtaprovado" ||
                         b == "txtvalidade")
                    q.bind(date(1950, 2020));
                else q.bind(QStringLiteral("."));
            }
            q.exec();
        }
        t.commit();
    }
}

} // namespace orv::bench
