#pragma once
#include "platform/ui/formatada.h"
#include "platform/ui/screen.h"
#include <QLineEdit>
#include <QSqlRecord>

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

    // Before a save: false, with the message and the focus on the box, for the first box whose text
    // its column cannot store: a payment date that is no date ("Digite uma data válida."), unless
    // the stored row `gravada` holds it so; a value that is no amount or is below zero; a paid state
    // that is none of its list's choices.
    bool conferir(const QSqlRecord& gravada);
    // Right before the write, what the columns store into the boxes: each value in its stored form
    // ("2.500,00"), its words made from it, each paid state as its list spells it with its number
    // ("0" while none is chosen). An insert stores words an amount has none of as "0".
    void comoGravado(bool insercao);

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
