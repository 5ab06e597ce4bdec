#pragma once

#include <QString>

// The text of a names file chosen on the import page: the plain text of an RTF
// document, otherwise the file's text decoded as DecodeFileText describes.
// Throws NamorexError when the file cannot be opened or read.
QString LoadNamesFile(const QString& path);
