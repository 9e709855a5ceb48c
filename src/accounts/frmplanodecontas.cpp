/*
 * Chart-of-accounts pickers: one table of configurations, each entry registered as its own screen
 * at static initialization, builds a picker whose layout and listing depend on its list kind.
 * load() runs the first listing, listar() fills the grid through mostrar(), and each search box or
 * order button calls listar() with its own filter. A double-click goes to escolher(), which reads
 * the account again, copies chosen grid columns into the opener (or the configured target screen)
 * and closes the picker.
 */
#include "accounts/frmplanodecontas.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {
namespace {
using accounts::Filtro;

// Six pickers, fields in Seletor order; only the fiscal one gives its own widget names and
// box-to-column map, a seventh visible-range column and the in/out toggle, while the two type
// pickers list "ENTRADA" or "SAIDA" and move focus to the target's form of payment.
const Seletor kSeletores[] = {
    {"frmplanodecontas", "Plano de Contas", false, "frmrecibos", Seletor::Modelo},
    {"frmplanodecontas2", " Plano de Contas", false, "frmlancamentosdiarios", Seletor::PorCodigo},
    {"FRMPLANODECONTAS3", " PLANO DE CONTAS", true, "frmlancamentosdiariosob", Seletor::PorCodigo},
    {"FRMGRADEENTRADA", " CONTAS DE ENTRADA", false, "frmlancamentosdiarios", Seletor::PorTipo, "ENTRADA", true},
    {"FRMGRADESAIDA", " CONTAS DE SAIDA", false, "frmlancamentosdiarios", Seletor::PorTipo, "SAIDA", true},
    {"FRMPLANOCONTASFISCAL",
     "Plano de Contas",
     false,
     "frmfiscal",
     Seletor::Modelo,
     {},
     false,
     {"Grade2", "Command4", "Command1", "Command2", "Command3"},
     {{"txtconta", 1}, {"txtdescricao2", 2}, {"txttipo", 3}, {"Label14", 4}, {"Label13", 6}},
     7,
     true},
};

// The lambda captures the Seletor by value, so each factory builds its picker from its own copy of
// the table entry.
const bool kRegistrados = [] {
    for (const Seletor& s : kSeletores)
        ScreenRegistry::add(s.nome, [s] { return static_cast<QWidget*>(new FrmPlanoDeContas(s)); });
    return true;
}();

// Headings and widths (twips, 15 to a pixel) of the seven columns; those of width 0 are hidden.
const QStringList kTitulos = {"", "COD.CONTA", "DESCRIÇAO DA CONTA", "TIPO DA CONTA", "FAMILIA", "ID", ""};
// Divided by 15 in the constructor: 4000 twips gives 266 pixels (integer division), 200 gives 13;
// pickers with six columns never create the seventh.
const int kLarguras[] = {200, 1000, 4000, 800, 4000, 0, 0};
} // namespace

FrmPlanoDeContas::FrmPlanoDeContas(const Seletor& s) : Screen(s.nome, s.titulo), m_seletor(s)
{
    auto* outer = new QVBoxLayout(this);
    const auto caixa = [this](const char* nome) { return named<QLineEdit>(nome, this); };
    txtdirigente = caixa("txtdirigente");
    txtgerente = caixa("txtgerente");
    txtcaravana = caixa("txtcaravana");
    txtfamilia = caixa("txtfamilia");
    txtfiltro = caixa("txtfiltro");
    // Every box starts hidden; only the one its list kind uses is moved into a group box and
    // shown, so txtcaravana and txtfamilia stay hidden.
    for (QLineEdit* b : {txtdirigente, txtgerente, txtcaravana, txtfamilia, txtfiltro}) b->hide();
    cmdordemconta = named<QPushButton>("cmdordemconta", "Ordem Conta", this);
    cmdpesquisar = named<QPushButton>("cmdpesquisar", "Pesquisar Agora", this);
    cmdordemdescricao = named<QPushButton>("cmdordemdescricao", "Ordem de Descrição", this);
    cmdordemfamilia = named<QPushButton>("cmdordemfamilia", "Ordem de  Família", this);

    if (s.lista == Seletor::Modelo) {
        auto* chave = new QGroupBox("Digite uma PALAVRA CHAVE", this);
        auto* linha = new QHBoxLayout(chave);
        txtgerente->setParent(chave);
        txtgerente->show();
        linha->addWidget(txtgerente);
        linha->addWidget(cmdpesquisar);
        outer->addWidget(chave);
        auto* ordens = new QHBoxLayout;
        for (QPushButton* b : {cmdordemconta, cmdordemdescricao, cmdordemfamilia}) ordens->addWidget(b);
        outer->addLayout(ordens);
    } else {
        // The two non-Modelo kinds have no button search, so all four buttons are hidden though
        // still connected.
        for (QPushButton* b : {cmdordemconta, cmdpesquisar, cmdordemdescricao, cmdordemfamilia}) b->hide();
    }
    if (s.lista == Seletor::PorCodigo) {
        auto* ficha = new QGroupBox("Digite o Nº da Ficha", this);
        txtdirigente->setParent(ficha);
        txtdirigente->show();
        (new QHBoxLayout(ficha))->addWidget(txtdirigente);
        outer->addWidget(ficha);
        // Every edit lists again with the whole box text as the code prefix.
        connect(txtdirigente, &QLineEdit::textChanged, this,
                [this](const QString& t) { listar(Filtro::CodigoComeca, t); });
    }
    if (s.lista == Seletor::PorTipo)
        connect(txtfiltro, &QLineEdit::textChanged, this, [this](const QString& t) { listar(Filtro::TipoComeca, t); });

    auto* resultado = new QGroupBox("Resultado da consulta (DUPLO CLICK ENTRA NA CONTA)", this);
    Grid1 = named<QTableWidget>("Grid1", 0, s.colunas, resultado);
    // Headings are cut to the picker's column count so headings and columns stay aligned.
    Grid1->setHorizontalHeaderLabels(kTitulos.mid(0, s.colunas));
    for (int c = 0; c < s.colunas; ++c) {
        Grid1->setColumnWidth(c, kLarguras[c] / 15);
        // Zero width means hidden: ID is always hidden, and the last column also when there are
        // seven.
        Grid1->setColumnHidden(c, kLarguras[c] == 0);
    }
    keepHeadingsWhole(Grid1);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->setMinimumSize(680, 300);
    (new QVBoxLayout(resultado))->addWidget(Grid1);
    outer->addWidget(resultado);

    if (!s.nomes.isEmpty()) {
        const QList<QWidget*> controles = {Grid1, cmdpesquisar, cmdordemconta, cmdordemdescricao, cmdordemfamilia};
        // Renamed by position: for the fiscal picker Grade2 is the grid, Command4 "Pesquisar
        // Agora", Command1 "Ordem Conta" and so on; extra names are ignored.
        for (int i = 0; i < controles.size() && i < s.nomes.size(); ++i) controles[i]->setObjectName(s.nomes[i]);
        QWidget* anterior = txtgerente;
        // The grid is skipped, so tabbing runs from the keyword box through the four buttons.
        for (QWidget* b : controles.mid(1)) {
            setTabOrder(anterior, b);
            anterior = b;
        }
    }

    connect(cmdordemconta, &QPushButton::clicked, this, &FrmPlanoDeContas::ordemConta);
    connect(cmdpesquisar, &QPushButton::clicked, this, &FrmPlanoDeContas::pesquisarAgora);
    connect(cmdordemdescricao, &QPushButton::clicked, this, &FrmPlanoDeContas::ordemDescricao);
    connect(cmdordemfamilia, &QPushButton::clicked, this, &FrmPlanoDeContas::ordemFamilia);
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { escolher(row); });
    // Shown over a modal caller, it keeps the input until it closes.
    if (s.modal) setWindowModality(Qt::ApplicationModal);
    // It writes into the screen that opened it: it goes when that screen closes, or on Esc.
    setClosesWithOpener(true);
    installEscCloses(this);
}

void FrmPlanoDeContas::load()
{
    switch (m_seletor.lista) {
    case Seletor::Modelo: ordemConta(); break;
    case Seletor::PorCodigo:
        // Both changes fire textChanged, so the listing for prefix "0" is replaced by the one for
        // an empty prefix, and the box is left empty.
        txtdirigente->setText("0");
        txtdirigente->clear();
        break;
    // Setting the hidden filter fires its textChanged connection, which lists the accounts whose
    // type starts with the configured text.
    case Seletor::PorTipo: txtfiltro->setText(m_seletor.filtro); break;
    }
}

void FrmPlanoDeContas::listar(Filtro filtro, const QString& texto)
{
    // The old rows go before the query, so a new listing never adds to the previous one.
    Grid1->setRowCount(0);
    Guarded([&] {
        for (const accounts::Subconta& s : accounts::subcontas(filtro, texto)) {
            Grid1->insertRow(Grid1->rowCount());
            mostrar(Grid1->rowCount() - 1, s);
        }
    });
    // Column 1, because column 0 is the blank lead column.
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 1);
}

void FrmPlanoDeContas::mostrar(int row, const accounts::Subconta& s)
{
    // Same order as kTitulos; the loop stops at the grid's column count, so with six columns the
    // group code is never placed.
    const QStringList valores = {{}, s.codtexto, s.descricao, s.tipo, s.descricaogrupo, s.tipoid, s.codgrupotexto};
    for (int c = 0; c < Grid1->columnCount(); ++c) Grid1->setItem(row, c, new QTableWidgetItem(valores[c]));
}

void FrmPlanoDeContas::ordemConta()
{
    txtdirigente->setText("0");
    listar(Filtro::CodigoComeca, txtdirigente->text());
    txtdirigente->clear();
}

void FrmPlanoDeContas::pesquisarAgora() { listar(Filtro::NomeContem, txtgerente->text()); }

void FrmPlanoDeContas::ordemDescricao()
{
    txtcaravana->clear();
    listar(Filtro::NomeContemPorNome, txtcaravana->text());
}

void FrmPlanoDeContas::ordemFamilia()
{
    txtfamilia->clear();
    listar(Filtro::GrupoContem, txtfamilia->text());
}

void FrmPlanoDeContas::escolher(int row)
{
    // An empty list has no account to write.
    if (row < 0 || row >= Grid1->rowCount()) return;
    // The account as it is now: one gone since it was listed is said and leaves the list, and nothing is written.
    const QString codigo = Grid1->item(row, 1) ? Grid1->item(row, 1)->text() : QString();
    std::optional<accounts::Subconta> agora;
    // A failed read returns with the row kept and the picker still open.
    if (!Guarded([&] { agora = accounts::subcontaPorCodigo(codigo); })) return;
    if (!agora) {
        // The vanished account leaves the grid before the error is shown, so a second double-click
        // cannot reach it.
        Grid1->removeRow(row);
        TrataErro(Error::goneFromList());
        return;
    }
    // The row is refreshed with the current values, so what gets written is the account as it is
    // now, not as listed.
    mostrar(row, *agora);
    const auto celula = [&](int c) { return Grid1->item(row, c) ? Grid1->item(row, c)->text() : QString(); };
    // The QPointer is null once the opener is destroyed; then the screen registered under the
    // target name is used.
    QWidget* alvo = m_opener ? m_opener.data() : ScreenRegistry::instance().screen(m_seletor.alvo);
    const QList<std::pair<QString, int>> caixas =
        !m_seletor.escrita.isEmpty()
            ? m_seletor.escrita
            : QList<std::pair<QString, int>>{{"txtcod", 1}, {"txtdescricao2", 2}, {"txttipo", 3}, {"txttipoid", 5}};
    // A screen without the first box written (the accounting entries have no txtcod) takes no pick.
    if (alvo && findBox(alvo, caixas.first().first)) {
        // Boxes missing on the target are skipped; each found one takes its column's text, e.g.
        // txttipoid takes column 5, the ID.
        for (const auto& [caixa, coluna] : caixas)
            if (QWidget* b = findBox(alvo, caixa)) setBoxText(b, celula(coluna));
        if (m_seletor.focoNaForma)
            for (const char* caixa : {"Option1", "txtforma"})
                if (QWidget* b = findBox(alvo, caixa)) b->setFocus();
    }
    const QString tipo = celula(3);
    close();
    // Only the texts were written: the target's own choice of an account does not run.
    if (alvo && m_seletor.valorDoTipo && (tipo == "Entrada" || tipo == "Saida")) {
        QWidget* entrada = findBox(alvo, "txtentrada");
        QWidget* saida = findBox(alvo, "txtsaida");
        if (entrada) entrada->setVisible(tipo == "Entrada");
        if (saida) saida->setVisible(tipo == "Saida");
    }
}

} // namespace orv
