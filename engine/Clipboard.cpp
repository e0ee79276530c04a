/*
 * Keeps the clipboard text in one function-local static, which SetText replaces, Text hands out by
 * reference and an engine reset empties.
 */
#include "engine/Clipboard.h"

#include "engine/ResetRegistry.h"

namespace engine {
namespace {

std::string& Stored() {
    static std::string text;
    return text;
}

}  // namespace

TOWER_REGISTER_RESET(
    Clipboard, [] { Clipboard::Reset(); }, ResetRegistry::kEnginePhase)

const std::string& Clipboard::Text() {
    return Stored();
}

void Clipboard::SetText(std::string_view text) {
    Stored() = std::string(text);
}

void Clipboard::Reset() {
    Stored().clear();
}

}  // namespace engine
