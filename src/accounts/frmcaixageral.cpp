/*
 * Shows one day's totals of inflows and outflows and their balance, read again once a second by
 * Timer1. atualizar reads the totals for the picked date, writes them as currency, and then calls
 * calcularSaldo. calcularSaldo parses both boxes back with lerTotal and adds them, since outflows
 * are negative. A failed read stops the timer until OK starts it again.
 */
#include "accounts/frmcaixageral.h"
#include "accounts/contabil.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QDateEdit>
#include <QEvent>
#include <QTimer>
#include <cmath>

namespace orv {

ORVELA_SCREEN("frmcaixageral", FrmCaixaGeral);

namespace {
const QString kZero = QStringLiteral("0,00");

QString comSinal(double valor, const QString& simbolo)
{
    // The sign goes before the symbol, so -700 gives "-R$ 700,00" through moedaDoCaixa and
    // "-R$700,00" through saldoDoCaixa.
    return (valor < 0 ? "-" : "") + simbolo + ptbr::formatAmount(std::fabs(valor));
}

// The amount of a total box: "R$ 1.234,56", "-R$ 700,00" or "0,00".
double lerTotal(const QString& texto)
{
    // Strips the minus, then "R$", then parses the rest: "-R$ 700,00" gives -700 and "0,00" gives
    // 0.
    QString t = texto.trimmed();
    const bool negativo = t.startsWith('-');
    if (negativo) t = t.mid(1).trimmed();
    if (t.startsWith("R$")) t = t.mid(2).trimmed();
    const double v = ptbr::parseAmount(t);
    return negativo ? -v : v;
}
} // namespace

QString moedaDoCaixa(double valor) { return comSinal(valor, "R$ "); }

QString saldoDoCaixa(double valor) { return comSinal(valor, "R$"); }

FrmCaixaGeral::FrmCaixaGeral() : Screen("frmcaixageral", " Caixa")
{
    txtdataentrada = named<QDateEdit>("txtdataentrada", this);
    txtdataentrada->setCalendarPopup(true);
    txtdataentrada->setDisplayFormat("dd/MM/yyyy");
    Command1 = named<QPushButton>("Command1", "OK", this);
    TXTENTRADA = named<QLineEdit>("TXTENTRADA", this);
    TXTSAIDA = named<QLineEdit>("TXTSAIDA", this);
    TXTSALDO = named<QLineEdit>("TXTSALDO", this);
    for (QLineEdit* b : {TXTENTRADA, TXTSAIDA, TXTSALDO}) setContent(b, Content::Amount);
    Rows rows(this);
    rows.pairs({{"DATA :", txtdataentrada}, {Command1}})
        .pairs({{"ENTRADA :", TXTENTRADA}})
        .pairs({{"SAÍDA :", TXTSAIDA}})
        .pairs({{"SALDO :", TXTSALDO}});
    rows.finish();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmCaixaGeral::atualizar);
    // "OK" also takes up the refresh again after a failure stopped it.
    connect(Command1, &QPushButton::clicked, this, [this] {
        Timer1->start();
        atualizar();
    });
    TXTSALDO->installEventFilter(this);

    txtdataentrada->setDate(QDate::currentDate());
    // Both boxes start at 0,00 so that calcularSaldo has amounts to read before the first refresh.
    TXTENTRADA->setText(kZero);
    TXTSAIDA->setText(kZero);
    calcularSaldo();
    atualizar();
    Timer1->start();
}

void FrmCaixaGeral::atualizar()
{
    accounts::TotaisDoDia t;
    try {
        t = accounts::totaisDoDia(txtdataentrada->date());
    } catch (const Error& e) {
        // Said once, not every second.
        Timer1->stop();
        TrataErro(e);
        return;
    }
    // A day without rows shows 0,00.
    TXTENTRADA->setText(t.entradas ? moedaDoCaixa(*t.entradas) : kZero);
    TXTSAIDA->setText(t.saidas ? moedaDoCaixa(*t.saidas) : kZero);
    calcularSaldo();
}

void FrmCaixaGeral::calcularSaldo()
{
    // Outflows are stored negative, so adding the two gives the balance: "R$ 1.000,00" plus "-R$
    // 300,00" gives "R$700,00".
    TXTSALDO->setText(saldoDoCaixa(lerTotal(TXTENTRADA->text()) + lerTotal(TXTSAIDA->text())));
}

bool FrmCaixaGeral::eventFilter(QObject* o, QEvent* e)
{
    // Recomputed on entering the balance box, so amounts typed into the total boxes show up in the
    // balance.
    if (o == TXTSALDO && e->type() == QEvent::FocusIn) calcularSaldo();
    return Screen::eventFilter(o, e);
}

} // namespace orv
