/*
 * The register screen for table congregacao. It maps columns to boxes, lays the boxes out in
 * label/box rows, and turns Novo, Salvar, Alterar and Excluir into the shared form's insert,
 * change and delete calls, keyed by cod2. Choosing a name in the congregation combo shows that
 * row, and the sector code and name combos fill each other. Each database step runs inside run().
 * Excluir additionally needs the logged user's "congdel" right.
 */
#include "structure/frmcongregacao.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/usuarioatual.h"
#include "ministers/acesso.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace orv {

// Registers the screen under "frmcongregacao"; other screens open it through ScreenRegistry by
// that name.
ORVELA_SCREEN("frmcongregacao", FrmCongregacao);

namespace {
using titulo::kOrvela;
using titulo::kVoved;
const QString kDot = ptbr::kEmptyText;

// Field, box, mask, insert default, uses. The code box gives both COD and cod2 at insert only.
std::vector<FieldSpec> campos()
{
    // The code box txtcod2 appears twice. On insert its upper-cased text goes into both cod2 and
    // COD. COD is shown only in the hidden txtcod, so the COD of an existing row is never
    // rewritten from the boxes.
    return {
        {"cod2", "txtcod2", {}, kDot, Shown | Inserted | UpperOnInsert},
        {"COD", "txtcod2", {}, kDot, Inserted | UpperOnInsert},
        {"COD", "txtcod", {}, {}, Shown},
        {"congregacao", "txtnomecomp", {}, kDot},
        {"End", "txtsenha", {}, kDot},
        {"bairro", "txtBairro", {}, kDot},
        {"cidade", "txtCidade", {}, kDot},
        {"uf", "txtUf", {}, kDot},
        {"cep", "txtCep", {}, kDot},
        {"Tel", "txtTel", {}, kDot},
        {"Ponto", "txtPonto", {}, kDot},
        {"Salao", "txtSalão", {}, kDot},
        {"Situacao", "txtSituação", {}, kDot},
        {"Horario", "txtHorario", {}, kDot},
        {"setor", "txtsetor", {}, kDot},
        {"SETORNOME", "txtsetornome", {}, kDot},
        {"dirigente", "txtdirigente", {}, kDot},
        {"Ficha", "txtficha", {}, kDot},
        {"fichatxt", "txtfichatxt", {}, kDot},
        {"direndereco", "txtdirendereco", {}, kDot},
        {"dirbairro", "txtdirbairro", {}, kDot},
        {"dircidade", "txtdircidade", {}, kDot},
        {"diruf", "txtdiruf", {}, kDot},
        {"dirtel", "txtdirtel", {}, kDot},
        {"dircpf", "txtdircpf", {}, kDot},
        {"dirnascimento", "txtdirnascimento", "99/99/9999", ptbr::kEmptyDate},
    };
}
} // namespace

FrmCongregacao::FrmCongregacao()
    : RegisterScreen("frmcongregacao", "Cadastro de Congregações", DataFile::Main, "congregacao", campos())
{
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Grafico", .tip = "Grafico", .opens = "frmgrafico"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Imprimir", .opens = "frmrelcongregacao"},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });

    auto* frame = addFrame(new QGroupBox("Congregação", this));
    // The name list is refilled each time it drops down, so congregations added elsewhere appear.
    txtnomecomp = structure::comboCongregacoes(frame, SortedCombo::OnDropDown);
    txtsetor = named<SortedCombo>("txtsetor", frame);
    txtsetornome = named<SortedCombo>("txtsetornome", frame);
    structure::ligarSetores(txtsetor, txtsetornome);
    Command1 = named<QPushButton>("Command1", "Localizar", frame);
    Command2 = named<QPushButton>("Command2", "Tempo de Dirigente", frame);
    form().createBoxes(frame);
    txtcod2 = form().boxAs<QLineEdit>("txtcod2");
    txtcod = form().boxAs<QLineEdit>("txtcod");
    txtdirnascimento = form().boxAs<MaskedBox>("txtdirnascimento");
    // Content::Name is also applied to the congregation and sector-name combos, by their helpers.
    setContent(form().box("txtdirigente"), Content::Name);

    // Label/box pairs are laid out row by row. A string names a box, which is looked up through
    // the form.
    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.pairs({{"Codigo :", "txtcod2"}, {"Congregação :", "txtnomecomp"}})
        .pairs({{"Endereço :", "txtsenha"}, {"Bairro :", "txtBairro"}})
        .pairs({{"UF :", "txtUf"}, {"Cidade :", "txtCidade"}, {"Cep:", "txtCep"}})
        .pairs({{"Ponto de Pregação :", "txtPonto"}, {"Tel.:", "txtTel"}})
        .pairs({{"Situação do Imóvel :", "txtSituação"}, {"Salão Alugado:", "txtSalão"}})
        .pairs({{"Horário de Culto :", "txtHorario"}, {{}, "txtcod"}})
        .pairs({{"Cod.Setor :", "txtsetor"}, {"Nome do Setor :", "txtsetornome"}})
        .pairs({{"Dirigente da Cong. :", "txtdirigente"}, {{}, "Command1"}})
        .pairs({{"Credêncial :", "txtficha"}, {{}, "Command2"}})
        .pairs({{"Endereço :", "txtdirendereco"}, {"UF :", "txtdiruf"}})
        .pairs({{"Bairro :", "txtdirbairro"}, {"Cidade :", "txtdircidade"}})
        .pairs({{"Tel :", "txtdirtel"}, {"CPF :", "txtdircpf"}, {"Dt. Nasc. :", "txtdirnascimento"}});
    rows.finish();
    // The leader is typed before the sector.
    form().setTabOrder({"txtHorario", "txtdirigente", "txtsetor", "txtsetornome", "Command1"});
    // Two boxes in one place: the record number is kept a second time as text.
    rows.grid()->addWidget(form().box("txtfichatxt"), 8, 1);
    // Hidden boxes stay in the field map, so their columns are still shown and saved through them.
    for (const char* hidden : {"txtcod", "txtfichatxt"}) form().box(hidden)->hide();
    // The leader's boxes are set apart by their background.
    for (const char* b : {"txtdirigente", "txtficha", "txtfichatxt", "txtdirendereco", "txtdiruf", "txtdirbairro",
                          "txtdircidade", "txtdirtel", "txtdircpf", "txtdirnascimento"})
        form().box(b)->setStyleSheet("background-color: #FFFFC0;");

    // Picking a name shows the row under that entry's rowid, not a row found by its text.
    connect(txtnomecomp, &QComboBox::activated, this, &FrmCongregacao::escolherCongregacao);
    // The ministers' register saves, changes and deletes: its right is tested here too.
    connect(Command1, &QPushButton::clicked, this, [] {
        // Nothing opens when the right is missing; podeAbrirCadastro decides alone.
        if (ministers::podeAbrirCadastro()) ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modal);
    });
    connect(Command2, &QPushButton::clicked, this, [] { ScreenRegistry::instance().show("Frmcalc", ShowMode::Modal); });
    // Where Novo starts a congregation: its name.
    txtnomecomp->setFocus();
}

// Clears every box, then proposes a new code. The focus is set before the numbering, so it stays
// on the name box even if numbering fails.
void FrmCongregacao::novo()
{
    form().clear();
    txtnomecomp->setFocus();
    run([this] {
        // Both code boxes take the same number, so the saved COD and cod2 agree.
        const QString n = QString::number(form().nextNumber("COD"));
        txtcod->setText(n);
        txtcod2->setText(n);
    });
}

// An empty name means nothing to save, and the screen closes instead.
void FrmCongregacao::salvar()
{
    if (txtnomecomp->currentText().isEmpty()) {
        close();
        return;
    }
    run([this] {
        // A refusal shows the given message and points at txtcod2. Only a completed insert clears
        // the screen; a refusal or a declined question keeps the typed data.
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados do Código " + txtcod2->text().toUpper() + " ?",
             .title = kOrvela,
             .refused = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                        "ou se preferir cancele a operação",
             .refusedBox = "txtcod2"});
        if (r != Outcome::Done) return;
        form().clear();
        txtnomecomp->setFocus();
    });
}

void FrmCongregacao::alterar()
{
    run([this] {
        // Changes the row whose cod2 equals the code box's text as typed, without upper-casing,
        // unlike the insert.
        form().changeRow(
            "cod2", txtcod2->text(),
            {.question = "Confirma a Alteração da Congregação  -  " + txtcod2->text() + "  ?", .title = kVoved});
    });
}

void FrmCongregacao::excluir()
{
    run([this] {
        // The right is checked before the question is asked, so a user without it is never asked.
        if (!UsuarioLogado::atual().direito("congdel")) {
            MsgBox(UsuarioAtual().toUpper() + " ! " + "Você não tem Direitos de Acesso para EXCLUIR. ", Buttons::Ok,
                   Icon::Warning, kVoved);
            return;
        }
        const Outcome r = form().deleteRow("cod2", txtcod2->text(),
                                           {.question = "Confirma a Exclusão desta Congregação !!!",
                                            .title = kVoved,
                                            .notFound = structure::kCongregacaoNaoCadastrada});
        if (r != Outcome::Done) return;
        // novo() clears and proposes the next code. The focus is then moved from the name box to
        // the code box.
        novo();
        txtcod2->setFocus();
    });
}

void FrmCongregacao::escolherCongregacao(int index)
{
    // The combo's key for the chosen index is the congregation's rowid.
    run([&] { form().showRowAt(txtnomecomp->keyAt(index)); });
}

} // namespace orv
