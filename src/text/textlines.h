#pragma once

#include <QString>
#include <QStringList>

// The line rules of the program's lists: a line ends at CR, LF or CR LF; a
// final empty line is not counted; lines may be empty in the middle.
QStringList SplitTextLines(const QString& text);
qsizetype CountTextLines(const QString& text);

// Every line followed by the line break (CR LF unless told otherwise).
QString JoinTextLines(const QStringList& lines, QStringView lineBreak = u"\r\n");
