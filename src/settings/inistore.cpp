#include "settings/inistore.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>

#include <limits>
#include <new>
#include <optional>
#include <string>

// Debian's SimpleIni.h keeps the template bodies behind SI_IMPLEMENTATION (its
// prebuilt library would pull in ICU); this file is their one user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct TIniStore::TData {
    // UTF-8 text, one value per key, no multi-line values, no quote handling
    // (quotes are done here so that every value comes back as written).
    CSimpleIniA ini{true, false, false};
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
    if (text.size() - i >= 2 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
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

void LoadFile(CSimpleIniA& ini, const QString& path) {
    // Only a plain file: a pipe or a device would block or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > TIniStore::MaxFileSize)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Read in pieces: asking for the largest size at once would allocate it.
    QByteArray data;
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0)
            return;
        if (got == 0)
            break;
        data.append(piece, qsizetype(got));
        if (data.size() > TIniStore::MaxFileSize)
            return;
    }
    // The reader stops at a NUL byte; as a line end it only spoils its own line.
    data.replace('\0', '\n');
    try {
        if (ini.LoadData(data.constData(), size_t(data.size())) < 0)
            ini.Reset();
    } catch (const std::bad_alloc&) {
        ini.Reset();
    }
}

} // namespace

TIniStore::TIniStore(const QString& path)
    : FPath(QFileInfo(path).absoluteFilePath()), FData(std::make_unique<TData>()) {
    FData->ini.SetSpaces(false);
    FData->ini.SetQuotes(false);
    LoadFile(FData->ini, FPath);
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
        FData->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                            EncodeValue(value).constData());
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
    std::string text;
    try {
        if (FData->ini.Save(text, false) < 0)
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // QSaveFile writes a temporary file in the same directory, syncs it and
    // renames it over the settings file only when every byte got written.
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = qint64(text.size());
    if (file.write(text.data(), size) != size || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
