// The registration desk: its form and boxes (the participant, the package lines, the totals and payment terms, the
// count of registrations, the buttons and keys). Its save and change, its notices, and its certificate and slips are
// in the files beside it.
#include "school/blocoinscricao.h"
#include "common/shared.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/asstored.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include "platform/ui/savenotice.h"
#include "school/inscricaocomum.h"
#include "school/parcelas.h"
#include "school/mesadelinhas.h"
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <utility>

namespace orv {

using inscricao::CampoCarregado;
using inscricao::kBoleto;
using inscricao::kCarregados;
using inscricao::kCupom;
using inscricao::kNumeroDoBoleto;
using inscricao::kZeb;
using inscricao::semQuantia;

namespace {

// Builds a sorted list filled from one column of a School table, and reports any error through
// TrataErro. It reloads its source when it drops down and when it gains focus, and it starts with
// nothing selected, so no stored value shows until the clerk picks one.
SortedCombo* listaDaTabela(const QString& nome, const QString& tabela, const QString& campo, QWidget* pai)
{
    const LookupSource fonte{DataFile::School, tabela, campo};
    auto* c = tableList(pai, nome, fonte, true, [](const Error& e) { TrataErro(e); });
    c->setSource(fonte, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    c->setCurrentIndex(-1);
    return c;
}

// True when focus moved because a window became active or inactive, or because a popup opened or
// closed. eventFilter uses it to ignore focus changes that the clerk did not cause.
bool trocaDeJanela(const QFocusEvent* e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

} // namespace

// There are two SaveInDoubt watchers for slips, one per installment slip, indexed by parcela minus
// one.
BlocoInscricao::BlocoInscricao(QWidget* tela)
    : QObject(tela), m_tela(tela),
      m_inscricaoIncerta(kCupom, kZeb), m_boletoIncerto{SaveInDoubt(kNumeroDoBoleto, kBoleto),
                                                        SaveInDoubt(kNumeroDoBoleto, kBoleto)}
{
    Frame1 = named<QGroupBox>("Frame1", tela);
    fraPacotes = named<QGroupBox>("fraPacotes", tela);
    fraTotais = named<QGroupBox>("fraTotais", tela);
    fraBotoes = named<QGroupBox>("fraBotoes", tela);
    // The mesa must exist before montarTotais, which places mesa->txtTotal in the totals rows, and
    // before the package rows below.
    mesa = new MesaDeLinhas(tela, {});
    montarParticipante();
    montarTotais();
    montarBotoes();

    // The package lines.
    Rows linhas(fraPacotes);
    // The package list on a row of its own, wide enough for the packages' names.
    linhas.wide({{"Selecione Pacote e tecle ENTER:", mesa->txtdescricao}, mesa->cmdCadItem});
    linhas.wide({{"Quant. :", mesa->txtquantidade},
                 {"Valor Unitario:", mesa->txtpreco},
                 {"Estoque:", mesa->txtestoque1},
                 mesa->txtestoque,
                 mesa->txtcustocupom});
    linhas.wide({mesa->Label14, mesa->Image3});
    linhas.grid()->addWidget(mesa->grdItens, linhas.row(), 0, 1, -1);
    // The product id box is moved into the package frame without a place in any row.
    mesa->txtprodutoID->setParent(fraPacotes);

    // Each change of the package total recomputes the balance as the total minus the down payment.
    connect(mesa, &MesaDeLinhas::totalMudou, this, &BlocoInscricao::mostrarSaldo);
    // Confirming a package line sends the clerk to the down payment, whose FocusIn in eventFilter
    // clears it unless it was just refused.
    connect(mesa, &MesaDeLinhas::linhaConfirmada, this, [this] { txtsinal->setFocus(); });

    // Ticks every second to refresh LBLHora. It is started by carregar.
    relogio = new QTimer(this);
    relogio->setInterval(1000);
    connect(relogio, &QTimer::timeout, this, [this] { LBLHora->setText(QTime::currentTime().toString("hh:mm:ss")); });

    // What each save stores: the registration's boxes and lines (not a line still being entered); a slip's
    // payer, date and value.
    m_inscricaoIncerta.watch([this] {
        // Covers every box shown in the participant frame, the totals frame except the read-only
        // registration number, and the package grid without the boxes used for entering a line.
        return shownOn(Frame1) + shownOn(fraTotais, {}, {txtnumeroreg}) +
               shownOn(fraPacotes, {mesa->grdItens},
                       {mesa->txtdescricao, mesa->txtquantidade, mesa->txtpreco, mesa->txtestoque1, mesa->txtestoque,
                        mesa->txtcustocupom});
    });
    // Slip 1 is watched by m_boletoIncerto[0] and slip 2 by m_boletoIncerto[1], each through
    // dadosDoBoleto with its own number.
    for (int parcela : {1, 2}) m_boletoIncerto[parcela - 1].watch([this, parcela] { return dadosDoBoleto(parcela); });
}

void BlocoInscricao::montarParticipante()
{
    QWidget* f = Frame1;
    txtnome = listaDaTabela("txtnome", "itens1", "cliente", f);
    txtsexo = caixaDeLista("txtsexo", {"Fem", "Masc"}, f);
    txtnascimento = named<MaskedBox>("txtnascimento", "##/##/####", f);
    TXTPROFISSAO = named<QLineEdit>("TXTPROFISSAO", f);
    txtcargo = listaDaTabela("txtcargo", "registro", "registro", f);
    txtregnum = named<QLineEdit>("txtregnum", f);
    txtcpf = named<QLineEdit>("txtcpf", f);
    txtrg = named<QLineEdit>("txtrg", f);
    txtendereco = named<QLineEdit>("txtendereco", f);
    txtcep = named<QLineEdit>("txtcep", f);
    txtcidade = named<QLineEdit>("txtcidade", f);
    txtbairro = named<QLineEdit>("txtbairro", f);
    TXTUF = named<QLineEdit>("TXTUF", f);
    txtemail = named<QLineEdit>("txtemail", f);
    txttelefone = named<QLineEdit>("txttelefone", f);
    txtigreja = named<QLineEdit>("txtigreja", f);
    txtdirige = caixaDeLista("txtdirige", {"NÃO", "SIM"}, f);
    txtcongregacao = named<QLineEdit>("txtcongregacao", f);
    txtcaravana = listaDaTabela("txtcaravana", "opcoes", "nome", f);
    // The fixed NÃO and SIM answers sit among the table's options. The index is reset afterwards
    // so that the box still opens empty.
    txtcaravana->addSorted("NÃO");
    txtcaravana->addSorted("SIM");
    txtcaravana->setCurrentIndex(-1);
    txtcaravanacod = named<QLineEdit>("txtcaravanacod", f);
    txtqual = listaDaTabela("txtqual", "fornecedor", "nome", f);
    txtdata3 = caixaDeData("txtdata3", f);
    txtdata2 = caixaDeData("txtdata2", f);
    txtData = named<QLineEdit>("txtData", f);
    txtnorcamento = named<QLineEdit>("txtnorcamento", f);
    // These four boxes hold names, so they take the name content rule, while the rest keep their
    // default rule.
    for (QWidget* nome : std::initializer_list<QWidget*>{txtnome, txtigreja, txtcongregacao, txtqual})
        setContent(nome, Content::Name);

    Rows r(f);
    // Lines a little closer, so that the whole desk still fits a 1366 x 768 screen.
    r.grid()->setVerticalSpacing(3);
    r.pairs({{"NOME..............:", txtnome}, {"SEXO:", txtsexo}});
    r.pairs({{"NASCIMENTO:", txtnascimento}, {"PROFISSAO:", TXTPROFISSAO}});
    r.pairs({{"CARGO:", txtcargo}, txtregnum});
    r.pairs({{"CPF..................:", txtcpf}, {"RG......:", txtrg}});
    r.pairs({{"END.................:", txtendereco}, {"CEP..................:", txtcep}});
    r.pairs({{"CIDADE.........:", txtcidade}, {"BAIRRO.:", txtbairro}});
    r.pairs({{"UF.:", TXTUF}, {"E-MAIL.............:", txtemail}});
    // The church's and the congregation's names stand in the first column, which has room for a name.
    r.pairs({{"FONE.....:", txttelefone}});
    r.pairs({{"IGREJA............:", txtigreja}, {"DIR. CONGREGAÇÃO..:", txtdirige}});
    r.pairs({{"CONGREGAÇÃO..:", txtcongregacao}});
    r.pairs({{"C/ CARAVANA:", txtcaravana}, txtcaravanacod});
    r.pairs({{"QUAL............:", txtqual}});
    r.pairs({{"Entrega :", txtdata3}, {"Pedido :", txtnorcamento}});
    r.pairs({{"Data :", txtData}, txtdata2});
    // These boxes stay in the grid but are hidden. carregar still fills the dates and the day's
    // text, and CarregaTotalFichas filters by txtnorcamento.
    for (QWidget* w : {static_cast<QWidget*>(txtdata3), static_cast<QWidget*>(txtdata2), static_cast<QWidget*>(txtData),
                       static_cast<QWidget*>(txtnorcamento)})
        w->hide();

    // Connected to activated, which only a user choice fires, so that setEditText calls from
    // loading do not start another load.
    connect(txtnome, &QComboBox::activated, this, [this](int i) { carregarPorNome(txtnome->itemText(i)); });
    // codigoDoCargo may find no code. In that case, both the rank text and txtregnum stay as they
    // were.
    connect(txtcargo, &QComboBox::activated, this, [this](int i) {
        // A rank that cannot be read leaves the code as it was, without a message.
        try {
            const QString cargo = txtcargo->itemText(i);
            if (const auto cod = escola::codigoDoCargo(cargo)) {
                txtcargo->setEditText(cargo);
                txtregnum->setText(*cod);
            }
        } catch (const Error&) {
        }
    });
    connect(txtcaravana, &QComboBox::activated, this, [this] { escolherOpcao(txtcaravana, txtcaravanacod); });
    // Throwing inside Guarded sends an unknown group to its error handling. The chosen text stays
    // in the box.
    connect(txtqual, &QComboBox::activated, this, [this](int i) {
        const QString nome = txtqual->itemText(i);
        Guarded([&] {
            if (!escola::grupoExiste(nome)) throw Error::noCurrentRecord();
        });
    });
    // The CPF box checks that a rank was chosen, the CEP box reacts to a click, and the group list
    // opens on a double click.
    txtcpf->installEventFilter(this);
    txtcep->installEventFilter(this);
    txtqual->installEventFilter(this);
    // When the list is editable, mouse events reach its line edit rather than the combo itself, so
    // the filter is installed on both.
    if (txtqual->lineEdit()) txtqual->lineEdit()->installEventFilter(this);
}

void BlocoInscricao::montarTotais()
{
    QWidget* f = fraTotais;
    txtsinal = named<QLineEdit>("txtsinal", f);
    txtsaldo = named<QLineEdit>("txtsaldo", f);
    txtorcamento = named<QLineEdit>("txtorcamento", f);
    txtpagamento =
        caixaDeLista("txtpagamento", {"A Receber", "Boleto", "Cheque Pre", "Deposito Bancario", "Dinheiro"}, f);
    txtnumeroparcelas = caixaDeLista("txtnumeroparcelas", {"1", "2", "3"}, f);
    txtdatacon = named<MaskedBox>("txtdatacon", "##/##/####", f);
    txtvrmensal = named<QLineEdit>("txtvrmensal", f);
    txtavista = named<QLineEdit>("txtavista", f);
    txt1pag = named<MaskedBox>("txt1pag", "##/##/####", f);
    txt2pag = named<MaskedBox>("txt2pag", "##/##/####", f);
    txt3pag = named<MaskedBox>("txt3pag", "##/##/####", f);
    txtmaterial = listaDaTabela("txtmaterial", "opcoes", "nome", f);
    txtmaterial->addSorted("NÃO");
    txtmaterial->addSorted("SIM");
    txtmaterial->setCurrentIndex(-1);
    txtmaterialcod = named<QLineEdit>("txtmaterialcod", f);
    txtobs = named<QLineEdit>("txtobs", f);
    txtrecebido = named<QLineEdit>("txtrecebido", f);
    txttroco = named<QLineEdit>("txttroco", f);
    Grade2 = named<QTableWidget>("Grade2", f);
    Grade2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade2->verticalHeader()->hide();
    Grade2->setMaximumHeight(120);
    Label12 = named<QLabel>("Label12", f);
    LBLHora = named<QLabel>("LBLHora", f);
    Label13 = named<QLabel>("Label13", "F1 - Ajuda", f);
    cmdcalcula = named<QPushButton>("cmdcalcula", "Calcular", f);
    cmd1parc = named<QPushButton>("cmd1parc", "1ª Parc. Boleto", f);
    cmd2parc = named<QPushButton>("cmd2parc", "2ª Parc. Boleto", f);
    txtvrbo1 = named<QLineEdit>("txtvrbo1", f);
    txtvrbo2 = named<QLineEdit>("txtvrbo2", f);
    txtvrbo12 = named<QLineEdit>("txtvrbo12", f);
    for (QLineEdit* b :
         {txtsinal, txtsaldo, txtvrmensal, txtavista, txtrecebido, txttroco, txtvrbo1, txtvrbo2, txtvrbo12})
        setContent(b, Content::Amount);
    txtdia = named<QLineEdit>("txtdia", f);
    txtmes2 = named<QLineEdit>("txtmes2", f);
    txtano = named<QLineEdit>("txtano", f);
    // Hidden, and starts at "00".
    txtpar = named<QLineEdit>("txtpar", "00", f);
    txtnumeroreg = named<QLineEdit>("txtnumeroreg", f);
    txtnumeroreg->setReadOnly(true);

    Rows r(f);
    r.pairs({{"TOTAL INSCRIÇÃO :", mesa->txtTotal}, {"Recibo:", txtorcamento}});
    r.pairs({{"SINAL DE ENTRADA :", txtsinal}, {"Forma de Pagamento", txtpagamento}});
    r.pairs({{"SALDO A RECEBER :", txtsaldo}, {"Nº Parc.:", txtnumeroparcelas}});
    r.pairs({{"Data Vencimento...:", txtdatacon}, {"Vr. Mensal:", txtvrmensal}});
    r.pairs({{"1º Pagamento...:", txt1pag}, {"2º Pagamento...:", txt2pag}});
    r.pairs({{"3º Pagamento...:", txt3pag}, txtavista});
    r.pairs({{"RETIROU O MATERIAL.....:", txtmaterial}, txtmaterialcod});
    r.wide({{"OBS.:", txtobs}});
    r.wide({cmdcalcula, txtvrbo12, cmd1parc, txtvrbo1, cmd2parc, txtvrbo2, txtnumeroreg});
    r.wide({Grade2, Label12, LBLHora, Label13});
    // These boxes are hidden but not removed, and the third payment also loses its caption when it
    // has one.
    for (QWidget* w : QList<QWidget*>{txt3pag, txtrecebido, txttroco, txtdia, txtmes2, txtano, txtpar}) w->hide();
    if (QLabel* c = captionOf(txt3pag)) c->hide();

    connect(txtmaterial, &QComboBox::activated, this, [this] { escolherOpcao(txtmaterial, txtmaterialcod); });
    for (QObject* o : {static_cast<QObject*>(txtsinal), static_cast<QObject*>(txtsaldo),
                       static_cast<QObject*>(txtpagamento), static_cast<QObject*>(txtvrmensal)})
        o->installEventFilter(this);
    // activated passes only the clerk's choices. Clearing the box reaches escolherForma through
    // editTextChanged with empty text, and since empty text is not "A Receber", that call disables
    // both slip buttons and Calcular.
    connect(txtpagamento, &QComboBox::activated, this, [this](int i) { escolherForma(txtpagamento->itemText(i)); });
    connect(txtpagamento, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (t.isEmpty()) escolherForma(t);
    });
    // Choosing a count checks the down payment against the total first. Any other change of count
    // or balance only redraws the monthly value.
    connect(txtnumeroparcelas, &QComboBox::activated, this, &BlocoInscricao::calcularMensal);
    // The monthly value follows the balance and the count however they change (a down payment, a line, a load).
    connect(txtnumeroparcelas, &QComboBox::currentTextChanged, this, &BlocoInscricao::mostrarMensal);
    connect(txtsaldo, &QLineEdit::textChanged, this, &BlocoInscricao::mostrarMensal);
    connect(cmdcalcula, &QPushButton::clicked, this, &BlocoInscricao::Calcular);
    connect(cmd1parc, &QPushButton::clicked, this, [this] { gravarBoleto(1); });
    connect(cmd2parc, &QPushButton::clicked, this, [this] { gravarBoleto(2); });
    // textEdited fires only for typing, never for setText, so the flag marks a down payment the
    // clerk entered by hand. mostrarSaldo clears it.
    connect(txtsinal, &QLineEdit::textEdited, this, [this] { m_sinalDigitado = true; });
    // Any change to the first payment date copies the whole balance into the first slip's value.
    connect(txt1pag, &QLineEdit::textChanged, this, [this] { txtvrbo1->setText(txtsaldo->text()); });
    // Any change to the second date splits the balance between the two slips.
    connect(txt2pag, &QLineEdit::textChanged, this, &BlocoInscricao::metadeDoSaldo);
}

void BlocoInscricao::montarBotoes()
{
    QWidget* f = fraBotoes;
    Command8 = named<QPushButton>("Command8", "NOVO", f);
    Command3 = named<QPushButton>("Command3", "SALVAR", f);
    Command4 = named<QPushButton>("Command4", "ALTERA", f);
    Command12 = named<QPushButton>("Command12", "CT.Zeb", f);
    Command6 = named<QPushButton>("Command6", "RECIBO SORTEIO", f);
    Command9 = named<QPushButton>("Command9", "RELATORIOS", f);
    Command7 = named<QPushButton>("Command7", "FLUXO Zeb", f);
    cmdgrade = named<QPushButton>("cmdgrade", "GRADE", f);
    Command10 = named<QPushButton>("Command10", "CADASTRO", f);
    Command14 = named<QPushButton>("Command14", "MEMBROS", f);
    Command16 = named<QPushButton>("Command16", "OBREIROS", f);
    Command17 = named<QPushButton>("Command17", "Z.E.B. 2006", f);
    auto* l = new QHBoxLayout(f);
    for (QPushButton* b : {Command8, Command3, Command4, Command12, Command6, Command9, Command7, cmdgrade, Command10,
                           Command14, Command16, Command17})
        l->addWidget(b);
    // Buttons that name no screen.
    for (QPushButton* b : {Command9, Command7, cmdgrade, Command10, Command14, Command16, Command17})
        b->setEnabled(false);
    connect(Command3, &QPushButton::clicked, this, &BlocoInscricao::Salvar);
    connect(Command4, &QPushButton::clicked, this, &BlocoInscricao::AlteraInscricao);
    connect(Command12, &QPushButton::clicked, this, &BlocoInscricao::certificado);
    // Enabled only when a screen named frmimpressao4 is registered, which is the screen its click
    // opens.
    Command6->setEnabled(ScreenRegistry::instance().has("frmimpressao4"));
    connect(Command8, &QPushButton::clicked, this, &BlocoInscricao::novo);
    connect(Command6, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmimpressao4", ShowMode::Modeless); });
}

// Always returns false, so every watched event still reaches its box. The window-switch branch
// comes before the down-payment and balance branches, so those branches never run for a focus
// change caused by another window.
bool BlocoInscricao::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtcpf && e->type() == QEvent::FocusIn) {
        // In the mesa's mode 1, entering the CPF before a rank has filled txtregnum sends the
        // clerk back to the rank list.
        if (mesa->modo() == 1 && txtregnum->text().isEmpty()) {
            MsgBox("Selecione um Cargo ");
            txtcargo->setFocus();
        }
    } else if ((o == txtqual || o == txtqual->lineEdit()) && e->type() == QEvent::MouseButtonDblClick) {
        txtqual->dropDown();
    } else if (o == txtcep && e->type() == QEvent::MouseButtonPress) {
        conferirCep();
    } else if ((o == txtsinal || o == txtsaldo) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
               trocaDeJanela(static_cast<QFocusEvent*>(e))) {
        // Another window (a message, a list, another program) coming and going is not the clerk
        // entering or leaving the box: what was typed there stays.
    } else if (o == txtsaldo && e->type() == QEvent::FocusIn) {
        // A refused balance comes back as it was typed, to be corrected.
        if (!std::exchange(m_saldoRecusado, false)) calcularSaldo();
    } else if (o == txtpagamento && e->type() == QEvent::FocusIn) {
        calcularSaldo();
    } else if (o == txtsinal && e->type() == QEvent::FocusIn) {
        mesa->destacarLista(false);
        // On entry the down payment is emptied for fresh typing. Just after a refusal it is kept
        // once instead.
        if (!std::exchange(m_sinalRecusado, false)) txtsinal->clear();
    } else if (o == txtsinal && e->type() == QEvent::FocusOut) {
        // Left for SALVAR or ALTERA, the down payment is checked by them: the clerk is told once.
        if (QWidget* proximo = QApplication::focusWidget(); proximo != Command3 && proximo != Command4) sairDoSinal();
    } else if (o == txtvrmensal && e->type() == QEvent::FocusIn) {
        // Fills "0" placeholders so the monthly value has a count and a balance to read.
        if (txtnumeroparcelas->currentText().isEmpty()) txtnumeroparcelas->setEditText("0");
        if (txtsaldo->text().isEmpty()) txtsaldo->setText("0");
    }
    return false;
}

// Looks up the option's number by its name and writes it into the code box. When no number is
// found, the code box stays as it was and the error goes to Guarded.
void BlocoInscricao::escolherOpcao(SortedCombo* lista, QLineEdit* codigo)
{
    const QString nome = lista->currentText();
    Guarded([&] {
        const auto numero = escola::numeroDaOpcao(nome);
        if (!numero) throw Error::noCurrentRecord();
        codigo->setText(*numero);
    });
}

// Prepares an empty desk. The slip and Calcular buttons stay off until a payment form enables
// them.
void BlocoInscricao::carregar()
{
    for (QPushButton* b : {cmd1parc, cmd2parc, cmdcalcula}) b->setEnabled(false);
    CarregaTotalFichas();
    mesa->txtTotal->setReadOnly(true);
    mesa->limpar();
    mesa->FormataGrid();
    mesa->txtTotal->clear();
    txtorcamento->clear();
    txtorcamento->setEnabled(false);
    const QDate hoje = QDate::currentDate();
    // txtdata3 must hold today's date before LimpaInscricao, which copies it into Label12.
    txtdata3->setDate(hoje);
    txtdata2->setDate(hoje);
    txtdatacon->setMaskedText(ptbr::formatDate(hoje));
    txtData->setText(ptbr::formatDate(hoje));
    txtnascimento->setMaskedText(ptbr::formatDate(hoje));
    LimpaInscricao();
    txtsinal->setText("0,00");
    txtsaldo->setText("0,00");
    // Records the balance as shown, so it can be compared later with what the clerk leaves there.
    m_saldoMostrado = txtsaldo->text();
    txtrecebido->setText("0,00");
    txttroco->setText("0,00");
    mesa->grdItens->hide();
    mesa->destacarLista(false);
    LBLHora->setText(QTime::currentTime().toString("hh:mm:ss"));
    relogio->start();
}

// Clears every pending completion and every save watcher, so podeDeixar finds nothing owed for the
// earlier registration.
void BlocoInscricao::LimpaInscricao()
{
    // A cleared desk completes nothing of an earlier registration.
    m_parcelasPendentes.reset();
    for (auto& b : m_boletoPendente) b.reset();
    m_inscricaoIncerta.forget();
    m_inscricaoRetida.reset();
    for (SaveInDoubt& d : m_boletoIncerto) d.forget();
    Label12->setText(ptbr::formatDate(txtdata3->date()));
    mesa->limpar();
    mesa->txtTotal->clear();
    txtorcamento->clear();
    txtorcamento->setEnabled(true);
    txtdatacon->setMaskedText(ptbr::formatDate(QDate::currentDate()));
    // Clearing the count fires currentTextChanged. mostrarMensal then reads fewer than one
    // installment and empties the monthly value.
    txtnumeroparcelas->setCurrentIndex(-1);
    txtnumeroparcelas->setEditText(QString());
    txtvrmensal->clear();
}

// Rebuilds the count grid. Column 0 is kept almost zero-wide, and the counts go in column 1.
void BlocoInscricao::CarregaTotalFichas()
{
    Grade2->clear();
    Grade2->setRowCount(0);
    Grade2->setColumnCount(2);
    Grade2->setHorizontalHeaderLabels({"", "T. Fichas"});
    Grade2->setColumnWidth(0, 1);
    Grade2->setColumnWidth(1, 1300 / 15);
    // If the query fails, Guarded stops the loop, and the grid keeps its headers and whatever rows
    // were already added.
    Guarded([&] {
        for (const QString& n : escola::totalFichas(txtnorcamento->text())) {
            const int r = Grade2->rowCount();
            Grade2->insertRow(r);
            Grade2->setItem(r, 1, new QTableWidgetItem(n));
        }
    });
    // Selects the first count only when there is one.
    if (Grade2->rowCount() > 0) Grade2->setCurrentCell(0, 1);
}

// If the down payment cannot be read, it counts as zero. For example, with a total of 150 and a
// down payment of "abc", the balance shows 150,00. A down payment of "50,00" gives 100,00.
void BlocoInscricao::mostrarSaldo(double total)
{
    bool ok = false;
    const QString sinal = txtsinal->text().trimmed();
    const double entrada = sinal.isEmpty() ? 0 : ptbr::parseAmount(sinal, &ok);
    txtsaldo->setText(ptbr::formatAmount(total - (sinal.isEmpty() || ok ? entrada : 0)));
    m_sinalDigitado = false;
    m_saldoMostrado = txtsaldo->text();
}

// Fills every box named in kCarregados from the stored registration with that name. If no
// registration has that name, the error goes to Guarded and the desk is not touched.
void BlocoInscricao::carregarPorNome(const QString& nome)
{
    Guarded([&] {
        const auto linha = escola::inscricaoPorNome(nome);
        if (!linha) throw Error::noCurrentRecord();
        for (const CampoCarregado& c : kCarregados) {
            QWidget* caixa = findBox(m_tela, c.caixa);
            const QString valor = (*linha)[c.campo];
            // A date box changes only when the stored date is valid. Otherwise it keeps its
            // previous date.
            if (auto* d = qobject_cast<QDateEdit*>(caixa)) {
                const QDate data = ptbr::storedDate(valor);
                if (data.isValid()) d->setDate(data);
            } else {
                setBoxText(caixa, valor);
            }
        }
        txtnome->setEditText(nome);
        // The registration shown is this one, held as loaded; its balance is the stored one.
        m_inscricaoRetida.reset();
        m_saldoMostrado = txtsaldo->text();
        lembrarCarregadas();
        m_linhaCarregada = linha->rowid;
        m_nomeCarregado = nome;
        setLoadedRow(m_tela, linha->lida);
        mesa->setHabilitado(false);
    });
}

// Returns whether the mesa accepted Enter for the focused box. When it did, the line is added by
// clicking the mesa's add button.
bool BlocoInscricao::enter(QWidget* foco)
{
    if (!mesa->enterConfirma(foco)) return false;
    mesa->cmdCadItem->click();
    return true;
}

// An empty down payment is shown as "0,00" first, so the balance equals the whole total.
void BlocoInscricao::calcularSaldo()
{
    if (txtsinal->text().isEmpty()) txtsinal->setText("0,00");
    mostrarSaldo(escola::lerQuantia(mesa->txtTotal->text()));
}

// The result is dropped: when leaving the box, a refusal has already told the clerk and brought
// focus back.
void BlocoInscricao::sairDoSinal() { conferirSinal(); }

// The order is the form of the amount, then its size against the total, then reformatting, then
// the balance. For example, "50" with a total of 150 becomes "50,00" with a balance of 100,00.
bool BlocoInscricao::conferirSinal()
{
    if (!sinalEQuantia()) return false;
    if (const auto v = amountIn(txtsinal->text())) {
        // Before any package the total is still to come: the save compares them.
        if (escola::lerQuantia(mesa->txtTotal->text()) > 0 && !sinalCabeNoTotal()) return false;
        txtsinal->setText(ptbr::formatAmount(*v));
    }
    mostrarSaldo(escola::lerQuantia(mesa->txtTotal->text()));
    return true;
}

// A blank down payment passes. The generic numbers-only refusal is reworded as "Valor inválido.",
// and any other refusal text is shown as it is.
bool BlocoInscricao::sinalEQuantia()
{
    if (semQuantia(txtsinal->text())) return true;
    const QString recusa = amountRefusal(txtsinal->text(), true);
    if (recusa.isEmpty()) return true;
    recusarSinal(recusa == kOnlyNumbers ? QStringLiteral("Valor inválido.") : recusa);
    return false;
}

// A blank balance is allowed only when no installment is due, and Calcular passes 0 for that.
// Otherwise the balance must read as an amount of zero or more, so "-10,00" is refused.
bool BlocoInscricao::saldoGravavel(int parcelas)
{
    const QString t = txtsaldo->text();
    const auto v = amountIn(t);
    if (semQuantia(t) ? parcelas < 1 : v && *v >= 0) return true;
    MsgBox("Saldo a receber inválido.", Buttons::Ok, Icon::None, kZeb);
    // The flag is set only when focus must move. When the box already has focus, setFocus sends no
    // FocusIn, and a flag left set would skip the next real recalculation.
    m_saldoRecusado = !txtsaldo->hasFocus();
    txtsaldo->setFocus();
    return false;
}

void BlocoInscricao::recusarSinal(const QString& mensagem)
{
    MsgBox(mensagem, Buttons::Ok, Icon::None, kZeb);
    // Coming back to the box keeps what was typed there.
    m_sinalRecusado = !txtsinal->hasFocus();
    // Deferred to the event loop, so focus returns after the message closes and after the focus
    // change that is in progress.
    QTimer::singleShot(0, txtsinal, [this] { txtsinal->setFocus(); });
}

// The comparison is in whole centavos, so that rounding in doubles cannot refuse equal amounts. A
// down payment of 150,00 against a total of 150,00 gives 15000 ≤ 15000 and passes, while 150,01 is
// refused. A down payment that cannot be read passes here and is left to sinalEQuantia.
bool BlocoInscricao::sinalCabeNoTotal()
{
    bool ok = false;
    const double sinal = escola::lerQuantia(txtsinal->text(), &ok);
    const double total = escola::lerQuantia(mesa->txtTotal->text());
    if (!ok || std::llround(sinal * 100) <= std::llround(total * 100)) return true;
    recusarSinal("O sinal de entrada (" + ptbr::formatAmount(sinal) +
                 ") não pode ser maior que o total da inscrição (" + ptbr::formatAmount(total) + ").");
    return false;
}

// For example, "Cheque Pre" enables Calcular with both slip buttons off, while "Dinheiro" disables
// all three.
void BlocoInscricao::escolherForma(const QString& forma)
{
    // Which payment form opens the slips and the split; "A Receber" leaves them as they are.
    if (forma == "A Receber") return;
    const bool boleto = forma == "Boleto";
    const bool calcula = boleto || forma == "Cheque Pre" || forma == "Deposito Bancario";
    cmd1parc->setEnabled(boleto);
    cmd2parc->setEnabled(boleto);
    cmdcalcula->setEnabled(calcula);
}

void BlocoInscricao::calcularMensal()
{
    // Placeholders so the installment count and the balance can be read. A count of one or more is
    // allowed only when the down payment fits the total; if it does not fit, the monthly value is
    // emptied.
    if (txtnumeroparcelas->currentText().isEmpty()) txtnumeroparcelas->setEditText("0");
    if (txtsaldo->text().isEmpty()) txtsaldo->setText("0");
    if (escola::numeroInicial(txtnumeroparcelas->currentText()) >= 1 && !sinalCabeNoTotal()) {
        txtvrmensal->clear();
        return;
    }
    mostrarMensal();
}

// Reads the leading digits of the count. With "3" and a balance of 100,00, the value shown is the
// first of the three installments from valoresDasParcelas. With no count, a balance that cannot be
// read, or a negative balance, the box is emptied.
void BlocoInscricao::mostrarMensal()
{
    const int n = int(escola::numeroInicial(txtnumeroparcelas->currentText()));
    bool ok = false;
    const double saldo = escola::lerQuantia(txtsaldo->text(), &ok);
    if (n < 1 || !ok || saldo < 0) {
        txtvrmensal->clear();
        return;
    }
    txtvrmensal->setText(ptbr::formatAmount(escola::valoresDasParcelas(saldo, n).first()));
}

void BlocoInscricao::metadeDoSaldo()
{
    // The second slip takes what the first leaves, so the two add up to the balance.
    const double saldo = escola::lerQuantia(txtsaldo->text());
    const QList<double> metades = escola::valoresDasParcelas(saldo, 2);
    // The first half goes both to the slip total box and to slip 1.
    txtvrbo12->setText(ptbr::formatAmount(metades[0]));
    txtvrbo1->setText(ptbr::formatAmount(metades[0]));
    txtvrbo2->setText(ptbr::formatAmount(metades[1]));
}

// Checks the down payment against the total and the balance first, then splits the balance.
// Without a second payment date, slip 1 takes the whole balance and slip 2 takes "0,00".
void BlocoInscricao::Calcular()
{
    if (!sinalCabeNoTotal() || !saldoGravavel(0)) return;
    metadeDoSaldo();
    if (txt2pag->maskedText() == ptbr::kEmptyDate) {
        txtvrbo2->setText("0,00");
        txtvrbo1->setText(txtsaldo->text());
    }
}

// Opens the print screen modeless, so the desk stays usable.
void BlocoInscricao::Imprimir2() { ScreenRegistry::instance().show("frmimpressao3", ShowMode::Modeless); }

// Returns true when the key was handled, so that the caller stops there. F5 moves to the line grid
// and opens its current row for editing.
bool BlocoInscricao::VerificaTecla2(int key)
{
    switch (key) {
    case Qt::Key_F1: return true; // no help screen
    case Qt::Key_F3: Salvar(); return true;
    case Qt::Key_F4: mesa->excluir(); return true;
    case Qt::Key_F5:
        mesa->grdItens->setFocus();
        mesa->escolherLinha(mesa->grdItens->currentRow());
        return true;
    case Qt::Key_F6: Imprimir2(); return true;
    default: return false;
    }
}

} // namespace orv
