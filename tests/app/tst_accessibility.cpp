// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/formmap.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

// Drives the main window as a keyboard or screen reader user would, and checks names, label
// relations, accelerators and focus order. Apart from the message box test, each test function
// builds its own TWindowFixture, so no state passes from one data row to the next. Key presses go
// to the widget that has the focus, so the keyboard tests first make the window active and set a
// known focus. Declaring the metatype lets TEditAction be a column of the test data.
Q_DECLARE_METATYPE(TEditAction)

// The window with a screen reader and with the keyboard alone: every control
// has a name a person understands, labels belong to their fields, the action
// pages switch with Ctrl+Tab, and Tab follows the reading order.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in turn. A slot ending in _data is not a test: it fills the table
    // for the slot named without that ending, so the two must be renamed together.
    void everyFocusableControlHasAName();
    void namedControls_data();
    void namedControls();
    void buttonsAreNamedByTheirCaption();
    void listNamesStayWhateverThePageCaptions();
    void labelsBelongToTheirFields_data();
    void labelsBelongToTheirFields();
    void labelAcceleratorsFocusTheirFields_data();
    void labelAcceleratorsFocusTheirFields();
    void ctrlTabSwitchesEveryActionPage();
    void ctrlTabFromTheActionButtons();
    void ctrlTabOnlyInTheActionsArea();
    void performActionReachedWithKeysOnly();
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
    void everyChoiceReachableWithArrowKeys_data();
    void everyChoiceReachableWithArrowKeys();
    void actionsHiddenAndShownWithKeys();
    void messageBoxesKeepTheirTextReadable_data();
    void messageBoxesKeepTheirTextReadable();

private:
    static QWidget* focused() { return QApplication::focusWidget(); }
    // A failing QVERIFY returns from press() alone: the failure is recorded, but the calling test
    // runs on. The key is an int so that it can come straight from a data column.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QVERIFY(focused());
        QTest::keyClick(focused(), Qt::Key(key), modifiers);
    }
    // Takes null because focused() gives null when no widget has the focus, and the failure
    // message must still be built.
    static QString describe(const QWidget* widget) {
        return widget
                   ? QString("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className())
                   : QString("nothing");
    }
};

// What a screen reader says for the control.
static QString SpokenName(QWidget* widget) {
    // On Linux a combo box reports its value as its name and leaves the label to
    // a relation; elsewhere the name set on it is read.
    if (qobject_cast<QComboBox*>(widget))
        return widget->accessibleName();
    // Without an accessible interface the name comes back empty, which the tests treat like a
    // missing name.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The caption of the action's page tab.
static QString PageCaption(const Ui::TfrmNamorex& ui, TEditAction action) {
    // The tab is found through the page widget, so the order of the pages does not matter here.
    return ui.pcActions->tabText(ui.pcActions->indexOf(ActionPage(ui, action)));
}

// A caption as read aloud: the accelerator mark dropped, "&&" read as "&".
static QString WithoutAccelerator(QString caption) {
    // The double mark is parked on a private-use character while the single marks go: "&Cut &&
    // paste" becomes "Cut && paste" with its pair hidden, then "Cut & paste". Removing the single
    // marks first would lose the pair too.
    caption.replace("&&", QChar(0xE000));
    caption.remove('&');
    return caption.replace(QChar(0xE000), "&");
}

void TestAccessibility::everyFocusableControlHasAName() {
    TWindowFixture window;
    QVERIFY(window.showActive());
    QStringList unnamed;
    int checked = 0;
    // The search is recursive and includes hidden widgets, so controls on pages that are not
    // showing are checked as well.
    for (QWidget* widget : window.form->findChildren<QWidget*>()) {
        if (widget->window() != window.form.get()) // drop-down lists of the combo boxes
            continue;
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy())
            continue; // a focus proxy hands its focus to a control checked on its own
        // Counted only after both filters, so the number at the end tells how many controls were
        // really checked.
        ++checked;
        if (SpokenName(widget).trimmed().isEmpty())
            unnamed.append(describe(widget));
    }
    // The unnamed controls are collected first, so that one failure lists them together instead of
    // stopping at the first.
    QVERIFY2(unnamed.isEmpty(), qPrintable("without an accessible name: " + unnamed.join(", ")));
    // Without this lower bound the test would also pass if the filters above skipped everything.
    QVERIFY(checked >= 50); // every control of every page was walked
}

void TestAccessibility::namedControls_data() {
    QTest::addColumn<QString>("name");
    // The row's tag is the object name of the control, which the test uses to find it; a changed
    // object name must be changed here too.
    const auto row = [](const char* control, const char* name) {
        QTest::newRow(control) << QString(name);
    };
    row("edDir", "Directory");
    row("btnPickDir", "Pick directory");
    row("edFileFilter", "File filter");
    row("cmbSorting", "Sort by");
    row("memEdit", "Edit file names");
    row("memOrig", "Original file names");
    row("memLoaded", "Import file names");
    row("edOrigDirectory", "Directory");
    row("edReplaceTextToFind", "Text to find");
    row("edReplaceWith", "Replace with");
    row("edInsert", "Text to insert");
    row("seInsertAtChar", "At character number");
    row("seDeleteCount", "How many characters?");
    row("seDeleteFromChar", "Starting at character");
    row("seNumberingInsertPos", "Insert at character");
    row("cmbNumberingAppend", "Append text");
    row("seNumberingStart", "Start with number");
    row("sePadZeroes", "Pad zeroes to width");
    row("edNumberingExample", "Example");
    row("btnHideActions", "(Hide actions)");
}

void TestAccessibility::namedControls() {
    QFETCH(QString, name);
    TWindowFixture window;
    // An object name the form does not have gives null, which the next check reports before
    // SpokenName uses the pointer.
    auto* widget = window.form->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(SpokenName(widget), name);
}

void TestAccessibility::buttonsAreNamedByTheirCaption() {
    TWindowFixture window;
    int buttons = 0;
    for (QAbstractButton* button : window.form->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() || button->objectName().isEmpty())
            continue; // picture-only buttons are named by their hint (above)
        ++buttons;
        // Caption and spoken name are compared after the accelerator mark is dropped, so a mark
        // may move to another letter without breaking the test.
        QVERIFY2(SpokenName(button) == WithoutAccelerator(button->text()),
                 qPrintable(describe(button) + " reads \"" + SpokenName(button) + "\""));
    }
    // Keeps the loop from passing because it found few or no captioned buttons.
    QVERIFY(buttons >= 31);
}

void TestAccessibility::listNamesStayWhateverThePageCaptions() {
    TWindowFixture window;
    auto& ui = window.ui();
    // Two lines here make the window put "(2)" into the caption of the edit page, which is checked
    // below. The name of the list must not pick up that count.
    ui.memEdit->setPlainText("a\r\nb\r\n");
    ui.memLoaded->setPlainText("c\r\n");
    // The caption of this page is set by hand, so that it differs from the expected name without
    // any files being loaded.
    ui.pcMain->setTabText(ui.pcMain->indexOf(ui.tabOrig), "Original files names (2)");
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabEdit)), QString("Edit file names (2)"));
    QCOMPARE(SpokenName(ui.memEdit), QString("Edit file names"));
    QCOMPARE(SpokenName(ui.memOrig), QString("Original file names"));
    QCOMPARE(SpokenName(ui.memLoaded), QString("Import file names"));

    // Beside the edit list the original list keeps its name too.
    QVERIFY(window.showActive());
    ui.miOrigTab->trigger();
    // Proves that the list has left its page for the panel beside the edit list; otherwise the
    // name check after it would only repeat the earlier one.
    QCOMPARE(ui.memOrig->parentWidget(), ui.paOrig);
    QCOMPARE(SpokenName(ui.memOrig), QString("Original file names"));
}

void TestAccessibility::labelsBelongToTheirFields_data() {
    QTest::addColumn<QString>("field");
    // The tag names the label and the column names the field, both by object name.
    const auto row = [](const char* label, const char* field) {
        QTest::newRow(label) << QString(field);
    };
    row("laDirectory", "edDir");
    row("laFileFilter", "edFileFilter");
    row("laOrigDirectory", "edOrigDirectory");
    row("laReplaceTextToFind", "edReplaceTextToFind");
    row("laInsert", "edInsert");
    row("laDeleteHowMany", "seDeleteCount");
    row("laNumberingAppend", "cmbNumberingAppend");
    row("laNumberingStart", "seNumberingStart");
    row("laPadZeroes", "sePadZeroes");
    row("laNumberingExample", "edNumberingExample");
}

void TestAccessibility::labelsBelongToTheirFields() {
    QFETCH(QString, field);
    TWindowFixture window;
    auto* label = window.form->findChild<QLabel*>(QTest::currentDataTag());
    auto* widget = window.form->findChild<QWidget*>(field);
    QVERIFY(label && widget);
    // The buddy is what makes the label's accelerator move the focus to the field. The relation
    // checked below is what assistive tools see, so both are tested.
    QCOMPARE(label->buddy(), widget);
    // A screen reader finds the label as the field's "labelled by" relation.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    bool related = false;
    // A field may have several relations of this kind, so one that leads back to the label is
    // enough.
    for (const auto& relation : accessible->relations(QAccessible::Label))
        related = related || relation.first->object() == label;
    QVERIFY(related);
}

void TestAccessibility::labelAcceleratorsFocusTheirFields_data() {
    QTest::addColumn<TEditAction>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    // Alt+T appears for two pages: the same letter has to reach the field of whichever page is
    // showing.
    QTest::newRow("Alt+T on Replace")
        << TEditAction::Replace << int(Qt::Key_T) << "edReplaceTextToFind";
    QTest::newRow("Alt+T on Insert") << TEditAction::Insert << int(Qt::Key_T) << "edInsert";
    QTest::newRow("Alt+E") << TEditAction::Replace << int(Qt::Key_E) << "edDir";
    QTest::newRow("Alt+L") << TEditAction::Insert << int(Qt::Key_L) << "edFileFilter";
}

void TestAccessibility::labelAcceleratorsFocusTheirFields() {
    QFETCH(TEditAction, page);
    QFETCH(int, key);
    QFETCH(QString, field);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    QVERIFY(ShowAction(ui, page));
    // Starting in a text field makes a key that no accelerator takes show up as typed text, which
    // the check at the end would find.
    ui.memEdit->setFocus();
    // Focus changes may need the event loop, so the QTRY form keeps processing events until the
    // condition holds or its time runs out.
    QTRY_VERIFY(ui.memEdit->hasFocus());
    // An accelerator shared by several visible controls gives them the focus in turn, so the field
    // may need more than one press. After three presses the comparison below decides.
    for (int presses = 0; presses < 3 && focused()->objectName() != field; ++presses)
        press(key, Qt::AltModifier);
    QCOMPARE(focused()->objectName(), field);
    QCOMPARE(ui.memEdit->toPlainText(), QString()); // nothing typed on the way
    // An accelerator that also set off a command with a dialog would leave a call recorded here.
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestAccessibility::ctrlTabSwitchesEveryActionPage() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.edDir->setFocus();
    QTRY_VERIFY(ui.edDir->hasFocus());
    press(Qt::Key_T, Qt::AltModifier); // into the actions area by the label's accelerator
    QCOMPARE(focused(), ui.edReplaceTextToFind);

    // Ctrl+Tab walks the pages in the order of their tabs.
    const QList<TEditAction> order = ActionsInFormOrder(ui);
    // The expected order is read from the form, so moving a tab does not break this test as long
    // as Template stays just before Replace in the cycle.
    const qsizetype pages = order.size();
    QCOMPARE(pages, 6);
    QCOMPARE(ui.pcActions->count(), pages);
    QCOMPARE(CurrentAction(ui), TEditAction::Replace);
    const qsizetype start = order.indexOf(TEditAction::Replace);
    // Adding the page count keeps the index from going negative when walking back: with 6 pages
    // and Replace at 0, step -1 gives (0 - 1 + 6) % 6 = 5, the last page. Steps from -6 to 6 are
    // covered.
    const auto stepped = [&](qsizetype step) { return order[(start + step + pages) % pages]; };
    for (qsizetype step = 1; step <= pages; ++step) {
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(CurrentAction(ui), stepped(step)); // wraps to Replace
        // Focus left the hidden page for the page tabs, which name the new page.
        QCOMPARE(focused(), ui.pcActions->tabBar());
        QCOMPARE(SpokenName(focused()), PageCaption(ui, stepped(step)));
    }
    // The forward walk ended on Replace again, so the walk back counts from the same start.
    for (qsizetype step = 1; step <= pages; ++step) {
        press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CurrentAction(ui), stepped(-step));
    }
    // Shift+Tab with Ctrl may also come as Backtab.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(CurrentAction(ui), stepped(-1));

    // From the page tabs Tab leads into the page shown (the tab before Replace).
    QCOMPARE(CurrentAction(ui), TEditAction::Template);
    // The focus is still on the page tabs, so one Tab must enter the page just selected.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.edTemplate);
    // The main pages sit in a tab widget too, and a QTabWidget answers Ctrl+Tab itself; this shows
    // that the presses above did not turn those pages.
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);
}

void TestAccessibility::ctrlTabFromTheActionButtons() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // The casts give the braced list a single element type.
    for (QWidget* button :
         {static_cast<QWidget*>(ui.btnAction), static_cast<QWidget*>(ui.btnHideActions)}) {
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        const QList<TEditAction> order = ActionsInFormOrder(ui);
        // Read anew for each button, because the second round starts on the page where the first
        // one stopped.
        const qsizetype before = order.indexOf(CurrentAction(ui));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(CurrentAction(ui), order[(before + 1) % order.size()]);
        QCOMPARE(focused(), button); // still visible: the focus stays
    }
}

void TestAccessibility::ctrlTabOnlyInTheActionsArea() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    for (QWidget* outside :
         {static_cast<QWidget*>(ui.edDir), static_cast<QWidget*>(ui.edFileFilter),
          static_cast<QWidget*>(ui.btnRename)}) {
        outside->setFocus();
        QTRY_VERIFY(outside->hasFocus());
        press(Qt::Key_Tab, Qt::ControlModifier);
        // Replace is the page a new window shows, so staying on it means that the key was not
        // taken as a page switch.
        QCOMPARE(CurrentAction(ui), TEditAction::Replace);
    }

    // With the actions hidden there is no page to switch to.
    ui.btnHideActions->setFocus();
    QTRY_VERIFY(ui.btnHideActions->hasFocus());
    press(Qt::Key_Space);
    QVERIFY(ui.paActionsContainer->isHidden());
    // The button must keep the focus after hiding the rest, since the next key press goes to the
    // focused widget.
    QCOMPARE(focused(), ui.btnHideActions);
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(CurrentAction(ui), TEditAction::Replace);
}

void TestAccessibility::performActionReachedWithKeysOnly() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Counts real clicks of the button, so pressing Space is proved to reach it and not merely to
    // find it focused.
    QSignalSpy performed(ui.btnAction, &QAbstractButton::clicked);
    ui.edDir->setFocus();
    QTRY_VERIFY(ui.edDir->hasFocus());

    // Tab from the top of the window into the actions area, then through every page.
    int presses = 0;
    // The limit ends the loop if the page tabs are never reached; the comparison after it then
    // fails with the widget that has the focus.
    while (focused() != ui.pcActions->tabBar() && presses++ < 30)
        press(Qt::Key_Tab);
    QCOMPARE(focused(), ui.pcActions->tabBar());
    const QList<TEditAction> order = ActionsInFormOrder(ui);
    QCOMPARE(order.size(), 6);
    QCOMPARE(ui.pcActions->count(), order.size());
    for (qsizetype page = 0; page < order.size(); ++page) {
        QCOMPARE(CurrentAction(ui), order[page]);
        presses = 0;
        while (focused() != ui.btnAction && presses++ < 12)
            press(Qt::Key_Tab);
        QCOMPARE(focused(), ui.btnAction);
        press(Qt::Key_Space);
        // The page index counts from 0, so after the press on the first page one click is
        // expected. A missed press or a doubled one fails here.
        QCOMPARE(performed.size(), page + 1);
        press(Qt::Key_Tab, Qt::ControlModifier);
    }
    // As many Ctrl+Tab presses as there are pages lead back to the first one.
    QCOMPARE(CurrentAction(ui), order.first());
}

void TestAccessibility::tabFollowsTheReadingOrder_data() {
    // Each row names the widget that gets the focus first, a preparation keyword, the action page
    // to show and the stops that Tab must then reach, in order. The starting widget itself is not
    // among the stops.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("area");     // what to show first
    QTest::addColumn<TEditAction>("page"); // the action page showing
    QTest::addColumn<QStringList>("order");
    // This walk ends at pcActions, where the rows for the single action pages begin, so together
    // they follow the order from the directory field to the action button.
    QTest::newRow("file selection")
        << "edDir"
        << "" << TEditAction::Replace
        << QStringList{"btnPickDir", "edFileFilter",  "cbHideExtensions", "btnSelect",
                       "cbSort",     "cbReverseSort", "cbSortCase",       "cmbSorting",
                       "pcMain",     "memEdit",       "btnRename",        "pcActions"};
    QTest::newRow("original list beside the edit list")
        << "memEdit"
        << "beside" << TEditAction::Replace
        << QStringList{"memOrig", "btnRevert", "btnRename", "pcActions"};
    QTest::newRow("original page") << "memOrig"
                                   << "tabOrig" << TEditAction::Replace
                                   << QStringList{"edOrigDirectory", "btnRevert", "pcActions"};
    QTest::newRow("import page") << "memLoaded"
                                 << "tabLoaded" << TEditAction::Replace
                                 << QStringList{"btnLoadFromFile", "btnPasteFromClipboard",
                                                "btnGetFilesFromDirs", "btnApplyLoaded",
                                                "pcActions"};
    QTest::newRow("Replace") << "pcActions"
                             << "" << TEditAction::Replace
                             << QStringList{"edReplaceTextToFind", "cbReplaceIgnoreCase",
                                            "rbReplaceWith",       "edReplaceWith",
                                            "cbReplaceRegex",      "btnAction"};
    // A group of radio buttons is one stop for Tab, the checked one. The row therefore lists only
    // rbInsertAtStart; the other choices are reached with the arrow keys, which has its own test.
    QTest::newRow("Insert") << "pcActions"
                            << "" << TEditAction::Insert
                            << QStringList{"edInsert", "rbInsertAtStart", "seInsertAtChar",
                                           "btnAction"};
    QTest::newRow("Delete") << "pcActions"
                            << "" << TEditAction::Delete
                            << QStringList{"seDeleteCount", "rbDeleteFromStart", "seDeleteFromChar",
                                           "btnAction"};
    QTest::newRow("Capitalize") << "pcActions"
                                << "" << TEditAction::Capitalize
                                << QStringList{"rbCapitalizeUpper", "btnAction"};
    QTest::newRow("Numbering") << "pcActions"
                               << "" << TEditAction::Numbering
                               << QStringList{"rbNumberingStart",   "cmbNumberingAppend",
                                              "cbNumberingSpace",   "seNumberingStart",
                                              "sePadZeroes",        "seNumberingInsertPos",
                                              "edNumberingExample", "btnAction"};
    // Undo is made available for this row because its button is one of the stops. The last stop,
    // edDir, shows that Tab goes from the end of the window back to its top.
    QTest::newRow("action buttons")
        << "btnAction"
        << "undo" << TEditAction::Replace << QStringList{"btnUndo", "btnHideActions", "edDir"};
}

void TestAccessibility::tabFollowsTheReadingOrder() {
    QFETCH(QString, start);
    QFETCH(QString, area);
    QFETCH(TEditAction, page);
    QFETCH(QStringList, order);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    if (area == "beside")
        ui.miOrigTab->trigger();
    else if (area == "tabOrig")
        ui.pcMain->setCurrentWidget(ui.tabOrig);
    else if (area == "tabLoaded")
        ui.pcMain->setCurrentWidget(ui.tabLoaded);
    else if (area == "undo")
        window.form->SetUndoAvailable(true);
    // Done after the area is prepared and before the focus is set, so that showing a page cannot
    // take the focus away from the starting widget.
    QVERIFY(ShowAction(ui, page));

    // A page control takes the focus on its page tabs.
    const auto named = [&](const QString& name) -> QWidget* {
        auto* widget = window.form->findChild<QWidget*>(name);
        // The object name belongs to the QTabWidget, while the focus is found on its tab bar, so
        // the two would never compare equal without this step.
        if (auto* pages = qobject_cast<QTabWidget*>(widget))
            return pages->tabBar();
        // A misspelt name gives null here and fails the comparison with the focused widget.
        return widget;
    };
    QWidget* first = named(start);
    QVERIFY(first);
    // The focus is set as if by Tab, the way it would arrive in the walk being tested.
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), first);
    for (const QString& next : order) {
        press(Qt::Key_Tab);
        QVERIFY2(focused() == named(next),
                 qPrintable(QString("expected %1, got %2").arg(next, describe(focused()))));
    }
    // Shift+Tab walks the same way back.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), named(order[i]));
    }
}

void TestAccessibility::everyChoiceReachableWithArrowKeys_data() {
    QTest::addColumn<TEditAction>("page");
    QTest::addColumn<QStringList>("choices");
    // The first choice in each row has to be the one checked in a new window, because that is
    // where Tab enters the group.
    QTest::newRow("Replace") << TEditAction::Replace
                             << QStringList{"rbReplaceWith", "rbReplaceDelete"};
    QTest::newRow("Insert") << TEditAction::Insert
                            << QStringList{"rbInsertAtStart", "rbInsertAtEnd", "rbInsertAtChar"};
    QTest::newRow("Delete") << TEditAction::Delete
                            << QStringList{"rbDeleteFromStart", "rbDeleteFromEnd",
                                           "rbDeleteFromChar"};
    QTest::newRow("Capitalize") << TEditAction::Capitalize
                                << QStringList{"rbCapitalizeUpper", "rbCapitalizeLower",
                                               "rbCapitalizeLines", "rbCapitalizeWords"};
    QTest::newRow("Numbering") << TEditAction::Numbering
                               << QStringList{"rbNumberingStart", "rbNumberingEnd",
                                              "rbNumberingInsert"};
}

void TestAccessibility::everyChoiceReachableWithArrowKeys() {
    QFETCH(TEditAction, page);
    QFETCH(QStringList, choices);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    QVERIFY(ShowAction(ui, page));
    ui.pcActions->tabBar()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), ui.pcActions->tabBar());
    int presses = 0;
    // Pages may have other fields before the choices, so up to three presses are allowed to reach
    // them.
    while (focused()->objectName() != choices.first() && presses++ < 3)
        press(Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), choices.first());

    // Down and Right move to the next choice and select it.
    QSet<QString> selected;
    // Reads the checked button before each press, so the choice selected at the start counts too.
    // With 3 choices there are 6 presses, 3 of Down and then 3 of Right; choices met again add
    // nothing to the set.
    for (int i = 0; i < 2 * choices.size(); ++i) {
        for (const QString& choice : choices)
            if (window.form->findChild<QRadioButton*>(choice)->isChecked())
                selected.insert(choice);
        press(i < choices.size() ? Qt::Key_Down : Qt::Key_Right);
    }
    // Checked state is compared, not focus: a key that only moved the focus without selecting
    // would leave choices out of the set.
    QCOMPARE(selected, QSet<QString>(choices.begin(), choices.end()));
}

void TestAccessibility::actionsHiddenAndShownWithKeys() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.btnUndo->setFocus();
    ui.btnAction->setFocus();
    QTRY_COMPARE(focused(), ui.btnAction);
    press(Qt::Key_Tab);
    // Undo is not available in a new window, so Tab passes its button by; the "action buttons" row
    // above has it as a stop in between.
    QCOMPARE(focused(), ui.btnHideActions);
    QCOMPARE(SpokenName(focused()), QString("(Hide actions)"));
    press(Qt::Key_Space);
    QVERIFY(ui.paActionsContainer->isHidden());
    // The spoken name has to follow the caption, or a screen reader would go on offering to hide
    // what is already hidden.
    QCOMPARE(SpokenName(focused()), QString("(Show actions)"));
    press(Qt::Key_Space);
    QVERIFY(ui.paActionsContainer->isVisible());
    // The menu item shows the same state as the button and must have followed both presses.
    QVERIFY(ui.miActionsVisible->isChecked());
}

void TestAccessibility::messageBoxesKeepTheirTextReadable_data() {
    // The kind travels as an int, which needs no metatype declaration, and is cast back in the
    // test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("error box") << int(TMessageKind::ErrorBox) << "Namorex";
    QTest::newRow("information") << int(TMessageKind::Information) << "Namorex";
    QTest::newRow("error dialog") << int(TMessageKind::ErrorDialog) << "Error";
}

void TestAccessibility::messageBoxesKeepTheirTextReadable() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    auto box = MakeMessageBox(TMessageKind(kind), "Errors occurred:\r\ra.txt -> b.txt", nullptr);
    // Shown without exec(), so the test goes on while the box is open.
    box->show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::AlertMessage);
    QCOMPARE(accessible->text(QAccessible::Name), title);
    // The message was given with two bare CRs and must read as two line feeds, so the blank line
    // between heading and list is kept.
    QCOMPARE(accessible->text(QAccessible::Value), QString("Errors occurred:\n\na.txt -> b.txt"));
    // The OK button is named and reachable.
    bool okFound = false;
    // Walks the accessible tree level by level, because the button need not be a direct child of
    // the box. Each item taken from the front adds its children at the end, and the loop stops
    // when nothing is left.
    QList<QAccessibleInterface*> pending{accessible};
    while (!pending.isEmpty()) {
        QAccessibleInterface* item = pending.takeFirst();
        okFound = okFound ||
                  (item->role() == QAccessible::Button && item->text(QAccessible::Name) == "OK");
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
    }
    QVERIFY(okFound);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
