// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/regexreplace.h"

#include "editing/codepoints.h"
#include "editing/linebreaks.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace {

// The replacement cut into literal text and references to groups.
struct ReplacementPiece {
    QString literal;
    // The groups it stands for, the first that took part is used: one
    // number, or every group of a name the pattern gives more than once.
    std::vector<int> groups;
};

// The groups of a name ("${name}") or a number ("${12}") in the pattern;
// empty when it has none.
std::vector<int> GroupsOf(QStringView reference, const QStringList& names, int captureCount) {
    bool isNumber = false;
    const int number = reference.toInt(&isNumber);
    if (isNumber && !reference.startsWith(u'+') && !reference.startsWith(u'-'))
        return number <= captureCount ? std::vector<int>{number} : std::vector<int>{};
    std::vector<int> groups;
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (names[i] == reference)
            groups.push_back(int(i));
    }
    return groups;
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsNameCharacter(QChar c) {
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// \0-\9, $0-$99..., ${number} and ${name} are references; \\ and $$ stand
// for one backslash and one dollar; anything else is literal. Throws when a
// reference names a group the pattern lacks.
std::vector<ReplacementPiece> ParseReplacement(const QString& replacement, const QStringList& names,
                                               int captureCount) {
    std::vector<ReplacementPiece> pieces;
    QString literal;
    const auto addReference = [&](QStringView written, QStringView reference) {
        std::vector<int> groups = GroupsOf(reference, names, captureCount);
        if (groups.empty())
            throw NamorexError(QCoreApplication::translate(
                                   "TRegexReplace",
                                   "The replacement uses %1, a group the expression does not have")
                                   .arg(written));
        if (!literal.isEmpty())
            pieces.push_back({std::exchange(literal, QString()), {}});
        pieces.push_back({QString(), std::move(groups)});
    };
    const QStringView text(replacement);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < size ? text[i + 1] : QChar();
        if (c == u'\\' && IsAsciiDigit(next)) {
            addReference(text.sliced(i, 2), text.sliced(i + 1, 1));
            ++i;
        } else if (c == u'\\' && next == u'\\') {
            literal += u'\\';
            ++i;
        } else if (c == u'$' && next == u'$') {
            literal += u'$';
            ++i;
        } else if (c == u'$' && IsAsciiDigit(next)) {
            qsizetype end = i + 1;
            while (end < size && IsAsciiDigit(text[end]))
                ++end;
            addReference(text.sliced(i, end - i), text.sliced(i + 1, end - i - 1));
            i = end - 1;
        } else if (c == u'$' && next == u'{') {
            qsizetype end = i + 2;
            while (end < size && IsNameCharacter(text[end]))
                ++end;
            if (end < size && end > i + 2 && text[end] == u'}') {
                addReference(text.sliced(i, end + 1 - i), text.sliced(i + 2, end - i - 2));
                i = end;
            } else {
                literal += c;
            }
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty())
        pieces.push_back({literal, {}});
    return pieces;
}

// A character the edit list would show as the end of a line.
bool HoldsLineBreak(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || BreaksALine(c.unicode()))
            return true;
    }
    return false;
}

qsizetype CodePointsIn(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

// Checks the pattern as QRegularExpression reads it (its messages are the ones
// shown), then compiles it for PCRE2 with the same options: UTF-16, Unicode
// properties for \w, \d and the like, caseless when asked.
class TLineMatcher {
public:
    TLineMatcher(const QString& pattern, bool ignoreCase) {
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (ignoreCase)
            options |= QRegularExpression::CaseInsensitiveOption;
        const QRegularExpression expression(pattern, options);
        if (!expression.isValid()) {
            const qsizetype offset =
                qBound<qsizetype>(0, expression.patternErrorOffset(), pattern.size());
            throw NamorexError(
                QCoreApplication::translate("TRegexReplace",
                                            "Invalid regular expression: %1 at character %2")
                    .arg(expression.errorString())
                    .arg(CodePointsIn(QStringView(pattern).first(offset)) + 1));
        }
        captureCount_ = expression.captureCount();
        groupNames_ = expression.namedCaptureGroups();
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        code_ =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                          PCRE2_UTF | PCRE2_UCP | (ignoreCase ? PCRE2_CASELESS : 0u), &error,
                          &errorOffset, nullptr);
        if (!code_)
            throw NamorexError(
                QCoreApplication::translate("TRegexReplace",
                                            "Invalid regular expression: %1 at character %2")
                    .arg(ErrorText(error))
                    .arg(CodePointsIn(QStringView(pattern).first(qsizetype(errorOffset))) + 1));
        pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE); // without JIT it still matches, only slower
        matchData_ = pcre2_match_data_create_from_pattern(code_, nullptr);
        if (!matchData_) {
            pcre2_code_free(code_);
            throw std::bad_alloc();
        }
    }
    ~TLineMatcher() {
        pcre2_match_data_free(matchData_);
        pcre2_code_free(code_);
    }
    TLineMatcher(const TLineMatcher&) = delete;
    TLineMatcher& operator=(const TLineMatcher&) = delete;

    int captureCount() const { return captureCount_; }
    // Indexed by group number; unnamed groups (and the whole match) are empty.
    const QStringList& groupNames() const { return groupNames_; }

    // Appends the line with every match replaced, matches found as Perl's
    // s///g finds them: after an empty match the next one may not be empty at
    // the same place, and failing that the search moves on one character.
    void AppendReplaced(QString& out, QStringView line, const std::vector<ReplacementPiece>& pieces,
                        qsizetype lineIndex) const {
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(line.utf16());
        const auto length = PCRE2_SIZE(line.size());
        PCRE2_SIZE offset = 0;
        PCRE2_SIZE copied = 0;
        std::uint32_t options = 0;
        std::uint32_t checked = 0; // the line's UTF-16 is checked by the first match only
        for (;;) {
            const int rc =
                pcre2_match(code_, subject, length, offset, options | checked, matchData_, nullptr);
            if (rc == PCRE2_ERROR_NOMATCH) {
                if (options == 0 || offset >= length)
                    break;
                offset += IsPairAt(line, qsizetype(offset)) ? 2 : 1;
                options = 0;
                continue;
            }
            if (rc < 0) {
                // A line that is not valid UTF-16 (a lone surrogate) is left as it is.
                if (rc <= PCRE2_ERROR_UTF16_ERR1 && rc >= PCRE2_ERROR_UTF16_ERR3)
                    break;
                throw NamorexError(QCoreApplication::translate(
                                       "TRegexReplace",
                                       "The regular expression could not be applied to line %1: %2")
                                       .arg(lineIndex + 1)
                                       .arg(ErrorText(rc)));
            }
            checked = PCRE2_NO_UTF_CHECK;
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
            const PCRE2_SIZE start = ovector[0], end = ovector[1];
            if (start > end || start < copied) // \K can move the start back: leave the rest alone
                break;
            out.append(line.sliced(qsizetype(copied), qsizetype(start - copied)));
            for (const ReplacementPiece& piece : pieces) {
                if (piece.groups.empty()) {
                    out.append(piece.literal);
                    continue;
                }
                for (const int group : piece.groups) {
                    const PCRE2_SIZE from = ovector[2 * group], to = ovector[2 * group + 1];
                    if (group < rc && from != PCRE2_UNSET &&
                        from <= to) { // else the group took no part
                        out.append(line.sliced(qsizetype(from), qsizetype(to - from)));
                        break;
                    }
                }
            }
            copied = offset = end;
            options = start == end ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
        }
        out.append(line.sliced(qsizetype(copied)));
    }

private:
    static QString ErrorText(int error) {
        PCRE2_UCHAR buffer[256];
        const int length = pcre2_get_error_message(error, buffer, 256);
        return length > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length)
                          : QString::number(error);
    }

    pcre2_code* code_ = nullptr;
    pcre2_match_data* matchData_ = nullptr;
    int captureCount_ = 0;
    QStringList groupNames_;
};

} // namespace

QString ReplaceRegexInLines(const QString& text, const QString& pattern, const QString& replacement,
                            bool ignoreCase) {
    if (pattern.isEmpty())
        return LinesEndedWithCrLf(text);
    const TLineMatcher matcher(pattern, ignoreCase);
    const std::vector<ReplacementPiece> pieces =
        ParseReplacement(replacement, matcher.groupNames(), matcher.captureCount());
    if (HoldsLineBreak(replacement))
        throw NamorexError(QCoreApplication::translate(
            "TRegexReplace", "The replacement holds a line break, which would change the "
                             "number of lines"));

    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    const QStringView all(text);
    const qsizetype size = all.size();
    qsizetype start = 0;
    qsizetype index = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n')
            continue;
        matcher.AppendReplaced(out, all.sliced(start, i - start), pieces, index++);
        out.append(u"\r\n");
        if (c == u'\r' && i + 1 < size && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size) {
        matcher.AppendReplaced(out, all.sliced(start), pieces, index);
        out.append(u"\r\n");
    }
    return out;
}
