/*
 * Binds an animator to its controller and holds the run-time side of the state machine: parameter
 * values, layer weights and current states. bind() resolves bone paths to transforms and builds
 * arrays that run parallel to the controller's lists, so code that indexes both checks bound()
 * first. While enabled, the animator is registered with the AnimationSystem, which advances it
 * each frame.
 */
#include "engine/animation/animator.h"

#include "base/log.h"
#include "engine/animation/animation_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

namespace {

const char* paramTypeName(ParamType t) {
    // The names are indexed by enumerator value, so their order must follow ParamType.
    static const char* kNames[] = {"bool", "int", "float", "trigger"};
    return kNames[static_cast<int>(t)];
}

}  // namespace

void Animator::describe(TypeInfo<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .method("SetTrigger", &Animator::setTriggerByName)
        .method("ResetTrigger", &Animator::resetTriggerByName);
}

void Animator::awake() {
    bind(world().subsystem<AnimationSystem>());
}

void Animator::onEnable() {
    if (auto* s = world().subsystem<AnimationSystem>()) s->addAnimator(*this);
}

void Animator::onDisable() {
    if (auto* s = world().subsystem<AnimationSystem>()) s->removeAnimator(*this);
}

bool Animator::bound() const {
    // Comparing with the current controller also catches one swapped in after binding: the old
    // arrays no longer match it, and the animator counts as unbound until bind() runs again.
    return bound_ != nullptr && bound_ == controller.get();
}

void Animator::bind(AnimationSystem* system) {
    keepAlive_ = controller.asset;
    bound_ = controller.get();
    // Binding again drops the earlier run, so states start over and parameters return to their
    // defaults. Without a controller the bone and layer lists stay empty.
    started_ = false;
    bones_.clear();
    bind_.clear();
    layers_.clear();
    behaviours_.clear();
    layerStateBase_.clear();
    if (!bound_) return;
    const AnimatorController& c = *bound_;
    for (const std::string& path : c.bones) {
        // An empty path means the animator's own object.
        Transform* t = path.empty() ? &transform() : transform().find(path);
        if (!t)
            log::warn("{}: animator {}: no bone \"{}\" below it", name(), controller.name, path);
        // A missing bone still takes a slot, with a null transform and the default pose, so the
        // bone indices stored in the tracks stay aligned.
        bones_.emplace_back(t);
        BonePose p;
        if (t) p = {t->localPosition(), t->localRotation(), t->localScale()};
        bind_.push_back(p);
    }
    pose_ = scratch_ = scratch2_ = bind_;
    values_.assign(c.parameters.size(), Value{});
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        // Both forms are stored because the type decides which is read: floats use f; bools, ints
        // and triggers use i.
        values_[i].f = c.parameters[i].defaultValue;
        values_[i].i = static_cast<int>(c.parameters[i].defaultValue);
    }
    for (const AnimLayer& layer : c.layers) {
        LayerRun run;
        run.weight = layer.weight;
        layers_.push_back(run);
        // behaviours_ is one flat list over all layers, and a state's entry is its layer's base
        // plus its index. With layers of 3 and 2 states the bases are 0 and 3, so state 1 of the
        // second layer is entry 4.
        layerStateBase_.push_back(static_cast<int>(behaviours_.size()));
        for (const AnimState& s : layer.states) {
            auto& list = behaviours_.emplace_back();
            for (const std::string& b : s.behaviours) {
                // An unknown name, or a missing system, leaves a null in the list, so code walking
                // it must expect nulls.
                list.push_back(system ? system->makeBehaviour(b) : nullptr);
                if (system && !list.back())
                    log::warn(
                        "{}: animator {}: state {} names the behaviour \"{}\", which is not "
                        "registered",
                        name(), controller.name, s.name, b);
            }
        }
    }
}

Animator::Value* Animator::param(std::string_view n, ParamType type) {
    // Set before this animator's own awake (from an earlier component's): bind now.
    if (!bound() && controller) bind(world().subsystem<AnimationSystem>());
    // Casting const away is allowed because this method runs on a non-const animator; it lets
    // setters and getters share one lookup.
    return const_cast<Value*>(find(n, type));
}

const Animator::Value* Animator::find(std::string_view n, ParamType type) const {
    int i = bound() ? bound_->findParameter(n) : -1;
    if (i >= 0 && bound_->parameters[i].type == type) return &values_[i];
    // Each name is reported once per animator, so a lookup repeated every frame does not flood the
    // log. Before the first binding nothing is reported and getters return their defaults.
    if (bound_ && std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
        warned_.emplace_back(n);
        log::warn("{}: animator {}: no {} parameter \"{}\"", name(), controller.name,
                  paramTypeName(type), n);
    }
    return nullptr;
}

void Animator::setBool(std::string_view n, bool value) {
    if (Value* v = param(n, ParamType::Bool)) v->i = value ? 1 : 0;
}
bool Animator::getBool(std::string_view n) const {
    const Value* v = find(n, ParamType::Bool);
    return v && v->i != 0;
}
void Animator::setInteger(std::string_view n, int value) {
    if (Value* v = param(n, ParamType::Int)) v->i = value;
}
int Animator::getInteger(std::string_view n) const {
    const Value* v = find(n, ParamType::Int);
    return v ? v->i : 0;
}
void Animator::setFloat(std::string_view n, float value) {
    if (Value* v = param(n, ParamType::Float)) v->f = value;
}
float Animator::getFloat(std::string_view n) const {
    const Value* v = find(n, ParamType::Float);
    return v ? v->f : 0.0f;
}
void Animator::setTrigger(std::string_view n) {
    // A trigger is a flag, not a count: setting it twice before it is cleared equals setting it
    // once.
    if (Value* v = param(n, ParamType::Trigger)) v->i = 1;
}
void Animator::resetTrigger(std::string_view n) {
    if (Value* v = param(n, ParamType::Trigger)) v->i = 0;
}

void Animator::setFloat(std::string_view n, float value, float dampTime, float deltaTime) {
    Value* v = param(n, ParamType::Float);
    if (!v) return;
    if (dampTime <= 0) {
        v->f = value;
        // Clearing the velocity keeps a later damped call from continuing an old movement.
        v->velocity = 0;
        return;
    }
    // A critically damped spring: settles in about dampTime without overshooting.
    float omega = 2.0f / dampTime;
    float x = omega * deltaTime;
    // This polynomial approximates exp(-x) and stays between 0 and 1 for large steps too. With
    // dampTime 0.2 and deltaTime 0.02, omega is 10, x is 0.2 and decay about 0.819.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = v->f - value;
    float temp = (v->velocity + omega * change) * deltaTime;
    v->velocity = (v->velocity - omega * temp) * decay;
    // Continuing that example from rest at 0 towards 1, change is -1 and temp is -0.2, so the
    // value becomes 1 - 1.2 * 0.819, about 0.017: a slow start that gathers speed.
    v->f = value + (change + temp) * decay;
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0;
}

void Animator::setLayerWeight(int layer, float weight) {
    // An index outside the layers is ignored, and weights are kept between 0 and 1.
    if (layer >= 0 && layer < layerCount()) layers_[layer].weight = math::clamp01(weight);
}

const std::string& Animator::currentStateName(int layer) const {
    // The empty name is static because the method returns a reference, which must outlive the
    // call.
    static const std::string kNone;
    if (!bound() || layer < 0 || layer >= layerCount()) return kNone;
    const LayerRun& r = layers_[layer];
    const AnimLayer& l = bound_->layers[layer];
    // A negative state means the layer has not entered one yet; its default state's name is given
    // instead.
    return l.states[r.state < 0 ? l.defaultState : r.state].name;
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

float Animator::normalizedTime(int layer) const {
    if (!bound() || layer < 0 || layer >= layerCount()) return 0;
    const LayerRun& r = layers_[layer];
    if (r.state < 0) return 0;
    const AnimLayer& l = bound_->layers[layer];
    // The ratio is not wrapped here: a time of 3 seconds in a 2-second state gives 1.5.
    return r.time / bound_->stateLength(l.states[r.state]);
}

}  // namespace eng
