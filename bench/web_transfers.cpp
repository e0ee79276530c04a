// Transfers over loopback against a cpp-httplib server on 127.0.0.1 (its own threads):
//  - one 100 MiB download through the download manager, the engine loop driven as fast as it
//    runs, beside curl's command-line client fetching the same file into a file (the goal: at
//    least 0.8x its throughput);
//  - 1,000 small requests through the web request manager, beside the same 1,000 sent as bare
//    engine web requests.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/WebRequest.h"
#include "framework/core/CLog.h"
#include "framework/resources/DownloadManager.h"
#include "framework/resources/WebRequestManager.h"
#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

// 100u << 20 is 104,857,600 bytes; the manager's benchmark checks the finished file against this
// size and both large downloads report it per iteration.
constexpr std::size_t kLargeBytes = 100u << 20;
constexpr int kSmallRequests = 1000;
// The step handed to the engine loop for each frame, however little real time the frame took.
constexpr double kFrame = 1.0 / 60.0;

// The server and the folder for the whole run.
struct Site {
    // Clears whatever an earlier run left in the folder, then registers both files before the
    // server starts answering.
    Site() : server(1000000, /*keepAlive=*/true), folder(fs::temp_directory_path() / "tower_bench_web") {
        fs::remove_all(folder);
        fs::create_directories(folder);
        server.Files()["/large.bin"] = testing_support::LoopbackServer::Pattern(kLargeBytes);
        server.Files()["/small.txt"] = R"({"code":0,"msg":"ok"})";
        server.Start();
    }
    ~Site() { fs::remove_all(folder); }

    testing_support::LoopbackServer server;
    fs::path folder;
};

// Built on the first call and shared by the benchmarks that follow, so the 100 MiB pattern is
// generated once. Its destructor removes the folder at exit.
Site& TheSite() {
    static Site site;
    return site;
}

// Resets first and configures second, so that the log switch and the folders set here are in force
// when the iteration starts.
void Prepare() {
    engine::ResetRegistry::ResetAll();
    GameFramework::CLog::SetIsShowLog(false);
    const std::string folder = TheSite().folder.string();
    engine::Device::SetFolders(folder, folder, folder);
}

void BM_DownloadManager100MiB(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        auto* downloads = GameFramework::DownloadManager::Instance();
        downloads->SetTimeout(1.0e9f);  // frames run far faster than their 1/60 s step
        // Success sets both flags and failure sets only ended, so the frame loop stops either way
        // and ok tells the outcomes apart.
        bool ended = false;
        bool ok = false;
        downloads->AddDownloadSuccess([&](GameFramework::DownloadManager&,
                                          GameFramework::DownloadSuccessEventArgs&) { ended = ok = true; });
        downloads->AddDownloadFailure(
            [&](GameFramework::DownloadManager&, GameFramework::DownloadFailureEventArgs&) { ended = true; });
        const std::string target = (site.folder / "engine.bin").string();
        state.ResumeTiming();
        // The clock runs again before the download is queued, so queueing is part of the measured
        // time.
        downloads->AddDownload(target, site.server.Url("/large.bin"));
        while (!ended) {
            engine::Loop::RunFrame(kFrame);
        }
        state.PauseTiming();
        // The test of ok comes first: after a failure the target may not exist, and file_size
        // would throw on a missing file.
        if (!ok || fs::file_size(target) != kLargeBytes) {
            state.SkipWithError("the download failed");
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLargeBytes));
    // Prepare resets only before an iteration, so the state of the last one is cleared here.
    engine::ResetRegistry::ResetAll();
}

void BM_CurlCommandLine100MiB(benchmark::State& state) {
    Site& site = TheSite();
    const std::string target = (site.folder / "curl.bin").string();
    // With -f curl exits non-zero on an HTTP error status, which the check below relies on; -s
    // keeps progress output away. The quotes keep the path and the URL one shell word each. The
    // measured time includes starting the shell and curl.
    const std::string command = "curl -s -f -o '" + target + "' '" + site.server.Url("/large.bin") + "'";
    for (auto _ : state) {
        // SkipWithError does not leave a range-for loop by itself, hence the break.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed (is the curl package installed?)");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLargeBytes));
}

void BM_WebRequestManager1000Small(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        auto* manager = GameFramework::WebRequestManager::Instance();
        manager->SetTimeout(1.0e9f);
        state.ResumeTiming();
        int ended = 0;
        int failed = 0;
        for (int i = 0; i < kSmallRequests; ++i) {
            manager->AddWebRequest(site.server.Url("/small.txt"),
                                   [&](int kind, GameFramework::GameFrameworkEventArgs&) {
                                       // Kind 0 does not count as an end. A request reporting 0
                                       // and then 2 adds one to ended and one to failed. The wait
                                       // below relies on each request reporting exactly one
                                       // non-zero kind.
                                       ended += kind != 0 ? 1 : 0;
                                       failed += kind == 2 ? 1 : 0;
                                   });
        }
        // Failures count as ended too, so a failed request cannot keep this loop running; they are
        // reported once it is over.
        while (ended < kSmallRequests) {
            engine::Loop::RunFrame(kFrame);
        }
        if (failed != 0) {
            state.SkipWithError("requests failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kSmallRequests);
    engine::ResetRegistry::ResetAll();
}

void BM_EngineWebRequests1000Small(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        state.ResumeTiming();
        // Twenty at a time, as the manager's agents run them.
        std::vector<std::shared_ptr<engine::WebRequest>> running;
        int sent = 0;
        int ended = 0;
        while (ended < kSmallRequests) {
            // Refills the free places before each frame. If 3 of 20 requests finished in the last
            // frame, 17 remain and 3 more are sent, until 1,000 have gone out.
            while (sent < kSmallRequests && running.size() < 20) {
                running.push_back(engine::WebRequest::Get(site.server.Url("/small.txt"))->SendWebRequest());
                ++sent;
            }
            engine::Loop::RunFrame(kFrame);
            // The predicate counts as it removes: a finished request leaves the vector at once and
            // so is counted only once.
            std::erase_if(running, [&](const std::shared_ptr<engine::WebRequest>& request) {
                if (request->IsDone()) {
                    ++ended;
                    return true;
                }
                return false;
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * kSmallRequests);
    engine::ResetRegistry::ResetAll();
}

// Wall time is the measure because much of the work happens outside the benchmark's thread, in the
// server's threads and in the curl process, where its CPU time would not show it.
BENCHMARK(BM_DownloadManager100MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlCommandLine100MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WebRequestManager1000Small)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_EngineWebRequests1000Small)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
