/*
 * Holds the configuration table of the four rank registers and derives from one entry what the
 * rank screens need: a lookup by screen name, the card's field table, the box tables that a member
 * transfer and a promotion copy, and the stored counts for the totals screen. The table is a
 * function-local static built on first use, so references and pointers into it stay valid for the
 * rest of the program. registrarTelas captures such references in its factories. The convencao
 * flag is the only switch that changes a derived table: it adds the two convention boxes to the
 * card and to a promotion's copy.
 */
#include "ranks/postos.h"
#include "ministers/transferencia.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"

namespace orv::ranks {

const QList<Posto>& postos()
{
    // Entry order matters: postoDaTela returns the first match in this order, and registrarTelas
    // registers screens in it. The cooperators' empty credencial is how the header's rule "empty:
    // none" is reached.
    static const QList<Posto> tabela = {
        {.tela = "frmcadpresbiteros",
         .titulo = "Cadastro de Presbiteros",
         .tabela = "presbitero",
         .entrada = "PRESBITERO",
         .palavra = "PRESBITERO",
         .direito = "presbiteros",
         .convencao = true,
         .rotuloPai = "Filiação PAI :",
         .nomeNoFim = false,
         .carteira = "frmloginpresbitero",
         .credencial = "frmcredencialpresbitero",
         .exportar = "frmloginexportarpresbiteros",
         .exportado = "frmexportarpresbiteros",
         .naoCadastrado = "OBREIRO NÃO CADASTRADO",
         .relatorio = "frmrelpresbitero",
         .total = "frmtotalpresbitero",
         .tituloRelatorio = " Relatório de Presbiteros",
         .arquivoRelatorio = "C:\\OrvelaRel\\Relpresbitero.rpt",
         .visaoTotal = "totalpresbitero",
         .cabecalhoTotal = "Total de Presbiteros",
         .botao = "Command2",
         .legendaBotao = "Presbiteros",
         .escolha = "Check3",
         .legendaEscolha = " Presbitero"},
        {.tela = "frmcadevangelista",
         .titulo = "Cadastro de Evangelista",
         .tabela = "evangelista",
         .entrada = "EVANGELISTA",
         .palavra = "EVANGELISTA",
         .direito = "evangelista",
         .convencao = true,
         .rotuloPai = "Filiação PAI :",
         .nomeNoFim = false,
         .carteira = "frmloginevangelista",
         .credencial = "frmcredencialevangelista",
         .exportar = "frmloginexportarevangelista",
         .exportado = "frmexportarevangelista",
         .naoCadastrado = "OBREIRO NÃO CADASTRADO",
         .relatorio = "frmrelevangelista",
         .total = "frmtotalevangelista",
         .tituloRelatorio = " Relatório de Evangelista",
         .arquivoRelatorio = "C:\\OrvelaRel\\Relevangelista.rpt",
         .visaoTotal = "totalEvangelista",
         .cabecalhoTotal = "Total de Evangelista",
         .botao = "Command1",
         .legendaBotao = "Evangelistas",
         .escolha = "Check2",
         .legendaEscolha = " Evangelista"},
        {.tela = "frmcaddiacono",
         .titulo = " Cadastro de Diáconos",
         .tabela = "diacono",
         .entrada = "DIÁCONO",
         .palavra = "DIACONO",
         .direito = "diacono",
         .convencao = false,
         .rotuloPai = "Filiação PAI :",
         .nomeNoFim = false,
         .carteira = "frmdiacono",
         .credencial = "frmcredencialdiacono",
         .exportar = "frmloginexportardiacono",
         .exportado = "frmexportarDiaconos",
         .naoCadastrado = "MEMBRO NÃO CADASTRADO",
         .relatorio = "frmreldiacono",
         .total = "frmtotaldiacono",
         .tituloRelatorio = "Relatório de Diaconos",
         .arquivoRelatorio = "C:\\OrvelaRel\\Reldiacono.rpt",
         .visaoTotal = "totaldiacono",
         .cabecalhoTotal = "Total de Diáconos",
         .botao = "Command3",
         .legendaBotao = "Diaconos",
         .escolha = "Check4",
         .legendaEscolha = " Diácono"},
        {.tela = "frmcadcooperador",
         .titulo = " Cadastro de Cooperadores",
         .tabela = "cooperador",
         .entrada = "COOPERADOR",
         .palavra = "COOPERADOR",
         .direito = "cooperador",
         .convencao = false,
         .rotuloPai = "Filiação PAI:",
         .nomeNoFim = true,
         // Its password dialog leads to no screen: it asks the password and shows nothing.
         .carteira = "frmlogincooperador",
         .credencial = {},
         .exportar = "frmloginexportarcooperador",
         .exportado = "frmexportarObreiros",
         .naoCadastrado = "MEMBRO NÃO CADASTRADO",
         .relatorio = "frmrelcooperador",
         .total = "frmtotalcooperador",
         .tituloRelatorio = " Relatório de Cooperadores",
         .arquivoRelatorio = "C:\\OrvelaRel\\Relcooperador.rpt",
         .visaoTotal = "totalcooperador",
         .cabecalhoTotal = "Total de Cooperador",
         .botao = "Command4",
         .legendaBotao = "Cooperadores",
         .escolha = "Check5",
         .legendaEscolha = " Cooperador"},
    };
    return tabela;
}

// Each entry is checked against three names (register, report, totals), ignoring case, so
// "FRMTOTALDIACONO" finds the deacons. The pointer is into the static table, never into a copy, so
// it can be kept.
const Posto* postoDaTela(const QString& tela)
{
    for (const Posto& p : postos())
        for (const QString& t : {p.tela, p.relatorio, p.total})
            if (t.compare(tela, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

// Builds a fresh vector on each call because the father's caption and the convention boxes differ
// per rank. The base list has 43 entries, so deacons and cooperators get 45 and presbyters and
// evangelists get 47.
std::vector<FieldSpec> campos(const Posto& p)
{
    using K = BoxKind;
    // The defaults written into empty boxes on insert: text boxes take the empty-text value, and
    // date boxes take the empty-date value that their mask shows.
    const QString t = ptbr::kEmptyText;
    const QString d = ptbr::kEmptyDate;
    // The box txtficha appears twice: it is shown and inserted as Ficha, and inserted again as
    // Sistema. Sistema is also read back by the browse through txtsistema, near the end of the
    // list.
    std::vector<FieldSpec> c = {
        {"registro", "TXTREGISTRO", {}, t, Stored, "Ficha de Registro de :", 1, K::List},
        {"Ficha", "txtficha", {}, {}, Shown | Inserted, "Numero de Ficha :", 1, K::List},
        {"Sistema", "txtficha", {}, {}, Inserted, {}, 1, K::List},
        {"nome", "TXTNOME", {}, t, Stored, "Nome :", 2, K::List},
        {"endereco", "txtendereco", {}, t, Stored, "Endereço :", 2},
        {"cidade", "txtCidade", {}, t, Stored, "Cidade :", 3},
        {"uf", "txtUf", {}, t, Stored, "Estado :", 3},
        // A plain box here: the postal code is kept as typed.
        {"cep", "txtCep", {}, t, Stored, "Cep :", 3},
        {"fone", "txtfone", {}, t, Stored, "Fone :", 3},
        {"titulo", "txttitulo", {}, t, Stored, "Titulo de Eleitor :", 4},
        {"zona", "txtzona", {}, t, Stored, "Zona :", 4},
        {"secao", "txtsecao", {}, t, Stored, "Seção :", 4},
        {"cic", "txtcic", {}, t, Stored, "CIC :", 4},
        {"rg", "txtrg", {}, t, Stored, "RG:", 4},
        {"profissional", "txtprofissional", {}, t, Stored, "Cart.Prof. :", 4},
        {"grau", "txtgrau", {}, t, Stored, "Escolaridade :", 5},
        {"nascimento", "txtnascimento", {}, d, Stored, "Dt. Nasc. :", 5, K::Date},
        {"cidadenascimento", "txtcidadenascimento", {}, t, Stored, "Cid. :", 5},
        {"ufnascimento", "txtufnascimento", {}, t, Stored, "/", 5},
        {"filiacao", "txtfiliacao", {}, t, Stored, p.rotuloPai, 6, K::Name},
        {"estadocivil", "txtestadocivil", {}, t, Stored, "Est. Civil :", 6},
        {"datacivil", "txtdatacivil", {}, d, Stored, "Em :", 6, K::Date},
        {"filiacaomae", "txtfiliacaomae", {}, t, Stored, "Filiação MÃE:", 7, K::Name},
        {"filhos", "txtfilhos", {}, t, Stored, "Quantos Filhos ? :", 7},
        {"poder", "txtpoder", {}, t, Stored, "Todos em seu Poder? :", 7},
        {"dataconversao", "txtdataconversao", {}, d, Stored, "Data de Conversão :", 8, K::Date},
        {"es", "txtes", {}, d, Stored, "Batismo no Esp.Santo :", 8, K::Date},
        {"onde", "txtonde", {}, t, Stored, "Onde :", 8},
        {"dia", "txtdia", {}, t, Stored, "Batismo nas Aguas :", 9, K::List},
        {"mes", "txtmes", {}, t, Stored, {}, 9, K::List},
        {"ano", "txtano", {}, t, Stored, {}, 9, K::List},
        {"IGREJA", "txtigreja", {}, t, Stored, "Congrega em :", 10, K::Name},
        {"profissao", "txtprofissao", {}, t, Stored, "Profissão :", 10},
        {"nomefirma", "txtnomefirma", {}, t, Stored, "None da Firma :", 11},
        {"endfirma", "txtendfirma", {}, t, Stored, "End.Firma :", 11},
        {"salario", "txtsalario", {}, t, Stored, "Quanto Ganha:", 12},
        {"consagrado", "txtconsagrado", {}, t, Stored, "Consagrado :", 12},
        {"Funcao", "txtfuncao", {}, t, Stored, "Função :", 12},
        {"indicado", "txtindicado", {}, t, Stored, "Indicado Para :", 13},
        {"apresentado", "txtapresentado", {}, t, Stored, "Apres.por :", 13},
        {"obs", "txtobs", {}, t, Stored, "Histórico :", 14, K::Memo},
        // The browse shows the number here; nothing saves from it.
        {"Sistema", "txtsistema", {}, {}, ShownOnBrowse, {}, 14},
        {"aprovado", "txtaprovado", {}, d, Stored, "Aprovado :", 15, K::Date},
    };
    if (p.convencao) {
        c.push_back({"rumel", "txtrumel", {}, t, Stored, "RUMEL:", 15, K::Number});
        c.push_back({"torvesan", "txttorvesan", {}, t, Stored, "TORVESAN :", 15, K::Number});
    }
    c.push_back({"dataadmissao", "txtdataadmissao", {}, d, Stored, "Data de Admissão :", 16, K::Date});
    c.push_back({"validade", "txtvalidade", {}, d, Stored, "Validade Carteirinha:", 16, K::Date});
    return c;
}

// Built once, on the first call, and returned by reference so that each transfer shares the same
// table.
const ministers::TabelaDeCopia& copiaDoMembro()
{
    // The first 33 rows of the ministers' transfer: a rank card has no congregation codes.
    static const ministers::TabelaDeCopia copia = ministers::membroParaObreiro(false).first(33);
    return copia;
}

// Each pair copies a box into the box of the same name on the target register. The order of the
// list is the copying order.
ministers::TabelaDeCopia copiaDaPromocao(const Posto& origem)
{
    ministers::TabelaDeCopia t;
    // The list has 44 names, with the two convention boxes last, so cutting it at 42 drops exactly
    // those two.
    for (const char* c : {"txtficha",        "TXTNOME",        "txtendereco",    "txtCidade",
                          "txtUf",           "txtCep",         "txtfone",        "txttitulo",
                          "txtzona",         "txtsecao",       "txtcic",         "txtrg",
                          "txtprofissional", "txtgrau",        "txtnascimento",  "txtcidadenascimento",
                          "txtufnascimento", "txtfiliacao",    "txtfiliacaomae", "txtestadocivil",
                          "txtdatacivil",    "txtfilhos",      "txtpoder",       "txtdataconversao",
                          "txtonde",         "txtes",          "txtdia",         "txtmes",
                          "txtano",          "txtigreja",      "txtprofissao",   "txtnomefirma",
                          "txtendfirma",     "txtsalario",     "txtconsagrado",  "txtfuncao",
                          "txtindicado",     "txtapresentado", "txtobs",         "txtaprovado",
                          "txtdataadmissao", "txtvalidade",    "txtrumel",       "txttorvesan"})
        t.append(ministers::Copia{c, c});
    // Evangelists also have convencao set, so they give all 44 names, the same as the presbyters.
    return origem.convencao ? t : t.first(42);
}

// Fills the totals screen's grid: the stored counts of the rank's view whose text starts with the
// filter, sorted by the database.
QStringList totais(const Posto& p, const QString& filtro)
{
    // The view's name comes from the configuration table only.
    db::Query q(DataFile::Main, QString("SELECT contardeficha FROM %1 WHERE contardeficha LIKE ? ESCAPE '\\' "
                                        "ORDER BY contardeficha")
                                    .arg(p.visaoTotal));
    // The escaped filter followed by % makes this a prefix match on contardeficha.
    q.bind(db::likeEscape(filtro) + "%").exec();
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

} // namespace orv::ranks
