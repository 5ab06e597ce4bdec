#include "support/windowfixture.h"

#include <QDir>
#include <QtTest>
#include <stdexcept>

TWindowFixture::TWindowFixture() : FPrevious(QDir::currentPath()) {
    if (!FHome.isValid() || !QDir::setCurrent(FHome.path()))
        throw std::runtime_error("cannot make a current directory for the window");
    // The rename journal goes there too, never to the user's state directory.
    qputenv("XDG_STATE_HOME", FHome.path().toUtf8());
    form = std::make_unique<TfrmNamorex>(&dialogs);
}

TWindowFixture::~TWindowFixture() {
    form.reset();
    QDir::setCurrent(FPrevious);
}

bool TWindowFixture::showActive() {
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}
