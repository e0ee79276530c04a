/*
 * Runs atomic saves, cleanup of leftover temporaries, whole-file reads and moving a file aside
 * against real files on disk. Every test works in a temporary folder of its own, so the tests
 * share no files. Results are read back with plain streams and folder listings rather than through
 * the calls being tested, and a test that saves successfully also checks what lies beside the
 * target or what it holds.
 */
#include "engine/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SafeFile;

namespace {

// A file that can't be opened gives an empty string, so a missing result shows up as a failed
// comparison and not as an exception.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The entries of the folder whose names begin with the file's temporary prefix.
std::vector<std::string> Temporaries(const fs::path& path) {
    std::vector<std::string> names;
    const std::string prefix = SafeFile::TemporaryPrefix(path).filename().string();
    // The parent folder has to exist, because this iterator throws when it can't open the folder.
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

TEST(SafeFileTest, WritesWholeAndLeavesNoTemporary) {
    testing_support::TempFolder temp;
    const fs::path path = temp.Path() / "a.txt";
    ASSERT_TRUE(SafeFile::WriteAtomically(path, "first"));
    // The second text is shorter on purpose: writing over the old bytes in place would leave
    // "2ndst".
    ASSERT_TRUE(SafeFile::WriteAtomically(path, "2nd"));
    EXPECT_EQ(Read(path), "2nd");
    EXPECT_TRUE(Temporaries(path).empty());

    std::string error;
    // The parent folders don't exist, so the save must report failure and fill in the error.
    EXPECT_FALSE(SafeFile::WriteAtomically(temp.Path() / "no/such/folder.txt", "x", &error));
    EXPECT_FALSE(error.empty());
    // Renaming over a folder fails; the error names the temporary file, which goes.
    fs::create_directory(temp.Path() / "dir");
    EXPECT_FALSE(SafeFile::WriteAtomically(temp.Path() / "dir", "x", &error));
    EXPECT_NE(error.find(SafeFile::TemporaryPrefix(temp.Path() / "dir").string()), std::string::npos)
        << error;
    EXPECT_TRUE(Temporaries(temp.Path() / "dir").empty());
}

TEST(SafeFileTest, TwoProcessesSavingOneFileNeverMixOrFailEachOther) {
    testing_support::TempFolder temp;
    const fs::path path = temp.Path() / "UserData.txt";
    // Both texts have the same length and hold one letter each, so a file with bytes from both, or
    // a cut one, equals neither.
    const std::string mine(4096, 'a');
    const std::string theirs(4096, 'b');
    constexpr int kSaves = 300;
    // From here two processes run the same loop on one path, each with its own copy of every
    // variable. Failures in the child can therefore reach the parent only through the exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            failed += SafeFile::WriteAtomically(path, theirs) ? 0 : 1;
        }
        ::_exit(failed == 0 ? 0 : 1);
    }
    int failed = 0;
    int mixed = 0;
    for (int i = 0; i < kSaves; ++i) {
        failed += SafeFile::WriteAtomically(path, mine) ? 0 : 1;
        // The parent has just saved, so the file must exist; which process saved last is open, so
        // either whole text is right.
        const std::string now = Read(path);
        mixed += now == mine || now == theirs ? 0 : 1;
    }
    int status = 0;
    // The child has to be finished before the folder is searched, or a temporary of a save still
    // under way would count as a leftover.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_TRUE(Temporaries(path).empty());
}

TEST(SafeFileTest, OnlyTheTemporariesOfWritersThatAreGoneAreCleanedAway) {
    testing_support::TempFolder temp;
    const fs::path path = temp.Path() / "UserData.txt";
    const std::string prefix = SafeFile::TemporaryPrefix(path).string();
    // Process 1 always runs; no process has an id this high.
    const std::string running = prefix + "1.0";
    const std::string gone = prefix + "2147483000.3";
    const std::string legacy = path.string() + ".tmp";
    const std::string other = prefix + "notes";
    for (const std::string& name : {running, gone, legacy, other}) {
        std::ofstream(name) << "half";
    }
    ASSERT_TRUE(SafeFile::WriteAtomically(path, "whole"));
    EXPECT_EQ(Read(running), "half");  // a save of its own never touches another's temporary

    // The two removed are the one with the unused process id and the old ".tmp" form. The file of
    // process 1 stays because that process runs, and "notes" stays because no process id follows
    // the prefix.
    EXPECT_EQ(SafeFile::RemoveStaleTemporaries(path), 2);
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_EQ(Read(path), "whole");
}

TEST(SafeFileTest, ReadsNeverThrow) {
    testing_support::TempFolder temp;
    // Starts filled so that the check after the missing file proves the read empties it.
    std::string out = "old";
    std::string error;
    EXPECT_EQ(SafeFile::ReadWhole(temp.Path() / "missing", out, &error), SafeFile::ReadStatus::Missing);
    EXPECT_TRUE(out.empty());
    // A folder where the file should be.
    fs::create_directory(temp.Path() / "folder");
    EXPECT_EQ(SafeFile::ReadWhole(temp.Path() / "folder", out, &error), SafeFile::ReadStatus::Unreadable);
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    // The length is given because the constructor would otherwise stop at the zero byte and write
    // only "a".
    std::ofstream(temp.Path() / "file", std::ios::binary) << std::string("a\0b", 3);
    EXPECT_EQ(SafeFile::ReadWhole(temp.Path() / "file", out), SafeFile::ReadStatus::Read);
    EXPECT_EQ(out, std::string("a\0b", 3));
}

TEST(SafeFileTest, MoveAsideKeepsEveryEarlierCopy) {
    testing_support::TempFolder temp;
    const fs::path path = temp.Path() / "UserData.txt";
    EXPECT_FALSE(SafeFile::MoveAside(path).has_value());
    // Each round creates the file anew, since the move took the last one away; the later copies
    // get the numbers 2 and 3.
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream(path) << content;
        ASSERT_TRUE(SafeFile::MoveAside(path).has_value());
    }
    EXPECT_EQ(Read(temp.Path() / "UserData.txt.bad"), "one");
    EXPECT_EQ(Read(temp.Path() / "UserData.txt.bad2"), "two");
    EXPECT_EQ(Read(temp.Path() / "UserData.txt.bad3"), "three");
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
