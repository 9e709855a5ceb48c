#pragma once
#include "members/consultapaginada.h"
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What the member screens read from the main data file besides table membros' register form.
namespace orv::members {

// The congregation a member card names: what the register copies into its hidden boxes.
struct IgrejaDoMembro {
    QString cod;
    QString congregacao;
    QString setor;
    QString setorNome;
    QString cidade;
    QString uf;
};
// The congregation of one row; 3021 (no current record) when it is gone.
IgrejaDoMembro igrejaDaLinha(const QVariant& rowid);

// The small lists the register's combos offer.
enum class Lista { Admitido, Dia, Mes, Ano };
struct FonteDeLista {
    QString tabela;
    QString campo;
};
FonteDeLista fonte(Lista l);
// The list's own entry equal to the text (case and accents ignored); 3021 when there is none.
QString valorDaLista(Lista l, const QString& texto);

// The card counts of view totalmembros that begin with the text, in text order.
QStringList totaisDeFichas(const QString& inicio);

// The grid of the latest saves ("SETORES ON - LINE"): number, church, user, sector, date and time.
ConsultaPaginada* gradeDeSalvamentos(QObject* parent);
// Shows the saves whose user contains the text (taken literally).
void filtrarPorUsuario(ConsultaPaginada* grade, const QString& usuario);

} // namespace orv::members
