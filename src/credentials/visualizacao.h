#pragma once
#include "credentials/cartoes.h"
#include <QImage>
#include <QWidget>

namespace orv {

// The cards of a sheet on screen, drawn where the printer would put them on an A4 page, so the
// positions can be checked without card stock.
class VisualizacaoCartoes : public QWidget {
    Q_OBJECT
public:
    VisualizacaoCartoes(const QList<credenciais::Item>& itens, QWidget* parent);
    const QList<credenciais::Item>& itens() const { return m_itens; }
    // The page as drawn, at the given resolution.
    QImage pagina(double dpi) const;

private:
    QList<credenciais::Item> m_itens;
};

} // namespace orv
