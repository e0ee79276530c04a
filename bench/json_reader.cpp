// The framework JSON reader on a 100 KiB preferences text, beside nlohmann::json in the same run:
// the document alone, and the typed record beside nlohmann's parse with a hand-written binding.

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
        // The list is optional and starts without a value. It needs one before the loop below
        // appends through it.
        data.UserDataList.emplace();
        // The whole record is written out again before each addition to measure its real length,
        // and the loop stops at the first length of 102,400 bytes or more. That is slow, but it
        // runs once.
        for (int i = 0; GameFramework::Json::ToJson(data).size() < 100 * 1024; ++i) {
            UserVariable v;
            v.Key = "GF_Preference_" + std::to_string(i);
            // Every third entry has a string and the others leave it unset, so readers meet both
            // cases. Entry 3 gets "value text 23757", 93 and 0.75; entry 4 gets no string, 124 and
            // 1.0.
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
    // The iteration count is signed and size() is not, so the product is unsigned and is cast back
    // to the signed type the call takes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_FrameworkJson_ReadUserData(benchmark::State& state) {
    const std::string& text = PreferencesText();
    for (auto _ : state) {
        // Unlike the benchmark above, this gives the typed record, so its counterpart is the
        // nlohmann parse with binding and not the plain parse.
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

// The baseline of the typed read: nlohmann's parse, then the record bound by hand.
void BM_Nlohmann_ParseAndBindUserData(benchmark::State& state) {
    const std::string& text = PreferencesText();
    for (auto _ : state) {
        const nlohmann::json document = nlohmann::json::parse(text);
        UserData data;
        const auto list = document.find("UserDataList");
        // A missing or mistyped list leaves UserDataList without a value, which differs from an
        // empty list.
        if (list != document.end() && list->is_array()) {
            data.UserDataList.emplace();
            data.UserDataList->reserve(list->size());
            for (const nlohmann::json& item : *list) {
                UserVariable v;
                // at() throws when the key is missing, so Key, IntVar and FloatVar are required in
                // each entry.
                v.Key = item.at("Key").get<std::string>();
                // An absent string and a null one both leave StrVar unset, so the binding accepts
                // either form of an entry without a string.
                if (const auto str = item.find("StrVar"); str != item.end() && !str->is_null()) {
                    v.StrVar = str->get<std::string>();
                }
                v.IntVar = item.at("IntVar").get<std::int32_t>();
                v.FloatVar = item.at("FloatVar").get<float>();
                data.UserDataList->push_back(std::move(v));
            }
        }
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

// Google Benchmark runs and reports in the order of registration, so this baseline comes first.
BENCHMARK(BM_Nlohmann_ParseAndBindUserData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameworkJson_ReadDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameworkJson_ReadUserData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nlohmann_Parse)->Unit(benchmark::kMicrosecond);
