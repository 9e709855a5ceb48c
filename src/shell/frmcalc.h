#pragma once
#include "platform/ui/screen.h"
#include <QDate>

class QPushButton;

namespace orv {

// Elapsed time counted in calendar boundaries, as the date difference of days, months and years.
struct TempoDecorrido {
    qint64 dias = 0;
    int meses = 0;
    int anos = 0;
};
TempoDecorrido contarTempo(const QDate& de, const QDate& ate);

// The calculator: how long ago a date was, and a countdown to a typed date.
class FrmCalc : public Screen {
    Q_OBJECT
public:
    FrmCalc();
    bool validar();  // leaving text1
    void calcular(); // Command3 "CALCULAR AGORA"
    void contagem(); // Command1
    // Tests fix the day; an invalid date means the clock's.
    void setHoje(const QDate& d) { m_hoje = d; }

    MaskedBox* text1;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QDate hoje() const { return m_hoje.isValid() ? m_hoje : QDate::currentDate(); }
    QDate m_inicio; // the accepted start date
    QDate m_hoje;
};

} // namespace orv
