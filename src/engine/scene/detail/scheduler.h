// Scheduler: a World's timed calls and sequences, due by its clock. Engine-private: only
// src/engine/scene includes it; game code uses Component's invoke and sequence calls.
#pragma once

#ifndef FM_ENGINE_SCENE_PRIVATE
#error "engine/scene/detail/ is private to src/engine/scene; include world.h or component.h"
#endif

#include "engine/scene/sequence.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Component;
class FrameClock;
class GameObject;
class World;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls fn after `delay` seconds of scaled time, then every `period` seconds if positive.
    void invoke(Component& owner, const std::string& name, float delay, float period,
                std::function<void()> fn);
    /// Cancels the owner's timed calls with this name, or all of them when name is null.
    void cancelInvokes(const Component& owner, const std::string* name);
    bool isInvoking(const Component& owner, const std::string& name) const;

    /// Runs the sequence to its first wait, then keeps it until done or stopped.
    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    void stopAll(const Component& owner);
    void stopAllOf(const GameObject& object);

    /// Frame phase 5: fires the timed calls that are due (none while the time scale is 0).
    void runDueInvokes();
    /// Resumes the sequences whose wait is over: after a fixed step only those waiting for
    /// one, otherwise those waiting on a frame or on seconds.
    void resumeSequences(bool fixedStepWaiters);
    /// Frees stopped sequences and cancelled calls, unless some are running now.
    void sweep();

private:
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<char> life;
        std::string name;
        double due;
        float period;  // 0 for a single call
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct SequenceEntry {
        Sequence::Handle handle;
        Component* owner;
        std::weak_ptr<char> life;
        std::uint64_t id;
        SequenceWait::Kind kind = SequenceWait::Kind::Frame;
        double due = 0;
        std::int64_t readyFrame = 0;
        std::uint64_t readyStep = 0;
        bool running = false;
        bool stopped = false;
    };
    void resume(std::size_t index);
    bool ready(const SequenceEntry& e, bool fixedStepWaiters) const;

    const FrameClock& clock_;
    // Deques: entries keep their address while callbacks add more.
    std::deque<InvokeEntry> invokes_;
    std::deque<SequenceEntry> sequences_;
    int sequenceDepth_ = 0;  // sequences being resumed; entries are only erased at 0
    int invokeDepth_ = 0;    // timed calls being fired; likewise
    std::uint64_t nextSequenceId_ = 1;
};

/// The scheduler of a World; for Component and the frame loop.
Scheduler& schedulerOf(World& world);

}  // namespace eng
