// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/inilocation.h"
#include "settings/iniwindow.h"

#include <QString>
#include <Qt>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class QSpinBox;

// A control or menu item whose dynamic property of this name is false is never
// persisted, whatever its kind, nor is anything inside it: the window marks its
// labelled edit boxes (an edit box with its own caption) with it in the form.
inline constexpr char PersistProperty[] = "persist";

// The item data role that gives an item of a drop-down list its stored key
// (a string that does not change with the language).
inline constexpr int ItemKeyRole = Qt::UserRole;

// libSettings: keeps the window's state from one run to the next. It walks
// whatever a window holds and decides by kind what to store, each value under
// the component's own name in the section "LastRun", so a new control of a
// known kind is persisted without new code:
//
//   plain edit box (QLineEdit)    visible and not read-only   its text
//   combo box (QComboBox)         visible                     its text
//   number field (QSpinBox)       visible                     its value
//   check box (QCheckBox)         visible                     ticked as "1" / "0"
//   menu item (QAction)           ticks itself (checkable)    ticked as "1" / "0"
//
// "Visible" is the control's own flag (not hidden itself), not whether its
// page or panel shows. Radio buttons, group boxes, multi-line text boxes and
// every other kind are not persisted; nor is an object without a name.
//
// Restoring goes through the controls' normal setters, so it fires what a
// program change fires: toggled of a check box and valueChanged of a number
// field when the value changes; a combo box selection, a combo box text and a
// ticked menu item fire no handler of the window (those hang on activated,
// textEdited and triggered).
//
// The window opens the settings when it is shown, restores its controls when
// it is activated, and saves everything when it closes.
class TLibSettings {
public:
    TLibSettings();
    ~TLibSettings();
    TLibSettings(const TLibSettings&) = delete;
    TLibSettings& operator=(const TLibSettings&) = delete;

    // Opens the settings file (SettingsFilePath(), chosen now) and reads the
    // window values into `window`. A missing or unreadable file reads as empty.
    void OpenSettings();
    bool isOpen() const { return FSettings != nullptr; }

    // Gives every persisted control of the owner its saved value; a missing or
    // unreadable key leaves the control as it is. Nothing happens when the
    // settings are not open.
    void LoadControlStates(QWidget& owner);
    // Stores every persisted control of the owner, then the window values,
    // writes the file and closes the settings. Nothing happens when the
    // settings are not open. The file's folder is made first when missing. A
    // file that cannot be written loses the values silently, as the old file
    // stays.
    void SaveSettings(QWidget& owner);

    // The walk over everything the owner holds: restores when save is false,
    // stores when it is true. Controls come in the owner's tab order (the
    // order of its design, whatever page or panel shows); a menu item where
    // its menu shows it; items that no menu shows after everything else.
    // A control of a persisted kind is taken whole (its own parts, such as a
    // number field's edit box, are never walked); a dialog is not walked into.
    void PersistComponents(QWidget& owner, bool save);

    // The per-kind routines, keyed by the component's name.
    void PersistEdit(QLineEdit& edit, bool save);
    // A drop-down list (no typing) selects the last item whose key
    // (ItemKeyRole) equals the saved text, else the last item whose text
    // equals it exactly, and stays as it is when none does; it saves the
    // selected item's key, or its text when it has none. An editable box
    // shows and saves its text.
    void PersistComboBox(QComboBox& combo, bool save);
    void PersistCheckBox(QCheckBox& check, bool save);
    void PersistSpinEdit(QSpinBox& field, bool save);
    // Only a menu item that ticks itself.
    void PersistMenuItem(QAction& item, bool save);

    // The active action page and the geometry: read by OpenSettings, filled by
    // the window before SaveSettings.
    TWindowSettings window;

private:
    std::unique_ptr<TIniStore> FSettings;
};
