#pragma once

#include <QString>

// Whether a new name names an entry of the listed directory itself: not empty,
// not "." or "..", and without "/" or NUL, so a rename can never move a file
// elsewhere (names may come from an imported file).
bool IsPlainEntryName(const QString& name);
