// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/libsettings.h"

#include "app/widgets/numberfield.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QSpinBox>
#include <QVariant>

namespace {

// Marked in the form as never persisted.
bool OptedOut(const QObject& object) {
    const QVariant persist = object.property(PersistProperty);
    return persist.isValid() && !persist.toBool();
}

// One pass of PersistComponents over an owner.
//
// Widgets are met in the owner's tab order: the order of its design, which
// stays the same whatever page shows (Qt reorders a widget's children when a
// page or panel is raised, so their list is no fixed order).
class TWalk {
public:
    TWalk(TLibSettings& settings, bool save) : FSettings(settings), FSave(save) {}

    void Run(QWidget& owner) {
        FOwner = &owner;
        FVisited.insert(&owner);
        // Taken first: a handler fired by restoring may move controls around.
        QList<QPointer<QWidget>> widgets;
        for (QWidget* widget = owner.nextInFocusChain(); widget && widget != &owner;
             widget = widget->nextInFocusChain()) {
            if (owner.isAncestorOf(widget))
                widgets.append(widget);
        }
        for (const QPointer<QWidget>& widget : widgets) {
            if (widget && !InsideExcluded(*widget))
                Visit(*widget);
        }
        // Menu items that no menu shows come after everything else.
        const QList<QAction*> items = owner.findChildren<QAction*>();
        for (QAction* item : items) {
            if (!InsideExcluded(*item))
                Visit(*item);
        }
    }

private:
    // True when an object between this one and the owner is not walked into:
    // a control taken whole (its parts are its own), a dialog, or one marked
    // as never persisted.
    bool InsideExcluded(const QObject& object) const {
        for (QObject* above = object.parent(); above && above != FOwner; above = above->parent()) {
            if (OptedOut(*above) || TakenWhole(*above) || qobject_cast<QDialog*>(above))
                return true;
        }
        return false;
    }

    static bool TakenWhole(const QObject& object) {
        return qobject_cast<const QLineEdit*>(&object) || qobject_cast<const QComboBox*>(&object) ||
               qobject_cast<const QSpinBox*>(&object) || qobject_cast<const QCheckBox*>(&object);
    }

    void Visit(QObject& object) {
        if (FVisited.contains(&object))
            return;
        FVisited.insert(&object);
        if (OptedOut(object))
            return;
        if (auto* item = qobject_cast<QAction*>(&object)) {
            FSettings.PersistMenuItem(*item, FSave);
            return;
        }
        auto* widget = qobject_cast<QWidget*>(&object);
        if (!widget || Dispatch(*widget))
            return;
        if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget))
            MenuItems(*widget);
    }

    // The items of a menu bar or menu in their order, each submenu right after
    // its own item.
    void MenuItems(QWidget& menu) {
        const QList<QAction*> items = menu.actions();
        for (QAction* item : items) {
            Visit(*item);
            if (QMenu* submenu = item->menu())
                Visit(*submenu);
        }
    }

    // True when the widget is a control of a persisted kind: it is taken
    // whole, persisted or not.
    bool Dispatch(QWidget& control) {
        const bool visible = !control.isHidden();
        if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
            if (visible && !edit->isReadOnly())
                FSettings.PersistEdit(*edit, FSave);
            return true;
        }
        if (auto* combo = qobject_cast<QComboBox*>(&control)) {
            if (visible)
                FSettings.PersistComboBox(*combo, FSave);
            return true;
        }
        if (auto* field = qobject_cast<QSpinBox*>(&control)) {
            if (visible)
                FSettings.PersistSpinEdit(*field, FSave);
            return true;
        }
        if (auto* check = qobject_cast<QCheckBox*>(&control)) {
            if (visible)
                FSettings.PersistCheckBox(*check, FSave);
            return true;
        }
        return false;
    }

    TLibSettings& FSettings;
    const bool FSave;
    const QWidget* FOwner = nullptr;
    QSet<const QObject*> FVisited;
};

} // namespace

TLibSettings::TLibSettings() = default;
TLibSettings::~TLibSettings() = default;

void TLibSettings::OpenSettings() {
    FSettings = std::make_unique<TIniStore>(SettingsFilePath());
    window = ReadWindowSettings(*FSettings);
}

void TLibSettings::LoadControlStates(QWidget& owner) {
    PersistComponents(owner, false);
}

void TLibSettings::SaveSettings(QWidget& owner) {
    if (!FSettings)
        return;
    PersistComponents(owner, true);
    WriteWindowSettings(*FSettings, window);
    if (MakeSettingsFolder(FSettings->path()))
        FSettings->Save();
    FSettings.reset();
}

void TLibSettings::PersistComponents(QWidget& owner, bool save) {
    if (!FSettings)
        return;
    TWalk(*this, save).Run(owner);
}

void TLibSettings::PersistEdit(QLineEdit& edit, bool save) {
    const QString key = edit.objectName();
    if (!FSettings || key.isEmpty())
        return;
    if (save)
        FSettings->WriteString(LastRunSection, key, edit.text());
    else
        edit.setText(FSettings->ReadString(LastRunSection, key, edit.text()));
}

void TLibSettings::PersistComboBox(QComboBox& combo, bool save) {
    const QString key = combo.objectName();
    if (!FSettings || key.isEmpty())
        return;
    // A drop-down list whose items carry a key of their own is stored by the
    // key: the shown text changes with the language.
    const auto keyOf = [&combo](int index) {
        return combo.isEditable() ? QString() : combo.itemData(index, ItemKeyRole).toString();
    };
    const QString currentKey = keyOf(combo.currentIndex());
    if (save) {
        FSettings->WriteString(LastRunSection, key,
                               currentKey.isEmpty() ? combo.currentText() : currentKey);
        return;
    }
    const QString text = FSettings->ReadString(LastRunSection, key, combo.currentText());
    if (combo.isEditable()) {
        combo.setEditText(text);
        return;
    }
    for (int i = combo.count() - 1; i >= 0; --i) {
        if (!keyOf(i).isEmpty() && keyOf(i) == text) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    // A shown text, as files written before the keys hold it.
    for (int i = combo.count() - 1; i >= 0; --i) {
        if (combo.itemText(i) == text) {
            combo.setCurrentIndex(i);
            return;
        }
    }
}

void TLibSettings::PersistCheckBox(QCheckBox& check, bool save) {
    const QString key = check.objectName();
    if (!FSettings || key.isEmpty())
        return;
    if (save)
        FSettings->WriteBool(LastRunSection, key, check.isChecked());
    else
        check.setChecked(FSettings->ReadBool(LastRunSection, key, check.isChecked()));
}

void TLibSettings::PersistSpinEdit(QSpinBox& field, bool save) {
    const QString key = field.objectName();
    if (!FSettings || key.isEmpty())
        return;
    // The value as the user left the text, also while the field still has focus.
    const int value = NumberFieldValue(field);
    if (save)
        FSettings->WriteInteger(LastRunSection, key, value);
    else
        field.setValue(FSettings->ReadInteger(LastRunSection, key, value));
}

void TLibSettings::PersistMenuItem(QAction& item, bool save) {
    const QString key = item.objectName();
    if (!FSettings || key.isEmpty() || !item.isCheckable())
        return;
    if (save)
        FSettings->WriteBool(LastRunSection, key, item.isChecked());
    else
        item.setChecked(FSettings->ReadBool(LastRunSection, key, item.isChecked()));
}
