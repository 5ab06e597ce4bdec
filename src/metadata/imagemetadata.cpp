// SPDX-License-Identifier: GPL-3.0-or-later
// Image metadata through exiv2: the headers only, never the pixels.
#include "metadata/readers.h"

#include <QFile>

#include <exiv2/exiv2.hpp>
#include <mutex>

// Files are read on several threads, and reading an XMP packet may register
// namespaces in the XMP toolkit's shared table: exiv2 serialises that only
// through a lock handed to it when the toolkit is set up.
static void LockXmp(void* data, bool lock) {
    auto* mutex = static_cast<std::recursive_mutex*>(data);
    if (lock)
        mutex->lock();
    else
        mutex->unlock();
}

// exiv2's XMP toolkit must be set up once before threads use it, and its log
// would print a line to stderr for every damaged file.
static void SetUpExiv2() {
    static std::recursive_mutex xmpMutex;
    static const bool done = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(); // HEIC, HEIF and AVIF: off unless asked for
        return Exiv2::XmpParser::initialize(LockXmp, &xmpMutex);
    }();
    (void)done;
}

static QString ExifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return {};
    return QString::fromUtf8(found->toString().c_str());
}

static std::string ExifString(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : found->toString();
}

// "+HH:MM" or "-HH:MM" (EXIF OffsetTime...) in seconds east of UTC.
static std::optional<int> ExifOffset(const std::string& text) {
    if (text.size() < 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    for (const size_t i : {1, 2, 4, 5}) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return text[0] == '-' ? -seconds : seconds;
}

// EXIF SubSecTime...: the digits of the fraction of a second, as milliseconds.
static int ExifMilliseconds(const std::string& text) {
    int milliseconds = 0, digits = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || digits == 3)
            break;
        milliseconds = milliseconds * 10 + (c - '0');
        ++digits;
    }
    for (; digits < 3; ++digits)
        milliseconds *= 10;
    return milliseconds;
}

// "YYYY:MM:DD HH:MM:SS" read by position: the general date parser costs more
// than reading the file. The time is the camera's wall-clock time: with the
// file's offset it is kept in that offset, without one as UTC, so that no
// zone conversion shifts it.
static std::optional<QDateTime> ExifDate(const Exiv2::ExifData& exif, const char* key,
                                         const char* subSecondKey, std::optional<int> offset) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return std::nullopt;
    const std::string text = found->toString();
    if (text.size() < 19)
        return std::nullopt;
    auto number = [&](size_t at, size_t digits) {
        int value = 0;
        for (size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2),
                     ExifMilliseconds(ExifString(exif, subSecondKey)));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (offset)
        return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
    return QDateTime(date, time, Qt::UTC);
}

static std::optional<int> ExifNumber(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end() || found->count() == 0)
        return std::nullopt;
    const long value = found->toLong();
    if (value <= 0 || value > 1'000'000'000)
        return std::nullopt;
    return static_cast<int>(value);
}

void ReadImageMetadata(const QString& path, TFileMetadata& metadata) noexcept {
    try {
        SetUpExiv2();
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        if (!image.get())
            return;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        metadata.takenOffset = ExifOffset(ExifString(exif, "Exif.Photo.OffsetTimeOriginal"));
        metadata.taken = ExifDate(exif, "Exif.Photo.DateTimeOriginal",
                                  "Exif.Photo.SubSecTimeOriginal", metadata.takenOffset);
        if (!metadata.taken) {
            metadata.takenOffset = ExifOffset(ExifString(exif, "Exif.Photo.OffsetTimeDigitized"));
            metadata.taken = ExifDate(exif, "Exif.Photo.DateTimeDigitized",
                                      "Exif.Photo.SubSecTimeDigitized", metadata.takenOffset);
        }
        if (!metadata.taken)
            metadata.takenOffset.reset();
        metadata.camera =
            CameraName(ExifText(exif, "Exif.Image.Make"), ExifText(exif, "Exif.Image.Model"));
        if (image->pixelWidth() > 0 && image->pixelHeight() > 0) {
            metadata.width = image->pixelWidth();
            metadata.height = image->pixelHeight();
        } else {
            metadata.width = ExifNumber(exif, "Exif.Photo.PixelXDimension");
            metadata.height = ExifNumber(exif, "Exif.Photo.PixelYDimension");
        }
    } catch (...) {
        // Not an image, unreadable or damaged: whatever was found stands.
    }
}
