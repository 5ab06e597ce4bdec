// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/translations.h"
#include "app/widgets/dialogs.h"
#include "app/window/tfrmnamorex.h"
#include "platform/memorypolicy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    platform::KeepFreedMemoryForReuse(); // big lists are built and dropped by every command
    const QStringList commandLine = CommandLineOf(argc, argv);
    const TCommandLine parsed = ParseCommandLine(commandLine);
    if (parsed.action != TCommandLine::Start) {
        // Usage, version and errors need no display and leave the settings alone.
        QCoreApplication shell(argc, argv);
        InstallTranslations(shell);
        return Answer(ParseCommandLine(commandLine)); // again, now in the user's language
    }

    // The arguments are the program's alone: Qt is given none to interpret.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    InstallTranslations(app);
    QApplication::setApplicationName(ApplicationTitle());

    TfrmNamorex frmNamorex; // with the real boxes and choosers
    // Argument 1 a directory to list at once, argument 2 a file filter.
    frmNamorex.SetCommandLine(parsed.arguments);
    QApplication::setWindowIcon(frmNamorex.windowIcon());
    frmNamorex.show();
    return QApplication::exec();
}
