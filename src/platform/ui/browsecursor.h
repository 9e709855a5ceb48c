#pragma once
#include "platform/os/legacypaths.h"
#include "platform/ui/statementcache.h"
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace orv {

// Steps through a whole table in table order, one row at a time, as a register's
// "Proximo" and "Anterior" do. It opens on the first row without showing it, so the first
// step forward gives the second row; a step past either end stays on the end row. The
// position is the row's rowid, so rows added or deleted meanwhile are simply met or skipped.
// Each row comes with its rowid as the field "orvela_rowid".
class BrowseCursor {
public:
    BrowseCursor(DataFile file, QString table) : m_file(file), m_table(std::move(table)), m_statements(file) {}
    void open();
    // Empty when the table has no rows.
    std::optional<QSqlRecord> next();
    std::optional<QSqlRecord> previous();
    std::optional<qint64> position() const { return m_pos; }
    // Stands on the row without showing it; the next step goes on from there (the row may be gone).
    void moveTo(qint64 rowid) { m_pos = rowid; }

    static constexpr const char* kRowId = "orvela_rowid";

private:
    std::optional<QSqlRecord> step(const QString& where, const QString& order, const QString& fallbackOrder);
    DataFile m_file;
    QString m_table;
    StatementCache m_statements;
    std::optional<qint64> m_pos;
};

} // namespace orv
