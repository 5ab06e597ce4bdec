// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inistore.h"

#include "settings/inilines.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>

#include <limits>
#include <new>
#include <optional>

// Debian's SimpleIni.h keeps the template bodies behind SI_IMPLEMENTATION (its
// prebuilt library would pull in ICU); this file is their one user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct TIniStore::TData {
    // UTF-8 text, one value per key, no multi-line values, no quote handling
    // (quotes are done here so that every value comes back as written).
    CSimpleIniA ini{true, false, false};
    // What was written since the file was read, in order: saving changes only those lines.
    QList<TIniWrite> writes;
    // False when the file exists but could not be read whole: it is then never
    // replaced, so nothing in it is lost.
    bool readable = true;
};

namespace {

// What the INI reader trims around a value.
bool IsBlank(QChar ch) {
    return ch == u' ' || ch == u'\t';
}

bool IsQuotedText(QStringView text) {
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

QByteArray EncodeValue(const QString& value) {
    QStringView text(value);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\0') {
            text = text.first(i);
            break;
        }
    }
    if (!text.isEmpty() && (IsBlank(text.front()) || IsBlank(text.back()) || IsQuotedText(text)))
        return '"' + text.toUtf8() + '"';
    return text.toUtf8();
}

QString DecodeValue(const char* stored) {
    const QString text = QString::fromUtf8(stored);
    if (IsQuotedText(text))
        return text.mid(1, text.size() - 2);
    return text;
}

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

// False when the file exists but cannot be read whole: not a plain file (a
// pipe or a device would block or never end), too large, or unreadable.
// A line that opens a section name without closing it is no section, and the
// reader skips it, but keeps the name it had begun as the section of the keys
// that follow. Saving treats such a line as any other line; made a comment for
// the reader, both agree where each key belongs.
void HideUnclosedSections(QByteArray& text) {
    qsizetype start = text.startsWith("\xEF\xBB\xBF") ? 3 : 0; // a byte order mark
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        qsizetype i = start;
        while (i < end && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i < end && text[i] == '[' && QByteArrayView(text).sliced(i, end - i).indexOf(']') < 0)
            text[i] = ';';
        start = end + 1;
    }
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

bool LoadFile(CSimpleIniA& ini, const QString& path) {
    std::optional<QByteArray> read = ReadFileBytes(path);
    if (!read)
        return false;
    QByteArray data = std::move(*read);
    // The reader stops at a NUL byte; as a line end it only spoils its own line.
    QByteArray text = data;
    text.replace('\0', '\n');
    HideUnclosedSections(text);
    try {
        if (ini.LoadData(text.constData(), size_t(text.size())) < 0) {
            ini.Reset();
            return false;
        }
    } catch (const std::bad_alloc&) {
        ini.Reset();
        return false;
    }
    return true;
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
    FData->ini.SetSpaces(false);
    FData->ini.SetQuotes(false);
    FData->readable = LoadFile(FData->ini, FPath);
}

TIniStore::~TIniStore() = default;

QString TIniStore::ReadString(const QString& section, const QString& key,
                              const QString& defaultValue) const {
    const char* stored =
        FData->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return stored ? DecodeValue(stored) : defaultValue;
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
        const QByteArray encoded = EncodeValue(value);
        FData->ini.SetValue(sectionName.constData(), keyName.constData(), encoded.constData());
        for (TIniWrite& write : FData->writes) {
            if (write.section.compare(sectionName, Qt::CaseInsensitive) == 0 &&
                write.key.compare(keyName, Qt::CaseInsensitive) == 0) {
                write.value = encoded;
                return;
            }
        }
        FData->writes.append({sectionName, keyName, encoded});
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
        const std::optional<QByteArray> current = ReadFileBytes(FPath);
        if (!current)
            return false;
        text = PatchIniText(*current, FData->writes);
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
