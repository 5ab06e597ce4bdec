// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/uppercasefinder.h"

#include "text/casing.h"

#include <QTest>

namespace {

// Every start position of the find text in the caseless text, found by a
// plain scan of the whole caseless copy.
QList<qsizetype> AllPositionsInWholeCopy(const QString& text, const QString& find) {
    QList<qsizetype> positions;
    // Both sides go through CaselessForm, so a plain indexOf compares without regard to case.
    // Positions are UTF-16 units of that copy.
    const QString upper = CaselessForm(text);
    const QString needle = CaselessForm(find);
    // Goes on one unit after each hit, not after its end, so that overlapping hits are listed too.
    for (qsizetype pos = upper.indexOf(needle); pos >= 0; pos = upper.indexOf(needle, pos + 1))
        positions << pos;
    return positions;
}

// The same walk through the finder. One finder serves all the calls, so the blocks it has loaded
// carry over from one search to the next.
QList<qsizetype> AllPositions(const QString& text, const QString& find, qsizetype blockSize) {
    QList<qsizetype> positions;
    TUpperCaseFinder finder(text, find, blockSize);
    for (qsizetype pos = finder.IndexOf(0); pos >= 0; pos = finder.IndexOf(pos + 1))
        positions << pos;
    return positions;
}

const QString kDeseretUpper = QString::fromUcs4(U"\U00010400");
const QString kDeseretLower = QString::fromUcs4(U"\U00010428");

} // namespace

// The finder works through the text in blocks. These tests hold it to the plain scan of a whole
// copy, so the rows need no expected positions, and check its answers for single starts.
class TestUpperCaseFinder : public QObject {
    Q_OBJECT

private slots:
    void sameAsWholeCopy_data();
    void sameAsWholeCopy();
    void searchesFromTheGivenPosition();
};

void TestUpperCaseFinder::sameAsWholeCopy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");

    QTest::newRow("ascii") << "img IMG Img xx iMg_img"
                           << "img";
    // In ten letters "aa" starts at each of 0 to 8, so hits overlap across all block edges.
    QTest::newRow("overlapping candidates") << "aAaAaAaAaA"
                                            << "aa";
    // Eleven characters are longer than the small blocks, so a hit has to be put together from
    // several of them.
    QTest::newRow("long find text") << "abcdefghij-ABCDEFGHIJ-abcdefghij"
                                    << "DEFGHIJ-ABC";
    QTest::newRow("accents") << "école ÉCOLE École"
                             << "École";
    QTest::newRow("case pairs outside the BMP")
        << "x" + kDeseretLower + kDeseretUpper + "y" + kDeseretLower + kDeseretLower
        << kDeseretUpper;
    QTest::newRow("pair plus letter")
        << kDeseretLower + "a" + kDeseretUpper + "A" + kDeseretLower << kDeseretLower + "a";
    // The find text is half a pair. The finder has to agree with the whole copy here too, wherever
    // a block edge falls.
    QTest::newRow("second half of a pair")
        << kDeseretLower + "a" + kDeseretLower << QString(kDeseretUpper.at(1));
    QTest::newRow("no match") << "abcdef"
                              << "xyz";
    // The finder has to stop at the end of the text instead of reading on for a third character.
    QTest::newRow("find longer than text") << "ab"
                                           << "abc";
    QTest::newRow("line breaks") << "a\r\nb\nA\rB"
                                 << "a";
}

void TestUpperCaseFinder::sameAsWholeCopy() {
    QFETCH(QString, text);
    QFETCH(QString, find);

    const QList<qsizetype> expected = AllPositionsInWholeCopy(text, find);
    // Tiny blocks put block edges at every position, inside pairs too.
    for (qsizetype blockSize : {1, 2, 3, 4, 5, 7, 16384})
        QCOMPARE(AllPositions(text, find, blockSize), expected);
}

void TestUpperCaseFinder::searchesFromTheGivenPosition() {
    const QString text = QStringLiteral("abc ABC abc");
    TUpperCaseFinder finder(text, QStringLiteral("Abc"), 2);
    // The hits lie at 0, 4 and 8. From 5 the next one is 8, and the block size of 2 makes the
    // finder move far ahead.
    QCOMPARE(finder.IndexOf(5), 8);
    QCOMPARE(finder.IndexOf(0), 0); // going back loads the earlier block again
    // The hit at 0 starts before the given position and must not be returned again.
    QCOMPARE(finder.IndexOf(1), 4);
    QCOMPARE(finder.IndexOf(9), -1);
    // A negative start finds nothing; it is not taken as 0.
    QCOMPARE(finder.IndexOf(-1), -1);
    // An empty find text finds nothing, while QString::indexOf would report position 0. That is
    // why this case is not a row of sameAsWholeCopy. The block size is left at its default here.
    QCOMPARE(TUpperCaseFinder(text, QString()).IndexOf(0), -1);
}

QTEST_GUILESS_MAIN(TestUpperCaseFinder)
#include "tst_uppercasefinder.moc"
