#pragma once
#include "accounts/chartparts.h"
#include "platform/ui/registerform.h"
#include "platform/ui/screen.h"

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {
class SortedCombo;

// The sub-accounts of the chart: each belongs to a group, and a new one continues the group's
// highest code.
class FrmContas1 : public Screen, public accounts::Botoes {
    Q_OBJECT
public:
    FrmContas1();
    void novo();
    void salvar();
    void alterar();
    void excluir();
    void abreGrade();
    // Command1: the group of the code in the group box, into Label8 and the type boxes.
    void procurarGrupo();

    RegisterForm& form() { return m_form; }

    QLineEdit* txtcod;
    SortedCombo* txtdescricao;
    SortedCombo* txtdescricaogrupo;
    QLabel* Label8;
    SortedCombo* txttipo;
    QLineEdit* txttipoID;
    QLineEdit* txtcod2; // hidden: the group's last code
    QLineEdit* txtusuario;
    QDateTimeEdit* txtdatahora;
    QGroupBox* Frame1; // "Limite de Conta"
    QLineEdit *txtlimite, *txtaviso, *txtlimitereal, *txtultilizado;
    QTableWidget* DBGrid1;
    QPushButton* Command1;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void carimbar();
    // The group's sub-accounts into the grid, highest code first; false when they could not be read.
    bool carregarGrade();
    RegisterForm m_form;
    QWidget* m_grade; // the grid and the limit frame, below the window's edge until "Abre Grade"
};

} // namespace orv
