// A 5 MiB bundle of 2,000 text assets: packing it from a content folder, then reading it and
// loading every asset (or one) through the engine, beside reading the same bytes with
// std::ifstream; and packing 2,000 small assets beside 8,000.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Bundle.h"
#include "engine/Loop.h"
#include "engine/TextAsset.h"
#include "framework/resources/BundlePacker.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed with the object.
struct Scratch {
    fs::path path;
    Scratch() {
        // mkdtemp overwrites the six X characters in place, so the pattern is a mutable string,
        // and after the call it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tower-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path = pattern;
    }
    ~Scratch() {
        // The error_code overload reports a failed removal through its argument. The throwing one
        // could end the program, since a destructor may not let an exception out.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would name the same folder, and the first of the two to be destroyed would remove it
    // under the other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string File(std::string_view relative) const { return (path / relative).string(); }
};

constexpr int kAssets = 2000;
// Integer division rounds down: 5,242,880 / 2,000 gives 2,621 bytes an asset, so the whole content
// is 5,242,000 bytes, a little under 5 MiB.
constexpr std::size_t kAssetBytes = 5 * 1024 * 1024 / kAssets;

// The content folder, made once: one folder bundle of 2,000 tables of plain text.
struct Content {
    Scratch folder;
    std::string bundlePath;

    Content() {
        std::ofstream(folder.File("pack.json")) << R"({"game": "Bench", "folderBundles": ["Data/Big"]})";
        fs::create_directories(folder.path / "Data/Big");
        for (int i = 0; i < kAssets; ++i) {
            std::string text;
            text.reserve(kAssetBytes);
            while (text.size() < kAssetBytes) {
                // Each piece carries the asset's number and the length so far, so neither the
                // pieces nor the files are copies of each other: asset 7 begins "row 7 value 0;row
                // 7 value 14;". The last piece may run past the size, and the resize below cuts
                // it.
                text += "row " + std::to_string(i) + " value " + std::to_string(text.size()) + ";";
            }
            text.resize(kAssetBytes);
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before anything packs the folder.
            std::ofstream(folder.File("Data/Big/Table" + std::to_string(i) + ".txt"), std::ios::binary)
                << text;
        }
    }
};

// Built by the first call and kept until the program exits, when the Scratch inside removes the
// folder.
Content& TheContent() {
    static Content content;
    return content;
}

GameFramework::BundlePackResult Pack(const std::string& streaming) {
    GameFramework::BundlePackOptions options;
    options.contentFolder = TheContent().folder.path.string();
    options.streamingFolder = streaming;
    return GameFramework::BundlePacker::Pack(options);
}

// The packed bundle, made once for the two read benchmarks.
const std::string& PackedBundle() {
    // Declared before the path because the lambda below packs into it. Being static, it keeps the
    // bundle file on disk for the later benchmarks that read it.
    static Scratch out;
    static const std::string path = [] {
        const auto result = Pack(out.File("streaming"));
        GameFramework::PatchElement element;
        // The list is keyed by the folder's path in lower case with ".bundle" added: "Data/Big"
        // becomes "data/big.bundle". The file on disk has another name, held in the element.
        result.list.TryGetValue("data/big.bundle", element);
        return result.bundleFolder + element.ObfuscatorName;
    }();
    return path;
}

void BM_PackBundle(benchmark::State& state) {
    // Makes the content before the loop, so that the first iteration does not pay for writing
    // 2,000 files.
    TheContent();
    for (auto _ : state) {
        // A new output folder for each iteration, so no pack finds the output of the one before.
        // Making and removing it falls inside the timed loop.
        Scratch out;
        const auto result = Pack(out.File("streaming"));
        if (!result.ok) {
            state.SkipWithError("packing failed");
            return;
        }
        benchmark::DoNotOptimize(result.list);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kAssets * kAssetBytes));
}
BENCHMARK(BM_PackBundle)->Unit(benchmark::kMillisecond);

void BM_LoadBundleAndEveryAsset(benchmark::State& state) {
    const std::string& path = PackedBundle();
    // The size of the packed file, not of the content. The three benchmarks that use this bundle
    // count the same bytes, so their rates compare directly.
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    for (auto _ : state) {
        const auto read = engine::Bundle::LoadFromFileAsync(path);
        // The read is awaited by running engine frames, so their cost is part of the measured
        // time.
        while (!read->IsDone()) {
            engine::Loop::RunFrame(0.02);
        }
        const std::shared_ptr<engine::Bundle> bundle = read->GetBundle();
        if (!bundle) {
            state.SkipWithError("not a bundle");
            return;
        }
        std::size_t total = 0;
        for (const std::string& name : bundle->AssetNames()) {
            // Summing the lengths makes use of each loaded text. The result is dereferenced
            // unchecked, so each name in the bundle has to load as a TextAsset.
            total += bundle->LoadAsset<engine::TextAsset>(name)->Text().size();
        }
        benchmark::DoNotOptimize(total);
        // Part of the iteration, because the next one opens the same file again.
        bundle->Unload(true);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_LoadBundleAndEveryAsset)->Unit(benchmark::kMillisecond);

// Opening the bundle and loading one asset: the others stay unread.
void BM_LoadBundleAndOneAsset(benchmark::State& state) {
    const std::string& path = PackedBundle();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    for (auto _ : state) {
        const auto read = engine::Bundle::LoadFromFileAsync(path);
        while (!read->IsDone()) {
            engine::Loop::RunFrame(0.02);
        }
        const std::shared_ptr<engine::Bundle> bundle = read->GetBundle();
        if (!bundle) {
            state.SkipWithError("not a bundle");
            return;
        }
        // An asset from the middle of Table0 to Table1999, asked for by its file name without
        // folder or extension.
        benchmark::DoNotOptimize(bundle->LoadAsset<engine::TextAsset>("Table1000")->Text().size());
        bundle->Unload(true);
    }
    // Counts the whole bundle although one asset is loaded, so the rate compares with the
    // benchmark above and is not the speed of reading that asset.
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_LoadBundleAndOneAsset)->Unit(benchmark::kMillisecond);

void BM_ReadSameBytesWithIfstream(benchmark::State& state) {
    const std::string& path = PackedBundle();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    for (auto _ : state) {
        // Opening at the end makes tellg() return the file's size. The seek back to 0 has to come
        // before the read, which would otherwise start at the end and get nothing.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string data(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(data.data(), static_cast<std::streamsize>(data.size()));
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadSameBytesWithIfstream)->Unit(benchmark::kMillisecond);

// Packing a folder bundle of state.range(0) small assets: 8,000 take four times 2,000 when the
// packer is linear in the assets.
void BM_PackSmallAssets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Made once per run of the function and outside the timed loop; only the packing below is
    // repeated.
    Scratch content;
    std::ofstream(content.File("pack.json")) << R"({"game": "Bench", "folderBundles": ["Data/Many"]})";
    fs::create_directories(content.path / "Data/Many");
    for (int i = 0; i < count; ++i) {
        std::ofstream(content.File("Data/Many/Row" + std::to_string(i) + ".txt")) << "row " << i;
    }
    for (auto _ : state) {
        Scratch out;
        GameFramework::BundlePackOptions options;
        options.contentFolder = content.path.string();
        options.streamingFolder = out.File("streaming");
        const auto result = GameFramework::BundlePacker::Pack(options);
        if (!result.ok) {
            state.SkipWithError("packing failed");
            return;
        }
        benchmark::DoNotOptimize(result.list);
    }
    // As a rate per asset, linear packing shows about the same figure for 2,000 and 8,000, and a
    // falling figure means the cost grows faster than the count.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PackSmallAssets)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
