#include "income/recibosconsulta.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include <QTimer>
#include <algorithm>

namespace orv::income {

namespace {
const QStringList kTitulos = {"", "RECIBO", "NOME", "DATA", "REFERENTE", "VALOR"};
const char* const kColunas = "\"Sistema\", '', \"Sistema\", \"nome\", \"VENCIMENTO\", \"referente\", \"Text1\"";
// The names whose folded form begins with the folded text (what LIKE 'text%' selects): one range of
// the index on the folded name, closed by a character no name holds.
const char* const kNaFaixa =
    "sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND sort_key(nome) < sort_key(CAST(? AS TEXT))";
// The same range for SQLite's planner walking the receipts in number order ("+" keeps it off the
// name index): a beginning many names share finds a page's receipts at once that way.
const char* const kPercorrendo =
    "+sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND +sort_key(nome) < sort_key(CAST(? AS TEXT))";
} // namespace

GradeRecibos::GradeRecibos(QObject* parent) : QAbstractTableModel(parent) {}

void GradeRecibos::listar(const QString& inicioDoNome)
{
    beginResetModel();
    m_paginas.clear();
    m_total = 0;
    if (inicioDoNome.isEmpty()) {
        m_condicao = m_percorre = "nome IS NOT NULL";
        m_valores.clear();
    } else {
        m_condicao = m_percorre = kNaFaixa;
        m_valores = {inicioDoNome, inicioDoNome + QString::fromUcs4(U"\U0010FFFF", 1)};
    }
    Guarded([&] {
        m_total = db::scalar(DataFile::Main, "SELECT count(*) FROM Recibos WHERE " + m_condicao, m_valores).toInt();
    });
    // SQLite's planner needs the hint; the server's keys come from the index on the folded name and
    // the number, whatever their count.
    if (!inicioDoNome.isEmpty() && m_total >= kMuitosNomes && db::engine() == db::Engine::Sqlite)
        m_percorre = kPercorrendo;
    endResetModel();
}

int GradeRecibos::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_total; }
int GradeRecibos::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(kTitulos.size()); }

QVariant GradeRecibos::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kTitulos.size())
        return kTitulos[section];
    return QAbstractTableModel::headerData(section, o, role);
}

QVariant GradeRecibos::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_total) return {};
    const QVariant value = linha(index.row()).value(index.column() + 1);
    if (index.column() != 5 || value.isNull()) return value;
    bool ok = false;
    const double v = ptbr::parseAmount(value.toString(), &ok);
    return ok ? ptbr::formatAmount(v) : value;
}

const GradeRecibos::Linha& GradeRecibos::linha(int row) const
{
    const int pagina = row / kPagina;
    auto it = m_paginas.constFind(pagina);
    if (it == m_paginas.cend()) it = m_paginas.insert(pagina, ler(pagina));
    static const Linha vazia;
    return row % kPagina < it->size() ? it->at(row % kPagina) : vazia;
}

QList<GradeRecibos::Linha> GradeRecibos::ler(int pagina) const
{
    const int primeira = pagina * kPagina;
    const int quantas = std::min(kPagina, m_total - primeira);
    if (quantas <= 0) return {};
    const auto chave = [this](int p, bool ultima) {
        const auto it = m_paginas.constFind(p);
        return it == m_paginas.cend() || it->isEmpty() ? QVariant() : (ultima ? it->last() : it->first()).value(0);
    };
    // Where the page starts: after the page above it, before the page below it, at either end, or,
    // dropped in the middle, counted from the nearer end.
    QString condicao = m_percorre, depoisDe;
    QVariantList valores = m_valores;
    bool crescente = false;
    int pular = 0;
    if (const QVariant acima = chave(pagina - 1, true); acima.isValid()) {
        depoisDe = " AND \"Sistema\" < ?";
        valores << acima;
    } else if (const QVariant abaixo = chave(pagina + 1, false); abaixo.isValid()) {
        depoisDe = " AND \"Sistema\" > ?";
        valores << abaixo;
        crescente = true;
    } else if (primeira + quantas == m_total && pagina > 0) {
        crescente = true;
    } else if (pagina > 0) {
        crescente = m_total - (primeira + quantas) < primeira;
        pular = crescente ? m_total - (primeira + quantas) : primeira;
        condicao = m_condicao; // counted: SQLite reads the range and sorts it
    }
    const QString ordem = QString(" ORDER BY \"Sistema\"%1 LIMIT %2%3")
                              .arg(crescente ? "" : " DESC")
                              .arg(quantas)
                              .arg(pular ? QString(" OFFSET %1").arg(pular) : QString());
    // On the server the page's numbers come first from the index on the folded name and the number
    // (no receipt read for them), then their receipts.
    const bool chavesPrimeiro = db::engine() == db::Engine::Postgres && !m_valores.isEmpty();
    const QString sql =
        chavesPrimeiro
            ? QString("SELECT %1 FROM Recibos WHERE \"Sistema\" IN (SELECT \"Sistema\" FROM Recibos WHERE (%2)%3%4) "
                      "ORDER BY \"Sistema\"%5")
                  .arg(kColunas, condicao, depoisDe, ordem, crescente ? "" : " DESC")
            : QString("SELECT %1 FROM Recibos WHERE (%2)%3%4").arg(kColunas, condicao, depoisDe, ordem);
    QList<Linha> linhas;
    try {
        db::Query q(DataFile::Main, sql);
        for (const QVariant& v : valores) q.bind(v);
        q.exec();
        while (q.next()) {
            Linha l;
            for (int i = 0; i < 7; ++i) l << q.value(i);
            linhas << l;
        }
        q.raw().finish();
    } catch (const Error& e) {
        // Asked while the grid paints: said once it has painted. The page stays blank.
        QTimer::singleShot(0, [e] { TrataErro(e); });
        linhas.clear();
    }
    if (crescente) std::reverse(linhas.begin(), linhas.end());
    // Receipts deleted meanwhile leave their places blank.
    while (linhas.size() < quantas) linhas << Linha(7);
    return linhas;
}

qint64 ultimoRecibo()
{
    const QVariant v = db::scalar(DataFile::Main, "SELECT MAX(Sistema) FROM Recibos");
    return v.isNull() ? 1 : v.toLongLong();
}

QString moeda(double valor) { return "R$ " + ptbr::formatAmount(valor); }

QList<ResumoVale> resumoDosVales(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT nome, SomaDetext1 FROM RecibosValeConsulta WHERE nome = ? ORDER BY nome");
    q.bind(nome).exec();
    QList<ResumoVale> out;
    while (q.next()) out.append({q.value(0).toString(), moeda(q.value(1).toDouble())});
    return out;
}

QList<Vale> valesDe(const QString& nome)
{
    db::Query q(DataFile::Main, "SELECT vencimento, referente, text1 FROM RecibosVale WHERE nome = ? ORDER BY rowid");
    q.bind(nome).exec();
    QList<Vale> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), moeda(ptbr::parseAmount(q.value(2).toString()))});
    return out;
}

} // namespace orv::income
