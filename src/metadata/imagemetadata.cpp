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

// "YYYY:MM:DD HH:MM:SS" read by position: the general date parser costs more
// than reading the file. The time is the camera's wall-clock time, which has
// no zone; it is kept as UTC so that no zone conversion shifts it.
static std::optional<QDateTime> ExifDate(const Exiv2::ExifData& exif, const char* key) {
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
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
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
        metadata.taken = ExifDate(exif, "Exif.Photo.DateTimeOriginal");
        if (!metadata.taken)
            metadata.taken = ExifDate(exif, "Exif.Photo.DateTimeDigitized");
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
