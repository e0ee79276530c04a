// Building and writing 10,000 analytics event bodies with the records' own writer, beside
// nlohmann::json writing the same objects (ensure_ascii, so that it escapes what ours escapes) in
// the same run: once building each object as well, once dumping objects built beforehand.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/NewReportRecords.h"
#include "sdk/ReportJsonWriter.h"

namespace {

using namespace QRXSDK::NewReport::JsonProperties;
using QRXSDK::ReportJsonWriter;
using QRXSDK::ReportPropertyReader;
using QRXSDK::ReportText;

// Each benchmark writes this many bodies a pass in the same mix, 2,500 of ui_open and 7,500 of
// game_fail, so their times can be compared directly.
constexpr int kBodies = 10000;

// Fills a level record as the game does: cleared, with its level, name and activity text.
void Fill(game_fail& record, int i) {
    record.game_name = "Tower";
    // The callers reuse one record for many bodies, so the properties of the previous body are
    // cleared before the new ones are set.
    record.ClearProperties();
    record.mode_name = "LevelModel";
    record.mode_level = i;
    record._duration = i % 300;
    // For i = 123 this is "LoadLevel=23>>>SuperCount=4".
    record.activity_name = "LoadLevel=" + std::to_string(i % 50) + ">>>SuperCount=" + std::to_string(i % 7);
}

void Fill(ui_open& record, int i) {
    record.game_name = "Tower";
    record.ClearProperties();
    record.ui_name = i % 2 == 0 ? "UI/Home/主界面" : "UI/Shop/ShopUI";
    record.ui_name_last = "UI/Home/HomeUI";
}

// Collects a record's properties as the record visits them. The ordered object keeps them in the
// order of the visit, where a plain nlohmann::json would sort them by name.
class ToNlohmann final : public ReportPropertyReader {
public:
    void Text(std::string_view name, const ReportText& value) override {
        if (value) {
            object[std::string(name)] = *value;
        } else {
            // An unset text keeps its key with a null value, rather than being left out.
            object[std::string(name)] = nullptr;
        }
    }
    void Int(std::string_view name, std::int32_t value) override { object[std::string(name)] = value; }
    // Starts as an empty object, since a default-made value is null and a record without
    // properties would then dump as "null" instead of "{}".
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

nlohmann::ordered_json Build(const NewReportJsonPropertiesBase& record) {
    ToNlohmann builder;
    record.VisitProperties(builder);
    // A member is not moved implicitly on return; without the move the whole object would be
    // copied, and that copy would count in the timed build.
    return std::move(builder.object);
}

void BM_ReportBodies_RecordWriter(benchmark::State& state) {
    game_fail fail;
    ui_open open;
    // The writer lives across the bodies and is cleared before each, so its text holds one body at
    // a time.
    ReportJsonWriter writer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBodies; ++i) {
            writer.Clear();
            if (i % 4 == 0) {
                Fill(open, i);
                open.WriteBody(writer);
            } else {
                Fill(fail, i);
                fail.WriteBody(writer);
            }
            // Summed over all passes, because SetBytesProcessed expects the total for the run and
            // not for one pass.
            bytes += writer.Text().size();
            benchmark::DoNotOptimize(writer.Text().data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ReportBodies_NlohmannBuildAndDump(benchmark::State& state) {
    game_fail fail;
    ui_open open;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBodies; ++i) {
            std::string text;
            if (i % 4 == 0) {
                Fill(open, i);
                // An indent of -1 gives compact text on one line; the last argument escapes
                // non-ASCII characters, as in the Chinese page name.
                text = Build(open).dump(-1, ' ', true);
            } else {
                Fill(fail, i);
                text = Build(fail).dump(-1, ' ', true);
            }
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Filling and building happen before the timed loop, so the time is that of dump and its new
// string alone. The objects stay in memory together, unlike in the other two cases, which handle
// one body at a time.
void BM_ReportBodies_NlohmannDumpPrebuilt(benchmark::State& state) {
    std::vector<nlohmann::ordered_json> objects;
    objects.reserve(kBodies);
    game_fail fail;
    ui_open open;
    for (int i = 0; i < kBodies; ++i) {
        if (i % 4 == 0) {
            Fill(open, i);
            objects.push_back(Build(open));
        } else {
            Fill(fail, i);
            objects.push_back(Build(fail));
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const nlohmann::ordered_json& object : objects) {
            const std::string text = object.dump(-1, ' ', true);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_ReportBodies_RecordWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBodies_NlohmannBuildAndDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportBodies_NlohmannDumpPrebuilt)->Unit(benchmark::kMillisecond);
