// SPDX-License-Identifier: GPL-3.0-or-later
#include "metadata/filemetadata.h"

#include "metadata/readers.h"

#include <QFileInfo>

TFileMetadata ReadFileMetadata(const QString& path, TMetadataKinds kinds,
                               const std::atomic<bool>* cancel) {
    TFileMetadata metadata;
    if (kinds & TMetadataKind::Modified) {
        const QFileInfo info(path);
        if (info.exists())
            metadata.modified = info.lastModified();
    }
    if (!(kinds & (TMetadataKind::Image | TMetadataKind::Audio)))
        return metadata;
    // Only regular files are opened: opening a named pipe would wait for a
    // writer forever, a device could be read without end.
    if (!QFileInfo(path).isFile())
        return metadata;
    if (kinds & TMetadataKind::Image)
        ReadImageMetadata(path, metadata);
    if (kinds & TMetadataKind::Audio)
        ReadAudioMetadata(path, metadata, cancel);
    return metadata;
}

// ASCII fields of EXIF often carry trailing NULs and padding spaces.
static QString CleanField(QString text) {
    text.remove(QChar(0));
    return text.simplified();
}

std::optional<QString> CameraName(QString make, QString model) {
    make = CleanField(std::move(make));
    model = CleanField(std::move(model));
    if (make.isEmpty() && model.isEmpty())
        return std::nullopt;
    if (make.isEmpty())
        return model;
    if (model.isEmpty())
        return make;
    const QString firstWord = make.section(QLatin1Char(' '), 0, 0);
    if (model.startsWith(firstWord, Qt::CaseInsensitive))
        return model;
    return make + QLatin1Char(' ') + model;
}
