#include "app/listtext.h"
#include "support/fixturefiles.h"
#include "support/mediafixtures.h"
#include "support/windowfixture.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The Template page through the real window: list a folder, fill in the
// template, Perform action, Undo action, Rename; its example, its errors and
// its persistence.

class TestTemplateWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void performUndoAndRename();
    void badTemplateChangesNothing();
    void exampleFollowsTheCaretAndTheTyping();
    void templateIsSavedAndRestored();

private:
    void select(TWindowFixture& window);
    static void retype(QWidget* field, const QString& text);
    static QStringList lines(const QPlainTextEdit& list) { return ListText(list).split('\n'); }

    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestTemplateWindow::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    fixture::MakeFile(
        FRoot->filePath("IMG_1.jpg"),
        media::JpegWithExif(8, 8, {"Canon", "Canon EOS 5D", "2021:06:05 14:03:09", {}}));
    fixture::MakeFile(FRoot->filePath("IMG_2.jpg"),
                      media::JpegWithExif(8, 8, {"Apple", "iPhone 12", "2022:01:02 03:04:05", {}}));
    fixture::MakeFile(FRoot->filePath("notes.txt"), "notes");
}

void TestTemplateWindow::select(TWindowFixture& window) {
    window.ui().edDir->clear();
    QTest::keyClicks(window.ui().edDir, FRoot->path());
    QTest::mouseClick(window.ui().btnSelect, Qt::LeftButton);
    window.ui().pcActions->setCurrentWidget(window.ui().tsTemplate);
}

void TestTemplateWindow::retype(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void TestTemplateWindow::performUndoAndRename() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    QCOMPARE(ui.pcActions->currentIndex(), 5);
    const QStringList listed{"IMG_1", "IMG_2", "notes", ""};
    QCOMPARE(lines(*ui.memEdit), listed);

    retype(ui.edTemplate, "{taken:yyyy-MM-dd} {camera}");
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    const QStringList filled{"2021-06-05 Canon EOS 5D", "2022-01-02 Apple iPhone 12", "notes", ""};
    QCOMPARE(lines(*ui.memEdit), filled);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
             QStringList{"1 line kept its text: a field of the template has no value for "
                         "\"notes.txt\"."});
    QVERIFY(ui.btnUndo->isEnabled());

    QTest::mouseClick(ui.btnUndo, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), listed);
    QVERIFY(!ui.btnUndo->isEnabled());

    window.dialogs.clear();
    QTest::mouseClick(ui.btnAction, Qt::LeftButton);
    QCOMPARE(lines(*ui.memEdit), filled);
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information).last(), "Rename successful");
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
    QVERIFY(!ui.btnUndo->isEnabled());
    QCOMPARE(fixture::EntriesOf(FRoot->path()),
             (QStringList{"IMG_1.jpg", "IMG_2.jpg", "notes.txt"}));
}

void TestTemplateWindow::exampleFollowsTheCaretAndTheTyping() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    select(window);
    QCOMPARE(ui.edTemplateExample->text(), "2021-06-05 14.03.09"); // the default template

    retype(ui.edTemplate, "{n:00} {camera}");
    QCOMPARE(ui.edTemplateExample->text(), "01 Canon EOS 5D");
    ui.memEdit->setFocus();
    QTest::keyClick(ui.memEdit, Qt::Key_Down);
    QCOMPARE(ui.edTemplateExample->text(), "02 Apple iPhone 12");
    QTest::keyClick(ui.memEdit, Qt::Key_Down);
    QCOMPARE(ui.edTemplateExample->text(), "(no value for this file: the line stays)");

    retype(ui.edTemplate, "{n:00} {camra}");
    QCOMPARE(ui.edTemplateExample->text(), "Unknown field {camra} in the template");
    QVERIFY(window.dialogs.calls.isEmpty()); // typing raises no box
}

void TestTemplateWindow::templateIsSavedAndRestored() {
    TWindowFixture window;
    window.form->show();
    window.ui().edTemplate->setText("{artist} - {title}");
    QVERIFY(window.form->close());

    window.form = std::make_unique<TfrmNamorex>(&window.dialogs);
    window.form->show();
    QCOMPARE(window.ui().edTemplate->text(), "{artist} - {title}");
    QVERIFY(window.dialogs.calls.isEmpty());
}

QTEST_MAIN(TestTemplateWindow)
#include "tst_templatewindow.moc"
