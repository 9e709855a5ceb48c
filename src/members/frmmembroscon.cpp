/*
 * Two screens are registered by name here: the member consultation card and its lookup dialog. The
 * card's boxes, captions and layout lines all come from campos(), and the RegisterScreen form
 * reads and writes the membros table through them. The toolbar keys drive novo, salvar, alterar,
 * excluir and the card, certificate and export actions. Picking a number or name in the two lists,
 * or typing a number in the lookup, shows that row on the consultation screen. A completed insert
 * hands over to the full register screen, and exporting copies the shown member into the
 * ministers' register before the ID card password dialog opens.
 */
#include "members/frmmembroscon.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "members/combolista.h"
#include "members/frmcertificado.h"
#include "members/membros.h"
#include "members/membrosdados.h"
#include "ministers/transferencia.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QPushButton>

namespace orv {

// Other code finds these screens by these names; the Localiza key opens the lookup through the
// second one.
ORVELA_SCREEN("frmmembroscon", FrmMembrosCon);
ORVELA_SCREEN("frmlocmembrocon", FrmLocMembroCon);

namespace {
using titulo::kVoved;
using K = BoxKind;
// These date boxes are given the empty date text after a delete.
const QStringList kDatas = {"txtnascido",  "txtem",           "txtdatacas", "txtdatacons",
                            "txtbatismo2", "txtdataadmissao", "txtvalidade"};

// Each entry gives the column, its box, a mask, the empty text, how the column takes part, the
// caption and the layout line the constructor lays it on. Ficha and Sistema both read txtficha, so
// an insert writes the typed number into both columns, while only Ficha carries the Shown flag.
std::vector<FieldSpec> campos()
{
    const QString p = ptbr::kEmptyText;
    return {
        {"registro", "TXTREGISTRO", {}, p, Stored, "Ficha de Registro de :", 1},
        {"Ficha", "txtficha", {}, {}, Shown | Inserted, "Numero de Ficha :", 1, K::List},
        {"Sistema", "txtficha", {}, {}, Inserted, {}, 1, K::List},
        {"IGREJA", "txtigreja", {}, p, Stored, "Igreja em :", 2},
        {"nome", "TXTNOME", {}, p, Stored, "Nome :", 2, K::List},
        {"endereco", "txtendereco", {}, p, Stored, "Endereço :", 3},
        {"civil", "txtcivil", {}, p, Stored, "Estado Civil :", 3},
        {"n", "txtn", {}, p, Stored, "Numero :", 4},
        {"fone", "txtfone", {}, p, Stored, "Fone :", 4},
        {"bairro", "txtBairro", {}, p, Stored, "Bairro :", 4},
        {"cep", "txtCep", {}, p, Stored, "Cep :", 5},
        {"cidade", "txtCidade", {}, p, Stored, "Cidade :", 5},
        {"uf", "txtUf", {}, p, Stored, "UF :", 5},
        {"uf2", "txtuf2", {}, p, Stored, "/", 6},
        {"nascido", "txtnascido", {}, p, Stored, "Nascido em :", 6},
        {"nascidade", "txtnascidade", {}, p, Stored, "Cidade :", 6},
        {"filiação", "txtfiliacao", {}, p, Stored, "Filiação PAI:", 7},
        {"filiacaomae", "txtfiliacaomae", {}, p, Stored, "Filiação MÃE:", 7},
        {"conjugue", "txtconjugue", {}, p, Stored, "Cônjugue :", 8},
        {"datacas", "txtdatacas", {}, p, Stored, "Casamento:", 8},
        {"filhos", "txtfilhos", {}, p, Stored, " Filhos :", 8},
        {"maiores", "txtmaiores", {}, p, Stored, "Maiores :", 8},
        {"menores", "txtmenores", {}, p, Stored, "Menores", 8},
        {"grau", "txtgrau", {}, p, Stored, "Grau de Instrução :", 9},
        {"profissao", "txtprofissao", {}, p, Stored, "Profissão :", 9},
        {"firma", "txtfirma", {}, p, Stored, "Nome Firma:", 10},
        {"endfirma", "txtend", {}, p, Stored, "Endereço Firma :", 10},
        {"rg", "txtrg", {}, p, Stored, "RG :", 11},
        {"cic", "txtcic", {}, p, Stored, "CPF :", 11},
        {"titulo", "txttitulo", {}, p, Stored, "Titulo de Eleitor :", 11},
        {"zona", "txtzona", {}, p, Stored, "Zona :", 11},
        {"secao", "txtsecao", {}, p, Stored, "Seção :", 11},
        {"consagrado", "txtconsagrado", {}, p, Stored, "Foi Consagrado por algum Ministério :", 12},
        {"ondefoi", "txtondefoi", {}, p, Stored, "Onde foi consagrado e por quem :", 12},
        {"datacons", "txtdatacons", {}, p, Stored, "Data de Conversão :", 13},
        {"qual", "txtqual", {}, p, Stored, "Qual :", 13},
        {"dia", "txtdia", {}, p, Stored, "Batismo nas Aguas :", 14},
        {"mes", "txtmes", {}, p, Stored, {}, 14},
        {"ano", "txtano", {}, p, Stored, {}, 14},
        {"batismo2", "txtbatismo2", {}, p, Stored, "Batismo no Esp.Santo :", 13},
        {"local1", "txtlocal1", {}, p, Stored, "Local :", 15},
        {"local2", "txtlocal2", {}, p, Stored, "Local :", 15},
        {"admitidopor", "txtadmitido", {}, p, Stored, "Admitido Por  :", 16},
        {"em", "txtem", {}, p, Stored, "Em :", 16},
        {"jafoimembro", "txtjafoimembro", {}, p, Stored, "Já foi membro do Moranti ?", 16},
        {"obs", "txtobs", {}, p, Stored, "Observação :", 17},
        {"dataadmissao", "txtdataadmissao", {}, p, Stored, "Data de Admissão :", 18},
        {"validade", "txtvalidade", {}, p, Stored, "Validade Carteirinha:", 18},
    };
}

// The ministers' boxes that take only a text that fits their mask.
const QStringList kMascaradas = {"txtCep", "txtnascimento", "txtes", "txtdatacivil"};

// A free text for a masked box of eight digits (postal code, date): kept when it holds exactly
// eight digits, else the box stays empty.
QString paraMascara(const QString& texto)
{
    // Example: 12345-678 has eight digits and is kept, 1234-5 has five and gives an empty text,
    // and any letter returns an empty text at once.
    int digitos = 0;
    for (const QChar c : texto) {
        if (c.isDigit()) ++digitos;
        else if (c != '/' && c != '-' && c != ' ') return {};
    }
    return digitos == 8 ? texto : QString();
}
} // namespace

FrmMembrosCon::FrmMembrosCon() : RegisterScreen("frmmembroscon", " Membros", DataFile::Main, "membros", campos())
{
    // Carteira, Certificado and Exportar call the methods of this screen; Localiza opens the
    // lookup registered above.
    setKeys({
        {.key = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior"},
        {.key = "Localiza", .opens = "frmlocmembrocon"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Carteira", .run = [this] { senhaDaCarteira(); }},
        {.key = "Carta", .opens = "frmcarta"},
        {.key = "Certificado", .run = [this] { certificado(); }},
        {.key = "Exportar", .run = [this] { exportar(); }},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* frame = addFrame(new QWidget(this));
    // The boxes are made from campos() here, before any of them is fetched by name below, so the
    // boxAs and named calls depend on this order.
    form().createBoxes(frame);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    // Both lists refill from the membros table when dropped down or focused, so numbers and names
    // added elsewhere show up without reopening the screen.
    members::listarDaTabela(txtficha, "membros", "Ficha", SortedCombo::OnDropDown | SortedCombo::OnFocus);
    members::listarDaTabela(TXTNOME, "membros", "nome", SortedCombo::OnDropDown | SortedCombo::OnFocus);
    // Two boxes of the card that carry nothing.
    named<QLineEdit>("TextBox1", frame)->hide();
    named<QLineEdit>("TextBox2", frame)->hide();
    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    form().layLines(rows, 1, 6);
    rows.wide({caption("Filiação :")}); // over the father's and the mother's boxes
    form().layLines(rows, 7, 18);
    rows.finish();
    installEnterAsTab(this);
    connect(txtficha, &QComboBox::activated, this, &FrmMembrosCon::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmMembrosCon::escolherNome);
}

void FrmMembrosCon::load()
{
    RegisterScreen::load();
    PintaFundo(this);
}

void FrmMembrosCon::novo()
{
    // The register shows modally; closing here comes first.
    close();
    // Here Novo opens the register screen Frmmembros modally to add a card; a completed salvar
    // also ends in this call.
    ScreenRegistry::instance().show("Frmmembros", ShowMode::Modal);
}

void FrmMembrosCon::salvar()
{
    // An empty number inserts nothing and only closes the screen.
    if (txtficha->currentText().isEmpty()) {
        close();
        return;
    }
    bool feito = false;
    // feito is set inside run and stays false when the row is refused or an error stops the
    // lambda, so the register opens only after a completed insert.
    run([&] {
        // niver stores the birth date month first, which is the key aniversariantes searches by
        // month.
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados da Ficha " + txtficha->currentText().toUpper() + " ?",
             .title = kVoved,
             .refused =
                 "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente ou "
                 "se preferir cancele a operação",
             .refusedBox = "txtficha",
             .extra = {{"niver", members::niver(form().text("txtnascido"))}}});
        feito = r == Outcome::Done;
    });
    if (feito) novo();
}

void FrmMembrosCon::alterar()
{
    run([this] {
        const QString n = txtficha->currentText();
        // The row is found by the Ficha column holding the typed number. niver is recomputed, so a
        // changed birth date moves the member to the right birthday month.
        form().changeRow("Ficha", n,
                         {.question = "Confirma a Alteração da Ficha  -  " + n + "  ?",
                          .title = kVoved,
                          .extra = {{"niver", members::niver(form().text("txtnascido"))}},
                          .notFound = noCardToChange(form(), n)});
    });
}

void FrmMembrosCon::excluir()
{
    run([this] {
        const Outcome r = form().deleteRow("Ficha", txtficha->currentText(),
                                           {.question = "Confirma a Exclusão do Registro !!!",
                                            .title = kVoved,
                                            .notFound = "MEMBRO NÃO CADASTRADO(A)"});
        // Only a completed delete empties the card; a refusal or a missing member leaves it as
        // shown.
        if (r != Outcome::Done) return;
        form().clear();
        // After clear, the date boxes get the empty date text and the cursor returns to the first
        // box.
        for (const QString& d : kDatas) form().setText(d, ptbr::kEmptyDate);
        form().focus("TXTREGISTRO");
    });
}

void FrmMembrosCon::exportar()
{
    run([this] {
        // The register is cleared first where it offers that by name.
        QWidget* obreiros = ScreenRegistry::instance().screen("frmcadobreiros");
        // limpaCampos is called only when the ministers' register is loaded and offers that
        // method; a register without it keeps its boxes as they are.
        if (obreiros && obreiros->metaObject()->indexOfMethod("limpaCampos()") >= 0)
            QMetaObject::invokeMethod(obreiros, "limpaCampos");
        // Each pair maps a box here to a box of the ministers' register. A masked box there gets
        // the text only when paraMascara accepts it, and an empty text otherwise.
        for (const auto& [daqui, dela] : ministers::membroConsultadoParaObreiro()) {
            const QString t = form().text(daqui);
            setScreenBoxText("frmcadobreiros", dela, kMascaradas.contains(dela) ? paraMascara(t) : t);
        }
    });
    // The password dialog is called after run whatever the copy did.
    senhaDaCarteira();
}

void FrmMembrosCon::senhaDaCarteira()
{
    // The ID card behind the password reads the member of the screen that opened the dialog.
    if (QWidget* d = ScreenRegistry::instance().screen("frmlogin2"))
        d->setProperty("opener", QVariant::fromValue<QWidget*>(this));
    ScreenRegistry::instance().show("frmlogin2", ShowMode::Modal);
}

void FrmMembrosCon::certificado()
{
    // The certificate takes the member shown here, not the one of the register.
    FrmCertificado::abrirDoMembro("frmmembroscon");
}

void FrmMembrosCon::escolherFicha(int index)
{
    // keyAt turns the chosen list position into that row's key for showRowAt.
    run([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmMembrosCon::escolherNome(int index)
{
    run([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

FrmLocMembroCon::FrmLocMembroCon()
{
    setObjectName("frmlocmembrocon");
    setWindowTitle(" Digite o Nº da Credencial. ");
    // The base dialog's OK handlers are removed, so OK fills only the consultation screen.
    disconnect(cmdOK, &QPushButton::clicked, nullptr, nullptr);
    connect(cmdOK, &QPushButton::clicked, this, &FrmLocMembroCon::okCon);
}

void FrmLocMembroCon::okCon()
{
    // A fault here leaves the dialog open.
    const bool feito = Guarded([&] {
        auto* tela = ScreenRegistry::instance().get<FrmMembrosCon>("frmmembroscon");
        // With the consultation screen not loaded there is nothing to fill. The lambda ends
        // without a fault, so the dialog closes.
        if (!tela) return;
        const auto row = tela->form().firstWhere("Ficha", txtlocrecibo->text());
        // An unknown number beeps and warns. That is not a fault either, so the dialog closes
        // after the message.
        if (!row) {
            QApplication::beep();
            MsgBox("MEMBRO NÃO CADASTRADO");
            return;
        }
        tela->form().showRow(*row);
    });
    if (feito) close();
}

} // namespace orv
