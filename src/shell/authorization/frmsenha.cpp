#include "shell/authorization/frmsenha.h"
#include "platform/os/settings.h"
#include "platform/ui/screenregistry.h"
#include "shell/authorization/mascara.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("FRMSENHA", FrmSenha);

FrmSenha::FrmSenha() : Screen("FRMSENHA", "SENHA")
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(12405 / 15, 8070 / 15);
    const QFont fonte("Arial Black", 14);
    auto* col = new QVBoxLayout(this);
    col->addStretch();
    Label1 = new QLabel("SENHA DE AUTORIZAÇÃO", this);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    autorizacao::mascararSenha(Text1, '#');
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("SAIR", this);
    Command2->setObjectName("Command2");
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(Command2)}) {
        w->setFont(fonte);
        col->addWidget(w, 0, Qt::AlignHCenter);
    }
    col->addStretch();
    connect(Command1, &QPushButton::clicked, this, &FrmSenha::ok);
    connect(Command2, &QPushButton::clicked, this, &FrmSenha::sair);
}

void FrmSenha::ok()
{
    const QString codigo = Settings::instance().value("payroll_code");
    if (codigo.isEmpty() || Text1->text() != codigo) return;
    m_liberado = true;
    close();
}

// Whoever leaves by SAIR has not the code: the lock would stay over any screen that asked to be kept.
void FrmSenha::sair() { endProgramWithoutWayBack(); }

// Without a border there is no close box; a window-manager close must not lift the lock either.
void FrmSenha::closeEvent(QCloseEvent* e)
{
    if (!m_liberado) {
        e->ignore();
        return;
    }
    Screen::closeEvent(e);
}

} // namespace orv
