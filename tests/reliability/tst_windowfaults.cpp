// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "app/window/libsettings.h"
#include "support/fixturefiles.h"
#include "support/restrictions.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The faults of the core tests once more through the window: what the user
// sees, and that the lists still line up with the disk.
class TestWindowFaults : public QObject {
    Q_OBJECT
private slots:
    void millionLinesThroughActionUndoAndRename();
    void importedFileThatIsNotText();
    void importedNamedPipeIsRefused();
    void listedFileRemovedBeforeRename();
    void settingsThatCannotBeWrittenOnClose();
    void garbledSettingsAtStart();
};

namespace {

bool SelectDirectory(TWindowFixture& window, const QString& directory) {
    window.ui().edDir->setText(directory);
    const qsizetype before = window.dialogs.calls.size();
    window.ui().btnSelect->click();
    return window.dialogs.calls.size() == before;
}

// Windows-1252 written out by hand: Latin-1 but for 0x80-0x9F; the five bytes
// the code page leaves undefined read as U+FFFD.
QString Windows1252Text(const QByteArray& bytes) {
    static constexpr char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += QChar(value >= 0x80 && value < 0xA0 ? high[value - 0x80] : char16_t(value));
    }
    return text;
}

} // namespace

void TestWindowFaults::millionLinesThroughActionUndoAndRename() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        fixture::MakeFile(directory.filePath(name), name);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(SelectDirectory(window, directory.path()));

    QString text;
    for (int i = 0; i < 1000000; ++i)
        text += QStringLiteral("name %1\n").arg(i);
    ui.memEdit->setPlainText(text);
    ui.pcActions->setCurrentWidget(ui.tsInsert);
    ui.edInsert->setText("x ");
    ui.btnAction->click();
    const QStringList lines = SplitTextLines(ListText(*ui.memEdit));
    QCOMPARE(lines.size(), 1000000);
    QCOMPARE(lines.first(), QStringLiteral("x name 0"));
    QCOMPARE(lines.last(), QStringLiteral("x name 999999"));

    ui.btnUndo->click();
    QCOMPARE(ListText(*ui.memEdit), text);

    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Number of filenames (1000000) is not equal to the original number (3)"});
    QCOMPARE(fixture::EntriesOf(directory.path()), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// Random bytes read as single-byte text: every character reaches the import
// list and comes back from it unchanged, line for line.
void TestWindowFaults::importedFileThatIsNotText() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("names.bin");
    const QByteArray bytes = fixture::RandomBytes(64 * 1024, 11);
    // No byte-order mark, and a byte that UTF-8 never holds: the file is read as Windows-1252.
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf") && !bytes.startsWith("\xff\xfe") &&
            !bytes.startsWith("\xfe\xff") && bytes.contains('\xff'));
    fixture::MakeFile(path, bytes);
    TWindowFixture window;
    window.dialogs.openFileAnswers.enqueue(path);
    window.ui().btnLoadFromFile->click();
    QVERIFY(window.dialogs.texts(TDialogRecorder::ErrorBox).isEmpty());
    QCOMPARE(SplitTextLines(ListText(*window.ui().memLoaded)),
             SplitTextLines(Windows1252Text(bytes)));
}

void TestWindowFaults::importedNamedPipeIsRefused() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath("pipe");
    QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    TWindowFixture window;
    window.ui().memLoaded->setPlainText("kept\n");
    window.dialogs.openFileAnswers.enqueue(path);
    window.ui().btnLoadFromFile->click(); // would block for good if the pipe were opened
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Could not open file " + path + ": not a plain file."});
    QCOMPARE(ListText(*window.ui().memLoaded), QStringLiteral("kept\n"));
}

void TestWindowFaults::listedFileRemovedBeforeRename() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        fixture::MakeFile(directory.filePath(name), name);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(SelectDirectory(window, directory.path()));
    QVERIFY(QFile::remove(directory.filePath("b.txt")));
    ui.memEdit->setPlainText("x\ny\nz\n");
    // The gone file's line is marked: the question before renaming is answered.
    window.dialogs.problemsAnswers.enqueue(TDialogs::TProblemsAnswer::RenameOthers);
    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ProblemsQuestion).size(), 1);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorDialog),
             QStringList{"Errors occurred:\r\rFailed renaming " + directory.path() +
                         "/b.txt to y.txt: the file is gone\r\n"});
    QCOMPARE(fixture::EntriesOf(directory.path()), (QStringList{"x.txt", "z.txt"}));

    // A new file under the old name is another file: a second Rename leaves it alone.
    fixture::MakeFile(directory.filePath("b.txt"), "b again");
    window.dialogs.clear();
    window.dialogs.problemsAnswers.enqueue(TDialogs::TProblemsAnswer::RenameOthers);
    ui.btnRename->click();
    QCOMPARE(
        window.dialogs.texts(TDialogRecorder::ErrorDialog),
        QStringList{"Errors occurred:\r\rFailed renaming " + directory.path() +
                    "/b.txt to y.txt: another file has that name now; it was left as it is\r\n"});
    QCOMPARE(fixture::ReadFile(directory.filePath("b.txt")), QByteArray("b again"));
    QVERIFY(!QFile::exists(directory.filePath("y.txt")));
}

// Closing saves the settings; a file that cannot be written is left as it was
// and nothing is shown.
void TestWindowFaults::settingsThatCannotBeWrittenOnClose() {
    TWindowFixture window; // its current directory holds the settings file
    const QByteArray old = "[LastRun]\nedDir=/before\n";
    fixture::MakeFile(SettingsFileName, old);
    fixture::ImmutableGuard guard;
    QString why;
    if (!guard.Set(SettingsFileName, &why))
        QSKIP(qPrintable("no immutable files here (" + why + ")"));
    window.form->show();
    QCOMPARE(window.ui().edDir->text(), QStringLiteral("/before"));
    window.ui().edDir->setText("/after");
    QVERIFY(window.form->close());
    QVERIFY(window.dialogs.calls.isEmpty());
    QCOMPARE(fixture::ReadFile(SettingsFileName), old);
    QCOMPARE(fixture::EntriesOf("."), QStringList{SettingsFileName});
}

// A settings file of binary rubbish: the window opens as designed, says
// nothing, and closing writes a clean file.
void TestWindowFaults::garbledSettingsAtStart() {
    TWindowFixture window;
    QByteArray rubbish = fixture::RandomBytes(1024 * 1024, 12);
    rubbish.replace('[', '(');
    fixture::MakeFile(SettingsFileName, rubbish);
    window.form->show();
    // As designed, 800 x 600, as far as the screen holds it with the frame.
    const QRect frame = window.form->frameGeometry();
    const QSize frameAdds = frame.size() - window.form->size();
    QCOMPARE(window.form->size(),
             QSize(800, 600).boundedTo(
                 QGuiApplication::primaryScreen()->availableGeometry().size() - frameAdds));
    QCOMPARE(window.ui().pcActions->currentIndex(), 0);
    window.ui().edDir->setText("/after");
    QVERIFY(window.form->close());
    QVERIFY(window.dialogs.calls.isEmpty());
    QVERIFY(QString::fromUtf8(fixture::ReadFile(SettingsFileName)).contains("\nedDir=/after"));
}

QTEST_MAIN(TestWindowFaults)
#include "tst_windowfaults.moc"
