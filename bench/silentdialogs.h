// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/dialogs.h"

#include <QStringList>
#include <optional>

// A dialog seam that answers nothing: a benchmark run must never wait on a
// box. Errors and messages are kept for the figures' sanity checks; the file
// to import is set by the figure that imports.
class TSilentDialogs : public TDialogs {
public:
    void ShowError(const QString& text) override { errors.append(text); }
    void ShowInformation(const QString& text) override { messages.append(text); }
    void ShowErrorDialog(const QString& text) override { errors.append(text); }
    void ShowRenameProblems(const QString& text, const QStringList&, qsizetype) override {
        errors.append(text);
    }
    std::optional<QString> ChooseDirectory(const QString&, const QString&) override { return {}; }
    std::optional<QString> ChooseOpenFile() override { return importFile; }
    QString ClipboardText() override { return {}; }
    bool AskDiscard(const QString&) override { return true; }
    TProblemsAnswer AskRenameWithProblems(const QString&, bool) override {
        return TProblemsAnswer::RenameOthers;
    }
    bool AskUndoNow(const QString&) override { return false; }
    QStringList errors, messages;
    std::optional<QString> importFile;
};
