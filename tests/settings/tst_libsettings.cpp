// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/formmap.h"
#include "app/window/libsettings.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using TEntries = QList<QPair<QString, QString>>;

// The window's persisted controls in its tab order, then its menu items in
// menu order: the order the walk meets them.
const QStringList PersistedNames = {"edDir",
                                    "edFileFilter",
                                    "cbHideExtensions",
                                    "cbSort",
                                    "cbReverseSort",
                                    "cbSortCase",
                                    "cmbSorting",
                                    "cbReplaceIgnoreCase",
                                    "edReplaceWith",
                                    "cbReplaceRegex",
                                    "seInsertAtChar",
                                    "seDeleteCount",
                                    "seDeleteFromChar",
                                    "cmbNumberingAppend",
                                    "cbNumberingSpace",
                                    "seNumberingStart",
                                    "sePadZeroes",
                                    "seNumberingInsertPos",
                                    "edTemplate",
                                    "miSwapsAndShifts",
                                    "miOrigTab",
                                    "miActionsVisible",
                                    "miFiles",
                                    "miDirs",
                                    "miNoAttributes",
                                    "miReadOnly",
                                    "miHidden",
                                    "miArchive",
                                    "miSystem"};
// Keys of the window record, which saving writes after the last control key. Comparisons of the
// whole key list depend on this order, and WindowY being last lets a test use its position as the
// end of the program's own keys.
const QStringList WindowKeys = {"TabIndex",     "Maximized", "WindowWidth",
                                "WindowHeight", "WindowX",   "WindowY"};

// The path is relative, so the file lands in whatever directory is current at the call; tests that
// use a directory of their own must switch to it first. Existing content is replaced, not appended
// to. A failing check in here marks the test as failed but returns from this helper alone, so the
// calling test runs on.
void WriteSettingsFile(const QByteArray& content) {
    QFile file(SettingsFileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The settings file's lines as key and value, in file order; a section line
// is recorded with the key "[section]" and an empty value. By default the file
// that a run started now would use.
TEntries FileEntries(const QString& path = SettingsFilePath()) {
    QFile file(path);
    // A file that can't be opened gives the same empty list as an empty file, so a missing file
    // shows up as a mismatch in the caller's comparison.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TEntries entries;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Dropping the carriage return makes files with CR LF and with LF line ends compare equal.
        // Blank lines, including the empty piece that split() yields after the final line end, are
        // skipped below.
        line.remove(u'\r');
        if (line.isEmpty())
            continue;
        // The split is at the first equals sign, so "a=b=c" becomes key "a" and value "b=c". A
        // line without one, such as "; kept comment", becomes a key with an empty value, which is
        // how tests look up comment lines.
        if (line.startsWith(u'['))
            entries.append({line, QString()});
        else
            entries.append({line.section(u'=', 0, 0), line.section(u'=', 1)});
    }
    return entries;
}

// Keeps file order and duplicates, so a key written twice makes a comparison with the expected
// list fail. AsMap would hide that.
QStringList Keys(const TEntries& entries) {
    QStringList keys;
    for (const auto& [key, value] : entries)
        keys.append(key);
    return keys;
}

// Sections are flattened: the same key in two sections ends up as one entry holding the later
// value. Use it to look up values, and Keys() where order, duplicates or section membership
// matter.
QMap<QString, QString> AsMap(const TEntries& entries) {
    QMap<QString, QString> map;
    for (const auto& [key, value] : entries)
        map.insert(key, value);
    return map;
}

// What each persisted control of the window holds, as text: a combo box as its
// text and selected index, the others as their value.
QMap<QString, QString> PersistedValues(TfrmNamorex& form) {
    // Controls are looked up by object name through the whole tree below the window. A name that
    // finds nothing, or an object of another kind, gives "missing" instead of a crash. The
    // selected index goes in beside the text because an editable box can show typed text while its
    // index stays where it was.
    QMap<QString, QString> values;
    for (const QString& name : PersistedNames) {
        QObject* object = form.findChild<QObject*>(name);
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            values[name] = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(object))
            values[name] = combo->currentText() + " #" + QString::number(combo->currentIndex());
        else if (auto* field = qobject_cast<QSpinBox*>(object))
            values[name] = QString::number(field->value());
        else if (auto* check = qobject_cast<QCheckBox*>(object))
            values[name] = check->isChecked() ? "ticked" : "clear";
        else if (auto* item = qobject_cast<QAction*>(object))
            values[name] = item->isChecked() ? "ticked" : "clear";
        else
            values[name] = "missing";
    }
    return values;
}

// Every persisted control away from its designed value; the labelled edit
// boxes get text too.
void ChangeEverything(Ui::TfrmNamorex& ui) {
    // Each value here has to differ from the designed one, since roundTripIntoFreshWindow() checks
    // exactly that after restoring. When a persisted control is added to the window, give it a
    // changed value here too.
    ui.edDir->setText("/home/user/photos");
    ui.edFileFilter->setText("*.jpg");
    ui.cbHideExtensions->setChecked(false);
    ui.cbSort->setChecked(false);
    ui.cbReverseSort->setChecked(true);
    ui.cbSortCase->setChecked(true);
    ui.cmbSorting->setCurrentIndex(2); // size
    ui.cbReplaceIgnoreCase->setChecked(false);
    ui.edReplaceWith->setText("  with blanks  ");
    ui.cbReplaceRegex->setChecked(true);
    ui.seInsertAtChar->setValue(7);
    ui.seDeleteCount->setValue(3);
    ui.seDeleteFromChar->setValue(200);
    ui.seNumberingInsertPos->setValue(3);
    // Typed text that matches no item, so the round trip has to restore the text itself and can't
    // get by with selecting an index.
    ui.cmbNumberingAppend->setEditText("~");
    ui.cbNumberingSpace->setChecked(false);
    ui.seNumberingStart->setValue(2000);
    ui.sePadZeroes->setValue(0);
    ui.edTemplate->setText("{n:00} {artist}");
    // Flipping the items instead of setting them keeps them different from the design even if a
    // designed state changes.
    for (QAction* item :
         {ui.miSwapsAndShifts, ui.miOrigTab, ui.miActionsVisible, ui.miFiles, ui.miDirs,
          ui.miNoAttributes, ui.miReadOnly, ui.miHidden, ui.miArchive, ui.miSystem})
        item->setChecked(!item->isChecked());
    ui.edReplaceTextToFind->setText("find me");
    ui.edInsert->setText("insert me");
}

// A settings file that differs from the designed value in every control key.
QByteArray ChangedFile() {
    // Several tests rely on these values: the signal test expects seNumberingStart to arrive as 10
    // and seNumberingInsertPos as 3, and nothingHappensWhileNotOpen() compares the file on disk
    // with these bytes. There are no window keys in it.
    return "[LastRun]\n"
           "edDir=/data\nedFileFilter=*.txt\ncbHideExtensions=0\ncbSort=0\ncmbSorting=modified\n"
           "cbReverseSort=1\ncbSortCase=1\ncbReplaceIgnoreCase=0\nedReplaceWith=x\n"
           "seInsertAtChar=5\nseDeleteCount=6\nseDeleteFromChar=7\nseNumberingInsertPos=3\n"
           "cmbNumberingAppend=-\ncbNumberingSpace=0\nseNumberingStart=10\nsePadZeroes=4\n"
           "edTemplate={title}\n"
           "miSwapsAndShifts=1\nmiOrigTab=0\nmiActionsVisible=0\nmiFiles=0\nmiDirs="
           "1\nmiNoAttributes=0\n"
           "miReadOnly=1\nmiHidden=1\nmiArchive=0\nmiSystem=1\n";
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot whose name it extends. Most tests build a window through TWindowFixture; those about the
// general rules use a bare QWidget with a few controls, which shows that the walk doesn't depend
// on the program's own window.
class TestLibSettings : public QObject {
    Q_OBJECT
private slots:
    void writtenKeysAndEncodings_data();
    void writtenKeysAndEncodings();
    void roundTripIntoFreshWindow();
    void restoringFiresExactlyTheNamedHandlers();
    void walkDecidesByKind();
    void dropDownRule_data();
    void dropDownRule();
    void keyedDropDown_data();
    void keyedDropDown();
    void sortKeyDoesNotFollowTheLanguage();
    void linesAddedDuringTheRunSurvive();
    void lastLineWithoutLineEndIsKept_data();
    void lastLineWithoutLineEndIsKept();
    void missingFileKeepsDesignedValues();
    void garbledFileKeepsDesignedValues_data();
    void garbledFileKeepsDesignedValues();
    void unreadableValuesKeepCurrentValues();
    void hexIntegers();
    void quotedValues();
    void numberFieldSavesTheValueAsLeft();
    void settingsFilePerCurrentDirectory();
    void nothingHappensWhileNotOpen();
};

void TestLibSettings::writtenKeysAndEncodings_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("first pages showing") << 0;
    // Showing a page reorders the children of its page control: the walk's
    // order must not follow.
    QTest::newRow("last pages showing") << 4;
}

void TestLibSettings::writtenKeysAndEncodings() {
    QFETCH(int, page);
    TWindowFixture window;
    window.ui().pcActions->setCurrentIndex(page);
    // pcMain has a smaller range than pcActions here, so its index is capped: row 0 gives pages 0
    // and 0, row 4 gives pages 4 and 2.
    window.ui().pcMain->setCurrentIndex(std::min(page, 2));
    TLibSettings settings;
    settings.OpenSettings();
    // Nothing has been saved yet, so opening must leave the window record at its default values.
    QCOMPARE(settings.window, TWindowSettings{});
    // The members are tab index, maximized, width, height, x and y. The height 0x300 must appear
    // in the file as decimal 768, and the negative x checks that a sign survives.
    settings.window = {3, true, 1024, 0x300, -8, 40};
    settings.SaveSettings(*window.form);
    // Saving also closes the settings object; another save needs OpenSettings() first.
    QVERIFY(!settings.isOpen());

    // One section, the 27 control and menu keys in the walk's order, then the
    // six window keys; designed values, booleans as 1 / 0.
    const TEntries entries = FileEntries();
    // The key order is compared on its own first, so a key that is missing, doubled or moved is
    // reported as such before the values are looked at.
    QCOMPARE(Keys(entries), QStringList{"[LastRun]"} + PersistedNames + WindowKeys);
    // cmbSorting is stored by its item key, while the editable cmbNumberingAppend is stored as the
    // text it shows. A change to a designed value in the form has to be repeated in this list.
    const TEntries expected = {
        {"[LastRun]", ""},
        {"edDir", ""},
        {"edFileFilter", "*"},
        {"cbHideExtensions", "1"},
        {"cbSort", "1"},
        {"cbReverseSort", "0"},
        {"cbSortCase", "0"},
        {"cmbSorting", "name"},
        {"cbReplaceIgnoreCase", "1"},
        {"edReplaceWith", ""},
        {"cbReplaceRegex", "0"},
        {"seInsertAtChar", "1"},
        {"seDeleteCount", "1"},
        {"seDeleteFromChar", "1"},
        {"cmbNumberingAppend", "._"},
        {"cbNumberingSpace", "1"},
        {"seNumberingStart", "1"},
        {"sePadZeroes", "1"},
        {"seNumberingInsertPos", "1"},
        {"edTemplate", "{taken:yyyy-MM-dd HH.mm.ss}"},
        {"miSwapsAndShifts", "0"},
        {"miOrigTab", "1"},
        {"miActionsVisible", "1"},
        {"miFiles", "1"},
        {"miDirs", "0"},
        {"miNoAttributes", "1"},
        {"miReadOnly", "0"},
        {"miHidden", "0"},
        {"miArchive", "1"},
        {"miSystem", "0"},
        {"TabIndex", "3"},
        {"Maximized", "1"},
        {"WindowWidth", "1024"},
        {"WindowHeight", "768"},
        {"WindowX", "-8"},
        {"WindowY", "40"},
    };
    QCOMPARE(entries, expected);
}

void TestLibSettings::roundTripIntoFreshWindow() {
    TWindowFixture window;
    ChangeEverything(window.ui());
    // A control whose page or panel is hidden keeps its own visible flag.
    window.ui().paActionsContainer->hide();
    // Taken before saving, so the comparison below is with what the user had set and would also
    // show a value that saving itself altered.
    const QMap<QString, QString> saved = PersistedValues(*window.form);
    {
        // The first settings object lives just for this block. The restoring below goes through a
        // second object, so nothing but the file can carry the values across.
        TLibSettings settings;
        settings.OpenSettings();
        settings.SaveSettings(*window.form);
    }

    // A second window starts from the designed values, which are recorded before the file is
    // loaded into it.
    TfrmNamorex fresh(&window.dialogs);
    const QMap<QString, QString> designed = PersistedValues(fresh);
    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(fresh);
    const QMap<QString, QString> restored = PersistedValues(fresh);
    QCOMPARE(restored, saved);
    // Guards the comparison above against passing for nothing: a control that ChangeEverything()
    // left at its designed value would look restored even if loading skipped it. A control that
    // can't be found fails here too, as "missing" equals "missing".
    for (const QString& name : PersistedNames)
        QVERIFY2(restored[name] != designed[name], qPrintable(name));

    // Spot checks of what the user sees.
    const auto& ui = TWindowFixture::controlsOf(fresh);
    QCOMPARE(ui.cmbSorting->currentText(), QString("size"));
    QCOMPARE(ui.cmbNumberingAppend->currentText(), QString("~")); // typed text, no item
    QCOMPARE(ui.edReplaceWith->text(), QString("  with blanks  "));
    // Restoring the insert position ran its handler: "Insert at character".
    QCOMPARE(SelectedNumberingPosition(fresh.numberingPosition()), TNumberingPosition::AtChar);
    // The labelled edit boxes and the radio buttons are not persisted.
    QCOMPARE(ui.edReplaceTextToFind->text(), QString());
    QCOMPARE(ui.edInsert->text(), QString());
    // The controls coming back empty doesn't prove they weren't written, so the file is checked
    // for their keys as well.
    QVERIFY(!AsMap(FileEntries()).contains("edReplaceTextToFind"));
    QVERIFY(!AsMap(FileEntries()).contains("edInsert"));
}

void TestLibSettings::restoringFiresExactlyTheNamedHandlers() {
    TWindowFixture window;
    // The file must be in place before OpenSettings(), and the spies must be attached before
    // LoadControlStates(), or the signals to be counted would be gone already.
    WriteSettingsFile(ChangedFile());
    auto& ui = window.ui();

    // The handlers that restoring must run hang on these signals ...
    QSignalSpy sortClick(ui.cbSort, &QCheckBox::toggled);
    QSignalSpy spaceClick(ui.cbNumberingSpace, &QCheckBox::toggled);
    QSignalSpy startChange(ui.seNumberingStart, &QSpinBox::valueChanged);
    QSignalSpy padChange(ui.sePadZeroes, &QSpinBox::valueChanged);
    QSignalSpy insertPosChange(ui.seNumberingInsertPos, &QSpinBox::valueChanged);
    // ... and those that it must not run on these.
    std::vector<std::unique_ptr<QSignalSpy>> silent;
    // QComboBox emits activated when the user picks an item, not when code sets the index. A count
    // above zero would mean that restoring imitates a user's choice and so runs the handlers for
    // one. The spies are held by pointer because QSignalSpy can't be copied into a vector.
    silent.push_back(std::make_unique<QSignalSpy>(ui.cmbSorting, &QComboBox::activated));
    silent.push_back(std::make_unique<QSignalSpy>(ui.cmbNumberingAppend, &QComboBox::activated));
    // textEdited is emitted for typing and not for setText(), so restoring the text of the
    // editable box must leave it silent.
    silent.push_back(
        std::make_unique<QSignalSpy>(ui.cmbNumberingAppend->lineEdit(), &QLineEdit::textEdited));
    // setChecked() on an action emits toggled but not triggered. All actions of the window are
    // watched, not just the persisted ones, so a menu command started by restoring would be
    // noticed.
    for (QAction* item : window.form->findChildren<QAction*>())
        silent.push_back(std::make_unique<QSignalSpy>(item, &QAction::triggered));

    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(*window.form);
    // The box is ticked by design and the file holds 0, so there is one change, and its argument
    // is the new state.
    QCOMPARE(sortClick.count(), 1);
    QCOMPARE(sortClick.at(0).at(0).toBool(), false);
    QCOMPARE(spaceClick.count(), 1);
    // Exactly one signal means that the value goes from 1 to 10 in one step, without passing
    // through another value such as the minimum.
    QCOMPARE(startChange.count(), 1);
    QCOMPARE(startChange.at(0).at(0).toInt(), 10);
    QCOMPARE(padChange.count(), 1);
    QCOMPARE(insertPosChange.count(), 1);
    QCOMPARE(insertPosChange.at(0).at(0).toInt(), 3);
    for (const auto& spy : silent)
        QCOMPARE(spy->count(), 0);

    // Restoring the same values again changes nothing and fires nothing.
    settings.LoadControlStates(*window.form);
    // The counts stay at 1 because Qt's check boxes and spin boxes emit these signals just on a
    // real change of value.
    QCOMPARE(sortClick.count(), 1);
    QCOMPARE(spaceClick.count(), 1);
    QCOMPARE(startChange.count(), 1);
    QCOMPARE(padChange.count(), 1);
    QCOMPARE(insertPosChange.count(), 1);
}

void TestLibSettings::walkDecidesByKind() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home.path()));
    // Returns to the old directory even when a failing check leaves the test early. It is declared
    // after the temporary directory and so runs before that is deleted; a directory that is still
    // current can't be removed on every platform.
    auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(previous); });

    // Any window: kinds it knows are persisted by name, without code of their own.
    QWidget owner;
    // Hands the object back with its own type, so that setters of the concrete class can be
    // chained to the call.
    const auto named = [](auto* object, const char* name) {
        object->setObjectName(name);
        return object;
    };
    // A ticking item that no menu shows comes after everything else.
    auto* acLoose = named(new QAction(&owner), "acLoose");
    // It is created first but expected last in the file, so the order can't come from creation
    // order alone.
    acLoose->setCheckable(true);
    named(new QLineEdit("plain", &owner), "edPlain");
    // This box and the three after it must stay out of the file: one is read-only, one opted out
    // by property, one hidden itself, and one has no name that could serve as a key.
    named(new QLineEdit("read-only", &owner), "edReadOnly")->setReadOnly(true);
    named(new QLineEdit("labelled", &owner), "edLabelled")->setProperty(PersistProperty, false);
    named(new QLineEdit("hidden", &owner), "edHidden")->hide();
    new QLineEdit("no name", &owner);
    auto* hiddenPanel = named(new QWidget(&owner), "paHidden");
    hiddenPanel->hide();
    // The panel is hidden, not the edit box. The walk has to look at the control's own flag,
    // because isVisible() would be false for it as well as for edHidden.
    named(new QLineEdit("on hidden panel", hiddenPanel), "edOnHiddenPanel");
    auto* optedOutPanel = named(new QWidget(&owner), "paOptedOut");
    // Opting out a container covers what is inside it: the check box on this panel carries no
    // property of its own and still must not be written.
    optedOutPanel->setProperty(PersistProperty, false);
    named(new QCheckBox(optedOutPanel), "cbInOptedOutPanel");
    named(new QSpinBox(&owner), "seField")->setValue(5);
    auto* editable = named(new QComboBox(&owner), "cmbEditable");
    editable->setEditable(true);
    editable->setEditText("typed");
    named(new QCheckBox(&owner), "cbCheck")->setChecked(true);
    // Radio buttons and multi-line edits are kinds the walk leaves out even when they have a name
    // and a value.
    named(new QRadioButton(&owner), "rbRadio")->setChecked(true);
    named(new QPlainTextEdit("text", &owner), "memText");
    auto* dialog = named(new QDialog(&owner), "dlgSome");
    // The edit box would qualify by kind and name. It is left out because it belongs to a dialog
    // below the window, not to the window itself.
    named(new QLineEdit("in a dialog", dialog), "edInDialog");
    auto* menuBar = named(new QMenuBar(&owner), "menuBar");
    QMenu* menu = named(menuBar->addMenu("Menu"), "miMenu");
    // Not checkable, so it has no state to store.
    named(menu->addAction("plain item"), "miPlain");
    auto* tick = named(menu->addAction("ticking item"), "miTick");
    tick->setCheckable(true);
    tick->setChecked(true);
    auto* optedOutItem = named(menu->addAction("opted out"), "miOptedOut");
    optedOutItem->setCheckable(true);
    optedOutItem->setProperty(PersistProperty, false);

    fixture::MakeFile(SettingsFileName); // this directory's own file, empty
    TLibSettings settings;
    settings.OpenSettings();
    settings.SaveSettings(owner);
    const TEntries expected = {
        {"[LastRun]", ""}, {"edPlain", "plain"},     {"edOnHiddenPanel", "on hidden panel"},
        {"seField", "5"},  {"cmbEditable", "typed"}, {"cbCheck", "1"},
        {"miTick", "1"},   {"acLoose", "0"},
    };
    const TEntries written = FileEntries();
    // The control keys are compared with their values, and what follows them must be exactly the
    // window keys. An extra control key would shift the list and fail one of the two checks.
    QCOMPARE(written.mid(0, expected.size()), expected);
    QCOMPARE(Keys(written.mid(expected.size())), WindowKeys);
}

// The index and text columns are what the box must show after loading. It starts at index 4, and
// no line names "modified", so an index of 4 means that the selection was left alone.
void TestLibSettings::dropDownRule_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // Items "name", "size", "Size", "size", "modified"; "modified" selected.
    QTest::newRow("equal item") << false << QByteArray("cmbBox=name") << 0 << "name";
    // "size" is both item 1 and item 3, and item 3 is expected. A search that stops at the first
    // hit, as findText() does, would give 1.
    QTest::newRow("last equal item wins") << false << QByteArray("cmbBox=size") << 3 << "size";
    QTest::newRow("case counts") << false << QByteArray("cmbBox=Size") << 2 << "Size";
    QTest::newRow("no item: unchanged") << false << QByteArray("cmbBox=SIZE") << 4 << "modified";
    // The quotes keep the leading blank, so the value is " size", which equals no item.
    QTest::newRow("blank differs") << false << QByteArray("cmbBox=\" size\"") << 4 << "modified";
    // An empty value differs by kind of box: in a plain list it matches no item and changes
    // nothing, while in the editable box below it clears the text.
    QTest::newRow("empty: unchanged") << false << QByteArray("cmbBox=") << 4 << "modified";
    // An empty line column puts just a blank line under the section, so the key is absent.
    QTest::newRow("missing key: unchanged") << false << QByteArray() << 4 << "modified";
    QTest::newRow("editable: typed text") << true << QByteArray("cmbBox=~") << 4 << "~";
    // Even a text that equals an item is just put into the edit field; the index stays at 4 and
    // doesn't move to 1 or 3.
    QTest::newRow("editable: item text") << true << QByteArray("cmbBox=size") << 4 << "size";
    QTest::newRow("editable: empty") << true << QByteArray("cmbBox=") << 4 << "";
    QTest::newRow("editable: missing key") << true << QByteArray() << 4 << "modified";
}

void TestLibSettings::dropDownRule() {
    QFETCH(bool, editable);
    QFETCH(QByteArray, line);
    QFETCH(int, index);
    QFETCH(QString, text);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home.path()));
    auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(previous); });
    WriteSettingsFile("[LastRun]\n" + line + "\n");

    QWidget owner;
    auto* combo = new QComboBox(&owner);
    combo->setObjectName("cmbBox");
    combo->setEditable(editable);
    combo->addItems({"name", "size", "Size", "size", "modified"});
    // Done before the spy is created and the file is loaded, so the setup can't be mistaken for an
    // effect of restoring.
    combo->setCurrentIndex(4);
    QSignalSpy activated(combo, &QComboBox::activated);

    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(owner);
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(activated.count(), 0);
}

// The saved column is what the file holds after loading and then saving again. The start is index
// 2, which no line asks for, so 2 means unchanged.
void TestLibSettings::keyedDropDown_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("saved");

    // Items shown "Name", "Größe", "Geändert" with the keys name, size, modified;
    // "Geändert" selected.
    QTest::newRow("key") << QByteArray("cmbBox=size") << 1 << "size";
    // A file may hold the shown text instead of the key. It still selects item 1, and the next
    // save replaces it with the key "size". The literal is split before the last letter because a
    // hex escape takes in every hex digit that follows, and "e" is one.
    QTest::newRow("shown text of an older file") << QByteArray("cmbBox=Gr\xC3\xB6\xC3\x9F"
                                                               "e")
                                                 << 1 << "size";
    // Neither the keys nor the shown texts match when case differs. The unknown value is not kept
    // either: saving writes the key of the item still selected.
    QTest::newRow("key differs in case") << QByteArray("cmbBox=SIZE") << 2 << "modified";
    QTest::newRow("neither: unchanged") << QByteArray("cmbBox=bogus") << 2 << "modified";
    QTest::newRow("missing key: unchanged") << QByteArray() << 2 << "modified";
}

// A drop-down list whose items carry keys is stored by the key, so a file
// read under another language selects the same item.
void TestLibSettings::keyedDropDown() {
    QFETCH(QByteArray, line);
    QFETCH(int, index);
    QFETCH(QString, saved);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(home.path()));
    auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(previous); });
    WriteSettingsFile("[LastRun]\n" + line + "\n");

    QWidget owner;
    auto* combo = new QComboBox(&owner);
    combo->setObjectName("cmbBox");
    // The second argument is the item's user data, which serves as the key in the file; the first
    // is just what is shown.
    combo->addItem("Name", "name");
    combo->addItem(QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                     "e"),
                   "size");
    combo->addItem(QString::fromUtf8("Ge\xC3\xA4ndert"), "modified");
    combo->setCurrentIndex(2);

    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(owner);
    QCOMPARE(combo->currentIndex(), index);
    // Loading leaves the object open, so the same one can save without being opened again.
    settings.SaveSettings(owner);
    QCOMPARE(AsMap(FileEntries()).value("cmbBox"), saved);
}

// The window's sort key: items shown in another language read and write the
// English key.
void TestLibSettings::sortKeyDoesNotFollowTheLanguage() {
    TWindowFixture window;
    auto& ui = window.ui();
    // In item order, so that shown[i] and keys[i] below describe the same item. setItemText()
    // replaces the shown text and leaves the item's user data as it is.
    const QStringList shown{"Name", "Erweiterung",
                            QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                              "e"),
                            QString::fromUtf8("Ge\xC3\xA4ndert"),
                            QString::fromUtf8("Nat\xC3\xBCrlich")};
    for (int i = 0; i < shown.size(); ++i)
        ui.cmbSorting->setItemText(i, shown[i]);
    const QStringList keys{"name", "extension", "size", "modified", "natural"};
    for (int i = 0; i < keys.size(); ++i) {
        WriteSettingsFile("[LastRun]\ncmbSorting=" + keys[i].toUtf8() + "\n");
        // Selects a different item before loading: item 1 when item 0 is expected, otherwise item
        // 0. Without this, a load that did nothing could pass.
        ui.cmbSorting->setCurrentIndex(i == 0 ? 1 : 0);
        // Each pass needs its own open, because the save at the end of the pass closes the object.
        TLibSettings settings;
        settings.OpenSettings();
        settings.LoadControlStates(*window.form);
        QCOMPARE(ui.cmbSorting->currentIndex(), i);
        settings.SaveSettings(*window.form);
        QCOMPARE(AsMap(FileEntries()).value("cmbSorting"), keys[i]);
    }
}

// The file is read again just before it is written: what the user added to
// it during the run stays, and only the program's own keys change.
void TestLibSettings::linesAddedDuringTheRunSurvive() {
    TWindowFixture window;
    WriteSettingsFile("[LastRun]\nedDir=/old\n; kept comment\n");
    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(*window.form);
    // Three values of edDir now compete: /old as loaded, /new in the window and, further down, one
    // edited by hand. The window's value must win for a key of the program.
    window.ui().edDir->setText("/new");

    // Meanwhile, by hand: a section of one's own and a note in ours.
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[LastRun]\nedDir=/edited by hand\nmyNote=keep me\n; kept comment\n"
               "[Mine]\nanswer=42\n");
    // Closing flushes the buffered text to disk; SaveSettings() would otherwise read the file
    // again before the edit had reached it.
    file.close();

    settings.SaveSettings(*window.form);
    const TEntries entries = FileEntries();
    const QMap<QString, QString> values = AsMap(entries);
    QCOMPARE(values.value("edDir"), QString("/new"));
    QCOMPARE(values.value("myNote"), QString("keep me"));
    QCOMPARE(values.value("answer"), QString("42"));
    // The map of values has lost the sections, so the section line and the order are checked on
    // the key list.
    QVERIFY(Keys(entries).contains("[Mine]"));
    QVERIFY(Keys(entries).contains("; kept comment"));
    // Mine stays after LastRun, our keys in LastRun.
    QVERIFY(Keys(entries).indexOf("[Mine]") > Keys(entries).indexOf("WindowY"));
}

void TestLibSettings::lastLineWithoutLineEndIsKept_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("lastLine");
    // The last line belongs to a later section, while the new keys go into the one above it.
    QTest::newRow("another section's key")
        << QByteArray("[LastRun]\nedDir=/x\n[Mine]\nkeep=1") << QByteArray("keep=1");
    // The last line is in the program's own section, so new keys come right after it. Without a
    // line end put in between, the result would be one line such as "myNote=1edFileFilter=*".
    QTest::newRow("a foreign key of ours")
        << QByteArray("[LastRun]\nmyNote=1") << QByteArray("myNote=1");
    QTest::newRow("a comment") << QByteArray("[LastRun]\nedDir=/x\n; note") << QByteArray("; note");
    // This file also has no section of the program yet, so saving has to add the section as well
    // as the keys.
    QTest::newRow("CR LF file") << QByteArray("[Mine]\r\nkeep=1") << QByteArray("keep=1");
}

// The last line of the file without a line end is one line like the others:
// saving keeps it whole and puts new keys on lines of their own.
void TestLibSettings::lastLineWithoutLineEndIsKept() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, lastLine);
    TWindowFixture window;
    WriteSettingsFile(content);
    TLibSettings settings;
    settings.OpenSettings();
    // Nothing was loaded, so what is saved are the window's designed values and the default window
    // record. The last two checks count on that with "edFileFilter=*" and "WindowY=0".
    settings.SaveSettings(*window.form);

    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QList<QByteArray> lines = saved.split('\n');
    for (QByteArray& line : lines)
        line.replace('\r', "");
    // contains() on the list compares whole lines, so a last line with a new key glued to it
    // fails. The file's content is printed as the failure message.
    QVERIFY2(lines.contains(lastLine), saved.constData());
    QVERIFY(lines.contains("WindowY=0"));
    QVERIFY(lines.contains("edFileFilter=*"));
}

void TestLibSettings::missingFileKeepsDesignedValues() {
    TWindowFixture window;
    const QMap<QString, QString> designed = PersistedValues(*window.form);
    TLibSettings settings;
    settings.OpenSettings();
    QCOMPARE(settings.window, TWindowSettings{});
    settings.LoadControlStates(*window.form);
    QCOMPARE(PersistedValues(*window.form), designed);
    // Reading creates no file, nor the configuration folder.
    QVERIFY(!QFile::exists(SettingsFileName));
    // Where the current directory has no settings file, the path points into a configuration
    // folder, and opening and loading must not create even that.
    QVERIFY(!QFileInfo::exists(QFileInfo(SettingsFilePath()).path()));
}

void TestLibSettings::garbledFileKeepsDesignedValues_data() {
    QTest::addColumn<QByteArray>("content");
    // The length is passed because the bytes include zeros; without it the array would end at the
    // first one. It has to follow any change to the literal.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe=\x01", 20);
    // Key lines above the first section line belong to no section and must not be taken for the
    // program's.
    QTest::newRow("no section") << QByteArray("edDir=/x\ncbSort=0\nTabIndex=4\n");
    QTest::newRow("other section") << QByteArray("[Other]\nedDir=/x\ncbSort=0\nTabIndex=4\n");
    // The section is right but no line in it is a key with a value: one has no equals sign, one
    // has no key, one is an unfinished section line and one is a bare name.
    QTest::newRow("no key lines") << QByteArray("[LastRun]\nedDir /x\n=0\n[\ncbSort\n");
    // Empty content is the signal for the test to create a directory under the file's name, so
    // that opening it as a file fails.
    QTest::newRow("directory in its place") << QByteArray();
}

void TestLibSettings::garbledFileKeepsDesignedValues() {
    QFETCH(QByteArray, content);
    TWindowFixture window;
    if (content.isEmpty())
        QVERIFY(QDir().mkdir(SettingsFileName));
    else
        WriteSettingsFile(content);
    const QMap<QString, QString> designed = PersistedValues(*window.form);

    TLibSettings settings;
    settings.OpenSettings();
    // Checked before loading because the window record is read by OpenSettings(), whereas the
    // controls are set by LoadControlStates().
    QCOMPARE(settings.window, TWindowSettings{});
    settings.LoadControlStates(*window.form);
    QCOMPARE(PersistedValues(*window.form), designed);
}

void TestLibSettings::unreadableValuesKeepCurrentValues() {
    TWindowFixture window;
    // Readable and unreadable values are mixed so that one bad line is seen not to stop the
    // others. "yes", "true" and "abc" are no integers, 99999999999 is beyond a 32-bit int, "huge"
    // is no sort item and the width is empty. Good are 1, 4, -1 and the height 700.
    WriteSettingsFile("[LastRun]\n"
                      "cbSort=yes\ncbReverseSort=1\nseDeleteCount=abc\nseInsertAtChar=4\n"
                      "sePadZeroes=99999999999\ncmbSorting=huge\nmiDirs=true\nmiHidden=-1\n"
                      "TabIndex=second\nWindowWidth=\nWindowHeight=700\n");
    const QMap<QString, QString> designed = PersistedValues(*window.form);
    TLibSettings settings;
    settings.OpenSettings();
    // Starts from the defaults and differs in height alone, so a bad tab index or width must fall
    // back to its default.
    TWindowSettings expected;
    expected.height = 700;
    QCOMPARE(settings.window, expected);
    settings.LoadControlStates(*window.form);

    QMap<QString, QString> values = designed;
    values["cbReverseSort"] = "ticked";
    values["seInsertAtChar"] = "4";
    // The file holds -1: a tick is any integer other than zero, not just 1.
    values["miHidden"] = "ticked";
    QCOMPARE(PersistedValues(*window.form), values);
}

void TestLibSettings::hexIntegers() {
    TWindowFixture window;
    // The prefix and the digits may be in either case: 0x1F is 1 * 16 + 15 = 31 and 0X0a is 10.
    // Ticks follow the same reading, so 0x10 is not zero and ticks its box, while 0x0 clears one
    // that is ticked by design.
    WriteSettingsFile("[LastRun]\n"
                      "seNumberingStart=0x1F\nsePadZeroes=0X0a\ncbReverseSort=0x10\n"
                      "cbSort=0x0\nseDeleteCount=0x\nTabIndex=0x4\nWindowWidth=0x400\n");
    TLibSettings settings;
    settings.OpenSettings();
    QCOMPARE(settings.window.tabIndex, 4);
    QCOMPARE(settings.window.width, 1024);
    settings.LoadControlStates(*window.form);
    const auto& ui = window.ui();
    QCOMPARE(ui.seNumberingStart->value(), 31);
    QCOMPARE(ui.sePadZeroes->value(), 10);
    QVERIFY(ui.cbReverseSort->isChecked());
    QVERIFY(!ui.cbSort->isChecked());
    QCOMPARE(ui.seDeleteCount->value(), 1); // "0x" alone is no number
}

void TestLibSettings::quotedValues() {
    TWindowFixture window;
    auto& ui = window.ui();
    // Texts that a plain key=value line could lose: blanks or a tab at an end, and a text whose
    // first and last characters are quotes themselves.
    ui.edDir->setText(" /leading blank");
    ui.edFileFilter->setText("\"*.txt\"");
    ui.edReplaceWith->setText("trailing tab\t");
    ui.cmbNumberingAppend->setEditText(" -");
    {
        TLibSettings settings;
        settings.OpenSettings();
        settings.SaveSettings(*window.form);
    }
    const QMap<QString, QString> file = AsMap(FileEntries());
    // Read from the raw file: the quotes are part of what is stored, added around a value with a
    // leading blank.
    QCOMPARE(file["edDir"], QString("\" /leading blank\""));
    QCOMPARE(file["cmbNumberingAppend"], QString("\" -\""));

    TfrmNamorex fresh(&window.dialogs);
    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(fresh);
    QCOMPARE(TWindowFixture::controlsOf(fresh).edDir->text(), QString(" /leading blank"));
    // The quotes here are the user's own text and must survive; reading may take off just the pair
    // that writing added.
    QCOMPARE(TWindowFixture::controlsOf(fresh).edFileFilter->text(), QString("\"*.txt\""));
    QCOMPARE(TWindowFixture::controlsOf(fresh).edReplaceWith->text(), QString("trailing tab\t"));
    QCOMPARE(TWindowFixture::controlsOf(fresh).cmbNumberingAppend->currentText(), QString(" -"));
}

void TestLibSettings::numberFieldSavesTheValueAsLeft() {
    // A text that is not a number (left while the field still had focus) is
    // saved as the field's minimum.
    TWindowFixture window;
    // Key events and focus need an active window, and the field can take the focus only while its
    // page is the current one, hence the page switch below.
    QVERIFY(window.showActive());
    auto& ui = window.ui();
    ui.pcActions->setCurrentWidget(ui.tsNumbering);
    ui.seNumberingStart->setFocus();
    ui.seNumberingStart->selectAll();
    QTest::keyClick(ui.seNumberingStart, Qt::Key_Delete);
    // Makes sure that the field is really empty at the moment of saving. If it had already
    // corrected its text, the check on the file would prove nothing.
    QVERIFY(ui.seNumberingStart->text().isEmpty());

    TLibSettings settings;
    settings.OpenSettings();
    settings.SaveSettings(*window.form);
    QCOMPARE(AsMap(FileEntries())["seNumberingStart"], QString("1"));
}

void TestLibSettings::settingsFilePerCurrentDirectory() {
    TWindowFixture window;
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    const QString previous = QDir::currentPath();
    auto restoreDirectory = qScopeGuard([&] { QDir::setCurrent(previous); });
    // A settings file in a directory is that directory's own.
    fixture::MakeFile(first.filePath(SettingsFileName));
    fixture::MakeFile(second.filePath(SettingsFileName));

    // Opens in the given directory and saves after leaving it. The path therefore has to be fixed
    // by OpenSettings(); if saving worked it out again, both runs would write to the same other
    // file.
    const auto saveFrom = [&](const QString& directory, const QString& dirText) {
        QVERIFY(QDir::setCurrent(directory));
        window.ui().edDir->setText(dirText);
        TLibSettings settings;
        settings.OpenSettings();
        // The file is the one of the directory current at opening.
        QVERIFY(QDir::setCurrent(previous));
        settings.SaveSettings(*window.form);
    };
    saveFrom(first.path(), "/first");
    saveFrom(second.path(), "/second");
    // With the old directory current again, neither it nor the default location may have received
    // a file.
    QVERIFY(!QFile::exists(QDir(previous).filePath(SettingsFileName)));
    QVERIFY(!QFile::exists(SettingsFilePath()));
    QCOMPARE(AsMap(FileEntries(first.filePath(SettingsFileName)))["edDir"], QString("/first"));
    QCOMPARE(AsMap(FileEntries(second.filePath(SettingsFileName)))["edDir"], QString("/second"));

    // Back in the first directory, a new window must get /first, although /second was saved later.
    QVERIFY(QDir::setCurrent(first.path()));
    TfrmNamorex fresh(&window.dialogs);
    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(fresh);
    QCOMPARE(TWindowFixture::controlsOf(fresh).edDir->text(), QString("/first"));
}

void TestLibSettings::nothingHappensWhileNotOpen() {
    TWindowFixture window;
    WriteSettingsFile(ChangedFile());
    const QByteArray before = ChangedFile();
    const QMap<QString, QString> designed = PersistedValues(*window.form);

    TLibSettings settings;
    QVERIFY(!settings.isOpen());
    // A new object is closed, so loading must leave the controls alone although a readable file
    // with other values is there.
    settings.LoadControlStates(*window.form);
    QCOMPARE(PersistedValues(*window.form), designed);
    settings.SaveSettings(*window.form);
    // Compared byte for byte, so even rewriting the same values in another order or with the
    // window keys added would be noticed.
    QCOMPARE(fixture::ReadFile(SettingsFileName), before);

    // Closed by saving: a second save writes nothing.
    settings.OpenSettings();
    // This save does change the file: nothing was loaded, so the window's designed values replace
    // those of ChangedFile().
    settings.SaveSettings(*window.form);
    const QByteArray saved = fixture::ReadFile(SettingsFileName);
    // Gives the second save something different to write, so that an unchanged file shows that it
    // was skipped.
    window.ui().edDir->setText("/changed later");
    settings.SaveSettings(*window.form);
    QCOMPARE(fixture::ReadFile(SettingsFileName), saved);
}

QTEST_MAIN(TestLibSettings)
#include "tst_libsettings.moc"
