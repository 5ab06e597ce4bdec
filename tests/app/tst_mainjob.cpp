// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

// Drives the main window with keystrokes, mouse clicks and menu triggers, then checks the result
// in the widgets, in the dialogs the fixture recorded, and in the directory on disk. A test works
// on the directory that init() filled, or on one of its own, opens a TWindowFixture and lists the
// files through select(). Answers to questions have to be queued in window.dialogs before the
// click that raises them, and options have to be set before select(), because the click reads
// them. Functions ending in _data feed the rows of the test named alike; TSortKey is registered
// here so that it can be a column type there.
Q_DECLARE_METATYPE(TSortKey)

// The main job through the window: type a directory, Select files, edit,
// Rename files, Revert; every error reaches the error box.
class TestMainJob : public QObject {
    Q_OBJECT
private slots:
    void init();
    void selectFillsTheLists();
    void captionSaysWhatWasLeftOut_data();
    void captionSaysWhatWasLeftOut();
    void selectReadsTheOptions_data();
    void selectReadsTheOptions();
    void selectErrorsReachTheErrorBox_data();
    void selectErrorsReachTheErrorBox();
    void renameEditedNamesOnDisk();
    void renameErrorsReachTheErrorBox_data();
    void renameErrorsReachTheErrorBox();
    void problemsAreSummedUpInTheErrorDialog();
    void revertFollowsRemoveExtensions();
    void unusualCharactersSurviveTheList();
    void menuItemsClickTheirButtons();

private:
    QString dir() const { return FRoot->path(); }
    QString path(const QString& name) const { return FRoot->path() + "/" + name; }
    // Types the directory and presses Select files, as the user does.
    static void select(TWindowFixture& window, const QString& directory);
    // The names as the user sees them, one per line. A line break at the very end does not add an
    // empty name: "edited\nby\nhand\n" gives three entries.
    static QStringList lines(const TNameList& list) { return SplitTextLines(list.toPlainText()); }

    // Owns the directory of the current test. Assigning a new one in init() destroys the old
    // object, which removes its directory from disk, so no path may be kept from one test to the
    // next.
    std::unique_ptr<QTemporaryDir> FRoot;
};

// QtTest calls this before each test function and again before each data row, so a row that
// renames files can't disturb the next one. The three contents differ, which lets a test tell by
// reading a file whether it was moved or overwritten.
void TestMainJob::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    fixture::MakeFile(path("img001.jpg"), "one");
    fixture::MakeFile(path("img002.jpg"), "two");
    fixture::MakeFile(path("notes.txt"), "notes");
}

// The box is cleared first because keyClicks() inserts at the caret: without it, a second call in
// the same window would append the new directory to the old one. Filter, sorting and menu options
// must already be in place when the button is clicked.
void TestMainJob::select(TWindowFixture& window, const QString& directory) {
    window.ui().edDir->clear();
    QTest::keyClicks(window.ui().edDir, directory);
    QTest::mouseClick(window.ui().btnSelect, Qt::LeftButton);
}

void TestMainJob::selectFillsTheLists() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dir());

    // Checked before the lists, so that an unexpected error box is reported as such and not as a
    // puzzling difference in the names.
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(lines(*ui.memOrig), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    // The editor gets the names without extensions because the box for removing them is checked at
    // start, while memOrig keeps the full names: "img001.jpg" is listed there and "img001" here.
    QCOMPARE(lines(*ui.memEdit), (QStringList{"img001", "img002", "notes"}));
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabOrig)),
             QString("Original files names (3)"));
    QCOMPARE(ui.edOrigDirectory->text(), dir() + "/*");
    // The working set stores the bare directory with its slash; the filter's star belongs to the
    // text in the box alone.
    QCOMPARE(window.form->workingSet().directory(), dir() + "/");
    QCOMPARE(window.form->workingSet().currentNames(),
             (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    // False means the edited lines lack their extensions, so renaming has to put them back.
    QVERIFY(!window.form->workingSet().extensionsShown());
}

void TestMainJob::captionSaysWhatWasLeftOut_data() {
    QTest::addColumn<QList<QByteArray>>("names"); // as bytes on disk, besides the three files
    QTest::addColumn<QString>("caption");
    // In UTF-8 the byte E9 announces two continuation bytes, but a plain "." follows, so the name
    // cannot be decoded. The count stays at 3 and the caption uses the singular "1 name".
    QTest::newRow("a name that is not UTF-8")
        << QList<QByteArray>{"caf\xe9.jpg"}
        << "Original files names (3), 1 name left out (not valid UTF-8)";
    // The list holds one name per line, so a name with a break in it would shift all the names
    // below. The second name is valid UTF-8: E2 80 A8 is U+2028, the line separator, which counts
    // as a break just like "\n".
    QTest::newRow("names with line breaks")
        << QList<QByteArray>{"a\nb.jpg", "c\xe2\x80\xa8.jpg"}
        << "Original files names (3), 2 names left out (holding a line break)";
    QTest::newRow("nothing left out") << QList<QByteArray>{} << "Original files names (3)";
}

void TestMainJob::captionSaysWhatWasLeftOut() {
    QFETCH(QList<QByteArray>, names);
    QFETCH(QString, caption);
    // The names are handled as bytes with the system calls, since a QString could not carry the
    // invalid one to the disk unchanged.
    const QByteArray base = QFile::encodeName(dir()) + "/";
    // Set up before the files exist so that it also runs when a failing QCOMPARE returns early.
    // Unlinking a name that was never created merely fails and does no harm.
    const auto removeAll = qScopeGuard([&] {
        for (const QByteArray& name : names)
            ::unlink((base + name).constData());
    });
    // One comparison covers both calls: if open() fails it returns -1, and close(-1) then returns
    // -1 as well, not 0.
    for (const QByteArray& name : names)
        QCOMPARE(::close(::open((base + name).constData(), O_CREAT | O_WRONLY, 0644)), 0);
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dir());
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(lines(*ui.memOrig), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabOrig)), caption);
}

void TestMainJob::selectReadsTheOptions_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("menuItemsToToggle");
    QTest::addColumn<TSortKey>("sortKey");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("listed");

    const QStringList none;
    QTest::newRow("by name") << "*" << none << skName << false
                             << QStringList{"a.zip", "b.txt", "c.dat"};
    QTest::newRow("reversed") << "*" << none << skName << true
                              << QStringList{"c.dat", "b.txt", "a.zip"};
    // Orders by dat, txt, zip, which is the reverse of the order by name. The sort key is thereby
    // told apart from "by name", though not from "reversed"; there the box makes the difference.
    QTest::newRow("by extension") << "*" << none << skExtension << false
                                  << QStringList{"c.dat", "b.txt", "a.zip"};
    // The files hold 1, 3 and 10 bytes in this order, an order that neither the names nor the
    // extensions would give.
    QTest::newRow("by size") << "*" << none << skSize << false
                             << QStringList{"a.zip", "c.dat", "b.txt"};
    QTest::newRow("filter") << "*.txt" << none << skName << false << QStringList{"b.txt"};
    QTest::newRow("hidden too") << "*" << QStringList{"miHidden"} << skName << false
                                << QStringList{".h", "a.zip", "b.txt", "c.dat"};
    // Toggling both items turns files off and directories on, because files are shown at start and
    // directories are not. The filter "s*" then matches the one directory made by the test.
    QTest::newRow("directories instead of files")
        << "s*" << QStringList{"miFiles", "miDirs"} << skName << false << QStringList{"sub"};
}

void TestMainJob::selectReadsTheOptions() {
    QFETCH(QString, filter);
    QFETCH(QStringList, menuItemsToToggle);
    QFETCH(TSortKey, sortKey);
    QFETCH(bool, reverse);
    QFETCH(QStringList, listed);

    // A directory of its own, with sizes and extensions chosen so that sorting by name, extension
    // and size gives three different orders.
    QTemporaryDir root;
    fixture::MakeFile(root.path() + "/a.zip", "1");
    fixture::MakeFile(root.path() + "/b.txt", "1234567890");
    fixture::MakeFile(root.path() + "/c.dat", "123");
    fixture::MakeFile(root.path() + "/.h", "12");
    fixture::MakeDirectory(root.path() + "/sub");

    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.edFileFilter->setText(filter);
    // trigger() flips a checkable item, so a row lists the items that must differ from their state
    // at start, not the items that must be on.
    for (const QString& item : menuItemsToToggle)
        window.form->findChild<QAction*>(item)->trigger();
    // A negative index would mean that the box offers no item for this key. Passing it on to
    // setCurrentIndex() would clear the choice and hide the real cause.
    const int sortItem = SortItemOf(*ui.cmbSorting, sortKey);
    QVERIFY(sortItem >= 0);
    ui.cmbSorting->setCurrentIndex(sortItem);
    ui.cbReverseSort->setChecked(reverse);
    select(window, root.path());

    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(lines(*ui.memOrig), listed);
}

void TestMainJob::selectErrorsReachTheErrorBox_data() {
    QTest::addColumn<QStringList>("menuItemsToToggle");
    QTest::addColumn<QString>("subdirectory");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown"); // after the directory when it starts with "/"

    QTest::newRow("neither files nor directories")
        << QStringList{"miFiles"} << ""
        << "*"
        << "You have to select either files, directories or both in the filter.";
    // These two are the attribute items checked at start. With both off and the others already
    // off, no file could pass, which is reported before any listing takes place.
    QTest::newRow("too restrictive attribute filter")
        << QStringList{"miArchive", "miNoAttributes"} << ""
        << "*"
        << "No files will be found because of too restrictive attribute filter.";
    QTest::newRow("missing directory: pattern ends in a star") << QStringList{} << "/missing"
                                                               << "*"
                                                               << "/missing/*";
    QTest::newRow("empty filter: pattern ends in a slash") << QStringList{} << ""
                                                           << ""
                                                           << "/.";
}

void TestMainJob::selectErrorsReachTheErrorBox() {
    QFETCH(QStringList, menuItemsToToggle);
    QFETCH(QString, subdirectory);
    QFETCH(QString, filter);
    QFETCH(QString, shown);

    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // A successful selection first, so that there are lists, a caption and a directory that the
    // failing one could spoil.
    select(window, dir());
    ui.memEdit->setPlainText("edited\nby\nhand\n");
    const QString origCaption = ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabOrig));

    for (const QString& item : menuItemsToToggle)
        window.form->findChild<QAction*>(item)->trigger();
    ui.edFileFilter->setText(filter);
    window.dialogs.discardAnswers.enqueue(true); // the hand edits may go
    select(window, dir() + subdirectory);

    const QString expected =
        shown.startsWith('/') ? "Could not read directory " + dir() + shown : shown;
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox), QStringList{expected});
    // The hand edits raise one question and the failure one error box, which makes up the total of
    // two calls below. Agreeing to discard the edits must still leave them in place when the
    // selection fails.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion).size(), 1);
    QCOMPARE(window.dialogs.calls.size(), 2);
    // A failed selection leaves the window and the working set as they were.
    QCOMPARE(lines(*ui.memOrig), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    QCOMPARE(lines(*ui.memEdit), (QStringList{"edited", "by", "hand"}));
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabOrig)), origCaption);
    QCOMPARE(ui.edOrigDirectory->text(), dir() + "/*");
    QCOMPARE(window.form->workingSet().directory(), dir() + "/");
}

void TestMainJob::renameEditedNamesOnDisk() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dir());

    // Type in front of the first name; the extension comes back on renaming.
    ui.memEdit->setFocus();
    // Lines count from 0. The caret has to stand at the start of the first line, since keyClicks()
    // inserts where it is.
    ui.memEdit->moveCaretToLine(0);
    QTest::keyClicks(ui.memEdit, "holiday-");
    QCOMPARE(lines(*ui.memEdit), (QStringList{"holiday-img001", "img002", "notes"}));
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);

    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QCOMPARE(fixture::EntriesOf(dir()),
             (QStringList{"holiday-img001.jpg", "img002.jpg", "notes.txt"}));
    QCOMPARE(fixture::ReadFile(path("holiday-img001.jpg")), QByteArray("one"));
    // The lists stay as they were; the current names follow the disk.
    QCOMPARE(lines(*ui.memOrig), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    QCOMPARE(window.form->workingSet().currentNames()[0], QString("holiday-img001.jpg"));

    // The recorder keeps adding calls, so without clearing it the next comparison would find
    // "Rename successful" in front of the new message.
    window.dialogs.clear();
    // The unchanged lines are measured against the current names: "holiday-img001" plus ".jpg" is
    // what the disk already holds, although memOrig still lists "img001.jpg".
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"Everything's the same"});

    // Revert then Rename undoes the rename.
    window.dialogs.clear();
    QTest::mouseClick(ui.btnRevert, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), (QStringList{"img001", "img002", "notes"}));
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
}

void TestMainJob::renameErrorsReachTheErrorBox_data() {
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("shown");

    // Three lines against no listed files. The message shows that the empty working set is noticed
    // before the line counts are compared.
    QTest::newRow("nothing listed") << false << "a\nb\nc\n"
                                    << "No files to rename.";
    // "\r\n" is one break, so this is two names and not four.
    QTest::newRow("line counts differ")
        << true << "a\r\nb\r\n"
        << "Number of filenames (2) is not equal to the original number (3)";
    QTest::newRow("a final empty line is not counted")
        << true << "a\nb\nc\nd\n"
        << "Number of filenames (4) is not equal to the original number (3)";
}

void TestMainJob::renameErrorsReachTheErrorBox() {
    QFETCH(bool, selectFirst);
    QFETCH(QString, editText);
    QFETCH(QString, shown);

    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    if (selectFirst)
        select(window, dir());
    ui.memEdit->setPlainText(editText);
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);

    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox), QStringList{shown});
    QCOMPARE(window.dialogs.calls.size(), 1);
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
}

void TestMainJob::problemsAreSummedUpInTheErrorDialog() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dir());
    // No name for the first file; the second wants the first's name (taken);
    // the third renames.
    ui.memEdit->setPlainText("\nimg001\nmemo\n");
    window.dialogs.problemsAnswers.enqueue(TDialogs::TProblemsAnswer::RenameOthers);
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ProblemsQuestion),
             QStringList{"2 lines have problems and will not be renamed. Rename the other 1?"});
    QVERIFY(!window.dialogs.calls[0].planOffered);

    // The text is compared to the byte: two bare "\r" follow the heading, and each problem ends in
    // "\r\n".
    const QString expected = "Errors occurred:\r\r"
                             "No new name given for " +
                             path("img001.jpg") + "\r\n" + "Failed renaming " + path("img002.jpg") +
                             " to img001.jpg: a file with that name already exists\r\n";
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorDialog), QStringList{expected});
    QCOMPARE(window.dialogs.calls.size(), 2); // the question; no success message besides
    QCOMPARE(window.dialogs.calls[1].problems.size(), 2);
    QCOMPARE(window.dialogs.calls[1].renamed, 1);
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "memo.txt"}));
    // The contents show that img002.jpg was not moved over img001.jpg; the directory listing alone
    // could not tell.
    QCOMPARE(fixture::ReadFile(path("img001.jpg")), QByteArray("one"));
    QCOMPARE(fixture::ReadFile(path("img002.jpg")), QByteArray("two"));
}

void TestMainJob::revertFollowsRemoveExtensions() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dir());
    QVERIFY(!window.form->workingSet().extensionsShown());

    // Unchecks the box. The list changes with the Revert that follows, which reads the box and
    // fills in the full names; extensionsShown() turns true along with it.
    ui.cbHideExtensions->click();
    QTest::mouseClick(ui.btnRevert, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), (QStringList{"img001.jpg", "img002.jpg", "notes.txt"}));
    QVERIFY(window.form->workingSet().extensionsShown());

    // Full names now: nothing is re-appended.
    ui.memEdit->setPlainText("img001.jpg\nimg002.jpg\nnotes.md\n");
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"img001.jpg", "img002.jpg", "notes.md"}));
}

void TestMainJob::unusualCharactersSurviveTheList() {
    // A non-breaking space and a tab are ordinary name characters: reading the
    // list back must not turn them into plain spaces or anything else.
    const QString odd = QStringLiteral("a\u00A0b\tc.txt");
    fixture::MakeFile(path(odd), "odd");
    TWindowFixture window;
    window.form->show();
    select(window, dir());
    // Nothing was edited, so a character altered on the way through the list would show up as a
    // new name and the file would be renamed. The message proves that the name came back intact.
    QTest::mouseClick(window.ui().btnRename, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"Everything's the same"});
    QCOMPARE(fixture::ReadFile(path(odd)), QByteArray("odd"));
}

void TestMainJob::menuItemsClickTheirButtons() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // The spies prove that a menu item goes through its button's click, so the two ways can't
    // drift apart in what they do.
    QSignalSpy renameClicked(ui.btnRename, &QAbstractButton::clicked);
    QSignalSpy revertClicked(ui.btnRevert, &QAbstractButton::clicked);

    select(window, dir());
    ui.memEdit->setPlainText("x\ny\nz\n");
    // The hand edits make Revert ask before it drops them, so the answer has to be waiting when
    // the item is triggered.
    window.dialogs.discardAnswers.enqueue(true);
    ui.miRevert->trigger();
    QCOMPARE(revertClicked.size(), 1);
    QCOMPARE(lines(*ui.memEdit), (QStringList{"img001", "img002", "notes"}));

    ui.miRename->trigger();
    QCOMPARE(renameClicked.size(), 1);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"Everything's the same"});
}

QTEST_MAIN(TestMainJob)
#include "tst_mainjob.moc"
