// SPDX-License-Identifier: GPL-3.0-or-later
#include "peers.h"

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs a command as a child process with its standard output sent to a file, and waits for it to
// end. The input path is passed as the last argument, and the environment is the caller's with
// LC_ALL replaced.
extern char** environ;

bool RunPeer(const std::vector<const char*>& command, const QString& input, const QString& output) {
    const QByteArray in = input.toUtf8();
    const QByteArray out = output.toUtf8();
    std::vector<char*> argv;
    for (const char* arg : command)
        argv.push_back(const_cast<char*>(arg));
    argv.push_back(const_cast<char*>(in.constData()));
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        if (std::string(*v).rfind("LC_ALL=", 0) != 0)
            variables.emplace_back(*v);
    }
    variables.emplace_back("LC_ALL=C.UTF-8");
    std::vector<char*> env;
    // Pointers are taken only once the list is complete, since growing it could move the strings.
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // The command's first element is looked up on PATH, so the command must not be empty.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
