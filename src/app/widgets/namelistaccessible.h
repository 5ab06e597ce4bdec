// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class TNameList;

// What a screen reader reads from a name list: its accessible name, its text,
// the caret and the selection, read from the list when asked (never a copy
// that waits for the next paint), with offsets in UTF-16 units as in every Qt
// text box.
class TNameListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TNameListAccessible(TNameList* list);
    // Makes the name lists use this interface; once is enough.
    static void Install();
    // The offset a screen reader knows for a position in the list's buffer.
    static int OffsetOf(const TNameList& list, long position);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    // The list, with its index of offsets made if it had none yet.
    static const TNameList& Indexed(const TNameList& list);
    TNameList& List() const;
    long PositionOf(int offset) const;
    // The unit of text around the offset: its start and end offsets.
    void Bounds(int offset, QAccessible::TextBoundaryType boundaryType, int* start, int* end) const;
};
