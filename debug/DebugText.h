#pragma once

#include <string>

#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace GameFramework::DebugText {

// The text forms the console's rows use: flags as "True"/"False", decimals as the framework's
// number text, vectors as "(x, y, z)" and rectangles as "(x:0, y:0, width:10, height:10)" with
// their numbers in the same text.
std::string Flag(bool value);
std::string Decimal(float value);
std::string Decimal(double value);
std::string Number(long long value);
std::string Vector(engine::Vec2 v);
std::string Vector(engine::Vec3 v);
std::string RectText(const engine::Rect& r);

}  // namespace GameFramework::DebugText
