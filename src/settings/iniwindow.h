// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/inistore.h"

// The one section of the settings file.
inline constexpr QLatin1StringView LastRunSection{"LastRun"};

// The window's own values in the settings file: the active action page and the
// geometry. The defaults are what a first run uses.
struct TWindowSettings {
    int tabIndex = 0;
    bool maximized = false;
    int width = 800;
    int height = 600;
    int x = 0;
    int y = 0;

    bool operator==(const TWindowSettings&) const = default;
};

// Keys "TabIndex", "Maximized", "WindowWidth", "WindowHeight", "WindowX" and
// "WindowY" of the section "LastRun"; a missing or unreadable key gives its
// default.
TWindowSettings ReadWindowSettings(const TIniStore& store);
void WriteWindowSettings(TIniStore& store, const TWindowSettings& values);
