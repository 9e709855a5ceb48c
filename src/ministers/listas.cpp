/*
 * Implements the list rule described in listas.h. The constructor binds each rule to its box:
 * source, sorting, error reporter and room for the longest item. Only lists that copy fields get a
 * pick handler and a focus-out filter. A pick goes escolher → linhaEscolhida → camposDe → copiar.
 * A typed text goes eventFilter → conferirDigitado → linhaDigitada. Both run through agir, which
 * either reports through the screen's run or swallows the error for silent lists. Fixed lists add
 * escolhasFixas as the form's box check.
 */
#include "ministers/listas.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerform.h"
#include "platform/ui/room.h"
#include <QEvent>
#include <QFocusEvent>
#include <QSqlRecord>
#include <QStringList>

namespace orv::ministers {

namespace {
// The name is double-quoted as an SQL identifier.
QString quoted(const QString& name) { return '"' + name + '"'; }

QList<QPair<QString, QString>> camposDe(const ListaDeCadastro& l, const QSqlRecord& r)
{
    QList<QPair<QString, QString>> out;
    for (const auto& [campo, caixa] : l.copia) {
        const int i = r.indexOf(campo);
        // Every field is read before anything is written, so a field the row lacks ends the choice
        // with no box changed.
        if (i < 0) throw Error(3265, QString("Item não encontrado nesta coleção. (%1)").arg(campo));
        out.push_back({caixa, r.value(i).toString()});
    }
    return out;
}

// The row of the list's table with that rowid; 3021 when it is gone.
QSqlRecord linhaEscolhida(const ListaDeCadastro& l, const QVariant& rowid)
{
    // The rowid is bound as a parameter; only the table name goes into the text.
    db::Query q(DataFile::Main, QString("SELECT * FROM %1 WHERE rowid = ?").arg(quoted(l.tabela)));
    q.bind(rowid).exec();
    if (!q.next()) throw Error::noCurrentRecord();
    return q.raw().record();
}

// The first row whose item is exactly the text, else the first equal to it ignoring case and
// accents; empty when none is.
std::optional<QSqlRecord> linhaDigitada(const ListaDeCadastro& l, const QString& texto)
{
    db::Query q(DataFile::Main,
                QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(quoted(l.tabela), quoted(l.campo)));
    q.bind(texto).exec();
    std::optional<QSqlRecord> primeira;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        if (r.value(l.campo).toString() == texto) return r;
        if (!primeira) primeira = r;
    }
    return primeira;
}

// What a minister's status list holds.
const QStringList kSituacoes = {"ATIVO", "INATIVO", "JUBILADO", "FALECIDO"};

// Each list keeps room for its longest item: a name, a month, a status.
void guardaLugar(SortedCombo* c, const ListaDeCadastro& l)
{
    // Names are compared in lower case, so any spelling of the table or field selects the same
    // room.
    const QString tabela = l.tabela.toLower(), campo = l.campo.toLower();
    if (tabela == "mes") setContent(c, Content::Month);
    else if (tabela == "status" || tabela == "statusobr") keepRoomFor(c, kSituacoes);
    else if (campo == "nome" || campo == "congregacao" || (tabela == "setor" && campo == "setor"))
        setContent(c, Content::Name);
}
} // namespace

ListasDeCadastro::ListasDeCadastro(RegisterForm& form, QList<ListaDeCadastro> listas,
                                   std::function<bool(const std::function<void()>&)> run, QObject* parent)
    : QObject(parent), m_form(form), m_listas(std::move(listas)), m_run(std::move(run))
{
    // std::as_const avoids a detach of m_listas while iterating.
    for (const ListaDeCadastro& l : std::as_const(m_listas)) {
        SortedCombo* c = combo(l.caixa);
        // Each caixa must name a box the form has already created as a SortedCombo.
        Q_ASSERT_X(c, "ListasDeCadastro", qPrintable(l.caixa));
        c->setSorted(l.ordenada);
        // The list refills on every drop-down, and also on focus-in only when refazNoFoco is set.
        c->setSource({DataFile::Main, l.tabela, l.campo},
                     SortedCombo::OnDropDown | (l.refazNoFoco ? SortedCombo::OnFocus : 0));
        c->setOnError([](const Error& e) { TrataErro(e); });
        guardaLugar(c, l);
        // Lists that copy nothing get no pick handler or focus check: their choice just stays in
        // the box.
        if (l.copia.isEmpty()) continue;
        const QString caixa = l.caixa;
        // The box name is captured by value; the rule is looked up again by name when a pick
        // happens.
        connect(c, &QComboBox::activated, this, [this, caixa](int i) { escolher(caixa, i); });
        c->installEventFilter(this);
    }
    // One box check covers every fixed list, so it is installed once at most.
    for (const ListaDeCadastro& l : std::as_const(m_listas))
        if (l.fixa) {
            m_form.setBoxCheck([this] { return escolhasFixas(); });
            break;
        }
}

SortedCombo* ListasDeCadastro::combo(const QString& caixa) const { return m_form.boxAs<SortedCombo>(caixa); }

const ListaDeCadastro* ListasDeCadastro::lista(const QString& caixa) const
{
    // The match ignores case; if two rules name the same box, the first one wins.
    for (const ListaDeCadastro& l : m_listas)
        if (l.caixa.compare(caixa, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

void ListasDeCadastro::agir(const ListaDeCadastro& l, const std::function<void()>& acao)
{
    // Non-silent rules report through the screen's run. Silent ones drop only errors of type
    // Error; any other exception still propagates.
    if (!l.silenciosa) {
        m_run(acao);
        return;
    }
    try {
        acao();
    } catch (const Error&) {
    }
}

void ListasDeCadastro::copiar(const ListaDeCadastro&, const QList<QPair<QString, QString>>& valores)
{
    for (const auto& [caixa, texto] : valores) m_form.setText(caixa, texto);
}

void ListasDeCadastro::escolher(const QString& caixa, int index)
{
    const ListaDeCadastro* l = lista(caixa);
    SortedCombo* c = combo(caixa);
    if (!l || !c || index < 0) return;
    // The action runs at once inside agir, so capturing the locals by reference is valid.
    agir(*l, [&] { copiar(*l, camposDe(*l, linhaEscolhida(*l, c->keyAt(index)))); });
}

void ListasDeCadastro::conferirDigitado(const QString& caixa)
{
    const ListaDeCadastro* l = lista(caixa);
    if (!l) return;
    // The text is read before the action, while the box still holds what was typed.
    const QString texto = m_form.text(caixa);
    agir(*l, [&] {
        const auto r = linhaDigitada(*l, texto);
        if (r) {
            // The typed text stays as typed; the codes come from the row it names.
            QList<QPair<QString, QString>> valores = camposDe(*l, *r);
            // The box's own field is dropped from the copy. Typing "centro" into a congregation
            // box stored as "Centro" keeps "centro" but fills the codes beside it.
            valores.removeIf([&](const auto& v) { return v.first.compare(caixa, Qt::CaseInsensitive) == 0; });
            copiar(*l, valores);
            return;
        }
        // With faltaInforma set, the error goes through agir and every box stays as it was.
        if (l->faltaInforma) throw Error::noCurrentRecord();
        // Each destination except the typed box is emptied, so no stale codes stay beside a text
        // that names nothing.
        for (const auto& [campo, destino] : l->copia)
            if (destino.compare(caixa, Qt::CaseInsensitive) != 0) m_form.setText(destino, QString());
    });
}

bool ListasDeCadastro::escolhasFixas()
{
    for (const ListaDeCadastro& l : std::as_const(m_listas)) {
        if (!l.fixa) continue;
        const QString texto = m_form.text(l.caixa);
        // Empty text, and text the loaded row put there unchanged, pass without a lookup.
        if (texto.trimmed().isEmpty() || texto == m_form.shownText(l.caixa)) continue;
        // The save may come by a click or a key, the focus still in the box: the text is the choice.
        if (const auto r = linhaDigitada(l, texto)) {
            // The box is rewritten with the stored spelling before the row's fields are copied.
            m_form.setText(l.caixa, r->value(l.campo).toString());
            copiar(l, camposDe(l, *r));
            continue;
        }
        MsgBox("\"" + texto + "\" não é uma das opções da lista: escolha uma delas.", Buttons::Ok, Icon::Warning,
               QStringLiteral("Advertência"));
        // The first list that fails stops the save, and lists after it are not checked.
        m_form.focus(l.caixa);
        return false;
    }
    return true;
}

bool ListasDeCadastro::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to the list's own popup or to another window does not count as leaving the
        // box. Tab, a click elsewhere or code moving the focus does.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) conferirDigitado(o->objectName());
    }
    return QObject::eventFilter(o, e);
}

ListaDeCadastro listaDeRegistro(bool refazNoFoco)
{
    // Silent, so a rank that cannot be read leaves no message.
    return {.caixa = "TXTREGISTRO",
            .tabela = "registro",
            .campo = "registro",
            .refazNoFoco = refazNoFoco,
            .copia = {{"registro", "TXTREGISTRO"}, {"COD", "TXTREGNUM"}},
            .silenciosa = true};
}

} // namespace orv::ministers
