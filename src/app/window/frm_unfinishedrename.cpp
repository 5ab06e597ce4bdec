// SPDX-License-Identifier: GPL-3.0-or-later
// At start: a rename that did not finish (the program was killed, the machine
// stopped) is offered for undo.
#include "app/window/tfrmnamorex.h"

#include "renaming/journalsession.h"
#include "renaming/renamejournal.h"

void TfrmNamorex::OfferUndoOfUnfinishedRename() {
    const std::optional<QString> directory = UnfinishedRenameDirectory(JournalPath());
    if (!directory)
        return;
    if (FDialogs->AskUndoNow(tr("The last rename in %1 did not finish. Undo it now?")
                                 .arg(DirectoryForDisplay(*directory))))
        miUndoRenameClick();
}
