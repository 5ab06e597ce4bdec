// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inistore.h"

#include "settings/initext.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>

#include <limits>
#include <new>
#include <optional>

struct TIniStore::TData {
    // The file as it was read at opening.
    TIniText opened;
    // What was written since, in order, one per key: saving changes only those lines.
    QList<TIniWrite> writes;
    // False when the file exists but could not be read whole: it is then never
    // replaced, so nothing in it is lost.
    bool readable = true;
};

namespace {

int DigitValue(QChar ch, int base) {
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (base == 16 && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (base == 16 && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::optional<int> ParseInteger(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // Hexadecimal has no sign: "-0x10" is no number.
    if (i == 0 && text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;
    constexpr qint64 largest = qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > largest + 1)
            return std::nullopt;
    }
    if (!negative && magnitude > largest)
        return std::nullopt;
    return int(negative ? -magnitude : magnitude);
}

// The file's bytes: empty when it does not exist, nothing when it exists but
// cannot be read whole (not a plain file, too large, unreadable).
std::optional<QByteArray> ReadFileBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    if (!info.isFile() || info.size() > TIniStore::MaxFileSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in pieces: asking for the largest size at once would allocate it.
    QByteArray data;
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        data.append(piece, qsizetype(got));
        if (data.size() > TIniStore::MaxFileSize)
            return std::nullopt;
    }
    return data;
}

// The fallback QSaveFile takes only for a folder without write permission,
// for any folder that refuses a new file (an immutable one, say): an existing
// plain file written over in place.
bool WriteInPlace(const QString& path, const QByteArray& text) {
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size() && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

TIniStore::TIniStore(const QString& path)
    : FPath(QFileInfo(path).absoluteFilePath()), FData(std::make_unique<TData>()) {
    // A file too large for the memory left reads as one that cannot be read.
    try {
        std::optional<QByteArray> read = ReadFileBytes(FPath);
        FData->readable = read.has_value();
        if (read)
            FData->opened = TIniText(std::move(*read));
    } catch (const std::bad_alloc&) {
        FData->readable = false;
    }
}

TIniStore::~TIniStore() = default;

QString TIniStore::ReadString(const QString& section, const QString& key,
                              const QString& defaultValue) const {
    const QByteArray sectionName = section.toUtf8();
    const QByteArray keyName = key.toUtf8();
    for (const TIniWrite& write : FData->writes) {
        if (SameIniName(write.section, sectionName) && SameIniName(write.key, keyName))
            return write.value;
    }
    return FData->opened.Value(sectionName, keyName).value_or(defaultValue);
}

int TIniStore::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    return ParseInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool TIniStore::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const std::optional<int> value = ParseInteger(ReadString(section, key, QString()));
    return value ? *value != 0 : defaultValue;
}

void TIniStore::WriteString(const QString& section, const QString& key, const QString& value) {
    // Only running out of memory can fail here; the value is then lost like
    // one that cannot be saved.
    try {
        const QByteArray sectionName = section.toUtf8();
        const QByteArray keyName = key.toUtf8();
        const QString line = OneIniLine(value);
        for (TIniWrite& write : FData->writes) {
            if (SameIniName(write.section, sectionName) && SameIniName(write.key, keyName)) {
                write.value = line;
                return;
            }
        }
        FData->writes.append({sectionName, keyName, line});
    } catch (const std::bad_alloc&) {
    }
}

void TIniStore::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniStore::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniStore::Save() {
    if (!FData->readable)
        return false;
    QByteArray text;
    try {
        // The file as it is now: what the user or another program added to it
        // since it was read stays; only the written keys change.
        std::optional<QByteArray> current = ReadFileBytes(FPath);
        if (!current)
            return false;
        text = TIniText(std::move(*current)).Patched(FData->writes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // QSaveFile writes a temporary file in the same directory, syncs it and
    // renames it over the settings file only when every byte got written.
    // Where the folder refuses a new file but the file itself may be written
    // (a folder the user may not add to), it writes the file in place.
    QSaveFile file(FPath);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return WriteInPlace(FPath, text);
    }
    const qint64 size = qint64(text.size());
    if (file.write(text.constData(), size) != size || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
