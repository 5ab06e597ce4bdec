// The import page: names from a text file, the clipboard or the first file of
// each listed directory, copied into the edit list.
#include "app/tfrmnamorex.h"

void TfrmNamorex::btnLoadFromFileClick() {
    // Comes next: a text file chosen by the user fills the import list.
}

void TfrmNamorex::btnPasteFromClipboardClick() {
    // Comes next: the clipboard's text fills the import list.
}

void TfrmNamorex::btnGetFilesFromDirsClick() {
    // Comes next: the first file of each listed directory fills the import list.
}

void TfrmNamorex::btnApplyLoadedClick() {
    // Comes next: the import list becomes the edit list.
}
