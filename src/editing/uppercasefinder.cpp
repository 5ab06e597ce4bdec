// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/uppercasefinder.h"

#include "editing/codepoints.h"
#include "text/casing.h"

TUpperCaseFinder::TUpperCaseFinder(QStringView text, const QString& findText, qsizetype blockSize)
    : text_(text), needle_(CaselessForm(findText)), blockSize_(qMax<qsizetype>(blockSize, 1)) {}

void TUpperCaseFinder::LoadBlock(qsizetype start) {
    // Blocks never cut a surrogate pair, whose case form depends on both halves.
    if (IsInsidePair(text_, start))
        --start;
    qsizetype end = qMin(text_.size(), start + qMax(blockSize_, 2 * needle_.size()));
    if (IsInsidePair(text_, end))
        ++end;
    blockStart_ = start;
    blockEnd_ = end;
    block_ = CaselessForm(QString::fromRawData(text_.data() + start, end - start));
}

qsizetype TUpperCaseFinder::IndexOf(qsizetype from) {
    const qsizetype length = needle_.size();
    if (length == 0 || from < 0)
        return -1;
    for (;;) {
        if (from + length > text_.size())
            return -1;
        if (blockEnd_ < 0 || from < blockStart_ || from + length > blockEnd_)
            LoadBlock(from);
        const qsizetype pos = QStringView(block_).indexOf(needle_, from - blockStart_);
        if (pos >= 0)
            return blockStart_ + pos;
        // Every start up to blockEnd_ - length is searched; a match starting
        // later runs past the block and is looked for in the next one.
        from = blockEnd_ - length + 1;
    }
}
