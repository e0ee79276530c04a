#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Quat.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace engine {
class Mesh;
class Renderer;
}  // namespace engine

namespace GameFramework {

enum class RubberType : std::int32_t { Custom = 0, RubberDuck = 1, HardRubber = 2, Jelly = 3, SoftLatex = 4 };

// Makes its object's mesh wobble when the object moves or turns: every vertex has a damped spring
// that follows its rest position with a lag, and a vertex follows its spring the more the higher it
// sits in the bounding box. Stepped once per physics step; asleep once every spring rests and the
// object stands still, for good.
class RubberEffect : public engine::Component {
public:
    class VertexRubber {
    public:
        VertexRubber(engine::Vec3 restPosition, float mass, float stiffness, float damping);

        bool sleeping() const { return v_sleeping; }
        void Wake() { v_sleeping = false; }
        // One spring step towards `target`.
        void update(engine::Vec3 target);

        int indexId = 0;
        float mass = 1.0f;
        float stiffness = 0.2f;
        float damping = 0.7f;
        float intensity = 1.0f;
        engine::Vec3 pos;
        engine::Vec3 target;
        engine::Vec3 force;
        engine::Vec3 acc;
        bool v_sleeping = false;
        static constexpr float STOP_LIMIT = 0.001f;
        engine::Vec3 vel;
    };

    RubberType m_Presets = RubberType::Custom;
    float m_EffectIntensity = 1.0f;
    float m_Damping = 0.7f;
    float m_Mass = 1.0f;
    float m_Stiffness = 0.2f;

    std::shared_ptr<engine::Mesh> WorkingMesh;
    std::shared_ptr<engine::Mesh> OriginalMesh;
    std::vector<VertexRubber> vr;
    std::vector<engine::Vec3> V3_WorkingMesh;
    engine::Ref<engine::Renderer> renderer;
    bool sleeping = true;
    engine::Vec3 last_world_position;
    engine::Quat last_world_rotation{0, 0, 0, 0};

    // A spring divides by its mass: a mass of 0 steps with this instead, light enough to follow
    // closely and heavy enough to stay stable at the presets' stiffness.
    static constexpr float kMinMass = 0.1f;

    void checkPreset();
    void WakeUp();

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void RebuildSprings();
};

}  // namespace GameFramework
