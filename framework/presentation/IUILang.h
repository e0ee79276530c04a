#pragma once

namespace GameFramework {

// A component whose texts or images follow the current language; the UI module refreshes every
// active one below the canvas after a language change.
class IUILang {
public:
    virtual ~IUILang() = default;
    virtual void Refresh() = 0;
};

}  // namespace GameFramework
