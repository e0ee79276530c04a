/*
 * Pins down how FilePathHelper cuts names, extensions and table names out of path strings. The
 * tests pass plain text and touch no files. Where nothing matches, the functions that return an
 * optional give nullopt, while RemoveExName returns its input.
 */
#include "framework/core/FilePathHelper.h"

#include <gtest/gtest.h>

using GameFramework::FilePathHelper;
using Maybe = std::optional<std::string>;

namespace {

TEST(FilePathHelperTest, ExtensionsFollowThePattern) {
    const std::pair<std::string, Maybe> cases[] = {
        {"/data/LocalFile/a.txt", "txt"},
        {"/a/b.tar.gz", "gz"},
        {"C:\\res\\ui.bundle", "bundle"},
        {"/data/LocalFile/Makefile", "Makefile"},  // no dot: the pattern takes the whole name
        {"/a/.bashrc", "ashrc"},
        {"a.txt", std::nullopt},  // nothing before the name
        {"/a.txt", "txt"},
        {"/dir/x.", std::nullopt},
        {"/dir/\xe4\xb8\xad.json", "json"},
        {"/dir/\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87"},
    };
    for (const auto& [path, ext] : cases) {
        EXPECT_EQ(FilePathHelper::GetExName(path), ext) << path;
    }
}

TEST(FilePathHelperTest, NamesAndParts) {
    EXPECT_EQ(FilePathHelper::GetFileName("/a/b/c.txt"), "c.txt");
    EXPECT_EQ(FilePathHelper::GetFileName("a\\b\\c.txt"), "c.txt");
    EXPECT_EQ(FilePathHelper::GetFileName("a/b\\c"), "b\\c");  // the earlier of the two matches
    EXPECT_EQ(FilePathHelper::GetFileName("/a/"), std::nullopt);
    EXPECT_EQ(FilePathHelper::GetFileName("plain"), std::nullopt);

    EXPECT_EQ(FilePathHelper::GetTableName("Data\\Config\\LevelConfig.txt"), "LevelConfig");
    EXPECT_EQ(FilePathHelper::GetTableName("Data\\LevelConfig.txt"), "LevelConfig");
    // GetTableName looks for backslashes, so a path with forward slashes gives nullopt.
    EXPECT_EQ(FilePathHelper::GetTableName("Data/LevelConfig.txt"), std::nullopt);
    EXPECT_EQ(FilePathHelper::GetPackName("Out\\pack"), "pack");
    EXPECT_EQ(FilePathHelper::GetPackName("Out\\pack.zip"), std::nullopt);

    EXPECT_EQ(FilePathHelper::RemoveExName("name.tar.gz"), "name");
    // The result runs from the first character that is no dot up to the next dot: "..a.b" gives
    // "a", "name.tar.gz" gives "name".
    EXPECT_EQ(FilePathHelper::RemoveExName("..a.b"), "a");
    EXPECT_EQ(FilePathHelper::RemoveExName("noext"), "noext");
}

}  // namespace
