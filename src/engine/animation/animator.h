// Animator: runs a controller's state machines on its object and writes the bones' poses.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class AnimationSystem;
class Transform;

/// Advanced by the animation subsystem after navigation and before lateUpdate. The pose is
/// rebuilt each frame from the bind pose (the bones' local poses when bound), so edits made
/// to bones in lateUpdate show for that frame only. Unknown parameter names are warned about
/// once and otherwise ignored.
class Animator final : public Component {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;  // multiplies every state's speed

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    /// Moves the value towards `value` smoothly, taking about `dampTime` seconds to settle.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    /// Stays set until a transition that tests it fires (or resetTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Scene-callable forms.
    void setTriggerByName(std::string name) { setTrigger(name); }
    void resetTriggerByName(std::string name) { resetTrigger(name); }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);
    /// The state a layer is in (during a blend, the one being left), or empty when unbound.
    const std::string& currentStateName(int layer) const;
    bool isInState(int layer, std::string_view state) const {
        return currentStateName(layer) == state;
    }
    bool isInTransition(int layer) const;
    /// Time in the current state in state lengths (1.5 = one and a half plays).
    float normalizedTime(int layer) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// One frame: transitions, state times, clip events, then the pose (by the subsystem).
    void advance(AnimationSystem& system, float dt);

    static void describe(TypeInfo<Animator>& t);

private:
    struct Value {
        float f = 0;
        int i = 0;
        float velocity = 0;  // of damped float sets
    };
    struct LayerRun {
        int state = -1;
        float time = 0;  // seconds played in the state
        int next = -1;   // state being blended in, or -1
        float nextTime = 0;
        float blend = 0, blendDuration = 0;
        float weight = 1;
    };

    bool bound() const;
    void bind(AnimationSystem* system);
    /// The value of a parameter of that name and type (binding first), or null with a warning.
    Value* param(std::string_view name, ParamType type);
    const Value* find(std::string_view name, ParamType type) const;
    void advanceLayer(int layer, float dt);
    void evaluateTransitions(int layer);
    bool conditionsHold(const Transition& t, int layer) const;
    void enter(int layer, int state, float duration);
    void fireEvents(const AnimState& state, float from, float to);
    void callMethod(const ClipEvent& event);
    void writePose();

    const AnimatorController* bound_ = nullptr;
    std::shared_ptr<AnimatorController> keepAlive_;
    std::vector<Ref<Transform>> bones_;
    std::vector<BonePose> bind_, pose_, scratch_, scratch2_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per flat state
    std::vector<int> layerStateBase_;                                       // flat index base
    mutable std::vector<std::string> warned_;
    bool started_ = false;
};

}  // namespace eng
