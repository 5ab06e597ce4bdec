#include "app/dialogs.h"
#include "app/tfrmnamorex.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setApplicationDisplayName(ApplicationTitle());

    TfrmNamorex frmNamorex; // with the real boxes and choosers
    QApplication::setWindowIcon(frmNamorex.windowIcon());
    frmNamorex.show();
    return QApplication::exec();
}
