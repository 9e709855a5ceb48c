#pragma once
#include "platform/ui/screen.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace orv {

// One bank's payroll cards in a read-only grid; the eight bank screens differ only in name,
// caption and view.
class FrmFolhaBanco : public Screen {
    Q_OBJECT
public:
    FrmFolhaBanco(const QString& nome, const QString& titulo, const QString& visao);
    QTableView* DBGrid1;

protected:
    void load() override;

private:
    QString m_visao;
};

// "Grade Livro Caixa": an empty grid, a box and a button that does nothing.
class FrmGradeFolhaCaixa : public Screen {
    Q_OBJECT
public:
    FrmGradeFolhaCaixa();
    QTableWidget* grdItens;
    QLineEdit* Text1;
    QPushButton* Command1;
};

} // namespace orv
