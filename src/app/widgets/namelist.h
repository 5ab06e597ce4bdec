// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

class QAccessibleEvent;

// A list of names, one a line, that stays quick at a million lines: the text
// sits in one buffer with a line index, and only the lines on screen are laid
// out. Its lines end with "\n"; any other line break that gets in (set, typed,
// pasted, dropped or committed by an input method) becomes "\n" at once, in
// the same undo step, so the captions, the Line label and Rename all count the
// lines the list shows. Keys are those of a plain text box; colours and fonts
// follow the widget's palette and font.
//
// Built on QScintilla rather than QPlainTextEdit, whose document keeps a block
// with its own layout per line (a million names loaded line by line: 4.8 s and
// 590 MB there, 0.16 s and 250 MB in QScintilla; this list takes a million
// names in 0.07 s and about 70 MB). QScintilla is kept up and brings input
// methods, drag and drop and the clipboard. The window reaches the list only
// through the members below and the editor's selectAll, undo, isReadOnly and
// textChanged, so the editor can change without touching the handlers.
class TNameList : public QsciScintilla {
    Q_OBJECT

public:
    explicit TNameList(QWidget* parent = nullptr);

    // The whole text, lines joined with "\n".
    QString toPlainText() const;
    // Replaces the text. Typing's undo starts afresh: the new text is no step
    // that Undo takes back.
    void setPlainText(const QString& text);
    // Lines by the list's rules: a final empty line after the last break does
    // not count.
    qsizetype lineCount() const;
    // Line i without its line break (empty past the end).
    QString lineText(qsizetype line) const;

    int caretLine() const;
    // Characters (code points) before the caret on its line.
    qsizetype caretColumn() const;
    // Characters (code points) selected; a line break counts as one.
    qsizetype selectionLength() const;
    // Puts the caret at the start of the line and scrolls it into view.
    void moveCaretToLine(int line);
    void moveCaretToEnd();
    // Whole lines the view shows.
    int linesOnScreen() const;

    // Lines shown on a mark background, replacing those marked before.
    void setMarkedLines(const QList<int>& lines, const QColor& background);
    // The lines that carry the mark now, as the view draws them.
    QList<int> markedLines() const;

    void selectAll(bool select = true) override;

    // Screen readers are told of every change of the text and of the caret
    // while accessibility is active. A test, on a platform with no bridge to
    // a screen reader, hears the same events through this (null: none).
    using TScreenReaderEar = void (*)(QAccessibleEvent* event);
    static void TellScreenReadersThrough(TScreenReaderEar ear);

signals:
    // The caret or the selection moved, heard at once (the editor's own
    // signals wait for the next paint).
    void caretMoved();
    // One edit changed lines first to last (line numbers after the edit).
    void linesEdited(int first, int last);
    // The first line on screen changed.
    void scrolled(int firstLine);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    bool focusNextPrevChild(bool next) override;

private:
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void ApplyLook();
    void BindKeys();
    void Modified(int position, int type, const char* text, int length);
    void ReportEdits();
    void InsertTyped(const QString& text);
    void CheckCaret();

    QList<int> marked_;
    bool markersMoved_ = false;
    bool quiet_ = false;       // edits not reported one by one
    bool editPending_ = false; // an edit made, not yet reported
    int editFirst_ = 0;
    int editLast_ = 0;
    int linesBefore_ = 0;
    QList<std::pair<long, long>> insertsPending_; // position and length of each
    long caret_ = 0;
    long anchor_ = 0;
    int firstShown_ = 0;
};
