// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "import/importfile.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The length comes from the view, so the text needs no terminator. The code points used in these
// tests all lie below U+10000, so each becomes exactly one QChar.
QString Ucs4(std::u32string_view text) {
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// The page is found by its widget and not by a fixed index, so the order of the tabs does not
// matter. A page that is not in the tab widget has index -1 and gives an empty caption.
QString Caption(const QTabWidget& pages, QWidget* page) {
    return pages.tabText(pages.indexOf(page));
}

// The lines a list shows, a final empty line left out.
QStringList ShownLines(const TNameList& list) {
    QStringList lines;
    for (int line = 0; line < list.lines(); ++line)
        lines.append(list.lineText(line));
    // A text that ends in a line break has an empty last line: "c\nd\n" gives "c", "d" and "", of
    // which two remain. Just one empty line is taken off, and empty lines in the middle stay,
    // because they hold the place of a file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Types the text character by character as an input method delivers what no
// key of the keyboard carries.
void Type(QWidget* widget, const QString& text) {
    // Goes by UTF-16 unit, so a character above U+FFFF would arrive as two halves in two events.
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        // sendEvent returns after the widget has handled the event, so the event may live on the
        // stack and the characters arrive in order.
        QApplication::sendEvent(widget, &commit);
    }
}

// The values travel through the test table as int and are cast back in the test. A new path needs
// a case in Trigger and an entry in the table of editedNamesAreNotDroppedUnasked_data, or it is
// not tested.
enum TListingPath {
    SelectButton,
    EnterInDirectory,
    EnterInFilter,
    CommandLine,
    ExitMenu,
    CloseButton
};

} // namespace

// Line i of every list is file i, and edited names are never dropped unasked.
class TestEditListSafety : public QObject {
    Q_OBJECT
private slots:
    void init();
    void namesThatBreakALineAreNotListed();
    void firstFilesKeepOneLinePerFolder();
    // QtTest runs a slot ending in _data before the slot with the same name and then calls the
    // test once per row. The two names have to match.
    void lineBreakCharactersBecomeLineBreaks_data();
    void lineBreakCharactersBecomeLineBreaks();
    void pastedLineBreakIsUndoneWithThePaste();
    void numberingSeparatorIsUsedAsTyped_data();
    void numberingSeparatorIsUsedAsTyped();
    void enterInTheFilterBoxLists();
    void importRefusesAFileAboveTheLimit();
    void editedNamesAreNotDroppedUnasked_data();
    void editedNamesAreNotDroppedUnasked();
    void noQuestionWithoutEdits_data();
    void noQuestionWithoutEdits();

private:
    QString dir() const { return FRoot->path(); }
    QString path(const QString& name) const { return FRoot->path() + "/" + name; }
    // Set by init, so dir() and path() may be called only after it has run.
    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestEditListSafety::init() {
    // Runs before each test function and each data row, so every one starts with an empty
    // directory. Assigning the new object destroys the previous one, which removes its directory
    // with the files left in it.
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
}

void TestEditListSafety::namesThatBreakALineAreNotListed() {
    // Two of the four names hold a character that would split a line of the list. If they were
    // listed, the lines after them would no longer belong to the files with the same number.
    fixture::MakeFile(path(Ucs4(U"a\uFDD0b.txt")));
    fixture::MakeFile(path(Ucs4(U"\uFDD1.txt")));
    fixture::MakeFile(path("c.txt"));
    fixture::MakeFile(path("d.txt"));
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    QCOMPARE(ShownLines(*ui.memEdit), (QStringList{"c", "d"}));
    QCOMPARE(Caption(*ui.pcMain, ui.tabEdit), QString("Edit file names (2)"));

    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"Everything's the same"});
    QVERIFY(window.dialogs.texts(TDialogRecorder::ErrorBox).isEmpty());
    QCOMPARE(fixture::EntriesOf(dir()).size(), 4);
}

void TestEditListSafety::firstFilesKeepOneLinePerFolder() {
    fixture::MakeDirectory(path("one"));
    // Folder "one" has a second file to fall back on, folder "three" has none, and "two" is the
    // plain case that must keep its place after them.
    fixture::MakeFile(path(Ucs4(U"one/a\uFDD0.jpg")));
    fixture::MakeFile(path("one/y.jpg"));
    fixture::MakeDirectory(path("three"));
    fixture::MakeFile(path(Ucs4(U"three/q\uFDD1")));
    fixture::MakeDirectory(path("two"));
    fixture::MakeFile(path("two/z.jpg"));
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // With folders on and files off, the list has one line for each of the three folders.
    ui.miDirs->setChecked(true);
    ui.miFiles->setChecked(false);
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    QCOMPARE(ShownLines(*ui.memEdit), (QStringList{"one", "three", "two"}));

    ui.btnGetFilesFromDirs->click();
    // The folder whose only file cannot stand on a line keeps an empty line.
    QCOMPARE(ShownLines(*ui.memLoaded), (QStringList{"y.jpg", "", "z.jpg"}));
    QCOMPARE(Caption(*ui.pcMain, ui.tabLoaded), QString("Import file names (3)"));
}

void TestEditListSafety::lineBreakCharactersBecomeLineBreaks_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("character");
    // Two lists, four characters and two ways of entry make 16 rows. The lists are given by object
    // name because each row builds its own window, where the test looks the widget up.
    for (const char* list : {"memEdit", "memLoaded"}) {
        for (char32_t c : {U'\u2028', U'\u2029', U'\uFDD0', U'\uFDD1'}) {
            const QString character = Ucs4(std::u32string(1, c));
            QTest::addRow("%s typed U+%04X", list, unsigned(c)) << list << false << character;
            QTest::addRow("%s pasted U+%04X", list, unsigned(c)) << list << true << character;
        }
    }
}

void TestEditListSafety::lineBreakCharactersBecomeLineBreaks() {
    QFETCH(QString, list);
    QFETCH(bool, paste);
    QFETCH(QString, character);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    auto* box = window.form->findChild<TNameList*>(list);
    QVERIFY(box);
    // The page has to be in front before setFocus, since a widget on a hidden page cannot take the
    // focus.
    ui.pcMain->setCurrentWidget(box == ui.memEdit ? ui.tabEdit : ui.tabLoaded);
    box->setFocus();
    QTest::keyClicks(box, "ab");
    if (paste) {
        // After the typed "ab" the list receives break, "cd", break, "e", which must come out as
        // three lines. There is no break at the end, so ListText has none either.
        QApplication::clipboard()->setText(character + "cd" + character + "e");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        Type(box, character + "cd" + character + "e");
    }

    QCOMPARE(ShownLines(*box), (QStringList{"ab", "cd", "e"}));
    QCOMPARE(ListText(*box), QString("ab\ncd\ne"));
    const QString caption =
        box == ui.memEdit ? Caption(*ui.pcMain, ui.tabEdit) : Caption(*ui.pcMain, ui.tabLoaded);
    QVERIFY2(caption.endsWith("(3)"), qPrintable(caption));
    if (box == ui.memEdit) {
        QCOMPARE(ui.laLineNo->text(), QString("3"));
        QCOMPARE(ui.laColumnNo->text(), QString("2"));
    }
}

void TestEditListSafety::pastedLineBreakIsUndoneWithThePaste() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.memEdit->setFocus();
    QTest::keyClicks(ui.memEdit, "x");
    // The paste goes in behind "x" and gives "x1", "2" and an empty last line, which ShownLines
    // leaves out.
    QApplication::clipboard()->setText(Ucs4(U"1\u20282\u2028"));
    QTest::keyClick(ui.memEdit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ShownLines(*ui.memEdit), (QStringList{"x1", "2"}));
    // A single undo must take back the pasted text together with its converted breaks. If the
    // conversion were an undo step of its own, this one key press would not lead back to "x".
    QTest::keyClick(ui.memEdit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ListText(*ui.memEdit), QString("x"));
    // Text set by the program is held to the same rule.
    ui.memLoaded->setPlainText(Ucs4(U"p\u2028q\r\n"));
    QCOMPARE(ShownLines(*ui.memLoaded), (QStringList{"p", "q"}));
    QCOMPARE(Caption(*ui.pcMain, ui.tabLoaded), QString("Import file names (2)"));
    // A long text is looked through as a whole, to its last character.
    const QString line(3000, u'n');
    // The text has 9004 characters: U+FDD1 stands at index 6002 and U+2028 at 9003, the very last.
    // A search that stopped early would leave one of them in and give fewer or different lines.
    ui.memLoaded->setPlainText(line + "\r\n" + line + Ucs4(U"\uFDD1") + line + Ucs4(U"\u2028"));
    QCOMPARE(ShownLines(*ui.memLoaded), (QStringList{line, line, line}));
    QCOMPARE(Caption(*ui.pcMain, ui.tabLoaded), QString("Import file names (3)"));
}

void TestEditListSafety::numberingSeparatorIsUsedAsTyped_data() {
    QTest::addColumn<QString>("typed");
    // Each is the start of a longer item, which completion used to fill in.
    QTest::newRow("space") << " ";
    QTest::newRow("underscore") << "_";
    QTest::newRow("comma") << ",";
    QTest::newRow("dash") << "-";
}

void TestEditListSafety::numberingSeparatorIsUsedAsTyped() {
    QFETCH(QString, typed);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.pcActions->setCurrentWidget(ui.tsNumbering);
    // With the extra space off, the example is just the number, the separator and the name, such
    // as "1_xxxxxxxx" for an underscore.
    ui.cbNumberingSpace->setChecked(false);
    ui.cmbNumberingAppend->setFocus();
    // The preset separator is removed first, so that the box holds nothing but the typed
    // character. Any completion would show up as extra text in currentText.
    ui.cmbNumberingAppend->lineEdit()->selectAll();
    QTest::keyClick(ui.cmbNumberingAppend, Qt::Key_Delete);
    QTest::keyClicks(ui.cmbNumberingAppend, typed);
    QCOMPARE(ui.cmbNumberingAppend->currentText(), typed);
    QCOMPARE(ui.edNumberingExample->text(), "1" + typed + "xxxxxxxx");
}

void TestEditListSafety::enterInTheFilterBoxLists() {
    fixture::MakeFile(path("a.mp3"));
    fixture::MakeFile(path("b.txt"));
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    // Both names are changed here without a rename, so the next listing has edits to lose and must
    // ask.
    ui.memEdit->setPlainText("renamed\r\nother\r\n");
    // The answer is queued before the key press, because keyClick returns only after the question
    // has been put.
    window.dialogs.discardAnswers.enqueue(true);
    ui.edFileFilter->setText("*.mp3");
    ui.edFileFilter->setFocus();
    QTest::keyClick(ui.edFileFilter, Qt::Key_Return);

    QCOMPARE(ShownLines(*ui.memEdit), QStringList{"a"});
    QCOMPARE(ShownLines(*ui.memOrig), QStringList{"a.mp3"});
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion),
             QStringList{"Discard the edited names?"});
    // Enter must list and do nothing else. A message here, or a changed name on disk below, would
    // mean that the key had also set off a rename.
    QVERIFY(window.dialogs.texts(TDialogRecorder::Information).isEmpty());
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"a.mp3", "b.txt"}));
}

void TestEditListSafety::importRefusesAFileAboveTheLimit() {
    const QString huge = path("huge.txt");
    fixture::MakeFile(huge, "a\r\n");
    // Growing the small file to one byte over the limit tests the exact border without writing
    // that much text.
    QVERIFY(QFile::resize(huge, MaxNamesFileSize + 1));
    TWindowFixture window;
    auto& ui = window.ui();
    ui.memLoaded->setPlainText("kept\r\n");
    window.dialogs.openFileAnswers.enqueue(huge);
    ui.btnLoadFromFile->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Could not read file " + huge + ": it is larger than 256 MiB."});
    // A refused import leaves the earlier names and their count as they were.
    QCOMPARE(ListText(*ui.memLoaded), QString("kept\n"));
    QCOMPARE(Caption(*ui.pcMain, ui.tabLoaded), QString("Import file names (1)"));
    // The busy cursor is gone again after the refusal.
    QVERIFY(!QApplication::overrideCursor());
}

namespace {

// Starts the window and lists the directory along the path under test, or
// only starts it; for the command line the listing happens at start-up.
void Start(TWindowFixture& window, TListingPath path, const QString& dir) {
    // The directory has to be handed over before the window is shown. On the other paths nothing
    // is listed here; the directory is only put into its box and the caller clicks the button.
    if (path == CommandLine)
        window.form->SetCommandLine({dir});
    QVERIFY(window.showActive());
    window.ui().edDir->setText(dir);
}

// Lists again (or exits) along the path under test.
void Trigger(TWindowFixture& window, TListingPath path, const QString& dir) {
    // This refers to the form present on entry. The command line case replaces the form and
    // therefore calls window.ui() again.
    auto& ui = window.ui();
    switch (path) {
    case SelectButton:
        ui.btnSelect->click();
        break;
    case EnterInDirectory:
        ui.edDir->setFocus();
        QTest::keyClick(ui.edDir, Qt::Key_Return);
        break;
    case EnterInFilter:
        ui.edFileFilter->setFocus();
        QTest::keyClick(ui.edFileFilter, Qt::Key_Return);
        break;
    case CommandLine: {
        // A new window started with the directory on its command line, with
        // edits already in its list.
        window.form = std::make_unique<TfrmNamorex>(&window.dialogs);
        // The edits go in before the form is shown, so the listing at start-up already finds names
        // that it could drop.
        window.ui().memEdit->setPlainText("edited before the start\r\n");
        window.form->SetCommandLine({dir});
        window.form->show();
        break;
    }
    case ExitMenu:
        ui.miExit->trigger();
        break;
    case CloseButton: // the title bar's button sends the same close event
        window.form->close();
        break;
    }
}

} // namespace

void TestEditListSafety::editedNamesAreNotDroppedUnasked_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("discard");
    const QList<QPair<const char*, TListingPath>> paths{{"Select files", SelectButton},
                                                        {"Enter in Directory", EnterInDirectory},
                                                        {"Enter in File filter", EnterInFilter},
                                                        {"command line", CommandLine},
                                                        {"File > Exit", ExitMenu},
                                                        {"close button", CloseButton}};
    // Each of the six paths is run with both answers, which makes 12 rows. The path is stored as
    // int, so the enum need not be known to Qt's type system.
    for (const auto& [name, path] : paths) {
        QTest::addRow("%s, Cancel", name) << int(path) << false;
        QTest::addRow("%s, Discard", name) << int(path) << true;
    }
}

void TestEditListSafety::editedNamesAreNotDroppedUnasked() {
    QFETCH(int, path);
    QFETCH(bool, discard);
    const auto how = TListingPath(path);
    // The fetched variable "path" hides the member function of that name, hence this->path.
    fixture::MakeFile(this->path("a.txt"));
    fixture::MakeFile(this->path("b.txt"));
    TWindowFixture window;
    Start(window, how, dir());
    auto& ui = window.ui();
    if (how != CommandLine) {
        ui.btnSelect->click();
        // Typing over the selection turns "a" and "b" into "x" and "y". The number of lines stays
        // at two, so only the names differ from the files.
        ui.memEdit->selectAll();
        QTest::keyClicks(ui.memEdit, "x");
        QTest::keyClick(ui.memEdit, Qt::Key_Return);
        QTest::keyClicks(ui.memEdit, "y");
        fixture::MakeFile(this->path("c.txt")); // a new listing would show it
    }
    // Taken before the trigger, to compare with after Cancel. On the command line path the edited
    // form is built only inside Trigger, so its text is written out here.
    const QString edited =
        how == CommandLine ? QString("edited before the start\n") : ListText(*window.ui().memEdit);
    window.dialogs.clear();
    window.dialogs.discardAnswers.enqueue(discard);

    Trigger(window, how, dir());
    // Fetched again because Trigger may have put a new form into the window; the earlier reference
    // must not be used from here on.
    auto& now = window.ui();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion),
             QStringList{"Discard the edited names?"});
    QVERIFY(window.dialogs.texts(TDialogRecorder::Information).isEmpty());
    if (how == ExitMenu || how == CloseButton) {
        // Cancel keeps the window open and Discard lets it close.
        QCOMPARE(window.form->isVisible(), !discard);
    } else if (discard) {
        // c.txt was made after the first listing, so its line proves that the directory was read
        // again. The command line path never makes that file and expects two lines.
        QCOMPARE(ShownLines(*now.memEdit),
                 (how == CommandLine ? QStringList{"a", "b"} : QStringList{"a", "b", "c"}));
    } else {
        // After Cancel the text is unchanged to the last character, and the original names still
        // lack c.txt. The new window of the command line path has not listed anything, so its
        // original names are empty.
        QCOMPARE(ListText(*now.memEdit), edited);
        if (how != CommandLine)
            QCOMPARE(ShownLines(*now.memOrig), (QStringList{"a.txt", "b.txt"}));
        else
            QVERIFY(now.memOrig->toPlainText().isEmpty());
    }
    // Nothing is renamed on any path.
    QCOMPARE(fixture::EntriesOf(dir()).mid(0, 2), (QStringList{"a.txt", "b.txt"}));
}

void TestEditListSafety::noQuestionWithoutEdits_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("just listed") << "";
    QTest::newRow("edited, then undone") << "undo";
    QTest::newRow("edited and renamed") << "rename";
    QTest::newRow("edited, then reverted") << "revert";
}

void TestEditListSafety::noQuestionWithoutEdits() {
    QFETCH(QString, before);
    fixture::MakeFile(path("a.txt"));
    fixture::MakeFile(path("b.txt"));
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    if (!before.isEmpty()) {
        ui.pcActions->setCurrentWidget(ui.tsInsert);
        ui.edInsert->setText("new-");
        ui.btnAction->click();
        QCOMPARE(ShownLines(*ui.memEdit), (QStringList{"new-a", "new-b"}));
    }
    // Each branch ends with no open edits in its own way: undo takes the insertion back, rename
    // makes the new names the real ones, and revert restores the old ones after asking.
    if (before == "undo")
        ui.btnUndo->click();
    else if (before == "rename")
        ui.btnRename->click();
    else if (before == "revert") {
        window.dialogs.discardAnswers.enqueue(true); // Revert asks about the edits
        ui.btnRevert->click();
        QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion).size(), 1);
        // Drops the question that Revert has just asked, so the checks below see only those from
        // listing and exit.
        window.dialogs.clear();
    }

    // No answer is queued from here on, as neither the new listing nor the exit may ask.
    ui.btnSelect->click();
    QVERIFY(window.dialogs.texts(TDialogRecorder::DiscardQuestion).isEmpty());
    ui.miExit->trigger();
    QVERIFY(window.dialogs.texts(TDialogRecorder::DiscardQuestion).isEmpty());
    QVERIFY(!window.form->isVisible());
}

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestEditListSafety)
#include "tst_editlistsafety.moc"
