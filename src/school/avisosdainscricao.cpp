// What the registration desk says after its writes and before it lets a registration go: the instalments and slips a
// change leaves as they were, and the completion still owed by a save stored in part.
#include "school/blocoinscricao.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include "school/inscricaocomum.h"
#include "school/parcelas.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

using inscricao::kBoleto;
using inscricao::kZeb;
using inscricao::semQuantia;

namespace {

// A term the instalments follow from, before and after a change, and how it is read.
struct TermoDasParcelas {
    const char* nome;
    QString antes, agora;
    Reading leitura;
};
// Whether a term reads the same after the change: an amount to the centavo, a count by its leading digits (as
// the posting reads it), a date as the day it names.
bool mesmoTermo(const TermoDasParcelas& t)
{
    if (t.leitura == Reading::Number)
        return qint64(escola::numeroInicial(t.antes)) == qint64(escola::numeroInicial(t.agora));
    return readAlike(t.agora, t.antes, t.leitura);
}
// A term as a notice says it: an amount in its stored form ("0,00" for none), a count, a date as DD/MM/YYYY
// ("em branco" for none); any other text as it is.
QString termoDito(const QString& texto, Reading leitura)
{
    const QString t = texto.trimmed();
    if (leitura == Reading::Number) return QString::number(qint64(escola::numeroInicial(t)));
    if (leitura == Reading::Amount) return semQuantia(t) ? QStringLiteral("0,00") : inStoredForm(t);
    if (readAlike(t, QString(), leitura)) return QStringLiteral("em branco");
    const QDate d = ptbr::parseDate(t);
    return d.isValid() ? ptbr::formatDate(d) : t;
}
// "a", "a e b", "a, b e c".
QString emLista(const QStringList& itens)
{
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(", ") + " e " + itens.last();
}

} // namespace

void BlocoInscricao::avisarConclusao(const escola::InscricaoAlterada& feita)
{
    const qint64 numero = *feita.numero;
    const auto n = m_gravando.parcelas.size();
    QString texto;
    if (feita.inscricaoMudou) {
        // What is stored now, which the instalments follow.
        texto = QString("O que foi mudado na tela foi gravado na inscrição Nº %1 (total %2, sinal de entrada %3, "
                        "saldo a receber %4)")
                    .arg(numero)
                    .arg(termoDito(feita.total, Reading::Amount), termoDito(feita.sinal, Reading::Amount),
                         termoDito(feita.saldo, Reading::Amount));
    } else {
        texto = QString("A inscrição Nº %1 e o estoque dos seus pacotes já estavam gravados").arg(numero);
    }
    if (!feita.parcelasSeguem)
        texto += "; as parcelas dela não foram lançadas, pois Contas a Receber já tem parcelas dela: confira-as lá.";
    else if (n == 0) texto += "; ela não tem parcelas a lançar em Contas a Receber.";
    else if (feita.inscricaoMudou)
        texto += n == 1 ? QString(", e a parcela dela foi lançada em Contas a Receber.")
                        : QString(", e as %1 parcelas dela foram lançadas em Contas a Receber.").arg(n);
    else
        texto = (n == 1 ? QString("A parcela da inscrição Nº %1 foi lançada").arg(numero)
                        : QString("As %1 parcelas da inscrição Nº %2 foram lançadas").arg(n).arg(numero)) +
                " em Contas a Receber; a inscrição e o estoque dos seus pacotes já estavam gravados.";
    MsgBox(texto, Buttons::Ok, Icon::Information, kZeb);
}

void BlocoInscricao::avisarParcelas(const escola::InscricaoAlterada& feita)
{
    // Nothing is posted by a change: when what the instalments and the slip follow from changed, those posted are
    // named, to be adjusted where they live.
    const TermoDasParcelas termos[] = {
        {"o total", feita.totalAntes, feita.total, Reading::Amount},
        {"o sinal de entrada", feita.sinalAntes, feita.sinal, Reading::Amount},
        {"o saldo a receber", feita.saldoAntes, feita.saldo, Reading::Amount},
        {"o número de parcelas", feita.parcelasAntes, feita.parcelas, Reading::Number},
        {"a data de vencimento", feita.vencimentoAntes, feita.vencimento, Reading::Date},
    };
    QStringList mudancas;
    for (const TermoDasParcelas& t : termos)
        if (!mesmoTermo(t))
            mudancas << QString(t.nome) + " passou de " + termoDito(t.antes, t.leitura) + " para " +
                            termoDito(t.agora, t.leitura);
    if (mudancas.isEmpty()) return;
    QList<escola::ParcelaLancada> parcelas;
    QList<escola::BoletoGravado> boletos;
    if (!Guarded([&] {
            // Instalments posted afresh with the change follow it: nothing of them to adjust.
            if (!feita.parcelasSeguem) parcelas = escola::parcelasLancadas(*feita.numero);
            boletos = escola::boletosDaInscricao(*feita.numero, txtnome->currentText());
        }))
        return;
    if (parcelas.isEmpty() && boletos.isEmpty()) return;
    QString texto = "A inscrição " + QString::number(*feita.numero) + " foi alterada: " + emLista(mudancas) + ".";
    QStringList onde;
    if (!parcelas.isEmpty()) {
        QStringList nomeadas;
        for (const escola::ParcelaLancada& p : parcelas) {
            QString n = p.descricao + " " + ptbr::formatDate(p.vencimento) + " " + p.valor;
            if (p.recebida)
                n += p.recebimento.isValid() ? " (já recebida em " + ptbr::formatDate(p.recebimento) + ")"
                                             : QStringLiteral(" (já recebida)");
            nomeadas << n;
        }
        texto += parcelas.size() == 1 ? " A parcela já lançada continua como foi lançada: "
                                      : " As parcelas já lançadas continuam como foram lançadas: ";
        texto += nomeadas.join("; ") + ".";
        onde << (parcelas.size() == 1 ? "a parcela" : "as parcelas") + QStringLiteral(" em Contas a Receber");
    }
    if (!boletos.isEmpty()) {
        QStringList nomeados;
        for (const escola::BoletoGravado& b : boletos)
            nomeados << "Nº " + b.numero + " de " +
                            (b.vencimento.isValid() ? ptbr::formatDate(b.vencimento) : b.datavenc) + " " + b.valor;
        texto += boletos.size() == 1 ? " O boleto já gravado continua como foi gravado: "
                                     : " Os boletos já gravados continuam como foram gravados: ";
        texto += nomeados.join("; ") + ".";
        onde << (boletos.size() == 1 ? "o boleto" : "os boletos") + QStringLiteral(" no programa de boletos");
    }
    if (onde.size() == 2) texto += " Se for preciso, ajuste " + emLista(onde) + ".";
    else if (!parcelas.isEmpty())
        texto += QString(" Se for preciso, ajuste-%1 em Contas a Receber.").arg(parcelas.size() == 1 ? "a" : "as");
    else texto += QString(" Se for preciso, ajuste-%1 no programa de boletos.").arg(boletos.size() == 1 ? "o" : "os");
    MsgBox(texto, Buttons::Ok, Icon::Information, titulo::kVoved);
}

bool BlocoInscricao::podeDeixar(QStringList* semPergunta)
{
    // What a save stored in part still owes: what is missing, the press that completes it, and where to post it
    // once the desk has let it go.
    struct Pendencia {
        QString falta, acao, botao, onde;
    };
    QList<Pendencia> pendencias;
    if (m_parcelasPendentes && !m_parcelasPendentes->parcelas.isEmpty()) {
        const escola::ParcelasPendentes& p = *m_parcelasPendentes;
        const bool uma = p.parcelas.size() == 1;
        QStringList nomeadas;
        for (const accounts::LinhaPagar& l : p.parcelas)
            nomeadas << l.descricao + ", vencimento " + ptbr::formatDate(l.vencimento) + ", " + l.valor;
        const accounts::LinhaPagar& primeira = p.parcelas.first();
        const QString quais = uma ? QString("A parcela da inscrição Nº %1").arg(p.numero)
                                  : QString("As %1 parcelas da inscrição Nº %2").arg(p.parcelas.size()).arg(p.numero);
        pendencias.append({quais + (uma ? " ainda não foi lançada" : " ainda não foram lançadas") +
                               " em Contas a Receber; a inscrição e o estoque dos seus pacotes estão gravados.",
                           uma ? "lançá-la" : "lançá-las", Command3->text(),
                           QString(uma ? "A parcela da inscrição Nº %1 não foi lançada. Lance-a"
                                       : "As parcelas da inscrição Nº %1 não foram lançadas. Lance-as")
                                   .arg(p.numero) +
                               " em Contas a Receber, na conta " + primeira.codtexto + " (" + primeira.conta +
                               "), em nome de " + primeira.credor + ": " + nomeadas.join("; ") + "."});
    }
    // Said at the program's end among what other screens left, the desk is named.
    const QString estaTela = semPergunta ? "à tela " + m_tela->windowTitle().trimmed() : QStringLiteral("a esta tela");
    for (int i = 0; i < 2; ++i) {
        if (!m_boletoPendente[i]) continue;
        const escola::Boleto& b = *m_boletoPendente[i];
        const QString botao = (i == 0 ? cmd1parc : cmd2parc)->text();
        const QString boleto = "O boleto de " + b.vencimento.toString("dd/MM/yyyy") + " de " + b.nome +
                               (b.registro.isEmpty() ? QString() : " (inscrição Nº " + b.registro + ")");
        pendencias.append({boleto + " ainda não foi gravado; o sacado dele está gravado.", "gravá-lo", botao,
                           boleto + ", de " + b.valor +
                               ", não foi gravado; só o sacado ficou gravado. Para gravá-lo, volte " + estaTela +
                               " com os dados do sacado, escolha Boleto em Forma de Pagamento e clique em " + botao +
                               "; o sacado será gravado outra vez."});
    }
    if (pendencias.isEmpty()) return true;
    QStringList faltas, botoes, ondes;
    for (const Pendencia& p : pendencias) {
        faltas << p.falta;
        botoes << p.botao;
        ondes << p.onde;
    }
    const QString acao = pendencias.size() == 1 ? pendencias[0].acao : QStringLiteral("completar o que falta");
    const QString titulo = m_parcelasPendentes ? kZeb : kBoleto;
    if (!semPergunta && MsgBox(faltas.join(" ") + " Para " + acao + " agora, clique em Não e depois em " +
                                   emLista(botoes) + ". Sair sem " + acao + "?",
                               Buttons::YesNo, Icon::Question, titulo) != AnswerYes)
        return false;
    m_parcelasPendentes.reset();
    for (auto& b : m_boletoPendente) b.reset();
    if (semPergunta) *semPergunta << ondes;
    else MsgBox(ondes.join(" "), Buttons::Ok, Icon::Information, titulo);
    return true;
}

} // namespace orv
