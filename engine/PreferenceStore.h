#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The engine's key-value preference store: each key holds one integer, float or text; a typed
// read of a key that holds another type (or none) answers the default. Values live in memory
// and reach the file, kFileName in the folder that the host sets, only through Save,
// which writes a temporary file and renames it into place. Main thread only.
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Sets the store's folder and loads its file, replacing the values in memory. A missing file
    // gives an empty store; an unreadable one (no store file, a value out of its type's range, a
    // read error) is moved aside (kept as ".bad") with an error line, and the store starts empty.
    // One that cannot be moved aside stays, and Save refuses to write over it. Temporary files
    // that writers which are gone left behind are removed.
    static void SetFolder(const std::filesystem::path& folder);
    // The store's file; empty until a folder is set.
    static std::filesystem::path FilePath();

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    // A value that is not finite is refused with an error line (the file could not hold it).
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to the file; false with an error line when no folder is set or the
    // write fails (the file on disk then stays as it was).
    static bool Save();

    // No folder, no values: the state at start-up.
    static void Reset();
};

}  // namespace engine
