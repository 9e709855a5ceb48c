#include "structure/frmmissao.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/storeddates.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/userinput.h"
#include "structure/missao.h"
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace orv {

ORVELA_SCREEN("frmmissao", FrmMissao);

namespace {
using titulo::kVoved;
const QString kDataVazia = QStringLiteral("__/__/__");

// The boxes only: what is written is made by the cash book's data module.
std::vector<FieldSpec> campos()
{
    return {
        {{}, "txtvencimento", "##/##/##", {}, 0},
        {{}, "txtdescricao", {}, {}, 0},
        {{}, "txtcredor", {}, {}, 0},
        {{}, "txtdoc", {}, {}, 0, {}, 0, BoxKind::Amount},
        {{}, "txtvalor", {}, {}, 0, {}, 0, BoxKind::Amount},
    };
}

QString dataCurta(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yy") : QString(); }

// An amount in its stored form, "#,##0.00"; empty stays empty. False for a text that is no amount.
bool valor(const QString& texto, QString& out)
{
    if (texto.trimmed().isEmpty()) {
        out.clear();
        return true;
    }
    bool ok = false;
    const double v = ptbr::parseAmount(texto, &ok);
    if (ok) out = ptbr::formatAmount(v);
    return ok;
}
} // namespace

FrmMissao::FrmMissao()
    : RegisterScreen("frmmissao", "Departamento Sarvel de Missões", DataFile::Main, "missao", campos())
{
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Relatorio", .tip = "Relatorio de Caixa", .opens = "frmrelmissao"},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    auto* frame = addFrame(new QGroupBox(this));
    txtdescricao = named<QPlainTextEdit>("txtdescricao", frame);
    txtdescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtdescricao->setMaximumHeight(60);
    form().createBoxes(frame);
    txtvencimento = form().boxAs<MaskedBox>("txtvencimento");
    DBGrid1 = named<QTableWidget>("DBGrid1", 0, 5, frame);
    DBGrid1->setHorizontalHeaderLabels({"Data", "Descricao", "N. Doc.", "Entrada", "Saida"});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(560, 220);

    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.pairs({{"Data :", "txtvencimento"}, {"Nº Doc. :", "txtcredor"}})
        .wide({{"Descriminação :", "txtdescricao"}})
        .pairs({{"Entrada :", "txtdoc"}, {"Saida :", "txtvalor"}})
        .wide({{DBGrid1}});
    rows.finish();
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { escolher(row); });
    loadRowsReachedByKeys(DBGrid1, [this](int row) { escolher(row); });
    installEnterAsTab(this);
    // What an entry stores: every box the user fills.
    m_duvida.watch([this] { return shownOn(this); });
    m_duvida.watchBoxes(this);
}

void FrmMissao::load()
{
    RegisterScreen::load();
    listar();
}

void FrmMissao::listar()
{
    QList<structure::LancamentoMissao> lista;
    if (!run([&] { lista = structure::lancamentosMissao(); })) return;
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(lista.size());
    for (int r = 0; r < lista.size(); ++r) {
        const auto& l = lista[r];
        // A date that names no day shows as it is stored.
        const QString data = l.data.isValid() ? dataCurta(l.data) : l.lido.value("vencimento").toString();
        const QStringList textos{data, l.descricao, l.documento, l.entrada, l.saida};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setData(Qt::UserRole, l.rowid);
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
}

void FrmMissao::escolher(int row)
{
    const QTableWidgetItem* item = DBGrid1->item(row, 0);
    if (!item) return;
    run([&] {
        const auto l = structure::lancamentoMissao(item->data(Qt::UserRole));
        if (!l) throw Error::noCurrentRecord();
        mostrar(*l);
    });
}

void FrmMissao::mostrar(const structure::LancamentoMissao& l)
{
    // A date that names no day shows as it is stored.
    txtvencimento->setStoredText(l.lido.value("vencimento").toString());
    txtdescricao->setPlainText(l.descricao);
    form().setText("txtcredor", l.documento);
    form().setText("txtdoc", l.entrada);
    form().setText("txtvalor", l.saida);
    m_escolhida = l.rowid;
    setLoadedRow(this, l.lido);
}

void FrmMissao::novo()
{
    m_duvida.forget();
    form().clear();
    m_escolhida.clear();
    txtvencimento->setFocus();
}

namespace {
// The boxes as an entry to write; empty, after a message, when an amount is not one. `guardada`: the date, which
// names no day, is left as the entry showed it.
std::optional<structure::LancamentoMissao> lancamento(RegisterForm& f, const QVariant& rowid, bool guardada = false)
{
    // A date typed wrong ("31/02/05") is refused as such; an empty one is refused on writing.
    if (!guardada && !f.datesAreValid()) return std::nullopt;
    structure::LancamentoMissao l{rowid, ptbr::parseDate(f.text("txtvencimento")), f.text("txtdescricao"),
                                  f.text("txtcredor")};
    l.dataComoGravada = guardada;
    // An incomplete date ("12/__/__") is no date.
    if (f.text("txtvencimento").contains('_')) l.data = QDate();
    for (const auto& [box, campo] : {std::pair{"txtdoc", &l.entrada}, std::pair{"txtvalor", &l.saida}}) {
        if (!valor(f.text(box), *campo)) {
            MsgBox("Digite um valor válido.", Buttons::Ok, Icon::Warning, "Advertência");
            f.focus(box);
            return std::nullopt;
        }
        // The column says whether money came in or went out: the sum takes no minus.
        if (const auto v = amountIn(f.text(box)); v && *v < 0) {
            MsgBox(kNoNegatives);
            f.focus(box);
            return std::nullopt;
        }
    }
    return l;
}
} // namespace

void FrmMissao::salvar()
{
    // An entry whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored entry for Alterar to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!m_duvida.mayStore(
            [this](const QString&) {
                novo();
                listar();
            },
            {[this](const QString& linha) {
                 // As the save stored it, shown as a click on the grid shows it, what was changed since on top.
                 run([&] {
                     const auto gravado = m_duvida.storedRow(structure::kMissaoGravada);
                     const auto l = gravado ? structure::lancamentoLido(*gravado)
                                            : structure::lancamentoMissao(linha.toLongLong());
                     if (!l) throw Error::noCurrentRecord();
                     mostrar(*l);
                     m_duvida.heldAsLoaded();
                 });
                 listar();
             },
             SaveInDoubt::clickToStore("Alterar")}))
        return;
    run([this] {
        const auto l = lancamento(form(), {});
        if (!l) return;
        m_duvida.store([&] { structure::incluirMissao(*l); });
        novo();
        listar();
    });
}

void FrmMissao::alterar()
{
    run([this] {
        if (!structure::lancamentoMissao(m_escolhida)) {
            // The entry chosen went away on another workstation.
            if (m_escolhida.isValid()) throw Error::deletedElsewhere();
            return;
        }
        const bool guardada = keepsStoredDate(txtvencimento, loadedRow(this).value("vencimento").toString());
        if (!guardada && !form().datesAreValid()) return;
        if (MsgBox("Confirma esta Alteração?", Buttons::YesNo, Icon::Question, kVoved) != AnswerYes) return;
        const auto l = lancamento(form(), m_escolhida, guardada);
        if (!l) return;
        if (!structure::alterarMissao(*l, loadedRow(this))) throw Error::noCurrentRecord();
        novo();
        listar();
    });
}

void FrmMissao::excluir()
{
    run([this] {
        if (!structure::lancamentoMissao(m_escolhida)) {
            QApplication::beep();
            MsgBox("CONTA NÃO CADASTRADA");
            return;
        }
        if (MsgBox("Deseja Excluir esta Conta!!!", Buttons::YesNo, Icon::Question, kVoved) != AnswerYes) return;
        structure::excluirMissao(m_escolhida, loadedRow(this));
        novo();
    });
    listar();
}

} // namespace orv
