// SPDX-License-Identifier: GPL-3.0-or-later
// Edited names are not thrown away without a word: listing again, Exit and the
// window's close button ask first when the edit list holds edits that were
// never renamed.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/listtext.h"

#include <QHash>

namespace {

size_t HashOf(const QString& text) {
    return qHash(text, size_t(0x9E3779B97F4A7C15ull));
}

} // namespace

void TfrmNamorex::RememberEditListAsLeft() {
    const QString text = ListText(*ui->memEdit);
    FLeftEditSize = text.size();
    FLeftEditHash = HashOf(text);
}

bool TfrmNamorex::EditsMayBeDiscarded() {
    const QString text = ListText(*ui->memEdit);
    if (text.size() == FLeftEditSize && HashOf(text) == FLeftEditHash)
        return true;
    return FDialogs->AskDiscard(tr("Discard the edited names?"));
}
