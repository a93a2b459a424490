/*
 * Turns keyframes into bone poses: clipTime maps play time to a time within the clip, and
 * sampleInto evaluates each track there, overwriting only the channels that have keys.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace eng {

namespace {
Vec3 blendKey(const Vec3& a, const Vec3& b, float t) {
    return math::lerp(a, b, t);
}
Quat blendKey(const Quat& a, const Quat& b, float t) {
    return math::slerp(a, b, t);
}
}  // namespace

template <class V>
V Keys<V>::sample(float t) const {
    // There must be at least one key, which sampleInto checks before calling.
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    auto next = std::upper_bound(times.begin(), times.end(), t);
    std::size_t i = static_cast<std::size_t>(next - times.begin());
    float span = times[i] - times[i - 1];
    // For times 0, 1, 3 and t = 2, i is 2 and f is 0.5.
    float f = span > 0 ? (t - times[i - 1]) / span : 1.0f;
    return blendKey(values[i - 1], values[i], f);
}
// The template body lives here, so the types used elsewhere are instantiated explicitly.
template struct Keys<Vec3>;
template struct Keys<Quat>;

float AnimationClip::clipTime(float stateTime) const {
    if (length <= 0) return 0;
    return loop ? math::repeat(stateTime, length) : std::min(stateTime, length);
}

void AnimationClip::sampleInto(float t, BonePose* pose) const {
    for (const BoneTrack& track : tracks) {
        BonePose& p = pose[track.bone];
        if (!track.position.empty()) p.position = track.position.sample(t);
        if (!track.rotation.empty()) p.rotation = track.rotation.sample(t);
        if (!track.scale.empty()) p.scale = track.scale.sample(t);
    }
}

}  // namespace eng
