/*
 * One screen class serves all six office-holder registers. For each Cargo entry it builds the
 * field map, the combos and the layout from that entry's names. At static initialisation each
 * register is added to the screen registry under its screen name. A holder row stores the codes of
 * its congregation (codcon, codcon2), taken from the congregation shown just before writing.
 * Registers with two congregations keep a picker of every congregation for new rows, and a list of
 * the congregations already holding rows for browsing. estadoEntrada shows one of the two: the
 * picker after Novo, the list otherwise.
 */
#include "structure/frmdirigentes.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QGroupBox>
#include <QLabel>

namespace orv {

namespace {
using titulo::kOrvela;
using titulo::kVoved;

// Runs once, when the program starts. Each factory keeps a reference to its static Cargo entry.
const bool registrados = [] {
    for (const structure::Cargo& c : structure::cargos())
        ScreenRegistry::add(c.tela, [&c] { return static_cast<QWidget*>(new FrmDirigentes(c)); });
    return true;
}();

// Suffixes for the person fields and boxes; see campos below.
const char* const kPessoa[] = {"endereco", "bairro", "cidade", "uf", "cep", "tel"};

// Field, box, mask, insert default, uses: every box written as typed. The code box gives both COD and cod2.
std::vector<FieldSpec> campos(const structure::Cargo& c)
{
    // txtcod2 writes COD on insert and change, and cod2 with the default uses. The hidden txtcod
    // shows COD.
    std::vector<FieldSpec> f{
        {"COD", "txtcod2", {}, {}, Inserted | Updated},
        {"cod2", "txtcod2"},
        {"COD", "txtcod", {}, {}, Shown},
        {"codcon", "txtcodcon"},
        {"codcon2", "txtcodcon2"},
        {"setor", "txtsetor"},
        {c.campoNome, c.caixaNome},
    };
    // Example: campoNome "dir" and caixaNome "txtdirsetor" give the field "direndereco" with the
    // box "txtdirsetorendereco".
    for (const char* p : kPessoa) f.push_back({c.campoNome.toLower() + p, c.caixaNome + p});
    if (c.duasCongregacoes) {
        // The new-row picker feeds nomecomp only on insert and keeps its text when the form is
        // cleared. The browsing list shows nomecomp and writes it on change.
        f.push_back({"nomecomp", "txtnomecomp2", {}, {}, Inserted | KeptOnClear});
        f.push_back({"nomecomp", "txtnomecomp", {}, {}, Shown | Updated});
    } else {
        f.push_back({"nomecomp", "txtnomecomp"});
    }
    return f;
}
} // namespace

FrmDirigentes::FrmDirigentes(const structure::Cargo& cargo)
    : RegisterScreen(cargo.tela, cargo.titulo, DataFile::Main, cargo.tabela, campos(cargo)), m_cargo(cargo)
{
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Imprimir", .opens = cargo.telaRelatorio},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    const auto escolha = [this](SortedCombo* box, auto action) {
        // Every list choice runs its action inside run(), with the chosen entry's key.
        connect(box, &QComboBox::activated, this, [this, box, action](int i) { run([&] { action(box->keyAt(i)); }); });
    };
    const auto mostrar = [this](const QVariant& rowid) { form().showRowAt(rowid); };
    const auto congregacao = [this](const QVariant& rowid) {
        // Throws when the chosen congregation's row is gone, so run() handles it and the code
        // boxes keep their values.
        const auto c = structure::congregacaoDaLinha(rowid);
        form().setText("txtcodcon", QString::number(c.cod));
        form().setText("txtcodcon2", c.cod2);
    };

    auto* frame = addFrame(new QGroupBox(cargo.moldura, this));
    txtsetor = named<SortedCombo>("txtsetor", frame);
    // The sector list is refilled on focus and on drop-down. It holds names only, without a key
    // column.
    txtsetor->setSource({DataFile::Main, "setor", "setor"}, SortedCombo::OnFocus | SortedCombo::OnDropDown);
    if (cargo.duasCongregacoes) {
        txtnomecomp2 = structure::comboCongregacoes(frame, SortedCombo::OnDropDown);
        txtnomecomp2->setObjectName("txtnomecomp2");
        escolha(txtnomecomp2, congregacao);
        // The congregations that have a holder row; a choice shows that row.
        txtnomecomp = named<SortedCombo>("txtnomecomp", frame);
        // Lists nomecomp from this holder table, so a choice shows a holder row, not a
        // congregation.
        txtnomecomp->setSource({DataFile::Main, cargo.tabela, "nomecomp"},
                               SortedCombo::OnFocus | SortedCombo::OnDropDown);
        escolha(txtnomecomp, mostrar);
    } else {
        txtnomecomp = structure::comboCongregacoes(frame, SortedCombo::OnFocus | SortedCombo::OnDropDown);
        escolha(txtnomecomp, congregacao);
    }
    txtnome = named<SortedCombo>(cargo.caixaNome, frame);
    // Holder names from this register's own table; a choice shows that row.
    txtnome->setSource({DataFile::Main, cargo.tabela, cargo.campoNome}, SortedCombo::OnFocus | SortedCombo::OnDropDown);
    // The sector list drops its errors; the others report them.
    for (SortedCombo* c : {txtnome, txtnomecomp}) c->setOnError([](const Error& e) { TrataErro(e); });
    for (SortedCombo* c : {txtsetor, txtnomecomp, txtnome}) setContent(c, Content::Name);
    escolha(txtnome, mostrar);
    form().createBoxes(frame);
    txtcod2 = form().boxAs<QLineEdit>("txtcod2");

    const QString p = cargo.caixaNome;
    auto caixa = [&](const char* sufixo) { return form().box(p + sufixo); };
    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.pairs({{"Setor :", txtsetor}});
    if (txtnomecomp2) rows.pairs({{"Cong. :", txtnomecomp2}});
    rows.pairs({{"Congreg. :", txtnomecomp}})
        .pairs({{cargo.rotuloNome, txtnome}, {"Codigo :", "txtcod2"}})
        .pairs({{"Endereço :", caixa("endereco")}, {"UF :", caixa("uf")}})
        .pairs({{"Bairro :", caixa("bairro")}, {"Cidade :", caixa("cidade")}})
        .pairs({{"Cep:", caixa("cep")}, {"Tel :", caixa("tel")}})
        .pairs({{"txtcod"}, {"txtcodcon"}, {"txtcodcon2"}});
    rows.finish();
    for (const char* hidden : {"txtcod", "txtcodcon", "txtcodcon2"}) form().box(hidden)->hide();
    // One congregation list shows at a time; both keep their places, so nothing moves.
    if (txtnomecomp2) keepPlaceWhenHidden({txtnomecomp2, captionOf(txtnomecomp2), txtnomecomp, captionOf(txtnomecomp)});
    // Starts in browse mode, so only the list of congregations with holder rows is visible.
    estadoEntrada(false);
}

void FrmDirigentes::estadoEntrada(bool entrada)
{
    // Registers with one congregation combo have nothing to switch.
    if (!txtnomecomp2) return;
    for (QWidget* w : {static_cast<QWidget*>(txtnomecomp2), static_cast<QWidget*>(captionOf(txtnomecomp2))})
        w->setVisible(entrada);
    for (QWidget* w : {static_cast<QWidget*>(txtnomecomp), static_cast<QWidget*>(captionOf(txtnomecomp))})
        w->setVisible(!entrada);
}

void FrmDirigentes::tomarCongregacao(SortedCombo* box)
{
    const auto c = structure::congregacaoMostrada(box);
    // When no congregation carries the shown name, both code boxes are emptied rather than keeping
    // stale codes.
    form().setText("txtcodcon", c ? QString::number(c->cod) : QString());
    form().setText("txtcodcon2", c ? c->cod2 : QString());
}

void FrmDirigentes::novo()
{
    form().clear();
    estadoEntrada(true);
}

void FrmDirigentes::salvar()
{
    const QString nome = txtnome->currentText();
    if (nome.isEmpty()) {
        close();
        return;
    }
    run([&] {
        // New rows take their congregation from the new-row picker when the register has one.
        SortedCombo* congregacao = txtnomecomp2 ? txtnomecomp2 : txtnomecomp;
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados do Código " + nome.toUpper() + " ?",
             .title = kOrvela,
             .refused = "Código inválido ou em branco, por gentileza altere o Código escolhido e tente novamente ou se "
                        "preferir cancele a operação",
             .refusedBox = "txtcod2",
             .beforeWrite = [&] { tomarCongregacao(congregacao); }});
        // On refusal or a declined question the screen stays in entry mode with the typed data.
        if (r != Outcome::Done) return;
        form().clear();
        estadoEntrada(false);
    });
}

void FrmDirigentes::alterar()
{
    run([this] {
        // The codes the row holds stay unless the user put another congregation in the picker: a
        // congregation renamed since the row was written names none any more.
        if (!txtnomecomp2 && txtnomecomp->currentText() != form().shownText("txtnomecomp"))
            tomarCongregacao(txtnomecomp);
        // Changes the row whose cod2 equals the code box. The question ends with the holder name
        // shown.
        form().changeRow("cod2", txtcod2->text(),
                         {.question = m_cargo.alteracao + txtnome->currentText() + "  ?", .title = kVoved});
    });
}

void FrmDirigentes::excluir()
{
    run([this] {
        const Outcome r =
            form().deleteRow("cod2", txtcod2->text(),
                             {.question = m_cargo.exclusao, .title = kVoved, .notFound = m_cargo.naoCadastrado});
        if (r != Outcome::Done) return;
        // The entry mode is left as it was; only the form is cleared, and the focus goes to the
        // sector box.
        form().clear();
        txtsetor->setFocus();
    });
}

} // namespace orv
