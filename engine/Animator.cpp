/*
 * Runs a state machine per animator from a controller of parameters, states and transitions.
 * FromJson checks a controller's names and types; SetController takes it over, sets up parameter
 * values and behaviours, and has PlanTransitions turn names into indexes. Once per frame
 * EvaluateAll calls Evaluate on the enabled animators, which moves the state's time on and takes
 * the first transition that holds. Enter then switches the state and calls its behaviours, which
 * may change or destroy the animator, so the code around that call is careful about what it
 * touches afterwards.
 */
#include "engine/Animator.h"

#include <cmath>
#include <vector>

#include "engine/AssetJson.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {
namespace {

// Valid as a transition's source but not as its target, unless a state has this very name.
constexpr std::string_view kAnyState = "any";

struct NamedType {
    std::string_view name;
    AnimatorParameterType type;
};
// Used for both writing and reading, so a new parameter type needs its row here: without one,
// TypeName writes it as "float" and FromJson refuses its name.
constexpr NamedType kTypes[] = {{"float", AnimatorParameterType::Float},
                                {"int", AnimatorParameterType::Int},
                                {"bool", AnimatorParameterType::Bool},
                                {"trigger", AnimatorParameterType::Trigger}};

struct NamedMode {
    std::string_view name;
    AnimatorController::Mode mode;
};
// Shared by ToJson and FromJson in the same way; a mode without a row would be written as "if".
constexpr NamedMode kModes[] = {
    {"if", AnimatorController::Mode::If},           {"ifNot", AnimatorController::Mode::IfNot},
    {"equals", AnimatorController::Mode::Equals},   {"notEqual", AnimatorController::Mode::NotEqual},
    {"greater", AnimatorController::Mode::Greater}, {"less", AnimatorController::Mode::Less}};

std::string_view TypeName(AnimatorParameterType type) {
    for (const NamedType& t : kTypes) {
        if (t.type == type) {
            return t.name;
        }
    }
    return "float";
}

// A function-local static is built on first use, so the list does not depend on the order of
// static initialisation. Entries are references that turn null when their animator goes; the list
// owns nothing.
std::vector<Ref<Animator>>& Animators() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

}  // namespace

// Writes the keys that FromJson reads. Behaviours appear by type name as the controller lists
// them; those added through AddBehaviour belong to the animator and are not part of this.
nlohmann::json AnimatorController::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json params = nlohmann::json::array();
    for (const Parameter& p : parameters) {
        params.push_back({{"name", p.name}, {"type", TypeName(p.type)}, {"default", p.defaultValue}});
    }
    nlohmann::json stateList = nlohmann::json::array();
    for (const State& s : states) {
        stateList.push_back({{"name", s.name},
                             {"length", s.length},
                             {"loop", s.loop},
                             {"speed", s.speed},
                             {"behaviours", s.behaviours}});
    }
    nlohmann::json transitionList = nlohmann::json::array();
    for (const Transition& t : transitions) {
        nlohmann::json conditions = nlohmann::json::array();
        for (const Condition& c : t.conditions) {
            std::string_view mode = "if";
            for (const NamedMode& m : kModes) {
                if (m.mode == c.mode) {
                    mode = m.name;
                }
            }
            conditions.push_back({{"parameter", c.parameter}, {"mode", mode}, {"value", c.value}});
        }
        nlohmann::json entry = {{"from", t.from},
                                {"to", t.to},
                                {"conditions", std::move(conditions)},
                                {"canTransitionToSelf", t.canTransitionToSelf}};
        // Left out when unset, because FromJson takes the missing key to mean that the transition
        // has no exit time.
        if (t.exitTime) {
            entry["exitTime"] = *t.exitTime;
        }
        transitionList.push_back(std::move(entry));
    }
    out["parameters"] = std::move(params);
    out["states"] = std::move(stateList);
    out["defaultState"] = defaultState;
    out["transitions"] = std::move(transitionList);
    return out;
}

// Reads in the order the checks need: parameters and states first, since the default state, the
// transitions and their conditions refer to them by name. The first problem ends the reading with
// a message and no controller, so a caller gets a whole controller or none. The error pointer may
// be null.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string* error) {
    auto fail = [error](std::string message) -> std::optional<AnimatorController> {
        if (error) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    auto text = [](const nlohmann::json& object, std::string_view name) -> std::optional<std::string> {
        const nlohmann::json* v = asset_json::Member(object, name);
        if (!v || !v->is_string()) {
            return std::nullopt;
        }
        return v->get<std::string>();
    };
    // A missing number gives the fallback, while one of the wrong kind or not finite gives
    // nullopt, so the callers can tell an omission from a mistake. The flag reader below does the
    // same with false as its fallback; the text reader has none, so missing text is nullopt too.
    auto number = [](const nlohmann::json& object, std::string_view name,
                     float fallback) -> std::optional<float> {
        const nlohmann::json* v = asset_json::Member(object, name);
        if (!v) {
            return fallback;
        }
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            return std::nullopt;
        }
        return v->get<float>();
    };
    auto flag = [](const nlohmann::json& object, std::string_view name) -> std::optional<bool> {
        const nlohmann::json* v = asset_json::Member(object, name);
        if (!v) {
            return false;
        }
        if (!v->is_boolean()) {
            return std::nullopt;
        }
        return v->get<bool>();
    };
    // A member that is missing or no array reads as an empty list, not as an error. The array is
    // returned as a copy, which the range-for loops keep alive while they run.
    auto list = [](const nlohmann::json& object, std::string_view name) {
        const nlohmann::json* v = asset_json::Member(object, name);
        return v && v->is_array() ? *v : nlohmann::json::array();
    };
    if (!json.is_object()) {
        return fail("an animator controller is an object");
    }
    AnimatorController c;
    for (const nlohmann::json& p : list(json, "parameters")) {
        Parameter parameter;
        const auto name = text(p, "name");
        const auto type = text(p, "type");
        const auto value = number(p, "default", 0.0f);
        if (!name || !type || !value) {
            return fail("a parameter needs a \"name\", a \"type\" and a finite \"default\"");
        }
        bool known = false;
        for (const NamedType& t : kTypes) {
            if (t.name == *type) {
                parameter.type = t.type;
                known = true;
            }
        }
        if (!known) {
            return fail("parameter '" + *name + "' has the unknown type '" + *type + "'");
        }
        parameter.name = *name;
        parameter.defaultValue = *value;
        c.parameters.push_back(std::move(parameter));
    }
    for (const nlohmann::json& s : list(json, "states")) {
        State state;
        const auto name = text(s, "name");
        const auto length = number(s, "length", 1.0f);
        const auto speed = number(s, "speed", 1.0f);
        const auto loop = flag(s, "loop");
        if (!name || !length || *length < 0.0f || !speed || !loop) {
            return fail(
                "a state needs a \"name\", a \"length\" of 0 or more, a finite \"speed\" and a bool "
                "\"loop\"");
        }
        state.name = *name;
        state.length = *length;
        state.speed = *speed;
        state.loop = *loop;
        for (const nlohmann::json& b : list(s, "behaviours")) {
            const TypeInfo* type = b.is_string() ? TypeRegistry::Find(b.get<std::string>()) : nullptr;
            // These three checks match what SetController needs later, when it creates the
            // behaviour from its name. The type therefore has to be registered before the
            // controller is read.
            if (!type || !type->IsA<StateMachineBehaviour>() || !type->IsCreatable()) {
                return fail("state '" + *name +
                            "' names a behaviour that is not a registered StateMachineBehaviour");
            }
            state.behaviours.push_back(b.get<std::string>());
        }
        c.states.push_back(std::move(state));
    }
    auto hasState = [&c](std::string_view name) {
        for (const State& s : c.states) {
            if (s.name == name) {
                return true;
            }
        }
        return false;
    };
    auto parameterOf = [&c](std::string_view name) -> const Parameter* {
        for (const Parameter& p : c.parameters) {
            if (p.name == name) {
                return &p;
            }
        }
        return nullptr;
    };
    // With no usable text here the first state is the default. A controller without states passes
    // with whatever name it has, since there is nothing to check it against; Evaluate then returns
    // at once.
    c.defaultState =
        text(json, "defaultState").value_or(c.states.empty() ? std::string() : c.states.front().name);
    if (!c.states.empty() && !hasState(c.defaultState)) {
        return fail("the default state '" + c.defaultState + "' is not a state");
    }
    for (const nlohmann::json& t : list(json, "transitions")) {
        Transition transition;
        const auto from = text(t, "from");
        const auto to = text(t, "to");
        const auto self = flag(t, "canTransitionToSelf");
        if (!from || !to || !self || (*from != kAnyState && !hasState(*from)) || !hasState(*to)) {
            return fail("a transition needs a \"from\" state (or \"any\") and a \"to\" state");
        }
        transition.from = *from;
        transition.to = *to;
        transition.canTransitionToSelf = *self;
        // Asked for separately because number() answers a missing key with its fallback, which
        // would turn "no exit time" into an exit time of 0.
        if (asset_json::Member(t, "exitTime")) {
            const auto exit = number(t, "exitTime", 0.0f);
            if (!exit || *exit < 0.0f) {
                return fail("a transition's \"exitTime\" is a number, 0 or more");
            }
            transition.exitTime = *exit;
        }
        for (const nlohmann::json& k : list(t, "conditions")) {
            Condition condition;
            const auto parameter = text(k, "parameter");
            const auto mode = text(k, "mode");
            const auto value = number(k, "value", 0.0f);
            const Parameter* declared = parameter ? parameterOf(*parameter) : nullptr;
            if (!declared || !mode || !value) {
                return fail("a condition needs a declared \"parameter\", a \"mode\" and a finite \"value\"");
            }
            bool known = false;
            for (const NamedMode& m : kModes) {
                if (m.name == *mode) {
                    condition.mode = m.mode;
                    known = true;
                }
            }
            // "if" and "ifNot" go with bools and triggers, the four comparisons with floats and
            // ints. So "greater" on a bool is refused, and so is "if" on a float. For an unknown
            // mode name the default mode is tested here, but known is false and refuses it anyway.
            const bool logical = condition.mode == Mode::If || condition.mode == Mode::IfNot;
            const bool flagType = declared->type == AnimatorParameterType::Bool ||
                                  declared->type == AnimatorParameterType::Trigger;
            if (!known || logical != flagType) {
                return fail("condition on '" + *parameter + "' has a mode that does not suit its type");
            }
            condition.parameter = *parameter;
            condition.value = *value;
            transition.conditions.push_back(std::move(condition));
        }
        c.transitions.push_back(std::move(transition));
    }
    return c;
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Starts the machine over: parameters return to their defaults, and behaviours of the former
// controller go, including those from AddBehaviour, which therefore has to be called after this.
// The default state is not entered here but marked pending for the next Evaluate, so no behaviour
// runs inside this call and one added in between still gets its OnStateEnter.
void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    values_.clear();
    for (const AnimatorController::Parameter& p : controller_.parameters) {
        // Goes in step with controller_.parameters: index i here is parameter i there, which Find
        // and the plans rely on. A trigger starts unset whatever its default says.
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    behaviours_.clear();
    for (const AnimatorController::State& s : controller_.states) {
        for (const std::string& type : s.behaviours) {
            if (auto made = TypeRegistry::Create<StateMachineBehaviour>(type)) {
                behaviours_.push_back({s.name, std::shared_ptr<StateMachineBehaviour>(std::move(made))});
            }
        }
    }
    state_ = 0;
    for (std::size_t i = 0; i < controller_.states.size(); ++i) {
        if (controller_.states[i].name == controller_.defaultState) {
            state_ = i;
        }
    }
    stateTime_ = 0.0f;
    pendingEnter_ = !controller_.states.empty();
    // Has to follow the assignment of controller_, because the plans hold indexes into its lists.
    PlanTransitions();
    // The flag keeps the animator to one entry when its controller is set again; a second entry
    // would evaluate it twice per frame.
    if (!listed_) {
        listed_ = true;
        Animators().emplace_back(this);
    }
}

// Resolves names once so that Evaluate works with indexes and compares no strings. The results run
// parallel to the controller: plans_ to its transitions, a plan's values to that transition's
// conditions, and candidates_ to the states. They are stale as soon as controller_ changes and
// must then be rebuilt.
void Animator::PlanTransitions() {
    const auto stateNamed = [this](std::string_view name) {
        for (std::size_t i = 0; i < controller_.states.size(); ++i) {
            if (controller_.states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return TransitionPlan::kNone;
    };
    stateIds_.clear();
    for (const AnimatorController::State& state : controller_.states) {
        // States sharing a name all get the index of the first one, and so share its transitions.
        stateIds_.push_back(stateNamed(state.name));
    }
    plans_.clear();
    for (const AnimatorController::Transition& t : controller_.transitions) {
        TransitionPlan plan;
        plan.fromAny = t.from == kAnyState;
        plan.from = stateNamed(t.from);
        plan.to = stateNamed(t.to);
        for (const AnimatorController::Condition& c : t.conditions) {
            int last = TransitionPlan::kNone;
            for (std::size_t i = 0; i < controller_.parameters.size(); ++i) {
                const AnimatorController::Parameter& p = controller_.parameters[i];
                if (p.name == c.parameter) {
                    last = static_cast<int>(i);
                    if (p.type == AnimatorParameterType::Trigger) {
                        // Noted apart from the condition's value, because Evaluate resets the
                        // triggers of a transition it takes.
                        plan.triggers.push_back(static_cast<int>(i));
                    }
                }
            }
            plan.values.push_back(last);
        }
        plans_.push_back(std::move(plan));
    }
    // The order in a state's list is the order of precedence: transitions from any state first,
    // then the state's own, each group as the controller lists them. Given 0: A to B, 1: any to C,
    // 2: A to C, state A tries 1, 0, 2, state B tries 1, and state C tries none unless transition
    // 1 may go to itself.
    candidates_.clear();
    for (const int id : stateIds_) {
        std::vector<int>& tried = candidates_.emplace_back();
        for (std::size_t n = 0; n < plans_.size(); ++n) {
            if (plans_[n].fromAny && (plans_[n].to != id || controller_.transitions[n].canTransitionToSelf)) {
                tried.push_back(static_cast<int>(n));
            }
        }
        for (std::size_t n = 0; n < plans_.size(); ++n) {
            // canTransitionToSelf is not asked here: a transition written from a state to that
            // same state is listed in any case.
            if (plans_[n].from == id) {
                tried.push_back(static_cast<int>(n));
            }
        }
    }
}

// Takes ownership; null is ignored. The state is stored by name and compared in Enter, so a name
// that matches no state raises no error and the behaviour is simply not called.
void Animator::AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    if (behaviour) {
        behaviours_.push_back(
            {std::string(state), std::shared_ptr<StateMachineBehaviour>(std::move(behaviour))});
    }
}

float* Animator::Find(std::string_view name, AnimatorParameterType type) {
    // Casting const away is sound here, since this overload is called on a non-const animator.
    return const_cast<float*>(static_cast<const Animator*>(this)->Find(name, type));
}

// Name and type must both match, so SetFloat on an int parameter finds nothing. A miss is a
// warning and null, on which the setters change nothing and the getters answer 0 or false. The
// pointer leads into values_ and holds until the next SetController.
const float* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    for (std::size_t i = 0; i < controller_.parameters.size(); ++i) {
        if (controller_.parameters[i].name == name && controller_.parameters[i].type == type) {
            return &values_[i];
        }
    }
    Log::Warning("Animator: '" + Name() + "' has no " + std::string(TypeName(type)) + " parameter '" +
                 std::string(name) + "'");
    return nullptr;
}

// All parameter types share one float store. Whole numbers are exact there up to 16777216;
// 16777217 comes back as 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    if (float* v = Find(name, AnimatorParameterType::Int)) {
        *v = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const float* v = Find(name, AnimatorParameterType::Int);
    // Cuts off a fraction, which the controller's default may have: 2.7 reads as 2.
    return v ? static_cast<int>(*v) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // A NaN would make every comparison but notEqual fail, so it is kept out of the store.
    if (!std::isfinite(value)) {
        Log::Error("Animator: the value of '" + std::string(name) + "' on '" + Name() + "' must be finite");
        return;
    }
    if (float* v = Find(name, AnimatorParameterType::Float)) {
        *v = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const float* v = Find(name, AnimatorParameterType::Float);
    return v ? *v : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* v = Find(name, AnimatorParameterType::Bool)) {
        *v = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const float* v = Find(name, AnimatorParameterType::Bool);
    // Anything but 0 counts as true, so a default of 2 does as well as 1.
    return v && *v != 0.0f;
}

// The trigger stays set until a transition with a condition on it is taken, or until ResetTrigger.
// Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
    if (float* v = Find(name, AnimatorParameterType::Trigger)) {
        *v = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (float* v = Find(name, AnimatorParameterType::Trigger)) {
        *v = 0.0f;
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    const float* v = Find(name, AnimatorParameterType::Trigger);
    return v && *v != 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (controller_.states.empty()) {
        return info;
    }
    const AnimatorController::State& s = controller_.states[state_];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    if (s.length > 0.0f) {
        // State time 2.5 at length 2 gives 1.25, and a looping state reports 0.25. A state that
        // does not loop goes on counting past 1. With length 0 the field keeps its default, as
        // there is nothing to divide by.
        info.normalizedTime = stateTime_ / s.length;
        if (s.loop) {
            info.normalizedTime = std::fmod(info.normalizedTime, 1.0f);
        }
    }
    return info;
}

void Animator::Play(std::string_view state) {
    for (std::size_t i = 0; i < controller_.states.size(); ++i) {
        if (controller_.states[i].name == state) {
            // Without this, a Play before the first Evaluate would enter the state here and then
            // again in that Evaluate.
            pendingEnter_ = false;
            // Behaviours run within this call, and the animator may be gone when it returns, so
            // nothing follows but the return. Playing the current state starts it over.
            Enter(i);
            return;
        }
    }
    Log::Warning("Animator: '" + Name() + "' has no state '" + std::string(state) + "'");
}

// A condition whose parameter was not found tests against 0, so "ifNot" holds and "if" does not.
// FromJson refuses such conditions, but a controller built in code can carry them. Equality is an
// exact float comparison.
bool Animator::Holds(const AnimatorController::Condition& c, int parameter) const {
    const float value =
        parameter == TransitionPlan::kNone ? 0.0f : values_[static_cast<std::size_t>(parameter)];
    switch (c.mode) {
        case AnimatorController::Mode::If:
            return value != 0.0f;
        case AnimatorController::Mode::IfNot:
            return value == 0.0f;
        case AnimatorController::Mode::Equals:
            return value == c.value;
        case AnimatorController::Mode::NotEqual:
            return value != c.value;
        case AnimatorController::Mode::Greater:
            return value > c.value;
        case AnimatorController::Mode::Less:
            return value < c.value;
    }
    return false;
}

// State and time are set before the behaviours run, so one that asks the animator for its state
// sees the new one. False means the animator was destroyed meanwhile, and the caller must not
// touch its members again.
bool Animator::Enter(std::size_t state) {
    state_ = state;
    stateTime_ = 0.0f;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    // Behaviours may replace the controller or destroy this animator: run from a copy, and stop
    // once the animator is gone.
    std::vector<std::shared_ptr<StateMachineBehaviour>> running;
    for (const Behaviour& b : behaviours_) {
        if (b.state == info.name) {
            // Sharing ownership keeps a behaviour alive while it runs, even if it sets a new
            // controller and so empties behaviours_.
            running.push_back(b.behaviour);
        }
    }
    const Ref<Animator> self(this);
    for (const auto& behaviour : running) {
        behaviour->OnStateEnter(*this, info);
        if (!self) {
            return false;
        }
    }
    return true;
}

// Takes at most one transition per call: with A to B and B to C both free of conditions, going
// from A to C takes two frames.
void Animator::Evaluate(float seconds) {
    if (controller_.states.empty()) {
        return;
    }
    // The frame that enters the default state adds no time to it, but its transitions are tried in
    // the same call, at time 0.
    if (pendingEnter_) {
        pendingEnter_ = false;
        if (!Enter(state_)) {
            return;
        }
    } else {
        stateTime_ += seconds * controller_.states[state_].speed;
    }
    // Fetched after the entering above, since a behaviour may have moved the animator to another
    // state.
    const AnimatorController::State& current = controller_.states[state_];
    // Not wrapped for looping states, unlike the reported time: with an exit time of 0.9, a
    // looping state at 1.25 still passes. A state of length 0 counts as finished, so exit times up
    // to 1 pass at once.
    const float normalized = current.length > 0.0f ? stateTime_ / current.length : 1.0f;
    for (const int n : candidates_[state_]) {
        const TransitionPlan& plan = plans_[static_cast<std::size_t>(n)];
        const AnimatorController::Transition& t = controller_.transitions[static_cast<std::size_t>(n)];
        if (t.exitTime && normalized < *t.exitTime) {
            continue;
        }
        // Starts true, so a transition without conditions is taken as soon as its exit time
        // allows. All conditions must hold; there is no "or" within one transition.
        bool holds = true;
        for (std::size_t i = 0; i < t.conditions.size(); ++i) {
            holds = holds && Holds(t.conditions[i], plan.values[i]);
        }
        if (!holds) {
            continue;
        }
        // Cleared before Enter, so a trigger that a behaviour sets on entering is kept for the
        // next frame. Afterwards values_ and the plan could already be replaced or gone.
        for (const int trigger : plan.triggers) {
            values_[static_cast<std::size_t>(trigger)] = 0.0f;
        }
        if (plan.to != TransitionPlan::kNone) {
            Enter(static_cast<std::size_t>(plan.to));
            // Leaves at once, because Enter may have destroyed the animator or rebuilt the list
            // this loop walks.
            return;
        }
    }
}

namespace {

void EvaluateAll() {
    std::vector<Ref<Animator>>& animators = Animators();
    // Destroyed animators are taken out before the loop, while no behaviour is running.
    std::erase_if(animators, [](const Ref<Animator>& r) { return !r; });
    const float dt = Time::DeltaTime();
    // Behaviours may add animators (those wait for the next frame) or reset the list: it is read by
    // index within its current size, each entry copied before the call.
    const std::size_t count = animators.size();
    for (std::size_t i = 0; i < count && i < animators.size(); ++i) {
        const Ref<Animator> r = animators[i];
        // Checked again for each entry, since an earlier animator's behaviour may have destroyed
        // or disabled this one. An inactive animator stays listed, but its time stands still and a
        // pending enter waits.
        if (Animator* a = r.Get(); a && a->IsActiveAndEnabled()) {
            a->Evaluate(dt);
        }
    }
}

// The comma expression makes the call part of static initialisation, so the frame loop knows the
// system before the first frame.
[[maybe_unused]] const bool kAnimatorSystem =
    (Loop::AddSystem(FrameStep::Update, "Animators", EvaluateAll, 10), true);

}  // namespace

TOWER_REGISTER_TYPE(engine::StateMachineBehaviour, type) {}

TOWER_REGISTER_TYPE(engine::Animator, type) {
    type.Base<Component>().Field(
        "controller", typeid(AnimatorController), [](const Animator& a) { return a.Controller().ToJson(); },
        [](Animator& a, const nlohmann::json& v) {
            // No error text is asked for, so a refused controller is reported as false alone and
            // the present one stays untouched. An accepted one restarts the machine through
            // SetController, because the field carries the controller and not the live values or
            // the current state.
            auto controller = AnimatorController::FromJson(v);
            if (!controller) {
                return false;
            }
            a.SetController(std::move(*controller));
            return true;
        });
}

TOWER_REGISTER_RESET(
    EngineAnimators, [] { Animators().clear(); }, ResetRegistry::kEnginePhase)

}  // namespace engine
