#pragma once
#include "credentials/cartoes.h"
#include "platform/ui/screen.h"
#include <QHash>
#include <QList>
#include <QSqlRecord>

class QLabel;
class QToolButton;

namespace orv {

// A layout screen of the credential cards: the boxes of one row of a layout table, five groups
// "01" to "05" (one per position set), and the record navigator Data1 over the table's rows.
// The shown row is stored when the user moves to another row or closes the screen; a value the
// table refuses is reported and the typed text stays. A row another workstation changed since it was
// shown is not overwritten: that is reported and the row shows as it is now. The sheets read the boxes as
// they stand.
class FrmConfig : public Screen {
    Q_OBJECT
public:
    explicit FrmConfig(const credenciais::Posicoes& posicoes);

    // Data1's arrows: the first, previous, next and last row. Each stores the shown row first;
    // false when it was refused (the screen stays on that row).
    bool primeiro();
    bool anterior();
    bool proximo();
    bool ultimo();
    // Stores the shown row when a box was changed since it was shown.
    bool gravar();
    // The rowid of the shown row; 0 when the table has none.
    qint64 linhaMostrada() const;
    QLineEdit* caixa(const QString& campo) const { return m_caixas.value(campo.toLower()); }

    QWidget* Data1;

protected:
    void load() override;
    // An edit the table refuses keeps the screen open with the typed text, the program too.
    bool mayClose() override { return gravar(); }
    // The program's end with no way back: the positions the table takes are stored, those it refuses named.
    QStringList storeWithoutAsking() override;

private:
    bool irPara(int indice);
    void mostrar();
    void recarregar();
    const credenciais::Posicoes& m_posicoes;
    QStringList m_campos;
    QHash<QString, QLineEdit*> m_caixas; // by field, lower case
    QList<qint64> m_linhas;
    int m_atual = -1;
    QHash<QString, QString> m_mostrado; // the texts as the row was shown
    QSqlRecord m_lida;                  // its stored values then
};

} // namespace orv
