#include "accounts/pagar.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <cmath>
#include <type_traits>

namespace orv::accounts {
namespace {

// Every field of a row with its position, in order.
template <class L, class F> void cadaCampo(L& l, F&& f)
{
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
    if constexpr (std::is_same_v<T, QDate>) return v.isValid() ? ptbr::toIso(v) : QString("");
    else if constexpr (std::is_same_v<T, QString>) return v.isNull() ? QString("") : v;
    else return v ? QVariant(qint64(*v)) : QVariant(QMetaType::fromType<qint64>());
}

template <class T> void doBanco(const QVariant& v, T& campo)
{
    if constexpr (std::is_same_v<T, QDate>) campo = ptbr::fromIso(v.toString());
    else if constexpr (std::is_same_v<T, QString>) campo = v.toString();
    else if (v.isNull() || v.toString().isEmpty()) campo.reset();
    else campo = typename T::value_type(v.toLongLong());
}

QString listaDeColunas()
{
    QStringList c;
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

PosicoesPagar posicoes(std::initializer_list<std::pair<int, int>> faixas)
{
    PosicoesPagar p;
    for (const auto& [de, ate] : faixas)
        for (int i = de; i <= ate; ++i) p.set(i);
    return p;
}

QString valorDeSaida(double valor) { return "-" + ptbr::formatAmount(std::fabs(valor)); }
QString valorDeEntrada(double valor) { return ptbr::formatAmount(std::fabs(valor)); }

qint64 incluirPagar(const LinhaPagar& linha)
{
    QVariantList valores;
    cadaCampo(linha, [&](int, const auto& campo) { valores << paraBanco(campo); });
    db::Query q(DataFile::Main, QString("INSERT INTO pagar (%1) VALUES (%2)")
                                    .arg(listaDeColunas(), QStringList(kColunasPagar, "?").join(", ")));
    for (const QVariant& v : valores) q.bind(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

bool alterarPagar(qint64 rowid, const LinhaPagar& linha, const PosicoesPagar& quais)
{
    if (quais.none()) return lerPagar(rowid).has_value();
    QStringList sets;
    QVariantList valores;
    cadaCampo(linha, [&](int pos, const auto& campo) {
        if (!quais.test(pos)) return;
        sets << '"' + colunasPagar()[pos] + "\" = ?";
        valores << paraBanco(campo);
    });
    db::Query q(DataFile::Main, QString("UPDATE pagar SET %1 WHERE rowid = ?").arg(sets.join(", ")));
    for (const QVariant& v : valores) q.bind(v);
    q.bind(rowid).exec();
    return q.rowsAffected() > 0;
}

bool excluirPagar(qint64 rowid)
{
    db::Query q(DataFile::Main, "DELETE FROM pagar WHERE rowid = ?");
    q.bind(rowid).exec();
    return q.rowsAffected() > 0;
}

std::optional<LinhaPagar> lerPagar(qint64 rowid)
{
    db::Query q(DataFile::Main, QString("SELECT %1 FROM pagar WHERE rowid = ?").arg(listaDeColunas()));
    q.bind(rowid).exec();
    if (!q.next()) return std::nullopt;
    LinhaPagar l;
    cadaCampo(l, [&](int pos, auto& campo) { doBanco(q.value(pos), campo); });
    return l;
}

bool existePagarDoTipo(const QString& tipo)
{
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
        if (!primeiro) primeiro = g;
    }
    return primeiro;
}

std::optional<QString> tipoIdDoTipo(const QString& tipo)
{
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
    if (!listas.contains(tabela)) return std::nullopt;
    const QVariant v =
        db::scalar(DataFile::Main, QString("SELECT %1 FROM %1 WHERE %1 = ? ORDER BY rowid").arg(tabela), {valor});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

bool existeLista(const QString& tabela) { return db::isTable(DataFile::Main, tabela); }

GradePagar::GradePagar(QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas))
{
}

void GradePagar::reiniciar(QString condicao, QVariantList valores, bool descendente)
{
    beginResetModel();
    m_condicao = std::move(condicao);
    m_valores = std::move(valores);
    m_desc = descendente;
    m_linhas.clear();
    m_fim = false;
    endResetModel();
    fetchMore({});
}

void GradePagar::listarTipo(const QString& tipoContem)
{
    reiniciar("Tipo LIKE ? ESCAPE '\\'", {'%' + db::likeEscape(tipoContem) + '%'}, true);
}

void GradePagar::listarPeriodo(const QVariant& tipoid, const QDate& de, const QDate& ate)
{
    reiniciar("tipoID = ? AND vencimento >= ? AND vencimento <= ?", {tipoid, ptbr::toIso(de), ptbr::toIso(ate)}, false);
}

qint64 GradePagar::rowidAt(int row) const { return m_linhas.value(row).value(0).toLongLong(); }

QString GradePagar::texto(int row, const QString& campo) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas[c].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return data(index(row, c), Qt::DisplayRole).toString();
    return {};
}

int GradePagar::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }
int GradePagar::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_colunas.size()); }

QVariant GradePagar::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const QVariant v = m_linhas.value(index.row()).value(index.column() + 2);
    const QString& campo = m_colunas.value(index.column()).campo;
    if (ehData(campo)) {
        const QDate d = ptbr::fromIso(v.toString());
        return d.isValid() ? ptbr::formatDate(d) : v.toString();
    }
    return v.toString();
}

QVariant GradePagar::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_colunas.size())
        return m_colunas[section].titulo;
    return QAbstractTableModel::headerData(section, o, role);
}

bool GradePagar::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !m_fim; }

void GradePagar::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_fim) return;
    QStringList cols{"rowid", "vencimento"};
    for (const Coluna& c : m_colunas) cols << '"' + c.campo + '"';
    // Keyset paging on (due date, rowid): each page is one short statement, finished at once.
    const char* dir = m_desc ? "DESC" : "ASC";
    QString sql = QString("SELECT %1 FROM pagar WHERE (%2)").arg(cols.join(", "), m_condicao);
    QVariantList valores = m_valores;
    if (!m_linhas.isEmpty()) {
        const QVariantList& ultima = m_linhas.last();
        sql += m_desc ? " AND (vencimento, rowid) < (?, ?)" : " AND (vencimento, rowid) > (?, ?)";
        valores << ultima.value(1).toString() << ultima.value(0);
    }
    sql += QString(" ORDER BY vencimento %1, rowid %1 LIMIT %2").arg(dir).arg(kPagina);
    QList<QVariantList> pagina;
    try {
        db::Query q(DataFile::Main, sql);
        for (const QVariant& v : valores) q.bind(v);
        q.exec();
        while (q.next()) {
            QVariantList linha;
            for (int i = 0; i < cols.size(); ++i) linha << q.value(i);
            pagina << linha;
        }
    } catch (const Error& e) {
        m_fim = true;
        TrataErro(e);
        return;
    }
    m_fim = pagina.size() < kPagina;
    if (pagina.isEmpty()) return;
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + pagina.size() - 1));
    m_linhas += pagina;
    endInsertRows();
}

} // namespace orv::accounts
