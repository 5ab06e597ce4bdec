// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editactions.h"
#include "editing/regexreplace.h"
#include "listing/sortkeys.h"
#include "platform/unicodecase.h"
#include "platform/wildcard.h"
#include "text/casing.h"

#include <QtTest>

namespace {

// Takes the length from the view, so a zero in the text would not cut it short. A character above
// U+FFFF becomes two QChars: the two code points of U+10428 and "x" give a string of size 3.
QString Ucs4(std::u32string_view text) {
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// Surrogates are halves of UTF-16 pairs, not characters of their own, so the loops over all code
// points leave them out.
bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Qt's single-character conversion when its full mapping is one code point too;
// 0 when the full mapping is longer (Qt then leaves the character alone).
char32_t QtOneToOne(char32_t c, QString (QString::*convert)() const&) {
    // The result is counted in code points, not QChars: a Deseret letter still counts as one
    // although it takes two QChars, while "ß" upper-cases to "SS", counts as two and gives 0.
    // U+0000 also gives 0, because that is its own mapping, so callers that test the result skip
    // it.
    const QList<uint> mapped = (QString::fromUcs4(&c, 1).*convert)().toUcs4();
    return mapped.size() == 1 ? char32_t(mapped.first()) : 0;
}

} // namespace

// Checks the case rules in two ways: tables pin down chosen characters with awkward mappings, and
// loops over all of Unicode compare with Qt or test a rule between two functions. Each slot with a
// matching _data slot runs once for every row of that table.
class TestCaseMapping : public QObject {
    Q_OBJECT
private slots:
    void simpleMapping_data();
    void simpleMapping();
    void capitalizeKeepsTheLength();
    void agreesWithQtWhereItsMappingIsOneToOne();
    void titleCaseAgreesWithQt();
    void firstLetterOfAWord_data();
    void firstLetterOfAWord();
    void caselessKeyIsTheSimpleFold();
    void caselessComparisonsAgree_data();
    void caselessComparisonsAgree();
    void wordParts_data();
    void wordParts();
};

void TestCaseMapping::simpleMapping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // Characters whose full mapping is longer than one: the simple one applies.
    QTest::newRow("dotted capital I")
        << QStringLiteral("İSTANBUL") << QStringLiteral("İSTANBUL") << QStringLiteral("istanbul");
    // The full upper case of U+1FB3 is two characters, U+0391 U+0399. The simple mapping gives the
    // single U+1FBC, which keeps the text's length.
    QTest::newRow("alpha with ypogegrammeni")
        << Ucs4(U"\u1FB3") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FB3");
    QTest::newRow("prosgegrammeni capital")
        << Ucs4(U"\u1FBC") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FB3");
    // One letter from each of three blocks, where the capital lies 8 above the small letter:
    // U+1F80 gives U+1F88, U+1F97 gives U+1F9F and U+1FA7 gives U+1FAF.
    QTest::newRow("U+1F80 range") << Ucs4(U"\u1F80\u1F97\u1FA7") << Ucs4(U"\u1F88\u1F9F\u1FAF")
                                  << Ucs4(U"\u1F80\u1F97\u1FA7");
    QTest::newRow("eta and omega")
        << Ucs4(U"\u1FC3\u1FF3") << Ucs4(U"\u1FCC\u1FFC") << Ucs4(U"\u1FC3\u1FF3");
    QTest::newRow("sharp s stays")
        << QStringLiteral("ß") << QStringLiteral("ß") << QStringLiteral("ß");
    QTest::newRow("capital sharp s") << Ucs4(U"\u1E9E") << Ucs4(U"\u1E9E") << QStringLiteral("ß");
    QTest::newRow("ligature ff") << Ucs4(U"\uFB00") << Ucs4(U"\uFB00") << Ucs4(U"\uFB00");
    QTest::newRow("n with apostrophe") << Ucs4(U"\u0149") << Ucs4(U"\u0149") << Ucs4(U"\u0149");
    // The mapping runs one way: the sign lower-cases to a plain "k", but it is already a capital,
    // so upper-casing must leave it and not turn it into "K".
    QTest::newRow("kelvin sign") << Ucs4(U"\u212A") << Ucs4(U"\u212A") << QStringLiteral("k");
    QTest::newRow("dotless i") << Ucs4(U"\u0131") << QStringLiteral("I") << Ucs4(U"\u0131");
    // Lower-casing keeps the final form as it is, whereas a trip through upper case would lose it,
    // since both small sigmas share one capital.
    QTest::newRow("final sigma") << QStringLiteral("ς") << QStringLiteral("Σ")
                                 << QStringLiteral("ς");
    QTest::newRow("deseret pair") << Ucs4(U"\U00010428x") << Ucs4(U"\U00010400X")
                                  << Ucs4(U"\U00010428x");
    QTest::newRow("adlam") << Ucs4(U"\U0001E922") << Ucs4(U"\U0001E900") << Ucs4(U"\U0001E922");
    // A high surrogate with no low one after it forms no pair. It has to pass through unchanged
    // and must not swallow the "a" that follows.
    QTest::newRow("lone surrogate kept")
        << QString(QChar(0xD801)) + "a" << QString(QChar(0xD801)) + "A"
        << QString(QChar(0xD801)) + "a";
}

void TestCaseMapping::simpleMapping() {
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(UpperCase(text), upper);
    QCOMPARE(LowerCase(text), lower);
}

// The full lower case of "İ" is "i" plus a combining dot, which would make the line longer; the
// simple one is "i" alone. The CR LF at the end has to survive every mode used here.
void TestCaseMapping::capitalizeKeepsTheLength() {
    const QString text = QStringLiteral("İSTANBUL\r\n");
    QCOMPARE(CapitalizeText(text, TCapitalizeMode::Lower), QStringLiteral("istanbul\r\n"));
    // The first letter by the ASCII rule only: "İ" stays, the rest lower-cased.
    QCOMPARE(CapitalizeText(text, TCapitalizeMode::FirstOfLine), QStringLiteral("İstanbul\r\n"));
    QCOMPARE(CapitalizeText(Ucs4(U"\u1FB3\r\n"), TCapitalizeMode::Upper), Ucs4(U"\u1FBC\r\n"));
}

void TestCaseMapping::agreesWithQtWhereItsMappingIsOneToOne() {
    int compared = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c))
            continue;
        if (const char32_t upper = QtOneToOne(c, &QString::toUpper)) {
            QVERIFY2(platform::SimpleUpper(c) == upper, qPrintable(QString::number(c, 16)));
            ++compared;
        }
        if (const char32_t lower = QtOneToOne(c, &QString::toLower))
            QVERIFY2(platform::SimpleLower(c) == lower, qPrintable(QString::number(c, 16)));
        if (const char32_t folded = QtOneToOne(c, &QString::toCaseFolded))
            QVERIFY2(platform::SimpleFold(c) == folded, qPrintable(QString::number(c, 16)));
    }
    // Guards against a loop that passes because it skipped nearly everything. There are 1,114,112
    // code points less 2,048 surrogates, so 1,112,064 candidates, and characters without case
    // count too because they map to themselves. Only the upper-case comparisons are counted.
    QCOMPARE_GT(compared, 1000000);
}

void TestCaseMapping::titleCaseAgreesWithQt() {
    // Qt's single-character title case is Unicode's simple titlecase mapping.
    int differs = 0; // letters whose title case is not their upper case
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c))
            continue;
        QVERIFY2(platform::SimpleTitle(c) == QChar::toTitleCase(c),
                 qPrintable(QString::number(c, 16)));
        // U+01C6 is counted here, for example: its upper case is U+01C4 but its title case is
        // U+01C5.
        if (platform::SimpleTitle(c) != platform::SimpleUpper(c))
            ++differs;
    }
    QCOMPARE_GT(differs, 12); // the DŽ, LJ, NJ and DZ families, Georgian and more
    QCOMPARE(platform::SimpleTitle(U'\u01C6'), U'\u01C5');
    QCOMPARE(platform::SimpleTitle(U'\u01C4'), U'\u01C5');
    QCOMPARE(platform::SimpleTitle(U'\u10D0'), U'\u10D0'); // Georgian: no capital in a title
}

// The columns are matched by position: the character at each place in "letters" must become the
// one at the same place in "raised".
void TestCaseMapping::firstLetterOfAWord_data() {
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("raised");
    QTest::newRow("ascii") << "aZ"
                           << "AZ";
    QTest::newRow("latin, cyrillic, greek") << Ucs4(U"éÉїЇσΣς") << Ucs4(U"ÉÉЇЇΣΣΣ");
    QTest::newRow("titlecase forms")
        << Ucs4(U"\u01C4\u01C5\u01C6\u01C7\u01C9\u01CA\u01CC\u01F1\u01F3")
        << Ucs4(U"\u01C5\u01C5\u01C5\u01C8\u01C8\u01CB\u01CB\u01F2\u01F2");
    // Here the result goes down and not up: the capital U+1CA5 becomes the plain U+10E5, and the
    // plain letter stays.
    QTest::newRow("Georgian capital gives the plain letter")
        << Ucs4(U"\u1CA5\u10E5") << Ucs4(U"\u10E5\u10E5");
    // The Kelvin sign lower-cases to "k", and raising that gives "K", another character. Such
    // capitals are expected back unchanged.
    QTest::newRow("capitals their lower case does not lead back to")
        << Ucs4(U"\u0130\u212A\u03F4") << Ucs4(U"\u0130\u212A\u03F4");
    QTest::newRow("no case") << Ucs4(U"日ß\u0149") << Ucs4(U"日ß\u0149");
    QTest::newRow("outside the BMP")
        << Ucs4(U"\U00010428\U0001E922") << Ucs4(U"\U00010400\U0001E900");
}

void TestCaseMapping::firstLetterOfAWord() {
    QFETCH(QString, letters);
    QFETCH(QString, raised);
    // Works on code points, so that a surrogate pair is one letter. The size check must come
    // before the loop, which uses one index for both lists.
    const QList<uint> in = letters.toUcs4(), out = raised.toUcs4();
    QCOMPARE(in.size(), out.size());
    for (qsizetype i = 0; i < in.size(); ++i)
        QCOMPARE(uint(TitleCaseOf(in[i])), out[i]);
}

void TestCaseMapping::caselessKeyIsTheSimpleFold() {
    // Two characters share a caseless key exactly when their simple case
    // folds are equal: every character against the key of its fold, and the
    // keys of different folds never collide.
    QHash<char32_t, char32_t> foldOfKey;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c))
            continue;
        const char32_t key = platform::CaselessKey(c);
        const char32_t fold = platform::SimpleFold(c);
        // This half proves that equal folds give equal keys: "A" and "a" both fold to "a", so both
        // must have the key of "a".
        QVERIFY2(key == platform::CaselessKey(fold), qPrintable(QString::number(c, 16)));
        // This half proves that one key never stands for two folds. The first character with a key
        // records its fold and later ones must agree: "A" stores the fold "a" under its key, and
        // "a" then finds the same fold there.
        const auto known = foldOfKey.constFind(key);
        if (known == foldOfKey.constEnd())
            foldOfKey.insert(key, fold);
        else
            QVERIFY2(*known == fold, qPrintable(QString::number(c, 16)));
        // For ASCII the key is the capital and not the small letter of the fold: "k" (0x6B) gives
        // 0x4B, and digits and signs are their own keys.
        if (c < 0x80)
            QCOMPARE(key, (c >= U'a' && c <= U'z') ? c - 32 : c);
    }
}

void TestCaseMapping::caselessComparisonsAgree_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("ascii") << "Photo"
                           << "pHOTO" << true;
    QTest::newRow("latin") << "Écru"
                           << "écru" << true;
    QTest::newRow("alpha ypogegrammeni") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FB3") << true;
    QTest::newRow("kelvin and k") << Ucs4(U"\u212A") << "k" << true;
    // The simple fold of U+1E9E is "ß", so this pair is equal; the full fold would be "ss", which
    // the "sharp s is not ss" row rules out.
    QTest::newRow("capital sharp s") << Ucs4(U"\u1E9E") << "ß" << true;
    QTest::newRow("sigmas") << "ς"
                            << "σ" << true;
    QTest::newRow("deseret") << Ucs4(U"\U00010400") << Ucs4(U"\U00010428") << true;
    QTest::newRow("different letters") << "a"
                                       << "b" << false;
    // "İ" has no simple fold outside the Turkic rules, so it equals neither "i" nor "I".
    QTest::newRow("dotted I is not i") << "İ"
                                       << "i" << false;
    QTest::newRow("dotted I is not I") << "İ"
                                       << "I" << false;
    QTest::newRow("dotless i is not i") << Ucs4(U"\u0131") << "i" << false;
    // Dotless i upper-cases to "I", so comparing upper-cased texts would make these two equal. Its
    // simple fold is itself, which keeps them apart.
    QTest::newRow("dotless i is not I") << Ucs4(U"\u0131") << "I" << false;
    QTest::newRow("dotless i in a name") << Ucs4(U"\u0131mg") << "IMG" << false;
    QTest::newRow("sharp s is not ss") << "ß"
                                       << "ss" << false;
    QTest::newRow("long s and s") << Ucs4(U"\u017F") << "S" << true;
    QTest::newRow("micro sign and mu") << Ucs4(U"\u00B5") << Ucs4(U"\u039C") << true;
    QTest::newRow("theta symbol") << Ucs4(U"\u03D1") << Ucs4(U"\u0398") << true;
    QTest::newRow("dz title and small") << Ucs4(U"\u01C5") << Ucs4(U"\u01C6") << true;
    QTest::newRow("DZ capital and small") << Ucs4(U"\u01C4") << Ucs4(U"\u01C6") << true;
    // Cherokee folds the other way round: the small U+AB70 folds to the capital U+13A0.
    QTest::newRow("cherokee") << Ucs4(U"\uAB70") << Ucs4(U"\u13A0") << true;
    QTest::newRow("georgian capital and small") << Ucs4(U"\u1C90") << Ucs4(U"\u10D0") << true;
    QTest::newRow("accents count") << "e"
                                   << "é" << false;
}

// Replace with ignore case, the case-insensitive sort and the file filter
// treat two texts as equal exactly alike.
void TestCaseMapping::caselessComparisonsAgree() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);

    TReplaceOptions replace;
    replace.findText = a;
    replace.replaceWith = "#";
    replace.ignoreCase = true;
    // When all of `b` matches, the result is one "#" and the line's CR LF: finding "Photo" in
    // "pHOTO" gives "#\r\n". Without a match `b` keeps its own letters and the comparison is
    // false.
    QCOMPARE(ReplaceInText(b, replace) == "#\r\n", same);

    const TSortSettings byName{skName, false, false};
    QCOMPARE(SortKeyOf(a.toStdString(), byName) == SortKeyOf(b.toStdString(), byName), same);

    // No row holds a wildcard character, so these calls compare whole names. Both orders are tried
    // because the result must not depend on which text is the pattern.
    QCOMPARE(platform::WildcardMatch(a.toStdString(), b.toStdString()), same);
    QCOMPARE(platform::WildcardMatch(b.toStdString(), a.toStdString()), same);
    // With a star the text before it has to match the start of a longer name: "Photo*" against
    // "pHOTO_001.jpg".
    QCOMPARE(platform::WildcardMatch((a + "*").toStdString(), (b + "_001.jpg").toStdString()),
             same);

    // The regular-expression engine with ignore case.
    QCOMPARE(ReplaceRegexInLines(b, QRegularExpression::escape(a), "#", true) == "#\r\n", same);
    QCOMPARE(ReplaceRegexInLines(a, QRegularExpression::escape(b), "#", true) == "#\r\n", same);
}

void TestCaseMapping::wordParts_data() {
    QTest::addColumn<QString>("characters");
    QTest::addColumn<int>("part");
    // Letters without case count as well, such as "日" and "ª", and so does the modifier letter
    // apostrophe U+02BC, unlike the two characters in the apostrophes row.
    QTest::newRow("letters") << Ucs4(U"aZéßǅїΣ日ªʼ\U00010428") << int(TWordPart::Letter);
    QTest::newRow("decimal digits")
        << Ucs4(U"09\uFF11\u0662\u06F3\u0967\U0001D7CE") << int(TWordPart::Digit);
    QTest::newRow("marks") << Ucs4(U"\u0301\u0308\u0903\u20DD") << int(TWordPart::Mark);
    QTest::newRow("apostrophes") << Ucs4(U"'\u2019") << int(TWordPart::Apostrophe);
    // Superscript two (U+00B2) and Roman numeral one (U+2160) are numbers but no decimal digits.
    // The opening quote U+2018 belongs here, although its closing partner U+2019 is an apostrophe.
    QTest::newRow("everything else")
        << Ucs4(U" -_.,\u2013\u00AB\u00B7\u00B2\u2160\u00A0\U0001F600\u2018")
        << int(TWordPart::Other);
}

void TestCaseMapping::wordParts() {
    QFETCH(QString, characters);
    QFETCH(int, part);
    for (const char32_t c : characters.toUcs4())
        QVERIFY2(int(WordPartOf(c)) == part, qPrintable(QString::number(c, 16)));
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCaseMapping)
#include "tst_casemapping.moc"
