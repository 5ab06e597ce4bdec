// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editactions.h"
#include "editing/regexreplace.h"
#include "text/namorexerror.h"

#include <QTest>

namespace {

// Builds the expected text: each line is closed by \r\n, the last one too, whatever line breaks
// the input had. An empty list gives an empty text.
QString Lines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

const QString kGrin = QString::fromUcs4(U"\U0001F600"); // outside the BMP: two UTF-16 units
// This letter and the next constant are the two cases of one letter. Each takes two UTF-16 units,
// so case folding unit by unit would not pair them.
const QString kDeseretUpper =
    QString::fromUcs4(U"\U00010400"); // a letter with case, outside the BMP
const QString kDeseretLower = QString::fromUcs4(U"\U00010428");

} // namespace

// The replaces rows pin the text that comes out, the refuses rows the exact message of the error,
// and the last test the way through PerformEditAction.
class TestRegexReplace : public QObject {
    Q_OBJECT

private slots:
    void replaces_data();
    void replaces();
    void refuses_data();
    void refuses();
    void deleteTextThroughTheAction();
};

void TestRegexReplace::replaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("expected");

    // Groups
    QTest::newRow("groups reorder")
        << "Queen - Bicycle\nABBA - Waterloo"
        << "^(.*) - (.*)$"
        << "\\2 (\\1)" << false << Lines({"Bicycle (Queen)", "Waterloo (ABBA)"});
    // \d+ takes "12" as one match, so one pair of brackets appears and not one for each digit.
    QTest::newRow("\\0 is the whole match") << "IMG_12.jpg"
                                            << "\\d+"
                                            << "[\\0]" << false << Lines({"IMG_[12].jpg"});
    // The pattern has a group 1, so \1 is a valid reference even though the group is unset here. A
    // group that the pattern lacks is an error instead, see refuses_data.
    QTest::newRow("a group that takes no part is empty") << "a"
                                                         << "(x)?a"
                                                         << "[\\1]" << false << Lines({"[]"});
    QTest::newRow("\\\\ is one backslash, other escapes stay")
        << "a"
        << "a"
        << "\\\\1\\n\\" << false << Lines({"\\1\\n\\"});
    // The matches start at 0 and 2. A search that went on one character after each start would
    // also find one at 1.
    QTest::newRow("every match, no overlaps") << "aaaa"
                                              << "aa"
                                              << "b" << false << Lines({"bb"});
    // The second line keeps its date because ^ ties the match to the start of the line.
    QTest::newRow("strip a date") << "2024-05-01 Trip\nTrip 2024-05-02"
                                  << "^\\d{4}-\\d\\d-\\d\\d "
                                  << "" << false << Lines({"Trip", "Trip 2024-05-02"});
    // Case
    QTest::newRow("case matters unless ignored") << "img Img IMG"
                                                 << "img"
                                                 << "x" << false << Lines({"x Img IMG"});
    QTest::newRow("ignore case") << "img Img IMG"
                                 << "img"
                                 << "x" << true << Lines({"x x x"});
    // É and é differ outside ASCII, so folding A to Z alone would leave the first word.
    QTest::newRow("ignore case beyond ASCII")
        << QStringLiteral("ÉCOLE école") << QStringLiteral("école") << "x" << true
        << Lines({"x x"});
    // The upper and the lower letter are each replaced once, which gives two x and not one for
    // each of the four units.
    QTest::newRow("ignore case outside the BMP")
        << kDeseretUpper + kDeseretLower << kDeseretLower << "x" << true << Lines({"xx"});
    // Lines
    QTest::newRow("^ at each line's start") << "ab\r\nab\nab\rab"
                                            << "^a"
                                            << "X" << false << Lines({"Xb", "Xb", "Xb", "Xb"});
    // The $ has to hold before the line break as well as at the end of the text, which has no
    // break here.
    QTest::newRow("$ at each line's end") << "ab\nab"
                                          << "b$"
                                          << "X" << false << Lines({"aX", "aX"});
    // Over the whole text, \s+ would take the space, the break and the next space as one match and
    // join the lines. Searched line by line, it finds one space on each side.
    QTest::newRow("no match spans a line break") << "a \r\n b"
                                                 << "\\s+"
                                                 << "_" << false << Lines({"a_", "_b"});
    // Even with (?s), where the dot takes line breaks, .+ must stop at the end of its line.
    QTest::newRow("dot-all stays in its line") << "one\ntwo"
                                               << "(?s).+"
                                               << "[\\0]" << false << Lines({"[one]", "[two]"});
    QTest::newRow("a line break is never found") << "a\nb"
                                                 << "\\n|\\r"
                                                 << "X" << false << Lines({"a", "b"});
    // The break at the end closes the line b and adds no fourth line, so ^$ matches once, on the
    // empty line in the middle.
    QTest::newRow("empty middle lines keep their place")
        << "a\n\nb\n"
        << "^$"
        << "empty" << false << Lines({"a", "empty", "b"});
    // A lookbehind reads text before the match. If it could see the previous line with its \n, the
    // b would be replaced.
    QTest::newRow("lookbehind does not see the line before") << "a\nb"
                                                             << "(?<=a\\n)b"
                                                             << "X" << false << Lines({"a", "b"});
    // A text without lines has nothing to match in, although x* matches an empty line. Without
    // this rule an empty list would turn into a list of one line.
    QTest::newRow("empty list stays empty") << ""
                                            << "x*"
                                            << "-" << false << QString();
    // An empty pattern would match between all characters, as x* does in the rows below, so it
    // needs a rule of its own.
    QTest::newRow("empty pattern matches nothing") << "abc"
                                                   << ""
                                                   << "-" << false << Lines({"abc"});
    // Empty matches as Perl's s///g (perl -e '$_="baaac"; s/a*/-/g' gives -b--c-)
    QTest::newRow("empty matches between characters") << "abc"
                                                      << "x*"
                                                      << "-" << false << Lines({"-a-b-c-"});
    // Traced: an empty match before b, then "aaa", then an empty match right after it and before
    // c, and one at the end. Each gives a dash, hence -b--c-.
    QTest::newRow("empty match after a non-empty one") << "baaac"
                                                       << "a*"
                                                       << "-" << false << Lines({"-b--c-"});
    // At a the first branch wins. After it the empty branch matches before b, before c and at the
    // end, and the search steps over b and c, which are copied.
    QTest::newRow("alternation with an empty branch") << "abc"
                                                      << "a|"
                                                      << "<\\0>" << false << Lines({"<a><>b<>c<>"});
    // The boundaries lie at 0, 2, 3 and 5. The matches have no length, so both words and the space
    // between them stay.
    QTest::newRow("word boundaries") << "ab cd"
                                     << "\\b"
                                     << "|" << false << Lines({"|ab| |cd|"});
    // An empty line still has one position where x* can match, so it becomes a single dash.
    QTest::newRow("empty line gets one empty match") << "a\n\nb"
                                                     << "x*"
                                                     << "-" << false << Lines({"-a-", "-", "-b-"});
    // Surrogate pairs are one character each
    QTest::newRow("dot takes a whole pair") << "a" + kGrin + "b"
                                            << "."
                                            << "<\\0>" << false << Lines({"<a><" + kGrin + "><b>"});
    // Four dashes for three characters. After an empty match the search has to step over both
    // units of the pair, or a dash would split it.
    QTest::newRow("empty matches never cut a pair")
        << "a" + kGrin + "b"
        << "x*"
        << "-" << false << Lines({"-a-" + kGrin + "-b-"});
    // Perl's forms of a reference, as `perl -pe 's/.../.../g'` gives them
    QTest::newRow("$1 and ${1}") << "P1 P22"
                                 << "P(\\d+)"
                                 << "<$1|${1}>" << false << Lines({"<1|1> <22|22>"});
    QTest::newRow("$0 is the whole match") << "IMG_12.jpg"
                                           << "\\d+"
                                           << "[$0]" << false << Lines({"IMG_[12].jpg"});
    // Read from left to right: $$ gives a dollar and $1 gives 5. In the second half $$ again gives
    // a dollar, which leaves 1 as plain text.
    QTest::newRow("$$ is one dollar") << "price 5"
                                      << "(\\d)"
                                      << "$$$1 $$1" << false << Lines({"price $5 $1"});
    QTest::newRow("${name}") << "2024-05-01"
                             << "(?<y>\\d+)-(?<m>\\d+)-(?<d>\\d+)"
                             << "${d}.${m}.${y}" << false << Lines({"01.05.2024"});
    // A name does not take the group out of the numbering: x is group 1 and (b) group 2, so $2$1\2
    // gives b, a, b.
    QTest::newRow("named groups count by number too") << "ab"
                                                      << "(?<x>a)(b)"
                                                      << "$2$1\\2" << false << Lines({"bab"});
    // $11 is group 11, the k. Braces end the number, so ${1}1 is group 1 followed by a 1. The
    // backslash form takes one digit, so \11 also gives a1.
    QTest::newRow("$ takes every digit") << "abcdefghijk"
                                         << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)"
                                         << "$11-${1}1-\\11" << false << Lines({"k-a1-a1"});
    // (?J) allows the same name twice. On the b the first group w is unset, so the lookup has to
    // go on to the second one instead of giving an empty text.
    QTest::newRow("a name given twice: the group that took part")
        << "a b"
        << "(?J)(?<w>a)|(?<w>b)"
        << "[${w}]" << false << Lines({"[a] [b]"});
    // None of these forms is a reference, so they are copied and raise no error.
    QTest::newRow("a dollar before anything else stays")
        << "a"
        << "a"
        << "$x ${ ${} $" << false << Lines({"$x ${ ${} $"});
    // Group 1 exists, but without the closing brace this is plain text.
    QTest::newRow("an unclosed ${ stays") << "a"
                                          << "(a)"
                                          << "${1" << false << Lines({"${1"});
    // The dot has to capture both units of the pair, or the swap would tear them apart.
    QTest::newRow("a pair in a group") << kGrin + "1"
                                       << "(.)(\\d)"
                                       << "\\2\\1" << false << Lines({"1" + kGrin});
    // A lone surrogate makes the line invalid UTF-16. Its a is left alone, while the next line is
    // still replaced, so one bad name does not stop the rest.
    QTest::newRow("a line with a lone surrogate is left as it is")
        << "a" + QString(QChar(0xD800)) + "\nab"
        << "a"
        << "X" << false << Lines({"a" + QString(QChar(0xD800)), "Xb"});
    // \w has to take é as a letter. With ASCII classes "été" would give a w for the t alone.
    QTest::newRow("Unicode classes") << QStringLiteral("été 5") << "\\w+"
                                     << "w" << false << Lines({"w w"});
}

// Compares the whole text, so the line ends are checked along with the words.
void TestRegexReplace::replaces() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceRegexInLines(text, pattern, with, ignoreCase), expected);
}

// The messages are compared in full. They repeat a reference as it was written, whether \2, $2 or
// ${12}, so that the user can find it.
void TestRegexReplace::refuses_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("message");
    // Positions count from 1. The pattern has four characters and the bracket is missing after the
    // last, hence 5.
    QTest::newRow("unclosed group")
        << "(abc"
        << ""
        << "Invalid regular expression: missing closing parenthesis at character 5";
    QTest::newRow("nothing to repeat")
        << "a|*"
        << ""
        << "Invalid regular expression: quantifier does not follow a repeatable "
           "item at character 3";
    // The pattern has three characters but four UTF-16 units. The end is reported as 4; counted in
    // units it would be 5.
    QTest::newRow("characters, not UTF-16 units, are counted")
        << kGrin + QStringLiteral("é[") << ""
        << "Invalid regular expression: missing terminating ] for character class at character 4";
    QTest::newRow("a group the pattern lacks")
        << "(a)"
        << "\\2"
        << "The replacement uses \\2, a group the expression does not have";
    QTest::newRow("$N the pattern lacks")
        << "(a)"
        << "$2"
        << "The replacement uses $2, a group the expression does not have";
    QTest::newRow("${N} the pattern lacks")
        << "(a)"
        << "x${12}"
        << "The replacement uses ${12}, a group the expression does not have";
    // The message gives the name that was asked for, not the name year, which the pattern has.
    QTest::newRow("a name the pattern lacks")
        << "(?<year>a)"
        << "${month}"
        << "The replacement uses ${month}, a group the expression does not have";
    // Without groups $1 is still read as a reference and refused, not copied as plain text.
    QTest::newRow("$1 without groups")
        << "a"
        << "$1"
        << "The replacement uses $1, a group the expression does not have";
    // 99999999999 does not fit in 32 bits. It must neither wrap round to a valid group nor lose
    // digits in the message.
    QTest::newRow("a number too large for any group")
        << "(a)"
        << "$99999999999"
        << "The replacement uses $99999999999, a group the "
           "expression does not have";
    QTest::newRow("a line break in the replacement")
        << "a"
        << "x\ny"
        << "The replacement holds a line break, which would change the number of lines";
    // U+2028 also ends a line in Unicode, so looking for \r and \n alone is not enough.
    QTest::newRow("a line separator in the replacement")
        << "a" << QStringLiteral("x\u2028y")
        << "The replacement holds a line break, which would change the number of lines";
    // U+FDD0 is a Unicode noncharacter. It is refused with the same message as a real line break.
    QTest::newRow("a frame mark of the list in the replacement")
        << "a" << QStringLiteral("x\uFDD0y")
        << "The replacement holds a line break, which would change the number of lines";
}

void TestRegexReplace::refuses() {
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(QString, message);
    try {
        // The text holds an a, so the valid patterns among the rows do find a match in it.
        ReplaceRegexInLines(QStringLiteral("abc\r\n"), pattern, with, false);
        // Reached when nothing was thrown. Without it a row whose error is gone would pass
        // unnoticed.
        QFAIL("no error");
    } catch (const NamorexError& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestRegexReplace::deleteTextThroughTheAction() {
    // "Delete text" deletes each match, whatever "Replace with" holds (even a line break).
    TEditActionOptions options;
    options.action = TEditAction::Replace;
    options.replace.findText = QStringLiteral("(\\d+)");
    // This replacement would be refused as a line break if it were used, so the test also shows
    // that it is not even checked.
    options.replace.replaceWith = QStringLiteral("\\1\n");
    options.replace.deleteText = true;
    options.replace.regularExpression = true;
    // "1" and "22" go, and the lines come back closed by \r\n.
    QCOMPARE(PerformEditAction(QStringLiteral("a1b22\nc"), options), Lines({"ab", "c"}));
    // Without the tick the find text is plain text.
    options.replace.regularExpression = false;
    // As plain text "b." is found once and ab2 remains. As an expression it would also take "b2"
    // and leave just the a.
    options.replace.findText = QStringLiteral("b.");
    QCOMPARE(PerformEditAction(QStringLiteral("ab.b2"), options), Lines({"ab2"}));
}

QTEST_GUILESS_MAIN(TestRegexReplace)
#include "tst_regexreplace.moc"
