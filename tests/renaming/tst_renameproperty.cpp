// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamejournal.h"
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/names.h"
#include "text/textlines.h"

#include <QDirIterator>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

// Rename over real files, driven by many random edit lists: permutations with
// cycles and swaps, new names that collide with each other, with listed and
// with unlisted entries, case-only changes, empty lines, names with "/" and
// names too long for the file system. After every run the disk is checked
// against what the run reported. Half the plans rename line after line, half
// as one plan (swaps and shifts allowed); for both, each file's place and its
// problem line are predicted exactly (as one plan, every cycle completes and a
// chain moves whole or not at all). Every run ends with Undo last rename,
// which must bring back the names the last rename started from.
//
// Each plan is made from one random start value. The run starts at
// NAMOREX_PROPERTY_START (default 1) and makes NAMOREX_PROPERTY_PLANS plans
// (default 400); a failure prints its start value, so
// NAMOREX_PROPERTY_START=<value> NAMOREX_PROPERTY_PLANS=1 repeats it.
class TestRenameProperty : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomPlansLoseNothing();

private:
    QTemporaryDir state_;
};

namespace {

using Random = std::mt19937_64;

// Names the listed entries start with: few enough that new names keep meeting
// them, with case pairs and non-ASCII letters.
const QStringList kBases = {"a", "b", "c", "A", "B", "ä", "Ä", "x y", "a.b", "ñ", "Ñ"};
const QStringList kExtensions = {"", ".txt", ".TXT", ".dat"};
// Entries of the directory that the listing leaves out (hidden).
const QStringList kUnlistedFiles = {".h1", ".a.txt", ".b"};
const QString kUnlistedDirectory = ".sub";

qint64 EnvironmentNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

int Pick(Random& random, int bound) // 0 .. bound - 1
{
    return int(std::uniform_int_distribution<int>(0, bound - 1)(random));
}

bool Chance(Random& random, int percent) {
    return Pick(random, 100) < percent;
}

QString Flip(const QString& text) {
    QString flipped = text;
    for (QChar& ch : flipped)
        ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
    return flipped;
}

// The file system's view of a name: what a rename inside one directory accepts.
bool FileSystemTakes(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0)) && name.toUtf8().size() <= 255;
}

struct Plan {
    qint64 startValue = 0;
    bool showDirectories = false;
    bool removeExtensions = false;
    QString lineBreak;
    bool finalBreak = true; // after the last line, when it is not empty
    bool swapsAndShifts = false;
};

// The reason a line-after-line rename gives for a name the file system does not take.
QString RefusalOf(const QString& name) {
    if (name.contains(u'/'))
        return "the name may not contain /";
    if (name.contains(QChar(0)))
        return "the name may not contain NUL";
    if (name.isEmpty() || name == u"." || name == u"..")
        return "the name may not be \".\" or \"..\"";
    return "the name is too long";
}

class PropertyRun {
public:
    explicit PropertyRun(qint64 startValue) : random_(quint64(startValue)) {
        plan_.startValue = startValue;
    }

    // Empty when every check held, else what went wrong.
    QString Run();

private:
    QString Root() const { return root_.path(); }
    QString Dir() const { return root_.path() + "/d"; }
    QString Path(const QString& name) const { return Dir() + "/" + name; }

    QString MakeEntries();
    QStringList RandomLines();
    QString Text(const QStringList& lines) const;
    QString CheckRun(const QStringList& lines, const QStringList& before,
                     const TRenameSummary& summary);
    QString CheckPlanRun(const QStringList& lines, const QStringList& before,
                         const TRenameSummary& summary);
    QString CheckUndo(const QStringList& expected);
    QHash<QByteArray, QString> ContentsOnDisk(QString& error) const;

    Random random_;
    Plan plan_;
    QTemporaryDir root_;
    TWorkingSet set_;
    QSet<QByteArray> listedContent_;
    QList<QByteArray> entryContent_; // by line of the working set
    QHash<QByteArray, QString> unlistedPlace_;
};

QString PropertyRun::MakeEntries() {
    fixture::MakeDirectory(Dir());
    plan_.showDirectories = Chance(random_, 30);
    plan_.removeExtensions = Chance(random_, 50);
    static const QStringList breaks = {"\r\n", "\n", "\r"};
    plan_.lineBreak = breaks[Pick(random_, breaks.size())];
    plan_.finalBreak = Chance(random_, 50);
    plan_.swapsAndShifts = Chance(random_, 50);

    QStringList pool;
    for (const QString& base : kBases)
        for (const QString& extension : kExtensions)
            pool << base + extension;
    std::shuffle(pool.begin(), pool.end(), random_);
    const int count = 5 + Pick(random_, 26);
    for (int i = 0; i < count; ++i) {
        const QByteArray content =
            "listed " + QByteArray::number(i) + " of plan " + QByteArray::number(plan_.startValue);
        if (plan_.showDirectories && Chance(random_, 30)) {
            fixture::MakeDirectory(Path(pool[i]));
            fixture::MakeFile(Path(pool[i]) + "/inside", content);
        } else {
            fixture::MakeFile(Path(pool[i]), content);
        }
        listedContent_.insert(content);
    }
    for (const QString& name : kUnlistedFiles) {
        const QByteArray content = "unlisted " + name.toUtf8();
        fixture::MakeFile(Path(name), content);
        unlistedPlace_.insert(content, name);
    }
    fixture::MakeDirectory(Path(kUnlistedDirectory));
    fixture::MakeFile(Path(kUnlistedDirectory) + "/inner", "unlisted inner");
    unlistedPlace_.insert("unlisted inner", kUnlistedDirectory);

    TSelectOptions options;
    options.directory = Dir();
    options.showDirectories = plan_.showDirectories;
    options.removeExtensions = plan_.removeExtensions;
    static constexpr TSortKey kSortKeys[] = {skName, skExtension, skSize, skTime};
    options.sortKey = kSortKeys[Pick(random_, 4)];
    options.reverse = Chance(random_, 50);
    set_.SelectFiles(options);
    if (set_.currentNames().size() != count)
        return QStringLiteral("listed %1 entries of %2").arg(set_.currentNames().size()).arg(count);
    QString error;
    const QHash<QByteArray, QString> place = ContentsOnDisk(error);
    QHash<QString, QByteArray> contentAt;
    for (auto it = place.cbegin(); it != place.cend(); ++it)
        contentAt.insert(it.value(), it.key());
    for (const QString& name : set_.currentNames())
        entryContent_ << contentAt.value(name);
    return error;
}

// An edit list for the current names: a shuffled part (cycles and swaps) and
// for every other line one of the kinds of trouble a user can type.
QStringList PropertyRun::RandomLines() {
    const QStringList& current = set_.currentNames();
    const auto shown = [this](const QString& name) {
        return set_.extensionsShown() ? name : RemoveExtension(name);
    };
    QStringList lines;
    for (const QString& name : current)
        lines << shown(name);

    QList<int> shuffled;
    for (int i = 0; i < lines.size(); ++i)
        if (Chance(random_, 40))
            shuffled << i;
    QStringList moved;
    for (int i : shuffled)
        moved << lines[i];
    std::shuffle(moved.begin(), moved.end(), random_);
    for (int k = 0; k < shuffled.size(); ++k)
        lines[shuffled[k]] = moved[k];

    for (int i = 0; i < lines.size(); ++i) {
        if (shuffled.contains(i))
            continue;
        switch (Pick(random_, 12)) {
        case 0: // a fresh name
            lines[i] = QStringLiteral("new %1").arg(Pick(random_, 1000000));
            break;
        case 1: // one of the names the entries started with: often taken
            lines[i] =
                kBases[Pick(random_, kBases.size())] +
                (set_.extensionsShown() ? kExtensions[Pick(random_, kExtensions.size())] : "");
            break;
        case 2: // the same as an earlier line
            if (i > 0)
                lines[i] = lines[Pick(random_, i)];
            break;
        case 3: // an unlisted entry's name
            lines[i] = Chance(random_, 75) ? kUnlistedFiles[Pick(random_, kUnlistedFiles.size())]
                                           : kUnlistedDirectory;
            if (!set_.extensionsShown())
                lines[i] =
                    RemoveExtension(lines[i]).isEmpty() ? lines[i] : RemoveExtension(lines[i]);
            break;
        case 4: // letter case only
            lines[i] = Flip(lines[i]);
            break;
        case 5:
            lines[i].clear();
            break;
        case 6: { // names that would leave the directory
            static const QStringList away = {
                kUnlistedDirectory + "/moved", "../escaped", "a/", "/", ".", "..", "./x"};
            lines[i] = away[Pick(random_, away.size())];
            break;
        }
        case 7: // longer than a name may be
            lines[i] = QString(250 + Pick(random_, 20), u'n');
            break;
        default: // unchanged
            break;
        }
    }
    return lines;
}

QString PropertyRun::Text(const QStringList& lines) const {
    QString text;
    for (const QString& line : lines)
        text += line + plan_.lineBreak;
    // The final line break is optional unless the last line is empty.
    if (!lines.isEmpty() && !lines.last().isEmpty() && !plan_.finalBreak)
        text.chop(plan_.lineBreak.size());
    return text;
}

// Where each content sits now: the top-level entry of the listed directory
// that holds it. Fails when a content is missing, changed, doubled or new, or
// when anything appeared outside the directory.
QHash<QByteArray, QString> PropertyRun::ContentsOnDisk(QString& error) const {
    QHash<QByteArray, QString> place;
    QDirIterator it(Dir(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray content = fixture::ReadFile(path);
        const QString top = path.mid(Dir().size() + 1).section(u'/', 0, 0);
        if (place.contains(content)) {
            error = "content found twice: " + QString::fromUtf8(content);
            return {};
        }
        place.insert(content, top);
    }
    for (const QByteArray& content : listedContent_)
        if (!place.contains(content)) {
            error = "content lost: " + QString::fromUtf8(content);
            return {};
        }
    if (place.size() != listedContent_.size() + unlistedPlace_.size()) {
        error = QStringLiteral("%1 files on disk, %2 expected")
                    .arg(place.size())
                    .arg(listedContent_.size() + unlistedPlace_.size());
        return {};
    }
    for (auto it = unlistedPlace_.cbegin(); it != unlistedPlace_.cend(); ++it)
        if (place.value(it.key()) != it.value()) {
            error = "unlisted entry moved: " + it.value();
            return {};
        }
    if (fixture::EntriesOf(Root()) != QStringList{"d"})
        error = "something left the directory: " + fixture::EntriesOf(Root()).join(", ");
    return place;
}

// Checks one run: `before` are the current names when it started.
QString PropertyRun::CheckRun(const QStringList& lines, const QStringList& before,
                              const TRenameSummary& summary) {
    QString error;
    const QHash<QByteArray, QString> place = ContentsOnDisk(error);
    if (!error.isEmpty())
        return error;
    const QStringList& current = set_.currentNames();
    if (current.size() != before.size())
        return "current names changed their count";

    // The rules every run must keep, entry by entry: it sits at its old or at
    // its new name, its current name is where it sits, and unless it reached
    // its new name it has exactly one problem line.
    for (int i = 0; i < before.size(); ++i) {
        const QString at = place.value(entryContent_[i]);
        if (current[i] != at)
            return QStringLiteral("entry %1 sits at %2, its current name is %3")
                .arg(i)
                .arg(at, current[i]);
        const QString oldPath = Dir() + "/" + before[i];
        const qsizetype problemLines = std::count_if(
            summary.problems.cbegin(), summary.problems.cend(), [&](const QString& p) {
                return p.startsWith("Failed renaming " + oldPath + " to ") ||
                       p == "No new name given for " + oldPath;
            });
        if (lines[i].isEmpty()) {
            if (at != before[i] || problemLines != 1)
                return QStringLiteral("entry %1 without a new name: at %2, %3 problem lines")
                    .arg(i)
                    .arg(at)
                    .arg(problemLines);
            continue;
        }
        const QString target = lines[i] + (set_.extensionsShown() ? "" : ExtensionOf(before[i]));
        if (at != before[i] && at != target)
            return QStringLiteral("entry %1 (%2 -> %3) sits at %4")
                .arg(i)
                .arg(before[i], target, at);
        if (problemLines != (at == target ? 0 : 1))
            return QStringLiteral("entry %1 (%2 -> %3) has %4 problem lines")
                .arg(i)
                .arg(before[i], target)
                .arg(problemLines);
    }

    // What a rename that never replaces must do, one entry after the other,
    // starting from the directory as it was: the exact report.
    if (plan_.swapsAndShifts)
        return CheckPlanRun(lines, before, summary);
    QSet<QString> occupied(before.cbegin(), before.cend());
    QSet<QString> reached; // new names taken in this run
    for (const QString& name : kUnlistedFiles)
        occupied.insert(name);
    occupied.insert(kUnlistedDirectory);
    QStringList expectedProblems;
    QStringList expectedNames = before;
    bool attempted = false;
    for (int i = 0; i < before.size(); ++i) {
        const QString oldPath = Dir() + "/" + before[i];
        if (lines[i].isEmpty()) {
            expectedProblems << "No new name given for " + oldPath;
            continue;
        }
        const QString target = lines[i] + (set_.extensionsShown() ? "" : ExtensionOf(before[i]));
        if (target == before[i])
            continue;
        attempted = true;
        const QString failed = "Failed renaming " + oldPath + " to " + target + ": ";
        if (!FileSystemTakes(target)) {
            expectedProblems << failed + RefusalOf(target);
        } else if (occupied.contains(target)) {
            expectedProblems << failed + (reached.contains(target)
                                              ? "another line gives the same name"
                                              : "a file with that name already exists");
        } else {
            occupied.remove(before[i]);
            occupied.insert(target);
            reached.insert(target);
            expectedNames[i] = target;
        }
    }
    if (summary.problems != expectedProblems)
        return "problems:\n  " + summary.problems.join("\n  ") + "\nexpected:\n  " +
               expectedProblems.join("\n  ");
    if (current != expectedNames)
        return "current names: " + current.join(" | ") + "\nexpected: " + expectedNames.join(" | ");
    const TRenameSummary::Kind kind = !expectedProblems.isEmpty() ? TRenameSummary::Problems
                                      : attempted                 ? TRenameSummary::Renamed
                                                                  : TRenameSummary::NothingChanged;
    if (summary.kind != kind)
        return QStringLiteral("summary kind %1, expected %2").arg(summary.kind).arg(kind);
    if (kind == TRenameSummary::Problems &&
        summary.message != "Errors occurred:\r\r" + expectedProblems.join("\r\n") + "\r\n")
        return "problem message: " + summary.message;
    return {};
}

// As one plan: the first line that claims a name the file system takes makes a
// move; the moves form chains and cycles. A cycle always completes (every file
// is there); a chain completes when the name at its end is free, and otherwise
// no file of it moves. From that, each entry's place and its one problem line
// (or none) are known exactly, whatever order the plan renames in.
QString PropertyRun::CheckPlanRun(const QStringList& lines, const QStringList& before,
                                  const TRenameSummary& summary) {
    QSet<QString> held(before.cbegin(), before.cend()); // names taken before the run
    for (const QString& name : kUnlistedFiles)
        held.insert(name);
    held.insert(kUnlistedDirectory);

    QHash<QString, int> moveFrom; // old name -> line of the move
    QHash<int, QString> targetOf; // line -> new name, for the lines that move
    QMap<int, QString> problemOf; // line -> its one problem line
    QSet<QString> claimed;
    for (int i = 0; i < before.size(); ++i) {
        const QString oldPath = Dir() + "/" + before[i];
        if (lines[i].isEmpty()) {
            problemOf.insert(i, "No new name given for " + oldPath);
            continue;
        }
        const QString target = lines[i] + (set_.extensionsShown() ? "" : ExtensionOf(before[i]));
        if (target == before[i])
            continue;
        const QString failed = "Failed renaming " + oldPath + " to " + target + ": ";
        if (!FileSystemTakes(target)) {
            problemOf.insert(i, failed + RefusalOf(target));
        } else if (claimed.contains(target)) {
            problemOf.insert(i, failed + "another line gives the same name");
        } else {
            claimed.insert(target);
            moveFrom.insert(before[i], i);
            targetOf.insert(i, target);
        }
    }

    // Follow each move to the end of its chain, or around its cycle.
    QStringList expectedNames = before;
    QHash<int, bool> completes;
    for (auto it = targetOf.cbegin(); it != targetOf.cend(); ++it) {
        int at = it.key();
        bool reaches = true;
        for (int hops = 0; hops <= before.size(); ++hops) {
            const auto next = moveFrom.constFind(targetOf.value(at));
            if (next == moveFrom.cend()) {
                reaches = !held.contains(targetOf.value(at));
                break;
            }
            at = next.value();
            if (at == it.key())
                break; // a cycle
        }
        completes.insert(it.key(), reaches);
        if (reaches)
            expectedNames[it.key()] = it.value();
    }
    for (int i = 0; i < before.size(); ++i)
        if (targetOf.contains(i) && !completes.value(i))
            problemOf.insert(i, "Failed renaming " + Dir() + "/" + before[i] + " to " +
                                    targetOf.value(i) + ": a file with that name already exists");
    const QStringList expectedProblems = problemOf.values(); // in line order
    if (set_.currentNames() != expectedNames)
        return "current names: " + set_.currentNames().join(" | ") +
               "\nexpected: " + expectedNames.join(" | ");
    if (summary.problems != expectedProblems)
        return "problems:\n  " + summary.problems.join("\n  ") + "\nexpected:\n  " +
               expectedProblems.join("\n  ");
    return {};
}

// After Undo last rename: every entry is back at the expected name.
QString PropertyRun::CheckUndo(const QStringList& expected) {
    QString error;
    const QHash<QByteArray, QString> place = ContentsOnDisk(error);
    if (!error.isEmpty())
        return error;
    for (int i = 0; i < expected.size(); ++i)
        if (place.value(entryContent_[i]) != expected[i])
            return QStringLiteral("after undo, entry %1 sits at %2, not at %3")
                .arg(i)
                .arg(place.value(entryContent_[i]), expected[i]);
    return {};
}

QString PropertyRun::Run() {
    if (!root_.isValid())
        return "no temporary directory";
    QString error = MakeEntries();
    if (!error.isEmpty())
        return error;
    // Two random edits, then Revert and Rename to go back.
    for (int round = 0; round < 3; ++round) {
        const QStringList before = set_.currentNames();
        const QStringList lines =
            round < 2 ? RandomLines() : SplitTextLines(set_.Revert(plan_.removeExtensions));
        // The journal left afterwards is this run's, or none.
        QFile::remove(JournalPath());
        TRenameOptions options;
        options.swapsAndShifts = plan_.swapsAndShifts;
        options.journalPath = JournalPath();
        const TRenameSummary summary = set_.Rename(Text(lines), options);
        error = CheckRun(lines, before, summary);
        if (!error.isEmpty())
            return QStringLiteral("round %1, %2, %3, lines:\n  %4\nbefore:\n  %5\n%6")
                .arg(round)
                .arg(plan_.swapsAndShifts ? "as one plan" : "line after line",
                     set_.extensionsShown() ? "full names" : "without extensions",
                     lines.join("\n  "), before.join("\n  "), error);
        if (round < 2)
            continue;
        // Undo last rename takes back this round, or finds nothing to undo.
        const bool recorded = QFile::exists(JournalPath());
        const TUndoResult undo = UndoLastRename(JournalPath());
        if (undo.nothingToUndo == recorded || !undo.summary.problems.isEmpty())
            return "undo: " + undo.summary.problems.join("\n  ");
        error = CheckUndo(recorded ? before : set_.currentNames());
        if (!error.isEmpty())
            return "undo of the last round: " + error;
    }
    return {};
}

} // namespace

void TestRenameProperty::initTestCase() {
    // The journal goes to a temporary state directory, never the user's.
    QVERIFY(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
}

void TestRenameProperty::randomPlansLoseNothing() {
    const qint64 first = EnvironmentNumber("NAMOREX_PROPERTY_START", 1);
    const qint64 plans = EnvironmentNumber("NAMOREX_PROPERTY_PLANS", 400);
    for (qint64 value = first; value < first + plans; ++value) {
        PropertyRun run(value);
        const QString error = run.Run();
        if (!error.isEmpty())
            QFAIL(
                qPrintable(QStringLiteral("failing start value: %1 (repeat with "
                                          "NAMOREX_PROPERTY_START=%1 NAMOREX_PROPERTY_PLANS=1)\n%2")
                               .arg(value)
                               .arg(error)));
    }
}

QTEST_GUILESS_MAIN(TestRenameProperty)
#include "tst_renameproperty.moc"
