// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inilocation.h"

#include <QDir>
#include <QFileInfo>

// Picks the settings file's path and makes its folder; ChooseSettingsPath looks at the disk only
// for the portable file, and the path it returns otherwise need not exist.
QString ChooseSettingsPath(const QString& currentDirectory, const QString& xdgConfigHome,
                           const QString& homeDirectory) {
    const QString portable = QDir(currentDirectory).absoluteFilePath(SettingsFileName);
    if (QFileInfo(portable).isFile())
        return portable;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules ask.
    const QString configHome = QDir::isAbsolutePath(xdgConfigHome)
                                   ? xdgConfigHome
                                   : QDir(homeDirectory).filePath(QStringLiteral(".config"));
    // Cleaning drops the doubled slash that a configuration folder ending in "/" would leave.
    return QDir::cleanPath(configHome + QStringLiteral("/namorex/") + SettingsFileName);
}

QString SettingsFilePath() {
    return ChooseSettingsPath(QDir::currentPath(), qEnvironmentVariable("XDG_CONFIG_HOME"),
                              QDir::homePath());
}

// A plain file standing where a folder is needed makes mkpath fail, which gives false.
bool MakeSettingsFolder(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}
