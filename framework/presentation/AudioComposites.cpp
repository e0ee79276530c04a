/*
 * Each node kind builds its actions with NewAudio and binds its own start and end callbacks, which
 * broadcast the action id. The end callback drives what follows: the single node starts its
 * waiting action, the sequence plays the new front of its queue, and the parallel node just
 * forgets the action. Stops and broadcasts can run listeners that release the node, so methods
 * that use members afterwards first take a shared_ptr to it.
 */
#include "framework/presentation/AudioComposites.h"

#include <vector>

#include "framework/core/MsgDispatcher.h"

namespace GameFramework {

namespace {

void Announce(std::string_view message, std::int32_t actionId) {
    MsgDispatcher::SendMessage(message, MsgArgs{actionId});
}

}  // namespace

// --- single ---

std::optional<AudioIds> AudioSingle::Play(const AudioIds& audioIds) {
    // Only the first id counts, so {1000, 1001} asks for 1000; an empty list asks for id 0.
    const std::int32_t audioId = audioIds.empty() ? 0 : audioIds.front();
    auto action = NewAudio(getAudioType(audioId), audioId, Bind(&AudioSingle::OnAudioStart),
                           Bind(&AudioSingle::OnAudioEnd));
    if (!action) {
        return std::nullopt;
    }
    auto keep = shared_from_this();
    // At most one action waits. If B is requested while A plays and A fades out, a request for C
    // disposes B, and C follows A.
    if (s_CurAudio) {
        if (s_NextAudio) {
            s_NextAudio->Dispose();
        }
        // Set before the stop, because an end raised inside Stop picks up s_NextAudio as the
        // follower.
        s_NextAudio = action;
        auto current = s_CurAudio;
        current->Stop();
        // A fade already stopping is dropped by the second stop without an end: go on all the same.
        if (current->IsDisposed() && s_CurAudio == current) {
            // Reached only while the stopped action is still current. Had its end already run,
            // s_CurAudio would be null or the follower, and the end would be announced twice.
            OnAudioEnd(current->GetAudioGuid());
        }
        return std::nullopt;
    }
    // Stored before playing, so a callback raised inside Play finds it in place.
    s_CurAudio = action;
    action->Play();
    return std::nullopt;
}

std::optional<AudioIds> AudioSingle::Play(engine::SceneObject* /*target*/, const AudioIds& /*audioIds*/) {
    return std::nullopt;
}

void AudioSingle::Stop(std::int32_t /*voiceType*/) {
    auto keep = shared_from_this();
    // The waiting action goes first; otherwise the end of the current one would start it in the
    // middle of the stop.
    if (s_NextAudio) {
        s_NextAudio->Dispose();
        s_NextAudio = nullptr;
    }
    if (auto current = s_CurAudio) {
        current->Stop();
    }
    Destroy();
}

void AudioSingle::Pause(bool pause) {
    if (s_CurAudio && s_CurAudio->GetAudioSource() != nullptr) {
        s_CurAudio->Pause(pause);
    }
}

void AudioSingle::Destroy() {
    s_CurAudio = nullptr;
    AudioCompositeBase::Destroy();
}

void AudioSingle::OnAudioStart(std::int32_t actionId) {
    Announce("AudioPlayStart", actionId);
}

void AudioSingle::OnAudioEnd(std::int32_t actionId) {
    auto keep = shared_from_this();
    // Cleared before the announcement, so a listener that calls Play from it does not try to stop
    // an action that has ended.
    s_CurAudio = nullptr;
    Announce("AudioPlayEnd", actionId);
    // Tested after the announcement: a listener may have destroyed the node, and then the waiting
    // action must not start.
    if (s_NextAudio && OwnObject() != nullptr) {
        s_CurAudio = std::move(s_NextAudio);
        s_NextAudio = nullptr;
        s_CurAudio->Play();
    }
}

// --- sequence ---

AudioSequence::AudioSequence(engine::SceneObject* parent, std::int32_t nodeId, std::string_view name)
    : AudioCompositeBase(parent, nodeId, name) {
    // An engaged queue marks a usable node. Destroy resets it, after which PlayOneAudio adds
    // nothing, even for ids left over in a running Play loop.
    s_AudioQueue.emplace();
}

std::optional<AudioIds> AudioSequence::Play(const AudioIds& audioIds) {
    auto keep = shared_from_this();
    for (const std::int32_t audioId : audioIds) {
        PlayOneAudio(audioId);
    }
    return std::nullopt;
}

std::optional<AudioIds> AudioSequence::Play(engine::SceneObject* /*target*/, const AudioIds& /*audioIds*/) {
    return std::nullopt;
}

void AudioSequence::PlayOneAudio(std::int32_t audioId) {
    if (!s_AudioQueue) {
        return;
    }
    AudioActionType type = getAudioType(audioId);
    // The queue moves on only when its front action ends, so a Loop row is made as a Once action.
    if (type == AudioActionType::Loop) {
        type = AudioActionType::Once;
    }
    auto action =
        NewAudio(type, audioId, Bind(&AudioSequence::OnAudioStart), Bind(&AudioSequence::OnAudioEnd));
    if (!action) {
        return;
    }
    // Only an action that finds the queue empty starts here. For {1000, 1001}, 1000 plays at once
    // and 1001 waits for OnAudioEnd.
    const bool first = s_AudioQueue->empty();
    // Queued before it plays: a listener of its start may stop the node.
    s_AudioQueue->push_back(action);
    if (first) {
        action->Play();
    }
}

void AudioSequence::Stop(std::int32_t /*voiceType*/) {
    auto keep = shared_from_this();
    if (s_AudioQueue) {
        // Keeps OnAudioEnd from popping or starting anything while the actions are stopped one by
        // one.
        s_IsStopping = true;
        // Moved to a local so that callbacks cannot change the container being walked.
        std::deque<std::shared_ptr<AudioActionBase>> queue = std::move(*s_AudioQueue);
        s_AudioQueue->clear();
        for (const auto& action : queue) {
            if (action->GetAudioSource() != nullptr) {
                action->Stop();
            } else {
                // Never started, or still loading: it must not start later.
                action->Dispose();
            }
        }
    }
    Destroy();
}

void AudioSequence::Pause(bool pause) {
    if (!s_AudioQueue) {
        return;
    }
    for (const auto& action : *s_AudioQueue) {
        if (action->GetAudioSource() != nullptr) {
            action->Pause(pause);
        }
    }
}

void AudioSequence::Destroy() {
    s_IsStopping = false;
    s_AudioQueue.reset();
    AudioCompositeBase::Destroy();
}

void AudioSequence::OnAudioStart(std::int32_t actionId) {
    Announce("AudioPlayStart", actionId);
}

void AudioSequence::OnAudioEnd(std::int32_t actionId) {
    auto keep = shared_from_this();
    // The front is the action that is playing; an end with another id removes nothing.
    if (!s_IsStopping && s_AudioQueue && !s_AudioQueue->empty() &&
        s_AudioQueue->front()->GetAudioGuid() == actionId) {
        s_AudioQueue->pop_front();
    }
    Announce("AudioPlayEnd", actionId);
    // Checked again, since a listener of the announcement may have stopped or destroyed the node.
    if (!s_IsStopping && s_AudioQueue && !s_AudioQueue->empty()) {
        auto next = s_AudioQueue->front();
        next->Play();
    }
}

// --- parallel ---

AudioParallel::AudioParallel(engine::SceneObject* parent, std::int32_t nodeId, std::string_view name)
    : AudioCompositeBase(parent, nodeId, name) {
    s_AudioActions.emplace();
}

std::optional<AudioIds> AudioParallel::Play(const AudioIds& audioIds) {
    if (audioIds.empty()) {
        return std::nullopt;
    }
    auto keep = shared_from_this();
    // Result positions match the input, with 0 where no action could be made: if only the second
    // of three ids fails, the middle entry is 0.
    AudioIds actionIds;
    actionIds.reserve(audioIds.size());
    for (const std::int32_t audioId : audioIds) {
        actionIds.push_back(PlayOneAudio(audioId));
    }
    return actionIds;
}

std::optional<AudioIds> AudioParallel::Play(engine::SceneObject* target, const AudioIds& audioIds) {
    if (target == nullptr) {
        return std::nullopt;
    }
    // The target stays in force, so later plays without a target use it too.
    s_AudioRoot = target;
    return Play(audioIds);
}

std::int32_t AudioParallel::PlayOneAudio(std::int32_t audioId) {
    auto action = NewAudio(getAudioType(audioId), audioId, Bind(&AudioParallel::OnAudioStart),
                           Bind(&AudioParallel::OnAudioEnd));
    if (!action) {
        return 0;
    }
    const std::int32_t actionId = action->GetAudioGuid();
    // Registered before playing, because OnAudioStart looks the action up here.
    live_[actionId] = action;
    action->Play();
    return actionId;
}

void AudioParallel::OnAudioStart(std::int32_t actionId) {
    const auto it = live_.find(actionId);
    if (s_AudioActions && it != live_.end()) {
        (*s_AudioActions)[actionId] = it->second;
    }
    Announce("AudioPlayStart", actionId);
}

void AudioParallel::OnAudioEnd(std::int32_t actionId) {
    auto keep = shared_from_this();
    if (s_AudioActions) {
        s_AudioActions->erase(actionId);
    }
    live_.erase(actionId);
    Announce("AudioPlayEnd", actionId);
}

void AudioParallel::Stop(std::int32_t voiceType) {
    auto keep = shared_from_this();
    // Stopping can erase entries from live_ through OnAudioEnd, so the loop walks a copy of the
    // ids and looks each one up again.
    std::vector<std::int32_t> ids;
    ids.reserve(live_.size());
    for (const auto& [id, action] : live_) {
        ids.push_back(id);
    }
    for (const std::int32_t id : ids) {
        const auto it = live_.find(id);
        if (it == live_.end()) {
            continue;
        }
        auto action = it->second;
        if (voiceType != 0 && static_cast<std::int32_t>(action->S_VoiceType()) != voiceType) {
            continue;
        }
        // Removed ahead of the stop, so an action that is fading out is no longer counted as
        // started or paused; it stays in live_ until its end.
        if (s_AudioActions) {
            s_AudioActions->erase(id);
        }
        action->Stop();
        // A fade stopped a second time goes without an end.
        if (action->IsDisposed()) {
            live_.erase(id);
        }
    }
}

void AudioParallel::StopByGUID(std::int32_t actionId) {
    auto keep = shared_from_this();
    const auto it = live_.find(actionId);
    if (it == live_.end()) {
        return;
    }
    auto action = it->second;
    // Unlike Stop, this leaves a fading action among the started ones until it ends, so Pause
    // still reaches it.
    action->Stop();
    if (action->IsDisposed()) {
        live_.erase(actionId);
        if (s_AudioActions) {
            s_AudioActions->erase(actionId);
        }
    }
}

void AudioParallel::Pause(bool pause) {
    if (!s_AudioActions) {
        return;
    }
    for (const auto& [id, action] : *s_AudioActions) {
        if (action->GetAudioSource() != nullptr) {
            action->Pause(pause);
        }
    }
}

void AudioParallel::Destroy() {
    s_AudioActions.reset();
    // Emptied before disposing, so a callback cannot alter the map during the walk.
    auto live = std::move(live_);
    live_.clear();
    for (const auto& [id, action] : live) {
        action->Dispose();
    }
    AudioCompositeBase::Destroy();
}

}  // namespace GameFramework
