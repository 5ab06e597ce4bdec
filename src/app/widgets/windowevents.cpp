// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/windowevents.h"

#include <QApplication>
#include <QWidget>

namespace {

QString EventsName() {
    return QStringLiteral("namorexWindowEvents");
}

} // namespace

TWindowEvents::TWindowEvents(QWidget& window) : QObject(&window), FWindow(window) {
    setObjectName(EventsName());
    qApp->installEventFilter(this);
}

TWindowEvents& TWindowEvents::Of(QWidget& window) {
    // The name set in the constructor is what this lookup finds. Looking at direct children only
    // keeps a window nested below this one, such as a child dialog, from lending its own object.
    if (auto* events = window.findChild<TWindowEvents*>(EventsName(), Qt::FindDirectChildrenOnly))
        return *events;
    return *new TWindowEvents(window);
}

void TWindowEvents::Add(QObject& filter) {
    // Adding a filter again moves it to the end, so it is heard first and never twice.
    Remove(filter);
    FFilters.append(&filter);
}

void TWindowEvents::Remove(QObject& filter) {
    // Entries whose object was destroyed read as null and go too.
    FFilters.removeIf([&](const QPointer<QObject>& added) { return !added || added == &filter; });
}

bool TWindowEvents::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &FWindow)
        return false;
    // A filter may add or remove filters while it runs: walk a copy.
    const QList<QPointer<QObject>> filters = FFilters;
    // A filter destroyed during the walk reads as null and is skipped; one merely removed still
    // hears this event.
    for (auto it = filters.crbegin(); it != filters.crend(); ++it)
        if (QObject* filter = *it; filter && filter->eventFilter(watched, event))
            return true;
    return false;
}
