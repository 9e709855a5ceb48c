/*
 * Registers suppliers in table fornecedor of the main data file. The field list maps each column
 * to a box, an insert default and the uses it takes part in; the RegisterScreen base builds the
 * boxes and does every read and write through form(). The name combo lists the stored names, and
 * picking one shows that row. Opening the list first empties the details of the supplier shown
 * before. Novo clears the boxes and offers the next COD, Salvar inserts a row and takes its COD
 * inside the write, and Alterar and Excluir find their row by the name the combo shows.
 */
#include "structure/frmfornecedores.h"
#include "common/titulos.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QPlainTextEdit>

namespace orv {

ORVELA_SCREEN("frmfornecedores", FrmFornecedores);

namespace {
using titulo::kVoved;
const QString kZero = QStringLiteral("0");
const QString kDot = ptbr::kEmptyText;
constexpr unsigned kDetalhe = Shown | Inserted | Updated;

// Field, box, mask, insert default, uses. The number and the name are never changed.
std::vector<FieldSpec> campos()
{
    return {
        {"COD", "txtcod", {}, {}, Inserted},
        {"CODTEXTO", "txtcod", {}, {}, Inserted},
        {"nome", "txtnome", {}, {}, Shown | Inserted},
        {"contato", "txtcontato", {}, kZero, kDetalhe},
        {"CPF", "txtcpf", {}, kZero, kDetalhe},
        {"ie", "txtie", {}, kZero, kDetalhe},
        {"endereco", "txtendereco", {}, kZero, kDetalhe},
        {"bairro", "txtbairro", {}, kDot, kDetalhe},
        {"municipio", "txtmunicipio", {}, kDot, kDetalhe},
        {"uf", "txtuf", {}, kDot, kDetalhe},
        {"cep", "txtcep", {}, kDot, kDetalhe},
        {"telefone", "txttelefone", {}, kDot, kDetalhe},
        {"celular", "txtcelular", {}, kZero, kDetalhe},
        {"fax", "txtfax", {}, kZero, kDetalhe},
        {"email", "txtemail", {}, kZero, kDetalhe},
        {"obs", "txtobs", {}, kZero, kDetalhe},
    };
}
} // namespace

FrmFornecedores::FrmFornecedores()
    : RegisterScreen("frmfornecedores", " Cadastro de Fornecedores", DataFile::Main, "fornecedor", campos())
{
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    auto* frame = addFrame(new QGroupBox(this));
    txtnome = named<SortedCombo>("txtnome", frame);
    // The list is read from the nome column of fornecedor, the same table this screen writes, with
    // the OnDropDown flag passed in.
    txtnome->setSource({DataFile::Main, "fornecedor", "nome"}, SortedCombo::OnDropDown);
    txtobs = named<QPlainTextEdit>("txtobs", frame);
    txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtobs->setTabChangesFocus(true);
    txtobs->setMaximumHeight(80);
    form().createBoxes(frame);
    txtcod = form().boxAs<QLineEdit>("txtcod");
    // The code box is read-only and skipped by Tab, so its number comes only from nextNumber.
    txtcod->setReadOnly(true);
    txtcod->setFocusPolicy(Qt::NoFocus);
    for (const char* nome : {"txtnome", "txtcontato"}) setContent(form().box(nome), Content::Name);

    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.pairs({{"Cod :", "txtcod"}})
        .pairs({{"Nome :", "txtnome"}})
        .pairs({{"Contato :", "txtcontato"}, {"CPF/CNPJ :", "txtcpf"}})
        .pairs({{"IE :", "txtie"}, {"Endereço :", "txtendereco"}})
        .pairs({{"Bairro :", "txtbairro"}, {"Municipio :", "txtmunicipio"}})
        .pairs({{"UF :", "txtuf"}, {"Cep :", "txtcep"}})
        .pairs({{"Telefone :", "txttelefone"}, {"Fax :", "txtfax"}})
        .pairs({{"Celular :", "txtcelular"}, {"e - mail :", "txtemail"}})
        .wide({{"Obs. :", "txtobs"}});
    rows.finish();

    // Opening the list empties the details of the supplier shown before.
    connect(txtnome, &SortedCombo::droppingDown, this, [this] {
        // The typed name and the code are kept across clear(), so opening the list empties only
        // the other details.
        const QString nome = txtnome->currentText(), cod = txtcod->text();
        form().clear();
        txtnome->setEditText(nome);
        txtcod->setText(cod);
    });
    // The row is found through the key held at the picked index, not through the text of the name.
    connect(txtnome, &QComboBox::activated, this, [this](int i) { run([&] { form().showRowAt(txtnome->keyAt(i)); }); });
}

void FrmFornecedores::novo()
{
    form().clear();
    txtnome->setFocus();
    // The number shown here is only a preview: salvar takes it again in beforeWrite, just before
    // the row is stored.
    run([this] { txtcod->setText(QString::number(form().nextNumber("COD"))); });
}

void FrmFornecedores::salvar()
{
    const QString nome = txtnome->currentText();
    // With no name there is nothing to insert, and Salvar closes the screen instead.
    if (nome.isEmpty()) {
        close();
        return;
    }
    run([&] {
        // insertRow asks the question, shows the refused message with focus on txtnome when it
        // refuses, and reports what happened as an Outcome.
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão do Fornecedor  " + nome.toUpper() + " ?",
             .title = kVoved,
             .refused = "Fornecedor já cadastrado ou em branco, por gentileza altere o Fornecedor escolhido e tente "
                        "novamente ou se preferir cancele a operação",
             .refusedBox = "txtnome",
             // The number is taken inside the write, so two workstations never store the same one.
             .beforeWrite = [this] { txtcod->setText(QString::number(form().nextNumber("COD"))); }});
        // A supplier held with what was changed since its save stays for Alterar.
        if (r != Outcome::Refused && r != Outcome::Held) novo();
    });
}

void FrmFornecedores::alterar()
{
    run([this] {
        // The row is looked up by the name in the combo; only Done resets the screen, so a
        // cancelled or failed change leaves the boxes as typed.
        const Outcome r = form().changeRow("nome", txtnome->currentText(),
                                           {.question = "Confirma a Alteração do Fornecedor ?", .title = kVoved});
        if (r == Outcome::Done) novo();
    });
}

void FrmFornecedores::excluir()
{
    run([this] {
        const Outcome r = form().deleteRow("nome", txtnome->currentText(),
                                           {.question = "Confirma a Exclusão do Fornecedor !!!",
                                            .title = kVoved,
                                            .notFound = "Fornecedor NÃO CADASTRADO"});
        // On any outcome but Done, such as a declined question or the notFound case, the boxes
        // stay as they are.
        if (r != Outcome::Done) return;
        form().clear();
        txtnome->setFocus();
    });
}

} // namespace orv
