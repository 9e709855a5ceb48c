#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QProgressDialog;

namespace orv {

// The backup screen: copies the data into a folder, with progress and cancel.
class FrmCopia : public Screen {
    Q_OBJECT
public:
    FrmCopia();
    void iniciarBackup(); // "Iniciar Backup"

    QLineEdit* txtorigem;
    QLineEdit* Txtdestino;
    QPushButton* Command1;
    QPushButton* Command2;
    // What the copy takes from the source named: every data file when it is one of them.
    QLabel* lblCopia;
    QProgressDialog* progresso() const { return m_progresso; }

protected:
    void load() override;

private:
    QProgressDialog* m_progresso = nullptr;
};

} // namespace orv
