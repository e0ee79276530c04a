#pragma once

namespace GameFramework {
class LangModule;
class TimeModule;
class UIModule;
}  // namespace GameFramework

namespace GameName {

// The three modules game code reaches most often, fetched from the entry on first use and kept.
// Init empties the cache; the main object calls it right after registering the modules.
class ModuleHelp {
public:
    static GameFramework::UIModule* UIModule();
    static GameFramework::LangModule* LangModule();
    static GameFramework::TimeModule* TimeModule();
    static void Init();
};

}  // namespace GameName
