#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with the letters A to Z in lower case; every other byte (UTF-8 included) as it is. The
// case-blind names of bundles, assets, extensions and JSON words compare this way.
std::string AsciiLower(std::string_view text);

}  // namespace engine
