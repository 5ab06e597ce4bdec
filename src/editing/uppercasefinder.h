// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Finds a text in the caseless form (CaselessForm) of another without converting all of
// it at once: a large list is converted block by block, so no second copy of
// it is made. The conversion keeps every character's length, so the positions
// found are positions in the original text.
class TUpperCaseFinder {
public:
    // `text` must outlive the finder.
    TUpperCaseFinder(QStringView text, const QString& findText, qsizetype blockSize = 16384);

    // The first position at or after `from` where the caseless form of the
    // find text occurs in the caseless form of the text; -1 when none.
    qsizetype IndexOf(qsizetype from);

    qsizetype FindLength() const { return needle_.size(); }

private:
    void LoadBlock(qsizetype start);

    QStringView text_;
    QString needle_;
    qsizetype blockSize_;
    qsizetype blockStart_ = 0;
    qsizetype blockEnd_ = -1; // no block loaded yet
    QString block_;
};
