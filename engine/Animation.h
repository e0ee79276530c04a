#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// The older clip player: a list of named clips, one of them the default. It plays a clip for the
// clip's length on scaled time (advanced after the Update pass) and then stops, or wraps when the
// clip loops. With playAutomatically it plays the default clip whenever it becomes enabled.
class Animation final : public Component {
public:
    struct Clip {
        std::string name;
        float length = 1.0f;
        bool loop = false;
    };

    const std::vector<Clip>& Clips() const { return clips_; }
    // A clip of a taken name replaces it; a length that is negative or not finite is refused with
    // an error line.
    void AddClip(Clip clip);
    // The default clip's name; the first clip when unset.
    const std::string& DefaultClip() const;
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

    // Plays the default clip from its start; false when there is none.
    bool Play();
    // An unknown clip is a warning line and answers false.
    bool Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clip) const { return playing_ && current_ == clip; }
    // Seconds into the clip playing now.
    float Time() const { return time_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Advance(float seconds);

    std::vector<Clip> clips_;
    std::string default_;
    bool playAutomatically_ = true;
    bool playing_ = false;
    std::string current_;
    float length_ = 0.0f;
    bool loop_ = false;
    float time_ = 0.0f;
    bool listed_ = false;
};

}  // namespace engine
