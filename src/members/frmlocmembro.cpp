#include "members/frmlocmembro.h"
#include "common/trataerro.h"
#include "members/frmmembros.h"
#include "members/membrosdados.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmlocmembro", FrmLocMembro);

FrmLocMembro::FrmLocMembro() : Screen("frmlocmembro", " Digite o Nº da Credencial.")
{
    auto* v = new QVBoxLayout(this);
    txtlocrecibo = named<QLineEdit>("txtlocrecibo", this);
    QFont grande = txtlocrecibo->font();
    grande.setPointSize(18);
    grande.setBold(true);
    txtlocrecibo->setFont(grande);
    Label1 = named<QLabel>("Label1", "TOTAL DE MEMBROS CADASTRADOS", this);
    Grade2 = named<QTableWidget>("Grade2", 0, 2, this);
    Grade2->setHorizontalHeaderLabels({QString(), "Total de Membros"});
    Grade2->verticalHeader()->hide();
    Grade2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade2->setSelectionBehavior(QAbstractItemView::SelectRows);
    // 10 and 2500 twips.
    Grade2->horizontalHeader()->setMinimumSectionSize(1);
    Grade2->setColumnWidth(0, 1);
    Grade2->setColumnWidth(1, 167);
    cmdOK = named<QPushButton>("cmdOK", "ok", this);
    cmdOK->setDefault(true);
    txtnorcamento = named<QLineEdit>("txtnorcamento", this);
    txtnorcamento->hide();
    txtorcamento = named<QLineEdit>("txtorcamento", this);
    txtorcamento->hide();
    v->addWidget(txtlocrecibo);
    v->addWidget(Label1);
    v->addWidget(Grade2);
    v->addWidget(cmdOK);
    resize(220, 200);
    installDefaultButtonOnEnter(this);

    connect(cmdOK, &QPushButton::clicked, this, &FrmLocMembro::ok);
    connect(txtnorcamento, &QLineEdit::textChanged, this, &FrmLocMembro::carregarTotal);
}

void FrmLocMembro::load()
{
    txtnorcamento->setText("1");
    txtnorcamento->setText("");
}

void FrmLocMembro::carregarTotal()
{
    Grade2->setRowCount(0);
    Guarded([this] {
        for (const QString& total : members::totaisDeFichas(txtnorcamento->text())) {
            const int row = Grade2->rowCount();
            Grade2->insertRow(row);
            Grade2->setItem(row, 1, new QTableWidgetItem(total));
        }
        if (Grade2->rowCount() > 0) Grade2->selectRow(0);
    });
}

void FrmLocMembro::ok()
{
    // A fault here leaves the dialog open, as a failed fill did.
    bool achado = false;
    const bool feito = Guarded([&] {
        auto* tela = ScreenRegistry::instance().get<FrmMembros>("Frmmembros");
        if (!tela) return;
        // Read by the register's own form, so that the row it shows is the one its print and change compare.
        // The member whose number the text typed means, whatever text his number is kept in.
        const auto row = tela->form().numberedRow("Ficha", "Sistema", txtlocrecibo->text());
        if (!row) {
            QApplication::beep();
            MsgBox("MEMBRO NÃO CADASTRADO");
            return;
        }
        tela->form().showRow(*row);
        achado = true;
    });
    if (!feito) return;
    close();
    // The register is normally open under the dialog, and is then only brought forward.
    if (achado) ScreenRegistry::instance().show("Frmmembros", ShowMode::Modal);
}

} // namespace orv
