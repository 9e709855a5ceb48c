#include "shell/authorization/mascara.h"
#include "platform/ui/screenregistry.h"
#include <QLineEdit>
#include <QProxyStyle>

namespace orv::autorizacao {
namespace {
class EstiloMascara : public QProxyStyle {
public:
    explicit EstiloMascara(QChar c) : m_char(c) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return m_char.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar m_char;
};
} // namespace

void mascararSenha(QLineEdit* box, QChar mascara)
{
    auto* style = new EstiloMascara(mascara);
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

void escreverPainelUsuario(const QString& nome)
{
    if (QWidget* main = ScreenRegistry::instance().loaded("MDIPrincipal2"))
        QMetaObject::invokeMethod(main, "setPanelText", Q_ARG(int, 6),
                                  Q_ARG(QString, "  Usuário do Sistema :   " + nome));
}

} // namespace orv::autorizacao
