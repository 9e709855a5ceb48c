#pragma once
#include "platform/ui/screen.h"
#include <QLineEdit>

class QPushButton;

namespace orv {
class SortedCombo;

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

// The yearly dues and fees of the registration shown on the registration screen: eleven groups
// of payment date, value, payment state with its number and the value in words. It saves
// nothing itself: the registration screen reads and writes its boxes by name.
class FrmTorvesan2008 : public Screen {
    Q_OBJECT
public:
    FrmTorvesan2008();

    // A state picked from a group's list: its number into that group's number box.
    void escolherSituacao(SortedCombo* situacao);
    // A convention fee picked: its description, code, value and the value in words.
    void escolherConvencao();
    // The value in words of the group whose words box this is.
    void porExtenso(const QString& caixaExtenso);
    // The double-click in a dues description: the year's fixed text.
    void descricaoFixa(const QString& caixa);

    SortedCombo* txtdescricao2009c;
    QLineEdit* TXTFORM;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The receipt buttons are offered while the program has their screens.
    void showEvent(QShowEvent* e) override;

private:
    void atualizarRecibos();
    QWidget* caixa(const QString& nome) const;
};

} // namespace orv
