// SPDX-License-Identifier: GPL-3.0-or-later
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

    std::int32_t time;     // packed the MS-DOS way, as shown and stored
    std::int64_t fullTime; // what the time sort orders by (see SearchRecord)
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

// -1, 0 or 1: the sort comparison of two found files. Files equal by the key
// come in name order (the name sort with the same case rule), then by bytes.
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

// Accepted entries a listing leaves out because their names cannot stand on a
// line of the list.
struct TLeftOut {
    qsizetype notText = 0;   // not valid UTF-8
    qsizetype lineBreak = 0; // text holding a line break
    qsizetype total() const { return notText + lineBreak; }
};

// The accepted names of the pattern's entries in the chosen order. Throws
// NamorexError "Could not read directory <pattern>" when the search finds
// nothing at all. Entries left out are counted in `leftOut`.
QStringList ListDirectoryNames(const QString& pattern, const TListOptions& options,
                               TLeftOut* leftOut = nullptr);

// How many names were left out and why, for the user ("2 names left out: 1 is
// not valid UTF-8, 1 holds a line break"); empty when none were.
QString LeftOutNote(const TLeftOut& leftOut);

// For each name: the first file inside base + name by the case-insensitive
// name sort (system files included; hidden files, directories and names that
// cannot stand on a line skipped), or an empty line. Never fails.
QString FirstFilesOfDirectories(const QString& base, const QStringList& names);
