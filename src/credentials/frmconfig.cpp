/*
 * The layout screen where the printing positions of one card kind are typed. The static block
 * registers one screen per position set. The constructor builds a group per slot with column and
 * line boxes for each root, a font box, and a four-arrow navigator over the layout table's rows.
 * mostrar fills the boxes and records both the texts shown and the stored record. gravar sends the
 * boxes only when a text changed, passing that record so a row changed elsewhere is refused and
 * reloaded. Every move stores first and moves only when the store succeeded.
 */
#include "credentials/frmconfig.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "credentials/credenciaisdados.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

using namespace credenciais;

namespace {
// Registration runs during static initialization, so the three screens exist before any is shown.
// The lambda keeps a pointer to the Posicoes and the screen holds it by reference, so those
// objects must outlive every screen made from them.
const bool registrados = [] {
    for (const Posicoes* p : {&posicoesDeMembros(), &posicoesDeObreiros(), &posicoesDeConvencao()})
        ScreenRegistry::add(p->tela, [p] { return static_cast<QWidget*>(new FrmConfig(*p)); });
    return true;
}();

// The object name "txt" + field matters elsewhere: the credential sheet finds this screen's line
// edits by lower-cased object name and reads each position as "txt" + field.
QLineEdit* caixaNumero(const QString& campo, QWidget* parent)
{
    auto* e = named<QLineEdit>("txt" + campo, parent);
    e->setFixedWidth(56);
    // Two rows of five sets of fourteen lines fit a 768-line screen only with tight lines.
    e->setFixedHeight(20);
    return e;
}
} // namespace

FrmConfig::FrmConfig(const Posicoes& posicoes)
    : Screen(posicoes.tela, posicoes.titulo), m_posicoes(posicoes), m_campos(camposDoLayout(posicoes))
{
    auto* outer = new QVBoxLayout(this);
    auto* grupos = new QGridLayout;
    outer->addLayout(grupos);
    // Sets 1 to 3 side by side in the upper half, sets 4 and 5 in the lower half.
    for (int k = 1; k <= kSlots; ++k) {
        // Group k is named "Frame" + k and titled "0" + k, so slot 5 shows "05".
        auto* g = named<QGroupBox>(QString("Frame%1").arg(k), QString("0%1").arg(k), this);
        auto* grid = new QGridLayout(g);
        grid->setVerticalSpacing(0);
        grid->setContentsMargins(6, 2, 6, 2);
        int linha = 0;
        for (const auto& [raiz, rotulo] : posicoes.raizes) {
            grid->addWidget(new QLabel(rotulo, g), linha, 0);
            grid->addWidget(new QLabel("Coluna :", g), linha, 1);
            // The key is lower case so caixa() finds a box whatever case the field name has; each
            // root of the set gets one row with its column box and its line box.
            grid->addWidget(m_caixas[campoColuna(raiz, k).toLower()] = caixaNumero(campoColuna(raiz, k), g), linha, 2);
            grid->addWidget(new QLabel("Linha :", g), linha, 3);
            grid->addWidget(m_caixas[campoLinha(raiz, k).toLower()] = caixaNumero(campoLinha(raiz, k), g), linha, 4);
            ++linha;
        }
        grid->addWidget(new QLabel("Fonte :", g), linha, 1);
        grid->addWidget(m_caixas[campoFonte(k)] = caixaNumero(campoFonte(k), g), linha, 2);
        // Slots 1 to 3 fill row 0 at columns k-1; slots 4 and 5 go to row 1 at k-4, so slot 5
        // lands at row 1, column 1.
        grupos->addWidget(g, k <= 3 ? 0 : 1, k <= 3 ? k - 1 : k - 4);
    }

    Data1 = named<QWidget>("Data1", this);
    auto* nav = new QHBoxLayout(Data1);
    nav->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* nome;
        Qt::ArrowType seta;
        bool (FrmConfig::*acao)();
    } setas[] = {{"cmdprimeiro", Qt::LeftArrow, &FrmConfig::primeiro},
                 {"cmdanterior", Qt::LeftArrow, &FrmConfig::anterior},
                 {"cmdproximo", Qt::RightArrow, &FrmConfig::proximo},
                 {"cmdultimo", Qt::RightArrow, &FrmConfig::ultimo}};
    for (const auto& s : setas) {
        auto* b = named<QToolButton>(s.nome, Data1);
        b->setArrowType(s.seta);
        nav->addWidget(b);
        // The "Data1" caption sits between the back arrows and the forward arrows.
        if (s.acao == &FrmConfig::anterior) nav->addWidget(new QLabel("Data1", Data1));
        // The bool the action returns is dropped on a click; a refusal has already been reported
        // by gravar and the screen stays on the row.
        connect(b, &QToolButton::clicked, this, [this, a = s.acao] { (this->*a)(); });
    }
    nav->addStretch();
    outer->addWidget(Data1);
}

// When the table has no rows, m_atual stays -1, so gravar and storeWithoutAsking do nothing and
// linhaMostrada gives 0.
void FrmConfig::load()
{
    // A table that cannot be read leaves the boxes empty; printing then meets empty positions.
    Guarded([this] {
        m_linhas = linhasDoLayout(m_posicoes.tabela);
        if (m_linhas.isEmpty()) return;
        m_atual = 0;
        mostrar();
    });
}

// QList::value gives 0 for an index out of range as well, so a stale index cannot read past the
// list.
qint64 FrmConfig::linhaMostrada() const { return m_atual >= 0 ? m_linhas.value(m_atual) : 0; }

void FrmConfig::mostrar()
{
    // m_lida is refilled through the out parameter and becomes the base the next store is checked
    // against. The texts go to m_mostrado, so a change is detected by text: "12,5" retyped as
    // "12,50" counts as changed.
    const QHash<QString, QString> linha = linhaDoLayout(m_posicoes.tabela, m_linhas[m_atual], m_campos, &m_lida);
    m_mostrado.clear();
    for (const QString& c : std::as_const(m_campos)) {
        const QString t = linha.value(c);
        caixa(c)->setText(t);
        m_mostrado.insert(c, t);
    }
}

// Returns true when there is nothing to store or the store succeeded. False keeps the caller on
// this row: mayClose keeps the screen open and irPara does not move.
bool FrmConfig::gravar()
{
    if (m_atual < 0) return true;
    QList<QPair<QString, QString>> textos;
    bool mudou = false;
    for (const QString& c : std::as_const(m_campos)) {
        const QString t = caixa(c)->text();
        mudou |= t != m_mostrado.value(c);
        textos << qMakePair(c, t);
    }
    // An untouched row is never written, so it is also never checked against another workstation's
    // changes.
    if (!mudou) return true;
    // A value that is no number is named by its box as the screen shows it, and kept there to correct.
    for (const auto& [c, t] : std::as_const(textos)) {
        if (valorDoLayoutAceito(t)) continue;
        MsgBox(QString("O valor \"%1\" de %2 não é um número; a posição não foi gravada.")
                   .arg(t, lugarNoLayout(m_posicoes, c)),
               Buttons::Ok, Icon::Warning, titulo::kOrvela);
        caixa(c)->setFocus();
        return false;
    }
    // This flag is passed to Guarded; when it ends set, the row is reloaded so the other
    // workstation's values show.
    bool outraEstacao = false;
    const bool ok = Guarded(
        [&] {
            // m_lida takes the values as stored now, so the next store on this row compares
            // against what this one left. m_mostrado is updated only after the call returns, so a
            // throw leaves the edit still counted as unsaved.
            m_lida = gravarLinhaDoLayout(m_posicoes.tabela, m_linhas[m_atual], textos, m_lida);
            for (const auto& [c, t] : std::as_const(textos)) m_mostrado.insert(c, t);
        },
        outraEstacao);
    // The other workstation's positions show, so that the screen can be left or the edit typed over them.
    if (outraEstacao) recarregar();
    return ok;
}

// Unlike gravar, only the boxes that changed are sent, and a refused text does not stop the
// others. The result is the list of messages for the user; it is empty when everything was stored.
QStringList FrmConfig::storeWithoutAsking()
{
    if (m_atual < 0) return {};
    QList<QPair<QString, QString>> textos;
    QStringList recusados;
    bool outras = false;
    for (const QString& c : std::as_const(m_campos)) {
        const QString t = caixa(c)->text();
        if (t == m_mostrado.value(c)) continue;
        if (valorDoLayoutAceito(t)) {
            textos << qMakePair(c, t);
            // This records that at least one accepted change exists, which chooses the clause
            // about the other positions in the final message.
            outras = true;
        } else {
            recusados << QString("\"%1\" de %2").arg(t, lugarNoLayout(m_posicoes, c));
        }
    }
    // A refused box keeps what is stored; the others are stored as typed.
    if (!textos.isEmpty() && !Guarded([&] {
            m_lida = gravarLinhaDoLayout(m_posicoes.tabela, m_linhas[m_atual], textos, m_lida);
            for (const auto& [c, t] : std::as_const(textos)) m_mostrado.insert(c, t);
        }))
        return {
            QString("As posições mudadas em %1 não foram gravadas; ao abrir o sistema de novo, digite-as outra vez.")
                .arg(m_posicoes.titulo.trimmed())};
    if (recusados.isEmpty()) return {};
    const bool um = recusados.size() == 1;
    // The last entry is joined with " e " and the rest with commas: ["a","b","c"] becomes "a, b e
    // c", and a single entry stands alone.
    QString lista = recusados.takeLast();
    if (!recusados.isEmpty()) lista = recusados.join(", ") + " e " + lista;
    return {QString(um ? "O valor %1 não é um número e não foi gravado%2. Ao abrir o sistema de novo, digite ali um "
                         "número."
                       : "Os valores %1 não são números e não foram gravados%2. Ao abrir o sistema de novo, digite ali "
                         "números.")
                .arg(lista, outras ? "; as outras posições mudadas foram gravadas" : "")};
}

// Keeps the same row by rowid when it still exists. Otherwise it falls back to the first row. With
// an empty table it clears every box and both snapshots, leaving m_atual at -1.
void FrmConfig::recarregar()
{
    Guarded([this] {
        const qint64 era = linhaMostrada();
        m_linhas = linhasDoLayout(m_posicoes.tabela);
        m_atual = m_linhas.indexOf(era);
        if (m_atual < 0 && !m_linhas.isEmpty()) m_atual = 0;
        if (m_atual >= 0) return mostrar();
        for (QLineEdit* e : std::as_const(m_caixas)) e->clear();
        m_mostrado.clear();
        m_lida.clear();
    });
}

// Clamping keeps the index in range: with 5 rows, proximo on the last row asks for 5 and gets 4.
// That equals the index before the move, so the row is not read again.
bool FrmConfig::irPara(int indice)
{
    if (m_linhas.isEmpty()) return true;
    if (!gravar()) return false;
    // This is taken after gravar, because a store refused by another workstation reloads and can
    // change m_atual and m_linhas.
    const int antes = m_atual;
    m_atual = qBound(0, indice, int(m_linhas.size()) - 1);
    if (m_atual == antes) return true;
    return Guarded([this] { mostrar(); });
}

bool FrmConfig::primeiro() { return irPara(0); }
// From the first row, anterior asks for -1, which irPara clamps to 0.
bool FrmConfig::anterior() { return irPara(m_atual - 1); }
bool FrmConfig::proximo() { return irPara(m_atual + 1); }
bool FrmConfig::ultimo() { return irPara(int(m_linhas.size()) - 1); }

} // namespace orv
