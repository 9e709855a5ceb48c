/*
 * Builds the pieces that the chart's two screens share: the hidden limit frame, the type and name
 * lists, the button row, the save checks, and the insert, change and delete steps run through a
 * RegisterForm. Each widget gets a fixed object name, and camposDaConta refers to its boxes by
 * those names (txtcod, txtdescricao, txttipo, txttipoID). The lists and buttons keep pointers to
 * the form, the id box and the frame passed to them, so those must outlive the widgets built here.
 * Errors from list loading and row actions are handed to Guarded or TrataErro.
 */
#include "accounts/chartparts.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/os/ptbr.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>

namespace orv::accounts {
namespace {

// Entering a limit box writes its amount in the form "###,##00.00" (at least two whole digits).
class FormatoDeLimite : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the focus-in reach the box as usual, so the filter only rewrites the
    // text.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QLineEdit*>(o);
        // The box is rewritten on every entry, and a text that is already formatted comes back
        // unchanged: "05,00" parses to 5, formats to "5,00" and is padded back to "05,00".
        if (box && e->type() == QEvent::FocusIn) box->setText(formatoDeLimite(box->text()));
        return false;
    }
};

} // namespace

// Parses the text as a Brazilian amount, formats it again with ptbr::formatAmount, and pads a
// single whole digit with a leading zero.
QString formatoDeLimite(const QString& texto)
{
    bool ok = false;
    const double v = ptbr::parseAmount(texto, &ok);
    // Parse failures and texts of only spaces are returned as they are, so a blank box is not
    // turned into an amount.
    if (!ok || texto.trimmed().isEmpty()) return texto;
    QString t = ptbr::formatAmount(v);
    // Counts the characters before the decimal comma, leaving out a minus sign: "5,00" and "-5,00"
    // both give 1, while "1.234,50" gives 5 because the dot counts too. Only a count of 1 adds the
    // pad.
    const int inteiros = int(t.indexOf(QLatin1Char(',')) - (t.startsWith(QLatin1Char('-')) ? 1 : 0));
    // The zero goes after any minus sign, so "-5,00" becomes "-05,00".
    if (inteiros == 1) t.insert(t.startsWith(QLatin1Char('-')) ? 1 : 0, QLatin1Char('0'));
    return t;
}

// The four out-pointers must each point to a writable QLineEdit* variable; they receive the boxes,
// and the returned frame starts hidden.
QGroupBox* frameDeLimite(QWidget* parent, QLineEdit** limite, QLineEdit** aviso, QLineEdit** restante,
                         QLineEdit** utilizado)
{
    auto* frame = named<QGroupBox>("Frame1", "Limite de Conta", parent);
    *limite = named<QLineEdit>("txtlimite", frame);
    *aviso = named<QLineEdit>("txtaviso", frame);
    *restante = named<QLineEdit>("txtlimitereal", frame);
    *utilizado = named<QLineEdit>("txtultilizado", frame);
    auto* grid = new QGridLayout(frame);
    // Limit and warning go on row 0; remaining and used go on row 1.
    layoutRow(grid, 0, {{"Valor Limite ..........:", *limite}, {"Aviso de Limite Valor R$..:", *aviso}});
    layoutRow(grid, 1, {{"Limite Restante ....:", *restante}, {"Limite utilizado .....:", *utilizado}});
    // One filter object serves both boxes and is deleted together with the frame. The other two
    // boxes are not reformatted on entry.
    auto* formato = new FormatoDeLimite(frame);
    (*limite)->installEventFilter(formato);
    (*aviso)->installEventFilter(formato);
    // Nothing of the chart stores them: they are not typed here.
    for (QLineEdit* b : {*limite, *aviso, *restante, *utilizado}) b->setReadOnly(true);
    // A caller that wants the frame visible must show it itself.
    frame->hide();
    return frame;
}

// The combo lists table tipo keyed by TIPOID, and the id box follows whatever type is picked or
// typed.
SortedCombo* listaDeTipos(QWidget* parent, QLineEdit* id)
{
    // The type's number is the type's: chosen with it, never typed apart.
    id->setReadOnly(true);
    auto* tipo = named<SortedCombo>("txttipo", parent);
    tipo->setSource({DataFile::Main, "tipo", "tipo", "TIPOID"}, SortedCombo::OnDropDown);
    tipo->setOnError([](const Error& e) { TrataErro(e); });
    // Picking row i copies that row's key into the id box.
    QObject::connect(tipo, &QComboBox::activated, tipo, [tipo, id](int i) { id->setText(tipo->keyAt(i).toString()); });
    // A type typed instead of chosen counts when a row has it; otherwise it names no type.
    QObject::connect(tipo->lineEdit(), &QLineEdit::editingFinished, tipo, [tipo, id] {
        const QString t = tipo->currentText();
        // There is nothing to resolve when the text already matches a listed entry, since its key
        // is known, or when the box is empty.
        if (tipo->shownKey().isValid() || t.isEmpty()) return;
        Guarded([&] {
            // Reads the whole tipo table and takes the first entry that matches ignoring case, so
            // "dizimo" matches "DIZIMO".
            for (const LookupEntry& e : readLookup({DataFile::Main, "tipo", "tipo", "TIPOID"}))
                if (e.text.compare(t, Qt::CaseInsensitive) == 0) {
                    // The table's own spelling replaces the typed text; this return only leaves
                    // the Guarded lambda.
                    tipo->setEditText(e.text);
                    id->setText(e.key.toString());
                    return;
                }
            // When no entry matches, the id box is emptied.
            id->clear();
        });
    });
    return tipo;
}

std::vector<FieldSpec> camposDaConta()
{
    // Both COD and CODTEXTO take their value from txtcod, but only CODTEXTO carries Shown.
    return {
        {"COD", "txtcod", {}, {}, Inserted},
        {"CODTEXTO", "txtcod", {}, {}, Inserted | Shown},
        {"Descricao", "txtdescricao", {}, {}, Stored | UpperOnInsert},
        {"tipo", "txttipo"},
        {"TIPOID", "txttipoID"},
    };
}

SortedCombo* listaDeNomes(QWidget* parent, const QString& tabela, RegisterForm& form)
{
    auto* nome = named<SortedCombo>("txtdescricao", parent);
    // The list is left unsorted so the names keep the table's order.
    nome->setSorted(false);
    // Refilling on focus as well as on drop-down picks up names stored since the last visit.
    nome->setSource({DataFile::Main, tabela, "Descricao"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    nome->setOnError([](const Error& e) { TrataErro(e); });
    nome->setMinimumContentsLength(30);
    // Writes only when the text has lower-case letters, so a text that is already upper-case is
    // left untouched.
    const auto maiusculas = [nome] {
        const QString t = nome->currentText();
        if (t != t.toUpper()) nome->setEditText(t.toUpper());
    };
    QObject::connect(nome, &SortedCombo::focusGained, nome, maiusculas);
    QObject::connect(nome->lineEdit(), &QLineEdit::editingFinished, nome, maiusculas);
    QObject::connect(nome, &QComboBox::activated, nome,
                     [nome, &form](int i) { Guarded([&] { form.showRowAt(nome->keyAt(i)); }); });
    return nome;
}

// Returns an unparented row layout, which the caller must add to a layout of its own.
QHBoxLayout* fazerBotoes(Botoes& b, QWidget* frame, const Acoes& acoes)
{
    b.cmdnovo = named<QPushButton>("cmdnovo", "Novo", frame);
    b.cmdsalvar = named<QPushButton>("cmdsalvar", "Salvar", frame);
    b.cmdalterar = named<QPushButton>("cmdalterar", "Alterar", frame);
    b.cmdexcluir = named<QPushButton>("cmdexcluir", "Excluir", frame);
    b.cmdfechar = named<QPushButton>("cmdfechar", "Fechar", frame);
    b.cmdgrade = named<QPushButton>("cmdgrade", kAbreGrade, frame);
    // The actions are copied into the connections, so `acoes` need not outlive this call.
    const std::pair<QPushButton*, std::function<void()>> ligacoes[] = {{b.cmdnovo, acoes.novo},
                                                                       {b.cmdsalvar, acoes.salvar},
                                                                       {b.cmdalterar, acoes.alterar},
                                                                       {b.cmdexcluir, acoes.excluir},
                                                                       {b.cmdgrade, acoes.abreGrade}};
    // Each button is its own connection context, so a connection ends when its button is
    // destroyed.
    for (const auto& [botao, acao] : ligacoes) QObject::connect(botao, &QPushButton::clicked, botao, acao);
    // Closes the whole window that contains the frame, not just the frame.
    QObject::connect(b.cmdfechar, &QPushButton::clicked, frame, [frame] { frame->window()->close(); });
    auto* linha = new QHBoxLayout;
    for (QPushButton* p : {b.cmdnovo, b.cmdsalvar, b.cmdalterar, b.cmdexcluir, b.cmdfechar, b.cmdgrade})
        linha->addWidget(p);
    return linha;
}

bool codigoENomeDados(QLineEdit* cod, SortedCombo* nome)
{
    // Checks the code before the name and stops at the first empty box, so a call gives at most
    // one warning: with both boxes empty, only the code warning appears.
    if (cod->text().isEmpty()) {
        advertir("Cod. Obrigatório, Clique no Botão OK.", cod);
        return false;
    }
    if (nome->currentText().isEmpty()) {
        advertir("O Campo Descrição não pode estar em Branco", nome);
        return false;
    }
    return true;
}

void advertir(const QString& texto, QWidget* foco)
{
    MsgBox(texto, Buttons::Ok, Icon::Warning, kAdvertencia);
    // The focus moves to the box once MsgBox returns.
    foco->setFocus();
}

void codigoTomado(QLineEdit* cod, const QString& dona)
{
    advertir("O Código " + cod->text() + " já é da conta " + dona + ": digite outro Código.", cod);
}

Outcome incluir(RegisterForm& form, const QString& nome, const FieldValues& extra)
{
    // A refused insert shows kRecusada and points at the name box.
    return form.insertRow({.question = "Confirma Inclusão da Conta - " + nome + " ?",
                           .title = titulo::kVoved,
                           .refused = kRecusada,
                           .refusedBox = "txtdescricao",
                           .extra = extra});
}

void alterarPeloCodigo(RegisterForm& form, const QString& codigo, const QString& nome)
{
    // The code box must still show the displayed row's code; otherwise the message asks the user
    // to put it back, and nothing is changed.
    if (!chaveMantida(form.shownText("txtcod"), codigo, form.box("txtcod"),
                      QStringLiteral("O código da conta não se altera: a alteração é da conta mostrada (%1). Volte o "
                                     "código a %1, ou escolha na lista a conta que quer alterar.")))
        return;
    Guarded([&] {
        // The row to change is the one whose CODTEXTO equals `codigo`.
        form.changeRow("CODTEXTO", codigo,
                       {.question = "Confirma a Alteração da Conta  -  " + nome + "  ?", .title = titulo::kVoved});
    });
}

Outcome excluirPeloNome(RegisterForm& form, const QString& nome)
{
    const DeleteSteps passos{.question = kConfirmaExclusao, .title = titulo::kVoved, .notFound = kNaoCadastrada};
    const QVariant mostrada = form.shownRowId();
    const auto linha = mostrada.isValid() ? form.rowAt(mostrada) : std::nullopt;
    // Deletes by rowid only when the displayed row carries the same name, so when two rows share a
    // name, the one on screen is removed rather than the first.
    if (linha && linha->value("Descricao").toString() == nome) return form.deleteRow("rowid", mostrada, passos);
    // Otherwise the delete matches by name, as when nothing is displayed or the name was retyped.
    return form.deleteRow("Descricao", nome, passos);
}

} // namespace orv::accounts
