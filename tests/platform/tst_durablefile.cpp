// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/durablefile.h"
#include "platform/scratchdir.h"

#include <cerrno>
#include <cstring>
#include <doctest/doctest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using platform::DurableFile;
using scratch::EntriesOf;
using scratch::ReadFile;
using scratch::ScratchDir;
using scratch::WriteFile;

namespace {

// Mixes UTF-8 sequences of two, three and four bytes, so a conversion that handles just the
// shorter ones would damage the name.
const std::string kUnicodeName = "\xC3\xA9t\xC3\xA9-\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80";

} // namespace

// doctest runs the body again from the top for each subcase, so each one starts with an empty
// folder and an object that has nothing open. The file is declared after the folder and is
// therefore destroyed before it.
TEST_CASE("durable file") {
    ScratchDir dir;
    DurableFile file;

    SUBCASE("what is written and synced is read back") {
        const std::string path = dir / "journal";
        CHECK_FALSE(file.IsOpen());
        // The calls return 0 on success and an errno value otherwise. Opening is a REQUIRE because
        // the checks that follow would be meaningless without an open file.
        REQUIRE(file.Create(path) == 0);
        CHECK(file.IsOpen());
        CHECK(file.Append("first line\n") == 0);
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end at once. The nine bytes include a carriage return, a line feed and 0x1A, which
        // a stream in text mode could alter.
        const std::string binary("\0\r\n\xFF\x1A end", 9);
        CHECK(file.Append(binary.data(), binary.size()) == 0);
        CHECK(file.Sync() == 0);
        // Readable while still open.
        CHECK(ReadFile(path) == "first line\n" + binary);
        file.Close();
        CHECK_FALSE(file.IsOpen());
        CHECK(ReadFile(path) == "first line\n" + binary);
    }
    SUBCASE("create replaces what was there") {
        const std::string path = dir / "journal";
        // Longer than what replaces it, so a Create that did not cut the file off would leave a
        // visible tail after "new".
        WriteFile(path, "an old and much longer content");
        REQUIRE(file.Create(path) == 0);
        CHECK(file.Append("new") == 0);
        file.Close();
        CHECK(ReadFile(path) == "new");
    }
    SUBCASE("create again on an open object starts the new file") {
        REQUIRE(file.Create(dir / "one") == 0);
        CHECK(file.Append("1") == 0);
        // No Close in between: Create has to let go of the first file by itself, and the "1"
        // already appended must stay there while "2" goes to the second.
        REQUIRE(file.Create(dir / "two") == 0);
        CHECK(file.Append("2") == 0);
        file.Close();
        CHECK(ReadFile(dir / "one") == "1");
        CHECK(ReadFile(dir / "two") == "2");
    }
    SUBCASE("a new file lets in its owner alone") {
        REQUIRE(file.Create(dir / "private") == 0);
        file.Close();
        // Create takes no access mode, so the restriction has to come from Create itself.
        CHECK(scratch::OwnerOnly(dir / "private"));
    }
    SUBCASE("appending keeps what is there and adds at the end") {
        const std::string path = dir / "journal";
        WriteFile(path, "header\n");
        REQUIRE(file.OpenForAppend(path) == 0);
        CHECK(file.Append("done 1\n") == 0);
        CHECK(file.Sync() == 0);
        // Read while the object is still open, after Sync, so the appended text must already be in
        // the file and not wait for Close.
        CHECK(ReadFile(path) == "header\ndone 1\n");
        file.Close();
        // A second opening goes on after the first.
        REQUIRE(file.OpenForAppend(path) == 0);
        CHECK(file.Append("done 2\n") == 0);
        file.Close();
        CHECK(ReadFile(path) == "header\ndone 1\ndone 2\n");
    }
    SUBCASE("appending goes to the end even after the file grew meanwhile") {
        const std::string path = dir / "journal";
        WriteFile(path, "a\n");
        REQUIRE(file.OpenForAppend(path) == 0);
        CHECK(file.Append("b\n") == 0);
        DurableFile other;
        REQUIRE(other.OpenForAppend(path) == 0);
        CHECK(other.Append("c\n") == 0);
        other.Close();
        // After its own "b\n" this object last wrote up to byte 4, but the other one has since
        // added "c\n". Writing at a remembered position would overwrite that; each append must go
        // to the end as it is now.
        CHECK(file.Append("d\n") == 0);
        file.Close();
        CHECK(ReadFile(path) == "a\nb\nc\nd\n");
    }
    SUBCASE("appending to a missing file fails and makes none") {
        // Unlike Create, opening for appending never makes the file, so a wrong path shows up as
        // an error and leaves no empty file behind.
        CHECK(file.OpenForAppend(dir / "missing") == ENOENT);
        CHECK_FALSE(file.IsOpen());
        CHECK(EntriesOf(dir.path()).empty());
    }
    SUBCASE("create in a missing directory fails") {
        // Create makes a file but not the folder above it; MakePrivateDirectories exists for that.
        CHECK(file.Create(dir / "missing/journal") == ENOENT);
        CHECK_FALSE(file.IsOpen());
    }
    SUBCASE("nothing open") {
        // Without an open file both calls return EBADF, the same before the first opening as after
        // Close.
        CHECK(file.Append("x") == EBADF);
        CHECK(file.Sync() == EBADF);
        REQUIRE(file.Create(dir / "closed") == 0);
        file.Close();
        file.Close(); // twice is harmless
        CHECK(file.Append("x") == EBADF);
        // The refused append must not have reached the file that was open before.
        CHECK(ReadFile(dir / "closed") == "");
    }
    SUBCASE("names outside the 8-bit range") {
        REQUIRE(file.Create(dir / kUnicodeName) == 0);
        CHECK(file.Append("U") == 0);
        file.Close();
        REQUIRE(file.OpenForAppend(dir / kUnicodeName) == 0);
        CHECK(file.Append("V") == 0);
        file.Close();
        // The name has to read back byte for byte as it was given. The text "UV" then shows that
        // both openings reached this one file.
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{kUnicodeName});
        CHECK(ReadFile(dir / kUnicodeName) == "UV");
    }
#ifdef _WIN32
    SUBCASE("a path that is not UTF-8") {
        // 0xFF never occurs in UTF-8, and 0xC3 starts a two-byte sequence that ends here too
        // early. Windows names are UTF-16, so such a path has no conversion and is refused before
        // anything is made; elsewhere a name is plain bytes, hence the platform guard.
        CHECK(file.Create(dir / "bad\xFF") == EINVAL);
        CHECK(file.OpenForAppend(dir / "bad\xC3") == EINVAL);
        CHECK_FALSE(file.IsOpen());
        CHECK(EntriesOf(dir.path()).empty());
    }
#endif
}

TEST_CASE("replacing a file durably") {
    ScratchDir dir;

    SUBCASE("takes the place of the old file") {
        WriteFile(dir / "journal", "old journal");
        WriteFile(dir / "journal.new", "new journal");
        CHECK(platform::ReplaceDurably(dir / "journal.new", dir / "journal") == 0);
        // The new name is gone from the folder: the file was moved over the old one, not copied.
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"journal"});
        CHECK(ReadFile(dir / "journal") == "new journal");
    }
    SUBCASE("when no file was there") {
        WriteFile(dir / "journal.new", "first journal");
        CHECK(platform::ReplaceDurably(dir / "journal.new", dir / "journal") == 0);
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"journal"});
        CHECK(ReadFile(dir / "journal") == "first journal");
    }
    SUBCASE("the file written durably, then replaced, then appended to") {
        DurableFile file;
        WriteFile(dir / kUnicodeName, "old");
        REQUIRE(file.Create(dir / (kUnicodeName + ".new")) == 0);
        CHECK(file.Append("header\n") == 0);
        // The content is synced and the file closed before the rename, so the final name never
        // points to content that has not yet been written out.
        CHECK(file.Sync() == 0);
        file.Close();
        CHECK(platform::ReplaceDurably(dir / (kUnicodeName + ".new"), dir / kUnicodeName) == 0);
        REQUIRE(file.OpenForAppend(dir / kUnicodeName) == 0);
        CHECK(file.Append("done 0\n") == 0);
        file.Close();
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{kUnicodeName});
        CHECK(ReadFile(dir / kUnicodeName) == "header\ndone 0\n");
        // The owner-only access given by Create belongs to the file and moves with it to the final
        // name.
        CHECK(scratch::OwnerOnly(dir / kUnicodeName));
    }
    SUBCASE("a missing source leaves the target alone") {
        WriteFile(dir / "journal", "kept");
        // The failure must come before the target is touched; its old content is still whole
        // afterwards.
        CHECK(platform::ReplaceDurably(dir / "journal.new", dir / "journal") == ENOENT);
        CHECK(ReadFile(dir / "journal") == "kept");
    }
}

TEST_CASE("removing a file") {
    ScratchDir dir;
    WriteFile(dir / "journal", "J");
    WriteFile(dir / "other", "O");
    CHECK(platform::RemoveFile(dir / "journal") == 0);
    CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"other"});
    // Already gone, or never there: done all the same.
    CHECK(platform::RemoveFile(dir / "journal") == 0);
    // What counts is that no such file is left, so a repeated call succeeds, even where the folder
    // itself is missing.
    CHECK(platform::RemoveFile(dir / "missing/journal") == 0);
    CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"other"});
    // A directory is not a file.
    scratch::MakeDirectory(dir / "folder");
    // Tested just for failure, since the error for a directory differs between systems.
    CHECK(platform::RemoveFile(dir / "folder") != 0);
    CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"folder", "other"});
}

TEST_CASE("making private directories") {
    ScratchDir dir;

    SUBCASE("makes every missing level, private") {
        // Three levels are missing, and the middle one has a name beyond ASCII. The outermost and
        // the innermost are both checked for owner-only access, so making just the last one
        // private would not do.
        const std::string path = dir / ("state/" + kUnicodeName + "/journals");
        CHECK(platform::MakePrivateDirectories(path) == 0);
        CHECK(EntriesOf(dir / ("state/" + kUnicodeName + "/journals")).empty());
        CHECK(scratch::OwnerOnly(dir / "state"));
        CHECK(scratch::OwnerOnly(path));
        // What is there already is fine, with or without a separator at the end.
        CHECK(platform::MakePrivateDirectories(path) == 0);
        CHECK(platform::MakePrivateDirectories(path + "/") == 0);
        CHECK(platform::MakePrivateDirectories(dir / "state") == 0);
    }
    SUBCASE("below a directory that is there") {
        scratch::MakeDirectory(dir / "existing");
        WriteFile(dir / "existing/keep", "K");
        // One level is missing here, so that one is added and the existing folder keeps its
        // content.
        CHECK(platform::MakePrivateDirectories(dir / "existing/new") == 0);
        CHECK(EntriesOf(dir / "existing") == std::vector<std::string>{"keep", "new"});
        CHECK(ReadFile(dir / "existing/keep") == "K");
    }
    SUBCASE("a file in the way") {
        WriteFile(dir / "file", "F");
        // mkdir gives EEXIST for a file as well as for a directory, so "already there" cannot
        // simply count as success: a file must lead to ENOTDIR, whether it is the last part of the
        // path or one in the middle.
        CHECK(platform::MakePrivateDirectories(dir / "file") == ENOTDIR);
        CHECK(platform::MakePrivateDirectories(dir / "file/below") == ENOTDIR);
        CHECK(ReadFile(dir / "file") == "F");
    }
}

TEST_CASE("system message") {
    for (const int error : {ENOENT, EACCES, ENOSPC, EROFS, EIO}) {
        CAPTURE(error);
        const std::string message = platform::SystemMessage(error);
        CHECK_FALSE(message.empty());
        // The argument is a C errno value on either platform, and the text is the one the C
        // library gives for it.
        CHECK(message == std::strerror(error));
    }
    // Guards against one general text being returned for all errors.
    CHECK(platform::SystemMessage(ENOENT) != platform::SystemMessage(EACCES));
}

TEST_CASE("keeping a copy of a file") {
    ScratchDir dir;
    WriteFile(dir / "journal", "last journal");

    SUBCASE("a second name that outlives the first being replaced") {
        CHECK(platform::KeepCopy(dir / "journal", dir / "journal.previous") == 0);
        WriteFile(dir / "journal.new", "new journal");
        // Replacing moves another file onto the name "journal" and writes nothing into the old
        // one. This matters if the copy is a second name of the same file, because writing in
        // place would then change both.
        CHECK(platform::ReplaceDurably(dir / "journal.new", dir / "journal") == 0);
        CHECK(ReadFile(dir / "journal.previous") == "last journal");
        CHECK(ReadFile(dir / "journal") == "new journal");
    }
    SUBCASE("never over another file") {
        WriteFile(dir / "journal.previous", "other");
        // The existing copy is kept and the call fails, so whoever wants a newer copy has to
        // remove or rename the old one first.
        CHECK(platform::KeepCopy(dir / "journal", dir / "journal.previous") != 0);
        CHECK(ReadFile(dir / "journal.previous") == "other");
    }
    SUBCASE("of a missing file fails and makes nothing") {
        CHECK(platform::KeepCopy(dir / "missing", dir / "copy") != 0);
        CHECK(EntriesOf(dir.path()) == std::vector<std::string>{"journal"});
    }
}

TEST_CASE("locking a file") {
    ScratchDir dir;
    platform::FileLock first, second;
    // No lock file exists yet, so TryLock has to make it.
    REQUIRE(first.TryLock(dir / "journal.lock") == 0);
    CHECK(first.IsLocked());
    // Another holder, even in this process, has to wait.
    CHECK(second.TryLock(dir / "journal.lock") == EWOULDBLOCK);
    CHECK_FALSE(second.IsLocked());
    first.Unlock();
    CHECK(second.TryLock(dir / "journal.lock") == 0);
    {
        platform::FileLock third;
        CHECK(third.TryLock(dir / "journal.lock") == EWOULDBLOCK);
    }
    second.Unlock();
    // The lock file is made on demand, but not the folder it should lie in.
    CHECK(platform::FileLock().TryLock(dir / "missing/journal.lock") == ENOENT);
}

TEST_CASE("reading a plain file only") {
    ScratchDir dir;
    platform::PlainFileReader reader;
    std::string text(100, '\0');
    std::size_t got = 0;

    SUBCASE("what the file holds, then its end") {
        WriteFile(dir / "journal", "header\ndone 1\n");
        // The second argument is the largest size accepted, in bytes.
        REQUIRE(reader.Open(dir / "journal", 1000) == 0);
        CHECK(reader.Size() == 14);
        // Read sets got to the number of bytes delivered, and only that much of the buffer is
        // meaningful. "header\n" and "done 1\n" have 7 bytes each, which gives the size of 14 and
        // puts the next read exactly at the second line.
        CHECK(reader.Read(text.data(), 7, got) == 0);
        CHECK(text.substr(0, got) == "header\n");
        CHECK(reader.Read(text.data(), text.size(), got) == 0);
        CHECK(text.substr(0, got) == "done 1\n");
        // The end of the file is not an error: the result is 0 and got is 0.
        CHECK(reader.Read(text.data(), text.size(), got) == 0);
        CHECK(got == 0);
        CHECK(reader.SeekTo(7) == 0);
        CHECK(reader.Read(text.data(), text.size(), got) == 0);
        CHECK(text.substr(0, got) == "done 1\n");
    }
    SUBCASE("never past the size it had when opened") {
        WriteFile(dir / "journal", "abc");
        REQUIRE(reader.Open(dir / "journal", 1000) == 0);
        DurableFile grower;
        REQUIRE(grower.OpenForAppend(dir / "journal") == 0);
        CHECK(grower.Append("def") == 0);
        grower.Close();
        // The file holds 6 bytes by now and the buffer has room for 100, but the size was fixed at
        // 3 by Open, so a file that keeps growing still comes to an end.
        CHECK(reader.Read(text.data(), text.size(), got) == 0);
        CHECK(got == 3);
        CHECK(reader.Read(text.data(), text.size(), got) == 0);
        CHECK(got == 0);
    }
    SUBCASE("larger than the limit") {
        WriteFile(dir / "journal", "");
        scratch::SetSize(dir / "journal", 5000);
        // The limit itself is still allowed: 5000 bytes fail against 4999 and pass against 5000.
        // The refused Open leaves the reader usable for the next one.
        CHECK(reader.Open(dir / "journal", 4999) == EFBIG);
        CHECK(reader.Open(dir / "journal", 5000) == 0);
    }
    SUBCASE("a directory") {
        scratch::MakeDirectory(dir / "folder");
        CHECK(reader.Open(dir / "folder", 1000) != 0);
    }
    SUBCASE("a symbolic link") {
        WriteFile(dir / "journal", "header\n");
        if (!scratch::MakeSymbolicLink(dir / "journal", dir / "link"))
            return; // no symbolic links here
        // The link leads to a plain file well below the limit and is refused all the same: Open
        // looks at the entry itself and does not follow it.
        CHECK(reader.Open(dir / "link", 1000) == EINVAL);
    }
    SUBCASE("missing") {
        CHECK(reader.Open(dir / "missing", 1000) == ENOENT);
    }
#ifndef _WIN32
    SUBCASE("a pipe without a writer, at once") {
        REQUIRE(mkfifo((dir / "pipe").c_str(), 0600) == 0);
        // Opening a pipe for reading normally blocks until a writer comes, and none ever does
        // here, so a reader that simply opened it would hang the test.
        CHECK(reader.Open(dir / "pipe", 1000) == EINVAL);
    }
    SUBCASE("a device") {
        // This device never runs out of bytes, so its reported size would say nothing about how
        // much could be read.
        CHECK(reader.Open("/dev/zero", 1000) == EINVAL);
    }
#endif
}
