// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/textlines.h"

#include "text/linewalker.h"

// Splitting and counting both run on ForEachLine, so the count always equals the length of the
// split list.
QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    ForEachLine(text, [&lines](QStringView line, qsizetype) { lines.append(line.toString()); });
    return lines;
}

qsizetype CountTextLines(const QString& text) {
    return ForEachLine(text, [](QStringView, qsizetype) {});
}

// Hands over each whole line as a view, without copying it.
QString JoinTextLines(const QStringList& lines, QStringView lineBreak) {
    return JoinTextParts(
        lines, [](const QString& line) { return QStringView(line); }, lineBreak);
}
