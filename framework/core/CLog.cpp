/*
 * Colours finished log lines and hands them to the engine log, and registers the reset of the
 * logging switch.
 */
#include "framework/core/CLog.h"

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace GameFramework {

TOWER_REGISTER_RESET(CLog, [] { CLog::Reset(); })

std::string CLog::Colored(std::string_view rgb, std::string_view text) {
    std::string out;
    // With a six-digit colour the tags take 23 characters, so the text is built in one allocation.
    out.reserve(text.size() + 24);
    out += "<color=#";
    out += rgb;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

void CLog::WriteInfo(std::string line, std::string_view suffix) {
    line += suffix;
    engine::Log::Info(line);
}

void CLog::WriteWarning(const std::string& line) {
    engine::Log::Warning(line);
}

void CLog::WriteError(const std::string& line) {
    engine::Log::Error(line);
}

}  // namespace GameFramework
