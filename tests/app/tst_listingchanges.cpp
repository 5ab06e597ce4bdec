// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/homepath.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"
#include "text/textlines.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// What happens to the edit list, its undo and the boxes when the listing
// changes: a new listing, Revert, Undo last rename, a chosen folder, the
// import page's names.

using TChange = std::function<void(TWindowFixture&, const QString& other)>;
Q_DECLARE_METATYPE(TChange)

class TestListingChanges : public QObject {
    Q_OBJECT
private slots:
    void init();
    void actionUndoEndsWithItsListing_data();
    void actionUndoEndsWithItsListing();
    void renameKeepsTheActionUndo();
    void handEditsAreAskedAbout_data();
    void handEditsAreAskedAbout();
    void chosenFolderIsListedAtOnce();
    void chosenFolderWithKeptEditsChangesNothing();
    void homeFolderInTheDirectoryBox_data();
    void homeFolderInTheDirectoryBox();

private:
    QString dirA() const { return FRoot->filePath("a"); }
    QString dirB() const { return FRoot->filePath("b"); }
    static void select(TWindowFixture& window, const QString& directory) {
        window.ui().edDir->setText(directory);
        QTest::mouseClick(window.ui().btnSelect, Qt::LeftButton);
    }
    static QStringList lines(const TNameList& list) { return SplitTextLines(list.toPlainText()); }
    // Inserts "holiday " at the start of every line of the edit list.
    static void insertAction(TWindowFixture& window) {
        window.ui().pcActions->setCurrentWidget(window.ui().tsInsert);
        window.ui().edInsert->setText("holiday ");
        window.ui().rbInsertAtStart->setChecked(true);
        QTest::mouseClick(window.ui().btnAction, Qt::LeftButton);
    }

    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestListingChanges::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    // Two folders with the same number of files: a stale undo would fit.
    fixture::MakeDirectory(dirA());
    fixture::MakeDirectory(dirB());
    fixture::MakeFile(dirA() + "/a1.jpg");
    fixture::MakeFile(dirA() + "/a2.jpg");
    fixture::MakeFile(dirB() + "/invoice1.pdf");
    fixture::MakeFile(dirB() + "/invoice2.pdf");
}

void TestListingChanges::actionUndoEndsWithItsListing_data() {
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QStringList>("editList"); // after the change

    QTest::newRow("Select files of another folder")
        << TChange([](TWindowFixture& window, const QString& other) { select(window, other); })
        << QStringList{"invoice1", "invoice2"};
    QTest::newRow("Select files again") << TChange([](TWindowFixture& window, const QString&) {
        window.dialogs.discardAnswers.enqueue(true);
        QTest::mouseClick(window.ui().btnSelect, Qt::LeftButton);
    }) << QStringList{"a1", "a2"};
    QTest::newRow("Revert") << TChange([](TWindowFixture& window, const QString&) {
        window.dialogs.discardAnswers.enqueue(true);
        window.ui().btnRevert->click();
    }) << QStringList{"a1", "a2"};
    QTest::newRow("Enter in the directory box")
        << TChange([](TWindowFixture& window, const QString& other) {
               window.ui().edDir->setText(other);
               window.ui().edDir->setFocus();
               QTest::keyClick(window.ui().edDir, Qt::Key_Return);
           })
        << QStringList{"invoice1", "invoice2"};
    QTest::newRow("a chosen folder") << TChange([](TWindowFixture& window, const QString& other) {
        window.dialogs.directoryAnswers.enqueue(other);
        window.ui().btnPickDir->click();
    }) << QStringList{"invoice1", "invoice2"};
}

// An action's undo holds the names of the listing it was made in: after any
// new listing, Undo action must not put them over the other files' lines.
void TestListingChanges::actionUndoEndsWithItsListing() {
    QFETCH(TChange, change);
    QFETCH(QStringList, editList);
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dirA());
    insertAction(window);
    QVERIFY(ui.btnUndo->isEnabled());
    // Listing B without the question: the edits of A are left as A's listing.
    window.form->RememberEditListAsLeft();

    change(window, dirB());
    QCOMPARE(lines(*ui.memEdit), editList);
    QVERIFY(!ui.btnUndo->isEnabled());
    QVERIFY(!window.form->undoAvailable());
    window.form->btnUndoClick(); // even called directly it puts nothing back
    QCOMPARE(lines(*ui.memEdit), editList);
}

// Renaming leaves line i on file i: the action before it can still be undone.
void TestListingChanges::renameKeepsTheActionUndo() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dirA());
    insertAction(window);
    ui.btnRename->click();
    QCOMPARE(fixture::EntriesOf(dirA()), (QStringList{"holiday a1.jpg", "holiday a2.jpg"}));
    QVERIFY(ui.btnUndo->isEnabled());
    ui.btnUndo->click();
    QCOMPARE(lines(*ui.memEdit), (QStringList{"a1", "a2"}));
}

void TestListingChanges::handEditsAreAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("discard");
    QTest::addColumn<QStringList>("editList"); // after the command

    const QStringList edited{"x1", "x2"};
    QTest::newRow("Revert, Cancel") << "revert" << false << edited;
    QTest::newRow("Revert, Discard") << "revert" << true << QStringList{"a1", "a2"};
    QTest::newRow("File > Revert, Cancel") << "miRevert" << false << edited;
    QTest::newRow("Use these as filenames, Cancel") << "apply" << false << edited;
    QTest::newRow("Use these as filenames, Discard")
        << "apply" << true << QStringList{"imported1", "imported2"};
}

// Hand edits are not thrown away by Revert or by the import page unasked.
void TestListingChanges::handEditsAreAskedAbout() {
    QFETCH(QString, command);
    QFETCH(bool, discard);
    QFETCH(QStringList, editList);
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dirA());
    ui.memLoaded->setPlainText("imported1\nimported2\n");
    ui.memEdit->setPlainText("x1\nx2\n");
    window.dialogs.discardAnswers.enqueue(discard);

    if (command == "revert")
        ui.btnRevert->click();
    else if (command == "miRevert")
        ui.miRevert->trigger();
    else
        ui.btnApplyLoaded->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion),
             QStringList{"Discard the edited names?"});
    QCOMPARE(lines(*ui.memEdit), editList);

    // Unchanged names are replaced without a question.
    window.dialogs.clear();
    window.dialogs.discardAnswers.enqueue(false);
    ui.memEdit->setPlainText("a1\na2\n");
    window.form->RememberEditListAsLeft();
    ui.btnRevert->click();
    QVERIFY(window.dialogs.texts(TDialogRecorder::DiscardQuestion).isEmpty());
}

void TestListingChanges::chosenFolderIsListedAtOnce() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    window.dialogs.directoryAnswers.enqueue(dirB());
    QTest::mouseClick(ui.btnPickDir, Qt::LeftButton);
    QCOMPARE(ui.edDir->text(), dirB());
    QCOMPARE(lines(*ui.memOrig), (QStringList{"invoice1.pdf", "invoice2.pdf"}));
    QCOMPARE(lines(*ui.memEdit), (QStringList{"invoice1", "invoice2"}));
    QCOMPARE(window.dialogs.calls.size(), 1); // the chooser, nothing else
}

void TestListingChanges::chosenFolderWithKeptEditsChangesNothing() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, dirA());
    ui.memEdit->setPlainText("x1\nx2\n");
    window.dialogs.directoryAnswers.enqueue(dirB());
    window.dialogs.discardAnswers.enqueue(false);
    QTest::mouseClick(ui.btnPickDir, Qt::LeftButton);
    // The box still shows what is listed.
    QCOMPARE(ui.edDir->text(), dirA());
    QCOMPARE(lines(*ui.memEdit), (QStringList{"x1", "x2"}));
    QCOMPARE(window.form->workingSet().directory(), dirA() + "/");
}

void TestListingChanges::homeFolderInTheDirectoryBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed"); // relative to the home folder; empty: no expansion
    QTest::newRow("~") << "~"
                       << "";
    QTest::newRow("~/folder") << "~/b"
                              << "b";
    QTest::newRow("~/folder/") << "~/b/"
                               << "b";
}

// "~" and "~/..." name the home folder; "~name" and "a/~" are left as typed.
void TestListingChanges::homeFolderInTheDirectoryBox() {
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    // The root stands in for the home folder.
    fixture::MakeFile(FRoot->filePath("home.txt"));
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", FRoot->path().toLocal8Bit());
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    select(window, typed);
    qputenv("HOME", previousHome);

    QVERIFY2(window.dialogs.calls.isEmpty(), qPrintable(window.dialogs.calls.value(0).text));
    const QString expected = listed.isEmpty() ? FRoot->path() : FRoot->filePath(listed);
    QCOMPARE(QDir(window.form->workingSet().directory()).canonicalPath(),
             QDir(expected).canonicalPath());
    QCOMPARE(ui.edDir->text(), typed); // the box keeps what was typed

    QCOMPARE(ExpandHome("~user/b"), QString("~user/b"));
    QCOMPARE(ExpandHome("a/~"), QString("a/~"));
    QCOMPARE(ExpandHome(""), QString(""));
}

QTEST_MAIN(TestListingChanges)
#include "tst_listingchanges.moc"
