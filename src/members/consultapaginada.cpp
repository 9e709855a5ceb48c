#include "members/consultapaginada.h"
#include "common/trataerro.h"
#include "platform/db/database.h"

namespace orv::members {

ConsultaPaginada::ConsultaPaginada(DataFile file, QString table, QString key, QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_file(file), m_table(std::move(table)), m_key(std::move(key)),
      m_colunas(std::move(colunas))
{
}

void ConsultaPaginada::consultar(const QString& condicao, const QVariantList& valores)
{
    beginResetModel();
    m_condicao = condicao;
    m_valores = valores;
    m_linhas.clear();
    m_ultima = {};
    m_fim = false;
    endResetModel();
    fetchMore({});
}

int ConsultaPaginada::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }
int ConsultaPaginada::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ConsultaPaginada::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return m_linhas.value(index.row()).value(index.column() + 1);
}

QVariant ConsultaPaginada::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_colunas.size())
        return m_colunas[section].titulo;
    return QAbstractTableModel::headerData(section, o, role);
}

bool ConsultaPaginada::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !m_fim; }

void ConsultaPaginada::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_fim) return;
    QStringList cols{'"' + m_key + '"'};
    for (const Coluna& c : m_colunas) cols << c.expressao;
    QString sql = QString("SELECT %1 FROM \"%2\" WHERE (%3)").arg(cols.join(", "), m_table, m_condicao);
    if (m_ultima.isValid()) sql += QString(" AND \"%1\" > ?").arg(m_key);
    sql += QString(" ORDER BY \"%1\" LIMIT %2").arg(m_key).arg(kPagina);
    QList<QVariantList> pagina;
    try {
        db::Query q(m_file, sql);
        for (const QVariant& v : m_valores) q.bind(v);
        if (m_ultima.isValid()) q.bind(m_ultima);
        q.exec();
        while (q.next()) {
            QVariantList linha;
            for (int i = 0; i <= m_colunas.size(); ++i) linha << q.value(i);
            pagina << linha;
        }
    } catch (const Error& e) {
        // The grid reads on its own as it scrolls: an error ends it there and is reported.
        m_fim = true;
        TrataErro(e);
        return;
    }
    m_fim = pagina.size() < kPagina;
    if (pagina.isEmpty()) return;
    m_ultima = pagina.last().first();
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + pagina.size() - 1));
    m_linhas += pagina;
    endInsertRows();
}

} // namespace orv::members
