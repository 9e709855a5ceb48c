#pragma once
#include <QHash>
#include <QList>
#include <QString>

class QWidget;

// Carrying a person from one screen's boxes into another's, driven by a copy table. The member
// transfer, the promotions and the minister export are each such a table.
namespace orv::ministers {

// One row of a copy table: the source screen's box and the target screen's box, by name.
struct Copia {
    QString de;
    QString para;
};
using TabelaDeCopia = QList<Copia>;

// The texts of a screen's source boxes, by box name (a box the screen lacks is left out).
using Valores = QHash<QString, QString>;

// The texts of the table's source boxes on the screen, as a copy reads them.
Valores lerCaixas(QWidget* origem, const TabelaDeCopia& tabela);

// Each row in order: the source text into the target box. A masked date box takes the text
// with its mask; a masked postal-code box takes only a postal code (cepParaMascara). A row
// whose source or target box is missing is passed over.
void copiar(const Valores& valores, QWidget* alvo, const TabelaDeCopia& tabela);

// A postal code as a "99999-999" box takes it: "#####-###" when the text holds exactly eight
// digits (with at most "-", "." and blanks between them), otherwise empty (the empty mask).
QString cepParaMascara(const QString& texto);

} // namespace orv::ministers
