#pragma once
#include "platform/ui/screen.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace orv {

// The members born in a typed month.
class FrmAniversariantes : public Screen {
    Q_OBJECT
public:
    FrmAniversariantes();
    void ok();           // cmdOK, Enter
    void novaPesquisa(); // cmdnovo

    QComboBox* txtlocaliza;
    QPushButton* cmdOK;
    QPushButton* cmdnovo;
    QTableView* DBGrid1;
};

} // namespace orv
