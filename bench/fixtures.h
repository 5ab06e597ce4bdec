// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A directory of empty files named like camera pictures, created in a shuffled
// order so that the directory does not deliver them sorted.
QStringList CreatePictureFiles(const QString& directory, int count);

// A control of the window by its object name; the run stops when the form
// has none of that name and kind (a renamed control would otherwise measure
// nothing).
template <class T> T& WindowControl(QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("The window has no control %s", name);
    return *control;
}
