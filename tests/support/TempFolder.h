#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh empty folder under the system's temporary folder, removed with everything in it when
// the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder's path as text, ending in "/".
    std::string Text() const { return path_.string() + "/"; }
    // The path of an entry inside the folder, as text.
    std::string File(std::string_view relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
