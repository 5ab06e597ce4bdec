// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/namelist.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

// A line break character typed or pasted into a list becomes an ordinary line
// break, and Undo and Redo still walk back and forth through every edit.
class TestListLineBreaks : public QObject {
    Q_OBJECT
private slots:
    void breakIsOrdinaryAndUndoable_data();
    void breakIsOrdinaryAndUndoable();
};

namespace {

// How the text goes back with one Ctrl+Z after another, until it stops changing.
QStringList UndoSteps(TNameList& box) {
    QStringList steps;
    for (int i = 0; i < 20; ++i) {
        const QString before = box.toPlainText();
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        if (box.toPlainText() == before)
            break;
        steps << box.toPlainText();
    }
    return steps;
}

enum TEntry { KeyPress, InputMethod, Paste };

// Types text as key presses carrying it, or as input-method commits, or pastes it.
void Enter(TNameList& box, const QString& text, TEntry how) {
    if (how == Paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    for (const QChar c : text) {
        if (how == InputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(&box, &commit);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &release);
        }
    }
}

} // namespace

void TestListLineBreaks::breakIsOrdinaryAndUndoable_data() {
    QTest::addColumn<QString>("before"); // typed first
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("after"); // typed after the mark
    for (const char16_t mark : {u'\u2028', u'\uFDD0', u'\uFDD1'}) {
        const QString code = QString::number(mark, 16).toUpper();
        const QString m(QChar{mark});
        // A key carrying a noncharacter is not typed by the box at all.
        if (mark == u'\u2028') {
            QTest::addRow("typed U+%s", qPrintable(code)) << "ab" << m << int(KeyPress) << "";
            QTest::addRow("typed U+%s, then more", qPrintable(code))
                << "ab" << m << int(KeyPress) << "cd";
            QTest::addRow("typed U+%s first", qPrintable(code)) << "" << m << int(KeyPress) << "x";
        }
        QTest::addRow("U+%s from an input method", qPrintable(code))
            << "ab" << m << int(InputMethod) << "cd";
        QTest::addRow("pasted U+%s", qPrintable(code)) << "ab"
                                                       << "1" + m + "2" << int(Paste) << "";
        QTest::addRow("pasted U+%s, then typing", qPrintable(code))
            << "ab" << m + m << int(Paste) << "z";
    }
}

void TestListLineBreaks::breakIsOrdinaryAndUndoable() {
    QFETCH(QString, before);
    QFETCH(QString, mark);
    QFETCH(int, how);
    QFETCH(QString, after);
    TNameList box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    QTest::keyClicks(&box, before);
    Enter(box, mark, TEntry(how));
    QTest::keyClicks(&box, after);
    QString expected = before + mark + after;
    for (QChar& c : expected)
        if (c.unicode() >= 0x2028)
            c = QLatin1Char('\n');
    QCOMPARE(box.toPlainText(), expected);
    const QString full = box.toPlainText();

    // Undo goes back to the empty box, each step taking text away.
    const QStringList steps = UndoSteps(box);
    QVERIFY2(!steps.isEmpty(), "Ctrl+Z did nothing");
    QCOMPARE(steps.last(), QString());
    for (const QString& step : steps)
        QVERIFY2(!step.contains(QChar(0x2028)) && !step.contains(QChar(0xFDD0)) &&
                     !step.contains(QChar(0xFDD1)),
                 qPrintable("a mark came back: " + step));
    // Redo brings everything back.
    for (int i = 0; i < steps.size(); ++i)
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box.toPlainText(), full);
}

QTEST_MAIN(TestListLineBreaks)
#include "tst_listlinebreaks.moc"
