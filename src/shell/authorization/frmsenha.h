#pragma once
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;

namespace orv {

// The payroll lock: closes only on the exact access code; SAIR ends the program with no way back.
class FrmSenha : public Screen {
    Q_OBJECT
public:
    FrmSenha();
    void ok();
    void sair();

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_liberado = false;
};

} // namespace orv
