// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importfile.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Runs LoadNamesFile against real files and compares the text it returns, or the message of the
// NamorexError it throws, with what is expected. Most tests put their bytes on disk through
// write(), which relies on init() having made a fresh temporary directory; two use /proc files for
// failures an ordinary file cannot show. Failures to open or read go through expectError(), while
// the two size-limit tests check their own wording.
#define BYTES(literal) QByteArray(literal, sizeof(literal) - 1)

class TestImportFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loadsFile_data();
    void loadsFile();
    void twelveLinesForTwelveFiles();
    void missingFileIsAnError();
    void directoryIsAnError();
    void unreadableFileIsAnError();
    void readFailureIsAnError();
    void fileAboveTheSizeLimitIsRefusedUnread();
    void fileLargerThanItsMeasuredSizeIsRefused();

private:
    QString write(const QString& name, const QByteArray& bytes);
    void expectError(const QString& path, const QString& start);

    // Replaced by each init(), which deletes the previous directory with its files, so a path from
    // write() is good for one test function or data row only.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestImportFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Aborts through qFatal because QVERIFY expands to a bare return, which a function returning a
// QString cannot contain. The local QFile closes on return, so the bytes are flushed before the
// caller loads the path.
QString TestImportFile::write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

// A failed check returns from this helper only, not from the test that called it, so callers make
// it their last statement.
void TestImportFile::expectError(const QString& path, const QString& start) {
    try {
        const QString text = LoadNamesFile(path);
        QFAIL(qPrintable("no error; read: " + text));
    } catch (const NamorexError& error) {
        // The message must read start, path, colon, space, reason. The 2 below counts the colon
        // and space: with a start of 20 characters and a path of 30, at least 53 are needed.
        QVERIFY2(error.message().startsWith(start + path + ": "), qPrintable(error.message()));
        // A reason follows the path.
        QVERIFY2(error.message().size() > start.size() + path.size() + 2,
                 qPrintable(error.message()));
    }
}

void TestImportFile::loadsFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::addRow("empty") << "empty.txt" << QByteArray() << QString();
    QTest::addRow("UTF-8") << "names.txt" << BYTES("Caf\xC3\xA9.mp3\r\nZo\xC3\xAB\r\n")
                           << QStringLiteral("Café.mp3\r\nZoë\r\n");
    // Here 0xE9 is followed by a dot. In UTF-8 it would open a three-byte sequence, so the bytes
    // are not valid UTF-8 and must be read one byte per character.
    QTest::addRow("Windows-1252") << "names.txt" << BYTES("Caf\xE9.mp3\r\nZo\xEB\r\n")
                                  << QStringLiteral("Café.mp3\r\nZoë\r\n");
    // BYTES takes the length from sizeof, less the closing zero, which gives 10 bytes here. Built
    // from the bare pointer, the array would stop at the first zero, after 3.
    QTest::addRow("UTF-16 LE with mark") << "names.txt"
                                         << BYTES("\xFF\xFE"
                                                  "Z\0o\0\xEB\0\n\0")
                                         << QStringLiteral("Zoë\n");
    QTest::addRow("RTF") << "names.rtf"
                         << QByteArray(
                                "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                                "{\\*\\generator Riched20}\\f0 Caf\\'e9.mp3\\par\r\n"
                                "Zo\\'eb\\par\r\n}\r\n")
                         << QStringLiteral("Café.mp3\nZoë\n");
    // The content decides, not the name.
    QTest::addRow("RTF under a text name")
        << "names.txt" << QByteArray("{\\rtf1 a\\par b}") << QStringLiteral("a\nb");
    QTest::addRow("text under an RTF name")
        << "names.rtf" << QByteArray("a\\par b") << QStringLiteral("a\\par b");
    QTest::addRow("non-ASCII file name")
        << QStringLiteral("Zoë’s names.txt") << QByteArray("x\n") << QStringLiteral("x\n");
}

void TestImportFile::loadsFile() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(LoadNamesFile(write(name, bytes)), expected);
}

void TestImportFile::twelveLinesForTwelveFiles() {
    QByteArray bytes;
    QStringList expected;
    for (int i = 1; i <= 12; ++i) {
        bytes += "Track " + QByteArray::number(i) + (i == 6 ? "\n" : "\r\n");
        expected << QStringLiteral("Track %1").arg(i);
    }
    const QString text = LoadNamesFile(write("tracks.txt", bytes));
    QCOMPARE(SplitTextLines(text), expected);
}

void TestImportFile::missingFileIsAnError() {
    expectError(dir_->filePath("missing.txt"), "Could not open file ");
}

void TestImportFile::directoryIsAnError() {
    // Linux itself lets a directory be opened for reading and fails only on the read, yet the
    // message must report a failed open.
    expectError(dir_->path(), "Could not open file ");
}

void TestImportFile::unreadableFileIsAnError() {
    const QString path = write("locked.txt", "a\n");
    // Leaves the owner no read permission. A superuser can read the file all the same, hence the
    // probe before the real check.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user can read any file");
    expectError(path, "Could not open file ");
}

// A file that opens but fails when read: the kernel refuses reads of this
// process's memory at address 0.
void TestImportFile::readFailureIsAnError() {
    const QString path = QStringLiteral("/proc/self/mem");
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/mem to read");
    // readAll() has no failure result of its own, so error() is what shows that the read went
    // wrong.
    probe.readAll();
    if (probe.error() == QFileDevice::NoError)
        QSKIP("reading /proc/self/mem does not fail here");
    expectError(path, "Could not read file ");
}

void TestImportFile::fileAboveTheSizeLimitIsRefusedUnread() {
    // The limit admits a million names of 255 bytes, each with CR LF.
    QVERIFY(1000000ll * (255 + 2) <= MaxNamesFileSize);
    // A sparse file: measured, never read (reading it would take 256 MiB).
    const QString path = write("huge.txt", "name\r\n");
    // One byte over the limit is the smallest size that must be refused.
    QVERIFY(QFile::resize(path, MaxNamesFileSize + 1));
    try {
        LoadNamesFile(path);
        QFAIL("a file above the limit was read");
    } catch (const NamorexError& error) {
        QCOMPARE(error.message(), "Could not read file " + path + ": it is larger than 256 MiB");
    }
}

// A file that holds more than its size said when it was measured (it grew in
// between; here a /proc file, which always says 0): the read goes one byte past
// the limit and refuses the file rather than cutting its last names off.
void TestImportFile::fileLargerThanItsMeasuredSizeIsRefused() {
    const QString path = QStringLiteral("/proc/self/status");
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != 0)
        QSKIP("no /proc/self/status of size 0 here");
    QFile probe(path);
    QVERIFY(probe.open(QIODevice::ReadOnly));
    const qint64 length = probe.readAll().size();
    QVERIFY2(length > 64, "too little in /proc/self/status");
    // Within the limit it is read whole.
    QVERIFY(LoadNamesFile(path, length + 1000).startsWith("Name:"));
    // The check above keeps 64 below the length, and length - 1 is the tightest case, a single
    // byte too many. The casts give the braced list one element type, without which it would not
    // compile.
    for (const qint64 limit : {qint64(0), qint64(64), length - 1}) {
        try {
            const QString text = LoadNamesFile(path, limit);
            QFAIL(qPrintable(
                QStringLiteral("limit %1: %2 characters read").arg(limit).arg(text.size())));
        } catch (const NamorexError& error) {
            QVERIFY2(
                error.message().startsWith("Could not read file " + path + ": it is larger than "),
                qPrintable(error.message()));
        }
    }
}

// Needs no display, as it creates only a QCoreApplication. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestImportFile)
#include "tst_importfile.moc"
