// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/formmap.h"

#include "app/window/libsettings.h"
#include "ui_tfrmnamorex.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QTabWidget>
#include <QVariant>
#include <iterator>

namespace {

// The page is a pointer to member, not a widget, so the table can be constexpr and is applied to
// whichever form is passed in.
struct TActionPageOf {
    TEditAction action;
    QWidget* Ui::TfrmNamorex::*page;
};
// Pages are looked up here in both directions, and stored numbers are checked against it. An
// action without a row has no page and can't be restored from the settings. The order of the rows
// has no effect.
constexpr TActionPageOf kActionPages[] = {
    {TEditAction::Replace, &Ui::TfrmNamorex::tsReplace},
    {TEditAction::Insert, &Ui::TfrmNamorex::tsInsert},
    {TEditAction::Delete, &Ui::TfrmNamorex::tsDelete},
    {TEditAction::Capitalize, &Ui::TfrmNamorex::tsCapitalize},
    {TEditAction::Numbering, &Ui::TfrmNamorex::tsNumbering},
    {TEditAction::Template, &Ui::TfrmNamorex::tsTemplate},
};

// The items of cmbSorting in the form's order. The stored keys are what the
// settings file holds: they never change.
struct TSortItem {
    TSortKey key;
    const char* storedKey;
};
// Here the order does matter: SetUpSortItems gives row i to item i of the combo box, so moving an
// item in the form means moving its row too.
constexpr TSortItem kSortItems[] = {
    {skName, "name"},     {skExtension, "extension"}, {skSize, "size"},
    {skTime, "modified"}, {skNatural, "natural"},
};
// Beside ItemKeyRole: the item's sort key.
constexpr int SortKeyRole = ItemKeyRole + 1;

struct TNumberingButtonOf {
    TNumberingPosition position;
    QRadioButton* Ui::TfrmNamorex::*button;
};
// None has no row, since it stands for no button being checked.
constexpr TNumberingButtonOf kNumberingButtons[] = {
    {TNumberingPosition::Start, &Ui::TfrmNamorex::rbNumberingStart},
    {TNumberingPosition::End, &Ui::TfrmNamorex::rbNumberingEnd},
    {TNumberingPosition::AtChar, &Ui::TfrmNamorex::rbNumberingInsert},
};

} // namespace

QWidget* ActionPage(const Ui::TfrmNamorex& ui, TEditAction action) {
    for (const TActionPageOf& entry : kActionPages)
        if (entry.action == action)
            return ui.*entry.page;
    return nullptr;
}

std::optional<TEditAction> ActionOfPage(const Ui::TfrmNamorex& ui, const QWidget* page) {
    // The test for null covers a tab widget without a current page, whose currentWidget is null;
    // CurrentAction then falls back to Replace.
    for (const TActionPageOf& entry : kActionPages)
        if (page && ui.*entry.page == page)
            return entry.action;
    return std::nullopt;
}

TEditAction CurrentAction(const Ui::TfrmNamorex& ui) {
    return ActionOfPage(ui, ui.pcActions->currentWidget()).value_or(TEditAction::Replace);
}

bool ShowAction(Ui::TfrmNamorex& ui, TEditAction action) {
    QWidget* page = ActionPage(ui, action);
    // A page can exist in the form and yet not be in the tab widget; indexOf gives -1 for it, and
    // the shown page stays.
    if (!page || ui.pcActions->indexOf(page) < 0)
        return false;
    ui.pcActions->setCurrentWidget(page);
    return true;
}

QList<TEditAction> ActionsInFormOrder(const Ui::TfrmNamorex& ui) {
    QList<TEditAction> actions;
    // The tabs are walked rather than the table, so the result follows the order in which they
    // stand now.
    for (int i = 0; i < ui.pcActions->count(); ++i)
        if (const std::optional<TEditAction> action = ActionOfPage(ui, ui.pcActions->widget(i)))
            actions.append(*action);
    return actions;
}

int StoredActionNumber(TEditAction action) {
    // The enum's values are thereby part of the settings format: renumbering them would make
    // existing files open another page.
    return static_cast<int>(action);
}

std::optional<TEditAction> ActionOfStoredNumber(int number) {
    // Comparing with the rows instead of casting keeps a number that belongs to no action from
    // becoming an invalid enum value.
    for (const TActionPageOf& entry : kActionPages)
        if (StoredActionNumber(entry.action) == number)
            return entry.action;
    return std::nullopt;
}

void SetUpSortItems(QComboBox& combo) {
    // Stops at the shorter of the two. An item beyond the table gets no sort key, and
    // SelectedSortKey answers skNone for it.
    for (int i = 0; i < combo.count() && i < int(std::size(kSortItems)); ++i) {
        combo.setItemData(i, QString::fromLatin1(kSortItems[i].storedKey), ItemKeyRole);
        combo.setItemData(i, int(kSortItems[i].key), SortKeyRole);
    }
}

TSortKey SelectedSortKey(const QComboBox& combo) {
    const QVariant key = combo.currentData(SortKeyRole);
    return key.isValid() ? static_cast<TSortKey>(key.toInt()) : skNone;
}

int SortItemOf(const QComboBox& combo, TSortKey key) {
    // The key is searched as an int because SetUpSortItems stored it as one.
    return combo.findData(int(key), SortKeyRole);
}

bool SortKeyComparesText(TSortKey key) {
    // Without a default label, a compiler that checks switches over enums can point out a new key
    // that isn't handled.
    switch (key) {
    case skName:
    case skExtension:
    case skNatural:
        return true;
    case skNone:
    case skSize:
    case skTime:
        break;
    }
    return false;
}

void SetUpNumberingPositions(QButtonGroup& group, const Ui::TfrmNamorex& ui) {
    // The id is given explicitly so it can be turned back into a position. No position may have
    // the value -1, which QButtonGroup takes as a request to choose an id itself.
    for (const TNumberingButtonOf& entry : kNumberingButtons)
        group.addButton(ui.*entry.button, static_cast<int>(entry.position));
}

TNumberingPosition SelectedNumberingPosition(const QButtonGroup& group) {
    // With no button checked the id is -1, which matches no row and ends in None.
    const int id = group.checkedId();
    for (const TNumberingButtonOf& entry : kNumberingButtons)
        if (static_cast<int>(entry.position) == id)
            return entry.position;
    return TNumberingPosition::None;
}

QAbstractButton* NumberingButton(const QButtonGroup& group, TNumberingPosition position) {
    // Null for a position without a button in the group, such as None, so callers have to test the
    // result.
    return group.button(static_cast<int>(position));
}
