#pragma once
#include "platform/ui/pagedquery.h"

namespace orv::members {

// The rows of a query on one table, in the order of a whole-number key, read a page at a time
// as a grid scrolls (see PagedQuery); a failed page read goes to the error reporter.
class ConsultaPaginada : public PagedQuery {
public:
    using Coluna = PagedQuery::Column;
    ConsultaPaginada(DataFile file, QString table, QString key, QList<Coluna> colunas, QObject* parent = nullptr);
    // Reads the first page of the rows that match the condition (SQL from code, values bound).
    void consultar(const QString& condicao, const QVariantList& valores) { query(condicao, valores); }

    static constexpr int kPagina = 256;
};

} // namespace orv::members
