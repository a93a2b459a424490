/*
 * Runs delayed calls and coroutine sequences on behalf of components, timed by the scene clock. A
 * sequence runs at once in start() up to its first wait; resume() then turns that wait into a due
 * time, and resumeSequences() picks it up when ready() agrees. Entries are flagged as cancelled or
 * stopped first and erased later, because callbacks can reach this class while its lists are being
 * walked. Both passes do nothing while the time scale is 0.
 */
#include "engine/scene/detail/scheduler.h"

#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler() {
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running frame is
    // left alone.
    for (SequenceEntry& e : sequences_)
        if (e.handle && !e.running) e.handle.destroy();
}

void Scheduler::invoke(Component& owner, const std::string& name, float delay, float period,
                       std::function<void()> fn) {
    // A negative delay counts as none, and a period of zero or less makes the call a single one.
    invokes_.push_back({&owner, owner.lifeToken(), name, clock_.time() + std::max(0.0f, delay),
                        std::max(0.0f, period), std::move(fn)});
}

void Scheduler::cancelInvokes(const Component& owner, const std::string* name) {
    for (InvokeEntry& e : invokes_)
        if (e.owner == &owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    for (const InvokeEntry& e : invokes_)
        if (!e.cancelled && e.owner == &owner && e.name == name && !e.life.expired()) return true;
    return false;
}

void Scheduler::runDueInvokes() {
    if (clock_.timeScale() == 0) return;
    const double now = clock_.time();
    // Entries added by these calls wait for the next frame.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        // The life token is tested first, because owner is a raw pointer that may be followed only
        // while the component exists.
        if (e.life.expired() || e.owner->has(Component::kMarked)) {
            e.cancelled = true;
            continue;
        }
        if (!clock_.reached(e.due)) continue;
        // With period 1 and due 5, a call at time 5.2 sets the next to 6 and keeps the beat; at
        // time 9.3 the 6 is already past, so the next is 10.3.
        if (e.period > 0) {
            e.due += e.period;
            if (e.due < now) e.due = now + e.period;  // after a hitch, do not fire in a burst
        } else {
            // Flagged before the call, so isInvoking() no longer counts this entry inside its own
            // callback.
            e.cancelled = true;
        }
        ++invokeDepth_;
        e.fn();
        --invokeDepth_;
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().isMarkedForDestroy() ||
        owner.has(Component::kMarked)) {
        log::warn("startSequence on \"{}\": its object is inactive or being removed; not started",
                  owner.name());
        // release() took the frame away from the Sequence, so it has to be freed here.
        h.destroy();
        return {};
    }
    std::uint64_t id = nextSequenceId_++;
    sequences_.push_back({h, &owner, owner.lifeToken(), id});
    resume(sequences_.size() - 1);
    return {id};
}

void Scheduler::resume(std::size_t index) {
    SequenceEntry& e = sequences_[index];
    Sequence::Handle h = e.handle;
    e.running = true;
    ++sequenceDepth_;
    h.resume();
    --sequenceDepth_;
    e.running = false;
    // Covers a sequence that ran to its end and one that was stopped during its own run, when
    // stop() could not free the frame.
    if (e.stopped || h.done()) {
        e.stopped = true;
        e.handle = {};
        h.destroy();
        return;
    }
    // The awaiter stored this in the promise on suspending. A wait of 0.5 seconds begun in frame
    // 100 at time 3.0 is due at 3.5 and cannot resume before frame 101, so even a zero wait lasts
    // until the next frame.
    const SequenceWait& w = h.promise().wait;
    e.kind = w.kind;
    e.due = clock_.time() + w.seconds;
    e.readyFrame = clock_.frameCount() + 1;
    e.readyStep = clock_.fixedStepCount() + 1;
}

bool Scheduler::ready(const SequenceEntry& e, bool fixedStepWaiters) const {
    using Kind = SequenceWait::Kind;
    // The two passes are disjoint: one resumes fixed-step waits, the other frame and seconds
    // waits.
    if (fixedStepWaiters)
        return e.kind == Kind::FixedStep && clock_.fixedStepCount() >= e.readyStep;
    if (e.kind == Kind::Frame) return clock_.frameCount() >= e.readyFrame;
    if (e.kind == Kind::Seconds)
        return clock_.frameCount() >= e.readyFrame && clock_.reached(e.due);
    return false;
}

void Scheduler::resumeSequences(bool fixedStepWaiters) {
    if (clock_.timeScale() == 0) return;
    // Sequences started during this pass have already run to their first wait, so they are not
    // visited again.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceEntry& e = sequences_[i];
        if (e.stopped || e.running) continue;
        if (e.life.expired() || e.owner->has(Component::kMarked)) {
            stop({e.id});
            continue;
        }
        if (ready(e, fixedStepWaiters)) resume(i);
    }
    // Erasing shifts positions, so it is put off while a sequence further up the call stack is
    // still running.
    if (sequenceDepth_ == 0)
        std::erase_if(sequences_, [](const SequenceEntry& e) { return e.stopped && !e.running; });
}

void Scheduler::stop(SequenceHandle handle) {
    for (SequenceEntry& e : sequences_) {
        if (e.id != handle.id || e.stopped) continue;
        e.stopped = true;
        // A sequence stopping itself is freed once it suspends.
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
        return;
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (SequenceEntry& e : sequences_)
        if (e.owner == &owner && !e.stopped) stop({e.id});
}

void Scheduler::stopAllOf(const GameObject& object) {
    for (const auto& c : object.components())
        stopAll(*c);
}

void Scheduler::sweep() {
    if (sequenceDepth_ == 0)
        std::erase_if(sequences_, [](const SequenceEntry& e) { return e.stopped && !e.running; });
    if (invokeDepth_ == 0)
        std::erase_if(invokes_,
                      [](const InvokeEntry& e) { return e.cancelled || e.life.expired(); });
}

}  // namespace eng
