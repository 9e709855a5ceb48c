#pragma once
#include "platform/ui/screen.h"
#include <QList>
#include <QSize>

class QPushButton;

namespace orv {

// A promotion screen: a card of a rank register carried into a higher register, one button per
// rank. The target is cleared, takes the rank word and the card's boxes, gets "Salvar" enabled and
// is shown modally; then the source register and this screen are unloaded. Nothing is stored
// here. The close box promotes nothing.
class FrmPromocao : public Screen {
    Q_OBJECT
public:
    struct Botao {
        QString nome;
        QString palavra; // the caption, and the rank word written into the target
        QString alvo;    // the target register
    };
    struct Modelo {
        QString tela;
        QString titulo;
        QString origem; // the source register
        QSize twips;    // client area
        QList<Botao> botoes;
    };
    static const QList<Modelo>& modelos();

    explicit FrmPromocao(const Modelo& m);
    // The promotion of that button.
    void promover(const Botao& b);

private:
    const Modelo m_modelo;
};

} // namespace orv
