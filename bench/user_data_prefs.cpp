// Loading "UserData.txt" of many keys, beside the framework reader's parse of the same text in the
// same run: the load should cost about the parse, whatever the number of keys.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/Device.h"
#include "engine/SafeFile.h"
#include "framework/core/GamePath.h"
#include "framework/core/Json.h"
#include "framework/core/UserDataPrefs.h"

namespace {

using GameFramework::UserData;
using GameFramework::UserDataPrefs;
using GameFramework::UserVariable;

// A "UserData.txt" of `keys` preferences as the framework writes it.
const std::string& PreferencesText(int keys) {
    static std::map<int, std::string> texts;
    std::string& text = texts[keys];
    if (text.empty()) {
        UserData data;
        data.UserDataList.emplace();
        for (int i = 0; i < keys; ++i) {
            UserVariable v = UserVariable::BuildVariable("GF_Preference_" + std::to_string(i), i * 31);
            v.FloatVar = static_cast<float>(i) * 0.25f;
            data.UserDataList->push_back(std::move(v));
        }
        text = GameFramework::Json::ToJson(data);
    }
    return text;
}

// The file in a folder of its own under the system's temporary folder.
std::filesystem::path PrepareFolder(int keys) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tower_bench_user_data";
    engine::Device::SetFolders((root / "apk/base.apk").string(), (root / "files").string(),
                               (root / "stream").string());
    const std::filesystem::path file = UserDataPrefs::FilePath();
    std::filesystem::create_directories(file.parent_path());
    engine::SafeFile::WriteAtomically(file, PreferencesText(keys));
    return root;
}

void BM_UserDataPrefs_Load(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::filesystem::path root = PrepareFolder(keys);
    for (auto _ : state) {
        UserDataPrefs::Reset();
        UserDataPrefs::OnInit();
        benchmark::DoNotOptimize(UserDataPrefs::GetInt("GF_Preference_" + std::to_string(keys - 1)));
    }
    state.SetItemsProcessed(state.iterations() * keys);
    UserDataPrefs::Reset();
    std::filesystem::remove_all(root);
}

void BM_FrameworkJson_ParseUserData(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string& text = PreferencesText(keys);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::Json::ToObject<UserData>(text));
    }
    state.SetItemsProcessed(state.iterations() * keys);
}

}  // namespace

BENCHMARK(BM_UserDataPrefs_Load)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameworkJson_ParseUserData)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
