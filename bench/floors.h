// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

// The bare loops that no program can beat: the system calls alone, or one
// pass over the same bytes.
std::size_t ReaddirLoop(const std::string& directory);
std::size_t ReaddirStatLoop(const std::string& directory);
// Renames from[i] to to[i] in the directory, in order, never replacing
// anything; returns how many succeeded.
std::size_t RenameLoop(const std::string& directory, const std::vector<std::string>& from,
                       const std::vector<std::string>& to);
// One pass that reads every character of the text and writes a new string of
// resultSize characters, in the program's own representation (UTF-16): what
// an edit action costs with nothing done per character.
QString CopyPass(const QString& text, qsizetype resultSize);
