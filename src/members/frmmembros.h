#pragma once
#include "platform/ui/registerscreen.h"

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QTableView;

namespace orv {
namespace members {
class ConsultaPaginada;
enum class Lista;
} // namespace members
class SortedCombo;

// The member register: numbers, inserts, loads, browses, changes and deletes member cards.
// While it is loaded other screens read its boxes by name (the transfer dialog after an
// insert, the export dialog, the ID card, the certificate) and the lookup writes them.
class FrmMembros : public RegisterScreen {
    Q_OBJECT
public:
    FrmMembros();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void escolherFicha(int index);
    void escolherNome(int index);
    void escolherIgreja(int index);
    // The "SETORES ON - LINE" grid, filtered by TXTLOCALIZA.
    void carregarGrade();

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
    bool event(QEvent* e) override;

private:
    SortedCombo* lista(QWidget* parent, const char* name, const QString& table, const QString& field, bool sorted);
    SortedCombo* lista(QWidget* parent, const char* name, members::Lista l);
    void layoutCard(QWidget* frame);
    QWidget* gradeOnLine(QWidget* frame);
    void carimbarUsuario();
    members::ConsultaPaginada* m_grade;
};

} // namespace orv
