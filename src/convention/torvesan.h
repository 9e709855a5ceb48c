#pragma once
#include "platform/ui/registerform.h"
#include <QString>
#include <vector>

// The convention register `torvesan`: one line per column, read by the registration screen
// and by the record store, the loads and the browse that work on both screens.
namespace orv::convention {

inline const QString kCadastro = QStringLiteral("frmtorvesan");
inline const QString kValores = QStringLiteral("frmtorvesan2008");

// Which screen's box feeds the column.
enum Tela { R, D }; // R: the registration screen; D: the dues screen

// Who writes the column.
enum Escrita : unsigned {
    I = 1,  // the insert
    A = 2,  // the registration edit
    V = 4,  // the whole-row edit
    U = 8,  // the update from the ministers' register
    N = 16, // the insert writes the record number, whatever the box holds
};

struct Coluna {
    const char* coluna;
    const char* caixa; // empty: no box (a fixed text, or written by the edits alone)
    Tela tela;
    const char* mascara;
    const char* padrao; // put into an empty box by the insert; nullptr: none
    unsigned escrita;
    // Places (1 = first; 0 = not there) in the insert, the load by number (whose name load
    // copies the same three blocks in another order), the dues load of "Valores", and the
    // browse (which shows Sistema in txtsistema).
    int insercao;
    int carga;
    int valores;
    int mostra;
};

// Every column of the table: the 163 the insert writes, in its order, then pacote and numpacote.
const std::vector<Coluna>& colunas();

// The register form's field table over the same columns: the registration screen's own boxes,
// the dues screen's boxes reached on that screen by name.
std::vector<FieldSpec> campos();

} // namespace orv::convention
