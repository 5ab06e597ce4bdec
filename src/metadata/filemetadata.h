#pragma once

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <optional>

// What a file's contents and its directory entry tell about it, for names made
// from them. A value the file does not hold stays empty.
struct TFileMetadata {
    std::optional<QDateTime> modified;
    std::optional<QDateTime> taken; // EXIF DateTimeOriginal, else DateTimeDigitized
    std::optional<QString> camera;  // make and model, the make not repeated
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QString> artist;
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
// threads at once.
TFileMetadata ReadFileMetadata(const QString& path, TMetadataKinds kinds);

// The camera as people name it: the model, led by the make unless the model
// already starts with the make's first word ("Canon" + "Canon EOS 5D").
std::optional<QString> CameraName(QString make, QString model);
