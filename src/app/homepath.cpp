// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/homepath.h"

#include <QDir>

// The tilde is expanded only alone or before a separator, so "~x/a" comes back unchanged.
QString ExpandHome(const QString& directory) {
    if (directory == QLatin1String("~"))
        return QDir::homePath();
    const bool slash = directory.startsWith(QLatin1String("~/"));
    // The size test keeps directory[1] in range.
    const bool native = QDir::separator() != u'/' && directory.size() > 1 && directory[0] == u'~' &&
                        directory[1] == QDir::separator();
    // mid(1) keeps the separator.
    if (slash || native)
        return QDir::homePath() + directory.mid(1);
    return directory;
}
