/*
 * Builds the women ministers' and candidates' register configurations and the consultation card,
 * each from copies of the ministers' field specs campos() edited per register. Their lists come
 * from listasComuns with each register's own table. Each Cadastro is built once in a
 * function-level static and returned by reference for FrmCadastro. layCartao lays out whatever
 * card a form holds.
 */
#include "ministers/cadastros.h"
#include "ministers/obreiros.h"
#include "platform/ui/layout.h"
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QHash>

namespace orv::ministers {

namespace {
// The record number as a browse step shows it.
FieldSpec sistemaNoBrowse(FieldSpec f)
{
    // Box, kind and label stay as given. The field becomes Sistema, and its use is replaced rather
    // than combined with ShownOnBrowse.
    f.field = "Sistema";
    f.use = ShownOnBrowse;
    return f;
}

// The lists both registers take from the ministers' register, on their own table.
QList<ListaDeCadastro> listasComuns(const QString& tabela, bool igrejaNoFoco)
{
    // Choosing a congregation copies six columns of its row into the hidden code, sector and city
    // boxes. The number and name lists read the register's own table, so each register browses
    // only its own rows.
    return {
        {.caixa = "txtigreja",
         .tabela = "congregacao",
         .campo = "congregacao",
         .refazNoFoco = igrejaNoFoco,
         .copia = {{"COD", "txtcodcong"},
                   {"congregacao", "txtigreja"},
                   {"setor", "txtsetor"},
                   {"SETORNOME", "txtsetornome"},
                   {"cidade", "txtcidadecong"},
                   {"uf", "txtufcong"}}},
        {.caixa = "txtficha", .tabela = tabela, .campo = "Ficha"},
        {.caixa = "TXTNOME", .tabela = tabela, .campo = "nome"},
        {.caixa = "txtdia", .tabela = "dia", .campo = "dia"},
        {.caixa = "txtmes", .tabela = "mes", .campo = "mes"},
        {.caixa = "txtano", .tabela = "ano", .campo = "ano"},
    };
}

std::vector<FieldSpec> camposObreiras()
{
    // These labels are applied after the branch edits below, to whichever spec carries that box.
    static const QHash<QString, QString> rotulos = {
        {"txtsalario", "N. Credêncial de Membro:"}, {"txtconsagrado", "Consagrada :"},
        {"txtesposa", "Nome do Esposo:"},           {"txtaprovado", "Aprovado :"},
        {"txtdataadmissao", "Data de Admissão :"},
    };
    // Kept out of sight: a loaded row passes through them to "Alterar".
    static const QStringList ocultas = {
        "txtrumel",          "txtpc",        "txtec", "txtpbc", "txtdc", "txtcc", "txtsubsidio", "txtdirigente",
        "txtdirigentesetor", "txtquantidade"};
    std::vector<FieldSpec> out;
    // The loop takes each spec by value, so campos() itself is never changed.
    for (FieldSpec f : campos()) {
        // The rank becomes a plain text box. It and the rank code gain KeptOnClear, so the fixed
        // OBREIRA and 12 that FrmCadastro writes stay after a clear.
        if (f.box == "TXTREGISTRO") {
            f.kind = BoxKind::Text;
            f.use |= KeptOnClear;
        } else if (f.box == "TXTREGNUM") {
            f.use |= KeptOnClear;
        } else if (f.box == "txtsalario") {
            f.line = 1;
        } else if (ocultas.contains(f.box)) {
            f.kind = BoxKind::Hidden;
            f.line = 0;
            f.label.clear();
        } else if (f.box == "txtsistema") {
            f = sistemaNoBrowse(f);
        }
        if (rotulos.contains(f.box)) f.label = rotulos.value(f.box);
        out.push_back(f);
    }
    return out;
}

// The card up to the neighbourhood: no spouse, consecration dates, status, subsidy frame or
// mobile phone.
std::vector<FieldSpec> camposCandidato()
{
    // Matched by field, not box, so every box that writes one of these fields is dropped.
    static const QStringList fora = {"ESPOSA",
                                     "pc",
                                     "ec",
                                     "pbc",
                                     "dc",
                                     "cc",
                                     "SUBSIDIO",
                                     "Status",
                                     "NUMSTATUS",
                                     "dirigente",
                                     "dirigentenum",
                                     "dirigentesetor",
                                     "dirigentesetornum",
                                     "quantidade",
                                     "cel"};
    std::vector<FieldSpec> out;
    for (FieldSpec f : campos()) {
        if (fora.contains(f.field)) continue;
        // The candidates' card keeps the women's wording for the approval and admission labels.
        if (f.box == "txtaprovado") f.label = "Aprovado :";
        if (f.box == "txtdataadmissao") f.label = "Data de Admissão :";
        if (f.box == "txtsistema") f = sistemaNoBrowse(f);
        out.push_back(f);
    }
    return out;
}
} // namespace

// Starts from the candidate card, so spouse, consecration, status and subsidy fields are already
// gone.
std::vector<FieldSpec> camposConsulta()
{
    std::vector<FieldSpec> out;
    for (FieldSpec f : camposCandidato()) {
        // Drops the neighbourhood and the number box's Sistema spec. txtsistema, renamed to
        // Sistema by sistemaNoBrowse, has another box and stays.
        if (f.field == "bairro" || (f.field == "Sistema" && f.box == "txtficha")) continue;
        if (f.box == "txtCep") f.kind = BoxKind::Text;
        // Uses are replaced, not combined. The user box is only kept on clear, txtsistema keeps
        // ShownOnBrowse, and every other box is only shown.
        if (f.box == "txtusuario") f.use = KeptOnClear;
        else if (f.box != "txtsistema") f.use = Shown;
        out.push_back(f);
    }
    return out;
}

QList<ListaDeCadastro> listasConsulta()
{
    // Lists come from obreiros with no refresh on focus. first() is the congregation list here,
    // and the rank list is prepended only after it is marked, so the index still points to it.
    QList<ListaDeCadastro> l = listasComuns("obreiros", false);
    l.first().faltaInforma = true;
    l.prepend(listaDeRegistro());
    return l;
}

const Cadastro& cadastroObreiras()
{
    // Built on the first call only; the returned reference stays valid for the rest of the
    // program.
    static const Cadastro c = [] {
        Cadastro c{.tela = "frmcadobreiras",
                   .titulo = " Cadastro de Obreiras",
                   .tabela = "obreiras",
                   .campos = camposObreiras(),
                   .listas = listasComuns("obreiras", false),
                   .registroFixo = "OBREIRA",
                   .regnumFixo = "12",
                   .tituloAlterado = "obreiras",
                   .perguntaConvencao = true,
                   .mantidosNaExclusao = {"txtsubsidio", "txtstatus", "txtnumstatus", "txtdirigente", "txtdirigentenum",
                                          "txtdirigentesetor", "txtdirigentesetornum", "txtquantidade", "txtcel"},
                   .ordemTab = {"TXTREGISTRO",      "txtficha",        "txtsalario",     "TXTNOME",
                                "txtendereco",      "txtBairro",       "txtCidade",      "txtUf",
                                "txtCep",           "txtfone",         "txtcel",         "txttitulo",
                                "txtzona",          "txtsecao",        "txtcic",         "txtrg",
                                "txtprofissional",  "txtgrau",         "txtnascimento",  "txtcidadenascimento",
                                "txtufnascimento",  "txtfiliacao",     "txtestadocivil", "txtdatacivil",
                                "txtfiliacaomae",   "txtfilhos",       "txtpoder",       "txtesposa",
                                "txtdataconversao", "txtes",           "txtonde",        "txtdia",
                                "txtmes",           "txtano",          "txtigreja",      "txtprofissao",
                                "txtnomefirma",     "txtendfirma",     "txtconsagrado",  "txtfuncao",
                                "txtindicado",      "txtapresentado",  "txtobs",         "txtaprovado",
                                "txttorvesan",      "txtdataadmissao", "txtvalidade",    "txtstatus"}};
        // Prepended after construction so the status list comes first. Choosing a status copies
        // its CODTEXTO into txtnumstatus.
        c.listas.prepend({.caixa = "txtstatus",
                          .tabela = "statusOBR",
                          .campo = "Descricao",
                          .refazNoFoco = true,
                          .copia = {{"CODTEXTO", "txtnumstatus"}},
                          .fixa = true});
        return c;
    }();
    return c;
}

const Cadastro& cadastroCandidato()
{
    static const Cadastro c = [] {
        Cadastro c{.tela = "frmcandidato",
                   .titulo = " Candidato ao Ministério",
                   .tabela = "candidato",
                   .campos = camposCandidato(),
                   .listas = listasComuns("candidato", true),
                   .mantidosNaExclusao = {"TXTREGNUM"}};
        // Candidates have no fixed rank, so they take the ministers' rank list, placed first.
        c.listas.prepend(listaDeRegistro());
        return c;
    }();
    return c;
}

void layCartao(RegisterForm& form, QWidget* frame)
{
    // Gives the observations box a fixed 41-pixel height; a missing box or one of another type is
    // skipped.
    if (auto* obs = form.boxAs<QPlainTextEdit>("txtobs")) obs->setFixedHeight(41);
    Rows rows(frame, [&form](const QString& n) { return form.box(n); });
    rows.grid()->setVerticalSpacing(2);
    form.layLines(rows, 1, 17);
    rows.finish();
}

} // namespace orv::ministers
