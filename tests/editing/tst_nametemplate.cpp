// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/nametemplate.h"
#include "editing/templateaction.h"
#include "support/fixturefiles.h"
#include "support/mediafixtures.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

// The name template: how it is parsed, what each field gives, its errors, and
// the action over a folder of real files.

class TestNameTemplate : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the others, and a slot
    // ending in _data fills the table for the test of the same name, which then runs once per row.
    void initTestCase();
    void fill_data();
    void fill();
    void takenZoneAndFraction_data();
    void takenZoneAndFraction();
    void valueCannotBreakALine_data();
    void valueCannotBreakALine();
    void fieldWithoutValueGivesNothing_data();
    void fieldWithoutValueGivesNothing();
    void errors_data();
    void errors();
    void neededMetadata_data();
    void neededMetadata();
    void actionOverAFolder();
    void actionWithMoreLinesThanFiles();
    void actionInParallelGivesTheSameLines();
    void cancelledActionGivesNothing();
    void unchangedMessage();
};

// Every field has a value here.
static TFileMetadata FullMetadata() {
    // The single-digit hour, day and month show whether padding is applied, and the slash in the
    // artist shows whether it is replaced. takenOffset is left at its default.
    TFileMetadata m;
    m.modified = QDateTime(QDate(2024, 2, 29), QTime(7, 8, 9));
    m.taken = QDateTime(QDate(2021, 6, 5), QTime(14, 3, 9));
    m.camera = "Canon EOS 5D";
    m.width = 6000;
    m.height = 4000;
    m.artist = "AC/DC";
    m.album = "Back in Black";
    m.title = "Hells Bells";
    m.genre = "Rock";
    m.year = 1980;
    m.track = 7;
    return m;
}

void TestNameTemplate::initTestCase() {
    // Far from UTC, so that a date shifted into the local zone shows.
    qputenv("TZ", "Asia/Kathmandu");
    // The C library may keep the zone it read earlier, so it has to read TZ again after the
    // change.
    tzset();
}

void TestNameTemplate::fill_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Line "old name", file "IMG_0001.JPG", index 4 (the fifth line).
    QTest::newRow("literal only") << "holiday"
                                  << "holiday";
    QTest::newRow("name") << "{name} (copy)"
                          << "old name (copy)";
    QTest::newRow("ext") << "x.{ext}"
                         << "x.JPG";
    QTest::newRow("ext in lower case") << "x.{ext:lower}"
                                       << "x.jpg";
    QTest::newRow("ext in upper case, words in any case") << "{EXT:Upper}-{Ext:LOWER}"
                                                          << "JPG-jpg";
    // Fill takes a zero-based index and the counter starts at one, so index 4 gives 5.
    QTest::newRow("counter") << "{n}"
                             << "5";
    // The zeros give the width to pad to: 5 becomes 005 under three zeros and stays 5 under one.
    QTest::newRow("counter padded") << "{n:000}-{n:0}"
                                    << "005-5";
    QTest::newRow("modified, default format") << "{modified}"
                                              << "2024-02-29 07.08.09";
    QTest::newRow("modified with format") << "{modified:yyyyMMdd}"
                                          << "20240229";
    QTest::newRow("taken, default format") << "{taken}"
                                           << "2021-06-05 14.03.09";
    // Without the quotes, the letters of the word would be read as parts of the date format.
    QTest::newRow("taken with quoted text in the format") << "{taken:'day' d MMM yy}"
                                                          << "day 5 Jun 21";
    // These slashes come from the format but end up in the field's value, where a slash becomes a
    // dash. In literal text it stays, as the a/b row below shows.
    QTest::newRow("taken with slashes becomes dashes") << "{taken:dd/MM/yyyy}"
                                                       << "05-06-2021";
    QTest::newRow("camera and size") << "{camera} {width}x{height}"
                                     << "Canon EOS 5D 6000x4000";
    QTest::newRow("audio tags") << "{artist} - {album} - {title} ({year}, {genre})"
                                << "AC-DC - Back in Black - Hells Bells (1980, Rock)";
    QTest::newRow("track") << "{track} {track:00} {track:0000}"
                           << "7 07 0007";
    QTest::newRow("field names ignore case") << "{Artist}{TITLE}"
                                             << "AC-DCHells Bells";
    // Read from the left, {{ gives an opening brace, {n} gives 5 and }} a closing brace; after the
    // space, }} and {{ give one brace each.
    QTest::newRow("literal braces") << "{{{n}}} }}{{"
                                    << "{5} }{";
    QTest::newRow("a colon in literal text") << "a:b {n}"
                                             << "a:b 5";
    QTest::newRow("no file-name cleaning of the literal") << "a/b"
                                                          << "a/b";
    // Literal text loses its line breaks just as values do. NUL is added as a QChar because a C
    // string would end at it.
    QTest::newRow("line breaks and NUL leave the literal")
        << QString("a\r\nb\nc") + QChar(0) + QChar(0x2029) + "d" + QChar(0xFDD0) + "e" +
               QChar(0xFDD1) + "f"
        << "abcdef";
}

// A tag may hold anything; what the edit list would show as a new line must
// not reach it, or every later line would pair with the wrong file.
void TestNameTemplate::valueCannotBreakALine_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CR LF") << "a\r\nb"
                           << "ab";
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                         << "ab";
    // U+2028 and U+2029 are the Unicode line and paragraph separators; the other two are
    // noncharacters that QTextDocument uses inside itself as frame marks.
    for (const char16_t mark : {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'})
        QTest::addRow("U+%04X", unsigned(mark)) << QString("a") + QChar(mark) + "b"
                                                << "ab";
    // A slash is replaced rather than dropped, so the parts of the value stay apart.
    QTest::newRow("slash") << "a/b"
                           << "a-b";
}

void TestNameTemplate::valueCannotBreakALine() {
    QFETCH(QString, title);
    QFETCH(QString, expected);
    TFileMetadata metadata = FullMetadata();
    metadata.title = title;
    const std::optional<QString> filled =
        TNameTemplate::Parse("{title}").Fill("old", "a.mp3", 0, metadata);
    // Fill gives an empty optional when a field has no value; QVERIFY then leaves the test before
    // the value is read below.
    QVERIFY(filled);
    QCOMPARE(*filled, expected);
    // The appended LF ends the line, so a count of 1 means that the value added no break of its
    // own.
    QCOMPARE(CountTextLines(*filled + "\n"), 1);
}

void TestNameTemplate::fill() {
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const TNameTemplate parsed = TNameTemplate::Parse(pattern);
    // An empty optional does not equal any text, so a field wrongly found to have no value fails
    // here too.
    QCOMPARE(parsed.Fill("old name", "IMG_0001.JPG", 4, FullMetadata()), expected);
}

// The clock time stays as the file gave it, whatever the offset. The offset shows only where the
// format asks for it with t.
void TestNameTemplate::takenZoneAndFraction_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("offset"); // seconds east of UTC; -1: the file gives none
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("offset") << "{taken:HH.mm t}" << 7200 << 0 << "14.03 +02:00";
    // -19800 seconds is 5 hours 30 minutes west, and the sign covers hours and minutes together:
    // -05:30, not -06:30.
    QTest::newRow("negative offset with minutes")
        << "{taken:HHmm t}" << -19800 << 0 << "1403 -05:30";
    QTest::newRow("zero offset") << "{taken:t}" << 0 << 0 << "+00:00";
    // A missing offset empties only the t. The field still has a value, so the line is filled,
    // unlike one whose taken date is missing.
    QTest::newRow("no offset gives nothing") << "{taken:HH.mm[t]}" << -1 << 0 << "14.03[]";
    QTest::newRow("a run of t is one offset") << "{taken:tt|ttt}" << 3600 << 0 << "+01:00|+01:00";
    QTest::newRow("quoted t stays text") << "{taken:'at' HH 't'}" << 3600 << 0 << "at 14 t";
    // Two quotes inside quoted text stand for one, and the t after the closing quote is the offset
    // again.
    QTest::newRow("quoted quote, then the offset")
        << "{taken:'o''clock' t}" << 3600 << 0 << "o'clock +01:00";
    QTest::newRow("fraction") << "{taken:ss.zzz}" << -1 << 120 << "09.120";
    QTest::newRow("no fraction") << "{taken:ss.zzz}" << -1 << 0 << "09.000";
    // The date is held as UTC here; shifted to the local zone, 5:45 ahead, it would read 19:48.
    QTest::newRow("no zone: never shifted")
        << "{taken:yyyy-MM-dd HH:mm}" << -1 << 0 << "2021-06-05 14:03";
    // At 10 hours west, a change to UTC would give 00:03 on the next day.
    QTest::newRow("with a zone: never shifted")
        << "{taken:yyyy-MM-dd HH:mm}" << -36000 << 0 << "2021-06-05 14:03";
}

void TestNameTemplate::takenZoneAndFraction() {
    QFETCH(QString, pattern);
    QFETCH(int, offset);
    QFETCH(int, milliseconds);
    QFETCH(QString, expected);
    // As the reader gives it: in the file's offset, else as UTC.
    TFileMetadata m;
    const QDate date(2021, 6, 5);
    const QTime time(14, 3, 9, milliseconds);
    if (offset == -1) {
        m.taken = QDateTime(date, time, Qt::UTC);
    } else {
        // Qt turns an offset of zero into plain UTC, so the date alone cannot tell +00:00 from no
        // offset; takenOffset makes the difference.
        m.taken = QDateTime(date, time, Qt::OffsetFromUTC, offset);
        m.takenOffset = offset;
    }
    QCOMPARE(TNameTemplate::Parse(pattern).Fill("line", "a.heic", 0, m), expected);
}

// One field without a value leaves the whole line unfilled, even if others have one: {n} does not
// save the first row.
void TestNameTemplate::fieldWithoutValueGivesNothing_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("filled");
    QTest::newRow("taken missing") << "{n} {taken}"
                                   << "a.jpg" << false;
    QTest::newRow("track missing") << "{track:00}"
                                   << "a.mp3" << false;
    QTest::newRow("modified missing") << "{modified}"
                                      << "a" << false;
    QTest::newRow("ext without a file") << "{ext}"
                                        << "" << false;
    // A file name without an extension gives an empty value, which still fills the line; with no
    // file at all, as in the row above, ext has no value.
    QTest::newRow("ext of a name without one is empty") << "{name}{ext}"
                                                        << "README" << true;
    QTest::newRow("name and counter need no file") << "{n:00} {name}"
                                                   << "" << true;
}

void TestNameTemplate::fieldWithoutValueGivesNothing() {
    QFETCH(QString, pattern);
    QFETCH(QString, fileName);
    QFETCH(bool, filled);
    const TNameTemplate parsed = TNameTemplate::Parse(pattern);
    QCOMPARE(parsed.Fill("line", fileName, 0, TFileMetadata{}).has_value(), filled);
}

// Messages quote the field as typed, with its format, and count characters from one.
void TestNameTemplate::errors_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown field") << "{artst} - {title}"
                                   << "Unknown field {artst} in the template";
    QTest::newRow("empty field") << "a{}b"
                                 << "Unknown field {} in the template";
    QTest::newRow("unknown field with a format") << "{date:yyyy}"
                                                 << "Unknown field {date:yyyy} in the template";
    QTest::newRow("unclosed at the end")
        << "{taken"
        << "Unclosed { at character 1 of the template (write {{ for a brace)";
    // A new { before the field is closed makes the error point at the earlier one: a and b are
    // characters 1 and 2, the brace is character 3.
    QTest::newRow("unclosed before another field")
        << "ab{n {title}"
        << "Unclosed { at character 3 of the template (write {{ for a brace)";
    // The first } closes {n}; the second, character 4, has no partner.
    QTest::newRow("lone closing brace")
        << "{n}}x"
        << "Unmatched } at character 4 of the template (write }} for a brace)";
    QTest::newRow("format on a field without one")
        << "{artist:x}"
        << "The field {artist:x} in the template takes no format";
    QTest::newRow("counter format not zeros")
        << "{n:00a}"
        << "The field {n:00a} in the template takes only zeros as its format";
    // A colon with nothing after it differs from no colon: {track} is valid and gives the plain
    // number.
    QTest::newRow("track format empty")
        << "{track:}"
        << "The field {track:} in the template takes only zeros as its format";
    QTest::newRow("ext with another case")
        << "{ext:title}"
        << "The field {ext:title} in the template takes lower or "
           "upper as its format";
    QTest::newRow("date format empty") << "{taken:}"
                                       << "The field {taken:} in the template has an empty format";
    QTest::newRow("empty template") << ""
                                    << "The template is empty";
}

void TestNameTemplate::errors() {
    QFETCH(QString, pattern);
    QFETCH(QString, message);
    try {
        TNameTemplate::Parse(pattern);
        // Reached only if Parse accepts the pattern; QFAIL then records the failure and returns,
        // so a row cannot pass without an exception.
        QFAIL("no error");
    } catch (const NamorexError& error) {
        QCOMPARE(error.message(), message);
    }
}

// The metadata kinds are flags, held as an int in the table. Needing a file is the wider question:
// {ext} uses the file's name but none of its metadata.
void TestNameTemplate::neededMetadata_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<bool>("needsFile");
    QTest::newRow("nothing from files") << "{name} {n:00}" << 0 << false;
    QTest::newRow("extension only") << "{ext}" << 0 << true;
    QTest::newRow("modified") << "{modified}" << int(TMetadataKind::Modified) << true;
    QTest::newRow("image") << "{taken} {camera} {width}" << int(TMetadataKind::Image) << true;
    QTest::newRow("audio") << "{track} {genre}" << int(TMetadataKind::Audio) << true;
    // One field of each kind, so the flags must add up: height belongs to Image, year to Audio.
    QTest::newRow("all") << "{height}{year}{modified:yy}"
                         << int(TMetadataKind::Image | TMetadataKind::Audio |
                                TMetadataKind::Modified)
                         << true;
}

void TestNameTemplate::neededMetadata() {
    QFETCH(QString, pattern);
    QFETCH(int, kinds);
    QFETCH(bool, needsFile);
    const TNameTemplate parsed = TNameTemplate::Parse(pattern);
    QCOMPARE(int(parsed.neededMetadata().toInt()), kinds);
    QCOMPARE(parsed.needsFile(), needsFile);
}

// A folder of photos and songs as the window lists it (names without extensions).
struct TMediaFolder {
    // The members below are initialised before this body runs, so dir already exists. IMG_1.jpg
    // has a camera and a date, IMG_2.jpg neither, scan.tif only the date, and empty.mp3 has no
    // content.
    TMediaFolder() {
        fixture::MakeFile(
            dir.filePath("IMG_1.jpg"),
            media::JpegWithExif(8, 8, {"Canon", "Canon EOS 5D", "2021:06:05 14:03:09", {}}));
        fixture::MakeFile(dir.filePath("IMG_2.jpg"), media::JpegWithExif(8, 8, {}));
        fixture::MakeFile(dir.filePath("scan.tif"),
                          media::TiffWithExif(4, 4, {{}, {}, "1999:12:31 23:59:59", {}}));
        fixture::MakeFile(
            dir.filePath("song.mp3"),
            media::Mp3WithId3v2({"AC/DC", "Back in Black", "Hells Bells", "Rock", 1980, 1}));
        fixture::MakeFile(dir.filePath("empty.mp3"), {});
    }
    QTemporaryDir dir;
    // Names and lines are paired by position, so a change to one list must be made at the same
    // place in the other.
    const QStringList names{"IMG_1.jpg", "IMG_2.jpg", "scan.tif", "song.mp3", "empty.mp3"};
    const QString text = "IMG_1\r\nIMG_2\r\nscan\r\nsong\r\nempty\r\n";
};

void TestNameTemplate::actionOverAFolder() {
    TMediaFolder folder;
    TTemplateProgress progress;
    TTemplateOutcome photos =
        FillTemplateLines(folder.text, TNameTemplate::Parse("{taken:yyyy-MM-dd} {name}"),
                          folder.dir.path(), folder.names, progress);
    QVERIFY(!photos.cancelled);
    // Lines whose file has no taken date keep their text: IMG_2, song and empty, so 3 are
    // unchanged.
    QCOMPARE(photos.text, "2021-06-05 IMG_1\r\nIMG_2\r\n1999-12-31 scan\r\nsong\r\nempty\r\n");
    QCOMPARE(photos.unchanged, 3);
    QCOMPARE(photos.firstUnchanged, "IMG_2.jpg");
    // Files that gave no value count as done too, so this reaches 5 although only two lines were
    // filled.
    QCOMPARE(progress.done.load(), 5);

    TTemplateProgress again;
    TTemplateOutcome music =
        FillTemplateLines(folder.text, TNameTemplate::Parse("{track:00} {artist} - {title}.{ext}"),
                          folder.dir.path(), folder.names, again);
    // Only song.mp3 has a track, artist and title. Track 1 is padded to 01, and the slash in the
    // artist becomes a dash.
    QCOMPARE(music.text, "IMG_1\r\nIMG_2\r\nscan\r\n01 AC-DC - Hells Bells.mp3\r\nempty\r\n");
    QCOMPARE(music.unchanged, 4);
    QCOMPARE(music.firstUnchanged, "IMG_1.jpg");
}

void TestNameTemplate::actionWithMoreLinesThanFiles() {
    TMediaFolder folder;
    TTemplateProgress progress;
    // Adds a sixth line and an empty seventh one, while the folder lists five files.
    const QString text = folder.text + "extra\r\n\r\n";
    TTemplateOutcome counted = FillTemplateLines(text, TNameTemplate::Parse("{n:00}_{name}"),
                                                 folder.dir.path(), folder.names, progress);
    // Counter and name come from the line itself, so lines past the last file are filled too; the
    // empty one gives 07_.
    QCOMPARE(counted.unchanged, 0);
    QVERIFY(counted.text.endsWith("06_extra\r\n07_\r\n"));

    TTemplateOutcome ext = FillTemplateLines(text, TNameTemplate::Parse("{name}.{ext}"),
                                             folder.dir.path(), folder.names, progress);
    QCOMPARE(ext.unchanged, 2);
    QCOMPARE(ext.firstUnchanged, "extra"); // no file: the line names it
    QVERIFY(ext.text.startsWith("IMG_1.jpg\r\n"));
    QVERIFY(ext.text.endsWith("empty.mp3\r\nextra\r\n\r\n"));

    // The lines decide the size of the result: an empty text gives nothing, even with five files
    // listed.
    TTemplateOutcome none = FillTemplateLines({}, TNameTemplate::Parse("{taken}"),
                                              folder.dir.path(), folder.names, progress);
    QCOMPARE(none.text, QString());
    QCOMPARE(none.unchanged, 0);
}

void TestNameTemplate::actionInParallelGivesTheSameLines() {
    QTemporaryDir dir;
    QStringList names, lines;
    for (int i = 0; i < 60; ++i) {
        // Days stay within 1 to 28, valid in any month, and the seconds equal i. The 60 dates
        // therefore all differ, and a line filled from the wrong file shows.
        const QString date = QStringLiteral("2020:01:%1 10:00:%2")
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        names << QStringLiteral("p%1.jpg").arg(i);
        lines << QStringLiteral("p%1").arg(i);
        // The broken files are spread through the list, so lines that keep their text fall among
        // filled ones.
        fixture::MakeFile(dir.filePath(names.last()),
                          i % 7 == 3 ? QByteArray("broken")
                                     : media::JpegWithExif(4, 4, {{}, {}, date, {}}));
    }
    const QString text = lines.join("\r\n");
    const TNameTemplate parsed = TNameTemplate::Parse("{taken:MMdd-ss}_{n:000}");
    TTemplateProgress one, four;
    const TTemplateOutcome serial = FillTemplateLines(text, parsed, dir.path(), names, one, 1);
    const TTemplateOutcome parallel = FillTemplateLines(text, parsed, dir.path(), names, four, 4);
    // The order of the lines must not depend on which file is finished first; the serial run gives
    // the reference.
    QCOMPARE(parallel.text, serial.text);
    QCOMPARE(parallel.unchanged, serial.unchanged);
    QCOMPARE(parallel.unchanged, 9); // 3, 10, ..., 59
    // This is the first file in list order, even if another broken one was finished before it.
    QCOMPARE(parallel.firstUnchanged, "p3.jpg");
    // Index 5 belongs to p5.jpg: day 5 + 1 gives 0106, second 5 gives 05, and the counter is 6.
    QCOMPARE(SplitTextLines(serial.text).at(5), "0106-05_006");
}

void TestNameTemplate::cancelledActionGivesNothing() {
    TMediaFolder folder;
    TTemplateProgress progress;
    // Set before the call, so no file may be counted as done, and the outcome must hold no partly
    // filled text.
    progress.cancel = true;
    const TTemplateOutcome outcome = FillTemplateLines(folder.text, TNameTemplate::Parse("{taken}"),
                                                       folder.dir.path(), folder.names, progress);
    QVERIFY(outcome.cancelled);
    QVERIFY(outcome.text.isEmpty());
    QCOMPARE(progress.done.load(), 0);
}

// The wording depends on the count: for one line the file is part of the sentence, for more it is
// named as the first of them.
void TestNameTemplate::unchangedMessage() {
    TTemplateOutcome outcome;
    outcome.unchanged = 1;
    outcome.firstUnchanged = "a.jpg";
    QCOMPARE(TemplateUnchangedMessage(outcome),
             "1 line kept its text: a field of the template has no value for \"a.jpg\".");
    outcome.unchanged = 12;
    QCOMPARE(TemplateUnchangedMessage(outcome),
             "12 lines kept their text: a field of the template has no value for them. The "
             "first is \"a.jpg\".");
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestNameTemplate)
#include "tst_nametemplate.moc"
