// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

// Natural order chosen in the window and a regular-expression Replace with its
// Undo, driven as the user drives them.
class TestNaturalRegexWindow : public QObject {
    Q_OBJECT
private slots:
    void naturalOrderListsNumbersByValue();
    void regexReplaceAndUndo();
    void invalidExpressionChangesNothing();
};

// Goes through ListText and SplitTextLines, so the tests compare whole lines and not the line ends
// between or after them.
static QStringList lines(const TNameList& list) {
    return SplitTextLines(ListText(list));
}

// Replaces the field's text by key presses: Ctrl+A selects what is there, Backspace clears it, and
// keyClicks types the new text one character at a time. The field needs the focus first, as a
// user's typing would, so the window has to be shown and active before this is called.
static void retype(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Moves the focused box to the key's item with the arrow keys, as the user does.
static void arrowTo(QComboBox& box, TSortKey key) {
    // A negative item means the box has no entry for the key; the loop then presses nothing. The
    // limit of box.count() presses ends the loop if a press does not move the selection, so
    // callers compare the selected key afterwards.
    const int item = SortItemOf(box, key);
    for (int presses = 0; item >= 0 && box.currentIndex() != item && presses < box.count();
         ++presses)
        QTest::keyClick(&box, box.currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
}

void TestNaturalRegexWindow::naturalOrderListsNumbersByValue() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Made out of order and in mixed case. Plain character order would put IMG_10 and IMG_120
    // before IMG_2, so the order expected below can't come from that.
    for (const char* name : {"IMG_10.jpg", "img_3.jpg", "IMG_2.jpg", "IMG_1.jpg", "IMG_120.jpg"})
        fixture::MakeFile(root.path() + "/" + name);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // Size turns case sensitivity off; natural turns it back on.
    ui.cmbSorting->setFocus();
    arrowTo(*ui.cmbSorting, skSize);
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skSize);
    QVERIFY(!ui.cbSortCase->isEnabled());
    arrowTo(*ui.cmbSorting, skNatural);
    QCOMPARE(ui.cmbSorting->currentText(), QStringLiteral("natural"));
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skNatural);
    QVERIFY(ui.cbSortCase->isEnabled());

    retype(ui.edDir, root.path());
    QTest::mouseClick(ui.btnSelect, Qt::LeftButton);
    QVERIFY(window.dialogs.calls.isEmpty());
    // 1, 2, 3, 10, 120: the digits count as numbers, and img_3 stands between IMG_2 and IMG_10
    // because case is ignored here.
    QCOMPARE(lines(*ui.memOrig),
             (QStringList{"IMG_1.jpg", "IMG_2.jpg", "img_3.jpg", "IMG_10.jpg", "IMG_120.jpg"}));

    ui.cbSortCase->setChecked(true);
    ui.cbReverseSort->setChecked(true);
    QTest::mouseClick(ui.btnSelect, Qt::LeftButton);
    QCOMPARE(lines(*ui.memOrig),
             (QStringList{"img_3.jpg", "IMG_120.jpg", "IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg"}));
}

void TestNaturalRegexWindow::regexReplaceAndUndo() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.memEdit->setPlainText(QStringLiteral("Queen - Bicycle\nabba - Waterloo\nno dash"));
    QVERIFY(ShowAction(ui, TEditAction::Replace));
    // Clicks near the left edge, on the box itself: the widget can be wider than its label, and a
    // click in the empty part would not toggle it.
    QTest::mouseClick(ui.cbReplaceRegex, Qt::LeftButton, {},
                      QPoint(6, ui.cbReplaceRegex->height() / 2));
    QVERIFY(ui.cbReplaceRegex->isChecked());
    retype(ui.edReplaceTextToFind, QStringLiteral("^(\\w+) - (.*)$"));
    // In "Queen - Bicycle" group 1 is Queen and group 2 is Bicycle, which gives "Bicycle (Queen)".
    // "no dash" has no match and stays as it is.
    retype(ui.edReplaceWith, QStringLiteral("\\2 (\\1)"));
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(lines(*ui.memEdit), (QStringList{"Bicycle (Queen)", "Waterloo (abba)", "no dash"}));

    // Ignore case applies; Delete text deletes each match.
    retype(ui.edReplaceTextToFind, QStringLiteral("\\(A"));
    // The pattern is an open bracket and a capital A. It finds "(a" in "Waterloo (abba)" only when
    // case is ignored, and deleting that leaves "Waterloo bba)".
    ui.cbReplaceIgnoreCase->setChecked(true);
    ui.rbReplaceDelete->setChecked(true);
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), (QStringList{"Bicycle (Queen)", "Waterloo bba)", "no dash"}));

    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), (QStringList{"Bicycle (Queen)", "Waterloo (abba)", "no dash"}));
    // Undo went back one action, to the text after the swap, and offers no second step to the text
    // first set.
    QVERIFY(!ui.btnUndo->isEnabled());
}

void TestNaturalRegexWindow::invalidExpressionChangesNothing() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.memEdit->setPlainText(QStringLiteral("a1\nb2"));
    QVERIFY(ShowAction(ui, TEditAction::Replace));
    ui.cbReplaceRegex->setChecked(true);
    retype(ui.edReplaceTextToFind, QStringLiteral("\\d"));
    retype(ui.edReplaceWith, QStringLiteral("#"));
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    // Kept as the state that both failing attempts must leave alone.
    const QString afterFirst = ListText(*ui.memEdit);
    QCOMPARE(afterFirst, QStringLiteral("a#\nb#\n"));
    const QString undoBefore = window.form->undoText();

    // Each std::tuple deduces three const char* members, so both have one type and can share a
    // braced list. The first pattern has three characters and the error is reported at 4, just
    // past its end. The second has one group, so \2 names nothing.
    for (const auto& [pattern, with, message] :
         {std::tuple{"(\\d", "#",
                     "Invalid regular expression: missing closing parenthesis at character 4."},
          std::tuple{"(\\d)", "\\1\\2",
                     "The replacement uses \\2, a group the expression does not have."}}) {
        // Without this the second pass would also find the first pass's message, and the
        // comparison with a single text would fail.
        window.dialogs.clear();
        retype(ui.edReplaceTextToFind, QString::fromUtf8(pattern));
        retype(ui.edReplaceWith, QString::fromUtf8(with));
        QTest::mouseClick(ui.btnAction, Qt::LeftButton);
        QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
                 QStringList{QString::fromUtf8(message)});
        QCOMPARE(ListText(*ui.memEdit), afterFirst);
        QCOMPARE(window.form->undoText(), undoBefore);
        QVERIFY(ui.btnUndo->isEnabled());
    }
    // Undo still returns to the text before the last action that ran.
    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    // The text comes back exactly, without the line end that the replace had added after the last
    // line.
    QCOMPARE(ListText(*ui.memEdit), QStringLiteral("a1\nb2"));
}

QTEST_MAIN(TestNaturalRegexWindow)
#include "tst_naturalregex_window.moc"
