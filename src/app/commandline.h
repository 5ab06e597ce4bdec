// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Nothing here opens a window or touches the
// settings: main decides from the outcome whether the window starts at all.
struct TCommandLine {
    enum TAction {
        Start,       // start the window with `arguments`
        ShowHelp,    // print `text` (the usage) to stdout, exit 0
        ShowVersion, // print `text` ("namorex <version>") to stdout, exit 0
        Error,       // print `text` to stderr, exit 2
    };
    TAction action = Start;
    // The positional arguments in order: a directory to list at once, then a
    // file filter; further ones are ignored by the window.
    QStringList arguments;
    QString text;

    // The process's exit status for an action that does not start the window.
    int exitCode() const { return action == Error ? 2 : 0; }
};

// Parses a command line, the program's name first. Options: -h/--help,
// -v/--version; "--" ends the options, so a directory whose name starts with
// "-" can follow. An unknown option, or a value given to one that takes none,
// is an error. The version is the one the program was built with.
TCommandLine ParseCommandLine(const QStringList& commandLine);

// The process's command line as text, before any application object exists
// (file names in the local 8-bit encoding, as Qt reads them).
QStringList CommandLineOf(int argc, char* argv[]);

// Prints the text of an outcome that does not start the window (the usage or
// the version to stdout, an error to stderr) and returns the exit status.
int Answer(const TCommandLine& outcome);
