#pragma once

#include <string>

namespace engine {

enum class PlatformKind { Android, IPhone, Editor, Desktop };

// The device values the host sets: where the build's folders are and what it runs on.
class Device {
public:
    // The read-only folder of the application's own data.
    static const std::string& DataFolder();
    // The writable folder that survives updates (saved files).
    static const std::string& PersistentFolder();
    // The folder of the content shipped beside the build (bundles, the bundle list).
    static const std::string& StreamingFolder();
    static void SetFolders(std::string data, std::string persistent, std::string streaming);

    static PlatformKind Platform();
    static void SetPlatform(PlatformKind kind);
};

// The screen in pixels. A phone held upright by default.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Seconds of no input before the phone dims its screen; kNeverSleep keeps it on. Only stored:
    // nothing here sleeps.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;
};

}  // namespace engine
