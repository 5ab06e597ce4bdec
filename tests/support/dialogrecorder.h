// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Stands in for the real boxes and choosers in tests: records every call and
// answers the questions from values queued in advance. A question with no
// answer queued is recorded as unanswered and answered like a cancel, so no
// test ever blocks on a modal box.
class TDialogRecorder final : public TDialogs {
public:
    enum Kind {
        ErrorBox,
        Information,
        ErrorDialog,
        DirectoryChooser,
        OpenFileChooser,
        Clipboard,
        DiscardQuestion,
        ProblemsQuestion,
        UndoQuestion,
        RenameAnywayQuestion
    };
    struct Call {
        Kind kind;
        QString text;  // the message, or the chooser's caption
        QString start; // the folder chooser's start
        // A rename's problems box: its problem lines and the renamed count;
        // the problems question: whether it offered the plan.
        QStringList problems = {};
        qsizetype renamed = -1;
        bool planOffered = false;
    };

    void ShowError(const QString& text) override { calls.append({ErrorBox, text, {}}); }
    void ShowInformation(const QString& text) override { calls.append({Information, text, {}}); }
    void ShowErrorDialog(const QString& text) override { calls.append({ErrorDialog, text, {}}); }
    // Recorded as an ErrorDialog call, with its lines and count.
    void ShowRenameProblems(const QString& text, const QStringList& problems,
                            qsizetype renamed) override {
        calls.append({ErrorDialog, text, {}, problems, renamed});
    }
    std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) override;
    std::optional<QString> ChooseOpenFile() override;
    QString ClipboardText() override;
    bool AskDiscard(const QString& text) override;
    TProblemsAnswer AskRenameWithProblems(const QString& text, bool offerPlan) override;
    bool AskUndoNow(const QString& text) override;
    bool AskRenameAnyway(const QString& text) override;

    // The texts of the recorded calls of one kind, in order.
    QStringList texts(Kind kind) const;
    void clear() { calls.clear(); }

    QList<Call> calls;
    QQueue<std::optional<QString>> directoryAnswers;
    QQueue<std::optional<QString>> openFileAnswers;
    QQueue<bool> discardAnswers; // true: Discard, false: Cancel
    QQueue<TProblemsAnswer> problemsAnswers;
    QQueue<bool> undoAnswers;         // true: Undo, false: Not now
    QQueue<bool> renameAnywayAnswers; // true: Rename, false: Cancel
    // Run inside the rename-anyway question before it answers: what a test
    // does while the question is up.
    std::function<void()> whileAsked;
    QString clipboard;
    int unanswered = 0;
};
