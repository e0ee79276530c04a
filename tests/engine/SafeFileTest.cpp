#include "engine/SafeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SafeFile;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SafeFileTest, WritesWholeAndLeavesNoTemporary) {
    testing_support::TempFolder temp;
    const fs::path path = temp.Path() / "a.txt";
    ASSERT_TRUE(SafeFile::WriteAtomically(path, "first"));
    ASSERT_TRUE(SafeFile::WriteAtomically(path, "2nd"));
    EXPECT_EQ(Read(path), "2nd");
    EXPECT_FALSE(fs::exists(SafeFile::TemporaryPath(path)));

    std::string error;
    EXPECT_FALSE(SafeFile::WriteAtomically(temp.Path() / "no/such/folder.txt", "x", &error));
    EXPECT_FALSE(error.empty());
    // Renaming over a folder fails; the temporary file goes.
    fs::create_directory(temp.Path() / "dir");
    EXPECT_FALSE(SafeFile::WriteAtomically(temp.Path() / "dir", "x", &error));
    EXPECT_FALSE(fs::exists(SafeFile::TemporaryPath(temp.Path() / "dir")));
}

TEST(SafeFileTest, MoveAsideKeepsEveryEarlierCopy) {
    testing_support::TempFolder temp;
    const fs::path path = temp.Path() / "UserData.txt";
    EXPECT_FALSE(SafeFile::MoveAside(path).has_value());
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
