#pragma once

#include <string_view>

#include "engine/Color.h"

namespace GameName {

struct ColorHelp {
    // "RRGGBB" (opaque) or "RRGGBBAA" in hexadecimal, with or without a leading "#". An empty
    // text logs "color is null" and gives white.
    static engine::Color ToColor(std::string_view text);
};

}  // namespace GameName
