// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// Runs a peer tool (sed, awk) on a file, its output written to another file,
// in the UTF-8 locale so that it treats the text as the program does.
// True when it ran and exited with 0.
bool RunPeer(const std::vector<const char*>& command, const QString& input, const QString& output);
