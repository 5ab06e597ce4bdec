// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// Where the program's translations (namorex_<language>.qm) are installed:
// share/namorex/translations beside the bin folder of the program. The build
// tree has the same layout, so a built program finds them too.
QString TranslationsDirectory();

// Installs into app the program's translation for the locale's languages, and
// Qt's own (its standard buttons and dialogs) where the system has it. The
// translators live as long as app. Returns false when the program has no
// translation for the locale (English, the source language, then shows).
bool InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale(),
                         const QString& directory = TranslationsDirectory());
