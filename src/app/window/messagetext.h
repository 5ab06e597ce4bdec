// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The error box's full-stop rule: a message whose last character has a higher
// code than "." (a letter, a digit, "/", ...) gains a full stop; one ending in
// ".", "!", ")" or a space, and an empty one, stay as they are.
QString WithFullStop(const QString& message);

// A page caption with a line count, as "%s (%d)": "Edit file names (12)".
QString CountCaption(const QString& title, qsizetype count);
