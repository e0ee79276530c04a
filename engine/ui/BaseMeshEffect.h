#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

class VertexHelper;

// A component that rewrites the mesh of the graphic on its object. The graphic calls every effect
// on its object, in component order, after it has filled the builder; an effect that is not
// active should leave the builder alone.
class BaseMeshEffect : public UIBehaviour {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
