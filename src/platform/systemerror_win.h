// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform layer reports errno values on every system; this turns a
// Windows error code (GetLastError) into the nearest one.
namespace platform {

// Never 0: a failure is never reported as success.
int ErrnoOfWindowsError(unsigned long error);

// ErrnoOfWindowsError(GetLastError()).
int LastErrno();

} // namespace platform
