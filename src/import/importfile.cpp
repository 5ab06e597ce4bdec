// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importfile.h"

#include "import/rtfreader.h"
#include "import/textdecoding.h"
#include "text/namorexerror.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString LoadNamesFile(const QString& path, qint64 maxSize) {
    // Only a plain file: opening a named pipe would block until someone writes
    // to it, and a device such as /dev/zero never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        throw NamorexError(
            QCoreApplication::translate("TImportFile", "Could not open file %1: not a plain file")
                .arg(path));
    const QString tooLarge = QCoreApplication::translate(
                                 "TImportFile", "Could not read file %1: it is larger than %2 MiB")
                                 .arg(path, QString::number(maxSize / (1024 * 1024)));
    if (info.size() > maxSize)
        throw NamorexError(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NamorexError(QCoreApplication::translate("TImportFile", "Could not open file %1: %2")
                               .arg(path, file.errorString()));
    // One byte more than the limit tells a file that grew since it was measured.
    const QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        throw NamorexError(QCoreApplication::translate("TImportFile", "Could not read file %1: %2")
                               .arg(path, file.errorString()));
    if (bytes.size() > maxSize)
        throw NamorexError(tooLarge);
    return IsRtf(bytes) ? RtfToPlainText(bytes) : DecodeFileText(bytes);
}
