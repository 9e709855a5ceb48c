#pragma once
#include "benchkit.h"
#include "measure.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>

// The rows most screen benches print: a step timed on the screen beside the bare statements it runs.
namespace orv::bench {

// The screen's timing and the bare one, on two lines.
inline void printPair(const QString& what, const Timing& screen, const Timing& bareT)
{
    printRow("screen: " + what, screen);
    printRow("bare:   " + what, bareT);
}

inline void printPair(const QString& what, const std::pair<Timing, Timing>& screenAndBare)
{
    printPair(what, screenAndBare.first, screenAndBare.second);
}

// Touches a table so that its list is read again at the next drop-down, as after a change.
inline void touchTable(const QString& table)
{
    bare(QString("UPDATE \"%1\" SET rowid = rowid WHERE rowid = (SELECT MIN(rowid) FROM \"%1\")")
             .arg(table)
             .toUtf8()
             .constData());
}

// The answer's row for a step whose aim is its worst run under `aim` ms.
inline void addWorst(Table& answer, const QString& step, const Timing& t, const Timing& b, double aim)
{
    answer.add(step, t.median, b.median, QString("worst < %1").arg(aim), t.worst < aim);
}

// A register's card looked up bare by its number.
inline void bareByNumber(const QString& table, qint64 numero)
{
    bare(QString("SELECT rowid AS r, * FROM \"%1\" WHERE \"Ficha\" = ? ORDER BY rowid LIMIT 1")
             .arg(table)
             .toUtf8()
             .constData(),
         {}, {QByteArray::number(numero).constData()});
}

// "Alterar" and "Excluir" pressed on a register screen, each after `carregar` shows a card (200 runs),
// beside their bare statements on `table`, rolled back: a card looked up by the number `proximo`
// gives, then one field updated or another card deleted.
inline void printChangeAndDelete(KeyToolbar* keys, const QString& alterar, const std::function<void()>& carregar,
                                 const QString& table, const std::function<qint64()>& proximo)
{
    const QByteArray update = QString("UPDATE \"%1\" SET \"nome\" = ? WHERE rowid = ?").arg(table).toUtf8();
    const QByteArray remove = QString("DELETE FROM \"%1\" WHERE rowid = ?").arg(table).toUtf8();
    printPair(alterar,
              measure(
                  200, [&] { keys->press("Alterar"); }, carregar),
              measure(200, [&] {
                  bare("BEGIN IMMEDIATE");
                  bareByNumber(table, proximo());
                  bare(update.constData(), {}, {"X", "1"});
                  bare("ROLLBACK");
              }));
    printPair("Excluir (question, delete, clear)",
              measure(
                  200, [&] { keys->press("Excluir"); }, carregar),
              measure(200, [&] {
                  bare("BEGIN IMMEDIATE");
                  bareByNumber(table, proximo());
                  bare(remove.constData(), {proximo()});
                  bare("ROLLBACK");
              }));
}

// A list dropped down after its table changed (the table touched before each of 20 runs), up to
// its popup painted, beside the bare read of its field and keys, in pairs.
inline std::pair<Timing, Timing> dropDownTimes(SortedCombo* list, const QString& table, const QString& field)
{
    const QByteArray sql = QString("SELECT \"%1\", rowid FROM \"%2\" ORDER BY rowid").arg(field, table).toUtf8();
    return measurePaired(
        20, [&] { dropDownShown(list); }, [&] { bareList(sql.constData()); }, [&] { touchTable(table); });
}

// A list dropped down right after a write to its table (both inside each of 20 timed runs, up to
// the popup painted), beside the bare read `listSql`, in pairs; printed as "screen: the <what>
// list" and "bare: the <bareWhat>".
inline std::pair<Timing, Timing> printDropDownAfterWrite(SortedCombo* list, const char* write, const char* listSql,
                                                         const QString& what, const QString& bareWhat)
{
    const auto [screen, bareT] = measurePaired(
        20,
        [&] {
            bare(write);
            dropDownShown(list);
        },
        [&] { bareList(listSql); });
    printRow("screen: the " + what + " list", screen);
    printRow("bare: the " + bareWhat, bareT);
    return {screen, bareT};
}

// printPair, and the answer's row for it: met when the screen's median is under 100 ms.
inline void printPairUnder100(Table& answer, const QString& what, const Timing& screen, const Timing& bareT)
{
    printPair(what, screen, bareT);
    answer.add(what, screen.median, bareT.median, "under 100 ms", screen.median < 100);
}

} // namespace orv::bench
