#pragma once
#include "platform/ui/registerscreen.h"

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace orv {
class SortedCombo;

// The convention registration screen: one registration of a minister over two screens (this one
// and the dues screen). It opens from the main window, or prefilled by the ministers' export,
// which writes its boxes by name before showing it.
class FrmTorvesan : public RegisterScreen {
    Q_OBJECT
public:
    FrmTorvesan();

    // A click on a mark box: "x" in it, "." in the others of its group.
    void marcar(const QString& box);
    // The double-click in txtmatriztorv: the head-office church's nine fields.
    void preencherMatriz();
    void escolherCargo(int index);
    void escolherStatus(int index);
    void escolherIgreja(int index);

    SortedCombo* txtregistro;
    SortedCombo* txtficha;
    SortedCombo* txtnome;
    SortedCombo* txtstatus;
    SortedCombo* txtigreja;
    SortedCombo* txtdia;
    SortedCombo* txtmes;
    SortedCombo* txtano;
    QComboBox* txtsetor;
    QComboBox* txtsetornome;
    QPlainTextEdit* txtobs;
    QDateTimeEdit* TXTDTATUA;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    SortedCombo* lista(QWidget* parent, const char* name, const QString& table, const QString& field, bool sorted);
    void layoutCadastro(QWidget* body);
};

} // namespace orv
