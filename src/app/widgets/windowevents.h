// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The one filter a window puts on the application. Boxes and lists take keys,
// clicks and drops before the window would hear them, so the pieces that act
// on the whole window (Alt keys, folder drops, the guard of long work) hear
// the events of the window's widgets here instead, the latest added first, as
// Qt orders its own filters. Events of other windows (a dialog, a menu that
// popped up) pass by.
class TWindowEvents : public QObject {
    Q_OBJECT

public:
    // The window's own, made on first use; it lives as long as the window.
    static TWindowEvents& Of(QWidget& window);

    // The filter's eventFilter hears the window's events until it is removed
    // or destroyed; true from it ends the event.
    void Add(QObject& filter);
    void Remove(QObject& filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TWindowEvents(QWidget& window);

    QWidget& FWindow;
    QList<QPointer<QObject>> FFilters; // in the order added
};
