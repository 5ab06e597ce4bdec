// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamereason.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "support/restrictions.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

// Each failed rename says why, after "Failed renaming <old path> to <new name>".
class TestRenameReasons : public QObject {
    Q_OBJECT
private slots:
    void reasonFollowsFailedLine_data();
    void reasonFollowsFailedLine();
    void otherErrorsGiveSystemMessage_data();
    void otherErrorsGiveSystemMessage();
};

// Each row drives one rename of a.txt. The test compares the before column as plain text, so a
// word it does not know would run like an empty one.
void TestRenameReasons::reasonFollowsFailedLine_data() {
    QTest::addColumn<QString>("line");   // the new name of a.txt (full names shown)
    QTest::addColumn<QString>("before"); // what happens on disk after the listing
    QTest::addColumn<QString>("reason");
    QTest::newRow("exists") << "taken.txt"
                            << ""
                            << "a file with that name already exists";
    // The hidden file is absent from the listing that the test pins down, so this clash can be
    // found on disk but not among the listed names.
    QTest::newRow("hidden file exists") << ".hidden"
                                        << ""
                                        << "a file with that name already exists";
    // No b2.txt exists on disk at the start. The first line takes the name, so the reason must
    // speak of the lines and not of a file found there.
    QTest::newRow("another line") << "b2.txt"
                                  << ""
                                  << "another line gives the same name";
    // The folder sub exists, so a bare rename to sub/a.txt could succeed and move the file. The
    // refusal has to come from a check of the name.
    QTest::newRow("slash") << "sub/a.txt"
                           << ""
                           << "the name may not contain /";
    QTest::newRow("gone") << "x.txt"
                          << "remove"
                          << "the file is gone";
    QTest::newRow("replaced") << "x.txt"
                              << "replace"
                              << "another file has that name now; it was left as it is";
    // 256 letters are one more than the 255 bytes that common Linux file systems allow for a name.
    QTest::newRow("too long") << QString(256, u'n') << ""
                              << "the name is too long";
    QTest::newRow("permission") << "x.txt"
                                << "read-only"
                                << "permission denied";
}

void TestRenameReasons::reasonFollowsFailedLine() {
    QFETCH(QString, line);
    QFETCH(QString, before);
    QFETCH(QString, reason);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString dir = root.path() + "/d";
    fixture::MakeDirectory(dir);
    fixture::MakeDirectory(dir + "/sub");
    fixture::MakeFile(dir + "/a.txt", "A");
    fixture::MakeFile(dir + "/0.txt", "0");
    fixture::MakeFile(dir + "/taken.txt", "T");
    fixture::MakeFile(dir + "/.hidden", "H");
    TWorkingSet set;
    TSelectOptions options;
    options.directory = dir;
    options.removeExtensions = false;
    set.SelectFiles(options);
    // Lines are matched to files by position, so the order is pinned here: a.txt must be the
    // second line for the text below to fit.
    QCOMPARE(set.currentNames(), (QStringList{"0.txt", "a.txt", "taken.txt"}));

    // 0.txt comes first to the name "b2.txt" on the "another line" row.
    const QString first = line == "b2.txt" ? "b2.txt" : "0.txt";
    const QString text = JoinTextLines({first, line, "taken.txt"});
    const QString expected = "Failed renaming " + dir + "/a.txt to " + line + ": " + reason;
    QStringList problems;
    if (before == "remove" || before == "replace")
        QVERIFY(QFile::remove(dir + "/a.txt"));
    if (before == "replace")
        fixture::MakeFile(dir + "/a.txt", "another");
    if (before == "read-only") {
        // Permission bits stop root from nothing: run without root's rights.
        fixture::GiveToNobody(root.path());
        fixture::GiveToNobody(dir);
        // Read and search rights without write let files in the folder be found but not renamed.
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther));
        QString why;
        // The outcome comes back as one byte array, so the problems are joined with | here and
        // split again below.
        const std::optional<QByteArray> answer = fixture::RunUnprivileged(
            [&] { return set.Rename(text).problems.join(u'|').toUtf8(); }, &why);
        // Write permission returns before the skip, since QSKIP leaves the function and the
        // temporary folder must still be removable.
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (!answer)
            QSKIP(qPrintable("cannot run without root's rights here (" + why + ")"));
        problems = QString::fromUtf8(*answer).split(u'|');
        QCOMPARE(problems.first(), expected);
        // Leaves before the Rename below, which would run with the test's own rights on a folder
        // that is writable again.
        return;
    }
    problems = set.Rename(text).problems;
    // The whole list is compared, so the other two lines must cause no problem of their own. On
    // the "another line" row this means that 0.txt got its new name.
    QCOMPARE(problems, QStringList{expected});
    // Nothing was overwritten: a.txt stays where it was.
    if (before.isEmpty())
        QCOMPARE(fixture::ReadFile(dir + "/a.txt"), QByteArray("A"));
    // The file that took the name is never touched.
    if (before == "replace") {
        QCOMPARE(fixture::ReadFile(dir + "/a.txt"), QByteArray("another"));
        QVERIFY(!QFile::exists(dir + "/x.txt"));
    }
}

void TestRenameReasons::otherErrorsGiveSystemMessage_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected"); // empty: the system's message
    // What a disk answers is said in plain words, never as the system's code.
    QTest::newRow("read-only file system") << EROFS << "the disk is read-only";
    QTest::newRow("no space") << ENOSPC << "the disk is full";
    QTest::newRow("input/output") << EIO
                                  << "the disk could not be read or written (was it removed?)";
    QTest::newRow("invalid argument") << EINVAL << "the disk does not accept this name";
    QTest::newRow("not permitted")
        << EPERM << "the file, its folder or the disk does not allow this rename";
    QTest::newRow("access") << EACCES << "permission denied";
    QTest::newRow("other device") << EXDEV << "";
}

void TestRenameReasons::otherErrorsGiveSystemMessage() {
    QFETCH(int, error);
    QFETCH(QString, expected);
    // The system's text is asked for at run time, because its wording varies with platform and
    // locale.
    QCOMPARE(reason::ForError(error),
             expected.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : expected);
}

QTEST_GUILESS_MAIN(TestRenameReasons)
#include "tst_renamereasons.moc"
