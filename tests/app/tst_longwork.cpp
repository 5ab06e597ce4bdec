// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/longwork.h"
#include "app/window/errorguard.h"
#include "support/dialogrecorder.h"
#include "text/namorexerror.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

// The runner of long work on a small window of its own: the work runs aside
// while the window stays painted and takes no input, progress and Cancel show
// for long work, questions are asked on the window's thread, errors reach the
// caller.
class TestLongWork : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after every test function and every data row, so
    // each row gets a fresh window.
    void init();
    void cleanup();
    void resultComesBackFromAnotherThread();
    void dialogShowsForLongWorkOnly_data();
    void dialogShowsForLongWorkOnly();
    void cancelStopsTheWork_data();
    void cancelStopsTheWork();
    void questionIsAskedOnTheWindowThread();
    void errorsReachTheCaller_data();
    void errorsReachTheCaller();
    void inputIsDroppedWhileWorking();

private:
    // The visible progress dialog of the window, if any.
    QProgressDialog* shownDialog() const {
        // A dialog can exist as a child of the window and still be hidden, so visibility decides;
        // null means that nothing is on screen.
        for (QProgressDialog* dialog : FWindow->findChildren<QProgressDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Runs `during` on the window's thread while a work waits for it to end.
    template <class F> void whileWorking(TLongWork& work, F during) {
        // Written on the window's thread and read by the work on another one, hence atomic.
        std::atomic<bool> over{false};
        // Queued before Run() starts, this fires only when events are processed, which happens
        // inside Run(): `during` therefore overlaps the work.
        QTimer::singleShot(0, FWindow.get(), [&] {
            // Ends the work however `during` is left, even by an exception; otherwise the loop
            // below would run up to its cap.
            const auto end = qScopeGuard([&] { over = true; });
            during();
        });
        work.Run([&] {
            // 20000 naps of at least 1 ms each: the work gives up after 20 seconds or more if
            // `over` is never set.
            for (int waited = 0; !over && waited < 20000; ++waited)
                std::this_thread::sleep_for(1ms);
        });
    }

    // Owns the widgets and the action below, which are its children; their raw pointers dangle
    // after cleanup() until init() sets them again.
    std::unique_ptr<QWidget> FWindow;
    QPushButton* FButton = nullptr;
    QLineEdit* FEdit = nullptr;
    QAction* FShortcut = nullptr;
    int FPressed = 0;
    int FShortcuts = 0;
    int FMenus = 0;
};

void TestLongWork::init() {
    FWindow = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(FWindow.get());
    FButton = new QPushButton(QStringLiteral("Press"), FWindow.get());
    FEdit = new QLineEdit(FWindow.get());
    layout->addWidget(FButton);
    layout->addWidget(FEdit);
    FShortcut = new QAction(FWindow.get());
    // A shortcut fires only for an action that belongs to a widget, so the action is also added to
    // the window.
    FShortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    FWindow->addAction(FShortcut);
    // With this policy the box emits customContextMenuRequested, which can be counted, and opens
    // no menu of its own.
    FEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // One test object serves all rows, so counts left by the previous row must be cleared.
    FPressed = FShortcuts = FMenus = 0;
    connect(FButton, &QPushButton::clicked, this, [this] { ++FPressed; });
    connect(FShortcut, &QAction::triggered, this, [this] { ++FShortcuts; });
    connect(FEdit, &QWidget::customContextMenuRequested, this, [this] { ++FMenus; });
    FWindow->show();
    FWindow->activateWindow();
    // Keys and shortcuts need an active window. If this fails, Qt Test skips the test function
    // itself.
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
}

void TestLongWork::cleanup() {
    FWindow.reset();
}

void TestLongWork::resultComesBackFromAnotherThread() {
    TLongWork work(*FWindow, QStringLiteral("Working..."));
    const QThread* windowThread = QThread::currentThread();
    const QString result = work.Run([&] {
        return QThread::currentThread() == windowThread ? QStringLiteral("window thread")
                                                        : QStringLiteral("aside");
    });
    QCOMPARE(result, QStringLiteral("aside"));
    QVERIFY(!TLongWork::IsRunning(*FWindow));
}

void TestLongWork::dialogShowsForLongWorkOnly_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("showAfterMs");
    QTest::addColumn<bool>("shown");
    // Delay 0 shows the dialog as soon as possible; 60000 ms lies far beyond the 300 ms the test
    // waits; an empty label suppresses the dialog even with delay 0.
    QTest::newRow("long work") << "Renaming files..." << 0 << true;
    QTest::newRow("short work") << "Renaming files..." << 60000 << false;
    QTest::newRow("work without a label") << "" << 0 << false;
}

void TestLongWork::dialogShowsForLongWorkOnly() {
    QFETCH(QString, label);
    QFETCH(int, showAfterMs);
    QFETCH(bool, shown);
    TLongWork work(*FWindow, label, showAfterMs);
    QVERIFY(work.task().Report(3, 10)); // before the work starts: read by the first tick
    QString seen;
    whileWorking(work, [&] {
        // A failing check in here returns from the lambda only, so the work still ends and `seen`
        // stays empty.
        if (shown) {
            QTRY_VERIFY(shownDialog());
            QTRY_COMPARE(shownDialog()->labelText(), label + "\n3 of 10 files");
            seen = shownDialog()->labelText();
        } else {
            // qWait keeps processing events, so a dialog that was due would have time to appear.
            QTest::qWait(300);
            QVERIFY(!shownDialog());
        }
    });
    QCOMPARE(!seen.isEmpty(), shown);
    QVERIFY(!shownDialog()); // gone with the work
}

void TestLongWork::cancelStopsTheWork_data() {
    QTest::addColumn<bool>("followed");
    QTest::newRow("work that reports") << false;
    QTest::newRow("work counted in its own structure") << true;
}

void TestLongWork::cancelStopsTheWork() {
    QFETCH(bool, followed);
    constexpr qsizetype total = 20000;
    // These two are declared before `work`, so they outlive the runner that refers to them after
    // Follow().
    std::atomic<qsizetype> counted{0};
    std::atomic<bool> stop{false};
    TLongWork work(*FWindow, QStringLiteral("Renaming files..."), 0);
    if (followed)
        work.Follow(counted, total, stop);
    TLongWorkTask& task = work.task();
    // Cancel is pressed once the dialog shows.
    QTimer presser;
    // Fires within Run() every 20 ms and does nothing until the dialog is visible; the only button
    // looked for in it is the first one found.
    connect(&presser, &QTimer::timeout, this, [&] {
        if (QProgressDialog* dialog = shownDialog())
            if (auto* cancel = dialog->findChild<QPushButton*>())
                QTest::mouseClick(cancel, Qt::LeftButton);
    });
    presser.start(20);
    const qsizetype reached = work.Run([&] {
        qsizetype done = 0;
        for (; done < total; ++done) {
            // Followed work watches its own flag; otherwise Report() returning false is the sign
            // to stop.
            if (followed ? stop.load() : !task.Report(done, total))
                break;
            counted = done;
            std::this_thread::sleep_for(1ms);
        }
        return done;
    });
    // An uncancelled loop returns exactly 20000, so any smaller number means it was broken off.
    QVERIFY2(reached < total, "the work ran to its end");
    QVERIFY(followed ? stop.load() : task.cancelled());
}

void TestLongWork::questionIsAskedOnTheWindowThread() {
    TLongWork work(*FWindow, QStringLiteral("Renaming files..."), 100);
    const QThread* windowThread = QThread::currentThread();
    // Starts as true so that a question that never ran fails the test.
    bool dialogWhileAsked = true;
    const QThread* workThread = nullptr;
    const int answer = work.Run([&] {
        workThread = QThread::currentThread();
        // The work waits here for the answer: 42 passes from the question through Ask() and then
        // Run() to the caller, and -1 would mean the wrong thread.
        return work.task().Ask([&] {
            // The question waits far longer than the dialog's delay: the
            // dialog does not cover it.
            QTest::qWait(400);
            dialogWhileAsked = shownDialog() != nullptr;
            return QThread::currentThread() == windowThread ? 42 : -1;
        });
    });
    QCOMPARE(answer, 42);
    QVERIFY(workThread != windowThread);
    QVERIFY(!dialogWhileAsked);
}

void TestLongWork::errorsReachTheCaller_data() {
    QTest::addColumn<bool>("inQuestion");
    QTest::addColumn<bool>("standard");
    QTest::newRow("program's error in the work") << false << false;
    QTest::newRow("standard exception in the work") << false << true;
    QTest::newRow("program's error in a question") << true << false;
}

void TestLongWork::errorsReachTheCaller() {
    QFETCH(bool, inQuestion);
    QFETCH(bool, standard);
    const auto fail = [standard] {
        if (standard)
            throw std::runtime_error("out of room");
        throw NamorexError(QStringLiteral("Could not read the file"));
    };
    TDialogRecorder dialogs;
    bool after = false;
    // Guarded() turns what escapes into an error box in the recorder; `after` stays false only if
    // Run() throws on the caller's side.
    Guarded(dialogs, [&] {
        TLongWork work(*FWindow, QStringLiteral("Renaming files..."));
        work.Run([&] {
            // fail() returns nothing, so the comma expression gives the question a bool result for
            // Ask() to hand back.
            if (inQuestion)
                work.task().Ask([&] { return fail(), true; });
            else
                fail();
        });
        after = true;
    });
    QVERIFY(!after);
    // The shown text gains a full stop: "out of room" is reported as "out of room."
    QCOMPARE(dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{standard ? "out of room." : "Could not read the file."});
    QVERIFY(!TLongWork::IsRunning(*FWindow));
    // The guard is gone with the work.
    QTest::mouseClick(FButton, Qt::LeftButton);
    QCOMPARE(FPressed, 1);
}

void TestLongWork::inputIsDroppedWhileWorking() {
    // Clicks, keys, shortcuts, context menus and closing, as the user gives them.
    bool closed = false;
    const auto giveInput = [&] {
        QTest::mouseClick(FButton, Qt::LeftButton);
        QTest::keyClicks(FEdit, QStringLiteral("abc"));
        QTest::keyClick(FEdit, Qt::Key_K, Qt::ControlModifier);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                               FEdit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(FEdit, &menu);
        // Closing comes last because it hides the window that the other input needs.
        closed = FWindow->close();
    };
    TLongWork work(*FWindow, QStringLiteral("Renaming files..."));
    bool running = false;
    whileWorking(work, [&] {
        running = TLongWork::IsRunning(*FWindow);
        giveInput();
    });
    // Proves that the input was given during the work, so the zeros below are not due to input
    // never sent.
    QVERIFY(running);
    QCOMPARE(FPressed, 0);
    QCOMPARE(FEdit->text(), QString());
    QCOMPARE(FShortcuts, 0);
    QCOMPARE(FMenus, 0);
    QVERIFY(!closed);
    QVERIFY(FWindow->isVisible());

    // Once the work is done the same input acts.
    giveInput();
    // One press and a single "abc", not two of each: nothing from the first round was kept and
    // delivered late.
    QCOMPARE(FPressed, 1);
    QCOMPARE(FEdit->text(), QStringLiteral("abc"));
    QCOMPARE(FShortcuts, 1);
    QCOMPARE(FMenus, 1);
    QVERIFY(closed);
}

QTEST_MAIN(TestLongWork)
#include "tst_longwork.moc"
