// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/desktoplook.h"
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// QVariant must know these enums before addColumn and QFETCH can carry them in the data rows.
Q_DECLARE_METATYPE(TEditAction)
Q_DECLARE_METATYPE(TSortKey)

// The window's own behaviour: where the original list is shown, hiding the
// actions, page captions, caret labels, the keyboard, the sort options'
// enabling and the folder chooser.
class TestWindowBehaviour : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row, so files renamed by one row are never seen by the next.
    void init();
    void originalListBesideTheEditList_data();
    void originalListBesideTheEditList();
    void besideInTheNarrowestWindowNothingIsCut();
    void originalListBackOnItsPage();
    void focusOrderFollowsTheOriginalList();
    void hideAndShowTheActions();
    void actionsMenuItemHidesAndShows();
    void editCaptionAfterSelectActionAndTyping();
    void captionsCountLinesByTheListRules_data();
    void captionsCountLinesByTheListRules();
    void caretLabels();
    void caretLabelsCountCharactersNotUnits();
    void enterInTheDirectoryBoxListsOnly_data();
    void enterInTheDirectoryBoxListsOnly();
    void enterInActionBoxesPerformsTheAction_data();
    void enterInActionBoxesPerformsTheAction();
    void enterInOtherControlsRenames_data();
    void enterInOtherControlsRenames();
    void enterRenamesOnlyWithTheEditPageShowing();
    void plainEnterInTheListsStartsALine_data();
    void plainEnterInTheListsStartsALine();
    void ctrlEnterInTheEditListRenames();
    void ctrlEnterInTheImportListAppliesIt();
    void ctrlEnterNeedsCtrlAlone_data();
    void ctrlEnterNeedsCtrlAlone();
    void ctrlASelectsAll_data();
    void ctrlASelectsAll();
    void altF4Exits();
    void clickIntoReplaceWithSelectsItsRadio();
    void sortOptionsEnabling_data();
    void sortOptionsEnabling();
    void sortKeyChoiceEnablesCaseSensitivity();
    void folderChooser_data();
    void folderChooser();

private:
    QString dir() const { return FRoot->path(); }
    QString path(const QString& name) const { return FRoot->path() + "/" + name; }
    // A page that is not in the tab widget has index -1, for which tabText returns an empty
    // string, so a comparison with an expected caption fails rather than crashes.
    static QString caption(const QTabWidget& pages, QWidget* page) {
        return pages.tabText(pages.indexOf(page));
    }
    // Lists the test directory by typing it and pressing Select files.
    void select(TWindowFixture& window) const;
    static void focus(QWidget* widget);
    // Moves the focused box to the key's item with the arrow keys, as the user does.
    static void arrowTo(QComboBox& box, TSortKey key);
    // The next control that Tab can reach, in the window's focus chain.
    static QWidget* nextTabStop(QWidget* widget);

    // Set anew by init for each row; dir and path read it, so neither may be called before init
    // has run.
    std::unique_ptr<QTemporaryDir> FRoot;
};

// The three names are already in alphabetical order. Tests that type three new lines rely on this
// pairing: the first line goes to alpha.txt, the second to beta.txt, the third to gamma.txt.
void TestWindowBehaviour::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    fixture::MakeFile(path("alpha.txt"), "a");
    fixture::MakeFile(path("beta.txt"), "b");
    fixture::MakeFile(path("gamma.txt"), "c");
}

// Goes through the real box and button, so whatever is wired to the button takes part. Callers
// read the lists straight afterwards, without waiting.
void TestWindowBehaviour::select(TWindowFixture& window) const {
    window.ui().edDir->setText(dir());
    QTest::mouseClick(window.ui().btnSelect, Qt::LeftButton);
}

// The focus may arrive only after events have been processed, so this polls for it. A widget gets
// the focus only in an active window and while it is visible, so callers use showActive first and
// bring up the right page.
void TestWindowBehaviour::focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->hasFocus());
}

// Steps one item at a time toward the target: from index 0 to index 2 takes two Down presses. A
// key that the box does not offer gives a negative item and no press at all. The count of presses
// is limited by the number of items, so a box that ignores the arrows ends the loop instead of
// hanging the test.
void TestWindowBehaviour::arrowTo(QComboBox& box, TSortKey key) {
    const int item = SortItemOf(box, key);
    for (int presses = 0; item >= 0 && box.currentIndex() != item && presses < box.count();
         ++presses)
        QTest::keyClick(&box, box.currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
}

// Follows the chain past widgets whose policy excludes Tab, such as labels. Only the policy is
// looked at, not visibility, so controls on pages that are not showing are returned too. The chain
// is a ring, so the search comes back to the starting widget if no other one qualifies.
QWidget* TestWindowBehaviour::nextTabStop(QWidget* widget) {
    do
        widget = widget->nextInFocusChain();
    while (!(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

// --- where the original list is shown

void TestWindowBehaviour::originalListBesideTheEditList_data() {
    // The test halves the page width with integer division, so an odd width loses its half pixel:
    // a page of 781 would give a panel of 390.
    QTest::addColumn<int>("windowWidth");
    // Two widths one pixel apart: one of them gives an odd page width.
    QTest::newRow("800 wide") << 800;
    QTest::newRow("801 wide") << 801;
}

void TestWindowBehaviour::originalListBesideTheEditList() {
    QFETCH(int, windowWidth);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    window.form->resize(windowWidth, 600);
    // The window system may apply the new size later, and the widths compared below are only
    // meaningful once it has.
    QTRY_COMPARE(window.form->width(), windowWidth);
    // Starting on the original list's page makes the switch observable: that page is about to
    // disappear, so the edit page has to come to the front.
    ui.pcMain->setCurrentWidget(ui.tabOrig);

    ui.miOrigTab->trigger(); // unticks itself, then the handler runs
    QVERIFY(!ui.miOrigTab->isChecked());
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);
    QVERIFY(!ui.pcMain->isTabVisible(ui.pcMain->indexOf(ui.tabOrig)));
    // The list widget itself moves to the side panel; there is no second copy to keep in step. Its
    // parent therefore tells which of the two places it is in.
    QCOMPARE(ui.memOrig->parentWidget(), ui.paOrig);
    QVERIFY(ui.paOrig->isVisible());
    QVERIFY(ui.memOrig->isVisible());
    // Handle 1 lies between the splitter's first and second widget. Handle 0 is always hidden in a
    // QSplitter and would prove nothing.
    QVERIFY(ui.splitOrig->handle(1)->isVisible());
    QCOMPARE(ui.paOrig->width(), ui.tabEdit->width() / 2);
    QCOMPARE(ui.memOrig->width(), ui.paOrig->width());
    // The side panel sits on the right of the edit list.
    QVERIFY(ui.paOrig->x() > ui.memEdit->x() + ui.memEdit->width());
    // The pattern display stays on the hidden page.
    QVERIFY(!ui.edOrigDirectory->isVisible());

    // Revert sits immediately left of Rename in the edit page's bar.
    QCOMPARE(ui.btnRevert->parentWidget(), ui.plRenameButtons);
    QTRY_VERIFY(ui.btnRevert->isVisible());
    // The layout order is checked apart from the pixels: neighbouring indexes mean that no other
    // item, not even a spacer, sits between the two buttons.
    QCOMPARE(ui.layRenameButtons->indexOf(ui.btnRevert) + 1,
             ui.layRenameButtons->indexOf(ui.btnRename));
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. A button at x 100 with
    // width 80 has right() 179, so its neighbour starts at 180 plus the spacing. The check waits
    // because a moved button gets its place only in the next layout pass.
    QTRY_COMPARE(ui.btnRevert->geometry().right() + 1 + ui.layRenameButtons->spacing(),
                 ui.btnRename->x());
    QCOMPARE(ui.btnRevert->y(), ui.btnRename->y());
}

void TestWindowBehaviour::besideInTheNarrowestWindowNothingIsCut() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // This is the minimum from before Revert joins the bar, so the window starts at a size that
    // was computed without that button.
    window.form->resize(window.form->minimumSize());
    ui.miOrigTab->trigger();
    // With Revert beside it the bar needs more room: the window widens rather
    // than cut off Rename.
    const auto rightEdge = [&](QWidget* widget) {
        // Gives the position just past the widget's last pixel, in window coordinates. Widgets
        // with different parents can only be compared after such a mapping.
        return widget->mapTo(window.form.get(), QPoint(widget->width(), 0)).x();
    };
    // The widening follows from a layout pass after the trigger, so this is polled. The two inner
    // checks after it then look at the settled layout: Revert must overlap neither Rename on its
    // right nor the selection label on its left.
    QTRY_VERIFY(rightEdge(ui.btnRename) <= rightEdge(ui.tabEdit));
    QVERIFY(rightEdge(ui.tabEdit) <= window.form->width());
    QVERIFY(ui.btnRevert->geometry().right() < ui.btnRename->x());
    QVERIFY(ui.btnRevert->x() > ui.laSelectionSize->geometry().right());
}

// Two triggers make a round trip. Everything the first one moved, the list, Revert, the tab and
// the panel, has to be back where it was, in the right layout position and not merely under the
// right parent.
void TestWindowBehaviour::originalListBackOnItsPage() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.miOrigTab->trigger();
    QVERIFY(!ui.miOrigTab->isChecked());

    ui.miOrigTab->trigger();
    QVERIFY(ui.miOrigTab->isChecked());
    QVERIFY(ui.pcMain->isTabVisible(ui.pcMain->indexOf(ui.tabOrig)));
    // isHidden reports the widget's own state, while isVisible is also false when just a parent is
    // hidden. The panel itself must be hidden here.
    QVERIFY(ui.paOrig->isHidden());
    QVERIFY(!ui.splitOrig->handle(1)->isVisible());
    QCOMPARE(ui.memOrig->parentWidget(), ui.tabOrig);
    // Index 0 means the list was put back as the first item of its page. Adding it at the end
    // would leave it behind the items that stayed there.
    QCOMPARE(ui.layTabOrig->indexOf(ui.memOrig), 0);
    QCOMPARE(ui.btnRevert->parentWidget(), ui.plOrigButtons);
    // indexOf returns -1 for a widget that a layout does not manage, so this shows that the edit
    // page's bar no longer reserves room for Revert.
    QVERIFY(ui.layRenameButtons->indexOf(ui.btnRevert) < 0);

    // On its page again: the list fills it and Revert is at the right end of its bar.
    ui.pcMain->setCurrentWidget(ui.tabOrig);
    QTRY_VERIFY(ui.btnRevert->isVisible());
    QVERIFY(ui.memOrig->isVisible());
    QVERIFY(ui.edOrigDirectory->isVisible());
    // Revert's geometry is relative to its bar, whose last pixel is width() - 1. Equality means
    // there is no margin between the button and the bar's right end.
    QTRY_COMPARE(ui.btnRevert->geometry().right(), ui.plOrigButtons->width() - 1);
    QVERIFY(ui.btnRevert->x() > ui.edOrigDirectory->geometry().right());
    QCOMPARE(ui.memOrig->width(), ui.plOrigButtons->width());
}

// Moving a widget to another parent does not by itself give a useful Tab order, so the chain is
// checked in both arrangements. The second half also shows that the first arrangement leaves no
// trace behind.
void TestWindowBehaviour::focusOrderFollowsTheOriginalList() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.miOrigTab->trigger();
    // Side by side: both lists, then the bar from left to right.
    QCOMPARE(nextTabStop(ui.memEdit), ui.memOrig);
    QCOMPARE(nextTabStop(ui.memOrig), ui.btnRevert);
    QCOMPARE(nextTabStop(ui.btnRevert), ui.btnRename);

    ui.miOrigTab->trigger();
    // With the list on its own page, the chain finishes the edit page first, then runs through the
    // original page, and goes on to the import list.
    QCOMPARE(nextTabStop(ui.memEdit), ui.btnRename);
    QCOMPARE(nextTabStop(ui.btnRename), ui.memOrig);
    QCOMPARE(nextTabStop(ui.memOrig), ui.edOrigDirectory);
    QCOMPARE(nextTabStop(ui.edOrigDirectory), ui.btnRevert);
    QCOMPARE(nextTabStop(ui.btnRevert), ui.memLoaded);
}

// --- the actions area

// The collapsed actions area: 22 pixels by design, more where the desktop's
// font makes the show button taller.
static int Collapsed(TWindowFixture& window) {
    // Accepts heights from 22 up to the button's preferred height plus 2; with a preferred height
    // of 24 that is 22 to 26. Anything else becomes -1, which no widget's height can equal, so the
    // caller's comparison fails instead of agreeing with a wrong height.
    const int height = window.form->desktopLook().ActionsAreaHeight(false);
    return height >= 22 && height <= window.ui().btnHideActions->sizeHint().height() + 2 ? height
                                                                                         : -1;
}

void TestWindowBehaviour::hideAndShowTheActions() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Taken while the actions are showing, as the base for both later comparisons.
    const int filesHeight = ui.plFiles->height();

    QTest::mouseClick(ui.btnHideActions, Qt::LeftButton);
    QVERIFY(!ui.miActionsVisible->isChecked());
    QVERIFY(ui.paActionsContainer->isHidden());
    QTRY_COMPARE(ui.paActions->height(), Collapsed(window));
    // The tool button takes its text from its default action, so swapping the action changes both
    // the label and what the next click does.
    QCOMPARE(ui.btnHideActions->defaultAction(), ui.acShowActions);
    QCOMPARE(ui.btnHideActions->text(), QString("(Show actions)"));
    QVERIFY(ui.btnHideActions->isVisible());
    // The strip with the button must fit entirely into the collapsed area; otherwise the only
    // visible button for bringing the actions back would be cut.
    QVERIFY(ui.paActions->rect().contains(ui.paHideActions->geometry()));
    // The file area gains exactly what the actions area gives up. With a collapsed height of 22
    // that is 132 - 22 = 110 pixels.
    QTRY_COMPARE(ui.plFiles->height(), filesHeight + 132 - Collapsed(window));

    QTest::mouseClick(ui.btnHideActions, Qt::LeftButton);
    QVERIFY(ui.miActionsVisible->isChecked());
    QVERIFY(ui.paActionsContainer->isVisible());
    QTRY_COMPARE(ui.paActions->height(), 132);
    QCOMPARE(ui.btnHideActions->defaultAction(), ui.acHideActions);
    QCOMPARE(ui.btnHideActions->text(), QString("(Hide actions)"));
    // Back to the exact starting height, so hiding and showing does not let the layout drift.
    QTRY_COMPARE(ui.plFiles->height(), filesHeight);
}

// The same change as with the button, but started from the menu. Here the tick has already changed
// when the handler runs, so a handler that toggled it again would undo the user's choice.
void TestWindowBehaviour::actionsMenuItemHidesAndShows() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());

    ui.miActionsVisible->trigger(); // unticks itself; the handler only follows the tick
    QVERIFY(!ui.miActionsVisible->isChecked());
    QVERIFY(ui.paActionsContainer->isHidden());
    QTRY_COMPARE(ui.paActions->height(), Collapsed(window));
    QCOMPARE(ui.btnHideActions->text(), QString("(Show actions)"));

    ui.miActionsVisible->trigger();
    QVERIFY(ui.miActionsVisible->isChecked());
    QVERIFY(ui.paActionsContainer->isVisible());
    QTRY_COMPARE(ui.paActions->height(), 132);
    QCOMPARE(ui.btnHideActions->text(), QString("(Hide actions)"));

    // Without a sender the handler leaves the tick alone (start-up uses that).
    ui.miActionsVisible->setChecked(false);
    // setChecked does not emit triggered, so the handler is called by hand. The tick is already
    // off and must stay off, while the area still collapses to match it.
    window.form->btnHideActionsClick(nullptr);
    QVERIFY(!ui.miActionsVisible->isChecked());
    QTRY_COMPARE(ui.paActions->height(), Collapsed(window));
}

// --- page captions

void TestWindowBehaviour::editCaptionAfterSelectActionAndTyping() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Another page is brought to the front first, so that the listing has to switch to the edit
    // page by itself.
    ui.pcMain->setCurrentWidget(ui.tabLoaded);

    select(window);
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (3)"));
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);

    // An action or the import page's apply refills the list the same way.
    ui.pcMain->setCurrentWidget(ui.tabOrig);
    ui.memEdit->setPlainText("one\r\ntwo\r\n");
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (2)"));
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);

    focus(ui.memEdit);
    // The text ends with a break, so the caret lands on the empty line after "two" and the typed
    // word becomes the third line.
    ui.memEdit->moveCaretToEnd();
    QTest::keyClicks(ui.memEdit, "three");
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (3)"));
    // The first Return only ends the line "three", and a final break does not count: still 3. The
    // second one leaves an empty line that is itself ended, which makes 4. Two Backspaces remove
    // both breaks and give 3 again.
    QTest::keyClick(ui.memEdit, Qt::Key_Return);
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (3)"));
    QTest::keyClick(ui.memEdit, Qt::Key_Return);
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (4)"));
    QTest::keyClick(ui.memEdit, Qt::Key_Backspace);
    QTest::keyClick(ui.memEdit, Qt::Key_Backspace);
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (3)"));

    // The import list has a caption of its own and does not switch pages.
    ui.memLoaded->setPlainText("x\ny\nz\nw");
    QCOMPARE(caption(*ui.pcMain, ui.tabLoaded), QString("Import file names (4)"));
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (3)"));
}

// The count is the number of breaks, plus one if text follows the last break. "a", two breaks and
// "b" give 2 + 1 = 3, while "a" and two breaks give 2 + 0 = 2. An empty text has neither and gives
// 0.
void TestWindowBehaviour::captionsCountLinesByTheListRules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one line without a break") << "a" << 1;
    QTest::newRow("final CR LF not counted") << "a\r\n" << 1;
    QTest::newRow("CR LF is one break") << "a\r\nb\r\n" << 2;
    QTest::newRow("LF only") << "a\nb" << 2;
    QTest::newRow("CR only") << "a\rb\r" << 2;
    QTest::newRow("empty line in the middle") << "a\r\n\r\nb" << 3;
    QTest::newRow("two final breaks") << "a\n\n" << 2;
    QTest::newRow("a break alone") << "\r\n" << 1;
}

void TestWindowBehaviour::captionsCountLinesByTheListRules() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    // The window is not shown here: the captions must follow the text of the lists, whether or not
    // anything is on screen.
    TWindowFixture window;
    auto& ui = window.ui();
    ui.memEdit->setPlainText("placeholder"); // so that an empty text is a change
    ui.memLoaded->setPlainText("placeholder");
    ui.memEdit->setPlainText(text);
    ui.memLoaded->setPlainText(text);
    QCOMPARE(caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (%1)").arg(lines));
    QCOMPARE(caption(*ui.pcMain, ui.tabLoaded), QString("Import file names (%1)").arg(lines));
}

// --- caret labels

void TestWindowBehaviour::caretLabels() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.memEdit->setPlainText("first\r\nsecond line\r\nthird\r\n");
    focus(ui.memEdit);
    // Both labels count from 1, while moveCaretToLine counts from 0.
    ui.memEdit->moveCaretToLine(0);
    QCOMPARE(ui.laLineNo->text(), QString("1"));
    QCOMPARE(ui.laColumnNo->text(), QString("1"));
    QCOMPARE(ui.laSelectionSize->text(), QString("0"));

    QTest::keyClick(ui.memEdit, Qt::Key_Down);
    QTest::keyClick(ui.memEdit, Qt::Key_End);
    QCOMPARE(ui.laLineNo->text(), QString("2"));
    // "second line" has 11 characters, so a caret behind the last one is at column 12.
    QCOMPARE(ui.laColumnNo->text(), QString("12"));

    // Shift+Left four times selects "line"; the caret is at its start.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ui.memEdit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(ui.laColumnNo->text(), QString("8"));
    QCOMPARE(ui.laSelectionSize->text(), QString("4"));

    // A selection across a line break counts the break as one character.
    QTest::keyClick(ui.memEdit, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(ui.laLineNo->text(), QString("1"));
    QCOMPARE(ui.laColumnNo->text(), QString("6"));
    QCOMPARE(ui.laSelectionSize->text(), QString("12")); // the break and "second line"

    // The caret moving alone clears the selection size.
    QTest::keyClick(ui.memEdit, Qt::Key_Home);
    QCOMPARE(ui.laSelectionSize->text(), QString("0"));
    QCOMPARE(ui.laColumnNo->text(), QString("1"));
}

void TestWindowBehaviour::caretLabelsCountCharactersNotUnits() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // "😀" is one character but two UTF-16 units.
    ui.memEdit->setPlainText(QString::fromUtf8("ab\r\n\xF0\x9F\x98\x80x\xF0\x9F\x98\x80y\r\n"));
    focus(ui.memEdit);
    ui.memEdit->moveCaretToLine(0);
    QTest::keyClick(ui.memEdit, Qt::Key_Down);
    QTest::keyClick(ui.memEdit, Qt::Key_Right);
    QTest::keyClick(ui.memEdit, Qt::Key_Right);
    QCOMPARE(ui.laLineNo->text(), QString("2"));
    // Two Right presses pass the emoji and the x. Counted in units, the column would be 4.
    QCOMPARE(ui.laColumnNo->text(), QString("3")); // after "😀x"
    QTest::keyClick(ui.memEdit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(ui.memEdit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(ui.laColumnNo->text(), QString("5"));
    // Counted in units, this selection would be 3 and the column before it 7.
    QCOMPARE(ui.laSelectionSize->text(), QString("2")); // "😀y"

    // Everything: 2 + break + 4 + break.
    QTest::keyClick(ui.memEdit, Qt::Key_A, Qt::ControlModifier);
    // In units this would be 10. The caret ends up behind the final break, on a third line that
    // the page caption does not count.
    QCOMPARE(ui.laSelectionSize->text(), QString("8"));
    QCOMPARE(ui.laLineNo->text(), QString("3"));
    QCOMPARE(ui.laColumnNo->text(), QString("1"));
}

// --- Enter and the default button

void TestWindowBehaviour::enterInTheDirectoryBoxListsOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
}

void TestWindowBehaviour::enterInTheDirectoryBoxListsOnly() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // With Rename visible the default button could react to Enter. Without this precondition, the
    // check that no rename ran would prove little.
    QVERIFY(ui.btnRename->isVisible());
    ui.edDir->setText(dir());
    focus(ui.edDir);

    QTest::keyClick(ui.edDir, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The original list keeps the full names, while the edit list leaves the extensions out.
    QCOMPARE(ui.memOrig->toPlainText(), QString("alpha.txt\nbeta.txt\ngamma.txt\n"));
    QCOMPARE(ui.memEdit->toPlainText(), QString("alpha\nbeta\ngamma\n"));
    // No rename ran: it would have said "Everything's the same".
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"alpha.txt", "beta.txt", "gamma.txt"}));

    // A listing error is shown and the key still goes no further.
    ui.edDir->setText(path("missing"));
    QTest::keyClick(ui.edDir, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // No dialog came before this, so a count of 1 also shows that the key did not start a rename
    // after the error.
    QCOMPARE(window.dialogs.calls.size(), 1);
    QCOMPARE(window.dialogs.calls[0].kind, TDialogRecorder::ErrorBox);
    QVERIFY(window.dialogs.calls[0].text.startsWith("Could not read directory "));
}

// The control is looked up by its object name. The page column names the action whose page holds
// it, because a control on a page that is not showing cannot take the focus.
void TestWindowBehaviour::enterInActionBoxesPerformsTheAction_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<TEditAction>("page");
    QTest::addColumn<int>("key");
    const auto row = [](const char* name, const char* control, TEditAction page, int key) {
        QTest::newRow(name) << QString(control) << page << key;
    };
    row("edReplaceTextToFind", "edReplaceTextToFind", TEditAction::Replace, Qt::Key_Return);
    row("edReplaceWith", "edReplaceWith", TEditAction::Replace, Qt::Key_Return);
    row("edInsert", "edInsert", TEditAction::Insert, Qt::Key_Return);
    row("edInsert, keypad Enter", "edInsert", TEditAction::Insert, Qt::Key_Enter);
    row("seInsertAtChar", "seInsertAtChar", TEditAction::Insert, Qt::Key_Return);
    row("seDeleteCount", "seDeleteCount", TEditAction::Delete, Qt::Key_Return);
    row("seDeleteFromChar", "seDeleteFromChar", TEditAction::Delete, Qt::Key_Return);
    row("cmbNumberingAppend", "cmbNumberingAppend", TEditAction::Numbering, Qt::Key_Return);
    row("seNumberingStart", "seNumberingStart", TEditAction::Numbering, Qt::Key_Return);
    row("sePadZeroes", "sePadZeroes", TEditAction::Numbering, Qt::Key_Return);
    row("seNumberingInsertPos", "seNumberingInsertPos", TEditAction::Numbering, Qt::Key_Return);
    row("edTemplate", "edTemplate", TEditAction::Template, Qt::Key_Return);
}

// Enter in a box of an action page performs that action on the edit list; it
// never renames files on disk.
void TestWindowBehaviour::enterInActionBoxesPerformsTheAction() {
    QFETCH(QString, control);
    QFETCH(TEditAction, page);
    QFETCH(int, key);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // The files are really listed and the three lines below fit them, so an Enter that went on to
    // Rename would succeed, show a dialog and change the directory. That makes the checks at the
    // end meaningful.
    select(window);
    ui.memEdit->setPlainText("one\r\ntwo\r\nthree\r\n");
    // The search text occurs in "one" and "two", so Replace has lines to work on.
    ui.edReplaceTextToFind->setText("o");
    ui.edInsert->setText("x");
    ui.edTemplate->setText("new");
    QVERIFY(ShowAction(ui, page));
    auto* widget = window.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    focus(widget);

    // The key goes to the widget that holds the focus, as a real key press would, and not to the
    // one found by name. Keypad Enter is sent with the modifier that a keyboard would add.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // value(0) returns a default entry for an empty list, so the failure text can be built even
    // when no dialog was recorded; calls[0] may not be used then.
    QVERIFY2(window.dialogs.calls.isEmpty(), qPrintable(window.dialogs.calls.value(0).text));
    QVERIFY(ui.btnUndo->isEnabled()); // the action ran
    QVERIFY(ui.memEdit->toPlainText() != "one\r\ntwo\r\nthree\r\n");
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"alpha.txt", "beta.txt", "gamma.txt"}));
}

void TestWindowBehaviour::enterInOtherControlsRenames_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("cmbSorting") << "cmbSorting";
}

// Outside the action pages and the listing's boxes, Enter still renames.
void TestWindowBehaviour::enterInOtherControlsRenames() {
    QFETCH(QString, control);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    ui.memEdit->setPlainText("one\r\ntwo\r\nthree\r\n");
    auto* widget = window.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    focus(widget);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The edited lines replace just the part before the extension, so alpha.txt becomes one.txt.
    // The expected entries are in name order, which puts three.txt before two.txt.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"one.txt", "three.txt", "two.txt"}));
}

void TestWindowBehaviour::enterRenamesOnlyWithTheEditPageShowing() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    ui.memEdit->setPlainText("one\r\ntwo\r\nthree\r\n");
    // Same box, same lines and same key as in the test where Enter does rename. The page in front
    // is the only difference, so it alone must hold the rename back.
    ui.pcMain->setCurrentWidget(ui.tabLoaded);
    focus(ui.cmbSorting);

    QTest::keyClick(ui.cmbSorting, Qt::Key_Return);
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"alpha.txt", "beta.txt", "gamma.txt"}));

    // Nor from a control that is not a single-line box.
    ui.pcMain->setCurrentWidget(ui.tabEdit);
    // The edit page is in front again, so from here on it is the kind of control that must stop
    // Enter from renaming.
    focus(ui.cbReplaceIgnoreCase);
    QTest::keyClick(ui.cbReplaceIgnoreCase, Qt::Key_Return);
    focus(ui.btnAction);
    QTest::keyClick(ui.btnAction, Qt::Key_Return);
    // The read-only original list beside the edit list is a list, not a box.
    ui.miOrigTab->trigger();
    focus(ui.memOrig);
    // The original list can take the focus here only because the trigger has put it beside the
    // edit list, with the edit page still showing.
    QTest::keyClick(ui.memOrig, Qt::Key_Return);
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"alpha.txt", "beta.txt", "gamma.txt"}));
}

// Both lists go through the same rows, so they must treat Enter alike. The row names are built
// with addRow, which formats them.
void TestWindowBehaviour::plainEnterInTheListsStartsALine_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char* list : {"memEdit", "memLoaded"}) {
        QTest::addRow("%s Enter", list) << list << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s keypad Enter", list)
            << list << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        // Not a soft break inside the line: a line of its own, counted as one.
        QTest::addRow("%s Shift+Enter", list)
            << list << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    }
}

void TestWindowBehaviour::plainEnterInTheListsStartsALine() {
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    auto* box = window.form->findChild<TNameList*>(list);
    QVERIFY(box);
    // Each list has its own page, which must be in front for the focus and whose caption is
    // checked afterwards.
    QWidget* page = box == ui.memEdit ? ui.tabEdit : ui.tabLoaded;
    ui.pcMain->setCurrentWidget(page);
    box->setPlainText("ab");
    focus(box);
    box->moveCaretToEnd();
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(box, "c");
    // The c typed after the break shows where the caret went: on the new line, not left behind on
    // the old one. lineCount then confirms that the box sees two real lines.
    QCOMPARE(box->toPlainText(), QString("ab\nc"));
    QCOMPARE(box->lineCount(), 2);
    // The two pages have different caption texts, so just the count at the end is compared.
    QVERIFY(caption(*ui.pcMain, page).endsWith(" (2)"));
    QVERIFY(window.dialogs.calls.isEmpty());

    // Undo takes the break back like any typing.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back the c and the second the break, so the break is a typing step of
    // its own and does not wipe out the rest of the text.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString("ab"));
}

// Ctrl+Enter works inside the list, where plain Enter starts a line. The text check afterwards
// shows that the key was used up and did not also reach the editor.
void TestWindowBehaviour::ctrlEnterInTheEditListRenames() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    ui.memEdit->setPlainText("one\r\ntwo\r\nthree\r\n");
    focus(ui.memEdit);

    QTest::keyClick(ui.memEdit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"one.txt", "three.txt", "two.txt"}));
    QCOMPARE(ui.memEdit->toPlainText(), QString("one\ntwo\nthree\n")); // no line added

    // Keypad Enter too; nothing is left to change now.
    QTest::keyClick(ui.memEdit, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    // The recorder keeps earlier messages, so both are expected. The second rename finds the files
    // already named as in the list and reports that instead of a success.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             (QStringList{"Rename successful", "Everything's the same"}));
}

void TestWindowBehaviour::ctrlEnterInTheImportListAppliesIt() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.pcMain->setCurrentWidget(ui.tabLoaded);
    ui.memLoaded->setPlainText("x\r\ny\r\n");
    focus(ui.memLoaded);
    // The spies count clicks on the two buttons, so the test shows which command the key leads to
    // without depending on what that command then does. No files are listed here.
    QSignalSpy applied(ui.btnApplyLoaded, &QAbstractButton::clicked);
    QSignalSpy renamed(ui.btnRename, &QAbstractButton::clicked);

    QTest::keyClick(ui.memLoaded, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(applied.size(), 1);
    QCOMPARE(renamed.size(), 0);
    // Same text as before apart from the form of the breaks: the key has added no line to the
    // import list.
    QCOMPARE(ui.memLoaded->toPlainText(), QString("x\ny\n"));
}

void TestWindowBehaviour::ctrlEnterNeedsCtrlAlone_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("memEdit Ctrl+Shift")
        << "memEdit" << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("memEdit Ctrl+Alt") << "memEdit" << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("memLoaded Ctrl+Shift")
        << "memLoaded" << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// Ctrl together with a further modifier must reach neither button. The rows say nothing about what
// such a key does to the text, so that is not checked.
void TestWindowBehaviour::ctrlEnterNeedsCtrlAlone() {
    QFETCH(QString, list);
    QFETCH(int, modifiers);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    auto* box = window.form->findChild<TNameList*>(list);
    QVERIFY(box);
    // Both lists are covered, and the one under test must be on the page in front before it can
    // take the focus.
    ui.pcMain->setCurrentWidget(box == ui.memEdit ? ui.tabEdit : ui.tabLoaded);
    box->setPlainText("x");
    focus(box);
    QSignalSpy applied(ui.btnApplyLoaded, &QAbstractButton::clicked);
    QSignalSpy renamed(ui.btnRename, &QAbstractButton::clicked);

    QTest::keyClick(box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(applied.size(), 0);
    QCOMPARE(renamed.size(), 0);
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestWindowBehaviour::ctrlASelectsAll_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("memEdit") << "memEdit";
    QTest::newRow("memLoaded") << "memLoaded";
}

void TestWindowBehaviour::ctrlASelectsAll() {
    QFETCH(QString, list);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    auto* box = window.form->findChild<TNameList*>(list);
    QVERIFY(box);
    ui.pcMain->setCurrentWidget(box == ui.memEdit ? ui.tabEdit : ui.tabLoaded);
    box->setPlainText("one\r\ntwo\r\nthree");
    focus(box);
    box->moveCaretToLine(0);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // The breaks were set as CR LF but come back as a single LF, in the selection as well as in
    // the whole text.
    QCOMPARE(box->selectedText(), QString("one\ntwo\nthree"));
    QCOMPARE(box->toPlainText(), QString("one\ntwo\nthree")); // nothing typed

    // Ctrl+Shift+A is not Select all: the selection stays empty.
    box->moveCaretToLine(0);
    // Moving the caret has dropped the selection made before. Without that, the old selection
    // would still be there and the check would fail for the wrong reason.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!box->hasSelectedText());
}

// The key event is made inside the process, so the desktop's window manager never sees it. The
// window has to close through its own handling, even with the focus in a text box.
void TestWindowBehaviour::altF4Exits() {
    TWindowFixture window;
    QVERIFY(window.showActive());
    focus(window.ui().edFileFilter);
    QTest::keyClick(window.ui().edFileFilter, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!window.form->isVisible());
}

// --- small commands

void TestWindowBehaviour::clickIntoReplaceWithSelectsItsRadio() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Starting from the other radio button makes the change visible; had Replace with been chosen
    // already, the click would prove nothing.
    ui.rbReplaceDelete->setChecked(true);
    QVERIFY(!ui.rbReplaceWith->isChecked());
    QTest::mouseClick(ui.edReplaceWith, Qt::LeftButton);
    QVERIFY(ui.rbReplaceWith->isChecked());
    // Selecting the radio button must not take the focus away from the box that was clicked, or
    // the user could not type the replacement.
    QVERIFY(ui.edReplaceWith->hasFocus());
}

// In each row caseEnabled is true just when the list is sorted and the key compares text. Name,
// extension and natural order compare text; size and modified do not.
void TestWindowBehaviour::sortOptionsEnabling_data() {
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<TSortKey>("key");
    QTest::addColumn<bool>("caseEnabled");
    QTest::addColumn<bool>("keyComparesText"); // its own rule, whatever Sort by says
    QTest::newRow("sorted by name") << true << skName << true << true;
    QTest::newRow("sorted by extension") << true << skExtension << true << true;
    QTest::newRow("sorted by size") << true << skSize << false << false;
    QTest::newRow("sorted by modified") << true << skTime << false << false;
    QTest::newRow("unsorted, name") << false << skName << false << true;
    QTest::newRow("unsorted, extension") << false << skExtension << false << true;
    QTest::newRow("unsorted, size") << false << skSize << false << false;
    QTest::newRow("unsorted, modified") << false << skTime << false << false;
    QTest::newRow("sorted naturally") << true << skNatural << true << true;
    QTest::newRow("unsorted, natural") << false << skNatural << false << true;
}

void TestWindowBehaviour::sortOptionsEnabling() {
    QFETCH(bool, sorted);
    QFETCH(TSortKey, key);
    QFETCH(bool, caseEnabled);
    QFETCH(bool, keyComparesText);
    TWindowFixture window;
    auto& ui = window.ui();
    // Set as the settings restore does: the key first, then the box's state.
    const int item = SortItemOf(*ui.cmbSorting, key);
    QVERIFY(item >= 0);
    ui.cmbSorting->setCurrentIndex(item);
    // setChecked emits toggled only on a real change. Going through the opposite state first makes
    // sure that the last call is a change, whatever state the box started in.
    ui.cbSort->setChecked(!sorted);
    ui.cbSort->setChecked(sorted);
    QCOMPARE(ui.cmbSorting->isEnabled(), sorted);
    QCOMPARE(ui.cbReverseSort->isEnabled(), sorted);
    QCOMPARE(ui.cbSortCase->isEnabled(), caseEnabled);

    // The key's own rule ignores Sort by.
    window.form->cmbSortingChange();
    // Here the two rules part: for "unsorted, name" the box was disabled a moment ago and is now
    // enabled, though Sort by is still off and the key box stays disabled.
    QCOMPARE(ui.cbSortCase->isEnabled(), keyComparesText);
    QCOMPARE(ui.cmbSorting->isEnabled(), sorted);
}

void TestWindowBehaviour::sortKeyChoiceEnablesCaseSensitivity() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    focus(ui.cmbSorting);
    // The keys go straight to the box, which must have the focus and be enabled. Choosing this way
    // makes the box report the change as it does for a user.
    arrowTo(*ui.cmbSorting, skSize);
    QCOMPARE(ui.cmbSorting->currentText(), QString("size"));
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skSize);
    QVERIFY(!ui.cbSortCase->isEnabled());
    arrowTo(*ui.cmbSorting, skExtension);
    QCOMPARE(ui.cmbSorting->currentText(), QString("extension"));
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skExtension);
    QVERIFY(ui.cbSortCase->isEnabled());

    // Natural order compares text, so case sensitivity applies to it. End
    // chooses the last item, which natural is.
    QCOMPARE(SortItemOf(*ui.cmbSorting, skNatural), ui.cmbSorting->count() - 1);
    // This fits the check before it: End only leads to natural order as long as that is the last
    // item.
    QTest::keyClick(ui.cmbSorting, Qt::Key_End);
    QCOMPARE(ui.cmbSorting->currentText(), QString("natural"));
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skNatural);
    QVERIFY(ui.cbSortCase->isEnabled());

    // Clicking Sort by off and on again follows the key.
    arrowTo(*ui.cmbSorting, skTime);
    QCOMPARE(ui.cmbSorting->currentText(), QString("modified"));
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skTime);
    // The key is now modified, which compares no text. Switching Sort by on again must therefore
    // enable the key box and the reverse box but leave case sensitivity off; enabling all three
    // together would be wrong.
    QTest::mouseClick(ui.cbSort, Qt::LeftButton);
    QVERIFY(!ui.cmbSorting->isEnabled());
    QVERIFY(!ui.cbReverseSort->isEnabled());
    QTest::mouseClick(ui.cbSort, Qt::LeftButton);
    QVERIFY(ui.cmbSorting->isEnabled());
    QVERIFY(ui.cbReverseSort->isEnabled());
    QVERIFY(!ui.cbSortCase->isEnabled());
}

// Only an existing directory is used as the chooser's start. An empty box, a missing path and the
// path of a file all fall back to the home directory.
void TestWindowBehaviour::folderChooser_data() {
    QTest::addColumn<QString>("typed");  // "<dir>" stands for the test directory
    QTest::addColumn<QString>("start");  // the chooser's start; "<home>" the home directory
    QTest::addColumn<bool>("cancelled"); // else it answers with "<dir>/chosen"
    QTest::newRow("existing directory, OK") << "<dir>"
                                            << "<dir>" << false;
    QTest::newRow("existing directory, Cancel") << "<dir>"
                                                << "<dir>" << true;
    QTest::newRow("empty box") << ""
                               << "<home>" << false;
    QTest::newRow("missing directory") << "<dir>/missing"
                                       << "<home>" << false;
    QTest::newRow("a file, not a directory") << "<dir>/alpha.txt"
                                             << "<home>" << true;
}

void TestWindowBehaviour::folderChooser() {
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(bool, cancelled);
    // The placeholders are filled in here, where the row's own temporary directory is at hand.
    typed.replace("<dir>", dir());
    start.replace("<dir>", dir());
    start.replace("<home>", QDir::homePath());
    // The folder must exist before it is chosen, so that listing it fails for being empty and not
    // for being missing.
    fixture::MakeDirectory(path("chosen"));
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.edDir->setText(typed);
    // No value stands for Cancel. The explicit optional gives both branches of the conditional a
    // common type.
    window.dialogs.directoryAnswers.enqueue(cancelled ? std::nullopt
                                                      : std::optional<QString>(path("chosen")));

    QTest::mouseClick(ui.btnPickDir, Qt::LeftButton);
    // Cancel leaves just the chooser's own call. After OK the listing of the empty folder adds an
    // error box, which makes 2.
    QCOMPARE(window.dialogs.calls.size(), cancelled ? 1 : 2);
    QCOMPARE(window.dialogs.calls[0].kind, TDialogRecorder::DirectoryChooser);
    QCOMPARE(window.dialogs.calls[0].text, QString("Select target directory"));
    QCOMPARE(window.dialogs.calls[0].start, start);
    // Cancel leaves the typed text as it was, even when it is not a usable directory, as in the
    // row with the file.
    QCOMPARE(ui.edDir->text(), cancelled ? typed : path("chosen"));
    // A chosen folder is listed at once (it is empty here: the error says so).
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox).size(), cancelled ? 0 : 1);
    // Holds in both cases: after Cancel nothing is listed, and the chosen folder has no files to
    // show.
    QVERIFY(ui.memOrig->toPlainText().isEmpty());
}

QTEST_MAIN(TestWindowBehaviour)
#include "tst_windowbehaviour.moc"
