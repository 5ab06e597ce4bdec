// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <utility>

// Perform action, Undo action and the numbering example through the real
// window: controls set as the user sets them, results read from the edit list.

using TSetUp = std::function<void(Ui::TfrmNamorex&)>;
// Lets the set-up functions and the page enum be stored in test data columns, which hold their
// values as QVariant-style metatypes.
Q_DECLARE_METATYPE(TSetUp)
Q_DECLARE_METATYPE(TEditAction)

class TestEditActionsWindow : public QObject {
    Q_OBJECT
private slots:
    void performActionOnEachPage_data();
    void performActionOnEachPage();
    void undoReturnsTheTextBeforeTheLastAction();
    void undoOfAnEmptyList();
    void undoIsOnlyPossibleOnce();
    void fillingTheListFromDiskEndsTheUndo();
    void exampleFollowsTheOptions_data();
    void exampleFollowsTheOptions();
    void insertPositionSelectsInsertAtCharacter_data();
    void insertPositionSelectsInsertAtCharacter();
    void exampleWithAnEmptyListAndTheDefaults();
    void exampleIsNotRefreshedByListChanges();
    void numberLineReadsTheNumberingPage();
    void listTextKeepsWhatTheBoxShows_data();
    void listTextKeepsWhatTheBoxShows();
};

// U+00A0 looks like a space but is a different character in a file name, so several tests check
// that it survives the way through the list.
static const QString nbsp = QString(QChar(0x00A0));

// Clears a field and types into it as the user does (the field keeps focus).
static void retype(QWidget* field, const QString& text) {
    // Key events take the same path as a user's typing, including a spin box's validation and a
    // combo box's completion, which setText() would bypass. An empty text leaves the field
    // cleared.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Clicks a radio button or check box on its indicator, where a click takes
// whatever the width the layout gave the button.
static void clickIndicator(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

static void perform(TWindowFixture& window) {
    QTest::mouseClick(window.ui().btnAction, Qt::LeftButton);
}

// ---------------------------------------------------------------- actions

void TestEditActionsWindow::performActionOnEachPage_data() {
    QTest::addColumn<TEditAction>("page");
    QTest::addColumn<TSetUp>("setUp");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after"); // lines as the box shows them, "\n" after each

    // Leaves the controls as the form was built, so rows that use it also pin the default
    // settings.
    const TSetUp defaults = [](Ui::TfrmNamorex&) {};
    const auto replace = [](QString find, QString with, bool ignoreCase = true) -> TSetUp {
        // Captures by value: the function runs later, in the test itself, when the parameters of
        // the factory are long gone.
        return [=](Ui::TfrmNamorex& ui) {
            ui.edReplaceTextToFind->setText(find);
            ui.edReplaceWith->setText(with);
            ui.cbReplaceIgnoreCase->setChecked(ignoreCase);
        };
    };
    // The input mixes CR LF with an unterminated last line. The result has one "\n" after each
    // line, the last one included.
    QTest::newRow("replace underscores by spaces")
        << TEditAction::Replace << replace("_", " ") << "a_b_c\r\nd_e"
        << "a b c\nd e\n";
    QTest::newRow("replace ignoring case")
        << TEditAction::Replace << replace("img", "pic") << "IMG1\nimg2\nImg3\n"
        << "pic1\npic2\npic3\n";
    QTest::newRow("replace minding case")
        << TEditAction::Replace << replace("img", "pic", false) << "IMG1\nimg2\nImg3\n"
        << "IMG1\npic2\nImg3\n";
    // The match at the first character is replaced and the search goes on behind it, where a
    // single "a" is left: "aaa" becomes "b" + "a".
    QTest::newRow("replace without overlaps") << TEditAction::Replace << replace("aa", "b") << "aaa"
                                              << "ba\n";
    QTest::newRow("delete text ignores the replacement")
        << TEditAction::Replace << TSetUp([](Ui::TfrmNamorex& ui) {
               // The replacement text is filled in on purpose of the check: with the delete option
               // chosen, "foo bar" must become "f bar" with no trace of "zzz".
               ui.edReplaceTextToFind->setText("o");
               ui.edReplaceWith->setText("zzz");
               ui.rbReplaceDelete->setChecked(true);
           })
        << "foo bar\nboo"
        << "f bar\nb\n";
    // With an empty search text the action still runs: it leaves the characters alone, turns the
    // CR into "\n" and ends the last line.
    QTest::newRow("nothing to find only ends the lines")
        << TEditAction::Replace << defaults << "a\rb"
        << "a\nb\n";

    // The radio button is given as a pointer to member because the rows are built before a window
    // exists. It is resolved against the form when the test runs.
    const auto insert = [](QString text, QRadioButton* Ui::TfrmNamorex::*where,
                           int atChar = 1) -> TSetUp {
        return [=](Ui::TfrmNamorex& ui) {
            ui.edInsert->setText(text);
            (ui.*where)->setChecked(true);
            // Set after the radio button, so the rows for start and end also prove that a new
            // position on this page does not switch the choice to "at character".
            ui.seInsertAtChar->setValue(atChar);
        };
    };
    QTest::newRow("insert at start")
        << TEditAction::Insert << insert("-", &Ui::TfrmNamorex::rbInsertAtStart, 3) << "abc\nd"
        << "-abc\n-d\n";
    QTest::newRow("append to end")
        << TEditAction::Insert << insert("-", &Ui::TfrmNamorex::rbInsertAtEnd, 3) << "abc\nd"
        << "abc-\nd-\n";
    // Positions count from 1 and the text goes in front of that character: position 3 splits
    // "abcdef" after "ab". The line "ab" has no third character, so the text lands at its end.
    QTest::newRow("insert at character 3")
        << TEditAction::Insert << insert("-", &Ui::TfrmNamorex::rbInsertAtChar, 3) << "abcdef\nab\n"
        << "ab-cdef\nab-\n";
    QTest::newRow("insert at character 10")
        << TEditAction::Insert << insert("-", &Ui::TfrmNamorex::rbInsertAtChar, 10) << "abcdef"
        << "abcdef-\n";
    // QTextDocument's toPlainText() turns a non-breaking space into an ordinary one, so a list
    // read that way would fail here.
    QTest::newRow("non-breaking spaces survive")
        << TEditAction::Insert << insert("x", &Ui::TfrmNamorex::rbInsertAtStart) << "a" + nbsp + "b"
        << "xa" + nbsp + "b\n";

    const auto remove = [](int count, QRadioButton* Ui::TfrmNamorex::*mode,
                           int from = 1) -> TSetUp {
        return [=](Ui::TfrmNamorex& ui) {
            ui.seDeleteCount->setValue(count);
            (ui.*mode)->setChecked(true);
            // Also set last: "delete from start" passes 3 and must still count from the first
            // character.
            ui.seDeleteFromChar->setValue(from);
        };
    };
    QTest::newRow("delete from start")
        << TEditAction::Delete << remove(2, &Ui::TfrmNamorex::rbDeleteFromStart, 3) << "abc\nab"
        << "c\n\n";
    // A line shorter than the count becomes empty but is not removed, so three lines stay three
    // lines and keep matching their files.
    QTest::newRow("delete from end")
        << TEditAction::Delete << remove(2, &Ui::TfrmNamorex::rbDeleteFromEnd) << "abc\nab\na"
        << "a\n\n\n";
    // Two characters go from the fourth on: "abcdef" loses "de", "abcd" has just its "d" to lose,
    // and "abc" ends before the start and stays whole.
    QTest::newRow("delete from character 4")
        << TEditAction::Delete << remove(2, &Ui::TfrmNamorex::rbDeleteFromChar, 4)
        << "abcdef\nabcd\nabc"
        << "abcf\nabc\nabc\n";
    QTest::newRow("delete from character 5 of a shorter line")
        << TEditAction::Delete << remove(2, &Ui::TfrmNamorex::rbDeleteFromChar, 5) << "abcd"
        << "abcd\n";
    QTest::newRow("an emptied count reads as its minimum")
        << TEditAction::Delete << TSetUp([](Ui::TfrmNamorex& ui) {
               ui.seDeleteCount->setValue(3);
               // The field held 3 before it was emptied. The result "bc" shows that one character
               // was deleted, so the minimum of 1 counts and not the last valid number.
               retype(ui.seDeleteCount, "");
           })
        << "abc"
        << "bc\n";

    const auto capitalize = [](QRadioButton* Ui::TfrmNamorex::*mode) -> TSetUp {
        return [=](Ui::TfrmNamorex& ui) { (ui.*mode)->setChecked(true); };
    };
    QTest::newRow("upper case") << TEditAction::Capitalize
                                << capitalize(&Ui::TfrmNamorex::rbCapitalizeUpper)
                                << QString("élan Vital\nx") << QString("ÉLAN VITAL\nX\n");
    QTest::newRow("lower case") << TEditAction::Capitalize
                                << capitalize(&Ui::TfrmNamorex::rbCapitalizeLower)
                                << QString("ÉLAN Vital") << QString("élan vital\n");
    // The rest of the line is lowered as well, so "HELLO World" becomes "Hello world". The empty
    // line stays and the accented first letter is raised like a plain one.
    QTest::newRow("first letter of each line")
        << TEditAction::Capitalize << capitalize(&Ui::TfrmNamorex::rbCapitalizeLines)
        << QString("élan vital\nHELLO World\n\nx") << QString("Élan vital\nHello world\n\nX\n");
    // A hyphen starts a new word and an apostrophe does not: "Don't", "O'neil", but "3D-Model".
    // Digits in front do not use up the capital, so "3d" becomes "3D".
    QTest::newRow("first letter of each word")
        << TEditAction::Capitalize << capitalize(&Ui::TfrmNamorex::rbCapitalizeWords)
        << "don't stop\n3d-model x2\no'neil"
        << "Don't Stop\n3D-Model X2\nO'neil\n";

    // The default separator is "._" and its underscore is written as a space, which gives "1. ".
    // The numbers start at 1 and are not padded.
    QTest::newRow("numbering with the defaults")
        << TEditAction::Numbering << defaults << "photo.jpg\nb"
        << "1. photo.jpg\n2. b\n";
    // The start number 7 padded to three digits gives 007, and the second line gets 008.
    QTest::newRow("numbering start, pad and separator")
        << TEditAction::Numbering << TSetUp([](Ui::TfrmNamorex& ui) {
               ui.seNumberingStart->setValue(7);
               ui.sePadZeroes->setValue(3);
               ui.cmbNumberingAppend->setEditText("-");
           })
        << "a\nb"
        << "007-a\n008-b\n";
    QTest::newRow("numbering keeps underscores when told")
        << TEditAction::Numbering << TSetUp([](Ui::TfrmNamorex& ui) {
               ui.cmbNumberingAppend->setEditText("_-_");
               ui.cbNumberingSpace->setChecked(false);
           })
        << "a_b"
        << "1_-_a_b\n";
    // The underscore in "a_b" stays although underscores become spaces by default: the option
    // concerns the separator and not the name. The separator keeps its trailing space at the end
    // of the line.
    QTest::newRow("numbering at the end")
        << TEditAction::Numbering
        << TSetUp([](Ui::TfrmNamorex& ui) { ui.rbNumberingEnd->setChecked(true); }) << "a_b\nc"
        << "a_b1. \nc2. \n";
    // Setting the position is enough to choose inserting at a character; no radio button is
    // clicked. The line "a" is shorter than that, so its number goes to the end.
    QTest::newRow("numbering at character 3")
        << TEditAction::Numbering
        << TSetUp([](Ui::TfrmNamorex& ui) { ui.seNumberingInsertPos->setValue(3); }) << "abcdef\na"
        << "ab1. cdef\na2. \n";

    // Covers the five pages with an empty list: no line may appear, not even an empty numbered
    // one.
    for (const auto& [page, name] :
         {std::pair{TEditAction::Replace, "Replace"}, std::pair{TEditAction::Insert, "Insert"},
          std::pair{TEditAction::Delete, "Delete"},
          std::pair{TEditAction::Capitalize, "Capitalize"},
          std::pair{TEditAction::Numbering, "Numbering"}})
        QTest::addRow("empty list, %s", name) << page << TSetUp([](Ui::TfrmNamorex& ui) {
            // Replace and Insert get something to work with, so the empty result comes from the
            // empty list and not from empty options.
            ui.edReplaceTextToFind->setText("a");
            ui.edInsert->setText("x");
        }) << ""
                                              << "";
}

void TestEditActionsWindow::performActionOnEachPage() {
    QFETCH(TEditAction, page);
    QFETCH(TSetUp, setUp);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.memEdit->setPlainText(before);
    // Read back from the box, because it has already unified the line breaks: "a\r\nb" is held as
    // "a\nb". The undo text is compared with this and not with the raw input.
    const QString shownBefore = ListText(*ui.memEdit);
    // The page has to be in front before the options are set and the button is clicked, because
    // the one button serves whichever page shows.
    QVERIFY(ShowAction(ui, page));
    setUp(ui);

    perform(window);

    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(ListText(*ui.memEdit), after);
    // Undo is on offer even when the action changed nothing, as in the rows with an empty list.
    QVERIFY(window.form->undoAvailable());
    QVERIFY(ui.btnUndo->isEnabled());
    QCOMPARE(window.form->undoText(), shownBefore);
}

void TestEditActionsWindow::undoReturnsTheTextBeforeTheLastAction() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    QVERIFY(!ui.btnUndo->isEnabled());
    ui.memEdit->setPlainText("a" + nbsp + "b\nc");
    QVERIFY(ShowAction(ui, TEditAction::Insert));
    ui.edInsert->setText("1");
    perform(window);
    // The state between the two actions is the target of Undo; going back to the first text would
    // be one step too far.
    const QString afterFirst = ListText(*ui.memEdit);
    QCOMPARE(afterFirst, "1a" + nbsp + "b\n1c\n");

    QVERIFY(ShowAction(ui, TEditAction::Capitalize));
    ui.rbCapitalizeUpper->setChecked(true);
    perform(window);
    QCOMPARE(ListText(*ui.memEdit), "1A" + nbsp + "B\n1C\n");
    // A hand edit after the last action is lost by Undo.
    ui.memEdit->moveCaretToEnd();
    QTest::keyClicks(ui.memEdit, "typed");

    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    QCOMPARE(ListText(*ui.memEdit), afterFirst);
    // Two actions were performed but one level is kept, so after a single Undo nothing more can be
    // taken back.
    QVERIFY(!window.form->undoAvailable());
    QVERIFY(!ui.btnUndo->isEnabled());
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestEditActionsWindow::undoOfAnEmptyList() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    QVERIFY(ShowAction(ui, TEditAction::Numbering));
    perform(window);
    QCOMPARE(ListText(*ui.memEdit), QString());
    // The text kept for Undo is empty here and Undo is still possible. Whether it is available
    // therefore cannot be judged by the kept text being empty.
    QVERIFY(ui.btnUndo->isEnabled());

    // Replacing the text from code does not end the undo. The click below must bring back the
    // empty list and drop this line.
    ui.memEdit->setPlainText("typed after the action");
    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    QCOMPARE(ListText(*ui.memEdit), QString());
    QVERIFY(!window.form->undoAvailable());
    QVERIFY(!ui.btnUndo->isEnabled());
}

void TestEditActionsWindow::undoIsOnlyPossibleOnce() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.memEdit->setPlainText("abc");
    QVERIFY(ShowAction(ui, TEditAction::Capitalize));
    perform(window);
    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    QCOMPARE(ListText(*ui.memEdit), QString("abc"));

    ui.memEdit->setPlainText("edited since");
    QTest::mouseClick(ui.btnUndo, Qt::LeftButton); // disabled: no click gets through
    window.form->btnUndoClick();                   // nor a call from elsewhere
    // A second Undo would have brought back "abc", so text that differs from it shows that neither
    // the click nor the direct call did anything.
    QCOMPARE(ListText(*ui.memEdit), QString("edited since"));
    QVERIFY(!ui.btnUndo->isEnabled());
}

void TestEditActionsWindow::fillingTheListFromDiskEndsTheUndo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    fixture::MakeFile(dir.path() + "/img001.jpg");
    fixture::MakeFile(dir.path() + "/img002.jpg");
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.edDir->setText(dir.path());

    QTest::mouseClick(ui.btnSelect, Qt::LeftButton);
    // The list shows the file names without their extension, one per line, and filling it is not
    // an action that can be undone.
    QCOMPARE(ListText(*ui.memEdit), QString("img001\nimg002\n"));
    QVERIFY(!window.form->undoAvailable());
    QVERIFY(!ui.btnUndo->isEnabled());

    QVERIFY(ShowAction(ui, TEditAction::Numbering));
    perform(window);
    QCOMPARE(ListText(*ui.memEdit), QString("1. img001\n2. img002\n"));
    // The undo belongs to the listing: listing again and Revert end it.
    // Listing again, then Revert, each drop a numbering.
    window.dialogs.discardAnswers.enqueue(true);
    // Answers are queued ahead, one for each button in the loop, since both have to ask before
    // they drop the numbered names.
    window.dialogs.discardAnswers.enqueue(true);
    // The casts give both buttons one common pointer type, which the braced list needs for its
    // element type.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(ui.btnSelect),
                                    static_cast<QAbstractButton*>(ui.btnRevert)}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(ListText(*ui.memEdit), QString("img001\nimg002\n"));
        QVERIFY(!window.form->undoAvailable());
        QVERIFY(!ui.btnUndo->isEnabled());
        // Numbers the fresh listing again, which makes Undo available and gives the next button
        // changes to ask about. The round after Revert leaves one more numbering behind, which
        // nothing asks about.
        perform(window); // undoable again for the next button
    }
    // Only the questions before dropping the numbering; no error.
    QCOMPARE(window.dialogs.calls.size(), 2);
    QCOMPARE(window.dialogs.calls[0].kind, TDialogRecorder::DiscardQuestion);
    QCOMPARE(window.dialogs.calls[1].kind, TDialogRecorder::DiscardQuestion);
}

// ---------------------------------------------------------------- numbering example

void TestEditActionsWindow::exampleFollowsTheOptions_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<TSetUp>("change");
    QTest::addColumn<QString>("example");

    QTest::newRow("start number set")
        << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) { ui.seNumberingStart->setValue(7); })
        << "7. photo.jpg";
    QTest::newRow("start number typed")
        << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) { retype(ui.seNumberingStart, "12"); })
        << "12. photo.jpg";
    // Two steps up lead from a width of 1 to 3, so the number 1 is shown as 001.
    QTest::newRow("pad width stepped up") << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) {
        QTest::keyClick(ui.sePadZeroes, Qt::Key_Up);
        QTest::keyClick(ui.sePadZeroes, Qt::Key_Up);
    }) << "001. photo.jpg";
    // A width of 0 still shows the whole number: padding adds zeroes and does not shorten.
    QTest::newRow("pad width 0") << "photo.jpg"
                                 << TSetUp([](Ui::TfrmNamorex& ui) { ui.sePadZeroes->setValue(0); })
                                 << "1. photo.jpg";
    QTest::newRow("separator typed") << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) {
        retype(ui.cmbNumberingAppend->lineEdit(), "~");
    }) << "1~photo.jpg";
    // The option that turns underscores into spaces is on by default, so "_-_" appears as " - ".
    QTest::newRow("separator typed to an item's text")
        << "photo.jpg"
        << TSetUp([](Ui::TfrmNamorex& ui) { retype(ui.cmbNumberingAppend->lineEdit(), "_-_"); })
        << "1 - photo.jpg";
    // The box completes "_" to the item "_-_": the example shows what the box shows.
    QTest::newRow("typed separator used as typed, not completed")
        << "photo.jpg"
        << TSetUp([](Ui::TfrmNamorex& ui) { retype(ui.cmbNumberingAppend->lineEdit(), "_"); })
        << "1 photo.jpg";
    QTest::newRow("separator chosen from the list")
        << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) {
               QTest::keyClick(ui.cmbNumberingAppend, Qt::Key_Down); // "._" -> ","
           })
        << "1,photo.jpg";
    // The click switches off the option that is on by default, so the separator "._" shows as it
    // is written. The name's own underscore is the same either way.
    QTest::newRow("underscores kept")
        << "my_photo" << TSetUp([](Ui::TfrmNamorex& ui) { clickIndicator(ui.cbNumberingSpace); })
        << "1._my_photo";
    QTest::newRow("underscores kept by the keyboard")
        << "my_photo"
        << TSetUp([](Ui::TfrmNamorex& ui) { QTest::keyClick(ui.cbNumberingSpace, Qt::Key_Space); })
        << "1._my_photo";
    QTest::newRow("end of line") << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) {
        clickIndicator(ui.rbNumberingEnd);
    }) << "photo.jpg1. ";
    QTest::newRow("back to start of line") << "photo.jpg" << TSetUp([](Ui::TfrmNamorex& ui) {
        clickIndicator(ui.rbNumberingEnd);
        clickIndicator(ui.rbNumberingStart);
    }) << "1. photo.jpg";
    QTest::newRow("insert at character radio") << "abcdef" << TSetUp([](Ui::TfrmNamorex& ui) {
        // Setting the position already selects inserting at a character, so the choice is moved to
        // the start and back. The result shows that position 3 is remembered meanwhile.
        ui.seNumberingInsertPos->setValue(3);
        clickIndicator(ui.rbNumberingStart);
        clickIndicator(ui.rbNumberingInsert);
    }) << "ab1. cdef";
    QTest::newRow("insert position")
        << "abcdef" << TSetUp([](Ui::TfrmNamorex& ui) { ui.seNumberingInsertPos->setValue(3); })
        << "ab1. cdef";
    QTest::newRow("only the first line")
        << "abc\r\ndef\n"
        << TSetUp([](Ui::TfrmNamorex& ui) { ui.seNumberingStart->setValue(2); }) << "2. abc";
    QTest::newRow("an empty first line")
        << "\nsecond" << TSetUp([](Ui::TfrmNamorex& ui) { ui.seNumberingStart->setValue(2); })
        << "2. xxxxxxxx";
    QTest::newRow("a non-breaking space in the first line")
        << "a" + nbsp + "b" << TSetUp([](Ui::TfrmNamorex& ui) { ui.seNumberingStart->setValue(2); })
        << "2. a" + nbsp + "b";
}

void TestEditActionsWindow::exampleFollowsTheOptions() {
    QFETCH(QString, list);
    QFETCH(TSetUp, change);
    QFETCH(QString, example);
    TWindowFixture window;
    auto& ui = window.ui();
    // Typing needs a focused field, and setFocus() takes effect in an active window, so showing
    // the form is not enough here.
    QVERIFY(window.showActive());
    QVERIFY(ShowAction(ui, TEditAction::Numbering));
    // Filled in before the option changes, because a change of the list does not refresh the
    // example by itself.
    ui.memEdit->setPlainText(list);

    change(ui);

    QCOMPARE(ui.edNumberingExample->text(), example);
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestEditActionsWindow::insertPositionSelectsInsertAtCharacter_data() {
    QTest::addColumn<TSetUp>("change");
    QTest::addColumn<QString>("example");
    QTest::newRow("typed") << TSetUp([](Ui::TfrmNamorex& ui) {
        // Position 4 puts the number in front of the "d". One step up from the initial 1 gives
        // position 2, and position 7 lies just behind the six characters, so the number is
        // appended.
        retype(ui.seNumberingInsertPos, "4");
    }) << "abc1. def";
    QTest::newRow("stepped") << TSetUp([](Ui::TfrmNamorex& ui) {
        QTest::keyClick(ui.seNumberingInsertPos, Qt::Key_Up);
    }) << "a1. bcdef";
    QTest::newRow("set") << TSetUp([](Ui::TfrmNamorex& ui) {
        ui.seNumberingInsertPos->setValue(7);
    }) << "abcdef1. ";
}

void TestEditActionsWindow::insertPositionSelectsInsertAtCharacter() {
    QFETCH(TSetUp, change);
    QFETCH(QString, example);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    QVERIFY(ShowAction(ui, TEditAction::Numbering));
    ui.memEdit->setPlainText("abcdef");
    // Starts from a different choice, so the switch to inserting at a character has to come from
    // the changed position.
    clickIndicator(ui.rbNumberingEnd);
    QCOMPARE(SelectedNumberingPosition(window.form->numberingPosition()), TNumberingPosition::End);

    change(ui);

    QCOMPARE(SelectedNumberingPosition(window.form->numberingPosition()),
             TNumberingPosition::AtChar);
    QVERIFY(ui.rbNumberingInsert->isChecked());
    QCOMPARE(ui.edNumberingExample->text(), example);
}

void TestEditActionsWindow::exampleWithAnEmptyListAndTheDefaults() {
    TWindowFixture window;
    window.form->show();
    // Called directly, because no option has changed that would refresh the example.
    window.form->UpdateNumberingExample();
    QCOMPARE(window.ui().edNumberingExample->text(), QString("1. xxxxxxxx"));
}

void TestEditActionsWindow::exampleIsNotRefreshedByListChanges() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.memEdit->setPlainText("first");
    window.form->UpdateNumberingExample();
    QCOMPARE(ui.edNumberingExample->text(), QString("1. first"));
    ui.memEdit->setPlainText("second");
    // Still the old line: the example is renewed when an option changes or on request, not with
    // the list.
    QCOMPARE(ui.edNumberingExample->text(), QString("1. first"));
}

void TestEditActionsWindow::numberLineReadsTheNumberingPage() {
    TWindowFixture window;
    auto& ui = window.ui();
    // The second argument is the line's index from 0 and is added to the start number, so index 0
    // gets the start number itself.
    QCOMPARE(window.form->NumberLine("photo.jpg", 0), QString("1. photo.jpg"));

    ui.seNumberingStart->setValue(7);
    ui.sePadZeroes->setValue(3);
    ui.cmbNumberingAppend->setEditText("_-_");
    QCOMPARE(window.form->NumberLine("x", 0), QString("007 - x"));
    // 7 + 993 = 1000 has four digits, one more than the padding asks for, and is written in full.
    QCOMPARE(window.form->NumberLine("x", 993), QString("1000 - x"));

    ui.cbNumberingSpace->setChecked(false);
    ui.seNumberingInsertPos->setValue(2);
    // 7 + 1 = 8 is padded to 008. Position 2 puts number and separator between "a" and "b", with
    // the underscores kept this time.
    QCOMPARE(window.form->NumberLine("ab", 1), QString("a008_-_b"));

    retype(ui.sePadZeroes, ""); // reads as the minimum, 0
    retype(ui.seNumberingStart, "");
    // Overrules the choice that setting the insert position made above, so the number moves to the
    // end. The emptied start number reads as 1.
    ui.rbNumberingEnd->setChecked(true);
    QCOMPARE(window.form->NumberLine("ab", 0), QString("ab1_-_"));
}

// ---------------------------------------------------------------- reading the list

void TestEditActionsWindow::listTextKeepsWhatTheBoxShows_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    // The pair CR LF is one break and must not leave an empty line between "a" and "b".
    QTest::newRow("CR LF, CR and LF become one line break each") << "a\r\nb\rc\n"
                                                                 << ""
                                                                 << "a\nb\nc\n"
                                                                 << "a";
    QTest::newRow("non-breaking space kept") << nbsp + "x\ny"
                                             << "" << nbsp + "x\ny" << nbsp + "x";
    // Shift+Enter breaks the line on screen: it must not hide inside a name.
    QTest::newRow("Shift+Enter ends a line") << ""
                                             << "ab"
                                             << "ab\ncd"
                                             << "ab";
}

void TestEditActionsWindow::listTextKeepsWhatTheBoxShows() {
    QFETCH(QString, set);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, firstLine);
    TNameList box;
    box.setPlainText(set);
    // Rows with typed text go through the keyboard, because the break under test comes from a key
    // press and not from setPlainText().
    if (!typed.isEmpty()) {
        QTest::keyClicks(&box, typed);
        // Shift+Enter puts a Unicode line separator into the paragraph instead of starting a new
        // one, so code that splits at "\n" alone would see a single name.
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&box, "cd");
    }
    // The text is returned as the box holds it, with no "\n" added at the end. The closing break
    // seen after an action comes from the action.
    QCOMPARE(ListText(box), text);
    // The first line comes without its break, and an empty box gives an empty string.
    QCOMPARE(FirstListLine(box), firstLine);
}

QTEST_MAIN(TestEditActionsWindow)
#include "tst_editactions_window.moc"
