#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace orv {
class PagedQuery;
}

// The rows of the ministers' history screen, and the photo it stores.
namespace orv::ministers {

// A grid model over `obreiros`: the 46 history columns headed by their field names, read a page
// at a time; the key of a row is its rowid.
PagedQuery* consultaHistorico(QObject* parent);
// Every row, in stored order.
void listarTodos(PagedQuery& q);
// The rows whose name contains the text (taken as typed, case and accents ignored), in stored order.
void pesquisarNome(PagedQuery& q, const QString& texto);
// Every row whose name has a value, by name.
void listarPorNome(PagedQuery& q);

// The stored photo of the row; empty when it has none.
QByteArray fotoDoObreiro(const QVariant& rowid);
// Stores the photo in that row only, as orv::gravarFoto does: refused when the photo the screen showed
// (`mostrada`) is no longer the stored one or the row is gone.
void gravarFotoDoObreiro(const QVariant& rowid, const QByteArray& foto, const QByteArray& mostrada);

} // namespace orv::ministers
