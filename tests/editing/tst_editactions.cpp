// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editactions.h"

#include <QTest>

// The tables below have columns of these enums, which Qt Test stores through Qt's metatype system.
// The macro has to stand outside any namespace and before the first addColumn or QFETCH that uses
// the type.
Q_DECLARE_METATYPE(TInsertPosition)
Q_DECLARE_METATYPE(TDeleteMode)
Q_DECLARE_METATYPE(TCapitalizeMode)
Q_DECLARE_METATYPE(TEditAction)

namespace {

// The text the edit list gets back: every line followed by CR LF.
QString Lines(const QStringList& lines) {
    // An empty list gives an empty text, but a list of one empty string gives a single CR LF. The
    // tests rely on this difference between no lines and one empty line.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Its halves are kGrin[0], the high surrogate, and kGrin[1], the low one. The tests expect
// positions and counts to take the pair as one character.
const QString kGrin = QString::fromUcs4(U"\U0001F600"); // outside the BMP: two UTF-16 units

} // namespace

// Checks the edit actions on the text of a whole list, first each function by itself, then through
// PerformEditAction. Input lines may end in CR, LF or CR LF, and results come back in the form
// Lines builds. CapitalizeWords is the exception: it leaves line breaks as they are.
class TestEditActions : public QObject {
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
    void insert_data();
    void insert();
    void remove_data();
    void remove();
    void capitalize_data();
    void capitalize();
    void capitalizeWords_data();
    void capitalizeWords();
    void numberLines();
    void emptyListStaysEmpty_data();
    void emptyListStaysEmpty();
    void performDispatchesByPage_data();
    void performDispatchesByPage();
};

void TestEditActions::replace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("deleteText");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("expected");

    QTest::newRow("underscore to space") << "a_b_c\nd_e"
                                         << "_"
                                         << " " << false << false << Lines({"a b c", "d e"});
    // The match takes the first two letters and the search goes on at the third, which is too
    // short for another match: "b" and the "a" left over.
    QTest::newRow("no overlaps") << "aaa"
                                 << "aa"
                                 << "b" << false << false << Lines({"ba"});
    QTest::newRow("resumes after match") << "aaaa"
                                         << "aa"
                                         << "b" << false << false << Lines({"bb"});
    // Each "a" becomes "aa" once. A search that went back into the inserted text would find "a"
    // there again without end.
    QTest::newRow("inserted text not searched again") << "aXa"
                                                      << "a"
                                                      << "aa" << false << false << Lines({"aaXaa"});
    QTest::newRow("ignore case matches every form")
        << "IMG img Img iMG"
        << "IMG"
        << "pic" << false << true << Lines({"pic pic pic pic"});
    // Here the find text is in lower case and the match in upper case, so neither side may be
    // compared as it stands.
    QTest::newRow("ignore case with lower-case find") << "IMG_1 img_2"
                                                      << "img_"
                                                      << "" << false << true << Lines({"1 2"});
    QTest::newRow("case sensitive") << "IMG img Img"
                                    << "img"
                                    << "pic" << false << false << Lines({"IMG pic Img"});
    // Ignoring case affects only the comparison: the text around a match must come from the
    // original, not from a copy with its case changed.
    QTest::newRow("ignore case keeps unmatched text as it was")
        << "Foo_BAR_baz"
        << "_"
        << "-" << false << true << Lines({"Foo-BAR-baz"});
    // With deleteText set, "zzz" must not appear, although it is still passed along.
    QTest::newRow("delete text ignores the replacement")
        << "a-b-c"
        << "-"
        << "zzz" << true << false << Lines({"abc"});
    QTest::newRow("replacement may be empty") << "a-b"
                                              << "-"
                                              << "" << false << false << Lines({"ab"});
    // An empty find text matches nowhere, rather than between all characters, so no "x" appears.
    // The CR LF between c and d is one break, not two.
    QTest::newRow("empty find re-splits only")
        << "a\rb\nc\r\nd"
        << ""
        << "x" << false << true << Lines({"a", "b", "c", "d"});
    QTest::newRow("no match re-splits") << "a\nb"
                                        << "q"
                                        << "x" << false << true << Lines({"a", "b"});
    // The final CR LF ends the fourth line and does not start an empty fifth one.
    QTest::newRow("every line break kind")
        << "a_1\rb_2\nc_3\r\nd_4\r\n"
        << "_"
        << "" << false << false << Lines({"a1", "b2", "c3", "d4"});
    // Case is ignored character by character: full Unicode case folding would turn ß into "ss" and
    // match it here. Only the SS of the second word is found.
    QTest::newRow("sharp s is not SS") << "Straße STRASSE"
                                       << "ss"
                                       << "#" << false << true << Lines({"Straße STRA#E"});
    // The replacement goes in as typed and does not take on the case of the text around it.
    QTest::newRow("sharp s matches itself ignoring case")
        << "STRAßE"
        << "ß"
        << "ss" << false << true << Lines({"STRAssE"});
    QTest::newRow("accented letters ignoring case") << "ÉCOLE école"
                                                    << "école"
                                                    << "x" << false << true << Lines({"x x"});
    QTest::newRow("character outside the BMP")
        << "a" + kGrin + "b" + kGrin << kGrin << "-" << false << true << Lines({"a-b-"});
    // kGrin[1] is the second unit of the pair in the text. Replacing it would leave the first half
    // alone, which is not valid UTF-16.
    QTest::newRow("half a surrogate pair never matches")
        << "a" + kGrin << QString(kGrin[1]) << "x" << false << false << Lines({"a" + kGrin});
    // The expected text is empty, not Lines({""}): no line may appear where there was none.
    QTest::newRow("empty list") << ""
                                << "a"
                                << "b" << false << true << "";
    // A find text or replacement with a line break: the lines are split again.
    QTest::newRow("finding the CR of CR LF") << "a\r\nb"
                                             << "\r"
                                             << "" << false << false << Lines({"a", "b"});
    // The search runs over text whose lines already end in CR LF, the last one too: "a\r\nb\r\n"
    // becomes "a\rxb\rx". Splitting that at each CR gives three lines, the last one just the "x"
    // put in for the final LF.
    QTest::newRow("finding the LF of CR LF") << "a\r\nb"
                                             << "\n"
                                             << "x" << false << true << Lines({"a", "xb", "x"});
}

void TestEditActions::replace() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(bool, deleteText);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, expected);

    // The values go in by position. Two strings and two bools stand side by side, so swapping
    // either pair would still compile.
    const TReplaceOptions options{find, with, deleteText, ignoreCase};
    QCOMPARE(ReplaceInText(text, options), expected);
}

void TestEditActions::insert_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<TInsertPosition>("position");
    QTest::addColumn<int>("atChar");
    QTest::addColumn<QString>("expected");

    const auto start = TInsertPosition::AtStart;
    const auto end = TInsertPosition::AtEnd;
    const auto at = TInsertPosition::AtChar;
    // The 5 lies beyond these lines and must have no effect, as atChar counts only with AtChar.
    QTest::newRow("start") << "abc\ndef"
                           << ">" << start << 5 << Lines({">abc", ">def"});
    QTest::newRow("end") << "abc\ndef"
                         << "<<" << end << 5 << Lines({"abc<<", "def<<"});
    // Positions start at 1 and name the character that the text goes in front of.
    QTest::newRow("char 1 is the start") << "abcdef"
                                         << "-" << at << 1 << Lines({"-abcdef"});
    QTest::newRow("char 3") << "abcdef"
                            << "-" << at << 3 << Lines({"ab-cdef"});
    QTest::newRow("char 6") << "abcdef"
                            << "-" << at << 6 << Lines({"abcde-f"});
    // One past the last character is the end of the line.
    QTest::newRow("char 7 appends") << "abcdef"
                                    << "-" << at << 7 << Lines({"abcdef-"});
    // A position further out also means the end: the line is not padded with spaces to reach it.
    QTest::newRow("char 10 appends") << "abcdef"
                                     << "-" << at << 10 << Lines({"abcdef-"});
    // The position is applied to each line by itself. "ab" and the empty line are shorter than 3
    // characters, so they get the text at their end.
    QTest::newRow("lines of different lengths")
        << "abcdef\nab\n\nabc"
        << "-" << at << 3 << Lines({"ab-cdef", "ab-", "-", "ab-c"});
    // é is character 1, the pair is 2 and x is 3. Counted in UTF-16 units, position 3 would fall
    // between the halves of the pair.
    QTest::newRow("counts characters, not units")
        << "é" + kGrin + "xyz"
        << "-" << at << 3 << Lines({"é" + kGrin + "-xyz"});
    QTest::newRow("never between the halves of a pair")
        << kGrin + kGrin << "-" << at << 2 << Lines({kGrin + "-" + kGrin});
    // The line is two characters but four units long, so position 3 is its end.
    QTest::newRow("after the last of several pairs")
        << kGrin + kGrin << "-" << at << 3 << Lines({kGrin + kGrin + "-"});
    // The last LF ends an empty fifth line, which gets the text like the others.
    QTest::newRow("every line break kind")
        << "a\rb\nc\r\nd\n\n"
        << ">" << start << 1 << Lines({">a", ">b", ">c", ">d", ">"});
    QTest::newRow("empty insert text re-splits") << "a\rb"
                                                 << "" << start << 1 << Lines({"a", "b"});
}

void TestEditActions::insert() {
    QFETCH(QString, text);
    QFETCH(QString, insert);
    QFETCH(TInsertPosition, position);
    QFETCH(int, atChar);
    QFETCH(QString, expected);

    QCOMPARE(InsertInLines(text, TInsertOptions{insert, position, atChar}), expected);
}

void TestEditActions::remove_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<TDeleteMode>("mode");
    QTest::addColumn<int>("fromChar");
    QTest::addColumn<QString>("expected");

    const auto start = TDeleteMode::FromStart;
    const auto end = TDeleteMode::FromEnd;
    const auto at = TDeleteMode::FromChar;
    // Lines with no more characters than the count become empty but stay in the list, so the
    // number of lines does not change.
    QTest::newRow("from start") << "abcd\nabc\nab\na\n"
                                << 2 << start << 1 << Lines({"cd", "c", "", ""});
    QTest::newRow("from end") << "abcd\nabc\nab\na" << 2 << end << 1 << Lines({"ab", "a", "", ""});
    // Position 5 is just past the end, so there is nothing to delete.
    QTest::newRow("from char 5 of a 4-char line") << "abcd" << 2 << at << 5 << Lines({"abcd"});
    // Only one of the two characters asked for is there, and the deletion does not run on into the
    // line break.
    QTest::newRow("from char 4 stops at the line end") << "abcd" << 2 << at << 4 << Lines({"abc"});
    QTest::newRow("from char 2") << "abcdef" << 2 << at << 2 << Lines({"adef"});
    QTest::newRow("from char 1 whole line") << "abc" << 10 << at << 1 << Lines({""});
    // From character 3, "abcdef" loses c and d, "abcd" its last two and "abc" its last one, while
    // "ab" and the empty line are too short to change.
    QTest::newRow("from char, mixed lines")
        << "abcdef\nabcd\nab\n\nabc" << 2 << at << 3 << Lines({"abef", "ab", "ab", "", "ab"});
    QTest::newRow("pair from start") << kGrin + "bc" << 1 << start << 1 << Lines({"bc"});
    // The pair and the b are the two characters removed. Counting units would remove only the
    // pair.
    QTest::newRow("pair from end") << "ab" + kGrin << 2 << end << 1 << Lines({"a"});
    QTest::newRow("pair from char") << "a" + kGrin + "b" << 1 << at << 2 << Lines({"ab"});
    // The pair is character 1, so character 2 is the a. Counting units would delete the second
    // half of the pair instead.
    QTest::newRow("pair counted as one before the start")
        << kGrin + "abc" << 1 << at << 2 << Lines({kGrin + "bc"});
    QTest::newRow("line of one pair from end") << kGrin << 1 << end << 1 << Lines({""});
    QTest::newRow("non-ASCII letters are one character each")
        << "ßéx\nxßé" << 2 << end << 1 << Lines({"ß", "x"});
    QTest::newRow("every line break kind")
        << "ab\rcd\nef\r\ngh" << 1 << start << 1 << Lines({"b", "d", "f", "h"});
}

void TestEditActions::remove() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(TDeleteMode, mode);
    QFETCH(int, fromChar);
    QFETCH(QString, expected);

    QCOMPARE(DeleteFromLines(text, TDeleteOptions{count, mode, fromChar}), expected);
}

void TestEditActions::capitalize_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TCapitalizeMode>("mode");
    QTest::addColumn<QString>("expected");

    // These two letters take two UTF-16 units each and do have case, so converting one QChar at a
    // time would leave them unchanged.
    const QString deseretUpper = QString::fromUcs4(U"\U00010400"); // has a lower-case form
    const QString deseretLower = QString::fromUcs4(U"\U00010428");
    const auto upper = TCapitalizeMode::Upper;
    const auto lower = TCapitalizeMode::Lower;
    const auto lines = TCapitalizeMode::FirstOfLine;
    const auto words = TCapitalizeMode::FirstOfWord;

    QTest::newRow("upper") << "Hello World\nélan" << upper << Lines({"HELLO WORLD", "ÉLAN"});
    // Each character maps to one character. QString::toUpper would give "STRASSE" here.
    QTest::newRow("upper keeps sharp s") << "straße" << upper << Lines({"STRAßE"});
    QTest::newRow("upper outside the BMP")
        << "a" + deseretLower + kGrin << upper << Lines({"A" + deseretUpper + kGrin});
    QTest::newRow("lower") << "HELLO World\nÀB" << lower << Lines({"hello world", "àb"});
    QTest::newRow("lower outside the BMP")
        << deseretUpper + "X" << lower << Lines({deseretLower + "x"});
    QTest::newRow("lines: non-ASCII first letter raised")
        << QStringLiteral("élan vital\nїжак\nσίσυφος") << lines
        << Lines({QStringLiteral("Élan vital"), QStringLiteral("Їжак"), QStringLiteral("Σίσυφος")});
    QTest::newRow("lines: non-ASCII capital stays, rest lowered")
        << "ÉLAN VITAL" << lines << Lines({"Élan vital"});
    // The letter dž has three forms: small, capital and a title form with only its first part
    // large. The first letter must take the title form, even when it was a full capital.
    QTest::newRow("lines: titlecase where Unicode has one")
        << QStringLiteral("ǆungla\nǄUNGLA\nǳ") << lines
        << Lines({QStringLiteral("ǅungla"), QStringLiteral("ǅungla"), QStringLiteral("ǲ")});
    // The first character is the one raised, letter or not. A mark or an apostrophe has no
    // capital, and the letter behind it is not raised in its place.
    QTest::newRow("lines: a mark or apostrophe first stays")
        << QStringLiteral("\u0301ABC\n'ABC") << lines
        << Lines({QStringLiteral("\u0301abc"), "'abc"});
    QTest::newRow("lines: rest lowered") << "HELLO World" << lines << Lines({"Hello world"});
    QTest::newRow("lines: empty middle line") << "abc\n\nDEF\r\n"
                                              << lines << Lines({"Abc", "", "Def"});
    // A digit uses up the first place as well, whereas the words mode raises the first letter
    // after leading digits.
    QTest::newRow("lines: digit first") << "1ABC" << lines << Lines({"1abc"});
    QTest::newRow("lines: pair first raised")
        << deseretUpper + "BC\n" + deseretLower + "bc" << lines
        << Lines({deseretUpper + "bc", deseretUpper + "bc"});
    QTest::newRow("words") << "don't stop\n3d-model x2" << words
                           << Lines({"Don't Stop", "3D-Model X2"});
    QTest::newRow("words: line break starts a word")
        << "a\rb\nc" << words << Lines({"A", "B", "C"});
    QTest::newRow("every line break kind, upper")
        << "a\rb\nc\r\nd" << upper << Lines({"A", "B", "C", "D"});
}

void TestEditActions::capitalize() {
    QFETCH(QString, text);
    QFETCH(TCapitalizeMode, mode);
    QFETCH(QString, expected);

    QCOMPARE(CapitalizeText(text, mode), expected);
}

// The expected texts do not go through Lines, since this function does not split or end lines.
void TestEditActions::capitalizeWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    // Were the apostrophe the end of a word, the result would be "Don'T".
    QTest::newRow("apostrophe keeps the word") << "don't stop"
                                               << "Don't Stop";
    QTest::newRow("digits and punctuation start words") << "3d-model x2"
                                                        << "3D-Model X2";
    QTest::newRow("apostrophe at the start") << "o'neil"
                                             << "O'neil";
    // At the start of a word an apostrophe does not count as its first letter, so the t is raised,
    // unlike in the first-of-line mode.
    QTest::newRow("leading apostrophe") << "'tis"
                                        << "'Tis";
    QTest::newRow("upper-case input lowered first") << "HELLO_WORLD"
                                                    << "Hello_World";
    // A letter test limited to ASCII would end the word at ï and give "NaïVe".
    QTest::newRow("letters beyond ASCII stay in their word")
        << QStringLiteral("naïve fußball ÉMILE ZOLA") << QStringLiteral("Naïve Fußball Émile Zola");
    // The combining mark after the i belongs to the word, so the v that follows stays small.
    QTest::newRow("decomposed letters stay in their word")
        << QStringLiteral("nai\u0308ve e\u0301mile") << QStringLiteral("Nai\u0308ve E\u0301mile");
    // Lowering looks at one letter at a time: the capital sigma at the end of the last word
    // becomes σ, not the final form ς. The ς already in the second word is kept.
    QTest::newRow("cyrillic and greek")
        << QStringLiteral("ЇЖАК Σίσυφος ΟΔΥΣΣΕΑΣ") << QStringLiteral("Їжак Σίσυφος Οδυσσεασ");
    QTest::newRow("titlecase where Unicode has one")
        << QStringLiteral("ǆungla ǄUNGLA ǉubav ǳ") << QStringLiteral("ǅungla ǅungla ǈubav ǲ");
    // Georgian has capitals, but Unicode's title mapping leaves its small letters as they are.
    // Using the upper-case form would put a capital in front.
    QTest::newRow("Georgian has no title case")
        << QStringLiteral("ქართული ᲥᲐᲠᲗᲣᲚᲘ")
        << QStringLiteral("ქართული ქართული");
    // Leading digits leave the capital to the first letter after them, as in "1St". Once a word
    // has had a letter, digits do not end it: the y of "x2y" and the b of "a1b2" stay small.
    QTest::newRow("digits belong to the word") << "x2y 1st 2024photo a1b2"
                                               << "X2y 1St 2024Photo A1b2";
    QTest::newRow("digits beyond ASCII too")
        << QStringLiteral("x٢y ２ab") << QStringLiteral("X٢y ２Ab");
    QTest::newRow("typographic apostrophe keeps the word")
        << QStringLiteral("don’t l’été") << QStringLiteral("Don’t L’été");
    QTest::newRow("punctuation beyond ASCII starts a word")
        << QStringLiteral("a–b «c» d·e") << QStringLiteral("A–B «C» D·E");
    // A letter without case counts as the word's first letter, unlike a digit: the a after 日本 is
    // not raised.
    QTest::newRow("letters without case join the word")
        << QStringLiteral("日本abc ab日本cd") << QStringLiteral("日本abc Ab日本cd");
    QTest::newRow("line breaks kept as they are") << "ab\rcd\r\nef"
                                                  << "Ab\rCd\r\nEf";
    // The character is a symbol and not a letter, so it ends the word and the b starts a new one.
    QTest::newRow("pair starts a word") << "a" + kGrin + "b"
                                        << "A" + kGrin + "B";
    // Only the first of the two letters is raised, so the word must be walked by whole characters
    // and not by units.
    QTest::newRow("a letter outside the BMP is raised")
        << "x " + QString::fromUcs4(U"\U00010428\U00010428")
        << "X " + QString::fromUcs4(U"\U00010400\U00010428");
    // Half a pair without its partner is passed through unchanged, not dropped or replaced.
    QTest::newRow("a lone surrogate ends a word") << "a" + QString(QChar(0xD800)) + "b"
                                                  << "A" + QString(QChar(0xD800)) + "B";
}

void TestEditActions::capitalizeWords() {
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(CapitalizeWords(text), expected);
}

void TestEditActions::numberLines() {
    // The first check relies on the default options: start at 1, separator ". ", number in front.
    // The empty line is numbered too.
    TNumberingOptions options;
    QCOMPARE(NumberLines("a\rb\n\nc\r\n", options), Lines({"1. a", "2. b", "3. ", "4. c"}));

    options.startNumber = 7;
    options.padWidth = 3;
    options.separator = "-";
    QStringList lines;
    // 994 lines starting at 7 run up to 7 + 993 = 1000, just past what three digits can hold.
    for (int i = 0; i < 994; ++i)
        lines << QString(u'x');
    const QStringList numbered =
        NumberLines(lines.join(u'\n'), options).split(QStringLiteral("\r\n"));
    QCOMPARE(numbered.size(), 995); // and the empty rest after the final line break
    QCOMPARE(numbered.at(0), "007-x");
    QCOMPARE(numbered.at(1), "008-x");
    QCOMPARE(numbered.at(992), "999-x");
    // The width is a minimum: a longer number is neither cut nor does it widen the padding of the
    // others.
    QCOMPARE(numbered.at(993), "1000-x");
    QCOMPARE(numbered.at(994), "");
}

void TestEditActions::emptyListStaysEmpty_data() {
    QTest::addColumn<TEditAction>("action");
    QTest::newRow("replace") << TEditAction::Replace;
    QTest::newRow("insert") << TEditAction::Insert;
    QTest::newRow("delete") << TEditAction::Delete;
    QTest::newRow("capitalize") << TEditAction::Capitalize;
    QTest::newRow("numbering") << TEditAction::Numbering;
}

void TestEditActions::emptyListStaysEmpty() {
    QFETCH(TEditAction, action);
    // Apart from the action, the settings are defaults, except an empty find text and an "x" to
    // insert. Insert and numbering are the ones to watch, as they add text to each line they find.
    TEditActionOptions options;
    options.action = action;
    options.replace.findText = "";
    options.insert.text = "x";
    QCOMPARE(PerformEditAction("", options), "");
    // A single empty line is a line, and stays one.
    QVERIFY(PerformEditAction("\n", options).endsWith(u"\r\n"));
    // The text before the break differs by action, such as "x" for insert, so only the breaks are
    // counted: one line in, one line out.
    QCOMPARE(PerformEditAction("\n", options).count(u"\r\n"), 1);
}

void TestEditActions::performDispatchesByPage_data() {
    QTest::addColumn<TEditAction>("action");
    QTest::addColumn<QString>("expected");

    QTest::newRow("replace") << TEditAction::Replace << Lines({"Ab c", "d"});
    // Position 2 lies inside "Ab_c" but is the end of "d", hence "d+".
    QTest::newRow("insert") << TEditAction::Insert << Lines({"A+b_c", "d+"});
    QTest::newRow("delete") << TEditAction::Delete << Lines({"Ab_", ""});
    QTest::newRow("capitalize") << TEditAction::Capitalize << Lines({"Ab_C", "D"});
    // The number 5 is padded to 005 and stands behind the line. The separator is set to "_" below,
    // and the expected text has a space after the number.
    QTest::newRow("numbering") << TEditAction::Numbering << Lines({"Ab_c005 ", "d006 "});
    // 9 names no action. The text must come back with its lines unchanged, only ended by CR LF,
    // and not be lost.
    QTest::newRow("unknown page") << static_cast<TEditAction>(9) << Lines({"Ab_c", "d"});
}

void TestEditActions::performDispatchesByPage() {
    QFETCH(TEditAction, action);
    QFETCH(QString, expected);

    TEditActionOptions options;
    options.action = action;
    // All five groups of settings are filled in for every row, and each would change the text in
    // its own way. An action that used another one's settings or function would give a different
    // result.
    options.replace = {"_", " ", false, true};
    options.insert = {"+", TInsertPosition::AtChar, 2};
    options.remove = {1, TDeleteMode::FromEnd, 1};
    options.capitalize = TCapitalizeMode::FirstOfWord;
    options.numbering.startNumber = 5;
    options.numbering.padWidth = 3;
    options.numbering.separator = "_";
    options.numbering.position = TNumberingPosition::End;
    QCOMPARE(PerformEditAction("Ab_c\nd", options), expected);
}

// The tests need only strings, so this main creates a QCoreApplication and no display platform.
QTEST_GUILESS_MAIN(TestEditActions)
#include "tst_editactions.moc"
