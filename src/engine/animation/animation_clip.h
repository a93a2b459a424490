// AnimationClip: keyframed local poses of named bones, and the events a clip raises.
#pragma once

#include "base/maths.h"
#include "engine/scene/field_ops.h"

#include <string>
#include <vector>

namespace eng {

/// One bone's local pose.
struct BonePose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

/// Values at increasing times; sampled linearly (rotations by slerp), held past either end.
template <class V>
struct Keys {
    std::vector<float> times;
    std::vector<V> values;
    bool empty() const { return times.empty(); }
    V sample(float t) const;
};

/// The channels one clip animates on one bone; empty channels leave the pose below as it is.
struct BoneTrack {
    int bone = -1;  // index into the controller's bone list
    Keys<Vec3> position;
    Keys<Quat> rotation;
    Keys<Vec3> scale;
};

/// Calls the scene-callable method `method` on the animated object's components.
struct ClipEvent {
    float time = 0;
    std::string method;
    EventArg argument;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<BoneTrack> tracks;
    std::vector<ClipEvent> events;

    /// Clip time for `stateTime` seconds of play: wrapped when looping, else held at the end.
    float clipTime(float stateTime) const;
    /// Writes the channels this clip has at clip time `t` over `pose` (one entry per bone).
    void sampleInto(float t, BonePose* pose) const;
};

}  // namespace eng
