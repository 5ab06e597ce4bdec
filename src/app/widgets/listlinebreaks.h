// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPlainTextEdit;

// Keeps line i of a list one line of the list's line rules: a line or
// paragraph separator, or one of the two characters the text box also breaks
// a line at, that gets into the list (typed, pasted, dropped or set as its
// text) becomes an ordinary line break at once, so the captions, the Line
// label and Rename all count the lines the box shows. The change joins the
// edit that brought the character (a typed one is typed as a break), so one
// Undo takes back both and the edits before stay undoable.
void KeepLineBreaksOrdinary(QPlainTextEdit& list);
