/*
 * Keeps typed values in one map in memory and converts between it and a JSON object on disk.
 * Setting the folder loads the file, the typed accessors then touch memory alone, and saving
 * writes the whole map back. A load takes the file entirely or not at all, and a flag records when
 * a rejected file is still in place, so that saving leaves it there. Types are not stored beside
 * the values: the form of each JSON value tells them apart on the next load.
 */
#include "engine/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SafeFile.h"

namespace engine {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

// All the state sits in this one struct, so assigning a fresh Store is a complete reset.
struct Store {
    std::filesystem::path folder;
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
    // The file could not be read nor moved aside: a save would replace it with the values kept
    // in its place.
    bool saveBlocked = false;
};

Store& State() {
    static Store store;
    return store;
}

// get_if answers null for another type, so a missing key and a wrong type look the same to the
// caller. The pointer leads into the map: it must be used before the key is set or erased or the
// map replaced.
template <class T>
const T* Find(std::string_view key) {
    const auto& values = State().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// A key's type is not fixed: setting a text over an integer replaces it, and integer reads then
// answer their default.
void Put(std::string_view key, Value value) {
    auto& values = State().values;
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// The values of a file text, or false when the text is not a store file.
bool Decode(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        why = "not a JSON object";
        return false;
    }
    constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
    for (const auto& [key, item] : document.items()) {
        // A value that is not one of the three, or does not fit its type, would be lost or changed
        // at the next save, so the whole file counts as unreadable.
        if (item.is_number_unsigned()) {
            // The parser stores integers without a minus sign as unsigned: 7 comes here, -7 goes
            // to the next branch. The comparison stays unsigned, as a value above the signed
            // 64-bit range could turn negative if converted first.
            if (item.get<std::uint64_t>() > static_cast<std::uint64_t>(kIntMax)) {
                why = "the integer of '" + key + "' is out of range";
                return false;
            }
            out.emplace(key, static_cast<std::int32_t>(item.get<std::uint64_t>()));
        } else if (item.is_number_integer()) {
            const std::int64_t value = item.get<std::int64_t>();
            if (value < kIntMin || value > kIntMax) {
                why = "the integer of '" + key + "' is out of range";
                return false;
            }
            out.emplace(key, static_cast<std::int32_t>(value));
        } else if (item.is_number_float()) {
            const double value = item.get<double>();
            // Checked as a double, before narrowing: 1e39 is finite here but above the largest
            // float, about 3.4e38, so it is refused.
            if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
                why = "the float of '" + key + "' is out of range";
                return false;
            }
            out.emplace(key, static_cast<float>(value));
        } else if (item.is_string()) {
            out.emplace(key, item.get<std::string>());
        } else {
            why = "the value of '" + key + "' is no integer, float or text";
            return false;
        }
    }
    return true;
}

}  // namespace

TOWER_REGISTER_RESET(
    PreferenceStore, [] { PreferenceStore::Reset(); }, ResetRegistry::kEnginePhase)

void PreferenceStore::Reset() {
    // Values not yet saved are lost; the file on disk is not touched.
    State() = Store{};
}

std::filesystem::path PreferenceStore::FilePath() {
    const Store& store = State();
    return store.folder.empty() ? std::filesystem::path() : store.folder / kFileName;
}

void PreferenceStore::SetFolder(const std::filesystem::path& folder) {
    Store& store = State();
    store.folder = folder;
    // Cleared before the read, so the early returns below leave an empty store and not the
    // previous folder's values.
    store.values.clear();
    store.saveBlocked = false;
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    // The error_code overload answers false for a folder that is missing or cannot be examined,
    // where the other one could throw.
    if (std::filesystem::is_directory(folder, ec)) {
        SafeFile::RemoveStaleTemporaries(path);
    }
    std::string text;
    std::string why;
    const SafeFile::ReadStatus read = SafeFile::ReadWhole(path, text, &why);
    if (read == SafeFile::ReadStatus::Missing) {
        return;
    }
    // Decode may have added some entries before it meets a bad one, so it fills a local map that
    // is kept only on success.
    std::map<std::string, Value, std::less<>> values;
    if (read == SafeFile::ReadStatus::Unreadable || !Decode(text, values, why)) {
        const auto aside = SafeFile::MoveAside(path);
        // Once the file is moved aside its path is free and saving may create a new one. Otherwise
        // the block lasts until the next SetFolder or Reset.
        store.saveBlocked = !aside;
        Log::Error("PreferenceStore: " + path.string() + " is unreadable (" + why + "); " +
                   (aside ? "kept as " + aside->string()
                          : std::string("it could not be moved aside, so it is not saved over")));
        return;
    }
    store.values = std::move(values);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("PreferenceStore: refused a float that is not finite for '" + std::string(key) + "'");
        return;
    }
    Put(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

// True whatever type the key holds, so a typed read can still answer its default for a key that
// exists.
bool PreferenceStore::HasKey(std::string_view key) {
    return State().values.find(key) != State().values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto& values = State().values;
    const auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
    }
}

// A block on saving stays in force, since emptying the memory changes nothing about the file on
// disk.
void PreferenceStore::DeleteAll() {
    State().values.clear();
}

bool PreferenceStore::Save() {
    const std::filesystem::path path = FilePath();
    if (path.empty()) {
        Log::Error("PreferenceStore: no folder set, the preferences were not saved");
        return false;
    }
    if (State().saveBlocked) {
        Log::Error("PreferenceStore: " + path.string() +
                   " is unreadable and still in place; it is not saved over");
        return false;
    }
    // The map is walked in key order and ordered_json keeps the order of insertion, so the same
    // values give the same text.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& entry : State().values) {
        const std::string& key = entry.first;
        if (const auto* f = std::get_if<float>(&entry.second)) {
            // Widening to double is exact, and the writer gives whole floats a decimal point: 2 is
            // written as 2.0, so the next load reads a float again and not an integer.
            document[key] = static_cast<double>(*f);
        } else if (const auto* i = std::get_if<std::int32_t>(&entry.second)) {
            document[key] = *i;
        } else {
            document[key] = std::get<std::string>(entry.second);
        }
    }
    std::error_code ec;
    // The error code is not examined; a folder that could not be made shows as a failed write
    // below.
    std::filesystem::create_directories(State().folder, ec);
    std::string error;
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    const std::string text = document.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!SafeFile::WriteAtomically(path, text, &error)) {
        Log::Error("PreferenceStore: cannot save " + path.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
