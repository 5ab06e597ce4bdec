// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/libsettings.h"
#include "settings/inilocation.h"
#include "support/fixturefiles.h"

#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// Which settings file a run uses, and that the run is saved there: the
// current directory's file when there is one, else the configuration folder.
class TestIniLocation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choice_data();
    void choice();
    void choiceOfThisProcess();
    void runIsSavedToTheChosenFile_data();
    void runIsSavedToTheChosenFile();
    void folderThatCannotBeMadeSavesNothing_data();
    void folderThatCannotBeMadeSavesNothing();

private:
    // Built from FRoot at each call, so this path and the two below exist only between init and
    // cleanup, while FRoot is set.
    QString Work() const { return FRoot->filePath("work"); }
    QString Config() const { return FRoot->filePath("config"); }
    QString ConfigFile() const { return Config() + "/namorex/namorex.ini"; }

    // Owns the directory tree of one test or data row; resetting it removes the tree from disk.
    std::unique_ptr<QTemporaryDir> FRoot;
    // The current directory and the environment belong to the whole process, so both are
    // remembered here and put back after each test.
    QString FPrevious;
    QByteArray FPreviousConfigHome;
};

namespace {

// A window of one persisted edit box: the directory box.
class TOwner : public QWidget {
public:
    // The object name is what ties the box to the file: the tests write and look for the key
    // "edDir" under [LastRun].
    TOwner() : edDir(new QLineEdit(this)) { edDir->setObjectName("edDir"); }
    QLineEdit* edDir;
};

// Opens the settings as a run does, restores, changes the box and saves.
// Returns what the box showed after restoring.
QString Run(const QString& newValue) {
    TOwner owner;
    TLibSettings settings;
    settings.OpenSettings();
    settings.LoadControlStates(owner);
    // Read before setText below, which would otherwise hide what was restored behind the new
    // value.
    const QString restored = owner.edDir->text();
    owner.edDir->setText(newValue);
    settings.SaveSettings(owner);
    return restored;
}

} // namespace

// Qt Test calls this before each test function and again before each data row, so no row sees
// another's files. Only "work" is made here; "config" and "home" do not exist until a test makes
// them, which lets tests check that folders appear on saving, or do not.
void TestIniLocation::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    fixture::MakeDirectory(Work());
    // Taken before setCurrent and qputenv change the state that cleanup has to bring back.
    FPrevious = QDir::currentPath();
    FPreviousConfigHome = qgetenv("XDG_CONFIG_HOME");
    QVERIFY(QDir::setCurrent(Work()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config()));
}

void TestIniLocation::cleanup() {
    // The temporary directory is left before it is removed, since some platforms refuse to delete
    // a process's current directory.
    QDir::setCurrent(FPrevious);
    qputenv("XDG_CONFIG_HOME", FPreviousConfigHome);
    FRoot.reset();
}

void TestIniLocation::choice_data() {
    QTest::addColumn<QString>("inCurrent"); // what "namorex.ini" is in the current directory
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("expected");
    // <root> is the temporary directory; the current directory is <root>/work,
    // the home directory <root>/home.
    QTest::newRow("current directory's file wins") << "file"
                                                   << "<root>/config"
                                                   << "<root>/work/namorex.ini";
    QTest::newRow("even when the config folder has one") << "file"
                                                         << "<root>/config (with file)"
                                                         << "<root>/work/namorex.ini";
    QTest::newRow("a link to a file counts as the file") << "link to file"
                                                         << "<root>/config"
                                                         << "<root>/work/namorex.ini";
    QTest::newRow("no file: the config folder") << "nothing"
                                                << "<root>/config"
                                                << "<root>/config/namorex/namorex.ini";
    QTest::newRow("a directory of that name is no settings file")
        << "directory"
        << "<root>/config"
        << "<root>/config/namorex/namorex.ini";
    QTest::newRow("XDG_CONFIG_HOME unset: ~/.config") << "nothing"
                                                      << ""
                                                      << "<root>/home/.config/namorex/namorex.ini";
    // If it were followed, "config" would depend on the directory the program was started in; the
    // row expects the home directory's .config instead.
    QTest::newRow("relative XDG_CONFIG_HOME is ignored")
        << "nothing"
        << "config"
        << "<root>/home/.config/namorex/namorex.ini";
    // The comparison is on text, so a doubled slash before "namorex" would fail this row even
    // though it names the same file.
    QTest::newRow("trailing slash") << "nothing"
                                    << "<root>/config/"
                                    << "<root>/config/namorex/namorex.ini";
}

void TestIniLocation::choice() {
    QFETCH(QString, inCurrent);
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expected);
    const QString root = FRoot->path();
    const QString portable = Work() + "/namorex.ini";
    if (inCurrent == "file") {
        fixture::MakeFile(portable);
    } else if (inCurrent == "directory") {
        fixture::MakeDirectory(portable);
    } else if (inCurrent == "link to file") {
        fixture::MakeFile(root + "/elsewhere.ini");
        QVERIFY(QFile::link(root + "/elsewhere.ini", portable));
    }
    // The suffix is only this table's notation for "put a file there too". It is cut off so that
    // "<root>/config (with file)" reaches the function under test as "<root>/config".
    if (xdgConfigHome.endsWith(" (with file)")) {
        xdgConfigHome.chop(QStringLiteral(" (with file)").size());
        fixture::MakeDirectory(Config() + "/namorex");
        fixture::MakeFile(ConfigFile());
    }
    // The data function has run before init made this row's directory, so the rows can name it
    // only by a placeholder, which is filled in here.
    xdgConfigHome.replace("<root>", root);
    expected.replace("<root>", root);
    // All three inputs are passed in, so the result does not hang on this process's environment.
    // "<root>/home" is never created: the choice names a path and does not need its folders to
    // exist.
    QCOMPARE(ChooseSettingsPath(Work(), xdgConfigHome, root + "/home"), expected);
}

void TestIniLocation::choiceOfThisProcess() {
    // The current directory and the environment as they are when asked.
    QCOMPARE(SettingsFilePath(), ConfigFile());
    fixture::MakeFile(Work() + "/namorex.ini");
    // The same call gives another answer once the file exists, so the path must not be remembered
    // from the first call.
    QCOMPARE(SettingsFilePath(), Work() + "/namorex.ini");

    const QByteArray home = qgetenv("HOME");
    // cleanup does not restore HOME, and a failing QCOMPARE returns at once; the guard puts the
    // variable back on every way out.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    qputenv("HOME", QFile::encodeName(FRoot->filePath("home")));
    qunsetenv("XDG_CONFIG_HOME");
    // "work" now holds a namorex.ini, which would win again. The root directory has none, so the
    // choice falls through to the home directory.
    QVERIFY(QDir::setCurrent(FRoot->path()));
    QCOMPARE(SettingsFilePath(), FRoot->filePath("home/.config/namorex/namorex.ini"));
}

void TestIniLocation::runIsSavedToTheChosenFile_data() {
    QTest::addColumn<bool>("currentFile");
    QTest::addColumn<bool>("configFile");
    QTest::newRow("first run: config folder made on saving") << false << false;
    QTest::newRow("later run: config file read and saved") << false << true;
    QTest::newRow("current directory's file wins") << true << true;
    QTest::newRow("current directory's file, no config folder") << true << false;
}

void TestIniLocation::runIsSavedToTheChosenFile() {
    QFETCH(bool, currentFile);
    QFETCH(bool, configFile);
    const QString portable = Work() + "/namorex.ini";
    // Kept in a variable because the whole content is compared again below, to show that the file
    // not chosen stays byte for byte the same.
    const QByteArray configBefore = "[LastRun]\nedDir=/from/config\n";
    if (currentFile)
        fixture::MakeFile(portable, "[LastRun]\nedDir=/from/current\n");
    if (configFile) {
        fixture::MakeDirectory(Config());
        fixture::MakeDirectory(Config() + "/namorex");
        fixture::MakeFile(ConfigFile(), configBefore);
    }

    const QString restored = Run("/saved");

    // The three outcomes follow the order of choice: the current directory's file, then the
    // configuration file, then an empty box when neither exists.
    const QString expectedRestored =
        currentFile ? "/from/current" : (configFile ? "/from/config" : QString());
    QCOMPARE(restored, expectedRestored);
    const QString written = currentFile ? portable : ConfigFile();
    QVERIFY(fixture::ReadFile(written).contains("edDir=/saved\n"));
    if (currentFile) {
        // The other file is neither touched nor made.
        QCOMPARE(QFile::exists(ConfigFile()), configFile);
        if (configFile)
            QCOMPARE(fixture::ReadFile(ConfigFile()), configBefore);
        QCOMPARE(QFileInfo::exists(Config()), configFile);
    } else {
        // Without a file in the current directory none may appear there, and the configuration
        // folder may hold the settings file alone, with no temporary file left from saving.
        QCOMPARE(fixture::EntriesOf(Work()), QStringList());
        QCOMPARE(fixture::EntriesOf(Config() + "/namorex"), QStringList{"namorex.ini"});
    }
}

void TestIniLocation::folderThatCannotBeMadeSavesNothing_data() {
    QTest::addColumn<QString>("configHome");
    // A plain file stands where a folder is needed: no folder can be made,
    // whatever the process's rights.
    QTest::newRow("configuration home is a file") << "blocker";
    QTest::newRow("below a file") << "blocker/config";
    // This value is a tag, not a path: the test turns it into a proper configuration home whose
    // "namorex" entry is a plain file.
    QTest::newRow("namorex folder is a file") << "config-with-file";
}

void TestIniLocation::folderThatCannotBeMadeSavesNothing() {
    QFETCH(QString, configHome);
    fixture::MakeFile(FRoot->filePath("blocker"), "not a folder");
    if (configHome == "config-with-file") {
        fixture::MakeDirectory(Config());
        fixture::MakeFile(Config() + "/namorex", "not a folder");
        configHome = Config();
    } else {
        configHome = FRoot->filePath(configHome);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    // Listed after the blocking files are in place, so that a difference found later can come only
    // from the run.
    const QStringList rootBefore = fixture::EntriesOf(FRoot->path());

    // A run that can neither read nor save must still go through to its end, with the box left
    // empty.
    QCOMPARE(Run("/not saved"), QString());

    // Nothing written anywhere, the blocking files as they were.
    QCOMPARE(fixture::EntriesOf(Work()), QStringList());
    QCOMPARE(fixture::EntriesOf(FRoot->path()), rootBefore);
    QCOMPARE(fixture::ReadFile(FRoot->filePath("blocker")), QByteArray("not a folder"));
    // Only the row with the "namorex" file makes this directory; in the others there is nothing to
    // compare.
    if (QFileInfo(Config()).isDir())
        QCOMPARE(fixture::ReadFile(Config() + "/namorex"), QByteArray("not a folder"));
    // The folder step is also asked directly, since Run does not pass on whether saving worked.
    QVERIFY(!MakeSettingsFolder(configHome + "/namorex/namorex.ini"));
}

// This test creates widgets, which need an application object with GUI support.
QTEST_MAIN(TestIniLocation)
#include "tst_inilocation.moc"
