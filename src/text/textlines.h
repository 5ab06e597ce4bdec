// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/linewalker.h"

#include <QString>
#include <QStringList>

// The line rules of the program's lists: a line ends at CR, LF or CR LF; a
// final empty line is not counted; lines may be empty in the middle.
QStringList SplitTextLines(const QString& text);
qsizetype CountTextLines(const QString& text);

// Characters beyond CR and LF that a text box shows as a line break: the line
// and paragraph separators, and the two that its document uses as frame marks.
// A name holding one cannot stand on a line; typed into a list, each becomes
// an ordinary line break.
constexpr bool BreaksALine(char32_t c) {
    return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Every line followed by the line break (CR LF unless told otherwise).
QString JoinTextLines(const QStringList& lines, QStringView lineBreak = u"\r\n");

// The same for a part of each line, `part(line)` giving a view into it: the
// text is written once, with no string made per line.
template <typename Part>
QString JoinTextParts(const QStringList& lines, Part part, QStringView lineBreak = u"\r\n") {
    qsizetype total = 0;
    for (const QString& line : lines)
        total += QStringView(part(line)).size() + lineBreak.size();
    // Copied straight into a buffer of the whole size: appending to a QString
    // checks and grows it at every piece, which cost more than the copying.
    TTextWriter text(total);
    for (const QString& line : lines) {
        text.Append(QStringView(part(line)));
        text.Append(lineBreak);
    }
    return text.Take();
}
