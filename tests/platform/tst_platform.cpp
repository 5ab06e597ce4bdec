#include "platform/dostime.h"
#include "platform/filerename.h"
#include "platform/wildcard.h"
#include "support/fixturefiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <unistd.h>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wildcard_data();
    void wildcard();
    void packsLocalTime_data();
    void packsLocalTime();
    void renameMovesFile();
    void renameNeverReplaces();
    void renameReportsMissingSource();
    void renameCaseOnly();
    void renameBetweenHardLinksRestoresSource();
    void renamesDirectory();

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
};

void TestPlatform::initTestCase()
{
    QVERIFY(dir_.isValid());
    qputenv("TZ", "UTC");
    tzset();
}

void TestPlatform::wildcard_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("star") << "*" << "anything.txt" << true;
    QTest::newRow("star dot star without dot") << "*.*" << "README" << true;
    QTest::newRow("extension") << "*.jpg" << "img001.jpg" << true;
    QTest::newRow("extension other case") << "*.JPG" << "img001.jpg" << true;
    QTest::newRow("extension no match") << "*.jpg" << "img001.jpeg" << false;
    QTest::newRow("question mark") << "img00?.jpg" << "img007.jpg" << true;
    QTest::newRow("question mark needs one") << "img00?.jpg" << "img00.jpg" << false;
    QTest::newRow("question mark counts characters") << "?.txt" << QStringLiteral("é.txt") << true;
    QTest::newRow("non-ascii case") << QStringLiteral("ÉTÉ*") << QStringLiteral("été 2024.png") << true;
    QTest::newRow("literal") << "a.txt" << "a.txt" << true;
    QTest::newRow("literal longer") << "a.txt" << "a.txt2" << false;
    QTest::newRow("two stars") << "*a*b*" << "xxaxxbxx" << true;
    QTest::newRow("backtracking") << "*ab" << "aab" << true;
    QTest::newRow("name dot star matches bare name") << "readme.*" << "readme" << true;
    QTest::newRow("dot files") << "*" << ".hidden" << true;
    QTest::newRow("backslash is a character") << "a\\b" << "a\\b" << true;
}

void TestPlatform::wildcard()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(platform::WildcardMatch(pattern.toStdString(), name.toStdString()), matches);
}

void TestPlatform::packsLocalTime_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<quint32>("packed");
    // 2024-03-15 13:45:30 UTC
    QTest::newRow("ordinary") << qint64(1710510330)
                              << quint32(((2024 - 1980) << 25) | (3 << 21) | (15 << 16) | (13 << 11) |
                                         (45 << 5) | 15);
    QTest::newRow("odd seconds round down") << qint64(1710510331)
                                            << quint32(((2024 - 1980) << 25) | (3 << 21) | (15 << 16) |
                                                       (13 << 11) | (45 << 5) | 15);
    QTest::newRow("before 1980 clamps") << qint64(0) << quint32((1 << 21) | (1 << 16));
    QTest::newRow("after 2107 clamps") << qint64(4354819200) // 2108-01-01
                                       << quint32((127u << 25) | (12u << 21) | (31u << 16) |
                                                  (23u << 11) | (59u << 5) | 29u);
}

void TestPlatform::packsLocalTime()
{
    QFETCH(qint64, time);
    QFETCH(quint32, packed);
    QCOMPARE(quint32(platform::PackDosTime(std::time_t(time))), packed);
}

void TestPlatform::renameMovesFile()
{
    fixture::MakeFile(path("move-a"), "A");
    QCOMPARE(platform::RenameNoReplace(path("move-a").toStdString(), path("move-b").toStdString()), 0);
    QVERIFY(!QFile::exists(path("move-a")));
    QCOMPARE(fixture::ReadFile(path("move-b")), QByteArray("A"));
}

void TestPlatform::renameNeverReplaces()
{
    fixture::MakeFile(path("keep-a"), "A");
    fixture::MakeFile(path("keep-b"), "B");
    QCOMPARE(platform::RenameNoReplace(path("keep-a").toStdString(), path("keep-b").toStdString()), EEXIST);
    QCOMPARE(fixture::ReadFile(path("keep-a")), QByteArray("A"));
    QCOMPARE(fixture::ReadFile(path("keep-b")), QByteArray("B"));
}

void TestPlatform::renameReportsMissingSource()
{
    QCOMPARE(platform::RenameNoReplace(path("gone").toStdString(), path("other").toStdString()), ENOENT);
    QVERIFY(!QFile::exists(path("other")));
}

void TestPlatform::renameCaseOnly()
{
    fixture::MakeFile(path("case.txt"), "C");
    QCOMPARE(platform::RenameNoReplace(path("case.txt").toStdString(), path("CASE.txt").toStdString()), 0);
    QCOMPARE(fixture::ReadFile(path("CASE.txt")), QByteArray("C"));
    QVERIFY(!fixture::EntriesOf(dir_.path()).contains("case.txt"));
}

void TestPlatform::renameBetweenHardLinksRestoresSource()
{
    // Two names of one file look like a case-insensitive pair; neither may be lost.
    fixture::MakeFile(path("link-a"), "L");
    QCOMPARE(::link(path("link-a").toStdString().c_str(), path("link-b").toStdString().c_str()), 0);
    QCOMPARE(platform::RenameNoReplace(path("link-a").toStdString(), path("link-b").toStdString()), EEXIST);
    QCOMPARE(fixture::ReadFile(path("link-a")), QByteArray("L"));
    QCOMPARE(fixture::ReadFile(path("link-b")), QByteArray("L"));
    for (const QString& name : fixture::EntriesOf(dir_.path()))
        QVERIFY2(!name.startsWith(".namorex-"), qPrintable(name));
}

void TestPlatform::renamesDirectory()
{
    fixture::MakeDirectory(path("folder-a"));
    fixture::MakeFile(path("folder-a/inner"), "I");
    QCOMPARE(platform::RenameNoReplace(path("folder-a").toStdString(), path("folder-b").toStdString()), 0);
    QCOMPARE(fixture::ReadFile(path("folder-b/inner")), QByteArray("I"));
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
