/*
 * Reads and writes the pagar table through LinhaPagar, whose forty fields keep the order and
 * positions of colunasPagar, so one walk over them (cadaCampo) builds inserts, partial updates,
 * comparisons and reads alike. Values cross to the database by paraBanco and back by doBanco, so
 * the same rules for empty dates, texts and numbers hold on every path. Writes that must match
 * what a screen loaded go through the NaTransacao functions, which check the stored row first; the
 * plain forms wrap them in their own transaction. GradePagar pages the table for the screens and
 * shows dates and the unpaid flag as the boxes do.
 */
#include "accounts/pagar.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <QRegularExpression>
#include <cmath>
#include <type_traits>

namespace orv::accounts {
namespace {

// Every field of a row with its position, in order.
template <class L, class F> void cadaCampo(L& l, F&& f)
{
    // The positions must match the index of each name in colunasPagar: inserts, updates and reads
    // all take a field's column from its position here.
    f(0, l.vencimento), f(1, l.descricao), f(2, l.credor), f(3, l.doc), f(4, l.valor), f(5, l.pagamento);
    f(6, l.pago), f(7, l.vencimentorel), f(8, l.fone), f(9, l.pagotexto), f(10, l.banco), f(11, l.campo11);
    f(12, l.campo12), f(13, l.conta), f(14, l.cod), f(15, l.codtexto), f(16, l.tipo), f(17, l.tipoID);
    f(18, l.campo18), f(19, l.forma), f(20, l.formacod), f(21, l.formacodtexto), f(22, l.usuario);
    f(23, l.datahora), f(24, l.codcredor), f(25, l.codcredortexto), f(26, l.chequen), f(27, l.dtcheque);
    f(28, l.text2), f(29, l.portador), f(30, l.valor2), f(31, l.dia), f(32, l.mes), f(33, l.ano);
    f(34, l.valorentrada), f(35, l.valorsaida), f(36, l.codcredorpg), f(37, l.origem), f(38, l.indicador1);
    f(39, l.indicador2);
}

template <class T> QVariant paraBanco(const T& v)
{
    // An invalid date and a null text are both stored as an empty text, never as NULL; a missing
    // number is stored as a NULL typed as a 64-bit integer.
    if constexpr (std::is_same_v<T, QDate>) return v.isValid() ? ptbr::toIso(v) : QString("");
    else if constexpr (std::is_same_v<T, QString>) return v.isNull() ? QString("") : v;
    else return v ? QVariant(qint64(*v)) : QVariant(QMetaType::fromType<qint64>());
}

template <class T> void doBanco(const QVariant& v, T& campo)
{
    // The reverse of paraBanco: an empty or NULL number becomes an empty optional, and a date text
    // that is not ISO gives whatever ptbr::fromIso makes of it.
    if constexpr (std::is_same_v<T, QDate>) campo = ptbr::fromIso(v.toString());
    else if constexpr (std::is_same_v<T, QString>) campo = v.toString();
    else if (v.isNull() || v.toString().isEmpty()) campo.reset();
    else campo = typename T::value_type(v.toLongLong());
}

QString listaDeColunas()
{
    QStringList c;
    // Each name is quoted so that mixed-case names such as "COD" and "Tipo" are read as column
    // names.
    for (const QString& n : colunasPagar()) c << '"' + n + '"';
    return c.join(", ");
}

// The grid's columns holding dates.
bool ehData(const QString& campo)
{
    static const QStringList datas{"vencimento", "pagamento", "vencimentorel", "datahora"};
    return datas.contains(campo, Qt::CaseInsensitive);
}

} // namespace

const QStringList& colunasPagar()
{
    static const QStringList nomes{"vencimento",     "descricao",     "credor",        "doc",        "valor",
                                   "pagamento",      "pago",          "vencimentorel", "fone",       "pagotexto",
                                   "banco",          "campo11",       "campo12",       "conta",      "COD",
                                   "codtexto",       "Tipo",          "tipoID",        "campo18",    "forma",
                                   "formacod",       "formacodtexto", "usuario",       "datahora",   "codcredor",
                                   "codcredortexto", "chequen",       "dtcheque",      "text2",      "portador",
                                   "valor2",         "dia",           "mes",           "ano",        "valorentrada",
                                   "valorsaida",     "codcredorpg",   "origem",        "indicador1", "indicador2"};
    return nomes;
}

// Every range is inclusive at both ends: {{0, 5}, {13, 13}} sets positions 0 to 5 and 13.
PosicoesPagar posicoes(std::initializer_list<std::pair<int, int>> faixas)
{
    PosicoesPagar p;
    for (const auto& [de, ate] : faixas)
        for (int i = de; i <= ate; ++i) p.set(i);
    return p;
}

// The sign comes from the function, not the value: both 150 and -150 give "-" followed by the
// amount of 150.
QString valorDeSaida(double valor) { return "-" + ptbr::formatAmount(std::fabs(valor)); }
QString valorDeEntrada(double valor) { return ptbr::formatAmount(valor); }
QString valorSemSinal(double valor) { return ptbr::formatAmount(std::fabs(valor)); }

qint64 incluirPagar(const LinhaPagar& linha)
{
    QVariantList valores;
    // Values are collected in field order, which is also the order of listaDeColunas, so each one
    // binds to its own placeholder.
    cadaCampo(linha, [&](int, const auto& campo) { valores << paraBanco(campo); });
    db::Query q(DataFile::Main, QString("INSERT INTO pagar (%1) VALUES (%2)")
                                    .arg(listaDeColunas(), QStringList(kColunasPagar, "?").join(", ")));
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

qint64 salvarPagar(const LinhaPagar& linha)
{
    // The insert and the noting of the new row run together inside savingNoted; the noted row is
    // read back by its rowid with the full column list.
    return db::savingNoted(DataFile::Main, [&] {
        const qint64 rowid = incluirPagar(linha);
        db::noteSavedRows(DataFile::Main, kPagarGravado,
                          QString("SELECT %1 FROM pagar WHERE rowid = ?").arg(listaDeColunas()), {rowid});
        return rowid;
    });
}

LinhaPagar soPosicoes(const LinhaPagar& linha, const PosicoesPagar& quais)
{
    LinhaPagar l = linha;
    cadaCampo(l, [&](int pos, auto& campo) {
        // Fields outside the set are reset to their defaults, so a later write of only those
        // positions carries no stale values.
        if (!quais.test(pos)) campo = {};
    });
    return l;
}

bool alterarPagar(qint64 rowid, const LinhaPagar& linha, const PosicoesPagar& quais, const QSqlRecord& carregado)
{
    // With no position to write nothing is stored: the answer only says whether the row still
    // exists.
    if (quais.none()) return lerPagar(rowid).has_value();
    db::Transaction t(DataFile::Main);
    const bool alterou = alterarPagarNaTransacao(rowid, linha, quais, carregado);
    // A throw from the update or from its check skips the commit.
    t.commit();
    return alterou;
}

bool alterarPagarNaTransacao(qint64 rowid, const LinhaPagar& linha, const PosicoesPagar& quais,
                             const QSqlRecord& carregado)
{
    if (quais.none()) return lerPagar(rowid).has_value();
    QStringList sets, gravados;
    QVariantList valores;
    // Only the chosen positions go into the SET clause; gravados lists their columns so that
    // confirmUnchanged compares the loaded record on those columns before the write.
    cadaCampo(linha, [&](int pos, const auto& campo) {
        if (!quais.test(pos)) return;
        sets << '"' + colunasPagar()[pos] + "\" = ?";
        gravados << colunasPagar()[pos];
        valores << paraBanco(campo);
    });
    db::confirmUnchanged(DataFile::Main, "pagar", "rowid", rowid, carregado, gravados);
    db::Query q(DataFile::Main, QString("UPDATE pagar SET %1 WHERE rowid = ?").arg(sets.join(", ")));
    for (const QVariant& v : valores) q.bind(v);
    q.bind(rowid).exec();
    // False when the UPDATE matched no row.
    return q.rowsAffected() > 0;
}

PosicoesPagar diferencas(const LinhaPagar& a, const LinhaPagar& b)
{
    QVariantList deA;
    // Both rows are compared in their stored forms, so a null and an empty text, or an invalid
    // date and an empty one, count as equal.
    cadaCampo(a, [&](int, const auto& campo) { deA << paraBanco(campo); });
    PosicoesPagar p;
    cadaCampo(b, [&](int pos, const auto& campo) {
        if (paraBanco(campo) != deA.at(pos)) p.set(pos);
    });
    return p;
}

QList<qint64> pagarDoDoc(const QString& doc)
{
    // The rowids of the document's rows in the order they were inserted.
    db::Query q(DataFile::Main, "SELECT rowid FROM pagar WHERE doc = ? ORDER BY rowid");
    q.bind(doc).exec();
    QList<qint64> out;
    while (q.next()) out << q.value(0).toLongLong();
    return out;
}

namespace {
QList<PagarLido> lerPagarOnde(const QString& condicao, const QVariantList& valores)
{
    db::Query q(
        DataFile::Main,
        QString("SELECT rowid AS orvela_rowid, %1 FROM pagar WHERE %2 ORDER BY rowid").arg(listaDeColunas(), condicao));
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    QList<PagarLido> out;
    while (q.next()) {
        PagarLido p;
        p.rowid = q.value(0).toLongLong();
        p.lido = q.raw().record();
        // Dropping the rowid column leaves the record laid out as lerPagar's, which is why the
        // field values are read at pos + 1.
        p.lido.remove(0);
        cadaCampo(p.linha, [&](int pos, auto& campo) { doBanco(q.value(pos + 1), campo); });
        out << p;
    }
    return out;
}
} // namespace

QList<PagarLido> lerPagarDoDoc(const QString& doc) { return lerPagarOnde("doc = ?", {doc}); }

QList<PagarLido> lerPagarDoCredor(const QString& codcredorpg, const QDate& data)
{
    const QString dia = ptbr::toIso(data);
    // Only rows whose due date or datahora text equals the day's ISO text match; a datahora
    // carrying a time does not.
    return lerPagarOnde("codcredorpg = ? AND (vencimento = ? OR datahora = ?)", {codcredorpg, dia, dia});
}

bool excluirPagar(qint64 rowid, const QSqlRecord& carregado)
{
    db::Transaction t(DataFile::Main);
    const bool excluiu = excluirPagarNaTransacao(rowid, carregado);
    t.commit();
    return excluiu;
}

bool excluirPagarNaTransacao(qint64 rowid, const QSqlRecord& carregado)
{
    // The stored row is checked against the loaded record before the delete.
    db::confirmUnchanged(DataFile::Main, "pagar", "rowid", rowid, carregado, {}, true);
    db::Query q(DataFile::Main, "DELETE FROM pagar WHERE rowid = ?");
    q.bind(rowid).exec();
    return q.rowsAffected() > 0;
}

std::optional<LinhaPagar> lerPagar(qint64 rowid, QSqlRecord* lido)
{
    db::Query q(DataFile::Main, QString("SELECT %1 FROM pagar WHERE rowid = ?").arg(listaDeColunas()));
    q.bind(rowid).exec();
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.raw().record();
    // `lido` is optional: when given it receives the raw record, which callers compare later to
    // spot changes made elsewhere.
    if (lido) *lido = r;
    return linhaLida(r);
}

LinhaPagar linhaLida(const QSqlRecord& lido)
{
    LinhaPagar l;
    cadaCampo(l, [&](int pos, auto& campo) { doBanco(lido.value(pos), campo); });
    return l;
}

bool existePagarDoTipo(const QString& tipo)
{
    // A valid value means at least one row of that kind exists.
    return db::scalar(DataFile::Main, "SELECT 1 FROM pagar WHERE Tipo = ? LIMIT 1", {tipo}).isValid();
}

bool existePagarComDescricao(const QString& descricao)
{
    return db::scalar(DataFile::Main, "SELECT 1 FROM pagar WHERE descricao = ? LIMIT 1", {descricao}).isValid();
}

std::optional<GrupoDeContas> grupoPorNome(const QString& descricao)
{
    db::Query q(DataFile::Main, "SELECT CODTEXTO, Descricao, tipo, TIPOID, limite, aviso, limitereal FROM contas "
                                "WHERE Descricao = ? ORDER BY rowid");
    q.bind(descricao).exec();
    std::optional<GrupoDeContas> primeiro;
    while (q.next()) {
        const auto texto = [&](int i) {
            const QVariant v = q.value(i);
            // A NULL or empty limit, warning or real limit becomes an invalid QVariant, so callers
            // can tell "not set" from a value.
            return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
        };
        GrupoDeContas g{q.value(0).toString(),
                        q.value(1).toString(),
                        q.value(2).toString(),
                        q.value(3).toString(),
                        texto(4),
                        texto(5),
                        texto(6)};
        // Exactly that text first, then the first equal one ignoring case and accents.
        if (g.descricao == descricao) return g;
        // When no row has exactly that text, the first row the query returned is kept as the
        // answer.
        if (!primeiro) primeiro = g;
    }
    return primeiro;
}

std::optional<QString> tipoIdDoTipo(const QString& tipo)
{
    // Several rows with the kind give the first one stored.
    const QVariant v = db::scalar(DataFile::Main, "SELECT TIPOID FROM tipo WHERE tipo = ? ORDER BY rowid", {tipo});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

std::optional<QString> numeroDoPago(const QString& opcao)
{
    const QVariant v = db::scalar(DataFile::Main, "SELECT numero FROM pago WHERE opcao = ? ORDER BY rowid", {opcao});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

std::optional<QString> valorDaLista(const QString& tabela, const QString& valor)
{
    static const QStringList listas{"dia", "mes", "ano"};
    // The table name is placed into the SQL text, so only these three names are allowed; any other
    // gives empty. Each table has a single column named like itself: "mes" runs SELECT mes FROM
    // mes WHERE mes = ?.
    if (!listas.contains(tabela)) return std::nullopt;
    const QVariant v =
        db::scalar(DataFile::Main, QString("SELECT %1 FROM %1 WHERE %1 = ? ORDER BY rowid").arg(tabela), {valor});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

bool existeLista(const QString& tabela) { return db::isTable(DataFile::Main, tabela); }

std::optional<Subsidiado> subsidiadoPorNome(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT nome, Ficha, c2006 FROM subsidio WHERE nome = ? ORDER BY rowid");
    q.bind(nome).exec();
    std::optional<Subsidiado> primeiro;
    while (q.next()) {
        Subsidiado s{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        // Same choice as grupoPorNome: the exact name wins, else the first row returned.
        if (s.nome == nome) return s;
        if (!primeiro) primeiro = s;
    }
    return primeiro;
}

namespace {
QList<PagedQuery::Column> colunasDaGrade(const QList<GradePagar::Coluna>& colunas)
{
    QList<PagedQuery::Column> c;
    // The grid receives quoted names as its column expressions, while m_campos keeps the bare
    // ones.
    for (const GradePagar::Coluna& x : colunas) c.append({x.titulo, '"' + x.campo + '"'});
    return c;
}
} // namespace

GradePagar::GradePagar(const QList<Coluna>& colunas, QObject* parent)
    : PagedQuery(DataFile::Main, "pagar", "rowid", colunasDaGrade(colunas), kPagina, parent)
{
    for (const Coluna& c : colunas) m_campos << c.campo;
    // Failed page reads are reported through TrataErro rather than thrown back to the screen.
    setOnError([](const Error& e) { TrataErro(e); });
}

void GradePagar::listarTipo(const QString& tipoContem)
{
    setOrder("vencimento", true);
    // The typed text is escaped so that "%" and "_" in it match themselves; the kind only has to
    // contain it.
    query("Tipo LIKE ? ESCAPE '\\'", {'%' + db::likeEscape(tipoContem) + '%'});
}

void GradePagar::listarPeriodo(const QVariant& tipoid, const QDate& de, const QDate& ate)
{
    setOrder("vencimento", false);
    // A null kind lists every kind; both days are included, and comparing ISO texts keeps the
    // order of the dates.
    if (tipoid.isNull()) query("vencimento >= ? AND vencimento <= ?", {ptbr::toIso(de), ptbr::toIso(ate)});
    else query("tipoID = ? AND vencimento >= ? AND vencimento <= ?", {tipoid, ptbr::toIso(de), ptbr::toIso(ate)});
}

std::optional<LinhaPagar> GradePagar::lerDeNovo(int row, QSqlRecord* lido)
{
    QSqlRecord lida;
    auto l = lerPagar(rowidAt(row), &lida);
    if (!l) return std::nullopt;
    const QSqlRecord listada = listedRow(row);
    for (int i = 0; i < listada.count(); ++i)
        if (listada.value(i).toString() != lida.value(listada.fieldName(i)).toString()) {
            reread(row);
            break;
        }
    if (lido) *lido = lida;
    return l;
}

QString GradePagar::texto(int row, const QString& campo) const
{
    const int c =
        int(m_campos.indexOf(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(campo)),
                                                QRegularExpression::CaseInsensitiveOption)));
    return c < 0 ? QString() : shown(c, valueAt(row, c)).toString();
}

QVariant GradePagar::shown(int column, const QVariant& value) const
{
    const QString campo = m_campos.value(column);
    // An unpaid row's stand-ins, the paid flag 0 and the day 01/01/1000, show as nothing (as printed).
    if (campo.compare("pago", Qt::CaseInsensitive) == 0 && value.toString() == "0") return QString();
    if (!ehData(campo)) return value.toString();
    // A date column shows the unpaid day as empty, an ISO date in the boxes' format, and text that
    // names no day as it is stored.
    if (ptbr::isNoDate(value.toString())) return QString();
    const QDate d = ptbr::fromIso(value.toString());
    return d.isValid() ? ptbr::formatDate(d) : value.toString();
}

} // namespace orv::accounts
