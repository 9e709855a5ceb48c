#pragma once
#include "platform/db/database.h"
#include <QHash>
#include <memory>

namespace orv {

// Statements prepared once for the life of a screen: a register runs the same few statements
// again and again. Each use rebinds its values and re-executes; call finish() on the raw query
// after reading so that no read stays open on the connection.
class StatementCache {
public:
    explicit StatementCache(DataFile file) : m_file(file) {}
    db::Query& operator()(const QString& sql)
    {
        std::shared_ptr<db::Query>& q = m_statements[sql];
        if (!q) q = std::make_shared<db::Query>(m_file, sql);
        return *q;
    }

private:
    DataFile m_file;
    QHash<QString, std::shared_ptr<db::Query>> m_statements;
};

} // namespace orv
