// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/namecheck.h"

#include "platform/parallelruns.h"
#include "renaming/namerules.h"
#include "renaming/renamereason.h"
#include "text/casing.h"
#include "text/linewalker.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {

// Checks the new names given for a list of current names, line by line, and marks each line that
// could not be renamed, with a reason to show. SetLines and SetText check everything, while
// SetLine rechecks only the lines one change can affect. FTargetLines groups the moving lines by
// new name and FIndex finds the line holding a current name; Evaluate joins both with the
// callbacks into one kind per line. Reset supplies the current names first, and the groups must be
// complete before any line is evaluated.
QString Tr(const char* text) {
    return QCoreApplication::translate("TNameCheck", text);
}

} // namespace

void TNameCheck::Reset(const QStringList& current, bool extensionsShown, TExists exists,
                       TListed listed, bool ignoresCase) {
    // The index of the current names stays while they do (a Revert, say):
    // one list shares its data with the other only while both are unchanged.
    const bool sameNames = current.constData() == FCurrent.constData() &&
                           current.size() == FCurrent.size() && ignoresCase == FIgnoresCase;
    // Replaced only after the comparison above, which needs the old list.
    FCurrent = current;
    FIgnoresCase = ignoresCase;
    FExtensionsShown = extensionsShown;
    FExists = std::move(exists);
    FListed = std::move(listed);
    FCountsDiffer = false;
    FLineCount = 0;
    // The groups first: their keys share the lines' new names, which then go
    // in line order, as they were made.
    FTargetLines.Clear();
    FLines.clear();
    if (!sameNames)
        FIndex.Drop();
    FMarked.clear();
}

void TNameCheck::SetSwapsAllowed(bool allowed) {
    if (allowed == FSwapsAllowed)
        return;
    FSwapsAllowed = allowed;
    RecheckAll();
}

// A line that keeps its name stores no text of its own, so its target is read from the current
// names. The reference holds only until the line or the list changes.
const QString& TNameCheck::Target(qsizetype line) const {
    const TLine& entry = FLines[std::size_t(line)];
    return entry.keepsName ? FCurrent.at(line) : entry.target;
}

void TNameCheck::SetTarget(qsizetype line, QStringView text) {
    TLine& entry = FLines[std::size_t(line)];
    const QString& current = FCurrent.at(line);
    entry.keepsName = LineKeepsName(current, text, FExtensionsShown);
    entry.target =
        entry.keepsName ? QString() : NewNameOfChangedLine(current, text, FExtensionsShown);
}

// Every lookup in the groups or the index has to use this form, or names that differ only in case
// would be missed on a disk that ignores it.
QString TNameCheck::KeyOf(const QString& name) const {
    return FIgnoresCase ? CaselessForm(name) : name;
}

// Exactly these lines belong in FTargetLines: one with no name, a refused name or an unchanged
// name takes no part in clashes.
bool TNameCheck::Moves(qsizetype line) const {
    return !FLines[line].keepsName &&
           LineRuleOf(FCurrent.at(line), FLines[line].target) == TLineRule::Renames;
}

void TNameCheck::StartCurrentIndex() {
    if (!FIndex.started())
        FIndex.Start(FCurrent, FIgnoresCase);
}

void TNameCheck::Track(qsizetype line, bool add) {
    if (add)
        FTargetLines.Add(line, KeyOf(Target(line)));
    else
        FTargetLines.Remove(line);
}

// The first two lines of the group are enough: a second one proves a clash, and one of the two is
// always a line other than the one asked about. The index is passed in so that this can stay const
// and be used by several threads.
TNameCheck::TTargetFacts TNameCheck::FactsOf(const QString& target,
                                             const TNamesIndex& index) const {
    const QString key = KeyOf(target);
    TTargetFacts facts;
    facts.first = FTargetLines.First(key);
    facts.second = facts.first < 0 ? -1 : FTargetLines.Next(facts.first);
    facts.holder = index.HolderOf(key);
    return facts;
}

TNameCheck::TTargetFacts TNameCheck::FactsOf(qsizetype line) {
    // The answers found ahead exist only while CheckTargets runs; at other times the facts are
    // looked up now.
    if (!FAhead.empty() && FAhead[std::size_t(line)].factsKnown) {
        const TAhead& ahead = FAhead[std::size_t(line)];
        return {ahead.first, ahead.second, ahead.holder};
    }
    StartCurrentIndex();
    return FactsOf(Target(line), FIndex.Get());
}

void TNameCheck::Evaluate(qsizetype line) {
    TLine& entry = FLines[line];
    Kind kind = Fine;
    qsizetype other = -1;
    const TLineRule rule =
        entry.keepsName ? TLineRule::KeepsName : LineRuleOf(FCurrent.at(line), entry.target);
    if (rule == TLineRule::NoName) {
        kind = NoName;
    } else if (rule == TLineRule::KeepsName) {
        kind = Fine;
    } else if (rule == TLineRule::Refused) {
        kind = Refused;
    } else if (const Kind listed = ListedKind(line); listed != Fine) {
        kind = listed; // Rename would refuse the line: the file is not there as listed
    } else {
        const auto [first, second, holder] = FactsOf(line);
        if (second >= 0) {
            kind = SameName;
            other = first != line ? first : second;
        } else if (holder == line) {
            // Only the case of its own name changes: the line holds the name itself.
        } else if (holder >= 0) {
            // Line after line, a file renamed away later still holds the name, and
            // so does one whose own rename fails.
            if (!Moves(holder)) {
                kind = Exists;
                other = holder;
            } else if (!FSwapsAllowed && (holder > line || FLines[holder].kind != Fine)) {
                kind = Waits;
                other = holder;
            }
        } else if (TargetExists(line)) {
            // The holder is a file outside the list, so other stays -1 and reason names no line.
            kind = Exists;
        }
    }
    entry.kind = kind;
    entry.other = other;
    // FMarked must follow each change of kind, as nextMarked and previousMarked look only there.
    if (kind == Fine)
        FMarked.erase(line);
    else
        FMarked.insert(line);
}

void TNameCheck::SetLines(const QStringList& lines) {
    if (!BeginLines(lines.size()))
        return;
    for (qsizetype i = 0; i < lines.size(); ++i)
        SetTarget(i, lines[i]);
    CheckTargets();
}

void TNameCheck::SetText(QStringView text) {
    // The text is walked twice: the first pass only counts, so that FLines has its full size
    // before SetTarget writes into it by index.
    if (!BeginLines(ForEachLine(text, [](QStringView, qsizetype) {})))
        return;
    ForEachLine(text, [this](QStringView line, qsizetype i) { SetTarget(i, line); });
    CheckTargets();
}

bool TNameCheck::BeginLines(qsizetype count) {
    FLineCount = count;
    FMarked.clear();
    FTargetLines.Clear();
    FLines.clear();
    // With differing counts no line can be paired with a file, so FLines stays empty, kind answers
    // Fine and reason reports the counts for whichever line is asked.
    FCountsDiffer = count != FCurrent.size();
    if (FCountsDiffer)
        return false;
    FLines.resize(std::size_t(count));
    return true;
}

void TNameCheck::CheckTargets() {
    const qsizetype count = qsizetype(FLines.size());
    std::vector<qsizetype> moving;
    for (qsizetype i = 0; i < count; ++i)
        if (Moves(i))
            moving.push_back(i);
    // Started here even when nothing moves yet: the first keystroke that gives
    // a line a new name would otherwise build it.
    StartCurrentIndex();
    if (!moving.empty())
        FTargetLines.Reserve(count, qsizetype(moving.size()));
    // All groups are filled before the first line is evaluated; otherwise an early line would miss
    // a later one that gives the same name.
    for (qsizetype i : moving)
        Track(i, true);
    AskAhead(moving);
    // Runs upwards because a line's result can depend on the kind of a holder above it.
    for (qsizetype i = 0; i < count; ++i) {
        if (!FLines[i].keepsName)
            Evaluate(i);
    }
    // Must be emptied, not just left behind: a later SetLine would otherwise take these answers
    // for current ones.
    std::vector<TAhead>().swap(FAhead);
}

TNameCheck::Kind TNameCheck::ListedKind(qsizetype line) {
    if (!FAhead.empty() && FAhead[std::size_t(line)].listedAsked)
        return FAhead[std::size_t(line)].listed;
    return FListed ? FListed(line) : Fine;
}

bool TNameCheck::TargetExists(qsizetype line) {
    if (!FAhead.empty() && FAhead[std::size_t(line)].existsAsked)
        return FAhead[std::size_t(line)].exists;
    return FExists && FExists(Target(line));
}

void TNameCheck::AskAhead(const std::vector<qsizetype>& moving) {
    // Below this many changed lines the threads cost more than they save.
    constexpr std::size_t kLinesAhead = 4096;
    constexpr std::size_t kLinesPerThread = 2048;
    constexpr std::size_t kMostThreads = 14;
    // TAhead keeps line numbers as qint32, so a longer list is checked without it, one line at a
    // time.
    if (moving.size() < kLinesAhead ||
        FLines.size() > std::size_t(std::numeric_limits<qint32>::max()))
        return;
    // Nothing the threads read changes until the check is done: the groups
    // are complete, the index is built.
    StartCurrentIndex();
    const TNamesIndex& index = FIndex.Get();
    FAhead.assign(FLines.size(), TAhead{});
    // Each line occurs once in moving, so no two threads write the same entry. FListed and FExists
    // are called from these threads and must allow calls at the same time.
    platform::ForEachRun(moving.size(), kLinesPerThread, kMostThreads,
                         [&](std::size_t begin, std::size_t end) {
                             for (std::size_t m = begin; m < end; ++m)
                                 FindAhead(moving[m], index);
                         });
}

void TNameCheck::FindAhead(qsizetype line, const TNamesIndex& index) {
    TAhead& ahead = FAhead[std::size_t(line)];
    // Uses the overload that takes the index; the other one reads FAhead and may start the index,
    // which must not happen in a thread.
    const TTargetFacts facts = FactsOf(Target(line), index);
    ahead.first = qint32(facts.first);
    ahead.second = qint32(facts.second);
    ahead.holder = qint32(facts.holder);
    ahead.factsKnown = true;
    if (FListed) {
        ahead.listed = FListed(line);
        ahead.listedAsked = true;
    }
    // The new name is looked for on the disk only when no other line gives it
    // and no listed file holds it (see Evaluate).
    if (FExists && facts.second < 0 && facts.holder < 0) {
        ahead.exists = FExists(Target(line));
        ahead.existsAsked = true;
    }
}

void TNameCheck::SetLine(qsizetype line, const QString& text) {
    if (FCountsDiffer || line < 0 || line >= qsizetype(FLines.size()))
        return;
    // A copy, since SetTarget is about to overwrite the text Target refers to.
    const QString oldTarget = Target(line);
    // Taken out while the line still has its old target, because Moves judges by what is stored
    // now.
    if (Moves(line))
        Track(line, false);
    SetTarget(line, text);
    const bool moves = Moves(line);
    if (moves)
        Track(line, true);
    std::vector<qsizetype> work{line};
    for (const QString& name : {oldTarget, Target(line), FCurrent.at(line)})
        for (qsizetype at = FTargetLines.First(KeyOf(name)); at >= 0; at = FTargetLines.Next(at))
            work.push_back(at);
    Recheck(std::move(work));
}

void TNameCheck::Recheck(std::vector<qsizetype> work) {
    // Line after line, a line waits only for lines above it, so this ends.
    std::set<qsizetype> pending(work.begin(), work.end());
    while (!pending.empty()) {
        // The lowest line goes first, so the holders above a line are settled before it is judged.
        const qsizetype line = *pending.begin();
        pending.erase(pending.begin());
        const Kind before = FLines[line].kind;
        Evaluate(line);
        // Evaluate asks only whether a holder above is Fine, so a change from one problem to
        // another affects no other line. With swaps allowed that question is not asked at all.
        if (FSwapsAllowed || (before == Fine) == (FLines[line].kind == Fine))
            continue;
        for (qsizetype at = FTargetLines.First(KeyOf(FCurrent.at(line))); at >= 0;
             at = FTargetLines.Next(at))
            if (at > line)
                pending.insert(at);
    }
}

void TNameCheck::RecheckAll() {
    if (FCountsDiffer)
        return;
    // Only moving lines can wait for another, so the rest keep their kind. The order is upwards
    // for the same reason as in CheckTargets.
    for (qsizetype i = 0; i < qsizetype(FLines.size()); ++i)
        if (Moves(i))
            Evaluate(i);
}

TNameCheck::Kind TNameCheck::kind(qsizetype line) const {
    if (FCountsDiffer || line < 0 || line >= qsizetype(FLines.size()))
        return Fine;
    return FLines[line].kind;
}

QString TNameCheck::reason(qsizetype line) const {
    if (FCountsDiffer)
        return LineCountReason(FLineCount, FCurrent.size());
    const Kind marked = kind(line);
    if (marked == Fine)
        return {};
    const TLine& entry = FLines[line];
    // Lines count from 0 inside and from 1 for the user. When other is -1 this number is not used.
    const QString other = QString::number(entry.other + 1);
    switch (marked) {
    case NoName:
        return Tr(QT_TRANSLATE_NOOP("TNameCheck", "no new name given"));
    case Refused:
        return reason::Refusal(Target(line));
    case SameName:
        // Both lines are in one group, so their keys are equal; texts that still differ can differ
        // only in letter case.
        if (Target(entry.other) != Target(line))
            return Tr(QT_TRANSLATE_NOOP("TNameCheck",
                                        "line %1 gives the same name in other letter case, "
                                        "which this disk does not tell apart"))
                .arg(other);
        return Tr(QT_TRANSLATE_NOOP("TNameCheck", "line %1 gives the same name")).arg(other);
    case Exists:
        if (entry.other < 0)
            return reason::Exists();
        // The holder was found by key, so its name may be written in another case than the new
        // one, and the message says which applies.
        return (FCurrent.at(entry.other) != Target(line) ? reason::ExistsInOtherCase()
                                                         : reason::Exists()) +
               Tr(QT_TRANSLATE_NOOP("TNameCheck", " (the file of line %1)")).arg(other);
    case Waits:
        return Tr(QT_TRANSLATE_NOOP(
                      "TNameCheck",
                      "the file of line %1 still has that name when this line is renamed "
                      "(allow swaps and shifts to rename both)"))
            .arg(other);
    case Gone:
        return reason::Gone();
    case Replaced:
        return reason::Replaced();
    case Fine:
        break;
    }
    return {};
}

qsizetype TNameCheck::nextMarked(qsizetype line) const {
    if (FMarked.empty() || FCountsDiffer)
        return -1;
    const auto after = FMarked.upper_bound(line);
    return after != FMarked.end() ? *after : *FMarked.begin();
}

qsizetype TNameCheck::previousMarked(qsizetype line) const {
    if (FMarked.empty() || FCountsDiffer)
        return -1;
    // lower_bound leaves out the line itself, so the step back lands strictly above it; from the
    // first marked line or before, it wraps to the last.
    auto before = FMarked.lower_bound(line);
    return before != FMarked.begin() ? *std::prev(before) : *FMarked.rbegin();
}
