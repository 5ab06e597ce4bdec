// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dirsearch.h"

#include "platform/dostime_win.h"
#include "platform/widetext_win.h"
#include "platform/wildcard.h"

#include <windows.h>

namespace platform {

struct DirectorySearch::State {
    HANDLE handle = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data{};
    bool dataPending = false; // the entry of FindFirstFileExW is not read yet
    std::string filter;
    std::uint32_t mask = 0;
    SearchNeeds needs;

    ~State() {
        if (handle != INVALID_HANDLE_VALUE)
            FindClose(handle);
    }

    bool Fill(SearchRecord& record) const;
};

namespace {

bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

std::size_t DirectoryPartLength(const std::string& pattern) {
    const std::size_t separator = pattern.find_last_of("/\\");
    if (separator != std::string::npos)
        return separator + 1;
    // "C:name" names the current directory of drive C.
    if (pattern.size() >= 2 && pattern[1] == ':')
        return 2;
    return 0;
}

} // namespace

bool DirectorySearch::State::Fill(SearchRecord& record) const {
    std::string name;
    // A name that is not valid UTF-16 has no UTF-8 form that would reach the same file.
    if (!Utf8FromWide(data.cFileName, name) || !WildcardMatch(filter, name))
        return false;

    std::uint32_t attributes = data.dwFileAttributes;
    // "." and ".." are plain directories, whatever the attributes of the directory they name.
    if (IsDotOrDotDot(data.cFileName))
        attributes = faDirectory;

    // The search itself skips what carries hidden, system or directory bits the mask lacks.
    if (attributes & (faHidden | faSysFile | faDirectory) & ~mask)
        return false;

    record.size = 0;
    record.time = 0;
    record.fullTime = 0;
    if (needs.size && !(attributes & faDirectory))
        record.size = (std::uint64_t(data.nFileSizeHigh) << 32) | std::uint64_t(data.nFileSizeLow);
    if (needs.time) {
        const std::uint64_t fileTime = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                       std::uint64_t(data.ftLastWriteTime.dwLowDateTime);
        record.time = PackDosFileTime(fileTime);
        // FILETIME counts 100 ns units from 1601: move the origin to 1970.
        record.fullTime = std::int64_t(fileTime) - 116'444'736'000'000'000;
    }
    record.attributes = attributes;
    record.name = std::move(name);
    return true;
}

DirectorySearch::DirectorySearch() = default;
DirectorySearch::~DirectorySearch() = default;

bool DirectorySearch::First(const std::string& pattern, std::uint32_t mask, SearchNeeds needs,
                            SearchRecord& record) {
    Close();
    // The directory part is literal; only the last component is a wildcard, matched by the
    // shared matcher (the system's own matching also matches short 8.3 names).
    const std::size_t directoryLength = DirectoryPartLength(pattern);
    std::string filter = pattern.substr(directoryLength);
    if (filter.empty())
        return false;
    std::wstring search;
    if (!WideFromUtf8(pattern.substr(0, directoryLength), search))
        return false;
    search += L'*';

    auto state = std::make_unique<State>();
    state->handle = FindFirstFileExW(search.c_str(), FindExInfoBasic, &state->data,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (state->handle == INVALID_HANDLE_VALUE)
        return false;
    state->dataPending = true;
    state->filter = std::move(filter);
    state->mask = mask;
    state->needs = needs;
    state_ = std::move(state);
    if (Next(record))
        return true;
    Close();
    return false;
}

bool DirectorySearch::Next(SearchRecord& record) {
    if (!state_)
        return false;
    for (;;) {
        if (state_->dataPending)
            state_->dataPending = false;
        else if (!FindNextFileW(state_->handle, &state_->data))
            return false;
        if (state_->Fill(record))
            return true;
    }
}

void DirectorySearch::Close() {
    state_.reset();
}

} // namespace platform
