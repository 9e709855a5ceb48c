#pragma once
#include "platform/ui/room.h"
#include <QLineEdit>

namespace orv {

// The box's frame with this text in it.
void pintaTexto(QLineEdit* box, const QString& texto);
QString dataCurta(const QString& data);      // "12/05/2008" -> "12/05/08"; anything else as it is
QString valorMostrado(const QString& valor); // "1234,5" -> "1.234,50"; anything else as it is

// A box that shows its text in a short form while it has no focus (a date "dd/mm/yy", an amount
// "#,##0.00") and keeps the text it was given: that is what is read and stored.
template <class Base> class Formatada : public Base {
public:
    using Formato = QString (*)(const QString&);
    template <class... Args> Formatada(Formato formato, Args&&... args)
        : Base(std::forward<Args>(args)...), m_formato(formato)
    {
        if (formato == &valorMostrado) setContent(this, Content::Amount);
        else if (formato == &dataCurta) setContent(this, Content::Date);
    }
    // What the box shows while it has no focus.
    QString mostrado() const { return m_formato(this->displayText()); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (this->hasFocus() || mostrado() == this->displayText()) Base::paintEvent(e);
        else pintaTexto(this, mostrado());
    }

private:
    Formato m_formato;
};

} // namespace orv
