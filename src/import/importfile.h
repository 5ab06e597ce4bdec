// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text of a names file chosen on the import page: the plain text of an RTF
// document, otherwise the file's text decoded as DecodeFileText describes.
// 256 MiB: room for 1,000,000 names of the longest length a name may have
// (255 bytes) with their line breaks, while a file chosen by mistake (a disk
// image, a video) is refused before it fills the memory.
inline constexpr qint64 MaxNamesFileSize = 256ll * 1024 * 1024;

// Throws NamorexError when the file cannot be opened or read, and refuses a
// file larger than maxSize bytes: before reading any of it when its size says
// so, and after reading maxSize + 1 bytes when it grew since it was measured
// (or its size is not told, as in /proc), never cutting it short.
QString LoadNamesFile(const QString& path, qint64 maxSize = MaxNamesFileSize);
