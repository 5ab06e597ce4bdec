// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/restrictions.h"

#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixture {

namespace {

// Puts files and code under the limits that tests need: immutable files, files owned by another
// user, and work done without root's rights. ImmutableGuard sets flags through SetImmutable and
// takes them back when it is destroyed. RunUnprivileged runs the work in a forked child, which
// sends its outcome through a pipe as one letter and the data. What the machine does not permit is
// mostly reported through `why`, so a test can tell it from a failure.
QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// write may take only part of the data or be interrupted by a signal, so it goes on until nothing
// is left.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

} // namespace

bool SetImmutable(const QString& path, bool on, QString* why) {
    // With O_NONBLOCK, opening a FIFO does not wait for a writer.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = "cannot open " + path + ": " + ErrorText(errno);
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Starts from the flags just read, so the file's other attributes are kept.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // Saved at once, because close may change errno.
    const int error = errno;
    ::close(fd);
    if (!done && why)
        *why = "cannot change the immutable flag of " + path + ": " + ErrorText(error);
    return done;
}

// An immutable file cannot be deleted, so the guard must go before whatever removes the files.
ImmutableGuard::~ImmutableGuard() {
    for (const QString& path : paths_)
        SetImmutable(path, false);
}

bool ImmutableGuard::Set(const QString& path, QString* why) {
    if (!SetImmutable(path, true, why))
        return false;
    // Only paths that were really set are kept, so a failed one is not touched later.
    paths_ << path;
    return true;
}

bool RunsAsRoot() {
    return ::geteuid() == 0;
}

void GiveToNobody(const QString& path) {
    if (RunsAsRoot() && ::chown(path.toLocal8Bit().constData(), kNobody, kNobody) != 0)
        throw std::runtime_error("cannot chown " + path.toStdString());
}

std::optional<QByteArray> RunUnprivileged(const std::function<QByteArray()>& work, QString* why) {
    // Here the work runs in this process: its changes to memory remain and its exceptions reach
    // the caller directly. In the child below, such changes are lost.
    if (!RunsAsRoot())
        return work();

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (why)
            *why = "no pipe: " + ErrorText(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        if (why)
            *why = "cannot fork: " + ErrorText(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // The child answers with one status byte and the work's result, and
        // leaves with _exit so that nothing of the parent's shutdown runs twice.
        ::close(pipeFds[0]);
        // The user must change last: without root's rights the groups could no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::geteuid() == 0) {
            const QByteArray reason = "E" + QByteArray(std::strerror(errno));
            WriteAll(pipeFds[1], reason.constData(), std::size_t(reason.size()));
            ::_exit(1);
        }
        QByteArray answer = "O";
        try {
            answer += work();
        } catch (const std::exception& error) {
            answer = "X" + QByteArray(error.what());
        }
        WriteAll(pipeFds[1], answer.constData(), std::size_t(answer.size()));
        ::_exit(0);
    }

    ::close(pipeFds[1]);
    // The answer is read to its end before waiting for the child. A child with more to say than
    // the pipe holds would otherwise block in write while the parent waits for it. The end is seen
    // only because the parent has closed its own write end.
    QByteArray answer;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An answer counts only after a clean exit. Work with an empty result sends "O" alone and
    // gives an empty array, not nullopt.
    if (answer.startsWith('O') && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return answer.mid(1);
    if (answer.startsWith('E')) {
        if (why)
            *why = "cannot drop root's rights: " + QString::fromLocal8Bit(answer.mid(1));
        return std::nullopt;
    }
    // The work itself failed: that is the test's failure, not a reason to skip.
    if (answer.startsWith('X'))
        throw std::runtime_error("the unprivileged work threw: " + answer.mid(1).toStdString());
    throw std::runtime_error("the unprivileged child ended with status " + std::to_string(status));
}

} // namespace fixture
