// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/linebreaks.h"

#include <QTest>

// Checks that text with any mix of LF, CR and CR LF comes out with each line ended by CR LF,
// including a last line that had no break. Each row of the table goes through both forms of the
// function, the one that returns a text and the one that changes its argument. A separate test
// checks that text already in that form comes back without a copy.
class TestLineBreaks : public QObject {
    Q_OBJECT

private slots:
    void endLines_data();
    void endLines();
    void keptTextWithTheFormIsShared();
};

void TestLineBreaks::endLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one line without break") << "a"
                                            << "a\r\n";
    QTest::newRow("LF") << "a\n"
                        << "a\r\n";
    QTest::newRow("CR") << "a\r"
                        << "a\r\n";
    QTest::newRow("CR LF kept") << "a\r\nb\r\n"
                                << "a\r\nb\r\n";
    QTest::newRow("only a line break") << "\n"
                                       << "\r\n";
    QTest::newRow("empty lines") << "\n\n"
                                 << "\r\n\r\n";
    // Only CR followed by LF is one break; in the other order each character ends a line of its
    // own.
    QTest::newRow("LF CR is two breaks") << "\n\r"
                                         << "\r\n\r\n";
    QTest::newRow("CR before CR LF") << "\r\r\n"
                                     << "\r\n\r\n";
    QTest::newRow("mixed with text after the last break") << "ab\rcd\nef\r\ngh"
                                                          << "ab\r\ncd\r\nef\r\ngh\r\n";
    QTest::newRow("only the end missing") << "a\r\nb"
                                          << "a\r\nb\r\n";
    QTest::newRow("break at the very start") << "\nabc\r\n"
                                             << "\r\nabc\r\n";
    QString many;
    QString manyExpected;
    for (int i = 0; i < 1000; ++i) {
        // The number keeps a CR from meeting the LF of the next line: the text starts 0 LF 1 CR 2
        // CR LF.
        many += QString::number(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
        manyExpected += QString::number(i) + "\r\n";
    }
    QTest::newRow("many lines of every kind") << many << manyExpected;
}

void TestLineBreaks::endLines() {
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(LinesEndedWithCrLf(text), expected);
    QString owned = text;
    // The copy shares its buffer with text until it is detached.
    owned.detach();
    EndLinesWithCrLf(owned);
    QCOMPARE(owned, expected);
}

void TestLineBreaks::keptTextWithTheFormIsShared() {
    const QString text = QStringLiteral("a\r\nb\r\n");
    const QString result = LinesEndedWithCrLf(text);
    QCOMPARE(result, text);
    QCOMPARE(result.constData(), text.constData()); // no copy of a large list
}

QTEST_GUILESS_MAIN(TestLineBreaks)
#include "tst_linebreaks.moc"
