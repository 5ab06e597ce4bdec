// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memorypolicy.h"

namespace platform {

void KeepFreedMemoryForReuse() {
    // Nothing to set: the Windows heap keeps freed blocks for reuse by itself, and the size
    // above which a block gets its own mapping is fixed (no counterpart of mallopt).
}

} // namespace platform
