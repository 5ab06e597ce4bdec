// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mediafixtures.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QtEndian>

namespace media {
namespace {

// Builds media files in memory from small byte writers, and the public functions return the
// finished bytes. Tiff lays out its directories with IfdSize and Ifd and serves three formats: it
// is the whole TIFF file, and the EXIF payload inside the JPEG and HEIF files. Box and FullBox
// nest the HEIF structure, while the two MP3 builders share the frames of MpegFrames. Offsets are
// worked out from sizes before the bytes are written, so a size calculation and its writer must
// change together.
void PutLE16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF)).append(char(value >> 8));
}
void PutLE32(QByteArray& out, quint32 value) {
    PutLE16(out, quint16(value & 0xFFFF));
    PutLE16(out, quint16(value >> 16));
}
// Writes the lowest `bytes` bytes, highest first, and drops what lies above them: 34 in three
// bytes is 00 00 22.
void PutBE(QByteArray& out, quint32 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// One IFD entry; `data` holds the value's bytes, little-endian.
struct TEntry {
    quint16 tag;
    quint16 type; // 2 ASCII, 3 SHORT, 4 LONG
    // Counts values of the type, not bytes: one LONG has count 1 and four bytes of data.
    quint32 count;
    QByteArray data;
};

// The closing NUL belongs to the value and its count: "+02:00" has six characters and count 7.
TEntry Ascii(quint16 tag, const QString& text) {
    QByteArray data = text.toLatin1();
    data.append('\0');
    return {tag, 2, quint32(data.size()), data};
}
TEntry Short(quint16 tag, quint16 value) {
    QByteArray data;
    PutLE16(data, value);
    return {tag, 3, 1, data};
}
TEntry Long(quint16 tag, quint32 value) {
    QByteArray data;
    PutLE32(data, value);
    return {tag, 4, 1, data};
}

// Must agree with what Ifd writes: a two-byte entry count, 12 bytes an entry, a four-byte link,
// then the values too long for their entry, rounded up to even. One entry with 7 bytes of data
// takes 2 + 12 + 4 + 8 = 26.
quint32 IfdSize(const QList<TEntry>& entries) {
    quint32 size = 2 + 12 * quint32(entries.size()) + 4;
    for (const TEntry& e : entries)
        if (e.data.size() > 4)
            size += quint32(e.data.size() + (e.data.size() & 1));
    return size;
}

// The IFD placed at offset `at` of the TIFF data, its long values after it.
QByteArray Ifd(const QList<TEntry>& entries, quint32 at) {
    QByteArray ifd, extra;
    PutLE16(ifd, quint16(entries.size()));
    // Offsets in TIFF count from the start of the TIFF data, so the directory's own position `at`
    // is part of the sum.
    quint32 extraAt = at + 2 + 12 * quint32(entries.size()) + 4;
    for (const TEntry& e : entries) {
        PutLE16(ifd, e.tag);
        PutLE16(ifd, e.type);
        PutLE32(ifd, e.count);
        // A value of up to four bytes stands in the entry itself, filled up with NULs; a longer
        // one is replaced there by its offset.
        if (e.data.size() <= 4) {
            ifd.append(e.data).append(QByteArray(4 - e.data.size(), '\0'));
        } else {
            PutLE32(ifd, extraAt + quint32(extra.size()));
            extra.append(e.data);
            // Keeps the next value on an even offset, as TIFF asks, and matches the rounding in
            // IfdSize.
            if (e.data.size() & 1)
                extra.append('\0');
        }
    }
    PutLE32(ifd, 0); // no next IFD
    return ifd + extra;
}

// The fields are added in ascending tag order, which TIFF requires, because Tiff sorts only the
// entries of IFD0.
QList<TEntry> ExifEntries(const TExifFields& exif) {
    QList<TEntry> entries;
    if (!exif.dateTimeOriginal.isEmpty())
        entries.append(Ascii(0x9003, exif.dateTimeOriginal));
    if (!exif.dateTimeDigitized.isEmpty())
        entries.append(Ascii(0x9004, exif.dateTimeDigitized));
    if (!exif.offsetTimeOriginal.isEmpty())
        entries.append(Ascii(0x9011, exif.offsetTimeOriginal));
    if (!exif.offsetTimeDigitized.isEmpty())
        entries.append(Ascii(0x9012, exif.offsetTimeDigitized));
    if (!exif.subSecTimeOriginal.isEmpty())
        entries.append(Ascii(0x9291, exif.subSecTimeOriginal));
    if (!exif.subSecTimeDigitized.isEmpty())
        entries.append(Ascii(0x9292, exif.subSecTimeDigitized));
    return entries;
}

// TIFF data: header, IFD0 (the given entries, Make, Model, the EXIF pointer),
// the EXIF IFD, then `pixels` with StripOffsets pointing at them.
QByteArray Tiff(QList<TEntry> entries, const TExifFields& exif, const QByteArray& pixels) {
    if (!exif.make.isEmpty())
        entries.append(Ascii(0x010F, exif.make));
    if (!exif.model.isEmpty())
        entries.append(Ascii(0x0110, exif.model));
    const QList<TEntry> exifEntries = ExifEntries(exif);
    const bool withStrip = !pixels.isEmpty();
    if (withStrip)
        entries.append(Long(0x0111, 0)); // set below, its size is what counts now
    if (!exifEntries.isEmpty())
        entries.append(Long(0x8769, 0));
    // TIFF wants the entries in ascending tag order. As sorting moves the two placeholders, the
    // loop below finds them again by tag.
    std::sort(entries.begin(), entries.end(),
              [](const TEntry& a, const TEntry& b) { return a.tag < b.tag; });

    const quint32 ifd0At = 8;
    // The parts follow one another without gaps. If IFD0 takes 50 bytes, the EXIF IFD starts at 8
    // + 50 = 58; with no EXIF entries the pixels start there instead.
    const quint32 exifAt = ifd0At + IfdSize(entries);
    const quint32 pixelsAt = exifAt + (exifEntries.isEmpty() ? 0 : IfdSize(exifEntries));
    // The real offsets replace the zeros with LONGs of the same size, so the positions just
    // computed stay right.
    for (TEntry& e : entries) {
        if (e.tag == 0x0111)
            e = Long(0x0111, pixelsAt);
        if (e.tag == 0x8769)
            e = Long(0x8769, exifAt);
    }
    // The length is given because the header ends in a NUL, which would otherwise be lost.
    QByteArray tiff("II*\0", 4);
    PutLE32(tiff, ifd0At);
    tiff += Ifd(entries, ifd0At);
    if (!exifEntries.isEmpty())
        tiff += Ifd(exifEntries, exifAt);
    return tiff + pixels;
}

// An ISO base media box: its size, its type and its content.
QByteArray Box(const char* type, const QByteArray& content) {
    QByteArray box;
    // The size includes the eight bytes of size and type: 10 bytes of content give 18.
    PutBE(box, quint32(8 + content.size()), 4);
    return box + QByteArray(type, 4) + content;
}
// A full box: version 0 and no flags before the content.
QByteArray FullBox(const char* type, const QByteArray& content) {
    return Box(type, QByteArray(4, '\0') + content);
}

QByteArray MpegFrames() {
    // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz: 417 bytes a frame.
    QByteArray frame(417, '\0');
    // A frame is 144 * 128000 / 44100 = 417.96 bytes long, cut to 417 because the header sets no
    // padding. Another length would put the next header where a reader does not look for it.
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x00);
    return frame.repeated(6);
}

// Cuts longer text and fills shorter text with NULs, so that the fields after it keep their fixed
// places.
QByteArray Fixed(const QString& text, int size) {
    QByteArray bytes = text.toLatin1().left(size);
    return bytes + QByteArray(size - bytes.size(), '\0');
}

// The position in the list is the ID3v1 genre number, so the order must stay: "Rock" is 17. No
// genre is 255. An unlisted one gives -1, which becomes the same byte, 0xFF, when the tag is
// written.
int Id3v1Genre(const QString& genre) {
    static const QStringList known{
        "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
        "Metal", "New Age",      "Oldies",  "Other", "Pop",   "R&B",  "Rap",    "Reggae",  "Rock"};
    return genre.isEmpty() ? 255 : int(known.indexOf(genre));
}

} // namespace

QByteArray JpegWithExif(int width, int height, const TExifFields& exif) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    if (exif.make.isEmpty() && exif.model.isEmpty() && exif.dateTimeOriginal.isEmpty() &&
        exif.dateTimeDigitized.isEmpty())
        return jpeg;
    const QByteArray payload = QByteArray("Exif\0\0", 6) + Tiff({}, exif, {});
    QByteArray app1("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker: a payload of 100 bytes gives
    // 102. Two bytes hold at most 65535, so the payload may have no more than 65533.
    PutBE(app1, quint32(payload.size() + 2), 2);
    app1 += payload;
    return jpeg.insert(2, app1); // right after the start-of-image marker
}

QByteArray TiffWithExif(int width, int height, const TExifFields& exif) {
    const QByteArray pixels(width * height, char(0x80));
    // The whole image is one strip: its rows equal the height and its byte count is all the
    // pixels. Tiff adds the strip's offset, which is not known here.
    return Tiff({Long(0x0100, quint32(width)), Long(0x0101, quint32(height)), Short(0x0102, 8),
                 Short(0x0103, 1), Short(0x0106, 1), Short(0x0115, 1),
                 Long(0x0116, quint32(height)), Long(0x0117, quint32(pixels.size()))},
                exif, pixels);
}

QByteArray HeifWithExif(const char* brand, int width, int height, const TExifFields& exif) {
    // The brand is given twice, as the major brand and among the compatible ones. Four characters
    // are read from it, so it must have at least that many.
    const QByteArray ftyp = Box("ftyp", QByteArray(brand, 4) + QByteArray(4, '\0') +
                                            QByteArray("mif1") + QByteArray(brand, 4));
    QByteArray handler(4, '\0'); // pre_defined
    handler += "pict" + QByteArray(12, '\0') + QByteArray(1, '\0');
    QByteArray info;
    PutBE(info, 1, 2); // one item
    QByteArray item;
    PutBE(item, 1, 2);                    // item 1
    PutBE(item, 0, 2);                    // no protection
    item += "Exif" + QByteArray(1, '\0'); // its type, an empty name
    // Written with Box because this entry is version 2, while FullBox can only write version 0.
    info += Box("infe", QByteArray("\x02\0\0\0", 4) + item);
    QByteArray extent;
    PutBE(extent, quint32(width), 4);
    PutBE(extent, quint32(height), 4);
    const QByteArray properties = Box("iprp", Box("ipco", FullBox("ispe", extent)));
    // The EXIF item: the offset of the TIFF header after "Exif\0\0", then both.
    QByteArray payload;
    // The offset counts from the end of this field; 6 skips "Exif\0\0" and lands on the TIFF
    // header.
    PutBE(payload, 6, 4);
    payload += QByteArray("Exif\0\0", 6) + Tiff({}, exif, {});

    // Item locations: version 0, four-byte offsets and lengths, no base offset.
    auto location = [&](quint32 offset) {
        QByteArray content("\x44\x00", 2);
        PutBE(content, 1, 2); // one item
        PutBE(content, 1, 2); // item 1
        PutBE(content, 0, 2); // in this file
        PutBE(content, 1, 2); // one extent
        PutBE(content, offset, 4);
        PutBE(content, quint32(payload.size()), 4);
        return FullBox("iloc", content);
    };
    auto meta = [&](quint32 offset) {
        return FullBox("meta", FullBox("hdlr", handler) + FullBox("iinf", info) + location(offset) +
                                   properties);
    };
    // The payload's place depends on the size of the meta box, which itself holds that place. The
    // offset takes four bytes whatever its value, so a trial box with 0 already has the final
    // size. The 8 is the header of the mdat box.
    const quint32 payloadAt = quint32(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(payloadAt) + Box("mdat", payload);
}

QByteArray Mp3WithId3v2(const TAudioTags& tags) {
    QByteArray frames;
    auto frame = [&](const char* id, const QString& text) {
        if (text.isEmpty())
            return;
        QByteArray data = '\x03' + text.toUtf8(); // encoding 3: UTF-8
        // ID3v2.4 separates values by NUL: "A\nB" becomes 03 41 00 42, four bytes with the
        // encoding.
        data.replace('\n', '\0');                 // several values

        frames.append(id, 4);
        const quint32 size = quint32(data.size()); // sync-safe: 7 bits a byte
        // The top bit of these bytes stays clear. A size of 200 is 1 * 128 + 72 and is written 00
        // 00 01 48, not 00 00 00 C8.
        PutBE(frames,
              ((size & 0x0FE00000) << 3) | ((size & 0x1FC000) << 2) | ((size & 0x3F80) << 1) |
                  (size & 0x7F),
              4);
        frames.append("\0\0", 2).append(data);
    };
    frame("TPE1", tags.artist);
    frame("TALB", tags.album);
    frame("TIT2", tags.title);
    frame("TCON", tags.genre);
    // A year or track of 0 means not set: it becomes an empty text, which `frame` leaves out.
    frame("TDRC", tags.year ? QString::number(tags.year) : QString());
    frame("TRCK", tags.track ? QString::number(tags.track) : QString());
    QByteArray tag("ID3\x04\x00\x00", 6);
    // The tag's size covers the frames only, not its own ten-byte header.
    const quint32 size = quint32(frames.size());
    PutBE(tag,
          ((size & 0x0FE00000) << 3) | ((size & 0x1FC000) << 2) | ((size & 0x3F80) << 1) |
              (size & 0x7F),
          4);
    return tag + frames + MpegFrames();
}

// The tag must come to exactly 128 bytes, since readers look for it that far from the end: 3 + 3 *
// 30 + 4 + 28 + 3.
QByteArray Mp3WithId3v1(const TAudioTags& tags) {
    QByteArray tag("TAG");
    tag += Fixed(tags.title, 30) + Fixed(tags.artist, 30) + Fixed(tags.album, 30);
    tag += Fixed(tags.year ? QString::number(tags.year) : QString(), 4);
    tag += Fixed({}, 28);
    // The NUL before the track number marks the tag as ID3v1.1. The track is a single byte, so it
    // should not exceed 255.
    tag.append('\0').append(char(tags.track)).append(char(Id3v1Genre(tags.genre)));
    return MpegFrames() + tag;
}

QByteArray FlacWithVorbisComment(const TAudioTags& tags) {
    QByteArray flac("fLaC");
    // STREAMINFO: 4096-sample blocks, 44.1 kHz, 2 channels, 16 bits, length unknown.
    flac.append('\x00');
    // The block's length without its four-byte header: 2 + 2 + 3 + 3 + 8 + 16 = 34.
    PutBE(flac, 34, 3);
    PutBE(flac, 4096, 2);
    PutBE(flac, 4096, 2);
    PutBE(flac, 0, 3);
    PutBE(flac, 0, 3);
    // From the top: 20 bits of sample rate, 3 of channels less one, 5 of sample bits less one, and
    // 36 of sample count, left 0 for unknown.
    const quint64 packed =
        (quint64(44100) << 44) | (quint64(2 - 1) << 41) | (quint64(16 - 1) << 36);
    PutBE(flac, quint32(packed >> 32), 4);
    PutBE(flac, quint32(packed & 0xFFFFFFFF), 4);
    flac.append(QByteArray(16, '\0')); // MD5 unknown

    QByteArray comment;
    const QByteArray vendor("namorex tests");
    // Numbers inside the Vorbis comment are little-endian, unlike those of the FLAC blocks around
    // it.
    PutLE32(comment, quint32(vendor.size()));
    comment += vendor;
    QList<QByteArray> fields;
    auto field = [&](const char* key, const QString& value) {
        if (value.isEmpty())
            return;
        // Several values become repeated fields: "A\nB" gives ARTIST=A and ARTIST=B.
        for (const QString& one : value.split(QLatin1Char('\n')))
            fields.append(QByteArray(key) + '=' + one.toUtf8());
    };
    field("ARTIST", tags.artist);
    field("ALBUM", tags.album);
    field("TITLE", tags.title);
    field("GENRE", tags.genre);
    field("DATE", tags.year ? QString::number(tags.year) : QString());
    field("TRACKNUMBER", tags.track ? QString::number(tags.track) : QString());
    // The count stands before the fields, so they are collected first.
    PutLE32(comment, quint32(fields.size()));
    for (const QByteArray& f : fields) {
        PutLE32(comment, quint32(f.size()));
        comment += f;
    }
    flac.append('\x84'); // the last block, type 4: Vorbis comment
    PutBE(flac, quint32(comment.size()), 3);
    return flac + comment;
}

} // namespace media
