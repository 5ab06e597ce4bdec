// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Keeps memory that the program frees for its next use instead of handing it
// back to the system at once. Large lists (a million names) are built and
// dropped by every command; on virtual machines where touching fresh pages is
// costly, reusing them makes repeated commands several times faster.
void KeepFreedMemoryForReuse();

} // namespace platform
