#pragma once
#include "common/gifanimado.h"
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;
class QTimer;

namespace orv {
class ClickLabel;

// The login screen. It stays loaded, hidden, for the whole run; TXTNOME and txtcoduser show
// who is logged in, and a successful login sets UsuarioLogado, which the program reads.
class FrmLogin : public Screen {
    Q_OBJECT
public:
    FrmLogin();
    void entrar();   // one press of OK
    void cancelar(); // ends the program
    void relogin();  // Sistema > Login
    void bloquear(); // Sistema > Bloquear
    int falhas() const { return m_falhas; }
    // The animated picture: its frames, and the timer's step to the next one.
    void carregaFigura(const QString& caminho);
    void passoQuadro();
    const QList<QuadroGif>& quadros() const { return m_quadros; }
    int quadroAtual() const { return m_quadro; }
    QTimer* timerQuadros() const { return m_timerQuadros; }

    QLineEdit* TXTNOME;
    QLineEdit* txtSenha;
    QLineEdit* txtcoduser;
    QLineEdit* Text1;
    QLabel* Label4;
    QLabel* Image1;
    ClickLabel* Image3;
    ClickLabel* Image2;
    QPushButton* cmdOK;
    QPushButton* cmdCanc;

protected:
    void load() override;
    // Without a border it has no close box; a close the window system still sends (Alt+F4) is its SAIR: the
    // lock is lifted only by a login, and the screen goes only with the program.
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraQuadro();
    int m_falhas = 0;
    QList<QuadroGif> m_quadros;
    int m_quadro = 0;
    QTimer* m_timerQuadros = nullptr;
};

} // namespace orv
