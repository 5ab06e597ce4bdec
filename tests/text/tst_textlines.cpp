// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/casing.h"
#include "text/linewalker.h"
#include "text/names.h"
#include "text/textlines.h"

#include <QtTest>

// Checks the text helpers for splitting and joining lines, building text, taking file names apart
// and changing case. The tables feed the slots of the same name, and several slots also compare
// helpers with each other: counting with splitting, splitting with joining, and stem plus
// extension with the whole name. Lines may end in CR, LF or CR LF when read, while joining writes
// CR LF unless told otherwise.
class TestTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void splitsLines_data();
    void splitsLines();
    void writerGrowsPastItsEstimate();
    void joinsWithCrLf();
    void extensionHelpers_data();
    void extensionHelpers();
    void caseConversion_data();
    void caseConversion();
    void asciiRule();
};

void TestTextHelpers::splitsLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // No text means no lines at all, unlike a lone break, which ends one empty line.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line without break") << "a" << QStringList{"a"};
    QTest::newRow("final break not counted") << "a\r\n" << QStringList{"a"};
    QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("lf") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("cr") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("mixed") << "a\rb\nc\r\nd" << QStringList{"a", "b", "c", "d"};
    // Only CR followed by LF is a single break. In the reverse order each ends a line, which
    // leaves an empty one between them.
    QTest::newRow("lf cr is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("empty middle line") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("only a break") << "\r\n" << QStringList{""};
    QTest::newRow("two final breaks") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("lone cr") << "\r" << QStringList{""};
    QTest::newRow("cr lf then lone cr") << "\r\n\r" << QStringList{"", ""};
    QTest::newRow("final cr after a long line") << "abcdefgh\r" << QStringList{"abcdefgh"};
    // The text is scanned four characters at a time: a break at every place
    // in such a group, and CR LF split between two groups.
    for (int at = 0; at < 9; ++at) {
        // With `at` 3 the CR is the last character of the first group (index 3) and the LF the
        // first of the second (index 4); `at` 7 splits the pair in the same way one group later.
        const QString before(at, u'x');
        QTest::addRow("cr lf after %d characters", at)
            << before + "\r\nyyyyyyy" << QStringList{before, "yyyyyyy"};
        QTest::addRow("lone cr after %d characters", at) << before + "\rzzzzzzzz\n"
                                                         << QStringList{before, "zzzzzzzz"};
    }
    // Other control characters and units above 0x8000 are no line breaks.
    const QString controls = QStringView(u"a\tb\0c\x0b\x0c\x0e\x01d", 10).toString();
    // A zero, a vertical tab or a form feed inside the text must neither end it nor split it.
    QTest::newRow("control characters") << controls << QStringList{controls};
    // 0x800d differs from CR (0x000d) only in its top bit, so a scan that ignores that bit would
    // find a break that is not there.
    QTest::newRow("high units") << QString::fromUtf16(u"\xffff\x8000\xe000\x800d\r\n\xd83d\xde00")
                                << QStringList{QString::fromUtf16(u"\xffff\x8000\xe000\x800d"),
                                               QString::fromUtf16(u"\xd83d\xde00")};
}

void TestTextHelpers::splitsLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitTextLines(text), lines);
    // The count has to follow the same rules as the split, including the final break that adds no
    // line.
    QCOMPARE(CountTextLines(text), lines.size());
}

void TestTextHelpers::writerGrowsPastItsEstimate() {
    // An estimate that proves short makes the buffer grow; nothing is lost.
    TTextWriter out(3);
    QString expected;
    for (int i = 0; i < 1000; ++i) {
        const QString piece = QString::number(i);
        out.Append(QStringView(piece));
        // Uses the Latin-1 overload, so both kinds of append have to cope with a full buffer.
        out.Append(QLatin1StringView("-"));
        out.EndLine();
        expected += piece + "-\r\n";
    }
    // The numbers 0 to 999 have 2,890 digits, and each round adds a dash and CR LF, so 5,890
    // characters are expected from an estimate of 3. The size is read before Take, which empties
    // the writer.
    QCOMPARE(out.size(), expected.size());
    QCOMPARE(out.Take(), expected);
    QCOMPARE(out.Take(), QString());
}

// Every line gets a break after it, the last one too, and an empty list gives an empty text. Since
// splitting does not count a final break, the trip back neither adds nor loses a line.
void TestTextHelpers::joinsWithCrLf() {
    QCOMPARE(JoinTextLines({}), QString());
    QCOMPARE(JoinTextLines({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
    QCOMPARE(JoinTextLines({"a", "b"}, u"\n"), QStringLiteral("a\nb\n"));
    // Joining and splitting give the lines back.
    const QStringList lines{"x.jpg", "", "y"};
    QCOMPARE(SplitTextLines(JoinTextLines(lines)), lines);
}

void TestTextHelpers::extensionHelpers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "img001.jpg"
                           << "img001"
                           << ".jpg";
    QTest::newRow("two dots") << "a.b.txt"
                              << "a.b"
                              << ".txt";
    QTest::newRow("no dot") << "readme"
                            << "readme"
                            << "";
    // The extension starts at the last dot and includes it, so a name whose only dot comes first
    // is all extension and has no stem.
    QTest::newRow("dot file") << ".profile"
                              << ""
                              << ".profile";
    QTest::newRow("trailing dot") << "name."
                                  << "name"
                                  << ".";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("non-ascii") << QStringLiteral("Café.mp3") << QStringLiteral("Café") << ".mp3";
}

void TestTextHelpers::extensionHelpers() {
    QFETCH(QString, name);
    QFETCH(QString, stem);
    QFETCH(QString, extension);
    QCOMPARE(RemoveExtension(name), stem);
    QCOMPARE(StemOf(name).toString(), stem);
    QCOMPARE(ExtensionOf(name), extension);
    // Holds because the dot stays with the extension: "a.b" and ".txt" give "a.b.txt" again, and
    // "name" and "." give "name.".
    QCOMPARE(RemoveExtension(name) + ExtensionOf(name), name);
}

void TestTextHelpers::caseConversion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("ascii") << "Hello World 42"
                           << "HELLO WORLD 42"
                           << "hello world 42";
    QTest::newRow("latin") << QStringLiteral("élan ÉCOLE") << QStringLiteral("ÉLAN ÉCOLE")
                           << QStringLiteral("élan école");
    // One code point to one: sharp s keeps its length.
    QTest::newRow("sharp s") << QStringLiteral("straße") << QStringLiteral("STRAßE")
                             << QStringLiteral("straße");
    // Both small sigmas become the same capital, but lower-casing the original text keeps the
    // final "ς" and does not look at its place in the word.
    QTest::newRow("greek") << QStringLiteral("Σίσυφος") << QStringLiteral("ΣΊΣΥΦΟΣ")
                           << QStringLiteral("σίσυφος");
    // Outside the basic plane: Deseret letters have simple case pairs.
    QTest::newRow("surrogates") << QString::fromUcs4(U"\U00010428x\U0001F600")
                                << QString::fromUcs4(U"\U00010400X\U0001F600")
                                << QString::fromUcs4(U"\U00010428x\U0001F600");
}

void TestTextHelpers::caseConversion() {
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(UpperCase(text), upper);
    QCOMPARE(LowerCase(text), lower);
    // Sizes are in UTF-16 units. The Deseret capital takes two, as its small letter does, so that
    // row stays at 5.
    QCOMPARE(UpperCase(text).size(), text.size());
}

// The rule covers "a" to "z" only, so "é" is neither raised nor seen as a small letter, even
// though it has a capital.
void TestTextHelpers::asciiRule() {
    QCOMPARE(AsciiUpper(U'a'), U'A');
    QCOMPARE(AsciiUpper(U'z'), U'Z');
    QCOMPARE(AsciiUpper(U'é'), U'é');
    QCOMPARE(AsciiUpper(U'1'), U'1');
    QVERIFY(IsAsciiLower(U'q'));
    QVERIFY(!IsAsciiLower(U'Q'));
    QVERIFY(!IsAsciiLower(U'é'));
}

// These helpers need no window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_textlines.moc"
