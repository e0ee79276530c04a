#pragma once

#include <memory>
#include <string_view>

#include "framework/core/JsonData.h"

namespace GameFramework {

// The framework JSON's lenient character-level parser. Keys may be bare or quoted; numbers,
// "true"/"false" in any letter case and "null" are read by word; null array items are dropped;
// a "}" inside a list ends the list; text after the first value is ignored. Texts understand the escapes that
// the framework's writer makes (\" \\ \/ \b \f \n \r \t \uXXXX); any other backslash stays as it is.
class JsonHelper {
public:
    // The document, or null when the text does not start (after line ends and spaces) with "{" or
    // "[", when a number does not parse, or when nesting is deeper than kMaxDepth.
    static std::unique_ptr<JsonData> GetJsonData(std::string_view text);

    // Deeper documents are refused rather than read by unbounded recursion.
    static constexpr int kMaxDepth = 256;
};

}  // namespace GameFramework
