#pragma once
#include "platform/ui/registerscreen.h"
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace orv {
class SortedCombo;
namespace ministers {
class ListasDeCadastro;
}

// The ministers' register: numbers, saves, finds, changes, prints and deletes minister cards.
// Other screens read and write its boxes by name (the transfer, promotion and export dialogs,
// the convention update) and reveal its subsidy box (frmlogin4).
class FrmCadObreiros : public RegisterScreen {
    Q_OBJECT
public:
    FrmCadObreiros();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void ficha();
    // "Visualizar": the subsidy after the authorization password.
    void visualizar();
    void escolherFicha(int index);
    void escolherNome(int index);
    // Every box of the card empty, the subsidy hidden, the user kept. Callable by name: screens
    // that fill the card clear it first.
    Q_INVOKABLE void limpaCampos();

    SortedCombo* TXTREGISTRO;
    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    SortedCombo* txtigreja;
    QLineEdit* txtsubsidio;
    QLineEdit* txtusuario;
    QPlainTextEdit* txtobs;
    QPushButton* Command1;
    ministers::ListasDeCadastro* listas;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void layoutCard(QWidget* frame, QGroupBox* subsidio);
    void mostrarLinha(const std::function<void()>& mostrar);
};

} // namespace orv
