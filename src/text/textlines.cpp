// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/textlines.h"

#include "text/linewalker.h"

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    ForEachLine(text, [&lines](QStringView line, qsizetype) { lines.append(line.toString()); });
    return lines;
}

qsizetype CountTextLines(const QString& text) {
    return ForEachLine(text, [](QStringView, qsizetype) {});
}

QString JoinTextLines(const QStringList& lines, QStringView lineBreak) {
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + lineBreak.size();
    QString text;
    text.reserve(total);
    for (const QString& line : lines) {
        text += line;
        text += lineBreak;
    }
    return text;
}
