// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class TNameList;

// The edit list and the original list side by side: scrolling either one
// (wheel, keys or scroll bar) scrolls the other to the same first line, and
// the caret's line in the edit list stays in view in the original list too,
// so line i always sits beside line i. Only while both lists are showing.
class TScrollSync : public QObject {
    Q_OBJECT

public:
    TScrollSync(TNameList& edit, TNameList& original);
    // Brings the original list to the edit list's first line.
    void Align();

private:
    bool Active() const;
    void Follow(TNameList& from, TNameList& to);
    void KeepCaretInView();

    TNameList& FEdit;
    TNameList& FOriginal;
    bool FMoving = false;
};
