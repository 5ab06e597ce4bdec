// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/altkeys.h"

#include "app/widgets/windowevents.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>

int AcceleratorKey(const QString& caption) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty())
        return 0;
    // The mnemonic is Alt plus the letter; key() drops the Alt, so the result compares directly
    // with QKeyEvent::key().
    return mnemonic[0].key();
}

namespace {

// Alt alone with a key that can be an accelerator.
int AltKey(const QKeyEvent& event) {
    // The keypad flag is masked out, so Alt with a keypad digit counts as Alt alone.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (held != Qt::AltModifier || event.key() == Qt::Key_Alt)
        return 0;
    // Character keys lie below Key_Escape; Escape, function and arrow keys start there and give 0.
    if (event.key() >= Qt::Key_Space && event.key() < Qt::Key_Escape)
        return event.key();
    return 0;
}

// isVisible() is also false when a parent is hidden, which drops the controls of pages not
// showing.
bool Reachable(const QWidget& widget) {
    return widget.isVisible() && widget.isEnabled();
}

} // namespace

TAltKeys::TAltKeys(QWidget& window, QList<QWidget*> mainButtons)
    : QObject(&window), FWindow(window) {
    // Held as QPointer: a main button destroyed later turns null and simply matches nothing.
    for (QWidget* button : mainButtons)
        FMainButtons.append(button);
    // The keys go to whichever control has the focus: watch them all.
    TWindowEvents::Of(window).Add(*this);
}

// The lower rank wins. Main buttons are tested first, so one that sits on a page still gets 0
// rather than 1.
int TAltKeys::Rank(const QWidget& control) const {
    for (const QPointer<QWidget>& button : FMainButtons)
        if (button == &control)
            return 0;
    if (qobject_cast<const QMenuBar*>(&control))
        return 2;
    // A page of a tab widget sits in its stack; a hidden page never gets here.
    for (const QWidget* up = control.parentWidget(); up && up != &FWindow; up = up->parentWidget())
        if (qobject_cast<const QStackedWidget*>(up))
            return 1;
    return 3;
}

QList<TAltKeys::TCandidate> TAltKeys::Candidates(int key) const {
    QList<TCandidate> found;
    if (!key)
        return found;
    // The rank is stored with the candidate, so the sort below need not walk the parents again.
    const auto add = [&](QWidget* control, int index = -1) {
        found.append({{control, index}, Rank(*control)});
    };
    for (QWidget* widget : FWindow.findChildren<QWidget*>()) {
        // findChildren also returns dialogs and menus owned by the window; these are windows of
        // their own and are skipped.
        if (widget->window() != &FWindow || !Reachable(*widget))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (AcceleratorKey(button->text()) == key)
                add(button);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label only passes the focus on, so it counts only when its buddy can take it.
            if (label->buddy() && Reachable(*label->buddy()) &&
                AcceleratorKey(label->text()) == key)
                add(label);
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            // Each tab is a candidate of its own: two tabs of one bar sharing a letter count as
            // two.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i) &&
                    AcceleratorKey(tabs->tabText(i)) == key)
                    add(tabs, i);
        } else if (auto* menus = qobject_cast<QMenuBar*>(widget)) {
            // The index counts hidden and disabled menus too, because Act looks it up in the same
            // full list.
            const QList<QAction*> actions = menus->actions();
            for (int i = 0; i < actions.size(); ++i)
                if (actions[i]->isVisible() && actions[i]->isEnabled() &&
                    AcceleratorKey(actions[i]->text()) == key)
                    add(menus, i);
        }
    }
    // Stable: within a rank the form's order stays.
    std::stable_sort(found.begin(), found.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.rank < b.rank; });
    // Ranks found as 3, 1, 0, 1 come out as 0, 1, 1, 3, with the two 1s in the order found.
    return found;
}

TAltKeys::TTarget TAltKeys::TargetOf(int key) const {
    const QList<TCandidate> found = Candidates(key);
    return found.isEmpty() ? TTarget{} : found.first().target;
}

int TAltKeys::CandidateCount(int key) const {
    return int(Candidates(key).size());
}

void TAltKeys::Act(const TTarget& target) {
    QWidget* control = target.control;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // animateClick shows the press and clicks a moment later, so the button's handler runs
        // after this call has returned.
        button->animateClick();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        tabs->setCurrentIndex(target.index);
    } else if (auto* menus = qobject_cast<QMenuBar*>(control)) {
        menus->setActiveAction(menus->actions().value(target.index));
    }
}

// A shared letter passes here twice: the shortcut override is claimed without acting, then the key
// press acts. The candidates are gathered afresh both times, so changes to the window's controls
// count at once.
bool TAltKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The watched object may be no widget, or may belong to another window; its keys are left
    // alone.
    if (!widget || widget->window() != &FWindow)
        return false;
    const int key = AltKey(*static_cast<QKeyEvent*>(event));
    // A unique letter is left to Qt's own accelerators.
    if (!key || CandidateCount(key) < 2)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here: the shortcut map would only move the focus. The key then
        // comes back as a key press.
        event->accept();
        return true;
    }
    Act(TargetOf(key));
    return true;
}
