/*
 * Logs every frame whether the component's own flags, not those LangModule shares, contain EN, and
 * registers these flags as a field.
 */
#include "framework/presentation/LocalLangLibrary.h"

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "framework/presentation/LangData.h"

namespace GameFramework {

TOWER_REGISTER_TYPE(GameFramework::LocalLangLibrary, type) {
    type.Base<engine::Component>().Field("localLibrary", &LocalLangLibrary::localLibrary);
}

void LocalLangLibrary::Update() {
    engine::Log::Info(LangLibraryHas(localLibrary, ELangType::EN) ? "True" : "False");
}

}  // namespace GameFramework
