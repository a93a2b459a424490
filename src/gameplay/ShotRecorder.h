// ShotRecorder: the flight of the last arrow shot, one pose per physics step, kept for replay.
#pragma once

#include "base/maths.h"
#include "engine/scene/subsystem.h"

#include <cstddef>
#include <vector>

namespace eng {
class World;
}

namespace fm {

/// Both buffers are allocated once, when the recorder is made: recording a step never
/// allocates. A new shot records into the spare buffer and, when it lands (or is dropped),
/// becomes the last shot, so a replay never shows a flight still being written.
class ShotRecorder final : public eng::Subsystem {
public:
    struct Pose {
        eng::Vec3 position{0, 0, 0};
        eng::Quat rotation{1, 0, 0, 0};
    };
    /// 30 s of flight at 50 steps a second; a longer flight keeps its first 30 s.
    static constexpr std::size_t kCapacity = 1500;

    ShotRecorder();

    /// Starts recording a new flight into the spare buffer; returns its number, which the
    /// recording calls name so an earlier arrow landing late cannot end a newer flight.
    int begin(float stepSeconds);
    /// Appends one pose of flight `shot`; nothing when it is not the one recorded or is full.
    void record(int shot, eng::Vec3 position, eng::Quat rotation);
    /// Ends flight `shot`: it becomes the last shot.
    void end(int shot);
    bool recording() const { return recording_; }

    /// The poses of the last finished flight, one per physics step.
    const Pose* lastShot() const { return buffers_[last_].data(); }
    std::size_t lastShotSize() const { return sizes_[last_]; }
    float lastShotStep() const { return steps_[last_]; }
    /// The pose `seconds` into the last flight, between recorded steps; its end past the end.
    Pose lastShotAt(float seconds) const;
    float lastShotDuration() const;

    /// The world's recorder, made on first use.
    static ShotRecorder& of(eng::World& world);

private:
    std::vector<Pose> buffers_[2];
    std::size_t sizes_[2] = {0, 0};
    float steps_[2] = {0.02f, 0.02f};
    int last_ = 0;
    bool recording_ = false;
    int shot_ = 0;
};

}  // namespace fm
