// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>

// Select files, Revert and Rename over real files in a temporary directory.
class TestWorkingSet : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row, so no test sees
    // files or a listing left by another. A slot ending in _data supplies the rows for the slot of
    // the same name without that ending.
    void init();
    void selectFillsTheSet();
    void directoryGetsTrailingSlash_data();
    void directoryGetsTrailingSlash();
    void selectErrors_data();
    void selectErrors();
    void failedSelectLeavesSetUntouched();
    void selectTwiceReplacesNames();
    void revertWithAndWithoutExtensions();
    void textsEndLinesAsTold();
    void everyListedNameHasItsIdentity_data();
    void everyListedNameHasItsIdentity();
    void renameAppliesLinesAndReappendsExtensions();
    void renameErrorsTouchNothing_data();
    void renameErrorsTouchNothing();
    void renameNeverOverwrites();
    void swapFailsForBothAndKeepsBoth();
    void emptyLineIsReported();
    void dotFileWithoutName();
    void caseOnlyChangeRenames();
    void namesThatLeaveTheDirectoryAreRefused_data();
    void namesThatLeaveTheDirectoryAreRefused();
    void revertThenRenameRestoresEverything();
    void finalLineBreakDoesNotCount();
    void renamesInCurrentDirectoryWithEmptyDirectoryText();
    void changedFromOutsideIsNeverActedOn_data();
    void changedFromOutsideIsNeverActedOn();
    void revertThenRenameAfterOutsideChange_data();
    void revertThenRenameAfterOutsideChange();
    void folderSwappedMidRunIsNotFollowed();
    void folderThroughLinkAndDotDotIsJournaledAsItIs();
    void unwritableJournalAsksFirst_data();
    void unwritableJournalAsksFirst();

private:
    // The listed folder lies one level inside the temporary folder, so that a
    // name that escapes it ("../x") still lands where the test cleans up.
    QString dir() const { return root_->path() + "/listed"; }
    QString path(const QString& name) const { return dir() + "/" + name; }
    // Sets the directory alone and leaves the rest at the defaults. The tests rely on those: the
    // mask *, files shown, hidden ones left out, and extensions removed from the text.
    TSelectOptions options() const {
        TSelectOptions o;
        o.directory = dir();
        return o;
    }
    // Replacing the pointer in init destroys the previous QTemporaryDir, which deletes its folder
    // with what the last test left in it.
    std::unique_ptr<QTemporaryDir> root_;
    TWorkingSet set_;
};

void TestWorkingSet::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    fixture::MakeDirectory(dir());
    // A new set also drops settings that outlive a listing, such as the line break that
    // textsEndLinesAsTold changes.
    set_ = TWorkingSet();
    // The three files sort as img001.jpg, img002.jpg, notes.txt. Edits in the tests below give
    // their lines in this order, and the contents tell which file ended up under which name.
    fixture::MakeFile(path("img001.jpg"), "one");
    fixture::MakeFile(path("img002.jpg"), "two");
    fixture::MakeFile(path("notes.txt"), "notes");
}

void TestWorkingSet::selectFillsTheSet() {
    const QString edit = set_.SelectFiles(options());
    // The text has no extensions and ends its last line with a break too, while the stored names
    // keep their extensions for Rename to put back.
    QCOMPARE(edit, QStringLiteral("img001\r\nimg002\r\nnotes\r\n"));
    QCOMPARE(set_.originalNames(), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    QCOMPARE(set_.currentNames(), set_.originalNames());
    QCOMPARE(set_.directory(), dir() + "/");
    QCOMPARE(set_.pattern(), dir() + "/*");
    QVERIFY(!set_.extensionsShown());
    QVERIFY(set_.hasSelection());
}

void TestWorkingSet::directoryGetsTrailingSlash_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("without slash") << "";
    QTest::newRow("with slash") << "/";
}

// Both spellings of the directory must end in exactly one slash, because the pattern is the
// directory followed by the filter, with nothing put between them.
void TestWorkingSet::directoryGetsTrailingSlash() {
    QFETCH(QString, suffix);
    TSelectOptions o = options();
    o.directory = dir() + suffix;
    o.fileFilter = "*.jpg";
    set_.SelectFiles(o);
    QCOMPARE(set_.directory(), dir() + "/");
    QCOMPARE(set_.pattern(), dir() + "/*.jpg");
}

void TestWorkingSet::selectErrors_data() {
    // The number selects a case of the switch in selectErrors. In the message, %1 stands for the
    // test's directory, which is not known until init has run.
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("neither files nor directories")
        << 0 << "You have to select either files, directories or both in the filter.";
    QTest::newRow("empty mask without attributes not allowed")
        << 1 << "No files will be found because of too restrictive attribute filter";
    QTest::newRow("filter matches nothing") << 2 << "Could not read directory %1/*.mp3";
    // With an empty filter the pattern is the bare directory with its slash, and that is what the
    // message shows.
    QTest::newRow("empty filter") << 3 << "Could not read directory %1/";
}

void TestWorkingSet::selectErrors() {
    QFETCH(int, variant);
    QFETCH(QString, message);
    TSelectOptions o = options();
    switch (variant) {
    case 0:
        o.showFiles = false;
        o.showDirectories = false;
        break;
    case 1:
        o.archive = false;
        o.withoutAttributes = false;
        break;
    case 2:
        o.fileFilter = "*.mp3";
        break;
    case 3:
        o.fileFilter = "";
        break;
    }
    try {
        set_.SelectFiles(o);
        QFAIL("no error raised");
    } catch (const NamorexError& error) {
        // The directory is filled in just where the text has a %1, since QString::arg prints a
        // warning when there is no marker to replace.
        QCOMPARE(error.message(), message.contains("%1") ? message.arg(dir()) : message);
    }
    // The set was new before the call, so this shows that a failed SelectFiles leaves no half-made
    // selection behind.
    QVERIFY(!set_.hasSelection());
}

void TestWorkingSet::failedSelectLeavesSetUntouched() {
    set_.SelectFiles(options());
    TSelectOptions other = options();
    other.directory = dir() + "/missing";
    // The earlier listing must survive this failure whole. A set that took over the new directory
    // first and then failed to read it would pair the old names with the wrong folder.
    QVERIFY_THROWS_EXCEPTION(NamorexError, set_.SelectFiles(other));
    QCOMPARE(set_.directory(), dir() + "/");
    QCOMPARE(set_.pattern(), dir() + "/*");
    QCOMPARE(set_.originalNames().size(), 3);
    // Renaming still works on the earlier listing.
    const TRenameSummary summary = set_.Rename("first\r\nimg002\r\nnotes\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Renamed);
    QVERIFY(QFile::exists(path("first.jpg")));
}

void TestWorkingSet::selectTwiceReplacesNames() {
    set_.SelectFiles(options());
    TSelectOptions o = options();
    o.fileFilter = "*.txt";
    o.removeExtensions = false;
    // The second listing replaces the first instead of adding to it: three names become one, and
    // the choice about extensions changes with them.
    QCOMPARE(set_.SelectFiles(o), QStringLiteral("notes.txt\r\n"));
    QCOMPARE(set_.currentNames(), QStringList{"notes.txt"});
    QVERIFY(set_.extensionsShown());
}

void TestWorkingSet::revertWithAndWithoutExtensions() {
    fixture::MakeFile(path("a.b.txt"));
    fixture::MakeFile(path("readme"));
    // The leading dot counts as the start of the extension, so .profile is all extension and its
    // line in the shortened text is empty. In a.b.txt just the last part goes, which leaves a.b.
    fixture::MakeFile(path(".profile"));
    TSelectOptions o = options();
    o.hidden = true;
    o.fileFilter = "*";
    set_.SelectFiles(o);
    QCOMPARE(SplitTextLines(set_.Revert(true)),
             (QStringList{"", "a.b", "img001", "img002", "notes", "readme"}));
    QVERIFY(!set_.extensionsShown());
    // Revert's argument also switches how later lines are read: with false the full names are
    // shown, and extensionsShown follows.
    QCOMPARE(SplitTextLines(set_.Revert(false)), set_.originalNames());
    QVERIFY(set_.extensionsShown());
}

void TestWorkingSet::textsEndLinesAsTold() {
    set_.SetLineBreak(QStringLiteral("\n"));
    QCOMPARE(set_.SelectFiles(options()), QStringLiteral("img001\nimg002\nnotes\n"));
    QCOMPARE(set_.Revert(false), QStringLiteral("img001.jpg\nimg002.jpg\nnotes.txt\n"));
    // Rename reads any line break, whatever the set gives.
    QCOMPARE(set_.Rename(QStringLiteral("a.jpg\r\nimg002.jpg\rnotes.txt\n")).kind,
             TRenameSummary::Renamed);
    QVERIFY(QFileInfo::exists(path("a.jpg")));
}

// Each line's file is known by what the disk says of its name, whatever the
// name's letters: a name the identity pass spells wrongly would leave its line
// unguarded.
void TestWorkingSet::everyListedNameHasItsIdentity_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain ASCII") << QStringList{"a.jpg", "b c.jpg", "~$x.tmp"};
    QTest::newRow("accented and CJK")
        << QStringList{QStringLiteral("caf\u00e9.jpg"), QStringLiteral("\u5199\u771f.jpg")};
    QTest::newRow("outside the BMP") << QStringList{QStringLiteral("\U0001F600 smile.jpg")};
    QTest::newRow("ASCII before a letter beyond it")
        << QStringList{QStringLiteral("IMG_0001 \u00fc.jpg"), "IMG_0002.jpg"};
    // The lengths fall from 204 characters to 5. An identity pass that kept the tail of a long
    // name while spelling the next one would look up a file that does not exist.
    QTest::newRow("a long name, then a short one") << QStringList{
        QString(200, u'a') + ".jpg", "b.jpg", QStringLiteral("\u00e4") + QString(150, u'c'), "d"};
}

void TestWorkingSet::everyListedNameHasItsIdentity() {
    QFETCH(QStringList, names);
    for (const QString& name : names)
        fixture::MakeFile(path(name), name.toUtf8());
    set_.SelectFiles(options());
    const QStringList& listed = set_.originalNames();
    const std::vector<platform::FileIdentity>& identities = set_.identities();
    // The sizes are compared before the loop because QCOMPARE leaves the function on a mismatch;
    // the loop can then index both lists with the same i.
    QCOMPARE(qsizetype(identities.size()), listed.size());
    // The three extra names are the files that init makes.
    QCOMPARE(listed.size(), names.size() + 3);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        struct stat st {};
        // The expected inode is read separately through lstat, which describes the entry itself
        // and does not follow a link. Position i in the identities must belong to position i in
        // the names.
        QCOMPARE(::lstat(QFile::encodeName(path(listed[i])).constData(), &st), 0);
        QVERIFY2(platform::Known(identities[std::size_t(i)]), qPrintable(listed[i]));
        QCOMPARE(identities[std::size_t(i)].inode, std::uint64_t(st.st_ino));
    }
}

void TestWorkingSet::renameAppliesLinesAndReappendsExtensions() {
    set_.SelectFiles(options());
    // The second line equals its present name and asks for nothing. The other two get back the
    // extension of the file on their line: holiday becomes holiday.jpg and Notes 2024 becomes
    // Notes 2024.txt.
    const TRenameSummary summary = set_.Rename("holiday\r\nimg002\r\nNotes 2024\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Renamed);
    QCOMPARE(summary.message, QStringLiteral("Rename successful"));
    // EntriesOf puts capitals before small letters, so Notes comes first here, whereas
    // currentNames keeps the order of the listing.
    QCOMPARE(fixture::EntriesOf(dir()),
             (QStringList{"Notes 2024.txt", "holiday.jpg", "img002.jpg"}));
    QCOMPARE(fixture::ReadFile(path("holiday.jpg")), QByteArray("one"));
    QCOMPARE(set_.currentNames(), (QStringList{"holiday.jpg", "img002.jpg", "Notes 2024.txt"}));
    QCOMPARE(set_.originalNames(), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));

    // With full names shown, the line is the whole new name.
    set_.Revert(false);
    // Rename starts from the current names, not the original ones: holiday.jpg becomes a.png, and
    // Notes 2024.txt goes back to notes.txt. The extension may change here since nothing is
    // appended.
    QCOMPARE(set_.Rename("a.png\r\nimg002.jpg\r\nnotes.txt\r\n").kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"a.png", "img002.jpg", "notes.txt"}));
}

void TestWorkingSet::renameErrorsTouchNothing_data() {
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing listed") << false << "x\r\n"
                                    << "No files to rename";
    QTest::newRow("too few lines")
        << true << "a\r\nb\r\n"
        << "Number of filenames (2) is not equal to the original number (3)";
    // Four names with three breaks between them count as four lines, while the row above has two
    // breaks, the last of them final, and counts as two.
    QTest::newRow("too many lines")
        << true << "a\nb\nc\nd"
        << "Number of filenames (4) is not equal to the original number (3)";
}

void TestWorkingSet::renameErrorsTouchNothing() {
    QFETCH(bool, select);
    QFETCH(QString, edit);
    QFETCH(QString, message);
    if (select)
        set_.SelectFiles(options());
    try {
        // The wrong count must be noticed before the first file is renamed. In the row with two
        // lines, a and b would both have been usable names.
        set_.Rename(edit);
        QFAIL("no error raised");
    } catch (const NamorexError& error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
}

void TestWorkingSet::renameNeverOverwrites() {
    set_.SelectFiles(options());
    // Made after the listing, so the set has no record of this file and the clash has to be
    // noticed on disk at the time of the rename.
    fixture::MakeFile(path("taken.jpg"), "someone else's");
    const TRenameSummary summary = set_.Rename("taken\r\nimg002\r\nnotes\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    // The heading ends in two bare carriage returns, while the problem line ends in a carriage
    // return and a line feed. The new name is shown with its extension put back.
    QCOMPARE(summary.message, "Errors occurred:\r\rFailed renaming " + path("img001.jpg") +
                                  " to taken.jpg: a file with that name already exists\r\n");
    QCOMPARE(fixture::ReadFile(path("taken.jpg")), QByteArray("someone else's"));
    QCOMPARE(fixture::ReadFile(path("img001.jpg")), QByteArray("one"));
    // A line that failed keeps its old name in the set, so a later Rename still starts from the
    // file's real name.
    QCOMPARE(set_.currentNames().first(), QStringLiteral("img001.jpg"));
}

void TestWorkingSet::swapFailsForBothAndKeepsBoth() {
    set_.SelectFiles(options());
    const TRenameSummary summary = set_.Rename("img002\r\nimg001\r\nnotes\r\n");
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems,
             (QStringList{"Failed renaming " + path("img001.jpg") +
                              " to img002.jpg: a file with that name already exists",
                          "Failed renaming " + path("img002.jpg") +
                              " to img001.jpg: a file with that name already exists"}));
    QCOMPARE(fixture::ReadFile(path("img001.jpg")), QByteArray("one"));
    QCOMPARE(fixture::ReadFile(path("img002.jpg")), QByteArray("two"));
}

void TestWorkingSet::emptyLineIsReported() {
    // Numbers are padded to three digits, giving img003.jpg to img010.jpg. With the two files from
    // init that makes ten, and the img* filter keeps notes.txt out of the count.
    for (int i = 3; i <= 10; ++i)
        fixture::MakeFile(path(QStringLiteral("img%1.jpg").arg(i, 3, 10, QChar('0'))));
    TSelectOptions o = options();
    o.fileFilter = "img*";
    set_.SelectFiles(o);
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << (i == 5 ? QString() : QStringLiteral("photo %1").arg(i));
    const TRenameSummary summary = set_.Rename(JoinTextLines(lines));
    QCOMPARE(summary.kind, TRenameSummary::Problems);
    QCOMPARE(summary.problems, QStringList{"No new name given for " + path("img005.jpg")});
    // An empty line holds back its own file and no other: nine of the ten are renamed.
    QCOMPARE(fixture::EntriesOf(dir()).filter("photo").size(), 9);
}

void TestWorkingSet::dotFileWithoutName() {
    fixture::MakeFile(path(".profile"), "p");
    TSelectOptions o = options();
    o.hidden = true;
    o.fileFilter = ".*";
    set_.SelectFiles(o);
    // A lone line break is one empty line, not an empty text, so the count of one file is met and
    // the missing name is what gets reported.
    QCOMPARE(set_.Rename("\r\n").problems,
             QStringList{"No new name given for " + path(".profile")});
    // The whole old name is the extension, so home is put in front of .profile and gives
    // home.profile.
    QCOMPARE(set_.Rename("home\r\n").kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::ReadFile(path("home.profile")), QByteArray("p"));
}

void TestWorkingSet::caseOnlyChangeRenames() {
    TSelectOptions o = options();
    o.fileFilter = "notes.txt";
    o.removeExtensions = false;
    set_.SelectFiles(o);
    // On a file system that ignores case, the new name seems to exist already, although it is the
    // very file being renamed. That must not be taken for a clash.
    QCOMPARE(set_.Rename("NOTES.TXT\r\n").kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"NOTES.TXT", "img001.jpg", "img002.jpg"}));
}

void TestWorkingSet::namesThatLeaveTheDirectoryAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    const QString slash = "the name may not contain /";
    const QString dots = "the name may not be \".\" or \"..\"";
    QTest::newRow("slash") << "sub/x.jpg" << slash;
    QTest::newRow("parent") << "../escaped.jpg" << slash;
    // The rows with dots alone need their own rule because they hold no slash; "../escaped.jpg"
    // above is already refused for its slash.
    QTest::newRow("dot") << "." << dots;
    QTest::newRow("dot dot") << ".." << dots;
    // The NUL is added as a QChar because a plain string literal would end at it, and the name
    // would arrive as a single letter.
    QTest::newRow("nul") << QString("a") + QChar(0) + "b"
                         << "the name may not contain NUL";
}

void TestWorkingSet::namesThatLeaveTheDirectoryAreRefused() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    // With sub in place, "sub/x.jpg" is a path the system would accept, so a missing check would
    // show as a moved file.
    fixture::MakeDirectory(path("sub"));
    TSelectOptions o = options();
    o.fileFilter = "img001.jpg";
    // Full names keep the row's text as it is. With extensions removed, "." would become "..jpg",
    // which is an ordinary name.
    o.removeExtensions = false;
    set_.SelectFiles(o);
    const TRenameSummary summary = set_.Rename(name + "\r\n");
    QCOMPARE(summary.problems,
             QStringList{"Failed renaming " + path("img001.jpg") + " to " + name + ": " + why});
    QCOMPARE(fixture::ReadFile(path("img001.jpg")), QByteArray("one"));
    QVERIFY(fixture::EntriesOf(path("sub")).isEmpty());
    QVERIFY(!QFile::exists(dir() + "/../escaped.jpg"));
}

void TestWorkingSet::revertThenRenameRestoresEverything() {
    set_.SelectFiles(options());
    QCOMPARE(set_.Rename("a\r\nb\r\nc\r\n").kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"a.jpg", "b.jpg", "c.txt"}));
    // Revert gives back text and leaves the disk alone; the files return to their old names when
    // that text goes through Rename.
    const QString reverted = set_.Revert(true);
    QCOMPARE(set_.Rename(reverted).kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    // The same text a second time matches the current names on each line, so there is nothing to
    // do and the set says so instead of reporting success.
    const TRenameSummary again = set_.Rename(reverted);
    QCOMPARE(again.kind, TRenameSummary::NothingChanged);
    QCOMPARE(again.message, QStringLiteral("Everything's the same"));
}

void TestWorkingSet::finalLineBreakDoesNotCount() {
    set_.SelectFiles(options());
    // Both texts must count as three lines. If the final break opened a fourth, Rename would throw
    // over the number of names.
    QCOMPARE(set_.Rename("img001\nimg002\nnotes").kind, TRenameSummary::NothingChanged);
    QCOMPARE(set_.Rename("img001\nimg002\nnotes\n").kind, TRenameSummary::NothingChanged);
}

void TestWorkingSet::renamesInCurrentDirectoryWithEmptyDirectoryText() {
    const QString previous = QDir::currentPath();
    // The current directory belongs to the whole process, so the old one is kept above and put
    // back once the rename is done.
    QVERIFY(QDir::setCurrent(dir()));
    TSelectOptions o;
    o.directory = "";
    o.fileFilter = "notes.*";
    set_.SelectFiles(o);
    // An empty directory adds no slash. With one, the pattern would be "/notes.*" and point at the
    // root folder.
    QCOMPARE(set_.pattern(), QStringLiteral("notes.*"));
    QCOMPARE(set_.Rename("memo\r\n").kind, TRenameSummary::Renamed);
    QDir::setCurrent(previous);
    QVERIFY(QFile::exists(path("memo.txt")));
}

// Between Select files and Rename another program changes the folder: each
// line still acts on the file listed on it, or on nothing.
void TestWorkingSet::changedFromOutsideIsNeverActedOn_data() {
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("disk");     // name=content afterwards
    QTest::addColumn<QStringList>("problems"); // old name: reason
    QTest::addColumn<QStringList>("current");
    const QString gone = "the file is gone";
    const QString other = "another file has that name now; it was left as it is";
    for (const bool plan : {false, true}) {
        const char* mode = plan ? "plan" : "line by line";
        // The case: img002 deleted, lines edited to img002, x, notes.
        QTest::addRow("%s: deleted, its name given to another line", mode)
            << plan << "delete"
            << "img002\r\nx\r\nnotes\r\n"
            << QStringList{"img002.jpg=one", "notes.txt=notes"}
            << QStringList{"img002.jpg: " + (plan ? gone : other)}
            << QStringList{"img002.jpg", "img002.jpg", "notes.txt"};
        QTest::addRow("%s: replaced by a new file", mode)
            << plan << "replace"
            << "a\r\nb\r\nc\r\n"
            << QStringList{"a.jpg=one", "c.txt=notes", "img002.jpg=new"}
            << QStringList{"img002.jpg: " + other} << QStringList{"a.jpg", "img002.jpg", "c.txt"};
        QTest::addRow("%s: renamed away, another listed file put there", mode)
            << plan << "shuffle"
            << "a\r\nb\r\nc\r\n"
            << QStringList{"a.jpg=one", "elsewhere.jpg=two", "img002.jpg=notes"}
            << QStringList{"img002.jpg: " + other, "notes.txt: " + gone}
            << QStringList{"a.jpg", "img002.jpg", "notes.txt"};
    }
}

void TestWorkingSet::changedFromOutsideIsNeverActedOn() {
    QFETCH(bool, plan);
    QFETCH(QString, change);
    QFETCH(QString, edit);
    QFETCH(QStringList, disk);
    QFETCH(QStringList, problems);
    QFETCH(QStringList, current);
    // The listing comes before the change, so the set holds identities that the disk no longer
    // matches.
    set_.SelectFiles(options());
    if (change == "delete")
        QVERIFY(QFile::remove(path("img002.jpg")));
    if (change == "replace") {
        QVERIFY(QFile::remove(path("img002.jpg")));
        fixture::MakeFile(path("img002.jpg"), "new"); // may well get the old inode number
    }
    if (change == "shuffle") {
        QVERIFY(QFile::rename(path("img002.jpg"), path("elsewhere.jpg")));
        QVERIFY(QFile::rename(path("notes.txt"), path("img002.jpg")));
    }
    TRenameOptions renameOptions;
    renameOptions.swapsAndShifts = plan;
    const TRenameSummary summary = set_.Rename(edit, renameOptions);
    QStringList got;
    for (const QString& line : summary.problems) {
        const qsizetype to = line.indexOf(" to ");
        // Cuts "Failed renaming <path> to <new name>: <reason>" down to "old name: reason". With
        // the last slash at 30 and " to " at 41, mid(31, 10) gives img002.jpg. The reason starts
        // after the first ": " that follows " to ". This needs a folder path without " to " in it.
        got << line.mid(line.lastIndexOf('/', to) + 1, to - line.lastIndexOf('/', to) - 1) + ": " +
                   line.mid(line.indexOf(": ", to) + 2);
    }
    QCOMPARE(got, problems);
    QStringList onDisk;
    // Pairing the name with the content shows which file sits under a name; a list of names alone
    // would miss two files that traded places.
    for (const QString& name : fixture::EntriesOf(dir()))
        onDisk << name + "=" + QString::fromUtf8(fixture::ReadFile(path(name)));
    QCOMPARE(onDisk, disk);
    QCOMPARE(set_.currentNames(), current);
}

// Revert then Rename puts back only the listed files, never a file that took a name meanwhile.
void TestWorkingSet::revertThenRenameAfterOutsideChange_data() {
    QTest::addColumn<bool>("plan");
    QTest::newRow("line by line") << false;
    QTest::newRow("plan") << true;
}

void TestWorkingSet::revertThenRenameAfterOutsideChange() {
    QFETCH(bool, plan);
    TRenameOptions renameOptions;
    renameOptions.swapsAndShifts = plan;
    set_.SelectFiles(options());
    QCOMPARE(set_.Rename("a\r\nb\r\nc\r\n", renameOptions).kind, TRenameSummary::Renamed);
    // b.jpg is swapped for another file from outside.
    QVERIFY(QFile::remove(path("b.jpg")));
    fixture::MakeFile(path("b.jpg"), "theirs");
    const TRenameSummary summary = set_.Rename(set_.Revert(true), renameOptions);
    QCOMPARE(summary.problems,
             QStringList{"Failed renaming " + path("b.jpg") +
                         " to img002.jpg: another file has that name now; it was left as it is"});
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"b.jpg", "img001.jpg", "notes.txt"}));
    QCOMPARE(fixture::ReadFile(path("b.jpg")), QByteArray("theirs"));
    QCOMPARE(set_.currentNames(), (QStringList{"img001.jpg", "b.jpg", "notes.txt"}));
}

// The folder is moved away and a link to another folder put in its place
// while the rename runs: the rest of the run stays in the folder it began in.
void TestWorkingSet::folderSwappedMidRunIsNotFollowed() {
    const QString folder = dir() + "/d", other = dir() + "/other";
    fixture::MakeDirectory(folder);
    fixture::MakeDirectory(other);
    // Both folders hold the same names, so a rename that looked the folder up by path again would
    // succeed in the wrong one without reporting a problem.
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
        fixture::MakeFile(folder + "/" + name, "mine");
        fixture::MakeFile(other + "/" + name, "other");
    }
    TSelectOptions o;
    o.directory = folder;
    set_.SelectFiles(o);
    TRenameOptions renameOptions;
    // The progress callback runs in the middle of Rename, which lets the test change the disk
    // between two files. Once one is done, d moves to d.old and a link named d leads to other.
    // Returning true lets the run go on.
    renameOptions.progress = [&](qsizetype done, qsizetype) {
        if (done == 1) {
            std::rename(folder.toLocal8Bit().constData(),
                        (folder + ".old").toLocal8Bit().constData());
            QFile::link(other, folder);
        }
        return true;
    };
    QCOMPARE(set_.Rename("a\r\nb\r\nc\r\n", renameOptions).kind, TRenameSummary::Renamed);
    // The two files still to do when the folder moved must be renamed here as well, and the other
    // folder must stay as it was.
    QCOMPARE(fixture::EntriesOf(folder + ".old"), (QStringList{"a.txt", "b.txt", "c.txt"}));
    QCOMPARE(fixture::EntriesOf(other), (QStringList{"1.txt", "2.txt", "3.txt"}));
}

// x/lnk/../t, where lnk leads to y/z: the kernel's folder is y/t, and so is the journal's.
void TestWorkingSet::folderThroughLinkAndDotDotIsJournaledAsItIs() {
    // The journal gets a temporary folder of its own, so it does not show up among the entries of
    // the folder being renamed.
    QTemporaryDir state;
    fixture::MakeDirectory(dir() + "/x");
    fixture::MakeDirectory(dir() + "/x/t"); // what the cleaned path would name
    fixture::MakeDirectory(dir() + "/y");
    fixture::MakeDirectory(dir() + "/y/z");
    fixture::MakeDirectory(dir() + "/y/t");
    fixture::MakeFile(dir() + "/y/t/photo.jpg", "P");
    QVERIFY(QFile::link(dir() + "/y/z", dir() + "/x/lnk"));
    TSelectOptions o;
    // Shortening the text would drop "lnk/.." and give x/t. The system follows lnk to y/z first,
    // goes up to y and from there to y/t.
    o.directory = dir() + "/x/lnk/../t";
    set_.SelectFiles(o);
    // The folder x/t is empty, so finding photo.jpg proves that the listing read y/t.
    QCOMPARE(set_.currentNames(), QStringList{"photo.jpg"});
    TRenameOptions renameOptions;
    renameOptions.journalPath = state.filePath("last-rename.journal");
    QCOMPARE(set_.Rename("holiday\r\n", renameOptions).kind, TRenameSummary::Renamed);
    QCOMPARE(fixture::EntriesOf(dir() + "/y/t"), QStringList{"holiday.jpg"});
    // Undo is given the journal's path and nothing else, so the folder it works in has to come
    // from the journal.
    const TUndoResult undo = UndoLastRename(renameOptions.journalPath);
    QCOMPARE(undo.summary.problems, QStringList());
    // The expected path is resolved as well, because the temporary folder may itself be reached
    // through a link.
    QCOMPARE(undo.directory, QFileInfo(dir() + "/y/t").canonicalFilePath() + "/");
    QCOMPARE(fixture::EntriesOf(dir() + "/y/t"), QStringList{"photo.jpg"});
}

// A journal that cannot be written: the user is asked, and only a yes renames.
void TestWorkingSet::unwritableJournalAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("Rename") << true;
    QTest::newRow("Cancel") << false;
}

void TestWorkingSet::unwritableJournalAsksFirst() {
    QFETCH(bool, answer);
    QTemporaryDir state;
    fixture::MakeFile(state.filePath("blocker")); // a file where the journal's folder would be
    set_.SelectFiles(options());
    TRenameOptions renameOptions;
    // No folder can be made below a plain file, so the journal fails to open whatever rights the
    // test runs with.
    renameOptions.journalPath = state.filePath("blocker/namorex/last-rename.journal");
    int asked = 0;
    // Counts its calls and gives the row's answer, standing in for the question to the user.
    renameOptions.renameWithoutJournal = [&] {
        ++asked;
        return answer;
    };
    if (answer) {
        QCOMPARE(set_.Rename("a\r\nb\r\nc\r\n", renameOptions).kind, TRenameSummary::Renamed);
        QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"a.jpg", "b.jpg", "c.txt"}));
    } else {
        // A no ends in an exception and not in a summary, and the files must still have their old
        // names afterwards.
        QVERIFY_THROWS_EXCEPTION(NamorexError, set_.Rename("a\r\nb\r\nc\r\n", renameOptions));
        QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    }
    // One question covers the whole run, not one for each of the three files.
    QCOMPARE(asked, 1);
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWorkingSet)
#include "tst_workingset.moc"
