// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <stdexcept>

TWindowFixture::TWindowFixture()
    : FPrevious(QDir::currentPath()), FPreviousConfigHome(qgetenv("XDG_CONFIG_HOME")),
      FHadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    if (!FHome.isValid() || !QDir::setCurrent(FHome.path()))
        throw std::runtime_error("cannot make a current directory for the window");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FHome.filePath("config")));
    // The rename journal goes there too, never to the user's state directory.
    qputenv("XDG_STATE_HOME", FHome.path().toUtf8());
    form = std::make_unique<TfrmNamorex>(&dialogs);
}

TWindowFixture::~TWindowFixture() {
    form.reset();
    QDir::setCurrent(FPrevious);
    if (FHadConfigHome)
        qputenv("XDG_CONFIG_HOME", FPreviousConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

bool TWindowFixture::showActive() {
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}
