/*
 * Receipt lookup dialog. On load it shows the last receipt number; Enter in the number box clicks
 * the hidden ok. ok reads the receipt of that number, hands it to the receipt screen, then closes
 * and opens that screen. A failed read keeps the dialog open silently; a number not found beeps
 * and warns, then still goes on to the receipt screen.
 */
#include "income/frmlocficha.h"
#include "income/frmrecibos.h"
#include "income/recibosconsulta.h"
#include "income/tesouraria.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmlocficha", FrmLocFicha);

FrmLocFicha::FrmLocFicha() : Screen("frmlocficha", " Tecle ENTER")
{
    auto* outer = new QVBoxLayout(this);
    txtlocrecibo = named<QLineEdit>("txtlocrecibo", this);
    QFont f = txtlocrecibo->font();
    // Doubles the number box's point size, so the number typed reads large.
    f.setPointSize(f.pointSize() * 2);
    txtlocrecibo->setFont(f);
    outer->addWidget(txtlocrecibo);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel("Ultimo Recibo:", this));
    lblultimo = named<QLabel>("lblultimo", this);
    linha->addWidget(lblultimo, 1);
    outer->addLayout(linha);
    // Kept out of sight: Enter in the number box presses it.
    cmdok = named<QPushButton>("cmdok", this);
    cmdok->setText("ok");
    cmdok->hide();
    connect(cmdok, &QPushButton::clicked, this, &FrmLocFicha::ok);
    connect(txtlocrecibo, &QLineEdit::returnPressed, cmdok, &QPushButton::click);
}

void FrmLocFicha::load()
{
    // A failed read leaves the last-number label empty, without a message.
    try {
        lblultimo->setText(QString::number(income::ultimoRecibo()));
    } catch (const Error&) {
        lblultimo->clear();
    }
}

void FrmLocFicha::ok()
{
    std::optional<QSqlRecord> r;
    try {
        r = income::reciboPorNumero(txtlocrecibo->text());
        if (r) {
            auto* recibos = ScreenRegistry::instance().get<FrmRecibos>("frmrecibos");
            // Without a receipt screen in the registry, ok returns and the lookup stays open.
            if (!recibos) return;
            recibos->carregarLocalizado(*r);
        }
    } catch (const Error&) {
        // A failed read leaves the lookup open, without a message.
        return;
    }
    // Not found: a beep and a message, then the same close and opening of the receipt screen as
    // after a find.
    if (!r) {
        QApplication::beep();
        MsgBox(QStringLiteral("RECIBO NÃO CADASTRADO"));
    }
    close();
    ScreenRegistry::instance().show("frmrecibos", ShowMode::Modeless);
}

} // namespace orv
