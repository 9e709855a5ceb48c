#include "shell/users/frmcad1.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmCad1", FrmCad1);

FrmCad1::FrmCad1() : Screen("frmCad1", "Cadastro de Usuarios")
{
    auto* outer = new QHBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* row = new QHBoxLayout(frame);
    outer->addWidget(frame);
    auto button = [this, row](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumSize(96, 96);
        row->addWidget(b);
        return b;
    };
    cmdincluir = button("cmdincluir", "Novo Usuario");
    cmdpesquisa = button("cmdpesquisa", "Pesquisar Usuarios");
    cmdtrocar = button("cmdtrocar", "Fechar");
    connect(cmdincluir, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmnovousuario", ShowMode::Modeless); });
    connect(cmdpesquisa, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmpesquisausuario", ShowMode::Modeless); });
    connect(cmdtrocar, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace orv
