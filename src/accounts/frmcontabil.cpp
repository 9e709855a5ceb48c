/*
 * Builds the two accounting-entry screens, one for each row of kTelas; the rows differ only in
 * name, title, the table the entry is stored in and which account block sits on top. Each side of
 * the entry, debit and credit, is a Lado: a code list and a description list over the accounting
 * chart, plus three labels. Choosing from either list, or leaving it with new text, runs escolher,
 * which fills the whole side from one lookup. salvar first settles any entry whose outcome is in
 * doubt, then checks the amount, reserves the next number, asks for confirmation and stores the
 * entry. On success it clears the screen through limpar, which also drops the doubt that m_duvida
 * holds.
 */
#include "accounts/frmcontabil.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/entradarecibo.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/standins.h"
#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {
namespace {

// The first row shows the debit block on top and stores in "caixacont"; the second shows the
// credit block on top and stores in "caixacont2".
const ConfiguracaoContabil kTelas[] = {
    {"frmcontabil", " Lançamentos Contábeis Saída", "caixacont", false},
    {"frmcontabil2", " Lançamentos Contábeis Entrada", "caixacont2", true},
};

// Runs once during static initialisation and registers one factory per row. Each factory captures
// its row by value, so it still builds its screen from its own configuration after the loop has
// ended; the bool exists only so the loop can run at namespace scope.
const bool kRegistradas = [] {
    for (const ConfiguracaoContabil& c : kTelas)
        ScreenRegistry::add(c.nome, [c] { return static_cast<QWidget*>(new FrmContabil(c)); });
    return true;
}();

const QString kCodigoRecusado = QStringLiteral(
    "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente ou se preferir "
    "cancele a operação");

// Every chart list shows one field of "planocontascontabil" unsorted, loads its items when dropped
// down and sends read errors to TrataErro.
SortedCombo* listaDoPlano(QWidget* parent, const char* nome, const char* campo)
{
    auto* c = named<SortedCombo>(nome, parent);
    c->setSorted(false);
    c->setSource({DataFile::Main, "planocontascontabil", campo}, SortedCombo::OnDropDown);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

} // namespace

FrmContabil::FrmContabil(const ConfiguracaoContabil& c) : Screen(c.nome, c.titulo), m_config(c)
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    // The keys are added in this order. The handler below acts only on Novo, Salvar and Fechar, so
    // the browsing and editing keys are disabled from the start: the screen only adds entries.
    const std::pair<const char*, const char*> chaves[] = {
        {"Novo", "Novo"},       {"Salvar", "Salvar"},   {"Proximo", "Proxima "},  {"Anterior", "Anterior"},
        {"Excluir", "Excluir"}, {"Alterar", "Alterar"}, {"Imprimir", "Imprimir"}, {"Fechar", "Fechar"}};
    for (const auto& [k, dica] : chaves) Toolbar1->addKey(k, dica);
    for (const char* k : {"Proximo", "Anterior", "Excluir", "Alterar", "Imprimir"})
        Toolbar1->action(k)->setEnabled(false);
    connect(Toolbar1, &KeyToolbar::buttonClick, this, [this](const QString& k) {
        if (k == "Novo") novo();
        else if (k == "Salvar") salvar();
        else if (k == "Fechar") close();
    });
    outer->addWidget(Toolbar1);

    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    txtnlanc = named<QLineEdit>("txtnlanc", frame);
    // The number the save gives the entry: shown, never typed.
    txtnlanc->setReadOnly(true);
    txtData = named<QDateEdit>("txtData", frame);
    txtData->setCalendarPopup(true);
    txtData->setDisplayFormat("dd/MM/yyyy");
    txtconta = listaDoPlano(frame, "txtconta", "cred");
    txtdescricao2 = listaDoPlano(frame, "txtdescricao2", "Descricao");
    Combo1 = listaDoPlano(frame, "Combo1", "cred");
    Combo2 = listaDoPlano(frame, "Combo2", "Descricao");
    const auto rotulo = [frame](const char* nome) { return named<ElidedLabel>(nome, frame); };
    Label10 = rotulo("Label10");
    Label14 = rotulo("Label14");
    Label8 = rotulo("Label8");
    Label11 = rotulo("Label11");
    Label3 = rotulo("Label3");
    Label9 = rotulo("Label9");
    txthistorico = named<QLineEdit>("txthistorico", frame);
    txtentrada = named<QLineEdit>("txtentrada", frame);
    setContent(txtentrada, Content::Amount);
    txtnome = named<QLineEdit>("txtnome", frame);
    txtcoduser = named<QLineEdit>("txtcoduser", frame);
    txtdatahora = named<QDateTimeEdit>("txtdatahora", frame);
    for (QWidget* w : std::initializer_list<QWidget*>{txtnome, txtcoduser, txtdatahora}) w->hide();
    // The chart's descriptions are long, its codes short.
    for (SortedCombo* d : {txtdescricao2, Combo2}) setContent(d, Content::Name);
    // The two lido texts start empty, so the first time a box is left with text in it, that text
    // is looked up.
    m_debito = {txtconta, txtdescricao2, Label10, Label14, Label8, {}, {}};
    m_credito = {Combo1, Combo2, Label11, Label3, Label9, {}, {}};

    Rows rows(frame);
    rows.pairs({{"N.Lanç......:", txtnlanc}}).pairs({{"Data..........:", txtData}});
    // A side takes two rows: its caption, code list and description list, then its account number,
    // family and family code labels.
    const auto bloco = [&rows](const QString& rotuloBloco, const Lado& l) {
        rows.pairs({{rotuloBloco, l.codigo}, {l.descricao}}).pairs({{l.conta}, {l.familia}, {l.codfamilia}});
    };
    if (c.creditoEmCima) {
        bloco("Conta Crédito :", m_credito);
        bloco("Conta Dédito :", m_debito);
    } else {
        bloco("Conta Dédito :", m_debito);
        bloco("Conta Crédito :", m_credito);
    }
    rows.wide({{"Histórico :", txthistorico}}).pairs({{"Valor.........:", txtentrada}});
    rows.finish();
    // The same field order on both screens, whichever block is on top.
    const QWidget* ordem[] = {txtnlanc, txtData, txtconta, txtdescricao2, Combo1, Combo2, txthistorico, txtentrada};
    // Links each field to the next: i = 1 links txtnlanc to txtData, and the last step, i = 7,
    // links txthistorico to txtentrada.
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(ordem[i - 1]), const_cast<QWidget*>(ordem[i]));

    // Both boxes of both sides get the same two connections. The lambdas keep pointers to m_debito
    // and m_credito, which live as long as the screen.
    for (Lado* lado : {&m_debito, &m_credito}) {
        for (bool porCodigo : {true, false}) {
            SortedCombo* box = porCodigo ? lado->codigo : lado->descricao;
            connect(box, &QComboBox::activated, this,
                    [this, lado, porCodigo, box](int i) { escolher(*lado, porCodigo, box->itemText(i)); });
            // A typed code or description is looked up when the box is left; the save's own
            // stand-ins for an empty box are not.
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, lado, porCodigo, box] {
                const QString t = box->currentText();
                const QString& lido = porCodigo ? lado->lidoCodigo : lado->lidoDescricao;
                // A text equal to lido is what the last lookup wrote, so leaving a box that was
                // not changed does not query the chart again.
                if (!t.isEmpty() && t != lido && t != ptbr::kEmptyText && t != "0") escolher(*lado, porCodigo, t);
            });
        }
    }

    installEnterAsTab(this);
    // F3 saves just as the Salvar key does; F4 opens the chart screen.
    income::teclaFaz(this, Qt::Key_F3, [this] { salvar(); });
    income::teclaAbre(this, Qt::Key_F4, "frmplanodecontas");

    // An entry starts dated today and stamped with the logged-in user and the current time. The
    // amount starts at "0,00", which the leave handler also treats as not worth looking up.
    txtData->setDate(QDate::currentDate());
    txtnome->setText(UsuarioLogado::atual().nome());
    txtcoduser->setText(UsuarioLogado::atual().codigo());
    txtdatahora->setDateTime(QDateTime::currentDateTime());
    txtentrada->setText("0,00");
    // What an entry stores: every box the user fills.
    m_duvida.watch([this] { return shownOn(this); });
    resize(420, 340);
    // Where Novo starts an entry: its debit account.
    txtconta->setFocus();
}

// The typed text becomes lido before the lookup. If the chart has nothing for it, the lambda
// throws before any box changes, and leaving the box again with the same text does not repeat the
// failed lookup.
void FrmContabil::escolher(Lado& lado, bool porCodigo, const QString& texto)
{
    (porCodigo ? lado.lidoCodigo : lado.lidoDescricao) = texto;
    Guarded([&] {
        const auto c = porCodigo ? accounts::contaContabilPorCodigo(texto) : accounts::contaContabilPorDescricao(texto);
        if (!c) throw Error::noCurrentRecord();
        lado.codigo->setEditText(c->cred);
        lado.descricao->setEditText(c->descricao);
        lado.conta->setText(c->conta);
        lado.familia->setText(c->familia);
        lado.codfamilia->setText(c->codfamilia);
        // lido now holds what the boxes show, so the editingFinished handler leaves the filled
        // side alone.
        lado.lidoCodigo = c->cred;
        lado.lidoDescricao = c->descricao;
    });
}

// The pending in-doubt entry is dropped before the boxes are cleared. Unlike the constructor,
// limpar leaves the amount empty rather than "0,00".
void FrmContabil::limpar()
{
    m_duvida.forget();
    txtnlanc->clear();
    for (SortedCombo* c : {txtconta, txtdescricao2, Combo1, Combo2}) c->setEditText({});
    for (QLabel* l : {Label10, Label14, Label8, Label11, Label3, Label9}) l->clear();
    txthistorico->clear();
    txtentrada->clear();
    // With lido reset, choosing the same account again for the next entry is looked up afresh.
    for (Lado* lado : {&m_debito, &m_credito}) lado->lidoCodigo = lado->lidoDescricao = QString();
    // The next entry gets its own time stamp rather than the screen's opening time.
    txtdatahora->setDateTime(QDateTime::currentDateTime());
    txtconta->setFocus();
}

void FrmContabil::novo() { limpar(); }

void FrmContabil::salvar()
{
    // An entry whose outcome was not known is asked about first: stored, the screen goes on as after it. With
    // something changed since, the screen keeps it under the stored entry's number: an entry is never changed,
    // so what was changed can only be stored as another entry.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!m_duvida.mayStore([this](const QString&) { limpar(); },
                           {[this](const QString& numero) { txtnlanc->setText(numero); },
                            "esta tela não altera um lançamento gravado; para gravar o que está na tela como um novo "
                            "lançamento, clique em Salvar.",
                            true}))
        return;
    // An amount no one can read would break the day's totals; one below zero would turn the entry
    // round (its direction is the debit and credit accounts').
    if (!holdsAmount(txtentrada, true)) return;
    // The number is reserved before the question so the question can name it. If reading it fails,
    // nothing is asked and nothing is stored.
    qint64 numero = 0;
    if (!Guarded([&] { numero = accounts::proximoLancamentoContabil(m_config.tabela); })) return;
    txtnlanc->setText(accounts::codigoLancamentoContabil(numero));
    if (MsgBox("Confirma Inclusão do Lançamento " + txtnlanc->text() + " ?", Buttons::YesNo, Icon::None,
               titulo::kVoved) != AnswerYes) {
        // After a No, txtnlanc still shows the reserved number; the next save reserves a new
        // number anyway.
        MsgBox("Inclusão cancelada", Buttons::Ok, Icon::Information, titulo::kVoved);
        return;
    }
    // The stand-ins of empty boxes are stored; a save that stores nothing takes them back.
    StandIns vazios;
    vazios.fill({txtconta, txtdescricao2, Combo2, txthistorico}, ptbr::kEmptyText);
    vazios.fill(Combo1, "0");
    vazios.fill(txtentrada, "0,00");
    accounts::LancamentoContabil l;
    l.data = txtData->date();
    // The account number, family and family code of each side come from the labels that escolher
    // filled; the code and description come from the lists as they are shown.
    l.contadebito = Label10->text();
    l.contadebitodesc = txtdescricao2->currentText();
    l.contadebitored = txtconta->currentText();
    l.familiadebito = Label14->text();
    l.codfamiliadebito = Label8->text();
    l.contacredito = Label11->text();
    l.contacreditodesc = Combo2->currentText();
    l.contacreditored = Combo1->currentText();
    l.familiacredito = Label3->text();
    l.codfamiliacredito = Label9->text();
    l.valor = txtentrada->text();
    l.historico = txthistorico->text();
    l.usuario = txtnome->text();
    l.codusuario = txtcoduser->text();
    l.datausuario = txtdatahora->dateTime();
    // The number the user confirmed, kept so sayNumberSaved can compare it with the number the
    // store actually returned.
    const QString perguntado = txtnlanc->text();
    try {
        // store runs the write under m_duvida, which sets numero to the number the table gave the
        // entry.
        m_duvida.store([&] { numero = accounts::salvarLancamentoContabil(m_config.tabela, l); });
    } catch (const Error& e) {
        vazios.takeBack();
        if (e.isRefusedWrite()) {
            MsgBox(kCodigoRecusado, Buttons::Ok, Icon::Information, titulo::kOrvela);
            txtnlanc->clear();
            txtnlanc->setFocus();
        } else {
            TrataErro(e);
        }
        return;
    }
    vazios.keep();
    sayNumberSaved(perguntado, accounts::codigoLancamentoContabil(numero),
                   {.row = "este lançamento", .noun = "Lançamento", .feminine = false}, titulo::kVoved);
    limpar();
}

} // namespace orv
