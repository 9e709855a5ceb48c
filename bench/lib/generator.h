#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// Data for the benchmarks: a large church written straight into the data files of the
// current data root. Deterministic for a seed. Each table has its own method, so that a
// benchmark of a later register adds its table here (members, ministers, ...) and calls
// church() first for the structure they hang on.
namespace orv::db {
class Query;
}

namespace orv::bench {

// Rows written many to a statement: `INSERT INTO table (columns) VALUES row, row, ...`, where `row`
// is a parenthesised list of ? and constants, repeated. On a server each statement is one round
// trip (and one run of the table's statement triggers) for hundreds of rows instead of one.
// Call finish() before the transaction commits.
class RowBatch {
public:
    RowBatch(DataFile f, const QString& insertInto, const QString& row);
    ~RowBatch();
    RowBatch& operator<<(const QVariant& v);
    // Writes the rows still held.
    void finish();

private:
    void write(int rows);
    DataFile m_file;
    QString m_head, m_row;
    int m_perRow = 0, m_perStatement = 0;
    QVariantList m_values;
    std::unique_ptr<db::Query> m_full; // the statement of a whole batch, prepared once
};

// After a large generation: the planner's statistics taken again (SQLite, as the next start of the
// program does), or, on a server, the tables vacuumed and analysed as its autovacuum soon would.
void settle();

struct ChurchSize {
    int sectors = 100;
    int congregations = 3000;
};

class Generator {
public:
    explicit Generator(quint32 seed = 20240601) : m_rng(seed) {}

    // Sectors, congregations and the lookup tables the schema has.
    void church(const ChurchSize& size = {});
    void sectors(int n);
    void congregations(int n); // spread over the sectors already generated
    void lookups();
    // Member cards spread over the congregations already generated, every field the member
    // screen writes filled; numbered on from the table's largest number.
    void members(int n);
    // Suppliers (table fornecedor is made, in the supplier register's fields the treasury reads,
    // when the data file has none yet), account groups with their sub-accounts spread over them,
    // and receipts with their lines, paid to members, numbered on from the largest.
    void suppliers(int n);
    void accounts(int groups, int subAccounts);
    void receipts(int n, int linesEach);
    // The church of the receipt benches: the structure, `members` members, 1,000 suppliers, 50 account groups
    // with 500 sub-accounts, and `receipts` receipts of `linesEach` lines.
    void treasury(int members, int receipts, int linesEach);
    // Convention registrations, every column the insert writes filled; numbered on from the
    // table's largest number. A name now and then is registered twice.
    void registrations(int n);
    // Minister cards spread over the congregations already generated, every field of the
    // register filled in its stored forms; numbered on from the table's largest number.
    void ministers(int n);
    // Rank cards (presbyters, evangelists, deacons, cooperators) under the members' numbers, every
    // field the rank registers write filled (generator_ranks.cpp).
    void ranks(int presbyters, int evangelists, int deacons, int cooperators);
    // Payables and receivables (pagar) through the row writer, due dates over three years, a
    // payable in nine of ten rows, on the sub-accounts already generated (bench/lib/generator_accounts.cpp).
    void payables(int n);
    // Issued cheques through the cheque row writer: panel cheques with receipts and users, a
    // payroll cheque in ten, dates over three years (bench/lib/generator_cheques.cpp).
    void cheques(int n);
    // Vouchers numbered on from the largest, and accounting entries out and in with days over three years and
    // an accounting chart of `accounts` rows (bench/lib/generator_vales.cpp).
    void vouchers(int n);
    void accountingEntries(int each, int accounts);
    // Ministers' tithe cards of the ministers already generated, one per minister and year; tithe
    // entries of those ministers with their paid pagar rows (bench/lib/generator_dizimos.cpp).
    void ministerCards(int n);
    void titheEntries(int n);
    // Subsidy accounts of the first ministers (numbers, names, congregations), the twelve amounts
    // filled in their stored forms (bench/lib/generator_subsidio.cpp).
    void subsidies(int n);
    // Women ministers' cards copied from the minister cards generated first (generator_obreiras.cpp).
    void womenMinisters(int n);
    // The Bible school's file: packages with stock and registrations of one to four package lines,
    // every field the desk saves filled; and bank slips with their payers (generator_school.cpp).
    void school(int packages, int registrations);
    void slips(int n);
    // Congregations' monthly reports (Lanc), each congregation month after month, each with its
    // posting in pagar (bench/lib/generator_ledger.cpp).
    void ledger(int n);
    // Cash-book lines over the entities, statement lines and payroll cards (generator_fiscal.cpp).
    void fiscal(int lines, int entities, int statementLines, int cards);
    // Products of the main file with a large stock, and event receipt lines (itens2) of one to five lines a receipt,
    // numbered on from the largest (bench/lib/generator_eventos.cpp).
    void eventReceipts(int products, int rows);

    const QList<QPair<qint64, QString>>& sectorRows() const { return m_sectors; }

    // Pieces of plausible rows, for this and later tables.
    QString pick(const QStringList& from);
    QString personName();
    QString street();
    QString district();
    QString city();
    QString phone();
    QString cpf();
    QString date(int fromYear, int toYear); // "DD/MM/YYYY"
    QString ptbrAmount(int cents);          // "1.234,56"
    int number(int from, int to) { return from + int(m_rng.bounded(to - from + 1)); }

private:
    QRandomGenerator m_rng;
    QList<QPair<qint64, QString>> m_sectors; // codset, name
};

// A fresh data root for one benchmark run: settings point at a temporary folder.
class BenchDataRoot {
public:
    BenchDataRoot();
    ~BenchDataRoot();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace orv::bench
