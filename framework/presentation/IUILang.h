#pragma once

#include <string>

namespace GameFramework {

// A component that shows a language-dependent text or image by key; the UI module refreshes
// every one below its canvas after a language change.
class IUILang {
public:
    virtual ~IUILang() = default;
    virtual const std::string& Key() const = 0;
    virtual void SetKey(const std::string& key) = 0;
    virtual std::string Value() const = 0;
    virtual void SetValue(const std::string& value) = 0;
    virtual void Refresh() = 0;
};

}  // namespace GameFramework
