// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "support/restrictions.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Rename when the disk changed since the listing, or refuses a change: every
// failure is reported as a problem line, nothing is lost or overwritten, and
// the current names stay in step with the disk.
class TestRenameFaults : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot before every test function and again before each row of a
    // data-driven one, so no case sees files or names left by another.
    void init();
    void listedFileRemoved();
    void listedFileReplacedByDirectory();
    void listedDirectoryGone_data();
    void listedDirectoryGone();
    void immutableFileIsRefused();
    void immutableDirectoryRefusesAll();
    void readOnlyDirectoryRefusesAll();
    void nameTooLong_data();
    void nameTooLong();
    void racesNeverOverwrite();

private:
    // The listed directory is a child of the temporary root, not the root itself, so a case can
    // remove, move or replace it and still look at the root afterwards.
    QString Dir() const { return root_->path() + "/d"; }
    QString Path(const QString& name) const { return Dir() + "/" + name; }
    // The old name appears with its full path and the new one bare, as in "Failed renaming
    // <root>/d/b.txt to y.txt: the file is gone".
    QString Failed(const QString& from, const QString& to, const QString& why) const {
        return "Failed renaming " + Path(from) + " to " + to + ": " + why;
    }
    void Select();
    // The entries of the temporary root and of the listed directory with their
    // contents, "name=content", directories as "name/".
    QStringList Disk(const QString& directory) const;

    std::unique_ptr<QTemporaryDir> root_;
    // Carries the listing from Select() into Rename() and from one Rename() to the next; the
    // repeated rename in listedFileRemoved depends on that.
    TWorkingSet set_;
};

// One test object serves all cases, so both members are replaced here; assigning root_ destroys
// the previous QTemporaryDir, which deletes its tree. Each file holds a different letter, so a
// mix-up of files shows in Disk() even when the names look right.
void TestRenameFaults::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    set_ = TWorkingSet();
    fixture::MakeDirectory(Dir());
    fixture::MakeFile(Path("a.txt"), "A");
    fixture::MakeFile(Path("b.txt"), "B");
    fixture::MakeFile(Path("c.txt"), "C");
}

void TestRenameFaults::Select() {
    TSelectOptions options;
    options.directory = Dir();
    set_.SelectFiles(options);
    QCOMPARE(set_.currentNames(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// Looks one level deep only: a directory shows as "name/" and its contents need a call of their
// own. Entries keep the order of fixture::EntriesOf, and the expected lists are compared in that
// order.
QStringList TestRenameFaults::Disk(const QString& directory) const {
    QStringList entries;
    for (const QString& name : fixture::EntriesOf(directory)) {
        const QString path = directory + "/" + name;
        if (QFileInfo(path).isDir())
            entries << name + "/";
        else
            entries << name + "=" + QString::fromUtf8(fixture::ReadFile(path));
    }
    return entries;
}

void TestRenameFaults::listedFileRemoved() {
    Select();
    QVERIFY(QFile::remove(Path("b.txt")));
    // Lines pair with listed files by position, and the extension is kept: "x" is for a.txt and
    // gives x.txt.
    const TRenameSummary summary = set_.Rename("x\r\ny\r\nz\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems, QStringList{Failed("b.txt", "y.txt", "the file is gone")});
    QCOMPARE(Disk(Dir()), (QStringList{"x.txt=A", "z.txt=C"}));
    // The gone file keeps its old name and its place in the list, so three lines still match three
    // entries in the next Rename.
    QCOMPARE(set_.currentNames(), (QStringList{"x.txt", "b.txt", "z.txt"}));

    // A new file under the old name is another file: Rename leaves it alone.
    fixture::MakeFile(Path("b.txt"), "B again");
    // x.txt and z.txt already have the names asked for, so only the second line still has work to
    // do and only one problem can come back.
    const TRenameSummary again = set_.Rename("x\r\ny\r\nz\r\n");
    QCOMPARE(again.problems,
             QStringList{
                 Failed("b.txt", "y.txt", "another file has that name now; it was left as it is")});
    QCOMPARE(Disk(Dir()), (QStringList{"b.txt=B again", "x.txt=A", "z.txt=C"}));
}

// An entry that took the listed file's place is not the listed file: a
// directory there is left as it is, with everything in it.
void TestRenameFaults::listedFileReplacedByDirectory() {
    Select();
    QVERIFY(QFile::remove(Path("b.txt")));
    fixture::MakeDirectory(Path("b.txt"));
    fixture::MakeFile(Path("b.txt/inner"), "I");
    const TRenameSummary summary = set_.Rename("x\r\ny\r\nz\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(Disk(Dir()), (QStringList{"b.txt/", "x.txt=A", "z.txt=C"}));
    QCOMPARE(Disk(Path("b.txt")), QStringList{"inner=I"});
    QCOMPARE(set_.currentNames(), (QStringList{"x.txt", "b.txt", "z.txt"}));
}

void TestRenameFaults::listedDirectoryGone_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("removed") << 0;
    QTest::newRow("renamed") << 1;
    QTest::newRow("renamed, an empty one in its place") << 2;
}

void TestRenameFaults::listedDirectoryGone() {
    QFETCH(int, how);
    Select();
    // Beside the listed directory, within the same root: the move stays on one file system, as
    // std::rename needs, and shows up in Disk() of the root.
    const QString moved = root_->path() + "/moved";
    if (how == 0)
        QVERIFY(QDir(Dir()).removeRecursively());
    else
        QCOMPARE(std::rename(Dir().toLocal8Bit().constData(), moved.toLocal8Bit().constData()), 0);
    // The old path exists again here, but without the listed files in it, so the outcome must
    // match the other two rows.
    if (how == 2)
        fixture::MakeDirectory(Dir());

    const TRenameSummary summary = set_.Rename("x\r\ny\r\nz\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    const QString gone = "the file is gone";
    QCOMPARE(summary.problems,
             (QStringList{Failed("a.txt", "x.txt", gone), Failed("b.txt", "y.txt", gone),
                          Failed("c.txt", "z.txt", gone)}));
    QCOMPARE(summary.message, "Errors occurred:\r\r" + JoinTextLines(summary.problems));
    QCOMPARE(set_.currentNames(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    // Nothing was created anywhere; the moved directory holds everything.
    if (how == 2)
        QCOMPARE(Disk(Dir()), QStringList());
    // Indexed by how: nothing is left after removal, only "moved/" after the move, and "d/" as
    // well where the test made a new one. A "d/" in the first two rows would mean that Rename had
    // created the directory again.
    const QStringList expected[] = {{}, {"moved/"}, {"d/", "moved/"}};
    QCOMPARE(Disk(root_->path()), expected[how]);
    if (how != 0)
        QCOMPARE(Disk(moved), (QStringList{"a.txt=A", "b.txt=B", "c.txt=C"}));
}

void TestRenameFaults::immutableFileIsRefused() {
    Select();
    fixture::ImmutableGuard guard;
    QString why;
    // Not every file system or user can set the flag; the case is then skipped with the reason
    // rather than failed.
    if (!guard.Set(Path("b.txt"), &why))
        QSKIP(qPrintable("no immutable files here (" + why + ")"));
    const TRenameSummary summary = set_.Rename("x\r\ny\r\nz\r\n");
    QCOMPARE(summary.problems,
             QStringList{Failed("b.txt", "y.txt",
                                "the file, its folder or the disk does not allow this rename")});
    QCOMPARE(Disk(Dir()), (QStringList{"b.txt=B", "x.txt=A", "z.txt=C"}));
    QCOMPARE(set_.currentNames(), (QStringList{"x.txt", "b.txt", "z.txt"}));
}

void TestRenameFaults::immutableDirectoryRefusesAll() {
    Select();
    fixture::ImmutableGuard guard;
    QString why;
    if (!guard.Set(Dir(), &why))
        QSKIP(qPrintable("no immutable directories here (" + why + ")"));
    // The second line asks for the name b.txt already has, so no change is tried and only two
    // problems are expected, not three.
    const TRenameSummary summary = set_.Rename("x\r\nb\r\nz\r\n");
    const QString notAllowed = "the file, its folder or the disk does not allow this rename";
    QCOMPARE(summary.problems, (QStringList{Failed("a.txt", "x.txt", notAllowed),
                                            Failed("c.txt", "z.txt", notAllowed)}));
    QCOMPARE(Disk(Dir()), (QStringList{"a.txt=A", "b.txt=B", "c.txt=C"}));
    QCOMPARE(set_.currentNames(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// Permission bits stop root from nothing, so as root the rename runs in a
// child process that has given up root's rights.
void TestRenameFaults::readOnlyDirectoryRefusesAll() {
    Select();
    // QTemporaryDir gives access to its owner alone; without these bits another user could not get
    // through the root to the listed directory.
    QVERIFY(QFile::setPermissions(root_->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    fixture::GiveToNobody(Dir());
    // Nobody gets the write bit, not even the owner, so the refusal does not depend on who owns
    // the directory.
    QVERIFY(QFile::setPermissions(Dir(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::ExeOther));
    QString why;
    // What a child process changes in its copy of set_ is not seen here, so problems and current
    // names both travel back in the answer, joined by a '|' that none of them contains.
    const std::optional<QByteArray> answer = fixture::RunUnprivileged(
        [this] {
            const TRenameSummary summary = set_.Rename("x\r\ny\r\nc\r\n");
            return (summary.problems + set_.currentNames()).join(u'|').toUtf8();
        },
        &why);
    // Comes before the skip and the comparisons, which may leave the function: without write
    // permission the entries could not be deleted during cleanup.
    QVERIFY(QFile::setPermissions(Dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (!answer)
        QSKIP(qPrintable("cannot run without root's rights here (" + why + ")"));
    QCOMPARE(
        QString::fromUtf8(*answer).split(u'|'),
        (QStringList{Failed("a.txt", "x.txt", "permission denied"),
                     Failed("b.txt", "y.txt", "permission denied"), "a.txt", "b.txt", "c.txt"}));
    QCOMPARE(Disk(Dir()), (QStringList{"a.txt=A", "b.txt=B", "c.txt=C"}));
}

// The limit counts bytes, not characters: 128 letters of two bytes in UTF-8 make 256 and are
// refused, while 255 plain letters fit.
void TestRenameFaults::nameTooLong_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("255 bytes") << QString(255, u'n') << true;
    QTest::newRow("256 bytes") << QString(256, u'n') << false;
    QTest::newRow("128 two-byte letters") << QString(128, u'ä') << false;
    QTest::newRow("a megabyte") << QString(1 << 20, u'n') << false;
}

void TestRenameFaults::nameTooLong() {
    QFETCH(QString, name);
    QFETCH(bool, fits);
    TSelectOptions options;
    options.directory = Dir();
    // With extensions left in the lines, each line is the whole name. Otherwise ".txt" would be
    // added and the 255-byte row would come to 259.
    options.removeExtensions = false;
    set_.SelectFiles(options);
    const TRenameSummary summary = set_.Rename("a.txt\r\n" + name + "\r\nc.txt\r\n");
    if (fits) {
        QCOMPARE(summary.kind, TRenameSummary::Renamed);
        QCOMPARE(fixture::ReadFile(Path(name)), QByteArray("B"));
        QCOMPARE(set_.currentNames()[1], name);
    } else {
        QCOMPARE(summary.problems, QStringList{Failed("b.txt", name, "the name is too long")});
        QCOMPARE(Disk(Dir()), (QStringList{"a.txt=A", "b.txt=B", "c.txt=C"}));
        QCOMPARE(set_.currentNames(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    }
}

// While Rename runs, another process creates files under the new names and
// moves listed files away. Whoever comes first wins; nothing is overwritten,
// and exactly the entries that did not reach their new names are reported.
void TestRenameFaults::racesNeverOverwrite() {
    constexpr int kCount = 3000;
    QVERIFY(QDir(Dir()).removeRecursively());
    fixture::MakeDirectory(Dir());
    // The content records where a file came from: f12 holds "F12" wherever it ends up, while a
    // file made by the racing thread holds "R12".
    for (int i = 0; i < kCount; ++i)
        fixture::MakeFile(Path(QStringLiteral("f%1").arg(i)), "F" + QByteArray::number(i));
    TSelectOptions options;
    options.directory = Dir();
    // The order does not matter, because everything below goes by the index in before.
    options.sortOn = false;
    set_.SelectFiles(options);
    const QStringList before = set_.currentNames();
    QStringList lines; // f<i> becomes g<i>
    for (const QString& name : before)
        lines << "g" + name.mid(1);

    const std::string dir = Dir().toStdString();
    std::atomic<bool> running{true};
    // Written by the racing thread alone and read here only after join(), so it needs no lock.
    QSet<QString> created; // the new names the other process took first
    // The thread uses locals by reference and must be joined before they go. No check that could
    // return early stands between here and join(): destroying a joinable thread ends the program.
    std::thread racer([&] {
        // Walks the same order as Rename; every third entry is contested both ways.
        for (int pass = 0; running; ++pass)
            for (int k = 0; k < before.size() && running; ++k) {
                // Pass 0 takes entries 0, 3, 6 and so on, pass 1 takes 1, 4, 7; three full passes
                // touch every entry.
                if (k % 3 != pass % 3)
                    continue;
                const std::string i = before[k].mid(1).toStdString();
                // Odd entries get their new name taken, even ones are moved from f<i> to h<i>.
                // O_EXCL makes open fail if the name exists, so a valid descriptor proves that
                // this thread made the file. A failed move is ignored, since Rename may have been
                // there first.
                if (k % 2) {
                    const int fd =
                        ::open((dir + "/g" + i).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                    if (fd >= 0) {
                        created.insert("g" + QString::fromStdString(i));
                        const std::string content = "R" + i;
                        if (::write(fd, content.data(), content.size()) < 0)
                            std::abort();
                        ::close(fd);
                    }
                } else {
                    ::renameat2(AT_FDCWD, (dir + "/f" + i).c_str(), AT_FDCWD,
                                (dir + "/h" + i).c_str(), RENAME_NOREPLACE);
                }
            }
    });
    const TRenameSummary summary = set_.Rename(JoinTextLines(lines));
    // Must precede join(), as the thread loops until the flag is cleared.
    running = false;
    racer.join();

    // Each problem line without its reason: the file was gone, or the name taken.
    QSet<QString> problems;
    for (const QString& problem : summary.problems) {
        QVERIFY2(problem.endsWith(": the file is gone") ||
                     problem.endsWith(": a file with that name already exists"),
                 qPrintable(problem));
        problems.insert(problem.left(problem.lastIndexOf(": ")));
    }
    // The set drops duplicates, so equal sizes mean that no entry was reported twice.
    QCOMPARE(problems.size(), summary.problems.size());
    qsizetype files = 0;
    for (int k = 0; k < before.size(); ++k) {
        const QString i = before[k].mid(1);
        const QByteArray mine = "F" + i.toUtf8();
        const QString target = "g" + i;
        const bool reached = set_.currentNames()[k] == target;
        const bool reported =
            problems.contains("Failed renaming " + Path(before[k]) + " to " + target);
        // Exactly one must hold: both would be a success reported as a failure, neither a failure
        // kept silent.
        QVERIFY2(reached != reported, qPrintable(before[k]));
        if (reached) {
            QVERIFY2(!created.contains(target), qPrintable(target + " was overwritten"));
            QCOMPARE(fixture::ReadFile(Path(target)), mine);
            QVERIFY(!QFile::exists(Path(before[k])));
        } else {
            // Still where it was, or moved away by the other process.
            const bool home = QFile::exists(Path(before[k]));
            QCOMPARE(fixture::ReadFile(Path(home ? before[k] : "h" + i)), mine);
        }
        // A file the other process made under the new name is still its own.
        if (created.contains(target))
            QCOMPARE(fixture::ReadFile(Path(target)), "R" + i.toUtf8());
        // Each listed file counts once, whether now at f, g or h, plus one if the thread made a
        // file under the new name.
        files += 1 + created.contains(target);
    }
    // Fewer entries would mean a lost file, more a stray one left behind.
    QCOMPARE(fixture::EntriesOf(Dir()).size(), files);
    // Who wins depends on timing, so the counts are logged and not checked.
    qInfo("%lld of %d renames lost the race; %lld new names were taken first",
          qlonglong(problems.size()), kCount, qlonglong(created.size()));
}

QTEST_GUILESS_MAIN(TestRenameFaults)
#include "tst_renamefaults.moc"
