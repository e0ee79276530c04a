#pragma once

#include <cstdint>

namespace GameFramework {

// The languages, in the column order of every language table.
enum class ELangType : std::int32_t {
    ZH_CN = 0,
    ZH_TW = 1,
    EN = 2,
    JA = 3,
    KO = 4,
    RU = 5,
    SP = 6,
    Fr = 7,
    Po = 8,
    Ge = 9,
    AR = 10,
    It = 11,
    Ma = 12,
    Vi = 13,
    In = 14,
};

// The languages whose library a build carries: 1 shifted left by each language's value.
enum class LocalELangLibrary : std::int32_t {
    None = 0,
    ZH_CN = 1 << 0,
    ZH_TW = 1 << 1,
    EN = 1 << 2,
    JA = 1 << 3,
    KO = 1 << 4,
    RU = 1 << 5,
    SP = 1 << 6,
    Fr = 1 << 7,
    Po = 1 << 8,
    Ge = 1 << 9,
    AR = 1 << 10,
    It = 1 << 11,
    Ma = 1 << 12,
    Vi = 1 << 13,
    In = 1 << 14,
};

}  // namespace GameFramework
