// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "support/fixturefiles.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Takes one char32_t per code point and passes the length along, so the view needs no terminating
// zero.
QString Ucs4(std::u32string_view text) {
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

} // namespace

// The first file of each folder and the names a list line cannot carry.
class TestFirstFiles : public QObject {
    Q_OBJECT
private slots:
    void firstFileIsFirstByName_data();
    void firstFileIsFirstByName();
    void namesThatBreakALineAreLeftOut_data();
    void namesThatBreakALineAreLeftOut();
};

void TestFirstFiles::firstFileIsFirstByName_data() {
    // Files are created in the given order, which differs from name order
    // both forwards and backwards, so neither directory order can pass.
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QString>("first");
    QTest::newRow("photo numbers")
        << QStringList{"DSC_0503.JPG", "DSC_0501.JPG", "DSC_0504.JPG", "DSC_0502.JPG"}
        << "DSC_0501.JPG";
    // By bytes "B.jpg" would come first, as B is 42 and a is 61.
    QTest::newRow("letter case does not count")
        << QStringList{"b.jpg", "a.jpg", "C.jpg", "Z.jpg", "B.jpg"} << "a.jpg";
    QTest::newRow("upper case initial not first by bytes")
        << QStringList{"c.txt", "B.txt", "a.txt", "D.txt"} << "a.txt";
    // An underscore is 5F, between the upper-case and the lower-case letters. Compared in upper
    // case, K (4B) comes before it; by raw bytes "_x.txt" would win.
    QTest::newRow("underscore after letters, as sorting by name")
        << QStringList{"m.txt", "_x.txt", "k.txt", "z.txt"} << "k.txt";
    QTest::newRow("accented letter after ASCII")
        << QStringList{QStringLiteral("été.txt"), "f.txt", "b.txt", "e.txt"} << "b.txt";
    // A hidden file is not what the user sees of a folder: renaming a folder
    // after ".nomedia" would hide it.
    QTest::newRow("hidden file passed over") << QStringList{"b", ".a", "c"} << "b";
    // A dot (2E) sorts before "I" (49), so name order alone would pick ".nomedia".
    QTest::newRow("holiday folder with .nomedia")
        << QStringList{"IMG_0001.jpg", ".nomedia"} << "IMG_0001.jpg";
    QTest::newRow("only hidden files leave the line empty")
        << QStringList{".nomedia", ".DS_Store"} << "";
    // Both unusable names start with "a" and would sort before "b.txt"; the search has to go on to
    // the next name instead of giving an empty line.
    QTest::newRow("a name that cannot stand on a line is passed over")
        << QStringList{Ucs4(U"a\uFDD0.txt"), "c.txt", "b.txt", Ucs4(U"a\u2028.txt")} << "b.txt";
    QTest::newRow("only such names leave the line empty") << QStringList{Ucs4(U"x\uFDD1y")} << "";
}

void TestFirstFiles::firstFileIsFirstByName() {
    QFETCH(QStringList, created);
    QFETCH(QString, first);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    fixture::MakeDirectory(base.filePath("trip"));
    // This name sorts before every file name expected in the rows, so a folder taken for a file
    // would show up as a wrong first name.
    fixture::MakeDirectory(base.filePath("trip/a-subfolder"));
    for (const QString& name : created)
        fixture::MakeFile(base.filePath("trip/" + name));
    fixture::MakeDirectory(base.filePath("other"));
    fixture::MakeFile(base.filePath("other/only.txt"));

    // "trip" is asked for twice and must give two lines: one line per requested folder, in the
    // order of the request, with repeats kept.
    const QString text = FirstFilesOfDirectories(base.path() + "/", {"trip", "other", "trip"});
    QCOMPARE(SplitTextLines(text), (QStringList{first, "only.txt", first}));
    // The count stays at three even in the rows where the first and the last line are empty.
    QCOMPARE(CountTextLines(text), 3);
}

void TestFirstFiles::namesThatBreakALineAreLeftOut_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("U+FDD0") << Ucs4(U"a\uFDD0b.txt");
    QTest::newRow("U+FDD1") << Ucs4(U"\uFDD1b.txt");
    QTest::newRow("U+2028") << Ucs4(U"a\u2028.txt");
    QTest::newRow("U+2029") << Ucs4(U"a.txt\u2029");
}

void TestFirstFiles::namesThatBreakALineAreLeftOut() {
    QFETCH(QString, name);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    fixture::MakeFile(base.filePath(name));
    fixture::MakeFile(base.filePath("c.txt"));
    fixture::MakeFile(base.filePath(Ucs4(U"\uFDCF\uFDF0.txt"))); // neighbours of the marks are fine
    const TListOptions options;
    // U+FDCF is EF B7 8F in UTF-8 and sorts after "c.txt". It lies directly before U+FDD0 (EF B7
    // 90), so a check that is one too wide would drop it.
    QCOMPARE(ListDirectoryNames(base.path() + "/*", options),
             (QStringList{"c.txt", Ucs4(U"\uFDCF\uFDF0.txt")}));
}

QTEST_GUILESS_MAIN(TestFirstFiles)
#include "tst_firstfiles.moc"
