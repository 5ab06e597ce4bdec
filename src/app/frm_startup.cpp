// Start and end of the window: shown, activated, closing, destroyed, Exit.
#include "app/tfrmnamorex.h"

#include <QCloseEvent>

void TfrmNamorex::FormShow() {
    // Comes next: open the settings, take directory and filter from the command
    // line and list at once, restore the action page and the window geometry.
}

void TfrmNamorex::FormActivate() {
    // Comes next: restore the control values and apply the view options.
}

void TfrmNamorex::FormClose(QCloseEvent* /*event*/) {
    // Comes next: save the control values, the action page and the geometry.
}

void TfrmNamorex::FormDestroy() {
    // The working set frees the current names with the window; nothing else to free.
}

void TfrmNamorex::miExitClick() {
    close();
}
