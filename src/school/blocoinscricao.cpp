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
#include "common/reportrun.h"
#include "common/titulos.h"
#include "platform/db/database.h"
#include "platform/ui/savenotice.h"
#include "school/parcelas.h"
#include "school/mesadelinhas.h"
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

namespace {

SortedCombo* listaDaTabela(const QString& nome, const QString& tabela, const QString& campo, QWidget* pai)
{
    const LookupSource fonte{DataFile::School, tabela, campo};
    auto* c = tableList(pai, nome, fonte, true, [](const Error& e) { TrataErro(e); });
    c->setSource(fonte, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    c->setCurrentIndex(-1);
    return c;
}

// What ALTERA says of a name typed over the registration shown.
constexpr const char* kNomeMantido = "O nome da inscrição não se altera: a alteração é da inscrição mostrada (%1). "
                                     "Volte o nome a %1, ou escolha na lista a inscrição que quer alterar.";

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

// The named fields of a saved registration in writing order: the box each comes from and what an
// empty box takes (shown on the desk too). The number, its copy and the date are the save's own.
struct CampoGravado {
    const char* campo;
    const char* caixa;
    const char* padrao;
};
constexpr CampoGravado kGravados[] = {
    {"Descricao", "txtdescricao", "."},
    {"cliente", "txtnome", "."},
    {"fone", "txttelefone", "."},
    {"recebido", "txtrecebido", nullptr},
    {"troco", "txttroco", nullptr},
    {"totalcupom", "txtTotal", nullptr},
    {"endereco", "txtendereco", "."},
    {"Sexo", "txtsexo", "MASC"},
    {"nascimento", "txtnascimento", nullptr},
    {"profissao", "TXTPROFISSAO", "."},
    {"cargo", "txtcargo", "."},
    {"cargoid", "txtregnum", nullptr},
    {"CPF", "txtcpf", "."},
    {"rg", "txtrg", "."},
    {"bairro", "txtbairro", "."},
    {"cep", "txtcep", "."},
    {"cidade", "txtcidade", "."},
    {"email", "txtemail", "."},
    {"IGREJA", "txtigreja", "."},
    {"dirige", "txtdirige", "."},
    {"congregacao", "txtcongregacao", "."},
    {"caravana", "txtcaravana", "."},
    {"qual", "txtqual", "."},
    {"pagamento", "txtpagamento", "."},
    {"sinal", "txtsinal", "."},
    {"saldo", "txtsaldo", "."},
    {"avista", "txtavista", "."},
    {"pag1", "txt1pag", nullptr},
    {"pag2", "txt2pag", nullptr},
    {"pag3", "txt3pag", nullptr},
    {"obs", "txtobs", "."},
    {"caravanacod", "txtcaravanacod", "0"},
    {"materialcod", "txtmaterialcod", "0"},
    {"material", "txtmaterial", "Não"},
    {"parcelas", "txtnumeroparcelas", "0"},
    {"datapar", "txtdatacon", nullptr},
    {"uf", "TXTUF", "."},
};

// What "ALTERA" writes, in its order; fields not named here come from the save's table. The birth date
// shown is written too; the number stays the registration's.
constexpr const char* kAlterados[] = {
    "Descricao",   "fone",       "endereco", "Sexo",        "nascimento", "profissao",   "cargo",  "cargoid",
    "CPF",         "rg",         "bairro",   "cep",         "cidade",     "email",       "IGREJA", "dirige",
    "congregacao", "caravana",   "qual",     "pagamento",   "sinal",      "saldo",       "avista", "pag1",
    "pag2",        "pag3",       "obs",      "caravanacod", "material",   "materialcod", "Qtde",   "Descricao",
    "preco",       "totalcupom", "sinal",    "saldo",       "parcelas",   "datapar",     "uf"};
// Of those, the line's own: written to the line shown; the others to every line of the registration.
const QString kDaLinha[] = {QStringLiteral("Descricao"), QStringLiteral("Qtde"), QStringLiteral("preco")};

QString caixaDoCampo(const QString& campo)
{
    static const QHash<QString, QString> proprias{
        {"qtde", "txtquantidade"}, {"preco", "txtpreco"}, {"norcamento", "txtorcamento"}};
    if (proprias.contains(campo.toLower())) return proprias.value(campo.toLower());
    for (const CampoGravado& c : kGravados)
        if (campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0) return c.caixa;
    return {};
}

const QString kZeb = QStringLiteral("Zeb");
const QString kBoleto = QStringLiteral("BOLETO ZEB");
// The registration and the slip as the notices of their saves name them.
const NumberWords kCupom{.row = "esta inscrição", .noun = "Cupom Nº", .feminine = false, .rowFeminine = true};
const NumberWords kNumeroDoBoleto{.row = "o boleto", .noun = "Nº", .feminine = false};

bool trocaDeJanela(const QFocusEvent* e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

// What the desk stores for no amount: nothing, or the "." a save puts into an empty box.
bool semQuantia(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == QLatin1String(".");
}

// A term the instalments follow from, before and after a change, and how it is read.
struct TermoDasParcelas {
    const char* nome;
    QString antes, agora;
    Reading leitura;
};
// Whether a term reads the same after the change: an amount to the centavo, a count by its leading digits (as
// the posting reads it), a date as the day it names.
bool mesmoTermo(const TermoDasParcelas& t)
{
    if (t.leitura == Reading::Number)
        return qint64(escola::numeroInicial(t.antes)) == qint64(escola::numeroInicial(t.agora));
    return readAlike(t.agora, t.antes, t.leitura);
}
// A term as a notice says it: an amount in its stored form ("0,00" for none), a count, a date as DD/MM/YYYY
// ("em branco" for none); any other text as it is.
QString termoDito(const QString& texto, Reading leitura)
{
    const QString t = texto.trimmed();
    if (leitura == Reading::Number) return QString::number(qint64(escola::numeroInicial(t)));
    if (leitura == Reading::Amount) return semQuantia(t) ? QStringLiteral("0,00") : inStoredForm(t);
    if (readAlike(t, QString(), leitura)) return QStringLiteral("em branco");
    const QDate d = ptbr::parseDate(t);
    return d.isValid() ? ptbr::formatDate(d) : t;
}
// "a", "a e b", "a, b e c".
QString emLista(const QStringList& itens)
{
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(", ") + " e " + itens.last();
}

} // namespace

BlocoInscricao::BlocoInscricao(QWidget* tela)
    : QObject(tela), m_tela(tela),
      m_inscricaoIncerta(kCupom, kZeb), m_boletoIncerto{SaveInDoubt(kNumeroDoBoleto, kBoleto),
                                                        SaveInDoubt(kNumeroDoBoleto, kBoleto)}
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
    // The package list on a row of its own, wide enough for the packages' names.
    linhas.wide({{"Selecione Pacote e tecle ENTER:", mesa->txtdescricao}, mesa->cmdCadItem});
    linhas.wide({{"Quant. :", mesa->txtquantidade},
                 {"Valor Unitario:", mesa->txtpreco},
                 {"Estoque:", mesa->txtestoque1},
                 mesa->txtestoque,
                 mesa->txtcustocupom});
    linhas.wide({mesa->Label14, mesa->Image3});
    linhas.grid()->addWidget(mesa->grdItens, linhas.row(), 0, 1, -1);
    mesa->txtprodutoID->setParent(fraPacotes);

    connect(mesa, &MesaDeLinhas::totalMudou, this, &BlocoInscricao::mostrarSaldo);
    connect(mesa, &MesaDeLinhas::linhaConfirmada, this, [this] { txtsinal->setFocus(); });

    relogio = new QTimer(this);
    relogio->setInterval(1000);
    connect(relogio, &QTimer::timeout, this, [this] { LBLHora->setText(QTime::currentTime().toString("hh:mm:ss")); });

    // What each save stores: the registration's boxes and lines (not a line still being entered); a slip's
    // payer, date and value.
    m_inscricaoIncerta.watch([this] {
        return shownOn(Frame1) + shownOn(fraTotais, {}, {txtnumeroreg}) +
               shownOn(fraPacotes, {mesa->grdItens},
                       {mesa->txtdescricao, mesa->txtquantidade, mesa->txtpreco, mesa->txtestoque1, mesa->txtestoque,
                        mesa->txtcustocupom});
    });
    for (int parcela : {1, 2}) m_boletoIncerto[parcela - 1].watch([this, parcela] { return dadosDoBoleto(parcela); });
}

QStringList BlocoInscricao::dadosDoBoleto(int parcela) const
{
    return {txtorcamento->text(),
            txtnome->currentText(),
            txtendereco->text(),
            txtcpf->text(),
            txtbairro->text(),
            txtcep->text(),
            txtcidade->text(),
            TXTUF->text(),
            (parcela == 1 ? txt1pag : txt2pag)->maskedText(),
            (parcela == 1 ? txtvrbo1 : txtvrbo2)->text(),
            Label12->text()};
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
    txtcaravana->addSorted("NÃO");
    txtcaravana->addSorted("SIM");
    txtcaravana->setCurrentIndex(-1);
    txtcaravanacod = named<QLineEdit>("txtcaravanacod", f);
    txtqual = listaDaTabela("txtqual", "fornecedor", "nome", f);
    txtdata3 = caixaDeData("txtdata3", f);
    txtdata2 = caixaDeData("txtdata2", f);
    txtData = named<QLineEdit>("txtData", f);
    txtnorcamento = named<QLineEdit>("txtnorcamento", f);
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
    for (QWidget* w : {static_cast<QWidget*>(txtdata3), static_cast<QWidget*>(txtdata2), static_cast<QWidget*>(txtData),
                       static_cast<QWidget*>(txtnorcamento)})
        w->hide();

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
    txtcep->installEventFilter(this);
    txtqual->installEventFilter(this);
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
    for (QWidget* w : QList<QWidget*>{txt3pag, txtrecebido, txttroco, txtdia, txtmes2, txtano, txtpar}) w->hide();
    if (QLabel* c = captionOf(txt3pag)) c->hide();

    connect(txtmaterial, &QComboBox::activated, this, [this] { escolherOpcao(txtmaterial, txtmaterialcod); });
    for (QObject* o : {static_cast<QObject*>(txtsinal), static_cast<QObject*>(txtsaldo),
                       static_cast<QObject*>(txtpagamento), static_cast<QObject*>(txtvrmensal)})
        o->installEventFilter(this);
    connect(txtpagamento, &QComboBox::activated, this, [this](int i) { escolherForma(txtpagamento->itemText(i)); });
    connect(txtpagamento, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (t.isEmpty()) escolherForma(t);
    });
    connect(txtnumeroparcelas, &QComboBox::activated, this, &BlocoInscricao::calcularMensal);
    connect(cmdcalcula, &QPushButton::clicked, this, &BlocoInscricao::Calcular);
    connect(cmd1parc, &QPushButton::clicked, this, [this] { gravarBoleto(1); });
    connect(cmd2parc, &QPushButton::clicked, this, [this] { gravarBoleto(2); });
    connect(txtsinal, &QLineEdit::textEdited, this, [this] { m_sinalDigitado = true; });
    connect(txt1pag, &QLineEdit::textChanged, this, [this] { txtvrbo1->setText(txtsaldo->text()); });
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
        if (!std::exchange(m_sinalRecusado, false)) txtsinal->clear();
    } else if (o == txtsinal && e->type() == QEvent::FocusOut) {
        // Left for SALVAR or ALTERA, the down payment is checked by them: the clerk is told once.
        if (QWidget* proximo = QApplication::focusWidget(); proximo != Command3 && proximo != Command4) sairDoSinal();
    } else if (o == txtvrmensal && e->type() == QEvent::FocusIn) {
        if (txtnumeroparcelas->currentText().isEmpty()) txtnumeroparcelas->setEditText("0");
        if (txtsaldo->text().isEmpty()) txtsaldo->setText("0");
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
    txtdatacon->setMaskedText(ptbr::formatDate(hoje));
    txtData->setText(ptbr::formatDate(hoje));
    txtnascimento->setMaskedText(ptbr::formatDate(hoje));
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
    m_sinalDigitado = false;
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
                const QDate data = ptbr::storedDate(valor);
                if (data.isValid()) d->setDate(data);
            } else {
                setBoxText(caixa, valor);
            }
        }
        txtnome->setEditText(nome);
        lembrarCarregadas();
        m_linhaCarregada = linha->rowid;
        m_nomeCarregado = nome;
        setLoadedRow(m_tela, linha->lida);
        mesa->setHabilitado(false);
    });
}

bool BlocoInscricao::enter(QWidget* foco)
{
    if (!mesa->enterConfirma(foco)) return false;
    mesa->cmdCadItem->click();
    return true;
}

void BlocoInscricao::calcularSaldo()
{
    if (txtsinal->text().isEmpty()) txtsinal->setText("0,00");
    mostrarSaldo(escola::lerQuantia(mesa->txtTotal->text()));
}

void BlocoInscricao::sairDoSinal() { conferirSinal(); }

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

bool BlocoInscricao::sinalEQuantia()
{
    if (semQuantia(txtsinal->text())) return true;
    const QString recusa = amountRefusal(txtsinal->text(), true);
    if (recusa.isEmpty()) return true;
    recusarSinal(recusa == kOnlyNumbers ? QStringLiteral("Valor inválido.") : recusa);
    return false;
}

bool BlocoInscricao::saldoGravavel(int parcelas)
{
    const QString t = txtsaldo->text();
    const auto v = amountIn(t);
    if (semQuantia(t) ? parcelas < 1 : v && *v >= 0) return true;
    MsgBox("Saldo a receber inválido.", Buttons::Ok, Icon::None, kZeb);
    m_saldoRecusado = !txtsaldo->hasFocus();
    txtsaldo->setFocus();
    return false;
}

bool BlocoInscricao::tocada(QWidget* caixa, bool alteracao) const
{
    return !alteracao || !m_carregadas.contains(caixa) || m_carregadas.value(caixa) != boxText(caixa);
}

bool BlocoInscricao::caixasGravaveis(int parcelas, bool alteracao)
{
    // What the clerk left as a load by name showed it, ALTERA writes back as it is stored.
    const auto quantia = [&](QLineEdit* c) {
        return semQuantia(c->text()) || !tocada(c, alteracao) || holdsAmount(c, true);
    };
    // The total first: the down payment is compared with it.
    if (!quantia(mesa->txtTotal)) return false;
    // A down payment typed and not yet taken into the balance is taken as leaving its box takes it.
    if (tocada(txtsinal, alteracao) && !(m_sinalDigitado ? conferirSinal() : sinalEQuantia())) return false;
    // No instalment is below zero.
    if (!sinalCabeNoTotal()) return false;
    if (tocada(txtsaldo, alteracao) && !saldoGravavel(parcelas)) return false;
    if (!quantia(txtavista)) return false;
    // ALTERA also writes the package's count and unit price from their boxes.
    if (alteracao && (!quantia(mesa->txtquantidade) || !quantia(mesa->txtpreco))) return false;
    for (MaskedBox* d : {txtnascimento, txt1pag, txt2pag})
        if (!d->isEmpty() && tocada(d, alteracao) && !holdsRealDate(d)) return false;
    // The first due date dates the instalments: a real one whenever one is posted.
    const bool semVencimento = txtdatacon->isEmpty() && parcelas < 1;
    if (!semVencimento && tocada(txtdatacon, alteracao) && !holdsRealDate(txtdatacon)) return false;
    return true;
}

void BlocoInscricao::mostrarComoGravadas(const QList<QLineEdit*>& caixas, bool alteracao)
{
    for (QLineEdit* c : caixas)
        if (const auto v = amountIn(c->text()); v && tocada(c, alteracao)) c->setText(ptbr::formatAmount(*v));
}

void BlocoInscricao::recusarSinal(const QString& mensagem)
{
    MsgBox(mensagem, Buttons::Ok, Icon::None, kZeb);
    // Coming back to the box keeps what was typed there.
    m_sinalRecusado = !txtsinal->hasFocus();
    QTimer::singleShot(0, txtsinal, [this] { txtsinal->setFocus(); });
}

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
    if (txtnumeroparcelas->currentText().isEmpty()) txtnumeroparcelas->setEditText("0");
    if (txtsaldo->text().isEmpty()) txtsaldo->setText("0");
    const double n = escola::numeroInicial(txtnumeroparcelas->currentText());
    if (n <= 0 || !sinalCabeNoTotal()) {
        txtvrmensal->clear();
        return;
    }
    txtvrmensal->setText(ptbr::formatAmount(escola::lerQuantia(txtsaldo->text()) / n));
}

void BlocoInscricao::metadeDoSaldo()
{
    // The second slip takes what the first leaves, so the two add up to the balance.
    const double saldo = escola::lerQuantia(txtsaldo->text());
    const QList<double> metades = escola::valoresDasParcelas(saldo, 2);
    txtvrbo12->setText(ptbr::formatAmount(metades[0]));
    txtvrbo1->setText(ptbr::formatAmount(metades[0]));
    txtvrbo2->setText(ptbr::formatAmount(metades[1]));
}

void BlocoInscricao::Calcular()
{
    if (!sinalCabeNoTotal() || !saldoGravavel(0)) return;
    metadeDoSaldo();
    if (txt2pag->maskedText() == ptbr::kEmptyDate) {
        txtvrbo2->setText("0,00");
        txtvrbo1->setText(txtsaldo->text());
    }
}

void BlocoInscricao::Salvar()
{
    // A registration stored without its instalments: this press posts them alone.
    if (m_parcelasPendentes) {
        lancarParcelasPendentes();
        return;
    }
    const SaveInDoubt::Press prensa = m_inscricaoIncerta.press();
    if (!m_inscricaoIncerta.mayStore([this](const QString& gravado) { inscricaoGravada(gravado.toLongLong()); },
                                     inscricaoMudadaDepois()))
        return;
    if (mesa->linhas() == 0) {
        MsgBox("Inscrição sem pacotes: confirme ao menos um pacote.", Buttons::Ok, Icon::None, kZeb);
        return;
    }
    // Nothing is numbered or asked for a box the save cannot store, nor for a balance it cannot post;
    // the balance follows the down payment shown, however the save is reached (F3 in its box too).
    escola::TermosDasParcelas termos;
    termos.contagem = int(escola::numeroInicial(txtnumeroparcelas->currentText()));
    if (!caixasGravaveis(termos.contagem, false)) return;
    termos.saldo = amountIn(txtsaldo->text()).value_or(0);
    qint64 proposto = 0;
    if (!Guarded([&] { proposto = escola::proximaInscricao(); })) return;
    txtorcamento->setText(QString::number(proposto));
    txtnorcamento->setText(QString::number(proposto));
    if (MsgBox("Fechar Cupom Nº " + QString::number(proposto) + " ?", Buttons::YesNo, Icon::None, kZeb) != AnswerYes)
        return;

    escola::NovaInscricao nova;
    mostrarComoGravadas({txtsaldo, txtavista, mesa->txtTotal}, false);
    for (const CampoGravado& c : kGravados) {
        if (c.padrao && boxText(findBox(m_tela, c.caixa)).isEmpty()) setBoxText(findBox(m_tela, c.caixa), c.padrao);
        nova.campos.append({c.campo, lerCaixa(findBox(m_tela, c.caixa))});
    }
    nova.data = txtdata3->date();
    nova.linhas = linhasDaMesa();
    nova.estoque = mesa->retiradas();
    termos.primeiroVencimento = ptbr::parseDate(txtdatacon->maskedText());
    termos.nome = txtnome->currentText();
    termos.fone = txttelefone->text();
    termos.forma = txtpagamento->currentText();
    termos.dataDaInscricao = txtdata3->date();

    qint64 numero = 0;
    m_gravando = {mesa->marcas(), txtnome->currentText()};
    const bool salva = Guarded([&] {
        try {
            m_inscricaoIncerta.store([&] {
                numero = escola::salvarInscricao(nova, [&](qint64 n) { return escola::LancaParcelas(termos, n); });
            });
        } catch (const escola::InscricaoSemParcelas& e) {
            m_parcelasPendentes = e.pendentes;
            throw;
        }
        sayNumberSaved(QString::number(proposto), QString::number(numero), kCupom, kZeb);
    });
    if (m_parcelasPendentes) {
        // The registration and its stock are stored: the desk shows it so, and waits for SALVAR to post the rest.
        mesa->linhasGravadas();
        txtorcamento->setText(QString::number(m_parcelasPendentes->numero));
        txtnorcamento->setText(txtorcamento->text());
        return;
    }
    if (salva) inscricaoGravada(numero);
}

QList<escola::LinhaDePacote> BlocoInscricao::linhasDaMesa() const
{
    QList<escola::LinhaDePacote> linhas;
    using C = MesaDeLinhas::Coluna;
    for (int r = 0; r < mesa->linhas(); ++r)
        if (!mesa->gravada(r))
            linhas.append({mesa->celula(r, C::ColCodigo), mesa->celula(r, C::ColQuant),
                           mesa->celula(r, C::ColDescricao), mesa->celula(r, C::ColTotal),
                           mesa->celula(r, C::ColUnitario), mesa->celula(r, C::ColCusto)});
    return linhas;
}

LaterChanges BlocoInscricao::inscricaoMudadaDepois()
{
    // The name is the registration's key, which ALTERA keeps: typed over since, it goes back first.
    const QString nome = m_gravando.nome;
    const QString antes = txtnome->currentText() == nome
                              ? QString()
                              : QStringLiteral("o nome de uma inscrição não se altera: volte o nome a %1; ").arg(nome);
    return {[this](const QString& numero) { inscricaoRetida(numero.toLongLong()); },
            antes + SaveInDoubt::clickToStore(Command4->text())};
}

void BlocoInscricao::inscricaoRetida(qint64 numero)
{
    txtorcamento->setText(QString::number(numero));
    txtnorcamento->setText(txtorcamento->text());
    // The lines that save stored are the registration's; those added or changed since are the desk's still.
    mesa->linhasGravadas(m_gravando.marcas);
    Guarded([&] {
        const auto linha = escola::inscricaoPorNumero(numero);
        if (!linha) throw Error::noCurrentRecord();
        // As a load by name of it: ALTERA changes it, its first line shown in the line's boxes (so that ALTERA
        // leaves that line as stored), what else the load would show remembered for the comparison.
        for (const char* c : {"Descricao", "Qtde", "preco"}) setBoxText(findBox(m_tela, caixaDoCampo(c)), (*linha)[c]);
        m_carregadas.clear();
        for (const CampoCarregado& c : kCarregados)
            if (QWidget* caixa = findBox(m_tela, c.caixa)) m_carregadas.insert(caixa, (*linha)[c.campo]);
        m_linhaCarregada = linha->rowid;
        m_nomeCarregado = (*linha)["cliente"];
        setLoadedRow(m_tela, linha->lida);
        m_inscricaoRetida = numero;
    });
}

void BlocoInscricao::inscricaoGravada(qint64 numero)
{
    // The lines are stored with the stock they took.
    mesa->linhasGravadas();
    txtorcamento->setText(QString::number(numero));
    txtnorcamento->setText(QString::number(numero));
    // The slip screen takes the number and the date, and closes the desk.
    if (!ScreenRegistry::instance().show("frmimpressao1", ShowMode::Modeless)) m_tela->close();
}

void BlocoInscricao::lancarParcelasPendentes()
{
    const escola::ParcelasPendentes p = *m_parcelasPendentes;
    if (!Guarded([&] { escola::lancarParcelasPendentes(p); })) return;
    m_parcelasPendentes.reset();
    const QString quais =
        p.parcelas.size() == 1
            ? QString("A parcela da inscrição Nº %1 foi lançada").arg(p.numero)
            : QString("As %1 parcelas da inscrição Nº %2 foram lançadas").arg(p.parcelas.size()).arg(p.numero);
    MsgBox(quais + " em Contas a Receber; a inscrição e o estoque dos seus pacotes já estavam gravados.", Buttons::Ok,
           Icon::Information, kZeb);
    inscricaoGravada(p.numero);
}

void BlocoInscricao::AlteraInscricao()
{
    // The registration shown is changed: a name typed over its own would find another person's.
    if (m_linhaCarregada != 0 && !chaveMantida(m_nomeCarregado, txtnome->currentText(), txtnome, kNomeMantido)) return;
    if (!caixasGravaveis(0, true)) return;
    // A line changed is a whole line, as "OK" takes it; another package, one there is.
    if (linhaTocada() && !mesa->linhaPreenchida()) return;
    if (tocada(mesa->txtdescricao, true) && !mesa->pacoteDaLinha()) return;
    if (txtnumeroparcelas->currentText().isEmpty()) txtnumeroparcelas->setEditText("0");
    const QString nome = txtnome->currentText();
    std::optional<escola::InscricaoAlterada> feita;
    Guarded([&] {
        std::optional<qint64> linha;
        if (m_linhaCarregada && nome == m_nomeCarregado && escola::linhaEDe(m_linhaCarregada, nome))
            linha = m_linhaCarregada;
        else linha = escola::primeiraLinhaDe(nome);
        if (!linha) return;
        if (MsgBox("Confirma a Alteração da Inscrição  -  " + nome + "  ?", Buttons::YesNo, Icon::Question,
                   titulo::kVoved) != AnswerYes)
            return;
        mostrarComoGravadas({txtsaldo, txtavista, mesa->txtTotal, mesa->txtpreco}, true);
        escola::AlteracaoDeInscricao alteracao;
        for (const char* c : kAlterados) {
            const bool daLinha = std::find(std::begin(kDaLinha), std::end(kDaLinha), QString(c)) != std::end(kDaLinha);
            (daLinha ? alteracao.linha : alteracao.inscricao).append({c, lerCaixa(findBox(m_tela, caixaDoCampo(c)))});
        }
        alteracao.saldoSegueOTotal = !tocada(txtsaldo, true);
        // A registration held after a save of unknown outcome takes the lines added since.
        if (m_inscricaoRetida) {
            alteracao.novasDe = m_inscricaoRetida;
            alteracao.novas = linhasDaMesa();
            alteracao.estoqueDasNovas = mesa->retiradas();
        }
        feita = escola::alterarInscricao(*linha, alteracao, loadedRow(m_tela));
        if (m_inscricaoRetida && feita->numero == m_inscricaoRetida) mesa->linhasGravadas();
        // The desk shows what is stored now, and a further change compares with it.
        if (const auto agora = escola::inscricaoGravada(*linha)) {
            for (const char* c : {"Descricao", "Qtde", "preco", "totalcupom", "saldo"})
                setBoxText(findBox(m_tela, caixaDoCampo(c)), (*agora)[c]);
            if (agora->rowid == m_linhaCarregada) {
                setLoadedRow(m_tela, agora->lida);
                lembrarCarregadas();
            }
        }
    });
    // The stock boxes show what the change left.
    mesa->releEstoque();
    if (feita && feita->numero) avisarParcelas(*feita);
}

bool BlocoInscricao::linhaTocada() const
{
    return tocada(mesa->txtdescricao, true) || tocada(mesa->txtquantidade, true) || tocada(mesa->txtpreco, true);
}

void BlocoInscricao::lembrarCarregadas()
{
    m_carregadas.clear();
    for (QWidget* c :
         std::initializer_list<QWidget*>{txtnascimento, txtsinal, txtsaldo, txtavista, txt1pag, txt2pag, txtdatacon,
                                         mesa->txtTotal, mesa->txtpreco, mesa->txtdescricao, mesa->txtquantidade})
        m_carregadas.insert(c, boxText(c));
}

void BlocoInscricao::avisarParcelas(const escola::InscricaoAlterada& feita)
{
    // Nothing is posted by a change: when what the instalments and the slip follow from changed, those posted are
    // named, to be adjusted where they live.
    const TermoDasParcelas termos[] = {
        {"o total", feita.totalAntes, feita.total, Reading::Amount},
        {"o sinal de entrada", feita.sinalAntes, feita.sinal, Reading::Amount},
        {"o saldo a receber", feita.saldoAntes, feita.saldo, Reading::Amount},
        {"o número de parcelas", feita.parcelasAntes, feita.parcelas, Reading::Number},
        {"a data de vencimento", feita.vencimentoAntes, feita.vencimento, Reading::Date},
    };
    QStringList mudancas;
    for (const TermoDasParcelas& t : termos)
        if (!mesmoTermo(t))
            mudancas << QString(t.nome) + " passou de " + termoDito(t.antes, t.leitura) + " para " +
                            termoDito(t.agora, t.leitura);
    if (mudancas.isEmpty()) return;
    QList<escola::ParcelaLancada> parcelas;
    QList<escola::BoletoGravado> boletos;
    if (!Guarded([&] {
            parcelas = escola::parcelasLancadas(*feita.numero);
            boletos = escola::boletosDaInscricao(*feita.numero, txtnome->currentText());
        }))
        return;
    if (parcelas.isEmpty() && boletos.isEmpty()) return;
    QString texto = "A inscrição " + QString::number(*feita.numero) + " foi alterada: " + emLista(mudancas) + ".";
    QStringList onde;
    if (!parcelas.isEmpty()) {
        QStringList nomeadas;
        for (const escola::ParcelaLancada& p : parcelas) {
            QString n = p.descricao + " " + ptbr::formatDate(p.vencimento) + " " + p.valor;
            if (p.recebida)
                n += p.recebimento.isValid() ? " (já recebida em " + ptbr::formatDate(p.recebimento) + ")"
                                             : QStringLiteral(" (já recebida)");
            nomeadas << n;
        }
        texto += parcelas.size() == 1 ? " A parcela já lançada continua como foi lançada: "
                                      : " As parcelas já lançadas continuam como foram lançadas: ";
        texto += nomeadas.join("; ") + ".";
        onde << (parcelas.size() == 1 ? "a parcela" : "as parcelas") + QStringLiteral(" em Contas a Receber");
    }
    if (!boletos.isEmpty()) {
        QStringList nomeados;
        for (const escola::BoletoGravado& b : boletos)
            nomeados << "Nº " + b.numero + " de " +
                            (b.vencimento.isValid() ? ptbr::formatDate(b.vencimento) : b.datavenc) + " " + b.valor;
        texto += boletos.size() == 1 ? " O boleto já gravado continua como foi gravado: "
                                     : " Os boletos já gravados continuam como foram gravados: ";
        texto += nomeados.join("; ") + ".";
        onde << (boletos.size() == 1 ? "o boleto" : "os boletos") + QStringLiteral(" no programa de boletos");
    }
    if (onde.size() == 2) texto += " Se for preciso, ajuste " + emLista(onde) + ".";
    else if (!parcelas.isEmpty())
        texto += QString(" Se for preciso, ajuste-%1 em Contas a Receber.").arg(parcelas.size() == 1 ? "a" : "as");
    else texto += QString(" Se for preciso, ajuste-%1 no programa de boletos.").arg(boletos.size() == 1 ? "o" : "os");
    MsgBox(texto, Buttons::Ok, Icon::Information, titulo::kVoved);
}

void BlocoInscricao::certificado()
{
    // Every registration without a number.
    const auto formula = formulaDoCodigo("{ITENS1.orcamento}", txtorcamento->text());
    if (!formula || !certificadoComoGravado()) return;
    Guarded([&] { RunReport({"C:\\orvelarel\\RelimprimicertificadoZeb.rpt", *formula, "Certificado Zeb"}); });
}

// The certificate prints the registration as stored: while the desk shows the one it loaded otherwise, the print
// is refused and the user told where the two differ and how to print either.
bool BlocoInscricao::certificadoComoGravado()
{
    const QString numero = txtorcamento->text().trimmed();
    if (m_linhaCarregada == 0 || numero.isEmpty()) return true;
    std::optional<escola::LinhaDeInscricao> gravada;
    if (!Guarded([&] { gravada = escola::inscricaoGravada(m_linhaCarregada); })) return false;
    if (!gravada) return true;
    if (const QString carregada = (*gravada)["orcamento"].trimmed(); carregada != numero) {
        // A number the desk put there (a save's) is its own; one typed over the registration shown and not chosen
        // names another registration, which would print unseen.
        if (!txtorcamento->isModified()) return true;
        const auto inscricao = [](const QString& n) {
            return StoredRecord{"a inscrição " + n, true, "escolha em NOME o nome da inscrição " + n};
        };
        bool gravada = true;
        if (!Guarded([&] { gravada = escola::inscricaoExiste(numero.toLongLong()); })) return false;
        MsgBox(notTheRecordShown(inscricao(numero), inscricao(carregada), QStringLiteral("Recibo"), numero, carregada,
                                 gravada),
               Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        return false;
    }
    QStringList diferencas;
    const std::tuple<const char*, const char*, QWidget*> impressos[] = {
        {"NOME", "cliente", txtnome}, {"CARGO", "cargo", txtcargo}, {"CONGREGAÇÃO", "congregacao", txtcongregacao}};
    for (const auto& [legenda, campo, caixa] : impressos)
        if (const QString d = differenceSaid(legenda, boxText(caixa), (*gravada)[campo], Reading::Text, caixa);
            !d.isEmpty())
            diferencas << d;
    if (diferencas.isEmpty()) return true;
    // The name is the registration's key: ALTERA refuses another one before anything else.
    const QString recusa =
        txtnome->currentText() == m_nomeCarregado ? QString() : QString(kNomeMantido).arg(m_nomeCarregado);
    // A registration changed since the desk loaded it (on another screen or workstation) is chosen again: ALTERA
    // would be refused.
    const ChangedSince desde = changedSinceLoaded(DataFile::School, "itens1", loadedRow(m_tela), gravada->lida);
    MsgBox(notAsStored({"a inscrição " + numero, true, "escolha-a de novo em NOME", Command4->text()}, diferencas,
                       recusa, desde),
           Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    return false;
}

bool BlocoInscricao::conferirCep()
{
    if (escola::cepAceito(txtcep->text())) return true;
    MsgBox("O Campo CEP não Pode Haver ( - )", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    txtcep->setFocus();
    return false;
}

void BlocoInscricao::gravarBoleto(int parcela)
{
    std::optional<escola::Boleto>& pendente = m_boletoPendente[parcela - 1];
    if (pendente) {
        // Its payer is stored: this press writes the slip alone.
        const escola::Boleto b = *pendente;
        QString numero;
        if (!Guarded([&] { numero = escola::gravarSoOBoleto(b); })) return;
        pendente.reset();
        txtnumeroreg->setText(numero);
        MsgBox(QString("O boleto Nº %1 de %2 foi gravado; o sacado já estava gravado.")
                   .arg(numero, b.vencimento.toString("dd/MM/yyyy")),
               Buttons::Ok, Icon::Information, kBoleto);
        return;
    }
    // A slip whose save's outcome was not known is asked about first. A slip is never changed: with something
    // changed since, what the desk shows can only be another slip.
    const SaveInDoubt::Press prensa = m_boletoIncerto[parcela - 1].press();
    QPushButton* botao = parcela == 1 ? cmd1parc : cmd2parc;
    if (!m_boletoIncerto[parcela - 1].mayStore(
            [&](const QString& gravado) { txtnumeroreg->setText(gravado); },
            {[&](const QString& gravado) { txtnumeroreg->setText(gravado); },
             QStringLiteral("esta tela não altera um boleto gravado; para gravar outro boleto com o que está na tela, "
                            "clique de novo em \"%1\".")
                 .arg(botao->text())}))
        return;
    if (!escola::cedente().completo()) {
        MsgBox("Configure os dados do cedente do boleto (agência, conta e DAC).", Buttons::Ok, Icon::Warning, kBoleto);
        return;
    }
    if (!conferirCep()) return;
    if (txtnome->currentText().isEmpty()) return;
    MaskedBox* data = parcela == 1 ? txt1pag : txt2pag;
    QLineEdit* valor = parcela == 1 ? txtvrbo1 : txtvrbo2;
    const QDate vencimento = QDate::fromString(data->maskedText(), "dd/MM/yyyy");
    if (!vencimento.isValid()) {
        MsgBox("Digite uma data válida.", Buttons::Ok, Icon::Warning, kBoleto);
        data->setFocus();
        return;
    }
    bool ok = false;
    const double v = ptbr::parseAmount(valor->text(), &ok);
    if (valor->text().trimmed().isEmpty() || !ok || v <= 0) {
        MsgBox("Valor inválido.", Buttons::Ok, Icon::Warning, kBoleto);
        valor->setFocus();
        return;
    }
    if (MsgBox("SALVAR BOLETO DE " + data->maskedText().toUpper() + " ?", Buttons::YesNo, Icon::None, kBoleto) !=
        AnswerYes)
        return;
    escola::Boleto b{txtorcamento->text(), txtnome->currentText(),
                     txtendereco->text(),  txtcpf->text(),
                     txtbairro->text(),    txtcep->text(),
                     txtcidade->text(),    TXTUF->text(),
                     vencimento,           ptbr::parseDate(Label12->text()),
                     valor->text()};
    Guarded([&] {
        try {
            m_boletoIncerto[parcela - 1].store([&] { txtnumeroreg->setText(escola::gravarBoleto(b)); });
        } catch (const escola::BoletoPendente& e) {
            pendente = e.boleto;
            throw;
        }
    });
}

bool BlocoInscricao::podeDeixar()
{
    // What a save stored in part still owes: what is missing, the press that completes it, and where to post it
    // once the desk has let it go.
    struct Pendencia {
        QString falta, acao, botao, onde;
    };
    QList<Pendencia> pendencias;
    if (m_parcelasPendentes && !m_parcelasPendentes->parcelas.isEmpty()) {
        const escola::ParcelasPendentes& p = *m_parcelasPendentes;
        const bool uma = p.parcelas.size() == 1;
        QStringList nomeadas;
        for (const accounts::LinhaPagar& l : p.parcelas)
            nomeadas << l.descricao + ", vencimento " + ptbr::formatDate(l.vencimento) + ", " + l.valor;
        const accounts::LinhaPagar& primeira = p.parcelas.first();
        const QString quais = uma ? QString("A parcela da inscrição Nº %1").arg(p.numero)
                                  : QString("As %1 parcelas da inscrição Nº %2").arg(p.parcelas.size()).arg(p.numero);
        pendencias.append({quais + (uma ? " ainda não foi lançada" : " ainda não foram lançadas") +
                               " em Contas a Receber; a inscrição e o estoque dos seus pacotes estão gravados.",
                           uma ? "lançá-la" : "lançá-las", Command3->text(),
                           QString(uma ? "A parcela da inscrição Nº %1 não foi lançada. Lance-a"
                                       : "As parcelas da inscrição Nº %1 não foram lançadas. Lance-as")
                                   .arg(p.numero) +
                               " em Contas a Receber, na conta " + primeira.codtexto + " (" + primeira.conta +
                               "), em nome de " + primeira.credor + ": " + nomeadas.join("; ") + "."});
    }
    for (int i = 0; i < 2; ++i) {
        if (!m_boletoPendente[i]) continue;
        const escola::Boleto& b = *m_boletoPendente[i];
        const QString botao = (i == 0 ? cmd1parc : cmd2parc)->text();
        const QString boleto = "O boleto de " + b.vencimento.toString("dd/MM/yyyy") + " de " + b.nome +
                               (b.registro.isEmpty() ? QString() : " (inscrição Nº " + b.registro + ")");
        pendencias.append({boleto + " ainda não foi gravado; o sacado dele está gravado.", "gravá-lo", botao,
                           boleto + ", de " + b.valor +
                               ", não foi gravado; só o sacado ficou gravado. Para gravá-lo, volte a esta tela com os "
                               "dados do sacado, escolha Boleto em Forma de Pagamento e clique em " +
                               botao + "; o sacado será gravado outra vez."});
    }
    if (pendencias.isEmpty()) return true;
    QStringList faltas, botoes, ondes;
    for (const Pendencia& p : pendencias) {
        faltas << p.falta;
        botoes << p.botao;
        ondes << p.onde;
    }
    const QString acao = pendencias.size() == 1 ? pendencias[0].acao : QStringLiteral("completar o que falta");
    const QString titulo = m_parcelasPendentes ? kZeb : kBoleto;
    if (MsgBox(faltas.join(" ") + " Para " + acao + " agora, clique em Não e depois em " + emLista(botoes) +
                   ". Sair sem " + acao + "?",
               Buttons::YesNo, Icon::Question, titulo) != AnswerYes)
        return false;
    m_parcelasPendentes.reset();
    for (auto& b : m_boletoPendente) b.reset();
    MsgBox(ondes.join(" "), Buttons::Ok, Icon::Information, titulo);
    return true;
}

void BlocoInscricao::Imprimir2() { ScreenRegistry::instance().show("frmimpressao3", ShowMode::Modeless); }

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
