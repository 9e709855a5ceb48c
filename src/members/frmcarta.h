#pragma once
#include "platform/ui/registerscreen.h"

class QDateEdit;

namespace orv {
class SortedCombo;
namespace ministers {
class ListasDeCadastro;
}

// Letters of recommendation and transfer: imports a member or a minister, numbers, stores and
// prints the letter; keeps its own records (and the credential's expiry marks) on rows of
// departamentos.
class FrmCarta : public RegisterScreen {
    Q_OBJECT
public:
    FrmCarta();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void impressao();
    void escolherMembro(int index);
    void escolherObreiro(int index);
    void escolherFicha(int index);
    void escolherNome(int index);
    // The birth month into Text1 and its name into Text2 (upper case, or mixed case as the
    // birthplace box shows it on entry).
    void calcularMes(bool maiusculas);
    // Compares the validity date with the reference date and marks the credential.
    void conferirVencimento();

    SortedCombo* TXTMEMBRO;
    SortedCombo* TXTOBREIRO;
    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    SortedCombo* txtsexo;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QDateEdit* txtDatacli;
    QDateEdit* txtvalidade2;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void limparPessoa(const QString& outraImportacao);
    // The letter of that rowid on view, whole (chosen by its number or its name, or just stored): its change and
    // its print are of it.
    void mostrarCarta(const QVariant& rowid);
    void importar(bool membro, const QVariant& rowid);
    ministers::ListasDeCadastro* m_listas;
};

} // namespace orv
