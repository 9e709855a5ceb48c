/*
 * The seminary register screen, built on RegisterScreen: campos() binds each table field to a box,
 * and the form creates those boxes and does the insert, change, delete and row display. The
 * constructor adds the fixed cargo and instalment lists and the number and name lookups, then lays
 * every box out in two columns. Saving inserts under the number typed in txtficha; changing and
 * deleting find the row by that same number. A done insert or delete clears the form, and picking
 * from a lookup shows that row.
 */
#include "school/frmseminario.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QGroupBox>

namespace orv {

ORVELA_SCREEN("frmseminario", FrmSeminario);

namespace {
using titulo::kVoved;
// What an empty box is written as at insert, for every text field.
const QString kDot = ptbr::kEmptyText;

// Shown when the insert refuses the number in txtficha; the form then points at that box.
const QString kRecusa = QStringLiteral("Código já cadastrado ou em branco, por gentileza altere o Código escolhido e "
                                       "tente novamente ou se preferir cancele a operação");

// Field, box, mask, insert default, uses; in the order the insert writes them. The number box
// gives both sistema and ficha at insert, as typed, and neither is ever changed; txtsistema
// shows sistema only while browsing.
std::vector<FieldSpec> campos()
{
    // txtficha appears twice: its first entry feeds sistema, only at insert, and its second feeds
    // ficha and shows it. Birth dates use the 99/99/9999 mask with the empty-date default, and
    // valor is stored as a typed amount that may not be negative.
    return {
        {"sistema", "txtficha", {}, kDot, Inserted},
        {"sistema", "txtsistema", {}, {}, ShownOnBrowse},
        {"registro", "txtregistro", {}, kDot},
        {"ficha", "txtficha", {}, kDot, Shown | Inserted},
        {"nome", "txtnome", {}, kDot},
        {"endereco", "txtendereco", {}, kDot},
        {"cidade", "txtcidade", {}, kDot},
        {"uf", "txtuf", {}, kDot},
        {"cep", "txtcep", {}, kDot},
        {"fone", "txtfone", {}, kDot},
        {"titulo", "txttitulo", {}, kDot},
        {"zona", "txtzona", {}, kDot},
        {"secao", "txtsecao", {}, kDot},
        {"cic", "txtcic", {}, kDot},
        {"rg", "txtrg", {}, kDot},
        {"grau", "txtgrau", {}, kDot},
        {"nascimento", "txtnascimento", "99/99/9999", ptbr::kEmptyDate},
        {"ufnascimento", "txtufnascimento", {}, kDot},
        {"filiacao", "txtfiliacao", {}, kDot},
        {"filiacaomae", "txtfiliacaomae", {}, kDot},
        {"estadocivil", "txtestadocivil", {}, kDot},
        {"igreja", "txtigreja", {}, kDot},
        {"profissao", "txtprofissao", {}, kDot},
        {"nomefirma", "txtnomefirma", {}, kDot},
        {"endfirma", "txtendfirma", {}, kDot},
        {"salario", "txtsalario", {}, kDot},
        {"consagrado", "txtconsagrado", {}, kDot},
        {"funcao", "txtfuncao", {}, kDot},
        {"pagamento", "txtpagamento", {}, kDot},
        {"valor", "txtvalor", {}, kDot, Stored | TypedAmount | NoNegative, {}, 0, BoxKind::Amount},
    };
}

// A list offered in its own order, any other text typed.
QComboBox* listaFixa(const char* name, const QStringList& itens, QWidget* parent)
{
    auto* c = named<QComboBox>(name, parent);
    c->setEditable(true);
    // Text typed into the box is kept as typed but never added to the offered items.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(itens);
    return c;
}

QStringList parcelas()
{
    QStringList out;
    // Thirty items, from "1x" up to "30x".
    for (int i = 1; i <= 30; ++i) out << QString::number(i) + "x";
    return out;
}
} // namespace

FrmSeminario::FrmSeminario()
    : RegisterScreen("frmseminario", " Cadastro do Seminário", DataFile::Main, "seminario", campos())
{
    // Total and Relatorio start disabled.
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Total", .tip = "Total", .disabled = true},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .disabled = true},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });

    auto* frame = addFrame(new QGroupBox(this));
    txtregistro =
        listaFixa("txtregistro", {"Pastor", "Evangelista", "Presbitero", "Diácono", "Cooperador", "Membro"}, frame);
    txtpagamento = listaFixa("txtpagamento", parcelas(), frame);
    // The number and the name lists are read again whenever the table has changed.
    const auto lista = [this, frame](const char* name, const char* field) {
        auto* c = named<SortedCombo>(name, frame);
        c->setSource({DataFile::Main, "seminario", field}, SortedCombo::OnDropDown);
        c->setOnError([](const Error& e) { TrataErro(e); });
        // Each list passes itself to escolher, so the row is found through the list that was used.
        connect(c, &QComboBox::activated, this, [this, c](int i) { escolher(c, i); });
        return c;
    };
    txtficha = lista("txtficha", "ficha");
    txtnome = lista("txtnome", "nome");
    form().createBoxes(frame);
    form().storeDatesAsTyped();
    // These boxes exist only once createBoxes has run, so they are looked up after it.
    txtnascimento = form().boxAs<MaskedBox>("txtnascimento");
    txtsistema = form().boxAs<QLineEdit>("txtsistema");
    txtsistema->setMaximumWidth(48);
    // The record number as a browse step shows it: no write takes it from the box.
    txtsistema->setReadOnly(true);

    // Two columns; the tab order goes down the left one, then down the right one.
    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    Rows esquerda(rows);
    esquerda.halves({{"Cargo :", "txtregistro"}, {"Numero de Ficha :", "txtficha"}}, {})
        .halves({{"Nome :", "txtnome"}}, {})
        .halves({{"Filiação PAI:", "txtfiliacao"}}, {})
        .halves({{"Filiação MÃE:", "txtfiliacaomae"}}, {})
        .halves({{"Dt. Nasc. :", "txtnascimento"}, {"UF:", "txtufnascimento"}}, {})
        .halves({{"Titulo de Eleitor :", "txttitulo"}, {"Zona :", "txtzona"}, {"Seção :", "txtsecao"}}, {})
        .halves({{"Congrega em :", "txtigreja"}}, {})
        .halves({{"None da Firma :", "txtnomefirma"}}, {})
        .halves({{"Quanto Ganha:", "txtsalario"}, "txtsistema", {"Consagrado :", "txtconsagrado"}}, {})
        .halves({{"Escolaridade :", "txtgrau"}}, {})
        .halves({{"Forma de Pagamento:", "txtpagamento"}, {"Valor :", "txtvalor"}}, {});
    Rows direita(rows);
    direita.halves({{"Profissão :", "txtprofissao"}}, {})
        .halves({{"Est. Civil :", "txtestadocivil"}}, {})
        .halves({{"Endereço :", "txtendereco"}}, {})
        .halves({{"Cep :", "txtcep"}, {"Fone :", "txtfone"}}, {})
        .halves({{"Cidade :", "txtcidade"}, {"Estado :", "txtuf"}}, {})
        .halves({{"RG:", "txtrg"}, {"CPF:", "txtcic"}}, {})
        .halves({{"End.Firma :", "txtendfirma"}}, {})
        .halves({{"Função :", "txtfuncao"}}, {});
    // The stretch goes below the right column's last row, so its rows sit at the top instead of
    // spreading out to match the longer left column.
    direita.grid()->setRowStretch(direita.row(), 1);
    rows.place(esquerda, 0).place(direita, 1);
    // Equal stretch on both columns splits the extra width evenly between them.
    rows.grid()->setColumnStretch(0, 1);
    rows.grid()->setColumnStretch(1, 1);
    rows.finish();
    // Enter in a box moves on to the next box in the tab order.
    installEnterAsTab(this);
    form().clear();
}

void FrmSeminario::novo()
{
    form().clear();
    // The cargo box opens the left column, where the tab order starts.
    txtregistro->setFocus();
}

void FrmSeminario::salvar()
{
    run([this] {
        // The question shows the number in upper case, for example "a12" asks "Confirma Inclusão
        // dos dados da Ficha A12 ?"; the empty and duplicate checks are left to the form through
        // required and refused.
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados da Ficha " + txtficha->currentText().toUpper() + " ?",
             .title = kVoved,
             .refused = kRecusa,
             .refusedBox = "txtficha",
             .required = "txtficha"});
        // Only a done insert clears the form; a refused or declined one leaves the typed data in
        // place.
        if (r == Outcome::Done) novo();
    });
}

void FrmSeminario::alterar()
{
    run([this] {
        const QString n = txtficha->currentText();
        // The row is found by the ficha field equal to the number box's text.
        form().changeRow("ficha", n, {.question = "Confirma a Alteração da Ficha  -  " + n + "  ?", .title = kVoved});
    });
}

void FrmSeminario::excluir()
{
    run([this] {
        const Outcome r = form().deleteRow(
            "ficha", txtficha->currentText(),
            {.question = "Confirma a Exclusão do Registro !!!", .title = kVoved, .notFound = "ALUNO NÃO CADASTRADO"});
        // As with the save, the form clears only after a done delete; a number with no row shows
        // "ALUNO NÃO CADASTRADO".
        if (r == Outcome::Done) novo();
    });
}

void FrmSeminario::escolher(SortedCombo* lista, int index)
{
    // The key the list holds for the chosen item picks the row shown, so the name and number lists
    // both lead to the same row.
    run([&] { form().showRowAt(lista->keyAt(index)); });
}

} // namespace orv
