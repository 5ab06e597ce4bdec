// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <atomic>
#include <optional>

// What a file's contents and its directory entry tell about it, for names made
// from them. A value the file does not hold stays empty.
struct TFileMetadata {
    std::optional<QDateTime> modified;
    // EXIF DateTimeOriginal with SubSecTimeOriginal and OffsetTimeOriginal, else
    // the Digitized three. The camera's wall-clock time is kept as it was
    // written, never shifted: in the offset's zone, or as UTC without one.
    std::optional<QDateTime> taken;
    std::optional<int> takenOffset; // seconds east of UTC, when the file gives it
    std::optional<QString> camera;  // make and model, the make not repeated
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QString> artist; // several joined with ", ", as every value of a list is
    std::optional<QString> album;
    std::optional<QString> title;
    std::optional<QString> genre;
    std::optional<int> year;
    std::optional<int> track;
};

// The parts worth reading: each costs a look into the file.
enum class TMetadataKind { Modified = 1, Image = 2, Audio = 4 };
Q_DECLARE_FLAGS(TMetadataKinds, TMetadataKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMetadataKinds)

// Reads the parts asked for. Never throws: a file that is missing, unreadable,
// damaged or of another kind simply gives no values. Safe to call from several
// threads at once. What is read of an audio file is bounded (tags sit at its
// start and end), and reading stops soon after `cancel` is set.
TFileMetadata ReadFileMetadata(const QString& path, TMetadataKinds kinds,
                               const std::atomic<bool>* cancel = nullptr);

// The most bytes read from one audio file for its tags.
constexpr long long AudioReadBudget = 20ll << 20;

// The camera as people name it: the model, led by the make unless the model
// already starts with the make's first word ("Canon" + "Canon EOS 5D").
std::optional<QString> CameraName(QString make, QString model);
