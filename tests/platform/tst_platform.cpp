// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dostime.h"
#include "platform/filerename.h"
#include "platform/printnames.h"
#include "platform/scratchdir.h"
#include "platform/wildcard.h"

#include <algorithm>
#include <cerrno>
#include <doctest/doctest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

using scratch::EntriesOf;
using scratch::ReadFile;
using scratch::ScratchDir;
using scratch::WriteFile;

namespace {

// Compares byte for byte, so spellings that differ only in case count as different names. The
// case-change checks below depend on that.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Builds the expected word by hand: years since 1980 from bit 25 up, then month, day, hour,
// minute, and halved seconds in the low five bits. 2024-03-15 13:45:30 gives 44, 3, 15, 13, 45 and
// 15, which is 0x586F6DAF. The year must not be below 1980, since the unsigned subtraction would
// wrap.
constexpr std::uint32_t Packed(std::uint32_t year, std::uint32_t month, std::uint32_t day,
                               std::uint32_t hour, std::uint32_t minute, std::uint32_t second) {
    return ((year - 1980) << 25) | (month << 21) | (day << 16) | (hour << 11) | (minute << 5) |
           (second / 2);
}

} // namespace

TEST_CASE("wildcard match") {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Some rows pin rules that differ from a shell's: *.* also takes README, which has no dot,
    // readme.* takes readme, * takes .hidden, and a backslash stands for itself. The *ab row needs
    // backtracking: matching the first a of aab leads to a second a where b is due, so the star
    // has to take one character more.
    const Case cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "README", true},
        {"*.jpg", "img001.jpg", true},
        {"*.JPG", "img001.jpg", true},
        {"*.jpg", "img001.jpeg", false},
        {"img00?.jpg", "img007.jpg", true},
        {"img00?.jpg", "img00.jpg", false},
        {"?.txt", "\xC3\xA9.txt", true},                  // é is one character
        {"?.txt", "\xF0\x9F\x98\x80.txt", true},          // so is an emoji
        {"??.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt", true}, // 日本
        {"?.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt", false},
        {"\xC3\x89T\xC3\x89*", "\xC3\xA9t\xC3\xA9 2024.png", true},      // ÉTÉ* against été
        {"\xCE\xA3*", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1", true}, // Σ* against σοφια
        {"a.txt", "a.txt", true},
        {"a.txt", "a.txt2", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*ab", "aab", true},
        {"readme.*", "readme", true},
        {"*", ".hidden", true},
        {"a\\b", "a\\b", true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.pattern);
        CAPTURE(c.name);
        CHECK(platform::WildcardMatch(c.pattern, c.name) == c.matches);
    }
}

TEST_CASE("packing a time the MS-DOS way") {
    // The expected words are written in UTC, so in another zone the ordinary row would be off by
    // that zone's offset. REQUIRE ends the test case here instead of letting row after row fail.
    REQUIRE_MESSAGE(scratch::LocalTimeIsUtc(), "run with local time set to UTC (TZ=UTC)");
    struct Case {
        const char* what;
        std::int64_t time;
        std::uint32_t packed;
    };
    const std::uint32_t earliest = Packed(1980, 1, 1, 0, 0, 0);
    // Seconds are kept in steps of two, so 23:59:59 packs the same as 23:59:58 (59 / 2 and 58 / 2
    // are both 29). The year field is full as well: 2107 - 1980 = 127, the most that seven bits
    // hold.
    const std::uint32_t latest = Packed(2107, 12, 31, 23, 59, 58);
    const Case cases[] = {
        {"ordinary", 1710510330, Packed(2024, 3, 15, 13, 45, 30)},
        {"odd seconds round down", 1710510331, Packed(2024, 3, 15, 13, 45, 30)},
        {"first moment of 1980", 315532800, earliest},
        {"last moment of 2107", 4354819199, latest},
        {"before 1980 clamps", 0, earliest},
        {"far before 1980 clamps", -20'000'000'000, earliest},
        {"after 2107 clamps", 4354819200, latest},
        {"far after 2107 clamps", 1'000'000'000'000'000, latest},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // The rows for 2107 and later need a time_t wider than 32 bits, as their values exceed
        // 4294967295.
        CHECK(std::uint32_t(platform::PackDosTime(std::time_t(c.time))) == c.packed);
    }
}

TEST_CASE("rename without overwrite") {
    // doctest runs the test case from the top for each subcase, so each one constructs its own
    // ScratchDir.
    ScratchDir dir;

    SUBCASE("moves the file") {
        WriteFile(dir / "move-a", "A");
        CHECK(platform::RenameNoReplace(dir / "move-a", dir / "move-b") == 0);
        CHECK_FALSE(ReadFile(dir / "move-a"));
        CHECK(ReadFile(dir / "move-b") == "A");
    }
    SUBCASE("never replaces a file") {
        WriteFile(dir / "keep-a", "A");
        WriteFile(dir / "keep-b", "B");
        // The result is 0 or an errno value. The code alone would not show that both files kept
        // their contents, so they are read back.
        CHECK(platform::RenameNoReplace(dir / "keep-a", dir / "keep-b") == EEXIST);
        CHECK(ReadFile(dir / "keep-a") == "A");
        CHECK(ReadFile(dir / "keep-b") == "B");
    }
    SUBCASE("never replaces a directory") {
        WriteFile(dir / "file", "F");
        scratch::MakeDirectory(dir / "folder");
        CHECK(platform::RenameNoReplace(dir / "file", dir / "folder") == EEXIST);
        CHECK(ReadFile(dir / "file") == "F");
        // The file must not land inside the folder either, which is what the mv command would do
        // with these two names.
        CHECK(EntriesOf(dir / "folder").empty());
    }
    SUBCASE("reports a missing source") {
        CHECK(platform::RenameNoReplace(dir / "gone", dir / "other") == ENOENT);
        CHECK_FALSE(ReadFile(dir / "other"));
    }
    SUBCASE("reports a missing target directory") {
        WriteFile(dir / "stay", "S");
        CHECK(platform::RenameNoReplace(dir / "stay", dir / "nowhere/stay") == ENOENT);
        CHECK(ReadFile(dir / "stay") == "S");
    }
    SUBCASE("a change of letter case alone renames") {
        WriteFile(dir / "case.txt", "C");
        std::string stranded;
        CHECK(platform::RenameNoReplace(dir / "case.txt", dir / "CASE.txt", &stranded) == 0);
        CHECK(stranded.empty());
        // The listing proves the new spelling. On a case-insensitive file system ReadFile would
        // succeed under either one.
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"CASE.txt"});
        CHECK(ReadFile(dir / "CASE.txt") == "C");
    }
    SUBCASE("names outside the 8-bit range") {
        const std::string e = "\xC3\xA9", japan = "\xE6\x97\xA5\xE6\x9C\xAC",
                          emoji = "\xF0\x9F\x98\x80";
        WriteFile(dir / (e + ".txt"), "E");
        CHECK(platform::RenameNoReplace(dir / (e + ".txt"), dir / (japan + emoji + ".txt")) == 0);
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{japan + emoji + ".txt"});
        CHECK(ReadFile(dir / (japan + emoji + ".txt")) == "E");
        // Upper case of é: only the case changes, through the same rules.
        WriteFile(dir / (e + "t" + e), "T");
        CHECK(platform::RenameNoReplace(dir / (e + "t" + e), dir / "\xC3\x89T\xC3\x89") == 0);
        CHECK(Contains(EntriesOf(dir.path()), "\xC3\x89T\xC3\x89"));
        CHECK_FALSE(Contains(EntriesOf(dir.path()), e + "t" + e));
    }
    SUBCASE("renames a directory with its contents") {
        scratch::MakeDirectory(dir / "folder-a");
        WriteFile(dir / "folder-a/inner", "I");
        CHECK(platform::RenameNoReplace(dir / "folder-a", dir / "folder-b") == 0);
        CHECK(ReadFile(dir / "folder-b/inner") == "I");
    }
#ifdef _WIN32
    SUBCASE("a name the file system rejects") {
        WriteFile(dir / "plain", "P");
        CHECK(platform::RenameNoReplace(dir / "plain", dir / "a<b") == EINVAL);
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"plain"});
    }
    SUBCASE("a path that is not UTF-8") {
        WriteFile(dir / "plain", "P");
        CHECK(platform::RenameNoReplace(dir / "plain", dir / "bad\xFF") == EINVAL);
        // C3 opens a two-byte sequence that is cut short here, and FF occurs nowhere in UTF-8. The
        // bad path is once the target and once the source, so both arguments have to be checked.
        CHECK(platform::RenameNoReplace(dir / "pl\xC3", dir / "other") == EINVAL);
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"plain"});
    }
#else
    SUBCASE("two names of one file: neither is lost") {
        // They look like a case-insensitive pair; the rename must not go through.
        WriteFile(dir / "link-a", "L");
        REQUIRE(::link((dir / "link-a").c_str(), (dir / "link-b").c_str()) == 0);
        // POSIX rename() given two links to the same file does nothing and reports success, so the
        // caller would wrongly believe link-a was gone.
        CHECK(platform::RenameNoReplace(dir / "link-a", dir / "link-b") == EEXIST);
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"link-a", "link-b"});
        CHECK(ReadFile(dir / "link-a") == "L");
    }
#endif
}
