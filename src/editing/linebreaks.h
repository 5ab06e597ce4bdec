// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Rewrites the text in place so that each of its lines (ended by CR, LF or
// CR LF; no final empty line) is followed by CR LF. A text that already has
// that form is left untouched; otherwise the buffer grows at its end and the
// text is moved back from there, so no second copy of a large list is made.
void EndLinesWithCrLf(QString& text);

// The same for a text the caller keeps: shares it when it already has the form.
QString LinesEndedWithCrLf(const QString& text);
