#include "listing/filehandling.h"
#include "listing/naturalkey.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cctype>
#include <random>

namespace {

// An independent statement of natural order, written token by token: a name
// is a stream of text bytes (folded by the simple upper-case mapping) and
// numbers; numbers compare by value and sort against text as digits do; a
// shorter stream comes first. Equal streams compare by their runs' leading
// zeros (fewer first), then by the names' bytes.
struct Token {
    bool number;
    unsigned char byte;  // a text byte
    QByteArray digits;   // a number's significant digits
};

struct Tokens {
    std::vector<Token> tokens;
    std::vector<int> zeros;
};

Tokens Tokenize(const QString& name, bool caseSensitive)
{
    QString folded;
    for (const char32_t c : name.toUcs4()) {
        const char32_t f = caseSensitive ? c : QChar::toUpper(c);
        folded += QString::fromUcs4(&f, 1);
    }
    const QByteArray bytes = folded.toUtf8();
    Tokens result;
    for (qsizetype i = 0; i < bytes.size();) {
        if (!std::isdigit(static_cast<unsigned char>(bytes[i]))) {
            result.tokens.push_back({false, static_cast<unsigned char>(bytes[i]), {}});
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
            ++end;
        QByteArray run = bytes.mid(i, end - i);
        int zeros = 0;
        while (zeros < run.size() && run[zeros] == '0')
            ++zeros;
        result.tokens.push_back({true, 0, run.mid(zeros)});
        result.zeros.push_back(zeros);
        i = end;
    }
    return result;
}

int CompareTokens(const Token& a, const Token& b)
{
    if (a.number && b.number) {
        if (a.digits.size() != b.digits.size())
            return a.digits.size() < b.digits.size() ? -1 : 1;
        const int c = a.digits.compare(b.digits);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const unsigned char byteA = a.number ? '0' : a.byte;
    const unsigned char byteB = b.number ? '0' : b.byte;
    return byteA < byteB ? -1 : byteA > byteB ? 1 : 0;
}

bool NaturallyBefore(const QString& a, const QString& b, bool caseSensitive)
{
    const Tokens ta = Tokenize(a, caseSensitive), tb = Tokenize(b, caseSensitive);
    for (std::size_t i = 0; i < ta.tokens.size() && i < tb.tokens.size(); ++i) {
        if (const int c = CompareTokens(ta.tokens[i], tb.tokens[i]))
            return c < 0;
    }
    if (ta.tokens.size() != tb.tokens.size())
        return ta.tokens.size() < tb.tokens.size();
    if (ta.zeros != tb.zeros)
        return ta.zeros < tb.zeros;
    return a.toUtf8() < b.toUtf8();
}

} // namespace

class TestNaturalOrder : public QObject {
    Q_OBJECT
private slots:
    void listsInNaturalOrder_data();
    void listsInNaturalOrder();
    void keysOrderControlBytes_data();
    void keysOrderControlBytes();
    void compareFoundFiles_data();
    void compareFoundFiles();
    void largeListingMatchesTheReference_data();
    void largeListingMatchesTheReference();
};

void TestNaturalOrder::listsInNaturalOrder_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("digits by value") << false << false
                                     << QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_100.jpg", "IMG_120.jpg"};
    QTest::newRow("reverse") << false << true
                             << QStringList{"IMG_120.jpg", "IMG_100.jpg", "IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg"};
    QTest::newRow("leading zeros: fewer first when the values are equal")
        << false << false << QStringList{"a1", "a01", "a001", "a2", "a02", "a10"};
    QTest::newRow("leading zeros count only once the values are equal")
        << false << false << QStringList{"x1y1", "x01y1", "x1y2", "x001y2", "x01y3"};
    QTest::newRow("zero and no number") << false << false << QStringList{"file", "file0", "file00", "file1"};
    QTest::newRow("numbers against text") << false << false << QStringList{"2 songs", "10 songs", "a", "a1", "a1b", "a2", "ab"};
    QTest::newRow("mixed case ignored") << false << false << QStringList{"apple2", "Apple10", "BANANA1", "banana3"};
    QTest::newRow("mixed case: equal names tie by their bytes")
        << false << false << QStringList{"PHOTO 7", "Photo 7", "photo 7", "photo 8"};
    QTest::newRow("case-sensitive: upper case first")
        << true << false << QStringList{"Apple10", "BANANA1", "apple2", "banana3"};
    QTest::newRow("case-sensitive reversed")
        << true << true << QStringList{"banana3", "apple2", "BANANA1", "Apple10"};
    QTest::newRow("non-ASCII letters fold as the name sort folds them")
        << false << false
        << QStringList{QStringLiteral("café 2.txt"), QStringLiteral("Café 10.txt"), QStringLiteral("CAFÉ 11.txt"),
                       QStringLiteral("Ωmega 1"), QStringLiteral("ωmega 3"), QStringLiteral("日記 9"),
                       QStringLiteral("日記 10"), QStringLiteral("😀 2"), QStringLiteral("😀 11")};
    QTest::newRow("digit runs longer than 64 bits")
        << false << false
        << QStringList{"v0000000000000000000000001", "v18446744073709551615", "v18446744073709551616",
                       "v99999999999999999999", "v100000000000000000000", "v123456789012345678901234567890",
                       "v123456789012345678901234567891"};
    QTest::newRow("around nine digits")
        << false << false << QStringList{"n99999999", "n100000000", "n999999999", "n1000000000", "n1000000001"};
}

void TestNaturalOrder::listsInNaturalOrder()
{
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

void TestNaturalOrder::keysOrderControlBytes_data()
{
    // Bytes 0x01 and 0x02 are written escaped in the key: they must still
    // sort as their bytes do, after the end of a shorter name.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("end of name before 0x01") << QByteArray("a") << QByteArray("a\x01");
    QTest::newRow("0x01 before 0x02") << QByteArray("a\x01z") << QByteArray("a\x02" "a");
    QTest::newRow("0x02 before 0x03") << QByteArray("a\x02z") << QByteArray("a\x03" "a");
    QTest::newRow("0x01 before a number") << QByteArray("a\x01") << QByteArray("a0");
    QTest::newRow("a long number's length byte does not end the key")
        << QByteArray("a123456789") << QByteArray("a1234567890");
}

void TestNaturalOrder::keysOrderControlBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    for (const bool caseSensitive : {false, true}) {
        const std::string a = NaturalSortKeyOf(before.toStdString(), caseSensitive);
        const std::string b = NaturalSortKeyOf(after.toStdString(), caseSensitive);
        QVERIFY2(a < b, before.toHex().constData());
    }
}

void TestNaturalOrder::compareFoundFiles_data()
{
    QTest::addColumn<QString>("nameA");
    QTest::addColumn<QString>("nameB");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("result");
    QTest::newRow("by value") << "IMG_2" << "IMG_10" << false << false << -1;
    QTest::newRow("reversed") << "IMG_2" << "IMG_10" << true << false << 1;
    QTest::newRow("fewer zeros first") << "a7" << "a007" << false << false << -1;
    QTest::newRow("same name") << "a7" << "a7" << false << false << 0;
    QTest::newRow("case ignored, then bytes") << "B1" << "b1" << false << false << -1;
    QTest::newRow("case-sensitive") << "b1" << "C1" << false << true << 1;
}

void TestNaturalOrder::compareFoundFiles()
{
    QFETCH(QString, nameA);
    QFETCH(QString, nameB);
    QFETCH(bool, reverse);
    QFETCH(bool, caseSensitive);
    QFETCH(int, result);
    const TFoundFile a(platform::SearchRecord{0, 0, 0, nameA.toStdString()});
    const TFoundFile b(platform::SearchRecord{0, 0, 0, nameB.toStdString()});
    const TSortSettings settings{skNatural, reverse, caseSensitive};
    QCOMPARE(CompareFoundFiles(a, b, settings), result);
    QCOMPARE(CompareFoundFiles(b, a, settings), -result);
}

void TestNaturalOrder::largeListingMatchesTheReference_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::newRow("ignoring case") << false;
    QTest::newRow("case-sensitive") << true;
}

void TestNaturalOrder::largeListingMatchesTheReference()
{
    // Enough names for the radix passes, made of few characters so that long
    // shared beginnings, equal numbers and ties are common.
    QFETCH(bool, caseSensitive);
    const QStringList alphabet{"a", "A", QStringLiteral("é"), QStringLiteral("É"), "0", "0", "1", "9", " ", "\x01", "\x02"};
    std::mt19937 random(caseSensitive ? 11 : 5);
    QSet<QString> unique;
    while (unique.size() < 600) {
        QString name = QStringLiteral("IMG");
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
    std::sort(expected.begin(), expected.end(),
              [&](const QString& a, const QString& b) { return NaturallyBefore(a, b, caseSensitive); });
    TListOptions options;
    options.sortKey = skNatural;
    options.caseSensitive = caseSensitive;
    QCOMPARE(ListDirectoryNames(root.path() + "/*", options), expected);
}

QTEST_GUILESS_MAIN(TestNaturalOrder)
#include "tst_naturalorder.moc"
