// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/formmap.h"
#include "app/window/libsettings.h"
#include "support/windowfixture.h"

#include <QButtonGroup>
#include <QSet>
#include <QTabBar>
#include <QtTest>

// QTest::addColumn and QFETCH carry values by their meta type, so each enum used as a column is
// declared to Qt here, before the tests that use it.
Q_DECLARE_METATYPE(TEditAction)
Q_DECLARE_METATYPE(TSortKey)
Q_DECLARE_METATYPE(TNumberingPosition)

// The form and the enums that carry the meaning of its pages, items and
// buttons stay in step: each value names the control the form has for it,
// and each page, item and button of the form has a value.
class TestFormMap : public QObject {
    Q_OBJECT
private slots:
    void actionPages_data();
    void actionPages();
    void everyActionPageHasAnAction();
    void actionsInFormOrder();
    void sortItems_data();
    void sortItems();
    void everySortItemHasAKey();
    void numberingButtons_data();
    void numberingButtons();
    void everyNumberingButtonHasAPosition();
};

void TestFormMap::actionPages_data() {
    QTest::addColumn<TEditAction>("action");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    // The stored number is what settings files of earlier runs hold as TabIndex.
    QTest::addColumn<int>("storedNumber");
    QTest::newRow("replace") << TEditAction::Replace << "tsReplace"
                             << "Replace" << 0;
    QTest::newRow("insert") << TEditAction::Insert << "tsInsert"
                            << "Insert" << 1;
    QTest::newRow("delete") << TEditAction::Delete << "tsDelete"
                            << "Delete" << 2;
    QTest::newRow("capitalize") << TEditAction::Capitalize << "tsCapitalize"
                                << "Capitalize" << 3;
    QTest::newRow("numbering") << TEditAction::Numbering << "tsNumbering"
                               << "Numbering" << 4;
    QTest::newRow("template") << TEditAction::Template << "tsTemplate"
                              << "Template" << 5;
}

void TestFormMap::actionPages() {
    QFETCH(TEditAction, action);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(int, storedNumber);
    TWindowFixture window;
    auto& ui = window.ui();

    // The page is looked up from the action first, and the checks below go back from the page to
    // the action, so a wrong entry in either direction shows.
    QWidget* page = ActionPage(ui, action);
    QVERIFY(page);
    QCOMPARE(page->objectName(), objectName);
    const int index = ui.pcActions->indexOf(page);
    QVERIFY(index >= 0);
    // The tab text may hold an ampersand that marks the shortcut letter; it is taken out so that
    // only the visible caption is compared.
    QCOMPARE(ui.pcActions->tabText(index).remove(u'&'), caption);
    QCOMPARE(ActionOfPage(ui, page), std::optional<TEditAction>(action));

    // Here the page is switched through the action and read back both from the tab control and
    // through CurrentAction, so the two must agree on what is shown.
    QVERIFY(ShowAction(ui, action));
    QCOMPARE(ui.pcActions->currentWidget(), page);
    QCOMPARE(CurrentAction(ui), action);

    // Number and action are checked both ways. A changed number would make a stored TabIndex open
    // another page, so these values must stay even if the tabs are reordered.
    QCOMPARE(StoredActionNumber(action), storedNumber);
    QCOMPARE(ActionOfStoredNumber(storedNumber), std::optional<TEditAction>(action));
}

void TestFormMap::everyActionPageHasAnAction() {
    TWindowFixture window;
    auto& ui = window.ui();
    // A set drops duplicates, so two pages with the same action would leave it smaller than the
    // number of pages.
    QSet<int> actions;
    for (int i = 0; i < ui.pcActions->count(); ++i) {
        const std::optional<TEditAction> action = ActionOfPage(ui, ui.pcActions->widget(i));
        QVERIFY2(action, qPrintable(ui.pcActions->widget(i)->objectName()));
        actions.insert(static_cast<int>(*action));
    }
    QCOMPARE(actions.size(), ui.pcActions->count()); // no two pages share an action
    // tabEdit is a page of the main tab control and not of the actions, so it must not be taken
    // for an action.
    QCOMPARE(ActionOfPage(ui, ui.tabEdit), std::nullopt);
    // The two numbers just outside the valid range are tried. With six pages the valid ones are 0
    // to 5, so -1 and 6 must give no action.
    QCOMPARE(ActionOfStoredNumber(-1), std::nullopt);
    QCOMPARE(ActionOfStoredNumber(ui.pcActions->count()), std::nullopt);
}

// The order of the tabs, which Ctrl+Tab walks and tests take from here.
void TestFormMap::actionsInFormOrder() {
    TWindowFixture window;
    auto& ui = window.ui();
    const QList<TEditAction> order = ActionsInFormOrder(ui);
    QCOMPARE(order, (QList<TEditAction>{TEditAction::Replace, TEditAction::Insert,
                                        TEditAction::Delete, TEditAction::Capitalize,
                                        TEditAction::Numbering, TEditAction::Template}));
    QCOMPARE(order.size(), ui.pcActions->count());
    for (int i = 0; i < order.size(); ++i) {
        // Position i in the list must be tab i in the control, both by lookup and after the page
        // is really shown.
        QCOMPARE(ui.pcActions->indexOf(ActionPage(ui, order[i])), i);
        QVERIFY(ShowAction(ui, order[i]));
        QCOMPARE(ui.pcActions->currentIndex(), i);
    }

    // The order is the form's: a moved tab moves in it, a page without an
    // action is not in it.
    ui.pcActions->tabBar()->moveTab(ui.pcActions->indexOf(ui.tsTemplate), 0);
    // The form now has seven tabs but still six actions. Template, moved from index 5 to 0, leads
    // the expected list and the other five keep their order behind it.
    ui.pcActions->addTab(new QWidget, "no action");
    QCOMPARE(
        ActionsInFormOrder(ui),
        (QList<TEditAction>{TEditAction::Template, TEditAction::Replace, TEditAction::Insert,
                            TEditAction::Delete, TEditAction::Capitalize, TEditAction::Numbering}));
}

void TestFormMap::sortItems_data() {
    QTest::addColumn<TSortKey>("key");
    QTest::addColumn<QString>("text");
    // What the settings file holds for cmbSorting: never translated, never changed.
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<bool>("comparesText");
    QTest::newRow("name") << skName << "name"
                          << "name" << true;
    QTest::newRow("extension") << skExtension << "extension"
                               << "extension" << true;
    QTest::newRow("size") << skSize << "size"
                          << "size" << false;
    QTest::newRow("modified") << skTime << "modified"
                              << "modified" << false;
    QTest::newRow("natural") << skNatural << "natural"
                             << "natural" << true;
}

void TestFormMap::sortItems() {
    QFETCH(TSortKey, key);
    QFETCH(QString, text);
    QFETCH(QString, storedKey);
    QFETCH(bool, comparesText);
    TWindowFixture window;
    QComboBox& combo = *window.ui().cmbSorting;

    // The item is found by key and not by a fixed index, so the order of the items in the box may
    // change without breaking this test.
    const int item = SortItemOf(combo, key);
    QVERIFY(item >= 0);
    QCOMPARE(combo.itemText(item), text);
    // The stored key sits in the item's data, apart from the visible text, so the text can be
    // translated while the settings stay readable.
    QCOMPARE(combo.itemData(item, ItemKeyRole).toString(), storedKey);
    combo.setCurrentIndex(item);
    QCOMPARE(SelectedSortKey(combo), key);
    // Case matters only where names are compared as text, so size and modified give false and the
    // case box is disabled for them below.
    QCOMPARE(SortKeyComparesText(key), comparesText);
    // The case box follows the key chosen.
    window.ui().cbSort->setChecked(true);
    // The handler is called directly because setCurrentIndex emits no change when the item is
    // already the current one, as can happen for one of the rows.
    window.form->cmbSortingChange();
    QCOMPARE(window.ui().cbSortCase->isEnabled(), comparesText);
}

void TestFormMap::everySortItemHasAKey() {
    TWindowFixture window;
    QComboBox& combo = *window.ui().cmbSorting;
    QSet<int> keys;
    for (int i = 0; i < combo.count(); ++i) {
        combo.setCurrentIndex(i);
        const TSortKey key = SelectedSortKey(combo);
        // The item's text goes into the failure message, so an item added to the form without a
        // key is named.
        QVERIFY2(key != skNone, qPrintable(combo.itemText(i)));
        keys.insert(int(key));
    }
    QCOMPARE(keys.size(), combo.count());
    // Index -1 leaves the box with no current item, and that must read as skNone and not as some
    // real key.
    combo.setCurrentIndex(-1);
    QCOMPARE(SelectedSortKey(combo), skNone);
}

void TestFormMap::numberingButtons_data() {
    QTest::addColumn<TNumberingPosition>("position");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("start") << TNumberingPosition::Start << "rbNumberingStart";
    QTest::newRow("end") << TNumberingPosition::End << "rbNumberingEnd";
    QTest::newRow("at character") << TNumberingPosition::AtChar << "rbNumberingInsert";
}

void TestFormMap::numberingButtons() {
    QFETCH(TNumberingPosition, position);
    QFETCH(QString, objectName);
    TWindowFixture window;
    QButtonGroup& group = window.form->numberingPosition();

    // The button is found through the group and then checked against the form by name and parent,
    // so a position tied to the wrong button shows.
    QAbstractButton* button = NumberingButton(group, position);
    QVERIFY(button);
    QCOMPARE(button->objectName(), objectName);
    QCOMPARE(button->parent(), window.ui().rgNumberingPosition);
    // A click takes the path a user takes, and the exclusive group unchecks the button that was
    // set before.
    button->click();
    QCOMPARE(SelectedNumberingPosition(group), position);
}

void TestFormMap::everyNumberingButtonHasAPosition() {
    TWindowFixture window;
    QButtonGroup& group = window.form->numberingPosition();
    // This list comes from the form's widgets and not from the button group, so a button placed in
    // the box but never added to the group is found.
    const QList<QAbstractButton*> inForm =
        window.ui().rgNumberingPosition->findChildren<QAbstractButton*>();
    // Equal counts, together with the contains() check for each button below, mean that both hold
    // the same buttons.
    QCOMPARE(group.buttons().size(), inForm.size());
    for (QAbstractButton* button : inForm) {
        QVERIFY2(group.buttons().contains(button), qPrintable(button->objectName()));
        button->click();
        QVERIFY(SelectedNumberingPosition(group) != TNumberingPosition::None);
    }
    // An exclusive group does not let its checked button be unchecked, so this must be lifted
    // first. The last button clicked in the loop is still checked, so checkedButton() is not null.
    group.setExclusive(false);
    group.checkedButton()->setChecked(false);
    QCOMPARE(SelectedNumberingPosition(group), TNumberingPosition::None);
}

// Each test builds the real window, so a full QApplication is needed and not only the core one.
QTEST_MAIN(TestFormMap)
#include "tst_formmap.moc"
