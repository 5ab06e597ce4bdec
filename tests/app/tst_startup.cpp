// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/desktoplook.h"
#include "app/window/formmap.h"
#include "app/window/libsettings.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// Checks the window's life from show() to close(): what it takes from the command line and the
// settings file, where it places itself, and what it saves. A test writes the file with
// WriteSettingsFile and passes arguments with SetCommandLine before show(), since showing is what
// reads the file and lists the directory. It then compares the controls, the geometry and the
// recorded dialogs. Closing writes the settings, and SettingsFileValues reads them back as a map.
// Listings use a TListedDirectory, and TFirstPaint catches the lists at the first paint.
Q_DECLARE_METATYPE(TEditAction)
Q_DECLARE_METATYPE(TNumberingPosition)

namespace {

// Writes to the current directory and replaces what an earlier call wrote. A failed check in here
// ends this function but not the test that called it.
void WriteSettingsFile(const QByteArray& content) {
    QFile file(SettingsFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The keys and values of the settings file that a run started now would use.
QMap<QString, QString> SettingsFileValues() {
    QMap<QString, QString> values;
    QFile file(SettingsFilePath());
    // A missing file gives an empty map, so a test that looks up a value then compares with an
    // empty string and fails.
    if (!file.open(QIODevice::ReadOnly))
        return values;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        line.remove(u'\r');
        if (!line.isEmpty())
            values.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return values;
}

// The frame the platform puts around a top-level window (shown for that).
QMargins FrameMargins(QWidget& window) {
    // The margins are known once the platform has shown the window. A hidden window is shown for
    // this and stays shown; if it is not exposed in time, the result is empty margins.
    if (!window.isVisible()) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return {};
    }
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    // Both rectangles count their right and bottom edge the same way, so plain differences give
    // the thickness: a client top of 30 in a frame that starts at 0 is a 30 pixel title bar.
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

QStringList Lines(const TNameList* list) {
    return SplitTextLines(list->toPlainText());
}

// A directory to list: three files, a hidden file and a subdirectory.
class TListedDirectory {
public:
    TListedDirectory() {
        // The names and sizes make the orders differ: by name without case it is a.dat, b.txt,
        // C.txt, while capital C would come first with case and a.dat is the largest. The hidden
        // file and the directory show up as soon as an option lets them in.
        fixture::MakeFile(path("b.txt"));
        fixture::MakeFile(path("a.dat"), "bigger than the others");
        fixture::MakeFile(path("C.txt"));
        fixture::MakeFile(path(".hidden.txt"));
        fixture::MakeDirectory(path("sub"));
    }
    QString path() const { return FDir.path(); }
    QString path(const QString& name) const { return FDir.filePath(name); }

private:
    // Removes the directory and its files when the object goes out of scope.
    QTemporaryDir FDir;
};

// Records what the lists hold when the window is first painted.
class TFirstPaint : public QObject {
public:
    // Installs itself at once, so it has to be created before the window is shown; made later, it
    // could miss the first paint. It keeps a reference, so the form must outlive it.
    explicit TFirstPaint(TfrmNamorex& form) : FForm(form) { form.installEventFilter(this); }
    // Empty until a paint was seen. This tells "not painted yet" from "painted with an empty
    // list".
    std::optional<QStringList> originalList;
    std::optional<QString> dirBox;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The check on originalList lets the first paint through and leaves the values alone at
        // later ones. The filter runs before the window handles the event, so the lists are read
        // as they are about to be drawn.
        if (watched == &FForm && event->type() == QEvent::Paint && !originalList) {
            originalList = Lines(TWindowFixture::controlsOf(FForm).memOrig);
            dirBox = TWindowFixture::controlsOf(FForm).edDir->text();
        }
        // Passes the event on; returning true would keep the window from painting.
        return false;
    }

private:
    TfrmNamorex& FForm;
};

// The settings of a last run that differ from the designed values.
const QByteArray LastRun = "[LastRun]\n"
                           "edDir=/stored/dir\nedFileFilter=*.zzz\ncbHideExtensions=0\n"
                           "cmbSorting=size\ncbReverseSort=1\nmiDirs=1\nmiHidden=1\n"
                           "TabIndex=4\nWindowWidth=720\nWindowHeight=600\nWindowX=30\n"
                           "WindowY=20\n";

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstRunWithoutArgumentsOrFile();
    void directoryArgumentListsBeforeFirstPaint();
    void commandLineArguments_data();
    void commandLineArguments();
    void missingDirectoryKeepsTheStoredWindow_data();
    void missingDirectoryKeepsTheStoredWindow();
    void storedTabIndex_data();
    void storedTabIndex();
    void closeThenReopenKeepsPageAndGeometry();
    void storedMaximized();
    void geometryOffEveryScreenIsNotApplied_data();
    void geometryOffEveryScreenIsNotApplied();
    void commandLineBoxesShowTheListing_data();
    void commandLineBoxesShowTheListing();
    void placeDoesNotCreep();
    void showAndActivateRunOnce();
    void activationAppliesTheRestoredNumbering_data();
    void activationAppliesTheRestoredNumbering();
    void activationAppliesTheViewOptions();
    void activationEnablesSortCaseByTheStoredKey_data();
    void activationEnablesSortCaseByTheStoredKey();
    void exitSavesTheSettings();
    void settingsOfTheDirectoryCurrentAtShow();
    void configFolderThatCannotBeMadeLosesOnlyTheSave();
};

void TestStartup::firstRunWithoutArgumentsOrFile() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    QVERIFY(window.dialogs.calls.isEmpty());
    // 800 x 600 at the top-left corner, with the frame inside the screen.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Measured after show(), because the frame of a hidden window is not known.
    const QMargins frame = FrameMargins(*window.form);
    QCOMPARE(window.form->frameGeometry().topLeft(), room.topLeft());
    // On a screen too small for 800 x 600 the expected size shrinks to the available area less the
    // frame, so the test does not depend on the screen it runs on.
    QCOMPARE(window.form->size(), QSize(800, 600).boundedTo(room.size().shrunkBy(frame)));
    // Taken while the window is open, to compare with what closing saves.
    const QRect placed = window.form->geometry();
    QCOMPARE(ui.pcActions->currentWidget(), ui.tsReplace);
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);
    QVERIFY(ui.memEdit->toPlainText().isEmpty());
    QVERIFY(ui.memOrig->toPlainText().isEmpty());
    QCOMPARE(ui.edFileFilter->text(), QString("*"));
    // Showing reads the file but writes none.
    QVERIFY(!QFile::exists(SettingsFilePath()));

    QVERIFY(window.form->close());
    const QMap<QString, QString> saved = SettingsFileValues();
    // The six window entries are the page, the maximised state, and the width, height, x and y
    // compared below. Saving one more control changes this sum.
    QCOMPARE(saved.size(), 1 + 29 + 6); // the section line, the controls, the window
    QCOMPARE(saved["miSwapsAndShifts"], QString("0"));
    QCOMPARE(saved["TabIndex"], QString("0"));
    QCOMPARE(saved["Maximized"], QString("0"));
    // The saved numbers are those of the client area, without the frame; placeDoesNotCreep depends
    // on the same rule.
    QCOMPARE(saved["WindowWidth"], QString::number(placed.width()));
    QCOMPARE(saved["WindowHeight"], QString::number(placed.height()));
    QCOMPARE(saved["WindowX"], QString::number(placed.x()));
    QCOMPARE(saved["WindowY"], QString::number(placed.y()));
    QCOMPARE(saved["edFileFilter"], QString("*"));
}

void TestStartup::directoryArgumentListsBeforeFirstPaint() {
    TWindowFixture window;
    auto& ui = window.ui();
    TListedDirectory listed;
    // The stored options differ from the designed ones in filter, sorting, order, directories and
    // hidden entries, so a listing made with them could not look like the one expected below.
    WriteSettingsFile(LastRun);
    window.form->SetCommandLine({listed.path()});
    // Created before show(), or the first paint could pass unseen.
    TFirstPaint firstPaint(*window.form);
    window.form->show();
    // Painting happens in the event loop, after show() has returned, so the test waits for it.
    QTRY_VERIFY(firstPaint.originalList.has_value());
    QVERIFY(window.dialogs.calls.isEmpty());

    // Listed with the designed options: by name without regard to case, files
    // only, no hidden entries, extensions removed.
    const QStringList designedListing = {"a.dat", "b.txt", "C.txt"};
    // With the last run's filter *.zzz the list would be empty, so this shows that the listing was
    // made with the designed options.
    QCOMPARE(*firstPaint.originalList, designedListing);
    QCOMPARE(Lines(ui.memOrig), designedListing);
    // The edit list has no extensions although the restored box, checked below, is unticked: the
    // names were listed before that value was applied.
    QCOMPARE(Lines(ui.memEdit), QStringList({"a", "b", "C"}));
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabOrig)),
             QString("Original files names (3)"));
    QCOMPARE(ui.edOrigDirectory->text(), listed.path() + "/*");
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);

    // From the first paint on the boxes show what is listed, the other
    // controls the last run's values.
    QCOMPARE(*firstPaint.dirBox, listed.path());
    // Not the stored *.zzz: the filter belongs to the listing made from the command line, which
    // named none.
    QCOMPARE(ui.edFileFilter->text(), QString("*"));
    QVERIFY(!ui.cbHideExtensions->isChecked());
    QCOMPARE(ui.cmbSorting->currentText(), QString("size"));
    QVERIFY(ui.cbReverseSort->isChecked());
    QVERIFY(ui.miDirs->isChecked());
    QVERIFY(ui.miHidden->isChecked());
    // The stored TabIndex=4 is the Numbering page; the storedTabIndex rows give the other numbers.
    QCOMPARE(ui.pcActions->currentWidget(), ui.tsNumbering);
    // The stored x, y, width and height are those of the client area, which is what geometry()
    // returns.
    QCOMPARE(window.form->geometry(), QRect(30, 20, 720, 600));
}

void TestStartup::commandLineArguments_data() {
    QTest::addColumn<QStringList>("arguments"); // "<dir>" stands for the listed directory
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("dirBox");
    QTest::addColumn<QString>("filterBox");

    QTest::newRow("none") << QStringList() << QStringList() << ""
                          << "*";
    QTest::newRow("directory") << QStringList{"<dir>"} << QStringList{"a.dat", "b.txt", "C.txt"}
                               << "<dir>"
                               << "*";
    // The filter is in capitals and still finds b.txt and C.txt: it is matched without regard to
    // case.
    QTest::newRow("directory and filter")
        << QStringList{"<dir>", "*.TXT"} << QStringList{"b.txt", "C.txt"} << "<dir>"
        << "*.TXT";
    // An empty second argument counts as not given, so it does not replace the designed filter.
    QTest::newRow("empty filter keeps *")
        << QStringList{"<dir>", ""} << QStringList{"a.dat", "b.txt", "C.txt"} << "<dir>"
        << "*";
    // The directory and the first filter are used; *.txt and x change neither the listing nor the
    // boxes.
    QTest::newRow("further arguments ignored")
        << QStringList{"<dir>", "?.dat", "*.txt", "x"} << QStringList{"a.dat"} << "<dir>"
        << "?.dat";
    // An empty first argument keeps the place of the directory, so a filter can be given without
    // starting a listing.
    QTest::newRow("empty directory: filter only, no listing")
        << QStringList{"", "*.txt"} << QStringList() << ""
        << "*.txt";
    // The box shows the directory as it was typed, slash included, while the listing is made as
    // usual.
    QTest::newRow("directory with trailing slash")
        << QStringList{"<dir>/", "b*"} << QStringList{"b.txt"} << "<dir>/"
        << "b*";
}

void TestStartup::commandLineArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, listed);
    QFETCH(QString, dirBox);
    QFETCH(QString, filterBox);
    TWindowFixture window;
    auto& ui = window.ui();
    TListedDirectory directory;
    // The real path exists only now, not when the rows are built, so the placeholder is replaced
    // here. "<dir>/" becomes the path with its slash.
    arguments.replaceInStrings("<dir>", directory.path());
    dirBox.replace("<dir>", directory.path());

    window.form->SetCommandLine(arguments);
    window.form->show();
    QVERIFY(window.dialogs.calls.isEmpty());
    // For the rows without a directory both sides are empty: nothing was listed.
    QCOMPARE(Lines(ui.memOrig), listed);
    // Without a settings file the boxes keep what the command line put there.
    QCOMPARE(ui.edDir->text(), dirBox);
    QCOMPARE(ui.edFileFilter->text(), filterBox);
}

void TestStartup::missingDirectoryKeepsTheStoredWindow_data() {
    QTest::addColumn<QByteArray>("windowKeys");
    QTest::addColumn<TEditAction>("page"); // the page TabIndex stands for
    // The values are chosen to differ from what a first run shows (page 0, 800 x 600), so a window
    // that ignored the file would fail.
    QTest::newRow("stored geometry") << QByteArray("TabIndex=3\nMaximized=0\nWindowWidth=720\n"
                                                   "WindowHeight=600\nWindowX=10\nWindowY=10\n")
                                     << TEditAction::Capitalize;
    QTest::newRow("stored maximised")
        << QByteArray("TabIndex=4\nMaximized=1\n") << TEditAction::Numbering;
}

// A start-up listing that fails still applies the stored place, size and
// page, so closing saves them back unchanged.
void TestStartup::missingDirectoryKeepsTheStoredWindow() {
    QFETCH(QByteArray, windowKeys);
    QFETCH(TEditAction, page);
    TWindowFixture window;
    auto& ui = window.ui();
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // A name inside a fresh temporary directory that was not created there, so it can't exist.
    const QString missing = parent.filePath("gone");
    // cbSort=0 is there to show later that the other controls still get their stored values after
    // the failed listing.
    WriteSettingsFile("[LastRun]\nedDir=/stored/dir\ncbSort=0\n" + windowKeys);
    // Read back with the same function as the saved file below, so both maps are made in the same
    // way.
    const QMap<QString, QString> stored = SettingsFileValues();

    window.form->SetCommandLine({missing, "*.txt"});
    window.form->show();
    // The message names the directory and the filter together. Comparing the whole list also
    // proves that this was the single error box.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Could not read directory " + missing + "/*.txt."});
    QCOMPARE(CurrentAction(ui), page);
    // The window system may maximise the window some time after show(), so that case waits; the
    // plain geometry is compared at once.
    if (stored["Maximized"] == "1")
        QTRY_VERIFY(window.form->isMaximized());
    else
        QCOMPARE(window.form->geometry(), QRect(10, 10, 720, 600));
    QVERIFY(ui.memOrig->toPlainText().isEmpty());
    QVERIFY(ui.memEdit->toPlainText().isEmpty());
    // Activation still follows: the controls show the last run's values, the
    // boxes what the command line asked to list.
    QCOMPARE(ui.edDir->text(), missing);
    QVERIFY(!ui.cbSort->isChecked());
    QCOMPARE(ui.edFileFilter->text(), QString("*.txt"));

    QVERIFY(window.form->close());
    const QMap<QString, QString> saved = SettingsFileValues();
    // Compares each stored key except three: the two boxes show the command line's values, and the
    // section line has no value of its own.
    for (auto key = stored.keyBegin(); key != stored.keyEnd(); ++key) {
        if (*key != "edFileFilter" && *key != "edDir" && *key != "[LastRun]")
            QCOMPARE(saved.value(*key), stored.value(*key));
    }
}

void TestStartup::storedTabIndex_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("page");
    QTest::newRow("4: Numbering") << QByteArray("4") << "tsNumbering";
    QTest::newRow("3: Capitalize") << QByteArray("3") << "tsCapitalize";
    // Numbers may be written in hexadecimal: 0x2 is page 2, Delete.
    QTest::newRow("hexadecimal") << QByteArray("0x2") << "tsDelete";
    QTest::newRow("5: Template") << QByteArray("5") << "tsTemplate";
    // Pages run from 0 to 5, so 6 is the first number without a page. It opens Replace, the page
    // of a first run, as do negative, very large and unreadable values.
    QTest::newRow("past the last page") << QByteArray("6") << "tsReplace";
    QTest::newRow("negative") << QByteArray("-1") << "tsReplace";
    QTest::newRow("large") << QByteArray("2147483647") << "tsReplace";
    QTest::newRow("not a number") << QByteArray("four") << "tsReplace";
}

void TestStartup::storedTabIndex() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, page);
    TWindowFixture window;
    // The rest of the file is left out, so the other settings keep their designed values.
    WriteSettingsFile("[LastRun]\nTabIndex=" + stored + "\n");
    window.form->show();
    QCOMPARE(window.ui().pcActions->currentWidget()->objectName(), page);
}

void TestStartup::closeThenReopenKeepsPageAndGeometry() {
    TWindowFixture window;
    window.form->show();
    // Page, size, place and a text are all changed from what a first run has, so none of the
    // checks below can pass by default.
    window.ui().pcActions->setCurrentWidget(window.ui().tsCapitalize);
    window.form->resize(720, 600);
    window.form->move(25, 35);
    window.ui().edReplaceWith->setText("kept");
    QVERIFY(window.form->close());

    // A new window on the same recorder and directory stands for the next run. The assignment
    // destroys the closed window and its controls, so pointers to them must not be used after it.
    window.form = std::make_unique<TfrmNamorex>(&window.dialogs);
    // Fetched after the exchange, so that it refers to the controls of the new window.
    auto& ui = window.ui();
    window.form->show();
    QCOMPARE(ui.pcActions->currentWidget(), ui.tsCapitalize);
    QCOMPARE(window.form->size(), QSize(720, 600));
    QCOMPARE(window.form->pos(), QPoint(25, 35));
    QCOMPARE(ui.edReplaceWith->text(), QString("kept"));
    // Covers both runs, since they share the recorder: neither closing nor reopening showed a
    // dialog.
    QVERIFY(window.dialogs.calls.isEmpty());
}

void TestStartup::storedMaximized() {
    TWindowFixture window;
    // A stored size much smaller than a usual screen, so the maximised window can be told from one
    // that took the stored size.
    WriteSettingsFile("[LastRun]\nMaximized=1\nWindowWidth=500\nWindowHeight=400\n");
    window.form->show();
    QTRY_VERIFY(window.form->isMaximized());
    QVERIFY(window.form->size() != QSize(500, 400));

    // Closing while maximised saves the maximised size.
    const QSize maximised = window.form->size();
    QVERIFY(window.form->close());
    const QMap<QString, QString> saved = SettingsFileValues();
    QCOMPARE(saved["Maximized"], QString("1"));
    QCOMPARE(saved["WindowWidth"], QString::number(maximised.width()));
    QCOMPARE(saved["WindowHeight"], QString::number(maximised.height()));
}

void TestStartup::geometryOffEveryScreenIsNotApplied_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected"); // the client area, below the frame's title bar
    QRect everyScreen;
    // Joins the screens into one rectangle around them all, so a place outside it is on none of
    // them even with several screens.
    for (const QScreen* screen : QGuiApplication::screens())
        everyScreen |= screen->geometry();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget probe;
    // A plain widget gets the same kind of frame as the window. Its margins are needed here,
    // before any test window exists, to work out the expected places.
    const QMargins frame = FrameMargins(probe);
    // The client area's corner when the frame stands exactly in the corner of the available area:
    // right by the left border and down by the title bar.
    const QPoint corner = room.topLeft() + QPoint(frame.left(), frame.top());
    // The largest client area whose frame still fits the screen.
    const QSize most = room.size().shrunkBy(frame);
    const QRect designed(corner, QSize(800, 600).boundedTo(most));

    // right() is the last column that belongs to the rectangle, so one more is the first column
    // outside every screen.
    QTest::newRow("right of every screen")
        << QRect(everyScreen.right() + 1, 10, 720, 600) << designed;
    QTest::newRow("below every screen")
        << QRect(10, everyScreen.bottom() + 1, 720, 600) << designed;
    // It starts 800 pixels left of the screens and is 720 wide, so it ends 80 pixels before them.
    QTest::newRow("left of every screen")
        << QRect(everyScreen.left() - 800, 10, 720, 600) << designed;
    // Partly on the screen: brought inside it, the size kept.
    QTest::newRow("partly on a screen")
        << QRect(room.left() - 100, room.top() - 50, 720, 600) << QRect(corner, QSize(720, 600));
    // Just the upper left corner is on the screen. The window moves left and up until its frame
    // touches the edges: with an available width of 1920 and a right border of 1, x becomes 1920 -
    // 1 - 720 = 1199. The + 1 is there because right() and bottom() name the last pixel inside.
    QTest::newRow("a corner on a screen")
        << QRect(room.right() - 10, room.bottom() - 10, 720, 600)
        << QRect(room.right() + 1 - frame.right() - 720, room.bottom() + 1 - frame.bottom() - 600,
                 720, 600);
    // The client area would fit, but its title bar would be above the screen. Only y changes, down
    // by the height of the title bar; x stays.
    QTest::newRow("title bar above the top") << QRect(room.left() + 20, room.top(), 720, 600)
                                             << QRect(room.left() + 20, corner.y(), 720, 600);
    // Larger than the screen: as large as the screen.
    QTest::newRow("too large") << QRect(room.left() + 10, room.top() + 10, room.width() * 2,
                                        room.height() + 300)
                               << QRect(corner, most);
    // Already inside the available area, frame included, so it must come back unchanged.
    const QRect fits(room.left() + 30, room.top() + 40, 720, 600);
    QTest::newRow("fits") << fits << fits;
}

// A stored size or place that does not fit the screen's available area is
// brought inside it (a screen since made smaller, a larger scale factor).
void TestStartup::geometryOffEveryScreenIsNotApplied() {
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    TWindowFixture window;
    WriteSettingsFile(
        QString("[LastRun]\nWindowX=%1\nWindowY=%2\nWindowWidth=%3\nWindowHeight=%4\n")
            .arg(stored.x())
            .arg(stored.y())
            .arg(stored.width())
            .arg(stored.height())
            .toUtf8());
    window.form->show();
    // The client area is compared with the row's expected one; the check after it holds the whole
    // frame, title bar included, to the available area in every row.
    QCOMPARE(window.form->geometry(), expected);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
        window.form->frameGeometry()));
}

// The boxes show what the command line listed, not the last run's values;
// the other controls get the last run's values.
void TestStartup::commandLineBoxesShowTheListing_data() {
    QTest::addColumn<QStringList>("arguments"); // "<dir>" stands for the listed directory
    QTest::addColumn<QString>("dirBox");
    QTest::addColumn<QString>("filterBox");
    QTest::newRow("directory and filter") << QStringList{"<dir>", "*.txt"} << "<dir>"
                                          << "*.txt";
    // The stored filter *.zzz is not mixed with the directory from the command line: the two boxes
    // are taken together from one source.
    QTest::newRow("directory alone: the default filter") << QStringList{"<dir>"} << "<dir>"
                                                         << "*";
    QTest::newRow("no directory: the last run's boxes") << QStringList{} << "/stored/dir"
                                                        << "*.zzz";
}

void TestStartup::commandLineBoxesShowTheListing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, dirBox);
    QFETCH(QString, filterBox);
    TWindowFixture window;
    auto& ui = window.ui();
    TListedDirectory directory;
    arguments.replaceInStrings("<dir>", directory.path());
    dirBox.replace("<dir>", directory.path());
    // LastRun has other values for both boxes, so each row shows clearly where its text came from.
    WriteSettingsFile(LastRun);

    window.form->SetCommandLine(arguments);
    window.form->show();
    QCOMPARE(ui.edDir->text(), dirBox);
    QCOMPARE(ui.edFileFilter->text(), filterBox);
    QVERIFY(ui.cbReverseSort->isChecked()); // restored
    // Without arguments nothing was listed, so there is no directory to compare. The working set
    // keeps its directory with a slash at the end, which the box does not show.
    if (!arguments.isEmpty())
        QCOMPARE(window.form->workingSet().directory(), directory.path() + "/");

    // What the boxes show is what the next run starts with.
    QVERIFY(window.form->close());
    // Whichever source filled the box, its text is what closing saves.
    QCOMPARE(SettingsFileValues().value("edDir"), dirBox);
}

// The stored place is the client area's: a run that changes nothing saves
// back what it read, so the window does not creep from run to run.
void TestStartup::placeDoesNotCreep() {
    TWindowFixture window;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Far enough from the corner to leave room for the frame; otherwise the window would be moved
    // inside the screen and the stored place could not come back.
    const QRect stored(room.left() + 40, room.top() + 60, 720, 600);
    WriteSettingsFile(QString("[LastRun]\nWindowX=%1\nWindowY=%2\nWindowWidth=720\n"
                              "WindowHeight=600\n")
                          .arg(stored.x())
                          .arg(stored.y())
                          .toUtf8());
    // If the place saved were the frame's and the place applied the client area's, each run would
    // shift the window by the title bar: 30 pixels a time would make 90 after three runs. Several
    // runs also show a shift that starts later than the first.
    for (int run = 0; run < 3; ++run) {
        window.form = std::make_unique<TfrmNamorex>(&window.dialogs);
        window.form->show();
        // Checked before closing, so a failure tells whether reading or saving moved the window.
        QCOMPARE(window.form->geometry(), stored);
        QVERIFY(window.form->close());
        const QMap<QString, QString> saved = SettingsFileValues();
        QCOMPARE(saved.value("WindowX").toInt(), stored.x());
        QCOMPARE(saved.value("WindowY").toInt(), stored.y());
    }
}

void TestStartup::showAndActivateRunOnce() {
    TWindowFixture window;
    auto& ui = window.ui();
    WriteSettingsFile(LastRun);
    window.form->show();
    // Makes sure the first show did restore the file; without that, the checks after the second
    // show would prove nothing.
    QCOMPARE(ui.edDir->text(), QString("/stored/dir"));

    // Hidden and shown again (as a message box or dialog returns to it), the
    // window restores nothing anew.
    ui.edDir->setText("/typed");
    // Page and text now both differ from the file, so restoring it again would change them back
    // and be noticed.
    ui.pcActions->setCurrentWidget(ui.tsInsert);
    window.form->hide();
    window.form->show();
    QCOMPARE(ui.edDir->text(), QString("/typed"));
    QCOMPARE(ui.pcActions->currentWidget(), ui.tsInsert);
}

void TestStartup::activationAppliesTheRestoredNumbering_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<TNumberingPosition>("position");
    // The x characters stand for a file name of eight letters, and the number is put in at the
    // selected position.
    QTest::addColumn<QString>("example");

    // No stored values: number 1 with the designed separator, at the start of the name.
    QTest::newRow("designed") << QByteArray() << TNumberingPosition::Start << "1. xxxxxxxx";
    // Restoring a combo box text runs no handler: the example follows only
    // because activation refreshes it.
    QTest::newRow("separator") << QByteArray("cmbNumberingAppend=~\n") << TNumberingPosition::Start
                               << "1~xxxxxxxx";
    // Restoring the insert position runs its change handler, which selects
    // "Insert at character".
    QTest::newRow("insert position")
        << QByteArray("seNumberingInsertPos=3\n") << TNumberingPosition::AtChar << "xx1. xxxxxx";
    // The stored 1 equals the designed value. Setting a spin box to the value it has sends no
    // change signal, so the handler does not run and Start stays selected.
    QTest::newRow("insert position as designed")
        << QByteArray("seNumberingInsertPos=1\n") << TNumberingPosition::Start << "1. xxxxxxxx";
    // Start 7 padded to three digits gives 007, then comes the separator _-_ with no space after
    // it.
    QTest::newRow("everything") << QByteArray("cmbNumberingAppend=_-_\ncbNumberingSpace=0\n"
                                              "seNumberingStart=7\nsePadZeroes=3\n")
                                << TNumberingPosition::Start << "007_-_xxxxxxxx";
}

void TestStartup::activationAppliesTheRestoredNumbering() {
    QFETCH(QByteArray, stored);
    QFETCH(TNumberingPosition, position);
    QFETCH(QString, example);
    TWindowFixture window;
    WriteSettingsFile("[LastRun]\n" + stored);
    window.form->show();
    // The position is checked as well as the example, because it can change through a handler
    // while the values are restored and not just from a stored value.
    QCOMPARE(SelectedNumberingPosition(window.form->numberingPosition()), position);
    QCOMPARE(window.ui().edNumberingExample->text(), example);
}

void TestStartup::activationAppliesTheViewOptions() {
    // Unticked view options in the file: the original list beside the edit
    // list, and the actions area collapsed to its strip.
    TWindowFixture window;
    auto& ui = window.ui();
    // Both options are ticked by design, so 0 is what makes activation change the view.
    WriteSettingsFile("[LastRun]\nmiOrigTab=0\nmiActionsVisible=0\n");
    window.form->show();
    QVERIFY(!ui.miOrigTab->isChecked());
    // Three views of one state: the panel is not hidden, the original list has been moved into it,
    // and its tab is gone from the pages.
    QVERIFY(!ui.paOrig->isHidden());
    QCOMPARE(ui.memOrig->parentWidget(), ui.paOrig);
    QVERIFY(!ui.pcMain->isTabVisible(ui.pcMain->indexOf(ui.tabOrig)));
    QVERIFY(!ui.miActionsVisible->isChecked());
    // The expected height comes from the window's own desktop look, with false for the collapsed
    // area, as it may vary with the desktop.
    QCOMPARE(ui.paActions->height(), window.form->desktopLook().ActionsAreaHeight(false));
    QVERIFY(ui.paActions->height() >= 22);
    // With the area collapsed, the button offers the opposite command, to show the actions again.
    QCOMPARE(ui.btnHideActions->defaultAction(), ui.acShowActions);
}

// Case matters for the keys that compare letters: name, extension and natural. Size and modified
// do not, so the box is disabled for them. The stored key has to bring this about without the user
// touching the sort box.
void TestStartup::activationEnablesSortCaseByTheStoredKey_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("name") << QByteArray("cmbSorting=name\n") << true;
    QTest::newRow("extension") << QByteArray("cmbSorting=extension\n") << true;
    QTest::newRow("size") << QByteArray("cmbSorting=size\n") << false;
    QTest::newRow("modified") << QByteArray("cmbSorting=modified\n") << false;
    QTest::newRow("natural") << QByteArray("cmbSorting=natural\n") << true;
}

void TestStartup::activationEnablesSortCaseByTheStoredKey() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, enabled);
    TWindowFixture window;
    WriteSettingsFile("[LastRun]\n" + stored);
    window.form->show();
    QCOMPARE(window.ui().cbSortCase->isEnabled(), enabled);
}

void TestStartup::exitSavesTheSettings() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // One change of each kind: a text, a tick taken away, a tick set and a page. The saved file
    // must hold all four.
    ui.edDir->setText("/last/dir");
    ui.cbSort->setChecked(false);
    ui.miSystem->setChecked(true);
    ui.pcActions->setCurrentWidget(ui.tsDelete);
    // Leaves through the menu and not through close(), to show that this way out saves too.
    ui.miExit->trigger();
    QVERIFY(!window.form->isVisible());

    const QMap<QString, QString> saved = SettingsFileValues();
    QCOMPARE(saved["edDir"], QString("/last/dir"));
    QCOMPARE(saved["cbSort"], QString("0"));
    QCOMPARE(saved["miSystem"], QString("1"));
    // Delete is page 2, the number that storedTabIndex reads back as tsDelete.
    QCOMPARE(saved["TabIndex"], QString("2"));
}

void TestStartup::settingsOfTheDirectoryCurrentAtShow() {
    TWindowFixture window; // created in a directory of its own
    QTemporaryDir current;
    QVERIFY(current.isValid());
    const QString previous = QDir::currentPath();
    // Puts the old directory back even if a check below fails and returns early. It is declared
    // after the temporary directory, so it runs first, and the process is no longer inside that
    // directory when it is removed.
    auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(previous); });
    // Changed after the window was created and before it is shown. A window that fixed the place
    // of its file in the constructor would miss the file written next.
    QVERIFY(QDir::setCurrent(current.path()));
    WriteSettingsFile("[LastRun]\nTabIndex=2\nedDir=/from/current\n");

    window.form->show();
    QCOMPARE(window.ui().pcActions->currentWidget(), window.ui().tsDelete);
    QCOMPARE(window.ui().edDir->text(), QString("/from/current"));
    window.ui().edDir->setText("/saved");
    QVERIFY(window.form->close());
    // Read through SettingsFilePath(), which again follows the directory that is current now.
    QCOMPARE(SettingsFileValues()["edDir"], QString("/saved"));
    // The directory that was current when the window was created must get no file: reading and
    // saving both used the later one.
    QVERIFY(!QFile::exists(QDir(previous).filePath(SettingsFileName)));
}

void TestStartup::configFolderThatCannotBeMadeLosesOnlyTheSave() {
    TWindowFixture window; // restores XDG_CONFIG_HOME when done
    // A plain file stands where the configuration path needs a folder. Nothing can be created
    // below a file, so making the config folder fails whatever rights the user has.
    const QString blocker = QDir::current().filePath("blocker");
    fixture::MakeFile(blocker, "a file where the folder would go");
    // Set before the window is shown, so both the reading and the saving of the settings meet the
    // blocked path. encodeName turns the path into the bytes the file system uses.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker + "/config"));

    window.form->show();
    window.ui().edDir->setText("/lost");
    // The window still closes although its settings can't be saved; the failure must not keep the
    // user in the program.
    QVERIFY(window.form->close());
    // The lost save is not reported by a dialog.
    QVERIFY(window.dialogs.calls.isEmpty());
    // Nothing was written to the current directory instead: the blocker is still its single entry,
    // and its content, checked next, was not overwritten.
    QCOMPARE(fixture::EntriesOf(QDir::currentPath()), QStringList{"blocker"});
    QCOMPARE(fixture::ReadFile(blocker), QByteArray("a file where the folder would go"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
