#pragma once

namespace GameFramework {

// A record that the reference pool hands out again after Clear() has emptied it.
class IReference {
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
};

}  // namespace GameFramework
