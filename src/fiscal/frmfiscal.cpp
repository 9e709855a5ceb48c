/*
 * Builds the daily cash-book entry screen. It has a toolbar whose actions acao dispatches by their
 * text, boxes for one line, hidden boxes that carry the codes the look-ups find, filter controls,
 * and a grid over fiscal::novoModeloCaixa. Picking an account, congregation or person fills the
 * derived boxes through the fiscal look-ups. salvar gathers every box into a LinhaCaixa through
 * linhaDasCaixas and stores it through m_duvida. Clicking a grid row loads it with mostrarLinha
 * and records it with setLoadedRow, so alterar and excluir act on txtcod and pass the row as
 * shown. The event filter handles F3, F4 and Enter; Enter follows m_rota, the route proximaRota
 * gives each focus or pick event.
 */
#include "fiscal/frmfiscal.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "fiscal/caixadados.h"
#include "platform/os/legacypaths.h"
#include "platform/os/ptbr.h"
#include "platform/ui/formatada.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/userinput.h"
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

namespace orv {

ORVELA_SCREEN("frmfiscal", FrmFiscal);

namespace {

const QString kAdvertencia = QStringLiteral("Advertência");
// Indexed by month - 1; QStringList::value gives an empty string for an index out of range, such
// as the -1 of an invalid date's month 0.
const QStringList kMeses{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// The two accounts whose lines carry an observation.
bool pedeObservacao(const QString& conta) { return conta == "021221" || conta == "020809"; }

// Empties a person list's entries, keeping its text; its next drop-down shows the table's rows
// again (read again only when the table changed).
void esvaziar(SortedCombo* lista) { lista->setAside(); }

// Hidden boxes hold values the look-ups find; linhaDasCaixas reads them and mostrarLinha or the
// pick handlers write them.
QLineEdit* oculto(const QString& nome, QWidget* pai)
{
    auto* e = named<QLineEdit>(nome, pai);
    e->hide();
    return e;
}

QDateEdit* caixaData(const QString& nome, QWidget* pai)
{
    auto* d = named<QDateEdit>(nome, pai);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    return d;
}

// A line's date, which shows a stored text that names no day as it is stored.
DatePicker* dataGuardada(const QString& nome, QWidget* pai) { return named<DatePicker>(nome, pai); }

} // namespace

// Pick events set a route outright. Focus events only disarm the routes that would lead into, or
// past, the field now focused, and keep any other route. Example: with route Obreiro, focus on the
// history box gives Nenhuma; with route Membro it stays Membro.
RotaEnter proximaRota(RotaEnter atual, EventoEnter evento)
{
    using R = RotaEnter;
    // Returns Nenhuma when the current route is one of those listed, else the current route
    // unchanged.
    auto desarma = [atual](std::initializer_list<R> rotas) {
        for (R r : rotas)
            if (atual == r) return R::Nenhuma;
        return atual;
    };
    switch (evento) {
    case EventoEnter::FocoConta: return R::Codigo;
    case EventoEnter::ContaObservacao: return R::Congregacao;
    case EventoEnter::CongregacaoEscolhida: return R::Obreiro;
    case EventoEnter::FocoObreiro: return R::Membro;
    case EventoEnter::FocoMembro: return R::Favorecido;
    case EventoEnter::FocoOutro:
    // Focus elsewhere and a cleared line disarm only the Codigo route.
    case EventoEnter::Limpeza: return desarma({R::Codigo});
    case EventoEnter::FocoCongregacao: return desarma({R::Codigo, R::Congregacao});
    case EventoEnter::FocoHistorico: return desarma({R::Codigo, R::Obreiro});
    case EventoEnter::FocoFavorecido: return desarma({R::Codigo, R::Favorecido});
    }
    // Reached only for an event value outside the enumeration.
    return atual;
}

FrmFiscal::FrmFiscal() : Screen("frmfiscal", " Lançamentos Diário")
{
    resize(980, 700);
    auto rotulo = [this](const QString& texto, int x, int y, int w = 90) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    // Every list of the screen shows its table's rows in their order.
    auto lista = [this](const QString& nome, const LookupSource& fonte, int x, int y, int w, int refill) {
        auto* c = named<SortedCombo>(nome, this, SortedCombo::Order::Table);
        c->setSource(fonte, refill);
        c->setGeometry(x, y, w, 24);
        return c;
    };
    auto caixa = [this](const QString& nome, int x, int y, int w) {
        auto* e = named<QLineEdit>(nome, this);
        e->setGeometry(x, y, w, 22);
        return e;
    };
    // The period's boxes show "dd/mm/yy" while they have no focus.
    auto caixaPeriodo = [this](const QString& nome, int x, int y) {
        // Typed through a ##/##/#### mask; dataDoPeriodo removes the mask's '_' placeholders
        // before parsing.
        auto* e = new Formatada<MaskedBox>(dataCurta, "##/##/####", this);
        e->setObjectName(nome);
        e->setGeometry(x, y, 90, 22);
        return e;
    };

    Toolbar1 = named<QToolBar>("Toolbar1", this);
    Toolbar1->setGeometry(0, 0, 980, 34);
    // Each action is named after its text and passes that text to acao; the enabling loop below
    // matches on the same text.
    for (const char* b : {"Novo", "Proximo", "Anterior", "Salvar", "Excluir", "Alterar", "Imprimir", "Upload SEDE",
                          "Conc.Bancária", "Fechar"}) {
        const QString nome = QString::fromUtf8(b);
        Toolbar1->addAction(nome, this, [this, nome] { acao(nome); })->setObjectName(nome);
    }

    rotulo("Entidade :", 12, 40);
    lblcodenttxt = named<QLabel>("lblcodenttxt", this);
    lblcodenttxt->setGeometry(104, 40, 40, 22);
    lblentidade = named<QLabel>("lblentidade", this);
    lblentidade->setGeometry(150, 40, 400, 22);
    lblcnpj = named<QLabel>("lblcnpj", this);
    lblcnpj->setGeometry(150, 62, 300, 22);
    rotulo("Conferido Por:", 560, 40, 90);
    txtconferido = lista("txtconferido", {DataFile::Main, "obreiros", "nome"}, 650, 40, 270, SortedCombo::OnDropDown);
    setContent(txtconferido, Content::Name);
    // The checker's number stands after the widened list, not over its arrow; the window widens for it.
    txtcodconferido = caixa("txtcodconferido", txtconferido->geometry().right() + 6, 40, 50);
    // The window only widens, never narrows: if the list ends at x 919, the number box spans 925
    // to 974 and the window becomes at least 986 wide.
    resize(qMax(width(), txtcodconferido->geometry().right() + 12), height());

    rotulo("Data :", 12, 92);
    txtData = dataGuardada("txtData", this);
    txtData->setGeometry(104, 92, 120, 24);
    rotulo("Conferido em :", 580, 92, 100);
    txtdataconf = dataGuardada("txtdataconf", this);
    txtdataconf->setGeometry(680, 92, 120, 24);

    rotulo("Conta :", 12, 124);
    // Code and description are two lists over PlanoContas; choosing in either fills the other in
    // escolherConta.
    txtconta = lista("txtconta", {DataFile::Main, "PlanoContas", "CODTEXTO"}, 104, 124, 100, SortedCombo::OnDropDown);
    txtdescricao2 =
        lista("txtdescricao2", {DataFile::Main, "PlanoContas", "Descricao"}, 210, 124, 360, SortedCombo::OnDropDown);
    Label14 = named<QLabel>("Label14", this);
    Label14->setGeometry(580, 124, 380, 22);

    rotulo("Congreg. :", 12, 156);
    // The congregation list also reads its table again whenever it gains focus.
    txtnomecomp = lista("txtnomecomp", {DataFile::Main, "congregacao", "congregacao"}, 104, 156, 360,
                        SortedCombo::OnDropDown | SortedCombo::OnFocus);
    rotulo("Setor :", 480, 156, 50);
    txtcodsetor = caixa("txtcodsetor", 530, 156, 50);
    txtcodsetor->setReadOnly(true);
    txtsetornome = caixa("txtsetornome", 585, 156, 300);
    txtsetornome->setReadOnly(true);

    rotulo("Obreiro  :", 12, 188);
    txtnome2 = lista("txtnome2", {DataFile::Main, "obreiros", "nome"}, 104, 188, 360, SortedCombo::OnDropDown);
    rotulo("Membro :", 12, 220);
    txtmembro = lista("txtmembro", {DataFile::Main, "membros", "nome"}, 104, 220, 360, SortedCombo::OnDropDown);
    rotulo("Fornecedor..............", 480, 220, 130);
    txtforn = lista("txtforn", {DataFile::Main, "fornecedor", "nome"}, 610, 220, 350, SortedCombo::OnDropDown);
    // label10 is an editable box holding the payee name that favorecido writes; the Favorecido
    // route of Enter ends here.
    label10 = caixa("label10", 104, 252, 360);
    LABEL11 = named<QLabel>("LABEL11", this);
    LABEL11->setGeometry(480, 252, 120, 22);

    rotulo("Histórico :", 12, 284);
    txthistorico = caixa("txthistorico", 104, 284, 760);
    lblobs = rotulo("Obs. :", 12, 316);
    txtobs = caixa("txtobs", 104, 316, 760);
    lblentrada = rotulo("Entrada :", 12, 348);
    txtentrada = caixa("txtentrada", 104, 348, 140);
    lblsaida = rotulo("Saida :", 260, 348, 60);
    txtsaida = caixa("txtsaida", 320, 348, 140);

    // Hidden: txttipo is the account type, Label13 the group code, Label12 the payee code, txtcod2
    // the congregation code, Text3 and Text4 the month number and name, txtNome and txtcoduser the
    // logged user, and txtcod the loaded line's number.
    txttipo = oculto("txttipo", this);
    Label13 = oculto("Label13", this);
    Label12 = oculto("Label12", this);
    txtcod2 = oculto("txtcod2", this);
    txtcodhis = oculto("txtcodhis", this);
    // Hidden date of the entry, reset to today whenever the line is cleared.
    txtdatahora = caixaData("txtdatahora", this);
    txtdatahora->hide();
    txtNome = oculto("txtNome", this);
    txtcoduser = oculto("txtcoduser", this);
    Text3 = oculto("Text3", this);
    Text4 = oculto("Text4", this);
    txtcod = oculto("txtcod", this);

    rotulo("Localizar Histórico :", 12, 384, 130);
    txtlochistorico = caixa("txtlochistorico", 140, 384, 200);
    Command13 = named<QPushButton>("Command13", "OK", this);
    Command13->setGeometry(345, 382, 40, 26);
    rotulo("Data Inicial:", 400, 384, 80);
    dtinicial = caixaPeriodo("dtinicial", 480, 384);
    rotulo("Data Final :", 575, 384, 75);
    dtfinal = caixaPeriodo("dtfinal", 650, 384);
    Command8 = named<QPushButton>("Command8", "OK", this);
    Command8->setGeometry(745, 382, 40, 26);
    rotulo("Vr. Entrada:", 12, 414, 80);
    txtvrinicial = caixa("txtvrinicial", 92, 414, 100);
    Command10 = named<QPushButton>("Command10", "OK", this);
    Command10->setGeometry(195, 412, 40, 26);
    rotulo("Vr. Saida :", 245, 414, 70);
    txtvrfinal = caixa("txtvrfinal", 315, 414, 100);
    // The two line amounts and the two amount filters are marked as money boxes.
    for (QLineEdit* b : {txtentrada, txtsaida, txtvrinicial, txtvrfinal}) setContent(b, Content::Amount);
    Command11 = named<QPushButton>("Command11", "OK", this);
    Command11->setGeometry(420, 412, 40, 26);
    Command9 = named<QPushButton>("Command9", "ENTRADA", this);
    Command9->setGeometry(470, 412, 80, 26);
    Command12 = named<QPushButton>("Command12", "SAIDA", this);
    Command12->setGeometry(555, 412, 80, 26);
    Command7 = named<QPushButton>("Command7", "Limpar", this);
    Command7->setGeometry(640, 412, 80, 26);

    DBGrid1 = named<QTableView>("DBGrid1", this);
    DBGrid1->setGeometry(12, 446, 956, 240);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade = fiscal::novoModeloCaixa(this);
    m_grade->setOnError([](const Error& e) { TrataErro(e); });
    DBGrid1->setModel(m_grade);
    keepHeadingsWhole(DBGrid1);
    // What a line stores: the boxes the user fills, not those that look lines up.
    m_duvida.watch([this] {
        // The search and filter boxes are left out, so typing a filter does not count as a change
        // to the line.
        return shownOn(this, {}, {txtlochistorico, dtinicial, dtfinal, txtvrinicial, txtvrfinal});
    });
    m_duvida.watchBoxes(this);

    // Screens of later issues stay disabled until the program has them.
    auto& reg = ScreenRegistry::instance();
    // A toolbar action whose screen is not registered stays disabled; acao would otherwise ask the
    // registry for an unknown screen.
    for (QAction* a : Toolbar1->actions()) {
        if (a->text() == "Imprimir") a->setEnabled(reg.has("frmrelatoriocaixa"));
        if (a->text() == "Conc.Bancária") a->setEnabled(reg.has("frmconciliacao"));
    }

    connect(txtconta, &QComboBox::activated, this, &FrmFiscal::escolherContaPorCodigo);
    connect(txtdescricao2, &QComboBox::activated, this, &FrmFiscal::escolherContaPorDescricao);
    connect(txtnomecomp, &QComboBox::activated, this, &FrmFiscal::escolherCongregacao);
    connect(txtnome2, &QComboBox::activated, this, &FrmFiscal::escolherObreiro);
    connect(txtmembro, &QComboBox::activated, this, &FrmFiscal::escolherMembro);
    connect(txtforn, &QComboBox::activated, this, &FrmFiscal::escolherFornecedor);
    connect(txtconferido, &QComboBox::activated, this, &FrmFiscal::escolherConferido);
    // Dropping one payee list down empties the entries of the other person list.
    connect(txtnome2, &SortedCombo::droppingDown, this, [this] { esvaziar(txtmembro); });
    connect(txtmembro, &SortedCombo::droppingDown, this, [this] { esvaziar(txtnome2); });
    // Dropping the checker or congregation list cancels a pending Codigo route, as focus elsewhere
    // does.
    connect(txtconferido, &SortedCombo::droppingDown, this, [this] { evento(EventoEnter::FocoOutro); });
    connect(txtnomecomp, &SortedCombo::droppingDown, this, [this] { evento(EventoEnter::FocoOutro); });
    // Limpar lists the whole table again and clears the line through recarregar.
    connect(Command7, &QPushButton::clicked, this, &FrmFiscal::recarregar);
    connect(Command13, &QPushButton::clicked, this, [this] {
        filtrar({fiscal::FiltroCaixa::Historico, txtlochistorico->text()});
    });
    connect(Command8, &QPushButton::clicked, this, &FrmFiscal::filtrarPeriodo);
    connect(Command10, &QPushButton::clicked, this, [this] {
        filtrar({fiscal::FiltroCaixa::Entrada, txtvrinicial->text()});
    });
    connect(Command11, &QPushButton::clicked, this, [this] {
        filtrar({fiscal::FiltroCaixa::Saida, txtvrfinal->text()});
    });
    connect(Command9, &QPushButton::clicked, this, [this] { filtrar({fiscal::FiltroCaixa::OrdemEntrada}); });
    connect(Command12, &QPushButton::clicked, this, [this] { filtrar({fiscal::FiltroCaixa::OrdemSaida}); });
    // A click loads the clicked row into the boxes; clicarGrade ignores rows out of range.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { clicarGrade(i.row()); });
    // The line a key reaches is loaded as a click loads it: "Alterar" and "Excluir" act on the line highlighted.
    loadRowsReachedByKeys(DBGrid1, [this](int linha) { clicarGrade(linha); });

    // Every child present now is filtered, so F3, F4, Enter and the focus tracking reach
    // eventFilter; a widget created after this loop is not filtered.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void FrmFiscal::load()
{
    // The entity labels are copied from the chooser's boxes each time the screen loads.
    lblcodenttxt->setText(screenBoxText("frmentidade", "txtcod"));
    lblentidade->setText(screenBoxText("frmentidade", "txtent"));
    lblcnpj->setText(screenBoxText("frmentidade", "txtcnpj"));
    const QDate hoje = QDate::currentDate();
    txtData->setDate(hoje);
    txtdataconf->setDate(hoje);
    txtdatahora->setDate(hoje);
    // The checker's number is cleared here but the checked date is set to today, so both dates
    // start on the current day.
    for (QLineEdit* e : {txthistorico, txtcod2, txtcodhis, txtcodconferido, txtentrada, txtsaida}) e->clear();
    for (SortedCombo* c : {txtconta, txtdescricao2, txtnomecomp, txtnome2, txtmembro, txtconferido}) c->setEditText({});
    lblobs->hide();
    txtobs->hide();
    // The logged user is kept in hidden boxes and stored with each line.
    txtNome->setText(UsuarioLogado::atual().nome());
    txtcoduser->setText(UsuarioLogado::atual().codigo());
    recarregar();
    // Reset after recarregar, whose focus on the account box can arm the Codigo route, so the
    // first Enter after loading only moves to the next field.
    m_rota = RotaEnter::Nenhuma;
}

void FrmFiscal::mostrarValores(bool entrada, bool saida)
{
    lblentrada->setVisible(entrada);
    txtentrada->setVisible(entrada);
    lblsaida->setVisible(saida);
    txtsaida->setVisible(saida);
}

// Dispatches on the action's text; the bank reconciliation opens modal and the report opens
// modeless.
void FrmFiscal::acao(const QString& botao)
{
    if (botao == "Novo") novo();
    else if (botao == "Salvar") salvar();
    else if (botao == "Excluir") excluir();
    else if (botao == "Alterar") alterar();
    else if (botao == "Imprimir") ScreenRegistry::instance().show("frmrelatoriocaixa", ShowMode::Modeless);
    else if (botao == "Upload SEDE") upload();
    else if (botao == "Conc.Bancária") ScreenRegistry::instance().show("frmconciliacao", ShowMode::Modal);
    else if (botao == "Fechar") close();
    // "Proximo" and "Anterior" do nothing.
}

// Only the line's own boxes are cleared. Date, checker, congregation, sector and observation stay,
// so consecutive lines share them.
void FrmFiscal::limparLinha()
{
    for (QLineEdit* e :
         {txthistorico, txtentrada, txtsaida, txtcodhis, label10, Label12, Label13, Text3, Text4, txttipo, txtcod})
        e->clear();
    for (SortedCombo* c : {txtconta, txtdescricao2, txtnome2, txtmembro}) c->setEditText({});
    LABEL11->clear();
    Label14->clear();
    txtdatahora->setDate(QDate::currentDate());
    // Both amount boxes stay hidden until an account's type says Entrada or Saida.
    mostrarValores(false, false);
}

void FrmFiscal::novo()
{
    m_duvida.forget();
    limparLinha();
    // Limpeza disarms a Codigo route; the focus that follows on the account box can arm it again.
    evento(EventoEnter::Limpeza);
    txtconta->setFocus();
}

void FrmFiscal::recarregar()
{
    // An empty query lists every line.
    Guarded([this] { fiscal::listarCaixa(m_grade, {}); });
    DBGrid1->scrollToTop();
    novo();
}

void FrmFiscal::filtrar(const fiscal::ConsultaCaixa& consulta)
{
    Guarded([&] { fiscal::listarCaixa(m_grade, consulta); });
    // A new listing from its first line: the grid would otherwise keep its place, at the foot of the rows it
    // held, where the scroll bar can go no further to ask for the rest.
    DBGrid1->scrollToTop();
    txtconta->setFocus();
    // Arms the Codigo route, so Enter in the account box picks the account typed there.
    evento(EventoEnter::FocoConta);
}

namespace {
// A period box read day/month/year; invalid when empty or impossible.
QDate dataDoPeriodo(const QLineEdit* caixa)
{
    // displayText includes the mask's '_' placeholders for untyped places; they are removed and
    // the rest trimmed before parsing.
    QString t = caixa->displayText();
    t.remove('_');
    return ptbr::parseDate(t.trimmed());
}
} // namespace

void FrmFiscal::filtrarPeriodo()
{
    const QDate inicio = dataDoPeriodo(dtinicial), fim = dataDoPeriodo(dtfinal);
    // The start is checked before the end; the first invalid date gets the message and the focus,
    // and nothing is listed.
    for (const auto& [data, caixa, texto] :
         {std::tuple{inicio, dtinicial, "Digite a data inicial."}, std::tuple{fim, dtfinal, "Digite a data final."}}) {
        if (!data.isValid()) {
            MsgBox(QString::fromUtf8(texto), Buttons::Ok, Icon::Warning, kAdvertencia);
            caixa->setFocus();
            return;
        }
    }
    filtrar({fiscal::FiltroCaixa::Periodo, {}, inicio, fim});
    // The period boxes are emptied only once a listing has been asked for.
    dtinicial->clear();
    dtfinal->clear();
}

// Text3 gets the two-digit month and Text4 its name: a March date gives "03" and "Março"; an
// invalid date gives two empty texts.
void FrmFiscal::tomarMes()
{
    // A date that names no day names no month either.
    const QDate d = txtData->day();
    Text3->setText(d.isValid() ? QString("%1").arg(d.month(), 2, 10, QChar('0')) : QString());
    Text4->setText(kMeses.value(d.month() - 1));
}

// Snapshot of every box a stored line needs, hidden ones and the entity labels copied from the
// chooser included.
fiscal::LinhaCaixa FrmFiscal::linhaDasCaixas() const
{
    fiscal::LinhaCaixa l;
    l.data = txtData->day();
    l.conta = txtconta->currentText();
    l.historico = txthistorico->text();
    l.entrada = txtentrada->text();
    l.saida = txtsaida->text();
    l.descricao2 = txtdescricao2->currentText();
    l.codcong = txtcod2->text();
    l.congregacao = txtnomecomp->currentText();
    l.usuario = txtNome->text();
    l.datahora = txtdatahora->date();
    l.codhis = txtcodhis->text();
    l.dataconf = txtdataconf->day();
    l.coduser = txtcoduser->text();
    l.codsetor = txtcodsetor->text();
    l.setor = txtsetornome->text();
    l.label10 = label10->text();
    l.label11 = LABEL11->text();
    l.label12 = Label12->text();
    l.codgrupo = Label13->text();
    l.descricaogrupo = Label14->text();
    l.conferido = txtconferido->currentText();
    l.codconferido = txtcodconferido->text();
    l.obs = txtobs->text();
    l.codent = lblcodenttxt->text();
    l.entidade = lblentidade->text();
    l.cnpj = lblcnpj->text();
    return l;
}

bool FrmFiscal::somasSemSinal()
{
    // The account says whether a line takes money in or pays it out; its sum takes no minus.
    return holdsNoNegative(txtentrada) && holdsNoNegative(txtsaida);
}

void FrmFiscal::salvar()
{
    // A line whose outcome was not known is asked about first: stored, the screen goes on as after it; with
    // something changed since, it holds the stored line for Alterar to store the rest.
    const SaveInDoubt::Press prensa = m_duvida.press();
    const LaterChanges depois{[this](const QString& cod) {
                                  // As the save stored it, shown as the grid's click shows it, what was changed
                                  // since on top.
                                  auto r = m_duvida.storedRow(fiscal::kCaixaGravada);
                                  // The row noted at save time is used first. Only without it is
                                  // the line read again by its number, and a number with no line
                                  // ends here once Guarded has reported the error.
                                  if (!r && !Guarded([&] {
                                          r = fiscal::linhaCaixa(cod.toLongLong());
                                          if (!r) throw Error::noCurrentRecord();
                                      }))
                                      return;
                                  mostrarLinha(*r);
                                  m_duvida.heldAsLoaded();
                              },
                              SaveInDoubt::clickToStore("Alterar")};
    // When an earlier doubtful save proves stored, gravada runs as after a normal save; a false
    // result stops this save.
    if (!m_duvida.mayStore([this](const QString&) { gravada(); }, depois)) return;
    // A new line takes a day: a date kept from a line shown, which names none, is no date for it.
    for (DatePicker* d : {txtData, txtdataconf})
        if (d->keptText()) {
            d->setFocus();
            MsgBox(kValidDate, Buttons::Ok, Icon::Warning, kAdvertencia);
            return;
        }
    // A minus sign in either amount stops the save.
    if (!somasSemSinal()) return;
    // The boxes are read only after every check has passed.
    const fiscal::LinhaCaixa l = linhaDasCaixas();
    // A refused line keeps every box as typed.
    if (!Guarded([&] { m_duvida.store([&] { fiscal::lancarLinhaCaixa(l); }); })) return;
    gravada();
}

void FrmFiscal::gravada()
{
    // The observation is hidden again until an account that asks for one is chosen.
    txtobs->clear();
    txtobs->hide();
    lblobs->hide();
    recarregar();
}

// True only when a line was loaded and the picker still keeps exactly the text stored in that
// column.
bool FrmFiscal::comoCarregada(const DatePicker* data, const QSqlRecord& carregada, const char* campo)
{
    return !carregada.isEmpty() && data->keptText() == carregada.value(campo).toString();
}

// The loaded row is returned only while its cod matches the line being changed; otherwise an empty
// record is returned, so nothing older is compared.
QSqlRecord FrmFiscal::mostrada(qint64 cod) const
{
    const QSqlRecord r = loadedRow(this);
    return r.value("cod").toLongLong() == cod ? r : QSqlRecord();
}

qint64 FrmFiscal::linhaCarregada() const
{
    // An empty or non-numeric txtcod reads as 0 and is reported as no current record; callers stop
    // on any value of 0 or less.
    const qint64 cod = txtcod->text().toLongLong();
    if (cod <= 0) TrataErro(Error::noCurrentRecord());
    return cod;
}

void FrmFiscal::alterar()
{
    const qint64 cod = linhaCarregada();
    if (cod <= 0 || !somasSemSinal()) return;
    // Both answers reach recarregar, so a declined change still clears the boxes; only a failure
    // reported by Guarded returns earlier and keeps the boxes as typed.
    if (MsgBox("Confirma esta Alteração?", Buttons::YesNo, Icon::Question, titulo::kVoved) == AnswerYes) {
        fiscal::LinhaCaixa l = linhaDasCaixas();
        // A date that names no day (or none), left as the line showed it, stays as stored.
        const QSqlRecord carregada = mostrada(cod);
        l.dataComoGravada = comoCarregada(txtData, carregada, "data");
        l.dataconfComoGravada = comoCarregada(txtdataconf, carregada, "dataconf");
        // What the grid does not show is written when the user changed it: the payee, who checked the line, the note.
        QList<std::pair<QString, QString>> outros;
        for (const auto& [campo, caixa] : {std::pair{"LABEL10", "label10"}, std::pair{"LABEL11", "LABEL11"},
                                           std::pair{"LABEL12", "Label12"}, std::pair{"conferido", "txtconferido"},
                                           std::pair{"codconferido", "txtcodconferido"}, std::pair{"obs", "txtobs"}})
            if (changeWrites(this, campo, caixa)) outros.append({campo, boxText(findBox(this, caixa))});
        bool feito = false;
        // The row as the grid showed it is passed again with the boxes and the changed extra
        // columns; false means no line had that number.
        if (!Guarded([&] { feito = fiscal::alterarLinhaCaixa(cod, l, mostrada(cod), outros); })) return;
        if (!feito) TrataErro(Error::noCurrentRecord());
        // What the grid showed is no longer the line: a further change compares with nothing older.
        setLoadedRow(this, QSqlRecord());
    }
    recarregar();
}

void FrmFiscal::excluir()
{
    const qint64 cod = linhaCarregada();
    if (cod <= 0) return;
    bool existe = false;
    // A history text not found by historicoExiste beeps, shows a message and deletes nothing.
    if (!Guarded([&] { existe = fiscal::historicoExiste(txthistorico->text()); })) return;
    bool excluido = false;
    if (!existe) {
        QApplication::beep();
        MsgBox("CONTA NÃO CADASTRADA");
    } else if (MsgBox("Deseja Excluir este Lançamento!!!", Buttons::YesNo, Icon::Question, titulo::kVoved) ==
               AnswerYes) {
        excluido = true;
        bool feito = false;
        // A false result without an exception is reported as no current record; a thrown error has
        // already been shown by Guarded.
        if (Guarded([&] { feito = fiscal::excluirLinhaCaixa(cod, mostrada(cod)); }) && !feito)
            TrataErro(Error::noCurrentRecord());
        // The congregation is cleared only after a confirmed deletion.
        txtcod2->clear();
        txtnomecomp->setEditText({});
    }
    // The table is listed again in all three cases: unknown history, No, and deletion.
    recarregar();
    raise();
    if (excluido) txtData->setFocus();
    // Reset after recarregar, whose focus on the account box can arm the Codigo route.
    m_rota = RotaEnter::Nenhuma;
}

void FrmFiscal::upload()
{
    // The sector comes from the chooser's hidden box and must exist in the data file before
    // anything is exported.
    const QString setor = screenBoxText("frmentidade", "txtsetor");
    bool valido = false;
    if (!Guarded([&] { valido = fiscal::setorExiste(setor); })) return;
    if (!valido) {
        MsgBox("Selecione seu Setor.", Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    }
    int total = 0;
    // The file is named after the sector: sector "12" gives "c:\orvela\12.txt" before
    // mapLegacyPath.
    if (!Guarded([&] { total = fiscal::exportarCaixa(mapLegacyPath("c:\\orvela\\" + setor + ".txt")); })) return;
    MsgBox("Total de Registros Exportados : " + QString::number(total) +
           " VERIFIQUE SUA CONEXÃO COM A INTERNT ANTES DE ENVIAR OS DADOS ");
    // The transfer screen opens only when it is registered.
    if (ScreenRegistry::instance().has("frmFTP")) ScreenRegistry::instance().show("frmFTP", ShowMode::Modal);
}

void FrmFiscal::aplicarConta(const QString& codigo, const QString& tipo, bool porDescricao)
{
    // The chooser's window closes; its boxes stay readable.
    if (QWidget* e = ScreenRegistry::instance().loaded("frmentidade")) e->hide();
    // An account that asks for an observation shows the observation box and arms the Congregacao
    // route. Chosen by description, it also shows only the Saida amount; chosen by code, the
    // amount boxes are left as they were.
    if (pedeObservacao(codigo)) {
        MsgBox("DESCREVA A OBSERVAÇÃO", Buttons::Ok, Icon::Warning, kAdvertencia);
        lblobs->show();
        txtobs->show();
        txtobs->setFocus();
        evento(EventoEnter::ContaObservacao);
        if (porDescricao) mostrarValores(false, true);
        return;
    }
    // Any other type leaves the amount boxes as they were.
    if (tipo == "Entrada") mostrarValores(true, false);
    else if (tipo == "Saida") mostrarValores(false, true);
}

void FrmFiscal::escolherConta(bool porDescricao)
{
    // A missing account throws inside Guarded and keeps the former boxes; aplicarConta below still
    // runs with the former account.
    Guarded([&] {
        const auto c = porDescricao ? fiscal::contaPorDescricao(txtdescricao2->currentText())
                                    : fiscal::contaPorCodigo(txtconta->currentText());
        // No such account: the former one stays.
        if (!c) throw Error::noCurrentRecord();
        txtconta->setEditText(c->codigo);
        txtdescricao2->setEditText(c->descricao);
        txttipo->setText(c->tipo);
        Label13->setText(c->codgrupo);
        Label14->setText(c->descricaogrupo);
    });
    aplicarConta(txtconta->currentText(), txttipo->text(), porDescricao);
}

void FrmFiscal::escolherContaPorCodigo() { escolherConta(false); }
void FrmFiscal::escolherContaPorDescricao() { escolherConta(true); }

void FrmFiscal::escolherCongregacao()
{
    // Also fills the congregation's sector boxes; the Obreiro route is armed only when the
    // congregation is found.
    Guarded([this] {
        const auto c = fiscal::congregacaoPorNome(txtnomecomp->currentText());
        if (!c) throw Error::noCurrentRecord();
        txtcod2->setText(c->cod);
        txtnomecomp->setEditText(c->nome);
        txtcodsetor->setText(c->setor);
        txtsetornome->setText(c->setornome);
        evento(EventoEnter::CongregacaoEscolhida);
    });
}

namespace {

// The payee of a line: whichever person list was picked last.
void favorecido(FrmFiscal* f, SortedCombo* lista, const QString& tabela, const QString& campo, const QString& tipo)
{
    Guarded([&] {
        const auto p = fiscal::pessoaPorNome(tabela, campo, lista->currentText());
        if (!p) throw Error::noCurrentRecord();
        // The supplier list keeps its typed text; the other lists take the stored name.
        if (lista != f->txtforn) lista->setEditText(p->nome);
        f->label10->setText(p->nome);
        f->LABEL11->setText(p->numero);
        // Label12 gets the code fiscal::codigoFavorecido builds from the type ("11" minister, "13"
        // member, "14" supplier) and the record number.
        f->Label12->setText(fiscal::codigoFavorecido(tipo, p->numero));
    });
}

} // namespace

void FrmFiscal::escolherObreiro() { favorecido(this, txtnome2, "obreiros", "Ficha", "11"); }
void FrmFiscal::escolherMembro() { favorecido(this, txtmembro, "membros", "Ficha", "13"); }

void FrmFiscal::escolherFornecedor()
{
    // Only a chosen supplier sends the focus on to the history box.
    favorecido(this, txtforn, "fornecedor", "COD", "14");
    txthistorico->setFocus();
}

void FrmFiscal::escolherConferido()
{
    Guarded([this] {
        // The checker is looked up among the ministers by name; the record number goes to
        // txtcodconferido.
        const auto p = fiscal::pessoaPorNome("obreiros", "Ficha", txtconferido->currentText());
        if (!p) throw Error::noCurrentRecord();
        txtconferido->setEditText(p->nome);
        txtcodconferido->setText(p->numero);
    });
}

void FrmFiscal::clicarGrade(int linha)
{
    // Rows outside the listed range, such as -1, are ignored.
    if (linha < 0 || linha >= m_grade->rowCount()) return;
    mostrarLinha(m_grade->listedRow(linha));
}

void FrmFiscal::mostrarLinha(const QSqlRecord& r)
{
    // A column missing from the record gives an invalid value, read as an empty string.
    auto v = [&](const char* campo) { return r.value(QString::fromLatin1(campo)).toString(); };
    txtcod->setText(v("cod"));
    // The dates take the stored text as it is, so comoCarregada can later tell whether the user
    // left it alone.
    txtData->setStoredText(v("data"));
    txtconta->setEditText(v("conta"));
    txthistorico->setText(v("historico"));
    txtentrada->setText(v("entrada"));
    txtsaida->setText(v("saida"));
    txtdescricao2->setEditText(v("descricao2"));
    txtcod2->setText(v("codcongtxt"));
    txtnomecomp->setEditText(v("congregacao"));
    txtcodhis->setText(v("codhis"));
    txtdataconf->setStoredText(v("dataconf"));
    Label14->setText(v("DESCRICAOGRUPO"));
    // What the other boxes hold is not this line's: a change writes them only when the user changes them.
    setLoadedRow(this, r,
                 {{"data", "txtData"},
                  {"conta", "txtconta"},
                  {"historico", "txthistorico"},
                  {"entrada", "txtentrada"},
                  {"saida", "txtsaida"},
                  {"descricao2", "txtdescricao2"},
                  {"codcongtxt", "txtcod2"},
                  {"congregacao", "txtnomecomp"},
                  {"codhis", "txtcodhis"},
                  {"dataconf", "txtdataconf"},
                  {"DESCRICAOGRUPO", "Label14"}});
}

// The Codigo route picks the account and then moves to the congregation, except for an observation
// account, where aplicarConta has already focused the observation. With no route armed, Enter
// moves to the next field.
void FrmFiscal::enter()
{
    switch (m_rota) {
    case RotaEnter::Codigo:
        escolherContaPorCodigo();
        if (!pedeObservacao(txtconta->currentText())) txtnomecomp->setFocus();
        break;
    case RotaEnter::Congregacao: txtnomecomp->setFocus(); break;
    case RotaEnter::Obreiro: txtnome2->setFocus(); break;
    case RotaEnter::Membro: txtmembro->setFocus(); break;
    case RotaEnter::Favorecido: label10->setFocus(); break;
    case RotaEnter::Nenhuma: focusNextField(this); break;
    }
}

bool FrmFiscal::eventFilter(QObject* o, QEvent* e)
{
    // Keys of this window only: an open list's popup keeps its own Enter.
    const bool aqui = o->isWidgetType() && static_cast<QWidget*>(o)->window() == this;
    if (e->type() == QEvent::KeyPress && aqui) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // F3 saves from any box of the window; F4 opens the chart of accounts screen.
        if (k == Qt::Key_F3) {
            salvar();
            return true;
        }
        if (k == Qt::Key_F4) {
            ScreenRegistry::instance().show("FRMPLANOCONTASFISCAL", ShowMode::Modeless);
            return true;
        }
        // Enter inside the grid is left to the grid.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o != DBGrid1) {
            enter();
            return true;
        }
    } else if ((e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) &&
               (o == txtentrada || o == txtsaida)) {
        // Whoever shows or hides an amount box (the account picker too) shows or hides its caption.
        (o == txtentrada ? lblentrada : lblsaida)->setVisible(e->type() == QEvent::ShowToParent);
    } else if (e->type() == QEvent::FocusIn) {
        // Each focus change reports its event, so the Enter route follows the field the user is
        // in.
        if (o == txtconta) evento(EventoEnter::FocoConta);
        else if (o == txtnome2) evento(EventoEnter::FocoObreiro);
        else if (o == txtmembro) evento(EventoEnter::FocoMembro);
        else if (o == txtnomecomp) evento(EventoEnter::FocoCongregacao);
        else if (o == txthistorico) evento(EventoEnter::FocoHistorico);
        else if (o == label10) evento(EventoEnter::FocoFavorecido);
        else if (o == txtData || o == txtdataconf || o == txtconferido || o == txtobs || o == txtentrada ||
                 o == txtsaida)
            evento(EventoEnter::FocoOutro);
        // The month boxes are worked out again from txtData whenever the account, description or
        // an amount box gains focus.
        if (o == txtconta || o == txtdescricao2 || o == txtentrada || o == txtsaida) tomarMes();
    }
    // Events not consumed above go on to Screen's own filter.
    return Screen::eventFilter(o, e);
}

} // namespace orv
