// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/codepages.h"
#include "import/textdecoding.h"

#include <QStringDecoder>
#include <QTest>

// Bytes of a literal, embedded NULs included.
#define BYTES(literal) QByteArray(literal, sizeof(literal) - 1)

// Feeds raw bytes to DecodeFileText, which has to find the encoding itself, and to
// CodePageDecoder, which is told a code page number. Each _data slot fills a table, and the slot
// named like it runs once per row. The slots share no state, so they can run in any order.
class TestTextDecoding : public QObject {
    Q_OBJECT

private slots:
    void decodesFile_data();
    void decodesFile();
    void windows1252MatchesReferenceTable();
    void codePages_data();
    void codePages();
    void otherWindowsPageWhereQtHasIt();
};

void TestTextDecoding::decodesFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // QString compares null and empty as equal, so this row accepts either.
    QTest::addRow("empty") << QByteArray() << QString();
    QTest::addRow("ASCII, mixed line breaks kept")
        << BYTES("a.mp3\r\nb.mp3\nc.mp3\rd.mp3\r\n\r\ne")
        << QStringLiteral("a.mp3\r\nb.mp3\nc.mp3\rd.mp3\r\n\r\ne");
    QTest::addRow("UTF-8 without mark")
        << BYTES("Caf\xC3\xA9.mp3\r\nZo\xC3\xAB\r\n") << QStringLiteral("Café.mp3\r\nZoë\r\n");
    // The four bytes become two UTF-16 units, D83C DFB5, so nine bytes give a string of size 7.
    QTest::addRow("UTF-8, four-byte sequence")
        << BYTES("\xF0\x9F\x8E\xB5 song") << QStringLiteral("\U0001F3B5 song");
    // The literal is split because a hex escape takes every hex digit that follows: "\xBFCaf"
    // would be read as one number.
    QTest::addRow("UTF-8 mark removed") << BYTES("\xEF\xBB\xBF"
                                                 "Caf\xC3\xA9\nZo\xC3\xAB")
                                        << QStringLiteral("Café\nZoë");
    // Only the first three bytes are the mark; a second one is text and stays as U+FEFF.
    QTest::addRow("UTF-8 mark only once removed")
        << BYTES("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx");
    // The mark settles the encoding. Without it, the lone E9 would turn the file into Windows-1252
    // and give "aéz".
    QTest::addRow("UTF-8 mark, then malformed bytes stay UTF-8") << BYTES("\xEF\xBB\xBF"
                                                                          "a\xE9z")
                                                                 << QStringLiteral("a\uFFFDz");
    // Low byte first: 3C D8 B5 DF reads as D83C DFB5, the surrogate pair of U+1F3B5.
    QTest::addRow("UTF-16 LE mark")
        << BYTES("\xFF\xFE"
                 "C\0a\0f\0\xE9\0\r\0\n\0Z\0o\0\xEB\0\n\0\x3C\xD8\xB5\xDF")
        << QStringLiteral("Café\r\nZoë\n\U0001F3B5");
    QTest::addRow("UTF-16 BE mark")
        << BYTES("\xFE\xFF\0C\0a\0f\0\xE9\0\r\0Z\0o\0\xEB\xD8\x3C\xDF\xB5")
        << QStringLiteral("Café\rZoë\U0001F3B5");
    // 61 00 is "a"; the single 62 left over is half a unit and becomes U+FFFD instead of being
    // dropped.
    QTest::addRow("UTF-16 LE, odd final byte") << BYTES("\xFF\xFE"
                                                        "a\0b")
                                               << QStringLiteral("a\uFFFD");
    // D83C has no low half after it and DFB5 no high half before it. Each is replaced alone, and
    // the "a" between them survives.
    QTest::addRow("UTF-16 LE, unpaired surrogates") << BYTES("\xFF\xFE\x3C\xD8"
                                                             "a\0\xB5\xDF")
                                                    << QStringLiteral("\uFFFDa\uFFFD");
    // Without a mark, UTF-16 is told by its NUL bytes.
    QTest::addRow("UTF-16 LE without mark")
        << BYTES("C\0a\0f\0\xE9\0.\0m\0p\0\x33\0\r\0\n\0Z\0o\0\xEB\0\r\0\n\0")
        << QStringLiteral("Café.mp3\r\nZoë\r\n");
    // High byte first puts the NULs at even offsets, where little-endian text has them at odd
    // ones.
    QTest::addRow("UTF-16 BE without mark")
        << BYTES("\0C\0a\0f\0\xE9\0\n\0Z\0o\0\xEB") << QStringLiteral("Café\nZoë");
    // The Cyrillic units have 04 as high byte, so only the six units of ".jpg" and the line break
    // bring NULs.
    QTest::addRow("UTF-16 LE without mark, Cyrillic between Latin")
        << BYTES("\x1F\x04\x40\x04\x38\x04.\0j\0p\0g\0\r\0\n\0") << QStringLiteral("При.jpg\r\n");
    QTest::addRow("UTF-16 LE without mark, a surrogate pair")
        << BYTES("a\0\x3C\xD8\xB5\xDF\n\0") << QStringLiteral("a\U0001F3B5\n");
    QTest::addRow("UTF-16 LE without mark, one character") << BYTES("x\0") << QStringLiteral("x");
    // The NULs stand at offsets 1 and 2, one odd and one even, so neither byte order fits and they
    // stay as characters.
    QTest::addRow("NULs on both sides are not UTF-16")
        << BYTES("a\0\0b") << QStringLiteral("a\0\0b");
    QTest::addRow("Windows-1252 accented names")
        << BYTES("Caf\xE9.mp3\r\nZo\xEB\r\n") << QStringLiteral("Café.mp3\r\nZoë\r\n");
    // This range is where Windows-1252 differs from Latin-1, which has control characters here.
    QTest::addRow("Windows-1252 punctuation 0x80-0x9F")
        << BYTES("\x80 \x93Hits\x94 \x96 \x85 \x8A\x9A\x9F \x99")
        << QStringLiteral("€ “Hits” – … ŠšŸ ™");
    QTest::addRow("Windows-1252 undefined bytes")
        << BYTES("a\x81\x8D\x8F\x90\x9Dz") << QStringLiteral("a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDz");
    // One invalid sequence makes the whole file Windows-1252, valid UTF-8 pairs included.
    QTest::addRow("mixed: valid UTF-8 then a 1252 byte")
        << BYTES("Zo\xC3\xAB\r\nCaf\xE9") << QStringLiteral("ZoÃ«\r\nCafé");
    // Decoded loosely, C0 AF would give 2F, a slash in two bytes instead of one.
    QTest::addRow("overlong UTF-8 is not UTF-8") << BYTES("\xC0\xAF") << QStringLiteral("À¯");
    // ED A0 80 would decode to D800, a surrogate, which UTF-8 may not hold.
    QTest::addRow("encoded surrogate is not UTF-8")
        << BYTES("\xED\xA0\x80") << QStringLiteral("í\u00A0€");
    // These bytes would give 0x110000, one past the last code point. As Windows-1252, 90 is one of
    // the undefined bytes.
    QTest::addRow("above U+10FFFF is not UTF-8")
        << BYTES("\xF4\x90\x80\x80") << QStringLiteral("ô\uFFFD€€");
    // E2 announces three bytes but only two are there, so the end of the input counts as an error
    // too.
    QTest::addRow("sequence cut off at the end")
        << BYTES("abc\xE2\x82") << QStringLiteral("abcâ\u201A");
    QTest::addRow("lone continuation byte") << BYTES("a\xA9") << QStringLiteral("a©");
}

void TestTextDecoding::decodesFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(DecodeFileText(bytes), expected);
}

// Every byte against Qt's own Windows-1252 decoder where this Qt has one;
// the five undefined bytes are ours to choose (U+FFFD).
void TestTextDecoding::windows1252MatchesReferenceTable() {
    // Stateless makes each one-byte call independent of the bytes decoded before it.
    QStringDecoder reference("windows-1252", QStringConverter::Flag::Stateless);
    if (!reference.isValid())
        QSKIP("this Qt has no Windows-1252 decoder to compare with");
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        const QString expected = reference.decode(QByteArrayView(&c, 1));
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        // A failed check returns here, so at(0) below is not reached with an empty string.
        QCOMPARE(expected.size(), 1);
        QCOMPARE(Windows1252ToUnicode(static_cast<unsigned char>(byte)),
                 undefined ? u'\uFFFD' : expected.at(0).unicode());
    }
}

void TestTextDecoding::codePages_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // Whether the decoder really has the page asked for, or Latin-1 took its place.
    QTest::addColumn<bool>("exact");

    QTest::addRow("1252") << 1252 << BYTES("\xE9\x80\x9C") << QStringLiteral("é€œ") << true;
    QTest::addRow("Latin-1") << 28591 << BYTES("\xE9\x80") << QStringLiteral("é\u0080") << true;
    QTest::addRow("UTF-8") << 65001 << BYTES("\xC3\xA9") << QStringLiteral("é") << true;
    // The text is the same as true Latin-1 would give, so only the flag tells the two apart.
    QTest::addRow("unknown page falls back to Latin-1")
        << 12345 << BYTES("a\xE9\x80") << QStringLiteral("aé\u0080") << false;
    QTest::addRow("no page falls back to Latin-1")
        << 0 << BYTES("\xE9") << QStringLiteral("é") << false;
}

void TestTextDecoding::codePages() {
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(bool, exact);
    CodePageDecoder decoder(codePage);
    QCOMPARE(decoder.isExact(), exact);
    QCOMPARE(decoder.decode(bytes), expected);
    QCOMPARE(decoder.decode(bytes), expected); // nothing carries over between calls
}

void TestTextDecoding::otherWindowsPageWhereQtHasIt() {
    // Which pages exist depends on how Qt was built, so both outcomes are accepted, but a missing
    // page must give exactly the Latin-1 text.
    CodePageDecoder cyrillic(1251);
    if (!cyrillic.isExact()) {
        QCOMPARE(cyrillic.decode("\xCF\xF0"), QStringLiteral("Ïð"));
        QSKIP("this Qt has no Windows-1251 decoder; Latin-1 stood in");
    }
    QCOMPARE(cyrillic.decode("\xCF\xF0\xE8\xE2\xE5\xF2.mp3"), QStringLiteral("Привет.mp3"));
    // A missing page 932 is passed over silently, since the Cyrillic check above has already run.
    CodePageDecoder japanese(932);
    if (japanese.isExact()) {
        // A double-byte page: both bytes of a character in one run.
        QCOMPARE(japanese.decode("\x82\xA0"
                                 "A"),
                 QStringLiteral("あA"));
    }
}

QTEST_GUILESS_MAIN(TestTextDecoding)
#include "tst_textdecoding.moc"
