/*
 * Login screen shown as a frameless window. It has name and password boxes, two pictures that act
 * as the OK and SAIR buttons, and keyboard-only OK and Cancelar buttons placed outside the visible
 * area. entrar checks the password through shell::conferirSenha, records the user in
 * UsuarioLogado, hides the login and shows the main window with the user's name in one of its
 * panels. The screen stays loaded when closed, and any close that is not part of ending the
 * program ends it instead. relogin and bloquear bring the screen back modally. load starts an
 * animated picture whose frames a timer steps through, each frame with its own delay.
 */
#include "shell/frmlogin.h"
#include "common/gifanimado.h"
#include "common/shared.h"
#include "common/usuarioatual.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "shell/conferesenha.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmlogin", FrmLogin);

namespace {
// A picture that acts on a click looks and feels like a button: raised, a hand over it, pressed
// while held; its picture and its word stand on it.
class PictureButtonLook : public QObject {
public:
    // The look object is parented to the picture, so it is deleted along with it.
    PictureButtonLook(ClickLabel* picture, QStyle::StandardPixmap icon, QLabel* word) : QObject(picture)
    {
        picture->setFrameStyle(QFrame::Panel | QFrame::Raised);
        picture->setLineWidth(2);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setBackgroundRole(QPalette::Button);
        picture->setAutoFillBackground(true);
        auto* face = new QHBoxLayout(picture);
        face->setContentsMargins(8, 3, 8, 3);
        auto* image = new QLabel(picture);
        image->setPixmap(picture->style()->standardIcon(icon).pixmap(20, 20));
        // The word moves into the picture, and both labels let mouse events pass through so that
        // clicks reach the ClickLabel.
        word->setParent(picture);
        word->setForegroundRole(QPalette::ButtonText);
        face->addStretch();
        for (QLabel* l : {image, word}) {
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            face->addWidget(l);
        }
        face->addStretch();
        // The picture keeps its content's size but is never narrower than 96.
        picture->setMinimumSize(face->sizeHint().expandedTo(QSize(96, 0)));
        picture->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* picture = static_cast<ClickLabel*>(o);
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            picture->setFrameShadow(QFrame::Sunken);
        else if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::Leave)
            picture->setFrameShadow(QFrame::Raised);
        // Returning false lets the ClickLabel still receive each event and emit clicked.
        return false;
    }
};
} // namespace

FrmLogin::FrmLogin() : Screen("frmlogin", "Login")
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The screen stays loaded after closing, so relogin and bloquear reuse this same widget and
    // its fields.
    setKeepLoadedOnClose(true);
    setFixedSize(5025 / 15, 4200 / 15);

    // A window without a border of its own: a raised edge marks it on the screen.
    auto* borda = new QFrame(this);
    borda->setFrameStyle(QFrame::Panel | QFrame::Raised);
    borda->setLineWidth(2);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    layout()->addWidget(borda);
    auto* grid = new QGridLayout(borda);
    grid->setContentsMargins(14, 10, 14, 8);
    Image1 = new QLabel(borda);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    auto* titulo = new QLabel(" ACESSAR SISTEMA     ", borda);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    titulo->setFont(grande);
    auto* conectar = new QLabel("CONECTAR", borda);
    auto* sair = new QLabel("SAIR", borda);
    TXTNOME = new QLineEdit(borda);
    TXTNOME->setObjectName("TXTNOME");
    txtSenha = new QLineEdit(borda);
    txtSenha->setObjectName("txtSenha");
    txtSenha->setEchoMode(QLineEdit::Password);
    Image3 = new ClickLabel(borda);
    Image3->setObjectName("Image3");
    new PictureButtonLook(Image3, QStyle::SP_DialogApplyButton, new QLabel("OK"));
    Image2 = new ClickLabel(borda);
    Image2->setObjectName("Image2");
    new PictureButtonLook(Image2, QStyle::SP_DialogCloseButton, new QLabel("SAIR"));
    Label4 = new QLabel(borda);
    Label4->setObjectName("Label4");
    // Below the visible area, reached only through the keyboard.
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCanc = new QPushButton("Cancelar", this);
    cmdCanc->setObjectName("cmdCanc");
    // Placed below the fixed height, these buttons are out of sight but still visible widgets, so
    // the tab order set below reaches them.
    cmdOK->setGeometry(0, height() + 20, 80, 24);
    cmdCanc->setGeometry(90, height() + 20, 80, 24);
    txtcoduser = new QLineEdit(this);
    txtcoduser->setObjectName("txtcoduser");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    // These hold the user id and the picture path, and are never shown.
    for (QWidget* w : {static_cast<QWidget*>(txtcoduser), static_cast<QWidget*>(Text1)}) w->hide();

    grid->addWidget(titulo, 0, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->addWidget(Image1, 2, 0, 5, 1);
    grid->addWidget(new QLabel("Usuario :", borda), 2, 1);
    grid->addWidget(TXTNOME, 2, 2);
    grid->addWidget(new QLabel("Senha :", borda), 3, 1);
    grid->addWidget(txtSenha, 3, 2);
    grid->setRowMinimumHeight(4, 8);
    // "CONECTAR" and "SAIR" over the two pictures that act as buttons.
    grid->addWidget(conectar, 5, 1);
    grid->addWidget(sair, 5, 2);
    grid->addWidget(Image3, 6, 1);
    grid->addWidget(Image2, 6, 2, Qt::AlignLeft);
    grid->addWidget(Label4, 7, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->addWidget(new QLabel("Versão 10.2", borda), 8, 0, 1, 2);
    grid->addWidget(new QLabel("ZERVO SYSTEM ", borda), 8, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    setTabOrder(TXTNOME, txtSenha);
    setTabOrder(txtSenha, cmdOK);
    setTabOrder(cmdOK, cmdCanc);
    PintaFundo(this);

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
    // This keeps a single slash between the folder and the name, so "/opt/app" gives
    // "/opt/app/chave.gif".
    Text1->setText(folder.endsWith('/') ? folder + "chave.gif" : folder + "/chave.gif");
    carregaFigura(Text1->text());
}

void FrmLogin::carregaFigura(const QString& caminho)
{
    // Without the picture the login keeps its empty frame and works as before.
    QList<QuadroGif> quadros;
    // A failed load leaves the frames, the index and the timer untouched.
    if (!CarregaGifAnimado(caminho, &quadros)) return;
    m_quadros = std::move(quadros);
    m_quadro = 0;
    // The timer is made once and reused when a picture is loaded again.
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
    // The frames wrap after the last one, so three frames run 0, 1, 2, 0.
    m_quadro = m_quadro < ultimo ? m_quadro + 1 : 0;
    mostraQuadro();
}

void FrmLogin::mostraQuadro()
{
    // at needs m_quadro to be inside m_quadros, which carregaFigura and passoQuadro keep.
    const QuadroGif& q = m_quadros.at(m_quadro);
    Image1->setPixmap(QPixmap::fromImage(q.imagem));
    // A frame without a delay stays: the animation stops there.
    if (q.atraso > 0) m_timerQuadros->start(q.atraso);
    else m_timerQuadros->stop();
}

// Cancelling the login ends the whole program.
void FrmLogin::cancelar() { endProgram(); }

void FrmLogin::closeEvent(QCloseEvent* e)
{
    // Only a close made while the program is ending goes through. Any other close is ignored and
    // ends the program, so closing the login always leads out.
    if (programEnding()) {
        Screen::closeEvent(e);
        return;
    }
    e->ignore();
    cancelar();
}

void FrmLogin::entrar()
{
    const auto row = shell::conferirSenha(TXTNOME, txtSenha, m_falhas, shell::SenhaConferida::Login);
    // With no row back from the check, the screen stays as it is.
    if (!row) return;
    // The user is the users file's, as it spells the name: every row stamped by one user reads alike,
    // however the name was typed here.
    const QString nome = row->nomefunc;
    UsuarioLogado::atual().entrar(nome, QString::number(row->funcid));
    // The login is hidden before the main window is shown.
    hide();
    auto& reg = ScreenRegistry::instance();
    reg.show("MDIPrincipal2", ShowMode::Modeless);
    // The hidden txtcoduser keeps the id of the user who logged in.
    txtcoduser->setText(QString::number(row->funcid));
    // setPanelText is called by name through the meta-object, so it must be a slot or invokable on
    // the main window. Panel 6 receives the name.
    if (QWidget* main = reg.loaded("MDIPrincipal2"))
        QMetaObject::invokeMethod(main, "setPanelText", Q_ARG(int, 6),
                                  Q_ARG(QString, "  Usuário do Sistema :   " + nome));
}

void FrmLogin::relogin()
{
    TXTNOME->clear();
    txtSenha->clear();
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modal);
    // The password is cleared again after the show call as well as before it.
    txtSenha->clear();
}

void FrmLogin::bloquear()
{
    // Cancelar is hidden for the lock, and the message under the fields says why the login is
    // back.
    cmdCanc->hide();
    Label4->setText("Sistema Bloqueado pelo Usuário");
    txtSenha->clear();
    ScreenRegistry::instance().show("frmlogin", ShowMode::Modal);
    // The main window is shown again once the modal login call has returned.
    ScreenRegistry::instance().show("MDIPrincipal2", ShowMode::Modeless);
}

} // namespace orv
