// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filerename.h"
#include "platform/systemcalls.h"
#include "platformseam/scriptedcalls.h"
#include "renaming/renamejournal.h"
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/wait.h>
#include <unistd.h>

// Renaming where the file system lacks RENAME_NOREPLACE (FUSE drivers,
// network shares): the target is made exclusively as an empty placeholder,
// then the entry is renamed over it. The seam plays those file systems.
namespace {

// Counts the attempts to make a placeholder, whether by openat or by mkdirat, including the ones
// that fail. init() sets it back to 0 before each data row, so a test can compare it with an exact
// number.
int openCalls = 0;
// Counts the call and then makes it for real through a fresh PosixSystemCalls, which holds none of
// the scripted calls, so the placeholder does appear on disk.
int CountingOpenAt(int dirFd, const char* path, int flags, mode_t mode) {
    ++openCalls;
    return platform::PosixSystemCalls().openat(dirFd, path, flags, mode);
}

// Another program puts its own file in place of the placeholder just after it was made.
std::string intruderSource; // a full path, renamed over the placeholder
// The order matters: the real open comes first, and only a successful one is followed by the
// intruder's rename. The returned descriptor then still refers to the placeholder, while its name
// already belongs to the intruder's file. The intruder's file is moved, not copied, so one file
// serves for one call.
int OpenThenIntrude(int dirFd, const char* path, int flags, mode_t mode) {
    ++openCalls;
    const int fd = platform::PosixSystemCalls().openat(dirFd, path, flags, mode);
    if (fd >= 0)
        platform::PosixSystemCalls().renameat(AT_FDCWD, intruderSource.c_str(), dirFd, path);
    return fd;
}

// The answer of both FailingOpenAt and FailingMkdirAt. init() does not reset it, so a test that
// installs them sets it first.
int openErrno = 0;
int FailingOpenAt(int, const char*, int, mode_t) {
    ++openCalls;
    errno = openErrno;
    return -1;
}

// The folder counterpart of FailingOpenAt. It shares that function's counter and errno, so one
// check covers both kinds of placeholder.
int FailingMkdirAt(int, const char*, mode_t) {
    ++openCalls;
    errno = openErrno;
    return -1;
}

// A FUSE disk, whose driver makes a file without opening it, or answers mknodErrno.
int fuseMknodCalls = 0;
// 0 lets ScriptedMknodAt make the file for real; any other value is the errno it fails with.
int mknodErrno = 0;
// Only the type is replaced, and only after a successful call; the other fields are those of the
// real file system.
int FuseFileSystem(int fd, struct statfs* result) {
    const int status = platform::PosixSystemCalls().fstatfs(fd, result);
    if (status == 0)
        result->f_type = FUSE_SUPER_MAGIC;
    return status;
}
// Counts before it decides, so a refused call is counted as well.
int ScriptedMknodAt(int dirFd, const char* path, mode_t mode, dev_t device) {
    ++fuseMknodCalls;
    if (mknodErrno == 0)
        return platform::PosixSystemCalls().mknodat(dirFd, path, mode, device);
    errno = mknodErrno;
    return -1;
}

// Read by FailingRenameAt at each call, so it may be set before or after that function is
// installed, but before the rename.
int renameErrno = 0;
int FailingRenameAt(int, const char*, int, const char*) {
    errno = renameErrno;
    return -1;
}

// The process dies between the placeholder and the rename over it.
int DieBeforeRename(int, const char*, int, const char*) {
    ::_exit(9);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one named without it. Each row starts in a new directory that holds only a.txt with the content
// "A", so the expected listings below are complete: a forgotten placeholder shows up as one entry
// too many.
class TestRenameFallback : public QObject {
    Q_OBJECT
private slots:
    void init();
    void renamesThroughPlaceholder_data();
    void renamesThroughPlaceholder();
    void routeIsChosenOnce();
    void neverOverwrites_data();
    void neverOverwrites();
    void leavesFileThatTakesThePlaceholdersPlace();
    void failedRenameTakesPlaceholderAway();
    void goneSourceMakesNoPlaceholder();
    void fusePlaceholderIsNotOpened_data();
    void fusePlaceholderIsNotOpened();
    void otherErrorsAreNotRetried_data();
    void otherErrorsAreNotRetried();
    void workingSetRenamesFilesAndFolders();
    void refusingDirectoryTouchesNothing_data();
    void refusingDirectoryTouchesNothing();
    void undoRemovesPlaceholderOfKilledRun_data();
    void undoRemovesPlaceholderOfKilledRun();
    void undoLeavesFileThatWasThereBefore();

private:
    QString path(const QString& name) const { return root_->filePath(name); }
    // Gives 0 or an errno value as its result, not -1 with errno set, which is why tests compare
    // it directly with EEXIST or ENOENT.
    int rename(const QString& from, const QString& to) const {
        return platform::RenameNoReplace(path(from).toStdString(), path(to).toStdString());
    }
    // Makes renameat2 answer with the given error and counts openat calls. Call it before
    // installing a test's own openat, since it would overwrite that one. EINVAL and ENOSYS lead to
    // a placeholder; with errors such as EACCES or EROFS the rename must fail at once.
    void withoutNoReplace(platform::ScopedSystemCalls& guard, int error = EINVAL) {
        scripted::noReplaceErrno = error;
        guard.calls().renameat2 = scripted::RenameWithoutNoReplace;
        guard.calls().openat = CountingOpenAt;
    }
    // Held by pointer so that init() can put a new directory in its place; the old QTemporaryDir
    // removes its files when it is destroyed.
    std::unique_ptr<QTemporaryDir> root_;
    // XDG_STATE_HOME points here, so what is stored by that variable stays out of the user's own
    // state directory.
    std::unique_ptr<QTemporaryDir> state_;
};

// QtTest calls this before every test function and again before every data row, so no row sees
// files or counts from an earlier one.
void TestRenameFallback::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    state_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", state_->path().toUtf8());
    // The recorded calls are global, and two tests expect exactly one of them.
    scripted::renameCalls.clear();
    openCalls = 0;
    fixture::MakeFile(path("a.txt"), "A");
}

// Two errors times three kinds of entry give six rows.
void TestRenameFallback::renamesThroughPlaceholder_data() {
    QTest::addColumn<int>("renameError");
    QTest::addColumn<QString>("kind");
    for (const int error : {EINVAL, ENOSYS})
        for (const char* kind : {"file", "folder", "link to folder"})
            QTest::addRow("%s, %s", kind,
                          error == EINVAL ? "flag not supported" : "not implemented")
                << error << kind;
}

void TestRenameFallback::renamesThroughPlaceholder() {
    QFETCH(int, renameError);
    QFETCH(QString, kind);
    fixture::MakeDirectory(path("folder"));
    fixture::MakeFile(path("folder/inner"), "I");
    // The link's target is relative, so it is resolved from the link's own directory and still
    // holds after a rename within that directory.
    QCOMPARE(::symlink("folder", path("link").toStdString().c_str()), 0);
    // The strings must match those in the data function; anything other than "file" or "folder"
    // picks the link.
    const QString source = kind == "file" ? "a.txt" : kind == "folder" ? "folder" : "link";
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard, renameError);
    QCOMPARE(rename(source, "moved"), 0);
    QStringList expected{"a.txt", "folder", "link"};
    // For "file" the list becomes moved, folder, link, and sorting turns it into folder, link,
    // moved, the order in which the entries are compared.
    expected.replace(expected.indexOf(source), "moved");
    std::sort(expected.begin(), expected.end());
    QCOMPARE(fixture::EntriesOf(root_->path()), expected); // no placeholder, no second name
    if (kind == "file")
        QCOMPARE(fixture::ReadFile(path("moved")), QByteArray("A"));
    if (kind == "folder")
        QCOMPARE(fixture::ReadFile(path("moved/inner")), QByteArray("I"));
    if (kind == "link to folder") {
        // The link itself has to move. Had the rename followed it, "folder" would be gone and
        // "moved" would be a real folder.
        QVERIFY(QFileInfo(path("moved")).isSymLink());
        QVERIFY(QFileInfo(path("folder")).isDir() && !QFileInfo(path("folder")).isSymLink());
    }
}

void TestRenameFallback::routeIsChosenOnce() {
    fixture::MakeFile(path("b.txt"), "B");
    fixture::MakeFile(path("c.txt"), "C");
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    platform::RenameFolder folder;
    QCOMPARE(folder.Open(root_->path().toStdString()), 0);
    // Opening the folder does not settle the route; the first rename does, as the check after the
    // loop shows.
    QVERIFY(!folder.UsesPlaceholders());
    for (const char* name : {"a", "b", "c"})
        QCOMPARE(folder.Rename(std::string(name) + ".txt", std::string(name) + "2.txt"), 0);
    QVERIFY(folder.UsesPlaceholders());
    // a.txt is tried with renameat2 and refused; b.txt and c.txt go straight to placeholders. That
    // makes one recorded renameat2 call but three openat calls, one for each file.
    QCOMPARE(scripted::renameCalls.size(), std::size_t(1)); // the first refusal decided
    QCOMPARE(openCalls, 3);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a2.txt", "b2.txt", "c2.txt"}));
}

void TestRenameFallback::neverOverwrites_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("file") << "b.txt";
    // An empty file looks just like a placeholder, so the refusal has to come from the name being
    // taken, not from the file's content.
    QTest::newRow("empty file") << "empty";
    QTest::newRow("folder") << "folder";
}

void TestRenameFallback::neverOverwrites() {
    QFETCH(QString, target);
    fixture::MakeFile(path("b.txt"), "B");
    fixture::MakeFile(path("empty"));
    fixture::MakeDirectory(path("folder"));
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    // The target exists before the rename starts, so making the placeholder exclusively has to
    // fail and a.txt keeps its name.
    QCOMPARE(rename("a.txt", target), EEXIST);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "b.txt", "empty", "folder"}));
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("b.txt")), QByteArray("B"));
}

void TestRenameFallback::leavesFileThatTakesThePlaceholdersPlace() {
    fixture::MakeDirectory(path("elsewhere"));
    fixture::MakeFile(path("elsewhere/intruder"), "intruder");
    intruderSource = path("elsewhere/intruder").toStdString();
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    // Replaces the CountingOpenAt that withoutNoReplace() has just installed, so this line has to
    // follow that call.
    guard.calls().openat = OpenThenIntrude;
    // The placeholder was made successfully, yet the result is EEXIST: the name must be checked
    // again before the rename, or the intruder's content would be lost.
    QCOMPARE(rename("a.txt", "b.txt"), EEXIST);
    // One attempt only; the lost name is reported, not tried again.
    QCOMPARE(openCalls, 1);
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("b.txt")), QByteArray("intruder"));
}

void TestRenameFallback::failedRenameTakesPlaceholderAway() {
    fixture::MakeDirectory(path("folder"));
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    renameErrno = EIO;
    // The placeholder is made for real and only the rename over it fails, so there is something to
    // clean up.
    guard.calls().renameat = FailingRenameAt;
    QCOMPARE(rename("a.txt", "b.txt"), EIO);
    // A folder needs a directory as its placeholder, which is removed in a different way from a
    // file, so both kinds are tried.
    QCOMPARE(rename("folder", "moved"), EIO);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "folder"}));
}

// Each row gives the errno of mknodat, the result expected from the rename and the number of
// openat calls. ENOSYS and EOPNOTSUPP mean that the driver lacks the call, so openat is used once
// instead; EACCES is a real refusal and is returned without trying openat.
void TestRenameFallback::fusePlaceholderIsNotOpened_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("opens");
    QTest::newRow("made without opening") << 0 << 0 << 0;
    QTest::newRow("driver has no mknod") << ENOSYS << 0 << 1;
    QTest::newRow("driver does not support it") << EOPNOTSUPP << 0 << 1;
    QTest::newRow("refused") << EACCES << EACCES << 0;
}

// A FUSE driver counts a file open until the close reaches it: an opened
// placeholder could still count as open when the file is renamed over it.
void TestRenameFallback::fusePlaceholderIsNotOpened() {
    QFETCH(int, error);
    QFETCH(int, expected);
    QFETCH(int, opens);
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    // Makes the ordinary temporary directory pass for a FUSE disk, which is what leads to mknodat
    // being tried.
    guard.calls().fstatfs = FuseFileSystem;
    guard.calls().mknodat = ScriptedMknodAt;
    fuseMknodCalls = 0;
    mknodErrno = error;
    QCOMPARE(rename("a.txt", "b.txt"), expected);
    // mknodat is tried exactly once in each row, also where it fails.
    QCOMPARE(fuseMknodCalls, 1);
    QCOMPARE(openCalls, opens);
    // One entry remains in either case: b.txt after a success, a.txt after a refusal, and it must
    // still hold "A".
    const QStringList left{expected == 0 ? "b.txt" : "a.txt"};
    QCOMPARE(fixture::EntriesOf(root_->path()), left);
    QCOMPARE(fixture::ReadFile(path(left.first())), QByteArray("A"));
}

void TestRenameFallback::goneSourceMakesNoPlaceholder() {
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    QCOMPARE(rename("missing", "b.txt"), ENOENT);
    // The missing source has to be noticed before a placeholder is made, so that b.txt does not
    // exist even for a moment.
    QCOMPARE(openCalls, 0);
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"a.txt"});
}

void TestRenameFallback::otherErrorsAreNotRetried_data() {
    QTest::addColumn<int>("renameError");
    QTest::newRow("permission") << EACCES;
    QTest::newRow("read-only file system") << EROFS;
    QTest::newRow("other device") << EXDEV;
    QTest::newRow("name too long") << ENAMETOOLONG;
}

// These errors say something about the names or the disk, not about the flag, so they are passed
// on after a single renameat2 call and no placeholder is attempted.
void TestRenameFallback::otherErrorsAreNotRetried() {
    QFETCH(int, renameError);
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard, renameError);
    QCOMPARE(rename("a.txt", "b.txt"), renameError);
    QCOMPARE(openCalls, 0);
    QCOMPARE(scripted::renameCalls.size(), std::size_t(1));
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"a.txt"});
}

void TestRenameFallback::workingSetRenamesFilesAndFolders() {
    fixture::MakeFile(path("c.txt"), "C");
    fixture::MakeDirectory(path("folder"));
    fixture::MakeFile(path("folder/inner"), "I");
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    options.showDirectories = true;
    // Whole names are edited here, so each line of the new text carries its own extension.
    options.removeExtensions = false;
    set.SelectFiles(options);
    QCOMPARE(set.currentNames(), (QStringList{"a.txt", "c.txt", "folder"}));

    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    TRenameOptions renameOptions;
    renameOptions.journalPath = JournalPath();
    const TRenameSummary summary =
        set.Rename("x.txt\r\ny.txt\r\nrenamed folder\r\n", renameOptions);
    QCOMPARE(summary.kind, TRenameSummary::Renamed);
    // The set keeps the order of its original listing, while the entries read from disk below come
    // sorted by name.
    QCOMPARE(set.currentNames(), (QStringList{"x.txt", "y.txt", "renamed folder"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"renamed folder", "x.txt", "y.txt"}));
    QCOMPARE(fixture::ReadFile(path("x.txt")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("renamed folder/inner")), QByteArray("I"));

    // The guard is still in scope, so undo also has to work without RENAME_NOREPLACE.
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "c.txt", "folder"}));
}

void TestRenameFallback::refusingDirectoryTouchesNothing_data() {
    QTest::addColumn<int>("renameError");
    QTest::addColumn<int>("placeholderError"); // 0: the placeholder is not reached
    QTest::addColumn<QString>("reason");
    // With openErrno 0 the row expects no attempt at a placeholder at all.
    QTest::newRow("directory without write permission") << EACCES << 0 << "permission denied";
    QTest::newRow("read-only file system") << EROFS << 0 << "the disk is read-only";
    // EPERM from renameat2 does not end the attempt: a placeholder is still tried, and the reason
    // shown is the one for the error that this gives.
    QTest::newRow("immutable directory")
        << EPERM << EPERM << "the file, its folder or the disk does not allow this rename";
    QTest::newRow("immutable, without RENAME_NOREPLACE")
        << EINVAL << EPERM << "the file, its folder or the disk does not allow this rename";
    QTest::newRow("read-only, without RENAME_NOREPLACE")
        << EINVAL << EROFS << "the disk is read-only";
}

void TestRenameFallback::refusingDirectoryTouchesNothing() {
    QFETCH(int, renameError);
    QFETCH(int, placeholderError);
    QFETCH(QString, reason);
    fixture::MakeFile(path("b.txt"), "B");
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    set.SelectFiles(options);

    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard, renameError);
    openErrno = placeholderError;
    guard.calls().openat = FailingOpenAt;
    guard.calls().mkdirat = FailingMkdirAt;
    // The options keep their defaults, under which the lines stand for names without extensions:
    // "one" becomes one.txt, as the messages below show.
    const TRenameSummary summary = set.Rename("one\r\ntwo\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems,
             (QStringList{"Failed renaming " + path("a.txt") + " to one.txt: " + reason,
                          "Failed renaming " + path("b.txt") + " to two.txt: " + reason}));
    // Checks both directions: a placeholder must be tried where the row names an error for it, and
    // must not be tried where the row has 0.
    QCOMPARE(openCalls > 0, placeholderError != 0);
    QCOMPARE(set.currentNames(), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
}

void TestRenameFallback::undoRemovesPlaceholderOfKilledRun_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("killed"); // the folder's entries after the kill
    // The kill comes before the rename, so the old name and the placeholder exist side by side:
    // a.txt is still there next to an empty x.txt.
    QTest::newRow("file") << "x.txt\r\nfolder\r\n" << QStringList{"a.txt", "folder", "x.txt"};
    QTest::newRow("folder") << "a.txt\r\nmoved\r\n" << QStringList{"a.txt", "folder", "moved"};
}

void TestRenameFallback::undoRemovesPlaceholderOfKilledRun() {
    QFETCH(QString, edit);
    QFETCH(QStringList, killed);
    fixture::MakeDirectory(path("folder"));
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    options.showDirectories = true;
    options.removeExtensions = false;
    set.SelectFiles(options);

    // The run happens in a child process, because DieBeforeRename ends the process it is called
    // in. The child inherits the selected files and XDG_STATE_HOME, so both processes use the same
    // journal.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Installed in the child only; the undo in the parent uses the real system calls.
        platform::ScopedSystemCalls guard;
        withoutNoReplace(guard);
        guard.calls().renameat = DieBeforeRename;
        TRenameOptions renameOptions;
        renameOptions.journalPath = JournalPath();
        // If this returns, the child leaves with status 0 through _exit, which runs no
        // destructors, so the temporary directories stay for the parent.
        set.Rename(edit, renameOptions);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Status 9 proves that the child got as far as the rename; finishing normally would give 0.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    QCOMPARE(fixture::EntriesOf(root_->path()), killed);

    // The journal has to name the rename before it is carried out, or undo could not tell that the
    // placeholder belongs to the killed run.
    const TUndoResult undo = UndoLastRename(JournalPath());
    QVERIFY(!undo.nothingToUndo);
    QVERIFY2(undo.summary.problems.isEmpty(), qPrintable(undo.summary.problems.join(u'\n')));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "folder"}));
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
}

void TestRenameFallback::undoLeavesFileThatWasThereBefore() {
    fixture::MakeFile(path("b.txt"), "B");
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    options.removeExtensions = false;
    // The files are selected before x.txt is made, so the set does not know of it and the clash
    // shows only while renaming.
    set.SelectFiles(options);
    fixture::MakeFile(path("x.txt")); // empty, and not ours

    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    TRenameOptions renameOptions;
    renameOptions.journalPath = JournalPath();
    // The first rename is refused because x.txt exists, but b.txt still becomes y.txt. Undo
    // therefore has one rename to take back and must not mistake the empty x.txt for a placeholder
    // of its own.
    const TRenameSummary summary = set.Rename("x.txt\r\ny.txt\r\n", renameOptions);
    QCOMPARE(summary.problems, QStringList{"Failed renaming " + path("a.txt") +
                                           " to x.txt: a file with that name already exists"});
    QCOMPARE(UndoLastRename(JournalPath()).summary.kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "b.txt", "x.txt"}));
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRenameFallback)
#include "tst_renamefallback.moc"
