#pragma once
#include "ministers/cadastros.h"
#include "platform/ui/registerscreen.h"

class QLineEdit;

namespace orv {
class SortedCombo;

// A person register on the minister card, as its configuration (ministers/cadastros.h) sets
// it: numbers, saves, finds, browses, changes and deletes cards.
class FrmCadastro : public RegisterScreen {
    Q_OBJECT
public:
    explicit FrmCadastro(const ministers::Cadastro& c);
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void escolherFicha(int index);
    void escolherNome(int index);
    // Every box of the card empty (a fixed rank kept), the user kept.
    Q_INVOKABLE void limpaCampos();

    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    SortedCombo* txtigreja;
    QLineEdit* txtusuario;
    ministers::ListasDeCadastro* listas;

protected:
    void load() override;

private:
    void mostrarLinha(const std::function<void()>& mostrar);
    const ministers::Cadastro& m_c;
};

} // namespace orv
