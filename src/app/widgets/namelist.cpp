// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/namelist.h"

#include "app/widgets/listlinebreaks.h"
#include "app/widgets/namelistaccessible.h"

#include <QAccessible>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {

TNameList::TScreenReaderEar screenReaderEar = nullptr;

bool ScreenReadersListen() {
    return screenReaderEar || QAccessible::isActive();
}

void Tell(QAccessibleEvent& event) {
    if (screenReaderEar)
        screenReaderEar(&event);
    else
        QAccessible::updateAccessibility(&event);
}

using Base = QsciScintillaBase;

// The one marker the list defines: a background over the whole line.
constexpr int kMarkMarker = 0;

long Rgb(const QColor& colour) {
    // Scintilla takes colours as 0xBBGGRR.
    const QColor rgb = colour.toRgb();
    return long(rgb.red()) | (long(rgb.green()) << 8) | (long(rgb.blue()) << 16);
}

// The keys of a plain text box, and nothing else: Scintilla's own bindings
// (line cut, duplicate, transpose, case changes, rectangular selection, zoom)
// would edit the list in ways the window does not offer.
struct TKeyBinding {
    int key;
    int modifiers;
    unsigned int command;
};

constexpr TKeyBinding kBindings[] = {
    {Base::SCK_DOWN, 0, Base::SCI_LINEDOWN},
    {Base::SCK_DOWN, Base::SCMOD_SHIFT, Base::SCI_LINEDOWNEXTEND},
    {Base::SCK_UP, 0, Base::SCI_LINEUP},
    {Base::SCK_UP, Base::SCMOD_SHIFT, Base::SCI_LINEUPEXTEND},
    {Base::SCK_LEFT, 0, Base::SCI_CHARLEFT},
    {Base::SCK_LEFT, Base::SCMOD_SHIFT, Base::SCI_CHARLEFTEXTEND},
    {Base::SCK_LEFT, Base::SCMOD_CTRL, Base::SCI_WORDLEFT},
    {Base::SCK_LEFT, Base::SCMOD_CTRL | Base::SCMOD_SHIFT, Base::SCI_WORDLEFTEXTEND},
    {Base::SCK_RIGHT, 0, Base::SCI_CHARRIGHT},
    {Base::SCK_RIGHT, Base::SCMOD_SHIFT, Base::SCI_CHARRIGHTEXTEND},
    {Base::SCK_RIGHT, Base::SCMOD_CTRL, Base::SCI_WORDRIGHT},
    {Base::SCK_RIGHT, Base::SCMOD_CTRL | Base::SCMOD_SHIFT, Base::SCI_WORDRIGHTEXTEND},
    {Base::SCK_HOME, 0, Base::SCI_HOME},
    {Base::SCK_HOME, Base::SCMOD_SHIFT, Base::SCI_HOMEEXTEND},
    {Base::SCK_HOME, Base::SCMOD_CTRL, Base::SCI_DOCUMENTSTART},
    {Base::SCK_HOME, Base::SCMOD_CTRL | Base::SCMOD_SHIFT, Base::SCI_DOCUMENTSTARTEXTEND},
    {Base::SCK_END, 0, Base::SCI_LINEEND},
    {Base::SCK_END, Base::SCMOD_SHIFT, Base::SCI_LINEENDEXTEND},
    {Base::SCK_END, Base::SCMOD_CTRL, Base::SCI_DOCUMENTEND},
    {Base::SCK_END, Base::SCMOD_CTRL | Base::SCMOD_SHIFT, Base::SCI_DOCUMENTENDEXTEND},
    {Base::SCK_PRIOR, 0, Base::SCI_PAGEUP},
    {Base::SCK_PRIOR, Base::SCMOD_SHIFT, Base::SCI_PAGEUPEXTEND},
    {Base::SCK_NEXT, 0, Base::SCI_PAGEDOWN},
    {Base::SCK_NEXT, Base::SCMOD_SHIFT, Base::SCI_PAGEDOWNEXTEND},
    {Base::SCK_BACK, 0, Base::SCI_DELETEBACK},
    {Base::SCK_BACK, Base::SCMOD_SHIFT, Base::SCI_DELETEBACK},
    {Base::SCK_BACK, Base::SCMOD_CTRL, Base::SCI_DELWORDLEFT},
    {Base::SCK_DELETE, 0, Base::SCI_CLEAR},
    {Base::SCK_DELETE, Base::SCMOD_CTRL, Base::SCI_DELWORDRIGHT},
    {Base::SCK_DELETE, Base::SCMOD_SHIFT, Base::SCI_CUT},
    {Base::SCK_INSERT, Base::SCMOD_CTRL, Base::SCI_COPY},
    {Base::SCK_INSERT, Base::SCMOD_SHIFT, Base::SCI_PASTE},
    {Base::SCK_RETURN, 0, Base::SCI_NEWLINE},
    // Shift+Enter too ends the line: a soft break would hide inside a name.
    {Base::SCK_RETURN, Base::SCMOD_SHIFT, Base::SCI_NEWLINE},
    {'Z', Base::SCMOD_CTRL, Base::SCI_UNDO},
    {'Y', Base::SCMOD_CTRL, Base::SCI_REDO},
    {'Z', Base::SCMOD_CTRL | Base::SCMOD_SHIFT, Base::SCI_REDO},
    {'X', Base::SCMOD_CTRL, Base::SCI_CUT},
    {'C', Base::SCMOD_CTRL, Base::SCI_COPY},
    {'V', Base::SCMOD_CTRL, Base::SCI_PASTE},
};

} // namespace

TNameList::TNameList(QWidget* parent) : QsciScintilla(parent) {
    TNameListAccessible::Install();
    // A document without a style byte per character: the list has no
    // highlighting, and a million names keep the bytes.
    void* document =
        reinterpret_cast<void*>(Send(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_STYLES_NONE));
    SendScintilla(SCI_SETDOCPOINTER, 0, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0, document);
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    // No line numbers, symbols or folding: the names alone, a little off the
    // frame as a text box shows them.
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    Send(SCI_SETMARGINLEFT, 0, 4);
    // The horizontal scroll bar grows to the widest line shown, as needed.
    Send(SCI_SETSCROLLWIDTH, 1);
    Send(SCI_SETSCROLLWIDTHTRACKING, 1);
    // One selection at a time, never a rectangle.
    Send(SCI_SETMULTIPLESELECTION, 0);
    Send(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0);
    Send(SCI_MARKERDEFINE, kMarkMarker, SC_MARK_BACKGROUND);
    setAttribute(Qt::WA_KeyCompression, false);
    BindKeys();
    ApplyLook();

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int, int, int, int, int,
                   int) { Modified(position, type, text, length); });
    // Edits are heard before they are made, and reported once made: the
    // editor's own handling of the reports after an edit counts the
    // characters from the top of the text, which at a million lines costs
    // more than the keystroke.
    Send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TNameList::CheckCaret);
    // Anything else that moved the caret or the view (a drop, say) is heard
    // at the next paint.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &TNameList::CheckCaret);
}

long TNameList::Send(unsigned int message, unsigned long wParam, long lParam) const {
    return SendScintilla(message, wParam, lParam);
}

void TNameList::BindKeys() {
    Send(SCI_CLEARALLCMDKEYS);
    for (const TKeyBinding& binding : kBindings)
        Send(SCI_ASSIGNCMDKEY, static_cast<unsigned long>(binding.key | (binding.modifiers << 16)),
             long(binding.command));
}

QString TNameList::toPlainText() const {
    // The buffer is read where it lies, without a copy of its own.
    const long length = Send(SCI_GETLENGTH);
    if (length == 0)
        return {};
    const char* bytes = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, qsizetype(length));
}

void TNameList::setPlainText(const QString& text) {
    const QString ordinary = WithOrdinaryLineBreaks(text);
    const QString before = ScreenReadersListen() ? toPlainText() : QString();
    // Not recorded for Undo: the old text is no typing to take back, and a
    // recorded million lines would double the list's memory. A read-only list
    // is read-only to the user; its text is still set.
    const long readOnly = Send(SCI_GETREADONLY);
    Send(SCI_SETREADONLY, 0);
    Send(SCI_SETUNDOCOLLECTION, 0);
    // Who hears of edits hears of the new text once, when it is all in.
    quiet_ = true;
    Send(SCI_CLEARALL);
    {
        // In one piece (each piece added costs a walk over the line index),
        // with its length: a NUL inside it is a character like any other.
        // The UTF-8 copy is gone before anyone hears of the new text.
        const QByteArray bytes = ordinary.toUtf8();
        Send(SCI_ALLOCATE, static_cast<unsigned long>(bytes.size()) + 1);
        SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    }
    quiet_ = false;
    Send(SCI_GOTOPOS, 0);
    Send(SCI_SETUNDOCOLLECTION, 1);
    Send(SCI_SETREADONLY, static_cast<unsigned long>(readOnly));
    Send(SCI_EMPTYUNDOBUFFER);
    Send(SCI_SETSCROLLWIDTH, 1);
    markersMoved_ = !marked_.isEmpty();
    editPending_ = false;
    if (ScreenReadersListen()) {
        QAccessibleTextUpdateEvent replaced(this, 0, before, ordinary);
        Tell(replaced);
    }
    emit linesEdited(0, int(Send(SCI_GETLINECOUNT)) - 1);
    emit textChanged();
    CheckCaret();
}

qsizetype TNameList::lineCount() const {
    const long lines = Send(SCI_GETLINECOUNT);
    const long length = Send(SCI_GETLENGTH);
    // Scintilla counts the empty line after a final break.
    return length > 0 && Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lines - 1)) == length
               ? lines - 1
               : (length == 0 ? 0 : lines);
}

QString TNameList::lineText(qsizetype line) const {
    if (line < 0 || line >= Send(SCI_GETLINECOUNT))
        return {};
    const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = Send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (end <= start)
        return {};
    const char* bytes = reinterpret_cast<const char*>(
        Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return QString::fromUtf8(bytes, qsizetype(end - start));
}

int TNameList::caretLine() const {
    return int(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(Send(SCI_GETCURRENTPOS))));
}

qsizetype TNameList::caretColumn() const {
    const long caret = Send(SCI_GETCURRENTPOS);
    const long start = Send(
        SCI_POSITIONFROMLINE,
        static_cast<unsigned long>(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    return Send(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), caret);
}

qsizetype TNameList::selectionLength() const {
    const long start = Send(SCI_GETSELECTIONSTART);
    const long end = Send(SCI_GETSELECTIONEND);
    return Send(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), end);
}

void TNameList::moveCaretToLine(int line) {
    Send(SCI_GOTOLINE, static_cast<unsigned long>(std::max(0, line)));
    CheckCaret();
}

void TNameList::moveCaretToEnd() {
    Send(SCI_DOCUMENTEND);
    CheckCaret();
}

void TNameList::TellScreenReadersThrough(TScreenReaderEar ear) {
    screenReaderEar = ear;
}

void TNameList::selectAll(bool select) {
    // The caret ends at the end of the text, as in a text box.
    if (select)
        Send(SCI_SETSEL, 0, Send(SCI_GETLENGTH));
    else
        Send(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(Send(SCI_GETCURRENTPOS)));
    CheckCaret();
}

void TNameList::CheckCaret() {
    ReportEdits();
    // The view first: whoever hears of the caret sees the lines now shown.
    const int first = firstVisibleLine();
    if (first != firstShown_) {
        firstShown_ = first;
        emit scrolled(first);
    }
    const long caret = Send(SCI_GETCURRENTPOS);
    const long anchor = Send(SCI_GETANCHOR);
    if (caret == caret_ && anchor == anchor_)
        return;
    caret_ = caret;
    anchor_ = anchor;
    if (ScreenReadersListen()) {
        QAccessibleTextCursorEvent moved(this, TNameListAccessible::OffsetOf(*this, caret));
        Tell(moved);
        QAccessibleTextSelectionEvent selected(
            this, TNameListAccessible::OffsetOf(*this, std::min(caret, anchor)),
            TNameListAccessible::OffsetOf(*this, std::max(caret, anchor)));
        Tell(selected);
    }
    emit caretMoved();
}

int TNameList::linesOnScreen() const {
    return std::max(1, int(Send(SCI_LINESONSCREEN)));
}

void TNameList::setMarkedLines(const QList<int>& lines, const QColor& background) {
    Send(SCI_MARKERSETBACK, kMarkMarker, Rgb(background));
    if (lines == marked_ && !markersMoved_)
        return;
    // Markers move with their lines; after lines came or went, those set
    // before are found by a walk over all lines, cheap next to the edit.
    if (markersMoved_)
        Send(SCI_MARKERDELETEALL, kMarkMarker);
    else
        for (const int line : std::as_const(marked_))
            Send(SCI_MARKERDELETE, static_cast<unsigned long>(line), kMarkMarker);
    markersMoved_ = false;
    marked_ = lines;
    for (const int line : std::as_const(marked_))
        Send(SCI_MARKERADD, static_cast<unsigned long>(line), kMarkMarker);
}

QList<int> TNameList::markedLines() const {
    QList<int> lines;
    for (long line = Send(SCI_MARKERNEXT, 0, 1 << kMarkMarker); line >= 0;
         line = Send(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), 1 << kMarkMarker))
        lines.append(int(line));
    return lines;
}

void TNameList::Modified(int position, int type, const char* text, int length) {
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) || quiet_)
        return;
    const auto lineAt = [this](long at) {
        return int(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(at)));
    };
    Q_UNUSED(text); // not given before the edit
    const bool insert = type & SC_MOD_BEFOREINSERT;
    const int line = lineAt(position);
    // A deletion leaves its first line; the lines an insertion spans are
    // counted once it is made.
    if (insert)
        insertsPending_.append({position, length});
    if (ScreenReadersListen()) {
        if (!insert) {
            const char* removedText = reinterpret_cast<const char*>(
                Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), length));
            QAccessibleTextRemoveEvent removed(this, TNameListAccessible::OffsetOf(*this, position),
                                               QString::fromUtf8(removedText, length));
            Tell(removed);
        }
    }
    if (!editPending_) {
        editPending_ = true;
        editFirst_ = line;
        editLast_ = line;
        linesBefore_ = int(Send(SCI_GETLINECOUNT));
        // Reported when the command that made it is done: at the latest from
        // the event loop.
        QMetaObject::invokeMethod(this, &TNameList::ReportEdits, Qt::QueuedConnection);
    } else {
        editFirst_ = std::min(editFirst_, line);
        editLast_ = std::max(editLast_, line);
    }
}

void TNameList::ReportEdits() {
    if (!editPending_)
        return;
    editPending_ = false;
    const int lines = int(Send(SCI_GETLINECOUNT));
    if (lines != linesBefore_ && !marked_.isEmpty())
        markersMoved_ = true;
    for (const auto& [position, length] : std::exchange(insertsPending_, {})) {
        const char* insertedText = reinterpret_cast<const char*>(
            Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), length));
        const int line = int(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
        editFirst_ = std::min(editFirst_, line);
        editLast_ =
            std::max(editLast_, line + int(std::count(insertedText, insertedText + length, '\n')));
        if (ScreenReadersListen()) {
            QAccessibleTextInsertEvent inserted(this,
                                                TNameListAccessible::OffsetOf(*this, position),
                                                QString::fromUtf8(insertedText, length));
            Tell(inserted);
        }
    }
    emit linesEdited(std::min(editFirst_, lines - 1), std::min(editLast_, lines - 1));
    emit textChanged();
}

void TNameList::InsertTyped(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // One step for Undo: the selection typed over and the text typed.
    SendScintilla(SCI_REPLACESEL, bytes.constData());
}

void TNameList::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    const QString text = event->text();
    // Ctrl with a letter is a command, never the letter (as in a text box),
    // whether or not the list has that command.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const bool command =
        held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier);
    if (command && !text.isEmpty()) {
        QKeyEvent withoutText(event->type(), event->key(), event->modifiers(),
                              event->nativeScanCode(), event->nativeVirtualKey(),
                              event->nativeModifiers(), QString(), event->isAutoRepeat(),
                              ushort(event->count()));
        QsciScintilla::keyPressEvent(&withoutText);
        event->setAccepted(withoutText.isAccepted());
        CheckCaret();
        return;
    }
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!isReadOnly() && !ctrl && !text.isEmpty() && !text.contains(u'\r')) {
        const QString ordinary = WithOrdinaryLineBreaks(text);
        if (ordinary != text) {
            InsertTyped(ordinary);
            event->accept();
            CheckCaret();
            return;
        }
    }
    QsciScintilla::keyPressEvent(event);
    CheckCaret();
}

void TNameList::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString ordinary = WithOrdinaryLineBreaks(commit);
    if (ordinary == commit) {
        QsciScintilla::inputMethodEvent(event);
    } else {
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(ordinary, event->replacementStart(), event->replacementLength());
        QsciScintilla::inputMethodEvent(&changed);
        event->accept();
    }
    CheckCaret();
}

void TNameList::mousePressEvent(QMouseEvent* event) {
    // Alt with a drag would select a rectangle, which a list of names has no
    // use for.
    if (!(event->modifiers() & Qt::AltModifier)) {
        QsciScintilla::mousePressEvent(event);
    } else {
        QMouseEvent plain(event->type(), event->position(), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers() & ~Qt::AltModifier);
        QsciScintilla::mousePressEvent(&plain);
    }
    CheckCaret();
}

void TNameList::mouseMoveEvent(QMouseEvent* event) {
    QsciScintilla::mouseMoveEvent(event);
    CheckCaret();
}

void TNameList::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    CheckCaret();
}

void TNameList::mouseDoubleClickEvent(QMouseEvent* event) {
    QsciScintilla::mouseDoubleClickEvent(event);
    CheckCaret();
}

void TNameList::wheelEvent(QWheelEvent* event) {
    // Ctrl with the wheel scrolls, as in the window's other text boxes; the
    // editor would zoom this one list alone.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QsciScintilla::wheelEvent(event);
        return;
    }
    QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(),
                      event->angleDelta(), event->buttons(),
                      event->modifiers() & ~Qt::ControlModifier, event->phase(), event->inverted(),
                      event->source());
    QsciScintilla::wheelEvent(&plain);
    event->setAccepted(plain.isAccepted());
    CheckCaret();
}

QByteArray TNameList::fromMimeData(const QMimeData* source, bool& rectangular) const {
    // Pasted and dropped text alike: one stream of lines.
    const QByteArray bytes = QsciScintilla::fromMimeData(source, rectangular);
    rectangular = false;
    const QString text = QString::fromUtf8(bytes);
    const QString ordinary = WithOrdinaryLineBreaks(text);
    return ordinary == text ? bytes : ordinary.toUtf8();
}

bool TNameList::focusNextPrevChild(bool next) {
    // Tab moves on to the next control, as in the window's other boxes.
    return QWidget::focusNextPrevChild(next);
}

void TNameList::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
        ApplyLook();
        break;
    default:
        break;
    }
}

void TNameList::ApplyLook() {
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& colours = palette();
    const QFont& shown = font();
    const QByteArray family = shown.family().toUtf8();
    Send(SCI_STYLERESETDEFAULT);
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    const qreal points =
        shown.pointSizeF() > 0 ? shown.pointSizeF() : QFontInfo(shown).pointSizeF();
    Send(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT,
         long(points * int(SC_FONT_SIZE_MULTIPLIER) + 0.5));
    Send(SCI_STYLESETWEIGHT, STYLE_DEFAULT, shown.weight());
    Send(SCI_STYLESETITALIC, STYLE_DEFAULT, shown.italic());
    Send(SCI_STYLESETFORE, STYLE_DEFAULT, Rgb(colours.color(group, QPalette::Text)));
    Send(SCI_STYLESETBACK, STYLE_DEFAULT, Rgb(colours.color(group, QPalette::Base)));
    Send(SCI_STYLECLEARALL);
    Send(SCI_SETSELFORE, 1, Rgb(colours.color(group, QPalette::HighlightedText)));
    Send(SCI_SETSELBACK, 1, Rgb(colours.color(group, QPalette::Highlight)));
    Send(SCI_SETCARETFORE, Rgb(colours.color(group, QPalette::Text)));
    Send(SCI_SETWHITESPACEBACK, 0, 0);
}
