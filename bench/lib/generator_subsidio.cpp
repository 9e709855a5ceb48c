/*
 * Writes n subsidy accounts into the main file, all under one transaction. The first accounts take
 * the identity of existing ministers in Sistema order. Past them, numbers run from 900000 with a
 * made-up identity.
 */
#include "generator.h"
#include "ministers/subsidio.h"
#include "platform/db/database.h"

namespace orv::bench {

void Generator::subsidies(int n)
{
    // The account carries the minister's identity, as the export leaves it.
    QList<QStringList> ministros;
    {
        db::Query m(DataFile::Main, "SELECT Sistema, registro, nome, IGREJA, Funcao, codcong, setor, SETORNOME, "
                                    "cidadecong, ufcong, regnum FROM obreiros ORDER BY Sistema");
        m.exec();
        // At most n ministers are read, 11 columns each.
        while (m.next() && ministros.size() < n) {
            QStringList linha;
            for (int c = 0; c <= 10; ++c) linha << m.value(c).toString();
            ministros << linha;
        }
    }
    QStringList cols, marks;
    for (const FieldSpec& f : ministers::camposSubsidio())
        if (f.use & Inserted) {
            cols << '"' + f.field + '"';
            marks << "?";
        }
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "INSERT INTO subsidio (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    for (int i = 0; i < n; ++i) {
        qint64 numero = 900000 + i;
        QStringList identidade = {"PASTOR", personName(), "SEDE", "DIRIGENTE", "1", "1", "SETOR", city(), "PE", "1"};
        if (i < ministros.size()) {
            numero = ministros[i][0].toLongLong();
            // Dropping Sistema leaves 10 entries, as many as the made-up identity has, so
            // identidade[0] to identidade[9] hold in both cases.
            identidade = ministros[i].mid(1);
        }
        // Sistema, registro, Ficha, nome, IGREJA, Funcao, codcong, setor, SETORNOME, cidadecong,
        // ufcong, regnum, usuario, then the twelve amounts.
        q.bind(numero).bind(identidade[0]).bind(QString::number(numero));
        for (int c = 1; c < 10; ++c) q.bind(identidade[c]);
        q.bind("ADMIN");
        // Bound in this order, the values number 1+1+1+9+1+12 = 25, and they must match the
        // columns the field list marks as inserted, in order.
        for (int a = 0; a < 12; ++a) q.bind(ptbrAmount(number(0, 2000000)));
        q.exec();
    }
    t.commit();
}

} // namespace orv::bench
