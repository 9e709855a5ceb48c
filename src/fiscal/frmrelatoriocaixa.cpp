/*
 * Builds the cash-report window: two period boxes, a congregation list with a code box beside it,
 * and two buttons that each run a report file. The period is read from storage when the screen
 * loads. It is written back on each edit and again on close. Choosing a name from the list looks
 * up its code and remembers the name the code was taken for; editing the list's text away from
 * that name clears the code. Running a report checks the dates and the code, then builds a
 * selection formula from them.
 */
#include "fiscal/frmrelatoriocaixa.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "fiscal/caixadados.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmrelatoriocaixa", FrmRelatorioCaixa);

namespace {
using titulo::kAdvertencia;
// Shown in red above the boxes from the start, and used again as the warning when a typed date
// does not parse.
const QString kDatasInvalidas = QStringLiteral("Digite uma data válida.");
} // namespace

FrmRelatorioCaixa::FrmRelatorioCaixa() : Screen("frmrelatoriocaixa", " Relatorio Caixa")
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(420, 190);
    Label1 = named<QLabel>("Label1", kDatasInvalidas, this);
    Label1->setStyleSheet("color: red;");
    Label1->setGeometry(12, 8, 300, 20);
    auto* l2 = named<QLabel>("Label2", "Data Inicial:", this);
    l2->setGeometry(12, 34, 80, 22);
    txtdatade = named<QLineEdit>("txtdatade", this);
    txtdatade->setGeometry(95, 34, 100, 22);
    auto* l3 = named<QLabel>("Label3", "Data Final:", this);
    l3->setGeometry(210, 34, 80, 22);
    txtdataate = named<QLineEdit>("txtdataate", this);
    txtdataate->setGeometry(290, 34, 100, 22);
    auto* l0 = named<QLabel>("Label1_0", "Cong.:", this);
    l0->setGeometry(12, 70, 80, 22);
    txtnomecomp = named<SortedCombo>("txtnomecomp", this);
    txtnomecomp->setSource({DataFile::Main, "congregacao", "congregacao"},
                           SortedCombo::OnDropDown | SortedCombo::ClearsTextOnDropDown);
    txtnomecomp->setOnError([](const Error& e) { TrataErro(e); });
    txtnomecomp->setGeometry(95, 70, 240, 24);
    txtcod2 = named<QLineEdit>("txtcod2", this);
    txtcod2->setReadOnly(true);
    txtcod2->setFocusPolicy(Qt::NoFocus);
    txtcod2->setGeometry(340, 70, 50, 22);
    // The congregation's name shows whole; its code stands after it, and the window widens for both.
    setContent(txtnomecomp, Content::Name);
    // The code box moves to 5 pixels past the list's right edge, and the window widens to fit it
    // plus 12. For example, a list ending at x=400 puts the box at 405; with its width of 50 it
    // ends at 454, so the width becomes max(420, 466) = 466.
    txtcod2->move(txtnomecomp->geometry().right() + 5, txtcod2->y());
    setFixedSize(qMax(width(), txtcod2->geometry().right() + 12), height());
    Command1 = named<QPushButton>("Command1", "Visualiza Diário", this);
    Command1->setGeometry(12, 120, 180, 30);
    Command8 = named<QPushButton>("Command8", "Razão Analitico Congregação", this);
    Command8->setGeometry(200, 120, 200, 30);

    connect(txtnomecomp, &QComboBox::activated, this, &FrmRelatorioCaixa::escolherCongregacao);
    // A list emptied by its drop-down, or a name typed over the chosen one, no longer shows the
    // congregation of the code: the code goes with it.
    connect(txtnomecomp, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // codigoDoNome records the name before it sets the code, so an edit that leaves exactly
        // that text keeps the code.
        if (t == m_nomeDoCodigo) return;
        m_nomeDoCodigo.clear();
        txtcod2->clear();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { executar("C:\\orvela\\Caixasoma.rpt"); });
    connect(Command8, &QPushButton::clicked, this, [this] { executar("C:\\orvela\\CaixaSomaRAZAOANALITICOcong.rpt"); });
}

void FrmRelatorioCaixa::load()
{
    // The boxes are filled before the textChanged connections below exist, so loading does not
    // write the period straight back. A failing read leaves them empty, and Guarded handles the
    // error.
    Guarded([this] {
        const fiscal::PeriodoCaixa p = fiscal::periodoCaixa();
        txtdatade->setText(p.inicial);
        txtdataate->setText(p.final_);
    });
    // Stored as it changes, instead of on a timer; what the next opening shows is the same.
    for (QLineEdit* e : {txtdatade, txtdataate}) connect(e, &QLineEdit::textChanged, this, [this] { gravarPeriodo(); });
}

void FrmRelatorioCaixa::gravarPeriodo()
{
    Guarded([this] { fiscal::gravarPeriodoCaixa({txtdatade->text(), txtdataate->text()}); });
}

void FrmRelatorioCaixa::closeEvent(QCloseEvent* e)
{
    gravarPeriodo();
    Screen::closeEvent(e);
}

bool FrmRelatorioCaixa::codigoDoNome()
{
    const auto cod = fiscal::codigoDaCongregacao(txtnomecomp->currentText());
    // A name with no code changes neither the remembered name nor the code box.
    if (!cod) return false;
    m_nomeDoCodigo = txtnomecomp->currentText();
    txtcod2->setText(*cod);
    return true;
}

void FrmRelatorioCaixa::escolherCongregacao()
{
    Guarded([this] {
        // A chosen name with no code becomes a no-current-record error for Guarded to handle.
        if (!codigoDoNome()) throw Error::noCurrentRecord();
    });
}

void FrmRelatorioCaixa::executar(const QString& arquivo)
{
    // A name typed in full counts as chosen from the list.
    if (txtcod2->text().isEmpty() && !txtnomecomp->currentText().trimmed().isEmpty())
        Guarded([this] { codigoDoNome(); });
    // All three checks are computed before the loop runs. The loop reports only the first failure,
    // in the order start date, end date, congregation; it focuses that box and stops.
    const struct {
        bool falta;
        const char* texto;
        QWidget* foco;
    } checagens[] = {{txtdatade->text().isEmpty(), "Digite a data inicial.", txtdatade},
                     {txtdataate->text().isEmpty(), "Digite a data final.", txtdataate},
                     // A code that is no number names no congregation.
                     {!comparacaoNumero({}, txtcod2->text()), "Selecione uma Congregação.", txtnomecomp}};
    for (const auto& c : checagens) {
        if (c.falta) {
            MsgBox(QString::fromUtf8(c.texto), Buttons::Ok, Icon::Warning, kAdvertencia);
            c.foco->setFocus();
            return;
        }
    }
    // Dates are parsed only after the emptiness checks, so an empty box gets its own message
    // rather than the invalid-date one.
    const QDate de = ptbr::parseDate(txtdatade->text().trimmed());
    const QDate ate = ptbr::parseDate(txtdataate->text().trimmed());
    for (const auto& [data, caixa] : {std::pair{de, txtdatade}, std::pair{ate, txtdataate}}) {
        if (!data.isValid()) {
            MsgBox(kDatasInvalidas, Buttons::Ok, Icon::Warning, kAdvertencia);
            caixa->setFocus();
            return;
        }
    }
    // Numbers are not padded: day 5 of month 3 of year 2024 becomes Date(2024,3,5).
    const auto partes = [](const QDate& d) {
        return QString("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
    };
    // The dereference relies on the third check above, which returned early unless the code yields
    // a comparison.
    const QString formula = "{caixa.data} >= " + partes(de) + " and " + "{caixa.data} <= " + partes(ate) + "and " +
                            *comparacaoNumero("{caixa.codcong}", txtcod2->text());
    // Any failure starting the report is handled by Guarded.
    Guarded([&] { RunReport({arquivo, formula, {}, 0, {}}); });
}

} // namespace orv
