/*
 * Backs the helpers for scene-tree edits, number parsing and conversion, random draws and
 * formatted logging. A text is trimmed, parsed as a whole and then range-checked. A number goes
 * through the ToInteger overload for its kind, and the unsigned and floating ones finish in the
 * signed one. The integer and float draws take their numbers from RandomHelper, and the draw with
 * exclusions repeats the integer one. No state is kept here.
 */
#include "framework/core/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/Destroy.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "framework/core/GlobalEngineAPI.h"
#include "framework/core/PresentationServices.h"
#include "framework/core/RandomHelper.h"
#include "framework/core/StringTools.h"
#include "framework/core/Utility.h"

namespace GameFramework {
namespace {

// Carries a null from Find through, so Peer and Child answer null for a name that is not there.
engine::SceneObject* ObjectOf(engine::Transform* transform) {
    return transform != nullptr ? transform->GetObject() : nullptr;
}

// Narrows the view without copying, so the result points into the caller's text. "\t 42 \n" gives
// "42", and white space alone gives an empty view, which the parsers reject.
std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void NotANumber(std::string_view text) {
    throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::string_view digits = TrimSpace(text);
    // from_chars takes a leading minus but no plus, so the plus is dropped here. Without the inner
    // check "+-5" would then read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            NotANumber(text);
        }
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters such as the x of "12x". On overflow from_chars
    // still moves end past the digits, so a number of twenty nines gets by here and reaches the
    // out_of_range throw below.
    if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument) {
        NotANumber(text);
    }
    if (ec == std::errc::result_out_of_range || value < min || value > max) {
        throw std::out_of_range("Value was either too large or too small: \"" + std::string(text) + "\"");
    }
    return value;
}

double ParseNumber(std::string_view text) {
    std::string_view digits = TrimSpace(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument) {
        NotANumber(text);
    }
    if (ec == std::errc::result_out_of_range) {
        throw std::out_of_range("Value was either too large or too small: \"" + std::string(text) + "\"");
    }
    return value;
}

}  // namespace

engine::SceneObject* Utils::Peer(engine::SceneObject& object, std::string_view name) {
    return Peer(*object.GetTransform(), name);
}

engine::SceneObject* Utils::Peer(engine::Transform& transform, std::string_view name) {
    engine::Transform* parent = transform.Parent();
    return parent != nullptr ? ObjectOf(parent->Find(name)) : nullptr;
}

engine::SceneObject* Utils::Child(engine::Transform& transform, std::string_view name) {
    return ObjectOf(transform.Find(name));
}

void Utils::SetParent(engine::SceneObject* parent, engine::SceneObject* child, bool reset) {
    if (parent == nullptr || child == nullptr) {
        return;
    }
    engine::Transform* transform = child->GetTransform();
    transform->SetParent(parent->GetTransform(), false);
    if (reset) {
        transform->SetLocalPosition(engine::Vec3::Zero());
        transform->SetLocalRotation(engine::Quat::Identity());
        transform->SetLocalScale(engine::Vec3::One());
        child->SetLayer(parent->Layer());
    }
}

engine::SceneObject* Utils::AddChildByGUI(engine::SceneObject* parent, const engine::SceneObject* prefab) {
    engine::SceneObject* copy = GlobalEngineAPI::Instantiate(prefab);
    // With no parent SetParent does nothing, and the copy is still returned.
    SetParent(parent, copy, true);
    return copy;
}

engine::SceneObject* Utils::AddChildByGUI(engine::SceneObject* parent,
                                          const std::shared_ptr<engine::Prefab>& prefab) {
    engine::SceneObject* copy = GlobalEngineAPI::Instantiate(prefab);
    SetParent(parent, copy, true);
    return copy;
}

engine::SceneObject* Utils::NewEngineObject(engine::SceneObject* parent, std::string_view name) {
    engine::SceneObject* object =
        name.empty() ? engine::SceneObject::Create() : engine::SceneObject::Create(std::string(name));
    SetParent(parent, object, true);
    return object;
}

void Utils::ClearChild(engine::Transform* transform) {
    if (transform == nullptr) {
        return;
    }
    // Counting down keeps the indexes still to come valid even if a destroyed child left the list
    // at once.
    for (int i = transform->ChildCount() - 1; i >= 0; --i) {
        engine::Destroy(transform->GetChild(i)->GetObject());
    }
}

bool Utils::IsClickOnUI() {
    const engine::Touch* touch = engine::Input::GetTouch(0);
    if (touch == nullptr) {
        return false;
    }
    return PresentationServices::Get().IsPointerOverUIObject(touch->position.x, touch->position.y);
}

std::string Utils::Uid(std::string_view text) {
    // "a_b_12" gives "12", and "a_" gives an empty text.
    const std::size_t cut = text.rfind('_');
    return std::string(cut == std::string_view::npos ? text : text.substr(cut + 1));
}

std::int64_t Utils::ToInteger(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min || value > max) {
        throw std::out_of_range("Value was either too large or too small: " + std::to_string(value));
    }
    return value;
}

std::int64_t Utils::ToInteger(std::uint64_t value, std::int64_t min, std::int64_t max) {
    // The comparison is unsigned because a value above INT64_MAX would turn negative in the cast
    // below. It relies on max not being negative.
    if (value > static_cast<std::uint64_t>(max)) {
        throw std::out_of_range("Value was either too large or too small: " + std::to_string(value));
    }
    return ToInteger(static_cast<std::int64_t>(value), min, max);
}

std::int64_t Utils::ToInteger(double value, std::int64_t min, std::int64_t max) {
    // The nearest integer, a half to the even one (the default rounding mode).
    const double rounded = std::nearbyint(value);
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!(rounded >= static_cast<double>(min) && rounded < -static_cast<double>(INT64_MIN) &&
          rounded <= static_cast<double>(max))) {
        // NaN also ends here, because its comparisons are false and the condition is negated. For
        // Long, max as a double rounds up to 2^63, so only the strict comparison keeps 2^63 out of
        // the cast below.
        throw std::out_of_range("Value was either too large or too small: " + std::to_string(value));
    }
    return ToInteger(static_cast<std::int64_t>(rounded), min, max);
}

std::int32_t Utils::Int(std::string_view text) {
    return static_cast<std::int32_t>(ParseInteger(text, INT32_MIN, INT32_MAX));
}

std::int64_t Utils::Long(std::string_view text) {
    return ParseInteger(text, INT64_MIN, INT64_MAX);
}

float Utils::Float(double value) {
    // 0.125 becomes 12.5, then 12, then 0.12. The work is done in double and narrowed last, so
    // float error does not enter the rounding.
    return static_cast<float>(std::nearbyint(value * 100.0) / 100.0);
}

float Utils::Float(std::string_view text) {
    return Float(ParseNumber(text));
}

std::int32_t Utils::Random(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    // The helper can return its upper bound, hence max - 1, which cannot overflow because max is
    // above min here.
    return RandomHelper::Random(min, max - 1);
}

float Utils::Random(float min, float max) {
    // A float holds each whole number up to 2^24 exactly, so no draw is rounded before the
    // division.
    constexpr std::int32_t kSteps = 1 << 24;
    const float t = static_cast<float>(RandomHelper::Random(0, kSteps)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

std::int32_t Utils::RandomId(std::int32_t min, std::int32_t max, std::span<const std::int32_t> excluded) {
    const auto isExcluded = [&excluded](std::int32_t value) {
        return std::find(excluded.begin(), excluded.end(), value) != excluded.end();
    };
    // With as many exclusions as values there may be none left; look before drawing for ever.
    const std::int64_t span = std::max<std::int64_t>(static_cast<std::int64_t>(max) - min, 1);
    // Fewer exclusions than values must leave one free, so the scan runs only otherwise. With min
    // 1 and max 4, exclusions {1, 2, 3} leave none, while {1, 1, 2} has as many entries but leaves
    // 3. An empty range counts as the one value min, which is what Random gives for it.
    if (span <= static_cast<std::int64_t>(excluded.size())) {
        bool anyFree = false;
        for (std::int64_t v = min; v < min + span && !anyFree; ++v) {
            anyFree = !isExcluded(static_cast<std::int32_t>(v));
        }
        if (!anyFree) {
            CLog::Error("Utils.RandomId: every value of " + std::to_string(min) + " to " +
                        std::to_string(max) + " is excluded");
            return min;
        }
    }
    std::int32_t value = Random(min, max);
    while (isExcluded(value)) {
        value = Random(min, max);
    }
    return value;
}

void Utils::LogFormatted(std::string_view format, std::span<const std::string> args) {
    // FormatArgs throws for an empty format, so that case logs an empty text and ignores the
    // arguments.
    CLog::LogCode(format.empty() ? std::string() : Utility::Text::FormatArgs(format, args));
}

}  // namespace GameFramework
