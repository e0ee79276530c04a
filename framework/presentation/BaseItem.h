#pragma once

#include <string>

#include "framework/presentation/UIObject.h"

namespace GameFramework {

class IUIoutlet;

// A list item: made from a template under a parent, or taking over an object that exists. It owns
// its object and destroys it when disposed.
class BaseItem : public UIObject {
public:
    // The template path, by the windows' rule.
    virtual std::string UIPath() const;
    virtual void Refresh() {}
    // Destroys the object, then the base dispose.
    void Dispose() override;

    // A copy of the template under `parent` (not keeping its world placement), attached.
    void Instantiate(const engine::SceneObject* prefab, engine::Transform* parent);
    // The same with the outlet's own object as the template.
    void Instantiate(const IUIoutlet* outlet, engine::Transform* parent);
    // Attaches the existing object unchanged.
    void InstantiateNoNewItem(engine::SceneObject* existing);
};

}  // namespace GameFramework
