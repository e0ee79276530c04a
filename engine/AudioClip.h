#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace engine {

// A sound: the stand-in engine plays no audio, so a clip is its name and its length.
class AudioClip final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;

    AudioClip(std::string name, float lengthSeconds)
        : Asset(kKind, std::move(name)), length_(lengthSeconds) {}

    float Length() const { return length_; }

    // {"length": seconds, 0 or more}.
    nlohmann::json ContentToJson() const override { return {{"length", length_}}; }
    static std::shared_ptr<AudioClip> FromJson(std::string name, const nlohmann::json& content,
                                               std::string* error = nullptr);

private:
    float length_;
};

}  // namespace engine
