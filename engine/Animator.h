#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The state an animator is in, as its hooks and queries see it.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    // Seconds in the state divided by its length (0 for a state of no length); grows past 1 unless
    // the state loops, where it wraps.
    float normalizedTime = 0.0f;

    bool IsName(std::string_view n) const { return name == n; }
};

// Code attached to a state of a controller, made by type name from content (it registers with the
// type registry as a base of StateMachineBehaviour). A behaviour may do anything to its animator,
// destroy it included.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

// A small state graph: parameters with defaults, states with a length, and transitions with
// conditions on the parameters. The form content gives it:
//   {"parameters": [{"name": "SetState", "type": "int", "default": 0}, {"name": "fangun", "type":
//   "trigger"}],
//    "states": [{"name": "Drop", "length": 0.5, "loop": true, "speed": 1, "behaviours": ["Game.Shift"]}],
//    "defaultState": "Drop",
//    "transitions": [{"from": "any", "to": "Drop", "exitTime": 0.9, "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "SetState", "mode": "equals", "value": 3}]}]}
// Types are "float", "int", "bool", "trigger"; modes "if", "ifNot" (bools and triggers), "equals",
// "notEqual", "greater", "less" (numbers). "from" is a state's name or "any" (tried first). A
// transition with an exit time waits until the state's normalised time reaches it. The first
// state is the default when none is named.
struct AnimatorController {
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0.0f;
    };
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    struct Condition {
        std::string parameter;
        Mode mode = Mode::If;
        float value = 0.0f;
    };
    struct State {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        std::vector<std::string> behaviours;
    };
    struct Transition {
        std::string from;  // "any" for every state
        std::string to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::string defaultState;
    std::vector<Transition> transitions;

    nlohmann::json ToJson() const;
    // Unknown states, parameters, modes and behaviour types are faults.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json,
                                                      std::string* error = nullptr);
};

// Runs a controller: parameters set by game code, one transition at most per frame, evaluated
// after the Update pass (step 7) on scaled time while the animator is enabled on an active object.
// Entering a state (the default one too, at the first evaluation) runs its behaviours'
// OnStateEnter. A parameter the controller lacks, or of another type, is a warning line and
// changes nothing; a value that is not finite is refused with an error line.
class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    const AnimatorController& Controller() const { return controller_; }
    // Parameters go back to their defaults and the default state is entered at the next evaluation.
    void SetController(AnimatorController controller);
    // Runs `behaviour` whenever `state` is entered.
    void AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // Enters `state` at once (its behaviours run); an unknown state is a warning line.
    void Play(std::string_view state);

    // One evaluation of `seconds`; the loop runs it every frame.
    void Evaluate(float seconds);

private:
    struct Behaviour {
        std::string state;
        std::shared_ptr<StateMachineBehaviour> behaviour;
    };
    // A transition with its names looked up once per controller. States are known by the first
    // state of their name, as comparing names would.
    struct TransitionPlan {
        static constexpr int kNone = -1;
        bool fromAny = false;
        int from = kNone;
        int to = kNone;
        // Per condition, the last parameter of its name (the one whose value counts), or kNone.
        std::vector<int> values;
        // The trigger parameters its conditions name, reset when it is taken.
        std::vector<int> triggers;
    };

    float* Find(std::string_view name, AnimatorParameterType type);
    const float* Find(std::string_view name, AnimatorParameterType type) const;
    // `parameter`: the one whose value the condition reads, or TransitionPlan::kNone.
    bool Holds(const AnimatorController::Condition& c, int parameter) const;
    // Returns false when a behaviour destroyed the animator.
    bool Enter(std::size_t state);

    void PlanTransitions();

    AnimatorController controller_;
    // Follows controller_, which changes only through SetController.
    std::vector<TransitionPlan> plans_;
    // Per state, the first state of its name.
    std::vector<int> stateIds_;
    // Per state, the transitions an evaluation in it may take, in the order they are tried: those
    // from any state (but one back to itself unless it may), then its own.
    std::vector<std::vector<int>> candidates_;
    std::vector<float> values_;
    std::vector<Behaviour> behaviours_;
    std::size_t state_ = 0;
    float stateTime_ = 0.0f;
    bool pendingEnter_ = false;
    bool listed_ = false;
};

}  // namespace engine
