/*
 * Keeps the engine's log lines with their levels, so a test can run code first and then ask what
 * was logged.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Captures engine log lines for as long as it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // The log sink holds this object's address, which a copy would not share.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(engine::LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace testing_support
