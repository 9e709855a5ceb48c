#pragma once
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace orv {

// The stand-ins a save puts into the boxes the user left empty ("." or "0"): they show in the
// boxes and are stored with the row. A save that stores nothing takes them back, each box that
// still holds its stand-in emptied again, so the form stays as the user left it. Going out of
// scope takes them back too, unless the save kept them.
class StandIns {
public:
    StandIns() = default;
    ~StandIns() { takeBack(); }
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    // Each of the boxes that is empty receives the text.
    void fill(QWidget* box, const QString& text);
    void fill(std::initializer_list<QWidget*> boxes, const QString& text);
    // Empties again the boxes that still hold the stand-in put there.
    void takeBack();
    // The row is stored: the stand-ins stay in the boxes.
    void keep() { m_put.clear(); }

private:
    QList<QPair<QPointer<QWidget>, QString>> m_put;
};

} // namespace orv
