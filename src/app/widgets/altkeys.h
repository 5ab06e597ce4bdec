// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

// Alt+letter acts on the control whose caption underlines the letter: it
// presses a button, toggles a check box, selects a radio button, focuses the
// field of a label, switches to a tab or opens a menu. Qt does this itself
// while a letter is unique; where several visible controls share one, Qt only
// moves the focus among them. Then the letter goes to one control, in this
// order: the main buttons, the controls of the showing pages, the menu bar,
// the window's other controls; within one of these the first in the form.
// Controls added later take part without being named here.
class TAltKeys : public QObject {
    Q_OBJECT

public:
    // Watches the keys of every control of the window.
    TAltKeys(QWidget& window, QList<QWidget*> mainButtons);

    // What Alt+key acts on in the window as it shows now: a button, check box,
    // radio button, label, tab bar or menu bar; nothing when no visible,
    // enabled control has the letter.
    struct TTarget {
        QWidget* control = nullptr;
        int index = -1; // the tab or menu in a tab bar or menu bar
    };
    TTarget TargetOf(int key) const;
    // How many visible, enabled controls have the letter.
    int CandidateCount(int key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCandidate {
        TTarget target;
        int rank;
    };
    QList<TCandidate> Candidates(int key) const;
    int Rank(const QWidget& control) const;
    static void Act(const TTarget& target);

    QWidget& FWindow;
    QList<QPointer<QWidget>> FMainButtons;
};

// The letter key of a caption's accelerator ("Re&move" gives Qt::Key_M), 0 when
// the caption has none.
int AcceleratorKey(const QString& caption);
