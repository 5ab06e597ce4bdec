// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileidentity.h"
#include "platform/filerename.h"
#include "platform/scratchdir.h"

#include <cstdint>
#include <doctest/doctest.h>
#include <set>
#include <utility>
#include <vector>

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

using platform::EntryExists;
using platform::FileIdentity;
using platform::IdentityOf;
using scratch::ScratchDir;
using scratch::WriteFile;

namespace {

// Stops the test when the entry cannot be looked up, so callers can compare the result without
// first ruling out an empty identity.
FileIdentity Identity(const std::string& path) {
    FileIdentity identity;
    REQUIRE_MESSAGE(IdentityOf(path, identity), path);
    return identity;
}

} // namespace

TEST_CASE("file identity") {
    ScratchDir dir;

    SUBCASE("follows the file through a rename") {
        struct Case {
            const char* what;
            bool directory;
            const char* from;
            const char* to;
        };
        // In the last row the new name differs from the old in letter case alone. On a file system
        // that ignores case the target then already seems to exist, being the very file that is
        // renamed, and RenameNoReplace still has to succeed.
        const Case cases[] = {
            {"file", false, "before.txt", "after.txt"},
            {"directory", true, "folder-a", "folder-b"},
            {"name outside the 8-bit range", false, "\xC3\xA9t\xC3\xA9",
             "\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80"},
            {"letter case alone", false, "case.txt", "CASE.txt"},
        };
        for (const Case& c : cases) {
            CAPTURE(c.what);
            if (c.directory)
                scratch::MakeDirectory(dir / c.from);
            else
                WriteFile(dir / c.from, c.what);
            // Taken before the rename, because nothing is left at the old path afterwards to
            // compare with.
            const FileIdentity before = Identity(dir / c.from);
            REQUIRE(platform::RenameNoReplace(dir / c.from, dir / c.to) == 0);
            CHECK(Identity(dir / c.to) == before);
        }
    }
    SUBCASE("tells files apart") {
        // Both files have the same content and size, so nothing but the identity tells them apart.
        WriteFile(dir / "one", "same");
        WriteFile(dir / "two", "same");
        scratch::MakeDirectory(dir / "three");
        const FileIdentity one = Identity(dir / "one");
        const FileIdentity two = Identity(dir / "two");
        const FileIdentity three = Identity(dir / "three");
        CHECK(one.inode != two.inode);
        CHECK_FALSE(one == two);
        CHECK_FALSE(one == three);
        CHECK_FALSE(two == three);
        // Files side by side are on one device.
        CHECK(one.device == two.device);
    }
    SUBCASE("a file that took a gone file's name is another file") {
        WriteFile(dir / "name", "first");
        const FileIdentity first = Identity(dir / "name");
        // Kept, so that the system cannot hand its number to the second file.
        REQUIRE(platform::RenameNoReplace(dir / "name", dir / "kept") == 0);
        WriteFile(dir / "name", "second");
        // The name is the same but the file is not. The first identity is found again under
        // "kept", where the file went.
        CHECK_FALSE(Identity(dir / "name") == first);
        CHECK(Identity(dir / "kept") == first);
    }
    SUBCASE("two names of one file have one identity") {
        WriteFile(dir / "original", "O");
        scratch::MakeHardLink(dir / "original", dir / "second-name");
        // Identity belongs to the file and not to its name, so equal identities do not mean equal
        // paths.
        CHECK(Identity(dir / "second-name") == Identity(dir / "original"));
    }
    SUBCASE("nothing at the path") {
        FileIdentity identity;
        // A lookup that fails returns false, whether the entry, its folder or the whole path is
        // missing.
        CHECK_FALSE(IdentityOf(dir / "missing", identity));
        CHECK_FALSE(IdentityOf(dir / "missing/below", identity));
        CHECK_FALSE(IdentityOf("", identity));
    }
}

TEST_CASE("entry exists") {
    ScratchDir dir;
    WriteFile(dir / "file", "F");
    scratch::MakeDirectory(dir / "folder");
    WriteFile(dir / "\xC3\xA9t\xC3\xA9.txt", "E");

    CHECK(EntryExists(dir / "file"));
    CHECK(EntryExists(dir / "folder"));
    CHECK(EntryExists(dir / "\xC3\xA9t\xC3\xA9.txt"));
    CHECK_FALSE(EntryExists(dir / "missing"));
    CHECK_FALSE(EntryExists(dir / "missing/below"));
    // Shares its beginning with an existing accented name, so a match on part of a name would
    // show.
    CHECK_FALSE(EntryExists(dir / "\xC3\xA9t\xC3\xA9-2.txt"));
#ifdef _WIN32
    CHECK_FALSE(EntryExists(dir / "fil\xC3")); // not UTF-8
#endif
}

TEST_CASE("a symbolic link is the entry itself") {
    ScratchDir dir;
    WriteFile(dir / "target", "T");
    if (!scratch::MakeSymbolicLink(dir / "target", dir / "link") ||
        !scratch::MakeSymbolicLink(dir / "nowhere", dir / "dangling")) {
        MESSAGE("symbolic links cannot be made here; not checked");
        return;
    }
    // Looking up a link must not follow it, otherwise both paths would give the identity of the
    // target.
    CHECK_FALSE(Identity(dir / "link") == Identity(dir / "target"));
    // A link to nothing is an entry with an identity of its own.
    CHECK(EntryExists(dir / "dangling"));
    CHECK_FALSE(Identity(dir / "dangling") == Identity(dir / "link"));
    // The rename moves the link, and its identity with it.
    const FileIdentity link = Identity(dir / "link");
    REQUIRE(platform::RenameNoReplace(dir / "link", dir / "moved-link") == 0);
    CHECK(Identity(dir / "moved-link") == link);
    // A rename that followed the link would have moved the target away, and this lookup would
    // fail.
    CHECK(Identity(dir / "target") != link);
}

TEST_CASE("identities of many entries at once") {
    ScratchDir dir;
    // Enough names for the pass over the directory, a few for one by one, and
    // (where the names are looked up by several threads) enough for several runs.
    std::vector<std::size_t> counts{3, 200};
#ifndef _WIN32
    // Lookup by several threads needs a long list to be split up, and making this many entries is
    // left to the platforms other than Windows.
    counts.push_back(40000);
#endif
    for (const std::size_t count : counts) {
        CAPTURE(count);
        std::vector<std::string> names;
        std::size_t made = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The rounds share one folder, so the count in the name keeps them apart; entries of
            // earlier rounds remain as bystanders.
            const std::string name = "batch" + std::to_string(count) + "-" + std::to_string(i);
            // Directories come first in the choice: 3 and 24 become directories although 24 % 5 is
            // 4, while 4 and 9 are left out. In the round of three all of 0, 1 and 2 are files.
            if (i % 7 == 3) {
                scratch::MakeDirectory(dir / name);
                ++made;
            } else if (i % 5 != 4) { // some names are missing
                WriteFile(dir / name, name);
                ++made;
            }
            // Missing names are asked for as well, so they are listed whether or not anything was
            // made.
            names.push_back(name);
        }
        names.push_back("\xC3\xA9t\xC3\xA9-" + std::to_string(count));
        WriteFile(dir / names.back(), "accented");
        ++made;
        // Ensures at least one missing name in each round, also in the round of three, where the
        // loop leaves none out.
        names.push_back("never made " + std::to_string(count));

        // The result goes by position: identities[i] belongs to names[i], so a missing entry has
        // to keep its place.
        const std::vector<FileIdentity> identities = platform::IdentitiesIn(dir.path(), names);
        REQUIRE(identities.size() == names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            CAPTURE(names[i]);
            FileIdentity single;
            // The single lookup is the reference. Where it finds nothing, the batch must hold an
            // empty identity and not one from a neighbour.
            if (IdentityOf(dir / names[i], single))
                CHECK(identities[i] == single);
            else
                CHECK(identities[i] == FileIdentity{});
        }
        // Every present entry was found, and no two share an identity.
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
        std::size_t present = 0;
        for (const FileIdentity& identity : identities) {
            if (identity == FileIdentity{})
                continue;
            ++present;
            // Device and inode together make up the identity; insert refuses a pair seen before,
            // which would mean two names were given the same entry.
            CHECK(seen.insert({identity.device, identity.inode}).second);
        }
        // The comparison with single lookups would also pass if both failed in the same way, so
        // the number found is checked against the number made.
        CHECK(present == made);
        CHECK(made < names.size());
    }
}

#ifdef __linux__
// The folder's list gives a mount point the number of the folder it covers,
// and the folder's device: each entry's identity is that of the entry itself.
TEST_CASE("identities of many entries at once: a mount point among them") {
    ScratchDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
        names.push_back("file-" + std::to_string(i));
        WriteFile(dir / names.back(), names.back());
    }
    // Placed in the middle of the list, at index 50, so that names on both sides of it show
    // whether the special case disturbs its neighbours.
    names.insert(names.begin() + 50, "mounted");
    scratch::MakeDirectory(dir / "mounted");
    // Undoes the mount when the test ends, also when a REQUIRE leaves it early. The object is
    // declared after the scratch folder and so is destroyed first, which frees the mount point
    // before the folder goes.
    struct Mount {
        std::string point;
        bool made = false;
        // Nothing is unmounted unless the mount succeeded. MNT_DETACH takes it out of the tree
        // even if something still uses it.
        ~Mount() {
            if (made)
                umount2(point.c_str(), MNT_DETACH);
        }
    } mounted{dir / "mounted"};
    // Mounting usually needs privileges that a test run lacks, so a refusal ends the test with a
    // message and not as a failure.
    mounted.made =
        mount("tmpfs", mounted.point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    if (!mounted.made) {
        MESSAGE("no file system can be mounted here (" << std::strerror(errno) << "); not checked");
        return;
    }
    const std::vector<FileIdentity> identities = platform::IdentitiesIn(dir.path(), names);
    REQUIRE(identities.size() == names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        CAPTURE(names[i]);
        CHECK(identities[i] == Identity(dir / names[i]));
    }
    // Index 50 is the mount point, whose root lies on the mounted file system and has that one's
    // device, while file-0 has the device of the scratch folder.
    CHECK(identities[50].device != identities[0].device);
}
#endif
