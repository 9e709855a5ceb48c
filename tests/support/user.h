#pragma once
#include <QApplication>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace orv::test {

// Where each control the user sees lies in its window.
inline QHash<QWidget*, QRect> placesOf(QWidget* window)
{
    QHash<QWidget*, QRect> places;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window))
            places.insert(w, QRect(w->mapTo(window, QPoint()), w->size()));
    return places;
}

// The controls, still on view, that moved or changed size since `before` (named, or by class).
inline QStringList movedSince(QWidget* window, const QHash<QWidget*, QRect>& before)
{
    QStringList moved;
    const QHash<QWidget*, QRect> now = placesOf(window);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (now.contains(it.key()) && now.value(it.key()) != it.value())
            moved << (it.key()->objectName().isEmpty() ? it.key()->metaObject()->className() : it.key()->objectName());
    moved.sort();
    return moved;
}

} // namespace orv::test
