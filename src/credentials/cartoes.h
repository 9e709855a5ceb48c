#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv {
class Printer;
}

// The kinds of credential card: which register a sheet reads, which values a card prints and
// where each is placed (its layout table and the screen that shows it).
namespace orv::credenciais {

// A layout table and its screen: five position sets, one per card slot. Set k holds, for each
// value stem, a column (<stem>x<k>) and a line (<stem>y<k>) in twips, and one font size (fonte<k>).
struct Posicoes {
    QString tabela;
    QString tela;
    QString titulo;
    QList<QPair<QString, QString>> raizes; // value stem and its caption on the layout screen
};
const Posicoes& posicoesDeMembros();
const Posicoes& posicoesDeObreiros();
const Posicoes& posicoesDeConvencao();
// Every field of the table, set by set: each stem's column and line, then the set's font size.
QStringList camposDoLayout(const Posicoes& p);
QString campoColuna(const QString& raiz, int set);
QString campoLinha(const QString& raiz, int set);
QString campoFonte(int set);
constexpr int kSlots = 5;

// One value of a card: the box txt<stem><k> of slot k, the field of the register copied into it
// and its caption on the sheet. A caption on the back of the card stands under its box; an empty
// one there is shared with the next value's (three boxes over "C O N G R E G A Ç Ã O").
struct Valor {
    QString raiz;
    QString campo;
    QString legenda;
    bool verso = false;
};

// A kind of card as its sheet is configured.
struct Tipo {
    QString tela;   // the sheet's name in the registry
    QString titulo; // its window caption
    QString tabela; // the register it reads
    const Posicoes* posicoes = nullptr;
    QList<Valor> valores;     // in print order; the stem "nome" is the name list
    QStringList botoesCartao; // captions of the single-card buttons of slots 1 to 5
    QStringList botoesFolha;  // captions of the sheet buttons 1 - 2 up to 1 - 5
    int colunasFrente = 1;    // boxes of the front side per line
    bool botaoTela = false;   // "Tela": the sheet of five cards on screen
    // Later kinds: what slot 1's own card prints on its single-card button (all values when empty),
    // fields read besides the values' own, and what slot k's boxes get from the row read.
    QStringList cartaoUnicoDoSlot1 = {};
    QStringList camposExtras = {};
    std::function<void(int slot, const QHash<QString, QString>& linha, QHash<QString, QString>& caixas)> copia = {};
    bool botaoLayout = false; // "C" (Command10) in slot 1's group: the layout screen, modally
    // The date picker TXTDTATUA in slot 1's group: a choice in slot 1 and slot 1's single card set
    // it to today; the row copied then carries its date, "dd/mm/yyyy", under kDataDoSeletor.
    bool seletorData = false;
    // Boxes of slot 1's own card shown without their captions (they hold other values there).
    QStringList semLegendaNoSlot1 = {};
};
const Tipo& tipoMembros();
const Tipo& tipoObreiros();
const Tipo& tipoConvencao();
inline const QString kDataDoSeletor = QStringLiteral("txtdtatua");

// The button names of the single-card buttons of slots 1 to 5 and of the sheet buttons 1 - 2 to 1 - 5.
const QStringList& nomesBotoesCartao();
const QStringList& nomesBotoesFolha();

// Fields of the register read for a card: the values' fields, then the extra ones.
QStringList camposLidos(const Tipo& t);
// The slot's boxes from a row read (field -> text): each value's field copied as it is stored.
QHash<QString, QString> caixasDaLinha(const Tipo& t, int slot, const QHash<QString, QString>& linha);
// The stems a press prints for slot k: the single card of slot 1 may print fewer values.
QStringList raizesImpressas(const Tipo& t, int slot, bool cartaoUnico);

// One printed value: where, at what size, and its text.
struct Item {
    double x = 0;
    double y = 0;
    double tamanho = 0;
    QString texto;
};
// The values of a job for the given slots, each slot at its own set, positions read through
// `layout` (a field's text) as pt-BR numbers; the first slot whose set holds no position at all
// (its layout was never set), else the first unusable field's name when one is empty, not a
// number, a column or line below 0, or a size not above 0.
struct Trabalho {
    QList<Item> itens;
    int slotSemPosicoes = 0;
    QString campoInvalido;
};
Trabalho montarTrabalho(const Tipo& t, const QList<int>& quais, bool cartaoUnico,
                        const std::function<QString(const QString& campo)>& layout,
                        const std::function<QString(const QString& caixa)>& texto);
// Prints the values as one job: before each value the font "Arial", the column, the line and the
// size; then its text. One end of document after the last.
void imprimir(Printer& p, const QList<Item>& itens);
// A layout field's box as the layout screen shows it: the screen, the set's group, the value's row and the
// box's caption ("Config Torvesan, 01, UF, Coluna"); the field's name when the layout has no such box.
QString lugarNoLayout(const Posicoes& p, const QString& campo);
// The message that stops a press on a bad layout value, naming its box ("Configuração de impressão inválida: "
// and the place above).
QString mensagemLayoutInvalido(const Posicoes& p, const QString& campo);
// The question that stops a press on a slot whose layout holds no positions yet, offering the layout screen.
QString perguntaSemPosicoes(const Posicoes& p, int slot);

} // namespace orv::credenciais
