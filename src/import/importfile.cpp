#include "import/importfile.h"

#include "import/rtfreader.h"
#include "import/textdecoding.h"
#include "text/namorexerror.h"

#include <QFile>
#include <QFileInfo>

QString LoadNamesFile(const QString& path) {
    // Only a plain file: opening a named pipe would block until someone writes
    // to it, and a device such as /dev/zero never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        throw NamorexError("Could not open file " + path + ": not a plain file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NamorexError("Could not open file " + path + ": " + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw NamorexError("Could not read file " + path + ": " + file.errorString());
    return IsRtf(bytes) ? RtfToPlainText(bytes) : DecodeFileText(bytes);
}
