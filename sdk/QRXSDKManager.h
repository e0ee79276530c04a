#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Log.h"
#include "engine/PlatformMessages.h"
#include "engine/SceneObject.h"
#include "framework/core/SDKOpenFunction.h"
#include "platform/Phone.h"

// Settings of the build for the hidden test-mode gesture: that many taps in the bottom or top
// band of the screen (the band's height in pixels) within the window after the first.
#ifndef TOWER_TEST_MODE_TAPS
#define TOWER_TEST_MODE_TAPS 6
#endif
#ifndef TOWER_TEST_MODE_SECONDS
#define TOWER_TEST_MODE_SECONDS 3.0f
#endif
#ifndef TOWER_TEST_MODE_BAND_PIXELS
#define TOWER_TEST_MODE_BAND_PIXELS 150.0f
#endif

namespace QRXSDK {

using GameFramework::SDKOpenFunction;

// The root of the SDK bridge: one component on the scene object "QRXSDKManager", which survives
// scene loads. The bridge's managers are components on the same object, so a platform answer sent
// to the object by method name reaches the manager that declares it. It starts the bridge, caches
// the platform feature states with the click actions of their buttons, handles the back key, the
// restart key B and the hidden test-mode gesture (in every build), and receives the platform's
// back-key, start-game, screen-size and resign callbacks. Main thread only.
class QRXSDKManager final : public engine::Component, public engine::MessageReceiver {
public:
    // The name of the SDK scene object.
    static constexpr std::string_view adsObjName = "QRXSDKManager";
    // The method the platform side calls on the SDK object with its start-game request; the
    // platform side fixes the name.
    static constexpr std::string_view kStartGameCallback = platform::kStartGameCallback;
    // The JSON key of the back-pressed callback.
    static constexpr std::string_view VideoCallBackCode = "code";

    static constexpr int kTestModeTaps = TOWER_TEST_MODE_TAPS;
    static constexpr float kTestModeSeconds = TOWER_TEST_MODE_SECONDS;
    static constexpr float kTestModeBandPixels = TOWER_TEST_MODE_BAND_PIXELS;

    using StartGameAction = std::function<void(const std::string& gameName)>;
    using BackPressedHandler = engine::Delegate<void(const std::string& code)>;

    // The manager, made on first use on the object "QRXSDKManager": found or created, and marked to
    // survive scene loads either way.
    static QRXSDKManager* Instance();

    // Writes "初始化SDK". The first call adds the managers to the SDK object (ads, purchases,
    // analytics, app information, user services, platform tools), registers the click actions at
    // the end of the frame and sets IsInstance; a later call only re-arms the analytics exit
    // listener, switches the ads' video count off and drops the rewarded rating flow.
    static void InitSDK();

    // The application settings' switch: while set, the bridge makes no platform call: queries
    // answer false, 0, 0.0 or an empty text and commands do nothing.
    static bool IsIgnoreSDK();

    // While set, clicks on a video button show no toast. Every InitSDK clears it.
    static inline bool CloseAdsTips = false;

    // Set by the first InitSDK; until then the per-frame work does nothing.
    bool IsInstance = false;
    // While set, the back key is not handled.
    bool IsIgnoreBackKey = false;

    // The back-pressed callback's listeners get its code.
    void AddBackPressedListener(BackPressedHandler handler);
    void RemoveBackPressedListener(const BackPressedHandler& handler);

    // Stores the start-game action, replacing any earlier one, and tells the phone side that the
    // game can now be started (unless the SDK is ignored).
    void AdddStartGameAction(StartGameAction action);

    // A feature state, from the cache unless `refresh`; asked of its manager's query otherwise and
    // cached. A value outside the enumeration is off.
    bool GetSDKOpenFunctionState(SDKOpenFunction feature, bool refresh);

    // Video readiness: while AdsVideo is on, stored as the state of VideoIsReady.
    void ChangeVideoBtnState(bool ready);
    void CheckVideoIsReady();
    // The click action of AdsVideo buttons: without a ready video, a toast says so.
    void AdsVideoFunction();

    // The click action registered for the feature, or null (none yet, or none for it).
    const std::function<void()>* FunctionAction(SDKOpenFunction feature) const;

    // The manager component T on the SDK object: the one there, or a new one (awake at once).
    // Nothing (engine error line) when the SDK object is gone.
    template <class T>
    T* AddSdkMonoComponent();

    // Platform callbacks, each with the platform's JSON text; a text that is not a JSON object
    // counts as one without fields, and a missing field reads as the empty text.
    // Back key, "code": an empty code is only logged, else the listeners get it.
    void onBackPressedCallback(const std::string& data);
    void onBackPressedCallbackIOS(const std::string& data);
    // The start-game request, "gameName": the stored action gets the name; without one the request
    // is only logged.
    void startGameCallback(const std::string& data);
    void notifyScreenSizeChanged(const std::string& data);
    // Sends "GF_ApplicationWillResignActive".
    void applicationWillResignActive();

    // The platform's messages to the SDK object: the callbacks above, by method name.
    bool ReceiveMessage(std::string_view method, const std::string& text) override;

    // Destroys the SDK object and forgets the manager; the next Instance builds a new one.
    void Shutdown();

protected:
    void Update() override;

private:
    void InitQRXSDK();
    engine::Routine InitSDKOpenFunction();
    bool GetState(SDKOpenFunction feature);
    void SetSDKFunctionState(SDKOpenFunction feature, bool state);
    void BackPressed(const std::string& data);
    void CheckTestMode();

    engine::Ref<engine::SceneObject> m_SdkObject;
    std::vector<BackPressedHandler> onBackPressed;
    StartGameAction StartGame;
    std::map<SDKOpenFunction, bool> dicFunctionState;
    std::map<SDKOpenFunction, std::function<void()>> dicFunctionAction;

    float touchPointY = 0.0f;
    float minTouchPoint = kTestModeBandPixels;
    float maxTouchPoint = 0.0f;
    int EffectiveClick = 0;
    float ClearTimer = 0.0f;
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
