// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixturefiles.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// Long work through the window: a rename waits for the question it asks, which
// comes up on the window's thread, and the window takes no input meanwhile.
class TestWindowLongWork : public QObject {
    Q_OBJECT
private slots:
    void init();
    void renameWaitsForItsQuestion_data();
    void renameWaitsForItsQuestion();

private:
    QString path(const QString& name) const { return FRoot->path() + "/" + name; }

    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestWindowLongWork::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    fixture::MakeFile(path("a.txt"), "a");
    fixture::MakeFile(path("b.txt"), "b");
}

void TestWindowLongWork::renameWaitsForItsQuestion_data() {
    QTest::addColumn<bool>("renameAnyway");
    QTest::newRow("Rename") << true;
    QTest::newRow("Cancel") << false;
}

void TestWindowLongWork::renameWaitsForItsQuestion() {
    QFETCH(bool, renameAnyway);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // A file where the journal's folder would go: the rename cannot be recorded.
    fixture::MakeFile(qEnvironmentVariable("XDG_STATE_HOME") + "/namorex", "not a folder");
    ui.edDir->setText(FRoot->path());
    QTest::mouseClick(ui.btnSelect, Qt::LeftButton);
    QCOMPARE(SplitTextLines(ui.memEdit->toPlainText()), (QStringList{"a", "b"}));
    ui.memEdit->setPlainText("c\nd\n");

    bool onWindowThread = false;
    bool closed = true;
    window.dialogs.renameAnywayAnswers.enqueue(renameAnyway);
    window.dialogs.whileAsked = [&] {
        onWindowThread = QThread::currentThread() == window.form->thread();
        // Typed, clicked or started otherwise: nothing reaches the window.
        QTest::keyClicks(ui.memEdit, "zz");
        QTest::mouseClick(ui.btnRevert, Qt::LeftButton);
        ui.btnRevert->click(); // a click that still arrives: Revert would ask first
        ui.miExit->trigger();
        closed = window.form->close();
    };
    QTest::mouseClick(ui.btnRename, Qt::LeftButton);

    QVERIFY(onWindowThread);
    QVERIFY(!closed);
    QVERIFY(window.form->isVisible());
    QCOMPARE(window.dialogs.texts(TDialogRecorder::RenameAnywayQuestion),
             QStringList{"The rename cannot be recorded for Undo last rename. Rename anyway?"});
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion), QStringList());
    QCOMPARE(QDir(FRoot->path()).entryList(QDir::Files),
             renameAnyway ? (QStringList{"c.txt", "d.txt"}) : (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(ui.memEdit->toPlainText(), QString("c\nd\n"));
    // Cancel: the journal's error, through the handler's guard.
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox).size(), renameAnyway ? 0 : 1);
}

QTEST_MAIN(TestWindowLongWork)
#include "tst_windowlongwork.moc"
