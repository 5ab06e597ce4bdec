// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "figures.h"

// The Template action on photos with EXIF against a bare exiv2 loop, and
// exiftool over the same files as a peer.
void MeasureTemplate(const BenchSettings& settings, std::vector<Figure>& figures);
