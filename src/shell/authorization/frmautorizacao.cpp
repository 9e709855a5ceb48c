/*
 * Builds the password dialogs that guard other screens from one table of models. Each model is
 * registered under its own name when the program loads. A successful check hides the dialog and
 * then either opens the target screen modally, reveals the opener's subsidy box, or copies the
 * opener's name into the target before opening it. The failure counts live in one table keyed by
 * lowercased dialog name and are shared by every instance.
 */
#include "shell/authorization/frmautorizacao.h"
#include "common/shared.h"
#include "platform/error.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "shell/authorization/mascara.h"
#include "shell/conferesenha.h"
#include "shell/usersfile.h"
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QShowEvent>

namespace orv {
namespace {
using A = FrmAutorizacao::Acao;

// Counters outlive the dialogs: closing or unloading one must not forgive its failures.
QHash<QString, int>& contadores()
{
    static QHash<QString, int> c;
    return c;
}

// Panel 6 of the main window's status bar, when the main window is loaded.
void escreverPainelUsuario(const QString& nome)
{
    if (QWidget* main = ScreenRegistry::instance().loaded("MDIPrincipal2"))
        QMetaObject::invokeMethod(main, "setPanelText", Q_ARG(int, 6),
                                  Q_ARG(QString, "  Usuário do Sistema :   " + nome));
}

// Runs during static initialisation. Each factory captures its model by value, so every dialog
// built later gets its own copy.
const bool registrados = [] {
    for (const FrmAutorizacao::Modelo& m : FrmAutorizacao::modelos())
        ScreenRegistry::add(QString::fromLatin1(m.nome), [m] { return static_cast<QWidget*>(new FrmAutorizacao(m)); });
    return true;
}();
} // namespace

const QList<FrmAutorizacao::Modelo>& FrmAutorizacao::modelos()
{
    // Each entry gives the name, caption, mask character, action and target screen. The target is
    // empty where the action opens no screen.
    static const QList<Modelo> tabela = {
        {"frmlogin2", "Senha de Autorização", 'X', A::MostrarAlvo, "frmidentidade"},
        {"frmlogin3", " Senha de Exportação", '#', A::MostrarAlvo, "frmexportar2"},
        {"frmlogin5", " Senha de autorização", 'X', A::MostrarAlvo, "frmcredencial"},
        {"frmlogin4", " Senha de Autorização Sub", 'X', A::RevelarSubsidio, ""},
        {"frmloginObreiros", " Senha de Autorização", '#', A::MostrarAlvo, "frmcredencialpastor"},
        {"frmloginobreiros2", " Senha de Autorização", '#', A::MostrarAlvo, "FRMIDENTIDADEO"},
        {"frmloginobreiras", " Senha de Autorização", '#', A::MostrarAlvo, "frmcredencialpastora"},
        {"frmloginevangelista", " Senha Credencial", '#', A::MostrarAlvo, "frmcredencialevangelista"},
        {"frmloginpresbitero", " Senha Credencial", '#', A::MostrarAlvo, "frmcredencialpresbitero"},
        {"frmdiacono", " Senha Credencial", '#', A::MostrarAlvo, "frmcredencialdiacono"},
        {"frmlogincooperador", " Senha Credencial", '#', A::Nenhuma, ""},
        {"frmloginexportarcooperador", " Senha de Autorização", '#', A::MostrarAlvo, "frmexportarObreiros"},
        {"frmloginexportardiacono", " Senha de Exportação", '#', A::MostrarAlvo, "frmexportarDiaconos"},
        {"frmloginexportarevangelista", " Senha de Exportação", '#', A::MostrarAlvo, "frmexportarevangelista"},
        {"frmloginexportarpresbiteros", " Senha de Exportação", '#', A::MostrarAlvo, "frmexportarpresbiteros"},
        {"frmloginexportarevangelistatorvesan", "Senha de Exportação", '#', A::Convencao, "frmloctorvesan"},
    };
    return tabela;
}

// An unknown dialog counts 0 failures.
int FrmAutorizacao::falhas(const QString& dialogo) { return contadores().value(dialogo.toLower()); }
void FrmAutorizacao::zerarContadores() { contadores().clear(); }

FrmAutorizacao::FrmAutorizacao(const Modelo& m)
    : Screen(QString::fromLatin1(m.nome), QString::fromUtf8(m.legenda)), m_modelo(m)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // 3045 / 15 by 600 / 15 is 203 by 40 pixels, the same size as the password box.
    setFixedSize(3045 / 15, 600 / 15);
    // Only the password box lies inside the window; the name box and OK sit below its edge.
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName("txtSenha");
    txtSenha->setFont(QFont("Arial", 12, QFont::Bold));
    txtSenha->setGeometry(0, 0, 3045 / 15, 600 / 15);
    autorizacao::mascararSenha(txtSenha, QChar::fromLatin1(m.mascara));
    txtNome = new QLineEdit(this);
    txtNome->setObjectName("txtNome");
    txtNome->setFont(QFont("Arial", 9, QFont::Bold));
    // At y = 120 the name box lies below the 40-pixel-high window.
    txtNome->setGeometry(0, 1800 / 15, 120, 24);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setGeometry(0, 2400 / 15, 80, 24);
    if (m_modelo.acao == A::Convencao) {
        // Written by the ministers' screens after the dialog closes; nothing reads it.
        auto* obreiro = new QLineEdit(this);
        obreiro->setObjectName("txtobreiro");
        obreiro->hide();
    }
    // Esc answers as the close box does: nothing is authorised.
    installEscCloses(this);
    // Enter in either box presses OK, so both paths go through the same check.
    connect(txtSenha, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
    connect(txtNome, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
    connect(cmdOK, &QPushButton::clicked, this, &FrmAutorizacao::ok);
}

void FrmAutorizacao::load()
{
    QWidget* ativa = QApplication::activeWindow();
    // The opener is remembered only when another window is active. RevelarSubsidio and Convencao
    // act on that window.
    if (ativa != this) m_opener = ativa;
    prepararEntrada();
}

// The dialog that stays loaded after a success would otherwise keep the old user and password.
void FrmAutorizacao::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // Spontaneous shows, such as a restore from the window system, keep what was typed.
    if (!e->spontaneous()) prepararEntrada();
}

void FrmAutorizacao::prepararEntrada()
{
    txtNome->setText(UsuarioAtual());
    txtSenha->clear();
    txtSenha->setFocus();
}

void FrmAutorizacao::ok()
{
    const QString chave = objectName().toLower();
    // Using operator[] creates the entry at zero on first use, and the count passed is the one
    // shared under the lowercased name.
    int& falhas = contadores()[chave];
    const auto row = shell::conferirSenha(txtNome, txtSenha, falhas, shell::SenhaConferida::Autorizacao);
    // On a refused password the dialog stays open for another try.
    if (!row) return;
    const QString nome = txtNome->text().toUpper();
    hide();
    // For Nenhuma the dialog is only hidden: it stays loaded, and the status panel is not changed.
    if (m_modelo.acao == A::Nenhuma) return;
    agir();
    close();
    // The panel is written after close, with the name in upper case.
    escreverPainelUsuario(nome);
}

void FrmAutorizacao::agir()
{
    auto& reg = ScreenRegistry::instance();
    switch (m_modelo.acao) {
    case A::MostrarAlvo: reg.show(QString::fromLatin1(m_modelo.alvo), ShowMode::Modal); break;
    case A::RevelarSubsidio:
        if (QWidget* subsidio = findBox(m_opener, "txtsubsidio")) {
            subsidio->setVisible(true);
            subsidio->setFocus();
        }
        break;
    case A::Convencao:
        // The opener's name is copied into the target before it is shown. Without an opener the
        // target opens anyway, with the box untouched.
        if (m_opener) setScreenBoxText(m_modelo.alvo, "txtlocrecibo", boxText(findBox(m_opener, "TXTNOME")));
        reg.show(QString::fromLatin1(m_modelo.alvo), ShowMode::Modal);
        break;
    case A::Nenhuma: break;
    }
}

} // namespace orv
