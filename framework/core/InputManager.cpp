#include "framework/core/InputManager.h"

#include <algorithm>
#include <utility>

#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"

namespace GameFramework {
namespace {

engine::Ref<InputManager>& InstanceRef() {
    static engine::Ref<InputManager> instance;
    return instance;
}

}  // namespace

TOWER_REGISTER_RESET(InputManager, [] { InstanceRef() = nullptr; })

InputManager* InputManager::Instance() {
    engine::Ref<InputManager>& instance = InstanceRef();
    if (InputManager* live = instance.Get()) {
        return live;
    }
    InputManager* manager = engine::FindOrAddPersistent<InputManager>("InputManager");
    instance = manager;
    return manager;
}

template <class Handler>
void InputManager::Add(std::vector<Handler> InputManager::*set, Handler listener) {
    if (listener) {
        (Instance()->*set).push_back(std::move(listener));
    }
}

template <class Handler>
void InputManager::Remove(std::vector<Handler> InputManager::*set, const Handler& listener) {
    std::vector<Handler>& listeners = Instance()->*set;
    const auto last = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (last != listeners.rend()) {
        listeners.erase(std::next(last).base());
    }
}

void InputManager::AddTouchBeginListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchBegin, std::move(listener));
}
void InputManager::RemoveTouchBeginListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchBegin, listener);
}
void InputManager::AddTouchMoveListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchMove, std::move(listener));
}
void InputManager::RemoveTouchMoveListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchMove, listener);
}
void InputManager::AddTouchHoldListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchHold, std::move(listener));
}
void InputManager::RemoveTouchHoldListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchHold, listener);
}
void InputManager::AddTouchEndListener(OnTouchHandle listener) {
    Add(&InputManager::onTouchEnd, std::move(listener));
}
void InputManager::RemoveTouchEndListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onTouchEnd, listener);
}
void InputManager::AddClickListener(OnTouchHandle listener) {
    Add(&InputManager::onClick, std::move(listener));
}
void InputManager::RemoveClickListener(const OnTouchHandle& listener) {
    Remove(&InputManager::onClick, listener);
}
void InputManager::AddTouchDebugListener(OnTouchDebugHandle listener) {
    Add(&InputManager::onTouchDebug, std::move(listener));
}
void InputManager::RemoveTouchDebugListener(const OnTouchDebugHandle& listener) {
    Remove(&InputManager::onTouchDebug, listener);
}
void InputManager::AddMulTouchBeginListener(OnMulTouchHandle listener) {
    Add(&InputManager::onMulTouchBegin, std::move(listener));
}
void InputManager::RemoveMulTouchBeginListener(const OnMulTouchHandle& listener) {
    Remove(&InputManager::onMulTouchBegin, listener);
}
void InputManager::AddMulTouchMoveListener(OnMulTouchHandle listener) {
    Add(&InputManager::onMulTouchMove, std::move(listener));
}
void InputManager::RemoveMulTouchMoveListener(const OnMulTouchHandle& listener) {
    Remove(&InputManager::onMulTouchMove, listener);
}
void InputManager::AddMulTouchHoldListener(OnMulTouchHandle listener) {
    Add(&InputManager::onMulTouchHold, std::move(listener));
}
void InputManager::RemoveMulTouchHoldListener(const OnMulTouchHandle& listener) {
    Remove(&InputManager::onMulTouchHold, listener);
}
void InputManager::AddMulTouchEndListener(OnMulTouchEndHandle listener) {
    Add(&InputManager::onMulTouchEnd, std::move(listener));
}
void InputManager::RemoveMulTouchEndListener(const OnMulTouchEndHandle& listener) {
    Remove(&InputManager::onMulTouchEnd, listener);
}
void InputManager::AddScaleListener(OnScaleHandle listener) {
    Add(&InputManager::onScale, std::move(listener));
}
void InputManager::RemoveScaleListener(const OnScaleHandle& listener) {
    Remove(&InputManager::onScale, listener);
}
void InputManager::AddKeyDownListener(OnKeyHandle listener) {
    Add(&InputManager::onKeyDown, std::move(listener));
}
void InputManager::RemoveKeyDownListener(const OnKeyHandle& listener) {
    Remove(&InputManager::onKeyDown, listener);
}
void InputManager::AddKeyUpListener(OnKeyHandle listener) {
    Add(&InputManager::onKeyUp, std::move(listener));
}
void InputManager::RemoveKeyUpListener(const OnKeyHandle& listener) {
    Remove(&InputManager::onKeyUp, listener);
}
void InputManager::AddKeyHoldListener(OnKeyHoldHandle listener) {
    Add(&InputManager::onKeyHold, std::move(listener));
}
void InputManager::RemoveKeyHoldListener(const OnKeyHoldHandle& listener) {
    Remove(&InputManager::onKeyHold, listener);
}

std::int32_t InputManager::MulTouchLen() {
    return Instance()->activeTouches;
}

float InputManager::MouseX() {
    return Instance()->touchX;
}

float InputManager::MouseY() {
    return Instance()->touchY;
}

void InputManager::Shutdown() {
    InputManager* self = Instance();
    self->onTouchBegin.clear();
    self->onTouchHold.clear();
    self->onTouchMove.clear();
    self->onTouchEnd.clear();
    self->onClick.clear();
    self->onTouchDebug.clear();
    self->onMulTouchBegin.clear();
    self->onMulTouchHold.clear();
    self->onMulTouchMove.clear();
    self->onMulTouchEnd.clear();
    self->onScale.clear();
    self->onKeyUp.clear();
    self->onKeyHold.clear();
    self->onKeyDown.clear();
}

std::size_t InputManager::ListenerCount() const {
    return onTouchBegin.size() + onTouchHold.size() + onTouchMove.size() + onTouchEnd.size() +
           onClick.size() + onTouchDebug.size() + onMulTouchBegin.size() + onMulTouchHold.size() +
           onMulTouchMove.size() + onMulTouchEnd.size() + onScale.size() + onKeyUp.size() + onKeyHold.size() +
           onKeyDown.size();
}

}  // namespace GameFramework
