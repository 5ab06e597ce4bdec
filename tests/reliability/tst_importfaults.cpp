// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importfile.h"
#include "support/fixturefiles.h"
#include "support/restrictions.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Names files that are not what the import expects: binary data, very long
// lines, things that are not files, files this user may not read. Each either
// loads as text, line for line, or fails with a message; none hangs or crashes.
class TestImportFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fileThatIsNotText_data();
    void fileThatIsNotText();
    void lineOfAMegabyte_data();
    void lineOfAMegabyte();
    void notAPlainFile_data();
    void notAPlainFile();
    void unreadableFile();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestImportFaults::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestImportFaults::fileThatIsNotText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("characters"); // -1: not checked
    QTest::newRow("random bytes") << fixture::RandomBytes(256 * 1024, 1) << qsizetype(256 * 1024);
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0') << qsizetype(4096);
    QByteArray program = fixture::ReadFile("/proc/self/exe").left(512 * 1024);
    QTest::newRow("this program") << program << qsizetype(-1);
    QTest::newRow("UTF-16 mark, then random")
        << "\xFF\xFE" + fixture::RandomBytes(4097, 2) << qsizetype(-1);
    QTest::newRow("UTF-8 mark, then random")
        << "\xEF\xBB\xBF" + fixture::RandomBytes(4096, 3) << qsizetype(-1);
    QTest::newRow("RTF header, then random")
        << "{\\rtf1 " + fixture::RandomBytes(64 * 1024, 4) << qsizetype(-1);
}

void TestImportFaults::fileThatIsNotText() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, characters);
    fixture::MakeFile(Path("names.txt"), bytes);
    const QString text = LoadNamesFile(Path("names.txt"));
    // Read as single-byte text, every byte is a character: none is dropped,
    // a NUL does not end the text.
    if (characters >= 0)
        QCOMPARE(text.size(), characters);
    QVERIFY(QStringView(text).isValidUtf16()); // a lone surrogate could not be written to disk
    QCOMPARE(CountTextLines(text), SplitTextLines(text).size());
}

void TestImportFaults::lineOfAMegabyte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    const QString line = QString(1 << 20, u'é');
    QTest::newRow("UTF-8") << "first\r\n" + line.toUtf8() + "\r\nlast\r\n" << line;
    QByteArray utf16("\xFF\xFE");
    for (const QChar ch : "first\n" + line + "\nlast\n")
        utf16 += char(ch.unicode() & 0xFF) + QByteArray(1, char(ch.unicode() >> 8));
    QTest::newRow("UTF-16") << utf16 << line;
    QTest::newRow("Windows-1252") << "first\n" + QByteArray(1 << 20, '\xE9') + "\nlast" << line;
    QTest::newRow("RTF") << "{\\rtf1\\ansi first\\par " + QByteArray("\\'e9").repeated(1 << 20) +
                                "\\par last}"
                         << line;
}

void TestImportFaults::lineOfAMegabyte() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    fixture::MakeFile(Path("names.txt"), bytes);
    const QStringList lines = SplitTextLines(LoadNamesFile(Path("names.txt")));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("first"));
    QVERIFY(lines[1] == line); // no QCOMPARE: its failure message would print a megabyte
    QCOMPARE(lines[2], QStringLiteral("last"));
}

void TestImportFaults::notAPlainFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("named pipe") << "named pipe";
    QTest::newRow("endless device") << "endless device";
}

// What a file dialog can be made to return besides a file: refused with the
// reason, at once.
void TestImportFaults::notAPlainFile() {
    QFETCH(QString, kind);
    QString path = Path("names");
    if (kind == "directory")
        fixture::MakeDirectory(path);
    else if (kind == "named pipe")
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    else
        path = "/dev/zero";

    // On its own thread, so that a load that blocks fails the test instead of
    // stopping it.
    auto result = std::make_shared<std::promise<QString>>();
    std::future<QString> loading = result->get_future();
    std::thread([path, result] {
        try {
            LoadNamesFile(path);
            result->set_value("loaded");
        } catch (const NamorexError& error) {
            result->set_value(error.message());
        }
    }).detach();
    if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Give a reader blocked on the pipe its end of file.
        if (kind == "named pipe")
            ::close(::open(path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK));
        QFAIL("loading did not return");
    }
    const QString message = loading.get();
    QVERIFY2(message.startsWith("Could not open file " + path + ": "), qPrintable(message));
}

void TestImportFaults::unreadableFile() {
    fixture::MakeFile(Path("names.txt"), "a\nb\n");
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(Path("names.txt"), QFile::WriteOwner));
    QString why;
    const std::optional<QByteArray> answer = fixture::RunUnprivileged(
        [this] {
            try {
                return LoadNamesFile(Path("names.txt")).toUtf8();
            } catch (const NamorexError& error) {
                return error.message().toUtf8();
            }
        },
        &why);
    if (!answer)
        QSKIP(qPrintable("cannot run without root's rights here (" + why + ")"));
    QVERIFY2(answer->startsWith("Could not open file " + Path("names.txt").toUtf8() + ": "),
             answer->constData());
}

QTEST_GUILESS_MAIN(TestImportFaults)
#include "tst_importfaults.moc"
