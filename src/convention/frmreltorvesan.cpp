/*
 * Statement screen for the convention. The user picks a rank, a payment state per year and a
 * status from table-backed lists, and each pick writes its code into the box beside it; then the
 * matching report runs. Year rows and general buttons come from two static tables, and any row or
 * button whose report file is empty is built disabled. Codes are written on a pick (activated) or,
 * through the event filter, when focus leaves a list holding typed text. visualizar and
 * cadastrados turn those codes into formula comparisons and refuse to run while a list text or its
 * code is missing.
 */
#include "convention/frmreltorvesan.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "convention/convencaodados.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmreltorvesan", FrmRelTorvesan);

namespace {

const QString kTitulo = QStringLiteral("Extrato TORVESAN");

// One year column: its state list, the number it fills, its button and what that button runs.
struct Ano {
    int ano;
    const char* situacao;
    const char* numero;
    const char* botao;
    const char* campo; // the formula's payment field, "{torvesan.pagonum}"
    const char* arquivo;
};

// The 2008 entry has no report: its combos are named Combo1 and Combo3, and the constructor builds
// its state box as a plain number combo and disables the whole row.
const QList<Ano>& anos()
{
    static const QList<Ano> a = {
        {2005, "txtpagotexto", "txtpago", "Command2", "{torvesan.pagonum}",
         "C:\\orvelarel\\RelextratotorvesanCARGO.rpt"},
        {2006, "txtpagotexto2006", "txtpago2006", "Command3", "{torvesan.pagonum2006}",
         "C:\\orvelarel\\RelextratotorvesanCARGO2006.rpt"},
        {2007, "txtpagotexto2007", "txtpago2007", "Command5", "{torvesan.pagonum2007}",
         "C:\\orvelarel\\RelextratotorvesanCARGO2007.rpt"},
        {2008, "Combo1", "Combo3", "Command8", "", ""},
        {2009, "txtpagotexto2009", "txtpago2009", "Command9", "{torvesan.pagonum2009}",
         "C:\\orvelarel\\RelextratotorvesanCARGO2009.rpt"},
    };
    return a;
}

// The general statements: button, caption, report file and formula.
struct Geral {
    const char* botao;
    const char* legenda;
    const char* arquivo;
    QString formula;
};

// Example: pagos("{torvesan.PAGONUM2009}=") returns "{torvesan.PAGONUM2009}=1 and
// {torvesan.PAGONUM2009}=1".
QString pagos(const QString& campo) { return campo + "1" + " and " + campo + "1"; }

const QList<Geral>& gerais()
{
    // An empty formula runs the report with no selection of its own; Command10 has no report file
    // and is disabled.
    static const QList<Geral> g = {
        {"Command1", "EXTRATO GERAL 2005", "C:\\orvelarel\\Relextratotorvesan.rpt", {}},
        {"Command4", "EXTRATO GERAL 2006", "C:\\orvelarel\\Relextratotorvesan2006.rpt", {}},
        {"Command6", "EXTRATO GERAL 2007", "C:\\orvelarel\\Relextratotorvesan2007.rpt",
         pagos("{torvesan.PAGONUM2007}=")},
        {"Command10", "EXTRATO GERAL 2008", "", {}},
        {"Command11", "EXTRATO GERAL 2009", "C:\\orvelarel\\Relextratotorvesan2009.rpt",
         pagos("{torvesan.PAGONUM2009}=")},
        {"Command12", "EXTRATO 2005 à 2009", "C:\\orvelarel\\RelTorvextgeralordemnome.rpt", {}},
    };
    return g;
}

void roda(const QString& arquivo, const QString& formula, const QString& titulo)
{
    // The engine compiles the formula with bound values; a bad one is reported and nothing runs.
    // A value its totals leave out (letters stored as money before the boxes refused them) is named
    // by the statement itself, under the total.
    Guarded([&] { RunReport({arquivo, formula, titulo, 0}); });
}

bool faltaEscolha(QWidget* lista, const QString& texto, const QString& codigo, const QString& mensagem)
{
    // Both the list's text and the code it produced are required, so an empty text beside a
    // leftover code still counts as missing.
    if (!texto.isEmpty() && !codigo.isEmpty()) return false;
    MsgBox(mensagem, Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    lista->setFocus();
    return true;
}

QComboBox* numero(const char* nome, QWidget* parent)
{
    auto* c = named<QComboBox>(nome, parent);
    // Editable so a number can be typed, but typed text is never added to the items.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaximumWidth(50);
    return c;
}

} // namespace

FrmRelTorvesan::FrmRelTorvesan() : Screen("frmreltorvesan", " Relatório  TORVESAN")
{
    const auto relatar = [](const Error& e) { TrataErro(e); };
    // noFoco adds a refill on focus to the refill on drop-down. The event filter installed here is
    // what runs conferirDigitado when focus leaves the list.
    const auto lista = [&](const char* nome, const QString& tabela, const QString& campo, bool noFoco) {
        SortedCombo* c = tableList(this, nome, {DataFile::Main, tabela, campo}, false, relatar);
        c->setSource({DataFile::Main, tabela, campo}, SortedCombo::OnDropDown | (noFoco ? SortedCombo::OnFocus : 0));
        c->setMinimumContentsLength(14);
        c->installEventFilter(this);
        return c;
    };
    auto* grade = new QGridLayout(this);
    // The rank list is built unsorted and refills on focus as well as on drop-down.
    txtregistro = lista("txtregistro", "registro", "registro", true);
    txtregnum = named<QLineEdit>("txtregnum", this);
    txtregnum->setMaximumWidth(50);
    grade->addWidget(new QLabel("Cargo........:", this), 0, 0);
    grade->addWidget(txtregistro, 0, 1);
    grade->addWidget(txtregnum, 0, 2);
    connect(txtregistro, &QComboBox::activated, this, &FrmRelTorvesan::escolherCargo);

    // Year rows start at grid row 1, so the five years fill rows 1 to 5; the status row is placed
    // at row 7.
    int linha = 1;
    for (const Ano& a : anos()) {
        // An empty report file marks a year with no action; in the table that is only 2008.
        const bool semAcao = !*a.arquivo;
        QComboBox* situacao = nullptr;
        if (semAcao) {
            situacao = numero(a.situacao, this);
            // Undoes the 50 px cap that numero() sets, because this combo stands in the wide state
            // column.
            situacao->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            // Only the 2005 state list refills on focus; the other years refill only on drop-down.
            auto* s = lista(a.situacao, "pago", "opcao", a.ano == 2005);
            connect(s, &QComboBox::activated, this, [this, s] { escolherSituacao(s); });
            situacao = s;
        }
        QComboBox* num = numero(a.numero, this);
        auto* botao = named<QPushButton>(a.botao, "Visualizar", this);
        if (semAcao) {
            for (QWidget* w :
                 {static_cast<QWidget*>(situacao), static_cast<QWidget*>(num), static_cast<QWidget*>(botao)})
                w->setEnabled(false);
        } else {
            // The year is captured by value, and visualizar finds its row in the table again by
            // that year.
            connect(botao, &QPushButton::clicked, this, [this, ano = a.ano] { visualizar(ano); });
        }
        grade->addWidget(new QLabel(QString("Pago..%1.:").arg(a.ano), this), linha, 0);
        grade->addWidget(situacao, linha, 1);
        grade->addWidget(num, linha, 2);
        grade->addWidget(botao, linha, 3);
        ++linha;
    }
    // Looked up by name after the loop because the loop creates these widgets. There is no
    // txtpagotexto2008: the 2008 row uses Combo1 and Combo3.
    txtpagotexto = findChild<SortedCombo*>("txtpagotexto");
    txtpagotexto2006 = findChild<SortedCombo*>("txtpagotexto2006");
    txtpagotexto2007 = findChild<SortedCombo*>("txtpagotexto2007");
    txtpagotexto2009 = findChild<SortedCombo*>("txtpagotexto2009");
    txtpago = findChild<QComboBox*>("txtpago");
    txtpago2006 = findChild<QComboBox*>("txtpago2006");
    txtpago2007 = findChild<QComboBox*>("txtpago2007");
    txtpago2009 = findChild<QComboBox*>("txtpago2009");
    Combo1 = findChild<QComboBox*>("Combo1");
    Combo3 = findChild<QComboBox*>("Combo3");

    int geral = 0;
    for (const Geral& g : gerais()) {
        auto* b = named<QPushButton>(g.botao, g.legenda, this);
        // General buttons run down column 4 from row 1, one row per entry, disabled ones included.
        grade->addWidget(b, 1 + geral++, 4);
        if (!*g.arquivo) {
            b->setEnabled(false);
            continue;
        }
        // g refers into the static list, so capturing it by reference stays valid for as long as
        // the screen exists.
        connect(b, &QPushButton::clicked, this, [&g] { roda(g.arquivo, g.formula, kTitulo); });
    }

    txtstatus = lista("txtstatus", "status", "Descricao", true);
    txtnumstatus = named<QLineEdit>("txtnumstatus", this);
    txtnumstatus->setMaximumWidth(50);
    auto* Command7 = named<QPushButton>("Command7", "Cadastrado OK", this);
    grade->addWidget(new QLabel("Status :", this), 7, 0);
    grade->addWidget(txtstatus, 7, 1);
    grade->addWidget(txtnumstatus, 7, 2);
    grade->addWidget(Command7, 7, 3);
    // The status list's fill forgets the code, whatever is then picked.
    connect(txtstatus, &SortedCombo::droppingDown, txtnumstatus, &QLineEdit::clear);
    connect(txtstatus, &SortedCombo::focusGained, txtnumstatus, &QLineEdit::clear);
    connect(txtstatus, &QComboBox::activated, this, &FrmRelTorvesan::escolherStatus);
    connect(Command7, &QPushButton::clicked, this, &FrmRelTorvesan::cadastrados);
    // 6720/15 by 6465/15, that is 448 by 431 pixels.
    resize(6720 / 15, 6465 / 15);
}

void FrmRelTorvesan::escolherCargo()
{
    // A failed rank pick says nothing and leaves both boxes.
    try {
        // The edit text is replaced with the row's own text, so a pick matched by the looser query
        // shows the entry as stored.
        const QSqlRecord r = convention::linhaEscolhida("registro", "registro", txtregistro->currentText());
        txtregistro->setEditText(r.value("registro").toString());
        txtregnum->setText(r.value("COD").toString());
    } catch (const Error&) {
    }
}

void FrmRelTorvesan::escolherSituacao(SortedCombo* situacao)
{
    // The list is matched to its year by object name, and the code goes into that year's number
    // combo; lookup errors are reported by Guarded.
    for (const Ano& a : anos())
        if (situacao->objectName() == a.situacao)
            Guarded([&] {
                const QSqlRecord r = convention::linhaEscolhida("pago", "opcao", situacao->currentText());
                findChild<QComboBox*>(a.numero)->setEditText(r.value("numero").toString());
            });
}

void FrmRelTorvesan::escolherStatus()
{
    Guarded([&] {
        txtnumstatus->setText(
            convention::linhaEscolhida("status", "Descricao", txtstatus->currentText()).value("CODTEXTO").toString());
    });
}

void FrmRelTorvesan::conferirDigitado(QWidget* w)
{
    auto* lista = qobject_cast<SortedCombo*>(w);
    if (!lista) return;
    // These defaults fit the year state lists, which all read the pago table; the rank and status
    // branches replace them.
    QString tabela = "pago", campo = "opcao", codigo = "numero";
    std::function<void(const QString&)> escreve;
    if (lista == txtregistro) {
        tabela = campo = "registro";
        codigo = "COD";
        escreve = [this](const QString& v) { txtregnum->setText(v); };
    } else if (lista == txtstatus) {
        tabela = "status";
        campo = "Descricao";
        codigo = "CODTEXTO";
        escreve = [this](const QString& v) { txtnumstatus->setText(v); };
    } else {
        // A list that matches no year leaves escreve empty, and the function returns without
        // writing.
        for (const Ano& a : anos())
            if (lista->objectName() == a.situacao)
                escreve = [this, n = a.numero](const QString& v) { findChild<QComboBox*>(n)->setEditText(v); };
    }
    if (!escreve) return;
    QString valor;
    try {
        // An empty text skips the lookup and leaves valor empty.
        if (!lista->currentText().isEmpty())
            valor = convention::linhaEscolhida(tabela, campo, lista->currentText()).value(codigo).toString();
    } catch (const Error&) {
        // A text that names no entry leaves no code behind: a stale one would select the wrong rows.
    }
    // Always called, so an empty valor clears the code box.
    escreve(valor);
}

bool FrmRelTorvesan::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to the list's own popup or to another window is not a finished edit, so no
        // lookup runs then.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            conferirDigitado(qobject_cast<QWidget*>(o));
    }
    return Screen::eventFilter(o, e);
}

void FrmRelTorvesan::visualizar(int ano)
{
    for (const Ano& a : anos()) {
        // Only the asked year's row, and only if it has a report file, goes on to run.
        if (a.ano != ano || !*a.arquivo) continue;
        auto* situacao = findChild<QComboBox*>(a.situacao);
        const QString num = findChild<QComboBox*>(a.numero)->currentText();
        // A code that is no number names no choice.
        const auto cargo = comparacaoNumero("{torvesan.regnum}", txtregnum->text());
        const auto pago = comparacaoNumero(a.campo, num);
        // The rank is checked before the payment, so only the first missing choice is reported.
        // When both checks return false, both optionals hold values, so dereferencing them in the
        // run is valid.
        if (faltaEscolha(txtregistro, txtregistro->currentText(), cargo.value_or(QString()), "Escolha Um Cargo."))
            return;
        if (faltaEscolha(situacao, situacao->currentText(), pago.value_or(QString()), "Escolha um tipo de Pagamento."))
            return;
        // Example: a rank code of 3 and a 2006 payment number of 1 give the comparison built for
        // {torvesan.regnum} and the one built for {torvesan.pagonum2006}, joined with " and ".
        roda(a.arquivo, *cargo + " and " + *pago, kTitulo);
    }
}

void FrmRelTorvesan::cadastrados()
{
    const auto status = comparacaoNumero("{torvesan.numSTATUS}", txtnumstatus->text());
    const auto mesmo = comparacaoNumero("{torvesan.numstatus}", txtnumstatus->text());
    // Only the first comparison is checked. Both are built from the same text, so they are present
    // or absent together.
    if (faltaEscolha(txtstatus, txtstatus->currentText(), status.value_or(QString()), "Escolha Um Status.")) return;
    roda("C:\\orvelarel\\relcadastradostorvesan2007.rpt", *status + " and " + *mesmo, "TORVESAN");
}

} // namespace orv
