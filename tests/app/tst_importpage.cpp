// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The import page driven through its buttons: names from a file, from the
// clipboard and from the first file of each listed directory, applied to the
// edit list and renamed on disk.
class TestImportPage : public QObject {
    Q_OBJECT
private slots:
    void loadedNamesRenameFilesLineForLine_data();
    void loadedNamesRenameFilesLineForLine();
    void loadShowsTheFilesText_data();
    void loadShowsTheFilesText();
    void unreadableFileShowsTheErrorBox_data();
    void unreadableFileShowsTheErrorBox();
    void cancelledLoadChangesNothing();
    void directoriesRenamedAfterTheirFirstFile();
    void dottedDirectoryNameFollowsTheExtensionMode_data();
    void dottedDirectoryNameFollowsTheExtensionMode();
    void firstFilesNeedASelection();
    void applyNeedsSomethingEntered_data();
    void applyNeedsSomethingEntered();
    void applyCopiesTheTextUnchanged();
    void applyDoesNotCheckTheLineCount();
    void applyLeavesTheUndoState();
    void ctrlEnterInTheImportList_data();
    void ctrlEnterInTheImportList();
    void pasteFromClipboard_data();
    void pasteFromClipboard();
    void pasteFromTheSystemClipboard_data();
    void pasteFromTheSystemClipboard();
};

namespace {

QString Raw(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Lists the directory with the window's current options; the test fails on an error box.
bool SelectDirectory(TWindowFixture& window, const QString& directory) {
    window.ui().edDir->setText(directory);
    // Dialogs recorded earlier in a test do not count against this selection; only a new one makes
    // it fail.
    const qsizetype before = window.dialogs.calls.size();
    window.ui().btnSelect->click();
    // An empty list also gives false, so the directory must hold at least one entry that the
    // current options show.
    return window.dialogs.calls.size() == before && !ListText(*window.ui().memOrig).isEmpty();
}

} // namespace

// With extensions hidden, the line "1 ..." for track01.mp3 becomes "1 ....mp3" on disk. With
// extensions shown, the line is the whole new name, so the file loses its .mp3.
void TestImportPage::loadedNamesRenameFilesLineForLine_data() {
    QTest::addColumn<bool>("hideExtensions");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("extensions hidden are re-appended") << true << ".mp3";
    QTest::newRow("extensions shown are taken as typed") << false << "";
}

void TestImportPage::loadedNamesRenameFilesLineForLine() {
    QFETCH(bool, hideExtensions);
    QFETCH(QString, suffix);
    // The file with the names lies in a second directory, otherwise it would be listed and renamed
    // together with the tracks.
    QTemporaryDir files, elsewhere;
    QVERIFY(files.isValid() && elsewhere.isValid());
    QStringList newNames;
    QByteArray namesFile;
    for (int i = 1; i <= 12; ++i) {
        // The number is padded to two digits, so track02 sorts before track10 and the listing runs
        // in the order of i.
        fixture::MakeFile(files.filePath(QString("track%1.mp3").arg(i, 2, 10, QChar('0'))));
        const QString name = Raw("%1 Caf\u00e9 del\u00a0Mar").arg(i);
        newNames.append(name);
        // The lines end in CRLF on purpose, while the list is expected to hold plain line feeds.
        namesFile += name.toUtf8() + "\r\n";
    }
    const QString namesPath = elsewhere.filePath("tracks.txt");
    fixture::MakeFile(namesPath, namesFile);

    TWindowFixture window;
    auto& ui = window.ui();
    ui.cbHideExtensions->setChecked(hideExtensions);
    QVERIFY(SelectDirectory(window, files.path()));

    // The recorder answers from this queue while the click is being handled, so the path must be
    // there before the button is pressed.
    window.dialogs.openFileAnswers.enqueue(namesPath);
    ui.btnLoadFromFile->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::OpenFileChooser).size(), 1);
    // Zero shows that the chooser found the queued answer; a dialog with nothing queued would be
    // counted here and treated as cancelled.
    QCOMPARE(window.dialogs.unanswered, 0);
    // The break after the twelfth name is kept, so the text ends in one line feed and gives twelve
    // names, not eleven or thirteen.
    QCOMPARE(ListText(*ui.memLoaded), newNames.join('\n') + '\n');

    ui.btnApplyLoaded->click();
    QCOMPARE(ListText(*ui.memEdit), newNames.join('\n') + '\n');

    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QVERIFY(window.dialogs.texts(TDialogRecorder::ErrorBox).isEmpty());
    QVERIFY(window.dialogs.texts(TDialogRecorder::ErrorDialog).isEmpty());
    // Line i of the file named file i of the listing.
    QStringList expected;
    for (const QString& name : newNames)
        expected.append(name + suffix);
    // Sorting puts "10 ..." directly after "1 ..." and before "2 ...", so this comparison shows
    // which names exist but not which line named which file.
    expected.sort();
    QCOMPARE(fixture::EntriesOf(files.path()), expected);
    // The working set is in listing order, so index i ties line i to file i, which the sorted
    // comparison cannot do.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(window.form->workingSet().currentNames().at(i), newNames.at(i) + suffix);
}

void TestImportPage::loadShowsTheFilesText_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    // The byte-order mark must not show up as a character in front of the first name, where it
    // would become part of a file name.
    QTest::newRow("UTF-8 with byte-order mark") << "names.txt"
                                                << QByteArray("\xEF\xBB\xBF"
                                                              "Zo\xC3\xAB\r\n\xE2\x82\xAC 5\r\n")
                                                << Raw("Zo\u00eb\n\u20ac 5\n");
    // These bytes are not valid UTF-8, so the text has to be read in the Windows encoding. The
    // last line has no break and gets none added.
    QTest::newRow("Windows-1252") << "names.txt" << QByteArray("Caf\xE9\r\n\x80 5\r\nna\xEFve")
                                  << Raw("Caf\u00e9\n\u20ac 5\nna\u00efve");
    // A CRLF pair counts as one break, so the two pairs after c give one empty line and not three.
    // An LF or CR alone also ends a line.
    QTest::newRow("LF and lone CR line breaks")
        << "names.txt" << QByteArray("a\nb\rc\r\n\r\nd") << "a\nb\nc\n\nd";
    // Only the text is wanted: the font table and the bold marks vanish, and each \\par ends a
    // name.
    QTest::newRow("RTF") << "names.rtf"
                         << QByteArray(
                                "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                                "\\f0\\fs20 Caf\\'e9 \\b bold\\b0\\par\r\n"
                                "second line\\par\r\n}")
                         << Raw("Caf\u00e9 bold\nsecond line\n");
    // The name ends in .txt, so the format must be recognised from the content and not from the
    // extension.
    QTest::newRow("RTF under any name") << "names.txt" << QByteArray("{\\rtf1 a\\par b}") << "a\nb";
    // An empty file is no error; it clears the list without a message.
    QTest::newRow("empty file") << "empty.txt" << QByteArray() << "";
}

void TestImportPage::loadShowsTheFilesText() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(fileName);
    fixture::MakeFile(path, content);

    TWindowFixture window;
    // Text already in the list shows that loading replaces it. Without it the empty-file row would
    // pass even if nothing happened.
    window.ui().memLoaded->setPlainText("replaced\n");
    window.dialogs.openFileAnswers.enqueue(path);
    window.ui().btnLoadFromFile->click();
    QCOMPARE(ListText(*window.ui().memLoaded), shown);
    QVERIFY(window.dialogs.texts(TDialogRecorder::ErrorBox).isEmpty());
}

void TestImportPage::unreadableFileShowsTheErrorBox_data() {
    QTest::addColumn<QString>("chosen");
    QTest::newRow("missing file") << "missing.txt";
    // The path exists but cannot be read as a file, and it must end in the same error as a missing
    // one.
    QTest::newRow("a directory") << "folder";
}

void TestImportPage::unreadableFileShowsTheErrorBox() {
    QFETCH(QString, chosen);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    fixture::MakeDirectory(directory.filePath("folder"));
    const QString path = directory.filePath(chosen);

    TWindowFixture window;
    // Old text is put in the list to show that a failed load leaves it alone and does not clear it
    // first.
    window.ui().memLoaded->setPlainText("kept\n");
    window.dialogs.openFileAnswers.enqueue(path);
    window.ui().btnLoadFromFile->click();

    const QStringList errors = window.dialogs.texts(TDialogRecorder::ErrorBox);
    // The count is checked first because first() needs a list that is not empty.
    QCOMPARE(errors.size(), 1);
    // Only the start is compared, so the text after the path may differ between systems.
    QVERIFY2(errors.first().startsWith("Could not open file " + path), qPrintable(errors.first()));
    QVERIFY(errors.first().endsWith('.'));
    QCOMPARE(ListText(*window.ui().memLoaded), QString("kept\n"));
}

void TestImportPage::cancelledLoadChangesNothing() {
    TWindowFixture window;
    window.ui().memLoaded->setPlainText("kept\n");
    window.ui().memEdit->setPlainText("edit\n");
    window.ui().btnLoadFromFile->click(); // nothing queued: the dialog is cancelled
    QCOMPARE(window.dialogs.unanswered, 1);
    // The chooser itself is the only call recorded, so cancelling brings up no error box or
    // notice.
    QCOMPARE(window.dialogs.calls.size(), 1);
    QCOMPARE(ListText(*window.ui().memLoaded), QString("kept\n"));
    QCOMPARE(ListText(*window.ui().memEdit), QString("edit\n"));
}

void TestImportPage::directoriesRenamedAfterTheirFirstFile() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // The four directories cover four cases: a file at the top, a file beside a subdirectory, only
    // a hidden file, and files only one level deeper.
    for (const char* directory : {"album", "bravo/sub", "charlie", "onlysubs/inner"})
        fixture::MakeDirectory(base.filePath(directory));
    fixture::MakeFile(base.filePath("album/cover.jpg"), "picture");
    fixture::MakeFile(base.filePath("bravo/song.mp3"));
    fixture::MakeFile(base.filePath("bravo/sub/deeper.txt"));
    fixture::MakeFile(base.filePath("charlie/.hidden.txt"));
    fixture::MakeFile(base.filePath("loose.txt")); // a plain file: not listed
    fixture::MakeFile(base.filePath("onlysubs/inner/x.txt"));

    TWindowFixture window;
    auto& ui = window.ui();
    // The test relies on the window starting with extensions hidden and makes that explicit, so a
    // changed default fails here and not in a later comparison.
    QVERIFY(ui.cbHideExtensions->isChecked());
    // Both menu items are set, so directories are listed and files are not; loose.txt is therefore
    // missing from the list below.
    ui.miDirs->setChecked(true);
    ui.miFiles->setChecked(false);
    QVERIFY(SelectDirectory(window, base.path()));
    QCOMPARE(ListText(*ui.memEdit), QString("album\nbravo\ncharlie\nonlysubs\n"));

    ui.btnGetFilesFromDirs->click();
    // A hidden file is no first file: the folder would be renamed hidden.
    QCOMPARE(ListText(*ui.memLoaded), QString("cover.jpg\nsong.mp3\n\n\n"));
    // The empty last line counts: the import list lines up with the edit list.
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabLoaded)),
             QString("Import file names (4)"));
    ui.btnApplyLoaded->click();
    QCOMPARE(ListText(*ui.memEdit), QString("cover.jpg\nsong.mp3\n\n\n"));

    // Queued before the click, because Rename asks about the problem lines while it runs. This
    // answer skips those lines and renames the rest.
    window.dialogs.problemsAnswers.enqueue(TDialogs::TProblemsAnswer::RenameOthers);
    ui.btnRename->click();
    // The directories without files give empty lines, which Rename reports.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorDialog),
             QStringList{"Errors occurred:\r\rNo new name given for " + base.path() +
                         "/charlie\r\nNo new name given for " + base.path() + "/onlysubs\r\n"});
    // A rename that left some entries out must not also report that it was successful.
    QVERIFY(window.dialogs.texts(TDialogRecorder::Information).isEmpty());
    // A directory has no extension, so it takes the file's full name.
    QCOMPARE(fixture::EntriesOf(base.path()),
             (QStringList{"charlie", "cover.jpg", "loose.txt", "onlysubs", "song.mp3"}));
    // The directory album now bears the name of the file inside it, so the same name appears twice
    // in the path and the content shows that the file was not touched.
    QCOMPARE(fixture::ReadFile(base.filePath("cover.jpg/cover.jpg")), QByteArray("picture"));
    // The subdirectory moved along with bravo, which shows that the directory was renamed as a
    // whole.
    QVERIFY(QFileInfo(base.filePath("song.mp3/sub/deeper.txt")).isFile());
    // The working set stays in listing order, not sorted by the new names, and the two skipped
    // directories keep their old names in it.
    QCOMPARE(window.form->workingSet().currentNames(),
             (QStringList{"cover.jpg", "song.mp3", "charlie", "onlysubs"}));
}

void TestImportPage::dottedDirectoryNameFollowsTheExtensionMode_data() {
    QTest::addColumn<bool>("hideExtensions");
    QTest::addColumn<QString>("renamedTo");
    // With extensions hidden the edit list shows "disc" and Rename re-appends ".1".
    QTest::newRow("extensions hidden") << true << "cover.jpg.1";
    QTest::newRow("extensions shown") << false << "cover.jpg";
}

void TestImportPage::dottedDirectoryNameFollowsTheExtensionMode() {
    QFETCH(bool, hideExtensions);
    QFETCH(QString, renamedTo);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // The dot makes ".1" look like an extension, although this is a directory.
    fixture::MakeDirectory(base.filePath("disc.1"));
    fixture::MakeFile(base.filePath("disc.1/cover.jpg"));

    TWindowFixture window;
    auto& ui = window.ui();
    ui.cbHideExtensions->setChecked(hideExtensions);
    ui.miDirs->setChecked(true);
    ui.miFiles->setChecked(false);
    QVERIFY(SelectDirectory(window, base.path()));
    ui.btnGetFilesFromDirs->click();
    ui.btnApplyLoaded->click();
    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    // With extensions hidden, "cover.jpg" replaces only "disc" and the result is cover.jpg.1. With
    // extensions shown, it replaces the whole of disc.1.
    QCOMPARE(fixture::EntriesOf(base.path()), QStringList{renamedTo});
}

void TestImportPage::firstFilesNeedASelection() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    TWindowFixture window;
    auto& ui = window.ui();
    ui.memLoaded->setPlainText("kept\n");
    // Nothing has been selected yet, so there are no directories to look into: the button does
    // nothing, shows no message and keeps the list.
    ui.btnGetFilesFromDirs->click();
    QCOMPARE(ListText(*ui.memLoaded), QString("kept\n"));
    QVERIFY(window.dialogs.calls.isEmpty());

    // A failed selection is no selection either.
    ui.edDir->setText(base.filePath("missing"));
    ui.btnSelect->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox).size(), 1);
    ui.btnGetFilesFromDirs->click();
    QCOMPARE(ListText(*ui.memLoaded), QString("kept\n"));
    // The one call is the error box from Select, so the second press of the button was silent too.
    QCOMPARE(window.dialogs.calls.size(), 1);
}

void TestImportPage::applyNeedsSomethingEntered_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("nothingEntered");
    QTest::addColumn<QString>("editAfter");
    QTest::newRow("empty import list") << "" << true << "a\nb\n";
    // A lone line break is not an empty list. It stands for one name that happens to be empty, so
    // it is applied and replaces the edit list.
    QTest::newRow("a single line break is one empty name") << "\n" << false << "\n";
}

void TestImportPage::applyNeedsSomethingEntered() {
    QFETCH(QString, loaded);
    QFETCH(bool, nothingEntered);
    QFETCH(QString, editAfter);
    TWindowFixture window;
    auto& ui = window.ui();
    ui.memEdit->setPlainText("a\nb\n");
    window.form->RememberEditListAsLeft(); // no edits to ask about
    ui.memLoaded->setPlainText("typed");
    ui.memLoaded->selectAll();
    QTest::keyClick(ui.memLoaded, Qt::Key_Delete); // emptied by the user
    // Keys are used and not setPlainText, so the list holds what typing leaves behind. A line feed
    // is sent as the Return key, the key that starts a new line in the editor.
    for (const QChar c : loaded)
        if (c == '\n')
            QTest::keyClick(ui.memLoaded, Qt::Key_Return);
        else
            QTest::keyClicks(ui.memLoaded, QString(c));
    // Makes sure the typing gave exactly the text of the row before the button is tried.
    QCOMPARE(ListText(*ui.memLoaded), loaded);

    ui.btnApplyLoaded->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             nothingEntered ? QStringList{"Nothing entered"} : QStringList{});
    // Counting the calls as well rules out a dialog of another kind, such as a question about
    // discarding edits.
    QCOMPARE(window.dialogs.calls.size(), nothingEntered ? 1 : 0);
    QCOMPARE(ListText(*ui.memEdit), editAfter);
}

void TestImportPage::applyCopiesTheTextUnchanged() {
    // Spaces that are not plain, tabs, leading and trailing blanks, empty middle
    // lines and no final line break all reach the edit list as they are.
    const QString text = Raw("a\u00a0b\n  lead\ntrail  \n\n\tx\u2007y\n\u00e9t\u00e9 \u20ac\nlast");
    TWindowFixture window;
    auto& ui = window.ui();
    ui.memLoaded->setPlainText(text);
    ui.btnApplyLoaded->click();
    // Qt's toPlainText() turns U+00A0 into a plain space, so the comparison goes through ListText,
    // which has to give the no-break space back.
    QCOMPARE(ListText(*ui.memEdit), text);
    // Applying copies: the import list keeps its text and can be applied again.
    QCOMPARE(ListText(*ui.memLoaded), text);
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestImportPage::applyDoesNotCheckTheLineCount() {
    QTemporaryDir files;
    QVERIFY(files.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        fixture::MakeFile(files.filePath(name));
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(SelectDirectory(window, files.path()));
    // Two names for three files, which is one too few on purpose.
    ui.memLoaded->setPlainText("x\ny\n");
    ui.btnApplyLoaded->click();
    QCOMPARE(ListText(*ui.memEdit), QString("x\ny\n"));
    QVERIFY(window.dialogs.calls.isEmpty());

    // Rename makes the check, and nothing happens on disk.
    ui.btnRename->click();
    // The message ends in a parenthesis, so the error box adds no full stop to it.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Number of filenames (2) is not equal to the original number (3)"});
    // The count is checked before the first rename, so not even the two files that have a line get
    // a new name.
    QCOMPARE(fixture::EntriesOf(files.path()), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

void TestImportPage::applyLeavesTheUndoState() {
    TWindowFixture window;
    auto& ui = window.ui();
    ui.memEdit->setPlainText("before\n");
    window.form->RememberEditListAsLeft(); // no edits to ask about
    ui.memLoaded->setPlainText("imported\n");

    // No action yet: applying does not make Undo available.
    ui.btnApplyLoaded->click();
    QCOMPARE(ListText(*ui.memEdit), QString("imported\n"));
    // Both the state and the button are checked, since the button could be out of step with the
    // state behind it.
    QVERIFY(!window.form->undoAvailable());
    QVERIFY(!ui.btnUndo->isEnabled());

    // After an action, applying keeps its undo text: Undo goes back to before the action.
    ui.memEdit->setPlainText("before\n");
    // The action button runs the action whose page is current, so the page must be chosen before
    // the press.
    ui.pcActions->setCurrentWidget(ui.tsCapitalize);
    ui.rbCapitalizeUpper->setChecked(true);
    ui.btnAction->click();
    QCOMPARE(ListText(*ui.memEdit), QString("BEFORE\n"));
    QVERIFY(window.form->undoAvailable());
    // Without this, the result of the action would count as unsaved edits and applying would ask
    // whether to discard them, which the last check of this test rules out.
    window.form->RememberEditListAsLeft();
    ui.btnApplyLoaded->click();
    QCOMPARE(ListText(*ui.memEdit), QString("imported\n"));
    QVERIFY(window.form->undoAvailable());
    QVERIFY(ui.btnUndo->isEnabled());
    // The undo text is still the one from before the action. Had applying stored its own, it would
    // be "BEFORE\n".
    QCOMPARE(window.form->undoText(), QString("before\n"));
    // One press of Undo goes back over both the import and the action, so "BEFORE" does not come
    // back in between.
    ui.btnUndo->click();
    QCOMPARE(ListText(*ui.memEdit), QString("before\n"));
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestImportPage::ctrlEnterInTheImportList_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("editAfter");
    QTest::addColumn<QString>("editCaption");
    QTest::addColumn<bool>("editPageShown");
    // The edit list had three names and the caption drops to 2, so the count must follow the
    // applied text.
    QTest::newRow("names are applied") << "x\ny\n"
                                       << "x\ny\n"
                                       << "Edit file names (2)" << true;
    // Nothing is applied, so the count stays at 3 and the import page stays in front.
    QTest::newRow("an empty list is not") << ""
                                          << "a\nb\nc\n"
                                          << "Edit file names (3)" << false;
}

void TestImportPage::ctrlEnterInTheImportList() {
    QFETCH(QString, loaded);
    QFETCH(QString, editAfter);
    QFETCH(QString, editCaption);
    QFETCH(bool, editPageShown);
    TWindowFixture window;
    auto& ui = window.ui();
    // Keyboard focus is given only in an active window, so the window is shown and activated
    // before the list asks for it.
    QVERIFY(window.showActive());
    ui.memEdit->setPlainText("a\nb\nc\n");
    window.form->RememberEditListAsLeft(); // no edits to ask about
    ui.memLoaded->setPlainText(loaded);
    ui.pcMain->setCurrentWidget(ui.tabLoaded);
    ui.memLoaded->setFocus();
    // Focus may arrive a little later than the call, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(ui.memLoaded->hasFocus());

    QTest::keyClick(ui.memLoaded, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(ListText(*ui.memEdit), editAfter);
    QCOMPARE(ListText(*ui.memLoaded), loaded); // the key itself is not typed
    // The caption is checked besides the text because it is updated separately and could be left
    // showing the old count.
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabEdit)), editCaption);
    QCOMPARE(ui.pcMain->currentWidget(), editPageShown ? ui.tabEdit : ui.tabLoaded);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             editPageShown ? QStringList{} : QStringList{"Nothing entered"});
}

void TestImportPage::pasteFromClipboard_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << Raw("one\r\ntwo\u00a0too\r\n") << Raw("one\ntwo\u00a0too\n");
    // A clipboard without text clears the list; the old names do not stay.
    QTest::newRow("no text empties the list") << ""
                                              << "";
}

void TestImportPage::pasteFromClipboard() {
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    TWindowFixture window;
    window.ui().memLoaded->setPlainText("old\n");
    // The recorder hands out this text in place of the system clipboard, so the test does not
    // depend on what other programs have copied.
    window.dialogs.clipboard = clipboard;
    window.ui().btnPasteFromClipboard->click();
    QCOMPARE(ListText(*window.ui().memLoaded), shown);
    // The single call is the reading of the clipboard, so it is read once and no message follows,
    // even when it is empty.
    QCOMPARE(window.dialogs.calls.size(), 1);
    QCOMPARE(window.dialogs.calls.first().kind, TDialogRecorder::Clipboard);
}

void TestImportPage::pasteFromTheSystemClipboard_data() {
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << false << "x\ny\n";
    // A picture offers no text, which must be treated like an empty clipboard and clear the list.
    QTest::newRow("only a picture") << true << "";
}

void TestImportPage::pasteFromTheSystemClipboard() {
    QFETCH(bool, picture);
    QFETCH(QString, shown);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (picture) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        clipboard->setImage(image);
        // Shows that the platform's clipboard really took the picture; otherwise an empty result
        // would prove nothing.
        QVERIFY(clipboard->mimeData()->hasImage());
    } else {
        clipboard->setText("x\ny\n");
    }
    // The window's own dialogs: the real clipboard is read.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString previous = QDir::currentPath();
    // The form is built after this, so relative paths it uses end up in the temporary directory
    // and not where the tests were started.
    QVERIFY(QDir::setCurrent(home.path()));
    // The current directory belongs to the whole process, so it must be put back even when a check
    // leaves the function early. The guard is declared after home and before form, so it runs
    // after the form is gone and before the directory is deleted.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    TfrmNamorex form;
    // This form is made without the fixture, so its controls are reached through the fixture's
    // static helper.
    TWindowFixture::controlsOf(form).memLoaded->setPlainText("old\n");
    TWindowFixture::controlsOf(form).btnPasteFromClipboard->click();
    QCOMPARE(ListText(*TWindowFixture::controlsOf(form).memLoaded), shown);
}

// The clipboard and the window need a full QApplication, so the guiless main would not do here.
QTEST_MAIN(TestImportPage)
#include "tst_importpage.moc"
