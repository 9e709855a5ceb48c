#pragma once
#include "platform/ui/registerform.h"
#include "platform/ui/screen.h"

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QTableView;

namespace orv {
class KeyToolbar;
namespace members {
class ConsultaPaginada;
}
class SortedCombo;

// The member register: numbers, inserts, loads, browses, changes and deletes member cards.
// While it is loaded other screens read its boxes by name (the transfer dialog after an
// insert, the export dialog, the ID card, the certificate) and the lookup writes them.
class FrmMembros : public Screen {
    Q_OBJECT
public:
    FrmMembros();
    void toolbar(const QString& key); // a toolbar press, by key
    void novo();
    void salvar();
    void alterar();
    void excluir();
    void proximo();
    void anterior();
    void escolherFicha(int index);
    void escolherNome(int index);
    void escolherIgreja(int index);
    // The "SETORES ON - LINE" grid, filtered by TXTLOCALIZA.
    void carregarGrade();
    // Keys whose screens the program does not have are disabled.
    void atualizarTeclas();
    RegisterForm& form() { return m_form; }

    KeyToolbar* Toolbar1;
    QComboBox* TXTREGISTRO;
    SortedCombo* txtficha;
    SortedCombo* TXTNOME;
    SortedCombo* txtigreja;
    SortedCombo* txtadmitido;
    SortedCombo* txtdia;
    SortedCombo* txtmes;
    SortedCombo* txtano;
    SortedCombo* txtsetor;
    SortedCombo* txtsetornome;
    QLineEdit* txtusuario;
    QDateTimeEdit* txtdatausuario;
    QLineEdit* txtcoddepto;
    QLineEdit* TXTLOCALIZA;
    QPushButton* Command1;
    QTableView* DBGrid1;

protected:
    void load() override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void lerLookup(SortedCombo* combo, const QString& table, const QString& field);
    void carimbarUsuario();
    RegisterForm m_form;
    members::ConsultaPaginada* m_grade;
};

} // namespace orv
