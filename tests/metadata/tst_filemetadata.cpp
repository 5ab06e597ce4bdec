// SPDX-License-Identifier: GPL-3.0-or-later
#include "metadata/filemetadata.h"
#include "support/fixturefiles.h"
#include "support/mediafixtures.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <thread>

// Writes small made-up photos and songs to a temporary directory, reads them back with
// ReadFileMetadata and compares what comes out. Most results go through Describe, which flattens
// the values found into one string, so a single comparison catches a wrong value as well as one
// too many. Slots ending in _data fill the table for the slot of the same name, which runs once
// for each row. The last two tests use 2 GB sparse files and the process's own read counter to
// bound how much is read. This declaration lets the Exif fields be a column in such a table.
Q_DECLARE_METATYPE(media::TExifFields)

// Image and audio metadata read from small files made byte by byte: what each
// kind of file gives, and nothing (never a crash) from files that are damaged,
// empty or not what their name says.

class TestFileMetadata : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheFileHolds_data();
    void readsWhatTheFileHolds();
    void onlyTheKindsAskedForAreRead(); // and only regular files
    void modifiedTimeComesFromTheDirectoryEntry();
    void cameraName_data();
    void cameraName();
    void takenKeepsZoneAndFraction_data();
    void takenKeepsZoneAndFraction();
    void hugeFilesAreReadOnlyInPart_data();
    void hugeFilesAreReadOnlyInPart();
    void cancelStopsTheReading();
};

// The values found, in a fixed order, for comparing in one go.
static QString Describe(const TFileMetadata& m) {
    // A value that is not set leaves no trace here, so an empty string means that none of these
    // ten was found. The modified time and the zone offset are not among them: tests that care
    // about those look at them directly.
    QStringList parts;
    auto add = [&](const char* key, const auto& value) {
        if (!value)
            return;
        // The branch is picked at compile time for each type, since the two-argument arg takes
        // strings and the last branch must also take numbers. Dates are cut to whole seconds here;
        // fractions and zones have a test of their own.
        if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>)
            parts << QStringLiteral("%1=%2").arg(key, *value);
        else if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QDateTime>)
            parts << QStringLiteral("%1=%2").arg(key, value->toString("yyyy-MM-ddTHH:mm:ss"));
        else
            parts << QStringLiteral("%1=%2").arg(key).arg(*value);
    };
    add("taken", m.taken);
    add("camera", m.camera);
    add("width", m.width);
    add("height", m.height);
    add("artist", m.artist);
    add("album", m.album);
    add("title", m.title);
    add("genre", m.genre);
    add("year", m.year);
    add("track", m.track);
    return parts.join(QLatin1Char(' '));
}

// Make, model, date taken, date digitized. The two dates differ by one second, so an expected
// 14:03:09 proves that the date taken wins when both are there.
static const media::TExifFields canon{"Canon", "Canon EOS 5D", "2021:06:05 14:03:09",
                                      "2021:06:05 14:03:10"};
// Artist, album, title, genre, year, track. The ID3v1, ID3v2 and sparse file tests share these
// values.
static const media::TAudioTags song{"AC/DC", "Back in Black", "Hells Bells", "Rock", 1980, 1};

void TestFileMetadata::readsWhatTheFileHolds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // Kept for three rows: whole, cut short, and under a music file's name.
    const QByteArray jpeg = media::JpegWithExif(32, 24, canon);
    QTest::newRow("jpeg with date taken and camera")
        << "a.jpg" << jpeg << "taken=2021-06-05T14:03:09 camera=Canon EOS 5D width=32 height=24";
    // Covers two things at once: an extension in capitals, and the fall back to the digitized date
    // when the date taken is empty.
    QTest::newRow("jpeg with only the date digitized")
        << "b.JPG"
        << media::JpegWithExif(8, 8, {"NIKON CORPORATION", "NIKON D750", {}, "2019:01:02 03:04:05"})
        << "taken=2019-01-02T03:04:05 camera=NIKON D750 width=8 height=8";
    // Every Exif field is empty, yet the picture's size must still be found.
    QTest::newRow("jpeg without exif")
        << "c.jpg" << media::JpegWithExif(16, 9, {}) << "width=16 height=9";
    // A date of all zeros counts as no date, so "taken" must be missing and not hold an invalid
    // time. The size is still given.
    QTest::newRow("jpeg with a blank date")
        << "d.jpg" << media::JpegWithExif(4, 4, {{}, {}, "0000:00:00 00:00:00", {}})
        << "width=4 height=4";
    QTest::newRow("tiff") << "e.tif"
                          << media::TiffWithExif(5, 3,
                                                 {"FUJIFILM", "X-T3", "2020:12:31 23:59:58", {}})
                          << "taken=2020-12-31T23:59:58 camera=FUJIFILM X-T3 width=5 height=3";
    QTest::newRow("mp3 with id3v2")
        << "f.mp3"
        << media::Mp3WithId3v2({"Sigur Rós", "Takk...", "Hoppípolla", "Post-Rock", 2005, 4})
        << "artist=Sigur Rós album=Takk... title=Hoppípolla genre=Post-Rock year=2005 track=4";
    QTest::newRow("mp3 with id3v1")
        << "g.mp3" << media::Mp3WithId3v1(song)
        << "artist=AC/DC album=Back in Black title=Hells Bells genre=Rock year=1980 track=1";
    QTest::newRow("flac with vorbis comments")
        << "h.flac"
        << media::FlacWithVorbisComment({"Björk", "Homogenic", "Jóga", "Electronic", 1997, 12})
        << "artist=Björk album=Homogenic title=Jóga genre=Electronic year=1997 track=12";
    // The first 60 bytes are not enough for any value: a half-read picture must give nothing, not
    // a part of its fields.
    QTest::newRow("truncated jpeg") << "i.jpg" << jpeg.left(60) << "";
    // The empty content has to be spelled QByteArray(): a bare "" would be stored as a QString,
    // which does not fit this column's type.
    QTest::newRow("zero-byte mp3") << "j.mp3" << QByteArray() << "";
    QTest::newRow("text named as a photo") << "k.jpg" << QByteArray("not a photo\n") << "";
    QTest::newRow("random bytes named as music") << "l.mp3" << fixture::RandomBytes(5000, 7) << "";
    // The brand goes into the row's name to keep the three rows apart. "mif1" is no file
    // extension, so that one is named n.heif, while the others become n.heic and n.avif. Wrapping
    // the literal in QByteArray compares the text; two plain char pointers would compare
    // addresses.
    for (const char* brand : {"heic", "mif1", "avif"}) {
        QTest::addRow("%s with exif", brand)
            << QStringLiteral("n.%1").arg(brand == QByteArray("mif1") ? "heif" : brand)
            << media::HeifWithExif(brand, 4032, 3024,
                                   {"Apple", "iPhone 14 Pro", "2023:07:14 18:22:05", {}})
            << "taken=2023-07-14T18:22:05 camera=Apple iPhone 14 Pro width=4032 height=3024";
    }
    // A newline in the fixture's field parts two values. The reader joins them with a comma and a
    // space, so "Folk\nRock" must come back as "Folk, Rock".
    QTest::newRow("id3v2.4 with two artists and two genres")
        << "o.mp3"
        << media::Mp3WithId3v2({"Simon\nGarfunkel", "Bookends", "America", "Folk\nRock", 1968, 2})
        << "artist=Simon, Garfunkel album=Bookends title=America genre=Folk, Rock year=1968 "
           "track=2";
    QTest::newRow("flac with two artists and two genres")
        << "p.flac"
        << media::FlacWithVorbisComment(
               {"Simon\nGarfunkel", "Bookends", "America", "Folk\nRock", 1968, 2})
        << "artist=Simon, Garfunkel album=Bookends title=America genre=Folk, Rock year=1968 "
           "track=2";
    // The extension promises audio, but the picture's values are expected. This works only because
    // the test asks for both kinds.
    QTest::newRow("photo named as music: read by its content")
        << "m.mp3" << jpeg << "taken=2021-06-05T14:03:09 camera=Canon EOS 5D width=32 height=24";
}

void TestFileMetadata::readsWhatTheFileHolds() {
    // The names and types fetched must match the columns added in the _data slot, or the test
    // stops here.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    fixture::MakeFile(path, content);
    // Both kinds are asked for in every row, so the reader gets no hint from the test about what
    // the file is.
    QCOMPARE(Describe(ReadFileMetadata(path, TMetadataKind::Image | TMetadataKind::Audio)),
             expected);
}

void TestFileMetadata::onlyTheKindsAskedForAreRead() {
    QTemporaryDir dir;
    const QString photo = dir.filePath("p.jpg");
    fixture::MakeFile(photo, media::JpegWithExif(8, 8, canon));
    const QString music = dir.filePath("s.mp3");
    fixture::MakeFile(music, media::Mp3WithId3v2(song));
    // Both files do hold metadata, as the other tests show, so an empty result here can only come
    // from the kinds asked for.
    QCOMPARE(Describe(ReadFileMetadata(photo, TMetadataKind::Audio)), QString());
    QCOMPARE(Describe(ReadFileMetadata(music, TMetadataKind::Image)), QString());
    QCOMPARE(Describe(ReadFileMetadata(music, {})), QString());
    // The modified time is filled in only on request. Describe would not show it, so it is checked
    // by itself.
    QVERIFY(!ReadFileMetadata(photo, TMetadataKind::Image).modified);
    const QString pipe = dir.filePath("pipe.mp3"); // opening it would wait for a writer
    // The name ends in .mp3, so the extension alone would not rule the pipe out. A reader that
    // opened it would hang this test and not fail it.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(Describe(ReadFileMetadata(pipe, TMetadataKind::Image | TMetadataKind::Audio)),
             QString());
    // A missing file is no error to the caller: the result is just empty.
    QCOMPARE(Describe(ReadFileMetadata(dir.filePath("missing.jpg"),
                                       TMetadataKind::Image | TMetadataKind::Audio)),
             QString());
}

void TestFileMetadata::modifiedTimeComesFromTheDirectoryEntry() {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.txt");
    // A text file has no metadata inside, so the time can come only from the file system.
    fixture::MakeFile(path, "x");
    fixture::SetModified(path, 1'600'000'000);
    const TFileMetadata m = ReadFileMetadata(path, TMetadataKind::Modified);
    QVERIFY(m.modified);
    QCOMPARE(m.modified->toSecsSinceEpoch(), 1'600'000'000);
    // For a missing file the time stays unset; it must not turn into the epoch or the current
    // time.
    QVERIFY(!ReadFileMetadata(dir.filePath("gone"), TMetadataKind::Modified).modified);
}

void TestFileMetadata::cameraName_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("expected"); // "-" for none
    QTest::newRow("model repeats the make") << "Canon"
                                            << "Canon EOS R5"
                                            << "Canon EOS R5";
    // The first word of the make is enough: "NIKON CORPORATION" is not repeated in the model, but
    // "NIKON" is, so the model stands alone.
    QTest::newRow("model repeats the make's first word") << "NIKON CORPORATION"
                                                         << "NIKON Z 6"
                                                         << "NIKON Z 6";
    QTest::newRow("make in other case") << "SAMSUNG"
                                        << "Samsung Galaxy S9"
                                        << "Samsung Galaxy S9";
    QTest::newRow("make led in front") << "Apple"
                                       << "iPhone 12"
                                       << "Apple iPhone 12";
    // The length of 10 counts seven letters, two spaces and the NUL; without it the string would
    // end before the NUL. Padding goes from both parts, which are then joined by one space.
    QTest::newRow("padding and NULs") << QString::fromLatin1("OLYMPUS  \0", 10) << " E-M1 "
                                      << "OLYMPUS E-M1";
    QTest::newRow("make only") << "GoPro"
                               << ""
                               << "GoPro";
    QTest::newRow("model only") << ""
                                << "HERO9"
                                << "HERO9";
    // A make of spaces alone counts as empty, which leaves no name at all.
    QTest::newRow("neither") << " "
                             << ""
                             << "-";
}

void TestFileMetadata::cameraName() {
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, expected);
    // An empty string in place of no value would fail too, since it differs from "-".
    QCOMPARE(CameraName(make, model).value_or("-"), expected);
}

void TestFileMetadata::takenKeepsZoneAndFraction_data() {
    QTest::addColumn<media::TExifFields>("exif");
    QTest::addColumn<QString>("taken"); // as written, with milliseconds
    QTest::addColumn<int>("offset");    // seconds east of UTC, -1 for none
    // The date digitized is left empty, so only the date taken can supply the time. The next rows
    // start from a copy of this.
    media::TExifFields plain{"Canon", "EOS R5", "2021:06:05 14:03:09", {}};
    QTest::newRow("no zone, no fraction") << plain << "2021-06-05 14:03:09.000" << -1;
    media::TExifFields zoned = plain;
    // +02:00 is 2 * 3600 = 7200 seconds. The fraction's digits follow a decimal point: "12" is
    // 0.12 s, so 120 ms and not 12. Each row keeps its own copy, so changing the fields afterwards
    // leaves earlier rows alone.
    zoned.offsetTimeOriginal = "+02:00";
    zoned.subSecTimeOriginal = "12";
    QTest::newRow("offset and fraction") << zoned << "2021-06-05 14:03:09.120" << 7200;
    // The sign covers the minutes too: -(5 * 3600 + 30 * 60) = -19800. "0457" is 0.0457 s or 45.7
    // ms, which is cut to 45 and not rounded to 46.
    zoned.offsetTimeOriginal = "-05:30";
    zoned.subSecTimeOriginal = "0457";
    QTest::newRow("negative offset, four digits of fraction")
        << zoned << "2021-06-05 14:03:09.045" << -19800;
    // An offset with only its colon counts as none, but the fraction beside it must still be used:
    // "5" is 500 ms.
    zoned.offsetTimeOriginal = "   :  ";
    zoned.subSecTimeOriginal = "5";
    QTest::newRow("blank offset") << zoned << "2021-06-05 14:03:09.500" << -1;
    media::TExifFields digitized{"Canon", "EOS R5", {}, "2020:01:02 03:04:05"};
    // +09:00 is 32400 seconds. A result of 3600 would mean that the offset of the other date was
    // used.
    digitized.offsetTimeDigitized = "+09:00";
    digitized.subSecTimeDigitized = "999";
    digitized.offsetTimeOriginal = "+01:00"; // belongs to a date the file lacks
    QTest::newRow("digitized with its own offset and fraction")
        << digitized << "2020-01-02 03:04:05.999" << 32400;
}

void TestFileMetadata::takenKeepsZoneAndFraction() {
    QFETCH(media::TExifFields, exif);
    QFETCH(QString, taken);
    QFETCH(int, offset);
    QTemporaryDir dir;
    // The same fields go through two containers, which must give the same time and offset.
    for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("b.heic")}) {
        const QString path = dir.filePath(name);
        fixture::MakeFile(path, name.endsWith("jpg") ? media::JpegWithExif(4, 4, exif)
                                                     : media::HeifWithExif("heic", 4, 4, exif));
        const TFileMetadata m = ReadFileMetadata(path, TMetadataKind::Image);
        QVERIFY(m.taken);
        // The wall-clock time as the camera wrote it: never shifted to another zone.
        QCOMPARE(m.taken->toString("yyyy-MM-dd HH:mm:ss.zzz"), taken);
        // -1 can stand for none because an offset written in hours and minutes is a whole number
        // of minutes.
        QCOMPARE(m.takenOffset.value_or(-1), offset);
        // The time must carry the offset itself, so that it names the right instant and not only
        // the right digits.
        if (m.takenOffset)
            QCOMPARE(m.taken->offsetFromUtc(), offset);
    }
}

namespace {

// Bytes this process has read through system calls so far.
qint64 BytesReadByThisProcess() {
    // The count covers all threads of the process and includes reads served from the cache. Gives
    // -1 when the file cannot be opened or has no such line; the tests check their first count for
    // that and skip.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A 2 GB file that takes no disk: the given start, a hole, the given end.
void MakeSparse(const QString& path, const QByteArray& start, const QByteArray& end) {
    // The ll matters: 2 << 30 is 2147483648, one more than a 32-bit int holds.
    constexpr qint64 size = 2ll << 30;
    QFile file(path);
    // A failed check leaves only this helper: the test is marked as failed, but the caller goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(start), start.size());
    // The resize makes the hole and leaves room for the end. With a 128-byte end the file is first
    // 2147483520 bytes long, and the write brings it to the full 2 GB. With an empty end the
    // resize alone gives the full size.
    QVERIFY(file.resize(size - end.size()));
    QVERIFY(file.seek(size - end.size()));
    QCOMPARE(file.write(end), end.size());
}

} // namespace

void TestFileMetadata::hugeFilesAreReadOnlyInPart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QString>("expected");
    // An ID3v1 tag is the last 128 bytes of a file, so this is the tag without any audio.
    const QByteArray id3v1 = media::Mp3WithId3v1(song).right(128);
    const QByteArray id3v2 = media::Mp3WithId3v2(song);
    QTest::newRow("zeros named mp3") << "zero.mp3" << QByteArray() << QByteArray() << "";
    QTest::newRow("zeros named flac") << "zero.flac" << QByteArray() << QByteArray() << "";
    QTest::newRow("zeros named m4a") << "zero.m4a" << QByteArray() << QByteArray() << "";
    QTest::newRow("zeros named ogg") << "zero.ogg" << QByteArray() << QByteArray() << "";
    QTest::newRow("unknown extension") << "zero.bin" << QByteArray() << QByteArray() << "";
    // The cut takes 2502 bytes off the fixture's end. What is left must still hold the whole tag,
    // and the hole follows it.
    QTest::newRow("id3v2 at the start")
        << "start.mp3" << id3v2.left(id3v2.size() - 6 * 417) << QByteArray()
        << "artist=AC/DC album=Back in Black title=Hells Bells genre=Rock year=1980 track=1";
    // The tag can be found only by going to the end of the file, which must be done by seeking and
    // not by reading up to it.
    QTest::newRow("id3v1 at the end")
        << "end.mp3" << QByteArray() << id3v1
        << "artist=AC/DC album=Back in Black title=Hells Bells genre=Rock year=1980 track=1";
}

void TestFileMetadata::hugeFilesAreReadOnlyInPart() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    MakeSparse(path, start, end);
    // Counted after the file is made and right before the read, so that little besides the reader
    // adds to the difference.
    const qint64 before = BytesReadByThisProcess();
    if (before < 0)
        QSKIP("/proc/self/io cannot be read: the bytes read cannot be counted");
    const TFileMetadata m = ReadFileMetadata(path, TMetadataKind::Audio | TMetadataKind::Image);
    const qint64 read = BytesReadByThisProcess() - before;
    QCOMPARE(Describe(m), expected);
    // The system counts what its buffers fetch: a seek and a small read cost a
    // whole buffer. A scan through the file would count some 2 GB.
    QVERIFY2(read <= 8 * AudioReadBudget, qPrintable(QString::number(read)));
}

void TestFileMetadata::cancelStopsTheReading() {
    QTemporaryDir dir;
    const QString path = dir.filePath("zero.mp3");
    MakeSparse(path, {}, {});
    // Set before the call, so the reader must notice it before it has read much.
    const std::atomic<bool> cancelled{true};
    const qint64 before = BytesReadByThisProcess();
    if (before < 0)
        QSKIP("/proc/self/io cannot be read: the bytes read cannot be counted");
    QCOMPARE(Describe(ReadFileMetadata(path, TMetadataKind::Audio, &cancelled)), QString());
    // 1 MiB is allowed and not zero, because the counter takes in everything the process reads,
    // including /proc/self/io itself.
    QVERIFY2(BytesReadByThisProcess() - before < (1 << 20), "read after the cancel");
    // Cancelled in the middle of a read: it ends, having read less than the budget.
    std::atomic<bool> cancel{false}, done{false};
    const qint64 start = BytesReadByThisProcess();
    // Waits until about 2 MiB have been read, then cancels. It also watches done: a read that
    // ended sooner would otherwise leave it waiting, and the join below with it.
    std::jthread canceller([&] {
        while (!done && BytesReadByThisProcess() - start < (2 << 20))
            std::this_thread::yield();
        cancel = true;
    });
    // The result does not matter here, only how much was read.
    ReadFileMetadata(path, TMetadataKind::Audio, &cancel);
    // Must come before the join, as it may be what ends the canceller's loop.
    done = true;
    canceller.join();
    // Counted after the join, when the canceller no longer polls. What its polling read is part of
    // the figure.
    QVERIFY2(BytesReadByThisProcess() - start < 4 * AudioReadBudget,
             qPrintable(QString::number(BytesReadByThisProcess() - start)));
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestFileMetadata)
#include "tst_filemetadata.moc"
