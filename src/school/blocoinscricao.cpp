#include "school/blocoinscricao.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "school/escola.h"
#include "school/mesadelinhas.h"
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>

namespace orv {

namespace {

QDateEdit* datePicker(const QString& nome, QWidget* pai)
{
    auto* d = named<QDateEdit>(nome, pai);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    return d;
}

QComboBox* listaFixa(const QString& nome, const QStringList& itens, QWidget* pai)
{
    auto* c = named<QComboBox>(nome, pai);
    c->setEditable(true);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

SortedCombo* listaDaTabela(const QString& nome, const QString& tabela, const QString& campo, QWidget* pai)
{
    auto* c = named<SortedCombo>(nome, pai);
    c->setSource({DataFile::School, tabela, campo}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    c->setOnError([](const Error& e) { TrataErro(e); });
    c->setCurrentIndex(-1);
    return c;
}

// Where the load by name puts each field of the registration's row.
struct CampoCarregado {
    const char* campo;
    const char* caixa;
};
constexpr CampoCarregado kCarregados[] = {
    {"endereco", "txtendereco"},
    {"Sexo", "txtsexo"},
    {"nascimento", "txtnascimento"},
    {"profissao", "TXTPROFISSAO"},
    {"cargo", "txtcargo"},
    {"cargoid", "txtregnum"},
    {"CPF", "txtcpf"},
    {"rg", "txtrg"},
    {"bairro", "txtbairro"},
    {"cep", "txtcep"},
    {"cidade", "txtcidade"},
    {"email", "txtemail"},
    {"IGREJA", "txtigreja"},
    {"dirige", "txtdirige"},
    {"congregacao", "txtcongregacao"},
    {"caravana", "txtcaravana"},
    {"qual", "txtqual"},
    {"pagamento", "txtpagamento"},
    {"sinal", "txtsinal"},
    {"saldo", "txtsaldo"},
    {"avista", "txtavista"},
    {"pag1", "txt1pag"},
    {"pag2", "txt2pag"},
    {"pag3", "txt3pag"},
    {"obs", "txtobs"},
    {"fone", "txttelefone"},
    {"Qtde", "txtquantidade"},
    {"Descricao", "txtdescricao"},
    {"preco", "txtpreco"},
    {"norcamento", "txtorcamento"},
    {"totalcupom", "txtTotal"},
    {"caravanacod", "txtcaravanacod"},
    {"materialcod", "txtmaterialcod"},
    {"material", "txtmaterial"},
    {"uf", "TXTUF"},
    {"parcelas", "txtnumeroparcelas"},
    {"datapar", "txtdatacon"},
};

} // namespace

BlocoInscricao::BlocoInscricao(QWidget* tela) : QObject(tela), m_tela(tela)
{
    Frame1 = named<QGroupBox>("Frame1", tela);
    fraPacotes = named<QGroupBox>("fraPacotes", tela);
    fraTotais = named<QGroupBox>("fraTotais", tela);
    fraBotoes = named<QGroupBox>("fraBotoes", tela);
    mesa = new MesaDeLinhas(tela, {});
    montarParticipante();
    montarTotais();
    montarBotoes();

    // The package lines.
    Rows linhas(fraPacotes);
    linhas.wide({{"Selecione Pacote e tecle ENTER:", mesa->txtdescricao},
                 {"Quant. :", mesa->txtquantidade},
                 {"Valor Unitario:", mesa->txtpreco},
                 mesa->cmdCadItem});
    linhas.wide({{"Estoque:", mesa->txtestoque1}, mesa->txtestoque, mesa->txtcustocupom, mesa->Label14, mesa->Image3});
    linhas.grid()->addWidget(mesa->grdItens, linhas.row(), 0, 1, -1);
    mesa->txtprodutoID->setParent(fraPacotes);

    connect(mesa, &MesaDeLinhas::totalMudou, this, &BlocoInscricao::mostrarSaldo);
    connect(mesa, &MesaDeLinhas::linhaConfirmada, this, [this] { txtsinal->setFocus(); });

    relogio = new QTimer(this);
    relogio->setInterval(1000);
    connect(relogio, &QTimer::timeout, this, [this] { LBLHora->setText(QTime::currentTime().toString("hh:mm:ss")); });
}

void BlocoInscricao::montarParticipante()
{
    QWidget* f = Frame1;
    txtnome = listaDaTabela("txtnome", "itens1", "cliente", f);
    txtsexo = listaFixa("txtsexo", {"Fem", "Masc"}, f);
    txtnascimento = datePicker("txtnascimento", f);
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
    txtdirige = listaFixa("txtdirige", {"NÃO", "SIM"}, f);
    txtcongregacao = named<QLineEdit>("txtcongregacao", f);
    txtcaravana = listaDaTabela("txtcaravana", "opcoes", "nome", f);
    txtcaravana->addSorted("NÃO");
    txtcaravana->addSorted("SIM");
    txtcaravana->setCurrentIndex(-1);
    txtcaravanacod = named<QLineEdit>("txtcaravanacod", f);
    txtqual = listaDaTabela("txtqual", "fornecedor", "nome", f);
    txtdata3 = datePicker("txtdata3", f);
    txtdata2 = datePicker("txtdata2", f);
    txtData = named<QLineEdit>("txtData", f);
    txtnorcamento = named<QLineEdit>("txtnorcamento", f);

    Rows r(f);
    r.pairs({{"NOME..............:", txtnome}, {"SEXO:", txtsexo}});
    r.pairs({{"NASCIMENTO:", txtnascimento}, {"PROFISSAO:", TXTPROFISSAO}});
    r.pairs({{"CARGO:", txtcargo}, txtregnum});
    r.pairs({{"CPF..................:", txtcpf}, {"RG......:", txtrg}});
    r.pairs({{"END.................:", txtendereco}, {"CEP..................:", txtcep}});
    r.pairs({{"CIDADE.........:", txtcidade}, {"BAIRRO.:", txtbairro}});
    r.pairs({{"UF.:", TXTUF}, {"E-MAIL.............:", txtemail}});
    r.pairs({{"FONE.....:", txttelefone}, {"IGREJA............:", txtigreja}});
    r.pairs({{"DIR. CONGREGAÇÃO..:", txtdirige}, {"CONGREGAÇÃO..:", txtcongregacao}});
    r.pairs({{"C/ CARAVANA:", txtcaravana}, txtcaravanacod});
    r.pairs({{"QUAL............:", txtqual}});
    r.pairs({{"Entrega :", txtdata3}, {"Pedido :", txtnorcamento}});
    r.pairs({{"Data :", txtData}, txtdata2});
    for (QWidget* w : {static_cast<QWidget*>(txtdata3), static_cast<QWidget*>(txtdata2), static_cast<QWidget*>(txtData),
                       static_cast<QWidget*>(txtnorcamento)})
        w->hide();

    connect(txtnome, &SortedCombo::droppingDown, this, [this] { mesa->txtTotal->setReadOnly(false); });
    connect(txtnome, &QComboBox::activated, this, [this](int i) { carregarPorNome(txtnome->itemText(i)); });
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
    connect(txtqual, &QComboBox::activated, this, [this](int i) {
        const QString nome = txtqual->itemText(i);
        Guarded([&] {
            if (!escola::grupoExiste(nome)) throw Error::noCurrentRecord();
        });
    });
    txtcpf->installEventFilter(this);
    txtqual->installEventFilter(this);
    if (txtqual->lineEdit()) txtqual->lineEdit()->installEventFilter(this);
}

void BlocoInscricao::montarTotais()
{
    QWidget* f = fraTotais;
    txtsinal = named<QLineEdit>("txtsinal", f);
    txtsaldo = named<QLineEdit>("txtsaldo", f);
    txtorcamento = named<QLineEdit>("txtorcamento", f);
    txtpagamento = listaFixa("txtpagamento", {"A Receber", "Boleto", "Cheque Pre", "Deposito Bancario", "Dinheiro"}, f);
    txtnumeroparcelas = listaFixa("txtnumeroparcelas", {"1", "2", "3"}, f);
    txtdatacon = datePicker("txtdatacon", f);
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

    Rows r(f);
    r.pairs({{"TOTAL INSCRIÇÃO :", mesa->txtTotal}, {"Recibo:", txtorcamento}});
    r.pairs({{"SINAL DE ENTRADA :", txtsinal}, {"Forma de Pagamento", txtpagamento}});
    r.pairs({{"SALDO A RECEBER :", txtsaldo}, {"Nº Parc.:", txtnumeroparcelas}});
    r.pairs({{"Data Vencimento...:", txtdatacon}, {"Vr. Mensal:", txtvrmensal}});
    r.pairs({{"1º Pagamento...:", txt1pag}, {"2º Pagamento...:", txt2pag}});
    r.pairs({{"3º Pagamento...:", txt3pag}, txtavista});
    r.pairs({{"RETIROU O MATERIAL.....:", txtmaterial}, txtmaterialcod});
    r.wide({{"OBS.:", txtobs}});
    r.wide({cmdcalcula, cmd1parc, cmd2parc});
    r.wide({Grade2, Label12, LBLHora, Label13});
    for (QWidget* w :
         {static_cast<QWidget*>(txt3pag), static_cast<QWidget*>(txtrecebido), static_cast<QWidget*>(txttroco)})
        w->hide();
    if (QLabel* c = captionOf(txt3pag)) c->hide();

    connect(txtmaterial, &QComboBox::activated, this, [this] { escolherOpcao(txtmaterial, txtmaterialcod); });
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
    // Buttons that name no screen, and those whose work this desk does not do yet.
    for (QPushButton* b :
         {Command3, Command4, Command12, Command9, Command7, cmdgrade, Command10, Command14, Command16, Command17})
        b->setEnabled(false);
    Command6->setEnabled(ScreenRegistry::instance().has("frmimpressao4"));
    connect(Command8, &QPushButton::clicked, this, &BlocoInscricao::novo);
    connect(Command6, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmimpressao4", ShowMode::Modeless); });
}

bool BlocoInscricao::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtcpf && e->type() == QEvent::FocusIn) {
        if (mesa->modo() == 1 && txtregnum->text().isEmpty()) {
            MsgBox("Selecione um Cargo ");
            txtcargo->setFocus();
        }
    } else if ((o == txtqual || o == txtqual->lineEdit()) && e->type() == QEvent::MouseButtonDblClick) {
        txtqual->dropDown();
    }
    return false;
}

void BlocoInscricao::escolherOpcao(SortedCombo* lista, QLineEdit* codigo)
{
    const QString nome = lista->currentText();
    Guarded([&] {
        const auto numero = escola::numeroDaOpcao(nome);
        if (!numero) throw Error::noCurrentRecord();
        codigo->setText(*numero);
    });
}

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
    txtdata3->setDate(hoje);
    txtdata2->setDate(hoje);
    txtdatacon->setDate(hoje);
    txtData->setText(ptbr::formatDate(hoje));
    txtnascimento->setDate(hoje);
    LimpaInscricao();
    txtsinal->setText("0,00");
    txtsaldo->setText("0,00");
    txtrecebido->setText("0,00");
    txttroco->setText("0,00");
    mesa->grdItens->hide();
    mesa->destacarLista(false);
    LBLHora->setText(QTime::currentTime().toString("hh:mm:ss"));
    relogio->start();
}

void BlocoInscricao::LimpaInscricao()
{
    Label12->setText(ptbr::formatDate(txtdata3->date()));
    mesa->limpar();
    mesa->txtTotal->clear();
    txtorcamento->clear();
    txtorcamento->setEnabled(true);
    txtdatacon->setDate(QDate::currentDate());
    txtnumeroparcelas->setCurrentIndex(-1);
    txtnumeroparcelas->setEditText(QString());
    txtvrmensal->clear();
}

void BlocoInscricao::CarregaTotalFichas()
{
    Grade2->clear();
    Grade2->setRowCount(0);
    Grade2->setColumnCount(2);
    Grade2->setHorizontalHeaderLabels({"", "T. Fichas"});
    Grade2->setColumnWidth(0, 1);
    Grade2->setColumnWidth(1, 1300 / 15);
    Guarded([&] {
        for (const QString& n : escola::totalFichas(txtnorcamento->text())) {
            const int r = Grade2->rowCount();
            Grade2->insertRow(r);
            Grade2->setItem(r, 1, new QTableWidgetItem(n));
        }
    });
    if (Grade2->rowCount() > 0) Grade2->setCurrentCell(0, 1);
}

void BlocoInscricao::mostrarSaldo(double total)
{
    bool ok = false;
    const QString sinal = txtsinal->text().trimmed();
    const double entrada = sinal.isEmpty() ? 0 : ptbr::parseAmount(sinal, &ok);
    txtsaldo->setText(ptbr::formatAmount(total - (sinal.isEmpty() || ok ? entrada : 0)));
}

void BlocoInscricao::carregarPorNome(const QString& nome)
{
    Guarded([&] {
        const auto linha = escola::inscricaoPorNome(nome);
        if (!linha) throw Error::noCurrentRecord();
        for (const CampoCarregado& c : kCarregados) {
            QWidget* caixa = findBox(m_tela, c.caixa);
            const QString valor = (*linha)[c.campo];
            if (auto* d = qobject_cast<QDateEdit*>(caixa)) {
                const QDate data = ptbr::parseDate(valor);
                if (data.isValid()) d->setDate(data);
            } else {
                setBoxText(caixa, valor);
            }
        }
        txtnome->setEditText(nome);
        mesa->setHabilitado(false);
        mesa->txtTotal->setReadOnly(false);
    });
}

bool BlocoInscricao::enter(QWidget* foco)
{
    if (!mesa->enterConfirma(foco)) return false;
    mesa->cmdCadItem->click();
    return true;
}

void BlocoInscricao::Imprimir2() { ScreenRegistry::instance().show("frmimpressao3", ShowMode::Modeless); }

bool BlocoInscricao::VerificaTecla2(int key)
{
    switch (key) {
    case Qt::Key_F1: return true; // no help screen
    case Qt::Key_F3: return true; // saving comes with the save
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
