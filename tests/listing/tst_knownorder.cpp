// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/filehandling.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

// Names in an order written out by hand, from the rule alone: without regard to
// case, names take their simple case fold, upper-cased where that upper case
// folds back to it (the one-to-one Unicode mappings), and are then
// compared by code point; with regard to case, the names themselves compare by
// code point. Nothing here is computed by the listing's own case mapping.
namespace {

// Upper-cased by hand, in code-point order: 1-9, A-Z, É (C9), ß (DF, no simple
// upper case), ı (131, kept: its upper case I folds to i, not to ı), Ά (386), Ω (3A9), Ё (401), Ж
// (416), Я (42F), ᾼ (1FBC, the upper case of ᾳ 1FB3), 北 (5317), 東 (6771), 𐐀 (10400, the upper
// case of 𐐨 10428), 🍎 (1F34E), 😀 (1F600).
const QStringList byNameIgnoringCase{
    "10.txt",
    "2b.txt",
    "9.txt",
    "apple.txt",
    "Banana.txt",
    "cherry.TXT",
    "Eclair.txt",
    "ia.txt",
    "STRASSE.txt",
    QStringLiteral("straße.txt"), // ß stays ß, which comes after S
    QStringLiteral("éclair.txt"),
    QStringLiteral("ıb.txt"), // dotless ı (131) is neither i nor I: its case fold is itself
    QStringLiteral("Άλφα.txt"),
    QStringLiteral("ωμέγα.txt"),
    QStringLiteral("ёж.txt"),
    QStringLiteral("Жук.txt"),
    QStringLiteral("яблоко.txt"),
    QStringLiteral("ᾼa.txt"),
    QStringLiteral("ᾳb.txt"), // ᾳ upper-cases to ᾼ
    QStringLiteral("北京.txt"),
    QStringLiteral("東京.txt"),
    QStringLiteral("𐐀a.txt"),
    QStringLiteral("𐐨b.txt"), // 𐐨 upper-cases to 𐐀
    QStringLiteral("🍎.txt"),
    QStringLiteral("😀.txt"),
};

const QStringList byNameWithCase{
    "10.txt",
    "2b.txt",
    "9.txt",
    "Banana.txt",
    "Eclair.txt",
    "STRASSE.txt",
    "apple.txt",
    "cherry.TXT",
    "ia.txt",
    QStringLiteral("straße.txt"),
    QStringLiteral("éclair.txt"), // E9
    QStringLiteral("ıb.txt"),     // 131
    QStringLiteral("Άλφα.txt"),   // 386
    QStringLiteral("ωμέγα.txt"),  // 3C9
    QStringLiteral("Жук.txt"),    // 416
    QStringLiteral("яблоко.txt"), // 44F
    QStringLiteral("ёж.txt"),     // 451
    QStringLiteral("ᾳb.txt"),     // 1FB3
    QStringLiteral("ᾼa.txt"),     // 1FBC
    QStringLiteral("北京.txt"),
    QStringLiteral("東京.txt"),
    QStringLiteral("𐐀a.txt"), // 10400
    QStringLiteral("𐐨b.txt"), // 10428
    QStringLiteral("🍎.txt"),
    QStringLiteral("😀.txt"),
};

// The extension is the part from the last dot; a name without one has none and comes first.
const QStringList byExtensionIgnoringCase{
    "plain",
    "p.10",
    "p.9",
    "q.jpg",
    "r.Png",
    QStringLiteral("t.é"),
    QStringLiteral("s.ß"),
    QStringLiteral("u.ω"),
    QStringLiteral("v.я"),
    QStringLiteral("x.ᾼa"),
    QStringLiteral("w.ᾳb"),
    QStringLiteral("y.東"),
    QStringLiteral("z.😀"),
};

const QStringList byExtensionWithCase{
    "plain",
    "p.10",
    "p.9",
    "r.Png",
    "q.jpg",
    QStringLiteral("s.ß"),
    QStringLiteral("t.é"),
    QStringLiteral("u.ω"),
    QStringLiteral("v.я"),
    QStringLiteral("w.ᾳb"),
    QStringLiteral("x.ᾼa"),
    QStringLiteral("y.東"),
    QStringLiteral("z.😀"),
};

QStringList Reversed(QStringList names) {
    std::reverse(names.begin(), names.end());
    return names;
}

} // namespace

class TestKnownOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listing_data();
    void listing();
    void comparison_data() { listing_data(); }
    void comparison();

private:
    QTemporaryDir root_;
};

void TestKnownOrder::initTestCase() {
    QVERIFY(root_.isValid());
    fixture::MakeDirectory(root_.filePath("names"));
    fixture::MakeDirectory(root_.filePath("extensions"));
    // Created in an order of their own, so the directory does not hand them over sorted.
    QStringList names = byNameWithCase;
    std::rotate(names.begin(), names.begin() + 7, names.end());
    for (const QString& name : names)
        fixture::MakeFile(root_.filePath("names/" + name));
    for (const QString& name : Reversed(byExtensionIgnoringCase))
        fixture::MakeFile(root_.filePath("extensions/" + name));
}

void TestKnownOrder::listing_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("names"); // ascending

    QTest::newRow("name, ignoring case") << "names" << int(skName) << false << byNameIgnoringCase;
    QTest::newRow("name, with case") << "names" << int(skName) << true << byNameWithCase;
    QTest::newRow("extension, ignoring case")
        << "extensions" << int(skExtension) << false << byExtensionIgnoringCase;
    QTest::newRow("extension, with case")
        << "extensions" << int(skExtension) << true << byExtensionWithCase;
}

void TestKnownOrder::listing() {
    QFETCH(QString, folder);
    QFETCH(int, key);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, names);
    TListOptions options;
    options.sortKey = TSortKey(key);
    options.caseSensitive = caseSensitive;
    const QString pattern = root_.filePath(folder) + "/*";
    for (const bool reverse : {false, true}) {
        options.reverse = reverse;
        const QStringList listed = ListDirectoryNames(pattern, options);
        const QStringList expected = reverse ? Reversed(names) : names;
        QCOMPARE(listed, expected);
    }
}

void TestKnownOrder::comparison() {
    QFETCH(int, key);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, names);
    const TSortSettings settings{TSortKey(key), false, caseSensitive};
    for (qsizetype i = 0; i < names.size(); ++i)
        for (qsizetype j = 0; j < names.size(); ++j) {
            platform::SearchRecord a, b;
            a.name = names[i].toStdString();
            b.name = names[j].toStdString();
            const int expected = i < j ? -1 : i > j ? 1 : 0;
            QVERIFY2(CompareFoundFiles(TFoundFile(a), TFoundFile(b), settings) == expected,
                     qPrintable(names[i] + " against " + names[j]));
        }
}

QTEST_GUILESS_MAIN(TestKnownOrder)
#include "tst_knownorder.moc"
