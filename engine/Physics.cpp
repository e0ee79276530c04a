#include "engine/Physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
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

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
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

// One active collider, kept from step to step in the colliders' order: what a collider that stood
// still would compute again (its shape, its box) is taken over from the step before.
struct Entry {
    Collider* collider;
    Rigidbody* body;
    int bodyIndex;  // into the step's dynamic bodies, or -1
    bool dynamic;
    bool trigger;
    bool empty;
    bool queries;  // it looks for pairs (dynamic or trigger)
    int layer;
    CollisionShape shape;
    Vec3 displacement;
    Bounds swept;
    PartyKey party;
    // The collider's placed-shape version the shape was copied from; 0 after the step moved it.
    std::uint64_t version;
    // Where the shape was at the end of the previous step.
    Vec3 previousCenter;
    // The body generation `body` and `kinematic` were read at.
    std::uint64_t bodyGeneration;
    bool kinematic;
};

struct CandidatePair {
    int a;  // the entry that found it
    int b;
    bool trigger;
    bool hit = false;
    Penetration contact;
    Vec3 relativeVelocity;
};

struct StepBody {
    Rigidbody* body;
    Vec3 displacement;
    std::vector<int> entries;
    std::vector<int> pairs;
};

// Boxes sorted by their low end along the axis their centres spread most on (up a tower). The
// physics keeps two sets of them: the colliders that wait to be found (the tower's blocks), sorted
// again only when one of their boxes changes, and the colliders that look for pairs (dynamic
// bodies and triggers), every step. Things move little between steps, and the tower turns about
// that axis, so the order kept from the step before is nearly right and cheap to mend. Each step
// then costs in proportion to the lookers and what they meet, not to the whole tower.
class SweepList {
public:
    // Takes the boxes over; `boxes` is left with storage to reuse.
    void Build(std::vector<Bounds>& boxes) {
        boxes_.swap(boxes);
        const std::size_t n = boxes_.size();
        tall_.clear();
        if (n == 0) {
            order_.clear();
            return;
        }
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
        const int axis = spread.y >= spread.x && spread.y >= spread.z ? 1 : (spread.x >= spread.z ? 0 : 2);
        if (axis != axis_ || order_.size() != n) {
            axis_ = axis;
            order_.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                order_[i] = static_cast<int>(i);
            }
        }
        double totalLength = 0.0;
        for (const Bounds& b : boxes_) {
            totalLength += Along(b.size);
        }
        // Boxes much longer than most are read at every look-up, so they do not widen every reach.
        const float tall = 8.0f * static_cast<float>(totalLength / static_cast<double>(n));
        // A box gone to no number (an infinite scale) sorts first and is never met.
        auto low = [&](int id) {
            const float v = Along(boxes_[static_cast<std::size_t>(id)].Min());
            return std::isnan(v) ? -std::numeric_limits<float>::infinity() : v;
        };
        SortNearlySorted(low);
        lows_.clear();
        ids_.clear();
        reach_ = 0.0f;
        for (const int id : order_) {
            const float length = Along(boxes_[static_cast<std::size_t>(id)].size);
            if (!(length <= tall)) {
                tall_.push_back(id);
                continue;
            }
            reach_ = std::max(reach_, length);
            lows_.push_back(low(id));
            ids_.push_back(id);
        }
    }

    // Calls `visit` once for every box that meets `box`.
    template <class Visit>
    void Near(const Bounds& box, Visit visit) const {
        if (boxes_.empty()) {
            return;
        }
        const float from = Along(box.Min()) - reach_;
        const float to = Along(box.Max());
        for (auto k =
                 static_cast<std::size_t>(std::lower_bound(lows_.begin(), lows_.end(), from) - lows_.begin());
             k < lows_.size() && lows_[k] <= to; ++k) {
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

    int axis_ = 1;
    std::vector<Bounds> boxes_;
    std::vector<int> order_;
    std::vector<float> lows_;
    std::vector<int> ids_;
    std::vector<int> tall_;
    float reach_ = 0.0f;
};

// One list of boxes kept apart by layer, so that a look-up reads only the layers the looker may
// collide with: the shattered pieces of a panel lie close together on a layer that ignores itself,
// and never even see one another.
class LayeredLists {
public:
    void Build(const std::vector<Bounds>& boxes, const std::vector<int>& layers) {
        // Each layer's boxes go to its list, which hands back the storage of its last ones.
        for (std::uint32_t m = present_; m != 0; m &= m - 1) {
            const auto layer = static_cast<std::size_t>(std::countr_zero(m));
            ids_[layer].clear();
            boxes_[layer].clear();
        }
        present_ = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto layer = static_cast<std::size_t>(layers[i]);
            ids_[layer].push_back(static_cast<int>(i));
            boxes_[layer].push_back(boxes[i]);
            present_ |= 1u << layer;
        }
        for (std::uint32_t m = present_; m != 0; m &= m - 1) {
            const auto layer = static_cast<std::size_t>(std::countr_zero(m));
            lists_[layer].Build(boxes_[layer]);
        }
    }

    // Calls `visit` once with the place in the list of every box near `box` on one of `layers`.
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
    std::array<std::vector<Bounds>, Physics::kLayerCount> boxes_;
    std::uint32_t present_ = 0;
};

struct PhysicsState {
    Vec3 gravity{0.0f, Physics::kDefaultGravityY, 0.0f};
    float sleepThreshold = Physics::kDefaultSleepThreshold;
    // Bit b of ignore[a]: layers a and b do not collide.
    std::array<std::uint32_t, Physics::kLayerCount> ignore{};
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    // Sorted by key.
    std::vector<ContactRecord> contacts;
    bool stepping = false;

    // Scratch kept between steps so that a step allocates nothing once warm.
    std::vector<Entry> entries;
    std::vector<StepBody> stepBodies;
    std::vector<std::vector<int>> spareLists;
    std::vector<CandidatePair> pairs;
    std::vector<ContactRecord> current;
    std::vector<ContactRecord> exits;
    std::vector<ContactRecord> enters;
    // Entries that look for pairs, and the others (non-empty), with their swept boxes.
    std::vector<int> queriers;
    std::vector<Bounds> querierBoxes;
    std::vector<int> querierLayers;
    std::vector<int> waiting;
    std::vector<int> waitingLayers;
    std::vector<Bounds> waitingBoxes;
    bool waitingBuilt = false;
    LayeredLists waitingLists;
    LayeredLists querierLists;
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

// The first fraction of the step at which `a` (moving by its displacement relative to `b`) comes
// within `skin` of `b`'s final pose; -1 when it never does. Poses are sampled at half the thinner
// shape's thickness, then the first touching interval is halved down.
float SweepFirstHit(const Entry& a, const Entry& b, float skin, Penetration* contact) {
    const Vec3 relative = a.displacement - b.displacement;
    const float length = relative.Magnitude();
    const float step = std::max(0.5f * std::min(a.shape.MinThickness(), b.shape.MinThickness()), 1e-4f);
    const int samples = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMaxSweepSamples);
    auto at = [&](float s) {
        return a.shape.Moved(relative * (s - 1.0f));
    };
    // Without a skin, poses whose boxes lie apart cannot touch: the shape test is skipped for them.
    // (With one, the shape test alone decides, as boxes apart by the skin may still count.)
    const bool boxed = skin == 0.0f;
    const Bounds aBox = boxed ? a.shape.Aabb() : Bounds();
    const Bounds bBox = boxed ? b.shape.Aabb() : Bounds();
    auto apart = [&](float s) {
        if (!boxed) {
            return false;
        }
        Bounds moved = aBox;
        moved.center += relative * (s - 1.0f);
        return !moved.Intersects(bBox);
    };
    for (int j = 0; j <= samples; ++j) {
        const float s = static_cast<float>(j) / static_cast<float>(samples);
        if (apart(s) || !ShapesOverlap(at(s), b.shape, skin, contact)) {
            continue;
        }
        if (j == 0) {
            return 0.0f;
        }
        float lo = static_cast<float>(j - 1) / static_cast<float>(samples);
        float hi = s;
        for (int k = 0; k < 8; ++k) {
            const float mid = 0.5f * (lo + hi);
            if (!apart(mid) && ShapesOverlap(at(mid), b.shape, skin, nullptr)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        ShapesOverlap(at(hi), b.shape, skin, contact);
        return hi;
    }
    return -1.0f;
}

void MoveBody(PhysicsState& s, StepBody& body, Vec3 delta) {
    Transform* t = body.body->GetTransform();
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
        for (CandidatePair& pair : s_.pairs) {
            if (pair.trigger) {
                const Entry& a = s_.entries[static_cast<std::size_t>(pair.a)];
                const Entry& b = s_.entries[static_cast<std::size_t>(pair.b)];
                pair.hit = SweepFirstHit(a, b, Physics::kContactOffset, &pair.contact) >= 0.0f;
                pair.relativeVelocity = EntryVelocity(a, dt_) - EntryVelocity(b, dt_);
            }
        }
        for (StepBody& body : s_.stepBodies) {
            if (!body.pairs.empty()) {
                Resolve(body);
            }
        }
        CollectContacts();
        Finish();
    }

private:
    void IntegrateBodies() {
        // The bodies' lists go back to the spares, so a warm step allocates none.
        for (StepBody& sb : s_.stepBodies) {
            sb.entries.clear();
            sb.pairs.clear();
            s_.spareLists.push_back(std::move(sb.entries));
            s_.spareLists.push_back(std::move(sb.pairs));
        }
        s_.stepBodies.clear();
        const Vec3 g = s_.gravity;
        const std::uint64_t step = ++lastStep_;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s_.bodies.size(); ++i) {
            Rigidbody* live = s_.bodies[i].Get();
            if (!live) {
                continue;
            }
            Rigidbody& b = *live;
            // A kinematic body leaves the list once its forces are dropped, and an inactive one until
            // it is enabled again (which tracks it; it keeps its forces till then): the tower's
            // blocks and the pooled pieces cost the steps nothing.
            const bool leaves = b.kinematic_ || !b.IsActiveAndEnabled();
            if (leaves) {
                b.tracked_ = false;
            } else {
                if (kept != i) {
                    s_.bodies[kept] = s_.bodies[i];
                }
                ++kept;
            }
            if (!b.IsActiveAndEnabled()) {
                continue;
            }
            if (b.kinematic_) {
                // Moved by its transform only; its colliders' own sweeps see where it went.
                b.force_ = b.acceleration_ = b.torque_ = b.angularAcceleration_ = Vec3::Zero();
                continue;
            }
            Transform* t = b.GetTransform();
            Vec3 position = t->Position();
            if (b.hasPrevious_ && position != b.previousPosition_) {
                b.WakeUp();
            }
            if (!b.hasPrevious_) {
                b.previousPosition_ = position;
                b.hasPrevious_ = true;
            }
            if (!b.sleeping_) {
                Vec3 a = b.force_ / b.mass_ + b.acceleration_;
                if (b.useGravity_) {
                    a += g;
                }
                b.velocity_ += a * dt_;
                b.velocity_ *= std::max(0.0f, 1.0f - b.drag_ * dt_);
                b.angularVelocity_ += (b.torque_ / b.mass_ + b.angularAcceleration_) * dt_;
                b.angularVelocity_ *= std::max(0.0f, 1.0f - b.angularDrag_ * dt_);
                ApplyConstraints(b);
                // Turned first: its rotation is read while its placement is still kept (moving it
                // changes no rotation), so a spinning piece computes its placement once per step.
                const float spin = b.angularVelocity_.Magnitude();
                if (spin > 0.0f) {
                    constexpr float kDegrees = 57.2957795f;
                    t->SetRotation(Quat::AngleAxis(spin * dt_ * kDegrees, b.angularVelocity_ / spin) *
                                   t->Rotation());
                }
                if (b.velocity_ != Vec3::Zero()) {
                    position += b.velocity_ * dt_;
                    t->SetPosition(position);
                }
            }
            b.force_ = b.acceleration_ = b.torque_ = b.angularAcceleration_ = Vec3::Zero();
            b.stepIndex_ = static_cast<int>(s_.stepBodies.size());
            b.step_ = step;
            StepBody& sb = s_.stepBodies.emplace_back();
            if (s_.spareLists.size() >= 2) {
                sb.pairs = std::move(s_.spareLists.back());
                s_.spareLists.pop_back();
                sb.entries = std::move(s_.spareLists.back());
                s_.spareLists.pop_back();
            }
            sb.body = &b;
            sb.displacement = position - b.previousPosition_;
        }
        s_.bodies.resize(kept);
    }

    static void ApplyConstraints(Rigidbody& b) {
        using C = RigidbodyConstraints;
        const C c = b.constraints_;
        if (HasConstraint(c, C::FreezePositionX))
            b.velocity_.x = 0.0f;
        if (HasConstraint(c, C::FreezePositionY))
            b.velocity_.y = 0.0f;
        if (HasConstraint(c, C::FreezePositionZ))
            b.velocity_.z = 0.0f;
        if (HasConstraint(c, C::FreezeRotationX))
            b.angularVelocity_.x = 0.0f;
        if (HasConstraint(c, C::FreezeRotationY))
            b.angularVelocity_.y = 0.0f;
        if (HasConstraint(c, C::FreezeRotationZ))
            b.angularVelocity_.z = 0.0f;
    }

    void CollectEntries() {
        s_.queriers.clear();
        s_.querierBoxes.clear();
        s_.querierLayers.clear();
        s_.waiting.clear();
        s_.waitingLayers.clear();
        bool waitingChanged = !s_.waitingBuilt;
        std::size_t kept = 0;
        s_.entries.resize(s_.colliders.size(), Entry{});
        for (std::size_t i = 0; i < s_.colliders.size(); ++i) {
            Collider* c = s_.colliders[i].Get();
            if (!c || !c->registered_) {
                if (c) {
                    c->listed_ = false;
                }
                waitingChanged = true;
                continue;
            }
            if (kept != i) {
                s_.colliders[kept] = s_.colliders[i];
                s_.entries[kept] = s_.entries[i];
            }
            Entry& e = s_.entries[kept];
            const int index = static_cast<int>(kept);
            ++kept;
            const Collider::Placed& placed = c->PlacedShape();
            const bool same = e.collider == c;
            const bool wasWaiting = same && !e.queries && !e.empty;
            const int wasLayer = e.layer;
            if (!same || e.version != placed.version) {
                e.collider = c;
                e.shape = placed.shape;
                e.version = placed.version;
            }
            // A shape placed at no number (game code moved it there) touches nothing.
            e.empty = e.shape.Empty() || !Finite(e.shape.center);
            // The body and whether it is kinematic are kept until bodies change; a still block is
            // then not read at all.
            if (!same || e.bodyGeneration != Physics::BodyGeneration()) {
                e.body = c->AttachedRigidbody();
                e.kinematic = e.body && e.body->kinematic_;
                e.bodyGeneration = Physics::BodyGeneration();
            }
            e.dynamic = e.body && !e.kinematic && e.body->step_ == lastStep_;
            e.bodyIndex = e.dynamic ? e.body->stepIndex_ : -1;
            if (!same || !c->hasPrevious_ || !Finite(e.previousCenter)) {
                // New to physics: it starts where it was before its body moved in this step.
                e.previousCenter = e.shape.center;
                if (e.dynamic) {
                    e.previousCenter -= s_.stepBodies[static_cast<std::size_t>(e.bodyIndex)].displacement;
                }
                c->hasPrevious_ = true;
            }
            e.displacement = e.shape.center - e.previousCenter;
            Bounds swept = placed.box;
            if (e.displacement != Vec3::Zero()) {
                Bounds before = swept;
                before.center -= e.displacement;
                swept.Encapsulate(before);
            }
            swept.Expand(2.0f * Physics::kContactOffset);
            e.trigger = c->isTrigger_;
            e.queries = !e.empty && (e.dynamic || e.trigger);
            e.layer = c->GetObject()->Layer();
            const Handle h = s_.colliders[static_cast<std::size_t>(index)].GetHandle();
            e.party = {h.index, h.generation, c->epoch_};
            const bool waiting = !e.queries && !e.empty;
            if (waiting != wasWaiting || (waiting && (!(swept == e.swept) || e.layer != wasLayer))) {
                waitingChanged = true;
            }
            e.swept = swept;
            if (e.dynamic) {
                s_.stepBodies[static_cast<std::size_t>(e.bodyIndex)].entries.push_back(index);
            }
            if (e.queries) {
                s_.queriers.push_back(index);
                s_.querierBoxes.push_back(e.swept);
                s_.querierLayers.push_back(e.layer);
            } else if (waiting) {
                s_.waiting.push_back(index);
                s_.waitingLayers.push_back(e.layer);
            }
        }
        s_.colliders.resize(kept);
        s_.entries.resize(kept);
        if (waitingChanged) {
            s_.waitingBoxes.clear();
            for (const int w : s_.waiting) {
                s_.waitingBoxes.push_back(s_.entries[static_cast<std::size_t>(w)].swept);
            }
            s_.waitingLists.Build(s_.waitingBoxes, s_.waitingLayers);
            s_.waitingBuilt = true;
        }
    }

    void FindPairs() {
        s_.pairs.clear();
        if (s_.queriers.empty()) {
            return;
        }
        s_.querierLists.Build(s_.querierBoxes, s_.querierLayers);
        for (int qi = 0; qi < static_cast<int>(s_.queriers.size()); ++qi) {
            const int q = s_.queriers[static_cast<std::size_t>(qi)];
            const Bounds& box = s_.querierBoxes[static_cast<std::size_t>(qi)];
            const std::uint32_t layers =
                ~s_.ignore[static_cast<std::size_t>(s_.querierLayers[static_cast<std::size_t>(qi)])];
            s_.waitingLists.Near(box, layers,
                                 [&](int w) { Consider(q, s_.waiting[static_cast<std::size_t>(w)]); });
            // A pair of two querying entries is taken once, from the lower one.
            s_.querierLists.Near(box, layers, [&](int other) {
                if (other > qi) {
                    Consider(q, s_.queriers[static_cast<std::size_t>(other)]);
                }
            });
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
        const Entry& a = s_.entries[static_cast<std::size_t>(q)];
        const Entry& b = s_.entries[static_cast<std::size_t>(o)];
        if (!LayersCollide(s_, a.layer, b.layer) || (a.body && a.body == b.body) ||
            !a.swept.Intersects(b.swept)) {
            return;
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
            const float t = SweepFirstHit(*mine, *other, 0.0f, nullptr);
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
                if (!ShapesOverlap(mine->shape, other->shape, 0.0f, &pen) || pen.depth <= 0.0f) {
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
        for (CandidatePair& pair : s_.pairs) {
            const Entry& a = s_.entries[static_cast<std::size_t>(pair.a)];
            const Entry& b = s_.entries[static_cast<std::size_t>(pair.b)];
            if (!pair.trigger && !pair.hit) {
                pair.hit = ShapesOverlap(a.shape, b.shape, Physics::kContactOffset, &pair.contact);
                pair.relativeVelocity = EntryVelocity(a, dt_) - EntryVelocity(b, dt_);
            }
            if (!pair.hit) {
                continue;
            }
            ContactRecord r;
            const bool swap = b.party < a.party;
            r.key = swap ? PairKey{b.party, a.party} : PairKey{a.party, b.party};
            r.a = swap ? b.collider : a.collider;
            r.b = swap ? a.collider : b.collider;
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
        for (Entry& e : s_.entries) {
            e.previousCenter = e.shape.center;
        }
        for (StepBody& body : s_.stepBodies) {
            Rigidbody& b = *body.body;
            b.previousPosition_ = b.GetTransform()->Position();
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
    if (!collider.listed_) {
        collider.listed_ = true;
        State().colliders.emplace_back(&collider);
    }
}

void Physics::Register(Rigidbody& body) {
    BodiesChanged();
    Track(body);
}

void Physics::Track(Rigidbody& body) {
    if (!body.tracked_) {
        body.tracked_ = true;
        State().bodies.emplace_back(&body);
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
