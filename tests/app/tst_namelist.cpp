// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/namelist.h"
#include "text/textlines.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// The list the window's three name lists are made of: its text in and out, its
// lines, its keys, its marks and what a screen reader reads from it.
class TestNameList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row built there, so the two names must change together.
    void textComesBackAsSet_data();
    void textComesBackAsSet();
    void readOnlyListTakesItsText();
    void setTextIsNoUndoStep();
    void editsAreReportedOnceMade_data();
    void editsAreReportedOnceMade();
    void pasteOverLinesReportsEveryLine();
    void editorKeysDoNotEditTheList_data();
    void editorKeysDoNotEditTheList();
    void tabMovesOn();
    void marksFollowTheLinesTheyAreSetFor();
    void coloursFollowThePalette();
    void screenReadersReadTheText();
    void screenReadersHearOfEdits();
    void hiddenListsAreReadAsTheyAre();
};

namespace {

// A list in a window of its own, for the tests that send keys or need a laid-out view. Show()
// waits until that window is active and returns false if this doesn't happen in time. Callers wrap
// it in QVERIFY, which ends the test there instead of sending keys to a list that isn't ready.
struct TShownList {
    TNameList list;
    bool Show() {
        list.resize(300, 200);
        list.show();
        list.activateWindow();
        list.setFocus();
        return QTest::qWaitForWindowActive(&list);
    }
};

} // namespace

// Each row holds the text put in, the text expected back and the number of lines. A break ends a
// line and does not open another, so "a\nb\n" counts 2 while "a\n\n\nb" counts 4: a, two empty
// lines and b.
void TestNameList::textComesBackAsSet_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("one line, no break") << "a"
                                        << "a" << 1;
    QTest::newRow("final break not a line") << "a\nb\n"
                                            << "a\nb\n"
                                            << 2;
    QTest::newRow("empty lines in the middle") << "a\n\n\nb"
                                               << "a\n\n\nb" << 4;
    // CR LF is one break, not two. Were it split, this row would gain empty lines and count more
    // than 3.
    QTest::newRow("CR LF and CR become LF") << "a\r\nb\rc\r\n"
                                            << "a\nb\nc\n"
                                            << 3;
    // U+2028 and U+2029 are Unicode's line and paragraph separators. The second one ends the line
    // "b", so the count is 2.
    QTest::newRow("separators become LF")
        << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) << "a\nb\n"
        << 2;
    // A NUL is a character like any other: the text after it stays.
    QTest::newRow("NUL inside a line")
        << QString("a") + QChar(0) + "b\nc" << QString("a") + QChar(0) + "b\nc" << 2;
    // The bytes are UTF-8 for U+1F600, which takes two UTF-16 units, and for U+00A0, which must
    // not come back as a plain space.
    QTest::newRow("beyond the BMP and non-breaking space")
        << QString::fromUtf8("\xF0\x9F\x98\x80\xC2\xA0x\n")
        << QString::fromUtf8("\xF0\x9F\x98\x80\xC2\xA0x\n") << 1;
}

void TestNameList::textComesBackAsSet() {
    QFETCH(QString, set);
    QFETCH(QString, text);
    QFETCH(int, lines);
    TNameList list;
    list.setPlainText(set);
    QCOMPARE(list.toPlainText(), text);
    QCOMPARE(list.lineCount(), qsizetype(lines));
    // value(i) yields an empty string past the end, so a split that gives too few lines fails the
    // comparison instead of reading out of range.
    for (int i = 0; i < lines; ++i)
        QCOMPARE(list.lineText(i), SplitTextLines(text).value(i));
    QCOMPARE(list.lineText(lines), QString());
}

void TestNameList::readOnlyListTakesItsText() {
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    // Read-only is set before the text on purpose. Scintilla refuses changes to a read-only
    // document, its owner's included, so setPlainText has to get past that and leave the list
    // read-only again, which the later checks confirm.
    list.setReadOnly(true);
    list.setPlainText("kept\nnames\n");
    QCOMPARE(list.toPlainText(), QString("kept\nnames\n"));
    QVERIFY(list.isReadOnly());
    QTest::keyClicks(&list, "typed");
    QTest::keyClick(&list, Qt::Key_Backspace);
    QCOMPARE(list.toPlainText(), QString("kept\nnames\n"));
}

void TestNameList::setTextIsNoUndoStep() {
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    list.setPlainText("first\n");
    list.moveCaretToEnd();
    // Typing gives the undo history something to hold, so that the next setPlainText has a step to
    // drop.
    QTest::keyClicks(&list, "typed");
    list.setPlainText("second\n");
    QVERIFY(!list.isUndoAvailable());
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list.toPlainText(), QString("second\n"));

    // Typing after it is undone and redone, and goes no further back.
    list.moveCaretToEnd();
    QTest::keyClicks(&list, "x");
    QCOMPARE(list.toPlainText(), QString("second\nx"));
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list.toPlainText(), QString("second\n"));
    // The first Ctrl+Z took back the "x". This one must find nothing left, or it would bring back
    // text from before "second\n". It must not use up the redo either, as Ctrl+Y still restores
    // the "x".
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list.toPlainText(), QString("second\n"));
    QTest::keyClick(&list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(list.toPlainText(), QString("second\nx"));
}

void TestNameList::editsAreReportedOnceMade_data() {
    QTest::addColumn<int>("line"); // the caret's line, at its end
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text"); // after the key
    QTest::addColumn<int>("first");    // the lines reported
    QTest::addColumn<int>("last");
    QTest::newRow("a letter") << 2 << int(Qt::Key_X) << "a\nb\ncx\nd\n" << 2 << 2;
    QTest::newRow("Backspace") << 1 << int(Qt::Key_Backspace) << "a\n\nc\nd\n" << 1 << 1;
    QTest::newRow("Enter") << 1 << int(Qt::Key_Return) << "a\nb\n\nc\nd\n" << 1 << 2;
    QTest::newRow("Delete joins two lines") << 0 << int(Qt::Key_Delete) << "ab\nc\nd\n" << 0 << 0;
}

void TestNameList::editsAreReportedOnceMade() {
    QFETCH(int, line);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    list.setPlainText("a\nb\nc\nd\n");
    list.moveCaretToLine(line + 1);
    QTest::keyClick(&list, Qt::Key_Left);
    // Whoever hears of the edit reads the list as it is after it, at once.
    QStringList seen;
    QList<QList<int>> reported;
    // The connection is direct, so the lambda runs while the signal is being sent. The text it
    // stores shows whether the edit was already in place at that moment.
    connect(&list, &TNameList::linesEdited, &list, [&](int from, int to) {
        reported.append({from, to});
        seen.append(list.toPlainText());
    });
    // Created after the text is set, so it counts only what the key and the undo cause.
    QSignalSpy changed(&list, &TNameList::textChanged);
    QTest::keyClick(&list, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(list.toPlainText(), text);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma between the braces.
    QCOMPARE(reported, (QList<QList<int>>{{first, last}}));
    QCOMPARE(seen, QStringList{text});
    QCOMPARE(changed.count(), 1);
    // Undo from the context menu is heard too.
    list.undo();
    // QTRY_COMPARE lets the event loop run while it waits, so the undo may be reported a little
    // later than the call. The check on seen then shows that linesEdited was sent for it as well.
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(seen.last(), QString("a\nb\nc\nd\n"));
}

void TestNameList::pasteOverLinesReportsEveryLine() {
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    list.setPlainText("a\nb\nc\nd\n");
    // "b\nc" selected, two lines pasted over it: the count stays, both change.
    list.SendScintilla(QsciScintillaBase::SCI_SETSEL, 2UL, 5L);
    QApplication::clipboard()->setText("x\ny");
    QList<QList<int>> reported;
    connect(&list, &TNameList::linesEdited, &list, [&](int from, int to) {
        reported.append({from, to});
    });
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(list.toPlainText(), QString("a\nx\ny\nd\n"));
    // A paste over a selection removes and then inserts, yet a single report has to cover both
    // lines.
    QCOMPARE(reported, (QList<QList<int>>{{1, 2}}));
}

void TestNameList::editorKeysDoNotEditTheList_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // An editor's own commands: cut or duplicate a line, transpose, case
    // changes, zoom. A list of names has none of them.
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+U") << int(Qt::Key_U) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+L") << int(Qt::Key_L) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+T") << int(Qt::Key_T) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Shift+Down")
        << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::ShiftModifier);
}

void TestNameList::editorKeysDoNotEditTheList() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    list.setPlainText("one\ntwo\n");
    list.moveCaretToLine(0);
    // The caret now stands inside "one", after the "o", so that commands on a line, a word or the
    // neighbouring characters would have something to change.
    QTest::keyClick(&list, Qt::Key_Right);
    const int zoom = int(list.SendScintilla(QsciScintillaBase::SCI_GETZOOM));
    QTest::keyClick(&list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(list.toPlainText(), QString("one\ntwo\n"));
    QCOMPARE(list.SendScintilla(QsciScintillaBase::SCI_GETZOOM), long(zoom));
    // Alt+Shift+Down extends a rectangular selection in Scintilla, which holds one selection for
    // each line it spans. The text would stay the same, so only this count shows it.
    QCOMPARE(list.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS), 1L);

    // Nor does the wheel with Ctrl zoom this list alone.
    const QPoint at = list.viewport()->rect().center();
    // An angle delta of 120 is one notch of an ordinary wheel. sendEvent delivers it before
    // returning, so the zoom can be read straight after.
    QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.viewport(), &wheel);
    QCOMPARE(list.SendScintilla(QsciScintillaBase::SCI_GETZOOM), long(zoom));
}

void TestNameList::tabMovesOn() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The list is created before the line edit, and Qt's default tab order follows creation, so
    // Tab should lead from one to the other. The window owns both and deletes them.
    auto* list = new TNameList(&window);
    auto* next = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(next);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Tab);
    QTRY_VERIFY(next->hasFocus());
    // The text must still be empty: Tab moves the focus and does not also enter a tab character.
    QCOMPARE(list->toPlainText(), QString());
}

void TestNameList::marksFollowTheLinesTheyAreSetFor() {
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    list.setPlainText("a\nb\nc\nd\ne\n");
    list.setMarkedLines({1, 3}, Qt::red);
    QCOMPARE(list.markedLines(), (QList<int>{1, 3}));
    // A line typed in above them moves the markers down; the marks set next
    // are the only ones left.
    list.moveCaretToLine(0);
    QTest::keyClick(&list, Qt::Key_Return);
    list.setMarkedLines({2}, Qt::red);
    QCOMPARE(list.markedLines(), (QList<int>{2}));
    // A new text leaves no mark behind.
    list.setPlainText("x\ny\n");
    list.setMarkedLines({}, Qt::red);
    QCOMPARE(list.markedLines(), QList<int>());
}

void TestNameList::coloursFollowThePalette() {
    // This list is never shown, so the palette and the font must reach Scintilla when they are
    // set, without waiting for the first show.
    TNameList list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Text, QColor(0xE0, 0xD0, 0xC0));
    list.setPalette(palette);
    // Scintilla keeps colours as 0xBBGGRR.
    QCOMPARE(list.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT)),
             0x302010L);
    // Style 0 is the one unstyled text is drawn in. Text colour E0 D0 C0 becomes 0xC0D0E0, with
    // red in the lowest byte.
    QCOMPARE(list.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 0UL), 0xC0D0E0L);
    QFont font("DejaVu Sans Mono");
    font.setPointSize(17);
    list.setFont(font);
    QCOMPARE(list.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0UL), 17L);
}

void TestNameList::screenReadersReadTheText() {
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    list.setAccessibleName("Names");
    // "😀" is one character of two UTF-16 units (the offsets of every Qt text
    // box) and four bytes in the list's buffer.
    const QString text = QString::fromUtf8("ab\n\xF0\x9F\x98\x80x\nlast");
    // In UTF-16 offsets, "ab" and its break take 0 to 2, the emoji 3 and 4, x 5, its break 6 and
    // "last" 7 to 10, 11 in all. In bytes x is at 7 and "last" starts at 9, so offsets that were
    // not converted give wrong results below.
    list.setPlainText(text);
    // QAccessible keeps the interface in its cache and owns it, so the test does not delete it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), QString("Names"));
    QVERIFY(reader->state().multiLine && reader->state().editable);
    QAccessibleTextInterface* textReader = reader->textInterface();
    QVERIFY(textReader);
    QCOMPARE(textReader->characterCount(), int(text.size()));
    QCOMPARE(textReader->text(0, textReader->characterCount()), text);
    QCOMPARE(textReader->text(3, 6), QString::fromUtf8("\xF0\x9F\x98\x80x"));

    // At once, without waiting for a paint.
    list.moveCaretToLine(1);
    QTest::keyClick(&list, Qt::Key_Right);
    // One step right from offset 3 passes the whole emoji and lands on 5, never on 4 between its
    // two halves.
    QCOMPARE(textReader->cursorPosition(), 5);
    QCOMPARE(textReader->selectionCount(), 0);
    QTest::keyClick(&list, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(textReader->selectionCount(), 1);
    int start = -1, end = -1;
    textReader->selection(0, &start, &end);
    QCOMPARE(start, 5);
    QCOMPARE(end, 6);
    QCOMPARE(textReader->text(start, end), QString("x"));

    // Offset 4 is the second half of the emoji and still finds its line. The line's range takes in
    // its break, hence 3 to 7, with the end exclusive.
    QCOMPARE(textReader->textAtOffset(4, QAccessible::LineBoundary, &start, &end),
             QString::fromUtf8("\xF0\x9F\x98\x80x\n"));
    QCOMPARE(start, 3);
    QCOMPARE(end, 7);
    // The last line has no break, so the text returned ends with the word.
    QCOMPARE(textReader->textAtOffset(8, QAccessible::LineBoundary, &start, &end), QString("last"));
    QCOMPARE(textReader->textAtOffset(3, QAccessible::CharBoundary, &start, &end),
             QString::fromUtf8("\xF0\x9F\x98\x80"));
    QCOMPARE(textReader->textAtOffset(9, QAccessible::WordBoundary, &start, &end), QString("last"));
    QVERIFY(!textReader->characterRect(0).isEmpty());

    // A screen reader moves the caret and the selection too.
    textReader->setCursorPosition(7);
    QCOMPARE(list.caretLine(), 2);
    textReader->setSelection(0, 0, 2);
    QCOMPARE(list.selectedText(), QString("ab"));
}

namespace {

// What a screen reader would be told, one line per event: its kind, where (in
// UTF-16 offsets) and the text it carries.
QStringList heard;

// The event's type decides which class it may be cast to. Only strings built from the event are
// kept, not the pointer, and other kinds of event are ignored.
void Hear(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        heard << QStringLiteral("inserted %1 %2")
                     .arg(inserted->changePosition())
                     .arg(inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        heard << QStringLiteral("removed %1 %2")
                     .arg(removed->changePosition())
                     .arg(removed->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        // The two texts go in through one arg() call, which fills both places in a single pass.
        // Chained calls would search the first text too, and a "%3" typed in it would be taken for
        // a place to fill.
        heard << QStringLiteral("replaced %1 [%2] by [%3]")
                     .arg(updated->changePosition())
                     .arg(updated->textRemoved(), updated->textInserted());
        break;
    }
    case QAccessible::TextCaretMoved:
        heard << QStringLiteral("caret %1")
                     .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    default:
        break;
    }
}

} // namespace

// A screen reader hears of every change of the text and of every caret move,
// at the offsets its text interface uses (UTF-16, where "😀" counts two).
void TestNameList::screenReadersHearOfEdits() {
    TShownList shown;
    QVERIFY(shown.Show());
    TNameList& list = shown.list;
    // Set before the handler is installed, so this first text is not among the events heard.
    list.setPlainText("old");
    TNameList::TellScreenReadersThrough(Hear);
    heard.clear();

    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \x80 escape.
    list.setPlainText(QString::fromUtf8("\xF0\x9F\x98\x80"
                                        "a\nb"));
    QVERIFY2(heard.contains(QString::fromUtf8("replaced 0 [old] by [\xF0\x9F\x98\x80"
                                              "a\nb]")),
             qPrintable(heard.join(" | ")));
    list.moveCaretToLine(1);
    QVERIFY2(heard.contains("caret 4"), qPrintable(heard.join(" | ")));
    heard.clear();
    QTest::keyClicks(&list, "Z");
    QCoreApplication::processEvents(); // inserts are told once the command is done
    // contains() looks for one exact line among those heard, so other events may come before or
    // after it.
    QVERIFY2(heard.contains("inserted 4 Z"), qPrintable(heard.join(" | ")));
    QVERIFY2(heard.contains("caret 5"), qPrintable(heard.join(" | ")));
    heard.clear();
    QTest::keyClick(&list, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    // The offset of a removal is where the removed text began, which is also where the caret ends
    // up.
    QVERIFY2(heard.contains("removed 4 Z"), qPrintable(heard.join(" | ")));
    QVERIFY2(heard.contains("caret 4"), qPrintable(heard.join(" | ")));

    // The handler is set through a static function and belongs to no single list, so it is taken
    // out again before other tests make their own lists.
    TNameList::TellScreenReadersThrough(nullptr);
    QCOMPARE(list.toPlainText(), QString::fromUtf8("\xF0\x9F\x98\x80"
                                                   "a\nb"));
}

void TestNameList::hiddenListsAreReadAsTheyAre() {
    TNameList list; // never shown, as a list on a page not in view
    list.setPlainText("one\ntwo\n");
    QAccessibleTextInterface* textReader =
        QAccessible::queryAccessibleInterface(&list)->textInterface();
    QVERIFY(textReader);
    list.moveCaretToLine(1);
    QCOMPARE(textReader->cursorPosition(), 4);
    list.setPlainText("changed\n");
    // The same interface is asked again after the change, so it must read the current text and not
    // a copy from when it was obtained. The new text also puts the caret back at 0.
    QCOMPARE(textReader->text(0, textReader->characterCount()), QString("changed\n"));
    QCOMPARE(textReader->cursorPosition(), 0);
}

// Supplies main() with an application object, which widgets need, and runs the slots of the class.
// As the Q_OBJECT class is defined in a .cpp, its moc output has to be included at the end.
QTEST_MAIN(TestNameList)
#include "tst_namelist.moc"
