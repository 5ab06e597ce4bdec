// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Small image and audio files built byte by byte, so the readers are checked
// against files made without the libraries that read them.
namespace media {

struct TExifFields {
    QString make;
    QString model;
    QString dateTimeOriginal;        // "yyyy:MM:dd HH:mm:ss"
    QString dateTimeDigitized;       // likewise
    QString offsetTimeOriginal = {}; // "+02:00"
    QString subSecTimeOriginal = {}; // "12" for .12 of a second
    QString offsetTimeDigitized = {};
    QString subSecTimeDigitized = {};
};

// A JPEG of the size (pixels encoded by Qt) with an EXIF block holding the
// fields that are set; without any set, no EXIF block at all.
QByteArray JpegWithExif(int width, int height, const TExifFields& exif);
// An uncompressed 8-bit grey TIFF with the fields in its IFD and EXIF IFD.
QByteArray TiffWithExif(int width, int height, const TExifFields& exif);
// An image file of the ISO base media format (HEIC, HEIF, AVIF by its brand)
// that holds no pixels: its size in an "ispe" property and an EXIF item.
QByteArray HeifWithExif(const char* brand, int width, int height, const TExifFields& exif);

// Several artists or genres are given as lines of one string ("A\nB").
struct TAudioTags {
    QString artist;
    QString album;
    QString title;
    QString genre; // ID3v1 takes only the genres of its list ("Rock")
    int year = 0;
    int track = 0;
};

// A few silent MPEG-1 Layer III frames with an ID3v2.4 tag (UTF-8) in front.
QByteArray Mp3WithId3v2(const TAudioTags& tags);
// The same frames with an ID3v1.1 tag at the end (Latin-1, 30 characters a field).
QByteArray Mp3WithId3v1(const TAudioTags& tags);
// A FLAC stream header with its Vorbis comment block.
QByteArray FlacWithVorbisComment(const TAudioTags& tags);

} // namespace media
