// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editactions.h"

#include "editing/codepoints.h"
#include "editing/linebreaks.h"
#include "editing/regexreplace.h"
#include "editing/uppercasefinder.h"
#include "text/casing.h"
#include "text/linewalker.h"
#include "text/textlines.h"

namespace {

constexpr QStringView kLineBreak = u"\r\n";

// Builds the new text in one pass: for each line of `text`,
// appendLine(out, line, index) writes the new line, then CR LF follows.
// addedPerLine(lineCount) bounds what a line may grow by, so the result is
// allocated once.
template <typename AddedPerLine, typename AppendLine>
QString RewriteLines(const QString& text, AddedPerLine addedPerLine, AppendLine appendLine) {
    const qsizetype lineCount = CountTextLines(text);
    if (lineCount == 0)
        return QString();
    TTextWriter out(text.size() + lineCount * (addedPerLine(lineCount) + kLineBreak.size()));
    ForEachLine(text, [&](QStringView line, qsizetype index) {
        appendLine(out, line, index);
        out.EndLine();
    });
    return out.Take();
}

// The same growth for every line.
auto Grows(qsizetype addedPerLine) {
    return [addedPerLine](qsizetype) { return addedPerLine; };
}

// For the results built whole first: end their lines with CR LF in place.
QString WithCrLf(QString text) {
    EndLinesWithCrLf(text);
    return text;
}

bool HasLineBreak(QStringView text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// A match that would cut a surrogate pair at either end is no match.
bool CutsPair(QStringView text, qsizetype pos, qsizetype length) {
    return IsInsidePair(text, pos) || IsInsidePair(text, pos + length);
}

// The code point at offset i of a text (a lone surrogate stands for itself).
char32_t CodePointAt(const char16_t* data, qsizetype size, qsizetype i) {
    if (QChar::isHighSurrogate(data[i]) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
        return QChar::surrogateToUcs4(data[i], data[i + 1]);
    return data[i];
}

// Writes a character over one of the same length (the simple mappings stay
// within their plane).
void PutCodePoint(char16_t* data, qsizetype i, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        data[i] = QChar::highSurrogate(c);
        data[i + 1] = QChar::lowSurrogate(c);
    } else {
        data[i] = char16_t(c);
    }
}

// The first character of each line raised to its title case when it is a
// letter, the rest lower-cased; line breaks as they were.
QString CapitalizeLines(const QString& text) {
    // The simple case mapping keeps offsets, so the original's lines are the
    // lower-cased text's lines.
    QString result = LowerCase(text);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    const qsizetype size = text.size();
    bool atLineStart = true;
    for (qsizetype i = 0; i < size;) {
        const char16_t unit = in[i];
        if (unit == u'\r' || unit == u'\n') {
            atLineStart = true;
            ++i;
            continue;
        }
        if (!atLineStart) {
            ++i;
            continue;
        }
        atLineStart = false;
        // Raised from the original, so that "İ" keeps its dot.
        const char32_t c = CodePointAt(in, size, i);
        if (WordPartOf(c) == TWordPart::Letter)
            PutCodePoint(out, i, TitleCaseOf(c));
        i += QChar::requiresSurrogates(c) ? 2 : 1;
    }
    return result;
}

} // namespace

QString ReplaceInText(const QString& text, const TReplaceOptions& options) {
    if (options.findText.isEmpty())
        return LinesEndedWithCrLf(text);
    const QString replacement = options.deleteText ? QString() : options.replaceWith;

    // Every line ends in CR LF before anything is replaced, so that emptying
    // the last line, or a match between a CR and an LF, cannot change the
    // line count.
    const QString lines = LinesEndedWithCrLf(text);
    const QStringView original = lines;
    TUpperCaseFinder upperFinder(original, options.ignoreCase ? options.findText : QString());
    const auto find = [&](qsizetype from) {
        return options.ignoreCase ? upperFinder.IndexOf(from)
                                  : original.indexOf(options.findText, from);
    };
    const qsizetype length = options.findText.size();

    TTextWriter replaced(0); // allocated at the first match
    bool matched = false;
    qsizetype copied = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype pos = find(from);
        if (pos < 0)
            break;
        if (CutsPair(original, pos, length)) {
            from = pos + 1;
            continue;
        }
        if (!matched)
            replaced.Reserve(lines.size() + lines.size() / 8);
        matched = true;
        replaced.Append(original.sliced(copied, pos - copied));
        replaced.Append(QStringView(replacement));
        copied = from = pos + length;
    }
    if (!matched)
        return lines;
    replaced.Append(original.sliced(copied));
    // Neither side holding a line break, every CR LF is still whole.
    if (!HasLineBreak(options.findText) && !HasLineBreak(replacement))
        return replaced.Take();
    return WithCrLf(replaced.Take());
}

QString InsertInLines(const QString& text, const TInsertOptions& options) {
    const QStringView insert = options.text;
    switch (options.position) {
    case TInsertPosition::AtStart:
        return RewriteLines(text, Grows(insert.size()),
                            [insert](TTextWriter& out, QStringView line, qsizetype) {
                                out.Append(insert);
                                out.Append(line);
                            });
    case TInsertPosition::AtEnd:
        return RewriteLines(text, Grows(insert.size()),
                            [insert](TTextWriter& out, QStringView line, qsizetype) {
                                out.Append(line);
                                out.Append(insert);
                            });
    case TInsertPosition::AtChar: {
        const qsizetype before = qMax(options.atChar, 1) - 1;
        return RewriteLines(text, Grows(insert.size()),
                            [insert, before](TTextWriter& out, QStringView line, qsizetype) {
                                qsizetype at = SkipCodePoints(line, 0, before);
                                if (at < 0)
                                    at = line.size();
                                out.Append(line.first(at));
                                out.Append(insert);
                                out.Append(line.sliced(at));
                            });
    }
    }
    return LinesEndedWithCrLf(text);
}

QString DeleteFromLines(const QString& text, const TDeleteOptions& options) {
    const qsizetype count = qMax(options.count, 0);
    switch (options.mode) {
    case TDeleteMode::FromStart:
        return RewriteLines(text, Grows(0), [count](TTextWriter& out, QStringView line, qsizetype) {
            const qsizetype at = SkipCodePoints(line, 0, count);
            if (at >= 0)
                out.Append(line.sliced(at));
        });
    case TDeleteMode::FromEnd:
        return RewriteLines(text, Grows(0), [count](TTextWriter& out, QStringView line, qsizetype) {
            const qsizetype at = OffsetFromEnd(line, count);
            if (at >= 0)
                out.Append(line.first(at));
        });
    case TDeleteMode::FromChar: {
        const qsizetype before = qMax(options.fromChar, 1) - 1;
        return RewriteLines(text, Grows(0),
                            [count, before](TTextWriter& out, QStringView line, qsizetype) {
                                const qsizetype start = SkipCodePoints(line, 0, before);
                                if (start < 0) {
                                    out.Append(line);
                                    return;
                                }
                                qsizetype end = SkipCodePoints(line, start, count);
                                if (end < 0)
                                    end = line.size();
                                out.Append(line.first(start));
                                out.Append(line.sliced(end));
                            });
    }
    }
    return LinesEndedWithCrLf(text);
}

QString CapitalizeWords(const QString& text) {
    QString result = LowerCase(text);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    const qsizetype size = text.size();
    // The first letters are raised from the original ("İ" keeps its dot).
    // Set until the current word's first letter has been raised: digits,
    // marks and apostrophes leave it as it is, anything else starts a word.
    bool atWordStart = true;
    for (qsizetype i = 0; i < size;) {
        const char16_t unit = in[i];
        if (unit < 0x80) { // the common case, without the Unicode tables
            if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) {
                if (atWordStart)
                    out[i] = char16_t(unit & ~0x20);
                atWordStart = false;
            } else if (!(unit >= u'0' && unit <= u'9') && unit != u'\'') {
                atWordStart = true;
            }
            ++i;
            continue;
        }
        const char32_t c = CodePointAt(in, size, i);
        switch (WordPartOf(c)) {
        case TWordPart::Letter:
            if (atWordStart)
                PutCodePoint(out, i, TitleCaseOf(c));
            atWordStart = false;
            break;
        case TWordPart::Other:
            atWordStart = true;
            break;
        case TWordPart::Digit:
        case TWordPart::Mark:
        case TWordPart::Apostrophe:
            break;
        }
        i += QChar::requiresSurrogates(c) ? 2 : 1;
    }
    return result;
}

QString CapitalizeText(const QString& text, TCapitalizeMode mode) {
    switch (mode) {
    case TCapitalizeMode::Upper:
        return WithCrLf(UpperCase(text));
    case TCapitalizeMode::Lower:
        return WithCrLf(LowerCase(text));
    case TCapitalizeMode::FirstOfLine:
        return WithCrLf(CapitalizeLines(text));
    case TCapitalizeMode::FirstOfWord:
        return WithCrLf(CapitalizeWords(text));
    }
    return LinesEndedWithCrLf(text);
}

QString NumberLines(const QString& text, const TNumberingOptions& options) {
    const TLineNumberer numberer(options);
    const auto added = [&numberer](qsizetype lineCount) {
        return numberer.MaxAddedLength(lineCount);
    };
    return RewriteLines(text, added,
                        [&numberer](TTextWriter& out, QStringView line, qsizetype index) {
                            numberer.AppendTo(out, line, index);
                        });
}

QString PerformEditAction(const QString& text, const TEditActionOptions& options) {
    switch (options.action) {
    case TEditAction::Replace:
        if (options.replace.regularExpression)
            return ReplaceRegexInLines(text, options.replace.findText,
                                       options.replace.deleteText ? QString()
                                                                  : options.replace.replaceWith,
                                       options.replace.ignoreCase);
        return ReplaceInText(text, options.replace);
    case TEditAction::Insert:
        return InsertInLines(text, options.insert);
    case TEditAction::Delete:
        return DeleteFromLines(text, options.remove);
    case TEditAction::Capitalize:
        return CapitalizeText(text, options.capitalize);
    case TEditAction::Numbering:
        return NumberLines(text, options.numbering);
    case TEditAction::Template: // reads files: FillTemplateLines
        break;
    }
    return LinesEndedWithCrLf(text);
}
