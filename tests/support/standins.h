#pragma once
#include <QString>
#include <QWidget>

namespace orv::test {

// The main window as other screens see it: it records the status-bar panel they write.
class MainStandIn : public QWidget {
    Q_OBJECT
public:
    QString panel6;
public slots:
    void setPanelText(int panel, const QString& text)
    {
        if (panel == 6) panel6 = text;
    }
};

} // namespace orv::test
