/*
 * Turns the settings text into raw numbers and then into accepted enum values. Parse fills only
 * the raw fields; the typed fields keep their defaults until VerifyLangValue succeeds.
 */
#include "framework/core/ProjectSetting.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "framework/core/CLog.h"

namespace GameFramework {

bool ProjectSetting::VerifyLangValue() {
    if (defaultLang < 0 || defaultLang > 14) {
        CLog::Log("DefaultLang格式错误");
        return false;
    }
    // In 64 bits, so that the largest value does not overflow on the way to its unsigned reading.
    const auto next = static_cast<std::uint32_t>(static_cast<std::int64_t>(langLibrary) + 1);
    // For -2 the sum -1 becomes 4294967295 and is refused, so -1 is the only negative value that
    // passes.
    if (langLibrary == 0 || next >= 32768u) {
        CLog::Log("LangLibrary格式错误" + std::to_string(langLibrary));
        return false;
    }
    DefaultLang = static_cast<ELangType>(defaultLang);
    LangLibrary = static_cast<LocalELangLibrary>(langLibrary);
    return true;
}

std::optional<ProjectSetting> ProjectSetting::Parse(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    const auto read = [&document](const char* name, std::int32_t& field) {
        const auto it = document.find(name);
        if (it == document.end()) {
            return;
        }
        // Unsigned goes first because is_number_integer is also true for unsigned numbers; read as
        // signed, 18446744073709551615 would turn into -1 and pass the range test.
        if (it->is_number_unsigned()) {
            const auto value = it->get<std::uint64_t>();
            if (std::in_range<std::int32_t>(value)) {
                field = static_cast<std::int32_t>(value);
            }
        } else if (it->is_number_integer()) {
            const auto value = it->get<std::int64_t>();
            if (std::in_range<std::int32_t>(value)) {
                field = static_cast<std::int32_t>(value);
            }
        }
    };
    ProjectSetting setting;
    read("defaultLang", setting.defaultLang);
    read("langLibrary", setting.langLibrary);
    return setting;
}

}  // namespace GameFramework
