// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard reach of the actions area: Ctrl+Tab and Ctrl+Shift+Tab switch the
// action pages from wherever the focus is in that area, also from the buttons
// beside the pages, which the page control itself never hears.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

void TfrmNamorex::SetUpKeyboard() {
    // Every control of the actions area reports its keys to the window first.
    for (QWidget* widget : ui->paActions->findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus)
            widget->installEventFilter(this);
}

bool TfrmNamorex::ActionPagesKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (!(held & Qt::ControlModifier) || (held & ~(Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    int step = 0;
    if (event->key() == Qt::Key_Tab)
        step = held & Qt::ShiftModifier ? -1 : 1;
    else if (event->key() == Qt::Key_Backtab)
        step = -1;
    else
        return false;

    QWidget* focus = QApplication::focusWidget();
    QTabWidget& pages = *ui->pcActions;
    if (!focus || !ui->paActions->isAncestorOf(focus) || !pages.isVisible() || pages.count() < 2)
        return false;

    // Focus on the page being left moves to the page tabs, so the new page's
    // name is what a screen reader announces and Tab leads into the page.
    if (pages.currentWidget() && pages.currentWidget()->isAncestorOf(focus))
        pages.tabBar()->setFocus(Qt::TabFocusReason);
    pages.setCurrentIndex((pages.currentIndex() + step + pages.count()) % pages.count());
    return true;
}
