/*
 * Builds the user administration chooser: a framed row of three square buttons that open the
 * new-user screen or the user search by registry name, both modeless so the chooser stays open, or
 * close the chooser.
 */
#include "shell/users/frmcad1.h"
#include "platform/ui/screenregistry.h"
#include "shell/users/usuarios.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace orv {

// Registers the screen under the name the registry's show calls use.
ORVELA_SCREEN("frmCad1", FrmCad1);

FrmCad1::FrmCad1() : Screen("frmCad1", "Cadastro de Usuarios")
{
    auto* outer = new QHBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* row = new QHBoxLayout(frame);
    outer->addWidget(frame);
    cmdincluir = users::botao(this, row, "cmdincluir", "Novo Usuario");
    cmdpesquisa = users::botao(this, row, "cmdpesquisa", "Pesquisar Usuarios");
    cmdtrocar = users::botao(this, row, "cmdtrocar", "Fechar");
    // 96 by 96 keeps all three buttons square and the same size whatever their captions.
    for (QPushButton* b : {cmdincluir, cmdpesquisa, cmdtrocar}) b->setMinimumSize(96, 96);
    connect(cmdincluir, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmnovousuario", ShowMode::Modeless); });
    connect(cmdpesquisa, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmpesquisausuario", ShowMode::Modeless); });
    connect(cmdtrocar, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace orv
