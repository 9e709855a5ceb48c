#pragma once
#include "platform/ui/registerscreen.h"
#include "ranks/postos.h"

class QLineEdit;
class QPlainTextEdit;

namespace orv {
class SortedCombo;
namespace ministers {
class ListasDeCadastro;
}

// A rank register (presbyters, evangelists, deacons, cooperators): stores the card another
// screen put on it under that card's number, finds, browses, changes and deletes cards. It
// numbers nothing. Writers fill its boxes by name, put the rank word into TXTREGISTRO and enable
// "Salvar" (habilitarSalvar).
class FrmCadPosto : public RegisterScreen {
    Q_OBJECT
public:
    explicit FrmCadPosto(const ranks::Posto& posto);
    const ranks::Posto& posto() const { return m_posto; }
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    // Every box of the card empty, the dates as their mask, the focus on TXTREGISTRO.
    Q_INVOKABLE void limpaCampos();
    // "Salvar" as a writer leaves it.
    Q_INVOKABLE void habilitarSalvar(bool sim = true);
    void escolherFicha(int index);
    void escolherNome(int index);

    SortedCombo* TXTREGISTRO;
    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    QLineEdit* txtsistema;
    QPlainTextEdit* txtobs;
    ministers::ListasDeCadastro* listas;

protected:
    void load() override;

private:
    void layoutCard(QWidget* frame);
    const ranks::Posto m_posto;
};

} // namespace orv
