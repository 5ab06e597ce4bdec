#include "metadata/filemetadata.h"
#include "support/fixturefiles.h"
#include "support/mediafixtures.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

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
};

// The values found, in a fixed order, for comparing in one go.
static QString Describe(const TFileMetadata& m) {
    QStringList parts;
    auto add = [&](const char* key, const auto& value) {
        if (!value)
            return;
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

static const media::TExifFields canon{"Canon", "Canon EOS 5D", "2021:06:05 14:03:09",
                                      "2021:06:05 14:03:10"};
static const media::TAudioTags song{"AC/DC", "Back in Black", "Hells Bells", "Rock", 1980, 1};

void TestFileMetadata::readsWhatTheFileHolds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QByteArray jpeg = media::JpegWithExif(32, 24, canon);
    QTest::newRow("jpeg with date taken and camera")
        << "a.jpg" << jpeg << "taken=2021-06-05T14:03:09 camera=Canon EOS 5D width=32 height=24";
    QTest::newRow("jpeg with only the date digitized")
        << "b.JPG"
        << media::JpegWithExif(8, 8, {"NIKON CORPORATION", "NIKON D750", {}, "2019:01:02 03:04:05"})
        << "taken=2019-01-02T03:04:05 camera=NIKON D750 width=8 height=8";
    QTest::newRow("jpeg without exif")
        << "c.jpg" << media::JpegWithExif(16, 9, {}) << "width=16 height=9";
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
    QTest::newRow("truncated jpeg") << "i.jpg" << jpeg.left(60) << "";
    QTest::newRow("zero-byte mp3") << "j.mp3" << QByteArray() << "";
    QTest::newRow("text named as a photo") << "k.jpg" << QByteArray("not a photo\n") << "";
    QTest::newRow("random bytes named as music") << "l.mp3" << fixture::RandomBytes(5000, 7) << "";
    QTest::newRow("photo named as music: read by its content")
        << "m.mp3" << jpeg << "taken=2021-06-05T14:03:09 camera=Canon EOS 5D width=32 height=24";
}

void TestFileMetadata::readsWhatTheFileHolds() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    fixture::MakeFile(path, content);
    QCOMPARE(Describe(ReadFileMetadata(path, TMetadataKind::Image | TMetadataKind::Audio)),
             expected);
}

void TestFileMetadata::onlyTheKindsAskedForAreRead() {
    QTemporaryDir dir;
    const QString photo = dir.filePath("p.jpg");
    fixture::MakeFile(photo, media::JpegWithExif(8, 8, canon));
    const QString music = dir.filePath("s.mp3");
    fixture::MakeFile(music, media::Mp3WithId3v2(song));
    QCOMPARE(Describe(ReadFileMetadata(photo, TMetadataKind::Audio)), QString());
    QCOMPARE(Describe(ReadFileMetadata(music, TMetadataKind::Image)), QString());
    QCOMPARE(Describe(ReadFileMetadata(music, {})), QString());
    QVERIFY(!ReadFileMetadata(photo, TMetadataKind::Image).modified);
    const QString pipe = dir.filePath("pipe.mp3"); // opening it would wait for a writer
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(Describe(ReadFileMetadata(pipe, TMetadataKind::Image | TMetadataKind::Audio)),
             QString());
    QCOMPARE(Describe(ReadFileMetadata(dir.filePath("missing.jpg"),
                                       TMetadataKind::Image | TMetadataKind::Audio)),
             QString());
}

void TestFileMetadata::modifiedTimeComesFromTheDirectoryEntry() {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.txt");
    fixture::MakeFile(path, "x");
    fixture::SetModified(path, 1'600'000'000);
    const TFileMetadata m = ReadFileMetadata(path, TMetadataKind::Modified);
    QVERIFY(m.modified);
    QCOMPARE(m.modified->toSecsSinceEpoch(), 1'600'000'000);
    QVERIFY(!ReadFileMetadata(dir.filePath("gone"), TMetadataKind::Modified).modified);
}

void TestFileMetadata::cameraName_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("expected"); // "-" for none
    QTest::newRow("model repeats the make") << "Canon"
                                            << "Canon EOS R5"
                                            << "Canon EOS R5";
    QTest::newRow("model repeats the make's first word") << "NIKON CORPORATION"
                                                         << "NIKON Z 6"
                                                         << "NIKON Z 6";
    QTest::newRow("make in other case") << "SAMSUNG"
                                        << "Samsung Galaxy S9"
                                        << "Samsung Galaxy S9";
    QTest::newRow("make led in front") << "Apple"
                                       << "iPhone 12"
                                       << "Apple iPhone 12";
    QTest::newRow("padding and NULs") << QString::fromLatin1("OLYMPUS  \0", 10) << " E-M1 "
                                      << "OLYMPUS E-M1";
    QTest::newRow("make only") << "GoPro"
                               << ""
                               << "GoPro";
    QTest::newRow("model only") << ""
                                << "HERO9"
                                << "HERO9";
    QTest::newRow("neither") << " "
                             << ""
                             << "-";
}

void TestFileMetadata::cameraName() {
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, expected);
    QCOMPARE(CameraName(make, model).value_or("-"), expected);
}

QTEST_GUILESS_MAIN(TestFileMetadata)
#include "tst_filemetadata.moc"
