#pragma once
#include "common/titulos.h"
#include "platform/ui/registerscreen.h"
#include "structure/missao.h"

class QPlainTextEdit;
class QTableWidget;

namespace orv {

// The missions department's cash book: the entries in a grid, added, changed and deleted from
// the boxes. Change and delete act on the entry chosen in the grid.
class FrmMissao : public RegisterScreen {
    Q_OBJECT
public:
    FrmMissao();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    // A click on a grid row: its entry into the boxes.
    void escolher(int row);
    // Reads the list again.
    void listar();

    MaskedBox* txtvencimento;
    QPlainTextEdit* txtdescricao;
    QTableWidget* DBGrid1;

protected:
    void load() override;

private:
    // An entry into the boxes, as a click on the grid shows it, chosen for a change.
    void mostrar(const structure::LancamentoMissao& l);
    QVariant m_escolhida; // the entry chosen in the grid
    // An entry whose save the data server did not answer, asked about at the next save.
    SaveInDoubt m_duvida{{}, titulo::kVoved};
};

} // namespace orv
