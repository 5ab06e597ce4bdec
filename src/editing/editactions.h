// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/numbering.h"

#include <QString>

// The batch edits of the edit list. Each takes the list's whole text and gives
// the new text: its lines (split at CR, LF or CR LF) each followed by CR LF, so
// an empty list stays empty. Positions and counts are in characters (code
// points) and start at 1.

struct TReplaceOptions {
    QString findText; // empty: nothing matches
    QString replaceWith;
    bool deleteText = false; // "Delete text": replace by nothing
    bool ignoreCase = true;
    bool regularExpression = false; // the find text is a pattern, applied line by line
};

enum class TInsertPosition { AtStart, AtEnd, AtChar };

struct TInsertOptions {
    QString text;
    TInsertPosition position = TInsertPosition::AtStart;
    int atChar = 1; // in front of this character; appended when the line is shorter
};

enum class TDeleteMode { FromStart, FromEnd, FromChar };

struct TDeleteOptions {
    int count = 1;
    TDeleteMode mode = TDeleteMode::FromStart;
    int fromChar = 1; // a line shorter than this is left alone
};

enum class TCapitalizeMode { Upper, Lower, FirstOfLine, FirstOfWord };

// Every occurrence of the find text, left to right, without overlaps; the
// inserted text is never searched again.
QString ReplaceInText(const QString& text, const TReplaceOptions& options);
QString InsertInLines(const QString& text, const TInsertOptions& options);
QString DeleteFromLines(const QString& text, const TDeleteOptions& options);
QString CapitalizeText(const QString& text, TCapitalizeMode mode);
// Each line numbered with its index counting from 0.
QString NumberLines(const QString& text, const TNumberingOptions& options);

// Lower-cases the text and raises the first letter of each word to its title
// case (simple mapping). A word starts at a letter or digit after anything
// that is not a letter, digit, combining mark or apostrophe (' or ’); so
// "3d-model x2y" gives "3D-Model X2y" and "naïve" gives "Naïve".
QString CapitalizeWords(const QString& text);

// The actions, one page each on the actions page control (tied to the pages
// in app/window/formmap.cpp). The numbers are what the settings file keeps for
// the page shown (TabIndex): a new action takes the next one, none changes.
// Template reads the files and runs on its own: see templateaction.h.
enum class TEditAction {
    Replace = 0,
    Insert = 1,
    Delete = 2,
    Capitalize = 3,
    Numbering = 4,
    Template = 5
};

struct TEditActionOptions {
    TEditAction action = TEditAction::Replace;
    TReplaceOptions replace;
    TInsertOptions insert;
    TDeleteOptions remove;
    TCapitalizeMode capitalize = TCapitalizeMode::Upper;
    TNumberingOptions numbering;
};

// Runs the chosen action; an unknown one leaves the lines as they are.
QString PerformEditAction(const QString& text, const TEditActionOptions& options);
