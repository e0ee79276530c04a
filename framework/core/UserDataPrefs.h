#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

// One preference, which holds a text, an integer and a float side by side; also one element of
// "UserData.txt".
struct UserVariable {
    std::string Key;
    std::optional<std::string> StrVar;  // absent until set
    std::int32_t IntVar = 0;
    float FloatVar = 0.0f;

    static UserVariable BuildVariable(std::string key, float value);
    static UserVariable BuildVariable(std::string key, std::int32_t value);
    static UserVariable BuildVariable(std::string key, std::string value);
    static UserVariable BuildVariable(std::string key, std::string str, std::int32_t intValue,
                                      float floatValue);

    template <class Self, class Field>
    static void JsonFields(Self& self, Field&& field) {
        field("Key", self.Key);
        field("StrVar", self.StrVar);
        field("IntVar", self.IntVar);
        field("FloatVar", self.FloatVar);
    }
};

// The document of "UserData.txt".
struct UserData {
    std::optional<std::vector<UserVariable>> UserDataList;

    template <class Self, class Field>
    static void JsonFields(Self& self, Field&& field) {
        field("UserDataList", self.UserDataList);
    }
};

// The framework's own key-value preferences, kept in memory in insertion order and written whole
// as "UserData.txt" in the user-data folder by OnSave (never by a set). Before OnInit every read
// gives its default and every write is ignored.
//
// A file that cannot be read or is damaged (no JSON, or a value of the wrong type) is moved aside
// with an error line, and the store starts empty; the next save writes a fresh file. Saves go
// through a temporary file, so a failed save leaves the last good one. Main thread only.
class UserDataPrefs {
public:
    // Loads the file once; a second call only logs.
    static void OnInit();
    static void OnSave();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // The default also when the key holds no text.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Each changes only its own field of the key's entry; an empty key or an absent text is ignored.
    // A NaN float is refused with an error line: the file would give it back as 0.
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::optional<std::string>& value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // (Re)starts the check that saves every 5 minutes through the time module.
    static void StartAutoSave();

    static bool IsInit();
    // The file's full path ("" while the user-data folder is unknown).
    static std::string FilePath();
    // The entries in store order.
    static std::vector<UserVariable> Entries();

    // The state at start-up: no store.
    static void Reset();
};

}  // namespace GameFramework
