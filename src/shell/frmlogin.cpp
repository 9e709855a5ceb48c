#include "shell/frmlogin.h"
#include "common/gifanimado.h"
#include "common/usuarioatual.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "shell/conferesenha.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace orv {

ORVELA_SCREEN("frmlogin", FrmLogin);

FrmLogin::FrmLogin() : Screen("frmlogin", "Login")
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setKeepLoadedOnClose(true);
    setFixedSize(5025 / 15, 4200 / 15);

    auto* grid = new QGridLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    auto* titulo = new QLabel(" ACESSAR SISTEMA     ", this);
    auto* conectar = new QLabel("CONECTAR", this);
    auto* sair = new QLabel("SAIR", this);
    TXTNOME = new QLineEdit(this);
    TXTNOME->setObjectName("TXTNOME");
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName("txtSenha");
    txtSenha->setEchoMode(QLineEdit::Password);
    Image3 = new ClickLabel("OK", this);
    Image3->setObjectName("Image3");
    Image2 = new ClickLabel("SAIR", this);
    Image2->setObjectName("Image2");
    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCanc = new QPushButton("Cancelar", this);
    cmdCanc->setObjectName("cmdCanc");
    txtcoduser = new QLineEdit(this);
    txtcoduser->setObjectName("txtcoduser");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    for (QWidget* w : {static_cast<QWidget*>(txtcoduser), static_cast<QWidget*>(Text1)}) w->hide();

    grid->addWidget(titulo, 0, 0, 1, 3);
    grid->addWidget(Image1, 1, 0, 3, 1);
    grid->addWidget(new QLabel("Usuario :", this), 1, 1);
    grid->addWidget(TXTNOME, 1, 2);
    grid->addWidget(new QLabel("Senha :", this), 2, 1);
    grid->addWidget(txtSenha, 2, 2);
    grid->addWidget(conectar, 3, 1);
    grid->addWidget(Image3, 4, 1);
    grid->addWidget(sair, 3, 2);
    grid->addWidget(Image2, 4, 2);
    grid->addWidget(Label4, 5, 0, 1, 3);
    grid->addWidget(new QLabel("Versão 10.2", this), 6, 0);
    grid->addWidget(new QLabel("ZERVO SYSTEM ", this), 6, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCanc);
    grid->addLayout(buttons, 7, 0, 1, 3);

    connect(cmdOK, &QPushButton::clicked, this, &FrmLogin::entrar);
    connect(Image3, &ClickLabel::clicked, this, &FrmLogin::entrar);
    connect(cmdCanc, &QPushButton::clicked, this, &FrmLogin::cancelar);
    connect(Image2, &ClickLabel::clicked, this, &FrmLogin::cancelar);
    // Typing a name takes the default away from OK; typing or leaving the password gives it back.
    connect(TXTNOME, &QLineEdit::textEdited, this, [this] { cmdOK->setDefault(false); });
    connect(txtSenha, &QLineEdit::textEdited, this, [this] { cmdOK->setDefault(true); });
    connect(txtSenha, &QLineEdit::editingFinished, this, [this] { cmdOK->setDefault(true); });
    installEnterAsTab(this);
}

void FrmLogin::load()
{
    QString folder = QCoreApplication::applicationDirPath();
    Text1->setText(folder.endsWith('/') ? folder + "chave.gif" : folder + "/chave.gif");
    carregaFigura(Text1->text());
}

void FrmLogin::carregaFigura(const QString& caminho)
{
    // Without the picture the login keeps its empty frame and works as before.
    QList<QuadroGif> quadros;
    if (!CarregaGifAnimado(caminho, &quadros)) return;
    m_quadros = std::move(quadros);
    m_quadro = 0;
    if (!m_timerQuadros) {
        m_timerQuadros = new QTimer(this);
        m_timerQuadros->setObjectName("Timer1");
        connect(m_timerQuadros, &QTimer::timeout, this, &FrmLogin::passoQuadro);
    }
    mostraQuadro();
}

void FrmLogin::passoQuadro()
{
    if (m_quadros.isEmpty()) return;
    const int ultimo = int(m_quadros.size()) - 1;
    m_quadro = m_quadro < ultimo ? m_quadro + 1 : 0;
    mostraQuadro();
}

void FrmLogin::mostraQuadro()
{
    const QuadroGif& q = m_quadros.at(m_quadro);
    Image1->setPixmap(QPixmap::fromImage(q.imagem));
    // A frame without a delay stays: the animation stops there.
    if (q.atraso > 0) m_timerQuadros->start(q.atraso);
    else m_timerQuadros->stop();
}

void FrmLogin::cancelar() { endProgram(); }

void FrmLogin::entrar()
{
    const auto row = shell::conferirSenha(TXTNOME, txtSenha, m_falhas, shell::SenhaConferida::Login);
    if (!row) return;
    const QString nome = TXTNOME->text().toUpper();
    UsuarioLogado::atual().entrar(TXTNOME->text(), QString::number(row->funcid));
    hide();
    auto& reg = ScreenRegistry::instance();
    reg.show("MDIPrincipal2", ShowMode::Modeless);
    txtcoduser->setText(QString::number(row->funcid));
    if (QWidget* main = reg.loaded("MDIPrincipal2"))
        QMetaObject::invokeMethod(main, "setPanelText", Q_ARG(int, 6),
                                  Q_ARG(QString, "  Usuário do Sistema :   " + nome));
}

void FrmLogin::relogin()
{
    TXTNOME->clear();
    txtSenha->clear();
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modal);
    txtSenha->clear();
}

void FrmLogin::bloquear()
{
    cmdCanc->hide();
    Label4->setText("Sistema Bloqueado pelo Usuário");
    txtSenha->clear();
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modal);
    ScreenRegistry::instance().show("MDIPrincipal2", ShowMode::Modeless);
}

} // namespace orv
