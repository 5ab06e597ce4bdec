// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/progressdialog.h"
#include "app/window/editmarks.h"
#include "renaming/renamejournal.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>

// The live check of the edit list in the window: marked lines, the problems
// label with the caret line's reason, F8, Allow swaps and shifts, Undo last
// rename, and the progress dialog.
class TestEditMarks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void marksShowWhatRenameWouldNotDo();
    void screenReadersHearTheCount();
    void typingUpdatesTheMarks();
    void swapIsMarkedOnlyWithoutTheTick();
    void renameWithTickThenUndo();
    void undoWithoutJournalSaysSo();
    void undoAsksBeforeDroppingEdits();
    void lineCountDiffersIsOneProblem();
    void progressDialogCancels();

private:
    QString Path(const QString& name) const { return dir_->path() + "/" + name; }
    void Select(TWindowFixture& window);
    static void SetLines(TWindowFixture& window, const QString& text);
    static QString Problems(TWindowFixture& window) { return window.ui().laProblems->text(); }
    static QList<int> MarkedOnScreen(TWindowFixture& window);

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestEditMarks::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Each file contains its own first name, so after a rename the content tells which file it
    // was. The hidden file is on disk but not listed, which makes its name one that is taken
    // without being visible in the list.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", ".hidden.txt"})
        fixture::MakeFile(Path(name), name);
}

void TestEditMarks::Select(TWindowFixture& window) {
    window.ui().edDir->setText(dir_->path());
    window.ui().btnSelect->click();
    // Line i belongs to file i and shows the name without its extension, so a line "x" in place of
    // "a" stands for x.txt.
    QCOMPARE(window.ui().memEdit->toPlainText(), QString("a\nb\nc\nd\n"));
}

void TestEditMarks::SetLines(TWindowFixture& window, const QString& text) {
    window.ui().memEdit->setPlainText(text);
}

QList<int> TestEditMarks::MarkedOnScreen(TWindowFixture& window) {
    return window.ui().memEdit->markedLines();
}

void TestEditMarks::marksShowWhatRenameWouldNotDo() {
    TWindowFixture window;
    QVERIFY(window.showActive()); // for the keys
    Select(window);
    QCOMPARE(Problems(window), QString());
    QVERIFY(MarkedOnScreen(window).isEmpty());

    // A duplicate, an existing hidden file, a "/", and a fine line.
    SetLines(window, "x\nx\n.hidden\nsub/d\n");
    // Both lines of a duplicate count as problems, so "x" twice gives two, and the taken hidden
    // name and the slash add one each.
    QCOMPARE(Problems(window), QString("4 problems"));
    QCOMPARE(MarkedOnScreen(window), (QList<int>{0, 1, 2, 3}));

    SetLines(window, "x\nb\n.hidden\nsub/d\n");
    QCOMPARE(Problems(window), QString("2 problems"));
    QCOMPARE(MarkedOnScreen(window), (QList<int>{2, 3}));

    // The caret's line gives its reason; F8 and Shift+F8 go from mark to mark.
    auto& edit = *window.ui().memEdit;
    edit.setFocus();
    // A caret on an unmarked line gives an empty tool tip, even while other lines have problems.
    edit.moveCaretToLine(0);
    QCOMPARE(window.ui().laProblems->toolTip(), QString());
    QTest::keyClick(&edit, Qt::Key_F8);
    QCOMPARE(edit.caretLine(), 2);
    QCOMPARE(window.ui().laProblems->toolTip(),
             QString("Line 3: a file with that name already exists"));
    QTest::keyClick(&edit, Qt::Key_F8);
    QCOMPARE(edit.caretLine(), 3);
    QCOMPARE(window.ui().laProblems->toolTip(), QString("Line 4: the name may not contain /"));
    QTest::keyClick(&edit, Qt::Key_F8); // wraps around
    QCOMPARE(edit.caretLine(), 2);
    QTest::keyClick(&edit, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(edit.caretLine(), 3);

    SetLines(window, "x\nx\nc\nd\n");
    edit.moveCaretToLine(1);
    QCOMPARE(window.ui().laProblems->toolTip(), QString("Line 2: line 1 gives the same name"));
    QCOMPARE(Problems(window), QString("2 problems"));
}

// The label's accessible name is the count it shows; the caret line's reason
// is its description.
void TestEditMarks::screenReadersHearTheCount() {
    TWindowFixture window;
    QVERIFY(window.showActive());
    Select(window);
    // The interface belongs to Qt's accessibility cache and must not be deleted here. It is
    // fetched once and asked again after every change, so it has to give the current texts.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window.ui().laProblems);
    QVERIFY(label);

    SetLines(window, "x\nx\n.hidden\nsub/d\n");
    QCOMPARE(label->text(QAccessible::Name), QString("4 problems"));
    auto& edit = *window.ui().memEdit;
    edit.moveCaretToLine(3);
    QCOMPARE(label->text(QAccessible::Description), QString("Line 4: the name may not contain /"));

    // One remaining problem takes the singular, and the unchanged list after it gives an empty
    // name, not "0 problems".
    SetLines(window, "x\nb\nc\nsub/d\n");
    QCOMPARE(label->text(QAccessible::Name), QString("1 problem"));
    SetLines(window, "a\nb\nc\nd\n");
    QCOMPARE(label->text(QAccessible::Name), QString());
}

void TestEditMarks::typingUpdatesTheMarks() {
    TWindowFixture window;
    QVERIFY(window.showActive());
    Select(window);
    auto& edit = *window.ui().memEdit;
    edit.setFocus();
    // Line 2 becomes "a": the name of line 1's file, which stays.
    edit.moveCaretToLine(2);
    // The caret starts at the beginning of the third line, so one step to the left crosses the
    // line break to the end of the second. Backspace then removes its "b".
    QTest::keyClick(&edit, Qt::Key_Left); // the end of line 2
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(Problems(window), QString("1 problem")); // an empty line
    // The count stays at 1 while the reason changes from an empty name to a taken one, so the tool
    // tip has to be checked too.
    QTest::keyClicks(&edit, "a");
    QCOMPARE(Problems(window), QString("1 problem"));
    QCOMPARE(window.ui().laProblems->toolTip(),
             QString("Line 2: a file with that name already exists (the file of line 1)"));
    // Line 1 moves away first: line after line, that frees the name.
    edit.moveCaretToLine(0);
    QTest::keyClicks(&edit, "z");
    QCOMPARE(edit.lineText(0), QString("za"));
    QCOMPARE(Problems(window), QString());
    QVERIFY(MarkedOnScreen(window).isEmpty());
}

void TestEditMarks::swapIsMarkedOnlyWithoutTheTick() {
    TWindowFixture window;
    window.form->show();
    Select(window);
    QVERIFY(!window.ui().miSwapsAndShifts->isChecked());
    // Each line wants the name that the other file still holds, so no order of plain renames works
    // and both lines are marked.
    SetLines(window, "b\na\nc\nd\n");
    QCOMPARE(Problems(window), QString("2 problems"));
    QCOMPARE(MarkedOnScreen(window), (QList<int>{0, 1}));
    window.ui().memEdit->moveCaretToLine(0);
    QVERIFY(window.ui().laProblems->toolTip().contains("allow swaps and shifts"));

    // Switching the option must check the list again by itself, as the text is not touched between
    // the two comparisons.
    window.ui().miSwapsAndShifts->trigger();
    QCOMPARE(Problems(window), QString());
    QVERIFY(MarkedOnScreen(window).isEmpty());
    window.ui().miSwapsAndShifts->trigger();
    QCOMPARE(Problems(window), QString("2 problems"));
}

void TestEditMarks::renameWithTickThenUndo() {
    TWindowFixture window;
    window.form->show();
    Select(window);
    QVERIFY(!window.ui().miUndoRename->isEnabled());
    window.ui().miSwapsAndShifts->trigger();
    // Three files change names in a ring, a to b, b to c and c to a, while d simply becomes e. The
    // ring is possible only with the option switched on above.
    SetLines(window, "b\nc\na\ne\n");
    window.ui().btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    // The content gives the origin: a.txt now holds "c.txt", so it is the former c.txt.
    QCOMPARE(fixture::ReadFile(Path("a.txt")), QByteArray("c.txt"));
    QCOMPARE(fixture::ReadFile(Path("b.txt")), QByteArray("a.txt"));
    QCOMPARE(fixture::ReadFile(Path("c.txt")), QByteArray("b.txt"));
    QCOMPARE(fixture::ReadFile(Path("e.txt")), QByteArray("d.txt"));
    // The working set takes over the new names in line order, so the next check compares with what
    // is on disk and finds no problems.
    QCOMPARE(window.form->workingSet().currentNames(),
             (QStringList{"b.txt", "c.txt", "a.txt", "e.txt"}));
    QCOMPARE(Problems(window), QString());
    QVERIFY(window.ui().miUndoRename->isEnabled());
    QVERIFY(QFile::exists(JournalPath()));

    window.dialogs.clear();
    window.ui().miUndoRename->trigger();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"Undo last rename: 4 files in " + dir_->path() + " renamed back"});
    // Name and content agree again for all four files, which shows that the ring was undone and
    // not merely renamed once more.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        QCOMPARE(fixture::ReadFile(Path(name)), QByteArray(name));
    // The listing is refreshed: the lists show the names on disk.
    QCOMPARE(window.ui().memEdit->toPlainText(), QString("a\nb\nc\nd\n"));
    QCOMPARE(window.form->workingSet().currentNames(),
             (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    // The undo has used up the last rename, so it is not offered a second time.
    QVERIFY(!window.ui().miUndoRename->isEnabled());
}

void TestEditMarks::undoWithoutJournalSaysSo() {
    TWindowFixture window;
    window.form->show();
    // Triggering a disabled action does nothing, so it has to be enabled by hand to reach the
    // message.
    window.ui().miUndoRename->setEnabled(true); // as if a journal had been there
    window.ui().miUndoRename->trigger();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"There is nothing to undo"});
    QVERIFY(!window.ui().miUndoRename->isEnabled());
}

// Undo lists the directory again: edits typed since the rename are asked about.
void TestEditMarks::undoAsksBeforeDroppingEdits() {
    TWindowFixture window;
    window.form->show();
    Select(window);
    // Only d.txt gets a new name, e.txt, so the undo later speaks of one file.
    SetLines(window, "a\nb\nc\ne\n");
    window.ui().btnRename->click();
    QVERIFY(QFile::exists(Path("e.txt")));
    SetLines(window, "typed\nb\nc\ne\n");
    window.dialogs.clear();

    // After Cancel the undo must not have begun: e.txt is still there, the typed text stays, and
    // the action remains enabled for another try.
    window.dialogs.discardAnswers.enqueue(false);
    window.ui().miUndoRename->trigger();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion),
             QStringList{"Discard the edited names?"});
    QVERIFY(QFile::exists(Path("e.txt")));
    QCOMPARE(window.ui().memEdit->toPlainText(), QString("typed\nb\nc\ne\n"));
    QVERIFY(window.ui().miUndoRename->isEnabled());

    window.dialogs.discardAnswers.enqueue(true);
    window.ui().miUndoRename->trigger();
    // The list holds all messages since clear(), so a single entry also shows that the cancelled
    // attempt reported nothing.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"Undo last rename: 1 file in " + dir_->path() + " renamed back"});
    QCOMPARE(fixture::ReadFile(Path("d.txt")), QByteArray("d.txt"));
    QCOMPARE(window.ui().memEdit->toPlainText(), QString("a\nb\nc\nd\n"));
}

void TestEditMarks::lineCountDiffersIsOneProblem() {
    TWindowFixture window;
    window.form->show();
    Select(window);
    SetLines(window, "a\nb\nc\n");
    QCOMPARE(Problems(window), QString("1 problem"));
    QVERIFY(MarkedOnScreen(window).isEmpty());
    QCOMPARE(window.ui().laProblems->toolTip(),
             QString("Line 1: Number of filenames (3) is not equal to the original number (4)"));
    SetLines(window, "a\nb\nc\nd\n");
    QCOMPARE(Problems(window), QString());
}

void TestEditMarks::progressDialogCancels() {
    QWidget parent;
    TProgressDialog progress(&parent, "Renaming files...", 0);
    // Report returns whether to go on, and its second argument becomes the maximum of the dialog.
    // Once the dialog is cancelled it returns false, which tells the caller to stop.
    QVERIFY(progress.Report(1, 10));
    QCOMPARE(progress.dialog().maximum(), 10);
    progress.dialog().cancel();
    QVERIFY(!progress.Report(2, 10));
}

QTEST_MAIN(TestEditMarks)
#include "tst_editmarks.moc"
