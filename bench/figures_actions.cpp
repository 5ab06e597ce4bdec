#include "editing/editactions.h"
#include "figures.h"
#include "timing.h"

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// One run of `sed` with a global substitution over the file, its output thrown away.
bool RunSed(const QString& file)
{
    const QByteArray path = file.toUtf8();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"sed", "s/IMG/PHOTO/g", path.constData(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "sed", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString PictureLines(int count)
{
    QString text;
    text.reserve(qsizetype(count) * 17);
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("IMG_%1.jpg\r\n").arg(i, 7, 10, QChar('0'));
    return text;
}

} // namespace

void MeasureActions(const BenchSettings& settings, std::vector<Figure>& figures)
{
    const QString text = PictureLines(settings.lines);
    const QString file = settings.directory + "/lines.txt";
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return;
    }
    bool sedSane = true;
    const double sed = MedianMs(settings.repeat, [&] { sedSane = RunSed(file) && sedSane; });

    TEditActionOptions replace;
    replace.action = TEditAction::Replace;
    replace.replace.findText = "img";
    replace.replace.replaceWith = "PHOTO";
    TEditActionOptions insert;
    insert.action = TEditAction::Insert;
    insert.insert.text = "2024 ";
    insert.insert.position = TInsertPosition::AtChar;
    insert.insert.atChar = 5;
    TEditActionOptions remove;
    remove.action = TEditAction::Delete;
    remove.remove.count = 4;
    TEditActionOptions capitalize;
    capitalize.action = TEditAction::Capitalize;
    capitalize.capitalize = TCapitalizeMode::FirstOfWord;
    TEditActionOptions numbering;
    numbering.action = TEditAction::Numbering;
    numbering.numbering.padWidth = 7;

    const std::pair<const char*, TEditActionOptions*> actions[] = {
        {"Replace (ignore case)", &replace}, {"Insert at character", &insert}, {"Delete from start", &remove},
        {"Capitalize words", &capitalize},   {"Numbering", &numbering},
    };
    const std::string lines = ", " + std::to_string(settings.lines) + " lines (core)";
    for (const auto& [action, options] : actions) {
        const std::string name = action + lines;
        qsizetype size = 0;
        const double ms = MedianMs(settings.repeat, [&] { size = PerformEditAction(text, *options).size(); });
        figures.push_back({name, ms, sed, 1.0, "ms", sedSane && size > 0});
    }
}
