// XXTEA over 64 bytes and over 1 MiB: the framework's cipher beside the independent reference in
// the same run.

#include <benchmark/benchmark.h>

#include <random>

#include "framework/core/XXTEAHelper.h"
#include "tests/support/XxteaReference.h"

namespace {

// Both ciphers get the same key, so the paired figures differ only by implementation.
const std::string kKey = "KaplurMi";

// The fixed seed makes each call with the same size return the same bytes, so both ciphers work on
// identical input. Each byte is the low eight bits of one generator output.
GameFramework::Bytes Plain(std::size_t size) {
    std::mt19937 gen(7);
    GameFramework::Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(gen());
    }
    return bytes;
}

void BM_XXTEAHelper_Encrypt(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    // Built outside the loop, so generating the input is not timed.
    const GameFramework::Bytes plain = Plain(size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::XXTEAHelper::Encrypt(plain, kKey));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Reference_Encrypt(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const GameFramework::Bytes plain = Plain(size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(testing_support::xxtea_reference::Encrypt(plain, kKey));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_XXTEAHelper_Decrypt(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    // Each decrypt benchmark reads ciphertext made by its own implementation, prepared before
    // timing starts. The throughput counts the plaintext size, not the length of the ciphertext.
    const GameFramework::Bytes cipher = GameFramework::XXTEAHelper::Encrypt(Plain(size), kKey);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameFramework::XXTEAHelper::Decrypt(cipher, kKey));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_Reference_Decrypt(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const GameFramework::Bytes cipher = testing_support::xxtea_reference::Encrypt(Plain(size), kKey);
    // The output vector lives outside the loop and is passed to each call again; DoNotOptimize is
    // applied to the return value.
    std::vector<std::uint8_t> plain;
    for (auto _ : state) {
        benchmark::DoNotOptimize(testing_support::xxtea_reference::Decrypt(cipher, kKey, plain));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

}  // namespace

// The arguments are plaintext sizes in bytes: 64 and 1,048,576.
BENCHMARK(BM_XXTEAHelper_Encrypt)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_Reference_Encrypt)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_XXTEAHelper_Decrypt)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_Reference_Decrypt)->Arg(64)->Arg(1 << 20);
