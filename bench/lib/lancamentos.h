#pragma once
#include "platform/db/database.h"
#include <QDate>

// The report benches' ledger lines: a five-column list sorted on an unindexed date column, with a count
// and a sum, over a table of its own (bench_lanc) in the main data file of either engine.
namespace orv::bench {

inline const char* const kLancamentos = R"(
title:   Lançamentos
source:  bench_lanc
sort:    datalanc
column:  numlanc   | Nº          | 8  | integer
column:  codcon    | Congregação | 8  | integer
column:  datalanc  | Data        | 10 | date
column:  historico | Histórico   | 40
column:  valor     | Valor       | 12 | amount
total:   count
total:   sum valor
)";

// The table made again with n lines: number, congregation, a date over ten years, a text of about
// 40 characters and an amount as pt-BR text.
inline void makeLancamentos(int n)
{
    db::execute(DataFile::Main, "DROP TABLE IF EXISTS bench_lanc");
    db::execute(DataFile::Main, "CREATE TABLE bench_lanc (numlanc INTEGER PRIMARY KEY, codcon INTEGER, datalanc TEXT, "
                                "historico TEXT COLLATE PTBR, valor TEXT) STRICT");
    db::Transaction t(DataFile::Main);
    db::Query q(DataFile::Main, "INSERT INTO bench_lanc VALUES (?, ?, ?, ?, ?)");
    const QDate base(2005, 1, 1);
    for (int i = 1; i <= n; ++i)
        q.bind(i)
            .bind(i % 97 + 1)
            .bind(base.addDays((i * 7919) % 3650).toString(Qt::ISODate))
            .bind(QString("Lançamento número %1 da congregação %2").arg(i).arg(i % 97 + 1))
            .bind(QString("%1,%2").arg(i % 5000).arg(i % 100, 2, 10, QChar('0')))
            .exec();
    t.commit();
}

} // namespace orv::bench
