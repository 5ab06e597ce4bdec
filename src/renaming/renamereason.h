// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a rename was not carried out, as the text after "Failed renaming … to …".
namespace reason {

// Each in the user's language, so asked for when needed rather than kept.
QString Exists();
QString SameName();
QString Slash();
QString Denied();
QString Gone();
QString TooLong();
// Another file than the listed one has the name now.
QString Replaced();
// A file has the name in other letter case, on a disk that ignores case.
QString ExistsInOtherCase();

// Longest name a file system takes, in UTF-8 bytes.
constexpr qsizetype kMaxNameBytes = 255;

// Why a new name is refused before the disk is touched; empty when it is not:
// the name must stay inside the directory and fit the file system.
QString Refusal(const QString& name);

// The reason for an errno value returned by the platform's rename.
QString ForError(int error);

// "Failed renaming " + old path + " to " + new name + ": " + reason.
QString FailedLine(const QString& oldPath, const QString& newName, const QString& why);

} // namespace reason
