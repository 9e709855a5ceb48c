#pragma once
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include <QLineEdit>

namespace orv {

// The box's frame with this text in it.
void pintaTexto(QLineEdit* box, const QString& texto);
QString dataCurta(const QString& data);      // "12/05/2008" -> "12/05/08"; anything else as it is
QString dataInteira(const QString& data);    // "12/05/2008" as it is: a date keeps its four-digit year
QString valorMostrado(const QString& valor); // "1234,5" -> "1.234,50"; "-5" and anything else as it is
QString dataLonga(const QString& data);      // "05/03/2007" -> "05     março     2007"; anything else as it is
QString mesAno(const QString& mes);          // "03/2007" -> "03-2007"; anything else as it is
QString valorComMenos(const QString& valor); // "1234,5" and "-1234,5" -> "-1.234,50"; anything else as it is

// A box that shows its text in another form while it has no focus (a date "dd/mm/yy" or written
// out, an amount "#,##0.00") and keeps the text it was given: that is what is read and stored.
// Each box is given its form when it is made.
template <class Base> class Formatada : public Base {
public:
    using Formato = QString (*)(const QString&);
    template <class... Args> Formatada(Formato formato, Args&&... args)
        : Base(std::forward<Args>(args)...), m_formato(formato)
    {
        if (formato == &valorMostrado || formato == &valorComMenos) setContent(this, Content::Amount);
        else if (formato == &dataCurta || formato == &dataInteira) setContent(this, Content::Date);
    }
    // What the box shows while it has no focus.
    QString mostrado() const { return m_formato(this->displayText()); }
    // What the box shows now: the text as typed while it has the focus, else its other form.
    QString textoMostrado() const { return this->hasFocus() ? this->displayText() : mostrado(); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (this->hasFocus() || mostrado() == this->displayText()) Base::paintEvent(e);
        else pintaTexto(this, mostrado());
    }

private:
    Formato m_formato;
};

// A masked date box "##/##/####" written out ("05     março     2007") while it has no focus, wide
// enough for the longest month.
class DataLonga : public Formatada<MaskedBox> {
public:
    explicit DataLonga(QWidget* parent = nullptr);
};

} // namespace orv
