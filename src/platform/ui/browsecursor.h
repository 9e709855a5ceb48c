#pragma once
#include "platform/os/legacypaths.h"
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <optional>

namespace orv::db {
class Query;
}

namespace orv {

// Steps through a whole table in table order, one row at a time, as a register's
// "Proximo" and "Anterior" do. It opens on the first row without showing it, so the first
// step forward gives the second row; a step past either end stays on the end row. The
// position is the row's rowid, so rows added or deleted meanwhile are simply met or skipped.
// Each row comes with its rowid as the field "orvela_rowid".
class BrowseCursor {
public:
    BrowseCursor(DataFile file, QString table);
    ~BrowseCursor();
    void open();
    // Empty when the table has no rows.
    std::optional<QSqlRecord> next();
    std::optional<QSqlRecord> previous();
    std::optional<qint64> position() const { return m_pos; }

    static constexpr const char* kRowId = "orvela_rowid";

private:
    std::optional<QSqlRecord> step(const QString& where, const QString& order, const QString& fallbackOrder);
    db::Query& statement(const QString& sql);
    DataFile m_file;
    // Prepared once: a step is one or two short statements.
    QHash<QString, std::shared_ptr<db::Query>> m_statements;
    QString m_table;
    std::optional<qint64> m_pos;
};

} // namespace orv
