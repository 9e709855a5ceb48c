#include "members/frmmedica.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/shared.h"
#include "members/combolista.h"
#include "common/reportrun.h"
#include "members/relatorios.h"
#include "ministers/listas.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmmedica", FrmMedica);
ORVELA_SCREEN("frmrelmedica", FrmRelMedica);

namespace {
using titulo::kVoved;
using K = BoxKind;
// The field table, the layout loop and the caption loop all count dependants from this constant.
constexpr int kDependentes = 4;
// The first line of the dependants' frames in the field table.
constexpr int kLinhaDependente = 20;

std::vector<FieldSpec> campos()
{
    // Text fields take p as their fourth entry, and date and number fields take none; the user
    // field takes "NULO".
    const QString p = ptbr::kEmptyText;
    const QString d = ptbr::kEmptyDate;
    // Sistema and Ficha both bind to the txtficha box. Sistema is only inserted, while Ficha is
    // also shown, so one typed number feeds both columns on insertion.
    std::vector<FieldSpec> t = {
        {"Sistema", "txtficha", {}, {}, Inserted, {}, 0, K::List},
        {"registro", "TXTREGISTRO", {}, p, Stored, "Cargo :", 1, K::List},
        {"Ficha", "txtficha", {}, {}, Shown | Inserted, "Numero de Ficha :", 1, K::List},
        {"nome", "TXTNOME", {}, p, Stored, "Nome :", 2, K::List},
        {"endereco", "txtendereco", {}, p, Stored, "Endereço :", 8},
        {"cidade", "txtCidade", {}, p, Stored, "Cidade :", 9},
        {"uf", "txtUf", {}, p, Stored, "Estado :", 9},
        {"cep", "txtCep", {}, {}, Stored, "Cep :", 9, K::Cep},
        {"fone", "txtfone", {}, p, Stored, "DDD / Fone :", 7},
        {"cic", "txtcic", {}, p, Stored, "CPF :", 5},
        {"rg", "txtrg", {}, p, Stored, "RG:", 5},
        {"profissional", "txtprofissional", {}, p, Stored, "Cart.Prof. :", 10},
        {"nascimento", "txtnascimento", {}, {}, Stored, "Dt. Nasc. :", 3, K::Date},
        {"cidadenascimento", "txtcidadenascimento", {}, p, Stored, "Natural de :", 7},
        {"ufnascimento", "txtufnascimento", {}, p, Stored, "/", 7},
        {"filiacaomae", "txtfiliacaomae", {}, p, Stored, "Filiação MÃE:", 4},
        {"profissao", "txtprofissao", {}, p, Stored, "Profissão :", 10},
        {"regnum", "TXTREGNUM", {}, p, Stored, {}, 0, K::Hidden},
        {"usuario", "txtusuario", {}, "NULO", Inserted | Updated | KeptOnClear, {}, 0, K::Hidden},
        {"bairro", "txtBairro", {}, p, Stored, "Bairro :", 8},
        {"PLANO", "txtplano", {}, p, Stored, "Escolha um Plano :", 1, K::List},
        {"ec", "txtec", {}, p, Stored, "E.C :", 3},
        {"sx", "txtsx", {}, p, Stored, "SX :", 3, K::List},
        {"admissao", "txtadmissao", {}, {}, Stored, "Dt. Admissão :", 3, K::Date},
        {"pis", "txtpis", {}, p, Stored, "PIS/PASEP :", 6},
        {"nacionalidade", "txtnacionalidade", {}, p, Stored, "Nacionalidade:", 6},
    };
    for (int i = 1; i <= kDependentes; ++i) {
        const QString n = QString::number(i);
        const int l = kLinhaDependente + 2 * (i - 1);
        t.push_back({"cd" + n, "txtcd" + n, {}, p, Stored, "CD :", l});
        t.push_back({"parentesco" + n, "txtparentesco" + n, {}, p, Stored, "Parentesco :", l});
        t.push_back({"dependente" + n, "txtdependente" + n, {}, p, Stored, "Nome do Dependente :", l, K::Name});
        t.push_back({"sx" + n, "txtsx" + n, {}, p, Stored, "SX :", l, K::List});
        t.push_back({"nascimento" + n, "txtnascimento" + n, {}, {}, Stored, "Dt. Nasc.Dep.", l + 1, K::Date});
        t.push_back({"rg" + n, "txtrg" + n, {}, p, Stored, "CPF/RG do Dependente:", l + 1});
        t.push_back({"mae" + n, "txtmae" + n, {}, p, Stored, "Nome Mãe Dependente :", l + 1, K::Name});
    }
    // Shown by the browse only; written by no one here.
    for (const auto& [campo, caixa] : {std::pair{"sistema", "txtsistema"}, std::pair{"codcong", "txtcodcong"},
                                       std::pair{"setor", "txtsetor"}, std::pair{"setornome", "txtsetornome"},
                                       std::pair{"cidadecong", "txtcidadecong"}, std::pair{"ufcong", "txtufcong"}})
        t.push_back({campo, caixa, {}, {}, ShownOnBrowse, {}, 0, K::Hidden});
    return t;
}

const QString kRelatorio = QStringLiteral("C:\\orvelarel\\Relmedica.rpt");

// Sorting is turned off before the items are added, so the list keeps the given order. Index -1
// leaves the box blank instead of preselecting the first entry.
void fixa(SortedCombo* c, const QStringList& itens)
{
    c->setSorted(false);
    for (const QString& i : itens) c->addItem(i);
    c->setCurrentIndex(-1);
}
} // namespace

FrmMedica::FrmMedica()
    : RegisterScreen("frmmedica", " Cadastro da Assistência Médica", DataFile::Main, "saude", campos())
{
    // Total, Historico, Relatorio and Etiqueta open other screens. Carteira is listed but starts
    // disabled.
    setKeys({
        {.key = "Novo", .separatorBefore = true},
        {.key = "Proximo", .tip = "Proxima ", .separatorBefore = true},
        {.key = "Anterior"},
        {.key = "Total", .opens = "frmtotalpastor"},
        {.key = "Salvar", .tip = "Salvar Cadastro", .separatorBefore = true},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Carteira", .disabled = true, .separatorBefore = true},
        {.key = "Historico", .opens = "frmhistoricopastor"},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .opens = "frmrelmedica", .separatorBefore = true},
        {.key = "Etiqueta", .opens = "frmestiquetaobreiro"},
        {.key = "Fechar", .tip = "Fechar Cadastro", .separatorBefore = true},
    });
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* frame = addFrame(new QWidget(this));
    // The boxes must exist before boxAs can fetch them, so createBoxes comes first.
    form().createBoxes(frame);
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    TXTREGISTRO = form().boxAs<SortedCombo>("TXTREGISTRO");
    txtplano = form().boxAs<SortedCombo>("txtplano");
    txtusuario = form().boxAs<QLineEdit>("txtusuario");
    TXTREGISTRO->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fixa(txtplano, {"AMESP", "SERMA", "UNIMED"});
    // The holder and each of the four dependants get the same two sex choices.
    for (const char* sx : {"txtsx", "txtsx1", "txtsx2", "txtsx3", "txtsx4"})
        fixa(form().boxAs<SortedCombo>(sx), {"MAS.", "FEM."});
    members::listarDaTabela(txtficha, "saude", "Ficha");
    members::listarDaTabela(TXTNOME, "saude", "nome");
    // The lists helper is handed this screen's run as the way it executes its work.
    m_listas = new ministers::ListasDeCadastro(
        form(), {ministers::listaDeRegistro()}, [this](const std::function<void()>& f) { return run(f); }, this);

    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    form().layLines(rows, 1, 10);
    for (int i = 1; i <= kDependentes; ++i) {
        const int l = kLinhaDependente + 2 * (i - 1);
        rows.wide({caption(QString("Dependente %1").arg(i))});
        form().layLines(rows, l, l + 1);
    }
    rows.finish();
    // The dependants' boxes share their captions: each named with its dependant.
    for (int i = 1; i <= kDependentes; ++i)
        for (const char* b : {"txtcd", "txtparentesco", "txtdependente", "txtsx", "txtnascimento", "txtrg", "txtmae"}) {
            const QString caixa = b + QString::number(i);
            // The same seven captions repeat for every dependant, so each gets its number
            // appended; for example, txtcd2 becomes "CD : (Dependente 2)".
            form().setCaption(caixa, form().caption(caixa) + QString(" (Dependente %1)").arg(i));
        }
    installEnterAsTab(this);

    connect(txtficha, &QComboBox::activated, this, &FrmMedica::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmMedica::escolherNome);
}

void FrmMedica::load()
{
    RegisterScreen::load();
    // The user box is stamped after the base load.
    txtusuario->setText(UsuarioAtual());
}

void FrmMedica::limpaCampos()
{
    // Only the user box is flagged KeptOnClear in the field table, so it keeps its value.
    form().clear();
    TXTREGISTRO->setFocus();
}

void FrmMedica::novo()
{
    limpaCampos();
    // The next number is only proposed in the editable number box; nothing is written until
    // salvar.
    run([this] { txtficha->setEditText(QString::number(form().nextNumber("Sistema"))); });
}

void FrmMedica::salvar()
{
    // An empty number closes the screen instead of saving.
    if (txtficha->currentText().isEmpty()) {
        close();
        return;
    }
    run([this] {
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados da Ficha " + txtficha->currentText().toUpper() + " ?",
             .title = kVoved,
             .refused =
                 "NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente ou se "
                 "preferir cancele a operação",
             .refusedBox = "TXTNOME"});
        // The card is cleared only when the insert was done; a refusal or a "no" keeps the typed
        // data.
        if (r == Outcome::Done) limpaCampos();
    });
}

void FrmMedica::alterar()
{
    run([this] {
        const QString n = txtficha->currentText();
        // The row is found by Ficha using the number shown. noCardToChange supplies the message
        // for when no such card exists.
        form().changeRow("Ficha", n,
                         {.question = "Confirma a Alteração da Ficha  -  " + n + "  ?",
                          .title = kVoved,
                          .notFound = noCardToChange(form(), n)});
    });
}

void FrmMedica::excluir()
{
    run([this] {
        const Outcome r = form().deleteRow(
            "Ficha", txtficha->currentText(),
            {.question = "Confirma a Exclusão do Registro !!!", .title = kVoved, .notFound = "PLANO NÃO CADASTRADO"});
        if (r == Outcome::Done) limpaCampos();
    });
}

void FrmMedica::escolherFicha(int index)
{
    // The chosen entry's key, not its text, picks the row to show.
    run([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmMedica::escolherNome(int index)
{
    run([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

FrmRelMedica::FrmRelMedica() : Screen("frmrelmedica", " Relatório")
{
    cmdrelmedica = named<QPushButton>("cmdrelmedica", " RELATÓRIO DE FICHAS DO PLANO DE SAUDE", this);
    (new QVBoxLayout(this))->addWidget(cmdrelmedica);
    connect(cmdrelmedica, &QPushButton::clicked, this, &FrmRelMedica::relatorio);
}

void FrmRelMedica::relatorio()
{
    const QString ficha = screenBoxText("frmmedica", "txtficha");
    // The sheet prints the card shown, as stored.
    const auto n = RegisterScreen::printsCardAsStored("frmmedica", kRelatorio, ficha);
    // With no stored number returned, nothing is printed.
    if (!n) return;
    // The sheet is filtered on saude.sistema with the stored number, and it is given an empty
    // title.
    members::executarRelatorio(kRelatorio, formulaDoCodigo("{saude.sistema}", *n), {});
}

} // namespace orv
