#include "accounts/chartparts.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/os/ptbr.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace orv::accounts {
namespace {

// Entering a limit box writes its amount in the form "###,##00.00" (at least two whole digits).
class FormatoDeLimite : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QLineEdit*>(o);
        if (box && e->type() == QEvent::FocusIn) box->setText(formatoDeLimite(box->text()));
        return false;
    }
};

} // namespace

QString formatoDeLimite(const QString& texto)
{
    bool ok = false;
    const double v = ptbr::parseAmount(texto, &ok);
    if (!ok || texto.trimmed().isEmpty()) return texto;
    QString t = ptbr::formatAmount(v);
    const int inteiros = int(t.indexOf(QLatin1Char(',')) - (t.startsWith(QLatin1Char('-')) ? 1 : 0));
    if (inteiros == 1) t.insert(t.startsWith(QLatin1Char('-')) ? 1 : 0, QLatin1Char('0'));
    return t;
}

QGroupBox* frameDeLimite(QWidget* parent, QLineEdit** limite, QLineEdit** aviso, QLineEdit** restante,
                         QLineEdit** utilizado)
{
    auto* frame = named<QGroupBox>("Frame1", "Limite de Conta", parent);
    *limite = named<QLineEdit>("txtlimite", frame);
    *aviso = named<QLineEdit>("txtaviso", frame);
    *restante = named<QLineEdit>("txtlimitereal", frame);
    *utilizado = named<QLineEdit>("txtultilizado", frame);
    auto* grid = new QGridLayout(frame);
    layoutRow(grid, 0, {{"Valor Limite ..........:", *limite}, {"Aviso de Limite Valor R$..:", *aviso}});
    layoutRow(grid, 1, {{"Limite Restante ....:", *restante}, {"Limite utilizado .....:", *utilizado}});
    auto* formato = new FormatoDeLimite(frame);
    (*limite)->installEventFilter(formato);
    (*aviso)->installEventFilter(formato);
    frame->hide();
    return frame;
}

SortedCombo* listaDeTipos(QWidget* parent, QLineEdit* id)
{
    auto* tipo = named<SortedCombo>("txttipo", parent);
    tipo->setSource({DataFile::Main, "tipo", "tipo", "TIPOID"}, SortedCombo::OnDropDown);
    tipo->setOnError([](const Error& e) { TrataErro(e); });
    QObject::connect(tipo, &QComboBox::activated, tipo, [tipo, id](int i) { id->setText(tipo->keyAt(i).toString()); });
    // A type typed instead of chosen counts when a row has it; otherwise it names no type.
    QObject::connect(tipo->lineEdit(), &QLineEdit::editingFinished, tipo, [tipo, id] {
        const QString t = tipo->currentText();
        if (tipo->shownKey().isValid() || t.isEmpty()) return;
        Guarded([&] {
            for (const LookupEntry& e : readLookup({DataFile::Main, "tipo", "tipo", "TIPOID"}))
                if (e.text.compare(t, Qt::CaseInsensitive) == 0) {
                    tipo->setEditText(e.text);
                    id->setText(e.key.toString());
                    return;
                }
            id->clear();
        });
    });
    return tipo;
}

void nomeEmMaiusculas(SortedCombo* nome)
{
    const auto maiusculas = [nome] {
        const QString t = nome->currentText();
        if (t != t.toUpper()) nome->setEditText(t.toUpper());
    };
    QObject::connect(nome, &SortedCombo::focusGained, nome, maiusculas);
    QObject::connect(nome->lineEdit(), &QLineEdit::editingFinished, nome, maiusculas);
}

void advertir(const QString& texto, QWidget* foco)
{
    MsgBox(texto, Buttons::Ok, Icon::Warning, kAdvertencia);
    foco->setFocus();
}

Outcome incluir(RegisterForm& form, const QString& nome, const FieldValues& extra)
{
    return form.insertRow({.question = "Confirma Inclusão da Conta - " + nome + " ?",
                           .title = titulo::kVoved,
                           .refused = kRecusada,
                           .refusedBox = "txtdescricao",
                           .extra = extra});
}

void alterarPeloCodigo(RegisterForm& form, const QString& codigo, const QString& nome)
{
    Guarded([&] {
        form.changeRow("CODTEXTO", codigo,
                       {.question = "Confirma a Alteração da Conta  -  " + nome + "  ?", .title = titulo::kVoved});
    });
}

Outcome excluirPeloNome(RegisterForm& form, const QString& nome)
{
    const DeleteSteps passos{.question = kConfirmaExclusao, .title = titulo::kVoved, .notFound = kNaoCadastrada};
    const QVariant mostrada = form.shownRowId();
    const auto linha = mostrada.isValid() ? form.rowAt(mostrada) : std::nullopt;
    if (linha && linha->value("Descricao").toString() == nome) return form.deleteRow("rowid", mostrada, passos);
    return form.deleteRow("Descricao", nome, passos);
}

} // namespace orv::accounts
