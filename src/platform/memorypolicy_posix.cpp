// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memorypolicy.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForReuse() {
    // Serve big blocks from the heap (not fresh mappings) and keep up to 1 GiB of freed heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

} // namespace platform
