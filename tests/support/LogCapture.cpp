/*
 * Points the engine's log sink at a list for the life of the capture and answers queries from that
 * list. The sink holds `this`, so the destructor resets it; otherwise a later log line would write
 * into a destroyed object.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        // The text arrives as a view, so it is copied to outlast the call.
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    engine::Log::ResetSink();
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const LogLine& line : lines_) {
        out.push_back(line.text);
    }
    return out;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& line : lines_) {
        if (line.level == level) {
            out.push_back(line.text);
        }
    }
    return out;
}

// A fragment must lie within one line; matching is case-sensitive.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
