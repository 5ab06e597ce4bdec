// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editactions.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

// The edit list at sizes far beyond a normal folder: a million lines, and a
// line of a megabyte. Every action keeps one line per line and changes each
// line as it would a short list; the line rules and Rename's count check hold.
class TestEditFaults : public QObject {
    Q_OBJECT
private slots:
    void everyAction_data();
    void everyAction();
    void replaceKeepsTheLineCount_data();
    void replaceKeepsTheLineCount();
    void millionLinesSplitAndCount();
    void renameRefusesAMillionLinesForThreeFiles();

private:
};

namespace {

constexpr int kMillion = 1000000;

QString Line(int i) {
    return QStringLiteral("Photo_%1.jpg").arg(i, 7, 10, QChar(u'0'));
}

// A million lines, each line break chosen in turn from CR LF, LF and CR;
// made once, as the tests only read it.
const QString& MillionLines() {
    static const QString text = [] {
        static const QStringView breaks[] = {u"\r\n", u"\n", u"\r"};
        QString lines;
        lines.reserve(kMillion * 20);
        for (int i = 0; i < kMillion; ++i) {
            lines += Line(i);
            lines += breaks[i % 3];
        }
        return lines;
    }();
    return text;
}

// Short lines around one of a megabyte: "é" and an astral letter, so that
// positions that count code points show.
QString MegabyteLine() {
    return QString(1 << 19, u'é') + QStringLiteral("𝒜").repeated(1 << 18);
}

TEditActionOptions Options(TEditAction action) {
    TEditActionOptions options;
    options.action = action;
    options.replace.findText = "_";
    options.replace.replaceWith = "-";
    options.insert.text = "x";
    options.insert.position = TInsertPosition::AtChar;
    options.insert.atChar = 3;
    options.remove.mode = TDeleteMode::FromEnd;
    options.remove.count = 4;
    options.capitalize = TCapitalizeMode::FirstOfWord;
    options.numbering.padWidth = 7;
    options.numbering.position = TNumberingPosition::End;
    return options;
}

} // namespace

void TestEditFaults::everyAction_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("million");
    QTest::addColumn<QString>("first");  // the first line after the action
    QTest::addColumn<QString>("last");   // the last line (the million lines)
    QTest::addColumn<QString>("middle"); // the megabyte line
    const QString mb = MegabyteLine();
    // clang-format off
    QTest::newRow("replace, million")    << 0 << true << "Photo-0000000.jpg" << "Photo-0999999.jpg" << QString();
    QTest::newRow("insert, million")     << 1 << true << "Phxoto_0000000.jpg" << "Phxoto_0999999.jpg" << QString();
    QTest::newRow("delete, million")     << 2 << true << "Photo_0000000" << "Photo_0999999" << QString();
    QTest::newRow("capitalize, million") << 3 << true << "Photo_0000000.Jpg" << "Photo_0999999.Jpg" << QString();
    QTest::newRow("numbering, million")  << 4 << true << "Photo_0000000.jpg0000001. "
                                         << "Photo_0999999.jpg1000000. " << QString();
    QTest::newRow("replace, megabyte")    << 0 << false << "Photo-0000000.jpg" << QString() << mb;
    QTest::newRow("insert, megabyte")     << 1 << false << "Phxoto_0000000.jpg" << QString()
                                          << mb.first(2) + "x" + mb.sliced(2);
    QTest::newRow("delete, megabyte")     << 2 << false << "Photo_0000000" << QString()
                                          << mb.first(mb.size() - 8);
    // One word: its first letter raised, the rest (𝒜 has no lower case) kept.
    QTest::newRow("capitalize, megabyte") << 3 << false << "Photo_0000000.Jpg" << QString()
                                          << QStringLiteral("É") + mb.sliced(1);
    QTest::newRow("numbering, megabyte")  << 4 << false << "Photo_0000000.jpg0000001. " << QString()
                                          << mb + "0000002. ";
    // clang-format on
}

void TestEditFaults::everyAction() {
    QFETCH(int, action);
    QFETCH(bool, million);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, middle);
    const QString text =
        million ? MillionLines() : Line(0) + "\r\n" + MegabyteLine() + "\n" + Line(2) + "\r";
    const QString result = PerformEditAction(text, Options(TEditAction(action)));

    QVERIFY(result.endsWith(u"\r\n"));
    QCOMPARE(result.count(u'\n'), result.count(u'\r')); // every line ends in CR LF
    const QStringList lines = SplitTextLines(result);
    QCOMPARE(lines.size(), million ? kMillion : 3);
    QCOMPARE(lines.first(), first);
    if (million) {
        QCOMPARE(lines.last(), last);
        // Every line changed as the first one did.
        for (int i = 0; i < kMillion; i += 99991)
            QCOMPARE(lines[i], PerformEditAction(Line(i), Options(TEditAction(action)))
                                   .chopped(2)
                                   .replace(QStringLiteral("0000001. "),
                                            QStringLiteral("%1. ").arg(i + 1, 7, 10, QChar(u'0'))));
    } else {
        // No QCOMPARE: its failure message would print a megabyte.
        QVERIFY2(lines[1] == middle, qPrintable(QStringLiteral("%1 characters, %2 expected")
                                                    .arg(lines[1].size())
                                                    .arg(middle.size())));
    }
}

void TestEditFaults::replaceKeepsTheLineCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last line emptied, no final break") << "abc\r\nabc"
                                                       << "abc"
                                                       << "\r\n\r\n";
    QTest::newRow("only line emptied") << "abc"
                                       << "abc"
                                       << "\r\n";
    QTest::newRow("match between CR and LF") << "a\rX\nb"
                                             << "X"
                                             << "a\r\n\r\nb\r\n";
    QTest::newRow("ignoring case, last line emptied") << "x\nABC"
                                                      << "abc"
                                                      << "x\r\n\r\n";
}

// Deleting all of a line keeps the line, so that the edit list still lines up
// with the listing.
void TestEditFaults::replaceKeepsTheLineCount() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, expected);
    const QString result = ReplaceInText(text, {find, "ignored", true, true});
    QCOMPARE(result, expected);
    QCOMPARE(CountTextLines(result), CountTextLines(text));
}

void TestEditFaults::millionLinesSplitAndCount() {
    QCOMPARE(CountTextLines(MillionLines()), kMillion);
    const QStringList lines = SplitTextLines(MillionLines());
    QCOMPARE(lines.size(), kMillion);
    QCOMPARE(lines[kMillion / 2], Line(kMillion / 2));
    QCOMPARE(JoinTextLines(lines).size(), kMillion * (Line(0).size() + 2));
    // Empty lines in the middle count; a final break does not add one.
    const QString text = QStringLiteral("\r\n").repeated(kMillion);
    QCOMPARE(CountTextLines(text), kMillion);
    QCOMPARE(CountTextLines(text + "x"), kMillion + 1);
    QCOMPARE(CountTextLines(QString(kMillion, u'\r')), kMillion);
}

void TestEditFaults::renameRefusesAMillionLinesForThreeFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        fixture::MakeFile(dir.filePath(name), name);
    TWorkingSet set;
    TSelectOptions options;
    options.directory = dir.path();
    set.SelectFiles(options);
    try {
        set.Rename(MillionLines());
        QFAIL("no error raised");
    } catch (const NamorexError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral(
                     "Number of filenames (1000000) is not equal to the original number (3)"));
    }
    QCOMPARE(fixture::EntriesOf(dir.path()), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

QTEST_GUILESS_MAIN(TestEditFaults)
#include "tst_editfaults.moc"
