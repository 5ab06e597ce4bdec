#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/dirsearch.h"

// Sort key codes of ListDirectory.
enum TSortKey : std::uint8_t {
    skNone = 0,
    skName = 1,
    skExtension = 2,
    skSize = 3,
    skTime = 4,
    skNatural = 5, // digit runs by value: IMG_2 before IMG_10
};

// One entry found by a listing.
class TFoundFile {
public:
    explicit TFoundFile(const platform::SearchRecord& record);

    std::int32_t time;
    std::uint64_t size;
    std::uint32_t attributes;
    QString name;
};

// The sort settings a comparison reads.
struct TSortSettings {
    TSortKey key = skName;
    bool reverse = false;
    bool caseSensitive = false;
};

// -1, 0 or 1: the sort comparison of two found files.
int CompareFoundFiles(const TFoundFile& a, const TFoundFile& b, const TSortSettings& settings);

struct TListOptions {
    TSortKey sortKey = skName;
    bool reverse = false;
    bool caseSensitive = false;
    bool showFiles = true;
    bool showDirectories = false;
    bool withoutAttributes = true;
    std::uint32_t attributeMask = platform::faArchive;
};

// The accepted names of the pattern's entries in the chosen order. Throws
// NamorexError "Could not read directory <pattern>" when the search finds
// nothing at all.
QStringList ListDirectoryNames(const QString& pattern, const TListOptions& options);

// For each name: the first file inside base + name by the case-insensitive
// name sort (hidden and system files included, directories and names that
// cannot stand on a line skipped), or an empty line. Never fails.
QString FirstFilesOfDirectories(const QString& base, const QStringList& names);
