#pragma once
#include "platform/ui/registerscreen.h"

class QLineEdit;

namespace orv {
class SortedCombo;
namespace ministers {
class ListasDeCadastro;
}

// The older consultation register: ministers' cards read by number, by name or by browsing, and
// never written. Only "Proximo", "Anterior" and "Fechar" act.
class FrmObreirosCon : public RegisterScreen {
    Q_OBJECT
public:
    FrmObreirosCon();
    void escolherFicha(int index);
    void escolherNome(int index);

    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    QLineEdit* txtusuario;
    ministers::ListasDeCadastro* listas;

protected:
    void load() override;
};

} // namespace orv
