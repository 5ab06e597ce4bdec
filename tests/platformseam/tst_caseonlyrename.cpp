// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filerename.h"
#include "platform/systemcalls.h"
#include "platformseam/scriptedcalls.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

using scripted::Real;

// A change of letter case alone on a case-insensitive file system goes through a
// temporary name; the seam plays that file system on a case-sensitive one.
class TestCaseOnlyRename : public QObject {
    Q_OBJECT
private slots:
    void init();
    void steps_data();
    void steps();
    void differentFilesAreNotRenamedInPlace();
    void workingSetRenamesInPlace();
    void workingSetFollowsAStrandedFile();

private:
    QString path(const QString& name) const { return root_->filePath(name); }
    std::unique_ptr<QTemporaryDir> root_;
};

void TestCaseOnlyRename::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    fixture::MakeFile(path("case.txt"), "C");
}

void TestCaseOnlyRename::steps_data() {
    QTest::addColumn<QList<int>>("script"); // renameat2 outcomes after the first EEXIST
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("nameOnDisk"); // "temporary" for the temporary name
    QTest::addColumn<bool>("stranded");

    QTest::newRow("both steps succeed") << QList<int>{Real, Real} << 0 << "CASE.txt" << false;
    // The temporary name is recorded before it is used: a taken one is not swapped for another.
    QTest::newRow("temporary name taken") << QList<int>{EEXIST} << EEXIST << "case.txt" << false;
    QTest::newRow("first step fails") << QList<int>{EACCES} << EACCES << "case.txt" << false;
    QTest::newRow("second step fails, file put back")
        << QList<int>{Real, EIO, Real} << EIO << "case.txt" << false;
    QTest::newRow("second step and putting back fail")
        << QList<int>{Real, EIO, EIO} << EIO << "temporary" << true;
}

void TestCaseOnlyRename::steps() {
    QFETCH(QList<int>, script);
    QFETCH(int, result);
    QFETCH(QString, nameOnDisk);
    QFETCH(bool, stranded);

    platform::ScopedSystemCalls guard;
    scripted::InstallCaseBlind(guard, std::vector<int>(script.begin(), script.end()));
    std::string strandedPath = "left over from an earlier call";
    QCOMPARE(platform::RenameNoReplace(path("case.txt").toStdString(),
                                       path("CASE.txt").toStdString(), &strandedPath),
             result);

    const QStringList entries = fixture::EntriesOf(root_->path());
    QCOMPARE(entries.size(), 1); // one file, never two names, never none
    if (nameOnDisk == "temporary") {
        // The file sits under the temporary name of the last two calls, and the caller is told so.
        const std::string temporary = scripted::renameCalls.back().first; // relative to the folder
        QCOMPARE(entries.first(), QString::fromStdString(temporary));
        QVERIFY(entries.first().startsWith(".namorex-")); // hidden
        QVERIFY(entries.first().endsWith(".txt"));
        QCOMPARE(strandedPath, path(QString::fromStdString(temporary)).toStdString());
    } else {
        QCOMPARE(entries.first(), nameOnDisk);
    }
    QCOMPARE(!strandedPath.empty(), stranded);
    QCOMPARE(fixture::ReadFile(path(entries.first())), QByteArray("C"));
    // The second step always starts from the name the first step gave.
    for (std::size_t i = 1; i + 1 < scripted::renameCalls.size(); ++i)
        if (scripted::renameScript[i] == Real && scripted::renameCalls[i].second != "CASE.txt")
            QCOMPARE(scripted::renameCalls[i + 1].first, scripted::renameCalls[i].second);
}

void TestCaseOnlyRename::differentFilesAreNotRenamedInPlace() {
    // EEXIST from a different file: nothing is moved, and the caller hears EEXIST.
    fixture::MakeFile(path("other.txt"), "O");
    platform::ScopedSystemCalls guard;
    scripted::InstallCaseBlind(guard, {});
    QCOMPARE(
        platform::RenameNoReplace(path("case.txt").toStdString(), path("other.txt").toStdString()),
        EEXIST);
    QCOMPARE(scripted::renameCalls.size(), std::size_t(1));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"case.txt", "other.txt"}));
}

void TestCaseOnlyRename::workingSetRenamesInPlace() {
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    set.SelectFiles(options);
    platform::ScopedSystemCalls guard;
    scripted::InstallCaseBlind(guard, {Real, Real});
    const TRenameSummary summary = set.Rename("CASE\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Renamed);
    QCOMPARE(set.currentNames(), QStringList{"CASE.txt"});
    QCOMPARE(fixture::EntriesOf(root_->path()), QStringList{"CASE.txt"});
}

void TestCaseOnlyRename::workingSetFollowsAStrandedFile() {
    fixture::MakeFile(path("other.txt"), "O");
    TWorkingSet set;
    TSelectOptions options;
    options.directory = root_->path();
    set.SelectFiles(options);
    QCOMPARE(set.currentNames(), (QStringList{"case.txt", "other.txt"}));

    QString temporary;
    {
        platform::ScopedSystemCalls guard;
        scripted::InstallCaseBlind(guard, {Real, EIO, EIO});
        const TRenameSummary summary = set.Rename("CASE\r\nrenamed\r\n");
        temporary = QString::fromStdString(scripted::renameCalls[1].second);
        QCOMPARE(summary.kind, TRenameSummary::Problems);
        const QString strandedName = temporary.mid(temporary.lastIndexOf('/') + 1);
        QCOMPARE(summary.problems,
                 QStringList{"Failed renaming " + path("case.txt") + " to CASE.txt: " +
                             "the disk could not be read or written (was it removed?)" +
                             "; it is now named " + strandedName});
    }
    const QString temporaryName = temporary.mid(temporary.lastIndexOf('/') + 1);
    QVERIFY(temporaryName.startsWith(".namorex-")); // hidden
    QVERIFY(temporaryName.endsWith(".txt"));
    // The current names are the names on disk: the other file was renamed as asked.
    QCOMPARE(set.currentNames(), (QStringList{temporaryName, "renamed.txt"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{temporaryName, "renamed.txt"}));

    // The next run starts from where the file is, and gets it to its new name.
    const TRenameSummary again = set.Rename("CASE\r\nrenamed\r\n");
    QCOMPARE(again.kind, TRenameSummary::Renamed);
    QCOMPARE(set.currentNames(), (QStringList{"CASE.txt", "renamed.txt"}));
    QCOMPARE(fixture::EntriesOf(root_->path()), (QStringList{"CASE.txt", "renamed.txt"}));
    QCOMPARE(fixture::ReadFile(path("CASE.txt")), QByteArray("C"));
}

QTEST_GUILESS_MAIN(TestCaseOnlyRename)
#include "tst_caseonlyrename.moc"
