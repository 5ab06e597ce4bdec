// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the settings file of a run lives.
//
// A "namorex.ini" in the current directory wins: a settings file kept beside a
// set of folders keeps working (the portable use). Otherwise the file is
// "namorex/namorex.ini" under the user's configuration folder:
// $XDG_CONFIG_HOME, or ~/.config when that variable is unset, empty or not an
// absolute path (the XDG base directory rules).

// The file name, both in the current directory and in the configuration folder.
inline constexpr QLatin1StringView SettingsFileName{"namorex.ini"};

// The choice itself, from what the caller found: the current directory, the
// value of XDG_CONFIG_HOME (empty when unset) and the home directory.
QString ChooseSettingsPath(const QString& currentDirectory, const QString& xdgConfigHome,
                           const QString& homeDirectory);

// The choice for this process, now: its current directory and environment.
QString SettingsFilePath();

// Creates the folder that is to hold the settings file at path, with its
// parents, when it does not exist yet. False when it cannot be made.
bool MakeSettingsFolder(const QString& path);
