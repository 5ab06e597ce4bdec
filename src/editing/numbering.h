// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

class TTextWriter;

// Where the number goes in a line. None (no position chosen) leaves the line.
enum class TNumberingPosition { None = -1, Start = 0, End = 1, AtChar = 2 };

// The options of the Numbering page, with the page's defaults.
struct TNumberingOptions {
    int startNumber = 1;
    int padWidth = 1; // zeros are put in front up to this width; never cuts a longer number
    QString separator = QStringLiteral("._");
    bool underscoreToSpace = true; // "_" becomes " " in the number and separator, never in the line
    TNumberingPosition position = TNumberingPosition::Start;
    int insertPos = 1; // character position of AtChar, 1 = beginning of line
};

// Numbers many lines in a row without building a string for each.
class TLineNumberer {
public:
    explicit TLineNumberer(const TNumberingOptions& options);

    // Appends the numbered form of the line with this index (counting from 0).
    void AppendTo(TTextWriter& out, QStringView line, qsizetype index) const;

    // An upper bound of the characters the numbering adds to a line of a list
    // of lineCount lines.
    qsizetype MaxAddedLength(qsizetype lineCount = 1) const;

private:
    void AppendPrefix(TTextWriter& out, qsizetype index) const;

    qint64 start_;
    QString zeros_;     // padWidth zeros, sliced for the padding
    QString separator_; // with underscores already turned into spaces when asked
    TNumberingPosition position_;
    qsizetype insertPos_;
};

// The numbered form of one line: the running number index + start, padded with
// zeros and followed by the separator, put where the position says.
QString NumberLine(QStringView line, qsizetype index, const TNumberingOptions& options);

// The text of the example box: the first line of the edit list numbered as
// line 0, or "xxxxxxxx" numbered when that line is empty.
QString NumberingExample(QStringView firstLine, const TNumberingOptions& options);
