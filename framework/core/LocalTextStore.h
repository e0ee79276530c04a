#pragma once

#include <string>
#include <string_view>

namespace GameFramework {

// Records kept as enciphered text files (under the build's 6-character key) in a folder: the
// record `name` lives in folder + name + ".txt". The folder is given by the caller (the user's
// or the game's data folder); it is a folder text ending in "/". Every failure is caught and
// logged; a record that does not decipher is set aside, not overwritten.
class LocalTextStore {
public:
    // Logs "存储本地文件发生异常：" + why on failure.
    static void Save(const std::string& folder, std::string_view name, std::string_view text);
    // "" when the file is missing; "" with "读取本地文件发生异常" + why when it does not decipher.
    static std::string Read(const std::string& folder, std::string_view name);
    // Logs "删除本地文件发生异常" + why on failure.
    static void Delete(const std::string& folder, std::string_view name);
    // Empties the folder (every file and subfolder; the folder stays). An empty folder text is
    // refused, so that a missing game name can never empty the folder above it.
    static void DeleteAll(const std::string& folder);

    static std::string PathOf(const std::string& folder, std::string_view name);
};

}  // namespace GameFramework
