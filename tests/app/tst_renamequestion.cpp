// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/dialogs.h"
#include "app/window/editmarks.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using TAnswer = TDialogs::TProblemsAnswer;
// Registers the answer type with Qt's meta types, through which addColumn, the rows and QFETCH
// store and check a column's values.
Q_DECLARE_METATYPE(TAnswer)

// Rename files with marked lines asks first; a rename that leaves problems
// shows them in a box that fits the screen.
class TestRenameQuestion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row, so a rename done by
    // one row can't be seen by the next.
    void init();
    void markedLinesAskFirst_data();
    void markedLinesAskFirst();
    void noMarksNoQuestion();
    void planIsOfferedOnlyForSwapsAndShifts_data();
    void planIsOfferedOnlyForSwapsAndShifts();
    void questionButtons_data();
    void questionButtons();
    void longProblemListFitsTheScreen();
    void shortProblemBoxKeepsTheText();
    void discardButtonReadsDiscard();

private:
    QString dir() const { return FRoot->path(); }
    // Assigning a new directory in init() destroys the previous one, which removes its files from
    // disk. dir() needs init() to have run.
    std::unique_ptr<QTemporaryDir> FRoot;
};

void TestRenameQuestion::init() {
    FRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(FRoot->isValid());
    fixture::MakeFile(dir() + "/a.txt", "a");
    fixture::MakeFile(dir() + "/b.txt", "b");
    fixture::MakeFile(dir() + "/c.txt", "c");
}

// In the rows without failed lines the renamed count is not compared, as the test returns before
// it; -1 just fills the column.
void TestRenameQuestion::markedLinesAskFirst_data() {
    QTest::addColumn<TAnswer>("answer");
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QStringList>("failed"); // the problem box's lines; none: no box
    QTest::addColumn<qsizetype>("renamed");

    // a -> b -> c -> d is a shift: line 1 and 2 wait for names that move away.
    QTest::newRow("Cancel") << TAnswer::Cancel << QStringList{"a.txt", "b.txt", "c.txt"}
                            << QStringList{} << qsizetype(-1);
    // Only c can move, to the free name d. The lines for a and b are reported as failed, and one
    // file counts as renamed.
    QTest::newRow("Rename the other")
        << TAnswer::RenameOthers << QStringList{"a.txt", "b.txt", "d.txt"}
        << QStringList{"a.txt", "b.txt"} << qsizetype(1);
    // As a plan, all three files move one name along, so a.txt is gone and d.txt is new.
    QTest::newRow("Rename as a plan")
        << TAnswer::RenameAsPlan << QStringList{"b.txt", "c.txt", "d.txt"} << QStringList{}
        << qsizetype(-1);
}

void TestRenameQuestion::markedLinesAskFirst() {
    QFETCH(TAnswer, answer);
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, failed);
    QFETCH(qsizetype, renamed);
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    // The names are typed without extension; the files on disk keep theirs, so "b" stands for
    // b.txt.
    ui.memEdit->setPlainText("b\nc\nd\n");
    QCOMPARE(window.form->editMarks().check().problemCount(), 2);
    // Queued before the click, because the question is asked and answered while click() is still
    // running.
    window.dialogs.problemsAnswers.enqueue(answer);

    ui.btnRename->click();
    // value(0) gives a default call when the list is empty, so a missing question fails this
    // comparison; the [0] accesses after it depend on that.
    QCOMPARE(window.dialogs.calls.value(0).kind, TDialogRecorder::ProblemsQuestion);
    // Three lines less the two with problems leave the one other.
    QCOMPARE(window.dialogs.calls[0].text,
             QString("2 lines have problems and will not be renamed. Rename the other 1?"));
    QVERIFY(window.dialogs.calls[0].planOffered);
    QCOMPARE(fixture::EntriesOf(dir()), onDisk);
    // The plan is for this one rename: the menu tick stays as it was.
    QVERIFY(!ui.miSwapsAndShifts->isChecked());

    const QStringList errors = window.dialogs.texts(TDialogRecorder::ErrorDialog);
    if (failed.isEmpty()) {
        QVERIFY(errors.isEmpty());
        return;
    }
    QCOMPARE(errors.size(), 1);
    // The recorder keeps the calls in order, and the problem box follows the question, so it is
    // the last one.
    const TDialogRecorder::Call& box = window.dialogs.calls.last();
    QCOMPARE(box.problems.size(), failed.size());
    // Compared index by index, so the problem lines must also come in the order of the list. On
    // failure the whole line is printed.
    for (int i = 0; i < failed.size(); ++i)
        QVERIFY2(box.problems[i].contains(failed[i]), qPrintable(box.problems[i]));
    QCOMPARE(box.renamed, renamed);
    QVERIFY(box.text.startsWith("Errors occurred:\r\r"));
}

void TestRenameQuestion::noMarksNoQuestion() {
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    // Three new names that no file has, one for each of the three files, so no line is marked.
    ui.memEdit->setPlainText("x\ny\nz\n");
    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Rename successful"});
    QVERIFY(window.dialogs.texts(TDialogRecorder::ProblemsQuestion).isEmpty());

    // Nor with differing counts: Rename refuses those with its own error.
    ui.memEdit->setPlainText("p\n");
    ui.btnRename->click();
    // The recorder was not cleared, so this covers both renames: neither asked the question.
    QVERIFY(window.dialogs.texts(TDialogRecorder::ProblemsQuestion).isEmpty());
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox).size(), 1);
}

void TestRenameQuestion::planIsOfferedOnlyForSwapsAndShifts_data() {
    QTest::addColumn<QString>("editList");
    QTest::addColumn<bool>("swapsTicked");
    // The full text is compared, which also fixes the wording for one line ("1 line has") against
    // several ("2 lines have").
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("planOffered");

    QTest::newRow("a swap") << "b\na\nc\n"
                            << false
                            << "2 lines have problems and will not be renamed. Rename the other 1?"
                            << true;
    // A plan could solve the swap but not the line without a name, so none is offered. All three
    // lines are marked, which leaves 0 others.
    QTest::newRow("a swap and an empty line")
        << "b\na\n\n"
        << false << "3 lines have problems and will not be renamed. Rename the other 0?" << false;
    // Both lines want x. No order of renaming gives two files one name, so there is nothing a plan
    // could do.
    QTest::newRow("two lines, one name")
        << "x\nx\nc\n"
        << false << "2 lines have problems and will not be renamed. Rename the other 1?" << false;
    QTest::newRow("one name taken by a file that stays")
        << "a\na\nc\n"
        << false << "1 line has problems and will not be renamed. Rename the other 2?" << false;
    // With the menu ticked, swaps are already allowed and no line needs a question.
    QTest::newRow("swap with the menu ticked") << "b\na\nc\n" << true << "" << false;
}

void TestRenameQuestion::planIsOfferedOnlyForSwapsAndShifts() {
    QFETCH(QString, editList);
    QFETCH(bool, swapsTicked);
    QFETCH(QString, question);
    QFETCH(bool, planOffered);
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // Set before the list is read and edited, so the marks are made with the option in force.
    ui.miSwapsAndShifts->setChecked(swapsTicked);
    ui.edDir->setText(dir());
    ui.btnSelect->click();
    ui.memEdit->setPlainText(editList);

    ui.btnRename->click(); // unanswered: cancelled
    const QStringList asked = window.dialogs.texts(TDialogRecorder::ProblemsQuestion);
    if (question.isEmpty()) {
        QVERIFY(asked.isEmpty());
        return;
    }
    QCOMPARE(asked, QStringList{question});
    QCOMPARE(window.dialogs.calls[0].planOffered, planOffered);
    // Cancelling leaves each file under its old name, whatever the problem was.
    QCOMPARE(fixture::EntriesOf(dir()), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

void TestRenameQuestion::questionButtons_data() {
    QTest::addColumn<bool>("offerPlan");
    QTest::newRow("Rename, Cancel") << false;
    QTest::newRow("with the plan") << true;
}

void TestRenameQuestion::questionButtons() {
    QFETCH(bool, offerPlan);
    // Built without a window and without the recorder, so the real box and its buttons are tested
    // here.
    const auto box = MakeProblemsQuestion("2 lines have problems", offerPlan, nullptr);
    QCOMPARE(box->buttons().size(), offerPlan ? 3 : 2);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
    QCOMPARE(ProblemsAnswerOf(*box), TAnswer::Cancel); // closed without a click

    auto* rename = box->findChild<QPushButton*>("btnRenameOthers");
    QVERIFY(rename);
    QCOMPARE(rename->text(), QString("Rename"));
    auto* plan = box->findChild<QPushButton*>("btnRenameAsPlan");
    // findChild returns null when there is no such button, so this holds for both rows: the plan
    // button exists exactly when it was offered.
    QCOMPARE(plan != nullptr, offerPlan);

    // exec() blocks, so the click has to be queued before it. The timer fires inside the box's own
    // event loop, and the click closes the box.
    QTimer::singleShot(0, rename, &QPushButton::click);
    box->exec();
    QCOMPARE(ProblemsAnswerOf(*box), TAnswer::RenameOthers);
    if (plan) {
        // The same box is run a second time; its answer must follow the latest click and not keep
        // the first one.
        QTimer::singleShot(0, plan, &QPushButton::click);
        box->exec();
        QCOMPARE(ProblemsAnswerOf(*box), TAnswer::RenameAsPlan);
    }
}

// 299 failed lines: the box stays within the screen, with the summary's text
// first, every line in order in a list that scrolls, and the counts.
void TestRenameQuestion::longProblemListFitsTheScreen() {
    QStringList problems;
    for (int i = 1; i <= 299; ++i)
        problems.append(QString("Failed renaming /data/big/file%1.txt to new%1.txt").arg(i));
    // Built as a heading followed by the problem lines, the same lines that are also passed
    // separately. The box must show them once, in its list, and keep just the heading as its
    // message.
    QString text = "Errors occurred:\r\r";
    for (const QString& line : problems)
        text += line + "\r\n";
    const auto box = MakeProblemsBox(text, problems, 1, nullptr);
    box->show();
    // The frame's size is known once the platform has put the window on the screen; before that
    // frameGeometry() may lack the title bar.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(box->frameGeometry().height() <= room.height(),
             qPrintable(QString::number(box->frameGeometry().height())));
    QVERIFY(box->frameGeometry().width() <= room.width());
    QCOMPARE(box->windowTitle(), QString("Error"));
    QCOMPARE(box->findChild<QLabel*>("laMessage")->text(), QString("Errors occurred:"));
    auto* list = box->findChild<QPlainTextEdit*>("memProblems");
    QVERIFY(list);
    // All 299 lines are in the list in their order, so none is cut to make the box fit.
    QCOMPARE(list->toPlainText().split('\n'), problems);
    QVERIFY(list->verticalScrollBar()->maximum() > 0); // the rest is scrolled to
    QCOMPARE(box->findChild<QLabel*>("laCounts")->text(),
             QString("Lines that failed: 299. Files renamed: 1."));
    auto* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok && ok->isVisible());
    // The button's lower right corner, mapped to the box, must lie inside it: isVisible() alone
    // would also be true for a button cut off by the edge.
    QVERIFY(box->rect().contains(ok->mapTo(box.get(), ok->rect().bottomRight())));
}

// A cancelled rename's counts stay before the problem lines; without a
// renamed count none is claimed.
void TestRenameQuestion::shortProblemBoxKeepsTheText() {
    const QStringList problems{"No new name given for /d/c"};
    const QString text =
        "Cancelled: 1 file renamed, 2 not renamed.\r\rErrors occurred:\r\r" + problems[0] + "\r\n";
    // -1 says that no renamed count is known, so the counts line ends after the failed lines.
    const auto box = MakeProblemsBox(text, problems, -1, nullptr);
    QCOMPARE(box->findChild<QLabel*>("laMessage")->text(),
             QString("Cancelled: 1 file renamed, 2 not renamed.\n\nErrors occurred:"));
    // The \r\r breaks of the text become \n\n in the message, while the problem line appears in
    // the list without its line end.
    QCOMPARE(box->findChild<QPlainTextEdit*>("memProblems")->toPlainText(), problems[0]);
    QCOMPARE(box->findChild<QLabel*>("laCounts")->text(), QString("Lines that failed: 1."));
}

// The theme names the standard Discard button after its own use ("Close
// without Saving" under Adwaita): the question has a button of its own.
void TestRenameQuestion::discardButtonReadsDiscard() {
    const auto box = MakeDiscardQuestion("Discard the edited names?", nullptr);
    // The button is found by its object name below, since it is not one of the box's standard
    // buttons.
    QVERIFY(!(box->standardButtons() & QMessageBox::Discard));
    auto* discard = box->findChild<QPushButton*>("btnDiscard");
    QVERIFY(discard);
    QCOMPARE(discard->text(), QString("Discard"));
    QCOMPARE(box->buttonRole(discard), QMessageBox::DestructiveRole);
    // Both Enter and Escape lead to Cancel, so the edited names are lost only by choosing Discard
    // itself.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
}

QTEST_MAIN(TestRenameQuestion)
#include "tst_renamequestion.moc"
