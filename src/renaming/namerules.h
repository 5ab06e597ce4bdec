// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The rules that Rename and the live check of the edit list both apply to a
// line, so that a line the check lets pass is one Rename takes, and a line
// Rename refuses before the disk is touched is one the check marks.

// What a line asks of the file it stands for.
enum class TLineRule {
    NoName,    // an empty line: refused
    KeepsName, // the line gives the name the file has: nothing to do
    Refused,   // a name that would leave the directory or that no file system takes
    Renames,   // a new name, which the disk and the other lines decide on
};

// The name line `text` gives the file now named `current`: the text, with the
// current name's extension appended unless extensions are shown; empty for
// an empty line. A line that keeps the name gives `current` itself (shared,
// not copied).
QString NewNameOfLine(const QString& current, QStringView text, bool extensionsShown);
// Whether the line names the file as it is, found without building the new
// name: this is every line right after a listing.
bool LineKeepsName(const QString& current, QStringView text, bool extensionsShown);
// NewNameOfLine for a line known not to keep the name: built without asking
// again.
QString NewNameOfChangedLine(const QString& current, QStringView text, bool extensionsShown);

// The rule for the file `current` and the new name its line gives.
TLineRule LineRuleOf(const QString& current, const QString& newName);

// Why the edit list is refused as a whole: its line count is not the count of
// the listed files.
QString LineCountReason(qsizetype lines, qsizetype files);
