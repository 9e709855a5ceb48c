/*
 * Keeps the departamentos table, where each department has a numeric code and an upper-case
 * description. The code box and the description combo feed a RegisterForm whose field list writes
 * the code twice on insert: as the number COD and as the text CODTEXTO. Novo proposes the next
 * COD, Salvar checks the input and inserts, Alterar finds the row by CODTEXTO, and Excluir finds
 * it by description. Picking a description from the combo puts its code back in the code box.
 */
#include "members/frmdepartamento.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "members/listasdados.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmdepartamento", FrmDepartamento);

namespace {
using titulo::kVoved;
const QString kAdvertencia = QStringLiteral("Advertência");

// Both code fields take txtcod's text. Only Descricao is marked Updated, so a change can rename a
// department but never renumber it.
std::vector<FieldSpec> campos()
{
    return {
        {"COD", "txtcod", {}, {}, Inserted},
        {"CODTEXTO", "txtcod", {}, {}, Inserted},
        {"Descricao", "txtdescricao", {}, {}, Inserted | Updated},
    };
}

// True for text that converts to a whole number, is not blank and has no '+': '12' and '-3' pass,
// while '+12', '' and '1,5' fail.
bool numeroInteiro(const QString& t)
{
    bool ok = false;
    t.toLongLong(&ok);
    return ok && !t.trimmed().isEmpty() && !t.contains(QLatin1Char('+'));
}
} // namespace

FrmDepartamento::FrmDepartamento()
    : Screen("frmdepartamento", " Cadastro de Departamentos"), m_form(this, DataFile::Main, "departamentos", campos())
{
    auto* frame = new QGroupBox(this);
    txtcod = named<QLineEdit>("txtcod", frame);
    txtdescricao = named<SortedCombo>("txtdescricao", frame);
    // The list reads Descricao keyed by CODTEXTO, with the OnDropDown and OnFocus flags. Its
    // errors go to TrataErro.
    txtdescricao->setSource({DataFile::Main, "departamentos", "Descricao", "CODTEXTO"},
                            SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtdescricao->setOnError([](const Error& e) { TrataErro(e); });
    txtdescricao->setMinimumContentsLength(30);
    cmdnovo = named<QPushButton>("cmdnovo", "Novo", frame);
    cmdsalvar = named<QPushButton>("cmdsalvar", "Salvar", frame);
    cmdalterar = named<QPushButton>("cmdalterar", "Alterar", frame);
    cmdexcluir = named<QPushButton>("cmdexcluir", "Excluir", frame);
    cmdfechar = named<QPushButton>("cmdfechar", "Fechar", frame);

    auto* grid = new QGridLayout(frame);
    layoutRow(grid, 0, {{"Codigo......:", txtcod}});
    layoutRow(grid, 1, {{"Descrição :", txtdescricao}});
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdnovo, cmdsalvar, cmdalterar, cmdexcluir, cmdfechar}) botoes->addWidget(b);
    grid->addLayout(botoes, 2, 0, 1, 2);
    (new QVBoxLayout(this))->addWidget(frame);
    chainTabOrder({txtcod, txtdescricao, cmdnovo, cmdsalvar, cmdalterar, cmdexcluir, cmdfechar});

    connect(cmdnovo, &QPushButton::clicked, this, &FrmDepartamento::novo);
    connect(cmdsalvar, &QPushButton::clicked, this, &FrmDepartamento::salvar);
    connect(cmdalterar, &QPushButton::clicked, this, &FrmDepartamento::alterar);
    connect(cmdexcluir, &QPushButton::clicked, this, &FrmDepartamento::excluir);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);
    connect(txtdescricao, &QComboBox::activated, this, &FrmDepartamento::escolher);
    // Upper-casing also runs before save and change, so the description written is upper case
    // however it was typed.
    connect(txtdescricao, &SortedCombo::focusGained, this, &FrmDepartamento::maiusculas);
    connect(txtdescricao->lineEdit(), &QLineEdit::editingFinished, this, &FrmDepartamento::maiusculas);
}

void FrmDepartamento::maiusculas()
{
    const QString t = txtdescricao->currentText();
    // The text is rewritten only when it differs from its upper-case form, so an entry already in
    // capitals is left untouched.
    if (t != t.toUpper()) txtdescricao->setEditText(t.toUpper());
}

void FrmDepartamento::novo()
{
    // The boxes are cleared before the number is asked for. If nextNumber fails, txtcod stays
    // empty and Salvar then refuses with the code-required message.
    txtcod->clear();
    txtdescricao->setEditText(QString());
    Guarded([this] { txtcod->setText(QString::number(m_form.nextNumber("COD"))); });
    txtdescricao->setFocus();
}

void FrmDepartamento::salvar()
{
    // The checks run in this order, each putting focus on its own box: code present, description
    // present, code numeric.
    if (txtcod->text().trimmed().isEmpty()) {
        MsgBox("Cod. Obrigatório, Clique no Botão OK.", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtcod->setFocus();
        return;
    }
    if (txtdescricao->currentText().trimmed().isEmpty()) {
        MsgBox("O Campo Descrição não pode estar em Branco", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtdescricao->setFocus();
        return;
    }
    // The number is stored as a number: anything else would be refused and the name lost.
    if (!numeroInteiro(txtcod->text())) {
        MsgBox("O Código do Departamento deve ser um número.", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtcod->setFocus();
        return;
    }
    // Trimmed so that COD and CODTEXTO are written without surrounding spaces, which is the text
    // Alterar later looks up from the code box.
    txtcod->setText(txtcod->text().trimmed());
    maiusculas();
    Guarded([this] {
        const Outcome r = m_form.insertRow(
            {.question = "Confirma Inclusão do Departamento - " + txtdescricao->currentText() + " ?",
             .title = kVoved,
             .refused = "DEPARTAMENTO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente "
                        "novamente ou se preferir cancele a operação",
             .refusedBox = "txtdescricao"});
        // Any outcome but Done leaves the boxes as typed so they can be corrected. A completed
        // insert clears them and returns focus to the code.
        if (r != Outcome::Done) return;
        txtcod->clear();
        txtdescricao->setEditText(QString());
        txtcod->setFocus();
    });
}

void FrmDepartamento::alterar()
{
    maiusculas();
    Guarded([this] {
        // The row is matched on CODTEXTO equal to the code box's text, and only the upper-cased
        // description is rewritten.
        m_form.changeRow("CODTEXTO", txtcod->text(),
                         {.question = "Confirma a Alteração do Departamento  -  " + txtdescricao->currentText() + "  ?",
                          .title = kVoved});
    });
}

void FrmDepartamento::excluir()
{
    Guarded([this] {
        // Deletion matches on Descricao equal to the combo's text, not on the code box.
        const Outcome r = m_form.deleteRow("Descricao", txtdescricao->currentText(),
                                           {.question = "Confirma a Exclusão deste Departamento !!!",
                                            .title = kVoved,
                                            .notFound = members::kDepartamentoNaoCadastrado});
        if (r != Outcome::Done) return;
        txtcod->clear();
        txtdescricao->setEditText(QString());
        txtcod->setFocus();
    });
}

void FrmDepartamento::escolher(int index)
{
    Guarded([&] {
        const auto cod = members::codigoDoDepartamento(txtdescricao->itemText(index));
        // A description with no code throws noCurrentRecord inside Guarded, so txtcod keeps its
        // previous value.
        if (!cod) throw Error::noCurrentRecord();
        txtcod->setText(*cod);
    });
}

} // namespace orv
