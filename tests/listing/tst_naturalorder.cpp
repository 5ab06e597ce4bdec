// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "listing/naturalkey.h"
#include "support/fixturefiles.h"

#include <QCollator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cctype>
#include <random>

namespace {

// An independent statement of natural order, written token by token on the
// name's canonical decomposition (NFD): a name is a stream of characters and
// numbers (runs of decimal digits of any script, by value). Characters
// compare by class (controls, ASCII punctuation in collation order, other
// punctuation and symbols, numbers, letters), then within it; letters by
// their case fold (or as they are when the sort is case-sensitive), ASCII
// letters before the rest. Equal streams compare by their accents (the
// combining marks, by position, later positions first), then by the runs'
// leading zeros (fewer first), then by the names' bytes.
const QString kPunctuation = QStringLiteral(" _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$");

// The kind numbers are themselves the order of the classes, so CompareTokens can compare them
// directly. A number keeps its magnitude in digits and leaves value at 0; the other kinds use
// value and leave digits empty.
struct Token {
    int kind = 0;       // 0 control, 1 ASCII punctuation, 2 other punctuation, 3 number, 4 letter
    char32_t value = 0; // the character's rank or code point
    QByteArray digits;  // a number's significant digits
};

// What one name breaks down into, one member for each level NaturallyBefore compares in turn. A
// mark or a leading zero leaves no trace in tokens, so "é01" and "e1" have equal tokens and differ
// only in accents and zeros.
struct Tokens {
    std::vector<Token> tokens;
    std::vector<std::pair<int, char32_t>> accents; // (-position, mark): later positions first
    // One count for each number token, in order, with 0 where a run has no leading zeros.
    std::vector<int> zeros;
};

// Walks the name once by code point and sorts what it meets into the three lists of Tokens.
// caseSensitive affects letters alone.
Tokens Tokenize(const QString& name, bool caseSensitive) {
    Tokens result;
    // Decomposing first gives "é" the same tokens whether it came as one code point or as e plus
    // U+0301. UCS-4 keeps a character beyond U+FFFF, such as an emoji, in one piece instead of two
    // surrogates.
    const QList<uint> text = name.normalized(QString::NormalizationForm_D).toUcs4();
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text[i];
        if (QChar::isDigit(c)) {
            QByteArray run;
            // The digit value is stored, not the character, so "1٠" becomes the ASCII run "10" and
            // mixed scripts make one number. The run has no length limit, as it is never converted
            // to an integer.
            while (i < text.size() && QChar::isDigit(text[i]))
                run += char('0' + QChar::digitValue(text[i++]));
            int zeros = 0;
            while (zeros < run.size() && run[zeros] == '0')
                ++zeros;
            // A run of zeros alone leaves digits empty: "0" and "00" are equal numbers with 1 and
            // 2 in zeros, and both sort below "1", whose digits are longer.
            result.tokens.push_back({3, 0, run.mid(zeros)});
            result.zeros.push_back(zeros);
            continue;
        }
        ++i;
        if (QChar::isMark(c)) {
            // A mark belongs to the token before it, so its position is the index of the last
            // token. With no token yet, size() - 1 wraps and converts to -1, which qMax lifts to
            // 0.
            result.accents.push_back({-int(qMax<qsizetype>(result.tokens.size() - 1, 0)), c});
            continue;
        }
        Token token;
        if (c < 0x20 || c == 0x7F) {
            token = {0, c, {}};
        } else if (c < 0x80 && kPunctuation.contains(QChar(c))) {
            // The rank is the character's index in kPunctuation, not its code: space gets 0,
            // underscore 1, hyphen 2 and the dollar sign 32.
            token = {1, char32_t(kPunctuation.indexOf(QChar(c))), {}};
        } else if (QChar::isPunct(c) || QChar::isSymbol(c) || QChar::isSpace(c)) {
            token = {2, c, {}};
        } else {
            // Whatever matched no earlier class lands here, not letters alone. Both cases of a
            // letter end in one code point, so "a" and "A" yield the same value unless the sort is
            // case-sensitive.
            const char32_t folded = caseSensitive ? c : QChar::toUpper(QChar::toCaseFolded(c));
            // The offset 0x200000 is above the last code point, 0x10FFFF, so a non-ASCII letter
            // always sorts after the ASCII ones while keeping its order among its own kind. The
            // test is on c, not on folded: U+017F folds to S yet still counts as non-ASCII.
            token = {4, folded + (c < 0x80 ? 0 : 0x200000), {}};
        }
        result.tokens.push_back(token);
    }
    return result;
}

// Returns exactly -1, 0 or 1. Zero means equal at this level only; accents and leading zeros are
// left to NaturallyBefore.
int CompareTokens(const Token& a, const Token& b) {
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == 3) {
        // With leading zeros stripped, the longer run is the larger number, so
        // 99999999999999999999 (20 digits) comes before 100000000000000000000 (21). Runs of equal
        // length then compare digit by digit as bytes.
        if (a.digits.size() != b.digits.size())
            return a.digits.size() < b.digits.size() ? -1 : 1;
        const int c = a.digits.compare(b.digits);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
}

// A strict "less than" for std::sort. Each level is consulted only when the ones before it tie,
// and the last one ties only for identical names, so distinct names have exactly one order.
bool NaturallyBefore(const QString& a, const QString& b, bool caseSensitive) {
    const Tokens ta = Tokenize(a, caseSensitive), tb = Tokenize(b, caseSensitive);
    for (std::size_t i = 0; i < ta.tokens.size() && i < tb.tokens.size(); ++i) {
        if (const int c = CompareTokens(ta.tokens[i], tb.tokens[i]))
            return c < 0;
    }
    // One stream is the beginning of the other, and the shorter goes first: "file" before "file0".
    if (ta.tokens.size() != tb.tokens.size())
        return ta.tokens.size() < tb.tokens.size();
    if (ta.accents != tb.accents) {
        // Later positions first: a larger (less negative) position sorts first.
        for (std::size_t i = 0; i < ta.accents.size() && i < tb.accents.size(); ++i) {
            // Positions are stored negated. "coté" has its mark at token 3, stored as -3, and
            // "côte" at token 1, stored as -1; -3 is smaller, so "coté" goes first. Marks at the
            // same position compare by code point.
            if (ta.accents[i] != tb.accents[i])
                return ta.accents[i].first != tb.accents[i].first
                           ? ta.accents[i].first < tb.accents[i].first
                           : ta.accents[i].second < tb.accents[i].second;
        }
        // All shared marks match, so the name with fewer goes first: "cote" before "coté", and
        // "côte" before "côté".
        return ta.accents.size() < tb.accents.size();
    }
    // Compared from the first number on: "x1y2" has {0, 0} and "x001y2" has {2, 0}, so "x1y2" goes
    // first. Equal streams hold equally many numbers, so the lists have the same length here.
    if (ta.zeros != tb.zeros)
        return ta.zeros < tb.zeros;
    // Separates names that differ only in case or in spelling. UTF-8 bytes sort in code point
    // order, whereas comparing UTF-16 units would put characters beyond U+FFFF before U+E000 to
    // U+FFFF.
    return a.toUtf8() < b.toUtf8();
}

// The collation of a file manager: ICU through QCollator, numbers by value.
QCollator NumericCollator() {
    // The locale is fixed so that the reference does not vary with the settings of the machine
    // running the test.
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Creates the names as files in a fresh directory and returns them as a natural sort lists them.
// The names must be distinct and valid as file names.
QStringList Listed(const QStringList& names, bool caseSensitive = false) {
    QTemporaryDir root;
    // QVERIFY returns without a value and cannot be used here. The empty list makes the caller's
    // comparison fail instead.
    if (!root.isValid())
        return {};
    QStringList shuffled = names;
    // Shuffling keeps a pass from resting on the files being created in the expected order; the
    // fixed seed makes a failure repeatable.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const QString& name : shuffled)
        fixture::MakeFile(root.path() + "/" + name);
    TListOptions options;
    options.sortKey = skNatural;
    options.caseSensitive = caseSensitive;
    return ListDirectoryNames(root.path() + "/*", options);
}

} // namespace

// QtTest finds the slots by name and runs each "_data" slot before the test it is named after, so
// the two must be renamed together.
class TestNaturalOrder : public QObject {
    Q_OBJECT
private slots:
    void listsInNaturalOrder_data();
    void listsInNaturalOrder();
    void agreesWithCollation_data();
    void agreesWithCollation();
    void sameLetterWrittenTwoWaysSitsTogether_data();
    void sameLetterWrittenTwoWaysSitsTogether();
    void keysOrderControlBytes_data();
    void keysOrderControlBytes();
    void compareFoundFiles_data();
    void compareFoundFiles();
    void largeListingMatchesTheReference_data();
    void largeListingMatchesTheReference();
};

// Each list is both the set of files to create and the exact listing wanted, so a row must not
// repeat a name.
void TestNaturalOrder::listsInNaturalOrder_data() {
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("digits by value")
        << false << false
        << QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_100.jpg", "IMG_120.jpg"};
    QTest::newRow("reverse") << false << true
                             << QStringList{"IMG_120.jpg", "IMG_100.jpg", "IMG_10.jpg", "IMG_2.jpg",
                                            "IMG_1.jpg"};
    QTest::newRow("leading zeros: fewer first when the values are equal")
        << false << false << QStringList{"a1", "a01", "a001", "a2", "a02", "a10"};
    // "x01y1" comes before "x1y2" because 1 < 2 in the second number decides before the extra zero
    // in the first is looked at.
    QTest::newRow("leading zeros count only once the values are equal")
        << false << false << QStringList{"x1y1", "x01y1", "x1y2", "x001y2", "x01y3"};
    QTest::newRow("zero and no number")
        << false << false << QStringList{"file", "file0", "file00", "file1"};
    QTest::newRow("numbers against text")
        << false << false << QStringList{"2 songs", "10 songs", "a", "a1", "a1b", "a2", "ab"};
    QTest::newRow("punctuation before numbers before letters")
        << false << false << QStringList{"a", "a b", "a_b", "a-b", "a.b", "a(b", "a$b", "a1", "ab"};
    // É is E plus a mark, so "É1" ties with "E1" until the accents and stays ahead of "E2", whose
    // number differs.
    QTest::newRow("case-sensitive: accents still beside their letter")
        << true << false
        << QStringList{"E1", QStringLiteral("É1"), "E2", "e1", QStringLiteral("é1"), "e2"};
    QTest::newRow("mixed case ignored")
        << false << false << QStringList{"apple2", "Apple10", "BANANA1", "banana3"};
    // Needs a file system that keeps names differing only in case apart. In bytes, H (0x48) is
    // below h (0x68) and P (0x50) below p (0x70).
    QTest::newRow("mixed case: equal names tie by their bytes")
        << false << false << QStringList{"PHOTO 7", "Photo 7", "photo 7", "photo 8"};
    QTest::newRow("case-sensitive: upper case first")
        << true << false << QStringList{"Apple10", "BANANA1", "apple2", "banana3"};
    QTest::newRow("case-sensitive reversed")
        << true << true << QStringList{"banana3", "apple2", "BANANA1", "Apple10"};
    QTest::newRow("non-ASCII letters ignore case, symbols come first")
        << false << false
        << QStringList{QStringLiteral("😀 2"),         QStringLiteral("😀 11"),
                       QStringLiteral("café 2.txt"),  QStringLiteral("Café 10.txt"),
                       QStringLiteral("CAFÉ 11.txt"), QStringLiteral("Ωmega 1"),
                       QStringLiteral("ωmega 3"),     QStringLiteral("日記 9"),
                       QStringLiteral("日記 10")};
    // Includes both sides of the 64-bit limit, 2^64 - 1 and 2^64. The first name has a long run
    // too, but its value is 1.
    QTest::newRow("digit runs longer than 64 bits")
        << false << false
        << QStringList{"v0000000000000000000000001",     "v18446744073709551615",
                       "v18446744073709551616",          "v99999999999999999999",
                       "v100000000000000000000",         "v123456789012345678901234567890",
                       "v123456789012345678901234567891"};
    QTest::newRow("around nine digits")
        << false << false
        << QStringList{"n99999999", "n100000000", "n999999999", "n1000000000", "n1000000001"};
}

void TestNaturalOrder::listsInNaturalOrder() {
    QFETCH(bool, caseSensitive);
    QFETCH(bool, reverse);
    QFETCH(QStringList, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QStringList shuffled = expected;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const QString& name : shuffled)
        fixture::MakeFile(root.path() + "/" + name);
    TListOptions options;
    options.sortKey = skNatural;
    options.caseSensitive = caseSensitive;
    options.reverse = reverse;
    QCOMPARE(ListDirectoryNames(root.path() + "/*", options), expected);
}

void TestNaturalOrder::agreesWithCollation_data() {
    // Each list is in the order ICU's numeric collation gives (checked below
    // first), with no two names that only case or leading zeros tell apart.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("full-width digits are numbers") << QStringList{
        "IMG_1", QStringLiteral("IMG_２"), "IMG_3", QStringLiteral("IMG_１０"), "IMG_11"};
    QTest::newRow("Arabic-Indic and Devanagari digits are numbers")
        << QStringList{"IMG_1",
                       QStringLiteral("IMG_٢"),
                       "IMG_3",
                       QStringLiteral("IMG_۴"),
                       QStringLiteral("IMG_९"),
                       QStringLiteral("IMG_١٠"),
                       "IMG_11",
                       QStringLiteral("IMG_١٢٣")};
    QTest::newRow("digits of two scripts make one number")
        << QStringList{"n9", QStringLiteral("n1٠"), "n11"};
    QTest::newRow("accented letters beside their base letter") << QStringList{"e1",
                                                                              QStringLiteral("é1"),
                                                                              QStringLiteral("è1"),
                                                                              QStringLiteral("ê1"),
                                                                              QStringLiteral("ë1"),
                                                                              "e2",
                                                                              QStringLiteral("é10"),
                                                                              "f1",
                                                                              "z"};
    QTest::newRow("an accent counts only where all else is equal") << QStringList{
        "cote", QStringLiteral("coté"), QStringLiteral("côte"), QStringLiteral("côté"), "cotf"};
    QTest::newRow("letters without a decomposition")
        << QStringList{"d",  QStringLiteral("đ"),  "da", "l",  QStringLiteral("ł"), "la",
                       "o1", QStringLiteral("ø1"), "o2", "oe", QStringLiteral("œ"), "of",
                       "ss", QStringLiteral("ß"),  "st"};
    QTest::newRow("words in French and German") << QStringList{
        QStringLiteral("Ägypten 2"), "Agypten 10", QStringLiteral("École 1"), "Ecole 2",
        QStringLiteral("Éléphant"),  "Zoo"};
    QTest::newRow("space and punctuation first") << QStringList{
        "photo", "photo 2", "photo_1", "photo-1", "photo.1", "photo1", "photo10", "photoa"};
    QTest::newRow("scripts after Latin") << QStringList{"zebra",
                                                        QStringLiteral("Ωmega 1"),
                                                        QStringLiteral("ωmega 3"),
                                                        QStringLiteral("Жук"),
                                                        QStringLiteral("日記 9"),
                                                        QStringLiteral("日記 10")};
}

// Checks the list against ICU before checking the listing, so a wrong expectation is reported as
// such. Comparing neighbours is enough, as the order is transitive. The comparison is strict: a
// pair the collator holds equal would fail here and belongs in
// sameLetterWrittenTwoWaysSitsTogether.
void TestNaturalOrder::agreesWithCollation() {
    QFETCH(QStringList, expected);
    const QCollator collator = NumericCollator();
    for (qsizetype i = 0; i + 1 < expected.size(); ++i)
        QVERIFY2(collator.compare(expected[i], expected[i + 1]) < 0,
                 qPrintable("the reference orders " + expected[i] + " / " + expected[i + 1] +
                            " differently"));
    QCOMPARE(Listed(expected), expected);
}

void TestNaturalOrder::sameLetterWrittenTwoWaysSitsTogether_data() {
    // Names that collation holds equal: they must come out next to each
    // other, in the same place among the rest, in one order every time.
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    const QStringList around{"e", "e1", "e2", QStringLiteral("é1a"), "e10", "f"};
    QTest::newRow("é precomposed and decomposed")
        << around << QStringLiteral("\u00E91") << QStringLiteral("e\u03011");
    // U+01D6 decomposes to u, U+0308, U+0304, which is what the second name spells out.
    QTest::newRow("two accents in either order of writing")
        << around << QStringLiteral("\u01D61") << QStringLiteral("u\u0308\u03041");
    // Has its own list because around already holds "e1", which is one of the pair here.
    QTest::newRow("full-width and ASCII digits") << QStringList{"e", "e0", "e2", "e10", "f"}
                                                 << QStringLiteral("e１") << QStringLiteral("e1");
}

void TestNaturalOrder::sameLetterWrittenTwoWaysSitsTogether() {
    QFETCH(QStringList, others);
    QFETCH(QString, one);
    QFETCH(QString, other);
    const QStringList listed = Listed(others + QStringList{one, other});
    const qsizetype a = listed.indexOf(one), b = listed.indexOf(other);
    // Needed before the distance check: a missing name has index -1, which is also one away from a
    // name at index 0.
    QVERIFY(a >= 0 && b >= 0);
    QCOMPARE(qAbs(a - b), 1);
    // Swapping the pair changes the order the files are created in, and the listing must not
    // change with it.
    QCOMPARE(Listed(others + QStringList{other, one}), listed);
}

void TestNaturalOrder::keysOrderControlBytes_data() {
    // Bytes 0x01 and 0x02 are written escaped in the key: they must still
    // sort as their bytes do, after the end of a shorter name.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("end of name before 0x01") << QByteArray("a") << QByteArray("a\x01");
    // The literal is split because a hex escape takes every hex digit that follows: "\x02a" would
    // be the single byte 0x2A. No split is needed before z, which is not a hex digit.
    QTest::newRow("0x01 before 0x02") << QByteArray("a\x01z")
                                      << QByteArray("a\x02"
                                                    "a");
    QTest::newRow("0x02 before 0x03") << QByteArray("a\x02z")
                                      << QByteArray("a\x03"
                                                    "a");
    QTest::newRow("0x01 before a number") << QByteArray("a\x01") << QByteArray("a0");
    // The first name is the beginning of the second, nine digits against ten, so only the length
    // of the run tells them apart.
    QTest::newRow("a long number's length byte does not end the key")
        << QByteArray("a123456789") << QByteArray("a1234567890");
}

// Tests the keys without any files. std::string compares as unsigned bytes, and the order must
// hold in both case modes. The message shows the name in hex, since control bytes do not print.
void TestNaturalOrder::keysOrderControlBytes() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    for (const bool caseSensitive : {false, true}) {
        const std::string a = NaturalSortKeyOf(before.toStdString(), caseSensitive);
        const std::string b = NaturalSortKeyOf(after.toStdString(), caseSensitive);
        QVERIFY2(a < b, before.toHex().constData());
    }
}

// The results are compared exactly, so CompareFoundFiles has to return -1, 0 or 1 and not just any
// number of the right sign.
void TestNaturalOrder::compareFoundFiles_data() {
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("result");
    QTest::newRow("by value") << "IMG_2"
                              << "IMG_10" << false << false << -1;
    QTest::newRow("reversed") << "IMG_2"
                              << "IMG_10" << true << false << 1;
    QTest::newRow("fewer zeros first") << "a7"
                                       << "a007" << false << false << -1;
    QTest::newRow("same name") << "a7"
                               << "a7" << false << false << 0;
    QTest::newRow("case ignored, then bytes") << "B1"
                                              << "b1" << false << false << -1;
    // C (0x43) is below b (0x62), so "b1" comes second; ignoring case, it would come first.
    QTest::newRow("case-sensitive") << "b1"
                                    << "C1" << false << true << 1;
}

void TestNaturalOrder::compareFoundFiles() {
    QFETCH(QString, nameA);
    QFETCH(QString, nameB);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    QFETCH(int, result);
    // The two records differ in nothing but the name, so the result can come only from the names.
    const TFoundFile a(platform::SearchRecord{0, 0, 0, nameA.toStdString()});
    const TFoundFile b(platform::SearchRecord{0, 0, 0, nameB.toStdString()});
    // The two flags are set by position and share a type, so swapping them would still compile.
    const TSortSettings settings{skNatural, reverse, caseSensitive};
    QCOMPARE(CompareFoundFiles(a, b, settings), result);
    // Swapping the arguments must flip the sign, and equal names must stay at 0; a sort relies on
    // this.
    QCOMPARE(CompareFoundFiles(b, a, settings), -result);
}

void TestNaturalOrder::largeListingMatchesTheReference_data() {
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("ignoring case") << false;
    QTest::newRow("case-sensitive") << true;
}

void TestNaturalOrder::largeListingMatchesTheReference() {
    // Enough names for the radix passes, made of few characters so that long
    // shared beginnings, equal numbers and ties are common.
    QFETCH(bool, caseSensitive);
    // Keep U+0301 the only mark here. Tokenize's marks compare by code point, which puts è
    // (U+0300) before é (U+0301), the reverse of the collation rows above. Letters such as ø,
    // which do not decompose, would also differ: the reference puts them after all ASCII letters.
    // "0" is listed twice to make leading zeros more frequent.
    const QStringList alphabet{"a",
                               "A",
                               QStringLiteral("é"),
                               QStringLiteral("É"),
                               QStringLiteral("e\u0301"),
                               "0",
                               "0",
                               "1",
                               "9",
                               QStringLiteral("１"),
                               QStringLiteral("٢"),
                               " ",
                               "_",
                               "\x01",
                               "\x02"};
    // mt19937 gives the same numbers with every standard library, and taking remainders instead of
    // using a distribution keeps the names the same too. Each row has its own seed and so its own
    // names.
    std::mt19937 random(caseSensitive ? 11 : 5);
    QSet<QString> unique;
    // Counts distinct names, since short ones repeat: length 0 gives plain "IMG" each time.
    // Precomposed and decomposed spellings count as two names.
    while (unique.size() < 600) {
        QString name = QStringLiteral("IMG");
        // From 0 to 23 pieces of at most 3 UTF-8 bytes, so a name has at most 72 bytes.
        const int length = int(random() % 24);
        for (int i = 0; i < length; ++i)
            name += alphabet[int(random() % alphabet.size())];
        unique.insert(name);
    }
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& name : unique)
        fixture::MakeFile(root.path() + "/" + name);
    QStringList expected = unique.values();
    // The names are distinct, so NaturallyBefore never ties and there is just one correct result,
    // even though std::sort is not stable.
    std::sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
        return NaturallyBefore(a, b, caseSensitive);
    });
    TListOptions options;
    options.sortKey = skNatural;
    options.caseSensitive = caseSensitive;
    QCOMPARE(ListDirectoryNames(root.path() + "/*", options), expected);
}

// The guiless main needs no display. The .moc include below is required because a class with
// Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestNaturalOrder)
#include "tst_naturalorder.moc"
