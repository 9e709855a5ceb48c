/*
 * Runs the event-receipt desk: a participant form over a MesaDeLinhas line table on the main
 * file's products. A name look-up fills the form from the receipt's first stored line and keeps
 * its number. F3 (Salvar) and the Cupom label (ImprimirCupom1) build an eventos::NovoRecibo from
 * the boxes and the rows not yet stored, then save it; the coupon path adds a pedido1 header and
 * prints, while F3 opens the slip window. Every press first goes through m_duvida, which asks
 * about a save of unknown outcome. When something changed since that save, mudadoDepois holds the
 * stored receipt so that the next save reconciles it as a held (retido) receipt. Keys reach the
 * desk through an application-wide event filter.
 */
#include "school/frmcupom2.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screenregistry.h"
#include "school/eventos.h"
#include "school/mesadelinhas.h"
#include "school/talao.h"
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

namespace {

// The wording used when a save reports the number the receipt got.
const NumberWords kRecibo{.row = "este recibo", .noun = "Recibo Nº", .feminine = false};

// The participant's columns of itens2 and their boxes, in the order the save writes them; every
// one but the payment date takes "." when empty at the save.
struct Campo {
    const char* campo;
    const char* caixa;
};
// montarRecibo writes the columns in this order and carregarPorNome fills the boxes from it;
// column names are matched without regard to case, because the look-up keys are lower case.
constexpr Campo kCampos[] = {
    {"Descricao", "txtdescricao"},
    {"cliente", "txtnome"},
    {"fone", "txtfone"},
    {"registro", "txtcargo"},
    {"ESPOSA", "txtesposa"},
    {"endereco", "txtendereco"},
    {"complemento", "txtcomplemento"},
    {"bairro", "txtbairro"},
    {"cidade", "txtcidade"},
    {"estado", "txtestado"},
    {"rg", "txtrg"},
    {"setor", "txtsetor"},
    {"congregacao", "txtcongregacao"},
    {"refeicao", "txtrefeicao"},
    {"pag1", "txtcondicoes"},
    {"pag2", "txtpagamento"},
    {"datapag", "txtdatapag"},
    {"chequen", "txtcheque"},
    {"alojamento", "txtalojamento"},
    {"transporte", "txttransporte"},
    {"cep", "txtcep"},
    {"CPF", "txtcpf"},
};

} // namespace

FrmCupom2::FrmCupom2() : Screen("frmcupom2", "Form1"), m_duvida(kRecibo, titulo::kVOVED)
{
    // The desk works on the main file's products, shows no cost, and lets Enter confirm a line
    // from any field.
    ConfiguracaoDaMesa config;
    config.arquivo = DataFile::Main;
    config.comCusto = false;
    config.trocaLinhaEscolhida = false;
    config.enterConfirmaEmTodoCampo = true;
    mesa = new MesaDeLinhas(this, config);

    Frame1 = named<QGroupBox>("Frame1", this);
    QWidget* f = Frame1;
    txtorcamento = named<QLineEdit>("txtorcamento", f);
    txtorcamento->setReadOnly(true);
    txtcargo = caixaDeLista("txtcargo", {"Pastor", "Evangelista", "Presbitero", "Diacono", "Cooperador", "Membro"}, f);
    txtnome = named<SortedCombo>("txtnome", f);
    // The names offered are the cliente values of itens2, read when the list drops down or takes
    // focus.
    txtnome->setSource({DataFile::Main, "itens2", "cliente"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtnome->setOnError([](const Error& e) { TrataErro(e); });
    txtnome->setCurrentIndex(-1);
    txtendereco = named<QLineEdit>("txtendereco", f);
    txtcomplemento = named<QLineEdit>("txtcomplemento", f);
    txtbairro = named<QLineEdit>("txtbairro", f);
    txtcidade = named<QLineEdit>("txtcidade", f);
    txtestado = named<QLineEdit>("txtestado", f);
    txtrg = named<QLineEdit>("txtrg", f);
    txtcpf = named<QLineEdit>("txtcpf", f);
    txtsetor = named<QLineEdit>("txtsetor", f);
    txtcongregacao = named<QLineEdit>("txtcongregacao", f);
    txtfone = named<QLineEdit>("txtfone", f);
    txtcep = named<QLineEdit>("txtcep", f);
    txtesposa = named<QLineEdit>("txtesposa", f);
    txtpagamento = caixaDeLista("txtpagamento", {"A Combinar", "À Prazo", "À Vista"}, f);
    txtcondicoes = caixaDeLista("txtcondicoes", {"Boleto", "Cartão", "Cheque", "Débito Conta", "Dinheiro"}, f);
    txtdatapag = caixaDeData("txtdatapag", f);
    txtcheque = named<QLineEdit>("txtcheque", f);
    txtnorcamento = named<QLineEdit>("txtnorcamento", f);
    txtdata3 = caixaDeData("txtdata3", f);
    txtData = named<QLineEdit>("txtData", f);
    txtrefeicao = caixaDeLista("txtrefeicao", {"Não", "Sim"}, f);
    txtalojamento = caixaDeLista("txtalojamento", {"Não", "Sim"}, f);
    txttransporte = caixaDeLista("txttransporte", {"Não", "Sim"}, f);
    Image4 = named<ClickLabel>("Image4", QStringLiteral("RECIBO DE EVENTOS"), f);
    // Words, not a printer symbol: the usual fonts have no such glyph.
    Image2 = named<ClickLabel>("Image2", QStringLiteral("[ Cupom ]"), f);
    Image2->setToolTip(QStringLiteral("Cupom"));

    Rows r(f);
    r.wide({Image4, Image2});
    r.pairs({{"Recibo nº :", txtorcamento}, {"Cargo:", txtcargo}});
    r.wide({{"Nome:", txtnome}});
    r.pairs({{"Endereço :", txtendereco}, {"Complemento :", txtcomplemento}});
    r.pairs({{"Bairro :", txtbairro}, {"Cidade :", txtcidade}});
    r.pairs({{"UF :", txtestado}, {"RG:", txtrg}});
    r.pairs({{"CPF :", txtcpf}, {"Setor :", txtsetor}});
    r.pairs({{"Congregação :", txtcongregacao}, {"Fone:", txtfone}});
    r.pairs({{"Cep :", txtcep}, {"Obs. :", txtesposa}});
    r.pairs({{"Pagamento :", txtpagamento}, {"Condições :", txtcondicoes}});
    r.pairs({{"Data Pag. :", txtdatapag}, {"Nº Doc:", txtcheque}});
    r.pairs({{"Refeição:", txtrefeicao}, {"Alojamento :", txtalojamento}});
    r.pairs({{"Transporte :", txttransporte}, txtnorcamento});
    r.pairs({txtdata3, txtData});
    // These boxes are hidden but still hold values. txtnorcamento, txtdata3 and txtData carry the
    // number and dates. The three yes/no lists are still written by the save, as "." once cleared.
    for (QWidget* w : QList<QWidget*>{txtrefeicao, txtalojamento, txttransporte, txtnorcamento, txtdata3, txtData,
                                      mesa->txtprodutoID}) {
        w->hide();
        if (QLabel* c = captionOf(w)) c->hide();
    }

    auto* linhas = named<QGroupBox>("fraItens", this);
    Rows l(linhas);
    l.wide({{"Descriminação :", mesa->txtdescricao},
            {"Quant. :", mesa->txtquantidade},
            {"P.Uni.", mesa->txtpreco},
            mesa->cmdCadItem,
            mesa->txtestoque,
            mesa->txtestoque1});
    l.grid()->addWidget(mesa->grdItens, l.row(), 0, 1, -1);
    l.next();
    Label12 = named<QLabel>("Label12", linhas);
    LBLHora = named<QLabel>("LBLHora", linhas);
    l.wide({{"TOTAL DO  RECIBO", mesa->txtTotal}, Label12, LBLHora, mesa->Image3});
    l.wide({named<QLabel>("lblF3", "F3 =  SALVA", linhas), named<QLabel>("lblF4", "F4 =  EXCLUIR", linhas),
            named<QLabel>("lblF6", "F6 =  IMPRMIR", linhas), named<QLabel>("lblEsc", "ESC =  SAIR", linhas)});
    mesa->txtTotal->setReadOnly(true);
    // Room for a product's name.
    mesa->txtdescricao->setMinimumWidth(260);
    mesa->Label14->hide();
    mesa->txtcustocupom->hide();
    mesa->cmdCadItem->setDefault(true);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addWidget(linhas);
    chainTabOrder({txtcargo,       txtnome,       txtendereco,        txtcomplemento,
                   txtbairro,      txtcidade,     txtestado,          txtrg,
                   txtcpf,         txtsetor,      txtcongregacao,     txtfone,
                   txtcep,         txtesposa,     txtpagamento,       txtcondicoes,
                   txtdatapag,     txtcheque,     mesa->txtdescricao, mesa->txtquantidade,
                   mesa->txtpreco, mesa->grdItens});

    connect(txtnome, &QComboBox::activated, this, [this](int i) { carregarPorNome(txtnome->itemText(i)); });
    connect(Image2, &ClickLabel::clicked, this, &FrmCupom2::ImprimirCupom1);
    connect(mesa, &MesaDeLinhas::linhaConfirmada, this, [this] { mesa->txtdescricao->setFocus(); });

    relogio = new QTimer(this);
    relogio->setInterval(1000);
    // The clock label ticks once a second; load starts it.
    connect(relogio, &QTimer::timeout, this, [this] { LBLHora->setText(QTime::currentTime().toString("hh:mm:ss")); });
    // What a save stores: the participant's boxes and the lines, not a line still being entered.
    m_duvida.watch([this] {
        return shownOn(this, {mesa->grdItens},
                       {mesa->txtdescricao, mesa->txtquantidade, mesa->txtpreco, mesa->txtestoque1, mesa->txtestoque});
    });
    // Key preview: the desk sees every key of the window before its controls.
    qApp->installEventFilter(this);
}

bool FrmCupom2::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter is always consumed, even when it confirms nothing, so it never reaches the focused
    // control.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // "OK" is the default button: Enter in any field adds the line.
        if (mesa->enterConfirma(w)) mesa->cmdCadItem->click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Keys other than Enter and Esc pass on to their control unless VerificaTecla2 handles them.
    return VerificaTecla2(key);
}

void FrmCupom2::load()
{
    mesa->FormataGrid();
    txtorcamento->clear();
    mesa->txtTotal->clear();
    const QDateTime agora = QDateTime::currentDateTime();
    // The dates are set before LimpaRecibo, which shows txtdata3's date in Label12.
    txtdata3->setDate(agora.date());
    txtdatapag->setDate(agora.date());
    txtData->setText(ptbr::formatDate(agora.date()));
    LimpaRecibo();
    LBLHora->setText(QTime::currentTime().toString("hh:mm:ss"));
    relogio->start();
}

void FrmCupom2::LimpaRecibo()
{
    m_duvida.forget();
    mesa->descartarLinhas();
    Label12->setText(ptbr::formatDate(txtdata3->date()));
    mesa->limpar();
    mesa->txtTotal->clear();
    txtorcamento->clear();
    // When the next number cannot be read, the number box stays empty, and Salvar and
    // ImprimirCupom1 then do nothing.
    Guarded([&] { txtorcamento->setText(QString::number(eventos::proximoRecibo())); });
    for (QWidget* w :
         QList<QWidget*>{txtcargo,  txtnome, txtesposa,     txtendereco,    txtcomplemento, txtbairro,    txtcidade,
                         txtestado, txtrg,   txtsetor,      txtcongregacao, txtrefeicao,    txtpagamento, txtcondicoes,
                         txtcheque, txtfone, txtalojamento, txttransporte,  txtcep,         txtcpf})
        setBoxText(w, QString());
    txtcargo->setFocus();
    txtnorcamento->setText(txtorcamento->text());
    // Both flags cleared: the next save takes a new number and removes no stored line.
    m_achado = false;
    m_retido = false;
}

void FrmCupom2::carregarPorNome(const QString& nome)
{
    Guarded([&] {
        const auto linha = eventos::reciboPorNome(nome);
        // With no row, Guarded reports noCurrentRecord and the boxes keep what they showed.
        if (!linha) throw Error::noCurrentRecord();
        const auto valor = [&](const QString& campo) { return linha->value(campo.toLower()); };
        txtnorcamento->setText(valor("norcamento"));
        txtorcamento->setText(valor("orcamento"));
        for (const Campo& c : kCampos) escreverCaixa(findBox(this, c.caixa), valor(c.campo));
        txtnome->setEditText(valor("cliente"));
        // The look-up already gives the date as "dd/mm/yyyy".
        escreverCaixa(txtdata3, valor("data"));
        // The slip window then receives the date the lines are stored under.
        if (ptbr::parseDate(valor("data")).isValid()) txtData->setText(valor("data"));
        // Only the participant's fields are loaded, not its lines, so a save adds the desk's lines
        // as new rows under this same number.
        m_achado = true;
        m_retido = false;
    });
}

eventos::NovoRecibo FrmCupom2::montarRecibo()
{
    eventos::NovoRecibo recibo;
    for (const Campo& c : kCampos) {
        QWidget* caixa = findBox(this, c.caixa);
        // An empty box is set to "." on screen too, so the desk shows what is stored; the payment
        // date box is written as it reads.
        if (caixa != txtdatapag && lerCaixa(caixa).isEmpty()) setBoxText(caixa, ".");
        recibo.campos.append({c.campo, lerCaixa(caixa)});
    }
    recibo.data = txtdata3->date();
    using C = MesaDeLinhas::Coluna;
    // The lines not stored yet: those a receipt held after a save of unknown outcome has are its own already.
    for (int r = 0; r < mesa->linhas(); ++r)
        if (!mesa->gravada(r))
            recibo.linhas.append({mesa->celula(r, C::ColCodigo), mesa->celula(r, C::ColQuant),
                                  mesa->celula(r, C::ColDescricao), mesa->celula(r, C::ColTotal),
                                  mesa->celula(r, C::ColUnitario)});
    // The stock moves follow every desk line, including those a held receipt has already stored.
    recibo.estoque = mesa->retiradas();
    bool ok = false;
    const qint64 numero = txtorcamento->text().toLongLong(&ok);
    // A number box that does not parse as an integer leaves numeroExistente unset, so the save
    // takes a new number.
    if (m_achado && ok) recibo.numeroExistente = numero;
    // A receipt held as stored is stored as the desk shows it: the stored lines removed since leave it.
    if (m_retido && ok) {
        recibo.retido = true;
        recibo.removidas = mesa->removidas();
    }
    return recibo;
}

bool FrmCupom2::gravar(const eventos::NovoRecibo& recibo)
{
    // The number shown when the user was asked, passed with the number the save got to
    // sayNumberSaved.
    const QString perguntado = txtorcamento->text();
    qint64 numero = 0;
    // What this save stores, should its outcome not be known: its lines in the order of their rows.
    m_identidadesGravando.clear();
    m_marcasGravando.clear();
    // Kept so that, if this save's outcome is unknown, mudadoDepois can pair the stored lines with
    // these desk rows.
    const QList<int> identidades = mesa->identidades(), marcas = mesa->marcas();
    for (int r = 0; r < mesa->linhas(); ++r)
        if (!mesa->gravada(r)) {
            m_identidadesGravando << identidades.value(r);
            m_marcasGravando << marcas.value(r);
        }
    // Guarded returns false when the save or the notice throws; the desk then keeps its lines
    // unmarked.
    if (!Guarded([&] {
            m_duvida.store([&] { numero = eventos::salvarRecibo(recibo); });
            sayNumberSaved(perguntado, QString::number(numero), kRecibo, titulo::kVOVED);
        }))
        return false;
    gravado(QString::number(numero));
    return true;
}

void FrmCupom2::gravado(const QString& numero)
{
    // The rows now count as stored, so montarRecibo leaves them out of the next save.
    mesa->linhasGravadas();
    txtorcamento->setText(numero);
    txtnorcamento->setText(numero);
}

bool FrmCupom2::anteriorResolvida(const std::function<void()>& depois)
{
    // A previous save found stored puts its number on the desk and runs `depois`, the step that
    // follows a save; what is returned tells whether the press goes on.
    return m_duvida.mayStore(
        [&](const QString& gravadoComo) {
            gravado(gravadoComo);
            depois();
        },
        mudadoDepois());
}

LaterChanges FrmCupom2::mudadoDepois()
{
    // As after a look-up of the receipt by name, its stored lines standing for its rows: a save stores the desk's
    // lines as they are now, those added since and those removed.
    return {[this](const QString& numero) {
                txtorcamento->setText(numero);
                txtnorcamento->setText(numero);
                Guarded([&] {
                    mesa->guardarLinhas(m_identidadesGravando, m_marcasGravando,
                                        escola::linhasGuardadas(DataFile::Main, numero.toLongLong()));
                });
                m_achado = true;
                m_retido = true;
            },
            QStringLiteral("para gravá-lo, pressione F3.")};
}

void FrmCupom2::mostrarTalao()
{
    // The slip window takes the number and the date, and closes the desk.
    if (!ScreenRegistry::instance().show("frmimpressao3", ShowMode::Modeless)) close();
}

void FrmCupom2::Salvar()
{
    const QString numero = txtorcamento->text();
    // An empty number box means no receipt number could be read, so nothing is saved.
    if (numero.isEmpty()) return;
    // A save whose outcome was not known is asked about first: stored, the desk goes on as after it; with
    // something changed since, it holds the stored receipt as a look-up by name does.
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!anteriorResolvida([this] { mostrarTalao(); })) return;
    if (MsgBox("Fechar Recibo Nº " + numero.toUpper() + " ?", Buttons::YesNo, Icon::None, titulo::kVOVED) != AnswerYes)
        return;
    const eventos::NovoRecibo recibo = montarRecibo();
    // With no new lines and nothing removed, no save is made and the slip window opens at once.
    if ((!recibo.linhas.isEmpty() || !recibo.removidas.isEmpty()) && !gravar(recibo)) return;
    mostrarTalao();
}

void FrmCupom2::imprimirCupom()
{
    // The coupon is printed with the shown number and the slip date, whatever the save's outcome.
    talao::imprimirOuAvisar(talao::Origem::Eventos, talao::modeloCupom(), txtorcamento->text(), txtData->text());
    // Cleared for a new receipt, the number box too.
    LimpaRecibo();
}

void FrmCupom2::ImprimirCupom1()
{
    const QString numero = txtorcamento->text();
    if (numero.isEmpty()) return;
    const SaveInDoubt::Press prensa = m_duvida.press();
    if (!anteriorResolvida([this] { imprimirCupom(); })) return;
    // Answering No prints the coupon without saving.
    if (MsgBox("SALVAR RECIBO Nº " + numero.toUpper() + " ?", Buttons::YesNo, Icon::None, titulo::kNuvra) ==
        AnswerYes) {
        eventos::NovoRecibo recibo = montarRecibo();
        // The header's name, total and date come from the desk; the other payment fields keep
        // their "." defaults.
        recibo.pedido =
            eventos::Pedido{txtnome->currentText(), mesa->txtTotal->text(), ptbr::parseDate(txtData->text())};
        // A receipt that could not be stored stays on the desk.
        if (!gravar(recibo)) return;
    }
    imprimirCupom();
}

void FrmCupom2::Imprimir2() { ScreenRegistry::instance().show("frmimpressao4", ShowMode::Modeless); }

bool FrmCupom2::VerificaTecla2(int key)
{
    switch (key) {
    case Qt::Key_F3: Salvar(); return true;
    case Qt::Key_F4: mesa->excluir(); return true;
    // F5 moves to the line table and takes up its current row.
    case Qt::Key_F5:
        mesa->grdItens->setFocus();
        mesa->escolherLinha(mesa->grdItens->currentRow());
        return true;
    case Qt::Key_F6: Imprimir2(); return true;
    case Qt::Key_F10: return true; // the screen it opened is named nowhere
    default: return false;
    }
}

// Registers the desk under the name "frmcupom2".
ORVELA_SCREEN("frmcupom2", FrmCupom2);

} // namespace orv
