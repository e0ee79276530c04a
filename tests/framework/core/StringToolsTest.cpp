/*
 * Pins the text helpers down by example: pattern matching and splitting, file names, number and
 * version checks, placeholders, cutting, code points and trimming. Each call stands on its own and
 * shares no state. Many of the cases are edge inputs, where some helpers return no value and
 * others an empty text, a difference callers have to respect.
 */
#include "framework/core/StringTools.h"

#include <gtest/gtest.h>

#include "framework/core/GameFrameworkException.h"

using GameFramework::StringTools;
using Texts = std::vector<std::string>;

namespace {

TEST(StringToolsTest, MatchesReplacesAndSplitsByPattern) {
    EXPECT_EQ(StringTools::GetFirstMatch("lv12_b3", "[0-9]+"), "12");
    // The pattern can match nothing at all at the first letter; such an empty match counts as no
    // match.
    EXPECT_EQ(StringTools::GetFirstMatch("abc", "[0-9]*"), std::nullopt);
    EXPECT_EQ(StringTools::GetFirstMatch("", "a"), std::nullopt);
    EXPECT_EQ(StringTools::GetAllMatchs("a1b22c333", "[0-9]+"), (Texts{"1", "22", "333"}));
    EXPECT_EQ(StringTools::GetAllMatchs2("abc", "[0-9]+"), std::nullopt);

    EXPECT_EQ(StringTools::Replace("a1b22", "[0-9]+", "#"), "a#b#");
    EXPECT_EQ(StringTools::Replace("a1b22", "[0-9]+", ""), "ab");
    // Empty input gives no value, while the line above gives a text for input that is not empty.
    EXPECT_EQ(StringTools::Replace("", "[0-9]+", "#"), std::nullopt);
    EXPECT_EQ(StringTools::RemoveReturn("a\r\nb\rc\nd"), "abcd");

    // The separator is a comma with an optional space, and the trailing comma yields a last empty
    // part.
    EXPECT_EQ(StringTools::Split("a, b,c,", ", ?"), (Texts{"a", "b", "c", ""}));
    EXPECT_EQ(StringTools::Split("abc", ""), std::nullopt);
    EXPECT_EQ(StringTools::SplitStr("a||b", '|'), (Texts{"a", "", "b"}));
    EXPECT_EQ(StringTools::SplitStr("", '|'), std::nullopt);
}

TEST(StringToolsTest, PathsAndExtensions) {
    EXPECT_EQ(StringTools::ChangePathFormat("a\\b\\c.txt"), "a/b/c.txt");
    // Each row holds the text, its extension and the text without it. "file." has no extension but
    // still loses its dot, ".hidden" keeps its whole name, and of a text with a line break only
    // the last line remains.
    const std::tuple<std::string, std::optional<std::string>, std::string> cases[] = {
        {"dir/file.tar.gz", "gz", "dir/file.tar"},
        {"file", std::nullopt, "file"},
        {"file.", std::nullopt, "file"},
        {".hidden", "hidden", ".hidden"},
        {"one\ntwo.txt", "txt", "two"},
    };
    for (const auto& [text, ext, without] : cases) {
        EXPECT_EQ(StringTools::GetExName(text), ext) << text;
        EXPECT_EQ(StringTools::RemoveExName(text), without) << text;
    }
}

TEST(StringToolsTest, NumbersFormatsAndVersions) {
    // Accepted are an optional minus, digits, then optionally a dot with or without more digits;
    // one line break at the end is let through.
    for (const char* yes : {"0", "-12", "3.", "3.25", "7\n"}) {
        EXPECT_TRUE(StringTools::IsNumber(yes)) << yes;
    }
    for (const char* no : {"", "-", ".5", "1e3", "+1", " 1", "1.2.3"}) {
        EXPECT_FALSE(StringTools::IsNumber(no)) << no;
    }

    EXPECT_EQ(StringTools::Format("{0} of {1}", 3, "ten"), "3 of ten");
    // A placeholder without an argument stays in the text.
    EXPECT_EQ(StringTools::Format("{1} alone", "x"), "{1} alone");
    EXPECT_EQ(StringTools::Format("no placeholders", "x"), "no placeholders");
    EXPECT_EQ(StringTools::Format("{0}{0}-{1}", Texts{"a", "b", "c"}), "aa-b");
    // Replacement is in turn: text filled in for {0} is itself filled for {1}.
    EXPECT_EQ(StringTools::Format("{0} {1}", "{1}", "z"), "z z");

    // Parts compare as numbers, from the left: 10 is above 9, though as text "10" would sort
    // first.
    EXPECT_TRUE(StringTools::isNeedUpdata("1.2.10", "1.2.9"));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.2", "1.2.0"));
    EXPECT_FALSE(StringTools::isNeedUpdata("1.2.9", "1.3"));
    // An empty second version counts as older than 0.0.1.
    EXPECT_TRUE(StringTools::isNeedUpdata("0.0.1", ""));
    EXPECT_THROW(StringTools::isNeedUpdata("1.x", "1.0"), GameFramework::GameFrameworkException);
}

TEST(StringToolsTest, CutsTrimsAndCodeUnits) {
    // The number is the zero-based index of the separator to cut at. Index 5 is past the last one
    // and cuts there, and -1 keeps the whole text.
    EXPECT_EQ(StringTools::SubstringIndexOf("a/b/c", '/', 0), "a");
    EXPECT_EQ(StringTools::SubstringIndexOf("a/b/c", '/', 1), "a/b");
    EXPECT_EQ(StringTools::SubstringIndexOf("a/b/c", '/', 5), "a/b");
    EXPECT_EQ(StringTools::SubstringIndexOf("a/b/c", '/', -1), "a/b/c");
    EXPECT_EQ(StringTools::SubstringIndexOf("abc", '/', 0), "abc");

    EXPECT_EQ(StringTools::String2Unicode("A"), 0x41u);
    // The three UTF-8 bytes give 0x4000 + 0xe00 + 0x2d = 0x4e2d.
    EXPECT_EQ(StringTools::String2Unicode("\xe4\xb8\xad"), 0x4e2du);
    EXPECT_EQ(StringTools::String2Unicodes("a\xe4\xb8\xad"), (std::vector<std::uint64_t>{0x61, 0x4e2d}));

    EXPECT_EQ(StringTools::Trim(" \t key \r\n"), "key");
    // Full-width and no-break spaces count as white space, other characters do not.
    EXPECT_EQ(StringTools::Trim("\xe3\x80\x80\xe4\xb8\xad\xc2\xa0"), "\xe4\xb8\xad");
    EXPECT_EQ(StringTools::Trim("   "), "");
}

}  // namespace
