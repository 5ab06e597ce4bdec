// SPDX-License-Identifier: GPL-3.0-or-later
// Audio tags through TagLib: ID3v1/v2, Vorbis comments, FLAC, MP4, Opus and
// the other formats it knows, by extension and else by content.
#include "metadata/readers.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>

namespace {

// The file as TagLib reads it, read-only, with a budget: once the budget is
// spent or the read is cancelled every read comes back empty, as at the end of
// the file. Tags sit at the start and the end of a file; a scan through a huge
// or damaged file for audio frames then ends soon instead of after minutes.
// Reads in the file's last megabyte (ID3v1, APE and the like) have a budget of
// their own, so a scan from the start never uses up what the end needs.
class TBoundedStream : public TagLib::IOStream {
public:
    TBoundedStream(const char* path, const std::atomic<bool>* cancel)
        : FFile(path, true), FCancel(cancel) {}

    TagLib::FileName name() const override { return FFile.name(); }
    TagLib::ByteVector readBlock(unsigned long length) override {
        if (FCancel && FCancel->load(std::memory_order_relaxed))
            return {};
        constexpr long long tail = 1 << 20;
        long long& budget = FFile.tell() >= FFile.length() - tail ? FTailBudget : FBudget;
        if (budget <= 0)
            return {};
        const auto allowed =
            static_cast<unsigned long>(std::min<long long>(static_cast<long long>(length), budget));
        TagLib::ByteVector block = FFile.readBlock(allowed);
        budget -= static_cast<long long>(block.size());
        return block;
    }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return FFile.isOpen(); }
    void seek(long offset, Position p) override { FFile.seek(offset, p); }
    void clear() override { FFile.clear(); }
    long tell() const override { return FFile.tell(); }
    long length() override { return FFile.length(); }
    void truncate(long) override {}

private:
    TagLib::FileStream FFile;
    const std::atomic<bool>* FCancel;
    long long FTailBudget = 4ll << 20;
    long long FBudget = AudioReadBudget - FTailBudget;
};

std::optional<QString> TagText(const TagLib::String& text) {
    QString value = QString::fromUtf8(text.toCString(true)).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<int> TagNumber(unsigned int number) {
    if (number == 0 || number > 1'000'000)
        return std::nullopt;
    return static_cast<int>(number);
}

// Every value of a property, joined the same way whatever the format: the tag
// object of each format joins several values its own way (a space, a comma).
std::optional<QString> Joined(const TagLib::PropertyMap& properties, const char* key) {
    const auto found = properties.find(key);
    if (found == properties.end())
        return std::nullopt;
    QStringList values;
    for (const TagLib::String& value : found->second) {
        if (const std::optional<QString> text = TagText(value))
            values.append(*text);
    }
    if (values.isEmpty())
        return std::nullopt;
    return values.join(QStringLiteral(", "));
}

} // namespace

void ReadAudioMetadata(const QString& path, TFileMetadata& metadata,
                       const std::atomic<bool>* cancel) noexcept {
    try {
        const QByteArray name = QFile::encodeName(path);
        TBoundedStream stream(name.constData(), cancel);
        if (!stream.isOpen())
            return;
        // Audio properties need a walk through the stream: the tags do not.
        const TagLib::FileRef file(&stream, false, TagLib::AudioProperties::Fast);
        if (file.isNull() || !file.tag())
            return;
        const TagLib::Tag& tag = *file.tag();
        const TagLib::PropertyMap properties = file.file()->properties();
        metadata.artist = Joined(properties, "ARTIST");
        metadata.album = TagText(tag.album());
        metadata.title = TagText(tag.title());
        metadata.genre = Joined(properties, "GENRE");
        metadata.year = TagNumber(tag.year());
        metadata.track = TagNumber(tag.track());
    } catch (...) {
        // Not audio, unreadable or damaged: whatever was found stands.
    }
}
