// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/scrollsync.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace {

// Whole lines the list shows; its vertical scroll bar counts lines.
int VisibleLines(const QPlainTextEdit& list) {
    const int line = std::max(1, list.fontMetrics().lineSpacing());
    return std::max(1, list.viewport()->height() / line);
}

} // namespace

TScrollSync::TScrollSync(QPlainTextEdit& edit, QPlainTextEdit& original)
    : QObject(&edit), FEdit(edit), FOriginal(original) {
    connect(FEdit.verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Follow(FEdit, FOriginal); });
    connect(FOriginal.verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Follow(FOriginal, FEdit); });
    // Page Up and Page Down move the view with the scroll bar's signals held
    // back; the view still reports that it moved.
    connect(&FEdit, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy)
            Follow(FEdit, FOriginal);
    });
    connect(&FOriginal, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy)
            Follow(FOriginal, FEdit);
    });
    // The original list may be longer than it was when the edit list scrolled.
    connect(FOriginal.verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { Follow(FEdit, FOriginal); });
    connect(&FEdit, &QPlainTextEdit::cursorPositionChanged, this, &TScrollSync::KeepCaretInView);
}

bool TScrollSync::Active() const {
    return FEdit.isVisible() && FOriginal.isVisible();
}

void TScrollSync::Align() {
    Follow(FEdit, FOriginal);
}

void TScrollSync::Follow(QPlainTextEdit& from, QPlainTextEdit& to) {
    if (FMoving || !Active())
        return;
    FMoving = true;
    to.verticalScrollBar()->setValue(from.verticalScrollBar()->value());
    FMoving = false;
}

void TScrollSync::KeepCaretInView() {
    if (FMoving || !Active())
        return;
    // The edit list has already scrolled the caret into its own view; the
    // original list may show fewer lines (a horizontal scroll bar of its own).
    const int line = FEdit.textCursor().blockNumber();
    const int shown = std::min(VisibleLines(FEdit), VisibleLines(FOriginal));
    int first = FEdit.verticalScrollBar()->value();
    if (line < first)
        first = line;
    else if (line >= first + shown)
        first = line - shown + 1;
    FMoving = true;
    FEdit.verticalScrollBar()->setValue(first);
    FOriginal.verticalScrollBar()->setValue(first);
    FMoving = false;
}
