// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/namelistaccessible.h"

#include "app/widgets/namelist.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

using Base = QsciScintillaBase;

// Answers a screen reader's questions about a name list by sending messages to the editor, so
// nothing is cached here. The buffer is UTF-8 and counted in bytes, while Qt's accessibility
// counts UTF-16 units; OffsetOf and PositionOf are the two directions between them, and both have
// Indexed make sure of the line index first. Reading text turns offsets into positions and decodes
// the bytes between them. The queries before, at and after an offset share Bounds, which finds the
// unit of text around it.
long Send(const TNameList& list, unsigned int message, unsigned long wParam = 0, long lParam = 0) {
    return list.SendScintilla(message, wParam, lParam);
}

// Qt asks with the object's class name and then with those of its base classes; null lets it go on
// looking. Qt takes ownership of the interface returned.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TNameList"))
        if (auto* list = qobject_cast<TNameList*>(object))
            return new TNameListAccessible(list);
    return nullptr;
}

} // namespace

TNameListAccessible::TNameListAccessible(TNameList* list)
    : QAccessibleWidget(list, QAccessible::EditableText) {}

// Scintilla counts the allocations of an index, so testing the bit first keeps repeated questions
// from raising that count.
const TNameList& TNameListAccessible::Indexed(const TNameList& list) {
    // An index of UTF-16 offsets per line, kept by the list's document from
    // the first question on: offsets are found without a walk over the text.
    // Made only when asked for, as every edit then pays for keeping it: a
    // window nobody reads aloud lists its names without it.
    if (!(Send(list, Base::SCI_GETLINECHARACTERINDEX) & Base::SC_LINECHARACTERINDEX_UTF16))
        Send(list, Base::SCI_ALLOCATELINECHARACTERINDEX, Base::SC_LINECHARACTERINDEX_UTF16);
    return list;
}

void TNameListAccessible::Install() {
    // A static local is initialised once, so further calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The cast holds because the constructor takes nothing but a TNameList.
TNameList& TNameListAccessible::List() const {
    return *static_cast<TNameList*>(widget());
}

// Adds the units between the line's start and the position to the line's own offset, so one line
// at most is walked. With "aé" on the first line and "😀b" on the second, position 8 (after the
// emoji) is on the line that starts at byte 4 and offset 3; the emoji is two units, which gives 5.
int TNameListAccessible::OffsetOf(const TNameList& unindexed, long position) {
    const TNameList& list = Indexed(unindexed);
    const auto line = static_cast<unsigned long>(
        Send(list, Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max(0L, position))));
    const long lineStart = Send(list, Base::SCI_POSITIONFROMLINE, line);
    const long lineOffset =
        Send(list, Base::SCI_INDEXPOSITIONFROMLINE, line, Base::SC_LINECHARACTERINDEX_UTF16);
    return int(lineOffset + Send(list, Base::SCI_COUNTCODEUNITS,
                                 static_cast<unsigned long>(lineStart), position));
}

// The way back from OffsetOf: in the same text, offset 5 finds the line at offset 3 and byte 4,
// then steps two units on to byte 8. Offsets out of range land on the nearest end of the text.
long TNameListAccessible::PositionOf(int offset) const {
    const TNameList& list = Indexed(List());
    offset = std::clamp(offset, 0, characterCount());
    const auto line = static_cast<unsigned long>(Send(list, Base::SCI_LINEFROMINDEXPOSITION,
                                                      static_cast<unsigned long>(offset),
                                                      Base::SC_LINECHARACTERINDEX_UTF16));
    const long lineStart = Send(list, Base::SCI_POSITIONFROMLINE, line);
    const long lineOffset =
        Send(list, Base::SCI_INDEXPOSITIONFROMLINE, line, Base::SC_LINECHARACTERINDEX_UTF16);
    if (offset == lineOffset)
        return lineStart;
    return Send(list, Base::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                offset - lineOffset);
}

void* TNameListAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text interface is a second base class, so its pointer must be adjusted by the cast
    // before the type is lost in void*.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TNameListAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = List().isReadOnly();
    state.editable = !state.readOnly;
    return state;
}

QString TNameListAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return List().toPlainText();
    return QAccessibleWidget::text(type);
}

// Start is never after end, whichever side the caret is on. With no selection, or an index other
// than 0, both are 0.
void TNameListAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = OffsetOf(List(), Send(List(), Base::SCI_GETSELECTIONSTART));
    *endOffset = OffsetOf(List(), Send(List(), Base::SCI_GETSELECTIONEND));
}

int TNameListAccessible::selectionCount() const {
    return Send(List(), Base::SCI_GETSELECTIONSTART) != Send(List(), Base::SCI_GETSELECTIONEND) ? 1
                                                                                                : 0;
}

// The list offers one selection at most, so adding one replaces the current one.
void TNameListAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TNameListAccessible::removeSelection(int selectionIndex) {
    // Collapses the selection onto the caret, which stays where it is.
    if (selectionIndex == 0)
        Send(List(), Base::SCI_SETEMPTYSELECTION,
             static_cast<unsigned long>(Send(List(), Base::SCI_GETCURRENTPOS)));
}

void TNameListAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // The anchor goes to the start offset and the caret to the end offset. PositionOf never passes
    // on a negative offset, so the special meaning SCI_SETSEL gives to negative positions does not
    // arise.
    if (selectionIndex == 0)
        Send(List(), Base::SCI_SETSEL, static_cast<unsigned long>(PositionOf(startOffset)),
             PositionOf(endOffset));
}

int TNameListAccessible::cursorPosition() const {
    return OffsetOf(List(), Send(List(), Base::SCI_GETCURRENTPOS));
}

void TNameListAccessible::setCursorPosition(int position) {
    Send(List(), Base::SCI_GOTOPOS, static_cast<unsigned long>(PositionOf(position)));
}

QString TNameListAccessible::text(int startOffset, int endOffset) const {
    const long start = PositionOf(startOffset);
    const long end = PositionOf(endOffset);
    if (end <= start)
        return {};
    // Scintilla makes the range contiguous for this pointer, which holds only until the next
    // change or call that moves the buffer; the text is therefore copied out at once.
    const char* bytes = reinterpret_cast<const char*>(
        Send(List(), Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return QString::fromUtf8(bytes, qsizetype(end - start));
}

void TNameListAccessible::Bounds(int offset, QAccessible::TextBoundaryType boundaryType, int* start,
                                 int* end) const {
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    if (boundaryType == QAccessible::NoBoundary) {
        *start = 0;
        *end = count;
        return;
    }
    // Every other unit lies within a line: the line, with its break.
    const TNameList& list = Indexed(List());
    const auto line = static_cast<unsigned long>(Send(list, Base::SCI_LINEFROMINDEXPOSITION,
                                                      static_cast<unsigned long>(offset),
                                                      Base::SC_LINECHARACTERINDEX_UTF16));
    const int lineStart =
        int(Send(list, Base::SCI_INDEXPOSITIONFROMLINE, line, Base::SC_LINECHARACTERINDEX_UTF16));
    // The last line has no following line whose start could mark its end, so it ends with the
    // text.
    const int lineEnd = line + 1 < static_cast<unsigned long>(Send(list, Base::SCI_GETLINECOUNT))
                            ? int(Send(list, Base::SCI_INDEXPOSITIONFROMLINE, line + 1,
                                       Base::SC_LINECHARACTERINDEX_UTF16))
                            : count;
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary) {
        *start = lineStart;
        *end = lineEnd;
        return;
    }
    // Only this line is copied and searched, however long the list is.
    const QString lineText = text(lineStart, lineEnd);
    QTextBoundaryFinder finder(
        boundaryType == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
        : boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                    : QTextBoundaryFinder::Sentence,
        lineText);
    finder.setPosition(offset - lineStart);
    // In "ab cd", offset 4 lies inside a word: the boundary before it is 3 and the one after it 5,
    // so the unit is "cd". An offset already on a boundary starts its own unit.
    const qsizetype at = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
    // Looking backwards may have moved the finder, so it is put back before looking forwards. A
    // result of -1 means no boundary that way, and the line's own start or end is used.
    finder.setPosition(offset - lineStart);
    const qsizetype next = finder.toNextBoundary();
    *start = lineStart + int(std::max<qsizetype>(0, at));
    *end = next < 0 ? lineEnd : lineStart + int(next);
}

QString TNameListAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    Bounds(offset, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString TNameListAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    int start = 0, end = 0;
    // The offset just before this unit lies in the previous one. By lines in "ab\ncd", offset 4
    // has the unit 3 to 5, so the answer is the unit around offset 2: "ab\n".
    Bounds(offset, boundaryType, &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString TNameListAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    int start = 0, end = 0;
    // The end of a unit is the first offset of the next, so asking there gives the unit that
    // follows.
    Bounds(offset, boundaryType, &start, &end);
    if (end >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

int TNameListAccessible::characterCount() const {
    // The offset of the buffer's end, line breaks included.
    return OffsetOf(List(), Send(List(), Base::SCI_GETLENGTH));
}

QRect TNameListAccessible::characterRect(int offset) const {
    const TNameList& list = List();
    const long position = PositionOf(offset);
    // Steps over a whole character, so one of several bytes is measured in full.
    const long next = Send(list, Base::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
    const int x = int(Send(list, Base::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(Send(list, Base::SCI_POINTYFROMPOSITION, 0, position));
    // At the end of the text there is no next character, and after a line break the next position
    // is back at the left; the width is then zero or less and is raised to 1 below.
    const int width =
        next > position ? int(Send(list, Base::SCI_POINTXFROMPOSITION, 0, next)) - x : 0;
    const int height =
        int(Send(list, Base::SCI_TEXTHEIGHT,
                 static_cast<unsigned long>(Send(list, Base::SCI_LINEFROMPOSITION,
                                                 static_cast<unsigned long>(position)))));
    const QPoint topLeft = list.viewport()->mapToGlobal(QPoint(x, y));
    return QRect(topLeft, QSize(std::max(width, 1), height));
}

int TNameListAccessible::offsetAtPoint(const QPoint& point) const {
    const TNameList& list = List();
    const QPoint local = list.viewport()->mapFromGlobal(point);
    // The x travels as an unsigned value, where a negative one would turn huge, so it is raised to
    // 0. A point close to no character gives -1.
    const long position = Send(list, Base::SCI_CHARPOSITIONFROMPOINTCLOSE,
                               static_cast<unsigned long>(std::max(0, local.x())), local.y());
    return position < 0 ? -1 : OffsetOf(list, position);
}

void TNameListAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The second argument is the one Scintilla favours when the range does not fit the view, so
    // the start stays visible.
    Send(List(), Base::SCI_SCROLLRANGE, static_cast<unsigned long>(PositionOf(endIndex)),
         PositionOf(startIndex));
}

QString TNameListAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and one colour throughout: no attributes of their own.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
