#pragma once

#include <string>
#include <string_view>

namespace GameFramework {

// The folders of the local data on the device and the streaming location of the build. Made on
// first use of Instance, which also creates the device folders:
//   RootPath        base folder + "LocalFile/"
//   LogPath         RootPath + "Log/"
//   UserDataPath    RootPath + "UserData/"
//   AssetsDataPath  RootPath + "AssetsData/"
// where the base folder is the persistent folder + "/" on phones, else the data path up to its
// last "/". The game's and the user's folders are filled in by FindMineGamePath:
//   MineGameDataBasePath  RootPath + MineGameName + "/"
//   MineGameDataPath      MineGameDataBasePath + LoginUserID + "/" after a login, else the same
//   PatchMainfestPath     AssetsDataPath + MineGameName + "/"
//   PatchAseetsPath       AssetsDataPath + MineGameName + "/Data/"
//
// The game's name and the user id come from outside (the platform side, the data service), so
// each is checked (IsValidFolderName) before it becomes part of a path: a refused name logs an
// error and leaves the paths that would hold it empty, and an empty path is never written to or
// emptied.
class GamePath {
    struct Key {
        explicit Key() = default;
    };

public:
    static GamePath& Instance();
    explicit GamePath(Key);

    const std::string& RootPath() const { return rootPath_; }
    const std::string& LogPath() const { return logPath_; }
    const std::string& UserDataPath() const { return userDataPath_; }
    const std::string& AssetsDataPath() const { return assetsDataPath_; }
    // The streaming location as an address: "jar:file://" + data path + "!/assets" on Android,
    // "file://" + data path + "/Raw" on iPhone, data path + "/StreamingAssets" in the editor, the
    // engine's streaming folder elsewhere.
    const std::string& StreamingAssetsPath() const { return streamingAssetsPath_; }
    const std::string& MineGameDataBasePath() const { return mineGameDataBasePath_; }
    const std::string& MineGameDataPath() const { return mineGameDataPath_; }
    const std::string& PatchMainfestPath() const { return patchMainfestPath_; }
    const std::string& PatchAseetsPath() const { return patchAseetsPath_; }
    static constexpr std::string_view PlatformFolder = "Android";

    // Fills in the game's and the user's folders (RefreshUserPath) and the patch folders, and
    // creates them where missing. Called once the game's name is final.
    void FindMineGamePath();
    // Recomputes the game's and the user's folder from MineGameName and LoginUserID without
    // creating anything (after a login).
    void RefreshUserPath();
    // Creates RootPath + MineGameName + "/" + userId + "/" where missing; an empty id only logs.
    void CreateUserFolder(std::string_view userId);
    // Not on iPhone: a warning and the empty text.
    std::string GetXcodeIosPath() const;

    // A name that may be a single folder inside another: not empty, no "/" or "\", no "..", not
    // ".", no control characters.
    static bool IsValidFolderName(std::string_view name);

    // Forgets the instance (the state at start-up).
    static void Reset();

private:
    // The game's folder name, or empty (with an error line) when the name is refused.
    static std::string CheckedGameName();

    std::string rootPath_;
    std::string logPath_;
    std::string userDataPath_;
    std::string assetsDataPath_;
    std::string streamingAssetsPath_;
    std::string mineGameDataBasePath_;
    std::string mineGameDataPath_;
    std::string patchMainfestPath_;
    std::string patchAseetsPath_;
};

}  // namespace GameFramework
