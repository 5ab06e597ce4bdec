// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A directory of small JPEGs, each with an EXIF block holding a camera and a
// date taken of its own. Returns the names, sorted.
QStringList CreateExifPhotos(const QString& directory, int count);
