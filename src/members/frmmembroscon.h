#pragma once
#include "members/frmlocmembro.h"
#include "platform/ui/registerscreen.h"

namespace orv {
class SortedCombo;

// The consultation screen: the person data of a member card, with a typed number; adds,
// changes, deletes, browses and looks members up, and copies a member into the ministers'
// register or the certificate.
class FrmMembrosCon : public RegisterScreen {
    Q_OBJECT
public:
    FrmMembrosCon();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void exportar();
    void certificado();
    // "Carteira": the password dialog, then the ID card of the member shown here.
    void senhaDaCarteira();
    void escolherFicha(int index);
    void escolherNome(int index);

    SortedCombo* txtficha;
    SortedCombo* TXTNOME;

protected:
    void load() override;
};

// The consultation screen's lookup: a typed number fills the consultation screen.
class FrmLocMembroCon : public FrmLocMembro {
    Q_OBJECT
public:
    FrmLocMembroCon();
    void okCon();
};

} // namespace orv
