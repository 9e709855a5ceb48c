/*
 * Defines the ministers' register card: its field table, the check on record numbers and the
 * display form of the subsidy amount. The table is built on the first call and kept in a
 * function-local static, so every caller shares one vector. Each row gives a field, the box that
 * shows it, a mask, an insert default, usage flags, a caption, a screen line and a box kind. The
 * two text rules are free functions that share no state.
 */
#include "ministers/obreiros.h"
#include "platform/os/ptbr.h"
#include <QRegularExpression>

namespace orv::ministers {

const std::vector<FieldSpec>& campos()
{
    using K = BoxKind;
    // Text boxes take ptbr::kEmptyText as their insert default and date boxes take
    // ptbr::kEmptyDate, so every row of one kind starts from the same empty value.
    const QString p = ptbr::kEmptyText;
    const QString d = ptbr::kEmptyDate;
    // Held as unsigned so a row can OR further flags into it, as the SUBSIDIO row does with
    // StoresAmount and NoNegative.
    const unsigned guardado = Stored;
    static const std::vector<FieldSpec> table = {
        {"registro", "TXTREGISTRO", {}, p, guardado, "Ficha de Registro de :", 1, K::List},
        {"Ficha", "txtficha", {}, {}, Shown | Inserted, "Numero de Ficha :", 1, K::List},
        {"Sistema", "txtficha", {}, {}, Inserted, {}, 1, K::List},
        {"nome", "TXTNOME", {}, p, guardado, "Nome :", 2, K::List},
        {"endereco", "txtendereco", {}, p, guardado, "Endereço :", 3},
        {"bairro", "txtBairro", {}, p, guardado, "Bairro :", 3},
        {"cidade", "txtCidade", {}, p, guardado, "Cidade :", 4},
        {"uf", "txtUf", {}, p, guardado, "Estado :", 4},
        {"cep", "txtCep", {}, kCepVazio, guardado, "Cep :", 4, K::Cep},
        {"fone", "txtfone", {}, p, guardado, "Fone :", 4},
        {"cel", "txtcel", {}, p, guardado, "Cel :", 4},
        {"titulo", "txttitulo", {}, p, guardado, "Titulo de Eleitor :", 5},
        {"zona", "txtzona", {}, p, guardado, "Zona :", 5},
        {"secao", "txtsecao", {}, p, guardado, "Seção :", 5},
        {"cic", "txtcic", {}, p, guardado, "CIC :", 5},
        {"rg", "txtrg", {}, p, guardado, "RG:", 5},
        {"profissional", "txtprofissional", {}, p, guardado, "Cart.Prof. :", 5},
        {"grau", "txtgrau", {}, p, guardado, "Escolaridade :", 6},
        {"nascimento", "txtnascimento", {}, d, guardado, "Dt. Nasc. :", 6, K::Date},
        {"cidadenascimento", "txtcidadenascimento", {}, p, guardado, "Cid. :", 6},
        {"ufnascimento", "txtufnascimento", {}, p, guardado, "/", 6},
        {"filiacao", "txtfiliacao", {}, p, guardado, "Filiação PAI:", 7, K::Name},
        {"estadocivil", "txtestadocivil", {}, p, guardado, "Est. Civil :", 7},
        {"datacivil", "txtdatacivil", {}, d, guardado, "Em :", 7, K::Date},
        {"filiacaomae", "txtfiliacaomae", {}, p, guardado, "Filiação MÃE:", 8, K::Name},
        {"filhos", "txtfilhos", {}, p, guardado, "Quantos Filhos ? :", 8},
        {"poder", "txtpoder", {}, p, guardado, "Todos em seu Poder? :", 8},
        {"ESPOSA", "txtesposa", {}, p, guardado, "Nome da Esposa:", 9, K::Name},
        {"dataconversao", "txtdataconversao", {}, d, guardado, "Data de Conversão :", 10, K::Date},
        {"es", "txtes", {}, d, guardado, "Batismo no Esp.Santo :", 10, K::Date},
        {"onde", "txtonde", {}, p, guardado, "Onde :", 10},
        {"dia", "txtdia", {}, p, guardado, "Batismo nas Aguas :", 11, K::List},
        {"mes", "txtmes", {}, p, guardado, {}, 11, K::List},
        {"ano", "txtano", {}, p, guardado, {}, 11, K::List},
        {"IGREJA", "txtigreja", {}, p, guardado, "Congrega em :", 12, K::List},
        {"profissao", "txtprofissao", {}, p, guardado, "Profissão :", 12},
        {"nomefirma", "txtnomefirma", {}, p, guardado, "None da Firma :", 13},
        {"endfirma", "txtendfirma", {}, p, guardado, "End.Firma :", 13},
        {"salario", "txtsalario", {}, p, guardado, "Quanto Ganha:", 14},
        {"consagrado", "txtconsagrado", {}, p, guardado, "Consagrado :", 14},
        {"Funcao", "txtfuncao", {}, p, guardado, "Função :", 14},
        {"indicado", "txtindicado", {}, p, guardado, "Indicado Para :", 15},
        {"apresentado", "txtapresentado", {}, p, guardado, "Apres.por :", 15},
        {"obs", "txtobs", {}, p, guardado, "Histórico :", 16, K::Memo},
        {"aprovado", "txtaprovado", {}, d, guardado, "Consagrado em:", 17, K::Date},
        {"rumel", "txtrumel", {}, p, guardado, "RUMEL:", 17, K::Number},
        {"torvesan", "txttorvesan", {}, p, guardado, "TORVESAN :", 17, K::Number},
        {"dataadmissao", "txtdataadmissao", {}, d, guardado, "Data de Recebimento :", 17, K::Date},
        {"validade", "txtvalidade", {}, d, guardado, "Validade Carteirinha:", 17, K::Date},
        {"Status", "txtstatus", {}, "-", guardado, "STATUS :", 17, K::List},
        {"pc", "txtpc", {}, d, guardado, "Pastor:\nEm:", 18, K::Date},
        {"ec", "txtec", {}, d, guardado, "Evangelista:\nEm:", 18, K::Date},
        {"pbc", "txtpbc", {}, d, guardado, "Presbitero:\nEm:", 18, K::Date},
        {"dc", "txtdc", {}, d, guardado, "Diacono:\nEm:", 18, K::Date},
        {"cc", "txtcc", {}, d, guardado, "Cooperador:\nEm:", 18, K::Date},
        {"SUBSIDIO", "txtsubsidio", {}, "0,00", guardado | StoresAmount | NoNegative, "Vr. Subsidio", 19, K::Amount},
        {"dirigente", "txtdirigente", {}, p, guardado, "É Dirigente ?", 19, K::List},
        {"dirigentesetor", "txtdirigentesetor", {}, p, guardado, "Dirige Setor ?", 19, K::List},
        {"quantidade", "txtquantidade", {}, "0", guardado, "Qtde Cong.?", 19},
        // Filled by the screen only.
        {"regnum", "TXTREGNUM", {}, {}, guardado, {}, 0, K::Hidden},
        {"codcong", "txtcodcong", {}, p, guardado, {}, 0, K::Hidden},
        {"setor", "txtsetor", {}, p, guardado, {}, 0, K::Hidden},
        {"SETORNOME", "txtsetornome", {}, p, guardado, {}, 0, K::Hidden},
        {"cidadecong", "txtcidadecong", {}, {}, guardado, {}, 0, K::Hidden},
        {"ufcong", "txtufcong", {}, p, guardado, {}, 0, K::Hidden},
        {"NUMSTATUS", "txtnumstatus", {}, "0", guardado, {}, 0, K::Hidden},
        {"dirigentenum", "txtdirigentenum", {}, "0", guardado, {}, 0, K::Hidden},
        {"dirigentesetornum", "txtdirigentesetornum", {}, "0", guardado, {}, 0, K::Hidden},
        // The user who saved or changed the row last: never shown from the row.
        {"usuario", "txtusuario", {}, "NULO", Inserted | Updated | KeptOnClear, {}, 0, K::Hidden},
        {{}, "txtsistema", {}, {}, 0, {}, 0, K::Hidden},
    };
    // The table is static, so the returned reference stays valid for the program's whole run.
    return table;
}

bool numeroValido(const QString& numero)
{
    // Anchored at both ends, so the whole text must be ASCII digits: "123" and "000000001" match,
    // while "", " 12", "-5" and "1234567890" do not. Nine digits allow at most 999999999, which
    // fits a 32-bit signed integer.
    static const QRegularExpression digitos("^[0-9]{1,9}$");
    // The pattern is compiled once, on the first call, and reused afterwards.
    return digitos.match(numero).hasMatch();
}

QString formatarSubsidio(const QString& texto)
{
    bool ok = false;
    // ok tells whether parseAmount read the text as an amount.
    const double v = ptbr::parseAmount(texto, &ok);
    // The blank test keeps an empty box empty, whatever parseAmount makes of it. A text that is no
    // amount, such as "abc", comes back exactly as typed.
    return ok && !texto.trimmed().isEmpty() ? ptbr::formatAmount(v) : texto;
}

} // namespace orv::ministers
