#pragma once
#include "platform/ui/registerscreen.h"

class QLineEdit;

namespace orv {
class SortedCombo;
namespace ministers {
class ListasDeCadastro;
}

// The subsidy accounts: a minister's yearly figures for 2006 to 2008 with each year's balance.
// The minister's identity comes in through the ministers' register and its export, which write
// this screen's boxes by name.
class FrmSubsidio : public RegisterScreen {
    Q_OBJECT
public:
    FrmSubsidio();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    // "Obreiros": the ministers' register over this screen, behind its right.
    void obreiros();
    // The account picked in the number or name list, with its three balances.
    void escolherFicha(int index);
    void escolherNome(int index);
    // The balance of that year, into its column's boxes.
    void calcularSaldo(int ano);
    // Every box empty but the user's, as "Novo" leaves it before it numbers. Callable by name:
    // the export clears the screen before it writes a minister.
    Q_INVOKABLE void limpaCampos();

    SortedCombo* TXTREGISTRO;
    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    SortedCombo* txtigreja;
    QLineEdit* txtusuario;
    ministers::ListasDeCadastro* listas;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar(const QVariant& rowid);
    void layoutTela(QWidget* frame);
};

} // namespace orv
