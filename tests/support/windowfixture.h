// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/tfrmnamorex.h"
#include "support/dialogrecorder.h"
#include "ui_tfrmnamorex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The real window wired to a dialog recorder, in a fresh current directory of
// its own with XDG_CONFIG_HOME pointing into it, so a settings file left by
// another test is never read and none is left behind (nor in the user's own
// configuration folder); the state directory (the rename journal) is there as
// well. Make one per test function.
class TWindowFixture {
public:
    TWindowFixture();
    ~TWindowFixture();
    TWindowFixture(const TWindowFixture&) = delete;
    TWindowFixture& operator=(const TWindowFixture&) = delete;

    // Shows the window and waits until it is active (needed for focus changes).
    bool showActive();

    TDialogRecorder dialogs;
    std::unique_ptr<TfrmNamorex> form;
    Ui::TfrmNamorex& ui() { return controlsOf(*form); }
    // The controls of any window, also one made outside a fixture.
    static Ui::TfrmNamorex& controlsOf(TfrmNamorex& window) { return *window.ui; }

private:
    QTemporaryDir FHome;
    QString FPrevious;
    QByteArray FPreviousConfigHome;
    bool FHadConfigHome = false;
};

// Shows every visible page of both tab sets (the main pages and the action
// pages), first with the original names on a page of their own, then side by
// side, and gathers what `check` finds on each, every problem once and named
// by its layout and page. Leaves the window side by side.
using TPageCheck = std::function<QStringList(QTabWidget& pages, int page)>;
QStringList ProblemsOnEveryPage(Ui::TfrmNamorex& ui, const TPageCheck& check);
