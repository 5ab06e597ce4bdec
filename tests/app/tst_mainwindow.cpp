// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/numberfield.h"
#include "app/window/formmap.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QtTest>

// The window as built: every control, its kind, caption, default, range,
// hint, enabled state, keyboard order and accessible name, the menus, and the
// number field rules.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void controlsExistWithTheirKind_data();
    void controlsExistWithTheirKind();
    void windowAndPanels();
    void captionsAndHints_data();
    void captionsAndHints();
    void defaults();
    void comboItems();
    void numberFieldRanges_data();
    void numberFieldRanges();
    void menus_data();
    void menus();
    void pages();
    void hideActionsButtonShowsItsAction();
    void focusOrderOfTheSelectionGroup();
    void labelsFocusTheirFields_data();
    void labelsFocusTheirFields();
    void accessibleNames_data();
    void accessibleNames();
    void anchoringOnResize();
    void numberFieldReadsTextAsTheUserLeftIt_data();
    void numberFieldReadsTextAsTheUserLeftIt();
    void numberFieldClampsOnFocusLoss_data();
    void numberFieldClampsOnFocusLoss();
    void numberFieldClampsProgrammaticValues();
    void numberingPositionGroup();
    void undoAvailability();
    void exitClosesTheWindow();
};

// The row's tag is the object name and the column its class. The test gets the name back through
// currentDataTag(), so a missing or retyped control fails under its own name and the other rows
// still run.
void TestMainWindow::controlsExistWithTheirKind_data() {
    QTest::addColumn<QString>("kind");
    const auto row = [](const char* name, const char* kind) { QTest::newRow(name) << kind; };

    row("frmNamorex", "TfrmNamorex");
    row("menuMain", "QMenuBar");
    // Plain containers. The class name is compared exactly, so replacing one of these with a
    // subclass means moving its name to a row of the new kind.
    for (const char* name : {"plSelection", "plFiles", "plEdit", "paOrig", "plRenameButtons",
                             "plOrigButtons", "plLoadedButtons", "paActions", "paActionsContainer",
                             "paHideActions", "tabEdit", "tabOrig", "tabLoaded", "tsReplace",
                             "tsInsert", "tsDelete", "tsCapitalize", "tsNumbering"})
        row(name, "QWidget");
    for (const char* name :
         {"imIcon", "laVersionInfo", "laTagLine", "laHintLine", "laDirectory", "laFileFilter",
          "laLineNo", "laColumnNo", "laSelectionSize", "laOrigDirectory", "laInsertStartInfo",
          "laDeleteHowMany", "laDeleteStartInfo", "laReplaceTextToFind", "laInsert",
          "laNumberingAppend", "laNumberingStart", "laPadZeroes", "laNumberingExample"})
        row(name, "QLabel");
    for (const char* name : {"gbSelection", "rgNumberingPosition"})
        row(name, "QGroupBox");
    for (const char* name : {"edDir", "edFileFilter", "edOrigDirectory", "edReplaceTextToFind",
                             "edReplaceWith", "edInsert", "edNumberingExample"})
        row(name, "QLineEdit");
    for (const char* name : {"btnPickDir", "btnSelect", "btnAction", "btnHideActions"})
        row(name, "QToolButton");
    for (const char* name : {"btnRename", "btnRevert", "btnLoadFromFile", "btnPasteFromClipboard",
                             "btnGetFilesFromDirs", "btnApplyLoaded", "btnUndo"})
        row(name, "QPushButton");
    for (const char* name : {"cbHideExtensions", "cbSort", "cbReverseSort", "cbSortCase",
                             "cbReplaceIgnoreCase", "cbReplaceRegex", "cbNumberingSpace"})
        row(name, "QCheckBox");
    for (const char* name : {"cmbSorting", "cmbNumberingAppend"})
        row(name, "QComboBox");
    for (const char* name : {"memEdit", "memOrig", "memLoaded"})
        row(name, "TNameList");
    for (const char* name : {"pcMain", "pcActions"})
        row(name, "QTabWidget");
    row("splitOrig", "QSplitter");
    for (const char* name :
         {"rbReplaceWith", "rbReplaceDelete", "rbInsertAtStart", "rbInsertAtEnd", "rbInsertAtChar",
          "rbDeleteFromStart", "rbDeleteFromEnd", "rbDeleteFromChar", "rbCapitalizeUpper",
          "rbCapitalizeLower", "rbCapitalizeLines", "rbCapitalizeWords", "rbNumberingStart",
          "rbNumberingEnd", "rbNumberingInsert"})
        row(name, "QRadioButton");
    for (const char* name : {"seInsertAtChar", "seDeleteCount", "seDeleteFromChar",
                             "seNumberingInsertPos", "seNumberingStart", "sePadZeroes"})
        row(name, "QSpinBox");
    for (const char* name : {"miFile", "View1", "miAdvancedFilter"})
        row(name, "QMenu");
    // Separators are actions too, which is why N1, N2 and N3 stand among the menu items here.
    for (const char* name :
         {"miRename", "miRevert", "N2", "miExit", "miOrigTab", "N3", "miActionsVisible", "miFiles",
          "miDirs", "N1", "miNoAttributes", "miReadOnly", "miHidden", "miArchive", "miSystem",
          "acHideActions", "acShowActions"})
        row(name, "QAction");
}

void TestMainWindow::controlsExistWithTheirKind() {
    QFETCH(QString, kind);
    TWindowFixture window;
    const QString name = QTest::currentDataTag();
    // findChild() searches the descendants and not the object itself, so the form needs a case of
    // its own.
    QObject* found =
        name == "frmNamorex" ? window.form.get() : window.form->findChild<QObject*>(name);
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->objectName(), name);
    // The meta-object names the real class of the object, not the type it was looked up with: a
    // TNameList is reported as such and not as the Qt class beneath it.
    QCOMPARE(QString(found->metaObject()->className()), kind);
    // Exactly one object carries the name: the settings keys on it.
    if (found != window.form.get())
        QCOMPARE(window.form->findChildren<QObject*>(name).size(), 1);
}

// An application font small enough for the designed sizes to hold, for the
// life of one test; the desktop's larger fonts grow the layout instead.
class TDesignFont {
public:
    // Has to be declared before the window in a test, so that the controls are built and measured
    // with the small font. Locals are destroyed in reverse order, so the window is then gone
    // before the old font returns. Copying the previous font keeps its family and changes the size
    // alone.
    TDesignFont() : FPrevious(QApplication::font()) {
        QFont design = FPrevious;
        design.setPointSize(6);
        QApplication::setFont(design);
    }
    ~TDesignFont() { QApplication::setFont(FPrevious); }

private:
    // Taken before the constructor sets the new font; the destructor depends on it to leave the
    // next test the font it would have had.
    QFont FPrevious;
};

void TestMainWindow::windowAndPanels() {
    TDesignFont designFont;
    TWindowFixture window;
    auto& ui = window.ui();
    QCOMPARE(window.form->windowTitle(), QString("Namorex"));
    QVERIFY(!window.form->windowIcon().isNull());
    QCOMPARE(window.form->menuBar(), ui.menuMain);

    // The designed client area; showing the window restores the size of the last run.
    window.form->layout()->activate();
    // Measured before show(), after which the size may come from the last run. activate() makes
    // the layout do its work at once; a window that was never shown would otherwise not have given
    // its central widget a size yet.
    QCOMPARE(window.form->centralWidget()->size(), QSize(597, 556));
    window.form->show();
    QCOMPARE(ui.plSelection->height(), 97);
    QCOMPARE(ui.imIcon->size(), QSize(48, 48));
    QVERIFY(!ui.imIcon->pixmap().isNull());
    QCOMPARE(ui.laVersionInfo->width(), 88);
    QVERIFY(ui.laVersionInfo->alignment() & Qt::AlignHCenter);
    // Parts that stretch with the window are given a lower bound, whereas the fixed panels and
    // buttons around them are compared exactly.
    QVERIFY(ui.gbSelection->width() >= 400);
    QVERIFY(ui.plFiles->height() >= 115);
    QCOMPARE(ui.plRenameButtons->height(), 32);
    QCOMPARE(ui.plOrigButtons->height(), 32);
    QCOMPARE(ui.plLoadedButtons->height(), 32);
    QCOMPARE(ui.btnRename->size(), QSize(163, 28));
    QCOMPARE(ui.paActions->height(), 132);
    QCOMPARE(ui.btnAction->size(), QSize(80, 54));
    QCOMPARE(ui.btnUndo->size(), QSize(80, 43));
    // 105 x 20 by design; the style's frame around the 16-pixel picture may ask
    // a few pixels more height, never less.
    QCOMPARE(ui.paHideActions->width(), 105);
    QVERIFY(ui.paHideActions->height() >= 20 &&
            ui.paHideActions->height() <= ui.btnHideActions->sizeHint().height());
    // The hide button sits in the bottom-right corner, outside the container.
    QCOMPARE(ui.paHideActions->parentWidget(), ui.paActions);
    // QRect::right() is the last column inside the rectangle, so width - 1 is the container's own
    // last column and the rest is the gap: 3 pixels here, 1 at the bottom. With a height of 132
    // the button's panel ends at row 130.
    QCOMPARE(ui.paHideActions->geometry().right(), ui.paActions->width() - 1 - 3);
    QCOMPARE(ui.paHideActions->geometry().bottom(), ui.paActions->height() - 1 - 1);
    QVERIFY(ui.btnHideActions->autoRaise());

    // The side panel and its splitter handle are hidden until the view option asks.
    QVERIFY(ui.paOrig->isHidden());
    QCOMPARE(ui.splitOrig->indexOf(ui.memEdit), 0);
    QCOMPARE(ui.splitOrig->indexOf(ui.paOrig), 1);
    // Handle 1 is the one in front of the widget at index 1, the side panel. Handle 0 is never
    // shown by Qt, so testing that one would prove nothing.
    QVERIFY(!ui.splitOrig->handle(1)->isVisible());
}

// The captions include the "&" that marks the access key, so "Dir&ectory" also fixes Alt+E. A row
// without a hint expects an empty one, which means that adding a tooltip to a control needs a
// change here.
void TestMainWindow::captionsAndHints_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    const auto row = [](const char* name, const char* caption, const char* hint = "") {
        QTest::newRow(name) << QString(caption) << QString(hint);
    };
    // Fixes the version text itself, so this row has to change together with the version shown in
    // the window.
    row("laVersionInfo", "Namorex v1.4");
    row("laDirectory", "Dir&ectory");
    row("laFileFilter", "Fi&le filter");
    // The button shows a picture and no caption, which leaves the hint as its visible wording.
    row("btnPickDir", "", "Pick directory");
    row("cbHideExtensions", "Re&move extensions in file list");
    row("btnSelect", "&Select files");
    row("cbSort", "Sort &by");
    row("cbReverseSort", "Reverse sortin&g order");
    row("cbSortCase", "&Case sensitive sorting");
    row("laLine", "Line:");
    row("laLineNo", "1");
    row("laColumn", "Column:");
    row("laColumnNo", "1");
    row("laSelection", "Selection:");
    row("laSelectionSize", "0");
    row("btnRename", "&Rename files", "Ctrl+Enter");
    row("laOrigDirectory", "Directory:");
    row("btnRevert", "Revert to &original file names");
    row("btnLoadFromFile", "Load from text file");
    row("btnPasteFromClipboard", "Paste from clipboard");
    row("btnGetFilesFromDirs", "Get first file from each directory");
    row("btnApplyLoaded", "Use these as filenames", "Ctrl+Enter");
    row("btnAction", "Perform &action");
    row("btnUndo", "&Undo action");
    row("laReplaceTextToFind", "&Text to find");
    row("cbReplaceIgnoreCase", "&Ignore case");
    row("cbReplaceRegex", "Regular e&xpression");
    row("rbReplaceWith", "Replace &with");
    row("rbReplaceDelete", "&Delete text");
    row("laInsert", "&Text to insert");
    row("rbInsertAtStart", "Insert at start of each line");
    row("rbInsertAtEnd", "Append to end of each line");
    row("rbInsertAtChar", "At character number");
    row("laInsertStartInfo", "(1 = beginning of line)");
    row("laDeleteHowMany", "How many characters?");
    row("rbDeleteFromStart", "Delete from start of each line");
    row("rbDeleteFromEnd", "Delete from end of each line");
    row("rbDeleteFromChar", "Starting at character");
    row("laDeleteStartInfo", "(1 = beginning of line)");
    row("rbCapitalizeUpper", "CONVERT ALL TEXT TO UPPER CASE");
    row("rbCapitalizeLower", "convert all text to lower case");
    row("rbCapitalizeLines", "Capitalize first letter of each line, the rest in lower case");
    row("rbCapitalizeWords", "Capitalize First Letter Of Each Word, The Rest In Lower Case");
    row("rbNumberingStart", "Start of line");
    row("rbNumberingEnd", "End of Line");
    row("rbNumberingInsert", "Insert at character");
    row("laNumberingAppend", "Append text");
    row("cbNumberingSpace", "Replace _ with space");
    row("laNumberingStart", "Start with number");
    row("laPadZeroes", "Pad zeroes to width");
    row("laNumberingExample", "Example:");
}

void TestMainWindow::captionsAndHints() {
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    TWindowFixture window;
    QWidget* widget = window.form->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(widget);
    // Reading "text" as a property serves labels, check boxes and buttons alike without a cast for
    // each class. A widget lacking that property would read as an empty string.
    QCOMPARE(widget->property("text").toString(), caption);
    QCOMPARE(widget->toolTip(), hint);
}

// Reads the window before it is shown and before any input, so what is checked here is the state
// that the constructor leaves behind.
void TestMainWindow::defaults() {
    TWindowFixture window;
    auto& ui = window.ui();
    QCOMPARE(ui.gbSelection->title(), QString("File selection"));
    QVERIFY(ui.edDir->text().isEmpty());
    QCOMPARE(ui.edFileFilter->text(), QString("*"));
    QVERIFY(ui.cbHideExtensions->isChecked());
    QVERIFY(ui.cbSort->isChecked());
    QCOMPARE(SelectedSortKey(*ui.cmbSorting), skName);
    QVERIFY(!ui.cbReverseSort->isChecked());
    QVERIFY(!ui.cbSortCase->isChecked());
    QVERIFY(!ui.btnPickDir->icon().isNull());
    QVERIFY(!ui.btnSelect->icon().isNull());
    QCOMPARE(ui.btnSelect->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(ui.btnAction->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!ui.btnAction->icon().isNull());

    for (TNameList* list : {ui.memEdit, ui.memOrig, ui.memLoaded}) {
        QVERIFY(list->toPlainText().isEmpty());
        // Without wrapping, one line on the screen is one file name, however long it is; the
        // scroll bar takes care of the rest.
        QCOMPARE(list->wrapMode(), TNameList::WrapNone);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }
    QVERIFY(ui.memOrig->isReadOnly());
    QVERIFY(!ui.memEdit->isReadOnly());
    QVERIFY(!ui.memLoaded->isReadOnly());
    QVERIFY(ui.edOrigDirectory->isReadOnly());
    QVERIFY(ui.edOrigDirectory->text().isEmpty());

    QVERIFY(ui.btnRename->isDefault());
    QVERIFY(ui.btnRename->isEnabled());
    // The button and the form's own flag have to agree from the start; undoAvailability() checks
    // that they stay together afterwards.
    QVERIFY(!ui.btnUndo->isEnabled());
    QVERIFY(!window.form->undoAvailable());

    QVERIFY(ui.cbReplaceIgnoreCase->isChecked());
    QVERIFY(!ui.cbReplaceRegex->isChecked());
    QVERIFY(ui.rbReplaceWith->isChecked());
    QVERIFY(!ui.rbReplaceDelete->isChecked());
    // These buttons are checked at the same time as rbReplaceWith, which is possible only because
    // the choices on the different pages exclude each other within their own page and not across
    // the window.
    QVERIFY(ui.rbInsertAtStart->isChecked());
    QVERIFY(ui.rbDeleteFromStart->isChecked());
    QVERIFY(ui.rbCapitalizeUpper->isChecked());
    QVERIFY(ui.rbNumberingStart->isChecked());
    QCOMPARE(ui.cmbNumberingAppend->currentText(), QString("._"));
    QVERIFY(ui.cbNumberingSpace->isChecked());
    QCOMPARE(ui.edNumberingExample->text(), QString("001. xxxxxxxx"));
    QVERIFY(ui.edNumberingExample->isReadOnly());
    QVERIFY(ui.edReplaceTextToFind->text().isEmpty());
    QVERIFY(ui.edInsert->text().isEmpty());
    QVERIFY(ui.edReplaceWith->text().isEmpty());

    // The example and the version label in the palette's link colour (blue in
    // a light palette), the read-only boxes grey in its window colour.
    const QPalette palette = window.form->palette();
    // The expected colours come from the window's own palette, not from fixed values, so the test
    // holds under a light or a dark theme. A line edit draws its text with the Text role, a label
    // with WindowText, hence the different roles on the left.
    QCOMPARE(ui.edNumberingExample->palette().color(QPalette::Text), palette.color(QPalette::Link));
    QCOMPARE(ui.laNumberingExample->palette().color(QPalette::WindowText),
             palette.color(QPalette::Link));
    QCOMPARE(ui.laVersionInfo->palette().color(QPalette::WindowText),
             palette.color(QPalette::Link));
    QVERIFY(ui.laVersionInfo->font().bold());
    // Base is the background of a text field. Giving it the colour of the window makes the box
    // look like part of the panel, a sign that it can't be edited.
    QCOMPARE(ui.memOrig->palette().color(QPalette::Base), palette.color(QPalette::Window));
    QCOMPARE(ui.edOrigDirectory->palette().color(QPalette::Base), palette.color(QPalette::Window));
}

// Both lists are compared with their order. The underscores are part of the items, as they stand
// for spaces that would be hard to see.
void TestMainWindow::comboItems() {
    TWindowFixture window;
    auto& ui = window.ui();
    const auto items = [](const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts.append(box.itemText(i));
        return texts;
    };
    QCOMPARE(items(*ui.cmbSorting),
             (QStringList{"name", "extension", "size", "modified", "natural"}));
    QVERIFY(!ui.cmbSorting->isEditable());
    QCOMPARE(items(*ui.cmbNumberingAppend),
             (QStringList{".", "._", ",", ",_", "-", "-_", " -", "_-_"}));
    QVERIFY(ui.cmbNumberingAppend->isEditable());
    // Shows that the text at start is a real item of the list and not merely text placed in the
    // editable field.
    QCOMPARE(ui.cmbNumberingAppend->currentIndex(), ui.cmbNumberingAppend->findText("._"));

    // A typed separator is used as typed; Enter does not add it to the items.
    ui.cmbNumberingAppend->lineEdit()->selectAll();
    QTest::keyClicks(ui.cmbNumberingAppend, "~");
    QTest::keyClick(ui.cmbNumberingAppend, Qt::Key_Return);
    QCOMPARE(ui.cmbNumberingAppend->currentText(), QString("~"));
    QCOMPARE(ui.cmbNumberingAppend->count(), 8);
}

// The tag names the field; the columns give its limits and the value at start. Character positions
// begin at 1, whereas sePadZeroes may go down to 0.
void TestMainWindow::numberFieldRanges_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("seInsertAtChar") << 1 << 255 << 1;
    QTest::newRow("seDeleteCount") << 1 << 255 << 1;
    QTest::newRow("seDeleteFromChar") << 1 << 255 << 1;
    QTest::newRow("seNumberingInsertPos") << 1 << 255 << 1;
    QTest::newRow("seNumberingStart") << 1 << 2000 << 1;
    QTest::newRow("sePadZeroes") << 0 << 255 << 1;
}

void TestMainWindow::numberFieldRanges() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    TWindowFixture window;
    auto* field = window.form->findChild<QSpinBox*>(QTest::currentDataTag());
    QVERIFY(field);
    QCOMPARE(field->minimum(), minimum);
    QCOMPARE(field->maximum(), maximum);
    QCOMPARE(field->value(), value);
    QCOMPARE(field->singleStep(), 1);
    // On an untouched field the helper and value() have to agree. They may differ while the user
    // types, which numberFieldReadsTextAsTheUserLeftIt() covers.
    QCOMPARE(NumberFieldValue(*field), value);
    // Qt's default would go back to the previous value when the text is not acceptable. With this
    // mode a "0" typed over 7 in a field from 1 to 255 ends as 1, not as 7.
    QCOMPARE(field->correctionMode(), QAbstractSpinBox::CorrectToNearestValue);
}

void TestMainWindow::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("shortcut");
    // The defaults describe a plain item that can't be checked and has no shortcut, so a row
    // spells out just what differs. The arguments come in a different order from the columns'
    // reading order on screen: the menu's name stands before the caption.
    const auto row = [](const char* name, const char* menu, const char* caption,
                        bool checkable = false, bool checked = false, const char* key = "") {
        QTest::newRow(name) << QString(menu) << QString(caption) << checkable << checked
                            << QString(key);
    };
    row("miRename", "miFile", "&Rename files");
    row("miRevert", "miFile", "Revert to &original names");
    row("N2", "miFile", "");
    row("miExit", "miFile", "E&xit", false, false, "Alt+F4");
    row("miOrigTab", "View1", "&Original file names in separate tab", true, true);
    row("N3", "View1", "");
    row("miActionsVisible", "View1", "&Actions", true, true);
    // The checked rows of this menu make up the filter at start: files but no directories, with
    // either no attributes or the archive attribute. Tests that toggle these items rely on that
    // state.
    row("miFiles", "miAdvancedFilter", "Show &files", true, true);
    row("miDirs", "miAdvancedFilter", "Show &directories", true, false);
    row("N1", "miAdvancedFilter", "");
    row("miNoAttributes", "miAdvancedFilter", "&Items without attributes", true, true);
    row("miReadOnly", "miAdvancedFilter", "Attribute: &Read-only", true, false);
    row("miHidden", "miAdvancedFilter", "Attribute: &Hidden", true, false);
    row("miArchive", "miAdvancedFilter", "Attribute: &Archive", true, true);
    row("miSystem", "miAdvancedFilter", "Attribute: &System", true, false);
}

void TestMainWindow::menus() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(QString, shortcut);
    TWindowFixture window;
    const QString name = QTest::currentDataTag();
    auto* action = window.form->findChild<QAction*>(name);
    auto* owner = window.form->findChild<QMenu*>(menu);
    QVERIFY(action && owner);
    // Looks in the menu's own list of actions. Being a child of the form would not show that the
    // item appears in this menu.
    QVERIFY(owner->actions().contains(action));
    // Separators are recognised by a name that starts with a capital N, so an ordinary item must
    // not be given such a name. startsWith() respects case, which keeps names such as
    // "miNoAttributes" apart.
    QCOMPARE(action->isSeparator(), name.startsWith('N'));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->isChecked(), checked);
    // An empty string makes an empty key sequence, so the rows without a key check that the item
    // has no shortcut.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
}

void TestMainWindow::pages() {
    TWindowFixture window;
    auto& ui = window.ui();
    QCOMPARE(ui.miFile->title(), QString("&File"));
    QCOMPARE(ui.View1->title(), QString("&View"));
    QCOMPARE(ui.miAdvancedFilter->title(), QString("Adva&nced filter"));
    // Comparing the whole list fixes the order of the menus and also catches one too many.
    QCOMPARE(ui.menuMain->actions(),
             (QList<QAction*>{ui.miFile->menuAction(), ui.View1->menuAction(),
                              ui.miAdvancedFilter->menuAction()}));

    QCOMPARE(ui.pcMain->count(), 3);
    QCOMPARE(ui.pcMain->widget(0), ui.tabEdit);
    QCOMPARE(ui.pcMain->widget(1), ui.tabOrig);
    QCOMPARE(ui.pcMain->widget(2), ui.tabLoaded);
    QCOMPARE(ui.pcMain->tabText(0), QString("Edit file names"));
    // The caption before any selection; the number of files is added once a directory has been
    // listed.
    QCOMPARE(ui.pcMain->tabText(1), QString("Original file names"));
    QCOMPARE(ui.pcMain->tabText(2), QString("Import file names"));
    QCOMPARE(ui.pcMain->currentWidget(), ui.tabEdit);

    // The action pages in the order the user sees their tabs (formmap ties
    // each page to its action, whatever its place).
    const QList<QWidget*> actionPages{ui.tsReplace,    ui.tsInsert,    ui.tsDelete,
                                      ui.tsCapitalize, ui.tsNumbering, ui.tsTemplate};
    const QStringList captions{"Replace",    "Insert",    "Delete",
                               "Capitalize", "Numbering", "Template"};
    // Comes before the loop so that an extra page is noticed and the indexes used below are known
    // to exist.
    QCOMPARE(ui.pcActions->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(ui.pcActions->widget(i), actionPages[i]);
        QCOMPARE(ui.pcActions->tabText(i), captions[i]);
        QVERIFY(!ui.pcActions->tabIcon(i).isNull());
    }
    // Asks for the action that belongs to the visible page rather than for its index, so this line
    // still holds if the pages are put in another order.
    QCOMPARE(CurrentAction(ui), TEditAction::Replace);
    QCOMPARE(ui.pcActions->tabPosition(), QTabWidget::South);
    QCOMPARE(ui.pcActions->iconSize(), QSize(20, 20));
}

void TestMainWindow::hideActionsButtonShowsItsAction() {
    TWindowFixture window;
    auto& ui = window.ui();
    // A tool button takes over the text and icon of its default action. The two checks after this
    // one therefore also test what acHideActions carries.
    QCOMPARE(ui.btnHideActions->defaultAction(), ui.acHideActions);
    QCOMPARE(ui.btnHideActions->text(), QString("(Hide actions)"));
    QVERIFY(!ui.btnHideActions->icon().isNull());
    QCOMPARE(ui.acShowActions->text(), QString("(Show actions)"));
    QVERIFY(!ui.acShowActions->icon().isNull());
    // Compared with the window's font and not with a number, because the size depends on the
    // desktop.
    QVERIFY(ui.btnHideActions->font().pointSizeF() < window.form->font().pointSizeF());
}

void TestMainWindow::focusOrderOfTheSelectionGroup() {
    TWindowFixture window;
    auto& ui = window.ui();
    const QList<QWidget*> expected{
        ui.edDir,  ui.btnPickDir,    ui.edFileFilter, ui.cbHideExtensions, ui.btnSelect,
        ui.cbSort, ui.cbReverseSort, ui.cbSortCase,   ui.cmbSorting};
    // Walk the focus chain from the directory box and keep the group's tab stops.
    QList<QWidget*> order;
    QWidget* widget = ui.edDir;
    // The focus chain is a ring, so the walk ends when it is back at edDir. The condition has to
    // come after the body: the start is also the end, and a loop testing it first would stop
    // before the first step. For the same reason edDir must be the first entry of the expected
    // list.
    do {
        // The chain also holds widgets outside the group and some that take no focus by the Tab
        // key, labels for instance; both kinds are passed over.
        if (ui.gbSelection->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus))
            order.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != ui.edDir);
    QCOMPARE(order, expected);
}

// The tag is the label and the column the field it belongs to. Labels without an access key, such
// as laDeleteHowMany, are included as well, because Qt also uses a buddy's text as the accessible
// name of a field that has none set.
void TestMainWindow::labelsFocusTheirFields_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("laDirectory") << "edDir";
    QTest::newRow("laFileFilter") << "edFileFilter";
    QTest::newRow("laOrigDirectory") << "edOrigDirectory";
    QTest::newRow("laReplaceTextToFind") << "edReplaceTextToFind";
    QTest::newRow("laInsert") << "edInsert";
    QTest::newRow("laDeleteHowMany") << "seDeleteCount";
    QTest::newRow("laNumberingAppend") << "cmbNumberingAppend";
    QTest::newRow("laNumberingStart") << "seNumberingStart";
    QTest::newRow("laPadZeroes") << "sePadZeroes";
    QTest::newRow("laNumberingExample") << "edNumberingExample";
}

void TestMainWindow::labelsFocusTheirFields() {
    QFETCH(QString, field);
    TWindowFixture window;
    auto* label = window.form->findChild<QLabel*>(QTest::currentDataTag());
    QVERIFY(label);
    // Checked on its own since buddy() is null for a label without a field, and the next line
    // reads through it.
    QVERIFY(label->buddy());
    QCOMPARE(label->buddy()->objectName(), field);
}

// The names follow the visible captions, without the "&" and the closing colon: "Dir&ectory" is
// read as "Directory" and "Example:" as "Example". Changing a caption usually means changing its
// row here as well.
void TestMainWindow::accessibleNames_data() {
    QTest::addColumn<QString>("accessibleName");
    const auto row = [](const char* name, const char* text) { QTest::newRow(name) << text; };
    row("edDir", "Directory");
    row("btnPickDir", "Pick directory");
    row("edFileFilter", "File filter");
    row("cbHideExtensions", "Remove extensions in file list");
    row("btnSelect", "Select files");
    row("cbSort", "Sort by");
    // The box and the list beside it share one caption, so both are read by the same name;
    // rbReplaceWith and edReplaceWith are another such pair.
    row("cmbSorting", "Sort by");
    row("cbReverseSort", "Reverse sorting order");
    row("cbSortCase", "Case sensitive sorting");
    row("memEdit", "Edit file names");
    row("memOrig", "Original file names");
    row("memLoaded", "Import file names");
    row("btnRename", "Rename files");
    row("edOrigDirectory", "Directory");
    row("btnRevert", "Revert to original file names");
    row("btnLoadFromFile", "Load from text file");
    row("btnApplyLoaded", "Use these as filenames");
    row("btnAction", "Perform action");
    row("btnUndo", "Undo action");
    row("edReplaceTextToFind", "Text to find");
    row("cbReplaceIgnoreCase", "Ignore case");
    row("cbReplaceRegex", "Regular expression");
    row("rbReplaceWith", "Replace with");
    row("edReplaceWith", "Replace with");
    row("edInsert", "Text to insert");
    row("seInsertAtChar", "At character number");
    row("seDeleteCount", "How many characters?");
    row("seDeleteFromChar", "Starting at character");
    row("seNumberingInsertPos", "Insert at character");
    row("cmbNumberingAppend", "Append text");
    row("cbNumberingSpace", "Replace _ with space");
    row("seNumberingStart", "Start with number");
    row("sePadZeroes", "Pad zeroes to width");
    row("edNumberingExample", "Example");
}

void TestMainWindow::accessibleNames() {
    QFETCH(QString, accessibleName);
    TWindowFixture window;
    QWidget* widget = window.form->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(widget);
    if (qobject_cast<QComboBox*>(widget)) {
        // On Linux a combo box reports its value as its name (the label is a
        // relation there); elsewhere the name set on it is read.
        QCOMPARE(widget->accessibleName(), accessibleName);
        return;
    }
    // Goes through the interface that screen readers use. The name may then come from the name set
    // on the widget, its own caption or its label, and the test accepts any of these as long as
    // the wording is right.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

// Notes widths and gaps, enlarges the window by 200 by 100 pixels and compares. Fields that
// stretch have to grow by the full amount, while buttons at the right keep their distance to the
// edge. The small font must be in place first, or the panels could be taller than their designed
// heights.
void TestMainWindow::anchoringOnResize() {
    TDesignFont designFont;
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // Maps the widget's right edge into the container, so it works across nested layouts, provided
    // the container is an ancestor. With a container 500 wide and the edge at 490, the gap is 10.
    const auto rightGap = [](QWidget* widget, QWidget* container) {
        return container->width() - widget->mapTo(container, QPoint(widget->width(), 0)).x();
    };
    const int dirWidth = ui.edDir->width();
    const int filterWidth = ui.edFileFilter->width();
    const int selectGap = rightGap(ui.btnSelect, ui.gbSelection);
    const int sortGap = rightGap(ui.cmbSorting, ui.gbSelection);
    const int renameGap = rightGap(ui.btnRename, ui.plRenameButtons);
    const int revertGap = rightGap(ui.btnRevert, ui.plOrigButtons);
    const int applyGap = rightGap(ui.btnApplyLoaded, ui.plLoadedButtons);
    // The 28 is the button's height, so the point mapped is its lower left corner and the
    // difference is the space beneath it.
    const int renameBottom =
        ui.plRenameButtons->height() - ui.btnRename->mapTo(ui.plRenameButtons, QPoint(0, 28)).y();
    const int editHeight = ui.memEdit->height();

    window.form->resize(window.form->width() + 200, window.form->height() + 100);
    // Waits until the new size has passed through the layouts. Once this width is right the layout
    // has run, so the lines after it can compare directly.
    QTRY_COMPARE(ui.edDir->width(), dirWidth + 200);
    QCOMPARE(ui.edFileFilter->width(), filterWidth + 200);
    QCOMPARE(rightGap(ui.btnSelect, ui.gbSelection), selectGap);
    QCOMPARE(rightGap(ui.cmbSorting, ui.gbSelection), sortGap);
    QCOMPARE(rightGap(ui.btnRename, ui.plRenameButtons), renameGap);
    QCOMPARE(rightGap(ui.btnRevert, ui.plOrigButtons), revertGap);
    QCOMPARE(rightGap(ui.btnApplyLoaded, ui.plLoadedButtons), applyGap);
    QCOMPARE(ui.plRenameButtons->height() -
                 ui.btnRename->mapTo(ui.plRenameButtons, QPoint(0, 28)).y(),
             renameBottom);
    // The editor takes up the whole extra height, as the two panels checked below keep theirs.
    QCOMPARE(ui.memEdit->height(), editHeight + 100);
    QCOMPARE(ui.plSelection->height(), 97);
    QCOMPARE(ui.paActions->height(), 132);
}

void TestMainWindow::numberFieldReadsTextAsTheUserLeftIt_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("reads");
    QTest::newRow("empty reads the minimum") << "seInsertAtChar"
                                             << "" << 1;
    QTest::newRow("empty reads 0 where 0 is the minimum") << "sePadZeroes"
                                                          << "" << 0;
    QTest::newRow("below the range") << "seDeleteCount"
                                     << "0" << 1;
    QTest::newRow("inside the range") << "seNumberingStart"
                                      << "1999" << 1999;
    // The "x" is rejected as it is typed and leaves the "4" in place, so the field reads 4.
    QTest::newRow("letters are refused") << "seDeleteFromChar"
                                         << "4x" << 4;
}

void TestMainWindow::numberFieldReadsTextAsTheUserLeftIt() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, reads);
    TWindowFixture window;
    auto* spin = window.form->findChild<QSpinBox*>(field);
    QVERIFY(spin);
    // Starts from 7, a number that no row expects, so a reading that ignored the text and returned
    // the old value would fail. Selecting and deleting then empties the box, and for the rows with
    // nothing typed it stays empty.
    spin->setValue(7);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, typed);
    // Read while the text is still being edited, before any focus change.
    QCOMPARE(NumberFieldValue(*spin), reads);
}

void TestMainWindow::numberFieldClampsOnFocusLoss_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("empty becomes the minimum") << "seInsertAtChar"
                                               << "" << 1;
    QTest::newRow("empty pad becomes 0") << "sePadZeroes"
                                         << "" << 0;
    // The nearest limit is taken: 0 lies below the range, so the field goes to 1 and not back to
    // the 7 it held before.
    QTest::newRow("0 is pulled up") << "seNumberingInsertPos"
                                    << "0" << 1;
    // Typed digit by digit: 2, 25 and 255 fit, but a further 5 would make 2555, above the limit of
    // 255, and is refused. The text is thus already right before the focus leaves.
    QTest::newRow("too many digits stop at the range") << "seDeleteCount"
                                                       << "2555" << 255;
    QTest::newRow("in range stays") << "seNumberingStart"
                                    << "2000" << 2000;
}

void TestMainWindow::numberFieldClampsOnFocusLoss() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, value);
    TWindowFixture window;
    // Focus can be gained and lost only in an active window, so the test stops here if the window
    // doesn't become active.
    QVERIFY(window.showActive());
    auto* spin = window.form->findChild<QSpinBox*>(field);
    QVERIFY(spin);
    // A field on a page that isn't shown can't take the focus. The loop finds the page that
    // contains the field and brings it to the front; the pages of the other actions are left
    // alone.
    for (TEditAction action : ActionsInFormOrder(window.ui()))
        if (ActionPage(window.ui(), action)->isAncestorOf(spin))
            QVERIFY(ShowAction(window.ui(), action));
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->setValue(7);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, typed);
    // Moving the focus to another field is what triggers the correction under test.
    window.ui().edDir->setFocus();
    QTRY_VERIFY(!spin->hasFocus());
    QCOMPARE(spin->value(), value);
    // The text is checked besides the value, since a box left empty could still report the right
    // number.
    QCOMPARE(spin->text(), QString::number(value));
}

void TestMainWindow::numberFieldClampsProgrammaticValues() {
    TWindowFixture window;
    QSpinBox& field = *window.ui().seNumberingStart;
    // Counts the changes: 1 to 2000 is the first and 2000 to 1 the second. A value outside the
    // range is limited before it is stored, so 5000 gives one signal and not one for each number.
    QSignalSpy changed(&field, &QSpinBox::valueChanged);
    field.setValue(5000);
    QCOMPARE(field.value(), 2000);
    QCOMPARE(changed.size(), 1);
    field.setValue(-3);
    QCOMPARE(field.value(), 1);
    QCOMPARE(changed.size(), 2);
    field.setValue(1); // same text: no change event
    QCOMPARE(changed.size(), 2);
}

void TestMainWindow::numberingPositionGroup() {
    TWindowFixture window;
    auto& ui = window.ui();
    // The group is reached through the form, and the helpers translate between its buttons and
    // TNumberingPosition in both directions.
    QButtonGroup& group = window.form->numberingPosition();
    QCOMPARE(SelectedNumberingPosition(group), TNumberingPosition::Start);
    QCOMPARE(NumberingButton(group, TNumberingPosition::Start), ui.rbNumberingStart);
    QCOMPARE(NumberingButton(group, TNumberingPosition::End), ui.rbNumberingEnd);
    QCOMPARE(NumberingButton(group, TNumberingPosition::AtChar), ui.rbNumberingInsert);
    QVERIFY(group.exclusive());
    // A real click, so the group's own exclusion has to uncheck rbNumberingStart.
    ui.rbNumberingInsert->click();
    QCOMPARE(SelectedNumberingPosition(group), TNumberingPosition::AtChar);
    QVERIFY(!ui.rbNumberingStart->isChecked());
    // The group is its own: the radio buttons of other pages are not in it.
    QVERIFY(ui.rbReplaceWith->isChecked());
    QVERIFY(ui.rbInsertAtStart->isChecked());
}

// Goes both ways because the window starts with undo unavailable: checking false alone would also
// pass if the call did nothing.
void TestMainWindow::undoAvailability() {
    TWindowFixture window;
    window.form->SetUndoAvailable(true);
    QVERIFY(window.form->undoAvailable());
    QVERIFY(window.ui().btnUndo->isEnabled());
    window.form->SetUndoAvailable(false);
    QVERIFY(!window.form->undoAvailable());
    QVERIFY(!window.ui().btnUndo->isEnabled());
}

void TestMainWindow::exitClosesTheWindow() {
    TWindowFixture window;
    window.form->show();
    // Without this check the one after the trigger would also pass for a window that never
    // appeared.
    QVERIFY(window.form->isVisible());
    window.ui().miExit->trigger();
    QVERIFY(!window.form->isVisible());
    // Nothing was listed or edited, so leaving must not raise a question.
    QVERIFY(window.dialogs.calls.isEmpty());
}

// Supplies main() and the application object for the widgets, and runs the private slots as tests.
// Functions ending in _data are called for their rows and not as tests.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
