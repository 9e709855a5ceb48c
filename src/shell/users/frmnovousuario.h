#pragma once
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include <QMap>
#include <QStringList>
#include <optional>

class QCheckBox;
class QPushButton;

namespace orv {

// The user screen: registers a new user, or (set up by the user search) changes a user's
// rights, shows a user, deletes a user.
class FrmNovoUsuario : public Screen {
    Q_OBJECT
public:
    enum class Uso { AlterarAcesso, Pesquisar, Excluir };

    FrmNovoUsuario();
    void incluir();
    void atualizar();
    void excluir();
    // The search screen's three loading buttons: the chosen user into the boxes, in the given use.
    void carregar(const QString& nomefunc, const QString& nomecomp, const QMap<QString, bool>& direitos, Uso uso);
    // The 34 right boxes by field of func.
    QCheckBox* direito(const QString& campo) const;
    QMap<QString, bool> direitos() const;

    QLineEdit* TxtNomecomp;
    QLineEdit* txtNome;
    QLineEdit* TxtSenha;
    QLineEdit* TxtSenha2;
    QLineEdit* txtsenhaaut;
    QPushButton* cmdOk;
    QPushButton* cmdexcluir;
    QPushButton* cmdalterar;
    QPushButton* cmdfechar;

protected:
    void load() override;

private:
    // The buttons and boxes of that use.
    void usar(Uso uso);
    // The full name, the login (in capitals) and the passwords, as the save stores them.
    QStringList identidade() const;
    QMap<QString, QCheckBox*> m_direitos;                // by field
    QMap<QString, bool> m_mostrados;                     // the rights of the user loaded, as read
    SaveInDoubt m_duvida{{}, QStringLiteral("Sistema")}; // a new user whose save the data server did not answer
    // The user the last save stored: its full name, login and passwords, and its rights.
    struct Incluido {
        QStringList identidade;
        QMap<QString, bool> direitos;
    };
    std::optional<Incluido> m_incluido;
};

} // namespace orv
