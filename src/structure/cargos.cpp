/*
 * Builds the fixed table of the six office-holder registers, one Cargo each, and hands out that
 * one shared list. Each entry lists its values in the member order of Cargo: screen, caption,
 * table, name field, name box, captions and questions, the two-congregation flag, then the
 * printing screen's settings. The register screens read their table, field and box names from an
 * entry, and the printing screens their captions, report file and formula field.
 */
#include "structure/cargos.h"

namespace orv::structure {

// Returns the list by reference. Callers may keep references or pointers to its entries, because
// the list is a function-local static that is never changed after it is built.
const QList<Cargo>& cargos()
{
    // Built once, on the first call, and shared by every later call. Only the first two entries
    // set duasCongregacoes. Each entry's name field and name box also name its person fields and
    // boxes: "TES" and "txttes" give the field "tesendereco" and the box "txttesendereco".
    static const QList<Cargo> lista{
        {"frmdirigentes", " Cadastro de Dirigentes", "dirigentes", "dir", "txtdirsetor",
         "Dirigente :", "Dirigentes de Congregação", "Dirigente Não Cadastrado", "Confirma a Exclusão do Dirigente !!!",
         "Confirma a Alteração do Dirigente -  ", true, "frmreldirigentes", " Relatório de Dirigentes", "Por Dirigente",
         "Dirigente.......... :", "Geral ( Todos os Dirigentes )", "C:\\orvelarel\\Reldirigentes.rpt",
         "{dirigentes.cod}"},
        {"frmdirigentesetor", " Cadastro de Dirigentes de Setor", "dirigentesetor", "dirsetor", "txtdirsetor",
         "Dir. Setor :", "Dir. de Setor", "Dirigente de Setor Não Cadastrado",
         "Confirma a Exclusão do Dirigente deste Setor !!!", "Confirma a Alteração do Dirigente -  ", true,
         "frmreldirigentesetor", " Relatório de Dirigentes de Setor", "Por Dirigente de Setor", "Dirigente Setor :",
         "Geral ( Todos os Dirigentes de Setor )", "C:\\orvelarel\\Reldirigentesetor.rpt", "{dirigentesetor.cod}"},
        {"frmtesoureiro", " Cadastro de Tesoureiros", "tesoureiro", "TES", "txttes", "Tesoureiro :", "Tesoureiros",
         "Tesoureiro Não Cadastrado", "Confirma a Exclusão do Tesoureiro !!!", "Confirma a Alteração do Tesoureiro -  ",
         false, "frmreltesoureiro", " Relatório de Tesoureiros", "Por Tesoureiro", "Tesoureiro........ :",
         "Geral ( Todos os Tesoureiros )", "C:\\orvelarel\\RelTESOUREIRO.rpt", "{TESOUREIRO.cod}"},
        {"frmsecretario", " Cadastro de Secretários", "secretario", "SEC", "txtsec", "Secretário :", "Secretários",
         "secretario Não Cadastrado", "Confirma a Exclusão do Secretário !!!", "Confirma a Alteração do secretario -  ",
         false, "frmrelsecretario", " Relatório de Secretários", "Por Secretário", "Secretário........ :",
         "Geral ( Todos os Secretários )", "C:\\orvelarel\\Relsecretario.rpt", "{secretario.cod}"},
        {"FRMcirculo", " Cadastro de Dir. Circulo de Oração", "circulo", "cir", "txtcir", "Dir.Circulo :",
         "Dir. Círculo de Oração", "circulo Não Cadastrado", "Confirma a Exclusão do Dir. Circulo Oração !!!",
         "Confirma a Alteração do Dir. Círculo Oração -  ", false, "frmrelcirculo", " Relatório de Dir. Circulo Oração",
         "Dir. Círculo Oração", "Dir. Cir. Oração :", "Geral ( Todos os Dir. Circulo Oração )",
         "C:\\orvelarel\\Relcirculo.rpt", "{circulo.cod}"},
        {"frmjovem", " Cadastro de Lider de Jovens", "jovem", "jo", "txtjo", "Jovem :", "Lider de Jovens",
         "jovem Não Cadastrado", "Confirma a Exclusão do Jovem !!!", "Confirma a Alteração do Jovem -  ", false,
         "frmreljovem", " Relatório de Lider de Jovens", "Lider de Jovens",
         "Líder Jovens... :", "Geral ( Todos os Lideres de Jovens )", "C:\\orvelarel\\Reljovem.rpt", "{jovem.cod}"},
    };
    // The registration lambdas in frmdirigentes.cpp capture entries of this list by reference, so
    // its entries must never be moved or replaced.
    return lista;
}

} // namespace orv::structure
