/*
 * Serves rows of the video-button table by id from one map held in function-local state. A lookup
 * first runs the loader, which returns at once when the table is marked loaded and otherwise fills
 * the map through ConfigRead. SetVideoBtnData fills the same state directly, so later lookups
 * leave the asset alone until the registered reset empties it.
 */
#include "sdk/VideoBtnManager.h"

#include <utility>
#include <vector>

#include "engine/ResetRegistry.h"
#include "engine/TypeRegistry.h"
#include "framework/core/CLog.h"
#include "framework/resources/ConfigRead.h"

namespace QRXSDK {
namespace {

struct TableState {
    bool loaded = false;
    std::map<std::int32_t, VideoBtnData> table;
};

TableState& State() {
    static TableState state;
    return state;
}

}  // namespace

TOWER_REGISTER_TYPE(QRXSDK::VideoBtnData, type) {
    type.Base<GameFramework::BaseConfig>()
        .Field("id", &VideoBtnData::id)
        .Field("videFlag", &VideoBtnData::videFlag)
        .Field("showType", &VideoBtnData::showType)
        .Field("AudioId", &VideoBtnData::AudioId)
        .Field("Video_param1", &VideoBtnData::Video_param1)
        .Field("Video_param2", &VideoBtnData::Video_param2)
        .Field("ReportLable", &VideoBtnData::ReportLable);
}

TOWER_REGISTER_RESET(VideoBtnManager, [] { State() = {}; })

void VideoBtnManager::LoadVideoBtnData() {
    TableState& state = State();
    if (state.loaded) {
        return;
    }
    // The loaded flag stays false here, so the next lookup tries again once the bundle is there.
    if (!GameFramework::ConfigRead::configRes) {
        GameFramework::CLog::Error("videoBtn:配置文件AB资源为null");
        return;
    }
    GameFramework::CLog::Log("videoBtn:读取视频按钮数据");
    state.table.clear();
    const std::optional<std::vector<VideoBtnData>> rows =
        GameFramework::ConfigRead::LoadConfigList<VideoBtnData>("VideoBtnConfig");
    if (rows) {
        for (const VideoBtnData& row : *rows) {
            // emplace keeps the first row of an id; a later duplicate is reported and dropped.
            if (!state.table.emplace(row.id, row).second) {
                GameFramework::CLog::Error("表[视频表]中有相同键(" + std::to_string(row.id) + ")");
            }
        }
    }
    // Set even when no list came back: the table then stays empty and later lookups do not read
    // the asset again.
    state.loaded = true;
}

std::optional<VideoBtnData> VideoBtnManager::GetVideoBtnData(std::int32_t id) {
    LoadVideoBtnData();
    const TableState& state = State();
    const auto row = state.table.find(id);
    if (row == state.table.end()) {
        GameFramework::CLog::Log("未找到视频按钮数据===[" + std::to_string(id) + "]");
        return std::nullopt;
    }
    return row->second;
}

void VideoBtnManager::SetVideoBtnData(std::map<std::int32_t, VideoBtnData> table) {
    State().table = std::move(table);
    State().loaded = true;
}

bool VideoBtnManager::IsLoaded() {
    return State().loaded;
}

}  // namespace QRXSDK
