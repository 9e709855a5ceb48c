#pragma once
#include "platform/ui/lookuplist.h"
#include <QString>
#include <QVariant>
#include <optional>

// What the structure screens share: the congregation and sector lists and look-ups.
namespace orv::structure {

inline const QString kCongregacaoNaoCadastrada = QStringLiteral("Congregação Não Cadastrada");
inline const QString kSetorNaoCadastrado = QStringLiteral("SETOR NÃO CADASTRADO");

// The congregation name combo: every name, keyed by row, refilled as asked; a failed refill
// goes to the error reporter.
SortedCombo* comboCongregacoes(QWidget* parent, int refillOn);

struct Congregacao {
    QVariant rowid;
    qint64 cod = 0;
    QString cod2;
    QString nome;
};

// The congregation of one row; 3021 (no current record) when it is gone.
Congregacao congregacaoDaLinha(const QVariant& rowid);

// The congregation a combo shows: the entry chosen from its list while its text is still that
// entry's, otherwise the first row carrying the shown name. Empty when no row has that name.
std::optional<Congregacao> congregacaoMostrada(const SortedCombo* combo);

// Sector code and name combos: each refills its list from setor on drop-down, and a choice
// from one writes the chosen sector's own name or code into the other. Errors leave both as they were.
void ligarSetores(SortedCombo* codigo, SortedCombo* nome);

// The sector whose code the text is; empty for anything else.
std::optional<qint64> setorPorCodigo(const QString& text);

// Every sector name keyed by its codset, in table order.
QList<LookupEntry> setores();
// The name of the sector; empty when it is gone.
std::optional<QString> nomeDoSetor(const QVariant& codset);
bool setorExiste(const QVariant& codset);
void excluirSetor(const QVariant& codset);

// The code (cod2) of the office holder a name combo shows, in a holder table (dirigentes,
// tesoureiro, ...) whose name field is given: the entry chosen from the list while its text is
// still that entry's, otherwise the first row carrying the shown name. Empty when none has it.
std::optional<QString> codigoDoCargo(const QString& tabela, const QString& campoNome, const SortedCombo* combo);

// The selection of a period from two date boxes, both days included:
// "<field> >= Date(y,m,d) and <field> <= Date(y,m,d)". Empty after a warning ("Digite a data
// inicial.", "Data final inválida.", ...) that puts the focus on the box at fault.
QString periodo(QWidget* de, QWidget* ate, const QString& campo);
// What a box holding a text that is no date is told.
enum class DataInvalida {
    Invalida,     // "Data inicial inválida." / "Data final inválida."
    ComoVazia,    // the message of an empty box
    DigiteValida, // "Digite uma data válida."
};
// The same from the dates as given (a box that shows them otherwise).
QString periodo(const QString& textoDe, QWidget* de, const QString& textoAte, QWidget* ate, const QString& campo,
                DataInvalida invalida);

} // namespace orv::structure
