#include "accounts/postagens.h"
#include "common/titulos.h"
#include "platform/error.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include <QSet>
#include <QStringList>

namespace orv::accounts {

QString telaDaPostagem(const LinhaPagar& postagem)
{
    return postagem.tipo.contains("Entrada", Qt::CaseInsensitive) ? QStringLiteral("Contas a Receber")
                                                                  : QStringLiteral("Contas a Pagar");
}

PostagemDoLancamento acharPostagem(const Postador& este, const QList<Postador>& outros, const QList<PagarLido>& linhas,
                                   const QString& nome)
{
    PostagemDoLancamento p;
    p.postada = este.postada;
    p.tela = telaDaPostagem(este.postada);
    p.nome = nome;
    const auto escolhida = [&](PostagemDoLancamento::Estado estado, const PagarLido& l) {
        p.estado = estado;
        p.rowid = l.rowid;
        p.linha = l.linha;
        p.lida = l.lido;
        p.tela = telaDaPostagem(l.linha);
    };
    QList<PagarLido> iguais, sobras;
    // The other entries whose postings some row still shows.
    QSet<int> achados;
    for (const PagarLido& l : linhas) {
        bool deOutro = false;
        for (int i = 0; i < outros.size(); ++i)
            if (outros[i].mostra(l.linha)) {
                deOutro = true;
                achados.insert(i);
            }
        if (este.mostra(l.linha)) iguais << l;
        else if (!deOutro) sobras << l;
    }
    if (!iguais.isEmpty()) {
        // As many rows showing it as entries that posted it: any one of them is its.
        int lancamentos = 1;
        for (const Postador& o : outros)
            if (este.mostra(o.postada)) ++lancamentos;
        if (iguais.size() == lancamentos) {
            escolhida(PostagemDoLancamento::Estado::Achada, iguais.first());
            for (const PagarLido& l : std::as_const(iguais)) p.iguais << l.rowid;
        } else {
            p.estado = PostagemDoLancamento::Estado::Indistinta;
            p.quantas = int(iguais.size());
        }
        return p;
    }
    QList<PagarLido> alteradas;
    for (const PagarLido& l : std::as_const(sobras))
        if (este.guarda(l.linha)) alteradas << l;
    // A row another entry, whose own posting no row shows, could claim as well is not told apart.
    const auto deOutroTambem = [&](const LinhaPagar& l) {
        for (int i = 0; i < outros.size(); ++i)
            if (!achados.contains(i) && outros[i].guarda(l)) return true;
        return false;
    };
    if (alteradas.size() == 1 && !deOutroTambem(alteradas.first().linha))
        escolhida(PostagemDoLancamento::Estado::Alterada, alteradas.first());
    else if (alteradas.isEmpty()) p.estado = PostagemDoLancamento::Estado::Ausente;
    else {
        p.estado = PostagemDoLancamento::Estado::Indistinta;
        p.quantas = int(alteradas.size());
    }
    return p;
}

namespace {
// The posting as the question named it: the row it showed, else what was posted.
QString identificacao(const PostagemDoLancamento& p)
{
    const LinhaPagar& l = p.rowid ? p.linha : p.postada;
    return (l.doc.isEmpty() ? QString() : "Doc " + l.doc + ", ") + l.valor;
}

// The refusal of a delete whose posting another workstation changed or deleted since the question showed it.
Error postagemMudou(const PostagemDoLancamento& vista, const QString& dono, bool excluida)
{
    return Error(Error::kChangedElsewhere, "A conta " + dono + " em " + vista.tela + " (" + identificacao(vista) +
                                               ") foi " + (excluida ? "excluída" : "alterada") +
                                               " em outra estação depois que ele foi aberto aqui. Abra-o de novo "
                                               "para ver a alteração antes de excluir.");
}
} // namespace

void excluirPostagens(const QList<PostagemDoLancamento>& agora, const QList<PostagemDoLancamento>& vistas,
                      bool comAlteradas)
{
    const QString dono = agora.size() == 1 ? QStringLiteral("deste lançamento") : QStringLiteral("de um lançamento");
    // The user answered a question about the postings as they were then.
    if (!vistas.isEmpty())
        for (int i = 0; i < agora.size(); ++i)
            if (i >= vistas.size() || !(vistas[i] == agora[i])) {
                const PostagemDoLancamento& vista = i < vistas.size() ? vistas[i] : agora[i];
                throw postagemMudou(vista, dono, vista.rowid && !lerPagar(*vista.rowid));
            }
    using Estado = PostagemDoLancamento::Estado;
    QSet<qint64> tomadas;
    for (int i = 0; i < agora.size(); ++i) {
        const PostagemDoLancamento& p = agora[i];
        std::optional<qint64> rowid;
        if (p.estado == Estado::Achada) {
            for (qint64 r : p.iguais)
                if (!tomadas.contains(r)) {
                    rowid = r;
                    break;
                }
        } else if (p.estado == Estado::Alterada && comAlteradas) {
            rowid = p.rowid;
        }
        if (!rowid || tomadas.contains(*rowid)) continue;
        tomadas.insert(*rowid);
        // The row as the question read it, when it is the one shown.
        const QSqlRecord lida = i < vistas.size() && vistas[i].rowid == rowid ? vistas[i].lida : QSqlRecord();
        try {
            excluirPagarNaTransacao(*rowid, lida);
        } catch (const Error& e) {
            if (e.number() != Error::kChangedElsewhere && e.number() != Error::kDeletedElsewhere) throw;
            throw postagemMudou(i < vistas.size() ? vistas[i] : p, dono, e.number() == Error::kDeletedElsewhere);
        }
    }
}

namespace {
using Estado = PostagemDoLancamento::Estado;

// What the question says of the posting of an entry deleted on its own, not told apart.
QString paragrafo(const PostagemDoLancamento& p)
{
    switch (p.estado) {
    case Estado::Achada: break;
    case Estado::Ausente:
        return "Nenhuma conta " + p.nome + " em " + p.tela + " é mais a deste lançamento (" + p.postada.valor +
               "): foi excluída ou mudada lá. Se ainda existir, exclua-a em " + p.tela + ".";
    case Estado::Indistinta:
        return "Há " + QString::number(p.quantas) + " contas " + p.nome + " em " + p.tela +
               " que podem ser a deste lançamento (" + p.postada.valor +
               "), e não se sabe qual é: o lançamento é excluído sem elas; exclua lá a que for dele.";
    case Estado::Alterada: {
        const LinhaPagar& l = p.linha;
        const QString mostrada =
            QStringList{"Doc " + l.doc, ptbr::formatDate(l.vencimento), l.descricao, l.credor, l.valor}.join(", ");
        return "A conta deste lançamento foi alterada em " + p.tela + " depois de lançada: " + mostrada + ".";
    }
    }
    return {};
}

// The same in a line, for one of several entries deleted together, which `lancamento` names: the question
// stays within the screen however many are chosen.
QString linha(const QString& lancamento, const PostagemDoLancamento& p)
{
    switch (p.estado) {
    case Estado::Achada: break;
    case Estado::Ausente:
        return lancamento + ": nenhuma conta em " + p.tela + " é mais a sua (" + p.postada.valor +
               "); se ainda existir, exclua-a lá.";
    case Estado::Indistinta:
        return lancamento + ": há " + QString::number(p.quantas) + " contas em " + p.tela + " que podem ser a sua (" +
               p.postada.valor + "); exclua lá a que for dele.";
    case Estado::Alterada:
        return lancamento + ": a sua conta foi alterada em " + p.tela + " (Doc " + p.linha.doc + ", " + p.linha.valor +
               ").";
    }
    return {};
}

// How many of those lines the question shows; the others are counted.
constexpr int kLinhas = 5;
} // namespace

std::optional<bool> perguntarExclusao(const QList<std::pair<QString, PostagemDoLancamento>>& postagens)
{
    const bool sozinho = postagens.size() == 1;
    int alteradas = 0;
    QStringList ditas;
    for (const auto& [lancamento, p] : postagens) {
        if (p.estado == Estado::Achada) continue;
        if (p.estado == Estado::Alterada) ++alteradas;
        ditas << (sozinho ? paragrafo(p) : linha(lancamento, p));
    }
    if (ditas.size() > kLinhas)
        ditas = ditas.mid(0, kLinhas) << "... e mais " + QString::number(ditas.size() - kLinhas) + ".";
    QString texto = QStringLiteral("Confirma a Exclusão do Registro !!!");
    if (!ditas.isEmpty()) texto += "\n\n" + ditas.join('\n');
    // What the answers do, when one of them leaves a changed posting.
    if (alteradas > 0 && sozinho) texto += " Sim exclui o lançamento e essa conta; Não, só o lançamento.";
    else if (alteradas > 0) texto += "\n\nSim exclui os lançamentos e as contas alteradas; Não, só os lançamentos.";
    if (alteradas == 0)
        return MsgBox(texto, Buttons::YesNo, Icon::Question, titulo::kVoved) == AnswerYes ? std::optional<bool>(false)
                                                                                          : std::nullopt;
    const int r = MsgBox(texto, Buttons::YesNoCancel, Icon::Question, titulo::kVoved);
    if (r != AnswerYes && r != AnswerNo) return std::nullopt;
    return r == AnswerYes;
}

} // namespace orv::accounts
