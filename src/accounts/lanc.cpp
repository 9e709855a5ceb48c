/*
 * Reads and writes congregation monthly reports, the rows of Lanc, and provides the lookups their
 * screens need. salvarLanc inserts a report and its payables posting in one transaction;
 * postagemDoLanc builds that posting. For a deletion, postadorDoLanc gives the tests that find a
 * report's posting again, and excluirLancs then removes the postings and the rows together.
 * GradeLanc is the paged grid over Lanc. It lists by congregation, key, period or all, and formats
 * dates and amounts for display. When editable, it writes one cell at a time after checking the
 * shown value is still stored, and keeps written values in m_gravados until the next listing.
 */
#include "accounts/lanc.h"
#include "accounts/frmcaixageral.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QTimer>
#include <cmath>

namespace orv::accounts {
namespace {

// The text fields of a report in the order of the insert, each with its place in the struct.
struct CampoLanc {
    // The column name used in the insert and in the read.
    const char* nome;
    // Member pointer to the Lancamento field that the column fills or is filled from.
    QString Lancamento::*campo;
};
// The same table drives the insert in salvarLanc and the read in lerLanc, so a field added here is
// both saved and read back.
const CampoLanc kCamposTexto[] = {
    {"codcon", &Lancamento::codcon},       {"cong", &Lancamento::cong},
    {"referente", &Lancamento::referente}, {"ano", &Lancamento::ano},
    {"entrada", &Lancamento::entrada},     {"saida", &Lancamento::saida},
    {"retiro", &Lancamento::retiro},       {"apropriacao", &Lancamento::apropriacao},
    {"sede", &Lancamento::sede},           {"saldo", &Lancamento::saldo},
    {"setor", &Lancamento::setor},         {"SETORNOME", &Lancamento::setornome},
    {"usuario", &Lancamento::usuario},     {"FORMA", &Lancamento::forma},
    {"formacod", &Lancamento::formacod},   {"banco", &Lancamento::banco},
    {"chequen", &Lancamento::chequen},     {"portador", &Lancamento::portador},
    {"dtcheque", &Lancamento::dtcheque},   {"din", &Lancamento::din},
    {"cheque", &Lancamento::cheque},       {"pre", &Lancamento::pre},
    {"vales", &Lancamento::vales},         {"dep", &Lancamento::dep},
    {"conta", &Lancamento::conta},         {"nomeconta", &Lancamento::nomeconta},
    {"desc1", &Lancamento::desc1},         {"desc2", &Lancamento::desc2},
    {"media", &Lancamento::media},         {"REFERENTE2", &Lancamento::referente2},
};

// Columns whose cells hold amounts, and the date column.
bool ehValorLanc(const QString& campo)
{
    // Matched ignoring case. GradeLanc shows these columns as currency in the deletion list and
    // parses them as amounts when they are edited.
    static const QStringList valores{"entrada", "saida",  "retiro", "apropriacao", "sede", "saldo",
                                     "din",     "cheque", "pre",    "vales",       "dep",  "media"};
    return valores.contains(campo, Qt::CaseInsensitive);
}
bool ehDataLanc(const QString& campo) { return campo.compare("datalanc", Qt::CaseInsensitive) == 0; }

// campo is spliced into the SQL; its only callers pass "cod2" or "congregacao". Rows come in
// insertion order. The first row whose column equals valor exactly wins; otherwise the first row
// the database matched is returned, and no row gives nothing.
std::optional<CongregacaoDoLanc> congregacao(const QString& campo, const QString& valor)
{
    db::Query q(DataFile::Main, QString("SELECT COD, cod2, congregacao, setor, SETORNOME FROM congregacao "
                                        "WHERE %1 = ? ORDER BY rowid")
                                    .arg(campo));
    q.bind(valor).exec();
    std::optional<CongregacaoDoLanc> primeira;
    while (q.next()) {
        CongregacaoDoLanc c{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString()};
        // The exact text first, then the first equal one ignoring case and accents.
        if (q.value(campo == "cod2" ? 1 : 2).toString() == valor) return c;
        if (!primeira) primeira = c;
    }
    return primeira;
}

// The stored date text is kept beside the parsed date.
Lancamento lerLanc(const db::Query& q)
{
    Lancamento l;
    l.numLanc = q.field("NumLanc").toLongLong();
    for (const CampoLanc& c : kCamposTexto) l.*c.campo = q.text(c.nome);
    l.datalancGravada = q.text("datalanc");
    l.datalanc = ptbr::fromIso(l.datalancGravada);
    return l;
}

} // namespace

std::optional<CongregacaoDoLanc> congregacaoPorCodigo(const QString& cod2) { return congregacao("cod2", cod2); }
std::optional<CongregacaoDoLanc> congregacaoPorNome(const QString& nome) { return congregacao("congregacao", nome); }

// Puts the kind in front of the trimmed number padded with zeros to eight digits. For example,
// "12" and " 37" give "1200000037"; a number longer than eight digits is kept whole.
QString codigoPg(const QString& tipo, const QString& numero) { return tipo + numero.trimmed().rightJustified(8, '0'); }
QString codigoPgCongregacao(const QString& cod2) { return codigoPg("12", cod2); }

// Only "setor" or "codset" reach the SQL; any other campo means codset. The text is escaped for
// LIKE and wrapped in %, so it matches anywhere in the column. The first row ordered by that
// column, then by codset, wins.
std::optional<SetorDoLanc> setorContendo(const QString& campo, const QString& texto)
{
    const QString c = campo == "setor" ? "setor" : "codset";
    db::Query q(
        DataFile::Main,
        QString("SELECT codset, setor FROM setor WHERE %1 LIKE ? ESCAPE '\\' ORDER BY %1, codset LIMIT 1").arg(c));
    q.bind('%' + db::likeEscape(texto) + '%').exec();
    if (!q.next()) return std::nullopt;
    return SetorDoLanc{q.value(0).toString(), q.value(1).toString()};
}

bool haObreiros() { return db::isTable(DataFile::Main, "obreiros"); }

// An exact name match is preferred, then the first row returned; no row gives nothing.
std::optional<ObreiroDoBalanco> obreiroPorNome(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT nome, Ficha FROM obreiros WHERE nome = ? ORDER BY rowid");
    q.bind(nome).exec();
    std::optional<ObreiroDoBalanco> primeiro;
    while (q.next()) {
        ObreiroDoBalanco o{q.value(0).toString(), q.value(1).toString()};
        if (o.nome == nome) return o;
        if (!primeiro) primeiro = o;
    }
    return primeiro;
}

// The code of the first forma row with that name, or nothing when there is no such row.
std::optional<QString> codigoDaFormaDoLanc(const QString& forma)
{
    const QVariant v =
        db::scalar(DataFile::Main, "SELECT formacod FROM forma WHERE FORMA = ? ORDER BY rowid LIMIT 1", {forma});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

// Negative amounts go in parentheses, so -150.5 gives "(150,50)". A tiny negative that formats as
// "0,00" is shown without them.
QString valorDoLanc(double valor)
{
    const QString t = ptbr::formatAmount(std::fabs(valor));
    return valor < 0 && t != "0,00" ? "(" + t + ")" : t;
}

// MAX is null on an empty table, so the first number is 1; otherwise it is one past the highest.
qint64 proximoLanc()
{
    const QVariant v = db::scalar(DataFile::Main, "SELECT MAX(NumLanc) FROM Lanc");
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

// The number comes from db::nextNumber inside the transaction. The row, its payables posting and
// the saving note are all written before the one commit. codcontxt repeats codcon, and contacod
// repeats conta, beside their own columns from kCamposTexto.
qint64 salvarLanc(const Lancamento& l, const LinhaPagar& lancamentoPagar)
{
    db::Transaction t(DataFile::Main);
    const qint64 numero = db::nextNumber(DataFile::Main, "Lanc", "NumLanc");
    QStringList nomes{"NumLanc", "codcontxt", "datalanc", "contacod"};
    QVariantList valores{numero, l.codcon, ptbr::toIso(l.datalanc), l.conta};
    for (const CampoLanc& c : kCamposTexto) {
        nomes << c.nome;
        valores << l.*c.campo;
    }
    db::Query q(
        DataFile::Main,
        QString("INSERT INTO Lanc (%1) VALUES (%2)").arg(nomes.join(", "), QStringList(nomes.size(), "?").join(", ")));
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    incluirPagar(lancamentoPagar);
    db::noteSaving(QString::number(numero));
    t.commit();
    return numero;
}

// Searches numlanc2 when asked (ignoring case) and numlanctxt otherwise. Among equal values the
// lowest NumLanc wins.
std::optional<Lancamento> lancPorNumero(const QString& campo, const QString& numero)
{
    const QString c = campo.compare("numlanc2", Qt::CaseInsensitive) == 0 ? "numlanc2" : "numlanctxt";
    db::Query q(DataFile::Main, QString("SELECT * FROM Lanc WHERE %1 = ? ORDER BY NumLanc LIMIT 1").arg(c));
    q.bind(numero.trimmed()).exec();
    if (!q.next()) return std::nullopt;
    return lerLanc(q);
}

namespace {

const QString kDescricaoDoLancamento = QStringLiteral("Lançamentos");

// Whole cents let amounts compare without floating error; "150,50" gives 15050. Text that is no
// amount gives nothing, and the tests below then never match.
std::optional<qint64> centavos(const QString& valor)
{
    bool ok = false;
    const double v = ptbr::parseAmount(valor, &ok);
    if (!ok) return std::nullopt;
    return std::llround(v * 100);
}

// The report as its delete tells its posting apart.
Postador postadorDoLanc(const Lancamento& l)
{
    // The posting this report would make now, with an empty doc, is the model the tests compare
    // against.
    const LinhaPagar p = postagemDoLanc(l, {});
    const auto saldo = centavos(l.saldo);
    // mostra accepts a settled entry (pago 1, tipoID 1) with the same payer code, account code,
    // description, due date and amount in cents. guarda accepts a row with the same payer code and
    // timestamp and the same entry amount.
    const auto mostra = [p, saldo](const LinhaPagar& r) {
        return r.pago == 1 && r.tipoID == 1 && r.codcredorpg == p.codcredorpg && r.codtexto == p.codtexto &&
               r.descricao == p.descricao && r.vencimento == p.vencimento && saldo && centavos(r.valor) == saldo;
    };
    const auto guarda = [p, saldo](const LinhaPagar& r) {
        return r.codcredorpg == p.codcredorpg && r.datahora == p.datahora && saldo && centavos(r.valorentrada) == saldo;
    };
    return {p, mostra, guarda};
}

std::optional<Lancamento> lancPorNumLanc(const QVariant& numero)
{
    db::Query q(DataFile::Main, "SELECT * FROM Lanc WHERE NumLanc = ?");
    q.bind(numero).exec();
    if (!q.next()) return std::nullopt;
    return lerLanc(q);
}

// Other reports of the same day whose congregation gives the same payer code are passed to
// acharPostagem. So are the payer's payables rows for that date and a label naming this report.
PostagemDoLancamento postagemDoRelatorio(const Lancamento& l)
{
    const Postador este = postadorDoLanc(l);
    // The congregation's other reports of the day made postings those rows may be.
    QList<Postador> outros;
    db::Query q(DataFile::Main, "SELECT * FROM Lanc WHERE datalanc = ? AND NumLanc <> ? ORDER BY NumLanc");
    q.bind(ptbr::toIso(l.datalanc)).bind(l.numLanc).exec();
    while (q.next()) {
        const Lancamento o = lerLanc(q);
        if (codigoPgCongregacao(o.codcon) == este.postada.codcredorpg) outros << postadorDoLanc(o);
    }
    return acharPostagem(
        este, outros, lerPagarDoCredor(este.postada.codcredorpg, l.datalanc),
        QString("\"%1\" de %2, %3,").arg(kDescricaoDoLancamento, l.cong, ptbr::formatDate(l.datalanc)));
}

} // namespace

// All four dates are the report's date, and both amounts are the balance reparsed and reformatted.
// A non-numeric account leaves cod untouched, while codtexto keeps the text.
LinhaPagar postagemDoLanc(const Lancamento& l, const QString& doc)
{
    LinhaPagar p;
    p.vencimento = p.pagamento = p.vencimentorel = p.datahora = l.datalanc;
    p.descricao = kDescricaoDoLancamento;
    p.credor = l.cong;
    p.doc = p.codcredor = p.codcredortexto = doc;
    p.valor = p.valorentrada = ptbr::formatAmount(ptbr::parseAmount(l.saldo));
    p.pago = 1;
    p.fone = p.banco = p.campo11 = p.campo12 = ptbr::kEmptyText;
    p.pagotexto = QStringLiteral("Sim");
    p.conta = l.nomeconta;
    bool ok = false;
    const qint64 cod = l.conta.toLongLong(&ok);
    if (ok) p.cod = cod;
    p.codtexto = l.conta;
    p.tipo = QStringLiteral("Entrada");
    p.tipoID = 1;
    p.forma = ptbr::kEmptyText;
    p.formacod = p.formacodtexto = QStringLiteral("0");
    p.usuario = l.usuario;
    p.chequen = p.text2 = p.portador = ptbr::kEmptyText;
    p.dtcheque = ptbr::kEmptyDate;
    // The payer code is kind "12" plus the congregation code padded to eight digits.
    p.codcredorpg = codigoPgCongregacao(l.codcon);
    return p;
}

// Listed rows whose report is gone are skipped. Each label gives the number, congregation, date
// and balance.
QList<std::pair<QString, PostagemDoLancamento>> postagensDosLancs(const QList<QSqlRecord>& listados)
{
    QList<std::pair<QString, PostagemDoLancamento>> out;
    for (const QSqlRecord& r : listados) {
        const auto l = lancPorNumLanc(r.value("NumLanc"));
        if (!l) continue;
        const QString nome = QString("Nº %1, %2, %3, saldo %4")
                                 .arg(QString::number(l->numLanc), l->cong, ptbr::formatDate(l->datalanc), l->saldo);
        out.append({nome, postagemDoRelatorio(*l)});
    }
    return out;
}

// Each listed row is confirmed unchanged since listing before anything is deleted. All of it runs
// in one transaction.
void excluirLancs(const QList<QSqlRecord>& listados, const QList<PostagemDoLancamento>& vistas, bool comAlteradas)
{
    db::Transaction t(DataFile::Main);
    QList<PostagemDoLancamento> agora;
    QVariantList numeros;
    for (const QSqlRecord& r : listados) {
        const QVariant n = r.value("NumLanc");
        db::confirmUnchanged(DataFile::Main, "Lanc", "NumLanc", n, r, {}, true);
        const auto l = lancPorNumLanc(n);
        if (!l) continue;
        // Found before any is deleted, as the question found them.
        agora << postagemDoRelatorio(*l);
        numeros << n;
    }
    // The postings are handled before any report row is deleted, with the postings the user was
    // shown and comAlteradas passed along.
    excluirPostagens(agora, vistas, comAlteradas);
    for (const QVariant& n : std::as_const(numeros))
        db::execute(DataFile::Main, "DELETE FROM Lanc WHERE NumLanc = ?", {n});
    t.commit();
}

namespace {
// Field names are wrapped in double quotes for the SQL.
QList<PagedQuery::Column> colunasDaGrade(const QList<GradeLanc::Coluna>& colunas)
{
    QList<PagedQuery::Column> c;
    for (const GradeLanc::Coluna& x : colunas) c.append({x.titulo, '"' + x.campo + '"'});
    return c;
}
} // namespace

// USUARIO and Usuario both show the Usuario field; setData copies an edit of one into the other.
const QList<GradeLanc::Coluna>& colunasDaGradeLanc()
{
    static const QList<GradeLanc::Coluna> c{
        {"NumLanc", "NumLanc"},
        {"CodCon", "CodCon"},
        {"COD", "CodconTXT"},
        {"CONG.", "Cong"},
        {"DTLANC.", "DataLanc"},
        {"ano", "ano"},
        {"MES/REF", "Referente"},
        {"ENTRADA", "Entrada"},
        {"SAIDA", "Saida"},
        {"Usuario", "Usuario"},
        {"SALDO", "Saldo"},
        {"retiro", "retiro"},
        {"apropriacao", "apropriacao"},
        {"sede", "sede"},
        {"Setor", "Setor"},
        {"setornome", "setornome"},
        {"forma", "forma"},
        {"formacod", "formacod"},
        {"banco", "banco"},
        {"chequen", "chequen"},
        {"portador", "portador"},
        {"dtcheque", "dtcheque"},
        {"din", "din"},
        {"cheque", "cheque"},
        {"pre", "pre"},
        {"vales", "vales"},
        {"dep", "dep"},
        {"conta", "conta"},
        {"contacod", "contacod"},
        {"nomeconta", "nomeconta"},
        {"desc1", "desc1"},
        {"desc2", "desc2"},
        {"media", "media"},
        {"pag", "pag"},
        {"USUARIO", "Usuario"},
        {"DUPLI", "referente2"},
    };
    return c;
}

// The deletion list shows sixteen fields, each titled by its own name.
const QList<GradeLanc::Coluna>& colunasDaExclusaoLanc()
{
    static const QList<GradeLanc::Coluna> c = [] {
        QList<GradeLanc::Coluna> out;
        for (const char* f : {"NumLanc", "CodCon", "CodconTXT", "Cong", "DataLanc", "ano", "Referente", "Entrada",
                              "Saida", "Usuario", "Saldo", "retiro", "apropriacao", "sede", "Setor", "setornome"})
            out.append(GradeLanc::Coluna{f, f});
        return out;
    }();
    return c;
}

// m_editavel also picks the display: the read-only grid shows amounts as currency.
GradeLanc::GradeLanc(const QList<Coluna>& colunas, bool editavel, QObject* parent)
    : PagedQuery(DataFile::Main, "Lanc", "NumLanc", colunasDaGrade(colunas), kPagina, parent), m_editavel(editavel)
{
    for (const Coluna& c : colunas) m_campos << c.campo;
    setOnError([](const Error& e) { TrataErro(e); });
}

// Written cells are cleared before the new query, since their row numbers would point at other
// rows afterwards.
void GradeLanc::listar(const QString& ordem, bool desc, const QString& condicao, const QVariantList& valores)
{
    m_gravados.clear();
    setOrder(ordem, desc);
    query(condicao, valores);
}

void GradeLanc::listarCongregacao(const QString& codigo, bool recentesPrimeiro)
{
    // Newest first orders by datalanc descending; otherwise the grid's default order is used.
    listar(recentesPrimeiro ? "datalanc" : QString(), recentesPrimeiro, "codcontxt = ?", {codigo});
}

void GradeLanc::listarChave(const QString& chave) { listar({}, false, "REFERENTE2 = ?", {chave}); }
void GradeLanc::listarTodos() { listar({}, false, {}, {}); }

void GradeLanc::listarPeriodo(const QDate& de, const QDate& ate)
{
    // The end is exclusive at the following day, so every time stored on the last day counts. With
    // de and ate on the same day, the range covers that single day.
    listar("datalanc", true, "datalanc >= ? AND datalanc < ?", {ptbr::toIso(de), ptbr::toIso(ate.addDays(1))});
}

void GradeLanc::relistar()
{
    m_gravados.clear();
    requery();
}

// NumLanc comes first, from the key. A field listed twice, or NumLanc listed again, is added once,
// and written values replace the page's.
QSqlRecord GradeLanc::linhaListada(int row) const
{
    QSqlRecord r;
    QSqlField numero("NumLanc");
    numero.setValue(keyAt(row));
    r.append(numero);
    for (int c = 0; c < m_campos.size(); ++c) {
        if (r.contains(m_campos[c])) continue;
        const auto g = m_gravados.find({row, c});
        QSqlField f(m_campos[c]);
        f.setValue(g != m_gravados.end() ? *g : valueAt(row, c));
        r.append(f);
    }
    return r;
}

// Returns the first column whose field matches ignoring case, as displayed; an unknown field gives
// empty text.
QString GradeLanc::texto(int row, const QString& campo) const
{
    for (int c = 0; c < m_campos.size(); ++c)
        if (m_campos[c].compare(campo, Qt::CaseInsensitive) == 0)
            return data(index(row, c), Qt::DisplayRole).toString();
    return {};
}

// Stored ISO dates show in display form, and text that is no date shows as stored.
QVariant GradeLanc::shown(int column, const QVariant& value) const
{
    const QString campo = m_campos.value(column);
    if (ehDataLanc(campo)) {
        const QDate d = ptbr::fromIso(value.toString());
        return d.isValid() ? ptbr::formatDate(d) : value.toString();
    }
    // The deletion list shows its amounts in the currency format: "R$ 1.000,00", "-R$ 150,00".
    if (!m_editavel && ehValorLanc(campo)) {
        bool ok = false;
        const double v = ptbr::parseAmount(value.toString(), &ok);
        return ok ? moedaDoCaixa(v) : value.toString();
    }
    return value.toString();
}

namespace {
// The columns a report's save works out or posts with it: its congregation, date, month and key, the amounts
// its balance and average are made of, the balance posted to the payables, the account posted to and who
// keyed it. Typed here, they would leave the report or its posting saying another thing; a report keyed
// wrong is deleted and keyed again.
bool feitoPeloLancamento(const QString& campo)
{
    static const QStringList campos{"numlanc",   "codcon",  "codcontxt",  "cong",   "datalanc",
                                    "referente", "entrada", "saida",      "retiro", "apropriacao",
                                    "sede",      "saldo",   "media",      "conta",  "contacod",
                                    "nomeconta", "usuario", "referente2", "pag"};
    return campos.contains(campo, Qt::CaseInsensitive);
}
} // namespace

// Cells of fields the save works out stay read-only even in the editable grid.
Qt::ItemFlags GradeLanc::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = PagedQuery::flags(index);
    if (m_editavel && !feitoPeloLancamento(m_campos.value(index.column()))) f |= Qt::ItemIsEditable;
    return f;
}

// Only the display and edit roles return a value. A written value shadows the page's until the
// next listing.
QVariant GradeLanc::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const auto g = m_gravados.find({index.row(), index.column()});
    return shown(index.column(), g != m_gravados.end() ? *g : valueAt(index.row(), index.column()));
}

// Refuses cells that cannot be edited. Amounts that do not parse go to the error reporter, and
// dates must parse, except an empty cheque date. Every refusal repaints the cell with its old
// value.
bool GradeLanc::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString campo = m_campos.value(index.column());
    const QString texto = value.toString().trimmed();
    // The comparison is with the cell as shown, so retyping the same text writes nothing.
    if (texto == data(index, Qt::EditRole).toString()) return false;
    QVariant guardado = value.toString();
    if (ehValorLanc(campo)) {
        bool ok = false;
        const double v = ptbr::parseAmount(texto, &ok);
        if (!ok) {
            TrataErro(
                Error(13, QString("Tipo incompatível: \"%1\" não é um valor para %2.")
                              .arg(texto, headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString())));
            emit dataChanged(index, index);
            return false;
        }
        // A sum typed in place takes no minus, as in its box; the balance and the percentage are
        // worked out, and signed.
        const bool assinado =
            campo.compare("saldo", Qt::CaseInsensitive) == 0 || campo.compare("media", Qt::CaseInsensitive) == 0;
        if (v < 0 && !assinado) {
            MsgBox(kNoNegatives);
            emit dataChanged(index, index);
            return false;
        }
        // media keeps plain formatting; other amounts go through valorDoLanc, so a saldo of -20 is
        // stored as "(20,00)".
        guardado = campo.compare("media", Qt::CaseInsensitive) == 0 ? ptbr::formatAmount(v) : valorDoLanc(v);
    } else if (ehDataLanc(campo) || campo.compare("dtcheque", Qt::CaseInsensitive) == 0) {
        // The cheque's date is a day of the calendar or none, as the form stores it.
        const bool semData = !ehDataLanc(campo) && (texto.isEmpty() || texto == ptbr::kEmptyDate);
        const QDate d = ptbr::parseDate(texto);
        if (!semData && !d.isValid()) {
            TrataErro(Error(13, QString("Tipo incompatível: \"%1\" não é uma data.").arg(texto)));
            emit dataChanged(index, index);
            return false;
        }
        // datalanc is stored in ISO form; dtcheque is stored in display form or as the empty date.
        guardado = semData ? ptbr::kEmptyDate : ehDataLanc(campo) ? ptbr::toIso(d) : ptbr::formatDate(d);
    }
    // The cell as the grid shows it is what the field must still hold: another workstation's change
    // of it is not overwritten unseen.
    const auto antes = m_gravados.find({index.row(), index.column()});
    // The record holds only this field's shown value, so confirmUnchanged checks that one column.
    QSqlField lido(campo);
    lido.setValue(antes != m_gravados.end() ? *antes : valueAt(index.row(), index.column()));
    QSqlRecord mostrado;
    mostrado.append(lido);
    bool outraEstacao = false;
    const bool ok = Guarded(
        [&] {
            // The check and the update run in one transaction, committed only if both succeed.
            db::Transaction t(DataFile::Main);
            db::confirmUnchanged(DataFile::Main, "Lanc", "NumLanc", keyAt(index.row()), mostrado, {campo});
            db::execute(DataFile::Main, QString("UPDATE Lanc SET \"%1\" = ? WHERE NumLanc = ?").arg(campo),
                        {guardado, keyAt(index.row())});
            t.commit();
        },
        outraEstacao);
    if (!ok) {
        // A report another workstation deleted leaves the grid (once the grid's editor has let go of its cell);
        // one it changed shows as it is now.
        if (outraEstacao &&
            !db::scalar(DataFile::Main, "SELECT 1 FROM Lanc WHERE NumLanc = ?", {keyAt(index.row())}).isValid())
            QTimer::singleShot(0, this, [this] { relistar(); });
        else if (outraEstacao) {
            // The row's written values are dropped so that the values reread shows.
            for (int c = 0; c < m_campos.size(); ++c) m_gravados.remove({index.row(), c});
            reread(index.row());
        } else emit dataChanged(index, index);
        return false;
    }
    // Kept so the cell shows what was written without requerying the page.
    m_gravados.insert({index.row(), index.column()}, guardado);
    // A field shown twice (Usuario) shows the new value in both columns.
    for (int c = 0; c < m_campos.size(); ++c)
        if (c != index.column() && m_campos[c].compare(campo, Qt::CaseInsensitive) == 0)
            m_gravados.insert({index.row(), c}, guardado);
    // Repaints the whole row, since a field shown twice may sit in another column.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

} // namespace orv::accounts
