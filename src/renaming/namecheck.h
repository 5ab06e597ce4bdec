// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renaming/linegroups.h"
#include "renaming/namesindex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <vector>

// Checks the edit list against the current names and the directory, line by
// line: which lines Rename would not carry out as the user means, and why.
// A full check runs after a new listing or a change of many lines; a keystroke
// checks only the lines it touches and those that depend on them. Existing
// entries are known from the current names, plus a look at the directory for
// the new name of a changed line only.
class TNameCheck {
public:
    // Whether an entry of this name (a plain name, no "/") is in the directory.
    // This and TListed may be called from several threads at once during a
    // full check of many changed lines.
    using TExists = std::function<bool(const QString& name)>;

    enum Kind : quint8 { Fine, NoName, Refused, SameName, Exists, Waits, Gone, Replaced };
    // Whether line i's current name is still the file listed on it: Fine,
    // Gone, or Replaced (another file has the name now). Asked only for lines
    // that would be renamed.
    using TListed = std::function<Kind(qsizetype line)>;

    // Starts over for these current names; every line is checked again by the
    // next SetLines. On a folder that ignores letter case, names that differ
    // only in case are one name: a line may change its own name's case, but
    // not take another listed file's name in other case.
    void Reset(const QStringList& current, bool extensionsShown, TExists exists,
               TListed listed = {}, bool ignoresCase = false);
    // Swaps and shifts run as one plan: a name held by a file that moves away
    // is then free.
    void SetSwapsAllowed(bool allowed);
    bool swapsAllowed() const { return FSwapsAllowed; }

    // Checks every line.
    void SetLines(const QStringList& lines);
    // The same for the lines of a text (the line rule of the lists), with no
    // string made for a line that keeps its name.
    void SetText(QStringView text);
    // One line changed, the line count did not.
    void SetLine(qsizetype line, const QString& text);

    // Lines differ in number from the current names: Rename refuses the whole
    // list, and no line is marked.
    bool countsDiffer() const { return FCountsDiffer; }
    qsizetype problemCount() const { return FCountsDiffer ? 1 : qsizetype(FMarked.size()); }
    qsizetype lineCount() const { return FLineCount; }
    Kind kind(qsizetype line) const;
    bool isMarked(qsizetype line) const { return kind(line) != Fine; }
    // Why the line is marked (empty when it is not); for differing counts, the
    // reason for every line.
    QString reason(qsizetype line) const;
    // The next marked line after `line` (wrapping around), or the previous
    // one; -1 when none is marked.
    qsizetype nextMarked(qsizetype line) const;
    qsizetype previousMarked(qsizetype line) const;

private:
    struct TLine {
        // The new name with its extension; empty for an empty line. A line
        // that keeps its file's name holds no copy of it: right after a
        // listing, that is every line.
        QString target;
        bool keepsName = false;
        Kind kind = Fine;
        qsizetype other = -1; // the line a reason names
    };

    // The line's new name: its own, or the current name it keeps.
    const QString& Target(qsizetype line) const;
    void SetTarget(qsizetype line, QStringView text);
    // Starts a full check of this many lines; false when the count is not the
    // current names' (nothing more to check then).
    bool BeginLines(qsizetype count);
    // The rest of a full check, once every line's target is in.
    void CheckTargets();
    // What names are compared by: the name itself, or its caseless form.
    QString KeyOf(const QString& name) const;
    bool Moves(qsizetype line) const;
    // Who else wants a changing line's new name: the first two lines of its
    // group (the line itself among them) and the line whose current name it
    // is (-1 for none).
    struct TTargetFacts {
        qsizetype first = -1, second = -1, holder = -1;
    };
    TTargetFacts FactsOf(const QString& target, const TNamesIndex& index) const;
    TTargetFacts FactsOf(qsizetype line);
    void Evaluate(qsizetype line);
    // What the disk says of a line: asked ahead for a full check, else now.
    Kind ListedKind(qsizetype line);
    bool TargetExists(qsizetype line);
    // Finds the facts and asks the disk ahead, on a few threads, about many
    // changed lines.
    void AskAhead(const std::vector<qsizetype>& moving);
    // One line's share of that; called from several threads at once.
    void FindAhead(qsizetype line, const TNamesIndex& index);
    // Starts the index of the current names, once per new set of names: the
    // full check does, so that no keystroke pays for it, and goes on without
    // it while nothing moves.
    void StartCurrentIndex();
    void Track(qsizetype line, bool add);
    // Re-evaluates lines and those whose state depends on them.
    void Recheck(std::vector<qsizetype> work);
    void RecheckAll();

    QStringList FCurrent;
    bool FExtensionsShown = false;
    bool FSwapsAllowed = false;
    bool FIgnoresCase = false;
    TExists FExists;
    TListed FListed;
    bool FCountsDiffer = false;
    qsizetype FLineCount = 0;
    std::vector<TLine> FLines;
    TPendingNamesIndex FIndex; // the current names by key
    // The facts and the disk's answers for the lines of the full check under
    // way, found ahead; empty otherwise.
    struct TAhead {
        qint32 first = -1, second = -1, holder = -1;
        bool factsKnown = false, listedAsked = false, existsAsked = false, exists = false;
        Kind listed = Fine;
    };
    std::vector<TAhead> FAhead;
    TLineGroups FTargetLines; // moving lines by the key of the new name
    std::set<qsizetype> FMarked;
};
