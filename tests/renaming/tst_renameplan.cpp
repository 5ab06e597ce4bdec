// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemcalls.h"
#include "platformseam/scriptedcalls.h"
#include "renaming/renameplan.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

// Rename as one plan: chains and shifts in the order that frees each name,
// cycles through a temporary name, and whatever fails midway leaves every
// file under its old or its new name, with the current names following the disk.
class TestRenamePlan : public QObject {
    Q_OBJECT
private slots:
    void init();
    void planOrders_data();
    void planOrders();
    void swapAndCycles_data();
    void swapAndCycles();
    void shift_data();
    void shift();
    void shiftWithoutPlanFailsAllButOne();
    void chainBlockedByOutsideFile();
    void refusedStepInChain();
    void refusedStepInCycleTakesCycleBack_data();
    void refusedStepInCycleTakesCycleBack();
    void failedPutBackShowsWhereTheFileIs();
    void duplicateNamesInPlan();
    void cancelStopsAfterCurrentFileAndClosesCycle();

private:
    QString Dir() const { return root_->path(); }
    QString Path(const QString& name) const { return root_->path() + "/" + name; }
    // Files named as given, each holding its own name as content.
    void Make(const QStringList& names);
    void Select();
    // Every entry of the directory as "name=content".
    QStringList Disk() const;
    TRenameSummary Plan(const QStringList& lines, const TRenameProgress& progress = {});

    std::unique_ptr<QTemporaryDir> root_;
    TWorkingSet set_;
};

void TestRenamePlan::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    set_ = TWorkingSet();
}

void TestRenamePlan::Make(const QStringList& names) {
    for (const QString& name : names)
        fixture::MakeFile(Path(name), name.toUtf8());
}

void TestRenamePlan::Select() {
    TSelectOptions options;
    options.directory = Dir();
    options.removeExtensions = false;
    set_.SelectFiles(options);
}

QStringList TestRenamePlan::Disk() const {
    QStringList entries;
    for (const QString& name : fixture::EntriesOf(Dir()))
        entries << name + "=" + QString::fromUtf8(fixture::ReadFile(Path(name)));
    return entries;
}

TRenameSummary TestRenamePlan::Plan(const QStringList& lines, const TRenameProgress& progress) {
    TRenameOptions options;
    options.swapsAndShifts = true;
    options.progress = progress;
    return set_.Rename(JoinTextLines(lines), options);
}

// The steps as "from>to", cycle steps marked with their cycle number.
static QStringList Steps(const std::vector<TRenameStep>& steps) {
    QStringList text;
    for (const TRenameStep& step : steps)
        text << step.from + ">" + step.to +
                    (step.cycle >= 0 ? "@" + QString::number(step.cycle) : "");
    return text;
}

void TestRenamePlan::planOrders_data() {
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("independent") << QStringList{"a", "b"} << QStringList{"x", "y"}
                                 << QStringList{"a>x", "b>y"};
    QTest::newRow("chain, listed head first")
        << QStringList{"1", "2", "3"} << QStringList{"2", "3", "4"}
        << QStringList{"3>4", "2>3", "1>2"};
    QTest::newRow("chain, listed tail first")
        << QStringList{"3", "2", "1"} << QStringList{"4", "3", "2"}
        << QStringList{"3>4", "2>3", "1>2"};
    QTest::newRow("swap") << QStringList{"a", "b"} << QStringList{"b", "a"}
                          << QStringList{"a>~0@0", "b>a@0", "~0>b@0"};
    QTest::newRow("3-cycle") << QStringList{"a", "b", "c"} << QStringList{"b", "c", "a"}
                             << QStringList{"a>~0@0", "c>a@0", "b>c@0", "~0>b@0"};
    QTest::newRow("chain and two swaps")
        << QStringList{"a", "b", "c", "d", "e", "f"} << QStringList{"b", "a", "x", "c", "f", "e"}
        << QStringList{"c>x", "d>c", "a>~0@0", "b>a@0", "~0>b@0", "e>~1@1", "f>e@1", "~1>f@1"};
}

void TestRenamePlan::planOrders() {
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    QFETCH(QStringList, steps);
    std::vector<TMove> moves;
    for (qsizetype i = 0; i < from.size(); ++i)
        moves.push_back({from[i], to[i]});
    QCOMPARE(Steps(PlanRenames(moves, "~")), steps);
    // Without a plan every move is one step, in the order given.
    QCOMPARE(SequentialSteps(moves).size(), moves.size());
    QCOMPARE(SequentialSteps(moves).back().to, to.last());
}

void TestRenamePlan::swapAndCycles_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("swap") << QStringList{"a", "b"} << QStringList{"b", "a"};
    QTest::newRow("3-cycle") << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"};
    QTest::newRow("swap and a fresh name")
        << QStringList{"a", "b", "c"} << QStringList{"b", "a", "z"};
    QTest::newRow("reversed order")
        << QStringList{"1", "2", "3", "4", "5"} << QStringList{"5", "4", "3", "2", "1"};
}

void TestRenamePlan::swapAndCycles() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, lines);
    Make(names);
    Select();
    const TRenameSummary summary = Plan(lines);
    QCOMPARE(summary.message, QString("Rename successful"));
    QCOMPARE(set_.currentNames(), lines);
    QStringList expected;
    for (qsizetype i = 0; i < names.size(); ++i)
        expected << lines[i] + "=" + names[i];
    expected.sort();
    QCOMPARE(Disk(), expected); // no temporary name left, nothing lost
}

void TestRenamePlan::shift_data() {
    QTest::addColumn<int>("by");
    QTest::newRow("upward") << 1;
    QTest::newRow("downward") << -1;
}

void TestRenamePlan::shift() {
    QFETCH(int, by);
    QStringList names, lines;
    for (int i = 1; i <= 1000; ++i) {
        names << QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        lines << QStringLiteral("IMG_%1.jpg").arg(i + by, 4, 10, QLatin1Char('0'));
    }
    Make(names);
    Select();
    const TRenameSummary summary = Plan(lines);
    QCOMPARE(summary.message, QString("Rename successful"));
    QCOMPARE(set_.currentNames(), lines);
    const QStringList disk = Disk();
    QCOMPARE(disk.size(), 1000);
    for (int i = 0; i < 1000; ++i)
        QVERIFY(disk.contains(lines[i] + "=" + names[i]));
}

void TestRenamePlan::shiftWithoutPlanFailsAllButOne() {
    Make({"1", "2", "3"});
    Select();
    const TRenameSummary summary = set_.Rename(JoinTextLines({"2", "3", "4"}));
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems,
             (QStringList{
                 "Failed renaming " + Path("1") + " to 2: a file with that name already exists",
                 "Failed renaming " + Path("2") + " to 3: a file with that name already exists"}));
    QCOMPARE(set_.currentNames(), (QStringList{"1", "2", "4"}));
    QCOMPARE(Disk(), (QStringList{"1=1", "2=2", "4=3"}));
}

void TestRenamePlan::chainBlockedByOutsideFile() {
    Make({"1", "2", "3"});
    Select();
    fixture::MakeFile(Path("4"), "outside"); // appears after the listing
    const TRenameSummary summary = Plan({"2", "3", "4"});
    QCOMPARE(summary.problems,
             (QStringList{
                 "Failed renaming " + Path("1") + " to 2: a file with that name already exists",
                 "Failed renaming " + Path("2") + " to 3: a file with that name already exists",
                 "Failed renaming " + Path("3") + " to 4: a file with that name already exists"}));
    QCOMPARE(set_.currentNames(), (QStringList{"1", "2", "3"}));
    QCOMPARE(Disk(), (QStringList{"1=1", "2=2", "3=3", "4=outside"}));
}

void TestRenamePlan::refusedStepInChain() {
    // The middle file went away after the listing: its rename fails, and the
    // name it held is free, so the file waiting for that name still moves.
    Make({"1", "2", "3"});
    Select();
    QVERIFY(QFile::remove(Path("2")));
    const TRenameSummary summary = Plan({"2", "3", "4"});
    QCOMPARE(summary.problems,
             (QStringList{"Failed renaming " + Path("2") + " to 3: the file is gone"}));
    QCOMPARE(set_.currentNames(), (QStringList{"2", "2", "4"}));
    QCOMPARE(Disk(), (QStringList{"2=1", "4=3"}));
}

void TestRenamePlan::refusedStepInCycleTakesCycleBack_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("gone");
    QTest::newRow("3-cycle") << QStringList{"a", "b", "c"} << QStringList{"b", "c", "a"} << "c";
    // a steps aside, d takes a's name, c is missing: d must go back before a
    // can, or a stays at the temporary name.
    QTest::newRow("4-cycle, two steps to take back")
        << QStringList{"a", "b", "c", "d"} << QStringList{"b", "c", "d", "a"} << "c";
    QTest::newRow("5-cycle, three steps to take back")
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"b", "c", "d", "e", "a"} << "c";
}

void TestRenamePlan::refusedStepInCycleTakesCycleBack() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, lines);
    QFETCH(QString, gone);
    Make(names);
    Select();
    QVERIFY(QFile::remove(Path(gone)));
    const TRenameSummary summary = Plan(lines);
    QStringList expected, disk;
    for (qsizetype i = 0; i < names.size(); ++i) {
        expected << "Failed renaming " + Path(names[i]) + " to " + lines[i] +
                        (names[i] == gone
                             ? ": the file is gone"
                             : ": the swap or cycle it belongs to could not be completed");
        if (names[i] != gone)
            disk << names[i] + "=" + names[i];
    }
    QCOMPARE(summary.problems, expected);
    QCOMPARE(set_.currentNames(), names);
    QCOMPARE(Disk(), disk); // every file back at its old name, none hidden
}

void TestRenamePlan::failedPutBackShowsWhereTheFileIs() {
    // The 4-cycle a -> b -> c -> d -> a with c gone; the plan renames a to a
    // temporary name, d to a, finds c gone (no rename is tried for it), puts
    // d back, and then a's way back fails too: a stays at the temporary name,
    // and everything says so.
    Make({"a", "b", "c", "d"});
    Select();
    QVERIFY(QFile::remove(Path("c")));
    platform::ScopedSystemCalls guard;
    scripted::renameCalls.clear();
    scripted::renameScript = {scripted::Real, scripted::Real, scripted::Real, EIO};
    guard.calls().renameat2 = scripted::ScriptedRename;
    const TRenameSummary summary = Plan({"b", "c", "d", "a"});
    QCOMPARE(scripted::renameCalls.size(), std::size_t(4));
    const QString stranded = set_.currentNames().first();
    QVERIFY2(stranded.startsWith(".namorex-"), qPrintable(stranded));
    QCOMPARE(set_.currentNames().mid(1), (QStringList{"b", "c", "d"}));
    QCOMPARE(Disk(), (QStringList{stranded + "=a", "b=b", "d=d"}));
    QCOMPARE(summary.problems.first(),
             "Failed renaming " + Path("a") +
                 " to b: the swap or cycle it belongs to could not be completed; it is now named " +
                 stranded);

    // The next rename starts from where the file is, not from its old name.
    const TRenameSummary next = Plan({"x", "b", "c", "d"});
    QCOMPARE(next.problems, QStringList());
    QCOMPARE(next.message, QString("Rename successful"));
    QCOMPARE(set_.currentNames(), (QStringList{"x", "b", "c", "d"}));
    QCOMPARE(Disk(), (QStringList{"b=b", "d=d", "x=a"}));
}

void TestRenamePlan::duplicateNamesInPlan() {
    Make({"a", "b", "c"});
    Select();
    const TRenameSummary summary = Plan({"x", "x", "a"});
    QCOMPARE(summary.problems, (QStringList{"Failed renaming " + Path("b") +
                                            " to x: another line gives the same name"}));
    QCOMPARE(set_.currentNames(), (QStringList{"x", "b", "a"}));
    QCOMPARE(Disk(), (QStringList{"a=c", "b=b", "x=a"}));
}

void TestRenamePlan::cancelStopsAfterCurrentFileAndClosesCycle() {
    Make({"a", "b", "c", "d", "e"});
    Select();
    // The plan: e -> z, then the swap a <-> b, then the swap c <-> d. Cancel
    // comes in the middle of the first swap, which is closed before the run stops.
    QList<qsizetype> reports;
    const TRenameSummary summary =
        Plan({"b", "a", "d", "c", "z"}, [&](qsizetype done, qsizetype total) {
            reports << done;
            return !(done == 2 && total == 5);
        });
    QCOMPARE(summary.kind, TRenameSummary::Cancelled);
    QCOMPARE(summary.message, QString("Cancelled: 3 files renamed, 2 not renamed."));
    QCOMPARE(reports, (QList<qsizetype>{1, 2, 3}));
    QCOMPARE(set_.currentNames(), (QStringList{"b", "a", "c", "d", "z"}));
    QCOMPARE(Disk(), (QStringList{"a=b", "b=a", "c=c", "d=d", "z=e"}));
}

QTEST_GUILESS_MAIN(TestRenamePlan)
#include "tst_renameplan.moc"
