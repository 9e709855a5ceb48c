#pragma once
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"

class QPushButton;
class QTableView;
class QTimer;

namespace orv {

class PagedQuery;

// The bank statements loaded for reconciliation: the import of a statement file and the grid
// of every imported line, read again every five seconds.
class FrmConciliacao : public Screen {
    Q_OBJECT
public:
    FrmConciliacao();
    void importar();
    // Reads the table again, keeping the grid's scroll position.
    void atualizar();

    QPushButton* Command1;
    QTableView* DBGrid1;
    QTimer* Timer1;

protected:
    void load() override;

private:
    PagedQuery* m_grade = nullptr;
    // An import whose save the data server did not answer, asked about at the next import.
    SaveInDoubt m_duvida;
};

} // namespace orv
