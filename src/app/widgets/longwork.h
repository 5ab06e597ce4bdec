// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

class QAbstractEventDispatcher;
class QThread;
class QWidget;
class TLongWorkGuard;

// The work's side of a long work: what it may call from its own thread.
class TLongWorkTask {
public:
    // Files done of the total; false once Cancel was pressed (stop after the
    // current file).
    bool Report(qsizetype done, qsizetype total);
    bool cancelled() const { return FCancel->load(); }

    // Asks the user on the window's thread while the work waits, and returns
    // the answer; an exception the question raises is raised here again.
    template <class F> auto Ask(F&& question) -> decltype(question()) {
        std::optional<decltype(question())> answer;
        AskOnWindowThread([&] { answer.emplace(std::forward<F>(question)()); });
        return std::move(*answer);
    }

private:
    friend class TLongWork;
    TLongWorkTask() = default;
    void AskOnWindowThread(const std::function<void()>& question);
    // On the window's thread: asks the question the work waits with, if any.
    void AnswerWaitingQuestion();

    // Set while the work runs: the window's thread and how to wake it.
    QAbstractEventDispatcher* FWindowEvents = nullptr;
    const QThread* FWindowThread = nullptr;
    std::atomic<bool> FFinished{false};
    // The question the work waits with and its outcome, under FMutex.
    std::mutex FMutex;
    std::condition_variable FAnswered;
    const std::function<void()>* FQuestion = nullptr;
    bool FAnswerGiven = false;
    std::exception_ptr FQuestionFailure;
    std::atomic<bool> FAsking{false}; // also read by the dialog's ticks

    std::atomic<qsizetype> FDone{0}; // as reported
    std::atomic<qsizetype> FTotal{0};
    std::atomic<bool> FOwnCancel{false};
    // Where the counts and the cancel request are kept: here, or in the
    // work's own structure (see TLongWork::Follow).
    const std::atomic<qsizetype>* FDoneCount = &FDone;
    std::atomic<bool>* FCancel = &FOwnCancel;
};

// Runs one long work of a window (a rename, an undo, filling a template,
// reading a file) on a thread of its own, while the window's thread keeps the
// window painted. The work's progress shows in a dialog with Cancel once it
// has run for `showAfterMs` (not counting the time a question waits for its
// answer); without a label no dialog shows. Meanwhile the window takes no
// input: its keys, clicks, drops and closing are dropped, and
// IsRunning(window) tells handlers to drop what still arrives (a delayed click,
// a timer). Run waits for the work and returns its result; an exception the
// work raises is raised again from Run, on the window's thread.
class TLongWork {
public:
    TLongWork(QWidget& window, const QString& label, int showAfterMs = 500);
    ~TLongWork();
    TLongWork(const TLongWork&) = delete;
    TLongWork& operator=(const TLongWork&) = delete;

    // Whether a long work runs on the window now.
    static bool IsRunning(const QWidget& window);

    // The handle the work reports through and asks through.
    TLongWorkTask& task() { return *FTask; }

    // For work that counts in a structure of its own (several reading
    // threads): the dialog shows `done` of `total`, and Cancel sets `cancel`.
    // Both must outlive Run. Called before Run.
    void Follow(const std::atomic<qsizetype>& done, qsizetype total, std::atomic<bool>& cancel);

    // Runs work() on its own thread and waits for it. Once per object.
    template <class F> auto Run(F&& work) -> decltype(work()) {
        using TResult = decltype(work());
        if constexpr (std::is_void_v<TResult>) {
            RunOnWorkThread(std::forward<F>(work));
        } else {
            std::optional<TResult> result;
            RunOnWorkThread([&] { result.emplace(std::forward<F>(work)()); });
            return std::move(*result);
        }
    }

private:
    void RunOnWorkThread(const std::function<void()>& work);
    void Tick(); // on the window's thread, while the work runs

    QWidget& FWindow;
    QString FLabel;
    int FShowAfterMs;
    qsizetype FFollowedTotal = -1; // with Follow
    std::unique_ptr<TLongWorkGuard> FGuard;
    std::unique_ptr<TLongWorkTask> FTask;
    bool FRan = false;
};
