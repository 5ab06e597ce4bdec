// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/dialogrecorder.h"

// Plays the user's part for code that asks through TDialogs. A question is first appended to
// `calls`, then takes the oldest value from the queue of its own kind, so answers of one kind must
// be queued in the order they will be asked. An empty queue raises `unanswered` and gives the
// refusing value: nullopt, false or Cancel. ClipboardText has no queue and returns the same
// `clipboard` text until a test changes it.
std::optional<QString> TDialogRecorder::ChooseDirectory(const QString& caption,
                                                        const QString& start) {
    calls.append({DirectoryChooser, caption, start});
    if (directoryAnswers.isEmpty()) {
        ++unanswered;
        return std::nullopt;
    }
    // A queued nullopt is a planned cancel: the caller sees the same as above, but `unanswered`
    // stays put.
    return directoryAnswers.dequeue();
}

std::optional<QString> TDialogRecorder::ChooseOpenFile() {
    calls.append({OpenFileChooser, {}, {}});
    if (openFileAnswers.isEmpty()) {
        ++unanswered;
        return std::nullopt;
    }
    return openFileAnswers.dequeue();
}

QString TDialogRecorder::ClipboardText() {
    calls.append({Clipboard, {}, {}});
    return clipboard;
}

QStringList TDialogRecorder::texts(Kind kind) const {
    QStringList result;
    for (const Call& call : calls)
        if (call.kind == kind)
            result.append(call.text);
    return result;
}

bool TDialogRecorder::AskDiscard(const QString& text) {
    calls.append({DiscardQuestion, text, {}});
    if (discardAnswers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return discardAnswers.dequeue();
}

TDialogs::TProblemsAnswer TDialogRecorder::AskRenameWithProblems(const QString& text,
                                                                 bool offerPlan) {
    // The -1 only fills `renamed`, which stands before `planOffered` in Call.
    calls.append({ProblemsQuestion, text, {}, {}, -1, offerPlan});
    if (problemsAnswers.isEmpty()) {
        ++unanswered;
        return TProblemsAnswer::Cancel;
    }
    return problemsAnswers.dequeue();
}

bool TDialogRecorder::AskUndoNow(const QString& text) {
    calls.append({UndoQuestion, text, {}});
    if (undoAnswers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return undoAnswers.dequeue();
}

bool TDialogRecorder::AskRenameAnyway(const QString& text) {
    calls.append({RenameAnywayQuestion, text, {}});
    // Runs before the queue is looked at, so the hook may still queue this question's answer.
    if (whileAsked)
        whileAsked();
    if (renameAnywayAnswers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return renameAnywayAnswers.dequeue();
}
