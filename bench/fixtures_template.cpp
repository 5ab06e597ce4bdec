// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures_template.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// Encodes one small JPEG in memory, then writes it once per photo with a different EXIF segment
// spliced in. CreateExifPhotos makes the date, ExifSegment lays out the TIFF bytes, and the small
// helpers append fields low byte first, as the "II" mark announces. Offsets are worked out before
// the bytes are appended, so both must follow the same order.
void Put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF)).append(char(v >> 8));
}
void Put32(QByteArray& out, quint32 v) {
    Put16(out, quint16(v));
    Put16(out, quint16(v >> 16));
}

void Entry(QByteArray& ifd, quint16 tag, quint16 type, quint32 count, quint32 value) {
    Put16(ifd, tag);
    Put16(ifd, type);
    Put32(ifd, count);
    Put32(ifd, value);
}

// The APP1 segment: TIFF header, IFD0 (Make, Model, EXIF pointer), EXIF IFD
// (DateTimeOriginal), then the strings; offsets count from the TIFF header.
QByteArray ExifSegment(const QByteArray& date) {
    const QByteArray make("Canon\0", 6), model("Canon EOS 5D\0", 13);
    // Entry count, three 12-byte entries and the next-IFD offset take 42 bytes, so the EXIF IFD
    // starts at 50, the make at 68, the model at 74 and the date at 87.
    const quint32 ifd0 = 8, ifd0Size = 2 + 3 * 12 + 4;
    const quint32 exifIfd = ifd0 + ifd0Size, exifSize = 2 + 12 + 4;
    const quint32 makeAt = exifIfd + exifSize, modelAt = makeAt + quint32(make.size());
    const quint32 dateAt = modelAt + quint32(model.size());
    QByteArray tiff("II*\0", 4);
    Put32(tiff, ifd0);
    Put16(tiff, 3);
    Entry(tiff, 0x010F, 2, quint32(make.size()), makeAt);
    Entry(tiff, 0x0110, 2, quint32(model.size()), modelAt);
    Entry(tiff, 0x8769, 4, 1, exifIfd);
    Put32(tiff, 0);
    Put16(tiff, 1);
    // The count 20 is the 19 characters of the date plus its closing zero.
    Entry(tiff, 0x9003, 2, 20, dateAt);
    Put32(tiff, 0);
    tiff += make + model + date + '\0';
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // High byte first, unlike the TIFF part. The length includes its own two bytes but not the
    // marker.
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    return segment + payload;
}

} // namespace

QStringList CreateExifPhotos(const QString& directory, int count) {
    QDir().mkpath(directory);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 60));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);

    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        // Days stop at 28 so that they exist in every month; i = 3725 gives 2023:06:02 01:02:05.
        const QByteArray date = QStringLiteral("2023:%1:%2 %3:%4:%5")
                                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                    .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                                    .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                                    .toLatin1();
        QFile file(directory + QLatin1Char('/') + name);
        // A failure gives an empty list, though files written earlier stay.
        if (!file.open(QIODevice::WriteOnly))
            return {};
        QByteArray content = jpeg;
        // Position 2 is just past the start-of-image marker, where an APP1 segment may stand.
        content.insert(2, ExifSegment(date));
        file.write(content);
        names << name;
    }
    return names;
}
