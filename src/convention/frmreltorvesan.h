#pragma once
#include "platform/ui/screen.h"

class QComboBox;
class QPushButton;

namespace orv {
class SortedCombo;

// The convention's statements: by rank and payment state per year, the general statements and
// the registrations of one status, each a report run to the preview.
class FrmRelTorvesan : public Screen {
    Q_OBJECT
public:
    FrmRelTorvesan();

    // A pick from a list: the rank's code, a state's number, the status's code.
    void escolherCargo();
    void escolherSituacao(SortedCombo* situacao);
    void escolherStatus();
    // A text left in a list box counts as a pick when it names an entry; else its code is emptied.
    void conferirDigitado(QWidget* lista);
    // "Visualizar" of a year: 2005, 2006, 2007 or 2009.
    void visualizar(int ano);
    // "Cadastrado OK".
    void cadastrados();

    SortedCombo* txtregistro;
    QLineEdit* txtregnum;
    SortedCombo* txtpagotexto;
    SortedCombo* txtpagotexto2006;
    SortedCombo* txtpagotexto2007;
    SortedCombo* txtpagotexto2009;
    QComboBox* txtpago;
    QComboBox* txtpago2006;
    QComboBox* txtpago2007;
    QComboBox* txtpago2009;
    QComboBox* Combo1;
    QComboBox* Combo3;
    SortedCombo* txtstatus;
    QLineEdit* txtnumstatus;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace orv
