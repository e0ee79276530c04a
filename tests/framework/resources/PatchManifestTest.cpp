/*
 * Checks the text form of a patch list and the bundle lookups that are answered from it. The first
 * line is a header with version, data and optional further fields; later lines are elements split
 * at '|'. One group of tests parses, rejects, queries and writes back such text through
 * PatchManifest. The other hands it to BundleServices, which keeps the last list that parsed and
 * turns an element into a local path, size, version and encryption flag.
 */
#include "framework/resources/PatchManifest.h"

#include <gtest/gtest.h>

#include "framework/resources/BundleServices.h"
#include "tests/support/LogCapture.h"

using GameFramework::BundleServices;
using GameFramework::PatchElement;
using GameFramework::PatchManifest;

namespace {

TEST(PatchManifestTest, ParsesHeaderAndElementsByFieldCount) {
    // The number of fields decides how an element line is read. Four fields take the header's
    // version, 3; five carry their own, here 7; with six the fifth is ignored and the version is 3
    // again. The line with three fields and the blank line are skipped, leaving three elements.
    const auto manifest = PatchManifest::Parse(
        "3|abc\n"
        "data/config.ab|f1.bin|0123456789abcdef0123456789abcdef|1024\n"
        "ui/root.ab|f2.bin|ffff|2048|7\n"
        "six.ab|f3.bin|aaaa|9|8|extra\n"
        "three|fields|only\n"
        "\n");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->ResourceVersion, 3);
    EXPECT_EQ(manifest->ResourceVersionData, "abc");
    EXPECT_FALSE(manifest->IsEncrypAB);
    ASSERT_EQ(manifest->DicPatchInfo().size(), 3u);
    EXPECT_EQ(manifest->DicPatchInfo().at("data/config.ab"),
              (PatchElement{"data/config.ab", "f1.bin", "0123456789abcdef0123456789abcdef", 1024, 3}));
    EXPECT_EQ(manifest->DicPatchInfo().at("ui/root.ab").Version, 7);
    EXPECT_EQ(manifest->DicPatchInfo().at("six.ab").Version, 3);
    EXPECT_FALSE(manifest->ContainsByBundleName("three"));
}

TEST(PatchManifestTest, HeaderFieldsAndLineEnds) {
    struct Case {
        const char* text;
        bool encrypted;
        std::int32_t version;
        const char* data;
    };
    // A fourth header field turns the encryption flag on, whatever it holds: four or five fields
    // give true, two or three give false. Numbers are trimmed, so " 6 " reads as 6, but the data
    // field is kept as written, including a trailing carriage return.
    const Case cases[] = {
        {"5|d|x|y\n", true, 5, "d"},
        {"5|d|x\n", false, 5, "d"},
        {"5|d|x|y|z", true, 5, "d"},
        {" 6 |d\r\n", false, 6, "d\r"},
    };
    for (const Case& c : cases) {
        const auto manifest = PatchManifest::Parse(c.text);
        ASSERT_TRUE(manifest) << c.text;
        EXPECT_EQ(manifest->IsEncrypAB, c.encrypted) << c.text;
        EXPECT_EQ(manifest->ResourceVersion, c.version) << c.text;
        EXPECT_EQ(manifest->ResourceVersionData, c.data) << c.text;
    }
    // Numbers with blanks and a carriage return around them are accepted.
    const auto crlf = PatchManifest::Parse("1|x\r\na|b|c| 12\r\nd|e|f|3| 4\r\n");
    ASSERT_TRUE(crlf);
    EXPECT_EQ(crlf->DicPatchInfo().at("a").Size, 12u);
    EXPECT_EQ(crlf->DicPatchInfo().at("d").Version, 4);
}

TEST(PatchManifestTest, BadListsGiveNoManifest) {
    // In order: a header with one field, a version that is no number, a size that is no number, a
    // negative size, an element version that is no number, the same bundle name twice, and a
    // version too large for 32 bits.
    const char* bad[] = {
        "3\n",
        "x|abc\n",
        "3|abc\na|b|c|big\n",
        "3|abc\na|b|c|-1\n",
        "3|abc\na|b|c|1|v\n",
        "3|abc\na|b|c|1\na|d|e|2\n",
        "99999999999|v\n",
    };
    for (const char* text : bad) {
        // Declared inside the loop so that a message left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(PatchManifest::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    testing_support::LogCapture log;
    // Empty text is not a failure, unlike the short header "3\n" above: it gives a manifest with
    // version 0 and no elements, and one log line.
    const auto empty = PatchManifest::Parse("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->ResourceVersion, 0);
    EXPECT_TRUE(empty->DicPatchInfo().empty());
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"清单文件为空\nCPAPI:{\"cmd\":\"Filter\" \"name\":\"MyGame\"}"});
}

TEST(PatchManifestTest, LookupsVersionsAndWrittenForm) {
    const auto manifest = PatchManifest::Parse("2|v1||\nm.ab|o.bin|Abc|10|5\n");
    ASSERT_TRUE(manifest);
    // The held version is 5. A probe with 6 gives 1, with 5 gives 0 and with 4 gives 2; a name
    // that is not listed also gives 1, the same answer as a newer version.
    const PatchElement probe{"m.ab", "", "Abc", 0, 6};
    EXPECT_EQ(manifest->CheckVer(probe), 1);
    EXPECT_EQ(manifest->CheckVer({"m.ab", "", "", 0, 5}), 0);
    EXPECT_EQ(manifest->CheckVer({"m.ab", "", "", 0, 4}), 2);
    EXPECT_EQ(manifest->CheckVer({"other", "", "", 0, 0}), 1);
    // The probe differs from the held element in size and version and still matches, so those do
    // not count. The hash is compared with its case: "Abc" matches and "abc" does not.
    EXPECT_TRUE(manifest->ContainsByMD5(probe));
    EXPECT_FALSE(manifest->ContainsByMD5({"m.ab", "", "abc", 0, 0}));
    PatchElement found;
    ASSERT_TRUE(manifest->TryGetValue("m.ab", found));
    EXPECT_EQ(found.GetFileString(), "m.ab|o.bin|Abc|10|5");
    EXPECT_FALSE(manifest->TryGetValue("none", found));

    // The written list reads back as the same manifest.
    const std::string text = manifest->ToText();
    // The two blank header fields have to be written out. Without them the header would have two
    // fields, and the list read back would lose its encryption flag.
    EXPECT_EQ(text, "2|v1||\nm.ab|o.bin|Abc|10|5\n");
    const auto again = PatchManifest::Parse(text);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsEncrypAB);
    EXPECT_EQ(again->DicPatchInfo(), manifest->DicPatchInfo());
}

TEST(BundleServicesTest, AnswersFromTheHeldList) {
    testing_support::LogCapture log;
    BundleServices services("/streaming/Android/qzwxrk/");
    EXPECT_FALSE(services.CheckHaveLocalAsset("data/config.ab"));
    EXPECT_TRUE(services.CheckContentIntegrity("anything"));

    ASSERT_TRUE(services.ReadStreamingPatchManifest("4|d|e|f\ndata/config.ab|x1.bin|md5|100|9\n"));
    EXPECT_TRUE(services.CheckHaveLocalAsset("data/config.ab"));
    const GameFramework::BundleAssetInfo info = services.GetAssetBundleInfo("data/config.ab");
    EXPECT_EQ(info.BundleName(), "data/config.ab");
    // The path is the folder joined with the element's second field, x1.bin, and not with the
    // bundle name.
    EXPECT_EQ(info.LocalPath(), "/streaming/Android/qzwxrk/x1.bin");
    EXPECT_EQ(info.RemoteURL(), "");
    EXPECT_EQ(info.Version(), 9);
    EXPECT_TRUE(info.IsEncrypAB());
    EXPECT_EQ(info.Size(), 100u);
    EXPECT_TRUE(log.Lines().empty());

    // An unknown name still returns an info object, with a blank path and version 0, so callers
    // learn of the miss from its contents or from the warning.
    const GameFramework::BundleAssetInfo missing = services.GetAssetBundleInfo("ui/none.ab");
    EXPECT_EQ(missing.LocalPath(), "");
    EXPECT_EQ(missing.Version(), 0);
    EXPECT_FALSE(missing.IsEncrypAB());
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Not found element in patch manifest : ui/none.ab"});

    // A list that does not parse keeps the earlier one.
    EXPECT_FALSE(services.ReadStreamingPatchManifest("bad"));
    EXPECT_TRUE(services.CheckHaveLocalAsset("data/config.ab"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST(BundleServicesTest, AFileNameThatLeavesTheBundleFolderIsRefused) {
    // Separators of both kinds are refused, and so is ".." inside a plain name such as "x..bin".
    // The list itself parses; the refusal comes at lookup, as a blank path and one error line. The
    // capture is made anew for each name, so the count of 1 holds per name.
    for (const char* name : {"../x.bin", "a/b.bin", "a\\b.bin", "..", "x..bin", "/etc/passwd", ""}) {
        testing_support::LogCapture log;
        BundleServices services("/streaming/Android/qzwxrk/");
        ASSERT_TRUE(services.ReadStreamingPatchManifest("1|d\nm.ab|" + std::string(name) + "|md5|10|1\n"))
            << name;
        EXPECT_EQ(services.GetAssetBundleInfo("m.ab").LocalPath(), "") << name;
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << name;
    }
}

}  // namespace
