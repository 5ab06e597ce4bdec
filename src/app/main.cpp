#include "app/dialogs.h"
#include "app/tfrmnamorex.h"
#include "platform/memorypolicy.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    platform::KeepFreedMemoryForReuse(); // big lists are built and dropped by every command
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());

    TfrmNamorex frmNamorex; // with the real boxes and choosers
    // Argument 1 a directory to list at once, argument 2 a file filter.
    frmNamorex.SetCommandLine(QApplication::arguments().mid(1));
    QApplication::setWindowIcon(frmNamorex.windowIcon());
    frmNamorex.show();
    return QApplication::exec();
}
