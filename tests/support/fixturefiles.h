// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ctime>

// Small helpers that lay out real files for the tests.
namespace fixture {

// Creates (or replaces) a file with the given content; fails the test run loudly on error.
void MakeFile(const QString& path, const QByteArray& content = {});
void MakeDirectory(const QString& path);
QByteArray ReadFile(const QString& path);
// Sets the last-write time.
void SetModified(const QString& path, std::time_t time);
void SetReadOnly(const QString& path, bool readOnly);
// The names in a directory, sorted, without "." and "..".
QStringList EntriesOf(const QString& directory);
// Bytes of every value, the same for the same start value.
QByteArray RandomBytes(qsizetype size, quint32 start);

} // namespace fixture
