/*
 * Reads the two thresholds of a permission request from a text such as "3_90.5", which gives 3
 * entries and 90.5 seconds. The text is split at the underscore and each half must parse
 * completely, and failures are logged with the text concerned.
 */
#include "sdk/PermissionRequestBase.h"

#include <charconv>
#include <string>
#include <vector>

#include "framework/core/CLog.h"

namespace QRXSDK {
namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed: "+5" reads as 5. In "+-5"
    // it stays, which makes the parse fail instead of giving -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at the letter and is refused, and so is a value
    // that does not fit T, such as "3000000000" for an int.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The parts are views into the text and must not outlive it. There is one more part than
// separators: "2_" gives "2" and "", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

void LogParseFailure(std::string_view text, std::string_view reason) {
    GameFramework::CLog::LogCode("解析参数失败，解析[" + std::string(text) + "]时发生了异常" +
                                 std::string(reason));
}

}  // namespace

std::string_view PermissionTypeName(PermissionType type) {
    switch (type) {
        case PermissionType::Push:
            return "Push";
        case PermissionType::IDFA:
            return "IDFA";
    }
    return "";
}

bool PermissionRequestBase::ParsingParams(std::optional<std::string_view> text) {
    if (!text) {
        LogParseFailure("", "no parameter text");
        return false;
    }
    const std::vector<std::string_view> parts = Split(*text, '_');
    // "2" and "2_60_1" are both refused here, before either threshold has changed.
    if (parts.size() != 2) {
        GameFramework::CLog::LogCode("解析[" + std::string(*text) + "]参数失败，参数格式错误=");
        return false;
    }
    const std::optional<int> count = ParseNumber<int>(parts[0]);
    if (!count) {
        LogParseFailure(*text, "'" + std::string(parts[0]) + "' is not a whole number");
        return false;
    }
    needOpenUICount = *count;
    const std::optional<float> seconds = ParseNumber<float>(parts[1]);
    if (!seconds) {
        LogParseFailure(*text, "'" + std::string(parts[1]) + "' is not a number");
        return false;
    }
    needGameTimes = *seconds;
    return true;
}

}  // namespace QRXSDK
