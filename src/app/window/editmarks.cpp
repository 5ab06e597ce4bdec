// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/editmarks.h"

#include "platform/fileidentity.h"
#include "renaming/workingset.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Lines of the list by the list's rules: one block per line, and a final empty
// block is the empty line after the last break, which does not count.
int LineCount(const QTextDocument& document) {
    const int blocks = document.blockCount();
    return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

// A background for marked lines that keeps the text readable on light and
// dark themes: a red of the base colour's own lightness.
QColor MarkColour(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    return base.lightness() < 128 ? QColor::fromHsl(0, 140, 70) : QColor::fromHsl(0, 200, 222);
}

// More changed lines than this are checked all at once.
constexpr int kLinesPerPartialCheck = 64;

} // namespace

TEditMarks::TEditMarks(QPlainTextEdit& edit, QLabel& label, const TWorkingSet& workingSet,
                       QObject* parent)
    : QObject(parent), FEdit(edit), FLabel(label), FWorkingSet(workingSet) {
    connect(FEdit.document(), &QTextDocument::contentsChange, this, &TEditMarks::ContentsChange);
    connect(FEdit.verticalScrollBar(), &QScrollBar::valueChanged, this, &TEditMarks::PaintVisible);
    connect(&FEdit, &QPlainTextEdit::cursorPositionChanged, this, &TEditMarks::ShowCaretReason);
    connect(&FEdit, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0)
            PaintVisible();
    });
    FLabel.setText({});
}

bool TEditMarks::WorkingSetChanged() {
    if (FWorkingSet.generation() == FGeneration)
        return false;
    FGeneration = FWorkingSet.generation();
    const QString directory = FWorkingSet.directory();
    FCheck.Reset(
        FWorkingSet.currentNames(), FWorkingSet.extensionsShown(),
        [directory](const QString& name) {
            return platform::EntryExists((directory + name).toStdString());
        },
        [this](qsizetype line) {
            static constexpr TNameCheck::Kind kinds[] = {TNameCheck::Fine, TNameCheck::Gone,
                                                         TNameCheck::Replaced};
            return kinds[FWorkingSet.ListedState(line)];
        },
        FWorkingSet.ignoresCase());
    return true;
}

void TEditMarks::Refresh() {
    WorkingSetChanged();
    CheckAll();
    ShowResult();
}

void TEditMarks::SetSwapsAllowed(bool allowed) {
    FCheck.SetSwapsAllowed(allowed);
    ShowResult();
}

void TEditMarks::CheckAll() {
    const QTextDocument& document = *FEdit.document();
    FBlocks = document.blockCount();
    if (!FWorkingSet.hasSelection()) {
        FCheck.Reset({}, false, {});
        FCheck.SetLines({});
        return;
    }
    const int lines = LineCount(document);
    if (lines != FWorkingSet.currentNames().size()) {
        FCheck.SetLines(QStringList(lines)); // only the count matters then
        return;
    }
    QStringList texts;
    texts.reserve(lines);
    QTextBlock block = document.firstBlock();
    for (int i = 0; i < lines; ++i, block = block.next())
        texts.append(block.text());
    FCheck.SetLines(texts);
}

void TEditMarks::ContentsChange(int position, int /*removed*/, int added) {
    const QTextDocument& document = *FEdit.document();
    const bool partial = !WorkingSetChanged() && document.blockCount() == FBlocks &&
                         !FCheck.countsDiffer() && FWorkingSet.hasSelection();
    const int first = document.findBlock(position).blockNumber();
    const int last = document.findBlock(position + added).blockNumber();
    if (partial && last - first < kLinesPerPartialCheck) {
        const int lines = LineCount(document);
        for (QTextBlock block = document.findBlockByNumber(first);
             block.isValid() && block.blockNumber() <= last; block = block.next())
            if (block.blockNumber() < lines)
                FCheck.SetLine(block.blockNumber(), block.text());
    } else {
        CheckAll();
    }
    ShowResult();
}

void TEditMarks::ShowResult() {
    const qsizetype count = FCheck.problemCount();
    FLabel.setText(count == 0   ? QString()
                   : count == 1 ? tr("1 problem")
                                : tr("%1 problems").arg(count));
    PaintVisible();
    ShowCaretReason();
}

void TEditMarks::PaintVisible() {
    QList<QTextEdit::ExtraSelection> marks;
    if (FCheck.problemCount() > 0 && !FCheck.countsDiffer()) {
        QTextCharFormat format;
        format.setBackground(MarkColour(FEdit.palette()));
        format.setProperty(QTextFormat::FullWidthSelection, true);
        const int bottom = FEdit.viewport()->height();
        // The first block on screen is found from the top of the view.
        QTextBlock block = FEdit.cursorForPosition(QPoint(0, 0)).block();
        for (int shown = 0; block.isValid() && shown < 1000; block = block.next(), ++shown) {
            if (FEdit.cursorRect(QTextCursor(block)).top() > bottom)
                break;
            if (FCheck.isMarked(block.blockNumber())) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(block);
                mark.format = format;
                marks.append(mark);
            }
        }
    }
    if (!marks.isEmpty() || !FEdit.extraSelections().isEmpty())
        FEdit.setExtraSelections(marks);
}

void TEditMarks::ShowCaretReason() {
    const QString reason = FCheck.reason(FEdit.textCursor().blockNumber());
    const QString shown =
        reason.isEmpty()
            ? QString()
            : tr("Line %1: %2").arg(QString::number(FEdit.textCursor().blockNumber() + 1), reason);
    if (FLabel.toolTip() != shown) {
        FLabel.setToolTip(shown);
        FLabel.setAccessibleDescription(shown);
    }
}

void TEditMarks::GoToNextMark(bool forward) {
    const qsizetype line = FEdit.textCursor().blockNumber();
    const qsizetype target = forward ? FCheck.nextMarked(line) : FCheck.previousMarked(line);
    if (target < 0)
        return;
    QTextCursor caret(FEdit.document()->findBlockByNumber(int(target)));
    FEdit.setTextCursor(caret);
    FEdit.ensureCursorVisible();
}
