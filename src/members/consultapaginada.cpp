/*
 * Gives the paged query a fixed page of kPagina rows and sends every failed page read to
 * TrataErro.
 */
#include "members/consultapaginada.h"
#include "common/trataerro.h"

namespace orv::members {

ConsultaPaginada::ConsultaPaginada(DataFile file, QString table, QString key, QList<Coluna> colunas, QObject* parent)
    : PagedQuery(file, std::move(table), std::move(key), std::move(colunas), kPagina, parent)
{
    setOnError([](const Error& e) { TrataErro(e); });
}

} // namespace orv::members
