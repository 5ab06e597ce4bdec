// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/mediafixtures.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

// The Template page through the real window: list a folder, fill in the
// template, Perform action, Undo action, Rename; its example, its errors and
// its persistence.

class TestTemplateWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so each one starts with
    // its own folder of three files.
    void init();
    void performUndoAndRename();
    void badTemplateChangesNothing();
    void exampleFollowsTheCaretAndTheTyping();
    void exampleOfAHugeFileIsReadAside_data();
    void exampleOfAHugeFileIsReadAside();
    void templateIsSavedAndRestored();

private:
    // Only private slots run as tests, so the helpers stand in this plain private section.
    void select(TWindowFixture& window);
    static void retype(QWidget* field, const QString& text);
    // The list's text ends with a line break, so three names split into four strings; that is why
    // the expected lists end with "".
    static QStringList lines(const TNameList& list) { return ListText(list).split('\n'); }

    // Assigning a new directory in init() destroys the previous one, which removes its folder from
    // disk.
    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestTemplateWindow::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    // The two pictures differ in camera and date, so an answer for the wrong line shows up as a
    // wrong text.
    fixture::MakeFile(
        FRoot->filePath("IMG_1.jpg"),
        media::JpegWithExif(8, 8, {"Canon", "Canon EOS 5D", "2021:06:05 14:03:09", {}}));
    fixture::MakeFile(FRoot->filePath("IMG_2.jpg"),
                      media::JpegWithExif(8, 8, {"Apple", "iPhone 12", "2022:01:02 03:04:05", {}}));
    // Plain text without photo data: the line for which {taken} and {camera} have no value.
    fixture::MakeFile(FRoot->filePath("notes.txt"), "notes");
}

void TestTemplateWindow::select(TWindowFixture& window) {
    // Typing adds to what the field holds, so it must be empty before the path is typed.
    window.ui().edDir->clear();
    QTest::keyClicks(window.ui().edDir, FRoot->path());
    QTest::mouseClick(window.ui().btnSelect, Qt::LeftButton);
    window.ui().pcActions->setCurrentWidget(window.ui().tsTemplate);
}

// Goes through key events, so the window sees each half-typed template on the way, such as "{n:0",
// and must cope with it.
void TestTemplateWindow::retype(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void TestTemplateWindow::performUndoAndRename() {
    TWindowFixture window;
    auto& ui = window.ui();
    // setFocus() in retype() gives real keyboard focus only in an active window, so this comes
    // first.
    QVERIFY(window.showActive());
    select(window);
    QCOMPARE(CurrentAction(ui), TEditAction::Template);
    const QStringList listed{"IMG_1", "IMG_2", "notes", ""};
    QCOMPARE(lines(*ui.memEdit), listed);

    retype(ui.edTemplate, "{taken:yyyy-MM-dd} {camera}");
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    // "Canon" with "Canon EOS 5D" gives the maker once, while "Apple" with "iPhone 12" gives both
    // words.
    const QStringList filled{"2021-06-05 Canon EOS 5D", "2022-01-02 Apple iPhone 12", "notes", ""};
    QCOMPARE(lines(*ui.memEdit), filled);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"1 line kept its text: a field of the template has no value for "
                         "\"notes.txt\"."});
    QVERIFY(ui.btnUndo->isEnabled());

    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), listed);
    // The single Perform action is taken back, so nothing is left to undo.
    QVERIFY(!ui.btnUndo->isEnabled());

    window.dialogs.clear();
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), filled);
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);
    // Perform action reports through the same Information list, so only the last entry is
    // compared.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information).last(), "Rename successful");
    // The lines hold names without extensions; the rename keeps ".jpg" on disk.
    QCOMPARE(fixture::EntriesOf(FRoot->path()),
             (QStringList{"2021-06-05 Canon EOS 5D.jpg", "2022-01-02 Apple iPhone 12.jpg",
                          "notes.txt"}));
}

void TestTemplateWindow::badTemplateChangesNothing() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    retype(ui.edTemplate, "{artst} - {title}");
    const QString before = ListText(*ui.memEdit);
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Unknown field {artst} in the template."});
    QCOMPARE(ListText(*ui.memEdit), before);
    // An action refused for its template must not leave an undo step either.
    QVERIFY(!ui.btnUndo->isEnabled());
    QCOMPARE(fixture::EntriesOf(FRoot->path()),
             (QStringList{"IMG_1.jpg", "IMG_2.jpg", "notes.txt"}));
}

void TestTemplateWindow::exampleFollowsTheCaretAndTheTyping() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    // Files are read aside: the example comes a moment later.
    QTRY_COMPARE(ui.edTemplateExample->text(), "2021-06-05 14.03.09"); // the default template

    retype(ui.edTemplate, "{n:00} {camera}");
    QTRY_COMPARE(ui.edTemplateExample->text(), "01 Canon EOS 5D");
    ui.memEdit->setFocus();
    QTest::keyClick(ui.memEdit, Qt::Key_Down);
    QTRY_COMPARE(ui.edTemplateExample->text(), "02 Apple iPhone 12");
    QTest::keyClick(ui.memEdit, Qt::Key_Down);
    QTRY_COMPARE(ui.edTemplateExample->text(), "(no value for this file: the line stays)");

    // Without a field read from the file, and for a bad template, at once.
    retype(ui.edTemplate, "{n:00} {name}.{ext:upper}");
    QCOMPARE(ui.edTemplateExample->text(), "03 notes.TXT");
    retype(ui.edTemplate, "{n:00} {camra}");
    QCOMPARE(ui.edTemplateExample->text(), "Unknown field {camra} in the template");
    QVERIFY(window.dialogs.calls.isEmpty()); // typing raises no box
}

void TestTemplateWindow::exampleOfAHugeFileIsReadAside_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("quick"); // the example of the song's line
    // The song's tag says "AC/DC"; a slash cannot stand in a file name, so the example shows
    // "AC-DC".
    QTest::newRow("artist") << "{artist}"
                            << "AC-DC";
    // The song is the fifth line, after a.mp3, the two pictures and notes.txt, so {n} gives 5.
    QTest::newRow("counter and title") << "{n} {title}"
                                       << "5 Hells Bells";
    QTest::newRow("track and album") << "{track:00} {album}"
                                     << "01 Back in Black";
}

void TestTemplateWindow::exampleOfAHugeFileIsReadAside() {
    QFETCH(QString, pattern);
    QFETCH(QString, quick);
    // A 2 GB file of zeros named as music, which takes no disk: "a.mp3" lists first.
    QFile huge(FRoot->filePath("a.mp3"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // 2ll keeps the shift in 64 bits: the result, 2147483648, is one more than a 32-bit int can
    // hold.
    QVERIFY(huge.resize(2ll << 30));
    huge.close();
    fixture::MakeFile(
        FRoot->filePath("z.mp3"),
        media::Mp3WithId3v2({"AC/DC", "Back in Black", "Hells Bells", "Rock", 1980, 1}));
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // The template is typed before the folder is listed, so the first example asked for already
    // uses the row's pattern.
    retype(ui.edTemplate, pattern);
    select(window); // the caret on the huge file's line
    // The window's thread is free while the file is read elsewhere.
    QVERIFY(QThreadPool::globalInstance()->activeThreadCount() > 0);
    QVERIFY(ui.edTemplateExample->text().isEmpty());
    // The caret moves on before that read ends: its late answer is dropped.
    ui.memEdit->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ui.memEdit, Qt::Key_Down); // to the song
    QTRY_COMPARE(ui.edTemplateExample->text(), quick);
    // Waits up to a minute for the pool to run dry, so the huge file's read has ended before the
    // last comparison.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60'000));
    // Delivers results still queued for this thread; without it a late answer could arrive unseen
    // after the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(ui.edTemplateExample->text(), quick);
}

void TestTemplateWindow::templateIsSavedAndRestored() {
    TWindowFixture window;
    window.form->show();
    window.ui().edTemplate->setText("{artist} - {title}");
    // Closing has to succeed here, since the template must outlive this window.
    QVERIFY(window.form->close());

    // The second window is built before the assignment destroys the first, and both use the same
    // dialog recorder.
    window.form = std::make_unique<TfrmNamorex>(&window.dialogs);
    window.form->show();
    QCOMPARE(window.ui().edTemplate->text(), "{artist} - {title}");
    QVERIFY(window.dialogs.calls.isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code is included after
// it.
QTEST_MAIN(TestTemplateWindow)
#include "tst_templatewindow.moc"
