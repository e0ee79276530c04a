/*
 * Writes each line to one replaceable sink, or to stderr when none is set, and then passes it to
 * LogHub's subscribers. The sink and its mutex live in a static created on first use, so logging
 * also works during static set-up.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/LogHub.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    WriteSink(level, line);
    LogType type = LogType::Log;
    if (level == LogLevel::Warning) {
        type = LogType::Warning;
    } else if (level == LogLevel::Error) {
        type = LogType::Error;
    }
    // Outside the log's lock: subscribers may write to the log.
    LogHub::Publish(type, line, {});
}

void Log::WriteSink(LogLevel level, std::string_view line) {
    LogState& state = State();
    // Held through the sink call, so SetSink cannot replace a sink while it runs and lines from
    // several threads reach it one at a time.
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(level, line);
        return;
    }
    // A string_view need not end in a null character, so each length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

}  // namespace engine
