// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/nametemplate.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

// Shared with the thread that waits for a run: how far it got, and a request
// to stop.
struct TTemplateProgress {
    std::atomic<qsizetype> done{0};
    std::atomic<bool> cancel{false};
};

struct TTemplateOutcome {
    QString text;            // the new edit list, each line followed by CR LF
    bool cancelled = false;  // then text is empty and nothing is to change
    qsizetype unchanged = 0; // lines kept because a field had no value
    QString firstUnchanged;  // the file (or, without one, the line) of the first of them
};

// The Template action: line i of the edit text becomes the template filled in
// for file i of the current names in the directory; a line without a value
// for some field keeps its text. Files are read by up to `threads` threads
// (0: as many as the machine runs at once). Never throws for a file. A cancel
// request also stops the reading of the files under way.
TTemplateOutcome FillTemplateLines(const QString& editText, const TNameTemplate& nameTemplate,
                                   const QString& directory, const QStringList& currentNames,
                                   TTemplateProgress& progress, int threads = 0);

// The template filled in for line `index` alone (the example of the page):
// nothing when a field has no value for its file. Reading the file stops soon
// after `cancel` is set. Safe to call on any thread.
std::optional<QString> FillTemplateLine(const QString& line, qsizetype index,
                                        const TNameTemplate& nameTemplate, const QString& directory,
                                        const QStringList& currentNames,
                                        const std::atomic<bool>* cancel = nullptr);

// The information message after a run that kept some lines.
QString TemplateUnchangedMessage(const TTemplateOutcome& outcome);
