#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to one sink (stderr unless one is set), then to the subscribers of
// LogHub (info lines as LogType::Log, without a stack); any thread may write.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // The sink's half only; LogHub::Log uses it before it publishes.
    static void WriteSink(LogLevel level, std::string_view line);

    // The sink is called under the log's lock, so it must not write to the log itself.
    static void SetSink(Sink sink);
    static void ResetSink() { SetSink(nullptr); }
};

std::string_view ToString(LogLevel level);

}  // namespace engine
