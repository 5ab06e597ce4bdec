// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/numbering.h"

#include "editing/codepoints.h"
#include "text/linewalker.h"

#include <charconv>

// Turns a line into its numbered form by writing to a TTextWriter, so numbering a long list builds
// no string per line. The constructor does the work shared by the lines: it prepares the zeros and
// the separator, and raises out-of-range options to their minimum. AppendTo then places the prefix
// from AppendPrefix, while NumberLine and NumberingExample wrap the same path for a single line.
TLineNumberer::TLineNumberer(const TNumberingOptions& options)
    : start_(options.startNumber), zeros_(qMax(options.padWidth, 0), u'0'),
      separator_(options.separator), position_(options.position),
      insertPos_(qMax(options.insertPos, 1)) {
    if (options.underscoreToSpace)
        separator_.replace(u'_', u' ');
}

qsizetype TLineNumberer::MaxAddedLength(qsizetype lineCount) const {
    // The widest number is the last one (or the first, should both be negative).
    const qint64 last = start_ + qint64(qMax<qsizetype>(lineCount, 1) - 1);
    // Both ends are measured because a negative start can be the longer: from -10 over 11 lines
    // the last number is 0, so the width is 3, not 1.
    const qsizetype width = qMax(QString::number(start_).size(), QString::number(last).size());
    return qMax<qsizetype>(zeros_.size(), width) + separator_.size();
}

void TLineNumberer::AppendPrefix(TTextWriter& out, qsizetype index) const {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, start_ + qint64(index));
    const qsizetype length = ec == std::errc() ? end - digits : 0;
    // With padWidth 3, the number 7 takes two of the three zeros; 1234 takes none and stays whole.
    if (length < zeros_.size())
        out.Append(QStringView(zeros_).first(zeros_.size() - length));
    out.Append(QLatin1StringView(digits, length));
    out.Append(QStringView(separator_));
}

void TLineNumberer::AppendTo(TTextWriter& out, QStringView line, qsizetype index) const {
    switch (position_) {
    case TNumberingPosition::Start:
        AppendPrefix(out, index);
        out.Append(line);
        break;
    case TNumberingPosition::End:
        out.Append(line);
        AppendPrefix(out, index);
        break;
    case TNumberingPosition::AtChar: {
        // insertPos_ counts from 1, so 1 skips nothing. A negative result is taken as a line too
        // short for the position, and the number goes to its end.
        qsizetype at = SkipCodePoints(line, 0, insertPos_ - 1);
        if (at < 0)
            at = line.size();
        out.Append(line.first(at));
        AppendPrefix(out, index);
        out.Append(line.sliced(at));
        break;
    }
    default:
        out.Append(line);
        break;
    }
}

QString NumberLine(QStringView line, qsizetype index, const TNumberingOptions& options) {
    const TLineNumberer numberer(options);
    TTextWriter out(line.size() + numberer.MaxAddedLength());
    numberer.AppendTo(out, line, index);
    return out.Take();
}

QString NumberingExample(QStringView firstLine, const TNumberingOptions& options) {
    return NumberLine(firstLine.isEmpty() ? QStringView(u"xxxxxxxx") : firstLine, 0, options);
}
