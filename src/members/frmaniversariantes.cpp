/*
 * A screen where the user types a month, presses OK or Enter, and sees in the grid the members
 * born in that month. The typed text goes through mesDoAniversario. Text that gives no month gets
 * a warning and leaves the grid as it was. "Nova Pesquisa" empties the box and the grid.
 */
#include "members/frmaniversariantes.h"
#include "common/trataerro.h"
#include "members/grademembros.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace orv {

ORVELA_SCREEN("frmaniversariantes", FrmAniversariantes);

FrmAniversariantes::FrmAniversariantes() : Screen("frmaniversariantes", " Aniversariantes do Mês")
{
    txtlocaliza = named<QComboBox>("txtlocaliza", this);
    txtlocaliza->setEditable(true);
    txtlocaliza->setInsertPolicy(QComboBox::NoInsert);
    // Keeps room for two digits, the widest month number.
    keepRoomFor(txtlocaliza, QStringLiteral("12"));
    cmdOK = named<QPushButton>("cmdOK", "OK", this);
    cmdOK->setDefault(true);
    cmdnovo = named<QPushButton>("cmdnovo", "Nova Pesquisa", this);
    DBGrid1 = members::novaGrade("DBGrid1", this);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel("Escolha o Mes e tecle ENTER", this), 0, 0);
    g->addWidget(txtlocaliza, 0, 1);
    g->addWidget(cmdOK, 0, 2);
    g->addWidget(cmdnovo, 0, 3);
    g->addWidget(DBGrid1, 1, 0, 1, 5);
    g->setColumnStretch(4, 1);
    resize(760, 420);
    // Enter presses cmdOK, the default button, so Enter runs ok().
    installDefaultButtonOnEnter(this);

    connect(cmdOK, &QPushButton::clicked, this, &FrmAniversariantes::ok);
    connect(cmdnovo, &QPushButton::clicked, this, &FrmAniversariantes::novaPesquisa);
}

void FrmAniversariantes::ok()
{
    const auto mes = members::mesDoAniversario(txtlocaliza->currentText());
    // An absent result means the text is no month from 1 to 12.
    if (!mes) {
        MsgBox("Digite o número do mês, de 1 a 12.", Buttons::Ok, Icon::Warning, "Advertência");
        txtlocaliza->setFocus();
        return;
    }
    // A month that comes back non-empty replaces what was typed. An empty one leaves the box as it
    // is.
    if (!mes->isEmpty()) txtlocaliza->setEditText(*mes);
    Guarded([&] { members::mostrarGrade(DBGrid1, members::aniversariantes(*mes)); });
    DBGrid1->setFocus();
}

void FrmAniversariantes::novaPesquisa()
{
    txtlocaliza->setEditText(QString());
    // An empty list clears the rows of the last search.
    members::mostrarGrade(DBGrid1, {});
    txtlocaliza->setFocus();
}

} // namespace orv
