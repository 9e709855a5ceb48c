#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QObject;

// Bank statements imported for reconciliation (table conciliacao): ";"-separated text files of
// date, history, document and amount, one line a statement line.
namespace orv {
class PagedQuery;
}

namespace orv::fiscal {

// A statement line's first four fields, each as it stands in the file.
using LinhaExtrato = std::array<QString, 4>;

// Splits a line at ";" into four cells (empty where the line has fewer fields; the fifth and
// later fields dropped). nCampos, when given, receives how many fields the line has.
LinhaExtrato dividirLinha(const QString& linha, int* nCampos = nullptr);

// A statement file read and checked whole.
struct Extrato {
    enum Estado {
        Lido,       // every line good: linhas holds them
        NaoLido,    // the file cannot be read
        NaoTexto,   // larger than 5 MB, or holding a NUL byte
        LinhasRuins // erros names the bad lines ("Linha 7: data inválida.")
    };
    Estado estado = Lido;
    QList<LinhaExtrato> linhas;
    QStringList erros;
};
// Lines end at CR LF, CR or LF; the bytes are UTF-8 when they are valid UTF-8, Windows-1252
// otherwise; lines of blanks only are skipped. A line is bad with fewer than four fields, a
// first field that is no day/month/year date, or a fourth that is no amount.
Extrato lerExtrato(const QString& caminho);

// Adds the lines to conciliacao in one transaction, in their order.
void gravarExtrato(const QList<LinhaExtrato>& linhas);

// The statement grid: the four columns of every row in the table's order, read as it scrolls.
PagedQuery* novoModeloConciliacao(QObject* parent);
void listarConciliacao(PagedQuery* grade);

} // namespace orv::fiscal
