/*
 * Moves a time cursor over named clips once per frame. Play copies the clip's length and loop flag
 * into the component and puts it on a shared list; the system's Advance, registered with the frame
 * loop below, first prunes that list and then steps the enabled components left on it. Stopping
 * just resets the component, and its list entry goes at the next pass. The type registration at
 * the end reads and writes the clips and settings as JSON.
 */
#include "engine/Animation.h"

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

class AnimationSystem {
public:
    static std::vector<Ref<Animation>>& Playing() {
        static std::vector<Ref<Animation>> playing;
        return playing;
    }

    static void Advance() {
        std::vector<Ref<Animation>>& playing = Playing();
        // Pruning clears listed_, so that a later Play can list the component again. One that is
        // stopped and played again before this pass keeps its single entry, because List sees the
        // flag still set.
        std::erase_if(playing, [](const Ref<Animation>& r) {
            Animation* a = r.Get();
            if (a && !a->playing_) {
                a->listed_ = false;
            }
            return !a || !a->playing_;
        });
        const float dt = Time::DeltaTime();
        for (const Ref<Animation>& r : playing) {
            if (r->IsActiveAndEnabled()) {
                r->Advance(dt);
            }
        }
    }

    static void List(Animation& a) {
        if (!a.listed_) {
            a.listed_ = true;
            Playing().emplace_back(&a);
        }
    }
};

void Animation::AddClip(Clip clip) {
    if (!std::isfinite(clip.length) || clip.length < 0.0f) {
        Log::Error("Animation: clip '" + clip.name + "' of '" + Name() +
                   "' needs a finite length, 0 or more");
        return;
    }
    for (Clip& c : clips_) {
        if (c.name == clip.name) {
            // Replaced in place, so the order stays, and with it which clip is first and serves as
            // the default. A clip now playing runs on with the length and loop flag that Play
            // copied.
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

const std::string& Animation::DefaultClip() const {
    // Static because the result is a reference that must outlive the call.
    static const std::string kNone;
    if (!default_.empty()) {
        return default_;
    }
    return clips_.empty() ? kNone : clips_.front().name;
}

bool Animation::Play() {
    const std::string& name = DefaultClip();
    return !name.empty() && Play(name);
}

bool Animation::Play(std::string_view clip) {
    for (const Clip& c : clips_) {
        if (c.name == clip) {
            current_ = c.name;
            length_ = c.length;
            loop_ = c.loop;
            time_ = 0.0f;
            // A clip of no length is over as soon as it starts.
            playing_ = length_ > 0.0f;
            if (playing_) {
                AnimationSystem::List(*this);
            }
            // True even for a clip of length 0, although IsPlaying then answers false.
            return true;
        }
    }
    Log::Warning("Animation: '" + Name() + "' has no clip '" + std::string(clip) + "'");
    return false;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void Animation::Advance(float seconds) {
    time_ += seconds;
    // The tolerance ends the clip in this frame when rounding leaves the time just short of the
    // length.
    if (time_ + static_cast<float>(kTimeEpsilon) < length_) {
        return;
    }
    if (loop_) {
        // Keeps the overshoot: 1.25 seconds into a 1 second clip becomes 0.25. The divisor is
        // above 0, since Play marks no clip of length 0 as playing.
        time_ = std::fmod(time_, length_);
    } else {
        Stop();
    }
}

void Animation::OnEnable() {
    if (playAutomatically_) {
        Play();
    }
}

void Animation::OnDisable() {
    Stop();
}

namespace {

// Registers the system during static initialisation; the constant merely gives the call a place to
// run.
[[maybe_unused]] const bool kAnimationSystem =
    (Loop::AddSystem(
         FrameStep::Update, "Animations", [] { AnimationSystem::Advance(); }, 10),
     true);

}  // namespace

TOWER_REGISTER_TYPE(engine::Animation, type) {
    type.Base<Component>()
        .Field(
            "clips", typeid(std::vector<Animation::Clip>),
            [](const Animation& a) {
                nlohmann::json out = nlohmann::json::array();
                for (const Animation::Clip& c : a.Clips()) {
                    out.push_back({{"name", c.name}, {"length", c.length}, {"loop", c.loop}});
                }
                return out;
            },
            [](Animation& a, const nlohmann::json& v) {
                if (!v.is_array()) {
                    return false;
                }
                for (const nlohmann::json& c : v) {
                    // Types are checked before reading because value() throws on a mismatch; a
                    // missing length counts as 1 and a missing loop as false.
                    if (!c.is_object() || !c.contains("name") || !c["name"].is_string() ||
                        !c.value("length", nlohmann::json(1.0)).is_number() ||
                        !c.value("loop", nlohmann::json(false)).is_boolean()) {
                        return false;
                    }
                    const float length = c.value("length", 1.0f);
                    // AddClip refuses these too, but with just a log line, while the field has to
                    // answer false.
                    if (!std::isfinite(length) || length < 0.0f) {
                        return false;
                    }
                    a.AddClip({c["name"].get<std::string>(), length, c.value("loop", false)});
                }
                return true;
            })
        .Field(
            "clip", typeid(std::string), [](const Animation& a) { return nlohmann::json(a.DefaultClip()); },
            [](Animation& a, const nlohmann::json& v) {
                if (!v.is_string()) {
                    return false;
                }
                a.SetDefaultClip(v.get<std::string>());
                return true;
            })
        .Field(
            "playAutomatically", typeid(bool),
            [](const Animation& a) { return nlohmann::json(a.PlayAutomatically()); },
            [](Animation& a, const nlohmann::json& v) {
                if (!v.is_boolean()) {
                    return false;
                }
                a.SetPlayAutomatically(v.get<bool>());
                return true;
            });
}

TOWER_REGISTER_RESET(
    EngineAnimations, [] { AnimationSystem::Playing().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
