#pragma once
#include "platform/ui/screen.h"
#include <QList>
#include <QPointer>

class QPushButton;

namespace orv {

// The authorization-password dialogs: one design, sixteen screens differing in caption, mask
// character and what an accepted password does. They check the authorization password of the
// user who logged in. Each one counts its failures for the whole run, apart from the others and
// from the login screen; the press after three failures ends the program.
class FrmAutorizacao : public Screen {
    Q_OBJECT
    // The screen that opened the dialog (frmlogin4 and the convention update act on it). Openers
    // set it through the registry; when none does, the window active at load is taken.
    Q_PROPERTY(QWidget* opener READ opener WRITE setOpener)
public:
    enum class Acao {
        MostrarAlvo,     // shows the target screen modally
        RevelarSubsidio, // reveals and focuses the opener's txtsubsidio
        Convencao,       // the opener's minister name to frmloctorvesan, then shows it modally
        Nenhuma,         // hides itself and stays loaded
    };
    struct Modelo {
        const char* nome;
        const char* legenda;
        char mascara;
        Acao acao;
        const char* alvo;
    };
    static const QList<Modelo>& modelos();

    explicit FrmAutorizacao(const Modelo& m);
    void ok();
    QWidget* opener() const { return m_opener; }
    void setOpener(QWidget* w) { m_opener = w; }

    static int falhas(const QString& dialogo);
    // Every counter back to 0, as at a new start of the program.
    static void zerarContadores();

    QLineEdit* txtSenha;
    QLineEdit* txtNome;
    QPushButton* cmdOK;

protected:
    void load() override;
    void showEvent(QShowEvent* e) override;

private:
    void agir();
    void prepararEntrada();
    const Modelo m_modelo;
    QPointer<QWidget> m_opener;
};

} // namespace orv
