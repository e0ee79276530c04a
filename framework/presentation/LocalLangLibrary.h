#pragma once

#include "engine/Component.h"
#include "framework/core/ELangType.h"

namespace GameFramework {

// A diagnostic for the language library flags: every frame it logs whether they carry EN.
class LocalLangLibrary : public engine::Component {
public:
    LocalELangLibrary localLibrary = LocalELangLibrary::ZH_CN;

protected:
    void Update() override;
};

}  // namespace GameFramework
