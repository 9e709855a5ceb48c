#include "accounts/frmcontas.h"
#include "accounts/chartparts.h"
#include "accounts/planocontas.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmcontas", FrmContas);

namespace {
using namespace accounts;
using titulo::kVoved;

std::vector<FieldSpec> campos()
{
    return {
        {"COD", "txtcod", {}, {}, Inserted},
        {"CODTEXTO", "txtcod", {}, {}, Inserted | Shown},
        {"Descricao", "txtdescricao", {}, {}, Stored | UpperOnInsert},
        {"tipo", "txttipo"},
        {"TIPOID", "txttipoID"},
    };
}
} // namespace

FrmContas::FrmContas()
    : Screen("frmcontas", " Plano de Contas - GRUPO"), m_form(this, DataFile::Main, "contas", campos())
{
    auto* frame = new QGroupBox(this);
    txtcod = named<QLineEdit>("txtcod", frame);
    txtdescricao = named<SortedCombo>("txtdescricao", frame);
    txtdescricao->setSorted(false);
    txtdescricao->setSource({DataFile::Main, "contas", "Descricao"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtdescricao->setOnError([](const Error& e) { TrataErro(e); });
    txtdescricao->setMinimumContentsLength(30);
    txttipoID = named<QLineEdit>("txttipoID", frame);
    txttipo = listaDeTipos(frame, txttipoID);
    cmdnovo = named<QPushButton>("cmdnovo", "Novo", frame);
    cmdsalvar = named<QPushButton>("cmdsalvar", "Salvar", frame);
    cmdalterar = named<QPushButton>("cmdalterar", "Alterar", frame);
    cmdexcluir = named<QPushButton>("cmdexcluir", "Excluir", frame);
    cmdfechar = named<QPushButton>("cmdfechar", "Fechar", frame);
    cmdgrade = named<QPushButton>("cmdgrade", kAbreGrade, frame);
    Frame1 = frameDeLimite(this, &txtlimite, &txtaviso, &txtlimitereal, &txtultilizado);

    auto* grid = new QGridLayout(frame);
    layoutRow(grid, 0, {{"Codigo do Grupo......:", txtcod}});
    layoutRow(grid, 1, {{"Nome do Grupo........:", txtdescricao}});
    layoutRow(grid, 2, {{"Tipo..........................:", txttipo}, {"", txttipoID}});
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdnovo, cmdsalvar, cmdalterar, cmdexcluir, cmdfechar, cmdgrade}) botoes->addWidget(b);
    grid->addLayout(botoes, 3, 0, 1, 4);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(Frame1);
    chainTabOrder({txtcod, txtdescricao, txttipo, txttipoID, cmdnovo, cmdsalvar, cmdalterar, cmdexcluir, cmdfechar,
                   cmdgrade, txtlimite, txtaviso, txtlimitereal, txtultilizado});

    connect(cmdnovo, &QPushButton::clicked, this, &FrmContas::novo);
    connect(cmdsalvar, &QPushButton::clicked, this, &FrmContas::salvar);
    connect(cmdalterar, &QPushButton::clicked, this, &FrmContas::alterar);
    connect(cmdexcluir, &QPushButton::clicked, this, &FrmContas::excluir);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdgrade, &QPushButton::clicked, this, &FrmContas::abreGrade);
    nomeEmMaiusculas(txtdescricao);
    connect(txtdescricao, &QComboBox::activated, this,
            [this](int i) { Guarded([&] { m_form.showRowAt(txtdescricao->keyAt(i)); }); });
}

void FrmContas::abreGrade()
{
    if (cmdgrade->text() == kAbreGrade) Frame1->show();
}

void FrmContas::novo()
{
    Frame1->hide();
    m_form.clear();
    for (QLineEdit* b : {txtlimite, txtlimitereal, txtaviso}) b->clear();
    Guarded([this] { txtcod->setText(QString::number(proximoGrupo()).rightJustified(4, QLatin1Char('0'))); });
    txtdescricao->setFocus();
}

void FrmContas::salvar()
{
    if (txtcod->text().isEmpty()) return advertir("Cod. Obrigatório, Clique no Botão OK.", txtcod);
    if (txtdescricao->currentText().isEmpty())
        return advertir("O Campo Descrição não pode estar em Branco", txtdescricao);
    if (txttipo->currentText().isEmpty()) return advertir("Escolha o Tipo da Conta", txttipo);
    const QString nome = txtdescricao->currentText().toUpper();
    txtdescricao->setEditText(nome);
    Guarded([&] {
        const Outcome r = incluir(m_form, nome);
        if (r != Outcome::Done) return;
        m_form.clear();
        txtcod->setFocus();
    });
}

void FrmContas::alterar() { alterarPeloCodigo(m_form, txtcod->text(), txtdescricao->currentText()); }

void FrmContas::excluir()
{
    Guarded([this] {
        const Outcome r = excluirPeloNome(m_form, txtdescricao->currentText());
        if (r != Outcome::Done) return;
        m_form.clear();
        txtcod->setFocus();
    });
}

} // namespace orv
