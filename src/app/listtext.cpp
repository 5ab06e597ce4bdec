#include "app/listtext.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

QString ListText(const QPlainTextEdit& list) {
    QString text = list.document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

QString FirstListLine(const QPlainTextEdit& list) {
    // Only the first block is read, so a long list is not copied for one line.
    QString line = list.document()->firstBlock().text();
    const qsizetype end = line.indexOf(QChar::LineSeparator);
    if (end >= 0)
        line.truncate(end);
    return line;
}
