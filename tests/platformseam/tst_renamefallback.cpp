#include "platform/filerename.h"
#include "platform/systemcalls.h"
#include "platformseam/scriptedcalls.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <unistd.h>

// Renaming where the file system lacks RENAME_NOREPLACE (hard link, then unlink),
// and where the directory refuses every change; the seam plays those file systems.
namespace {

std::string intruderPath; // made just before the link call
int linkCalls = 0;
int LinkAfterIntruder(const char* oldPath, const char* newPath)
{
    ++linkCalls;
    fixture::MakeFile(QString::fromStdString(intruderPath), "intruder");
    return platform::PosixSystemCalls().link(oldPath, newPath);
}

int CountingLink(const char* oldPath, const char* newPath)
{
    ++linkCalls;
    return platform::PosixSystemCalls().link(oldPath, newPath);
}

int linkErrno = 0;
int FailingLink(const char*, const char*)
{
    ++linkCalls;
    errno = linkErrno;
    return -1;
}

std::string undeletable; // unlink refuses this path, and only this
int SelectiveUnlink(const char* path)
{
    if (path == undeletable) {
        errno = EACCES;
        return -1;
    }
    return platform::PosixSystemCalls().unlink(path);
}

int LstatFails(const char*, struct stat*)
{
    errno = EIO;
    return -1;
}

} // namespace

class TestRenameFallback : public QObject {
    Q_OBJECT
private slots:
    void init();
    void renamesFileByLink_data();
    void renamesFileByLink();
    void refusesDirectory();
    void movesLinkToDirectory();
    void neverOverwrites();
    void leavesTargetThatAppearsMeanwhile();
    void sourceThatCannotBeRemovedKeepsOneName();
    void sourceThatCannotBeExaminedIsLeft();
    void otherErrorsAreNotRetried_data();
    void otherErrorsAreNotRetried();
    void workingSetRenamesFilesAndReportsDirectories();
    void refusingDirectoryTouchesNothing_data();
    void refusingDirectoryTouchesNothing();

private:
    QString path(const QString& name) const { return root_->filePath(name); }
    int rename(const QString& from, const QString& to) const
    {
        return platform::RenameNoReplace(path(from).toStdString(), path(to).toStdString());
    }
    void withoutNoReplace(platform::ScopedSystemCalls& guard, int error = EINVAL)
    {
        scripted::noReplaceErrno = error;
        guard.calls().renameat2 = scripted::RenameWithoutNoReplace;
        guard.calls().link = CountingLink;
    }
    std::unique_ptr<QTemporaryDir> root_;
};

void TestRenameFallback::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    scripted::renameCalls.clear();
    linkCalls = 0;
    fixture::MakeFile(path("a.txt"), "A");
}

void TestRenameFallback::renamesFileByLink_data()
{
    QTest::addColumn<int>("renameError");
    QTest::newRow("flag not supported") << EINVAL;
    QTest::newRow("call not implemented") << ENOSYS;
}

void TestRenameFallback::renamesFileByLink()
{
    QFETCH(int, renameError);
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard, renameError);
    QCOMPARE(rename("a.txt", "b.txt"), 0);
    QCOMPARE(linkCalls, 1);
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"b.txt"});
    QCOMPARE(fixture::ReadFile(path("b.txt")), QByteArray("A"));
}

void TestRenameFallback::refusesDirectory()
{
    fixture::MakeDirectory(path("folder"));
    fixture::MakeFile(path("folder/inner"), "I");
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    QCOMPARE(rename("folder", "moved"), EINVAL);
    QCOMPARE(linkCalls, 0);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "folder"}));
    QCOMPARE(fixture::ReadFile(path("folder/inner")), QByteArray("I"));
}

void TestRenameFallback::movesLinkToDirectory()
{
    // A link is not a directory: the fallback moves the link and leaves the folder alone.
    fixture::MakeDirectory(path("folder"));
    QCOMPARE(::symlink("folder", path("link").toStdString().c_str()), 0);
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    QCOMPARE(rename("link", "moved"), 0);
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "folder", "moved"}));
    char target[64] = {};
    QCOMPARE(::readlink(path("moved").toStdString().c_str(), target, sizeof target - 1), ssize_t(6));
    QCOMPARE(QByteArray(target), QByteArray("folder"));
    QVERIFY(QFileInfo(path("folder")).isDir() && !QFileInfo(path("folder")).isSymLink());
}

void TestRenameFallback::neverOverwrites()
{
    fixture::MakeFile(path("b.txt"), "B");
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    QCOMPARE(rename("a.txt", "b.txt"), EEXIST);
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("b.txt")), QByteArray("B"));
}

void TestRenameFallback::leavesTargetThatAppearsMeanwhile()
{
    intruderPath = path("b.txt").toStdString();
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    guard.calls().link = LinkAfterIntruder;
    QCOMPARE(rename("a.txt", "b.txt"), EEXIST);
    QCOMPARE(linkCalls, 1);
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("b.txt")), QByteArray("intruder"));
}

void TestRenameFallback::sourceThatCannotBeRemovedKeepsOneName()
{
    // The new link is taken away again, so the file is not left under two names.
    undeletable = path("a.txt").toStdString();
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    guard.calls().unlink = SelectiveUnlink;
    QCOMPARE(rename("a.txt", "b.txt"), EACCES);
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"a.txt"});
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
}

void TestRenameFallback::sourceThatCannotBeExaminedIsLeft()
{
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    guard.calls().lstat = LstatFails;
    QCOMPARE(rename("a.txt", "b.txt"), EIO);
    QCOMPARE(linkCalls, 0);
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"a.txt"});
}

void TestRenameFallback::otherErrorsAreNotRetried_data()
{
    QTest::addColumn<int>("renameError");
    QTest::newRow("permission") << EACCES;
    QTest::newRow("operation not permitted") << EPERM;
    QTest::newRow("read-only file system") << EROFS;
    QTest::newRow("other device") << EXDEV;
    QTest::newRow("name too long") << ENAMETOOLONG;
}

void TestRenameFallback::otherErrorsAreNotRetried()
{
    QFETCH(int, renameError);
    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard, renameError);
    QCOMPARE(rename("a.txt", "b.txt"), renameError);
    QCOMPARE(linkCalls, 0);
    QCOMPARE(scripted::renameCalls.size(), std::size_t(1));
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"a.txt"});
}

void TestRenameFallback::workingSetRenamesFilesAndReportsDirectories()
{
    fixture::MakeFile(path("c.txt"), "C");
    fixture::MakeDirectory(path("folder"));
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    options.showDirectories = true;
    options.removeExtensions = false;
    set.SelectFiles(options);
    QCOMPARE(set.currentNames(), (QStringList{"a.txt", "c.txt", "folder"}));

    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard);
    const TRenameSummary summary = set.Rename("x.txt\r\ny.txt\r\nrenamed folder\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems,
             QStringList{"Failed renaming " + path("folder") + " to renamed folder: " +
                         QString::fromLocal8Bit(std::strerror(EINVAL))});
    QCOMPARE(set.currentNames(), (QStringList{"x.txt", "y.txt", "folder"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"folder", "x.txt", "y.txt"}));
    QCOMPARE(fixture::ReadFile(path("x.txt")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("y.txt")), QByteArray("C"));
}

void TestRenameFallback::refusingDirectoryTouchesNothing_data()
{
    QTest::addColumn<int>("renameError");
    QTest::addColumn<int>("linkError"); // 0: the fallback is not reached
    QTest::addColumn<QString>("reason");
    const QString denied = "permission denied";
    const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
    QTest::newRow("immutable directory") << EPERM << 0 << denied;
    QTest::newRow("directory without write permission") << EACCES << 0 << denied;
    QTest::newRow("read-only file system") << EROFS << 0 << readOnly;
    QTest::newRow("immutable, without RENAME_NOREPLACE") << EINVAL << EPERM << denied;
    QTest::newRow("read-only, without RENAME_NOREPLACE") << EINVAL << EROFS << readOnly;
}

void TestRenameFallback::refusingDirectoryTouchesNothing()
{
    QFETCH(int, renameError);
    QFETCH(int, linkError);
    QFETCH(QString, reason);
    fixture::MakeFile(path("b.txt"), "B");
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    set.SelectFiles(options);

    platform::ScopedSystemCalls guard;
    withoutNoReplace(guard, renameError);
    linkErrno = linkError;
    guard.calls().link = FailingLink;
    const TRenameSummary summary = set.Rename("one\r\ntwo\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems, (QStringList{"Failed renaming " + path("a.txt") + " to one.txt: " + reason,
                                            "Failed renaming " + path("b.txt") + " to two.txt: " + reason}));
    QCOMPARE(linkCalls, linkError ? 2 : 0);
    QCOMPARE(set.currentNames(), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(fixture::ReadFile(path("a.txt")), QByteArray("A"));
}

QTEST_GUILESS_MAIN(TestRenameFallback)
#include "tst_renamefallback.moc"
