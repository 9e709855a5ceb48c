/*
 * The member report screen offers a congregation list, a department list and a full list, each
 * started by its own button. Choosing in either list puts the matching code in the read-only box
 * beside it. The OK buttons resolve the code again from the shown name before running the report
 * with a filter on that code. The full list runs with no formula.
 */
#include "members/frmrelmembros.h"
#include "common/trataerro.h"
#include "members/listasdados.h"
#include "common/reportrun.h"
#include "members/relatorios.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmrelmembros", FrmRelMembros);

namespace {
const QString kAdvertencia = QStringLiteral("Advertência");

// The code boxes are read-only and narrow, so only the list choices fill them.
QLineEdit* codigo(const char* name, QWidget* parent)
{
    auto* e = named<QLineEdit>(name, parent);
    e->setReadOnly(true);
    e->setMaximumWidth(60);
    return e;
}
} // namespace

FrmRelMembros::FrmRelMembros() : Screen("frmrelmembros", " Relatorio de Membros")
{
    auto* outer = new QVBoxLayout(this);
    auto* porCong = new QGroupBox("Por Congregação", this);
    txtnomecomp = structure::comboCongregacoes(porCong, SortedCombo::OnDropDown);
    txtcod2 = codigo("txtcod2", porCong);
    Command1 = named<QPushButton>("Command1", "OK", porCong);
    layoutRow(new QGridLayout(porCong), 0, {{"Congregação :", txtnomecomp}, {{}, txtcod2}, {{}, Command1}});

    auto* porDepto = new QGroupBox("Por Departamento", this);
    txtdepartamento = named<SortedCombo>("txtdepartamento", porDepto);
    txtdepartamento->setSource({DataFile::Main, "departamentos", "Descricao", "CODTEXTO"},
                               SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtdepartamento->setOnError([](const Error& e) { TrataErro(e); });
    setContent(txtdepartamento, Content::Name);
    txtcoddepto = codigo("txtcoddepto", porDepto);
    Command2 = named<QPushButton>("Command2", "OK", porDepto);
    layoutRow(new QGridLayout(porDepto), 0, {{"Departamento :", txtdepartamento}, {{}, txtcoddepto}, {{}, Command2}});

    auto* noGeral = new QGroupBox("No Geral", this);
    cmdgeral = named<QPushButton>("cmdgeral", "No Geral", noGeral);
    (new QVBoxLayout(noGeral))->addWidget(cmdgeral);

    for (QWidget* w : std::initializer_list<QWidget*>{porCong, porDepto, noGeral}) outer->addWidget(w);

    // A failure while finding the congregation is handled by Guarded and leaves txtcod2 as it was.
    connect(txtnomecomp, &QComboBox::activated, this, [this](int i) {
        Guarded([&] { txtcod2->setText(structure::congregacaoDaLinha(txtnomecomp->keyAt(i)).cod2); });
    });
    connect(txtdepartamento, &QComboBox::activated, this, [this](int i) {
        Guarded([&] {
            const auto cod = members::codigoDoDepartamento(txtdepartamento->itemText(i));
            // A name with no department row becomes an error for Guarded, so txtcoddepto keeps its
            // old value.
            if (!cod) throw Error::noCurrentRecord();
            txtcoddepto->setText(*cod);
        });
    });
    connect(Command1, &QPushButton::clicked, this, &FrmRelMembros::porCongregacao);
    connect(Command2, &QPushButton::clicked, this, &FrmRelMembros::porDepartamento);
    connect(cmdgeral, &QPushButton::clicked, this, &FrmRelMembros::geral);
}

void FrmRelMembros::porCongregacao()
{
    // The list printed is the one of the congregation the box shows, never a code left from
    // an earlier choice.
    if (txtnomecomp->currentText().isEmpty()) {
        // An empty congregation clears the code, and the report then runs with whatever formula
        // formulaDoCodigo gives for an empty code.
        txtcod2->clear();
    } else {
        std::optional<structure::Congregacao> c;
        // A fault while reading stops here with no report. An unknown name warns and returns the
        // focus to the list.
        if (!Guarded([&] { c = structure::congregacaoMostrada(txtnomecomp); })) return;
        if (!c) {
            MsgBox(structure::kCongregacaoNaoCadastrada, Buttons::Ok, Icon::Warning, kAdvertencia);
            txtnomecomp->setFocus();
            return;
        }
        txtcod2->setText(c->cod2);
    }
    // The filter on MEMBROS.codcong is built from the code just written to txtcod2.
    members::executarRelatorio("C:\\orvelarel\\Relmembroscong.rpt",
                               formulaDoCodigo("{MEMBROS.codcong}", txtcod2->text()),
                               "Relatório de Membros por Congregação");
}

void FrmRelMembros::porDepartamento()
{
    // These are the same steps as porCongregacao, with the department's CODTEXTO as the code.
    const QString nome = txtdepartamento->currentText();
    if (nome.isEmpty()) {
        txtcoddepto->clear();
    } else {
        std::optional<QString> cod;
        if (!Guarded([&] { cod = members::codigoDoDepartamento(nome); })) return;
        if (!cod) {
            MsgBox(members::kDepartamentoNaoCadastrado, Buttons::Ok, Icon::Warning, kAdvertencia);
            txtdepartamento->setFocus();
            return;
        }
        txtcoddepto->setText(*cod);
    }
    members::executarRelatorio("C:\\orvelarel\\Relmembrosdepto.rpt",
                               formulaDoCodigo("{MEMBROS.coddepto}", txtcoddepto->text()),
                               "Relatório de Membros por Departamento");
}

void FrmRelMembros::geral()
{
    // An empty formula runs the general report with no selection.
    members::executarRelatorio("C:\\orvelarel\\Relmembrosgeral.rpt", QString(), "Relatório Geral de Membros");
}

} // namespace orv
