// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text with every line break of the list's line rules made the list's own
// "\n": CR LF and CR, the line and paragraph separators, and the two
// characters a text box also breaks a line at. Everything else is kept as it
// is, so line i of the result is line i of the text. A text that needs no
// change is returned as it came, without a copy.
QString WithOrdinaryLineBreaks(QString text);
