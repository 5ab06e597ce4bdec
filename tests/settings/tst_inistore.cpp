// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inistore.h"
#include "settings/iniwindow.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Section = QStringLiteral("LastRun");

// A failed check returns from this helper only: the test is marked as failed but its caller runs
// on. The file is closed on return, so the content is on disk before a store opens it.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// The whole literal, NUL bytes included.
template <qsizetype N> QByteArray Bytes(const char (&text)[N]) {
    // The length comes from the array type, less the closing NUL. For "[LastRun]\nedDir=ab\0cd\n"
    // that keeps all 22 bytes, where a conversion that looks for the first NUL would stop after
    // 18.
    return QByteArray(text, N - 1);
}

// A file that cannot be opened gives the same empty result as an empty file, so tests that care
// about the difference check for existence separately.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The file's lines without their line ends.
QStringList FileLines(const QString& path) {
    // "a\r\nb\r\n" becomes the two lines "a" and "b". Just one final line end is dropped, so a
    // blank last line still counts, and an empty file gives one empty line. Decoding drops a
    // leading byte order mark, so tests on that mark or on exact line ends must use ReadFile.
    QString text = QString::fromUtf8(ReadFile(path));
    text.remove(u'\r');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Permission bits do not hold root back, so tests built on them ask this first and skip.
bool RunningAsRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// Keeps new files out of a folder while it lives: the folder made immutable
// (root) or read-only (anyone else).
class TClosedFolder {
public:
    // Tries the immutable flag first, because that binds root too. It needs both the privilege and
    // a file system that knows the flag; when either is lacking, anyone but root falls back to a
    // read-only folder. If neither way works the folder stays open, so callers must ask isClosed
    // before relying on it.
    explicit TClosedFolder(const QString& path) : FPath(path) {
#ifdef Q_OS_LINUX
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Adds one bit to the flags just read, so the folder's other attributes stay as they
            // are.
            const int immutable = flags | FS_IMMUTABLE_FL;
            FImmutable = ::ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
        }
        if (fd >= 0)
            ::close(fd);
#endif
        if (!FImmutable && !RunningAsRoot())
            FReadOnly = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Reopening is needed even when a test returns early: the temporary directory could not delete
    // the contents of a folder that is still closed.
    ~TClosedFolder() {
        open();
    }
    bool isClosed() const {
        return FImmutable || FReadOnly;
    }
    // May be called more than once: each part runs only if its flag is set and clears it
    // afterwards, so the destructor does nothing after an explicit call.
    void open() {
#ifdef Q_OS_LINUX
        if (FImmutable) {
            // The leading colons are needed here, since the member function open hides the system
            // call of the same name.
            const int fd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                // The flags are read afresh and only the immutable bit is taken out, which undoes
                // exactly what the constructor added.
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
            FImmutable = false;
        }
#endif
        if (FReadOnly)
            QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
        FReadOnly = false;
    }

private:
    QString FPath;
    // At most one of these two is set, because the read-only way is tried only after the immutable
    // one has failed. The one that is set tells open what to undo.
    bool FImmutable = false;
    bool FReadOnly = false;
};

} // namespace

// Tests the store through real files: most tests write bytes, open a store on them, change values,
// save, and then compare the bytes or read them with a second store. The second store matters, as
// the first could answer from memory without anything having reached the disk.
class TestIniStore : public QObject {
    Q_OBJECT

private:
    // Made in init and deleted in cleanup around each test and each data row, also after a
    // failure. Path and DirEntries may be called only in between.
    QTemporaryDir* FDir = nullptr;
    QString Path(const QString& name = QStringLiteral("namorex.ini")) const {
        return FDir->filePath(name);
    }
    // Hidden and system entries are listed too, so that a leftover temporary file shows up even if
    // its name starts with a dot.
    QStringList DirEntries() const {
        return QDir(FDir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private slots:
    void init() {
        FDir = new QTemporaryDir;
        QVERIFY(FDir->isValid());
    }
    void cleanup() {
        delete FDir;
        FDir = nullptr;
    }

    // Reading trims blanks around a value and removes one pair of quotes, so values that have
    // either of their own are the ones at risk. The rows below cover both, together with
    // characters that mean something elsewhere in the file, such as equals signs, semicolons and
    // brackets.
    void stringRoundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("space dash") << " -"
                                    << " -";
        QTest::newRow("underscore dash") << "_-_"
                                         << "_-_";
        QTest::newRow("tilde") << "~"
                               << "~";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("leading spaces") << "  lead"
                                        << "  lead";
        QTest::newRow("trailing spaces") << "trail  "
                                         << "trail  ";
        QTest::newRow("spaces around") << " both "
                                       << " both ";
        QTest::newRow("only spaces") << "   "
                                     << "   ";
        QTest::newRow("leading tab") << "\tx"
                                     << "\tx";
        QTest::newRow("quoted") << "\"quoted\""
                                << "\"quoted\"";
        QTest::newRow("quoted with spaces") << "\" in \""
                                            << "\" in \"";
        // A value of two quote characters must not come back as the empty value, which is what
        // removing one pair too many would make of it.
        QTest::newRow("two quotes") << "\"\""
                                    << "\"\"";
        QTest::newRow("one quote") << "\""
                                   << "\"";
        QTest::newRow("quote at start only") << "\"open"
                                             << "\"open";
        QTest::newRow("quotes inside") << "a \"b\" c"
                                       << "a \"b\" c";
        QTest::newRow("equals sign") << "a=b"
                                     << "a=b";
        QTest::newRow("comment character") << ";x #y"
                                           << ";x #y";
        QTest::newRow("brackets") << "[LastRun]"
                                  << "[LastRun]";
        QTest::newRow("backslashes") << "C:\\dir\\*.txt"
                                     << "C:\\dir\\*.txt";
        QTest::newRow("list with commas") << "a, b"
                                          << "a, b";
        QTest::newRow("multi-line marker") << "<<<END"
                                           << "<<<END";
        QTest::newRow("non-ASCII")
            << QStringLiteral("Grüße 日本 😀") << QStringLiteral("Grüße 日本 😀");
        // At the start of a text, this character is also the byte order mark, which UTF-8 decoding
        // with QString::fromUtf8 drops. The row makes sure it survives as part of a value.
        QTest::newRow("leading zero-width no-break space")
            << QStringLiteral("\uFEFFx") << QStringLiteral("\uFEFFx");
        QTest::newRow("only a zero-width no-break space")
            << QStringLiteral("\uFEFF") << QStringLiteral("\uFEFF");
        // A value has one line in the file, so it ends at its first line break; the rest would
        // otherwise be read as a line of its own, possibly as another key.
        QTest::newRow("LF cuts") << "first\nsecond"
                                 << "first";
        QTest::newRow("CR LF cuts") << "first\r\nsecond"
                                    << "first";
        QTest::newRow("CR cuts") << "first\rsecond"
                                 << "first";
        // The cut itself creates a trailing space here, so what is left needs the same protection
        // from trimming as a value that ended in a space from the start.
        QTest::newRow("cut leaves trailing space") << "first \nsecond"
                                                   << "first ";
        QTest::newRow("leading line break") << "\nsecond"
                                            << "";
        // The length of 5 is given so that the NUL and the two letters after it really are in the
        // value; without it the string would end at "ab" and test nothing.
        QTest::newRow("NUL cuts") << QString::fromUtf16(u"ab\0cd", 5) << "ab";
    }
    void stringRoundTrip() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        {
            // This store lives in its own block, so it is gone before the second one opens the
            // file.
            TIniStore store(Path());
            store.WriteString(Section, QStringLiteral("edDir"), value);
            store.WriteString(Section, QStringLiteral("after"), QStringLiteral("next"));
            // The cut value is expected before saving too: memory and file must agree on what was
            // stored.
            QCOMPARE(store.ReadString(Section, QStringLiteral("edDir"), QStringLiteral("?")),
                     expected);
            QVERIFY(store.Save());
        }
        TIniStore store(Path());
        QCOMPARE(store.ReadString(Section, QStringLiteral("edDir"), QStringLiteral("?")), expected);
        // The value never spills into the following key.
        QCOMPARE(store.ReadString(Section, QStringLiteral("after"), QString()),
                 QStringLiteral("next"));
        // One header and two keys. A fourth line would mean that a part of the value had got out
        // onto a line of its own.
        QCOMPARE(FileLines(Path()).size(), 3);
    }

    void readsHandWrittenFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Differs from every value in the rows, so an absent key can be told from one that is
        // present but empty. The same text is passed as the default in the test below.
        const QString missing = QStringLiteral("<default>");
        QTest::newRow("plain") << QByteArray("[LastRun]\nedDir=/home/a\n") << "edDir"
                               << "/home/a";
        QTest::newRow("spaces around equals")
            << QByteArray("[LastRun]\n  edDir   =   /home/a  \n") << "edDir"
            << "/home/a";
        QTest::newRow("quoted value keeps spaces")
            << QByteArray("[LastRun]\nedDir=\"  spaced  \"\n") << "edDir"
            << "  spaced  ";
        QTest::newRow("quoted value, blanks outside quotes")
            << QByteArray("[LastRun]\nedDir=  \"x\"  \n") << "edDir"
            << "x";
        // With the outer pair removed, \"\"x\"\" leaves \"x\": the inner quotes belong to the
        // value.
        QTest::newRow("only one pair is removed")
            << QByteArray("[LastRun]\nedDir=\"\"x\"\"\n") << "edDir"
            << "\"x\"";
        QTest::newRow("empty value") << QByteArray("[LastRun]\nedDir=\n") << "edDir"
                                     << "";
        QTest::newRow("section in other case") << QByteArray("[lastrun]\nedDir=a\n") << "edDir"
                                               << "a";
        QTest::newRow("key in other case") << QByteArray("[LASTRUN]\nEDDIR=a\n") << "edDir"
                                           << "a";
        QTest::newRow("spaces inside brackets") << QByteArray("[ LastRun ]\nedDir=a\n") << "edDir"
                                                << "a";
        QTest::newRow("CR LF line ends")
            << QByteArray("[LastRun]\r\nedDir=a\r\ncbSort=1\r\n") << "edDir"
            << "a";
        // If the three mark bytes were left on the first line, it would not begin with a bracket
        // and the whole section would be lost.
        QTest::newRow("UTF-8 byte order mark")
            << QByteArray("\xEF\xBB\xBF[LastRun]\nedDir=a\n") << "edDir"
            << "a";
        QTest::newRow("comments skipped")
            << QByteArray("; note\n[LastRun]\n# edDir=x\nedDir=a\n") << "edDir"
            << "a";
        QTest::newRow("key in another section")
            << QByteArray("[Other]\nedDir=a\n") << "edDir" << missing;
        // Keys ahead of the first header belong to no section; a later [LastRun] must not claim
        // them.
        QTest::newRow("key before any section")
            << QByteArray("edDir=a\n[LastRun]\n") << "edDir" << missing;
        QTest::newRow("no section at all")
            << QByteArray("edDir=a\ncbSort=1\n") << "edDir" << missing;
        QTest::newRow("line without equals sign")
            << QByteArray("[LastRun]\nedDir\ncbSort=1\n") << "edDir" << missing;
        QTest::newRow("unclosed section header")
            << QByteArray("[LastRun\nedDir=a\n") << "edDir" << missing;
        // Such a line is skipped: the keys after it stay in the section before it,
        // where saving puts new keys too.
        QTest::newRow("unclosed section header inside a section")
            << QByteArray("[LastRun]\n[Other\nedDir=a\n") << "edDir"
            << "a";
        // NUL ends a line, so the header falls into the stray lines \"[Oth\" and \"er]\". Neither
        // opens a section, and edDir still belongs to LastRun.
        QTest::newRow("section header closed only on a later line")
            << Bytes("[LastRun]\n[Oth\0er]\nedDir=a\n") << "edDir"
            << "a";
        // The NUL separates two keys here: edFileFilter is \"*\" and edDir starts a line of its
        // own.
        QTest::newRow("NUL byte ends a line")
            << Bytes("[LastRun]\nedFileFilter=*\0edDir=a\n") << "edDir"
            << "a";
        QTest::newRow("NUL byte inside a value") << Bytes("[LastRun]\nedDir=ab\0cd\n") << "edDir"
                                                 << "ab";
        // E2 82 begins a three-byte character whose last byte is missing. Each of the two bytes
        // becomes a replacement character, and the line end after them is not swallowed as the
        // third.
        QTest::newRow("UTF-8 cut short at the end of a value")
            << QByteArray("[LastRun]\nedDir=a\xE2\x82\n") << "edDir"
            << QStringLiteral("a\uFFFD\uFFFD");
        // The literal is split after FF because the letter b is also a hex digit and would be
        // taken into the escape.
        QTest::newRow("invalid UTF-8 is replaced") << QByteArray("[LastRun]\nedDir=a\xFF"
                                                                 "b\n")
                                                   << "edDir" << QStringLiteral("a\uFFFDb");
        QTest::newRow("empty file") << QByteArray() << "edDir" << missing;
    }
    void readsHandWrittenFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        WriteFile(Path(), content);
        TIniStore store(Path());
        QCOMPARE(store.ReadString(Section, key, QStringLiteral("<default>")), expected);
    }

    // The default is 42 in each row, so an expected 42 means that the stored text was refused as a
    // whole. No row accepts a part of a number: \"12abc\" gives 42, not 12.
    void readInteger_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "123" << 123;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-17" << -17;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("leading zeroes") << "007" << 7;
        QTest::newRow("hex lower x") << "0x1F" << 31;
        QTest::newRow("hex upper X") << "0X10" << 16;
        QTest::newRow("hex lower digits") << "0xff" << 255;
        // A sign goes with decimal digits only; in front of a hex prefix it makes the text
        // unreadable, even where the value would fit.
        QTest::newRow("negative hex") << "-0x10" << 42;
        QTest::newRow("hex with plus sign") << "+0x10" << 42;
        QTest::newRow("largest int") << "2147483647" << INT_MAX;
        QTest::newRow("smallest int") << "-2147483648" << INT_MIN;
        QTest::newRow("largest int in hex") << "0x7FFFFFFF" << INT_MAX;
        QTest::newRow("quoted number") << "\"12\"" << 12;
        QTest::newRow("above int range") << "2147483648" << 42;
        QTest::newRow("below int range") << "-2147483649" << 42;
        // One above the largest int. It must be refused, not wrapped round to the smallest int,
        // whose bit pattern it is.
        QTest::newRow("hex above int range") << "0x80000000" << 42;
        QTest::newRow("very long number") << "99999999999999999999999999" << 42;
        QTest::newRow("garbage") << "abc" << 42;
        QTest::newRow("trailing garbage") << "12abc" << 42;
        QTest::newRow("decimal point") << "1.5" << 42;
        QTest::newRow("empty") << "" << 42;
        QTest::newRow("sign only") << "-" << 42;
        QTest::newRow("hex prefix only") << "0x" << 42;
        QTest::newRow("bad hex digit") << "0x1G" << 42;
        QTest::newRow("hex digits without prefix") << "1F" << 42;
        QTest::newRow("inner space") << "1 2" << 42;
        // The quotes come off, but the blank inside them belongs to the value, and a number with a
        // blank in it is refused. The row \"12\" in quotes shows that the quotes alone do no harm.
        QTest::newRow("quoted with leading space") << "\" 12\"" << 42;
        QTest::newRow("two signs") << "--1" << 42;
        // Unicode counts these as digits, and so do many character tests; the rows accept only 0
        // to 9 from ASCII.
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << 42;
        QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12") << 42;
    }
    void readInteger() {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        // Written as raw text and not through WriteString, which could add quotes and so change
        // the case being tested.
        WriteFile(Path(), "[LastRun]\nseDeleteCount=" + stored.toUtf8() + "\n");
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("seDeleteCount"), 42), expected);
    }

    void integerRoundTrip() {
        const QList<int> values{0, 1, -1, 800, INT_MAX, INT_MIN};
        {
            TIniStore store(Path());
            for (int i = 0; i < values.size(); ++i)
                store.WriteInteger(Section, QStringLiteral("k%1").arg(i), values[i]);
            QVERIFY(store.Save());
        }
        // The lines are compared before anything is read back, so that a writer and a reader
        // sharing the same mistake cannot hide it. They also show that new keys come in the order
        // of writing.
        QCOMPARE(FileLines(Path()), QStringList({"[LastRun]", "k0=0", "k1=1", "k2=-1", "k3=800",
                                                 "k4=2147483647", "k5=-2147483648"}));
        TIniStore store(Path());
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(store.ReadInteger(Section, QStringLiteral("k%1").arg(i), 42), values[i]);
        // An absent key gives the default, even in a section that exists.
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("missing"), 42), 42);
    }

    // Two columns are needed because an unreadable value yields whatever default the caller gave.
    // Where they are equal the stored text decided; where they differ, as for \"yes please\", the
    // default did.
    void readBool_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("whenDefaultFalse");
        QTest::addColumn<bool>("whenDefaultTrue");
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("2") << "2" << true << true;
        QTest::newRow("-1") << "-1" << true << true;
        QTest::newRow("hex zero") << "0x0" << false << false;
        QTest::newRow("hex one") << "0x1" << true << true;
        // The words are not understood, so \"false\" gives true when the default is true.
        QTest::newRow("word true") << "true" << false << true;
        QTest::newRow("word false") << "false" << false << true;
        QTest::newRow("empty") << "" << false << true;
        QTest::newRow("garbage") << "yes please" << false << true;
    }
    void readBool() {
        QFETCH(QString, stored);
        QFETCH(bool, whenDefaultFalse);
        QFETCH(bool, whenDefaultTrue);
        WriteFile(Path(), "[LastRun]\ncbSort=" + stored.toUtf8() + "\n");
        TIniStore store(Path());
        QCOMPARE(store.ReadBool(Section, QStringLiteral("cbSort"), false), whenDefaultFalse);
        QCOMPARE(store.ReadBool(Section, QStringLiteral("cbSort"), true), whenDefaultTrue);
    }

    void boolRoundTrip() {
        {
            TIniStore store(Path());
            store.WriteBool(Section, QStringLiteral("on"), true);
            store.WriteBool(Section, QStringLiteral("off"), false);
            QVERIFY(store.Save());
        }
        QCOMPARE(FileLines(Path()), QStringList({"[LastRun]", "on=1", "off=0"}));
        TIniStore store(Path());
        // Each default is the opposite of the stored value, so a key that was not found would fail
        // the check.
        QCOMPARE(store.ReadBool(Section, QStringLiteral("on"), false), true);
        QCOMPARE(store.ReadBool(Section, QStringLiteral("off"), true), false);
        QCOMPARE(store.ReadBool(Section, QStringLiteral("missing"), true), true);
        QCOMPARE(store.ReadBool(Section, QStringLiteral("missing"), false), false);
    }

    void writtenFileLines() {
        TIniStore store(Path());
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 2);
        store.WriteBool(Section, QStringLiteral("Maximized"), true);
        // Quotes appear only where trimming would change the value: this one gets them for its
        // outer blanks, while \"~\" and the empty value below are written bare.
        store.WriteString(Section, QStringLiteral("edDir"), QStringLiteral(" /tmp/a b "));
        store.WriteString(Section, QStringLiteral("cmbNumberingAppend"), QStringLiteral("~"));
        store.WriteString(Section, QStringLiteral("edFileFilter"), QString());
        QVERIFY(store.Save());
        QCOMPARE(FileLines(Path()),
                 QStringList({"[LastRun]", "TabIndex=2", "Maximized=1", "edDir=\" /tmp/a b \"",
                              "cmbNumberingAppend=~", "edFileFilter="}));
        // FileLines hides the final line end and a byte order mark, so both are checked on the raw
        // bytes.
        QVERIFY(ReadFile(Path()).endsWith('\n'));
        QVERIFY(!ReadFile(Path()).startsWith("\xEF\xBB\xBF"));
    }

    void rewritingKeepsKeysAndOrder() {
        WriteFile(Path(), "[Other]\nalpha=1\n\n[LastRun]\nZeta=z\nAlpha=a\n");
        {
            TIniStore store(Path());
            // The keys are written in another order than the file has them, and sections are
            // mixed, to show that existing lines hold their place whatever the order of the calls.
            store.WriteString(Section, QStringLiteral("Alpha"), QStringLiteral("b"));
            store.WriteString(Section, QStringLiteral("New"), QStringLiteral("n"));
            store.WriteString(QStringLiteral("Other"), QStringLiteral("beta"), QStringLiteral("2"));
            store.WriteString(QStringLiteral("Extra"), QStringLiteral("k"), QStringLiteral("v"));
            store.WriteString(Section, QStringLiteral("Zeta"), QStringLiteral("y"));
            QVERIFY(store.Save());
        }
        // Every line stays where it was; new keys follow their section's keys.
        const QStringList expected{"[Other]", "alpha=1", "beta=2", "",        "[LastRun]",
                                   "Zeta=y",  "Alpha=b", "New=n",  "[Extra]", "k=v"};
        // beta comes right after alpha, ahead of the blank line that ends its section, and the
        // unknown section Extra goes to the end of the file.
        QCOMPARE(FileLines(Path()), expected);
        // Saving again without changes writes the same file.
        {
            TIniStore store(Path());
            QVERIFY(store.Save());
        }
        QCOMPARE(FileLines(Path()), expected);
    }

    void keysMatchWithoutCase() {
        WriteFile(Path(), "[lastrun]\ntabindex=5\nEDDIR=/x\n");
        {
            TIniStore store(Path());
            QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 5);
            QCOMPARE(
                store.ReadString(QStringLiteral("LASTRUN"), QStringLiteral("edDir"), QString()),
                QStringLiteral("/x"));
            // Written in yet another spelling than the file's. A comparison that minded case would
            // add a second key beside the old one.
            store.WriteInteger(Section, QStringLiteral("TabIndex"), 6);
            store.WriteString(QStringLiteral("LastRun"), QStringLiteral("EdDir"),
                              QStringLiteral("/y"));
            QVERIFY(store.Save());
        }
        // One key each, spelled as the file had it.
        QCOMPARE(FileLines(Path()), QStringList({"[lastrun]", "tabindex=6", "EDDIR=/y"}));
    }

    void missingFileReadsDefaults() {
        TIniStore store(Path());
        QCOMPARE(store.ReadString(Section, QStringLiteral("edDir"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 7), 7);
        QCOMPARE(store.ReadBool(Section, QStringLiteral("Maximized"), true), true);
        // Opening creates nothing; saving does.
        QVERIFY(!QFile::exists(Path()));
        // The missing file is no obstacle to saving, unlike a file that exists but could not be
        // read.
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 1);
        QVERIFY(store.Save());
        QCOMPARE(FileLines(Path()), QStringList({"[LastRun]", "TabIndex=1"}));
    }

    void garbledFileReadsWhatItCan() {
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        QRandomGenerator random(20240611);
        QByteArray junk(256 * 1024, '\0');
        for (char& byte : junk)
            byte = char(random.bounded(256));
        QVERIFY(junk.contains('\0'));
        // The line break before the header ends whatever line the junk stopped in; otherwise the
        // header could be the tail of that line and not count.
        WriteFile(Path(), junk + "\n[LastRun]\nTabIndex=7\n");
        {
            TIniStore store(Path());
            QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 7);
            QCOMPARE(store.ReadInteger(Section, QStringLiteral("WindowWidth"), 800), 800);
            store.WriteInteger(Section, QStringLiteral("WindowWidth"), 1024);
            QVERIFY(store.Save());
        }
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 7);
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("WindowWidth"), 800), 1024);
    }

    void binaryFileWithoutSectionReadsDefaults() {
        QRandomGenerator random(7);
        QByteArray junk(64 * 1024, '\0');
        for (char& byte : junk)
            byte = char(random.bounded(256));
        // With no opening bracket left, no line can be a section header, so whatever looks like a
        // key belongs to no section and each window setting must fall back to its default.
        junk.replace('[', '(');
        WriteFile(Path(), junk);
        TIniStore store(Path());
        const TWindowSettings defaults;
        QCOMPARE(ReadWindowSettings(store), defaults);
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 3);
        QVERIFY(store.Save());
        // A fresh store reads the value from disk, which shows that the section could be added
        // after the junk.
        QCOMPARE(TIniStore(Path()).ReadInteger(Section, QStringLiteral("TabIndex"), 0), 3);
    }

    // Each row is large in its own way: many keys, one huge line or value, or very many short
    // lines. Work that grows with the square of the size would make these rows stall.
    void largeFile_data() {
        QTest::addColumn<QByteArray>("content");
        QByteArray manyKeys("[Junk]\n");
        // A line takes 53 bytes plus the digits of its number, so 70000 of them come to about 4
        // million bytes, above the 3 MiB that the test asks for.
        for (int i = 0; i < 70000; ++i)
            manyKeys += "key" + QByteArray::number(i) + "=" + QByteArray(48, 'v') + "\n";
        QTest::newRow("many keys") << manyKeys;
        QTest::newRow("one long line") << QByteArray(5 * 1024 * 1024, 'x');
        QTest::newRow("one long value") << "[Junk]\nkey=" + QByteArray(5 * 1024 * 1024, 'v');
        // Seven bytes repeated 500000 times give 3.5 million bytes and a million headers, half of
        // them with an empty name.
        QTest::newRow("many section lines") << QByteArray("[]\n[a]\n").repeated(500000);
        QTest::newRow("many comment lines") << QByteArray(";\n#\n").repeated(1000000);
    }
    void largeFile() {
        QFETCH(QByteArray, content);
        // Guards the rows themselves: one that was shortened later would still pass but no longer
        // test a large file.
        QVERIFY(content.size() > 3 * 1024 * 1024);
        WriteFile(Path(), content + "\n[LastRun]\nTabIndex=3\n");
        {
            TIniStore store(Path());
            QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 3);
            store.WriteInteger(Section, QStringLiteral("TabIndex"), 4);
            QVERIFY(store.Save());
        }
        QCOMPARE(TIniStore(Path()).ReadInteger(Section, QStringLiteral("TabIndex"), 0), 4);
    }

    void oversizedFileReadsEmpty() {
        WriteFile(Path(), "[LastRun]\nTabIndex=3\n");
        {
            QFile file(Path());
            // One byte above the limit. The valid section at the start stays in place, so the 0
            // read below shows that the file is refused whole and not read up to the limit.
            QVERIFY(file.resize(TIniStore::MaxFileSize + 1));
        }
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 0);
    }

    void directoryInPlaceOfFile() {
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("namorex.ini")));
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 5), 5);
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 1);
        // Saving must report failure and leave the directory standing; the listing below also
        // shows that no temporary file stays behind.
        QVERIFY(!store.Save());
        QVERIFY(QFileInfo(Path()).isDir());
        QCOMPARE(DirEntries(), QStringList{QStringLiteral("namorex.ini")});
    }

    void pipeInPlaceOfFileDoesNotBlock() {
#ifndef Q_OS_UNIX
        QSKIP("named pipes are a POSIX matter");
#else
        // Opening a pipe for reading normally waits until someone opens it for writing. Nobody
        // does so here, so a store that simply opened the path would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(Path()).constData(), 0600) == 0);
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 5), 5);
#endif
    }

    void unreadableFileReadsDefaults() {
        if (RunningAsRoot())
            QSKIP("file permissions do not bind root");
        WriteFile(Path(), "[LastRun]\nTabIndex=3\n");
        // The owner may write but not read, so the file exists and opening it for reading fails.
        QVERIFY(QFile::setPermissions(Path(), QFileDevice::WriteOwner));
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 0);
    }

    void saveLeavesNoTemporaryFile() {
        TIniStore store(Path());
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 1);
        QVERIFY(store.Save());
        QCOMPARE(DirEntries(), QStringList{QStringLiteral("namorex.ini")});
        // The second save meets an existing file, which takes a different course from creating
        // one, and it must clean up just as well.
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 2);
        QVERIFY(store.Save());
        QCOMPARE(DirEntries(), QStringList{QStringLiteral("namorex.ini")});
        QCOMPARE(FileLines(Path()), QStringList({"[LastRun]", "TabIndex=2"}));
    }

    void saveIntoMissingDirectoryFails() {
        TIniStore store(FDir->filePath(QStringLiteral("gone/namorex.ini")));
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 1);
        // Save does not create the folder above the file, so the caller has to see to it
        // beforehand.
        QVERIFY(!store.Save());
        QVERIFY(DirEntries().isEmpty());
        // The values stay readable in memory.
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 1);
    }

    // A folder that takes no new file (no write permission, or immutable) but
    // holds a writable settings file: the file is written in place.
    void folderThatTakesNoNewFileGetsTheFileWrittenInPlace() {
        const QString sub = FDir->filePath(QStringLiteral("closed"));
        QVERIFY(QDir().mkdir(sub));
        const QString path = sub + QStringLiteral("/namorex.ini");
        // Must exist before the folder is closed below, as no file can be made in it afterwards.
        // The comment line is there to show that writing in place keeps the other lines too.
        WriteFile(path, "; mine\n[LastRun]\nTabIndex=1\n");
        TClosedFolder closed(sub);
        // Happens for root on a file system without the immutable flag, for example; the case
        // cannot be set up there.
        if (!closed.isClosed())
            QSKIP("cannot keep new files out of a folder here");
        TIniStore store(path);
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 2);
        QVERIFY(store.Save());
        closed.open();
        QCOMPARE(ReadFile(path), QByteArray("; mine\n[LastRun]\nTabIndex=2\n"));
        QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"namorex.ini"});
    }

    void fileThatCouldNotBeReadIsNeverReplaced_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("over the size limit") << "large";
        QTest::newRow("unreadable") << "unreadable";
    }
    void fileThatCouldNotBeReadIsNeverReplaced() {
        QFETCH(QString, how);
        QByteArray content = "[Mine]\nkeep=1\n[LastRun]\nTabIndex=3\n";
        // The excess sits in one long comment line after the keys, so nothing but the size keeps
        // this file from being read.
        if (how == "large")
            content += ";" + QByteArray(TIniStore::MaxFileSize + 1024 * 1024, 'x') + "\n";
        WriteFile(Path(), content);
        if (how == "unreadable") {
            if (RunningAsRoot())
                QSKIP("file permissions do not bind root");
            QVERIFY(QFile::setPermissions(Path(), QFileDevice::WriteOwner));
        }
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 0);
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 4);
        // The store knows only the one key written above. Saving it over a file it never read
        // would wipe out the [Mine] section, so Save has to refuse.
        QVERIFY(!store.Save());
        // Read permission must come back first, or ReadFile would return nothing and the
        // comparison would fail for the wrong reason.
        QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadFile(Path()), content);
        QCOMPARE(DirEntries(), QStringList{QStringLiteral("namorex.ini")});
    }

    // Each row gives a file and the exact bytes expected after TabIndex is set to 4 and edDir to
    // \"/d\". Comparing bytes and not lines catches changed line ends, blanks and marks as well.
    void saveKeepsEveryOtherLine_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("saved");
        // The new edDir goes directly after the section's last key, not to the end of the section,
        // so the stray line and the blank line stay behind it.
        QTest::newRow("comments, other sections and stray lines")
            << QByteArray("; top\nstray before\n[Other]\n# note\nkey=1\nno equals sign\n"
                          "[LastRun]\n; about the page\nTabIndex=3\nweird line\n\n[Tail]\nx=y\n")
            << QByteArray("; top\nstray before\n[Other]\n# note\nkey=1\nno equals sign\n"
                          "[LastRun]\n; about the page\nTabIndex=4\nedDir=/d\nweird line\n\n"
                          "[Tail]\nx=y\n");
        // Only the line whose value is set is written anew: it loses its blanks but keeps its
        // spelling. The other line keeps even its trailing blank, and the added key takes over the
        // file's CR LF.
        QTest::newRow("spelling, blanks and CR LF kept")
            << QByteArray("\xEF\xBB\xBF[ lastrun ]\r\n  TABINDEX = 3 \r\nother = \"q\" \r\n")
            << QByteArray("\xEF\xBB\xBF[ lastrun ]\r\nTABINDEX=4\r\nother = \"q\" \r\n"
                          "edDir=/d\r\n");
        // An existing key is changed in both sections of the name, so neither keeps an outdated
        // value. A new key is added once, to the first of them.
        QTest::newRow("the key in two sections of the name")
            << QByteArray("[LastRun]\nTabIndex=1\n[Other]\nTabIndex=9\n[LastRun]\nTabIndex=2\n")
            << QByteArray("[LastRun]\nTabIndex=4\nedDir=/d\n[Other]\nTabIndex=9\n[LastRun]\n"
                          "TabIndex=4\n");
        // The last line gets a line end before the section is added; without it the header would
        // become part of the value of k.
        QTest::newRow("no section yet, no final line end")
            << QByteArray("[Other]\nk=v")
            << QByteArray("[Other]\nk=v\n[LastRun]\nTabIndex=4\n"
                          "edDir=/d\n");
        QTest::newRow("section without keys, no final line end")
            << QByteArray("; c\n[LastRun]") << QByteArray("; c\n[LastRun]\nTabIndex=4\nedDir=/d\n");
        QTest::newRow("unclosed header is no section")
            << QByteArray("[LastRun\nTabIndex=1\n")
            << QByteArray("[LastRun\nTabIndex=1\n[LastRun]\nTabIndex=4\nedDir=/d\n");
        // The stray line has no line end, and none is added, since the new key goes in before it.
        QTest::newRow("stray last line without a line end")
            << QByteArray("[LastRun]\nTabIndex=3\nx")
            << QByteArray("[LastRun]\nTabIndex=4\nedDir=/d\nx");
        // A commented key is no key, so both values count as new. With no key in the section to
        // follow, they go directly below the header.
        QTest::newRow("commented key is left alone")
            << QByteArray("[LastRun]\n;TabIndex=1\n#edDir=/old\n")
            << QByteArray("[LastRun]\nTabIndex=4\nedDir=/d\n;TabIndex=1\n#edDir=/old\n");
    }
    void saveKeepsEveryOtherLine() {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, saved);
        WriteFile(Path(), content);
        {
            TIniStore store(Path());
            store.WriteInteger(Section, QStringLiteral("TabIndex"), 4);
            store.WriteString(Section, QStringLiteral("edDir"), QStringLiteral("/d"));
            QVERIFY(store.Save());
        }
        QCOMPARE(ReadFile(Path()), saved);
        // What was written reads back.
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 4);
        QCOMPARE(store.ReadString(Section, QStringLiteral("edDir"), QString()),
                 QStringLiteral("/d"));
    }

    void failedWriteKeepsOldFile() {
#ifndef Q_OS_UNIX
        QSKIP("needs a file size limit");
#else
        // A file size limit makes the write fail part way, as a full disk does.
        const QByteArray old("[LastRun]\nTabIndex=1\n");
        WriteFile(Path(), old);
        TIniStore store(Path());
        // 64 KiB is far above the 4096 bytes allowed below, so the write must break off part way.
        store.WriteString(Section, QStringLiteral("edDir"), QString(64 * 1024, u'x'));
        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur < 4096)
            QSKIP("file size limit already below the test's");
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so that the process may raise the
        // soft one again afterwards.
        small.rlim_cur = 4096;
        // Going over the limit raises this signal, which by default ends the process. With the
        // signal ignored, the write returns an error that Save can report. It has to be in place
        // before the limit is.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        // The result is kept and checked only after the limit and the handler are restored; a
        // check at this point could leave the test with the limit still in force for those that
        // follow.
        const bool written = store.Save();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(!written);
        // The old file must be whole, so new content may not go over it before all of it has been
        // written.
        QCOMPARE(ReadFile(Path()), old);
        QCOMPARE(DirEntries(), QStringList{QStringLiteral("namorex.ini")});
#endif
    }

    void relativePathIsFixedAtOpening() {
        const QString previous = QDir::currentPath();
        const QString first = FDir->filePath(QStringLiteral("first"));
        const QString second = FDir->filePath(QStringLiteral("second"));
        QVERIFY(QDir().mkdir(first));
        QVERIFY(QDir().mkdir(second));
        WriteFile(first + QStringLiteral("/namorex.ini"), "[LastRun]\nTabIndex=4\n");
        QVERIFY(QDir::setCurrent(first));
        // A relative path is resolved now, against \"first\". The change of directory below must
        // affect neither reading nor saving.
        TIniStore store(QStringLiteral("namorex.ini"));
        QVERIFY(QDir::setCurrent(second));
        QCOMPARE(store.ReadInteger(Section, QStringLiteral("TabIndex"), 0), 4);
        store.WriteInteger(Section, QStringLiteral("TabIndex"), 5);
        // Stored so that the current directory can be put back before a failed check leaves the
        // test.
        const bool saved = store.Save();
        QDir::setCurrent(previous);
        QVERIFY(saved);
        QVERIFY(!QFile::exists(second + QStringLiteral("/namorex.ini")));
        QCOMPARE(ReadFile(first + QStringLiteral("/namorex.ini")),
                 QByteArray("[LastRun]\nTabIndex=5\n"));
    }

    void windowSettingsDefaults() {
        TIniStore store(Path());
        const TWindowSettings values = ReadWindowSettings(store);
        QCOMPARE(values.tabIndex, 0);
        QCOMPARE(values.maximized, false);
        QCOMPARE(values.width, 800);
        QCOMPARE(values.height, 600);
        QCOMPARE(values.x, 0);
        QCOMPARE(values.y, 0);
    }

    void windowSettingsPartlyUnreadable() {
        WriteFile(Path(), "[LastRun]\nWindowWidth=1024\nWindowHeight=tall\nMaximized=yes\n"
                          "WindowX=-1280\ntabindex=0x2\n");
        // Starts from the defaults and sets just what the file gives in readable form. The height
        // \"tall\" and the word \"yes\" cost only their own fields, and tabindex counts despite
        // its case and hex form.
        TWindowSettings expected;
        expected.width = 1024;
        expected.x = -1280;
        expected.tabIndex = 2;
        QCOMPARE(ReadWindowSettings(TIniStore(Path())), expected);
    }

    void windowSettingsRoundTrip() {
        // Each field differs from its default, so one that was not written or not read back would
        // show in the comparison. The negative x stands for a window that reaches past the left
        // edge.
        TWindowSettings values;
        values.tabIndex = 3;
        values.maximized = true;
        values.width = 1920;
        values.height = 1050;
        values.x = -8;
        values.y = 22;
        {
            TIniStore store(Path());
            WriteWindowSettings(store, values);
            QVERIFY(store.Save());
        }
        // Fixes the key names as well: reading and writing could agree on a changed name, and
        // settings files saved earlier would then no longer be understood.
        QCOMPARE(FileLines(Path()),
                 QStringList({"[LastRun]", "TabIndex=3", "Maximized=1", "WindowWidth=1920",
                              "WindowHeight=1050", "WindowX=-8", "WindowY=22"}));
        QCOMPARE(ReadWindowSettings(TIniStore(Path())), values);
    }
};

// The store and the window values need no widgets, so these tests run without a display.
QTEST_GUILESS_MAIN(TestIniStore)
#include "tst_inistore.moc"
