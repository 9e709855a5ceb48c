/*
 * Gives a line edit a password mask of a chosen character by installing a proxy style that changes
 * only the password-character hint.
 */
#include "shell/authorization/mascara.h"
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
    // Parenting the style to the box frees it with the box, since setStyle does not take ownership
    // of the style.
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

} // namespace orv::autorizacao
