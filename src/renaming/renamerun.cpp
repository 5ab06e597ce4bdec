// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamerun.h"

#include "platform/filerename.h"
#include "renaming/renamejournal.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// The name as the system takes it, in a buffer kept from step to step: a run
// of many files makes no string per name. Equal to name.toStdString().
void ToNative(const QString& name, std::string& native) {
    native.clear();
    const QChar* const begin = name.constData();
    const QChar* const end = begin + name.size();
    if (std::any_of(begin, end, [](QChar c) { return c.unicode() >= 0x80; })) {
        native = name.toStdString();
        return;
    }
    native.resize(std::size_t(name.size()));
    std::transform(begin, end, native.begin(), [](QChar c) { return char(c.unicode()); });
}

int RenameEntry(platform::RenameFolder& folder, const std::string& from, const std::string& to,
                QString* strandedName = nullptr) {
    std::string stranded;
    const int error = folder.Rename(from, to, &stranded);
    if (!stranded.empty() && strandedName)
        *strandedName = QString::fromStdString(stranded);
    return error;
}

int RenameEntry(platform::RenameFolder& folder, const QString& from, const QString& to) {
    return RenameEntry(folder, from.toStdString(), to.toStdString());
}

} // namespace

QString CaseTemporary(const QString& temporaryPrefix, qsizetype move, const QString& from) {
    const qsizetype dot = from.lastIndexOf(u'.');
    return temporaryPrefix + QStringLiteral("case-") + QString::number(move) +
           (dot > 0 ? from.mid(dot) : QString());
}

TRunResult RunSteps(platform::RenameFolder& folder, const std::vector<TMove>& moves,
                    const std::vector<TRenameStep>& steps,
                    const std::vector<platform::FileIdentity>& identities, TJournalWriter* journal,
                    const TRenameProgress& progress) {
    TRunResult result;
    result.outcomes.resize(moves.size());
    result.positions.reserve(moves.size());
    for (const TMove& move : moves)
        result.positions.push_back(move.from);

    // A move is finished at its last step.
    std::vector<qsizetype> lastStep(moves.size(), -1);
    for (qsizetype s = 0; s < qsizetype(steps.size()); ++s)
        lastStep[steps[s].move] = s;

    const qsizetype total = qsizetype(moves.size());
    qsizetype finished = 0;
    bool stopAsked = false;
    int openCycle = -1;
    bool cycleBroken = false;
    std::vector<qsizetype> cycleDone; // steps of the open cycle done so far
    std::string from, to;             // the step's names as the system takes them
    // Takes the open cycle back, last step first: each name it frees is the
    // one the step before needs.
    auto TakeBackCycle = [&] {
        cycleBroken = true;
        for (auto it = cycleDone.rbegin(); it != cycleDone.rend(); ++it) {
            const TRenameStep& done = steps[*it];
            if (RenameEntry(folder, done.to, done.from) == 0) {
                result.positions[done.move] = done.from;
                if (journal)
                    journal->StepTakenBack(*it);
            }
            TMoveOutcome& undone = result.outcomes[done.move];
            if (undone.kind != TMoveOutcome::Failed && undone.kind != TMoveOutcome::Replaced)
                undone.kind = TMoveOutcome::CycleUndone;
        }
        cycleDone.clear();
    };
    auto finish = [&] {
        ++finished;
        if (progress && !progress(finished, total))
            stopAsked = true;
    };

    for (qsizetype s = 0; s < qsizetype(steps.size()); ++s) {
        const TRenameStep& step = steps[s];
        if (step.cycle != openCycle || step.cycle == -1) {
            if (stopAsked) {
                result.cancelled = true;
                break;
            }
            openCycle = step.cycle;
            cycleBroken = false;
            cycleDone.clear();
        }
        TMoveOutcome& outcome = result.outcomes[step.move];
        if (cycleBroken) {
            if (outcome.kind == TMoveOutcome::NotRun)
                outcome.kind = TMoveOutcome::CycleUndone;
            if (lastStep[step.move] == s)
                finish();
            continue;
        }
        // The name must still be the listed file: one that is gone or was
        // replaced is never acted on in its place.
        const bool firstStep = step.from == moves[step.move].from &&
                               result.positions[step.move] == moves[step.move].from;
        ToNative(step.from, from);
        ToNative(step.to, to);
        if (firstStep && !identities.empty() && platform::Known(identities[step.move])) {
            platform::FileIdentity now;
            const bool found = folder.IdentityOf(from, now);
            if (!found || !platform::SameFile(identities[step.move], now)) {
                outcome = found ? TMoveOutcome{TMoveOutcome::Replaced, 0}
                                : TMoveOutcome{TMoveOutcome::Failed, ENOENT};
                if (step.cycle != -1)
                    TakeBackCycle();
                if (lastStep[step.move] == s)
                    finish();
                continue;
            }
        }
        QString stranded;
        const int error = RenameEntry(folder, from, to, &stranded);
        // A case-only rename that could not put the file back: it sits under a
        // temporary name now, and the current names follow it.
        if (!stranded.isEmpty())
            result.positions[step.move] = stranded;
        if (error == 0) {
            result.positions[step.move] = step.to;
            if (journal)
                journal->StepDone(s);
            if (step.cycle != -1)
                cycleDone.push_back(s);
            if (lastStep[step.move] == s) {
                outcome.kind = TMoveOutcome::Done;
                finish();
            }
            continue;
        }
        outcome = {TMoveOutcome::Failed, error};
        if (step.cycle != -1)
            TakeBackCycle();
        if (lastStep[step.move] == s)
            finish();
    }
    if (journal)
        journal->Flush();
    return result;
}
