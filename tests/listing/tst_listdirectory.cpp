// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "platform/dostime.h"
#include "support/fixturefiles.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using platform::faArchive;
using platform::faDirectory;
using platform::faHidden;
using platform::faReadOnly;

// A directory with a mix of entries: plain files, a hidden dot-file, a
// read-only file, two folders (one hidden).
class TestListDirectory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void acceptanceRules_data();
    void acceptanceRules();
    void sorting_data();
    void sorting();
    void sortBySizeAndTime();
    void largeListingIsOrderedByTheComparison_data();
    void largeListingIsOrderedByTheComparison();
    void noSortKeepsEveryEntry();
    void longListingKeepsEveryNameInOrder();
    void searchThatFindsNothingFails_data();
    void searchThatFindsNothingFails();
    void searchThatAcceptsNothingIsEmpty();
    void namesThatCannotBeALineAreLeftOut();
    void badByteAnywhereInANameLeavesItOut_data();
    void badByteAnywhereInANameLeavesItOut();
    void namesOfEveryLengthKeepOrderAndText_data();
    void namesOfEveryLengthKeepOrderAndText();
    void randomNamesFromFewLettersKeepOrder_data();
    void randomNamesFromFewLettersKeepOrder();
    void compareFoundFiles_data();
    void compareFoundFiles();
    void firstFilesOfDirectories();
    void tiesComeInNameOrder_data();
    void tiesComeInNameOrder();
    void timeSortUsesTheFullTime_data();
    void timeSortUsesTheFullTime();
    void leftOutNamesAreCounted_data();
    void leftOutNamesAreCounted();

private:
    // Puts the folder made by init() before the filter, so the tests name only the pattern, such
    // as "*" or "*.txt".
    QStringList list(const QString& filter, const TListOptions& options) const {
        return ListDirectoryNames(root_->path() + "/" + filter, options);
    }
    // Owns the folder of the current test run. Assigning a new one in init() destroys the old one,
    // which removes its files from disk.
    std::unique_ptr<QTemporaryDir> root_;
};

// Qt Test calls this before every test function and every data row. Each run therefore starts from
// the same eight entries, and a test may rewrite files or change times without affecting the next.
void TestListDirectory::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    const QString d = root_->path() + "/";
    // The contents matter only for their length: "bb", "a" and "cccc" give the sizes 2, 1 and 4
    // that the size sort relies on.
    fixture::MakeFile(d + "b.txt", "bb");
    fixture::MakeFile(d + "a.TXT", "a");
    fixture::MakeFile(d + "C.jpg", "cccc");
    fixture::MakeFile(d + "readme");
    fixture::MakeFile(d + ".hidden");
    fixture::MakeFile(d + "locked.txt");
    // Read-only applies to the file's content. Removing it needs write permission on the folder,
    // so the temporary folder can still be cleaned up.
    fixture::SetReadOnly(d + "locked.txt", true);
    // This folder stays empty; one test uses it as a search that meets nothing but "." and "..".
    fixture::MakeDirectory(d + "folder");
    fixture::MakeDirectory(d + ".config");
}

void TestListDirectory::acceptanceRules_data() {
    QTest::addColumn<bool>("showFiles");
    QTest::addColumn<bool>("showDirectories");
    // When true, entries that are neither hidden nor read-only are accepted as well; when false,
    // an entry needs one of those attributes to be listed.
    QTest::addColumn<bool>("withoutAttributes");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<QStringList>("expected");
    // The order is that of a case-sensitive sort, where "C" (43) comes before "a" (61). All
    // expected lists here follow it.
    const QStringList plainFiles{"C.jpg", "a.TXT", "b.txt", "locked.txt", "readme"};
    QTest::newRow("defaults: files, archive, without attributes")
        << true << false << true << quint32(faArchive) << plainFiles;
    // "locked.txt" is listed in the row above without the bit, so setting it must neither add nor
    // remove anything.
    QTest::newRow("read-only bit in the mask changes nothing")
        << true << false << true << quint32(faArchive | faReadOnly) << plainFiles;
    QTest::newRow("hidden files with the hidden bit")
        << true << false << true << quint32(faArchive | faHidden)
        << QStringList{".hidden", "C.jpg", "a.TXT", "b.txt", "locked.txt", "readme"};
    // ".config" is missing because showing directories does not lift the hidden rule; that takes
    // the hidden bit in the mask.
    QTest::newRow("directories and files, no dot entries")
        << true << true << true << quint32(faArchive)
        << QStringList{"C.jpg", "a.TXT", "b.txt", "folder", "locked.txt", "readme"};
    QTest::newRow("directories only")
        << false << true << true << quint32(faArchive) << QStringList{"folder"};
    QTest::newRow("hidden directories too")
        << false << true << true << quint32(faHidden) << QStringList{".config", "folder"};
    // Two different rules leave entries out here: "b.txt" and the like have no attribute, while
    // ".hidden" has one that the mask does not admit.
    QTest::newRow("only entries with an attribute: the read-only file")
        << true << false << false << quint32(faArchive | faReadOnly) << QStringList{"locked.txt"};
    // "locked.txt" appears although the mask lacks the read-only bit, again because that bit does
    // not filter. "folder" has neither attribute and is left out even with directories shown.
    QTest::newRow("only attributed entries: hidden or read-only, never a bare directory")
        << true << true << false << quint32(faHidden)
        << QStringList{".config", ".hidden", "locked.txt"};
}

void TestListDirectory::acceptanceRules() {
    QFETCH(bool, showFiles);
    QFETCH(bool, showDirectories);
    QFETCH(bool, withoutAttributes);
    QFETCH(quint32, mask);
    QFETCH(QStringList, expected);
    TListOptions options;
    // A fixed sort makes the result comparable as an exact list; the folder's own order is not
    // specified.
    options.sortKey = skName;
    options.caseSensitive = true;
    options.showFiles = showFiles;
    options.showDirectories = showDirectories;
    options.withoutAttributes = withoutAttributes;
    options.attributeMask = mask;
    QCOMPARE(list("*", options), expected);
}

void TestListDirectory::sorting_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name, ignoring case")
        << int(skName) << false << false
        << QStringList{"a.TXT", "b.txt", "C.jpg", "locked.txt", "readme"};
    QTest::newRow("name, case-sensitive: upper before lower")
        << int(skName) << false << true
        << QStringList{"C.jpg", "a.TXT", "b.txt", "locked.txt", "readme"};
    QTest::newRow("name reversed")
        << int(skName) << true << false
        << QStringList{"readme", "locked.txt", "C.jpg", "b.txt", "a.TXT"};
    // No dot first, then by extension; equal extensions in name order.
    QTest::newRow("extension, case-sensitive")
        << int(skExtension) << false << true
        << QStringList{"readme", "a.TXT", "C.jpg", "b.txt", "locked.txt"};
    // Ignoring case, JPG comes before TXT, so "C.jpg" moves ahead of "a.TXT". The three files with
    // the extension txt tie and come in name order: a, b, locked.
    QTest::newRow("extension, ignoring case")
        << int(skExtension) << false << false
        << QStringList{"readme", "C.jpg", "a.TXT", "b.txt", "locked.txt"};
    // Reversing turns the whole list around, ties included: a, b, locked becomes locked, b, a, and
    // the name without an extension goes last.
    QTest::newRow("extension reversed")
        << int(skExtension) << true << false
        << QStringList{"locked.txt", "b.txt", "a.TXT", "C.jpg", "readme"};
}

void TestListDirectory::sorting() {
    QFETCH(int, key);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, expected);
    TListOptions options;
    options.sortKey = TSortKey(key);
    options.reverse = reverse;
    options.caseSensitive = caseSensitive;
    QCOMPARE(list("*", options), expected);
}

// Gives the listed files sizes and then times that all differ, so neither order depends on how
// ties are settled. After "readme" is rewritten with eight bytes, the sizes are 0, 1, 2, 4 and 8.
void TestListDirectory::sortBySizeAndTime() {
    const QString d = root_->path() + "/";
    // Sizes: a.TXT 1, b.txt 2, C.jpg 4, readme 0, locked.txt 0.
    fixture::MakeFile(d + "readme", "12345678");
    TListOptions options;
    options.sortKey = skSize;
    QStringList names = list("*", options);
    QCOMPARE(names.first(), QStringLiteral("locked.txt"));
    QCOMPARE(names.mid(1), (QStringList{"a.TXT", "b.txt", "C.jpg", "readme"}));
    options.reverse = true;
    QCOMPARE(list("*", options).first(), QStringLiteral("readme"));

    const std::time_t base = 1700000000; // even: base and base+1 share a 2-second unit
    // The offsets 0, 50, 100, 200 and 300 put the files in an order that matches neither the name
    // sort nor the size sort, so falling back to either would show.
    fixture::SetModified(d + "a.TXT", base + 100);
    fixture::SetModified(d + "b.txt", base);
    fixture::SetModified(d + "C.jpg", base + 50);
    fixture::SetModified(d + "readme", base + 200);
    fixture::SetModified(d + "locked.txt", base + 300);
    options.sortKey = skTime;
    // The options are reused from the size check, which left them reversed.
    options.reverse = false;
    QCOMPARE(list("*", options), (QStringList{"b.txt", "C.jpg", "a.TXT", "readme", "locked.txt"}));
}

void TestListDirectory::largeListingIsOrderedByTheComparison_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("name") << int(skName) << false << false;
    QTest::newRow("name, case-sensitive") << int(skName) << false << true;
    QTest::newRow("name, reversed") << int(skName) << true << false;
    QTest::newRow("extension") << int(skExtension) << false << false;
    QTest::newRow("size") << int(skSize) << false << false;
}

void TestListDirectory::largeListingIsOrderedByTheComparison() {
    // Enough names, with long shared beginnings, ties beyond 16 bytes, short
    // keys, case variants and non-ASCII letters, to exercise every path of the sort.
    QFETCH(int, key);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    // A folder of its own, so the entries from init() do not enter the count.
    QTemporaryDir many;
    QVERIFY(many.isValid());
    const QStringList stems{"IMG_",
                            "img_",
                            "Holiday photo from the beach ",
                            "a",
                            QStringLiteral("Été "),
                            QStringLiteral("été "),
                            "z",
                            "B"};
    const QStringList extensions{".jpg", ".JPG", ".jpeg", "", ".tar.gz", QStringLiteral(".é")};
    // Runs on across all stems, so each of the 320 names is different even where stem and first
    // number repeat.
    int n = 0;
    for (const QString& stem : stems)
        for (int i = 0; i < 40; ++i) {
            // i * 7 % 23 runs 0, 7, 14, 21, 5 and so on, so names are not created in sorted order.
            // For the stem "IMG_" and i = 1 the name is "IMG_7_1.JPG".
            const QString name = stem + QString::number(i * 7 % 23) + "_" + QString::number(n++) +
                                 extensions[i % extensions.size()];
            // Sizes run from 0 to 4 only, so 64 files share each size and the size row depends
            // heavily on the tie rule.
            fixture::MakeFile(many.path() + "/" + name, QByteArray(i % 5, 'x'));
        }
    TListOptions options;
    options.sortKey = TSortKey(key);
    options.reverse = reverse;
    options.caseSensitive = caseSensitive;
    const QStringList names = ListDirectoryNames(many.path() + "/*", options);
    // Checked before the order, because a list that lost names could still be perfectly sorted.
    QCOMPARE(names.size(), n);
    const TSortSettings settings{TSortKey(key), reverse, caseSensitive};
    // Comparing neighbours is enough: if no name sorts after the next one, the whole list is in
    // order.
    for (qsizetype i = 1; i < names.size(); ++i) {
        platform::SearchRecord a{0, 0, 0, names[i - 1].toStdString()},
            b{0, 0, 0, names[i].toStdString()};
        // The size row compares by size, so the records need the real sizes from disk. Times can
        // stay 0, as no row sorts by time.
        a.size = QFileInfo(many.path() + "/" + names[i - 1]).size();
        b.size = QFileInfo(many.path() + "/" + names[i]).size();
        // The settings include the reverse flag, so "not greater" is the right test for reversed
        // rows too. The comparison turns its sign, not the loop.
        QVERIFY2(CompareFoundFiles(TFoundFile(a), TFoundFile(b), settings) <= 0,
                 qPrintable(names[i - 1] + " before " + names[i]));
    }
}

// The order a folder returns is unspecified, so it is not compared with a fixed list. Two listings
// that differ only in the reverse flag must agree with each other, and then the sorted names must
// be complete.
void TestListDirectory::noSortKeepsEveryEntry() {
    TListOptions options;
    options.sortKey = skNone;
    options.reverse = true; // no effect without sorting
    QStringList names = list("*", options);
    QStringList unsortedReversed = names;
    options.reverse = false;
    QCOMPARE(list("*", options), unsortedReversed);
    names.sort();
    QCOMPARE(names, (QStringList{"C.jpg", "a.TXT", "b.txt", "locked.txt", "readme"}));
}

// A long listing's names are made on several threads, a piece each.
void TestListDirectory::longListingKeepsEveryNameInOrder() {
    // The 40000 files need a folder of their own, and the list is compared whole: a piece that is
    // lost, doubled or put back in the wrong place changes it.
    QTemporaryDir many;
    QVERIFY(many.isValid());
    QStringList expected;
    for (int i = 0; i < 40000; ++i) {
        // Zero padding to five digits makes name order equal to number order, so the list is built
        // already sorted: "IMG_00009" comes before "IMG_00010". Every third name gets an accented
        // ending, such as "IMG_00003_été.jpg", which mixes ASCII and other names throughout. The
        // digits decide the order before the ending is reached.
        expected.append(QStringLiteral("IMG_%1%2.jpg")
                            .arg(i, 5, 10, QChar(u'0'))
                            .arg(i % 3 == 0 ? QStringLiteral("_\u00e9t\u00e9") : QString()));
        fixture::MakeFile(many.path() + "/" + expected.back(), {});
    }
    TListOptions options;
    options.sortKey = skName;
    QCOMPARE(ListDirectoryNames(many.path() + "/*", options), expected);
}

void TestListDirectory::searchThatFindsNothingFails_data() {
    QTest::addColumn<QString>("pattern");
    QTest::newRow("filter matches nothing") << "/*.mp3";
    QTest::newRow("no such directory") << "/missing/*";
    // The pattern ends in the slash with no name part after it. That is an error like the others,
    // not a listing of the folder.
    QTest::newRow("empty filter") << "/";
    // The folder ".config" does exist, but the default options skip hidden entries in the search
    // itself, so nothing is found.
    QTest::newRow("matches only what the search skips") << "/.config";
}

void TestListDirectory::searchThatFindsNothingFails() {
    QFETCH(QString, pattern);
    const QString full = root_->path() + pattern;
    try {
        ListDirectoryNames(full, TListOptions{});
        // Reached only when the call returns normally; without it, a listing that raises no error
        // would pass.
        QFAIL("no error raised");
    } catch (const NamorexError& error) {
        // The message carries the full pattern, filter included, and not just the folder.
        QCOMPARE(error.message(), QStringLiteral("Could not read directory ") + full);
    }
}

// Marks the border to the failing searches: entries that are found but not accepted give an empty
// list without an error. With directories shown, it also proves that "." and ".." are not listed
// as folders.
void TestListDirectory::searchThatAcceptsNothingIsEmpty() {
    // Only "." and ".." are found in an empty directory: no error, no names.
    const QString empty = root_->path() + "/folder";
    TListOptions options;
    options.showFiles = false;
    options.showDirectories = true;
    QCOMPARE(ListDirectoryNames(empty + "/*", options), QStringList());
}

void TestListDirectory::namesThatCannotBeALineAreLeftOut() {
    const QString d = root_->path() + "/";
    // All the names made here end in ".txt" and would match the filter below, so their absence
    // comes from the rule about names and not from the pattern.
    fixture::MakeFile(d + "line\nbreak.txt");
    fixture::MakeFile(d + "carriage\rreturn.txt");
    fixture::MakeFile(QString::fromUtf8("para\u2029sep.txt").prepend(d));
    // Built as bytes, since a QString cannot carry a lone E9 byte through to the file name. E9
    // announces a longer sequence, but a dot follows.
    const QByteArray latin1 = QFile::encodeName(d) + "caf\xe9.txt"; // not valid UTF-8
    ::close(::open(latin1.constData(), O_CREAT | O_WRONLY, 0644));
    // The temporary directory cannot remove a name it cannot decode: unlink the bytes.
    const auto removeLatin1 = qScopeGuard([&] { ::unlink(latin1.constData()); });
    // The counterpart to the broken name: the same letter in valid UTF-8 must be listed.
    fixture::MakeFile(d + QStringLiteral("été.txt"));
    TListOptions options;
    // The filter ignores case, as "a.TXT" is expected for "*.txt".
    QStringList names = list("*.txt", options);
    // Upper-cased names compare by UTF-8 bytes: "É" sorts after every ASCII letter.
    QCOMPARE(names, (QStringList{"a.TXT", "b.txt", "locked.txt", QStringLiteral("été.txt")}));
}

void TestListDirectory::badByteAnywhereInANameLeavesItOut_data() {
    // Names are checked a word of eight bytes at a time: put the bad byte at
    // both ends and across word boundaries of short and long names.
    QTest::addColumn<QByteArray>("name");
    // Holds 30 bytes, as many as the longest length below, so left(length) is never cut short.
    const QByteArray base = "abcdefghijklmnopqrstuvwxyz0123";
    // The last entry is U+2028 in UTF-8. Its three bytes replace one, so those names end up two
    // bytes longer than the length in the row's title, and the sequence can itself lie across a
    // word boundary.
    const QList<QByteArray> bad{"\r", "\n", "\xff", "\xe2\x80\xa8"};
    const QList<QByteArray> badNames{"CR", "LF", "0xFF", "U+2028"};
    // The lengths sit on and around multiples of eight. For 17 the positions are 0, 8 and 16, each
    // the first byte of a word; for 8 they are 0, 4 and 7, all in one word.
    for (int length : {1, 7, 8, 9, 15, 16, 17, 24, 30})
        for (int position : {0, length / 2, length - 1})
            for (int b = 0; b < bad.size(); ++b) {
                QByteArray name = base.left(length);
                name.replace(position, 1, bad[b]);
                QTest::addRow("%s at %d of %d", badNames[b].constData(), position, length) << name;
            }
}

void TestListDirectory::badByteAnywhereInANameLeavesItOut() {
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One good name keeps the result from being empty, so the test can tell leaving out one name
    // from losing the whole listing.
    fixture::MakeFile(dir.path() + "/fine");
    const QByteArray path = QFile::encodeName(dir.path()) + "/" + name;
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
    // Without this check, a file that could not be created would make the row pass without testing
    // anything.
    QVERIFY(fd >= 0);
    ::close(fd);
    const auto removeName = qScopeGuard([&] { ::unlink(path.constData()); });
    // The rule must hold with sorting and without, so both ways through the listing are tried.
    for (TSortKey key : {skName, skNone}) {
        TListOptions options;
        options.sortKey = key;
        QCOMPARE(ListDirectoryNames(dir.path() + "/*", options), QStringList{"fine"});
    }
}

void TestListDirectory::namesOfEveryLengthKeepOrderAndText_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("name") << int(skName) << false;
    QTest::newRow("name, case-sensitive") << int(skName) << true;
    QTest::newRow("extension") << int(skExtension) << false;
    QTest::newRow("extension, case-sensitive") << int(skExtension) << true;
}

void TestListDirectory::namesOfEveryLengthKeepOrderAndText() {
    // Names and extensions of 1 to 40 bytes, many sharing their first 16 bytes up
    // to case, with and without letters beyond ASCII: the order must follow the
    // comparison and the text must hold exactly the names.
    QFETCH(int, key);
    QFETCH(bool, caseSensitive);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 40 characters, ending in a dot and a letter, so the longest prefixes also change what counts
    // as the extension.
    const QString letters = QStringLiteral("aBcDeFgHiJkLmNoPqRsTuVwXyZ0123456789_-.x");
    QStringList made;
    // Each pass adds eight names. The fixed texts are shorter than 40 characters, and left()
    // returns them whole once the length exceeds theirs; the number appended to them still keeps
    // the names apart. Multiplying by 37 or 11 modulo the prime 41 gives each of 1 to 40 once in a
    // mixed order (37, 33, 29 and so on), so extension order differs from name order. Extensions
    // ending in 33 and 37 agree in their first 16 bytes and differ only after them.
    for (int length = 1; length <= letters.size(); ++length) {
        made << letters.left(length) << letters.left(length).toUpper()
             << QStringLiteral("Grand Canyon shot.").left(length) + QString::number(length)
             << QStringLiteral("Ünïcödé-").left(length) + QString::number(length) + ".Jpg"
             << "x." + letters.left(length) << QStringLiteral("y.Ünïcödé-") + letters.left(length)
             << QString("v%1.Long-Extension-%2").arg(length).arg(length * 37 % 41)
             << QString("u%1.long-extension-%2").arg(length).arg(length * 11 % 41);
    }
    // A repeated name would make just one file and upset the count below.
    made.removeDuplicates();
    for (const QString& name : made)
        fixture::MakeFile(dir.path() + "/" + name);
    TListOptions options;
    options.sortKey = TSortKey(key);
    options.caseSensitive = caseSensitive;
    const QStringList names = ListDirectoryNames(dir.path() + "/*", options);
    QCOMPARE(names.size(), made.size());
    // Both lists are sorted by the same plain QString order, which makes this a comparison of
    // contents: it shows altered or swapped text that a matching count would hide. The order of
    // the listing is checked separately, on the unsorted copy.
    QStringList sortedMade = made, sortedNames = names;
    sortedMade.sort();
    sortedNames.sort();
    QCOMPARE(sortedNames, sortedMade);
    const TSortSettings settings{TSortKey(key), false, caseSensitive};
    for (qsizetype i = 1; i < names.size(); ++i) {
        // Size and time stay 0, since the rows here sort by name or extension only.
        const platform::SearchRecord a{0, 0, 0, names[i - 1].toStdString()},
            b{0, 0, 0, names[i].toStdString()};
        QVERIFY2(CompareFoundFiles(TFoundFile(a), TFoundFile(b), settings) <= 0,
                 qPrintable(names[i - 1] + " before " + names[i]));
    }
}

void TestListDirectory::randomNamesFromFewLettersKeepOrder_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("name") << int(skName) << false << false;
    QTest::newRow("name, reversed, case-sensitive") << int(skName) << true << true;
    QTest::newRow("extension") << int(skExtension) << false << false;
    QTest::newRow("extension, reversed, case-sensitive") << int(skExtension) << true << true;
}

void TestListDirectory::randomNamesFromFewLettersKeepOrder() {
    // Thousands of names over a handful of letters share long beginnings, so the
    // sort splits buckets many levels deep and leaves many ties beyond 16 bytes.
    QFETCH(int, key);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The dot creates many different extensions, names without one and hidden names. The
    // upper-case and lower-case pairs create names that are equal but for case, which are separate
    // files only where the file system distinguishes case.
    const QStringList letters{"a", "A", "b", ".", "_", QStringLiteral("é"), QStringLiteral("É")};
    // A fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    QStringList made;
    QSet<QString> seen;
    // Counts the names kept, not the attempts, so repeats do not reduce the total.
    while (made.size() < 3000) {
        QString name;
        // One to forty letters. An accented letter takes two bytes in UTF-8, so a name has at most
        // 80 bytes, well under the usual limit of 255.
        const int length = 1 + int(random() % 40);
        for (int i = 0; i < length; ++i)
            name += letters[int(random() % letters.size())];
        // "." and ".." exist in every folder and cannot be made as files. Short names repeat often
        // with only seven letters to draw from, and a repeat would make fewer files than names.
        if (name != "." && name != ".." && !seen.contains(name)) {
            seen.insert(name);
            made << name;
        }
    }
    for (const QString& name : made)
        fixture::MakeFile(dir.path() + "/" + name);
    TListOptions options;
    options.sortKey = TSortKey(key);
    options.reverse = reverse;
    options.caseSensitive = caseSensitive;
    options.attributeMask |= faHidden; // names starting with "." too
    const QStringList names = ListDirectoryNames(dir.path() + "/*", options);
    QStringList sortedMade = made, sortedNames = names;
    sortedMade.sort();
    sortedNames.sort();
    QCOMPARE(sortedNames, sortedMade);
    // Must repeat the options used for the listing; with another reverse or case setting the
    // neighbours would be judged by a different order.
    const TSortSettings settings{TSortKey(key), reverse, caseSensitive};
    for (qsizetype i = 1; i < names.size(); ++i) {
        const platform::SearchRecord a{0, 0, 0, names[i - 1].toStdString()},
            b{0, 0, 0, names[i].toStdString()};
        QVERIFY2(CompareFoundFiles(TFoundFile(a), TFoundFile(b), settings) <= 0,
                 qPrintable(names[i - 1] + " before " + names[i]));
    }
}

void TestListDirectory::compareFoundFiles_data() {
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<quint64>("sizeA");
    QTest::addColumn<qint64>("timeA"); // the full time
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<quint64>("sizeB");
    QTest::addColumn<qint64>("timeB");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("result");
    // Equal when case is ignored, so the bytes decide: A (41) is below a (61). Two different names
    // therefore do not compare as 0, which keeps the order definite.
    QTest::newRow("name ignoring case: equal names by bytes")
        << "ABC" << 0ull << 0ll << "abc" << 0ull << 0ll << int(skName) << false << false << -1;
    QTest::newRow("name case-sensitive B before a")
        << "B" << 0ull << 0ll << "a" << 0ull << 0ll << int(skName) << false << true << -1;
    QTest::newRow("prefix sorts first")
        << "ab" << 0ull << 0ll << "abc" << 0ull << 0ll << int(skName) << false << false << -1;
    // In upper case É is C3 89 in UTF-8, above Z (5A).
    QTest::newRow("non-ascii above ascii") << QStringLiteral("é") << 0ull << 0ll << "z" << 0ull
                                           << 0ll << int(skName) << false << false << 1;
    // TXT and txt count as the same extension here, so the names decide, and b comes after a.
    QTest::newRow("extension equal: name order") << "b.TXT" << 0ull << 0ll << "a.txt" << 0ull << 0ll
                                                 << int(skExtension) << false << false << 1;
    QTest::newRow("extension equal: name ignoring case")
        << "B.txt" << 0ull << 0ll << "a.txt" << 0ull << 0ll << int(skExtension) << false << false
        << 1;
    // Same pair as the row above with case counted: B (42) is now below a (61), so the sign flips.
    // The tie rule follows the case setting too.
    QTest::newRow("extension equal, case-sensitive")
        << "B.txt" << 0ull << 0ll << "a.txt" << 0ull << 0ll << int(skExtension) << false << true
        << -1;
    // By name "readme" would come after "a.b"; the missing extension is what puts it first.
    QTest::newRow("no extension first") << "readme" << 0ull << 0ll << "a.b" << 0ull << 0ll
                                        << int(skExtension) << false << false << -1;
    // Cut to 32 bits, 5000000000 would become 705032704 and wrongly compare as the smaller size.
    QTest::newRow("size above 4 GiB") << "x" << 5000000000ull << 0ll << "y" << 4294967295ull << 0ll
                                      << int(skSize) << false << false << 1;
    QTest::newRow("size reversed")
        << "x" << 5000000000ull << 0ll << "y" << 1ull << 0ll << int(skSize) << true << false << -1;
    QTest::newRow("equal size: name order")
        << "y" << 7ull << 0ll << "x" << 7ull << 0ll << int(skSize) << false << false << 1;
    // The reverse flag also turns the result of the tie rule, so a reversed list is the exact
    // mirror of the forward one.
    QTest::newRow("equal size reversed")
        << "y" << 7ull << 0ll << "x" << 7ull << 0ll << int(skSize) << true << false << -1;
    const qint64 second = 10'000'000; // the full time counts 100 ns units
    const qint64 t = 1700000000 * second;
    QTest::newRow("one second apart in one 2-second unit")
        << "y" << 0ull << t + second << "x" << 0ull << t << int(skTime) << false << false << 1;
    // The names alone would give 1, so -1 shows that the fraction of a second was compared.
    QTest::newRow("a tenth of a second apart") << "y" << 0ull << t << "x" << 0ull << t + second / 10
                                               << int(skTime) << false << false << -1;
    // A packed DOS date keeps the years since 1980 in its top seven bits. 2044 gives 64, which
    // sets the highest bit and would turn negative in a signed 32-bit number, placing 2044 before
    // 2043.
    QTest::newRow("2044 after 2043")
        << "a" << 0ull << 2'335'000'000 * second << "b" << 0ull << 2'325'000'000 * second
        << int(skTime) << false << false << 1;
    QTest::newRow("equal time: name order")
        << "y" << 0ull << t << "x" << 0ull << t << int(skTime) << false << false << 1;
}

void TestListDirectory::compareFoundFiles() {
    QFETCH(QString, nameA);
    QFETCH(quint64, sizeA);
    QFETCH(qint64, timeA);
    QFETCH(QString, nameB);
    QFETCH(quint64, sizeB);
    QFETCH(qint64, timeB);
    QFETCH(int, key);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    QFETCH(int, result);
    // The second field is the size and the fifth the full time, which is the one the time rows
    // depend on; the third stays 0.
    const TFoundFile a(platform::SearchRecord{0, sizeA, 0, nameA.toStdString(), timeA});
    const TFoundFile b(platform::SearchRecord{0, sizeB, 0, nameB.toStdString(), timeB});
    const TSortSettings settings{TSortKey(key), reverse, caseSensitive};
    QCOMPARE(CompareFoundFiles(a, b, settings), result);
    // Swapping the two files must give exactly the opposite sign. A sort needs that, and each row
    // thereby tests both directions.
    QCOMPARE(CompareFoundFiles(b, a, settings), -result);
}

void TestListDirectory::firstFilesOfDirectories() {
    const QString d = root_->path() + "/";
    fixture::MakeDirectory(d + "album");
    fixture::MakeFile(d + "album/01 Intro.mp3");
    // Makes both levels at once; the outer folder then holds a folder but no file.
    fixture::MakeDirectory(d + "only-subfolders/inner");
    fixture::MakeDirectory(d + "hidden-only");
    fixture::MakeFile(d + "hidden-only/.secret");
    const QString text = FirstFilesOfDirectories(
        d, {"album", "readme", "only-subfolders", "missing", "hidden-only", "folder", "../"});
    // Seven requests give seven lines, and only "album" has a name to offer. A plain file, a
    // missing folder, an empty one and "../" all give a blank line instead of an error, so line
    // numbers keep matching the requests.
    QCOMPARE(SplitTextLines(text), (QStringList{"01 Intro.mp3", "", "", "", "", "", ""}));
    // The last line gets its line break even though it is empty.
    QVERIFY(text.endsWith("\r\n"));
}

namespace {

// Sets the modification time to the given seconds and nanoseconds.
void SetModifiedExactly(const QString& path, std::int64_t seconds, long nanoseconds) {
    // utimensat takes the access time first and the modification time second; both are set alike.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // On failure QCOMPARE returns from this helper only. The test is marked as failed, but the
    // caller runs on.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The names listed from a folder whose entries were made in the given order:
// the order a folder returns tends to follow the order its entries were made.
QStringList ListMadeInOrder(const QStringList& made, int key, bool reverse, bool caseSensitive) {
    QTemporaryDir dir;
    // Every file gets the same four bytes and the same time, so under the size and time keys all
    // of them tie and only the name rule can order them.
    for (const QString& name : made) {
        fixture::MakeFile(dir.filePath(name), "same");
        SetModifiedExactly(dir.filePath(name), 1'700'000'000, 0);
    }
    TListOptions options;
    options.sortKey = TSortKey(key);
    options.reverse = reverse;
    options.caseSensitive = caseSensitive;
    // The names are copied into the result before the temporary folder is destroyed on return.
    return ListDirectoryNames(dir.path() + "/*", options);
}

// Works on its own copy, so the caller's list keeps its order.
QStringList Reversed(QStringList list) {
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

void TestListDirectory::tiesComeInNameOrder_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("expected");
    // Name order ignoring case. "x.png" comes last by extension as well as by name, so one list
    // serves the extension, size and time rows.
    const QStringList photos{"a.jpg", "B.jpg", "c.jpg", "d.jpg", "x.png"};
    QTest::newRow("extension") << int(skExtension) << false << false << photos;
    QTest::newRow("extension, case-sensitive")
        << int(skExtension) << false << true
        << QStringList{"B.jpg", "a.jpg", "c.jpg", "d.jpg", "x.png"};
    QTest::newRow("extension reversed") << int(skExtension) << true << false << Reversed(photos);
    QTest::newRow("size") << int(skSize) << false << false << photos;
    QTest::newRow("time") << int(skTime) << false << false << photos;
    QTest::newRow("time reversed") << int(skTime) << true << false << Reversed(photos);
    // "A.txt" and "a.txt" are equal but for case, so their bytes decide, and both stay ahead of
    // "B". The tie rule must not pull names together by their first byte alone.
    QTest::newRow("name: names equal but for case by bytes")
        << int(skName) << false << false << QStringList{"A.txt", "a.txt", "B", "b"};
    QTest::newRow("extension: names equal but for case by bytes")
        << int(skExtension) << false << false << QStringList{"A.txt", "a.txt", "B.txt", "b.txt"};
    // The number is compared before case is: 2 comes before 10 for both spellings, and only names
    // with the same number fall back to bytes.
    QTest::newRow("natural: names equal but for case by bytes")
        << int(skNatural) << false << false
        << QStringList{"IMG_2.jpg", "img_2.jpg", "IMG_10.jpg", "img_10.jpg"};
    // In upper case É (C3 89) comes after E and F. It stands before é (C3 A9) because those two
    // are equal but for case and are settled by bytes.
    QTest::newRow("size: accented names by the name sort")
        << int(skSize) << false << false
        << QStringList{"e", "f", QStringLiteral("É"), QStringLiteral("é")};
}

void TestListDirectory::tiesComeInNameOrder() {
    QFETCH(int, key);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, expected);
    // Made in the expected order, in its reverse and in a shuffled order: all list alike.
    QCOMPARE(ListMadeInOrder(expected, key, reverse, caseSensitive), expected);
    // A sort that merely left ties as it met them would return the reversed list here.
    QCOMPARE(ListMadeInOrder(Reversed(expected), key, reverse, caseSensitive), expected);
    QStringList shuffled = expected;
    // Standard libraries may shuffle differently from the same seed. That does no harm, as the
    // expected list is the same for every creation order.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    QCOMPARE(ListMadeInOrder(shuffled, key, reverse, caseSensitive), expected);
}

// In every row the names run against the times, as in c, b, a or z, y, x. A time sort that saw a
// tie and went by name would give the opposite list.
void TestListDirectory::timeSortUsesTheFullTime_data() {
    // Each row: names in the order of their times, a time as seconds since
    // 1970 and nanoseconds.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint64>>("seconds");
    QTest::addColumn<QList<qint64>>("nanoseconds");
    const qint64 base = 1'700'000'000; // even: base and base + 1 share a 2-second unit
    QTest::newRow("2043, 2044 and 2100")
        << QStringList{"c 2043", "b 2044", "a 2100"}
        << QList<qint64>{2'325'000'000, 2'335'000'000, 4'102'444'800} << QList<qint64>{0, 0, 0};
    // The packed year has seven bits, so it ends at 1980 + 127 = 2107; later years have no packed
    // form to sort by.
    QTest::newRow("beyond 2107, the last packed year")
        << QStringList{"z 2107", "y 2108", "x 2200"}
        << QList<qint64>{4'354'000'000, 4'387'000'000, 7'258'118'400} << QList<qint64>{0, 0, 0};
    QTest::newRow("before 1980, the first packed year")
        << QStringList{"z 1970", "y 1975", "x 1979"} << QList<qint64>{100, 160'000'000, 300'000'000}
        << QList<qint64>{0, 0, 0};
    QTest::newRow("seconds within one 2-second unit")
        << QStringList{"z", "y"} << QList<qint64>{base, base + 1} << QList<qint64>{0, 0};
    // All three files share one second. The first fraction, 100 ns, is a single unit of the full
    // time.
    QTest::newRow("fractions of a second")
        << QStringList{"z", "y", "x"} << QList<qint64>{base, base, base}
        << QList<qint64>{100, 500'000'000, 900'000'000};
}

void TestListDirectory::timeSortUsesTheFullTime() {
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, seconds);
    QFETCH(QList<qint64>, nanoseconds);
    QTemporaryDir dir;
    // Goes backwards so that the order of creation is the opposite of the expected order.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        fixture::MakeFile(dir.filePath(names[i]));
        // Set after the file is made, because creating and writing it sets the time to now.
        SetModifiedExactly(dir.filePath(names[i]), seconds[i], long(nanoseconds[i]));
    }
    TListOptions options;
    options.sortKey = skTime;
    QCOMPARE(ListDirectoryNames(dir.path() + "/*", options), names);
    options.reverse = true;
    QCOMPARE(ListDirectoryNames(dir.path() + "/*", options), Reversed(names));
}

void TestListDirectory::leftOutNamesAreCounted_data() {
    QTest::addColumn<QList<QByteArray>>("names"); // as bytes on disk
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("notText");
    QTest::addColumn<int>("lineBreak");
    QTest::addColumn<QString>("note");
    QTest::newRow("nothing left out")
        << QList<QByteArray>{"a", "b"} << QStringList{"a", "b"} << 0 << 0 << "";
    // E9 announces two more bytes, but the name ends there.
    QTest::newRow("one not valid UTF-8") << QList<QByteArray>{"a", "caf\xe9"} << QStringList{"a"}
                                         << 1 << 0 << "1 name left out (not valid UTF-8)";
    // EF B7 90 is U+FDD0, which counts as a line break just as LF, CR and U+2028 do.
    QTest::newRow("line breaks of every kind")
        << QList<QByteArray>{"a\nb", "c\rd", "e\xe2\x80\xa8", "f\xef\xb7\x90", "g"}
        << QStringList{"g"} << 0 << 4 << "4 names left out (holding a line break)";
    // C3 needs a continuation byte and 28 is not one, so this name counts as not valid UTF-8, like
    // the lone FF. The note gives the total first and splits it only when both reasons occur.
    QTest::newRow("both reasons") << QList<QByteArray>{"\xff", "\xc3\x28", "x\ny", "ok"}
                                  << QStringList{"ok"} << 2 << 1
                                  << "3 names left out (2 not valid UTF-8, 1 holding a line break)";
    // Validity comes first and each name is counted once, so the total in the note equals the
    // number of names missing from the list.
    QTest::newRow("a break in a name that is not text counts as not text")
        << QList<QByteArray>{"\xff\n", "ok"} << QStringList{"ok"} << 1 << 0
        << "1 name left out (not valid UTF-8)";
    // Entries were found, so this is an empty list with a note and not the error of a search that
    // finds nothing.
    QTest::newRow("a folder of only such names lists as empty")
        << QList<QByteArray>{"\xfe", "a\nb"} << QStringList{} << 1 << 1
        << "2 names left out (1 not valid UTF-8, 1 holding a line break)";
}

void TestListDirectory::leftOutNamesAreCounted() {
    QFETCH(QList<QByteArray>, names);
    QFETCH(QStringList, listed);
    QFETCH(int, notText);
    QFETCH(int, lineBreak);
    QFETCH(QString, note);
    // Declared before the guard below and therefore destroyed after it: the undecodable names are
    // already gone when the folder removes itself.
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.path()) + "/";
    // The temporary directory cannot remove names it cannot decode: unlink the bytes.
    const auto removeAll = qScopeGuard([&] {
        for (const QByteArray& name : names)
            ::unlink((base + name).constData());
    });
    // Opens by bytes, as the names need not be valid text. If one cannot be made, the test stops
    // here and the guard still removes the others.
    for (const QByteArray& name : names)
        QVERIFY(::close(::open((base + name).constData(), O_CREAT | O_WRONLY, 0644)) == 0);
    // The counts must not depend on the sort key, so a name sort, a size sort and no sort at all
    // are tried on the same files.
    for (const int key : {int(skName), int(skNone), int(skSize)}) {
        TListOptions options;
        options.sortKey = TSortKey(key);
        // A fresh object for each key, so counts from one pass cannot add to the next.
        TLeftOut leftOut;
        QStringList found = ListDirectoryNames(dir.path() + "/*", options, &leftOut);
        // Without a sort key the order is unspecified; sorting makes one expected list serve all
        // three passes.
        found.sort();
        QCOMPARE(found, listed);
        QCOMPARE(leftOut.notText, notText);
        QCOMPARE(leftOut.lineBreak, lineBreak);
        QCOMPARE(LeftOutNote(leftOut), note);
    }
}

QTEST_GUILESS_MAIN(TestListDirectory)
#include "tst_listdirectory.moc"
