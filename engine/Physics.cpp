#include "engine/Physics.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/CollisionShape.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Pushed-out bodies end this far clear of what they hit (well inside the contact offset, so the
// contact holds while they rest).
constexpr float kSeparation = 1e-4f;
// Slower impacts do not bounce, so resting bodies do not jitter.
constexpr float kBounceThreshold = 2.0f;
constexpr int kQuietStepsToSleep = 10;
constexpr int kPushIterations = 4;
// Sweeps sample at most this many poses per pair and step.
constexpr int kMaxSweepSamples = 256;

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Axis(Vec3 v, std::size_t i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

struct PartyKey {
    std::uint32_t index;
    std::uint32_t generation;
    std::uint32_t epoch;
    friend auto operator<=>(const PartyKey&, const PartyKey&) = default;
};

struct PairKey {
    PartyKey a;
    PartyKey b;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct ContactRecord {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    Vec3 point;
    // From b towards a, and a's velocity minus b's.
    Vec3 normal;
    Vec3 relativeVelocity;
    // Which sides heard the enter; only they hear the exit.
    bool heardA = true;
    bool heardB = true;
};

// One active collider, kept from step to step in the colliders' order. It is read again only when
// a change notice says it may have changed, when it is on a body the steps move, or in the step
// after it moved; the still tower is not read at all.
struct alignas(64) Entry {
    // What every read looks at first, together, so that reading a moved entry misses few lines.
    // The step it was last read in.
    std::uint64_t readStep;
    Collider* collider;
    const Transform* transform;
    Rigidbody* body;
    // The stamp of the placement the shape was made at (a plain box), or the collider's
    // placed-shape version it was copied from (any other shape); 0 after the step moved it.
    std::uint64_t version;
    int bodyIndex;  // into the step's dynamic bodies, or -1
    int layer;
    // Its place in its layer's list of waiting boxes.
    int waitPlace;
    // The frame it waits in (see FrameSpot), or -1: it waits in the world's lists.
    int frame = -1;
    bool dynamic;
    bool trigger;
    bool empty;
    bool queries;  // it looks for pairs (dynamic or trigger)
    bool kinematic;
    // Read at every step: on a body the steps may move, or a shape that reads more than its fields.
    bool alwaysRead;
    // Its collider left physics in this step.
    bool left;
    // Its shape, boxes and move are those of an earlier step: it coasts (see Coast).
    bool lazy;
    // A plain box is placed from its own centre and size by its transform alone.
    bool plainBox;
    CollisionShape shape;
    // The shape's world box.
    Bounds box;
    Bounds swept;
    // While it may coast: its box's centre from its body's held position, in the body's axes, and
    // how far the box's corners lie from that centre at most, whatever its turn (0 when it may not
    // coast). The box's centre coasts with it.
    Vec3 coastOffset;
    float coastReach;
    Vec3 displacement;
    // Where the shape was at the end of the previous step.
    Vec3 previousCenter;
    Vec3 localCenter;
    Vec3 localSize;
    PartyKey party;
    // It lies on its own body, and no body moves that one.
    bool ownBody;
};

// What a waiting box keeps of its frame, beside its entry (which the entries read at every step
// need not carry). A still box waits in the frame of an ancestor whose own changes move it
// rigidly (the tower, which the player turns): its list box is kept in that frame, so a turn
// changes nothing in the lists, and its world shape is made again only when a looker comes near.
struct FrameSpot {
    // Its list box in the frame takes in this step's move (it shrinks back at the next step).
    bool swept = false;
    // Transform::lastLocalChange_ when it was last placed: a link of its chain up to the frame
    // with a later change moved it within the frame.
    std::uint64_t placedTick = 0;
    // The step its world shape, box and move were last made for.
    std::uint64_t worldStep = 0;
    // Its box in the frame's space, about its centre there.
    Bounds box;
};

// Asks for every cache line of `*object`. A fetch never faults, so one of a null or a freed
// object does no harm.
template <class T>
void Prefetch(const T* object) {
    const char* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t at = 0; at < sizeof(T); at += 64) {
        __builtin_prefetch(bytes + at);
    }
}

// Dirt of a collider physics has never read.
constexpr std::uint8_t kFreshDirt = 16;
// Kept in the dirt of an entry read at every step, so that its notices do not list it again.
constexpr std::uint8_t kAlwaysReadMark = 128;

template <class T>
bool SameBits(const T& x, const T& y) {
    return std::memcmp(&x, &y, sizeof(T)) == 0;
}

// A slot of `pool` for a new item: one given back earlier, or a new one at the end.
template <class T>
int TakeSlot(std::vector<T>& pool, std::vector<int>& freed) {
    if (!freed.empty()) {
        const int slot = freed.back();
        freed.pop_back();
        return slot;
    }
    pool.emplace_back();
    return static_cast<int>(pool.size()) - 1;
}

// Two boxes' set-up seen from one of them: what a sweep reads of their rotations and sizes, and
// the box test. A pair keeps it from step to step and makes it again only when what it was made
// from changed (to the bit), so a box resting on another pays for its set-up once.
class BoxPairSide {
public:
    // Over the rounding of the set-up's reach against the box test's.
    static constexpr float kFrameSlack = 1e-3f;
    struct Frame {
        std::array<Vec3, 6> axes;    // a's face axes, then b's
        std::array<float, 6> reach;  // both boxes' reach along each
        Vec3 aSize;                  // their world boxes' sizes
        Vec3 bSize;
    };

    void Clear() {
        framed_ = false;
        test_.reset();
    }

    const Frame& FrameOf(const CollisionShape& a, const CollisionShape& b) {
        if (!framed_ || !SameBits(aRotation_, a.rotation) || !SameBits(bRotation_, b.rotation) ||
            !SameBits(aHalf_, a.halfExtents) || !SameBits(bHalf_, b.halfExtents)) {
            Make(a, b);
        }
        return frame_;
    }

    // The box test, which reads where `b` is too.
    const BoxPairTest& TestOf(const CollisionShape& a, const CollisionShape& b) {
        FrameOf(a, b);
        return FramedTestOf(a, b);
    }
    // Whether a face axis of either box parts `a` moved to `aCenter` from `b` by more than the
    // skin, with a slack over the rounding between the set-up's reach and the box test's: then the
    // box test is false too, and need not be made for a pair that only passes near.
    bool FacesPart(const CollisionShape& a, const CollisionShape& b, Vec3 aCenter, float skin) {
        const Frame& frame = FrameOf(a, b);
        const Vec3 between = aCenter - b.center;
        for (std::size_t k = 0; k < frame.axes.size(); ++k) {
            if (std::abs(Vec3::Dot(between, frame.axes[k])) > frame.reach[k] + skin + kFrameSlack) {
                return true;
            }
        }
        return false;
    }

    // The same, right after FrameOf for the same boxes.
    const BoxPairTest& FramedTestOf(const CollisionShape& a, const CollisionShape& b) {
        if (!test_ || !SameBits(testCenter_, b.center)) {
            test_.emplace(a, b);
            testCenter_ = b.center;
        }
        return *test_;
    }

private:
    void Make(const CollisionShape& a, const CollisionShape& b) {
        aRotation_ = a.rotation;
        bRotation_ = b.rotation;
        aHalf_ = a.halfExtents;
        bHalf_ = b.halfExtents;
        framed_ = true;
        test_.reset();
        const Vec3 units[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
        std::array<Vec3, 6>& axes = frame_.axes;
        for (std::size_t i = 0; i < 3; ++i) {
            axes[i] = a.rotation * units[i];
            axes[i + 3] = b.rotation * units[i];
        }
        // A box reaches its own half size along its own axes, the other by the cosines between
        // their axes; the sweep's slack covers the rounding.
        float cosines[3][3];
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                cosines[i][j] = std::abs(Vec3::Dot(axes[i], axes[j + 3]));
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            float aAlongB = 0.0f;
            float bAlongA = 0.0f;
            for (std::size_t i = 0; i < 3; ++i) {
                aAlongB += cosines[i][k] * Axis(a.halfExtents, i);
                bAlongA += cosines[k][i] * Axis(b.halfExtents, i);
            }
            frame_.reach[k] = Axis(a.halfExtents, k) + bAlongA;
            frame_.reach[k + 3] = aAlongB + Axis(b.halfExtents, k);
        }
        frame_.aSize = WorldSize(axes.data(), a.halfExtents);
        frame_.bSize = WorldSize(axes.data() + 3, b.halfExtents);
    }

    // What CollisionShape::Aabb gives as the size, from the box's axes.
    static Vec3 WorldSize(const Vec3* axes, Vec3 half) {
        Vec3 e;
        for (std::size_t i = 0; i < 3; ++i) {
            const Vec3 axis = axes[i] * Axis(half, i);
            e += Vec3(std::abs(axis.x), std::abs(axis.y), std::abs(axis.z));
        }
        return e * 2.0f;
    }

    bool framed_ = false;
    Quat aRotation_;
    Quat bRotation_;
    Vec3 aHalf_;
    Vec3 bHalf_;
    Frame frame_;
    std::optional<BoxPairTest> test_;
    Vec3 testCenter_;
};

// A pair's set-ups, seen from its first entry and from its second.
struct PairBoxTest {
    BoxPairSide forward;
    BoxPairSide backward;
    BoxPairSide& Of(bool fromFirst) { return fromFirst ? forward : backward; }
};

struct CandidatePair {
    int a;  // the entry that found it
    int b;
    bool trigger;
    bool hit = false;
    Penetration contact;
    Vec3 relativeVelocity;
};

// A body the step moves, between the two halves of the body pass.
struct BodyMove {
    Rigidbody* body;
    Transform* transform;
    int tracked;
    Vec3 delta;
    Quat turn;
    bool integrated;
    bool moves;
    bool turns;
};

struct StepBody {
    Rigidbody* body;
    // Its transform, kept here so that the step's end reads no object for it.
    Transform* transform;
    // Its place on the list of tracked bodies, or -1.
    int tracked;
    Vec3 displacement;
    // Its entries, listed only once it has pairs to resolve.
    std::vector<int> entries;
    std::vector<int> pairs;
};

// Boxes sorted by their low end along the axis their centres spread most on (up a tower): the
// colliders that wait to be found (the tower's blocks), sorted again only when one of their boxes
// changes, joins or leaves. Things move little between steps, and the tower turns about that axis,
// so the order kept from the step before is nearly right and cheap to mend. Each step then costs
// in proportion to the lookers (dynamic bodies and triggers) and what they meet, not to the tower.
class SweepList {
public:
    // A box joins (answering its id), changes or leaves (the last box takes its id); Sort mends the
    // order after a batch of them.
    int Add(const Bounds& box) {
        const int id = static_cast<int>(boxes_.size());
        resort_ = true;
        boxes_.push_back(box);
        at_.push_back(order_.size());
        order_.push_back(id);
        return id;
    }
    // Answers whether the order may have changed: a box that kept its low end and its length along
    // the axis (a block turning about it) leaves the order, the reach and the tall boxes as they are.
    bool Set(int id, const Bounds& box) {
        const auto at = static_cast<std::size_t>(id);
        const Vec3 lo = box.Min();
        const Vec3 hi = box.Max();
        // A box that drew back from a side of the extent may have been all that reached it.
        const Vec3 wasLo = boxes_[at].Min();
        const Vec3 wasHi = boxes_[at].Max();
        for (std::size_t i = 0; i < 3; ++i) {
            if ((Axis(wasLo, i) <= Axis(low_, i) && Axis(lo, i) > Axis(wasLo, i)) ||
                (Axis(wasHi, i) >= Axis(high_, i) && Axis(hi, i) < Axis(wasHi, i))) {
                extentShrank_ = true;
            }
        }
        low_ = Vec3(std::min(low_.x, lo.x), std::min(low_.y, lo.y), std::min(low_.z, lo.z));
        high_ = Vec3(std::max(high_.x, hi.x), std::max(high_.y, hi.y), std::max(high_.z, hi.z));
        boxes_[at] = box;
        extent_.Encapsulate(box);
        if (at >= keys_.size() || KeyOf(box) != keys_[at] || !(Along(box.size) == lengths_[at])) {
            moved_.push_back(id);
            return true;
        }
        return false;
    }
    // Leaves a hole in the order (a passed panel's blocks leave together), filled at the next Sort.
    void Remove(int id) {
        const auto gone = static_cast<std::size_t>(id);
        const std::size_t last = boxes_.size() - 1;
        order_[at_[gone]] = kHole;
        if (gone != last) {
            order_[at_[last]] = id;
            at_[gone] = at_[last];
        }
        boxes_[gone] = boxes_.back();
        boxes_.pop_back();
        at_.pop_back();
        holes_ = true;
        resort_ = true;
    }

    // Sorts the boxes again; along the axis they spread most on when asked to choose it.
    void Sort(bool chooseAxis) {
        // A few boxes that moved (a tweened block, one settling after its move) are moved along the
        // order one by one; joins, leaves and a new axis sort the whole list again.
        if (!resort_ && !chooseAxis && MendMoved()) {
            return;
        }
        resort_ = false;
        moved_.clear();
        if (holes_) {
            order_.erase(std::remove(order_.begin(), order_.end(), kHole), order_.end());
            holes_ = false;
        }
        const std::size_t n = boxes_.size();
        tall_.clear();
        if (n == 0) {
            order_.clear();
            return;
        }
        const int axis = chooseAxis ? SpreadAxis() : axis_;
        const bool fresh = axis != axis_ || order_.size() != n;
        if (fresh) {
            axis_ = axis;
            order_.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                order_[i] = static_cast<int>(i);
            }
        }
        // One pass over the boxes, one over the order: a turned tower changes every box of its list.
        const int ax = axis_;
        auto along = [ax](Vec3 v) {
            return ax == 0 ? v.x : (ax == 1 ? v.y : v.z);
        };
        double totalLength = 0.0;
        keys_.resize(n);
        lengths_.resize(n);
        Vec3 lo = boxes_[0].Min();
        Vec3 hi = boxes_[0].Max();
        for (std::size_t i = 0; i < n; ++i) {
            const Bounds& b = boxes_[i];
            const Vec3 bl = b.Min();
            const Vec3 bh = b.Max();
            lo = Vec3(std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z));
            hi = Vec3(std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z));
            const float length = along(b.size);
            lengths_[i] = length;
            totalLength += length;
            keys_[i] = KeyOf(b);
        }
        extent_ = Bounds::FromMinMax(lo, hi);
        low_ = lo;
        high_ = hi;
        extentShrank_ = false;
        movedSinceExtent_ = 0;
        // Boxes much longer than most are read at every look-up, so they do not widen every reach.
        const float tall = 8.0f * static_cast<float>(totalLength / static_cast<double>(n));
        auto low = [&](int id) {
            return keys_[static_cast<std::size_t>(id)];
        };
        if (fresh) {
            std::sort(order_.begin(), order_.end(), [&](int a, int b) { return low(a) < low(b); });
        } else {
            SortNearlySorted(low);
        }
        lows_.clear();
        ids_.clear();
        reach_ = 0.0f;
        tallLimit_ = tall;
        places_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int id = order_[i];
            at_[static_cast<std::size_t>(id)] = i;
            const float length = lengths_[static_cast<std::size_t>(id)];
            if (!(length <= tall)) {
                places_[static_cast<std::size_t>(id)] = -1;
                tall_.push_back(id);
                continue;
            }
            reach_ = std::max(reach_, length);
            places_[static_cast<std::size_t>(id)] = static_cast<int>(lows_.size());
            lows_.push_back(low(id));
            ids_.push_back(id);
        }
    }

    // A box around all its boxes (at least), as of the last Sort and the changes since.
    const Bounds& Extent() const { return extent_; }

    // Calls `visit` once for every box that meets `box`.
    template <class Visit>
    void Near(const Bounds& box, Visit visit) const {
        if (boxes_.empty()) {
            return;
        }
        const float from = Along(box.Min()) - reach_;
        const float to = Along(box.Max());
        // Lookers above or below the whole list (pieces flying off the tower) skip the search.
        std::size_t k = lows_.size();
        if (!lows_.empty() && !(to < lows_.front()) && !(from > lows_.back())) {
            k = static_cast<std::size_t>(std::lower_bound(lows_.begin(), lows_.end(), from) - lows_.begin());
        }
        for (; k < lows_.size() && lows_[k] <= to; ++k) {
            const int id = ids_[k];
            if (box.Intersects(boxes_[static_cast<std::size_t>(id)])) {
                visit(id);
            }
        }
        for (const int id : tall_) {
            if (box.Intersects(boxes_[static_cast<std::size_t>(id)])) {
                visit(id);
            }
        }
    }

private:
    float Along(Vec3 v) const { return axis_ == 0 ? v.x : (axis_ == 1 ? v.y : v.z); }
    // A box gone to no number (an infinite scale) sorts first and is never met.
    float KeyOf(const Bounds& b) const {
        const float v = Along(b.Min());
        return std::isnan(v) ? -std::numeric_limits<float>::infinity() : v;
    }

    int SpreadAxis() const {
        const std::size_t n = boxes_.size();
        Vec3 mean;
        for (const Bounds& b : boxes_) {
            mean += b.center;
        }
        mean = mean / static_cast<float>(n);
        Vec3 spread;
        for (const Bounds& b : boxes_) {
            const Vec3 d = b.center - mean;
            spread += Vec3(d.x * d.x, d.y * d.y, d.z * d.z);
        }
        return spread.y >= spread.x && spread.y >= spread.z ? 1 : (spread.x >= spread.z ? 0 : 2);
    }

    // Moves each box that moved to its place in the sorted look-up lists (its order among the boxes
    // of the same low end is of no matter: a look-up visits them all). Answers false, having done
    // nothing, when one grew too long for them or shrank back from it (a long move's sweep): then
    // the whole list is sorted again. The order the next sort starts from is left as it was; it
    // only makes that sort's work.
    bool MendMoved() {
        for (const int id : moved_) {
            const auto at = static_cast<std::size_t>(id);
            if ((places_[at] < 0) == (Along(boxes_[at].size) <= tallLimit_)) {
                return false;
            }
        }
        // A box that settles after its move shrinks back: the reach is made again when the longest
        // one shrank, so that it does not stay as long as the move.
        bool shrank = false;
        for (const int id : moved_) {
            const auto at = static_cast<std::size_t>(id);
            const Bounds& b = boxes_[at];
            const float key = KeyOf(b);
            const float length = Along(b.size);
            const float was = lengths_[at];
            keys_[at] = key;
            lengths_[at] = length;
            int place = places_[at];
            // A tall box is read at every look-up wherever it lies.
            if (place < 0) {
                continue;
            }
            shrank = shrank || (was == reach_ && length < was);
            reach_ = std::max(reach_, length);
            const int last = static_cast<int>(lows_.size()) - 1;
            while (place > 0 && lows_[static_cast<std::size_t>(place - 1)] > key) {
                Shift(place - 1, place);
                --place;
            }
            while (place < last && lows_[static_cast<std::size_t>(place + 1)] < key) {
                Shift(place + 1, place);
                ++place;
            }
            lows_[static_cast<std::size_t>(place)] = key;
            ids_[static_cast<std::size_t>(place)] = id;
            places_[at] = place;
        }
        // The extent is made again once a box drew back from one of its sides and enough have moved
        // to pay for it: one grown by every move would let lookers far from the list (the flying
        // pieces) through to look it up.
        movedSinceExtent_ += moved_.size();
        if (extentShrank_ && 8 * movedSinceExtent_ >= boxes_.size()) {
            Vec3 lo = boxes_[0].Min();
            Vec3 hi = boxes_[0].Max();
            for (const Bounds& b : boxes_) {
                const Vec3 bl = b.Min();
                const Vec3 bh = b.Max();
                lo = Vec3(std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z));
                hi = Vec3(std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z));
            }
            extent_ = Bounds::FromMinMax(lo, hi);
            low_ = lo;
            high_ = hi;
            extentShrank_ = false;
            movedSinceExtent_ = 0;
        }
        moved_.clear();
        if (shrank) {
            reach_ = 0.0f;
            for (const int id : ids_) {
                reach_ = std::max(reach_, lengths_[static_cast<std::size_t>(id)]);
            }
        }
        return true;
    }
    // The look-up lists' item at `from` goes to `to`.
    void Shift(int from, int to) {
        const auto f = static_cast<std::size_t>(from);
        const auto t = static_cast<std::size_t>(to);
        lows_[t] = lows_[f];
        ids_[t] = ids_[f];
        places_[static_cast<std::size_t>(ids_[t])] = to;
    }

    // Insertion sort while the order is nearly right; a full sort once it is not.
    template <class Key>
    void SortNearlySorted(Key key) {
        std::size_t shifts = 0;
        const std::size_t limit = 4 * order_.size() + 16;
        for (std::size_t i = 1; i < order_.size(); ++i) {
            const int id = order_[i];
            const float k = key(id);
            std::size_t j = i;
            while (j > 0 && key(order_[j - 1]) > k) {
                order_[j] = order_[j - 1];
                --j;
                if (++shifts > limit) {
                    order_[j] = id;
                    std::sort(order_.begin(), order_.end(), [&](int a, int b) { return key(a) < key(b); });
                    return;
                }
            }
            order_[j] = id;
        }
    }

    static constexpr int kHole = -1;

    int axis_ = 1;
    std::vector<Bounds> boxes_;
    std::vector<int> order_;
    // Where each box is in the order, so that a box leaves without a search.
    std::vector<std::size_t> at_;
    bool holes_ = false;
    std::vector<float> keys_;
    std::vector<float> lengths_;
    std::vector<float> lows_;
    std::vector<int> ids_;
    std::vector<int> tall_;
    // Each box's place in lows_ and ids_, or -1 for a tall one; the boxes that moved since the
    // last sort; whether one joined since.
    std::vector<int> places_;
    std::vector<int> moved_;
    bool resort_ = false;
    float tallLimit_ = 0.0f;
    float reach_ = 0.0f;
    Bounds extent_;
    // The extent's corners, and whether a box may have drawn back from one since they were made.
    Vec3 low_;
    Vec3 high_;
    bool extentShrank_ = false;
    std::size_t movedSinceExtent_ = 0;
};

// One list of boxes kept apart by layer, so that a look-up reads only the layers the looker may
// collide with: the shattered pieces of a panel lie close together on a layer that ignores itself,
// and never even see one another.
class LayeredLists {
public:
    // An entry joins its layer's list (and learns its place there), or leaves the list of `layer`
    // from `place` (the last of that list takes its place).
    void Add(std::vector<Entry>& entries, int id) {
        Add(entries, id, entries[static_cast<std::size_t>(id)].swept);
    }
    void Add(std::vector<Entry>& entries, int id, const Bounds& box) {
        Entry& e = entries[static_cast<std::size_t>(id)];
        const auto layer = static_cast<std::size_t>(e.layer);
        e.waitPlace = lists_[layer].Add(box);
        ids_[layer].push_back(id);
        present_ |= 1u << layer;
        changed_ |= 1u << layer;
        joined_ |= 1u << layer;
    }
    void Remove(std::vector<Entry>& entries, int layer, int place) {
        const auto l = static_cast<std::size_t>(layer);
        std::vector<int>& ids = ids_[l];
        lists_[l].Remove(place);
        const auto at = static_cast<std::size_t>(place);
        ids[at] = ids.back();
        ids.pop_back();
        if (at < ids.size()) {
            entries[static_cast<std::size_t>(ids[at])].waitPlace = place;
        }
        if (ids.empty()) {
            present_ &= ~(1u << layer);
        }
        changed_ |= 1u << layer;
    }
    // The entries moved down to `remap[old]` (none of the listed ones left).
    void Remap(const std::vector<int>& remap) {
        for (std::uint32_t m = present_; m != 0; m &= m - 1) {
            for (int& id : ids_[static_cast<std::size_t>(std::countr_zero(m))]) {
                id = remap[static_cast<std::size_t>(id)];
            }
        }
    }

    // A listed entry's box changed (same layer, same place); Mend sorts its list again.
    void Update(int layer, int place, const Bounds& box) {
        if (lists_[static_cast<std::size_t>(layer)].Set(place, box)) {
            changed_ |= 1u << layer;
        }
    }

    // Sorts the changed lists again; those that gained boxes choose their axis again too.
    void Mend() {
        for (std::uint32_t m = changed_; m != 0; m &= m - 1) {
            const int layer = std::countr_zero(m);
            lists_[static_cast<std::size_t>(layer)].Sort(((joined_ >> layer) & 1u) != 0);
        }
        changed_ = 0;
        joined_ = 0;
    }

    std::uint32_t Present() const { return present_; }
    const Bounds& Extent(int layer) const { return lists_[static_cast<std::size_t>(layer)].Extent(); }
    // Calls `visit` with every listed entry.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (std::uint32_t m = present_; m != 0; m &= m - 1) {
            for (const int id : ids_[static_cast<std::size_t>(std::countr_zero(m))]) {
                visit(id);
            }
        }
    }

    // Calls `visit` once with the entry of every box near `box` on one of `layers`.
    template <class Visit>
    void Near(const Bounds& box, std::uint32_t layers, Visit visit) {
        for (std::uint32_t m = layers & present_; m != 0; m &= m - 1) {
            const auto layer = static_cast<std::size_t>(std::countr_zero(m));
            const std::vector<int>& ids = ids_[layer];
            lists_[layer].Near(box, [&](int k) { visit(ids[static_cast<std::size_t>(k)]); });
        }
    }

private:
    std::array<SweepList, Physics::kLayerCount> lists_;
    std::array<std::vector<int>, Physics::kLayerCount> ids_;
    std::uint32_t present_ = 0;
    std::uint32_t changed_ = 0;
    std::uint32_t joined_ = 0;
};

// A transform's world map when it is a turn times one positive scale: world = position + M * local,
// with M's columns the axes (each of length `scale`), so local = M^T (world - position) / scale^2.
struct FrameMap {
    Vec3 position;
    Vec3 axisX{1, 0, 0};
    Vec3 axisY{0, 1, 0};
    Vec3 axisZ{0, 0, 1};
    float scale = 1.0f;
    float inverse2 = 1.0f;  // 1 / scale^2

    Vec3 ToWorld(Vec3 p) const { return position + axisX * p.x + axisY * p.y + axisZ * p.z; }
    Vec3 ToLocal(Vec3 p) const {
        const Vec3 d = p - position;
        return Vec3(Vec3::Dot(axisX, d), Vec3::Dot(axisY, d), Vec3::Dot(axisZ, d)) * inverse2;
    }
    // The local box around a world box.
    Bounds BoxToLocal(const Bounds& b) const {
        const Vec3 z = b.size;
        auto along = [&](Vec3 axis) {
            return std::abs(axis.x) * z.x + std::abs(axis.y) * z.y + std::abs(axis.z) * z.z;
        };
        return {ToLocal(b.center), Vec3(along(axisX), along(axisY), along(axisZ)) * inverse2};
    }
    // The world box around a local box.
    Bounds BoxToWorld(const Bounds& b) const {
        const Vec3 z = b.size;
        const Vec3 size = Vec3(std::abs(axisX.x), std::abs(axisX.y), std::abs(axisX.z)) * z.x +
                          Vec3(std::abs(axisY.x), std::abs(axisY.y), std::abs(axisY.z)) * z.y +
                          Vec3(std::abs(axisZ.x), std::abs(axisZ.y), std::abs(axisZ.z)) * z.z;
        return {ToWorld(b.center), size};
    }
};

// Where a frame's colliders wait: its transform, their boxes in its space (by layer), and its map
// now and at the end of the step before. The map is read once a step; a step that finds it moved
// makes the lookers' boxes reach as far as any of its boxes' centres moved in the world.
struct WaitFrame {
    Ref<Transform> ref;
    const Transform* transform = nullptr;
    LayeredLists lists;
    int count = 0;
    FrameMap before;
    FrameMap now;
    std::uint64_t stamp = 0;
    std::uint64_t movedStep = 0;
    // How far a centre of its boxes may have moved in this step along each world axis (when it
    // moved).
    Vec3 reach;
    // The farthest its boxes' centres lie from its origin along each of its axes, of all listed.
    Vec3 extent;
    // By layer: the box around the layer's list boxes in the world, as far as a looker's box must
    // reach to find one of them in this step, so that most lookers are turned away without
    // mapping their boxes.
    std::array<Bounds, Physics::kLayerCount> reached;
    // Gone, or no longer a turn times one scale: its boxes go back to the world.
    bool dissolving = false;
};

// A querier's box along the sweep's axis (up), and its entry.
struct SweptQuerier {
    float low;
    float high;
    int entry;
};

// The short list an entry is on: read at every step, a querier that is not (a still trigger), or
// neither.
enum class ShortList : std::uint8_t { kNone, kAlwaysRead, kStillQuerier };

ShortList ShortListOf(bool alwaysRead, bool queries) {
    return alwaysRead ? ShortList::kAlwaysRead : (queries ? ShortList::kStillQuerier : ShortList::kNone);
}

struct ShortListChange {
    int entry;
    ShortList was;
};

// `list` (in the entries' order) without `gone` and with `joined` (both in that order too).
void MendShortList(std::vector<int>& list, const std::vector<int>& gone, const std::vector<int>& joined,
                   std::vector<int>& scratch) {
    if (gone.empty() && joined.empty()) {
        return;
    }
    scratch.clear();
    auto g = gone.begin();
    auto j = joined.begin();
    for (const int i : list) {
        for (; j != joined.end() && *j < i; ++j) {
            scratch.push_back(*j);
        }
        for (; g != gone.end() && *g < i; ++g) {
        }
        if (g != gone.end() && *g == i) {
            ++g;
            continue;
        }
        scratch.push_back(i);
    }
    scratch.insert(scratch.end(), j, joined.end());
    list.swap(scratch);
}

// A body on the list the steps move, with its transform (an object keeps its own for life). The
// pointers are trusted while no tracked body was destroyed since the last step; after one, the refs
// tell which are left.
// A body's turn over its last step, for its next: a spin only its drag slows turns by a slightly
// smaller angle about the same axis, which the angle's sine and cosine give without a series.
struct KeptTurn {
    // The angular velocity and step it was made for.
    Vec3 spin;
    float dt = 0.0f;
    // Half the angle turned, its sine and cosine, and the axis.
    float half = 0.0f;
    float sine = 0.0f;
    float cosine = 1.0f;
    Vec3 axis;
    bool kept = false;
};

struct TrackedBody {
    Rigidbody* body;
    Transform* transform;
    Ref<Rigidbody> ref;
    KeptTurn turn;
    // Transform::framesEpoch_ when it was last found among other bodies or above colliders, which
    // keep it out of the flights (only a change of parents makes it worth looking again).
    std::uint32_t grounded = 0;
};

// A body in free flight that nothing can meet (no collider on it or below it) and that moves no
// other body nor is moved by one (none above it or below it), pushed by nothing but gravity and
// drag: the steps move it here, in one dense list, and its body and transform are written only
// when something asks for either (see Physics::Land). The maths are the body pass's, to the bit.
struct Flight {
    Rigidbody* body;
    Transform* transform;
    // Its held pose, motion and what its steps read of the body.
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 spin;
    float drag;
    float angularDrag;
    float sleepThreshold;
    int quietSteps;
    bool useGravity;
    KeptTurn turn;
    // The step that moved it last.
    std::uint64_t step;
};

// The bodies in flight, what a step reads and writes of them in columns: a step then runs over
// several at once (the compiler's vector code does the same sums as the scalar, to the bit).
class FlightList {
public:
    enum Column {
        kPx,
        kPy,
        kPz,
        kQx,
        kQy,
        kQz,
        kQw,
        kVx,
        kVy,
        kVz,
        kWx,
        kWy,
        kWz,
        // The kept turn (see KeptTurn): half its angle, its sine and cosine, and the axis.
        kHalf,
        kSine,
        kCosine,
        kAxisX,
        kAxisY,
        kAxisZ,
        // The step it was kept for (0 when none is), the drags, the sleep threshold.
        kKeptDt,
        kDrag,
        kAngularDrag,
        kThreshold,
        kColumns
    };
    struct Who {
        Rigidbody* body;
        Transform* transform;
        int quietSteps;
    };

    std::size_t Size() const { return who_.size(); }
    float* operator[](Column c) { return columns_[c].data(); }
    // Gravity's share: the bits all set, or none.
    const std::uint32_t* Pulled() const { return pulled_.data(); }
    Who& At(std::size_t k) { return who_[k]; }

    void Add(const Flight& f) {
        const float values[kColumns] = {
            f.position.x,  f.position.y,  f.position.z,    f.rotation.x,  f.rotation.y,
            f.rotation.z,  f.rotation.w,  f.velocity.x,    f.velocity.y,  f.velocity.z,
            f.spin.x,      f.spin.y,      f.spin.z,        f.turn.half,   f.turn.sine,
            f.turn.cosine, f.turn.axis.x, f.turn.axis.y,   f.turn.axis.z, f.turn.kept ? f.turn.dt : 0.0f,
            f.drag,        f.angularDrag, f.sleepThreshold};
        for (int c = 0; c < kColumns; ++c) {
            columns_[c].push_back(values[c]);
        }
        pulled_.push_back(f.useGravity ? ~0u : 0u);
        who_.push_back({f.body, f.transform, f.quietSteps});
    }

    Flight Get(std::size_t k) const {
        auto at = [&](Column c) {
            return columns_[c][k];
        };
        Flight f{};
        f.body = who_[k].body;
        f.transform = who_[k].transform;
        f.position = {at(kPx), at(kPy), at(kPz)};
        f.rotation = {at(kQx), at(kQy), at(kQz), at(kQw)};
        f.velocity = {at(kVx), at(kVy), at(kVz)};
        f.spin = {at(kWx), at(kWy), at(kWz)};
        f.drag = at(kDrag);
        f.angularDrag = at(kAngularDrag);
        f.sleepThreshold = at(kThreshold);
        f.quietSteps = who_[k].quietSteps;
        f.useGravity = pulled_[k] != 0;
        // The spin a kept turn was made for is the flight's spin.
        f.turn.kept = at(kKeptDt) != 0.0f;
        f.turn.spin = f.spin;
        f.turn.dt = at(kKeptDt);
        f.turn.half = at(kHalf);
        f.turn.sine = at(kSine);
        f.turn.cosine = at(kCosine);
        f.turn.axis = {at(kAxisX), at(kAxisY), at(kAxisZ)};
        f.step = step_;
        return f;
    }

    // The last one takes its place: answers whether one did (it then takes the number too).
    bool Remove(std::size_t k) {
        const std::size_t last = who_.size() - 1;
        if (k != last) {
            for (auto& column : columns_) {
                column[k] = column[last];
            }
            who_[k] = who_[last];
            pulled_[k] = pulled_[last];
        }
        for (auto& column : columns_) {
            column.pop_back();
        }
        who_.pop_back();
        pulled_.pop_back();
        return k != last;
    }

    // The step that moved them all last.
    std::uint64_t step_ = 0;

private:
    std::array<std::vector<float>, kColumns> columns_;
    std::vector<std::uint32_t> pulled_;
    std::vector<Who> who_;
};

struct PhysicsState {
    Vec3 gravity{0.0f, Physics::kDefaultGravityY, 0.0f};
    float sleepThreshold = Physics::kDefaultSleepThreshold;
    // Bit b of ignore[a]: layers a and b do not collide.
    std::array<std::uint32_t, Physics::kLayerCount> ignore{};
    std::vector<Ref<Collider>> colliders;
    std::vector<TrackedBody> bodies;
    FlightList flights;
    // A flight step's scratch: what asks for the scalar maths, and what the drags and gravity give.
    std::vector<std::int32_t> flightMarks;
    std::vector<float> flightFactors;
    // Physics::TrackedBodiesGone() when the list was last checked.
    std::uint64_t bodiesGone = 0;
    // Sorted by key.
    std::vector<ContactRecord> contacts;
    bool stepping = false;

    // Scratch kept between steps so that a step allocates nothing once warm.
    std::vector<Entry> entries;
    std::vector<StepBody> stepBodies;
    std::vector<BodyMove> moves;
    std::vector<std::vector<int>> spareLists;
    std::vector<CandidatePair> pairs;
    // The step's bodies that have pairs.
    std::vector<int> resolving;
    // The pairs' box set-ups: each pair's place in the pool, and the places of the last step's
    // pairs by their entries' places (sorted), where a pair that goes on finds its own again.
    std::vector<PairBoxTest> testPool;
    std::vector<int> freeTests;
    std::vector<int> pairTests;
    std::vector<std::pair<std::uint64_t, int>> keptTests;
    std::vector<ContactRecord> current;
    std::vector<ContactRecord> exits;
    std::vector<ContactRecord> enters;
    // Beside the entries, small so that a notice reaches no entry: each one's collider, and what
    // the notices since its last read said (Physics::Dirt bits).
    std::vector<Collider*> owners;
    std::vector<std::uint8_t> dirt;
    // Entries noticed since the last step, and those read in this one.
    std::vector<int> dirty;
    std::vector<int> read;
    std::vector<int> enlisted;
    // Entries read at every step, those that moved in the last step (their swept boxes shrink back
    // in this one), and triggers that are not read at every step; each in the entries' order.
    std::vector<int> alwaysRead;
    std::vector<int> settling;
    std::vector<int> stillQueriers;
    // Who joined or left those two lists in this step, and scratch to mend them by.
    std::vector<ShortListChange> shortListChanges;
    std::vector<int> shortListGone;
    std::vector<int> shortListJoined;
    std::vector<int> shortListScratch;
    std::vector<int> remap;
    // Entries whose colliders left, still in their places.
    std::size_t leftEntries = 0;
    // The body generation the entries' bodies were read at.
    std::uint64_t bodyGeneration = 0;
    // Entries that look for pairs (in the entries' order), and the others (non-empty).
    std::vector<int> queriers;
    LayeredLists waitingLists;
    // The queriers by layer, with their boxes' ends.
    std::vector<SweptQuerier> querierSweep;
    // The frames still boxes wait in (by number), the free numbers, and the boxes whose list box
    // in their frame took in their last move.
    std::vector<WaitFrame> frames;
    std::vector<FrameSpot> spots;  // beside the entries
    std::vector<int> freeFrames;
    int framesInUse = 0;
    std::vector<int> frameSettling;
    std::vector<int> frameSettled;
    // Transforms changed under a frame since the last step whose notices may have missed some.
    std::vector<Ref<Transform>> staleChanges;
};

PhysicsState& State() {
    static PhysicsState state;
    return state;
}

bool LayerOk(int layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

bool LayersCollide(const PhysicsState& s, int a, int b) {
    return (s.ignore[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

bool BothBoxes(const CollisionShape& a, const CollisionShape& b) {
    return a.kind == CollisionShape::Kind::Box && b.kind == CollisionShape::Kind::Box;
}

// What ShapesOverlap answers for `a` moved to `aCenter` and `b` where it is, through the pair's
// kept box test.
bool PairOverlap(BoxPairSide& side, const Entry& a, const Entry& b, Vec3 aCenter, float skin,
                 Penetration* out) {
    if (!BothBoxes(a.shape, b.shape)) {
        CollisionShape moved = a.shape;
        moved.center = aCenter;
        return ShapesOverlap(moved, b.shape, skin, out);
    }
    if (a.shape.Empty() || b.shape.Empty() || side.FacesPart(a.shape, b.shape, aCenter, skin)) {
        return false;
    }
    return side.FramedTestOf(a.shape, b.shape).Overlap(aCenter, skin, out);
}

// The first fraction of the step at which `a` (moving by its displacement relative to `b`) comes
// within `skin` of `b`'s final pose; -1 when it never does. Poses are sampled at half the thinner
// shape's thickness, then the first touching interval is halved down.
float SweepFirstHit(const Entry& a, const Entry& b, float skin, Penetration* contact, BoxPairSide& side) {
    const Vec3 relative = a.displacement - b.displacement;
    auto at = [&](float s) {
        return a.shape.center + relative * (s - 1.0f);
    };
    // Poses that cannot touch skip the shape test: boxes that lie apart by more than the skin (as
    // the round shapes' tests are true distances), and for two boxes, a face axis of either (which
    // the box test reads too) parting them by more than the skin. With a skin, two boxes' world
    // boxes may lie further apart than the box test sees, so they are left to the face axes. A
    // little slack keeps rounding from skipping a pose the shape test would take.
    constexpr float kSlack = BoxPairSide::kFrameSlack;
    const bool boxes = BothBoxes(a.shape, b.shape);
    const bool boxed = !boxes || skin == 0.0f;
    const BoxPairSide::Frame* frame = boxes ? &side.FrameOf(a.shape, b.shape) : nullptr;
    Bounds aBox = frame ? Bounds(a.shape.center, frame->aSize) : a.shape.Aabb();
    Bounds bBox = frame ? Bounds(b.shape.center, frame->bSize) : b.shape.Aabb();
    bBox.Expand(skin > 0.0f ? 2.0f * (skin + kSlack) : 0.0f);
    std::array<float, 6> radii{};
    std::array<float, 6> along{};
    std::array<float, 6> drift{};
    if (frame) {
        const Vec3 between = a.shape.center - b.shape.center;
        for (std::size_t k = 0; k < frame->axes.size(); ++k) {
            radii[k] = frame->reach[k] + skin + kSlack;
            along[k] = Vec3::Dot(between, frame->axes[k]);
            drift[k] = Vec3::Dot(relative, frame->axes[k]);
        }
    }
    auto moved = [&](float s) {
        Bounds box = aBox;
        box.center += relative * (s - 1.0f);
        return box;
    };
    auto gap = [&](std::size_t k, float s) {
        return along[k] + drift[k] * (s - 1.0f);
    };
    auto apart = [&](float s) {
        if (boxed && !moved(s).Intersects(bBox)) {
            return true;
        }
        if (boxes) {
            for (std::size_t k = 0; k < radii.size(); ++k) {
                if (std::abs(gap(k, s)) > radii[k]) {
                    return true;
                }
            }
        }
        return false;
    };
    // Every pose lies between the first and the last along each of these tests (the poses' rounded
    // offsets grow with s), so one that parts both ends on the same side parts every pose.
    auto apartThroughout = [&] {
        if (boxed) {
            const Bounds first = moved(0.0f);
            const Bounds last = moved(1.0f);
            const Vec3 lo = bBox.Min();
            const Vec3 hi = bBox.Max();
            for (std::size_t i = 0; i < 3; ++i) {
                if ((Axis(first.Min(), i) > Axis(hi, i) && Axis(last.Min(), i) > Axis(hi, i)) ||
                    (Axis(lo, i) > Axis(first.Max(), i) && Axis(lo, i) > Axis(last.Max(), i))) {
                    return true;
                }
            }
        }
        if (boxes) {
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const float first = gap(k, 0.0f);
                const float last = gap(k, 1.0f);
                if ((first > radii[k] && last > radii[k]) || (first < -radii[k] && last < -radii[k])) {
                    return true;
                }
            }
        }
        return false;
    };
    if (apartThroughout()) {
        return -1.0f;
    }
    const float length = relative.Magnitude();
    const float step = std::max(0.5f * std::min(a.shape.MinThickness(), b.shape.MinThickness()), 1e-4f);
    const int samples = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMaxSweepSamples);
    // The shapes stay as they are through the sweep: the box test is looked up once.
    const BoxPairTest* test = nullptr;
    auto touches = [&](float s, Penetration* out) {
        if (!boxes) {
            return PairOverlap(side, a, b, at(s), skin, out);
        }
        if (!test) {
            if (a.shape.Empty() || b.shape.Empty()) {
                return false;
            }
            test = &side.TestOf(a.shape, b.shape);
        }
        return test->Overlap(at(s), skin, out);
    };
    auto sample = [&](int j) {
        return static_cast<float>(j) / static_cast<float>(samples);
    };
    // Two boxes touch over one span of the sweep, worked out at once: the first sample in it and
    // the halving below it follow from the span alone, and only the pose found is tested. Should
    // rounding have that pose miss, the samples are tested one by one.
    if (boxes) {
        if (a.shape.Empty() || b.shape.Empty()) {
            return -1.0f;
        }
        test = &side.FramedTestOf(a.shape, b.shape);
        float from = 0.0f;
        float to = 0.0f;
        if (!test->TouchSpan(at(0.0f), relative, skin, &from, &to)) {
            return -1.0f;
        }
        int first = std::clamp(static_cast<int>(std::ceil(from * static_cast<float>(samples))), 0, samples);
        while (first > 0 && sample(first - 1) >= from) {
            --first;
        }
        while (first < samples && sample(first) < from) {
            ++first;
        }
        if (sample(first) < from || sample(first) > to) {
            return -1.0f;
        }
        float lo = first == 0 ? 0.0f : sample(first - 1);
        float hi = sample(first);
        if (first > 0) {
            for (int k = 0; k < 8; ++k) {
                const float mid = 0.5f * (lo + hi);
                if (mid >= from) {
                    hi = mid;
                } else {
                    lo = mid;
                }
            }
        }
        if (!apart(hi) && touches(hi, contact)) {
            return hi;
        }
    }
    for (int j = 0; j <= samples; ++j) {
        const float s = static_cast<float>(j) / static_cast<float>(samples);
        if (apart(s) || !touches(s, contact)) {
            continue;
        }
        if (j == 0) {
            return 0.0f;
        }
        float lo = static_cast<float>(j - 1) / static_cast<float>(samples);
        float hi = s;
        for (int k = 0; k < 8; ++k) {
            const float mid = 0.5f * (lo + hi);
            if (!apart(mid) && touches(mid, nullptr)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        touches(hi, contact);
        return hi;
    }
    return -1.0f;
}

// Four flights' numbers at once, or one's: the flights' step is written once for both.
#if defined(__SSE2__)
struct Lanes {
    __m128 v;
    friend Lanes operator+(Lanes a, Lanes b) { return {_mm_add_ps(a.v, b.v)}; }
    friend Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_ps(a.v, b.v)}; }
    friend Lanes operator*(Lanes a, Lanes b) { return {_mm_mul_ps(a.v, b.v)}; }
};
inline Lanes LoadLanes(const float* p, Lanes) {
    return {_mm_loadu_ps(p)};
}
inline void StoreLanes(float* p, Lanes x) {
    _mm_storeu_ps(p, x.v);
}
inline Lanes Splat(float x, Lanes) {
    return {_mm_set1_ps(x)};
}
#endif
inline float LoadLanes(const float* p, float) {
    return *p;
}
inline void StoreLanes(float* p, float x) {
    *p = x;
}
inline float Splat(float x, float) {
    return x;
}

struct FlightColumnsIn {
    const float *px, *py, *pz, *qx, *qy, *qz, *qw, *vx, *vy, *vz, *wx, *wy, *wz, *half, *sine, *cosine,
        *axisX, *axisY, *axisZ, *gdx, *gdy, *gdz, *linear, *slowing;
};
// What a step makes of the flights' first columns (see FlightList), in their order, and what tells
// whether it may stand.
template <class T>
struct FlightSums {
    T next[16];
    T norm, energy;
};

// A flight's step from `k` on (one or four of them), with the body pass's sums in its order: the
// motion, the kept turn shortened (as MakeTurn does), turn * rotation (as Quat's product) scaled
// back to unit length (Renormalized's near-unit way).
template <class T>
FlightSums<T> StepFlightLanes(const FlightColumnsIn& in, std::size_t k, T dt) {
    auto at = [&](const float* column) {
        return LoadLanes(column + k, T{});
    };
    const T one = Splat(1.0f, T{});
    const T linear = at(in.linear);
    const T vx = (at(in.vx) + at(in.gdx)) * linear, vy = (at(in.vy) + at(in.gdy)) * linear,
            vz = (at(in.vz) + at(in.gdz)) * linear;
    const T slowing = at(in.slowing);
    const T wx = at(in.wx) * slowing, wy = at(in.wy) * slowing, wz = at(in.wz) * slowing;
    const T half = at(in.half), sine = at(in.sine), cosine = at(in.cosine);
    const T cut = (one - slowing) * half;
    const T cut2 = cut * cut;
    const T sinCut = cut - cut * cut2 * Splat(1.0f / 6.0f, T{});
    const T cosCut = one - cut2 * Splat(0.5f, T{});
    const T ns = sine * cosCut - cosine * sinCut;
    const T nc = cosine * cosCut + sine * sinCut;
    const T tx = at(in.axisX) * ns, ty = at(in.axisY) * ns, tz = at(in.axisZ) * ns, tw = nc;
    const T qx = at(in.qx), qy = at(in.qy), qz = at(in.qz), qw = at(in.qw);
    const T rx = tw * qx + tx * qw + ty * qz - tz * qy;
    const T ry = tw * qy - tx * qz + ty * qw + tz * qx;
    const T rz = tw * qz + tx * qy - ty * qx + tz * qw;
    const T rw = tw * qw - tx * qx - ty * qy - tz * qz;
    const T norm = rx * rx + ry * ry + rz * rz + rw * rw;
    const T scale = Splat(1.5f, T{}) - Splat(0.5f, T{}) * norm;
    const T energy = Splat(0.5f, T{}) * ((vx * vx + vy * vy + vz * vz) + (wx * wx + wy * wy + wz * wz));
    return {{at(in.px) + vx * dt, at(in.py) + vy * dt, at(in.pz) + vz * dt, rx * scale, ry * scale,
             rz * scale, rw * scale, vx, vy, vz, wx, wy, wz, half * slowing, ns, nc},
            norm,
            energy};
}

// How many bodies ahead the body pass fetches.
constexpr std::size_t kFetchAhead = 4;

void MoveBody(PhysicsState& s, StepBody& body, Vec3 delta) {
    Transform* t = body.transform;
    t->SetPosition(t->Position() + delta);
    for (int e : body.entries) {
        Entry& entry = s.entries[static_cast<std::size_t>(e)];
        entry.shape.center += delta;
        entry.version = 0;
    }
}

}  // namespace

class PhysicsStepper {
public:
    PhysicsStepper(PhysicsState& s, float dt) : s_(s), dt_(dt) {}

    void Run() {
        IntegrateBodies();
        CollectEntries();
        FindPairs();
        TakeKeptTests();
        for (std::size_t p = 0; p < s_.pairs.size(); ++p) {
            CandidatePair& pair = s_.pairs[p];
            if (pair.trigger) {
                const Entry& a = s_.entries[static_cast<std::size_t>(pair.a)];
                const Entry& b = s_.entries[static_cast<std::size_t>(pair.b)];
                pair.hit =
                    SweepFirstHit(a, b, Physics::kContactOffset, &pair.contact, Tests(p).forward) >= 0.0f;
                pair.relativeVelocity = EntryVelocity(a, dt_) - EntryVelocity(b, dt_);
            }
        }
        // The bodies with pairs, in the bodies' order, found from the few pairs rather than the
        // many bodies (the flying pieces meet nothing).
        std::vector<int>& resolving = s_.resolving;
        resolving.clear();
        for (const CandidatePair& pair : s_.pairs) {
            if (pair.trigger) {
                continue;
            }
            for (const int side : {pair.a, pair.b}) {
                const Entry& e = s_.entries[static_cast<std::size_t>(side)];
                if (e.dynamic) {
                    resolving.push_back(e.bodyIndex);
                }
            }
        }
        std::sort(resolving.begin(), resolving.end());
        resolving.erase(std::unique(resolving.begin(), resolving.end()), resolving.end());
        // Only the bodies that resolve move their entries: they list them now (in the entries'
        // order), and the many others never touch their lists.
        if (!resolving.empty()) {
            for (const int i : s_.alwaysRead) {
                Entry& e = s_.entries[static_cast<std::size_t>(i)];
                if (e.dynamic && std::binary_search(resolving.begin(), resolving.end(), e.bodyIndex)) {
                    // Moved with its body, so placed first.
                    if (e.lazy) {
                        CatchUp(e);
                    }
                    s_.stepBodies[static_cast<std::size_t>(e.bodyIndex)].entries.push_back(i);
                }
            }
        }
        for (const int body : resolving) {
            Resolve(s_.stepBodies[static_cast<std::size_t>(body)]);
        }
        CollectContacts();
        KeepTests();
        Finish();
    }

private:
    void IntegrateBodies() {
        const std::uint64_t step = ++lastStep_;
        bool anyFlew = StepFlights(step);
        // First the awake bodies' velocities and turns, which hang on nothing but their own fields,
        // in a loop of maths alone whose bodies overlap; then, in the list's order, what reads and
        // writes transforms (a body moved earlier may carry one below it).
        std::vector<BodyMove>& moves = s_.moves;
        moves.clear();
        std::size_t kept = 0;
        const bool check = s_.bodiesGone != Physics::TrackedBodiesGone();
        s_.bodiesGone = Physics::TrackedBodiesGone();
        const std::size_t count = s_.bodies.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TrackedBody& tracked = s_.bodies[i];
            // The bodies and transforms lie apart in memory, and the frame's other work has put
            // them out of the cache: those a few places on are fetched while this one is worked on
            // (of the transforms, the line a held pose lies in, for the second pass). A fetch
            // never faults, so one of a body destroyed since the last step does no harm.
            if (i + kFetchAhead < count) {
                const TrackedBody& ahead = s_.bodies[i + kFetchAhead];
                Prefetch(ahead.body);
                __builtin_prefetch(&ahead.transform->localPosition_);
            }
            if (check && !tracked.ref.Get()) {
                continue;
            }
            Rigidbody& b = *tracked.body;
            Transform* const transform = tracked.transform;
            // A kinematic body leaves the list once its forces are dropped, and an inactive one until
            // it is enabled again (which tracks it; it keeps its forces till then): the tower's
            // blocks and the pooled pieces cost the steps nothing.
            const bool active = b.IsActiveAndEnabled();
            KeptTurn* turn = nullptr;
            int trackedAt = -1;
            // A body in flight leaves the list: the flights move it.
            if (b.kinematic_ || !active || b.flight_ != 0) {
                b.tracked_ = false;
            } else {
                if (kept != i) {
                    s_.bodies[kept] = tracked;
                }
                turn = &s_.bodies[kept].turn;
                trackedAt = static_cast<int>(kept);
                ++kept;
            }
            if (!active || b.flight_ != 0) {
                continue;
            }
            if (b.kinematic_) {
                // Moved by its transform only; its colliders' own sweeps see where it went.
                DropForces(b);
                continue;
            }
            BodyMove& m = moves.emplace_back();
            m.body = &b;
            m.transform = transform;
            m.tracked = trackedAt;
            // A sleeping one may wake when its transform was moved: the second pass sees to it.
            m.integrated = !b.sleeping_;
            if (m.integrated) {
                Integrate(b, m, turn);
            }
        }
        s_.bodies.resize(kept);

        // The step's bodies take the places (and the lists' storage) of the last step's, so a warm
        // step allocates none.
        std::size_t used = 0;
        bool anyHeld = false;
        for (BodyMove& m : moves) {
            Rigidbody& b = *m.body;
            Transform* t = m.transform;
            // A held pose is where the last step left it: nothing else can have moved it.
            const bool held = t->held_;
            Vec3 position = held ? t->localPosition_ : t->Position();
            if (!held && b.hasPrevious_ && position != b.previousPosition_) {
                b.WakeUp();
            }
            if (!b.hasPrevious_) {
                b.previousPosition_ = position;
                b.hasPrevious_ = true;
            }
            if (!m.integrated) {
                if (!b.sleeping_) {
                    Integrate(b, m, nullptr);
                } else {
                    m.moves = m.turns = false;
                    DropForces(b);
                }
            }
            Quat rotation;
            if (m.moves) {
                position += m.delta;
            }
            if (m.turns) {
                rotation = m.turn * (held ? t->localRotation_ : t->Rotation());
            }
            b.stepIndex_ = static_cast<int>(used);
            b.step_ = step;
            if (used == s_.stepBodies.size()) {
                StepBody& added = s_.stepBodies.emplace_back();
                if (s_.spareLists.size() >= 2) {
                    added.pairs = std::move(s_.spareLists.back());
                    s_.spareLists.pop_back();
                    added.entries = std::move(s_.spareLists.back());
                    s_.spareLists.pop_back();
                }
            }
            StepBody& sb = s_.stepBodies[used++];
            sb.entries.clear();
            sb.pairs.clear();
            sb.body = &b;
            sb.transform = t;
            sb.tracked = m.tracked;
            sb.displacement = position - b.previousPosition_;
            // Written last, so that the bookkeeping above runs while the turn is still computed. A
            // flying body's pose is held until something reads it (mostly nothing does): its
            // transform is then made once, not at every step.
            if (m.turns && m.moves) {
                if (held) {
                    t->localPosition_ = position;
                    t->localRotation_ = rotation.Renormalized();
                    anyHeld = true;
                } else if (t->BeginHold(position, rotation)) {
                    anyHeld = true;
                } else {
                    t->SetPositionAndRotation(position, rotation);
                }
            } else if (m.turns) {
                t->SetRotation(rotation);
            } else if (m.moves) {
                t->SetPosition(position);
            }
        }
        for (std::size_t i = used; i < s_.stepBodies.size(); ++i) {
            StepBody& gone = s_.stepBodies[i];
            gone.entries.clear();
            gone.pairs.clear();
            s_.spareLists.push_back(std::move(gone.entries));
            s_.spareLists.push_back(std::move(gone.pairs));
        }
        s_.stepBodies.resize(used);
        if (anyHeld || anyFlew) {
            // What is computed from placements (the UI's rectangles) sees them change.
            ++Transform::revision_;
        }
    }

    // The flights' step, as the body pass would make it (the same sums in the same order): first
    // for all at once as most go (the kept turn shortened, the turn's product near unit length),
    // into scratch; then those whose step goes otherwise are made one by one. One that would stop
    // moving or turning lands first (the body pass takes it from this step on), one that falls
    // asleep after it.
    bool StepFlights(std::uint64_t step) {
        FlightList& fl = s_.flights;
        const std::size_t n = fl.Size();
        if (n == 0) {
            return false;
        }
        s_.flightMarks.resize(n);
        using F = FlightList;
        const float dt = dt_;
        const Vec3 g = s_.gravity;
        const float* keptDt = fl[F::kKeptDt];
        const float* drag = fl[F::kDrag];
        const float* angularDrag = fl[F::kAngularDrag];
        const float* threshold = fl[F::kThreshold];
        const std::uint32_t* pulledBy = fl.Pulled();
        std::int32_t* marks = s_.flightMarks.data();
        constexpr std::int32_t kStops = 1, kOwnWay = 2, kQuiet = 4;
        // What each flight's drags and gravity give over this step, apart: their selects and
        // clamps would keep the compiler from vector code below.
        s_.flightFactors.resize(5 * n);
        float *gdx = s_.flightFactors.data(), *gdy = gdx + n, *gdz = gdy + n, *linears = gdz + n,
              *slowings = linears + n;
        for (std::size_t k = 0; k < n; ++k) {
            const Vec3 a = pulledBy[k] != 0 ? g : Vec3::Zero();
            const Vec3 ad = a * dt;
            gdx[k] = ad.x;
            gdy[k] = ad.y;
            gdz[k] = ad.z;
            linears[k] = std::max(0.0f, 1.0f - drag[k] * dt);
            slowings[k] = std::max(0.0f, 1.0f - angularDrag[k] * dt);
        }
        const FlightColumnsIn in{fl[F::kPx],    fl[F::kPy],    fl[F::kPz],    fl[F::kQx],
                                 fl[F::kQy],    fl[F::kQz],    fl[F::kQw],    fl[F::kVx],
                                 fl[F::kVy],    fl[F::kVz],    fl[F::kWx],    fl[F::kWy],
                                 fl[F::kWz],    fl[F::kHalf],  fl[F::kSine],  fl[F::kCosine],
                                 fl[F::kAxisX], fl[F::kAxisY], fl[F::kAxisZ], gdx,
                                 gdy,           gdz,           linears,       slowings};
        float* state[16];
        for (int c = 0; c < 16; ++c) {
            state[c] = fl[static_cast<F::Column>(c)];
        }
        // The step stands for those that go the common way; the others keep where they stood.
        std::size_t k = 0;
#if defined(__SSE2__)
        const __m128 dt4 = _mm_set1_ps(dt);
        const __m128 zero = _mm_setzero_ps();
        const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        for (; k + 4 <= n; k += 4) {
            const FlightSums<Lanes> sums = StepFlightLanes<Lanes>(in, k, Lanes{dt4});
            const Lanes* v = &sums.next[F::kVx];
            const Lanes* w = &sums.next[F::kWx];
            const __m128 stops =
                _mm_or_ps(_mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(v[0].v, zero), _mm_cmpeq_ps(v[1].v, zero)),
                                     _mm_cmpeq_ps(v[2].v, zero)),
                          _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(w[0].v, zero), _mm_cmpeq_ps(w[1].v, zero)),
                                     _mm_cmpeq_ps(w[2].v, zero)));
            const __m128 nearUnit = _mm_cmplt_ps(
                _mm_and_ps(_mm_sub_ps(sums.norm.v, _mm_set1_ps(1.0f)), signless), _mm_set1_ps(1e-4f));
            const __m128 ownWay =
                _mm_or_ps(_mm_cmpneq_ps(_mm_loadu_ps(keptDt + k), dt4), _mm_cmpeq_ps(nearUnit, zero));
            const __m128 quiet = _mm_cmplt_ps(sums.energy.v, _mm_loadu_ps(threshold + k));
            const __m128 stands =
                _mm_andnot_ps(_mm_or_ps(stops, ownWay), _mm_castsi128_ps(_mm_set1_epi32(-1)));
            for (int c = 0; c < 16; ++c) {
                float* column = state[c] + k;
                _mm_storeu_ps(column, _mm_or_ps(_mm_and_ps(stands, sums.next[c].v),
                                                _mm_andnot_ps(stands, _mm_loadu_ps(column))));
            }
            const int stopBits = _mm_movemask_ps(stops), ownBits = _mm_movemask_ps(ownWay),
                      quietBits = _mm_movemask_ps(quiet);
            for (int lane = 0; lane < 4; ++lane) {
                marks[k + static_cast<std::size_t>(lane)] = ((stopBits >> lane) & 1) * kStops +
                                                            ((ownBits >> lane) & 1) * kOwnWay +
                                                            ((quietBits >> lane) & 1) * kQuiet;
            }
        }
#endif
        for (; k < n; ++k) {
            const FlightSums<float> sums = StepFlightLanes<float>(in, k, dt);
            const float* v = &sums.next[F::kVx];
            const float* w = &sums.next[F::kWx];
            const int stops = ((v[0] == 0.0f) & (v[1] == 0.0f) & (v[2] == 0.0f)) |
                              ((w[0] == 0.0f) & (w[1] == 0.0f) & (w[2] == 0.0f));
            const int ownWay = (keptDt[k] != dt) | !(std::abs(sums.norm - 1.0f) < 1e-4f);
            marks[k] = stops * kStops + ownWay * kOwnWay + (sums.energy < threshold[k]) * kQuiet;
            if (!stops && !ownWay) {
                for (int c = 0; c < 16; ++c) {
                    state[c][k] = sums.next[c];
                }
            }
        }
        landing_.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const std::int32_t mark = marks[k];
            if (mark & kStops) {
                landing_.push_back({k, false});
                continue;
            }
            bool quiet = (mark & kQuiet) != 0;
            if (mark & kOwnWay) {
                StepFlightAlone(k);
                const float* v[3] = {fl[F::kVx], fl[F::kVy], fl[F::kVz]};
                const float* w[3] = {fl[F::kWx], fl[F::kWy], fl[F::kWz]};
                const float energy = 0.5f * ((v[0][k] * v[0][k] + v[1][k] * v[1][k] + v[2][k] * v[2][k]) +
                                             (w[0][k] * w[0][k] + w[1][k] * w[1][k] + w[2][k] * w[2][k]));
                quiet = energy < fl[F::kThreshold][k];
            }
            FlightList::Who& who = fl.At(k);
            if (!quiet) {
                who.quietSteps = 0;
            } else if (++who.quietSteps >= kQuietStepsToSleep) {
                landing_.push_back({k, true});
            }
        }
        // Those that stop land as the last step left them; the last to land first, so that the
        // places of the others stay.
        for (auto it = landing_.rbegin(); it != landing_.rend(); ++it) {
            if (!it->sleeps) {
                Physics::Land(it->flight);
            }
        }
        fl.step_ = step;
        for (auto it = landing_.rbegin(); it != landing_.rend(); ++it) {
            if (it->sleeps) {
                Rigidbody& b = *fl.At(it->flight).body;
                Physics::Land(it->flight);
                b.Sleep();
            }
        }
        return fl.Size() > 0 || landing_.size() > 0;
    }

    // A flight's step through the body pass's own maths: a turn made afresh, or a product far from
    // unit length.
    void StepFlightAlone(std::size_t k) {
        FlightList& fl = s_.flights;
        Flight f = fl.Get(k);
        Vec3 w = f.spin;
        const bool same = f.turn.kept && f.turn.dt == dt_;
        const Vec3 a = f.useGravity ? s_.gravity : Vec3::Zero();
        const Vec3 v = (f.velocity + a * dt_) * std::max(0.0f, 1.0f - f.drag * dt_);
        const float slowing = std::max(0.0f, 1.0f - f.angularDrag * dt_);
        w *= slowing;
        const Quat turn = MakeTurn(&f.turn, same, w, slowing);
        f.position += v * dt_;
        f.rotation = (turn * f.rotation).Renormalized();
        using F = FlightList;
        const float values[F::kKeptDt] = {f.position.x,  f.position.y,  f.position.z, f.rotation.x,
                                          f.rotation.y,  f.rotation.z,  f.rotation.w, v.x,
                                          v.y,           v.z,           w.x,          w.y,
                                          w.z,           f.turn.half,   f.turn.sine,  f.turn.cosine,
                                          f.turn.axis.x, f.turn.axis.y, f.turn.axis.z};
        for (int c = 0; c < F::kKeptDt; ++c) {
            fl[static_cast<F::Column>(c)][k] = values[c];
        }
        fl[F::kKeptDt][k] = f.turn.kept ? f.turn.dt : 0.0f;
    }

    // Colliders on it or below it, or bodies below it.
    static bool CarriesOthers(const Transform& t, bool root = true) {
        if (t.colliders_ || (!root && t.GetObject()->GetComponent<Rigidbody>())) {
            return true;
        }
        for (const Transform* child : t.children_) {
            if (CarriesOthers(*child, false)) {
                return true;
            }
        }
        return false;
    }

    // A body the step moved that may fly on in the flights.
    void TakeOff(const StepBody& body) {
        Rigidbody& b = *body.body;
        Transform& t = *body.transform;
        if (body.tracked < 0 || b.sleeping_ || b.pushed_ || !t.held_ || b.kinematic_ ||
            b.constraints_ != RigidbodyConstraints::None || !b.IsActiveAndEnabled() ||
            b.velocity_ == Vec3::Zero() || b.angularVelocity_ == Vec3::Zero() || t.colliders_) {
            return;
        }
        TrackedBody& tracked = s_.bodies[static_cast<std::size_t>(body.tracked)];
        if (tracked.grounded == Transform::framesEpoch_) {
            return;
        }
        if (CarriesOthers(t) || BodyAbove(t)) {
            tracked.grounded = Transform::framesEpoch_;
            return;
        }
        const KeptTurn& turn = tracked.turn;
        const auto slot = static_cast<std::uint32_t>(s_.flights.Size() + 1);
        // A turn kept for another spin is not kept.
        KeptTurn kept = turn;
        kept.kept = turn.kept && SameBits(turn.spin, b.angularVelocity_);
        s_.flights.Add({&b, &t, t.localPosition_, t.localRotation_, b.velocity_, b.angularVelocity_, b.drag_,
                        b.angularDrag_, b.sleepThreshold_, b.quietSteps_, b.useGravity_, kept, lastStep_});
        s_.flights.step_ = lastStep_;
        b.flight_ = slot;
        t.flight_ = slot;
    }

    // An awake body's new velocities, and its move and turn over the step; its forces are used up.
    void Integrate(Rigidbody& b, BodyMove& m, KeptTurn* kept) const {
        // Worked on in locals and stored once: the body's fields are written in parts and read back
        // whole, which stalls on the stores.
        Vec3 a = b.useGravity_ ? s_.gravity : Vec3::Zero();
        Vec3 w = b.angularVelocity_;
        const bool same = kept && kept->kept && !b.pushed_ && b.constraints_ == RigidbodyConstraints::None &&
                          SameBits(w, kept->spin) && kept->dt == dt_;
        if (b.pushed_) {
            const float inverseMass = 1.0f / b.mass_;
            a += b.force_ * inverseMass + b.acceleration_;
            w += (b.torque_ * inverseMass + b.angularAcceleration_) * dt_;
            DropForces(b);
        }
        Vec3 v = (b.velocity_ + a * dt_) * std::max(0.0f, 1.0f - b.drag_ * dt_);
        const float slowing = std::max(0.0f, 1.0f - b.angularDrag_ * dt_);
        w *= slowing;
        ApplyConstraints(b.constraints_, v, w);
        b.velocity_ = v;
        b.angularVelocity_ = w;
        m.turns = w != Vec3::Zero();
        m.moves = v != Vec3::Zero();
        m.delta = v * dt_;
        if (!m.turns) {
            if (kept) {
                kept->kept = false;
            }
            return;
        }
        m.turn = MakeTurn(kept, same, w, slowing);
    }

    // The turn of spin `w` over the step, from the turn kept for it before its drag (`same`: the
    // spin it was made for is the one `slowing` slowed to `w`), kept in turn for the next step.
    Quat MakeTurn(KeptTurn* kept, bool same, Vec3 w, float slowing) const {
        if (same) {
            // sin and cos of (half - cut) from those of half; the cut is a small fraction of the angle.
            const float cut = (1.0f - slowing) * kept->half;
            const float cut2 = cut * cut;
            const float sinCut = cut - cut * cut2 * (1.0f / 6.0f);
            const float cosCut = 1.0f - cut2 * 0.5f;
            const float sine = kept->sine * cosCut - kept->cosine * sinCut;
            const float cosine = kept->cosine * cosCut + kept->sine * sinCut;
            kept->spin = w;
            kept->half *= slowing;
            kept->sine = sine;
            kept->cosine = cosine;
            return {kept->axis.x * sine, kept->axis.y * sine, kept->axis.z * sine, cosine};
        }
        const Vec3 vector = w * dt_;
        const Quat turn = Quat::FromRotationVector(vector);
        if (kept) {
            const float half = 0.5f * vector.Magnitude();
            kept->kept = half > 1e-6f && std::isfinite(half);
            if (kept->kept) {
                kept->spin = w;
                kept->dt = dt_;
                kept->half = half;
                kept->sine = std::sin(half);
                kept->cosine = std::cos(half);
                kept->axis = vector * (0.5f / half);
            }
        }
        return turn;
    }

    static void DropForces(Rigidbody& b) {
        if (b.pushed_) {
            b.force_ = b.acceleration_ = b.torque_ = b.angularAcceleration_ = Vec3::Zero();
            b.pushed_ = false;
        }
    }

    static void ApplyConstraints(RigidbodyConstraints c, Vec3& v, Vec3& w) {
        using C = RigidbodyConstraints;
        if (c == C::None) {
            return;
        }
        if (HasConstraint(c, C::FreezePositionX))
            v.x = 0.0f;
        if (HasConstraint(c, C::FreezePositionY))
            v.y = 0.0f;
        if (HasConstraint(c, C::FreezePositionZ))
            v.z = 0.0f;
        if (HasConstraint(c, C::FreezeRotationX))
            w.x = 0.0f;
        if (HasConstraint(c, C::FreezeRotationY))
            w.y = 0.0f;
        if (HasConstraint(c, C::FreezeRotationZ))
            w.z = 0.0f;
    }

    // Reads again the entries that may have changed, and mends the lists of who waits and who
    // looks for pairs by what changed.
    void CollectEntries() {
        const std::uint64_t step = lastStep_;
        // The short lists below hold an entry at most once each: they are written in place, without
        // a call per entry, into room for all that only ever grows (the still tower costs nothing).
        if (s_.enlisted.size() < s_.colliders.size()) {
            s_.enlisted.resize(s_.colliders.size());
        }
        std::size_t reads = 0;
        auto enlist = [&](int i, std::uint8_t dirt) {
            Entry& e = s_.entries[static_cast<std::size_t>(i)];
            s_.dirt[static_cast<std::size_t>(i)] |= dirt;
            if (e.readStep != step) {
                e.readStep = step;
                s_.enlisted[reads++] = i;
            }
        };
        // Transforms changed under a frame whose notices may have missed colliders below them.
        for (const Ref<Transform>& changed : s_.staleChanges) {
            if (const Transform* t = changed.Get()) {
                NoticeSubtree(*t);
            }
        }
        s_.staleChanges.clear();
        ++Physics::staleRound_;
        UpdateFrames();
        // The boxes that took in their last move in their frame's list shrink back to where they are
        // (those read again below are listed anew).
        for (const int i : s_.frameSettling) {
            const Entry& e = s_.entries[static_cast<std::size_t>(i)];
            FrameSpot& spot = s_.spots[static_cast<std::size_t>(i)];
            if (e.frame >= 0 && spot.swept) {
                spot.swept = false;
                s_.frames[static_cast<std::size_t>(e.frame)].lists.Update(e.layer, e.waitPlace, spot.box);
            }
        }
        s_.frameSettling.clear();
        const int known = static_cast<int>(s_.entries.size());
        bodiesMayBeGone_ = s_.bodyGeneration != Physics::BodyGeneration();
        if (bodiesMayBeGone_) {
            s_.bodyGeneration = Physics::BodyGeneration();
            for (int i = 0; i < known; ++i) {
                if (!s_.entries[static_cast<std::size_t>(i)].left) {
                    enlist(i, Physics::kBodyDirt);
                }
            }
        }
        for (const int i : s_.dirty) {
            enlist(i, 0);
        }
        s_.dirty.clear();
        for (const int i : s_.settling) {
            enlist(i, 0);
        }
        // Mostly coasting boxes, scattered over memory: their entries, bodies and transforms a few
        // places on are fetched while this one is worked on.
        const std::size_t always = s_.alwaysRead.size();
        for (std::size_t k = 0; k < always; ++k) {
            if (k + 8 < always) {
                const Entry& ahead = s_.entries[static_cast<std::size_t>(s_.alwaysRead[k + 8])];
                __builtin_prefetch(&ahead);
                __builtin_prefetch(&ahead.box);
            }
            if (k + 4 < always) {
                const Entry& ahead = s_.entries[static_cast<std::size_t>(s_.alwaysRead[k + 4])];
                if (ahead.body) {
                    __builtin_prefetch(&ahead.body->step_);
                }
                __builtin_prefetch(&ahead.transform->localPosition_);
            }
            const int i = s_.alwaysRead[k];
            if (!Coast(i, step)) {
                enlist(i, 0);
            }
        }
        // Only new colliders grow them (a resize makes its fill value even when it adds nothing).
        if (s_.entries.size() != s_.colliders.size()) {
            s_.entries.resize(s_.colliders.size(), Entry{});
            s_.spots.resize(s_.colliders.size(), FrameSpot{});
            s_.owners.resize(s_.colliders.size(), nullptr);
            s_.dirt.resize(s_.colliders.size(), 0);
        }
        for (int i = known; i < static_cast<int>(s_.entries.size()); ++i) {
            enlist(i, kFreshDirt);
        }

        // The waiting lists, and the short lists of who is read at every step and of the still
        // triggers, are mended by who joined, left or moved.
        s_.shortListChanges.clear();
        bool anyLeft = false;
        s_.read.assign(s_.enlisted.begin(), s_.enlisted.begin() + static_cast<std::ptrdiff_t>(reads));
        s_.settling.resize(reads);
        std::size_t settling = 0;
        for (std::size_t k = 0; k < reads; ++k) {
            // A turned tower reads its blocks scattered over memory: the entries and their
            // transforms a few reads ahead are fetched while this one is worked on.
            if (k + 4 < reads) {
                Prefetch(&s_.entries[static_cast<std::size_t>(s_.read[k + 4])]);
            }
            if (k + 2 < reads) {
                Prefetch(s_.entries[static_cast<std::size_t>(s_.read[k + 2])].transform);
            }
            const int i = s_.read[k];
            Entry& e = s_.entries[static_cast<std::size_t>(i)];
            const auto dirt =
                static_cast<std::uint8_t>(s_.dirt[static_cast<std::size_t>(i)] & ~kAlwaysReadMark);
            s_.dirt[static_cast<std::size_t>(i)] &= kAlwaysReadMark;
            const bool fresh = (dirt & kFreshDirt) != 0;
            // A box that waits in a frame and kept its place in it is left as it is.
            if (!fresh && e.frame >= 0 && StillInFrame(e, dirt)) {
                continue;
            }
            if (e.lazy) {
                StopCoasting(i, e);
            }
            // A fresh entry is on no list yet.
            const bool wasWaiting = !fresh && Waits(e);
            const ShortList wasList = ShortListOf(e.alwaysRead, e.queries);
            const int wasLayer = e.layer;
            const int wasFrame = fresh ? -1 : e.frame;
            const Bounds wasSwept = e.swept;
            bool still = false;
            if (wasFrame >= 0 &&
                ((dirt & Physics::kMembershipDirt) == 0 || s_.colliders[static_cast<std::size_t>(i)].Get())) {
                still = PreviousFromFrame(e);
            }
            const bool stays = Read(i, dirt, still);
            const bool waits = stays && Waits(e);
            const int frame = waits ? ChooseFrame(e, wasFrame) : -1;
            if (waits) {
                SpotOf(e).placedTick = Transform::lastLocalChange_;
            }
            const Bounds listBox = frame >= 0 ? PlaceInFrame(e, frame) : e.swept;
            const bool moves = waits && wasWaiting && (e.layer != wasLayer || frame != wasFrame);
            const bool leaves = wasWaiting && (!waits || moves);
            if (leaves) {
                ListsOf(wasFrame).Remove(s_.entries, wasLayer, e.waitPlace);
            }
            if (waits && (!wasWaiting || moves)) {
                ListsOf(frame).Add(s_.entries, i, listBox);
                if (frame >= 0) {
                    ++s_.frames[static_cast<std::size_t>(frame)].count;
                }
            } else if (waits && (frame >= 0 || !(e.swept == wasSwept))) {
                ListsOf(frame).Update(e.layer, e.waitPlace, listBox);
            }
            // After the joining, so that a frame it stays in is not given up on the way.
            if (leaves && wasFrame >= 0) {
                LeaveFrame(wasFrame);
            }
            e.frame = frame;
            if (frame >= 0 && SpotOf(e).swept) {
                s_.frameSettling.push_back(i);
            }
            // Where the next step sweeps it from, written while the entry is at hand: only the
            // bodies that resolve move theirs again (the step's end sees to those).
            e.previousCenter = e.shape.center;
            if (!stays) {
                // Kept in its place, unheard and unread, until enough have left to compact them all
                // at once: the shattered pieces of a panel leave one after another.
                s_.colliders[static_cast<std::size_t>(i)] = Ref<Collider>();
                s_.owners[static_cast<std::size_t>(i)] = nullptr;
                s_.dirt[static_cast<std::size_t>(i)] = 0;
                ++s_.leftEntries;
                anyLeft = true;
                if (wasList != ShortList::kNone) {
                    s_.shortListChanges.push_back({i, wasList});
                }
                continue;
            }
            if (ShortListOf(e.alwaysRead, e.queries) != wasList) {
                s_.shortListChanges.push_back({i, wasList});
            }
            if (!e.alwaysRead && e.frame < 0 && e.displacement != Vec3::Zero()) {
                s_.settling[settling++] = i;
            }
        }
        s_.settling.resize(settling);
        MendShortLists();
        if (anyLeft && 4 * s_.leftEntries > s_.entries.size()) {
            Compact();
        }
        s_.waitingLists.Mend();
        for (WaitFrame& frame : s_.frames) {
            frame.lists.Mend();
        }

        // The queriers in the entries' order: the still triggers merged with those read now.
        s_.queriers.resize(s_.alwaysRead.size() + s_.stillQueriers.size());
        std::size_t queriers = 0;
        auto still = s_.stillQueriers.begin();
        for (const int i : s_.alwaysRead) {
            const Entry& e = s_.entries[static_cast<std::size_t>(i)];
            if (!e.queries) {
                continue;
            }
            for (; still != s_.stillQueriers.end() && *still < i; ++still) {
                s_.queriers[queriers++] = *still;
            }
            s_.queriers[queriers++] = i;
        }
        for (; still != s_.stillQueriers.end(); ++still) {
            s_.queriers[queriers++] = *still;
        }
        s_.queriers.resize(queriers);
    }

    static bool Waits(const Entry& e) {
        return !e.queries && !e.empty && !e.left;
    }

    // Takes the entries that left a short list out of it and puts those that joined one in, each
    // list kept in the entries' order: the shattered pieces leave one by one, and the tower of
    // entries is never walked for them.
    void MendShortLists() {
        if (s_.shortListChanges.empty()) {
            return;
        }
        std::sort(s_.shortListChanges.begin(), s_.shortListChanges.end(),
                  [](const ShortListChange& x, const ShortListChange& y) { return x.entry < y.entry; });
        for (const ShortList list : {ShortList::kAlwaysRead, ShortList::kStillQuerier}) {
            s_.shortListGone.clear();
            s_.shortListJoined.clear();
            for (const ShortListChange& change : s_.shortListChanges) {
                const Entry& e = s_.entries[static_cast<std::size_t>(change.entry)];
                const ShortList now = e.left ? ShortList::kNone : ShortListOf(e.alwaysRead, e.queries);
                if (change.was == list) {
                    s_.shortListGone.push_back(change.entry);
                } else if (now == list) {
                    s_.shortListJoined.push_back(change.entry);
                }
            }
            MendShortList(list == ShortList::kAlwaysRead ? s_.alwaysRead : s_.stillQueriers, s_.shortListGone,
                          s_.shortListJoined, s_.shortListScratch);
        }
        // Those read at every step carry a mark that keeps their notices from listing them again.
        for (const ShortListChange& change : s_.shortListChanges) {
            const Entry& e = s_.entries[static_cast<std::size_t>(change.entry)];
            if (e.left) {
                continue;
            }
            std::uint8_t& dirt = s_.dirt[static_cast<std::size_t>(change.entry)];
            dirt = static_cast<std::uint8_t>(e.alwaysRead ? dirt | kAlwaysReadMark : dirt & ~kAlwaysReadMark);
        }
    }

    // Reads entry `index` again, as far as `dirt` says it may have changed (shape and place always).
    // Answers false when its collider has left physics.
    // `still`: it waited in a frame and nothing moved it, so where it is now is where it was.
    bool Read(int index, std::uint8_t dirt, bool still = false) {
        Entry& e = s_.entries[static_cast<std::size_t>(index)];
        const bool fresh = (dirt & kFreshDirt) != 0;
        Collider* c = e.collider;
        // Only a notice of membership (sent before any collider goes) can mean it is gone.
        if (fresh || (dirt & Physics::kMembershipDirt)) {
            c = s_.colliders[static_cast<std::size_t>(index)].Get();
            if (!c || !c->registered_) {
                if (c) {
                    c->listed_ = false;
                }
                e.left = true;
                return false;
            }
        }
        if (fresh) {
            s_.owners[static_cast<std::size_t>(index)] = c;
            e.collider = c;
            e.transform = c->GetTransform();
        }
        // The collider itself is read only when its fields may have changed; a move reads only its
        // transform.
        if (fresh || (dirt & (Physics::kFieldsDirt | Physics::kMembershipDirt))) {
            e.plainBox = c->keepsShape_ && c->LocalBox(e.localCenter, e.localSize);
            e.version = 0;
        }
        if (e.plainBox) {
            if (e.transform->held_) {
                Collider::PlaceHeldBox(*e.transform, e.transform->localPosition_, e.transform->localRotation_,
                                       e.localCenter, e.localSize, e.shape, e.box);
                e.version = 0;
            } else {
                Collider::PlaceBox(*e.transform, e.localCenter, e.localSize, e.version, e.shape, e.box);
            }
        } else {
            const Collider::Placed& placed = c->PlacedShape();
            if (e.version != placed.version) {
                e.shape = placed.shape;
                e.box = placed.box;
                e.version = placed.version;
            }
        }
        if (still) {
            e.previousCenter = e.shape.center;
        }
        // A shape placed at no number (game code moved it there) touches nothing.
        e.empty = e.shape.Empty() || !Finite(e.shape.center);
        // Enabled again: while it was off, notices of bodies passed it by.
        if (fresh || (dirt & (Physics::kBodyDirt | Physics::kMembershipDirt))) {
            e.body = c->AttachedRigidbody();
            e.kinematic = e.body && e.body->kinematic_;
            e.alwaysRead = (e.body && !e.kinematic) || !c->keepsShape_;
            e.ownBody = e.body && e.body->GetTransform() == e.transform && !BodyAbove(*e.transform);
        }
        e.dynamic = e.body && !e.kinematic && e.body->step_ == lastStep_;
        e.bodyIndex = e.dynamic ? e.body->stepIndex_ : -1;
        // Only enabling clears it, which sends a notice of membership.
        const bool known = !fresh && ((dirt & Physics::kMembershipDirt) == 0 || c->hasPrevious_);
        if (!known || !Finite(e.previousCenter)) {
            // New to physics: it starts where it was before its body moved in this step.
            e.previousCenter = e.shape.center;
            if (e.dynamic) {
                e.previousCenter -= s_.stepBodies[static_cast<std::size_t>(e.bodyIndex)].displacement;
            }
            c->hasPrevious_ = true;
        }
        e.displacement = e.shape.center - e.previousCenter;
        Sweep(e);
        if (fresh || (dirt & (Physics::kFieldsDirt | Physics::kMembershipDirt))) {
            e.trigger = c->isTrigger_;
            e.layer = c->GetObject()->Layer();
        }
        if (fresh || (dirt & Physics::kMembershipDirt)) {
            const Handle h = s_.colliders[static_cast<std::size_t>(index)].GetHandle();
            e.party = {h.index, h.generation, c->epoch_};
        }
        e.queries = !e.empty && (e.dynamic || e.trigger);
        // A held box on a flying body of its own may coast through the next steps.
        e.coastReach = 0.0f;
        if (e.ownBody && e.plainBox && e.dynamic && !e.trigger && e.transform->held_ &&
            e.transform->parent_) {
            Collider::HeldBoxSpan(*e.transform, e.localCenter, e.localSize, e.coastOffset, e.coastReach);
        }
        return true;
    }

    static bool BodyAbove(const Transform& t) {
        for (const Transform* up = t.parent_; up; up = up->parent_) {
            if (up->GetObject()->GetComponent<Rigidbody>()) {
                return true;
            }
        }
        return false;
    }

    // A flying box far from everything is not placed at every step: the body's held pose says where
    // it is, and a box about its path in the step (as wide as the box reaches turned any way) stands
    // for its swept box until a look-up meets that. Only then, or when anything about it changes, is
    // it placed, at the poses the last step and this one left it at, to the bit as if it had been
    // placed at every step.
    bool Coast(int i, std::uint64_t step) {
        Entry& e = s_.entries[static_cast<std::size_t>(i)];
        // Read already in this step (all are, after a body went: `body` may be gone then).
        if (!(e.coastReach > 0.0f) || e.readStep == step ||
            (s_.dirt[static_cast<std::size_t>(i)] & ~kAlwaysReadMark) != 0) {
            return false;
        }
        const Rigidbody& b = *e.body;
        const Transform& t = *e.transform;
        if (b.step_ != step || b.endStep_ + 1 != step || !t.held_) {
            return false;
        }
        // Its centre where the last step left it (placed or coasted), and now.
        const Vec3 from = e.box.center;
        const Quat q = t.localRotation_;
        const Vec3 u(q.x, q.y, q.z);
        const Vec3 twice = Vec3::Cross(u, e.coastOffset) * 2.0f;
        const Vec3 to = t.localPosition_ + e.coastOffset + twice * q.w + Vec3::Cross(u, twice);
        e.box.center = to;
        const float far = std::max({std::abs(to.x), std::abs(to.y), std::abs(to.z), std::abs(from.x),
                                    std::abs(from.y), std::abs(from.z)});
        // Past the rounding of the placing maths, and the contact offset a sweep adds.
        const float pad = e.coastReach + Physics::kContactOffset + 1e-5f * (far + e.coastReach) + 1e-6f;
        const Vec3 lo(std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad,
                      std::min(from.z, to.z) - pad);
        const Vec3 hi(std::max(from.x, to.x) + pad, std::max(from.y, to.y) + pad,
                      std::max(from.z, to.z) + pad);
        e.swept = Bounds::FromMinMax(lo, hi);
        e.lazy = true;
        e.dynamic = true;
        e.bodyIndex = b.stepIndex_;
        return true;
    }

    // Where a coasting box was at the end of the last step, as its placing then would have put it.
    static Vec3 CoastedFrom(const Entry& e, const Rigidbody& b) {
        CollisionShape shape;
        Bounds box;
        Collider::PlaceHeldBox(*e.transform, b.previousPosition_, b.endRotation_, e.localCenter, e.localSize,
                               shape, box);
        return shape.center;
    }

    // A coasting box met in this step's look-ups is placed as a read would have placed it.
    void CatchUp(Entry& e) {
        e.lazy = false;
        const Transform& t = *e.transform;
        const Vec3 from = CoastedFrom(e, *e.body);
        Collider::PlaceHeldBox(t, t.localPosition_, t.localRotation_, e.localCenter, e.localSize, e.shape,
                               e.box);
        e.version = 0;
        e.empty = e.shape.Empty() || !Finite(e.shape.center);
        e.previousCenter =
            Finite(from) ? from
                         : e.shape.center - s_.stepBodies[static_cast<std::size_t>(e.bodyIndex)].displacement;
        e.displacement = e.shape.center - e.previousCenter;
        Sweep(e);
        e.previousCenter = e.shape.center;
    }

    // A coasting box read again takes where it was at the end of the last step (as a read then
    // would have left it), unless its body is gone: then it starts where it is.
    void StopCoasting(int i, Entry& e) {
        e.lazy = false;
        e.previousCenter = Vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
        const Collider* c = s_.colliders[static_cast<std::size_t>(i)].Get();
        if (!c || !c->registered_ || !e.transform->parent_) {
            return;
        }
        // After a body went, only the collider's own look-up tells that this one is left.
        const Rigidbody* b = bodiesMayBeGone_ ? c->AttachedRigidbody() : e.body;
        if (b == e.body && b->endStep_ + 1 == lastStep_) {
            e.previousCenter = CoastedFrom(e, *b);
        }
    }

    // The box and where it was before the step's move, together.
    static void Sweep(Entry& e) {
        const Vec3 d = e.displacement;
        e.swept.center = e.box.center - d * 0.5f;
        e.swept.size = e.box.size + Vec3(std::abs(d.x), std::abs(d.y), std::abs(d.z));
        e.swept.Expand(2.0f * Physics::kContactOffset);
    }

    // What rounding may put between a box mapped into a frame's space and the box the world
    // placement gives, per side.
    static float Slack(const Bounds& b) {
        const Vec3 c = b.center;
        const float far =
            std::max({std::abs(c.x), std::abs(c.y), std::abs(c.z), b.size.x, b.size.y, b.size.z});
        return 1e-5f * far + 1e-6f;
    }

    FrameSpot& SpotOf(const Entry& e) {
        return s_.spots[static_cast<std::size_t>(&e - s_.entries.data())];
    }

    LayeredLists& ListsOf(int frame) {
        return frame >= 0 ? s_.frames[static_cast<std::size_t>(frame)].lists : s_.waitingLists;
    }

    // Tells every collider of the subtree its placement may have changed.
    static void NoticeSubtree(const Transform& t) {
        if (t.colliders_) {
            Physics::PlacementChanged(t);
        }
        for (const Transform* child : t.children_) {
            NoticeSubtree(*child);
        }
    }

    // The transform's world map as a frame's, when it is a turn times one positive scale.
    static bool MapOf(const Transform& t, FrameMap& map) {
        const Transform::WorldPlacement& w = t.Placement();
        const float scale = t.WorldToLocal().evenScale;
        if (!(scale > 0.0f) || !std::isfinite(scale) || !Finite(w.position) || !Finite(w.axisX) ||
            !Finite(w.axisY) || !Finite(w.axisZ)) {
            return false;
        }
        map.position = w.position;
        map.axisX = w.axisX;
        map.axisY = w.axisY;
        map.axisZ = w.axisZ;
        map.scale = scale;
        map.inverse2 = 1.0f / (scale * scale);
        return true;
    }

    // Reads every frame's map once; a frame gone, or no longer a turn times one scale, sends its
    // boxes back to be placed in the world.
    void UpdateFrames() {
        const std::uint64_t step = lastStep_;
        for (WaitFrame& frame : s_.frames) {
            if (frame.count == 0 || frame.dissolving) {
                continue;
            }
            const Transform* t = frame.ref.Get();
            if (t) {
                t->Placement();
                if (t->stamp_ == frame.stamp) {
                    continue;
                }
                frame.stamp = t->stamp_;
            }
            frame.before = frame.now;
            frame.movedStep = step;
            FrameMap map;
            if (t && MapOf(*t, map)) {
                frame.now = map;
                // A centre c moves by (p1 - p0) + (M1 - M0) c: a turn about the tower's axis moves
                // none along it, however tall the tower.
                const Vec3 e = frame.extent;
                const Vec3 dx = Abs(map.axisX - frame.before.axisX) * e.x;
                const Vec3 dy = Abs(map.axisY - frame.before.axisY) * e.y;
                const Vec3 dz = Abs(map.axisZ - frame.before.axisZ) * e.z;
                const Vec3 reach = Abs(map.position - frame.before.position) + dx + dy + dz;
                const float slack = 1e-5f * (std::max({e.x, e.y, e.z}) * map.scale +
                                             std::max({std::abs(map.position.x), std::abs(map.position.y),
                                                       std::abs(map.position.z)})) +
                                    1e-6f;
                frame.reach = reach * 1.0001f + Vec3(slack, slack, slack);
                continue;
            }
            frame.dissolving = true;
            frame.lists.ForEach([&](int id) {
                std::uint8_t& dirt = s_.dirt[static_cast<std::size_t>(id)];
                if (dirt == 0) {
                    s_.dirty.push_back(id);
                }
                dirt |= Physics::kFieldsDirt;
            });
        }
    }

    // True when a link of the entry's chain below its frame changed since it was placed, or the
    // frame is no longer above it.
    bool MovedInFrame(const Entry& e, const WaitFrame& frame) {
        const std::uint64_t placed = SpotOf(e).placedTick;
        for (const Transform* t = e.transform; t != frame.transform; t = t->parent_) {
            if (!t || t->localChange_ > placed) {
                return true;
            }
        }
        return false;
    }

    // A framed entry with only notices of placement or bodies that kept its place in its frame,
    // and stays still: nothing of it changes (its kinematic body may be another).
    bool StillInFrame(Entry& e, std::uint8_t dirt) {
        if (dirt & (Physics::kFieldsDirt | Physics::kMembershipDirt)) {
            return false;
        }
        const WaitFrame& frame = s_.frames[static_cast<std::size_t>(e.frame)];
        if (frame.dissolving || MovedInFrame(e, frame)) {
            return false;
        }
        if (dirt & Physics::kBodyDirt) {
            Rigidbody* body = e.collider->AttachedRigidbody();
            if (body && !body->kinematic_) {
                return false;
            }
            e.body = body;
            e.kinematic = body != nullptr;
        }
        return true;
    }

    // Before a framed entry is read again: where it was at the end of the last step, from its
    // frame's map then. Answers true when nothing moved it (it is where it was).
    bool PreviousFromFrame(Entry& e) {
        const WaitFrame& frame = s_.frames[static_cast<std::size_t>(e.frame)];
        const bool moved = frame.movedStep == lastStep_;
        if (!moved && !MovedInFrame(e, frame)) {
            return true;
        }
        e.previousCenter = (moved ? frame.before : frame.now).ToWorld(SpotOf(e).box.center);
        return false;
    }

    // The frame a waiting entry just read waits in: the one it had while it is still above it,
    // unless a link below that one moved it (the highest such then, whose next moves are rigid);
    // else its root. -1 for a root, or an ancestor that is not a turn times one scale.
    int ChooseFrame(const Entry& e, int wasFrame) {
        const Transform* old = nullptr;
        if (wasFrame >= 0 && !s_.frames[static_cast<std::size_t>(wasFrame)].dissolving) {
            old = s_.frames[static_cast<std::size_t>(wasFrame)].transform;
        }
        const Transform* movedBelowOld = nullptr;
        const Transform* root = nullptr;
        bool foundOld = false;
        const std::uint64_t placed = SpotOf(e).placedTick;
        for (const Transform* up = e.transform->parent_; up; up = up->parent_) {
            if (up == old) {
                foundOld = true;
            } else if (!foundOld && up->localChange_ > placed) {
                movedBelowOld = up;
            }
            root = up;
        }
        const Transform* choice = foundOld ? (movedBelowOld ? movedBelowOld : old) : root;
        return choice ? FrameFor(*choice) : -1;
    }

    // The frame of `t`, made when it has none; -1 when its map cannot be one.
    int FrameFor(const Transform& t) {
        const std::uint32_t mark = t.physicsFrame_;
        if (mark != 0 && mark <= s_.frames.size()) {
            const WaitFrame& known = s_.frames[mark - 1];
            if (known.transform == &t && !known.dissolving) {
                return static_cast<int>(mark - 1);
            }
        }
        FrameMap map;
        if (!MapOf(t, map)) {
            return -1;
        }
        const int index = TakeSlot(s_.frames, s_.freeFrames);
        WaitFrame& frame = s_.frames[static_cast<std::size_t>(index)];
        Transform& owner = const_cast<Transform&>(t);
        frame.ref = Ref<Transform>(&owner);
        frame.transform = &t;
        frame.count = 0;
        frame.before = frame.now = map;
        frame.stamp = t.stamp_;
        frame.movedStep = 0;
        frame.reach = Vec3();
        frame.extent = Vec3();
        frame.dissolving = false;
        owner.physicsFrame_ = static_cast<std::uint32_t>(index) + 1;
        ++s_.framesInUse;
        ++Transform::framesEpoch_;
        return index;
    }

    void LeaveFrame(int index) {
        WaitFrame& frame = s_.frames[static_cast<std::size_t>(index)];
        if (--frame.count > 0) {
            return;
        }
        if (Transform* t = frame.ref.Get(); t && t->physicsFrame_ == static_cast<std::uint32_t>(index) + 1) {
            t->physicsFrame_ = 0;
        }
        frame.ref = Ref<Transform>();
        frame.transform = nullptr;
        frame.dissolving = false;
        s_.freeFrames.push_back(index);
        --s_.framesInUse;
        ++Transform::framesEpoch_;
    }

    // A waiting entry just read takes its place in its frame: its centre and box in the frame's
    // space; answers its list box (which takes in its move, if it moved).
    Bounds PlaceInFrame(Entry& e, int index) {
        WaitFrame& frame = s_.frames[static_cast<std::size_t>(index)];
        FrameSpot& spot = SpotOf(e);
        // Its world shape, box and move were just made.
        spot.worldStep = lastStep_;
        const FrameMap& map = frame.now;
        const Vec3 center = map.ToLocal(e.shape.center);
        Bounds local;
        if (e.shape.kind == CollisionShape::Kind::Box) {
            // The box's half axes in the world, and their reach along each of the frame's axes.
            const Quat q = e.shape.rotation;
            const Vec3 h = e.shape.halfExtents;
            const Vec3 u = q * Vec3(h.x, 0, 0);
            const Vec3 v = q * Vec3(0, h.y, 0);
            const Vec3 w = q * Vec3(0, 0, h.z);
            auto reach = [&](Vec3 axis) {
                return std::abs(Vec3::Dot(axis, u)) + std::abs(Vec3::Dot(axis, v)) +
                       std::abs(Vec3::Dot(axis, w));
            };
            const float inverse = 2.0f / (map.scale * map.scale);
            local = {center, Vec3(reach(map.axisX), reach(map.axisY), reach(map.axisZ)) * inverse};
        } else {
            local = {center, map.BoxToLocal(e.box).size};
        }
        local.Expand(2.0f * Slack(local));
        spot.box = local;
        const Vec3 far = Abs(center);
        frame.extent = Vec3(std::max(frame.extent.x, far.x), std::max(frame.extent.y, far.y),
                            std::max(frame.extent.z, far.z));
        spot.swept = e.displacement != Vec3::Zero();
        if (!spot.swept) {
            return local;
        }
        Bounds swept = map.BoxToLocal(e.swept);
        swept.Expand(2.0f * Slack(swept));
        swept.Encapsulate(local);
        return swept;
    }

    // A framed entry a looker came near: its world shape, box and move in this step.
    void Materialize(int index, const WaitFrame& frame) {
        Entry& e = s_.entries[static_cast<std::size_t>(index)];
        FrameSpot& spot = s_.spots[static_cast<std::size_t>(index)];
        const std::uint64_t step = lastStep_;
        if (spot.worldStep == step) {
            return;
        }
        spot.worldStep = step;
        if (e.plainBox) {
            Collider::PlaceBox(*e.transform, e.localCenter, e.localSize, e.version, e.shape, e.box);
        } else {
            const Collider::Placed& placed = e.collider->PlacedShape();
            if (e.version != placed.version) {
                e.shape = placed.shape;
                e.box = placed.box;
                e.version = placed.version;
            }
        }
        e.previousCenter = frame.movedStep == step ? frame.before.ToWorld(spot.box.center) : e.shape.center;
        e.displacement = e.shape.center - e.previousCenter;
        Sweep(e);
    }

    // Drops the entries whose colliders left, keeping the others' order.
    void Compact() {
        const std::size_t n = s_.entries.size();
        s_.remap.assign(n, -1);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (s_.entries[i].left) {
                continue;
            }
            if (kept != i) {
                s_.colliders[kept] = s_.colliders[i];
                s_.entries[kept] = s_.entries[i];
                s_.spots[kept] = s_.spots[i];
                s_.owners[kept] = s_.owners[i];
                s_.dirt[kept] = s_.dirt[i];
                s_.entries[kept].collider->slot_ = static_cast<std::uint32_t>(kept);
            }
            s_.remap[i] = static_cast<int>(kept);
            ++kept;
        }
        s_.waitingLists.Remap(s_.remap);
        for (WaitFrame& frame : s_.frames) {
            frame.lists.Remap(s_.remap);
        }
        s_.leftEntries = 0;
        s_.colliders.resize(kept);
        s_.entries.resize(kept);
        s_.spots.resize(kept);
        s_.owners.resize(kept);
        s_.dirt.resize(kept);
        for (std::vector<int>* list :
             {&s_.read, &s_.settling, &s_.alwaysRead, &s_.stillQueriers, &s_.frameSettling}) {
            std::size_t at = 0;
            for (const int i : *list) {
                const int to = s_.remap[static_cast<std::size_t>(i)];
                if (to >= 0) {
                    (*list)[at++] = to;
                }
            }
            list->resize(at);
        }
    }

    void FindPairs() {
        s_.pairs.clear();
        const int n = static_cast<int>(s_.queriers.size());
        if (n == 0) {
            return;
        }
        const std::uint64_t step = lastStep_;
        // Around each frame's boxes of each layer in the world, grown by what a look-up adds; and,
        // made when first asked, around all of them that lookers of a layer may meet.
        for (WaitFrame& frame : s_.frames) {
            for (std::uint32_t m = frame.count > 0 ? frame.lists.Present() : 0; m != 0; m &= m - 1) {
                const int layer = std::countr_zero(m);
                Bounds& r = frame.reached[static_cast<std::size_t>(layer)];
                r = frame.now.BoxToWorld(frame.lists.Extent(layer));
                if (frame.movedStep == step) {
                    r.size += frame.reach * 2.0f;
                }
                r.Expand(2.0f * (Physics::kContactOffset + Slack(r)));
            }
        }
        std::array<Bounds, Physics::kLayerCount> reachOf;
        std::uint32_t reachKnown = 0;
        std::uint32_t reachAny = 0;
        for (const int q : s_.queriers) {
            const Entry& e = s_.entries[static_cast<std::size_t>(q)];
            const std::uint32_t layers = ~s_.ignore[static_cast<std::size_t>(e.layer)];
            // A copy: meeting a coasting querier places it, which shrinks its box under the look-up.
            const Bounds looked = e.swept;
            s_.waitingLists.Near(looked, layers, [&](int w) { Consider(q, w); });
            if (s_.framesInUse == 0) {
                continue;
            }
            // Most lookers are far from every frame's boxes they may meet: one test turns them away.
            const auto ql = static_cast<std::size_t>(e.layer);
            if (!((reachKnown >> ql) & 1u)) {
                reachKnown |= 1u << ql;
                for (const WaitFrame& frame : s_.frames) {
                    for (std::uint32_t m = frame.count > 0 ? layers & frame.lists.Present() : 0; m != 0;
                         m &= m - 1) {
                        const Bounds& r = frame.reached[static_cast<std::size_t>(std::countr_zero(m))];
                        if (!((reachAny >> ql) & 1u)) {
                            reachOf[ql] = r;
                            reachAny |= 1u << ql;
                        } else {
                            reachOf[ql].Encapsulate(r);
                        }
                    }
                }
            }
            if (!((reachAny >> ql) & 1u) || !reachOf[ql].Intersects(e.swept)) {
                continue;
            }
            // In each frame, the looker's box in the frame's space, grown by how far the frame's
            // boxes may have moved; a box found there has its world shape made now.
            for (WaitFrame& frame : s_.frames) {
                if (frame.count == 0) {
                    continue;
                }
                std::uint32_t near = 0;
                for (std::uint32_t m = layers & frame.lists.Present(); m != 0; m &= m - 1) {
                    const int layer = std::countr_zero(m);
                    if (frame.reached[static_cast<std::size_t>(layer)].Intersects(e.swept)) {
                        near |= 1u << layer;
                    }
                }
                if (near == 0) {
                    continue;
                }
                Bounds reached = e.swept;
                if (frame.movedStep == step) {
                    reached.size += frame.reach * 2.0f;
                }
                Bounds local = frame.now.BoxToLocal(reached);
                const float grow = Physics::kContactOffset / frame.now.scale + Slack(local);
                local.Expand(2.0f * grow);
                frame.lists.Near(local, near, [&](int w) {
                    Materialize(w, frame);
                    Consider(q, w);
                });
            }
        }
        // Queriers among themselves, kept apart by layer (in their order within each): the flying
        // pieces of a panel lie on a layer that ignores itself and are never compared. Runs that
        // meet are compared box by box when small, else swept up their boxes' low ends.
        std::array<int, Physics::kLayerCount + 1> start{};
        for (const int q : s_.queriers) {
            ++start[static_cast<std::size_t>(s_.entries[static_cast<std::size_t>(q)].layer) + 1];
        }
        for (std::size_t l = 1; l < start.size(); ++l) {
            start[l] += start[l - 1];
        }
        std::array<int, Physics::kLayerCount> at{};
        std::copy(start.begin(), start.end() - 1, at.begin());
        std::vector<SweptQuerier>& swept = s_.querierSweep;
        swept.resize(static_cast<std::size_t>(n));
        std::uint32_t present = 0;
        for (const int q : s_.queriers) {
            const Entry& e = s_.entries[static_cast<std::size_t>(q)];
            const float low = e.swept.Min().y;
            // A box gone to no number sorts first and is never met.
            swept[static_cast<std::size_t>(at[static_cast<std::size_t>(e.layer)]++)] = {
                std::isnan(low) ? -std::numeric_limits<float>::infinity() : low, e.swept.Max().y, q};
            present |= 1u << e.layer;
        }
        std::uint32_t sorted = 0;
        auto run = [&](int layer) {
            const auto l = static_cast<std::size_t>(layer);
            return std::pair{swept.begin() + start[l], swept.begin() + start[l + 1]};
        };
        auto sortRun = [&](int layer) {
            if (!((sorted >> layer) & 1u)) {
                const auto [from, to] = run(layer);
                std::sort(from, to,
                          [](const SweptQuerier& x, const SweptQuerier& y) { return x.low < y.low; });
                sorted |= 1u << layer;
            }
        };
        // A pair of two querying entries is taken once, found by the lower one.
        auto pair = [&](const SweptQuerier& a, const SweptQuerier& b) {
            Consider(std::min(a.entry, b.entry), std::max(a.entry, b.entry));
        };
        constexpr std::ptrdiff_t kCompareAll = 256;
        for (std::uint32_t m = present; m != 0; m &= m - 1) {
            const int la = std::countr_zero(m);
            const std::uint32_t meets = ~s_.ignore[static_cast<std::size_t>(la)];
            if ((meets >> la) & 1u) {
                sortRun(la);
                const auto [from, to] = run(la);
                for (auto i = from; i != to; ++i) {
                    for (auto j = i + 1; j != to && j->low <= i->high; ++j) {
                        pair(*i, *j);
                    }
                }
            }
            for (std::uint32_t o = present & meets & ~((2u << la) - 1u); o != 0; o &= o - 1) {
                const int lb = std::countr_zero(o);
                auto [aFrom, aTo] = run(la);
                auto [bFrom, bTo] = run(lb);
                if ((aTo - aFrom) * (bTo - bFrom) <= kCompareAll) {
                    for (auto a = aFrom; a != aTo; ++a) {
                        for (auto b = bFrom; b != bTo; ++b) {
                            if (a->low <= b->high && b->low <= a->high) {
                                pair(*a, *b);
                            }
                        }
                    }
                    continue;
                }
                // Both runs swept at once: each box meets the other run's boxes that begin after it
                // and before it ends.
                sortRun(la);
                sortRun(lb);
                auto a = aFrom;
                auto b = bFrom;
                while (a != aTo && b != bTo) {
                    if (a->low <= b->low) {
                        for (auto k = b; k != bTo && k->low <= a->high; ++k) {
                            pair(*a, *k);
                        }
                        ++a;
                    } else {
                        for (auto k = a; k != aTo && k->low <= b->high; ++k) {
                            pair(*k, *b);
                        }
                        ++b;
                    }
                }
            }
        }
        // By the found entry, then the finder: the order does not hang on the lists' layout.
        std::sort(s_.pairs.begin(), s_.pairs.end(), [](const CandidatePair& x, const CandidatePair& y) {
            return x.b != y.b ? x.b < y.b : x.a < y.a;
        });
        for (int index = 0; index < static_cast<int>(s_.pairs.size()); ++index) {
            const CandidatePair& pair = s_.pairs[static_cast<std::size_t>(index)];
            if (pair.trigger) {
                continue;
            }
            for (const int side : {pair.a, pair.b}) {
                const Entry& e = s_.entries[static_cast<std::size_t>(side)];
                if (e.dynamic) {
                    s_.stepBodies[static_cast<std::size_t>(e.bodyIndex)].pairs.push_back(index);
                }
            }
        }
    }

    // Entry `q` looks for pairs and found entry `o` near it.
    void Consider(int q, int o) {
        Entry& a = s_.entries[static_cast<std::size_t>(q)];
        Entry& b = s_.entries[static_cast<std::size_t>(o)];
        if (!LayersCollide(s_, a.layer, b.layer) || (a.body && a.body == b.body) ||
            !a.swept.Intersects(b.swept)) {
            return;
        }
        if (a.lazy || b.lazy) {
            if (a.lazy) {
                CatchUp(a);
            }
            if (b.lazy) {
                CatchUp(b);
            }
            if (!a.swept.Intersects(b.swept)) {
                return;
            }
        }
        const bool trigger = a.trigger || b.trigger;
        if (trigger ? !(a.body || b.body) : !(a.dynamic || b.dynamic)) {
            return;
        }
        CandidatePair& pair = s_.pairs.emplace_back();
        pair.a = q;
        pair.b = o;
        pair.trigger = trigger;
    }

    // Puts the body back at its first touch in this step, then pushes it out of whatever it still
    // overlaps and takes away the velocity into each contact.
    void Resolve(StepBody& body) {
        float first = 1.0f;
        for (int p : body.pairs) {
            CandidatePair& pair = s_.pairs[static_cast<std::size_t>(p)];
            const auto [mine, other] = Sides(pair, body);
            const float t = SweepFirstHit(*mine, *other, 0.0f, nullptr, Side(pair, p, mine));
            if (t >= 0.0f) {
                pair.hit = true;
                first = std::min(first, t);
            }
        }
        if (first < 1.0f && body.displacement != Vec3::Zero()) {
            MoveBody(s_, body, body.displacement * -(1.0f - first));
        }
        Rigidbody& rb = *body.body;
        const float inverseMass = 1.0f / rb.mass_;
        for (int iteration = 0; iteration < kPushIterations; ++iteration) {
            bool pushed = false;
            for (int p : body.pairs) {
                CandidatePair& pair = s_.pairs[static_cast<std::size_t>(p)];
                const auto [mine, other] = Sides(pair, body);
                Penetration pen;
                if (!PairOverlap(Side(pair, p, mine), *mine, *other, mine->shape.center, 0.0f, &pen) ||
                    pen.depth <= 0.0f) {
                    continue;
                }
                pair.hit = true;
                StepBody* otherBody =
                    other->dynamic ? &s_.stepBodies[static_cast<std::size_t>(other->bodyIndex)] : nullptr;
                const float otherInverse = otherBody ? 1.0f / otherBody->body->mass_ : 0.0f;
                const float share = inverseMass / (inverseMass + otherInverse);
                const Vec3 correction = pen.normal * (pen.depth + kSeparation);
                MoveBody(s_, body, correction * share);
                if (otherBody) {
                    MoveBody(s_, *otherBody, correction * -(1.0f - share));
                    if (otherBody->body->sleeping_) {
                        otherBody->body->WakeUp();
                    }
                }
                const Vec3 otherVelocity = EntryVelocity(*other, dt_);
                const Vec3 relative = rb.velocity_ - otherVelocity;
                const float into = Vec3::Dot(relative, pen.normal);
                if (into < 0.0f) {
                    const float bounce = -into > kBounceThreshold ? std::max(mine->collider->bounciness_,
                                                                             other->collider->bounciness_)
                                                                  : 0.0f;
                    const float impulse = -(1.0f + bounce) * into / (inverseMass + otherInverse);
                    rb.velocity_ += pen.normal * (impulse * inverseMass);
                    if (otherBody) {
                        otherBody->body->velocity_ -= pen.normal * (impulse * otherInverse);
                    }
                }
                // Kept as seen from the pair's first entry.
                const bool mineIsA = mine == &s_.entries[static_cast<std::size_t>(pair.a)];
                pair.contact = pen;
                if (!mineIsA) {
                    pair.contact.normal = -pen.normal;
                }
                pair.relativeVelocity = mineIsA ? relative : -relative;
                if (rb.sleeping_) {
                    rb.WakeUp();
                }
                pushed = true;
            }
            if (!pushed) {
                break;
            }
        }
    }

    // A set-up is found again by its pair's places in the entries, which the step has read already
    // (a collider's key lies on a line of its entry that only contacts read). A place another
    // collider took since costs nothing but a new set-up: each side checks, before any use, that
    // the boxes are those it was made from.
    static std::uint64_t TestKey(const CandidatePair& pair) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pair.b)) << 32) |
               static_cast<std::uint32_t>(pair.a);
    }

    // Every pair takes the set-up it had in the last step, or a cleared one.
    void TakeKeptTests() {
        s_.pairTests.clear();
        for (const CandidatePair& pair : s_.pairs) {
            // Only contacts read the found entry's key: fetched now, it is there once they do.
            __builtin_prefetch(&s_.entries[static_cast<std::size_t>(pair.b)].party);
            const std::uint64_t key = TestKey(pair);
            const auto kept = std::lower_bound(
                s_.keptTests.begin(), s_.keptTests.end(), key,
                [](const std::pair<std::uint64_t, int>& k, std::uint64_t x) { return k.first < x; });
            if (kept != s_.keptTests.end() && kept->first == key) {
                s_.pairTests.push_back(kept->second);
                kept->second = -1;
                continue;
            }
            const int slot = TakeSlot(s_.testPool, s_.freeTests);
            s_.testPool[static_cast<std::size_t>(slot)].forward.Clear();
            s_.testPool[static_cast<std::size_t>(slot)].backward.Clear();
            s_.pairTests.push_back(slot);
        }
        // The pairs that ended give theirs back.
        for (const auto& [key, slot] : s_.keptTests) {
            if (slot >= 0) {
                s_.freeTests.push_back(slot);
            }
        }
    }

    void KeepTests() {
        s_.keptTests.clear();
        for (std::size_t p = 0; p < s_.pairs.size(); ++p) {
            s_.keptTests.emplace_back(TestKey(s_.pairs[p]), s_.pairTests[p]);
        }
        std::sort(s_.keptTests.begin(), s_.keptTests.end(),
                  [](const std::pair<std::uint64_t, int>& x, const std::pair<std::uint64_t, int>& y) {
                      return x.first < y.first;
                  });
    }

    PairBoxTest& Tests(std::size_t pair) {
        return s_.testPool[static_cast<std::size_t>(s_.pairTests[pair])];
    }

    // The pair's set-up seen from `mine`.
    BoxPairSide& Side(const CandidatePair& pair, int index, const Entry* mine) {
        return Tests(static_cast<std::size_t>(index))
            .Of(mine == &s_.entries[static_cast<std::size_t>(pair.a)]);
    }

    std::pair<Entry*, Entry*> Sides(const CandidatePair& pair, const StepBody& body) {
        Entry* a = &s_.entries[static_cast<std::size_t>(pair.a)];
        Entry* b = &s_.entries[static_cast<std::size_t>(pair.b)];
        if (a->dynamic && a->body == body.body) {
            return {a, b};
        }
        return {b, a};
    }

    void CollectContacts() {
        s_.current.clear();
        for (std::size_t p = 0; p < s_.pairs.size(); ++p) {
            CandidatePair& pair = s_.pairs[p];
            const Entry& a = s_.entries[static_cast<std::size_t>(pair.a)];
            const Entry& b = s_.entries[static_cast<std::size_t>(pair.b)];
            if (!pair.trigger && !pair.hit) {
                pair.hit = PairOverlap(Tests(p).forward, a, b, a.shape.center, Physics::kContactOffset,
                                       &pair.contact);
                pair.relativeVelocity = EntryVelocity(a, dt_) - EntryVelocity(b, dt_);
            }
            if (!pair.hit) {
                continue;
            }
            ContactRecord r;
            const bool swap = b.party < a.party;
            r.key = swap ? PairKey{b.party, a.party} : PairKey{a.party, b.party};
            r.a = s_.colliders[static_cast<std::size_t>(swap ? pair.b : pair.a)];
            r.b = s_.colliders[static_cast<std::size_t>(swap ? pair.a : pair.b)];
            r.trigger = pair.trigger;
            r.point = pair.contact.point;
            r.normal = swap ? -pair.contact.normal : pair.contact.normal;
            r.relativeVelocity = swap ? -pair.relativeVelocity : pair.relativeVelocity;
            s_.current.push_back(r);
        }
        std::sort(s_.current.begin(), s_.current.end(),
                  [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
        s_.current.erase(
            std::unique(s_.current.begin(), s_.current.end(),
                        [](const ContactRecord& x, const ContactRecord& y) { return x.key == y.key; }),
            s_.current.end());
    }

    void Finish() {
        // The entries read took their previous centre already; those the bodies that resolved moved
        // take theirs now (the others stood still: their previous centre is where they are).
        for (const int body : s_.resolving) {
            for (const int i : s_.stepBodies[static_cast<std::size_t>(body)].entries) {
                Entry& e = s_.entries[static_cast<std::size_t>(i)];
                e.previousCenter = e.shape.center;
            }
        }
        for (StepBody& body : s_.stepBodies) {
            Rigidbody& b = *body.body;
            const Transform& t = *body.transform;
            b.previousPosition_ = t.held_ ? t.localPosition_ : t.Position();
            if (t.held_) {
                b.endRotation_ = t.localRotation_;
                b.endStep_ = lastStep_;
            }
            if (b.sleeping_) {
                continue;
            }
            const float energy = 0.5f * (b.velocity_.SqrMagnitude() + b.angularVelocity_.SqrMagnitude());
            if (energy < b.sleepThreshold_) {
                if (++b.quietSteps_ >= kQuietStepsToSleep) {
                    b.Sleep();
                }
            } else {
                b.quietSteps_ = 0;
            }
            TakeOff(body);
        }
    }

    static Vec3 EntryVelocity(const Entry& e, float dt) {
        if (e.dynamic) {
            return e.body->velocity_;
        }
        return e.displacement / dt;
    }

    PhysicsState& s_;
    float dt_;
    bool bodiesMayBeGone_ = false;
    struct Landing {
        std::size_t flight;
        bool sleeps;
    };
    std::vector<Landing> landing_;
    // Numbers the steps for the whole process, so that a body's place from an earlier step (or
    // from before a reset) is never taken for one in this step.
    static inline std::uint64_t lastStep_ = 0;
};

namespace {

void WakeBodiesOf(const ContactRecord& r) {
    for (const Ref<Collider>& side : {r.a, r.b}) {
        if (Collider* c = side.Get()) {
            if (Rigidbody* b = c->AttachedRigidbody()) {
                b->WakeUp();
            }
        }
    }
}

}  // namespace

class PhysicsDispatch {
public:
    // Tells both sides; for an enter, answers which sides were still there to hear it.
    static std::pair<bool, bool> Deliver(const ContactRecord& r, bool enter) {
        const bool a = (!enter && !r.heardA) ? false : DeliverSide(r, true, enter);
        const bool b = (!enter && !r.heardB) ? false : DeliverSide(r, false, enter);
        return {a, b};
    }

private:
    // The components to tell, taken before any of them runs. Objects have few components, so they
    // stay on the stack unless there are many.
    class Targets {
    public:
        void AddObject(const SceneObject* object) {
            for (int i = 1; i < object->ComponentCount(); ++i) {
                Component* c = object->GetComponentAt(i);
                if (count_ < few_.size()) {
                    few_[count_] = c;
                } else {
                    more_.emplace_back(c);
                }
                ++count_;
            }
        }
        std::size_t Size() const { return count_; }
        const Ref<Component>& operator[](std::size_t i) const {
            return i < few_.size() ? few_[i] : more_[i - few_.size()];
        }

    private:
        std::array<Ref<Component>, 16> few_;
        std::vector<Ref<Component>> more_;
        std::size_t count_ = 0;
    };

    static bool DeliverSide(const ContactRecord& r, bool sideA, bool enter) {
        const Ref<Collider> own = sideA ? r.a : r.b;
        const Ref<Collider> other = sideA ? r.b : r.a;
        Collider* ownCollider = own.Get();
        if (!ownCollider || (enter && !other)) {
            return false;
        }
        Targets targets;
        targets.AddObject(ownCollider->GetObject());
        if (Rigidbody* body = ownCollider->AttachedRigidbody();
            body && body->GetObject() != ownCollider->GetObject()) {
            targets.AddObject(body->GetObject());
        }
        for (std::size_t i = 0; i < targets.Size(); ++i) {
            const Ref<Component>& target = targets[i];
            if (!own || (enter && !other)) {
                return true;
            }
            Component* c = target.Get();
            if (!c || !c->IsActiveAndEnabled()) {
                continue;
            }
            if (r.trigger) {
                if (enter) {
                    Physics::CallTriggerEnter(*c, other.Get());
                } else {
                    Physics::CallTriggerExit(*c, other.Get());
                }
                continue;
            }
            Collision info;
            info.ownCollider = own.Get();
            info.collider = other.Get();
            info.object = info.collider ? info.collider->GetObject() : nullptr;
            info.rigidbody = info.collider ? info.collider->AttachedRigidbody() : nullptr;
            info.point = r.point;
            info.normal = sideA ? r.normal : -r.normal;
            info.relativeVelocity = sideA ? r.relativeVelocity : -r.relativeVelocity;
            if (enter) {
                Physics::CallCollisionEnter(*c, info);
            } else {
                Physics::CallCollisionExit(*c, info);
            }
        }
        return true;
    }
};

void Physics::CallCollisionEnter(Component& c, const Collision& info) {
    c.OnCollisionEnter(info);
}
void Physics::CallCollisionExit(Component& c, const Collision& info) {
    c.OnCollisionExit(info);
}
void Physics::CallTriggerEnter(Component& c, Collider* other) {
    c.OnTriggerEnter(other);
}
void Physics::CallTriggerExit(Component& c, Collider* other) {
    c.OnTriggerExit(other);
}

Vec3 Physics::Gravity() {
    return State().gravity;
}

void Physics::SetGravity(Vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics.SetGravity: the gravity must be finite");
        return;
    }
    State().gravity = gravity;
}

float Physics::SleepThreshold() {
    return State().sleepThreshold;
}

void Physics::SetSleepThreshold(float threshold) {
    if (!std::isfinite(threshold) || threshold < 0.0f) {
        Log::Error("Physics.SetSleepThreshold: the threshold must be finite and 0 or more");
        return;
    }
    State().sleepThreshold = threshold;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerOk(layerA) || !LayerOk(layerB)) {
        Log::Error("Physics.IgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(layerA) +
                   " and " + std::to_string(layerB));
        return;
    }
    auto& m = State().ignore;
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        m[a] |= 1u << layerB;
        m[b] |= 1u << layerA;
    } else {
        m[a] &= ~(1u << layerB);
        m[b] &= ~(1u << layerA);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!LayerOk(layerA) || !LayerOk(layerB)) {
        Log::Error("Physics.GetIgnoreLayerCollision: layers are 0 to 31, not " + std::to_string(layerA) +
                   " and " + std::to_string(layerB));
        return false;
    }
    return !LayersCollide(State(), layerA, layerB);
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers) {
    if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance)) {
        Log::Error(
            "Physics.Raycast: the ray and its distance must be numbers (the origin and direction finite)");
        return false;
    }
    float best = maxDistance;
    bool found = false;
    RaycastHit nearest;
    for (const Ref<Collider>& ref : State().colliders) {
        const Collider* c = ref.Get();
        if (!c || !c->registered_ || (c->IsTrigger() && !hitTriggers) ||
            ((layerMask >> c->GetObject()->Layer()) & 1u) == 0) {
            continue;
        }
        RaycastHit h;
        if (c->Raycast(ray, &h, best) && (!found || h.distance < best)) {
            best = h.distance;
            nearest = h;
            found = true;
        }
    }
    if (found && hit) {
        *hit = nearest;
    }
    return found;
}

void Physics::Simulate(float seconds) {
    PhysicsState& s = State();
    if (s.stepping) {
        Log::Error("Physics.Simulate: a step is already running");
        return;
    }
    if (!std::isfinite(seconds) || !(seconds > 0.0f)) {
        Log::Error("Physics.Simulate: the step must be finite and above 0");
        return;
    }
    s.stepping = true;
    PhysicsStepper(s, seconds).Run();

    // Most steps begin and end no contact: the pairs that go on keep who heard their enter.
    if (std::equal(s.current.begin(), s.current.end(), s.contacts.begin(), s.contacts.end(),
                   [](const ContactRecord& x, const ContactRecord& y) { return x.key == y.key; })) {
        for (std::size_t i = 0; i < s.current.size(); ++i) {
            s.current[i].heardA = s.contacts[i].heardA;
            s.current[i].heardB = s.contacts[i].heardB;
        }
        s.contacts.swap(s.current);
        s.stepping = false;
        return;
    }
    // Moved out of the state: the hooks below may step physics no further, but keep its scratch.
    std::vector<ContactRecord> exits = std::move(s.exits);
    std::vector<ContactRecord> enters = std::move(s.enters);
    exits.clear();
    enters.clear();
    std::set_difference(s.contacts.begin(), s.contacts.end(), s.current.begin(), s.current.end(),
                        std::back_inserter(exits),
                        [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
    std::set_difference(s.current.begin(), s.current.end(), s.contacts.begin(), s.contacts.end(),
                        std::back_inserter(enters),
                        [](const ContactRecord& x, const ContactRecord& y) { return x.key < y.key; });
    // Pairs that go on keep who heard their enter.
    for (auto now = s.current.begin(), before = s.contacts.begin();
         now != s.current.end() && before != s.contacts.end();) {
        if (now->key < before->key) {
            ++now;
        } else if (before->key < now->key) {
            ++before;
        } else {
            now->heardA = before->heardA;
            now->heardB = before->heardB;
            ++now;
            ++before;
        }
    }
    s.contacts.swap(s.current);
    for (const ContactRecord& r : exits) {
        WakeBodiesOf(r);
    }
    // Hooks run user code: from here on only refs are trusted.
    for (const ContactRecord& r : exits) {
        PhysicsDispatch::Deliver(r, false);
    }
    for (const ContactRecord& r : enters) {
        const auto [heardA, heardB] = PhysicsDispatch::Deliver(r, true);
        const auto at =
            std::lower_bound(s.contacts.begin(), s.contacts.end(), r.key,
                             [](const ContactRecord& c, const PairKey& key) { return c.key < key; });
        if (at == s.contacts.end() || at->key != r.key) {
            continue;
        }
        if (!heardA && !heardB) {
            // Gone before its enter: it never began, so it never ends either.
            s.contacts.erase(at);
        } else {
            at->heardA = heardA;
            at->heardB = heardB;
        }
    }
    s.exits = std::move(exits);
    s.enters = std::move(enters);
    s.stepping = false;
}

int Physics::ContactCount() {
    return static_cast<int>(State().contacts.size());
}

void Physics::Register(Collider& collider) {
    // Nothing in flight carries a collider.
    for (const Transform* t = collider.GetTransform(); t; t = t->parent_) {
        if (t->flight_ != 0) {
            Land(*t);
        }
    }
    if (!collider.listed_) {
        collider.listed_ = true;
        PhysicsState& s = State();
        collider.slot_ = static_cast<std::uint32_t>(s.colliders.size());
        s.colliders.emplace_back(&collider);
    }
}

void Physics::Register(Rigidbody& body) {
    BodiesChanged(*body.GetTransform());
    Track(body);
}

void Physics::Touch(Collider& collider, std::uint8_t dirt) {
    // Not listed, or listed since the last step: it is read whole at the next one.
    if (!collider.listed_) {
        return;
    }
    PhysicsState& s = State();
    const std::size_t slot = collider.slot_;
    if (slot >= s.owners.size() || s.owners[slot] != &collider) {
        return;
    }
    // Listed once; one read at every step is listed already.
    if (s.dirt[slot] == 0) {
        s.dirty.push_back(static_cast<int>(slot));
    }
    s.dirt[slot] |= dirt;
}

void Physics::PlacementChanged(const Transform& transform) {
    for (Collider* c = transform.colliders_; c; c = c->nextOnObject_) {
        Touch(*c, kPlacementDirt);
    }
}

void Physics::ObjectChanged(const Transform& transform) {
    for (Collider* c = transform.colliders_; c; c = c->nextOnObject_) {
        Touch(*c, kFieldsDirt);
    }
}

void Physics::BodiesChanged(const Transform& root) {
    // Called for every new parent: which frames lie above may have changed.
    ++Transform::framesEpoch_;
    for (Collider* c = root.colliders_; c; c = c->nextOnObject_) {
        Touch(*c, kBodyDirt);
    }
    for (const Transform* child : root.children_) {
        BodiesChanged(*child);
    }
}

void Physics::ChangedUnderFrame(const Transform& transform) {
    PhysicsState& s = State();
    if (s.framesInUse == 0 || transform.staleNotice_ == staleRound_) {
        return;
    }
    transform.staleNotice_ = staleRound_;
    s.staleChanges.emplace_back(const_cast<Transform*>(&transform));
}

void Physics::BodyDestroyed(const Rigidbody& body) {
    // Landed at its OnDestroy; one destroyed without it leaves its flight here.
    if (body.flight_ != 0) {
        PhysicsState& s = State();
        const std::size_t flight = body.flight_ - 1;
        if (flight < s.flights.Size() && s.flights.At(flight).body == &body) {
            DropFlight(flight);
        }
    }
    if (!static_cast<const Component&>(body).onDestroySent_) {
        ++bodyGeneration_;
    }
    if (body.tracked_) {
        ++trackedBodiesGone_;
    }
}

void Physics::Track(Rigidbody& body) {
    // A body on no object (one a field check makes) is never stepped.
    if (!body.tracked_ && body.GetObject()) {
        body.tracked_ = true;
        State().bodies.push_back({&body, body.GetTransform(), Ref<Rigidbody>(&body), {}, 0});
    }
}

void Physics::DropFlight(std::size_t flight) {
    FlightList& flights = State().flights;
    if (flights.Remove(flight)) {
        const FlightList::Who& moved = flights.At(flight);
        moved.body->flight_ = moved.transform->flight_ = static_cast<std::uint32_t>(flight + 1);
    }
}

void Physics::Land(std::size_t flight) {
    PhysicsState& s = State();
    const Flight f = s.flights.Get(flight);
    Rigidbody& b = *f.body;
    Transform& t = *f.transform;
    b.velocity_ = f.velocity;
    b.angularVelocity_ = f.spin;
    b.quietSteps_ = f.quietSteps;
    // As the end of its last step left them.
    b.hasPrevious_ = true;
    b.previousPosition_ = f.position;
    b.endRotation_ = f.rotation;
    b.endStep_ = f.step;
    t.localPosition_ = f.position;
    t.localRotation_ = f.rotation;
    b.flight_ = 0;
    t.flight_ = 0;
    DropFlight(flight);
    if (!b.tracked_) {
        b.tracked_ = true;
        s.bodies.push_back({&b, &t, Ref<Rigidbody>(&b), f.turn, 0});
    }
}

void Physics::Land(const Rigidbody& body) {
    const std::size_t flight = body.flight_ - 1;
    PhysicsState& s = State();
    if (flight < s.flights.Size() && s.flights.At(flight).body == &body) {
        Land(flight);
    } else {
        // Its flight went with a reset.
        body.flight_ = 0;
    }
}

void Physics::Land(const Transform& transform) {
    const std::size_t flight = transform.flight_ - 1;
    PhysicsState& s = State();
    if (flight < s.flights.Size() && s.flights.At(flight).transform == &transform) {
        Land(flight);
    } else {
        transform.flight_ = 0;
    }
}

namespace {

[[maybe_unused]] const bool kPhysicsSystem =
    (Loop::AddSystem(FrameStep::FixedSteps, "Physics", [] { Physics::Simulate(Time::FixedDeltaTime()); }),
     true);

}  // namespace

TOWER_REGISTER_RESET(
    EnginePhysics, [] { State() = PhysicsState{}; }, ResetRegistry::kEnginePhase)

}  // namespace engine
