// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixturefiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace fixture {

// Lays out real files and folders and changes their times and rights through Qt and POSIX calls. A
// refused open, creation or change of attributes throws std::runtime_error naming the path, so a
// test stops at its setup. MakeFile does not create parent folders, so MakeDirectory has to come
// first.
void MakeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        throw std::runtime_error("cannot create test file " + path.toStdString());
}

void MakeDirectory(const QString& path) {
    // mkpath also makes missing parents and succeeds if the directory is already there.
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create test directory " + path.toStdString());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file " + path.toStdString());
    return file.readAll();
}

void SetModified(const QString& path, std::time_t time) {
    // Access and write time both get the whole second, with no nanoseconds.
    const timespec times[2] = {{time, 0}, {time, 0}};
    if (utimensat(AT_FDCWD, path.toStdString().c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set time of " + path.toStdString());
}

void SetReadOnly(const QString& path, bool readOnly) {
    struct stat st {};
    const std::string p = path.toStdString();
    if (stat(p.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + p);
    // Not a round trip: 0664 becomes 0444, and back only the owner may write, 0644.
    const mode_t mode =
        readOnly ? (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (st.st_mode | S_IWUSR);
    if (chmod(p.c_str(), mode) != 0)
        throw std::runtime_error("cannot chmod " + p);
}

QStringList EntriesOf(const QString& directory) {
    QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
    // Sorts case-sensitively, so "B" comes before "a".
    names.sort();
    return names;
}

QByteArray RandomBytes(qsizetype size, quint32 start) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(start);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace fixture
