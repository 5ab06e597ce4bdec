// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

// Symbolic links with real files: what they list as, and that renaming moves the link.
class TestSymbolicLinks : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row as well, so the renames of one test do not reach another.
    void init();
    void listsByWhatTheLinkReaches_data();
    void listsByWhatTheLinkReaches();
    void renamingMovesTheLinkOnly();

private:
    QString path(const QString& name) const { return root_->filePath(name); }
    // The target is stored as given and need not exist, which allows the dangling link. A relative
    // target is resolved from the link's directory, here root_. A failed QCOMPARE leaves only this
    // helper, though the test is still marked as failed.
    void makeLink(const QString& target, const QString& name) const {
        QCOMPARE(::symlink(target.toStdString().c_str(), path(name).toStdString().c_str()), 0);
    }
    // An empty result means that readlink failed, as it does for an entry that is not a link.
    QString linkTarget(const QString& name) const {
        char buffer[4096];
        const ssize_t length = ::readlink(path(name).toStdString().c_str(), buffer, sizeof buffer);
        // readlink does not end the text with a null character, so the length has to be passed on.
        return length < 0 ? QString() : QString::fromUtf8(buffer, length);
    }
    std::unique_ptr<QTemporaryDir> root_;
};

void TestSymbolicLinks::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    fixture::MakeDirectory(path("real folder"));
    fixture::MakeFile(path("real folder/inside.txt"), "inside");
    fixture::MakeFile(path("real file.txt"), "file");
    makeLink("real folder", "folder link");
    makeLink("real file.txt", "file link.txt");
    makeLink("nowhere", "dangling link");
}

void TestSymbolicLinks::listsByWhatTheLinkReaches_data() {
    QTest::addColumn<bool>("files");
    QTest::addColumn<bool>("directories");
    QTest::addColumn<QStringList>("names");
    // The dangling link reaches no directory and is listed among the files; "folder link" is
    // missing here because it leads to a folder.
    QTest::newRow("files") << true << false
                           << QStringList{"dangling link", "file link.txt", "real file.txt"};
    QTest::newRow("directories") << false << true << QStringList{"folder link", "real folder"};
    QTest::newRow("both") << true << true
                          << QStringList{"dangling link", "file link.txt", "folder link",
                                         "real file.txt", "real folder"};
}

void TestSymbolicLinks::listsByWhatTheLinkReaches() {
    QFETCH(bool, files);
    QFETCH(bool, directories);
    QFETCH(QStringList, names);
    TListOptions options;
    options.showFiles = files;
    options.showDirectories = directories;
    // Compares the order too, so the default listing must come sorted by name.
    QCOMPARE(ListDirectoryNames(root_->path() + "/*", options), names);
    // A sort key that needs stat must not lose the dangling link either.
    options.sortKey = skSize;
    QStringList bySize = ListDirectoryNames(root_->path() + "/*", options);
    // The order by size is not what is tested, so the names are sorted again and only their
    // presence counts.
    bySize.sort();
    QCOMPARE(bySize, names);
}

void TestSymbolicLinks::renamingMovesTheLinkOnly() {
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    options.showDirectories = true;
    options.removeExtensions = false;
    set.SelectFiles(options);
    QCOMPARE(set.currentNames(), (QStringList{"dangling link", "file link.txt", "folder link",
                                              "real file.txt", "real folder"}));

    // One line for each entry in the order checked above; the last two lines repeat the old names,
    // so only the three links are renamed.
    const TRenameSummary summary = set.Rename(
        "dangling moved\r\nfile moved.txt\r\nfolder moved\r\nreal file.txt\r\nreal folder\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(root_->path()),
             (QStringList{"dangling moved", "file moved.txt", "folder moved", "real file.txt",
                          "real folder"}));
    // The links keep pointing where they did; the targets keep their names and contents.
    QCOMPARE(linkTarget("dangling moved"), QString("nowhere"));
    QCOMPARE(linkTarget("file moved.txt"), QString("real file.txt"));
    // The text of the target must be unchanged, not merely lead to the same folder.
    QCOMPARE(linkTarget("folder moved"), QString("real folder"));
    QCOMPARE(linkTarget("real folder"), QString()); // still a real folder, not a link
    QCOMPARE(fixture::ReadFile(path("real file.txt")), QByteArray("file"));
    QCOMPARE(fixture::EntriesOf(path("real folder")), QStringList{"inside.txt"});
    // Reads through the renamed link: its relative target still resolves because the link stayed
    // in the same directory.
    QCOMPARE(fixture::ReadFile(path("folder moved/inside.txt")), QByteArray("inside"));
}

// Needs no display, as only files and names are tested.
QTEST_GUILESS_MAIN(TestSymbolicLinks)
#include "tst_symboliclinks.moc"
