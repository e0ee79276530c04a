#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The kinds of loaded object that memory tools list apart.
enum class ObjectKind {
    SceneObject,
    Component,
    Texture,
    Mesh,
    Material,
    Shader,
    AnimationClip,
    AudioClip,
    Font,
    TextAsset,
    ScriptObject,
    Other,
};

struct LoadedObject {
    std::string name;
    // The short name of the object's own type.
    std::string type;
    ObjectKind kind = ObjectKind::Other;
    // An estimate of the memory it takes, in bytes.
    std::int64_t size = 0;
};

// Every loaded engine object with its name, type and an estimated size: the world's scene objects
// and their components (in scene order), then what the registered sources report (asset holders
// report their assets). Main thread only.
class RuntimeObjects {
public:
    using Source = std::function<void(std::vector<LoadedObject>& out)>;
    static std::vector<LoadedObject> All();
    static std::vector<LoadedObject> OfKind(ObjectKind kind);
    static int AddSource(Source source);
    static void RemoveSource(int id);
    static void Reset();
};

}  // namespace engine
