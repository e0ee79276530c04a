/*
 * Turns the argument vector into a RunOptions value or a one-line error. Parse walks the arguments
 * once, taking the plain flags first and then the options that use the next argument as their
 * value, with numbers going through ReadNumber. The first bad argument ends the parse, and an
 * option given twice keeps its last value.
 */
#include "desktop/RunOptions.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <string_view>

namespace desktop {
namespace {

// Succeeds only if the whole text is one number that fits T and is at least low: "12x", "+5" and
// an empty text fail. On failure out keeps its old value.
template <class T>
bool ReadNumber(std::string_view text, T low, T& out) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

std::optional<RunOptions> RunOptions::Parse(int argc, const char* const* argv, std::string& error) {
    RunOptions options;
    // The directory part is dropped; without a usable first argument the default name stays.
    if (argc > 0 && argv[0] != nullptr && *argv[0] != '\0') {
        options.program = std::filesystem::path(argv[0]).filename().string();
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--window") {
            options.windowRequired = true;
            continue;
        }
        const bool takesValue = argument == "--level" || argument == "--frames" || argument == "--seed" ||
                                argument == "--screenshot" || argument == "--profile";
        if (!takesValue) {
            error = "unknown argument " + std::string(argument) + " (" + kUsage + ")";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(argument) + " needs a value (" + kUsage + ")";
            return std::nullopt;
        }
        // Stepping i here consumes the value, so it is not read as an option even if it starts
        // with dashes.
        const std::string_view value = argv[++i];
        if (argument == "--level" || argument == "--frames") {
            int number = 0;
            if (!ReadNumber(value, 1, number)) {
                error = std::string(argument) + " takes a whole number from 1 to " +
                        std::to_string(std::numeric_limits<int>::max()) + ", not " + std::string(value);
                return std::nullopt;
            }
            (argument == "--level" ? options.level : options.frames) = number;
        } else if (argument == "--seed") {
            std::uint32_t seed = 0;
            if (!ReadNumber(value, std::uint32_t{0}, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not " + std::string(value);
                return std::nullopt;
            }
            options.seed = seed;
        } else if (value.empty()) {
            error = std::string(argument) + " needs a file name";
            return std::nullopt;
        } else {
            (argument == "--screenshot" ? options.screenshot : options.profile) = std::string(value);
        }
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (options.headless && options.windowRequired) {
        error = "--headless and --window exclude each other";
        return std::nullopt;
    }
    return options;
}

}  // namespace desktop
