/*
 * Checks a key-value store that lives in memory and reaches disk as one JSON file, only through
 * OnSave or the timed save. Each test points the device folders at a temporary folder, optionally
 * plants a file, calls OnInit to load it, works through the static calls, and then compares the
 * exact bytes on disk, the folder's contents and the log. Reset followed by OnInit stands for a
 * restart of the game. OnInit must come before other use, and files that cannot be understood are
 * moved aside rather than lost.
 */
#include "framework/core/UserDataPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/TimeModule.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using GameFramework::UserDataPrefs;

namespace {

class UserDataPrefsTest : public ::testing::Test {
protected:
    // OnInit is left to the tests, because many of them have to put a file in place before it
    // reads.
    void SetUp() override {
        engine::Device::SetFolders(temp.File("apk/base.apk"), temp.File("files"), temp.File("stream"));
    }

    std::string FilePath() const { return temp.File("files/LocalFile/UserData/UserData.txt"); }
    // Creates the folder first, since opening the stream would not. Binary mode keeps the bytes as
    // given, byte order mark included, and the temporary stream closes at the end of its
    // statement, so the text is on disk when this returns.
    void WriteFile(const std::string& text) const {
        fs::create_directories(fs::path(FilePath()).parent_path());
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    // A missing file reads as empty text, so absence is checked with fs::exists.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Sorted because directory iteration has no defined order. Throws if the folder does not exist
    // yet, so it is used only after a write.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(FilePath()).parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempFolder temp;
    testing_support::LogCapture log;
};

TEST_F(UserDataPrefsTest, SavesTheStoreAsTheFrameworkJsonTextInStoreOrder) {
    UserDataPrefs::OnInit();
    EXPECT_EQ(UserDataPrefs::FilePath(), FilePath());
    EXPECT_FALSE(fs::exists(FilePath()));  // nothing is written without a save
    UserDataPrefs::SetInt("GF_FirstStart", 1);
    UserDataPrefs::SetFloat("MusicGameVolume", 0.8f);
    UserDataPrefs::SetString("Day", std::string("2024-05-01"));
    UserDataPrefs::SetString("GF_LastUser", std::string("\xe7\x8e\xa9\xe5\xae\xb6"));
    // The three setters fill separate fields of one entry, so this key ends up with a text, -7 and
    // 1.5E-06 together.
    UserDataPrefs::SetInt("GF_LastUser", -7);
    UserDataPrefs::SetFloat("GF_LastUser", 1.5e-6f);
    UserDataPrefs::SetInt("GF_FirstStart", 2);  // a replaced value keeps its place
    EXPECT_FALSE(fs::exists(FilePath()));
    UserDataPrefs::OnSave();
    // An unset text is written as null and an unset number as 0. Floats appear in short form, 0.8
    // rather than the longer expansion of the nearest float, and small ones with a two-digit
    // exponent.
    const std::string expected =
        "{\"UserDataList\":[{\"Key\":\"GF_FirstStart\",\"StrVar\":null,\"IntVar\":2,\"FloatVar\":0},"
        "{\"Key\":\"MusicGameVolume\",\"StrVar\":null,\"IntVar\":0,\"FloatVar\":0.8},"
        "{\"Key\":\"Day\",\"StrVar\":\"2024-05-01\",\"IntVar\":0,\"FloatVar\":0},"
        "{\"Key\":\"GF_LastUser\",\"StrVar\":\"\xe7\x8e\xa9\xe5\xae\xb6\",\"IntVar\":-7,\"FloatVar\":1.5E-06}"
        "]}";
    EXPECT_EQ(Read(FilePath()), expected);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"UserData.txt"}));  // no temporary left

    // Read back, the same text comes out again.
    UserDataPrefs::Reset();
    UserDataPrefs::OnInit();
    EXPECT_EQ(UserDataPrefs::GetString("GF_LastUser"), "\xe7\x8e\xa9\xe5\xae\xb6");
    EXPECT_EQ(UserDataPrefs::GetFloat("MusicGameVolume"), 0.8f);
    // With the old file gone, the text compared next can only come from the loaded store. It also
    // shows that a save writes even when nothing changed since loading.
    fs::remove(FilePath());
    UserDataPrefs::OnSave();
    EXPECT_EQ(Read(FilePath()), expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserDataPrefsTest, EachSetterChangesOnlyItsFieldOfTheKey) {
    UserDataPrefs::OnInit();
    UserDataPrefs::SetInt("A", 3);
    UserDataPrefs::SetFloat("A", 1.5f);
    ASSERT_EQ(UserDataPrefs::Entries().size(), 1u);
    EXPECT_EQ(UserDataPrefs::GetInt("A"), 3);
    EXPECT_EQ(UserDataPrefs::GetFloat("A"), 1.5f);
    EXPECT_EQ(UserDataPrefs::GetString("A", "x"), "x");  // no text was set
    // An empty text counts as set, unlike an absent one, so the getter now returns it instead of
    // the default.
    UserDataPrefs::SetString("A", std::string(""));
    EXPECT_EQ(UserDataPrefs::GetString("A", "x"), "");

    UserDataPrefs::SetInt("OnlyInt", 4);
    EXPECT_EQ(UserDataPrefs::GetFloat("OnlyInt", 9.0f), 0.0f);  // the entry's field, not the default
    EXPECT_EQ(UserDataPrefs::GetInt("Missing", 5), 5);
    EXPECT_EQ(UserDataPrefs::GetFloat("Missing", 0.5f), 0.5f);
    EXPECT_EQ(UserDataPrefs::GetString("Missing", "d"), "d");
    EXPECT_EQ(UserDataPrefs::GetString("Missing"), "");

    // An absent text and an empty key change nothing.
    UserDataPrefs::SetString("B", std::nullopt);
    UserDataPrefs::SetInt("", 1);
    UserDataPrefs::SetFloat("", 1.0f);
    UserDataPrefs::SetString("", std::string("v"));
    EXPECT_FALSE(UserDataPrefs::HasKey("B"));
    EXPECT_FALSE(UserDataPrefs::HasKey(""));
    // "A" and "OnlyInt" only; the ignored calls left no empty entries behind.
    EXPECT_EQ(UserDataPrefs::Entries().size(), 2u);

    UserDataPrefs::DeleteKey("A");
    UserDataPrefs::DeleteKey("never there");
    EXPECT_FALSE(UserDataPrefs::HasKey("A"));
    EXPECT_TRUE(UserDataPrefs::HasKey("OnlyInt"));
    UserDataPrefs::DeleteAll();
    EXPECT_FALSE(UserDataPrefs::HasKey("OnlyInt"));
    UserDataPrefs::OnSave();
    // An emptied store is still saved, as an empty list, so deleted keys do not return on the next
    // load.
    EXPECT_EQ(Read(FilePath()), "{\"UserDataList\":[]}");
}

TEST_F(UserDataPrefsTest, BeforeInitialisationReadsGiveDefaultsAndWritesAreIgnored) {
    WriteFile("{\"UserDataList\":[{\"Key\":\"A\",\"StrVar\":null,\"IntVar\":3,\"FloatVar\":0}]}");
    UserDataPrefs::SetInt("B", 2);
    EXPECT_EQ(UserDataPrefs::GetInt("A", 7), 7);
    EXPECT_FALSE(UserDataPrefs::HasKey("B"));
    // A save before OnInit leaves the file alone. If it wrote the still empty store, the saved
    // data would be lost.
    UserDataPrefs::OnSave();
    EXPECT_EQ(Read(FilePath()),
              "{\"UserDataList\":[{\"Key\":\"A\",\"StrVar\":null,\"IntVar\":3,\"FloatVar\":0}]}");
    EXPECT_FALSE(UserDataPrefs::IsInit());

    UserDataPrefs::OnInit();
    EXPECT_EQ(UserDataPrefs::GetInt("A"), 3);
    // A second initialisation only logs; it does not read the file again.
    WriteFile("{\"UserDataList\":[]}");
    UserDataPrefs::OnInit();
    EXPECT_EQ(UserDataPrefs::GetInt("A"), 3);
    // Exactly one line: it comes from the second OnInit, and the ignored calls before the first
    // one log nothing at this level.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"UserDataPrefs已经初始化" +
                                        std::string(GameFramework::CLog::kCodeFilter)}));
}

TEST_F(UserDataPrefsTest, LoadingKeepsTheLastEntryOfAKeyAndSkipsEntriesWithoutOne) {
    // Holds a leading byte order mark, a null entry, an empty key, a missing key, and "A" twice.
    // None of these makes the file count as damaged.
    WriteFile(
        "\xEF\xBB\xBF{\"UserDataList\":[{\"Key\":\"A\",\"StrVar\":\"first\",\"IntVar\":1,\"FloatVar\":0},"
        "null,{\"Key\":\"\",\"IntVar\":5},{\"IntVar\":6},"
        "{\"Key\":\"B\",\"StrVar\":null,\"IntVar\":2,\"FloatVar\":0.25},"
        "{\"Key\":\"A\",\"StrVar\":\"last\",\"IntVar\":9,\"FloatVar\":0}]}");
    UserDataPrefs::OnInit();
    const std::vector<GameFramework::UserVariable> entries = UserDataPrefs::Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The later "A" replaces the values but keeps the place of the first, so it still comes before
    // "B".
    EXPECT_EQ(entries[0].Key, "A");
    EXPECT_EQ(entries[0].StrVar, "last");
    EXPECT_EQ(entries[0].IntVar, 9);
    EXPECT_EQ(entries[1].Key, "B");
    EXPECT_EQ(entries[1].FloatVar, 0.25f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserDataPrefsTest, AFileWithoutAListIsAnEmptyStore) {
    for (const char* text : {"{}", "{\"UserDataList\":null}"}) {
        // OnInit does not read again on an initialised store, so each round has to reset it first.
        UserDataPrefs::Reset();
        WriteFile(text);
        UserDataPrefs::OnInit();
        EXPECT_TRUE(UserDataPrefs::Entries().empty()) << text;
        EXPECT_TRUE(log.Lines().empty()) << text;
        // No ".bad" file appears: a missing or null list is a valid empty store, not damage.
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"UserData.txt"})) << text;
    }
}

TEST_F(UserDataPrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // From no text and cut-off text, through a wrong root, list or entry type, to single fields of
    // the wrong kind. Whole numbers are strict: 2.5 is refused, and so is 3000000000, which
    // exceeds the int limit of 2147483647. One bad field condemns the whole file.
    const char* damaged[] = {
        "",
        "{\"UserDataList\":[{\"Key\":\"A\"",
        "not json at all",
        "[{\"Key\":\"A\",\"IntVar\":1}]",
        "{\"UserDataList\":5}",
        "{\"UserDataList\":[\"A\"]}",
        "{\"UserDataList\":[{\"Key\":7,\"IntVar\":1}]}",
        "{\"UserDataList\":[{\"Key\":\"A\",\"StrVar\":{}}]}",
        "{\"UserDataList\":[{\"Key\":\"A\",\"IntVar\":\"3\"}]}",
        "{\"UserDataList\":[{\"Key\":\"A\",\"IntVar\":2.5}]}",
        "{\"UserDataList\":[{\"Key\":\"A\",\"IntVar\":3000000000}]}",
        "{\"UserDataList\":[{\"Key\":\"A\",\"FloatVar\":true}]}",
    };
    for (const char* text : damaged) {
        UserDataPrefs::Reset();
        // Also clears the ".bad" file of the previous round, so that this round's file can take
        // the plain name checked below.
        fs::remove_all(fs::path(FilePath()).parent_path());
        log.Clear();
        WriteFile(text);

        UserDataPrefs::OnInit();
        EXPECT_TRUE(UserDataPrefs::IsInit()) << text;
        EXPECT_TRUE(UserDataPrefs::Entries().empty()) << text;
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << text;
        // The error has to name the file, so that it can be found from the log.
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(FilePath()), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(FilePath())) << text;
        EXPECT_EQ(Read(FilePath() + ".bad"), text) << text;

        // The game goes on with a fresh file; the damaged one stays aside.
        UserDataPrefs::SetInt("GF_FirstStart", 1);
        UserDataPrefs::OnSave();
        EXPECT_EQ(
            Read(FilePath()),
            "{\"UserDataList\":[{\"Key\":\"GF_FirstStart\",\"StrVar\":null,\"IntVar\":1,\"FloatVar\":0}]}")
            << text;
        EXPECT_EQ(Read(FilePath() + ".bad"), text) << text;
    }
}

TEST_F(UserDataPrefsTest, AFileThatCannotBeReadIsSetAsideAndStaleTemporariesGo) {
    // A folder where the file should be, and the temporary file of a save that was killed.
    fs::create_directories(FilePath() + "/inside");
    std::ofstream(FilePath() + ".tmp.2147483000.0") << "half";
    UserDataPrefs::OnInit();
    EXPECT_TRUE(UserDataPrefs::Entries().empty());
    EXPECT_TRUE(fs::is_directory(FilePath() + ".bad/inside"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);  // the read and the setting aside
    // The leftover temporary is gone although no save has run yet, so OnInit did the clearing.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"UserData.txt.bad"}));
    UserDataPrefs::SetInt("GF_FirstStart", 1);
    UserDataPrefs::OnSave();
    // The set-aside folder has freed the path, so the save can create a normal file there.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"UserData.txt", "UserData.txt.bad"}));
}

TEST_F(UserDataPrefsTest, FloatsComeBackFromTheFileAsTheyWereSetAndNaNIsRefused) {
    UserDataPrefs::OnInit();
    UserDataPrefs::SetFloat("volume", 0.25f);
    // Refused with an error, and the earlier 0.25 stays. For the new key below, the refusal also
    // means that no entry is made; these two calls are the two errors counted.
    UserDataPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    UserDataPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // Infinity is accepted without an error and must survive the trip through the file.
    UserDataPrefs::SetFloat("far", std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_FALSE(UserDataPrefs::HasKey("nan"));
    UserDataPrefs::OnSave();
    UserDataPrefs::Reset();
    UserDataPrefs::OnInit();
    EXPECT_EQ(UserDataPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(UserDataPrefs::GetFloat("far"), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(UserDataPrefs::HasKey("nan"));
}

TEST_F(UserDataPrefsTest, ManyKeysKeepTheirOrderThroughSetsDeletesAndALoad) {
    UserDataPrefs::OnInit();
    for (int i = 0; i < 1000; ++i) {
        UserDataPrefs::SetInt("k" + std::to_string(i), i);
    }
    // Every later key moves up one place, so "k999" goes from index 999 to 998. The set right
    // after it checks that lookups still reach the right entry after the shift.
    UserDataPrefs::DeleteKey("k500");
    UserDataPrefs::SetFloat("k999", 0.5f);
    // A deleted key that is set again counts as new and goes to the end, which brings the total
    // back to 1000.
    UserDataPrefs::SetInt("k500", -1);
    UserDataPrefs::OnSave();
    UserDataPrefs::Reset();
    UserDataPrefs::OnInit();
    const std::vector<GameFramework::UserVariable> entries = UserDataPrefs::Entries();
    ASSERT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries[499].Key, "k499");
    EXPECT_EQ(entries[500].Key, "k501");
    EXPECT_EQ(entries.back().Key, "k500");
    EXPECT_EQ(UserDataPrefs::GetInt("k500"), -1);
    // The float set after the deletion went to the same entry and left its whole number as it was.
    EXPECT_EQ(UserDataPrefs::GetInt("k999"), 999);
    EXPECT_EQ(UserDataPrefs::GetFloat("k999"), 0.5f);
    EXPECT_TRUE(UserDataPrefs::HasKey("k0"));
}

TEST_F(UserDataPrefsTest, ADamagedFileThatCannotBeSetAsideIsNotWrittenOver) {
    WriteFile("not json at all");
    // Takes up each name a damaged file could be moved to: ".bad" for 1, then ".bad2" up to
    // ".bad1000".
    for (int n = 1; n <= 1000; ++n) {
        std::ofstream(FilePath() + ".bad" + (n == 1 ? "" : std::to_string(n))) << "old";
    }
    UserDataPrefs::OnInit();
    // The store still works in memory; only the write is held back, so the damaged file keeps its
    // contents.
    UserDataPrefs::SetInt("GF_FirstStart", 1);
    UserDataPrefs::OnSave();
    EXPECT_EQ(Read(FilePath()), "not json at all");
    EXPECT_TRUE(log.Contains("is still in place and is not written over"));
}

TEST_F(UserDataPrefsTest, AutoSaveWritesEveryFiveMinutesOfTheTimeModule) {
    testing_support::Harness h(1.0);
    auto* time = GameFramework::GameFrameEntry::GetModule<GameFramework::TimeModule>();
    GameFramework::GameFrameEntry::Initialize(*time, {});
    GameFramework::GameFrameEntry::Start();
    // The time module advances only when the frame entry is updated, so this hook carries the
    // engine's time to it. It has to be in place before the frames run, or the save would never
    // fall due.
    engine::Loop::AddHook(engine::FrameStep::Update, [] {
        GameFramework::GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    });
    UserDataPrefs::OnInit();
    UserDataPrefs::StartAutoSave();
    UserDataPrefs::StartAutoSave();  // a restart replaces the check
    UserDataPrefs::SetInt("A", 1);
    // With one second to a step this stops at 299 of the 300 seconds; the single step after it
    // completes the five minutes.
    h.RunFor(299.0);
    EXPECT_FALSE(fs::exists(FilePath()));
    h.Step();
    EXPECT_EQ(Read(FilePath()),
              "{\"UserDataList\":[{\"Key\":\"A\",\"StrVar\":null,\"IntVar\":1,\"FloatVar\":0}]}");
    // The two starts account for ids 1 and 2, so the save itself took no new one.
    EXPECT_EQ(time->LastId(), 2);
}

}  // namespace
