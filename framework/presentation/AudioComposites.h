#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "framework/presentation/AudioCompositeBase.h"

namespace GameFramework {

// One sound at a time: a new play stops the current sound and starts when that one has ended.
// Spent after Stop.
class AudioSingle final : public AudioCompositeBase {
public:
    using AudioCompositeBase::AudioCompositeBase;

    std::optional<AudioIds> Play(const AudioIds& audioIds) override;
    std::optional<AudioIds> Play(engine::SceneObject* target, const AudioIds& audioIds) override;
    void Stop(std::int32_t voiceType) override;
    void Pause(bool pause) override;
    void Destroy() override;

private:
    void OnAudioStart(std::int32_t actionId);
    void OnAudioEnd(std::int32_t actionId);

    std::shared_ptr<AudioActionBase> s_CurAudio;
    std::shared_ptr<AudioActionBase> s_NextAudio;
};

// Sounds one after another in the order given; loop rows play once. Spent after Stop.
class AudioSequence final : public AudioCompositeBase {
public:
    AudioSequence(engine::SceneObject* parent, std::int32_t nodeId, std::string_view name);

    std::optional<AudioIds> Play(const AudioIds& audioIds) override;
    std::optional<AudioIds> Play(engine::SceneObject* target, const AudioIds& audioIds) override;
    void Stop(std::int32_t voiceType) override;
    void Pause(bool pause) override;
    void Destroy() override;

    // Actions waiting or playing; 0 once destroyed.
    std::size_t QueueLength() const { return s_AudioQueue ? s_AudioQueue->size() : 0; }

private:
    void PlayOneAudio(std::int32_t audioId);
    void OnAudioStart(std::int32_t actionId);
    void OnAudioEnd(std::int32_t actionId);

    std::optional<std::deque<std::shared_ptr<AudioActionBase>>> s_AudioQueue;
    bool s_IsStopping = false;
};

// Sounds all at once; survives Stop.
class AudioParallel final : public AudioCompositeBase {
public:
    AudioParallel(engine::SceneObject* parent, std::int32_t nodeId, std::string_view name);

    void StopByGUID(std::int32_t actionId) override;
    std::optional<AudioIds> Play(const AudioIds& audioIds) override;
    std::optional<AudioIds> Play(engine::SceneObject* target, const AudioIds& audioIds) override;
    void Stop(std::int32_t voiceType) override;
    void Pause(bool pause) override;
    void Destroy() override;

    // Actions started and not yet ended.
    std::size_t StartedCount() const { return s_AudioActions ? s_AudioActions->size() : 0; }
    // Actions made and not yet ended, started or not.
    std::size_t LiveCount() const { return live_.size(); }

private:
    std::int32_t PlayOneAudio(std::int32_t audioId);
    void OnAudioStart(std::int32_t actionId);
    void OnAudioEnd(std::int32_t actionId);

    std::optional<std::map<std::int32_t, std::shared_ptr<AudioActionBase>>> s_AudioActions;
    // Every action the node made that has not ended, so a stop reaches one still loading.
    std::map<std::int32_t, std::shared_ptr<AudioActionBase>> live_;
};

}  // namespace GameFramework
