// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// The command's name, whatever path it was started by.
const QString ProgramName = QStringLiteral("namorex");

// The usage, written here rather than taken from the parser so that every
// line of it is the program's own and translated with the window.
QString HelpText() {
    // Pads the item to 15 columns, left-aligned, so the descriptions start in one column: "-h,
    // --help" has 10 characters and gets 5 spaces. A longer item is not cut; it would push its own
    // description to the right.
    const auto line = [](const char* item, const QString& text) {
        return QStringLiteral("  %1%2\n").arg(QLatin1String(item), -15).arg(text);
    };
    return QCoreApplication::translate("TCommandLine",
                                       "Usage: %1 [options] [--] [directory [filter]]")
               .arg(ProgramName) +
           u'\n' +
           QCoreApplication::translate(
               "TCommandLine",
               "Renames the files of one directory by editing their names as plain text.") +
           QStringLiteral("\n\n") + QCoreApplication::translate("TCommandLine", "Arguments:") +
           u'\n' +
           line("directory", QCoreApplication::translate(
                                 "TCommandLine", "directory whose files are listed at once")) +
           line("filter",
                QCoreApplication::translate("TCommandLine",
                                            "file filter with the wildcards * and ? (default *)")) +
           u'\n' + QCoreApplication::translate("TCommandLine", "Options:") + u'\n' +
           line("-h, --help",
                QCoreApplication::translate("TCommandLine", "show this help and exit")) +
           line("-v, --version",
                QCoreApplication::translate("TCommandLine", "show the version and exit")) +
           line("--", QCoreApplication::translate(
                          "TCommandLine", "end of the options: a directory may start with \"-\""));
}

// An option as it was typed ("-style", "--stlye"), from its name; the name
// with two dashes when no argument before "--" spells it.
QString AsTyped(const QStringList& arguments, const QString& name) {
    // Starts at 1 because entry 0 is the program's name, and stops at "--" because what follows is
    // positional even when it looks like an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // The parser reports the bare name, so a value is cut off before comparing: "--stlye=x"
        // becomes "--stlye" and matches the name "stlye".
        const QString spelled = argument.section(u'=', 0, 0);
        if (spelled == u'-' + name || spelled == QLatin1String("--") + name)
            return spelled;
    }
    return QLatin1String("--") + name;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& commandLine) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    // The parser skips the first entry: the program's name.
    QStringList arguments = commandLine;
    // With an empty list there would be no first entry to skip; the name stands in, and the result
    // is a plain start without arguments.
    if (arguments.isEmpty())
        arguments.append(ProgramName);

    // "-style" is one option, named so in an error, not the letters s, t, y...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    TCommandLine result;
    // parse() only reports failure, where process() would print and exit by itself. That leaves
    // the output and the exit status to Answer.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // The list of unknown names is empty when a known option is misused, as in "--help=x"; the
        // parser's own message is used then. Of several unknown options only the first is named.
        const QString problem =
            unknown.isEmpty() ? parser.errorText()
                              : QCoreApplication::translate("TCommandLine", "unknown option '%1'")
                                    .arg(AsTyped(arguments, unknown.first()));
        result.action = TCommandLine::Error;
        result.text =
            ProgramName + QStringLiteral(": ") + problem + u'\n' +
            QCoreApplication::translate("TCommandLine", "Try '%1 --help' for more information.")
                .arg(ProgramName) +
            u'\n';
        return result;
    }
    // Help wins when both options are given, and an error has already returned above, so "--help
    // --bogus" reports the error.
    if (parser.isSet(help)) {
        result.action = TCommandLine::ShowHelp;
        result.text = HelpText();
    } else if (parser.isSet(version)) {
        result.action = TCommandLine::ShowVersion;
        result.text = ProgramName + u' ' + QStringLiteral(NAMOREX_VERSION) + u'\n';
    } else {
        // Filled only for Start, the action the result begins with; the other outcomes leave the
        // list empty.
        result.arguments = parser.positionalArguments();
    }
    return result;
}

// An argc of 0 gives an empty list, which ParseCommandLine accepts.
QStringList CommandLineOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}

int Answer(const TCommandLine& outcome) {
    std::FILE* stream = outcome.action == TCommandLine::Error ? stderr : stdout;
    // Converted to the locale's encoding, as the terminal expects; a character it lacks is
    // replaced, not refused. The text brings its own final line break, since nothing is added
    // here.
    const QByteArray text = outcome.text.toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    // Pushes the text out of the stdio buffer now, so it does not depend on how the process ends.
    std::fflush(stream);
    return outcome.exitCode();
}
