/*
 * Registers church properties in table imoveis: address, deed, registry office, tax number, works,
 * caretaker and value, one row per property. The field list ties most columns to a box named txt
 * plus the column in lower case. The constructor makes those boxes by hand inside six group boxes,
 * lays them out, and chains Tab across all the groups. A row is reached by picking its name in
 * txtimovel, or by stepping with Proximo and Anterior from the row shown. Alterar and Excluir act
 * on the rowid of the shown row. After a delete the screen moves to a neighbouring row, or clears
 * when there is none.
 */
#include "structure/frmpatrimonio.h"
#include "common/titulos.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmpatrimonio", FrmPatrimonio);

namespace {
using titulo::kOrvela;

// Every field as its box holds it.
std::vector<FieldSpec> campos()
{
    std::vector<FieldSpec> f;
    // Each plain column goes to the box txt plus its lowercased name, so carmatricula pairs with
    // txtcarmatricula.
    for (const char* c :
         {"imovel",      "endereco",   "cartorio",     "escendereco", "cidade",   "livro",   "folha", "data",
          "carendereco", "carcidade",  "carmatricula", "carlivro",    "carfolha", "cardata", "iptu",  "reforma",
          "manutencao",  "construcao", "terreno",      "zelador",     "rg",       "cic"})
        f.push_back({c, QStringLiteral("txt") + QString(c).toLower()});
    // The property's value: an amount, kept as typed.
    f.push_back({"Valor", "txtvalor", {}, {}, Stored | TypedAmount | NoNegative});
    // These column names differ from their box names, so they are listed apart; both are held by
    // the yes/no combos.
    f.push_back({"comodato", "txtpossuicomodato"});
    f.push_back({"voluntariado", "txtpossuivoluntariado"});
    return f;
}

// An editable yes/no combo that starts with nothing chosen, so the box stays empty until the user
// picks or types a value.
QComboBox* simNao(const char* name, QWidget* parent)
{
    auto* c = named<QComboBox>(name, parent);
    c->setEditable(true);
    c->addItems({"Sim", "Não"});
    c->setCurrentIndex(-1);
    return c;
}
} // namespace

FrmPatrimonio::FrmPatrimonio()
    : RegisterScreen("frmpatrimonio", " Cadastro de Patrimonio", DataFile::Main, "imoveis", campos())
{
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    auto* body = addFrame(new QWidget(this));
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    const auto moldura = [&](const QString& titulo) {
        auto* g = new QGroupBox(titulo, body);
        outer->addWidget(g);
        return g;
    };
    auto* imovel = moldura("Imóvel");
    auto* escritura = moldura("Escritura");
    auto* registro = moldura("Cartório de Registro");
    auto* inscricao = moldura("Inscrição Imobiliária");
    auto* obra = moldura("Situação de Obra");
    auto* valor = moldura("Valor");
    txtimovel = named<SortedCombo>("txtimovel", imovel);
    // The names keep the order in which they are read instead of being sorted.
    txtimovel->setSorted(false);
    txtimovel->setMinimumWidth(220);
    txtimovel->setSource({DataFile::Main, "imoveis", "imovel"}, SortedCombo::OnDropDown);
    txtpossuicomodato = simNao("txtpossuicomodato", obra);
    txtpossuivoluntariado = simNao("txtpossuivoluntariado", obra);
    // The boxes are made here so that each one sits in its own group; the object name is what ties
    // a box to its field in campos(), so the two must match.
    const auto criar = [this](QWidget* parent, std::initializer_list<const char*> boxes) {
        for (const char* b : boxes) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(b);
        }
    };
    criar(imovel, {"txtendereco"});
    criar(escritura, {"txtcartorio", "txtescendereco", "txtcidade", "txtlivro", "txtfolha", "txtdata"});
    criar(registro, {"txtcarendereco", "txtcarcidade", "txtcarmatricula", "txtcarlivro", "txtcarfolha", "txtcardata"});
    criar(inscricao, {"txtiptu"});
    criar(obra, {"txtreforma", "txtmanutencao", "txtconstrucao", "txtterreno", "txtzelador", "txtrg", "txtcic"});
    criar(valor, {"txtvalor"});
    // The value box is marked as an amount, in line with the TypedAmount field it feeds.
    setContent(form().box("txtvalor"), Content::Amount);

    const auto finder = [this](const QString& n) { return form().box(n); };
    Rows r1(imovel, finder);
    r1.pairs({{"Imóvel:", "txtimovel"}, {"Endereço:", "txtendereco"}});
    Rows e(escritura, finder);
    e.pairs({{"Cartório:", "txtcartorio"}, {"Endereço:", "txtescendereco"}, {"Cidade:", "txtcidade"}})
        .pairs({{"Livro:", "txtlivro"}, {"Folha:", "txtfolha"}, {"Data:", "txtdata"}});
    Rows c(registro, finder);
    c.pairs({{"Endereço:", "txtcarendereco"}, {"Cidade:", "txtcarcidade"}, {"Matrícula:", "txtcarmatricula"}})
        .pairs({{"Livro:", "txtcarlivro"}, {"Folha:", "txtcarfolha"}, {"Data:", "txtcardata"}});
    Rows i(inscricao, finder);
    i.pairs({{"Nº do I.P.T.U.:", "txtiptu"}});
    Rows o(obra, finder);
    o.pairs({{"Reforma:", "txtreforma"}, {"Manutenção:", "txtmanutencao"}, {"Construção:", "txtconstrucao"}})
        .pairs({{"Terreno:", "txtterreno"}, {"Zelador:", "txtzelador"}, {"RG.:", "txtrg"}})
        .pairs({{"CIC.:", "txtcic"}})
        .wide(
            {{"Possui Comodato:", "txtpossuicomodato"}, {"Possui Terreno de Voluntáriado:", "txtpossuivoluntariado"}});
    Rows v(valor, finder);
    v.pairs({{"Valor:", "txtvalor"}});
    QList<QWidget*> ordem;
    // Tab runs through the groups in their order on the screen, instead of stopping at the end of
    // each group.
    for (const Rows* rows : {&r1, &e, &c, &i, &o, &v}) ordem += rows->order();
    chainTabOrder(ordem);

    // A pick shows the row, and the steps go on from it.
    connect(txtimovel, &QComboBox::activated, this, [this](int k) {
        run([&] {
            // After the picked row is shown, browsing starts from its rowid, so Proximo and
            // Anterior step from that property.
            form().showRowAt(txtimovel->keyAt(k));
            form().browseFrom(form().shownRowId());
        });
    });
}

// A table without rows has no row to step to: reported, and the screen stays open.
void FrmPatrimonio::proximo()
{
    run([this] {
        if (!form().browseNext()) throw Error::noCurrentRecord();
    });
}

void FrmPatrimonio::anterior()
{
    run([this] {
        if (!form().browsePrevious()) throw Error::noCurrentRecord();
    });
}

void FrmPatrimonio::novo()
{
    form().clear();
    txtimovel->setFocus();
}

void FrmPatrimonio::salvar()
{
    // With no address there is nothing to save, and the screen closes instead.
    if (form().text("txtendereco").isEmpty()) {
        close();
        return;
    }
    run([this] {
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados do Imóvel " + txtimovel->currentText().toUpper() + " ?",
             .title = kOrvela,
             .refused = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                        "ou se preferir cancele a operação",
             .refusedBox = "txtimovel"});
        // Only an insert that completes clears the boxes for the next property.
        if (r == Outcome::Done) novo();
    });
}

void FrmPatrimonio::alterar()
{
    // With no row shown there is nothing to change; the row is found by rowid, so a property whose
    // name was edited is still matched.
    const QVariant linha = form().shownRowId();
    if (!linha.isValid()) return;
    run([&] { form().changeRow("rowid", linha, {.question = "Confirma alteração do Cadastro? ", .title = kOrvela}); });
}

void FrmPatrimonio::excluir()
{
    // Deleting also needs a shown row, and that row's rowid is also what browseFrom steps from
    // afterwards.
    const QVariant linha = form().shownRowId();
    if (!linha.isValid()) return;
    run([&] {
        const Outcome r =
            form().deleteRow("rowid", linha,
                             {.question = "Confirma a Exclusão do Imóvel - " + txtimovel->currentText() + "  ? ",
                              .title = kOrvela,
                              .notFound = "Registro não existe !!!"});
        if (r != Outcome::Done) return;
        // The row before the deleted one, or the one after it when it was the first.
        form().browseFrom(linha);
        // When browsePrevious finds no row, the boxes are emptied instead of still showing the
        // deleted property.
        if (!form().browsePrevious()) form().clear();
    });
}

} // namespace orv
