// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listlinebreaks.h"

#include "text/textlines.h"

#include <QKeyEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool SoftBreak(char16_t c) {
    // A paragraph separator is already a block break inside the document.
    return c != 0x2029 && BreaksALine(c);
}

// Document positions of the characters that break a line inside a block, in
// the changed range. A small change (typing) reads its blocks; a large one
// (text set or pasted) reads the document's text once, which is cheaper than
// a copy per block.
QList<int> SoftBreaksIn(const QTextDocument& document, int from, int length) {
    QList<int> positions;
    const int end = from + length;
    if (length > 4096) {
        const QString text = document.toRawText();
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = from; i < qMin<qsizetype>(end, text.size()); ++i) {
            if (units[i] >= 0x2028 && SoftBreak(units[i]))
                positions.append(int(i));
        }
        return positions;
    }
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        const QString text = block.text();
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (SoftBreak(units[i]))
                positions.append(block.position() + int(i));
        }
    }
    return positions;
}

QString WithOrdinaryBreaks(QString text) {
    for (QChar& c : text) {
        if (SoftBreak(c.unicode()))
            c = QLatin1Char('\n');
    }
    return text;
}

// A key press that carries a line break character is typed as the text with
// ordinary breaks instead. Left to the box, the character would be changed
// while the document reports the typing, which is no edit block: the undo
// stack then lost the typing and the change alike.
class TTypedBreaks : public QObject {
public:
    explicit TTypedBreaks(QPlainTextEdit& list) : QObject(&list), FList(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &FList || event->type() != QEvent::KeyPress || FList.isReadOnly())
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || text == WithOrdinaryBreaks(text))
            return false;
        QTextCursor cursor = FList.textCursor();
        cursor.beginEditBlock();
        cursor.insertText(WithOrdinaryBreaks(text));
        cursor.endEditBlock();
        FList.setTextCursor(cursor);
        FList.ensureCursorVisible();
        return true;
    }

private:
    QPlainTextEdit& FList;
};

} // namespace

void KeepLineBreaksOrdinary(QPlainTextEdit& list) {
    list.installEventFilter(new TTypedBreaks(list));
    QTextDocument* document = list.document();
    QObject::connect(document, &QTextDocument::contentsChange, &list,
                     [document](int from, int /*removed*/, int added) {
                         if (added <= 0)
                             return;
                         const QList<int> positions = SoftBreaksIn(*document, from, added);
                         if (positions.isEmpty())
                             return;
                         // The document allows edits while it reports one; the
                         // layout then hears of both at once.
                         QTextCursor cursor(document);
                         cursor.joinPreviousEditBlock();
                         for (qsizetype i = positions.size() - 1; i >= 0; --i) {
                             cursor.setPosition(positions[i]);
                             cursor.setPosition(positions[i] + 1, QTextCursor::KeepAnchor);
                             cursor.insertText(QStringLiteral("\n"));
                         }
                         cursor.endEditBlock();
                     });
}
