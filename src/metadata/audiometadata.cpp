// Audio tags through TagLib: ID3v1/v2, Vorbis comments, FLAC, MP4, Opus and
// the other formats it knows, by extension and else by content.
#include "metadata/readers.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>

static std::optional<QString> TagText(const TagLib::String& text) {
    QString value = QString::fromUtf8(text.toCString(true)).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

static std::optional<int> TagNumber(unsigned int number) {
    if (number == 0 || number > 1'000'000)
        return std::nullopt;
    return static_cast<int>(number);
}

void ReadAudioMetadata(const QString& path, TFileMetadata& metadata) noexcept {
    try {
        // Audio properties need a walk through the stream: the tags do not.
        const QByteArray name = QFile::encodeName(path);
        const TagLib::FileRef file(name.constData(), false);
        if (file.isNull() || !file.tag())
            return;
        const TagLib::Tag& tag = *file.tag();
        metadata.artist = TagText(tag.artist());
        metadata.album = TagText(tag.album());
        metadata.title = TagText(tag.title());
        metadata.genre = TagText(tag.genre());
        metadata.year = TagNumber(tag.year());
        metadata.track = TagNumber(tag.track());
    } catch (...) {
        // Not audio, unreadable or damaged: whatever was found stands.
    }
}
