// Reading a configuration bundle of seven tables with 500 records each, in the object form the
// game reads, from a loaded bundle into keyed tables; beside parsing the same seven texts with
// nlohmann::json alone, so that the cost of binding records and keying them shows as a ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Bundle.h"
#include "engine/Loop.h"
#include "engine/TextAsset.h"
#include "framework/core/BaseConfig.h"
#include "framework/core/ConfigText.h"
#include "framework/resources/BundlePacker.h"
#include "framework/resources/ConfigRead.h"

namespace bench_config {

using GameFramework::BaseConfig;
using GameFramework::ConfigDictionary;
using GameFramework::ConfigKey;
using GameFramework::ConfigRead;
using GameFramework::ListArrayInt;

namespace fs = std::filesystem;

// Record types shaped like the game's tables.
struct BenchLevel : BaseConfig {
    int id = 0, coinsCountPerCoin = 0, loadLevel_A = 0, loadLevel_B = 0, loadLevel_C = 0;
    std::string HamburgerBig_Pos;
    // The key under which a record is stored in its table. Most of the record types here use a
    // number, while BenchLanguage and BenchImage use a string.
    ConfigKey UniqueID() const override { return id; }
};
struct BenchAudio : BaseConfig {
    int id = 0, VoiceType = 0, Atype = 0, Ptype = 0, StartTime = 0, EndTime = 0, Vol = 0;
    std::string ResPath;
    ConfigKey UniqueID() const override { return id; }
};
struct BenchEffect : BaseConfig {
    int id = 0, type = 0;
    std::string res;
    double duration = 0;
    ConfigKey UniqueID() const override { return id; }
};
struct BenchVideoBtn : BaseConfig {
    int id = 0, VideFlag = 0, showType = 0, AudioId = 0;
    std::string ReportLable, videoParam1, videoParam2;
    ConfigKey UniqueID() const override { return id; }
};
struct BenchLanguage : BaseConfig {
    // The id is text such as "text_12", and the other ten fields are one string per language,
    // which makes this the type with the most text to bind.
    std::string id, zh_cn, zh_tw, en, ja, ko, ru, sp, fr, po, ge;
    ConfigKey UniqueID() const override { return id; }
};
struct BenchImage : BaseConfig {
    std::string id;
    // Each language holds a list of strings, so binding has to fill nested arrays; Record writes
    // two entries for each.
    std::vector<std::string> zh_cn, zh_tw, en, ja, ko;
    ConfigKey UniqueID() const override { return id; }
};
struct BenchGrid : BaseConfig {
    int id = 0;
    // A list of objects that each hold a list of numbers, the deepest nesting among these tables.
    std::vector<ListArrayInt> cells;
    ConfigKey UniqueID() const override { return id; }
};

// The strings given to Field are the JSON keys that Record writes for this type. A key renamed in
// one place has to be renamed in the other, or the member and the text no longer meet.
TOWER_REGISTER_TYPE(bench_config::BenchLevel, type) {
    using T = BenchLevel;
    type.Base<BaseConfig>()
        .Field("id", &T::id)
        .Field("coinsCountPerCoin", &T::coinsCountPerCoin)
        .Field("loadLevel_A", &T::loadLevel_A)
        .Field("loadLevel_B", &T::loadLevel_B)
        .Field("loadLevel_C", &T::loadLevel_C)
        .Field("HamburgerBig_Pos", &T::HamburgerBig_Pos);
}
TOWER_REGISTER_TYPE(bench_config::BenchAudio, type) {
    using T = BenchAudio;
    type.Base<BaseConfig>()
        .Field("id", &T::id)
        .Field("VoiceType", &T::VoiceType)
        .Field("Atype", &T::Atype)
        .Field("Ptype", &T::Ptype)
        .Field("StartTime", &T::StartTime)
        .Field("EndTime", &T::EndTime)
        .Field("Vol", &T::Vol)
        .Field("ResPath", &T::ResPath);
}
TOWER_REGISTER_TYPE(bench_config::BenchEffect, type) {
    using T = BenchEffect;
    type.Base<BaseConfig>()
        .Field("id", &T::id)
        .Field("type", &T::type)
        .Field("res", &T::res)
        .Field("duration", &T::duration);
}
TOWER_REGISTER_TYPE(bench_config::BenchVideoBtn, type) {
    using T = BenchVideoBtn;
    type.Base<BaseConfig>()
        .Field("id", &T::id)
        .Field("VideFlag", &T::VideFlag)
        .Field("showType", &T::showType)
        .Field("AudioId", &T::AudioId)
        .Field("ReportLable", &T::ReportLable)
        .Field("videoParam1", &T::videoParam1)
        .Field("videoParam2", &T::videoParam2);
}
// Ten languages and the id. The language keys are the same ten that Record loops over for table 4.
TOWER_REGISTER_TYPE(bench_config::BenchLanguage, type) {
    using T = BenchLanguage;
    type.Base<BaseConfig>()
        .Field("id", &T::id)
        .Field("zh_cn", &T::zh_cn)
        .Field("zh_tw", &T::zh_tw)
        .Field("en", &T::en)
        .Field("ja", &T::ja)
        .Field("ko", &T::ko)
        .Field("ru", &T::ru)
        .Field("sp", &T::sp)
        .Field("fr", &T::fr)
        .Field("po", &T::po)
        .Field("ge", &T::ge);
}
TOWER_REGISTER_TYPE(bench_config::BenchImage, type) {
    using T = BenchImage;
    type.Base<BaseConfig>()
        .Field("id", &T::id)
        .Field("zh_cn", &T::zh_cn)
        .Field("zh_tw", &T::zh_tw)
        .Field("en", &T::en)
        .Field("ja", &T::ja)
        .Field("ko", &T::ko);
}
// Here the nested values come from ListArrayInt, a framework type that is not registered in this
// block; its JSON objects carry the key "datas".
TOWER_REGISTER_TYPE(bench_config::BenchGrid, type) {
    type.Base<BaseConfig>().Field("id", &BenchGrid::id).Field("cells", &BenchGrid::cells);
}

// With the seven tables this makes 3,500 records for each pass of the first two benchmarks.
constexpr int kRecords = 500;
constexpr int kTables = 7;

// Builds record i of one table, where the table number is the position in kTableNames. The ordered
// JSON type keeps the keys in the order written here, so the id comes first in the text. Ids
// differ for each i within a table, so no two records share a key.
nlohmann::ordered_json Record(int table, int i) {
    const std::string n = std::to_string(i);
    switch (table) {
        case 0:
            // The moduli differ so that the three values drift apart: record 100 gets 3, 11 and
            // 17.
            return {{"id", i},
                    {"coinsCountPerCoin", 1},
                    {"loadLevel_A", i % 97},
                    {"loadLevel_B", i % 89},
                    {"loadLevel_C", i % 83},
                    {"HamburgerBig_Pos", "0,1," + n}};
        case 1:
            return {{"id", i},        {"VoiceType", 1 + i % 2}, {"Atype", 0}, {"Ptype", 1},
                    {"StartTime", 0}, {"EndTime", 0},           {"Vol", 80},  {"ResPath", "Audio/clip_" + n}};
        case 2:
            return {{"id", i}, {"type", i % 4}, {"res", "Effect/fx_" + n}, {"duration", 1.5}};
        case 3:
            return {{"id", i},
                    {"VideFlag", 1},
                    {"showType", 2},
                    {"AudioId", i % 10},
                    {"ReportLable", "vb" + n},
                    {"videoParam1", "p1"},
                    {"videoParam2", "p2"}};
        case 4: {
            // One pair in double braces makes an object, {"id": "text_5"} for i = 5, to which the
            // loop adds the language keys.
            nlohmann::ordered_json row = {{"id", "text_" + n}};
            for (const char* lang : {"zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge"}) {
                row[lang] = std::string("text ") + lang + " " + n;
            }
            return row;
        }
        case 5: {
            nlohmann::ordered_json row = {{"id", "image_" + n}};
            for (const char* lang : {"zh_cn", "zh_tw", "en", "ja", "ko"}) {
                // Two plain strings in braces become a JSON array. nlohmann makes an object from a
                // braced list only when each element is itself a pair that starts with a string.
                row[lang] = {std::string("img_") + lang + "_a" + n, std::string("img_") + lang + "_b" + n};
            }
            return row;
        }
        default:
            // Takes the last table, number 6. For i = 5 the braces give {"id": 5, "cells":
            // [{"datas": [1, 2, 3]}, {"datas": [5, 6]}]}, so the lists inside one record differ in
            // length.
            return {{"id", i}, {"cells", {{{"datas", {1, 2, 3}}}, {{"datas", {i, i + 1}}}}}};
    }
}

// The order has to match the cases of Record, since the index chooses both the name and the
// record's shape. Each name is also the file name in the content folder and the asset name in the
// bundle.
const char* const kTableNames[kTables] = {"BenchLevel",    "BenchAudio", "BenchEffect", "BenchVideoBtn",
                                          "BenchLanguage", "BenchImage", "BenchGrid"};

// The packed and loaded configuration bundle, made once.
struct Fixture {
    fs::path folder;
    // Holds the loaded bundle. ConfigRead is given this same object, so the bundle is loaded once
    // for all iterations.
    std::shared_ptr<GameFramework::ResourcesInfo> info;
    // The seven texts as loaded from the bundle, in the order of kTableNames, for the benchmark
    // that only parses.
    std::vector<std::string> texts;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "tower-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        folder = pattern;
        const fs::path content = folder / "content";
        // Also makes the content folder itself, so it comes before pack.json is written: an
        // ofstream does not create missing folders.
        fs::create_directories(content / "Data/Config");
        std::ofstream(content / "pack.json") << R"({"game": "Bench", "folderBundles": ["Data/Config"]})";
        for (int table = 0; table < kTables; ++table) {
            nlohmann::ordered_json datas = nlohmann::ordered_json::array();
            for (int i = 0; i < kRecords; ++i) {
                datas.push_back(Record(table, i));
            }
            // The single pair makes an object whose "Datas" key holds the array of records, the
            // object form the reader expects. Without an indent, dump() writes it all on one line.
            std::ofstream(content / "Data/Config" / (std::string(kTableNames[table]) + ".json"))
                << nlohmann::ordered_json{{"Datas", datas}}.dump();
        }
        GameFramework::BundlePackOptions options;
        options.contentFolder = content.string();
        options.streamingFolder = (folder / "streaming").string();
        const GameFramework::BundlePackResult packed = GameFramework::BundlePacker::Pack(options);
        GameFramework::PatchElement element;
        // Stops when packing fails and also when it succeeds without this bundle. The key is the
        // folder "Data/Config" in lower case with ".bundle" added.
        if (!packed.ok || !packed.list.TryGetValue("data/config.bundle", element)) {
            throw std::runtime_error("the bench content does not pack");
        }
        const auto read = engine::Bundle::LoadFromFileAsync(packed.bundleFolder + element.ObfuscatorName);
        while (!read->IsDone()) {
            engine::Loop::RunFrame(0.02);
        }
        // Filled by hand from the bundle just read: the bundle is set first, then the info is
        // marked ready.
        info = std::make_shared<GameFramework::ResourcesInfo>();
        info->SetAssetBundle(read->GetBundle());
        info->SetReady(true);
        for (const char* name : kTableNames) {
            // Taken from the packed bundle, not from the source files, so that both benchmarks
            // work on the same bytes.
            texts.push_back(info->LoadAsset<engine::TextAsset>(nullptr, name)->Text());
        }
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The first benchmark to call this pays for packing and loading, which is why the callers do it
// before their timed loops.
Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

// Reads the table of type T into a new local dictionary and returns its record count. Building and
// destroying the dictionary are both part of the measured time.
template <class T>
std::size_t ReadTable() {
    ConfigDictionary<T> table;
    ConfigRead::readConfigByEngineJson<T>(table);
    return table.size();
}

void BM_ReadSevenTablesFromTheBundle(benchmark::State& state) {
    // ConfigRead is set up through static members, so both have to be assigned before the first
    // ReadTable call. They keep these values after the benchmark ends.
    ConfigRead::configRes = TheFixture().info;
    ConfigRead::IsUseEngineJson = true;
    for (auto _ : state) {
        std::size_t records = ReadTable<BenchLevel>() + ReadTable<BenchAudio>() + ReadTable<BenchEffect>() +
                              ReadTable<BenchVideoBtn>() + ReadTable<BenchLanguage>() +
                              ReadTable<BenchImage>() + ReadTable<BenchGrid>();
        // Expects 7 x 500 = 3,500. A table that fails to read would otherwise shorten the work and
        // show up as a better time.
        if (records != kTables * kRecords) {
            state.SkipWithError("a table did not read");
            return;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kTables * kRecords);
}
BENCHMARK(BM_ReadSevenTablesFromTheBundle)->Unit(benchmark::kMillisecond);

void BM_ParseTheSameTextsWithNlohmannJsonAlone(benchmark::State& state) {
    const std::vector<std::string>& texts = TheFixture().texts;
    for (auto _ : state) {
        std::size_t records = 0;
        for (const std::string& text : texts) {
            const nlohmann::json document = nlohmann::json::parse(text);
            // The document is const, and operator[] on a const nlohmann value requires the key to
            // exist. It does, because the fixture writes "Datas" into each text.
            records += document["Datas"].size();
        }
        benchmark::DoNotOptimize(records);
    }
    // The same item count as the benchmark above, so the ratio of the two rates is the ratio of
    // the costs.
    state.SetItemsProcessed(state.iterations() * kTables * kRecords);
}
BENCHMARK(BM_ParseTheSameTextsWithNlohmannJsonAlone)->Unit(benchmark::kMillisecond);

// One text-heavy table of 50,000 records: binding it into records, beside parsing the same text.
constexpr int kHeavyRecords = 50000;

// Made on the first call and kept in memory, without a file or a bundle. It uses the language
// records of table 4: eleven strings each, 550,000 in all.
const std::string& TextHeavyTable() {
    static const std::string text = [] {
        nlohmann::ordered_json datas = nlohmann::ordered_json::array();
        for (int i = 0; i < kHeavyRecords; ++i) {
            datas.push_back(Record(4, i));
        }
        return nlohmann::ordered_json{{"Datas", datas}}.dump();
    }();
    return text;
}

void BM_BindTextHeavyTable(benchmark::State& state) {
    const std::string& text = TextHeavyTable();
    for (auto _ : state) {
        // Hands the text straight to ConfigText, with no bundle lookup in the measured time. The
        // result is tested before use, since a failed read gives none.
        auto records = GameFramework::ConfigText::Records<BenchLanguage>(
            "BenchLanguage", text, GameFramework::ConfigText::Form::Object);
        // The exact count is checked, so a partial read stops the benchmark instead of counting as
        // a fast one.
        if (!records || records->size() != kHeavyRecords) {
            state.SkipWithError("the table did not read");
            return;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kHeavyRecords);
}
BENCHMARK(BM_BindTextHeavyTable)->Unit(benchmark::kMillisecond);

void BM_ParseTextHeavyTableWithNlohmannJsonAlone(benchmark::State& state) {
    const std::string& text = TextHeavyTable();
    for (auto _ : state) {
        // Local to the loop body, so freeing the parsed document is timed along with building it.
        const nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document["Datas"].size());
    }
    state.SetItemsProcessed(state.iterations() * kHeavyRecords);
}
BENCHMARK(BM_ParseTextHeavyTableWithNlohmannJsonAlone)->Unit(benchmark::kMillisecond);

}  // namespace bench_config
