/*
 * Builds the ministers' register: its toolbar keys, its dark colours, the boxes made from the
 * ministers' field specs, the lookup lists that fill them and the card layout with the "Subsídio"
 * frame. The RegisterScreen base calls the novo, salvar, alterar and excluir overrides, and each
 * passes its database work through run(). Choosing a number or a name in the combos shows that
 * stored card. The subsidy box is hidden at load, after each clear, after each change and after
 * each card shown; only "Visualizar" brings it back, through frmlogin4. The user box is refilled
 * from UsuarioAtual() at load, save and change.
 */
#include "ministers/frmcadobreiros.h"
#include "common/reportrun.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "ministers/figuras.h"
#include "ministers/listas.h"
#include "ministers/numeracao.h"
#include "ministers/obreiros.h"
#include "platform/ui/room.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orv {

// Other screens reach this register by this name: the chooser and the minister export dialog both
// open it as "frmcadobreiros".
ORVELA_SCREEN("frmcadobreiros", FrmCadObreiros);

namespace {

// 11850 x 8535 twips, at 15 twips a pixel.
constexpr int kLargura = 790;
constexpr int kAltura = 569;

// ficha() uses the same report both to find the stored card and to print it.
const QString kRelatorio = QStringLiteral("C:\\orvelarel\\Relhistorico.rpt");
// Boxes a delete leaves as the deleted card had them.
const QStringList kMantidosNaExclusao = {
    "txtsubsidio",          "txtstatus",     "txtnumstatus", "txtdirigente", "txtdirigentenum", "txtdirigentesetor",
    "txtdirigentesetornum", "txtquantidade", "txtcel",       "TXTREGNUM"};

// Each entry ties a box to a table column. The "copia" pairs copy columns of the chosen row into
// other boxes: choosing a congregation fills its code, sector, sector name, city and state boxes.
// Both leader lists read the same column of "pago" but copy the number into different boxes.
QList<ministers::ListaDeCadastro> listasDoCadastro()
{
    return {
        ministers::listaDeRegistro(),
        {.caixa = "txtstatus",
         .tabela = "statusOBR",
         .campo = "Descricao",
         .refazNoFoco = true,
         .copia = {{"CODTEXTO", "txtnumstatus"}},
         .fixa = true},
        {.caixa = "txtdirigente",
         .tabela = "pago",
         .campo = "opcao",
         .refazNoFoco = true,
         .copia = {{"numero", "txtdirigentenum"}},
         .fixa = true},
        {.caixa = "txtdirigentesetor",
         .tabela = "pago",
         .campo = "opcao",
         .refazNoFoco = true,
         .copia = {{"numero", "txtdirigentesetornum"}},
         .fixa = true},
        {.caixa = "txtigreja",
         .tabela = "congregacao",
         .campo = "congregacao",
         .copia = {{"COD", "txtcodcong"},
                   {"congregacao", "txtigreja"},
                   {"setor", "txtsetor"},
                   {"SETORNOME", "txtsetornome"},
                   {"cidade", "txtcidadecong"},
                   {"uf", "txtufcong"}}},
        {.caixa = "txtficha", .tabela = "obreiros", .campo = "Ficha"},
        {.caixa = "TXTNOME", .tabela = "obreiros", .campo = "nome"},
        {.caixa = "txtdia", .tabela = "dia", .campo = "dia"},
        {.caixa = "txtmes", .tabela = "mes", .campo = "mes"},
        {.caixa = "txtano", .tabela = "ano", .campo = "ano"},
    };
}

// The number and name lists hold every minister: no measuring of each entry.
void listaLonga(SortedCombo* c)
{
    // The width comes from six characters plus the icon, whatever the entries hold.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
}
} // namespace

// The field specs given to the base are the ones layoutCard walks again to size the date and
// postal code boxes.
FrmCadObreiros::FrmCadObreiros()
    : RegisterScreen("frmcadobreiros", " Cadastro de Obreiros", DataFile::Main, "obreiros", ministers::campos())
{
    // Proximo and Anterior exist but are hidden. Carteira, Carteira2 and Exportar open a login
    // screen and also list a second screen in "needs". Only Ficha runs code of this screen.
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima ", .hidden = true},
        {.key = "Anterior", .tip = "Anterior", .hidden = true},
        {.key = "Total", .tip = "Total", .opens = "frmtotalpastor"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Carteira", .tip = "Carteira", .opens = "frmloginObreiros", .needs = {"frmcredencialpastor"}},
        {.key = "Carteira2", .tip = "Carteira2", .opens = "frmloginobreiros2", .needs = {"FRMIDENTIDADEO"}},
        {.key = "Historico", .tip = "Historico", .opens = "frmhistoricopastor"},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .opens = "frmrelpastor", .separatorBefore = true},
        {.key = "Ficha", .tip = "Ficha", .run = [this] { ficha(); }},
        {.key = "Etiqueta", .tip = "Etiqueta", .opens = "frmestiquetaobreiro"},
        {.key = "Exportar",
         .tip = "Exportar",
         .opens = "frmloginexportarevangelista",
         .needs = {"frmexportarevangelista"},
         .separatorBefore = true},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    // Only the keys named in kTeclasComFigura get a picture.
    ministers::poeFiguras(Toolbar1, ministers::kTeclasComFigura);

    // Dark grey behind green and white texts.
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(fundo);
    setAutoFillBackground(true);
    setStyleSheet("QLabel, QGroupBox { color: white; }"
                  "QLineEdit, QComboBox, QPlainTextEdit { color: #00FF00; background-color: #202040; }");

    auto* frame = addFrame(new QWidget(this));
    frame->setObjectName("Frame1");
    auto* subsidio = new QGroupBox("Subsídio", frame);
    subsidio->setObjectName("Frame2");
    // Every box lookup below needs the boxes to exist, so this call has to come before all of them
    // and before the lists are built.
    form().createBoxes(frame);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    TXTREGISTRO = form().boxAs<SortedCombo>("TXTREGISTRO");
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    txtigreja = form().boxAs<SortedCombo>("txtigreja");
    txtsubsidio = form().boxAs<QLineEdit>("txtsubsidio");
    txtusuario = form().boxAs<QLineEdit>("txtusuario");
    txtobs = form().boxAs<QPlainTextEdit>("txtobs");
    // The lists send each of their database calls through this screen's run(), as the screen's own
    // work does.
    listas = new ministers::ListasDeCadastro(
        form(), listasDoCadastro(), [this](const std::function<void()>& f) { return run(f); }, this);
    listaLonga(txtficha);
    listaLonga(TXTNOME);
    // Command1 is made before layoutCard, which places it in the subsidy frame.
    Command1 = named<QPushButton>("Command1", "Visualizar", subsidio);
    layoutCard(frame, subsidio);
    // Enter moves to the next field. The two event filters add a newline in the notes box and
    // format the subsidy.
    installEnterAsTab(this);
    txtobs->installEventFilter(this);
    txtsubsidio->installEventFilter(this);

    // activated fires only on a user's choice, so filling the combos from code shows no card.
    connect(txtficha, &QComboBox::activated, this, &FrmCadObreiros::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmCadObreiros::escolherNome);
    connect(Command1, &QPushButton::clicked, this, &FrmCadObreiros::visualizar);
}

// The 18 lines of the card with the frame "Subsídio" in the top right corner.
void FrmCadObreiros::layoutCard(QWidget* frame, QGroupBox* subsidio)
{
    txtobs->setFixedHeight(41);
    auto b = [this](const char* name) { return form().box(name); };
    // The widest date text, "00/00/00000", measured in the birth-date box's font, plus a 12-pixel
    // margin, gives one width to every date and postal code box.
    const int data = b("txtnascimento")->fontMetrics().horizontalAdvance("00/00/00000") + 12;
    for (const FieldSpec& f : ministers::campos())
        if (f.kind == BoxKind::Date || f.kind == BoxKind::Cep) b(qPrintable(f.box))->setFixedWidth(data);
    for (const char* curto : {"txtUf", "txtzona", "txtsecao", "txtufnascimento", "txtfilhos"})
        b(curto)->setMaximumWidth(40);

    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.grid()->setVerticalSpacing(2);
    Rows topo(rows);
    form().layLines(topo, 1, 2);
    Rows corpo(rows);
    form().layLines(corpo, 3, 17);
    corpo.above(QList<Cell>{caption("Consagrado à:")} + form().line(18));
    Rows quadro(rows);
    quadro.above(QList<Cell>{Cell(Command1)} + form().line(19));
    subsidio->setLayout(quadro.grid());
    // Top lines in column 0 and the subsidy frame in column 1 share one row. next() moves on so
    // the body starts below them.
    rows.place(topo, 0).place(subsidio, 1).next();
    // The body takes one row over both columns, under the top lines and the frame.
    rows.grid()->addLayout(corpo.grid(), rows.row(), 0, 1, 2);
    rows.finish();
    // The frame "Subsídio" and the mobile phone come after the card.
    form().setTabOrder(
        {"txtcc", "Command1", "txtsubsidio", "txtdirigente", "txtdirigentesetor", "txtquantidade", "txtcel"});
}

void FrmCadObreiros::load()
{
    // 790 x 569 pixels is the size from kLargura and kAltura, set again on each load.
    resize(kLargura, kAltura);
    txtusuario->setText(UsuarioAtual());
    RegisterScreen::load();
    // The base load runs first, and only then is the subsidy hidden.
    txtsubsidio->hide();
    // The subsidy shows after its password; its place stays, so the boxes do not move.
    keepPlaceWhenHidden({txtsubsidio});
    // Focus starts on the registration number.
    TXTREGISTRO->setFocus();
}

bool FrmCadObreiros::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses in the notes box and focus entering the subsidy box are handled here. Every
    // other event goes straight to the base.
    if (o == txtobs && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The Enter breaks the line and moves on.
            txtobs->textCursor().insertText("\n");
            focusNextField(this);
            // Returning true swallows the Enter, so Enter-as-tab does not move the focus a second
            // time.
            return true;
        }
    }
    if (o == txtsubsidio && e->type() == QEvent::FocusIn)
        txtsubsidio->setText(ministers::formatarSubsidio(txtsubsidio->text()));
    return RegisterScreen::eventFilter(o, e);
}

void FrmCadObreiros::limpaCampos()
{
    // The subsidy box is hidden before the form is cleared, so an empty card never shows it.
    txtsubsidio->hide();
    form().clear();
}

void FrmCadObreiros::novo()
{
    limpaCampos();
    TXTREGISTRO->setFocus();
    // The number proposed for a new card goes into txtficha, after the clear and the focus move.
    run([this] { ministers::proporNumero(form(), txtficha); });
}

void FrmCadObreiros::salvar()
{
    // The user box is stamped before the save, so the stored card names who saved it.
    txtusuario->setText(UsuarioAtual());
    run([this] {
        AbreConexao();
        // When incluirCartao returns false the card stays as typed, so the user can correct it.
        // Only a saved card is cleared.
        if (!ministers::incluirCartao(this, txtficha, txtigreja, ministers::kNomeRecusado, "TXTNOME")) return;
        limpaCampos();
        TXTREGISTRO->setFocus();
    });
}

void FrmCadObreiros::alterar()
{
    txtusuario->setText(UsuarioAtual());
    run([this] {
        // The number is read before the change, and the convention offer gets that same number.
        const QString n = txtficha->currentText();
        if (!ministers::alterarCartao(form(), n)) return;
        MsgBox("Alterado Com Sucesso!", Buttons::Ok, Icon::Information, "Obreiros");
        txtsubsidio->hide();
        // The convention offer comes only after a change that succeeded, after the message.
        ministers::oferecerConvencao(this, TXTREGISTRO->currentText(), n);
    });
}

void FrmCadObreiros::excluir()
{
    run([this] {
        // A delete that fails leaves the card as it was.
        if (!ministers::excluirCartao(form(), txtficha->currentText())) return;
        // After a delete, the boxes in kMantidosNaExclusao keep their values and every other box
        // is emptied.
        ministers::limparMantendo(form(), kMantidosNaExclusao);
        TXTREGISTRO->setFocus();
    });
}

void FrmCadObreiros::ficha()
{
    // The sheet prints the card shown, as stored, also while its number box is emptied; with none shown, the one
    // the box names.
    const auto n = printsCardAsStored(kRelatorio, txtficha->currentText());
    // An empty result means nothing is to be printed, and the method stops with no message.
    if (!n) return;
    if (!ministers::numeroValido(*n)) {
        MsgBox("Selecione uma Ficha.", Buttons::Ok, Icon::Warning, "Advertência");
        txtficha->setFocus();
        return;
    }
    // The report selects the row whose {obreiros.sistema} compares with the number n.
    run([&] { RunReport({kRelatorio, *comparacaoNumero("{obreiros.sistema}", *n), " Ficha de Obreiro"}); });
}

void FrmCadObreiros::visualizar()
{
    // The login for the subsidy opens first. The text is then formatted whether or not the box was
    // shown.
    ministers::abrirPara(this, "frmlogin4");
    txtsubsidio->setText(ministers::formatarSubsidio(txtsubsidio->text()));
}

void FrmCadObreiros::mostrarLinha(const std::function<void()>& mostrar)
{
    run([&] {
        mostrar();
        txtsubsidio->setText(ministers::formatarSubsidio(txtsubsidio->text()));
    });
    txtsubsidio->hide();
}

void FrmCadObreiros::escolherFicha(int index)
{
    // keyAt turns the chosen combo index into the row key. escolherNome does the same with the
    // name combo.
    mostrarLinha([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmCadObreiros::escolherNome(int index)
{
    mostrarLinha([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

} // namespace orv
