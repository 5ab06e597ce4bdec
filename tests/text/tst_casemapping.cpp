#include "editing/editactions.h"
#include "listing/sortkeys.h"
#include "platform/unicodecase.h"
#include "platform/wildcard.h"
#include "text/casing.h"

#include <QtTest>

namespace {

QString Ucs4(std::u32string_view text) { return QString::fromUcs4(text.data(), qsizetype(text.size())); }

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Qt's single-character conversion when its full mapping is one code point too;
// 0 when the full mapping is longer (Qt then leaves the character alone).
char32_t QtOneToOne(char32_t c, QString (QString::*convert)() const &)
{
    const QList<uint> mapped = (QString::fromUcs4(&c, 1).*convert)().toUcs4();
    return mapped.size() == 1 ? char32_t(mapped.first()) : 0;
}

} // namespace

class TestCaseMapping : public QObject {
    Q_OBJECT
private slots:
    void simpleMapping_data();
    void simpleMapping();
    void capitalizeKeepsTheLength();
    void agreesWithQtWhereItsMappingIsOneToOne();
    void caselessComparisonsAgree_data();
    void caselessComparisonsAgree();
};

void TestCaseMapping::simpleMapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    // Characters whose full mapping is longer than one: the simple one applies.
    QTest::newRow("dotted capital I") << QStringLiteral("İSTANBUL") << QStringLiteral("İSTANBUL")
                                      << QStringLiteral("istanbul");
    QTest::newRow("alpha with ypogegrammeni") << Ucs4(U"\u1FB3") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FB3");
    QTest::newRow("prosgegrammeni capital") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FB3");
    QTest::newRow("U+1F80 range") << Ucs4(U"\u1F80\u1F97\u1FA7") << Ucs4(U"\u1F88\u1F9F\u1FAF")
                                  << Ucs4(U"\u1F80\u1F97\u1FA7");
    QTest::newRow("eta and omega") << Ucs4(U"\u1FC3\u1FF3") << Ucs4(U"\u1FCC\u1FFC") << Ucs4(U"\u1FC3\u1FF3");
    QTest::newRow("sharp s stays") << QStringLiteral("ß") << QStringLiteral("ß") << QStringLiteral("ß");
    QTest::newRow("capital sharp s") << Ucs4(U"\u1E9E") << Ucs4(U"\u1E9E") << QStringLiteral("ß");
    QTest::newRow("ligature ff") << Ucs4(U"\uFB00") << Ucs4(U"\uFB00") << Ucs4(U"\uFB00");
    QTest::newRow("n with apostrophe") << Ucs4(U"\u0149") << Ucs4(U"\u0149") << Ucs4(U"\u0149");
    QTest::newRow("kelvin sign") << Ucs4(U"\u212A") << Ucs4(U"\u212A") << QStringLiteral("k");
    QTest::newRow("dotless i") << Ucs4(U"\u0131") << QStringLiteral("I") << Ucs4(U"\u0131");
    QTest::newRow("final sigma") << QStringLiteral("ς") << QStringLiteral("Σ") << QStringLiteral("ς");
    QTest::newRow("deseret pair") << Ucs4(U"\U00010428x") << Ucs4(U"\U00010400X") << Ucs4(U"\U00010428x");
    QTest::newRow("adlam") << Ucs4(U"\U0001E922") << Ucs4(U"\U0001E900") << Ucs4(U"\U0001E922");
    QTest::newRow("lone surrogate kept") << QString(QChar(0xD801)) + "a" << QString(QChar(0xD801)) + "A"
                                         << QString(QChar(0xD801)) + "a";
}

void TestCaseMapping::simpleMapping()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(UpperCase(text), upper);
    QCOMPARE(LowerCase(text), lower);
}

void TestCaseMapping::capitalizeKeepsTheLength()
{
    const QString text = QStringLiteral("İSTANBUL\r\n");
    QCOMPARE(CapitalizeText(text, TCapitalizeMode::Lower), QStringLiteral("istanbul\r\n"));
    // The first letter by the ASCII rule only: "İ" stays, the rest lower-cased.
    QCOMPARE(CapitalizeText(text, TCapitalizeMode::FirstOfLine), QStringLiteral("İstanbul\r\n"));
    QCOMPARE(CapitalizeText(Ucs4(U"\u1FB3\r\n"), TCapitalizeMode::Upper), Ucs4(U"\u1FBC\r\n"));
}

void TestCaseMapping::agreesWithQtWhereItsMappingIsOneToOne()
{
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
    QCOMPARE_GT(compared, 1000000);
}

void TestCaseMapping::caselessComparisonsAgree_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("ascii") << "Photo" << "pHOTO" << true;
    QTest::newRow("latin") << "Écru" << "écru" << true;
    QTest::newRow("alpha ypogegrammeni") << Ucs4(U"\u1FBC") << Ucs4(U"\u1FB3") << true;
    QTest::newRow("kelvin and k") << Ucs4(U"\u212A") << "k" << true;
    QTest::newRow("capital sharp s") << Ucs4(U"\u1E9E") << "ß" << true;
    QTest::newRow("sigmas") << "ς" << "σ" << true;
    QTest::newRow("deseret") << Ucs4(U"\U00010400") << Ucs4(U"\U00010428") << true;
    QTest::newRow("different letters") << "a" << "b" << false;
    QTest::newRow("dotted I is not i") << "İ" << "i" << false;
    QTest::newRow("sharp s is not ss") << "ß" << "ss" << false;
}

// Replace with ignore case, the case-insensitive sort and the file filter
// treat two texts as equal exactly alike.
void TestCaseMapping::caselessComparisonsAgree()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);

    TReplaceOptions replace;
    replace.findText = a;
    replace.replaceWith = "#";
    replace.ignoreCase = true;
    QCOMPARE(ReplaceInText(b, replace) == "#\r\n", same);

    const TSortSettings byName{skName, false, false};
    QCOMPARE(SortKeyOf(a.toStdString(), byName) == SortKeyOf(b.toStdString(), byName), same);

    QCOMPARE(platform::WildcardMatch(a.toStdString(), b.toStdString()), same);
    QCOMPARE(platform::WildcardMatch(b.toStdString(), a.toStdString()), same);
}

QTEST_GUILESS_MAIN(TestCaseMapping)
#include "tst_casemapping.moc"
