#pragma once
#include "platform/ui/screen.h"
#include "ranks/postos.h"

class QRadioButton;

namespace orv {

// A rank register's list, the whole register to the preview ("Tela") or to the printer
// ("Imprimir"). Opening it runs nothing.
class FrmRelPosto : public Screen {
    Q_OBJECT
public:
    explicit FrmRelPosto(const ranks::Posto& posto);
    void tela();
    void imprimir();

    QRadioButton* opttela;
    QRadioButton* optdireto;
    QRadioButton* Option1;

protected:
    void load() override;

private:
    void rodar(const QString& titulo, int destino);
    const ranks::Posto m_posto;
};

} // namespace orv
