// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/scrollsync.h"

#include "app/widgets/namelist.h"

#include <QScrollBar>
#include <algorithm>

TScrollSync::TScrollSync(TNameList& edit, TNameList& original)
    : QObject(&edit), FEdit(edit), FOriginal(original) {
    connect(&FEdit, &TNameList::scrolled, this, [this] { Follow(FEdit, FOriginal); });
    connect(&FOriginal, &TNameList::scrolled, this, [this] { Follow(FOriginal, FEdit); });
    // The original list may be longer than it was when the edit list scrolled.
    connect(FOriginal.verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { Follow(FEdit, FOriginal); });
    connect(&FEdit, &TNameList::caretMoved, this, &TScrollSync::KeepCaretInView);
}

bool TScrollSync::Active() const {
    return FEdit.isVisible() && FOriginal.isVisible();
}

void TScrollSync::Align() {
    Follow(FEdit, FOriginal);
}

void TScrollSync::Follow(TNameList& from, TNameList& to) {
    if (FMoving || !Active())
        return;
    FMoving = true;
    to.setFirstVisibleLine(from.firstVisibleLine());
    FMoving = false;
}

void TScrollSync::KeepCaretInView() {
    if (FMoving || !Active())
        return;
    // The edit list has already scrolled the caret into its own view; the
    // original list may show fewer lines (a horizontal scroll bar of its own).
    const int line = FEdit.caretLine();
    const int shown = std::min(FEdit.linesOnScreen(), FOriginal.linesOnScreen());
    int first = FEdit.firstVisibleLine();
    if (line < first)
        first = line;
    else if (line >= first + shown)
        first = line - shown + 1;
    FMoving = true;
    FEdit.setFirstVisibleLine(first);
    FOriginal.setFirstVisibleLine(first);
    FMoving = false;
}
