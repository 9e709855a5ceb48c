#pragma once
#include "ministers/transferencia.h"
#include "platform/ui/screen.h"
#include <QList>
#include <QRect>

class QToolButton;

namespace orv {

// The minister export " Exportar Obreiro": the minister shown on the ministers' register carried
// into the congregation's leader block, the subsidy screen, a new convention registration or the
// health plan. Each button tests the right, clears what it fills, copies, closes this dialog,
// shows the convention or health-plan screen modally, and unloads the register. The close box
// copies nothing.
class FrmExportarEvangelista : public Screen {
    Q_OBJECT
public:
    struct Botao {
        const char* nome;
        const char* legenda;
        QRect twips;
        ministers::Escolha escolha;
    };
    static const QList<Botao>& botoes();

    FrmExportarEvangelista();
    // The button's export.
    void exportar(const Botao& b);

    QToolButton* Command1;
    QToolButton* Command2;
    QToolButton* Command3;
    QToolButton* Command4;
};

} // namespace orv
