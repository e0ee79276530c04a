#pragma once

#include <string>
#include <string_view>

#include "framework/core/FileManager.h"

namespace GameFramework {

// Records kept as enciphered text files (under the build's 6-character key): the record `name`
// lives in folder + name + ".txt". The folder is the user's data folder (GamePath's
// MineGameDataPath) when `perUser` is set, else the game's (MineGameDataBasePath); the *In forms
// take the folder, a text ending in "/", from the caller. Every failure is caught and logged; a
// record that does not decipher is set aside, not overwritten. An empty folder (the game or user
// folder not made yet, or its name refused) is refused, so nothing is ever written beside the
// program or emptied above the game's folder.
class LocalTextStore {
public:
    // Logs "存储本地文件发生异常：" + why on failure.
    static void Save(std::string_view name, std::string_view text, bool perUser);
    // "" when the file is missing; "" with "读取本地文件发生异常" + why when it cannot be read or
    // does not decipher.
    static std::string Read(std::string_view name, bool perUser);
    // The same, telling a missing file from one that could not be read.
    static FileManager::EncipheredText ReadEnciphered(std::string_view name, bool perUser);
    // Logs "删除本地文件发生异常" + why on failure.
    static void Delete(std::string_view name, bool perUser);
    // Empties GamePath's RootPath + MineGameName (every file and subfolder; the folder stays).
    // Refused (error line) when the game's name is not a valid folder name, so that an empty
    // name never empties "LocalFile/".
    static void DeleteAll();

    // A damaged file that could not be set aside is not written over (error line).
    static void SaveIn(const std::string& folder, std::string_view name, std::string_view text);
    static std::string ReadIn(const std::string& folder, std::string_view name);
    static FileManager::EncipheredText ReadEncipheredIn(const std::string& folder, std::string_view name);
    static void DeleteIn(const std::string& folder, std::string_view name);
    // Empties the folder; an empty folder text is refused.
    static void DeleteAllIn(const std::string& folder);

    static std::string PathOf(const std::string& folder, std::string_view name);

    // While one lives, saves are handed to the SaveWriter's thread and written there, in order,
    // after Save returns: for callers that go on without the save's result. Reads and other file
    // operations wait for them; a failure is logged at the next save or read.
    class WriteBehind {
    public:
        WriteBehind();
        ~WriteBehind();
        WriteBehind(const WriteBehind&) = delete;
        WriteBehind& operator=(const WriteBehind&) = delete;
    };

private:
    static int writeBehind_;
};

}  // namespace GameFramework
