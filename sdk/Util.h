#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace QRXSDK {

// Reading the one JSON text that every platform answer carries.
class Util {
public:
    // Deeper nesting is refused: a member read as text is written out again, which recurses.
    static constexpr int kMaxDepth = 256;

    // The text parsed as a JSON object; none when it is not one, or when it nests deeper than
    // kMaxDepth (one error line). Writes "get callback data: " and the text to the engine log,
    // with every password value replaced by "***".
    static std::optional<nlohmann::json> DataParse(std::string_view data);

    // A member's text form: texts as they are, numbers in decimal, booleans True and False, lists
    // and objects as JSON. The empty text when the data or the member is absent, or null.
    static std::string GetText(const std::optional<nlohmann::json>& data, std::string_view key);

    // The text with the values of a "password" member, and of password= in a user text up to the
    // next comma or closing brace, replaced by "***".
    static std::string HidePasswords(std::string_view data);
};

}  // namespace QRXSDK
