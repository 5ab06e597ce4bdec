// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "support/fixturefiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The command line: options, "--" and the directory and filter arguments, and
// the real program answering --help, --version and a wrong option without a
// display and without touching the settings.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpNamesEveryOption();
    void programAnswersWithoutWindowOrSettings_data();
    void programAnswersWithoutWindowOrSettings();
};

// Each row gives the arguments and the full expected result. For help, version and errors the
// positional list is expected empty, even if a directory was given.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    // The enum is carried as int, so parse() casts the parsed action before comparing.
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("positional");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("problem"); // an error's first line
    const int start = TCommandLine::Start, help = TCommandLine::ShowHelp,
              version = TCommandLine::ShowVersion, error = TCommandLine::Error;
    QTest::newRow("nothing") << QStringList{} << start << QStringList{} << 0 << QString("");
    QTest::newRow("directory") << QStringList{"/photos"} << start << QStringList{"/photos"} << 0
                               << QString("");
    QTest::newRow("directory and filter") << QStringList{"/photos", "*.jpg"} << start
                                          << QStringList{"/photos", "*.jpg"} << 0 << QString("");
    // The empty string must stay in the list: if it were dropped, the filter would move into the
    // directory's place.
    QTest::newRow("empty directory, a filter")
        << QStringList{"", "*.jpg"} << start << QStringList{"", "*.jpg"} << 0 << QString("");
    QTest::newRow("further arguments are passed on")
        << QStringList{"a", "b", "c"} << start << QStringList{"a", "b", "c"} << 0 << QString("");
    QTest::newRow("a lone dash is a name")
        << QStringList{"-"} << start << QStringList{"-"} << 0 << QString("");
    // The separator itself disappears, and "--help" after it is a plain name, so the action stays
    // Start.
    QTest::newRow("-- ends the options") << QStringList{"--", "-photos", "--help"} << start
                                         << QStringList{"-photos", "--help"} << 0 << QString("");
    QTest::newRow("-h") << QStringList{"-h"} << help << QStringList{} << 0 << QString("");
    QTest::newRow("--help") << QStringList{"--help"} << help << QStringList{} << 0 << QString("");
    QTest::newRow("help after a directory")
        << QStringList{"/photos", "--help"} << help << QStringList{} << 0 << QString("");
    QTest::newRow("-v") << QStringList{"-v"} << version << QStringList{} << 0 << QString("");
    QTest::newRow("--version") << QStringList{"--version"} << version << QStringList{} << 0
                               << QString("");
    // Help is chosen although it comes second, so the order of the two options doesn't decide.
    QTest::newRow("help wins over version")
        << QStringList{"--version", "--help"} << help << QStringList{} << 0 << QString("");
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << error << QStringList{} << 2
                                         << QString("namorex: unknown option '--bogus'");
    QTest::newRow("unknown short option") << QStringList{"-x"} << error << QStringList{} << 2
                                          << QString("namorex: unknown option '-x'");
    // The letter h is a known option, but the cluster is reported whole and no help is shown.
    QTest::newRow("unknown among known") << QStringList{"-hx", "/photos"} << error << QStringList{}
                                         << 2 << QString("namorex: unknown option '-hx'");
    // A known option with a value gets a different message from an unknown one, with the same exit
    // code 2.
    QTest::newRow("a value for an option that takes none")
        << QStringList{"--help=yes"} << error << QStringList{} << 2
        << QString("namorex: Unexpected value after '--help'.");
    QTest::newRow("Qt's own options are not taken")
        << QStringList{"-style", "fusion"} << error << QStringList{} << 2
        << QString("namorex: unknown option '-style'");
    QTest::newRow("a Qt option after a directory")
        << QStringList{"/photos", "-qwindowgeometry", "1x1"} << error << QStringList{} << 2
        << QString("namorex: unknown option '-qwindowgeometry'");
    // Only the part before the equals sign is quoted in the message.
    QTest::newRow("an unknown option with a value")
        << QStringList{"--stlye=fusion"} << error << QStringList{} << 2
        << QString("namorex: unknown option '--stlye'");
    QTest::newRow("after a directory")
        << QStringList{"/photos", "--bogus"} << error << QStringList{} << 2
        << QString("namorex: unknown option '--bogus'");
}

// Compares action, arguments and exit code for each row, then checks the text by action. The
// problem column is used for errors only.
void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, positional);
    QFETCH(int, exitCode);
    QFETCH(QString, problem);
    // The program's own path goes first, as in argv, and must not turn up among the positional
    // arguments.
    const TCommandLine parsed = ParseCommandLine(QStringList{"/usr/bin/namorex"} + arguments);
    QCOMPARE(int(parsed.action), action);
    QCOMPARE(parsed.arguments, positional);
    QCOMPARE(parsed.exitCode(), exitCode);
    switch (parsed.action) {
    case TCommandLine::Start:
        QVERIFY(parsed.text.isEmpty());
        break;
    case TCommandLine::ShowHelp:
        QVERIFY2(parsed.text.startsWith("Usage: namorex [options]"), qPrintable(parsed.text));
        break;
    case TCommandLine::ShowVersion:
        QCOMPARE(parsed.text, QString("namorex " NAMOREX_VERSION "\n"));
        // The comparison above uses the same macro on both sides and would accept a malformed
        // version. This one demands three numbers, such as "namorex 1.2.3" and a newline.
        QVERIFY(
            QRegularExpression("^namorex \\d+\\.\\d+\\.\\d+\\n$").match(parsed.text).hasMatch());
        break;
    case TCommandLine::Error:
        // Names the culprit and where to look, on its own lines.
        QCOMPARE(parsed.text, problem + "\nTry 'namorex --help' for more information.\n");
        break;
    }
}

void TestCommandLine::helpNamesEveryOption() {
    const QString text = ParseCommandLine({"namorex", "--help"}).text;
    // The spaces around the bare "--" keep it from matching inside "--help" or "--version". A
    // missing item is named in the failure message.
    for (const char* item : {"-h, --help", "-v, --version", "  --  ", "directory", "filter"})
        QVERIFY2(text.contains(item), item);
    QVERIFY(text.endsWith('\n'));
}

// A text in out or err is the start expected of that stream; an empty one means the stream must
// stay empty.
void TestCommandLine::programAnswersWithoutWindowOrSettings_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("locale"); // LC_ALL
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: namorex "
                            << ""
                            << "C.UTF-8";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << "namorex " NAMOREX_VERSION "\n"
                        << ""
                        << "C.UTF-8";
    // Only the first line is given, since the hint about --help may follow it.
    QTest::newRow("unknown option") << QStringList{"--bogus", "/photos"} << 2 << ""
                                    << "namorex: unknown option '--bogus'\n"
                                    << "C.UTF-8";
    // The translation is found beside the program and chosen by the locale.
    QTest::newRow("--help in German") << QStringList{"--help"} << 0 << "Aufruf: namorex [Optionen]"
                                      << ""
                                      << "de_DE.UTF-8";
    QTest::newRow("unknown option in German") << QStringList{"-x"} << 2 << ""
                                              << "namorex: unbekannte Option „-x“\n"
                                              << "de_DE.UTF-8";
}

// Runs the built program as a separate process in a throwaway folder, then checks its exit, its
// two output streams and that the folder is unchanged.
void TestCommandLine::programAnswersWithoutWindowOrSettings() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, locale);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Known content in the working directory, compared byte for byte at the end to show that the
    // program didn't rewrite it.
    const QByteArray settings = "[LastRun]\nedDir=/kept\n";
    fixture::MakeDirectory(root.filePath("work"));
    fixture::MakeFile(root.filePath("work/namorex.ini"), settings);

    QProcess program;
    // Starts from a copy of the test's own environment, so that settings the program may need to
    // run, such as library paths, are kept.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A window could not open here: the platform does not exist.
    environment.insert("QT_QPA_PLATFORM", "no-such-platform");
    // Without these two variables the program has no display server to reach through the
    // environment.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Points to a folder that doesn't exist yet. If the program wrote settings there, "config"
    // would appear beside "work" and the last check would fail.
    environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    // LANGUAGE can outrank LC_ALL when a translation is chosen, so a value inherited from the
    // tester's session could spoil the expected texts.
    environment.remove("LANGUAGE");
    environment.insert("LC_ALL", locale);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(root.filePath("work"));
    program.start(NAMOREX_PROGRAM, arguments);
    // False after a minute, or if the program could not be started.
    QVERIFY(program.waitForFinished(60000));
    // Decoded as UTF-8 because the German error contains quotation marks outside ASCII.
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitCode, qPrintable(stdErr));
    // The empty case needs its own test: startsWith with an empty string is true for any output,
    // so unexpected text would slip through.
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));

    QCOMPARE(fixture::ReadFile(root.filePath("work/namorex.ini")), settings);
    // Shows that no second file, such as a lock or backup, was left beside the settings.
    QCOMPARE(fixture::EntriesOf(root.filePath("work")), QStringList{"namorex.ini"});
    // One level up, this also rules out a newly made configuration folder.
    QCOMPARE(fixture::EntriesOf(root.path()), QStringList{"work"});
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
