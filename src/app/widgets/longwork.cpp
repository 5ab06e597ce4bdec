// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/longwork.h"

#include "app/widgets/busycursor.h"
#include "app/widgets/progressdialog.h"
#include "app/widgets/windowevents.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <thread>

// Keeps the user's input away from the window while its work runs. The
// progress dialog and any question are windows of their own and take their
// input as usual.
class TLongWorkGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken, so that no shortcut fires; the key then comes as a key
            // press and is dropped.
            event->accept();
            return true;
        case QEvent::Close:
            // A close event not refused would close the window all the same.
            event->ignore();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

namespace {

// The windows whose work runs now; touched on the window's thread only.
QList<const QWidget*>& RunningWindows() {
    static QList<const QWidget*> windows;
    return windows;
}

// The dialog's counts follow the work at this rate.
constexpr int kTickMs = 40;

} // namespace

bool TLongWorkTask::Report(qsizetype done, qsizetype total) {
    FTotal.store(total, std::memory_order_relaxed);
    FDone.store(done, std::memory_order_relaxed);
    return !cancelled();
}

void TLongWorkTask::AskOnWindowThread(const std::function<void()>& question) {
    if (!FWindowThread || QThread::currentThread() == FWindowThread) {
        question();
        return;
    }
    // Handed over under the lock and waited for; the window's thread is woken
    // to ask it. No Qt call crosses the threads but the wake-up.
    std::unique_lock lock(FMutex);
    FQuestion = &question;
    FAnswerGiven = false;
    FAsking = true;
    FWindowEvents->wakeUp();
    FAnswered.wait(lock, [this] { return FAnswerGiven; });
    FQuestion = nullptr;
    FAsking = false;
    const std::exception_ptr failure = std::exchange(FQuestionFailure, nullptr);
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

void TLongWorkTask::AnswerWaitingQuestion() {
    std::unique_lock lock(FMutex);
    if (!FQuestion || FAnswerGiven)
        return;
    const std::function<void()>& question = *FQuestion; // the work waits until answered
    lock.unlock();
    std::exception_ptr failure;
    try {
        question();
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    FQuestionFailure = failure;
    FAnswerGiven = true;
    lock.unlock();
    FAnswered.notify_one();
}

TLongWork::TLongWork(QWidget& window, const QString& label, int showAfterMs)
    : FWindow(window), FLabel(label), FShowAfterMs(showAfterMs),
      FGuard(std::make_unique<TLongWorkGuard>()), FTask(new TLongWorkTask) {}

TLongWork::~TLongWork() = default;

bool TLongWork::IsRunning(const QWidget& window) {
    return RunningWindows().contains(&window);
}

void TLongWork::Follow(const std::atomic<qsizetype>& done, qsizetype total,
                       std::atomic<bool>& cancel) {
    FTask->FDoneCount = &done;
    FTask->FCancel = &cancel;
    FFollowedTotal = total;
}

void TLongWork::RunOnWorkThread(const std::function<void()>& work) {
    Q_ASSERT(!FRan && !IsRunning(FWindow));
    FRan = true;
    const TBusyCursor busy;
    RunningWindows().append(&FWindow);
    TWindowEvents::Of(FWindow).Add(*FGuard);
    const auto stopGuarding = qScopeGuard([this] {
        TWindowEvents::Of(FWindow).Remove(*FGuard);
        RunningWindows().removeOne(&FWindow);
    });

    TLongWorkTask& task = *FTask;
    task.FWindowThread = QThread::currentThread();
    task.FWindowEvents = QAbstractEventDispatcher::instance();
    std::exception_ptr failure;
    std::unique_ptr<TProgressDialog> progress;
    QElapsedTimer sinceStart;
    QTimer ticker;
    ticker.setInterval(kTickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (task.FAsking || task.FFinished) {
            sinceStart.restart(); // the time a question waits is not the work's
            return;
        }
        if (!progress) {
            if (FLabel.isEmpty() || sinceStart.elapsed() < FShowAfterMs)
                return;
            progress = std::make_unique<TProgressDialog>(&FWindow, FLabel, 0);
            QObject::connect(&progress->dialog(), &QProgressDialog::canceled,
                             [cancel = task.FCancel] { *cancel = true; });
        }
        const qsizetype total = FFollowedTotal >= 0 ? FFollowedTotal : task.FTotal.load();
        const qsizetype done = qMin(task.FDoneCount->load(std::memory_order_relaxed), total);
        if (!progress->Report(done, total))
            *task.FCancel = true;
    });

    sinceStart.start();
    ticker.start();
    {
        std::jthread worker([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            task.FFinished = true;
            task.FWindowEvents->wakeUp();
        });
        // The window's events go on (painting, the dialog, the ticks) until
        // the work is done; each wake-up of the work is seen here.
        for (;;) {
            task.AnswerWaitingQuestion();
            if (task.FFinished)
                break;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    } // joins the worker
    ticker.stop();
    progress.reset();
    if (failure)
        std::rethrow_exception(failure);
}
