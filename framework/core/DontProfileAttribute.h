#pragma once

#include <string_view>

namespace GameFramework {

// A marker for type registrations: type.Mark(DontProfileAttribute::kMark). Nothing reads it.
struct DontProfileAttribute {
    static constexpr std::string_view kMark = "GameFramework.DontProfileAttribute";
};

}  // namespace GameFramework
