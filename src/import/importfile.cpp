#include "import/importfile.h"

#include "import/rtfreader.h"
#include "import/textdecoding.h"
#include "text/namorexerror.h"

#include <QFile>

QString LoadNamesFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NamorexError("Could not open file " + path + ": " + file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw NamorexError("Could not read file " + path + ": " + file.errorString());
    return IsRtf(bytes) ? RtfToPlainText(bytes) : DecodeFileText(bytes);
}
