// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dirsearch.h"
#ifndef _WIN32
#include "platform/entryreader_posix.h"
#endif
#include "platform/printnames.h"
#include "platform/scratchdir.h"

#include <algorithm>
#include <chrono>
#include <doctest/doctest.h>
#include <map>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

using platform::DirectorySearch;
using platform::SearchNeeds;
using platform::SearchRecord;
using scratch::ScratchDir;
using scratch::WriteFile;

namespace {

// Three needs, all switched on. Search uses this by default, so records come back with size and
// time filled in; the tests that pass SearchNeeds{} instead expect both to stay 0.
constexpr SearchNeeds Everything{true, true, true};

// Every record a search delivers, by name.
std::map<std::string, SearchRecord> Search(const std::string& pattern, std::uint32_t mask,
                                           SearchNeeds needs = Everything) {
    // The map orders names by their bytes, taken as unsigned, so the expected lists in the tests
    // have to be written in that order whatever order the folder delivers: "." before "..", and
    // ASCII letters before the UTF-8 lead bytes 0xC3, 0xE6 and 0xF0.
    std::map<std::string, SearchRecord> found;
    DirectorySearch search;
    SearchRecord record;
    // First already delivers a match, so the body runs before Next is called. When First returns
    // false the map stays empty, which makes "no match" and "no such folder" look alike to the
    // caller.
    for (bool more = search.First(pattern, mask, needs, record); more; more = search.Next(record)) {
        INFO("delivered twice: " << record.name);
        // emplace leaves an existing key alone and returns false in second, so a name delivered
        // twice fails here instead of vanishing in the map.
        CHECK(found.emplace(record.name, record).second);
    }
    return found;
}

std::vector<std::string> NamesOf(const std::map<std::string, SearchRecord>& found) {
    std::vector<std::string> names;
    for (const auto& entry : found)
        names.push_back(entry.first);
    return names;
}

using Names = std::vector<std::string>;

// Builds the expected value of a 32-bit packed time: seven bits of years since 1980, then month,
// day, hour, minute and halved seconds. 2024-03-15 13:45:30 gives 44<<25 | 3<<21 | 15<<16 | 13<<11
// | 45<<5 | 15 = 0x586F6DAF. The year must lie in 1980..2107: below that the unsigned subtraction
// wraps, above it the shift loses bits.
constexpr std::uint32_t Packed(std::uint32_t year, std::uint32_t month, std::uint32_t day,
                               std::uint32_t hour, std::uint32_t minute, std::uint32_t second) {
    // Five bits hold the seconds, so they count in steps of two and an odd second is rounded down:
    // 59 / 2 is 29, which reads back as 58.
    return ((year - 1980) << 25) | (month << 21) | (day << 16) | (hour << 11) | (minute << 5) |
           (second / 2);
}

// Spelled as bytes so that the source encoding plays no part. By their lead bytes these are one
// two-byte sequence, two three-byte sequences and one four-byte sequence; the last takes a
// surrogate pair in UTF-16.
const std::string E = "\xC3\xA9", Japan = "\xE6\x97\xA5\xE6\x9C\xAC", Emoji = "\xF0\x9F\x98\x80";

} // namespace

TEST_CASE("search delivers names outside the 8-bit range as UTF-8") {
    ScratchDir dir;
    for (const std::string& name :
         {E + ".txt", Japan + ".txt", Emoji + ".txt", std::string("ab.txt")})
        WriteFile(dir / name, "x");

    CHECK(NamesOf(Search(dir / "*", 0)) ==
          Names{"ab.txt", E + ".txt", Japan + ".txt", Emoji + ".txt"});
    // A question mark stands for one whole character, not one byte: it matches the two-byte and
    // the four-byte name alike, while "ab" and the name with two three-byte characters are too
    // long for it.
    CHECK(NamesOf(Search(dir / "?.txt", 0)) == Names{E + ".txt", Emoji + ".txt"});
    // The pattern differs from the stored name in letter case, both in its ASCII extension and in
    // a character beyond ASCII, and has to match all the same, whatever the platform.
    CHECK(NamesOf(Search(dir / "\xC3\x89.TXT", 0)) == Names{E + ".txt"});
    CHECK(NamesOf(Search(dir / (Japan + "*"), 0)) == Names{Japan + ".txt"});

    // The directory part is converted too, and taken literally.
    scratch::MakeDirectory(dir / (Japan + Emoji));
    WriteFile(dir / (Japan + Emoji + "/" + E), "x");
    CHECK(NamesOf(Search(dir / (Japan + Emoji + "/*"), 0)) == Names{E});
}

TEST_CASE("search skips directories the mask lacks; . and .. are plain directories") {
    ScratchDir dir;
    WriteFile(dir / "file", "x");
    scratch::MakeDirectory(dir / "sub");

    CHECK(NamesOf(Search(dir / "*", 0)) == Names{"file"});
    // The directory bit adds directories to the result; it does not restrict the result to them,
    // so "file" is still delivered.
    const auto found = Search(dir / "*", platform::faDirectory);
    REQUIRE(NamesOf(found) == Names{".", "..", "file", "sub"});
    // Compared as a whole word here, because the dot entries carry nothing but the directory bit.
    // "sub" and "file" are tested for that one bit alone, since a file system may set others on
    // them.
    CHECK(found.at(".").attributes == platform::faDirectory);
    CHECK(found.at("..").attributes == platform::faDirectory);
    CHECK((found.at("sub").attributes & platform::faDirectory) != 0);
    CHECK((found.at("file").attributes & platform::faDirectory) == 0);
    // A directory is reported with size 0 even though the size was asked for.
    CHECK(found.at("sub").size == 0);
}

TEST_CASE("search reports a size above 4 GiB, only when asked") {
    ScratchDir dir;
    // 5 GiB + 3 bytes is 5368709123. Cut to 32 bits it would come out as 1073741827, so a lost
    // upper half shows. The cast widens the 5 before the shift, which would overflow an int.
    const std::uint64_t size = (std::uint64_t(5) << 30) + 3;
    WriteFile(dir / "big", "");
    scratch::SetSize(dir / "big", size);

    CHECK(Search(dir / "big", 0).at("big").size == size);
    // The file is just as large, but with no needs set the record keeps a size of 0.
    CHECK(Search(dir / "big", 0, SearchNeeds{}).at("big").size == 0);
}

TEST_CASE("search packs the last-write time in local time, clamped to 1980..2107") {
    // The search packs local time while the expected values below are written in UTC, so in any
    // other zone the comparisons would mean nothing and the test stops here.
    REQUIRE_MESSAGE(scratch::LocalTimeIsUtc(), "run with local time set to UTC (TZ=UTC)");
    struct Case {
        const char* name;
        std::int64_t time;
        std::uint32_t packed;
    };
    // Times are seconds since 1970. The ordinary one falls on 13:45:31 and packs as second 30.
    // 4354819199 is the last second of 2107 and already exceeds 32 bits, hence the 64-bit field.
    // 86400 is 2 January 1970, which is raised to the start of 1980, and the 2150 time is lowered
    // to the last value that can be packed.
    const Case cases[] = {
        {"ordinary", 1710510331, Packed(2024, 3, 15, 13, 45, 30)},
        {"first-of-1980", 315532800, Packed(1980, 1, 1, 0, 0, 0)},
        {"last-of-2107", 4354819199, Packed(2107, 12, 31, 23, 59, 58)},
        {"before-1980", 86400, Packed(1980, 1, 1, 0, 0, 0)},
        {"after-2107", 5680281600, Packed(2107, 12, 31, 23, 59, 58)}, // 2150
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        WriteFile(dir / c.name, "t");
        scratch::SetLastWriteTime(dir / c.name, c.time);
    }
    const auto found = Search(dir / "*", 0);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Stops the test before at() would throw for a file that was not delivered.
        REQUIRE(found.count(c.name) == 1);
        // From 2044 on the packed year reaches the top bit (64 << 25 is 2^31), so the value is
        // compared as an unsigned 32-bit number.
        CHECK(std::uint32_t(found.at(c.name).time) == c.packed);
    }
    CHECK(Search(dir / "ordinary", 0, SearchNeeds{}).at("ordinary").time == 0);
}

TEST_CASE("search of nothing") {
    ScratchDir dir;
    // One object goes through three failed starts and then a successful one, so a First that
    // returns false must leave it fit for another First.
    DirectorySearch search;
    SearchRecord record;
    // A missing folder, a filter without matches and a path without a filter give the same plain
    // false; the search reports no reason.
    CHECK_FALSE(search.First(dir / "missing/*", 0xFF, Everything, record));
    CHECK_FALSE(search.First(dir / "*.none", 0xFF, Everything, record));
    CHECK_FALSE(search.First(dir.path(), 0xFF, Everything, record)); // no filter part

    WriteFile(dir / "only", "x");
    REQUIRE(search.First(dir / "*", 0, Everything, record));
    CHECK(record.name == "only");
    CHECK_FALSE(search.Next(record));
    // Asking again after the end, or after Close, keeps returning false and does not start over.
    CHECK_FALSE(search.Next(record));
    search.Close();
    CHECK_FALSE(search.Next(record));
}

#ifndef _WIN32
// A long folder is read ahead of the search in blocks: every entry still comes
// once, also when the search is slow to take them (the reading then waits for
// it), and a search closed half way stops the reading.
TEST_CASE("a long folder is searched whole, read ahead of the search") {
    ScratchDir dir;
    Names made;
    for (int i = 0; i < 20000; ++i) {
        made.push_back("a name long enough to fill the blocks sooner " + std::to_string(i));
        WriteFile(dir / made.back(), "");
    }
    // Both lists are sorted before they are compared: the folder promises no order, and the made
    // names are in number order, where "10" sorts before "2" as text.
    std::sort(made.begin(), made.end());

    DirectorySearch search;
    SearchRecord record;
    Names found;
    // Mask 0 leaves out "." and "..", so the result can match the made names exactly. The empty
    // needs ask for names without size or time.
    for (bool more = search.First(dir / "*", 0, {}, record); more; more = search.Next(record)) {
        // True in the second round, when one name is stored and the next record is in hand, so the
        // pause comes once, near the start, with nearly the whole folder still to be taken.
        if (found.size() == 1) // the reading runs as far ahead as it may meanwhile
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        found.push_back(record.name);
    }
    std::sort(found.begin(), found.end());
    // Checked apart from the lists so that a failure shows at a glance how many entries were lost
    // or doubled.
    CHECK(found.size() == made.size());
    CHECK(found == made);

    // Closes with thousands of entries not yet taken. Next must then return false at once, and a
    // fresh search must still find the whole folder.
    REQUIRE(search.First(dir / "*", 0, {}, record));
    search.Close();
    CHECK_FALSE(search.Next(record));
    CHECK(NamesOf(Search(dir / "*", 0, {})) == made);
}
#endif

#ifndef _WIN32
namespace {

// The names of a folder in the order one plain readdir loop gives them.
Names ReadInOneRun(const std::string& folder) {
    Names names;
    DIR* dir = ::opendir(folder.c_str());
    REQUIRE(dir != nullptr);
    // The entry may be overwritten by the following readdir call, so its name is copied into a
    // string right away.
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// The names an entry reader hands out, taken slowly at first so that its
// threads read as far ahead as they may.
Names ReadWithReader(const std::string& folder, std::size_t mostBlocksAhead,
                     std::size_t* ranges = nullptr) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    REQUIRE(fd >= 0);
    Names names;
    {
        // The reader lives in a block of its own so that it is destroyed before the descriptor it
        // was given is closed below.
        platform::EntryReader reader(fd, mostBlocksAhead);
        while (const dirent64* entry = reader.Next()) {
            // Pauses once, with the second entry in hand, so that the reading ahead runs into its
            // limit before the rest is taken.
            if (names.size() == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            names.emplace_back(entry->d_name);
        }
        if (ranges)
            *ranges = reader.ranges();
    }
    ::close(fd);
    return names;
}
} // namespace

// Whether the folder is read in one run or, on ext4, as ranges side by side,
// and however few blocks its threads may read ahead: each entry comes once, in
// the order of one plain read.
TEST_CASE("an entry reader hands out a long folder in the order of one plain read") {
    ScratchDir dir;
    // 7919 is a prime that does not divide 20000, so i * 7919 % 20000 yields every number from 0
    // to 19999 once, in scattered order: 0, 7919, 15838, 3757 and so on. The tail of 0 to 89
    // letters makes the entries differ in length.
    for (int i = 0; i < 20000; ++i)
        WriteFile(dir / ("entry " + std::to_string(i * 7919 % 20000) + std::string(i % 90, 'x')),
                  "");
    const Names plain = ReadInOneRun(dir / "");
    // The 20000 files plus "." and "..".
    REQUIRE(plain.size() == 20002);
    // One block is the tightest limit, where reading and taking have to alternate closely; sixteen
    // leaves room to run ahead.
    for (const std::size_t ahead : {std::size_t(1), std::size_t(16)}) {
        CAPTURE(ahead);
        std::size_t ranges = 0;
        // Compared unsorted on purpose, since the order itself is what is being checked.
        CHECK(ReadWithReader(dir / "", ahead, &ranges) == plain);
        // The number of ranges depends on the file system, so it is reported and not checked.
        MESSAGE("read in " << ranges << " range(s)");
    }
}
#endif

TEST_CASE("read-only entries are reported and never skipped by the search") {
    ScratchDir dir;
    WriteFile(dir / "locked", "x");
    scratch::MakeReadOnly(dir / "locked");
    // The mask lacks the read-only bit, yet the entry has to come: that bit is never a reason to
    // leave something out.
    const auto found = Search(dir / "*", 0);
    REQUIRE(NamesOf(found) == Names{"locked"});
    CHECK((found.at("locked").attributes & platform::faReadOnly) != 0);
}

#ifdef _WIN32

TEST_CASE(
    "search skips hidden and system entries the mask lacks; the attribute word is unfiltered") {
    ScratchDir dir;
    const std::pair<const char*, std::uint32_t> files[] = {
        {"plain", FILE_ATTRIBUTE_NORMAL},
        {"hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"system", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
        {"both", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {"locked", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const auto& [name, attributes] : files) {
        // The attributes are set after the writing, because a file that is already read-only could
        // not be opened for writing.
        WriteFile(dir / name, "x");
        scratch::SetAttributes(dir / name, attributes);
    }
    struct Case {
        std::uint32_t mask;
        Names expected;
    };
    using namespace platform;
    // A hidden or system entry needs each of its own bits in the mask, so "both" appears only in
    // the last row. Read-only and archive bits in the mask change nothing, and "locked" is in
    // every row. The names are in byte order, as NamesOf returns them.
    const Case cases[] = {
        {0, {"locked", "plain"}},
        {faReadOnly | faArchive, {"locked", "plain"}},
        {faHidden, {"hidden", "locked", "plain"}},
        {faSysFile, {"locked", "plain", "system"}},
        {faHidden | faSysFile, {"both", "hidden", "locked", "plain", "system"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.mask);
        CHECK(NamesOf(Search(dir / "*", c.mask)) == c.expected);
    }

    const auto found = Search(dir / "*", faHidden | faSysFile);
    for (const auto& [name, attributes] : files) {
        CAPTURE(name);
        REQUIRE(found.count(name) == 1);
        // The whole word is compared with what the system reports, so bits the mask did not
        // mention, such as archive, must come through as well.
        CHECK(found.at(name).attributes == scratch::AttributesOf(dir / name));
    }
    CHECK((found.at("hidden").attributes & faHidden) != 0);
    CHECK((found.at("system").attributes & faSysFile) != 0);
    CHECK((found.at("both").attributes & (faHidden | faSysFile)) == (faHidden | faSysFile));
    CHECK((found.at("locked").attributes & (faReadOnly | faArchive)) == (faReadOnly | faArchive));
}

TEST_CASE(". and .. of a hidden directory are still plain directories") {
    ScratchDir dir;
    scratch::MakeDirectory(dir / "secret");
    scratch::SetAttributes(dir / "secret", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    // The hidden folder can be searched when it is named in the directory part; the mask applies
    // to the entries found, not to the path leading there.
    const auto found = Search(dir / "secret/*", platform::faDirectory);
    REQUIRE(NamesOf(found) == Names{".", ".."});
    CHECK(found.at(".").attributes == platform::faDirectory);
    // Seen from its parent, the folder is an ordinary hidden entry, and this mask lacks the hidden
    // bit, so it is left out.
    CHECK(NamesOf(Search(dir / "*", platform::faDirectory)) == Names{".", ".."});
}

#else

TEST_CASE("a name that starts with a dot is hidden; system and archive are never set") {
    ScratchDir dir;
    WriteFile(dir / ".dotfile", "x");
    WriteFile(dir / "plain", "x");
    scratch::MakeDirectory(dir / ".dotdir");
    CHECK(NamesOf(Search(dir / "*", 0)) == Names{"plain"});
    // The hidden bit brings in ".dotfile", while ".dotdir" needs both bits. "." and ".." come with
    // the directory bit and do not count as hidden despite their leading dot.
    const auto found = Search(dir / "*", platform::faHidden | platform::faDirectory);
    REQUIRE(NamesOf(found) == Names{".", "..", ".dotdir", ".dotfile", "plain"});
    // Equality with the one bit also shows that neither system nor archive was added.
    CHECK(found.at(".dotfile").attributes == platform::faHidden);
    CHECK(found.at(".dotdir").attributes == (platform::faHidden | platform::faDirectory));
    CHECK(found.at("plain").attributes == 0);
    // The hidden directory's own "." and ".." are not hidden.
    CHECK(Search(dir / ".dotdir/*", platform::faDirectory).at(".").attributes ==
          platform::faDirectory);
}

#endif
