// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

QString ListText(const QPlainTextEdit& list) {
    QString text = list.document()->toRawText();
    // Blocks are separated by paragraph separators; a line separator (typed
    // with Shift+Enter) shows as a line break too, so it ends a line.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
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
