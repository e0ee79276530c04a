/*
 * Generates the event record classes by passing macros to macros. A property list takes a macro P
 * and applies it to each of its entries, so QRX_REPORT_RECORD can expand one list once to declare
 * the fields and twice to visit them. Fields and walks therefore cannot drift apart, and a
 * property added to a shared run reaches each record whose list includes that run. The base class
 * drives the result: its ClearProperties, ToJson and WriteBody call the generated VisitProperties.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "sdk/NewReportJsonPropertiesBase.h"

// The analytics event records, one type per event, named as the event. Each lists its properties
// once (below, as property lists) and gets from that list its fields, in order, and the walk that
// clearing and both JSON forms use; game_name from the base comes last. Several records share
// the same runs of properties, so those runs are lists of their own.

// A property list names each property with its kind: P(Text, name) or P(Int, name).
#define QRX_REPORT_DECLARE_Text(name) ReportText name;
// Unlike a text, an integer has no null state, so one that was not set is written as 0 in both
// JSON forms.
#define QRX_REPORT_DECLARE_Int(name) std::int32_t name = 0;
// The kind is pasted onto a macro name, so it must be exactly Text or Int. P(Int, mode_level)
// becomes QRX_REPORT_DECLARE_Int(mode_level) and then the field std::int32_t mode_level = 0.
// Another kind does not compile.
#define QRX_REPORT_DECLARE(kind, name) QRX_REPORT_DECLARE_##kind(name)
// Here the kind is the visitor's method and the property's own name is the JSON key: P(Int,
// mode_level) becomes visitor.Int("mode_level", mode_level). Renaming a property thus renames the
// key in the output.
#define QRX_REPORT_VISIT(kind, name) visitor.kind(#name, name);

// The two walks have the same text but different types: in the const one the fields are const and
// bind to the reader's parameters. The class name is turned into the event key, so renaming a
// record renames its event. A name may occur only once in a record's whole list, including nested
// runs and game_name from the base, or the field would be declared twice or hide the base's.
#define QRX_REPORT_RECORD(Name, PROPERTIES)                                  \
    class Name final : public NewReportJsonPropertiesBase {                  \
    public:                                                                  \
        PROPERTIES(QRX_REPORT_DECLARE)                                       \
        static constexpr std::string_view kEventKey = #Name;                 \
        std::string_view GetEventKey() const override { return kEventKey; }  \
        void VisitProperties(ReportPropertyVisitor& visitor) override {      \
            PROPERTIES(QRX_REPORT_VISIT)                                     \
            visitor.Text(kGameName, game_name);                              \
        }                                                                    \
        void VisitProperties(ReportPropertyReader& visitor) const override { \
            PROPERTIES(QRX_REPORT_VISIT)                                     \
            visitor.Text(kGameName, game_name);                              \
        }                                                                    \
    };

// Shared runs.
// clang-format off
#define QRX_PLACE(P) P(Text, mode_name) P(Int, mode_level)
// Leaves out mode_name, which the lists using this run supply themselves, either directly or
// through QRX_PLACE. Adding it here would declare it twice.
#define QRX_MODE_SET(P) \
    P(Int, mode_difficulty) P(Int, mode_maxscore) P(Int, mode_startnum) P(Int, mode_currentnum) \
    P(Int, mode_maxnum)
#define QRX_LEVEL_SET(P) \
    P(Text, mode_level_name) P(Int, mode_level_error) P(Text, mode_level_skin) P(Text, mode_level_answer) \
    P(Int, mode_level_progress) P(Int, mode_level_score)
// The numbered activity_mode1 to activity_mode3 and activity_param1 to activity_param3 are
// separate fields from the unnumbered pair in QRX_ACTIVITY_TAIL. The two runs are kept apart
// because most lists put other properties between them.
#define QRX_ACTIVITY_SET(P) \
    P(Text, activity_name) P(Text, activity_mode1) P(Text, activity_mode2) P(Text, activity_mode3) \
    P(Text, activity_param1) P(Text, activity_param2) P(Text, activity_param3)
#define QRX_STEP_SET(P) P(Int, activity_step_old) P(Int, activity_step_old2) P(Int, activity_step_old3)
#define QRX_ACTIVITY_TAIL(P) P(Text, activity_mode) P(Text, activity_param)
// Puts the three types before the name, while QRX_DEVELOP starts with the name. Using one for the
// other would change the member order of the JSON.
#define QRX_DEVELOP_SET(P) \
    P(Text, develop_type) P(Text, develop_type2) P(Text, develop_type3) P(Text, develop_name) \
    P(Int, develop_lv)
// Holds 5 + 6 + 7 + 3 + 2 = 23 properties. It starts after the place so that the timed lists can
// put _duration between the two.
#define QRX_LEVEL_TAIL(P) \
    QRX_MODE_SET(P) QRX_LEVEL_SET(P) QRX_ACTIVITY_SET(P) QRX_STEP_SET(P) QRX_ACTIVITY_TAIL(P)

// Record lists.
#define QRX_START_FIRST(P) P(Int, game_total)
#define QRX_START(P) P(Text, game_name_last)
// The leading underscore is part of the JSON key as well, since the key is the field's name.
#define QRX_GAMING(P) P(Int, _duration)
#define QRX_GAME_UI_SORT(P) P(Text, game_sort)
#define QRX_RES_DOWNLOADSTART(P) P(Text, gameres_name)
#define QRX_RES_DOWNLOADOVER(P) P(Text, gameres_name) P(Int, _duration)
#define QRX_RES_DOWNLOADFAIL(P) P(Text, gameres_name) P(Int, _duration) P(Text, _case)
#define QRX_MODE_START(P) P(Text, mode_name) QRX_MODE_SET(P)
#define QRX_MODE_GAMING(P) P(Text, mode_name) P(Int, _duration) QRX_MODE_SET(P)
// With the 2 of the place, the 23 of the tail and game_name, such a record writes 26 members in
// its body. QRX_GAME_TIMED has one more and QRX_GAME_LOADFAIL two more.
#define QRX_GAME_LEVEL(P) QRX_PLACE(P) QRX_LEVEL_TAIL(P)
#define QRX_GAME_TIMED(P) QRX_PLACE(P) P(Int, _duration) QRX_LEVEL_TAIL(P)
#define QRX_GAME_LOADFAIL(P) QRX_PLACE(P) P(Int, _duration) P(Text, _case) QRX_LEVEL_TAIL(P)
#define QRX_ACTIVITY_PLAIN(P) QRX_ACTIVITY_SET(P) QRX_ACTIVITY_TAIL(P)
#define QRX_ACTIVITY_STEPS(P) QRX_ACTIVITY_SET(P) QRX_STEP_SET(P) QRX_PLACE(P) QRX_ACTIVITY_TAIL(P)
// The three new steps directly follow the three old ones, ahead of the place, so this is not
// QRX_ACTIVITY_STEPS with something appended.
#define QRX_ACTIVITY_SUCCESS(P) \
    QRX_ACTIVITY_SET(P) QRX_STEP_SET(P) \
    P(Int, activity_step_new) P(Int, activity_step_new2) P(Int, activity_step_new3) \
    QRX_PLACE(P) QRX_ACTIVITY_TAIL(P)
// Carries economy_type where the step lists have the place, so a reward record has no mode_name or
// mode_level.
#define QRX_ACTIVITY_REWARD(P) QRX_ACTIVITY_SET(P) QRX_STEP_SET(P) P(Text, economy_type) QRX_ACTIVITY_TAIL(P)
#define QRX_TASK(P) P(Text, task_type) P(Text, task_name)
#define QRX_GUIDE(P) P(Text, guide_id) P(Int, guide_count) QRX_PLACE(P)
#define QRX_DEVELOP(P) \
    P(Text, develop_name) P(Text, develop_type) P(Text, develop_type2) P(Text, develop_type3) \
    P(Int, develop_lv) P(Text, economy_type) P(Text, develop_cost)
#define QRX_SKIN(P) P(Text, skin_name)
// The three item lists share this head and the tail below, and differ only in between: get has
// number, count and economy_type, cost has number and count, and use has economy_type alone.
#define QRX_ITEM_HEAD(P) \
    P(Int, item_id) P(Text, item_game) P(Int, item_type1) P(Int, item_type2) P(Int, item_type3)
#define QRX_ITEM_TAIL(P) \
    QRX_PLACE(P) QRX_ACTIVITY_SET(P) QRX_STEP_SET(P) QRX_DEVELOP_SET(P) QRX_ACTIVITY_TAIL(P)
#define QRX_ITEM_GET(P) \
    QRX_ITEM_HEAD(P) P(Int, item_number) P(Int, item_count) P(Text, economy_type) QRX_ITEM_TAIL(P)
#define QRX_ITEM_COST(P) QRX_ITEM_HEAD(P) P(Int, item_number) P(Int, item_count) QRX_ITEM_TAIL(P)
#define QRX_ITEM_USE(P) QRX_ITEM_HEAD(P) P(Text, economy_type) QRX_ITEM_TAIL(P)
#define QRX_TOOLS_UNLOCK(P) P(Text, tools_name)
// Matches QRX_TOOLS_USE except in the third property, which is _case here and tools_cost there.
#define QRX_TOOLS_FAIL(P) P(Text, tools_name) P(Int, tools_usetimes) P(Text, _case) QRX_PLACE(P)
#define QRX_TOOLS_USE(P) P(Text, tools_name) P(Int, tools_usetimes) P(Text, tools_cost) QRX_PLACE(P)
#define QRX_UI_OPEN(P) P(Text, ui_name) P(Text, ui_name_last)
#define QRX_UI_CLOSE(P) P(Text, ui_name)
#define QRX_ELEMENT(P) P(Text, ui_name) P(Text, element_type) P(Text, element_name) QRX_PLACE(P)
// The video records all use this list, so they differ only in their event key. Their bodies have 3
// + 2 + 7 + 3 + 5 + 2 = 22 properties and then game_name.
#define QRX_VIDEO(P) \
    P(Text, video_name) P(Text, video_param1) P(Text, video_param2) QRX_PLACE(P) QRX_ACTIVITY_SET(P) \
    QRX_STEP_SET(P) QRX_DEVELOP_SET(P) QRX_ACTIVITY_TAIL(P)
// clang-format on

namespace QRXSDK::NewReport::JsonProperties {

// Each line defines a separate final class, even where lists are shared: a game_start cannot be
// assigned to a game_unlock, though their fields match. The name is sent letter for letter, so its
// case matters, as in video_noAds. The macro already ends the class with a semicolon, so none
// follows here.
QRX_REPORT_RECORD(start_first, QRX_START_FIRST)
QRX_REPORT_RECORD(start, QRX_START)
QRX_REPORT_RECORD(gaming, QRX_GAMING)
QRX_REPORT_RECORD(game_ui_sort, QRX_GAME_UI_SORT)
QRX_REPORT_RECORD(res_downloadstart, QRX_RES_DOWNLOADSTART)
QRX_REPORT_RECORD(res_downloadover, QRX_RES_DOWNLOADOVER)
QRX_REPORT_RECORD(res_downloadfail, QRX_RES_DOWNLOADFAIL)
QRX_REPORT_RECORD(mode_start, QRX_MODE_START)
QRX_REPORT_RECORD(mode_gaming, QRX_MODE_GAMING)

QRX_REPORT_RECORD(game_unlock, QRX_GAME_LEVEL)
QRX_REPORT_RECORD(game_loadstart, QRX_GAME_LEVEL)
QRX_REPORT_RECORD(game_start, QRX_GAME_LEVEL)
QRX_REPORT_RECORD(game_loadover, QRX_GAME_TIMED)
QRX_REPORT_RECORD(level_gaming, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_foreground, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_background, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_pause, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_continue, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_quit, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_progress, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_foul, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_revive, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_fail, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_complete, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_draw, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_skip, QRX_GAME_TIMED)
QRX_REPORT_RECORD(game_loadfail, QRX_GAME_LOADFAIL)

QRX_REPORT_RECORD(activity_warmup, QRX_ACTIVITY_PLAIN)
QRX_REPORT_RECORD(activity_unlock, QRX_ACTIVITY_PLAIN)
QRX_REPORT_RECORD(activity_enter, QRX_ACTIVITY_PLAIN)
QRX_REPORT_RECORD(activity_complete, QRX_ACTIVITY_PLAIN)
QRX_REPORT_RECORD(activity_start, QRX_ACTIVITY_STEPS)
QRX_REPORT_RECORD(activity_fail, QRX_ACTIVITY_STEPS)
QRX_REPORT_RECORD(activity_reset, QRX_ACTIVITY_STEPS)
QRX_REPORT_RECORD(activity_giveup, QRX_ACTIVITY_STEPS)
QRX_REPORT_RECORD(activity_success, QRX_ACTIVITY_SUCCESS)
QRX_REPORT_RECORD(activity_reward, QRX_ACTIVITY_REWARD)

QRX_REPORT_RECORD(task_get, QRX_TASK)
QRX_REPORT_RECORD(task_complete, QRX_TASK)
QRX_REPORT_RECORD(task_refresh, QRX_TASK)
QRX_REPORT_RECORD(guide_start, QRX_GUIDE)
QRX_REPORT_RECORD(guide_skip, QRX_GUIDE)
QRX_REPORT_RECORD(guide_complete, QRX_GUIDE)
QRX_REPORT_RECORD(develop_trail, QRX_DEVELOP)
QRX_REPORT_RECORD(develop_unlock, QRX_DEVELOP)
QRX_REPORT_RECORD(develop_levelup, QRX_DEVELOP)
QRX_REPORT_RECORD(develop_use, QRX_DEVELOP)
QRX_REPORT_RECORD(skin_unlock, QRX_SKIN)
QRX_REPORT_RECORD(skin_use, QRX_SKIN)
QRX_REPORT_RECORD(item_get, QRX_ITEM_GET)
QRX_REPORT_RECORD(item_cost, QRX_ITEM_COST)
QRX_REPORT_RECORD(item_use, QRX_ITEM_USE)
QRX_REPORT_RECORD(tools_unlock, QRX_TOOLS_UNLOCK)
QRX_REPORT_RECORD(tools_fail, QRX_TOOLS_FAIL)
QRX_REPORT_RECORD(tools_use, QRX_TOOLS_USE)
QRX_REPORT_RECORD(ui_open, QRX_UI_OPEN)
QRX_REPORT_RECORD(ui_close, QRX_UI_CLOSE)
QRX_REPORT_RECORD(element_use, QRX_ELEMENT)
QRX_REPORT_RECORD(element_result, QRX_ELEMENT)

QRX_REPORT_RECORD(video_unable, QRX_VIDEO)
QRX_REPORT_RECORD(video_noAds, QRX_VIDEO)
QRX_REPORT_RECORD(video_show, QRX_VIDEO)
QRX_REPORT_RECORD(video_click, QRX_VIDEO)
QRX_REPORT_RECORD(video_play, QRX_VIDEO)
QRX_REPORT_RECORD(video_success, QRX_VIDEO)
QRX_REPORT_RECORD(video_fail, QRX_VIDEO)

}  // namespace QRXSDK::NewReport::JsonProperties
