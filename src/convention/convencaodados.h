#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// What the convention screens read besides their register: ranks, statuses and the head office.
namespace orv::convention {

struct Cargo {
    QString registro;
    QString cod;
};
// The rank of one row of `registro`; 3021 (no current record) when it is gone.
Cargo cargoDaLinha(const QVariant& rowid);
// The code of the status of one row of `status`; 3021 when it is gone.
QString statusDaLinha(const QVariant& rowid);

// The head-office church, box by box in the order the double-click writes it. City, state and
// region are fixed; address, area code, district, president, telephone and postal code are
// installation settings (torvesan_matriz_endereco, _ddd, _bairro, _presidente, _telefone, _cep;
// empty until set).
QList<QPair<QString, QString>> matriz();

} // namespace orv::convention
