/*
 * Builds a screen of eight framed date ranges, each with its own report buttons for the
 * lançamentos reports, plus a button for the arrears list. A table of button entries gives each
 * button its frame, report file and formula kind. executar reads that frame's two date boxes and
 * builds the date range through structure::periodo. It then adds a sector or congregation test
 * when the kind asks for one and runs the report. The sector frame's code and name boxes fill each
 * other by lookup when an entry is chosen, and the code box also does so when it loses focus. The
 * congregation frame's two boxes do the same on a choice.
 */
#include "accounts/frmrellanc.h"
#include "accounts/lanc.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "structure/estrutura.h"
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmrellanc", FrmRelLanc);

namespace {
// Folder prefixed to every button's report file.
const QString kPasta = QStringLiteral("C:\\orvelarel\\");

// A combo that keeps its source's order and refills from the given table column on the events
// named in refill.
SortedCombo* lista(QWidget* parent, const char* name, const LookupSource& fonte, int refill)
{
    auto* c = new SortedCombo(parent);
    c->setObjectName(name);
    c->setSorted(false);
    c->setSource(fonte, refill);
    return c;
}

// Shows a warning and moves the focus to the box the user must fix.
void avisar(const QString& texto, QWidget* foco)
{
    MsgBox(texto, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    foco->setFocus();
}

} // namespace

FrmRelLanc::FrmRelLanc() : Screen("frmrellanc", " Relatório de Lançamentos")
{
    auto* grade = new QGridLayout(this);
    // Indexed by frame number. Entries 0 and 1 are unused, so frames 2 to 9 index every per-frame
    // array directly.
    const char* titulos[] = {"",
                             "",
                             "Todas as Congregações",
                             "Por Setor",
                             "Por Setor Geral",
                             "Relatório Diário",
                             "Por Congregação ( Descriminado )",
                             "Por Congregação",
                             "Todas as Cong. por data de Lançamento",
                             "Todas as Cong. ANUAL por data de Lançamento"};
    // Ten slots for the same reason; only slots 2 to 9 ever get a frame and a grid.
    QGroupBox* quadros[10] = {};
    QGridLayout* grades[10] = {};
    for (int q = 2; q <= 9; ++q) {
        quadros[q] = new QGroupBox(QString::fromUtf8(titulos[q]), this);
        grades[q] = new QGridLayout(quadros[q]);
        txtdatade[q] = named<MaskedBox>(QString("txtdatade%1").arg(q), "##/##/####", quadros[q]);
        txtdataate[q] = named<MaskedBox>(QString("txtdataate%1").arg(q), "##/##/####", quadros[q]);
        layoutRow(grades[q], 0, {{"Data Inicial:", txtdatade[q]}, {{}, new QLabel("dd/mm/aaaa:", quadros[q])}});
        layoutRow(grades[q], 1, {{"Data Final:", txtdataate[q]}, {{}, new QLabel("dd/mm/aaaa:", quadros[q])}});
        // Frames fill a two-column grid in order: frame 2 at row 0, column 0; frame 3 at row 0,
        // column 1; frame 4 at row 1, column 0; and so on up to frame 9 at row 3, column 1.
        grade->addWidget(quadros[q], (q - 2) / 2, (q - 2) % 2);
    }
    // The sector boxes sit in frame 3 and refill only when dropped down.
    txtsetor = lista(quadros[3], "txtsetor", {DataFile::Main, "setor", "codset"}, SortedCombo::OnDropDown);
    txtsetornome = lista(quadros[3], "txtsetornome", {DataFile::Main, "setor", "setor"}, SortedCombo::OnDropDown);
    layoutRow(grades[3], 2, {{"Cod. Setor:", txtsetor}, {"Nome Do Setor :", txtsetornome}});
    const int focoOuLista = SortedCombo::OnDropDown | SortedCombo::OnFocus;
    // The congregation boxes sit in frame 7, also refill on focus, and send load errors to the
    // error reporter.
    txtcodcong = lista(quadros[7], "txtcodcong", {DataFile::Main, "congregacao", "cod2"}, focoOuLista);
    txtcong = lista(quadros[7], "txtcong", {DataFile::Main, "congregacao", "congregacao"}, focoOuLista);
    for (SortedCombo* c : {txtcodcong, txtcong}) c->setOnError([](const Error& e) { TrataErro(e); });
    layoutRow(grades[7], 2, {{"Cod.Cong.:", txtcodcong}, {"Nome Congregação", txtcong}});
    // Room for a sector's and a congregation's name.
    for (SortedCombo* c : {txtsetornome, txtcong}) setContent(c, Content::Name);

    // Each entry gives the button's name, caption, frame number, file under kPasta and the extra
    // test its formula needs. DSetor and Anual entries require a numeric sector code; the
    // DCongregacao entry requires a numeric congregation code.
    const struct {
        const char* nome;
        const char* legenda;
        int quadro;
        const char* arquivo;
        Formula formula;
    } botoes[] = {
        {"cmdRelLanc", "OK", 2, "RelLanc.rpt", Formula::D},
        {"cmdRellancsoma", "SOMA DE MESES", 2, "RelLancSOMA.rpt", Formula::D},
        {"cmdRellancsetor", "OK", 3, "RelLancSetor.rpt", Formula::DSetor},
        {"cmdRellancsetorsoma", "SOMA DE MESES", 3, "RelLancSetorsoma.rpt", Formula::DSetor},
        {"cmdRellancsetorsomaMENSAL", "MENSAL", 3, "RelLancSetorSomaMENSAL.rpt", Formula::DSetor},
        {"cmdRelLancSetorGeral", "OK", 4, "RelLancSetorGeral.rpt", Formula::D},
        {"cmdRelLancSetorGeralSOMA", "SOMA DE MESES", 4, "RelLancSetorgeralSOMAMAIOR.rpt", Formula::D},
        {"cmdRelLancSetorGeralSOMAmaior", ">", 4, "RelLancSetorGeralSOMAmaior.rpt", Formula::D},
        {"cmdRelLancDiario", "OK", 5, "RelLancDiario.rpt", Formula::D},
        {"cmdRelLancCong", "OK", 6, "RelLancCong.rpt", Formula::D},
        {"cmdRelLancPorCong", "INDIVIDUAL", 7, "RelLancCong.rpt", Formula::DCongregacao},
        {"cmdRelLancPorCongGERAL", "GERAL", 7, "RelLancCongGERAL.rpt", Formula::D},
        {"cmdRelLancPorCongSOMATORIA", "SOMATORIA", 7, "RelLancCongSOMATORIA.rpt", Formula::D},
        {"cmdRelLancPorCongTRI", "ANUAL", 7, "RelLancCongTRI.rpt", Formula::Anual},
        {"cmdRelLancdtlanc", "OK", 8, "RelLancdtlanc.rpt", Formula::D},
        {"cmdRelLancdtlancsin", "OK", 9, "RelLancdtlancsinl.rpt", Formula::D},
    };
    // A per-frame column counter: a frame's buttons sit side by side on row 3 in table order. For
    // example, frame 3's OK, SOMA DE MESES and MENSAL take columns 0, 1 and 2.
    int coluna[10] = {};
    for (const auto& b : botoes) {
        auto* botao = named<QPushButton>(b.nome, QString::fromUtf8(b.legenda), quadros[b.quadro]);
        grades[b.quadro]->addWidget(botao, 3, coluna[b.quadro]++);
        m_botoes.append({botao, b.quadro, kPasta + b.arquivo, b.formula});
    }
    // Each lambda captures its Botao by value, so the click handler keeps its own copy of the
    // entry.
    for (const Botao& b : m_botoes) connect(b.botao, &QPushButton::clicked, this, [this, b] { executar(b); });
    // The disabled "<" takes the next free column in frame 2, column 2, after that frame's two
    // buttons.
    cmdAnterior = named<QPushButton>("cmdAnterior", "<", quadros[2]);
    cmdAnterior->setEnabled(false);
    grades[2]->addWidget(cmdAnterior, 3, coluna[2]);

    auto* atraso = new QGroupBox("Congregação em Atraso", this);
    cmdAtraso = named<QPushButton>("cmdAtraso", "OK", atraso);
    (new QGridLayout(atraso))->addWidget(cmdAtraso, 0, 0);
    // The arrears frame sits at row 4, below the four rows of date frames.
    grade->addWidget(atraso, 4, 0);
    connect(cmdAtraso, &QPushButton::clicked, this, &FrmRelLanc::emAtraso);

    connect(txtsetor, &QComboBox::activated, this, &FrmRelLanc::setorPorCodigo);
    connect(txtsetornome, &QComboBox::activated, this, &FrmRelLanc::setorPorNome);
    connect(txtcodcong, &QComboBox::activated, this, &FrmRelLanc::congregacaoPorCodigo);
    connect(txtcong, &QComboBox::activated, this, &FrmRelLanc::congregacaoPorNome);
    // With this filter, a sector code typed without choosing from the list still fills the name
    // when the box loses focus.
    txtsetor->installEventFilter(this);
    installEnterAsTab(this);
}

// Focus lost to the box's own popup or to another window is skipped, so opening the drop-down or
// switching windows does not run the lookup. Every event is then passed on to Screen.
bool FrmRelLanc::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtsetor && e->type() == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) setorPorCodigo();
    }
    return Screen::eventFilter(o, e);
}

// Finds a sector whose code contains the typed text and writes its name. When nothing matches, the
// name box keeps its text.
void FrmRelLanc::setorPorCodigo()
{
    // The sector boxes say nothing of a failure.
    try {
        if (const auto s = accounts::setorContendo("codset", txtsetor->currentText()))
            txtsetornome->setEditText(s->setor);
    } catch (const Error&) {
    }
}

// The same lookup the other way: a sector whose name contains the typed text gives its code.
void FrmRelLanc::setorPorNome()
{
    try {
        if (const auto s = accounts::setorContendo("setor", txtsetornome->currentText()))
            txtsetor->setEditText(s->codset);
    } catch (const Error&) {
    }
}

// A code matching no congregation raises the no-current-record error, which Guarded reports; both
// boxes then keep their text.
void FrmRelLanc::congregacaoPorCodigo()
{
    Guarded([this] {
        const auto c = accounts::congregacaoPorCodigo(txtcodcong->currentText());
        if (!c) throw Error::noCurrentRecord();
        txtcodcong->setEditText(c->cod2);
        txtcong->setEditText(c->nome);
    });
}

// On a match, the code box receives the numeric COD as text, and the name box receives the stored
// name.
void FrmRelLanc::congregacaoPorNome()
{
    Guarded([this] {
        const auto c = accounts::congregacaoPorNome(txtcong->currentText());
        if (!c) throw Error::noCurrentRecord();
        txtcodcong->setEditText(QString::number(c->cod));
        txtcong->setEditText(c->nome);
    });
}

// Anual buttons test the date in LANC2009 rather than lanc. An empty result from
// structure::periodo means it has already refused a date, so nothing runs.
void FrmRelLanc::executar(const Botao& b)
{
    const bool anual = b.formula == Formula::Anual;
    QString formula = structure::periodo(
        txtdatade[b.quadro]->maskedText(), txtdatade[b.quadro], txtdataate[b.quadro]->maskedText(),
        txtdataate[b.quadro], anual ? "{LANC2009.datalanc}" : "{lanc.datalanc}", structure::DataInvalida::DigiteValida);
    if (formula.isEmpty()) return;
    const QString setor = txtsetor->currentText().trimmed();
    const QString congregacao = txtcodcong->currentText().trimmed();
    // A code that is no number names no sector or congregation.
    if ((b.formula == Formula::DSetor || anual) && !comparacaoNumero({}, setor))
        return avisar("Selecione o Setor.", txtsetor);
    // The congregation code is required only for the INDIVIDUAL button; every other entry ignores
    // the congregation boxes.
    if (b.formula == Formula::DCongregacao && !comparacaoNumero({}, congregacao))
        return avisar("Selecione a Congregação.", txtcodcong);
    // The extra test is joined with "and " after the date range and built by comparacaoNumero
    // against {lanc.setor} or {lanc.codcon}.
    if (b.formula == Formula::DSetor) formula += "and " + *comparacaoNumero("{lanc.setor}", setor);
    else if (b.formula == Formula::DCongregacao) formula += "and " + *comparacaoNumero("{lanc.codcon}", congregacao);
    else if (anual) {
        const QString s = *comparacaoNumero("{LANC2009.SETOR}", setor);
        formula += "and " + s + " and " + s;
    }
    // The report runs with only its file and formula set; any failure is reported by Guarded.
    Guarded([&] { RunReport({b.arquivo, formula}); });
}

// Runs the arrears report with no date range and no formula, whatever the boxes hold.
void FrmRelLanc::emAtraso()
{
    Guarded([] { RunReport({"ematrasolanc", {}, {}, 1}); });
}

} // namespace orv
