// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString TranslationsDirectory() {
    // Needs the application object to exist. cleanPath folds the "..": a program in /opt/bin gives
    // /opt/share/namorex/translations.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/namorex/translations"));
}

bool InstallTranslations(QCoreApplication& app, const QLocale& locale, const QString& directory) {
    // The application owns a translator that loads; one that fails is deleted at once.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    // Installed after Qt's translator, so it is searched first.
    auto* own = new QTranslator(&app);
    if (!own->load(locale, QStringLiteral("namorex"), QStringLiteral("_"), directory)) {
        delete own;
        return false;
    }
    return QCoreApplication::installTranslator(own);
}
