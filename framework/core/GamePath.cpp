/*
 * Works out where local data lives on the device and creates those folders. The constructor builds
 * the fixed folders from the platform's base folder; FindMineGamePath later adds those that depend
 * on the game's name and the user id, with RefreshUserPath doing the part that a login changes. An
 * empty string stands for "no such folder" throughout: Create skips it, and each later step stops
 * when the path it builds on is empty.
 */
#include "framework/core/GamePath.h"

#include <memory>

#include "engine/Device.h"
#include "engine/ResetRegistry.h"
#include "framework/core/AppSetting.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GlobalData.h"

namespace GameFramework {
namespace {

std::unique_ptr<GamePath>& Slot() {
    static std::unique_ptr<GamePath> instance;
    return instance;
}

// The folder that "LocalFile/" goes into; empty when the device has not said where it is.
std::string BaseFolder() {
    const engine::PlatformKind platform = engine::Device::Platform();
    if (platform == engine::PlatformKind::Android || platform == engine::PlatformKind::IPhone) {
        const std::string& persistent = engine::Device::PersistentFolder();
        return persistent.empty() ? std::string() : persistent + "/";
    }
    const std::string& data = engine::Device::DataFolder();
    // Keeps the slash: "/apps/Tower/Tower_Data" gives "/apps/Tower/", so "LocalFile/" can be
    // appended directly. An empty data path has no slash and comes back empty, which the
    // constructor reports.
    const std::size_t cut = data.rfind('/');
    return cut == std::string::npos ? data : data.substr(0, cut + 1);
}

std::string StreamingLocation() {
    const std::string& data = engine::Device::DataFolder();
    switch (engine::Device::Platform()) {
        case engine::PlatformKind::Android:
            return "jar:file://" + data + "!/assets";
        case engine::PlatformKind::IPhone:
            return "file://" + data + "/Raw";
        case engine::PlatformKind::Editor:
            return data + "/StreamingAssets";
        case engine::PlatformKind::Desktop:
            break;
    }
    return engine::Device::StreamingFolder();
}

// The test for empty lets callers pass a refused or unknown path without checking it first.
void Create(const std::string& folder) {
    if (!folder.empty()) {
        FileManager::CheckDirection(folder);
    }
}

}  // namespace

TOWER_REGISTER_RESET(GamePath, [] { GamePath::Reset(); })

GamePath& GamePath::Instance() {
    std::unique_ptr<GamePath>& slot = Slot();
    if (!slot) {
        // make_unique needs a public constructor; the private Key type still keeps other classes
        // from making a second instance.
        slot = std::make_unique<GamePath>(Key{});
    }
    return *slot;
}

void GamePath::Reset() {
    Slot().reset();
}

GamePath::GamePath(Key) {
    // Set before the base folder is tested, so the streaming location is there even when the local
    // folders are not.
    streamingAssetsPath_ = StreamingLocation();
    const std::string base = BaseFolder();
    if (base.empty()) {
        // Without a device folder the paths would point at the file system's root.
        CLog::Error("GamePath: the device gives no folder for the local data; no local folders are made");
        return;
    }
    rootPath_ = base + "LocalFile/";
    logPath_ = rootPath_ + "Log/";
    userDataPath_ = rootPath_ + "UserData/";
    assetsDataPath_ = rootPath_ + "AssetsData/";
    Create(rootPath_);
    Create(logPath_);
    Create(userDataPath_);
    Create(assetsDataPath_);
}

bool GamePath::IsValidFolderName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" fails too, while a single dot inside a name,
    // as in "a.b", passes.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xE4 would compare as -28, below 0x20, and
        // names with non-ASCII letters would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string GamePath::CheckedGameName() {
    const std::string& name = AppSetting::MineGameName();
    if (!IsValidFolderName(name)) {
        CLog::Error("GamePath: the game name \"" + name +
                    "\" cannot be a folder name; its folders are not used");
        return {};
    }
    return name;
}

void GamePath::RefreshUserPath() {
    // Cleared first, so that an early return leaves both paths empty instead of still pointing at
    // the previous game or user.
    mineGameDataBasePath_.clear();
    mineGameDataPath_.clear();
    const std::string game = CheckedGameName();
    if (rootPath_.empty() || game.empty()) {
        return;
    }
    mineGameDataBasePath_ = rootPath_ + game + "/";
    const std::string user = GlobalData::LoginUserID();
    if (user.empty()) {
        mineGameDataPath_ = mineGameDataBasePath_;
    } else if (IsValidFolderName(user)) {
        // With root "/d/LocalFile/", game "Tower" and user "42" this gives
        // "/d/LocalFile/Tower/42/".
        mineGameDataPath_ = mineGameDataBasePath_ + user + "/";
    } else {
        // Not the game's folder either: another user's records must not land there.
        CLog::Error("GamePath: the user id \"" + CLog::Masked(user) +
                    "\" cannot be a folder name; the user's folder is not used");
    }
}

void GamePath::FindMineGamePath() {
    // Both paths must be current before anything is created. When only the user id is refused, the
    // first Create does nothing and the game's folder is still made.
    RefreshUserPath();
    Create(mineGameDataPath_);
    Create(mineGameDataBasePath_);
    patchMainfestPath_.clear();
    patchAseetsPath_.clear();
    if (mineGameDataBasePath_.empty()) {
        return;
    }
    // The name can be read directly here: a non-empty base path means that CheckedGameName
    // accepted it and that the root, and with it assetsDataPath_, is set.
    const std::string& game = AppSetting::MineGameName();
    patchMainfestPath_ = assetsDataPath_ + game + "/";
    patchAseetsPath_ = assetsDataPath_ + game + "/Data/";
    Create(patchMainfestPath_);
    Create(patchAseetsPath_);
}

void GamePath::CreateUserFolder(std::string_view userId) {
    if (userId.empty()) {
        CLog::LogCode("创建用户文件夹失败，用户ID为空");
        return;
    }
    if (!IsValidFolderName(userId)) {
        CLog::Error("GamePath: the user id \"" + CLog::Masked(userId) +
                    "\" cannot be a folder name; no folder made");
        return;
    }
    // The path is built from the current game name, not from mineGameDataBasePath_, so this works
    // before FindMineGamePath has run, and it changes none of the stored paths.
    const std::string game = CheckedGameName();
    if (rootPath_.empty() || game.empty()) {
        return;
    }
    Create(rootPath_ + game + "/" + std::string(userId) + "/");
}

std::string GamePath::GetXcodeIosPath() const {
    CLog::Warning("当前平台不是IOS，此方法返回null");
    return {};
}

}  // namespace GameFramework
