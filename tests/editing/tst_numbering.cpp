// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/numbering.h"

#include <QTest>

namespace {
// It stands first in the row that inserts in mid-line, so a position counted in UTF-16 units would
// land one character too early.
const QString kGrin = QString::fromUcs4(U"\U0001F600"); // outside the BMP: two UTF-16 units
}

// Qt Test runs each test slot once for each row of the slot with the same name plus _data. The
// private class lives in a .cpp, so its moc output has to be included at the end of this file.
class TestNumbering : public QObject {
    Q_OBJECT

private slots:
    void numberLine_data();
    void numberLine();
    void example_data();
    void example();
};

void TestNumbering::numberLine_data() {
    QTest::addColumn<QString>("line");
    // QFETCH and the row stream need the column's exact type, which is why the rows write
    // qsizetype(0) and not a plain 0.
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pad");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("underscoreToSpace");
    // Kept as a plain int so that a row can also hold a value outside the known positions. The
    // rows use 0 for the start, 1 for the end, 2 for insertPos and 3 for a value that must do
    // nothing.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("insertPos");
    QTest::addColumn<QString>("expected");

    QTest::newRow("defaults") << "photo.jpg" << qsizetype(0) << 1 << 1 << "._" << true << 0 << 1
                              << "1. photo.jpg";
    // The index counts from 0, so the fifth line gets 1 + 4 = 5.
    QTest::newRow("index adds to start")
        << "x" << qsizetype(4) << 1 << 1 << "._" << true << 0 << 1 << "5. x";
    QTest::newRow("padded first") << "x" << qsizetype(0) << 7 << 3 << "-" << false << 0 << 1
                                  << "007-x";
    QTest::newRow("padded second")
        << "x" << qsizetype(1) << 7 << 3 << "-" << false << 0 << 1 << "008-x";
    // 7 + 993 = 1000 has four digits. The pad of 3 is a minimum width, not a limit.
    QTest::newRow("pad never truncates")
        << "x" << qsizetype(993) << 7 << 3 << "-" << false << 0 << 1 << "1000-x";
    QTest::newRow("pad 0 leaves the number")
        << "x" << qsizetype(0) << 12 << 0 << "-" << false << 0 << 1 << "12-x";
    QTest::newRow("wide pad") << "x" << qsizetype(0) << 2000 << 6 << "-" << false << 0 << 1
                              << "002000-x";
    QTest::newRow("underscores to spaces")
        << "name" << qsizetype(0) << 1 << 1 << "_-_" << true << 0 << 1 << "1 - name";
    QTest::newRow("underscores kept")
        << "name" << qsizetype(0) << 1 << 1 << "_-_" << false << 0 << 1 << "1_-_name";
    // The option changes the separator "_" to a space and must not reach into my_photo.
    QTest::newRow("line's underscores never changed")
        << "my_photo" << qsizetype(0) << 1 << 1 << "_" << true << 0 << 1 << "1 my_photo";
    QTest::newRow("empty separator")
        << "x" << qsizetype(0) << 1 << 2 << "" << true << 0 << 1 << "01x";
    QTest::newRow("end of line") << "name" << qsizetype(0) << 1 << 1 << "._" << true << 1 << 1
                                 << "name1. ";
    // insertPos counts from 1: at 3 the number goes before the third character, between "ab" and
    // "cdef".
    QTest::newRow("insert at 3") << "abcdef" << qsizetype(0) << 1 << 1 << "._" << true << 2 << 3
                                 << "ab1. cdef";
    QTest::newRow("insert at 1 is the start")
        << "abc" << qsizetype(0) << 1 << 1 << "._" << true << 2 << 1 << "1. abc";
    // 10 lies far beyond the three characters, so the number goes to the end and no padding fills
    // the gap.
    QTest::newRow("insert past the end appends")
        << "abc" << qsizetype(0) << 1 << 1 << "-" << true << 2 << 10 << "abc1-";
    // Before the third character means after two whole characters, which are three UTF-16 units
    // here. Counted in units, the number would land right after the first pair.
    QTest::newRow("insert counts characters") << kGrin + "é" + kGrin << qsizetype(0) << 1 << 1
                                              << "-" << true << 2 << 3 << kGrin + "é1-" + kGrin;
    // 3 is cast to the enum unchecked, so NumberLine itself has to cope with a value it has no
    // case for.
    QTest::newRow("unknown position leaves the line")
        << "abc" << qsizetype(0) << 1 << 1 << "-" << true << 3 << 1 << "abc";
    // An empty line is numbered too: 1 + 2 = 3.
    QTest::newRow("empty line") << "" << qsizetype(2) << 1 << 1 << "._" << true << 0 << 1 << "3. ";
}

void TestNumbering::numberLine() {
    QFETCH(QString, line);
    QFETCH(qsizetype, index);
    QFETCH(int, start);
    QFETCH(int, pad);
    QFETCH(QString, separator);
    QFETCH(bool, underscoreToSpace);
    QFETCH(int, position);
    QFETCH(int, insertPos);
    QFETCH(QString, expected);

    // Aggregate initialisation goes by position, so the order of these values has to follow the
    // order of the fields in TNumberingOptions.
    const TNumberingOptions options{
        start, pad, separator, underscoreToSpace, TNumberingPosition(position), insertPos};
    QCOMPARE(NumberLine(line, index, options), expected);
}

void TestNumbering::example_data() {
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pad");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    // With no first line to show, the example numbers a placeholder of eight x.
    QTest::newRow("empty first line, defaults") << "" << 1 << 1 << 0 << "1. xxxxxxxx";
    // The index is 0 here, so the start number shows unchanged: 5 padded to 005.
    QTest::newRow("first line numbered as line 0") << "img001" << 5 << 3 << 0 << "005. img001";
    QTest::newRow("placeholder at the end") << "" << 1 << 3 << 1 << "xxxxxxxx001. ";
}

void TestNumbering::example() {
    QFETCH(QString, firstLine);
    QFETCH(int, start);
    QFETCH(int, pad);
    QFETCH(int, position);
    QFETCH(QString, expected);

    // The separator and the underscore option keep their defaults, so these rows also pin the
    // default separator: "005" is followed by ". ".
    TNumberingOptions options;
    options.startNumber = start;
    options.padWidth = pad;
    options.position = TNumberingPosition(position);
    QCOMPARE(NumberingExample(firstLine, options), expected);
}

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
