// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/namecheck.h"
#include "text/textlines.h"

#include <QRandomGenerator>
#include <QtTest>
#include <atomic>

// The live check of the edit list: what each line is marked with and why, and
// that checking one changed line gives what a full check of the list gives.
class TestNameCheck : public QObject {
    Q_OBJECT
private slots:
    void lineWhoseFileChangedIsMarked();
    void marks_data();
    void marks();
    void manyLinesWithOneName();
    void extensionsShownOrHidden_data();
    void extensionsShownOrHidden();
    void letterCase_data();
    void letterCase();
    void lineByLineAgreesWithFullCheck_data();
    void lineByLineAgreesWithFullCheck();
    void listedNameFoundAmongMany_data();
    void listedNameFoundAmongMany();
    void namesChangedBetweenResets();
    void indexStillBuildingWhenAsked();
    void manyChangedLinesAskedAhead();
    void manyChangedLinesAgreeWithLineByLine_data();
    void manyChangedLinesAgreeWithLineByLine();
};

namespace {

// The directory also holds ".hidden", which is not listed.
TNameCheck::TExists Directory() {
    // False for "b" too, although some rows expect a clash with "b": that clash has to come from
    // the current names given to Reset, not from this answer.
    return [](const QString& name) { return name == ".hidden"; };
}

// One cell per line, "-" where there is no mark, so a single comparison also catches a mark on a
// line that should have none.
QString Marks(const TNameCheck& check, qsizetype lines) {
    QStringList marks;
    for (qsizetype i = 0; i < lines; ++i)
        marks << (check.isMarked(i) ? check.reason(i) : QString("-"));
    return marks.join(" | ");
}

} // namespace

void TestNameCheck::marks_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("swaps");
    QTest::addColumn<QString>("expected");
    // Current names: a b c d.
    QTest::newRow("unchanged") << QStringList{"a", "b", "c", "d"} << false << "- | - | - | -";
    QTest::newRow("empty line") << QStringList{"a", "", "c", "d"} << false
                                << "- | no new name given | - | -";
    QTest::newRow("slash and dot-dot")
        << QStringList{"x/y", "..", "c", "d"} << false
        << "the name may not contain / | the name may not be \".\" or \"..\" | - | -";
    QTest::newRow("the same name twice")
        << QStringList{"x", "b", "x", "d"} << false
        << "line 3 gives the same name | - | line 1 gives the same name | -";
    QTest::newRow("an unlisted entry") << QStringList{".hidden", "b", "c", "d"} << false
                                       << "a file with that name already exists | - | - | -";
    QTest::newRow("a listed file that stays")
        << QStringList{"b", "b", "c", "d"} << false
        << "a file with that name already exists (the file of line 2) | - | - | -";
    QTest::newRow("a swap, line after line")
        << QStringList{"b", "a", "c", "d"} << false
        << "the file of line 2 still has that name when this line is renamed (allow swaps and "
           "shifts to rename both) | the file of line 1 still has that name when this line is "
           "renamed (allow swaps and shifts to rename both) | - | -";
    QTest::newRow("a swap as a plan") << QStringList{"b", "a", "c", "d"} << true << "- | - | - | -";
    QTest::newRow("a shift downward, line after line")
        << QStringList{"e", "a", "b", "c"} << false << "- | - | - | -";
}

void TestNameCheck::marks() {
    QFETCH(QStringList, lines);
    QFETCH(bool, swaps);
    QFETCH(QString, expected);
    TNameCheck check;
    check.Reset({"a", "b", "c", "d"}, true, Directory());
    check.SetSwapsAllowed(swaps);
    check.SetLines(lines);
    QCOMPARE(Marks(check, lines.size()), expected);
    // The same lines as the list's text, walked in place: the same marks.
    TNameCheck fromText;
    fromText.Reset({"a", "b", "c", "d"}, true, Directory());
    fromText.SetSwapsAllowed(swaps);
    fromText.SetText(JoinTextLines(lines, u"\n"));
    QCOMPARE(Marks(fromText, lines.size()), expected);
    QCOMPARE(fromText.lineCount(), lines.size());
}

// A line keeps its file's name only by the whole name while extensions are
// shown, and by the part before the extension while they are hidden.
void TestNameCheck::extensionsShownOrHidden_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    // Current names: img001.jpg img001 notes.txt.
    const QString held = "a file with that name already exists (the file of line %1)";
    QTest::newRow("shown, unchanged")
        << true << QStringList{"img001.jpg", "img001", "notes.txt"} << "- | - | -";
    QTest::newRow("shown, an extension dropped")
        << true << QStringList{"img001", "img001", "notes.txt"} << held.arg(2) + " | - | -";
    QTest::newRow("shown, another file's whole name")
        << true << QStringList{"img001.jpg", "img001.jpg", "notes.txt"}
        << "- | " + held.arg(1) + " | -";
    QTest::newRow("hidden, unchanged")
        << false << QStringList{"img001", "img001", "notes"} << "- | - | -";
    QTest::newRow("hidden, a stem given to a file with an extension")
        << false << QStringList{"img001", "img001", "img001"} << "- | - | -";
    QTest::newRow("hidden, a file without one given the other's stem")
        << false << QStringList{"img001", "notes", "notes"} << "- | - | -";
    QTest::newRow("hidden, a stem given twice with one extension")
        << false << QStringList{"x", "img001", "x"} << "- | - | -";
    QTest::newRow("hidden, the whole name of a file that stays")
        << false << QStringList{"img001", "img001.jpg", "notes"} << "- | " + held.arg(1) + " | -";
}

void TestNameCheck::extensionsShownOrHidden() {
    QFETCH(bool, shown);
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    TNameCheck check;
    check.Reset({"img001.jpg", "img001", "notes.txt"}, shown, Directory());
    check.SetText(JoinTextLines(lines, u"\n"));
    QCOMPARE(Marks(check, lines.size()), expected);
}

void TestNameCheck::letterCase_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("swaps");
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<QString>("expected");
    const QString sameInOtherCase =
        "line %1 gives the same name in other letter case, which this disk does not tell apart";
    const QString takenInOtherCase =
        "a file with that name in other letter case already exists, and this disk "
        "does not tell letter case apart (the file of line %1)";
    const QString waits =
        "the file of line %1 still has that name when this line is renamed (allow swaps and "
        "shifts to rename both)";
    // Current names: a b c d.
    for (const bool ignoresCase : {false, true}) {
        // The rows are added once per kind of disk, so the prefix keeps their names apart.
        const char* disk = ignoresCase ? "ignoring case: " : "keeping case: ";
        // The return type is spelled out to hand back the row itself; plain deduction would drop
        // the reference, and the values must be streamed into the stored row.
        auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QString(disk) + name));
        };
        // On a disk that ignores case, "A" finds the file "a", but that is the line's own file and
        // so no clash.
        row("only the case of its own name")
            << QStringList{"A", "b", "C", "d"} << false << ignoresCase << "- | - | - | -";
        row("two new names that differ in case")
            << QStringList{"x", "X", "c", "d"} << false << ignoresCase
            << (ignoresCase ? sameInOtherCase.arg(2) + " | " + sameInOtherCase.arg(1) + " | - | -"
                            : "- | - | - | -");
        row("a listed file's name in other case, the file stays")
            << QStringList{"B", "b", "c", "d"} << false << ignoresCase
            << (ignoresCase ? takenInOtherCase.arg(2) + " | - | - | -" : "- | - | - | -");
        row("a listed file's name in other case, the file moves later")
            << QStringList{"B", "x", "c", "d"} << false << ignoresCase
            << (ignoresCase ? waits.arg(2) + " | - | - | -" : "- | - | - | -");
        row("a listed file's name in other case, the file moved before")
            << QStringList{"a", "x", "B", "d"} << false << ignoresCase << "- | - | - | -";
        row("a swap in other case as a plan")
            << QStringList{"B", "A", "c", "d"} << true << ignoresCase << "- | - | - | -";
        row("one file takes the name another only changes in case")
            << QStringList{"c", "b", "C", "d"} << false << ignoresCase
            << (ignoresCase ? sameInOtherCase.arg(3) + " | - | " + sameInOtherCase.arg(1) + " | -"
                            : waits.arg(3) + " | - | - | -");
    }
}

// On a disk that ignores letter case, names that differ only in case are one.
void TestNameCheck::letterCase() {
    QFETCH(QStringList, lines);
    QFETCH(bool, swaps);
    QFETCH(bool, ignoresCase);
    QFETCH(QString, expected);
    TNameCheck check;
    // The empty fourth argument stands where lineWhoseFileChangedIsMarked passes its question
    // about each file.
    check.Reset({"a", "b", "c", "d"}, true, Directory(), {}, ignoresCase);
    check.SetSwapsAllowed(swaps);
    check.SetLines(lines);
    QCOMPARE(Marks(check, lines.size()), expected);
}

// A Replace that gives every line one name: each line names the first other
// one, also after lines leave and join the group in any order.
void TestNameCheck::manyLinesWithOneName() {
    const qsizetype count = 2000;
    QStringList current, lines;
    for (qsizetype i = 0; i < count; ++i) {
        current << QString::number(i);
        // "same" is not among the current names, which are numbers, so sharing it is the only
        // problem a line can have.
        lines << "same";
    }
    TNameCheck check;
    check.Reset(current, true, Directory());
    check.SetLines(lines);
    QCOMPARE(check.problemCount(), count);
    QCOMPARE(check.reason(0), QString("line 2 gives the same name"));
    QCOMPARE(check.reason(count - 1), QString("line 1 gives the same name"));

    check.SetLine(0, "other");
    check.SetLine(5, "other2");
    QCOMPARE(check.reason(1), QString("line 3 gives the same name"));
    QCOMPARE(check.reason(2), QString("line 2 gives the same name"));
    check.SetLine(0, "same"); // joins again, now last in time but first in order
    QCOMPARE(check.reason(1), QString("line 1 gives the same name"));
    QCOMPARE(check.reason(0), QString("line 2 gives the same name"));
    QVERIFY(!check.isMarked(5));
    QCOMPARE(check.problemCount(), count - 1);
}

void TestNameCheck::lineByLineAgreesWithFullCheck_data() {
    QTest::addColumn<bool>("swaps");
    QTest::addColumn<bool>("ignoresCase");
    QTest::newRow("line after line") << false << false;
    QTest::newRow("as a plan") << true << false;
    QTest::newRow("line after line, ignoring case") << false << true;
    QTest::newRow("as a plan, ignoring case") << true << true;
}

// Random single-line edits over a small alphabet of names, so that swaps,
// chains, duplicates and existing names keep arising: after each edit the
// incremental check must equal a full check of the same lines.
void TestNameCheck::lineByLineAgreesWithFullCheck() {
    QFETCH(bool, swaps);
    QFETCH(bool, ignoresCase);
    const QStringList current{"a", "b", "c", "d", "e", "f"};
    // Mixes the six current names, a free one, other-case forms of both, the unlisted existing
    // name and two entries that are invalid as names.
    const QStringList alphabet{"a", "b", "c", "d",       "e", "f",  "g",
                               "A", "C", "G", ".hidden", "",  "x/y"};
    // A fixed seed repeats the same edits on each run, so a failure can be reproduced; the two
    // flags add 0 to 3, giving each of the four rows its own sequence.
    QRandomGenerator random(20261215u + unsigned(swaps) + 2u * unsigned(ignoresCase));
    TNameCheck live;
    live.Reset(current, true, Directory(), {}, ignoresCase);
    live.SetSwapsAllowed(swaps);
    QStringList lines = current;
    // The live checker gets the whole list just this once. Later it sees single lines only, so a
    // wrong state left by one edit can still show up after a later one.
    live.SetLines(lines);
    for (int edit = 0; edit < 3000; ++edit) {
        const qsizetype line = random.bounded(int(lines.size()));
        // The draw may repeat the name the line already has, so an edit that changes nothing is
        // covered too.
        lines[line] = alphabet[random.bounded(int(alphabet.size()))];
        live.SetLine(line, lines[line]);
        TNameCheck full;
        full.Reset(current, true, Directory(), {}, ignoresCase);
        full.SetSwapsAllowed(swaps);
        full.SetLines(lines);
        const QString expected = Marks(full, lines.size());
        QVERIFY2(Marks(live, lines.size()) == expected,
                 qPrintable(QString("after edit %1, lines %2: %3 instead of %4")
                                .arg(edit)
                                .arg(lines.join(','), Marks(live, lines.size()), expected)));
        // Marks does not read the count, so it needs its own comparison.
        QCOMPARE(live.problemCount(), full.problemCount());
    }
}

// A line whose file is gone or was replaced from outside is marked once it
// would be renamed; a line that keeps its name is not even asked about.
void TestNameCheck::lineWhoseFileChangedIsMarked() {
    std::vector<qsizetype> asked;
    TNameCheck check;
    check.Reset({"a", "b", "c"}, true, Directory(), [&](qsizetype line) {
        asked.push_back(line);
        return line == 0 ? TNameCheck::Gone : line == 1 ? TNameCheck::Replaced : TNameCheck::Fine;
    });
    check.SetLines({"a", "b", "c"});
    QVERIFY(asked.empty());
    QCOMPARE(check.problemCount(), 0);
    check.SetLines({"x", "y", "z"});
    QCOMPARE(check.kind(0), TNameCheck::Gone);
    QCOMPARE(check.reason(0), "the file is gone");
    QCOMPARE(check.kind(1), TNameCheck::Replaced);
    QCOMPARE(check.reason(1), "another file has that name now; it was left as it is");
    QCOMPARE(check.kind(2), TNameCheck::Fine);
    QCOMPARE(check.problemCount(), 2);
}

void TestNameCheck::listedNameFoundAmongMany_data() {
    QTest::addColumn<bool>("ignoresCase");
    QTest::newRow("keeping case") << false;
    QTest::newRow("ignoring case") << true;
}

// Thousands of listed names: each line that takes another listed file's name
// is told which line holds it, in the full check and at a keystroke after a
// full check in which nothing moved.
void TestNameCheck::listedNameFoundAmongMany() {
    QFETCH(bool, ignoresCase);
    constexpr int count = 5000;
    QStringList current;
    for (int i = 0; i < count; ++i)
        current << QString("n%1.jpg").arg(i);
    // On a disk that ignores case, the other case names the same file.
    auto taken = [&](int i) { return ignoresCase ? current[i].toUpper() : current[i]; };
    const QString waits = "the file of line %1 still has that name when this line is renamed "
                          "(allow swaps and shifts to rename both)";

    TNameCheck check;
    check.Reset(current, true, Directory(), {}, ignoresCase);
    QStringList shifted;
    for (int i = 0; i < count; ++i)
        shifted << taken((i + 1) % count);
    check.SetLines(shifted);
    QCOMPARE(check.problemCount(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(check.reason(i), waits.arg((i + 1) % count + 1));

    check.SetLines(current);
    QCOMPARE(check.problemCount(), 0);
    check.SetLine(100, taken(101));
    QCOMPARE(check.kind(100), TNameCheck::Exists);
    QVERIFY(check.reason(100).endsWith(" (the file of line 102)"));
    check.SetLine(101, "moved.jpg"); // the holder moves away, after line 101
    QCOMPARE(check.reason(100), waits.arg(102));
    check.SetLine(200, taken(150));
    QCOMPARE(check.kind(200), TNameCheck::Exists);
    QVERIFY(check.reason(200).endsWith(" (the file of line 151)"));
    check.SetLine(300, "n5000.jpg");
    QVERIFY(!check.isMarked(300));
}

// A Reset keeps its index of the current names only while the names are the
// very same list: after a rename they differ, and a kept index would miss the
// name a file has now.
void TestNameCheck::namesChangedBetweenResets() {
    TNameCheck check;
    QStringList current{"a", "b"};
    check.Reset(current, true, Directory());
    check.SetLines({"a", "b"});
    QVERIFY(!check.isMarked(0));
    check.Reset(current, true, Directory()); // the same list: the index stays
    check.SetLines({"b", "c"});
    QCOMPARE(check.kind(0), TNameCheck::Waits);
    current[1] = "c";
    check.Reset(current, true, Directory());
    check.SetLines({"c", "c"});
    QCOMPARE(check.kind(0), TNameCheck::Exists);
    QVERIFY(check.reason(0).endsWith(" (the file of line 2)"));
}

// The index of the current names is built on a thread of its own after a full
// check: a keystroke right after waits for it, and a Reset in the middle of a
// build drops it for the new names.
void TestNameCheck::indexStillBuildingWhenAsked() {
    QStringList first, second;
    for (int i = 0; i < 300000; ++i) {
        first << QStringLiteral("a%1").arg(i);
        second << QStringLiteral("b%1").arg(i);
    }
    TNameCheck check;
    check.Reset(first, true, Directory());
    check.SetLines(first);
    check.Reset(second, true, Directory()); // before the first index is done
    check.SetLines(second);
    check.SetLine(0, "b299999");
    QCOMPARE(check.kind(0), TNameCheck::Exists);
    QVERIFY(check.reason(0).contains("line 300000"));
    check.SetLine(1, "a5"); // a name of the dropped index only
    QVERIFY(!check.isMarked(1));
}

// A full check of many changed lines asks the disk about them ahead, on a few
// threads: each line still gets the answer for its own file and new name.
void TestNameCheck::manyChangedLinesAskedAhead() {
    constexpr int kLines = 20000;
    QStringList current, lines;
    for (int i = 0; i < kLines; ++i) {
        current << QStringLiteral("f%1").arg(i);
        // Every other line keeps its name, so a changed line's place in the
        // list of changed lines is not its line number.
        lines << (i % 2 ? QStringLiteral("n%1").arg(i) : current.last());
    }
    std::atomic<int> asked{0};
    TNameCheck check;
    check.Reset(
        current, true,
        [&asked](const QString& name) {
            ++asked;
            return name.mid(1).toInt() % 7 == 0;
        },
        [](qsizetype line) {
            return line % 11 == 0   ? TNameCheck::Gone
                   : line % 13 == 0 ? TNameCheck::Replaced
                                    : TNameCheck::Fine;
        });
    check.SetLines(lines);
    for (int i = 0; i < kLines; ++i) {
        const TNameCheck::Kind expected = i % 2 == 0    ? TNameCheck::Fine
                                          : i % 11 == 0 ? TNameCheck::Gone
                                          : i % 13 == 0 ? TNameCheck::Replaced
                                          : i % 7 == 0  ? TNameCheck::Exists
                                                        : TNameCheck::Fine;
        QCOMPARE(check.kind(i), expected);
    }
    // Only the lines whose file is still there as listed look for their new name.
    int looked = 0;
    for (int i = 1; i < kLines; i += 2)
        looked += (i % 11 != 0 && i % 13 != 0) ? 1 : 0;
    QVERIFY(asked >= looked);
    // A keystroke after it asks the disk again.
    const int before = asked;
    check.SetLine(1, "n14");
    QCOMPARE(check.kind(1), TNameCheck::Exists);
    QVERIFY(asked > before);
}

void TestNameCheck::manyChangedLinesAgreeWithLineByLine_data() {
    lineByLineAgreesWithFullCheck_data();
}

// A full check of thousands of changed lines finds each line's rivals ahead,
// on a few threads: the same lines giving one name, the line whose file holds
// the name, whether that one moves before or after. Built up line by line
// instead, the same list must get the same marks.
void TestNameCheck::manyChangedLinesAgreeWithLineByLine() {
    QFETCH(bool, swaps);
    QFETCH(bool, ignoresCase);
    constexpr int kLines = 6000;
    QStringList current, lines;
    for (int i = 0; i < kLines; ++i)
        current << QStringLiteral("f%1").arg(i);
    QRandomGenerator random(20270103u + unsigned(swaps) + 2u * unsigned(ignoresCase));
    for (int i = 0; i < kLines; ++i) {
        const int pick = random.bounded(10);
        const QString other = current[random.bounded(kLines)];
        lines << (pick < 2   ? current[i]                                     // keeps its name
                  : pick < 5 ? (random.bounded(2) ? other : other.toUpper())  // a listed name
                  : pick < 7 ? QStringLiteral("n%1").arg(random.bounded(200)) // shared
                  : pick < 8 ? QStringLiteral(".hidden")
                             : QStringLiteral("u%1").arg(i));
    }
    const auto listed = [](qsizetype line) {
        return line % 17 == 0 ? TNameCheck::Gone : TNameCheck::Fine;
    };
    TNameCheck full, stepwise;
    for (TNameCheck* check : {&full, &stepwise}) {
        check->Reset(current, true, Directory(), listed, ignoresCase);
        check->SetSwapsAllowed(swaps);
    }
    full.SetLines(lines);
    stepwise.SetLines(current);
    for (int i = 0; i < kLines; ++i)
        stepwise.SetLine(i, lines[i]);
    QVERIFY(full.problemCount() > kLines / 4); // rivals of every kind arose
    for (int i = 0; i < kLines; ++i)
        QCOMPARE(full.isMarked(i) ? full.reason(i) : QString(),
                 stepwise.isMarked(i) ? stepwise.reason(i) : QString());
}

QTEST_GUILESS_MAIN(TestNameCheck)
#include "tst_namecheck.moc"
