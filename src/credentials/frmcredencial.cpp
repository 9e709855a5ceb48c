/*
 * A credential sheet for one card kind. Registration creates one screen per Tipo. Each slot's
 * boxes and captions are laid out from the kind's value list, and choosing a name fills that
 * slot's boxes from the register. Printing and the preview share trabalho: it reads the positions
 * from the layout screen's boxes if that screen exists, gives them with the slot boxes to
 * montarTrabalho, and stops with a message when positions are missing or invalid. imprimirSlots
 * sends the items to the current printer, and tela draws them in a preview window.
 */
#include "credentials/frmcredencial.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "credentials/credenciaisdados.h"
#include "credentials/visualizacao.h"
#include "platform/print/printer.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

using namespace credenciais;

namespace {
// The values of a card that are names.
const QStringList kNomes = {"nome", "filiacao", "filiacaomae", "igreja", "setornome"};

// One screen per card kind, registered before any is shown; each screen holds its Tipo by
// reference, so the Tipo objects must outlive the screens.
const bool registrados = [] {
    for (const Tipo* t : {&tipoMembros(), &tipoObreiros(), &tipoConvencao()})
        ScreenRegistry::add(t->tela, [t] { return static_cast<QWidget*>(new FrmCredencial(*t)); });
    return true;
}();

// Slot numbers 1 to k in order: ate(3) gives {1, 2, 3}, and k below 1 gives an empty list.
QList<int> ate(int k)
{
    QList<int> s;
    for (int i = 1; i <= k; ++i) s << i;
    return s;
}
} // namespace

FrmCredencial::FrmCredencial(const Tipo& tipo) : Screen(tipo.tela, tipo.titulo), m_tipo(tipo)
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    if (tipo.botaoTela) {
        auto* topo = new QHBoxLayout;
        topo->addStretch();
        auto* cmdvisualiza = named<QPushButton>("cmdvisualiza", "Tela", this);
        connect(cmdvisualiza, &QPushButton::clicked, this, &FrmCredencial::tela);
        topo->addWidget(cmdvisualiza);
        outer->addLayout(topo);
    }
    for (int k = 1; k <= kSlots; ++k) outer->addWidget(montarSlot(k));
}

QWidget* FrmCredencial::montarSlot(int k)
{
    const QString n = QString::number(k);
    auto* cartao = named<QFrame>("Frame" + n, this);
    cartao->setFrameShape(QFrame::Box);
    auto* linha = new QHBoxLayout(cartao);
    linha->setContentsMargins(4, 2, 4, 2);
    auto* frente = new QGridLayout;
    frente->setVerticalSpacing(1);
    auto* verso = new QGridLayout;
    verso->setVerticalSpacing(0);
    linha->addLayout(frente, 3);
    linha->addLayout(verso, 2);

    // Slot 1's own card: the boxes it does not print stand in the corner by its button, and those it
    // fills with other values than their captions say have none.
    const bool proprio = k == 1 && !m_tipo.cartaoUnicoDoSlot1.isEmpty();
    auto* canto = new QGridLayout;
    QHBoxLayout* soltas = nullptr;
    int posFrente = 0, linhaVerso = 0, colunaVerso = 0;
    for (const Valor& v : m_tipo.valores) {
        QWidget* box = nullptr;
        if (v.raiz == "nome") {
            // The name list is a sorted table list fed by the register's names. Its load errors go
            // to TrataErro, and choosing an entry fills slot k through escolher.
            auto* lista = tableList(cartao, "txtnome" + n, fonteDeNomes(m_tipo.tabela), true,
                                    [](const Error& e) { TrataErro(e); });
            lista->setMinimumContentsLength(16);
            connect(lista, &QComboBox::activated, this, [this, k, lista](int i) { escolher(k, lista->itemText(i)); });
            m_nomes << lista;
            box = lista;
        } else {
            box = named<QLineEdit>("txt" + v.raiz + n, cartao);
        }
        box->setMinimumWidth(v.verso ? 90 : 130);
        // The card's names show whole: the person's, the parents', the congregation's and the sector's.
        if (kNomes.contains(v.raiz)) setContent(box, Content::Name);
        // Keys are lower-cased object names such as "txtnome1", the form escolher, limparSlot and
        // the printing callbacks build with caixa().
        m_caixas.insert(box->objectName().toLower(), box);
        // The continue skips the front grid, so posFrente does not advance and the remaining front
        // boxes close up.
        if (proprio && !v.verso && !m_tipo.cartaoUnicoDoSlot1.contains(v.raiz)) {
            auto* legenda = new QLabel(v.legenda, cartao);
            legenda->setBuddy(box);
            canto->addWidget(legenda, canto->rowCount(), 0);
            canto->addWidget(box, canto->rowCount() - 1, 1);
            continue;
        }
        if (!v.verso) {
            // Each front value takes two grid columns, caption then box. With colunasFrente 2, the
            // fourth value (posFrente 3) goes to row 1, caption in column 2 and box in column 3.
            const int r = posFrente / m_tipo.colunasFrente, c = (posFrente % m_tipo.colunasFrente) * 2;
            const bool semLegenda = proprio && m_tipo.semLegendaNoSlot1.contains(v.raiz);
            auto* legenda = new QLabel(semLegenda ? QString() : v.legenda, cartao);
            legenda->setBuddy(box);
            frente->addWidget(legenda, r, c);
            // The caption its box no longer matches stands in the corner, on one line with the others.
            if (semLegenda) {
                if (!soltas) {
                    soltas = new QHBoxLayout;
                    canto->addLayout(soltas, canto->rowCount(), 0, 1, 2);
                }
                soltas->addWidget(new QLabel(v.legenda, cartao));
            }
            frente->addWidget(box, r, c + 1);
            ++posFrente;
            continue;
        }
        // On the back each caption stands under its box; boxes without one share the next caption.
        verso->addWidget(box, linhaVerso * 2, colunaVerso++);
        if (!v.legenda.isEmpty()) {
            auto* legenda = new QLabel(v.legenda, cartao);
            legenda->setAlignment(Qt::AlignHCenter);
            verso->addWidget(legenda, linhaVerso * 2 + 1, 0, 1, colunaVerso);
            ++linhaVerso;
            colunaVerso = 0;
        }
    }

    auto* botoes = new QVBoxLayout;
    // Every slot has a single-card button; sheet buttons start at slot 2 and take index k-2 in the
    // kind's lists.
    auto* unico = named<QPushButton>(nomesBotoesCartao()[k - 1], m_tipo.botoesCartao[k - 1], cartao);
    connect(unico, &QPushButton::clicked, this, [this, k] { imprimirCartao(k); });
    botoes->addWidget(unico);
    if (k >= 2) {
        auto* folha = named<QPushButton>(nomesBotoesFolha()[k - 2], m_tipo.botoesFolha[k - 2], cartao);
        connect(folha, &QPushButton::clicked, this, [this, k] { imprimirFolha(k); });
        botoes->addWidget(folha);
    }
    if (k == 1 && m_tipo.botaoLayout) {
        auto* layout = named<QPushButton>("Command10", "C", cartao);
        layout->setFixedSize(24, 22);
        connect(layout, &QPushButton::clicked, this,
                [this] { ScreenRegistry::instance().show(m_tipo.posicoes->tela, ShowMode::Modal); });
        botoes->addWidget(layout);
    }
    if (k == 1 && m_tipo.seletorData) {
        // The picker starts at today's date and is copied into the slot's boxes when a name is
        // chosen.
        TXTDTATUA = named<QDateEdit>("TXTDTATUA", QDate::currentDate(), cartao);
        TXTDTATUA->setCalendarPopup(true);
        TXTDTATUA->setDisplayFormat("dd/MM/yyyy");
        botoes->addWidget(TXTDTATUA);
    }
    botoes->addLayout(canto);
    botoes->addStretch();
    linha->addLayout(botoes);
    return cartao;
}

QPushButton* FrmCredencial::botao(const QString& nome) const
{
    // The const_cast only serves findBox's parameter. qobject_cast gives nullptr when the name is
    // missing or names a widget that is not a push button.
    return qobject_cast<QPushButton*>(findBox(const_cast<FrmCredencial*>(this), nome));
}

void FrmCredencial::limparSlot(int slot)
{
    const QString n = QString::number(slot);
    for (const Valor& v : m_tipo.valores) setBoxText(caixa("txt" + v.raiz + n), QString());
}

void FrmCredencial::escolher(int slot, const QString& nome)
{
    // The date is reset before the copy below, so the date filled in is the day the name was
    // chosen.
    if (slot == 1 && TXTDTATUA) TXTDTATUA->setDate(QDate::currentDate());
    Guarded([&] {
        auto linha = pessoaPorNome(m_tipo.tabela, camposLidos(m_tipo), nome);
        if (!linha) {
            // Keeping the last person's values under the new name would print two people on one card.
            limparSlot(slot);
            // The error is thrown inside Guarded, which handles it; the slot has already been
            // emptied.
            throw Error::noCurrentRecord();
        }
        // The picker's date goes into the row under kDataDoSeletor so caixasDaLinha can place it
        // like a stored field.
        if (TXTDTATUA) linha->insert(kDataDoSeletor, TXTDTATUA->date().toString("dd/MM/yyyy"));
        // caixasDaLinha gives root to text; each box is found as "txt" + root + slot, for example
        // "txtnome2".
        const QHash<QString, QString> caixas = caixasDaLinha(m_tipo, slot, *linha);
        for (auto it = caixas.begin(); it != caixas.end(); ++it)
            setBoxText(caixa("txt" + it.key() + QString::number(slot)), it.value());
    });
}

std::optional<QList<Item>> FrmCredencial::trabalho(const QList<int>& quais, bool cartaoUnico)
{
    // The positions are those the layout screen's boxes hold now, typed but not yet stored ones too.
    QHash<QString, QString> layout;
    // When the layout screen does not exist, the map stays empty and every position reads as empty
    // text.
    if (QWidget* tela = ScreenRegistry::instance().screen(m_tipo.posicoes->tela))
        for (QLineEdit* e : tela->findChildren<QLineEdit*>()) layout.insert(e->objectName().toLower(), e->text());
    const Trabalho job = montarTrabalho(
        m_tipo, quais, cartaoUnico, [&](const QString& campo) { return layout.value("txt" + campo.toLower()); },
        [this](const QString& nome) { return boxText(caixa(nome)); });
    // A missing or invalid position returns nullopt, so neither printing nor the preview starts.
    if (job.slotSemPosicoes > 0) {
        // Nothing is printed; the layout screen is offered instead.
        if (MsgBox(perguntaSemPosicoes(*m_tipo.posicoes, job.slotSemPosicoes), Buttons::YesNo, Icon::Question,
                   titulo::kOrvela) == AnswerYes)
            ScreenRegistry::instance().show(m_tipo.posicoes->tela, ShowMode::Modal);
        return std::nullopt;
    }
    if (!job.campoInvalido.isEmpty()) {
        MsgBox(mensagemLayoutInvalido(*m_tipo.posicoes, job.campoInvalido), Buttons::Ok, Icon::Warning,
               titulo::kOrvela);
        return std::nullopt;
    }
    return job.itens;
}

void FrmCredencial::imprimirSlots(const QList<int>& quais, bool cartaoUnico)
{
    const auto itens = trabalho(quais, cartaoUnico);
    if (!itens) return;
    Guarded([&] { imprimir(Printer::current(), *itens); });
}

void FrmCredencial::imprimirCartao(int slot)
{
    // The picker moves to the day of printing; the card prints the date the choice copied.
    if (slot == 1 && TXTDTATUA) TXTDTATUA->setDate(QDate::currentDate());
    imprimirSlots({slot}, true);
}
// A sheet button prints slots 1 to k as one job, not as single cards.
void FrmCredencial::imprimirFolha(int k) { imprimirSlots(ate(k), false); }

void FrmCredencial::tela()
{
    const auto itens = trabalho(ate(kSlots), false);
    if (!itens) return;
    // The previous preview is deleted first, so only one is open. Once closed it has already
    // deleted itself (WA_DeleteOnClose) and the QPointer is null, so the delete does nothing.
    delete m_visualizacao.data();
    m_visualizacao = new VisualizacaoCartoes(*itens, this);
    m_visualizacao->setAttribute(Qt::WA_DeleteOnClose);
    m_visualizacao->show();
}

} // namespace orv
