/*
 * Look-ups shared by the structure screens over the Main data file: the congregation combo,
 * resolving what a combo shows to a congregation or holder row, sector combos and queries, and the
 * date-period formula. When a combo's text must be turned into a row, the key of the entry chosen
 * from the list is tried first. That key counts only while its row still carries the shown text;
 * otherwise the rows with that name are searched, earliest rowid first. The period function checks
 * the start box, then the end box. It warns and moves the focus to the first box at fault.
 */
#include "structure/estrutura.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include <QObject>

namespace orv::structure {

namespace {
// The condition is spliced into the SQL with one "?" for the value; callers pass only fixed
// conditions. ORDER BY rowid LIMIT 1 gives the earliest matching row, and nullopt when none
// matches.
std::optional<Congregacao> primeira(const QString& where, const QVariant& value)
{
    db::Query q(DataFile::Main,
                "SELECT rowid, COD, cod2, congregacao FROM congregacao WHERE " + where + " ORDER BY rowid LIMIT 1");
    q.bind(value).exec();
    if (!q.next()) return std::nullopt;
    return Congregacao{q.value(0), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString()};
}
} // namespace

SortedCombo* comboCongregacoes(QWidget* parent, int refillOn)
{
    auto* c = new SortedCombo(parent);
    // Screens that need another box name rename the combo afterwards, as the two-congregation
    // holder screens do with "txtnomecomp2".
    c->setObjectName("txtnomecomp");
    c->setSource({DataFile::Main, "congregacao", "congregacao"}, refillOn);
    setContent(c, Content::Name);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

Congregacao congregacaoDaLinha(const QVariant& rowid)
{
    const auto c = primeira("rowid = ?", rowid);
    if (!c) throw Error::noCurrentRecord();
    return *c;
}

// Example: the list entry with rowid 5 is chosen, and then the user edits the text. Row 5's name
// no longer equals the text, so the earliest row named as the new text is returned instead.
std::optional<Congregacao> congregacaoMostrada(const SortedCombo* combo)
{
    const QString nome = combo->currentText();
    if (nome.isEmpty()) return std::nullopt;
    const QVariant key = combo->shownKey();
    if (key.isValid()) {
        const auto c = primeira("rowid = ?", key);
        if (c && c->nome == nome) return c;
    }
    return primeira("congregacao = ?", nome);
}

std::optional<QString> codigoDoCargo(const QString& tabela, const QString& campoNome, const SortedCombo* combo)
{
    const QString nome = combo->currentText();
    if (nome.isEmpty()) return std::nullopt;
    // The table and field names are quoted with double quotes and come from the Cargo table, never
    // from typed text.
    const QString select = QString("SELECT \"%1\", cod2 FROM \"%2\" WHERE ").arg(campoNome, tabela);
    const QVariant key = combo->shownKey();
    if (key.isValid()) {
        db::Query q(DataFile::Main, select + "rowid = ?");
        q.bind(key).exec();
        if (q.next() && q.value(0).toString() == nome) return q.value(1).toString();
    }
    // The exact text first, then the first name equal to it ignoring case and accents.
    db::Query q(DataFile::Main, select + QString("\"%1\" = ? ORDER BY rowid").arg(campoNome));
    q.bind(nome).exec();
    std::optional<QString> primeiro;
    while (q.next()) {
        if (q.value(0).toString() == nome) return q.value(1).toString();
        // Remembers the earliest row that the query returned but whose text differs from the shown
        // one. An exact match found later in rowid order still wins over it.
        if (!primeiro) primeiro = q.value(1).toString();
    }
    if (primeiro) return primeiro;
    return std::nullopt;
}

QString periodo(QWidget* de, QWidget* ate, const QString& campo)
{
    // Text that is not a date gets the Invalida messages here.
    return periodo(boxText(de), de, boxText(ate), ate, campo, DataInvalida::Invalida);
}

// Example: campo "data", "01/03/2010" and "31/03/2010" give "data >= Date(2010,3,1) and data <=
// Date(2010,3,31)". Month and day are not zero-padded. The order of the two dates is not checked.
QString periodo(const QString& textoDe, QWidget* de, const QString& textoAte, QWidget* ate, const QString& campo,
                DataInvalida invalida)
{
    const struct {
        QString texto;
        QWidget* box;
        const char* vazia;
        const char* invalida;
    } datas[] = {{textoDe, de, "Digite a data inicial.", "Data inicial inválida."},
                 {textoAte, ate, "Digite a data final.", "Data final inválida."}};
    QString formula;
    for (const auto& d : datas) {
        const QString t = d.texto.trimmed();
        // An untouched mask is an empty box; an incomplete or impossible date (12/__/____, 31/02/2010) is none.
        const bool vazia = QString(t).remove('_').remove('/').trimmed().isEmpty();
        const QDate data = ptbr::parseDate(t);
        // A mask with some underscores left is refused even if the parser accepts the text.
        if (vazia || t.contains('_') || !data.isValid()) {
            const QString aviso = vazia || invalida == DataInvalida::ComoVazia ? QString::fromUtf8(d.vazia)
                                  : invalida == DataInvalida::DigiteValida ? QStringLiteral("Digite uma data válida.")
                                                                           : QString::fromUtf8(d.invalida);
            MsgBox(aviso, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
            d.box->setFocus();
            return {};
        }
        // The first date, written while the formula is still empty, opens it with ">="; the second
        // appends " and" and "<=".
        formula += (formula.isEmpty() ? campo + " >= " : " and " + campo + " <= ") +
                   QString("Date(%1,%2,%3)").arg(data.year()).arg(data.month()).arg(data.day());
    }
    return formula;
}

void ligarSetores(SortedCombo* codigo, SortedCombo* nome)
{
    codigo->setSource({DataFile::Main, "setor", "codset", "codset"}, SortedCombo::OnDropDown);
    nome->setSource({DataFile::Main, "setor", "setor", "codset"}, SortedCombo::OnDropDown);
    setContent(nome, Content::Name);
    // The chosen entry carries its own codset, so a name contained in another never takes that one's code.
    auto escolha = [](SortedCombo* de, SortedCombo* para, bool escreveNome) {
        // The connection's context object is the target box, so the connection ends when that box
        // is destroyed. A query error is swallowed and leaves the target text as it was.
        QObject::connect(de, &QComboBox::activated, para, [=](int i) {
            try {
                db::Query q(DataFile::Main, "SELECT codset, setor FROM setor WHERE codset = ?");
                q.bind(de->keyAt(i)).exec();
                // Column 1 (setor) goes into the name box, and column 0 (codset) into the code
                // box.
                if (q.next()) para->setEditText(q.value(escreveNome ? 1 : 0).toString());
            } catch (const Error&) {
            }
        });
    };
    escolha(codigo, nome, true);
    escolha(nome, codigo, false);
}

std::optional<qint64> setorPorCodigo(const QString& text)
{
    bool ok = false;
    // The whole trimmed text must parse as an integer: " 12 " gives 12 if sector 12 exists, while
    // "12a" or "" give nothing.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    if (!setorExiste(n)) return std::nullopt;
    return n;
}

QList<LookupEntry> setores() { return readLookup({DataFile::Main, "setor", "setor", "codset"}); }

std::optional<QString> nomeDoSetor(const QVariant& codset)
{
    const QVariant nome = db::scalar(DataFile::Main, "SELECT setor FROM setor WHERE codset = ?", {codset});
    if (!nome.isValid()) return std::nullopt;
    return nome.toString();
}

bool setorExiste(const QVariant& codset)
{
    // An invalid codset returns false without querying.
    return codset.isValid() && db::scalar(DataFile::Main, "SELECT 1 FROM setor WHERE codset = ?", {codset}).isValid();
}

void excluirSetor(const QVariant& codset)
{
    db::Transaction t(DataFile::Main);
    // The commit is reached only after the delete has succeeded.
    db::execute(DataFile::Main, "DELETE FROM setor WHERE codset = ?", {codset});
    t.commit();
}

} // namespace orv::structure
