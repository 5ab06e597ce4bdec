// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "metadata/filemetadata.h"

// One reader per library; each fills what it finds and swallows every error.
void ReadImageMetadata(const QString& path, TFileMetadata& metadata) noexcept;
void ReadAudioMetadata(const QString& path, TFileMetadata& metadata,
                       const std::atomic<bool>* cancel) noexcept;
