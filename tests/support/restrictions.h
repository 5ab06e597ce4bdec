// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Ways to make the file system refuse a change, for fault tests that run as
// root (where permission bits stop nothing) as well as for a normal user.
namespace fixture {

// Sets or clears the immutable flag (what "chattr +i" sets). An immutable
// file cannot be renamed, removed or written; in an immutable directory
// nothing can be created, renamed or removed. Returns false, with the reason
// in `why`, where the file system or the process's rights do not allow it.
bool SetImmutable(const QString& path, bool on, QString* why = nullptr);

// Clears the immutable flag again when it goes out of scope, so that the
// temporary directory can be removed even when a test fails half way.
class ImmutableGuard {
public:
    ImmutableGuard() = default;
    ~ImmutableGuard();
    ImmutableGuard(const ImmutableGuard&) = delete;
    ImmutableGuard& operator=(const ImmutableGuard&) = delete;
    // False (with the reason) when the flag cannot be set here.
    bool Set(const QString& path, QString* why = nullptr);

private:
    QStringList paths_;
};

// The user id the unprivileged work runs as.
constexpr unsigned kNobody = 65534;

// Runs `work` without root's rights, so that permission bits apply: as root in
// a child process that has switched to user and group kNobody, otherwise in
// this process. Returns what `work` returned, or nothing (with the reason)
// when the rights cannot be dropped; throws std::runtime_error when the work
// throws or the child dies. Files the child must reach have to be reachable
// by that user.
std::optional<QByteArray> RunUnprivileged(const std::function<QByteArray()>& work,
                                          QString* why = nullptr);

// Whether RunUnprivileged runs its work as another user (this process is root).
bool RunsAsRoot();

// Gives a path to kNobody when running as root (chown), so that its mode
// bits decide what the unprivileged work may do there.
void GiveToNobody(const QString& path);

} // namespace fixture
