// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A directory of empty files named like camera pictures, created in a shuffled
// order so that the directory does not deliver them sorted.
QStringList CreatePictureFiles(const QString& directory, int count);
