// XXTEA over 1 MiB: the framework's cipher beside the independent reference in the same run.

#include <benchmark/benchmark.h>

#include <random>

#include "framework/core/XXTEAHelper.h"
#include "tests/support/XxteaReference.h"

namespace {

constexpr std::size_t kSize = 1 << 20;
const std::string kKey = "KaplurMi";

const GameFramework::Bytes& Plain() {
    static const GameFramework::Bytes plain = [] {
        std::mt19937 gen(7);
        GameFramework::Bytes bytes(kSize);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(gen());
        }
        return bytes;
    }();
    return plain;
}

void BM_XXTEAHelper_Encrypt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::XXTEAHelper::Encrypt(Plain(), kKey));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_Reference_Encrypt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(testing_support::xxtea_reference::Encrypt(Plain(), kKey));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_XXTEAHelper_Decrypt(benchmark::State& state) {
    const GameFramework::Bytes cipher = GameFramework::XXTEAHelper::Encrypt(Plain(), kKey);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::XXTEAHelper::Decrypt(cipher, kKey));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void BM_Reference_Decrypt(benchmark::State& state) {
    const GameFramework::Bytes cipher = testing_support::xxtea_reference::Encrypt(Plain(), kKey);
    std::vector<std::uint8_t> plain;
    for (auto _ : state) {
        benchmark::DoNotOptimize(testing_support::xxtea_reference::Decrypt(cipher, kKey, plain));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

}  // namespace

BENCHMARK(BM_XXTEAHelper_Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Encrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XXTEAHelper_Decrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Decrypt)->Unit(benchmark::kMillisecond);
