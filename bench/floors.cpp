// SPDX-License-Identifier: GPL-3.0-or-later
#include "floors.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

// Does the listing, stat and rename work with direct system calls, and the text copy with plain
// loops. The listing counts include "." and "..", so three files give 5. A directory that cannot
// be opened gives 0.
std::size_t ReaddirLoop(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    std::size_t count = 0;
    if (!dir)
        return 0;
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

std::size_t ReaddirStatLoop(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    std::size_t count = 0;
    if (!dir)
        return 0;
    struct stat st {};
    while (const dirent* entry = readdir(dir)) {
        // Flags of 0 follow symbolic links, so a dangling link is not counted.
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0)
            ++count;
    }
    closedir(dir);
    return count;
}

// `to` needs at least as many names as `from`; a failed rename does not stop the rest.
std::size_t RenameLoop(const std::string& directory, const std::vector<std::string>& from,
                       const std::vector<std::string>& to) {
    std::size_t done = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::string a = directory + "/" + from[i];
        const std::string b = directory + "/" + to[i];
        if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0)
            ++done;
    }
    return done;
}

QString CopyPass(const QString& text, qsizetype resultSize) {
    QString out(resultSize, Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* result = reinterpret_cast<char16_t*>(out.data());
    const qsizetype common = std::min(text.size(), resultSize);
    for (qsizetype i = 0; i < common; ++i)
        result[i] = in[i];
    for (qsizetype i = common; i < resultSize; ++i) // a longer result: the rest written
        result[i] = u' ';
    char16_t rest = 0; // a shorter result: the rest of the text still read
    for (qsizetype i = common; i < text.size(); ++i)
        rest ^= in[i];
    // Folding the extra characters into the result keeps their reads from being optimised away. It
    // can change the first character: "abc" cut to 1 gives 'a' ^ 'b' ^ 'c', a backquote.
    if (resultSize > 0)
        result[0] ^= rest;
    return out;
}
