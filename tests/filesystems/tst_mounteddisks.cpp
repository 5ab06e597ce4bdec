// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "platform/entryreader_posix.h"
#include "platform/systemcalls.h"
#include "renaming/renamejournal.h"
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/textlines.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

// Renaming on the disks a desktop user meets: exFAT and FAT (camera cards, USB
// sticks) and NTFS, each an image on a loop device mounted through its FUSE
// driver; a network share (sshfs, served by this machine's SFTP server); and
// a FUSE driver that is slow to take in closes. None of them renames
// exclusively, and exFAT and FAT ignore case.
namespace {

// One row of the tables below: how to make the disk, how to mount it and what to expect of it.
// Mount turns it into commands, and the tests ask for name and ignoresCase.
struct TDiskKind {
    const char* name;
    // mkfs.ntfs -F -Q, for example, runs with the loop device as its last argument.
    QStringList format; // the program and its arguments; the device is appended; none: no image
    QString driver;
    QStringList driverOptions; // put before the device and the mount point
    // The expected behaviour. letterCaseOfTheDisk checks it against the disk itself before it
    // relies on it.
    bool ignoresCase;
    // Without an image: how the driver is told the folder it shows (%1); none: "none".
    const char* showsFolder = nullptr;
    // Looked up before mounting, so that a missing helper gives a skip and not a failed mount.
    const char* alsoNeeds = nullptr; // a program the driver runs
};

#ifdef NAMOREX_LATE_CLOSE_FS
const QString kLateCloseDriver = NAMOREX_LATE_CLOSE_FS;
#else
// No program has this name, so the lookup in Mount fails and the text becomes the reason shown for
// the skip.
const QString kLateCloseDriver = "lateclosefs (built where libfuse3-dev is installed)";
#endif

// The tests pass a disk as its index in this table. The table copies kLateCloseDriver when it is
// initialised, so that constant has to be defined above it.
const TDiskKind kDisks[] = {
    {"exFAT", {"mkfs.exfat"}, "mount.exfat-fuse", {}, true},
    {"FAT", {"mkfs.fat"}, "fusefat", {"-o", "rw+"}, true},
    {"NTFS", {"mkfs.ntfs", "-F", "-Q"}, "ntfs-3g", {}, false},
    {"sshfs",
     {},
     "sshfs",
     {"-o", "ssh_command=" NAMOREX_SFTP_SERVER_HERE},
     false,
     "localhost:%1",
     "/usr/lib/openssh/sftp-server"},
    {"FUSE, late closes", {}, kLateCloseDriver, {}, false, "%1"},
};

// Disks that keep letter case, mounted by the kernel.
const TDiskKind kCaseKeepingDisks[] = {
    {"ext4", {"mkfs.ext4", "-q"}, "mount", {"-t", "ext4"}, false},
    {"tmpfs", {}, "mount", {"-t", "tmpfs"}, false},
};

// ext4 with room for a long folder: a small image has few inodes.
const TDiskKind kRoomyExt4 = {
    "ext4, many entries", {"mkfs.ext4", "-q", "-N", "40000"}, "mount", {"-t", "ext4"}, false};

// True when the program started, ended by itself within 60 seconds and returned 0. A crash, a
// timeout and a program that does not start all give false.
bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    // Error text comes with the normal output, so the reason for a refused mount reaches the skip
    // message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    // Trimmed because losetup ends the device name with a line break, and Mount uses this output
    // as the device.
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An image on a loop device, mounted through the driver for as long as it lives.
class TMountedDisk {
public:
    // Empty when mounted; otherwise why not.
    QString Mount(const TDiskKind& kind) {
        if (!FRoot.isValid())
            return "no temporary folder";
        // Without root the tests are skipped, not failed. This is asked first, before any program
        // is looked up or run.
        if (::geteuid() != 0)
            return "loop devices and FUSE mounts need root";
        // Collects all that this kind needs, so that a missing program is named before anything is
        // made. The folders are given because the search path of the session may lack the sbin
        // ones.
        QStringList programs{kind.driver};
        if (!kind.format.isEmpty())
            programs << kind.format.first() << "losetup";
        if (kind.alsoNeeds)
            programs << kind.alsoNeeds;
        for (const QString& program : programs)
            if (QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
                    .isEmpty())
                return program + " is not installed";
        FImage = FRoot.filePath("disk.img");
        FPoint = FRoot.filePath("mount");
        QDir().mkpath(FPoint);
        QString output;
        FDriver = kind.driver;
        FOptions = kind.driverOptions;
        // No image to make: the driver gets a folder to show, or the word "none" where it needs no
        // source, as for tmpfs.
        if (kind.format.isEmpty()) {
            FDevice = "none";
            if (kind.showsFolder) {
                // The shown folder lies beside the mount point, not inside it, so the files in it
                // are still there after an unmount.
                QDir().mkpath(FRoot.filePath("shown"));
                // For sshfs, %1 in "localhost:%1" becomes the path of this folder.
                FDevice = QString::fromUtf8(kind.showsFolder).arg(FRoot.filePath("shown"));
            }
            if (!Run(kind.driver, QStringList(kind.driverOptions) << FDevice << FPoint, &output))
                return kind.driver + " refused the mount: " + output;
            FMounted = true;
            FLoop = false;
            return {};
        }
        QFile image(FImage);
        // 32 << 20 is 33554432 bytes, or 32 MiB. The file has to have its full size before
        // losetup, as the loop device takes its size from it.
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 << 20))
            return "cannot make the image";
        image.close();
        // -f takes the first free loop device and --show prints its name, which is how FDevice
        // gets known.
        if (!Run("losetup", {"-f", "--show", FImage}, &output))
            return "losetup refused: " + output;
        FDevice = output;
        // Set before the formatting, so that the destructor gives the loop device back even when
        // the format or the mount fails.
        FLoop = true;
        // A copy, because takeFirst removes the program from the list and the table is const.
        QStringList format = kind.format;
        const QString formatter = format.takeFirst();
        if (!Run(formatter, format << FDevice, &output))
            return formatter + " failed: " + output;
        if (!Run(kind.driver, QStringList(kind.driverOptions) << FDevice << FPoint, &output))
            return kind.driver + " refused the mount: " + output;
        FMounted = true;
        return {};
    }
    // Unplugged and plugged in again.
    bool Remount() {
        // The steps run in this order and stop at the first failure. The assignment at the end is
        // true itself, so it records the mount and gives the result. The loop device stays
        // attached, so the same image comes back.
        return Unmount() && Run(FDriver, QStringList(FOptions) << FDevice << FPoint) &&
               (FMounted = true);
    }
    bool Unmount() {
        if (!FMounted)
            return true;
        // A disk can stay busy for a moment after its last use, with a driver that still takes in
        // closes for example. 50 tries with pauses of 100 ms wait about five seconds, plus the
        // time umount takes.
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (Run("umount", {FPoint})) {
                FMounted = false;
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }
    // The order matters: first the mount goes, then the loop device under it. If the disk stays
    // busy, umount -l takes it out of the folder tree at once and lets it end later.
    ~TMountedDisk() {
        if (!Unmount())
            Run("umount", {"-l", FPoint});
        if (FLoop)
            Run("losetup", {"-d", FDevice});
    }
    QString folder() const { return FPoint; }

private:
    // Holds the image, the mount point and the shown folder. Members are destroyed after the
    // destructor's body, so the folder is deleted once the disk is no longer mounted in it.
    QTemporaryDir FRoot;
    QString FImage, FPoint, FDevice, FDriver;
    QStringList FOptions;
    bool FMounted = false;
    // True while a loop device is attached. Kinds without an image have none to detach.
    bool FLoop = false;
};

// Between the placeholder and the rename over it, another program puts its
// own file at the target. A FUSE disk's placeholder is made, not opened.
std::string intruder;
// Does nothing while intruder is empty. The rename replaces the placeholder at path. Its result is
// not checked: once the file has moved, its old path is gone and a later call changes nothing. The
// path is a global because the hooks are plain functions that cannot capture anything.
void Intrude(int dirFd, const char* path) {
    if (!intruder.empty())
        platform::PosixSystemCalls().renameat(AT_FDCWD, intruder.c_str(), dirFd, path);
}
// Stands in for openat. The intruder comes after a successful open, and the caller still gets its
// descriptor, as if nothing had happened.
int OpenThenIntrude(int dirFd, const char* path, int flags, mode_t mode) {
    const int fd = platform::PosixSystemCalls().openat(dirFd, path, flags, mode);
    if (fd >= 0)
        Intrude(dirFd, path);
    return fd;
}
// The same for placeholders made by mknodat, which returns 0 on success and not a descriptor.
int MakeThenIntrude(int dirFd, const char* path, mode_t mode, dev_t device) {
    const int made = platform::PosixSystemCalls().mknodat(dirFd, path, mode, device);
    if (made == 0)
        Intrude(dirFd, path);
    return made;
}

} // namespace

// Each test mounts a new disk for its row, makes files, lists them into FSet, renames them and
// looks at what the disk then holds. Most go on to undo the rename from the journal and expect the
// first state back.
class TestMountedDisks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void filesAndFolders_data() { Disks(); }
    void filesAndFolders();
    void caseOnly_data() { Disks(); }
    void caseOnly();
    void swapAndShift_data() { Disks(); }
    void swapAndShift();
    void killedThenUndone_data() { Disks(); }
    void killedThenUndone();
    void targetTakenMeanwhile_data() { Disks(); }
    void targetTakenMeanwhile();
    void undoAfterRemount_data() { Disks(); }
    void undoAfterRemount();
    void letterCaseOfTheDisk_data();
    void letterCaseOfTheDisk();
    void longHashedFolder();

private:
    // One row for each entry of kDisks. The index is passed, not the struct, which would have to
    // be made known to the meta type system.
    void Disks() {
        QTest::addColumn<int>("disk");
        for (int i = 0; i < int(std::size(kDisks)); ++i)
            QTest::newRow(kDisks[i].name) << i;
    }
    // Mounts this row's disk; false (after QSKIP) when it cannot be mounted.
    QString MountOrWhy() {
        // QFETCH reads the current row, so it works in a helper too, as long as the running test
        // has a disk column.
        QFETCH(int, disk);
        // The new disk is made before the old one is destroyed, and that destruction is what
        // unmounts the previous row's disk.
        FDisk = std::make_unique<TMountedDisk>();
        // Indexes past kDisks go on into the second table. With five disks in the first, 5 is ext4
        // and 6 is tmpfs. FKind is set before the mount because the skip message needs its name.
        FKind = disk < int(std::size(kDisks)) ? &kDisks[disk]
                                              : &kCaseKeepingDisks[disk - int(std::size(kDisks))];
        return FDisk->Mount(*FKind);
    }
    QString Dir() const { return FDisk->folder(); }
    QString Path(const QString& name) const { return Dir() + "/" + name; }
    // Name=content of each entry; folders end in "/".
    QStringList Disk() const {
        // Read afresh from the disk at each call. What a folder holds is not shown, so tests that
        // care read the inner file themselves.
        QStringList entries;
        for (const QString& name : fixture::EntriesOf(Dir()))
            entries << (QFileInfo(Path(name)).isDir()
                            ? name + "/"
                            : name + "=" + QString::fromUtf8(fixture::ReadFile(Path(name))));
        return entries;
    }
    // Lists the disk into FSet. The extensions stay in the names, so the lines given to Rename
    // have to hold them too.
    void Select(bool directories = false) {
        TSelectOptions options;
        options.directory = Dir();
        options.removeExtensions = false;
        options.showDirectories = directories;
        FSet.SelectFiles(options);
    }
    // The journal goes where the tests later point UndoLastRename. With plan set, names that other
    // files of the list still hold are allowed as targets.
    TRenameOptions Options(bool plan = false) const {
        TRenameOptions options;
        options.swapsAndShifts = plan;
        options.journalPath = JournalPath();
        return options;
    }

    std::unique_ptr<QTemporaryDir> FState;
    std::unique_ptr<TMountedDisk> FDisk;
    const TDiskKind* FKind = nullptr;
    TWorkingSet FSet;
};

// A macro, not a function, because QSKIP returns from the function it stands in. In a helper it
// would leave the helper and the test would run on without a disk.
#define MOUNT_OR_SKIP()                                                                            \
    do {                                                                                           \
        const QString why = MountOrWhy();                                                          \
        if (!why.isEmpty())                                                                        \
            QSKIP(qPrintable(QString(FKind->name) + " cannot be mounted here: " + why));           \
    } while (false)

void TestMountedDisks::init() {
    // init runs before each row. A new state folder keeps the journal of an earlier row, or the
    // user's own, from being undone here.
    FState = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", FState->path().toUtf8());
    FSet = TWorkingSet();
}

void TestMountedDisks::filesAndFolders() {
    MOUNT_OR_SKIP();
    fixture::MakeFile(Path("a.jpg"), "A");
    fixture::MakeFile(Path("b.jpg"), "B");
    fixture::MakeDirectory(Path("album"));
    fixture::MakeFile(Path("album/inner.jpg"), "I");
    Select(true);
    // The new names are matched to the files by position, so this order is checked before the
    // rename relies on it: the second line is meant for the folder.
    QCOMPARE(FSet.currentNames(), (QStringList{"a.jpg", "album", "b.jpg"}));
    const QStringList before = Disk();

    const TRenameSummary summary =
        FSet.Rename(JoinTextLines({"first.jpg", "Holiday 2024", "second.jpg"}), Options());
    if (QString(FKind->name) == "FAT") {
        // fusefat loses a renamed folder's files: the folder is refused, and keeps them.
        QCOMPARE(
            summary.problems,
            QStringList{"Failed renaming " + Path("album") +
                        " to Holiday 2024: the disk's driver would lose what the folder holds; "
                        "rename it on another computer or after mounting the disk another way"});
        // The refused folder does not stop the others: both files have their new names, and the
        // undo has just those two to take back.
        QCOMPARE(Disk(), (QStringList{"album/", "first.jpg=A", "second.jpg=B"}));
        QCOMPARE(fixture::ReadFile(Path("album/inner.jpg")), QByteArray("I"));
        QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
        QCOMPARE(Disk(), before);
        return;
    }
    // Prints the problems when it fails, which a bare check for an empty list would not.
    QVERIFY2(summary.problems.isEmpty(), qPrintable(summary.problems.join('\n')));
    QCOMPARE(summary.kind, TRenameSummary::Renamed);
    QCOMPARE(Disk(), (QStringList{"Holiday 2024/", "first.jpg=A", "second.jpg=B"}));
    QCOMPARE(fixture::ReadFile(Path("Holiday 2024/inner.jpg")), QByteArray("I"));

    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), before);
}

// Where the disk ignores case, the target IMG_3.jpg already exists: it is the source file itself.
// The rename must not take that for a clash. img_4.jpg keeps its name and must stay untouched.
void TestMountedDisks::caseOnly() {
    MOUNT_OR_SKIP();
    fixture::MakeFile(Path("img_3.jpg"), "3");
    fixture::MakeFile(Path("img_4.jpg"), "4");
    Select();
    const TRenameSummary summary =
        FSet.Rename(JoinTextLines({"IMG_3.jpg", "img_4.jpg"}), Options());
    QVERIFY2(summary.problems.isEmpty(), qPrintable(summary.problems.join('\n')));
    // The names are read back from the disk, so the case stored there has to have changed, not
    // just the one in the list.
    QCOMPARE(Disk(), (QStringList{"IMG_3.jpg=3", "img_4.jpg=4"}));
    QCOMPARE(FSet.currentNames(), (QStringList{"IMG_3.jpg", "img_4.jpg"}));

    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"img_3.jpg=3", "img_4.jpg=4"}));
}

void TestMountedDisks::swapAndShift() {
    MOUNT_OR_SKIP();
    // Each file holds its own old name, so the contents show which file ended up where.
    for (const char* name : {"a", "b", "1", "2", "3"})
        fixture::MakeFile(Path(QString(name) + ".txt"), name);
    Select();
    QCOMPARE(FSet.currentNames(), (QStringList{"1.txt", "2.txt", "3.txt", "a.txt", "b.txt"}));
    // A shift (1 to 2, 2 to 3, 3 to 4) and a swap (a and b).
    const TRenameSummary summary =
        FSet.Rename(JoinTextLines({"2.txt", "3.txt", "4.txt", "b.txt", "a.txt"}), Options(true));
    QVERIFY2(summary.problems.isEmpty(), qPrintable(summary.problems.join('\n')));
    // 1.txt is now 2.txt and still holds 1. a.txt holds b, so the swap moved the files and
    // overwrote none.
    QCOMPARE(Disk(), (QStringList{"2.txt=1", "3.txt=2", "4.txt=3", "a.txt=b", "b.txt=a"}));

    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"1.txt=1", "2.txt=2", "3.txt=3", "a.txt=a", "b.txt=b"}));
}

void TestMountedDisks::killedThenUndone() {
    MOUNT_OR_SKIP();
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        fixture::MakeFile(Path(QString("img_%1.jpg").arg(i, 2, 10, QChar('0'))),
                          QByteArray::number(i));
        lines << QString("photo %1.jpg").arg(i, 2, 10, QChar('0'));
    }
    Select();
    const QStringList before = Disk();
    // The rename runs in a child process, so that it can be killed while the test lives on to look
    // at the disk. The child works on its own copy of FSet and on the same mount.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        TRenameOptions options = Options();
        int steps = 0;
        options.progress = [&](qsizetype, qsizetype) {
            // SIGKILL cannot be caught, so no destructor or cleanup runs. The disk and the journal
            // stay as they are at the 25th call.
            if (++steps >= 25)
                raise(SIGKILL);
            return true;
        };
        FSet.Rename(JoinTextLines(lines), options);
        // Reached if the kill never came. _exit skips the destructors and exit handlers, which
        // would otherwise unmount the disk that the parent still uses.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child that ended normally had fewer than 25 progress calls, and then the test would not
    // show what it is meant to.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(Disk().size(), before.size()); // each file under one name
    // Some files have to be renamed already, or the undo would have nothing to prove.
    QVERIFY(Disk() != before);

    // The parent never renamed anything itself, so the undo has to work from what the child had
    // written to the journal.
    const TUndoResult undo = UndoLastRename(JournalPath());
    QVERIFY2(undo.summary.problems.isEmpty(), qPrintable(undo.summary.problems.join('\n')));
    QCOMPARE(Disk(), before);
}

void TestMountedDisks::targetTakenMeanwhile() {
    MOUNT_OR_SKIP();
    fixture::MakeFile(Path("a.txt"), "A");
    // On the same disk, because renameat cannot move a file from one file system to another.
    fixture::MakeDirectory(Path("elsewhere"));
    fixture::MakeFile(Path("elsewhere/b.txt"), "theirs");
    TSelectOptions options;
    options.directory = Dir();
    options.removeExtensions = false;
    FSet.SelectFiles(options);
    intruder = Path("elsewhere/b.txt").toStdString();
    platform::ScopedSystemCalls guard;
    // Both ways to make a placeholder are hooked, since the disks differ in which one is used.
    guard.calls().openat = OpenThenIntrude;
    guard.calls().mknodat = MakeThenIntrude;
    const TRenameSummary summary = FSet.Rename("b.txt\r\n", Options());
    // Cleared before the checks, because the hooks stay in place until guard goes at the end of
    // the test, and a failed check returns at once.
    intruder.clear();
    QCOMPARE(summary.problems, QStringList{"Failed renaming " + Path("a.txt") +
                                           " to b.txt: a file with that name already exists"});
    // The other program's file keeps its contents and a.txt its name. The folder elsewhere is
    // still there, though its file has moved out.
    QCOMPARE(Disk(), (QStringList{"a.txt=A", "b.txt=theirs", "elsewhere/"}));
}

void TestMountedDisks::undoAfterRemount() {
    MOUNT_OR_SKIP();
    fixture::MakeFile(Path("a.jpg"), "A");
    fixture::MakeFile(Path("b.jpg"), "BB");
    Select();
    QCOMPARE(FSet.Rename(JoinTextLines({"x.jpg", "y.jpg"}), Options()).kind,
             TRenameSummary::Renamed);
    // After this the driver starts anew and holds nothing in memory, so the undo has to find the
    // files from the journal and from what was really written.
    QVERIFY(FDisk->Remount());
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a.jpg=A", "b.jpg=BB"}));
}

void TestMountedDisks::letterCaseOfTheDisk_data() {
    Disks();
    // Carries on the numbering after kDisks, as MountOrWhy expects.
    for (int i = 0; i < int(std::size(kCaseKeepingDisks)); ++i)
        QTest::newRow(kCaseKeepingDisks[i].name) << int(std::size(kDisks)) + i;
}

// The listing knows whether the disk takes a name in other letter case for the
// same file, as the disk really does, so that the marks can tell.
void TestMountedDisks::letterCaseOfTheDisk() {
    MOUNT_OR_SKIP();
    fixture::MakeFile(Path("1.jpg"), "1");
    fixture::MakeFile(Path("img_2.jpg"), "2");
    // Asks the disk itself whether the other spelling finds the file. This checks the table before
    // the listing is compared with it.
    QCOMPARE(QFileInfo::exists(Path("IMG_2.JPG")), FKind->ignoresCase);
    Select();
    QCOMPARE(FSet.ignoresCase(), FKind->ignoresCase);

    if (FKind->ignoresCase)
        return;
    // Where the disk keeps case, the name in other case can be an entry of its
    // own, also a second link to the same file: the disk still keeps case.
    QVERIFY(QFile::remove(Path("1.jpg")));
    // A file of its own, not the same one again, as the disk keeps case here. The listing now
    // holds both spellings.
    fixture::MakeFile(Path("IMG_2.JPG"), "3");
    Select();
    QCOMPARE(FSet.currentNames().size(), 2);
    QVERIFY(!FSet.ignoresCase());
    QVERIFY(QFile::remove(Path("IMG_2.JPG")));
    // Both names now lead to the same inode. Comparing device and inode alone would take this for
    // a disk that ignores case.
    QCOMPARE(::link(qPrintable(Path("img_2.jpg")), qPrintable(Path("IMG_2.JPG"))), 0);
    Select();
    QCOMPARE(FSet.currentNames().size(), 2);
    QVERIFY(!FSet.ignoresCase());
}

// A long ext4 folder is read as ranges of its hash index side by side. Each
// entry still comes once and in the order of one plain read, and the listing
// holds each file once.
void TestMountedDisks::longHashedFolder() {
    // This test has no rows, so it mounts its disk itself; MountOrWhy would look for a disk column
    // that is not there.
    FDisk = std::make_unique<TMountedDisk>();
    FKind = &kRoomyExt4;
    if (const QString why = FDisk->Mount(kRoomyExt4); !why.isEmpty())
        QSKIP(qPrintable(QString(kRoomyExt4.name) + " cannot be mounted here: " + why));
    QVERIFY(QDir(Dir()).mkdir("long")); // beside lost+found
    const std::string folder = Path("long/").toStdString();
    // 30000 files fit in the 40000 inodes asked for in kRoomyExt4. The names vary in length and
    // letters: 3 gives "IMG_3 été.cr2---", and 71 gives "IMG_71.jpg-", as 71 % 70 is 1.
    for (int i = 0; i < 30000; ++i) {
        const std::string name = "IMG_" + std::to_string(i) +
                                 (i % 3 ? ".jpg" : " \xc3\xa9t\xc3\xa9.cr2") +
                                 std::string(std::size_t(i % 70), '-');
        // O_EXCL makes a name that comes twice fail here, instead of leaving one file too few for
        // the count below.
        const int fd =
            ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY2(fd >= 0, name.c_str());
        ::close(fd);
    }
    std::vector<std::string> plain;
    DIR* dir = ::opendir(folder.c_str());
    QVERIFY(dir != nullptr);
    // One plain read from start to end gives the order that the other two readings are held to.
    while (const dirent* entry = ::readdir(dir))
        plain.emplace_back(entry->d_name);
    ::closedir(dir);
    // The 30000 files and the entries "." and "..".
    QCOMPARE(plain.size(), std::size_t(30002));

    std::vector<std::string> read;
    std::size_t ranges = 0;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    {
        // In a block of its own, so that the reader is gone before its descriptor is closed. The
        // number of ranges has to be taken while it still lives.
        platform::EntryReader reader(fd);
        while (const dirent64* entry = reader.Next())
            read.emplace_back(entry->d_name);
        ranges = reader.ranges();
    }
    ::close(fd);
    // With a single range the comparison below would pass without testing how ranges are joined.
    QVERIFY2(ranges > 1, "the folder was read in one run");
    // Compares order as well as content, so an entry that is missing, doubled or out of place at
    // the edge of a range fails.
    QVERIFY(read == plain);

    TListOptions unsorted;
    // Unsorted, because sorting would hide a wrong order from the reader.
    unsorted.sortKey = skNone;
    QStringList expected;
    // The listing leaves out the folder itself and its parent, which the plain read includes.
    for (const std::string& name : plain)
        if (name != "." && name != "..")
            expected << QString::fromStdString(name);
    QCOMPARE(ListDirectoryNames(Path("long/*"), unsorted), expected);
}

QTEST_GUILESS_MAIN(TestMountedDisks)
#include "tst_mounteddisks.moc"
