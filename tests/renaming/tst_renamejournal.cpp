// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileidentity.h"
#include "platform/systemcalls.h"
#include "renaming/journalsession.h"
#include "renaming/renamejournal.h"
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The journal of the last rename and Undo last rename: every name comes back,
// also after a run that was killed half way, and a file that is not the one
// renamed is never touched.
class TestRenameJournal : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the tests, init before each
    // test function and again before each data row. A slot ending in _data fills the table that
    // the slot of the same name without the ending reads with QFETCH, so the two must be renamed
    // together.
    void initTestCase();
    void init();
    void journalLivesInStateDirectory_data();
    void journalLivesInStateDirectory();
    void renameThenUndoRestoresEveryName_data();
    void renameThenUndoRestoresEveryName();
    void secondUndoHasNothingToDo();
    void undoLeavesReplacedFileAlone();
    void killedRunIsUndoneFromJournal_data();
    void killedRunIsUndoneFromJournal();
    void unwritableJournalStopsRenameBeforeAnything();
    void nothingToRenameKeepsLastJournal();
    void recordCutByACrashIsDroppedBeforeAppending();
    void renameThatMovesNothingKeepsLastJournal();
    void cutLastRecordIsLeftOut_data();
    void cutLastRecordIsLeftOut();
    void unsoundJournalIsRefused_data();
    void unsoundJournalIsRefused();
    void onlyAPlainFileIsRead_data();
    void onlyAPlainFileIsRead();
    void journalIsInPlaceAndOnDiskBeforeTheFirstRename();
    void failedJournalKeepsTheLastUndo_data();
    void failedJournalKeepsTheLastUndo();
    void oneRunAtATime();
    void undoKilledInsideACycleIsUndoneAgain();
    void undoLeavesAFileOfAnotherDeviceAlone();
    void finishedAndUnfinishedRenames();
    void renameAfterACancelledOneSaysSo();
    void planReadsBackAsWritten_data();
    void planReadsBackAsWritten();

private:
    // The files sit one level below the temporary root, so a test can put things beside them, such
    // as "out" or "blocked", and check that nothing outside the renamed directory changed.
    QString Dir() const { return root_->path() + "/d"; }
    QString Path(const QString& name) const { return Dir() + "/" + name; }
    void Make(const QStringList& names);
    void Select();
    QStringList Disk() const;

    // One state directory serves the whole run, so the journal's path is the same in all tests and
    // init() has to clear it. root_ and set_ are replaced for each test or data row.
    QTemporaryDir state_;
    std::unique_ptr<QTemporaryDir> root_;
    TWorkingSet set_;
};

namespace {

// The message of the NamorexError the call throws; empty when it throws none.
template <typename Call> QString ErrorOf(Call&& call) {
    // An empty result stands for "nothing thrown", so callers compare with the exact message or
    // check that it is not empty. Only NamorexError is caught; another exception type passes
    // through and fails the test.
    try {
        call();
    } catch (const NamorexError& error) {
        return error.message();
    }
    return {};
}

QString Unreadable(const QString& path) {
    return "The rename journal " + path + " cannot be read";
}

// The checks in here return from this helper only: a failure is recorded, but the calling test
// runs on. The file is closed, and so flushed, when the helper returns, so callers can read the
// journal right after.
void Append(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(text), text.size());
}

// Gives device and inode in decimal with one space between, the form in which they follow "file "
// in a journal record. Tests use it both to build records by hand and to find them in a written
// journal.
QByteArray Identity(const QString& path) {
    platform::FileIdentity identity;
    if (!platform::IdentityOf(path.toStdString(), identity))
        return "missing";
    return QByteArray::number(identity.device) + ' ' + QByteArray::number(identity.inode);
}

// The system calls that put the journal on the disk, and the renames of files,
// as they happen: "fdatasync <path> <size>", "rename <from> <to>", "fsync <path>",
// "renameat2 <from> <to>".
std::vector<std::string> durabilityCalls;

// The path is looked up at the moment of the call: a descriptor whose file is renamed later was
// logged under its earlier name. That is how the log tells a flush before the rename from one
// after it. readlink() adds no terminating NUL, so the string is built from the returned size.
std::string PathOf(int fd) {
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = readlink(link.c_str(), target, sizeof target - 1);
    return size > 0 ? std::string(target, std::size_t(size)) : "?";
}

// The size is taken before the flush and shows how much of the journal had been written by then.
// The real call goes through PosixSystemCalls() and not through the table of the guard, where this
// function would find itself again.
int LoggedFdatasync(int fd) {
    struct stat st {};
    fstat(fd, &st);
    durabilityCalls.push_back("fdatasync " + PathOf(fd) + " " + std::to_string(st.st_size));
    return platform::PosixSystemCalls().fdatasync(fd);
}

int LoggedFsync(int fd) {
    durabilityCalls.push_back("fsync " + PathOf(fd));
    return platform::PosixSystemCalls().fsync(fd);
}

int LoggedRename(const char* from, const char* to) {
    durabilityCalls.push_back(std::string("rename ") + from + " " + to);
    return platform::PosixSystemCalls().rename(from, to);
}

// Only the two names are logged, without the directory descriptors they are relative to. That is
// enough to find where the first rename of a file stands among the journal's own calls.
int LoggedRenameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    durabilityCalls.push_back(std::string("renameat2 ") + from + " " + to);
    return platform::PosixSystemCalls().renameat2(fromDir, from, toDir, to, flags);
}

// Serves as both fdatasync and fsync, which share this signature. errno is set along with the -1,
// as the real calls do, so that code building a message from it finds a defined reason.
int FailingSync(int) {
    errno = EIO;
    return -1;
}
int FailingRename(const char*, const char*) {
    errno = EIO;
    return -1;
}

} // namespace

void TestRenameJournal::initTestCase() {
    // Never the user's own state directory.
    QVERIFY(state_.isValid());
    // Set for the whole process, and inherited by the children that some tests fork. JournalPath()
    // follows the variable as it is at the time of the call, which journalLivesInStateDirectory
    // relies on.
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
}

void TestRenameJournal::init() {
    // The new directory is made before the old one is released, so the two cannot share a path.
    // The assignment then deletes the old directory with all that the previous test left in it.
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    fixture::MakeDirectory(Dir());
    set_ = TWorkingSet();
    // Whatever a test left in the journal's place, of whatever kind.
    for (const char* suffix : {"", ".new", ".previous"}) {
        // Two removals because the kind is not known: this one takes a directory with its content,
        // the next one a file, a pipe or a link, where the link itself goes and not its target.
        // One of them at least has nothing to do, so the results are not checked.
        QDir(JournalPath() + suffix).removeRecursively();
        QFile::remove(JournalPath() + suffix);
    }
}

// Each file holds its own original name as content. After renames the content still tells which
// file it is, whatever it is called now.
void TestRenameJournal::Make(const QStringList& names) {
    for (const QString& name : names)
        fixture::MakeFile(Path(name), name.toUtf8());
}

// Extensions are kept, so the lines given to Rename() are whole file names, matched to the files
// by position. Calling it again reads the names anew from the disk, which is needed after an undo,
// since UndoLastRename() works from the journal and not through set_.
void TestRenameJournal::Select() {
    TSelectOptions options;
    options.directory = Dir();
    options.removeExtensions = false;
    set_.SelectFiles(options);
}

// Gives entries such as "x=a": the file made as "a" is now called "x". Comparing two such lists
// therefore catches swapped files, which a list of bare names would not show. Entries starting
// with a dot are listed too, so a leftover temporary name makes a comparison fail.
QStringList TestRenameJournal::Disk() const {
    QStringList entries;
    for (const QString& name : fixture::EntriesOf(Dir()))
        entries << name + "=" + QString::fromUtf8(fixture::ReadFile(Path(name)));
    return entries;
}

void TestRenameJournal::journalLivesInStateDirectory_data() {
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QString>("expected");
    // The slash at the end of the value must not be doubled in the path: "/tmp/st/" gives
    // "/tmp/st/namorex/...".
    QTest::newRow("absolute") << QByteArray("/tmp/st/") << "/tmp/st/namorex/last-rename.journal";
    QTest::newRow("relative is ignored")
        << QByteArray("rel") << QDir::homePath() + "/.local/state/namorex/last-rename.journal";
    QTest::newRow("unset") << QByteArray()
                           << QDir::homePath() + "/.local/state/namorex/last-rename.journal";
}

void TestRenameJournal::journalLivesInStateDirectory() {
    QFETCH(QByteArray, state);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state);
    const QString path = JournalPath();
    // Put back before the comparison: a failing QCOMPARE returns at once, and the tests after it
    // would then run with the wrong state directory.
    qputenv("XDG_STATE_HOME", saved);
    QCOMPARE(path, expected);
}

void TestRenameJournal::renameThenUndoRestoresEveryName_data() {
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    // The four lines are the new names of a, b, c and d in that order. Here b keeps its name, so
    // the undo counts 3 files and not 4. The %1 is filled in by the test with the directory of
    // that run.
    QTest::newRow("line after line") << false << QStringList{"x", "b", "y", "z"}
                                     << "Undo last rename: 3 files in %1 renamed back";
    // a and b change places, while c takes the name d, which is free only after d has become e.
    // Neither works line after line, hence plan is true.
    QTest::newRow("plan with swap and chain") << true << QStringList{"b", "a", "d", "e"}
                                              << "Undo last rename: 4 files in %1 renamed back";
    // a to b, b to c, c to d and d to a: no file can go first without one of them stepping aside
    // to a temporary name. The message counts the 4 files, not the moves it took.
    QTest::newRow("plan with a 4-cycle") << true << QStringList{"b", "c", "d", "a"}
                                         << "Undo last rename: 4 files in %1 renamed back";
    QTest::newRow("one file") << false << QStringList{"a", "x", "c", "d"}
                              << "Undo last rename: 1 file in %1 renamed back";
}

void TestRenameJournal::renameThenUndoRestoresEveryName() {
    QFETCH(bool, plan);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    Make({"a", "b", "c", "d"});
    Select();
    const QStringList before = Disk();
    TRenameOptions options;
    options.swapsAndShifts = plan;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines(lines), options).kind, TRenameSummary::Renamed);
    QVERIFY(QFile::exists(JournalPath()));
    // Without this check a rename that did nothing would pass the test, since the undo would also
    // find everything as it was.
    QVERIFY(Disk() != before);

    const TUndoResult undo = UndoLastRename(JournalPath());
    QVERIFY(!undo.nothingToUndo);
    QCOMPARE(undo.directory, Dir() + "/");
    QCOMPARE(undo.summary.message, message.arg(Dir()));
    QCOMPARE(Disk(), before);
    // An undo without problems removes the journal. With problems it is kept, as
    // undoLeavesReplacedFileAlone() checks.
    QVERIFY(!QFile::exists(JournalPath()));
}

void TestRenameJournal::secondUndoHasNothingToDo() {
    Make({"a"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    set_.Rename("b", options);
    QCOMPARE(UndoLastRename(JournalPath()).summary.kind, TRenameSummary::Renamed);
    // A journal that is not there is no error: the undo reports nothingToUndo and does not throw,
    // and the names stay as the first undo left them.
    QVERIFY(UndoLastRename(JournalPath()).nothingToUndo);
    QCOMPARE(Disk(), QStringList{"a=a"});
}

void TestRenameJournal::undoLeavesReplacedFileAlone() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    set_.Rename(JoinTextLines({"x", "y"}), options);
    // "x" is now another file under the same name (made while the first still
    // existed, so it cannot get its inode number).
    fixture::MakeFile(Path("s"), "stranger");
    QVERIFY(QFile::remove(Path("x")));
    QVERIFY(QFile::rename(Path("s"), Path("x")));
    const TUndoResult undo = UndoLastRename(JournalPath());
    // The undo goes by the identity of the file and not by its name: the stranger called x is left
    // as it is, and the renamed file counts as gone. The other file is still taken back from y to
    // b, so one problem does not stop the rest.
    QCOMPARE(undo.summary.problems,
             QStringList{"Failed renaming " + Path("x") + " to a: the file is gone"});
    QCOMPARE(Disk(), (QStringList{"b=b", "x=stranger"}));
    QVERIFY(QFile::exists(JournalPath())); // kept for another try
}

void TestRenameJournal::killedRunIsUndoneFromJournal_data() {
    QTest::addColumn<bool>("plan");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("killAfter"); // steps finished before the kill
    // A shift upward: each file waits for the next.
    QTest::newRow("shift, after 1") << true << 50 << 1;
    QTest::newRow("shift, midway") << true << 50 << 25;
    QTest::newRow("shift, before the last") << true << 50 << 49;
    // Reversal: 10 swaps; killed right after a file moved to a temporary name.
    QTest::newRow("swaps, inside a cycle") << false << 20 << 3;
    QTest::newRow("line after line, midway") << false << 20 << 7;
}

void TestRenameJournal::killedRunIsUndoneFromJournal() {
    QFETCH(bool, plan);
    QFETCH(int, files);
    QFETCH(int, killAfter);
    // The swaps row passes false for plan, which here only chooses how the lines are built. The
    // option swapsAndShifts is switched on for it further down all the same, by "plan ||
    // reversal".
    const bool reversal = !plan && QByteArray(QTest::currentDataTag()).startsWith("swaps");
    QStringList names, lines;
    for (int i = 0; i < files; ++i) {
        // Three digits with leading zeros make the order by name the order by number, so line i
        // belongs to file i. With 20 files the reversal gives f001 the name f020 and f020 the name
        // f001; the shift gives f001 the name f002, and with 50 files f050 becomes f051.
        names << QStringLiteral("f%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        lines << (reversal ? QStringLiteral("f%1").arg(files - i, 3, 10, QLatin1Char('0'))
                           : QStringLiteral("f%1").arg(i + 2, 3, 10, QLatin1Char('0')));
    }
    // Line after line a name still in use by the next file would make the rename fail. The prefix
    // turns f002 into "new f002", which no file has.
    if (!plan && !reversal)
        for (QString& line : lines)
            line.prepend("new ");
    Make(names);
    Select();
    const QStringList before = Disk();

    // The run is killed in a child process: nothing after the kill happens,
    // not even the last flush of the journal.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        TRenameOptions options;
        options.swapsAndShifts = plan || reversal;
        options.journalPath = JournalPath();
        int steps = 0;
        // The callback counts its own calls and kills the process on call number killAfter.
        // SIGKILL cannot be caught, so no destructor runs and no buffer is written out: the parent
        // finds just what had reached the system by then.
        options.progress = [&](qsizetype, qsizetype) {
            if (++steps >= killAfter)
                raise(SIGKILL);
            return true;
        };
        set_.Rename(JoinTextLines(lines), options);
        // Reached only when the rename ends before the count is full. Leaving with _exit() keeps
        // the child from running the remaining tests and from deleting the temporary directories
        // it shares with the parent. The parent then sees a normal exit and fails the check for
        // the signal.
        _exit(0);
    }
    int status = 0;
    // The parent must wait here before it looks at the disk or the journal, or it would race with
    // the child. Whatever lock the child held has to end with it, since
    // UnfinishedRenameDirectory() reports nothing while a lock is held.
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QVERIFY(Disk() != before);
    // The next start offers to take it back.
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::optional<QString>(Dir() + "/"));

    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), before);
    QVERIFY(!QFile::exists(JournalPath()));
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);
}

void TestRenameJournal::unwritableJournalStopsRenameBeforeAnything() {
    Make({"a"});
    Select();
    // The journal's directory cannot be created: a file stands in its way.
    fixture::MakeFile(root_->path() + "/blocked", "file");
    TRenameOptions options;
    // The path leads through a plain file, so creating the directory fails for any user.
    // Permission bits would not stop a test run as root.
    options.journalPath = root_->path() + "/blocked/namorex/last-rename.journal";
    QVERIFY_THROWS_EXCEPTION(NamorexError, set_.Rename("b", options));
    QCOMPARE(Disk(), QStringList{"a=a"});
    // The working set must not take over names that the disk never got, or the next Rename() would
    // start from files that do not exist.
    QCOMPARE(set_.currentNames(), QStringList{"a"});
}

void TestRenameJournal::nothingToRenameKeepsLastJournal() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    set_.Rename(JoinTextLines({"x", "b"}), options);
    // Nothing changes on this run: the journal of the last real one stays.
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b"}), options).kind, TRenameSummary::NothingChanged);
    // After the first rename the set holds x and b, so the same two lines ask for no change the
    // second time. Had that run written a journal of its own, this undo would have nothing to take
    // back and a would still be called x.
    QCOMPARE(UndoLastRename(JournalPath()).summary.kind, TRenameSummary::Renamed);
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

// A rename whose every line fails leaves the undo of the rename before it.
void TestRenameJournal::renameThatMovesNothingKeepsLastJournal() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b"}), options).kind, TRenameSummary::Renamed);
    // x -> b fails: b exists and stays.
    QCOMPARE(set_.Rename(JoinTextLines({"b", "b"}), options).kind, TRenameSummary::Problems);
    // The last journal may be set aside under ".previous" during a rename, but must be back in its
    // place when the rename has moved nothing.
    QVERIFY(!QFile::exists(JournalPath() + ".previous"));
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));

    // Without an earlier journal, a rename that moves nothing leaves none.
    Select();
    QCOMPARE(set_.Rename(JoinTextLines({"b", "b"}), options).kind, TRenameSummary::Problems);
    QVERIFY(!QFile::exists(JournalPath()));
    QVERIFY(UndoLastRename(JournalPath()).nothingToUndo);

    // One that moves a file replaces the journal and leaves nothing aside.
    QCOMPARE(set_.Rename(JoinTextLines({"y", "b"}), options).kind, TRenameSummary::Renamed);
    // The file a becomes y and then z. One undo takes back the second rename only, so the
    // directory ends with y=a and not with a=a.
    QCOMPARE(set_.Rename(JoinTextLines({"z", "b"}), options).kind, TRenameSummary::Renamed);
    QVERIFY(!QFile::exists(JournalPath() + ".previous"));
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"b=b", "y=a"}));
}

// A crash or a full disk can leave the last record cut short. What an undo
// appends later must not be glued to it, or the journal could not be read again.
void TestRenameJournal::recordCutByACrashIsDroppedBeforeAppending() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.swapsAndShifts = true;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"b", "a"}), options).kind, TRenameSummary::Renamed);
    {
        // The inner block closes the file, so the cut record is on the file before the writer
        // opens the same journal.
        QFile journal(JournalPath());
        QVERIFY(journal.open(QIODevice::Append));
        QVERIFY(journal.write("done ") == 5); // cut short before its number
    }

    TJournalWriter writer;
    writer.Open(JournalPath());
    writer.AddPlace(0, "first place");
    writer.AddPlace(1, "second place");
    // The writer stays open while the journal is read below, so the records have to be in the file
    // after this call and not only after the writer is destroyed.
    writer.FlushOrThrow();

    const std::optional<TJournal> read = ReadJournal(JournalPath());
    QVERIFY(read);
    QCOMPARE(read->places.size(), std::size_t(2));
    QCOMPARE(read->places[0].file, 0);
    QCOMPARE(read->places[0].name, QString("first place"));
    QCOMPARE(read->places[1].file, 1);
    QCOMPARE(read->places[1].name, QString("second place"));
    // No files called "first place" or "second place" exist. The undo must still find both files
    // under the names they really have and report no problem.
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

// A batch cut by a crash or a full disk ends in part of a record, anywhere in
// it: the journal stays readable and the part counts for nothing.
void TestRenameJournal::cutLastRecordIsLeftOut_data() {
    QTest::addColumn<QByteArray>("tail");
    // Some of these look like whole records, such as "end", "back 0" or "step 0 -1". They count
    // for nothing all the same, because the line break that ends a record is not there.
    for (const char* tail : {"d", "do", "don", "done", "done ", "back", "back 0", "place 0 .x",
                             "undo", "end", "end cancelled", "e", "step 0 -1"})
        QTest::newRow(tail) << QByteArray(tail);
}

void TestRenameJournal::cutLastRecordIsLeftOut() {
    QFETCH(QByteArray, tail);
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.swapsAndShifts = true;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"b", "a"}), options).kind, TRenameSummary::Renamed);
    const std::optional<TJournal> whole = ReadJournal(JournalPath());
    QVERIFY(whole);
    // Swapping two files takes three steps: one file goes aside, the other takes its name, and the
    // first comes back from the temporary name. Hence three entries, and "done 2" as the last of
    // them in the text below.
    QCOMPARE(whole->done, std::vector<bool>(3, true));
    QCOMPARE(whole->ending, TJournal::Finished);
    // Back to a journal whose last record did not make it whole.
    QFile file(JournalPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll();
    QVERIFY(text.endsWith("done 2\nend\n"));
    // Takes off exactly the four bytes of "end\n", so the text ends with a whole "done 2\n". The
    // tail is then added without a line break, as a cut write would leave it.
    QVERIFY(file.resize(text.size() - 4));
    file.close();
    Append(JournalPath(), tail);

    const std::optional<TJournal> cut = ReadJournal(JournalPath());
    QVERIFY(cut);
    QCOMPARE(cut->done, whole->done);
    QCOMPARE(cut->places.size(), std::size_t(0));
    QCOMPARE(cut->steps.size(), whole->steps.size());
    // Even with the tail "end" or "end cancelled" the journal counts as unfinished. The start of
    // the program therefore offers the undo, though all three steps are done.
    QCOMPARE(cut->ending, TJournal::Unfinished);
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::optional<QString>(Dir() + "/"));
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

// Hand-made or damaged journals: each is refused as a whole, and nothing is
// renamed, inside the directory or outside it.
void TestRenameJournal::unsoundJournalIsRefused_data() {
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replace");
    // The row without a change is the control: it shows that the journal built by the test can be
    // read and undone. Without it, a mistake in that text would make all the other rows pass for
    // the wrong reason.
    QTest::newRow("sound") << QByteArray() << QByteArray();
    QTest::newRow("relative directory")
        << QByteArray("directory %DIR%") << QByteArray("directory d%2F");
    // %2F is an encoded slash, so the name reads "../out" once decoded and points at the file the
    // test puts next to the directory. Names have to be judged after decoding, since the raw text
    // contains no slash.
    QTest::newRow("old name leaving the directory")
        << QByteArray(" a x") << QByteArray(" ..%2Fout x");
    QTest::newRow("new name leaving the directory")
        << QByteArray(" a x") << QByteArray(" a ..%2Fout");
    QTest::newRow("name with a slash") << QByteArray(" a x") << QByteArray(" sub%2Fa x");
    QTest::newRow("name .") << QByteArray(" a x") << QByteArray(" . x");
    QTest::newRow("name ..") << QByteArray(" a x") << QByteArray(" .. x");
    QTest::newRow("empty name") << QByteArray(" a x") << QByteArray("  x");
    // %00 decodes to a NUL byte. Passed to a system call, such a name would end there and mean the
    // file "a".
    QTest::newRow("NUL in a name") << QByteArray(" a x") << QByteArray(" a%00b x");
    QTest::newRow("broken escape") << QByteArray(" a x") << QByteArray(" a%G1 x");
    QTest::newRow("escape cut short") << QByteArray(" a x") << QByteArray(" a% x");
    QTest::newRow("one old name twice") << QByteArray(" b y") << QByteArray(" a y");
    // "step 0 -1" without names moves file 0 straight from its old name to its new one. With
    // names, the steps of a file must form a chain: this one starts at q, though the file is
    // called a, and the next row ends at z instead of x.
    QTest::newRow("step from another name")
        << QByteArray("step 0 -1\n") << QByteArray("step 0 -1 q x\n");
    QTest::newRow("step to another name")
        << QByteArray("step 0 -1\n") << QByteArray("step 0 -1 a z\n");
    // Both ends of this chain are right, a at the start and x at the end. Only the name in between
    // leaves the directory, so checking the first and last names would not be enough.
    QTest::newRow("step leaving the directory")
        << QByteArray("step 0 -1\n") << QByteArray("step 0 0 a ..%2Fout\nstep 0 0 ..%2Fout x\n");
    // The journal lists two files, numbered 0 and 1, so file 2 does not exist. The lowest cycle
    // number is -1, which marks a step outside any cycle.
    QTest::newRow("step of no file") << QByteArray("step 1 -1") << QByteArray("step 2 -1");
    QTest::newRow("negative step") << QByteArray("step 1 -1") << QByteArray("step -1 -1");
    QTest::newRow("cycle below -1") << QByteArray("step 1 -1") << QByteArray("step 1 -2");
    QTest::newRow("file without a step") << QByteArray("step 1 -1\n") << QByteArray();
    QTest::newRow("file after a step")
        << QByteArray("step 0 -1\n") << QByteArray("step 0 -1\nfile 1 2 c z\n");
    QTest::newRow("no directory") << QByteArray("directory %DIR%\n") << QByteArray();
    QTest::newRow("two directories")
        << QByteArray("directory %DIR%\n") << QByteArray("directory %DIR%\ndirectory %DIR%\n");
    QTest::newRow("unknown record") << QByteArray("done 0") << QByteArray("rename 0");
    QTest::newRow("done of no step") << QByteArray("done 1") << QByteArray("done 5");
    QTest::newRow("number with more") << QByteArray("done 1") << QByteArray("done 1x");
    QTest::newRow("place leaving the directory")
        << QByteArray("end\n") << QByteArray("place 0 ..%2Fout\nend\n");
    QTest::newRow("place of no file") << QByteArray("end\n") << QByteArray("place 7 p\nend\n");
    // Further fields after the two names are not wrong as such: written journals carry birth time,
    // size and more there. This row goes beyond the number a record can have.
    QTest::newRow("too many fields") << QByteArray(" a x") << QByteArray(" a x 1 2 3 4 5 6 7 8");
    QTest::newRow("end of another kind") << QByteArray("end\n") << QByteArray("end soon\n");
    QTest::newRow("empty line") << QByteArray("done 0\n") << QByteArray("done 0\n\n");
    // Version 1 is still read, as finishedAndUnfinishedRenames() checks; a version number not
    // known to the reader is refused.
    QTest::newRow("other version") << QByteArray("journal 2") << QByteArray("journal 3");
    QTest::newRow("not a journal")
        << QByteArray("namorex rename journal 2") << QByteArray("#!/bin/sh");
}

void TestRenameJournal::unsoundJournalIsRefused() {
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replace);
    // The state after renaming a to x and b to y.
    fixture::MakeFile(Path("x"), "a");
    fixture::MakeFile(Path("y"), "b");
    fixture::MakeFile(root_->path() + "/out", "outside");
    // The file records stop after the names and so hold only device and inode as identity. The
    // control row shows that this much is enough for an undo.
    QByteArray text = "namorex rename journal 2\n"
                      "directory %DIR%\n"
                      "file " +
                      Identity(Path("x")) +
                      " a x\n"
                      "file " +
                      Identity(Path("y")) +
                      " b y\n"
                      "step 0 -1\n"
                      "step 1 -1\n"
                      "done 0\n"
                      "done 1\n"
                      "end\n";
    if (!find.isEmpty()) {
        QVERIFY(text.contains(find));
        text.replace(find, replace);
    }
    // The directory is filled in after the replacement, so the rows can name it as %DIR% without
    // knowing the temporary path. toPercentEncoding() also encodes the slashes: "/tmp/" becomes
    // "%2Ftmp%2F".
    text.replace("%DIR%", (Dir() + "/").toUtf8().toPercentEncoding());
    QVERIFY(QDir().mkpath(JournalDirectory()));
    fixture::MakeFile(JournalPath(), text);
    const QStringList outside = fixture::EntriesOf(root_->path());

    if (find.isEmpty()) {
        QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
        QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
        return;
    }
    QCOMPARE(ErrorOf([&] { ReadJournal(JournalPath()); }), Unreadable(JournalPath()));
    // Reading and undoing must refuse with the same message. The checks below then show that no
    // file moved inside the directory or next to it, and that the journal was left byte for byte
    // as it was.
    QCOMPARE(ErrorOf([&] { UndoLastRename(JournalPath()); }), Unreadable(JournalPath()));
    QCOMPARE(Disk(), (QStringList{"x=a", "y=b"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), outside);
    QCOMPARE(fixture::ReadFile(root_->path() + "/out"), QByteArray("outside"));
    QCOMPARE(fixture::ReadFile(JournalPath()), text);
}

// Anything but a plain file in the journal's place is refused at once: no
// waiting on a pipe, no reading without end, no link followed.
void TestRenameJournal::onlyAPlainFileIsRead_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"pipe", "link to /dev/zero", "link to a journal", "directory", "larger than any journal"})
        QTest::newRow(kind) << QString(kind);
}

void TestRenameJournal::onlyAPlainFileIsRead() {
    QFETCH(QString, kind);
    Make({"a"});
    Select();
    TRenameOptions options;
    // A real rename writes a sound journal at another place. The link row points to it, so a
    // refusal there can only come from the link and not from what it leads to.
    options.journalPath = root_->path() + "/elsewhere/last-rename.journal";
    QCOMPARE(set_.Rename("x", options).kind, TRenameSummary::Renamed);
    QVERIFY(ReadJournal(options.journalPath));

    QVERIFY(QDir().mkpath(JournalDirectory()));
    const QByteArray path = QFile::encodeName(JournalPath());
    if (kind == "pipe") {
        // Opening a pipe for reading normally waits until someone opens it for writing. Nobody
        // does here, so a reader that opens the path without care would hang the test instead of
        // failing it.
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
    } else if (kind == "link to /dev/zero") {
        QCOMPARE(symlink("/dev/zero", path.constData()), 0);
    } else if (kind == "link to a journal") {
        QCOMPARE(symlink(QFile::encodeName(options.journalPath).constData(), path.constData()), 0);
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(JournalPath()));
    } else {
        fixture::MakeFile(JournalPath(), "namorex rename journal 2\n");
        // 5 times 2 to the power of 30 is 5368709120 bytes. The cast comes before the shift
        // because the result does not fit an int. The file starts with a correct first line, so
        // looking at the beginning alone would not reject it.
        QCOMPARE(truncate(path.constData(), off_t(5) << 30), 0); // a hole: no disk used
    }
    QCOMPARE(ErrorOf([&] { ReadJournal(JournalPath()); }), Unreadable(JournalPath()));
    QCOMPARE(ErrorOf([&] { UndoLastRename(JournalPath()); }), Unreadable(JournalPath()));
    // Asked for an unfinished rename, the function reports none and does not throw, although
    // reading the same path is an error.
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);
    QCOMPARE(Disk(), QStringList{"x=a"});
}

// The journal is whole on the disk and in its place, and the folder holding it
// flushed, before the first file is renamed.
void TestRenameJournal::journalIsInPlaceAndOnDiskBeforeTheFirstRename() {
    Make({"a", "b"});
    QVERIFY(QDir().mkpath(JournalDirectory()));
    // The log takes its paths from /proc, which gives them with links resolved. The expected paths
    // must be canonical as well, or a temporary directory reached through a link would break the
    // comparison.
    const std::string folder = QFileInfo(JournalDirectory()).canonicalFilePath().toStdString();
    const std::string journal = folder + "/last-rename.journal";
    for (int round = 0; round < 2; ++round) { // without a last journal, then with one
        Select();
        TRenameOptions options;
        options.journalPath = JournalPath();
        durabilityCalls.clear();
        {
            // The logging calls are in use only inside this block, so neither the checks below nor
            // the undo at the end add to the log.
            platform::ScopedSystemCalls guard;
            guard.calls().fdatasync = LoggedFdatasync;
            guard.calls().fsync = LoggedFsync;
            guard.calls().rename = LoggedRename;
            guard.calls().renameat2 = LoggedRenameat2;
            QCOMPARE(set_.Rename(JoinTextLines(round == 0 ? QStringList{"x", "y"}
                                                          : QStringList{"a", "b"}),
                                 options)
                         .kind,
                     TRenameSummary::Renamed);
        }
        // The journal is put in place with rename, the user's files are moved with renameat2. The
        // first renameat2 therefore divides the log, and everything before it belongs to preparing
        // the journal. Comparing rfind(..., 0) with 0 asks whether the call starts with that word.
        const auto first =
            std::find_if(durabilityCalls.begin(), durabilityCalls.end(),
                         [](const std::string& call) { return call.rfind("renameat2 ", 0) == 0; });
        QVERIFY(first != durabilityCalls.end());
        const std::vector<std::string> before(durabilityCalls.begin(), first);
        const std::string size = std::to_string(QFileInfo(JournalPath()).size());
        // Measured after the run: the plan was all there at the flush, so the
        // records after it come on top.
        QVERIFY(before.size() == 3);
        QVERIFY2(before[0].rfind("fdatasync " + journal + ".new ", 0) == 0, before[0].c_str());
        // The size is the part after the last space; searching from the end still works when the
        // path itself contains spaces. It must lie above 0 and below the final size, because
        // records such as "done 0" are added while files are renamed.
        const qint64 synced = std::stoll(before[0].substr(before[0].rfind(' ') + 1));
        QVERIFY(synced > 0 && synced < std::stoll(size));
        QCOMPARE(before[1], "rename " + journal + ".new " + journal);
        // Renaming a file changes the folder, and flushing the file does not cover that. Without
        // this call a power cut could bring back the old entry after files have already been
        // moved.
        QCOMPARE(before[2], "fsync " + folder);
    }
    // The first round renames a and b to x and y, the second renames them back. The undo takes
    // back the second round, so the files end as x and y.
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"x=a", "y=b"}));
}

// The journal of the next rename cannot be written: that rename does not
// start, and Undo last rename still takes back the one before.
void TestRenameJournal::failedJournalKeepsTheLastUndo_data() {
    QTest::addColumn<QString>("fault");
    // The four faults hit different stages: opening the new file, flushing it, flushing the folder
    // and renaming the journal into place. The row names matter, since the test picks the fault by
    // how they begin.
    for (const char* fault : {"a folder at the new journal's name", "fdatasync fails",
                              "fsync of the folder fails", "putting it in place fails"})
        QTest::newRow(fault) << QString(fault);
}

void TestRenameJournal::failedJournalKeepsTheLastUndo() {
    QFETCH(QString, fault);
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b"}), options).kind, TRenameSummary::Renamed);
    const QByteArray last = fixture::ReadFile(JournalPath());
    {
        // Covers only the failing rename. The undo below must run with the real calls again, or it
        // would fail for the same reason.
        platform::ScopedSystemCalls guard;
        if (fault.startsWith("a folder"))
            fixture::MakeDirectory(JournalPath() + ".new");
        else if (fault.startsWith("fdatasync"))
            guard.calls().fdatasync = FailingSync;
        else if (fault.startsWith("fsync"))
            guard.calls().fsync = FailingSync;
        else
            guard.calls().rename = FailingRename;
        // Only that some NamorexError is thrown counts here, not its text. When the folder's fsync
        // is the call that fails, the new journal has already taken the place of the last one, so
        // the last one must be brought back for the comparison below to hold.
        QVERIFY(!ErrorOf([&] { set_.Rename(JoinTextLines({"x", "y"}), options); }).isEmpty());
    }
    QCOMPARE(Disk(), (QStringList{"b=b", "x=a"}));
    QCOMPARE(fixture::ReadFile(JournalPath()), last);
    QVERIFY(!QFile::exists(JournalPath() + ".previous"));
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

// While one rename or undo holds the journal, another window's is refused
// before it touches anything.
void TestRenameJournal::oneRunAtATime() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b"}), options).kind, TRenameSummary::Renamed);
    const QByteArray last = fixture::ReadFile(JournalPath());
    const QString busy = "Another rename or undo is running; try again when it has finished";
    {
        // The lock is held in the same process that then tries to rename, and must refuse it all
        // the same. A lock owned by the process as a whole, like those of fcntl(F_SETLK), would be
        // granted a second time and would not do.
        TJournalLock other;
        other.Take(JournalPath());
        QCOMPARE(ErrorOf([&] { set_.Rename(JoinTextLines({"x", "y"}), options); }), busy);
        QCOMPARE(ErrorOf([&] { UndoLastRename(JournalPath()); }), busy);
        QCOMPARE(Disk(), (QStringList{"b=b", "x=a"}));
        QCOMPARE(fixture::ReadFile(JournalPath()), last);
        // Its journal is unfinished while it runs: that is no crash.
        Append(JournalPath(), "undo\n");
        QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);
    }
    // The journal is the same as inside the block. Only the lock is gone, and with it the sign
    // that someone is still at work, so the open "undo" record now counts as a crash.
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::optional<QString>(Dir() + "/"));
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

// An undo killed while a file of a swap sits at its temporary name: the next
// undo finds it there.
void TestRenameJournal::undoKilledInsideACycleIsUndoneAgain() {
    Make({"a", "b", "c"});
    Select();
    TRenameOptions options;
    options.swapsAndShifts = true;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"b", "a", "c"}), options).kind, TRenameSummary::Renamed);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Kills the child at the first progress call of the undo. The file c kept its name in the
        // rename, so only a and b take part.
        UndoLastRename(JournalPath(), [](qsizetype, qsizetype) {
            raise(SIGKILL); // the first file is back, the other is aside
            return true;
        });
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QStringList killed = Disk();
    // Still three entries: nothing is lost, one file merely has a temporary name. It comes first
    // in the list because a dot sorts before the letters, which is why first() is enough below.
    QCOMPARE(killed.size(), 3);
    QVERIFY(killed.first().startsWith(".namorex-"));
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::optional<QString>(Dir() + "/"));

    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b", "c=c"}));
    QVERIFY(!QFile::exists(JournalPath()));
}

// A file with the recorded inode number on another device is another file.
void TestRenameJournal::undoLeavesAFileOfAnotherDeviceAlone() {
    Make({"a"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename("x", options).kind, TRenameSummary::Renamed);
    platform::FileIdentity identity;
    QVERIFY(platform::IdentityOf(Path("x").toStdString(), identity));
    QByteArray text = fixture::ReadFile(JournalPath());
    // The birth time, size and modification time that follow agree.
    const QByteArray recorded = "file " + Identity(Path("x")) + " a x ";
    QVERIFY(text.contains(recorded));
    // Only the device number goes up by one while the inode stays right. Inode numbers are unique
    // only within one device, so a match on the inode alone must not let the undo move the file.
    text.replace(recorded, "file " + QByteArray::number(identity.device + 1) + ' ' +
                               QByteArray::number(identity.inode) + " a x ");
    fixture::MakeFile(JournalPath(), text);
    // The recorded file counts as gone although x is there under the expected name, and x keeps
    // its place.
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems,
             QStringList{"Failed renaming " + Path("x") + " to a: the file is gone"});
    QCOMPARE(Disk(), QStringList{"x=a"});
}

// What the next start offers to undo: a rename that did not come to its end.
void TestRenameJournal::finishedAndUnfinishedRenames() {
    Make({"a", "b", "c"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b", "c"}), options).kind, TRenameSummary::Renamed);
    QCOMPARE(ReadJournal(JournalPath())->ending, TJournal::Finished);
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);

    // Cancelled by the user: ended, not crashed.
    options.progress = [](qsizetype, qsizetype) { return false; };
    QCOMPARE(set_.Rename(JoinTextLines({"x", "y", "z"}), options).kind, TRenameSummary::Cancelled);
    // That the ending is Cancelled also shows that the new journal has replaced the first one, and
    // so that a file was moved before the cancel. A rename that moves nothing would have left the
    // finished journal in place.
    QCOMPARE(ReadJournal(JournalPath())->ending, TJournal::Cancelled);
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);

    // An undo that started and never ended.
    Append(JournalPath(), "undo\n");
    QCOMPARE(ReadJournal(JournalPath())->ending, TJournal::Unfinished);
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::optional<QString>(Dir() + "/"));

    // A journal of the version without end records is taken as finished.
    QByteArray text = fixture::ReadFile(JournalPath());
    text.replace("namorex rename journal 2\n", "namorex rename journal 1\n");
    // Takes out both ending records at once. They stand next to each other because "undo" was
    // appended right after the end. In version 2 a journal without an end is unfinished; with the
    // first line changed to version 1 the same text counts as finished.
    text.replace("end cancelled\nundo\n", "");
    fixture::MakeFile(JournalPath(), text);
    QCOMPARE(ReadJournal(JournalPath())->ending, TJournal::Finished);
    QCOMPARE(UnfinishedRenameDirectory(JournalPath()), std::nullopt);
    // The cancelled rename is the one taken back.
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    // The cancelled rename had moved b to y, and that is taken back. The file a keeps the name x
    // from the first rename, whose journal has been replaced.
    QCOMPARE(Disk(), (QStringList{"b=b", "c=c", "x=a"}));
}

// Only the last rename can be undone: when the one before had not finished,
// the result of the new one says so.
void TestRenameJournal::renameAfterACancelledOneSaysSo() {
    Make({"a", "b", "c"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    // Lets the rename go on while no file is done and stops it at done = 1. So a becomes x, while
    // b and c keep their names.
    options.progress = [](qsizetype done, qsizetype) { return done < 1; };
    QCOMPARE(set_.Rename(JoinTextLines({"x", "y", "z"}), options).kind, TRenameSummary::Cancelled);
    const QStringList afterCancel = Disk();
    QCOMPARE(afterCancel, (QStringList{"b=b", "c=c", "x=a"}));

    options.progress = {};
    // The line x keeps the file from the cancelled rename as it is, and only b moves, to q. The
    // journal it replaces ended as cancelled, which is what adds the second part to the message.
    const TRenameSummary second = set_.Rename(JoinTextLines({"x", "q", "c"}), options);
    QCOMPARE(second.kind, TRenameSummary::Renamed);
    QCOMPARE(second.message, "Rename successful\r\rThe rename before this one in " + Dir() +
                                 " did not finish: it can no longer be undone, only this one can.");
    // A rename after a finished one says nothing more.
    const TRenameSummary third = set_.Rename(JoinTextLines({"x", "q", "r"}), options);
    QCOMPARE(third.message, QString("Rename successful"));
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    // Only the third rename is taken back, r to c. The names x and q come from renames whose
    // journals are gone.
    QCOMPARE(Disk(), (QStringList{"c=c", "q=b", "x=a"}));
}

void TestRenameJournal::planReadsBackAsWritten_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("copies"); // each name this many times, numbered
    QTest::newRow("plain names") << QStringList{"a.jpg", "IMG_0001.JPG", "x"} << 1;
    // The name "%41" must come back as these three characters and not as "A", so the percent sign
    // itself has to be encoded. Spaces must be encoded as well, because they separate the fields
    // of a record.
    QTest::newRow("space, percent and other marks") << QStringList{"a b.jpg",
                                                                   "100% sure.txt",
                                                                   "%41",
                                                                   "~-_.x",
                                                                   "#&+;=?@[]!$'(),*:<>|\\\"^`{}",
                                                                   "tab\there",
                                                                   QString(QChar(0x7f)) + "del"}
                                                    << 1;
    QTest::newRow("letters beyond ASCII")
        << QStringList{QString::fromUtf8("Ü ñ é.jpg"), QString::fromUtf8("日本 語"),
                       QString::fromUtf8("😀 face.png"), QString::fromUtf8("a\u00a0b")}
        << 1;
    // More than one chunk of the writer: the records on either side of each
    // chunk's end read back whole.
    QTest::newRow("a plan of several megabytes")
        << QStringList{"Holiday at the sea with friends and family, day one %.jpg",
                       QString::fromUtf8("Fête d’été — soirée.jpg")}
        << 20000;
}

void TestRenameJournal::planReadsBackAsWritten() {
    QFETCH(QStringList, names);
    QFETCH(int, copies);
    std::vector<TJournalFile> files;
    std::vector<TRenameStep> steps;
    std::vector<TJournalPlace> places;
    for (int copy = 0; copy < copies; ++copy) {
        for (const QString& base : names) {
            const QString name = copies > 1 ? QString::number(copy) + " " + base : base;
            const qsizetype f = qsizetype(files.size());
            platform::FileIdentity identity;
            // The values go to the edges of their types. For the first file the device is
            // 18446744073709551615, which a signed 64-bit number cannot hold, and the birth time
            // is -1. Reading either one with the wrong sign would show in the comparison below.
            identity.device = ~std::uint64_t(0) - std::uint64_t(f);
            identity.inode = std::uint64_t(f) * 7919 + 1;
            identity.birthTime = -1 - f;
            identity.modifiedTime = std::int64_t(1) << 62;
            identity.size = std::uint64_t(f) * 1000;
            // Remainders by 2 and by 3 mix the two flags: file 0 has only volatileInode, file 1
            // only directory, file 2 neither and file 3 both. Flags written in the wrong order
            // would therefore not go unnoticed.
            identity.directory = f % 2 == 1;
            identity.volatileInode = f % 3 == 0;
            files.push_back({identity, name, "new " + name});
            // Every third file goes through a temporary name in a cycle of its own.
            if (f % 3 == 0) {
                // The two steps share a cycle number and form a chain: the second starts at the
                // name where the first ended. Direct moves carry -1. The extra place for such a
                // file tests a third kind of record in the same plan.
                steps.push_back({f, name, ".t " + name, int(f)});
                steps.push_back({f, ".t " + name, "new " + name, int(f)});
                places.push_back({f, ".case " + name});
            } else {
                steps.push_back({f, name, "new " + name, -1});
            }
        }
    }
    // The directory has a space, a percent sign and a letter beyond ASCII in its name. It is not
    // created: writing and reading the journal must not depend on it being there.
    const QString directory = root_->path() + QString::fromUtf8("/a b%/ü/");
    QVERIFY(QDir().mkpath(JournalDirectory()));
    TJournalWriter writer;
    writer.Create(JournalPath(), directory, files, steps, places);

    const std::optional<TJournal> read = ReadJournal(JournalPath());
    QVERIFY(read);
    QCOMPARE(read->directory, directory);
    // The sizes are compared before the loop. A mismatch ends the test here, so the loop does not
    // read past the end of the shorter list.
    QCOMPARE(read->files.size(), files.size());
    for (std::size_t f = 0; f < files.size(); ++f) {
        QCOMPARE(read->files[f].oldName, files[f].oldName);
        QCOMPARE(read->files[f].newName, files[f].newName);
        QVERIFY(read->files[f].identity == files[f].identity);
    }
    QCOMPARE(read->steps.size(), steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s) {
        QCOMPARE(read->steps[s].move, steps[s].move);
        QCOMPARE(read->steps[s].cycle, steps[s].cycle);
        QCOMPARE(read->steps[s].from, steps[s].from);
        QCOMPARE(read->steps[s].to, steps[s].to);
    }
    QCOMPARE(read->places.size(), places.size());
    for (std::size_t p = 0; p < places.size(); ++p) {
        QCOMPARE(read->places[p].file, places[p].file);
        QCOMPARE(read->places[p].name, places[p].name);
    }
    // Names are stored percent-encoded, as journals already on users' disks are.
    QFile file(JournalPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // For the first row the text must contain " a.jpg new%20a.jpg ", with a space before and
    // after. Reading back alone would not notice a change of the encoding, because writer and
    // reader could change together.
    const QByteArray first = files[0].oldName.toUtf8().toPercentEncoding();
    QVERIFY(
        text.contains(' ' + first + ' ' + QByteArray("new ").toPercentEncoding() + first + ' '));
}

// Starts the tests with a QCoreApplication, so they need no display. The include after it brings
// in the generated code for the class, which is needed because a class with Q_OBJECT is defined in
// this source file itself.
QTEST_GUILESS_MAIN(TestRenameJournal)
#include "tst_renamejournal.moc"
