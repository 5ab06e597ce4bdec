// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/iniwindow.h"

// Moves the window's values between a TWindowSettings and the store, one key at a time. Reader and
// writer share the section and the six key names with their types, so a key changed in one has to
// change in the other, or a saved value is no longer found.
TWindowSettings ReadWindowSettings(const TIniStore& store) {
    // The fallbacks come from the struct's own member initialisers, so a default is changed there
    // and nowhere here.
    const TWindowSettings defaults;
    TWindowSettings values;
    values.tabIndex =
        store.ReadInteger(LastRunSection, QStringLiteral("TabIndex"), defaults.tabIndex);
    values.maximized =
        store.ReadBool(LastRunSection, QStringLiteral("Maximized"), defaults.maximized);
    values.width = store.ReadInteger(LastRunSection, QStringLiteral("WindowWidth"), defaults.width);
    values.height =
        store.ReadInteger(LastRunSection, QStringLiteral("WindowHeight"), defaults.height);
    values.x = store.ReadInteger(LastRunSection, QStringLiteral("WindowX"), defaults.x);
    values.y = store.ReadInteger(LastRunSection, QStringLiteral("WindowY"), defaults.y);
    return values;
}

void WriteWindowSettings(TIniStore& store, const TWindowSettings& values) {
    store.WriteInteger(LastRunSection, QStringLiteral("TabIndex"), values.tabIndex);
    store.WriteBool(LastRunSection, QStringLiteral("Maximized"), values.maximized);
    store.WriteInteger(LastRunSection, QStringLiteral("WindowWidth"), values.width);
    store.WriteInteger(LastRunSection, QStringLiteral("WindowHeight"), values.height);
    store.WriteInteger(LastRunSection, QStringLiteral("WindowX"), values.x);
    store.WriteInteger(LastRunSection, QStringLiteral("WindowY"), values.y);
}
