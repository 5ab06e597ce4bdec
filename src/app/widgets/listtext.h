// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a list box exactly as typed: lines joined with "\n". Unlike
// toPlainText() it keeps non-breaking spaces, which are ordinary characters of
// a file name.
QString ListText(const QPlainTextEdit& list);

// The first line of a list box by the list's line rules (empty for an empty box).
QString FirstListLine(const QPlainTextEdit& list);
