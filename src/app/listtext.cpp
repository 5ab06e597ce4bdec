#include "app/listtext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString ListText(const QPlainTextEdit& list)
{
    QString text = list.document()->toRawText();
    // Blocks are separated by paragraph separators; a line separator (a soft
    // break) never comes from typing into a plain text box, but count it as one too.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}
