// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inistore.h"
#include "settings/iniwindow.h"
#include "support/fixturefiles.h"
#include "support/restrictions.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// The settings file when the disk refuses it or it holds rubbish: values that
// cannot be saved are lost silently, the old file stays whole, nothing is left
// behind, and reading never fails. These cases also hold when the tests run as
// root, where permission bits stop nothing.
class TestSettingsFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cannotBeWritten_data();
    void cannotBeWritten();
    void unreadableFileReadsDefaults();
    void garbledFileAtTheSizeLimit_data();
    void garbledFileAtTheSizeLimit();
    void fileChangedUnreadableBeforeSaving_data();
    void fileChangedUnreadableBeforeSaving();

private:
    QString Dir() const { return root_->path() + "/settings"; }
    QString Path() const { return Dir() + "/namorex.ini"; }

    std::unique_ptr<QTemporaryDir> root_;
};

namespace {

const QString kSection = QStringLiteral("LastRun");
const QByteArray kOld = "[LastRun]\nTabIndex=1\nedDir=/photos\n";

// Opens the file, changes two values and saves: "saved" or "kept out".
QByteArray ChangeAndSave(const QString& path) {
    TIniStore store(path);
    if (store.ReadInteger(kSection, "TabIndex", 0) != 1)
        return "old values not read";
    store.WriteInteger(kSection, "TabIndex", 4);
    store.WriteString(kSection, "edDir", "/music");
    return store.Save() ? "saved" : "kept out";
}

} // namespace

void TestSettingsFaults::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    fixture::MakeDirectory(Dir());
    fixture::MakeFile(Path(), kOld);
}

void TestSettingsFaults::cannotBeWritten_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only directory") << "read-only directory";
    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("immutable file") << "immutable file";
    QTest::newRow("immutable directory") << "immutable directory";
}

void TestSettingsFaults::cannotBeWritten() {
    QFETCH(QString, how);
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    QByteArray answer;
    fixture::ImmutableGuard guard;
    if (how.startsWith("read-only")) {
        QVERIFY(QFile::setPermissions(root_->path(), readable | QFile::WriteOwner));
        fixture::GiveToNobody(Dir());
        fixture::GiveToNobody(Path());
        if (how == "read-only directory")
            QVERIFY(QFile::setPermissions(Dir(), readable));
        else
            QVERIFY(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadOther));
        QString why;
        const std::optional<QByteArray> result =
            fixture::RunUnprivileged([this] { return ChangeAndSave(Path()); }, &why);
        QVERIFY(QFile::setPermissions(Dir(), readable | QFile::WriteOwner));
        if (!result)
            QSKIP(qPrintable("cannot run without root's rights here (" + why + ")"));
        answer = *result;
    } else {
        QString why;
        if (!guard.Set(how == "immutable file" ? Path() : Dir(), &why))
            QSKIP(qPrintable("no immutable files here (" + why + ")"));
        answer = ChangeAndSave(Path());
    }
    // A folder that takes no new file gets the writable file written in place;
    // a file that cannot be written stays as it was.
    if (how.endsWith("directory")) {
        QCOMPARE(answer, QByteArray("saved"));
        QCOMPARE(fixture::ReadFile(Path()), QByteArray("[LastRun]\nTabIndex=4\nedDir=/music\n"));
    } else {
        QCOMPARE(answer, QByteArray("kept out"));
        QCOMPARE(fixture::ReadFile(Path()), kOld);
    }
    QCOMPARE(fixture::EntriesOf(Dir()), QStringList{"namorex.ini"});
}

void TestSettingsFaults::unreadableFileReadsDefaults() {
    QVERIFY(QFile::setPermissions(root_->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(Dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ExeOther));
    QVERIFY(QFile::setPermissions(Path(), QFile::WriteOwner));
    QString why;
    const std::optional<QByteArray> answer = fixture::RunUnprivileged(
        [this] {
            const TIniStore store(Path());
            return QByteArray::number(store.ReadInteger(kSection, "TabIndex", 9)) + " " +
                   store.ReadString(kSection, "edDir", "none").toUtf8();
        },
        &why);
    if (!answer)
        QSKIP(qPrintable("cannot run without root's rights here (" + why + ")"));
    QCOMPARE(*answer, QByteArray("9 none"));
}

void TestSettingsFaults::garbledFileAtTheSizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("expected");
    // Just under the limit, so that the saved file, one line longer, is still read.
    QTest::newRow("just under the limit") << TIniStore::MaxFileSize - 64 << 7;
    QTest::newRow("one byte over") << TIniStore::MaxFileSize + 1 << 0;
}

// Sixteen megabytes of random bytes (NULs, broken UTF-8, stray brackets and
// equals signs) with one good key at the end.
void TestSettingsFaults::garbledFileAtTheSizeLimit() {
    QFETCH(qint64, size);
    QFETCH(int, expected);
    const QByteArray tail = "\n[LastRun]\nTabIndex=7\n";
    QByteArray bytes(size - tail.size(), Qt::Uninitialized);
    QRandomGenerator random(4711);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    bytes += tail;
    QCOMPARE(bytes.size(), size);
    fixture::MakeFile(Path(), bytes);
    {
        TIniStore store(Path());
        QCOMPARE(store.ReadInteger(kSection, "TabIndex", 0), expected);
        QCOMPARE(store.ReadString(kSection, "edDir", "none"), QStringLiteral("none"));
        store.WriteInteger(kSection, "WindowWidth", 1024);
        // A file too large to read is never replaced: all of it is kept.
        QCOMPARE(store.Save(), expected != 0);
    }
    if (expected == 0) {
        QCOMPARE(fixture::ReadFile(Path()), bytes);
        return;
    }
    const TIniStore again(Path());
    QCOMPARE(again.ReadInteger(kSection, "WindowWidth", 0), 1024);
    QCOMPARE(again.ReadInteger(kSection, "TabIndex", 0), expected);
    // Every byte before the new line is the file's own.
    QVERIFY(fixture::ReadFile(Path()).startsWith(bytes));
}

void TestSettingsFaults::fileChangedUnreadableBeforeSaving_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("grown past the size limit") << "too large";
    QTest::newRow("replaced by a directory") << "directory";
    QTest::newRow("deleted") << "deleted";
}

// The file is read again before it is written. When it can no longer be read
// whole, nothing the user put there is written over; a file deleted during
// the run is simply made again.
void TestSettingsFaults::fileChangedUnreadableBeforeSaving() {
    QFETCH(QString, how);
    TIniStore store(Path());
    QCOMPARE(store.ReadInteger(kSection, "TabIndex", 0), 1);
    store.WriteInteger(kSection, "TabIndex", 4);

    QByteArray large;
    if (how == "too large") {
        large = "[Mine]\n" + QByteArray(TIniStore::MaxFileSize, ';') + "\n";
        fixture::MakeFile(Path(), large);
    } else {
        QVERIFY(QFile::remove(Path()));
        if (how == "directory")
            fixture::MakeDirectory(Path());
    }

    const bool saved = store.Save();
    if (how == "too large") {
        QVERIFY(!saved);
        QCOMPARE(fixture::ReadFile(Path()), large);
    } else if (how == "directory") {
        QVERIFY(!saved);
        QVERIFY(QFileInfo(Path()).isDir());
    } else {
        QVERIFY(saved);
        QCOMPARE(fixture::ReadFile(Path()), QByteArray("[LastRun]\nTabIndex=4\n"));
    }
}

QTEST_GUILESS_MAIN(TestSettingsFaults)
#include "tst_settingsfaults.moc"
