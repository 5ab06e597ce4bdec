#include "app/listtext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString ListText(const QPlainTextEdit& list) {
    QString text = list.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
