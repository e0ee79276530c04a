/*
 * Turns values into the console's row text, with the vector and rectangle forms built from the
 * same decimal formatting as single numbers.
 */
#include "debug/DebugText.h"

#include <cstdint>

#include "framework/core/NumberText.h"

namespace GameFramework::DebugText {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

std::string Decimal(float value) {
    return NumberText::Format(value);
}

std::string Decimal(double value) {
    return NumberText::Format(value);
}

std::string Number(long long value) {
    // The cast names the 64-bit overload exactly; long long and std::int64_t are distinct types on
    // platforms where the latter is long.
    return NumberText::Format(static_cast<std::int64_t>(value));
}

std::string Vector(engine::Vec2 v) {
    return "(" + Decimal(v.x) + ", " + Decimal(v.y) + ")";
}

std::string Vector(engine::Vec3 v) {
    return "(" + Decimal(v.x) + ", " + Decimal(v.y) + ", " + Decimal(v.z) + ")";
}

std::string RectText(const engine::Rect& r) {
    return "(x:" + Decimal(r.x) + ", y:" + Decimal(r.y) + ", width:" + Decimal(r.width) +
           ", height:" + Decimal(r.height) + ")";
}

}  // namespace GameFramework::DebugText
