// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/scrollsync.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

// The two lists side by side keep line i beside line i; the hidden original
// page is hidden from screen readers too; the show/hide button holds one action.
class TestSideBySide : public QObject {
    Q_OBJECT
private slots:
    void scrollingEitherListScrollsBoth_data();
    void scrollingEitherListScrollsBoth();
    void caretKeepsItsLineInViewOfTheOriginal();
    void separateTabsScrollApart();
    void hiddenTabNotReported();
    void hideButtonHoldsOneAction();

private:
    static QString Lines(int count, const QString& prefix) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString("%1%2\n").arg(prefix).arg(i);
        return text;
    }
    // The line numbers the list shows at its top and bottom edge.
    static int LineAt(const TNameList& list, int y) {
        // Asks the editor which text position lies at a point and then which line holds it. This
        // measures what is really drawn and does not depend on the scroll bar's value being right.
        const long at = list.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT, 2, long(y));
        return int(list.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                      static_cast<unsigned long>(at)));
    }
    static int FirstShown(const TNameList& list) { return LineAt(list, 2); }
    static int LastShown(const TNameList& list) {
        // Two pixels above the lower edge, so a line that is partly cut off there counts as shown.
        return LineAt(list, list.viewport()->height() - 2);
    }
};

// Fills both lists and then switches to the side by side view. It toggles the menu item, so it
// expects a window that still has the lists on separate pages.
static void SideBySide(TWindowFixture& window, int lines) {
    auto& ui = window.ui();
    QString original, edited;
    for (int i = 0; i < lines; ++i) {
        original += QString("name%1\n").arg(i);
        edited += QString("edited%1\n").arg(i);
    }
    ui.memOrig->setPlainText(original);
    ui.memEdit->setPlainText(edited);
    ui.miOrigTab->trigger();
    // Delivers the pending layout requests now; otherwise the lists could still have their old
    // sizes when a test measures the lines they show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TestSideBySide::scrollingEitherListScrollsBoth_data() {
    // Holds the object name by which the test finds the list, so it must match the name of the
    // control.
    QTest::addColumn<QString>("list"); // the list scrolled
    QTest::addColumn<QString>("how");
    QTest::newRow("edit list, scroll bar") << "memEdit"
                                           << "bar";
    QTest::newRow("original list, scroll bar") << "memOrig"
                                               << "bar";
    QTest::newRow("edit list, wheel") << "memEdit"
                                      << "wheel";
    QTest::newRow("original list, wheel") << "memOrig"
                                          << "wheel";
    QTest::newRow("edit list, Page Down") << "memEdit"
                                          << "keys";
    QTest::newRow("original list, Page Down") << "memOrig"
                                              << "keys";
}

void TestSideBySide::scrollingEitherListScrollsBoth() {
    QFETCH(QString, list);
    QFETCH(QString, how);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    SideBySide(window, 400);
    auto* scrolled = window.form->findChild<TNameList*>(list);
    TNameList* other = scrolled == ui.memEdit ? ui.memOrig : ui.memEdit;
    QCOMPARE(FirstShown(*scrolled), 0);

    if (how == "bar") {
        scrolled->verticalScrollBar()->setValue(123);
    } else if (how == "wheel") {
        const QPoint at = scrolled->viewport()->rect().center();
        // A wheel step is 120, so this is three steps; the negative sign turns the wheel down. The
        // event goes to the viewport, where a scroll area receives its wheel events.
        QWheelEvent wheel(at, scrolled->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * 3),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scrolled->viewport(), &wheel);
    } else {
        scrolled->setFocus();
        // Focus may arrive through the event loop, so this waits for it; a key sent earlier might
        // not reach the list as it would for a user.
        QTRY_VERIFY(scrolled->hasFocus());
        QTest::keyClick(scrolled, Qt::Key_PageDown);
        QTest::keyClick(scrolled, Qt::Key_PageDown);
    }
    QTRY_VERIFY(FirstShown(*scrolled) > 0);
    // Checked both by the lines drawn and by the scroll bars, so neither can agree while the other
    // has drifted.
    QCOMPARE(FirstShown(*other), FirstShown(*scrolled));
    QCOMPARE(other->verticalScrollBar()->value(), scrolled->verticalScrollBar()->value());
    // Line i beside line i.
    const int first = FirstShown(*other);
    // Cuts off "name" (4 characters) or "edited" (6), whichever list is which, and compares the
    // rest: "name123" and "edited123" both leave "123".
    QCOMPARE(other->lineText(FirstShown(*other)).mid(other == ui.memOrig ? 4 : 6),
             scrolled->lineText(FirstShown(*scrolled)).mid(other == ui.memOrig ? 6 : 4));
    QVERIFY(first > 0);
}

void TestSideBySide::caretKeepsItsLineInViewOfTheOriginal() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // A long original line gives that list a horizontal scroll bar, so it shows
    // fewer lines than the edit list.
    SideBySide(window, 300);
    // The x characters go in front of "name0" with no line break, so the number of lines stays the
    // same.
    ui.memOrig->setPlainText(QString(500, 'x') + ui.memOrig->toPlainText());
    ui.memEdit->setFocus();
    QTRY_VERIFY(ui.memEdit->hasFocus());
    // Checked after each key press, so a caret line that is out of view for a single step fails
    // there and the message names the line.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(ui.memEdit, Qt::Key_Down);
        const int line = ui.memEdit->caretLine();
        QVERIFY2(FirstShown(*ui.memOrig) <= line && line <= LastShown(*ui.memOrig),
                 qPrintable(QString("line %1, original shows %2..%3")
                                .arg(line)
                                .arg(FirstShown(*ui.memOrig))
                                .arg(LastShown(*ui.memOrig))));
        QCOMPARE(FirstShown(*ui.memOrig), FirstShown(*ui.memEdit));
    }
    QTest::keyClick(ui.memEdit, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(ui.memEdit->caretLine(), 300);
    QVERIFY(LastShown(*ui.memOrig) >= 299);
    QTest::keyClick(ui.memEdit, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(FirstShown(*ui.memOrig), 0);
}

// On their own pages the lists are not tied together.
void TestSideBySide::separateTabsScrollApart() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.memOrig->setPlainText(Lines(400, "name"));
    ui.memEdit->setPlainText(Lines(400, "edited"));
    ui.memEdit->verticalScrollBar()->setValue(200);
    ui.pcMain->setCurrentWidget(ui.tabOrig);
    // The original list is on a page that was hidden until now; its scroll bar is set once the
    // page is shown.
    QTRY_VERIFY(ui.memOrig->isVisible());
    ui.memOrig->verticalScrollBar()->setValue(10);
    QCOMPARE(ui.memEdit->verticalScrollBar()->value(), 200);
}

// What a screen reader lists as the page tabs of the list area.
static QStringList ReportedTabs(QTabBar& tabs) {
    QStringList reported;
    // If there is no accessible interface the loop does not run and the result is empty, which the
    // count of three in the test then catches.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&tabs);
    for (int i = 0; bar && i < bar->childCount(); ++i) {
        QAccessibleInterface* tab = bar->child(i);
        // Leaves out tabs whose state is invisible, as a screen reader does; the tab bar may still
        // have a child for them.
        if (tab && tab->role() == QAccessible::PageTab && !tab->state().invisible)
            reported.append(tab->text(QAccessible::Name));
    }
    return reported;
}

void TestSideBySide::hiddenTabNotReported() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    QTabBar& tabs = *ui.pcMain->tabBar();
    const QStringList separate = ReportedTabs(tabs);
    QCOMPARE(separate.size(), 3);
    // Matches part of the text, because the caption can carry more than this, such as the number
    // of files.
    QCOMPARE(separate.filter("Original file").size(), 1);

    ui.miOrigTab->trigger();
    const QStringList sideBySide = ReportedTabs(tabs);
    QVERIFY2(sideBySide.filter("Original file").isEmpty(), qPrintable(sideBySide.join(", ")));
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);

    ui.miOrigTab->trigger();
    // Switching back must report the same tabs in the same order as at the start, not just the
    // same number.
    QCOMPARE(ReportedTabs(tabs), separate);
}

void TestSideBySide::hideButtonHoldsOneAction() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    QToolButton& button = *ui.btnHideActions;
    // Each click swaps the action: hide, show, hide, show. After four clicks the button is back at
    // hide, which the press below starts from.
    for (int swap = 0; swap < 4; ++swap) {
        QAction* expected = swap % 2 ? ui.acShowActions : ui.acHideActions;
        QCOMPARE(button.actions(), QList<QAction*>{expected});
        QCOMPARE(button.defaultAction(), expected);
        // A button with one action has no menu and draws no menu arrow.
        QVERIFY(!button.menu());
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    // A press held down opens no menu of the opposite command.
    QTest::mousePress(&button, Qt::LeftButton);
    // A tool button with a menu opens it after the style's popup delay. Waiting 200 ms longer
    // gives such a menu time to appear.
    QTest::qWait(button.style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, &button) +
                 200);
    QVERIFY(!QApplication::activePopupWidget());
    // Ends the press, so the button is not left held down when the window is destroyed.
    QTest::mouseRelease(&button, Qt::LeftButton);
}

QTEST_MAIN(TestSideBySide)
#include "tst_sidebyside.moc"
