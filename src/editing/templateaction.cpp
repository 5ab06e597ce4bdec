// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/templateaction.h"

#include "text/textlines.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <optional>
#include <thread>
#include <vector>

// Fills the template for a whole edit list, or for one line, pairing each line with the file name
// at the same index. In the list version, workers take line indexes from a shared counter, read
// metadata where the template needs it and store each result in that line's own slot. After the
// workers are joined, the slots are put together in line order, and lines without a value keep
// their text and are counted for the message.
TTemplateOutcome FillTemplateLines(const QString& editText, const TNameTemplate& nameTemplate,
                                   const QString& directory, const QStringList& currentNames,
                                   TTemplateProgress& progress, int threads) {
    const QStringList lines = SplitTextLines(editText);
    const qsizetype count = lines.size();
    const TMetadataKinds kinds = nameTemplate.neededMetadata();
    const QDir folder(directory);
    // Sized before any worker starts and never resized, so workers can write different elements
    // without a lock.
    std::vector<std::optional<QString>> filled(static_cast<size_t>(count));

    std::atomic<qsizetype> next{0};
    auto work = [&] {
        for (;;) {
            if (progress.cancel.load(std::memory_order_relaxed))
                return;
            // Each index is handed out once, whichever worker asks. Relaxed order is enough, as
            // the results are read only after the join.
            const qsizetype i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count)
                return;
            const QString fileName = i < currentNames.size() ? currentNames[i] : QString();
            TFileMetadata metadata;
            if (kinds && !fileName.isEmpty())
                metadata = ReadFileMetadata(folder.filePath(fileName), kinds, &progress.cancel);
            filled[static_cast<size_t>(i)] = nameTemplate.Fill(lines[i], fileName, i, metadata);
            progress.done.fetch_add(1, std::memory_order_relaxed);
        }
    };

    // Reading files waits on the disk: several readers keep it busy. Filling
    // alone is quick and stays on this thread.
    if (threads <= 0)
        threads = qBound(1, QThread::idealThreadCount(), 8);
    // This also overrides a thread count given by the caller.
    if (!kinds || count < 16)
        threads = 1;
    std::vector<std::jthread> helpers;
    // Counts from 1 because the calling thread works too: 4 threads means 3 helpers.
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    // Must come before the slots are read below. If work() throws here, the jthread destructors
    // join as well, before the locals the lambda refers to are destroyed.
    helpers.clear(); // joins

    TTemplateOutcome outcome;
    // A cancel that arrives after the last line was filled still discards the results.
    if (progress.cancel.load()) {
        outcome.cancelled = true;
        return outcome;
    }
    QStringList result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        std::optional<QString>& line = filled[static_cast<size_t>(i)];
        if (line) {
            result.append(std::move(*line));
            continue;
        }
        // The old count is compared, so only the first unfilled line sets firstUnchanged; a line
        // beyond the names is reported by its own text.
        if (outcome.unchanged++ == 0)
            outcome.firstUnchanged = i < currentNames.size() ? currentNames[i] : lines[i];
        result.append(lines[i]);
    }
    outcome.text = JoinTextLines(result);
    return outcome;
}

std::optional<QString> FillTemplateLine(const QString& line, qsizetype index,
                                        const TNameTemplate& nameTemplate, const QString& directory,
                                        const QStringList& currentNames,
                                        const std::atomic<bool>* cancel) {
    // An index outside the names, negative included, gives an empty file name, and then no
    // metadata is read.
    const QString fileName =
        index >= 0 && index < currentNames.size() ? currentNames[index] : QString();
    TFileMetadata metadata;
    if (nameTemplate.neededMetadata() && !fileName.isEmpty())
        metadata = ReadFileMetadata(QDir(directory).filePath(fileName),
                                    nameTemplate.neededMetadata(), cancel);
    return nameTemplate.Fill(line, fileName, index, metadata);
}

QString TemplateUnchangedMessage(const TTemplateOutcome& outcome) {
    if (outcome.unchanged == 1)
        return QCoreApplication::translate(
                   "TNameTemplate",
                   "1 line kept its text: a field of the template has no value for \"%1\".")
            .arg(outcome.firstUnchanged);
    return QCoreApplication::translate("TNameTemplate",
                                       "%1 lines kept their text: a field of the template has no "
                                       "value for them. The first is \"%2\".")
        .arg(outcome.unchanged)
        .arg(outcome.firstUnchanged);
}
