/*
 * Builds the balance-sheet screen: two date boxes for the period, minister and congregation lists
 * that pick a payee, and four report buttons. Button k calls executar(k), which gets the filter
 * from formula(k) and passes it with the k-th report file to RunReport; an empty filter stops the
 * run. While a date box lacks the focus it shows an abbreviated date and keeps the typed text in a
 * property, which dataDigitada reads so the filter gets the typed form. The hidden boxes
 * txtbalanco and txtpago supply the fixed balanco and pago values of every filter.
 */
#include "accounts/frmbalanco.h"
#include "accounts/lanc.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmbalanco", FrmBalanco);

namespace {
// Names the property that holds a date box's typed text while the box shows the abbreviated form.
const char* const kDigitado = "digitado";

// "05-mar-07": the date boxes' form without the focus.
QString dataAbreviada(const QDate& d)
{
    // The array is indexed by month minus 1, so the date must be valid. 5 March 2007 gives
    // "05-mar-07", with the year cut to its last two digits.
    static const char* const meses[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                          "jul", "ago", "set", "out", "nov", "dez"};
    return QString("%1-%2-%3")
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(QString::fromUtf8(meses[d.month() - 1]))
        .arg(d.year() % 100, 2, 10, QChar('0'));
}
} // namespace

FrmBalanco::FrmBalanco() : Screen("frmbalanco", " Balancetes")
{
    // The window has no frame, so lblX stands in for the title bar's close button.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* outer = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* titulo = new QLabel("BALANCETES", this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    lblX = named<ClickLabel>("lblX", "X", this);
    topo->addWidget(titulo, 1);
    topo->addWidget(lblX);
    outer->addLayout(topo);

    auto* corpo = new QWidget(this);
    outer->addWidget(corpo);
    txtdatade2 = named<MaskedBox>("txtdatade2", "##/##/####", corpo);
    txtdataate2 = named<MaskedBox>("txtdataate2", "##/##/####", corpo);
    txtobreiro = new SortedCombo(corpo);
    txtobreiro->setObjectName("txtobreiro");
    txtobreiro->setSorted(false);
    txtnomecomp = new SortedCombo(corpo);
    txtnomecomp->setObjectName("txtnomecomp");
    txtnomecomp->setSorted(false);
    txtnomecomp->setSource({DataFile::Main, "congregacao", "congregacao"}, SortedCombo::OnDropDown);
    for (SortedCombo* c : {txtobreiro, txtnomecomp}) c->setOnError([](const Error& e) { TrataErro(e); });
    bool obreiros = false;
    // If haObreiros throws, Guarded handles it, `obreiros` stays false, and the list stays
    // disabled.
    Guarded([&] { obreiros = accounts::haObreiros(); });
    if (obreiros) txtobreiro->setSource({DataFile::Main, "obreiros", "nome"}, SortedCombo::OnDropDown);
    txtobreiro->setEnabled(obreiros);
    txtcredor = named<QLineEdit>("txtcredor", corpo);
    txtcodcredor = named<QLineEdit>("txtcodcredor", corpo);
    // These hidden boxes hold the fixed values 0 and 1 that formula appends as balanco and pago.
    txtbalanco = named<QLineEdit>("txtbalanco", "0", corpo);
    txtpago = named<QLineEdit>("txtpago", "1", corpo);
    txtbalanco->hide();
    txtpago->hide();
    CommandButton1 = named<QPushButton>("CommandButton1", corpo);
    CommandButton2 = named<QPushButton>("CommandButton2", corpo);
    CommandButton3 = named<QPushButton>("CommandButton3", corpo);
    CommandButton4 = named<QPushButton>("CommandButton4", corpo);

    // Room for a minister's and a congregation's name.
    for (QWidget* w : std::initializer_list<QWidget*>{txtobreiro, txtnomecomp, txtcredor}) setContent(w, Content::Name);
    Rows rows(corpo);
    rows.pairs({{"Data Inicial:", txtdatade2}, {"Data Final:", txtdataate2}})
        .pairs({{"Obreiro :", txtobreiro}, {"Congregação :", txtnomecomp}})
        .pairs({{txtcredor}, {txtcodcredor}})
        .pairs({{"SINTÉTICO", CommandButton1}, {"ANALÍTICO", CommandButton2}})
        .pairs({{"SINTÉTICO / OBREIRO / CONGREGAÇÃO", CommandButton3}, {"GRAFICO SINTÉTICO", CommandButton4}});
    rows.finish();

    connect(lblX, &ClickLabel::clicked, this, &QWidget::close);
    // The last choice of either list gives the payee; the other list keeps its text.
    const auto escolha = [this](SortedCombo* lista, auto busca) {
        connect(lista, &QComboBox::activated, this, [this, lista, busca] {
            Guarded([&] {
                const auto credor = busca(lista->currentText());
                // A name the lookup cannot find raises noCurrentRecord inside Guarded, and the
                // payee boxes keep their previous values.
                if (!credor) throw Error::noCurrentRecord();
                lista->setEditText(credor->first);
                txtcredor->setText(credor->first);
                txtcodcredor->setText(credor->second);
            });
        });
    };
    using Credor = std::optional<std::pair<QString, QString>>;
    escolha(txtobreiro, [](const QString& nome) -> Credor {
        const auto o = accounts::obreiroPorNome(nome);
        if (!o) return std::nullopt;
        return std::pair{o->nome, accounts::codigoPg("11", o->ficha)};
    });
    escolha(txtnomecomp, [](const QString& nome) -> Credor {
        const auto c = accounts::congregacaoPorNome(nome);
        if (!c) return std::nullopt;
        return std::pair{c->nome, accounts::codigoPgCongregacao(c->cod2)};
    });
    int n = 1;
    for (QPushButton* b : {CommandButton1, CommandButton2, CommandButton3, CommandButton4}) {
        // n is captured by value, so button k runs executar(k) for k from 1 to 4.
        connect(b, &QPushButton::clicked, this, [this, n] { executar(n); });
        ++n;
    }
    // Only the two date boxes are filtered here, and Enter moves on like Tab across the whole
    // screen.
    for (MaskedBox* b : {txtdatade2, txtdataate2}) b->installEventFilter(this);
    installEnterAsTab(this);
}

bool FrmBalanco::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<MaskedBox*>(o);
    if (box && e->type() == QEvent::FocusOut) {
        // Without the focus a date shows as "05-mar-07"; what was typed comes back with the focus.
        const QDate d = ptbr::parseDate(box->maskedText());
        // A date that does not parse is left as typed, with its mask.
        if (d.isValid()) {
            box->setProperty(kDigitado, box->maskedText());
            // The mask is dropped first so that the letters of "05-mar-07" are accepted.
            box->setInputMask({});
            box->setText(dataAbreviada(d));
        }
    } else if (box && e->type() == QEvent::FocusIn && box->property(kDigitado).isValid()) {
        const QString digitado = box->property(kDigitado).toString();
        // The property is cleared before the typed text returns, so dataDigitada reads the box
        // itself while it has the focus.
        box->setProperty(kDigitado, {});
        box->setInputMask("99/99/9999;_");
        box->setMaskedText(digitado);
    }
    // Events are never swallowed here; the base class still sees every one of them.
    return Screen::eventFilter(o, e);
}

QString FrmBalanco::dataDigitada(MaskedBox* box) const
{
    const QVariant v = box->property(kDigitado);
    // While unfocused the box holds "05-mar-07", so the typed text comes from the property
    // instead.
    return v.isValid() ? v.toString() : box->maskedText();
}

QString FrmBalanco::formula(int botao)
{
    QString f = structure::periodo(dataDigitada(txtdatade2), txtdatade2, dataDigitada(txtdataate2), txtdataate2,
                                   "{balanco.pagamento}", structure::DataInvalida::ComoVazia);
    // An empty period gives an empty formula, which makes executar stop.
    if (f.isEmpty()) return {};
    f += "and {balanco.balanco}=" + txtbalanco->text() + " and {balanco.pago}=" + txtpago->text();
    // Buttons 1, 2 and 4 get just the period plus the balanco and pago terms; only button 3 adds a
    // payee.
    if (botao != 3) return f;
    // The payee's code box takes typing: a text that is no number names no payee.
    const auto credor = comparacaoNumero("{balanco.codcredorpg}", txtcodcredor->text());
    if (!credor) {
        MsgBox("Selecione o Obreiro ou a Congregação.", Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        // After the warning, the focus goes to the congregation list.
        txtnomecomp->setFocus();
        return {};
    }
    return f + " and " + *credor;
}

void FrmBalanco::executar(int botao)
{
    // The array is indexed by botao minus 1, so botao must be 1 to 4; button 3, for example, opens
    // RelBALSINOBR.rpt.
    static const char* const arquivos[] = {"RelBALSIN.rpt", "RelBALANA.rpt", "RelBALSINOBR.rpt", "RelBALSINGRAF.rpt"};
    const QString f = formula(botao);
    if (f.isEmpty()) return;
    // The file is looked up in a fixed folder, and a failure to run the report is handled by
    // Guarded.
    Guarded([&] { RunReport({"C:\\orvelarel\\" + QString(arquivos[botao - 1]), f}); });
}

} // namespace orv
