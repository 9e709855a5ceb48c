/*
 * Holds the copy tables of the minister export, each a function-level static built on first use
 * and returned by reference. mesmosNomes turns a list of names into rows that copy each box into
 * the box of the same name. copiar applies a table to a target screen. The proposed convention
 * number is read from torvesan when asked for and kept in no table.
 */
#include "ministers/exportacao.h"
#include "platform/db/database.h"

namespace orv::ministers {

namespace {
TabelaDeCopia mesmosNomes(std::initializer_list<const char*> caixas)
{
    TabelaDeCopia t;
    // Rows follow the order of the names, which is the order copiar fills the target.
    for (const char* c : caixas) t.append(Copia{c, c});
    return t;
}
} // namespace

// The next number of column sistema in torvesan, as text. Nothing is written, so no row is taken
// by asking.
QString numeroPropostoConvencao() { return QString::number(db::nextNumber(DataFile::Main, "torvesan", "sistema")); }

const TabelaDeCopia& obreiroParaCongregacao()
{
    // The number goes into both txtficha and txtfichatxt; the other rows map minister boxes onto
    // the leader (dir) boxes.
    static const TabelaDeCopia t = {
        {"txtficha", "txtficha"},          {"txtficha", "txtfichatxt"},   {"TXTNOME", "txtdirigente"},
        {"txtendereco", "txtdirendereco"}, {"txtCidade", "txtdircidade"}, {"txtUf", "txtdiruf"},
        {"txtfone", "txtdirtel"},          {"txtcic", "txtdircpf"},       {"txtnascimento", "txtdirnascimento"},
        {"txtBairro", "txtdirbairro"},
    };
    return t;
}

const TabelaDeCopia& obreiroParaSubsidio()
{
    static const TabelaDeCopia t =
        mesmosNomes({"txtficha", "TXTREGISTRO", "TXTNOME", "txtigreja", "txtfuncao", "txtcodcong", "txtsetor",
                     "txtsetornome", "txtcidadecong", "txtufcong", "TXTREGNUM", "txtusuario"});
    return t;
}

const TabelaDeCopia& obreiroParaPlanoDeSaude()
{
    static const TabelaDeCopia t =
        mesmosNomes({"TXTREGISTRO", "TXTREGNUM", "txtficha", "TXTNOME", "txtendereco", "txtCidade", "txtUf", "txtCep",
                     "txtfone", "txtcic", "txtrg", "txtnascimento", "txtfiliacaomae", "txtcidadenascimento",
                     "txtufnascimento", "txtprofissao", "txtBairro"});
    return t;
}

const TabelaDeCopia& obreiroParaConvencao()
{
    static const TabelaDeCopia t = [] {
        // The minister's own number and convention number are left out of this block, so the
        // target's txtficha and txttorvesan get only the proposed number.
        TabelaDeCopia t = mesmosNomes({"TXTREGISTRO",     "TXTNOME",     "txtendereco",    "txtCidade",
                                       "txtUf",           "txtCep",      "txtfone",        "txttitulo",
                                       "txtzona",         "txtsecao",    "txtcic",         "txtrg",
                                       "txtprofissional", "txtgrau",     "txtnascimento",  "txtcidadenascimento",
                                       "txtufnascimento", "txtfiliacao", "txtfiliacaomae", "txtestadocivil",
                                       "txtdatacivil",    "txtfilhos",   "txtpoder",       "txtdataconversao",
                                       "txtonde",         "txtes",       "txtdia",         "txtmes",
                                       "txtano",          "txtigreja",   "txtprofissao",   "txtnomefirma",
                                       "txtendfirma",     "txtsalario",  "txtfuncao",      "txtindicado",
                                       "txtapresentado",  "txtobs",      "txtaprovado",    "txtdataadmissao",
                                       "txtvalidade",     "txtrumel"});
        // kNumeroProposto names no box, so copiar passes over these two rows unless the Valores
        // handed to it hold that key.
        t.append(Copia{kNumeroProposto, "txtficha"});
        t.append(Copia{kNumeroProposto, "txttorvesan"});
        t.append(mesmosNomes(
            {"txtcodcong", "txtsetor", "txtsetornome", "txtcidadecong", "txtufcong", "TXTREGNUM", "txtusuario"}));
        // Appended last, so the approval date is also written as the consecration. The source's
        // own txtconsagrado is never read.
        t.append(Copia{"txtaprovado", "txtconsagrado"});
        return t;
    }();
    return t;
}

} // namespace orv::ministers
