// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editactions.h"
#include "editing/numbering.h"
#include "listing/filehandling.h"

#include <QList>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QWidget;
namespace Ui {
class TfrmNamorex;
}

// The one place where the form's pages, items and buttons are tied to the
// enums that carry their meaning. Everything else asks these functions and
// never counts pages, items or buttons.

// --- the action pages of pcActions
// The page of the action; null when the form has none for it.
QWidget* ActionPage(const Ui::TfrmNamorex& ui, TEditAction action);
// The action of a page; nothing for a widget that is no action page.
std::optional<TEditAction> ActionOfPage(const Ui::TfrmNamorex& ui, const QWidget* page);
// The action of the page shown now (Replace when, against the form, none is).
TEditAction CurrentAction(const Ui::TfrmNamorex& ui);
// Shows the action's page; false (and nothing changes) when it has none.
bool ShowAction(Ui::TfrmNamorex& ui, TEditAction action);
// The actions of the pages in the order of their tabs, the order Ctrl+Tab
// walks; a page without an action is left out.
QList<TEditAction> ActionsInFormOrder(const Ui::TfrmNamorex& ui);
// The settings file keeps the shown page as this number ("TabIndex"): the
// action's value, which is also the page's place in the form.
int StoredActionNumber(TEditAction action);
std::optional<TEditAction> ActionOfStoredNumber(int number);

// --- the sort keys of cmbSorting
// Gives each item its sort key and its stored key (ItemKeyRole: the English
// key the settings file keeps, whatever the language shows).
void SetUpSortItems(QComboBox& combo);
// The key of the chosen item; skNone when none is chosen.
TSortKey SelectedSortKey(const QComboBox& combo);
// The item of the key; -1 when the list has none.
int SortItemOf(const QComboBox& combo, TSortKey key);
// Case matters only to the keys that compare text: name, extension, natural.
bool SortKeyComparesText(TSortKey key);

// --- the positions of rgNumberingPosition
// Puts the radio buttons into the group, each with its position as its id.
void SetUpNumberingPositions(QButtonGroup& group, const Ui::TfrmNamorex& ui);
// The checked button's position; None when none is checked.
TNumberingPosition SelectedNumberingPosition(const QButtonGroup& group);
QAbstractButton* NumberingButton(const QButtonGroup& group, TNumberingPosition position);
