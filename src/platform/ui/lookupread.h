#pragma once
// Reading a list's rows from its table on both engines, and on the data server a step at a time sized by
// what the steps cost: shared by the lists' own files only (the screens include lookuplist.h).
#include "platform/db/database.h"
#include "platform/ui/lookuprows.h"
#include <map>
#include <memory>
#include <optional>

namespace orv {

namespace lookup {

// One row of `SELECT field, key FROM table`: the text as UTF-8 and the key, a whole number when
// it is one.
struct RawRow {
    const char* text = nullptr;
    int bytes = 0;
    bool wholeKey = false;
    qint64 key = 0;
    QVariant other; // the key when it is no whole number
};

// A row read from the server: its text (kept by the caller) and its key.
RawRow serverRow(const QByteArray& text, const QVariant& k);
void addRow(ListRows& r, const RawRow& row);

// Reads a source into a list's rows: in the index's order when it gives the list's order, else
// read as it comes and put in order by folded keys; tableOrder lists keep the table's order.
ListRows readRows(const LookupSource& s, bool tableOrder);

// How the server gives a list's rows in the list's order without sorting them: from an index on
// the folded field, the field itself and the row (see schema/main/140_listas_em_ordem.pg.sql), or
// for a list in table order from the rowid's; a step at a time, each step starting after the last
// row read. Rows without a text come first, as SQLite's index gives them.
struct ServerSteps {
    QString nulls; // the rows without a text (empty when the source leaves them out)
    QString first; // the first rows: the limit to fill in
    QString next;  // the rows after (text, rowid) or (rowid): the limit to fill in
    bool textOrder = true;
    int rowidColumn = 1;
};

// How the server gives the source's rows in order a step at a time; none on SQLite, or where the server
// would sort every row before the first.
std::optional<ServerSteps> serverSteps(const LookupSource& s, bool tableOrder);

// The rows of a list's first step on the server (the popup's first screenful and pages beyond it), of
// the steps after it at first, at least and at most, and how long a step of the rest may keep the window
// from answering: a drop-down or a key that comes during a step waits for its end, and a list dropped down
// again shows within 10 ms, so a step takes a few milliseconds (its rows measured by time, as the
// server, the network and the machine allow).
constexpr int kFirstStep = 1000;
constexpr int kNextStep = 512;
constexpr int kLeastStep = 16;
constexpr int kLargestStep = 65536;
constexpr double kStepMs = 4;
// Whatever else sizes it, a step takes at most this part of the time a statement may wait for the server
// (pg_timeout), as measured: a server slowed down by other workstations, or by a table whose rows it must
// check one by one, still answers each step well in time.
constexpr int kStepsInLimit = 8;
// A step of the rest that the server did not answer in time (or whose connection broke) is read again,
// smaller, after these pauses, without a word: nobody waits for it. Past them the rest waits for the
// next drop-down or for a move that needs it.
constexpr int kQuietTries = 3;
constexpr int kQuietPauseMs = 1000;

double stepCeilingMs();

// A server that did not answer in time, or could not be reached or asked again: the rows read are as they were.
bool serverDidNotAnswer(const Error& e);

// What a step of the rest costs: a part of its own (the round trip, the statement) and a part a row,
// told apart by two steps of different sizes. Sizes are powers of two (each its own prepared statement,
// a few in all).
class StepCost {
public:
    // The list's first step, for the first step of a read the user waits for when no other is known.
    void seed(qint64 rows, double ms)
    {
        if (rows > 0) m_seedPerRow = std::max(ms, 1e-3) / double(rows);
    }
    // Learns from a step of `rows` that took `ms`.
    void learn(qint64 rows, double ms)
    {
        if (rows <= 0) return;
        ms = std::max(ms, 1e-3);
        if (m_rows > 0 && m_rows != rows) {
            m_perRow = std::max((ms - m_ms) / double(rows - m_rows), ms / double(rows) / 16);
            m_own = std::clamp(ms - m_perRow * double(rows), 0.0, ms);
        } else if (m_own >= 0) {
            m_perRow = std::max(ms - m_own, ms / 16) / double(rows);
        }
        m_rows = rows;
        m_ms = ms;
        m_cap = std::min(kLargestStep, 2 * m_cap); // answered: the steps may grow again
    }
    // The rows of the next step read between the user's events, of about `budgetMs`, at most twice the
    // last. When the step's own part takes most of the budget (a slow network, a plan that reads far more
    // than the step), the rows are as many as cost as much again, so that the list comes in fewer such steps.
    int paced(double budgetMs, double ceilingMs) const
    {
        if (m_rows <= 0) return within(kNextStep, ceilingMs);
        const int most = int(std::min<qint64>(m_rows * 2, kLargestStep));
        if (m_own < 0) return within(most, ceilingMs); // one size seen: the next tells the parts apart
        const double fits = m_own < budgetMs / 2 ? (budgetMs - m_own) / m_perRow : m_own / m_perRow;
        int next = kNextStep;
        while (next * 2 <= fits && next < most) next *= 2;
        return within(next, ceilingMs);
    }
    // The rows of the next step of a read the user waits for: as many as take up to `ceilingMs`.
    int whole(double ceilingMs) const { return within(kLargestStep, ceilingMs); }
    // A step of `rows` went unanswered within the time limit: each row took at least the limit's share of
    // it, so the next step, of the rows that take the part of the limit a step may take, is that much
    // smaller; the steps grow again, twice at a time, as they are answered.
    int cut(int rows)
    {
        m_cap = std::max(kLeastStep, std::min(m_cap, rows) / kStepsInLimit);
        return m_cap;
    }

private:
    // What a step of `rows` is expected to take; unknown (0) before any step.
    double expected(int rows) const
    {
        if (m_own >= 0) return m_own + m_perRow * rows;
        if (m_rows > 0) return m_ms / double(m_rows) * rows;
        return m_seedPerRow * rows;
    }
    int within(int rows, double ceilingMs) const
    {
        rows = std::min(rows, m_cap);
        while (rows > kLeastStep && expected(rows) > ceilingMs) rows /= 2;
        return std::max(rows, kLeastStep);
    }

    qint64 m_rows = 0; // the last step
    double m_ms = 0;
    double m_own = -1, m_perRow = 0;
    double m_seedPerRow = 0;
    int m_cap = kLargestStep;
};

} // namespace lookup

// A list being read from the server a step at a time: where the last step ended and whether the rows
// came in the lists' own text order. A change of the table while it is read moves the table's stamp
// past the one the list was filled for, so the next drop-down reads it again.
struct ListFill {
    DataFile file = DataFile::Main;
    lookup::ServerSteps steps;
    int size = 0; // rows the next step asks for
    lookup::StepCost cost;
    bool started = false, done = false, inOrder = true;
    int misses = 0;                                 // steps of the rest in a row that the server did not answer
    QVariantList after;                             // the last row's text twice and rowid, or its rowid
    QByteArray last;                                // the last text, as UTF-8
    std::map<int, std::unique_ptr<db::Query>> next; // the steps after the first by their rows, prepared once

    lookup::ListRows read(int limit);
};

} // namespace orv
