#pragma once

#include <cstdint>

namespace engine {

// Counts changes of what decides where UI is hit: rectangles, canvases, groups, masks and which
// graphics take part. Raycasters compare it (with the transforms' and cameras' revisions) to
// know when their screen rectangles are stale. Only ever compared for equality, so it is never
// reset.
class UiChange {
public:
    static std::uint64_t Revision() { return revision_; }
    static void Note() { ++revision_; }

private:
    static inline std::uint64_t revision_ = 0;
};

}  // namespace engine
