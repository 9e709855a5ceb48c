#pragma once
#include "platform/db/database.h"
#include "support/fixture.h"
#include <QSqlRecord>

namespace orv::test {

// Sectors and congregations written straight into the main data file.
class EstruturaTest : public OrvelaTest {
protected:
    qint64 addSetor(const QString& nome)
    {
        db::Query q(DataFile::Main, "INSERT INTO setor (setor) VALUES (?)");
        q.bind(nome).exec();
        return q.lastInsertId().toLongLong();
    }
    void addCongregacao(qint64 cod, const QString& nome, qint64 setor = 1, const QString& cod2 = {})
    {
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (?, ?, ?, ?, 'S')",
                    {cod, cod2.isEmpty() ? QString::number(cod) : cod2, nome, setor});
    }
    // One row of congregacao by its code, every field as text.
    QMap<QString, QString> congregacao(const QString& cod2)
    {
        db::Query q(DataFile::Main, "SELECT * FROM congregacao WHERE cod2 = ?");
        q.bind(cod2).exec();
        QMap<QString, QString> row;
        if (!q.next()) return row;
        const QSqlRecord r = q.raw().record();
        for (int i = 0; i < r.count(); ++i) row.insert(r.fieldName(i), r.value(i).toString());
        return row;
    }
    qint64 count(const QString& table)
    {
        return db::scalar(DataFile::Main, "SELECT COUNT(*) FROM " + table).toLongLong();
    }
};

} // namespace orv::test
