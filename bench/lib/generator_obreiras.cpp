#include "generator.h"
#include "platform/db/database.h"
#include <QSet>

namespace orv::bench {

void Generator::womenMinisters(int n)
{
    // The women ministers' register keeps the ministers' fields: cards taken from minister cards
    // generated first, numbered on from the table's largest number, a tenth of them no longer serving.
    QSet<QString> ministros;
    for (const db::Column& c : db::columns(DataFile::Main, "obreiros")) ministros.insert(c.name.toLower());
    QStringList comuns;
    for (const db::Column& c : db::columns(DataFile::Main, "obreiras"))
        if (ministros.contains(c.name.toLower()) && c.name.compare("rowid", Qt::CaseInsensitive) != 0 &&
            c.name.compare("Sistema", Qt::CaseInsensitive) != 0 && c.name.compare("Ficha", Qt::CaseInsensitive) != 0 &&
            c.name.compare("NUMSTATUS", Qt::CaseInsensitive) != 0)
            comuns << QString("\"%1\"").arg(c.name);
    const qint64 first = db::nextNumber(DataFile::Main, "obreiras", "Sistema");
    db::Transaction t(DataFile::Main);
    db::execute(DataFile::Main,
                QString("INSERT INTO obreiras (Sistema, Ficha, NUMSTATUS, %1) "
                        "SELECT Sistema + ?, CAST(Sistema + ? AS TEXT), CASE WHEN Sistema % 10 = 0 THEN '4' ELSE '1' "
                        "END, %1 FROM obreiros ORDER BY Sistema LIMIT ?")
                    .arg(comuns.join(", ")),
                {first - 1, first - 1, n});
    t.commit();
}

} // namespace orv::bench
