// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamejournal.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

// At start the window offers to undo a rename that did not finish, and only
// such a one.
class TestUnfinishedRename : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, so each of the three rows starts with its own
    // directory holding a, b and c.
    void init();
    void offeredAtStart_data();
    void offeredAtStart();

private:
    QString Path(const QString& name) const { return dir_->path() + "/" + name; }
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its directory from
    // disk.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestUnfinishedRename::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    for (const char* name : {"a", "b", "c"})
        fixture::MakeFile(Path(name), name);
}

void TestUnfinishedRename::offeredAtStart_data() {
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("undoNow");
    QTest::newRow("did not finish, Undo") << false << true;
    QTest::newRow("did not finish, Not now") << false << false;
    QTest::newRow("finished") << true << false;
}

void TestUnfinishedRename::offeredAtStart() {
    QFETCH(bool, finished);
    QFETCH(bool, undoNow);
    TWindowFixture window;
    // A rename of an earlier run, cut off before its end record.
    TWorkingSet set;
    // The new names below pair with the files by position: a becomes x, b becomes y, and c keeps
    // its name. That is why the undo message later counts 2 files, not 3.
    TSelectOptions select;
    select.directory = dir_->path();
    set.SelectFiles(select);
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set.Rename(JoinTextLines({"x", "y", "c"}), options).kind, TRenameSummary::Renamed);
    if (!finished) {
        QFile journal(JournalPath());
        QVERIFY(journal.open(QIODevice::ReadWrite));
        QVERIFY(journal.readAll().endsWith("\nend\n"));
        // Dropping 4 bytes removes "end" and its line break but keeps the break before it, so the
        // record above stays complete.
        QVERIFY(journal.resize(journal.size() - 4));
    }
    // The answer must be queued before the window is shown, because the question comes up while
    // qWait runs the event loop.
    window.dialogs.undoAnswers.enqueue(undoNow);

    window.form->show();
    QTest::qWait(50); // the question comes once the window is up
    const QStringList asked = window.dialogs.texts(TDialogRecorder::UndoQuestion);
    if (finished) {
        QCOMPARE(asked, QStringList());
        QCOMPARE(fixture::EntriesOf(dir_->path()), (QStringList{"c", "x", "y"}));
        QVERIFY(QFile::exists(JournalPath()));
        return;
    }
    QCOMPARE(asked,
             QStringList{"The last rename in " + dir_->path() + " did not finish. Undo it now?"});
    if (undoNow) {
        QCOMPARE(window.dialogs.texts(TDialogRecorder::Information),
                 QStringList{"Undo last rename: 2 files in " + dir_->path() + " renamed back"});
        QCOMPARE(fixture::EntriesOf(dir_->path()), (QStringList{"a", "b", "c"}));
        QVERIFY(!QFile::exists(JournalPath()));
        QVERIFY(!window.ui().miUndoRename->isEnabled());
    } else {
        // The single call is the question itself; declining it brings no further message.
        QCOMPARE(window.dialogs.calls.size(), 1);
        QCOMPARE(fixture::EntriesOf(dir_->path()), (QStringList{"c", "x", "y"}));
        QVERIFY(QFile::exists(JournalPath())); // still there for Undo last rename
    }
}

QTEST_MAIN(TestUnfinishedRename)
#include "tst_unfinishedrename.moc"
