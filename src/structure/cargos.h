#pragma once
#include <QList>
#include <QString>

// The six office-holder registers: one table layout and one screen design, told apart by this table.
namespace orv::structure {

struct Cargo {
    // The register
    QString tela;       // "frmdirigentes"
    QString titulo;     // the window's caption
    QString tabela;     // "dirigentes"; also the user's right
    QString campoNome;  // the name field, "dir"; the person fields are its lower case + "endereco", ...
    QString caixaNome;  // the name box, "txtdirsetor"; the person boxes are it + "endereco", ...
    QString rotuloNome; // "Dirigente :"
    QString moldura;    // the frame's caption
    QString naoCadastrado;
    QString exclusao;      // the delete question
    QString alteracao;     // the change question, before the name
    bool duasCongregacoes; // a congregation box for new rows apart from the shown row's
    // Its printing screen
    QString telaRelatorio;
    QString tituloRelatorio;
    QString molduraRelatorio;
    QString rotuloRelatorio;
    QString geral;   // caption of the all-rows button
    QString arquivo; // the report file
    QString formula; // the selection formula's field compared with the code, "{dirigentes.cod}"
};

const QList<Cargo>& cargos();

} // namespace orv::structure
