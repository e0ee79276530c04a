// The framework JSON reader on a 100 KiB preferences text, beside nlohmann::json in the same run.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/Json.h"
#include "framework/core/UserDataPrefs.h"

namespace {

using GameFramework::UserData;
using GameFramework::UserVariable;

// A "UserData.txt" of about 100 KiB as the framework writes it.
const std::string& PreferencesText() {
    static const std::string text = [] {
        UserData data;
        data.UserDataList.emplace();
        for (int i = 0; GameFramework::Json::ToJson(data).size() < 100 * 1024; ++i) {
            UserVariable v;
            v.Key = "GF_Preference_" + std::to_string(i);
            if (i % 3 == 0) {
                v.StrVar = "value text " + std::to_string(i * 7919);
            }
            v.IntVar = i * 31;
            v.FloatVar = static_cast<float>(i) * 0.25f;
            data.UserDataList->push_back(std::move(v));
        }
        return GameFramework::Json::ToJson(data);
    }();
    return text;
}

void BM_FrameworkJson_ReadDocument(benchmark::State& state) {
    const std::string& text = PreferencesText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::Json::ToObject(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_FrameworkJson_ReadUserData(benchmark::State& state) {
    const std::string& text = PreferencesText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::Json::ToObject<UserData>(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Nlohmann_Parse(benchmark::State& state) {
    const std::string& text = PreferencesText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_FrameworkJson_ReadDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameworkJson_ReadUserData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nlohmann_Parse)->Unit(benchmark::kMicrosecond);
