#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// The 34 rights of table func of the users file, in field order.
const QStringList& nomesDosDireitos();
// The named right of the user's row, read afresh; 3021 when the row no longer exists and 3265
// for a name that is not a right.
bool lerDireito(const QString& usuario, const QString& direito);

// Who is logged in: set by the login (and by the tests' log-in), read by every screen that
// stamps a row with the user or checks a right. The login screen's boxes only show it.
class UsuarioLogado {
public:
    static UsuarioLogado& atual();
    // The name as the users file holds it (however it was typed at the login), and the row's funcid as text.
    void entrar(const QString& nome, const QString& codigo);
    void sair();
    const QString& nome() const { return m_nome; }
    const QString& codigo() const { return m_codigo; }
    // One of the user's rights, read afresh from the users file.
    bool direito(const QString& nome) const { return lerDireito(m_nome, nome); }

private:
    QString m_nome;
    QString m_codigo;
};

} // namespace orv
