#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/PlatformMessages.h"
#include "engine/SceneObject.h"
#include "framework/core/SDKOpenFunction.h"
#include "platform/Phone.h"

namespace QRXSDK {

using GameFramework::SDKOpenFunction;

// The root of the SDK bridge: one component on the scene object "QRXSDKManager", which survives
// scene loads. The bridge's managers are components on the same object, so a platform answer sent
// to the object by method name reaches the manager that declares it. It caches the platform
// feature states and receives the platform's start-game request. Main thread only.
class QRXSDKManager final : public engine::Component, public engine::MessageReceiver {
public:
    // The name of the SDK scene object.
    static constexpr std::string_view adsObjName = "QRXSDKManager";
    // The method the platform side calls on the SDK object with its start-game request; the
    // platform side fixes the name.
    static constexpr std::string_view kStartGameCallback = platform::kStartGameCallback;

    using StartGameAction = std::function<void(const std::string& gameName)>;

    // The manager, made on first use on the object "QRXSDKManager" (found, or created and marked
    // to survive scene loads).
    static QRXSDKManager* Instance();

    // The application settings' switch: while set, the bridge makes no platform call: queries
    // answer false, 0, 0.0 or an empty text and commands do nothing.
    static bool IsIgnoreSDK();

    // Stores the start-game action, replacing any earlier one, and tells the phone side that the
    // game can now be started (unless the SDK is ignored).
    void AdddStartGameAction(StartGameAction action);

    // A feature state, from the cache unless `refresh`; asked of the platform side otherwise and
    // cached. A value outside the enumeration is off.
    bool GetSDKOpenFunctionState(SDKOpenFunction feature, bool refresh);

    // The manager component T on the SDK object: the one there, or a new one (awake at once).
    // Nothing (engine error line) when the SDK object is gone.
    template <class T>
    T* AddSdkMonoComponent();

    // Platform callback: the start-game request, a JSON text with "gameName". The stored action
    // gets the name (empty when the text carries none); without one the request is only logged.
    void startGameCallback(const std::string& data);

    // The platform's messages to the SDK object: the callbacks above, by method name.
    bool ReceiveMessage(std::string_view method, const std::string& text) override;

private:
    bool GetState(SDKOpenFunction feature);
    void SetSDKFunctionState(SDKOpenFunction feature, bool state);

    engine::Ref<engine::SceneObject> m_SdkObject;
    StartGameAction StartGame;
    std::map<SDKOpenFunction, bool> dicFunctionState;
};

template <class T>
T* QRXSDKManager::AddSdkMonoComponent() {
    engine::SceneObject* object = m_SdkObject.Get();
    if (object == nullptr) {
        engine::Log::Error("QRXSDKManager对象未找到");
        return nullptr;
    }
    if (T* existing = object->GetComponent<T>()) {
        return existing;
    }
    return object->AddComponent<T>();
}

}  // namespace QRXSDK
