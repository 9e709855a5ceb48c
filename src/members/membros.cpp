/*
 * This is the field table of the full member register, along with the values derived when a card
 * is written. campos() maps each column to its box, mask and empty text. Dates use the mask kData
 * and the empty date text, and the postal code has its own empty text. niver, datausuarioIso and
 * camposCalculados compute columns that no box holds.
 */
#include "members/membros.h"
#include "platform/os/ptbr.h"

namespace orv::members {

namespace {
constexpr const char* kData = "99/99/9999";
}

const std::vector<FieldSpec>& campos()
{
    const QString dot = ptbr::kEmptyText;
    const QString vazia = ptbr::kEmptyDate;
    // The table is built once on the first call and later calls return the same one, so dot and
    // vazia matter only on that first call. The last two entries copy the number and the sector
    // box into nr_Ficha and ID_departamento on inserts and updates.
    static const std::vector<FieldSpec> table = {
        {"registro", "TXTREGISTRO", {}, dot},
        {"Ficha", "txtficha", {}, dot, Shown | Inserted},
        {"Sistema", "txtficha", {}, dot, Inserted},
        {"IGREJA", "txtigreja", {}, dot},
        {"nome", "TXTNOME", {}, dot},
        {"endereco", "txtendereco", {}, dot},
        {"civil", "txtcivil", {}, dot},
        {"n", "txtn", {}, dot},
        {"fone", "txtfone", {}, dot},
        {"bairro", "txtBairro", {}, dot},
        {"cep", "txtCep", {}, ptbr::kEmptyCep},
        {"cidade", "txtCidade", {}, dot},
        {"uf", "txtUf", {}, dot},
        {"uf2", "txtuf2", {}, dot},
        {"nascido", "txtnascido", kData, vazia},
        {"nascidade", "txtnascidade", {}, dot},
        {"filiação", "txtfiliacao", {}, dot},
        {"filiacaomae", "txtfiliacaomae", {}, dot},
        {"conjugue", "txtconjugue", {}, dot},
        {"datacas", "txtdatacas", kData, vazia},
        {"filhos", "txtfilhos", {}, dot},
        {"maiores", "txtmaiores", {}, dot},
        {"menores", "txtmenores", {}, dot},
        {"grau", "txtgrau", {}, dot},
        {"profissao", "txtprofissao", {}, dot},
        {"firma", "txtfirma", {}, dot},
        {"endfirma", "txtend", {}, dot},
        {"rg", "txtrg", {}, dot},
        {"cic", "txtcic", {}, dot},
        {"titulo", "txttitulo", {}, dot},
        {"zona", "txtzona", {}, dot},
        {"secao", "txtsecao", {}, dot},
        {"consagrado", "txtconsagrado", {}, dot},
        {"ondefoi", "txtondefoi", {}, dot},
        {"datacons", "txtdatacons", kData, vazia},
        {"qual", "txtqual", {}, dot},
        {"dia", "txtdia", {}, dot},
        {"mes", "txtmes", {}, dot},
        {"ano", "txtano", {}, dot},
        {"batismo2", "txtbatismo2", kData, vazia},
        {"local1", "txtlocal1", {}, dot},
        {"local2", "txtlocal2", {}, dot},
        {"admitidopor", "txtadmitido", {}, dot},
        {"em", "txtem", kData, vazia},
        {"jafoimembro", "txtjafoimembro", {}, dot},
        {"obs", "txtobs", {}, dot},
        {"dataadmissao", "txtdataadmissao", kData, vazia},
        {"validade", "txtvalidade", kData, vazia},
        {"codcong", "txtcodcong", {}, dot},
        {"setor", "txtsetor", {}, dot},
        {"SETORNOME", "txtsetornome", {}, dot},
        {"cidadecong", "txtcidadecong", {}, dot},
        {"ufcong", "txtufcong", {}, dot},
        {"nr_Ficha", "txtficha", {}, dot, Inserted | Updated},
        {"ID_departamento", "txtsetor", {}, dot, Inserted | Updated},
    };
    return table;
}

QString niver(const QString& nascido)
{
    // A date that ptbr::parseDate reads is rewritten month/day/year, the birthday key whose first
    // two characters are the month. Text it cannot read is kept as typed.
    const QDate d = ptbr::parseDate(nascido);
    return d.isValid() ? d.toString("MM/dd/yyyy") : nascido;
}

// The time is written as year-month-day, a T, then hours, minutes and seconds, with no zone.
QString datausuarioIso(const QDateTime& quando) { return quando.toString("yyyy-MM-ddTHH:mm:ss"); }

FieldValues camposCalculados(const QString& nascido, const QString& usuario, const QDateTime& quando)
{
    // usuario gets the kUsuarioLocal prefix. The phone, data, Valor and OCORRENCIA columns take
    // fixed texts on every write that uses these values.
    return {
        {"niver", niver(nascido)},
        {"usuario", kUsuarioLocal + usuario},
        {"datausuario", datausuarioIso(quando)},
        {"tel_res", "0"},
        {"tel_COM", "0"},
        {"data", "01/01/1001"},
        {"Valor", "0"},
        {"OCORRENCIA", ptbr::kEmptyText},
    };
}

} // namespace orv::members
