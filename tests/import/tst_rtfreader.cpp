// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/codepages.h"
#include "import/rtfreader.h"

#include <QRandomGenerator>
#include <QTest>

#include <iterator>

// Feeds RTF byte strings to IsRtf and RtfToPlainText and compares the results with exact expected
// values. The table-driven tests pair a _data slot, which adds the rows, with a slot of the same
// name that runs once per row. Well-formed documents come first, then fonts with their own code
// pages, then truncated, oversized and random input. The random test has no expected text and
// checks two properties of the output instead. The tests share no state, so their order does not
// matter.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void detectsRtf_data();
    void detectsRtf();
    void plainText_data();
    void plainText();
    void fontCodePagesWhereQtHasThem();
    void longRunsOfEscapes();
    void garbledInputIsSafe_data();
    void garbledInputIsSafe();
    void randomInputIsSafe();
};

// Detection rests on the five bytes of {\rtf at offset 0: nothing need follow them, and a single
// space before them is enough for a no.
void TestRtfReader::detectsRtf_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    QTest::addRow("document") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::addRow("just the start") << QByteArray("{\\rtf") << true;
    QTest::addRow("empty") << QByteArray() << false;
    QTest::addRow("plain text") << QByteArray("rtf names\n") << false;
    QTest::addRow("leading space") << QByteArray(" {\\rtf1 x}") << false;
    QTest::addRow("other group") << QByteArray("{\\ansi x}") << false;
}

void TestRtfReader::detectsRtf() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(IsRtf(bytes), rtf);
}

void TestRtfReader::plainText_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // The space that ends a control word belongs to it, so \lang9 adds none before "Track 01".
    // Line breaks in the source give nothing either; each \n expected here comes from a \par.
    QTest::addRow("word-pad header, paragraphs")
        << QByteArray(
               R"~({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fswiss\fcharset0 Arial;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}
{\*\generator Riched20 10.0.19041}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang9 Track 01\par
Track 02\par
\cf1\b Track 03\cf0\b0\par
}
)~") << QStringLiteral("Track 01\nTrack 02\nTrack 03\n");
    // Style, list, info, header and footer groups must leave no text behind. The \listtext group
    // is dropped too, so the second paragraph is "Second", without its "1." and tab.
    QTest::addRow("word-processor header with tables of all kinds")
        << QByteArray(
               R"~({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff0\deff0{\fonttbl{\f0\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}}
{\colortbl;\red0\green0\blue0;}{\stylesheet{\ql \li0\ri0\widctlpar\rtlch\fcs1 \af0\afs24 \ltrch\fcs0 \fs24\lang1033 \snext0 \sqformat \spriority0 Normal;}{\*\cs10 \additive Default Paragraph Font;}}
{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0{\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid5}}{\*\listoverridetable{\listoverride\listid5\ls1}}
{\*\rsidtbl \rsid1330945}{\*\mmathPr\mmathFont34}{\info{\title Names}{\author Ann}{\creatim\yr2024\mo3\dy1\hr10\min5}{\nofpages1}}
\paperw12240\paperh15840{\*\xmlnstbl {\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}
{\header \pard\plain Page header\par}{\footer \pard\plain Page \chpgn\par}
\pard\plain \ltrpar\ql \rtlch\fcs1 \af0 {\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1330945 Holiday 2023}{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1330945 \par }
{\listtext\pard\plain 1.\tab}\ls1 {\insrsid1330945 Second}{\insrsid1330945 \par }{\*\themedata 504b030414}{\*\latentstyles\lsdstimax376 {\lsdlockedexcept \lsdqformat1 Normal;}}}
)~") << QStringLiteral("Holiday 2023\nSecond\n");
    // Bytes 0x80 to 0x9F tell the code pages apart: 1252 has quotes, the euro sign and Š there,
    // where Latin-1 has control characters.
    QTest::addRow("hex escapes through 1252")
        << QByteArray(
               R"({\rtf1\ansi\ansicpg1252 Caf\'e9.mp3\par Zo\'ebl \'93Best\'94 \'80\'85\'8a\par})")
        << QStringLiteral("Café.mp3\nZoël “Best” €…Š\n");
    QTest::addRow("upper-case hex, undefined 1252 byte")
        << QByteArray(R"({\rtf1\ansi Caf\'E9\'81})") << QStringLiteral("Café\uFFFD");
    QTest::addRow("\\ansi alone is 1252")
        << QByteArray(R"({\rtf1\ansi \'93x\'94})") << QStringLiteral("“x”");
    // \'e9 is é in both Latin-1 and 1252, so only \'80 proves the fallback: U+0080 rather than the
    // euro sign.
    QTest::addRow("unknown code page falls back to Latin-1")
        << QByteArray(R"({\rtf1\ansi\ansicpg12345 a\'e9\'80})") << QStringLiteral("aé\u0080");
    QTest::addRow("raw 8-bit bytes through the code page")
        << QByteArray("{\\rtf1\\ansi Caf\xE9 \x93x\x94}") << QStringLiteral("Café “x”");
    QTest::addRow("\\u with \\uc1 fallback char")
        << QByteArray(R"({\rtf1\ansi\uc1 Zo\u235?l\par})") << QStringLiteral("Zoël\n");
    QTest::addRow("\\u with hex-escape fallback")
        << QByteArray(R"({\rtf1\ansi\uc1 \u8364\'80 \u8217\'92s})") << QStringLiteral("€ ’s");
    QTest::addRow("\\uc0: nothing skipped")
        << QByteArray(R"({\rtf1\uc0 \u233 x\u233?})") << QStringLiteral("éxé?");
    QTest::addRow("\\uc2 double-byte fallback")
        << QByteArray(R"({\rtf1\uc2\u12354\'82\'a0 end})") << QStringLiteral("あ end");
    QTest::addRow("fallback counts a control word as one")
        << QByteArray(R"({\rtf1\uc1\u8217\rquote x})") << QStringLiteral("’x");
    QTest::addRow("fallback ends at a brace")
        << QByteArray(R"({\rtf1{\uc3\u233?}x})") << QStringLiteral("éx");
    QTest::addRow("source line breaks are not counted in the fallback")
        << QByteArray("{\\rtf1\\uc1\\u233\r\n?x}") << QStringLiteral("éx");
    QTest::addRow("\\uc scoped per group")
        << QByteArray(R"({\rtf1\uc1{\uc0\u233}\u233?x{\uc2 \u233??}\u233?y})")
        << QStringLiteral("ééxééy");
    // Values above 32767 are written as negative 16-bit numbers: -223 + 65536 = 65313, or U+FF21,
    // the full-width A.
    QTest::addRow("negative \\u, BMP") << QByteArray(R"({\rtf1\u-223?})") << QStringLiteral("Ａ");
    // -10180 and -8267 become 0xD83C and 0xDFB5, the two halves of U+1F3B5. The ? between them has
    // to be skipped, or the halves would not meet.
    QTest::addRow("negative \\u, surrogate pair")
        << QByteArray(R"({\rtf1\u-10180?\u-8267? song})") << QStringLiteral("\U0001F3B5 song");
    QTest::addRow("unpaired surrogate")
        << QByteArray(R"({\rtf1\u-10180?x})") << QStringLiteral("\uFFFDx");
    // 70000 does not fit in 16 bits. It becomes U+FFFD instead of wrapping round to 4464, and its
    // fallback is still skipped.
    QTest::addRow("\\u out of range")
        << QByteArray(R"({\rtf1\u70000?x})") << QStringLiteral("\uFFFDx");
    QTest::addRow("nested groups")
        << QByteArray(R"({\rtf1 a{b{\b c}d}{\i e}\par})") << QStringLiteral("abcde\n");
    QTest::addRow("escaped braces and backslash")
        << QByteArray(R"({\rtf1 \{x\} \\ y})") << QStringLiteral("{x} \\ y");
    // \~ is a no-break space, \- an optional hyphen that leaves nothing, and \_ a non-breaking
    // hyphen that comes out as a plain one.
    QTest::addRow("special symbols")
        << QByteArray(R"({\rtf1 a\~b\-c\_d})") << QStringLiteral("a\u00A0bc-d");
    QTest::addRow("named characters")
        << QByteArray(
               R"({\rtf1 \ldblquote x\rdblquote  \lquote y\rquote  a\endash b\emdash c\bullet})")
        << QStringLiteral("“x” ‘y’ a–b—c•");
    // \line and \sect end a line, but \page adds nothing, so d and e join up.
    QTest::addRow("tab, line, section")
        << QByteArray(R"({\rtf1 a\tab b\line c\sect d\page e})") << QStringLiteral("a\tb\nc\nde");
    QTest::addRow("source line breaks ignored")
        << QByteArray("{\\rtf1 Hel\r\nlo\\par\r\nWor\nld\r}") << QStringLiteral("Hello\nWorld");
    // The CR LF after the backslash counts as one break, not two.
    QTest::addRow("backslash before a source line break is \\par")
        << QByteArray("{\\rtf1 a\\\r\nb\\\nc}") << QStringLiteral("a\nb\nc");
    // Of the two spaces after \b0 the first is the delimiter and the second is text. The semicolon
    // ends \b but is kept, and the hyphen in \b-w is text because no digit follows it.
    QTest::addRow("control word delimiters")
        << QByteArray(R"({\rtf1\b bold\b0  two\fs24x\fs-24y\b;z\b-w})")
        << QStringLiteral("bold twoxy;z-w");
    // A tab stands between cells but not after the last one, where \row puts the line break. The
    // empty first cell of row two still yields its tab.
    QTest::addRow("table rows and cells")
        << QByteArray(
               R"({\rtf1\trowd\cellx1000\cellx2000 \intbl A\cell B\cell\row \intbl\cell D\cell\row})")
        << QStringLiteral("A\tB\n\tD\n");
    // \row sits in a group of its own while \cell came before that group, so what is known about
    // the finished cell must survive the brace. Otherwise a stray tab would follow Name1.
    QTest::addRow("one-column table")
        << QByteArray(
               R"({\rtf1\trowd\cellx1000\pard\intbl Name1\cell{\trowd\cellx1000\row}\pard\intbl Name2\cell{\row }})")
        << QStringLiteral("Name1\nName2\n");
    // Of a field only the result is kept: "Link" appears, the HYPERLINK instruction does not.
    QTest::addRow("destinations left out")
        << QByteArray(
               R"({\rtf1{\*\unknown x{y}}{\pict\wmetafile8\picw10 0123abcdef}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}} Item{\footnote note}\par})")
        << QStringLiteral("Link Item\n");
    QTest::addRow("\\* group with nested groups")
        << QByteArray(R"({\rtf1 a{\*\foo {b}{c}}d})") << QStringLiteral("ad");
    QTest::addRow("escaped braces inside a left-out group")
        << QByteArray(R"({\rtf1 a{\*\foo \} \{ {b}}c})") << QStringLiteral("ac");
    // The four binary bytes are }}}{ and must not count as braces. The \par and "text" after them
    // still belong to the picture, which ends at the next brace.
    QTest::addRow("binary data with braces")
        << QByteArray(R"({\rtf1 a{\pict\bin4 }}}{\par text}b})") << QStringLiteral("ab");
    QTest::addRow("binary data in text")
        << QByteArray(R"({\rtf1 a\bin3 xyzb})") << QStringLiteral("ab");
    // Hiding ends with its group or at \v0, and a hidden \par makes no line break.
    QTest::addRow("hidden text") << QByteArray(R"({\rtf1 shown{\v hidden\par}\v also\v0  back})")
                                 << QStringLiteral("shown back");
    QTest::addRow("\\plain ends hidden text")
        << QByteArray(R"({\rtf1\v x\plain y})") << QStringLiteral("y");
    QTest::addRow("text after the document")
        << QByteArray(R"({\rtf1 a}b{c})") << QStringLiteral("a");
    QTest::addRow("empty document") << QByteArray(R"({\rtf1})") << QString();
}

void TestRtfReader::plainText() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(RtfToPlainText(rtf), expected);
}

// Fonts name their own character set; Cyrillic needs a Windows-1251 decoder,
// which not every Qt build has.
void TestRtfReader::fontCodePagesWhereQtHasThem() {
    // The code page comes from \fcharset204 for \f1 and from \cpg1251 for \f2. Closing the group,
    // and later \plain, must bring back the default font, so that \'e9 is é again.
    const QByteArray rtf =
        R"~({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fswiss\fcharset204 Arial;}{\f2\fnil\cpg1251 Other;}}
\f0 Caf\'e9 {\f1\'cf\'f0\'e8\'e2\'e5\'f2} \'e9 \f2\'cf\'f0\plain  \'e9\par})~";
    // Without a 1251 decoder the same bytes come out as Western letters. They all lie above 0xA0,
    // where 1252 and Latin-1 agree, so one alternative text is enough.
    const QString cyrillic =
        CodePageDecoder(1251).isExact() ? QStringLiteral("Привет") : QStringLiteral("Ïðèâåò");
    // Only two escapes follow \f2, hence left(2).
    QCOMPARE(RtfToPlainText(rtf), QStringLiteral("Café ") + cyrillic + QStringLiteral(" é ") +
                                      cyrillic.left(2) + QStringLiteral(" é\n"));

    const QByteArray russian = R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})";
    QCOMPARE(RtfToPlainText(russian), cyrillic);
}

void TestRtfReader::longRunsOfEscapes() {
    const int count = 200000;
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < count; ++i)
        rtf += (i % 2 == 0) ? "\\'e9" : "\\u8364?";
    rtf += "}";
    const QString text = RtfToPlainText(rtf);
    QCOMPARE(text.size(), count);
    QCOMPARE(text.count(u'é'), count / 2);
    QCOMPARE(text.count(u'€'), count / 2);
}

void TestRtfReader::garbledInputIsSafe_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::addRow("ends mid control word")
        << QByteArray("{\\rtf1 abc\\pa") << QStringLiteral("abc");
    QTest::addRow("ends after a backslash") << QByteArray("{\\rtf1 abc\\") << QStringLiteral("abc");
    QTest::addRow("ends mid hex escape") << QByteArray("{\\rtf1 ab\\'e") << QStringLiteral("ab");
    QTest::addRow("ends after \\'") << QByteArray("{\\rtf1 ab\\'") << QStringLiteral("ab");
    QTest::addRow("ends mid \\u number") << QByteArray("{\\rtf1 ab\\u233") << QStringLiteral("abé");
    QTest::addRow("ends inside a left-out group")
        << QByteArray("{\\rtf1 ab{\\fonttbl{\\f0 Ari") << QStringLiteral("ab");
    // The count asks for 100 bytes and three remain, so the skip has to stop at the end of the
    // input.
    QTest::addRow("ends inside binary data")
        << QByteArray("{\\rtf1 ab\\bin100 xyz") << QStringLiteral("ab");
    QTest::addRow("groups never closed") << QByteArray("{\\rtf1 a{{{{b") << QStringLiteral("ab");
    QTest::addRow("too many closing braces") << QByteArray("{\\rtf1 a}}}}b") << QStringLiteral("a");
    // Neither z is a hex digit, so only \' is dropped and both stay. In \'4g the 4 is used up and
    // the g is kept.
    QTest::addRow("bad hex digits")
        << QByteArray("{\\rtf1 a\\'zzb\\'4gc}") << QStringLiteral("azzbgc");
    // All the digits belong to the parameter even when its value overflows; none may spill into
    // the text.
    QTest::addRow("huge parameter")
        << QByteArray("{\\rtf1 a\\fs99999999999999999999999999b}") << QStringLiteral("ab");
    QTest::addRow("huge \\u") << QByteArray("{\\rtf1 \\u-99999999999999999999?x}")
                              << QStringLiteral("\uFFFDx");
    // The huge count skips everything up to the closing brace, \par included, and ends there, so x
    // is kept.
    QTest::addRow("huge \\uc") << QByteArray("{\\rtf1{\\uc99999999999 \\u233 abc\\par}x}")
                               << QStringLiteral("éx");
    QTest::addRow("huge \\bin") << QByteArray("{\\rtf1 a\\bin99999999999 xyz}")
                                << QStringLiteral("a");
    // A negative length skips nothing: only the control word and its delimiter go, and xyz is
    // text.
    QTest::addRow("negative \\bin")
        << QByteArray("{\\rtf1 a\\bin-5 xyz}") << QStringLiteral("axyz");
    QTest::addRow("huge font number and code page")
        << QByteArray("{\\rtf1\\ansicpg99999999999{\\fonttbl{\\f-99999999999\\fcharset9999999999 "
                      "x;}}\\f-99999999999 \\'e9}")
        << QStringLiteral("é");
    // The length of 15 is given because the data holds a zero byte. The literal is split after
    // \x01 since the c that follows would be read as another hex digit. Both control bytes vanish,
    // but the tab stays.
    QTest::addRow("control bytes in the source") << QByteArray("{\\rtf1 a\0b\x01"
                                                               "c\td}",
                                                               15)
                                                 << QStringLiteral("abc\td");
    QTest::addRow("very long control word")
        << QByteArray("{\\rtf1 \\" + QByteArray(100000, 'a') + " x}") << QStringLiteral("x");
    // Depth must be counted exactly: y is back at document level and is kept, while z follows the
    // final brace and is not. A reader that called itself once per brace would risk running out of
    // stack.
    QTest::addRow("deep nesting") << QByteArray("{\\rtf1 " + QByteArray(100000, '{') + "x" +
                                                QByteArray(100000, '}') + "y}z")
                                  << QStringLiteral("xy");
    QTest::addRow("deep nesting with a left-out group inside")
        << QByteArray("{\\rtf1 " + QByteArray(5000, '{') + "{\\*\\x {{a}}}b" +
                      QByteArray(5000, '}') + "c}d")
        << QStringLiteral("bc");
    QTest::addRow("deep nesting never closed")
        << QByteArray("{\\rtf1 " + QByteArray(100000, '{') + "x\\u233?") << QStringLiteral("xé");
}

void TestRtfReader::garbledInputIsSafe() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(RtfToPlainText(rtf), expected);
}

// Random documents built from the bytes that matter to the reader: whatever
// comes out is never longer than the input and holds no unpaired surrogate.
void TestRtfReader::randomInputIsSafe() {
    static const QByteArray pieces[] = {
        "{",       "}",      "\\",    "\\'",       "\\u",    "\\uc",       "\\bin",     "\\*",
        "\\par",   "\\cell", "\\row", "\\fonttbl", "\\f",    "\\fcharset", "\\ansicpg", "\\v",
        "\\plain", "-",      "1",     "9",         "-32768", "55357",      "e9",        "a",
        " ",       "\r\n",   "\xE9",  "\\pict",    "\\tab",  "\\~",
    };
    QRandomGenerator random(20240301); // fixed start value: the same documents every run
    for (int round = 0; round < 3000; ++round) {
        // No delimiter follows the 1, so the first piece can become part of this control word: a 9
        // turns it into \rtf19.
        QByteArray rtf = "{\\rtf1";
        const int length = random.bounded(1, 300);
        for (int i = 0; i < length; ++i)
            rtf += pieces[random.bounded(int(std::size(pieces)))];
        const QString text = RtfToPlainText(rtf);
        // Compares UTF-16 units with input bytes. The document is the failure message, so a
        // failing case can be replayed.
        QVERIFY2(text.size() <= rtf.size(), rtf.constData());
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A high half directly followed by a low half is stepped over as a pair. Any other
            // surrogate, including a high half at the very end, reaches the check below and fails.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            QVERIFY2(!text.at(i).isSurrogate(), rtf.constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
