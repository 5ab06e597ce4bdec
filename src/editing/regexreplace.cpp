#include "editing/regexreplace.h"

#include "editing/linebreaks.h"
#include "text/namorexerror.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

namespace {

// The replacement cut into literal text and references to groups.
struct ReplacementPiece {
    QString literal;
    int group = -1; // a reference when not negative
};

std::vector<ReplacementPiece> ParseReplacement(const QString& replacement)
{
    std::vector<ReplacementPiece> pieces;
    QString literal;
    const qsizetype size = replacement.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = replacement[i];
        if (c != u'\\' || i + 1 == size) {
            literal += c;
            continue;
        }
        const QChar next = replacement[i + 1];
        if (next >= u'0' && next <= u'9') {
            if (!literal.isEmpty())
                pieces.push_back({std::exchange(literal, QString()), -1});
            pieces.push_back({QString(), next.unicode() - u'0'});
            ++i;
        } else if (next == u'\\') {
            literal += u'\\';
            ++i;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty())
        pieces.push_back({literal, -1});
    return pieces;
}

// A character the edit list would show as the end of a line.
bool HoldsLineBreak(const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

qsizetype CodePointsIn(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QRegularExpression Compile(const QString& pattern, bool ignoreCase)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression expression(pattern, options);
    if (!expression.isValid()) {
        const qsizetype offset = qBound<qsizetype>(0, expression.patternErrorOffset(), pattern.size());
        throw NamorexError(QStringLiteral("Invalid regular expression: %1 at character %2")
                               .arg(expression.errorString())
                               .arg(CodePointsIn(QStringView(pattern).first(offset)) + 1));
    }
    expression.optimize();
    return expression;
}

void AppendReplaced(QString& out, QStringView line, const QRegularExpression& expression,
                    const std::vector<ReplacementPiece>& pieces)
{
    QRegularExpressionMatchIterator matches = expression.globalMatch(line);
    qsizetype copied = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out.append(line.sliced(copied, match.capturedStart() - copied));
        for (const ReplacementPiece& piece : pieces) {
            if (piece.group < 0)
                out.append(piece.literal);
            else
                out.append(match.capturedView(piece.group)); // empty when the group took no part
        }
        copied = match.capturedEnd();
    }
    out.append(line.sliced(copied));
}

} // namespace

QString ReplaceRegexInLines(const QString& text, const QString& pattern, const QString& replacement,
                            bool ignoreCase)
{
    if (pattern.isEmpty())
        return LinesEndedWithCrLf(text);
    const QRegularExpression expression = Compile(pattern, ignoreCase);
    const std::vector<ReplacementPiece> pieces = ParseReplacement(replacement);
    for (const ReplacementPiece& piece : pieces) {
        if (piece.group > expression.captureCount())
            throw NamorexError(QStringLiteral("The replacement uses \\%1, but the expression has %2 group(s)")
                                   .arg(piece.group)
                                   .arg(expression.captureCount()));
    }
    if (HoldsLineBreak(replacement))
        throw NamorexError(QStringLiteral("The replacement holds a line break, which would change the "
                                          "number of lines"));

    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    const QStringView all(text);
    const qsizetype size = all.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n')
            continue;
        AppendReplaced(out, all.sliced(start, i - start), expression, pieces);
        out.append(u"\r\n");
        if (c == u'\r' && i + 1 < size && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size) {
        AppendReplaced(out, all.sliced(start), expression, pieces);
        out.append(u"\r\n");
    }
    return out;
}
