/*
 * Forwards most calls on a component to its owning game object or to the world's object graph and
 * scheduler, keeping little state here. Nearly all of them go through owner_, which starts out
 * null, so they need a component already attached to an object and cannot be used from a
 * constructor.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/scene/detail/object_graph.h"
#include "engine/scene/detail/scheduler.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
const std::string kNoTypeName;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const std::string& Component::name() const {
    return owner_->name();
}
bool Component::compareTag(const std::string& tag) const {
    return owner_->compareTag(tag);
}
const std::string& Component::typeName() const {
    // Falls back to a shared empty string, so the returned reference stays valid after the call.
    return typeName_ ? *typeName_ : kNoTypeName;
}

void Component::setEnabled(bool enabled) {
    graphOf(world()).setEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    // Either mark, on this component or on its owner, makes this false even while enabled_ is
    // still true.
    return enabled_ && owner_->activeInHierarchy() && !has(kMarked) &&
           !owner_->isMarkedForDestroy();
}

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
    schedulerOf(world()).invoke(*this, name, delay, 0, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, float first, float period,
                                std::function<void()> fn) {
    if (period <= 0) {
        log::warn("invokeRepeating(\"{}\") on \"{}\": period must be positive; called once", name,
                  this->name());
        // A period of -1 becomes 0, the value invoke passes, so fn runs just once.
        period = 0;
    }
    schedulerOf(world()).invoke(*this, name, first, period, std::move(fn));
}

void Component::cancelInvoke() {
    schedulerOf(world()).cancelInvokes(*this, nullptr);
}
void Component::cancelInvoke(const std::string& name) {
    schedulerOf(world()).cancelInvokes(*this, &name);
}
bool Component::isInvoking(const std::string& name) const {
    return schedulerOf(world()).isInvoking(*this, name);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    return schedulerOf(world()).start(*this, std::move(sequence));
}
void Component::stopSequence(SequenceHandle handle) {
    schedulerOf(world()).stop(handle);
}
void Component::stopAllSequences() {
    schedulerOf(world()).stopAll(*this);
}

Random& Component::random() const {
    return world().random();
}

void Sequence::promise_type::unhandled_exception() {
    // Game code does not throw; a throw is a bug, reported and the sequence ends.
    try {
        // Rethrows the exception in flight so that the handlers below can tell its type; neither
        // passes it on, so whoever resumed the sequence does not see it.
        throw;
    } catch (const std::exception& e) {
        log::error("a sequence threw and was stopped: {}", e.what());
    } catch (...) {
        log::error("a sequence threw and was stopped");
    }
}

}  // namespace eng
