#include "text/textlines.h"

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && data[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

qsizetype CountTextLines(const QString& text)
{
    qsizetype count = 0;
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        ++count;
        if (c == u'\r' && i + 1 < size && data[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    return start < size ? count + 1 : count;
}

QString JoinTextLines(const QStringList& lines, QStringView lineBreak)
{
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
