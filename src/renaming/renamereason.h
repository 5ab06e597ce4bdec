#pragma once

#include <QString>

// Why a rename was not carried out, as the text after "Failed renaming … to …".
namespace reason {

inline const QString kExists = QStringLiteral("a file with that name already exists");
inline const QString kSameName = QStringLiteral("another line gives the same name");
inline const QString kSlash = QStringLiteral("the name may not contain /");
inline const QString kDenied = QStringLiteral("permission denied");
inline const QString kGone = QStringLiteral("the file is gone");
inline const QString kTooLong = QStringLiteral("the name is too long");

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
