/*
 * Holds process-wide settings, builds folder paths from the engine's device folders and the
 * platform name, and loads the optional project settings asynchronously. The game name and the
 * loaded flag live in a function-local state, the rest in static members; Reset restores both.
 */
#include "framework/core/AppSetting.h"

#include <filesystem>

#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "engine/WebRequest.h"
#include "framework/core/AssetBundlesUtility.h"
#include "framework/core/CLog.h"
#include "framework/core/KeywordEncryption.h"
#include "framework/core/StringTools.h"

namespace GameFramework {
namespace {

struct SettingsState {
    std::string mineGameName;
    bool projectSettingLoaded = false;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// The second-to-last part of the path split at "/"; empty when there is none.
std::string NameFromDataPath(const std::string& path) {
    // Empty parts count: "/apps/Tower/Data" splits into "", "apps", "Tower", "Data" and gives
    // "Tower", and so does "/apps/Tower/" through its empty last part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = path.find('/', start);
        parts.push_back(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) {
            break;
        }
        start = cut + 1;
    }
    return parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
}

}  // namespace

TOWER_REGISTER_RESET(AppSetting, [] { AppSetting::Reset(); })

void AppSetting::Reset() {
    // Clears the cached name and the loaded flag, so the name is derived again and the project
    // settings can be read again.
    State() = SettingsState{};
    isHeightCtrWidthFixedWidth = true;
    IsPortrait = false;
    IsBangs = false;
    BangsPixel = 0;
    IsVersionPackage = false;
    IsIgnoreSDK = false;
    BundleArtResFolders = {"Textures", "Prefabs", "Materials"};
    appBuildTestApkVer.reset();
    PSetting.reset();
    mineGameModel = MineGameModel::None;
    mineGameModelName = "None";
    IsReleaseAB = false;
    EPlatformType = EReleasePlatform{0};
}

const std::string& AppSetting::MineGameName() {
    // A reference into the shared state, so the derived name is stored for later calls. If the
    // path gives no name, it stays empty and the next call tries again. Callers receive the same
    // reference and see later changes by SetMineGameName.
    std::string& name = State().mineGameName;
    if (name.empty()) {
        name = NameFromDataPath(engine::Device::DataFolder());
    }
    return name;
}

void AppSetting::SetMineGameName(std::string name) {
    State().mineGameName = std::move(name);
}

std::string AppSetting::PlatformName() {
    return AssetBundles::Utility::GetPlatformName();
}

std::string AppSetting::DataPath() {
    return engine::Device::DataFolder() + "/";
}

std::string AppSetting::PersistentDataPath() {
    return engine::Device::PersistentFolder() + "/" + PlatformName() + "/";
}

std::string AppSetting::PersistentDataURL() {
    return "file:///" + PersistentDataPath();
}

std::string AppSetting::StreamingAssetsPath() {
    return engine::Device::StreamingFolder() + "/" + PlatformName() + "/" +
           KeywordEncryption::GetValue(MineGameName()) + "/";
}

std::string AppSetting::ExportResBaseDir() {
    // The relative path is resolved against the process's current working directory, so the result
    // depends on where the tool was started.
    return StringTools::ChangePathFormat(
        std::filesystem::absolute("ProtoConfig/Product/AssetBundles/").string());
}

engine::Routine AppSetting::LoadProjectSetting() {
    if (State().projectSettingLoaded) {
        co_return;
    }
    const std::string path = engine::Device::StreamingFolder() + "/ProjectSetting.json";
    CLog::LogCode("加载工程配置表=" + path);
    const auto request = engine::WebRequest::Get(path);
    co_await request->SendWebRequest();
    // Set once the request ends and before its result is examined, so neither a missing nor a
    // malformed file is tried again until Reset.
    State().projectSettingLoaded = true;
    if (request->HasError()) {
        CLog::Warning("未加载成功工程配置表，如不需要请忽略");
        CLog::Warning(request->Error());
        co_return;
    }
    const std::string text = request->Text();
    // PSetting is assigned only after a successful parse; on failure it keeps what it held.
    std::optional<ProjectSetting> setting = ProjectSetting::Parse(text);
    if (!setting) {
        // A damaged file is reported rather than read as defaults.
        CLog::Error("工程配置表格式错误，未使用: " + path);
        co_return;
    }
    PSetting = std::move(setting);
    CLog::LogCode("加载工程配置表成功" + text);
}

}  // namespace GameFramework
