#pragma once

#include <functional>
#include <string>

namespace engine {

// Every piece of process-wide state (singletons, static tables) registers here how to return to
// its start-up state. The test harness resets everything between tests; the program never does.
class ResetRegistry {
public:
    // Lower phases reset first: framework state (phase 0) goes before the engine world it may
    // hold handles into (phase 100).
    static constexpr int kFrameworkPhase = 0;
    static constexpr int kEnginePhase = 100;

    static void Add(std::string name, std::function<void()> reset, int phase = kFrameworkPhase);
    static void ResetAll();
};

// Registers a reset from a .cpp at start-up: TOWER_REGISTER_RESET(CLog, [] { CLog::Reset(); });
#define TOWER_RESET_CONCAT_INNER(a, b) a##b
#define TOWER_RESET_CONCAT(a, b) TOWER_RESET_CONCAT_INNER(a, b)
#define TOWER_REGISTER_RESET(name, ...)                                      \
    namespace {                                                              \
    [[maybe_unused]] const bool TOWER_RESET_CONCAT(tower_reset_, __LINE__) = \
        (::engine::ResetRegistry::Add(#name, __VA_ARGS__), true);            \
    }

}  // namespace engine
