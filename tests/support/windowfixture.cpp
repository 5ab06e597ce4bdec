// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowfixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <stdexcept>

// Sets up a window for a test in a temporary current directory with redirected XDG settings. The
// current directory and environment belong to the whole process, so they are changed before the
// window is created. ProblemsOnEveryPage drives a window's controls through both layouts and
// gathers what the given check reports.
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
    // The window is destroyed first, while the directory and variables it was made under still
    // stand.
    form.reset();
    QDir::setCurrent(FPrevious);
    // An unset variable and an empty one both read as an empty array, so the flag tells them
    // apart.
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

QStringList ProblemsOnEveryPage(Ui::TfrmNamorex& ui, const TPageCheck& check) {
    QStringList problems;
    for (bool sideBySide : {false, true}) {
        if (sideBySide)
            ui.miOrigTab->trigger();
        for (QTabWidget* pages : {ui.pcMain, ui.pcActions})
            for (int page = 0; page < pages->count(); ++page) {
                if (!pages->isTabVisible(page))
                    continue;
                pages->setCurrentIndex(page);
                // Delivers pending layout requests now, so the check sees the geometry of the page
                // just shown.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                for (const QString& problem : check(*pages, page)) {
                    const QString where = QString("%1, page %2: %3")
                                              .arg(sideBySide ? "side by side" : "separate",
                                                   pages->tabText(page), problem);
                    if (!problems.contains(where))
                        problems.append(where);
                }
            }
    }
    return problems;
}
