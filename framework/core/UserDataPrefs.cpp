/*
 * Keeps the preferences in one function-local state object: a list that fixes the order and an
 * index from key to list position. OnInit must come first, since it creates the list and then
 * fills it from the file through a read, a check for completeness, a check of shapes and a typed
 * build. Gets and sets then work on memory through Find, and OnSave turns the whole list into
 * JSON. A file that fails to load is moved aside, or else blocks saving until Reset. Deleting has
 * to rebuild the index, because positions shift.
 */
#include "framework/core/UserDataPrefs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/ResetRegistry.h"
#include "engine/SafeFile.h"
#include "framework/core/CLog.h"
#include "framework/core/FileManager.h"
#include "framework/core/GameConst.h"
#include "framework/core/GameFrameEntry.h"
#include "framework/core/GamePath.h"
#include "framework/core/Json.h"
#include "framework/core/TimeModule.h"

namespace GameFramework {
namespace {

// The list and the index must change together: each index value is a position in userVariables,
// and Find uses it without a range check.
struct PrefsState {
    // Absent until OnInit.
    std::optional<std::vector<UserVariable>> userVariables;
    // The place of every key in userVariables, so that a file of many keys loads and answers
    // without searching the list.
    std::unordered_map<std::string, std::size_t> index;
    // Set by OnInit before loading, so it says that loading was tried, not that a file was found.
    bool isInit = false;
    // The timer whose callback may save; a callback that carries another id does nothing.
    std::int32_t autoSaveTimerId = 0;
    // A damaged file that could not be moved aside is still in place: saving would replace it.
    bool saveBlocked = false;
};

// Built on the first call, so code that runs during static initialization can use it too.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// The pointer leads into the vector, so it holds only until the next append, delete or reset. Null
// means an unknown key or no store yet.
UserVariable* Find(std::string_view key) {
    PrefsState& state = State();
    if (!state.userVariables) {
        return nullptr;
    }
    // The map is keyed by std::string and has no lookup by view, hence the temporary string.
    const auto it = state.index.find(std::string(key));
    return it != state.index.end() ? &(*state.userVariables)[it->second] : nullptr;
}

// Appends an entry whose key the store does not hold yet.
void Append(UserVariable entry) {
    // The store must exist here: Set checks for it, and OnInit creates it before Load.
    PrefsState& state = State();
    // Goes before the push for two reasons: size() is still the position the entry will get, and
    // entry.Key is still intact, as the next line moves it away.
    state.index.emplace(entry.Key, state.userVariables->size());
    state.userVariables->push_back(std::move(entry));
}

// Rebuilds all positions after an erase. With A, B, C at 0, 1, 2, deleting A leaves B at 0 and C
// at 1, while the old index would send B to C's entry and C past the end.
void Reindex() {
    PrefsState& state = State();
    state.index.clear();
    for (std::size_t i = 0; i < state.userVariables->size(); ++i) {
        state.index.emplace((*state.userVariables)[i].Key, i);
    }
}

// Stores a new entry or changes one field of the existing one.
template <class Change, class Make>
void Set(std::string_view key, Change&& change, Make&& make) {
    // Exactly one of the two callables runs: change edits the found entry in place and leaves its
    // other fields alone, make builds a fresh entry from an owned copy of the key.
    std::optional<std::vector<UserVariable>>& store = State().userVariables;
    if (!store || key.empty()) {
        return;
    }
    if (UserVariable* existing = Find(key)) {
        change(*existing);
        return;
    }
    Append(make(std::string(key)));
}

// A null node passes, so an entry may leave out a field without the file counting as damaged.
bool IsKind(const JsonData* node, std::string_view kind) {
    return node == nullptr || node->Type() == kind;
}

// Why a parsed document is not a preferences file; empty when it is one. Numbers that do not fit
// their field are caught when the document is built.
std::string_view ShapeProblem(const JsonData& root) {
    if (root.Type() != DataType::OBJECT) {
        return "the document is not a JSON object";
    }
    const JsonData* list = root.Get("UserDataList");
    if (list == nullptr) {
        return {};
    }
    if (list->Type() != DataType::ARRAY) {
        return "UserDataList is not a list";
    }
    const std::vector<const JsonData*> entries = list->GetList().value_or(std::vector<const JsonData*>{});
    for (const JsonData* entry : entries) {
        if (entry == nullptr) {
            continue;
        }
        if (entry->Type() != DataType::OBJECT) {
            return "an entry is not an object";
        }
        if (!IsKind(entry->Get("Key"), DataType::STRING) || !IsKind(entry->Get("StrVar"), DataType::STRING) ||
            !IsKind(entry->Get("IntVar"), DataType::NUMBER) ||
            !IsKind(entry->Get("FloatVar"), DataType::NUMBER)) {
            return "an entry has a value of the wrong type";
        }
    }
    return {};
}

// The framework's reader takes a document that stops early (a cut-off file) for a shorter one, so
// the text is checked to close every object, list and text it opens.
bool IsWhole(std::string_view text) {
    // Holds the closers still awaited, innermost last. For {"a":[1,2} it holds } and ] when the
    // final } arrives; that does not match ], so the text is refused. Brackets inside quoted text
    // are skipped, and an escaped quote does not end the text.
    std::vector<char> closers;
    bool inText = false;
    bool escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            closers.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            if (closers.empty() || closers.back() != c) {
                return false;
            }
            closers.pop_back();
            // The outermost object or list is closed, so the answer is known and whatever follows
            // is not looked at. A bare number or string never gets here and counts as not whole.
            if (closers.empty()) {
                return true;
            }
        }
    }
    return false;
}

// The document of the file's text, or why there is none (a missing list is an empty file).
std::optional<UserData> ParseFile(std::string_view text, std::string& problem) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // The completeness check runs first, so the reader is never handed a cut-off document.
    const std::unique_ptr<JsonData> root = IsWhole(text) ? Json::ToObject(text) : nullptr;
    if (!root) {
        problem = "it is not JSON";
        return std::nullopt;
    }
    // Shapes are checked before the typed build, which leaves the build only the numbers' ranges
    // to refuse.
    if (const std::string_view shape = ShapeProblem(*root); !shape.empty()) {
        problem = shape;
        return std::nullopt;
    }
    try {
        std::optional<UserData> data = Json::GetT<UserData>(root.get());
        // No built value becomes a document without a list, which Load treats as an empty file.
        return data ? std::move(data) : UserData{};
    } catch (const json_detail::BuildFailure&) {
        problem = "a number does not fit its field";
        return std::nullopt;
    }
}

// Sets the damaged file aside; one that cannot be moved stops every later save.
void SetAsideOrBlock(const std::string& path, std::string_view reason) {
    // The block lasts until Reset, as nothing else clears saveBlocked. Gets and sets go on working
    // in memory meanwhile.
    if (!FileManager::SetAside(path, reason)) {
        State().saveBlocked = true;
    }
}

// Every early return leaves the empty list that OnInit made, so the preferences stay usable
// whatever happened to the file.
void Load() {
    const std::string path = UserDataPrefs::FilePath();
    if (path.empty()) {
        return;
    }
    if (FileManager::IsDirectoryExists(GamePath::Instance().UserDataPath())) {
        engine::SafeFile::RemoveStaleTemporaries(path);
    }
    const FileManager::ReadResult read = FileManager::ReadFile(path);
    // A missing file is normal on a first run and is neither logged nor set aside.
    if (read.status == FileManager::ReadResult::Status::Missing) {
        return;
    }
    if (read.status == FileManager::ReadResult::Status::Unreadable) {
        SetAsideOrBlock(path, "the file cannot be read: " + read.error);
        return;
    }
    const Bytes& bytes = read.bytes;
    std::string problem;
    const std::optional<UserData> data =
        ParseFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem);
    if (!data) {
        SetAsideOrBlock(path, problem);
        return;
    }
    if (!data->UserDataList) {
        return;
    }
    for (const UserVariable& entry : *data->UserDataList) {
        // Set refuses empty keys, so one read from a file is dropped as well. For the others, a
        // file with A=1, B=2, A=3 loads as A=3, B=2.
        if (entry.Key.empty()) {
            continue;
        }
        // The last entry of a key wins and keeps the place of the first.
        if (UserVariable* existing = Find(entry.Key)) {
            *existing = entry;
        } else {
            Append(entry);
        }
    }
}

}  // namespace

// Lets the reset registry bring the preferences back to their start-up state along with its other
// entries.
TOWER_REGISTER_RESET(UserDataPrefs, [] { UserDataPrefs::Reset(); })

UserVariable UserVariable::BuildVariable(std::string key, float value) {
    // The other fields keep their defaults, so an entry made from a float has integer 0 and no
    // text. The argument's type picks the overload.
    UserVariable v;
    v.Key = std::move(key);
    v.FloatVar = value;
    return v;
}

UserVariable UserVariable::BuildVariable(std::string key, std::int32_t value) {
    UserVariable v;
    v.Key = std::move(key);
    v.IntVar = value;
    return v;
}

UserVariable UserVariable::BuildVariable(std::string key, std::string value) {
    UserVariable v;
    v.Key = std::move(key);
    v.StrVar = std::move(value);
    return v;
}

UserVariable UserVariable::BuildVariable(std::string key, std::string str, std::int32_t intValue,
                                         float floatValue) {
    UserVariable v;
    v.Key = std::move(key);
    v.StrVar = std::move(str);
    v.IntVar = intValue;
    v.FloatVar = floatValue;
    return v;
}

void UserDataPrefs::OnInit() {
    PrefsState& state = State();
    if (state.isInit) {
        CLog::LogCode("UserDataPrefs已经初始化");
        return;
    }
    // The order matters: Load appends to the list, so the list must exist and the index must be
    // empty before it runs.
    state.isInit = true;
    state.userVariables.emplace();
    state.index.clear();
    Load();
}

void UserDataPrefs::OnSave() {
    const std::optional<std::vector<UserVariable>>& store = State().userVariables;
    if (!store) {
        return;
    }
    const std::string path = FilePath();
    if (path.empty()) {
        CLog::Error("UserDataPrefs: the user-data folder is unknown; the preferences are not saved");
        return;
    }
    // Writing now would replace the damaged file that could not be moved, and with it whatever
    // could still be recovered from it.
    if (State().saveBlocked) {
        CLog::Error("UserDataPrefs: " + path + " is still in place and is not written over");
        return;
    }
    // Saves a copy of the whole list in store order, including entries that have not changed.
    FileManager::SaveFile(path, Json::ToJson(UserData{*store}));
}

std::int32_t UserDataPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    const UserVariable* v = Find(key);
    // The default stands for a missing key, not for an unset field: after SetFloat("v", 1.5f),
    // GetInt("v", 7) gives 0.
    return v != nullptr ? v->IntVar : defaultValue;
}

float UserDataPrefs::GetFloat(std::string_view key, float defaultValue) {
    const UserVariable* v = Find(key);
    return v != nullptr ? v->FloatVar : defaultValue;
}

std::string UserDataPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const UserVariable* v = Find(key);
    // Text can be told apart from unset, unlike the numbers: a stored empty text is returned as
    // such, and only an absent one gives the default.
    return v != nullptr && v->StrVar ? *v->StrVar : std::string(defaultValue);
}

void UserDataPrefs::SetInt(std::string_view key, std::int32_t value) {
    Set(
        key, [value](UserVariable& v) { v.IntVar = value; },
        [value](std::string k) { return UserVariable::BuildVariable(std::move(k), value); });
}

void UserDataPrefs::SetFloat(std::string_view key, float value) {
    // The file's reader takes the writer's "NaN" for null, which would come back as 0.
    if (std::isnan(value)) {
        CLog::Error("UserDataPrefs: refused NaN for '" + std::string(key) + "'; the file cannot keep it");
        return;
    }
    Set(
        key, [value](UserVariable& v) { v.FloatVar = value; },
        [value](std::string k) { return UserVariable::BuildVariable(std::move(k), value); });
}

void UserDataPrefs::SetString(std::string_view key, const std::optional<std::string>& value) {
    if (!value) {
        return;
    }
    // Capturing by reference is enough, since Set runs the chosen callable before it returns.
    Set(
        key, [&value](UserVariable& v) { v.StrVar = *value; },
        [&value](std::string k) { return UserVariable::BuildVariable(std::move(k), *value); });
}

bool UserDataPrefs::HasKey(std::string_view key) {
    // True whichever field was set, so a key that holds only a float counts as present for GetInt
    // too.
    return Find(key) != nullptr;
}

void UserDataPrefs::DeleteKey(std::string_view key) {
    std::optional<std::vector<UserVariable>>& store = State().userVariables;
    if (!store) {
        return;
    }
    // Removes the entry with all three of its fields; the index is rebuilt only when something
    // went.
    if (std::erase_if(*store, [key](const UserVariable& v) { return v.Key == key; }) > 0) {
        Reindex();
    }
}

void UserDataPrefs::DeleteAll() {
    std::optional<std::vector<UserVariable>>& store = State().userVariables;
    if (store) {
        // The store stays present but empty, so later sets still work. The file keeps the old
        // entries until the next OnSave.
        store->clear();
        State().index.clear();
    }
}

void UserDataPrefs::StartAutoSave() {
    PrefsState& state = State();
    TimeModule* time = GameFrameEntry::GetModule<TimeModule>();
    if (state.autoSaveTimerId >= 0) {
        time->RemoveTime(state.autoSaveTimerId);
    }
    state.autoSaveTimerId = time->SetEveryMinute(
        [](int id, int) {
            // A callback from a timer that has been replaced sees a different current id and does
            // not save, so a restart cannot lead to double saves.
            if (id == State().autoSaveTimerId) {
                OnSave();
            }
        },
        5);
}

bool UserDataPrefs::IsInit() {
    return State().isInit;
}

std::string UserDataPrefs::FilePath() {
    const std::string& folder = GamePath::Instance().UserDataPath();
    if (folder.empty()) {
        return {};
    }
    return folder + std::string(GameConst::UserDataFileName);
}

std::vector<UserVariable> UserDataPrefs::Entries() {
    const std::optional<std::vector<UserVariable>>& store = State().userVariables;
    return store ? *store : std::vector<UserVariable>{};
}

void UserDataPrefs::Reset() {
    // Drops unsaved changes, lifts a save block and lets OnInit load again. No timer is stopped
    // here, but until then a late callback saves nothing, because OnSave returns when there is no
    // store.
    State() = PrefsState{};
}

}  // namespace GameFramework
