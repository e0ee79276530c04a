#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BundleFormat.h"
#include "engine/Routine.h"
#include "framework/core/ProjectSetting.h"

namespace GameFramework {

enum class MineGameModel : std::int32_t {
    None = 0,
    LevelModel = 1,
    InterminableModel = 2,
    PVPModel = 3,
    Customize = 4,
};

// The release platform; 0 until the application-info start-up sets it.
enum class EReleasePlatform : std::int32_t {
    RPAndroid = 1,
    RPGoogle = 2,
    RPIOS = 3,
};

// The application settings: the game's name and mode, release flags, folder constants and the
// bundle locations inside the build. Static; main thread only.
class AppSetting {
public:
    static constexpr std::int32_t GameFrameRate = 60;
    // The engine's bundle file suffix.
    static constexpr std::string_view ExtName = engine::kBundleSuffix;
    static constexpr std::string_view UIAtlasDir = "UIAtlas/";
    static constexpr std::string_view ConfigBundleDir = "Data/Config/";
    static constexpr std::string_view FGUIBundleDir = "FGUI/";
    static constexpr std::string_view ABFiles = "ABFiles.txt";
    static constexpr std::string_view VersionFile = "Version.txt";
    static constexpr std::string_view BusinessModuleDir = "Script/UI/";
    static constexpr std::string_view BundleResDir = "Assets/GameRes/BundleRes/";
    static constexpr std::string_view BundleArtResDir = "Assets/GameRes/ArtRes/";

    // Screen settings read by the UI's screen and notch adaptation.
    static inline bool isHeightCtrWidthFixedWidth = true;
    static inline bool IsPortrait = false;
    static inline bool IsBangs = false;
    static inline std::int32_t BangsPixel = 0;
    // A version package counts as a release build, and its rewarded videos succeed at once.
    static inline bool IsVersionPackage = false;
    // While set, the SDK bridge does not call the platform side.
    static inline bool IsIgnoreSDK = false;
    static inline std::vector<std::string> BundleArtResFolders{"Textures", "Prefabs", "Materials"};
    static inline std::optional<std::string> appBuildTestApkVer;
    // The project settings once LoadProjectSetting has read them.
    static inline std::optional<ProjectSetting> PSetting;

    // Set by the analytics manager when a game mode starts.
    static inline MineGameModel mineGameModel = MineGameModel::None;
    static inline std::string mineGameModelName = "None";
    // The build's bundle list is enciphered.
    static inline bool IsReleaseAB = false;
    static inline EReleasePlatform EPlatformType = EReleasePlatform{0};

    // The current game's name. Read while empty, it is taken from the engine's data path (the
    // second-to-last part between "/") and kept; empty when the path has fewer parts. The name
    // may come from the platform side: the folder paths check it (GamePath::IsValidFolderName).
    static const std::string& MineGameName();
    static void SetMineGameName(std::string name);

    // The bundle platform folder name of the running platform (AssetBundles::Utility::GetPlatformName).
    static std::string PlatformName();
    // The engine's data path + "/".
    static std::string DataPath();
    // The persistent folder + "/" + PlatformName + "/", and the same as a "file:///" address.
    static std::string PersistentDataPath();
    static std::string PersistentDataURL();
    // The streaming folder + "/" + PlatformName + "/" + the game's folder name (the keyword
    // table's word for MineGameName) + "/".
    static std::string StreamingAssetsPath();
    static std::string ABStreamingAssetsPath() { return StreamingAssetsPath(); }
    static std::string StreamingAssetsURL() { return StreamingAssetsPath(); }
    // The full path of "ProtoConfig/Product/AssetBundles/" with "/" for backslashes (a tool path).
    static std::string ExportResBaseDir();

    // Reads "/ProjectSetting.json" from the streaming folder into PSetting, once per process
    // (a failed read counts). A missing file is no error: two warnings, and PSetting stays absent.
    static engine::Routine LoadProjectSetting();

    // The state at start-up.
    static void Reset();
};

}  // namespace GameFramework
