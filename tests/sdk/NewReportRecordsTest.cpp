/*
 * Checks how report records list their properties and turn them into JSON. A record hands its
 * properties to a visitor in a fixed order, which the tests use to pin names and counts, and it
 * can be written in three ways: the full body with nulls, the compact form without empty texts,
 * and the helper's form with quoted numbers. A new record holds null texts, while a cleared one
 * holds empty texts and zeros but keeps its game name, so most expectations come in pairs of those
 * two states.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "sdk/NewReportRecords.h"
#include "sdk/ReportHelper.h"
#include "sdk/ReportJsonWriter.h"

namespace {

using namespace QRXSDK::NewReport::JsonProperties;
using QRXSDK::ReportHelper;
using QRXSDK::ReportJsonWriter;
using QRXSDK::ReportPropertyReader;
using QRXSDK::ReportText;

// A visitor that keeps the property names in the order they are visited and ignores the values, so
// null and zero properties are listed as well.
class Names final : public ReportPropertyReader {
public:
    void Text(std::string_view name, const ReportText&) override { names.emplace_back(name); }
    void Int(std::string_view name, std::int32_t) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

std::vector<std::string> PropertyNames(const NewReportJsonPropertiesBase& record) {
    Names names;
    record.VisitProperties(names);
    return names.names;
}

// AppendEscaped adds to the end of the given string, so it starts from an empty one here. No
// surrounding quotes are added.
std::string Escaped(std::string_view text) {
    std::string out;
    ReportJsonWriter::AppendEscaped(out, text);
    return out;
}

// The game name is set before clearing because ClearProperties keeps it. The result has "" in its
// other texts and 0 in its numbers, where a new record would have null texts.
template <class T>
T Cleared() {
    T record;
    record.game_name = "Tower";
    record.ClearProperties();
    return record;
}

// The body as sent, for texts the JSON writer has to escape.
TEST(NewReportRecordsTest, BodyStringsEscapeEverythingOutsidePrintableAsciiInUpperCase) {
    struct Case {
        const char* what;
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"plain", "Tower/1 ~", "Tower/1 ~"},
        {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c"},
        {"short escapes", "\n\r\t\f\b", "\\n\\r\\t\\f\\b"},
        {"other controls and delete", std::string("\x01\x1f\x7f", 3), "\\u0001\\u001F\\u007F"},
        {"nul", std::string("a\0b", 3), "a\\u0000b"},
        {"latin", "caf\xC3\xA9", "caf\\u00E9"},
        {"chinese", "主界面", "\\u4E3B\\u754C\\u9762"},
        {"emoji as a surrogate pair", "\xF0\x9F\x98\x80", "\\uD83D\\uDE00"},
        {"last code point", "\xF4\x8F\xBF\xBF", "\\uDBFF\\uDFFF"},
        {"stray byte",
         "a\xFF"
         "b",
         "a\\uFFFDb"},
        {"cut sequence", "\xE4\xB8", "\\uFFFD\\uFFFD"},
        {"overlong slash", "\xC0\xAF", "\\uFFFD\\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", "\\uFFFD\\uFFFD\\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Escaped(c.text), c.escaped) << c.what;
    }
}

TEST(NewReportRecordsTest, BodiesCarryEveryPropertyInOrderWithNullsAndNumbers) {
    // This one is not cleared, so its two ui names must be written as null rather than left out.
    ui_open fresh;
    fresh.game_name = "Tower";
    start_first low;
    // The lowest value is a case of its own because its positive counterpart does not fit in 32
    // bits, so a writer that simply negates it would overflow.
    low.game_total = std::numeric_limits<std::int32_t>::min();
    start_first high;
    high.game_total = std::numeric_limits<std::int32_t>::max();
    ui_open chinese = Cleared<ui_open>();
    chinese.ui_name = "UI/主界面😀";
    struct Case {
        const char* what;
        std::string body;
        std::string expected;
    };
    // The body writes its properties whether null, empty or zero, which makes the property order
    // visible in full. The level record's 25 properties before game_name match the 25 expected for
    // game_start in the count test.
    const Case cases[] = {
        {"new record", fresh.Body(), R"({"ui_name":null,"ui_name_last":null,"game_name":"Tower"})"},
        {"cleared", Cleared<ui_close>().Body(), R"({"ui_name":"","game_name":"Tower"})"},
        {"lowest", low.Body(), R"({"game_total":-2147483648,"game_name":null})"},
        {"highest", high.Body(), R"({"game_total":2147483647,"game_name":null})"},
        {"chinese and emoji", chinese.Body(),
         R"({"ui_name":"UI/\u4E3B\u754C\u9762\uD83D\uDE00","ui_name_last":"","game_name":"Tower"})"},
        {"level record", Cleared<game_start>().Body(),
         R"({"mode_name":"","mode_level":0,"mode_difficulty":0,"mode_maxscore":0,"mode_startnum":0,)"
         R"("mode_currentnum":0,"mode_maxnum":0,"mode_level_name":"","mode_level_error":0,"mode_level_skin":"",)"
         R"("mode_level_answer":"","mode_level_progress":0,"mode_level_score":0,"activity_name":"",)"
         R"("activity_mode1":"","activity_mode2":"","activity_mode3":"","activity_param1":"",)"
         R"("activity_param2":"","activity_param3":"","activity_step_old":0,"activity_step_old2":0,)"
         R"("activity_step_old3":0,"activity_mode":"","activity_param":"","game_name":"Tower"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.body, c.expected) << c.what;
    }
    ReportJsonWriter writer;
    AFReportBaseData att;
    att.WriteBody(writer);
    EXPECT_EQ(att.GetEventKey(), "AFReportBaseData");
    EXPECT_EQ(writer.Text(), R"({"att":true})");
}

// The pack expands inside braces, so the pairs come out in the order of the type arguments. The 1
// taken off is game_name; for a record that listed no properties at all the unsigned subtraction
// would wrap to a huge number.
template <class... T>
std::vector<std::pair<std::string, std::size_t>> Counts() {
    return {{std::string(T::kEventKey), PropertyNames(T{}).size() - 1}...};
}

// The property count of every record (game_name not counted), and the order of the records whose
// runs differ from the others.
TEST(NewReportRecordsTest, EveryRecordHasItsPropertiesInTheirOrder) {
    const auto counts =
        Counts<start_first, start, gaming, game_ui_sort, res_downloadstart, res_downloadover,
               res_downloadfail, mode_start, mode_gaming, game_unlock, game_loadstart, game_start,
               game_loadover, level_gaming, game_foreground, game_background, game_pause, game_continue,
               game_quit, game_progress, game_foul, game_revive, game_fail, game_complete, game_draw,
               game_skip, game_loadfail, activity_warmup, activity_unlock, activity_enter, activity_complete,
               activity_start, activity_fail, activity_reset, activity_giveup, activity_success,
               activity_reward, task_get, task_complete, task_refresh, guide_start, guide_skip,
               guide_complete, develop_trail, develop_unlock, develop_levelup, develop_use, skin_unlock,
               skin_use, item_get, item_cost, item_use, tools_unlock, tools_fail, tools_use, ui_open,
               ui_close, element_use, element_result, video_unable, video_noAds, video_show, video_click,
               video_play, video_success, video_fail>();
    // Matched to the type list above by position alone, so a new record needs its count at the
    // same place in this list. For example, the 27 after the run of 26s is game_loadfail, which
    // has one property more than game_skip before it.
    const std::vector<std::size_t> expected = {
        1,  1,  1,  1,  1,  2,  3,  6,  7, 25, 25, 25, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26,
        26, 26, 26, 26, 27, 9,  9,  9,  9, 14, 14, 14, 14, 17, 13, 2,  2,  2,  4,  4,  4,  7,
        7,  7,  7,  1,  1,  27, 26, 25, 1, 5,  5,  2,  1,  5,  5,  22, 22, 22, 22, 22, 22, 22};
    // Stops the test if the number of records changes, since the loop below indexes the expected
    // list by the size of the other.
    ASSERT_EQ(counts.size(), 66u);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].second, expected[i]) << counts[i].first;
    }
    EXPECT_EQ(video_noAds{}.GetEventKey(), "video_noAds");

    using Names = std::vector<std::string>;
    // Within this test Names means a vector of strings and hides the visitor class of the same
    // name. The list has 18 entries, the 17 counted above and game_name last.
    EXPECT_EQ(PropertyNames(activity_success{}),
              (Names{"activity_name", "activity_mode1", "activity_mode2", "activity_mode3", "activity_param1",
                     "activity_param2", "activity_param3", "activity_step_old", "activity_step_old2",
                     "activity_step_old3", "activity_step_new", "activity_step_new2", "activity_step_new3",
                     "mode_name", "mode_level", "activity_mode", "activity_param", "game_name"}));
    EXPECT_EQ(PropertyNames(develop_use{}),
              (Names{"develop_name", "develop_type", "develop_type2", "develop_type3", "develop_lv",
                     "economy_type", "develop_cost", "game_name"}));
    // The leading underscore is part of the name that is sent. Using at() makes a list that is too
    // short throw instead of reading past its end.
    EXPECT_EQ(PropertyNames(game_loadfail{}).at(3), "_case");
    EXPECT_EQ(PropertyNames(mode_gaming{}).at(1), "_duration");
    EXPECT_EQ(PropertyNames(tools_fail{}),
              (Names{"tools_name", "tools_usetimes", "_case", "mode_name", "mode_level", "game_name"}));
    const Names item = PropertyNames(item_get{});
    EXPECT_EQ(Names(item.begin(), item.begin() + 10),
              (Names{"item_id", "item_game", "item_type1", "item_type2", "item_type3", "item_number",
                     "item_count", "economy_type", "mode_name", "mode_level"}));
    EXPECT_EQ(item.at(20), "develop_type");
    EXPECT_EQ(item.at(24), "develop_lv");
    const Names video = PropertyNames(video_show{});
    EXPECT_EQ(Names(video.begin(), video.begin() + 6), (Names{"video_name", "video_param1", "video_param2",
                                                              "mode_name", "mode_level", "activity_name"}));
}

TEST(NewReportRecordsTest, ClearingEmptiesEverythingButTheGameName) {
    game_revive record;
    record.game_name = "Tower";
    record.mode_level = -3;
    record.mode_level_error = 7;
    record.activity_name = "x";
    // Shows that mode_name starts as null. An empty optional does not equal "", so the comparison
    // with "" below proves that clearing gave it a value.
    EXPECT_FALSE(record.mode_name.has_value());
    record.ClearProperties();
    EXPECT_EQ(record.mode_level, 0);
    EXPECT_EQ(record.mode_level_error, 0);
    EXPECT_EQ(record.activity_name, "");
    EXPECT_EQ(record.mode_name, "");
    EXPECT_EQ(record.game_name, "Tower");
}

// The compact form leaves out null and empty texts, always writes integers, and is empty when it
// has nothing; the helper's form quotes every value.
TEST(NewReportRecordsTest, CompactAndAllStringFormsLeaveOutEmptyTexts) {
    ui_open named;
    named.ui_name = "a\"主";
    named.ui_name_last = "";
    named.game_name = "";
    struct Case {
        const char* what;
        std::string json;
        std::string expected;
    };
    // A new ui_open gives "" from ToJson but "{}" from the helper, which returns "" only for a
    // null pointer here. The casts to a const reference make it possible to take the address of a
    // temporary, which lives until the call has returned its text. The cleared guide_start shows
    // the other difference: 0 is written as a number by ToJson and as "0" by the helper.
    const Case cases[] = {
        {"cleared ui_open", Cleared<ui_open>().ToJson(), R"({"game_name":"Tower"})"},
        {"new ui_open", ui_open{}.ToJson(), ""},
        {"only the name", named.ToJson(), "{\"ui_name\":\"a\\\"主\"}"},
        {"cleared guide_start", Cleared<guide_start>().ToJson(),
         R"({"guide_count":0,"mode_level":0,"game_name":"Tower"})"},
        {"helper, cleared ui_open",
         ReportHelper::ToNewReportJsonProperties(&static_cast<const ui_open&>(Cleared<ui_open>())),
         R"({"game_name":"Tower"})"},
        {"helper, cleared guide_start",
         ReportHelper::ToNewReportJsonProperties(&static_cast<const guide_start&>(Cleared<guide_start>())),
         R"({"guide_count":"0","mode_level":"0","game_name":"Tower"})"},
        {"helper, new ui_open",
         ReportHelper::ToNewReportJsonProperties(&static_cast<const ui_open&>(ui_open{})), "{}"},
        {"helper, none", ReportHelper::ToNewReportJsonProperties(nullptr), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.json, c.expected) << c.what;
    }
}

}  // namespace
