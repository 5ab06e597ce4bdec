// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "platform/systemcalls.h"
#include "support/fixturefiles.h"

#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Where the file system keeps DOS attributes (vfat), they decide what is listed:
// read-only, hidden, system and archive bits and their filters. The table's files
// are checked twice: on an ordinary directory through the system-call table, which
// plays vfat's answers, and on a real vfat image where the machine lets the test
// mount one.
namespace {

using namespace platform;

// The attribute word each fixture entry carries.
const QList<QPair<QString, std::uint32_t>> fixtureAttributes{
    {"plain.txt", 0},
    {"archive.txt", faArchive},
    {"hidden.txt", faHidden},
    {"system.txt", faSysFile},
    {"readonly.txt", faReadOnly},
    {"readonly archive.txt", faReadOnly | faArchive},
    {"hidden archive.txt", faHidden | faArchive},
    {"system archive.txt", faSysFile | faArchive},
    {".dot name.txt", faArchive}, // on vfat a leading dot hides nothing
    {"folder", faDirectory},
    {"archive folder", faDirectory | faArchive},
    {"hidden folder", faDirectory | faHidden},
};

// Filled by makeFixture and ownerWriteBitDoesNotCount, read by FatAttributesByName. The key has no
// directory part, so files of the same name in different directories share one entry.
QHash<QByteArray, std::uint32_t> seamAttributes; // by entry name

// Asks the real system first and changes only the type, so the other fields stay true and a
// failure passes through with its errno.
int FatFileSystem(int fd, struct statfs* result) {
    const int status = PosixSystemCalls().fstatfs(fd, result);
    if (status == 0)
        result->f_type = MSDOS_SUPER_MAGIC;
    return status;
}

// The caller hands over only a descriptor, so the name is recovered from the link under
// /proc/self/fd: one that ends in /hidden.txt looks up hidden.txt and yields faHidden.
int FatAttributesByName(int fd, std::uint32_t* attributes) {
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    // readlink does not terminate the string, so its length has to be passed on. A failed call
    // gives an empty path, which matches no entry and ends in ENOTTY below.
    const QByteArray path(target, length < 0 ? 0 : length);
    const auto found = seamAttributes.constFind(path.mid(path.lastIndexOf('/') + 1));
    if (found == seamAttributes.constEnd()) {
        // ENOTTY is what a real ioctl reports when the file system does not know the request.
        errno = ENOTTY;
        return -1;
    }
    *attributes = *found;
    return 0;
}

// Opening for reading is enough to issue the ioctl and also works for folders, which cannot be
// opened for writing.
bool SetFatAttributes(const QString& path, std::uint32_t attributes) {
    const int fd = ::open(path.toStdString().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    attributes &= ~std::uint32_t(faDirectory); // the kernel keeps that bit itself
    // The outcome is stored first so that the descriptor is closed on failure too.
    const bool done = ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attributes) == 0;
    ::close(fd);
    return done;
}

// Returns an empty string on success, otherwise a one-line reason that callers can show as it is.
QString RunTool(const QString& tool, const QStringList& arguments) {
    const QString program =
        QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    if (program.isEmpty())
        return tool + " is not installed";
    QProcess process;
    process.start(program, arguments);
    // The order matters: waitForFinished is false when the program did not start or ran past 60
    // seconds, and the exit code means something only after a normal exit.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return tool + " failed: " +
               QString::fromLocal8Bit(process.readAllStandardError())
                   .trimmed()
                   .section(u'\n', 0, 0);
    return {};
}

} // namespace

// initTestCase builds the fixture once for all rows. Both table-driven tests take their rows from
// filters(), so the played answers and the real vfat driver are held to the same expected lists.
class TestFatAttributes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void throughSeam_data() { filters(); }
    void throughSeam();
    void onVfatImage_data() { filters(); }
    void onVfatImage();
    void ownerWriteBitDoesNotCount();

private:
    void filters();
    QStringList list(const QString& directory) const;
    void makeFixture(const QString& directory, bool setAttributes);
    QString mountVfatImage();

    QTemporaryDir seamDir_;
    // The mount point lies inside this directory, so cleanupTestCase has to unmount before the
    // destructor removes the tree.
    QTemporaryDir imageDir_;
    // Set only once mounting has succeeded; while it is empty, cleanupTestCase has nothing to
    // unmount.
    QString mountPoint_;
    QString imageProblem_; // why no image could be used, or empty
};

void TestFatAttributes::makeFixture(const QString& directory, bool setAttributes) {
    for (const auto& [name, attributes] : fixtureAttributes) {
        const QString path = directory + "/" + name;
        if (attributes & faDirectory)
            fixture::MakeDirectory(path);
        else
            fixture::MakeFile(path, name.toUtf8());
        // Off for the seam directory, where the bits exist only in seamAttributes. On failure
        // QVERIFY2 returns from this helper, so the remaining entries are not made.
        if (setAttributes)
            QVERIFY2(SetFatAttributes(path, attributes),
                     qPrintable("cannot set attributes of " + name));
        seamAttributes.insert(name.toUtf8(), attributes);
    }
}

// Returns an empty string once the image is mounted, otherwise the reason, which onVfatImage shows
// when it skips.
QString TestFatAttributes::mountVfatImage() {
    if (::geteuid() != 0)
        return "mounting an image needs root";
    if (!imageDir_.isValid())
        return "no temporary directory for the image";
    const QString image = imageDir_.filePath("fat.img");
    QFile file(image);
    // mkfs.vfat takes the size of the file system from the file, so the file gets its 4 MiB
    // beforehand.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(4 * 1024 * 1024))
        return "cannot make the image file";
    file.close();
    if (QString problem = RunTool("mkfs.vfat", {"-n", "NAMOREXTEST", image}); !problem.isEmpty())
        return problem;
    const QString mountPoint = imageDir_.filePath("mnt");
    fixture::MakeDirectory(mountPoint);
    // Being root does not guarantee this step: a container, for one, may forbid mounting or have
    // no loop device. That too is reported as a reason to skip.
    if (QString problem = RunTool("mount", {"-t", "vfat", "-o", "loop", image, mountPoint});
        !problem.isEmpty())
        return "cannot mount a vfat image here (" + problem + ")";
    mountPoint_ = mountPoint;
    return {};
}

void TestFatAttributes::initTestCase() {
    QVERIFY(seamDir_.isValid());
    makeFixture(seamDir_.path(), false);
    imageProblem_ = mountVfatImage();
    // Has to follow the mount; files made earlier would sit in the plain directory underneath and
    // be hidden by the image.
    if (imageProblem_.isEmpty())
        makeFixture(mountPoint_, true);
}

void TestFatAttributes::cleanupTestCase() {
    if (!mountPoint_.isEmpty())
        QCOMPARE(RunTool("umount", {mountPoint_}), QString());
}

// In these rows a hidden, system or archive bit that the mask lacks keeps an entry out, but a
// read-only bit does not: with faArchive alone, readonly.txt is listed and hidden archive.txt is
// not. Without withoutAttributes, entries that carry no bit drop out as well.
void TestFatAttributes::filters() {
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<bool>("withoutAttributes");
    QTest::addColumn<bool>("files");
    QTest::addColumn<bool>("directories");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("archive and no attributes (default)")
        << quint32(faArchive) << true << true << false
        << QStringList{".dot name.txt", "archive.txt", "plain.txt", "readonly archive.txt",
                       "readonly.txt"};
    QTest::newRow("hidden added") << quint32(faArchive | faHidden) << true << true << false
                                  << QStringList{".dot name.txt",      "archive.txt",
                                                 "hidden archive.txt", "hidden.txt",
                                                 "plain.txt",          "readonly archive.txt",
                                                 "readonly.txt"};
    QTest::newRow("system added") << quint32(faArchive | faSysFile) << true << true << false
                                  << QStringList{".dot name.txt", "archive.txt",
                                                 "plain.txt",     "readonly archive.txt",
                                                 "readonly.txt",  "system archive.txt",
                                                 "system.txt"};
    QTest::newRow("without archive, read-only too")
        << quint32(faReadOnly) << true << true << false << QStringList{"plain.txt", "readonly.txt"};
    QTest::newRow("only entries with attributes")
        << quint32(faArchive | faReadOnly) << false << true << false
        << QStringList{".dot name.txt", "archive.txt", "readonly archive.txt", "readonly.txt"};
    // readonly archive.txt stays out because its archive bit is not in the mask.
    QTest::newRow("read-only only, attributes needed")
        << quint32(faReadOnly) << false << true << false << QStringList{"readonly.txt"};
    // All twelve fixture entries appear, with folders sorted among the files rather than ahead of
    // them.
    QTest::newRow("every bit, files and folders")
        << quint32(faReadOnly | faHidden | faSysFile | faArchive) << true << true << true
        << QStringList{".dot name.txt", "archive folder",     "archive.txt",
                       "folder",        "hidden archive.txt", "hidden folder",
                       "hidden.txt",    "plain.txt",          "readonly archive.txt",
                       "readonly.txt",  "system archive.txt", "system.txt"};
    // The directory bit does not count as an attribute, so folder is left out here.
    QTest::newRow("folders with attributes")
        << quint32(faArchive) << false << false << true << QStringList{"archive folder"};
    QTest::newRow("folders without archive")
        << quint32(faHidden) << true << false << true << QStringList{"folder", "hidden folder"};
}

// QFETCH reads the current data row, so this may be called only from tests whose data comes from
// filters().
QStringList TestFatAttributes::list(const QString& directory) const {
    QFETCH(quint32, mask);
    QFETCH(bool, withoutAttributes);
    QFETCH(bool, files);
    QFETCH(bool, directories);
    TListOptions options;
    options.attributeMask = mask;
    options.withoutAttributes = withoutAttributes;
    options.showFiles = files;
    options.showDirectories = directories;
    return ListDirectoryNames(directory + "/*", options);
}

void TestFatAttributes::throughSeam() {
    QFETCH(QStringList, names);
    // Both replacements are needed: one makes the directory pass for vfat, the other supplies the
    // bits that are then asked for.
    ScopedSystemCalls guard;
    guard.calls().fstatfs = FatFileSystem;
    guard.calls().getFatAttributes = FatAttributesByName;
    QCOMPARE(list(seamDir_.path()), names);
}

void TestFatAttributes::onVfatImage() {
    if (!imageProblem_.isEmpty())
        QSKIP(qPrintable("no real vfat image: " + imageProblem_));
    QFETCH(QStringList, names);
    QCOMPARE(list(mountPoint_), names);
}

// The two files contradict each other on purpose: locked.txt has no write permission but only the
// archive bit, marked.txt is writable but has the read-only bit. If permissions counted,
// locked.txt would be listed instead.
void TestFatAttributes::ownerWriteBitDoesNotCount() {
    // On vfat the DOS read-only bit decides, not the mode bits the kernel makes up.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    fixture::MakeFile(dir.filePath("locked.txt"));
    fixture::MakeFile(dir.filePath("marked.txt"));
    fixture::SetReadOnly(dir.filePath("locked.txt"), true);
    // Neither name occurs in the fixture, so the entries added here do not disturb the
    // table-driven rows.
    seamAttributes.insert("locked.txt", faArchive);
    seamAttributes.insert("marked.txt", faReadOnly);
    ScopedSystemCalls guard;
    guard.calls().fstatfs = FatFileSystem;
    guard.calls().getFatAttributes = FatAttributesByName;
    TListOptions options;
    options.attributeMask = faReadOnly;
    options.withoutAttributes = false;
    QCOMPARE(ListDirectoryNames(dir.path() + "/*", options), QStringList{"marked.txt"});
    fixture::SetReadOnly(dir.filePath("locked.txt"), false);
}

QTEST_GUILESS_MAIN(TestFatAttributes)
#include "tst_fatattributes.moc"
