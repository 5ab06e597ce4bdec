// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/altkeys.h"
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Opens the real main window and checks by keyboard what Alt plus a letter does to it. Two data
// tables feed their test slots row by row, through columns fetched by name, while a third test
// sweeps A to Z over the visible tabs and action pages in both views. A fresh folder with two
// files is made before each run, and altLetterActs lists, edits and renames them. The tests each
// build their own window and show it active first, because the keys are sent to a focused editor
// inside it.
Q_DECLARE_METATYPE(TEditAction)

// Alt+letter acts on its control: presses the button, toggles the box, selects
// the radio button, focuses a label's field, opens a menu. Where two visible
// controls share a letter, the main buttons and the showing page win.
class TestAltKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void altLetterActs_data();
    void altLetterActs();
    void everyLetterReachesOneControl();
    void clashGoesToTheControlMeant_data();
    void clashGoesToTheControlMeant();

private:
    QString path(const QString& name) const { return FDir->filePath(name); }
    // Replaced on each init(); dropping the previous QTemporaryDir deletes its folder, so renames
    // made in one row can't reach the next.
    std::unique_ptr<QTemporaryDir> FDir;
};

// Qt Test calls this slot by name before each test function and each data row. If a check fails
// here, that run is skipped.
void TestAltKeys::init() {
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    fixture::MakeFile(path("alpha.txt"));
    fixture::MakeFile(path("beta.txt"));
}

void TestAltKeys::altLetterActs_data() {
    // An enum can only be a column type because it is declared as a metatype; QFETCH must ask for
    // exactly the same type.
    QTest::addColumn<TEditAction>("page"); // the action page showing
    QTest::addColumn<bool>("sideBySide");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect"); // what the key does to the control
    QTest::addColumn<QString>("control");
    // Values are matched to columns by position, so the stream order here has to follow the
    // addColumn order above.
    const auto row = [](const char* name, TEditAction page, bool side, int key, const char* effect,
                        const char* control) {
        QTest::newRow(name) << page << side << key << QString(effect) << QString(control);
    };
    // The main buttons.
    row("Alt+S Select files", TEditAction::Replace, false, Qt::Key_S, "lists", "btnSelect");
    row("Alt+R Rename files", TEditAction::Replace, false, Qt::Key_R, "renames", "btnRename");
    row("Alt+A Perform action", TEditAction::Replace, false, Qt::Key_A, "performs", "btnAction");
    row("Alt+U Undo action", TEditAction::Replace, false, Qt::Key_U, "undoes", "btnUndo");
    // Revert is tried with the side by side view on, which altLetterActs switches before it picks
    // the page.
    row("Alt+O Revert, side by side", TEditAction::Replace, true, Qt::Key_O, "reverts",
        "btnRevert");
    // The file selection.
    row("Alt+E Directory", TEditAction::Replace, false, Qt::Key_E, "focuses", "edDir");
    row("Alt+L File filter", TEditAction::Replace, false, Qt::Key_L, "focuses", "edFileFilter");
    row("Alt+M Remove extensions", TEditAction::Replace, false, Qt::Key_M, "toggles",
        "cbHideExtensions");
    row("Alt+B Sort by", TEditAction::Replace, false, Qt::Key_B, "toggles", "cbSort");
    row("Alt+G Reverse sorting order", TEditAction::Replace, false, Qt::Key_G, "toggles",
        "cbReverseSort");
    row("Alt+C Case sensitive sorting", TEditAction::Replace, false, Qt::Key_C, "toggles",
        "cbSortCase");
    // The Replace and Insert pages.
    row("Alt+T Text to find", TEditAction::Replace, false, Qt::Key_T, "focuses",
        "edReplaceTextToFind");
    row("Alt+I Ignore case", TEditAction::Replace, false, Qt::Key_I, "toggles",
        "cbReplaceIgnoreCase");
    row("Alt+W Replace with", TEditAction::Replace, false, Qt::Key_W, "selects", "rbReplaceWith");
    row("Alt+D Delete text", TEditAction::Replace, false, Qt::Key_D, "selects", "rbReplaceDelete");
    // Shares its letter with the Replace page's text field: T must reach whichever field belongs
    // to the page showing.
    row("Alt+T Text to insert", TEditAction::Insert, false, Qt::Key_T, "focuses", "edInsert");
    // The menus.
    row("Alt+F File menu", TEditAction::Replace, false, Qt::Key_F, "opens", "miFile");
    row("Alt+V View menu", TEditAction::Replace, false, Qt::Key_V, "opens", "View1");
    row("Alt+N Advanced filter menu", TEditAction::Replace, false, Qt::Key_N, "opens",
        "miAdvancedFilter");
}

// Brings the window into a state where the key can have a visible effect, sends the key to the
// name list, then checks the outcome by the row's effect word. A new effect word needs its own
// branch below.
void TestAltKeys::altLetterActs() {
    QFETCH(TEditAction, page);
    QFETCH(bool, sideBySide);
    QFETCH(int, key);
    QFETCH(QString, effect);
    QFETCH(QString, control);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Menus are found this way too, since QMenu is a QWidget. The name must match an object name
    // in the form.
    QWidget* target = window.form->findChild<QWidget*>(control);
    QVERIFY(target);
    if (sideBySide)
        ui.miOrigTab->trigger();
    QVERIFY(ShowAction(ui, page));
    ui.edDir->setText(FDir->path());
    // Rows other than "lists" need a filled list beforehand. For "lists" the key itself must fill
    // it, so nothing is loaded here.
    if (effect != "lists")
        window.form->btnSelectClick();
    // Taken before any edit or action, as the text that undo and revert must bring back.
    const QString listed = ui.memEdit->toPlainText();
    if (effect == "renames" || effect == "reverts")
        ui.memEdit->setPlainText("gamma\ndelta\n");
    if (effect == "reverts")
        window.dialogs.discardAnswers.enqueue(true); // Revert asks about the edits
    if (effect == "performs" || effect == "undoes") {
        ui.edReplaceTextToFind->setText("alpha");
        ui.edReplaceWith->setText("omega");
    }
    // Gives the key something to undo: "alpha" becomes "omega" before Alt+U is sent.
    if (effect == "undoes")
        window.form->btnActionClick();
    // For rbReplaceWith this checks the other radio button, so the target starts unchecked; for
    // rbReplaceDelete it passes false. The start state is verified further down.
    if (effect == "selects")
        ui.rbReplaceDelete->setChecked(control == "rbReplaceWith");
    // Null for line edits and menus, so "toggles" and "selects" rows must name a button; those
    // branches use the pointer without testing it.
    const auto* box = qobject_cast<QAbstractButton*>(target);
    const bool wasChecked = box && box->isChecked();
    if (control == "cbSortCase")
        QVERIFY(ui.cbSortCase->isEnabled());

    // Starting in the text editor shows that the shortcut works while typing, and that a "focuses"
    // row really moves the focus.
    ui.memEdit->setFocus();
    QTRY_VERIFY(ui.memEdit->hasFocus());
    const QString before = ui.memEdit->toPlainText();
    QTest::keyClick(ui.memEdit, Qt::Key(key), Qt::AltModifier);

    // Effects may arrive after keyClick returns, so the QTRY macros keep the event loop running
    // until the value matches or time runs out.
    if (effect == "lists") {
        QTRY_COMPARE(ui.memOrig->toPlainText(), QString("alpha.txt\nbeta.txt\n"));
        QCOMPARE(ui.memEdit->toPlainText(), QString("alpha\nbeta\n"));
    } else if (effect == "renames") {
        // The first line, gamma, renames alpha.txt and the second, delta, renames beta.txt; the
        // entries are compared in name order.
        QTRY_COMPARE(fixture::EntriesOf(FDir->path()), (QStringList{"delta.txt", "gamma.txt"}));
    } else if (effect == "performs") {
        QTRY_COMPARE(ui.memEdit->toPlainText(), QString("omega\nbeta\n"));
    } else if (effect == "undoes") {
        // Proves the action had changed the list; otherwise undo would pass by doing nothing.
        QCOMPARE(before, QString("omega\nbeta\n"));
        QTRY_COMPARE(ui.memEdit->toPlainText(), listed);
    } else if (effect == "reverts") {
        QTRY_COMPARE(ui.memEdit->toPlainText(), listed);
    } else if (effect == "toggles") {
        QTRY_COMPARE(box->isChecked(), !wasChecked);
    } else if (effect == "selects") {
        QVERIFY(!wasChecked);
        QTRY_VERIFY(box->isChecked());
    } else if (effect == "focuses") {
        QTRY_COMPARE(QApplication::focusWidget(), target);
    } else if (effect == "opens") {
        QTRY_COMPARE(QApplication::activePopupWidget(), target);
        // An open popup would keep grabbing input, so it is closed before the window goes away.
        static_cast<QMenu*>(target)->close();
    } else {
        QFAIL("unknown effect");
    }
    // The letter never reached the list as typed text.
    if (effect == "toggles" || effect == "selects" || effect == "focuses" || effect == "opens")
        QCOMPARE(ui.memEdit->toPlainText(), before);
    const QStringList errors = window.dialogs.texts(TDialogRecorder::ErrorBox) +
                               window.dialogs.texts(TDialogRecorder::ErrorDialog);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
}

// On every page, in both views, each letter has at most one control: none is
// out of reach of its Alt key.
void TestAltKeys::everyLetterReachesOneControl() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Clashes are gathered over the whole sweep, so one failure reports them all.
    QStringList clashes;
    // The view is switched only in the second round and never back, so false has to come first.
    for (bool sideBySide : {false, true}) {
        if (sideBySide)
            ui.miOrigTab->trigger();
        for (int main = 0; main < ui.pcMain->count(); ++main) {
            if (!ui.pcMain->isTabVisible(main))
                continue;
            ui.pcMain->setCurrentIndex(main);
            for (TEditAction action : ActionsInFormOrder(ui)) {
                QVERIFY(ShowAction(ui, action));
                // Qt's letter keys run without gaps and equal the ASCII capitals, which is why
                // QChar(key) prints the letter. A letter with no candidate is fine.
                for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
                    if (window.form->altKeys().CandidateCount(key) > 1)
                        clashes.append(QString("Alt+%1 on %2 / %3%4")
                                           .arg(QChar(key))
                                           .arg(ui.pcMain->tabText(main),
                                                ui.pcActions->tabText(
                                                    ui.pcActions->indexOf(ActionPage(ui, action))),
                                                sideBySide ? " side by side" : ""));
            }
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("\n")));
}

// Together the rows fix the order of precedence: main button, page control, menu, top area.
void TestAltKeys::clashGoesToTheControlMeant_data() {
    QTest::addColumn<QString>("where"); // "top" the file selection, "page" the Replace page
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TEditAction>("page"); // the action page showing
    QTest::addColumn<QString>("winner");   // "added" the control added
    QTest::newRow("page control over the top area")
        << "top"
        << "&Ignore me" << TEditAction::Replace << "cbReplaceIgnoreCase";
    // Same caption as the row before, but cbReplaceIgnoreCase is not showing on the Insert page,
    // so the added box gets the letter I.
    QTest::newRow("top area alone on another page")
        << "top"
        << "&Ignore me" << TEditAction::Insert << "added";
    QTest::newRow("main button over a page control")
        << "page"
        << "&Select more" << TEditAction::Replace << "btnSelect";
    QTest::newRow("page control over a menu") << "page"
                                              << "&Find it" << TEditAction::Replace << "added";
    // The letter F again, now from the top area: there the File menu wins, while on the Replace
    // page the added box did.
    QTest::newRow("menu over the top area") << "top"
                                            << "&Find it" << TEditAction::Replace << "miFile";
    QTest::newRow("main button over a menu")
        << "top"
        << "Perform &again" << TEditAction::Insert << "btnAction";
}

// A control added later with a letter already taken: the mechanism settles it
// without naming the control anywhere.
void TestAltKeys::clashGoesToTheControlMeant() {
    QFETCH(QString, where);
    QFETCH(QString, caption);
    QFETCH(TEditAction, page);
    QFETCH(QString, winner);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Created without a parent; adding it to a layout of the window hands it over to the window.
    auto* added = new QCheckBox(caption);
    added->setObjectName("added");
    if (where == "top")
        ui.laySelectionGrid->addWidget(added, 9, 0);
    else
        ui.layReplace->addWidget(added, 9, 0);
    QVERIFY(ShowAction(ui, page));
    // "page" puts the control on the Replace page.
    QTRY_VERIFY(added->isVisible() == (where == "top" || page == TEditAction::Replace));
    QSignalSpy addedToggled(added, &QCheckBox::toggled);
    // Taken from the caption, so "&Ignore me" gives I. Zero would mean there is no letter to test.
    const int key = AcceleratorKey(caption);
    QVERIFY(key);

    const TAltKeys::TTarget target = window.form->altKeys().TargetOf(key);
    QVERIFY(target.control);
    // A menu is reported as the menu bar plus an index, so its name has to be read from the menu
    // behind that action.
    const QString chosen = qobject_cast<QMenuBar*>(target.control)
                               ? ui.menuMain->actions().value(target.index)->menu()->objectName()
                               : target.control->objectName();
    QCOMPARE(chosen, winner);

    ui.memEdit->setFocus();
    QTRY_VERIFY(ui.memEdit->hasFocus());
    QTest::keyClick(ui.memEdit, Qt::Key(key), Qt::AltModifier);
    if (winner == "added") {
        QTRY_COMPARE(addedToggled.size(), 1);
    } else {
        QTest::qWait(250); // longer than a button's animated click
        // That nothing happened can't be polled for, hence the fixed wait before this check.
        QCOMPARE(addedToggled.size(), 0);
        if (auto* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

QTEST_MAIN(TestAltKeys)
#include "tst_altkeys.moc"
