/*
 * Runs the subsidy account register: the constructor builds the keys, creates the boxes from the
 * subsidy field table, hands the rank and congregation lists to ListasDeCadastro, and lays out a
 * top block plus one group of five amount boxes per subsidy year. The number and name lists are
 * left to this screen: a pick reads the row by its rowid and then recomputes each year's balance.
 * The last box of each year is the balance; it is read-only and is recomputed from the other four
 * whenever it takes the focus. Save, change and delete run the shared card helpers from
 * numeracao.h under run(), which reports their errors.
 */
#include "ministers/frmsubsidio.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "ministers/acesso.h"
#include "ministers/listas.h"
#include "ministers/numeracao.h"
#include "ministers/obreiros.h"
#include "ministers/subsidio.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

// Registers the screen under "frmsubsidio", the name the registry uses to show it.
ORVELA_SCREEN("frmsubsidio", FrmSubsidio);

namespace {

// 8595 x 4860 twips, at 15 twips a pixel.
constexpr int kLargura = 573;
// load() uses these as a minimum window size: for example 573 x 324 grows to 600 x 324 if the
// layout's sizeHint is 600 wide.
constexpr int kAltura = 324;

// One label per box that caixasDoAno returns, in the same order. layoutTela indexes this list by
// box position, so a year cannot have more than five boxes.
const QStringList kLinhas = {"Credito Anual.....", "Credito Mensal...", "Debito................",
                             "Cr.Sede..............", "Saldo.................."};

// The number and name lists copy nothing, so ListasDeCadastro only fills and sorts them; their
// picks go to escolherFicha and escolherNome. A congregation pick copies six fields of the chosen
// row into the boxes beside it. The rank list refills only on drop-down.
QList<ministers::ListaDeCadastro> listasDoSubsidio()
{
    return {
        ministers::listaDeRegistro(false),
        {.caixa = "txtficha", .tabela = "subsidio", .campo = "Ficha", .ordenada = true},
        {.caixa = "TXTNOME", .tabela = "subsidio", .campo = "nome", .ordenada = true},
        {.caixa = "txtigreja",
         .tabela = "congregacao",
         .campo = "congregacao",
         .copia = {{"COD", "txtcodcong"},
                   {"congregacao", "txtigreja"},
                   {"setor", "txtsetor"},
                   {"SETORNOME", "txtsetornome"},
                   {"cidade", "txtcidadecong"},
                   {"uf", "txtufcong"}},
         .ordenada = true},
    };
}

// A screen shown modally by a key the design hides.
std::function<void()> mostra(const QString& tela)
{
    // The screen name is captured by value, so the handler still holds it after the call returns.
    return [tela] { ScreenRegistry::instance().show(tela, ShowMode::Modal); };
}
} // namespace

// The register works on the "subsidio" table of the main data file, with the fields from
// camposSubsidio.
FrmSubsidio::FrmSubsidio()
    : RegisterScreen("frmsubsidio", " Cadastro de Subsídio", DataFile::Main, "subsidio", ministers::camposSubsidio())
{
    // The hidden keys keep their handlers; nothing shows or enables them.
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima ", .hidden = true},
        {.key = "Anterior", .tip = "Anterior", .hidden = true},
        {.key = "Total", .tip = "Total", .run = mostra("frmtotalpastor"), .hidden = true},
        {.key = "Salvar", .tip = "Salvar Cadastro", .separatorBefore = true},
        {.key = "Obreiros", .tip = "Importar", .run = [this] { obreiros(); }},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Carteira", .tip = "Carteira", .run = [] {}, .hidden = true},
        {.key = "Historico", .tip = "Historico", .run = mostra("frmhistoricopastor"), .hidden = true},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .opens = "frmrelsubsidio", .separatorBefore = true},
        {.key = "Etiqueta", .tip = "Etiqueta", .run = mostra("frmestiquetaobreiro"), .hidden = true},
        {.key = "Exportar", .tip = "Exportar", .run = mostra("frmloginexportarevangelista"), .hidden = true},
        {.key = "Fechar", .tip = "Fechar Cadastro", .separatorBefore = true},
    });
    // The toolbar shows its keys as text only.
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    // The boxes must exist before they are fetched by name below, and before ListasDeCadastro
    // looks up its boxes.
    auto* frame = addFrame(new QWidget(this));
    frame->setObjectName("Frame1");
    form().createBoxes(frame);
    // boxAs fetches each box by its field-table name as the widget type the layout and handlers
    // need.
    TXTREGISTRO = form().boxAs<SortedCombo>("TXTREGISTRO");
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    txtigreja = form().boxAs<SortedCombo>("txtigreja");
    txtusuario = form().boxAs<QLineEdit>("txtusuario");
    // The constructor asserts that every list box exists. Errors from lists that are not silent go
    // through this screen's run(), so they are reported like the key actions' errors.
    listas = new ministers::ListasDeCadastro(
        form(), listasDoSubsidio(), [this](const std::function<void()>& f) { return run(f); }, this);
    txtficha->setMinimumContentsLength(6);
    txtigreja->setMinimumContentsLength(18);
    // The layout needs the boxes that were just created, and it also sets the tab order.
    layoutTela(frame);
    installEnterAsTab(this);
    // Each year's balance is worked out from its amounts, never typed nor stored.
    for (const int ano : ministers::anosDeSubsidio()) {
        // The last box of each year is its balance.
        QWidget* saldo = form().box(ministers::caixasDoAno(ano).last());
        // The screen's eventFilter sees this box's focus-in and refreshes the balance before the
        // user reads it.
        saldo->installEventFilter(this);
        if (auto* e = qobject_cast<QLineEdit*>(saldo)) e->setReadOnly(true);
    }

    // activated fires on a user pick only, so setting text from code does not reload a row.
    connect(txtficha, &QComboBox::activated, this, &FrmSubsidio::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmSubsidio::escolherNome);
}

// The top rows hold pairs of label and box. Below them is one titled group per year, side by side,
// each a grid of label and amount. The tab order goes through the top boxes, then each year's
// column from top to bottom.
void FrmSubsidio::layoutTela(QWidget* frame)
{
    auto* corpo = new QVBoxLayout(frame);
    auto* topo = new QWidget(frame);
    Rows rows(topo, [this](const QString& n) { return form().box(n); });
    rows.pairs({{"Ficha de Registro de :", "TXTREGISTRO"}, {"Numero de Ficha :", "txtficha"}})
        .pairs({{"Nome :", "TXTNOME"}, {"Congrega em :", "txtigreja"}})
        .pairs({{"Função :", "txtfuncao"}});
    corpo->addWidget(topo);

    auto* colunas = new QHBoxLayout;
    QStringList ordem = {"TXTREGISTRO", "txtficha", "TXTNOME", "txtigreja", "txtfuncao"};
    for (const int ano : ministers::anosDeSubsidio()) {
        // The object name is "Frame" followed by the year, such as "Frame" + 2007.
        auto* quadro = new QGroupBox("Subsídio de " + QString::number(ano), frame);
        quadro->setObjectName("Frame" + QString::number(ano));
        auto* grade = new QGridLayout(quadro);
        const QStringList caixas = ministers::caixasDoAno(ano);
        for (int i = 0; i < caixas.size(); ++i) {
            auto* caixa = form().boxAs<QLineEdit>(caixas[i]);
            caixa->setAlignment(Qt::AlignRight);
            // The box is wide enough for "-999.999,99" plus 12 pixels of margin, the widest amount
            // the layout allows for.
            caixa->setMinimumWidth(caixa->fontMetrics().horizontalAdvance("-999.999,99") + 12);
            auto* rotulo = new QLabel(kLinhas[i], quadro);
            rotulo->setBuddy(caixa);
            grade->addWidget(rotulo, i, 0);
            grade->addWidget(caixa, i, 1);
        }
        ordem << caixas;
        colunas->addWidget(quadro);
    }
    corpo->addLayout(colunas);
    corpo->addStretch();
    // The tab order list is built in the same loop as the layout, so tabbing follows the columns
    // as shown.
    form().setTabOrder(ordem);
}

// The window never opens smaller than the design size, nor smaller than its layout needs.
void FrmSubsidio::load()
{
    // The amounts and the congregation's name keep room to be read.
    resize(QSize(kLargura, kAltura).expandedTo(sizeHint()));
    txtusuario->setText(UsuarioAtual());
    RegisterScreen::load();
    // Focus starts on the rank list.
    TXTREGISTRO->setFocus();
}

bool FrmSubsidio::eventFilter(QObject* o, QEvent* e)
{
    // A focus-in on any watched object whose name is a year's balance box recomputes that year.
    // The event is still passed to the base, so the focus proceeds as usual.
    if (e->type() == QEvent::FocusIn)
        for (const int ano : ministers::anosDeSubsidio())
            if (o->objectName() == ministers::caixasDoAno(ano).last()) calcularSaldo(ano);
    return RegisterScreen::eventFilter(o, e);
}

// Reads the five boxes of the year and passes their texts to saldoDoAno. All five results are
// written back, so the amounts are also rewritten in the form saldoDoAno returns, not only the
// balance. The reads assume at least five boxes.
void FrmSubsidio::calcularSaldo(int ano)
{
    const QStringList c = ministers::caixasDoAno(ano);
    const ministers::AnoDeSubsidio a = ministers::saldoDoAno(
        {form().text(c[0]), form().text(c[1]), form().text(c[2]), form().text(c[3]), form().text(c[4])});
    const QStringList textos = {a.anual, a.mensal, a.debito, a.sede, a.saldo};
    for (int i = 0; i < c.size(); ++i) form().setText(c[i], textos[i]);
}

void FrmSubsidio::limpaCampos() { form().clear(); }

// Clears the boxes, then proposes the next "Sistema" number in the number box. It runs under run()
// because proposing the number opens the connection and reads the table.
void FrmSubsidio::novo()
{
    limpaCampos();
    TXTREGISTRO->setFocus();
    run([this] { ministers::proporNumero(form(), txtficha); });
}

// The user is stamped before the insert so the new row records who saved it.
void FrmSubsidio::salvar()
{
    txtusuario->setText(UsuarioAtual());
    run([this] {
        AbreConexao();
        // incluirCartao stops on an empty number (closing a blank screen), on a congregation
        // without its city, or on a number already used. Only a finished insert clears the boxes
        // and refocuses.
        if (!ministers::incluirCartao(this, txtficha, txtigreja, ministers::kCodigoRecusado, "txtficha")) return;
        limpaCampos();
        TXTREGISTRO->setFocus();
    });
}

void FrmSubsidio::alterar()
{
    // The change goes on only when chaveMantida accepts the typed number against the one the
    // loaded row showed. Otherwise the change stops with the kNumeroDaFichaNaoSeAltera text.
    if (!chaveMantida(form().shownText("txtficha"), txtficha->currentText(), txtficha, kNumeroDaFichaNaoSeAltera))
        return;
    txtusuario->setText(UsuarioAtual());
    // changeRow looks the row up by "Ficha" using the number now in the box.
    run([this] { ministers::alterarCartao(form(), txtficha->currentText()); });
}

void FrmSubsidio::excluir()
{
    run([this] {
        // A refused or failed delete leaves the boxes as they were.
        if (!ministers::excluirCartao(form(), txtficha->currentText())) return;
        // The deleted account's rank code stays.
        ministers::limparMantendo(form(), {"TXTREGNUM"});
        TXTREGISTRO->setFocus();
    });
}

void FrmSubsidio::obreiros()
{
    // The ministers' register opens only when podeAbrirCadastro allows it.
    if (ministers::podeAbrirCadastro()) ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modal);
}

void FrmSubsidio::carregar(const QVariant& rowid)
{
    // A row that cannot be shown whole leaves the boxes as they were.
    if (!run([&] { form().showRowAt(rowid); })) return;
    // The balances are derived, so each year's balance is recomputed after a row is shown.
    for (const int ano : ministers::anosDeSubsidio()) calcularSaldo(ano);
}

// keyAt gives the rowid stored with the list entry, not its text, so duplicate numbers or names
// still load the right row.
void FrmSubsidio::escolherFicha(int index) { carregar(txtficha->keyAt(index)); }

void FrmSubsidio::escolherNome(int index) { carregar(TXTNOME->keyAt(index)); }

} // namespace orv
