// The Animator's frame: transitions, state times and clip events, then the pose.
#include "base/log.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Mixes `b` into `a` in place: t = 0 keeps `a`, t = 1 gives `b`. The loop runs over a's size, so
// `b` must hold at least as many bones.
void blendPoses(std::vector<BonePose>& a, const std::vector<BonePose>& b, float t) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i].position = math::lerp(a[i].position, b[i].position, t);
        a[i].rotation = math::slerp(a[i].rotation, b[i].rotation, t);
        a[i].scale = math::lerp(a[i].scale, b[i].scale, t);
    }
}

/// True when the clip plays past event time `e` while its state time goes from `from` to `to`.
bool crosses(const AnimationClip& clip, float e, float from, float to) {
    if (to <= from) return false;
    // The range includes `from` but not `to`, so an event on a frame boundary fires once: at 0.5
    // it is skipped by the step 0.4 to 0.5 and fires in the step 0.5 to 0.6.
    if (!clip.loop) return from <= e && e < to;
    // Finds the first repeat of the event at or after `from`. With e = 0.5, length 1 and from =
    // 2.6, ceil(2.1) = 3 gives 3.5. The max keeps it from landing before the first play. The
    // division needs a length above 0.
    float at = e + std::max(std::ceil((from - e) / clip.length), 0.0f) * clip.length;
    return at < to;
}

}  // namespace

void Animator::advance(AnimationSystem& system, float dt) {
    if (!bound()) bind(&system);
    if (!bound_) return;
    // On the first bound frame each layer's state is still -1, so enter() takes its immediate path
    // and the behaviours hear of the default state too.
    if (!started_) {
        started_ = true;
        for (int l = 0; l < layerCount(); ++l)
            enter(l, bound_->layers[l].defaultState, 0);
    }
    // Times move before transitions are tested, so an exitTime sees this frame's time. Layers
    // share the parameters and run in order: a trigger used up by one layer is already clear for
    // the next.
    for (int l = 0; l < layerCount(); ++l) {
        advanceLayer(l, dt * speed);
        evaluateTransitions(l);
    }
    writePose();
}

void Animator::advanceLayer(int layer, float d) {
    LayerRun& r = layers_[layer];
    const AnimLayer& def = bound_->layers[layer];
    const AnimState& current = def.states[r.state];
    float before = r.time;
    r.time += d * current.speed;
    // A layer of weight 0 keeps its time running but fires no clip events.
    if (r.weight > 0) fireEvents(current, before, r.time);
    if (r.next < 0) return;
    const AnimState& next = def.states[r.next];
    before = r.nextTime;
    r.nextTime += d * next.speed;
    if (r.weight > 0) fireEvents(next, before, r.nextTime);
    // The blend runs on `d`, which holds the animator's speed but neither state's own speed.
    r.blend += d;
    // The blended-in state takes over with the time it has already played, so its motion goes on
    // without a jump.
    if (r.blend >= r.blendDuration) {
        r.state = r.next;
        r.time = r.nextTime;
        r.next = -1;
    }
}

void Animator::evaluateTransitions(int layer) {
    LayerRun& r = layers_[layer];
    const AnimLayer& def = bound_->layers[layer];
    const Transition* pick = nullptr;
    // Any-state transitions first; they may also cut into a blend in progress.
    for (const Transition& t : def.transitions) {
        if (t.from != Transition::kAnyState) continue;
        // The state the layer is heading for. Without this test a bool that stays true, such as
        // "Dead", would restart its target state every frame.
        int target = r.next >= 0 ? r.next : r.state;
        if (!t.toSelf && t.to == target) continue;
        if (conditionsHold(t, layer)) {
            pick = &t;
            break;
        }
    }
    // Transitions from a named state wait until a blend has ended.
    if (!pick && r.next < 0)
        for (const Transition& t : def.transitions)
            if (t.from == r.state && conditionsHold(t, layer)) {
                pick = &t;
                break;
            }
    // At most one transition is taken per layer and frame. Only the triggers it tests are cleared;
    // those of transitions that did not fire stay set.
    if (!pick) return;
    for (const Condition& c : pick->conditions)
        if (bound_->parameters[c.param].type == ParamType::Trigger) values_[c.param].i = 0;
    enter(layer, pick->to, pick->duration);
}

// Every condition must hold, and the exit time must be reached if there is one. An empty list
// leaves the decision to the exit time alone.
bool Animator::conditionsHold(const Transition& t, int layer) const {
    for (const Condition& c : t.conditions) {
        const Value& v = values_[c.param];
        float n =
            bound_->parameters[c.param].type == ParamType::Float ? v.f : static_cast<float>(v.i);
        bool holds = false;
        switch (c.op) {
            case CondOp::If:
                holds = v.i != 0;
                break;
            case CondOp::IfNot:
                holds = v.i == 0;
                break;
            case CondOp::Greater:
                holds = n > c.threshold;
                break;
            case CondOp::Less:
                holds = n < c.threshold;
                break;
            case CondOp::Equals:
                holds = n == c.threshold;
                break;
            case CondOp::NotEqual:
                holds = n != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return t.exitTime < 0 || normalizedTime(layer) >= t.exitTime;
}

void Animator::enter(int layer, int state, float duration) {
    LayerRun& r = layers_[layer];
    // A zero duration switches at once, so `next` is set only with a blendDuration above 0, and
    // writePose() can divide by it.
    if (duration <= 0 || r.state < 0) {
        r.state = state;
        r.time = 0;
        r.next = -1;
    } else {
        // Cutting into a blend: the state being blended in becomes the one blended out.
        if (r.next >= 0) {
            r.state = r.next;
            r.time = r.nextTime;
        }
        r.next = state;
        r.nextTime = 0;
        r.blend = 0;
        r.blendDuration = duration;
    }
    const std::string& stateName = bound_->layers[layer].states[state].name;
    // Called when the blend starts, not when it ends. behaviours_ is one flat list over all
    // layers: with a base of 3, state 1 is entry 4.
    for (auto& behaviour : behaviours_[layerStateBase_[layer] + state])
        if (behaviour) behaviour->onStateEnter(*this, stateName, layer);
}

void Animator::fireEvents(const AnimState& state, float from, float to) {
    if (state.clip < 0) return;
    const AnimationClip& clip = bound_->clips[state.clip];
    for (const ClipEvent& e : clip.events)
        if (crosses(clip, e.time, from, to)) callMethod(e);
}

void Animator::callMethod(const ClipEvent& event) {
    bool heard = false;
    GameObject& go = gameObject();
    // By index: a called method may add components to the object.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.componentAt(i);
        const TypeDesc* desc = world().types().describe(*c);
        const MethodInfo* m = desc ? desc->findMethod(event.method) : nullptr;
        // A disabled component does not count as a listener, so a method that only disabled ones
        // offer is still warned about.
        if (!m || !c->isActiveAndEnabled()) continue;
        m->call(desc->self(c), event.argument);
        heard = true;
    }
    // warned_ keeps the name, so a looping clip does not repeat the warning at each play.
    if (!heard && std::find(warned_.begin(), warned_.end(), event.method) == warned_.end()) {
        warned_.push_back(event.method);
        log::warn("{}: animator {}: no component offers the clip event method \"{}\"", name(),
                  controller.name, event.method);
    }
}

void Animator::writePose() {
    // Starting from the bind pose keeps the last frame's result from leaking into channels that no
    // clip drives.
    pose_ = bind_;
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRun& r = layers_[l];
        if (r.weight <= 0) continue;
        const AnimLayer& def = bound_->layers[l];
        // Channels a state's clip lacks keep the pose of the layers below.
        auto sample = [&](int state, float time, std::vector<BonePose>& out) {
            out = pose_;
            const AnimState& s = def.states[state];
            if (s.clip < 0) return;
            const AnimationClip& clip = bound_->clips[s.clip];
            clip.sampleInto(clip.clipTime(time), out.data());
        };
        sample(r.state, r.time, scratch_);
        if (r.next >= 0) {
            sample(r.next, r.nextTime, scratch2_);
            // With blend 0.05 and duration 0.2 the pose is a quarter of the way to the next state.
            blendPoses(scratch_, scratch2_, std::min(r.blend / r.blendDuration, 1.0f));
        }
        // At full weight the sampled pose replaces the one below. A swap is enough, as scratch_ is
        // overwritten by the next sample.
        if (r.weight >= 1)
            pose_.swap(scratch_);
        else
            blendPoses(pose_, scratch_, r.weight);
    }
    // A bone whose reference gives null is skipped, and the others are still posed.
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (Transform* t = bones_[i].get()) {
            t->setLocalPosition(pose_[i].position);
            t->setLocalRotation(pose_[i].rotation);
            t->setLocalScale(pose_[i].scale);
        }
}

}  // namespace eng
