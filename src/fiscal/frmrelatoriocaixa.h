#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class SortedCombo;

// The cash reports: the daily book and the congregation's analytic ledger for a period, which
// the next opening shows again.
class FrmRelatorioCaixa : public Screen {
    Q_OBJECT
public:
    FrmRelatorioCaixa();
    void escolherCongregacao();
    // Runs the report file with the period and congregation of the boxes, when they are given.
    void executar(const QString& arquivo);

    QLabel* Label1;
    QLineEdit* txtdatade;
    QLineEdit* txtdataate;
    SortedCombo* txtnomecomp;
    QLineEdit* txtcod2;
    QPushButton* Command1;
    QPushButton* Command8;

protected:
    void load() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void gravarPeriodo();
    // The code of the congregation the list shows, beside it; false (nothing changed) for a name
    // that is no congregation's.
    bool codigoDoNome();
    // The name the code beside the list was taken for: the code stays only while the list shows it.
    QString m_nomeDoCodigo;
};

} // namespace orv
