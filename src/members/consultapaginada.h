#pragma once
#include "platform/os/legacypaths.h"
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace orv::members {

// The rows of a query on one table, in the order of a whole-number key, read a page at a time
// as a grid scrolls. Each page is a statement of its own that is finished at once, so a grid
// left open holds no read on the data file while other workstations write.
class ConsultaPaginada : public QAbstractTableModel {
public:
    struct Coluna {
        QString titulo;
        QString expressao; // SQL of the column, from code
    };
    ConsultaPaginada(DataFile file, QString table, QString key, QList<Coluna> colunas, QObject* parent = nullptr);
    // Reads the first page of the rows that match the condition (SQL from code, values bound);
    // errors go to the error reporter.
    void consultar(const QString& condicao, const QVariantList& valores);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int kPagina = 256;

private:
    DataFile m_file;
    QString m_table, m_key;
    QList<Coluna> m_colunas;
    QString m_condicao;
    QVariantList m_valores;
    QList<QVariantList> m_linhas;
    QVariant m_ultima; // key of the last row read
    bool m_fim = true;
};

} // namespace orv::members
