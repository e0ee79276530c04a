#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/ELangType.h"

namespace GameFramework {

// The build's language settings, the document of "/ProjectSetting.json" in the streaming folder.
struct ProjectSetting {
    // The raw values as the file gives them; 0 when it lacks them.
    std::int32_t defaultLang = 0;
    std::int32_t langLibrary = 0;
    // The accepted values, set by VerifyLangValue.
    ELangType DefaultLang = ELangType::ZH_CN;
    LocalELangLibrary LangLibrary = LocalELangLibrary::None;

    // Accepts a default language of 0 to 14 and a library that is not 0 and whose value + 1,
    // read as unsigned, is below 32768 (so -1 passes and 32767 does not); writes an information
    // line and answers false otherwise, keeping the accepted values as they were.
    bool VerifyLangValue();

    // The settings in a JSON object text, by field name; a field the text lacks, or whose value is
    // not a 32-bit integer, stays 0. Nothing when the text is not a JSON object.
    static std::optional<ProjectSetting> Parse(std::string_view text);
};

}  // namespace GameFramework
