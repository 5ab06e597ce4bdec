// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A directory as typed into the Directory box: "~" alone and "~/..." name the
// home folder, as in a shell; anything else is returned as it is.
QString ExpandHome(const QString& directory);
