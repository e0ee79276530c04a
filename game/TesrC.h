#pragma once

#include <cstdint>

namespace GameName {

// The game's test controller: the two counters that the badge test's triggers read and its
// demonstration component sets back to 0.
class TesrC {
public:
    std::int32_t RedDotTest1Count = 0;
    std::int32_t RedDotTest2Count = 0;
};

}  // namespace GameName
