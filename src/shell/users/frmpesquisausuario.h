#pragma once
#include "shell/users/frmnovousuario.h"

class QPushButton;
class QTableWidget;

namespace orv {

// The user search: every user in login order; acts on the user of the selected row.
class FrmPesquisaUsuario : public Screen {
    Q_OBJECT
public:
    FrmPesquisaUsuario();
    void alterarAcesso();
    void pesquisar();
    void excluirUsuario();
    void trocarSenha();
    // The login of the selected row; empty when the list is empty.
    QString usuarioEscolhido() const;

    QTableWidget* Grade2;
    QPushButton* cmdacesso;
    QPushButton* cmdpesquisa;
    QPushButton* cmdexcluir;
    QPushButton* cmdtrocarsenha;
    QPushButton* cmdfechar;

protected:
    void load() override;

private:
    void abrirUsuario(FrmNovoUsuario::Uso uso);
    QString m_filtro; // no control sets it: the list holds every user
};

} // namespace orv
