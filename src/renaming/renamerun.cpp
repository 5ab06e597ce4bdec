#include "renaming/renamerun.h"

#include "platform/filerename.h"
#include "renaming/renamejournal.h"

int RenameEntry(const QString& oldPath, const QString& newPath, QString* strandedName)
{
    std::string stranded;
    const int error = platform::RenameNoReplace(oldPath.toStdString(), newPath.toStdString(), &stranded);
    if (!stranded.empty() && strandedName) {
        const QString path = QString::fromStdString(stranded);
        *strandedName = path.mid(path.lastIndexOf(u'/') + 1);
    }
    return error;
}

TRunResult RunSteps(const QString& directory, const std::vector<TMove>& moves,
                    const std::vector<TRenameStep>& steps, TJournalWriter* journal,
                    const TRenameProgress& progress)
{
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
        QString stranded;
        const int error = RenameEntry(directory + step.from, directory + step.to, &stranded);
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
        if (step.cycle != -1) {
            // Take the cycle back, last step first: each name it frees is the one
            // the step before needs.
            cycleBroken = true;
            for (auto it = cycleDone.rbegin(); it != cycleDone.rend(); ++it) {
                const TRenameStep& done = steps[*it];
                if (RenameEntry(directory + done.to, directory + done.from) == 0) {
                    result.positions[done.move] = done.from;
                    if (journal)
                        journal->StepTakenBack(*it);
                }
                TMoveOutcome& undone = result.outcomes[done.move];
                if (undone.kind != TMoveOutcome::Failed)
                    undone.kind = TMoveOutcome::CycleUndone;
            }
            cycleDone.clear();
        }
        if (lastStep[step.move] == s)
            finish();
    }
    if (journal)
        journal->Flush();
    return result;
}
