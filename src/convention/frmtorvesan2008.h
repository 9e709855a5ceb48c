#pragma once
#include "platform/ui/formatada.h"
#include "platform/ui/screen.h"
#include <QLineEdit>

class QPushButton;

namespace orv {
class SortedCombo;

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
