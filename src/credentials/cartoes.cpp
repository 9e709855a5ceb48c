/*
 * Describes the kinds of credential card and turns a chosen kind, a set of slots and a layout into
 * one print job. The position tables, kinds and button names are statics built on their first
 * call; the convention kind starts as a copy of the workers' kind and its layout table shares the
 * workers' stems. montarTrabalho reads each slot's column, line and font size through the `layout`
 * callback and each box's text through `texto`, giving Items that imprimir sends to the Printer in
 * order. When a slot has no positions or a field is unusable, the job comes back empty, with the
 * slot or field that the message and question builders below turn into text for the user.
 */
#include "credentials/cartoes.h"
#include "platform/os/ptbr.h"
#include "platform/print/printer.h"
#include "platform/report/source.h"

namespace orv::credenciais {

const Posicoes& posicoesDeMembros()
{
    static const Posicoes p{"configcredencial",
                            "frmconfig",
                            "Config",
                            {{"ficha", "Ficha"},
                             {"nome", "Nome"},
                             {"civil", "Est. Civil"},
                             {"dataadmissao", "Adimissão"},
                             {"rg", "RG"},
                             {"fichaverso", "Ficha Verso"},
                             {"validade", "Validade"},
                             {"igreja", "Igreja"},
                             {"ufcong", "UF Cong"},
                             {"setornome", "Setor "}}};
    return p;
}

const Posicoes& posicoesDeObreiros()
{
    static const Posicoes p{"configcredencialO",
                            "frmconfigo",
                            "CONFIG DE OBREIROS",
                            {{"nome", "Nome"},
                             {"cidade", "Cidade"},
                             {"uf", "UF"},
                             {"aprovado", "Aprovado"},
                             {"ficha", "Ficha"},
                             {"rg", "RG"},
                             {"cic", "CIC"},
                             {"nascimento", "Nascimento"},
                             {"rumel", "RUMEL"},
                             {"cidadenascimento", "Cid. Nasc."},
                             {"estadocivil", "Est.Civil"},
                             {"filiacao", "Filiação"},
                             {"filiacaomae", "Filiação Mãe"},
                             {"torvesan", "Torvesan"}}};
    return p;
}

const Posicoes& posicoesDeConvencao()
{
    // The same stems as the workers' table, so both layouts have the same fields, only under
    // another table, screen and title.
    static const Posicoes p{"configcredencialC", "frmconfigc", " Config Torvesan", posicoesDeObreiros().raizes};
    return p;
}

// Stem "rg" in set 3 gives the fields rgx3 and rgy3, and set 3's size is fonte3.
QString campoColuna(const QString& raiz, int set) { return raiz + "x" + QString::number(set); }
QString campoLinha(const QString& raiz, int set) { return raiz + "y" + QString::number(set); }
QString campoFonte(int set) { return "fonte" + QString::number(set); }

QStringList camposDoLayout(const Posicoes& p)
{
    // With the workers' 14 stems each set gives 29 fields (14 columns, 14 lines, one size), 145
    // for the five sets; the members' 10 stems give 21 per set, 105 in all.
    QStringList c;
    for (int k = 1; k <= kSlots; ++k) {
        for (const auto& r : p.raizes) c << campoColuna(r.first, k) << campoLinha(r.first, k);
        c << campoFonte(k);
    }
    return c;
}

const Tipo& tipoMembros()
{
    // Field names keep their mixed case ("Ficha", "IGREJA"); caixasDaLinha lowers them before
    // looking them up in the row. "fichaverso" reads "Ficha" again, printing the same number on
    // the back.
    static const Tipo t{
        .tela = "frmcredencial",
        .titulo = "Form1",
        .tabela = "membros",
        .posicoes = &posicoesDeMembros(),
        .valores = {{"ficha", "Ficha", "Ficha nº.: "},
                    {"nome", "nome", "Nome.....: "},
                    {"civil", "civil", "Est.Civil..: "},
                    {"dataadmissao", "dataadmissao", "Adm. : "},
                    {"rg", "rg", "RG.........: "},
                    {"fichaverso", "Ficha", "Ficha nº ", true},
                    {"validade", "validade", "Validade", true},
                    {"igreja", "IGREJA", "", true},
                    {"ufcong", "ufcong", "", true},
                    {"setornome", "SETORNOME", "C O N G R E G A Ç Ã O", true}},
        .botoesCartao = {"Imprimir - 1", "Imprimir - 2", "Imprimir - 3", "Imprimir - 4", "Imprimir - 5"},
        .botoesFolha = {"Imprimir 1 - 2", "Imprimir 1 - 2 - 3", "Imprimir 1 - 2 -3 - 4", "Imprimir 1 - 2 - 3 - 4 - 5"},
        .colunasFrente = 1,
        .botaoTela = true,
    };
    return t;
}

const Tipo& tipoObreiros()
{
    static const Tipo t{
        .tela = "FRMIDENTIDADEO",
        .titulo = "Credêncial Obreiro",
        .tabela = "obreiros",
        .posicoes = &posicoesDeObreiros(),
        .valores = {{"nome", "nome", "Nome.....: "},
                    {"cidade", "cidade", "Cidade...: "},
                    {"uf", "uf", "UF.....: "},
                    {"aprovado", "aprovado", "Aprovado.....: "},
                    {"ficha", "Ficha", "Ficha.....: "},
                    {"rg", "rg", "RG.........: "},
                    {"cic", "cic", "CPF........: "},
                    {"nascimento", "nascimento", "D. Nac....: "},
                    {"rumel", "rumel", "RUMEL...: "},
                    {"cidadenascimento", "cidadenascimento", "Natural....: "},
                    {"estadocivil", "estadocivil", "Est.Civil...: "},
                    {"filiacao", "filiacao", "Pai.........: "},
                    {"filiacaomae", "filiacaomae", "Mãe.........: "},
                    {"torvesan", "torvesan", "TORVESAN.........: "}},
        .botoesCartao = {"Imprimir - 1", "Imprimir - 2", "Imprimir - 3", "Imprimir - 4", "Imprimir - 5"},
        .botoesFolha = {"Imprimir - 1 - 2", "Imprimir - 1 - 2 - 3", "Imprimir - 1 - 2 - 3 - 4",
                        "Imprimir- 1 - 2 - 3 - 4 - 5"},
        .colunasFrente = 3,
        .botaoLayout = true,
    };
    return t;
}

const Tipo& tipoConvencao()
{
    // The lambda runs once, on the first call, so the copy is taken from the workers' kind as
    // built then and is kept for the program's life.
    static const Tipo t = [] {
        Tipo c = tipoObreiros();
        c.tela = "FRMIDENTIDADEC";
        c.titulo = " CREDENCIAL ORVESAN";
        c.tabela = "torvesan";
        c.posicoes = &posicoesDeConvencao();
        // Slot 1's own card: the day of issue, the birth state, the rank and the admission.
        c.cartaoUnicoDoSlot1 = {"nome",       "cidade", "aprovado",         "ficha",       "rg",      "cic",
                                "nascimento", "rumel",  "cidadenascimento", "estadocivil", "filiacao"};
        c.camposExtras = {"ufnascimento", "dataadmissao", "registro"};
        c.copia = [](int slot, const QHash<QString, QString>& linha, QHash<QString, QString>& caixas) {
            // Only slot 1's boxes are rewired: cidade gets the picker's date, cidadenascimento the
            // birth state and estadocivil the registry; other slots keep the plain copies made by
            // caixasDaLinha.
            if (slot != 1) return;
            caixas.insert("cidade", linha.value(kDataDoSeletor));
            caixas.insert("cidadenascimento", linha.value("ufnascimento"));
            // An admission never typed in is no date to print after the words.
            caixas.insert("filiacao", "Recebido em :" + report::formatValue(linha.value("dataadmissao"), "text"));
            caixas.insert("estadocivil", linha.value("registro"));
        };
        c.seletorData = true;
        // These three boxes hold other values on slot 1's own card, so their captions would be
        // wrong there.
        c.semLegendaNoSlot1 = {"cidade", "estadocivil", "filiacao"};
        return c;
    }();
    return t;
}

const QStringList& nomesBotoesCartao()
{
    static const QStringList n = {"Command1", "Command2", "Command5", "Command7", "Command9"};
    return n;
}

const QStringList& nomesBotoesFolha()
{
    static const QStringList n = {"Command3", "Command4", "Command6", "Command8"};
    return n;
}

QStringList camposLidos(const Tipo& t)
{
    QStringList c;
    // The comparison ignores case and keeps the first spelling, so the members' "Ficha", used by
    // both ficha and fichaverso, is read only once.
    for (const Valor& v : t.valores)
        if (!c.contains(v.campo, Qt::CaseInsensitive)) c << v.campo;
    for (const QString& e : t.camposExtras)
        if (!c.contains(e, Qt::CaseInsensitive)) c << e;
    return c;
}

QHash<QString, QString> caixasDaLinha(const Tipo& t, int slot, const QHash<QString, QString>& linha)
{
    QHash<QString, QString> caixas;
    // The row's keys must be lowercase; a field missing from the row gives the box an empty text.
    for (const Valor& v : t.valores) caixas.insert(v.raiz, linha.value(v.campo.toLower()));
    // The kind's copy runs last, so its values replace the plain copies of the same boxes.
    if (t.copia) t.copia(slot, linha, caixas);
    return caixas;
}

QStringList raizesImpressas(const Tipo& t, int slot, bool cartaoUnico)
{
    // Every other case, a sheet, another slot, or a kind with no list of its own, prints all the
    // values in their print order.
    if (cartaoUnico && slot == 1 && !t.cartaoUnicoDoSlot1.isEmpty()) return t.cartaoUnicoDoSlot1;
    QStringList r;
    for (const Valor& v : t.valores) r << v.raiz;
    return r;
}

Trabalho montarTrabalho(const Tipo& t, const QList<int>& quais, bool cartaoUnico,
                        const std::function<QString(const QString& campo)>& layout,
                        const std::function<QString(const QString& caixa)>& texto)
{
    Trabalho job;
    // A position may not be below the corner of the printable area; a size must be above 0.
    const auto numero = [&](const QString& campo, bool tamanho, double* v) {
        bool ok = false;
        *v = ptbr::parseAmount(layout(campo), &ok);
        if (ok && (tamanho ? *v > 0 : *v >= 0)) return true;
        // Only the first failing field is kept, since the caller returns as soon as this gives
        // false.
        job.campoInvalido = campo;
        return false;
    };
    for (int k : quais) {
        // A set without any position was never laid out: its values would all print at the corner.
        bool algum = !layout(campoFonte(k)).trimmed().isEmpty();
        for (const QString& raiz : raizesImpressas(t, k, cartaoUnico))
            algum = algum || !layout(campoColuna(raiz, k)).trimmed().isEmpty() ||
                    !layout(campoLinha(raiz, k)).trimmed().isEmpty();
        if (!algum) {
            // Items of slots already built are dropped too, so nothing of a stopped job prints.
            job.itens.clear();
            job.slotSemPosicoes = k;
            return job;
        }
        for (const QString& raiz : raizesImpressas(t, k, cartaoUnico)) {
            Item it;
            // Column, then line, then size are checked; the size is read again for each stem, so a
            // bad fonte<k> is named at the set's first stem.
            if (!numero(campoColuna(raiz, k), false, &it.x) || !numero(campoLinha(raiz, k), false, &it.y) ||
                !numero(campoFonte(k), true, &it.tamanho)) {
                job.itens.clear();
                return job;
            }
            // Pre-printed card stock: a stored blank or an empty date prints as nothing, as on the reports.
            it.texto = report::formatValue(texto("txt" + raiz + QString::number(k)), "text");
            job.itens << it;
        }
    }
    return job;
}

void imprimir(Printer& p, const QList<Item>& itens)
{
    for (const Item& it : itens) {
        // The font and size are set again before each value, so every value prints in Arial at its
        // set's size whatever the printer held before.
        p.setFontName("Arial");
        p.setCurrentX(it.x);
        p.setCurrentY(it.y);
        p.setFontSize(it.tamanho);
        p.print(it.texto);
    }
    // The document ends once after the loop, so all the values of all slots come out as one job;
    // an empty list still ends a document.
    p.endDoc();
}

QString lugarNoLayout(const Posicoes& p, const QString& campo)
{
    // The box as the layout screen shows it: the screen, the set's group, the value's row, the box's caption.
    const auto onde = [&](int k, const QString& linha, const QString& caixa) {
        // The group caption pads the set number: set 1 shows as "01".
        QStringList partes{p.titulo.trimmed(), QString("0%1").arg(k)};
        if (!linha.isEmpty()) partes << linha.trimmed();
        return partes << caixa;
    };
    QStringList partes{campo};
    // Names compare ignoring case; for the workers' table "rgx2" gives "CONFIG DE OBREIROS, 02,
    // RG, Coluna". A name matching nothing stays alone as the text.
    for (int k = 1; k <= kSlots; ++k) {
        if (campo.compare(campoFonte(k), Qt::CaseInsensitive) == 0) partes = onde(k, {}, "Fonte");
        for (const auto& [raiz, rotulo] : p.raizes) {
            if (campo.compare(campoColuna(raiz, k), Qt::CaseInsensitive) == 0) partes = onde(k, rotulo, "Coluna");
            if (campo.compare(campoLinha(raiz, k), Qt::CaseInsensitive) == 0) partes = onde(k, rotulo, "Linha");
        }
    }
    return partes.join(", ");
}

QString mensagemLayoutInvalido(const Posicoes& p, const QString& campo)
{
    return "Configuração de impressão inválida: " + lugarNoLayout(p, campo);
}

QString perguntaSemPosicoes(const Posicoes& p, int slot)
{
    // The slot number and the trimmed layout title fill the question.
    return QString("As posições de impressão do cartão %1 ainda não foram configuradas.\n"
                   "Deseja abrir a configuração (%2) agora?")
        .arg(slot)
        .arg(p.titulo.trimmed());
}

} // namespace orv::credenciais
